// The profile page: the picture stepped by the press source (never below 0, no upper bound),
// theme and colour stored with a save each, the name dialog (empty refused, spaces taken, the
// name kept at 20 characters), the icon backdrop chosen by the theme and the limit of five
// backdrops, and the big name drawn in the player's colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/window/button.h"
#include "engine/window/window_painter.h"
#include "game/player/hud_color.h"
#include "game/window/support/player_setup_content_window.h"
#include "support/draw_record.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// These tests drive one real profile page and read the results back from outside: stored values
// through the integer keys of g_Settings, saves and asserts through ReportRecorder, drawing
// through DrawRecord. The fixture hangs the page under a root window, gives the root the page's
// dialogs as well, and restores the numeric settings afterwards. Presses go straight to the page's
// or dialog's handler, so a test chooses the press source freely. Recorders count only what
// happens during their lifetime, so where one is created decides what its counts mean.
constexpr int kPlayerName = 1;
constexpr int kTheme = 2;
constexpr int kPicture = 3;
constexpr int kColor = 4;

// rfind with position 0 can match only at the very start of a line, so a log line that merely
// mentions the prefix further on adds nothing. The comparison yields 0 or 1, which is summed.
int SettingsSaves(const ReportRecorder& reports) {
    int saves = 0;
    for (const std::u16string& line : reports.Logs()) saves += line.rfind(u"Settings Saved: ", 0) == 0;
    return saves;
}

// Gives the text of one backdrop record, keys in reading order. Both ends of the range belong to
// it: a record with start 5 and stop 20 still matches theme 20.
std::string Backdrop(const char* brush, int start, int stop) {
    return std::string("iconBackdropDef\n\tbackdropBrush \"") + brush + "\"\n\tthemeIndexStart " + std::to_string(start) +
           "\n\tthemeIndexStop " + std::to_string(stop) + "\n";
}

