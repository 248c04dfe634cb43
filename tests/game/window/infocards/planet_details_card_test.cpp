// The planet card: what each state of knowledge shows (never explored, explored, visible), the
// bonuses the active player has uncovered with every non-zero value printed without its sign and
// coloured by whether it helps, the artifact and its hint, the tax magnitude, a culture record
// that names nobody, and gaps that never double.
#include <gtest/gtest.h>

#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/planets/planet_bonus.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/core/simulation_debug_values.h"
#include "engine/debug/debug_menu.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_records.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/planet_details_card.h"

namespace Zorv::Testing {
namespace {

using Card = PlanetDetailsInfoCard;

// Checks the planet card by putting a planet into a chosen state, running one section or the whole
// card on it, and comparing the recorded rows by text, colour and height. Tests change the
// planet's parts, the active player's record of it and, where needed, the definitions behind them;
// each run then builds a card that reads that state. Player 0 is the active player throughout. The
// derived fixtures build on this one's planet, so their SetUp calls the base first. Some of the
// state, such as the visibility toggle and the gameplay constants, is global and is saved and put
// back.
class PlanetCard : public EntityCardFixture {
protected:
    // Each pair is a text to find in the sample definition and the text that replaces it, so a
    // definition differs from its sample only in the listed places.
    void AddDefinitions() override {
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        // The edits cover the cases the value lines must tell apart: a percentage below zero
        // (-0.1, shown as 10%), a fraction that is rounded (2.26, shown as 2.3) and a whole number
        // below zero (-1).
        game.AddSampleDefinition("BonusA", "PlanetBonus.entity",
                                 {{"floatBonus:MetalIncomePerc 0.250000", "floatBonus:MetalIncomePerc -0.100000"},
                                  {"floatBonus:AdditiveTaxIncome 0.000000", "floatBonus:AdditiveTaxIncome 2.260000"},
                                  {"intBonus:MaxStarbases 1", "intBonus:MaxStarbases -1"}});
        // This and the next two definitions come from the same sample ability and differ only in
        // their name string, so a painted name tells which of them a line stands for.
        game.AddSampleDefinition("AbilityMinorA", "AbilityArcStorm.entity",
                                 {{"nameStringID \"IDS_ABILITY_ARCSTORM_NAME\"", "nameStringID \"IDS_MFA\""}});
        game.AddSampleDefinition("AbilityMinorPassive", "AbilityArcStorm.entity",
                                 {{"nameStringID \"IDS_ABILITY_ARCSTORM_NAME\"", "nameStringID \"IDS_MFP\""}});
        game.AddSampleDefinition("AbilityMinorMissing", "AbilityArcStorm.entity",
                                 {{"nameStringID \"IDS_ABILITY_ARCSTORM_NAME\"", "nameStringID \"IDS_MFM\""}});
        // Only the name is changed, so this bonus keeps the sample's values, among them an
        // additive tax of zero.
        game.AddSampleDefinition("BonusB", "PlanetBonus.entity",
                                 {{"nameStringID \"IDS_PLANETBONUS_ANCIENTMINES_NAME\"", "nameStringID \"IDS_B\""}});
        // The subject that makes the planet's type colonizable.
        game.AddSampleDefinition("ColonizeTerran", "ResearchSubject.entity",
                                 {{"NameStringID \"IDS_RESEARCHSUBJECT_ARMOR_NAME\"", "NameStringID \"IDS_TERRAFORMING\""},
                                  {"researchBoolModifiers 3\nresearchModifier\n\tmodifierType \"UnlockPact\"",
                                   "researchBoolModifiers 3\nresearchModifier\n\tmodifierType \"PlanetIsColonizable\"\n"
                                   "\tlinkedPlanetType \"Terran\"\nresearchModifier\n\tmodifierType \"UnlockPact\""},
                                  {"researchModifier\n\tmodifierType \"ResearchVictory\"\n", ""}});
    }
    // Short texts stand in for the card's strings: a fixed start to find the line by, then the
    // values. Most take their values through *VALUEk* tokens, while the colonize text takes the
    // subject's name through %s. A label left out of this table is painted as its identifier.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_PLANETDETAILSINFOCARD_PLANETBONUS", "Bonus*VALUE0*=*VALUE1*"},
            {"IDS_PLANETDETAILSINFOCARD_PLANETBONUSVALUE", "*VALUE0*:*VALUE1*"},
            {"IDS_PLANETBONUS_ANCIENTMINES_NAME", "Mines"},
            {"IDS_B", "Other"},
            {"IDS_INFOCARD_STRINGINFO_MINORFACTIONABILITIESHEADER", "Faction"},
            {"IDS_INFOCARD_STRINGINFO_MINORFACTIONABILITYNAME", "MF=*VALUE0*"},
            {"IDS_MFA", "Storm"},
            {"IDS_MFP", "Calm"},
            {"IDS_MFM", "Gone"},
            {"IDSPlanetBonusValueAdditivePopulation", "Pop"},
            {"IDSPlanetBonusValueAdditiveSlotsCivilian", "Civ"},
            {"IDSPlanetBonusValueAdditiveTaxIncome", "Tax"},
            {"IDSPlanetBonusValueMetalIncomePerc", "Metal"},
            {"IDSPlanetBonusValueModuleBuildCostPerc", "ModCost"},
            {"IDSPlanetBonusValueWeaponDamage", "Dmg"},
            {"IDSPlanetBonusValueMaxStarbases", "Bases"},
            {"IDS_PLANETDETAILSINFOCARD_UNKNOWNARTIFACT", "Unknown artifact"},
            {"IDS_PLANETDETAILSINFOCARD_RELATIONSHIPBONUS", "Envoy=*VALUE0*"},
            {"IDS_PLANETDETAILSINFOCARD_PLANETHEALTH", "Health=*VALUE0*/*VALUE1*"},
            {"IDS_PLANETDETAILSINFOCARD_PLANETPOPULATION", "People=*VALUE0*/*VALUE1*"},
            {"IDS_PLANETDETAILSINFOCARD_TAXRATE", "Taxes=*VALUE0*"},
            {"IDS_PLANETDETAILSINFOCARD_CULTURE", "Culture=*VALUE0*"},
            {"IDS_PLANETDETAILSINFOCARD_MODULESLOTS", "Slots*VALUE0*=*VALUE1*/*VALUE2*"},
            {"IDS_PLANETUPGRADEINFOCARD_ARTIFACTLEVEL", "Dig=*VALUE0*"},
            {"IDSPlanetInfoCardAllegianceStatus", "Allegiance=*VALUE0*"},
            {"IDS_PLANETDETAILSINFOCARD_CULTURETAKEOVERSTATUS_ALMOSTLOSTFRIENDLY", "Losing it"},
            {"IDS_PLANETDETAILSINFOCARD_CULTURETAKEOVERSTATUS_ALMOSTLOSTENEMY", "They are losing it"},
            {"IDS_TERRAFORMING", "Terraforming"},
            {"IDS_PLANETDETAILSINFOCARD_CANNOTCOLONIZEASREQUIRESRESEARCH", "Needs %s first"},
        };
    }
    // The planet is made for player index -1, so it starts with no owner. The per-player records
    // are set up here because tests and derived fixtures fetch the active player's record and
    // write to it.
    void SetUp() override {
        EntityCardFixture::SetUp();
        planet = Make("PlanetA", -1);
        ASSERT_NE(planet, nullptr);
        part = planet->GetIPlanetPtr();
        planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        savedAllVisible = GetAllEntitiesVisibleToggle().value;
    }
    // The toggle is global and several tests switch it on, so it goes back to the value SetUp
    // found.
    void TearDown() override {
        GetAllEntitiesVisibleToggle().value = savedAllVisible;
        EntityCardFixture::TearDown();
    }
    // The bonus is listed once the active player's artifact level reaches `levelNeeded`: with 0 it
    // shows at level 0, with 2 it is still hidden at level 1. The entity is returned so that a
    // test can reach its definition.
    Entity* AddBonus(const std::string& definition, int levelNeeded) {
        Entity* bonus = Make(definition, -1);
        bonus->GetIPlanetBonusPtr()->upgradeLevelNeeded = levelNeeded;
        part->bonuses->AddBonus(bonus);
        return bonus;
    }
    // The level is kept per player. Player 0's decides which bonuses the card lists; the owner's
    // decides which bonuses count towards the planet's tax.
    void SetArtifactLevel(int player, int level) {
        part->planetUpgrade->GetPath(PlanetUpgradePathType::ArtifactLevel).highestLevelReachedPerPlayer[player] = level;
    }
    // The callback chooses which section to paint, and the card is built anew for each run, so a
    // test may change the planet between two runs and compare the results. The pointer is copied
    // to a local so that the factory captures it by value.
    CardPasses RunCard(const std::function<void(Card&)>& section) {
        Entity* target = planet;
        return Run<Card>(section, [target](InfoCardPaintContext* paint) { return Card(paint, target); });
    }

