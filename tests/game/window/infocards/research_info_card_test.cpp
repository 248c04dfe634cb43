// The research card: the filter of what a subject improves (damage and hull alike, cargo kinds
// apart, a weapon class over a weapons kind, four role types at most), the modifier lines (a
// blank value at 0, the final value once every level is had, the colour of 0), the unlock
// lines, and the walk into unlocked subjects that ends at a cycle.
#include <gtest/gtest.h>

#include <map>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/entity/support/entity_enums.h"
#include "game/player/name_registries.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/research/research_modifier_tables.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/research_improvement_filter.h"
#include "game/window/infocards/research_info_card.h"

namespace Zorv::Testing {
namespace {

using Filter = ResearchImprovementFilterType;

// The float block of the sample subject, used as the text to search for. It ends without a line
// break, and AddSubject strips the last break of its own block to match, so the line after it in
// the sample keeps its place.
const char* const kSampleFloatModifiers =
    "researchFloatModifiers 3\n"
    "researchModifier\n\tmodifierType \"ArmorBaseAdjustment\"\n\tbaseValue 0.000000\n\tperLevelValue 1.000000\n"
    "researchModifier\n\tmodifierType \"WeaponIgnoresShieldsAdjustment\"\n\tbaseValue 0.050000\n"
    "\tperLevelValue 0.025000\n\tlinkedWeaponClass \"GAUSS\"\n"
    "researchModifier\n\tmodifierType \"PlanetPopulationCapAdjustment\"\n\tbaseValue 0.100000\n"
    "\tperLevelValue 0.000000\n\tlinkedPlanetType \"Terran\"";

const char* const kSampleBoolModifiers =
    "researchBoolModifiers 3\n"
    "researchModifier\n\tmodifierType \"UnlockPact\"\n\tallianceType \"ArmorPact\"\n"
    "\tpactUnlockEntityDefName \"ResearchSubjectPactArmor\"\n"
    "researchModifier\n\tmodifierType \"ApplyBuffToShipsAfterHyperspace\"\n\tbuffToApply \"BuffArmorAfterJump\"\n"
    "researchModifier\n\tmodifierType \"ResearchVictory\"";

// Builds one entry in the sample's layout. std::to_string writes six decimals, so 0.1f becomes
// 0.100000 as in the sample, and the linked line is left out entirely when the caller names none.
std::string FloatModifier(const std::string& type, float base, float perLevel, const std::string& linked = "") {
    return "researchModifier\n\tmodifierType \"" + type + "\"\n\tbaseValue " + std::to_string(base) +
           "\n\tperLevelValue " + std::to_string(perLevel) + (linked.empty() ? "" : "\n\t" + linked) + "\n";
}

std::string Unlock(const std::string& subject) {
    return "researchModifier\n\tmodifierType \"UnlockResearch\"\n\tresearchUnlockDefName \"" + subject + "\"\n";
}

// Holds a family of made-up subjects, each shaped for a rule under test. AddDefinitions records
// their names in subjects, SetUp turns each into an entity for player 0 and adds it to that
// player's research, and made gives the tests the entity by name.
class ResearchCardFixture : public EntityCardFixture {
protected:
    // A subject of one level with the given float and bool modifiers, no prerequisites and no
    // lab rule.
    void AddSubject(const std::string& name, const std::vector<std::string>& floats,
                    const std::vector<std::string>& bools = {}) {
        // The count in the header has to agree with the entries that follow. An empty vector
        // leaves just "researchFloatModifiers 0".
        std::string floatText = "researchFloatModifiers " + std::to_string(floats.size()) + "\n";
        for (const std::string& each : floats) floatText += each;
        if (!floatText.empty() && floatText.back() == '\n') floatText.pop_back();
        std::string boolText = "researchBoolModifiers " + std::to_string(bools.size()) + "\n";
        for (const std::string& each : bools) boolText += each;
        if (!boolText.empty() && boolText.back() == '\n') boolText.pop_back();
        game.AddSampleDefinition(name, "ResearchSubject.entity",
                                 {{kSampleFloatModifiers, floatText},
                                  {kSampleBoolModifiers, boolText},
                                  {"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"},
                                  {"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject "
                                   "\"ResearchSubjectTechHullPlating\"\n\t\tLevel 1",
                                   "NumResearchPrerequisites 0"},
                                  {"MaxNumResearchLevels 3", "MaxNumResearchLevels 2"}});
        subjects.push_back(name);
    }
    void AddDefinitions() override {
        // Hull comes first and the weapon entry second, so a filter that stopped at the first
        // entry would wrongly give Hull. ResearchWeaponsAfterHull repeats this with a class named
        // Invalid, which leaves a weapons kind with no class.
        AddSubject("ResearchWeaponAfterHull",
                   {FloatModifier("HullPointsMaxAdjustment", 0.1f, 0.1f),
                    FloatModifier("WeaponDamageAdjustment", 0.0f, 0.1f, "linkedWeaponClass \"GAUSS\"")});
        AddSubject("ResearchWeaponsAfterHull",
                   {FloatModifier("HullPointsMaxAdjustment", 0.1f, 0.1f),
                    FloatModifier("WeaponDamageAdjustment", 0.0f, 0.1f, "linkedWeaponClass \"Invalid\"")});
        // One role for crystal extraction, one for culture and three for ship building make five,
        // one more than the filter's four slots.
        AddSubject("ResearchFiveRoles",
                   {FloatModifier("ExtractionRateCrystalAdjustment", 0.0f, 0.1f),
                    FloatModifier("CultureSpreadRateAdjustment", 0.0f, 0.1f),
                    FloatModifier("ShipBuildRateAdjustment", 0.0f, 0.1f)});
        // TitanConstructionCap describes no kind of unit, and coming after the hull entry it wipes
        // out the kind that entry had set.
        AddSubject("ResearchKindReset", {FloatModifier("HullPointsMaxAdjustment", 0.1f, 0.1f),
                                         FloatModifier("TitanConstructionCap", 0.0f, 1.0f)});
        // The values cover a zero that grows, two zeros that stay zero with opposite colours, and
        // a type that prints no line at all.
        AddSubject("ResearchValues", {FloatModifier("ArmorBaseAdjustment", 0.0f, 1.5f),
                                      FloatModifier("IncomePercLost", 0.0f, 0.0f),
                                      FloatModifier("HullPointsMaxAdjustment", 0.0f, 0.0f),
                                      FloatModifier("CapitalShipMaxSlotLevel", 1.0f, 1.0f)});
        // Each subject unlocks the other, so a walk that did not remember where it had been would
        // never end.
        AddSubject("ResearchCycleA", {FloatModifier("ArmorBaseAdjustment", 1.0f, 1.0f)},
                   {Unlock("ResearchCycleB")});
        AddSubject("ResearchCycleB", {FloatModifier("ShipMaxSlots", 2.0f, 1.0f)}, {Unlock("ResearchCycleA")});
        AddSubject("ResearchPactVictory", {},
                   {"researchModifier\n\tmodifierType \"UnlockPact\"\n\tallianceType \"ArmorPact\"\n"
                    "\tpactUnlockEntityDefName \"ResearchSubjectPactArmor\"\n",
                    "researchModifier\n\tmodifierType \"ResearchVictory\"\n"});
        game.AddSampleDefinition("FrigateTrade", "Frigate.entity");
        // FrigateTrade keeps the sample's TradeCredits; this one differs from it only in its cargo
        // type, so a different answer from a filter can come only from that.
        game.AddSampleDefinition("FrigateDiplomacy", "Frigate.entity",
                                 {{"cargoType \"TradeCredits\"", "cargoType \"Diplomacy\""}});
        game.AddSampleDefinition("ShipA", "CapitalShip.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // The bars make an empty value visible: VALUE0 is the modifier's name, VALUE1 the value
        // now and VALUE3 the value after the next level, so a blank present value shows as two
        // bars in a row.
        return {
            {"IDSResearchInfoCardModifierValue", "Value=*VALUE0*|*VALUE1*|*VALUE3*"},
            {"IDSResearchInfoCardModifierValueAtMaxLevel", "Final=*VALUE0*|*VALUE1*"},
            {"IDS_RESEARCHFLOATMODIFIER_ARMORBASEADJUSTMENT", "Armor"},
            {"IDS_RESEARCHFLOATMODIFIER_INCOMEPERCLOST", "Lost"},
            {"IDS_RESEARCHFLOATMODIFIER_HULLPOINTSMAXADJUSTMENT", "Hull"},
            {"IDS_RESEARCHFLOATMODIFIER_SHIPMAXSLOTS", "Slots"},
            {"IDSResearchInfoCardUnlock", "Unlock=*VALUE0*"},
            {"IDSResearchInfoCardResearchVictory", "Victory"},
            {"IDS_RESEARCHSUBJECT_ARMOR_NAME", "Armor plating"},
        };
    }
    void SetUp() override {
        // The base SetUp has to come first: it brings up the game and the definitions, and until
        // then subjects is empty. Names added by a derived fixture are picked up by the same loop.
        EntityCardFixture::SetUp();
        IPlayer* player = g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
        for (const std::string& name : subjects) {
            Entity* subject = Make(name, 0);
            ASSERT_NE(subject, nullptr) << name;
            player->GetResearch().AddResearchSubject(subject);
            made[name] = subject;
        }
    }
    // at() throws for a name that SetUp never made, so a misspelt name fails the test instead of
    // adding an empty entry to the map.
    const IResearchSubjectDefinition& Definition(const std::string& name) {
        return *made.at(name)->GetIResearchSubjectPtr()->GetDefinition();
    }
    CardPasses RunCard(const std::function<void(ResearchInfoCard&)>& section) {
        return Run<ResearchInfoCard>(section, [](InfoCardPaintContext* paint) {
            ResearchInfoCard card;
            card.context = paint;
            card.alpha = paint->alpha;
            card.activePlayer = g_Game->GetPlayerSystem()->GetPlayer(0);
            return card;
        });
    }

    std::vector<std::string> subjects;
    std::map<std::string, Entity*> made;
};

TEST_F(ResearchCardFixture, TheFilterTestsOfDamageHullAndTheCargoKinds) {
    Entity* ship = Make("ShipA", 0);
    Entity* planet = Make("PlanetA", 0);
    Entity* trade = Make("FrigateTrade", 0);
    Entity* diplomacy = Make("FrigateDiplomacy", 0);
    ASSERT_NE(diplomacy, nullptr);
    ASSERT_NE(diplomacy->GetICargoShipPtr(), nullptr);
    ASSERT_EQ(diplomacy->GetICargoShipPtr()->cargoType, CargoType::Diplomacy);

    ResearchImprovementFilter damage;
    damage.type = Filter::Damage;
    ResearchImprovementFilter hull;
    hull.type = Filter::Hull;
    // The five entities range from a ship to a research subject, and the two filters must give the
    // same answer on each, whatever that answer is. The check after the loop makes sure that it is
    // not simply false everywhere.
    for (Entity* entity : {ship, planet, trade, diplomacy, made.at("ResearchValues")}) {
        EXPECT_EQ(damage.Matches(entity), hull.Matches(entity));
    }
    EXPECT_TRUE(hull.Matches(ship));

    struct Case {
        int type;
        bool trade;
        bool diplomacy;
    };
    // The plain cargo filter takes both frigates, the trade filter only the one with trade
    // credits, and the refinery filter neither. The capital ship must fail all three.
    for (const Case& c : {Case{Filter::CargoShips, true, true}, Case{Filter::TradeShips, true, false},
                          Case{Filter::RefineryShips, false, false}}) {
        ResearchImprovementFilter filter;
        filter.type = c.type;
        EXPECT_EQ(filter.Matches(trade), c.trade) << c.type;
        EXPECT_EQ(filter.Matches(diplomacy), c.diplomacy) << c.type;
        EXPECT_FALSE(filter.Matches(ship)) << c.type;
    }

    ResearchImprovementFilter outside;
    outside.type = Filter::Count;
    EXPECT_FALSE(outside.Matches(ship)) << "a type outside the list passes nothing";
}

TEST_F(ResearchCardFixture, TheModifiersDescribeTheFilter) {
    ResearchImprovementFilter filter;
    ASSERT_TRUE(ResearchInfoCard::GetImprovementFilter(Definition("ResearchWeaponAfterHull"), filter));
    EXPECT_EQ(filter.type, Filter::WeaponClass);
    EXPECT_EQ(filter.weaponClass, WeaponClassType::GAUSS);
    // The filter still holds GAUSS from the call before, so this also shows that a reused filter
    // is set afresh and the old class does not decide the type.
    ASSERT_TRUE(ResearchInfoCard::GetImprovementFilter(Definition("ResearchWeaponsAfterHull"), filter));
    EXPECT_EQ(filter.type, Filter::Weapons) << "a weapon entry without a class";

    ASSERT_TRUE(ResearchInfoCard::GetImprovementFilter(Definition("ResearchFiveRoles"), filter));
    EXPECT_EQ(filter.type, Filter::PlanetModuleRoleTypes);
    EXPECT_EQ(std::vector<int>(filter.planetModuleRoleTypes, filter.planetModuleRoleTypes + 4),
              (std::vector<int>{PlanetModuleRoleType::CRYSTALEXTRACTOR, PlanetModuleRoleType::CULTURE,
                                PlanetModuleRoleType::FRIGATEFACTORY, PlanetModuleRoleType::CAPITALSHIPFACTORY}))
        << "the titan factory, the fifth, is dropped";

    EXPECT_FALSE(ResearchInfoCard::GetImprovementFilter(Definition("ResearchKindReset"), filter))
        << "a later entry resets the kind to none";

    // Hull kind only.
    ASSERT_TRUE(ResearchInfoCard::GetImprovementFilter(Definition("ResearchValues"), filter));
    // The slot-level entry comes last here and leaves the hull kind alone, unlike the titan cap in
    // ResearchKindReset: some types reset the kind and others do not touch it.
    EXPECT_EQ(filter.type, Filter::Hull);
}

TEST_F(ResearchCardFixture, ModifierLinesBlankAZeroValueAndShowTheFinalValueAtTheLastLevel) {
    // Level 0 gives the base value and one level more adds the per-level value: armour goes from
    // 0, shown blank, to 1.5. A next value of 0 is still printed, which is why the other two end
    // in 0%.
    Entity* subject = made.at("ResearchValues");
    CardPasses passes = RunCard([subject](ResearchInfoCard& card) { card.PaintModifiers(subject); });
    // The slot-level entry has no line.
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Value=Armor||1.5", u"Value=Lost||0%",
                                                           u"Value=Hull||0%"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"1.5"), g_HUDColor->positive));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"0%"), g_HUDColor->negative)) << "losing nothing still reads bad";
    EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(u"0%"), g_HUDColor->positive));
    EXPECT_EQ(passes.paintedHeight, 48 + kGap);

    // One level had and the other queued: the final value only.
    IResearchSubject* part = subject->GetIResearchSubjectPtr();
    // The subject has two levels, so one had and one queued reach the last. The armour value is
    // then 0 + 2 * 1.5 = 3.0, and the line switches to the string for the final value, which has
    // no next value to show.
    part->m_CurrentLevel = 1;
    part->m_QueuedLevels = 1;
    passes = RunCard([subject](ResearchInfoCard& card) { card.PaintModifiers(subject); });
    EXPECT_EQ(passes.Texts().at(0), u"Final=Armor|3.0");
}

