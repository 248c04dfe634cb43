// The main menu: its definition's version rule (the privacy notice's keys only from version
// 192 or a "GDPR" line, the update button only before), the notice's paragraph limit, the
// buttons' screens, the lobby-service button without the store platform, the privacy-policy
// address opened only as an https address through the desktop opener, quit, the promotion
// buttons, and the add-player dialog's name entry (typed on the keyboard too).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/platform/desktop_services.h"
#include "engine/string/string_system.h"
#include "engine/window/button.h"
#include "engine/window/window_painter.h"
#include "engine/window/main_window.h"
#include "game/userinput/user_input_system.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/fake_device.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"

namespace Zorv {
namespace {

std::vector<std::vector<std::string>> g_Opened;

// Returns true so that the caller takes the open as done, while no program is started. It is in
// force only between the fixture's constructor and destructor, which hands the opener back with
// nullptr.
bool RecordOpener(const std::vector<std::string>& arguments) {
    g_Opened.push_back(arguments);
    return true;
}

// A button definition whose area's top tells which key it was read from.
std::string Button(const std::string& key, int top) {
    return key + "\n\tarea [ 0 , " + std::to_string(top) + " , 10 , 10 ]\n\ttext \"IDS_" + key + "\"\n";
}

// The flag selects the keys and the version line selects the header, and nothing here ties the two
// together, so the caller must pass a matching pair. The paragraph count has no effect without the
// flag.
std::string MainMenuFile(const std::string& versionLine, bool gdprLine, int paragraphs = 2) {
    // The version line must carry its own line break: "VyreArchiveVersion 191\n" gives a TXT2
    // header followed by that line, and an empty one gives a bare TXT header with the backdrop key
    // right after it.
    std::string text = (versionLine.empty() ? "TXT\n" : "TXT2\n") + versionLine;
    text += "backdrop \"MENU_BACKDROP\"\nlogoIconRefArea [ 1 , 2 , 3 , 4 ]\nlogoIcon \"LOGO\"\n"
            "titleRefArea [ 10 , 20 , 300 , 40 ]\ntitleStringId \"IDS_TITLE\"\ntitleFont \"Invalid\"\n"
            "titleOverlayRefArea [ 5 , 6 , 7 , 8 ]\ntitleOverlay \"OVERLAY\"\n";
    if (!gdprLine) text += "hasUpdateButton TRUE\n";
    // The tops run from 1 to 8 without repeats, and the notice's own button uses 9, so an area
    // landing in the wrong button shows up as a wrong number.
    text += Button("singlePlayerButton", 1) + Button("multiPlayerButton", 2) + Button("qelButton", 3) +
            Button("optionsButton", 4);
    if (gdprLine) text += Button("privacyPolicyButton", 5);
    text += Button("quitButton", 6) + Button("dlc1Button", 7) + Button("dlc2Button", 8);
    text += "dlcHollowreachBack \"\"\ndlcGlimmerfallBack \"\"\ndlcDriftmarchBack \"\"\ndlcChimesetBack \"\"\n"
            "dlcEmberwickBack \"\"\ndlc1BackFrameRefArea [ 0 , 0 , 0 , 0 ]\ndlc1BackNoFrameRefArea [ 0 , 0 , 0 , 0 ]\n"
            "dlc2BackFrameRefArea [ 0 , 0 , 0 , 0 ]\ndlc2BackNoFrameRefArea [ 0 , 0 , 0 , 0 ]\n";
    if (gdprLine) {
        text += "privacyPolicyCommandLine \"https://example.org/privacy\"\n";
        // The tabs carry the nesting: one for the dialog's keys, two for its button's area. This
        // command line puts a program name before the address, unlike the menu's own above, so
        // both forms get read.
        text += "gdprDialog\n\tbackdropDimPercentage 0.5\n\tsize [ 400 , 300 ]\n\ttitleTextId \"IDS_GDPR_TITLE\"\n"
                "\tprivacyPolicyButton\n\t\tarea [ 0 , 9 , 10 , 10 ]\n"
                "\tprivacyPolicyCommandLine \"explorer https://example.org/notice\"\n";
        // The count goes before the entries and always equals the number written, so a request for
        // 16 really has 16 paragraph lines behind it.
        text += "\tparagraphs " + std::to_string(paragraphs) + "\n";
        for (int i = 0; i < paragraphs; ++i) text += "\tparagraph \"IDS_GDPR_P" + std::to_string(i) + "\"\n";
        text += "textEntryDef\n\tlabelFontId \"Invalid\"\n\ttextEntryFontId \"Invalid\"\n";
    }
    return text;
}

// The windows are plain members linked by pointers, so the destructor body must unlink them before
// any member is destroyed. The definitions object is declared before the front end and therefore
// outlives it; the same object serves both startup and shutdown.
class MainMenuScreenTest : public Testing::HeadlessGameTest {
protected:
    // The old values are taken in the initializer list, before the body overwrites the globals
    // they come from.
    MainMenuScreenTest() : wasSetup(g_Settings->IsSetup()), savedFrontEnd(g_FrontEnd), savedMessages(g_MessageWindow) {
        g_Settings->SetIsSetup(true);
        // NumStrings must agree with the StringInfo blocks below it, four here, so a new string
        // needs the count raised as well. The table has to be on disk before the string system
        // starts on the next line.
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 4\n"
                           "StringInfo\n\tID \"IDS_TITLE\"\n\tValue \"Remaker\"\n"
                           "StringInfo\n\tID \"IDS_GDPR_P0\"\n\tValue \"We keep little.\"\n"
                           "StringInfo\n\tID \"IDS_GDPR_P1\"\n\tValue \"Ask us.\"\n"
                           "StringInfo\n\tID \"IDS_MESSAGEWINDOW_TITLETEXT_QELLOGINERROR\"\n\tValue \"Login error\"\n");
        g_StringSystem->StartUp();
        g_FrontEnd = &frontEnd;
        root.SetArea({0, 0, 1024, 768});
        root.AddChild(&frontEnd);
        root.AddChild(&messages);
        g_MessageWindow = &messages;
        Platform::SetDesktopOpener(&RecordOpener);
        // The list is a global that outlives each fixture, so calls left by an earlier test would
        // otherwise spoil the size checks.
        g_Opened.clear();
    }
    ~MainMenuScreenTest() override {
        Platform::SetDesktopOpener(nullptr);
        // The quit test leaves a close request set for the whole process; clearing it here keeps
        // it from reaching the next test.
        Platform::ClearMainWindowCloseRequest();
        // A test that never called StartWith has no started front end, hence the check. Shutdown
        // runs while the windows are still linked and the string system is still up.
        if (frontEnd.IsStartedUp()) frontEnd.Shutdown(defs);
        root.RemoveChild(&frontEnd);
        root.RemoveChild(&messages);
        g_MessageWindow = savedMessages;
        g_FrontEnd = savedFrontEnd;
        g_StringSystem->ShutDown();
        g_Settings->SetIsSetup(wasSetup);
    }
    // Takes the whole definition as text, so a test can append keys of its own first. The returned
    // reference is to the front end's own screen, and each test calls this once.
    MainMenuScreen& StartWith(const std::string& file) {
        game.WriteDataFile("Window/MainMenuScreen.window", file);
        frontEnd.Startup(defs);
        return *frontEnd.mainMenuScreen;
    }
    // Calls the button's handler directly with the button itself as the sender, so no cursor
    // position, layout or parent window plays a part.
    void Press(ScreenButton& button) { button.OnButtonPressed(&button, ButtonPressSource::CURSOR_BUTTON_0); }

