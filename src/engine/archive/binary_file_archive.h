// The compact archive: values as raw little-endian bytes one after the other, with no
// labels and no framing of nested objects. A reader must call exactly the operations the
// writer called, in the same order.
#pragma once

#include <cstddef>

#include "engine/archive/file_archive.h"
#include "engine/archive/scalar_composite_archive.h"

namespace Zorv {

// The value layout and checksum rules shared by the binary file and the remote-storage
// archive; the two differ only in where the bytes come from and go to.
class RawValueArchive : public ScalarCompositeArchive<FileArchive, RawValueArchive> {
public:
    using ScalarCompositeArchive::ScalarCompositeArchive;

    // A count of UTF-16 units, then the units. A count that cannot be read, is negative or
    // is larger than the rest of the data could hold reads as an empty text and marks the
    // archive failed; a text longer than the buffer is cut and the rest read past.
    void ReadString(const Char* label, Char* buffer, int bufferSize) override;
    void ReadInt64(const Char* label, int64_t& value) override;
    // Any non-zero byte reads as true.
    void ReadBool(const Char* label, bool& value) override;
    void ReadDouble(const Char* label, double& value) override;
    void ReadFloat(const Char* label, float& value) final;
    void ReadUnsignedInt(const Char* label, uint32_t& value) override;
    void ReadInt(const Char* label, int& value) final;

    void WriteString(const Char* label, const Char* text, int bufferSize) override;
    void WriteInt64(const Char* label, const int64_t& value) override;
    void WriteBool(const Char* label, const bool& value) override;
    void WriteDouble(const Char* label, const double& value) override;
    void WriteFloat(const Char* label, const float& value) final;
    void WriteUnsignedInt(const Char* label, const uint32_t& value) override;
    void WriteInt(const Char* label, const int& value) final;

protected:
    // Move up to `count` elements of `elementSize` bytes; return the whole elements moved.
    virtual size_t ReadElements(void* destination, size_t elementSize, size_t count) = 0;
    virtual size_t WriteElements(const void* source, size_t elementSize, size_t count) = 0;
    // The name used in read-failure reports.
    virtual const Char* SourceName() const = 0;
    const Char* DescribeSource() const override { return SourceName(); }

private:
    // Reads `size` bytes (one element) for the value of `label`; a short read is reported
    // (strict reading: recorded), marks the archive failed and returns false. Once a strict
    // read has stopped nothing more is read.
    bool ReadValueBytes(const Char* label, uint8_t* destination, size_t size);
    void WriteValueBytes(const uint8_t* source, size_t size);
    // A 32- or 64-bit little-endian value; a short read leaves `bits` as it was.
    bool ReadValue32(const Char* label, uint32_t& bits);
    bool ReadValue64(const Char* label, uint64_t& bits);
    void WriteValue32(uint32_t bits);
    void WriteValue64(uint64_t bits);
    void ReportShortRead(size_t wanted, size_t read);
};

class BinaryFileArchive : public RawValueArchive {
public:
    BinaryFileArchive(File* file, bool exactFloats) : RawValueArchive(file, exactFloats) {}

    // The bytes of the file before this archive started (the header), so that positions in
    // problems are offsets in the file.
    void SetStartOffset(int64_t headerBytes);
    // Strict reading: every byte of the file was read.
    void CheckFullyRead() override;

    // Blocks of values straight from or to the file's buffer, with the checksum of each
    // value read as ReadFloat and ReadInt add it.
    bool ReadFloatBlock(float* values, int count) override;
    bool WriteFloatBlock(const float* values, int count) override;
    bool ReadIntBlock(int32_t* values, int count) override;
    bool WriteIntBlock(const int32_t* values, int count) override;

    // Large tables of records of one size (the first record's) are read on several threads:
    // each helper reads its share of a block of the file from memory, and the shares are
    // taken in order up to the first record that was not of that size or met anything out
    // of the ordinary (see Archive::ReadRecords).
    int ReadRecords(const Char* label, int first, int count, RecordTable& table) override;
    // Large tables are written on several threads too: each helper puts the bytes of its
    // share of a round of records in memory, and this archive writes the shares in order
    // while the helpers make the next round (see Archive::WriteRecords).
    bool WriteRecords(const Char* label, int first, int count, RecordTable& table) override;

protected:
    void DescribePosition(ReadProblem& problem) const override;
    size_t ReadElements(void* destination, size_t elementSize, size_t count) override;
    size_t WriteElements(const void* source, size_t elementSize, size_t count) override;
    const Char* SourceName() const override;

private:
    static constexpr int kMaxBlockValues = 64;
    // The bytes of a block when the file's buffer holds them all, else false.
    bool ReadBlockBytes(uint8_t* bytes, int count);
    int64_t m_StartOffset = 0;
    int64_t m_LeftAtStart = 0;
};

}  // namespace Zorv
