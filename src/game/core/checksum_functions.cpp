#include "game/core/checksum_functions.h"

#include <cstring>

namespace Zorv::CheckSum {

namespace {

// Fletcher-32 of one orientation row, its three floats by their bit patterns: the form of
// Fletcher32(data, 3), read a word at a time. The galaxy sums every entity's basis every few
// ticks.
uint32_t FromRow(const float* row) {
    uint32_t words[3];
    std::memcpy(words, row, sizeof words);
    return Fletcher32Halves(6, [&words](int i) { return (words[i >> 1] >> ((i & 1) * 16)) & 0xFFFFu; });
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
