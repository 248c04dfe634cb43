// The top bar's economy card: the credits card with its per-planet gains and losses (losses
// kept before gains when the list overflows, near-zero taxes left out, equal incomes in list
// order), the metal card, the fleet upkeep line, the fleet supply counts and the slots under
// construction, and the capital-ship list by level with its overflow line.
#include <gtest/gtest.h>

#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_economy_rates.h"
#include "game/player/player_system.h"
#include "game/window/infocards/economy_info_card.h"
#include "game/window/infocards/entity_card_fixture.h"

namespace Zorv::Testing {
namespace {

using Kind = EconomyInfoCard::Kind;

// Prepares player 0 for a card: tests add planets and ships to that player's lists or write rates
// and slot counts directly, then paint through RunCard. The two sources are independent, so a test
// can show totals with no planets, or ships without matching slot counts.
class EconomyCardTest : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("CapitalShipA", "CapitalShip.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // Each kind of line has its own prefix, which is what Find and ItemLines search by. In the
        // rows with a leading bar, such as "Item=|L6:6.0", the first slot yields no text, and the
        // name and amount follow in the later slots.
        return {
            {"IDS_INFOCARD_TITLE_CREDITS", "Credits"},
            {"IDS_INFOCARD_TITLE_METAL", "Metal"},
            {"IDSEconomyInfoCardTotalPlanetIncome", "Planets=*VALUE0*|*VALUE1*"},
            {"IDSEconomyInfoCardIndividualPlanetIncome", "Item=*VALUE0*|*VALUE1*:*VALUE2*"},
            {"IDSEconomyInfoCardIndividualPlanetIncomeOverflow", "More"},
            {"IDSEconomyInfoCardTotalTradeNetworkIncome", "Trade=*VALUE0*|*VALUE1*"},
            {"IDSEconomyInfoCardTotalStarBaseIncome", "Bases=*VALUE0*|*VALUE1*"},
            {"IDSEconomyInfoCardTotalSmugglingLoss", "Smuggled=*VALUE0*|*VALUE1*"},
            {"IDSEconomyInfoCardTotalResourceExtractionIncome", "Extraction=*VALUE0*|*VALUE1*"},
            {"IDSEconomyInfoCardFleetUpkeep", "Upkeep=*VALUE0*|*VALUE1*:*VALUE2*"},
            {"IDSEconomyInfoCardAbilityIncome", "Ability=*VALUE0*"},
            {"IDSEconomyInfoCardTotalIncomeRate", "Total=*VALUE0*"},
            {"IDSEconomyInfoCardShipSlots", "Supply"},
            {"IDSEconomyInfoCardAvailableShipSlots", "Free=*VALUE0*"},
            {"IDSEconomyInfoCardUsedShipSlots", "Used=*VALUE0*"},
            {"IDSEconomyInfoCardShipSlotsLostToCapitalShipConstruction", "CapBuild"},
            {"IDSEconomyInfoCardShipSlotsLostToFrigateConstruction", "FrigBuild"},
            {"IDS_ENTITYGROUPINFOCARD_ITEMWITHCOUNT", "*VALUE0*|*VALUE1* x*VALUE2* -*VALUE3*|*VALUE4*"},
            {"IDSEconomyInfoCardCapitalShipSlots", "Caps"},
            {"IDSEconomyInfoCardAvailableCapitalShipSlots", "FreeCaps=*VALUE0*"},
            {"IDSEconomyInfoCardCapitalShipListHeader", "Ships"},
            {"IDSEconomyInfoCardCapitalShipListItem", "Ship=*VALUE0*|*VALUE1*:L*VALUE2*:*VALUE3*|*VALUE4*"},
            {"IDSEconomyInfoCardCapitalShipListOverflowItem", "MoreShips"},
        };
    }
    void SetUp() override {
        // The base class goes first, since the lines below already use its layout and g_Game.
        EntityCardFixture::SetUp();
        layout.entityIconSize = Size{24, 24};
        // The current constants are remembered by pointer and copied, so just the tax rate differs
        // from what was installed. The changed copy is a member of the fixture, so TearDown has to
        // put the old pointer back before the fixture is destroyed.
        savedRules = &GetPlanetRuleConstants();
        rules = *savedRules;
        rules.baseTaxRatePerPopulation = 1.0f;
        SetPlanetRuleConstants(&rules);
        // The card paints for the active player, while the tests fill in player 0. If the two
        // differed, the expectations would be compared with another player's economy.
        ASSERT_EQ(g_Game->GetPlayerSystem()->GetActivePlayerIndex(), 0);
        player = g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
    }
    void TearDown() override {
        // The tests put entities into these lists by hand, so they are taken out by hand too,
        // while the player still exists. The base TearDown therefore comes last.
        player->GetEntities().ownedPlanets.Clear();
        player->GetEntities().ownedCapitalShips.Clear();
        player->GetEntities().ownedFrigates.Clear();
        SetPlanetRuleConstants(savedRules);
        EntityCardFixture::TearDown();
    }
    // A planet of player 0 with the tax: its population, signed by its allegiance, on top of
    // the upgrade stages' fixed bonus.
    Entity* AddPlanet(const char16_t* name, float tax) {
        Entity* planet = Make("PlanetA", 0);
        planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        IPlanet* part = planet->GetIPlanetPtr();
        // The tax is affine in the population for a fixed allegiance: solve for the population.
        for (float sign : {tax < 0.0f ? -1.0f : 1.0f, tax < 0.0f ? 1.0f : -1.0f}) {
            // The sign that matches the tax is tried first. The fixed bonus can make that
            // impossible: if the tax at population 0 were 0.5 and rose by 1 per head, a tax of
            // 0.00005 would need a population of about -0.5. With the opposite allegiance the tax
            // falls by 1 per head, and a population of about 0.5 reaches it.
            part->allegiance = sign;
            part->resources.population = 0.0f;
            const float at0 = PlayerEconomyRates::GetPlanetTaxIncome(planet, 0.0f);
            part->resources.population = 1.0f;
            const float at1 = PlayerEconomyRates::GetPlanetTaxIncome(planet, 0.0f);
            // Two samples, at populations 0 and 1, give the start and the slope of the line. The
            // division needs the slope to be non-zero, so the tax must really depend on the
            // population under the rules in force.
            part->resources.population = (tax - at0) / (at1 - at0);
            if (part->resources.population >= 0.0f) break;
        }
        planet->GetINamePtr()->name = name;
        // The order of the calls is the order in the player's list, and the card falls back on it
        // for planets with equal income.
        player->GetEntities().ownedPlanets.PushBack(planet);
        // The tolerance has to stay below the smallest tax a test asks for, 0.00005, or a planet
        // meant to be near zero could not be told from one at exactly zero.
        EXPECT_NEAR(PlayerEconomyRates::GetPlanetTaxIncome(planet, 0.0f), tax, 1e-5f) << "the fixture's tax";
        return planet;
    }
    Entity* AddCapitalShip(const char16_t* name, int level) {
        Entity* ship = Make("CapitalShipA", 0);
        // The stored level counts from zero and the card shows it plus one: a ship added with 7
        // reads L8.
        ship->GetICapitalShipPtr()->m_ExperienceLevel = level;
        ship->GetINamePtr()->name = name;
        player->GetEntities().ownedCapitalShips.PushBack(ship);
        return ship;
    }
    // Tests of the slot cards pass -1 as the resource, since those cards are not about one. The
    // card is captured by value and copied for the paint context, so setting the context does not
    // touch the captured card.
    CardPasses RunCard(int kind, int resource) {
        EconomyInfoCard card;
        card.kind = kind;
        card.resource = resource;
        return Run<EconomyInfoCard>([](EconomyInfoCard& c) { c.PaintInfoCard(*c.context); },
                                    [card](InfoCardPaintContext* paint) {
                                        EconomyInfoCard copy = card;
                                        copy.context = paint;
                                        return copy;
                                    });
    }
    static std::vector<std::u16string> ItemLines(const CardPasses& passes, const std::u16string& prefix) {
        std::vector<std::u16string> lines;
        for (const std::u16string& text : passes.Texts()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The overflow lines are let through whatever the prefix, which lets one
            // comparison check both the items and whether the list was cut.
            if (text.rfind(prefix, 0) == 0 || text == u"More" || text == u"MoreShips") lines.push_back(text);
        }
        return lines;
    }

