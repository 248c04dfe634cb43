// The diplomatic points: the 30-second accrual from the partners' rates and the peace-treaty
// partners' mission and envoy modifiers scaled by the victory speed, never below 0, the AI
// bonus, the goal by occupied slots, and the half-way and completion events for the local
// player as the owner's, an ally's or an enemy's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/recording_player_screens.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Mod = RelationshipModType;

// Two AI players, Ann at index 0 and Bob at 1, share one diplomacy definition and one game clock.
// A test fills in the partner's record, moves the clock with At and calls UpdateDiplomaticPoints
// itself, so each accrual step is explicit.
class DiplomaticPoints : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        // The levels cost 100, 200 and 300 credits. AddQuestLevel appends to the level list, so
        // the calls must run in ascending order for a level's number to match its place there.
        for (int level = 0; level < 3; ++level) AddQuestLevel(level, 100.0f * static_cast<float>(level + 1));
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            IPlayer* player = entity->GetIPlayerPtr();
            player->SetIndex(i);
            player->GetAlliance().SetPlayerCount(2);
            player->name = i == 0 ? u"Ann" : u"Bob";
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            players.playerSetup.slots[i].status = PlayerSetupSlotStatus::AI;
        }
        // The table starts at two players: entry 0 is the goal for two occupied slots, entry 1 for
        // three.
        def.diplomaticVictoryForPlayerCount[0] = 100.0f;
        for (int i = 0; i < 2; ++i) {
            Diplomacy(i).SetDefinition(&def);
            Diplomacy(i).SetPlayerCount(2);
        }
        ASSERT_NE(g_GameplayConstants, nullptr);
        g_GameplayConstants->StartUp();
        // Points are multiplied by this scalar, which is why a factor of 2 runs through the
        // expected values below. It is stored under the speed chosen in the galaxy's options.
        g_GameplayConstants->victorySpeedData[game.GetGalaxy().GetGalaxySetup().gameOptions.victorySpeed]
            .diplomaticPointsRateSpeedScalar = 2.0f;
        reports.Clear();
    }
    void TearDown() override {
        g_GameplayConstants->ShutDown();
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
        game.SetGameTick(0);
    }
    // A kill quest whose level costs the credits.
    void AddQuestLevel(int level, float credits) {
        const std::string name = "QuestLevel" + std::to_string(level);
        game.AddDefinition(name, "entityType \"Quest\"\ntitleStringId \"\"\ninfoCardDescStringId \"\"\n"
                                 "questType \"KillShips\"\nduration 60\nrelationshipDecayRate 0\n"
                                 "happinessChangeForSuccess 1\nhappinessChangeForFailure -1\n"
                                 "reward\n\tcredits " + std::to_string(credits) + "\n\tmetal 0\n\tcrystal 0\n"
                                 "priceDemanded\n\tcredits 0\n\tmetal 0\n\tcrystal 0\nvalueToKill 0\n"
                                 "numReceiverConstraints 0\nnumTargetConstraints 0\nweight 1\n");
        def.questLevelInfos[QuestType::KillShips].questDefNames.emplace_back(std::u16string(name.begin(), name.end()).c_str());
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    PlayerDiplomacyAI& Diplomacy(int i) { return Player(i).GetDiplomacyAI(); }
    // Both directions are needed, as one side alone is merely an offer. Forming the treaty also
    // recomputes the points rate in both players' records, so a test that wants its own rate must
    // set it afterwards.
    void MakePeace() {
        Player(0).GetAlliance().ChangeAlliance(1, AllianceType::PeaceTreaty, true);
        Player(1).GetAlliance().ChangeAlliance(0, AllianceType::PeaceTreaty, true);
    }
    // Ticks are hundredths of a game second.
    void At(float seconds) { game.SetGameTick(static_cast<int>(seconds * 100.0f + 0.5f)); }
    std::vector<std::u16string> EventNames() const {
        std::vector<std::u16string> names;
        for (const auto& e : events.events) names.push_back(e.name);
        return names;
    }

    // Both players hold a pointer to this object, so a change made in mid-test takes effect for
    // them at once.
    PlayerDiplomacyAIDef def;
    RecordingGameEvents events;
    ReportRecorder reports;
};