    // `part` is this planet's IPlanet interface, fetched once in SetUp and good only as long as
    // the planet is.
    Entity* planet = nullptr;
    IPlanet* part = nullptr;
    bool savedAllVisible = false;
};

// The card has to get from a blocked planet type to the research subject that unlocks it, and put
// that subject's name in the text: "Needs %s first" becomes "Needs Terraforming first".
TEST_F(PlanetCard, APlanetThatNeedsResearchNamesTheSubject) {
    Entity* subject = Make("ColonizeTerran", 0);
    ASSERT_NE(subject, nullptr);
    IPlayer& active = *g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
    active.GetResearch().AddResearchSubject(subject);
    // Clearing the flag for this planet's research type is what makes the planet need research. It
    // is done after the subject is added, so the flag is false when the card runs.
    active.GetResearch().current.colonizablePlanetTypes[part->planetDefinition->planetTypeForResearch] = false;
    PlayerOrbitBodyInfo* record = planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(g_Game->GetPlayerSystem()->GetPlayer(0));
    ASSERT_NE(record, nullptr);
    // The planet is explored and was last seen without an owner, which leaves the missing research
    // as the reason to report.
    record->isExplored = true;
    record->lastDetectedPlayerOwnerIndex = -1;
    // Asserted first, because the card's text proves nothing about research if the planet is
    // blocked for another reason.
    ASSERT_EQ(part->CanColonize(0, true), ColonizeStatus::NeedPrerequisiteResearch);
    const CardPasses passes = RunCard([](Card& card) { card.PaintColonizeBlocker(Card::Visible); });
    EXPECT_NE(passes.Find(u"Needs Terraforming first"), nullptr);
}

// The colour follows the effect and not the sign. Metal income of -0.1 reads "10%" in the negative
// colour, while a module cost of 10% is positive: a raised cost is coloured negative, so this one
// is a reduction. The starbase count, an int value, keeps its minus and reads "-1".
TEST_F(PlanetCard, BonusValuesShowTheirMagnitudeColouredByWhetherTheyHelp) {
    AddBonus("BonusA", 0);
    SetArtifactLevel(0, 0);
    const CardPasses passes = RunCard([](Card& card) { card.PaintPlanetBonuses(false); });
    const struct {
        const Char* line;
        const Char* value;
        // A pointer to member lets the table name a colour; the colour itself is read from
        // g_HUDColor at the comparison.
        Color HUDColor::*colour;
    } cases[] = {
        {u"Pop:25", u"25", &HUDColor::positive},
        {u"Civ:1", u"1", &HUDColor::positive},
        {u"Tax:2.3", u"2.3", &HUDColor::positive},
        {u"Metal:10%", u"10%", &HUDColor::negative},
        {u"ModCost:10%", u"10%", &HUDColor::positive},
        {u"Dmg:50%", u"50%", &HUDColor::positive},
        {u"Bases:-1", u"-1", &HUDColor::negative},
    };
    // One name line and seven values make eight rows. A value of zero that got a line would break
    // the count.
    ASSERT_EQ(passes.rows.size(), 1u + std::size(cases)) << "the name line, then only the non-zero values";
    EXPECT_EQ(passes.rows[0].Text(), u"Bonus=Mines");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const CardRow& row = passes.rows[i + 1];
        EXPECT_EQ(row.Text(), cases[i].line);
        EXPECT_TRUE(SameColour(row.ColourOf(cases[i].value), g_HUDColor->*cases[i].colour)) << i;
    }
    // Eight rows of 16 make 128, plus the one gap that closes the section.
    EXPECT_EQ(passes.paintedHeight, static_cast<int>(passes.rows.size()) * 16 + kGap);
}

