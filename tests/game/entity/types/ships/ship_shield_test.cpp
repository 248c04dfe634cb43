// Capital ships, titans, cosmetic ships and frigates build their shield part from their
// definition's shield section: the mesh named by "ShieldMeshName" (none for an empty name) and
// whether the shield is drawn ("renderShield", which does not stop the mesh from loading).
#include <gtest/gtest.h>

#include <string>

#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/shield.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

class ShipShieldTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("CosmeticA", "Cosmetic.entity",
                                 {{"ability:0 \"TitanAbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"TitanAbilityB\"", "ability:1 \"\""},
                                  {"ability:2 \"TitanAbilityC\"", "ability:2 \"\""},
                                  {"ability:3 \"TitanAbilityD\"", "ability:3 \"\""},
                                  {"ability:4 \"TitanUltimate\"", "ability:4 \"\""}});
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("FrigateShielded", "Frigate.entity",
                                 {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""},
                                  {"ShieldMeshName \"\"\nrenderShield TRUE", "ShieldMeshName \"FrigateShield\"\nrenderShield FALSE"}});
    }
};

TEST_F(ShipShieldTest, EachShipKindTakesItsShieldMeshAndDrawFlagFromItsDefinition) {
    struct Case {
        const char* definition;
        bool hasMesh;
        bool rendered;
    };
    // The samples: "CapitalShield" drawn, "TitanShield" and "CosmeticShield" not drawn, the
    // frigate without a shield mesh but drawn; the edited frigate with a mesh, not drawn.
    const Case cases[] = {
        {"CapitalShipA", true, true}, {"TitanA", true, false},     {"CosmeticA", true, false},
        {"FrigateA", false, true},    {"FrigateShielded", true, false},
    };
    Testing::ReportRecorder reports;
    for (const Case& c : cases) {
        Entity* ship = game.Create(c.definition);
        ASSERT_NE(ship, nullptr) << c.definition;
        const IShield* shield = ship->GetIShieldPtr();
        ASSERT_NE(shield, nullptr) << c.definition;
        EXPECT_EQ(shield->GetShieldMesh() != nullptr, c.hasMesh) << c.definition;
        EXPECT_EQ(shield->IsShieldRendered(), c.rendered) << c.definition;
        game.Release(ship);
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv
