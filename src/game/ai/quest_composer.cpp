// The quests a computer player composes on its own: which quest it offers a player (type,
// level, target), the send test, the random quest to a human player, and the care of the
// quests it sent (those past their deadline fail, ended ones are released).
#include <algorithm>
#include <vector>

#include "engine/core/core.h"
#include "engine/time/time_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/ai/quest_manager.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_type.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/types/orders/quest_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

constexpr int kNormalPlayers = PlayerSetup::MaxNormalPlayerCount;

// Game seconds, the same clock as the stamps that IsTooSoonForQuest compares with; 0 when there is
// no time system.
float Now() { return g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameSeconds()) : 0.0f; }
float Draw() { return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f; }

IPlayer* PlayerOfIndex(const PlayerSystem* players, int index) {
    Entity* entity = players != nullptr ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// The players' relationships and empire distances as their diplomacy parts hold them.
class PlayersDiplomacyValues final : public IQuestDefinition::DiplomacyValues {
public:
    // Lets the quest constraints read live relationships and distances through an interface
    // without knowing the player classes. It keeps a bare pointer to the player system, so it is
    // meant for the length of one call, as in CreateQuest.
    explicit PlayersDiplomacyValues(const PlayerSystem* players_) : players(players_) {}
    float GetRelationship(int from, int towards) const override {
        const IPlayer* player = PlayerOfIndex(players, from);
        // A missing player reads as a neutral 0, and so does a missing distance record below, so
        // the constraints need no case for empty seats.
        return player != nullptr ? player->GetDiplomacyAI().GetRelationship(towards, false) : 0.0f;
    }
    float GetEmpireDistance(int from, int towards) const override {
        const IPlayer* player = PlayerOfIndex(players, from);
        const PlayerDiplomacyAI::PlayerInfo* info = player != nullptr ? player->GetDiplomacyAI().GetPlayerInfo(towards) : nullptr;
        return info != nullptr ? static_cast<float>(info->empireDistance) : 0.0f;
    }

private:
    const PlayerSystem* players;
};

const IQuestDefinition* QuestDefinitionOf(const EntityDefName& name) {
    const EntitySystem* registry = GetGameEntitySystem();
    const EntityDef* found = registry != nullptr && name.IsValid() ? registry->GetEntityDefByName(name) : nullptr;
    // The type is tested before the cast, since a name may lead to a definition of another kind.
    // The result points into the registered definition, so the caller must not free it.
    if (found == nullptr || found->type != EntityType::Quest) return nullptr;
    return &static_cast<const QuestDef*>(found)->quest;
}

// One quest the owner could offer the receiver.
struct Candidate {
    int type = -1;
    int level = 0;
    // Stays -1 for a quest that aims at nobody, and is passed on like that to the created quest.
    int target = -1;
    float weight = 0.0f;
};

}  // namespace

// Returns 0 when quests can be offered and otherwise a reason code; the order of the tests decides
// which reason is reported. It judges the sender alone, so callers can ask once before looping
// over receivers.
int QuestManager::CanOfferQuests(bool isPirateQuest) const {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (players == nullptr) return 3;
    if (owner->GetVictoryStatus() == IPlayer::kVictoryStatusLost) return 12;
    if (!isPirateQuest && players->economyOptions.areTeamsLocked) return 1;
    const PlayerDiplomacyAIDef* def = owner->GetDiplomacyAI().GetDefinition();
    if (def == nullptr) return 11;
    for (int type = 0; type < QuestType::Count; ++type) {
        // One quest type with a definition is enough here; whether its level can be paid for is
        // settled later in CreateQuest.
        if (!def->questLevelInfos[type].questDefNames.empty()) return 0;
    }
    return 11;
}

// The full test before sending. The first failing part gives the result: the offer, then the
// target, then the waiting time. GiveResources has no target, so its -1 never reaches the target
// check.
int QuestManager::CanSendQuest(int receiverIndex, int targetIndex, int questType, bool isPirateQuest) const {
    const int offer = CanOfferQuest(receiverIndex, isPirateQuest);
    if (offer != 0) return offer;
    if (questType != QuestType::GiveResources) {
        const int target = CheckQuestTarget(receiverIndex, targetIndex, questType, isPirateQuest);
        if (target != 0) return target;
    }
    return IsTooSoonForQuest(receiverIndex) ? kTooSoonForQuest : 0;
}

