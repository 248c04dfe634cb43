/*
 * Checks how quest definitions are read, reported on, written back and used to filter players. The
 * loading tests take the sample's text, edit it where needed and load it from a temporary folder,
 * with a ReportRecorder created before the load so that it sees what the load reports. Bad values
 * are expected to survive the load, so those tests compare both the reports and the resulting
 * fields. The constraint test needs no file: it builds a quest in code and feeds it values through
 * FakeValidation.
 */
#include "game/entity/types/orders/quest_def.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <string>
#include <vector>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;
using Constraint = IQuestDefinition::TargetConstraint;

std::string Sample() { return ReadWholeFile(SamplePath("Quest")); }

// Changes the first match only. ASSERT_NE returns from this function alone, so when the text is
// missing the failure is recorded, the string stays as it was and the calling test runs on.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// A validation with fixed values per constraint type.
class FakeValidation : public IQuestDefinition::TargetValidation {
public:
    FakeValidation(int giver, int reference, int candidate) {
        questGiverPlayerIndex = giver;
        referencePlayerIndex = reference;
        candidatePlayerIndex = candidate;
    }
    float GetValue(int constraint) const override {
        // A constraint type without an entry reads as 0, so a test sets only the values it cares
        // about.
        const auto it = values.find(constraint);
        return it == values.end() ? 0.0f : it->second;
    }
    std::map<int, float> values;
};

TEST(QuestDef, SampleRoundTrips) { ExpectSampleRoundTrips("Quest"); }

TEST(QuestDef, SampleReadsEveryKey) {
    TempFolder folder;
    ReportRecorder reports;
    auto def = LoadDefinitionAs<QuestDef>(folder, "Quest.entity", Sample());
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    const IQuestDefinition& quest = def->quest;
    EXPECT_EQ(quest.questType, QuestType::KillShips);
    EXPECT_EQ(quest.duration, 900.0f);
    EXPECT_EQ(quest.reward.metal, 250.0f);
    EXPECT_EQ(quest.valueToKill, 2000.0f);
    ASSERT_EQ(quest.receiverConstraints.Size(), 1);
    ASSERT_EQ(quest.targetConstraints.Size(), 2);
    EXPECT_EQ(quest.targetConstraints[0].type, Constraint::TargetShipSlots);
    EXPECT_EQ(quest.targetConstraints[0].max, FLT_MAX);
    EXPECT_EQ(quest.targetConstraints[1].max, 4.0f);
    EXPECT_EQ(quest.weight, 1.0f);
    EXPECT_EQ(Str(GetQuestInfoCardStatusStringId(quest.questType)), u"IDS_QUESTINFOCARDSTATUS_KILLSHIPS");
    EXPECT_EQ(Str(GetQuestTypeLabelStringId(QuestType::BombAnyPlanet)), u"IDS_QUESTTYPE_BOMBPLANETLABEL");
    EXPECT_EQ(Str(GetQuestStatusIconBrushName(QuestType::SendEnvoy)), u"QuestStatusIconSendEnvoy");
}

TEST(QuestDef, ValueChecksReportAndKeepWhatWasRead) {
    TempFolder folder;
    std::string text = Sample();
    Replace(text, "happinessChangeForSuccess 15.000000", "happinessChangeForSuccess 0.000000");
    Replace(text, "happinessChangeForFailure -10.000000", "happinessChangeForFailure 1.000000");
    // Zero is enough to break this rule, as it is for the success change, because both demand more
    // than 0; valueToKill below allows 0 and needs -1.
    Replace(text, "duration 900.000000", "duration 0.000000");
    Replace(text, "valueToKill 2000.000000", "valueToKill -1.000000");
    // Two resources above zero make a demanded count of 2, one more than the rule allows, yet both
    // amounts are kept.
    Replace(text, "priceDemanded\n\tcredits 0.000000\n\tmetal 0.000000",
            "priceDemanded\n\tcredits 100.000000\n\tmetal 50.000000");
    Replace(text, "\tmin 10.000000", "\tmin -1.000000");
    ReportRecorder reports;
    auto def = LoadDefinitionAs<QuestDef>(folder, "Quest.entity", text);
    ASSERT_NE(def, nullptr);
    // The comparison includes the order: the constraint's report comes first although its text was
    // edited last.
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{
                                     u"Math::IsBetweenInclusive(min, 0.f, max)", u"happinessChangeForSuccess > 0.f",
                                     u"happinessChangeForFailure < 0.f", u"duration > 0.f", u"valueToKill >= 0.f",
                                     u"resourceDemandedCount <= 1"}));
    EXPECT_EQ(def->quest.priceDemanded.credits, 100.0f);
    EXPECT_EQ(def->quest.priceDemanded.metal, 50.0f);
    EXPECT_EQ(def->quest.targetConstraints[0].min, -1.0f);
}

