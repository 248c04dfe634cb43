// The ability card from its ability's cost type to the buffs it applies: the cost lines in
// order for every cost type, resources an ability yields, a raid's fleet supply, the number
// of targets, the duration and the repeats found through the buffs behind the ability, and
// the description walk that gives condition lines in walk order and a buff's own lines after
// those of the buffs it applies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_periodic_action.h"
#include "game/entity/support/spawn_ships.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/window/infocards/ability_info_card.h"
#include "game/window/infocards/entity_card_fixture.h"

namespace Zorv::Testing {
namespace {

// Paints the whole ability card for one ability and three buffs whose definitions the tests
// rewrite in place. SetUp strips the sample data down to an ability that applies BuffWalkA and
// shows nothing else. A test then adds costs, actions or conditions, sets the level if it needs
// another, and calls Card. Card builds the card from the entity as it stands at that moment and
// returns the rows, which are compared as text. Changes to a definition therefore have to come
// before the call.
class AbilityCardWalk : public EntityCardFixture {
protected:
    // One sample file is loaded under three names, so a test can chain the buffs while each keeps
    // a definition of its own to edit.
    void AddDefinitions() override {
        game.AddSampleDefinition("AbilityWalk", "AbilityArcStorm.entity");
        game.AddSampleDefinition("BuffWalkA", "BuffArcStorm.entity");
        game.AddSampleDefinition("BuffWalkB", "BuffArcStorm.entity");
        game.AddSampleDefinition("BuffWalkC", "BuffArcStorm.entity");
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // A value row reads label, current value, next value. VALUE2 adds no text in the rows
        // expected here, which is why two bars stand together: "AM=50||50" has both levels,
        // "Duration=6||" has no next value.
        return {
            {"IDS_INFOCARD_STRINGINFO_BUFFVALUES", "*VALUE0*=*VALUE1*|*VALUE2*|*VALUE3*"},
            {"IDS_INFOCARD_STRINGINFO_COST", "Cost=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_RESOURCESGAINED", "Gained=*VALUE0*"},
            {"IDS_INFOCARD_LABEL_ABILITYANTIMATTERCOST", "AM"},
            {"IDS_INFOCARD_LABEL_ABILITYHULLCOST", "Hull"},
            {"IDS_INFOCARD_LABEL_CREDITCOST", "Credits"},
            {"IDS_INFOCARD_LABEL_METALCOST", "Metal"},
            {"IDS_INFOCARD_LABEL_CRYSTALCOST", "Crystal"},
            {"IDS_INFOCARD_LABEL_ABILITYSHIPSLOTCOST", "Slots"},
            {"IDS_INFOCARD_LABEL_ABILITYCAPITALSHIPSLOTCOST", "CapSlots"},
            {"IDS_INFOCARD_LABEL_ABILITYCOOLDOWN", "Cooldown"},
            {"IDS_INFOCARD_LABEL_MAXTARGETS", "Targets"},
            {"IDS_INFOCARD_LABEL_ABILITYDURATION", "Duration"},
            {"IDS_INFOCARD_LABEL_PERIODICACTIONCOUNT", "Repeats"},
            {"IDS_INFOCARD_BUFFVALUE_RAIDFLEETSUPPLY", "Raid"},
            {"IDS_INFOCARD_BUFFVALUE_DAMAGE", "Damage"},
            {"IDS_INFOCARD_BUFFCONDITION_IFOWNERHASDESTABILIZATIONPROTECTION", "IfProtected"},
            {"IDS_INFOCARD_BUFFCONDITION_IFOWNERDOESNOTHAVEHASDESTABILIZATIONPROTECTION", "IfUnprotected"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        // Keeps a long text on a single row, so that one expected string matches one row and
        // heights can be counted in rows of 16.
        layout.minWidthForMultiLineString = 4000;
        abilityEntity = Make("AbilityWalk", -1);
        ASSERT_NE(abilityEntity, nullptr);
        ability = abilityEntity->GetIAbilityPtr();
        ASSERT_NE(ability, nullptr);
        IAbilityDef& def = Def();
        // The entry point of the walk: a test that leaves this action alone reaches its buffs
        // through BuffWalkA.
        def.m_buffApplyAction = Applies(u"BuffWalkA");
        def.useCostType = UseCostType::None;
        // A value line is left out when both of its levels are zero, so zeroed tables keep the
        // sample's own costs and cooldown out of the expected rows.
        for (BuffLevelFloatTable* table : {&def.antiMatterCost, &def.hullCost, &def.creditCost, &def.metalCost,
                                           &def.crystalCost, &def.cooldownTime, &def.requiredShipSlots,
                                           &def.requiredCapitalShipSlots}) {
            table->SetAll(0.0f);
        }
        // Assigning an empty definition drops the sample's actions, modifiers and finish
        // conditions but leaves the object at its address, so entities that point to it see the
        // empty one.
        for (const char16_t* name : {u"BuffWalkA", u"BuffWalkB", u"BuffWalkC"}) Buff(name) = IBuffDef{};
        // Levels count from 0. Level 1 has a level on both sides, so reading the wrong index shows
        // up in the result.
        ability->level = 1;
    }
    // The entity hands out its definition as const. The cast writes to that same object and not to
    // a copy, which is how an edit reaches the next card.
    IAbilityDef& Def() { return const_cast<IAbilityDef&>(*ability->GetAbilityDef()); }
    // The definition is found by name through the dummy entity. The tests depend on this being the
    // same object the card reaches when an action names the buff.
    static IBuffDef& Buff(const char16_t* name) {
        const Entity* dummy = GetGameEntitySystem()->GetDummyEntity(EntityDefName(name), 0);
        return const_cast<IBuffDef&>(*dummy->GetIBuffPtr()->GetBuffDef());
    }
    // The other fields keep their defaults, so the action adds no row itself and serves purely as
    // a link to the next buff.
    static BuffInstantAction Applies(const char16_t* buff) {
        BuffInstantAction action;
        action.buffInstantActionType = BuffInstantActionType::ApplyBuffToSelf;
        action.buffType = EntityDefName(buff);
        return action;
    }
    // The amount is the same at all levels, so the row does not depend on the level. Damage(0.0f)
    // gives no damage row and is used to carry another field, such as an expiry or a target count.
    static BuffInstantAction Damage(float amount) {
        BuffInstantAction action;
        action.buffInstantActionType = BuffInstantActionType::DoDamage;
        action.damage.SetAll(amount);
        return action;
    }
    // Different values per level let a test tell which level was read: with Levels(0, 0, 3, 5) a
    // card at level 1 shows 0 now and 3 next.
    static BuffLevelFloatTable Levels(float l0, float l1, float l2, float l3) {
        BuffLevelFloatTable table;
        table.SetValue(0, l0);
        table.SetValue(1, l1);
        table.SetValue(2, l2);
        table.SetValue(3, l3);
        return table;
    }
    // The level is not a parameter: the card takes it from the entity when it is built, so set
    // ability->level before the call. The local copy of the pointer lets the factory capture the
    // entity by value instead of capturing the fixture.
    CardPasses Card(bool showNextLevel) {
        Entity* entity = abilityEntity;
        CardPasses passes = Run<AbilityInfoCard>([](AbilityInfoCard& card) { card.Paint(); },
                                                 [entity, showNextLevel](InfoCardPaintContext* paint) {
                                                     return AbilityInfoCard(paint, entity, showNextLevel);
                                                 });
        // Checked for all cards of this fixture: the height reserved by measuring has to equal the
        // height painted, and measuring must not queue any text, or that text would be drawn in
        // addition to the painted card.
        EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
        EXPECT_EQ(passes.queuedWhileMeasuring, 0);
        return passes;
    }

    Entity* abilityEntity = nullptr;
    IAbility* ability = nullptr;
};

// All costs are filled in at once, so a row that belongs to another cost type would appear and
// fail the comparison.
TEST_F(AbilityCardWalk, EachCostTypeShowsItsCostLinesInOrder) {
    IAbilityDef& def = Def();
    def.antiMatterCost.SetAll(50.0f);
    def.hullCost.SetAll(20.0f);
    def.creditCost.SetAll(100.0f);
    def.metalCost.SetAll(60.0f);
    def.crystalCost.SetAll(30.0f);
    def.requiredShipSlots.SetAll(4.0f);
    def.requiredCapitalShipSlots.SetAll(2.0f);
    def.cooldownTime.SetAll(45.0f);
    // With four levels the last is 3, so a card at level 1 has a next level and both sides of the
    // rows are filled.
    def.maxNumLevels = 4;
    struct Case {
        UseCostType::Enum cost;
        std::vector<std::u16string> rows;
    };
    // Costs come first, slots after them and the cooldown last. Passive hides even the cooldown of
    // 45. The titan requirement adds no row, and the capital crew type lists ordinary ship slots
    // as well as capital ones.
    const Case cases[] = {
        {UseCostType::AntiMatter, {u"AM=50||50", u"Cooldown=45||45"}},
        {UseCostType::AntiMatterAndNotBeAtStar, {u"AM=50||50", u"Cooldown=45||45"}},
        {UseCostType::HullAndAntimatter, {u"AM=50||50", u"Hull=20||20", u"Cooldown=45||45"}},
        {UseCostType::None, {u"Cooldown=45||45"}},
        {UseCostType::Passive, {}},
        {UseCostType::Resources, {u"Credits=100||100", u"Metal=60||60", u"Crystal=30||30", u"Cooldown=45||45"}},
        {UseCostType::ResourcesAndMustHaveTitan,
         {u"Credits=100||100", u"Metal=60||60", u"Crystal=30||30", u"Cooldown=45||45"}},
        {UseCostType::ResourcesAndMustHaveShipSlots,
         {u"Credits=100||100", u"Metal=60||60", u"Crystal=30||30", u"Slots=4||4", u"Cooldown=45||45"}},
        {UseCostType::ResourcesAndMustHaveCapitalCrew,
         {u"Credits=100||100", u"Metal=60||60", u"Crystal=30||30", u"Slots=4||4", u"CapSlots=2||2",
          u"Cooldown=45||45"}},
    };
    for (const Case& c : cases) {
        def.useCostType = c.cost;
        // With the next level asked for, resources are listed as separate value rows. Without it
        // they would be drawn as a single price line.
        const CardPasses passes = Card(true);
        EXPECT_EQ(passes.Texts(), c.rows) << static_cast<int>(c.cost);
        // The gap is added once after the block and not per row: six rows take 96 plus kGap, one
        // row 16 plus kGap, and a passive ability takes 0.
        EXPECT_EQ(passes.paintedHeight, c.rows.empty() ? 0 : 16 * static_cast<int>(c.rows.size()) + kGap);
    }
}

TEST_F(AbilityCardWalk, WhatAnAbilityYieldsIsOnePriceLineAtItsLevel) {
    struct Case {
        BuffInstantActionType::Enum type;
        Resource::Enum resource;
        BuffAmountScalarType::Enum scalar;
        bool gained;
    };
    // The action's type, resource and scalar decide together. Credits given per ship slot yield no
    // line while crystal given per ship slot does, and the damage action shows that filled tables
    // alone are not enough.
    const Case cases[] = {
        {BuffInstantActionType::GiveCreditsToPlayer, Resource::Invalid, BuffAmountScalarType::Flat, true},
        {BuffInstantActionType::GiveResourceToPlayer, Resource::Credits, BuffAmountScalarType::Flat, true},
        {BuffInstantActionType::GiveResourceToPlayer, Resource::Credits, BuffAmountScalarType::PerOwnerShipSlot, false},
        {BuffInstantActionType::GiveResourceToPlayer, Resource::Metal, BuffAmountScalarType::Flat, true},
        {BuffInstantActionType::GiveResourceToPlayer, Resource::Crystal, BuffAmountScalarType::PerOwnerShipSlot, true},
        {BuffInstantActionType::DoDamage, Resource::Metal, BuffAmountScalarType::Flat, false},
    };
    for (const Case& c : cases) {
        BuffInstantAction& action = Def().m_buffApplyAction;
        action.buffInstantActionType = c.type;
        action.resourceType = c.resource;
        action.resourceAmountScalarType = c.scalar;
        // Both tables hold the same amount and hold it at level 1 alone, so the outcome cannot
        // depend on which of them a case reads.
        action.credits = Levels(0.0f, 250.0f, 0.0f, 0.0f);
        action.resourceAmount = Levels(0.0f, 250.0f, 0.0f, 0.0f);
        const CardPasses passes = Card(false);
        EXPECT_EQ(passes.Find(u"Gained=") != nullptr, c.gained) << static_cast<int>(c.type) << " " << c.resource;
        if (c.gained) {
            EXPECT_EQ(passes.paintedHeight, 16 + kGap) << "the line counts as a value line";
        }
        // At level 0 the same actions yield nothing.
        ability->level = 0;
        // Both tables hold 0 at level 0, so even the cases that yield a line at level 1 must show
        // none here.
        EXPECT_EQ(Card(false).Find(u"Gained="), nullptr);
        // The next case expects level 1 again.
        ability->level = 1;
    }
}

// The records in spawnShips are indexed by ability level: the first has a supply of 0, the second
// 40, and the card at level 1 shows 40.
TEST_F(AbilityCardWalk, ARaidShowsItsFleetSupplyAtTheLevel) {
    BuffInstantAction& action = Def().m_buffApplyAction;
    action.buffInstantActionType = BuffInstantActionType::SpawnShipsAtPlanetWithRandomTarget;
    SpawnShipsWithInternalFleetPoints record;
    record.maxFleetPoints = 0.0f;
    action.spawnShips.Add(record);
    // The same local record is changed and added again, which works because the list holds a copy
    // of what it was given.
    record.maxFleetPoints = 40.0f;
    action.spawnShips.Add(record);
    struct Case {
        HyperspaceSpawnType::Enum spawn;
        bool raid;
    };
    const Case cases[] = {
        {HyperspaceSpawnType::MinorFactionAntiModuleRaid, true}, {HyperspaceSpawnType::MinorFactionAttackRaid, true},
        {HyperspaceSpawnType::MinorFactionDefenseRaid, true},    {HyperspaceSpawnType::MinorFactionScoutRaid, true},
        {HyperspaceSpawnType::MinorFactionSiegeRaid, true},      {HyperspaceSpawnType::FleetBeacon, false},
    };
    // The spawned ships stay the same throughout and the spawn type alone changes, so the beacon
    // case shows that a supply of 40 is not shown for a spawn that is no raid.
    for (const Case& c : cases) {
        action.spawnShipsHyperspaceSpawnType = c.spawn;
        const CardPasses passes = Card(true);
        if (c.raid) {
            EXPECT_NE(passes.Find(u"Raid=40||"), nullptr) << static_cast<int>(c.spawn) << " no next value";
        } else {
            EXPECT_EQ(passes.Find(u"Raid="), nullptr);
        }
    }
    // Level 0 selects the record whose supply is 0. The spawn type is set back to a raid, because
    // the loop ended on the beacon and that would hide the row for another reason.
    ability->level = 0;
    action.spawnShipsHyperspaceSpawnType = HyperspaceSpawnType::MinorFactionSiegeRaid;
    EXPECT_EQ(Card(true).Find(u"Raid="), nullptr) << "no supply at level 0";
}

TEST_F(AbilityCardWalk, TargetsCountComesFromTheActionElseTheBuffsBehindIt) {
    // Nothing on the ability's own action: the buff it applies holds the count behind a
    // second buff, under a periodic action.
    BuffInstantAction applies = Applies(u"BuffWalkB");
    // The path to the count is the ability, BuffWalkA, BuffWalkB and then the periodic action's
    // inner action.
    Buff(u"BuffWalkA").instantActions.Add(applies);
    BuffPeriodicAction periodic;
    periodic.actionCountType = BuffPeriodicAction::ActionCountType::Infinite;
    periodic.instantAction = Damage(0.0f);
    // The count is 0 at the card's level and 3 at the next. A search that looked at the current
    // level alone would pass over this table and show no row.
    periodic.instantAction.maxTargetCount = Levels(0.0f, 0.0f, 3.0f, 5.0f);
    Buff(u"BuffWalkB").periodicActions.Add(periodic);
    CardPasses passes = Card(true);
    EXPECT_NE(passes.Find(u"Targets=0||3"), nullptr) << "the whole table, found by its level 2";

    // The ability still applies BuffWalkA, so the count of 3 can still be reached. The row of 2
    // proves that the ability's own action is looked at before the buffs.
    Def().m_buffApplyAction.maxTargetCount = Levels(2.0f, 2.0f, 2.0f, 2.0f);
    passes = Card(true);
    EXPECT_NE(passes.Find(u"Targets=2||2"), nullptr) << "the ability's own action first";
    EXPECT_EQ(passes.Find(u"Targets=0"), nullptr);
}

TEST_F(AbilityCardWalk, ExpiryIsSearchedDepthFirst) {
    // A's first action applies B, whose action expires after 6; A's second action after 9.
    BuffInstantAction first = Applies(u"BuffWalkB");
    // The order of the two adds matters: the action leading to BuffWalkB stands before the one
    // that expires after 9. Following it to its end gives 6, whereas checking all of BuffWalkA's
    // actions before going deeper would give 9.
    BuffInstantAction second = Damage(0.0f);
    second.expiryTime.SetAll(9.0f);
    Buff(u"BuffWalkA").instantActions.Add(first);
    Buff(u"BuffWalkA").instantActions.Add(second);
    BuffInstantAction inner = Damage(0.0f);
    inner.expiryTime.SetAll(6.0f);
    Buff(u"BuffWalkB").instantActions.Add(inner);
    EXPECT_NE(Card(false).Find(u"Duration=6||"), nullptr);

    // Now 2, 6 and 9 are all present and the one closest to the ability is taken.
    Def().m_buffApplyAction.expiryTime.SetAll(2.0f);
    EXPECT_NE(Card(false).Find(u"Duration=2||"), nullptr) << "the ability's own expiry first";
}

// Both buffs have a time, 8 on the outer and 5 on the applied one. Here the deeper value wins,
// unlike the expiry, where the ability's own action comes first.
TEST_F(AbilityCardWalk, ALastingBuffTakesTheDurationOfItsDeepestTimedBuff) {
    BuffFinishCondition timed;
    timed.finishConditionType = BuffFinishConditionType::TimeElapsed;
    timed.time.SetAll(8.0f);
    Buff(u"BuffWalkA").finishConditions.Add(timed);
    Buff(u"BuffWalkA").instantActions.Add(Applies(u"BuffWalkB"));
    timed.time.SetAll(5.0f);
    Buff(u"BuffWalkB").finishConditions.Add(timed);
    // Only the applied buff lasts; it still makes the duration shown.
    BuffOverTimeAction rate;
    // An over-time action is what makes BuffWalkB count as lasting. Without a lasting buff on the
    // path the finish times would not be shown at all.
    rate.buffOverTimeActionType = BuffOverTimeActionType::DoDamage;
    Buff(u"BuffWalkB").overTimeActions.Add(rate);
    CardPasses passes = Card(false);
    EXPECT_NE(passes.Find(u"Duration=5||"), nullptr) << "a buff's descendants before the buff itself";
    EXPECT_EQ(passes.Find(u"Duration=8"), nullptr);

    // The last timed condition of a buff wins.
    Buff(u"BuffWalkB").finishConditions.Clear();
    timed.time.SetAll(3.0f);
    // BuffWalkA now holds 8 followed by 3 and BuffWalkB holds no time, so the search falls back to
    // the outer buff and its later entry gives 3.
    Buff(u"BuffWalkA").finishConditions.Add(timed);
    EXPECT_NE(Card(false).Find(u"Duration=3||"), nullptr);
}

// The count of BuffWalkB's own periodic action, 4, is shown before the 7 that lies behind that
// same action in BuffWalkC.
TEST_F(AbilityCardWalk, RepeatsAreFoundInTheBuffsBehindTheAction) {
    BuffPeriodicAction finite;
    finite.actionCountType = BuffPeriodicAction::ActionCountType::Finite;
    finite.actionCount.SetAll(4.0f);
    finite.instantAction = Applies(u"BuffWalkC");
    Buff(u"BuffWalkA").instantActions.Add(Applies(u"BuffWalkB"));
    Buff(u"BuffWalkB").periodicActions.Add(finite);
    // The changed copy still applies BuffWalkC, and it is added to BuffWalkC itself. That buff
    // therefore applies itself, and the card has to come to an end all the same.
    finite.actionCount.SetAll(7.0f);
    Buff(u"BuffWalkC").periodicActions.Add(finite);
    EXPECT_NE(Card(false).Find(u"Repeats=4||"), nullptr);
}

TEST_F(AbilityCardWalk, ConditionLinesFollowTheWalkAndABuffsLinesItsDescendants) {
    // A: an action on a condition applying B, then a periodic action on a condition applying
    // C, then damage 7. B does damage 3, C damage 5.
    BuffInstantAction toB = Applies(u"BuffWalkB");
    // The condition sits on the action that applies the buff, so its line is written when the walk
    // meets that action, ahead of the lines of the buff behind it.
    toB.instantActionTriggerType = InstantActionTriggerType::OnCondition;
    toB.instantActionConditionType = InstantActionConditionType::IfOwnerHasDestabilizationProtection;
    Buff(u"BuffWalkA").instantActions.Add(toB);
    // Added before the periodic action and yet shown last, since a buff's own values wait until
    // the buffs it applies have been described.
    Buff(u"BuffWalkA").instantActions.Add(Damage(7.0f));
    BuffPeriodicAction periodic;
    // An endless action has no number of repeats to show, so no such row turns up among the five
    // expected ones.
    periodic.actionCountType = BuffPeriodicAction::ActionCountType::Infinite;
    periodic.instantAction = Applies(u"BuffWalkC");
    periodic.instantAction.instantActionTriggerType = InstantActionTriggerType::OnCondition;
    periodic.instantAction.instantActionConditionType =
        InstantActionConditionType::IfOwnerDoesNotHaveDestabilizationProtection;
    Buff(u"BuffWalkA").periodicActions.Add(periodic);
    Buff(u"BuffWalkB").instantActions.Add(Damage(3.0f));
    Buff(u"BuffWalkC").instantActions.Add(Damage(5.0f));
    const CardPasses passes = Card(false);
    // The walk meets the first condition, goes into BuffWalkB for 3, meets the second condition,
    // goes into BuffWalkC for 5, and returns to BuffWalkA for 7.
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"IfProtected", u"Damage=3||", u"IfUnprotected",
                                                          u"Damage=5||", u"Damage=7||"}));
    ASSERT_EQ(passes.rows.size(), 5u);
    // Rows 0 and 2 are the condition lines. The size check above has to stop the test first,
    // because these indexes would otherwise reach past the end of a shorter list.
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"IfProtected"), g_HUDColor->positive));
    EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(u"IfUnprotected"), g_HUDColor->positive));
}

}  // namespace
}  // namespace Zorv::Testing
