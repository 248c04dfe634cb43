// The quest-type row: stepping with wrapping, skipping types that cannot be given in the
// direction of the press, the row's availability, applying a type and its definition.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/ai/quest_giving_ai.h"
#include "game/window/support/mission_state_button_window.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using QuestRow = MissionStateButtonWindow<QuestType>;

// Answers the row's availability questions from two sets that a test can edit at any time. It
// registers itself as the active player's AI on construction and clears that on destruction, so
// one instance at a time should be alive. The last receiver and pirate flag are mutable because
// the const query records them.
class TestAI : public QuestGivingAI {
public:
    TestAI() { SetActivePlayerQuestGivingAI(this); }
    ~TestAI() { SetActivePlayerQuestGivingAI(nullptr); }
    bool CanGiveQuest(int receiver, int type, bool pirate) const override {
        lastReceiver = receiver;
        lastPirate = pirate;
        return givable.count(type) > 0;
    }
    // Any level other than 0 is refused, so a type counts as affordable only if the row asks about
    // the lowest level.
    bool CanAffordQuestLevel(int type, int level) const override { return level == 0 && affordable.count(type) > 0; }

    std::set<int> givable;
    std::set<int> affordable;
    mutable int lastReceiver = -1;
    mutable bool lastPirate = false;
};

// The mission's type, pirate flag, kill value and level, and the composing flag, under the
// names the checks read.
class TestMission : public ComposedMission, public ValidateMissionCallback {
public:
    // The kill value and level start at -1, which the row does not produce in these tests, so a
    // check for 0 or more shows that applying a type really wrote them. Receiver 3 is what the AI
    // should be asked about.
    TestMission() {
        quest.ReceiverIndex = 3;
        quest.KillValue = -1.0f;
        quest.Level = -1;
    }
    QuestInfo& GetMission() override { return quest; }
    bool IsComposing() const override { return rowAvailable; }
    void SetComposing(bool composing) override { rowAvailable = composing; }
    MissionInfoCard* GetMissionInfoCard() override { return nullptr; }
    // Gives a distinct number of at least 10 for each type, which sets it apart from the fixed
    // values 0 and 1 that some types receive.
    float GetCurrentKillValue(int t) const override { return 10.0f + static_cast<float>(t); }
    void ValidateMission() override { ++validations; }

    QuestInfo quest;
    // These are references into quest, so what the row writes through GetMission is visible here
    // at once, and a value a test assigns reaches the row the same way.
    int& type = quest.Type;
    bool& pirate = quest.IsPirateQuest;
    float& killValue = quest.KillValue;
    int& level = quest.Level;
    bool rowAvailable = true;
    int validations = 0;
};

// All types start out givable and affordable, so a test takes away just the ones it needs. The
// members outlive the rows, which are locals of the test bodies and hold pointers to them.
class QuestRowTest : public testing::Test {
protected:
    QuestRowTest() {
        for (int t = 0; t < QuestType::Count; ++t) {
            ai.givable.insert(t);
            ai.affordable.insert(t);
        }
    }
    // Goes through the button's real click handler with the sound turned off. Button 0 steps
    // forward and button 1 steps back.
    void Press(QuestRow& row, int cursorButton) {
        row.button.SetPlaysPressSound(false);
        row.button.OnCursorButtonClicked({0, 0}, cursorButton);
    }

    TestAI ai;
    TestMission mission;
    QuestRow::Def def;
    Window composing{u"Composing"};
};

TEST_F(QuestRowTest, PressesStepAndWrapThroughTheQuestTypes) {
    QuestRow row(&mission, &composing, &mission, def);
    EXPECT_EQ(row.button.GetParent(), &row);
    // Setting the state directly applies nothing to the mission; the press does. SendEnvoy is the
    // last type, so one step forward wraps to BombAnyPlanet and one step back returns. These two
    // types get the fixed kill values 1 and 0 and not the mission's 10 + type, and each press
    // validates once.
    row.button.state = QuestType::SendEnvoy;
    Press(row, 0);
    EXPECT_EQ(row.button.state, QuestType::BombAnyPlanet);
    EXPECT_EQ(mission.type, QuestType::BombAnyPlanet);
    EXPECT_EQ(mission.killValue, 1.0f);
    EXPECT_EQ(mission.level, 0);
    Press(row, 1);
    EXPECT_EQ(row.button.state, QuestType::SendEnvoy);
    EXPECT_EQ(mission.killValue, 0.0f);
    EXPECT_EQ(mission.validations, 2);
    EXPECT_EQ(ai.lastReceiver, 3);
}

