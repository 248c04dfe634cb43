// The shared definition sections of ships and units: motion, damage, bombing, changeable meshes.
#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/change_mesh_definition.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/entity/support/ships/experience_level_float_table.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(ShipPhysicsDefinition, AnglesAreDegreesInTheFileAndRadiansInMemory) {
    TempFolder folder;
    const std::string body =
        "maxAccelerationLinear 10.000000\nmaxAccelerationStrafe 5.000000\nmaxDecelerationLinear 20.000000\n"
        "maxAccelerationAngular 90.000000\nmaxDecelerationAngular 180.000000\nmaxSpeedLinear 900.000000\n"
        "maxRollRate 45.000000\nmaxRollAngle 30.000000\n";
    IShipPhysicsDefinition physics;
    ReadSection(folder, TextHeader() + body, physics);
    EXPECT_EQ(physics.maxAccelerationAngular, 1.5707964f);
    EXPECT_EQ(physics.maxDecelerationAngular, 3.1415927f);
    EXPECT_EQ(physics.maxSpeedLinear, 900.0f);
    EXPECT_EQ(physics.maxRollAngle, 30.0f * 0.017453292f);
    // Writing back must reproduce the input character for character. That fixes the order of the
    // eight keys as well as the conversion: 1.5707964 has to come out as 90.000000 again.
    EXPECT_EQ(WriteSectionText(folder, physics), body);
    // Some values do not survive the two single-precision factors exactly: 1 is handed to the
    // archive as 0.99999994 and 10 as 9.999999.
    IShipPhysicsDefinition odd;
    odd.maxRollRate = 1.0f * 0.017453292f;
    odd.maxRollAngle = 10.0f * 0.017453292f;
    // The text form would hide part of the effect, since 0.99999994 printed with six decimals
    // reads 1.000000. The values are therefore taken from the archive as floats.
    WriteToArchive(
        folder, true, [&](Archive& archive) { TransferWrite(odd, archive); }, "odd.bin");
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(folder.Wide("odd.bin").c_str(), false);
    ASSERT_NE(archive, nullptr);
    float values[8] = {};
    // Every float is asked for under the same key, so position alone tells them apart. The section
    // writes eight floats in the order of the text above, which puts maxRollRate at index 6 and
    // maxRollAngle at index 7.
    for (float& value : values) archive->ReadFloat(u"value", value);
    archives->CloseArchive(archive);
    EXPECT_EQ(values[6], 0.99999994f);
    EXPECT_EQ(values[7], 9.999999f);
}

TEST(RigidBodyDefinition, AMassThatIsNotPositiveIsReportedAndKept) {
    // Zero is the boundary case: the rule is strictly greater than zero, so it is reported just
    // like a negative mass.
    for (const char* mass : {"0.000000", "-5.000000"}) {
        TempFolder folder;
        IRigidBodyDefinition body;
        ReportRecorder reports;
        ReadSection(folder, TextHeader() + "mass " + mass + "\n", body);
        EXPECT_EQ(reports.CountAsserts(u"m_mass > 0.f"), 1);
        // The report does not clamp or replace the value. A mass of -5 is written back as
        // -5.000000, so loading and saving a bad definition does not change it silently.
        EXPECT_EQ(WriteSectionText(folder, body), std::string("mass ") + mass + "\n");
    }
}

TEST(HyperspaceDefinition, EffectsAreStoredOnlyWithTheFlag) {
    TempFolder folder;
    IHyperspaceDefinition hyperspace;
    hyperspace.effects.exitEffectName.SetName(u"Exit");
    // The exit effect is already set in memory, yet the exact comparison allows only the flag
    // line. A reader therefore has to look at the flag before it expects an effects block.
    EXPECT_EQ(WriteSectionText(folder, hyperspace), "useCustomHyperspaceEffects FALSE\n");
    hyperspace.useCustomHyperspaceEffects = true;
    const std::string text = WriteSectionText(folder, hyperspace);
    EXPECT_EQ(CountLines(text, "effects"), 1);
    // The leading tab is part of the format: the effect names are nested one level below the
    // effects key.
    EXPECT_EQ(CountLines(text, "\texitEffectName \"Exit\""), 1);
    IHyperspaceDefinition back;
    ReadSection(folder, TextHeader() + text, back);
    EXPECT_TRUE(back.useCustomHyperspaceEffects);
    EXPECT_EQ(Str(back.effects.exitEffectName.GetName()), u"Exit");
}

