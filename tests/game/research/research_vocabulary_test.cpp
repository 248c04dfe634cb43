// The research vocabulary and the two modifier tables research subjects are written in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/support/entity_enums.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/entity/types/definition_test_util.h"
#include "game/research/research_modifier_tables.h"
#include "game/research/research_vocabulary.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

// Reads the body behind a text header into the caller's table and returns what the table writes
// back. The header is added only for reading, so the result can be compared with the bare body.
// The false expected from ReadSection does not tell whether the modifier type was recognised: the
// test for unknown types below expects it too.
template <class Table>
std::string RoundTripText(const TempFolder& folder, const std::string& body, Table& table) {
    EXPECT_FALSE(ReadSection(folder, TextHeader() + body, table));
    return WriteSectionText(folder, table);
}

// Each case must come back character for character, which pins the key order, the six decimals and
// which linked key a type carries. A linked key that is dropped, or written for a type that has
// none, changes the text and fails the comparison.
TEST(ResearchModifierTables, LinkedKeysFollowTheModifierType) {
    struct Case {
        const char* name;
        std::string body;
    };
    // Three cases carry a different linked key each; the second carries none, so its text must end
    // after perLevelValue.
    const Case floats[] = {
        {"weapon type with its class",
         "modifierType \"WeaponIgnoresShieldsAdjustment\"\nbaseValue 0.100000\nperLevelValue 0.050000\n"
         "linkedWeaponClass \"BEAM\"\n"},
        {"unlinked last type",
         "modifierType \"WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases\"\nbaseValue 1.000000\n"
         "perLevelValue 0.000000\n"},
        {"upgrade path type",
         "modifierType \"PlanetUpgradeCostAdjustment\"\nbaseValue -0.100000\nperLevelValue -0.050000\n"
         "linkedPlanetUpgradeType \"Smuggler\"\n"},
        {"population cap by planet type",
         "modifierType \"PlanetPopulationCapAdjustment\"\nbaseValue 0.200000\nperLevelValue 0.100000\n"
         "linkedPlanetType \"Ice\"\n"},
    };
    for (const Case& c : floats) {
        SCOPED_TRACE(c.name);
        // The folder and table are new for each case, so a linked value read by one case cannot
        // turn up in the text of the next.
        TempFolder folder;
        ResearchFloatModifierTable table;
        EXPECT_EQ(RoundTripText(folder, c.body, table), c.body);
    }
    // The two buff cases and DestabilizationProtection mark where buffToApply applies: the first
    // and last buff types must keep the key, and the type after them must write nothing but its
    // modifierType line.
    const Case bools[] = {
        {"pact unlock", "modifierType \"UnlockPact\"\nallianceType \"ResearchPact\"\npactUnlockEntityDefName \"PactDef\"\n"},
        {"research victory", "modifierType \"ResearchVictory\"\n"},
        {"colonizable planet type", "modifierType \"PlanetIsColonizable\"\nlinkedPlanetType \"Volcanic\"\n"},
        {"faction", "modifierType \"SetFaction\"\nfactionNameID \"FactionRebel\"\n"},
        {"research unlock", "modifierType \"UnlockResearch\"\nresearchUnlockDefName \"ResearchSubjectSecret\"\n"},
        {"first buff type", "modifierType \"ApplyBuffToAllOwnedShipsWhenOwnedPlanetFalls\"\nbuffToApply \"BuffA\"\n"},
        {"last buff type", "modifierType \"ApplyBuffToPlanetsAfterScuttle\"\nbuffToApply \"BuffB\"\n"},
        {"after the buff types", "modifierType \"DestabilizationProtection\"\n"},
    };
    for (const Case& c : bools) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ResearchBoolModifierTable table;
        EXPECT_EQ(RoundTripText(folder, c.body, table), c.body);
    }
}

TEST(ResearchModifierTables, UnknownTypesReadAsInvalid) {
    TempFolder folder;
    // Declared ahead of both reads, because the error count at the end covers the bool table and
    // the float table together.
    ReportRecorder reports;
    // A bool modifier of unknown type reads nothing more; the next key is still there.
    ResearchBoolModifierTable boolTable;
    // Starts at 0, so the 5 checked below can only come from the text.
    int next = 0;
    EXPECT_FALSE(ReadFromText(folder, TextHeader() + "modifierType \"UnlockPacts\"\nnext 5\n", [&](Archive& a) {
        boolTable.ReadContents(a);
        a.ReadInt(u"next", next);
    }));
    EXPECT_EQ(boolTable.modifierType, -1);
    EXPECT_EQ(next, 5);
    // A float modifier of unknown type still reads its two values.
    ResearchFloatModifierTable floatTable;
    EXPECT_FALSE(ReadSection(folder, TextHeader() + "modifierType \"Nope\"\nbaseValue 2.000000\nperLevelValue 3.000000\n",
                             floatTable));
    EXPECT_EQ(floatTable.modifierType, -1);
    // At level 1 the value is 2.0 + 3.0 = 5.0, which shows that both numbers were read although
    // the type was not recognised.
    EXPECT_EQ(floatTable.GetValue(1), 5.0f);
    EXPECT_EQ(floatTable.linkedWeaponClass, -1);
    // One error for each of the two unknown type names.
    EXPECT_EQ(reports.Errors().size(), 2u);
}

