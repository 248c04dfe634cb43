// The definition of the Quest entity type: one quest definition, read and written unchanged.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/quest_definition.h"

namespace Zorv {

class QuestDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    IQuestDefinition quest;
};

}  // namespace Zorv
