/*
 * Loads starbase definitions from text, checks the values read, and compares the text written back
 * with the sample file. A test reads sample or fixture text, may add a row, and hands it to the
 * loader through a temporary folder that the writer then uses too. The sample serves both as input
 * and as the expected output for the older format. One more test leaves files out and looks at a
 * definition as its constructor leaves it.
 */
#include "game/entity/types/planets/star_base_def.h"

#include <gtest/gtest.h>

#include <string>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(StarBaseDef, SampleRoundTrips) { ExpectSampleRoundTrips("StarBase"); }

TEST(StarBaseDef, SampleReadsEveryPart) {
    TempFolder folder;
    ReportRecorder reports;
    auto def = LoadDefinitionAs<StarBaseDef>(folder, "StarBase.entity", ReadWholeFile(SamplePath("StarBase")));
    ASSERT_NE(def, nullptr);
    // The recorder is set up before the load so that it sees the loader's reports. Logs that a
    // named sound has no data are let through; a report of another kind fails the test.
    EXPECT_TRUE(reports.IsEmptyExceptLogsStartingWith(u"SoundData does not exists for: "));
    EXPECT_EQ(def->abilities.abilities[1], EntityDefName(u"StarBaseAbilityJumpBlock"));
    EXPECT_FALSE(def->attacker.prefersToFocusFire);
    EXPECT_EQ(def->damage.armorType, ArmorType::Module);
    EXPECT_EQ(def->userInterface.minZoomDistanceMult, 1.25f);
    EXPECT_EQ(def->weaponOwner.targetCountPerBank[WeaponBank::LEFT], 2);
    EXPECT_EQ(def->squadOwner.squadAntiMatterCosts[1], 25.0f);
    EXPECT_EQ(def->starBase.statCountType, PlayerEntityCountType::AllStarbases);
    ASSERT_EQ(def->starBase.upgradeTypes.size(), 2u);
    ASSERT_EQ(def->changeMesh.meshNameInfos.size(), 2u);
    EXPECT_EQ(def->changeMesh.meshNameInfos[1].criteriaType, MeshNameInfoCriteriaType::StarBaseUpgradeLevel);
    EXPECT_EQ(Str(def->explosionName.GetName()), u"StarBaseExplosion");
    EXPECT_EQ(def->formationMember.formationRank, 3);
    EXPECT_EQ(def->tradePort.cargoShipControllerDef.maxCargoShipCount, 2);
    EXPECT_EQ(def->buildOverTime.baseBuildTime, 120.0f);
    EXPECT_EQ(def->autoRotate.rotateFacingType, AutoRotateFacingType::TowardsOrbitBody);
    EXPECT_EQ(def->shipPhysics.maxSpeedLinear, 200.0f);
    EXPECT_FALSE(def->hyperspace.useCustomHyperspaceEffects);
}

TEST(StarBaseDef, Version193ReadsTheOldSoundKeysInsteadOfTheHyperspacePartAndIsWrittenInTheCurrentForm) {
    TempFolder folder;
    ReportRecorder reports;
    auto def = LoadDefinitionAs<StarBaseDef>(folder, "StarBaseVersion193.entity",
                                             ReadWholeFile(FixturePath("StarBaseVersion193")));
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(reports.IsEmptyExceptLogsStartingWith(u"SoundData does not exists for: "));
    EXPECT_EQ(Str(def->hyperspace.effects.chargeUpEffectSoundID.GetName()), u"StarBaseOldCharge");
    EXPECT_EQ(Str(def->hyperspace.effects.travelEffectSoundID.GetName()), u"StarBaseOldTravel");
    EXPECT_FALSE(def->hyperspace.useCustomHyperspaceEffects);
    // Reading the 193 file and writing it again has to give the sample byte for byte. That shows
    // both that the old sound keys are gone and that the other parts came through the older format
    // unchanged.
    const std::string written = WriteDefinitionText(folder, *def);
    EXPECT_FALSE(HasKey(written, "HyperspaceChargingSoundID"));
    EXPECT_EQ(TextHeader() + written, ReadWholeFile(SamplePath("StarBase")));
}

TEST(StarBaseDef, Version194DoesNotReadTheOldSoundKeys) {
    // A current file that still carries the old keys leaves them unread: they are not part
    // of the definition, so nothing of them reaches the converted file.
    TempFolder folder;
    std::string text = ReadWholeFile(SamplePath("StarBase"));
    text += "HyperspaceChargingSoundID \"StarBaseOldCharge\"\n";
    auto def = LoadDefinitionAs<StarBaseDef>(folder, "StarBase.entity", text);
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(def->hyperspace.effects.chargeUpEffectSoundID.IsEmpty());
    EXPECT_EQ(TextHeader() + WriteDefinitionText(folder, *def), ReadWholeFile(SamplePath("StarBase")));
}

TEST(StarBaseDef, ConstructionValues) {
    StarBaseDef def;
    EXPECT_EQ(def.userInterface.minZoomDistanceMult, 1.25f);
    // The build time starts at -1, not 0, and the count type at Invalid, so a definition that was
    // not filled in can be told from one that was read.
    EXPECT_EQ(def.buildOverTime.baseBuildTime, -1.0f);
    EXPECT_TRUE(def.buildOverTime.buildEffectName.IsEmpty());
    EXPECT_EQ(def.starBase.statCountType, PlayerEntityCountType::Invalid);
    EXPECT_TRUE(def.changeMesh.meshNameInfos.empty());
}

}  // namespace
}  // namespace Zorv::Testing
