// The ability card's levels and value lines, and the sentence of what an ability may be used
// on: the next level stops at the ability's last, a value shown at only one level still shows
// both sides, and the sentence lists owners and kinds with their separators in the colour of
// a lone owner.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_periodic_action.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/window/infocards/ability_info_card.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Runs the ability card, or one section of it, against an ability whose level and definition a
// test sets, and compares the resulting rows, colours and heights. The level tests build a card
// without a paint context and read its answers directly. The sentence tests use this fixture as it
// is, because they need the sample's target filter. The cost and buff tests use the derived
// AbilityCardPaint, which empties the definitions first. RunCard hands the chosen section to Run
// and gets back both the measured and the painted result.
class AbilityCardFixture : public EntityCardFixture {
protected:
    // The two buffs share one sample file but have separate definitions, so that one can apply the
    // other.
    void AddDefinitions() override {
        game.AddSampleDefinition("AbilityCard", "AbilityArcStorm.entity");
        game.AddSampleDefinition("BuffArcStorm", "BuffArcStorm.entity");
        game.AddSampleDefinition("BuffArcSecond", "BuffArcStorm.entity");
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // The start text "On" has no blank after it and an owner follows it directly, so "Onenemy"
        // in the expected sentences is correct. Kinds bring their own blank, as in "On titans".
        // The constraint text carries its blanks itself.
        return {
            {"IDS_INFOCARD_STRINGINFO_BUFFVALUES", "*VALUE0*=*VALUE1*|*VALUE2*|*VALUE3*"},
            {"IDS_LABEL", "Dmg"},
            {"IDS_TARGETFILTER_START", "On"},
            {"IDS_TARGETOWNERSHIP_ENEMY", "enemy"},
            {"IDS_TARGETOWNERSHIP_NOOWNER", "unowned"},
            {"IDS_TARGETOWNERSHIP_PLAYER", "own"},
            {"IDS_TARGETOBJECT_FRIGATE", "frigates"},
            {"IDS_TARGETOBJECT_CAPITALSHIP", "capitals"},
            {"IDS_TARGETOBJECT_TITAN", "titans"},
            {"IDS_SENTENCEEND", "."},
            {"IDS_TARGETFILTER_CONSTRAINTSSTART", " If "},
            {"IDS_TARGETCONSTRAINT_NOTINVULNERABLE", "vulnerable"},
            {"IDS_TARGETCONSTRAINT_HASANTMATTERPOOL", "pooled"},
            {"IDS_INFOCARD_STRINGINFO_COST", "Cost=*VALUE0*"},
            {"IDS_INFOCARD_LABEL_ABILITYANTIMATTERCOST", "AM"},
            {"IDS_INFOCARD_LABEL_CREDITCOST", "Credits"},
            {"IDS_INFOCARD_LABEL_ABILITYCOOLDOWN", "Cooldown"},
            {"IDS_INFOCARD_LABEL_ABILITYRANGE", "Range"},
            {"IDS_INFOCARD_LABEL_ABILITYDURATION", "Duration"},
            {"IDS_INFOCARD_LABEL_PERIODICACTIONCOUNT", "Repeats"},
            {"IDS_INFOCARD_BUFFVALUE_SHIPSSPAWNEDCOUNT", "Ships"},
            {"IDS_INFOCARD_BUFFVALUE_DAMAGE", "Damage"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        layout.minWidthForMultiLineString = 4000;  // one row per sentence
        // The alpha of 0.1 differs from the alpha of 1 that the sentence is expected to have, so a
        // colour taken over whole would be noticed.
        g_HUDColor->maxAllianceEnemy = Color{0.25f, 0.5f, 0.75f, 0.1f};
        abilityEntity = Make("AbilityCard", -1);
        ASSERT_NE(abilityEntity, nullptr);
        ability = abilityEntity->GetIAbilityPtr();
        ASSERT_NE(ability, nullptr);
    }
    // Returns the definition itself and not a copy, so an edit made through it shows in the next
    // card that is run.
    IAbilityDef& Def() { return const_cast<IAbilityDef&>(*ability->GetAbilityDef()); }
    // The section runs for measuring as well as for painting. A variable it captures by reference,
    // such as a shown flag, therefore carries its value from one pass into the next.
    CardPasses RunCard(bool showNextLevel, const std::function<void(AbilityInfoCard&)>& section) {
        Entity* entity = abilityEntity;
        return Run<AbilityInfoCard>(section, [entity, showNextLevel](InfoCardPaintContext* paint) {
            return AbilityInfoCard(paint, entity, showNextLevel);
        });
    }

    Entity* abilityEntity = nullptr;
    IAbility* ability = nullptr;
};

// Level -1 stands for an ability that has no level yet; its next level is 0. A next level of -1
// means there is none to show.
TEST_F(AbilityCardFixture, NextLevelStopsAtTheLastLevelAndWithoutTheAsking) {
    struct Case {
        int level;
        bool showNextLevel;
        int expectedNext;
    };
    // Levels run from 0 to maxNumLevels - 1. The assertion pins the sample at four levels, since
    // the cases below are written for a last level of 3.
    const int last = Def().maxNumLevels - 1;
    ASSERT_EQ(last, 3);
    // From level 2 the next is 3, the last one, but from 3 it would be 4 and so becomes -1.
    // Without the request the answer is -1 whatever the level.
    for (const Case& c : {Case{-1, true, 0}, Case{0, true, 1}, Case{2, true, 3}, Case{3, true, -1},
                          Case{1, false, -1}, Case{-1, false, -1}}) {
        ability->level = c.level;
        // A null paint context is enough here because the card is asked for its levels and paints
        // nothing.
        AbilityInfoCard card(nullptr, abilityEntity, c.showNextLevel);
        EXPECT_EQ(card.GetLevel(), c.level);
        EXPECT_EQ(card.GetNextLevel(), c.expectedNext) << c.level << " " << c.showNextLevel;
    }
}

TEST_F(AbilityCardFixture, LevelValuesReadOnlyTheLevelsTheTableHolds) {
    BuffLevelFloatTable table;
    // The table holds 10, 20, 30 and 40, so the value read tells which level it came from.
    for (int i = 0; i < 4; ++i) table.SetValue(i, 10.0f * (i + 1));
    ability->level = -1;
    BuffValues values = AbilityInfoCard(nullptr, abilityEntity, true).GetLevelValues(table);
    EXPECT_FALSE(values.hasCurrent);
    // The 0 is a filler and not a value from the table. hasCurrent has to be checked to tell it
    // from a real zero.
    EXPECT_EQ(values.current, 0.0f) << "no level reads nothing";
    EXPECT_TRUE(values.hasNext);
    EXPECT_EQ(values.next, 10.0f);

    // At the last level current is 40, and the next side must stay empty instead of reading index
    // 4, one past the levels filled above.
    ability->level = 3;
    values = AbilityInfoCard(nullptr, abilityEntity, true).GetLevelValues(table);
    EXPECT_TRUE(values.hasCurrent);
    EXPECT_EQ(values.current, 40.0f);
    EXPECT_FALSE(values.hasNext);
    EXPECT_EQ(values.next, 0.0f);
}

TEST_F(AbilityCardFixture, ValueLineShowsWhenEitherLevelIsNotZero) {
    struct Case {
        BuffValues values;
        const char16_t* expected;  // null: no line
    };
    // A zero is printed when the other side has a value, as in "Dmg=0||7". In the last case the 9
    // is ignored because its flag is false, which leaves the current side blank. The 5.4 prints as
    // 5.
    const Case cases[] = {
        {{true, 0.0f, true, 0.0f}, nullptr},
        {{false, 0.0f, false, 0.0f}, nullptr},
        {{true, 0.0f, true, 7.0f}, u"Dmg=0||7"},
        {{true, 5.4f, false, 0.0f}, u"Dmg=5||"},
        {{false, 9.0f, true, 12.0f}, u"Dmg=||12"},
    };
    for (const Case& c : cases) {
        // The painter sets this flag when it draws a line and a caller can use it to decide on the
        // gap after the block, so it starts as false for each case.
        bool shown = false;
        CardPasses passes = RunCard(false, [&](AbilityInfoCard& card) {
            InfoCard::PaintBuffValues(shown, *card.paintContext, u"IDS_LABEL", c.values, g_HUDColor->highlight, 2);
        });
        if (c.expected == nullptr) {
            EXPECT_TRUE(passes.rows.empty());
            EXPECT_FALSE(shown);
            // A line that is left out must take no height either, or the card would have an empty
            // strip.
            EXPECT_EQ(passes.measuredHeight, 0);
            continue;
        }
        EXPECT_TRUE(shown);
        ASSERT_EQ(passes.rows.size(), 1u);
        EXPECT_EQ(passes.rows[0].Text(), c.expected);
        // The colour passed in is for the numbers. The label keeps the normal colour.
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Dmg"), g_HUDColor->normal));
        EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
        EXPECT_EQ(passes.queuedWhileMeasuring, 0);
    }
}

// The flag gathers the result of several calls, so a later line with nothing to show must not set
// it back to false.
TEST_F(AbilityCardFixture, ValueLineColoursItsNumbersAndKeepsShownOnceSet) {
    bool shown = true;
    CardPasses passes = RunCard(false, [&](AbilityInfoCard& card) {
        InfoCard::PaintBuffValues(shown, *card.paintContext, u"IDS_LABEL", BuffValues{}, g_HUDColor->highlight, 2);
        // With these arguments the fractions print as percentages, 0.25 as 25% and 0.5 as 50%,
        // both in the colour passed in.
        InfoCard::PaintBuffValues(shown, *card.paintContext, u"IDS_LABEL", BuffValues{true, 0.25f, true, 0.5f},
                                  g_HUDColor->positive, 6);
    });
    EXPECT_TRUE(shown);
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].Text(), u"Dmg=25%||50%");
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"25%"), g_HUDColor->positive));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"50%"), g_HUDColor->positive));
}