TEST(ResearchVocabulary, StringIdsPenaltiesAndLabRoles) {
    using Type = ResearchFloatModifierType;
    EXPECT_EQ(Str(Type::ToStringID(Type::MutinanceLevel)), u"IDS_RESEARCHFLOATMODIFIER_MUTINANCELEVEL");
    EXPECT_EQ(Str(Type::ToStringID(0)), u"IDS_RESEARCHFLOATMODIFIER_ALLEGIANCEFROMCULTUREMAXPERC");
    // This identifier is spelled differently from the type's name, so it cannot be derived by
    // capitalising the name. The expected text has to match the identifier letter for letter.
    EXPECT_EQ(Str(Type::ToStringID(Type::TacticalStructureArmorAdjustment)),
              u"IDS_RESEARCHFLOATMODIFIER_TACATICALSTRUCTUREARMORADJUSTMENT");
    EXPECT_EQ(Str(Type::ToStringID(Type::CivilianLabsPerCapitalShip)), u"IDS_RESEARCHFLOATMODIFIER_LABSPERCAPITALSHIP");
    {
        // The block gives this recorder a life of its own, apart from the one declared later in
        // the test. Order matters inside it: the two known types without an identifier must return
        // null silently, and only after that is checked may Count, which is out of range, return
        // null with an assert.
        ReportRecorder reports;
        EXPECT_EQ(Type::ToStringID(Type::CapitalShipMaxSlotLevel), nullptr);
        EXPECT_EQ(Type::ToStringID(Type::ShipMaxSlotLevel), nullptr);
        EXPECT_TRUE(reports.IsEmpty());
        EXPECT_EQ(Type::ToStringID(Type::Count), nullptr);
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }
    int penalties = 0;
    // Begins at -1, the value an unknown type name reads as, so the invalid type is asked about as
    // well.
    for (int type = -1; type < Type::Count; ++type) penalties += Type::IsPenaltyWhenPositive(type) ? 1 : 0;
    EXPECT_EQ(penalties, 6);
    EXPECT_TRUE(Type::IsPenaltyWhenPositive(Type::ResearchCostAdjustment));

    // The order is part of the result: the combat lab comes first, the non-combat lab second. Code
    // that takes only element 0 depends on it.
    const FixedVector<int, 2> fleet = GetLabModuleTypesForResearchField(ResearchField::Fleet);
    ASSERT_EQ(fleet.Size(), 2);
    EXPECT_EQ(fleet[0], PlanetModuleRoleType::RESEARCHCOMBAT);
    EXPECT_EQ(fleet[1], PlanetModuleRoleType::RESEARCHNONCOMBAT);
    EXPECT_EQ(GetLabModuleTypesForResearchField(ResearchField::Diplomacy)[0], PlanetModuleRoleType::RESEARCHNONCOMBAT);
    EXPECT_EQ(GetLabModuleTypesForResearchField(ResearchField::Artifact).Size(), 0);
    // Created after the Artifact call, so it counts only the call below. Artifact and 8 both give
    // an empty list, but 8 also raises an assert.
    ReportRecorder reports;
    EXPECT_EQ(GetLabModuleTypesForResearchField(8).Size(), 0);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    // Pins the number 39 to its name; a type inserted or removed before it would shift the
    // numbering and fail here.
    EXPECT_EQ(Str(ResearchBoolModifierType::ToString(39)), u"FriendlyWithRebelNeutrals");
    EXPECT_EQ(Str(ResearchField::ToString(ResearchField::ResearchUnlock)), u"ResearchUnlock");
}


