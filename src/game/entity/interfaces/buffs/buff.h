// The running state of one buff, as its buff entity's part: who spawned it and on whom it sits,
// when it started, which of its once-only instant actions have run, how often each periodic
// action has fired, and what its actions and finish conditions accumulate. The owner's buff
// container updates it once per buff pass; events elsewhere (ability use, damage, phase jumps,
// weapon fire, the owner's death, the buff's end) run the instant actions of their trigger.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_array.h"
#include "engine/math/vector.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/buffs/buff_periodic_action.h"
#include "game/entity/support/buffs/running_buff.h"
#include "game/entity/support/combat/damage_info.h"

namespace Zorv {

class Archive;
class Entity;
class IBuffDef;

// 1 + sum for a sum of 0 or more, else 1 / (1 - sum): never zero or negative.
float GetBuffModifierScalar(float sum);

// The current game time in seconds and the current game tick of the time system (0 without
// one).
float GetBuffGameTime();
int GetBuffGameTick();

class IBuff : public IRunningBuff {
public:
    static constexpr int kMaxInstantActions = 5;
    static constexpr int kMaxPeriodicActions = 3;

    // The part of a buff entity of the definition (either may be null for a bare part).
    IBuff(Entity* buffEntity, const IBuffDef* def);
    virtual ~IBuff();
    IBuff(const IBuff&) = delete;
    IBuff& operator=(const IBuff&) = delete;

    // Every field but the buff entity, the definition, the offset and the effect state back to
    // its first form: no references, level -1, no update yet, nothing done or counted.
    void Reset();

    // One update at the current game time and tick: nothing before the start time or a second
    // time in one tick; sets justStarted in the update in which the buff starts; then the
    // OnDelay and OnCondition actions, the due periodic actions and every over-time action
    // (with a step of 0 in the starting update).
    void Update(bool& justStarted, float timeStep);

    // The owner used the ability: its OnAbilityUsed actions, the OnColonizeAbilityUsed ones
    // when the ability's own action colonises a planet; the buff remembers the use.
    void OnAbilityUsed(const Entity* ability);

    // The instant actions of the trigger, with the event's values. Once-only actions run until
    // they have been performed once; OnWeaponFired, OnDamageTaken and the two phase-jump
    // triggers run on every event.
    void RunInstantActions(int triggerType, Entity* eventTarget, int weaponClass, float timeToDamage, Entity* attacker,
                           float hullDamage, float shieldDamage, float damage, bool canRecordDamage,
                           const DamageInfo& damageInfo, Vector3* eventOffset);
    // The same with the default event values: the buff's target and offset, no weapon, no damage.
    void TriggerInstantActions(int triggerType);
    void TriggerInstantActions(int triggerType, Entity* eventTarget, int weaponClass, float timeToDamage);
    // The buff's actions of one trigger with the default event values, as a finish performs
    // them (OnBuffFinish), and the end of the effects its actions are running.
    void PerformInstantActions(int triggerType) { TriggerInstantActions(triggerType); }
    void EndEffects();

    bool IsStarted() const { return GetTimeSinceStart() >= 0.0f; }
    bool HasEntityModifier(int modifierType) const;
    // Only for a started buff.
    bool HasBoolModifier(int boolModifierType) const;
    bool HasOverTimeActionOfType(int overTimeActionType) const;
    // Whether one of the definition's instant actions is triggered OnWeaponFired.
    bool HasWeaponPassiveAction() const;

    // The saved record: references flat under their keys, then the state in a fixed order.
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    uint32_t GetCheckSum() const;
    // After a saved game's references are resolved: a player field that names no player is
    // cleared, and so is an owner without a buff container (each reported).
    void ValidateReferences();

    const IBuffDef* GetBuffDef() const { return def; }
    Entity* GetBuffEntity() const { return buffEntity; }
    Entity* GetOwner() const { return owner; }

