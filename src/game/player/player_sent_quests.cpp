/*
 * Scans the sender's quest list in order and returns the first unfinished quest from that sender
 * to the given receiver.
 */
#include "game/player/player_sent_quests.h"

#include "game/ai/player_diplomacy_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"

namespace Zorv {

IQuest* GetSentQuest(IPlayer& sender, int receiverPlayerIndex) {
    for (Entity* entity : sender.GetDiplomacyAI().questManager.sentQuests) {
        IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
        // Null entries and entities without a quest are passed over.
        if (quest == nullptr || quest->isDone) continue;
        if (quest->senderPlayerIndex == sender.GetIndex() && quest->receiverPlayerIndex == receiverPlayerIndex) return quest;
    }
    return nullptr;
}

}  // namespace Zorv
