/*
 * Moves raw values between memory and the platform's one remote-storage cursor, which every
 * instance shares because no position is kept in the object.
 */
#include "engine/archive/steam_file_archive.h"

#include <cstring>

#include "engine/platform/remote_storage.h"

namespace Zorv {

namespace RS = Platform::RemoteStorage;

// The base gets a null file since the overrides below supply the bytes.
SteamFileArchive::SteamFileArchive(bool exactFloats) : RawValueArchive(nullptr, exactFloats) { RS::Start(); }

int64_t SteamFileArchive::BytesLeft() const { return static_cast<int64_t>(RS::Remaining()); }

size_t SteamFileArchive::ReadElements(void* destination, size_t elementSize, size_t count) {
    if (elementSize == 0) return 0;
    // Rounds down to whole elements: with 10 bytes left, three 4-byte elements become two, and 2
    // bytes stay unread.
    const size_t fit = RS::Remaining() / elementSize;
    const size_t n = count < fit ? count : fit;
    if (n > 0) std::memcpy(destination, RS::Cursor(), n * elementSize);
    RS::Advance(n * elementSize);
    return n;
}

size_t SteamFileArchive::WriteElements(const void* source, size_t elementSize, size_t count) {
    if (elementSize == 0) return 0;
    const size_t fit = RS::Remaining() / elementSize;
    // Clamping the count before multiplying keeps n * elementSize within the remaining bytes, so
    // it cannot overflow.
    const size_t n = count < fit ? count : fit;
    if (n > 0) std::memcpy(RS::Cursor(), source, n * elementSize);
    RS::Advance(n * elementSize);
    return n;
}

const Char* SteamFileArchive::SourceName() const { return u"remote storage"; }

}  // namespace Zorv
