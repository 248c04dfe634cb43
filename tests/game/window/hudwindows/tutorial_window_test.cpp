// The tutorial window: a step's content and sounds, nothing painted for an empty message while
// clicks are still swallowed, the escape-menu button let through, the OK press reported and
// the window left open, the panel's alternate place under the research screen, the shrinking
// frames and the key line under the panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/font/font_id.h"
#include "engine/window/window_painter.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/hudwindows/tutorial_window.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

struct StandInDef : WindowDef {
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}
};
// Ignores its parent and takes a fixed area, because the tutorial panel is placed from the bottom
// bar's top-left corner. Every panel and button position expected in these tests is built on 200,
// 600.
struct StandInBottom : Window {
    StandInBottom() : Window(u"BottomWindow") {}
    void OnParentAreaChanged() override { SetArea({200, 600, 800, 768}); }
};
// Starts hidden, so the panel stands at its normal place until a test shows the screen. The
// definition is a member, which lets the maker hand out its address for as long as the screen
// lives.
struct StandInResearch : FrontEndScreen {
    StandInResearch() : FrontEndScreen(u"ResearchScreen") { SetVisible(false); }
    StandInDef def;
};

// The bar goes into the parts twice, as the plain window and as topWindow, and has no definition
// to hand over. Like the other makers it allocates with new and keeps no pointer of its own.
HUD::ChildParts MakeTop() {
    auto* top = new TopWindow();
    HUD::ChildParts parts{top, nullptr};
    parts.topWindow = top;
    return parts;
}
HUD::ChildParts MakeBottom() { return {new StandInBottom(), nullptr}; }
HUD::ChildParts MakeResearch() {
    auto* screen = new StandInResearch();
    return {screen, &screen->def, screen};
}
HUD::ChildParts MakeTutorial() {
    auto* tutorial = new TutorialWindow();
    return {tutorial, &tutorial->def};
}

// Runs the tutorial window inside a real HUD, because the window takes its places from neighbours:
// the panel from the bottom bar, the free click from the escape-menu button, the frames from other
// windows' buttons. Four children come from the makers above. The HUD also supplies the empire
// window used further down.
class TutorialWindowTest : public testing::Test {
protected:
    void SetUp() override {
        game.AttachCommandSystem();
        // The makers must be in place before Startup, which builds the children through them. The
        // area is set later, once the children exist, so that the bottom bar receives its place
        // through OnParentAreaChanged.
        HUD::SetChildMaker(HUD::ChildTop, &MakeTop);
        HUD::SetChildMaker(HUD::ChildBottom, &MakeBottom);
        HUD::SetChildMaker(HUD::ChildResearchScreen, &MakeResearch);
        HUD::SetChildMaker(HUD::ChildTutorial, &MakeTutorial);
        hud.Startup(defs);
        previous = g_HUD;
        g_HUD = &hud;
        hud.SetArea({0, 0, 1024, 768});
        window = static_cast<TutorialWindow*>(hud.GetChild(HUD::ChildTutorial));
        // The four areas are offsets from the bottom bar's corner at 200, 600. Negative tops put
        // the normal panel and its button above that corner, while the alternate pair has positive
        // ones and lies below it.
        window->def.backdropArea = {10, -200, 410, -20};
        window->def.okButtonArea = {300, -60, 400, -30};
        window->def.alternateBackdropArea = {10, 20, 410, 120};
        window->def.alternateOkButtonArea = {300, 80, 400, 110};
        window->def.messageWidth = 380;
        window->def.borderWidth = 10;
        TopWindow* top = static_cast<TopWindow*>(hud.GetChild(HUD::ChildTop));
        // Keeps a later layout of the bar from moving the button away from the fixed area that the
        // click test aims at.
        top->escapeMenuButton.followsParentArea = false;
        top->escapeMenuButton.SetArea({900, 0, 940, 30});
        // Two clearly different colours, so a text painted with the wrong one of them cannot pass
        // the colour check.
        g_HUDColor->highlight = Color(0.0f, 1.0f, 0.0f, 1.0f);
        g_HUDColor->negative = Color(1.0f, 0.0f, 0.0f, 1.0f);
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        g_WindowPainter->Flush();
        // The previous HUD is put back before this one shuts down, so the global no longer names a
        // HUD that is being taken apart. The makers are static and outlive the fixture, hence the
        // reset to null for each child set in SetUp.
        g_HUD = previous;
        hud.Shutdown(defs);
        for (int child : {HUD::ChildTop, HUD::ChildBottom, HUD::ChildResearchScreen, HUD::ChildTutorial}) {
            HUD::SetChildMaker(child, nullptr);
        }
    }
    // Builds a step with its OK button shown and, by default, no highlight, for which -1 stands.
    // The open time lies 10 seconds back, far beyond the 0.85 seconds the frames need, so a test
    // that paints frames sees the final margin of 4 whatever its own speed.
    static TutorialWindowStep Step(const Char* text, bool blocks, int highlight = -1) {
        TutorialWindowStep step;
        step.textId = text;
        step.blocksInput = blocks;
        step.showOkButton = true;
        step.highlightArea = highlight;
        // Long enough ago for the frames to have closed in.
        step.openTime = g_TimeSystem->GetRealSeconds() - 10.0f;
        return step;
    }

