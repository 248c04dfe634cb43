// The game's reading of a modder's data: it reads on as ever, and on closing says its first
// mistake as one data problem naming the file and the line: a key a line did not carry, the
// file ending before the data, or lines left after the data. Good data say nothing, and an
// archive not watched says nothing either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/archive/archive_fixture.h"
#include "engine/debug/data_problems.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::Archives;
using Testing::ReportRecorder;
using Testing::ScratchFolder;
using Testing::WriteBytes;

constexpr const char* kHeader = "TXT2\nVyreArchiveVersion 194\n";

// A list as the manifests hold them: a count, then that many names.
void ReadList(Archive& archive) {
    int count = 0;
    archive.ReadInt(u"nameCount", count);
    for (int i = 0; i < count; ++i) {
        Char name[64] = {};
        archive.ReadString(u"name", name, 64);
    }
    int after = 0;
    archive.ReadInt(u"after", after);
}

struct Case {
    const char* name;
    const char* body;  // after the header
    bool watched;
    const char* line;  // the data problem said, after "<file>:"; empty for none
};

const Case kCases[] = {
    {"good data", "nameCount 2\nname \"a\"\nname \"b\"\nafter 1\n\n", true, ""},
    {"a count lower than its list", "nameCount 1\nname \"a\"\nafter 1\nname \"b\"\n", true,
     "6: expected the end of the data, found \"name \"b\"\" (is a count lower than the entries of its list?)"},
    {"a count not raised before the next key", "nameCount 1\nname \"a\"\nname \"b\"\nafter 1\n", true,
     "5: expected the key \"after\", found \"name \"b\"\""},
    {"a misspelt key", "nameCont 1\nname \"a\"\nafter 1\n", true, "3: expected the key \"nameCount\", found \"nameCont 1\""},
    {"a file that ends before its data", "nameCount 2\nname \"a\"\n", true,
     "5: the file ends where the key \"name\" was expected"},
    {"a mistake in a file nobody watches", "nameCont 1\nname \"a\"\nafter 1\nname \"b\"\n", false, ""},
};

TEST(WatchedReadingTest, TheFirstMistakeOfAFileIsSaidWithItsLine) {
    for (const Case& c : kCases) {
        ScratchFolder folder;
        WriteBytes(folder.Path("list.txt"), std::string(kHeader) + c.body);
        DataProblems::Clear();
        {
            ReportRecorder reports;
            Archive* archive = Archives().OpenReadArchive(folder.Wide("list.txt").c_str(), false);
            ASSERT_NE(archive, nullptr) << c.name;
            archive->SetWatchedReading(c.watched);
            ReadList(*archive);
            Archives().CloseArchive(archive);
        }
        const std::vector<std::u16string> lines = DataProblems::Lines();
        DataProblems::Clear();
        if (std::string(c.line).empty()) {
            EXPECT_TRUE(lines.empty()) << c.name << ": " << (lines.empty() ? "" : StringConvert::ToUtf8(lines[0]));
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.name;
        const std::string said = StringConvert::ToUtf8(lines[0]);
        // The file is named as the data folders show it: here, outside them, as it was opened.
        const std::string file = StringConvert::ToUtf8(DataProblems::ShownPath(folder.Wide("list.txt").c_str()));
        EXPECT_EQ(said, file + ":" + c.line) << c.name;
    }
}

TEST(WatchedReadingTest, AProblemIsSaidOnce) {
    DataProblems::Clear();
    DataProblems::Report(u"a.entity: one\n");
    DataProblems::Report(u"a.entity: one");
    EXPECT_EQ(DataProblems::Lines(), std::vector<std::u16string>{u"a.entity: one"});
    DataProblems::Clear();
    EXPECT_TRUE(DataProblems::Lines().empty());
}

}  // namespace
}  // namespace Zorv
