// The small records that entity definitions embed: their keys, conditions and limits.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/support/buffs/buff_effect_attach_info.h"
#include "game/entity/support/buffs/buff_effect_info.h"
#include "game/entity/support/buffs/buff_level_float_table.h"
#include "game/entity/support/price.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/entity/support/spawn_ships.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/combat/weapon_effects_def.h"
#include "game/player/name_registries.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReadRecordFromText;
using Testing::RecordRoundTrips;
using Testing::ReportRecorder;
using Testing::TextOf;

// Checks the small records by reading them from text, writing them back and comparing the fields,
// the exact text and the reports made on the way. A ReportRecorder placed just before the calls of
// interest collects asserts and errors, so its position decides what is counted. Over-long lists
// and unknown names are reported while the read still succeeds, which is why many tests check both
// the return value and the report. This helper builds the full error text expected for a list that
// exceeds its capacity.
std::u16string TooLong(const std::u16string& key, int count, int capacity) {
    return key + u" exceeds the maximum allowed. " + StringConvert::FromUtf8(std::to_string(count)) +
           u" requested but only " + StringConvert::FromUtf8(std::to_string(capacity)) +
           u" allowed. If a larger number is needed bug a programmer!\n";
}

// Both ends are forgiving, but only the upper one reports: -1 gives 0 silently, while 4 and 1000
// each give values[3] with one assert, hence the count of 2.
TEST(BuffLevelFloatTableTest, LevelsBelowZeroReadZeroAndLevelsAboveTheTableAreClamped) {
    BuffLevelFloatTable table;
    table.values[0] = 1.0f;
    table.values[3] = 4.0f;
    ReportRecorder reports;
    EXPECT_EQ(table.GetValue(-1), 0.0f);
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(table.GetValue(3), 4.0f);
    EXPECT_EQ(table.GetValue(4), 4.0f);
    EXPECT_EQ(table.GetValue(1000), 4.0f);
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 2);
}

// One level differs from the rest, so a value written under the wrong key would show in the text.
TEST(BuffLevelFloatTableTest, KeysAreTheFourLevels) {
    BuffLevelFloatTable table;
    table.SetAll(2.5f);
    table.values[2] = 0.1f;
    EXPECT_EQ(TextOf(table), "Level:0 2.500000\nLevel:1 2.500000\nLevel:2 0.100000\nLevel:3 2.500000\n");
    EXPECT_TRUE(RecordRoundTrips(table));
}

// The bool argument selects the form: false for a single float under the key, true for a nested
// block with one line per level.
TEST(BuffLevelFloatTableTest, TheCompactFormIsOneFloatWithoutLevels) {
    BuffLevelFloatTable table;
    ASSERT_TRUE(Testing::ReadRecordFile(Testing::TextRecordFile("damage 5.000000\n"), [&](Archive& a) {
        ReadLevelTableOrFloat(a, false, u"damage", table);
    }));
    // The single float is spread over the whole table, so later lookups by level need not know
    // which form was read.
    for (float v : table.values) EXPECT_EQ(v, 5.0f);
    // All levels are equal here, so the flat text says nothing about which level is written when
    // they differ.
    const std::string flat = Testing::TextRecordBody(
        Testing::WriteRecordFile(false, [&](Archive& a) { WriteLevelTableOrFloat(a, false, u"damage", table); }));
    EXPECT_EQ(flat, "damage 5.000000\n");
    const std::string nested = Testing::TextRecordBody(
        Testing::WriteRecordFile(false, [&](Archive& a) { WriteLevelTableOrFloat(a, true, u"damage", table); }));
    EXPECT_EQ(nested, "damage\n\tLevel:0 5.000000\n\tLevel:1 5.000000\n\tLevel:2 5.000000\n\tLevel:3 5.000000\n");
}

