/*
 * Hands both archive directions straight to the quest member, adding no keys.
 */
#include "game/entity/types/orders/quest_def.h"

namespace Zorv {

void QuestDef::ReadContents(Archive& archive) { quest.ReadContents(archive); }
void QuestDef::WriteContents(Archive& archive) { quest.WriteContents(archive); }

}  // namespace Zorv