    bool wasSetup;
    FrontEnd* savedFrontEnd;
    MessageWindow* savedMessages;
    Window root{u"Root"};
    MessageWindow messages;
    WindowDefs defs;
    FrontEnd frontEnd;
};

// No version line is written here; the word GDPR occurs only inside the string ids of the title
// and the paragraphs, and that is enough for the notice's keys to be read.
TEST_F(MainMenuScreenTest, AGdprLineWithoutAVersionReadsThePrivacyNoticeKeys) {
    MainMenuScreen& menu = StartWith(MainMenuFile("", true));
    EXPECT_EQ(menu.privacyPolicyButton.internals.area.top, 5);
    EXPECT_EQ(std::u16string(menu.privacyPolicyCommandLine.CStr()), u"https://example.org/privacy");
    EXPECT_EQ(std::u16string(menu.gdprDialog.textId.CStr()), u"IDS_GDPR_TITLE");
    EXPECT_EQ(menu.gdprDialog.GetParagraphCount(), 2);
    // These two keys stand after the optional privacy button, so their tops of 6 and 8 show that
    // reading stayed in step past it.
    EXPECT_EQ(menu.quitButton.internals.area.top, 6);
    EXPECT_EQ(menu.dlc2Button.internals.area.top, 8);
    EXPECT_EQ(std::u16string(menu.titleStringId.CStr()), u"IDS_TITLE");
}

TEST_F(MainMenuScreenTest, AVersion191FileReadsTheUpdateButtonAndNoneOfTheNoticeKeys) {
    // The "GDPR" line comes after the version line, so the file keeps its version 191.
    std::string file = MainMenuFile("VyreArchiveVersion 191\n", false);
    // Both parts of this line are bait: the key belongs to the notice, and its value contains the
    // word that would switch the notice on in a file without a version.
    file += "privacyPolicyCommandLine \"GDPR https://example.org/late\"\n";
    MainMenuScreen& menu = StartWith(file);
    // No button in the file is written with a top of 0, so 0 here means the area was never read.
    EXPECT_EQ(menu.privacyPolicyButton.internals.area.top, 0);
    EXPECT_TRUE(menu.privacyPolicyCommandLine.IsEmpty());
    EXPECT_EQ(menu.gdprDialog.GetParagraphCount(), 0);
    EXPECT_EQ(menu.singlePlayerButton.internals.area.top, 1) << "read past the update button";
    EXPECT_EQ(menu.quitButton.internals.area.top, 6);
}

TEST_F(MainMenuScreenTest, MoreThanFifteenParagraphsAreReportedAndTheFirstFifteenKept) {
    // The recorder has to exist before StartWith, because the limit is reported while the
    // definition is being read.
    Testing::ReportRecorder reports;
    MainMenuScreen& menu = StartWith(MainMenuFile("", true, 16));
    EXPECT_EQ(menu.gdprDialog.GetParagraphCount(), 15);
    // The ids count from 0, so the fifteenth and last one kept is P14, and P15 is the one dropped.
    EXPECT_EQ(std::u16string(menu.gdprDialog.GetParagraph(14)), u"IDS_GDPR_P14");
    int limit = 0;
    for (const std::u16string& error : reports.Errors()) {
        // The comparison adds 1 for an exact match and 0 otherwise, so other errors raised during
        // startup do not disturb the count.
        limit += error == u"paragraphs exceeds the maximum allowed. 16 requested but only 15 allowed. If a larger "
                          u"number is needed bug a programmer!\n";
    }
    EXPECT_EQ(limit, 1);
    EXPECT_EQ(menu.gdprDialog.privacyPolicyButton.internals.area.top, 9);
}

TEST_F(MainMenuScreenTest, TheNoticeListsItsParagraphsWithAnEmptyLineBetween) {
    MainMenuScreen& menu = StartWith(MainMenuFile("", true, 2));
    menu.gdprDialog.Show();
    // Two paragraphs and one separator make three items. The assertion stops the test before the
    // items are indexed if the list is shorter.
    ASSERT_EQ(menu.gdprDialog.textList.GetItemCount(), 3);
    EXPECT_EQ(std::u16string(menu.gdprDialog.textList.GetItem(0).text.CStr()), u"We keep little.");
    EXPECT_EQ(std::u16string(menu.gdprDialog.textList.GetItem(1).text.CStr()), u"");
    EXPECT_EQ(std::u16string(menu.gdprDialog.textList.GetItem(2).text.CStr()), u"Ask us.");
}

TEST_F(MainMenuScreenTest, TheButtonsRequestTheirScreens) {
    MainMenuScreen& menu = StartWith(MainMenuFile("", true));
    struct Case {
        ScreenButton* button;
        int screen;
    } cases[] = {{&menu.singlePlayerButton, 4}, {&menu.multiPlayerButton, 6}, {&menu.optionsButton, 8}};
    for (const Case& c : cases) {
        // Resetting to -1 before each press keeps the index left by the previous button from
        // passing for this one's.
        frontEnd.pendingScreenIndex = -1;
        Press(*c.button);
        EXPECT_EQ(frontEnd.pendingScreenIndex, c.screen);
    }
    frontEnd.pendingScreenIndex = -1;
    Press(menu.dlc1Button);
    Press(menu.dlc2Button);
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1) << "the promotion buttons do nothing";
    // Checked just before quit is pressed, so the request seen afterwards can only come from the
    // quit button.
    EXPECT_FALSE(Platform::IsMainWindowCloseRequested());
    Press(menu.quitButton);
    EXPECT_TRUE(Platform::IsMainWindowCloseRequested());
}