TEST_F(DiplomaticPoints, PointsAccrueOnAThirtySecondPhaseAndAnnounceHalfWayAndTheGoalToTheOwner) {
    MakePeace();
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    PlayerDiplomacyAI& ai = Diplomacy(0);
    ai.GetPlayerInfo(1)->diplomaticPointsRate = 2.0f;
    ai.GetPlayerInfo(1)->relationshipMods[Mod::Missions] = 1000.0f;  // 1 a second with the treaty
    events.events.clear();
    EXPECT_FLOAT_EQ(ai.GetDiplomaticVictoryGoal(), 100.0f);

    At(10.0f);
    ai.UpdateDiplomaticPoints();
    EXPECT_FLOAT_EQ(ai.diplomaticPoints, (2.0f + 1.0f) * 2.0f * 10.0f);
    EXPECT_FLOAT_EQ(ai.diplomaticRate, 4.0f) << "the partners' rates only, scaled";
    EXPECT_FLOAT_EQ(ai.nextTimeToUpdateDiplomaticPoints, 30.0f);
    EXPECT_EQ(EventNames(), std::vector<std::u16string>{u"DiplomaticVictoryHalfway"});
    ASSERT_FALSE(events.events.empty());
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_OCCUPATIONVICTORYHALFWAY");

    // Not before the phase's next mark.
    At(20.0f);
    // 20 is short of the mark at 30, so the call changes nothing; the ten seconds since the last
    // step are not lost but counted by the next one.
    ai.UpdateDiplomaticPoints();
    EXPECT_FLOAT_EQ(ai.diplomaticPoints, 60.0f);

    // The mark keeps its phase: 30 on from the last one, not from now.
    At(31.0f);
    ai.UpdateDiplomaticPoints();
    // Time runs from the last step that took effect, at 10 s, which gives 31 - 10 = 21 seconds and
    // 60 + 126 = 186 points.
    EXPECT_FLOAT_EQ(ai.diplomaticPoints, 60.0f + 3.0f * 2.0f * 21.0f);
    EXPECT_FLOAT_EQ(ai.nextTimeToUpdateDiplomaticPoints, 60.0f);
    EXPECT_EQ(EventNames(), (std::vector<std::u16string>{u"DiplomaticVictoryHalfway", u"DiplomaticVictoryComplete"}));
    EXPECT_TRUE(reports.Asserts().empty());
}

