// The player theme picker and its buttons: the two grids, the selection reset from the owner
// on every show, accept and cancel, greyed colours, and the button's paint and presses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/player/hud_color.h"
#include "game/window/support/player_theme_picker_window.h"
#include "support/headless_game.h"
#include "support/player_look_files.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// An owner whose theme, colour and unavailable colours the test sets.
class TestOwner : public PlayerThemePickerWindowCallback {
public:
    // Answers from the fields at the time of the call, so a test can tell the owner's values apart
    // from a selection that the picker has kept.
    void GetCurrentThemeAndColor(int& theme, int& colour) override {
        theme = themeIndex;
        colour = colorIndex;
    }
    // Records the calls in order, so a test can check that none came as well as what came.
    void OnThemeAndColorPicked(int theme, int colour) override { picks.push_back({theme, colour}); }
    bool IsColorAvailable(int colour) override { return colour != unavailableColor; }

    int themeIndex = 2;
    int colorIndex = 3;
    // No colour has index -1, so by default all are available.
    int unavailableColor = -1;
    std::vector<std::pair<int, int>> picks;
};

// A theme button whose answers the test sets.
class TestThemeButton : public PlayerThemeButton, public PlayerThemeButtonCallback {
public:
    // The button is its own callback. That base is built after PlayerThemeButton, so the pointer
    // may be stored during construction but not called through.
    TestThemeButton() : PlayerThemeButton(this) {}
    Brush* GetThemeImage() override { return image; }
    void GetColor(Color& colour) override { colour = tint; }
    bool IsSelected() override { return selected; }
    void OnPressed() override { ++presses; }

    Brush* image = nullptr;
    // Four different components, so a swapped channel would show in a comparison.
    Color tint{0.2f, 0.4f, 0.6f, 0.8f};
    bool selected = false;
    int presses = 0;
};

// Puts a picker with round measures into a plain screen. The grid numbers are chosen so that rows,
// columns and offsets all give different positions, and the tests compare the resulting areas.
class PlayerThemePicker : public HeadlessGameTest {
protected:
    PlayerThemePicker() {
        g_WindowPainter->Flush();
        // The HUD colours are reached through a global pointer, which is turned to the fixture's
        // own set and put back in the destructor.
        previousColours = g_HUDColor;
        g_HUDColor = &colours;
        // Red grows by 0.1 with the index, which makes the ten colours distinct; colour 4 has red
        // 0.4. The grey set below equals none of them, since its green is 0.5 and theirs 0.2.
        for (int i = 0; i < HUDColor::kNumPlayerColors; ++i) colours.playerColors[i] = Color(0.1f * i, 0.2f, 0.3f, 1.0f);
        colours.subValue = Color(0.5f, 0.5f, 0.5f, 0.5f);
        screen.SetArea({0, 0, 1000, 800});
        picker.size = {400, 300};
        picker.contentRefArea = {0, 0, 400, 300};
        picker.colorButtonSize = {20, 20};
        picker.colorButtonStride = {30, 40};
        picker.colorButtonTopLeftOffset = {10, 100};
        picker.colorButtonMaxRowCount = 5;
        picker.themeButtonSize = {24, 24};
        picker.themeButtonStride = {32, 36};
        picker.themeButtonTopLeftOffset = {5, 5};
        picker.themeButtonMaxRowCount = 3;
        picker.cancelButton.SetPlaysPressSound(false);
        picker.acceptButton.SetPlaysPressSound(false);
        screen.AddChild(&picker);
    }
    ~PlayerThemePicker() override {
        // The picker is declared after the screen and so destroyed before it. Taking it out first
        // keeps the screen from holding a child that no longer exists.
        screen.RemoveChild(&picker);
        g_HUDColor = previousColours;
        g_WindowPainter->Flush();
    }
    std::vector<Rectangle> ColorAreas() const {
        std::vector<Rectangle> areas;
        for (auto* button : picker.colorButtons) areas.push_back(button->GetArea());
        return areas;
    }

    HUDColor colours;
    HUDColor* previousColours = nullptr;
    Window screen{u"Screen"};
    TestOwner owner;
    // Starts without an owner; Open supplies one, and one test relies on there being none until
    // then.
    PlayerThemePickerWindow picker{nullptr};
};

