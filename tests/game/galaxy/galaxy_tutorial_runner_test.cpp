// The tutorial runner seen from outside: when each state is shown and first updated, the
// window closed between states, the game ended after the last state, the event record (its
// values, what clears it, the zoom-to-cursor setting), the reset of a running script and the
// planet lookup by design name.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "game/core/tutorial_screens.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/player/game_setup.h"
#include "support/recording_tutorial_screens.h"
#include "support/recording_tutorial_window.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

// A state that counts its updates and is done from the given update on (0: never).
class CountingState : public GalaxyTutorialState {
public:
    CountingState(const Char* text, int doneAtUpdate_, int* updates_) : doneAtUpdate(doneAtUpdate_), updates(updates_) {
        textId = text;
    }
    void Update(const GalaxyTutorial::Events&) override {
        ++*updates;
        if (doneAtUpdate != 0 && *updates >= doneAtUpdate) isDone = true;
    }
    int doneAtUpdate;
    int* updates;
};

class RecordingMatchQuit : public IHUDMatchQuitNotice {
public:
    RecordingMatchQuit() : previous(GetHUDMatchQuitNotice()) { SetHUDMatchQuitNotice(this); }
    ~RecordingMatchQuit() { SetHUDMatchQuitNotice(previous); }
    RecordingMatchQuit(const RecordingMatchQuit&) = delete;
    RecordingMatchQuit& operator=(const RecordingMatchQuit&) = delete;
    void OnMatchQuit() override { ++count; }
    int count = 0;

private:
    IHUDMatchQuitNotice* previous;
};

class TutorialRunner : public TutorialGalaxyTest {
protected:
    GalaxyTutorial& Tutorial() { return TheGalaxy().GetTutorial(); }
    void TearDown() override {
        Tutorial().Reset();
        Tutorial().ClearEvents();
        TutorialGalaxyTest::TearDown();
    }
};

// The first update shows state 0 (the window closed first) without updating it; the state's
// own update runs from the next call, and a state that is not done stays current.
TEST_F(TutorialRunner, AStateIsShownBeforeItsFirstUpdateAndStaysWhileNotDone) {
    RecordingTutorialWindow window;
    int firstUpdates = 0;
    int secondUpdates = 0;
    auto first = std::make_unique<CountingState>(u"TEXT_FIRST", 2, &firstUpdates);
    first->showOkButton = true;
    first->blocksInput = true;
    first->highlightArea = 4;
    Tutorial().AddState(std::move(first));
    Tutorial().AddState(std::make_unique<CountingState>(u"TEXT_SECOND", 0, &secondUpdates));

    Tutorial().Update();
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), 0);
    EXPECT_EQ(firstUpdates, 0);
    EXPECT_EQ(window.closeCount, 1);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].textId, u"TEXT_FIRST");
    EXPECT_TRUE(window.shown[0].showOkButton);
    EXPECT_TRUE(window.shown[0].blocksInput);
    EXPECT_EQ(window.shown[0].highlightArea, 4);

    // Updated once, not done: still current, nothing shown again.
    Tutorial().Update();
    EXPECT_EQ(firstUpdates, 1);
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), 0);
    EXPECT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.closeCount, 1);

    // Done in its second update: the window closes and the next state shows, not yet updated.
    Tutorial().Update();
    EXPECT_EQ(firstUpdates, 2);
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), 1);
    EXPECT_EQ(secondUpdates, 0);
    EXPECT_EQ(window.closeCount, 2);
    ASSERT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(window.shown[1].textId, u"TEXT_SECOND");
    EXPECT_FALSE(window.shown[1].showOkButton);
    EXPECT_EQ(window.shown[1].highlightArea, -1);

    // A finished state is never updated again.
    Tutorial().Update();
    EXPECT_EQ(firstUpdates, 2);
    EXPECT_EQ(secondUpdates, 1);
}

// A one-state script whose state finishes at once: its first tick updates it, closes the
// window and ends the game; later calls do nothing more.
TEST_F(TutorialRunner, AOneStateScriptThatFinishesAtOnceEndsTheGameInTheFirstTick) {
    RecordingTutorialWindow window;
    RecordingMatchQuit quits;
    int updates = 0;
    Tutorial().AddState(std::make_unique<CountingState>(u"TEXT_ONLY", 1, &updates));
    Tutorial().Update();
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.closeCount, 1);
    EXPECT_EQ(quits.count, 0);

    Tutorial().Update();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(window.closeCount, 2);
    EXPECT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), 1);
    EXPECT_EQ(quits.count, 1);

    Tutorial().Update();
    Tutorial().Update();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(window.closeCount, 2);
    EXPECT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(quits.count, 1);
}

