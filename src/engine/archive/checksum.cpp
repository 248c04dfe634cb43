#include "engine/archive/checksum.h"

#include <cstring>

namespace Zorv::CheckSum {

uint32_t Fletcher32(const void* data, int count) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t sum1 = 0xFFFF;
    uint32_t sum2 = 0xFFFF;
    int halves = count > 0 ? count * 2 : 0;
    while (halves > 0) {
        int block = halves > 360 ? 360 : halves;
        halves -= block;
        for (; block > 0; --block, bytes += 2) {
            sum1 += static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8);
            sum2 += sum1;
        }
        sum1 = (sum1 & 0xFFFF) + (sum1 >> 16);
        sum2 = (sum2 & 0xFFFF) + (sum2 >> 16);
    }
    // A block fold can leave a carry above 16 bits; the second fold takes it in.
    sum1 = (sum1 & 0xFFFF) + (sum1 >> 16);
    sum2 = (sum2 & 0xFFFF) + (sum2 >> 16);
    return (sum2 << 16) | sum1;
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
    for (; *text != 0; ++text) sum += static_cast<uint32_t>(*text);
    return sum;
}

}  // namespace Zorv::CheckSum