// Every modifier of a bonus in its own line, in the card's order, with its label, its display
// and the colour of whether a raise helps.
TEST_F(PlanetCard, EveryBonusModifierHasItsLineInOrder) {
    struct Row {
        bool isFloat;
        int type;
        const char* label;
        const char16_t* shown;  // 2.5 (floats) or 3 (ints) in the line's display
        bool raiseHelps;
    };
    // The order is the card's and not that of the modifier numbers: float type 7 comes after 16,
    // and int type 2 comes before 0 and 1. A new modifier must be entered where the card paints
    // it.
    const Row rows[] = {
        {true, 0, "IDSPlanetBonusValueAdditiveCultureSpreadPerc", u"250%", true},
        {true, 1, "IDSPlanetBonusValueAdditivePopulation", u"2", true},
        {true, 2, "IDSPlanetBonusValueAdditivePlanetHealth", u"2", true},
        {true, 3, "IDSPlanetBonusValueAdditiveSlotsCivilian", u"2", true},
        {true, 4, "IDSPlanetBonusValueAdditiveSlotsTactical", u"2", true},
        {true, 5, "IDSPlanetBonusValueAdditiveTaxIncome", u"2.5", true},
        {true, 6, "IDSPlanetBonusValueAdditiveTradeIncomePerc", u"250%", true},
        {true, 8, "IDSPlanetBonusValueMaxAllegiancePercBonus", u"250%", true},
        {true, 9, "IDSPlanetBonusValueMetalIncomePerc", u"250%", true},
        {true, 10, "IDSPlanetBonusValueCrystalIncomePerc", u"250%", true},
        {true, 11, "IDSPlanetBonusValueGravityWellRadiusPerc", u"250%", true},
        {true, 12, "IDSPlanetBonusValueModuleBuildCostPerc", u"250%", false},
        {true, 13, "IDSPlanetBonusValueModuleBuildRatePerc", u"250%", true},
        {true, 14, "IDSPlanetBonusValuePlanetUpgradeBuildCostPerc", u"250%", false},
        {true, 15, "IDSPlanetBonusValuePlanetUpgradeBuildRatePerc", u"250%", true},
        {true, 16, "IDSPlanetBonusValuePopulationGrowthPerc", u"250%", true},
        {true, 7, "IDSPlanetBonusValueBombingDamage", u"250%", false},
        {true, 17, "IDSPlanetBonusValueShipCost", u"250%", false},
        {true, 18, "IDSPlanetBonusValueWeaponDamage", u"250%", true},
        {false, 2, "IDSPlanetBonusValueModuleConstructors", u"3", true},
        {false, 0, "IDSPlanetBonusValueMaxSpaceMines", u"3", true},
        {false, 1, "IDSPlanetBonusValueMaxStarbases", u"3", true},
    };
    Entity* bonus = AddBonus("BonusB", 0);
    SetArtifactLevel(0, 0);
    // The definition is changed in place through the const_cast, since the card reads its values
    // from there; the whole of it is copied first so that it can be put back.
    auto& def = const_cast<IPlanetBonusDefinition&>(*bonus->GetIPlanetBonusPtr()->GetDefinition());
    const IPlanetBonusDefinition saved = def;
    // With the same value everywhere, the lines differ only by their display: 2.5 reads "2" for a
    // count, "2.5" for the tax and "250%" for a share.
    for (float& value : def.floatBonus) value = 2.5f;
    for (int& value : def.intBonus) value = 3;
    const CardPasses passes = RunCard([](Card& card) { card.PaintPlanetBonuses(false); });
    // Put back before the first ASSERT, which would leave the test on failure and skip anything
    // after it.
    def = saved;
    // Nineteen floats, three ints and the name make 23 rows. The ponies' value is set to 3 like
    // the others, so a line for it would show up in this count.
    ASSERT_EQ(passes.rows.size(), 1u + std::size(rows)) << "the name, then every value but the ponies'";
    for (size_t i = 0; i < std::size(rows); ++i) {
        const CardRow& row = passes.rows[i + 1];
        // Labels without a text show their identifier.
        EXPECT_NE(row.Text().find(rows[i].shown), std::u16string::npos) << rows[i].label;
        // What remains after taking off the value and one colon must be as long as the first
        // piece, so the label is a piece of its own with nothing else in the line. For "Tax:2.5"
        // that is 7 - 3 - 1 = 3, the length of "Tax".
        EXPECT_EQ(row.Text().size() - std::u16string(rows[i].shown).size() - 1, row.pieces[0].text.size())
            << rows[i].label;
        // All values are above zero, so each one is a raise and the colour depends on `raiseHelps`
        // alone. The costs and the bombing damage are the ones where a raise hurts.
        const Color& colour = rows[i].raiseHelps ? g_HUDColor->positive : g_HUDColor->negative;
        EXPECT_TRUE(SameColour(row.ColourOf(rows[i].shown), colour)) << rows[i].label;
    }
    // The labels, by their texts where the table has them.
    EXPECT_EQ(passes.rows[2].Text(), u"Pop:2");
    EXPECT_EQ(passes.rows[4].Text(), u"Civ:2");
    EXPECT_EQ(passes.rows[6].Text(), u"Tax:2.5");
    // The row number is the table index plus one for the name line: metal income is entry 8, so it
    // is row 9.
    EXPECT_EQ(passes.rows[9].Text(), u"Metal:250%");
    EXPECT_EQ(passes.rows[12].Text(), u"ModCost:250%");
    EXPECT_EQ(passes.rows[19].Text(), u"Dmg:250%");
    EXPECT_EQ(passes.rows[22].Text(), u"Bases:3");
}

