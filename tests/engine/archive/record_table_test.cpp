// Large tables of records in text and binary files go over several threads. Whatever a file holds, the
// fast way must give exactly what reading or writing each record in turn gives: the same
// values, reports, recorded problem, line numbers, checksum and bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/archive/archive_fixture.h"
#include "engine/archive/file_archive.h"
#include "engine/archive/text_file_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::Archives;
using Testing::ReadBytes;
using Testing::ReportRecorder;
using Testing::ScratchFolder;
using Testing::WriteBytes;

constexpr int kRecords = 10000;

struct Record : Archivable {
    int id = 0;
    float weight = 0;
    Vector3 place;
    std::u16string name;
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"id", id);
        io.Float(u"weight", weight);
        io.Vec3(u"place", place);
        if constexpr (Io::Reading) {
            Char text[2048] = {};
            io.String(u"name", text, 2048);
            name = text;
        } else {
            io.String(u"name", name.c_str(), 2048);
        }
    }
    void ReadContents(Archive& a) override { TransferRead(*this, a); }
    void WriteContents(Archive& a) override { TransferWrite(*this, a); }
    bool operator==(const Record& o) const {
        return id == o.id && Testing::Bits(weight) == Testing::Bits(o.weight) && place == o.place && name == o.name;
    }
};

class Table final : public Archive::RecordTable {
public:
    Table(std::vector<Record>& records, bool writing) : m_Records(records), m_Writing(writing) {}
    void Transfer(Archive& archive, int index) override {
        Record& r = m_Records[static_cast<size_t>(index)];
        if (m_Writing) {
            archive.WriteObject(u"Record", r);
        } else {
            archive.ReadObject(u"Record", r);
        }
    }
    void Discard(int index) override { m_Records[static_cast<size_t>(index)] = Record(); }

private:
    std::vector<Record>& m_Records;
    const bool m_Writing;
};

std::vector<Record> MakeRecords(int count) {
    std::vector<Record> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Record& r = records[static_cast<size_t>(i)];
        r.id = i * 7 - 3000;
        r.weight = static_cast<float>(i) * 0.37f - 11.0f;
        r.place = Vector3(static_cast<float>(i), -0.5f * static_cast<float>(i), 1e6f / static_cast<float>(i + 1));
        r.name = u"rec" + StringConvert::FromUtf8(std::to_string(i));
    }
    return records;
}

// Records whose names all have the same length: in the binary form every record takes the
// same bytes.
std::vector<Record> MakeEvenRecords(int count) {
    std::vector<Record> records = MakeRecords(count);
    for (int i = 0; i < count; ++i) {
        std::string digits = std::to_string(100000 + i);
        records[static_cast<size_t>(i)].name = u"r" + StringConvert::FromUtf8(digits);
    }
    return records;
}

// Writes a table under "Table" at depth one, each record in turn or by WriteRecords.
std::string WriteTable(const ScratchFolder& folder, const std::string& name, std::vector<Record>& records,
                       bool fast, bool exactFloats = false, ArchiveType type = ArchiveType::Text) {
    Testing::WriteArchive(folder.Wide(name), type, exactFloats, [&](Archive& a) {
        struct Holder : Archivable {
            std::vector<Record>* records;
            bool fast;
            void ReadContents(Archive&) override {}
            void WriteContents(Archive& a) override {
                const int count = static_cast<int>(records->size());
                a.WriteInt(u"Count", count);
                Table table(*records, true);
                if (fast && a.WriteRecords(u"Record", 0, count, table)) return;
                for (int i = 0; i < count; ++i) table.Transfer(a, i);
            }
        } holder;
        holder.records = &records;
        holder.fast = fast;
        a.WriteObject(u"Table", holder);
        a.WriteInt(u"After", 42);
    });
    return ReadBytes(folder.Path(name));
}

struct ReadOutcome {
    std::vector<Record> records;
    std::vector<ReportRecorder::Report> reports;
    ReadProblem problem;
    int after = 0;
    int lineNumber = 0;
    uint32_t checkSum = 0;
    int fastRecords = 0;
    bool failed = false;
};

// Reads a table written as above, each record in turn or first by ReadRecords.
ReadOutcome ReadTable(const ScratchFolder& folder, const std::string& name, bool fast, bool strict,
                      bool exactFloats = false) {
    ReadOutcome out;
    ReportRecorder reports;
    Archives().SetStrictReading(strict);
    Archive* a = Archives().OpenReadArchive(folder.Wide(name).c_str(), exactFloats);
    Archives().SetStrictReading(false);
    EXPECT_NE(a, nullptr);
    if (a == nullptr) return out;
    struct Holder : Archivable {
        ReadOutcome* out;
        bool fast;
        void WriteContents(Archive&) override {}
        void ReadContents(Archive& a) override {
            int count = 0;
            a.ReadInt(u"Count", count);
            if (count < 0 || count > 1000000) return;
            out->records.assign(static_cast<size_t>(count), Record());
            Table table(out->records, false);
            int i = fast ? a.ReadRecords(u"Record", 0, count, table) : 0;
            out->fastRecords = i;
            for (; i < count && !a.HasFailed(); ++i) table.Transfer(a, i);
        }
    } holder;
    holder.out = &out;
    holder.fast = fast;
    a->ReadObject(u"Table", holder);
    a->ReadInt(u"After", out.after);
    if (auto* text = dynamic_cast<TextFileArchive*>(a)) out.lineNumber = text->GetLineNumber();
    out.checkSum = static_cast<FileArchive*>(a)->GetCheckSum();
    out.failed = a->HasFailed();
    Archives().CloseArchive(a);
    Archives().TakeReadProblem(out.problem);
    out.reports = reports.All();
    return out;
}

void ExpectSameOutcome(const ReadOutcome& fast, const ReadOutcome& serial) {
    ASSERT_EQ(fast.records.size(), serial.records.size());
    for (size_t i = 0; i < fast.records.size(); ++i) {
        ASSERT_TRUE(fast.records[i] == serial.records[i]) << "record " << i;
    }
    ASSERT_EQ(fast.reports.size(), serial.reports.size());
    for (size_t i = 0; i < fast.reports.size(); ++i) {
        EXPECT_EQ(fast.reports[i].kind, serial.reports[i].kind);
        EXPECT_EQ(fast.reports[i].text, serial.reports[i].text);
    }
    EXPECT_EQ(fast.problem.present, serial.problem.present);
    EXPECT_EQ(fast.problem.line, serial.problem.line);
    EXPECT_EQ(fast.problem.offset, serial.problem.offset);
    EXPECT_EQ(fast.problem.expected, serial.problem.expected);
    EXPECT_EQ(fast.problem.found, serial.problem.found);
    EXPECT_EQ(fast.problem.wanted, serial.problem.wanted);
    EXPECT_EQ(fast.after, serial.after);
    EXPECT_EQ(fast.lineNumber, serial.lineNumber);
    EXPECT_EQ(fast.checkSum, serial.checkSum);
    EXPECT_EQ(fast.failed, serial.failed);
}

// The text of record `index`'s first line in a written table (its "Record" line).
size_t RecordLine(const std::string& text, int index) {
    // By hand: the sanitizer's string search checks the whole rest of the text at each call.
    static const std::string kLine = "\tRecord\n";
    int seen = -1;
    for (size_t at = 0; at + kLine.size() <= text.size(); ++at) {
        if ((at == 0 || text[at - 1] == '\n') && text.compare(at, kLine.size(), kLine) == 0 && ++seen == index) return at;
    }
    return std::string::npos;
}

TEST(RecordTables, WritingOnThreadsGivesTheBytesOfWritingInTurn) {
    ScratchFolder folder;
    std::vector<Record> records = MakeRecords(kRecords);
    for (bool exact : {false, true}) {
        ReportRecorder reports;
        const std::string fast = WriteTable(folder, "fast.txt", records, true, exact);
        const std::string serial = WriteTable(folder, "serial.txt", records, false, exact);
        EXPECT_EQ(fast, serial) << "exact floats " << exact;
        EXPECT_TRUE(reports.IsEmpty());
    }
}

TEST(RecordTables, ARecordThatReportsWhileWrittenIsWrittenAndReportedInTurn) {
    // A name too long for a line is cut and reported: the fast way writes that round the usual
    // way, so the bytes and the reports are those of writing in turn.
    ScratchFolder folder;
    std::vector<Record> records = MakeRecords(kRecords);
    records[5000].name = std::u16string(1500, u'a');
    std::vector<ReportRecorder::Report> fastReports, serialReports;
    std::string fast, serial;
    {
        ReportRecorder reports;
        fast = WriteTable(folder, "fast.txt", records, true);
        fastReports = reports.All();
    }
    {
        ReportRecorder reports;
        serial = WriteTable(folder, "serial.txt", records, false);
        serialReports = reports.All();
    }
    EXPECT_EQ(fast, serial);
    ASSERT_EQ(fastReports.size(), serialReports.size());
    ASSERT_FALSE(fastReports.empty());
    for (size_t i = 0; i < fastReports.size(); ++i) EXPECT_EQ(fastReports[i].text, serialReports[i].text);
}

