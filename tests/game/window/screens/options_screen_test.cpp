// The options screen of a headless front end: its tabs and definitions, the close button,
// the settings file written on hiding, and each tab's setting-bound controls: percentage
// bars, the interface-scale entry, screenshot mode, the resets, the texture and shadow apply,
// the video apply with its timed confirmation, and the key-bindings list with its capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/window/screens/options_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/window_defs.h"
#include "support/draw_record.h"
#include "support/fake_clock.h"
#include "support/fake_device.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// These indices are passed straight to g_Settings, so each must be read and written with the
// accessor of its type: GetBool for kVideoIsWindowed, GetInt for kVideoFullScreenWidth, GetFloat
// for kUIScale. They are plain literals, so a renumbering of the settings has to be repeated here.
constexpr int kVideoIsWindowed = 11;
constexpr int kVideoRefreshRate = 12;
constexpr int kVideoFullScreenWidth = 13;
constexpr int kVideoFullScreenHeight = 14;
constexpr int kVideoMultiSampleType = 17;
constexpr int kSoundMusicVolume = 27;
constexpr int kShowInfoCards = 69;
constexpr int kIsCameraZoomToCursor = 88;
constexpr int kIsCameraFreeRotateEnabled = 89;
constexpr int kIsPostProcessSceneEnabled = 113;
constexpr int kShadowQuality = 147;
constexpr int kUIScale = 151;
// The eight interface overlays of screenshot mode.
constexpr int kOverlays[8] = {92, 69, 68, 70, 73, 74, 71, 93};

// Null becomes an empty string, so a missing name shows up as a failed comparison instead of
// constructing a std::string from null. UTF-8 also lets gtest print both sides readably.
std::string Utf8(const Char* text) { return text != nullptr ? StringConvert::ToUtf8(text) : std::string(); }

// rfind with start position 0 can match at the front only, which makes it a starts-with test; each
// hit adds 1. The count covers what the recorder holds since its last Clear, so a test clears it
// just before the step it measures.
int CountLogsStartingWith(const ReportRecorder& reports, const std::u16string& prefix) {
    int count = 0;
    for (const std::u16string& line : reports.Logs()) count += line.rfind(prefix, 0) == 0;
    return count;
}
// A save is recognised by its log line, not by looking at the file, so rewording that line in the
// settings code would make these counts drop to 0.
int CountSettingsSaves(const ReportRecorder& reports) { return CountLogsStartingWith(reports, u"Settings Saved: "); }

// Hands one event directly to the entry, without going through focus or the window tree. The
// character stays 0 for kinds that carry none, such as Backspace.
void Type(TextEntry& entry, KeyboardEventKind::Enum kind, Char c = 0) {
    KeyboardEvent event;
    event.kind = kind;
    event.character = c;
    event.repeatCount = 1;
    entry.OnKeyboardEvent(event);
}

// Clearing first makes the index the sole selection, and the notification goes out last, when the
// list already holds its final state.
void Select(TextList& list, int index) {
    list.ClearSelection();
    list.AddToSelection(index);
    list.NotifySelectionChanged();
}

// Member order matters here. The fake clock comes first, so it is in place before the front end is
// built and outlives it. The front end is declared after root, defs and device, so it is destroyed
// before them. The two saved globals are read in the initialiser list, before the constructor body
// overwrites them.
class OptionsScreenTest : public Testing::HeadlessGameTest {
protected:
    // Without withDevice the device pointer stays null and width and height are ignored; tests
    // that touch the device derive from VideoOptionsTest, which passes true.
    explicit OptionsScreenTest(bool withDevice = false, int width = 1024, int height = 768)
        : wasSetup(g_Settings->IsSetup()), savedFrontEnd(g_FrontEnd) {
        g_Settings->SetIsSetup(true);
        // A string table, so that the option lists name their entries.
        std::string strings = "TXT2\nVyreArchiveVersion 194\nNumStrings 5\n";
        // The header above announces NumStrings 5, one for each id in this loop, so adding an id
        // means raising that number too. Each string has its own id as its value, which keeps the
        // looked-up text recognisable.
        for (const char* id : {"IDS_EFFECTOPTIONSSHADOWQUALITY_OFF", "IDS_EFFECTOPTIONSSHADOWQUALITY_LOW",
                               "IDS_OPTIONS_ON", "IDS_OPTIONS_OFF", "IDSOptionsScreenHertz"}) {
            strings += std::string("StringInfo\n\tID \"") + id + "\"\n\tValue \"" + id + "\"\n";
        }
        game.WriteDataFile("String/English.str", strings);
        // Started after the table is written and before frontEnd.Startup, so the names are
        // available when the option lists are filled.
        g_StringSystem->StartUp();
        if (withDevice) {
            device = std::make_unique<Testing::FakeDevice>();
            // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function
            // and cannot be used in a constructor.
            EXPECT_TRUE(device->Create(width, height));
            // The settings describe the mode the device runs.
            g_Settings->SetInt(kVideoMultiSampleType,
                               device->Layer().GetCurrentSettings().presentParameters.MultiSampleType);
        }
        // The painter is shared by the whole process, so draws still queued from before are
        // flushed now and cannot land in a DrawRecord of this test.
        g_WindowPainter->Flush();
        // The global points at the fixture's own front end before Startup runs, so code that
        // reaches for g_FrontEnd meets the same object the test inspects.
        g_FrontEnd = &frontEnd;
        root.SetArea({0, 0, 1024, 768});
        root.AddChild(&frontEnd);
        frontEnd.Startup(defs);
        screen = static_cast<OptionsScreen*>(frontEnd.GetScreen(FrontEnd::kOptionsScreen));
        // Last step of the setup: it drops what starting up has logged, so the tests count just
        // their own saves.
        reports.Clear();
    }
    // Undoes the setup while every member is still alive, since members are destroyed after this
    // body. The front end leaves root and the global pointer before it goes away. The capture id
    // is reset because a test that stops between pressing add and the key release would leave it
    // set, and mappings and settings return to defaults because both are global.
    ~OptionsScreenTest() override {
        frontEnd.Shutdown(defs);
        root.RemoveChild(&frontEnd);
        g_FrontEnd = savedFrontEnd;
        g_UserInputSystem.m_UserInputIDBeingMapped = UserInputID::Invalid;
        g_UserInputSystem.SetDefaultMappings();
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(wasSetup);
        g_StringSystem->ShutDown();
        g_WindowPainter->Flush();
    }

