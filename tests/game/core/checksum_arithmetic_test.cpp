#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/math/galaxy_position.h"
#include "game/core/checksum_functions.h"

namespace Zorv {
namespace {

// The sums worked out by hand and by a separate reckoning of the published Fletcher-32 over
// 16-bit words, blocks of at most 360 words folded after each block and once at the end.
struct FletcherCase {
    const char* name;
    std::vector<uint32_t> values;
    uint32_t expected;
};

TEST(ChecksumArithmetic, FletcherFoldsPerBlockOf360WordsAndOnceAtTheEnd) {
    const std::vector<FletcherCase> cases = {
        {"no values", {}, 0xFFFFFFFFu},
        // Words 1 then 2: sum1 = 0xFFFF + 1 + 2, sum2 = 0x1FFFF + 0x10002; folded: 3 and 4.
        {"one value, low half first", {0x00020001u}, 0x00040003u},
        {"180 values: one full block", std::vector<uint32_t>(180, 0xFFFEFFFEu), 0x022BFE97u},
        {"181 values: two blocks", std::vector<uint32_t>(181, 0xFFFEFFFEu), 0xFF57FE95u},
        {"400 values: three blocks", std::vector<uint32_t>(400, 0xFFFEFFFEu), 0x1C6BFCDFu},
    };
    for (const FletcherCase& c : cases) {
        EXPECT_EQ(CheckSum::Fletcher32(c.values.empty() ? nullptr : c.values.data(), static_cast<int>(c.values.size())),
                  c.expected)
            << c.name;
    }
}

TEST(ChecksumArithmetic, AStringSumsItsCharacterCodes) {
    EXPECT_EQ(CheckSum::FromString(u"abc"), 294u);
    EXPECT_EQ(CheckSum::FromString(u""), 0u);
    // 16-bit codes, not bytes: U+4E2D is 20013.
    EXPECT_EQ(CheckSum::FromString(u"\u4E2Da"), 20013u + 97u);
}

// The three position components inside the sector each by Fletcher-32 of one value, the three
// sector indices added as integers, and each orientation row (not column) by Fletcher-32 of
// three values.
TEST(ChecksumArithmetic, APlacementSumsItsPositionIndicesAndOrientationRows) {
    GalaxyBasis basis;
    const float rows[9] = {0.5f, 2.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 9; ++i) basis.Rot.m[i] = rows[i];
    basis.Pos.SectorPosition = Vector3(10.5f, -3.25f, 0.0f);
    basis.Pos.SectorIndexX = 1;
    basis.Pos.SectorIndexY = 2;
    basis.Pos.SectorIndexZ = 3;
    EXPECT_EQ(CheckSum::FromGalaxyBasis(basis), 0xFA7AFF7Du);
    // The parts as the sum is built from them.
    const float x = 10.5f;
    EXPECT_EQ(CheckSum::Fletcher32(&x, 1), 0x41284128u);
    EXPECT_EQ(CheckSum::Fletcher32(&rows[0], 3), 0xFB017F00u);
    // A negative index enters as a plain integer: -1 + 0 + 5 instead of 1 + 2 + 3.
    basis.Pos.SectorIndexX = -1;
    basis.Pos.SectorIndexY = 0;
    basis.Pos.SectorIndexZ = 5;
    EXPECT_EQ(CheckSum::FromGalaxyBasis(basis), 0xFA7AFF7Bu);
}

struct Listed {
    int id;
    int GetEntityID() const { return id; }
};

TEST(ChecksumArithmetic, AnEntityListSumsItsIdentifiers) {
    const std::vector<const Listed*> none;
    EXPECT_EQ(CheckSum::FromEntityList(none), 0u);
    const Listed a{3}, b{5}, c{1 << 30};
    const std::vector<const Listed*> three = {&a, &b, &c, &c, &c, &c};
    // Four times 2^30 wraps to 0.
    EXPECT_EQ(CheckSum::FromEntityList(three), 8u);
}

}  // namespace
}  // namespace Zorv
