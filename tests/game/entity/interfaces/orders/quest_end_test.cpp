// The end of a quest: once only, with the messages to the local sender or receiver, the
// sender's relations towards the receiver, the statistics, payment and refund.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/types/orders/quest.h"
#include "game/entity/types/orders/quest_def.h"
#include "game/player/player_economy.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/owned_test_entity.h"
#include "support/player_test_entity.h"
#include "game/player/game_event_system.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Ctx = ResourceChangeContext;

// Ends quests in the different ways they can end and checks what changes for the players around
// them. Player 0 sends the fixture's quest to player 1, while player 2 serves as the bystander or
// the target. Ending a quest acts on state outside it, so the tests read the result from the
// sender's diplomacy record, the booked resource totals, the statistics and the posted events. An
// ended quest does not end again, so tests that go through several outcomes build a fresh quest
// for each, give it the galaxy, start it, end it and detach it.
class QuestEnd : public testing::Test {
protected:
    // The quest already holds the address of the definition, so values set here, or changed later
    // inside a test, are the ones it works with.
    void SetUp() override {
        def.quest.questType = QuestType::KillShips;
        def.quest.duration = 100.0f;
        def.quest.happinessChangeForFailure = -4.0f;
        def.quest.happinessChangeForSuccess = 5.0f;
        def.quest.relationshipDecayRate = 0.25f;
        def.quest.reward = Price(300.0f, 20.0f, 10.0f);
        // Every relationship level gives the full change; "rejectMissionsMin" bounds the
        // rejection modifier.
        for (int i = 0; i < RelationshipLevel::Count; ++i) {
            // With a bonus of 1.0 a success is worth the plain 5.0 of the definition. The test of
            // the relationship levels replaces these values to tell the levels apart.
            diplomacyDef.relationshipLevelMissionBonus[i] = 1.0f;
            // The levels start at 0, 10, 20 and so on, so a relationship of 25 lies in level 2.
            diplomacyDef.flavorTextLevel[i] = 10.0f * static_cast<float>(i);
        }
        diplomacyDef.maxRelationship = 50.0f;
        // At -3 for a rejection the bound of -12 is reached by the fourth one, and later ones add
        // nothing.
        diplomacyDef.rejectMissionsPenalty = -3.0f;
        diplomacyDef.rejectMissionsMin = -12.0f;
        PlayerSystem& system = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            // The system gets plain pointers to players that the fixture owns, which is why
            // TearDown has to take them out again.
            system.normalPlayers[i] = &players[i];
            players[i].GetDiplomacyAI().SetDefinition(&diplomacyDef);
            players[i].GetDiplomacyAI().SetPlayerCount(3);
        }
        quest.SetGalaxy(&game.GetGalaxy());
        quest.Start(0, 1);
    }
    void TearDown() override {
        quest.SetGalaxy(nullptr);
        // The game is declared before the players and so outlives them; without this its player
        // slots would point at destroyed objects while it shuts down.
        for (int i = 0; i < 3; ++i) game.GetPlayerSystem().normalPlayers[i] = nullptr;
    }
    // Returns the live record, so a test can seed a balance through it before ending the quest and
    // read the result afterwards. The pointer is used unchecked, which relies on the player count
    // set in SetUp covering index 1.
    PlayerDiplomacyAI::PlayerInfo& SendersRecordOfReceiver() { return *players[0].GetDiplomacyAI().GetPlayerInfo(1); }
    // Reads a running total for one resource and one cause, not the player's holdings. A test that
    // ends several quests must therefore compare with the value from before.
    float Booked(int player, int resource, int context) {
        return players[player].GetResourceChangeTotals().GetValue(resource, context);
    }
    // The tests below see index 45 rise with a completed quest and index 46 with a failed one,
    // both on the receiver.
    float MiscStat(int player, int index) { return players[player].GetStats().playerMiscStats.values[index]; }

    HeadlessGame game;
    // Needs the galaxy of the game, so it must stay below it in the declaration order.
    TestPlayers players{game.GetGalaxy(), 3};
    PlayerDiplomacyAIDef diplomacyDef;
    QuestDef def;
    Quest quest{&def};
};

