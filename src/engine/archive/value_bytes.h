// Little-endian loads and stores of the fixed-width values the byte-level archives keep.
#pragma once

#include <cstdint>

namespace Zorv::ArchiveBytes {

// Builds and splits integers byte by byte, lowest byte first, so the result depends on neither the
// host's byte order nor the pointer's alignment; the 64-bit forms are two 32-bit ones, low half at
// b and high half at b + 4.
inline uint32_t Load32(const uint8_t* b) {
    // Each byte is widened before its shift, since a plain uint8_t promotes to int, where 0x80 <<
    // 24 does not fit.
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
}
inline uint64_t Load64(const uint8_t* b) {
    return static_cast<uint64_t>(Load32(b)) | (static_cast<uint64_t>(Load32(b + 4)) << 32);
}
inline void Store32(uint8_t* b, uint32_t v) {
    b[0] = static_cast<uint8_t>(v);
    b[1] = static_cast<uint8_t>(v >> 8);
    b[2] = static_cast<uint8_t>(v >> 16);
    b[3] = static_cast<uint8_t>(v >> 24);
}
inline void Store64(uint8_t* b, uint64_t v) {
    Store32(b, static_cast<uint32_t>(v));
    Store32(b + 4, static_cast<uint32_t>(v >> 32));
}

}  // namespace Zorv::ArchiveBytes
