// Sending a quest: the sender's quest manager creates the quest its player composed and keeps
// it as sent; a receiver at this machine is told; a quest in another player's name, or one
// naming players, types or amounts the game does not have, creates nothing.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/time/time_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/ai/quest_info.h"
#include "game/ai/quest_manager.h"
#include "game/command/simulation_command_fixture.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/galaxy/galaxy.h"
#include "support/recording_player_screens.h"
#include "support/recording_game_events.h"

namespace Zorv::Testing {
namespace {

class QuestCommandsTest : public SimulationCommandTest {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("QuestKillA", "Quest.entity");
        game.AddSampleDefinition("QuestKillB", "Quest.entity");
    }
    void SetUp() override {
        SimulationCommandTest::SetUp();
        // Kill-ships quests have two levels.
        diplomacy.questLevelInfos[QuestType::KillShips].questDefNames = {EntityDefName(u"QuestKillA"),
                                                                          EntityDefName(u"QuestKillB")};
        for (int i = 0; i < 10; ++i) Player(i).GetDiplomacyAI().SetDefinition(&diplomacy);
        g_TimeSystem->SetGameTime(1000, 10.0);
        reports.Clear();
    }
    void TearDown() override {
        for (int i = 0; i < 10; ++i) {
            Player(i).GetDiplomacyAI().questManager.sentQuests.Clear();
            Player(i).GetDiplomacyAI().SetDefinition(nullptr);
        }
        game.ReleaseAll();
        g_TimeSystem->SetGameTime(0, 0.0);
        // The clock's own line is no report of the test's.
        if (reports.Logs().size() == 1 && reports.Logs()[0].rfind(u"TimeSystem: GameTime Set", 0) == 0) reports.Clear();
        SimulationCommandTest::TearDown();
    }
    static QuestInfo KillQuest(int sender, int receiver, int target) {
        QuestInfo info;
        info.SenderIndex = sender;
        info.ReceiverIndex = receiver;
        info.TargetIndex = target;
        info.Type = QuestType::KillShips;
        info.Reward = Price(300.0f, 20.0f, 0.0f);
        info.KillValue = 4.0f;
        info.Duration = 600.0f;
        info.PlanetID = 55;
        info.Level = 1;
        return info;
    }
    QuestManager& Manager(int player) { return Player(player).GetDiplomacyAI().questManager; }
    // The sender pays a quest reward as its machine does before sending the quest.
    void Pay(int player, const Price& reward) {
        PlayerChangeResourceCommand pay;
        pay.playerIndex = player;
        pay.deltaResource = Price(-reward.credits, -reward.metal, -reward.crystal);
        ExecuteFrom(pay, player);
    }
    // Sends the quest and gives the quest the sender's manager kept last (null: none).
    IQuest* Send(const QuestInfo& info) {
        const int sentBefore = Manager(info.SenderIndex).sentQuests.Size();
        SendQuestCommand send;
        send.quest = info;
        ExecuteFrom(send, info.SenderIndex);
        game.GetGalaxy().ProcessCreatedEntities();
        QuestManager& manager = Manager(info.SenderIndex);
        if (manager.sentQuests.Size() != sentBefore + 1) return nullptr;
        Entity* last = nullptr;
        for (Entity* entity : manager.sentQuests) last = entity;
        return last != nullptr ? last->GetIQuestPtr() : nullptr;
    }
    // The receiver rejects the quest the sender sent it.
    void Reject(int receiver, int sender) {
        RespondToMissionCommand reject;
        reject.response = RespondToMissionCommand::kReject;
        reject.sendingPlayerIndex = receiver;
        reject.receivingPlayerIndex = sender;
        ExecuteFrom(reject, receiver);
    }
    Price Stock(int player) {
        IPlayer& p = Player(player);
        return Price(p.GetResource(Resource::Credits), p.GetResource(Resource::Metal), p.GetResource(Resource::Crystal));
    }
    Price Pool(int player) {
        QuestManager& m = Manager(player);
        return Price(m.GetQuestPayment(Resource::Credits), m.GetQuestPayment(Resource::Metal),
                     m.GetQuestPayment(Resource::Crystal));
    }
    Price Refunded(int player) {
        const ResourceChangeTotals& totals = Player(player).GetResourceChangeTotals();
        const int context = ResourceChangeContext::GainedFromFailedQuestRefund;
        return Price(totals.GetValue(Resource::Credits, context), totals.GetValue(Resource::Metal, context),
                     totals.GetValue(Resource::Crystal, context));
    }
    float QuestsReceived(int player) {
        return Player(player).GetStats().playerMiscStats.values[QuestManager::kMiscStatQuestsReceived];
    }