Point Centre(const Rectangle& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

class PlayerSetupContentWindowTest : public HeadlessGameTest {
protected:
    // wasSetup is taken in the initialiser list, before the body forces the flag to true, and the
    // three numbers are read before any test writes them. The closing Flush empties the painter of
    // what was queued earlier.
    PlayerSetupContentWindowTest() : wasSetup(g_Settings->IsSetup()) {
        g_Settings->SetIsSetup(true);
        saved[0] = g_Settings->GetInt(kTheme);
        saved[1] = g_Settings->GetInt(kPicture);
        saved[2] = g_Settings->GetInt(kColor);
        root.SetArea({0, 0, 1024, 768});
        root.AddChild(&page);
        page.AddDialogsTo(root);
        g_WindowPainter->Flush();
    }
    // Takes the dialogs and the page out of the tree while all of them still exist. Members are
    // destroyed in reverse order, so page goes before root, and root must not still list it by
    // then.
    ~PlayerSetupContentWindowTest() override {
        page.RemoveDialogsFrom(root);
        root.RemoveChild(&page);
        g_Settings->SetInt(kTheme, saved[0]);
        g_Settings->SetInt(kPicture, saved[1]);
        g_Settings->SetInt(kColor, saved[2]);
        // The name has no slot in saved; it is set to this fixed text whatever it was before the
        // test.
        g_Settings->SetString(kPlayerName, u"NewPlayer");
        g_Settings->SetIsSetup(wasSetup);
        g_WindowPainter->Flush();
    }
    // Calls the page's handler directly, so neither the cursor position nor the button's own click
    // handling plays a part.
    void Press(ScreenButton& button, int source) { page.OnScreenButtonPressed(&button, source); }

    bool wasSetup;
    int saved[3] = {};
    Window root{u"Root"};
    PlayerSetupContentWindow page;
};

// A step up from -7 gives -6, which is raised to 0. At INT32_MAX the value stays put; a wrap to a
// negative number would show here as a wrong result.
TEST_F(PlayerSetupContentWindowTest, ThePictureStepsByTheSourceNeverBelowZero) {
    struct Case {
        int from;
        int source;
        int to;
    } cases[] = {
        {0, ButtonPressSource::CURSOR_BUTTON_1, 0},   {0, ButtonPressSource::CURSOR_BUTTON_0, 1},
        {100, ButtonPressSource::ENTER_KEY, 101},     {100, ButtonPressSource::GAMEPAD_ACCEPT, 101},
        {5, ButtonPressSource::CURSOR_BUTTON_1, 4},   {-7, ButtonPressSource::CURSOR_BUTTON_0, 0},
        {INT32_MAX, ButtonPressSource::ENTER_KEY, INT32_MAX},
    };
    for (const Case& c : cases) {
        g_Settings->SetInt(kPicture, c.from);
        // Created after SetInt, so the count below covers the press alone. One save is expected
        // even where the value does not change, as in the step down from 0.
        ReportRecorder reports;
        Press(page.def.changePictureButton, c.source);
        EXPECT_EQ(g_Settings->GetInt(kPicture), c.to) << c.from << " source " << c.source;
        EXPECT_EQ(SettingsSaves(reports), 1) << "saved at once";
    }
}

TEST_F(PlayerSetupContentWindowTest, APickedThemeStoresThemeAndColourEachWithASave) {
    g_Settings->SetInt(kTheme, 4);
    g_Settings->SetInt(kColor, 2);
    Press(page.def.changeThemeButton, ButtonPressSource::CURSOR_BUTTON_0);
    PlayerThemePickerWindow& picker = page.def.themePicker;
    EXPECT_TRUE(picker.IsVisible());
    EXPECT_EQ(picker.owner, &page);
    // Both start at -1, a value the settings do not hold here, so the checks prove that the call
    // filled them in.
    int theme = -1, colour = -1;
    page.GetCurrentThemeAndColor(theme, colour);
    EXPECT_EQ(theme, 4);
    EXPECT_EQ(colour, 2);
    for (int c = 0; c < 10; ++c) EXPECT_TRUE(page.IsColorAvailable(c)) << "every colour may be the profile's";
    // The selection is written into the picker directly in place of clicks. OnAccept then hands it
    // to the owner, and the recorder made just before it sees one save for each of the two
    // settings.
    picker.selectedThemeIndex = 12;
    picker.selectedColorIndex = 7;
    ReportRecorder reports;
    EXPECT_TRUE(picker.OnAccept());
    EXPECT_EQ(g_Settings->GetInt(kTheme), 12);
    EXPECT_EQ(g_Settings->GetInt(kColor), 7);
    EXPECT_EQ(SettingsSaves(reports), 2);
}

TEST_F(PlayerSetupContentWindowTest, TheNameDialogRefusesAnEmptyNameAndTakesSpaces) {
    // Must be stored before the press, because the dialog fills its entry from the settings when
    // it opens.
    g_Settings->SetString(kPlayerName, u"Vera");
    PlayerSetupContentWindow::ChangePlayerNameDialogWindow& dialog = page.def.changeNameDialog;
    TextEntry& entry = dialog.nameTextEntry.textEntry;
    Press(page.def.changeNameButton, ButtonPressSource::CURSOR_BUTTON_0);
    ASSERT_TRUE(dialog.IsVisible());
    EXPECT_EQ(std::u16string(entry.GetText()), u"Vera") << "the entry starts from the current name";
    EXPECT_EQ(dialog.GetFocused(), &entry);
    EXPECT_TRUE(dialog.acceptButton.IsEnabled());
    entry.SetText(u"");
    EXPECT_FALSE(dialog.acceptButton.IsEnabled());
    ReportRecorder reports;
    // Calling the handler by hand gets past the disabled button, so the dialog's own check is what
    // refuses. It reports an assert, leaves the name alone and stays open.
    dialog.OnScreenButtonPressed(&dialog.acceptButton, ButtonPressSource::ENTER_KEY);
    EXPECT_EQ(std::u16string(g_Settings->GetString(kPlayerName)), u"Vera") << "a disabled accept changes nothing";
    EXPECT_EQ(reports.CountAsserts(u"this->GetIsAcceptButtonEnabled()"), 1);
    EXPECT_TRUE(dialog.IsVisible());
    entry.SetText(u"   ");
    EXPECT_TRUE(dialog.acceptButton.IsEnabled());
    dialog.OnScreenButtonPressed(&dialog.acceptButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(std::u16string(g_Settings->GetString(kPlayerName)), u"   ");
    // The recorder has been alive since before the refused accept, so a total of 1 also shows that
    // the refusal saved nothing.
    EXPECT_EQ(SettingsSaves(reports), 1);
    EXPECT_FALSE(dialog.IsVisible());

    // 25 letters are offered and the first 20 fit; the text is cut, not refused. The limit holds
    // although the dialog is already closed.
    entry.SetText(u"ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(entry.GetLength(), 20) << "a name of at most 20 characters";
}

TEST_F(PlayerSetupContentWindowTest, TheLastBackdropWhoseRangeHoldsTheThemeWinsElseTheFirst) {
    game.AddBrushes({"First", "Second", "Icon"});
    PlayerSetupContentWindow::BigNameAndIconWindow& big = page.def.bigNameAndIconWindow;
    EXPECT_EQ(big.ChooseIconBackdrop(3), nullptr) << "no definitions, no backdrop";
    // Areas in the text are left, top, width and height. The count must agree with the number of
    // backdrop records that follow it.
    ASSERT_TRUE(ReadRecordFromText(big, "area [ 10 , 20 , 300 , 100 ]\niconBackdropArea [ 0 , 0 , 50 , 50 ]\n"
                                        "iconArea [ 5 , 5 , 40 , 40 ]\nnameArea [ 60 , 0 , 200 , 50 ]\n"
                                        "nameFont \"Label\"\niconBackdropDefCount 2\n" +
                                            Backdrop("First", 0, 10) + Backdrop("Second", 5, 20)));
    struct Case {
        int theme;
        const char16_t* brush;
    } cases[] = {{7, u"Second"}, {30, u"First"}, {3, u"First"}, {20, u"Second"}, {-1, u"First"}};
    // Theme 7 lies in both 0 to 10 and 5 to 20, so the later record wins. 30 and -1 lie in neither
    // and fall back to the first, and 20 shows that the stop value is included.
    for (const Case& c : cases) {
        ASSERT_NE(big.ChooseIconBackdrop(c.theme), nullptr);
        EXPECT_EQ(std::u16string(big.ChooseIconBackdrop(c.theme)->backdropBrush.GetName()), c.brush) << c.theme;
    }

    // Painted: the backdrop centred in its area from the window's corner, the name in the
    // player colour.
    g_Settings->SetInt(kTheme, 7);
    g_Settings->SetInt(kColor, 3);
    g_Settings->SetString(kPlayerName, u"Vera");
    // Lays the window out again by hand after its definition was read. The expected places below
    // start from GetArea, so they do not depend on where the page lies.
    big.OnParentAreaChanged();
    // The recorder has to exist before the Flush, since painting only queues and the Flush does
    // the drawing.
    DrawRecord record;
    big.Paint({0, 0});
    g_WindowPainter->Flush();
    const std::vector<Rectangle> quads = record.QuadAreas();
    ASSERT_FALSE(quads.empty());
    const Rectangle& at = big.GetArea();
    // The backdrop is the first quad. Only the centres are compared, so its drawn size may differ
    // from the 50 by 50 area.
    EXPECT_EQ(Centre(quads[0]), Centre({at.left, at.top, at.left + 50, at.top + 50}));
    const std::vector<DrawRecord::Call> texts = record.Of(DrawRecord::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"Vera");
    EXPECT_EQ(texts[0].colour, g_HUDColor->GetPlayerColorByIndex(3, 1.0f));
    // The name area is 60 from the left and 200 wide, so its right edge is at.left + 260.
    EXPECT_EQ(texts[0].area, (Rectangle{at.left + 60, at.top, at.left + 260, at.top + 50}));
}

TEST_F(PlayerSetupContentWindowTest, MoreThanFiveBackdropsAreReportedOnceAndTheFirstFiveKept) {
    PlayerSetupContentWindow::BigNameAndIconWindow big;
    std::string body = "iconBackdropDefCount 7\n";
    // Record i covers ten themes: B0 takes 0 to 9, B4 takes 40 to 49 and B6 takes 60 to 69.
    for (int i = 0; i < 7; ++i) body += Backdrop(("B" + std::to_string(i)).c_str(), i * 10, i * 10 + 9);
    ReportRecorder reports;
    ASSERT_TRUE(ReadRecordFromText(big, body));
    ASSERT_EQ(big.iconBackdropDefs.size(), 5u);
    EXPECT_EQ(std::u16string(big.iconBackdropDefs[4].backdropBrush.GetName()), u"B4");
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"iconBackdropDefCount exceeds the maximum allowed. 7 requested but only 5 allowed. "
                            u"If a larger number is needed bug a programmer!\n"),
              1);
    // 65 would belong to B6, which was dropped, so the choice falls back to B0.
    EXPECT_EQ(std::u16string(big.ChooseIconBackdrop(65)->backdropBrush.GetName()), u"B0") << "the dropped ones match nothing";
}

TEST_F(PlayerSetupContentWindowTest, ThePageHoldsItsWindowsInOrderAndItsLayoutsAreNeverWritten) {
    const auto& children = page.GetChildren();
    ASSERT_EQ(children.Size(), 5);
    EXPECT_EQ(children[0], &page.def.picturePreviewWindow);
    EXPECT_EQ(children[1], &page.def.changeNameButton);
    EXPECT_EQ(children[2], &page.def.changeThemeButton);
    EXPECT_EQ(children[3], &page.def.changePictureButton);
    EXPECT_EQ(children[4], &page.def.bigNameAndIconWindow);
    EXPECT_EQ(page.def.themePicker.GetParent(), &root) << "the dialogs belong to the screen";
    EXPECT_EQ(page.def.changeNameDialog.GetParent(), &root);

    PlayerSetupContentWindow::PlayerPicturePreviewWindow preview;
    ASSERT_TRUE(ReadRecordFromText(preview, "area [ 1 , 1 , 100 , 100 ]\nbackdrop \"B\"\noverlay \"O\"\n"
                                            "racePictureArea-0 [ 0 , 0 , 10 , 10 ]\n"
                                            "racePictureArea-1 [ 20 , 0 , 10 , 10 ]\n"
                                            "racePictureArea-2 [ 40 , 0 , 10 , 10 ]\n"));
    // Width becomes a right edge: left 40 and width 10 give 40 to 50.
    EXPECT_EQ(preview.racePictureAreas[2], (Rectangle{40, 0, 50, 10}));
    EXPECT_EQ(std::u16string(preview.overlay.GetName()), u"O");
    ReportRecorder reports;
    EXPECT_EQ(TextOf(preview), "");
    EXPECT_EQ(TextOf(page.def), "");
    EXPECT_EQ(TextOf(page.def.changeNameDialog), "");
    // Each of the three attempts to write yields empty text and one assert, and the run goes on.
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
}

}  // namespace
}  // namespace Zorv::Testing
