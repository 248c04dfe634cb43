// A titan's gained experience is booked in its owner's titan-experience statistic, and a titan
// at the top level gains nothing, in its points or in the statistic.
#include <gtest/gtest.h>

#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_state_parts.h"
#include "game/session/game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

constexpr int kTitanExperienceStat = 21;
constexpr int kCapitalShipExperienceStat = 22;

class TitanExperienceStatistics : public Testing::LargeShipTest {
protected:
    Titan* NewCreatedTitan(int owner) {
        Titan* titan = NewTitan(owner);
        {
            Testing::ReportRecorder quiet;  // the sample's mesh entries name research absent here
            titan->OnCreated();
        }
        game.ProcessCreated();
        return titan;
    }
};

TEST_F(TitanExperienceStatistics, GainedExperienceIsBookedForTheOwnerUntilTheTopLevel) {
    ASSERT_NE(g_Game, nullptr);
    const bool wasStarted = TheGame()->isSimulationStarted;
    TheGame()->isSimulationStarted = true;
    Testing::RecordingGameEvents events;
    Titan* titan = NewCreatedTitan(0);
    const PlayerMiscStats& stats = Player(0).GetStats().playerMiscStats;
    const float titanBefore = stats.values[kTitanExperienceStat];
    const float shipsBefore = stats.values[kCapitalShipExperienceStat];
    struct Case {
        int level;
        float amount;
        float booked;
        float pointsAdded;
    };
    const Case cases[] = {
        {0, 40.0f, 40.0f, 40.0f},
        {8, 25.0f, 25.0f, 25.0f},
        // At the top level nothing is counted at all.
        {9, 500.0f, 0.0f, 0.0f},
    };
    float booked = 0.0f;
    for (const Case& c : cases) {
        if (c.level > titan->m_ExperienceLevel) titan->RaiseExperienceLevel(c.level);
        const float points = titan->ExperiencePoints;
        titan->AddExperience(c.amount);
        booked += c.booked;
        EXPECT_FLOAT_EQ(stats.values[kTitanExperienceStat] - titanBefore, booked) << c.level;
        EXPECT_FLOAT_EQ(titan->ExperiencePoints - points, c.pointsAdded) << c.level;
    }
    EXPECT_FLOAT_EQ(stats.values[kCapitalShipExperienceStat], shipsBefore) << "a titan is no capital ship";
    EXPECT_FLOAT_EQ(Player(1).GetStats().playerMiscStats.values[kTitanExperienceStat], 0.0f);
    TheGame()->isSimulationStarted = wasStarted;
}

}  // namespace
}  // namespace Zorv