    PlayerDiplomacyAIDef diplomacy;
    RecordingPlayerScreens screens;
    RecordingGameEvents events;
};

TEST_F(QuestCommandsTest, TheSendersManagerCreatesTheComposedQuestAndTellsALocalReceiver) {
    // Player 1 asks the local player 0 to destroy four of player 2's ships, and pays the reward.
    Pay(1, Price(300.0f, 20.0f, 0.0f));
    SendQuestCommand send;
    send.quest = KillQuest(1, 0, 2);
    const uint32_t before = GalaxyCheckSum();
    ExecuteFrom(send, 1);
    game.GetGalaxy().ProcessCreatedEntities();
    ASSERT_EQ(Manager(1).sentQuests.Size(), 1);
    Entity* entity = *Manager(1).sentQuests.Begin();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetDef()->name.GetName(), std::u16string(u"QuestKillB")) << "the level's definition";
    const IQuest& quest = *entity->GetIQuestPtr();
    EXPECT_EQ(quest.senderPlayerIndex, 1);
    EXPECT_EQ(quest.receiverPlayerIndex, 0);
    EXPECT_EQ(quest.targetPlayerIndex, 2);
    EXPECT_TRUE(quest.isPlayerCreatedQuest);
    EXPECT_EQ(quest.overrideReward, Price(300.0f, 20.0f, 0.0f));
    EXPECT_EQ(quest.overrideDuration, 600.0f);
    EXPECT_EQ(quest.valueToKillRemaining, 4.0f);
    EXPECT_EQ(quest.planetId, 55);
    EXPECT_EQ(quest.startTime, 10.0f);
    EXPECT_FALSE(quest.isDone);
    // Recorded as sent: the receiver's time stamp, its statistic, its tab and its event.
    EXPECT_EQ(Manager(1).questTimeStamps[0], 10.0f);
    EXPECT_EQ(Manager(1).questTimeStamps[2], -1.0f);
    EXPECT_EQ(QuestsReceived(0), 1.0f);
    EXPECT_EQ(screens.flagged, std::vector<int>{1});
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"QuestAdded");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_QUESTTYPE_KILLSHIPSLABEL");
    EXPECT_NE(GalaxyCheckSum(), before);

    // A quest between two other players is kept and counted, and tells this machine nothing.
    send.quest = KillQuest(3, 2, 1);
    ExecuteFrom(send, 3);
    EXPECT_EQ(Manager(3).sentQuests.Size(), 1);
    EXPECT_EQ(QuestsReceived(2), 1.0f);
    EXPECT_EQ(screens.flagged.size(), 1u);
    EXPECT_EQ(events.events.size(), 1u);
    EXPECT_TRUE(reports.IsEmpty()) << Describe(reports);
}