    // The clock starts at 1000 ms and is moved by Advance in the tests, which makes the
    // fifteen-second limit of the video dialog testable to the millisecond without waiting.
    Testing::ScopedFakeTime time{1000};
    ReportRecorder reports;
    bool wasSetup;
    FrontEnd* savedFrontEnd;
    std::unique_ptr<Testing::FakeDevice> device;
    Window root{u"Root"};
    WindowDefs defs;
    FrontEnd frontEnd;
    // Points into frontEnd and owns nothing; it must not be used after the shutdown in the
    // destructor.
    OptionsScreen* screen = nullptr;
};

TEST_F(OptionsScreenTest, ScreenEightHoldsSevenTabsTheDialogAboveThemAndRegistersItsDefinitions) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Utf8(screen->GetName()), "OptionsScreen");
    EXPECT_EQ(screen->GetParent(), &frontEnd);
    std::vector<std::string> tabs;
    // Tabs are compared by the name of their content window, so the expected list fixes both which
    // tabs exist and their order.
    for (int i = 0; i < screen->tabWindow.GetTabCount(); ++i) {
        tabs.push_back(Utf8(screen->tabWindow.GetTabButton(i)->content->GetName()));
    }
    EXPECT_EQ(tabs, (std::vector<std::string>{"UserInterfaceOptionsTabContentWindow", "VideoOptionsTabContentWindow",
                                              "SoundOptionsTabContentWindow", "EffectOptionsTabContentWindow",
                                              "KeyBindingsTabContentWindow", "ManageSaveGamesWindow",
                                              "ManageModsWindow"}));
    // The order of children is the point: the dialog follows the tab window, and the later child
    // is drawn on top.
    const auto& children = screen->GetChildren();
    ASSERT_EQ(children.Size(), 2);
    EXPECT_EQ(children[0], &screen->tabWindow);
    EXPECT_EQ(children[1], static_cast<Window*>(&screen->videoOptions.confirmDialog)) << "drawn above every tab";

    std::vector<std::string> files;
    for (int i = 0; i < defs.GetFileCount(); ++i) files.push_back(Utf8(defs.GetFile(i).name.CStr()));
    // In registration order; "SelectGameSaveType" and "GalaxyInfo" were files of the setup
    // screens' before, registered earlier.
    const std::vector<std::string> ours = {"OptionsScreen",          "UserInterfaceOptionsTabContent",
                                           "VideoOptionsTabContent", "ConfirmVideoChangesDialog",
                                           "SoundOptionsTabContent", "EffectOptionsTabContent",
                                           "KeyBindingsTabContent",  "ManageSaveGames",
                                           "ManageMods"};
    // Looks for the first of our files and compares the run that follows it. The min keeps the
    // range inside the vector: if just five files were left, five names would be compared with
    // nine and the test would fail without reading past the end. The explicit long is needed
    // because size() and the iterator difference have different types.
    auto first = std::find(files.begin(), files.end(), ours[0]);
    ASSERT_NE(first, files.end());
    EXPECT_EQ(std::vector<std::string>(first, first + std::min<long>(ours.size(), files.end() - first)), ours);
    bool describesSaves = false;
    for (int i = 0; i < defs.GetFileCount(); ++i) {
        if (Utf8(defs.GetFile(i).name.CStr()) != "GalaxyInfo") continue;
        // A definition is recognised by its address: one of the file's references must be the very
        // def object inside the save-games tab, so an equal copy elsewhere would not count.
        for (const auto& ref : defs.GetFile(i).refs) describesSaves |= ref.def == &screen->manageSaveGames.galaxyInfoWindow.def;
    }
    EXPECT_TRUE(describesSaves);
    bool selectsSaveTypes = false;
    for (int i = 0; i < defs.GetFileCount(); ++i) {
        if (Utf8(defs.GetFile(i).name.CStr()) != "SelectGameSaveType") continue;
        for (const auto& ref : defs.GetFile(i).refs) {
            selectsSaveTypes |= ref.def == &screen->manageSaveGames.selectGameSaveTypeWindow.def;
        }
    }
    EXPECT_TRUE(selectsSaveTypes);

    // Every option control hangs below its tab's anchor window.
    EXPECT_EQ(screen->soundOptions.musicVolumeScrollBar.GetParent(), &screen->soundOptions.anchorWindow);
    EXPECT_EQ(Utf8(screen->soundOptions.anchorWindow.GetName()), "anchorWindow");
}

