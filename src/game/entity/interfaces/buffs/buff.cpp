/*
 * Drives a buff from its definition's lists of instant, periodic and over-time actions, and
 * answers questions about its owner, spawners and target. Update and the event entry points lead
 * to PerformInstantAction, which tests the trigger and its conditions, packs the buff's references
 * into a parameter block and hands it to the action. The result comes back as a done flag, so a
 * once-only action that fails its test is tried again later. Actions can detach the buff while it
 * runs, so owner is tested again between steps. Saving, loading and the checksum cover the same
 * run-time fields, and ValidateReferences belongs after loading, once references are resolved.
 */
#include "game/entity/interfaces/buffs/buff.h"

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Triggers listed here ignore the done flag in RunInstantActions, so their actions act on each
// event; an action with another trigger stops after its first success.
bool IsRepeatableTrigger(int trigger) {
    using T = InstantActionTriggerType;
    return trigger == T::OnWeaponFired || trigger == T::OnDamageTaken || trigger == T::OnHyperspaceEnter ||
           trigger == T::OnHyperspaceExit;
}

// Draws from the core's random stream 0. Without a core the roll is 0, so a chance of 0 or more
// passes.
float SimulationRandomFloat() { return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f; }

// The field is cleared first, so no earlier pointer survives if the archive supplies no entity.
// The helper gets the field's address, not a copy, so that the entity lands in the buff itself.
void ReadReference(Archive& archive, const Char* key, Entity*& field) {
    field = nullptr;
    ArchivableEntityPtr reference(key, &field);
    reference.ReadContents(archive);
}

// The local copy provides a pointer to a const entity whose address the archive helper can take,
// which lets the const WriteContents use it.
void WriteReference(Archive& archive, const Char* key, const Entity* field) {
    const Entity* const value = field;
    ArchivableEntityPtr reference(key, &value);
    reference.WriteContents(archive);
}

// Checksums use entity ids because pointer values differ from run to run. A null reference counts
// as 0 and adds nothing.
uint32_t IdOf(const Entity* entity) { return entity != nullptr ? static_cast<uint32_t>(entity->GetEntityID()) : 0u; }

// Copies the components into a plain array so that exactly three floats are hashed, whatever the
// layout of Vector3.
uint32_t VectorCheckSum(const Vector3& v) {
    const float words[3] = {v.x, v.y, v.z};
    return CheckSum::Fletcher32(words, 3);
}

const IPlayer* PlayerPartOf(const Entity* player) { return player != nullptr ? player->GetIPlayerPtr() : nullptr; }

}  // namespace

// Equal sums of opposite sign cancel out: +1 gives 2 and -1 gives 1 / 2 = 0.5, while +0.5 gives
// 1.5 and -0.5 gives 1 / 1.5, about 0.67. Both branches meet at 1 for a sum of 0.
float GetBuffModifierScalar(float sum) { return sum >= 0.0f ? 1.0f + sum : 1.0f / (1.0f - sum); }

float GetBuffGameTime() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

int GetBuffGameTick() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0; }

IBuff::IBuff(Entity* buffEntity_, const IBuffDef* def_) : buffEntity(buffEntity_), def(def_) { Reset(); }

// The buff must be detached, with owner null, before it is destroyed. Effects still running are
// stopped here, because effectState holds the handle to them.
IBuff::~IBuff() {
    ZV_ASSERT_MSG(owner == nullptr, u"owner == NULL");
    effectState.buffEffectReference.StopEffects();
}

