/*
 * Checks how a capital ship definition is read and written: the sample file section by section,
 * files of older versions, the names of the role type and the defaults of a fresh object. Older
 * files and files with a chosen role name are not stored as samples; they are made by writing a
 * fresh definition or section to text and editing that text. The edits search for exact key names,
 * so they depend on the form the writer gives those lines.
 */
#include "game/entity/types/ships/capital_ship_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(CapitalShipDef, SampleRoundTrips) { ExpectSampleRoundTrips("CapitalShip"); }

TEST(CapitalShipDef, SampleReadsEverySection) {
    TempFolder folder;
    // Opened as binary so that line ends reach the loader as they stand in the file.
    std::ifstream in(SamplePath("CapitalShip"), std::ios::binary);
    // The extra brackets around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto def = LoadDefinitionAs<CapitalShipDef>(folder, "CapitalShip.entity", text);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(Str(def->name.GetName()), u"CapitalShip");
    EXPECT_EQ(def->abilities.abilities[3], EntityDefName(u"AbilityD"));
    // The empty slot stays in its place: slot 2 has no ability although slot 3 has one, so later
    // abilities do not move up.
    EXPECT_FALSE(def->abilities.abilities[2].IsValid());
    EXPECT_TRUE(def->bombing.canBomb);
    EXPECT_EQ(def->bombing.baseDamage.GetValue(3), 160.0f);
    const ICapitalShipDefinition& section = def->GetCapitalShipSection();
    EXPECT_EQ(section.roleType, CapitalShipRoleType::COLONY);
    EXPECT_EQ(section.statCountType, PlayerEntityCountType::CapitalShipBattleship);
    // Levels count from 0 and each adds the same step, so level 9 gives 2000 + 9 * 250 = 4250.
    EXPECT_EQ(section.maxHullPoints.GetValueAtLevel(9), 2000.0f + 9 * 250.0f);
    EXPECT_EQ(section.basePrice.metal, 400.0f);
    ASSERT_EQ(def->damage.specificDebrisMeshNames.size(), 2u);
    EXPECT_EQ(def->damage.armorType, ArmorType::CapitalShip);
    EXPECT_EQ(def->userInterface.minZoomDistanceMult, 1.25f);
    // The size is asserted first because the lines below index up to weapon 2.
    ASSERT_EQ(def->weaponOwner.weapons.size(), 3u);
    EXPECT_EQ(def->weaponOwner.weapons[0].m_WeaponType, WeaponType::Beam);
    EXPECT_EQ(def->weaponOwner.weapons[1].fireConstraintType, WeaponFireConstaintType::Research);
    EXPECT_EQ(def->weaponOwner.weapons[2].requiredStarBaseWeaponLevel, 3);
    EXPECT_EQ(def->weaponOwner.firingAlignmentType, FiringAlignmentType::TiltForward);
    // Angles are held in radians: 0.5235988 is 30 degrees, and the angular acceleration below is
    // 45 degrees turned into radians, about 0.785.
    EXPECT_FLOAT_EQ(def->weaponOwner.firingTiltAngle, 0.5235988f);
    EXPECT_TRUE(def->weaponOwner.canFireAtFighters);
    EXPECT_EQ(def->shipPhysics.maxAccelerationAngular, 45.0f * 0.017453292f);
    EXPECT_TRUE(def->hyperspace.useCustomHyperspaceEffects);
    EXPECT_EQ(Str(def->hyperspace.effects.exitEffectSoundID.GetName()), u"HyperExitSound");
    EXPECT_EQ(def->squadOwner.squadTypeEntityDefs[1], EntityDefName(u"SquadBombers"));
    EXPECT_EQ(def->squadOwner.squadAntiMatterCosts[1], 40.0f);
    EXPECT_FALSE(def->squadOwner.squadTypeEntityDefs[2].IsValid());
    EXPECT_EQ(def->unitSound.sounds[UnitSoundType::ONSELECTED].size(), 2u);
    ASSERT_EQ(def->changeMesh.meshNameInfos.size(), 3u);
    EXPECT_EQ(def->changeMesh.meshNameInfos[2].criteriaType, MeshNameInfoCriteriaType::Research);
    ASSERT_EQ(def->changeMesh.meshNameInfos[2].prerequisites.entries.Size(), 1);
    EXPECT_EQ(def->changeMesh.meshNameInfos[2].prerequisites.entries[0].Subject, EntityDefName(u"ResearchArmor"));
    EXPECT_EQ(def->changeMesh.meshNameInfos[2].prerequisites.entries[0].Level, 3);
    // This entry is chosen by research, so its condition stands in the prerequisites and its level
    // requirements stay empty.
    EXPECT_TRUE(def->changeMesh.meshNameInfos[2].levelRequirements.requirements.empty());
    EXPECT_EQ(def->commandPoints.GetValueAtLevel(2), 2.0f);
    EXPECT_EQ(def->formationMember.formationRank, 2);
    EXPECT_EQ(def->render.maxShadow, 0.75f);
}

