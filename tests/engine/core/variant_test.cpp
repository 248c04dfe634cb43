/*
 * Checks a value that carries its own type, both in memory and through archive files in text and
 * binary form. The stored type decides how a line is written and read, so a test that reads gives
 * the receiving value a type first and then compares what arrived. Reports are recorded alongside,
 * because misuse such as an unset value or a read of the wrong type is reported and the program
 * carries on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/variant.h"
#include "support/archive_files.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReadArchiveFile;
using Testing::ReportRecorder;
using Testing::TempFolder;
using Testing::WriteArchiveFile;
using V = Variant<256>;

// The parameter is the archive form, so each test of this fixture runs once for text and once for
// binary.
class VariantFiles : public testing::TestWithParam<ArchiveType> {
protected:
    TempFolder folder;
};

TEST_P(VariantFiles, EveryTypeRoundTrips) {
    V s, i, f, b, c;
    s.SetString(u"Hello there");
    i.SetInt(-42);
    f.SetFloat(0.25f);
    b.SetBool(true);
    c.SetColor(Color::FromARGB(0x80FF4020u));
    ASSERT_TRUE(WriteArchiveFile(folder.Wide("v"), GetParam(), [&](Archive& a) {
        a.WriteSingleLine(u"s", s);
        a.WriteSingleLine(u"i", i);
        a.WriteSingleLine(u"f", f);
        a.WriteSingleLine(u"b", b);
        a.WriteSingleLine(u"c", c);
    }));
    V rs, ri, rf, rb, rc;
    // Each receiver gets the type of its line, since that type selects the read, and a value
    // unlike the written one, so a read that did nothing would fail the comparisons.
    rs.SetString(u"");
    ri.SetInt(0);
    rf.SetFloat(0.0f);
    rb.SetBool(false);
    rc.SetColor(Color());
    ReportRecorder reports;
    ASSERT_TRUE(ReadArchiveFile(folder.Wide("v"), [&](Archive& a) {
        a.ReadSingleLine(u"s", rs);
        a.ReadSingleLine(u"i", ri);
        a.ReadSingleLine(u"f", rf);
        a.ReadSingleLine(u"b", rb);
        a.ReadSingleLine(u"c", rc);
    }));
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(std::u16string(rs.GetString()), u"Hello there");
    EXPECT_EQ(ri.GetInt(), -42);
    EXPECT_EQ(rf.GetFloat(), 0.25f);
    EXPECT_TRUE(rb.GetBool());
    EXPECT_EQ(rc.GetDataType(), DataType::COLOR);
    EXPECT_EQ(rc.GetColor().ToARGB(), 0x80FF4020u);
}

TEST_P(VariantFiles, AnUnsetValueWritesAndReadsNothing) {
    V unset;
    V after;
    after.SetInt(7);
    ReportRecorder reports;
    ASSERT_TRUE(WriteArchiveFile(folder.Wide("v"), GetParam(), [&](Archive& a) {
        a.WriteSingleLine(u"unset", unset);
        a.WriteSingleLine(u"after", after);
    }));
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    V readUnset, readAfter;
    readAfter.SetInt(0);
    ASSERT_TRUE(ReadArchiveFile(folder.Wide("v"), [&](Archive& a) {
        a.ReadSingleLine(u"unset", readUnset);
        a.ReadSingleLine(u"after", readAfter);
    }));
    // The count runs on from the write: one report there and one more for the read.
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
    EXPECT_EQ(readUnset.GetDataType(), DataType::UNSET);
    EXPECT_EQ(readAfter.GetInt(), 7);  // the unset value consumed nothing
}

INSTANTIATE_TEST_SUITE_P(BothForms, VariantFiles, testing::Values(ArchiveType::Text, ArchiveType::Binary),
                         [](const testing::TestParamInfo<ArchiveType>& info) {
                             // Becomes the end of the test name, where the framework allows only
                             // letters, digits and underscores and wants no name twice.
                             return info.param == ArchiveType::Text ? "Text" : "Binary";
                         });

TEST(Variant, TheStoredTypeChoosesTheLineForm) {
    TempFolder folder;
    // The number stands in quotes like a string, yet the receiver must remain an INT. The colour
    // is eight bare hex digits, alpha first.
    folder.WriteBytes("v", "TXT2\nVyreArchiveVersion 194\nnumber \"12\"\ncolor 80FF4020\n");
    V number, color;
    number.SetInt(5);
    color.SetColor(Color());
    ReportRecorder reports;
    ASSERT_TRUE(ReadArchiveFile(folder.Wide("v"), [&](Archive& a) {
        a.ReadSingleLine(u"number", number);
        a.ReadSingleLine(u"color", color);
    }));
    EXPECT_EQ(number.GetDataType(), DataType::INT);
    EXPECT_EQ(color.GetDataType(), DataType::COLOR);
    EXPECT_EQ(color.GetColor().ToARGB(), 0x80FF4020u);
}

TEST(Variant, LongStringsAreCutByTheBoundedRead) {
    TempFolder folder;
    ReportRecorder reports;
    const std::u16string longText(300, u'x');
    V text;
    text.SetString(longText.c_str());
    // A Variant<256> keeps 255 characters and the terminator, so SetString already cuts the 300.
    EXPECT_EQ(StringLibrary::GetLength(text.GetString()), 255);
    ASSERT_TRUE(WriteArchiveFile(folder.Wide("v"), ArchiveType::Text, [&](Archive& a) {
        // Writes the long text itself, not the shortened variant, so that the cut to 255 has to
        // happen in the read.
        a.WriteString(u"text", longText.c_str(), 512);
    }));
    V read;
    read.SetString(u"");
    ASSERT_TRUE(ReadArchiveFile(folder.Wide("v"), [&](Archive& a) { a.ReadSingleLine(u"text", read); }));
    EXPECT_EQ(StringLibrary::GetLength(read.GetString()), 255);
}

TEST(Variant, WrongTypeReadsReportAndGiveTheStoredBits) {
    V v;
    v.SetFloat(1.0f);
    ReportRecorder reports;
    // The bits are returned unconverted: 1.0f has sign 0, exponent 127 and fraction 0, and 127
    // shifted left by 23 is 0x3F800000. A conversion would have given 1.
    EXPECT_EQ(v.GetInt(), 0x3F800000);
    EXPECT_EQ(reports.CountAsserts(u"m_DataType == DataType::INT"), 1);
    EXPECT_EQ(std::u16string(v.GetString()).size() <= 255, true);  // stays terminated
    EXPECT_EQ(reports.CountAsserts(u"m_DataType == DataType::STRING"), 1);
    V unset;
    EXPECT_EQ(unset.GetDataType(), DataType::UNSET);
    EXPECT_EQ(unset.GetIntBits(), 0);
}

}  // namespace
}  // namespace Zorv