// Level 1 is short of the needed 2, so the bonus stays hidden until the toggle reveals it or the
// level rises to 2.
TEST_F(PlanetCard, ABonusIsListedOnceItsLevelIsReachedOrEverythingIsVisible) {
    AddBonus("BonusB", 2);
    SetArtifactLevel(0, 1);
    EXPECT_EQ(RunCard([](Card& card) { card.PaintPlanetBonuses(false); }).Find(u"Bonus=Other"), nullptr);
    GetAllEntitiesVisibleToggle().value = true;
    EXPECT_NE(RunCard([](Card& card) { card.PaintPlanetBonuses(false); }).Find(u"Bonus=Other"), nullptr);
    // Switched off again before the level is raised, so that the last check rests on the level
    // alone.
    GetAllEntitiesVisibleToggle().value = false;
    SetArtifactLevel(0, 2);
    EXPECT_NE(RunCard([](Card& card) { card.PaintPlanetBonuses(false); }).Find(u"Bonus=Other"), nullptr);
}

TEST_F(PlanetCard, TheArtifactHintDependsOnlyOnSomeoneHavingFoundIt) {
    GetAllEntitiesVisibleToggle().value = true;
    EXPECT_TRUE(RunCard([](Card& card) { card.PaintArtifact(); }).rows.empty()) << "no artifact, even all visible";
    // The flag names no player. That anyone has found the artifact is enough for the hint, which
    // says no more than that there is one.
    part->artifacts->hasArtifactBeenDiscoveredByAnyPlayer = true;
    const CardPasses hint = RunCard([](Card& card) { card.PaintArtifact(); });
    ASSERT_EQ(hint.Texts(), (std::vector<std::u16string>{u"Unknown artifact"}));
    EXPECT_TRUE(SameColour(&hint.rows[0].pieces[0].colour, g_HUDColor->negative));
    // The hint is a single row of text painted over two lines, hence 2 * 16 although only one row
    // is recorded.
    EXPECT_EQ(hint.paintedHeight, 2 * 16 + kGap) << "wrapped at the minimum width, then a gap";
}

// Gives each section of the card something to show, so that a line missing from a run was held
// back by the state of knowledge and not by lack of data.
class PlanetCardKnowledge : public PlanetCard {
protected:
    void SetUp() override {
        PlanetCard::SetUp();
        // Emptied first, so that BonusB is the only bonus on the planet.
        part->bonuses->bonuses.Clear();
        AddBonus("BonusB", 0);
        // Owned by player 1 with an envoy bonus for the active player, mines there, a dig begun.
        planet->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
        // Full allegiance keeps the culture warning off the card; the test of that warning sets
        // its own values.
        part->health = 10.0f;
        part->allegiance = 1.0f;
        // Level 0 serves two sections: it gives the dig line and uncovers BonusB, which needs
        // level 0.
        SetArtifactLevel(0, 0);
        PlayerOrbitBodyInfo* record = planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(g_Game->GetPlayerSystem()->GetPlayer(0));
        ASSERT_NE(record, nullptr);
        // Mines are counted in the active player's own record, so their line does not depend on
        // seeing the planet now.
        record->spaceMineCount = 2;
        // The envoy bonus is tied to player 0, the one looking at the card, and 0.5 reads "0.50".
        PlanetaryEnvoyBonusInfo envoy;
        envoy.playerIndex = 0;
        envoy.bonus = 0.5f;
        part->planetaryEnvoyInfo.push_back(envoy);
    }
    // The start of a line is enough, so a check need not know the values that follow it.
    static bool Has(const CardPasses& passes, const Char* prefix) { return passes.Find(prefix) != nullptr; }
};

TEST_F(PlanetCardKnowledge, EachStateOfKnowledgeShowsItsOwnSections) {
    const struct {
        int knowledge;
        // `health` stands for the four lines that need a present view: health, population, tax and
        // allegiance.
        bool health, slots, bonus, dig;
    } cases[] = {
        {Card::Visible, true, true, true, true},
        {Card::Explored, false, false, true, true},
        {Card::Unexplored, false, false, false, false},
    };
    for (const auto& c : cases) {
        const int knowledge = c.knowledge;
        const CardPasses passes = RunCard([knowledge](Card& card) { card.Paint(knowledge); });
        EXPECT_EQ(Has(passes, u"Health="), c.health) << knowledge;
        EXPECT_EQ(Has(passes, u"People="), c.health) << knowledge;
        EXPECT_EQ(Has(passes, u"Taxes="), c.health) << knowledge;
        EXPECT_EQ(Has(passes, u"Allegiance="), c.health) << knowledge;
        EXPECT_EQ(Has(passes, u"Slots"), c.slots) << knowledge;
        EXPECT_EQ(Has(passes, u"Bonus=Other"), c.bonus) << knowledge;
        EXPECT_EQ(Has(passes, u"Dig="), c.dig) << knowledge;
        EXPECT_TRUE(Has(passes, u"Mines=")) << knowledge;
        EXPECT_TRUE(Has(passes, u"Envoy=0.50")) << knowledge;
        // The height found by measuring must equal the height painted, or the card would not fit
        // the space reserved for it.
        EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    }
}

