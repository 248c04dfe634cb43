// How a quest ends: messages, relations, statistics and payment.
#include <algorithm>

#include "engine/debug/assert.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/core/game_event_id.h"
#include "game/core/game_event_sink.h"
#include "game/player/game_event_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

// The miscellaneous statistics of quests.
constexpr int kMiscStatQuestsCompleted = 45;
constexpr int kMiscStatQuestsFailed = 46;

float ResearchModifier(const IPlayer* player, int modifier) {
    // Without a player the modifier is 0, which leaves a factor of 1 + modifier at 1 and a loss
    // share at nothing.
    return player != nullptr ? player->GetResearch().GetResearchFloatModifier(modifier) : 0.0f;
}

// The receiver's attack missions for a quest stop with the quest.
void StopQuestAttack(IPlayer* receiver, int senderPlayerIndex) {
    if (receiver == nullptr) return;
    PlayerQuestAI& questAI = receiver->GetQuestAI();
    // An attack run for another sender's quest goes on; only one that belongs to this sender is
    // stopped.
    if (!questAI.doingAttackMission || questAI.attackMissionSenderIndex != senderPlayerIndex) return;
    questAI.doingAttackMission = false;
    questAI.attackMissionSenderIndex = -1;
    // The missions are gathered in a local list first, so the loop does not walk the receiver's
    // own containers while Finish runs.
    GalaxyEntityList attacks;
    receiver->GetMissionManagement().GetAttackMissionsOfType(attacks, AttackMissionType::AttackQuest);
    for (Entity* mission : attacks) mission->GetIMissionPtr()->Finish();
}

void AddPrice(IPlayer* player, const Price& price, int context) {
    // A payment or refund for a player that no longer resolves is dropped silently.
    if (player == nullptr) return;
    player->AddResource(Resource::Credits, context, price.credits);
    player->AddResource(Resource::Metal, context, price.metal);
    player->AddResource(Resource::Crystal, context, price.crystal);
}

const Char* NameOf(const IPlayer* player) { return player != nullptr ? player->name.CStr() : u"Invalid"; }

}  // namespace

float IQuest::GetSuccessHappinessChange() const {
    const IPlayer* sender = GetPlayerOfIndex(senderPlayerIndex);
    // With a modifier of 0.2, a change of 5 and a mission bonus of 1.5 the result is 1.2 * 5 * 1.5
    // = 9. A modifier of -1.5 would give -0.5, which is raised to 0 so that a success cannot lower
    // the relationship.
    const float factor = std::max(
        0.0f, 1.0f + ResearchModifier(GetPlayerOfIndex(receiverPlayerIndex), ResearchFloatModifierType::QuestRewardHappinessAdjustment));
    const float change = definition != nullptr ? definition->happinessChangeForSuccess : 0.0f;
    // The bonus is a multiplier, not an addition: when the sender or its diplomacy definition is
    // missing it stays 0 and so does the whole result.
    float bonus = 0.0f;
    if (sender != nullptr) {
        const PlayerDiplomacyAI& diplomacy = sender->GetDiplomacyAI();
        if (const PlayerDiplomacyAIDef* def = diplomacy.GetDefinition()) {
            const int level = PlayerDiplomacyAI::GetRelationshipLevel(*def, diplomacy.GetRelationship(receiverPlayerIndex, false));
            bonus = def->relationshipLevelMissionBonus[level];
        }
    }
    return factor * change * bonus;
}

