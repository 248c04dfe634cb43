// The window definition registry: entries by file name, loading at registration, the main
// menu screen's version rule, layout of the registered window, removal and reloading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/window/window.h"
#include "game/window/support/window_defs.h"
#include "support/fake_device.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Reads one int and notes the archive version it was read with.
class ValueDef : public WindowDef {
public:
    void ReadContents(Archive& archive) override {
        ++reads;
        version = archive.GetVersion();
        archive.ReadInt(u"value", value);
    }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    // No file written by these tests holds -5 or -99, so either number still standing after a
    // registration shows that nothing was read. -99 also stays apart from -1, the version seen
    // when a text file names none.
    int value = -5;
    int version = -99;
    int reads = 0;
};

class LaidOutWindow : public Window {
public:
    // Overrides both layout callbacks only to count them, so a test can tell how often a read led
    // to a new layout.
    LaidOutWindow() : Window(u"LaidOut") {}
    void OnAreaChanged() override { ++areaChanges; }
    void OnParentAreaChanged() override { ++parentAreaChanges; }
    int areaChanges = 0;
    int parentAreaChanges = 0;
};

class WindowDefsTest : public testing::Test {
protected:
    // Writes a window file; as a changed file on disk would, the data-file index answers afresh.
    void Write(const std::string& name, const std::string& text) {
        data.Folder().WriteBytes("Window/" + name + ".window", text);
        g_Core->GetDataFileSystem()->RefreshIndex();
    }

    Testing::DataFolder data;
    // Holds pointers to the definitions and outlives the locals of a test body, so a test that
    // registers in it removes its definitions before returning. Entries left over would be
    // reported when the registry is destroyed.
    WindowDefs defs;
};

TEST_F(WindowDefsTest, TwoDefinitionsUnderOneNameShareOneEntry) {
    Write("Shared", "TXT2\nVyreArchiveVersion 194\nvalue 3\n");
    Write("Other", "TXT2\nVyreArchiveVersion 193\nvalue 4\n");
    ValueDef a, b, c;
    // The order a, c, b puts "Other" between the two uses of "Shared", so b joins entry 0 only if
    // the name is looked up among all entries and not just compared with the last one.
    defs.AddWindowDef(&a, nullptr, u"Shared");
    defs.AddWindowDef(&c, nullptr, u"Other");
    defs.AddWindowDef(&b, nullptr, u"Shared");
    ASSERT_EQ(defs.GetFileCount(), 2);
    EXPECT_EQ(defs.GetFile(0).refs.Size(), 2);
    EXPECT_EQ(a.value, 3);
    EXPECT_EQ(b.value, 3);
    EXPECT_EQ(c.value, 4);
    EXPECT_EQ(a.version, 194);
    EXPECT_EQ(c.version, 193);

    // Removing a leaves b's reference, so the entry stays. Removing b takes the last reference and
    // the entry with it, and "Other" moves from index 1 to index 0.
    defs.RemoveWindowDef(&a);
    EXPECT_EQ(defs.GetFileCount(), 2);
    defs.RemoveWindowDef(&b);
    ASSERT_EQ(defs.GetFileCount(), 1);
    EXPECT_EQ(std::u16string(defs.GetFile(0).name.CStr()), u"Other");

    // The entry is found by name, so a reload after an earlier entry went reads the right file.
    Write("Other", "TXT2\nVyreArchiveVersion 193\nvalue 8\n");
    EXPECT_TRUE(defs.ReloadFile(u"Other"));
    EXPECT_EQ(c.value, 8);
    // The file "Shared" is still on disk; the reload fails because no entry of that name is
    // registered any more.
    EXPECT_FALSE(defs.ReloadFile(u"Shared"));
    defs.RemoveWindowDef(&c);
}

