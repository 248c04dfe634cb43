// The starbases' periodic steps: only on every fiftieth tick, half a second each, and the
// construction of one still being built goes on.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/types/planets/star_base.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class StarBaseSystemTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        game.AddSampleDefinition(
            "StarBaseA", "StarBase.entity",
            {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
             {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType \"StarBaseUpgradeLogistics\"",
              "UpgradeTypeCount 0"}});
        game.LoadRegistry();
    }
    void TearDown() override {
        game.ReleaseAll();
        g_MeshSystem->ClearMock();
        game.SetGameTick(0);
    }
};

TEST_F(StarBaseSystemTest, ConstructionStepsOnlyOnEveryFiftiethTick) {
    ReportRecorder reports;
    auto* building = static_cast<StarBase*>(game.Create("StarBaseA"));
    auto* built = static_cast<StarBase*>(game.Create("StarBaseA"));
    ASSERT_NE(building, nullptr);
    ASSERT_NE(built, nullptr);
    built->CompleteConstruction(nullptr);
    reports.Clear();
    StarBaseSystem& system = game.GetGalaxy().m_StarBaseSystem;
    EXPECT_EQ(system.period, 50);
    EXPECT_EQ(system.elapsed, 0.5f);
    const float buildTime = building->GetBuildTime();
    ASSERT_GT(buildTime, 0.5f);

    game.SetGameTick(49);
    system.Update(49);
    EXPECT_EQ(building->nextConstructionPerc, 0.0f);
    game.SetGameTick(50);
    system.Update(50);
    EXPECT_FLOAT_EQ(building->nextConstructionPerc, 0.5f / buildTime);
    EXPECT_FALSE(building->IsConstructionFinished());
    game.SetGameTick(100);
    system.Update(100);
    EXPECT_FLOAT_EQ(building->nextConstructionPerc, 1.0f / buildTime);
    // A finished starbase stays finished.
    EXPECT_TRUE(built->IsConstructionFinished());
    EXPECT_EQ(built->nextConstructionPerc, 1.0f);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
