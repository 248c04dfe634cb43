/*
 * Loads the sample debris definition and checks that it round-trips and that values from its
 * debris and render sections reach their own fields.
 */
#include "game/entity/types/ships/debris_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(DebrisDef, SampleRoundTrips) { ExpectSampleRoundTrips("Debris"); }

TEST(DebrisDef, SampleReadsBothSections) {
    TempFolder folder;
    auto def = LoadDefinitionAs<DebrisDef>(folder, "Debris.entity", ReadWholeFile(SamplePath("Debris")));
    ASSERT_NE(def, nullptr);
    // Both variance and drag are fractions: 0.25 means a quarter either side of the mean lifetime.
    EXPECT_EQ(def->debris.lifetimeVariancePerc, 0.25f);
    EXPECT_EQ(def->debris.dragRate, 0.05f);
    EXPECT_EQ(def->render.maxShadow, 0.5f);
}

}  // namespace
}  // namespace Zorv::Testing
