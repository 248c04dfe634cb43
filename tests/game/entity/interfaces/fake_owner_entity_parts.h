// A settable stand-in for the parts of an entity and the research of its players.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "game/entity/interfaces/owner_entity_parts.h"

namespace Zorv::Testing {

// Answers research questions from three containers that a test fills directly. A player exists
// only if its index is in players; entries for other indices have no effect.
class FakePlayerResearch : public IPlayerResearchLookup {
public:
    bool GetResearchFloatModifier(int playerIndex, int modifierType, float& value) const override {
        // For an unknown player the output is left untouched, so the caller must check the result
        // before using value.
        if (players.count(playerIndex) == 0) return false;
        auto it = floatModifiers.find({playerIndex, modifierType});
        // A known player without an entry gets 0 and still counts as found. With players {1} and
        // no modifiers, index 1 yields true and 0, index 2 yields false.
        value = it == floatModifiers.end() ? 0.0f : it->second;
        return true;
    }
    bool HasJumpBlockerImmunity(int playerIndex) const override {
        return players.count(playerIndex) != 0 && jumpBlockerImmune.count(playerIndex) != 0;
    }

    std::set<int> players;
    std::map<std::pair<int, int>, float> floatModifiers;
    std::set<int> jumpBlockerImmune;
};

class FakeOwnerEntityParts : public IOwnerEntityParts {
public:
    bool HasWeaponOwnerWithWeapons() const override { return weaponOwnerWithWeapons; }
    bool HasBombPlanetThatCanBomb() const override { return bombPlanetThatCanBomb; }
    bool HasPlanetModule() const override { return planetModule; }
    bool HasSquadOwnerThatCanCarrySquads() const override { return squadCarrier; }
    bool HasHyperspace() const override { return hyperspace; }
    bool HasShipPhysics() const override { return shipPhysics; }
    bool HasDamage() const override { return damage; }
    bool HasAntiMatterPool() const override { return antiMatterPool; }
    int GetPlayerOwnerIndex() const override { return playerOwnerIndex; }
    const IPlayerResearchLookup* GetGalaxyPlayers() const override { return galaxyPlayers; }
    const IPlayerResearchLookup* GetPlayers() const override {
        // The galaxy's players take precedence over the game's. The result is null if neither has
        // been set.
        return galaxyPlayers != nullptr ? galaxyPlayers : gamePlayers;
    }

    bool weaponOwnerWithWeapons = false;
    bool bombPlanetThatCanBomb = false;
    bool planetModule = false;
    bool squadCarrier = false;
    bool hyperspace = false;
    bool shipPhysics = false;
    bool damage = false;
    bool antiMatterPool = false;
    int playerOwnerIndex = -1;
    // Both pointers are only borrowed, so the research object must outlive these parts.
    const IPlayerResearchLookup* galaxyPlayers = nullptr;
    const IPlayerResearchLookup* gamePlayers = nullptr;
};

// The parts of a frigate: weapons, hyperspace, engines, hull and antimatter.
inline FakeOwnerEntityParts FrigateParts() {
    // Whatever is not set below keeps its default: no bombing, no squads, no planet module, no
    // owner and no research.
    FakeOwnerEntityParts parts;
    parts.weaponOwnerWithWeapons = true;
    parts.hyperspace = true;
    parts.shipPhysics = true;
    parts.damage = true;
    parts.antiMatterPool = true;
    return parts;
}

}  // namespace Zorv::Testing
