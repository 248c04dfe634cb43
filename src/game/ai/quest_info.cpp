/*
 * Returns a quest description to its unset state, so a reused object keeps nothing from its last
 * quest.
 */
#include "game/ai/quest_info.h"

namespace Zorv {

void QuestInfo::Reset() {
    SenderIndex = -1;
    ReceiverIndex = -1;
    TargetIndex = -1;
    Type = -1;
    // The type needs its namespace here because the member Price hides it inside the class.
    Reward = Zorv::Price();
    Price = Zorv::Price();
    KillValue = 0.0f;
    Duration = 0.0f;
    IsPirateQuest = false;
    PlanetID = -1;
    Level = 0;
}

}  // namespace Zorv