bool QuestManager::IsTooSoonForQuest(int receiverIndex) const {
    const PlayerDiplomacyAIDef* def = owner != nullptr ? owner->GetDiplomacyAI().GetDefinition() : nullptr;
    if (def == nullptr || receiverIndex < 0 || receiverIndex >= kTimeStampCount) return false;
    const float stamp = questTimeStamps[receiverIndex];
    // A negative stamp means there is nothing to wait for. With 120 seconds between quests and a
    // stamp of 500, a quest at 600 is too soon, and one at 620 is allowed because the comparison
    // is strict.
    return stamp >= 0.0f && Now() - stamp < def->timeBetweenQuests;
}

// Gathers one candidate per quest type, draws one by weight and builds it. The caller owns the
// returned entity and must hand it to SendOrRelease: until it is in sentQuests, no receiver finds
// it and UpdateSentQuests will not release it.
Entity* QuestManager::CreateQuest(int receiverIndex, bool isForced) {
    PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr;
    const PlayerDiplomacyAIDef* def = owner != nullptr ? owner->GetDiplomacyAI().GetDefinition() : nullptr;
    if (galaxy == nullptr || def == nullptr) return nullptr;
    if (CanOfferQuest(receiverIndex, false) != 0) return nullptr;
    // A forced quest skips this waiting time, but CanSendQuest tests it again when the quest is
    // sent.
    if (!isForced && IsTooSoonForQuest(receiverIndex)) return nullptr;
    const PlayerDiplomacyAI& diplomacy = owner->GetDiplomacyAI();
    const int self = owner->GetIndex();
    const PlayersDiplomacyValues values(players);
    // The friendlier the receiver, the higher the level asked (and paid).
    const int relationshipLevel = PlayerDiplomacyAI::GetRelationshipLevel(*def, diplomacy.GetRelationship(receiverIndex, false));

    std::vector<Candidate> candidates;
    for (int type = 0; type < QuestType::Count; ++type) {
        const int levelCount = static_cast<int>(def->questLevelInfos[type].questDefNames.size());
        if (levelCount == 0) continue;
        // Spreads the relationship levels evenly over the quest levels with whole-number division.
        // With 4 quest levels, a relationship halfway up the scale asks for level 2; the minimum
        // keeps the result within the list.
        const int wanted = std::min(levelCount - 1, relationshipLevel * levelCount / RelationshipLevel::Count);
        const int level = diplomacy.CanAffordQuestLevel(type, wanted) ? wanted : diplomacy.FindAffordableQuestLevel(type, wanted);
        // The search for a cheaper level may also end on one that cannot be paid for, so the
        // result is tested once more and the type is dropped if it fails.
        if (!diplomacy.CanAffordQuestLevel(type, level)) continue;
        const IQuestDefinition* quest = QuestDefinitionOf(diplomacy.GetQuestLevelDefName(type, level));
        // Weights must be above zero, so that the total of the later draw is positive once there
        // is a candidate.
        if (quest == nullptr || !(quest->weight > 0.0f)) continue;
        Candidate candidate{type, level, -1, quest->weight};
        if (type == QuestType::GiveResources) {
            // Nothing is aimed at: the receiver is measured against the sender.
            const IQuestDefinition::TargetValidationForPlayer receiver(self, self, receiverIndex, galaxy, &values);
            if (quest->PassesConstraints(receiver, false)) candidates.push_back(candidate);
            continue;
        }
        // The target is the player the sender likes least among those the quest may be
        // aimed at (ties to the lower index).
        float lowest = 0.0f;
        for (int target = 0; target < kNormalPlayers; ++target) {
            if (CheckQuestTarget(receiverIndex, target, type, false) != 0) continue;
            const IQuestDefinition::TargetValidationForPlayer targetTest(self, self, target, galaxy, &values);
            const IQuestDefinition::TargetValidationForPlayer receiverTest(self, target, receiverIndex, galaxy, &values);
            // Two tests with different viewpoints: the target is measured against the sender, then
            // the receiver against the target. A player who fails either cannot be aimed at.
            if (!quest->PassesConstraints(targetTest, true) || !quest->PassesConstraints(receiverTest, false)) continue;
            const float relationship = diplomacy.GetRelationship(target, true);
            // The -1 test accepts the first valid target whatever its value, since the starting 0
            // is not a real relationship. With -3 for player 2 and -7 for players 5 and 6, player
            // 5 is taken.
            if (candidate.target == -1 || relationship < lowest) {
                candidate.target = target;
                lowest = relationship;
            }
        }
        if (candidate.target != -1) candidates.push_back(candidate);
    }
    // Returning before the draw means that a call without candidates takes nothing from the random
    // stream.
    if (candidates.empty()) return nullptr;

    float total = 0.0f;
    for (const Candidate& c : candidates) total += c.weight;
    float pick = Draw() * total;
    // The last candidate stands in when rounding, or a draw of exactly 1.0, lets the loop run out
    // without a hit.
    const Candidate* chosen = &candidates.back();
    for (const Candidate& c : candidates) {
        // With weights 1 and 3 and a draw of 0.5 the pick is 2: it is not below 1, so 1 is taken
        // off, and the remaining 1 is below 3, which chooses the second.
        if (pick < c.weight) {
            chosen = &c;
            break;
        }
        pick -= c.weight;
    }
    const EntityDefName& name = diplomacy.GetQuestLevelDefName(chosen->type, chosen->level);
    Entity* entity = galaxy->CreateEntity(name);
    IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
    if (quest == nullptr || quest->GetDefinition() == nullptr) {
        // An entity without a usable quest part is given back here, because the caller sees only
        // null and could not release it.
        if (entity != nullptr) galaxy->ReleaseEntity(entity);
        return nullptr;
    }
    quest->Start(self, receiverIndex);
    quest->targetPlayerIndex = chosen->target;
    // The definition's demands are copied as running amounts for this one quest. PlayerQuestAI
    // reads priceRemaining as what is still owed.
    quest->priceRemaining = quest->GetDefinition()->priceDemanded;
    quest->valueToKillRemaining = quest->GetDefinition()->valueToKill;
    return entity;
}

