// A running quest: its start, its deadline under the receiver's research, the failure
// change, the reward it pays and the status texts the info cards show.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/entity/types/orders/quest.h"
#include "game/entity/types/orders/quest_def.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using RT = ResearchFloatModifierType;

// Checks what a quest reports while it is running or before it starts: its players and deadline,
// its happiness change and reward, and the texts and icons of its status line. The tests set the
// game clock and the receiver's research by hand and then ask the quest again, which works its
// answers out from the current values. SetModifier writes a research value into both the current
// and the queued set, so the two agree whichever is read. The quest is not started by the fixture,
// so a test that depends on sender, receiver or start time must call Start first. Changes to the
// definition reach the quest through its pointer.
void SetModifier(IPlayer& player, int type, float value) {
    player.GetResearch().current.floatModifiers[type] = value;
    player.GetResearch().queued.floatModifiers[type] = value;
}

class QuestRuntime : public testing::Test {
protected:
    void SetUp() override {
        def.quest.questType = QuestType::KillShips;
        def.quest.duration = 100.0f;
        def.quest.happinessChangeForFailure = 4.0f;
        def.quest.reward = Price(300.0f, 20.0f, 10.0f);
        quest.SetGalaxy(&game.GetGalaxy());
        // The clock stands at 50 before any test calls Start, and this becomes the start time from
        // which the deadlines below are counted.
        g_TimeSystem->SetGameTime(0, 50.0);
    }
    void TearDown() override { quest.SetGalaxy(nullptr); }
    // Turns a null text into a visible marker, because building a string from a null pointer is
    // undefined and a missing text is an expected answer in some cases.
    std::u16string Text(int resource) const {
        const Char* text = quest.GetStatusText(resource);
        return text != nullptr ? text : u"(null)";
    }

    HeadlessGame game;
    TestPlayers players{game.GetGalaxy(), 3};
    QuestDef def;
    Quest quest{&def};
};

// A second start is reported but not refused: both asserts fire, the sender's first, and the new
// players still replace the old ones.
TEST_F(QuestRuntime, StartStoresThePlayersAndTheClockAndReportsASecondStart) {
    quest.Start(0, 1);
    EXPECT_EQ(quest.senderPlayerIndex, 0);
    EXPECT_EQ(quest.receiverPlayerIndex, 1);
    EXPECT_FLOAT_EQ(quest.startTime, 50.0f);
    ReportRecorder reports;
    quest.Start(2, 0);
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"senderPlayerIndex == -1", u"receiverPlayerIndex == -1"}));
    EXPECT_EQ(quest.senderPlayerIndex, 2);
    EXPECT_EQ(quest.receiverPlayerIndex, 0);
}

// Started at 50 with a duration of 100, the quest is due at 150, so 70 remain at time 80. An
// adjustment of 0.5 stretches the duration to 150 and leaves 120.
TEST_F(QuestRuntime, TheDeadlineFollowsTheReceiversResearchButNotForAPlayersOwnQuest) {
    quest.Start(0, 1);
    g_TimeSystem->SetGameTime(0, 80.0);
    EXPECT_FLOAT_EQ(quest.GetTimeRemaining(), 70.0f);
    SetModifier(players[1], RT::QuestDeadlineAdjustment, 0.5f);
    EXPECT_FLOAT_EQ(quest.GetTimeRemaining(), 120.0f);
    // The factor would be 1 - 2 = -1 and is held at 0. The quest is then due at its start time of
    // 50, and the remaining time is returned as -30, not cut off at zero.
    SetModifier(players[1], RT::QuestDeadlineAdjustment, -2.0f);  // the factor stays at 0
    EXPECT_FLOAT_EQ(quest.GetTimeRemaining(), -30.0f);
    // The adjustment of -2 is still in place, which shows that research has no say here: 50 + 40 -
    // 80 = 10.
    quest.isPlayerCreatedQuest = true;
    quest.overrideDuration = 40.0f;
    EXPECT_FLOAT_EQ(quest.GetTimeRemaining(), 10.0f);
}

// A quest from the definition scales its failure change by the receiver's research, 4 * 1.25 = 5.
// One created by a player costs no happiness on failure and pays its override reward.
TEST_F(QuestRuntime, TheFailureChangeAndTheRewardOfBothKinds) {
    quest.Start(0, 1);
    SetModifier(players[1], RT::QuestFailureHappinessAdjustment, 0.25f);
    EXPECT_FLOAT_EQ(quest.GetFailureHappinessChange(), 5.0f);
    EXPECT_FLOAT_EQ(quest.GetReward().credits, 300.0f);
    quest.isPlayerCreatedQuest = true;
    quest.overrideReward = Price(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(quest.GetFailureHappinessChange(), 0.0f);
    EXPECT_EQ(quest.GetReward().metal, 2.0f);
}

TEST_F(QuestRuntime, TheTitleIsTheDefinitionsOrTheTypesLabel) {
    // Without a string table the ids stand for their texts.
    StringSystem* const strings = g_StringSystem;
    // The pointer is global, so it is saved above and put back at the end for whatever runs
    // afterwards.
    g_StringSystem = nullptr;
    def.quest.titleStringId = u"IDS_QUEST_TITLE";
    EXPECT_EQ(std::u16string(quest.GetTitle()), u"IDS_QUEST_TITLE");
    // The definition still has its title, yet a quest created by a player is named after its type.
    quest.isPlayerCreatedQuest = true;
    const Char* label = GetQuestTypeLabelStringId(QuestType::KillShips);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::u16string(quest.GetTitle()), std::u16string(label));
    {
        // A type without a label gives an empty title and an assert, not a null pointer.
        def.quest.questType = QuestType::Invalid;
        ReportRecorder reports;
        EXPECT_EQ(std::u16string(quest.GetTitle()), u"");
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
    }
    g_StringSystem = strings;
}