TEST_F(QuestRowTest, UnavailableTypesAreSkippedInThePressDirection) {
    ai.givable.erase(QuestType::KillCivilianStructures);
    ai.affordable.erase(QuestType::KillCapitalShips);  // givable but too dear
    QuestRow row(&mission, &composing, &mission, def);
    row.button.state = QuestType::KillShips;
    Press(row, 0);
    EXPECT_EQ(row.button.state, QuestType::KillTacticalStructures);
    // This type takes its kill value from GetCurrentKillValue, computed for the type finally
    // reached and not for those passed over.
    EXPECT_EQ(mission.killValue, 10.0f + static_cast<float>(QuestType::KillTacticalStructures));
    Press(row, 1);
    EXPECT_EQ(row.button.state, QuestType::KillShips) << "backward past both";

    // A pirate quest only asks whether the type may be given.
    mission.pirate = true;
    // KillCapitalShips is still missing from the affordable set, yet the press now stops on it.
    row.button.state = QuestType::KillShips;
    Press(row, 0);
    EXPECT_EQ(row.button.state, QuestType::KillCapitalShips);
    EXPECT_TRUE(ai.lastPirate);
}

TEST_F(QuestRowTest, WithNoTypeAvailableTheRowIsMarkedAndTheStateEndsWhereItStarted) {
    ai.givable.clear();
    QuestRow row(&mission, &composing, &mission, def);
    row.button.state = QuestType::GiveResources;
    // True means that the starting type was unavailable. The search must end after one full round
    // and not loop forever when nothing can be given.
    EXPECT_TRUE(row.button.SkipUnavailableStates());
    EXPECT_EQ(row.button.state, QuestType::GiveResources);
    EXPECT_FALSE(mission.rowAvailable) << "the composition closes";

    // Without an active player nothing can be given either.
    SetActivePlayerQuestGivingAI(nullptr);
    // The first skip cleared the flag, so it is raised again; otherwise the check below would pass
    // without the second skip doing anything.
    mission.rowAvailable = true;
    EXPECT_TRUE(row.button.SkipUnavailableStates());
    EXPECT_FALSE(mission.rowAvailable);
    SetActivePlayerQuestGivingAI(&ai);
}

TEST_F(QuestRowTest, TheSameTypeAgainKeepsKillValueAndLevelButValidatesAgain) {
    QuestRow row(&mission, &composing, &mission, def);
    row.button.state = QuestType::KillShips;
    row.button.Apply();
    // KillShips is type 2, so the first Apply stores 10 + 2 = 12. The second one finds the type
    // unchanged in the mission and leaves the edited 55 and 4 alone.
    EXPECT_EQ(mission.killValue, 12.0f);
    mission.killValue = 55.0f;
    mission.level = 4;
    const int before = mission.validations;
    row.button.Apply();
    EXPECT_EQ(mission.killValue, 55.0f);
    EXPECT_EQ(mission.level, 4);
    EXPECT_EQ(mission.validations, before + 1);

    // Validate applies only when a skip was needed; Reset starts from the first type.
    EXPECT_FALSE(row.button.SkipUnavailableStates());
    row.button.Reset();
    EXPECT_EQ(row.button.state, QuestType::BombAnyPlanet);
    EXPECT_EQ(mission.type, QuestType::BombAnyPlanet);
}

TEST(QuestRowDefinition, ReadsAreaInternalsAndOneSectionPerTypeAndWritesNothing) {
    QuestRow::Def def;
    std::string body = "area [ 1 , 2 , 3 , 4 ]\nbuttonInternals\n\tarea [ 0 , 0 , 10 , 10 ]\n\tfontId \"Label\"\n"
                       "\ticonOffsetFromLeft 0\n\ttextOffsetFromLeft 0\n\tunderlay \"\"\n\toverlay \"\"\n";
    // One section per type is appended under the type's own name, numbered to match its index, so
    // a section stored in the wrong slot would show up as a wrong number.
    for (int i = 0; i < QuestType::Count; ++i) {
        body += StringConvert::ToUtf8(QuestType::ToString(i)) + "\n\ticon \"I" + std::to_string(i) + "\"\n\ttext \"T" +
                std::to_string(i) + "\"\n";
    }
    ReportRecorder reports;
    ASSERT_TRUE(Testing::ReadRecordFromText(def, body));
    EXPECT_EQ(def.buttonInternals.area, (Rectangle{0, 0, 10, 10}));
    EXPECT_EQ(std::u16string(def.stateDefs[6].text.CStr()), u"T6");
    TestMission mission;
    // The row is built with no composing window, which construction accepts, and takes its icons
    // and internals from the definition.
    QuestRow row(&mission, nullptr, &mission, def);
    EXPECT_EQ(std::u16string(row.button.states[3].icon.GetName()), u"I3");
    EXPECT_EQ(row.button.internals.fontId, def.buttonInternals.fontId);
    // Checked before the definition is written, since writing raises the single assertion expected
    // below.
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(Testing::TextOf(def), "");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"false"}));
}

}  // namespace
}  // namespace Zorv