TEST_F(ResearchCardFixture, UnlockedSubjectsThatUnlockEachOtherArePaintedOnce) {
    Entity* a = made.at("ResearchCycleA");
    // PaintUnlocks goes on into ResearchCycleB and paints its modifiers and unlocks; that subject
    // leads back to ResearchCycleA, which is not painted again. Two subjects with two gaps each
    // give the four gaps.
    CardPasses passes = RunCard([a](ResearchInfoCard& card) {
        card.PaintModifiers(a);
        card.PaintUnlocks(a);
    });
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Value=Armor|1.0|2.0", u"Value=Slots|2|3"}));
    EXPECT_EQ(passes.paintedHeight, 32 + 4 * kGap) << "a modifier gap and an unlock gap each";
}

TEST_F(ResearchCardFixture, APactAndAResearchVictoryEachHaveALineAndAGap) {
    // No entity type in this fixture has this subject as its first prerequisite, so no entity
    // lines come first, yet the empty list still leaves its gap.
    Entity* subject = made.at("ResearchPactVictory");
    CardPasses passes = RunCard([subject](ResearchInfoCard& card) { card.PaintUnlocks(subject); });
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Unlock=Armor plating", u"Victory"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Armor plating"), g_HUDColor->positive));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Victory"), g_HUDColor->positive));
    EXPECT_EQ(passes.paintedHeight, 32 + 3 * kGap) << "the unlock list's gap, then one after each line";
}

