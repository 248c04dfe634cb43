/*
 * Checks CacheArchive, which records write calls in a file, and its Replay, which repeats them on
 * another archive. Recorded turns a lambda's calls into record bytes; Replayed sends such bytes,
 * recorded or made by hand, through Replay into a text or binary archive and returns what that
 * archive wrote. Together they pin down the record layout, show that the detour gives the same
 * output as writing directly, and fix what happens to overlong, unknown and damaged records.
 */
#include "engine/archive/cache_archive.h"

#include <sys/stat.h>
#include <string>

#include "engine/archive/archive_fixture.h"
#include "engine/file/file.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::Archives;
using Testing::Bytes;
using Testing::Hex;
using Testing::ReadBytes;
using Testing::ReportRecorder;
using Testing::ScratchFolder;
using Testing::WriteBytes;

template <class Fn>
std::string Recorded(Fn&& fn) {
    ScratchFolder folder;
    CacheArchive cache;
    cache.OpenWriteFile(folder.Wide("cache").c_str());
    fn(cache);
    // The close writes the end mark that finishes the records, the last four bytes in the
    // expectations below, so the file is read only after it.
    cache.CloseWriteFile();
    return ReadBytes(folder.Path("cache"));
}

// Replays a record file into a new archive of the given type; returns its bytes.
std::string Replayed(const std::string& records, ArchiveType type, bool* ended = nullptr, bool* failed = nullptr) {
    ScratchFolder folder;
    WriteBytes(folder.Path("cache"), records);
    Archive* target = Archives().CreateWriteArchive(folder.Wide("out").c_str(), false, type);
    EXPECT_NE(target, nullptr);
    File* file = File::Open(folder.Wide("cache").c_str(), FileAccess::Read, FileTranslation::Binary);
    EXPECT_NE(file, nullptr);
    // The result tells whether the final end mark was reached. Replay leaves the file open, and
    // closing it is up to the caller.
    const bool result = CacheArchive::Replay(file, *target);
    if (ended) *ended = result;
    // Has to be asked before CloseArchive, which sets the pointer to null. The output file, in
    // turn, is read only after the close.
    if (failed) *failed = target->HasFailed();
    File::Close(file);
    Archives().CloseArchive(target);
    return ReadBytes(folder.Path("out"));
}

TEST(CacheArchive, RecordsCarryTagLabelAndValue) {
    // One int takes 20 bytes: 4 for the tag, 4 for the label length, 2 for the unit of "a", 2 for
    // a terminator that the length does not count, 4 for the value and 4 for the final end mark.
    EXPECT_EQ(Hex(Recorded([](Archive& a) { a.WriteInt(u"a", 7); })),
              Hex(Bytes({2, 0, 0, 0, 1, 0, 0, 0, 0x61, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0})));
    struct Empty : Archivable {
        void ReadContents(Archive&) override {}
        void WriteContents(Archive&) override {}
    } empty;
    // With no contents, the object's own end mark directly follows its label and the final one
    // comes next, hence two 1s in a row.
    EXPECT_EQ(Hex(Recorded([&](Archive& a) { a.WriteObject(u"o", empty); })),
              Hex(Bytes({0, 0, 0, 0, 1, 0, 0, 0, 0x6F, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0})));
    // An empty label still has its two-byte terminator after the length 0. The string value has
    // the same shape: length 2, two units, terminator.
    EXPECT_EQ(Hex(Recorded([](Archive& a) { a.WriteString(u"", u"hi", 8); })),
              Hex(Bytes({8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0x68, 0, 0x69, 0, 0, 0, 1, 0, 0, 0})));
    // A label's units go low byte first, however long the label is.
    EXPECT_EQ(Hex(Recorded([](Archive& a) { a.WriteInt(u"\u0416", 7); })),
              Hex(Bytes({2, 0, 0, 0, 1, 0, 0, 0, 0x16, 0x04, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0})));
    const std::u16string longLabel(300, u'\u0178');
    const std::string longRecord = Recorded([&](Archive& a) { a.WriteInt(longLabel.c_str(), 7); });
    ASSERT_EQ(longRecord.size(), 4u + 4u + 301u * 2u + 4u + 4u);
    // 300 is 0x12C, so low byte first it reads 2C 01 00 00. The explicit length of 4 keeps the two
    // zero bytes, at which a plain C string would end.
    EXPECT_EQ(longRecord.substr(4, 4), std::string("\x2c\x01\0\0", 4));
    // ASSERT stops at the first wrong unit, where EXPECT could print up to 300 failures.
    for (size_t i = 0; i < 300; ++i) ASSERT_EQ(longRecord.substr(8 + 2 * i, 2), "\x78\x01") << i;
    EXPECT_EQ(longRecord.substr(8 + 600, 2), std::string(2, '\0'));
    // A single-line value writes no record of its own.
    Testing::Named named;
    named.name[0] = u'x';
    EXPECT_EQ(Recorded([&](Archive& a) { a.WriteSingleLine(u"n", named); }),
              Recorded([](Archive& a) { a.WriteString(u"n", u"x", 64); }));
}

