/*
 * Checks the sample entry vehicle definition twice: once as a round trip, once by loading its text
 * through a temporary folder and comparing single fields.
 */
#include "game/entity/types/ships/entry_vehicle_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(EntryVehicleDef, SampleRoundTrips) { ExpectSampleRoundTrips("EntryVehicle"); }

TEST(EntryVehicleDef, SampleReadsEverySection) {
    TempFolder folder;
    auto def =
        LoadDefinitionAs<EntryVehicleDef>(folder, "EntryVehicle.entity", ReadWholeFile(SamplePath("EntryVehicle")));
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(def->entryVehicle.hasSurfaceImpactEffect);
    EXPECT_EQ(Str(def->entryVehicle.launchSoundID.GetName()), u"EntryLaunchSound");
    EXPECT_EQ(def->rigidBody.m_mass, 50.0f);
    EXPECT_EQ(def->exhaustTrailWidth, 5.0f);
    // A fresh definition holds -1, so the 5 above can only have come from the loaded text.
    EXPECT_EQ(EntryVehicleDef().exhaustTrailWidth, -1.0f);
}

}  // namespace
}  // namespace Zorv::Testing