// The index is part of the text only for the Ability type. For Center it is neither written nor
// expected, and the field keeps its -1 after reading.
TEST(BuffEffectAttachInfoTest, OnlyTheAbilityTypeCarriesAnIndex) {
    BuffEffectAttachInfo center(BuffEffectAttachType::Center);
    EXPECT_EQ(TextOf(center), "attachType \"Center\"\n");
    BuffEffectAttachInfo read;  // a buff action's: type -1, index -1 until read
    ASSERT_TRUE(ReadRecordFromText(read, "attachType \"Center\"\n"));
    EXPECT_EQ(read.attachType, BuffEffectAttachType::Center);
    EXPECT_EQ(read.abilityIndex, -1);

    BuffEffectAttachInfo ability;
    ASSERT_TRUE(ReadRecordFromText(ability, "attachType \"Ability\"\nabilityIndex 2\n"));
    EXPECT_EQ(ability.abilityIndex, 2);
    EXPECT_TRUE(RecordRoundTrips(ability));

    // Placed here so that only the two constructions below are counted. Each breaks one rule:
    // Ability given without an index, and an index of 5 that is not below the ability limit.
    ReportRecorder reports;
    BuffEffectAttachInfo wrong(BuffEffectAttachType::Ability);
    BuffEffectAttachInfo outOfRange(BuffEffectAttachType::Ability, 5);
    EXPECT_EQ(reports.CountAsserts(u"attachType != BuffEffectAttachType::Ability"), 1);
    EXPECT_EQ(reports.CountAsserts(u"abilityIndex < IAbilityContainerDef::MaxNumAbilities"), 1);
}

// Each list is a count followed by that many lines with the singular key. The count drives the
// reading, and an empty list still writes its count of 0.
TEST(TargetFilterTest, ListsAreCountedNamesInOrder) {
    TargetFilter filter;
    ASSERT_TRUE(ReadRecordFromText(filter,
                                   "numOwnerships 2\nownership \"Enemy\"\nownership \"NoOwner\"\n"
                                   "numObjects 1\nobject \"Titan\"\nnumSpaces 0\n"
                                   "numConstraints 1\nconstraint \"LinkedSquad\"\n"));
    ASSERT_EQ(filter.ownerships.Size(), 2);
    EXPECT_EQ(filter.ownerships[1], TargetOwnership::NoOwner);
    EXPECT_EQ(filter.objects[0], TargetObject::Titan);
    EXPECT_EQ(filter.spaces.Size(), 0);
    EXPECT_EQ(filter.constraints[0], TargetConstraint::LinkedSquad);
    EXPECT_TRUE(RecordRoundTrips(filter));
}

// An empty object list raises an assert but does not fail the read, so a caller cannot detect it
// from the return value.
TEST(TargetFilterTest, AFilterWithoutObjectsIsReportedAndKept) {
    ReportRecorder reports;
    TargetFilter filter;
    ASSERT_TRUE(ReadRecordFromText(filter, "numOwnerships 0\nnumObjects 0\nnumSpaces 0\nnumConstraints 0\n"));
    EXPECT_EQ(reports.CountAsserts(u"objects.Size() > 0"), 1);
}

// The third space does not fit, but its line must still be consumed. If reading stopped after two,
// the next key met would be a leftover space line instead of numConstraints.
TEST(TargetFilterTest, AnOverLongListKeepsWhatFitsAndStaysInStep) {
    std::string body = "numOwnerships 0\nnumObjects 0\nnumSpaces 3\nspace \"Normal\"\nspace \"Phase\"\nspace \"Normal\"\n"
                       "numConstraints 1\nconstraint \"IsPsi\"\n";
    ReportRecorder reports;
    TargetFilter filter;
    ASSERT_TRUE(ReadRecordFromText(filter, body));
    EXPECT_EQ(filter.spaces.Size(), 2);
    ASSERT_EQ(filter.constraints.Size(), 1);
    EXPECT_EQ(filter.constraints[0], TargetConstraint::IsPsi);
    // The report names the count key, the 3 requested and the 2 allowed, and is expected once for
    // the list, not once per dropped entry.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, TooLong(u"numSpaces", 3, 2)), 1);
}