    Testing::HeadlessGame game;
    // Declared before the HUD and so destroyed after it. Startup and Shutdown have to be given the
    // same definitions.
    WindowDefs defs;
    HUD hud;
    HUD* previous = nullptr;
    TutorialWindow* window = nullptr;
};

TEST_F(TutorialWindowTest, AStepWithAnEmptyMessagePaintsNothingButStillBlocks) {
    EXPECT_FALSE(window->IsVisible());
    window->ShowStep(Step(u"", true, 3));
    // The highlight and this key give the window something to draw besides its panel. A paint
    // count of zero therefore means that an empty message holds back the frames and the key line
    // as well.
    window->keyIds.Add(UserInputID::ActionDoEscapeAction);
    EXPECT_TRUE(window->IsVisible());
    ASSERT_EQ(window->highlightAreas.Size(), 1);
    window->Paint({0, 0});
    EXPECT_EQ(g_WindowPainter->GetPaintItemCount(), 0);
    EXPECT_TRUE(window->OnCursorButtonPressed({500, 400}, 0));
    EXPECT_TRUE(window->OnCursorButtonClicked({500, 400}, 0));
}

TEST_F(TutorialWindowTest, ABlockingStepLetsTheEscapeMenuButtonThroughAndOnlyABlockingOneSwallows) {
    window->ShowStep(Step(u"IDS_TUTORIAL_1", true));
    EXPECT_FALSE(window->OnCursorButtonClicked({920, 15}, 0)) << "inside the escape-menu button";
    // The button spans 900..940, and x = 900 lies on its left edge. The hit test leaves the edge
    // out, so the blocking step swallows this click.
    EXPECT_TRUE(window->OnCursorButtonClicked({900, 15}, 0)) << "its edge is not inside";
    EXPECT_TRUE(window->OnCursorButtonPressed({100, 100}, 1));
    window->ShowStep(Step(u"IDS_TUTORIAL_2", false));
    EXPECT_FALSE(window->OnCursorButtonPressed({100, 100}, 0));
    EXPECT_FALSE(window->OnCursorButtonClicked({100, 100}, 0));
}

TEST_F(TutorialWindowTest, OkRaisesItsTutorialEventAndLeavesTheWindowOpen) {
    window->ShowStep(Step(u"IDS_TUTORIAL_1", true));
    EXPECT_TRUE(window->def.okButton.IsVisible());
    GalaxyTutorial& tutorial = game.GetGalaxy().GetTutorial();
    // Clears the events first, so the flag checked below can come from this press alone.
    tutorial.ClearEvents();
    window->def.okButton.OnButtonPressed(&window->def.okButton, 1);
    EXPECT_TRUE(tutorial.GetEvents().happened[TutorialWindow::kOkPressedEvent]);
    EXPECT_TRUE(window->IsVisible());
    // Close hides the window and drops the highlight areas but keeps the message, so the text
    // alone does not tell whether a step is showing.
    window->Close();
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(window->highlightAreas.Size(), 0);
    EXPECT_EQ(std::u16string(window->message), u"IDS_TUTORIAL_1") << "the content stays while hidden";
    TutorialWindowStep noOk = Step(u"IDS_TUTORIAL_2", false);
    noOk.showOkButton = false;
    // The button was visible for the step before, so ShowStep has to hide it actively and not
    // merely leave it out.
    window->ShowStep(noOk);
    EXPECT_FALSE(window->def.okButton.IsVisible());
}