// The game's tick runs the script only in a game whose setup names a tutorial.
TEST_F(TutorialRunner, TheTickRunsTheScriptOnlyInATutorialGame) {
    RecordingTutorialWindow window;
    int updates = 0;
    Tutorial().AddState(std::make_unique<CountingState>(u"TEXT_ONLY", 0, &updates));
    Tutorial().Update();
    TheGalaxy().GetGalaxySetup().tutorialType = -1;
    game.RunGlobalGameTicks(2);
    EXPECT_EQ(updates, 0);
    TheGalaxy().GetGalaxySetup().tutorialType = GalaxyTutorialType::BasicGameplay;
    game.RunGlobalGameTicks(3);
    EXPECT_EQ(updates, 3);
    TheGalaxy().GetGalaxySetup().tutorialType = -1;
}

// A flag stays set until the events are cleared: a later state that waits for the same kind
// finishes at its first update when the event happened while an earlier state was current.
TEST_F(TutorialRunner, AFlagSetUnderAnEarlierStateFinishesALaterStateOfTheSameKind) {
    RecordingTutorialWindow window;
    Tutorial().AddState(std::make_unique<WaitForClickOKGalaxyTutorialState>(u"TEXT_A"));
    Tutorial().AddState(std::make_unique<WaitForClickOKGalaxyTutorialState>(u"TEXT_B"));
    Tutorial().AddState(std::make_unique<WaitForClickOKGalaxyTutorialState>(u"TEXT_C"));
    Tutorial().Update();
    Tutorial().ClearEvents();
    Tutorial().Update();
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), 0);

    Tutorial().MarkHappened(15);
    Tutorial().Update();
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), 1);
    Tutorial().Update();
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), 2);

    // Cleared, the last state waits for a press of its own.
    Tutorial().ClearEvents();
    Tutorial().Update();
    Tutorial().Update();
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), 2);
}

// Events raised before the script starts (while the scenario was built) do not finish its
// first state.
TEST_F(TutorialRunner, EventsBeforeTheStartDoNotFinishTheFirstState) {
    RecordingTutorialWindow window;
    for (int kind = 0; kind < GalaxyTutorial::kEventKindCount; ++kind) Tutorial().MarkHappened(kind);
    Tutorial().AddState(std::make_unique<WaitForClickOKGalaxyTutorialState>(u"TEXT_A"));
    Tutorial().AddState(std::make_unique<WaitForClickOKGalaxyTutorialState>(u"TEXT_B"));
    Tutorial().Update();
    Tutorial().ClearEvents();
    Tutorial().Update();
    Tutorial().Update();
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), 0);
}

TEST_F(TutorialRunner, TheEventRecordKeepsTheLastValuesAndClearsToNone) {
    EntityDefName name(u"FrigateA");
    name.SetIndex(7);
    Tutorial().NotifyEvent(9, name, 3);
    const GalaxyTutorial::Events& events = Tutorial().GetEvents();
    EXPECT_TRUE(events.happened[9]);
    EXPECT_EQ(events.value, 3);
    EXPECT_EQ(std::u16string(events.defName.GetName()), u"FrigateA");
    EXPECT_EQ(events.defName.GetIndex(), 7);
    EXPECT_FALSE(events.happened[1]);

    // A kind beyond the record is reported and records nothing.
    Tutorial().NotifyEvent(GalaxyTutorial::kEventKindCount, EntityDefName(u"CapitalShipA"), 5);
    EXPECT_FALSE(reports.Asserts().empty());
    EXPECT_EQ(events.value, 3);
    EXPECT_EQ(std::u16string(events.defName.GetName()), u"FrigateA");

    Tutorial().MarkInputAction(26, 64);
    EXPECT_TRUE(events.happened[26]);
    EXPECT_EQ(events.actionId, 64);

    Tutorial().ClearEvents();
    for (int kind = 0; kind < GalaxyTutorial::kEventKindCount; ++kind) EXPECT_FALSE(events.happened[kind]) << kind;
    EXPECT_EQ(events.value, -1);
    EXPECT_EQ(events.actionId, -1);
    EXPECT_FALSE(events.defName.IsValid());
    EXPECT_EQ(events.defName.GetIndex(), -1);
}

