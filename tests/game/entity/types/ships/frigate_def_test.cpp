/*
 * Checks that frigate definitions survive loading and writing: text goes in through
 * LoadDefinitionAs, single fields are compared, and WriteDefinitionText gives back a body that
 * must match the source once TextHeader is put in front. The same path takes the current sample,
 * older and unversioned fixtures, and a definition built in code. Two points run through the
 * tests: the four weapon levels are scaled copies that leave the stored weapons alone, and an
 * older form is written back in the current one. Where bad input is expected, a ReportRecorder set
 * up before the read counts the asserts it raises.
 */
#include "game/entity/types/ships/frigate_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(FrigateDef, SampleRoundTrips) { ExpectSampleRoundTrips("Frigate"); }

// Picks values from many sections, so a key read out of place shows up as a wrong value further
// on. The null check is an ASSERT because the lines below dereference the pointer, and the size
// check guards the two index reads.
TEST(FrigateDef, SampleReadsEverySection) {
    TempFolder folder;
    auto def = LoadDefinitionAs<FrigateDef>(folder, "Frigate.entity", ReadWholeFile(SamplePath("Frigate")));
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->frigate.roleTypes.size(), 2u);
    EXPECT_EQ(def->frigate.roleTypes[0], FrigateRoleType::Lrm);
    EXPECT_EQ(def->frigate.roleTypes[1], FrigateRoleType::Envoy);
    EXPECT_EQ(def->frigate.statCountType, PlayerEntityCountType::FrigateEnvoy);
    EXPECT_TRUE(def->frigate.hasLevels);
    // The sample's level tables rise by one per level: hull is 20 at level 0, so level 3 gives 23,
    // and the relationship rate starts at 80, so level 1 gives 81.
    EXPECT_EQ(def->frigate.maxHullPoints.GetValue(3), 23.0f);
    EXPECT_EQ(def->frigate.relationshipChangeRate.GetValue(1), 81.0f);
    EXPECT_TRUE(def->bombing.canBomb);
    EXPECT_FALSE(def->bombing.hasBombingLevels);
    EXPECT_EQ(def->bombing.baseDamage.GetValue(2), 100.0f);
    EXPECT_EQ(def->userInterface.minZoomDistanceMult, 1.5f);
    EXPECT_TRUE(def->attacker.usesFighterAttack);
    EXPECT_EQ(def->maxNumCommandPoints, 1);
    EXPECT_EQ(def->cargoShip.cargoType, CargoType::TradeCredits);
    EXPECT_EQ(def->cargoShip.maxCargoCapacity, 25.0f);
    EXPECT_EQ(def->envoy.allegianceDecreasePerRoundtrip, 0.05f);
    EXPECT_EQ(def->maxAntiMatter, 150.0f);
    EXPECT_EQ(def->abilities.abilities[0], EntityDefName(u"FrigateAbility"));
    EXPECT_EQ(def->squadOwner.squadTypeEntityDefs[0], EntityDefName(u"SquadFighters"));
}

TEST(FrigateDef, WeaponLevelsScaleCopiesOfTheStoredWeaponsAndTheFileKeepsLevelZero) {
    TempFolder folder;
    const std::string sample = ReadWholeFile(SamplePath("Frigate"));
    auto def = LoadDefinitionAs<FrigateDef>(folder, "Frigate.entity", sample);
    ASSERT_NE(def, nullptr);
    ASSERT_TRUE(def->hasWeaponLevels);
    // The sample's multipliers per level. At level 2 the front bank of weapon 0 gives 12 x 1.2 =
    // 14.4 and the cooldown of weapon 1 gives 2 x 0.8 = 1.6. The comparisons are exact, so the
    // definition must arrive at the same float as the single product here.
    const float damageMult[4] = {1.0f, 1.1f, 1.2f, 1.3f};
    const float cooldownMult[4] = {1.0f, 0.9f, 0.8f, 0.7f};
    for (int level = 0; level < FrigateDef::kNumLevels; ++level) {
        SCOPED_TRACE(level);
        const IWeaponOwnerDefinition& owner = def->GetWeaponOwnerDefinition(level);
        ASSERT_EQ(owner.weapons.size(), 2u);
        EXPECT_EQ(owner.weapons[0].damagePerBank[WeaponBank::FRONT], 12.0f * damageMult[level]);
        EXPECT_EQ(owner.weapons[0].damagePerBank[WeaponBank::LEFT], 6.0f * damageMult[level]);
        EXPECT_EQ(owner.weapons[1].damagePerBank[WeaponBank::BACK], 8.0f * damageMult[level]);
        EXPECT_EQ(owner.weapons[1].preBuffCooldownTime, 2.0f * cooldownMult[level]);
        EXPECT_TRUE(owner.canFireAtFighters);
    }
    // Written after the scaled owners of all four levels were asked for: had scaling changed the
    // stored weapons, the text would carry scaled damages and differ from the sample.
    const std::string written = WriteDefinitionText(folder, *def);
    EXPECT_EQ(TextHeader() + written, sample);
}

