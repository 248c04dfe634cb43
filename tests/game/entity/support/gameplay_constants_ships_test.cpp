// The ship sections of the gameplay constants: their keys in order (the titan levels without a
// price), the round trip text -> binary -> text, and the guarded level lookups.
#include <gtest/gtest.h>

#include "game/entity/support/gameplay_constants.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Builds records with known values, compares parts of their text and then sends them through a
// round trip, so both the key order and the values are checked.
TEST(GameplayConstantsShips, LevelRecordsRoundTripWithTheirKeysInOrder) {
    Testing::HeadlessGame game;
    CapitalShipData ships;
    // The experience needed grows with the index, from 100 at level 0 to 1000 at level 9, so a
    // level stored in the wrong slot shows up as a different number.
    for (int i = 0; i < GameConstants::MAX_NUM_EXPERIENCE_LEVELS; ++i) {
        ships.levels[i].experienceNeededForNextLevel = 100.0f * static_cast<float>(i + 1);
        ships.levels[i].upgradePriceForNextLevel = 250.0f;
    }
    ships.purchaseNextLevelTime = 30.0f;
    ships.levelUpEffectName = ParticleSimulationDefinitionRef(u"LevelUp");
    const std::string text = game.RecordText([&](Archive& a) { ships.WriteContents(a); });
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this block.
    EXPECT_EQ(text.rfind("ExperienceLevelData:0\n\tExperienceNeededForNextLevel 100.000000\n"
                         "\tExperienceGainedForDestroying 0.000000\n\tUpgradePriceForNextLevel 250.000000\n"
                         "ExperienceLevelData:1\n",
                         0),
              0u);
    EXPECT_NE(text.find("LevelUpEffectName \"LevelUp\"\nLevelUpEffectSoundID \"\"\nPurchaseNextLevelTime 30.000000\n"),
              std::string::npos);
    CapitalShipData second, third;
    // The second record is filled from the first and the third from the second, so a value found
    // in the third has survived both passes.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { ships.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    // Index 9 was given 100 * (9 + 1) = 1000.
    EXPECT_FLOAT_EQ(third.levels[9].experienceNeededForNextLevel, 1000.0f);

    TitanData titans;
    const std::string titanText = game.RecordText([&](Archive& a) { titans.WriteContents(a); });
    EXPECT_EQ(titanText.find("UpgradePriceForNextLevel"), std::string::npos);
    EXPECT_NE(titanText.find("AdditionalPriceModifierPerLevel 0.000000\nAdditionalBuildTimeModifierPerLevel 0.000000\n"),
              std::string::npos);
}

TEST(GameplayConstantsShips, ReadingWithoutConstantsOrOutsideTheLevelsIsReported) {
    ReportRecorder reports;
    // No constants are set yet, so the lookup reports once and still returns a zeroed level that
    // can be read.
    EXPECT_FLOAT_EQ(GetCapitalShipLevelData(3).experienceNeededForNextLevel, 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"m_IsStartedUp"), 1);
    GameplayConstants constants;
    // The two end levels get different values so that the lookups below show which end was used:
    // index 10 gives the 9 of the last level, and index -1 gives the 1 of the first.
    constants.titanData.levels[9].experienceNeededForNextLevel = 9.0f;
    constants.titanData.levels[0].experienceNeededForNextLevel = 1.0f;
    SetGameplayConstants(&constants);
    EXPECT_FLOAT_EQ(GetTitanLevelData(10).experienceNeededForNextLevel, 9.0f);
    EXPECT_FLOAT_EQ(GetTitanLevelData(-1).experienceNeededForNextLevel, 1.0f);
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
    // The constants are a local object, so the global pointer to them has to be cleared before
    // they go out of scope.
    SetGameplayConstants(nullptr);
}

}  // namespace
}  // namespace Zorv