// A subject that sets the faction names the faction the active player has now and the one the
// research gives, both in "positive", then a gap.
class ResearchCardFactionFixture : public ResearchCardFixture {
protected:
    void AddDefinitions() override {
        ResearchCardFixture::AddDefinitions();
        AddSubject("ResearchSetsFaction", {},
                   {"researchModifier\n\tmodifierType \"SetFaction\"\n\tfactionNameID \"FactionOthers\"\n"});
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        auto strings = ResearchCardFixture::ExtraStrings();
        strings.push_back({"IDSResearchInfoCardSetFaction", "Faction=*VALUE0*>*VALUE1*"});
        strings.push_back({"FactionTechLoyalist", "Loyalists"});
        strings.push_back({"FactionOthers", "Rebels"});
        return strings;
    }
};

TEST_F(ResearchCardFactionFixture, ASubjectThatSetsTheFactionNamesTheOneNowAndTheOneToCome) {
    Entity* subject = made.at("ResearchSetsFaction");
    // The faction of the player definition of the game.
    const int now = GetFactionNameRegistry().Find(u"FactionTechLoyalist");
    // A negative result is a failed lookup. It has to stop the test, since the index is written
    // into the player's modifiers below.
    ASSERT_GE(now, 0);
    IPlayer* player = g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
    // The line's first name comes from the active player's modifiers, not from the subject, so the
    // index is written there before painting and set to -1 afterwards.
    player->GetResearch().GetModifiers(false).factionIndex = now;
    const CardPasses passes = RunCard([subject](ResearchInfoCard& card) { card.PaintUnlocks(subject); });
    const CardRow* line = passes.Find(u"Faction=");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Text(), u"Faction=Loyalists>Rebels");
    EXPECT_TRUE(SameColour(line->ColourOf(u"Loyalists"), g_HUDColor->positive));
    EXPECT_TRUE(SameColour(line->ColourOf(u"Rebels"), g_HUDColor->positive));
    EXPECT_TRUE(SameColour(line->ColourOf(u"Faction="), g_HUDColor->normal)) << "normal literals";
    // Measured from the row's own top, the check does not depend on what the unlock list leaves
    // above it.
    EXPECT_EQ(passes.paintedHeight, line->top + 16 + kGap) << "a gap after the line";
    player->GetResearch().GetModifiers(false).factionIndex = -1;
}

