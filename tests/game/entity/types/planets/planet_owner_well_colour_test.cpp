// A planet changing hands fades its gravity well towards the new owner's player colour (its
// alpha unscaled), or towards the default gravity-well colour when nobody holds it any more; the fade
// starts from the colour the well shows at that moment.
#include "game/entity/types/planets/planet.h"

#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/hud_color.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Runs owner changes in a started two-player global game whose colour table, rule constants and
// default well colour belong to the test. SetUp points globals at members of the fixture and
// TearDown takes them back, so no later test reads a destroyed object.
class PlanetOwnerWellColour : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetTerran", "Planet.entity",
                                 {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
                                  {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
                                  {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus "
                                   "\"PlanetBonusCrystalCaves\"",
                                   "possibleRandomPlanetBonusesCount 0"}});
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        SetPlanetRuleConstants(&constants);
        // The old table pointer is kept because the replacement is a member that dies with the
        // fixture.
        previousColours = g_HUDColor;
        g_HUDColor = &colours;
        // Player 1 plays the fourth colour of the table.
        colours.playerColors[3] = Color(0.9f, 0.1f, 0.3f, 0.5f);
        colours.playerColors[1] = Color(0.0f, 1.0f, 0.0f, 1.0f);
        // Slot 1 points at colour index 3 while table entry 1 is plain green. A lookup by player
        // index instead of colour index would therefore show green and fail.
        g_Game->GetGalaxy().GetPlayerSystem()->GetPlayerSetup().slots[1].colorIndex = 3;
        IOrbitBody::SetDefaultGravityWellColor(kDefault);
        SetTime(100.0);
    }
    void TearDown() override {
        // The default colour is static state shared by all orbit bodies, so it outlives the galaxy
        // unless it is put back here.
        IOrbitBody::SetDefaultGravityWellColor(Color());
        g_HUDColor = previousColours;
        SetPlanetRuleConstants(nullptr);
        game.StopGlobalGame();
        g_MeshSystem->ClearMock();
    }
    // Tick and seconds are set together at 100 ticks a second: 101.5 s becomes tick 10150.
    static void SetTime(double s) { g_TimeSystem->SetGameTime(static_cast<int>(s * 100.0), s); }
    static Color WellColour(const Planet* planet) {
        Color c;
        planet->GetIOrbitBodyPtr()->GetGravityWellColor(c);
        return c;
    }

    static void ExpectColour(const Color& actual, const Color& expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f);
        EXPECT_NEAR(actual.g, expected.g, 1e-5f);
        EXPECT_NEAR(actual.b, expected.b, 1e-5f);
        EXPECT_NEAR(actual.a, expected.a, 1e-5f);
    }

    static constexpr Color kDefault{0.2f, 0.2f, 0.2f, 0.4f};
    PlanetRuleConstants constants;
    HUDColor colours;
    HUDColor* previousColours = nullptr;
};

TEST_F(PlanetOwnerWellColour, TheWellFadesToTheNewOwnersColourOrToTheDefault) {
    Planet* planet = static_cast<Planet*>(game.CreateInGlobalGame("PlanetTerran"));
    ASSERT_NE(planet, nullptr);
    planet->SetUpPlayerOrbitBodyInfo();
    planet->allegiance = 1.0f;  // wholly loyal: the well shows the faded colour itself
    {
        ReportRecorder reports;
        planet->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
        EXPECT_TRUE(reports.Asserts().empty());
    }
    // Written again after the owner change, so that the expected colours do not depend on the
    // allegiance the change leaves behind.
    planet->allegiance = 1.0f;
    // The owner changed at 100.0 s; 1.5 s later the fade must have arrived.
    SetTime(101.5);
    {
        SCOPED_TRACE("player 1's colour as the table holds it, not the table's second entry");
        ExpectColour(WellColour(planet), Color(0.9f, 0.1f, 0.3f, 0.5f));
    }

    // Half way back to nobody.
    {
        ReportRecorder reports;
        planet->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
        EXPECT_TRUE(reports.Asserts().empty());
    }
    planet->allegiance = 1.0f;
    // The second fade began at 101.5 s, so this is 0.75 s into its 1.5 s. Each channel is the mean
    // of both ends: red (0.9 + 0.2) / 2 = 0.55, alpha (0.5 + 0.4) / 2 = 0.45.
    SetTime(102.25);
    ExpectColour(WellColour(planet), Color(0.55f, 0.15f, 0.25f, 0.45f));
    SetTime(103.0);
    ExpectColour(WellColour(planet), kDefault);
}

}  // namespace
}  // namespace Zorv::Testing
