// A computer player's answers to the quests it receives: taken on or rejected once, by a
// roll against its relationship towards the sender, and then worked on.
#include <algorithm>
#include <vector>

#include "engine/core/core.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/ai/taunt_type.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/support/price.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

float Draw() { return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f; }

// The relationship levels from which a rejection is a friendly or a neutral one ("Peaceful",
// "Neutral"); below them it is a hateful one.
constexpr int kLikedLevel = 5;
constexpr int kNeutralLevel = 3;

}  // namespace

float PlayerQuestAI::GetAcceptChance(float relationship, float maxRelationship) {
    const float share = maxRelationship > 0.0f ? relationship / maxRelationship : 0.0f;
    return std::clamp(0.5f + 0.5f * share, 0.1f, 0.9f);
}

void PlayerQuestAI::Update(PlayerAI& playerAI, IPlayer& owner) {
    if (!owner.IsPlayerAIControlActive()) return;
    const PlayerSystem* players = owner.GetPlayerSystem();
    const PlayerDiplomacyAIDef* def = owner.GetDiplomacyAI().GetDefinition();
    if (players == nullptr || def == nullptr) return;
    const int self = owner.GetIndex();
    // Answering a quest may change the senders' lists: the quests are gathered first.
    std::vector<IQuest*> received;
    for (Entity* player : players->allPlayers) {
        IPlayer* sender = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        if (sender == nullptr || sender == &owner) continue;
        for (Entity* entity : sender->GetDiplomacyAI().questManager.sentQuests) {
            IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
            if (quest != nullptr && !quest->isDone && quest->receiverPlayerIndex == self && quest->GetDefinition() != nullptr) {
                received.push_back(quest);
            }
        }
    }
    for (IQuest* quest : received) {
        const int type = quest->GetDefinition()->questType;
        if (quest->cachedAIRoll < 0.0f) {
            quest->cachedAIRoll = Draw();
            const float relationship = owner.GetDiplomacyAI().GetRelationship(quest->senderPlayerIndex, true);
            if (!(quest->cachedAIRoll < GetAcceptChance(relationship, def->maxRelationship))) {
                quest->EndQuest(QuestEndReason::Rejected);
                // The local player who asked hears how it was meant.
                if (quest->senderPlayerIndex == players->GetActivePlayerIndex()) {
                    const int level = PlayerDiplomacyAI::GetRelationshipLevel(*def, relationship);
                    const int taunt = level >= kLikedLevel     ? TauntType::RejectQuestLike
                                      : level >= kNeutralLevel ? TauntType::RejectQuestNeutral
                                                               : TauntType::RejectQuestHate;
                    owner.GetDiplomacyAI().TrySendTaunt(taunt, nullptr);
                }
                continue;
            }
            if (type == QuestType::SendEnvoy) playerAI.SetFosterTarget(quest->targetPlayerIndex);
        }
        if (type != QuestType::GiveResources || quest->isDone) continue;
        for (int resource = 0; resource < Resource::Count && !quest->isDone; ++resource) {
            const float owed = quest->priceRemaining.Get(resource);
            if (owed > 0.0f && owner.GetEconomy().GetResource(resource, 0) >= owed) {
                owner.GetEconomy().GiveResources(quest->senderPlayerIndex, resource, owed);
            }
        }
    }
}

}  // namespace Zorv
