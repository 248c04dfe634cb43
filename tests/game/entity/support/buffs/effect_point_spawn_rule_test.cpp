// The spawn rule of a point around a target in its files: the keys of each spawn type, the
// angle held in radians and stored in degrees, and an unknown type that reads no radii.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/support/buffs/buff_periodic_action.h"
#include "game/entity/support/buffs/target_centric_effect_point_spawn_info.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Spawn = TargetCentricEffectPointSpawnInfo::SpawnType;

// Reads a record from text, checks the members, then writes it out again to check the stored form.
// A second record with another spawn type shows which key depends on the type.
TEST(EffectPointSpawnRule, KeysByTypeAndTheAngleInDegreesOnFile) {
    TargetCentricEffectPointSpawnInfo fromUp;
    ASSERT_TRUE(ReadRecordFromText(fromUp,
                                   "spawnType \"RandomFromUp\"\nminRadius 10.000000\nmaxRadius 20.000000\n"
                                   "angleVariance 30.000000\n"));
    EXPECT_EQ(fromUp.spawnType, Spawn::RandomFromUp);
    EXPECT_FLOAT_EQ(fromUp.minRadius, 10.0f);
    EXPECT_FLOAT_EQ(fromUp.maxRadius, 20.0f);
    // 30 degrees x pi / 180 = 0.5235988 radians.
    EXPECT_NEAR(fromUp.angleVariance, 0.5235988f, 1e-6f);
    const std::string text = TextOf(fromUp);
    // Only four decimals are matched, because the way to radians and back may change the last
    // digits.
    EXPECT_NE(text.find("angleVariance 30.0000"), std::string::npos) << text;
    EXPECT_LT(text.find("spawnType"), text.find("minRadius"));
    EXPECT_LT(text.find("maxRadius"), text.find("angleVariance"));

    TargetCentricEffectPointSpawnInfo random;
    random.spawnType = Spawn::CompletelyRandom;
    random.minRadius = 1.0f;
    random.maxRadius = 2.0f;
    // The angle is set to a non-zero value, yet the key must be absent from the text:
    // CompletelyRandom does not store it.
    random.angleVariance = 1.0f;
    EXPECT_EQ(TextOf(random).find("angleVariance"), std::string::npos);
    EXPECT_TRUE(RecordRoundTrips(fromUp));
}

TEST(EffectPointSpawnRule, AnUnknownTypeReadsNoRadiiAndTheCountTypesNames) {
    TargetCentricEffectPointSpawnInfo unknown;
    // A value other than the file's 10 tells a skipped key from one that was read: 5 must still be
    // there afterwards.
    unknown.minRadius = 5.0f;
    ReportRecorder reports;
    ReadRecordFromText(unknown, "spawnType \"Sideways\"\nminRadius 10.000000\nmaxRadius 20.000000\n");
    // A name outside the list gives -1, the same value that the last check turns into "Invalid".
    EXPECT_EQ(unknown.spawnType, static_cast<Spawn::Enum>(-1));
    EXPECT_FLOAT_EQ(unknown.minRadius, 5.0f);
    // At least one report is required, not an exact number.
    EXPECT_GE(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(std::u16string(BuffPeriodicAction::ActionCountType::ToString(0)), u"Infinite");
    EXPECT_EQ(std::u16string(BuffPeriodicAction::ActionCountType::ToString(1)), u"Finite");
    EXPECT_EQ(std::u16string(Spawn::ToString(-1)), u"Invalid");
}

}  // namespace
}  // namespace Zorv::Testing