// One owner is taken through four steps, at 10, 40, 61 and 91 seconds. Each later time lies past
// the mark the previous step set (30, 60, 90), otherwise the update would return without counting.
TEST_F(DiplomaticPoints, ModifiersCountOnlyWithATreatyThePointsStayAtZeroAndOthersHearAsAllyOrEnemy) {
    PlayerDiplomacyAI& ai = Diplomacy(0);
    ai.GetPlayerInfo(1)->relationshipMods[Mod::Missions] = 1000.0f;
    ai.GetPlayerInfo(1)->relationshipMods[Mod::EnvoyBonus] = 10000.0f;
    At(10.0f);
    ai.UpdateDiplomaticPoints();
    EXPECT_EQ(ai.diplomaticPoints, 0.0f) << "no treaty: the modifiers do not count";

    MakePeace();
    ai.GetPlayerInfo(1)->diplomaticPointsRate = 0.0f;
    ai.GetPlayerInfo(1)->relationshipMods[Mod::MissionRejections] = -5000.0f;
    At(40.0f);
    ai.UpdateDiplomaticPoints();
    // Unclamped, the step would give -3 × 2 × 30 = -180.
    EXPECT_EQ(ai.diplomaticPoints, 0.0f) << "(1 + 1 - 5) a second takes nothing below 0";

    // The computer player's bonus: its difficulty's scalar times the AI bonus relationship.
    ai.GetPlayerInfo(1)->relationshipMods[Mod::MissionRejections] = 0.0f;
    def.aiDiplomaticPointBonusScalar[PlayerAIDifficulty::Hard] = 0.5f;
    game.GetPlayerSystem().playerSetup.slots[0].aiDifficulty = PlayerAIDifficulty::Hard;
    ai.aiBonusRelationship = 20.0f;
    Player(0).SetUnitAIControlActive(true);
    // The local player (1) holds the treaty with the owner: the ally's events, with its name.
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    events.events.clear();
    At(61.0f);
    ai.UpdateDiplomaticPoints();
    // The AI bonus enters diplomaticRate, while the 1 + 1 from missions and envoys goes to the
    // points alone: 20 here against 12 × 2 × 21 = 504 points below.
    EXPECT_FLOAT_EQ(ai.diplomaticRate, 10.0f * 2.0f);
    EXPECT_FLOAT_EQ(ai.diplomaticPoints, (10.0f + 1.0f + 1.0f) * 2.0f * 21.0f);
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_EQ(events.events[0].name, u"AllyDiplomaticVictoryHalfway");
    EXPECT_EQ(events.events[0].argument, u"Ann");
    EXPECT_EQ(events.events[1].name, u"AllyDiplomaticVictoryComplete");
    EXPECT_EQ(events.events[1].textStringId, u"IDS_GAMEMESSAGE_ALLYOCCUPATIONVICTORYCOMPLETE");

    // Without the local player's treaty the same crossings are an enemy's (the AI bonus
    // alone, 10 × 2 × 30, passes both marks).
    Player(1).GetAlliance().ChangeAlliance(0, AllianceType::PeaceTreaty, false);
    // Starting again from 0 lets the step cross 50 and 100 anew: the events depend on the points
    // before and after a step, not on having been sent once.
    ai.diplomaticPoints = 0.0f;
    events.events.clear();
    At(91.0f);
    ai.UpdateDiplomaticPoints();
    // Ending the treaty from one side also stops the mission and envoy modifiers; with them the 30
    // seconds since 61 would give 720.
    EXPECT_FLOAT_EQ(ai.diplomaticPoints, 600.0f);
    EXPECT_EQ(EventNames(),
              (std::vector<std::u16string>{u"EnemyDiplomaticVictoryHalfway", u"EnemyDiplomaticVictoryComplete"}));
    EXPECT_TRUE(reports.Asserts().empty());
}

