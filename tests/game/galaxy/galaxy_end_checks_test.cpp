// The game-end rules of the galaxy setup: defeats without planets, the last alliance standing
// with and without allied victory or locked teams, and the diplomatic check's guard; the
// galaxy's diplomatic-points step for the players that can still win and its rankings step.
#include <gtest/gtest.h>

#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_ranking.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/player/player_entities.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/recording_game_end_notices.h"
#include "support/recording_game_events.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Drives the victory and defeat rules of the galaxy setup, and two timed steps of the galaxy's
// update, in a headless game with two AI players. SetUp puts both players into the player system.
// The rule tests then set options and player state by hand, call a check directly or through
// Galaxy::Update, and read back the victory status and type. lastDefeatReason links the checks: a
// defeat writes it, and the last-alliance check takes the kind of win from it. Pointers to local
// objects that a test hands to the game have to be taken out again before the test returns.
class GameEndChecks : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            // The index has to equal the position in normalPlayers, because Player(i), the
            // alliance calls and a planet's owner index all name a player by this same number.
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            players.playerSetup.slots[i].status = PlayerSetupSlotStatus::AI;
            players.playerSetup.slots[i].name = i == 0 ? u"Ann" : u"Bob";
        }
        // The clock starts at tick 1000, and the occupation test adds its holding times to this
        // value.
        game.SetGameTick(1000);
    }
    // Empties both places that SetUp filled. The loop takes references, so it sets the array's own
    // entries to null and not copies of them.
    void TearDown() override {
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    // Valid for 0 and 1 only, the two entries SetUp fills; the pointer is dereferenced without a
    // check.
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    // Peace is entered from both sides, since each player has its own alliance record. A failing
    // ASSERT_TRUE leaves only this helper, and the calling test carries on.
    void MakePeace() {
        Player(0).GetAlliance().ChangeAlliance(1, AllianceType::PeaceTreaty, true);
        Player(1).GetAlliance().ChangeAlliance(0, AllianceType::PeaceTreaty, true);
        ASSERT_TRUE(Player(0).GetAlliance().HasAlliance(1, AllianceType::PeaceTreaty, false));
    }
    GalaxySetup& TheSetup() { return game.GetGalaxy().GetGalaxySetup(); }
    // A new fixture is built for each test, so the list of messages starts empty and its size can
    // be compared exactly.
    RecordingGameEndNotices notices;
};

TEST_F(GameEndChecks, TwoPlayersAtPeaceWinOnlyWithAlliedVictoryOrLockedTeams) {
    MakePeace();
    ReportRecorder reports;
    struct Case {
        bool allied, locked, win;
    };
    // Peace alone gives no win while two players remain; either option alone is enough to count
    // them as one winning side.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        // Wins from the case before would otherwise still be standing and be taken for this case's
        // result.
        for (int i = 0; i < 2; ++i) Player(i).SetVictoryStatus(VictoryStatus::None);
        TheSetup().gameOptions.alliedVictoryEnabled = c.allied;
        TheSetup().gameOptions.areTeamsLocked = c.locked;
        // No defeat happens in this test, so the reason that gives the win its type is set by
        // hand.
        TheSetup().lastDefeatReason = VictoryType::Military;
        TheSetup().CheckLastAllianceStanding(game.GetGalaxy());
        for (int i = 0; i < 2; ++i) {
            // The two flags are printed on failure, so "10" names the case with allied victory
            // only.
            EXPECT_EQ(Player(i).GetVictoryStatus(), c.win ? VictoryStatus::Won : VictoryStatus::None) << c.allied << c.locked;
            if (c.win) {
                EXPECT_EQ(Player(i).GetVictoryType(), VictoryType::Military);
            }
        }
    }
    // Two of the three cases win and both players are told of it, 2 × 2 = 4 messages, with player
    // 0 first.
    EXPECT_EQ(notices.chat.size(), 4u);
    EXPECT_EQ(notices.chat[0], u"IDS_GALAXYSKIRMISH_PLAYERHASWON Ann");
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(GameEndChecks, TheLastDefeatsReasonDecidesTheKindOfTheLastAlliancesWin) {
    MakePeace();
    TheSetup().gameOptions.alliedVictoryEnabled = true;
    struct Case {
        int reason, type;
    };
    // Military, flagship and homeworld defeats pass their kind on to the survivors. The other
    // three reasons must produce no win at all, not a win without a kind.
    for (const Case& c : {Case{VictoryType::Flagship, VictoryType::Flagship}, Case{VictoryType::Homeworld, VictoryType::Homeworld},
                          Case{VictoryType::Diplomatic, VictoryType::None}, Case{VictoryType::Research, VictoryType::None},
                          Case{VictoryType::Occupation, VictoryType::None}}) {
        // The type is reset along with the status, or the Homeworld left by the second case would
        // show up in the third, which expects None.
        for (int i = 0; i < 2; ++i) {
            Player(i).SetVictoryStatus(VictoryStatus::None);
            Player(i).SetVictoryType(VictoryType::None);
        }
        TheSetup().lastDefeatReason = c.reason;
        TheSetup().CheckLastAllianceStanding(game.GetGalaxy());
        EXPECT_EQ(Player(0).GetVictoryType(), c.type) << c.reason;
        EXPECT_EQ(Player(0).GetVictoryStatus(), c.type == VictoryType::None ? VictoryStatus::None : VictoryStatus::Won);
    }
}

