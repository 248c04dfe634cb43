// The garrison of a minor-faction planet: a complete garrison moves its next check on by
// "spawnTime" ± "spawnTimeVariance" (one simulation draw) and creates nothing; before that
// time nothing happens at all.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/core/gameplay_constants_sections.h"
#include "game/core/gameplay_constants_system.h"
#include "game/entity/interfaces/planets/planet.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class PlanetMinorFactionUnits : public HeadlessGameTest {
protected:
    void SetUp() override {
        previous = g_GameplayConstants;
        g_GameplayConstants = &constants;
        constants.lesserholdsData.spawnTime = 60.0f;
        constants.lesserholdsData.spawnTimeVariance = 10.0f;
        planet = std::make_unique<PlanetTestEntity>(upgradeDef.get());
        planet->SetGalaxy(&game.GetGalaxy());
        planet->minorFactionPlayerIndex = 12;
    }
    void TearDown() override {
        planet.reset();
        g_GameplayConstants = previous;
    }

    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previous = nullptr;
    std::unique_ptr<PlanetUpgradeDef> upgradeDef = MakeUpgradeDef(2);
    std::unique_ptr<PlanetTestEntity> planet;
};

TEST_F(PlanetMinorFactionUnits, ACompleteGarrisonWaitsFiftyToSeventySecondsWithOneDraw) {
    for (float start : {0.0f, -500.0f, -20.0f}) {
        planet->nextMinorFactionSpawnTime = start;
        const RandomStream before = g_Core->GetRandomStream(0);
        planet->UpdateMinorFactionUnits();
        const float moved = planet->nextMinorFactionSpawnTime - start;
        EXPECT_GE(moved, 50.0f) << start;
        EXPECT_LT(moved, 70.0f) << start;
        RandomStream once = before;
        static_cast<void>(once.GetRandomFloat());
        EXPECT_TRUE(once == g_Core->GetRandomStream(0)) << "one draw from the simulation stream";
    }
}

TEST_F(PlanetMinorFactionUnits, NothingHappensBeforeTheCheckIsDue) {
    planet->nextMinorFactionSpawnTime = 30.0f;
    const RandomStream before = g_Core->GetRandomStream(0);
    planet->UpdateMinorFactionUnits();
    EXPECT_FLOAT_EQ(planet->nextMinorFactionSpawnTime, 30.0f);
    EXPECT_TRUE(before == g_Core->GetRandomStream(0));
}

}  // namespace
}  // namespace Zorv::Testing
