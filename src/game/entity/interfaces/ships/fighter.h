// The fighter part of a fighter entity: the squad it flies in, whether it is docked in its
// carrier's hangar, its place in the squad's formation and its illusion state; it gives the
// launch and dock geometry (the hangar point it uses, where it flies on launch).
#pragma once

#include "engine/math/galaxy_position.h"
#include "engine/math/vector.h"
#include "game/ai/order_routines.h"

namespace Zorv {

class Archive;
class Entity;
class IFighterDefinition;
class ISpatial;
class ISquadOwner;
struct HangarPoint;

class IFighter {
public:
    // A part without entity or definition (test doubles) answers from its fields only.
    IFighter() : routines(nullptr) {}
    IFighter(Entity* owner, const IFighterDefinition* def);
    virtual ~IFighter() = default;
    IFighter(const IFighter&) = delete;
    IFighter& operator=(const IFighter&) = delete;

    // Links the fighter to a squad (asserting it had none) and draws its formation offset
    // from the simulation stream; null unlinks (asserting it had one).
    void SetSquad(Entity* newSquad);
    // The squad's owner, else its illusion owner; null without squad.
    Entity* GetSquadOwner() const;
    void SetIsDocked(bool docked);
    // Into the hangar now (the dock routine's end, a carrier's jump): docked at its hangar
    // point, at rest, no routine running and the dock routine's state "in the hangar".
    void DockInHangar();
    // The world basis of the hangar point the fighter uses (entity ID modulo the carrier's
    // hangar point count); false without carrier or hangar points.
    bool GetHangarBasis(GalaxyBasis& out) const;
    // The place and forward row (row 2) of that basis alone, bit for bit as GetHangarBasis
    // gives them, from the carrier's squad-owner and spatial parts as the caller looked them
    // up; false where GetHangarBasis is false for want of a hangar point.
    bool GetHangarPlace(const ISquadOwner& hangars, const ISpatial& carrierSpatial, GalaxyPosition& position,
                        Vector3& forward) const;
    // From the carrier to just outside its radius along the hangar point's forward row, plus
    // the formation offset; zero without a hangar basis.
    void GetLaunchOffset(Vector3& out) const;
    // Zero for the lead fighter, formationOffset for the others.
    void GetFormationOffset(Vector3& out) const;

    // What the entity does when it is destroyed: a fighter still in a squad leaves it, and it
    // leaves its parent.
    void LeaveSquadAndParent();

    // The fighter's own keys of its saved record: "squad", the five routines' states,
    // "m_noOrderSinceLaunch", "formationOffset", "isIllusion", "illusionExpiryTime".
    void ReadFighterContents(Archive& archive);
    void WriteFighterContents(Archive& archive) const;
    // After a saved game's references are resolved: a "squad" that is no squad becomes null;
    // the running routine and the docked state come back from the routines' states.
    void CheckReferencesAfterLoad();

    // The fighter section of the fighter's definition; null for a part without one.
    const IFighterDefinition* GetFighterDefinition() const { return def; }

    // The squad entity the fighter belongs to; null when it has none.
    Entity* squad = nullptr;
    // The routines its squad's orders run (attack, dock, form up, launch, move).
    FighterRoutines routines;
    // Inside its carrier's hangar; a new or loaded fighter is docked. Not saved.
    bool isDocked = true;
    bool m_noOrderSinceLaunch = true;
    Vector3 formationOffset{0.0f, 0.0f, 0.0f};
    bool isIllusion = false;
    // When an illusion fighter vanishes, in game seconds.
    float illusionExpiryTime = 0.0f;

private:
    // The hangar point the fighter uses of the carrier's (entity ID modulo the count).
    bool GetHangarPointOf(const ISquadOwner& hangars, HangarPoint& point) const;

    Entity* owner = nullptr;
    const IFighterDefinition* def = nullptr;
};

}  // namespace Zorv