// The same rule for entries that are nested blocks: the third block, with both its lines, has to
// be read past before the faction name can be found.
TEST(ResearchPrerequisitesTest, ThreeEntriesKeepTwoAndTheRestReadsInStep) {
    const std::string body =
        "NumResearchPrerequisites 3\n"
        "ResearchPrerequisite\n\tSubject \"ResearchA\"\n\tLevel 1\n"
        "ResearchPrerequisite\n\tSubject \"ResearchB\"\n\tLevel 2\n"
        "ResearchPrerequisite\n\tSubject \"ResearchC\"\n\tLevel 3\n"
        "RequiredFactionNameID \"IDS_FACTION_TESTPREREQUISITES\"\n"
        "RequiredCompletedResearchSubjects 4\n";
    ReportRecorder reports;
    ResearchPrerequisites prerequisites;
    ASSERT_TRUE(ReadRecordFromText(prerequisites, body));
    ASSERT_EQ(prerequisites.entries.Size(), 2);
    // Level 2 belongs to ResearchB, so the first two entries are kept in file order and the third
    // is the one dropped.
    EXPECT_EQ(prerequisites.entries[1].Level, 2);
    // This key comes last in the text, so its value of 4 shows that the reader was still in step
    // after the dropped block.
    EXPECT_EQ(prerequisites.RequiredCompletedResearchSubjects, 4);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, TooLong(u"NumResearchPrerequisites", 3, 2)), 1);
    EXPECT_TRUE(prerequisites.ContainsSubject(EntityDefName(u"ResearchB")));
    // A dropped entry no longer counts as a prerequisite; the lookup sees only what was kept.
    EXPECT_FALSE(prerequisites.ContainsSubject(EntityDefName(u"ResearchC")));

    // The faction name is registered and written back; the file comes back with two entries.
    ASSERT_NE(prerequisites.requiredFactionIndex, -1);
    EXPECT_EQ(std::u16string(GetFactionNameRegistry().Get(prerequisites.requiredFactionIndex)),
              u"IDS_FACTION_TESTPREREQUISITES");
    const std::string written = TextOf(prerequisites);
    EXPECT_NE(written.find("NumResearchPrerequisites 2\n"), std::string::npos);
    EXPECT_NE(written.find("RequiredFactionNameID \"IDS_FACTION_TESTPREREQUISITES\"\n"), std::string::npos);
}

// Records store a faction as an index into one shared registry. A repeated name must resolve to
// the existing index, so two records can be compared by number.
TEST(ResearchPrerequisitesTest, NamingTheSameFactionTwiceGivesOneIndexAndNoneGivesMinusOne) {
    ResearchPrerequisites first;
    ResearchPrerequisites second;
    ResearchPrerequisites none;
    const std::string tail = "RequiredCompletedResearchSubjects 0\n";
    ASSERT_TRUE(ReadRecordFromText(first, "NumResearchPrerequisites 0\nRequiredFactionNameID \"IDS_FACTION_TWICE\"\n" + tail));
    ASSERT_TRUE(ReadRecordFromText(second, "NumResearchPrerequisites 0\nRequiredFactionNameID \"IDS_FACTION_TWICE\"\n" + tail));
    ASSERT_TRUE(ReadRecordFromText(none, "NumResearchPrerequisites 0\nRequiredFactionNameID \"\"\n" + tail));
    EXPECT_EQ(first.requiredFactionIndex, second.requiredFactionIndex);
    EXPECT_EQ(none.requiredFactionIndex, -1);
    // Created after the reads, so that it covers only the writing of the empty name.
    ReportRecorder reports;
    EXPECT_EQ(TextOf(none), "NumResearchPrerequisites 0\nRequiredFactionNameID \"\"\n" + tail);
    EXPECT_TRUE(reports.Asserts().empty());  // -1 writes the empty text without asking the registry
}

// The body asks for eight required ships where seven fit, then goes on with the random list. That
// one random ship arrives intact only if the eighth block was consumed.
TEST(SpawnShipsTest, FleetPointsFirstThenTheTwoBoundedLists) {
    std::string body = "minFleetPoints 2.000000\nmaxFleetPoints 3.000000\nrequiredShipCount 8\n";
    for (int i = 0; i < 8; ++i) body += "requiredShip\n\ttype \"Frigate" + std::to_string(i) + "\"\n\tminCount 1\n\tmaxCount 2\n";
    body += "randomShipCount 1\nrandomShip\n\ttype \"FrigateRandom\"\n\tweight 4\n";
    ReportRecorder reports;
    SpawnShipsWithInternalFleetPoints spawn;
    ASSERT_TRUE(ReadRecordFromText(spawn, body));
    EXPECT_EQ(spawn.maxFleetPoints, 3.0f);
    EXPECT_EQ(spawn.requiredShips.Size(), 7);
    ASSERT_EQ(spawn.randomShips.Size(), 1);
    EXPECT_EQ(spawn.randomShips[0].weight, 4);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, TooLong(u"requiredShipCount", 8, 7)), 1);
    // The record now holds seven required ships, so this round trip covers the shortened list, not
    // the original text.
    EXPECT_TRUE(RecordRoundTrips(spawn));
}