// Paints the sentence alone, so that the sample's costs and buff values add no rows to those being
// compared.
void Filter(AbilityInfoCard& card) { card.PaintTargetFilter(); }
void Whole(AbilityInfoCard& card) { card.Paint(); }

// An ability with nothing to show but what a test gives it: no filter, no costs, no range,
// applying a buff that does nothing.
class AbilityCardPaint : public AbilityCardFixture {
protected:
    void SetUp() override {
        AbilityCardFixture::SetUp();
        IAbilityDef& def = Def();
        // A default action replaces the sample's, and with it go the sample's target filter,
        // expiry and target count.
        def.m_buffApplyAction = BuffInstantAction{};
        def.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::ApplyBuffToSelf;
        // The action still has to name a buff, since the tests below place their content in
        // BuffArcStorm and expect the card to find it there.
        def.m_buffApplyAction.buffType = EntityDefName(u"BuffArcStorm");
        def.useCostType = UseCostType::None;
        for (BuffLevelFloatTable* table : {&def.antiMatterCost, &def.hullCost, &def.creditCost, &def.metalCost,
                                           &def.crystalCost, &def.cooldownTime, &def.requiredShipSlots,
                                           &def.requiredCapitalShipSlots}) {
            table->SetAll(0.0f);
        }
        for (const char16_t* name : {u"BuffArcStorm", u"BuffArcSecond"}) {
            IBuffDef& buff = Buff(name);
            // The reference stays bound to the same definition and its contents are emptied, so
            // actions and conditions from the sample cannot add rows.
            buff = IBuffDef{};
        }
        // Level 1 makes level 2 the next one, which is why a test below sets its price at index 2.
        ability->level = 1;
    }
    // Goes by way of the dummy entity because no buff entity is made in these tests. The tests
    // rely on the card reading this same definition by name.
    static IBuffDef& Buff(const char16_t* name) {
        const Entity* dummy = GetGameEntitySystem()->GetDummyEntity(EntityDefName(name), 0);
        return const_cast<IBuffDef&>(*dummy->GetIBuffPtr()->GetBuffDef());
    }
    // Leaves everything but the buff's name at its default, so the link itself adds nothing to the
    // card.
    static BuffInstantAction Applies(const char16_t* buff) {
        BuffInstantAction action;
        action.buffInstantActionType = BuffInstantActionType::ApplyBuffToSelf;
        action.buffType = EntityDefName(buff);
        return action;
    }
    static BuffInstantAction Damage(float amount) {
        BuffInstantAction action;
        action.buffInstantActionType = BuffInstantActionType::DoDamage;
        action.damage.SetAll(amount);
        return action;
    }
};