// The tail of a capital ship file after the changeable-mesh section, with the two sound keys
// that files of version 193 and older hold.
const char* const kOldTail =
    "ExhaustParticleSystemName \"Exhaust\"\n"
    "ExplosionName \"Boom\"\n"
    "CommandPoints\n\tStartValue 1.000000\n\tValueIncreasePerLevel 0.000000\n"
    "weaponCooldownDecreasePerc\n\tStartValue 0.000000\n\tValueIncreasePerLevel 0.000000\n"
    "weaponDamageIncreasePerc\n\tStartValue 0.000000\n\tValueIncreasePerLevel 0.000000\n"
    "HyperspaceChargingSoundID \"OldCharge\"\n"
    "HyperspaceTravelSoundID \"OldTravel\"\n"
    "EngineSoundID \"Engine\"\n"
    "formationRank 3\n";

// Writes a capital ship of the given version whose file has no hyperspace section, built from a
// fresh definition's own output so only the old-form parts are hand-made.
std::string OldCapitalShipFile(const TempFolder& folder, int version) {
    CapitalShipDef fresh;
    fresh.type = EntityType::CapitalShip;
    std::string body = WriteDefinitionText(folder, fresh);
    // Drop the hyperspace flag and everything after the changeable-mesh section.
    const size_t hyper = body.find("useCustomHyperspaceEffects");
    // One past the line end, so the erase takes the whole line and leaves no blank one behind.
    const size_t hyperEnd = body.find('\n', hyper) + 1;
    body.erase(hyper, hyperEnd - hyper);
    // Looked up only after the first erase, which moves everything behind the removed line.
    const size_t tail = body.find("ExhaustParticleSystemName");
    body.erase(tail);
    // The cut above ran to the end of the text, so the shadow keys that follow the formation rank
    // are put back by hand.
    return TextHeader(version) + body + kOldTail + "minShadow 0.000000\nmaxShadow 0.000000\n";
}

// Each version must give the same result: the two old sound keys land in the hyperspace effects
// even though the custom effects flag is off.
TEST(CapitalShipDef, OldFilesKeepTheirHyperspaceSoundsInTheEffectsAndConvertToTheCurrentForm) {
    for (int version : {193, 150, -1}) {
        SCOPED_TRACE(version);
        TempFolder folder;
        ReportRecorder reports;
        auto def = LoadDefinitionAs<CapitalShipDef>(folder, "Old.entity", OldCapitalShipFile(folder, version));
        ASSERT_NE(def, nullptr);
        EXPECT_FALSE(def->hyperspace.useCustomHyperspaceEffects);
        EXPECT_EQ(Str(def->hyperspace.effects.chargeUpEffectSoundID.GetName()), u"OldCharge");
        EXPECT_EQ(Str(def->hyperspace.effects.travelEffectSoundID.GetName()), u"OldTravel");
        // The rank comes after the old sound keys in the file, so a right value shows that the
        // reader got past them in step.
        EXPECT_EQ(def->formationMember.formationRank, 3);
        const std::string written = WriteDefinitionText(folder, *def);
        EXPECT_EQ(CountLines(written, "useCustomHyperspaceEffects FALSE"), 1);
        // With the flag off no effects section is written, so the two sounds are held in the
        // loaded definition but do not appear in the new text.
        EXPECT_FALSE(HasKey(written, "effects"));
        EXPECT_FALSE(HasKey(written, "HyperspaceChargingSoundID"));
        EXPECT_FALSE(HasKey(written, "HyperspaceTravelSoundID"));
        EXPECT_EQ(CountLines(written, "EngineSoundID \"Engine\""), 1);
    }
}

TEST(CapitalShipDef, RoleTypeNames) {
    struct Case {
        const char* name;
        int expected;
        int failureReports;
    };
    // Names match by exact case: "COLONY" gives 0, while "colony" gives -1 and a report. "Invalid"
    // also gives -1, but without one.
    const Case cases[] = {{"COLONY", 0, 0}, {"Invalid", -1, 0}, {"colony", -1, 1}, {"FLAGSHIP", -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ICapitalShipDefinition section;
        std::string body = WriteSectionText(folder, section);
        const size_t at = body.find("roleType \"Invalid\"");
        ASSERT_NE(at, std::string::npos);
        // 18 is the length of the text searched for above: 8 for the key, 1 for the space and 9
        // for the quoted name.
        body.replace(at, 18, std::string("roleType \"") + c.name + "\"");
        ReportRecorder reports;
        ReadSection(folder, TextHeader() + body, section);
        EXPECT_EQ(section.roleType, c.expected);
        int failures = 0;
        // Adds 1 for each error with this phrase, so other errors from the read do not change the
        // count.
        for (const auto& text : reports.Errors()) failures += text.find(u"Failed to convert") != std::u16string::npos;
        EXPECT_EQ(failures, c.failureReports);
    }
}

TEST(CapitalShipDef, ExperienceTablesDefaultToMinusOne) {
    ICapitalShipDefinition section;
    EXPECT_EQ(section.maxHullPoints.GetValueAtLevel(0), -1.0f);
    // Start value and increase per level are both -1 by default, so level 9 gives -1 + 9 * -1 =
    // -10.
    EXPECT_EQ(section.maxHullPoints.GetValueAtLevel(9), -10.0f);
    EXPECT_EQ(section.buildTime, -1.0f);
    CapitalShipDef def;
    EXPECT_EQ(def.attacker.defaultAutoAttackRange, AutoAttackRange::GravityWell);
    EXPECT_TRUE(def.fleetMember.autoJoinFleetDefault);
    EXPECT_EQ(def.userInterface.minZoomDistanceMult, 1.25f);
    EXPECT_FALSE(def.hyperspace.useCustomHyperspaceEffects);
}

}  // namespace
}  // namespace Zorv::Testing
