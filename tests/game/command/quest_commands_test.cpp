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
#include "game/window/hudwindows/hud_player_screens.h"
#include "support/recording_game_events.h"

namespace Zorv::Testing {
namespace {

// Records the player tabs flagged for the local player.
class RecordingPlayerScreens : public IHUDPlayerScreens {
public:
    RecordingPlayerScreens() { SetHUDPlayerScreens(this); }
    ~RecordingPlayerScreens() { SetHUDPlayerScreens(nullptr); }
    void RebuildPlayerScreens() override {}
    void FlagPlayerTab(int playerIndex) override { flagged.push_back(playerIndex); }
    std::vector<int> flagged;
};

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
    float QuestsReceived(int player) {
        return Player(player).GetStats().playerMiscStats.values[QuestManager::kMiscStatQuestsReceived];
    }

    PlayerDiplomacyAIDef diplomacy;
    RecordingPlayerScreens screens;
    RecordingGameEvents events;
};

TEST_F(QuestCommandsTest, TheSendersManagerCreatesTheComposedQuestAndTellsALocalReceiver) {
    // Player 1 asks the local player 0 to destroy four of player 2's ships.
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