// The threshold is strict: 75 of 100 does not mark the tab and 76 does. The second 76 shows that
// the mark is repeated at each step instead of being sent once.
TEST_F(DiplomaticPoints, AboveThreeQuartersOfTheGoalEveryStepMarksThePlayersRelationshipsTab) {
    RecordingPlayerScreens screens;
    PlayerDiplomacyAI& ai = Diplomacy(1);
    struct Case {
        float points;
        bool marked;
    };
    // The goal is 100; no partner adds anything, so each step keeps the points.
    const Case cases[] = {{0.0f, false}, {70.0f, false}, {75.0f, false}, {76.0f, true}, {76.0f, true}, {150.0f, true}};
    // Going up by 30 from 10 gives 40, 70, 100 and so on, each just beyond the next mark, so each
    // case gets one real step.
    float seconds = 10.0f;
    for (const Case& c : cases) {
        screens.flaggedRelationships.clear();
        ai.diplomaticPoints = c.points;
        At(seconds);
        ai.UpdateDiplomaticPoints();
        seconds += 30.0f;
        EXPECT_FLOAT_EQ(ai.diplomaticPoints, c.points);
        EXPECT_EQ(screens.flaggedRelationships, c.marked ? std::vector<int>{1} : std::vector<int>{}) << c.points;
    }
    // Between the steps nothing is marked.
    screens.flaggedRelationships.clear();
    // The clock still stands at 160 s, before the mark at 180, so the call returns early although
    // 150 points are above the threshold.
    ai.UpdateDiplomaticPoints();
    EXPECT_TRUE(screens.flaggedRelationships.empty());
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(DiplomaticPoints, TheGoalFollowsTheOccupiedSlotsAndACountBeyondTheTableIsReported) {
    def.diplomaticVictoryForPlayerCount[1] = 150.0f;
    game.GetPlayerSystem().playerSetup.slots[2].status = PlayerSetupSlotStatus::Human;
    EXPECT_FLOAT_EQ(Diplomacy(0).GetDiplomaticVictoryGoal(), 150.0f);
    game.GetPlayerSystem().playerSetup.slots[1].status = PlayerSetupSlotStatus::Closed;
    game.GetPlayerSystem().playerSetup.slots[2].status = PlayerSetupSlotStatus::Closed;
    // One occupied slot gives index 1 - 2 = -1, which is reported and answered with 0 instead of
    // being read from the table.
    EXPECT_EQ(Diplomacy(0).GetDiplomaticVictoryGoal(), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
}

TEST_F(DiplomaticPoints, OneStepPastTheWholeGoalAnnouncesHalfWayThenTheGoal) {
    def.diplomaticVictoryForPlayerCount[0] = 1000.0f;
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    PlayerDiplomacyAI& ai = Diplomacy(0);
    EXPECT_FLOAT_EQ(ai.GetDiplomaticVictoryProgress(), 0.0f);
    // 499 is one short of half the goal of 1000, and the step of 502 ends at 1001, so both marks
    // lie inside a single step.
    ai.diplomaticPoints = 499.0f;
    ai.aiBonusRelationship = 0.0f;
    // There is no treaty in this test: unlike the modifiers, a partner's rate counts without one.
    ai.GetPlayerInfo(1)->diplomaticPointsRate = 25.1f;  // 25.1 × 2 × 10 s = 502
    events.events.clear();
    At(10.0f);
    ai.UpdateDiplomaticPoints();
    EXPECT_NEAR(ai.diplomaticPoints, 1001.0f, 0.01f);
    EXPECT_EQ(EventNames(), (std::vector<std::u16string>{u"DiplomaticVictoryHalfway", u"DiplomaticVictoryComplete"}));
    EXPECT_NEAR(ai.GetDiplomaticVictoryProgress(), 1.001f, 1e-4f);
    // Without a goal there is no progress.
    def.diplomaticVictoryForPlayerCount[0] = 0.0f;
    EXPECT_FLOAT_EQ(ai.GetDiplomaticVictoryProgress(), 0.0f);
}

// The search passes over the asked level: with 250 credits and level 0 asked, level 0 at 100
// credits would do, yet the answer is level 1 at 200. The asked level comes back when nothing is
// affordable.
TEST_F(DiplomaticPoints, AnAffordableQuestLevelIsSoughtBelowThenAboveTheAskedOne) {
    PlayerDiplomacyAI& ai = Diplomacy(0);
    PlayerEconomy& economy = Player(0).GetEconomy();
    struct Case {
        float credits;
        int asked, found;
    };
    const Case cases[] = {
        {0.0f, 1, 1},    // nothing affordable: the asked level
        {0.0f, 7, 7},    // beyond the table as well
        {150.0f, 2, 0},  // the highest below
        {250.0f, 2, 1},
        {250.0f, 0, 1},  // none below: the highest above
        {350.0f, 0, 2},
        {350.0f, -1, 2},
    };
    for (const Case& c : cases) {
        economy.credits = c.credits;
        EXPECT_EQ(ai.FindAffordableQuestLevel(QuestType::KillShips, c.asked), c.found) << c.credits << " " << c.asked;
    }
    // The last case left 350 credits, enough for the dearest level, so these refusals come from
    // the missing level and not from the price.
    EXPECT_FALSE(ai.CanAffordQuestLevel(QuestType::KillShips, 3));
    EXPECT_FALSE(ai.CanAffordQuestLevel(QuestType::SendEnvoy, 0));
    EXPECT_EQ(ai.GetQuestLevelDefName(QuestType::KillShips, 1), EntityDefName(u"QuestLevel1"));
    EXPECT_FALSE(ai.GetQuestLevelDefName(QuestType::KillShips, 3).IsValid());
}

}  // namespace
}  // namespace Zorv::Testing
