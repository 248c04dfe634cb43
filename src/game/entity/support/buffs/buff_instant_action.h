// The definition of one instant action: a one-shot effect of a buff or an ability that fires
// when its trigger occurs. One flat record serves all 118 kinds; each kind reads and writes
// only its own keys, and several keys of different kinds fill the same member.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/sound/sound_id.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/buffs/buff_effect_attach_info.h"
#include "game/entity/support/buffs/buff_effect_info.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_level_float_table.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/price.h"
#include "game/entity/support/spawn_ships.h"
#include "game/entity/support/buffs/target_centric_effect_point_spawn_info.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/combat/weapon_effects_def.h"

namespace Zorv {

class Entity;
struct BuffInstantActionParams;
struct BuffInstantActionRunState;

class BuffInstantAction : public Archivable {
public:
    BuffInstantAction() = default;
    virtual ~BuffInstantAction() = default;
    BuffInstantAction(const BuffInstantAction&) = default;
    BuffInstantAction& operator=(const BuffInstantAction&) = default;

    // The kind, the trigger and its keys, then the keys of the kind; reading ends with the
    // checks of the combination (reported, nothing changed).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // The classification of the record's own kind.
    BuffInstantActionTargetting::Enum GetTargetting() const {
        return GetBuffInstantActionTargetting(buffInstantActionType);
    }
    bool HasRange() const { return BuffInstantActionHasRange(buffInstantActionType); }
    bool NeedsSingleTarget() const { return GetTargetting() == BuffInstantActionTargetting::SingleTarget; }

    // Carries out the action of the record's kind for the entities the parameters name; the
    // state keeps the persistent effects the action starts. The record is not changed.
    void Perform(BuffInstantActionRunState& state, const BuffInstantActionParams& params) const;

    // Whether an action triggered "OnCondition" may be performed now, for the buff's owner,
    // first spawner and target (each may be null) at the buff's level. An unknown condition
    // is never met.
    bool IsConditionMet(const Entity* owner, const Entity* firstSpawner, const Entity* target, int level) const;
    // The number of value kind 0..29 that the ability info card shows for the action at the
    // level; 0 when the action's kind does not give that value.
    float GetDisplayValue(int valueKind, int level) const;

    BuffInstantActionType::Enum buffInstantActionType = BuffInstantActionType::Invalid;
    InstantActionTriggerType::Enum instantActionTriggerType = InstantActionTriggerType::Invalid;
    InstantActionConditionType::Enum instantActionConditionType = InstantActionConditionType::Invalid;
    float delayTime = 0.0f;
    DynamicVector<WeaponClassType::Enum> weaponClassesForWeaponPassive;
    BuffLevelFloatTable buffApplyChance;
    TargetFilter targetFilter;
    EntityDefName buffType;
    EntityDefName conditionBuffType;
    FixedString<256> conditionBuffShortName;
    BuffLevelFloatTable conditionAmount;
    EntityDefName entityTypeToCreate;
    WeaponBank::Enum weaponBank = WeaponBank::Invalid;
    bool matchOwnerDamageState = false;
    BuffLevelFloatTable spawnCount;
    BuffLevelFloatTable damage;
    BuffLevelFloatTable damageRetaliationPerc;
    BuffLevelFloatTable antiMatterFromDamagePerc;
    BuffLevelFloatTable populationAmount;
    BuffAmountScalarType::Enum populationAmountScalarType = BuffAmountScalarType::Flat;
    BuffLevelFloatTable credits;
    // Read only by "GiveResourceToPlayer"; starts as Invalid.
    Resource::Enum resourceType = Resource::Invalid;
    BuffLevelFloatTable relationshipIncrease;
    DamageAffectType::Enum damageAffectType = DamageAffectType::Invalid;
    DamageType::Enum damageType = DamageType::Invalid;
    bool isDamageShared = false;
    BuffLevelFloatTable antiMatter;
    BuffLevelFloatTable hull;
    BuffLevelFloatTable shields;
    BuffLevelFloatTable range;
    BuffInstantActionState::BuffEffectInfo effectInfo;
    float travelTime = 0.0f;
    float travelSpeed = 0.0f;
    float impulse = 0.0f;
    float force = 0.0f;
    float abilityIndex = 0.0f;  // an ability slot, truncated where it is used
    BuffLevelFloatTable abilityLevel;
    float teleportDistance = 0.0f;
    float minRandomAngularSpeed = 0.0f;
    float maxRandomAngularSpeed = 0.0f;
    float minRandomLinearSpeed = 0.0f;
    float maxRandomLinearSpeed = 0.0f;
    // "angleVariance" as read; "angleOffset" degrees in the file, radians here.
    float angleVariance = 0.0f;
    BuffLevelFloatTable coneAngle;
    BuffLevelFloatTable expiryTime;
    BuffLevelFloatTable numFighters;
    SoundID spawnSoundID;
    SoundIDVector debrisCleanupSounds;
    BuffLevelFloatTable maxTargetCount;
    BuffLevelFloatTable resourceAmount;
    BuffAmountScalarType::Enum resourceAmountScalarType = BuffAmountScalarType::Flat;
    Resource::Enum resourceToSteal = Resource::Invalid;
    BuffLevelFloatTable scuttleRefundPercentage;
    bool hasWeaponEffects = false;
    BuffEffectAttachInfo weaponEffectAttachInfo;
    TargetCentricEffectPointSpawnInfo targetCentricEffectPointSpawnInfo;
    ImpactOffsetType::Enum weaponEffectImpactOffsetType = ImpactOffsetType::Invalid;
    bool canWeaponEffectHitHull = false;
    bool canWeaponEffectHitShields = false;
    WeaponEffectsDef weaponEffectsDef;
    DynamicVector<SpawnShipsWithInternalFleetPoints> spawnShips;  // entry i serves level i
    float spawnShipsArrivalDelayTime = 0.0f;
    HyperspaceSpawnType::Enum spawnShipsHyperspaceSpawnType = HyperspaceSpawnType::Invalid;
    bool shouldAdoptFirstSpawnersMinorFactionState = true;
    float spawnShipsMinStartingHullPerc = 1.0f;
    float spawnShipsMaxStartingHullPerc = 1.0f;
    float effectStaggerDelay = 0.0f;
    int numEffects = 0;
    FixedString<256> toggleStateOnNameStringID;
    FixedString<256> toggleStateOnDescStringID;
    WeaponEffectOriginType::Enum weaponEffectOriginType = WeaponEffectOriginType::Invalid;
    bool isPermanent = false;
    bool failIfNotEnoughShipSlots = false;
    float experiencePercentageToAward = 0.0f;
    // Read only by "ApplyBuffToLocalOrbitBodiesWithinDistance"; starts at 0.
    int connectionDistance = 0;

private:
    // The kind's own work, without the closing effect.
    void PerformKind(BuffInstantActionRunState& state, const BuffInstantActionParams& params) const;
    template <class Io>
    void TransferTriggerSection(Io& io);
    template <class Io>
    void TransferConditionSection(Io& io);
    template <class Io>
    void TransferActionSection(Io& io);
    template <class Io>
    void TransferWeaponEffectBlock(Io& io);
    template <class Io>
    void TransferSpawnShips(Io& io);
    void CheckAfterReading() const;
};

}  // namespace Zorv
