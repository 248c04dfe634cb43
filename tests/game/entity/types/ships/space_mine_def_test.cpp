/*
 * Checks that the SpaceMine sample survives a round trip, that fields from several of its sections
 * arrive in the loaded definition, and which values an unread definition holds.
 */
#include "game/entity/types/ships/space_mine_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(SpaceMineDef, SampleRoundTrips) { ExpectSampleRoundTrips("SpaceMine"); }

TEST(SpaceMineDef, SampleReadsEverySection) {
    TempFolder folder;
    auto def = LoadDefinitionAs<SpaceMineDef>(folder, "SpaceMine.entity", ReadWholeFile(SamplePath("SpaceMine")));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->spaceMine.spawnActivationDelay, 5.0f);
    EXPECT_EQ(def->spaceMine.scuttleValue.metal, 5.0f);
    EXPECT_EQ(def->spaceMine.baseScuttleTime, 8.0f);
    EXPECT_EQ(Str(def->explosionName.GetName()), u"MineExplosion");
    EXPECT_EQ(def->maxShieldMitigation, 0.2f);
    EXPECT_EQ(def->baseAntiMatterRestoreRate, 0.5f);
    // Nothing has been read into this one, so it shows the constructor's values: baseScuttleTime
    // is -1 here and 8 after the sample.
    SpaceMineDef fresh;
    EXPECT_EQ(fresh.userInterface.minZoomDistanceMult, 1.25f);
    EXPECT_EQ(fresh.spaceMine.baseScuttleTime, -1.0f);
    EXPECT_EQ(fresh.spaceMine.targetMaxFollowRange, 0.0f);
}

}  // namespace
}  // namespace Zorv::Testing
