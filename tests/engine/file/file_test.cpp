#include "engine/file/file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::TempFolder;

std::string U8(const std::u16string& s) { return StringConvert::ToUtf8(s); }

const std::u16string kMissingLineFeedStart = u"Missing \\n in ";

// Every line GetString hands out for a file of these bytes, with the reports made.
struct TextRead {
    std::vector<std::u16string> lines;
    int missingLineFeedReports = 0;
    int otherReports = 0;
    int plainLines = 0;  // lines that came as bytes
};

// With plainFirst each line is first asked for as bytes, as the text archive asks; the
// lines and reports must be the same either way.
TextRead ReadLines(const TempFolder& folder, const std::string& bytes, int bufferSize = 256, bool plainFirst = false) {
    folder.WriteBytes("t.txt", bytes);
    TextRead result;
    ReportRecorder reports;
    const std::u16string path = folder.Wide("t.txt");
    File* file = File::Open(path.c_str(), FileAccess::Read, FileTranslation::Text);
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return result;
    std::vector<Char> buffer(static_cast<size_t>(bufferSize));
    std::vector<char> plain(static_cast<size_t>(bufferSize) + 1, '#');
    for (int guard = 0; guard < 100000; ++guard) {
        if (plainFirst) {
            const int n = File::GetPlainLine(file, plain.data(), bufferSize);
            // Never a byte beyond the buffer's size.
            EXPECT_EQ(plain[static_cast<size_t>(bufferSize)], '#');
            if (n > 0) {
                EXPECT_EQ(std::strlen(plain.data()), static_cast<size_t>(n));
                EXPECT_EQ(plain[static_cast<size_t>(n) - 1], '\n');
                result.lines.emplace_back(plain.data(), plain.data() + n);
                ++result.plainLines;
                continue;
            }
        }
        if (File::GetString(file, buffer.data(), bufferSize)) break;
        result.lines.emplace_back(buffer.data());
    }
    File::Close(file);
    for (const auto& r : reports.All()) {
        if (r.kind == ReportRecorder::Kind::Error && r.text.rfind(kMissingLineFeedStart, 0) == 0) {
            ++result.missingLineFeedReports;
            EXPECT_NE(r.text.find(path), std::u16string::npos);
        } else {
            ++result.otherReports;
        }
    }
    return result;
}

using Lines = std::vector<std::u16string>;

TEST(FileTextTest, MarksAndLineEnds) {
    TempFolder folder;
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"TXT\nab\n", {u"TXT\n", u"ab\n"}},
        {"\xEF\xBB\xBFTXT\r\nab\r\n", {u"TXT\n", u"ab\n"}},
        // A lone carriage return stays; only CR LF becomes LF.
        {"a\rb\r\r\n", {u"a\rb\r\n"}},
        {"\r\n\n", {u"\n", u"\n"}},
        // UTF-16LE with its mark.
        {std::string("\xFF\xFET\0X\0\r\0\n\0\xE9\0\n\0", 14), {u"TX\n", u"\u00E9\n"}},
        {"h\xC3\xA9 \xF0\x9F\x98\x80\n", {u"h\u00E9 \U0001F600\n"}},
        // Invalid UTF-8 reads as replacement characters, never as a failure.
        {"a\xFF\xC3\n\xE2\x82\n", {u"a\uFFFD\uFFFD\n", u"\uFFFD\n"}},
        // The UTF-8 mark is only a mark at the start.
        {"a\n\xEF\xBB\xBF" "b\n", {u"a\n", u"\uFEFFb\n"}},
        {"", {}},
        {"\xEF\xBB\xBF", {}},
    };
    for (const auto& c : cases) {
        const TextRead read = ReadLines(folder, c.bytes);
        EXPECT_EQ(read.lines, c.lines) << c.bytes;
        EXPECT_EQ(read.missingLineFeedReports, 0) << c.bytes;
        EXPECT_EQ(read.otherReports, 0) << c.bytes;
    }
}

// Lines asked for as bytes first come out exactly as GetString gives them: plain lines as
// bytes, every other line (a carriage return, a multi-byte character, UTF-16, no line
// feed, longer than the buffer) left whole to GetString.
TEST(FileTextTest, PlainLinesAsBytesReadLikeGetString) {
    TempFolder folder;
    std::vector<std::string> contents = {"TXT\nab\n", "\xEF\xBB\xBFTXT\r\nab\r\nplain\n", "a\rb\r\r\nc\n", "\r\n\n\n",
                                         std::string("\xFF\xFET\0X\0\r\0\n\0\xE9\0\n\0", 14),
                                         "h\xC3\xA9 \xF0\x9F\x98\x80\nnext\n", "a\xFF\xC3\n\xE2\x82\nz\n", "", "\n",
                                         "no line feed", "x\nlast without line feed", "\t\tPosition [ 1 2 3 ]\n"};
    // Lines around the 16-byte blocks, and special bytes at every place of a line.
    for (int length = 0; length <= 50; ++length) contents.push_back(std::string(static_cast<size_t>(length), 'p') + "\n");
    for (int at = 0; at <= 40; ++at) {
        for (const char* special : {"\r\n", "\r", "\xC3\xA9", "\xFF"}) {
            contents.push_back(std::string(static_cast<size_t>(at), 'a') + special + "bb\nok\n");
        }
    }
    std::string big;
    for (int i = 0; big.size() < 600000; ++i) big += std::string(static_cast<size_t>(1 + (i * 53) % 700), 'k') + "\n";
    int plainLines = 0;
    for (int bufferSize : {2, 3, 16, 17, 18, 33, 256, 1024}) {
        // The large file (lines across the stream's refills) with the archive's line size.
        if (bufferSize == 1024) contents.push_back(big);
        for (const std::string& bytes : contents) {
            const TextRead expected = ReadLines(folder, bytes, bufferSize);
            const TextRead read = ReadLines(folder, bytes, bufferSize, true);
            EXPECT_TRUE(read.lines == expected.lines) << bufferSize << ": " << bytes.substr(0, 60);
            EXPECT_EQ(read.missingLineFeedReports, expected.missingLineFeedReports) << bytes.substr(0, 60);
            EXPECT_EQ(read.otherReports, expected.otherReports) << bytes.substr(0, 60);
            plainLines += read.plainLines;
        }
    }
    EXPECT_GT(plainLines, 1000);
    // A file opened for binary reading has no lines as bytes.
    folder.WriteBytes("b.bin", "ab\n");
    File* binary = File::Open(folder.Wide("b.bin").c_str(), FileAccess::Read, FileTranslation::Binary);
    ASSERT_NE(binary, nullptr);
    char line[8];
    EXPECT_EQ(File::GetPlainLine(binary, line, 8), 0);
    File::Close(binary);
}

TEST(FileTextTest, LastLineWithoutLineFeedIsReadAndReportedOnce) {
    TempFolder folder;
    const TextRead read = ReadLines(folder, "a\nlast");
    EXPECT_EQ(read.lines, (Lines{u"a\n", u"last"}));
    EXPECT_EQ(read.missingLineFeedReports, 1);
    EXPECT_EQ(read.otherReports, 0);
}

TEST(FileTextTest, LongLinesComeInPiecesOfBufferSizeMinusOne) {
    TempFolder folder;
    const TextRead read = ReadLines(folder, "abcdefghij\nxy\n", 8);
    EXPECT_EQ(read.lines, (Lines{u"abcdefg", u"hij\n", u"xy\n"}));
    EXPECT_EQ(read.missingLineFeedReports, 1);

    // Exactly buffer size - 1 with its line feed fits.
    const TextRead exact = ReadLines(folder, "abcdef\n", 8);
    EXPECT_EQ(exact.lines, (Lines{u"abcdef\n"}));
    EXPECT_EQ(exact.missingLineFeedReports, 0);

    // CR LF where only one character fits still reads as LF.
    const TextRead crlf = ReadLines(folder, "abcdef\r\n", 8);
    EXPECT_EQ(crlf.lines, (Lines{u"abcdef\n"}));
    EXPECT_EQ(crlf.missingLineFeedReports, 0);

    // A character of two units split by the buffer end continues in the next piece.
    const TextRead pair = ReadLines(folder, "abc\xF0\x9F\x98\x80\n", 5);
    EXPECT_EQ(pair.lines, (Lines{u"abc\xD83D", u"\xDE00\n"}));
    EXPECT_EQ(pair.missingLineFeedReports, 1);

    // A buffer with no room for a character reads nothing.
    folder.WriteBytes("one.txt", "abc\n");
    const std::u16string path = folder.Wide("one.txt");
    File* file = File::Open(path.c_str(), FileAccess::Read, FileTranslation::Text);
    ASSERT_NE(file, nullptr);
    Char tiny[1] = {u'x'};
    EXPECT_TRUE(File::GetString(file, tiny, 1));
    EXPECT_EQ(tiny[0], 0);
    File::Close(file);
}

TEST(FileTextTest, SpecialCharactersAtEveryPositionOfALine) {
    TempFolder folder;
    const struct {
        const char* bytes;
        std::u16string units;  // what it reads as, lines split at each LF
    } specials[] = {{"\xC3\xA9", u"\u00E9"}, {"\r\n", u"\n"}, {"\r", u"\r"}, {"\n", u"\n"}, {"\xFF", u"\uFFFD"}};
    for (const auto& special : specials) {
        for (int before = 0; before <= 40; ++before) {
            const std::string bytes = std::string(before, 'a') + special.bytes + std::string(20, 'b') + "\n";
            const std::u16string all = std::u16string(before, u'a') + special.units + std::u16string(20, u'b') + u"\n";
            Lines expected;
            for (size_t start = 0; start < all.size();) {
                const size_t end = all.find(u'\n', start) + 1;
                expected.push_back(all.substr(start, end - start));
                start = end;
            }
            EXPECT_EQ(ReadLines(folder, bytes).lines, expected) << special.bytes << " after " << before;
        }
    }
    // Plain lines of every length cut into pieces of bufferSize - 1.
    for (int bufferSize = 2; bufferSize <= 45; ++bufferSize) {
        const std::u16string line = std::u16string(40, u'x') + u"\n";
        Lines expected;
        for (size_t at = 0; at < line.size(); at += static_cast<size_t>(bufferSize - 1)) {
            expected.push_back(line.substr(at, static_cast<size_t>(bufferSize - 1)));
        }
        EXPECT_EQ(ReadLines(folder, U8(line + line), bufferSize).lines.size(), expected.size() * 2) << bufferSize;
        EXPECT_EQ(ReadLines(folder, U8(line), bufferSize).lines, expected) << bufferSize;
    }
}

TEST(FileTextTest, LinesAcrossTheReadBuffer) {
    TempFolder folder;
    // Lines whose CR LF and multi-byte characters straddle the 64 KiB read blocks.
    std::string bytes;
    Lines expected;
    for (int i = 0; bytes.size() < 200000; ++i) {
        std::string line(static_cast<size_t>(100 + (i * 37) % 900), static_cast<char>('a' + i % 26));
        line += "\xE2\x82\xAC";
        bytes += line + "\r\n";
        expected.push_back(StringConvert::FromUtf8(line) + u"\n");
    }
    const TextRead read = ReadLines(folder, bytes, 2048);
    EXPECT_EQ(read.lines.size(), expected.size());
    EXPECT_TRUE(read.lines == expected);
    EXPECT_EQ(read.missingLineFeedReports + read.otherReports, 0);
}

TEST(FileTextTest, WrittenTextIsUtf8WithLineFeedsAndNoMark) {
    TempFolder folder;
    const std::u16string path = folder.Wide("w.txt");
    File* file = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    ASSERT_NE(file, nullptr);
    File::WriteText(file, u"%s\t%d\n", u"K\u00E9y", 12);
    const Char pair[] = u"\U0001F600";
    file->WriteRawText(pair, 1);  // the first half now, the second in the next call
    file->WriteRawText(pair + 1, 1);
    file->WriteRawText(u"\xD800x", 2);  // a lone half is written as a replacement character
    const std::u16string big(100000, u'z');
    file->WriteRawText(big.data(), static_cast<int>(big.size()));
    // A character beyond the first stretch of plain text, and a first half followed by text
    // given as bytes.
    const std::u16string mixed = std::u16string(20000, u'a') + u"\u00E9b";
    file->WriteRawText(mixed.data(), static_cast<int>(mixed.size()));
    file->WriteRawText(pair, 1);
    file->WriteAsciiText("x\n", 2);
    File::Close(file);
    EXPECT_EQ(folder.ReadBytes("w.txt"), "K\xC3\xA9y\t12\n\xF0\x9F\x98\x80\xEF\xBF\xBDx" + std::string(100000, 'z') +
                                             std::string(20000, 'a') + "\xC3\xA9" + "b\xEF\xBF\xBDx\n");

    // What was written reads back unchanged.
    const TextRead read = ReadLines(folder, folder.ReadBytes("w.txt") + "\n", 200000);
    ASSERT_EQ(read.lines.size(), 3u);
    EXPECT_EQ(read.lines[0], u"K\u00E9y\t12\n");
    EXPECT_EQ(read.lines[2], u"\n");
}

TEST(FileBinaryTest, ElementsThroughTheBuffer) {
    TempFolder folder;
    const std::u16string path = folder.Wide("b.bin");
    File* out = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Binary);
    ASSERT_NE(out, nullptr);
    for (int32_t i = 0; i < 100000; ++i) EXPECT_EQ(out->Write(&i, sizeof(i), 1), 1u);
    const uint8_t tail[2] = {0x0A, 0x0D};
    EXPECT_EQ(out->Write(tail, 1, 2), 2u);
    File::Close(out);
    EXPECT_EQ(folder.ReadBytes("b.bin").size(), 400002u);

    File* in = File::Open(path.c_str(), FileAccess::Read, FileTranslation::Binary);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->BytesLeft(), 400002);
    std::vector<int32_t> values(100000);
    EXPECT_EQ(in->Read(values.data(), sizeof(int32_t), 50000), 50000u);
    EXPECT_EQ(in->BytesLeft(), 200002);
    EXPECT_EQ(in->Read(values.data() + 50000, sizeof(int32_t), 50000), 50000u);
    bool inOrder = true;
    for (int32_t i = 0; i < 100000; ++i) inOrder = inOrder && values[static_cast<size_t>(i)] == i;
    EXPECT_TRUE(inOrder);
    // Two bytes left: no whole 4-byte element, and no translation of 0A 0D.
    int32_t partial = 0;
    EXPECT_EQ(in->Read(&partial, sizeof(partial), 1), 0u);
    EXPECT_EQ(in->BytesLeft(), 0);
    EXPECT_TRUE(in->Seek(399998));
    uint8_t last[4] = {};
    EXPECT_EQ(in->Read(last, 1, 4), 4u);
    EXPECT_EQ(last[2], 0x0A);
    EXPECT_EQ(last[3], 0x0D);
    EXPECT_FALSE(in->HasError());
    File::Close(in);
}

TEST(FileTest, OpenFailureAndTheListOfOpenFiles) {
    TempFolder folder;
    ReportRecorder reports;
    const int before = File::GetOpenFileCount();
    const std::u16string missing = folder.Wide("missing.txt");
    EXPECT_EQ(File::Open(missing.c_str(), FileAccess::Read, FileTranslation::Text), nullptr);
    EXPECT_EQ(reports.Errors(), (std::vector<std::u16string>{u"Failed to Open File: '" + missing + u"'\n"}));
    EXPECT_EQ(File::GetOpenFileCount(), before);
    // A directory is not a file.
    EXPECT_EQ(File::Open(folder.Wide().c_str(), FileAccess::Read, FileTranslation::Binary), nullptr);

    folder.WriteBytes("a", "1");
    folder.WriteBytes("b", "2");
    folder.WriteBytes("c", "3");
    File* a = File::Open(folder.Wide("a").c_str(), FileAccess::Read, FileTranslation::Binary);
    File* b = File::Open(folder.Wide("b").c_str(), FileAccess::Read, FileTranslation::Binary);
    File* c = File::Open(folder.Wide("c").c_str(), FileAccess::Read, FileTranslation::Binary);
    EXPECT_EQ(File::GetOpenFileCount(), before + 3);
    EXPECT_EQ(U8(b->GetPath()), U8(folder.Wide("b")));
    File::Close(b);
    EXPECT_EQ(File::GetOpenFileCount(), before + 2);
    File::Close(a);
    File::Close(c);
    EXPECT_EQ(File::GetOpenFileCount(), before);
}

TEST(FileTest, PathsInWindowsFormAndAnyCase) {
    TempFolder folder;
    folder.WriteBytes("Data/Mesh/Ship.MESH", "TXT\n");
    // Backslashes and another case reach the same file.
    std::u16string path = folder.Wide("data\\MESH\\ship.mesh");
    File* file = File::Open(path.c_str(), FileAccess::Read, FileTranslation::Text);
    ASSERT_NE(file, nullptr);
    File::Close(file);

    // A new file goes into the existing folders whatever their case; an existing file of
    // another case is overwritten, not doubled.
    path = folder.Wide("DATA\\mesh\\New.txt");
    file = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    ASSERT_NE(file, nullptr);
    File::Close(file);
    EXPECT_EQ(folder.ReadBytes("Data/Mesh/New.txt"), "");
    path = folder.Wide("data\\mesh\\SHIP.mesh");
    file = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Binary);
    ASSERT_NE(file, nullptr);
    file->Write("BIN", 1, 3);
    File::Close(file);
    EXPECT_EQ(folder.ReadBytes("Data/Mesh/Ship.MESH"), "BIN");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path() / "Data/Mesh")) entries += e.is_regular_file();
    EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace Zorv