// Both amounts are set for all three cases. None shows the cooldown but not the 50 of anti-matter,
// Passive shows neither, and AntiMatter puts the cost ahead of the cooldown.
TEST_F(AbilityCardPaint, CooldownAndCostFollowTheCostType) {
    Def().cooldownTime.SetAll(30.0f);
    Def().antiMatterCost.SetAll(50.0f);
    struct Case {
        UseCostType::Enum cost;
        std::vector<std::u16string> rows;
    };
    const Case cases[] = {
        {UseCostType::None, {u"Cooldown=30||"}},
        {UseCostType::Passive, {}},
        {UseCostType::AntiMatter, {u"AM=50||", u"Cooldown=30||"}},
    };
    for (const Case& c : cases) {
        Def().useCostType = c.cost;
        CardPasses passes = RunCard(false, Whole);
        EXPECT_EQ(passes.Texts(), c.rows) << static_cast<int>(c.cost);
        // Two rows give 32 plus kGap and no rows give 0, so a passive ability leaves no blank
        // space.
        EXPECT_EQ(passes.paintedHeight, c.rows.empty() ? 0 : 16 * static_cast<int>(c.rows.size()) + kGap)
            << "one gap after the values, none without them";
        EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    }
}

// The two modes treat zero differently: the single price line is drawn even when nothing has to be
// paid, while separate value rows follow the rule that one of the levels must be non-zero.
TEST_F(AbilityCardPaint, ResourcesShowOnePriceEvenAtZeroOrValueLinesWithTheNextLevel) {
    Def().useCostType = UseCostType::Resources;
    CardPasses passes = RunCard(false, Whole);
    ASSERT_NE(passes.Find(u"Cost="), nullptr) << "the price line even at no price";
    EXPECT_EQ(passes.paintedHeight, passes.rows.back().top + 16 + kGap);

    passes = RunCard(true, Whole);
    EXPECT_TRUE(passes.rows.empty()) << "no value of either level";
    // Index 2 is the next level of a card at level 1, so the row reads 0 now and 400 next. Metal
    // and crystal are still zero at both levels and get no row.
    Def().creditCost.SetValue(2, 400.0f);
    passes = RunCard(true, Whole);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Credits=0||400"}));
}