TEST_F(PlayerThemePicker, TenColourButtonsFormRowsOfTheRowCountFromTheContentCorner) {
    picker.Open(&owner);
    ASSERT_EQ(picker.colorButtons.Size(), 10);
    EXPECT_EQ(picker.themeButtons.Size(), 0) << "no current theme group: colours only";
    // The dialog is centred at (300, 250).
    const std::vector<Rectangle> areas = ColorAreas();
    // The content corner (300, 250) plus the offset (10, 100) gives (310, 350); the size 20 by 20
    // gives the other corner.
    EXPECT_EQ(areas[0], (Rectangle{310, 350, 330, 370}));
    // The fifth button is four strides to the right: 310 + 4 * 30 = 430.
    EXPECT_EQ(areas[4], (Rectangle{430, 350, 450, 370}));
    // Row count 5 means five buttons in a row, so index 5 returns to the first column, one stride
    // lower: 350 + 40 = 390.
    EXPECT_EQ(areas[5], (Rectangle{310, 390, 330, 410})) << "the sixth starts the second row";
    EXPECT_EQ(areas[9], (Rectangle{430, 390, 450, 410}));
    EXPECT_EQ(picker.colorButtons[0]->GetThemeImage(), nullptr);
}

TEST_F(PlayerThemePicker, SevenThemesInRowsOfThreeGiveThreeThreeAndOne) {
    // The theme files have to be there before Open, which builds one button for each theme it
    // finds.
    PlayerLookFiles looks(game, 7);
    picker.Open(&owner);
    ASSERT_EQ(picker.themeButtons.Size(), 7);
    std::vector<int> rowTops;
    for (auto* button : picker.themeButtons) rowTops.push_back(button->GetArea().top);
    // The first row starts at 250 + 5 = 255 and the stride is 36, giving 255, 291 and 327. Seven
    // buttons in rows of three leave one for the last row.
    EXPECT_EQ(rowTops, (std::vector<int>{255, 255, 255, 291, 291, 291, 327}));
    EXPECT_EQ(picker.themeButtons[6]->GetArea().left, 305) << "the last row starts at the first column";
    // A theme button shows the theme of its own index, whichever theme is selected.
    EXPECT_EQ(picker.themeButtons[4]->GetThemeImage(), PlayerLookFiles::Theme(PlayerThemeType::PlanetIcon, 4));
    EXPECT_EQ(picker.colorButtons[0]->GetThemeImage(), PlayerLookFiles::Theme(PlayerThemeType::PlanetIcon, 2))
        << "colour buttons show the selected theme";
}

TEST_F(PlayerThemePicker, AcceptReportsTheChoiceAndCancelKeepsTheOwnersValues) {
    PlayerLookFiles looks(game, 7);
    picker.Open(&owner);
    EXPECT_EQ(picker.selectedThemeIndex, 2);
    EXPECT_EQ(picker.selectedColorIndex, 3);
    // Both selections are moved away from the owner's (2, 3), so that the cancel below has
    // something to discard.
    picker.themeButtons[5]->OnPressed();
    picker.colorButtons[8]->OnPressed();
    EXPECT_TRUE(picker.themeButtons[5]->IsSelected());
    EXPECT_EQ(picker.colorButtons[1]->GetThemeImage(), PlayerLookFiles::Theme(PlayerThemeType::PlanetIcon, 5))
        << "a new theme repaints every colour button";
    Color tint;
    picker.themeButtons[0]->GetColor(tint);
    EXPECT_EQ(tint, colours.playerColors[8]) << "a new colour re-tints every theme button";
    picker.OnScreenButtonPressed(&picker.cancelButton, 1);
    EXPECT_FALSE(picker.IsVisible());
    EXPECT_TRUE(owner.picks.empty()) << "cancel tells the owner nothing";

    picker.Open(&owner);
    // Theme 5 and colour 8 from the cancelled round must not survive; Open takes the values from
    // the owner again.
    EXPECT_EQ(picker.selectedThemeIndex, 2) << "reopening shows the owner's values again";
    EXPECT_EQ(picker.selectedColorIndex, 3);
    picker.colorButtons[6]->OnPressed();
    picker.OnScreenButtonPressed(&picker.acceptButton, 1);
    EXPECT_FALSE(picker.IsVisible());
    // One call with theme 2, which was never touched in this round, and the newly pressed colour
    // 6. The cancelled round left no entry.
    EXPECT_EQ(owner.picks, (std::vector<std::pair<int, int>>{{2, 6}}));
}

