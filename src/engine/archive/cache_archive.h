// A write-only archive that streams every value written to it into a record file as
// self-describing records (kind, label, value). The record file is later replayed into any
// other archive, which then receives exactly the writes the cache received.
//
// Record file, little-endian, no header: records of
//   tag (u32, CacheRecordTag);
//   for every tag but End: the label as a count N (u32) and N + 1 UTF-16 units, the last 0;
//   the value: Object — the object's records, then End; String — a second label-encoded
//   text; the others — their bytes (ints and floats 4, doubles and int64 8, bool 1,
//   composites their scalars in field order).
// The stream ends with a final End.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"

namespace Zorv {

class File;

enum class CacheRecordTag : uint32_t {
    Object = 0,
    End = 1,
    Int = 2,
    UnsignedInt = 3,
    Float = 4,
    Double = 5,
    Bool = 6,
    Int64 = 7,
    String = 8,
    Vector3 = 9,
    Matrix33 = 10,
    Matrix44 = 11,
    Vector4 = 12,
    Point = 13,
    Size = 14,
    Rectangle = 15,
    Color = 16,
};

class CacheArchive : public Archive {
public:
    // Nested objects deeper than this in a record file are refused by the replay.
    static constexpr int kMaxReplayDepth = 256;

    // One nested object of a record file being replayed: writing it replays its records
    // into the target archive.
    struct ReplayState;
    class ArchivableNode : public Archivable {
    public:
        explicit ArchivableNode(ReplayState& state) : m_State(state) {}
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;

    private:
        ReplayState& m_State;
    };

    CacheArchive() = default;
    ~CacheArchive() override;
    CacheArchive(const CacheArchive&) = delete;
    CacheArchive& operator=(const CacheArchive&) = delete;

    // Clears a read-only state of the file and opens it for binary writing.
    void OpenWriteFile(const Char* path);
    // Writes the final End, closes the file.
    void CloseWriteFile();
    bool IsOpen() const { return writeFile != nullptr; }

    // Replays a record file into the target. Stops at the final End, at the end of the
    // file, at a record that cannot be read or at nesting deeper than kMaxReplayDepth; the
    // last three are reported and mark the target failed. Returns true when the stream
    // ended with its final End.
    static bool Replay(File* file, Archive& target);

    // Reading is meaningless here.
    void ReadPackedInt(const Char* label, int& value, int bitCount) override;
    void ReadColor(const Char* label, Color& value) override;
    void ReadRectangle(const Char* label, Rectangle& value) override;
    void ReadSize(const Char* label, Size& value) override;
    void ReadPoint(const Char* label, Point& value) override;
    void ReadVector4(const Char* label, Vector4& value) override;
    void ReadMatrix44(const Char* label, Matrix44& value) override;
    void ReadMatrix33(const Char* label, Matrix33& value) override;
    void ReadVector3(const Char* label, Vector3& value) override;
    void ReadString(const Char* label, Char* buffer, int bufferSize) override;
    void ReadInt64(const Char* label, int64_t& value) override;
    void ReadBool(const Char* label, bool& value) override;
    void ReadDouble(const Char* label, double& value) override;
    void ReadFloat(const Char* label, float& value) override;
    void ReadUnsignedInt(const Char* label, uint32_t& value) override;
    void ReadInt(const Char* label, int& value) override;
    void ReadSingleLine(const Char* label, SingleLineArchivable& object) override;
    void ReadVersionedObject(const Char* label, Archivable& object, int version) override;
    void ReadObject(const Char* label, Archivable& object) override;

    void WriteColor(const Char* label, const Color& value) override;
    void WriteRectangle(const Char* label, const Rectangle& value) override;
    void WriteSize(const Char* label, const Size& value) override;
    void WritePoint(const Char* label, const Point& value) override;
    void WriteVector4(const Char* label, const Vector4& value) override;
    void WriteMatrix44(const Char* label, const Matrix44& value) override;
    void WriteMatrix33(const Char* label, const Matrix33& value) override;
    void WriteVector3(const Char* label, const Vector3& value) override;
    // At most 255 characters: the text passes through a 256-character buffer.
    void WriteString(const Char* label, const Char* text, int bufferSize) override;
    void WriteInt64(const Char* label, const int64_t& value) override;
    void WriteBool(const Char* label, const bool& value) override;
    void WriteDouble(const Char* label, const double& value) override;
    void WriteFloat(const Char* label, const float& value) override;
    void WriteUnsignedInt(const Char* label, const uint32_t& value) override;
    void WriteInt(const Char* label, const int& value) override;
    // No record of its own: the object writes its one value under the label.
    void WriteSingleLine(const Char* label, SingleLineArchivable& object) override;
    void WriteObject(const Char* label, Archivable& object) override;

private:
    void WriteBytes(const void* bytes, size_t size);
    void WriteTag(CacheRecordTag tag);
    void WriteLabel(const Char* label);
    void WriteRecord(CacheRecordTag tag, const Char* label, const void* value, size_t size);
    void WriteFloats(CacheRecordTag tag, const Char* label, const float* values, int count);
    void WriteInts(CacheRecordTag tag, const Char* label, const int32_t* values, int count);

    File* writeFile = nullptr;
};

}  // namespace Zorv
