/*
 * Checks that titan definitions load from text, keep their values and are written in the current
 * form. The sample and an older fixture go through LoadDefinitionAs as complete files, while the
 * upgrade limit is tested on the titan section alone, with an edited text and a ReportRecorder.
 * The last case reads nothing and looks only at what construction sets.
 */
#include "game/entity/types/ships/titan_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(TitanDef, SampleRoundTrips) { ExpectSampleRoundTrips("Titan"); }

TEST(TitanDef, SampleReadsEverySection) {
    TempFolder folder;
    auto def = LoadDefinitionAs<TitanDef>(folder, "Titan.entity", ReadWholeFile(SamplePath("Titan")));
    ASSERT_NE(def, nullptr);
    const ITitanDefinition& titan = def->GetTitanSection();
    EXPECT_EQ(titan.statCountType, PlayerEntityCountType::Titan);
    // The table grows by a fixed step per level, counted from level 0: 8000 + 3 * 600 = 9800.
    EXPECT_EQ(titan.maxHullPoints.GetValueAtLevel(3), 8000.0f + 3 * 600.0f);
    EXPECT_EQ(titan.prerequisites.entries.Size(), 2);
    // An empty upgrade type is kept: the titan skips it when it creates its upgrades.
    ASSERT_EQ(titan.upgradeTypes.size(), 3u);
    EXPECT_FALSE(titan.upgradeTypes[1].IsValid());
    EXPECT_EQ(titan.upgradeTypes[2], EntityDefName(u"TitanUpgradeHull"));
    EXPECT_EQ(def->attacker.defaultAutoAttackRange, AutoAttackRange::LocalArea);
    EXPECT_FALSE(def->fleetMember.autoJoinFleetDefault);
    EXPECT_FALSE(def->bombing.hasBombingLevels);
    EXPECT_EQ(def->bombing.basePopulationKilled.GetValue(3), 0.5f);
    EXPECT_EQ(def->weaponOwner.firingAlignmentType, FiringAlignmentType::Default);
    EXPECT_FALSE(def->shield.renderShield);
    EXPECT_EQ(def->squadOwner.squadTypeEntityDefs[3], EntityDefName(u"SquadFighters"));
    EXPECT_EQ(def->changeMesh.meshNameInfos.size(), 2u);
    EXPECT_EQ(def->unitSound.sounds[UnitSoundType::ONSTARTPHASEJUMP].size(), 1u);
}

TEST(TitanDef, Version193IsWrittenInTheCurrentFormWithTheOldSoundsInTheEffects) {
    TempFolder folder;
    auto def =
        LoadDefinitionAs<TitanDef>(folder, "TitanVersion193.entity", ReadWholeFile(FixturePath("TitanVersion193")));
    ASSERT_NE(def, nullptr);
    // The older form names these two sounds with keys of their own; loading moves them into the
    // hyperspace effects.
    EXPECT_EQ(Str(def->hyperspace.effects.chargeUpEffectSoundID.GetName()), u"TitanOldCharge");
    EXPECT_EQ(Str(def->hyperspace.effects.travelEffectSoundID.GetName()), u"TitanOldTravel");
    EXPECT_FALSE(def->hyperspace.useCustomHyperspaceEffects);
    const std::string written = WriteDefinitionText(folder, *def);
    // With custom effects switched off the writer leaves out the effects block, and the old keys
    // are gone as well. The two old sounds therefore exist in the loaded definition but not in the
    // text written from it.
    EXPECT_EQ(CountLines(written, "useCustomHyperspaceEffects FALSE"), 1);
    EXPECT_FALSE(HasKey(written, "effects"));
    EXPECT_FALSE(HasKey(written, "HyperspaceChargingSoundID"));
    EXPECT_FALSE(HasKey(written, "HyperspaceTravelSoundID"));
    EXPECT_EQ(CountLines(written, "EngineSoundID \"TitanEngine\""), 1);
    EXPECT_EQ(CountLines(written, "maxShadow 0.750000"), 1);
}

TEST(TitanDef, NineUpgradeTypesKeepEightAndTheNextKeyIsReadInStep) {
    TempFolder folder;
    ITitanDefinition section;
    std::string body = WriteSectionText(folder, section);
    const size_t at = body.find("UpgradeTypeCount 0\n");
    ASSERT_NE(at, std::string::npos);
    std::string list = "UpgradeTypeCount 9\n";
    for (int i = 0; i < 9; ++i) list += "UpgradeType \"Upgrade" + std::to_string(i) + "\"\n";
    // 19 is the length of "UpgradeTypeCount 0\n", newline included, so exactly that line gives way
    // to the longer list.
    body.replace(at, 19, list);
    body += "EngineSoundID \"After\"\n";
    ReportRecorder reports;
    SoundID after;
    // The section and the line appended after it are read from one archive. If the ninth upgrade
    // type were left unread, the reader would stand on that line instead of EngineSoundID and
    // "After" would not arrive.
    ReadFromText(folder, TextHeader() + body, [&](Archive& archive) {
        TransferRead(section, archive);
        archive.ReadSingleLine(u"EngineSoundID", after);
    });
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"UpgradeTypeCount exceeds the maximum allowed. 9 requested but only 8 allowed. If a "
                            u"larger number is needed bug a programmer!\n"),
              1);
    ASSERT_EQ(section.upgradeTypes.size(), 8u);
    // The names count from 0, so Upgrade7 in the last slot shows that Upgrade8 was the one
    // dropped.
    EXPECT_EQ(section.upgradeTypes[7], EntityDefName(u"Upgrade7"));
    EXPECT_EQ(Str(after.GetName()), u"After");
    EXPECT_EQ(CountLines(WriteSectionText(folder, section), "UpgradeTypeCount 8"), 1);
}

// No text is read here, so these are the values set by construction. The sample overrides some of
// them: its auto attack range is LocalArea, not GravityWell.
TEST(TitanDef, ConstructionValuesMatchTheCapitalShip) {
    TitanDef def;
    EXPECT_EQ(def.userInterface.minZoomDistanceMult, 1.25f);
    EXPECT_EQ(def.attacker.defaultAutoAttackRange, AutoAttackRange::GravityWell);
    EXPECT_TRUE(def.attacker.prefersToFocusFire);
    EXPECT_EQ(def.GetTitanSection().buildTime, -1.0f);
    EXPECT_EQ(def.commandPoints.GetValueAtLevel(0), -1.0f);
    EXPECT_EQ(def.GetTitanSection().statCountType, -1);
}

}  // namespace
}  // namespace Zorv::Testing
