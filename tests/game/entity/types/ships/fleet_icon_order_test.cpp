// A fleet's main-view icon belongs with the unit icons: it is grouped with them and drawn after
// the meshes, on top of them, like its members' icons.
#include <gtest/gtest.h>

#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/types/ships/fleet.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

class FleetIconOrderTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("FleetA", "Fleet.entity");
        game.AddSampleDefinition("FormationA", "FormationDefault.entity");
        game.AddSampleDefinition("PipCloudFriendlyShips", "PipCloud.entity");
    }
    void TearDown() override {
        game.ReleaseAll();
        LargeShipTest::TearDown();
    }
};

TEST_F(FleetIconOrderTest, AFleetIconIsAUnitIconDrawnAfterTheMeshes) {
    auto* fleet = static_cast<Fleet*>(game.Create("FleetA"));
    ASSERT_NE(fleet, nullptr);
    IMainViewIcon* icon = fleet->GetIMainViewIconPtr();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsUnitIcon());
    EXPECT_TRUE(icon->IsDrawnAfterMeshes());
}

}  // namespace
}  // namespace Zorv
