// The buff description's lines: states once each, summed instant amounts, modifiers split into
// the share that helps and the share that harms, the lines of the buffs active on an entity
// (a buff not started yet adds nothing), and the condition lines of actions that wait for one.
#include <gtest/gtest.h>

#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/window/infocards/buff_info_card.h"
#include "game/window/infocards/entity_card_fixture.h"

namespace Zorv::Testing {
namespace {

// Fills the four entries at indices 0 to 3, so the level a test passes to Describe or Conditions
// is a zero-based index: with 10, 20, 30, 40, level 1 reads 20.
BuffLevelFloatTable Levels(float l0, float l1, float l2, float l3) {
    BuffLevelFloatTable table;
    table.SetValue(0, l0);
    table.SetValue(1, l1);
    table.SetValue(2, l2);
    table.SetValue(3, l3);
    return table;
}

// The value goes in at every level, so a test that uses this modifier does not depend on which
// level it describes.
BuffEntityModifier MakeModifier(BuffEntityModifierType::Enum type, float value) {
    BuffEntityModifier modifier;
    modifier.buffEntityModifierType = type;
    modifier.value.SetAll(value);
    return modifier;
}

// Paints a BuffDescription in one of two modes. With a definition and no entity, the lines come
// from the definition at the given level. With an entity and no definition, they come from what is
// active on that entity's buff container, and the level is passed as -1.
class BuffCardFixture : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("FrigateBuffed", "Frigate.entity");
        // Two names over the same sample file give two separate definitions, so one frigate can
        // carry both buffs and the test can look each definition up through its own buff.
        game.AddSampleDefinition("BuffCard", "BuffArcStorm.entity");
        game.AddSampleDefinition("BuffCardLater", "BuffArcStorm.entity");
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // The value line takes the label, the amount at the current level, a slot that stays empty
        // in all the expected rows, and the amount at the next level. "Damage=22||33" is therefore
        // 22 now and 33 after the upgrade, and "Range=25%||" has no next level.
        return {
            {"IDS_INFOCARD_STRINGINFO_BUFFVALUES", "*VALUE0*=*VALUE1*|*VALUE2*|*VALUE3*"},
            {"IDS_INFOCARD_BUFFBOOL_DISABLEABILITIES", "NoAbilities"},
            {"IDS_INFOCARD_BUFFBOOL_PHASEDODGE", "Dodge"},
            {"IDS_INFOCARD_BUFFBOOL_DETECTINCOMINGHYPERSPACINGENTITIES", "Detect"},
            {"IDS_INFOCARD_BUFFVALUE_POPULATIONKILLED", "PopKilled"},
            {"IDS_INFOCARD_BUFFVALUE_DAMAGE", "Damage"},
            {"IDS_INFOCARD_BUFFVALUE_DAMAGERETALIATIONPERC", "Retaliate"},
            {"IDS_INFOCARD_BUFFADJUSTMENT_WEAPONRANGE", "Range"},
            {"IDS_INFOCARD_BUFFADJUSTMENT_PLANETMAXPOPULATION", "MaxPop"},
            {"IDS_INFOCARD_BUFFADJUSTMENT_ARMOR", "Armor"},
            {"IDS_INFOCARD_BUFFCONDITION_IFTARGETHASBUFF", "IfHas*VALUE0*"},
            {"IDS_INFOCARD_BUFFCONDITION_IFOWNERHASHULLLESSTHANPERC", "IfHull*VALUE0*"},
            {"IDS_BUFF_SHORT", "Marked"},
        };
    }
    // A nextLevel of -1 leaves the last slot of a value line empty. When painted is given, it
    // receives Paint's own return value, which lets a test check the reported result as well as
    // the rows.
    CardPasses Describe(const IBuffDef* def, Entity* entity, int level, int nextLevel, bool* painted = nullptr) {
        return Run<BuffDescription>(
            [painted](BuffDescription& description) {
                const bool any = description.Paint();
                if (painted != nullptr) *painted = any;
            },
            [=](InfoCardPaintContext* paint) {
                // The description is built anew for the paint context handed in, because both the
                // context pointer and the alpha come from that context.
                BuffDescription description;
                description.paintContext = paint;
                description.alpha = paint->alpha;
                description.entity = entity;
                description.buffDef = def;
                description.level = level;
                description.nextLevel = nextLevel;
                return description;
            });
    }
    // Calls PaintCondition directly instead of Paint, so the rows hold the condition line alone,
    // without the amounts of the action or the gap that Paint adds. No definition or entity is
    // set, as the action and the level are enough.
    CardPasses Conditions(const BuffInstantAction& action, int level) {
        return Run<BuffDescription>([&action](BuffDescription& description) { description.PaintCondition(action); },
                                    [level](InfoCardPaintContext* paint) {
                                        BuffDescription description;
                                        description.paintContext = paint;
                                        description.alpha = paint->alpha;
                                        description.level = level;
                                        return description;
                                    });
    }
};