TEST_F(GameEndChecks, APlayerWithoutPlanetsIsDefeatedOnceAndAWinnerNeverLoses) {
    ReportRecorder reports;
    RecordingGameEvents events;
    // Neither player owns a planet here, so only the win already recorded keeps player 1 from
    // being defeated as well.
    Player(1).SetVictoryStatus(VictoryStatus::Won);
    TheSetup().CheckPlayerDefeats(game.GetGalaxy());
    EXPECT_EQ(Player(0).GetVictoryStatus(), VictoryStatus::Lost);
    EXPECT_EQ(Player(0).GetVictoryType(), VictoryType::Military);
    EXPECT_FALSE(Player(0).IsPlayerAIControlActive());
    EXPECT_EQ(Player(1).GetVictoryStatus(), VictoryStatus::Won);
    EXPECT_EQ(TheSetup().lastDefeatReason, VictoryType::Military);
    // The second run meets a player that has already lost and must not announce the defeat again.
    TheSetup().CheckPlayerDefeats(game.GetGalaxy());
    // Comparing the whole list also rules out a repeated message for Ann and one of either kind
    // for Bob.
    EXPECT_EQ(notices.chat, std::vector<std::u16string>{u"IDS_GALAXYSKIRMISH_PLAYERHASBEENDEFEATED Ann"});
    EXPECT_TRUE(reports.Asserts().empty());
}