TEST(OrbitBodyDefinition, KeysAndDefaults) {
    TempFolder folder;
    IOrbitBodyDefinition orbit;
    // The exact text fixes both the key order and the defaults of a fresh section: both radii
    // start at -1 and both counts at 0.
    EXPECT_EQ(WriteSectionText(folder, orbit),
              "moveAreaRadius -1.000000\nhyperspaceExitRadius -1.000000\nisWormhole FALSE\n"
              "maxStarBaseCountPerPlayer 0\nmaxSpaceMineCountPerPlayer 0\n");
}

TEST(DamageDefinition, ThreeSpecificDebrisMeshesKeepTwoAndStayInStep) {
    TempFolder folder;
    IDamageDefinition damage;
    ReportRecorder reports;
    // The file names three meshes although only two are kept. The reader still has to consume the
    // third name, otherwise the read of armorType would meet the line holding "C".
    ReadSection(
        folder,
        TextHeader() +
            "numRandomDebrisLarge 1\nnumRandomDebrisSmall 2\nnumSpecificDebris 3\nspecificDebrisMeshName \"A\"\n"
            "specificDebrisMeshName \"B\"\nspecificDebrisMeshName \"C\"\narmorType \"Heavy\"\n",
        damage);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"numSpecificDebris exceeds the maximum allowed. 3 requested but only 2 allowed. If a "
                            u"larger number is needed bug a programmer!\n"),
              1);
    // This has to stop the test on failure, because the next line indexes element 1.
    ASSERT_EQ(damage.specificDebrisMeshNames.size(), 2u);
    EXPECT_EQ(Str(damage.specificDebrisMeshNames[1].CStr()), u"B");
    // The key after the list is read correctly, which shows that the surplus name was skipped and
    // not left in the stream.
    EXPECT_EQ(damage.armorType, ArmorType::Heavy);
    // The count written is that of the names kept, 2, and not the 3 that the file asked for, so
    // the saved section agrees with its own list.
    EXPECT_EQ(CountLines(WriteSectionText(folder, damage), "numSpecificDebris 2"), 1);
    // No data folder holds these meshes: each kept name is reported once, the third is not.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"IDamage debris mesh does not exist: A"), 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"IDamage debris mesh does not exist: B"), 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"IDamage debris mesh does not exist: C"), 0);
}

TEST(DamageDefinition, ADebrisMeshThatExistsIsNotReported) {
    TempFolder folder;
    folder.WriteBytes("Wreck.mesh", "TXT2\n");
    // The mesh is named by the location of the file just written, converted to UTF-8 for the text
    // archive, so the lookup can find it without a data folder.
    const std::string mesh = StringConvert::ToUtf8(folder.Wide("Wreck.mesh").c_str());
    IDamageDefinition damage;
    ReportRecorder reports;
    ReadSection(folder,
                TextHeader() +
                    "numRandomDebrisLarge 0\nnumRandomDebrisSmall 0\nnumSpecificDebris 1\n"
                    "specificDebrisMeshName \"" +
                    mesh + "\"\narmorType \"Module\"\n",
                damage);
    // Only the fixed start of the message is searched for, so a report about any mesh name would
    // fail the test.
    EXPECT_EQ(CountContaining(reports.Errors(), u"IDamage debris mesh does not exist"), 0);
    EXPECT_EQ(damage.armorType, ArmorType::Module);
}