// The keys every weapon type has, after "weaponType".
const std::string kCommonWeaponEffectKeys =
    "burstCount 1\nburstDelay 0.000000\nfireDelay 0.000000\nmuzzleEffectName \"M\"\n"
    "muzzleSoundMinRespawnTime 0.000000\nmuzzleSounds\n\tsoundCount 0\nhitEffectName \"H\"\n"
    "hitHullEffectSounds\n\tsoundCount 0\nhitShieldsEffectSounds\n\tsoundCount 0\n";

// weaponType decides which keys follow the common ones. Comparing the written text with the whole
// body catches a missing key, a key of another type and a changed order alike.
TEST(WeaponEffectsDefTest, EachWeaponTypeHasOnlyItsOwnKeys) {
    const std::string& common = kCommonWeaponEffectKeys;
    const std::string beam = "weaponType \"Beam\"\n" + common +
                             "beamEffectSounds\n\tsoundCount 1\n\tsound \"BEAM\"\nbeamGlowTextureName \"G\"\n"
                             "beamCoreTextureName \"C\"\nbeamWidth 3.000000\nbeamGlowColor ffff0000\n"
                             "beamCoreColor 0\nbeamTilingRate 1.000000\n";
    const std::string missile = "weaponType \"Missile\"\n" + common +
                                "missileTravelEffectName \"T\"\nmissileStartTurningDistance 1.000000\n"
                                "missileSlowTurnRate 2.000000\nmissileMaxSlowTurnTime 3.000000\n";
    const std::string projectile = "weaponType \"Projectile\"\n" + common + "projectileTravelEffectName \"P\"\n";
    for (const std::string& body : {beam, missile, projectile}) {
        // A fresh recorder for each body, so a report from one weapon type is not blamed on the
        // next.
        ReportRecorder reports;
        WeaponEffectsDef effects;
        ASSERT_TRUE(ReadRecordFromText(effects, body));
        EXPECT_TRUE(reports.IsEmpty()) << body;
        EXPECT_EQ(TextOf(effects), body);
        EXPECT_TRUE(RecordRoundTrips(effects));
    }
    WeaponEffectsDef beamEffects;
    ASSERT_TRUE(ReadRecordFromText(beamEffects, beam));
    // The text ffff0000 is hexadecimal with alpha first, then red, green and blue, which gives
    // opaque red. An all-zero colour is written as a plain 0, without padding.
    EXPECT_EQ(beamEffects.beamGlowColor, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(beamEffects.beamEffectSounds.Size(), 1);
}

// Type names are matched with their case, so "beam" is not "Beam". The type becomes Invalid and
// one error is reported, but the common keys that follow are still read, as the burstCount of 1
// shows.
TEST(WeaponEffectsDefTest, AnUnknownWeaponTypeKeepsOnlyTheCommonKeys) {
    ReportRecorder reports;
    WeaponEffectsDef effects;
    ASSERT_TRUE(ReadRecordFromText(effects, "weaponType \"beam\"\n" + kCommonWeaponEffectKeys));
    EXPECT_EQ(effects.weaponType, WeaponType::Invalid);
    EXPECT_EQ(effects.burstCount, 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"Failed to convert 'beam' to a WeaponType::enum value.\n"),
              1);
    const std::string written = TextOf(effects);
    // The search covers the rejected name and also any key starting with "beam", so neither may
    // appear in the output.
    EXPECT_EQ(written.find("beam"), std::string::npos);
    EXPECT_NE(written.find("hitShieldsEffectSounds"), std::string::npos);
}

// The attach place is nested one tab deeper and includes its index because the type is Ability.
// Unset effect names are still written, as empty text, so the set of keys stays the same.
TEST(BuffEffectInfoTest, AttachPlaceThreeEffectsAndASound) {
    BuffInstantActionState::BuffEffectInfo info;
    info.effectAttachInfo = BuffEffectAttachInfo(BuffEffectAttachType::Ability, 1);
    info.mediumEffectName.SetName(u"Medium");
    info.soundID.SetName(u"SOUND");
    EXPECT_EQ(TextOf(info), "effectAttachInfo\n\tattachType \"Ability\"\n\tabilityIndex 1\nsmallEffectName \"\"\n"
                            "mediumEffectName \"Medium\"\nlargeEffectName \"\"\nsoundID \"SOUND\"\n");
    EXPECT_TRUE(RecordRoundTrips(info));
}

TEST(PriceTest, ThreeResourcesByName) {
    Price price(100.0f, 20.0f, 5.0f);
    EXPECT_EQ(TextOf(price), "credits 100.000000\nmetal 20.000000\ncrystal 5.000000\n");
    EXPECT_EQ(price.Get(Resource::Metal), 20.0f);
    price.Set(Resource::Crystal, 7.0f);
    EXPECT_EQ(price.crystal, 7.0f);
    // From here both calls use a resource outside the three. Get gives 0 and Set changes nothing,
    // each with one assert, so the price keeps 100, 20 and the 7 set above.
    ReportRecorder reports;
    EXPECT_EQ(price.Get(Resource::Invalid), 0.0f);
    price.Set(3, 1.0f);
    EXPECT_EQ(price, Price(100.0f, 20.0f, 7.0f));
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST(ResourceTest, NamesAndStringIdsOfTheThreeResources) {
    struct Case {
        int value;
        const char16_t* name;
        const char16_t* stringId;
    };
    const Case cases[] = {{Resource::Credits, u"Credits", u"IDS_RESOURCENAME_CREDITS"},
                          {Resource::Metal, u"Metal", u"IDS_RESOURCENAME_METAL"},
                          {Resource::Crystal, u"Crystal", u"IDS_RESOURCENAME_CRYSTAL"}};
    ReportRecorder reports;
    for (const Case& c : cases) {
        EXPECT_EQ(std::u16string(Resource::ToString(c.value)), c.name);
        // Stops the test on null, because building a string from a null pointer on the next line
        // would be undefined behaviour.
        ASSERT_NE(Resource::GetNameStringID(c.value), nullptr) << c.value;
        EXPECT_EQ(std::u16string(Resource::GetNameStringID(c.value)), c.stringId);
    }
    EXPECT_TRUE(reports.IsEmpty());
    // Invalid has a name but no string; a value outside the table is reported and has neither.
    EXPECT_EQ(std::u16string(Resource::ToString(Resource::Invalid)), u"Invalid");
    EXPECT_EQ(Resource::GetNameStringID(Resource::Invalid), nullptr);
    // Checked before the loop, so that the Invalid lookups are shown to add nothing to the count
    // below.
    EXPECT_TRUE(reports.IsEmpty());
    for (int value : {3, -2, 100}) {
        EXPECT_EQ(Resource::GetNameStringID(value), nullptr) << value;
        EXPECT_EQ(Resource::ToString(value), nullptr) << value;
    }
    // Three values with two calls each, and each call reports once: 3 * 2 = 6.
    EXPECT_EQ(reports.CountAsserts(u"false"), 6);
}

// Indices are handed out from 0 in order of registration. Registering "A" again returns its 0
// instead of adding an entry, and the empty name is refused with -1, so it takes up no index.
TEST(NameRegistryTest, EmptyNamesAreNeverFoundAndOutsideIsEmptyWithAReport) {
    NameRegistry registry;
    EXPECT_EQ(registry.Register(u""), -1);
    EXPECT_EQ(registry.Register(u"A"), 0);
    EXPECT_EQ(registry.Register(u"B"), 1);
    EXPECT_EQ(registry.Register(u"A"), 0);
    EXPECT_EQ(registry.Find(u""), -1);
    // The lookup is case-sensitive: "A" is registered, but "a" is not found.
    EXPECT_EQ(registry.Find(u"a"), -1);
    ReportRecorder reports;
    EXPECT_EQ(std::u16string(registry.Get(-1)), u"");
    // Two names are stored, at 0 and 1, so 2 is the first index past the end. Get returns empty
    // text here, not null, which keeps the string construction valid.
    EXPECT_EQ(std::u16string(registry.Get(2)), u"");
    EXPECT_EQ(reports.Asserts().size(), 2u);
}

}  // namespace
}  // namespace Zorv