// Who the defeat check keeps in the game: a locked team's planets count for every member at
// peace; capital ships, titans and starbases stand for planets and a homeworld only with the
// research for it; flagship and homeworld victories defeat a player that lost the one it needs.
TEST_F(GameEndChecks, TeamPlanetsAndTheResearchForLargeShipsKeepAPlayerInTheGame) {
    MotionTestEntity planet(900);
    // The same ship serves as player 0's capital ship or flagship and as player 1's flagship; the
    // checks need only its presence.
    MotionTestEntity ship(901);
    MotionTestEntity home(902);
    struct Case {
        const char* what;
        bool ownPlanet, hasHome, hasFlagship, locked, peace, research, capitalShip, flagshipVictory, homeworldVictory;
        int status;
        int type;
    };
    // Rows are built so that one thing decides. "No flagship" has a planet and a homeworld, so
    // only the flagship rule can defeat the player. "Research and a capital ship" has neither
    // planet nor homeworld and turns homeworld victory on, so the ship has to stand in for both.
    const Case cases[] = {
        {"no planet", false, false, false, false, true, false, false, false, false, VictoryStatus::Lost, VictoryType::Military},
        {"team at peace holds one", false, false, false, true, true, false, false, false, false, VictoryStatus::None,
         VictoryType::None},
        {"locked, not at peace", false, false, false, true, false, false, false, false, false, VictoryStatus::Lost,
         VictoryType::Military},
        {"peace without locked teams", false, false, false, false, true, false, false, false, false, VictoryStatus::Lost,
         VictoryType::Military},
        {"research and a capital ship", false, false, false, false, false, true, true, false, true, VictoryStatus::None,
         VictoryType::None},
        {"research without one", false, false, false, false, false, true, false, false, false, VictoryStatus::Lost,
         VictoryType::Military},
        {"a capital ship without research", false, false, false, false, false, false, true, false, false, VictoryStatus::Lost,
         VictoryType::Military},
        {"no flagship", true, true, false, false, false, false, false, true, false, VictoryStatus::Lost, VictoryType::Flagship},
        {"a flagship", true, true, true, false, false, false, false, true, false, VictoryStatus::None, VictoryType::None},
        {"no homeworld", true, false, false, false, false, false, false, false, true, VictoryStatus::Lost,
         VictoryType::Homeworld},
    };
    PlayerEntities& mine = Player(0).GetEntities();
    // Player 1 owns this planet throughout, which makes it the planet a locked team at peace can
    // share with player 0.
    Player(1).GetEntities().ownedPlanets.PushBack(&planet);
    for (const Case& c : cases) {
        // A change of alliance runs the alliance-standing check: made without any option on,
        // before the players are put back in the game.
        TheSetup().gameOptions = GameOptions();
        // The treaty is written in both directions for every row, so that a false value removes
        // what the row before left behind.
        for (int i = 0; i < 2; ++i) {
            Player(i).GetAlliance().ChangeAlliance(1 - i, AllianceType::PeaceTreaty, c.peace);
        }
        for (int i = 0; i < 2; ++i) {
            Player(i).SetVictoryStatus(VictoryStatus::None);
            Player(i).SetVictoryType(VictoryType::None);
        }
        mine.ownedPlanets.Clear();
        mine.ownedCapitalShips.Clear();
        if (c.ownPlanet) mine.ownedPlanets.PushBack(&home);
        if (c.capitalShip) mine.ownedCapitalShips.PushBack(&ship);
        mine.homePlanet = c.hasHome ? &home : nullptr;
        mine.m_pFlagship = c.hasFlagship ? &ship : nullptr;
        // Player 1 has a homeworld and a flagship in every row, so the two victory options can
        // only strike player 0.
        Player(1).GetEntities().homePlanet = &planet;
        Player(1).GetEntities().m_pFlagship = &ship;
        // Written for true and false alike, or the research of one row would carry over into the
        // next.
        Player(0).GetResearch().current.boolModifiers[ResearchBoolModifierType::CapitalShipsTitansAndStarBasesCountAsPlanetForNoGameLoss] =
            c.research;
        TheSetup().gameOptions.areTeamsLocked = c.locked;
        TheSetup().gameOptions.flagshipVictoryEnabled = c.flagshipVictory;
        TheSetup().gameOptions.homeworldVictoryEnabled = c.homeworldVictory;
        TheSetup().CheckPlayerDefeats(game.GetGalaxy());
        EXPECT_EQ(Player(0).GetVictoryStatus(), c.status) << c.what;
        EXPECT_EQ(Player(0).GetVictoryType(), c.type) << c.what;
        // The other keeps its place (and wins once the defeat leaves it alone).
        EXPECT_NE(Player(1).GetVictoryStatus(), VictoryStatus::Lost) << c.what;
        // Without a defeat the field still holds the reason of an earlier row, so it is compared
        // only after a loss.
        if (c.status == VictoryStatus::Lost) {
            EXPECT_EQ(TheSetup().lastDefeatReason, c.type) << c.what;
        }
    }
    // The planets and the ship are locals of this test, so the players must let go of them before
    // they are destroyed.
    mine.ownedPlanets.Clear();
    mine.ownedCapitalShips.Clear();
    mine.homePlanet = mine.m_pFlagship = nullptr;
    Player(1).GetEntities().ownedPlanets.Clear();
    Player(1).GetEntities().homePlanet = Player(1).GetEntities().m_pFlagship = nullptr;
}

TEST_F(GameEndChecks, TheDiplomaticCheckNeedsTwoOccupiedSlots) {
    // Gives every player 100 points against a threshold of 50, so that the number of occupied
    // slots alone decides. lastOccupied stays -1 until the threshold is asked for, and is mutable
    // because the asking method is const.
    class Points : public IDiplomaticVictoryPoints {
    public:
        float GetDiplomaticPoints(const Entity*) const override { return 100.0f; }
        float GetThreshold(int occupied) const override {
            lastOccupied = occupied;
            return 50.0f;
        }
        mutable int lastOccupied = -1;
    } points;
    SetDiplomaticVictoryPoints(&points);
    TheSetup().gameOptions.diplomaticVictoryEnabled = true;
    // Only the slot is closed; the player entity stays in the player system, so the check must be
    // counting slots and not players.
    game.GetPlayerSystem().playerSetup.slots[1].status = PlayerSetupSlotStatus::Closed;
    TheSetup().CheckDiplomaticVictory(game.GetGalaxy());
    // Still -1: the check stopped before it asked for a threshold.
    EXPECT_EQ(points.lastOccupied, -1);
    EXPECT_EQ(Player(0).GetVictoryStatus(), VictoryStatus::None);
    game.GetPlayerSystem().playerSetup.slots[1].status = PlayerSetupSlotStatus::AI;
    TheSetup().CheckDiplomaticVictory(game.GetGalaxy());
    EXPECT_EQ(points.lastOccupied, 2);
    EXPECT_EQ(Player(0).GetVictoryStatus(), VictoryStatus::Won);
    EXPECT_EQ(Player(0).GetVictoryType(), VictoryType::Diplomatic);
    // The points object is a local, so the registration has to end before it does.
    SetDiplomaticVictoryPoints(nullptr);
}

