// The saved-game list: newest first, one extension per type, the remembered name per type,
// selecting the first file, the owner told of every change, and the definition.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/window/window_test_scopes.h"
#include "game/window/support/file_name_list_window.h"
#include "support/draw_record.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Folders per type below a temporary folder ("0", "1", "4"), and cloud entries.
class FolderSource : public SaveFileSource {
public:
    FolderSource() { SetSaveFileSource(this); }
    ~FolderSource() { SetSaveFileSource(nullptr); }
    bool GetSaveTypeFolder(int type, StringLibrary::Buffer folder) override {
        const std::u16string path = root.Wide(std::to_string(type));
        StringLibrary::Copy(folder, path.c_str());
        return true;
    }
    void GetCloudFileNames(int, std::vector<std::u16string>& names) override { names = cloud; }

    // A file written at the given hour of one day.
    void Write(int type, const std::string& name, int hour) {
        const std::string relative = std::to_string(type) + "/" + name;
        root.WriteBytes(relative, "save");
        std::filesystem::last_write_time(root.Path() / relative, base + std::chrono::hours(hour));
    }
    void Remove(int type, const std::string& name) { std::filesystem::remove(root.Path() / (std::to_string(type) + "/" + name)); }

    Testing::TempFolder root;
    std::vector<std::u16string> cloud;
    const std::filesystem::file_time_type base =
        std::chrono::time_point_cast<std::chrono::seconds>(std::filesystem::file_time_type::clock::now()) -
        std::chrono::hours(48);
};

class Told : public FileNameListWindowCallback {
public:
    void OnFileNameSelected(FileNameListWindow* window) override {
        ++count;
        last = window->IsFileNameSelected() ? window->GetSelectedFileName() : u"";
    }
    int count = 0;
    std::u16string last;
};

std::vector<std::u16string> Names(const FileNameListWindow& window) {
    std::vector<std::u16string> names;
    for (int i = 0; i < window.fileNameList.GetItemCount(); ++i) names.push_back(window.fileNameList.GetItem(i).text.CStr());
    return names;
}

class FileNameListWindowTest : public testing::Test {
protected:
    FileNameListWindowTest() : window(u"Saves") {
        window.callback = &told;
        window.SetArea({0, 0, 300, 200});
    }

    Testing::DrawRecord record;
    FolderSource source;
    Told told;
    FileNameListWindow window;
};

TEST_F(FileNameListWindowTest, SavesAreListedNewestFirstWithTheExtensionOfTheirType) {
    source.Write(0, "ten.savevyx", 10);
    source.Write(0, "twelve.savevyx", 12);
    source.Write(0, "eleven.savevyx", 11);
    source.Write(0, "other.recordvyx", 13);
    source.Write(4, "film.recordvyx", 9);
    source.Write(4, "stray.savevyx", 9);
    window.SetSaveType(0, false);
    EXPECT_EQ(Names(window), (std::vector<std::u16string>{u"twelve", u"eleven", u"ten"}));
    EXPECT_FALSE(window.IsFileNameSelected()) << "without select-first nothing is selected";
    window.SetSaveType(4, false);
    EXPECT_EQ(Names(window), (std::vector<std::u16string>{u"film"}));
    EXPECT_EQ(window.GetSaveType(), 4);

    // Equal times keep the name order.
    source.Write(1, "b.savevyx", 5);
    source.Write(1, "a.savevyx", 5);
    source.Write(1, "c.savevyx", 5);
    window.SetSaveType(1, false);
    EXPECT_EQ(Names(window), (std::vector<std::u16string>{u"a", u"b", u"c"}));

    window.SetSaveType(-1, true);
    EXPECT_TRUE(Names(window).empty());
    EXPECT_FALSE(window.IsFileNameSelected());
}

TEST_F(FileNameListWindowTest, EachTypeRemembersItsLastChoiceOrFallsBackToTheNewest) {
    source.Write(0, "alpha.savevyx", 10);
    source.Write(0, "beta.savevyx", 12);
    source.Write(1, "gamma.savevyx", 8);
    window.SetSaveType(0, true);
    EXPECT_EQ(told.last, u"beta") << "select-first picks the newest and the owner is told";
    window.fileNameList.SelectItemByText(u"alpha");
    window.SetSaveType(1, false);
    EXPECT_EQ(told.last, u"");
    window.SetSaveType(0, false);
    ASSERT_TRUE(window.IsFileNameSelected());
    EXPECT_EQ(std::u16string(window.GetSelectedFileName()), u"alpha");
    EXPECT_EQ(told.last, u"alpha");

    // The remembered file has gone: the newest is selected instead.
    window.SetSaveType(1, false);
    source.Remove(0, "alpha.savevyx");
    window.SetSaveType(0, false);
    EXPECT_EQ(std::u16string(window.GetSelectedFileName()), u"beta");
}

TEST_F(FileNameListWindowTest, CloudTypesShowTheServicesEntriesAndRememberNothing) {
    source.Write(0, "local.savevyx", 10);
    window.SetSaveType(0, true);
    source.cloud = {u"z-cloud", u"a-cloud"};
    window.SetSaveType(8, true);
    EXPECT_EQ(Names(window), (std::vector<std::u16string>{u"z-cloud", u"a-cloud"}));
    EXPECT_FALSE(window.IsFileNameSelected());
    EXPECT_TRUE(window.rememberedNames[0].IsEmpty()) << "leaving for a cloud type remembers nothing";
}

TEST_F(FileNameListWindowTest, WithoutASelectionTheNameIsEmptyAndReported) {
    ReportRecorder reports;
    EXPECT_EQ(std::u16string(window.GetSelectedFileName()), u"");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"IsFileNameSelected()"}));
}

TEST(FileNameListWindowDefinition, ReadingTheAreaPlacesTheWindowInItsParent) {
    Testing::DrawRecord record;
    Window parent(u"Parent");
    parent.SetArea({50, 60, 850, 660});
    FileNameListWindow window(u"Saves");
    EXPECT_FALSE(window.HandlesCursorPresses());
    ASSERT_TRUE(Testing::ReadRecordFromText(window, "area [ 10 , 20 , 200 , 100 ]\nitemGap 4\n"));
    EXPECT_TRUE(window.hasArea);
    EXPECT_EQ(window.fileNameList.itemSpacing, 4);
    parent.AddChild(&window);
    EXPECT_EQ(window.GetArea(), (Rectangle{60, 80, 260, 180}));
    EXPECT_EQ(window.fileNameList.GetArea(), window.GetArea());
    parent.RemoveChild(&window);

    FileNameListWindow unplaced(u"Unplaced");
    parent.AddChild(&unplaced);
    EXPECT_EQ(unplaced.GetArea(), (Rectangle{0, 0, 0, 0})) << "without an area it is placed by its owner";
    parent.RemoveChild(&unplaced);
    ReportRecorder reports;
    EXPECT_EQ(Testing::TextOf(window), "");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"false"}));
}

}  // namespace
}  // namespace Zorv