TEST_F(AbilityCardPaint, WithoutALevelOnlyTheNextLevelsValueShows) {
    ability->level = -1;
    Def().cooldownTime = BuffLevelFloatTable{};
    // The single value is at level 0, the next level for an ability at -1. The current side is
    // blank and not 0, because no level has been reached.
    Def().cooldownTime.SetValue(0, 12.0f);
    CardPasses passes = RunCard(true, Whole);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Cooldown=||12"}));
}

TEST_F(AbilityCardPaint, ShipsSpawnedOnlyForAFixedCountOfRequiredShips) {
    BuffInstantAction& action = Def().m_buffApplyAction;
    action.buffInstantActionType = BuffInstantActionType::SpawnShipsAtPlanet;
    action.spawnShipsHyperspaceSpawnType = HyperspaceSpawnType::FleetBeacon;
    SpawnShipsWithInternalFleetPoints record;
    SpawnShipsRequiredEntity ship;
    // Equal minimum and maximum make the count fixed. With the second ship type at 3 the total is
    // 2 + 3 = 5.
    ship.minCount = 2;
    ship.maxCount = 2;
    record.requiredShips.Add(ship);
    ship.minCount = 3;
    ship.maxCount = 3;
    record.requiredShips.Add(ship);
    action.spawnShips.Add(record);  // level 0
    action.spawnShips.Add(record);  // level 1
    EXPECT_NE(RunCard(false, Whole).Find(u"Ships=5"), nullptr);

    // Index 1 is the record for the card's level. A span of 3 to 4 leaves no single total, so the
    // row is dropped altogether.
    action.spawnShips[1].requiredShips[1].maxCount = 4;
    EXPECT_EQ(RunCard(false, Whole).Find(u"Ships="), nullptr) << "a count range";
    // Set back to a fixed count, so that the random ship added next is the sole reason for the
    // missing row.
    action.spawnShips[1].requiredShips[1].maxCount = 3;
    action.spawnShips[1].randomShips.Add(SpawnShipsRandomEntity{});
    EXPECT_EQ(RunCard(false, Whole).Find(u"Ships="), nullptr) << "random ships";
    // There are records for levels 0 and 1 alone. The card has to compare the level with the
    // number of records before it reads one.
    ability->level = 2;
    EXPECT_EQ(RunCard(false, Whole).Find(u"Ships="), nullptr) << "no record for the level";
}

