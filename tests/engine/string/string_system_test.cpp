/*
 * Starts StringSystem on string files written into a temporary folder and checks the table it
 * builds, its lookups and its reports. The fixture points the working directory and the documents
 * variable at that folder, because the base file is found relative to the first and mod files
 * below the second. Files must be written and mods enabled before StartUp, which does the loading.
 * Enabled mods, directory and environment belong to the whole process, so TearDown restores them
 * for later tests. The last test covers number formatting and needs no files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/string/string_system.h"
#include "support/archive_files.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

namespace fs = std::filesystem;
using Testing::ReportRecorder;
using Testing::TempFolder;
using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

// One entry of a string file as the tools that make them write it.
class Entry : public Archivable {
public:
    Entry(const std::u16string& id_, const std::u16string& value_) : id(id_), value(value_) {}
    // Entries are only written here; the reading side under test is StringSystem's own.
    void ReadContents(Archive&) override {}
    void WriteContents(Archive& a) override {
        a.WriteString(u"ID", id.c_str(), 2048);
        a.WriteString(u"Value", value.c_str(), 2048);
    }
    std::u16string id, value;
};

// Works in <temp>/work/a/b, so that the source-data tree "..\..\DataSource" is
// <temp>/work/DataSource; the documents folder (and so the mods folder) is <temp>/docs.
class StringSystemTest : public testing::Test {
protected:
    // The folder has to exist before it can become the working directory. The old documents value
    // is copied into a string because the pointer from getenv may not survive the setenv that
    // follows.
    void SetUp() override {
        savedDirectory = fs::current_path();
        folder.MakeFolder("work/a/b");
        fs::current_path(folder.Path() / "work/a/b");
        if (const char* value = std::getenv("REMAKER_DOCUMENTS_DIR")) savedDocuments = value;
        ::setenv("REMAKER_DOCUMENTS_DIR", (folder.Path() / "docs").c_str(), 1);
    }
    // Runs before the folder member is destroyed, so the process has left the temporary directory
    // by then. A variable that was not set before is removed again, not set to an empty text.
    void TearDown() override {
        g_Core->GetDataFileSystem()->GetEnabledMods().Clear();
        fs::current_path(savedDirectory);
        if (savedDocuments) ::setenv("REMAKER_DOCUMENTS_DIR", savedDocuments->c_str(), 1);
        else ::unsetenv("REMAKER_DOCUMENTS_DIR");
    }

    // Writes the entry count and then that many StringInfo objects, creating missing folders
    // first. A failed ASSERT_TRUE returns only from this helper: the test is marked as failed but
    // keeps running.
    static void WriteStringFile(const fs::path& path, const Entries& entries, ArchiveType type = ArchiveType::Text) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(Testing::WriteArchiveFile(StringConvert::FromUtf8(path.string()), type, [&](Archive& a) {
            a.WriteInt(u"NumStrings", static_cast<int>(entries.size()));
            for (const auto& [id, value] : entries) {
                Entry entry(id, value);
                a.WriteObject(u"StringInfo", entry);
            }
        }));
    }
    fs::path BaseFile() const { return folder.Path() / "work/DataSource/String/English.str"; }
    // The folder named after the mod must match the name added to the enabled mods, or its file is
    // not found.
    fs::path ModFile(const std::string& mod) const {
        return folder.Path() / "docs/My Games/Zorvanth/Vyre Mutinance/Mods-Mutinance v1.85 Dev" / mod /
               "String/English.str";
    }
    // Copies the table into plain pairs, so that one comparison covers IDs, values and order.
    static Entries Table(const StringSystem& strings) {
        Entries table;
        for (const StringSystem::StringInfo& info : strings.GetTable()) table.push_back({info.ID.CStr(), info.Value.CStr()});
        return table;
    }

    TempFolder folder;
    fs::path savedDirectory;
    // Empty when the variable was not set, which differs from being set to an empty text.
    std::optional<std::string> savedDocuments;
};

TEST_F(StringSystemTest, ModEntriesComeFirstCompletedByTheBaseFile) {
    WriteStringFile(BaseFile(), {{u"IDS_B", u"base B"}, {u"IDS_C", u"base C"}, {u"IDS_D", u"base D"}});
    // The mod file is binary and the base file text, so this start also shows that both forms can
    // be merged.
    WriteStringFile(ModFile("MyMod"), {{u"IDS_A", u"mod A"}, {u"IDS_B", u"mod B"}}, ArchiveType::Binary);
    g_Core->GetDataFileSystem()->GetEnabledMods().Add(FixedString<260>(u"MyMod"));
    StringSystem strings;
    ReportRecorder reports;
    EXPECT_TRUE(strings.StartUp());
    EXPECT_TRUE(reports.IsEmpty());
    // The mod's two entries keep their places, and the base file adds only the IDs still absent: C
    // and D are appended, while "base B" is dropped.
    EXPECT_EQ(Table(strings),
              (Entries{{u"IDS_A", u"mod A"}, {u"IDS_B", u"mod B"}, {u"IDS_C", u"base C"}, {u"IDS_D", u"base D"}}));
    EXPECT_EQ(std::u16string(strings.GetString(u"IDS_B")), u"mod B");
    EXPECT_EQ(std::u16string(strings.GetStringByIndex(3)), u"base D");

    // Shutting down must empty the table, or the next start would still hold the mod's entries.
    // With the mod disabled, the three base entries are all that remain.
    strings.ShutDown();
    EXPECT_FALSE(strings.HasStartedUp());
    EXPECT_EQ(strings.GetStringCount(), 0);
    g_Core->GetDataFileSystem()->GetEnabledMods().Clear();
    strings.StartUp();
    EXPECT_EQ(strings.GetStringCount(), 3);
    // The lookups follow the table loaded again.
    EXPECT_EQ(std::u16string(strings.GetString(u"IDS_B")), u"base B");
    EXPECT_EQ(strings.FindStringInfo(u"IDS_A"), nullptr);
    EXPECT_EQ(std::u16string(strings.FindStringInfo(u"IDS_D")->Value.CStr()), u"base D");
}

TEST_F(StringSystemTest, LookupsEscapesAndTheMissingIdReport) {
    WriteStringFile(BaseFile(), {{u"IDS_TWO_LINES", u"first\\nsecond"},
                                 {u"IDS_SAME", u"one"},
                                 {u"IDS_SAME", u"two"},
                                 {u"IDS_BACKSLASH", u"a\\b\\"}},
                    ArchiveType::Binary);
    StringSystem strings;
    strings.StartUp();
    // The file holds a backslash followed by an 'n', two characters that come back as one line
    // feed. Other backslashes stay as they are, including one at the very end with nothing after
    // it.
    EXPECT_EQ(std::u16string(strings.GetString(u"IDS_TWO_LINES")), u"first\nsecond");
    // When an ID occurs twice, the first entry wins.
    EXPECT_EQ(std::u16string(strings.GetString(u"IDS_SAME")), u"one");
    EXPECT_EQ(std::u16string(strings.GetString(u"IDS_BACKSLASH")), u"a\\b\\");
    EXPECT_EQ(strings.FindStringInfo(u"ids_same"), nullptr);  // IDs are exact

    ReportRecorder reports;
    EXPECT_EQ(std::u16string(strings.GetString(u"IDS_NOPE")), u"String Not Found");
    EXPECT_EQ(std::u16string(strings.GetString(u"IDS_NOPE_EITHER")), u"String Not Found");
    // Both lookups return the fallback text, but only the first miss is reported, so the list
    // holds a single error.
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{u"Failed to find StringID: 'IDS_NOPE'.  NOTE: Any following "
                                                            u"StringID failures will be supressed.\n"});
    // Four entries make 3 the last valid index; 4 gives the fallback text and an assert.
    EXPECT_EQ(std::u16string(strings.GetStringByIndex(4)), u"String Not Found");
    EXPECT_EQ(reports.CountAsserts(u"IsIndexValid(i)"), 1);
}

TEST_F(StringSystemTest, LongIdsAndValuesAreCutOnLoad) {
    const std::u16string longText(1100, u'q');
    WriteStringFile(BaseFile(), {{longText, longText}}, ArchiveType::Binary);
    StringSystem strings;
    ReportRecorder reports;
    strings.StartUp();
    ASSERT_EQ(strings.GetStringCount(), 1);
    // Of the 1100 characters written, 1023 are kept for the value as well as the ID, with no
    // failed start.
    EXPECT_EQ(std::u16string(strings.GetStringByIndex(0)), std::u16string(1023, u'q'));
    EXPECT_EQ(std::u16string(strings.GetTable()[0].ID.CStr()).size(), 1023U);
}

TEST_F(StringSystemTest, WithoutAFileEveryLookupFallsBack) {
    StringSystem strings;
    ReportRecorder reports;
    // Asked before StartUp, the system asserts but still answers with the fallback. This miss also
    // uses up the single missing-ID report, so the lookup after loading adds no third error.
    EXPECT_EQ(std::u16string(strings.GetString(u"IDS_X")), u"String Not Found");
    EXPECT_EQ(reports.CountAsserts(u"m_HasStartedUp"), 1);
    strings.StartUp();
    EXPECT_EQ(strings.GetStringCount(), 0);
    // The first miss, then the missing file (searched twice, mods first and then the base
    // folders, but reported once for its name and sub-path).
    const std::u16string notFound = u"Failed to find data file 'English.str'. (SubPath = String)\n";
    EXPECT_EQ(reports.Errors(),
              (std::vector<std::u16string>{
                  u"Failed to find StringID: 'IDS_X'.  NOTE: Any following StringID failures will be supressed.\n",
                  notFound}));
    EXPECT_EQ(std::u16string(strings.GetString(u"IDS_X")), u"String Not Found");
    EXPECT_EQ(reports.Errors().size(), 2U);
}

TEST_F(StringSystemTest, AHostileCountLoadsNothing) {
    fs::create_directories(BaseFile().parent_path());
    // Builds the binary file by hand, with integers stored lowest byte first. The explicit lengths
    // keep the zero bytes, at which a plain literal would end. Only 16 bytes follow a count of
    // over two billion, so the loader must give up with an error and an empty table.
    std::string bytes = "BIN2\n";
    bytes += std::string("\xC2\x00\x00\x00", 4);  // archive version 194
    bytes += std::string("\xFF\xFF\xFF\x7F", 4);  // NumStrings 2147483647
    bytes += std::string(16, '\0');
    folder.WriteBytes("work/DataSource/String/English.str", bytes);
    StringSystem strings;
    ReportRecorder reports;
    strings.StartUp();
    EXPECT_EQ(strings.GetStringCount(), 0);
    EXPECT_FALSE(reports.Errors().empty());
}

TEST(StringFormat, NumbersByKind) {
    struct Case {
        int kind;
        float value;
        const char16_t* text;
    };
    // The values are chosen to show the rounding: kind 0 rounds down, so -1.5 gives -2 and 2.99
    // gives 2; kind 1 sends ties to the even number, so 2.5 gives 2 and 3.5 gives 4. The percent
    // kinds multiply by 100, and kinds 7 and 10 write a sign, with a plus even for zero.
    const Case cases[] = {
        {0, -1.5f, u"-2"},     {0, 2.99f, u"2"},      {1, 2.5f, u"2"},       {1, 3.5f, u"4"},
        {1, -2.5f, u"-2"},     {2, 2.5f, u"2"},       {3, 1.25f, u"1.2"},    {4, 3.14159f, u"3.14"},
        {5, 0.1f, u"0.10000"}, {6, 0.25f, u"25%"},    {7, 0.25f, u"+25%"},   {7, -0.25f, u"-25%"},
        {8, 0.5f, u"50.0%"},   {9, 0.125f, u"12.50%"}, {10, -0.125f, u"-12.50%"}, {10, 0.0f, u"+0.00%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::u16string(StringFormat::FormatNumber(c.kind, c.value)), c.text) << c.kind << " " << c.value;
    }
    ReportRecorder reports;
    // This call must come first: the unknown kind 11 below asserts and returns the text left by
    // the call before it, here "50%".
    StringFormat::FormatNumber(6, 0.5f);
    EXPECT_EQ(std::u16string(StringFormat::FormatNumber(11, 7.0f)), u"50%");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    EXPECT_EQ(std::u16string(IntToString(-2147483647 - 1)), u"-2147483648");
    EXPECT_EQ(std::u16string(IntToString(42)), u"42");
}

}  // namespace
}  // namespace Zorv
