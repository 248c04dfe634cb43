#include "game/core/checksum_functions.h"

#include <cstring>

namespace Zorv::CheckSum {

namespace {

// Fletcher32(row, 3) written out for its six halves h0..h5 (each word's low half first), as
// Fletcher32(float) is for two: one block, so sum1 is 0xFFFF plus the halves and sum2 is
// 7 * 0xFFFF plus 6 h0 + 5 h1 + ... + 1 h5, then the block's fold and the final one. The
// galaxy sums every entity's basis every few ticks.
uint32_t FromRow(const float* row) {
    uint32_t words[3];
    std::memcpy(words, row, sizeof words);
    const uint32_t h0 = words[0] & 0xFFFFu, h1 = words[0] >> 16;
    const uint32_t h2 = words[1] & 0xFFFFu, h3 = words[1] >> 16;
    const uint32_t h4 = words[2] & 0xFFFFu, h5 = words[2] >> 16;
    uint32_t sum1 = 0xFFFFu + h0 + h1 + h2 + h3 + h4 + h5;
    uint32_t sum2 = 7u * 0xFFFFu + 6u * h0 + 5u * h1 + 4u * h2 + 3u * h3 + 2u * h4 + h5;
    for (int fold = 0; fold < 2; ++fold) {
        sum1 = (sum1 & 0xFFFF) + (sum1 >> 16);
        sum2 = (sum2 & 0xFFFF) + (sum2 >> 16);
    }
    return (sum2 << 16) | sum1;
}

}  // namespace

uint32_t FromGalaxyBasis(const GalaxyBasis& basis) {
    const GalaxyPosition& pos = basis.Pos;
    uint32_t sum = 0;
    sum += Fletcher32(pos.SectorPosition.x);
    sum += Fletcher32(pos.SectorPosition.y);
    sum += Fletcher32(pos.SectorPosition.z);
    sum += static_cast<uint32_t>(pos.SectorIndexX);
    sum += static_cast<uint32_t>(pos.SectorIndexY);
    sum += static_cast<uint32_t>(pos.SectorIndexZ);
    for (int row = 0; row < 3; ++row) sum += FromRow(&basis.Rot.m[row * 3]);
    return sum;
}

}  // namespace Zorv::CheckSum
