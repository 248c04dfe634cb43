// The records of a buff definition's lists: periodic actions, over-time actions, entity
// modifiers and finish conditions.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/support/buffs/buff_entity_modifier.h"
#include "game/entity/support/buffs/buff_finish_condition.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "game/entity/support/buffs/buff_periodic_action.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReadRecordFromText;
using Testing::RecordRoundTrips;
using Testing::ReportRecorder;
using Testing::TextOf;

// Builds the text of a level table: the key on its own line, then four lines for levels 0 to 3,
// all with the same value. Table("value", 0.25f) gives "value", then "Level:0 0.250000" and so on,
// each level one tab deeper than the key. depth indents the whole block.
std::string Table(const std::string& key, float value, int depth = 0) {
    const std::string tabs(static_cast<size_t>(depth), '\t');
    std::string text = tabs + key + "\n";
    char line[64];
    for (int i = 0; i < 4; ++i) {
        // %f prints six decimals, and the tests compare whole texts, so this has to match the
        // archive's number format exactly.
        std::snprintf(line, sizeof(line), "\tLevel:%d %f\n", i, static_cast<double>(value));
        text += tabs + line;
    }
    return text;
}

void SetTables(BuffLevelFloatTable& table, float value) { table.SetAll(value); }

// The body has no actionCount table between the count type and the interval. Writing the record
// gives back the same text, so an infinite action does not write a count either.
TEST(BuffPeriodicActionTest, InfiniteHasNoCountAndTheInstantActionFollowsInPlace) {
    const std::string body = "actionCountType \"Infinite\"\n" + Table("actionIntervalTime", 2.0f) +
                             "buffInstantActionType \"MakeDead\"\ninstantActionTriggerType \"AlwaysPerform\"\n";
    ReportRecorder reports;
    BuffPeriodicAction action;
    ASSERT_TRUE(ReadRecordFromText(action, body));
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(action.actionCountType, BuffPeriodicAction::ActionCountType::Infinite);
    EXPECT_EQ(action.instantAction.buffInstantActionType, BuffInstantActionType::MakeDead);
    EXPECT_EQ(TextOf(action), body);
}

TEST(BuffPeriodicActionTest, FiniteAndUnknownCountTypesCarryTheCount) {
    // The lower-case spelling is read with the same layout as Finite, the count table included.
    // Reports are recorded in this loop but not checked.
    for (const char* type : {"Finite", "finite"}) {
        // The order matters: the count comes before the interval, and the OnChance trigger brings
        // its own buffApplyChance table after the trigger type.
        const std::string body = std::string("actionCountType \"") + type + "\"\n" + Table("actionCount", 2.5f) +
                                 Table("actionIntervalTime", 1.0f) +
                                 "buffInstantActionType \"MakeDead\"\ninstantActionTriggerType \"OnChance\"\n" +
                                 Table("buffApplyChance", 0.5f);
        BuffPeriodicAction action;
        ReportRecorder reports;
        ASSERT_TRUE(ReadRecordFromText(action, body)) << type;
        EXPECT_EQ(action.actionCount.GetValue(0), 2.5f);
        // Level 3 is the last one in the text, so this also shows that the table was read to its
        // end.
        EXPECT_EQ(action.instantAction.buffApplyChance.GetValue(3), 0.5f);
    }
}

TEST(BuffPeriodicActionTest, ADelayOrAnotherTriggerIsReportedAndKept) {
    const std::string body = "actionCountType \"Infinite\"\n" + Table("actionIntervalTime", 2.0f) +
                             "buffInstantActionType \"MakeDead\"\ninstantActionTriggerType \"OnDelay\"\n"
                             "delayTime 3.000000\n";
    ReportRecorder reports;
    BuffPeriodicAction action;
    ASSERT_TRUE(ReadRecordFromText(action, body));
    // Two asserts are raised in all, and one of them is about the delay. Neither stops the read:
    // the delay of 3 is kept and written out again.
    EXPECT_EQ(reports.CountAsserts(u"instantAction.delayTime == 0.f"), 1);
    EXPECT_EQ(reports.Asserts().size(), 2u);
    EXPECT_EQ(action.instantAction.delayTime, 3.0f);
    EXPECT_EQ(TextOf(action), body);
}

TEST(BuffOverTimeActionTest, EveryKindReadsWhatItWrites) {
    // Goes through each kind below Count, so a kind added to the enum is covered here without a
    // change to the test.
    for (int kind = 0; kind < BuffOverTimeActionType::Count; ++kind) {
        BuffOverTimeAction action;
        action.buffOverTimeActionType = static_cast<BuffOverTimeActionType::Enum>(kind);
        action.targetFilter.objects.Add(TargetObject::Fighter);
        // Each table gets its own value, from 1 for range to 16 for populationPercStealRate, so
        // two tables mixed up between reading and writing would not hold equal numbers.
        float v = 1.0f;
        for (BuffLevelFloatTable* t :
             {&action.range, &action.maxNumTargets, &action.earnRate, &action.damageRate, &action.populationKillRate,
              &action.drainAntiMatterRate, &action.antiMatterRestoreRate, &action.shieldRestoreRate,
              &action.hullRestoreRate, &action.allegianceRestoreRate, &action.planetHealthRestoreRate,
              &action.damagePerImpact, &action.buildRate, &action.moduleCostFraction,
              &action.stolenPlanetProductionPerc, &action.populationPercStealRate}) {
            SetTables(*t, v);
            v += 1.0f;
        }
        action.damageAffectType = DamageAffectType::AFFECTS_ONLY_HULL;
        action.damageType = DamageType::ENERGY;
        action.isDamageShared = true;
        action.pullForceMagnitude = 42.0f;
        EXPECT_TRUE(RecordRoundTrips(action)) << kind;
    }
}