TEST_F(MainMenuScreenTest, WithoutTheStorePlatformTheLobbyButtonOpensOnlyTheLoginError) {
    MainMenuScreen& menu = StartWith(MainMenuFile("", true));
    Press(menu.qelButton);
    EXPECT_TRUE(messages.IsVisible());
    EXPECT_EQ(std::u16string(messages.title.CStr()), u"Login error");
    EXPECT_FALSE(menu.gdprDialog.IsVisible());
}

TEST_F(MainMenuScreenTest, AcceptingTheNoticeAsksTheLobbyClientToConnect) {
    MainMenuScreen& menu = StartWith(MainMenuFile("", true));
    g_Settings->SetString(36, u"127.0.0.1");
    menu.gdprDialog.Show();
    // Created after the dialog is shown, so only what the accept press reports is counted.
    Testing::ReportRecorder reports;
    Press(menu.gdprDialog.acceptButton);
    EXPECT_FALSE(menu.gdprDialog.IsVisible());
    EXPECT_EQ(reports.Count(Testing::ReportRecorder::Kind::Log,
                            u"QELClient: No lobby service is configured; staying disconnected.\n"),
              1);
    menu.gdprDialog.Show();
    Press(menu.gdprDialog.cancelButton);
    EXPECT_FALSE(menu.gdprDialog.IsVisible());
}

TEST_F(MainMenuScreenTest, ThePrivacyPolicyOpensOnlyAnHttpsAddressAsOneArgument) {
    MainMenuScreen& menu = StartWith(MainMenuFile("", true));
    Press(menu.privacyPolicyButton);
    ASSERT_EQ(g_Opened.size(), 1u);
    // The program and the address are separate elements, so the address is never joined into a
    // command line.
    EXPECT_EQ(g_Opened[0], (std::vector<std::string>{"xdg-open", "https://example.org/privacy"}));
    // The notice's own button: the address out of a command line.
    menu.gdprDialog.OnScreenButtonPressed(&menu.gdprDialog.privacyPolicyButton, ButtonPressSource::CURSOR_BUTTON_0);
    ASSERT_EQ(g_Opened.size(), 2u);
    EXPECT_EQ(g_Opened[1][1], "https://example.org/notice");

    // Anything but an https address of plain characters opens nothing.
    Testing::ReportRecorder reports;
    // Each text fails for a different reason: no address at all, plain http, a scheme with nothing
    // after it, a pipe character, a letter outside ASCII, and an empty string.
    const Char* refused[] = {u"cmd.exe /c calc", u"http://example.org", u"https://", u"https://a.org/x|y",
                             u"https://a\u00E9.org", u""};
    for (const Char* text : refused) {
        menu.privacyPolicyCommandLine = text;
        Press(menu.privacyPolicyButton);
    }
    EXPECT_EQ(g_Opened.size(), 2u);
    // Every refusal reports exactly one error, the empty text included, which makes six.
    EXPECT_EQ(reports.Errors().size(), std::size(refused));
    // The address is cut out from between the quotes, and a query with ? and = is still accepted.
    EXPECT_EQ(Platform::FindWebAddress(u"start \"https://x.org/a?b=1\""), u"https://x.org/a?b=1");
}