// Two frigate types whose first prerequisite is the pact subject, the second with no HUD icon
// named, and a third that needs the subject only second.
class ResearchCardUnlockedEntitiesFixture : public ResearchCardFixture {
protected:
    static std::vector<std::pair<std::string, std::string>> NeedsFirst(const std::string& subject) {
        return {{"Subject \"ResearchFrigates\"", "Subject \"" + subject + "\""}};
    }
    void AddDefinitions() override {
        ResearchCardFixture::AddDefinitions();
        game.AddSampleDefinition("FrigateUnlockedA", "Frigate.entity", NeedsFirst("ResearchPactVictory"));
        auto second = NeedsFirst("ResearchPactVictory");
        second.push_back({"NameStringID \"IDS_FRIGATE_NAME\"", "NameStringID \"IDS_FRIGATE_SCOUT\""});
        second.push_back({"hudIcon \"FrigateHudIcon\"", "hudIcon \"\""});
        game.AddSampleDefinition("FrigateUnlockedB", "Frigate.entity", second);
        // Here the pact subject is moved to second place behind ResearchValues. The count goes
        // from 1 to 2 with it, so that it agrees with the two entries now listed.
        game.AddSampleDefinition("FrigateUnlockedLater", "Frigate.entity",
                                 {{"Subject \"ResearchFrigates\"\n\t\tLevel 1",
                                   "Subject \"ResearchValues\"\n\t\tLevel 1\n\tResearchPrerequisite\n\t\t"
                                   "Subject \"ResearchPactVictory\"\n\t\tLevel 1"},
                                  {"NumResearchPrerequisites 1", "NumResearchPrerequisites 2"}});
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        auto strings = ResearchCardFixture::ExtraStrings();
        // The inherited string is changed in place, since adding a second entry with the same id
        // would leave two texts for one id.
        for (auto& [id, text] : strings) {
            if (id == "IDSResearchInfoCardUnlock") text = "Unlock=*VALUE0*|*VALUE1*";
        }
        strings.push_back({"IDS_FRIGATE_NAME", "Frigate"});
        strings.push_back({"IDS_FRIGATE_SCOUT", "Scout"});
        return strings;
    }
};

