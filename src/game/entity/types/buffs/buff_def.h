// Buff definitions: a buff definition file holds "entityType" "Buff" and then exactly the keys
// of its IBuffDef.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/buffs/buff_entity_modifier.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_finish_condition.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "game/entity/support/buffs/buff_periodic_action.h"

namespace Zorv {

// The whole design of one kind of buff: the reapply and stacking rules, how the computer
// players treat it, whether it can be interrupted or is channelled, and the six lists that say
// what it does and when it ends.
class IBuffDef : public Archivable {
public:
    // The running buff keeps one done flag per instant action and one counter per periodic
    // action; more entries are reported when read (and kept).
    static constexpr int kMaxInstantActions = 5;
    static constexpr int kMaxPeriodicActions = 3;

    IBuffDef() = default;
    virtual ~IBuffDef() = default;
    IBuffDef(const IBuffDef&) = default;
    IBuffDef& operator=(const IBuffDef&) = default;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    OnReapplyDuplicateType::Enum onReapplyDuplicateType = OnReapplyDuplicateType::Invalid;
    BuffStackingLimitType::Enum buffStackingLimitType = BuffStackingLimitType::Invalid;
    int stackingLimit = -1;
    // Stored and consulted only while stackingLimit is above 0; starts false.
    bool allowFirstSpawnerToStack = false;
    BuffExclusivityForAIType::Enum buffExclusivityForAIType = BuffExclusivityForAIType::Invalid;
    bool isInterruptable = false;
    bool isChannelling = false;
    DynamicVector<BuffInstantAction> instantActions;
    DynamicVector<BuffPeriodicAction> periodicActions;
    DynamicVector<BuffOverTimeAction> overTimeActions;
    DynamicVector<BuffEntityModifier> entityModifiers;
    DynamicVector<BuffEntityBoolModifierType::Enum> entityBoolModifiers;
    DynamicVector<BuffFinishCondition> finishConditions;
};

class BuffDef : public EntityDef {
public:
    BuffDef() = default;

    // Forwarded to the IBuffDef: no keys of its own.
    void ReadContents(Archive& archive) override { buffDef.ReadContents(archive); }
    void WriteContents(Archive& archive) override { buffDef.WriteContents(archive); }

    IBuffDef buffDef;
};

}  // namespace Zorv
