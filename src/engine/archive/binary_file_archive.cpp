#include "engine/archive/binary_file_archive.h"

#include <cstring>

#include "engine/archive/archive_io.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"

namespace Zorv {

namespace {

uint32_t Load32(const uint8_t* b) {
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
}
uint64_t Load64(const uint8_t* b) { return static_cast<uint64_t>(Load32(b)) | (static_cast<uint64_t>(Load32(b + 4)) << 32); }
void Store32(uint8_t* b, uint32_t v) {
    b[0] = static_cast<uint8_t>(v);
    b[1] = static_cast<uint8_t>(v >> 8);
    b[2] = static_cast<uint8_t>(v >> 16);
    b[3] = static_cast<uint8_t>(v >> 24);
}
void Store64(uint8_t* b, uint64_t v) {
    Store32(b, static_cast<uint32_t>(v));
    Store32(b + 4, static_cast<uint32_t>(v >> 32));
}

// UTF-16 units move through a small stack block so that long texts cost no allocation.
constexpr int kUnitBlock = 512;

}  // namespace

// ---------------------------------------------------------------------------------------
// Bytes

void RawValueArchive::ReportShortRead(size_t wanted, size_t read) {
    Error(u"Failed to Read File '%s'. desired read bytes = %d, actual read bytes = %d.\n", SourceName(),
          static_cast<int>(wanted), static_cast<int>(read));
    MarkFailed();
}

bool RawValueArchive::ReadValueBytes(uint8_t* destination, size_t size) {
    if (ReadElements(destination, size, 1) == 1) return true;
    ReportShortRead(1, 0);
    return false;
}

void RawValueArchive::WriteValueBytes(const uint8_t* source, size_t size) {
    const size_t fileWriteResult = WriteElements(source, size, 1);
    if (fileWriteResult != 1) {
        ZV_ASSERT_MSG(false, u"fileWriteResult == count");
        MarkFailed();
    }
}

// ---------------------------------------------------------------------------------------
// Scalars: a failed read keeps the destination; the contribution of its content still
// enters the checksum.

void RawValueArchive::ReadInt(const Char*, int& value) {
    uint8_t b[4];
    if (ReadValueBytes(b, 4)) value = static_cast<int32_t>(Load32(b));
    AddToCheckSum(static_cast<uint32_t>(value));
}

void RawValueArchive::ReadUnsignedInt(const Char*, uint32_t& value) {
    uint8_t b[4];
    if (ReadValueBytes(b, 4)) value = Load32(b);
    AddToCheckSum(value);
}

void RawValueArchive::ReadInt64(const Char*, int64_t& value) {
    uint8_t b[8];
    if (ReadValueBytes(b, 8)) value = static_cast<int64_t>(Load64(b));
}

void RawValueArchive::ReadBool(const Char*, bool& value) {
    uint8_t b[1];
    if (ReadValueBytes(b, 1)) value = b[0] != 0;
    AddToCheckSum(value ? 1u : 0u);
}

void RawValueArchive::ReadFloat(const Char*, float& value) {
    uint8_t b[4];
    if (ReadValueBytes(b, 4)) {
        const uint32_t bits = Load32(b);
        std::memcpy(&value, &bits, sizeof value);
    }
    AddToCheckSum(CheckSum::Fletcher32(value));
}

void RawValueArchive::ReadDouble(const Char*, double& value) {
    uint8_t b[8];
    if (ReadValueBytes(b, 8)) {
        const uint64_t bits = Load64(b);
        std::memcpy(&value, &bits, sizeof value);
    }
    AddToCheckSum(CheckSum::Fletcher32(value));
}

void RawValueArchive::WriteInt(const Char*, const int& value) {
    uint8_t b[4];
    Store32(b, static_cast<uint32_t>(value));
    WriteValueBytes(b, 4);
}

void RawValueArchive::WriteUnsignedInt(const Char*, const uint32_t& value) {
    uint8_t b[4];
    Store32(b, value);
    WriteValueBytes(b, 4);
}

void RawValueArchive::WriteInt64(const Char*, const int64_t& value) {
    uint8_t b[8];
    Store64(b, static_cast<uint64_t>(value));
    WriteValueBytes(b, 8);
}

void RawValueArchive::WriteBool(const Char*, const bool& value) {
    const uint8_t b[1] = {static_cast<uint8_t>(value ? 1 : 0)};
    WriteValueBytes(b, 1);
}

void RawValueArchive::WriteFloat(const Char*, const float& value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t b[4];
    Store32(b, bits);
    WriteValueBytes(b, 4);
}

void RawValueArchive::WriteDouble(const Char*, const double& value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t b[8];
    Store64(b, bits);
    WriteValueBytes(b, 8);
}

// ---------------------------------------------------------------------------------------
// Strings

void RawValueArchive::ReadString(const Char* label, Char* buffer, int bufferSize) {
    const bool canStore = buffer != nullptr && bufferSize >= 1;
    if (canStore) buffer[0] = 0;
    uint8_t countBytes[4];
    if (!ReadValueBytes(countBytes, 4)) return;
    const int32_t numChars = static_cast<int32_t>(Load32(countBytes));
    if (numChars < 0 || static_cast<int64_t>(numChars) * 2 > BytesLeft()) {
        RejectCount(*this, label ? label : u"", numChars);
        return;
    }
    if (numChars >= bufferSize) ZV_ASSERT_MSG(false, u"numChars < bufferSize");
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
            ReportShortRead(static_cast<size_t>(numChars), static_cast<size_t>(done));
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
    uint8_t countBytes[4];
    Store32(countBytes, static_cast<uint32_t>(numChars));
    WriteValueBytes(countBytes, 4);
    uint8_t block[kUnitBlock * 2];
    for (int done = 0; done < numChars;) {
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
// Composite values: their scalars in field order, matrices row by row.

void RawValueArchive::ReadColor(const Char* label, Color& value) {
    ReadFloat(label, value.r);
    ReadFloat(label, value.g);
    ReadFloat(label, value.b);
    ReadFloat(label, value.a);
}

void RawValueArchive::ReadRectangle(const Char* label, Rectangle& value) {
    ReadInt(label, value.left);
    ReadInt(label, value.top);
    ReadInt(label, value.right);
    ReadInt(label, value.bottom);
}

void RawValueArchive::ReadSize(const Char* label, Size& value) {
    ReadInt(label, value.width);
    ReadInt(label, value.height);
}

void RawValueArchive::ReadPoint(const Char* label, Point& value) {
    ReadInt(label, value.x);
    ReadInt(label, value.y);
}

void RawValueArchive::ReadVector4(const Char* label, Vector4& value) {
    ReadFloat(label, value.x);
    ReadFloat(label, value.y);
    ReadFloat(label, value.z);
    ReadFloat(label, value.w);
}

void RawValueArchive::ReadVector3(const Char* label, Vector3& value) {
    ReadFloat(label, value.x);
    ReadFloat(label, value.y);
    ReadFloat(label, value.z);
}

void RawValueArchive::ReadMatrix33(const Char* label, Matrix33& value) {
    for (float& f : value.m) ReadFloat(label, f);
}

void RawValueArchive::ReadMatrix44(const Char* label, Matrix44& value) {
    for (float& f : value.m) ReadFloat(label, f);
}

void RawValueArchive::WriteColor(const Char* label, const Color& value) {
    WriteFloat(label, value.r);
    WriteFloat(label, value.g);
    WriteFloat(label, value.b);
    WriteFloat(label, value.a);
}

void RawValueArchive::WriteRectangle(const Char* label, const Rectangle& value) {
    WriteInt(label, value.left);
    WriteInt(label, value.top);
    WriteInt(label, value.right);
    WriteInt(label, value.bottom);
}

void RawValueArchive::WriteSize(const Char* label, const Size& value) {
    WriteInt(label, value.width);
    WriteInt(label, value.height);
}

void RawValueArchive::WritePoint(const Char* label, const Point& value) {
    WriteInt(label, value.x);
    WriteInt(label, value.y);
}

void RawValueArchive::WriteVector4(const Char* label, const Vector4& value) {
    WriteFloat(label, value.x);
    WriteFloat(label, value.y);
    WriteFloat(label, value.z);
    WriteFloat(label, value.w);
}

void RawValueArchive::WriteVector3(const Char* label, const Vector3& value) {
    WriteFloat(label, value.x);
    WriteFloat(label, value.y);
    WriteFloat(label, value.z);
}

void RawValueArchive::WriteMatrix33(const Char* label, const Matrix33& value) {
    for (const float& f : value.m) WriteFloat(label, f);
}

void RawValueArchive::WriteMatrix44(const Char* label, const Matrix44& value) {
    for (const float& f : value.m) WriteFloat(label, f);
}

// ---------------------------------------------------------------------------------------
// Objects carry no framing.

void RawValueArchive::ReadSingleLine(const Char* label, SingleLineArchivable& object) { object.Read(label, *this); }
void RawValueArchive::ReadVersionedObject(const Char*, Archivable& object, int version) {
    object.Load(*this, version);
}
void RawValueArchive::ReadObject(const Char*, Archivable& object) { object.ReadContents(*this); }
void RawValueArchive::WriteSingleLine(const Char* label, SingleLineArchivable& object) {
    object.Write(label, *this);
}
void RawValueArchive::WriteObject(const Char*, Archivable& object) { object.WriteContents(*this); }

// ---------------------------------------------------------------------------------------

size_t BinaryFileArchive::ReadElements(void* destination, size_t elementSize, size_t count) {
    return file ? file->Read(destination, elementSize, count) : 0;
}

size_t BinaryFileArchive::WriteElements(const void* source, size_t elementSize, size_t count) {
    return file ? file->Write(source, elementSize, count) : 0;
}

const Char* BinaryFileArchive::SourceName() const { return file ? file->GetPath() : u""; }

}  // namespace Zorv
