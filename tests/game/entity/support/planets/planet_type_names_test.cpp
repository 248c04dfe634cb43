// The game's planet type names: one entry per distinct type name in the order the planets
// first show it (letter case counts), each planet keeping the index of its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_type_names.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class PlanetTypeNamesTest : public testing::Test {
protected:
    // A planet definition whose two mesh entries both carry the type name.
    void AddPlanet(const std::string& name, const std::string& typeName) {
        // The search text has to match the sample definition exactly. The pair is listed twice in
        // the call below because the type name stands in both mesh entries.
        const std::string from = "typeNameStringID \"IDS_PLANETTYPE_TERRAN\"";
        const std::string to = "typeNameStringID \"" + typeName + "\"";
        // The other replacements take out the ability, the ruin type and the bonuses, so these
        // planets do not name definitions that the fixture never adds. A bonus count has to drop
        // to 0 together with its bonus lines, or the count and the lines would disagree.
        game.AddSampleDefinition(name, "Planet.entity",
                                 {{from, to},
                                  {from, to},
                                  {"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
                                  {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
                                  {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"",
                                   "requiredPlanetBonusesCount 0"},
                                  {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus "
                                   "\"PlanetBonusCrystalCaves\"",
                                   "possibleRandomPlanetBonusesCount 0"}});
    }
    void SetUp() override {
        {
            // The recorder lives only in this inner block, so reports raised while the mock mesh
            // is set are caught here and later ones are not.
            ReportRecorder quiet;
            MeshSystem::MockInfo info;
            info.boundingRadius = 500.0f;
            g_MeshSystem->SetMock(info);
        }
        AddPlanet("PlanetTerranA", "IDS_PLANETTYPE_TERRAN");
        AddPlanet("PlanetTerranB", "IDS_PLANETTYPE_TERRAN");
        AddPlanet("PlanetIce", "IDS_PLANETTYPE_ICE");
        AddPlanet("PlanetTerranLower", "IDS_PLANETTYPE_terran");
        // The registry is loaded after the last AddPlanet, so that all four definitions are
        // present when it is built.
        game.LoadRegistry();
    }
    // The name table and the mesh mock are global and outlive the fixture, so each test has to
    // leave them empty for the next one.
    void TearDown() override {
        g_PlanetTypeNames.Clear();
        g_MeshSystem->ClearMock();
    }
    static int IndexOf(Entity* planet) { return planet->GetIPlanetPtr()->typeNameIndex; }

    HeadlessGame game;
};

// The table is cleared first so the result does not depend on what another test left; -1 is the
// answer for a name that is not found.
TEST_F(PlanetTypeNamesTest, AnEmptyTableFindsNothing) {
    g_PlanetTypeNames.Clear();
    EXPECT_EQ(FindPlanetTypeNameIndex(u"IDS_PLANETTYPE_TERRAN"), -1);
}

TEST_F(PlanetTypeNamesTest, PlanetsOfOneTypeNameShareAnIndexAndLetterCaseMakesANewOne) {
    std::vector<Entity*> planets;
    // Ice comes first although it was defined third, which shows that the indices follow the order
    // of the planets in the list and not the order of their definitions.
    for (const char* name : {"PlanetIce", "PlanetTerranA", "PlanetTerranLower", "PlanetTerranB"}) {
        Entity* planet = game.Create(name);
        ASSERT_NE(planet, nullptr) << name;
        planets.push_back(planet);
    }
    // The list may hold null entries. They are passed over without adding a name, and the indices
    // of the real planets stay as they are.
    Entity* notAPlanet = nullptr;
    planets.push_back(notAPlanet);
    // A table left from an earlier game is emptied first.
    g_PlanetTypeNames.Add(u"IDS_PLANETTYPE_DESERT");
    FillPlanetTypeNames(planets);

    // Four planets give three names: TerranA and TerranB share one, while the lower-case spelling
    // gets its own.
    ASSERT_EQ(g_PlanetTypeNames.Size(), 3);
    EXPECT_EQ(std::u16string(g_PlanetTypeNames[0]), u"IDS_PLANETTYPE_ICE");
    EXPECT_EQ(std::u16string(g_PlanetTypeNames[1]), u"IDS_PLANETTYPE_TERRAN");
    EXPECT_EQ(std::u16string(g_PlanetTypeNames[2]), u"IDS_PLANETTYPE_terran");
    EXPECT_EQ(IndexOf(planets[0]), 0);
    EXPECT_EQ(IndexOf(planets[1]), 1);
    EXPECT_EQ(IndexOf(planets[2]), 2);
    EXPECT_EQ(IndexOf(planets[3]), 1) << "two definitions of one type name are one type";
    // The name added before the fill can no longer be found, so filling replaces the table and
    // does not append to it.
    EXPECT_EQ(FindPlanetTypeNameIndex(u"IDS_PLANETTYPE_DESERT"), -1);
}

}  // namespace
}  // namespace Zorv::Testing