TEST_F(TutorialWindowTest, FramesShrinkFrom104To4PixelsIn085Seconds) {
    struct Case {
        float elapsed;
        int margin;
    };
    // The margin falls in a straight line, 104 - 100 * elapsed / 0.85, and then stays at 4. Half
    // the time, 0.425, gives 104 - 50 = 54, and 5 seconds give 4 rather than a negative margin.
    for (const Case& c : {Case{0.0f, 104}, Case{0.425f, 54}, Case{0.85f, 4}, Case{5.0f, 4}}) {
        EXPECT_EQ(TutorialWindow::GetFrameMargin(c.elapsed), c.margin) << c.elapsed;
    }
}

TEST_F(TutorialWindowTest, PaintsThePanelTextAndFramesAndMovesUnderAnOpenResearchScreen) {
    window->ShowStep(Step(u"IDS_TUTORIAL_1", true, 3));
    TopWindow* top = static_cast<TopWindow*>(hud.GetChild(HUD::ChildTop));
    // Highlight 3 stands for the research button of the top bar. Its area is read from the bar
    // instead of being written here, so the frame is checked against wherever the bar has put it.
    const Rectangle research = top->researchButton.GetArea();
    ASSERT_EQ(window->highlightAreas.Size(), 1);
    EXPECT_EQ(window->highlightAreas[0], research);
    window->Paint({0, 0});
    // The panel sits at the bottom bar's top-left corner (200, 600) moved by its area.
    ASSERT_GE(g_WindowPainter->GetRectangleCount(), 1);
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).area, (Rectangle{210, 400, 610, 580}));
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).colour, Color(NamedColor::Black, 0.8f));
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    const WindowPainter::FontTextInfo& text = g_WindowPainter->GetFontTextInfo(0);
    EXPECT_EQ(text.fontIndex, FontID::Tutorial);
    // The text starts one border of 10 inside the panel, at 210 + 10 and 400 + 10. Its right edge
    // follows from the message width, 220 + 380 = 600.
    EXPECT_EQ(text.area.left, 220);
    EXPECT_EQ(text.area.top, 410);
    EXPECT_EQ(text.area.right, 600);
    EXPECT_EQ(text.colour, Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(window->def.okButton.GetArea(), (Rectangle{500, 540, 600, 570}));
    ASSERT_EQ(g_WindowPainter->GetRectangleBorderCount(), 1);
    const WindowPainter::Prim2DRectangleBorder& frame = g_WindowPainter->GetRectangleBorder(0);
    EXPECT_EQ(frame.area, (Rectangle{research.left - 4, research.top - 4, research.right + 4, research.bottom + 4}));
    EXPECT_EQ(frame.lineWidth, 4);

    // The research screen reaching below the panel's top moves panel and button.
    FrontEndScreen* screen = hud.GetScreen(HUD::ChildResearchScreen);
    // The screen ends at 500, below the normal panel's top at 400, so the two would overlap and
    // the alternate area is used: 200 + 10, 600 + 20 up to 200 + 410, 600 + 120.
    screen->SetArea({0, 0, 1024, 500});
    screen->SetVisible(true);
    EXPECT_EQ(window->GetPanelArea(), (Rectangle{210, 620, 610, 720}));
    g_WindowPainter->Flush();
    window->Paint({0, 0});
    EXPECT_EQ(window->def.okButton.GetArea(), (Rectangle{500, 680, 600, 710}));
    // The screen keeps its area down to 500. Hiding it is enough to bring the panel back, so a
    // hidden screen does not count as an overlap.
    screen->SetVisible(false);
    EXPECT_EQ(window->GetPanelArea(), (Rectangle{210, 400, 610, 580}));
}