TEST_F(OptionsScreenTest, TheAnchorWindowTakesTheTabAreaMovedByTheScaledOffset) {
    screen->sharedDef.anchorOffset = {10, -4};
    g_Settings->SetFloat(kUIScale, 1.5f);
    OptionsTabContentWindow& tab = screen->soundOptions;
    tab.SetArea({100, 200, 500, 600});
    tab.OnAreaChanged();
    // The offset is scaled by 1.5, giving 10 * 1.5 = 15 and -4 * 1.5 = -6. Both corners move by
    // it, so left 100 becomes 115, top 200 becomes 194, and the size stays 400 by 400.
    EXPECT_EQ(tab.anchorWindow.GetArea(), (Rectangle{115, 194, 515, 594}));
}

TEST_F(OptionsScreenTest, TheCloseButtonReturnsToTheMainMenuAndHidingWritesTheSettingsFile) {
    frontEnd.ChangeScreen(FrontEnd::kOptionsScreen);
    screen->tabWindow.OnScreenButtonPressed(&screen->tabWindow.closeButton, 1);
    // The press records the main menu as the pending screen and the test checks that request, not
    // a finished change. That is why the next step can call Show and Hide on the options screen
    // directly.
    EXPECT_EQ(frontEnd.pendingScreenIndex, FrontEnd::kMainMenuScreen);

    screen->Show();
    reports.Clear();
    EXPECT_TRUE(screen->Hide());
    EXPECT_EQ(CountSettingsSaves(reports), 1) << "even with nothing changed";

    // Showing sets the scale entry from the setting changed meanwhile.
    g_Settings->SetFloat(kUIScale, 1.25f);
    // A wrong text is planted, so the "125" expected below can come from the setting alone, as
    // 1.25 * 100, and not from what the entry held before.
    screen->userInterfaceOptions.uiScaleTextEntry.textEntry.SetText(u"7");
    screen->Show();
    EXPECT_EQ(Utf8(screen->userInterfaceOptions.uiScaleTextEntry.textEntry.GetText()), "125");
}

TEST_F(OptionsScreenTest, APercentageBarFollowsItsSettingAndWritesItsPositionWhenDrawn) {
    PercentageSettingScrollBar& bar = screen->soundOptions.musicVolumeScrollBar;
    EXPECT_EQ(bar.scrollBar.minimum, 0);
    EXPECT_EQ(bar.scrollBar.maximum, 100);
    EXPECT_EQ(bar.scrollBar.position, 30) << "a bar built after the settings shows their value";
    // The setting is limited to 0..1 and then truncated to a whole percentage: 1.5 gives 100, -0.2
    // gives 0, and 0.999 gives 99 rather than 100.
    struct Case {
        float setting;
        int position;
    } cases[] = {{1.5f, 100}, {-0.2f, 0}, {0.37f, 37}, {0.999f, 99}, {0.0f, 0}, {1.0f, 100}};
    for (const Case& c : cases) {
        // There is no Paint between this write and the check, so the bar must follow the change of
        // the setting itself.
        g_Settings->SetFloat(kSoundMusicVolume, c.setting);
        EXPECT_EQ(bar.scrollBar.position, c.position) << c.setting;
    }
    // Bar to setting: 29 stores 0.29, whose percentage truncates to 28; the bar's own write
    // does not come back to it.
    for (int position : {37, 29}) {
        // Assigning the position writes nothing by itself; the following Paint carries it into the
        // setting, 37 becoming 0.37.
        bar.scrollBar.position = position;
        bar.Paint({0, 0});
        EXPECT_FLOAT_EQ(g_Settings->GetFloat(kSoundMusicVolume), position / 100.0f);
        EXPECT_EQ(bar.scrollBar.position, position);
    }
    EXPECT_EQ(CountSettingsSaves(reports), 0) << "the bar leaves the file to a later save";

    // An empty range has no fraction: nothing is written from it.
    bar.scrollBar.minimum = 0;
    bar.scrollBar.maximum = 0;
    bar.scrollBar.position = 0;
    g_Settings->SetFloat(kSoundMusicVolume, 0.6f);
    // The range is emptied again after the setting has changed, so the paint meets minimum equal
    // to maximum whatever the change did to the bar. The position's fraction would be 0 divided by
    // 0 here, and the setting has to keep its 0.6.
    bar.scrollBar.maximum = 0;
    bar.Paint({0, 0});
    EXPECT_FLOAT_EQ(g_Settings->GetFloat(kSoundMusicVolume), 0.6f);

    // The label in White with the window's alpha.
    bar.textId = u"MusicLabel";
    screen->sharedDef.screenScrollBarDef.labelFontId = 0;
    bar.SetAlphaInTree(0.5f);
    // The recorder must exist before the paint, and the flush has to follow it, because the
    // painter queues its draws and hands them on when flushed.
    Testing::DrawRecord record;
    bar.Paint({0, 0});
    g_WindowPainter->Flush();
    const std::vector<Testing::DrawRecord::Call> texts = record.Of(Testing::DrawRecord::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].colour.a, 0.5f);
    EXPECT_EQ(texts[0].colour.r, 1.0f);
}