// The unlocked entity types come first, in the registry's order, their names in "positive"
// after their icons (a blank for a type without one); the pact line follows after the list's
// gap. A subject that
// is only a later prerequisite of a type does not list it.
TEST_F(ResearchCardUnlockedEntitiesFixture, TheEntityTypesASubjectUnlocksHaveALineEach) {
    Entity* subject = made.at("ResearchPactVictory");
    CardPasses passes = RunCard([subject](ResearchInfoCard& card) { card.PaintUnlocks(subject); });
    // An entity line puts its icon in VALUE0, which has no text, and its name in VALUE1. The pact
    // line does the reverse, with its name in VALUE0 and nothing in VALUE1, hence the bar at the
    // other end.
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Unlock=|Frigate", u"Unlock=|Scout",
                                                           u"Unlock=Armor plating|", u"Victory"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Frigate"), g_HUDColor->positive));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Scout"), g_HUDColor->positive));

    // ResearchValues is the first prerequisite of FrigateUnlockedLater, which kept the sample's
    // name, so that type is listed here and not above.
    Entity* values = made.at("ResearchValues");
    passes = RunCard([values](ResearchInfoCard& card) { card.PaintUnlocks(values); });
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Unlock=|Frigate"}));
}

}  // namespace
}  // namespace Zorv::Testing
