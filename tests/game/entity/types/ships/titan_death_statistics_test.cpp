// A titan's death books no kill in its killer's combat statistics, unlike a capital ship's.
#include <gtest/gtest.h>

#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_state_parts.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

class TitanDeathStatistics : public Testing::LargeShipTest {};

TEST_F(TitanDeathStatistics, TheKillerOfATitanCountsNoCapitalShipKill) {
    Testing::RecordingGameEvents events;
    CapitalShip* killer = NewCapitalShip(1);
    Titan* titan = NewTitan(2);
    CapitalShip* ship = NewCapitalShip(2);
    titan->Kill(killer, false);
    EXPECT_FLOAT_EQ(killer->GetStat(IStats::StatType::NumCapitalShipsKilled), 0.0f) << "a titan is no capital ship";
    // Every statistic except the two for damage must still be zero, so the titan's death cannot
    // have been booked under some other kind of kill either.
    for (int stat = 0; stat < IStats::StatType::Count; ++stat) {
        if (stat == IStats::StatType::HullDamageDone || stat == IStats::StatType::ShieldDamageDone) continue;
        EXPECT_FLOAT_EQ(killer->GetStat(stat), 0.0f) << stat;
    }
    // The counter-check: a capital ship of the same owner, killed by the same killer in the same
    // way, does count. The zeros above therefore come from the victim being a titan.
    ship->Kill(killer, false);
    EXPECT_FLOAT_EQ(killer->GetStat(IStats::StatType::NumCapitalShipsKilled), 1.0f);
}

}  // namespace
}  // namespace Zorv