TEST_F(GameEndChecks, ThePlayersOwnDiplomaticPointsWinAgainstAGoalAboveZero) {
    ASSERT_NE(g_GameplayConstants, nullptr);
    TheSetup().gameOptions.diplomaticVictoryEnabled = true;
    TheSetup().gameOptions.alliedVictoryEnabled = false;
    TheSetup().gameOptions.areTeamsLocked = false;
    // A reference into the global constants: the loop changes the goal the check reads, and the
    // saved value is put back at the end.
    float& goal = g_GameplayConstants->playerDiplomacyAIDef.diplomaticVictoryForPlayerCount[0];
    const float savedGoal = goal;
    const struct {
        float goal;
        float points;
        int status;
    } cases[] = {{0.0f, 0.0f, VictoryStatus::None}, {100.0f, 99.0f, VictoryStatus::None}, {100.0f, 100.0f, VictoryStatus::Won}};
    // With goal 0 and 0 points a plain "points reach the goal" would hold, yet nobody may win. 99
    // of 100 falls short and exactly 100 is enough.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "goal " << c.goal << " points " << c.points);
        goal = c.goal;
        Player(0).SetVictoryStatus(VictoryStatus::None);
        Player(0).GetDiplomacyAI().diplomaticPoints = c.points;
        TheSetup().CheckDiplomaticVictory(game.GetGalaxy());
        EXPECT_EQ(Player(0).GetVictoryStatus(), c.status);
        // Holds in the winning case too: this check leaves the other player undecided, while an
        // occupation win marks it as lost.
        EXPECT_EQ(Player(1).GetVictoryStatus(), VictoryStatus::None);
    }
    EXPECT_EQ(Player(0).GetVictoryType(), VictoryType::Diplomatic);
    goal = savedGoal;
    Player(0).GetDiplomacyAI().diplomaticPoints = 0.0f;
}

TEST_F(GameEndChecks, TheSetupRoundTripsAndAnOldSaveKeepsTheColonisationDefault) {
    // A separate setup is used, so the game's own one is not changed.
    GalaxySetup setup;
    setup.isPreview = true;
    setup.scenarioFileName = u"Small.galaxy";
    setup.scenarioFileLocation = 2;
    setup.tutorialType = 3;
    setup.enableColonizationDuringGeneration = false;
    setup.gameOptions.victorySpeed = VictorySpeed::Fast;
    EXPECT_TRUE(Testing::RecordRoundTrips(setup));
}

TEST_F(GameEndChecks, AnOccupationIsAnnouncedHalfwayAndWonOnceHeldLongerThanTheTimeRequired) {
    ASSERT_NE(g_GameplayConstants, nullptr);
    ReportRecorder reports;
    g_GameplayConstants->StartUp();
    // Set after StartUp, so that nothing it loads can replace the values the test counts on.
    g_GameplayConstants->victoryData.occupationVictoryTime = 100.0f;
    const int speed = TheSetup().gameOptions.victorySpeed;
    g_GameplayConstants->victorySpeedData[speed].occupyVictoryTimeScalar = 2.0f;
    RecordingGameEvents events;
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    MotionTestEntity planet(7001, parts);
    // The owner index decides who holds the planet, and so who wins: player 1.
    planet.playerOwnerIndex = 1;
    TheSetup().occupationVictoryPlanet = &planet;
    TheSetup().gameOptions.occupationVictoryEnabled = true;
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    reports.Clear();
    // Starts at tick 1000, which is why the loop adds 1000: the first step sets tick 10000 for
    // 9000 ticks, or 90 s, of holding.
    planet.occupationVictoryTimer.Start();
    // Required: 100 s × 2. Held 90 s, then 110 s (past the half), then 200 s (not more), 201 s.
    const struct {
        int ticks;
        size_t events;
        int status;
    } steps[] = {{9000, 0, VictoryStatus::None}, {11000, 1, VictoryStatus::None}, {20000, 1, VictoryStatus::None},
                 {20100, 1, VictoryStatus::Won}};
    for (const auto& step : steps) {
        game.SetGameTick(1000 + step.ticks);
        TheSetup().CheckOccupationVictory(game.GetGalaxy());
        // The count stays at 1 after 110 s, so the halfway notice is sent once and not again at
        // later checks.
        EXPECT_EQ(events.events.size(), step.events) << step.ticks;
        EXPECT_EQ(Player(1).GetVictoryStatus(), step.status) << step.ticks;
    }
    ASSERT_FALSE(events.events.empty());
    // The active player is not the holder and holds no peace treaty with it.
    EXPECT_EQ(events.events[0].name, u"EnemyOccupationVictoryHalfway");
    EXPECT_EQ(Player(1).GetVictoryType(), VictoryType::Occupation);
    EXPECT_EQ(Player(0).GetVictoryStatus(), VictoryStatus::Lost);
    EXPECT_EQ(TheSetup().lastDefeatReason, VictoryType::Occupation);

    // A required time of 0 never completes an occupation.
    Player(1).SetVictoryStatus(VictoryStatus::None);
    // Both results are cleared, so that a second win would be seen.
    Player(0).SetVictoryStatus(VictoryStatus::None);
    // The required time becomes 100 s × 0 = 0. The planet has been held for 201 s, which is
    // longer, and still must not win.
    g_GameplayConstants->victorySpeedData[speed].occupyVictoryTimeScalar = 0.0f;
    TheSetup().CheckOccupationVictory(game.GetGalaxy());
    EXPECT_EQ(Player(1).GetVictoryStatus(), VictoryStatus::None);
    // The planet is a local of this test, so the setup must not keep its address.
    TheSetup().occupationVictoryPlanet = nullptr;
    g_GameplayConstants->ShutDown();
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
    reports.Clear();
}

TEST_F(GameEndChecks, EveryTickWithTheDiplomaticVictoryThePlayersThatCanStillWinEarnPoints) {
    ASSERT_NE(g_GameplayConstants, nullptr);
    g_GameplayConstants->StartUp();
    g_GameplayConstants->victorySpeedData[TheSetup().gameOptions.victorySpeed].diplomaticPointsRateSpeedScalar = 1.0f;
    for (int i = 0; i < 2; ++i) {
        PlayerDiplomacyAI& ai = Player(i).GetDiplomacyAI();
        // The count comes first, because the entry for the other player is dereferenced on the
        // next line.
        ai.SetPlayerCount(2);
        ai.GetPlayerInfo(1 - i)->diplomaticPointsRate = 1.0f;
    }
    // Player 1 has the same rate as player 0, so its lost status is the only reason for it to earn
    // nothing.
    Player(1).SetVictoryStatus(VictoryStatus::Lost);
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.SetIsStartedUp(true);
    ReportRecorder reports;
    // An every-tick step: 10.01 game seconds are past the first mark.
    game.SetGameTick(1001);
    TheSetup().gameOptions.diplomaticVictoryEnabled = false;
    galaxy.Update(false);
    EXPECT_EQ(Player(0).GetDiplomacyAI().diplomaticPoints, 0.0f) << "the option is off";
    TheSetup().gameOptions.diplomaticVictoryEnabled = true;
    // The tick has not moved since the update with the option off, yet the full time is credited:
    // 1001 ticks are 10.01 s, times rate 1 and scalar 1. The earlier update must therefore not
    // have used that time up.
    galaxy.Update(false);
    EXPECT_FLOAT_EQ(Player(0).GetDiplomacyAI().diplomaticPoints, 10.01f);
    EXPECT_EQ(Player(1).GetDiplomacyAI().diplomaticPoints, 0.0f) << "a player that has lost earns nothing";
    EXPECT_TRUE(reports.Asserts().empty());
    galaxy.SetIsStartedUp(false);
    g_GameplayConstants->ShutDown();
}

TEST_F(GameEndChecks, EveryFiveThousandTicksTheGalaxyRanksThePlayers) {
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.SetIsStartedUp(true);
    // Reads the place afresh at every call; 0 means not ranked yet, as places count from 1.
    auto number = [&](int player) { return Player(player).GetRanking().rankingInfo[PlayerRankingType::Culture].number; };
    ReportRecorder reports;
    // 5001 is past 5000 but no multiple of it, so a tick that skips the exact mark does not rank;
    // 10000 is a multiple and does.
    game.SetGameTick(5001);
    galaxy.Update(false);
    EXPECT_EQ(number(0), 0) << "not a ranking tick";
    game.SetGameTick(10000);
    galaxy.Update(false);
    EXPECT_EQ(number(0), 1);
    EXPECT_EQ(number(1), 1) << "equal values share the first place";
    EXPECT_TRUE(reports.Asserts().empty());
    galaxy.SetIsStartedUp(false);
}

}  // namespace
}  // namespace Zorv::Testing
