// The two names of a capital ship's section that stand for enumerations: an unknown name is
// reported with the name and the enumeration's type, and reads as -1.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_library.h"
#include "game/entity/types/definition_test_util.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(CapitalShipDefNames, AnUnknownNameIsReportedWithItsTypeAndReadsAsMinusOne) {
    struct Row {
        const char* key;
        const char* name;
        const char16_t* name16;
        const char16_t* type;  // empty for no report
    };
    // "Invalid" is a name the reader knows, so it gives -1 without a report, while "Battleship"
    // gives -1 with one; the value alone does not tell the two apart.
    const Row rows[] = {
        {"roleType", "Battleship", u"Battleship", u"CapitalShipRoleType"},
        {"roleType", "COLONY", u"COLONY", u""},
        {"statCountType", "Nonsense", u"Nonsense", u"PlayerEntityCountType"},
        {"statCountType", "Invalid", u"Invalid", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.name);
        TempFolder folder;
        ICapitalShipDefinition section;
        std::string body = WriteSectionText(folder, section);
        const std::string written = std::string(row.key) + " \"Invalid\"";
        const size_t at = body.find(written);
        // A fresh section writes both keys as "Invalid", which is the text replaced here. Without
        // a match the replace would throw, so the test stops first and prints the body.
        ASSERT_NE(at, std::string::npos) << body;
        body.replace(at, written.size(), std::string(row.key) + " \"" + row.name + "\"");
        // Made after the section is written, so only reports from the read are counted.
        ReportRecorder reports;
        ReadSection(folder, TextHeader() + body, section);
        const int value = std::string(row.key) == "roleType" ? static_cast<int>(section.roleType)
                                                             : static_cast<int>(section.statCountType);
        EXPECT_EQ(value, std::string(row.name) == "COLONY" ? 0 : -1);
        const std::u16string type(row.type);
        if (type.empty()) {
            EXPECT_TRUE(reports.Errors().empty());
        } else {
            ASSERT_EQ(reports.Errors().size(), 1u);
            const std::u16string text = reports.Errors()[0];
            // Searching backwards from position 0 can match only at the start, so this tests a
            // prefix. What stands between it and the tail is left open.
            EXPECT_EQ(text.rfind(u"Failed to convert '" + std::u16string(row.name16) + u"' to a ", 0), 0u)
                << StringConvert::ToUtf8(text);
            const std::u16string tail = type + u"::enum value.\n";
            // Keeps the subtraction below from wrapping around on a short report. For
            // CapitalShipRoleType the tail has 19 + 14 = 33 characters.
            ASSERT_GE(text.size(), tail.size());
            EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << StringConvert::ToUtf8(text);
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
