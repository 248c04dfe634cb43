#include "game/core/checksum_functions.h"

namespace Zorv::CheckSum {

uint32_t FromGalaxyBasis(const GalaxyBasis& basis) {
    const GalaxyPosition& pos = basis.Pos;
    uint32_t sum = 0;
    sum += Fletcher32(pos.SectorPosition.x);
    sum += Fletcher32(pos.SectorPosition.y);
    sum += Fletcher32(pos.SectorPosition.z);
    sum += static_cast<uint32_t>(pos.SectorIndexX);
    sum += static_cast<uint32_t>(pos.SectorIndexY);
    sum += static_cast<uint32_t>(pos.SectorIndexZ);
    for (int row = 0; row < 3; ++row) sum += Fletcher32(&basis.Rot.m[row * 3], 3);
    return sum;
}

}  // namespace Zorv::CheckSum