TEST_F(OptionsScreenTest, ScreenshotModeTwiceRestoresTheEightOverlaysAndSwitchesTheButtonsLook) {
    ToggleScreenShotModeButton& button = screen->userInterfaceOptions.toggleScreenShotModeButton;
    // The brushes are added under the names the two icons are given next, so that GetIconBrush can
    // be compared with a brush looked up by name.
    game.AddBrushes({"OnIcon", "OffIcon"});
    button.onIcon.SetName(u"OnIcon");
    button.offIcon.SetName(u"OffIcon");
    // A mixed pattern, so that a second press that simply switched every overlay on, or left them
    // all off, would be noticed.
    const bool before[8] = {true, false, true, true, false, true, true, false};
    for (int i = 0; i < 8; ++i) g_Settings->SetBool(kOverlays[i], before[i]);
    EXPECT_EQ(button.GetIconBrush(), game.FindBrush("OffIcon"));
    button.OnScreenButtonPressed(&button, 1);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(g_Settings->GetBool(kOverlays[i])) << kOverlays[i];
    EXPECT_EQ(button.GetIconBrush(), game.FindBrush("OnIcon")) << "the look follows the mode at once";
    // kShowInfoCards is the second overlay and was false before. The second press must bring back
    // that false, which shows that the remembered values win over a change made during the mode.
    g_Settings->SetBool(kShowInfoCards, true);  // changed while the mode is on
    button.OnScreenButtonPressed(&button, 2);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g_Settings->GetBool(kOverlays[i]), before[i]) << kOverlays[i];
    EXPECT_EQ(button.GetIconBrush(), game.FindBrush("OffIcon"));
    EXPECT_EQ(CountSettingsSaves(reports), 0);
}

TEST_F(OptionsScreenTest, ResetsSoundSavesAtOnceVideoWritesNothingInterfaceKeepsTheCameraSwitches) {
    g_Settings->SetFloat(kSoundMusicVolume, 0.9f);
    SoundOptionsTabContentWindow& sound = screen->soundOptions;
    sound.OnScreenButtonPressed(&sound.resetButton, 1);
    EXPECT_FLOAT_EQ(g_Settings->GetFloat(kSoundMusicVolume), 0.3f);
    // The reset stores 0.3 and the bar shows 30 without a refresh from the test, since it follows
    // its setting.
    EXPECT_EQ(sound.musicVolumeScrollBar.scrollBar.position, 30);
    EXPECT_EQ(CountSettingsSaves(reports), 1);

    reports.Clear();
    g_Settings->SetInt(kVideoFullScreenWidth, 1920);
    VideoOptionsTabContentWindow& video = screen->videoOptions;
    video.OnScreenButtonPressed(&video.resetButton, 1);
    EXPECT_EQ(g_Settings->GetInt(kVideoFullScreenWidth), 1024);
    // Unlike the sound and interface resets, the video reset changes the settings in memory and
    // leaves the file alone.
    EXPECT_EQ(CountSettingsSaves(reports), 0);

    reports.Clear();
    UserInterfaceOptionsTabContentWindow& ui = screen->userInterfaceOptions;
    // Both camera switches are flipped from their current values before the reset, so a reset that
    // wrote the earlier values back would fail the last checks.
    const bool zoomToCursor = !g_Settings->GetBool(kIsCameraZoomToCursor);
    const bool freeRotate = !g_Settings->GetBool(kIsCameraFreeRotateEnabled);
    g_Settings->SetBool(kIsCameraZoomToCursor, zoomToCursor);
    g_Settings->SetBool(kIsCameraFreeRotateEnabled, freeRotate);
    g_Settings->SetBool(kShowInfoCards, false);
    g_Settings->SetFloat(kUIScale, 1.25f);
    // The entry is brought to "125" first; otherwise the "100" expected after the reset might have
    // been there all along.
    ui.uiScaleTextEntry.RefreshFromSetting();
    EXPECT_EQ(Utf8(ui.uiScaleTextEntry.textEntry.GetText()), "125");
    ui.OnScreenButtonPressed(&ui.resetButton, 1);
    EXPECT_EQ(g_Settings->GetFloat(kUIScale), 1.0f);
    EXPECT_EQ(Utf8(ui.uiScaleTextEntry.textEntry.GetText()), "100");
    EXPECT_TRUE(g_Settings->GetBool(kShowInfoCards));
    EXPECT_EQ(g_Settings->GetBool(kIsCameraZoomToCursor), zoomToCursor);
    EXPECT_EQ(g_Settings->GetBool(kIsCameraFreeRotateEnabled), freeRotate);
    EXPECT_EQ(CountSettingsSaves(reports), 1);
}

