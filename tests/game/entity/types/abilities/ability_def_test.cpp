// Ability definitions: conditional keys, the resource-cost version gate and the validation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/entity/entity_system.h"
#include "game/entity/types/abilities/ability_def.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/round_trip.h"

namespace Zorv {
namespace {

using Testing::ReadRecordFromText;
using Testing::RecordRoundTrips;
using Testing::ReportRecorder;
using Testing::TextOf;

// Builds a level table as the definition writer prints it: the key, then four tabbed lines with
// six decimals. The tests compare whole texts, so a change in spacing or precision here breaks
// them. snprintf cuts the result at 255 characters, so keys and values have to stay short.
std::string Table(const std::string& key, float a, float b, float c, float d) {
    char text[256];
    std::snprintf(text, sizeof(text), "%s\n\tLevel:0 %f\n\tLevel:1 %f\n\tLevel:2 %f\n\tLevel:3 %f\n", key.c_str(),
                  static_cast<double>(a), static_cast<double>(b), static_cast<double>(c), static_cast<double>(d));
    return text;
}
std::string Table(const std::string& key, float v) { return Table(key, v, v, v, v); }

const std::string kAction = "buffInstantActionType \"MakeDead\"\ninstantActionTriggerType \"AlwaysPerform\"\n";
const std::string kFlags =
    "needsToFaceTarget FALSE\ncanCollideWithTarget TRUE\nmoveThruTarget FALSE\nisUltimateAbility FALSE\n";
const std::string kAutoCast =
    "isAutoCastAvailable FALSE\nisAutoCastOnByDefault FALSE\npickRandomPlanetToExploreForAutoCastTarget FALSE\n"
    "ignoreNonCombatShipsForAutoCastTarget TRUE\nonlyAutoCastWhenDamageTakenExceedsPerc 0.000000\n";
// The prerequisites are a nested block, so their keys carry a tab, while the two string IDs after
// them are back at the top level.
const std::string kTail =
    "researchPrerequisites\n\tNumResearchPrerequisites 0\n\tRequiredFactionNameID \"\"\n"
    "\tRequiredCompletedResearchSubjects 0\nnameStringID \"IDS_NAME\"\ndescStringID \"IDS_DESC\"\n";

// An ability with no auto-cast, levels fixed at 0, and the given cost section.
std::string Ability(const std::string& cost) {
    // The pieces stand in the order in which the definition writes its keys, because the tests
    // expect TextOf to return this very string. The cost section goes between the auto-cast keys
    // and the tail.
    return kAction + kFlags + "maxNumLevels 1\nlevelSourceType \"FixedLevel0\"\naiUseTime \"Invalid\"\n"
                              "aiUseTargetCondition \"Invalid\"\n" +
           kAutoCast + cost + kTail;
}

// A Passive ability has neither cooldown nor order acknowledgement, while None has both but no
// cost table. Comparing the written text with the body catches a key that is wrongly added as well
// as one that is dropped.
TEST(AbilityDefTest, PassiveHasNoCooldownAndNoneHasOnlyTheCooldown) {
    const std::string passive = Ability("useCostType \"Passive\"\n");
    const std::string none =
        Ability("useCostType \"None\"\n" + Table("cooldownTime", 30.0f) + "orderAcknowledgementType \"ONSELECTED\"\n");
    for (const std::string& body : {passive, none}) {
        ReportRecorder reports;
        IAbilityDef def;
        ASSERT_TRUE(ReadRecordFromText(def, body));
        EXPECT_TRUE(reports.IsEmpty()) << body;
        EXPECT_EQ(TextOf(def), body);
    }
}

// The amounts differ, 100 and 50, so reading the two tables in the wrong order would show in the
// values and not just in the text.
TEST(AbilityDefTest, HullCostComesBeforeAntimatterCost) {
    const std::string body = Ability("useCostType \"HullAndAntimatter\"\n" + Table("hullCost", 100.0f) +
                                     Table("antiMatterCost", 50.0f) + Table("cooldownTime", 30.0f) +
                                     "orderAcknowledgementType \"ONGENERALORDERISSUED\"\n");
    IAbilityDef def;
    ASSERT_TRUE(ReadRecordFromText(def, body));
    EXPECT_EQ(def.hullCost.GetValue(0), 100.0f);
    EXPECT_EQ(def.antiMatterCost.GetValue(0), 50.0f);
    EXPECT_EQ(TextOf(def), body);
}

TEST(AbilityDefTest, AnOlderSinglePriceIsCopiedIntoEveryLevelAndWrittenAsTables) {
    const std::string cooldown = Table("cooldownTime", 30.0f) + "orderAcknowledgementType \"ONSELECTED\"\n";
    // The old form holds one resourceCost block with three plain numbers where the written form
    // has three tables of four levels.
    const std::string old = Ability("useCostType \"Resources\"\nresourceCost\n\tcredits 100.000000\n"
                                    "\tmetal 20.000000\n\tcrystal 5.000000\n" + cooldown);
    // Both version values select the single-price form, and neither may cause a report.
    for (int version : {192, -1}) {
        ReportRecorder reports;
        IAbilityDef def;
        ASSERT_TRUE(ReadRecordFromText(def, old, version));
        EXPECT_TRUE(reports.IsEmpty());
        for (int level = 0; level < 4; ++level) {
            const Price price = def.GetResourceCost(level);
            EXPECT_EQ(price, Price(100.0f, 20.0f, 5.0f)) << level;
        }
        // A level below the table yields a default Price, not the price of level 0.
        EXPECT_EQ(def.GetResourceCost(-1), Price());
        // Writing does not go back to the form that was read: credits 100 comes out as a
        // creditCost table with 100 at levels 0 to 3, and metal and crystal likewise.
        EXPECT_EQ(TextOf(def), Ability("useCostType \"Resources\"\n" + Table("creditCost", 100.0f) +
                                       Table("metalCost", 20.0f) + Table("crystalCost", 5.0f) + cooldown));
    }
}

TEST(AbilityDefTest, TheLevelSourceChoosesItsKeys) {
    struct Case {
        const char* source;
        std::string keys;
    };
    // Each source is paired with just the keys it reads. ResearchWithoutBase and ResearchStartsAt0
    // share one key, and FixedLevel0 has none. The Intrinsic levels rise from 0 to 3 because
    // validation reports a required level that falls.
    const Case cases[] = {
        {"ResearchWithBase", "baseSourceResearchSubject \"ResearchBase\"\nimproveSourceResearchSubject \"ResearchMore\"\n"},
        {"ResearchWithoutBase", "improveSourceResearchSubject \"ResearchMore\"\n"},
        {"ResearchStartsAt0", "improveSourceResearchSubject \"ResearchMore\"\n"},
        {"ResearchFloatModifierValue", "sourceResearchFloatModifierType \"MinorFactionAbilityLevel\"\n"},
        {"Intrinsic", Table("minExperienceLevelRequired", 0.0f, 1.0f, 2.0f, 3.0f)},
        {"StarBaseUpgradeLevel", "sourcePropertyType \"AbilityBLevel\"\n"},
        {"TitanUpgradeLevel", "sourcePropertyType \"AbilityCooldownRate\"\n"},
        {"FixedLevel0", ""},
    };
    for (const Case& c : cases) {
        // The body is put together here since Ability fixes the level source at FixedLevel0.
        const std::string body = kAction + kFlags + "maxNumLevels 1\nlevelSourceType \"" + c.source + "\"\n" + c.keys +
                                 "aiUseTime \"Invalid\"\naiUseTargetCondition \"Invalid\"\n" + kAutoCast +
                                 "useCostType \"Passive\"\n" + kTail;
        ReportRecorder reports;  // ResearchWithBase without the base among the prerequisites is reported
        IAbilityDef def;
        ASSERT_TRUE(ReadRecordFromText(def, body)) << c.source;
        // Only errors are checked: the missing prerequisite of ResearchWithBase is recorded as an
        // assert and would make IsEmpty fail.
        EXPECT_EQ(reports.Errors().size(), 0u) << c.source;
        EXPECT_EQ(TextOf(def), body) << c.source;
        // The conversion to std::string makes this compare the text; two const char pointers would
        // be compared by address.
        if (std::string(c.source) == "TitanUpgradeLevel") {
            // The starbase form's key, read into the titan enumeration.
            EXPECT_EQ(def.titanSourcePropertyType, TitanUpgradePropertyType::AbilityCooldownRate);
            // Both forms use the key sourcePropertyType, so this shows that the value went to the
            // titan field alone.
            EXPECT_EQ(def.starBaseSourcePropertyType, StarBaseUpgradePropertyType::Invalid);
        }
    }
}

TEST(AbilityDefTest, TheTwoBuffTypesOfUseTimeAndTargetCondition) {
    // The key buffType appears twice and only its position tells the two apart: the first belongs
    // to aiUseTime, the second to aiUseTargetCondition. Auto-cast is TRUE here, which validation
    // accepts because the use time and the condition are set and the cost type is not Passive.
    const std::string body = kAction + kFlags + "maxNumLevels 1\nlevelSourceType \"FixedLevel0\"\n" +
                             "aiUseTime \"OnlyWhenManyTargetsInCombatDoNotHaveBuff\"\n" +
                             Table("onlyAutoCastWhenTargetCountExceedsAmount", 2.0f) + "buffType \"BuffUseTime\"\n" +
                             "aiUseTargetCondition \"HasBuff\"\nbuffType \"BuffCondition\"\n" +
                             "isAutoCastAvailable TRUE\nisAutoCastOnByDefault FALSE\n"
                             "pickRandomPlanetToExploreForAutoCastTarget FALSE\n"
                             "ignoreNonCombatShipsForAutoCastTarget TRUE\n"
                             "onlyAutoCastWhenDamageTakenExceedsPerc 0.000000\n" +
                             "useCostType \"None\"\n" + Table("cooldownTime", 1.0f) +
                             "orderAcknowledgementType \"ONATTACKORDERISSUED\"\n" + kTail;
    ReportRecorder reports;
    IAbilityDef def;
    ASSERT_TRUE(ReadRecordFromText(def, body));
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(std::u16string(def.useTimeBuffType.GetName()), u"BuffUseTime");
    EXPECT_EQ(std::u16string(def.targetConditionBuffType.GetName()), u"BuffCondition");
    EXPECT_TRUE(RecordRoundTrips(def));
}

TEST(AbilityDefTest, ValidationReportsEachBrokenRuleAndKeepsTheDefinition) {
    struct Case {
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*adjust)(IAbilityDef&);
        std::vector<std::u16string> expected;
    };
    // Each entry changes a definition that passes validation and lists the asserts that follow.
    // Clearing canCollideWithTarget alone breaks no rule, so its list is empty. The huge
    // maxNumLevels expects a single report, so the level check has to stop at the end of the table
    // and not run on to the count.
    const Case cases[] = {
        {[](IAbilityDef& d) { d.m_buffApplyAction.instantActionTriggerType = InstantActionTriggerType::OnDelay; },
         {u"m_buffApplyAction.instantActionTriggerType == InstantActionTriggerType::AlwaysPerform"}},
        {[](IAbilityDef& d) { d.moveThruTarget = true; }, {u"NeedsSingleTarget()"}},
        {[](IAbilityDef& d) { d.canCollideWithTarget = false; }, {}},
        {[](IAbilityDef& d) {
             // With three levels, the 5 at level 1 is above the untouched value at level 2, so
             // that pair is reported once, while levels 0 and 1 are still in order. The level
             // source stays FixedLevel0, so the rule does not depend on Intrinsic.
             d.maxNumLevels = 3;
             d.m_minExperienceLevelRequired.values[1] = 5.0f;
         },
         {u"m_minExperienceLevelRequired.GetValueAtLevel(i - 1) <= m_minExperienceLevelRequired.GetValueAtLevel(i)"}},
        {[](IAbilityDef& d) { d.maxNumLevels = 0x7fffffff; }, {u"i < MAX_SIZE"}},
        {[](IAbilityDef& d) {
             // The base subject is named but never added to the prerequisites, which is what the
             // rule requires.
             d.m_levelSourceType = IAbilityDef::LevelSourceType::ResearchWithBase;
             d.m_baseSourceResearchSubject.SetName(u"ResearchBase");
         },
         {u"m_researchPrerequisites.HasSubject(m_baseSourceResearchSubject)"}},
        {[](IAbilityDef& d) { d.m_aiUseTime = AIUseTime::Anytime; }, {u"m_aiUseTime == AIUseTime::Invalid"}},
        {[](IAbilityDef& d) {
             // One passive ability with auto-cast breaks four rules at once, and validation goes
             // on after the first. The expected list follows the order of the checks.
             d.m_isAutoCastAvailable = true;
             d.useCostType = UseCostType::Passive;
         },
         {u"useCostType != UseCostType::Passive", u"m_aiUseTime != AIUseTime::Invalid",
          u"aiUseTargetCondition != AIUseTargetCondition::Invalid", u"!m_isAutoCastAvailable"}},
    };
    for (const Case& c : cases) {
        IAbilityDef def;
        def.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::MakeDead;
        def.m_buffApplyAction.instantActionTriggerType = InstantActionTriggerType::AlwaysPerform;
        def.maxNumLevels = 1;
        def.m_levelSourceType = IAbilityDef::LevelSourceType::FixedLevel0;
        def.useCostType = UseCostType::None;
        c.adjust(def);
        // Created after the adjustment, so it holds only what Validate reports. The comparison
        // below covers the whole list: an extra, missing or reordered assert fails the case.
        ReportRecorder reports;
        def.Validate();
        EXPECT_EQ(reports.Asserts(), c.expected);
    }
}

// The name "Free" becomes Invalid with one assert, yet the read succeeds. The tail follows the
// cost type directly, so a reader that expected a cooldown would look for a key that is not there.
// The written text carries "Invalid", so the unknown name is not kept.
TEST(AbilityDefTest, AnUnknownUseCostTypeHasNoCooldownInEitherDirection) {
    const std::string body = Ability("useCostType \"Free\"\n");
    ReportRecorder reports;
    IAbilityDef def;
    ASSERT_TRUE(ReadRecordFromText(def, body));
    EXPECT_EQ(def.useCostType, UseCostType::Invalid);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(TextOf(def), Ability("useCostType \"Invalid\"\n"));
}

TEST(AbilityDefTest, TheSampleConvertsBothWays) {
    EXPECT_TRUE(Testing::EntityRoundTrips(Testing::SampleFile("entity/AbilityArcStorm.entity")));
}

}  // namespace
}  // namespace Zorv
