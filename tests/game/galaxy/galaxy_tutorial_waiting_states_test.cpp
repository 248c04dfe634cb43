// The tutorial states that wait for what the player does: which events finish them, which
// leave them waiting, and the frames they point with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time_system.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "support/recording_tutorial_window.h"

namespace Zorv::Testing {
namespace {

// Grid slots at x = action, top-bar buttons at y = action; the actions in `enabled` are
// enabled; planets' pip clouds at their identifiers.
class FakeScreenQueries : public ITutorialScreenQueries {
public:
    FakeScreenQueries() { SetTutorialScreenQueries(this); }
    ~FakeScreenQueries() { SetTutorialScreenQueries(nullptr); }
    Rectangle GetActionSlotRect(int action) const override { return Rectangle(action, 0, 10, 10); }
    Rectangle GetTopBarButtonRect(int action) const override { return Rectangle(0, action, 20, 20); }
    bool IsActionEnabled(int action) const override {
        for (int id : enabled) {
            if (id == action) return true;
        }
        return false;
    }
    bool GetPipCloudRect(const Entity*, Rectangle&) const override { return false; }
    bool GetResearchSubjectButtonRect(const Entity*, Rectangle&) const override { return false; }
    std::vector<int> enabled;
};

GalaxyTutorial::Events Event(int kind, int value = -1, const char16_t* defName = u"") {
    GalaxyTutorial::Events events;
    events.happened[kind] = true;
    events.value = value;
    events.defName = EntityDefName(defName);
    return events;
}

TEST(TutorialWaitingStates, ClickOkBlocksAndFinishesOnlyOnTheOkPress) {
    WaitForClickOKGalaxyTutorialState state(u"IDS_A", 4);
    EXPECT_TRUE(state.blocksInput);
    EXPECT_TRUE(state.showOkButton);
    EXPECT_EQ(state.highlightArea, 4);
    EXPECT_EQ(std::u16string(state.textId), u"IDS_A");
    // Selecting, ordering and rotating the camera do not count.
    for (int kind : {9, 18, 2}) {
        state.Update(Event(kind, 0));
        EXPECT_FALSE(state.isDone) << kind;
    }
    state.Update(Event(WaitForClickOKGalaxyTutorialState::kEvent));
    EXPECT_TRUE(state.isDone);
    // Once done it stays done.
    state.Update(GalaxyTutorial::Events());
    EXPECT_TRUE(state.isDone);

    WatchForClickOKGalaxyTutorialState watch(u"IDS_B");
    EXPECT_FALSE(watch.blocksInput);
    EXPECT_TRUE(watch.showOkButton);
    EXPECT_EQ(watch.highlightArea, -1);
}

TEST(TutorialWaitingStates, AnEntitySelectionCountsOnlyForTheRightPlayerAndDefinition) {
    const struct {
        int statePlayer;
        const char16_t* stateDef;
        int player;
        const char16_t* def;
        bool done;
    } cases[] = {
        {3, u"CAPITALSHIP_TECHCOLONY", 3, u"FrigateTechLight", false},
        {3, u"CAPITALSHIP_TECHCOLONY", 2, u"CAPITALSHIP_TECHCOLONY", false},
        {3, u"CAPITALSHIP_TECHCOLONY", 3, u"CAPITALSHIP_TECHCOLONY", true},
        // An empty definition takes any entity of the player; -2 any player.
        {3, u"", 3, u"FrigateTechLight", true},
        {3, u"", 4, u"FrigateTechLight", false},
        {-2, u"", 7, u"FrigateTechLight", true},
        {-2, u"FrigateTechLight", 7, u"FrigateTechHeavy", false},
    };
    for (const auto& c : cases) {
        WatchForEntitySelectedTutorialState state(u"IDS", c.statePlayer, EntityDefName(c.stateDef));
        state.Update(Event(9, c.player, c.def));
        EXPECT_EQ(state.isDone, c.done) << c.statePlayer << " " << c.player;
        // The same event of another kind never finishes it.
        WatchForEntityFocusedTutorialState focused(u"IDS", c.statePlayer, EntityDefName(c.stateDef));
        focused.Update(Event(9, c.player, c.def));
        EXPECT_FALSE(focused.isDone);
        focused.Update(Event(1, c.player, c.def));
        EXPECT_EQ(focused.isDone, c.done);
    }
}

TEST(TutorialWaitingStates, EachWaitingStateListensToItsOwnEventKind) {
    const EntityDefName any;
    std::vector<std::pair<GalaxyTutorialState*, int>> states = {
        {new WatchForRallyPointSetGalaxyTutorialState(u"IDS"), 21},
        {new WatchForRespondToGameEventTutorialState(u"IDS", 10), 23},
        {new WatchForToggleSearchWindowTutorialState(u"IDS", 8), 25},
        {new WatchForPlanetBombedTutorialState(u"IDS", 0), 0},
        {new WatchForEntityUnderCursorTutorialState(u"IDS", -2, any), 10},
        {new WatchForMoveToTargetTutorialState(u"IDS", 0, any), 19},
        {new WatchForStarBaseBuiltTutorialState(u"IDS", 0, any), 27},
    };
    for (auto& [state, kind] : states) {
        for (int other = 0; other < GalaxyTutorial::kEventKindCount; ++other) {
            if (other == kind) continue;
            state->Update(Event(other, 0));
            EXPECT_FALSE(state->isDone) << kind << " by " << other;
        }
        state->Update(Event(kind, 0));
        EXPECT_TRUE(state->isDone) << kind;
        delete state;
    }
}

TEST(TutorialWaitingStates, AnInputActionStateWaitsForItsOwnAction) {
    FakeScreenQueries queries;
    RecordingTutorialWindow window;
    WatchForActionGridUserInputActionTutorialState state(u"IDS", 64);
    GalaxyTutorial::Events events = Event(WatchForUserInputActionTutorialState::kEvent);
    events.actionId = 65;
    state.Update(events);
    EXPECT_FALSE(state.isDone);
    // Not enabled: no frame.
    EXPECT_EQ(window.highlights.Size(), 0);
    queries.enabled = {64};
    events.actionId = 64;
    state.Update(events);
    EXPECT_TRUE(state.isDone);
    ASSERT_EQ(window.highlights.Size(), 1);
    EXPECT_EQ(window.highlights[0], Rectangle(64, 0, 10, 10));

    WatchForUserInputActionTutorialState research(u"IDS", 26, 3);
    EXPECT_EQ(research.highlightArea, 3);
    GalaxyTutorial::Events noEvent;
    noEvent.actionId = 26;
    research.Update(noEvent);
    EXPECT_FALSE(research.isDone);
}

TEST(TutorialWaitingStates, HighlightingStatesFrameTheirSlotsAndButtons) {
    FakeScreenQueries queries;
    RecordingTutorialWindow window;
    WaitForClickOKWithActionGridHighlightsGalaxyTutorialState one(u"IDS", 249, -1);
    one.Update(GalaxyTutorial::Events());
    ASSERT_EQ(window.highlights.Size(), 1);
    WaitForClickOKWithActionGridHighlightsGalaxyTutorialState two(u"IDS", 249, 248);
    two.Update(GalaxyTutorial::Events());
    ASSERT_EQ(window.highlights.Size(), 2);
    EXPECT_EQ(window.highlights[1], Rectangle(248, 0, 10, 10));

    WatchForOpenRelationshipScreenTutorialState relationships(u"IDS", 36);
    relationships.Update(GalaxyTutorial::Events());
    ASSERT_EQ(window.highlights.Size(), 1);
    EXPECT_EQ(window.highlights[0], Rectangle(0, 36, 20, 20));

    // The move's slot while the move is enabled, none otherwise.
    WatchForMoveToArbitraryTutorialState move(u"IDS", 0, EntityDefName());
    move.Update(GalaxyTutorial::Events());
    EXPECT_EQ(window.highlights.Size(), 0);
    queries.enabled = {WatchForMoveToArbitraryTutorialState::kMoveAction};
    move.Update(Event(18, 0));
    EXPECT_TRUE(move.isDone);
    ASSERT_EQ(window.highlights.Size(), 1);
    EXPECT_EQ(window.highlights[0], Rectangle(78, 0, 10, 10));
}

TEST(TutorialWaitingStates, TheCameraRotationLastsOneSecondOfRealTime) {
    RotateCameraGalaxyTutorialState state(u"IDS");
    EXPECT_TRUE(state.blocksInput);
    EXPECT_FALSE(state.showOkButton);
    state.Update(GalaxyTutorial::Events());
    EXPECT_FALSE(state.isStarted);
    state.Update(Event(RotateCameraGalaxyTutorialState::kEvent));
    EXPECT_TRUE(state.isStarted);
    EXPECT_FALSE(state.isDone);
    // Measured by the real clock (the game's speed plays no part).
    ASSERT_NE(g_TimeSystem, nullptr);
    state.timer = g_TimeSystem->GetRealSeconds() - 0.5f;
    state.Update(GalaxyTutorial::Events());
    EXPECT_FALSE(state.isDone);
    state.timer = g_TimeSystem->GetRealSeconds() - 1.5f;
    state.Update(GalaxyTutorial::Events());
    EXPECT_TRUE(state.isDone);
}

}  // namespace
}  // namespace Zorv::Testing
