// The spatial part's checksum covers the basis, the radius and a cache of position and radius
// that it refreshes on the way; the cache is a copy that is only ever as new as its last
// refresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "game/core/checksum_functions.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {
namespace {

// A float whose low 16 bits are 0 has the Fletcher-32 value (high << 16) | high: both running
// sums start at 0xFFFF, take the zero half and the high half, and fold back to the high half.
constexpr uint32_t kF1 = 0x3F803F80u;   // 1.0f, bits 0x3F800000
constexpr uint32_t kF2 = 0x40004000u;   // 2.0f, bits 0x40000000
constexpr uint32_t kF10 = 0x41204120u;  // 10.0f, bits 0x41200000

ISpatial Placed() {
    ISpatial spatial;
    spatial.radius = 10.0f;
    spatial.basis.Pos.SectorIndexX = 3;
    spatial.basis.Pos.SectorIndexY = -1;
    spatial.basis.Pos.SectorIndexZ = 5;
    spatial.basis.Pos.SectorPosition = Vector3(1.0f, 2.0f, 10.0f);
    return spatial;
}

TEST(SpatialCheckSum, SumsTheBasisBothRadiiTheOffsetsAndTheCells) {
    const ISpatial spatial = Placed();
    // radius and cached radius, offsets z, y, x, cells 3 + -1 + 5.
    const uint32_t terms = kF10 + kF10 + kF10 + kF2 + kF1 + 3u - 1u + 5u;
    EXPECT_EQ(terms, 0x42E142E7u);
    EXPECT_EQ(spatial.GetCheckSum(), CheckSum::FromGalaxyBasis(spatial.basis) + terms);
}

TEST(SpatialCheckSum, ANewPartsCacheIsZeroAndTheChecksumRefreshesIt) {
    ISpatial spatial = Placed();
    EXPECT_EQ(spatial.spatialCache.radius, 0.0f);
    EXPECT_EQ(spatial.spatialCache.position.SectorIndexX, 0);
    EXPECT_EQ(spatial.spatialCache.position.SectorPosition.z, 0.0f);

    spatial.GetCheckSum();
    EXPECT_EQ(spatial.spatialCache.radius, 10.0f);
    EXPECT_EQ(spatial.spatialCache.position.SectorIndexX, 3);
    EXPECT_EQ(spatial.spatialCache.position.SectorIndexY, -1);
    EXPECT_EQ(spatial.spatialCache.position.SectorIndexZ, 5);
    EXPECT_EQ(spatial.spatialCache.position.SectorPosition.x, 1.0f);
    EXPECT_EQ(spatial.spatialCache.position.SectorPosition.z, 10.0f);
}

TEST(SpatialCheckSum, TheCacheKeepsItsCopyUntilTheNextRefresh) {
    ISpatial spatial = Placed();
    const SpatialCache& cache = spatial.RefreshCache();
    EXPECT_EQ(&cache, &spatial.spatialCache);
    spatial.radius = 4.0f;
    spatial.basis.Pos.SectorIndexZ = 6;
    EXPECT_EQ(cache.radius, 10.0f);
    EXPECT_EQ(cache.position.SectorIndexZ, 5);
    spatial.RefreshCache();
    EXPECT_EQ(cache.radius, 4.0f);
    EXPECT_EQ(cache.position.SectorIndexZ, 6);
    // A stale cache takes no part: the checksum is that of the current values.
    ISpatial same = spatial;
    same.spatialCache = SpatialCache{};
    EXPECT_EQ(same.GetCheckSum(), spatial.GetCheckSum());
}

TEST(SpatialCheckSum, IsSteadyWithoutChangeAndSeesTheRadiusAndEveryPositionComponent) {
    const ISpatial still = Placed();
    const uint32_t before = still.GetCheckSum();
    EXPECT_EQ(still.GetCheckSum(), before);

    struct Case {
        const char* label;
        std::function<void(ISpatial&)> change;
    };
    const Case cases[] = {
        {"radius", [](ISpatial& s) { s.radius = 12.0f; }},
        {"cell x", [](ISpatial& s) { s.basis.Pos.SectorIndexX = 4; }},
        {"cell y", [](ISpatial& s) { s.basis.Pos.SectorIndexY = 0; }},
        {"cell z", [](ISpatial& s) { s.basis.Pos.SectorIndexZ = -5; }},
        {"offset x", [](ISpatial& s) { s.basis.Pos.SectorPosition.x = 1.5f; }},
        {"offset y", [](ISpatial& s) { s.basis.Pos.SectorPosition.y = 99999.0f; }},
        {"offset z", [](ISpatial& s) { s.basis.Pos.SectorPosition.z = -10.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ISpatial moved = Placed();
        c.change(moved);
        EXPECT_NE(moved.GetCheckSum(), before);
    }
    // The radius counts twice, as itself and as the cached copy.
    ISpatial grown = Placed();
    grown.radius = 2.0f;
    EXPECT_EQ(grown.GetCheckSum() - before, 2u * (kF2 - kF10));
}

}  // namespace
}  // namespace Zorv