TEST(RecordTables, ReadingOnThreadsGivesWhatReadingInTurnGives) {
    ScratchFolder folder;
    std::vector<Record> records = MakeRecords(kRecords);
    const std::string text = WriteTable(folder, "table.txt", records, false);
    const size_t mid = RecordLine(text, 6000);
    const size_t late = RecordLine(text, 9000);
    ASSERT_NE(mid, std::string::npos);
    ASSERT_NE(late, std::string::npos);
    auto replaced = [&](size_t at, const std::string& from, const std::string& to) {
        std::string t = text;
        const size_t p = t.find(from, at);
        EXPECT_NE(p, std::string::npos);
        return t.replace(p, from.size(), to);
    };
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    struct Case {
        const char* what;
        std::string bytes;
        bool fastReadsAll;
    };
    const std::vector<Case> cases = {
        {"clean", text, true},
        {"a value that does not parse", replaced(mid, "weight ", "weight x"), false},
        {"a line no label takes", replaced(mid, "\t\tid", "\t\tidentity"), false},
        {"a record without one of its lines", replaced(mid, "\t\tweight", "\t\t"), false},
        {"a unit beyond ASCII", replaced(late, "rec9000", "r\xC3\xA9" "c9000"), false},
        {"a line that is too long", replaced(mid, "\"rec6000\"", "\"" + std::string(2000, 'a') + "\""), false},
        {"carriage returns", crlf, false},
        {"a record line with a value", replaced(mid, "\tRecord\n", "\tRecord 5\n"), true},
        {"fewer records than the count", text.substr(0, late) + "\tAfter 42\n", false},
        {"the file ends inside a record", text.substr(0, late + 20), false},
        {"more records than the count", replaced(0, "Count 10000", "Count 9999"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(folder.Path("case.txt"), c.bytes);
        for (bool strict : {false, true}) {
            SCOPED_TRACE(strict ? "strict" : "the game's reading");
            const ReadOutcome fast = ReadTable(folder, "case.txt", true, strict);
            const ReadOutcome serial = ReadTable(folder, "case.txt", false, strict);
            ExpectSameOutcome(fast, serial);
            if (c.fastReadsAll) {
                EXPECT_EQ(fast.fastRecords, kRecords);
                EXPECT_TRUE(fast.reports.empty());
            } else {
                EXPECT_LT(fast.fastRecords, kRecords);
            }
        }
    }
}

TEST(RecordTables, ReadingOnThreadsCrossesManyBlocks) {
    // More records than one block of reading ahead holds, with a bad value near the end.
    ScratchFolder folder;
    std::vector<Record> records = MakeRecords(120000);
    std::string text = WriteTable(folder, "table.txt", records, true);
    ASSERT_GT(text.size(), size_t{8} << 20);
    const ReadOutcome fast = ReadTable(folder, "table.txt", true, true);
    const ReadOutcome serial = ReadTable(folder, "table.txt", false, true);
    ExpectSameOutcome(fast, serial);
    EXPECT_EQ(fast.fastRecords, 120000);
    EXPECT_FALSE(fast.problem.present);
    const size_t p = text.find("weight ", RecordLine(text, 110000));
    text.replace(p, 7, "weight ?");
    WriteBytes(folder.Path("bad.txt"), text);
    const ReadOutcome badFast = ReadTable(folder, "bad.txt", true, true);
    const ReadOutcome badSerial = ReadTable(folder, "bad.txt", false, true);
    ExpectSameOutcome(badFast, badSerial);
    EXPECT_TRUE(badFast.problem.present);
    EXPECT_GT(badFast.fastRecords, 100000);
    EXPECT_LE(badFast.fastRecords, 110000);
}

TEST(RecordTables, BinaryRecordsOfOneSizeAreReadOnThreadsAsInTurn) {
    // Enough records for a table of a few megabytes: smaller ones are read in turn.
    constexpr int kCount = 60000;
    ScratchFolder folder;
    std::vector<Record> even = MakeEvenRecords(kCount);
    std::vector<Record> uneven = MakeRecords(kCount);
    const std::string bytes = WriteTable(folder, "even.bin", even, false, false, ArchiveType::Binary);
    const std::string unevenBytes = WriteTable(folder, "uneven.bin", uneven, false, false, ArchiveType::Binary);
    // id, weight, place, then the name's count and its seven units.
    constexpr size_t kRecordBytes = 4 + 4 + 12 + 4 + 2 * 7;
    const size_t tableStart = bytes.size() - 4 - kCount * kRecordBytes;  // after the header and the count
    auto at = [&](int record) { return tableStart + static_cast<size_t>(record) * kRecordBytes; };
    auto withInt = [&](size_t offset, uint32_t value) {
        std::string b = bytes;
        for (int k = 0; k < 4; ++k) b[offset + static_cast<size_t>(k)] = static_cast<char>(value >> (8 * k));
        return b;
    };
    auto countIs = [&](uint32_t count) { return withInt(tableStart - 4, count); };
    struct Case {
        const char* what;
        std::string bytes;
        int fastReads;  // -1: fewer than the count
    };
    const std::vector<Case> cases = {
        {"clean", bytes, kCount},
        {"records of different sizes", unevenBytes, -1},
        {"a text count the file cannot hold", withInt(at(36000) + 20, 0x40000000u), -1},
        {"a negative text count", withInt(at(42000) + 20, 0xFFFFFFFFu), -1},
        {"a bad first record", withInt(at(0) + 20, 0x40000000u), 0},
        {"the file ends inside a record", bytes.substr(0, at(54000) + 10), -1},
        {"fewer records than the count", bytes.substr(0, at(54000)) + bytes.substr(bytes.size() - 4), -1},
        {"more records than the count", countIs(kCount - 1), kCount - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(folder.Path("case.bin"), c.bytes);
        for (bool strict : {false, true}) {
            SCOPED_TRACE(strict ? "strict" : "the game's reading");
            const ReadOutcome fast = ReadTable(folder, "case.bin", true, strict);
            const ReadOutcome serial = ReadTable(folder, "case.bin", false, strict);
            ExpectSameOutcome(fast, serial);
            if (c.fastReads >= 0) {
                EXPECT_EQ(fast.fastRecords, c.fastReads);
            } else {
                EXPECT_LT(fast.fastRecords, kCount);
            }
            if (c.fastReads > 0) {
                EXPECT_TRUE(fast.reports.empty());
            }
        }
    }
    // Records are taken up to the first of another size; the rest are read in turn.
    std::vector<Record> oneLonger = even;
    oneLonger[30000].name += u"x";
    WriteTable(folder, "longer.bin", oneLonger, false, false, ArchiveType::Binary);
    const ReadOutcome longer = ReadTable(folder, "longer.bin", true, true);
    EXPECT_EQ(longer.fastRecords, 30000);
    EXPECT_FALSE(longer.problem.present);
    EXPECT_EQ(longer.after, 42);
    ASSERT_EQ(longer.records.size(), oneLonger.size());
    for (size_t i = 0; i < oneLonger.size(); ++i) ASSERT_TRUE(longer.records[i] == oneLonger[i]) << i;
}

// ---------------------------------------------------------------------------------------
// Numbers at every edge through the fast ways: the text a table on threads prints must be the
// reference formatter's (the C library's "%f" of the float widened to double, "%.2f" and the
// bits in the exact form, "%d"), byte for byte, and what the fast reading takes from it must
// be what the reference scanner (the C library's correctly rounded conversion) reads, bit
// for bit; both as the records written and read in turn, through text and binary alike.

// Floats of every kind: zeros, infinities, NaNs with and without sign and payload, the
// smallest and largest denormals and normals, huge values, the neighbours of every power of
// ten, values on and next to each rounding boundary of the sixth decimal (halfway points and
// exact ties), then many random bit patterns and data-like values from a fixed seed.
std::vector<float> EdgeFloats() {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values = {0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(),
                                 -std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min(),
                                 -std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                                 std::nextafter(std::numeric_limits<float>::min(), 0.0f),
                                 std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 1e38f,
                                 -3e38f, 9.0e15f, 8.99e15f, 9.01e15f, 16777216.0f, 16777217.0f, 0.5f, 1e-6f,
                                 5e-7f, 4.9999997e-7f, 5.0000003e-7f, 1.5e-6f, 0.9999995f, 9.9999995f, 99.9999995f};
    for (uint32_t payload : {0x7FC00001u, 0x7F800001u, 0xFFC00000u, 0xFFBFFFFFu, 0x7FFFFFFFu}) {
        float f;
        std::memcpy(&f, &payload, sizeof f);
        values.push_back(f);
    }
    for (double p = 1e-7; p < 1e16; p *= 10.0) {
        const float f = static_cast<float>(p);
        for (float v : {f, std::nextafter(f, 0.0f), std::nextafter(f, inf)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    std::mt19937 random(20261229u);
    // Around the halfway points between two six-decimal texts: the floats next to
    // d + 0.0000005 for decimals d of every size.
    for (int k = 0; k < 3000; ++k) {
        const double scale = std::pow(10.0, static_cast<double>(random() % 10u));
        const double d = std::floor(static_cast<double>(random()) / 4294967296.0 * scale * 1e6) / 1e6;
        const float h = static_cast<float>(d + 5e-7);
        for (float v : {h, std::nextafter(h, 0.0f), std::nextafter(h, inf)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    // Exact ties at the seventh decimal (odd multiples of 1/128 and smaller powers of two).
    for (int32_t j = 1; j < 4000; j += 2) {
        values.push_back(static_cast<float>(j) / 128.0f);
        values.push_back(-static_cast<float>(j * 15625) / 2097152.0f);
    }
    for (int k = 0; k < 12000; ++k) {
        const uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
        values.push_back(static_cast<float>(static_cast<int32_t>(random() % 2000001u) - 1000000) / 1000.0f);
        values.push_back(static_cast<float>(std::ldexp(static_cast<double>(random()), -static_cast<int>(random() % 200u))));
    }
    return values;
}

// Ints at the limits, next to every power of ten, and random ones of every length.
std::vector<int32_t> EdgeInts() {
    std::vector<int32_t> values = {0, 1, -1, 2147483647, -2147483647 - 1, 2147483646, -2147483647};
    for (int64_t p = 1; p <= 1000000000; p *= 10) {
        for (int64_t v : {p - 1, p, p + 1}) {
            values.push_back(static_cast<int32_t>(v));
            values.push_back(static_cast<int32_t>(-v));
        }
    }
    std::mt19937 random(7u);
    for (int k = 0; k < 20000; ++k) values.push_back(static_cast<int32_t>(random()) >> (random() % 32u));
    return values;
}

// Records whose id, weight and place carry the edge values in turn.
std::vector<Record> EdgeRecords() {
    const std::vector<float> floats = EdgeFloats();
    const std::vector<int32_t> ints = EdgeInts();
    const size_t count = floats.size() / 4;
    std::vector<Record> records(count);
    for (size_t i = 0; i < count; ++i) {
        Record& r = records[i];
        r.id = ints[i % ints.size()];
        r.weight = floats[4 * i];
        r.place = Vector3(floats[4 * i + 1], floats[4 * i + 2], floats[4 * i + 3]);
        r.name = u"n";
    }
    return records;
}

bool SameBits(const Record& a, const Record& b) {
    return a.id == b.id && Testing::Bits(a.weight) == Testing::Bits(b.weight) &&
           Testing::Bits(a.place.x) == Testing::Bits(b.place.x) && Testing::Bits(a.place.y) == Testing::Bits(b.place.y) &&
           Testing::Bits(a.place.z) == Testing::Bits(b.place.z) && a.name == b.name;
}

std::string Printed(const char* format, float f) {
    char text[512];
    std::snprintf(text, sizeof text, format, static_cast<double>(f));
    return text;
}

// The lines the reference formatter gives a record in the text form.
std::string ReferenceLines(const Record& r, bool exact) {
    const char* real = exact ? "%.2f" : "%f";
    std::string lines = "\tRecord\n\t\tid " + std::to_string(r.id) + "\n\t\tweight " + Printed(real, r.weight);
    if (exact) lines += " Bits=" + std::to_string(static_cast<int32_t>(Testing::Bits(r.weight)));
    lines += "\n\t\tplace [ " + Printed(real, r.place.x) + " " + Printed(real, r.place.y) + " " +
             Printed(real, r.place.z) + " ]";
    if (exact) {
        lines += " Bits=[ " + std::to_string(static_cast<int32_t>(Testing::Bits(r.place.x))) + " , " +
                 std::to_string(static_cast<int32_t>(Testing::Bits(r.place.y))) + " , " +
                 std::to_string(static_cast<int32_t>(Testing::Bits(r.place.z))) + " ]";
    }
    return lines + "\n\t\tname \"n\"\n";
}

// The records whose numbers are all finite.
std::vector<Record> FiniteRecords(const std::vector<Record>& records) {
    std::vector<Record> finite;
    for (const Record& r : records) {
        if (std::isfinite(r.weight) && std::isfinite(r.place.x) && std::isfinite(r.place.y) && std::isfinite(r.place.z)) {
            finite.push_back(r);
        }
    }
    return finite;
}

// What the reference scanner reads from a printed float.
float Scanned(float f) { return std::strtof(Printed("%f", f).c_str(), nullptr); }

TEST(RecordTables, NumbersAtEveryEdgePrintAndReadOnThreadsAsTheReference) {
    ScratchFolder folder;
    std::vector<Record> records = EdgeRecords();
    ASSERT_GT(records.size(), size_t{10000});
    for (bool exact : {false, true}) {
        SCOPED_TRACE(exact ? "exact floats" : "plain floats");
        const std::vector<Record>& recordsWritten = records;
        ReportRecorder reports;
        const std::string fast = WriteTable(folder, "fast.txt", records, true, exact);
        const std::string serial = WriteTable(folder, "serial.txt", records, false, exact);
        ASSERT_EQ(fast.size(), serial.size());
        ASSERT_TRUE(fast == serial);
        // Every record's lines, in order, are the reference formatter's.
        size_t at = RecordLine(fast, 0);
        ASSERT_NE(at, std::string::npos);
        for (size_t i = 0; i < records.size(); ++i) {
            const std::string expected = ReferenceLines(records[i], exact);
            ASSERT_EQ(fast.compare(at, expected.size(), expected), 0)
                << "record " << i << ": " << fast.substr(at, expected.size()) << " against " << expected;
            at += expected.size();
        }
        EXPECT_TRUE(reports.IsEmpty());

        // A strict read of plain floats (the converter's) refuses a number that is not finite;
        // it reads the table of the finite records instead.
        std::vector<Record> finite = FiniteRecords(records);
        if (!exact) {
            const ReadOutcome refused = ReadTable(folder, "fast.txt", false, true, exact);
            EXPECT_TRUE(refused.failed);
            EXPECT_TRUE(refused.problem.present);
            EXPECT_NE(refused.problem.wanted.find(u"number"), std::u16string::npos);
            EXPECT_TRUE(refused.problem.found.find(u"nan") != std::u16string::npos ||
                        refused.problem.found.find(u"inf") != std::u16string::npos)
                << StringConvert::ToUtf8(refused.problem.found.c_str());
            WriteTable(folder, "finite.txt", finite, true, exact);
        }

        // Read on threads and in turn, strictly and not: the same records, bit for bit, and
        // those the reference scanner reads (the bits themselves in the exact form).
        for (bool strict : {false, true}) {
            const bool finiteOnly = strict && !exact;
            const std::vector<Record>& records = finiteOnly ? finite : recordsWritten;
            const char* table = finiteOnly ? "finite.txt" : "fast.txt";
            const ReadOutcome fastRead = ReadTable(folder, table, true, strict, exact);
            const ReadOutcome serialRead = ReadTable(folder, table, false, strict, exact);
            EXPECT_EQ(fastRead.fastRecords, static_cast<int>(records.size()));
            EXPECT_TRUE(fastRead.reports.empty());
            EXPECT_FALSE(fastRead.failed);
            EXPECT_EQ(fastRead.checkSum, serialRead.checkSum);
            EXPECT_EQ(fastRead.lineNumber, serialRead.lineNumber);
            ASSERT_EQ(fastRead.records.size(), records.size());
            ASSERT_EQ(serialRead.records.size(), records.size());
            int wrong = 0;
            for (size_t i = 0; i < records.size() && wrong < 10; ++i) {
                Record expected = records[i];
                if (!exact) {
                    expected.weight = Scanned(expected.weight);
                    expected.place = Vector3(Scanned(expected.place.x), Scanned(expected.place.y),
                                             Scanned(expected.place.z));
                }
                if (!SameBits(fastRead.records[i], expected) || !SameBits(serialRead.records[i], expected)) {
                    ++wrong;
                    ADD_FAILURE() << "record " << i << " weight " << Printed("%a", records[i].weight);
                }
            }
        }
    }
    // Text to binary to text: the binary form on threads writes the bytes of writing in turn
    // and keeps every bit (NaN payloads too, in the exact form), and the text written again is
    // the same text.
    for (bool exact : {false, true}) {
        // Plain floats are read strictly only when finite.
        std::vector<Record> finite = FiniteRecords(records);
        WriteTable(folder, "first.txt", exact ? records : finite, true, exact);
        ReadOutcome fromText = ReadTable(folder, "first.txt", true, true, exact);
        const std::string fastBinary = WriteTable(folder, "fast.bin", fromText.records, true, exact, ArchiveType::Binary);
        const std::string serialBinary =
            WriteTable(folder, "serial.bin", fromText.records, false, exact, ArchiveType::Binary);
        ASSERT_TRUE(fastBinary == serialBinary);
        ReadOutcome fromBinary = ReadTable(folder, "fast.bin", true, true, exact);
        ASSERT_EQ(fromBinary.records.size(), fromText.records.size());
        for (size_t i = 0; i < fromText.records.size(); ++i) {
            ASSERT_TRUE(SameBits(fromBinary.records[i], fromText.records[i])) << "record " << i;
        }
        const std::string again = WriteTable(folder, "again.txt", fromBinary.records, true, exact);
        const std::string once = WriteTable(folder, "once.txt", fromText.records, false, exact);
        EXPECT_TRUE(again == once) << (exact ? "exact floats" : "plain floats");
    }
}

// Lines that the fast reading copies and checks in blocks of sixteen bytes, and record lines
// that it finds by their label: a byte beyond ASCII, a 0 byte or a carriage return at every
// place of a line of several blocks (up to its line feed), lines at and past the longest a
// line may be, and the label in lines that are not record lines. Whatever the shape, the
// outcome is that of reading in turn.
TEST(RecordTables, LinesOfEveryShapeReadOnThreadsAsInTurn) {
    ScratchFolder folder;
    // Just enough records for the fast way; record 3000's name line is 50 bytes long.
    std::vector<Record> records = MakeRecords(5000);
    for (int i = 3000; i < 3020; ++i) records[static_cast<size_t>(i)].name = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
    const std::string text = WriteTable(folder, "table.txt", records, false);
    const size_t mid = RecordLine(text, 3000);
    ASSERT_NE(mid, std::string::npos);
    const size_t nameLine = text.find("\t\tname ", mid);
    ASSERT_NE(nameLine, std::string::npos);
    ASSERT_EQ(text.find('\n', nameLine), nameLine + 49);
    struct Case {
        std::string what;
        std::string bytes;
        bool bothReadings;
    };
    std::vector<Case> cases;
    auto inserted = [&](size_t at, const std::string& bytes) {
        std::string t = text;
        return t.insert(at, bytes);
    };
    // The same byte at the same place of the name lines of records 3000 to 3019, so that
    // some of them lie inside a helper's share and some at its end.
    auto insertedInNames = [&](size_t offset, const std::string& bytes) {
        std::string t;
        size_t from = 0;
        for (int i = 3000; i < 3020; ++i) {
            const size_t line = text.find("\t\tname ", RecordLine(text, i));
            t += text.substr(from, line + offset - from) + bytes;
            from = line + offset;
        }
        return t + text.substr(from);
    };
    // Both sides of each edge of the blocks of sixteen, up to the line feed (at 49).
    for (size_t offset : {1, 8, 15, 16, 17, 31, 32, 33, 46, 47, 48, 49, 50}) {
        for (const std::string& b : {std::string("\x80"), std::string(1, '\0')}) {
            cases.push_back({"byte " + Testing::Hex(b) + " at " + std::to_string(offset), insertedInNames(offset, b), false});
        }
    }
    for (size_t at : {nameLine + 8, nameLine + 15, nameLine + 16, nameLine + 31, nameLine + 48, nameLine + 49}) {
        cases.push_back({"a carriage return at " + std::to_string(at - nameLine), inserted(at, "\r"), true});
        cases.push_back({"a letter beyond ASCII at " + std::to_string(at - nameLine), inserted(at, "\xC3\xA9"), true});
    }
    // A name of any length around the longest line: the line of label, quotes and line feed
    // ends within the buffer or does not.
    for (size_t length = 960; length <= 990; length += 3) {
        std::string t = text;
        cases.push_back({"a longer name by " + std::to_string(length), t.insert(nameLine + 8, std::string(length, 'a')), true});
    }
    const size_t weightLine = text.find("\t\tweight", mid);
    cases.push_back({"the label inside another label", inserted(weightLine + 2, "Record"), true});
    cases.push_back({"the label after a value", inserted(text.find('\n', weightLine), " Record"), true});
    cases.push_back({"a line of the label alone in a record", inserted(weightLine, "\t\tRecord\n"), true});
    cases.push_back({"the label after spaces and TABs", inserted(mid + 1, " \t "), true});
    cases.push_back({"the label followed by a TAB", text.substr(0, mid) + "\tRecord\t\n" + text.substr(mid + 8), true});
    cases.push_back({"the label as a name", inserted(nameLine + 8, "Record "), true});
    cases.push_back({"a longer label", inserted(mid + 7, "s"), true});
    cases.push_back({"the file ends in the label", text.substr(0, RecordLine(text, 4500) + 4), true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(folder.Path("case.txt"), c.bytes);
        for (bool strict : {true, false}) {
            if (!strict && !c.bothReadings) continue;
            SCOPED_TRACE(strict ? "strict" : "the game's reading");
            const ReadOutcome fast = ReadTable(folder, "case.txt", true, strict);
            const ReadOutcome serial = ReadTable(folder, "case.txt", false, strict);
            ExpectSameOutcome(fast, serial);
            EXPECT_GT(fast.fastRecords, 0);
        }
    }
}

// A record of every value a helper reads where it lies: an object line, an int, a colour,
// a float and a vector.
struct Swatch : Archivable {
    int id = 0;
    Color shade;
    float weight = 0;
    Vector3 place;
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"id", id);
        io.Col(u"shade", shade);
        io.Float(u"weight", weight);
        io.Vec3(u"place", place);
    }
    void ReadContents(Archive& a) override { TransferRead(*this, a); }
    void WriteContents(Archive& a) override { TransferWrite(*this, a); }
    bool operator==(const Swatch& o) const {
        return id == o.id && shade.ToARGB() == o.shade.ToARGB() && Testing::Bits(weight) == Testing::Bits(o.weight) &&
               Testing::Bits(place.x) == Testing::Bits(o.place.x) && Testing::Bits(place.y) == Testing::Bits(o.place.y) &&
               Testing::Bits(place.z) == Testing::Bits(o.place.z);
    }
};

struct SwatchReading {
    std::vector<Swatch> swatches;
    std::vector<ReportRecorder::Report> reports;
    ReadProblem problem;
    int fastRecords = 0;
    int lineNumber = 0;
    uint32_t checkSum = 0;
    bool failed = false;
};

SwatchReading ReadSwatches(const ScratchFolder& folder, bool fast, bool strict) {
    SwatchReading out;
    ReportRecorder reports;
    Archives().SetStrictReading(strict);
    Archive* a = Archives().OpenReadArchive(folder.Wide("swatches.txt").c_str(), false);
    Archives().SetStrictReading(false);
    EXPECT_NE(a, nullptr);
    if (a == nullptr) return out;
    struct Swatches final : Archive::RecordTable {
        std::vector<Swatch>* swatches = nullptr;
        void Transfer(Archive& archive, int index) override {
            archive.ReadObject(u"Swatch", (*swatches)[static_cast<size_t>(index)]);
        }
        void Discard(int index) override { (*swatches)[static_cast<size_t>(index)] = Swatch(); }
    } table;
    int count = 0;
    a->ReadInt(u"Count", count);
    out.swatches.assign(static_cast<size_t>(count > 0 && count < 100000 ? count : 0), Swatch());
    table.swatches = &out.swatches;
    int i = fast ? a->ReadRecords(u"Swatch", 0, static_cast<int>(out.swatches.size()), table) : 0;
    out.fastRecords = i;
    for (; i < static_cast<int>(out.swatches.size()) && !a->HasFailed(); ++i) table.Transfer(*a, i);
    if (auto* text = dynamic_cast<TextFileArchive*>(a)) out.lineNumber = text->GetLineNumber();
    out.checkSum = static_cast<FileArchive*>(a)->GetCheckSum();
    out.failed = a->HasFailed();
    Archives().CloseArchive(a);
    Archives().TakeReadProblem(out.problem);
    out.reports = reports.All();
    return out;
}

// A value of another spelling than the printed one in the middle of a large table: however
// the reading on threads takes it (where it lies, through the general scan, or by leaving
// the record to the reading in turn), the outcome is that of reading every record in turn,
// for texts that read and for texts that do not.
TEST(RecordTables, ValuesOfEverySpellingReadOnThreadsAsInTurn) {
    ScratchFolder folder;
    constexpr int kSwatches = 6000;
    std::string lines = "TXT2\nVyreArchiveVersion 194\nCount " + std::to_string(kSwatches) + "\n";
    const size_t odd = 4321;
    size_t oddAt[4] = {};
    for (int i = 0; i < kSwatches; ++i) {
        char text[256];
        std::snprintf(text, sizeof text, "Swatch\n\tid %d\n\tshade %x\n\tweight %f\n\tplace [ %f %f %f ]\n",
                      i * 37 - 90000, static_cast<uint32_t>(i) * 2654435761u, i * 0.173 - 500.0, i * 1.5, -i * 0.25,
                      1e4 / (i + 1));
        if (static_cast<size_t>(i) == odd) {
            const std::string record = text;
            for (int k = 0; k < 4; ++k) {
                static const char* const kLabels[4] = {"\tid ", "\tshade ", "\tweight ", "\tplace "};
                oddAt[k] = lines.size() + record.find(kLabels[k]) + std::strlen(kLabels[k]);
            }
        }
        lines += text;
    }
    struct Case {
        int field;  // 0 id, 1 shade, 2 weight, 3 place
        const char* text;
    };
    const Case cases[] = {
        {0, "+5"}, {0, "-0"}, {0, "007"}, {0, "123456789"}, {0, "1234567890"}, {0, "2147483647"}, {0, "2147483648"},
        {0, "-2147483649"}, {0, "5 "}, {0, " 5"}, {0, "5\t"}, {0, "1.5"}, {0, "0x10"}, {0, ""}, {0, "-"}, {0, "5x"},
        {1, "ffcccccc"}, {1, "FFCCCCCC"}, {1, "0xff"}, {1, "1ffcccccc"}, {1, "00000000ff"}, {1, "-1"}, {1, ""},
        {1, "fg"}, {1, "ff "}, {1, "0"},
        {2, "1"}, {2, "-0.000000"}, {2, "+1.500000"}, {2, ".5"}, {2, "5."}, {2, "1e5"}, {2, "1E-5"}, {2, "0x1p3"},
        {2, "nan"}, {2, "-nan"}, {2, "inf"}, {2, "-INFINITY"}, {2, "1.0000001"}, {2, "12.5000000"}, {2, "1234.500000"},
        {2, "0001.500000"}, {2, "1.500000 "}, {2, "1.500000\t"}, {2, "  1.500000"}, {2, "1.50000a"}, {2, "1.5.5"},
        {2, "340282346638528859811704183484516925440.000000"}, {2, "1e39"}, {2, "1e-46"}, {2, "0.000000"},
        {2, "999.999999"}, {2, ""}, {2, "x"},
        {3, "[ 1 2 3 ]"}, {3, "[1.000000 2.000000 3.000000]"}, {3, "[ 1.000000 2.000000 ]"},
        {3, "[ 1.000000 2.000000 3.000000 4.000000 ]"}, {3, "[ 1.000000 2.000000 3.000000 ] x"},
        {3, "[  1.000000  2.000000  3.000000  ]"}, {3, "[ nan inf -inf ]"}, {3, "[ 1.000000, 2.000000, 3.000000 ]"},
        {3, "[ 1.000000 2.000000 3.000000"}, {3, "[ 1234.000000 -0.000000 0.0000001 ]"}, {3, "1.000000 2.000000 3.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("field ") + std::to_string(c.field) + " \"" + c.text + "\"");
        std::string t = lines;
        const size_t at = oddAt[c.field];
        t.replace(at, t.find('\n', at) - at, c.text);
        WriteBytes(folder.Path("swatches.txt"), t);
        for (bool strict : {true, false}) {
            SCOPED_TRACE(strict ? "strict" : "the game's reading");
            const SwatchReading fast = ReadSwatches(folder, true, strict);
            const SwatchReading serial = ReadSwatches(folder, false, strict);
            EXPECT_GT(fast.fastRecords, 0);
            ASSERT_EQ(fast.swatches.size(), serial.swatches.size());
            for (size_t i = 0; i < fast.swatches.size(); ++i) ASSERT_TRUE(fast.swatches[i] == serial.swatches[i]) << i;
            ASSERT_EQ(fast.reports.size(), serial.reports.size());
            for (size_t i = 0; i < fast.reports.size(); ++i) EXPECT_EQ(fast.reports[i].text, serial.reports[i].text);
            EXPECT_EQ(fast.problem.present, serial.problem.present);
            EXPECT_EQ(fast.problem.line, serial.problem.line);
            EXPECT_EQ(fast.problem.expected, serial.problem.expected);
            EXPECT_EQ(fast.problem.found, serial.problem.found);
            EXPECT_EQ(fast.problem.wanted, serial.problem.wanted);
            EXPECT_EQ(fast.lineNumber, serial.lineNumber);
            EXPECT_EQ(fast.checkSum, serial.checkSum);
            EXPECT_EQ(fast.failed, serial.failed);
        }
    }
}

TEST(RecordTables, SmallTablesAndOtherArchivesTakeTheUsualWay) {
    ScratchFolder folder;
    std::vector<Record> records = MakeRecords(100);
    WriteTable(folder, "small.txt", records, true);
    const ReadOutcome small = ReadTable(folder, "small.txt", true, false);
    EXPECT_EQ(small.fastRecords, 0);
    ASSERT_EQ(small.records.size(), records.size());
    EXPECT_TRUE(small.records[99] == records[99]);
    // The binary form writes its records one by one, and reads small tables so too.
    Testing::WriteArchive(folder.Wide("b.bin"), ArchiveType::Binary, false, [&](Archive& a) {
        Table table(records, true);
        EXPECT_FALSE(a.WriteRecords(u"Record", 0, 100, table));
    });
    WriteTable(folder, "small.bin", records, false, false, ArchiveType::Binary);
    const ReadOutcome smallBinary = ReadTable(folder, "small.bin", true, false);
    EXPECT_EQ(smallBinary.fastRecords, 0);
    ASSERT_EQ(smallBinary.records.size(), records.size());
    EXPECT_TRUE(smallBinary.records[99] == records[99]);
}

}  // namespace
}  // namespace Zorv