TEST_F(AbilityCardPaint, ABuffReachedTwiceOrApplyingItselfIsDescribedOnce) {
    IBuffDef& first = Buff(u"BuffArcStorm");
    first.instantActions.Add(Damage(7.0f));
    // A buff that applies itself would keep the walk going for ever if the card did not remember
    // the buffs it has already visited.
    first.instantActions.Add(Applies(u"BuffArcStorm"));
    first.instantActions.Add(Applies(u"BuffArcSecond"));
    // The second link to the same buff must not bring a second "Damage=3||" row.
    first.instantActions.Add(Applies(u"BuffArcSecond"));
    Buff(u"BuffArcSecond").instantActions.Add(Damage(3.0f));
    CardPasses passes = RunCard(false, Whole);
    // The applied buff's lines come before those of the buff applying it.
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Damage=3||", u"Damage=7||"}));
}

TEST_F(AbilityCardPaint, DurationOfALastingBuffElseTheActionsExpiry) {
    IBuffDef& buff = Buff(u"BuffArcStorm");
    BuffFinishCondition timed;
    timed.finishConditionType = BuffFinishConditionType::TimeElapsed;
    timed.time.SetAll(8.0f);
    buff.finishConditions.Add(timed);
    EXPECT_TRUE(RunCard(false, Whole).rows.empty()) << "a buff that does not last has no duration";

    // The buff's 8 is still in place but the buff does not last, so the action's expiry of 4
    // supplies the duration.
    Def().m_buffApplyAction.expiryTime.SetAll(4.0f);
    EXPECT_EQ(RunCard(false, Whole).Texts(), (std::vector<std::u16string>{u"Duration=4||"}));

    // A modifier makes the buff a lasting one. Its own time of 8 now takes the place of the 4, and
    // the two are not shown together.
    buff.entityBoolModifiers.Add(BuffEntityBoolModifierType::Boarded);
    CardPasses passes = RunCard(false, Whole);
    // Guards the index below. The duration is compared as the first row, and further rows are left
    // open.
    ASSERT_FALSE(passes.rows.empty());
    EXPECT_EQ(passes.rows[0].Text(), u"Duration=8||");
    EXPECT_EQ(passes.Find(u"Duration=4"), nullptr);
}

TEST_F(AbilityCardPaint, RepeatsOfTheFirstFinitePeriodicAction) {
    BuffPeriodicAction endless;
    endless.actionCountType = BuffPeriodicAction::ActionCountType::Infinite;
    // The endless action stands first and has a count of 99. Taking the first action without
    // looking at its type would show 99 in place of 5.
    endless.actionCount.SetAll(99.0f);
    BuffPeriodicAction finite;
    finite.actionCountType = BuffPeriodicAction::ActionCountType::Finite;
    finite.actionCount.SetAll(5.0f);
    Buff(u"BuffArcStorm").instantActions.Add(Applies(u"BuffArcSecond"));
    Buff(u"BuffArcSecond").periodicActions.Add(endless);
    Buff(u"BuffArcSecond").periodicActions.Add(finite);
    EXPECT_NE(RunCard(false, Whole).Find(u"Repeats=5"), nullptr);
}

TEST_F(AbilityCardFixture, SentenceListsOwnersThenKindsInNormal) {
    TargetFilter& filter = Def().m_buffApplyAction.targetFilter;
    // Without a loaded filter there is no sentence at all, so this stops the test here with a
    // clear cause.
    ASSERT_TRUE(filter.m_IsLoaded);
    filter.ownerships.Clear();
    // With two owners no single owner's colour fits, so the sentence falls back to the normal
    // colour.
    filter.ownerships.Add(TargetOwnership::Enemy);
    filter.ownerships.Add(TargetOwnership::NoOwner);
    filter.objects.Clear();
    filter.objects.Add(TargetObject::Frigate);
    filter.objects.Add(TargetObject::CapitalShip);
    filter.constraints.Clear();
    CardPasses passes = RunCard(false, Filter);
    ASSERT_EQ(passes.rows.size(), 1u);
    // Two entries are joined by "and" without a comma, in the list of owners as well as in the
    // list of kinds.
    EXPECT_EQ(passes.rows[0].Text(), u"Onenemy and unowned frigates and capitals.");
    EXPECT_TRUE(SameColour(&passes.rows[0].pieces[0].colour, g_HUDColor->normal));
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
}

