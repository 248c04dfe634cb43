// One condition that ends a buff: a time has passed, enough damage was taken, a companion buff
// is gone, the target is built, and so on.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_level_float_table.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/orders/research_prerequisites.h"

namespace Zorv {

class IRunningBuff;

class BuffFinishCondition : public Archivable {
public:
    BuffFinishCondition() = default;
    BuffFinishCondition(const BuffFinishCondition&) = default;
    BuffFinishCondition& operator=(const BuffFinishCondition&) = default;

    // "finishConditionType" by name, then the keys of the kind; an unknown kind reports
    // "false" and has no further keys.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // Whether the condition holds for the running buff, which ends at the first condition of
    // its list that does. A condition whose entity, part or player is missing where the test
    // needs it does not hold, except where the kind says that the missing entity ends the buff.
    bool IsMet(const IRunningBuff& buff) const;

    BuffFinishConditionType::Enum finishConditionType = BuffFinishConditionType::Invalid;
    BuffLevelFloatTable time;          // seconds
    BuffLevelFloatTable damageNeeded;  // also "hullPercent"
    BuffLevelFloatTable fightersKilled;
    // Read only by the kinds that use them; both start as Invalid.
    DamageAffectType::Enum typeOfDamageNeeded = DamageAffectType::Invalid;
    EntityDefName buffTypeToQuery;
    ResearchPrerequisites researchPrerequisites;
    InstantActionTriggerType::Enum instantActionTriggerType = InstantActionTriggerType::Invalid;
};

}  // namespace Zorv