TEST(CacheArchive, ReplayGivesWhatWritingDirectlyGives) {
    ReportRecorder reports;
    Testing::Everything e = Testing::Everything::Sample();
    // These calls and the ones in the direct write below must stay the same in labels, values and
    // order, because the two outputs are compared byte for byte.
    const std::string records = Recorded([&](Archive& a) {
        a.WriteInt(u"top", 1);
        a.WriteObject(u"everything", e);
        a.WriteBool(u"last", true);
    });
    for (ArchiveType type : {ArchiveType::Text, ArchiveType::Binary}) {
        ScratchFolder folder;
        Testing::WriteArchive(folder.Wide("direct"), type, false, [&](Archive& a) {
            a.WriteInt(u"top", 1);
            a.WriteObject(u"everything", e);
            a.WriteBool(u"last", true);
        });
        // Both flags start at the wrong answer, so the checks pass only if Replayed sets them.
        bool ended = false, failed = true;
        EXPECT_EQ(Replayed(records, type, &ended, &failed), ReadBytes(folder.Path("direct")));
        EXPECT_TRUE(ended);
        EXPECT_FALSE(failed);
    }
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(CacheArchive, StringsPassThroughA256CharacterBuffer) {
    ReportRecorder reports;
    const std::u16string longText(300, u'y');
    const std::string records = Recorded([&](Archive& a) { a.WriteString(u"s", longText.c_str(), 400); });
    // Counted before the replay starts, so the report comes from recording. A buffer of 256 units
    // holds 255 characters and the terminator, and 300 do not fit.
    EXPECT_EQ(reports.CountAsserts(u"GetLength( source ) < destination.m_BufferSize"), 1);
    const std::string text = Replayed(records, ArchiveType::Text);
    // The quotes on both sides make the length exact: 254 or 256 characters would not match.
    EXPECT_NE(text.find("s \"" + std::string(255, 'y') + "\"\n"), std::string::npos);
}

struct Hostile {
    const char* name;
    std::string records;
};

TEST(CacheArchive, DamagedRecordFilesStopTheReplay) {
    std::string deep;
    // Ten bytes for each object: the tag, a label length of 0 and the label's terminator. As none
    // is closed, each object lies inside the one before, 300 levels down.
    for (int k = 0; k < 300; ++k) deep += Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const Hostile cases[] = {
        {"empty", ""},
        {"no final end", Bytes({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0})},
        {"value cut off", Bytes({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0})},
        {"label longer than the file", Bytes({2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x61, 0})},
        {"object never closed", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"nesting too deep", deep},
    };
    for (const Hostile& c : cases) {
        // A new recorder for each case, so that errors from an earlier case cannot satisfy the
        // last check. Damage has to show in three ways: Replay returns false, the target is marked
        // as failed and an error is reported.
        ReportRecorder reports;
        bool ended = true, failed = false;
        Replayed(c.records, ArchiveType::Text, &ended, &failed);
        EXPECT_FALSE(ended) << c.name;
        EXPECT_TRUE(failed) << c.name;
        EXPECT_FALSE(reports.Errors().empty()) << c.name;
    }
}

TEST(CacheArchive, UnknownTagsAreReportedAndSkipped) {
    ReportRecorder reports;
    bool ended = false;
    // Nothing belongs to the 99 but its own four bytes; the next four are already the tag of the
    // int record for n. Skipping therefore covers the tag alone, and reading goes on right behind
    // it.
    const std::string text =
        Replayed(Bytes({99, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0x6E, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0}),
                 ArchiveType::Text, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(text, "TXT2\nVyreArchiveVersion 194\nn 3\n");
}

TEST(CacheArchive, LongLabelsKeepTheirFirst255Characters) {
    ReportRecorder reports;
    const std::u16string label(400, u'k');
    const std::string records = Recorded([&](Archive& a) {
        // Replay keeps 255 units of this label but has to pass over all 400 and the terminator.
        // Otherwise label units would be taken for the value and "next" would not be found.
        a.WriteInt(label.c_str(), 1);
        a.WriteInt(u"next", 2);
    });
    bool ended = false;
    const std::string text = Replayed(records, ArchiveType::Text, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(text, "TXT2\nVyreArchiveVersion 194\n" + std::string(255, 'k') + " 1\nnext 2\n");
}

TEST(CacheArchive, ReadsAreProgrammingErrorsAndOpenAndCloseAreChecked) {
    ReportRecorder reports;
    ScratchFolder folder;
    CacheArchive cache;
    int i = 5;
    float f = 1;
    Testing::Inner inner;
    cache.ReadInt(u"i", i);
    cache.ReadPackedInt(u"i", i, 3);
    cache.ReadObject(u"o", inner);
    cache.ReadFloat(u"f", f);
    // Four reads give three of these reports, so the count is not one per call. The variables keep
    // the values they had.
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(f, 1.0f);

    cache.CloseWriteFile();
    EXPECT_EQ(reports.CountAsserts(u"writeFile != NULL"), 1);
    cache.OpenWriteFile(folder.Wide("c").c_str());
    // Opening while a file is open is reported and refused: d is not created, and the close below
    // ends c.
    cache.OpenWriteFile(folder.Wide("d").c_str());
    EXPECT_EQ(reports.CountAsserts(u"writeFile == NULL"), 1);
    // A new record file has no attributes to clear and is not reported.
    EXPECT_EQ(reports.CountAsserts(u"bResult == TRUE"), 0);
    cache.CloseWriteFile();
    EXPECT_FALSE(Testing::FileExists(folder.Path("d")));

    // A read-only record file from an earlier run is made writable again.
    ::chmod(folder.Path("c").c_str(), 0444);
    cache.OpenWriteFile(folder.Wide("c").c_str());
    EXPECT_TRUE(cache.IsOpen());
    cache.WriteInt(u"a", 7);
    cache.CloseWriteFile();
    // The same 20 bytes as a single int record in the first test, so the earlier content was
    // replaced and not appended to.
    EXPECT_EQ(ReadBytes(folder.Path("c")).size(), 20u);
    EXPECT_EQ(reports.CountAsserts(u"bResult == TRUE"), 0);
}

}  // namespace
}  // namespace Zorv