void IQuest::EndQuest(int outcome) {
    IPlayer* receiver = GetPlayerOfIndex(receiverPlayerIndex);
    // Standing before the isDone check, this also stops an attack that is still running when an
    // ended quest is ended again.
    StopQuestAttack(receiver, senderPlayerIndex);
    if (isDone) return;
    // Set before any effect, so a nested or later call returns at the check above and nothing is
    // paid, counted or refunded twice.
    isDone = true;

    IPlayer* sender = GetPlayerOfIndex(senderPlayerIndex);
    const bool senderIsActive = sender != nullptr && sender->IsActivePlayer();
    const bool receiverIsActive = receiver != nullptr && receiver->IsActivePlayer();
    const Char* message = nullptr;
    const Char* argument = u"";
    // The sender's name follows the quest title in the receiver's messages.
    const Char* secondArgument = nullptr;
    int eventType = -1;
    PlayerDiplomacyAI* diplomacy = sender != nullptr ? &sender->GetDiplomacyAI() : nullptr;
    // Without a sender, or without an entry for the receiver, the relationship steps below are
    // skipped; statistics and payments still happen.
    PlayerDiplomacyAI::PlayerInfo* info = diplomacy != nullptr ? diplomacy->GetPlayerInfo(receiverPlayerIndex) : nullptr;
    const PlayerDiplomacyAIDef* def = diplomacy != nullptr ? diplomacy->GetDefinition() : nullptr;
    bool refund = false;

    switch (outcome) {
        case QuestEndReason::Failed:
            // The sender's message has precedence, so a quest produces at most one notice: the
            // receiver's is chosen only when the sender is not the local player.
            if (senderIsActive) {
                message = u"IDS_GAMEMESSAGE_PLAYERQUESTFAILED";
                argument = NameOf(receiver);
                eventType = GameEventId::PlayerQuestFailed;
            } else if (receiverIsActive) {
                message = u"IDS_GAMEMESSAGE_QUESTFAILED";
                argument = GetTitle();
                secondArgument = NameOf(sender);
                eventType = GameEventId::QuestFailed;
            }
            if (info != nullptr) {
                info->missionRejectCount = 0;
                // The failure change is 0 or negative, so the total acts as a debt that later
                // successes have to work off.
                info->failedQuestModTotal += GetFailureHappinessChange();
                diplomacy->ChangeRelationship(receiverPlayerIndex, RelationshipChangeType::RefreshMissions, 0.0f);
            }
            if (receiver != nullptr) receiver->GetStats().playerMiscStats.values[kMiscStatQuestsFailed] += 1.0f;
            refund = isPlayerCreatedQuest;
            break;
        case QuestEndReason::Completed: {
            if (senderIsActive) {
                message = u"IDS_GAMEMESSAGE_PLAYERQUESTCOMPLETED";
                argument = NameOf(receiver);
                eventType = GameEventId::PlayerQuestCompleted;
            } else if (receiverIsActive) {
                message = u"IDS_GAMEMESSAGE_QUESTCOMPLETED";
                argument = GetTitle();
                secondArgument = NameOf(sender);
                eventType = GameEventId::QuestCompleted;
            }
            const float success = GetSuccessHappinessChange();
            // Half of the success change goes to the sender as diplomatic points, even when it has
            // no entry for the receiver.
            if (diplomacy != nullptr) diplomacy->diplomaticPoints += 0.5f * success;
            if (info != nullptr) {
                // A success first pays off the failures. A success of 5 against a total of -2
                // leaves a modifier of 3 and a total of 0; against -8 it leaves a modifier of 0
                // and a total of -3.
                const float m = success + info->failedQuestModTotal;
                info->questMods.emplace_back(m > 0.0f ? m : 0.0f, definition != nullptr ? definition->relationshipDecayRate : 0.0f);
                info->failedQuestModTotal = std::min(m, 0.0f);
                info->missionRejectCount = 0;
                info->UpdateQuestMods(0.0f);
                diplomacy->ChangeRelationship(receiverPlayerIndex, RelationshipChangeType::RefreshMissions, 0.0f);
                diplomacy->ChangeRelationship(receiverPlayerIndex, RelationshipChangeType::ClearMissionRejections, 0.0f);
            }
            isSuccess = true;
            if (receiver != nullptr) {
                receiver->GetStats().playerMiscStats.values[kMiscStatQuestsCompleted] += 1.0f;
                // The receiver's income loss takes its share of the reward.
                const float lost = ResearchModifier(receiver, ResearchFloatModifierType::IncomePercLost);
                // The reward is a copy, so the deduction leaves the quest's stored reward as it
                // was. With 1000 credits and a loss of 0.1 the receiver gets 900.
                Price reward = GetReward();
                reward.credits -= reward.credits * lost;
                reward.metal -= reward.metal * lost;
                reward.crystal -= reward.crystal * lost;
                AddPrice(receiver, reward, ResourceChangeContext::GainedFromQuest);
            }
            break;
        }
        case QuestEndReason::Rejected:
            // Only the sender hears of a rejection.
            eventType = GameEventId::QuestRejected;
            // The event type is already set here, but without a message nothing is sent, so a
            // rejection by the local receiver stays silent.
            if (senderIsActive) {
                message = u"IDS_GAMEMESSAGE_PLAYERQUESTREJECTED";
                argument = NameOf(receiver);
            }
            if (info != nullptr) {
                // Each rejection adds 2 up to a cap of 10, so 9 becomes 10. The offer delay takes
                // the same number and grows with repeated rejections; a failure or a completion
                // sets the count back to 0.
                info->missionRejectCount = std::min(info->missionRejectCount + 2, 10);
                info->missionOfferDelayCount = info->missionRejectCount;
                const float penalty = isPlayerCreatedQuest || def == nullptr ? 0.0f : def->rejectMissionsPenalty;
                diplomacy->ChangeRelationship(receiverPlayerIndex, RelationshipChangeType::MissionRejected, penalty);
            }
            refund = isPlayerCreatedQuest;
            break;
        case QuestEndReason::TargetDefeated:
        case QuestEndReason::SenderDefeated:
            // The quest can no longer be done: the receiver hears that it is over.
            eventType = GameEventId::QuestEnded;
            if (receiverIsActive) {
                message = u"IDS_GAMEMESSAGE_QUESTENDED";
                argument = GetTitle();
                secondArgument = NameOf(sender);
            }
            refund = isPlayerCreatedQuest;
            break;
        case QuestEndReason::Cancelled:
            // A cancelled quest ends without a notice and without touching relations or
            // statistics.
            refund = isPlayerCreatedQuest;
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }

    // Quests marked as pirate quests still have all their other effects; only the notice is held
    // back.
    if ((senderIsActive || receiverIsActive) && !isPirateQuest && message != nullptr && eventType != -1) {
        // A click on the notice opens the other party's player window.
        const int otherParty = senderIsActive ? receiverPlayerIndex : senderPlayerIndex;
        const Char* first = argument != nullptr ? argument : u"";
        // Without an event sink the notice is lost, and the refund below is still made.
        if (IGameEventSink* sink = GetGameEventSink()) {
            if (secondArgument != nullptr) {
                sink->AddEventWithAction(eventType, message, {first, secondArgument},
                                         GameEventFocusActionType::OpenPlayerWindow, otherParty);
            } else {
                sink->AddEventWithAction(eventType, message, {first}, GameEventFocusActionType::OpenPlayerWindow,
                                         otherParty);
            }
        }
    }
    // The sender gets the full reward back: the income loss taken off a completion is not applied
    // here.
    if (refund) AddPrice(sender, GetReward(), ResourceChangeContext::GainedFromFailedQuestRefund);
}

void IQuest::OnPlanetBombed(int bomberPlayerIndex, const Entity* planet) {
    if (definition == nullptr || definition->questType != QuestType::BombAnyPlanet || planet == nullptr) return;
    // Any planet the target owns at the time of the call counts. With target 3 and receiver 1, a
    // bombing by player 1 completes the quest and one by player 2 fails it. Repeated calls are
    // caught by EndQuest.
    if (GetPlayerOwnerIndex(planet) != targetPlayerIndex) return;
    EndQuest(bomberPlayerIndex == receiverPlayerIndex ? QuestEndReason::Completed : QuestEndReason::Failed);
}

void IQuest::NotifyPlanetBombedDown(const Entity* planet, int bomberPlayerIndex) {
    // The match is by entity ID, so it does not matter who owns the planet by now. The quest's
    // type is not looked at either; a planetId of -1 means that no planet was set.
    if (isDone || planet == nullptr || planetId == -1 || planet->GetEntityID() != planetId) return;
    EndQuest(bomberPlayerIndex == receiverPlayerIndex ? QuestEndReason::Completed : QuestEndReason::Failed);
}

}  // namespace Zorv