// Each state leaves out different sections, so different ones become neighbours. A left-out
// section that still added its gap would put two gaps in a row.
TEST_F(PlanetCardKnowledge, TwoGapsNeverFollowEachOther) {
    for (int knowledge : {Card::Visible, Card::Explored, Card::Unexplored}) {
        const CardPasses passes = RunCard([knowledge](Card& card) { card.Paint(knowledge); });
        // Every row is one line high; the distance between two rows is a line or a line and
        // one gap, never two gaps.
        for (size_t i = 1; i < passes.rows.size(); ++i) {
            const int step = passes.rows[i].top - passes.rows[i - 1].top;
            EXPECT_TRUE(step == 16 || step == 16 + kGap) << knowledge << " row " << i << " step " << step;
        }
    }
}

// Tax is the one value here that can fall below zero through a bonus, and its line drops the
// minus: -2.26 is painted as "2.3".
TEST_F(PlanetCardKnowledge, ANegativeTaxShowsItsMagnitudeInNegative) {
    part->resources.population = 0.0f;
    Entity* bonus = AddBonus("BonusA", 0);
    SetArtifactLevel(1, 0);  // the owner has uncovered it
    // Without population the tax is the bonus's additive tax, scaled by allegiance, smuggling
    // and the minor faction, plus the upgrades' income: the bonus is chosen to give -2.26.
    const PlanetTaxIncomeInfo info = part->resources.GetTaxIncomeInfo();
    // The tax is the bonus times this scale plus the upgrades' income. Neither depends on the
    // bonus, so both can be read before it is changed.
    const float scale = info.allegiance * info.corruptionScalar * info.minorFactionIncomeScalar;
    // The scale is divided by below, and only a positive one keeps the wanted sign.
    ASSERT_GT(scale, 0.0f);
    // Solves bonus * scale + income = -2.26 for the bonus. With a scale of 0.5 and no upgrade
    // income it would be -4.52.
    const_cast<IPlanetBonusDefinition*>(bonus->GetIPlanetBonusPtr()->GetDefinition())
        ->floatBonus[PlanetBonusFloatModifierType::AdditiveTaxIncome] = (-2.26f - info.incomeBonus) / scale;
    const CardPasses passes = RunCard([](Card& card) { card.PaintTaxRate(Card::Visible); });
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].Text(), u"Taxes=2.3") << "the magnitude; the sign shows in the colour";
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"2.3"), g_HUDColor->negative));
    // Back to the 2.26 that AddDefinitions wrote into BonusA; the two numbers must be kept the
    // same.
    const_cast<IPlanetBonusDefinition*>(bonus->GetIPlanetBonusPtr()->GetDefinition())
        ->floatBonus[PlanetBonusFloatModifierType::AdditiveTaxIncome] = 2.26f;
}