    // IRunningBuff.
    int GetLevel() const override { return level; }
    float GetTimeSinceStart() const override;
    float GetRange() const override { return range; }
    int GetInstantActionCount() const override;
    const BuffInstantAction& GetInstantAction(int index) const override;
    bool IsInstantActionDone(int index) const override;
    int GetPeriodicActionCount() const override;
    const BuffPeriodicAction& GetPeriodicAction(int index) const override;
    int GetPeriodicActionPerformedCount(int index) const override;
    bool HasUsedAbility() const override { return hasUsedAbility; }
    bool HasEnteredHyperspace() const override { return hasEnteredHyperspace; }
    bool HasExitedHyperspace() const override { return hasExitedHyperspace; }
    float GetHullDamageTaken() const override { return hullDamageTaken; }
    float GetShieldDamageTaken() const override { return shieldDamageTaken; }
    int GetFightersKilled() const override { return fightersKilled; }
    bool GetOwnerAntiMatter(float& antiMatter) const override;
    bool GetOwnerHullFraction(float& fraction) const override;
    bool GetOwnerShieldFraction(float& fraction) const override;
    bool GetDistanceFromLastSpawnerToOwner(float& distance) const override;
    bool DoesSubjectHaveBuff(Subject subject, const EntityDefName& buffType) const override;
    bool IsLastSpawnerInHyperspace() const override;
    const Entity* GetOwnerPlayer() const override;
    const Entity* GetOwnerPlayerOnSpawn() const override { return playerOwnerOnSpawn; }
    bool HasFirstSpawnerPlayer() const override { return firstSpawnerPlayerOwner != nullptr; }
    bool IsFirstSpawnerPlayerFriendlyToOwner() const override;
    bool DoesFirstSpawnerPlayerMeet(const ResearchPrerequisites& prerequisites, bool& meets) const override;
    bool IsOwnerPlayerFriendlyToTarget() const override;
    bool HasTarget() const override { return target != nullptr; }
    int GetTargetPlayerOwnerIndex() const override;
    bool HasTargetBuildOverTime() const override;
    bool IsTargetConstructionFinished() const override;
    bool CanTargetConstructionBeUpdated() const override;
    bool IsTargetPlanetModule() const override;
    bool IsTargetActivelyBeingConstructed() const override;

    int fightersKilled = 0;
    float damageRecorded = 0.0f;
    bool hasPhysicsValues = false;
    Vector3 physicsRotationAxis{0.0f, 1.0f, 0.0f};
    Vector3 physicsVelocity;
    float physicsAngularSpeed = 0.0f;
    Entity* buffEntity;
    const IBuffDef* def;
    Entity* firstSpawner = nullptr;
    Entity* firstSpawnerPlayerOwner = nullptr;
    Entity* lastSpawner = nullptr;
    Entity* owner = nullptr;
    Entity* playerOwnerOnSpawn = nullptr;
    Entity* target = nullptr;
    Vector3 offset;
    int level = -1;
    float range = 0.0f;
    float startTime = 0.0f;
    bool startedThisFrame = false;
    int lastUpdateTick = -1;
    bool hasEnteredHyperspace = false;
    bool hasExitedHyperspace = false;
    bool hasUsedAbility = false;
    float hullDamageTaken = 0.0f;
    float shieldDamageTaken = 0.0f;
    FixedArray<bool, kMaxInstantActions> didInstantAction;
    BuffPeriodicActionCounters periodicActionCount;
    // The persistent effects of the buff's actions; not saved.
    BuffInstantActionRunState effectState;

private:
    // One instant action for the requested trigger: false when it did not act (another
    // trigger, a failed chance, delay, condition or weapon test), true when it was performed
    // or, needing a single target that the event lacks, counts as done.
    bool PerformInstantAction(const BuffInstantAction& action, int requestedTrigger, Entity* eventTarget, int weaponClass,
                              float timeToDamage, Entity* attacker, float hullDamage, float shieldDamage, float damage,
                              bool canRecordDamage, const DamageInfo& damageInfo, Vector3* eventOffset);
};

}  // namespace Zorv