// Disabling the ultimate shares its label with the general disabling of abilities. Comparing the
// whole list of texts, rather than searching for one, is what catches the line being written
// twice.
TEST_F(BuffCardFixture, UltimateDisableShowsTheDisableLineOnceInEitherMode) {
    IBuffDef def;
    def.entityBoolModifiers.Add(BuffEntityBoolModifierType::DisableAbilitiesUltimate);
    CardPasses passes = Describe(&def, nullptr, 0, -1);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"NoAbilities"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"NoAbilities"), g_HUDColor->negative));
    // One row of 16 plus the gap that closes a painted description.
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);

    Entity* frigate = Make("FrigateBuffed", 0);
    IBuffContainer* container = frigate->GetIBuffContainerPtr();
    ASSERT_NE(container, nullptr);
    // The flag is set straight in the container, with no buff added. The line can then come from
    // nowhere but the entity's combined state, since the definition is null.
    container->boolModifiers[BuffEntityBoolModifierType::DisableAbilitiesUltimate] = true;
    passes = Describe(nullptr, frigate, -1, -1);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"NoAbilities"}));
}

// Comparing the whole list makes the test fail if the dodge also appeared among the helping
// states, and the colour check pins down which side it is on.
TEST_F(BuffCardFixture, PhaseDodgeIsListedOnceAsHarm) {
    IBuffDef def;
    def.entityBoolModifiers.Add(BuffEntityBoolModifierType::PhaseDodge);
    CardPasses passes = Describe(&def, nullptr, 0, -1);
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Dodge"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Dodge"), g_HUDColor->negative));
}

TEST_F(BuffCardFixture, PopulationRemovalIsFlatOrAShareOfThePopulation) {
    IBuffDef def;
    BuffInstantAction removal;
    removal.buffInstantActionType = BuffInstantActionType::RemovePlanetPopulation;
    removal.populationAmount.SetAll(3.0f);
    removal.populationAmountScalarType = BuffAmountScalarType::Flat;
    def.instantActions.Add(removal);
    EXPECT_EQ(Describe(&def, nullptr, 0, -1).Texts(), (std::vector<std::u16string>{u"PopKilled=3||"}));

    // Changes the action stored in the definition, not the local one it was added from. The scalar
    // type now makes the amount a fraction, so 0.25 is written as 25%, where the flat 3 was
    // written as a plain number.
    def.instantActions[0].populationAmount.SetAll(0.25f);
    def.instantActions[0].populationAmountScalarType = BuffAmountScalarType::PerOwnerPlanetPopulation;
    EXPECT_EQ(Describe(&def, nullptr, 0, -1).Texts(), (std::vector<std::u16string>{u"PopKilled=25%||"}));
}

TEST_F(BuffCardFixture, TwoDamageActionsGiveOneSummedLineAtBothLevels) {
    IBuffDef def;
    BuffInstantAction damage;
    damage.buffInstantActionType = BuffInstantActionType::DoDamage;
    damage.damage = Levels(10.0f, 20.0f, 30.0f, 40.0f);
    def.instantActions.Add(damage);
    // The local action is reused for the second entry, which relies on Add having stored a copy.
    // If both entries shared the second table, level 1 would give 2 + 2 = 4 instead of 20 + 2 =
    // 22.
    damage.damage = Levels(1.0f, 2.0f, 3.0f, 4.0f);
    def.instantActions.Add(damage);
    // Level 1 sums to 20 + 2 = 22 and level 2 to 30 + 3 = 33. Each level is added up separately
    // before the single line is written.
    CardPasses passes = Describe(&def, nullptr, 1, 2);
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Damage=22||33"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"22"), g_HUDColor->negative));
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
}