// Only assigns fields: it neither stops running effects nor tells the owner's container, so both
// must be dealt with separately when a live buff is reset.
void IBuff::Reset() {
    fightersKilled = 0;
    damageRecorded = 0.0f;
    hasPhysicsValues = false;
    physicsRotationAxis = Vector3(0.0f, 1.0f, 0.0f);
    physicsVelocity = Vector3();
    physicsAngularSpeed = 0.0f;
    firstSpawner = nullptr;
    firstSpawnerPlayerOwner = nullptr;
    lastSpawner = nullptr;
    owner = nullptr;
    playerOwnerOnSpawn = nullptr;
    target = nullptr;
    level = -1;
    range = 0.0f;
    startTime = 0.0f;
    startedThisFrame = false;
    // Must lie outside the real ticks: with 0 here, a first update at tick 0 would be taken for a
    // repeat and skipped.
    lastUpdateTick = -1;
    hasEnteredHyperspace = false;
    hasExitedHyperspace = false;
    hasUsedAbility = false;
    hullDamageTaken = 0.0f;
    shieldDamageTaken = 0.0f;
    for (int i = 0; i < kMaxInstantActions; ++i) didInstantAction[i] = false;
    for (int i = 0; i < kMaxPeriodicActions; ++i) periodicActionCount.counts[i] = 0;
}

float IBuff::GetTimeSinceStart() const { return GetBuffGameTime() - startTime; }

// justStarted is set to true but never to false here, so the caller has to clear it beforehand.
void IBuff::Update(bool& justStarted, float timeStep) {
    const float elapsed = GetTimeSinceStart();
    // A start time in the future delays the buff. The tick is not recorded on this path, so the
    // wait leaves no trace in the state.
    if (elapsed < 0.0f) return;
    const int tick = GetBuffGameTick();
    if (lastUpdateTick == tick) return;
    // Recorded before any action runs, so an action that leads back into Update in the same tick
    // does nothing.
    lastUpdateTick = tick;
    bool startingNow = false;
    // Despite its name the flag stays set after the first update until Reset, and it is saved, so
    // a loaded buff does not start a second time.
    if (!startedThisFrame) {
        startedThisFrame = true;
        justStarted = true;
        startingNow = true;
    }
    // Delay and condition actions have no event of their own, so they are polled on every update
    // until they succeed. With a delay of 3 seconds, the updates at 1 and 2 seconds fail the test,
    // and the first at 3 or later performs the action.
    TriggerInstantActions(InstantActionTriggerType::OnDelay);
    TriggerInstantActions(InstantActionTriggerType::OnCondition);
    if (def == nullptr) return;
    // The counters decide which actions are due from the elapsed time and the counts so far. The
    // action's own trigger is passed as the requested one, so the trigger comparison passes, while
    // a chance, delay or condition test belonging to that trigger still applies. Unlike the event
    // paths here, this one allows damage to be recorded.
    periodicActionCount.Update(def->periodicActions, level, elapsed, [&](const BuffPeriodicAction& action) {
        PerformInstantAction(action.instantAction, action.instantAction.instantActionTriggerType, target, -1, -1.0f,
                             nullptr, -1.0f, -1.0f, -1.0f, true, DamageInfo(), &offset);
    });
    // The instant and periodic actions above may have detached the buff, and over-time actions
    // need an owner.
    if (owner == nullptr) return;
    BuffOverTimeActionParams params;
    params.owner = owner;
    params.firstSpawner = firstSpawner;
    params.firstSpawnerPlayerOwner = firstSpawnerPlayerOwner;
    params.lastSpawner = lastSpawner;
    params.target = target;
    params.buff = buffEntity;
    params.runningBuff = this;
    params.level = level;
    // The starting update covers no elapsed time yet, so actions that scale with the step
    // contribute nothing until the next update.
    params.timeStep = startingNow ? 0.0f : timeStep;
    for (const BuffOverTimeAction& action : def->overTimeActions) {
        // An earlier action may have detached the buff (its owner died of the damage).
        if (owner == nullptr) break;
        action.Perform(params);
    }
}

// A null ability, or one without an ability part or definition, still runs the OnAbilityUsed
// actions and still counts as a use; only the colonise check is skipped.
void IBuff::OnAbilityUsed(const Entity* ability) {
    TriggerInstantActions(InstantActionTriggerType::OnAbilityUsed);
    const IAbility* part = ability != nullptr ? ability->GetIAbilityPtr() : nullptr;
    const IAbilityDef* abilityDef = part != nullptr ? part->GetAbilityDef() : nullptr;
    if (abilityDef != nullptr && abilityDef->m_buffApplyAction.buffInstantActionType == BuffInstantActionType::ColonizePlanet) {
        TriggerInstantActions(InstantActionTriggerType::OnColonizeAbilityUsed);
    }
    // Set after the actions have run, so whatever they query through HasUsedAbility still sees the
    // state before this use.
    hasUsedAbility = true;
}

