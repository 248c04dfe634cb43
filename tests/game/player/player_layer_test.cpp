// The player layer's vocabulary, the diplomacy taunt table and the per-player value arrays.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "game/ai/taunt_type.h"
#include "game/core/game_event_id.h"
#include "game/entity/types/definition_test_util.h"
#include "game/player/name_registries.h"
#include "game/player/per_player_arrays.h"
#include "game/player/player_constants.h"
#include "game/player/player_diplomacy_def.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

// Compares names, identifiers, taunt tables and stored arrays with literal expectations, so a
// changed spelling or a shifted position fails at once. The vocabulary tests call static lookups
// with no setup. The taunt tests fill a string table, set the race words on a definition and build
// the table before reading it; what they get back are positions in that string table. The array
// tests go through text and binary archives and end with the checksums. Recorders are created just
// before the calls whose asserts matter.
TEST(PlayerConstants, AllianceAndRaceTypeNames) {
    EXPECT_EQ(Str(AllianceType::ToString(22)), u"TradeIncomePact");
    EXPECT_EQ(Str(AllianceType::GetStringID(22)), u"IDS_RESEARCHSUBJECT_PACT_TRADE_NAME");
    EXPECT_EQ(Str(AllianceType::GetStringID(0)), u"IDSAllianceTypeNameTrade");
    EXPECT_EQ(Str(AllianceType::ToString(-1)), u"Invalid");
    EXPECT_EQ(Str(PlayerRaceType::ToString(PlayerRaceType::Other)), u"Other");
    ReportRecorder reports;
    // The value -1 has a name, "Invalid", but no display identifier, so this lookup asserts and
    // returns null.
    EXPECT_EQ(AllianceType::GetStringID(-1), nullptr);
    // 23 is one past the last alliance type and 4, below, one past the last race; each gives null
    // and one assert, which makes three in all.
    EXPECT_EQ(AllianceType::ToString(23), nullptr);
    EXPECT_EQ(PlayerRaceType::ToString(4), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
}

// Every alliance type's file name and display identifier, and the race types' names.
TEST(PlayerConstants, EveryAllianceTypeHasItsNameAndDisplayIdentifier) {
    // One expected line of the vocabulary: the name used in files and the identifier of the
    // displayed text.
    struct Row {
        const Char* name;
        const Char* id;
    };
    // A row's position is the value of the type, from Trade at 0 to TradeIncomePact at 22, so a
    // new type needs its row at the same place. The identifiers cannot be derived from the names:
    // the first seven follow one pattern, the rest another with its own words, such as BEAM for
    // BeamWeaponPact.
    const Row rows[] = {
        {u"Trade", u"IDSAllianceTypeNameTrade"},
        {u"ExternalVision", u"IDSAllianceTypeNameExternalVision"},
        {u"InternalVision", u"IDSAllianceTypeNameInternalVision"},
        {u"CeaseFire", u"IDSAllianceTypeNameCeaseFire"},
        {u"PeaceTreaty", u"IDSAllianceTypeNamePeaceTreaty"},
        {u"ResearchPact", u"IDSAllianceTypeNameResearchPact"},
        {u"EfficiencyPact", u"IDSAllianceTypeNameEfficiencyPact"},
        {u"AntimatterPact", u"IDS_RESEARCHSUBJECT_PACT_ANTIMATTER_NAME"},
        {u"ArmorPact", u"IDS_RESEARCHSUBJECT_PACT_ARMOR_NAME"},
        {u"BeamWeaponPact", u"IDS_RESEARCHSUBJECT_PACT_BEAM_NAME"},
        {u"CulturePact", u"IDS_RESEARCHSUBJECT_PACT_CULTURE_NAME"},
        {u"MetalCrystalPact", u"IDS_RESEARCHSUBJECT_PACT_METALCRYSTAL_NAME"},
        {u"ThrusterPact", u"IDS_RESEARCHSUBJECT_PACT_THRUSTER_NAME"},
        {u"PhaseJumpPact", u"IDS_RESEARCHSUBJECT_PACT_PHASEJUMP_NAME"},
        {u"PlanetBombingPact", u"IDS_RESEARCHSUBJECT_PACT_PLANETBOMBING_NAME"},
        {u"ShieldPact", u"IDS_RESEARCHSUBJECT_PACT_SHIELD_NAME"},
        {u"MarketPact", u"IDS_RESEARCHSUBJECT_PACT_MARKET_NAME"},
        {u"EnergyWeaponCooldownPact", u"IDS_RESEARCHSUBJECT_PACT_ENERGY_WEAPON_COOLDOWN_NAME"},
        {u"MassReductionPact", u"IDS_RESEARCHSUBJECT_PACT_MASS_REDUCTION_NAME"},
        {u"SupplyPact", u"IDS_RESEARCHSUBJECT_PACT_SUPPLY_NAME"},
        {u"TacticalSlotsPact", u"IDS_RESEARCHSUBJECT_PACT_TACTICALSLOTS_NAME"},
        {u"WeaponCooldownPact", u"IDS_RESEARCHSUBJECT_PACT_WEAPONCOOLDOWN_NAME"},
        {u"TradeIncomePact", u"IDS_RESEARCHSUBJECT_PACT_TRADE_NAME"},
    };
    // Stops the test before the loop could index past the rows when the vocabulary has grown.
    ASSERT_EQ(static_cast<int>(std::size(rows)), static_cast<int>(AllianceType::Count));
    ReportRecorder reports;
    for (int type = 0; type < AllianceType::Count; ++type) {
        EXPECT_EQ(Str(AllianceType::ToString(type)), rows[type].name) << type;
        EXPECT_EQ(Str(AllianceType::GetStringID(type)), rows[type].id) << type;
    }
    const Char* races[] = {u"Tech", u"Psi", u"Phase", u"Other"};
    for (int race = 0; race < 4; ++race) EXPECT_EQ(Str(PlayerRaceType::ToString(race)), races[race]) << race;
    EXPECT_EQ(Str(PlayerRaceType::ToString(-1)), u"Invalid");
    // Valid values, and -1 when asked for its name, must raise no report.
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(PlayerConstants, VocabulariesKeepTheirFileSpellings) {
    EXPECT_EQ(Str(TauntType::ToString(66)), u"PirateRaidStart");
    EXPECT_EQ(Str(TauntType::ToString(TauntType::AllyRequestOverridden)), u"AllyRequestOverridden");
    // The spelling has to stay letter for letter as it stands. The plain numbers pin positions
    // too, so an entry inserted further up would fail here.
    EXPECT_EQ(Str(GameEventId::ToString(154)), u"UseAbilityCannotUseAbitraryLocationOnEntity");
    EXPECT_EQ(Str(GameEventId::ToString(GameEventId::UseAbilityUnmetOwnerUncontrolledMinorFaction)),
              u"UseAbilityUnmetOwnerUncontrolledMinorFaction");
    EXPECT_EQ(Str(GameEventId::ToString(226)), u"MissionDiscovered");
}

TEST(NameRegistries, EmptyNamesAreNeverRegisteredAndNewNamesAppend) {
    NameRegistry registry;
    // An empty name takes no slot: the first real name still gets index 0.
    EXPECT_EQ(registry.Register(u""), -1);
    EXPECT_EQ(registry.Find(u""), -1);
    EXPECT_EQ(registry.Register(u"FactionA"), 0);
    EXPECT_EQ(registry.Register(u"FactionB"), 1);
    // Registering a known name returns its old index and adds nothing.
    EXPECT_EQ(registry.Register(u"FactionA"), 0);
    // The lookup tells upper from lower case.
    EXPECT_EQ(registry.Find(u"factiona"), -1);
    ReportRecorder reports;
    // Two names are registered, so -1 and 2 lie just outside on either side. Each gives an empty
    // string and one assert.
    EXPECT_EQ(Str(registry.Get(-1)), u"");
    EXPECT_EQ(Str(registry.Get(2)), u"");
    EXPECT_EQ(reports.Asserts().size(), 2u);
}

class TauntTableTest : public testing::Test {
protected:
    // Replaces the whole string table, so a test may call it again with a shorter set. The
    // position in ids becomes the index that the taunt table stores.
    void SetStrings(const std::vector<std::u16string>& ids) {
        strings.Resize(static_cast<int>(ids.size()));
        for (int i = 0; i < strings.Size(); ++i) strings[i].ID = ids[static_cast<size_t>(i)].c_str();
    }
    StringSystem::StringTable strings;
};

TEST_F(TauntTableTest, IdsOfTheRaceWordOrItsFallbackFillTheirTauntType) {
    SetStrings({u"IDS_TAUNT_TECH_AllianceAcceptTrade",         // 0: prefix
                u"IDS_TAUNT_HUMAN_AllianceAcceptTrade_2",      // 1: fallback, with a suffix
                u"IDS_TAUNT_PSI_AllianceAcceptTrade",          // 2: another race
                u"IDS_TAUNT_TECH_NotATauntType",               // 3: unknown type
                u"IDS_OTHER_TECH_AllianceAcceptTrade",         // 4: not a taunt
                u"IDS_TAUNT_TECH_PirateRaidStart",             // 5
                u"IDS_TAUNT_TECHNO_PirateRaidStart",           // 6: a longer word
                u"IDS_TAUNT_TECH"});                           // 7: no type
    PlayerDiplomacyDef def;
    def.raceNameParsePrefix = u"TECH";
    // The fallback is taken alongside the prefix and not merely when the prefix finds nothing:
    // strings 0 and 1 both end up under the same type.
    def.raceNameParsePrefixFallback = u"HUMAN";
    ReportRecorder reports;
    def.BuildTauntTable(strings);
    const auto& trade = def.GetTaunts(TauntType::AllianceAcceptTrade);
    // Entries follow the order of the string table, whichever of the two words matched.
    ASSERT_EQ(trade.Size(), 2);
    EXPECT_EQ(trade[0], 0);
    EXPECT_EQ(trade[1], 1);
    ASSERT_EQ(def.GetTaunts(TauntType::PirateRaidStart).Size(), 1);
    EXPECT_EQ(def.GetTaunts(TauntType::PirateRaidStart)[0], 5);
    int filled = 0;
    for (int type = 0; type < TauntType::Count; ++type) filled += def.GetTaunts(type).Size();
    // Counted over all types, only strings 0, 1 and 5 were taken. TECHNO shows that the race word
    // must match as a whole and not just at its beginning.
    EXPECT_EQ(filled, 3);
}

TEST_F(TauntTableTest, SevenVariantsPerTypeAndARebuildAppendsUpToSeven) {
    std::vector<std::u16string> ids;
    // Eight variants, numbered 0 to 7, for a list that keeps seven; the last one is left out.
    for (int i = 0; i < 8; ++i) ids.push_back(u"IDS_TAUNT_TECH_RandomThreat_" + StringConvert::FromUtf8(std::to_string(i)));
    SetStrings(ids);
    PlayerDiplomacyDef def;
    def.raceNameParsePrefix = u"TECH";
    def.BuildTauntTable(strings);
    const auto& threats = def.GetTaunts(TauntType::RandomThreat);
    ASSERT_EQ(threats.Size(), 7);
    EXPECT_EQ(threats[6], 6);
    // Building again keeps what is there. A full list would show 7 whether it was appended to or
    // replaced, so the single string below settles it: one entry per build makes 2.
    def.BuildTauntTable(strings);
    EXPECT_EQ(def.GetTaunts(TauntType::RandomThreat).Size(), 7);

    PlayerDiplomacyDef small;
    small.raceNameParsePrefix = u"TECH";
    SetStrings({u"IDS_TAUNT_TECH_RandomThreat"});
    small.BuildTauntTable(strings);
    small.BuildTauntTable(strings);
    EXPECT_EQ(small.GetTaunts(TauntType::RandomThreat).Size(), 2);
}

// With an empty race word the underscore before the type follows the one after TAUNT directly, so
// only the id with two in a row matches. The fallback is set to a word that neither id contains,
// which leaves the match to the prefix alone.
TEST_F(TauntTableTest, AnEmptyPrefixMatchesIdsWhoseRestBeginsWithAnUnderscore) {
    SetStrings({u"IDS_TAUNT__RandomFriendly", u"IDS_TAUNT_TECH_RandomFriendly"});
    PlayerDiplomacyDef def;
    def.raceNameParsePrefixFallback = u"NOBODY";
    def.BuildTauntTable(strings);
    const auto& friendly = def.GetTaunts(TauntType::RandomFriendly);
    ASSERT_EQ(friendly.Size(), 1);
    EXPECT_EQ(friendly[0], 0);
}

TEST_F(TauntTableTest, OverlongWordsAreSkippedSafely) {
    // The first id has an overlong race word, the second an overlong type word after a matching
    // race, so both parts of the parsing meet 400 characters. Neither may raise an assert or yield
    // a taunt.
    SetStrings({u"IDS_TAUNT_" + std::u16string(400, u'A') + u"_RandomThreat",
                u"IDS_TAUNT_TECH_" + std::u16string(400, u'B')});
    PlayerDiplomacyDef def;
    def.raceNameParsePrefix = u"TECH";
    ReportRecorder reports;
    def.BuildTauntTable(strings);
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_EQ(def.GetTaunts(TauntType::RandomThreat).Size(), 0);
}

TEST(PerPlayerArrays, RoundTripInBothFormsWithTenValues) {
    TempFolder folder;
    FloatPerNormalPlayerArray values;
    // Runs from -1 at index 0 to 3.5 at index 9 in steps of one half. Such values survive both the
    // six decimals of the text form and the binary form exactly, which is why the comparison below
    // needs no tolerance.
    for (int i = 0; i < kNormalPlayerCount; ++i) values[i] = 0.5f * static_cast<float>(i) - 1.0f;
    const std::string text = WriteSectionText(folder, values);
    EXPECT_EQ(CountLines(text, "playerCount 10"), 1);
    EXPECT_EQ(CountLines(text, "value -1.000000"), 1);
    int valueLines = 0;
    // The blank belongs to the search word, and stepping on by one character after each hit finds
    // every further value line.
    for (size_t at = text.find("value "); at != std::string::npos; at = text.find("value ", at + 1)) ++valueLines;
    EXPECT_EQ(valueLines, 10);
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const std::string bytes = WriteToArchive(folder, binary, [&](Archive& a) { values.WriteContents(a); });
        FloatPerNormalPlayerArray back;
        // Only the text form needs the header put in front; the binary bytes go in as they were
        // written.
        EXPECT_FALSE(ReadFromText(folder, binary ? bytes : TextHeader() + bytes,
                                  [&](Archive& a) { back.ReadContents(a); }));
        for (int i = 0; i < kNormalPlayerCount; ++i) EXPECT_EQ(back[i], values[i]) << i;
    }
    FloatPerQuestPlayerArray quest;
    // The quest array has one element more, 11, and stores its count under a key of its own.
    EXPECT_EQ(CountLines(WriteSectionText(folder, quest), "questPlayerCount 11"), 1);
}

TEST(PerPlayerArrays, AWrongCountIsReportedAndReadInStep) {
    TempFolder folder;
    IntPerNormalPlayerArray values;
    // One value more than the array's ten, followed by an unrelated key that shows where the
    // reader stands afterwards.
    std::string text = TextHeader() + "playerCount 11\n";
    for (int i = 0; i < 11; ++i) text += "value " + std::to_string(i + 1) + "\n";
    text += "after 7\n";
    ReportRecorder reports;
    int after = 0;
    EXPECT_FALSE(ReadFromText(folder, text, [&](Archive& a) {
        values.ReadContents(a);
        a.ReadInt(u"after", after);
    }));
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"elementCount == data->Size()"});
    // The ten values that fit are kept, so index 9 holds 10. The eleventh is read and dropped,
    // otherwise the key after it would not be found.
    EXPECT_EQ(values[9], 10);
    EXPECT_EQ(after, 7);
}

TEST(PerPlayerArrays, CheckSums) {
    IntPerNormalPlayerArray ints;
    EXPECT_EQ(ints.GetCheckSum(), 0u);
    ints[0] = -1;
    ints[1] = 3;
    // The sum is unsigned: -1 counts as 4294967295, and adding 3 wraps round to 2.
    EXPECT_EQ(ints.GetCheckSum(), 2u);
    FloatPerNormalPlayerArray a;
    FloatPerNormalPlayerArray b;
    // Equal contents must give equal sums; changing a single element of one array then has to tell
    // them apart.
    EXPECT_EQ(a.GetCheckSum(), b.GetCheckSum());
    b[4] = 1.0f;
    EXPECT_NE(a.GetCheckSum(), b.GetCheckSum());
    BoolPerNormalPlayerArray flags;
    flags[3] = true;
    // Clear has to reset a flag that was set, so slot 3 is switched on first.
    flags.Clear();
    EXPECT_FALSE(flags[3]);
}

}  // namespace
}  // namespace Zorv::Testing