TEST_F(MainMenuScreenTest, EveryShowHidesThePromotionButtons) {
    MainMenuScreen& menu = StartWith(MainMenuFile("", true));
    // Two rounds cover the first show and a later one, which take different paths elsewhere. The
    // buttons are made visible by hand each time, so their being hidden can only be the work of
    // Show.
    for (int i = 0; i < 2; ++i) {
        menu.dlc1Button.SetVisible(true);
        menu.dlc2Button.SetVisible(true);
        menu.Show();
        EXPECT_FALSE(menu.dlc1Button.IsVisible());
        EXPECT_FALSE(menu.dlc2Button.IsVisible());
        menu.Hide();
    }
    EXPECT_FALSE(frontEnd.isFirstMainMenuShow);
}

TEST_F(MainMenuScreenTest, OnlyTheFirstShowStartsTheHudOverlayFadeFull) {
    ASSERT_NE(g_HUD, nullptr);
    MainMenuScreen& menu = StartWith(MainMenuFile("", true));
    // A reference into the global HUD, so the test writes to the real fade and must put the saved
    // copy back at the end.
    FadeValue& fade = g_HUD->GetFogOfWarFade();
    const FadeValue saved = fade;
    for (bool first : {true, false}) {
        // The starting values differ from what a first show sets: 0.25 and false become 1 and true
        // in the first round, and stay 0.25 and false in the second.
        fade.value = 0.25f;
        fade.isForcedChanged = false;
        menu.Show();
        EXPECT_FLOAT_EQ(fade.value, first ? 1.0f : 0.25f);
        EXPECT_EQ(fade.isForcedChanged, first);
        menu.Hide();
    }
    fade = saved;
}

TEST_F(MainMenuScreenTest, EveryShowRemakesTheDeviceFromTheVideoSettings) {
    Testing::FakeDevice device;
    MainMenuScreen& menu = StartWith(MainMenuFile("", true));
    const bool windowed = g_Settings->GetBool(11);
    const int width = g_Settings->GetInt(13), height = g_Settings->GetInt(14), refresh = g_Settings->GetInt(12);
    g_Settings->SetBool(11, false);
    g_Settings->SetInt(12, 60);
    // Two sizes are needed: a screen that read the settings only once would still have 1024 x 768
    // in the second round.
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{800, 600}}) {
        g_Settings->SetInt(13, w);
        g_Settings->SetInt(14, h);
        menu.Show();
        EXPECT_EQ(device.Layer().GetBackBufferWidth(), w);
        EXPECT_EQ(device.Layer().GetBackBufferHeight(), h);
        EXPECT_FALSE(device.Layer().IsWindowed());
        menu.Hide();
    }
    // The settings are global and restored by hand. The checks above are EXPECTs, which do not
    // leave the test early, so these lines are still reached when one fails.
    g_Settings->SetBool(11, windowed);
    g_Settings->SetInt(12, refresh);
    g_Settings->SetInt(13, width);
    g_Settings->SetInt(14, height);
}