void IBuff::TriggerInstantActions(int triggerType) {
    RunInstantActions(triggerType, target, -1, -1.0f, nullptr, -1.0f, -1.0f, -1.0f, false, DamageInfo(), &offset);
}

// Can be called while the buff is still attached; the destructor stops effects again for a buff
// that never came through here.
void IBuff::EndEffects() { effectState.buffEffectReference.StopEffects(); }

void IBuff::TriggerInstantActions(int triggerType, Entity* eventTarget, int weaponClass, float timeToDamage) {
    RunInstantActions(triggerType, eventTarget, weaponClass, timeToDamage, nullptr, -1.0f, -1.0f, -1.0f, false,
                      DamageInfo(), &offset);
}

void IBuff::RunInstantActions(int triggerType, Entity* eventTarget, int weaponClass, float timeToDamage,
                              Entity* attacker, float hullDamage, float shieldDamage, float damage, bool canRecordDamage,
                              const DamageInfo& damageInfo, Vector3* eventOffset) {
    if (def == nullptr) return;
    // The done flags have kMaxInstantActions slots, so of a definition with 7 actions only the
    // first 5 run.
    const int count = def->instantActions.Size() < kMaxInstantActions ? def->instantActions.Size() : kMaxInstantActions;
    for (int i = 0; i < count; ++i) {
        const BuffInstantAction& action = def->instantActions[i];
        if (didInstantAction[i] && !IsRepeatableTrigger(action.instantActionTriggerType)) continue;
        // False leaves a once-only action open for the next attempt, be it a failed chance roll or
        // an event with another trigger. For a repeatable action the flag is overwritten on each
        // pass, so it tells the latest result and not whether the action has ever run.
        didInstantAction[i] = PerformInstantAction(action, triggerType, eventTarget, weaponClass, timeToDamage, attacker,
                                                   hullDamage, shieldDamage, damage, canRecordDamage, damageInfo,
                                                   eventOffset);
    }
}

// The tests run from cheap to costly, and each failure returns before anything has been changed on
// the owner or target.
bool IBuff::PerformInstantAction(const BuffInstantAction& action, int requestedTrigger, Entity* eventTarget,
                                 int weaponClass, float timeToDamage, Entity* attacker, float hullDamage,
                                 float shieldDamage, float damage, bool canRecordDamage, const DamageInfo& damageInfo,
                                 Vector3* eventOffset) {
    using T = InstantActionTriggerType;
    const int trigger = action.instantActionTriggerType;
    if (trigger != requestedTrigger) return false;
    // Comes before the chance, delay and condition tests, so a once-only action without its target
    // is settled at its first matching trigger and is not retried, even if its delay has not yet
    // passed.
    if (action.NeedsSingleTarget() && eventTarget == nullptr) return true;
    switch (trigger) {
        case T::OnChance:
            // The chance is looked up by buff level and compared with a fresh roll: a chance of
            // 0.25 passes on a roll of 0.2 and fails on 0.6.
            if (!(action.buffApplyChance.GetValue(level) >= SimulationRandomFloat())) return false;
            break;
        case T::OnDelay:
            if (!(GetTimeSinceStart() >= action.delayTime)) return false;
            break;
        case T::OnCondition:
            // The condition is judged against the target of this event, which can differ from the
            // buff's own target.
            if (!action.IsConditionMet(owner, firstSpawner, eventTarget, level)) return false;
            break;
        case T::OnWeaponFired: {
            bool listed = false;
            for (const WeaponClassType::Enum listedClass : action.weaponClassesForWeaponPassive) {
                if (listedClass == weaponClass) listed = true;
            }
            // The class list is checked before the roll, so a weapon that is not listed draws no
            // random number and does not shift the stream for later rolls.
            if (!listed) return false;
            if (!(action.buffApplyChance.GetValue(level) >= SimulationRandomFloat())) return false;
            break;
        }
        // For the remaining triggers the event itself is the whole condition.
        default:
            break;
    }
    // An action of a detached buff has no owner to act on; it counts as done.
    if (owner == nullptr) return true;
    BuffInstantActionParams params;
    params.buff = buffEntity;
    params.owner = owner;
    params.firstSpawner = firstSpawner;
    params.firstSpawnerPlayerOwner = firstSpawnerPlayerOwner;
    params.lastSpawner = lastSpawner;
    // The action receives the event's target; the buff's own target field reaches it only through
    // the callers that pass it on.
    params.target = eventTarget;
    params.level = level;
    params.timeToDamage = timeToDamage;
    params.attacker = attacker;
    params.hullDamage = hullDamage;
    params.shieldDamage = shieldDamage;
    params.damage = damage;
    params.canRecordDamage = canRecordDamage;
    params.damageInfo = damageInfo;
    params.offset = eventOffset;
    // Lasting effects started by the action are kept in effectState, which is where EndEffects and
    // the destructor find them.
    action.Perform(effectState, params);
    return true;
}

