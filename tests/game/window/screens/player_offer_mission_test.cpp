// The mission offer of another player's tab: the offer window, the composition's rows (type,
// level, target player, target planets, quantities), its validation pass, and the submit that
// pays and sends the quest.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/player/player_setup.h"
#include "game/ai/quest_giving_ai.h"
#include "game/ai/quest_manager.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_def.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/window/infocards/mission_info_card.h"
#include "game/window/screens/npc_screen.h"
#include "game/window/screens/player_offer_mission_window.h"
#include "game/window/screens/player_screen_fixture.h"
#include "game/entity/support/planets/planet_type_names.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"

namespace Zorv::Testing {
namespace {

using QT = QuantityButtonWindow::QuantityType;

// Quest levels: KillShips 0 and 1, GiveResources 0, SendEnvoy 0; BombAnyPlanet and the other
// kill types have none.
class PlayerOfferMissionTest : public PlayerScreenTest {
protected:
    // Builds the quest definitions the fixture's levels point at by replacing text in the sample
    // quest entity. Metal is set to zero in each, so credits are the resource that tells the
    // levels apart: 100 for three of them and 800 for MissionKill1.
    void AddDefinitions() override {
        const auto quest = [&](const std::string& name, const char* type, const char* credits, const char* kill,
                               const char* duration) {
            // Each pair holds a text of the sample and what takes its place, so the first half
            // must match the sample's wording, down to the six decimals.
            game.AddSampleDefinition(name, "Quest.entity",
                                     {{"questType \"KillShips\"", std::string("questType \"") + type + "\""},
                                      {"credits 1000.000000", std::string("credits ") + credits},
                                      {"metal 250.000000", "metal 0.000000"},
                                      {"valueToKill 2000.000000", std::string("valueToKill ") + kill},
                                      {"duration 900.000000", std::string("duration ") + duration}});
        };
        quest("MissionKill0", "KillShips", "100.0", "3.0", "600.0");
        quest("MissionKill1", "KillShips", "800.0", "7.0", "1200.0");
        quest("MissionGive0", "GiveResources", "100.0", "0.0", "300.0");
        quest("MissionEnvoy0", "SendEnvoy", "100.0", "0.0", "900.0");
    }
    void SetUp() override {
        PlayerScreenTest::SetUp();
        // A level is the index of its definition in this list: level 0 reads MissionKill0 (3
        // kills, 600 seconds) and level 1 MissionKill1 (7 kills, 1200 seconds). Swapping the names
        // would swap the values the tests expect.
        aiDef.questLevelInfos[QuestType::KillShips].questDefNames = {EntityDefName(u"MissionKill0"),
                                                                     EntityDefName(u"MissionKill1")};
        aiDef.questLevelInfos[QuestType::GiveResources].questDefNames = {EntityDefName(u"MissionGive0")};
        aiDef.questLevelInfos[QuestType::SendEnvoy].questDefNames = {EntityDefName(u"MissionEnvoy0")};
        // The AIs are handed the address of a fixture member, so TearDown has to take it back
        // before the fixture is destroyed.
        for (int i = 0; i < 4; ++i) Player(i).GetDiplomacyAI().SetDefinition(&aiDef);
        // 1000 credits cover the dearest level, 800, so at the start no level is ruled out by its
        // cost. Tests that need poorer senders call Hold again.
        Hold(1000.0f, 50.0f, 0.0f);
        game.AddBrushes({"NoMission", "MissionOffered"});
    }
    void TearDown() override {
        // The pointers to aiDef are cleared while the players still exist, which is why this comes
        // before the base class's teardown.
        for (int i = 0; i < 4; ++i) Player(i).GetDiplomacyAI().SetDefinition(nullptr);
        PlayerScreenTest::TearDown();
    }
    // Writes the economy of player 0, the sender in these tests, directly and without a command.
    // Whatever TakeSent returns afterwards therefore comes from the windows alone.
    static void Hold(float credits, float metal, float crystal) {
        PlayerEconomy& economy = Player(0).GetEconomy();
        economy.credits = credits;
        economy.metal = metal;
        economy.crystal = crystal;
    }
    // Opens the composition on the tab of player 2.
    PlayerTabContentWindow& Compose() {
        // Paints before the press and again after it. Visibility follows the composing state at
        // the next paint, so without the second paint the composition would be open but its window
        // not yet shown.
        PlayerTabContentWindow& tab = AddTabs();
        tab.Paint({0, 0});
        auto& offer = tab.offerMissionWindow.offerMissionButton;
        offer.OnScreenButtonPressed(&offer, ButtonPressSource::CURSOR_BUTTON_0);
        tab.Paint({0, 0});
        return tab;
    }
    static void Press(ScreenButton& button, int source) {
        // The button is its own callback, reached by a cast across its base classes. The cast is
        // to a reference, so a button that does not implement the callback throws std::bad_cast
        // instead of giving a null pointer.
        dynamic_cast<ScreenButtonCallback&>(button).OnScreenButtonPressed(&button, source);
    }
    static std::u16string TextOf(ScreenButton& button) { return button.GetText(); }