// The first end completes the quest and the second claims a failure. The quest must stay a
// success, with no second message, payment, statistic or modifier; only the receiver's attack
// mission is cleared again.
TEST_F(QuestEnd, ASecondEndOnlyRepeatsTheQuestAttackStep) {
    RecordingGameEvents events;
    // A completion posts a message when the receiver is the active player, so a repeated message
    // would show in the event count.
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    quest.EndQuest(QuestEndReason::Completed);
    ASSERT_TRUE(quest.isDone);
    ASSERT_TRUE(quest.isSuccess);
    const size_t eventsAfterFirst = events.events.size();
    const float credits = players[1].GetResource(Resource::Credits);
    // This is a copy, not a reference; a reference would follow the live record and the
    // comparisons at the end would always hold.
    const PlayerDiplomacyAI::PlayerInfo before = SendersRecordOfReceiver();

    // Set by hand after the first end, so that the second call must be what clears them.
    players[1].GetQuestAI().doingAttackMission = true;
    players[1].GetQuestAI().attackMissionSenderIndex = 0;
    quest.EndQuest(QuestEndReason::Failed);
    EXPECT_FALSE(players[1].GetQuestAI().doingAttackMission);
    EXPECT_EQ(players[1].GetQuestAI().attackMissionSenderIndex, -1);
    EXPECT_TRUE(quest.isSuccess);
    EXPECT_EQ(events.events.size(), eventsAfterFirst);
    EXPECT_FLOAT_EQ(players[1].GetResource(Resource::Credits), credits);
    EXPECT_FLOAT_EQ(MiscStat(1, 46), 0.0f);
    EXPECT_FLOAT_EQ(MiscStat(1, 45), 1.0f);
    EXPECT_EQ(SendersRecordOfReceiver().questMods.size(), before.questMods.size());
    EXPECT_FLOAT_EQ(SendersRecordOfReceiver().failedQuestModTotal, before.failedQuestModTotal);
}

// The success change of 5 first works off the failed balance: -8 + 5 = -3. Nothing is left over
// for a positive modifier, so the Missions modifier is the remaining -3.
TEST_F(QuestEnd, ACompletionWithAFailedBalanceAppendsAZeroModifierAndKeepsTheRest) {
    SendersRecordOfReceiver().failedQuestModTotal = -8.0f;
    // The rejection values are seeded away from zero so that their reset by a completion can be
    // seen.
    SendersRecordOfReceiver().missionRejectCount = 4;
    SendersRecordOfReceiver().relationshipMods[RelationshipModType::MissionRejections] = -6.0f;
    quest.EndQuest(QuestEndReason::Completed);
    const PlayerDiplomacyAI::PlayerInfo& info = SendersRecordOfReceiver();
    ASSERT_EQ(info.questMods.size(), 0u);  // the zero modifier is spent at once by the re-total
    EXPECT_FLOAT_EQ(info.failedQuestModTotal, -3.0f);
    EXPECT_EQ(info.missionRejectCount, 0);
    EXPECT_FLOAT_EQ(info.relationshipMods[RelationshipModType::Missions], -3.0f);
    EXPECT_FLOAT_EQ(info.relationshipMods[RelationshipModType::MissionRejections], 0.0f);
    EXPECT_FLOAT_EQ(players[0].GetDiplomacyAI().diplomaticPoints, 2.5f);
}

// Here the success outweighs the balance: 5 pays off the 2 that are owed, the balance becomes 0,
// and the remaining 3 are kept as a modifier that decays at the definition's rate of 0.25.
TEST_F(QuestEnd, ACompletionAboveTheFailedBalanceKeepsADecayingModifier) {
    SendersRecordOfReceiver().failedQuestModTotal = -2.0f;
    quest.EndQuest(QuestEndReason::Completed);
    const PlayerDiplomacyAI::PlayerInfo& info = SendersRecordOfReceiver();
    ASSERT_EQ(info.questMods.size(), 1u);
    EXPECT_FLOAT_EQ(info.questMods[0].ModifierAmount, 3.0f);
    EXPECT_FLOAT_EQ(info.questMods[0].DecayRate, 0.25f);
    EXPECT_FLOAT_EQ(info.questModTotal, 3.0f);
    EXPECT_FLOAT_EQ(info.failedQuestModTotal, 0.0f);
    EXPECT_FLOAT_EQ(info.relationshipMods[RelationshipModType::Missions], 3.0f);
}