// Reads the definition alone, so it also answers true for a buff whose start time has not come.
bool IBuff::HasEntityModifier(int modifierType) const {
    if (def == nullptr) return false;
    for (const BuffEntityModifier& modifier : def->entityModifiers) {
        if (modifier.buffEntityModifierType == modifierType) return true;
    }
    return false;
}

bool IBuff::HasBoolModifier(int boolModifierType) const {
    // Started means that the start time has been reached, not that Update has run, so a modifier
    // can count before the first update.
    if (def == nullptr || !IsStarted()) return false;
    for (const BuffEntityBoolModifierType::Enum type : def->entityBoolModifiers) {
        if (type == boolModifierType) return true;
    }
    return false;
}

bool IBuff::HasOverTimeActionOfType(int overTimeActionType) const {
    if (def == nullptr) return false;
    for (const BuffOverTimeAction& action : def->overTimeActions) {
        if (action.buffOverTimeActionType == overTimeActionType) return true;
    }
    return false;
}

bool IBuff::HasWeaponPassiveAction() const {
    if (def == nullptr) return false;
    for (const BuffInstantAction& action : def->instantActions) {
        if (action.instantActionTriggerType == InstantActionTriggerType::OnWeaponFired) return true;
    }
    return false;
}

// Mirrors WriteContents key for key and in the same order; a field added to one has to be added to
// the other, and to GetCheckSum if it affects the simulation. The buff entity and definition are
// not in the record and must come from the constructor.
void IBuff::ReadContents(Archive& archive) {
    ReadReference(archive, u"firstSpawner", firstSpawner);
    ReadReference(archive, u"firstSpawnerPlayerOwner", firstSpawnerPlayerOwner);
    ReadReference(archive, u"lastSpawner", lastSpawner);
    ReadReference(archive, u"owner", owner);
    ReadReference(archive, u"playerOwnerOnSpawn", playerOwnerOnSpawn);
    ReadReference(archive, u"target", target);
    archive.ReadInt(u"level", level);
    archive.ReadFloat(u"range", range);
    archive.ReadFloat(u"startTime", startTime);
    archive.ReadBool(u"startedThisFrame", startedThisFrame);
    archive.ReadInt(u"lastUpdateTick", lastUpdateTick);
    archive.ReadBool(u"hasEnteredHyperspace", hasEnteredHyperspace);
    archive.ReadBool(u"hasExitedHyperspace", hasExitedHyperspace);
    archive.ReadBool(u"hasUsedAbility", hasUsedAbility);
    archive.ReadFloat(u"hullDamageTaken", hullDamageTaken);
    archive.ReadFloat(u"shieldDamageTaken", shieldDamageTaken);
    archive.ReadInt(u"fightersKilled", fightersKilled);
    archive.ReadFloat(u"damageRecorded", damageRecorded);
    archive.ReadBool(u"hasPhysicsValues", hasPhysicsValues);
    archive.ReadVector3(u"physicsRotationAxis", physicsRotationAxis);
    archive.ReadVector3(u"physicsVelocity", physicsVelocity);
    archive.ReadFloat(u"physicsAngularSpeed", physicsAngularSpeed);
    FixedString<64> key;
    // Every slot is stored, from didInstantAction:0 to didInstantAction:4, however many actions
    // the definition has, so the shape of the record does not depend on the definition.
    for (int i = 0; i < kMaxInstantActions; ++i) {
        key.Format(u"didInstantAction:%d", i);
        archive.ReadBool(key.CStr(), didInstantAction[i]);
    }
    for (int i = 0; i < kMaxPeriodicActions; ++i) {
        key.Format(u"periodicActionCount:%d", i);
        archive.ReadInt(key.CStr(), periodicActionCount.counts[i]);
    }
    archive.ReadVector3(u"offset", offset);
}