    PlanetRuleConstants rules;
    const PlanetRuleConstants* savedRules = nullptr;
    IPlayer* player = nullptr;
};

TEST_F(EconomyCardTest, AnOverflowingPlanetListKeepsEveryLossBeforeAnyGain) {
    // The gain is the largest amount and the first in the list, so neither size nor list order
    // could explain its being left out.
    AddPlanet(u"G1", 9.0f);
    for (int i = 1; i <= 6; ++i) AddPlanet((u"L" + std::u16string(1, char16_t(u'0' + i))).c_str(), -float(i));
    // Seven planets compete for five lines. The losses fill them from 6 down to 2, which leaves
    // out L1 as well as G1. The overflow line comes in addition to the five, unlike in the
    // capital-ship list, where it takes the place of a ship.
    layout.maxIndividualPlanetIncomeItems = 5;
    // Trade income without trade ports shows no trade line.
    player->GetRates().tradeNetworkIncomeRate = 4.0f;
    const CardPasses passes = RunCard(Kind::ResourceIncome, Resource::Credits);
    // Measuring must queue nothing for drawing, and it must reach the same height as painting, or
    // the card's frame would not fit its lines.
    EXPECT_EQ(passes.queuedWhileMeasuring, 0);
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    EXPECT_EQ(ItemLines(passes, u"Item="), (std::vector<std::u16string>{u"Item=|L6:6.0", u"Item=|L5:5.0", u"Item=|L4:4.0",
                                                                         u"Item=|L3:3.0", u"Item=|L2:2.0", u"More"}));
    const CardRow* loss = passes.Find(u"Item=|L6");
    ASSERT_NE(loss, nullptr);
    EXPECT_TRUE(SameColour(loss->ColourOf(u"6.0"), g_HUDColor->negative)) << "a loss is shown without its sign";
    EXPECT_EQ(passes.Find(u"Trade="), nullptr);
    ASSERT_FALSE(passes.rows.empty());
    EXPECT_EQ(passes.rows.front().Text(), u"Credits");
}

TEST_F(EconomyCardTest, ShortListsShowEveryPlanetOutsideTheThresholdInOrderOfMagnitude) {
    AddPlanet(u"A", 2.0f);
    AddPlanet(u"B", 5.0f);
    // Close enough to zero to be skipped. It also must not count towards the limit: the other five
    // planets fit exactly, and a sixth would bring up the overflow line.
    AddPlanet(u"Tiny", 0.00005f);
    AddPlanet(u"C", 2.0f);
    AddPlanet(u"D", -1.0f);
    AddPlanet(u"E", -3.0f);
    layout.maxIndividualPlanetIncomeItems = 5;
    const CardPasses passes = RunCard(Kind::ResourceIncome, Resource::Credits);
    EXPECT_EQ(ItemLines(passes, u"Item="), (std::vector<std::u16string>{u"Item=|B:5.0", u"Item=|A:2.0", u"Item=|C:2.0",
                                                                         u"Item=|E:3.0", u"Item=|D:1.0"}))
        << "gains then losses, largest first, equal incomes in the planets' order, no overflow";
    const CardRow* gain = passes.Find(u"Item=|B");
    ASSERT_NE(gain, nullptr);
    EXPECT_TRUE(SameColour(gain->ColourOf(u"5.0"), g_HUDColor->positive));
}

TEST_F(EconomyCardTest, ALimitOfZeroShowsOnlyTheOverflowLine) {
    AddPlanet(u"A", 2.0f);
    // Zero here means no room for planets, so even a single one is replaced by the overflow line.
    // For maxIndividualCapitalShips, zero means no limit instead.
    layout.maxIndividualPlanetIncomeItems = 0;
    const CardPasses passes = RunCard(Kind::ResourceIncome, Resource::Credits);
    EXPECT_EQ(ItemLines(passes, u"Item="), std::vector<std::u16string>{u"More"});
}

TEST_F(EconomyCardTest, TheCreditsCardsTotalsUpkeepAndAbilityIncome) {
    // The totals are read from the player's rates, so no planet is needed. Tax less upkeep is 10 -
    // 12.5 = -2.5, shown as 2.5 in the negative colour.
    player->GetRates().planetTaxIncomeRate = 10.0f;
    player->GetRates().planetUpkeepRate = 12.5f;
    player->GetRates().smugglingLossRate = 1.0f;
    // The buff credits are a sum over a minute and the card shows a rate per second: 90 / 60 =
    // 1.5.
    player->buffCreditsThisMinute = 90.0f;
    const CardPasses passes = RunCard(Kind::ResourceIncome, Resource::Credits);
    const CardRow* planets = passes.Find(u"Planets=");
    ASSERT_NE(planets, nullptr);
    EXPECT_EQ(planets->Text(), u"Planets=|2.5");
    EXPECT_TRUE(SameColour(planets->ColourOf(u"2.5"), g_HUDColor->negative));
    const CardRow* smuggled = passes.Find(u"Smuggled=");
    ASSERT_NE(smuggled, nullptr);
    EXPECT_TRUE(SameColour(smuggled->ColourOf(u"1.0"), g_HUDColor->negative));
    const CardRow* upkeep = passes.Find(u"Upkeep=");
    ASSERT_NE(upkeep, nullptr);
    EXPECT_EQ(upkeep->Text(), u"Upkeep=|0%:0.0");
    EXPECT_TRUE(SameColour(upkeep->ColourOf(u"0.0"), g_HUDColor->subValue));
    ASSERT_NE(passes.Find(u"Ability="), nullptr);
    EXPECT_EQ(passes.Find(u"Ability=")->Text(), u"Ability=1.5");
    ASSERT_NE(passes.Find(u"Total="), nullptr);
    // The sum is -2.0, and like the other losses it is written without its sign.
    EXPECT_EQ(passes.Find(u"Total=")->Text(), u"Total=2.0") << "-2.5 - 1.0 + 1.5";
    EXPECT_EQ(passes.Find(u"Bases="), nullptr) << "no starbases";
}

TEST_F(EconomyCardTest, AMetalCardShowsItsExtractionLineEvenWithoutExtractors) {
    // Ability income belongs to the credits card. The same 90 that gives 1.5 there must neither
    // add an ability line here nor change the total of 0.0.
    player->buffCreditsThisMinute = 90.0f;
    const CardPasses passes = RunCard(Kind::ResourceIncome, Resource::Metal);
    // The full list also fixes the order of the lines. The extraction line stays at zero, in the
    // muted colour, while other sources without income are left out.
    const std::vector<std::u16string> expected{u"Metal", u"Extraction=|0.0", u"Upkeep=|0%:0.0", u"Total=0.0"};
    EXPECT_EQ(passes.Texts(), expected);
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"0.0"), g_HUDColor->subValue));
}

