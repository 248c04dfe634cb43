// The save-type selector: the kinds each mode offers, stepping both ways with wrapping, a
// current kind outside the list, the owner told, the label and the read-only definition;
// and the stored-game description's loadable test.
#include <gtest/gtest.h>

#include <vector>

#include "engine/window/button.h"
#include "game/core/game_save_system.h"
#include "game/window/support/galaxy_info_window.h"
#include "game/window/support/select_game_save_type_window.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Feeds button presses to the selector and compares the kind it then holds with the order its mode
// offers. Told reads the kind back through the window inside the callback, so a recorded kind also
// shows that the window had already changed when its owner was called. Tests that need no owner
// pass null. The later tests cover the records read from text and the galaxy info window, whose
// loadable state depends on what it shows and on a validity flag.
class Told : public SelectGameSaveTypeWindowCallback {
public:
    void OnGameSaveTypeChanged(SelectGameSaveTypeWindow* window) override { types.push_back(window->GetCurrentType()); }
    // One entry per call, so a missing or doubled notification shows up as a wrong list, not
    // merely a wrong last kind.
    std::vector<int> types;
};

TEST(SelectGameSaveTypeWindow, ModesStartOnTheirFirstKindAndStepWithWrapping) {
    struct Case {
        int mode;
        // The kinds in stepping order, which is not numeric order. The first is where the window
        // starts, the last is what a step back from the first must reach.
        std::vector<int> forward;
    } cases[] = {
        {0, {0, 2, 1, 3, 4, 6, 5, 7}}, {1, {0, 2, 1, 3}}, {2, {4, 6, 5, 7}}, {3, {1, 3}}, {4, {5, 7}},
    };
    for (const Case& c : cases) {
        Told told;
        SelectGameSaveTypeWindow window(&told, c.mode);
        EXPECT_EQ(window.GetCurrentType(), c.forward[0]) << c.mode;
        std::vector<int> seen;
        // As many presses as there are kinds, so the last press has to wrap to the start.
        for (size_t i = 0; i < c.forward.size(); ++i) {
            window.OnScreenButtonPressed(&window.def.changeTypeButton, ButtonPressSource::CURSOR_BUTTON_0);
            seen.push_back(window.GetCurrentType());
        }
        // The same cycle begun one step later: mode 1 gives 2, 1, 3, 0. Since told.types must
        // equal it too, the kind chosen at construction is not announced.
        std::vector<int> expected(c.forward.begin() + 1, c.forward.end());
        expected.push_back(c.forward[0]);
        EXPECT_EQ(seen, expected) << c.mode;
        EXPECT_EQ(told.types, expected) << "the owner hears every step";
        // The window is back on its first kind here, so one step back wraps to the end. It follows
        // the check of told.types because it adds a call.
        window.OnScreenButtonPressed(&window.def.changeTypeButton, ButtonPressSource::CURSOR_BUTTON_1);
        EXPECT_EQ(window.GetCurrentType(), c.forward.back()) << "a right click steps back";
    }
    // Enter and the gamepad step forward too.
    SelectGameSaveTypeWindow window(nullptr, 1);
    // Mode 1 starts on 0: Enter moves it to 2 and the gamepad to 1.
    window.OnScreenButtonPressed(&window.def.changeTypeButton, ButtonPressSource::ENTER_KEY);
    window.OnScreenButtonPressed(&window.def.changeTypeButton, ButtonPressSource::GAMEPAD_ACCEPT);
    EXPECT_EQ(window.GetCurrentType(), 1);
}