void IBuff::WriteContents(Archive& archive) const {
    WriteReference(archive, u"firstSpawner", firstSpawner);
    WriteReference(archive, u"firstSpawnerPlayerOwner", firstSpawnerPlayerOwner);
    WriteReference(archive, u"lastSpawner", lastSpawner);
    WriteReference(archive, u"owner", owner);
    WriteReference(archive, u"playerOwnerOnSpawn", playerOwnerOnSpawn);
    WriteReference(archive, u"target", target);
    archive.WriteInt(u"level", level);
    archive.WriteFloat(u"range", range);
    archive.WriteFloat(u"startTime", startTime);
    archive.WriteBool(u"startedThisFrame", startedThisFrame);
    archive.WriteInt(u"lastUpdateTick", lastUpdateTick);
    archive.WriteBool(u"hasEnteredHyperspace", hasEnteredHyperspace);
    archive.WriteBool(u"hasExitedHyperspace", hasExitedHyperspace);
    archive.WriteBool(u"hasUsedAbility", hasUsedAbility);
    archive.WriteFloat(u"hullDamageTaken", hullDamageTaken);
    archive.WriteFloat(u"shieldDamageTaken", shieldDamageTaken);
    archive.WriteInt(u"fightersKilled", fightersKilled);
    archive.WriteFloat(u"damageRecorded", damageRecorded);
    archive.WriteBool(u"hasPhysicsValues", hasPhysicsValues);
    archive.WriteVector3(u"physicsRotationAxis", physicsRotationAxis);
    archive.WriteVector3(u"physicsVelocity", physicsVelocity);
    archive.WriteFloat(u"physicsAngularSpeed", physicsAngularSpeed);
    FixedString<64> key;
    for (int i = 0; i < kMaxInstantActions; ++i) {
        key.Format(u"didInstantAction:%d", i);
        archive.WriteBool(key.CStr(), didInstantAction[i]);
    }
    for (int i = 0; i < kMaxPeriodicActions; ++i) {
        key.Format(u"periodicActionCount:%d", i);
        archive.WriteInt(key.CStr(), periodicActionCount.counts[i]);
    }
    archive.WriteVector3(u"offset", offset);
}

// Adds up the saved fields with unsigned arithmetic, where overflow simply wraps. Because the
// terms are summed, their order here does not affect the result.
uint32_t IBuff::GetCheckSum() const {
    uint32_t sum = IdOf(firstSpawner) + IdOf(firstSpawnerPlayerOwner) + IdOf(lastSpawner) + IdOf(owner) +
                   IdOf(playerOwnerOnSpawn) + IdOf(target);
    sum += VectorCheckSum(physicsVelocity);
    sum += VectorCheckSum(physicsRotationAxis);
    for (const float value : {physicsAngularSpeed, damageRecorded, shieldDamageTaken, hullDamageTaken, startTime, range}) {
        sum += CheckSum::Fletcher32(value);
    }
    for (const bool flag : {hasUsedAbility, hasExitedHyperspace, hasEnteredHyperspace, startedThisFrame, hasPhysicsValues}) {
        sum += flag ? 1u : 0u;
    }
    // The value -1 of a fresh buff becomes the largest 32-bit number, and adding it has the effect
    // of subtracting 1; the same holds for level.
    sum += static_cast<uint32_t>(lastUpdateTick);
    sum += static_cast<uint32_t>(level);
    sum += static_cast<uint32_t>(fightersKilled);
    for (int i = 0; i < kMaxInstantActions; ++i) sum += didInstantAction[i] ? 1u : 0u;
    for (int i = 0; i < kMaxPeriodicActions; ++i) sum += static_cast<uint32_t>(periodicActionCount.counts[i]);
    sum += VectorCheckSum(offset);
    return sum;
}

