// The colour table's lookups: transparent black before a load, the hull's three-point range,
// the relationship and display colours seen from the local player, and indices outside the
// tables reported without reading past them.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "game/session/game.h"
#include "game/player/player_system.h"
#include "game/player/hud_color.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Compares with gtest's float tolerance of four units in the last place instead of exactly,
// because the expected values are often computed, such as 0.5f - 0.7f, and rounding may differ
// from the lookup's own arithmetic. A failure is reported at the lines here, not at the caller's.
void ExpectColour(const Color& actual, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(actual.r, r);
    EXPECT_FLOAT_EQ(actual.g, g);
    EXPECT_FLOAT_EQ(actual.b, b);
    EXPECT_FLOAT_EQ(actual.a, a);
}

TEST(HUDColorLookups, BeforeALoadEveryPlainLookupIsTransparentBlack) {
    ReportRecorder reports;
    const HUDColor table;
    // The fractions and alpha factors differ on purpose: scaling or blending zeroes must still
    // give zeroes, whatever factor goes in. Index 9 and type 7 are the last valid ones, so none of
    // these calls may be reported.
    const Color lookups[] = {table.GetChatTextContextColor(ChatTextContext::QELSentWhisper),
                             table.GetPlayerColor(3, 0.5f),
                             table.GetPlayerColorByIndex(9, 2.0f),
                             table.GetHullColor(0.3f, 0.7f),
                             table.GetAntiMatterColor(0.5f, 1.0f),
                             table.GetConstructionColor(1.0f, 1.0f),
                             table.GetDeconstructionColor(0.0f, 1.0f),
                             table.GetTravelGridColor(),
                             table.GetTravelLineBaseColor(2, 1.0f),
                             table.GetTravelLinePulseColor(7, true, 1.0f),
                             table.GetPlanetRangeColor(1.0f),
                             table.GetPlayerDisplayColor(-1, 0.4f)};
    for (const Color& c : lookups) ExpectColour(c, 0.0f, 0.0f, 0.0f, 0.0f);
    // The relationship and enemy colours take the alpha given, not the table's.
    ExpectColour(table.GetRelationshipColor(-1, 0.5f, 1.0f), 0.0f, 0.0f, 0.0f, 0.5f);
    ExpectColour(table.GetEnemyColor(0.5f, 0.25f), 0.0f, 0.0f, 0.0f, 0.25f);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(HUDColorLookups, HullRunsThroughItsMiddleAndExtrapolates) {
    HUDColor table;
    table.minHull = Color{1.0f, 0.0f, 0.0f, 1.0f};
    table.middleHull = Color{0.5f, 0.5f, 0.0f, 0.8f};
    table.maxHull = Color{0.0f, 1.0f, 0.0f, 0.6f};
    // Half is where the two straight parts meet, so the stored colour has to come back exactly.
    EXPECT_EQ(table.GetHullColor(0.5f, 1.0f), table.middleHull);
    // 0.25 is halfway from minimum to middle: red (1 + 0.5) / 2 = 0.75, green 0.25 and alpha (1 +
    // 0.8) / 2 = 0.9.
    ExpectColour(table.GetHullColor(0.25f, 1.0f), 0.75f, 0.25f, 0.0f, 0.9f);
    // Past the maximum on the middle-to-maximum line: 2 x (1.2 - 0.5) = 1.4 of the way.
    ExpectColour(table.GetHullColor(1.2f, 1.0f), 0.5f - 0.7f, 0.5f + 0.7f, 0.0f, 0.8f - 0.28f);
    // The second argument scales alpha alone: 0.6 x 0.5 = 0.3, while green stays at 1.
    ExpectColour(table.GetHullColor(1.0f, 0.5f), 0.0f, 1.0f, 0.0f, 0.3f);
}

TEST(HUDColorLookups, PlayersOutsideTheTenSlotsAndMissingPlayersTakeTheNPCColour) {
    ReportRecorder reports;
    HUDColor table;
    table.playerColorNPC = Color{0.2f, 0.3f, 0.4f, 0.8f};
    table.unknown = Color{0.9f, 0.9f, 0.9f, 0.5f};
    // 12, -1 and 10 lie outside the slots. 4 lies inside them, but no game runs here and so no
    // such player exists; its own slot is still transparent black, which would show if it were
    // used.
    for (int index : {12, -1, 10, 4}) ExpectColour(table.GetPlayerColor(index, 1.0f), 0.2f, 0.3f, 0.4f, 0.8f);
    ExpectColour(table.GetPlayerColor(-1, 0.5f), 0.2f, 0.3f, 0.4f, 0.4f);
    // Without team colours no owner is "unknown" with its alpha scaled.
    ExpectColour(table.GetPlayerDisplayColor(-1, 0.4f), 0.9f, 0.9f, 0.9f, 0.2f);
    // A null entity is treated like a missing owner: alpha 0.5 x 0.4 = 0.2.
    ExpectColour(table.GetEntityDisplayColor(nullptr, 0.4f), 0.9f, 0.9f, 0.9f, 0.2f);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(HUDColorLookups, IndicesOutsideTheTablesAreReportedAndGiveNoEntry) {
    ReportRecorder reports;
    HUDColor table;
    // White in the valid entries makes a wrong read visible: an index clamped to the last entry
    // would return white instead of transparent black.
    for (Color& c : table.travelLineBaseColors) c = Color{1.0f, 1.0f, 1.0f, 1.0f};
    for (Color& c : table.chatTextContextColors) c = Color{1.0f, 1.0f, 1.0f, 1.0f};
    table.negative = Color{1.0f, 0.0f, 0.0f, 0.5f};
    ExpectColour(table.GetTravelLineBaseColor(8, 1.0f), 0.0f, 0.0f, 0.0f, 0.0f);
    ExpectColour(table.GetTravelLinePulseColor(-1, 1.0f), 0.0f, 0.0f, 0.0f, 0.0f);
    ExpectColour(table.GetChatTextContextColor(ChatTextContext::Count), 0.0f, 0.0f, 0.0f, 0.0f);
    ExpectColour(table.GetPlayerColorByIndex(10, 1.0f), 0.0f, 0.0f, 0.0f, 0.0f);
    // One report for each of the four lookups above.
    EXPECT_EQ(reports.CountAsserts(u"false"), 4);
    reports.Clear();
    // The substitute flag gives "negative" with the alpha scaled alike, whatever the type.
    ExpectColour(table.GetTravelLineBaseColor(3, true, 0.5f), 1.0f, 0.0f, 0.0f, 0.25f);
    ExpectColour(table.GetTravelLinePulseColor(3, true, 1.0f), 1.0f, 0.0f, 0.0f, 0.5f);
    EXPECT_TRUE(reports.IsEmpty());
}

// Runs a real game with two players, because the relationship colours depend on who the local
// player is.
class HUDColorInAGame : public testing::Test {
protected:
    // The order matters: the player definition must be there when the registry loads, the registry
    // before the game starts, and the game before its players are created.
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(2);
        table.minAllianceNeutral = Color{0.0f, 0.0f, 0.0f, 0.1f};
        table.maxAllianceNeutral = Color{0.2f, 0.4f, 0.6f, 0.9f};
        table.minAllianceActivePlayer = Color{0.0f, 0.0f, 0.0f, 1.0f};
        table.maxAllianceActivePlayer = Color{0.0f, 1.0f, 0.0f, 0.3f};
    }
    // The setting is global and outlives the fixture, so it is switched off here for the tests
    // that follow in the same process.
    void TearDown() override {
        game.StopGlobalGame();
        g_Settings->SetBool(HUDColor::kShowTeamColorsSetting, false);
    }
    HeadlessGame game;
    HUDColor table;
};

TEST_F(HUDColorInAGame, RelationshipColourKeepsTheRangeColourAndTakesTheGivenAlpha) {
    ExpectColour(table.GetRelationshipColor(-1, 0.5f, 1.0f), 0.2f, 0.4f, 0.6f, 0.5f);
    // Halfway between the neutral colours, 0.2 / 2 = 0.1 for red. Alpha stays at the given 0.5,
    // not at the blended (0.1 + 0.9) / 2.
    ExpectColour(table.GetRelationshipColor(-1, 0.5f, 0.5f), 0.1f, 0.2f, 0.3f, 0.5f);
    const int active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    ASSERT_GE(active, 0);
    ExpectColour(table.GetRelationshipColor(active, 1.0f, 1.0f), 0.0f, 1.0f, 0.0f, 1.0f);
}

TEST_F(HUDColorInAGame, TeamColoursCarryTheGivenAlphaOnce) {
    g_Settings->SetBool(HUDColor::kShowTeamColorsSetting, true);
    // Applying the alpha twice would give 0.25, and multiplying it by the table's 0.9 would give
    // 0.45; both would fail here.
    ExpectColour(table.GetPlayerDisplayColor(-1, 0.5f), 0.2f, 0.4f, 0.6f, 0.5f);
    ExpectColour(table.GetEntityDisplayColor(nullptr, 0.4f), 0.2f, 0.4f, 0.6f, 0.4f);
}

}  // namespace
}  // namespace Zorv::Testing