// The six ends bring both counters to ten, so one rejection adds more than one to them, and the
// limit keeps them there.
TEST_F(QuestEnd, SixRejectionsStopTheCountAtTen) {
    for (int i = 0; i < 6; ++i) {
        // A new quest is needed for each pass, since a second end of the same one would add no
        // further rejection.
        Quest another{&def};
        another.SetGalaxy(&game.GetGalaxy());
        another.Start(0, 1);
        another.EndQuest(QuestEndReason::Rejected);
        another.SetGalaxy(nullptr);
    }
    const PlayerDiplomacyAI::PlayerInfo& info = SendersRecordOfReceiver();
    EXPECT_EQ(info.missionRejectCount, 10);
    EXPECT_EQ(info.missionOfferDelayCount, 10);
    // Six penalties of -3 stop at "rejectMissionsMin".
    EXPECT_FLOAT_EQ(info.relationshipMods[RelationshipModType::MissionRejections], -12.0f);
}

// With no earlier balance the failure change of -4 becomes both the failed balance and the
// Missions modifier. The rejection count is reset here too, as it is by a completion: a quest that
// was taken on ends the run of rejections, whatever its outcome.
TEST_F(QuestEnd, AFailureAddsTheFailureChangeAndCountsForTheReceiver) {
    SendersRecordOfReceiver().missionRejectCount = 6;
    quest.EndQuest(QuestEndReason::Failed);
    const PlayerDiplomacyAI::PlayerInfo& info = SendersRecordOfReceiver();
    EXPECT_EQ(info.missionRejectCount, 0);
    EXPECT_FLOAT_EQ(info.failedQuestModTotal, -4.0f);
    EXPECT_FLOAT_EQ(info.relationshipMods[RelationshipModType::Missions], -4.0f);
    // The failure is counted for player 1, who received the quest, not for the sender.
    EXPECT_FLOAT_EQ(MiscStat(1, 46), 1.0f);
    EXPECT_FALSE(quest.isSuccess);
    EXPECT_FLOAT_EQ(Booked(1, Resource::Credits, Ctx::GainedFromQuest), 0.0f);
}

// One row of the message table: who sits at this machine, how the quest ends, and the event
// expected from it. With an empty event name the text and argument are not looked at.
struct MessageCase {
    int activePlayer;
    int outcome;
    bool pirate;
    std::u16string eventName;  // empty: nothing posted
    std::u16string text;
    std::u16string argument;
};

// Each row ends its own quest from player 0 to player 1 and varies the active player. Player 2 has
// no part in the quest and hears nothing. The last three rows show that a pirate quest stays
// silent in cases that otherwise post a message.
TEST_F(QuestEnd, MessagesGoOnlyToTheLocalSenderOrReceiver) {
    players[0].name = u"Sender";
    players[1].name = u"Receiver";
    const std::vector<MessageCase> cases = {
        {0, QuestEndReason::Failed, false, u"PlayerQuestFailed", u"IDS_GAMEMESSAGE_PLAYERQUESTFAILED", u"Receiver"},
        {1, QuestEndReason::Failed, false, u"QuestFailed", u"IDS_GAMEMESSAGE_QUESTFAILED", u""},
        {2, QuestEndReason::Failed, false, u"", u"", u""},
        {0, QuestEndReason::Completed, false, u"PlayerQuestCompleted", u"IDS_GAMEMESSAGE_PLAYERQUESTCOMPLETED", u"Receiver"},
        {1, QuestEndReason::Completed, false, u"QuestCompleted", u"IDS_GAMEMESSAGE_QUESTCOMPLETED", u""},
        {0, QuestEndReason::Rejected, false, u"QuestRejected", u"IDS_GAMEMESSAGE_PLAYERQUESTREJECTED", u"Receiver"},
        {1, QuestEndReason::Rejected, false, u"", u"", u""},
        {0, QuestEndReason::Cancelled, false, u"", u"", u""},
        // A defeat that leaves the quest undoable tells only its receiver.
        {1, QuestEndReason::TargetDefeated, false, u"QuestEnded", u"IDS_GAMEMESSAGE_QUESTENDED", u""},
        {1, QuestEndReason::SenderDefeated, false, u"QuestEnded", u"IDS_GAMEMESSAGE_QUESTENDED", u""},
        {0, QuestEndReason::SenderDefeated, false, u"", u"", u""},
        {1, QuestEndReason::TargetDefeated, true, u"", u"", u""},
        {0, QuestEndReason::Failed, true, u"", u"", u""},
        {1, QuestEndReason::Completed, true, u"", u"", u""},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.activePlayer << " outcome " << c.outcome << " pirate " << c.pirate);
        game.GetPlayerSystem().SetActivePlayerIndex(c.activePlayer);
        Quest one{&def};
        one.SetGalaxy(&game.GetGalaxy());
        one.Start(0, 1);
        // Must be set before the end, because EndQuest decides by it whether a message is posted.
        one.isPirateQuest = c.pirate;
        // Created anew for each row and after the start, so the list holds just what this end
        // posts.
        RecordingGameEvents events;
        one.EndQuest(c.outcome);
        one.SetGalaxy(nullptr);
        if (c.eventName.empty()) {
            EXPECT_TRUE(events.events.empty());
            // There is no event to compare, and the checks below would index an empty list.
            continue;
        }
        // Stops the whole test on a wrong count, since the next lines read the first element.
        ASSERT_EQ(events.events.size(), 1u);
        EXPECT_EQ(events.events[0].name, c.eventName);
        EXPECT_EQ(events.events[0].textStringId, c.text);
        EXPECT_EQ(events.events[0].argument, c.argument);
    }
}

