#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity_def.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReadRecordFile;
using Testing::TextRecordFile;

EntityDefName ReadName(const std::string& line) {
    EntityDefName name(u"Previous");
    name.SetIndex(7);
    ReadRecordFile(TextRecordFile(line), [&](Archive& a) { name.Read(u"buffType", a); });
    return name;
}

TEST(EntityDefNameTest, InvalidReadsAsTheEmptyNameAndIsWrittenEmpty) {
    EntityDefName name = ReadName("buffType \"Invalid\"\n");
    EXPECT_FALSE(name.IsValid());
    EXPECT_EQ(name.GetIndex(), -1);
    const std::string text =
        Testing::TextRecordBody(Testing::WriteRecordFile(false, [&](Archive& a) { name.Write(u"buffType", a); }));
    EXPECT_EQ(text, "buffType \"\"\n");
}

TEST(EntityDefNameTest, ReadingForgetsTheCachedIndex) {
    EntityDefName name = ReadName("buffType \"BuffShield\"\n");
    EXPECT_EQ(std::u16string(name.GetName()), u"BuffShield");
    EXPECT_EQ(name.GetIndex(), -1);
}

TEST(EntityDefNameTest, EqualityUsesResolvedIndexesElseExactText) {
    EntityDefName a(u"BuffShield");
    EntityDefName b(u"BuffShield");
    EntityDefName lower(u"buffshield");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == lower);  // texts compare case-sensitively while unresolved
    lower.SetIndex(3);
    EXPECT_FALSE(a == lower);  // one side unresolved: still by text
    a.SetIndex(3);
    EXPECT_TRUE(a == lower);  // both resolved: by index alone
    b.SetIndex(4);
    EXPECT_FALSE(a == b);  // equal texts, different indexes
}

// A list search matches by the cached indexes when both names have one, otherwise by the text
// with letter case ignored; a name it does not hold gives the end.
TEST(EntityDefNameTest, FindEntityDefNameMatchesIndexesElseTextIgnoringCase) {
    std::vector<EntityDefName> names = {EntityDefName(u"FrigateScout"), EntityDefName(u"StarBaseTrade")};
    struct Case {
        const Char* text;
        int nameIndex;     // the searched name's cached index, -1 for none
        int listIndex;     // the second entry's cached index, -1 for none
        int found;         // the entry found, -1 for the end
    };
    for (const Case& c : {Case{u"StarBaseTrade", -1, -1, 1}, Case{u"starbasetrade", -1, -1, 1},
                          Case{u"starbasetrade", 7, -1, 1}, Case{u"Other", 7, 7, 1},
                          Case{u"StarBaseTrade", 7, 8, -1}, Case{u"Missing", -1, -1, -1}}) {
        names[1].SetIndex(c.listIndex);
        const EntityDefName name(c.text);
        name.SetIndex(c.nameIndex);
        const auto it = FindEntityDefName(names.begin(), names.end(), name);
        EXPECT_EQ(it == names.end() ? -1 : static_cast<int>(it - names.begin()), c.found) << c.nameIndex << " " << c.listIndex;
    }
}

TEST(EntityDefNameTest, KeepsAtMost79Characters) {
    const std::u16string longName(100, u'x');
    EntityDefName name(longName.c_str());
    EXPECT_EQ(std::u16string(name.GetName()), std::u16string(79, u'x'));
}

TEST(EntityDefNameTest, ANullTextIsReported) {
    Testing::ReportRecorder reports;
    EntityDefName name;
    name.SetName(nullptr);
    EXPECT_EQ(reports.CountAsserts(u"s != NULL"), 1);
    EXPECT_FALSE(name.IsValid());
}

}  // namespace
}  // namespace Zorv