TEST_F(EconomyCardTest, FleetSupplyCountsRoundDownAndNeverGoNegative) {
    PlayerEconomyShipSlots& slots = player->GetEconomy().shipSlots;
    slots.maxSupplySlots = 40.0f;
    slots.supplySlotsUsedByFrigates = 10.0f;
    slots.supplySlotsUsedByCapitalShips = 2.5f;
    CardPasses passes = RunCard(Kind::ShipSlots, -1);
    // Used is 10 + 2.5 = 12.5 and free is 40 - 12.5 = 27.5. Each is rounded down by itself, so the
    // two shown numbers add up to 39 and not 40.
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Supply", u"Free=27", u"Used=12"}));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"27"), g_HUDColor->positive));

    // A queued request takes the budget past its end.
    slots.supplySlotsUsedByTitansQueue.Push(30.0f);
    slots.numTitanRequests = 1;
    slots.numFrigateRequests = 2;
    // The requested frigate slots get their own line but are not part of the used count. Used is
    // 12.5 + 30 = 42.5, shown as 42, whereas counting these 6 would give 48. Free would be -2.5
    // and is held at 0.
    slots.supplySlotsUsedByFrigateRequests = 6.0f;
    passes = RunCard(Kind::ShipSlots, -1);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Supply", u"Free=0", u"Used=42", u"|CapBuild x1 -30|",
                                                           u"|FrigBuild x2 -6|"}))
        << "the titan line with the capital-ship label, then the frigate line";
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"0"), g_HUDColor->subValue));
    slots.supplySlotsUsedByTitansQueue.queue.Clear();

    slots.supplySlotsUsedByFrigates = 0.0f;
    slots.supplySlotsUsedByCapitalShips = 0.0f;
    // Clearing the counts is enough to remove the construction lines. The 6 slots recorded for the
    // frigate requests are still set, yet they bring up no line and take nothing from the 40 free.
    slots.numTitanRequests = slots.numFrigateRequests = 0;
    passes = RunCard(Kind::ShipSlots, -1);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Supply", u"Free=40"})) << "no ship, no used line";
}