TEST_F(OptionsScreenTest, TexturePressesWaitForApplyAndTheEffectResetMarksEveryButtonChanged) {
    EffectOptionsTabContentWindow& effects = screen->effectOptions;
    // The shadow list offers what the renderer has; its setting matches the choice shown.
    ASSERT_TRUE(effects.shadowQualityList.HasSelectedQuality());
    // With the setting equal to the quality shown, the shadow list has nothing to apply, so the
    // apply button depends on the texture buttons in the next steps.
    g_Settings->SetInt(kShadowQuality, effects.shadowQualityList.GetSelectedQuality());
    EXPECT_FALSE(effects.IsWindowEnabled(&effects.applyChangesButton)) << "the current shadow quality is no change";

    TextureQualitySettingButton& shipColor = *effects.GetTextureButton(1);
    EXPECT_EQ(shipColor.settingIndex, 19);
    // The press marks the button as changed; the reload is requested later by apply, which also
    // clears the mark and so disables the apply button again.
    shipColor.OnScreenButtonPressed(&shipColor, 1);
    EXPECT_TRUE(shipColor.hasChanged);
    EXPECT_TRUE(effects.IsWindowEnabled(&effects.applyChangesButton));
    g_Core->Render(false);  // takes any earlier reload request
    effects.OnScreenButtonPressed(&effects.applyChangesButton, 1);
    EXPECT_TRUE(g_Core->IsTextureReloadRequested());
    EXPECT_FALSE(shipColor.hasChanged);
    EXPECT_FALSE(effects.IsWindowEnabled(&effects.applyChangesButton));

    // Reset: every level is already "Highest", and still the next apply reloads.
    for (int i = 0; i < EffectOptionsTabContentWindow::kTextureButtonCount; ++i) {
        g_Settings->SetInt(effects.GetTextureButton(i)->settingIndex, 3);
    }
    // Flipped beforehand, so that an effect reset reaching this switch would show up as a changed
    // value.
    const bool postProcess = !g_Settings->GetBool(kIsPostProcessSceneEnabled);
    g_Settings->SetBool(kIsPostProcessSceneEnabled, postProcess);
    reports.Clear();
    effects.OnScreenButtonPressed(&effects.resetButton, 1);
    EXPECT_EQ(CountSettingsSaves(reports), 1);
    EXPECT_EQ(g_Settings->GetInt(kShadowQuality), 3);
    EXPECT_EQ(g_Settings->GetBool(kIsPostProcessSceneEnabled), postProcess) << "not in the effect group";
    for (int i = 0; i < EffectOptionsTabContentWindow::kTextureButtonCount; ++i) {
        EXPECT_TRUE(effects.GetTextureButton(i)->hasChanged) << i;
    }
    EXPECT_TRUE(effects.IsWindowEnabled(&effects.applyChangesButton));
}

TEST_F(OptionsScreenTest, TheKeyBindingsListHoldsEveryNamedInputUnderItsHeading) {
    KeyBindingsTabContentWindow& keys = screen->keyBindingsOptions;
    // Selecting the tab is what fills the list, so it must come before any item is read.
    screen->tabWindow.SelectTab(&keys);
    UIMappingList& list = keys.uiMappingList;
    // 23 headings, 345 input rows and 23 separators make 391, the same three numbers the loop
    // below counts one by one.
    ASSERT_EQ(list.GetItemCount(), 391);
    EXPECT_EQ(list.GetItem(0).category, 0);
    EXPECT_EQ(Utf8(UIMappingList::GetCategoryHeadingId(0)), "IDSUserInputIDCategoryScreens");
    EXPECT_EQ(list.GetItem(1).inputId, UserInputID::ActionOpenPlayerScreen);
    int headings = 0, rows = 0, separators = 0;
    std::vector<bool> listed(UserInputID::kCount, false);
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const UIMappingListItem& item = list.GetItem(i);
        // The kind of an item follows from two fields: a category of 0 or more makes it a heading,
        // otherwise an input id of 0 or more makes it a row, and an item with neither is a
        // separator. The input id may be used as an index in the row branch only.
        if (item.category >= 0) {
            ++headings;
        } else if (item.inputId >= 0) {
            ++rows;
            listed[item.inputId] = true;
        } else {
            ++separators;
        }
    }
    EXPECT_EQ(headings, 23);
    EXPECT_EQ(rows, 345);
    EXPECT_EQ(separators, 23);
    for (int id = 0; id < UserInputID::kCount; ++id) {
        // Leaving out ids 0 to 11, 23, 24 and everything from 359 on gives 359 - 12 - 2 = 345 ids,
        // the number of rows counted above. A new input id moves these limits and the totals
        // together.
        const bool never = id <= 11 || id == 23 || id == 24 || id >= 359;
        if (never) {
            EXPECT_FALSE(listed[id]) << id;
        }
    }
    EXPECT_EQ(list.GetSelectedIndex(), -1);

    // Headings, separators and no selection disable add and clear.
    for (int index : {-1, 0, 13, 14}) {
        // In the first category the heading is item 0 and the rows run from 1 to 12, so 13 is its
        // separator and 14 the next heading; -1 stands for no selection.
        list.SetSelectedIndex(index);
        EXPECT_FALSE(keys.IsWindowEnabled(&keys.addMappingButton)) << index;
        EXPECT_FALSE(keys.IsWindowEnabled(&keys.clearMappingButton)) << index;
    }
    list.SetSelectedIndex(1);
    EXPECT_TRUE(keys.IsWindowEnabled(&keys.addMappingButton));
    EXPECT_TRUE(keys.IsWindowEnabled(&keys.clearMappingButton));

    // Switching tabs rebuilds the list without a selection.
    screen->tabWindow.SelectTab(&screen->soundOptions);
    screen->tabWindow.SelectTab(&keys);
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    EXPECT_EQ(list.GetItemCount(), 391);
}