// An index from 0 up asks for the amount left of that resource, while -1 asks for whatever the
// quest's type counts. Amounts are rounded, so 120.4 reads 120 and 33.6 reads 34.
TEST_F(QuestRuntime, StatusTextsByResourceAndByType) {
    quest.priceRemaining = Price(120.4f, 33.6f, 0.0f);
    quest.valueToKillRemaining = 57.5f;
    EXPECT_EQ(Text(0), u"120");
    EXPECT_EQ(Text(1), u"34");
    EXPECT_EQ(Text(-1), u"58");  // the value still to destroy, rounded to the nearest
    {
        ReportRecorder reports;
        // An index past the last resource still yields a text, but also an assert.
        EXPECT_EQ(Text(3), u"0");
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
    }
    def.quest.questType = QuestType::GiveResources;
    // The demand only selects the resource, here metal. The text shows what remains of it, 33.6
    // rounded to 34, not the 50 demanded.
    def.quest.priceDemanded = Price(0.0f, 50.0f, 0.0f);
    EXPECT_EQ(Text(-1), u"34");
    {
        // With nothing demanded no resource can be selected, so the result is null and the missing
        // text is reported.
        def.quest.priceDemanded = Price();
        ReportRecorder reports;
        EXPECT_EQ(Text(-1), u"(null)");
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"text != NULL"});
    }
    def.quest.questType = QuestType::SendEnvoy;
    players[2].name = u"Envoy Target";
    // The envoy's target is looked up by index among the normal players, so it must be registered
    // for its name to be found.
    game.GetPlayerSystem().normalPlayers[2] = &players[2];
    quest.targetPlayerIndex = 2;
    EXPECT_EQ(Text(-1), u"Envoy Target");
    // An index without a player behind it gives no text.
    quest.targetPlayerIndex = 10;
    EXPECT_EQ(Text(-1), u"(null)");
    game.GetPlayerSystem().normalPlayers[2] = nullptr;
    {
        def.quest.questType = QuestType::Invalid;
        ReportRecorder reports;
        EXPECT_EQ(Text(-1), u"(null)");
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
    }
}

// The icon beside a status line: a resource's own icon, or with -1 the icon of what the type
// counts; of several demanded resources the last one's.
TEST_F(QuestRuntime, StatusIconsByResourceAndByType) {
    // Null is an expected answer here as well and gets the same marker as in the fixture's text
    // helper.
    auto icon = [&](int resource) {
        const Char* name = quest.GetStatusIconBrushName(resource);
        return std::u16string(name != nullptr ? name : u"(null)");
    };
    EXPECT_EQ(icon(0), u"ResourceHUDIconCredits");
    EXPECT_EQ(icon(1), u"ResourceHUDIconMetal");
    EXPECT_EQ(icon(2), u"ResourceHUDIconCrystal");
    // Unlike the text, which falls back to "0", the icon is null for an index that is no resource.
    // Of the negative values only -1 selects by type.
    EXPECT_EQ(icon(3), u"(null)");
    EXPECT_EQ(icon(-2), u"(null)");
    struct Case {
        int type;
        const char16_t* brush;
    };
    const Case byType[] = {
        {QuestType::BombAnyPlanet, u"QuestStatusIconBombAnyPlanet"},
        {QuestType::KillShips, u"QuestStatusIconKillShips"},
        {QuestType::KillCapitalShips, u"QuestStatusIconKillCapitalShips"},
        {QuestType::KillCivilianStructures, u"QuestStatusIconKillCivilianStructures"},
        {QuestType::KillTacticalStructures, u"QuestStatusIconKillTacticalStructures"},
        {QuestType::SendEnvoy, u"QuestStatusIconSendEnvoy"},
    };
    for (const Case& c : byType) {
        def.quest.questType = c.type;
        EXPECT_EQ(icon(-1), c.brush) << c.type;
    }
    def.quest.questType = QuestType::GiveResources;
    // Each later resource in the demand takes over from the one before: credits with metal show
    // metal, and adding crystal shows crystal, whatever the amounts.
    const std::pair<Price, const char16_t*> demanded[] = {
        {Price(10.0f, 0.0f, 0.0f), u"ResourceHUDIconCredits"},
        {Price(10.0f, 5.0f, 0.0f), u"ResourceHUDIconMetal"},
        {Price(10.0f, 5.0f, 1.0f), u"ResourceHUDIconCrystal"},
        {Price(0.0f, 0.0f, 1.0f), u"ResourceHUDIconCrystal"},
    };
    for (const auto& [price, brush] : demanded) {
        def.quest.priceDemanded = price;
        EXPECT_EQ(icon(-1), brush);
    }
    {
        // An empty demand leaves no icon to choose, which gives null and an assert, as it does for
        // the text.
        def.quest.priceDemanded = Price();
        ReportRecorder reports;
        EXPECT_EQ(icon(-1), u"(null)");
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"icon != NULL"});
    }
    {
        def.quest.questType = QuestType::Invalid;
        ReportRecorder reports;
        EXPECT_EQ(icon(-1), u"(null)");
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
    }
}

}  // namespace
}  // namespace Zorv::Testing