TEST(BuffOverTimeActionTest, KeysOfAKindInOrder) {
    BuffOverTimeAction action;
    action.buffOverTimeActionType = BuffOverTimeActionType::DoDamageAndGiveResourceCostPerc;
    action.earnRate.SetAll(0.5f);
    action.damageRate.SetAll(3.0f);
    // The key depends on the kind: earnRate is written as resourceGainPerc here. Only the two
    // tables this kind uses appear, in this order.
    EXPECT_EQ(TextOf(action), "buffOverTimeActionType \"DoDamageAndGiveResourceCostPerc\"\n" +
                                  Table("resourceGainPerc", 0.5f) + Table("damageRate", 3.0f));
    ReportRecorder reports;
    BuffOverTimeAction unknown;
    // A new action has the kind Invalid. Writing it gives the type line alone and raises one
    // assert.
    EXPECT_EQ(TextOf(unknown), "buffOverTimeActionType \"Invalid\"\n");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(BuffOverTimeActionTest, DisplayValuesByKind) {
    BuffOverTimeAction action;
    action.buffOverTimeActionType = BuffOverTimeActionType::DoPercOfMaxDamageToPlanet;
    action.damageRate.SetAll(0.1f);
    action.populationKillRate.SetAll(0.2f);
    // The first argument picks the value shown and the second the level. For this kind 3 gives the
    // damage rate and 4 the population kill rate.
    EXPECT_EQ(action.GetDisplayValue(3, 0), 0.1f);
    EXPECT_EQ(action.GetDisplayValue(4, 0), 0.2f);
    EXPECT_EQ(action.GetDisplayValue(2, 0), 0.0f);  // another kind of damage
    // A level of -1 gives 0 and not an entry of the table.
    EXPECT_EQ(action.GetDisplayValue(3, -1), 0.0f);
    // The recorder starts here, so the two asserts counted below belong to the values 8 and 15,
    // which give 0 and raise one each.
    ReportRecorder reports;
    EXPECT_EQ(action.GetDisplayValue(8, 0), 0.0f);
    EXPECT_EQ(action.GetDisplayValue(15, 0), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST(BuffEntityModifierTest, TypeAndLevelTable) {
    BuffEntityModifier modifier;
    ReportRecorder reports;
    // The misspelled type becomes Invalid, yet the value table after it is still read, since its
    // layout does not depend on the type. The bad name is lost: writing gives Invalid.
    ASSERT_TRUE(ReadRecordFromText(modifier, "buffEntityModifierType \"MaxHullPointz\"\n" + Table("value", 0.25f)));
    EXPECT_EQ(modifier.buffEntityModifierType, BuffEntityModifierType::Invalid);
    EXPECT_EQ(modifier.value.GetValue(0), 0.25f);
    EXPECT_EQ(TextOf(modifier), "buffEntityModifierType \"Invalid\"\n" + Table("value", 0.25f));
    // A positive modifier x gives 1 + x, a negative one 1 / (1 + |x|). So 0.5 gives 1.5, -0.5
    // gives 1 / 1.5, and -1 gives 0.5 and not 0.
    EXPECT_EQ(GetModifierScalar(0.5f), 1.5f);
    EXPECT_EQ(GetModifierScalar(-0.5f), 1.0f / 1.5f);
    EXPECT_EQ(GetModifierScalar(-1.0f), 0.5f);
}

TEST(BuffFinishConditionTest, EveryKindReadsWhatItWrites) {
    for (int kind = 0; kind < BuffFinishConditionType::Count; ++kind) {
        // Fields of other kinds are filled in too, so each kind is written from a record that
        // holds more than it needs.
        BuffFinishCondition condition;
        condition.finishConditionType = static_cast<BuffFinishConditionType::Enum>(kind);
        condition.time.SetAll(1.0f);
        condition.damageNeeded.SetAll(2.0f);
        condition.fightersKilled.SetAll(3.0f);
        condition.typeOfDamageNeeded = DamageAffectType::AFFECTS_ONLY_SHIELDS;
        condition.buffTypeToQuery.SetName(u"BuffQueried");
        condition.researchPrerequisites.RequiredCompletedResearchSubjects = 2;
        condition.instantActionTriggerType = InstantActionTriggerType::OnDelay;
        EXPECT_TRUE(RecordRoundTrips(condition)) << kind;
    }
    BuffFinishCondition used;
    used.finishConditionType = BuffFinishConditionType::AbilityUsed;
    // This kind has no data of its own, so the type line is the whole record.
    EXPECT_EQ(TextOf(used), "finishConditionType \"AbilityUsed\"\n");
    BuffFinishCondition hull;
    hull.finishConditionType = BuffFinishConditionType::OwnerHullAbovePerc;
    // damageNeeded also holds the hull share for this kind and is written under the key
    // hullPercent.
    hull.damageNeeded.SetAll(0.5f);
    EXPECT_EQ(TextOf(hull), "finishConditionType \"OwnerHullAbovePerc\"\n" + Table("hullPercent", 0.5f));
}

TEST(BuffFinishConditionTest, AnUnknownKindReadsNothingMore) {
    ReportRecorder reports;
    BuffFinishCondition condition;
    // TimeElapse is not a known name, so the kind becomes Invalid and one assert is raised. The
    // read still succeeds, with no more keys expected after the type line.
    ASSERT_TRUE(ReadRecordFromText(condition, "finishConditionType \"TimeElapse\"\n"));
    EXPECT_EQ(condition.finishConditionType, BuffFinishConditionType::Invalid);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