TEST_F(OptionsScreenTest, AddCapturesTheNextReleaseAThirdBindingReplacesTheSecondAndClearSaves) {
    KeyBindingsTabContentWindow& keys = screen->keyBindingsOptions;
    screen->tabWindow.SelectTab(&keys);
    UIMappingList& list = keys.uiMappingList;
    const int id = UserInputID::ActionOpenPlayerScreen;
    // Starting from no bindings makes the outcome of the three captures independent of the
    // defaults.
    g_UserInputSystem.ClearMappings(id);
    list.SetSelectedIndex(1);
    using Device = UserInputSystem::Device;
    // Each round arms the capture with the add button and ends it with a key release, the false
    // argument. The first two keys fill both places, and the third takes the second one, so 0x10,
    // 0x11, 0x12 ends as 0x10, 0x12.
    for (int key : {0x10, 0x11, 0x12}) {
        keys.OnScreenButtonPressed(&keys.addMappingButton, 1);
        EXPECT_EQ(g_UserInputSystem.m_UserInputIDBeingMapped, id);
        g_UserInputSystem.OnButtonEvent(Device::KEYBOARD, key, false);
        EXPECT_EQ(g_UserInputSystem.m_UserInputIDBeingMapped, UserInputID::Invalid);
    }
    // A reference, not a copy: after the reset at the end of the test it shows the restored
    // bindings.
    const auto& mappings = g_UserInputSystem.m_UserInputMappings[id].m_Mappings;
    ASSERT_EQ(mappings.Size(), 2);
    EXPECT_EQ(mappings[0].deviceInputID, 0x10);
    EXPECT_EQ(mappings[1].deviceInputID, 0x12) << "the third binding replaced the second";

    // The row shows the bindings as the input system writes them, read at the paint.
    list.def.fontId = 0;
    list.def.itemHeight = 20;
    list.def.nameWidth = 100;
    Testing::DrawRecord record;
    // The item is painted directly with a font and sizes set by hand, so the record holds this one
    // row: its name first, then its bindings.
    list.PaintItem(1, {0, 0, 400, 20}, {0, 0});
    g_WindowPainter->Flush();
    FixedString<256> expected;
    g_UserInputSystem.GetMappingsText(expected, id);
    std::vector<std::u16string> texts;
    for (const Testing::DrawRecord::Call& call : record.Of(Testing::DrawRecord::Kind::Text)) texts.push_back(call.text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], std::u16string(expected.CStr()));
    EXPECT_FALSE(texts[1].empty());

    // Clearing an input that has no binding still writes the file.
    const int next = list.GetItem(2).inputId;
    // The input is emptied before the recorder is cleared, so the single save counted below
    // belongs to the button press.
    g_UserInputSystem.ClearMappings(next);
    list.SetSelectedIndex(2);
    reports.Clear();
    keys.OnScreenButtonPressed(&keys.clearMappingButton, 1);
    EXPECT_EQ(g_UserInputSystem.m_UserInputMappings[next].m_Mappings.Size(), 0);
    EXPECT_EQ(CountLogsStartingWith(reports, u"UI Mappings Saved: "), 1);

    // Reset-all brings the defaults back and saves.
    reports.Clear();
    keys.OnScreenButtonPressed(&keys.resetAllMappingsButton, 1);
    // A second input system supplies the expected number of default bindings without reading it
    // from the global one under test.
    UserInputSystem defaults;
    defaults.SetDefaultMappings();
    EXPECT_EQ(mappings.Size(), defaults.m_UserInputMappings[id].m_Mappings.Size());
    EXPECT_EQ(CountLogsStartingWith(reports, u"UI Mappings Saved: "), 1);
}

// ----- with a device ----------------------------------------------------------------------

class VideoOptionsTest : public OptionsScreenTest {
protected:
    // The device is twice 1024 x 768 in both directions, which matches the highest interface scale
    // of 2.0 that the scale test expects.
    VideoOptionsTest() : OptionsScreenTest(true, 2048, 1536) {}

