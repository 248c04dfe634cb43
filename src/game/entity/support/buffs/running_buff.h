// A running buff as its finish conditions see it: its level and timing, the flags and counters
// it keeps, the actions of its definition, and the facts about its owner, spawners and target
// that the conditions test. The buff entity answers it from its own state and the entities it
// refers to; an entity it no longer has answers as stated per query.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_periodic_action.h"
#include "game/entity/support/orders/research_prerequisites.h"

namespace Zorv {

class Entity;

class IRunningBuff {
public:
    enum class Subject { FirstSpawner, LastSpawner, Owner, Target };

    virtual int GetLevel() const = 0;
    // The game time now minus the buff's start time, in seconds.
    virtual float GetTimeSinceStart() const = 0;
    virtual float GetRange() const = 0;

    // The instant actions of the definition in list order, with the buff's done flag of each.
    virtual int GetInstantActionCount() const = 0;
    virtual const BuffInstantAction& GetInstantAction(int index) const = 0;
    virtual bool IsInstantActionDone(int index) const = 0;
    // The periodic actions of the definition, with the buff's performance counter of each.
    virtual int GetPeriodicActionCount() const = 0;
    virtual const BuffPeriodicAction& GetPeriodicAction(int index) const = 0;
    virtual int GetPeriodicActionPerformedCount(int index) const = 0;

    virtual bool HasUsedAbility() const = 0;
    virtual bool HasEnteredHyperspace() const = 0;
    virtual bool HasExitedHyperspace() const = 0;
    virtual float GetHullDamageTaken() const = 0;
    virtual float GetShieldDamageTaken() const = 0;
    virtual int GetFightersKilled() const = 0;

    // False when the owner has no antimatter pool.
    virtual bool GetOwnerAntiMatter(float& antiMatter) const = 0;
    // False when the owner has no damage part.
    virtual bool GetOwnerHullFraction(float& fraction) const = 0;
    virtual bool GetOwnerShieldFraction(float& fraction) const = 0;
    // The distance from the last spawner to the owner with both radii subtracted; false when
    // either is missing.
    virtual bool GetDistanceFromLastSpawnerToOwner(float& distance) const = 0;
    // False when the entity is missing or its buff container holds no buff of the kind.
    virtual bool DoesSubjectHaveBuff(Subject subject, const EntityDefName& buffType) const = 0;
    // False when the last spawner is missing.
    virtual bool IsLastSpawnerInHyperspace() const = 0;

    // The owner's current player entity, and the one that owned it when the buff started.
    virtual const Entity* GetOwnerPlayer() const = 0;
    virtual const Entity* GetOwnerPlayerOnSpawn() const = 0;
    virtual bool HasFirstSpawnerPlayer() const = 0;
    // Whether the first spawner's player finds the owner's player index friendly.
    virtual bool IsFirstSpawnerPlayerFriendlyToOwner() const = 0;
    // False when the first spawner's player is missing.
    virtual bool DoesFirstSpawnerPlayerMeet(const ResearchPrerequisites& prerequisites, bool& meets) const = 0;
    // Whether the owner's player finds the target friendly (the owner's player exists).
    virtual bool IsOwnerPlayerFriendlyToTarget() const = 0;

    virtual bool HasTarget() const = 0;
    // The target's owner index; -1 when the target is missing or unowned.
    virtual int GetTargetPlayerOwnerIndex() const = 0;
    // The target's build-over-time part: false for each when the target or the part is missing.
    virtual bool HasTargetBuildOverTime() const = 0;
    virtual bool IsTargetConstructionFinished() const = 0;
    virtual bool CanTargetConstructionBeUpdated() const = 0;
    virtual bool IsTargetPlanetModule() const = 0;
    // The target's bool modifier ActivelyBeingConstructed; false without a target.
    virtual bool IsTargetActivelyBeingConstructed() const = 0;

protected:
    ~IRunningBuff() = default;
};

}  // namespace Zorv