// The reward travels apart from its payment: a quest keeps only what its sender paid and no
// earlier quest took, so a rejection or failure refunds no more than was paid.
TEST_F(QuestCommandsTest, AQuestKeepsTheRewardPaidForItAndItsRejectionRefundsExactlyThat) {
    struct Case {
        const char* what;
        Price paid;
        Price kept;
        Price poolLeft;
    };
    const Case cases[] = {
        {"paid in full", Price(300.0f, 20.0f, 0.0f), Price(300.0f, 20.0f, 0.0f), Price()},
        {"not paid", Price(), Price(), Price()},
        {"paid in part", Price(120.5f, 5.0f, 0.0f), Price(120.5f, 5.0f, 0.0f), Price()},
        {"credits only", Price(300.0f, 0.0f, 0.0f), Price(300.0f, 0.0f, 0.0f), Price()},
        {"paid more", Price(450.0f, 25.0f, 9.0f), Price(300.0f, 20.0f, 0.0f), Price(150.0f, 5.0f, 9.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Price start = Stock(1);
        const Price refundedBefore = Refunded(1);
        Pay(1, c.paid);
        EXPECT_EQ(Stock(1), Price(start.credits - c.paid.credits, start.metal - c.paid.metal,
                                  start.crystal - c.paid.crystal));
        IQuest* quest = Send(KillQuest(1, 2, 3));
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->overrideReward, c.kept);
        EXPECT_EQ(quest->GetReward(), c.kept);
        EXPECT_EQ(Pool(1), c.poolLeft);
        Reject(2, 1);
        EXPECT_TRUE(quest->isDone);
        // Back to the stock before the payment, less what no quest took.
        EXPECT_EQ(Stock(1), Price(start.credits - c.poolLeft.credits, start.metal - c.poolLeft.metal,
                                  start.crystal - c.poolLeft.crystal));
        const Price refunded = Refunded(1);
        EXPECT_EQ(Price(refunded.credits - refundedBefore.credits, refunded.metal - refundedBefore.metal,
                        refunded.crystal - refundedBefore.crystal),
                  c.kept);
        Manager(1).sentQuests.Clear();
        Manager(1).ClearQuestPayments();
    }
    EXPECT_TRUE(reports.IsEmpty()) << Describe(reports);
}

TEST_F(QuestCommandsTest, QuestsPaidInTurnKeepTheirOwnRewardsAndOnePaymentPaysOneQuest) {
    const Price start = Stock(1);
    Pay(1, Price(300.0f, 20.0f, 0.0f));
    IQuest* first = Send(KillQuest(1, 2, 3));
    QuestInfo cheaper = KillQuest(1, 3, 2);
    cheaper.Reward = Price(75.0f, 0.0f, 5.0f);
    Pay(1, cheaper.Reward);
    IQuest* second = Send(cheaper);
    // The same reward named again without paying again keeps nothing.
    IQuest* unpaid = Send(KillQuest(1, 0, 2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(unpaid, nullptr);
    EXPECT_EQ(first->overrideReward, Price(300.0f, 20.0f, 0.0f));
    EXPECT_EQ(second->overrideReward, Price(75.0f, 0.0f, 5.0f));
    EXPECT_EQ(unpaid->overrideReward, Price());
    EXPECT_EQ(Pool(1), Price());
    // The first fails, the unpaid one is rejected: only the first's reward comes back.
    first->EndQuest(QuestEndReason::Failed);
    EXPECT_EQ(Stock(1), Price(start.credits - 75.0f, start.metal, start.crystal - 5.0f));
    Reject(0, 1);
    EXPECT_TRUE(unpaid->isDone);
    EXPECT_EQ(Stock(1), Price(start.credits - 75.0f, start.metal, start.crystal - 5.0f));
    // The second is completed: its receiver gains what was paid for it, and the sender nothing back.
    const Price receiverStart = Stock(3);
    second->EndQuest(QuestEndReason::Completed);
    EXPECT_EQ(Stock(3), Price(receiverStart.credits + 75.0f, receiverStart.metal, receiverStart.crystal + 5.0f));
    EXPECT_EQ(Stock(1), Price(start.credits - 75.0f, start.metal, start.crystal - 5.0f));
    reports.Clear();
}

TEST_F(QuestCommandsTest, RefusedPaymentsAndRefusedQuestsLeaveThePoolAsItWas) {
    // A payment in another player's name, and one that would grant resources, pay nothing.
    PlayerChangeResourceCommand pay;
    pay.playerIndex = 1;
    pay.deltaResource = Price(-300.0f, 0.0f, 0.0f);
    ExecuteFrom(pay, 2);
    EXPECT_TRUE(TakeRefusal());
    pay.deltaResource = Price(-300.0f, 20.0f, 0.0f);
    ExecuteFrom(pay, 1);
    EXPECT_EQ(reports.Logs().size(), 1u);
    reports.Clear();
    EXPECT_EQ(Pool(1), Price());
    // A quest the manager refuses takes nothing from what was paid; the next one gets it.
    Pay(1, Price(300.0f, 20.0f, 0.0f));
    QuestInfo refused = KillQuest(1, 2, 3);
    refused.Level = 2;
    EXPECT_EQ(Send(refused), nullptr);
    reports.Clear();
    EXPECT_EQ(Pool(1), Price(300.0f, 20.0f, 0.0f));
    IQuest* quest = Send(KillQuest(1, 2, 3));
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->overrideReward, Price(300.0f, 20.0f, 0.0f));
    // Another player's payment pays nothing of player 1's quests.
    Pay(4, Price(300.0f, 20.0f, 0.0f));
    IQuest* other = Send(KillQuest(1, 3, 2));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->overrideReward, Price());
    EXPECT_EQ(Pool(4), Price(300.0f, 20.0f, 0.0f));
    EXPECT_TRUE(reports.IsEmpty()) << Describe(reports);
}

TEST_F(QuestCommandsTest, ThePoolIsNeitherSummedNorSavedAndALoadEmptiesIt) {
    // Machines agree on the pool by running the same commands; its amount is not in the checksum.
    const uint32_t managerSum = Manager(1).ComputeCheckSum();
    const uint32_t diplomacySum = Player(1).GetDiplomacyAI().ComputeCheckSum();
    Manager(1).AddQuestPayment(Resource::Credits, 250.0f);
    EXPECT_EQ(Manager(1).ComputeCheckSum(), managerSum);
    EXPECT_EQ(Player(1).GetDiplomacyAI().ComputeCheckSum(), diplomacySum);
    // The saved keys are the same with and without a pool, and reading them empties it.
    const std::string withPool = game.RecordText([&](Archive& a) { Manager(1).WriteContents(a); });
    EXPECT_EQ(withPool.find("250"), std::string::npos) << withPool;
    Manager(2).AddQuestPayment(Resource::Metal, 40.0f);
    game.ReadRecord(game.RecordText([&](Archive& a) { Manager(1).WriteContents(a); }, ArchiveType::Binary),
                    [&](Archive& a) { Manager(2).ReadContents(a); });
    EXPECT_EQ(Pool(2), Price());
    EXPECT_EQ(game.RecordText([&](Archive& a) { Manager(2).WriteContents(a); }), withPool);
    // Amounts that are not payments add nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float amount : {0.0f, -5.0f, nan, std::numeric_limits<float>::infinity()}) {
        Manager(3).AddQuestPayment(Resource::Crystal, amount);
    }
    Manager(3).AddQuestPayment(Resource::Count, 5.0f);
    Manager(3).AddQuestPayment(-1, 5.0f);
    EXPECT_EQ(Pool(3), Price());
    EXPECT_TRUE(reports.IsEmpty()) << Describe(reports);
}