TEST_F(PlanetCardKnowledge, APlanetFallingToCultureWarnsItsOwnersFriendsAndCheersItsEnemies) {
    // The warning share is changed on a copy, so the rules in force before stay as they were and
    // can be set again after the loop.
    const PlanetRuleConstants* previousRules = &GetPlanetRuleConstants();
    PlanetRuleConstants rules = *previousRules;
    rules.planetCultureTakeOverPercWarning = 0.25f;
    SetPlanetRuleConstants(&rules);
    // `isBeingLost` is the planet's own answer and `line` is what the card says; the explored case
    // holds them apart, being lost but not shown. The limit is inclusive: 0.25 warns and 0.26 does
    // not. The colour takes the active player's side, so an enemy's loss is positive and player
    // 0's own is negative.
    const struct {
        int owner;
        float allegiance, rate;
        int knowledge;
        bool isBeingLost;
        const Char* line;
        Color HUDColor::*colour;
    } cases[] = {
        {1, 0.25f, -0.01f, Card::Visible, true, u"They are losing it", &HUDColor::positive},
        {0, 0.1f, -0.01f, Card::Visible, true, u"Losing it", &HUDColor::negative},
        {1, 0.26f, -0.01f, Card::Visible, false, nullptr, nullptr},  // above the warning share
        {1, 0.1f, 0.0f, Card::Visible, false, nullptr, nullptr},     // not falling
        {1, 0.1f, -0.01f, Card::Explored, true, nullptr, nullptr},   // not seen now
        {-1, 0.1f, -0.01f, Card::Visible, false, nullptr, nullptr},  // nobody's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "owner " << c.owner << " allegiance " << c.allegiance << " rate " << c.rate);
        planet->GetIPlayerOwnedPtr()->playerOwnerIndex = c.owner;
        part->allegiance = c.allegiance;
        part->allegianceRate = c.rate;
        EXPECT_EQ(part->IsBeingLostToCulture(), c.isBeingLost);
        const int knowledge = c.knowledge;
        const CardPasses passes = RunCard([knowledge](Card& card) { card.Paint(knowledge); });
        // Both wordings are looked for. A wrong one is then caught by the text comparison, and a
        // case without a line rules out both.
        const CardRow* warning = passes.Find(u"Losing it");
        if (warning == nullptr) warning = passes.Find(u"They are losing it");
        if (c.line == nullptr) {
            EXPECT_EQ(warning, nullptr);
            continue;
        }
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->Text(), c.line);
        EXPECT_TRUE(SameColour(&warning->pieces[0].colour, g_HUDColor->*c.colour));
        // The warning comes before the allegiance, a gap between them.
        const CardRow* allegiance = passes.Find(u"Allegiance=");
        ASSERT_NE(allegiance, nullptr);
        // The tops lie one row of 16 and one gap apart, so nothing else stands between the two
        // lines.
        EXPECT_EQ(allegiance->top - warning->top, 16 + kGap);
    }
    SetPlanetRuleConstants(previousRules);
}

// The rate stays at 1.0 in both runs and only the index changes, so the line must go because no
// player is named, even though there is still a rate to show.
TEST_F(PlanetCardKnowledge, ACultureRecordNamingNobodyShowsNoCulture) {
    part->cultureInfo.cultureRatePerConnectionPerPlayer[0] = 1.0f;
    part->cultureInfo.highestCultureRatePlayerIndex = 0;
    EXPECT_TRUE(Has(RunCard([](Card& card) { card.Paint(Card::Visible); }), u"Culture=10.0"));
    part->cultureInfo.highestCultureRatePlayerIndex = -1;
    EXPECT_FALSE(Has(RunCard([](Card& card) { card.Paint(Card::Visible); }), u"Culture="));
}

// Player 1 is a minor faction whose planet abilities are a cooldown ability, an empty slot, a
// passive one and one the planet lacks; the planet holds the first and the passive one.
class PlanetCardMinorFaction : public PlanetCard {
protected:
    // The card gets to the abilities in steps: the planet names player 1 as its minor faction,
    // that player names definition 0, and the definition lists the abilities by name. All three
    // links are set here.
    void SetUp() override {
        PlanetCard::SetUp();
        auto& definitions = g_GameplayConstants->lesserholdsData.minorFactionPlayerDefs;
        saved = definitions;
        // One definition is left, at index 0, which is the index player 1 is given below.
        definitions.resize(1);
        definitions[0].planetAbilities.abilities[0] = EntityDefName(u"AbilityMinorA");
        definitions[0].planetAbilities.abilities[2] = EntityDefName(u"AbilityMinorPassive");
        definitions[0].planetAbilities.abilities[3] = EntityDefName(u"AbilityMinorMissing");
        g_Game->GetPlayerSystem()->GetPlayer(1)->GetIPlayerPtr()->minorFactionPlayerDefIndex = 0;
        planet->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex = 1;
        // The active player has seen the planet as the faction's.
        seen = planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Get(0);
        ASSERT_NE(seen, nullptr);
        seen->lastDetectedMinorFactionOwnerIndex = 1;
        IAbilityContainer* container = planet->GetIAbilityContainerPtr();
        ASSERT_NE(container, nullptr);
        storm = Make("AbilityMinorA", -1);
        calm = Make("AbilityMinorPassive", -1);
        ASSERT_NE(storm, nullptr);
        ASSERT_NE(calm, nullptr);
        // The container slots 1 and 4 differ from the faction's slots 0 and 2 on purpose: the card
        // has to match an ability by its definition and not by its position.
        container->m_abilities[1] = storm;
        container->m_abilities[4] = calm;
        // A passive definition reads neither costs nor a cooldown; this registry is the test's
        // own, so its loaded definition is made passive in place.
        calmDef = const_cast<IAbilityDef*>(calm->GetIAbilityPtr()->GetAbilityDef());
        ASSERT_NE(calmDef, nullptr);
        calmDef->useCostType = UseCostType::Passive;
    }
    // The abilities were put into the container by hand, so they are taken out by hand before the
    // base tears down. The faction definitions are global and get their saved copy back.
    void TearDown() override {
        IAbilityContainer* container = planet->GetIAbilityContainerPtr();
        container->m_abilities[1] = nullptr;
        container->m_abilities[4] = nullptr;
        g_GameplayConstants->lesserholdsData.minorFactionPlayerDefs = saved;
        PlanetCard::TearDown();
    }
    // Level 0 with the cooldown just begun, or recovered.
    static void SetCooling(Entity* ability, bool cooling) {
        IAbility* part = ability->GetIAbilityPtr();
        part->level = 0;
        part->cooldownRecoveryPerc = cooling ? 0.0f : 1.0f;
        // Stamped with the present tick, so that no time has passed in which the cooldown could
        // recover.
        part->lastCooldownRecoveryTick = GetAbilityGameTick();
    }