// The ships using the budget: like frigates merged into one counted line, then the capital
// ships, before the slots under construction.
TEST_F(EconomyCardTest, FleetSupplyListsTheFrigatesAndThenTheCapitalShipsUsingIt) {
    PlayerEconomyShipSlots& slots = player->GetEconomy().shipSlots;
    slots.maxSupplySlots = 100.0f;
    slots.supplySlotsUsedByFrigates = 12.0f;
    slots.supplySlotsUsedByCapitalShips = 50.0f;
    slots.numFrigateRequests = 1;
    slots.supplySlotsUsedByFrigateRequests = 6.0f;
    // Both frigates come from the same definition, which is what lets them share one line with a
    // count of 2.
    for (int i = 0; i < 2; ++i) player->GetEntities().ownedFrigates.PushBack(Make("FrigateA", 0));
    AddCapitalShip(u"Flag", 0);
    const CardPasses passes = RunCard(Kind::ShipSlots, -1);
    const std::vector<std::u16string> texts = passes.Texts();
    ASSERT_EQ(texts.size(), 6u);
    // Frigates and capital ships in service give 12 + 50 = 62. The frigate under construction
    // shows its 6 slots in the last line and stays out of this sum.
    EXPECT_EQ(texts[2], u"Used=62");
    // "|name xcount -slots|": one line per kind of ship.
    EXPECT_NE(texts[3].find(u" x2 -12|"), std::u16string::npos) << "two frigates of 6 slots";
    EXPECT_NE(texts[4].find(u" x1 -50|"), std::u16string::npos) << "the capital ship";
    EXPECT_EQ(texts[5], u"|FrigBuild x1 -6|");
    EXPECT_TRUE(SameColour(passes.rows[3].ColourOf(u"12"), g_HUDColor->negative));
    // TearDown empties the entity lists but not the slot counts, so the request count is reset
    // here.
    slots.numFrigateRequests = 0;
}

