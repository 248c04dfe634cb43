#include <gtest/gtest.h>

#include <string>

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