// Settles who owns a new quest. On true it is in the sent list and UpdateSentQuests releases it
// once it has ended; when the send test refuses it, it is released at once and the caller must not
// touch the pointer again.
bool QuestManager::SendOrRelease(Entity* entity) {
    IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr;
    if (quest == nullptr || galaxy == nullptr) return false;
    const int type = quest->GetDefinition() != nullptr ? quest->GetDefinition()->questType : QuestType::Invalid;
    // The test is repeated at sending, and in full: CreateQuest looked at the offer and the target
    // while choosing, but a forced quest has not passed the waiting time.
    if (CanSendQuest(quest->receiverPlayerIndex, quest->targetPlayerIndex, type, false) == 0) {
        AddSentQuest(entity);
        return true;
    }
    galaxy->ReleaseEntity(entity);
    return false;
}

void QuestManager::TrySendRandomQuest(int draw) {
    // The receiver is a human player: on one machine the human who plays there, and on every
    // machine the same one, picked by the draw among the human players still in the game.
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (players == nullptr) return;
    std::vector<int> humans;
    for (int i = 0; i < kNormalPlayers; ++i) {
        const IPlayer* player = PlayerOfIndex(players, i);
        // The sender, empty seats and defeated players are left out before the setup slot is asked
        // whether a human holds the seat.
        if (i == owner->GetIndex() || player == nullptr || player->GetVictoryStatus() == IPlayer::kVictoryStatusLost) continue;
        if (players->GetPlayerSetup().slots[i].status == PlayerSetupSlotStatus::Human) humans.push_back(i);
    }
    if (humans.empty()) return;
    // With three humans a draw of 75 gives remainder 0, the first of them; with two it gives 1,
    // the second. A negative draw is raised to 0 first, since the cast would turn it into a huge
    // index.
    const int receiver = humans[static_cast<size_t>(std::max(draw, 0)) % humans.size()];
    if (Entity* quest = CreateQuest(receiver, false)) SendOrRelease(quest);
}

// Works in two passes: overdue quests are ended first, then the ended ones are released. Quests
// that ended elsewhere, such as by a rejection, are collected by the same second pass.
void QuestManager::UpdateSentQuests() {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr;
    if (galaxy == nullptr) return;
    // Ending a quest may change the list: the quests are taken as a copy.
    std::vector<Entity*> quests;
    for (Entity* entity : sentQuests) quests.push_back(entity);
    for (Entity* entity : quests) {
        IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
        // A quest that is already done is skipped, so its first ending stands and it is not turned
        // into a failure afterwards.
        if (quest != nullptr && !quest->isDone && quest->GetTimeRemaining() <= 0.0f) quest->EndQuest(QuestEndReason::Failed);
    }
    for (Entity* entity : quests) {
        const IQuest* quest = entity != nullptr ? entity->GetIQuestPtr() : nullptr;
        // The copy may name quests that have left the list in the meantime; the Contains test
        // keeps those from being released here as well.
        if (quest == nullptr || !quest->isDone || !sentQuests.Contains(entity)) continue;
        // Taken off the list before the release, so that sentQuests never holds an entity that has
        // been given back.
        sentQuests.RemoveIfPresent(entity);
        galaxy->ReleaseEntity(entity);
    }
}

}  // namespace Zorv