    PlayerDiplomacyAIDef aiDef;
};

// Accepts only the listed targets and remembers the ones it was asked about.
class TargetsAI : public QuestGivingAI {
public:
    // Installs itself as the active quest-giving AI for as long as it lives. The destructor sets
    // null rather than an earlier AI, so two of these must not overlap in one test.
    TargetsAI() { SetActivePlayerQuestGivingAI(this); }
    ~TargetsAI() { SetActivePlayerQuestGivingAI(nullptr); }
    // The other questions get an answer that never stands in the way, so a search that uses this
    // AI is decided by CheckQuestTarget alone.
    bool CanGiveQuest(int, int, bool) const override { return true; }
    bool CanAffordQuestLevel(int, int) const override { return true; }
    int CanOfferQuest(int, bool) const override { return 0; }
    // Notes the target before judging it, so refused targets are recorded too and the tests can
    // read the order of the search. The method is const, hence the mutable list.
    int CheckQuestTarget(int, int target, int, bool) const override {
        asked.push_back(target);
        // 0 means accepted. 7 is the code the quest manager itself gives for an unsuitable target,
        // as the test of its refusals shows.
        return accepted.count(target) > 0 ? 0 : 7;
    }
    std::set<int> accepted;
    mutable std::vector<int> asked;
};

// Follows the offer and composition windows through opening, cancelling and changing tabs, then
// checks how a quest already sent to this receiver affects the offer button and its icon.
TEST_F(PlayerOfferMissionTest, TheOfferWindowShowsOnOtherTabsUntilTheCompositionOpensAndCloses) {
    PlayerTabContentWindow& tab = AddTabs();
    PlayerTabContentWindow& own = *screen->GetTab(0);
    // Tab 0 belongs to player 0, who is also the sender, so sender and receiver would be the same
    // player.
    own.Paint({0, 0});
    EXPECT_FALSE(own.offerMissionWindow.IsVisible()) << "nothing to offer oneself";
    tab.Paint({0, 0});
    EXPECT_TRUE(tab.offerMissionWindow.IsVisible());
    EXPECT_FALSE(tab.createMissionWindow.IsVisible());
    auto& offer = tab.offerMissionWindow.offerMissionButton;
    EXPECT_TRUE(offer.IsEnabled());
    // Painting the tab has already filled in both ends of the mission: player 0 sends, and the
    // player of the tab, 2, receives.
    EXPECT_EQ(tab.questInfo.SenderIndex, 0);
    EXPECT_EQ(tab.questInfo.ReceiverIndex, 2);

    Press(offer, ButtonPressSource::CURSOR_BUTTON_0);
    tab.Paint({0, 0});
    EXPECT_FALSE(tab.offerMissionWindow.IsVisible());
    EXPECT_TRUE(tab.createMissionWindow.IsVisible());
    // A new mission: the first offerable type and target, and its first level's values.
    EXPECT_EQ(tab.questInfo.Type, QuestType::GiveResources) << "no bombing level exists";
    // The search for a target starts low: 0 is the sender, so 1 is the first player left, and 2
    // would be the receiver.
    EXPECT_EQ(tab.questInfo.TargetIndex, 1) << "neither the sender nor the receiver";
    EXPECT_EQ(tab.questInfo.Level, 0);
    // 300 seconds is the duration of MissionGive0, which shows that the level's definition was
    // copied into the mission and not just its number.
    EXPECT_FLOAT_EQ(tab.questInfo.Duration, 300.0f);

    // Cancel closes it; so does activating the tab.
    Press(tab.createMissionWindow.cancelRow.button, ButtonPressSource::CURSOR_BUTTON_0);
    tab.Paint({0, 0});
    EXPECT_TRUE(tab.offerMissionWindow.IsVisible());
    Press(offer, ButtonPressSource::CURSOR_BUTTON_0);
    // Checked without a paint in between: activating the tab resets the composing state at once,
    // not at the next paint.
    tab.OnTabActivated();
    EXPECT_FALSE(tab.IsComposing());
    // Opening and leaving the composition twice must not have sent anything; the submit is what
    // pays and sends.
    EXPECT_TRUE(TakeSent().empty());

    // A quest still running shows the offered icon and blocks a second offer; a done one not.
    IQuest& running = SendQuest(QuestType::KillShips, 100.0f);
    running.Start(0, 2);
    // FindBrush could give null for a missing brush, and two nulls would compare equal below, so
    // the brush must exist before the icons are compared.
    ASSERT_NE(game.FindBrush("MissionOffered"), nullptr);
    // The quest has started but is not yet in the sender's list. The status icon goes by that
    // list, so it still shows no mission.
    EXPECT_EQ(tab.offerMissionWindow.GetStatusIcon(), game.FindBrush("NoMission"));
    Player(0).GetDiplomacyAI().questManager.sentQuests.PushBack(running.ownerEntity);
    EXPECT_EQ(tab.GetSentQuest(), running.ownerEntity);
    EXPECT_EQ(tab.offerMissionWindow.GetStatusIcon(), game.FindBrush("MissionOffered"));
    EXPECT_FALSE(offer.IsEnabled());
    // 10 is the refusal for a receiver who still has a running quest from this sender. It is the
    // reason behind the disabled button above.
    EXPECT_EQ(Player(0).GetDiplomacyAI().questManager.CanOfferQuest(2, false), 10);
    // The quest stays in the sent list and only its flag changes, which separates being listed
    // from still running.
    running.isDone = true;
    EXPECT_TRUE(offer.IsEnabled());
    EXPECT_EQ(tab.offerMissionWindow.GetStatusIcon(), game.FindBrush("NoMission")) << "listed but done";
    // The quest was put into the list by hand, so it is taken out by hand before the fixture goes
    // down.
    Player(0).GetDiplomacyAI().questManager.sentQuests.Clear();
}

// Drives the target button with an AI that accepts chosen players and records the questions. This
// shows where a search starts, which way it runs and when it gives up.
TEST_F(PlayerOfferMissionTest, TheTargetSearchStopsOnTheFirstAcceptedPlayerAndAfterOneCycle) {
    PlayerTabContentWindow& tab = AddTabs();
    TargetsAI ai;
    ai.accepted = {2};
    PlayerTargetButtonWindow::PlayerTargetButton& target = tab.createMissionWindow.targetPlayerRow.button;
    const int count = Players().allPlayers.Size();
    // The cases below need players 0 to 3. A larger count is fine, because the expectations are
    // written relative to it.
    ASSERT_GE(count, 4);
    target.target = 0;
    Press(target, ButtonPressSource::CURSOR_BUTTON_0);
    // From 0 the search goes to 1, which is refused, and then to 2, which is accepted and also
    // written into the mission.
    EXPECT_EQ(target.target, 2);
    EXPECT_EQ(tab.questInfo.TargetIndex, 2);
    // The search begins one step past the current target. Starting on the target itself would make
    // a press on an accepted player do nothing.
    EXPECT_EQ(ai.asked.front(), 1) << "the current target is not kept by a press";

    ai.asked.clear();
    target.target = 0;
    Press(target, ButtonPressSource::CURSOR_BUTTON_1);
    EXPECT_EQ(target.target, 2);
    // Guards the index in the next check: size() is unsigned, so with fewer than two entries
    // size() - 2 would wrap to a huge number.
    ASSERT_GE(ai.asked.size(), 2u);
    // A right press from 0 wraps to the last player and walks down to 2. With four players it asks
    // 3 and then 2; with more, 3 is still the one asked just before the accepted 2.
    EXPECT_EQ(ai.asked[ai.asked.size() - 2], 3) << "backwards through 3";

    // Validation keeps an accepted target without a step.
    ai.asked.clear();
    target.Validate();
    // Exactly one question, about the current target. Validation searches on only when that answer
    // is a refusal.
    EXPECT_EQ(ai.asked, std::vector<int>{2});

    // Nobody accepted: one full cycle, back where it started.
    ai.accepted.clear();
    ai.asked.clear();
    target.target = 1;
    Press(target, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(target.target, 1);
    // The cycle leaves out the starting player. With four players and a start at 1, the search
    // asks 2, 3 and 0, then ends on 1 again.
    EXPECT_EQ(static_cast<int>(ai.asked.size()), count - 1) << "every other player once";
}

// Covers how quantity rows hold their values: inert display for an offer to a player, stepping
// within limits for a pirate quest, and the corrections made by Validate in both the row and the
// mission.
TEST_F(PlayerOfferMissionTest, QuantitiesShowTheirLabelsAndOnlyPirateQuestsStepThemWithinTheirLimits) {
    PlayerTabContentWindow& tab = Compose();
    QuantityButtonWindow::QuantityButton& time = tab.createMissionWindow.GetQuantityRow(QT::TimeLimit).button;
    time.Reset();
    EXPECT_FLOAT_EQ(time.value, 300.0f);
    // The value is kept in seconds and the label divides it by 60, so 300 is shown as 5.
    EXPECT_EQ(TextOf(time), u"Q_TimeLimit(5)") << "minutes";
    EXPECT_TRUE(time.isInert);
    EXPECT_FALSE(time.PlaysPressSound());
    Press(time, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_FLOAT_EQ(time.value, 300.0f) << "an offer to a player only shows the level's values";

    // The pirate steps.
    tab.questInfo.IsPirateQuest = true;
    struct Case {
        float from;
        int source;
        bool large;
        float to;
    };
    // The range is 60 to 3600 seconds, with steps of 60, or 300 while shift is down. A large step
    // from 300 gives 600, a plain step back gives 240, and at either end the value stays. Enter
    // steps backwards like the right button.
    for (const Case& c : {Case{3600.0f, ButtonPressSource::CURSOR_BUTTON_0, true, 3600.0f},
                          Case{60.0f, ButtonPressSource::CURSOR_BUTTON_1, false, 60.0f},
                          Case{300.0f, ButtonPressSource::CURSOR_BUTTON_0, true, 600.0f},
                          Case{300.0f, ButtonPressSource::ENTER_KEY, false, 240.0f}}) {
        // The size of the step comes from the keyboard state and not from the press, so the key is
        // set before the button is pressed.
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, c.large);
        time.value = c.from;
        Press(time, c.source);
        EXPECT_FLOAT_EQ(time.value, c.to) << c.from;
        EXPECT_FLOAT_EQ(tab.questInfo.Duration, c.to);
    }
    // The input state is global. A shift key left down would turn later presses, here and in other
    // tests, into large steps.
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
    tab.questInfo.IsPirateQuest = false;

    // Validation raises three kill counts to one but not the capital ships'.
    QuantityButtonWindow::QuantityButton& ships = tab.createMissionWindow.GetQuantityRow(QT::KillShips).button;
    QuantityButtonWindow::QuantityButton& capitals = tab.createMissionWindow.GetQuantityRow(QT::KillCapitalShips).button;
    // Both rows start from 0 so that the different lower limits show: 1 for ships, 0 for capital
    // ships.
    ships.value = 0.0f;
    capitals.value = 0.0f;
    ships.Validate();
    capitals.Validate();
    EXPECT_FLOAT_EQ(ships.value, 1.0f);
    EXPECT_FLOAT_EQ(capitals.value, 0.0f);

    // A reward above the credits held comes down to them.
    QuantityButtonWindow::QuantityButton& reward = tab.createMissionWindow.GetQuantityRow(QT::RewardCredits).button;
    reward.value = 5000.0f;
    reward.Validate();
    // The sender still holds the 1000 credits of SetUp, so 5000 comes down to 1000. Validate
    // writes the corrected value to the mission as well, which the next check covers.
    EXPECT_FLOAT_EQ(reward.value, 1000.0f);
    EXPECT_FLOAT_EQ(tab.questInfo.Reward.credits, 1000.0f);
}

// A raid's credits reward moves from one raid cost to the next, as far as the credits held
// and the reachable raid level allow; metal and crystal rewards stop at what is held.
TEST_F(PlayerOfferMissionTest, APiratesCreditsRewardStepsThroughTheRaidCostsItCanAfford) {
    PirateRaidDef raidDef;  // every strength threshold 0: level 4 is reachable
    // Gives the five levels costs of 100, 200, 300, 400 and 500, so a reward maps to a level at a
    // glance.
    for (int level = 0; level < 5; ++level) raidDef.raidCost[level] = 100 * (level + 1);
    PirateRaidSystem& raids = g_Game->GetGalaxy().m_pirateRaidSystem;
    // Keeps the address of the definition in use. The raid system belongs to the global game while
    // raidDef lives on this stack, so the old one must be back before the test returns.
    const PirateRaidDef* savedRaidDef = &raids.GetDef();
    raids.SetDef(&raidDef);

    PlayerTabContentWindow& tab = Compose();
    tab.questInfo.IsPirateQuest = true;
    QuantityButtonWindow::QuantityButton& reward = tab.createMissionWindow.GetQuantityRow(QT::RewardCredits).button;
    Hold(250.0f, 120.0f, 30.0f);  // between the costs of levels 1 and 2
    reward.Reset();
    EXPECT_FLOAT_EQ(reward.value, 100.0f) << "the cost of level 0";
    EXPECT_FLOAT_EQ(tab.questInfo.Reward.credits, 100.0f);
    struct Step {
        int source;
        float to;
    };
    const Step steps[] = {
        {ButtonPressSource::CURSOR_BUTTON_0, 200.0f},  // level 1
        {ButtonPressSource::CURSOR_BUTTON_0, 200.0f},  // level 2 is beyond the credits
        {ButtonPressSource::CURSOR_BUTTON_1, 100.0f},  // back to level 0
        {ButtonPressSource::CURSOR_BUTTON_1, 100.0f},  // not below the cheapest raid
    };
    // Each step starts from the value the last one left. The second press would go from 200 to
    // 300, but 250 credits are held, so it stays at 200.
    for (const Step& step : steps) {
        Press(reward, step.source);
        EXPECT_FLOAT_EQ(reward.value, step.to);
        EXPECT_FLOAT_EQ(tab.questInfo.Reward.credits, step.to);
    }
    // Richer, the reward climbs to the top level and no further.
    Hold(10000.0f, 120.0f, 30.0f);
    // Starts from the 100 the steps above ended on. The fifth press would need a level beyond the
    // top one, so the reward remains at 500 although 10000 credits are held.
    for (const float to : {200.0f, 300.0f, 400.0f, 500.0f, 500.0f}) {
        Press(reward, ButtonPressSource::CURSOR_BUTTON_0);
        EXPECT_FLOAT_EQ(reward.value, to);
    }
    // Validation keeps a raid reward between the cheapest raid and what the credits buy; below
    // the cheapest raid it is 0.
    struct Check {
        float credits, value, to;
    };
    // With 250 held, 500 falls to 200, the dearest raid within reach, and 10 rises to 100, the
    // cheapest. With 50 held not even the cheapest raid can be paid, so the reward becomes 0 and
    // not 50.
    for (const Check& c : {Check{250.0f, 500.0f, 200.0f}, Check{250.0f, 10.0f, 100.0f}, Check{50.0f, 100.0f, 0.0f}}) {
        Hold(c.credits, 120.0f, 30.0f);
        reward.value = c.value;
        reward.Validate();
        EXPECT_FLOAT_EQ(reward.value, c.to) << c.credits << " " << c.value;
        EXPECT_FLOAT_EQ(tab.questInfo.Reward.credits, c.to);
    }

    // Metal and crystal rewards step by 50 up to what is held, down to 0.
    Hold(250.0f, 120.0f, 30.0f);
    QuantityButtonWindow::QuantityButton& metal = tab.createMissionWindow.GetQuantityRow(QT::RewardMetal).button;
    QuantityButtonWindow::QuantityButton& crystal = tab.createMissionWindow.GetQuantityRow(QT::RewardCrystal).button;
    metal.Reset();
    crystal.Reset();
    // The last step is cut short: 100 + 50 would be 150, but 120 metal is held. The cap is the
    // amount held and not a multiple of 50.
    for (const float to : {50.0f, 100.0f, 120.0f}) {
        Press(metal, ButtonPressSource::CURSOR_BUTTON_0);
        EXPECT_FLOAT_EQ(metal.value, to);
        EXPECT_FLOAT_EQ(tab.questInfo.Reward.metal, to);
    }
    // The first step is already cut from 50 to the 30 held. The step back would reach -20 and is
    // stopped at 0.
    Press(crystal, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_FLOAT_EQ(crystal.value, 30.0f);
    Press(crystal, ButtonPressSource::CURSOR_BUTTON_1);
    EXPECT_FLOAT_EQ(crystal.value, 0.0f);
    EXPECT_FLOAT_EQ(tab.questInfo.Reward.crystal, 0.0f);
    // The price rows start at 50 credits and nothing else, and step by 50 from 0 up.
    QuantityButtonWindow::QuantityButton& price = tab.createMissionWindow.GetQuantityRow(QT::PriceMetal).button;
    QuantityButtonWindow::QuantityButton& priceCredits = tab.createMissionWindow.GetQuantityRow(QT::PriceCredits).button;
    // Both price rows are reset here, so the credits start of 50 is in the mission before the
    // metal row is pressed. The last check then shows that the metal press left it alone.
    priceCredits.Reset();
    price.Reset();
    EXPECT_FLOAT_EQ(priceCredits.value, 50.0f);
    EXPECT_FLOAT_EQ(price.value, 0.0f);
    // A price cannot go negative: stepping back from 0 stays at 0.
    Press(price, ButtonPressSource::CURSOR_BUTTON_1);
    EXPECT_FLOAT_EQ(price.value, 0.0f);
    Press(price, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_FLOAT_EQ(price.value, 50.0f);
    EXPECT_FLOAT_EQ(tab.questInfo.Price.metal, 50.0f);
    EXPECT_FLOAT_EQ(tab.questInfo.Price.credits, 50.0f);

    tab.questInfo.IsPirateQuest = false;
    // Puts the old definition back before the local raidDef goes out of scope; the raid system
    // would otherwise keep a pointer to a dead object.
    raids.SetDef(savedRaidDef);
}

// A raid composition names, under its rows, the fleet strength its credits buy, in the colour
// of that strength; credits below the cheapest raid buy none and the line is white.
TEST_F(PlayerOfferMissionTest, ARaidCompositionNamesTheFleetStrengthItsCreditsBuyInItsColour) {
    PirateRaidDef raidDef;  // every strength threshold 0: level 4 is reachable
    // The same costs, 100 to 500 in steps of 100, so the credits in the cases below can be matched
    // to a level.
    for (int level = 0; level < 5; ++level) raidDef.raidCost[level] = 100 * (level + 1);
    PirateRaidSystem& raids = g_Game->GetGalaxy().m_pirateRaidSystem;
    const PirateRaidDef* savedRaidDef = &raids.GetDef();
    raids.SetDef(&raidDef);
    PlayerTabContentWindow& tab = Compose();
    tab.questInfo.IsPirateQuest = true;
    const std::u16string label = LookUpButtonText(u"IDS_OFFERMISSIONSCREEN_PIRATEFLEETLABEL");
    struct Case {
        float credits;
        const Char* strength;  // null: none bought
        Color colour;
    };
    // The strength named is that of the dearest raid the credits cover. 250 covers the cost of 200
    // but not 300, giving moderate; 499 still falls short of 500, giving massive; 5000 is far past
    // the top cost and stays at overwhelming. 50 covers none.
    const Case cases[] = {
        {50.0f, nullptr, Color(1.0f, 1.0f, 1.0f, 1.0f)},
        {100.0f, u"IDS_PIRATEFLEETSTRENGTH_WEAK", Color(0.0f, 0.5f, 0.0f, 1.0f)},
        {250.0f, u"IDS_PIRATEFLEETSTRENGTH_MODERATE", Color(0.0f, 0.0f, 1.0f, 1.0f)},
        {300.0f, u"IDS_PIRATEFLEETSTRENGTH_STRONG", Color(1.0f, 1.0f, 0.0f, 1.0f)},
        {499.0f, u"IDS_PIRATEFLEETSTRENGTH_MASSIVE", Color(1.0f, 0.65f, 0.0f, 1.0f)},
        {5000.0f, u"IDS_PIRATEFLEETSTRENGTH_OVERWHELMING", Color(1.0f, 0.0f, 0.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credits);
        // Sets the reward in the mission directly and not through its row, so amounts such as 499
        // that no press would reach can be tried.
        tab.questInfo.Reward.credits = c.credits;
        // Throws away the texts gathered by earlier paints, so that the count below is that of
        // this one paint.
        g_WindowPainter->Flush();
        tab.createMissionWindow.Paint({0, 0});
        // Must hold before entry 0 is read. It also shows that the composition itself paints a
        // single text of this kind.
        ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
        const WindowPainter::FontTextInfo& line = g_WindowPainter->GetFontTextInfo(0);
        if (c.strength != nullptr) {
            EXPECT_EQ(std::u16string(line.text.CStr()), label + u" " + LookUpButtonText(c.strength));
        } else {
            // rfind with position 0 matches at the start of the text or nowhere, so this is a
            // check that the line begins with the label. What follows the label is left open when
            // no strength is bought.
            EXPECT_EQ(std::u16string(line.text.CStr()).rfind(label, 0), 0u);
        }
        EXPECT_EQ(line.colour, c.colour);
    }
    // A mission to a player has no such line.
    tab.questInfo.IsPirateQuest = false;
    g_WindowPainter->Flush();
    tab.createMissionWindow.Paint({0, 0});
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0);
    raids.SetDef(savedRaidDef);
    // The painter is shared between tests, so nothing gathered here is left for the next one.
    g_WindowPainter->Flush();
}

// The pirate offer window writes, in its status area, how long the active player's paid raid
// still takes, as minutes and seconds; the offer to a player writes no time.
TEST_F(PlayerOfferMissionTest, ThePirateOfferShowsTheTimeLeftOfThePaidRaid) {
    PlayerTabContentWindow& tab = AddTabs();
    PlayerOfferMissionWindow& window = tab.offerMissionWindow;
    PirateRaidSystem& raids = g_Game->GetGalaxy().m_pirateRaidSystem;
    // Entry 0, that of the active player, is read and written below, so the list must not be
    // empty.
    ASSERT_GT(raids.perPlayerQuestInfo.size(), 0u);
    struct Case {
        bool isPirateQuest;
        float time;
        std::vector<std::u16string> texts;
    };
    // 125 seconds is 2 * 60 + 5, written as 02:05 with both parts padded to two digits. At 0 no
    // raid is under way and no text appears, and the third case has time left but is not a pirate
    // quest.
    const Case cases[] = {
        {true, 125.0f, {u"02:05"}},
        {true, 0.0f, {}},
        {false, 125.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        tab.questInfo.IsPirateQuest = c.isPirateQuest;
        raids.perPlayerQuestInfo[0].pirateQuestTime = c.time;
        g_WindowPainter->Flush();
        window.Paint({0, 0});
        // Compares the whole list of painted texts, so an extra line would fail the case as surely
        // as a missing one.
        EXPECT_EQ(PaintedTexts(), c.texts);
    }
    // The raid system belongs to the global galaxy, so the time is set back to 0 for whoever uses
    // it next.
    raids.perPlayerQuestInfo[0].pirateQuestTime = 0.0f;
    tab.questInfo.IsPirateQuest = false;
}

// Walks the type and level rows and checks that each change copies the level's values into the
// mission and shows the matching rows. It ends with the sender's money falling until no mission
// can be composed.
TEST_F(PlayerOfferMissionTest, EachTypeShowsItsOwnRowsAndLevelsCopyTheirDefinitions) {
    PlayerTabContentWindow& tab = Compose();
    PlayerCreateMissionWindow& window = tab.createMissionWindow;
    const auto visible = [&](int quantity) { return window.GetQuantityRow(quantity).IsVisible(); };
    window.Paint({0, 0});
    ASSERT_EQ(tab.questInfo.Type, QuestType::GiveResources);
    EXPECT_TRUE(visible(QT::PriceCredits));
    // A mission to give resources asks the receiver for a price, so the price rows are shown and
    // the reward rows are not.
    EXPECT_FALSE(visible(QT::RewardCredits));
    EXPECT_FALSE(window.planetRows[0]->IsVisible());

    // A right click from GiveResources goes back past the bombing, which has no level, to the
    // envoy.
    auto& type = window.typeRow.button;
    Press(type, ButtonPressSource::CURSOR_BUTTON_1);
    EXPECT_EQ(tab.questInfo.Type, QuestType::SendEnvoy);
    EXPECT_FLOAT_EQ(tab.questInfo.Duration, 900.0f) << "the envoy's level 0";
    // The first press wraps from the envoy, past the bombing, to GiveResources, and the second
    // goes on to KillShips. Types without a level are passed over in both directions.
    Press(type, ButtonPressSource::CURSOR_BUTTON_0);
    Press(type, ButtonPressSource::CURSOR_BUTTON_0);
    ASSERT_EQ(tab.questInfo.Type, QuestType::KillShips);
    // Row visibility is brought up to date by the paint, so the checks below would still see the
    // rows of the old type without it.
    window.Paint({0, 0});
    EXPECT_TRUE(visible(QT::KillShips));
    EXPECT_FALSE(visible(QT::KillCapitalShips));
    EXPECT_FALSE(visible(QT::PriceCredits));
    EXPECT_TRUE(visible(QT::RewardCredits));
    EXPECT_FLOAT_EQ(tab.questInfo.KillValue, 3.0f);
    // A quantity row keeps a value of its own beside the mission's. It has to be loaded again
    // after a change of type, or it would show and later apply a stale number.
    EXPECT_FLOAT_EQ(window.GetQuantityRow(QT::KillShips).button.value, 3.0f) << "reloaded from the mission";

    // The level wraps among the affordable levels; Enter keeps it.
    auto& level = window.levelRow.button;
    // Level 1 costs 800 and 1000 credits are held, so the step is allowed, and the kill count and
    // duration change along with the level.
    Press(level, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(tab.questInfo.Level, 1);
    EXPECT_FLOAT_EQ(tab.questInfo.KillValue, 7.0f);
    EXPECT_FLOAT_EQ(tab.questInfo.Duration, 1200.0f);
    Press(level, ButtonPressSource::ENTER_KEY);
    EXPECT_EQ(tab.questInfo.Level, 1);
    Press(level, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(tab.questInfo.Level, 0) << "wrapped";

    // Level 1 costs 800: with less, the next validation falls back to level 0.
    Press(level, ButtonPressSource::CURSOR_BUTTON_1);
    // With two levels a step back from 0 wraps to 1, the dear level the next lines need.
    ASSERT_EQ(tab.questInfo.Level, 1);
    Hold(500.0f, 50.0f, 0.0f);
    window.ValidateMission();
    EXPECT_EQ(tab.questInfo.Level, 0);
    EXPECT_FLOAT_EQ(tab.questInfo.KillValue, 3.0f);

    // Nothing affordable at all: the composition closes.
    Hold(0.0f, 0.0f, 0.0f);
    // The cheapest definitions cost 100 credits, so with nothing held no type has a level left to
    // fall back on, and validation closes the composition itself.
    window.ValidateMission();
    EXPECT_FALSE(tab.IsComposing());
}

// Four kill-ships levels costing 100, 800, 300 and 2000 credits.
class MissionLevelRowTest : public PlayerOfferMissionTest {
protected:
    // Adds levels 2 and 3 to the base definitions. The type and duration are not replaced here,
    // since the sample quest is a KillShips one already.
    void AddDefinitions() override {
        PlayerOfferMissionTest::AddDefinitions();
        const auto quest = [&](const std::string& name, const char* credits, const char* kill) {
            game.AddSampleDefinition(name, "Quest.entity",
                                     {{"credits 1000.000000", std::string("credits ") + credits},
                                      {"metal 250.000000", "metal 0.000000"},
                                      {"valueToKill 2000.000000", std::string("valueToKill ") + kill}});
        };
        quest("MissionKill2", "300.0", "5.0");
        quest("MissionKill3", "2000.0", "9.0");
    }
    void SetUp() override {
        PlayerOfferMissionTest::SetUp();
        // Replaces the two-entry list of the base fixture. The costs in this order, 100, 800, 300
        // and 2000, do not rise steadily, so a level beyond the player's means can lie between two
        // affordable ones.
        aiDef.questLevelInfos[QuestType::KillShips].questDefNames = {
            EntityDefName(u"MissionKill0"), EntityDefName(u"MissionKill1"), EntityDefName(u"MissionKill2"),
            EntityDefName(u"MissionKill3")};
    }
};

// The level row steps to the next or previous affordable level, wrapping round past the
// levels the player cannot pay for; Enter and the gamepad keep the level.
TEST_F(MissionLevelRowTest, PressesStepThroughTheAffordableLevelsAndWrap) {
    PlayerTabContentWindow& tab = Compose();
    PlayerCreateMissionWindow& window = tab.createMissionWindow;
    // The composition opens on GiveResources, so the type row is pressed until KillShips comes up.
    // The loop ends because KillShips has affordable levels; without one the row would pass it
    // over for good.
    auto& type = window.typeRow.button;
    while (tab.questInfo.Type != QuestType::KillShips) Press(type, ButtonPressSource::CURSOR_BUTTON_0);
    ASSERT_EQ(tab.questInfo.Level, 0);
    auto& level = window.levelRow.button;
    // Kill counts by level, used to tell that the values came from the level's own definition.
    const float kills[] = {3.0f, 7.0f, 5.0f, 9.0f};
    struct Step {
        float credits;
        int source;
        int to;
    };
    // The steps form one chain, each starting at the level the last one reached. With 350 credits,
    // going forward from 0 passes 1 (800) and lands on 2 (300). With 250, going back from 2 passes
    // 1 and lands on 0, after which no other level is within reach.
    const Step steps[] = {
        {1000.0f, ButtonPressSource::CURSOR_BUTTON_0, 1},
        {1000.0f, ButtonPressSource::CURSOR_BUTTON_0, 2},
        {1000.0f, ButtonPressSource::CURSOR_BUTTON_0, 0},  // 3 is beyond the credits: round to 0
        {1000.0f, ButtonPressSource::CURSOR_BUTTON_1, 2},  // below 0: from the top, past 3
        {1000.0f, ButtonPressSource::CURSOR_BUTTON_1, 1},
        {1000.0f, ButtonPressSource::CURSOR_BUTTON_1, 0},
        {1000.0f, ButtonPressSource::ENTER_KEY, 0},
        {1000.0f, ButtonPressSource::GAMEPAD_ACCEPT, 0},
        {350.0f, ButtonPressSource::CURSOR_BUTTON_0, 2},   // 1 costs 800: skipped
        {350.0f, ButtonPressSource::CURSOR_BUTTON_0, 0},
        {350.0f, ButtonPressSource::CURSOR_BUTTON_1, 2},
        {250.0f, ButtonPressSource::CURSOR_BUTTON_1, 0},   // only 0 is left
        {250.0f, ButtonPressSource::CURSOR_BUTTON_0, 0},
        {250.0f, ButtonPressSource::CURSOR_BUTTON_1, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.credits << " source " << step.source);
        // The money is set before the press because the step looks at what is held at that moment.
        Hold(step.credits, 50.0f, 0.0f);
        Press(level, step.source);
        EXPECT_EQ(tab.questInfo.Level, step.to);
        EXPECT_FLOAT_EQ(tab.questInfo.KillValue, kills[step.to]);
    }
}

// Checks the submit from payment to quest command, then a submit that has to be refused, and
// finally that closing the composition does not lose the mission.
TEST_F(PlayerOfferMissionTest, SubmittingPaysAtMostWhatIsHeldAndSendsTheQuestWithThatReward) {
    PlayerTabContentWindow& tab = Compose();
    // Promises more than is held in two resources: 500 credits against 300, and 80 metal against
    // 50. The submit has to cut both down.
    tab.questInfo.Reward = Price(500.0f, 80.0f, 0.0f);
    Hold(300.0f, 50.0f, 0.0f);
    Press(tab.createMissionWindow.submitRow.button, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_FALSE(tab.IsComposing());
    std::vector<Command*> sent = TakeSent();
    // The order matters as well as the number: the payment goes first and the quest second, and
    // the checks below rely on these positions.
    ASSERT_EQ(sent.size(), 2u);
    // The command's id is asserted before the static_cast, which does no check of its own.
    ASSERT_EQ(sent[0]->commandId, CommandId::PlayerChangeResource);
    const auto* payment = static_cast<PlayerChangeResourceCommand*>(sent[0]);
    EXPECT_EQ(payment->playerIndex, 0);
    // Paying is a negative change: the smaller of 500 and 300 credits, and the smaller of 80 and
    // 50 metal.
    EXPECT_FLOAT_EQ(payment->deltaResource.credits, -300.0f);
    EXPECT_FLOAT_EQ(payment->deltaResource.metal, -50.0f);
    EXPECT_FLOAT_EQ(payment->deltaResource.crystal, 0.0f);
    ASSERT_EQ(sent[1]->commandId, CommandId::SendQuest);
    const auto* quest = static_cast<SendQuestCommand*>(sent[1]);
    // The quest carries the 300 really paid and not the 500 first entered, so the receiver is
    // never promised more than the sender gave up.
    EXPECT_FLOAT_EQ(quest->quest.Reward.credits, 300.0f);
    EXPECT_EQ(quest->quest.SenderIndex, 0);
    EXPECT_EQ(quest->quest.ReceiverIndex, 2);
    EXPECT_EQ(quest->quest.TargetIndex, 1);
    EXPECT_EQ(quest->quest.Type, tab.questInfo.Type);
    // TakeSent hands the commands over to the test, which has to delete them once the last pointer
    // into them has been used.
    for (Command* command : sent) delete command;

    // The quest command would refuse a target that lost meanwhile: nothing is paid or sent.
    tab.SetComposing(true);
    // Player 1 is the mission's target. The loss comes after the target was chosen, so the submit
    // has to check the target again.
    Player(1).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    Press(tab.createMissionWindow.submitRow.button, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_TRUE(TakeSent().empty());
    // A refused submit leaves the composition open, so the player can choose another target.
    EXPECT_TRUE(tab.IsComposing());
    Player(1).SetVictoryStatus(0);

    // Reopening keeps the composed mission.
    tab.SetComposing(false);
    // Painting while closed and again while open runs the whole cycle, in which a new mission
    // could have been filled in over the old one.
    tab.Paint({0, 0});
    const int composedType = tab.questInfo.Type;
    tab.SetComposing(true);
    tab.Paint({0, 0});
    EXPECT_EQ(tab.questInfo.Type, composedType);
    EXPECT_EQ(tab.questInfo.TargetIndex, 1);
}

// Compares the composition built for a pirate raid with the one on a player's tab: which rows
// become children, which react to presses, and how the reward starts.
TEST_F(PlayerOfferMissionTest, APirateCompositionHasNeitherTimeLimitNorLevelAndChoosesItsCreditsReward) {
    PlayerTabContentWindow& tab = AddTabs();
    OfferMissionWindowInterface pirate(2, nullptr, &screen->GetTabDef().createMissionWindowDef,
                                       &screen->GetTabDef().offerMissionWindowDef, true);
    PlayerCreateMissionWindow& window = pirate.createMissionWindow;
    // Looks for the row among the window's children. Rows left out of a raid still exist as
    // members, so GetQuantityRow returns them and only the child list tells the difference.
    const auto isChild = [&](Window& row) {
        for (int i = 0; i < window.GetChildren().Size(); ++i) {
            if (window.GetChildren()[i] == &row) return true;
        }
        return false;
    };
    EXPECT_FALSE(isChild(window.GetQuantityRow(QT::TimeLimit)));
    EXPECT_FALSE(isChild(window.GetQuantityRow(QT::RewardMetal)));
    EXPECT_FALSE(isChild(window.GetQuantityRow(QT::RewardCrystal)));
    EXPECT_FALSE(isChild(window.levelRow));
    EXPECT_TRUE(isChild(window.GetQuantityRow(QT::RewardCredits)));
    // 15 children against the 19 of a player's tab. The difference is the four rows checked above:
    // time limit, metal reward, crystal reward and level.
    EXPECT_EQ(window.GetChildren().Size(), 4 + 4 + 4 + 3);
    EXPECT_EQ(tab.createMissionWindow.GetChildren().Size(), 4 + 4 + 4 + 4 + 3);

    // This interface stands alone and no tab paints it, so the flag is set by hand and
    // UpdateVisibility applies it to the rows.
    pirate.isComposing = true;
    pirate.UpdateVisibility(false);
    auto& reward = window.GetQuantityRow(QT::RewardCredits).button;
    EXPECT_TRUE(reward.PlaysPressSound());
    EXPECT_FALSE(reward.isInert);
    // The kill count remains a display here, unlike the credits reward, which is what the sender
    // chooses in a raid.
    EXPECT_TRUE(window.GetQuantityRow(QT::KillShips).button.isInert);
    // The reward starts at the cheapest raid; one who cannot pay it offers 0.
    const float cheapest = g_Game->GetGalaxy().m_pirateRaidSystem.GetRaidCost(0);
    // Reset starts from the cheapest raid and then validates. With no credits that start cannot
    // stand, so 0 comes out instead.
    Hold(0.0f, 0.0f, 0.0f);
    reward.Reset();
    EXPECT_FLOAT_EQ(reward.value, 0.0f) << "validated down to what can be paid";
    // Holding exactly the cost is enough: the limit includes the price itself.
    Hold(cheapest, 0.0f, 0.0f);
    reward.Reset();
    EXPECT_FLOAT_EQ(reward.value, cheapest);
    EXPECT_FLOAT_EQ(pirate.questInfo.Reward.credits, cheapest);
}

// Asks each sort of row for its info card and checks which ones fill it in, then does the same for
// the offer button.
TEST_F(PlayerOfferMissionTest, RowsExplainThemselvesInTheMissionCardExceptThePlanetAndLevelRows) {
    PlayerTabContentWindow& tab = Compose();
    MissionInfoCard& card = tab.GetInfoCard();
    PlayerCreateMissionWindow& window = tab.createMissionWindow;
    struct Case {
        MissionButton* row;
        int kind;
        bool explains;
    };
    for (const Case& c : {Case{&window.typeRow.button, 2, true}, Case{&window.targetPlayerRow.button, 3, true},
                          Case{&window.GetQuantityRow(QT::RewardCredits).button, 4, true},
                          Case{&window.GetQuantityRow(QT::PriceMetal).button, 5, true},
                          Case{&window.GetQuantityRow(QT::KillShips).button, 6, true},
                          Case{&window.GetQuantityRow(QT::TimeLimit).button, 7, true},
                          Case{&window.planetRows[1]->button, 8, false}, Case{&window.levelRow.button, 9, false},
                          Case{&window.cancelRow.button, 0, false}, Case{&window.submitRow.button, 1, false}}) {
        card.Reset();
        // A marker set before the call. A row that explains itself overwrites it, while the others
        // leave the 5 in place, which is how the two are told apart below.
        card.cardKind = 5;  // another card's kind
        // The result is true even for rows that leave the card untouched, so it does not say
        // whether anything was filled in.
        EXPECT_TRUE(c.row->ShowInfoCard());
        EXPECT_EQ(c.row->kind, c.kind);
        EXPECT_EQ(card.cardKind, c.explains ? MissionInfoCard::kRowCard : 5) << c.kind;
        if (c.explains) {
            EXPECT_EQ(card.rowKind, c.kind);
        }
    }
    // The offer button's card names the receiver and the running quest.
    auto& offer = tab.offerMissionWindow.offerMissionButton;
    EXPECT_TRUE(offer.OnCursorOver({0, 0}));
    EXPECT_EQ(card.cardKind, MissionInfoCard::kOfferCard);
    EXPECT_EQ(card.receiver, Players().GetPlayer(2));
    // No quest has been sent to player 2 in this test, so the card has a receiver but no running
    // quest.
    EXPECT_EQ(card.sentQuest, nullptr);
}

// A row's card says whether the mission is the pirates' as the mission being composed does;
// a bare row of a kind that is neither cancel nor submit applies nothing and reports it.
TEST_F(PlayerOfferMissionTest, ARowsCardCarriesThePirateFlagAndABareRowAppliesNothing) {
    PlayerTabContentWindow& tab = Compose();
    MissionInfoCard& card = tab.GetInfoCard();
    PlayerCreateMissionWindow& window = tab.createMissionWindow;
    for (bool pirate : {true, false}) {
        SCOPED_TRACE(pirate);
        tab.questInfo.IsPirateQuest = pirate;
        // The two buttons have different types, so both are cast to their common base to share one
        // list.
        for (MissionButton* row : {static_cast<MissionButton*>(&window.typeRow.button),
                                   static_cast<MissionButton*>(&window.GetQuantityRow(QT::TimeLimit).button)}) {
            card.Reset();
            // Starts from the opposite value, so the check passes only if the row really copied
            // the mission's flag to the card.
            card.isPirateQuest = !pirate;
            EXPECT_TRUE(row->ShowInfoCard());
            EXPECT_EQ(card.cardKind, MissionInfoCard::kRowCard);
            EXPECT_EQ(card.isPirateQuest, pirate) << row->kind;
        }
    }
    tab.questInfo.IsPirateQuest = false;

    // A copy and not a reference: it has to keep the old type and level while the calls below work
    // on the mission itself.
    const QuestInfo before = tab.questInfo;
    const bool composing = tab.IsCreatingMission();
    for (int kind : {2, 5, 9}) {
        SCOPED_TRACE(kind);
        MissionButton& row = window.typeRow;
        const int saved = row.kind;
        row.kind = kind;
        reports.Clear();
        // The qualified name skips virtual dispatch, so the base class's Apply runs and not the
        // type button's own. That is the only way to reach it with this object.
        row.MissionButton::Apply();
        // The reports were cleared just before, so exactly one failed assertion comes from this
        // call. The checks after it show that the mission and the composing state were left alone.
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
        // The kind belongs to a real row of the window, so it is put back before the next round.
        row.kind = saved;
        EXPECT_EQ(tab.questInfo.Type, before.Type);
        EXPECT_EQ(tab.questInfo.Level, before.Level);
        EXPECT_EQ(tab.IsCreatingMission(), composing);
    }
}

// Covers the edge cases of the planet search: no target, a target without planets, and a mission
// whose planet id matches no entity. In each the search has to end and leave the mission as it
// was.
TEST_F(PlayerOfferMissionTest, ThePlanetRowsKeepAPlanetOfTheTargetAndOtherwiseTakeItsFirst) {
    PlayerTabContentWindow& tab = Compose();
    Entity* first = game.Create("QuestScreenTest");  // not a planet: never a candidate
    ASSERT_NE(first, nullptr);
    auto& name = tab.createMissionWindow.planetRows[2]->button;
    // Without a player there is nothing to search, so the result is null.
    EXPECT_EQ(PlanetTargetButtonWindow::PlanetTargetButton::FindFirstPlanet(nullptr, nullptr, -1), nullptr);
    // The starting entity is not among the candidates and player 3 has none, so a search that
    // waited to meet its start again would not end. It has to return null.
    EXPECT_EQ(PlanetTargetButtonWindow::PlanetTargetButton::FindNextPlanet(&Player(3), nullptr, -1, first), nullptr);
    // A planet id naming nothing, and a target without planets: the id stays, nothing loops.
    tab.questInfo.PlanetID = 987654;
    name.Validate();
    EXPECT_EQ(tab.questInfo.PlanetID, 987654);
    // An id that finds no entity gives an empty label.
    EXPECT_EQ(TextOf(name), u"");
    // A press takes the same path as validation when there is no candidate: the old id is kept and
    // not replaced by an empty one.
    Press(name, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(tab.questInfo.PlanetID, 987654);
}

// Sets up one obstacle at a time and undoes it before the next, so that each refusal code can be
// tied to a single cause. 0 means that nothing stands in the way.
TEST_F(PlayerOfferMissionTest, TheQuestManagerNamesWhyAnOfferOrATargetIsRefused) {
    QuestManager& quests = Player(0).GetDiplomacyAI().questManager;
    EXPECT_EQ(quests.CanOfferQuest(2, false), 0);
    EXPECT_EQ(quests.CanOfferQuest(0, false), 3) << "oneself";
    EXPECT_EQ(quests.CanOfferQuest(-1, false), 3);
    // The slot's status is kept so that it can be put back; a slot left closed would hide the
    // refusals tested after it behind a 3.
    const int status = Players().playerSetup.slots[2].status;
    Players().playerSetup.slots[2].status = PlayerSetupSlotStatus::Closed;
    EXPECT_EQ(quests.CanOfferQuest(2, false), 3) << "the player of an empty slot";
    Players().playerSetup.slots[2].status = status;
    Players().economyOptions.areTeamsLocked = true;
    EXPECT_EQ(quests.CanOfferQuest(2, false), 1);
    Players().economyOptions.areTeamsLocked = false;
    Player(2).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    EXPECT_EQ(quests.CanOfferQuest(2, false), 2);
    Player(2).SetVictoryStatus(0);
    Player(0).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    // The sender's own defeat has a code apart from the receiver's, which is 2 above.
    EXPECT_EQ(quests.CanOfferQuest(2, false), 12);
    Player(0).SetVictoryStatus(0);
    Hold(0.0f, 0.0f, 0.0f);
    // With no credits not even a level costing 100 can be paid, so the offer as a whole is refused
    // for lack of money.
    EXPECT_EQ(quests.CanOfferQuest(2, false), 17);
    Hold(1000.0f, 0.0f, 0.0f);
    // With players 1 and 3 out there is nobody left to aim at.
    Player(1).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    Player(3).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    // Of the four players 0 sends and 2 receives. With 1 and 3 defeated no target is left,
    // although money and receiver are both fine.
    EXPECT_EQ(quests.CanOfferQuest(2, false), 11);
    EXPECT_FALSE(quests.CanOfferQuestType(2, -1, false));
    EXPECT_EQ(quests.CheckQuestTarget(2, 3, QuestType::KillShips, false), 7) << "lost";
    Player(1).SetVictoryStatus(0);
    Player(3).SetVictoryStatus(0);

    struct Case {
        int target;
        int type;
        int reason;
    };
    // The sender, the receiver and indices outside the player list all give 7. The bombing case
    // reads player 1's planets when the table is built, because a target without planets is
    // refused with 15.
    for (const Case& c : {Case{1, QuestType::KillShips, 0}, Case{0, QuestType::KillShips, 7}, Case{2, QuestType::KillShips, 7},
                          Case{-1, QuestType::KillShips, 7}, Case{42, QuestType::KillShips, 7},
                          Case{1, QuestType::BombAnyPlanet, Player(1).GetEntities().ownedPlanets.IsEmpty() ? 15 : 0}}) {
        EXPECT_EQ(quests.CheckQuestTarget(2, c.target, c.type, false), c.reason) << c.target << " " << c.type;
    }
    EXPECT_FALSE(quests.CanOfferQuestType(2, QuestType::KillCapitalShips, false)) << "no level defined";
    EXPECT_TRUE(quests.CanOfferQuestType(2, QuestType::KillShips, false));
}

// The NPC screen's pirate tab offers a paid raid to the pirate player of the game: its offer
// window opens the composition in place of the information windows, and the submit pays the
// reward and sends the raid as a pirate quest.
TEST_F(PlayerOfferMissionTest, ThePirateTabComposesAPaidRaidAndSendsItAsTwoCommands) {
    PirateContentWindow pirateTab;
    // The window stands alone here, so the definitions it builds the mission windows from are
    // borrowed from the player screen. They must be in place before CreateMissionWindows.
    pirateTab.def.createMissionWindowDef = screen->GetTabDef().createMissionWindowDef;
    pirateTab.def.offerMissionWindowDef = screen->GetTabDef().offerMissionWindowDef;
    pirateTab.SetArea({0, 0, 800, 600});
    // Taken before any mission window exists; the later checks measure additions and removals
    // against this number.
    const int infoWindows = pirateTab.GetChildren().Size();
    // No pirate player in this game: no raid to offer.
    pirateTab.CreateMissionWindows();
    EXPECT_EQ(pirateTab.GetMissionWindows(), nullptr);
    EXPECT_FALSE(pirateTab.IsCreatingMission());

    Entity* pirates = game.CreateInGlobalGame("HeadlessPlayer");
    ASSERT_NE(pirates, nullptr);
    IPlayer& pirate = *pirates->GetIPlayerPtr();
    // The player list's next place, as the NPC players follow the normal ones.
    const int pirateIndex = Players().allPlayers.Size();
    // The index has to equal the place the entity gets in allPlayers below, since the offer finds
    // its receiver by index. The size is therefore read before the entity is added.
    pirate.SetIndex(pirateIndex);
    pirate.SetNPCType(NPCType::PirateRaider);
    // TearDown clears the definition of players 0 to 3 only, so the pirate's has to be cleared at
    // the end of this test.
    pirate.GetDiplomacyAI().SetDefinition(&aiDef);
    Players().npcPlayers.PushBack(pirates);
    Players().allPlayers.Add(pirates);

    pirateTab.CreateMissionWindows();
    OfferMissionWindowInterface* raid = pirateTab.GetMissionWindows();
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->playerIndex, pirateIndex);
    EXPECT_TRUE(raid->questInfo.IsPirateQuest);
    EXPECT_EQ(raid->missionInfoCard, &pirateTab.GetInfoCard());
    ASSERT_EQ(pirateTab.GetChildren().Size(), infoWindows + 2) << "the offer window, then the composition";
    EXPECT_EQ(pirateTab.GetChildren()[infoWindows], &raid->offerMissionWindow);
    EXPECT_EQ(pirateTab.GetChildren()[infoWindows + 1], &raid->createMissionWindow);
    // True while all four information windows are visible; a single hidden one makes it false.
    const auto infoShown = [&] {
        bool shown = true;
        for (Window* window : {static_cast<Window*>(&pirateTab.strengthWindow), static_cast<Window*>(&pirateTab.targetWindow),
                               static_cast<Window*>(&pirateTab.bountyWindow),
                               static_cast<Window*>(&pirateTab.countdownWindow)}) {
            shown = shown && window->IsVisible();
        }
        return shown;
    };
    pirateTab.Paint({0, 0});
    EXPECT_TRUE(infoShown());
    EXPECT_TRUE(raid->offerMissionWindow.IsVisible());
    EXPECT_FALSE(raid->createMissionWindow.IsVisible());

    // The offer button: the raid may be offered and its card is the tab's.
    PirateRaidDef raidDef;
    for (int level = 0; level < 5; ++level) raidDef.raidCost[level] = 100 * (level + 1);
    PirateRaidSystem& raids = g_Game->GetGalaxy().m_pirateRaidSystem;
    const PirateRaidDef* savedRaidDef = &raids.GetDef();
    raids.SetDef(&raidDef);
    const float cheapest = raids.GetRaidCost(0);
    ASSERT_FLOAT_EQ(cheapest, 100.0f);
    // 300 credits would pay for a raid of level 2. The composition must still open at 100, so the
    // checks below tell the cheapest raid from the dearest affordable one.
    Hold(cheapest * 3.0f, 0.0f, 0.0f);
    auto& offer = raid->offerMissionWindow.offerMissionButton;
    EXPECT_TRUE(offer.IsEnabled());
    EXPECT_TRUE(offer.OnCursorOver({0, 0}));
    EXPECT_EQ(pirateTab.GetInfoCard().cardKind, MissionInfoCard::kOfferCard);
    EXPECT_TRUE(pirateTab.GetInfoCard().isPirateQuest);
    // The card refers to the pirate's entity itself, found through the index set above.
    EXPECT_EQ(pirateTab.GetInfoCard().receiver, pirates);
    Press(offer, ButtonPressSource::CURSOR_BUTTON_0);
    pirateTab.Paint({0, 0});
    EXPECT_TRUE(pirateTab.IsCreatingMission());
    EXPECT_FALSE(infoShown()) << "the composition takes their place";
    EXPECT_TRUE(raid->createMissionWindow.IsVisible());
    EXPECT_FALSE(raid->offerMissionWindow.IsVisible());
    EXPECT_FLOAT_EQ(raid->questInfo.Reward.credits, cheapest) << "the cheapest raid first";
    EXPECT_EQ(raid->questInfo.ReceiverIndex, pirateIndex);
    EXPECT_EQ(raid->questInfo.SenderIndex, 0);

    // Submit: the reward is paid, then the raid goes out as a pirate quest.
    Press(raid->createMissionWindow.submitRow.button, ButtonPressSource::CURSOR_BUTTON_0);
    std::vector<Command*> sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_EQ(sent[0]->commandId, CommandId::PlayerChangeResource);
    // The payment is the reward with its sign turned, -100, and matches the 100 carried by the
    // quest below.
    EXPECT_FLOAT_EQ(static_cast<PlayerChangeResourceCommand*>(sent[0])->deltaResource.credits, -cheapest);
    ASSERT_EQ(sent[1]->commandId, CommandId::SendQuest);
    const QuestInfo& sentRaid = static_cast<SendQuestCommand*>(sent[1])->quest;
    EXPECT_TRUE(sentRaid.IsPirateQuest);
    EXPECT_EQ(sentRaid.ReceiverIndex, pirateIndex);
    EXPECT_FLOAT_EQ(sentRaid.Reward.credits, cheapest);
    for (Command* command : sent) delete command;
    EXPECT_FALSE(pirateTab.IsCreatingMission());
    pirateTab.Paint({0, 0});
    EXPECT_TRUE(infoShown());

    // Activating the tab leaves a composition; a new game replaces the windows.
    raid->SetComposing(true);
    pirateTab.OnTabActivated();
    EXPECT_FALSE(pirateTab.IsCreatingMission());
    // Builds the windows a second time. The count stays at two above the information windows, so
    // the old pair was removed and not added to; raid is not used after this point.
    pirateTab.CreateMissionWindows();
    EXPECT_EQ(pirateTab.GetChildren().Size(), infoWindows + 2);
    pirateTab.DestroyMissionWindows();
    EXPECT_EQ(pirateTab.GetChildren().Size(), infoWindows);
    EXPECT_EQ(pirateTab.GetMissionWindows(), nullptr);

    // Undoes the changes to global state before the locals go: the raid system lets go of raidDef,
    // the pirate of aiDef, and the player lists of the pirate.
    raids.SetDef(savedRaidDef);
    pirate.GetDiplomacyAI().SetDefinition(nullptr);
    Players().npcPlayers.Clear();
    Players().allPlayers.Remove(pirates);
}

// A composition left open when the NPC screen is closed does not come back with the screen:
// the screen opens again on the information windows and the raid offer.
TEST_F(PlayerOfferMissionTest, ClosingTheNPCScreenLeavesTheRaidComposition) {
    Entity* pirates = game.CreateInGlobalGame("HeadlessPlayer");
    ASSERT_NE(pirates, nullptr);
    IPlayer& pirate = *pirates->GetIPlayerPtr();
    pirate.SetIndex(Players().allPlayers.Size());
    pirate.SetNPCType(NPCType::PirateRaider);
    pirate.GetDiplomacyAI().SetDefinition(&aiDef);
    Players().npcPlayers.PushBack(pirates);
    Players().allPlayers.Add(pirates);

    // Held by a pointer so that the screen can be destroyed at a chosen moment, before the pirate
    // it refers to leaves the player lists.
    auto npcScreen = std::make_unique<NPCScreen>();
    PirateContentWindow& pirateTab = npcScreen->GetPirateTab();
    pirateTab.def.createMissionWindowDef = screen->GetTabDef().createMissionWindowDef;
    pirateTab.def.offerMissionWindowDef = screen->GetTabDef().offerMissionWindowDef;
    npcScreen->SetArea({100, 100, 500, 400});
    // Hidden first, so that the Show below is a real opening of the screen.
    npcScreen->SetVisible(false);
    pirateTab.CreateMissionWindows();
    OfferMissionWindowInterface* raid = pirateTab.GetMissionWindows();
    ASSERT_NE(raid, nullptr);
    npcScreen->Show();
    npcScreen->GetTabWindow().SelectTab(&pirateTab);
    raid->SetComposing(true);  // the offer button, as above
    pirateTab.Paint({0, 0});
    EXPECT_TRUE(raid->createMissionWindow.IsVisible());

    // The screen's area starts at 100, 100, so the point 10, 10 lies outside it.
    npcScreen->OnCursorButtonReleased({10, 10}, 0);  // a click outside the screen closes it
    EXPECT_FALSE(npcScreen->IsVisible());
    EXPECT_FALSE(pirateTab.IsCreatingMission());
    npcScreen->Show();
    pirateTab.Paint({0, 0});
    EXPECT_TRUE(pirateTab.strengthWindow.IsVisible());
    // The same raid pointer is used after reopening: closing the screen ends the composition but
    // keeps the mission windows.
    EXPECT_TRUE(raid->offerMissionWindow.IsVisible());
    EXPECT_FALSE(raid->createMissionWindow.IsVisible());

    // The screen goes first, while the pirate is still in the lists; only then are the definition
    // and the lists cleared.
    npcScreen.reset();
    pirate.GetDiplomacyAI().SetDefinition(nullptr);
    Players().npcPlayers.Clear();
    Players().allPlayers.Remove(pirates);
}


// Stars and planets of the global game for the target-planet rows: three stars, and player 1's
// planets on them with their type indices and whether this machine's player explored them.
class MissionTargetPlanetRowsTest : public PlayerOfferMissionTest {
protected:
    void AddDefinitions() override {
        PlayerOfferMissionTest::AddDefinitions();
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
    }
    void TearDown() override {
        // The type names are global, so the ones a test has added are removed for the tests that
        // follow.
        g_PlanetTypeNames.Clear();
        PlayerOfferMissionTest::TearDown();
    }
    Entity* MakeStar() {
        Entity* star = game.CreateInGlobalGame("StarA");
        EXPECT_NE(star, nullptr);
        return star;
    }
    // Makes a planet that the target-planet rows can judge: its star is the parent, its owner and
    // type are set, and player 0 has or has not explored it.
    Entity* MakePlanet(Entity* star, int owner, int typeIndex, bool explored) {
        Entity* planet = game.CreateInGlobalGame("PlanetA");
        EXPECT_NE(planet, nullptr);
        // EXPECT_NE records a failure but does not return, so the null has to be caught here
        // before it is used.
        if (planet == nullptr) return nullptr;
        planet->GetIChildPtr()->SetParent(star);
        planet->GetIPlayerOwnedPtr()->SetPlayerOwner(owner, IPlayerOwned::kReasonOrdinary, true);
        auto& owned = Player(owner).GetEntities().ownedPlanets;
        // The planet is added only when the change of owner has not listed it already. A double
        // entry would make the name row stop twice on the same planet.
        if (!owned.Contains(planet)) owned.PushBack(planet);
        planet->GetIPlanetPtr()->typeNameIndex = typeIndex;
        IOrbitBody* body = planet->GetIOrbitBodyPtr();
        // The per-player records must be set up first, since the next line dereferences the one of
        // player 0.
        body->SetUpPlayerOrbitBodyInfo();
        body->GetPlayerOrbitBodyInfo(Players().GetPlayer(0))->isExplored = explored;
        return planet;
    }
};

// Lays out planets on three stars and steps each row from a known planet, then checks Reset,
// Validate and the texts. Candidates are the target's planets that player 0 has explored.
TEST_F(MissionTargetPlanetRowsTest, ThePlanetRowsStepByStarTypeAndNameThroughTheTargetsExploredPlanets) {
    static const Char* const kTypes[] = {u"IDS_TYPE_A", u"IDS_TYPE_B", u"IDS_TYPE_C"};
    // A planet's type is an index into this list, so it is emptied first to make 0, 1 and 2 mean
    // the three names added here.
    g_PlanetTypeNames.Clear();
    for (const Char* name : kTypes) g_PlanetTypeNames.push_back(name);
    Entity* s0 = MakeStar();
    Entity* s1 = MakeStar();
    Entity* s2 = MakeStar();
    ASSERT_NE(s2, nullptr);
    std::vector<Entity*> stars;
    for (Entity* star : g_Game->GetGalaxy().GetEntityListOfType(EntityType::Star)) stars.push_back(star);
    ASSERT_EQ(stars, (std::vector<Entity*>{s0, s1, s2})) << "the galaxy lists the stars as made";

    // The candidates are a (type 0), b and c (both type 2) on the first star, and e (type 1) on
    // the third. The second star has only planets that fail: one unexplored and one owned by
    // player 3.
    Entity* a = MakePlanet(s0, 1, 0, true);
    Entity* b = MakePlanet(s0, 1, 2, true);
    Entity* c = MakePlanet(s0, 1, 2, true);
    MakePlanet(s1, 1, 1, false);  // unexplored: never offered
    Entity* e = MakePlanet(s2, 1, 1, true);
    Entity* other = MakePlanet(s1, 3, 1, true);  // another player's
    ASSERT_NE(other, nullptr);

    PlayerTabContentWindow& tab = Compose();
    // The target is set in the button and in the mission, so that both agree whichever of them a
    // planet row reads.
    tab.createMissionWindow.targetPlayerRow.button.target = 1;
    tab.questInfo.TargetIndex = 1;
    auto& starRow = tab.createMissionWindow.planetRows[0]->button;
    auto& typeRow = tab.createMissionWindow.planetRows[1]->button;
    auto& nameRow = tab.createMissionWindow.planetRows[2]->button;

    struct Case {
        const char* what;
        ScreenButton* row;
        Entity* from;
        int source;
        Entity* to;
    };
    const int left = ButtonPressSource::CURSOR_BUTTON_0;
    const int right = ButtonPressSource::CURSOR_BUTTON_1;
    // From a, type 1 is missing on the star, so forward goes on to type 2 and takes its first
    // planet, b. The star row likewise passes the second star to reach e, and on coming back it
    // takes a, the first candidate there, and not the planet it left.
    const Case cases[] = {
        {"type forward skips the type the star lacks", &typeRow, a, left, b},
        {"type backward skips it too", &typeRow, b, right, a},
        {"type backward wraps to the last type", &typeRow, a, right, b},
        {"star forward skips a star of unexplored planets only", &starRow, a, left, e},
        {"star backward wraps from the first star to the last", &starRow, a, right, e},
        {"star forward wraps to the first star's first candidate", &starRow, e, left, a},
        {"star backward from the last passes the unexplored star", &starRow, e, right, a},
        {"name forward takes the next of the same star and type", &nameRow, b, left, c},
        {"name forward wraps to the first of them", &nameRow, c, left, b},
        {"name backward from the first takes the last", &nameRow, b, right, c},
        {"name backward takes the one before", &nameRow, c, right, b},
        {"a single candidate stays", &nameRow, a, left, a},
        {"a single candidate stays backwards", &nameRow, e, right, e},
        {"the enter key steps backwards", &typeRow, b, ButtonPressSource::ENTER_KEY, a},
    };
    for (const Case& test : cases) {
        // The starting planet is set anew for each case, so the cases do not depend on their
        // order.
        tab.questInfo.PlanetID = test.from->GetEntityID();
        Press(*test.row, test.source);
        EXPECT_EQ(tab.questInfo.PlanetID, test.to->GetEntityID()) << test.what;
    }

    // A reset takes the target's first explored planet; validation keeps a planet of the target.
    tab.questInfo.PlanetID = c->GetEntityID();
    // c is neither the first candidate nor the first of its type, so keeping it shows that
    // validation does not choose anew while the planet fits.
    nameRow.Validate();
    EXPECT_EQ(tab.questInfo.PlanetID, c->GetEntityID());
    typeRow.Reset();
    EXPECT_EQ(tab.questInfo.PlanetID, a->GetEntityID());
    // A planet owned by someone else than the target is replaced by the target's first one.
    tab.questInfo.PlanetID = other->GetEntityID();
    // Planet other has been explored, so its owner is the one thing that rules it out.
    starRow.Validate();
    EXPECT_EQ(tab.questInfo.PlanetID, a->GetEntityID());

    // The rows show the planet's star, type and name in white.
    tab.questInfo.PlanetID = b->GetEntityID();
    b->GetINamePtr()->name = u"Bravo";
    s0->GetINamePtr()->name = u"Sol";
    // The mission stores a planet and no star, so the star row has to get this name through the
    // planet's parent.
    EXPECT_EQ(TextOf(starRow), u"Sol");
    EXPECT_EQ(TextOf(nameRow), u"Bravo");
    Color colour;
    typeRow.GetTextColor(colour);
    EXPECT_EQ(colour, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace Zorv::Testing