TEST_F(MainMenuScreenTest, TheAddPlayerNameNeedsACharacterAndTakesNineteen) {
    MainMenuScreen& menu = StartWith(MainMenuFile("", true));
    AddPlayerDialogWindow& dialog = menu.addPlayerDialog;
    dialog.Show();
    EXPECT_FALSE(dialog.GetIsAcceptButtonEnabled());
    EXPECT_FALSE(dialog.acceptButton.IsEnabled());
    // The letters A to S are exactly 19. Setting the text is enough to enable the accept button;
    // no key press is needed.
    dialog.nameTextEntry.textEntry.SetText(u"ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(dialog.nameTextEntry.textEntry.GetLength(), 19);
    EXPECT_TRUE(dialog.GetIsAcceptButtonEnabled());
    dialog.nameTextEntry.textEntry.SetText(u"ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(dialog.nameTextEntry.textEntry.GetLength(), 19) << "a twentieth character is cut";
    Press(dialog.acceptButton);
    EXPECT_FALSE(dialog.IsVisible());
    // Accepting empties the entry, so the name does not carry over to the next time the dialog is
    // shown.
    EXPECT_EQ(dialog.nameTextEntry.textEntry.GetLength(), 0);

    // Cancelling always asks for the main menu.
    frontEnd.pendingScreenIndex = -1;
    dialog.Show();
    Press(dialog.cancelButton);
    EXPECT_EQ(frontEnd.pendingScreenIndex, 3);
}

TEST_F(MainMenuScreenTest, TheAddPlayerNameIsTypedOnTheKeyboardAndEnterAcceptsIt) {
    MainMenuScreen& menu = StartWith(MainMenuFile("", true));
    AddPlayerDialogWindow& dialog = menu.addPlayerDialog;
    // The screens stand under the main window while the test types.
    ASSERT_NE(g_MainWindow, nullptr);
    // Unlinks the root in its destructor, so an ASSERT that returns early cannot leave the main
    // window holding a pointer to a fixture member that is about to be destroyed.
    struct UnderMainWindow {
        explicit UnderMainWindow(Window& w) : window(w) { g_MainWindow->GetProxyTopLevelChild().AddChild(&window); }
        ~UnderMainWindow() { g_MainWindow->GetProxyTopLevelChild().RemoveChild(&window); }
        Window& window;
    } underMainWindow(root);
    // The front end's first screen shows at once and its controls are enabled.
    frontEnd.pendingScreenIndex = 3;
    // Update turns the pending index into a shown screen. It must run before the dialog is shown,
    // since the dialog's entry can take keys only within a visible, enabled screen.
    frontEnd.Update();
    ASSERT_TRUE(menu.IsVisible());
    dialog.Show();
    TextEntry& entry = dialog.nameTextEntry.textEntry;
    ASSERT_TRUE(entry.IsFocused()) << "the shown dialog gives its entry the focus";

    Testing::ScriptedInput input;
    UserInputSystem system;
    ASSERT_TRUE(input.Type(u"Vera Lynn!"));
    // Type and Tap only script the keys; nothing reaches the entry until the input update reads
    // them.
    system.Update();
    EXPECT_EQ(std::u16string(entry.GetText()), u"Vera Lynn!");
    constexpr int kBackspace = 0x0E, kEnter = 0x1C;
    input.Tap(kBackspace);
    system.Update();
    EXPECT_EQ(std::u16string(entry.GetText()), u"Vera Lynn");
    input.Tap(kEnter);
    system.Update();
    EXPECT_FALSE(dialog.IsVisible()) << "Enter accepts the name";
    EXPECT_EQ(entry.GetLength(), 0);
}

TEST_F(MainMenuScreenTest, TheTitleIsPaintedInItsScaledAreaMovedByTheScreenWithItsOwnFormat) {
    MainMenuScreen& menu = StartWith(MainMenuFile("", true));
    // The corners are left, top, right and bottom, so this is a 1024 x 768 screen moved by 100 and
    // 50. The title's reference area gives a size instead: 10 + 100 = 110 and 20 + 50 = 70 for its
    // corner, then 110 + 300 = 410 and 70 + 40 = 110.
    menu.SetArea({100, 50, 1124, 818});
    menu.SetAlpha(1.0f);
    // Drops text queued earlier, so the search below sees only what this Paint adds.
    g_WindowPainter->Flush();
    menu.Paint({0, 0});
    // Points into the painter's own queue, so it must be used before the flush at the end of the
    // test.
    const WindowPainter::FontTextInfo* title = nullptr;
    for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
        const WindowPainter::FontTextInfo& info = g_WindowPainter->GetFontTextInfo(i);
        if (std::u16string(info.text.CStr()) == u"Remaker") title = &info;
    }
    ASSERT_NE(title, nullptr);
    // The reference area [10, 20, 300, 40] at UI scale 1, moved by the screen's corner.
    EXPECT_EQ(title->area, (Rectangle{110, 70, 410, 110}));
    EXPECT_EQ(title->format.alignment[0], 2);
    EXPECT_EQ(title->format.hasNoShadow, 2) << "the title's own last format value";
    EXPECT_FLOAT_EQ(title->colour.a, 1.0f);
    g_WindowPainter->Flush();
}

}  // namespace
}  // namespace Zorv