// Spawners and target may be any kind of entity, so they are not checked here; the queries below
// test for the part they need.
void IBuff::ValidateReferences() {
    // Walks the addresses of the two fields, so that clearing through the pointer changes the
    // member itself.
    for (Entity** player : {&firstSpawnerPlayerOwner, &playerOwnerOnSpawn}) {
        if (*player == nullptr || (*player)->GetIPlayerPtr() != nullptr) continue;
        ZV_ASSERT_MSG(false, u"a saved reference names an entity of the wrong kind");
        *player = nullptr;
    }
    if (owner != nullptr && owner->GetIBuffContainerPtr() == nullptr) {
        ZV_ASSERT_MSG(false, u"a saved reference names an entity of the wrong kind");
        owner = nullptr;
    }
}

// Gives the definition's full count, which can exceed the number of done flags;
// IsInstantActionDone answers false for an index beyond them.
int IBuff::GetInstantActionCount() const { return def != nullptr ? def->instantActions.Size() : 0; }

// Needs a definition and a valid index, so callers should stay below GetInstantActionCount, which
// is 0 without a definition. GetPeriodicAction has the same requirement.
const BuffInstantAction& IBuff::GetInstantAction(int index) const { return def->instantActions[index]; }

bool IBuff::IsInstantActionDone(int index) const {
    return index >= 0 && index < kMaxInstantActions && didInstantAction[index];
}

int IBuff::GetPeriodicActionCount() const { return def != nullptr ? def->periodicActions.Size() : 0; }

const BuffPeriodicAction& IBuff::GetPeriodicAction(int index) const { return def->periodicActions[index]; }

int IBuff::GetPeriodicActionPerformedCount(int index) const {
    return index >= 0 && index < kMaxPeriodicActions ? periodicActionCount.counts[index] : 0;
}

// False means there is no pool to read, and the output is then left untouched; the hull, shield
// and distance queries follow the same pattern.
bool IBuff::GetOwnerAntiMatter(float& antiMatter) const {
    const IAntiMatterPool* pool = owner != nullptr ? owner->GetIAntiMatterPoolPtr() : nullptr;
    if (pool == nullptr) return false;
    antiMatter = pool->GetAntiMatter();
    return true;
}

bool IBuff::GetOwnerHullFraction(float& fraction) const {
    const IDamage* damage = owner != nullptr ? owner->GetIDamagePtr() : nullptr;
    if (damage == nullptr) return false;
    const float maximum = damage->GetMaxHullPoints();
    // Hull points of 250 out of 1000 give 0.25. A maximum of 0 gives 0 instead of a division by
    // zero.
    fraction = maximum > 0.0f ? damage->hullPoints / maximum : 0.0f;
    return true;
}

bool IBuff::GetOwnerShieldFraction(float& fraction) const {
    const IDamage* damage = owner != nullptr ? owner->GetIDamagePtr() : nullptr;
    if (damage == nullptr) return false;
    const float maximum = damage->GetMaxShieldPoints();
    // An owner with a damage part but no shield capacity reports 0 and still returns true, so it
    // looks the same as one whose shields are down.
    fraction = maximum > 0.0f ? damage->shieldPoints / maximum : 0.0f;
    return true;
}

bool IBuff::GetDistanceFromLastSpawnerToOwner(float& distance) const {
    if (lastSpawner == nullptr || owner == nullptr) return false;
    distance = GetDistanceBetweenEntities(lastSpawner, owner, true);
    return true;
}