TEST(DamageInfo, EnumerationsNestUnderTheirKey) {
    TempFolder folder;
    DamageInfo info(AttackType::ANTIHEAVY, DamageAffectType::AFFECTS_ONLY_HULL, DamageApplyType::OVERTIME,
                    DamageType::ENERGY, WeaponClassType::ION, 12.5f);
    const std::string text = WriteSectionText(folder, info);
    EXPECT_EQ(text,
              "m_enums\n\tAttackType \"ANTIHEAVY\"\n\tDamageAffectType \"AFFECTS_ONLY_HULL\"\n\tDamageApplyType "
              "\"OVERTIME\"\n\tDamageType \"ENERGY\"\n\tWeaponClassType \"ION\"\nm_damageAmount 12.500000\n");
    std::string lower = text;
    // Only the case changes, over the nine letters of the name. Enumeration names are matched
    // case-sensitively, so this is enough to make the conversion fail.
    lower.replace(lower.find("ANTIHEAVY"), 9, "antiheavy");
    DamageInfo back;
    ReportRecorder reports;
    ReadSection(folder, TextHeader() + lower, back);
    EXPECT_EQ(back.m_enums.m_AttackType, AttackType::Invalid);
    // One unknown name spoils only its own field. The later keys of the same block are still read.
    EXPECT_EQ(back.m_enums.m_DamageApplyType, DamageApplyType::OVERTIME);
    EXPECT_EQ(CountContaining(reports.Errors(), u"Failed to convert 'antiheavy'"), 1);
    // The failed value is written out under the name "Invalid", so the key stays in place and the
    // block keeps its shape.
    EXPECT_EQ(CountLines(WriteSectionText(folder, back), "\tAttackType \"Invalid\""), 1);
    // The counts start afresh here so that the assertion below can only come from the getter.
    // Reading the field directly, as above, does not assert; GetAttackType does, and still returns
    // the value.
    reports.Clear();
    EXPECT_EQ(back.m_enums.GetAttackType(), AttackType::Invalid);
    EXPECT_EQ(reports.CountAsserts(u"m_AttackType != AttackType::Invalid"), 1);
}

TEST(BombPlanetDefinition, ATypeThatCannotBombStoresOnlyTheFlag) {
    TempFolder folder;
    IBombPlanetDefinition bombing;
    // A value other than the default is set to prove that the flag suppresses it, not that there
    // was nothing to write.
    bombing.bombEffectCount = 4;
    EXPECT_EQ(WriteSectionText(folder, bombing), "canBomb FALSE\n");
}

TEST(BombPlanetDefinition, WithoutLevelsOneFloatStandsForEveryLevel) {
    TempFolder folder;
    IBombPlanetDefinition bombing;
    bombing.canBomb = true;
    bombing.baseDamage.SetAll(100.0f);
    bombing.bombEffectsDef.weaponType = WeaponType::Missile;
    const std::string text = WriteSectionText(folder, bombing);
    // The four equal levels collapse into one line holding 100.000000 instead of one value per
    // level. Reading has to spread that single number again, which the loop over levels 0 to 3
    // checks.
    EXPECT_EQ(CountLines(text, "baseDamage 100.000000"), 1);
    IBombPlanetDefinition back;
    ReadSection(folder, TextHeader() + text, back);
    for (int level = 0; level < 4; ++level) EXPECT_EQ(back.baseDamage.GetValue(level), 100.0f);
    EXPECT_EQ(back.bombEffectsDef.weaponType, WeaponType::Missile);
    // A second write gives the same text, so the single float is not turned into a list of levels
    // by one load and save.
    EXPECT_EQ(WriteSectionText(folder, back), text);
}

TEST(ChangeMeshDefinition, ThirteenVariantsKeepTwelveAndStayInStep) {
    TempFolder folder;
    IChangeMeshDef<10> meshes;
    // The list in memory takes all thirteen and the writer stores them all, as the "13 requested"
    // in the message shows. The limit of twelve is applied on reading.
    for (int i = 0; i < 13; ++i) {
        MeshNameInfo<10> info;
        // Only variant 0 is unconditional. A later one of type None would raise the assertion that
        // the end of this test expects not to see.
        info.criteriaType = i == 0 ? MeshNameInfoCriteriaType::None : MeshNameInfoCriteriaType::Research;
        info.meshName = i == 12 ? u"Last" : u"Mesh";
        meshes.meshNameInfos.push_back(info);
    }
    meshes.meshNameDecreasedEffectName.SetName(u"Down");
    const std::string text = WriteSectionText(folder, meshes);
    IChangeMeshDef<10> back;
    ReportRecorder reports;
    ReadSection(folder, TextHeader() + text, back);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"MeshNameInfoCount exceeds the maximum allowed. 13 requested but only 12 allowed. If a "
                            u"larger number is needed bug a programmer!\n"),
              1);
    EXPECT_EQ(back.meshNameInfos.size(), 12u);
    // This value lies outside the list. It comes back intact only if the reader consumes the
    // thirteenth variant, "Last", before dropping it.
    EXPECT_EQ(Str(back.meshNameDecreasedEffectName.GetName()), u"Down");
    EXPECT_EQ(reports.CountAsserts(u"false"), 0);
}

