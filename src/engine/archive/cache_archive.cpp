/*
 * Records labelled values into a file as a stream of tagged records, and replays such a file into
 * another archive. A record is a 32-bit tag, a label with its length, and the bytes of the value;
 * an object is an Object record, the records of its contents and an End tag. Recording runs from
 * OpenWriteFile to CloseWriteFile, and every byte passes through WriteBytes. Replay goes the other
 * way: it reads tag after tag and calls the matching Write method of the target, recursing through
 * the target's WriteObject for nested objects. The two directions must agree on the layout of each
 * record, so a change to one needs the same change to the other.
 */
#include "engine/archive/cache_archive.h"

#include <bit>
#include <cstring>

#include "engine/archive/value_bytes.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/platform/file_operations.h"
#include "engine/platform/file_system.h"

namespace Zorv {

using namespace ArchiveBytes;

namespace {

// Counts the terminator, so labels and texts keep at most 255 characters in a replay.
constexpr int kTextCapacity = 256;

}  // namespace

// The progress of one replay. The depth tells the End of an object from the End of the stream, and
// the two flags tell a complete stream from one that broke off.
struct CacheArchive::ReplayState {
    File* file = nullptr;
    int depth = 0;
    bool stopped = false;  // the stream cannot be read any further
    bool ended = false;    // the final End was read
};

namespace {

using ReplayState = CacheArchive::ReplayState;

// Sets the flag that ends the record loop and also fails the target, so that code which looks only
// at the target learns that its data is incomplete.
void StopReplay(ReplayState& state, Archive& target) {
    state.stopped = true;
    target.MarkFailed();
}

bool ReadRaw(ReplayState& state, Archive& target, void* destination, size_t size) {
    // Asking for elements of one byte makes the result a byte count, which the error report needs.
    const size_t read = state.file->Read(destination, 1, size);
    if (read == size) return true;
    Error(u"Failed to Read File '%s'. desired read bytes = %d, actual read bytes = %d.\n", state.file->GetPath(),
          static_cast<int>(size), static_cast<int>(read));
    StopReplay(state, target);
    return false;
}

bool ReadU32(ReplayState& state, Archive& target, uint32_t& value) {
    uint8_t b[4];
    if (!ReadRaw(state, target, b, 4)) return false;
    value = Load32(b);
    return true;
}

// A label-encoded text into a 256-character buffer: longer texts keep their first 255
// characters and the rest is read past.
bool ReadText(ReplayState& state, Archive& target, Char (&text)[kTextCapacity]) {
    text[0] = 0;
    uint32_t count;
    if (!ReadU32(state, target, count)) return false;
    // The stored count leaves out the terminator, which is in the file as well: a count of 3 means
    // 4 units or 8 bytes. The sum is made in 64 bits because a count of 0xFFFFFFFF would wrap to 0
    // in 32.
    const int64_t units = static_cast<int64_t>(count) + 1;
    // Checked before the loop, so that a damaged count stops the replay at once instead of
    // consuming the rest of the file as text.
    if (units * 2 > state.file->BytesLeft()) {
        Error(u"Record file '%s' holds a text of %u characters, more than the rest of the file.\n",
              state.file->GetPath(), count);
        StopReplay(state, target);
        return false;
    }
    uint8_t block[512];
    int64_t done = 0;
    int stored = 0;
    while (done < units) {
        // Blocks of 256 units fill the 512-byte buffer. A count of 300 takes two rounds, 256 units
        // and then 45, the last of which is the terminator.
        const int64_t n = units - done < 256 ? units - done : 256;
        if (!ReadRaw(state, target, block, static_cast<size_t>(n) * 2)) return false;
        for (int64_t i = 0; i < n; ++i) {
            // The first condition keeps the file's own terminator out of the text, the second
            // leaves room for the one added after the loop.
            if (done + i < count && stored < kTextCapacity - 1) {
                text[stored++] = static_cast<Char>(block[2 * i] | (block[2 * i + 1] << 8));
            }
        }
        done += n;
    }
    text[stored] = 0;
    return true;
}

// The buffer holds 16 floats, enough for the largest caller, Matrix44; count must not exceed that.
bool ReadFloats(ReplayState& state, Archive& target, float* values, int count) {
    uint8_t b[64];
    if (!ReadRaw(state, target, b, static_cast<size_t>(count) * 4)) return false;
    for (int i = 0; i < count; ++i) values[i] = std::bit_cast<float>(Load32(b + 4 * i));
    return true;
}

// The buffer holds 4 integers, as many as a Rectangle needs; count must not exceed that.
bool ReadInts(ReplayState& state, Archive& target, int32_t* values, int count) {
    uint8_t b[16];
    if (!ReadRaw(state, target, b, static_cast<size_t>(count) * 4)) return false;
    for (int i = 0; i < count; ++i) values[i] = static_cast<int32_t>(Load32(b + 4 * i));
    return true;
}

// The records of one object (or of the whole stream at the top level) up to their End.
void ReplayRecords(ReplayState& state, Archive& target) {
    Char label[kTextCapacity];
    while (!state.stopped) {
        uint32_t tag;
        if (!ReadU32(state, target, tag)) return;
        // End has no label, so it is handled before the label is read. Inside an object it only
        // returns to the target's WriteObject; at depth 0 it marks the stream as complete.
        if (tag == static_cast<uint32_t>(CacheRecordTag::End)) {
            if (state.depth == 0) state.ended = true;
            return;
        }
        if (tag > static_cast<uint32_t>(CacheRecordTag::Color)) {
            ZV_ASSERT_MSG(false, u"false");
            continue;
        }
        if (!ReadText(state, target, label)) return;
        switch (static_cast<CacheRecordTag>(tag)) {
            case CacheRecordTag::Object: {
                // Each level of nesting adds several calls to the stack, so the limit keeps a
                // damaged or very deep file from exhausting it.
                if (state.depth >= CacheArchive::kMaxReplayDepth) {
                    Error(u"Record file '%s' nests objects deeper than %d levels.\n", state.file->GetPath(),
                          CacheArchive::kMaxReplayDepth);
                    StopReplay(state, target);
                    return;
                }
                // The node stands in for the recorded object: the target's WriteObject calls its
                // WriteContents, which comes back to ReplayRecords and consumes the nested records
                // up to their End. This relies on the target calling WriteContents exactly once;
                // without that call the nested records would be replayed as siblings of the
                // object.
                CacheArchive::ArchivableNode node(state);
                // Raised before the call so that the End of the nested records is not taken for
                // the end of the stream.
                ++state.depth;
                target.WriteObject(label, node);
                --state.depth;
                break;
            }
            case CacheRecordTag::Int:
            // Both kinds have the same four bytes and only the tag tells them apart. An unsigned
            // 4294967295 passes through v as -1 and is cast back unchanged.
            case CacheRecordTag::UnsignedInt: {
                int32_t v;
                if (!ReadInts(state, target, &v, 1)) return;
                if (tag == static_cast<uint32_t>(CacheRecordTag::Int)) {
                    const int value = v;
                    target.WriteInt(label, value);
                } else {
                    const uint32_t value = static_cast<uint32_t>(v);
                    target.WriteUnsignedInt(label, value);
                }
                break;
            }
            case CacheRecordTag::Float: {
                float v;
                if (!ReadFloats(state, target, &v, 1)) return;
                target.WriteFloat(label, v);
                break;
            }
            case CacheRecordTag::Double:
            // Both are eight bytes with the low half first. The tag decides whether the bits are
            // reinterpreted as a double or taken as an integer.
            case CacheRecordTag::Int64: {
                uint8_t b[8];
                if (!ReadRaw(state, target, b, 8)) return;
                const uint64_t bits = static_cast<uint64_t>(Load32(b)) | (static_cast<uint64_t>(Load32(b + 4)) << 32);
                if (tag == static_cast<uint32_t>(CacheRecordTag::Double)) {
                    double v;
                    std::memcpy(&v, &bits, sizeof v);
                    target.WriteDouble(label, v);
                } else {
                    const int64_t v = static_cast<int64_t>(bits);
                    target.WriteInt64(label, v);
                }
                break;
            }
            case CacheRecordTag::Bool: {
                uint8_t b;
                if (!ReadRaw(state, target, &b, 1)) return;
                const bool v = b != 0;
                target.WriteBool(label, v);
                break;
            }
            // The value is stored in the same form as a label, a count and then the units, so
            // ReadText serves for both.
            case CacheRecordTag::String: {
                Char text[kTextCapacity];
                if (!ReadText(state, target, text)) return;
                target.WriteString(label, text, kTextCapacity);
                break;
            }
            case CacheRecordTag::Vector3: {
                float f[3];
                if (!ReadFloats(state, target, f, 3)) return;
                target.WriteVector3(label, Vector3(f[0], f[1], f[2]));
                break;
            }
            case CacheRecordTag::Matrix33: {
                Matrix33 m;
                // The elements are filled in the order of the array m, the same order in which
                // WriteMatrix33 passes them on.
                if (!ReadFloats(state, target, m.m, 9)) return;
                target.WriteMatrix33(label, m);
                break;
            }
            case CacheRecordTag::Matrix44: {
                Matrix44 m;
                if (!ReadFloats(state, target, m.m, 16)) return;
                target.WriteMatrix44(label, m);
                break;
            }
            case CacheRecordTag::Vector4: {
                float f[4];
                if (!ReadFloats(state, target, f, 4)) return;
                target.WriteVector4(label, Vector4(f[0], f[1], f[2], f[3]));
                break;
            }
            case CacheRecordTag::Point: {
                int32_t v[2];
                if (!ReadInts(state, target, v, 2)) return;
                Point p;
                p.x = v[0];
                p.y = v[1];
                target.WritePoint(label, p);
                break;
            }
            case CacheRecordTag::Size: {
                int32_t v[2];
                if (!ReadInts(state, target, v, 2)) return;
                Size s;
                s.width = v[0];
                s.height = v[1];
                target.WriteSize(label, s);
                break;
            }
            case CacheRecordTag::Rectangle: {
                int32_t v[4];
                if (!ReadInts(state, target, v, 4)) return;
                Rectangle r;
                r.left = v[0];
                r.top = v[1];
                r.right = v[2];
                r.bottom = v[3];
                target.WriteRectangle(label, r);
                break;
            }
            case CacheRecordTag::Color: {
                float f[4];
                if (!ReadFloats(state, target, f, 4)) return;
                target.WriteColor(label, Color(f[0], f[1], f[2], f[3]));
                break;
            }
            // Not reached, since End has already returned above; it completes the list of tags.
            case CacheRecordTag::End: break;
        }
    }
}

}  // namespace

// A node exists only to be written into a target, so reading into one is a programming error.
void CacheArchive::ArchivableNode::ReadContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void CacheArchive::ArchivableNode::WriteContents(Archive& archive) { ReplayRecords(m_State, archive); }

// True only when the final End was read. A null file returns false without marking the target. On
// a failure midway the target keeps the records it was already given, so the caller must discard
// them if it needs all or nothing. The file is not closed here.
bool CacheArchive::Replay(File* file, Archive& target) {
    if (file == nullptr) return false;
    ReplayState state;
    state.file = file;
    ReplayRecords(state, target);
    // A return that set neither flag also counts as a failure, so the target is never left looking
    // complete without a final End.
    if (!state.ended && !state.stopped) StopReplay(state, target);
    return state.ended;
}

// CloseWriteFile is expected to have run by now. Closing here only releases the file: no final End
// is written, so Replay would return false for such a recording.
CacheArchive::~CacheArchive() {
    ZV_ASSERT_MSG(writeFile == nullptr, u"writeFile == NULL");
    if (writeFile != nullptr) File::Close(writeFile);
}

void CacheArchive::OpenWriteFile(const Char* path) {
    // A record file from an earlier run may be read-only; a new one has nothing to clear.
    if (Platform::PathExists(path)) {
        const bool bResult = Platform::SetFileAttributesNormal(path);
        ZV_ASSERT_MSG(bResult, u"bResult == TRUE");
    }
    ZV_ASSERT_MSG(writeFile == nullptr, u"writeFile == NULL");
    // A second call keeps the recording that is already open, and the new path is not opened.
    if (writeFile != nullptr) return;
    writeFile = File::Open(path, FileAccess::Write, FileTranslation::Binary);
}

void CacheArchive::CloseWriteFile() {
    ZV_ASSERT_MSG(writeFile != nullptr, u"writeFile != NULL");
    if (writeFile == nullptr) return;
    // Must come before the file is closed: this is the End at depth 0 that Replay needs in order
    // to report success.
    WriteTag(CacheRecordTag::End);
    File::Close(writeFile);
    // Cleared so that the destructor does not close the file again and later writes are dropped.
    writeFile = nullptr;
}

// ---------------------------------------------------------------------------------------
// Writing

void CacheArchive::WriteBytes(const void* bytes, size_t size) {
    // Without an open file, writes are dropped without marking the archive failed.
    if (writeFile == nullptr) return;
    // The bytes go out as one element, so the result is 1 or a failure; a partial write counts as
    // a failure too.
    const size_t fileWriteResult = writeFile->Write(bytes, size, 1);
    if (fileWriteResult != 1) {
        ZV_ASSERT_MSG(false, u"fileWriteResult == count");
        MarkFailed();
    }
}

void CacheArchive::WriteTag(CacheRecordTag tag) {
    uint8_t b[4];
    Store32(b, static_cast<uint32_t>(tag));
    WriteBytes(b, 4);
}

// The count is written without the terminator and the units with it, as ReadText expects: "ab"
// takes 4 + 6 = 10 bytes. WriteString uses the same form for its value.
void CacheArchive::WriteLabel(const Char* label) {
    const int length = StringLibrary::GetLength(label);
    uint8_t b[4];
    Store32(b, static_cast<uint32_t>(length));
    WriteBytes(b, 4);
    // The text and its terminator: in memory already as the file has them on a little-endian
    // machine (a recording's start writes one for every value of the game).
    if constexpr (std::endian::native == std::endian::little && sizeof(Char) == 2) {
        WriteBytes(label, (static_cast<size_t>(length) + 1) * sizeof(Char));
        return;
    }
    uint8_t block[512];
    // The loop runs up to and including length, which adds the terminator: 256 characters make 257
    // units, written as 256 and then 1.
    for (int done = 0; done <= length;) {
        int n = 0;
        for (; n < 256 && done + n <= length; ++n) {
            const Char c = done + n < length ? label[done + n] : 0;
            // Low byte first, whatever the byte order of the machine, so that the file is the same
            // as from the shortcut above.
            block[2 * n] = static_cast<uint8_t>(c);
            block[2 * n + 1] = static_cast<uint8_t>(c >> 8);
        }
        WriteBytes(block, static_cast<size_t>(n) * 2);
        done += n;
    }
}

void CacheArchive::WriteRecord(CacheRecordTag tag, const Char* label, const void* value, size_t size) {
    // A record that fits (nearly every one) goes to the file in one write.
    uint8_t record[512];
    if constexpr (std::endian::native == std::endian::little && sizeof(Char) == 2) {
        const size_t length = static_cast<size_t>(StringLibrary::GetLength(label));
        const size_t labelBytes = (length + 1) * sizeof(Char);
        // The payload and the label length are bounded on their own first, so the sum cannot wrap.
        // A float labelled "Speed" needs 8 + 12 + 4 = 24 bytes; with a four-byte value, labels of
        // up to 249 characters fit.
        if (size <= sizeof record && length < sizeof record && 8 + labelBytes + size <= sizeof record) {
            Store32(record, static_cast<uint32_t>(tag));
            Store32(record + 4, static_cast<uint32_t>(length));
            std::memcpy(record + 8, label, labelBytes);
            if (size != 0) std::memcpy(record + 8 + labelBytes, value, size);
            WriteBytes(record, 8 + labelBytes + size);
            return;
        }
    }
    // A record too long for the buffer goes out in three parts with the same bytes in the same
    // order, so a replay sees no difference.
    WriteTag(tag);
    WriteLabel(label);
    WriteBytes(value, size);
}

// At most 16 values, the size of the buffer. Each float is stored by its bit pattern, so no
// precision is lost on the way through the file.
void CacheArchive::WriteFloats(CacheRecordTag tag, const Char* label, const float* values, int count) {
    uint8_t b[64];
    for (int i = 0; i < count; ++i) Store32(b + 4 * i, std::bit_cast<uint32_t>(values[i]));
    WriteRecord(tag, label, b, static_cast<size_t>(count) * 4);
}

// At most 4 values, the size of the buffer.
void CacheArchive::WriteInts(CacheRecordTag tag, const Char* label, const int32_t* values, int count) {
    uint8_t b[16];
    for (int i = 0; i < count; ++i) Store32(b + 4 * i, static_cast<uint32_t>(values[i]));
    WriteRecord(tag, label, b, static_cast<size_t>(count) * 4);
}

void CacheArchive::WriteInt(const Char* label, const int& value) {
    const int32_t v = value;
    WriteInts(CacheRecordTag::Int, label, &v, 1);
}

void CacheArchive::WriteUnsignedInt(const Char* label, const uint32_t& value) {
    const int32_t v = static_cast<int32_t>(value);
    WriteInts(CacheRecordTag::UnsignedInt, label, &v, 1);
}

void CacheArchive::WriteFloat(const Char* label, const float& value) {
    WriteFloats(CacheRecordTag::Float, label, &value, 1);
}

void CacheArchive::WriteDouble(const Char* label, const double& value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t b[8];
    // The low half goes first; ReplayRecords joins the halves in that order.
    Store32(b, static_cast<uint32_t>(bits));
    Store32(b + 4, static_cast<uint32_t>(bits >> 32));
    WriteRecord(CacheRecordTag::Double, label, b, 8);
}

void CacheArchive::WriteInt64(const Char* label, const int64_t& value) {
    // Made unsigned before it is split, so that the shift for the high half brings in no copies of
    // the sign.
    const uint64_t bits = static_cast<uint64_t>(value);
    uint8_t b[8];
    Store32(b, static_cast<uint32_t>(bits));
    Store32(b + 4, static_cast<uint32_t>(bits >> 32));
    WriteRecord(CacheRecordTag::Int64, label, b, 8);
}

void CacheArchive::WriteBool(const Char* label, const bool& value) {
    // The value is stored as a single byte, and ReplayRecords reads just one for this tag.
    const uint8_t b = value ? 1 : 0;
    WriteRecord(CacheRecordTag::Bool, label, &b, 1);
}

// The value has a length of its own, so it is written in label form after the label instead of
// through WriteRecord. A null text is asserted and recorded as an empty one.
void CacheArchive::WriteString(const Char* label, const Char* text, int) {
    ZV_ASSERT_MSG(text != nullptr, u"s != NULL");
    // The copy has the same capacity as the buffer that a replay reads the text into.
    const FixedString<kTextCapacity> copy(text ? text : u"");
    WriteTag(CacheRecordTag::String);
    WriteLabel(label);
    WriteLabel(copy.CStr());
}

void CacheArchive::WriteVector3(const Char* label, const Vector3& value) {
    // Copied member by member, so the order in the file does not depend on how the struct is laid
    // out. The other small structs below do the same.
    const float v[3] = {value.x, value.y, value.z};
    WriteFloats(CacheRecordTag::Vector3, label, v, 3);
}

void CacheArchive::WriteVector4(const Char* label, const Vector4& value) {
    const float v[4] = {value.x, value.y, value.z, value.w};
    WriteFloats(CacheRecordTag::Vector4, label, v, 4);
}

void CacheArchive::WriteMatrix33(const Char* label, const Matrix33& value) {
    WriteFloats(CacheRecordTag::Matrix33, label, value.m, 9);
}

void CacheArchive::WriteMatrix44(const Char* label, const Matrix44& value) {
    WriteFloats(CacheRecordTag::Matrix44, label, value.m, 16);
}

void CacheArchive::WritePoint(const Char* label, const Point& value) {
    const int32_t v[2] = {value.x, value.y};
    WriteInts(CacheRecordTag::Point, label, v, 2);
}

void CacheArchive::WriteSize(const Char* label, const Size& value) {
    const int32_t v[2] = {value.width, value.height};
    WriteInts(CacheRecordTag::Size, label, v, 2);
}

void CacheArchive::WriteRectangle(const Char* label, const Rectangle& value) {
    // The order left, top, right, bottom is part of the file layout, and ReplayRecords assigns the
    // four values by position.
    const int32_t v[4] = {value.left, value.top, value.right, value.bottom};
    WriteInts(CacheRecordTag::Rectangle, label, v, 4);
}

void CacheArchive::WriteColor(const Char* label, const Color& value) {
    const float v[4] = {value.r, value.g, value.b, value.a};
    WriteFloats(CacheRecordTag::Color, label, v, 4);
}

// The object writes its own record under the label, with no Object and End around it, so a replay
// passes on only the plain values it wrote.
void CacheArchive::WriteSingleLine(const Char* label, SingleLineArchivable& object) { object.Write(label, *this); }

// The contents call back into this archive and land between the two tags. An object "Pos" with one
// int "X" becomes the Object tag, "Pos", the Int tag, "X", four bytes and End.
void CacheArchive::WriteObject(const Char* label, Archivable& object) {
    WriteTag(CacheRecordTag::Object);
    WriteLabel(label);
    object.WriteContents(*this);
    // Carries no label. Without it, a replay would take the records that follow the object for
    // part of its contents.
    WriteTag(CacheRecordTag::End);
}

// ---------------------------------------------------------------------------------------
// Reading: the object, single-line and int reads are programming errors; the rest do nothing.

void CacheArchive::ReadPackedInt(const Char*, int&, int) { ZV_ASSERT_MSG(false, u"false"); }
void CacheArchive::ReadInt(const Char*, int&) { ZV_ASSERT_MSG(false, u"false"); }
void CacheArchive::ReadUnsignedInt(const Char*, uint32_t&) { ZV_ASSERT_MSG(false, u"false"); }
void CacheArchive::ReadSingleLine(const Char*, SingleLineArchivable&) { ZV_ASSERT_MSG(false, u"false"); }
void CacheArchive::ReadVersionedObject(const Char*, Archivable&, int) { ZV_ASSERT_MSG(false, u"false"); }
void CacheArchive::ReadObject(const Char*, Archivable&) { ZV_ASSERT_MSG(false, u"false"); }
// From here on the reads return without an assert and leave the caller's variable as it was.
void CacheArchive::ReadColor(const Char*, Color&) {}
void CacheArchive::ReadRectangle(const Char*, Rectangle&) {}
void CacheArchive::ReadSize(const Char*, Size&) {}
void CacheArchive::ReadPoint(const Char*, Point&) {}
void CacheArchive::ReadVector4(const Char*, Vector4&) {}
void CacheArchive::ReadMatrix44(const Char*, Matrix44&) {}
void CacheArchive::ReadMatrix33(const Char*, Matrix33&) {}
void CacheArchive::ReadVector3(const Char*, Vector3&) {}
void CacheArchive::ReadString(const Char*, Char*, int) {}
void CacheArchive::ReadInt64(const Char*, int64_t&) {}
void CacheArchive::ReadBool(const Char*, bool&) {}
void CacheArchive::ReadDouble(const Char*, double&) {}
void CacheArchive::ReadFloat(const Char*, float&) {}

}  // namespace Zorv
