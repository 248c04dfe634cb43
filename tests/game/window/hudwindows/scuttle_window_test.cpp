// The scuttle count-down: when it shows, its label for ships and planets, the seconds left
// rounded halves to even, the instant-build switch, its place above the bottom centre and the
// pointer it takes.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/font/font_id.h"
#include "engine/window/window_painter.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/research/research_debug_toggles.h"
#include "game/research/research_enums.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/scuttle_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

// The selection decides what the window shows, so the tests select an entity and then paint or
// send pointer events. The clock stands at 100 seconds throughout, and elapsed time is simulated
// by moving the start of the scuttle timer back.
class ScuttleWindowTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        // Replaces the sample's scuttle time of 10 seconds with 30, the total that every expected
        // count is worked out from.
        game.AddSampleDefinition("SquadA", "Squad.entity", {{"scuttleTime 10.000000", "scuttleTime 30.000000"}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
    }
    void SetUpGame() override {
        // Tick 10000 is 100 seconds, which is where the 100.0f in the timer starts comes from;
        // change one and the other has to follow.
        game.SetGameTick(10000);
        parent.SetArea({0, 0, 1920, 1080});
        window.definition.offsetFromBottomCenter = {0, 300};
        window.definition.size = {200, 50};
        window.definition.labelArea = {10, 0, 100, 50};
        window.definition.timeArea = {150, 0, 200, 50};
        parent.AddChild(&window);
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        parent.RemoveChild(&window);
        g_WindowPainter->Flush();
        // The toggle is shared by the whole program, and leaving it on would make later
        // count-downs read 0.
        GetInstantBuildTimesToggle().value = false;
        Testing::SelectionFixture::TearDown();
    }
    // The entity selected alone and counting down for the seconds given.
    Entity* Scuttling(const std::string& definition, float elapsed) {
        Entity* entity = Make(definition, 0);
        selection.SelectOnly(entity);
        IScuttle* scuttle = entity->GetIScuttlePtr();
        scuttle->isScuttling = true;
        // The timer takes a start time, not a duration: 12.4 seconds elapsed means a start at
        // 87.6.
        scuttle->ScuttleTimer.StartAt(100.0f - elapsed);
        return entity;
    }
    std::u16string PaintedTime() {
        // Drops earlier paints so that the count covers only this one. The label is painted first
        // and the seconds second, hence index 1; "(none)" keeps a window that painted nothing
        // apart from one showing 0.
        g_WindowPainter->Flush();
        window.Paint({0, 0});
        const int count = g_WindowPainter->GetFontTextCount();
        return count == 2 ? std::u16string(g_WindowPainter->GetFontTextInfo(1).text.CStr()) : u"(none)";
    }

    Window parent{u"Parent"};
    ScuttleWindow window;
};

TEST_F(ScuttleWindowTest, StandsAboveTheBottomCentreAtItsScaledSize) {
    // The centre is 1920 / 2 = 960, and half the width of 200 to its left gives 860. The top is
    // 1080 - 300 = 780, so the offset measures to the window's top edge, not its bottom.
    EXPECT_EQ(window.GetArea(), (Rectangle{860, 780, 1060, 830}));
    // 1001 is odd on purpose, to show how the half pixel is dropped. The window follows the
    // parent's new size without being added again.
    parent.SetArea({0, 0, 1001, 700});
    // The centre rounds toward zero: 500 - 100.
    EXPECT_EQ(window.GetArea(), (Rectangle{400, 400, 600, 450}));
}

TEST_F(ScuttleWindowTest, TheCountRoundsTheSecondsLeftHalvesToEvenAndNeverGoesBelowZero) {
    Entity* squad = Scuttling("SquadA", 12.4f);
    // Makes sure the replaced definition value is in use, as the counts below mean nothing with
    // another total.
    ASSERT_FLOAT_EQ(squad->GetIScuttlePtr()->GetScuttleTime(), 30.0f);
    EXPECT_EQ(PaintedTime(), u"18");
    struct Case {
        float elapsed;
        const char16_t* text;
    };
    // The seconds left are 17.5, 16.5, 0.4 and -15. The first two are exact halves and go to the
    // even numbers 18 and 16, 0.4 rounds to 0, and the overdue case is held at 0.
    for (const Case& c : {Case{12.5f, u"18"}, Case{13.5f, u"16"}, Case{29.6f, u"0"}, Case{45.0f, u"0"}}) {
        squad->GetIScuttlePtr()->ScuttleTimer.StartAt(100.0f - c.elapsed);
        EXPECT_EQ(PaintedTime(), c.text) << c.elapsed;
    }
    // 29 seconds would be left here, so the 0 below can come only from the instant-build switch.
    squad->GetIScuttlePtr()->ScuttleTimer.StartAt(100.0f - 1.0f);
    GetInstantBuildTimesToggle().value = true;
    EXPECT_EQ(PaintedTime(), u"0") << "an instant scuttle has nothing left";
}