TEST_F(WindowDefsTest, TheMainMenuScreenIsReadAsVersion192WhenAGdprLineComesBeforeAnyVersionLine) {
    struct Case {
        const char* name;
        std::string text;
        int version;
    };
    // The first row gets 192 from its GDPRText line alone. In the second the version line comes
    // first and 194 stands. The third has neither line and the fourth differs only in the case of
    // the name, so both keep -1: the name is matched case-sensitively.
    const Case cases[] = {
        {"MainMenuScreen", "TXT2\nvalue 1\ngdprDialog\n\tGDPRText \"x\"\n", 192},
        {"MainMenuScreen", "TXT2\nVyreArchiveVersion 194\nvalue 1\nGDPRText \"x\"\n", 194},
        {"MainMenuScreen", "TXT2\nvalue 1\n", -1},
        {"mainmenuscreen", "TXT2\nvalue 1\nGDPRText \"x\"\n", -1},
    };
    for (const Case& c : cases) {
        // A text file without a version line is reported by the archive as it opens.
        ReportRecorder reports;
        Write(c.name, c.text);
        ValueDef def;
        const std::u16string name = StringConvert::FromUtf8(c.name);
        defs.AddWindowDef(&def, nullptr, name.c_str());
        EXPECT_EQ(def.version, c.version) << c.name << ": " << c.text;
        EXPECT_EQ(def.value, 1);
        // Three of the four rows share a name and def ends with each pass, so a reference left
        // behind would point at a dead object when the next row registers.
        defs.RemoveWindowDef(&def);
        // Only failed assertions are counted here; the recorder may still hold the archive's
        // report about the absent version line.
        EXPECT_EQ(reports.Asserts().size(), 0u);
    }
}

TEST_F(WindowDefsTest, TheRegisteredWindowIsLaidOutAgainAfterEachRead) {
    Write("Screen", "TXT2\nVyreArchiveVersion 194\nvalue 2\n");
    Window parent(u"Parent");
    LaidOutWindow window;
    parent.AddChild(&window);
    // Zeroed after AddChild, so that the count checked below belongs to the registration alone.
    window.parentAreaChanges = 0;
    ValueDef def;
    defs.AddWindowDef(&def, &window, u"Screen");
    EXPECT_EQ(window.areaChanges, 1);
    EXPECT_EQ(window.parentAreaChanges, 1);
    EXPECT_TRUE(defs.ReloadFile(u"Screen"));
    // One read at registration and one at the reload, each followed by one layout.
    EXPECT_EQ(def.reads, 2);
    EXPECT_EQ(window.areaChanges, 2);
    defs.RemoveWindowDef(&def);
    // The window is declared after its parent and so is destroyed first; it has to leave the
    // parent's children before that.
    parent.RemoveChild(&window);
}

TEST_F(WindowDefsTest, AMissingFileKeepsTheDefinitionRegisteredWithItsValues) {
    ReportRecorder reports;
    LaidOutWindow window;
    ValueDef def;
    defs.AddWindowDef(&def, &window, u"Nowhere");
    EXPECT_EQ(def.value, -5);
    EXPECT_EQ(def.reads, 0);
    // A failed read lays nothing out, though the definition and its window stay registered.
    EXPECT_EQ(window.areaChanges, 0);
    EXPECT_EQ(defs.GetFileCount(), 1);
    ASSERT_FALSE(reports.IsEmpty());
    // rfind with position 0 tests for a prefix, so whatever follows the first sentence of the
    // message is left open.
    EXPECT_EQ(reports.All()[0].text.rfind(u"Failed to find data file 'Nowhere.window'.", 0), 0u);

    // A later reload fills it.
    Write("Nowhere", "TXT2\nVyreArchiveVersion 194\nvalue 6\n");
    EXPECT_TRUE(defs.ReloadFile(u"Nowhere"));
    EXPECT_EQ(def.value, 6);
    defs.RemoveWindowDef(&def);
}

TEST_F(WindowDefsTest, RemovingAnUnknownDefinitionAndDestroyingAFullRegistryAreReported) {
    ReportRecorder reports;
    ValueDef stranger;
    defs.RemoveWindowDef(&stranger);
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"foundWindowDef"}));
    reports.Clear();
    {
        Write("Left", "TXT2\nVyreArchiveVersion 194\nvalue 1\n");
        ValueDef def;
        // Declared after def, so it is destroyed first, at the closing brace, with def still alive
        // and its entry still present. That destruction raises the report checked below.
        WindowDefs registry;
        registry.AddWindowDef(&def, nullptr, u"Left");
    }
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"files.Size() == 0"}));
}

TEST(WindowDefinitions, WritesReportAndWriteNothing) {
    ReportRecorder reports;
    ValueDef def;
    // The text is empty because WriteContents reports and puts nothing into the archive.
    EXPECT_EQ(Testing::TextOf(def), "");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"false"}));
}

}  // namespace
}  // namespace Zorv
