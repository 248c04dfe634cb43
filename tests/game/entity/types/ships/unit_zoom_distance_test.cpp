// How close the camera may come to a unit: its spatial radius times its definition's
// minZoomDistanceMult, for every large-ship kind, space mines and cannon shells.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/types/ships/cannon_shell.h"
#include "game/entity/types/ships/space_mine.h"
#include "ship_kinds_fixture.h"

namespace Zorv {
namespace {

// Extends the ship kinds with a space mine and a cannon shell, so that one table can cover all of
// them.
class UnitZoomDistanceTest : public Testing::ShipKindsTest {
protected:
    void AddMoreDefinitions() override {
        // The base call must stay: it adds the definitions behind the ships that the first four
        // cases create.
        ShipKindsTest::AddMoreDefinitions();
        // The replacements take the mine's ability name out and give the shell another impact
        // buff, so these samples no longer refer to the names they came with.
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
        game.AddSampleDefinition("ShellA", "CannonShell.entity",
                                 {{"buffToApplyOnImpact \"BuffShellImpact\"", "buffToApplyOnImpact \"BuffQuiet\""}});
    }
    void TearDown() override {
        // Entities made by the test are released while the base fixture is still standing.
        game.ReleaseAll();
        ShipKindsTest::TearDown();
    }
};

TEST_F(UnitZoomDistanceTest, TheMinimumZoomDistanceIsTheRadiusTimesTheDefinitionsMultiplier) {
    struct Case {
        std::string kind;
        std::function<Entity*()> create;
        float multiplier;  // the sample definition's minZoomDistanceMult
    };
    const std::vector<Case> cases = {
        {"capital ship", [this] { return static_cast<Entity*>(NewCapitalShip(0)); }, 1.25f},
        {"titan", [this] { return static_cast<Entity*>(NewTitan(0)); }, 1.25f},
        {"cosmetic", [this] { return static_cast<Entity*>(NewCosmetic(0)); }, 1.25f},
        {"frigate", [this] { return static_cast<Entity*>(NewFrigate(0)); }, 1.5f},
        {"space mine", [this] { return game.Create("MineA"); }, 1.25f},
        {"cannon shell", [this] { return game.Create("ShellA"); }, 4.5f},
    };
    for (const Case& c : cases) {
        // All kinds share the checks below, so the trace tells which one failed.
        SCOPED_TRACE(c.kind);
        Entity* entity = c.create();
        ASSERT_NE(entity, nullptr);
        ASSERT_NE(entity->GetISpatialPtr(), nullptr);
        ASSERT_NE(entity->GetIUserInterfacePtr(), nullptr);
        // A radius set by hand makes the result depend on the multiplier alone: 40 gives 50 at
        // 1.25, 60 at 1.5 and 180 at 4.5. It is set after creation, so the distance has to be
        // worked out from the current radius when asked.
        entity->GetISpatialPtr()->radius = 40.0f;
        EXPECT_FLOAT_EQ(entity->GetIUserInterfacePtr()->GetMinZoomDistance(), 40.0f * c.multiplier);
    }
}

}  // namespace
}  // namespace Zorv