TEST(FrigateDef, ALevelZeroMultiplierOtherThanOneIsReportedButNeverWrittenIntoTheFile) {
    // A conversion writes back what it read: the stored weapons are not the scaled level 0.
    TempFolder folder;
    const std::string original = ReadWholeFile(FixturePath("FrigateDoubledLevelZero"));
    ReportRecorder reports;
    auto def = LoadDefinitionAs<FrigateDef>(folder, "FrigateDoubledLevelZero.entity", original);
    ASSERT_NE(def, nullptr);
    // Damage and cooldown are checked separately: this fixture doubles the damage multiplier
    // alone, so one report is expected for the first and none for the second.
    EXPECT_EQ(reports.CountAsserts(u"m_weaponDamageMult.GetValueAtLevel(0) == 1.f"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_weaponCooldownMult.GetValueAtLevel(0) == 1.f"), 0);
    // Level 0 is scaled like the other levels: stored 12 x multiplier 2 = 24, while the text
    // written below still has to match the fixture.
    EXPECT_EQ(def->GetWeaponOwnerDefinition(0).weapons[0].damagePerBank[WeaponBank::FRONT], 24.0f);
    EXPECT_EQ(TextHeader() + WriteDefinitionText(folder, *def), original);

    // Converting the converted file again changes nothing either.
    folder.WriteBytes("a/FrigateDoubledLevelZero.entity", original);
    folder.MakeFolder("b");
    folder.MakeFolder("c");
    // The two conversions pass opposite flags, and the second reads what the first wrote, so a
    // failed first step must stop the test. The end of the chain is compared byte for byte with
    // the original.
    ASSERT_EQ(ConvertInFolder(folder, "a/FrigateDoubledLevelZero.entity", "b/FrigateDoubledLevelZero.entity", true), 0);
    ASSERT_EQ(ConvertInFolder(folder, "b/FrigateDoubledLevelZero.entity", "c/FrigateDoubledLevelZero.entity", false),
              0);
    EXPECT_EQ(folder.ReadBytes("c/FrigateDoubledLevelZero.entity"), original);
}

TEST(FrigateDef, WithoutWeaponLevelsAllFourLevelsAreEqualAndNoMultipliersAreWritten) {
    TempFolder folder;
    auto def = LoadDefinitionAs<FrigateDef>(folder, "FrigateUnversioned.entity",
                                            ReadWholeFile(FixturePath("FrigateUnversioned")));
    ASSERT_NE(def, nullptr);
    EXPECT_FALSE(def->hasWeaponLevels);
    // Starts at 1 because levels 1 to 3 are the ones the sample's multipliers change; here each
    // must still give the stored damage 12 and cooldown 2.
    for (int level = 1; level < FrigateDef::kNumLevels; ++level) {
        EXPECT_EQ(def->GetWeaponOwnerDefinition(level).weapons[0].damagePerBank[WeaponBank::FRONT], 12.0f);
        EXPECT_EQ(def->GetWeaponOwnerDefinition(level).weapons[1].preBuffCooldownTime, 2.0f);
    }
    const std::string written = WriteDefinitionText(folder, *def);
    EXPECT_EQ(CountLines(written, "hasWeaponLevels FALSE"), 1);
    EXPECT_FALSE(HasKey(written, "weaponDamageMult"));
    EXPECT_FALSE(HasKey(written, "weaponCooldownMult"));
}

TEST(FrigateDef, LevelValuesWithoutLevelsAreOneFloatForEveryLevel) {
    TempFolder folder;
    FrigateDef def;
    def.type = EntityType::Frigate;
    // With the flag off the table is written as a single row, so 800 appears once; reading it back
    // has to fill all four entries from that one float.
    def.frigate.hasLevels = false;
    def.frigate.maxHullPoints.SetAll(800.0f);
    const std::string written = WriteDefinitionText(folder, def);
    EXPECT_EQ(CountLines(written, "MaxHullPoints 800.000000"), 1);
    auto back = LoadDefinitionAs<FrigateDef>(folder, "Plain.entity", TextHeader() + written);
    ASSERT_NE(back, nullptr);
    for (int level = 0; level < 4; ++level) EXPECT_EQ(back->frigate.maxHullPoints.GetValue(level), 800.0f);
}

TEST(FrigateDef, Version193ReadsTheOldSoundKeysAndIsWrittenWithTheHyperspaceSection) {
    TempFolder folder;
    auto def = LoadDefinitionAs<FrigateDef>(folder, "FrigateVersion193.entity",
                                            ReadWholeFile(FixturePath("FrigateVersion193")));
    ASSERT_NE(def, nullptr);
    // The older sound keys land in the hyperspace effects, although the flag for custom effects
    // stays false.
    EXPECT_EQ(Str(def->hyperspace.effects.chargeUpEffectSoundID.GetName()), u"FrigateOldCharge");
    EXPECT_EQ(Str(def->hyperspace.effects.travelEffectSoundID.GetName()), u"FrigateOldTravel");
    EXPECT_FALSE(def->hyperspace.useCustomHyperspaceEffects);
    EXPECT_EQ(def->frigate.relationshipChangeRate.GetValue(2), 82.0f);
    EXPECT_EQ(Str(def->engineSoundID.GetName()), u"FrigateEngine");
    EXPECT_EQ(def->envoy.allegianceDecreasePerRoundtrip, 0.05f);
    // Written in the current form it is exactly the current sample, whose hyperspace section
    // is the default one.
    std::string expected = ReadWholeFile(SamplePath("Frigate"));
    EXPECT_EQ(TextHeader() + WriteDefinitionText(folder, *def), expected);
}

TEST(FrigateDef, Version192HasNoRelationshipRateAndGetsItWrittenWithItsDefault) {
    TempFolder folder;
    auto def = LoadDefinitionAs<FrigateDef>(folder, "FrigateVersion192.entity",
                                            ReadWholeFile(FixturePath("FrigateVersion192")));
    ASSERT_NE(def, nullptr);
    // This version has no rate at all, so all four levels hold 0. A reader that expected the table
    // here would swallow the prerequisites that come after it.
    for (int level = 0; level < 4; ++level) EXPECT_EQ(def->frigate.relationshipChangeRate.GetValue(level), 0.0f);
    EXPECT_EQ(def->frigate.prerequisites.entries.Size(), 1);  // the key after it was read in step
    const std::string written = WriteDefinitionText(folder, *def);
    EXPECT_TRUE(HasKey(written, "relationshipChangeRate"));
    // Exactly one match: the rate is the one table in the written text whose level 3 row is zero.
    EXPECT_EQ(CountLines(written, "\tLevel:3 0.000000"), 1);
    EXPECT_EQ(CountLines(written, "useCustomHyperspaceEffects FALSE"), 1);
    EXPECT_FALSE(HasKey(written, "HyperspaceChargingSoundID"));
}

TEST(FrigateDef, UnversionedFilesTakeTheOldRoad) {
    TempFolder folder;
    auto def = LoadDefinitionAs<FrigateDef>(folder, "FrigateUnversioned.entity",
                                            ReadWholeFile(FixturePath("FrigateUnversioned")));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(Str(def->hyperspace.effects.travelEffectSoundID.GetName()), u"FrigateOldTravel");
    EXPECT_EQ(def->frigate.relationshipChangeRate.GetValue(0), 0.0f);
    EXPECT_EQ(def->frigate.maxHullPoints.GetValue(3), 20.0f);
    EXPECT_EQ(def->envoy.allegianceDecreasePerRoundtrip, 0.05f);
}

TEST(FrigateDef, MoreThanThreeRolesAreReportedAndTheListStaysInStep) {
    TempFolder folder;
    IFrigateDefinition section;
    std::string body = WriteSectionText(folder, section);
    const size_t at = body.find("typeCount 0\n");
    ASSERT_NE(at, std::string::npos);
    // 12 is the length of "typeCount 0" with its line end. The new count of 5 is more than the
    // three places in the list, which forces two entries past the limit.
    body.replace(at, 12,
                 "typeCount 5\nfrigateRoleType \"Scout\"\nfrigateRoleType \"Light\"\nfrigateRoleType \"Siege\"\n"
                 "frigateRoleType \"Colony\"\nfrigateRoleType \"Cargo\"\n");
    // Searched only after the replacement above, because that moved the text behind it. 23 is the
    // length of the key, the space and the quoted word.
    const size_t stat = body.find("statCountType \"Invalid\"");
    ASSERT_NE(stat, std::string::npos);
    body.replace(stat, 23, "statCountType \"FrigateScout\"");
    ReportRecorder reports;
    ReadSection(folder, TextHeader() + body, section);
    // Five roles for three places: the fourth and the fifth raise one report each, and both must
    // still be consumed. Otherwise the stat type after the list would not be read as FrigateScout.
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 2);
    ASSERT_EQ(section.roleTypes.size(), 3u);
    EXPECT_EQ(section.roleTypes[2], FrigateRoleType::Siege);
    EXPECT_EQ(section.statCountType, PlayerEntityCountType::FrigateScout);
    // The count written is that of the roles kept, 3, and not the 5 that was read.
    EXPECT_EQ(CountLines(WriteSectionText(folder, section), "typeCount 3"), 1);
}

TEST(FrigateDef, ConstructionValues) {
    FrigateDef def;
    EXPECT_EQ(def.userInterface.minZoomDistanceMult, 1.5f);
    EXPECT_EQ(def.cargoShip.cargoType, CargoType::Invalid);
    // The -1 here and in the build time keeps a value that was not read apart from a real 0.
    EXPECT_EQ(def.maxAntiMatter, -1.0f);
    EXPECT_EQ(def.frigate.buildTime, -1.0f);
    EXPECT_TRUE(def.shield.renderShield);
    EXPECT_TRUE(def.frigate.roleTypes.empty());
}

}  // namespace
}  // namespace Zorv::Testing