TEST_F(PlayerThemePicker, AnUnavailableColourIsGreyedInTheSubValueColour) {
    owner.unavailableColor = 4;
    picker.Open(&owner);
    Color greyed, normal;
    picker.colorButtons[4]->GetColor(greyed);
    picker.colorButtons[5]->GetColor(normal);
    // The colour the owner refuses is disabled as well as greyed, but keeps its place in the grid.
    EXPECT_FALSE(picker.colorButtons[4]->IsEnabled());
    EXPECT_EQ(greyed, colours.subValue);
    EXPECT_EQ(normal, colours.playerColors[5]);
    // The picker is not opened again, so the changed answer has to reach the button that already
    // exists.
    owner.unavailableColor = -1;
    picker.colorButtons[4]->GetColor(greyed);
    EXPECT_EQ(greyed, colours.playerColors[4]) << "the owner is asked at every paint";
}

TEST_F(PlayerThemePicker, WithoutAnOwnerNoButtonsAreBuilt) {
    // Show is called instead of Open, so the owner is still the null given at construction and
    // there is no theme or colour to start from.
    picker.Show();
    EXPECT_EQ(picker.colorButtons.Size(), 0);
    EXPECT_TRUE(picker.OnAccept()) << "accept without an owner closes quietly";
}

TEST_F(PlayerThemePicker, TheDefinitionReadsItsGridKeysAndIsNeverWritten) {
    // A separate window, so that the reading does not disturb the measures set by the fixture.
    PlayerThemePickerWindow read(nullptr);
    const std::string body =
        "backdropDimPercentage 0.5\nbackdropBrush \"\"\ntitleOverlayBrush \"\"\nsize [ 400 , 300 ]\n"
        "contentRefArea [ 1 , 2 , 3 , 4 ]\ntitleRefArea [ 0 , 0 , 0 , 0 ]\ntitleOverlayRefArea [ 0 , 0 , 0 , 0 ]\n"
        "cancelButton\n\tarea [ 0 , 0 , 1 , 1 ]\n\tfontId \"ButtonLabel\"\n\ticonOffsetFromLeft 0\n"
        "\ttextOffsetFromLeft 0\n\tunderlay \"\"\n\toverlay \"\"\n\ticon \"\"\n\ttext \"\"\n"
        "acceptButton\n\tarea [ 0 , 0 , 1 , 1 ]\n\tfontId \"ButtonLabel\"\n\ticonOffsetFromLeft 0\n"
        "\ttextOffsetFromLeft 0\n\tunderlay \"\"\n\toverlay \"\"\n\ticon \"\"\n\ttext \"\"\n"
        "titleTextId \"IDS_PICK\"\nthemeButtonSize [ 24 , 25 ]\nthemeButtonStride [ 30 , 31 ]\n"
        "themeButtonTopLeftOffset [ 5 , 6 ]\nthemeButtonMaxRowCount 4\ncolorButtonSize [ 20 , 21 ]\n"
        "colorButtonStride [ 22 , 23 ]\ncolorButtonTopLeftOffset [ 7 , 8 ]\ncolorButtonMaxRowCount 5\n";
    ASSERT_TRUE(ReadRecordFromText(read, body));
    EXPECT_EQ(read.textId, FixedString<256>(u"IDS_PICK"));
    EXPECT_EQ(read.themeButtonSize, (Size{24, 25}));
    EXPECT_EQ(read.themeButtonStride, (Point{30, 31}));
    EXPECT_EQ(read.themeButtonMaxRowCount, 4);
    EXPECT_EQ(read.colorButtonTopLeftOffset, (Point{7, 8}));
    EXPECT_EQ(read.colorButtonMaxRowCount, 5);
    // The recorder has to exist before TextOf runs, as it counts the reports made from then on.
    ReportRecorder reports;
    TextOf(read);
    // Trying to write the record raises one assert; reading is the one direction this definition
    // supports.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

// Paints a single theme button with five known brushes. The tests read back the painter's list,
// whose order is the drawing order: underlay, image if there is one, overlay.
class PlayerThemeButtonPaint : public HeadlessGameTest {
protected:
    PlayerThemeButtonPaint() {
        g_WindowPainter->Flush();
        // The brushes are registered before they are looked up, and the definition below refers to
        // them by the same names, so the tests can compare pointers.
        game.AddBrushes({"PTB.UnderOn", "PTB.UnderOff", "PTB.OverOn", "PTB.OverOff", "PTB.Image"});
        underOn = game.FindBrush("PTB.UnderOn");
        underOff = game.FindBrush("PTB.UnderOff");
        overOn = game.FindBrush("PTB.OverOn");
        overOff = game.FindBrush("PTB.OverOff");
        image = game.FindBrush("PTB.Image");
        def.underlayOn.SetName(u"PTB.UnderOn");
        def.underlayOff.SetName(u"PTB.UnderOff");
        def.overlayOn.SetName(u"PTB.OverOn");
        def.overlayOff.SetName(u"PTB.OverOff");
        // The two offsets differ, so the drawn position tells which of them was applied.
        def.themeOffset = {2, 3};
        def.themeOffsetWhenButtonDown = {1, 1};
        button.def = &def;
        button.SetArea({100, 100, 140, 140});
    }
    // Empties the painter, which is shared with other tests, of the brushes recorded here.
    ~PlayerThemeButtonPaint() override { g_WindowPainter->Flush(); }
    std::vector<WindowPainter::BrushInfo> Brushes() const {
        std::vector<WindowPainter::BrushInfo> infos;
        for (int i = 0; i < g_WindowPainter->GetBrushCount(); ++i) infos.push_back(g_WindowPainter->GetBrushInfo(i));
        return infos;
    }

    Brush *underOn = nullptr, *underOff = nullptr, *overOn = nullptr, *overOff = nullptr, *image = nullptr;
    PlayerThemeButtonDef def;
    TestThemeButton button;
};

TEST_F(PlayerThemeButtonPaint, WithoutAnImageOnlyUnderlayAndOverlayAreDrawn) {
    button.Paint({0, 0});
    const auto brushes = Brushes();
    ASSERT_EQ(brushes.size(), 2u);
    // The button is not selected, so the "off" version of both layers is used; the missing image
    // leaves no gap in the list.
    EXPECT_EQ(brushes[0].brush, underOff);
    EXPECT_EQ(brushes[1].brush, overOff);
}

TEST_F(PlayerThemeButtonPaint, ASelectedButtonShiftsItsImageByBothOffsetsInItsTint) {
    button.image = image;
    button.selected = true;
    button.Paint({0, 0});
    const auto brushes = Brushes();
    ASSERT_EQ(brushes.size(), 3u);
    EXPECT_EQ(brushes[0].brush, underOn);
    EXPECT_EQ(brushes[1].brush, image);
    // The theme offset (2, 3) and the button-down offset (1, 1) add up to (3, 4), so the corner
    // (100, 100) moves to (103, 104) and the size stays 40 by 40.
    EXPECT_EQ(brushes[1].area, (Rectangle{103, 104, 143, 144}));
    EXPECT_EQ(brushes[1].colour, button.tint);
    EXPECT_EQ(brushes[2].brush, overOn);
    // Without this the second paint would be added behind the first three brushes, and index 1
    // would still be the old image.
    g_WindowPainter->Flush();
    button.selected = false;
    // The point lies inside the button this time. That alone does not add the button-down offset,
    // so the image moves by (2, 3) to (102, 103).
    button.Paint({120, 120});
    EXPECT_EQ(Brushes()[1].area, (Rectangle{102, 103, 142, 143})) << "no button held: only the theme offset";
}

TEST_F(PlayerThemeButtonPaint, OnlyTheGamepadAcceptPressesButEveryGamepadEventIsHandled) {
    GamepadEvent cancel;
    cancel.type = 1;
    cancel.button = 1;
    // The event is reported as handled although nothing was pressed, so it does not go on to
    // another window.
    EXPECT_TRUE(button.OnGamepadButtonEvent(cancel));
    EXPECT_EQ(button.presses, 0);
    GamepadEvent accept = cancel;
    // The copy differs from the event above in the button alone, where 0 is accept.
    accept.button = 0;
    EXPECT_TRUE(button.OnGamepadButtonEvent(accept));
    EXPECT_TRUE(button.OnCursorButtonClicked({110, 110}, 1)) << "any cursor button";
    // One press from the gamepad's accept and one from the cursor click; the first gamepad event
    // added none.
    EXPECT_EQ(button.presses, 2);
}

}  // namespace
}  // namespace Zorv::Testing