TEST_F(ScuttleWindowTest, PaintsThePanelLabelAndCountInTheirAreas) {
    g_HUDColor->normal = Color(0.1f, 0.2f, 0.3f, 1.0f);
    g_HUDColor->highlight = Color(0.4f, 0.5f, 0.6f, 1.0f);
    window.SetAlpha(0.5f);
    Scuttling("SquadA", 10.0f);
    window.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetRectangleCount(), 1);
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).area, window.GetArea());
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).colour, Color(NamedColor::Black, 0.3f));
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 2);
    const WindowPainter::FontTextInfo& label = g_WindowPainter->GetFontTextInfo(0);
    // The label's area is an offset from the window's corner at (860, 780), and all four values
    // are edges: 860 + 10 = 870 and 860 + 100 = 960.
    EXPECT_EQ(label.area, (Rectangle{870, 780, 960, 830}));
    // The label takes the normal colour and the count the highlight, both with the window's alpha
    // of 0.5.
    EXPECT_EQ(label.colour, Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(label.fontIndex, FontID::ScuttleInfo);
    const WindowPainter::FontTextInfo& time = g_WindowPainter->GetFontTextInfo(1);
    EXPECT_EQ(time.area, (Rectangle{1010, 780, 1060, 830}));
    EXPECT_EQ(time.colour, Color(0.4f, 0.5f, 0.6f, 0.5f));
    EXPECT_EQ(std::u16string(time.text.CStr()), u"20");
    window.SetAlpha(1.0f);
}

TEST_F(ScuttleWindowTest, APlanetReadsWhetherItsOwnerStripsItToTheCore) {
    Entity* planet = Make("PlanetA", 0);
    Entity* squad = Make("SquadA", 0);
    EXPECT_EQ(std::u16string(ScuttleWindow::GetLabelId(*planet)), u"IDS_SCUTTLEWINDOW_LABELTEXTFORPLANET");
    // The modifier belongs to the research of player 0, who owns both entities. The squad is
    // checked after it is set, to show that only a planet's label depends on it.
    game.NormalPlayer(0).GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::StripPlanetsOnScuttle] = true;
    EXPECT_EQ(std::u16string(ScuttleWindow::GetLabelId(*planet)), u"IDS_SCUTTLEWINDOW_LABELTEXTFORPLANET_STRIPPEDTOTHECORE");
    EXPECT_EQ(std::u16string(ScuttleWindow::GetLabelId(*squad)), u"IDS_SCUTTLEWINDOW_LABELTEXT");
    game.NormalPlayer(0).GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::StripPlanetsOnScuttle] = false;
}

TEST_F(ScuttleWindowTest, ShowsAndTakesThePointerOnlyWhileTheSelectedEntityCountsDown) {
    EXPECT_FALSE(window.OnCursorOver({900, 800})) << "nothing selected";
    window.Paint({0, 0});
    EXPECT_EQ(g_WindowPainter->GetPaintItemCount(), 0);
    Entity* squad = Make("SquadA", 0);
    selection.SelectOnly(squad);
    EXPECT_FALSE(window.OnCursorButtonPressed({900, 800}, 0)) << "not being scuttled";
    squad->GetIScuttlePtr()->isScuttling = true;
    // Five of the 30 seconds have passed, so the count-down is still running for all the pointer
    // checks below.
    squad->GetIScuttlePtr()->ScuttleTimer.StartAt(95.0f);
    EXPECT_TRUE(window.OnCursorOver({900, 800}));
    EXPECT_TRUE(window.OnCursorButtonPressed({900, 800}, 0));
    EXPECT_TRUE(window.OnCursorButtonClicked({900, 800}, 1));

    // An open change-name window hides the count-down while the scuttle goes on.
    struct ChangeNameStandIn : Window {
        // Starts hidden, so that the first check with a HUD in place shows that only a visible
        // change-name window counts, not its mere presence.
        ChangeNameStandIn() : Window(u"ChangeNameWindow") { SetVisible(false); }
    };
    HUD::SetChildMaker(HUD::ChildChangeName, [] { return HUD::ChildParts{new ChangeNameStandIn()}; });
    WindowDefs defs;
    HUD hud;
    hud.Startup(defs);
    // The global is swapped for a local HUD, so the old pointer is kept and put back before the
    // local one is shut down and goes out of scope.
    HUD* previous = g_HUD;
    g_HUD = &hud;
    EXPECT_TRUE(window.OnCursorOver({900, 800})) << "its window is hidden";
    hud.GetChild(HUD::ChildChangeName)->SetVisible(true);
    EXPECT_FALSE(window.OnCursorOver({900, 800}));
    g_WindowPainter->Flush();
    window.Paint({0, 0});
    EXPECT_EQ(g_WindowPainter->GetPaintItemCount(), 0);
    // Only the display and the pointer handling stop; the entity itself is still being scuttled.
    EXPECT_TRUE(squad->GetIScuttlePtr()->IsScuttled());
    g_HUD = previous;
    hud.Shutdown(defs);
    HUD::SetChildMaker(HUD::ChildChangeName, nullptr);
}

TEST(ScuttleWindowDef, ReadsItsFourKeysInOrderAndIsNeverWritten) {
    Testing::ReportRecorder reports;
    ScuttleWindowDef def;
    ASSERT_TRUE(Testing::ReadRecordFromText(
        def, "offsetFromBottomCenter [ -5 , 300 ]\nsize [ 200 , 50 ]\nlabelArea [ 1 , 2 , 3 , 4 ]\ntimeArea [ 5 , 6 , 7 , 8 ]\n"));
    EXPECT_EQ(def.offsetFromBottomCenter, (Point{-5, 300}));
    EXPECT_EQ(def.size, (Size{200, 50}));
    // The last two numbers are a width and a height, added to the first two: 1 + 3 = 4 and 2 + 4 =
    // 6. The offset and size keys above hold just two numbers, taken as they are.
    EXPECT_EQ(def.labelArea, (Rectangle{1, 2, 4, 6}));
    EXPECT_EQ(def.timeArea, (Rectangle{5, 6, 12, 14}));
    // Writing gives empty text and one assert, so a definition can be read from a record but not
    // saved back to one.
    EXPECT_EQ(Testing::TextOf(def), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