// Switching "IsCameraZoomToCursor" on raises event 8; switching it off or another setting does
// not.
TEST_F(TutorialRunner, OnlySwitchingZoomToCursorOnRaisesItsEvent) {
    const bool before = g_Settings->GetBool(GalaxyTutorial::kSettingCameraZoomToCursor);
    Tutorial().ClearEvents();
    g_Settings->SetBool(GalaxyTutorial::kSettingCameraZoomToCursor, false);
    Tutorial().OnSettingChanged(GalaxyTutorial::kSettingCameraZoomToCursor);
    EXPECT_FALSE(Tutorial().GetEvents().happened[8]);
    g_Settings->SetBool(87, true);
    Tutorial().OnSettingChanged(87);
    EXPECT_FALSE(Tutorial().GetEvents().happened[8]);
    g_Settings->SetBool(GalaxyTutorial::kSettingCameraZoomToCursor, true);
    Tutorial().OnSettingChanged(GalaxyTutorial::kSettingCameraZoomToCursor);
    EXPECT_TRUE(Tutorial().GetEvents().happened[8]);
    // Once set, switching off again leaves it set.
    g_Settings->SetBool(GalaxyTutorial::kSettingCameraZoomToCursor, false);
    Tutorial().OnSettingChanged(GalaxyTutorial::kSettingCameraZoomToCursor);
    EXPECT_TRUE(Tutorial().GetEvents().happened[8]);
    g_Settings->SetBool(GalaxyTutorial::kSettingCameraZoomToCursor, before);
    Tutorial().ClearEvents();
}

// A reset while a script runs deletes every state and makes the player, relationships and
// non-player screens closable again.
TEST_F(TutorialRunner, AResetDeletesTheScriptAndMakesTheThreeScreensClosable) {
    RecordingTutorialWindow window;
    RecordingTutorialScreens screens;
    int updates = 0;
    Tutorial().AddState(std::make_unique<CountingState>(u"TEXT_A", 0, &updates));
    Tutorial().AddState(std::make_unique<CountingState>(u"TEXT_B", 0, &updates));
    Tutorial().Update();
    Tutorial().Update();
    screens.calls.clear();
    Tutorial().Reset();
    EXPECT_EQ(Tutorial().GetStateCount(), 0);
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), -1);
    std::vector<std::string> calls = screens.calls;
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"closable 0 true", "closable 1 true", "closable 2 true"}));
}

TEST_F(TutorialRunner, TheFirstPlanetWithTheDesignNameIsFoundAndAMissingOneIsLogged) {
    AddPlanet(u"Home-0");
    Entity* first = AddPlanet(u"Volcanic-0");
    AddPlanet(u"Volcanic-0");
    reports.Clear();
    EXPECT_EQ(Tutorial().FindPlanetByName(u"Volcanic-0"), first);
    EXPECT_EQ(Tutorial().FindPlanetByName(u"Volcanic"), nullptr);
    EXPECT_EQ(Tutorial().FindPlanetByName(u"volcanic-0"), nullptr);
    EXPECT_TRUE(reports.Errors().empty() && reports.Logs().empty());
    EXPECT_EQ(Tutorial().FindPlanetByNameOrLog(u"Nowhere-9"), nullptr);
    std::vector<std::u16string> texts = reports.Errors();
    const std::vector<std::u16string> logs = reports.Logs();
    texts.insert(texts.end(), logs.begin(), logs.end());
    EXPECT_EQ(texts, std::vector<std::u16string>{u"Galaxy Tutorial Scenario has no entity with the name: Nowhere-9\n"});
}

TEST(TutorialDefinitionMatch, IndicesDecideWhenBothHaveThemElseTheTexts) {
    struct Case {
        const char16_t* a;
        int aIndex;
        const char16_t* b;
        int bIndex;
        bool matches;
    };
    const Case cases[] = {
        {u"FrigateA", 3, u"FrigateA", 3, true},
        {u"FrigateA", 3, u"FrigateB", 3, true},
        {u"FrigateA", 3, u"FrigateA", 4, false},
        {u"FrigateA", -1, u"FrigateA", 4, true},
        {u"FrigateA", 3, u"FrigateB", -1, false},
        {u"", -1, u"", -1, true},
    };
    for (const Case& c : cases) {
        EntityDefName a(c.a);
        a.SetIndex(c.aIndex);
        EntityDefName b(c.b);
        b.SetIndex(c.bIndex);
        EXPECT_EQ(GalaxyTutorial::MatchesDefName(a, b), c.matches) << c.aIndex << " " << c.bIndex;
    }
}

}  // namespace
}  // namespace Zorv::Testing