    VideoOptionsTabContentWindow& Video() { return screen->videoOptions; }
    bool ApplyEnabled() { return Video().IsWindowEnabled(&Video().applyChangesButton); }
    // A resolution item carries its width in value and its height in secondValue. The result is -1
    // if the list does not offer the size.
    int IndexOfResolution(int width, int height) {
        const TextList& list = Video().resolutionList.GetTextList();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            if (list.GetItem(i).value == width && list.GetItem(i).secondValue == height) return i;
        }
        return -1;
    }
    // Full screen at 1920 x 1080, applied.
    void ApplyFullScreen() {
        // The helper returns void because the ASSERT macros need that. The check box writes its
        // setting as soon as it is pressed, whereas the resolution remains a choice in the list
        // until the dialog is accepted; the two tests that use this helper rest on that
        // difference.
        BoolSettingCheckBox& windowed = Video().isWindowedCheckBox;
        windowed.OnCheckBoxPressed(&windowed);
        Select(Video().resolutionList.GetTextList(), IndexOfResolution(1920, 1080));
        ASSERT_TRUE(ApplyEnabled());
        Video().OnScreenButtonPressed(&Video().applyChangesButton, 1);
        ASSERT_FALSE(device->Layer().IsWindowed());
        ASSERT_EQ(device->Layer().GetBackBufferWidth(), 1920);
        ASSERT_TRUE(Video().confirmDialog.IsVisible());
    }
};

TEST_F(VideoOptionsTest, PickingANewResolutionEnablesApplyAndTheCurrentOneDisablesIt) {
    ASSERT_GE(IndexOfResolution(1024, 768), 0);
    EXPECT_FALSE(ApplyEnabled()) << "every choice is the running mode";
    Select(Video().resolutionList.GetTextList(), IndexOfResolution(1920, 1080));
    EXPECT_TRUE(ApplyEnabled());
    Select(Video().resolutionList.GetTextList(), IndexOfResolution(1024, 768));
    EXPECT_FALSE(ApplyEnabled());
    // Pressing apply with nothing to change does nothing.
    Video().OnScreenButtonPressed(&Video().applyChangesButton, 1);
    EXPECT_FALSE(Video().confirmDialog.IsVisible());
}

TEST_F(VideoOptionsTest, AnUnansweredChangeQueuesThePreviousModeAfterFifteenSecondsAndWritesOnlyWindowed) {
    ApplyFullScreen();
    EXPECT_FALSE(g_Settings->GetBool(kVideoIsWindowed));
    reports.Clear();
    VideoOptionsTabContentWindow::ConfirmVideoChangesDialogWindow& dialog = Video().confirmDialog;
    // The limit is strict and is checked when the dialog is painted: at exactly 15000 ms it stays
    // open, and 100 ms later the next Paint closes it. Advancing the clock without painting would
    // change nothing.
    time.clock.Advance(15000);
    dialog.Paint({0, 0});
    EXPECT_TRUE(dialog.IsVisible()) << "not after exactly 15 s";
    time.clock.Advance(100);
    dialog.Paint({0, 0});
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_TRUE(g_Settings->GetBool(kVideoIsWindowed)) << "the check box is back at the mode of the apply";
    EXPECT_EQ(CountSettingsSaves(reports), 1) << "the check box's own save";
    // The full-screen size was never written, as nobody accepted, so it still has its earlier
    // value; the windowed switch is the one setting that had to be put back.
    EXPECT_EQ(g_Settings->GetInt(kVideoFullScreenWidth), 1024);
    EXPECT_EQ(g_Settings->GetInt(kVideoFullScreenHeight), 768);
    EXPECT_FALSE(device->Layer().IsWindowed()) << "the switch back waits for the device's next frame";
    // The test stands in for the device's next frame here; until this call the device keeps
    // running full screen although the setting already says windowed.
    device->Layer().ApplyPendingDeviceChange();
    EXPECT_TRUE(device->Layer().IsWindowed());
}

TEST_F(VideoOptionsTest, AcceptWritesTheVideoSettingsAndSavesOnce) {
    ApplyFullScreen();
    reports.Clear();
    VideoOptionsTabContentWindow::ConfirmVideoChangesDialogWindow& dialog = Video().confirmDialog;
    // Accepting stores the applied mode in the settings and writes the file once for all of them,
    // not once per setting.
    dialog.OnScreenButtonPressed(&dialog.acceptButton, 1);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_FALSE(g_Settings->GetBool(kVideoIsWindowed));
    EXPECT_EQ(g_Settings->GetInt(kVideoFullScreenWidth), 1920);
    EXPECT_EQ(g_Settings->GetInt(kVideoFullScreenHeight), 1080);
    EXPECT_EQ(g_Settings->GetInt(kVideoRefreshRate), 60);
    EXPECT_EQ(CountSettingsSaves(reports), 1);
    EXPECT_FALSE(device->Layer().IsWindowed());
    EXPECT_FALSE(ApplyEnabled()) << "the settings are the new mode";
}

