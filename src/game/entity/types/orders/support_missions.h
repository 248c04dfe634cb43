// What the five support-ship missions share (colonize, build a starbase, build mines, capture
// resources, capture a minor faction): each sends one special ship to its target, keeps it out
// of danger on the way and asks for attack missions that clear the orbit bodies on the way.
#pragma once

#include "game/entity/entity_system_lists.h"
#include "game/entity/types/orders/missions.h"

namespace Zorv {

class IPlayer;
class PlayerOrbitBodyInfo;

// The computer player's attack side that the support missions ask for the bodies on their
// way: whether an attack of a type on a target is worth making, and the creation of such an
// attack mission. A member left null is the real one (`IsAttackTargetValid`, the owner's
// `MissionManagement::CreateMission`); tests install their own to watch the requests.
struct AttackClearingServices {
    bool (*isAttackTargetValid)(const Entity* target, const Entity* player, int attackType) = nullptr;
    Entity* (*createAttackMission)(IPlayer& player, Entity* target, int attackType, int sourcePlayerIndex,
                                   bool forced) = nullptr;
};
void SetAttackClearingServices(const AttackClearingServices& services);
const AttackClearingServices& GetAttackClearingServices();

// The kind part of a support mission entity, or null (also for other missions).
const IMissionSupportShipKind* GetSupportShipKind(const Entity* mission);

class SupportShipMission : public MissionEntity {
public:
    explicit SupportShipMission(const MissionDef* def) : MissionEntity(def) {}

    void OnMissionStart() override {}
    // The first ship's orders are cleared, then the roster.
    void OnMissionFinish() override;

    // The first roster member, or null.
    Entity* GetFirstShip() const { return roster.IsEmpty() ? nullptr : *roster.Begin(); }
    // The owned frigates of the kind's role (with the kind's ability where it needs one)
    // that may be taken, or are held by a same-kind mission that has no safe way where this
    // one has; of those that can move to the target the nearest joins (the first of equal
    // distances).
    void FindShip();
    // The orbit bodies of the way from the ship to the target; empty without one. With
    // avoidEnemyPlanets the way avoids enemy planets where it can.
    virtual void FindPath(const Entity* ship, bool avoidEnemyPlanets, Galaxy::EntityList& path) const;
    // Not threatened by the ordinary way, or else not by the way that avoids enemy planets.
    bool HasSafePathOf(const Entity* ship) const;
    // The first ship without a safe way: retreats from a dangerous well where its last order
    // leads, or stops where it is when its first order leads elsewhere.
    void HandleNoSafePath();
    // Whether the orbit body blocks the way: a body worth attacking whose known owner is not
    // friendly. A body worth attacking without a known owner gets (or re-types) an attack
    // mission that clears it and does not block.
    bool ProcessOrbitOnPath(Entity* body);
    // Every body of the first ship's way through ProcessOrbitOnPath (the first blocking one
    // finishes the mission); when none blocks, the ship's own orbit body (not the target).
    void ProcessPathOfFirstShip();
    // A move order to the target, unless the ship's last order with a target leads there.
    static void MoveToTarget(Entity* ship, Entity* target);

    // The owner's view of an orbit body, or null.
    const PlayerOrbitBodyInfo* GetOwnersView(const Entity* orbitBody) const;
    // The owner's view shows enemy damage, or (withMines) enemy mines.
    bool ShowsEnemyThreat(const Entity* orbitBody, bool withMines) const;
    IPlayer* GetOwnerPlayer() const;

protected:
    virtual const IMissionSupportShipKind& GetSupportKind() const = 0;
    virtual int GetFrigateRole() const = 0;
    // The ability list a candidate needs one of; null when none is needed.
    virtual const EntityDefNameList* GetNeededAbilities() const { return nullptr; }
    virtual int GetClearingAttackType() const = 0;
    // Capital ships that may join after the frigates (colonizing only).
    virtual void AddCapitalShipCandidates(Galaxy::EntityList&) const {}
    // Whether the ship's own well is dangerous for it when it has no safe way.
    virtual bool IsDangerAtWell(const Entity* ship, const Entity* well) const;
    // Whether a capital ship or titan without a safe way leaves the roster (colonizing).
    virtual bool ReleasesCapitalShipsWithoutSafePath() const { return false; }
    // Whether nothing is done without a safe way while the ship is at the target.
    virtual bool WaitsAtTargetWithoutSafePath() const { return false; }
    // Whether a known unfriendly owner of the target itself blocks the way.
    virtual bool TargetBlocksAsUnfriendly() const { return true; }
};

}  // namespace Zorv