TEST_F(AbilityCardFixture, SentenceOfOneEnemyTakesTheEnemyColourWithTheCardsAlpha) {
    // The sample names Enemy over capital ships, frigates and titans, and one constraint.
    CardPasses passes = RunCard(false, Filter);
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].Text(), u"Onenemy capitals, frigates and titans. If vulnerable.");
    // Red, green and blue come from the enemy colour set in SetUp, the alpha of 1 from the card.
    const Color expected{0.25f, 0.5f, 0.75f, 1.0f};
    EXPECT_TRUE(SameColour(&passes.rows[0].pieces[0].colour, expected));
}

TEST_F(AbilityCardFixture, SentenceSkipsUnlistedItemsWithoutLeavingSeparators) {
    TargetFilter& filter = Def().m_buffApplyAction.targetFilter;
    filter.ownerships.Clear();
    filter.objects.Clear();
    // Kinds without a text stand at both ends of the list, and constraints likewise. A separator
    // chosen by position in the raw list would leave a stray comma or put "and" in the wrong
    // place.
    filter.objects.Add(TargetObject::PlaceHolderPlanetModule);
    filter.objects.Add(TargetObject::Titan);
    filter.objects.Add(TargetObject::Frigate);
    filter.objects.Add(TargetObject::PlaceHolderSpaceMine);
    filter.constraints.Clear();
    filter.constraints.Add(TargetConstraint::HasDestabilizationProtection);
    filter.constraints.Add(TargetConstraint::HasAntiMatterPool);
    filter.constraints.Add(TargetConstraint::NotInvulnerable);
    filter.constraints.Add(TargetConstraint::DoesNotHaveDestabilizationProtection);
    CardPasses passes = RunCard(false, Filter);
    ASSERT_EQ(passes.rows.size(), 1u);
    // The remaining entries keep the order in which they were added, titans before frigates, and
    // count as a list of two.
    EXPECT_EQ(passes.rows[0].Text(), u"On titans and frigates. If pooled and vulnerable.");
    EXPECT_TRUE(SameColour(&passes.rows[0].pieces[0].colour, g_HUDColor->normal)) << "no owner keeps normal";
}

TEST_F(AbilityCardFixture, ASentenceLongerThanAShortTextIsPaintedWholeWithoutAReport) {
    ReportRecorder reports;
    TargetFilter& filter = Def().m_buffApplyAction.targetFilter;
    filter.constraints.Clear();
    constexpr int kConstraints = 30;
    std::u16string expected = u"Onenemy capitals, frigates and titans. If ";
    // The same constraint is added 30 times and none is merged. The expected text takes a comma
    // before entries 1 to 28 and "and" before entry 29, 404 characters in all.
    for (int i = 0; i < kConstraints; ++i) {
        filter.constraints.Add(TargetConstraint::NotInvulnerable);
        if (i > 0) expected += i == kConstraints - 1 ? u" and " : u", ";
        expected += u"vulnerable";
    }
    expected += u".";
    // Makes sure the sentence really exceeds the 255 characters of a short text. With shorter
    // labels the test would pass without testing anything.
    ASSERT_GT(expected.size(), 255u);
    CardPasses passes = RunCard(false, Filter);
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].Text(), expected);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(AbilityCardFixture, AnActionWithoutAFilterGetsNoSentenceAndNoGap) {
    // The sample's owners and kinds are still in the lists, so it is the flag alone that
    // suppresses the sentence.
    Def().m_buffApplyAction.targetFilter.m_IsLoaded = false;
    CardPasses passes = RunCard(false, Filter);
    EXPECT_TRUE(passes.rows.empty());
    // Both passes have to agree on zero height, so the gap that normally follows the sentence must
    // be left out while measuring too.
    EXPECT_EQ(passes.measuredHeight, 0);
    EXPECT_EQ(passes.paintedHeight, 0);
}

}  // namespace
}  // namespace Zorv::Testing
