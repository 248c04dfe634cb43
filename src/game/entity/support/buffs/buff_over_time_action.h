// A continuous effect of a buff (damage over time, drains, income, repair, construction,
// magnetic pull, theft), applied once per buff update with the update's step time.
#pragma once

#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_level_float_table.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/combat/target_filter.h"

namespace Zorv {

struct BuffOverTimeActionParams;

class BuffOverTimeAction : public Archivable {
public:
    BuffOverTimeAction() = default;
    BuffOverTimeAction(const BuffOverTimeAction&) = default;
    BuffOverTimeAction& operator=(const BuffOverTimeAction&) = default;

    // "buffOverTimeActionType" by name, then the keys of the kind; an unknown kind reports
    // "false" and has no further keys.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // One step of the action with the step's time: damage, drains, restores and income take
    // their rate per second times the step; Magnetize pulls and catches once per step. A kind
    // outside the table reports "false" and does nothing.
    void Perform(const BuffOverTimeActionParams& params) const;
    // The planet and planet-module kinds: damage to a target planet, module construction paid
    // by its owner, allegiance and health restored on the owner planet, damage to a module
    // that pays the first spawner's player a share of the module's price.
    void PerformPlanetKind(const BuffOverTimeActionParams& params) const;

    // The rate an ability info card shows for a display kind (0 to 14) at a level; 0 for an
    // action of another kind, and 0 with "false" reported for display kind 8 or one outside.
    float GetDisplayValue(int displayKind, int level) const;

    BuffOverTimeActionType::Enum buffOverTimeActionType = BuffOverTimeActionType::Invalid;
    TargetFilter targetFilter;
    BuffLevelFloatTable range;
    BuffLevelFloatTable maxNumTargets;
    BuffLevelFloatTable earnRate;  // also "resourceGainPerc"
    BuffLevelFloatTable damageRate;
    BuffLevelFloatTable populationKillRate;
    BuffLevelFloatTable drainAntiMatterRate;
    BuffLevelFloatTable antiMatterRestoreRate;
    BuffLevelFloatTable shieldRestoreRate;
    BuffLevelFloatTable hullRestoreRate;
    BuffLevelFloatTable allegianceRestoreRate;
    BuffLevelFloatTable planetHealthRestoreRate;
    BuffLevelFloatTable damagePerImpact;
    BuffLevelFloatTable buildRate;
    BuffLevelFloatTable moduleCostFraction;
    BuffLevelFloatTable stolenPlanetProductionPerc;
    BuffLevelFloatTable populationPercStealRate;
    DamageAffectType::Enum damageAffectType = DamageAffectType::Invalid;
    DamageType::Enum damageType = DamageType::Invalid;
    bool isDamageShared = false;
    float pullForceMagnitude = 0.0f;
};

}  // namespace Zorv