// Compares the full argument list, where the table above compares a single argument. The
// receiver's texts carry the sender's name in second place behind an empty first argument, while
// the sender's texts name the receiver in first place.
TEST_F(QuestEnd, EveryMessageOpensTheOtherPartysWindowAndTheReceiverHearsWhoSentTheQuest) {
    players[0].name = u"Sender";
    players[1].name = u"Receiver";
    struct Case {
        int activePlayer;
        int outcome;
        std::vector<std::u16string> arguments;
        // The player whose window the message opens: 1 when the sender is active, 0 when the
        // receiver is.
        int otherParty;
    };
    const Case cases[] = {
        {0, QuestEndReason::Failed, {u"Receiver"}, 1},
        {1, QuestEndReason::Failed, {u"", u"Sender"}, 0},
        {0, QuestEndReason::Completed, {u"Receiver"}, 1},
        {1, QuestEndReason::Completed, {u"", u"Sender"}, 0},
        {0, QuestEndReason::Rejected, {u"Receiver"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.activePlayer << " outcome " << c.outcome);
        game.GetPlayerSystem().SetActivePlayerIndex(c.activePlayer);
        Quest one{&def};
        one.SetGalaxy(&game.GetGalaxy());
        one.Start(0, 1);
        RecordingGameEvents events;
        one.EndQuest(c.outcome);
        one.SetGalaxy(nullptr);
        ASSERT_EQ(events.events.size(), 1u);
        EXPECT_EQ(events.events[0].arguments, c.arguments);
        EXPECT_EQ(events.events[0].focusActionType, GameEventFocusActionType::OpenPlayerWindow);
        EXPECT_EQ(events.events[0].focusPlayerIndex, c.otherParty);
    }
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

// The pirate flag silences the messages but leaves the rest alone: the receiver still gets the
// full 300 credits and the completion is counted.
TEST_F(QuestEnd, APiratesQuestStillPaysAndCounts) {
    quest.isPirateQuest = true;
    quest.EndQuest(QuestEndReason::Completed);
    EXPECT_FLOAT_EQ(Booked(1, Resource::Credits, Ctx::GainedFromQuest), 300.0f);
    EXPECT_FLOAT_EQ(MiscStat(1, 45), 1.0f);
}

// For a quest created by a player the override reward takes the place of the definition's. Any of
// the five unsuccessful outcomes gives it back to the sender; a success pays it to the receiver,
// reduced by that player's income loss.
TEST_F(QuestEnd, APlayersOwnQuestRefundsUnlessItSucceedsAndThenPaysLessTheIncomeLoss) {
    for (int outcome : {QuestEndReason::Failed, QuestEndReason::Rejected, QuestEndReason::TargetDefeated,
                        QuestEndReason::SenderDefeated, QuestEndReason::Cancelled}) {
        SCOPED_TRACE(outcome);
        Quest own{&def};
        own.SetGalaxy(&game.GetGalaxy());
        own.Start(0, 1);
        own.isPlayerCreatedQuest = true;
        own.overrideReward = Price(100.0f, 10.0f, 4.0f);
        // The total grows with each pass, so the refund of one outcome is the difference to this
        // value.
        const float before = Booked(0, Resource::Credits, Ctx::GainedFromFailedQuestRefund);
        own.EndQuest(outcome);
        own.SetGalaxy(nullptr);
        EXPECT_FLOAT_EQ(Booked(0, Resource::Credits, Ctx::GainedFromFailedQuestRefund) - before, 100.0f);
    }
    // Five refunds of 4 crystal each add up to 20.
    EXPECT_FLOAT_EQ(Booked(0, Resource::Crystal, Ctx::GainedFromFailedQuestRefund), 20.0f);

    // A loss of 0.25 leaves three quarters of the reward: 100 credits become 75, 10 metal 7.5 and
    // 4 crystal 3.
    players[1].GetResearch().current.floatModifiers[ResearchFloatModifierType::IncomePercLost] = 0.25f;
    quest.isPlayerCreatedQuest = true;
    quest.overrideReward = Price(100.0f, 10.0f, 4.0f);
    const float refunds = Booked(0, Resource::Credits, Ctx::GainedFromFailedQuestRefund);
    quest.EndQuest(QuestEndReason::Completed);
    EXPECT_FLOAT_EQ(Booked(1, Resource::Credits, Ctx::GainedFromQuest), 75.0f);
    EXPECT_FLOAT_EQ(Booked(1, Resource::Metal, Ctx::GainedFromQuest), 7.5f);
    EXPECT_FLOAT_EQ(Booked(1, Resource::Crystal, Ctx::GainedFromQuest), 3.0f);
    // The sender's refunds must stand where the loop left them, since a success refunds nothing.
    EXPECT_FLOAT_EQ(Booked(0, Resource::Credits, Ctx::GainedFromFailedQuestRefund), refunds);
}

// The base change of 5 is multiplied by the bonus of the level that the sender's relationship to
// the receiver has reached, and then adjusted by the receiver's research.
TEST_F(QuestEnd, TheSuccessChangeFollowsTheSendersRelationshipLevel) {
    for (int i = 0; i < RelationshipLevel::Count; ++i) diplomacyDef.relationshipLevelMissionBonus[i] = 0.5f + static_cast<float>(i);
    EXPECT_FLOAT_EQ(quest.GetSuccessHappinessChange(), 2.5f);  // level 0: 0.5
    // 25 passes the start of level 2 at 20, so the bonus is 0.5 + 2 = 2.5 and the change 5 * 2.5 =
    // 12.5.
    SendersRecordOfReceiver().relationshipMods[RelationshipModType::Aggressiveness] = 25.0f;
    EXPECT_FLOAT_EQ(quest.GetSuccessHappinessChange(), 12.5f);  // level 2: 2.5
    // A strongly negative adjustment brings the change to 0 and no lower, so a success cannot turn
    // into a penalty.
    players[1].GetResearch().current.floatModifiers[ResearchFloatModifierType::QuestRewardHappinessAdjustment] = -3.0f;
    EXPECT_FLOAT_EQ(quest.GetSuccessHappinessChange(), 0.0f);
}

// Who drops the bombs decides the outcome: the sender doing it himself fails the quest for the
// receiver, and the receiver doing it completes it. Both need a planet owned by the target, player
// 2.
TEST_F(QuestEnd, ABombedPlanetOfTheTargetEndsABombingQuest) {
    def.quest.questType = QuestType::BombAnyPlanet;
    quest.targetPlayerIndex = 2;
    OwnedTestEntity planet;
    planet.playerOwnerIndex = 2;
    quest.OnPlanetBombed(0, &planet);  // the sender bombs: the receiver failed
    EXPECT_TRUE(quest.isDone);
    EXPECT_FALSE(quest.isSuccess);

    // The first quest is over, so the receiver's side needs another one.
    Quest second{&def};
    second.SetGalaxy(&game.GetGalaxy());
    second.Start(0, 1);
    second.targetPlayerIndex = 2;
    OwnedTestEntity otherPlanet;
    otherPlanet.playerOwnerIndex = 0;
    // A planet of another owner must leave the quest open, or the matching one below could no
    // longer complete it.
    second.OnPlanetBombed(1, &otherPlanet);  // not the target's planet
    EXPECT_FALSE(second.isDone);
    second.OnPlanetBombed(1, &planet);
    EXPECT_TRUE(second.isSuccess);
    second.SetGalaxy(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