TEST_F(EconomyCardTest, CapitalShipsAreListedByLevelWithTheOverflowInPlaceOfTheLastShip) {
    PlayerEconomyShipSlots& slots = player->GetEconomy().shipSlots;
    slots.maxCapitalShipSlots = 6;
    slots.usedCapitalShipSlots = 5;
    // Five ships against a limit of four: the overflow line uses one of the four places, so three
    // ships remain. With the title, the free count and the list header, that makes the seven rows
    // checked below.
    layout.maxIndividualCapitalShips = 4;
    AddCapitalShip(u"One", 1);
    AddCapitalShip(u"SevenA", 7);
    AddCapitalShip(u"SevenB", 7);
    AddCapitalShip(u"Three", 3);
    AddCapitalShip(u"Two", 2);
    CardPasses passes = RunCard(Kind::CapitalShipSlots, -1);
    std::vector<std::u16string> texts = passes.Texts();
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], u"Caps");
    EXPECT_EQ(texts[1], u"FreeCaps=1");
    EXPECT_EQ(texts[2], u"Ships");
    // Only the start of the row is compared, as the two values after the level are not fixed by
    // this test. The two ships of equal level keep the order in which they were added.
    EXPECT_EQ(texts[3].rfind(u"Ship=|SevenA:L8:", 0), 0u);
    EXPECT_EQ(texts[4].rfind(u"Ship=|SevenB:L8:", 0), 0u);
    EXPECT_EQ(texts[5].rfind(u"Ship=|Three:L4:", 0), 0u);
    EXPECT_EQ(texts[6], u"MoreShips");

    // Zero lifts the limit, so the three leading rows are followed by all five ships, eight in
    // total.
    layout.maxIndividualCapitalShips = 0;
    passes = RunCard(Kind::CapitalShipSlots, -1);
    EXPECT_EQ(passes.rows.size(), 8u) << "no limit: every ship, no overflow";
}

TEST_F(EconomyCardTest, WithoutCapitalShipsTheListHasNoHeaderAndUsedSlotsShowNoneFree) {
    PlayerEconomyShipSlots& slots = player->GetEconomy().shipSlots;
    slots.maxCapitalShipSlots = 2;
    // Queued slots count as used: 2 - 3 would be -1, which is shown as 0 in the muted colour. No
    // ship exists yet, so the list header is left out too.
    slots.usedCapitalShipSlotsQueue.Push(3);
    const CardPasses passes = RunCard(Kind::CapitalShipSlots, -1);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Caps", u"FreeCaps=0"}));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"0"), g_HUDColor->subValue));
    // The queue belongs to the player's economy, which TearDown does not reset.
    slots.usedCapitalShipSlotsQueue.queue.Clear();
}

TEST_F(EconomyCardTest, AnUnknownKindOrNoActivePlayerPaintsNothing) {
    // A kind outside the known ones must leave the card empty, without even a title.
    EXPECT_TRUE(RunCard(7, -1).rows.empty());
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(-1);
    EXPECT_TRUE(RunCard(Kind::ResourceIncome, Resource::Credits).rows.empty());
    EXPECT_TRUE(RunCard(Kind::ShipSlots, -1).rows.empty());
    // The checks above are non-fatal, so this line is reached even when one fails and the active
    // player is back at 0, the index SetUp insists on.
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(0);
}

}  // namespace
}  // namespace Zorv::Testing