TEST(QuestDef, NineTargetConstraintsKeepEightAndWeightStillReads) {
    TempFolder folder;
    std::string text = Sample();
    std::string constraints = "numTargetConstraints 9\n";
    for (int i = 0; i < 9; ++i) {
        // Each max equals the entry's index, which tells the entries apart: after the load, index
        // 7 must hold 7, so the entry dropped is the ninth, with max 8.
        constraints += "TargetConstraint\n\ttype \"TargetDist\"\n\tmin 0.000000\n\tmax " + std::to_string(i) +
                       ".000000\n";
    }
    const size_t from = text.find("numTargetConstraints 2\n");
    const size_t to = text.find("weight ");
    text.replace(from, to - from, constraints);
    // A weight other than the sample's 1 shows that the reader got past the ninth block as well
    // and still found the key behind the list.
    Replace(text, "weight 1.000000", "weight 2.500000");
    ReportRecorder reports;
    auto def = LoadDefinitionAs<QuestDef>(folder, "Quest.entity", text);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(CountContaining(reports.Errors(), u"numTargetConstraints exceeds the maximum allowed. 9 requested but "
                                                u"only 8 allowed."),
              1);
    ASSERT_EQ(def->quest.targetConstraints.Size(), 8);
    EXPECT_EQ(def->quest.targetConstraints[7].max, 7.0f);
    EXPECT_EQ(def->quest.weight, 2.5f);
    EXPECT_EQ(CountLines(WriteDefinitionText(folder, *def), "numTargetConstraints 8"), 1);
}

TEST(QuestDef, InvalidAndUnknownTypesReadAsNoneAndInvalidIsWrittenBack) {
    // The second name differs from a valid one only in case, so names are matched
    // case-sensitively: it costs a conversion error, while Invalid is a known name and costs none.
    for (const char* name : {"Invalid", "killships"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        std::string text = Sample();
        Replace(text, "questType \"KillShips\"", std::string("questType \"") + name + "\"");
        ReportRecorder reports;
        auto def = LoadDefinitionAs<QuestDef>(folder, "Quest.entity", text);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->quest.questType, QuestType::Invalid);
        EXPECT_EQ(CountContaining(reports.Errors(), u"Failed to convert"), std::string(name) == "Invalid" ? 0 : 1);
        EXPECT_EQ(CountLines(WriteDefinitionText(folder, *def), "questType \"Invalid\""), 1);
        // The lookup has no text for Invalid: it returns null and raises the one assert counted
        // below, which also shows that loading and writing raised no such assert.
        EXPECT_EQ(GetQuestInfoCardStatusStringId(def->quest.questType), nullptr);
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }
}

TEST(QuestDef, ConstraintTests) {
    IQuestDefinition quest;
    // No constraints: any candidate but the reference passes as a target.
    EXPECT_TRUE(quest.PassesConstraints(FakeValidation(1, 1, 2), true));
    EXPECT_FALSE(quest.PassesConstraints(FakeValidation(1, 1, 1), true));
    // As a receiver, the quest giver fails even without constraints.
    EXPECT_FALSE(quest.PassesConstraints(FakeValidation(1, 3, 1), false));
    EXPECT_TRUE(quest.PassesConstraints(FakeValidation(1, 3, 2), false));

    // Only the type is set, so this tests the default bounds: they accept 0 and FLT_MAX
    // themselves, and the -0.5 further down fails for being below the minimum.
    IQuestDefinition::MinMax atLeastZero;
    atLeastZero.type = Constraint::TargetCreditIncome;
    quest.targetConstraints.Add(atLeastZero);
    FakeValidation validation(1, 1, 2);
    for (const float value : {0.0f, 1.0e30f, FLT_MAX}) {
        validation.values[Constraint::TargetCreditIncome] = value;
        EXPECT_TRUE(quest.PassesConstraints(validation, true)) << value;
    }
    validation.values[Constraint::TargetCreditIncome] = -0.5f;
    EXPECT_FALSE(quest.PassesConstraints(validation, true));
    // Receiver constraints are separate.
    EXPECT_TRUE(quest.PassesConstraints(FakeValidation(1, 3, 2), false));
}

}  // namespace
}  // namespace Zorv::Testing