TEST_F(TutorialWindowTest, TheKeyLineStandsUnderThePanelOnTheScreen) {
    using Device = UserInputSystem::Device;
    const int first = UserInputID::ActionDoEscapeAction;
    const int second = UserInputID::ActionOpenResearchScreen;
    const int unbound = UserInputID::ActionTogglePaused;
    // Removes the default keys too, so the line can hold nothing but the two mappings added next.
    // The third action stays without one and is placed between the others, which shows that it is
    // skipped without leaving a second space.
    for (int id : {first, second, unbound}) g_UserInputSystem.ClearMappings(id);
    g_UserInputSystem.m_UserInputMappings[first].AddMapping(Device::MOUSE_BUTTONS, 1, false, false, false);
    g_UserInputSystem.m_UserInputMappings[second].AddMapping(Device::MOUSE_BUTTONS, 2, false, false, false);
    TutorialWindowStep step = Step(u"IDS_TUTORIAL_1", false);
    step.windowValues.Add(first);
    step.windowValues.Add(unbound);
    step.windowValues.Add(second);
    window->ShowStep(step);
    EXPECT_EQ(window->GetKeyLine(), u"MOUSE_BUTTONS:1 MOUSE_BUTTONS:2");
    window->Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 2);
    const WindowPainter::FontTextInfo& line = g_WindowPainter->GetFontTextInfo(1);
    EXPECT_EQ(std::u16string(line.text.CStr()), u"MOUSE_BUTTONS:1 MOUSE_BUTTONS:2");
    // Twice the border under the panel (which ends at 580), not under the screen's edge.
    EXPECT_EQ(line.area.top, 600);
    EXPECT_LE(line.area.bottom, 768);
    // The input system is global, so the default keys are restored for the tests that follow.
    g_UserInputSystem.SetDefaultMappings();
}

TEST_F(TutorialWindowTest, HighlightsSevenAndEightFrameTheEmpireWindowsPinAndFinderTogglesWhereTheyStand) {
    EmpireWindow* empire = hud.GetEmpireWindow();
    ASSERT_NE(empire, nullptr);
    EmpireWindowOptionsWindow::Def& options = empire->def.optionsWindowDef;
    empire->optionsWindow.SetArea({50, 100, 250, 140});
    // Both areas are relative to the options window at 50, 100, so the pin toggle ends up at 60,
    // 104 to 80, 124 and the finder toggle at 90, 104 to 110, 124. The highlight must return these
    // screen positions, not the offsets.
    options.toggleIsPinnedButton.area = {10, 4, 30, 24};
    options.toggleSelectionMenuButton.area = {40, 4, 60, 24};
    // The areas were changed after the windows were laid out, so each toggle has to be told to
    // work out its place again.
    options.toggleIsPinnedButton.OnParentAreaChanged();
    options.toggleSelectionMenuButton.OnParentAreaChanged();
    struct Case {
        int type;
        Rectangle expected;
    };
    for (const Case& c : {Case{7, {60, 104, 80, 124}}, Case{8, {90, 104, 110, 124}}}) {
        const auto areas = window->GetAreaHighlights(c.type);
        ASSERT_EQ(areas.Size(), 1) << c.type;
        EXPECT_EQ(areas[0].left, c.expected.left) << c.type;
        EXPECT_EQ(areas[0].top, c.expected.top) << c.type;
        EXPECT_EQ(areas[0].right, c.expected.right) << c.type;
        EXPECT_EQ(areas[0].bottom, c.expected.bottom) << c.type;
    }
}

TEST(TutorialWindowDef, ReadsItsKeysInOrderAndIsNeverWritten) {
    Testing::ReportRecorder reports;
    TutorialWindow window;
    ASSERT_TRUE(Testing::ReadRecordFromText(
        window.def,
        "okButton\n\tarea [ 0 , 0 , 10 , 10 ]\n\tfontId \"Label\"\n\ticonOffsetFromLeft 0\n\ttextOffsetFromLeft 0\n"
        "\tunderlay \"\"\n\toverlay \"\"\n\ticon \"\"\n\ttext \"IDS_OK\"\n"
        "backdropArea [ 1 , 2 , 3 , 4 ]\nokButtonArea [ 5 , 6 , 7 , 8 ]\nalternateBackdropArea [ 9 , 10 , 11 , 12 ]\n"
        "alternateOkButtonArea [ 13 , 14 , 15 , 16 ]\nmessageWidth 300\nborderWidth 8\n"));
    EXPECT_EQ(std::u16string(window.def.okButton.textId.CStr()), u"IDS_OK");
    // An area in the text is left, top, width and height, while Rectangle holds edges: 13 + 15 =
    // 28 and 14 + 16 = 30.
    EXPECT_EQ(window.def.alternateOkButtonArea, (Rectangle{13, 14, 28, 30}));
    EXPECT_EQ(window.def.borderWidth, 8);
    EXPECT_EQ(Testing::TextOf(window.def), "");
    // The recorder has been running since before the read, so a count of one also shows that
    // reading raised no such assert. The one comes from the attempt to write.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
