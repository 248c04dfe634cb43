#include "engine/archive/binary_file_archive.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/archive/checksum.h"
#include "engine/archive/read_problem_reason.h"
#include "engine/archive/record_tasks.h"
#include "engine/archive/value_bytes.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"

namespace Zorv {

using namespace ArchiveBytes;

namespace {

// UTF-16 units move through a small stack block so that long texts cost no allocation.
constexpr int kUnitBlock = 512;

// Strict reading: the file ended before the value of `label` was whole.
void RecordEarlyEnd(Archive& archive, const Char* label) {
    FixedString<512> reason;
    reason.Format(u"the file ends early, at the value of \"%s\"", label ? label : u"");
    RecordReadProblemReason(archive, label, reason.CStr(), u"the end of the file");
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Bytes

void RawValueArchive::ReportShortRead(size_t wanted, size_t read) {
    Error(u"Failed to Read File '%s'. desired read bytes = %d, actual read bytes = %d.\n", SourceName(),
          static_cast<int>(wanted), static_cast<int>(read));
    MarkFailed();
}

// A form on a file moves its values straight through the file's buffer (one value is a few
// bytes, and a mesh has millions); the others go through their element transfer. Both are
// kept out of line: the buffered values below need none of their code.
__attribute__((noinline)) bool RawValueArchive::ReadValueBytes(const Char* label, uint8_t* destination,
                                                               size_t size) {
    if (HasStopped()) return false;
    const size_t read = file != nullptr ? file->Read(destination, size, 1) : ReadElements(destination, size, 1);
    if (read == 1) return true;
    if (IsStrictReading()) {
        RecordEarlyEnd(*this, label);
    } else {
        ReportShortRead(1, 0);
    }
    return false;
}

__attribute__((noinline)) void RawValueArchive::WriteValueBytes(const uint8_t* source, size_t size) {
    // After a failed write nothing more is written (a full disk is reported once).
    if (HasFailed()) return;
    const size_t fileWriteResult = file != nullptr ? file->Write(source, size, 1) : WriteElements(source, size, 1);
    if (fileWriteResult != 1) {
        ZV_ASSERT_MSG(false, u"fileWriteResult == count");
        MarkFailed();
    }
}

// Values of a file whose buffer holds them (nearly all) are copied without the general
// way's calls; the rest, and every failure, go through ReadValueBytes and WriteValueBytes,
// which read and write them exactly as before.
bool RawValueArchive::ReadValue32(const Char* label, uint32_t& bits) {
    uint8_t b[4];
    if (!(file != nullptr && !HasStopped() && file->ReadBuffered(b, 4)) && !ReadValueBytes(label, b, 4)) {
        return false;
    }
    bits = Load32(b);
    return true;
}

bool RawValueArchive::ReadValue64(const Char* label, uint64_t& bits) {
    uint8_t b[8];
    if (!(file != nullptr && !HasStopped() && file->ReadBuffered(b, 8)) && !ReadValueBytes(label, b, 8)) {
        return false;
    }
    bits = Load64(b);
    return true;
}

void RawValueArchive::WriteValue32(uint32_t bits) {
    uint8_t b[4];
    Store32(b, bits);
    if (!HasFailed() && file != nullptr && file->WriteBuffered(b, 4)) return;
    WriteValueBytes(b, 4);
}

void RawValueArchive::WriteValue64(uint64_t bits) {
    uint8_t b[8];
    Store64(b, bits);
    if (!HasFailed() && file != nullptr && file->WriteBuffered(b, 8)) return;
    WriteValueBytes(b, 8);
}

// ---------------------------------------------------------------------------------------
// Scalars: a failed read keeps the destination; the contribution of its content still
// enters the checksum.

void RawValueArchive::ReadInt(const Char* label, int& value) {
    uint32_t bits;
    if (ReadValue32(label, bits)) value = static_cast<int32_t>(bits);
    AddToCheckSum(static_cast<uint32_t>(value));
}

void RawValueArchive::ReadUnsignedInt(const Char* label, uint32_t& value) {
    ReadValue32(label, value);
    AddToCheckSum(value);
}

void RawValueArchive::ReadInt64(const Char* label, int64_t& value) {
    uint64_t bits;
    if (ReadValue64(label, bits)) value = static_cast<int64_t>(bits);
}

void RawValueArchive::ReadBool(const Char* label, bool& value) {
    uint8_t b[1];
    if (ReadValueBytes(label, b, 1)) value = b[0] != 0;
    AddToCheckSum(value ? 1u : 0u);
}

void RawValueArchive::ReadFloat(const Char* label, float& value) {
    uint32_t bits;
    if (ReadValue32(label, bits)) value = std::bit_cast<float>(bits);
    AddToCheckSum(CheckSum::Fletcher32(value));
}

void RawValueArchive::ReadDouble(const Char* label, double& value) {
    uint64_t bits;
    if (ReadValue64(label, bits)) value = std::bit_cast<double>(bits);
    AddToCheckSum(CheckSum::Fletcher32(value));
}

void RawValueArchive::WriteInt(const Char*, const int& value) { WriteValue32(static_cast<uint32_t>(value)); }

void RawValueArchive::WriteUnsignedInt(const Char*, const uint32_t& value) { WriteValue32(value); }

void RawValueArchive::WriteInt64(const Char*, const int64_t& value) { WriteValue64(static_cast<uint64_t>(value)); }

void RawValueArchive::WriteBool(const Char*, const bool& value) {
    const uint8_t b[1] = {static_cast<uint8_t>(value ? 1 : 0)};
    WriteValueBytes(b, 1);
}

void RawValueArchive::WriteFloat(const Char*, const float& value) { WriteValue32(std::bit_cast<uint32_t>(value)); }

void RawValueArchive::WriteDouble(const Char*, const double& value) { WriteValue64(std::bit_cast<uint64_t>(value)); }

// ---------------------------------------------------------------------------------------
// Strings

void RawValueArchive::ReadString(const Char* label, Char* buffer, int bufferSize) {
    const bool canStore = buffer != nullptr && bufferSize >= 1;
    if (canStore) buffer[0] = 0;
    uint32_t count;
    if (!ReadValue32(label, count)) return;
    const int32_t numChars = static_cast<int32_t>(count);
    if (numChars < 0 || static_cast<int64_t>(numChars) * 2 > BytesLeft()) {
        if (IsStrictReading() && !HasStopped()) {
            // A text's length, said as one: negative is no length, too long runs past the end.
            FixedString<512> reason;
            if (numChars < 0) {
                reason.Format(u"the text of \"%s\" has the length %d; a length cannot be negative", label ? label : u"",
                              numChars);
            } else {
                reason.Format(u"the text of \"%s\" holds %d characters (%lld bytes), more than the %lld bytes left: "
                              u"the file ends early or the length is wrong",
                              label ? label : u"", numChars, static_cast<long long>(numChars) * 2,
                              static_cast<long long>(BytesLeft()));
            }
            RecordReadProblemReason(*this, label, reason.CStr());
            return;
        }
        RejectCount(*this, label ? label : u"", numChars);
        return;
    }
    if (numChars >= bufferSize) {
        // The game reports the cut text; a conversion says it in one warning line.
        if (!IsStrictReading()) ZV_ASSERT_MSG(false, u"numChars < bufferSize");
        Warn(u"the text of \"%s\" is longer than the %d characters the game keeps; it is cut", label ? label : u"",
             bufferSize - 1);
    }
    const int keep = canStore ? (numChars < bufferSize ? numChars : bufferSize - 1) : 0;

    // Units up to `keep` are stored; the rest is read past so the next value starts right.
    uint8_t block[kUnitBlock * 2];
    int done = 0;
    while (done < numChars) {
        const int want = numChars - done < kUnitBlock ? numChars - done : kUnitBlock;
        const size_t got = ReadElements(block, 2, static_cast<size_t>(want));
        for (size_t i = 0; i < got; ++i) {
            const int at = done + static_cast<int>(i);
            if (at < keep) buffer[at] = static_cast<Char>(block[2 * i] | (block[2 * i + 1] << 8));
        }
        done += static_cast<int>(got);
        if (static_cast<int>(got) < want) {
            if (IsStrictReading()) {
                RecordEarlyEnd(*this, label);
            } else {
                ReportShortRead(static_cast<size_t>(numChars), static_cast<size_t>(done));
            }
            break;
        }
    }
    if (canStore) {
        buffer[done < keep ? done : keep] = 0;
        AddToCheckSum(CheckSum::FromString(buffer));
    }
}

void RawValueArchive::WriteString(const Char*, const Char* text, int) {
    const int numChars = StringLibrary::GetLength(text);
    WriteValue32(static_cast<uint32_t>(numChars));
    uint8_t block[kUnitBlock * 2];
    for (int done = 0; done < numChars && !HasFailed();) {
        const int n = numChars - done < kUnitBlock ? numChars - done : kUnitBlock;
        for (int i = 0; i < n; ++i) {
            block[2 * i] = static_cast<uint8_t>(text[done + i]);
            block[2 * i + 1] = static_cast<uint8_t>(text[done + i] >> 8);
        }
        const size_t fileWriteResult = WriteElements(block, 2, static_cast<size_t>(n));
        if (fileWriteResult != static_cast<size_t>(n)) {
            ZV_ASSERT_MSG(false, u"fileWriteResult == count");
            MarkFailed();
            return;
        }
        done += n;
    }
}

// ---------------------------------------------------------------------------------------

size_t BinaryFileArchive::ReadElements(void* destination, size_t elementSize, size_t count) {
    return file ? file->Read(destination, elementSize, count) : 0;
}

size_t BinaryFileArchive::WriteElements(const void* source, size_t elementSize, size_t count) {
    return file ? file->Write(source, elementSize, count) : 0;
}

const Char* BinaryFileArchive::SourceName() const { return file ? file->GetPath() : u""; }

void BinaryFileArchive::SetStartOffset(int64_t headerBytes) {
    m_StartOffset = headerBytes;
    m_LeftAtStart = FileArchive::BytesLeft();
}

void BinaryFileArchive::DescribePosition(ReadProblem& problem) const {
    problem.line = 0;
    problem.offset = m_StartOffset + (m_LeftAtStart - FileArchive::BytesLeft());
}

bool BinaryFileArchive::ReadBlockBytes(uint8_t* bytes, int count) {
    if (file == nullptr || HasStopped() || count <= 0 || count > kMaxBlockValues) return false;
    return file->ReadBuffered(bytes, static_cast<size_t>(count) * 4);
}

bool BinaryFileArchive::ReadFloatBlock(float* values, int count) {
    uint8_t bytes[kMaxBlockValues * 4];
    if (!ReadBlockBytes(bytes, count)) return false;
    for (int i = 0; i < count; ++i) values[i] = std::bit_cast<float>(Load32(bytes + 4 * i));
    AddToCheckSum(CheckSum::Fletcher32Sum(values, count));
    return true;
}

bool BinaryFileArchive::ReadIntBlock(int32_t* values, int count) {
    uint8_t bytes[kMaxBlockValues * 4];
    if (!ReadBlockBytes(bytes, count)) return false;
    for (int i = 0; i < count; ++i) {
        values[i] = static_cast<int32_t>(Load32(bytes + 4 * i));
        AddToCheckSum(static_cast<uint32_t>(values[i]));
    }
    return true;
}

bool BinaryFileArchive::WriteFloatBlock(const float* values, int count) {
    if (file == nullptr || HasFailed() || count <= 0 || count > kMaxBlockValues) return false;
    uint8_t bytes[kMaxBlockValues * 4];
    for (int i = 0; i < count; ++i) Store32(bytes + 4 * i, std::bit_cast<uint32_t>(values[i]));
    return file->WriteBuffered(bytes, static_cast<size_t>(count) * 4);
}

bool BinaryFileArchive::WriteIntBlock(const int32_t* values, int count) {
    if (file == nullptr || HasFailed() || count <= 0 || count > kMaxBlockValues) return false;
    uint8_t bytes[kMaxBlockValues * 4];
    for (int i = 0; i < count; ++i) Store32(bytes + 4 * i, static_cast<uint32_t>(values[i]));
    return file->WriteBuffered(bytes, static_cast<size_t>(count) * 4);
}

// ---------------------------------------------------------------------------------------
// Tables of records on several threads

namespace {

// A helper's archive over bytes of the file in memory, [begin, end): it reads them exactly
// as the file's archive reads the same bytes, and counts the bytes left as the file's
// archive would count them at the same place.
// Below this many bytes a table is read on the calling thread alone.
constexpr uint64_t kBytesWorthThreads = 2u << 20;

class RecordBytesArchive final : public RawValueArchive {
public:
    RecordBytesArchive(const BinaryFileArchive& parent, const uint8_t* begin, const uint8_t* end,
                       int64_t leftAtBegin, bool exactFloats)
        : RawValueArchive(nullptr, exactFloats), m_Next(begin), m_End(end), m_Begin(begin),
          m_LeftAtBegin(leftAtBegin) {
        SetStrictReading(parent.IsStrictReading());
        SetVersion(parent.GetVersion());
    }
    int64_t BytesLeft() const override { return m_LeftAtBegin - (m_Next - m_Begin); }
    const uint8_t* Next() const { return m_Next; }

    bool ReadFloatBlock(float* values, int count) override {
        if (HasStopped() || count <= 0 || m_End - m_Next < static_cast<ptrdiff_t>(count) * 4) return false;
        for (int i = 0; i < count; ++i) values[i] = std::bit_cast<float>(Load32(m_Next + 4 * i));
        AddToCheckSum(CheckSum::Fletcher32Sum(values, count));
        m_Next += static_cast<size_t>(count) * 4;
        return true;
    }
    bool ReadIntBlock(int32_t* values, int count) override {
        if (HasStopped() || count <= 0 || m_End - m_Next < static_cast<ptrdiff_t>(count) * 4) return false;
        for (int i = 0; i < count; ++i) {
            values[i] = static_cast<int32_t>(Load32(m_Next + 4 * i));
            AddToCheckSum(static_cast<uint32_t>(values[i]));
        }
        m_Next += static_cast<size_t>(count) * 4;
        return true;
    }

protected:
    size_t ReadElements(void* destination, size_t elementSize, size_t count) override {
        if (elementSize == 0) return 0;
        const size_t whole = static_cast<size_t>(m_End - m_Next) / elementSize;
        const size_t n = count < whole ? count : whole;
        if (n > 0) std::memcpy(destination, m_Next, n * elementSize);
        m_Next += n * elementSize;
        return n;
    }
    size_t WriteElements(const void*, size_t, size_t) override { return 0; }
    const Char* SourceName() const override { return u""; }

private:
    const uint8_t* m_Next;
    const uint8_t* const m_End;
    const uint8_t* const m_Begin;
    const int64_t m_LeftAtBegin;
};

}  // namespace

int BinaryFileArchive::ReadRecords(const Char*, int first, int count, RecordTable& table) {
    using namespace RecordTasks;
    if (count < kRecordsWorthThreads || file == nullptr || !IsReading() || !file->IsRegularFile() ||
        file->HasError() || HasFailed() || HasStopped() || ThreadCount() < 2) {
        return 0;
    }
    const int64_t start = file->Tell();
    const int64_t left = FileArchive::BytesLeft();
    if (left <= 0 || static_cast<uint64_t>(left) > static_cast<uint64_t>(SIZE_MAX)) return 0;
    // The rest of the file is read in place, in the system's cache, by all threads at once.
    const std::unique_ptr<Platform::FileView> view = file->View(start, static_cast<size_t>(left));
    if (view == nullptr) return 0;
    const uint8_t* const bytes = view->Data();

    // The first record gives the size every record must have.
    size_t recordBytes = 0;
    {
        ReportHold hold;
        RecordBytesArchive probe(*this, bytes, bytes + view->Size(), left, exactFloats);
        table.Transfer(probe, first);
        const bool clean = hold.HeldCount() == 0 && !probe.HasFailed() && !probe.HasStopped();
        recordBytes = static_cast<size_t>(probe.Next() - bytes);
        table.Discard(first);
        if (!clean || recordBytes == 0) return 0;
    }
    const size_t whole = view->Size() / recordBytes;
    const int records = whole < static_cast<size_t>(count) ? static_cast<int>(whole) : count;
    // Small records are read in turn about as fast as threads could share them out (a list
    // of indices, say); only tables of many megabytes are worth the threads.
    if (static_cast<uint64_t>(records) * recordBytes < kBytesWorthThreads) return 0;

    // On cache lines of its own: its helper updates it record by record.
    struct alignas(64) Share {
        int begin = 0;
        int end = 0;
        int read = 0;
        uint32_t checkSum = 0;
    };
    const int threads = ThreadCount();
    const int n = threads * kTasksPerThread;
    std::vector<Share> shares(static_cast<size_t>(n));
    auto reading = [&](int k) {
        Share& share = shares[static_cast<size_t>(k)];
        share.begin = static_cast<int>(static_cast<int64_t>(records) * k / n);
        share.end = static_cast<int>(static_cast<int64_t>(records) * (k + 1) / n);
        if (share.begin == share.end) return;
        const uint8_t* const begin = bytes + static_cast<size_t>(share.begin) * recordBytes;
        RecordBytesArchive helper(*this, begin, bytes + static_cast<size_t>(share.end) * recordBytes,
                                  left - static_cast<int64_t>(share.begin) * static_cast<int64_t>(recordBytes),
                                  exactFloats);
        ReportHold hold;
        for (int r = share.begin; r < share.end; ++r) {
            // Each record must be read without a report or a failure, in exactly its size.
            table.Transfer(helper, first + r);
            if (hold.HeldCount() != 0 || helper.HasFailed() || helper.HasStopped() ||
                helper.Next() != begin + static_cast<size_t>(r + 1 - share.begin) * recordBytes) {
                return;
            }
            ++share.read;
            share.checkSum = helper.GetCheckSum();
        }
    };
    RunTasks(n, threads, reading);
    // The shares are taken in order up to the first that stopped early.
    int read = 0;
    for (int k = 0; k < n; ++k) {
        const Share& share = shares[static_cast<size_t>(k)];
        read += share.read;
        AddToCheckSum(share.checkSum);
        if (share.read < share.end - share.begin) break;
    }
    // Records read ahead after those taken go back as they were: the reading in turn reads
    // them again and must find them untouched.
    for (int r = read; r < records; ++r) table.Discard(first + r);
    if (!file->Seek(start + static_cast<int64_t>(read) * static_cast<int64_t>(recordBytes))) {
        Error(u"Binary FileArchive could not return to its place in the file.\n\nFile: %s\n", file->GetPath());
        MarkFailed();
    }
    return read;
}

namespace {

// A helper's archive that writes the bytes of records to memory, exactly as the file's
// archive writes the same records to its file.
class RecordBytesWriter final : public RawValueArchive {
public:
    RecordBytesWriter(std::vector<uint8_t>& bytes, bool exactFloats)
        : RawValueArchive(nullptr, exactFloats), m_Bytes(bytes) {}

    bool WriteFloatBlock(const float* values, int count) override {
        if (HasFailed() || count <= 0) return false;
        const size_t at = Grow(static_cast<size_t>(count) * 4);
        for (int i = 0; i < count; ++i) Store32(m_Bytes.data() + at + 4 * static_cast<size_t>(i), std::bit_cast<uint32_t>(values[i]));
        return true;
    }
    bool WriteIntBlock(const int32_t* values, int count) override {
        if (HasFailed() || count <= 0) return false;
        const size_t at = Grow(static_cast<size_t>(count) * 4);
        for (int i = 0; i < count; ++i) Store32(m_Bytes.data() + at + 4 * static_cast<size_t>(i), static_cast<uint32_t>(values[i]));
        return true;
    }

protected:
    size_t ReadElements(void*, size_t, size_t) override { return 0; }
    size_t WriteElements(const void* source, size_t elementSize, size_t count) override {
        const size_t n = elementSize * count;
        if (n > 0) {
            const size_t at = Grow(n);
            std::memcpy(m_Bytes.data() + at, source, n);
        }
        return count;
    }
    const Char* SourceName() const override { return u""; }

private:
    // Makes room for n more bytes; returns where they go.
    size_t Grow(size_t n) {
        const size_t at = m_Bytes.size();
        m_Bytes.resize(at + n);
        return at;
    }
    std::vector<uint8_t>& m_Bytes;
};

// Records in one task of writing.
constexpr int kRecordsPerWriteTask = 1024;

}  // namespace

bool BinaryFileArchive::WriteRecords(const Char*, int first, int count, RecordTable& table) {
    using namespace RecordTasks;
    if (count < kRecordsWorthThreads || file == nullptr || IsReading() || HasFailed() || ThreadCount() < 2) {
        return false;
    }
    // Rounds of tasks: while the helpers make the bytes of one round, the calling thread
    // writes those of the round before to the file.
    const int threads = ThreadCount();
    const int tasksPerRound = threads * kTasksPerThread;
    const int recordsPerRound = tasksPerRound * kRecordsPerWriteTask;
    // On cache lines of its own: its helper updates it record by record.
    struct alignas(64) Share {
        std::vector<uint8_t> bytes;
        bool failed = false;
    };
    std::vector<Share> shares[2] = {std::vector<Share>(static_cast<size_t>(tasksPerRound)),
                                    std::vector<Share>(static_cast<size_t>(tasksPerRound))};
    auto roundTasks = [&](int round) {
        const int begin = round * recordsPerRound;
        const int records = count - begin < recordsPerRound ? count - begin : recordsPerRound;
        return (records + kRecordsPerWriteTask - 1) / kRecordsPerWriteTask;
    };
    auto make = [&](int round, int k) {
        Share& share = shares[round % 2][static_cast<size_t>(k)];
        share.bytes.clear();
        share.failed = false;
        const int begin = round * recordsPerRound + k * kRecordsPerWriteTask;
        const int end = begin + kRecordsPerWriteTask < count ? begin + kRecordsPerWriteTask : count;
        RecordBytesWriter helper(share.bytes, exactFloats);
        helper.SetVersion(GetVersion());
        ReportHold hold;
        for (int index = begin; index < end; ++index) {
            table.Transfer(helper, first + index);
            // The first record tells about how much the task's records take: the bytes are
            // given that room at once rather than doubled (and copied) as they grow.
            if (index == begin && end - begin > 1) {
                share.bytes.reserve(share.bytes.size() * static_cast<size_t>(end - begin) + share.bytes.size() / 4);
            }
        }
        if (hold.HeldCount() != 0 || helper.HasFailed()) share.failed = true;
    };
    auto write = [&](int round) {
        const std::vector<Share>& made = shares[round % 2];
        const int tasks = roundTasks(round);
        bool clean = true;
        for (int k = 0; k < tasks; ++k) clean = clean && !made[static_cast<size_t>(k)].failed;
        if (!clean) {
            // Something out of the ordinary: this round is written the usual way, which
            // reports it as it would have.
            const int begin = round * recordsPerRound;
            const int end = begin + recordsPerRound < count ? begin + recordsPerRound : count;
            for (int index = begin; index < end; ++index) table.Transfer(*this, first + index);
            return;
        }
        for (int k = 0; k < tasks && !HasFailed(); ++k) {
            const std::vector<uint8_t>& bytes = made[static_cast<size_t>(k)].bytes;
            if (bytes.empty()) continue;
            if (file->Write(bytes.data(), bytes.size(), 1) != 1) {
                ZV_ASSERT_MSG(false, u"fileWriteResult == count");
                MarkFailed();
            }
        }
    };
    const int rounds = (count + recordsPerRound - 1) / recordsPerRound;
    TaskPool pool(threads - 1);
    pool.RunRounds(rounds, roundTasks, make, write);
    return true;
}

void BinaryFileArchive::CheckFullyRead() {
    if (!IsStrictReading() || HasStopped() || !IsReading()) return;
    const int64_t left = FileArchive::BytesLeft();
    if (left <= 0) return;
    FixedString<64> found;
    found.Format(u"%lld more bytes", static_cast<long long>(left));
    RecordProblem(u"", found.CStr(), true);
}

}  // namespace Zorv