TEST(SelectGameSaveTypeWindow, AKindOutsideTheListStepsFromBeforeTheFirst) {
    SelectGameSaveTypeWindow window(nullptr, 1);
    // Mode 1 offers no such kind, so its index counts as -1: a step forward lands on index 0.
    window.currentType = GameSaveType::CloudSinglePlayer;
    window.OnScreenButtonPressed(&window.def.changeTypeButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(window.GetCurrentType(), 0);
    // The press before left the window on kind 0, so the unlisted kind is set again. Stepping back
    // gives -1 - 1 = -2, plus 4 kinds is index 2, which holds kind 1.
    window.currentType = GameSaveType::CloudSinglePlayer;
    window.OnScreenButtonPressed(&window.def.changeTypeButton, ButtonPressSource::CURSOR_BUTTON_1);
    EXPECT_EQ(window.GetCurrentType(), 1) << "-2 wraps to the second to last";
}

TEST(SelectGameSaveTypeWindow, AModeOfferingNothingIsReportedAndNeverSteps) {
    // Must exist before the window, whose constructor raises the assert.
    Testing::ReportRecorder reports;
    Told told;
    SelectGameSaveTypeWindow window(&told, 9);
    EXPECT_EQ(reports.CountAsserts(u"types.Size() > 0"), 1);
    EXPECT_EQ(window.GetCurrentType(), GameSaveType::Invalid);
    window.OnScreenButtonPressed(&window.def.changeTypeButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_TRUE(told.types.empty());
    // The label is turned into a string, so even an invalid kind needs a non-null, empty text.
    EXPECT_EQ(std::u16string(window.GetTypeLabel()), u"");
}

TEST(SelectGameSaveTypeWindow, TheDefinitionReadsTheButtonAndTenLabelsAndIsNeverWritten) {
    SelectGameSaveTypeWindow window(nullptr, 2);
    ASSERT_TRUE(Testing::ReadRecordFromText(window.def,
                                            "changeTypeButton\n\tarea [ 1 , 2 , 3 , 4 ]\n"
                                            "labelText-SavedSinglePlayer \"IDS_A\"\n"
                                            "labelText-RecordedSinglePlayer \"IDS_REC\"\n"
                                            "labelText-CloudSavedMultiPlayer \"IDS_CLOUD\"\n"));
    // Text areas hold left, top, width and height: right is 1 + 3 = 4, bottom is 2 + 4 = 6.
    EXPECT_EQ(window.def.changeTypeButton.internals.area, (Rectangle{1, 2, 4, 6}));
    EXPECT_EQ(std::u16string(window.def.labelTextIds[GameSaveType::CloudMultiPlayer].CStr()), u"IDS_CLOUD");
    EXPECT_EQ(std::u16string(window.def.labelTextIds[GameSaveType::RecordSinglePlayer].CStr()), u"IDS_REC");
    // Created after the read, so the one assert counted belongs to the attempt to write.
    Testing::ReportRecorder reports;
    EXPECT_EQ(Testing::TextOf(window.def), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

// The selector of the saved-games pages, as the owners' definitions read and write its area.
struct SavedGamesSelector : SelectGameSaveTypeWindow {
    SavedGamesSelector() : SelectGameSaveTypeWindow(nullptr, 1) {}
};

TEST(SelectGameSaveTypeWindow, ItsOwnRecordIsItsAreaAndRoundTrips) {
    SavedGamesSelector selector;
    ASSERT_TRUE(Testing::ReadRecordFromText(selector, "area [ 10 , 20 , 30 , 40 ]\n"));
    EXPECT_EQ(selector.area, (Rectangle{10, 20, 40, 60}));
    EXPECT_TRUE(Testing::RecordRoundTrips(selector));
    EXPECT_EQ(selector.GetCurrentType(), GameSaveType::SinglePlayer) << "the record holds no kind";
}

TEST(GalaxyInfoWindow, OnlyAShownValidSavedFileIsLoadable) {
    GalaxyInfoWindow window(true);
    EXPECT_FALSE(window.IsLoadable());
    EXPECT_FALSE(window.IsContentValid());
    // No such file exists: the content type and name are taken over all the same, and only the
    // validity stays false.
    window.ShowSavedFile(u"NoSuchFile", GameSaveType::SinglePlayer);
    EXPECT_EQ(window.GetContentType(), GalaxyInfoWindow::ContentType::SavedFile);
    EXPECT_FALSE(window.IsLoadable());
    EXPECT_EQ(std::u16string(window.savedFileName.CStr()), u"NoSuchFile");
    // Set by hand in place of a successful read, which shows that IsLoadable goes by the flag and
    // does not look for the file again.
    window.isSavedFileValid = true;
    EXPECT_TRUE(window.IsLoadable());
    window.Clear();
    EXPECT_FALSE(window.IsLoadable());
    EXPECT_EQ(window.GetContentType(), GalaxyInfoWindow::ContentType::None);
}

}  // namespace
}  // namespace Zorv