    std::vector<LesserholdsData::MinorFactionPlayerDef> saved;
    PlayerOrbitBodyInfo* seen = nullptr;
    Entity* storm = nullptr;
    Entity* calm = nullptr;
    IAbilityDef* calmDef = nullptr;
};

// Who holds the planet is decided first: the storm ability is cooling down in the first case too,
// yet takes the NPC colour because player 1 is the owner. Only on player 0's planet does the
// ability's own state choose between positive and negative.
TEST_F(PlanetCardMinorFaction, AbilityLinesAreColouredByWhetherTheActivePlayersPlanetCanUseThem) {
    using C = Color HUDColor::*;
    const C npc = &HUDColor::playerColorNPC, positive = &HUDColor::positive, negative = &HUDColor::negative;
    // The passive ability is usable whenever the active player holds the planet.
    g_HUDColor->playerColorNPC = Color{1.0f, 0.0f, 1.0f, 1.0f};
    const struct {
        const char* name;
        int owner;
        int stormLevel;  // -1 no level yet, 0 cooling down, 1 ready
        C storm;
    } cases[] = {
        {"another player holds it", 1, 0, npc},
        {"no level yet", 0, -1, positive},
        {"cooling down", 0, 0, negative},
        {"ready", 0, 1, positive},
    };
    for (const auto& c : cases) {
        planet->GetIPlayerOwnedPtr()->playerOwnerIndex = c.owner;
        // The owner and what the active player last saw of it are kept the same, so the result
        // does not depend on which of them is read.
        seen->lastDetectedPlayerOwnerIndex = c.owner;
        if (c.stormLevel < 0) {
            // The cooldown is left as the case before set it, just begun, so the positive colour
            // here comes from the missing level.
            storm->GetIAbilityPtr()->level = -1;
        } else {
            SetCooling(storm, c.stormLevel == 0);
        }
        // A passive ability never counts as cooling down.
        SetCooling(calm, true);
        const CardPasses passes = RunCard([](Card& card) { card.PaintMinorFactionAbilities(); });
        // The lines follow the faction's slots. The empty slot gives no line and does not end the
        // list, and an ability the planet lacks is still named.
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Faction", u"MF=Storm", u"MF=Calm", u"MF=Gone"}))
            << c.name;
        EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Storm"), g_HUDColor->*c.storm)) << c.name;
        EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"MF="), g_HUDColor->*c.storm)) << c.name;
        EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(u"Calm"), g_HUDColor->*(c.owner == 0 ? positive : npc)))
            << c.name;
        // There is no ability on the planet to use, so the colour stays the NPC one even when
        // player 0 is the owner.
        EXPECT_TRUE(SameColour(passes.rows[3].ColourOf(u"Gone"), g_HUDColor->playerColorNPC)) << c.name;
        EXPECT_EQ(passes.paintedHeight, 4 * 16 + kGap) << c.name;
        EXPECT_EQ(passes.measuredHeight, passes.paintedHeight) << c.name;
    }
}

TEST_F(PlanetCardMinorFaction, APlanetOfNoMinorFactionShowsNoAbilitiesAndTheWholeCardShowsThemUnexplored) {
    EXPECT_NE(RunCard([](Card& card) { card.Paint(Card::Unexplored); }).Find(u"MF=Storm"), nullptr);
    planet->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex = -1;
    // Both the real faction and the one last seen are cleared, so neither can bring the section
    // back.
    seen->lastDetectedMinorFactionOwnerIndex = -1;
    const CardPasses passes = RunCard([](Card& card) { card.PaintMinorFactionAbilities(); });
    EXPECT_TRUE(passes.rows.empty());
    // An empty section takes no room at all: neither its header nor its closing gap is left
    // behind.
    EXPECT_EQ(passes.paintedHeight, 0);
}

}  // namespace
}  // namespace Zorv::Testing
