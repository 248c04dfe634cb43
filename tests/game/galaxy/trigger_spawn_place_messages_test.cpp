// A trigger that spawns a unit at a body: what the body builds, and the report naming the
// body's entity id when it cannot take the unit.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class TriggerSpawnPlaceMessages : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            // The recorder lives only for this block, so it takes the reports made while the mock
            // is set and none from the loading below.
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("StarA", "Star.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        game.AddSampleDefinition("CapitalA", "CapitalShip.entity");
        game.AddSampleDefinition("ModuleA", "PlanetModuleStandard.entity");
        game.LoadRegistry();
    }
    // The mock sits on the global mesh system, so it is taken off again for the tests that follow.
    void TearDown() override { g_MeshSystem->ClearMock(); }
};

// Widens char by char without decoding, which is right for ASCII text such as the decimal digits
// of an id.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

TEST_F(TriggerSpawnPlaceMessages, AStarBuildsShipsButTakesNoModuleAndIsNamedByItsId) {
    Entity* star = game.Create("StarA");
    ASSERT_NE(star, nullptr);
    // The id is known only once the star exists, so the expected error text is put together at run
    // time.
    const std::u16string id = Wide(std::to_string(star->GetEntityID()));
    struct Case {
        const Char* defName;
        EntityType::Enum type;  // the list the unit would join
        int created;        // how many units join it
        std::u16string error;  // empty: no report
    };
    // All rows use the same star. The two ships join their lists without the report, the module
    // leaves its list as it was and gives one error ending in the star's id.
    const Case cases[] = {
        {u"FrigateA", EntityType::Frigate, 1, u""},
        {u"CapitalA", EntityType::CapitalShip, 1, u""},
        {u"ModuleA", EntityType::PlanetModuleStandard, 0, u"AddPlanetModule Failed - PlanetID does not exist: " + id + u"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StringConvert::ToUtf8(c.defName));
        ITriggerAction spawn;
        spawn.type = TriggerActionType::SPAWN_UNITTYPE_A_NEAR_B;
        spawn.defName.SetName(c.defName);
        // The body is named by its entity id, the same number that the error text repeats.
        spawn.intParam = star->GetEntityID();
        spawn.intParam2 = 1;
        // Units from earlier rows stay in the galaxy, so the check is on growth: before + 1 for a
        // ship, before + 0 for the module.
        const int before = game.GetGalaxy().GetEntityListOfType(c.type).Size();
        // A new recorder for each row, so that an error from one row is not counted in the next.
        ReportRecorder reports;
        spawn.Execute(game.GetGalaxy());
        if (c.error.empty()) {
            // Only the message about the missing planet is ruled out; other errors raised while
            // the ship is built do not fail the row.
            for (const std::u16string& e : reports.Errors()) {
                EXPECT_EQ(e.find(u"Failed - PlanetID does not exist"), std::u16string::npos) << StringConvert::ToUtf8(e.c_str());
            }
        } else {
            EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, c.error), 1);
        }
        EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(c.type).Size(), before + c.created);
    }
}

}  // namespace
}  // namespace Zorv::Testing