// Every display-name identifier: the listed types share or correct another's identifier, two
// have none, and every other one is the prefix and its own name in capitals.
TEST(ResearchVocabulary, EveryFloatModifierHasItsDisplayIdentifier) {
    using Type = ResearchFloatModifierType;
    struct Named {
        int type;
        const char* id;  // null: none
    };
    // Keyed by type number, so a type inserted in the middle shifts every later entry. Several
    // types may expect one identifier: 61, 137, 138 and 139 all use the weapon damage one.
    const Named exceptions[] = {
        {4, "IDS_RESEARCHFLOATMODIFIER_ARMORBASEADJUSTMENT"},
        {14, "IDS_RESEARCHFLOATMODIFIER_CHANCETOCONVERTSHIPSHYPERSPACINGFROMPLANET"},
        {24, "IDS_RESEARCHFLOATMODIFIER_CULTURESPREADRATEADJUSTMENT"},
        {28, "IDS_RESEARCHFLOATMODIFIER_CHANCETOIGNORESHIELDSASDAMAGETARGET"},
        {30, "IDS_RESEARCHFLOATMODIFIER_CAPITALSHIPANGULARTHRUSTADJUSTMENT"},
        {34, nullptr},
        {36, "IDS_RESEARCHFLOATMODIFIER_POPULATIONTAXRATEADJUSTMENT"},
        {40, "IDS_RESEARCHFLOATMODIFIER_EXTRACTIONRATERESOURCEFOCUS"},
        {43, "IDS_RESEARCHFLOATMODIFIER_CREDITSGAINEDONPLANETSTRIPPED"},
        {44, "IDS_RESEARCHFLOATMODIFIER_METALGAINEDONPLANETSTRIPPED"},
        {45, "IDS_RESEARCHFLOATMODIFIER_CRYSTALGAINEDONPLANETSTRIPPED"},
        {50, "IDS_RESEARCHFLOATMODIFIER_EXPERIENCEAWARDEDADJUSTMENT"},
        {61, "IDS_RESEARCHFLOATMODIFIER_WEAPONDAMAGEADJUSTMENT"},
        {63, "IDS_RESEARCHFLOATMODIFIER_HYPERSPACEANTIMATTERCOSTADJUSTMENT"},
        {65, "IDS_RESEARCHFLOATMODIFIER_HYPERSPACECHARGEUPRATEADJUSTMENT"},
        {70, "IDS_RESEARCHFLOATMODIFIER_LABSPERCAPITALSHIP"},
        {71, "IDS_RESEARCHFLOATMODIFIER_LABSPERCAPITALSHIP"},
        {81, "IDS_RESEARCHFLOATMODIFIER_POPULATIONTAXRATEADJUSTMENT"},
        {106, "IDS_RESEARCHFLOATMODIFIER_SHIPBUILDRATEADJUSTMENT"},
        {108, nullptr},
        {109, "IDS_RESEARCHFLOATMODIFIER_SHIPMAXSLOTS"},
        {123, "IDS_RESEARCHFLOATMODIFIER_TACATICALSTRUCTUREWEAPONDAMAGEADJUSTMENT"},
        {124, "IDS_RESEARCHFLOATMODIFIER_TACATICALSTRUCTUREHULLPOINTSMAXADJUSTMENT"},
        {125, "IDS_RESEARCHFLOATMODIFIER_TACATICALSTRUCTUREARMORADJUSTMENT"},
        {126, "IDS_RESEARCHFLOATMODIFIER_TEMPORARYRELATIONSHIPFROMGIVERESOURCESMAXADJUSTMENT"},
        {129, "IDS_RESEARCHFLOATMODIFIER_TEMPORARYRELATIONSHIPFROMGIVECRYSTALVALUESMAXADJUSTMENT"},
        {131, "IDS_RESEARCHFLOATMODIFIER_CAPITALSHIPANGULARTHRUSTADJUSTMENT"},
        {133, "IDS_RESEARCHFLOATMODIFIER_TRADEGOODSVALUEADJUSTMENT"},
        {137, "IDS_RESEARCHFLOATMODIFIER_WEAPONDAMAGEADJUSTMENT"},
        {138, "IDS_RESEARCHFLOATMODIFIER_WEAPONDAMAGEADJUSTMENT"},
        {139, "IDS_RESEARCHFLOATMODIFIER_WEAPONDAMAGEADJUSTMENT"},
        {143, "IDS_RESEARCHFLOATMODIFIER_WEAPONRATEOFFIREADJUSTMENT"},
        {144, "IDS_RESEARCHFLOATMODIFIER_STARBASEWEAPONTARGETPERBANKADJUSTMENT"},
    };
    ReportRecorder reports;
    // Ends the test at once if the number of types changes, since the numbers in the list above
    // could then point at other types.
    ASSERT_EQ(static_cast<int>(Type::Count), 145);
    for (int type = 0; type < Type::Count; ++type) {
        const Named* exception = nullptr;
        for (const Named& n : exceptions) {
            if (n.type == type) exception = &n;
        }
        const Char* id = Type::ToStringID(type);
        // Handled before the general path, whose null check would otherwise end the test at type
        // 34.
        if (exception != nullptr && exception->id == nullptr) {
            EXPECT_EQ(id, nullptr) << type;
            continue;
        }
        std::u16string expected;
        if (exception != nullptr) {
            for (const char* c = exception->id; *c != 0; ++c) expected += static_cast<char16_t>(*c);
        } else {
            expected = u"IDS_RESEARCHFLOATMODIFIER_";
            // A type without a name leaves only the prefix as the expected text, so the comparison
            // fails instead of reading through null.
            for (const Char* c = Type::ToString(type); c != nullptr && *c != 0; ++c) {
                const Char ch = *c;
                // Only a to z are shifted, for example 'l' (108) to 108 - 97 + 65 = 76, 'L'; other
                // characters pass unchanged.
                expected += (ch >= u'a' && ch <= u'z') ? static_cast<Char>(ch - u'a' + u'A') : ch;
            }
        }
        // An assertion that ends the test, so that Str is not handed a null identifier.
        ASSERT_NE(id, nullptr) << type;
        EXPECT_EQ(Str(id), expected) << type;
    }
    // Has to come before the call with -1, which raises an assert of its own.
    EXPECT_TRUE(reports.IsEmpty()) << "no identifier is asked outside the list";
    EXPECT_EQ(Type::ToStringID(-1), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

// A positive value is bad news for exactly six modifiers; the info cards colour by it.
TEST(ResearchVocabulary, SixModifiersArePenaltiesWhenPositive) {
    using Type = ResearchFloatModifierType;
    // Checked by number for each type, so one penalty swapped for another fails here, while a bare
    // count of six would still pass.
    const int penalties[] = {6, 13, 59, 62, 91, 98};
    for (int type = -1; type < Type::Count; ++type) {
        bool listed = false;
        for (int p : penalties) listed = listed || p == type;
        EXPECT_EQ(Type::IsPenaltyWhenPositive(type), listed) << type;
    }
}


// A prerequisite's checksum is its level plus its subject's character codes; the record adds
// the required faction's index, not the completed-research count.
TEST(ResearchPrerequisiteRecords, ChecksumsAndTheSubjectLookUp) {
    // With no entries the sum is the required faction's index alone, which is -1 until one is set.
    ResearchPrerequisites none;
    EXPECT_EQ(none.GetCheckSum(), -1);

    ResearchPrerequisites prerequisites;
    ResearchPrerequisite first;
    first.Subject.SetName(u"Ab");  // 65 + 98
    first.Level = 3;
    ResearchPrerequisite second;
    second.Subject.SetName(u"C");  // 67
    second.Level = 1;
    // 65 + 98 for the name plus level 3 gives 166; the second is 67 + 1 = 68.
    EXPECT_EQ(first.GetCheckSum(), 166);
    EXPECT_EQ(second.GetCheckSum(), 68);
    prerequisites.entries.Add(first);
    prerequisites.entries.Add(second);
    prerequisites.requiredFactionIndex = 2;
    prerequisites.RequiredCompletedResearchSubjects = 5;
    // The total is 236. The completed-research count of 5 is set only to show that it stays out;
    // with it the sum would be 241.
    EXPECT_EQ(prerequisites.GetCheckSum(), 2 + 166 + 68);

    struct Case {
        const Char* name;
        // In both index fields, -1 stands for a name that has not been resolved yet.
        int askedIndex;
        int entryIndex;  // the first entry's cached index
        bool contained;
    };
    // The last two cases set text against index: "Zz" matches "Ab" because both hold 7, and "Ab"
    // fails to match "Ab" because 8 differs from 7. Comparing text once both sides are resolved
    // would reverse both results.
    const Case cases[] = {
        {u"Ab", -1, -1, true},   // by text
        {u"Zz", -1, -1, false},
        {u"Ab", -1, 7, true},    // one side unresolved: by text
        {u"Zz", 7, 7, true},     // both resolved: by index
        {u"Ab", 8, 7, false},
    };
    for (const Case& c : cases) {
        // The same record serves all cases, so the first entry's index is overwritten each time,
        // including back to -1. The second entry, "C", gets no index and shares no asked name, so
        // the first entry decides the result.
        prerequisites.entries[0].Subject.SetIndex(c.entryIndex);
        EntityDefName asked(c.name);
        asked.SetIndex(c.askedIndex);
        EXPECT_EQ(prerequisites.ContainsSubject(asked), c.contained) << c.askedIndex << " " << c.entryIndex;
    }
}

}  // namespace
}  // namespace Zorv::Testing
