/*
 * Computes vectors between galaxy positions in two ways, and connects positions and placements to
 * the archive. The relative way subtracts sector indices before any float is scaled, while the
 * absolute way scales each index first and subtracts the large results.
 */
#include "engine/math/galaxy_position.h"

#include "engine/archive/archive_io.h"

namespace Zorv {

namespace {

inline bool SameSector(const GalaxyPosition& a, const GalaxyPosition& b) {
    return a.SectorIndexX == b.SectorIndexX && a.SectorIndexY == b.SectorIndexY && a.SectorIndexZ == b.SectorIndexZ;
}

// The index difference is formed in 64 bits, so it is exact for any two indices.
inline float RelativeAxis(int32_t fromIndex, float fromPosition, int32_t toIndex, float toPosition) {
    // From sector 1000 at 99990 to sector 1001 at 10, the difference is 1 sector, and 100000 + 10
    // - 99990 gives 20.
    const float sectors = static_cast<float>(static_cast<int64_t>(toIndex) - fromIndex);
    return sectors * GalaxyPosition::kSectorSize + toPosition - fromPosition;
}

inline float AbsoluteAxis(int32_t fromIndex, float fromPosition, int32_t toIndex, float toPosition) {
    // At sector index 1000 the coordinate is near 100000000, where neighbouring floats are 8
    // apart, so smaller offsets are rounded away.
    const float to = static_cast<float>(toIndex) * GalaxyPosition::kSectorSize + toPosition;
    const float from = static_cast<float>(fromIndex) * GalaxyPosition::kSectorSize + fromPosition;
    return to - from;
}

}  // namespace

Vector3 GalaxyPosition::GetVectorToOtherSector(const GalaxyPosition& other) const {
    return {RelativeAxis(SectorIndexX, SectorPosition.x, other.SectorIndexX, other.SectorPosition.x),
            RelativeAxis(SectorIndexY, SectorPosition.y, other.SectorIndexY, other.SectorPosition.y),
            RelativeAxis(SectorIndexZ, SectorPosition.z, other.SectorIndexZ, other.SectorPosition.z)};
}

Vector3 GalaxyPosition::GetAbsoluteVectorTo(const GalaxyPosition& other) const {
    // Within one sector the index terms cancel, so the large coordinates and their rounding are
    // avoided.
    if (SameSector(*this, other)) return other.SectorPosition - SectorPosition;
    return {AbsoluteAxis(SectorIndexX, SectorPosition.x, other.SectorIndexX, other.SectorPosition.x),
            AbsoluteAxis(SectorIndexY, SectorPosition.y, other.SectorIndexY, other.SectorPosition.y),
            AbsoluteAxis(SectorIndexZ, SectorPosition.z, other.SectorIndexZ, other.SectorPosition.z)};
}

void GalaxyPosition::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void GalaxyPosition::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

void GalaxyBasis::SetPosition(const GalaxyPosition& pos) {
    // The indices are integers, so only the sector position can be non-finite.
    ZV_ASSERT_MSG(pos.IsFinite(), u"pos.IsFinite()");
    // A sector position of 150000 stays 150000 here, with its index unchanged.
    Pos.SectorIndexX = pos.SectorIndexX;
    Pos.SectorIndexY = pos.SectorIndexY;
    Pos.SectorIndexZ = pos.SectorIndexZ;
    Pos.SectorPosition = pos.SectorPosition;
}

void GalaxyBasis::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void GalaxyBasis::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv
