// The entity card's sections of a build button (price against the active player's stock, build
// time, module and ship slots, maxima), the reward for destroying an enemy, and the free texts:
// what a live entity leaves out, what a dummy shows, and the rounding of each number.
#include <gtest/gtest.h>

#include "game/entity/entity_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/entity_enums.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/entity_info_card.h"

namespace Zorv::Testing {
namespace {

// Runs chosen sections of the entity card one at a time and checks the rows they yield, their
// colours and the painted height. A test makes a live entity or takes a dummy from the registry,
// sets the state the section reads (stock, outlaw flag, research modifier, owner), then hands both
// to RunCard, which passes the section on to the fixture's Run. The strings give the numeric lines
// short labels, so that a row can be found by its prefix and the rest of it is the value. Heights
// are counted as 16 for a row plus kGap where a gap is due. Tests that change a dummy's fields put
// them back.
class EntityCardBuild : public EntityCardFixture {
protected:
    // Each pair is a text to find in the sample and the text that replaces it. The ability slots
    // are blanked because the abilities they name are not among the definitions added here.
    void AddDefinitions() override {
        const std::vector<std::pair<std::string, std::string>> noAbilities = {
            {"ability:0 \"AbilityA\"", "ability:0 \"\""},
            {"ability:1 \"AbilityB\"", "ability:1 \"\""},
            {"ability:3 \"AbilityD\"", "ability:3 \"\""}};
        game.AddSampleDefinition("ShipA", "CapitalShip.entity", noAbilities);
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        game.AddSampleDefinition("TitanA", "Titan.entity",
                                 {{"ability:0 \"TitanAbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"TitanAbilityB\"", "ability:1 \"\""},
                                  {"ability:2 \"TitanAbilityC\"", "ability:2 \"\""},
                                  {"ability:3 \"TitanAbilityD\"", "ability:3 \"\""},
                                  {"ability:4 \"TitanUltimate\"", "ability:4 \"\""}});
        // Without a cargo type this frigate has a counter text. FrigateA keeps the sample's trade
        // cargo and serves as the opposite case in the description test.
        game.AddSampleDefinition("WarFrigate", "Frigate.entity", {{"cargoType \"TradeCredits\"", "cargoType \"Invalid\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        // The fraction is chosen to tell the roundings apart: 1234.9 gives 1234 rounded down but
        // 1235 rounded to nearest.
        game.AddSampleDefinition("FactoryA", "PlanetModuleShipFactory.entity",
                                 {{"MaxHullPoints 1500.000000", "MaxHullPoints 1234.900000"}});
        // A cannon made from the factory sample by changing its module type and slot type. Its
        // slot count stays at the sample's 2.
        game.AddSampleDefinition("CannonA", "PlanetModuleShipFactory.entity",
                                 {{"\"FRIGATEFACTORY\"", "\"CANNON\""}, {"\"Civilian\"", "\"Tactical\""}});
        // 2.6 slots show rounding to nearest: the card must say 3, where cutting off the fraction
        // would give 2. The slot type stays Civilian.
        game.AddSampleDefinition("CannonB", "PlanetModuleShipFactory.entity",
                                 {{"\"FRIGATEFACTORY\"", "\"CANNON\""},
                                  {"planetUpgradeSlotCount 2.000000", "planetUpgradeSlotCount 2.600000"}});
    }
    // The bar in the slot text parts the count from the slot type, so one comparison of the whole
    // row checks both values.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_INFOCARD_STRINGINFO_COST", "Cost=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_BUILDTIME", "Time=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_PLANETMODULESLOTDETAILS", "Slots=*VALUE0*|*VALUE1*"},
            {"IDS_PLANETUPGRADEMODULESLOTTYPE_CIVILIAN", "Civilian"},
            {"IDS_PLANETUPGRADEMODULESLOTTYPE_TACTICAL", "Tactical"},
            {"IDS_INFOCARD_STRINGINFO_SHIPSLOTDETAILS", "Supply=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_CAPITALSHIPSLOTDETAILS", "Capital=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_MAXHULL", "MaxHull=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_MAXARMOR", "MaxArmor=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_MAXSHIELDS", "MaxShields=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_MAXANTIMATTER", "MaxAM=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_EXPERIENCEFORDESTROYING", "XP=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_BOUNTYREWARDFORDESTROYING", "Bounty=*VALUE0*"},
            {"IDS_FRIGATE_COUNTER", "Good against fighters"},
            {"IDS_FRIGATE_DESC", "A frigate"},
        };
    }
    // A null builder is allowed and means the button has no building entity. The last three
    // arguments stay fixed: the next level is not shown and no user input is named.
    CardPasses RunCard(Entity* entity, Entity* builder, const std::function<void(EntityInfoCard&)>& section) {
        return Run<EntityInfoCard>(section, [entity, builder](InfoCardPaintContext* paint) {
            return EntityInfoCard(paint, entity, builder, false, -1, -1);
        });
    }
    // An owner of -1 stands for no player.
    Entity* Dummy(const Char* name, int owner = -1) {
        return game.GetRegistry().GetDummyEntity(EntityDefName(name), owner);
    }
    // Drops the result of PaintMaximumValues, so a test that needs it has to call that section
    // again itself.
    static void AllBuildSections(EntityInfoCard& card) {
        card.PaintCost();
        card.PaintBuildTime();
        card.PaintPlanetModuleSlots();
        card.PaintShipSlots();
        card.PaintMaximumValues();
    }
};

TEST_F(EntityCardBuild, ALiveEntityGetsNoBuildLines) {
    Entity* planet = Make("PlanetA", 0);
    // The planet is passed as builder, so a missing price must come from the entity being live and
    // not from a missing builder.
    for (Entity* live : {Make("FrigateA", 0), Make("ShipA", 0)}) {
        const CardPasses passes = RunCard(live, planet, [](EntityInfoCard& card) {
            AllBuildSections(card);
            // A second call, made for its result: false says that no maximum was painted.
            EXPECT_FALSE(card.PaintMaximumValues());
        });
        EXPECT_TRUE(passes.rows.empty());
        EXPECT_EQ(passes.paintedHeight, 0);
    }
}

TEST_F(EntityCardBuild, TheCostLineComparesThePriceWithTheActivePlayersStock) {
    Entity* planet = Make("PlanetA", 0);
    Entity* dummy = Dummy(u"FrigateA");
    IPlayer& player = *g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
    // The colour is held as a pointer to a member and read from g_HUDColor at the comparison, so
    // the table names the role and not a fixed colour value.
    const struct {
        float credits;
        Color HUDColor::*colour;
    } cases[] = {{0.0f, &HUDColor::negative}, {100000.0f, &HUDColor::highlight}};
    for (const auto& c : cases) {
        // AddResource adds to the stock, so the difference to the wanted amount is passed. In the
        // second case the stock is 0 from the first one, and 100000 - 0 is added.
        player.GetEconomy().AddResource(0, 0, c.credits - player.GetEconomy().GetResource(0));
        const CardPasses passes = RunCard(dummy, planet, [](EntityInfoCard& card) { card.PaintCost(); });
        const CardRow* cost = passes.Find(u"Cost=");
        ASSERT_NE(cost, nullptr);
        // Guards the access to pieces[1] below: piece 0 is the label and piece 1 the first value,
        // whose colour tells whether the player can pay.
        ASSERT_GE(cost->pieces.size(), 2u);
        EXPECT_TRUE(SameColour(&cost->pieces[1].colour, g_HUDColor->*c.colour)) << c.credits;
        // Taken from the last row's top instead of a row count, so the check holds even if the
        // price wraps onto more rows.
        EXPECT_EQ(passes.paintedHeight, passes.rows.back().top + 16 + kGap) << "the price ends with a gap";
    }
    // The same dummy that had a price above now gets neither price nor build time, because the
    // builder is null.
    const CardPasses noBuilder = RunCard(dummy, nullptr, [](EntityInfoCard& card) {
        card.PaintCost();
        card.PaintBuildTime();
    });
    EXPECT_EQ(noBuilder.paintedHeight, 0) << "no builder: no line and no gap";
}

// The supply line stays for an outlaw and reads 0 instead of 50, while the capital slot count is
// untouched. Both cases therefore have two rows with a gap after each, which the height check
// counts as 2 * (16 + kGap).
TEST_F(EntityCardBuild, AnOutlawCapitalShipTakesNoSupplyButItsCapitalSlot) {
    Entity* dummy = Dummy(u"ShipA");
    const struct {
        bool outlaw;
        std::vector<std::u16string> expected;
    } cases[] = {
        {false, {u"Supply=50", u"Capital=1"}},
        {true, {u"Supply=0", u"Capital=1"}},
    };
    for (const auto& c : cases) {
        dummy->GetIOutlawPtr()->isOutlaw = c.outlaw;
        const CardPasses passes = RunCard(dummy, nullptr, [](EntityInfoCard& card) { card.PaintShipSlots(); });
        EXPECT_EQ(passes.Texts(), c.expected);
        EXPECT_EQ(passes.paintedHeight, 2 * (16 + kGap));
    }
    // The dummy belongs to the registry and not to this test, so the flag is put back.
    dummy->GetIOutlawPtr()->isOutlaw = false;
}

TEST_F(EntityCardBuild, ATitanTakesItsSupplyAndTwoCapitalSlotsAndAFrigateOnlyItsSupply) {
    const CardPasses titan = RunCard(Dummy(u"TitanA"), nullptr, [](EntityInfoCard& card) { card.PaintShipSlots(); });
    EXPECT_EQ(titan.Texts(), (std::vector<std::u16string>{u"Supply=100", u"Capital=2"}));
    EXPECT_EQ(titan.paintedHeight, 2 * (16 + kGap));
    const CardPasses frigate = RunCard(Dummy(u"FrigateA"), nullptr, [](EntityInfoCard& card) { card.PaintShipSlots(); });
    ASSERT_EQ(frigate.rows.size(), 1u) << "no capital-ship line for a frigate";
    // A prefix test: rfind with start 0 can match at the beginning only. The frigate's supply
    // amount is left open, unlike the titan's 100.
    EXPECT_EQ(frigate.rows[0].Text().rfind(u"Supply=", 0), 0u);
    EXPECT_EQ(frigate.paintedHeight, 16 + kGap);
}

// Player 0 has an adjustment of -1. CannonA with that owner shows 2 - 1 = 1 slot, and without an
// owner its plain 2. CannonB without an owner rounds 2.6 to 3. FactoryA belongs to player 0 too
// but keeps 2, since the adjustment is for cannons and not for other modules.
TEST_F(EntityCardBuild, ACannonsSlotsTakeItsOwnersAdjustmentAndRoundToWholeSlots) {
    IPlayer& owner = *g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
    owner.GetResearch().GetModifiers(false).floatModifiers[ResearchFloatModifierType::OrbitalCannonSlotCostAdjustment] =
        -1.0f;
    const struct {
        const Char* definition;
        int owner;
        const Char* expected;
    } cases[] = {
        {u"CannonA", 0, u"Slots=1|Tactical"},
        {u"CannonA", -1, u"Slots=2|Tactical"},
        {u"CannonB", -1, u"Slots=3|Civilian"},
        {u"FactoryA", 0, u"Slots=2|Civilian"},
    };
    for (const auto& c : cases) {
        Entity* dummy = Dummy(c.definition, c.owner);
        ASSERT_NE(dummy, nullptr);
        // The owner is written into the dummy for each case, because CannonA is used twice with
        // different owners and the slot count depends on this index.
        if (dummy->GetIPlayerOwnedPtr() != nullptr) dummy->GetIPlayerOwnedPtr()->playerOwnerIndex = c.owner;
        const CardPasses passes = RunCard(dummy, nullptr, [](EntityInfoCard& card) { card.PaintPlanetModuleSlots(); });
        ASSERT_EQ(passes.rows.size(), 1u);
        EXPECT_EQ(passes.rows[0].Text(), c.expected);
        // Back to no owner, so that the next case or a later user of the dummy does not inherit
        // this one.
        if (dummy->GetIPlayerOwnedPtr() != nullptr) dummy->GetIPlayerOwnedPtr()->playerOwnerIndex = -1;
    }
}

TEST_F(EntityCardBuild, MaximaAreRoundedDownAndAddNoGap) {
    Entity* dummy = Dummy(u"FactoryA");
    // The result is true here, the counterpart of the live entity's false.
    const CardPasses passes = RunCard(dummy, nullptr, [](EntityInfoCard& card) { EXPECT_TRUE(card.PaintMaximumValues()); });
    ASSERT_NE(passes.Find(u"MaxHull="), nullptr);
    EXPECT_EQ(passes.Find(u"MaxHull=")->Text(), u"MaxHull=1234");
    EXPECT_NE(passes.Find(u"MaxArmor="), nullptr);
    EXPECT_NE(passes.Find(u"MaxShields="), nullptr);
    // The height is exactly the rows at 16 each, so a gap added anywhere in this section would
    // fail the check.
    EXPECT_EQ(passes.paintedHeight, static_cast<int>(passes.rows.size()) * 16);
}

// A builder is given, so the price is missing because of what the dummy is. The zero height also
// shows that a section without a line leaves no stray gap behind.
TEST_F(EntityCardBuild, ANonShipDummyHasNoCostOrTimeAndNoGaps) {
    Entity* planet = Make("PlanetA", 0);
    const CardPasses passes = RunCard(Dummy(u"PlanetA"), planet, [](EntityInfoCard& card) {
        card.PaintCost();
        card.PaintBuildTime();
        card.PaintShipSlots();
    });
    EXPECT_EQ(passes.paintedHeight, 0);
}

// ---- Reward

TEST_F(EntityCardBuild, OnlyADetectedEnemyShowsAReward) {
    Entity* own = Make("FrigateA", 0);
    // Nothing in this test marks the enemy as detected, so being hostile alone must not bring the
    // reward line.
    Entity* enemy = Make("FrigateA", 1);
    const auto reward = [](EntityInfoCard& card) { card.PaintDestructionReward(); };
    EXPECT_TRUE(RunCard(own, nullptr, reward).rows.empty()) << "one's own ship";
    EXPECT_TRUE(RunCard(enemy, nullptr, reward).rows.empty()) << "an enemy not detected";
    // Owned by player 1 like the enemy above, but a dummy, so the owner is not what decides here.
    EXPECT_TRUE(RunCard(Dummy(u"FrigateA", 1), nullptr, reward).rows.empty()) << "a dummy";
}

// ---- Descriptions

TEST_F(EntityCardBuild, ALiveFrigateHasNoDescriptionsItsBuildButtonBothCounterFirst) {
    // Both sections run on one card, which makes their order and the gap between them visible in
    // the rows.
    const auto texts = [](EntityInfoCard& card) {
        card.PaintCounterDescription();
        card.PaintDescription();
    };
    const CardPasses live = RunCard(Make("WarFrigate", 0), nullptr, texts);
    EXPECT_TRUE(live.rows.empty());
    EXPECT_EQ(live.paintedHeight, 0);

    const CardPasses button = RunCard(Dummy(u"WarFrigate"), nullptr, texts);
    ASSERT_EQ(button.Texts(), (std::vector<std::u16string>{u"Good against fighters", u"A frigate"}));
    // The two texts differ in colour as well as in order: the counter text is positive, the
    // description highlighted.
    EXPECT_TRUE(SameColour(&button.rows[0].pieces[0].colour, g_HUDColor->positive));
    EXPECT_TRUE(SameColour(&button.rows[1].pieces[0].colour, g_HUDColor->highlight));
    EXPECT_EQ(button.rows[1].top, 2 * 16 + kGap) << "the counter text wraps at the 100-pixel minimum, then a gap";

    // FrigateA differs from WarFrigate in its cargo type, so the missing counter text is due to
    // the cargo.
    const CardPasses cargo = RunCard(Dummy(u"FrigateA"), nullptr, texts);
    EXPECT_EQ(cargo.Texts(), (std::vector<std::u16string>{u"A frigate"})) << "a cargo ship has no counter text";
}

}  // namespace
}  // namespace Zorv::Testing