TEST_F(QuestCommandsTest, AQuestInAnotherPlayersNameCreatesNothing) {
    const uint32_t before = GalaxyCheckSum();
    SendQuestCommand send;
    send.quest = KillQuest(1, 0, 2);
    ExecuteFrom(send, 2);
    EXPECT_TRUE(TakeRefusal());
    game.GetGalaxy().ProcessCreatedEntities();
    EXPECT_EQ(Manager(1).sentQuests.Size(), 0);
    EXPECT_EQ(QuestsReceived(0), 0.0f);
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(GalaxyCheckSum(), before);
}

TEST_F(QuestCommandsTest, PlayersTypesLevelsAndAmountsOutsideTheGameAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        void (*edit)(QuestInfo&);
    };
    static float s_nan;
    s_nan = nan;
    const Case cases[] = {
        {"receiver is sender", [](QuestInfo& q) { q.ReceiverIndex = 1; }},
        {"receiver beyond the players", [](QuestInfo& q) { q.ReceiverIndex = 11; }},
        {"negative receiver", [](QuestInfo& q) { q.ReceiverIndex = -1; }},
        {"missing target", [](QuestInfo& q) { q.TargetIndex = 40; }},
        {"type beyond the types", [](QuestInfo& q) { q.Type = 7; }},
        {"invalid type", [](QuestInfo& q) { q.Type = -1; }},
        {"level without a definition", [](QuestInfo& q) { q.Level = 2; }},
        {"negative level", [](QuestInfo& q) { q.Level = -1; }},
        {"negative reward", [](QuestInfo& q) { q.Reward.metal = -5.0f; }},
        {"infinite price", [](QuestInfo& q) { q.Price.credits = std::numeric_limits<float>::infinity(); }},
        {"kill value not a number", [](QuestInfo& q) { q.KillValue = s_nan; }},
        {"negative duration", [](QuestInfo& q) { q.Duration = -1.0f; }},
    };
    const uint32_t before = GalaxyCheckSum();
    for (const Case& c : cases) {
        SendQuestCommand send;
        send.quest = KillQuest(1, 0, 2);
        c.edit(send.quest);
        ExecuteFrom(send, 1);
        EXPECT_EQ(reports.Logs().size(), 1u) << c.what;
        reports.Clear();
    }
    game.GetGalaxy().ProcessCreatedEntities();
    EXPECT_EQ(Manager(1).sentQuests.Size(), 0);
    EXPECT_EQ(QuestsReceived(0), 0.0f);
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(GalaxyCheckSum(), before);
}

TEST_F(QuestCommandsTest, TheQuestKeepsItsKeysInOrderThroughBothForms) {
    SendQuestCommand first, second, third;
    first.quest = KillQuest(4, 2, 3);
    first.quest.IsPirateQuest = true;
    first.quest.Price = Price(1.5f, 2.5f, 3.5f);
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { first.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_EQ(third.quest.SenderIndex, 4);
    EXPECT_EQ(third.quest.Price, Price(1.5f, 2.5f, 3.5f));
    EXPECT_TRUE(third.quest.IsPirateQuest);
    EXPECT_EQ(third.quest.Level, 1);
    const std::string text = game.RecordText([&](Archive& a) { first.WriteContents(a); });
    size_t at = 0;
    for (const char* key : {"quest", "SenderIndex", "ReceiverIndex", "TargetIndex", "Type", "Reward", "Price",
                            "KillValue", "Duration", "IsPirateQuest", "PlanetID", "Level"}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    // A new command's quest carries the reset values.
    SendQuestCommand fresh;
    EXPECT_EQ(fresh.quest.SenderIndex, -1);
    EXPECT_EQ(fresh.quest.PlanetID, -1);
    EXPECT_EQ(fresh.quest.Level, 0);
    EXPECT_EQ(fresh.quest.Reward, Price());
}

}  // namespace
}  // namespace Zorv::Testing
