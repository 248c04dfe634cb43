// What the buff container and the antimatter pool need to know about the entity they belong
// to: which of its parts it has, who owns it, and the research of the owning player. The
// entity answers it from its own interface queries and its galaxy.
#pragma once

namespace Zorv {

class PlayerHyperspaceData;

// A player system as the buff and antimatter formulas see it: the research of its players,
// found by player index. Every query answers "no such player" for an index it does not hold.
class IPlayerResearchLookup {
public:
    // False when the player does not exist; otherwise the value of the player's research
    // float modifier (ResearchFloatModifierType) from its first modifier table.
    virtual bool GetResearchFloatModifier(int playerIndex, int modifierType, float& value) const = 0;
    // False when the player does not exist or its research grants no jump-blocker immunity.
    virtual bool HasJumpBlockerImmunity(int playerIndex) const = 0;
    // Whether the player's research grants the bool modifier (ResearchBoolModifierType);
    // false when the player does not exist (or the lookup keeps no research of this kind).
    virtual bool HasResearchBoolModifier(int playerIndex, int modifierType) const {
        (void)playerIndex;
        (void)modifierType;
        return false;
    }
    // The hyperspace speeds and costs of the player's race; null when the player does not
    // exist (or the lookup keeps no races).
    virtual const PlayerHyperspaceData* GetHyperspaceData(int playerIndex) const {
        (void)playerIndex;
        return nullptr;
    }

protected:
    ~IPlayerResearchLookup() = default;
};

class IOwnerEntityParts {
public:
    // A weapon owner part holding at least one weapon.
    virtual bool HasWeaponOwnerWithWeapons() const = 0;
    // A bomb-planet part whose definition can bomb ("canBomb").
    virtual bool HasBombPlanetThatCanBomb() const = 0;
    virtual bool HasPlanetModule() const = 0;
    // A squad owner part that can carry squads.
    virtual bool HasSquadOwnerThatCanCarrySquads() const = 0;
    virtual bool HasHyperspace() const = 0;
    virtual bool HasShipPhysics() const = 0;
    virtual bool HasDamage() const = 0;
    virtual bool HasAntiMatterPool() const = 0;

    // The owner index of the player-owned part; -1 without the part or without an owner.
    virtual int GetPlayerOwnerIndex() const = 0;
    // The player system of the entity's galaxy; null when the entity has no galaxy.
    virtual const IPlayerResearchLookup* GetGalaxyPlayers() const = 0;
    // The galaxy's player system, or the game's when the entity has no galaxy; null when
    // neither exists.
    virtual const IPlayerResearchLookup* GetPlayers() const = 0;

protected:
    ~IOwnerEntityParts() = default;
};

}  // namespace Zorv
