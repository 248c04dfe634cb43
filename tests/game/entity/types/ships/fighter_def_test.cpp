/*
 * Checks the sample fighter definition as a round trip, then loads its text and compares fields
 * from its different sections with exact values.
 */
#include "game/entity/types/ships/fighter_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(FighterDef, SampleRoundTrips) { ExpectSampleRoundTrips("Fighter"); }

TEST(FighterDef, SampleReadsEverySection) {
    TempFolder folder;
    auto def = LoadDefinitionAs<FighterDef>(folder, "Fighter.entity", ReadWholeFile(SamplePath("Fighter")));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->damage.armorType, ArmorType::VeryLight);
    EXPECT_EQ(def->fighter.statCountType, PlayerEntityCountType::FighterCombat);
    EXPECT_EQ(def->fighter.formationOffsetDistance, 40.0f);
    EXPECT_EQ(def->userInterface.minZoomDistanceMult, 5.0f);
    ASSERT_EQ(def->weaponOwner.weapons.size(), 1u);
    EXPECT_EQ(def->weaponOwner.mainAttackType, AttackType::ANTIVERYLIGHT);
    // 45 degrees in radians, about 0.785. The comparison is exact, so the loaded angle must be the
    // very float this product gives; a differently rounded conversion factor could fail here.
    EXPECT_EQ(def->shipPhysics.maxRollAngle, 45.0f * 0.017453292f);
    EXPECT_EQ(def->exhaustTrailWidth, 3.5f);
    EXPECT_EQ(def->experiencePointsForDestroying, 4.0f);
}

}  // namespace
}  // namespace Zorv::Testing
