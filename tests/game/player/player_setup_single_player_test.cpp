// A single-player game's slots from a scenario: the map's player count opens slots and closes
// the rest for good, its teams reach their slots (a team out of range is reported and not
// taken), a random map counts its generator's players; the local human takes the slot for a
// new player and every other open slot becomes a computer player.
#include <gtest/gtest.h>

#include <string>

#include "game/galaxy/galaxy_scenario.h"
#include "game/player/player_setup.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scenario_fixtures.h"

namespace Zorv::Testing {
namespace {

using S = PlayerSetupSlotStatus;

GalaxyScenario ScenarioWithTeams(std::initializer_list<int> teams) {
    GalaxyScenario scenario;
    for (int team : teams) {
        GalaxyScenarioPlayer player = MakeScenarioPlayer(u"P", GalaxyScenarioPlayer::PlayerType::Normal);
        player.teamIndex = team;
        scenario.players.Add(player);
    }
    // A non-player faction counts for no slot.
    scenario.players.Add(MakeScenarioPlayer(u"Pirates", GalaxyScenarioPlayer::PlayerType::NPCPirateRaider));
    return scenario;
}

PlayerSetup SlotsOnTheirOwnTeams() {
    PlayerSetup setup;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) setup.slots[i].teamIndex = i;
    return setup;
}

TEST(PlayerSetupSingleGame, TheScenarioOpensItsPlayersSlotsWithTheirTeamsAndClosesTheRest) {
    HeadlessGame game;
    PlayerSetup setup = SlotsOnTheirOwnTeams();
    ReportRecorder reports;
    setup.ApplyGalaxyScenario(ScenarioWithTeams({-1, 4, 12, -3}), S::AvailableForFriend);
    const int expectedTeams[] = {0, 4, 2, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(setup.slots[i].status, S::AvailableForFriend) << i;
        EXPECT_TRUE(setup.slots[i].canBeAvailable) << i;
        EXPECT_EQ(setup.slots[i].teamIndex, expectedTeams[i]) << "-1 keeps the slot's team; " << i;
    }
    for (int i = 4; i < 10; ++i) {
        EXPECT_EQ(setup.slots[i].status, S::Closed) << i;
        EXPECT_FALSE(setup.slots[i].canBeAvailable) << i;
    }
    EXPECT_EQ(
        reports.Count(ReportRecorder::Kind::Error, u"Scenario teamIndex is out of range. Must be between -1 and 9.\n"), 2);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Scenario teamIndex is out of range. Must be between -1 and 9.\n"),
              0);

    // No players at all still opens one slot; a random map counts what its generator allows
    // and takes no teams.
    PlayerSetup empty = SlotsOnTheirOwnTeams();
    empty.ApplyGalaxyScenario(GalaxyScenario(), S::Available);
    EXPECT_EQ(empty.slots[0].status, S::Available);
    EXPECT_EQ(empty.slots[1].status, S::Closed);

    GalaxyScenario random = ScenarioWithTeams({7, 7});
    random.useRandomGenerator = true;
    for (int players : {4, 9}) {
        GalaxyScenarioRandomizer::StarParams star;
        star.maxPlayerCount = players;
        random.randomizerParams.stars.Add(star);
    }
    PlayerSetup many = SlotsOnTheirOwnTeams();
    many.ApplyGalaxyScenario(random, S::Available);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(many.slots[i].status, S::Available) << "13 players fill the ten slots; " << i;
        EXPECT_EQ(many.slots[i].teamIndex, i) << i;
    }
}

TEST(PlayerSetupSingleGame, TheLocalHumanTakesTheNewPlayersSlotAndTheOtherOpenSlotsPlayAsComputers) {
    HeadlessGame game;
    game.AddTestPlayerDefinition("PlayerTechLoyalist");
    game.LoadRegistry();
    PlayerSetup setup;
    const std::u16string longName(60, u'n');
    GalaxyScenario scenario = ScenarioWithTeams({-1, -1, -1});
    scenario.fileChecksum = 0x5EED;
    setup.SetUpSinglePlayerNewGame(scenario, longName.c_str(), 12, 34, 5);
    EXPECT_EQ(setup.type, PlayerSetupType::SinglePlayerNewGame);
    EXPECT_EQ(setup.scenarioFileChecksum, 0x5EED) << "the game carries its scenario file's checksum";
    const PlayerSetupSlot& local = setup.slots[0];
    EXPECT_EQ(local.status, S::Human);
    EXPECT_EQ(local.networkPlayerID, 0u);
    EXPECT_EQ(std::u16string(local.name.CStr()), longName.substr(0, 49)) << "cut to the slot's name";
    EXPECT_EQ(local.themeIndex, 12);
    EXPECT_EQ(local.pictureIndex, 34);
    EXPECT_EQ(local.colorIndex, 5);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(setup.slots[i].status, S::AI) << i;
        EXPECT_NE(setup.slots[i].colorIndex, 5) << "the colour moved out of the way";
    }
    for (int i = 3; i < 10; ++i) EXPECT_EQ(setup.slots[i].status, S::Closed) << i;
    EXPECT_TRUE(setup.CanStartGame());
}

}  // namespace
}  // namespace Zorv::Testing