// A missing subject, or one without a buff container, simply does not have the buff.
bool IBuff::DoesSubjectHaveBuff(Subject subject, const EntityDefName& buffType) const {
    const Entity* entity = nullptr;
    switch (subject) {
        case Subject::FirstSpawner: entity = firstSpawner; break;
        case Subject::LastSpawner: entity = lastSpawner; break;
        case Subject::Owner: entity = owner; break;
        case Subject::Target: entity = target; break;
    }
    const IBuffContainer* container = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
    return container != nullptr && container->DoesBuffExist(buffType);
}

bool IBuff::IsLastSpawnerInHyperspace() const {
    return lastSpawner != nullptr && IHyperspace::IsInLockedHyperspaceState(lastSpawner);
}

const Entity* IBuff::GetOwnerPlayer() const {
    const int index = GetPlayerOwnerIndex(owner);
    // The index test has to come first: owner is dereferenced right after it, which relies on a
    // null owner yielding -1.
    if (index == -1 || owner->GetGalaxy() == nullptr || owner->GetGalaxy()->GetPlayerSystem() == nullptr) return nullptr;
    return owner->GetGalaxy()->GetPlayerSystem()->GetPlayer(index);
}

// The question goes to the alliance of the player recorded for the first spawner, about the player
// who owns the buff's owner now. Without such a player the answer is false, that is, not friendly.
bool IBuff::IsFirstSpawnerPlayerFriendlyToOwner() const {
    const IPlayer* player = PlayerPartOf(firstSpawnerPlayerOwner);
    return player != nullptr && player->GetAlliance().IsFriendlyToPlayer(GetPlayerOwnerIndex(owner));
}

// The return value says whether there was a player to ask, and meets carries the answer; meets
// keeps its old value when the result is false.
bool IBuff::DoesFirstSpawnerPlayerMeet(const ResearchPrerequisites& prerequisites, bool& meets) const {
    const IPlayer* player = PlayerPartOf(firstSpawnerPlayerOwner);
    if (player == nullptr) return false;
    meets = player->GetResearch().MeetsPrerequisites(prerequisites, false, false);
    return true;
}

bool IBuff::IsOwnerPlayerFriendlyToTarget() const {
    // Uses the owner's present player, not playerOwnerOnSpawn, so a change of ownership changes
    // the answer.
    const IPlayer* player = PlayerPartOf(GetOwnerPlayer());
    return player != nullptr && player->GetAlliance().IsFriendlyToPlayer(GetPlayerOwnerIndex(target));
}

int IBuff::GetTargetPlayerOwnerIndex() const { return GetPlayerOwnerIndex(target); }

bool IBuff::HasTargetBuildOverTime() const { return target != nullptr && target->GetIBuildOverTimePtr() != nullptr; }

// Also false for a target without a construction part; HasTargetBuildOverTime tells that case from
// unfinished construction.
bool IBuff::IsTargetConstructionFinished() const {
    const IBuildOverTime* build = target != nullptr ? target->GetIBuildOverTimePtr() : nullptr;
    return build != nullptr && build->IsConstructionFinished();
}

bool IBuff::CanTargetConstructionBeUpdated() const {
    // The construction part decides whether it may advance now (scuttling, a disabling buff,
    // unmet requirements pause it).
    const IBuildOverTime* build = target != nullptr ? target->GetIBuildOverTimePtr() : nullptr;
    return build != nullptr && build->CanProgressConstruction();
}

bool IBuff::IsTargetPlanetModule() const { return target != nullptr && target->GetIPlanetModulePtr() != nullptr; }

// Answered from the modifiers in the target's buff container, not from its construction part, so a
// target without a container counts as not being built.
bool IBuff::IsTargetActivelyBeingConstructed() const {
    const IBuffContainer* container = target != nullptr ? target->GetIBuffContainerPtr() : nullptr;
    return container != nullptr && container->GetBoolModifier(BuffEntityBoolModifierType::ActivelyBeingConstructed);
}

}  // namespace Zorv