TEST_F(VideoOptionsTest, TheScaleEntryTakesThreeDigitsAndAppliesEachEditWithinTheDisplaysLimit) {
    UIScaleScreenTextEntry& entry = screen->userInterfaceOptions.uiScaleTextEntry;
    TextEntry& text = entry.textEntry;
    EXPECT_EQ(text.GetMaximumLength(), 3);
    EXPECT_EQ(Utf8(text.GetText()), "100");
    text.SetText(u"");
    // The letter is refused and the length stays 0, so the digits typed next start from an empty
    // entry.
    Type(text, KeyboardEventKind::Character, u'x');
    EXPECT_EQ(text.GetLength(), 0) << "digits only";
    struct Step {
        Char typed;
        float scale;
    } steps[] = {{u'1', 1.0f}, {u'5', 1.0f}, {u'0', 1.5f}, {u'7', 1.5f}};
    // The text is read as a percentage after each key: "1" and "15" lie below the minimum and give
    // 1.0, "150" gives 1.5, and the 7 is refused because three characters are already there.
    for (const Step& step : steps) {
        Type(text, KeyboardEventKind::Character, step.typed);
        EXPECT_FLOAT_EQ(g_Settings->GetFloat(kUIScale), step.scale) << Utf8(text.GetText());
    }
    EXPECT_EQ(Utf8(text.GetText()), "150") << "three characters at most";
    struct Case {
        const Char* text;
        float scale;
    } cases[] = {{u"999", 2.0f}, {u"50", 1.0f}, {u"125", 1.25f}, {u"", 1.0f}};
    for (const Case& c : cases) {
        text.SetText(c.text);
        // The change is reported by hand after SetText. The results are limited to 1.0..2.0: 999
        // would be 9.99 and becomes 2.0, 50 would be 0.5 and becomes 1.0, 125 fits as 1.25, and an
        // empty text counts as the minimum.
        entry.OnTextChanged(&text);
        EXPECT_FLOAT_EQ(g_Settings->GetFloat(kUIScale), c.scale) << Utf8(c.text);
    }
    // Deleting the last digit empties the entry: the lowest scale.
    g_Settings->SetFloat(kUIScale, 1.25f);
    text.SetText(u"5");
    // Here the key event itself must report the change, since the test does not call
    // OnTextChanged. The setting was put at 1.25 first, so reaching 1.0 proves that the edit was
    // applied.
    Type(text, KeyboardEventKind::Backspace);
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_FLOAT_EQ(g_Settings->GetFloat(kUIScale), 1.0f);
}

// The apply button weighs the multisample choice against the running device, the filtering
// choice against its setting, and the system cursor setting against the running device.
TEST_F(VideoOptionsTest, TheChoicesAreWeighedAgainstTheRunningDeviceOrTheirSettings) {
    constexpr int kUseSystemCursor = 145;
    constexpr int kFilteringType = 146;
    ASSERT_FALSE(ApplyEnabled());
    const int running = device->Layer().GetCurrentSettings().presentParameters.MultiSampleType;
    // Picks a type that surely differs from the running one: 2 if the device runs 4, otherwise 4.
    const int other = running == 4 ? 2 : 4;
    // The multisample list follows its setting; the device still runs the old type.
    g_Settings->SetInt(kVideoMultiSampleType, other);
    ASSERT_TRUE(Video().multiSampleTypeList.HasSelectedMultiSampleType());
    EXPECT_EQ(Video().multiSampleTypeList.GetSelectedMultiSampleType(), other);
    EXPECT_TRUE(ApplyEnabled()) << "the list differs from the running device";
    // Returning the setting to the running type moves the list back with it, so the apply button
    // is disabled again before the next choice is tried.
    g_Settings->SetInt(kVideoMultiSampleType, running);
    EXPECT_FALSE(ApplyEnabled());

    // The filtering list follows its setting and is weighed against it: no change.
    g_Settings->SetInt(kFilteringType, 2);
    ASSERT_TRUE(Video().anisotropyLevelList.HasSelectedFilteringType());
    EXPECT_EQ(Video().anisotropyLevelList.GetSelectedFilteringType(), 2);
    EXPECT_FALSE(ApplyEnabled()) << "the filtering choice is its setting";
    g_Settings->SetInt(kFilteringType, 0);

    // The system cursor check box writes its setting; the device still draws its own cursor.
    const bool cursor = g_Settings->GetBool(kUseSystemCursor);
    BoolSettingCheckBox& box = Video().useSystemCursorCheckBox;
    // The press flips the setting immediately, while the device takes it over at apply; that gap
    // is what enables the button.
    box.OnCheckBoxPressed(&box);
    ASSERT_NE(g_Settings->GetBool(kUseSystemCursor), cursor);
    EXPECT_TRUE(ApplyEnabled());

    // Applying switches the device to the choices at once.
    g_Settings->SetInt(kVideoMultiSampleType, other);
    // Two differences are pending here, the multisample type and the cursor, and one apply settles
    // both, which is why the button is disabled afterwards even though the dialog is still
    // unanswered.
    Video().OnScreenButtonPressed(&Video().applyChangesButton, 1);
    ASSERT_TRUE(Video().confirmDialog.IsVisible());
    EXPECT_EQ(device->Layer().GetCurrentSettings().presentParameters.MultiSampleType, other);
    EXPECT_FALSE(ApplyEnabled()) << "the device runs the choices now";
    VideoOptionsTabContentWindow::ConfirmVideoChangesDialogWindow& dialog = Video().confirmDialog;
    dialog.OnScreenButtonPressed(&dialog.acceptButton, 1);
    EXPECT_EQ(g_Settings->GetInt(kVideoMultiSampleType), other);
    // Accepting keeps the flipped cursor setting; it does not return to the value read before the
    // press.
    EXPECT_NE(g_Settings->GetBool(kUseSystemCursor), cursor);
}

}  // namespace
}  // namespace Zorv
