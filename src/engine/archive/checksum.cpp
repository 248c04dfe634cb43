/*
 * Feeds words and doubles as 16-bit halves to the shared Fletcher-32 loop; text gets a plain
 * additive sum.
 */
#include "engine/archive/checksum.h"

#include <cstring>

namespace Zorv::CheckSum {

uint32_t Fletcher32(const void* data, int count) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // A count of zero or less yields 0xFFFFFFFF, not 0.
    return Fletcher32Halves(count > 0 ? count * 2 : 0, [bytes](int i) {
        return static_cast<uint32_t>(bytes[2 * i]) | (static_cast<uint32_t>(bytes[2 * i + 1]) << 8);
    });
}

uint32_t Fletcher32(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t words[2] = {static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
    return Fletcher32(words, 2);
}

uint32_t FromString(const Char* text) {
    uint32_t sum = 0;
    if (text == nullptr) return 0;
    // Order is lost: "ab" and "ba" both give 195.
    for (; *text != 0; ++text) sum += static_cast<uint32_t>(*text);
    return sum;
}

}  // namespace Zorv::CheckSum
