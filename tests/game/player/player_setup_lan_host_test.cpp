// The slots a hosted scenario opens: its players' teams on their slots (a team out of range
// reported and kept), at least one slot open, a random map by its largest player count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/galaxy/galaxy_scenario.h"
#include "game/player/player_setup.h"
#include "support/report_recorder.h"
#include "support/scenario_fixtures.h"

namespace Zorv::Testing {
namespace {

GalaxyScenario WithTeams(std::initializer_list<int> teams) {
    GalaxyScenario scenario;
    for (int team : teams) {
        GalaxyScenarioPlayer player = MakeScenarioPlayer(u"P", GalaxyScenarioPlayer::PlayerType::Normal);
        player.teamIndex = team;
        scenario.players.Add(player);
    }
    return scenario;
}

TEST(PlayerSetupLANHost, AScenarioOpensItsPlayersSlotsWithTheirTeamsAndClosesTheRest) {
    ReportRecorder reports;
    PlayerSetup setup;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        setup.slots[i].teamIndex = i;
        setup.slots[i].status = PlayerSetupSlotStatus::AI;
    }
    setup.ApplyGalaxyScenario(WithTeams({-1, 5, 12}), PlayerSetupSlotStatus::AvailableForFriend);
    EXPECT_EQ(setup.slots[0].teamIndex, 0) << "-1 keeps the slot's team";
    EXPECT_EQ(setup.slots[1].teamIndex, 5);
    EXPECT_EQ(setup.slots[2].teamIndex, 2) << "out of range: kept";
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        EXPECT_EQ(setup.slots[i].status, i < 3 ? PlayerSetupSlotStatus::AvailableForFriend : PlayerSetupSlotStatus::Closed)
            << i;
        EXPECT_EQ(setup.slots[i].canBeAvailable, i < 3) << i;
    }
    // The out-of-range team is an error of the scenario, not a log line.
    EXPECT_TRUE(reports.Logs().empty());
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{u"Scenario teamIndex is out of range. Must be between -1 and 9.\n"});

    // A map without players still opens one slot; a random map opens as many as it can hold.
    setup.ApplyGalaxyScenario(GalaxyScenario(), PlayerSetupSlotStatus::Available);
    EXPECT_EQ(setup.slots[0].status, PlayerSetupSlotStatus::Available);
    EXPECT_EQ(setup.slots[1].status, PlayerSetupSlotStatus::Closed);
    GalaxyScenario random;
    random.useRandomGenerator = true;
    random.randomizerParams = MakeRandomizerParams();
    random.players = WithTeams({7}).players;
    setup.ApplyGalaxyScenario(random, PlayerSetupSlotStatus::Available);
    const int count = random.randomizerParams.GetMaxPlayerCount();
    ASSERT_GT(count, 1);
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        EXPECT_EQ(setup.slots[i].status == PlayerSetupSlotStatus::Available, i < count) << i;
    }
    EXPECT_EQ(setup.slots[0].teamIndex, 0) << "a random map places no teams";
}

}  // namespace
}  // namespace Zorv::Testing