TEST_F(BuffCardFixture, ScalarModifiersSplitIntoHelpingAndHarmingLines) {
    struct Case {
        BuffEntityModifierType::Enum type;
        float value;
        std::vector<std::u16string> rows;
        // The part of the row whose colour is checked, since the label and the value may be
        // coloured differently.
        std::u16string shown;
        bool positive;
    };
    // Weapon range drops its sign and leaves the direction to the colour, so 0.25 and -0.25 give
    // the same text. Armor is a flat amount and keeps its minus. The maximum population of 3.0
    // reads 100%, not 300%, so that share is capped in the text.
    const Case cases[] = {
        {BuffEntityModifierType::WeaponRange, 0.25f, {u"Range=25%||"}, u"25%", true},
        {BuffEntityModifierType::WeaponRange, -0.25f, {u"Range=25%||"}, u"25%", false},
        {BuffEntityModifierType::PlanetMaxPopulation, 3.0f, {u"MaxPop=100%||"}, u"100%", true},
        {BuffEntityModifierType::ArmorAsDamageTarget, -2.0f, {u"Armor=-2||"}, u"-2", false},
        {BuffEntityModifierType::ArmorAsDamageTarget, 2.0f, {u"Armor=2||"}, u"2", true},
    };
    for (const Case& c : cases) {
        // A new definition for each case keeps the modifiers of earlier cases out of the sum.
        IBuffDef def;
        def.entityModifiers.Add(MakeModifier(c.type, c.value));
        CardPasses passes = Describe(&def, nullptr, 0, -1);
        // A fatal check, because the colour check below indexes the first row and must not run
        // when there is none. The message names the modifier type and value, as the loop hides
        // which case failed.
        ASSERT_EQ(passes.Texts(), c.rows) << static_cast<int>(c.type) << " " << c.value;
        const Color& expected = c.positive ? g_HUDColor->positive : g_HUDColor->negative;
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(c.shown), expected)) << c.value;
    }

    // Both shares of one modifier kind: the helping one first, under the same label.
    IBuffDef def;
    // The two are not netted to 40%. Positive and negative amounts are collected apart, which
    // gives one row of 50% and one of 10%.
    def.entityModifiers.Add(MakeModifier(BuffEntityModifierType::WeaponRange, 0.5f));
    def.entityModifiers.Add(MakeModifier(BuffEntityModifierType::WeaponRange, -0.1f));
    CardPasses passes = Describe(&def, nullptr, 0, -1);
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Range=50%||", u"Range=10%||"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"50%"), g_HUDColor->positive));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"10%"), g_HUDColor->negative));
}

TEST_F(BuffCardFixture, NothingToDescribeShowsNothing) {
    // Starts as true so that the first check can pass only if Paint really reported false.
    bool painted = true;
    CardPasses passes = Describe(nullptr, nullptr, 0, 1, &painted);
    EXPECT_FALSE(painted);
    EXPECT_TRUE(passes.rows.empty());

    IBuffDef empty;
    passes = Describe(&empty, nullptr, 0, 1, &painted);
    EXPECT_FALSE(painted);
    // The closing gap belongs to a description that has lines, so an empty one must take no height
    // at all.
    EXPECT_EQ(passes.paintedHeight, 0);
}

