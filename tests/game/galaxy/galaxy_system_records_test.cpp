// The records of the galaxy's systems in the galaxy section: they come back from a saved
// game in both archive forms.
#include <gtest/gtest.h>

#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

TEST(GalaxySystemRecords, TheSystemsStateRoundTripsThroughTextAndBinary) {
    Testing::HeadlessGame game;
    game.LoadRegistry();
    Galaxy first, second, third;
    first.m_SensorSystem.lastUpdateFrame = 150;
    first.m_DamageSystem.lastUpdateTime = 4.25f;
    auto io = [](Galaxy& galaxy, bool reading) {
        return [&galaxy, reading](Archive& archive) {
            if (reading) {
                galaxy.ReadContents(archive);
            } else {
                galaxy.WriteContents(archive);
            }
        };
    };
    EXPECT_TRUE(game.RecordRoundTrips(io(first, false), io(second, true), io(second, false), io(third, true),
                                      io(third, false)));
    EXPECT_EQ(third.m_SensorSystem.lastUpdateFrame, 150);
    EXPECT_FLOAT_EQ(third.m_DamageSystem.lastUpdateTime, 4.25f);
    EXPECT_EQ(third.GetCheckSum(true), first.GetCheckSum(true));
    const std::string text = game.RecordText(io(first, false));
    for (const char* key : {"numShipsInHyperspace", "lastUpdateFrame", "playerOrbitBodyInfoUpdater", "planetAIUpdater",
                            "deadEntities", "lastUpdateTime", "damageUpdater", "debrisUpdater"}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    for (Galaxy* galaxy : {&first, &second, &third}) galaxy->SetIsStartedUp(false);
}

}  // namespace
}  // namespace Zorv