TEST(ChangeMeshDefinition, OnlyTheFirstVariantMayBeUnconditional) {
    // Both runs start with an unconditional variant and differ only in the second. Another None
    // there is reported once, while a variant with a criterion is accepted.
    for (int second : {MeshNameInfoCriteriaType::None, MeshNameInfoCriteriaType::StarBaseUpgradeLevel}) {
        TempFolder folder;
        IChangeMeshDef<50> meshes;
        MeshNameInfo<50> info;
        info.criteriaType = MeshNameInfoCriteriaType::None;
        meshes.meshNameInfos.push_back(info);
        info.criteriaType = second;
        meshes.meshNameInfos.push_back(info);
        const std::string text = WriteSectionText(folder, meshes);
        // The requirements are stored only for the criterion that uses them, so the set of keys in
        // a variant depends on its criteriaType.
        EXPECT_EQ(HasKey(text, "levelRequirements"), second == MeshNameInfoCriteriaType::StarBaseUpgradeLevel);
        EXPECT_FALSE(HasKey(text, "prerequisites"));
        IChangeMeshDef<50> back;
        // The recorder is created after the write, so the count covers reading alone.
        ReportRecorder reports;
        ReadSection(folder, TextHeader() + text, back);
        EXPECT_EQ(reports.CountAsserts(u"false"), second == MeshNameInfoCriteriaType::None ? 1 : 0);
    }
}

TEST(StarBaseLevelRequirements, FiveRequirementsKeepThree) {
    TempFolder folder;
    std::string text = "levelRequirementCount 5\n";
    for (int i = 0; i < 5; ++i) {
        // Each requirement carries its own index as its level, 0 to 4, so the levels left after
        // reading tell which entries were kept.
        text += "levelRequirement\n\tupgradePropertyType \"MaxHullPoints\"\n\tupgradeLevel " + std::to_string(i) + "\n";
    }
    StarBaseLevelRequirements requirements;
    ReportRecorder reports;
    ReadSection(folder, TextHeader() + text + "levelRequirementCount 0\n", requirements);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"levelRequirementCount exceeds the maximum allowed. 5 requested but only 3 allowed. If a "
                            u"larger number is needed bug a programmer!\n"),
              1);
    ASSERT_EQ(requirements.requirements.size(), 3u);
    // Level 2 at index 2 means that the first three entries were kept in file order and that the
    // last two, levels 3 and 4, were dropped.
    EXPECT_EQ(requirements.requirements[2].upgradeLevel, 2);
    EXPECT_EQ(CountLines(WriteSectionText(folder, requirements), "levelRequirementCount 3"), 1);
}

TEST(ExperienceLevelFloatTable, ValuesByLevel) {
    ExperienceLevelFloatTable table(100.0f, 25.0f);
    EXPECT_EQ(table.GetValueAtLevel(0), 100.0f);
    // The table is a straight line: 100 + 25 * 9 = 325.
    EXPECT_EQ(table.GetValueAtLevel(9), 325.0f);
    ReportRecorder reports;
    EXPECT_EQ(table.GetValue(10), 350.0f);  // reported, and the line extrapolated
    EXPECT_EQ(reports.CountAsserts(u"iLevel < GameConstants::MAX_NUM_EXPERIENCE_LEVELS"), 1);
    EXPECT_EQ(ExperienceLevelFloatTable().GetValueAtLevel(9), -10.0f);
}

TEST(DefinitionCounts, AHugeBinaryCountIsRefusedWithoutReadingOrAllocating) {
    TempFolder folder;
    // A binary archive whose weapon count claims far more entries than the file holds.
    const std::string header = std::string("BIN2\n") + std::string("\xC2\x00\x00\x00", 4);
    // The explicit length takes exactly four bytes. The header needs the same form, because its
    // zero bytes would otherwise end the string early.
    const std::string count = std::string("\xFF\xFF\xFF\x0F", 4);
    // Sixteen bytes follow the count, so the file is far too short for the number of entries it
    // announces.
    folder.WriteBytes("huge.bin", header + count + std::string(16, '\0'));
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(folder.Wide("huge.bin").c_str(), false);
    ASSERT_NE(archive, nullptr);
    IDamageDefinition damage;
    IChangeMeshDef<10> meshes;
    ReportRecorder reports;
    TransferRead(meshes, *archive);
    // The refusal shows in two ways: the archive is marked as failed, and not one variant is
    // added. A reader that trusted the count would try to make room for all of them first.
    EXPECT_TRUE(archive->HasFailed());
    EXPECT_TRUE(meshes.meshNameInfos.empty());
    archives->CloseArchive(archive);
}

}  // namespace
}  // namespace Zorv::Testing