TEST_F(BuffCardFixture, ActiveBuffsAreSummedOnlyOnceStarted) {
    Entity* frigate = Make("FrigateBuffed", 0);
    IBuffContainer* container = frigate->GetIBuffContainerPtr();
    ASSERT_NE(container, nullptr);
    // The two calls differ, apart from the name, in the last number before the vector: 0 here and
    // 100 for the later buff. That difference is what leaves the second one not started. The 1 is
    // the buff's level, and it selects the 0.2 entry of the table set below.
    Entity* started =
        container->AddBuff(EntityDefName(u"BuffCard"), frigate, nullptr, frigate, frigate, 1, 0.0f, 0.0f, Vector3{});
    Entity* later = container->AddBuff(EntityDefName(u"BuffCardLater"), frigate, nullptr, frigate, frigate, 1, 0.0f,
                                       100.0f, Vector3{});
    ASSERT_NE(started, nullptr);
    ASSERT_NE(later, nullptr);
    // Added buffs wait in a separate list until this call, and the size check on GetBuffs below
    // depends on it.
    container->CommitAddedBuffs();
    for (Entity* buff : {started, later}) {
        // The buff hands out its definition as const, so the cast is needed to replace the
        // sample's effects. All five lists are emptied first, otherwise the sample's own effects
        // could add rows to the expected text.
        IBuffDef& def = const_cast<IBuffDef&>(*buff->GetIBuffPtr()->GetBuffDef());
        def.instantActions.Clear();
        def.periodicActions.Clear();
        def.overTimeActions.Clear();
        def.entityModifiers.Clear();
        def.entityBoolModifiers.Clear();
        BuffInstantAction retaliate;
        retaliate.buffInstantActionType = BuffInstantActionType::RetaliateDamage;
        retaliate.damageRetaliationPerc = Levels(0.1f, 0.2f, 0.3f, 0.4f);
        def.instantActions.Add(retaliate);
        BuffInstantAction damage;  // an amount of the definition only
        damage.buffInstantActionType = BuffInstantActionType::DoDamage;
        damage.damage.SetAll(50.0f);
        def.instantActions.Add(damage);
    }
    // Must come after the definitions are rewritten, so that the container's combined modifiers
    // are worked out from the emptied lists and not from the sample's.
    container->RecomputeModifiers();
    // These checks hold the test's setup in place: both buffs are on the frigate and just one has
    // started. Without them a missing second buff would give the same 20% and the test would prove
    // nothing.
    ASSERT_EQ(container->GetBuffs().Size(), 2) << container->GetAddedBuffs().Size();
    ASSERT_TRUE(started->GetIBuffPtr()->IsStarted()) << started->GetIBuffPtr()->startTime;
    ASSERT_FALSE(later->GetIBuffPtr()->IsStarted());
    // With level -1 the description has no level of its own, so the 20% comes from the started
    // buff's level 1. Counting both buffs would give 40%, and treating the damage as active would
    // add a second row.
    CardPasses passes = Describe(nullptr, frigate, -1, -1);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Retaliate=20%||"})) << "the later buff adds 0";
}

TEST_F(BuffCardFixture, ConditionLinesNameTheBuffOrTheHullShare) {
    BuffInstantAction action;
    action.instantActionTriggerType = InstantActionTriggerType::OnCondition;
    action.instantActionConditionType = InstantActionConditionType::IfOwnerHasBuff;
    // This is a string id, not the text itself. It is looked up first, and the resulting "Marked"
    // fills the slot of the condition string. The owner's condition uses the string whose id
    // speaks of the target.
    action.conditionBuffShortName = u"IDS_BUFF_SHORT";
    CardPasses passes = Conditions(action, 0);
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"IfHasMarked"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Marked"), g_HUDColor->positive));
    EXPECT_EQ(passes.paintedHeight, 16) << "no gap";

    action.conditionBuffShortName = u"";
    EXPECT_TRUE(Conditions(action, 0).rows.empty()) << "no short name";

    // The name is put back so that the trigger type is the sole reason for the empty result that
    // follows.
    action.conditionBuffShortName = u"IDS_BUFF_SHORT";
    action.instantActionTriggerType = InstantActionTriggerType::OnDelay;
    EXPECT_TRUE(Conditions(action, 0).rows.empty());

    action.instantActionTriggerType = InstantActionTriggerType::OnCondition;
    action.instantActionConditionType = InstantActionConditionType::IfOwnerHasHullLessThanPerc;
    // The threshold is a fraction per level, written as a percentage: 0.5 at level 0 gives 50% and
    // 0.3 at level 2 gives 30%. Level -1 has no entry to read, so the line is dropped.
    action.conditionAmount = Levels(0.5f, 0.4f, 0.3f, 0.2f);
    EXPECT_EQ(Conditions(action, 0).Texts(), (std::vector<std::u16string>{u"IfHull50%"}));
    EXPECT_EQ(Conditions(action, 2).Texts(), (std::vector<std::u16string>{u"IfHull30%"}));
    EXPECT_TRUE(Conditions(action, -1).rows.empty()) << "no level reads nothing";

    // The trigger still waits for a condition and the level is valid, but this kind of condition
    // has no line.
    action.instantActionConditionType = InstantActionConditionType::IfOwnerIsAboutToDie;
    EXPECT_TRUE(Conditions(action, 0).rows.empty());
}

}  // namespace
}  // namespace Zorv::Testing
