// The tutorial states that wait for an event, seen from outside: how each one shows itself in
// the tutorial window, which event kind alone finishes it, the player and definition tests,
// the input-action comparison, the highlights they point with and the one-second camera
// rotation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/player/player_system.h"
#include "support/fake_clock.h"
#include "support/recording_tutorial_window.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

// Builds waiting states directly, feeds each one a hand-made event record through Update, and
// reads isDone, the window fields or the recorded highlights, so no script or game tick takes
// part. Tests that reach the screen first create a recording window and the fixed screen answers,
// because a state's Update looks both up as shared objects rather than receiving them as
// arguments. Most checks are tables of cases, with the row's label added to any failure. Since a
// finished state never goes back, a case that needs an unfinished one builds it anew.
const EntityDefName kCapital(u"CAPITALSHIP_TECHCOLONY");
// The definition that does not match: events carry it where a state asking for kCapital has to
// stay unfinished, or where a state with an empty name has to accept it all the same.
const EntityDefName kFrigate(u"FrigateTechLight");

// Screen answers of the test: each action's grid slot and top-bar button at a rectangle of its
// own, enabled actions as listed.
class FixedScreenQueries : public ITutorialScreenQueries {
public:
    // The object registers itself for its whole lifetime, so a test only has to declare it before
    // it calls Update on a state that asks for screen positions.
    FixedScreenQueries() { SetTutorialScreenQueries(this); }
    // Puts the registration back to null, so that no pointer to this local object outlives the
    // test. It does not restore an earlier registration, so two of these objects must not overlap
    // in time.
    ~FixedScreenQueries() { SetTutorialScreenQueries(nullptr); }
    // A copy would not register itself, yet its destructor would clear the registration of the
    // original, so copying is ruled out.
    FixedScreenQueries(const FixedScreenQueries&) = delete;
    FixedScreenQueries& operator=(const FixedScreenQueries&) = delete;

    // The action number is the left edge, so rectangles of different actions differ and a wrong
    // slot shows up in a comparison: action 64 gives {64, 10, 69, 15}.
    static Rectangle SlotOf(int action) { return Rectangle{action, 10, action + 5, 15}; }
    // Uses another height and size than SlotOf, so a state pointing at the slot instead of the
    // button of the same action is caught: action 36 gives {36, 100, 43, 107} here and {36, 10,
    // 41, 15} there.
    static Rectangle ButtonOf(int action) { return Rectangle{action, 100, action + 7, 107}; }
    Rectangle GetActionSlotRect(int action) const override { return SlotOf(action); }
    Rectangle GetTopBarButtonRect(int action) const override { return ButtonOf(action); }
    bool IsActionEnabled(int action) const override {
        for (int enabledAction : enabled) {
            if (enabledAction == action) return true;
        }
        return false;
    }
    // Returning false says there is no such rectangle, and the output argument is left untouched.
    bool GetPipCloudRect(const Entity*, Rectangle&) const override { return false; }
    bool GetResearchSubjectButtonRect(const Entity*, Rectangle&) const override { return false; }
    // Empty at the start, so every action counts as disabled until a test assigns a list. Tests
    // change it between updates of the same state to see the highlight appear.
    std::vector<int> enabled;
};

// Makes a record in which exactly one event kind is flagged. The kind indexes the flags directly,
// so it must be from 0 up to, but not including, kEventKindCount. The value carries the player for
// the kinds that have one; the input action is a separate field, actionId, which this helper
// leaves at its default.
GalaxyTutorial::Events EventOf(int kind, int value = -1, const EntityDefName& name = EntityDefName()) {
    GalaxyTutorial::Events events;
    events.happened[kind] = true;
    events.value = value;
    events.defName = name;
    return events;
}

class TutorialEventWaits : public TutorialGalaxyTest {
protected:
    // Adds to every test of the fixture the demand that nothing asserted while it ran. The check
    // comes before the base class's TearDown, so it covers the test body and not the dismantling
    // of the galaxy.
    void TearDown() override {
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{});
        TutorialGalaxyTest::TearDown();
    }
};

// How each state looks in the tutorial window.
TEST_F(TutorialEventWaits, EachStateShowsItsTextWithItsOwnWindowFlags) {
    struct Case {
        const char* what;
        // A factory rather than a finished state: the unique_ptr could not be copied out of a
        // constant table, and the loops need a new state for each round.
        std::function<std::unique_ptr<GalaxyTutorialState>()> make;
        bool blocksInput;
        bool showOkButton;
        // The highlight area the state was given, or -1 for none. Not every number in a
        // constructor is an area: the 1 of the "bombed" row is a player, so its area stays -1,
        // while "input action" takes action 26 and then area 3.
        int area;
    };
    // Two flags vary independently here: the "watch ok" row has an OK button without blocking
    // input, and the "rotate" row blocks input without having an OK button.
    const Case cases[] = {
        {"ok", [] { return std::make_unique<WaitForClickOKGalaxyTutorialState>(u"T"); }, true, true, -1},
        {"ok with area", [] { return std::make_unique<WaitForClickOKGalaxyTutorialState>(u"T", 3); }, true, true, 3},
        {"watch ok", [] { return std::make_unique<WatchForClickOKGalaxyTutorialState>(u"T"); }, false, true, -1},
        {"ok with grid", [] { return std::make_unique<WaitForClickOKWithActionGridHighlightsGalaxyTutorialState>(u"T", 64, -1); }, true, true, -1},
        {"ok with pips", [] { return std::make_unique<WaitForClickOKWithPipHighlightsGalaxyTutorialState>(u"T", EntityDefName()); }, true, true, -1},
        {"rally", [] { return std::make_unique<WatchForRallyPointSetGalaxyTutorialState>(u"T"); }, false, false, -1},
        {"game event", [] { return std::make_unique<WatchForRespondToGameEventTutorialState>(u"T", 10); }, false, false, 10},
        {"search window", [] { return std::make_unique<WatchForToggleSearchWindowTutorialState>(u"T", 8); }, false, false, 8},
        {"bombed", [] { return std::make_unique<WatchForPlanetBombedTutorialState>(u"T", 1); }, false, false, -1},
        {"sub-selection", [] { return std::make_unique<WatchForSubSelectedEntityChanged>(u"T"); }, false, false, -1},
        {"focused", [] { return std::make_unique<WatchForEntityFocusedTutorialState>(u"T", 0, kCapital); }, false, false, -1},
        {"selected", [] { return std::make_unique<WatchForEntitySelectedTutorialState>(u"T", 0, kCapital); }, false, false, -1},
        {"under cursor", [] { return std::make_unique<WatchForEntityUnderCursorTutorialState>(u"T", -2, kCapital); }, false, false, -1},
        {"move", [] { return std::make_unique<WatchForMoveToArbitraryTutorialState>(u"T", 0, kCapital); }, false, false, -1},
        {"move to target", [] { return std::make_unique<WatchForMoveToTargetTutorialState>(u"T", 0, kCapital); }, false, false, -1},
        {"starbase", [] { return std::make_unique<WatchForStarBaseBuiltTutorialState>(u"T", 0, kCapital); }, false, false, -1},
        {"input action", [] { return std::make_unique<WatchForUserInputActionTutorialState>(u"T", 26, 3); }, false, false, 3},
        {"grid action", [] { return std::make_unique<WatchForActionGridUserInputActionTutorialState>(u"T", 64); }, false, false, -1},
        {"relationships", [] { return std::make_unique<WatchForOpenRelationshipScreenTutorialState>(u"T", 36); }, false, false, -1},
        {"diplomacy", [] { return std::make_unique<WatchForOpenDiplomacyScreenTutorialState>(u"T", 25); }, false, false, -1},
        {"rotate", [] { return std::make_unique<RotateCameraGalaxyTutorialState>(u"T"); }, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<GalaxyTutorialState> state = c.make();
        EXPECT_EQ(std::u16string(state->textId), u"T");
        EXPECT_EQ(state->blocksInput, c.blocksInput);
        EXPECT_EQ(state->showOkButton, c.showOkButton);
        EXPECT_EQ(state->highlightArea, c.area);
        EXPECT_FALSE(state->isDone);
        // A new state carries no values for its text; this and the other checks read the state
        // before its first update.
        EXPECT_EQ(state->windowValues.Size(), 0);
    }
}

// Each state finishes on its own event kind and on no other one (the event carrying the
// player and the definition the state asks for).
TEST_F(TutorialEventWaits, EachStateFinishesOnItsOwnEventKindAlone) {
    // The window and the screen answers are declared ahead of the states, so they exist during
    // every Update below and are destroyed after the last state.
    RecordingTutorialWindow window;
    FixedScreenQueries queries;
    // The sub-selection state takes no player argument, so its row has to send the active player's
    // index as the event's value.
    const int active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    struct Case {
        const char* what;
        std::function<std::unique_ptr<GalaxyTutorialState>()> make;
        int kind;
        int value;
        EntityDefName name;
    };
    // The number after the factory is the one kind that may finish the state, followed by the
    // value and name sent with it. The rows with kCapital ask for player 1 and send player 1,
    // except "under cursor", which asks for -2 and so accepts the 1 as any player.
    const Case cases[] = {
        {"ok", [] { return std::make_unique<WaitForClickOKGalaxyTutorialState>(u"T"); }, 15, -1, {}},
        {"watch ok", [] { return std::make_unique<WatchForClickOKGalaxyTutorialState>(u"T"); }, 15, -1, {}},
        {"ok with grid", [] { return std::make_unique<WaitForClickOKWithActionGridHighlightsGalaxyTutorialState>(u"T", 64, 65); }, 15, -1, {}},
        {"rally", [] { return std::make_unique<WatchForRallyPointSetGalaxyTutorialState>(u"T"); }, 21, -1, {}},
        {"game event", [] { return std::make_unique<WatchForRespondToGameEventTutorialState>(u"T", 10); }, 23, -1, {}},
        {"search window", [] { return std::make_unique<WatchForToggleSearchWindowTutorialState>(u"T", 8); }, 25, -1, {}},
        {"bombed", [] { return std::make_unique<WatchForPlanetBombedTutorialState>(u"T", 1); }, 0, 1, {}},
        {"sub-selection", [] { return std::make_unique<WatchForSubSelectedEntityChanged>(u"T"); }, 24, active, {}},
        {"focused", [] { return std::make_unique<WatchForEntityFocusedTutorialState>(u"T", 1, kCapital); }, 1, 1, kCapital},
        {"selected", [] { return std::make_unique<WatchForEntitySelectedTutorialState>(u"T", 1, kCapital); }, 9, 1, kCapital},
        {"under cursor", [] { return std::make_unique<WatchForEntityUnderCursorTutorialState>(u"T", -2, kCapital); }, 10, 1, kCapital},
        {"move", [] { return std::make_unique<WatchForMoveToArbitraryTutorialState>(u"T", 1, kCapital); }, 18, 1, kCapital},
        {"move to target", [] { return std::make_unique<WatchForMoveToTargetTutorialState>(u"T", 1, kCapital); }, 19, 1, kCapital},
        {"starbase", [] { return std::make_unique<WatchForStarBaseBuiltTutorialState>(u"T", 1, kCapital); }, 27, 1, kCapital},
    };
    for (const Case& c : cases) {
        // Each row is tried against all kinds with the same value and name, so the kind is the
        // only thing that differs between a round that finishes and one that does not. For
        // "selected", kind 9 finishes the state, while kind 1 with the same player and definition
        // does not.
        for (int kind = 0; kind < GalaxyTutorial::kEventKindCount; ++kind) {
            SCOPED_TRACE(std::string(c.what) + " kind " + std::to_string(kind));
            // Built inside the inner loop on purpose: a state finished by its own kind would stay
            // finished and fail the check for each later kind.
            const std::unique_ptr<GalaxyTutorialState> state = c.make();
            state->Update(EventOf(kind, c.value, c.name));
            // Checks both directions at once: finished for the row's own kind, unfinished for
            // every other.
            EXPECT_EQ(state->isDone, kind == c.kind);
        }
    }
}

// The player test (-2: any) and the definition test (empty: any), on the record's last values.
TEST_F(TutorialEventWaits, ThePlayerAndTheDefinitionOfTheLastEventDecide) {
    struct Case {
        const char* what;
        int statePlayer;
        EntityDefName stateName;
        int eventPlayer;
        EntityDefName eventName;
        bool done;
    };
    // Both tests have to pass. With state player -2 and kCapital, an event of player 7 passes the
    // player test, but kFrigate fails the definition test, so the state stays open; with an empty
    // state name the same event would finish it.
    const Case cases[] = {
        {"player 3 selects a frigate", 3, kCapital, 3, kFrigate, false},
        {"player 2 selects the capital ship", 3, kCapital, 2, kCapital, false},
        {"player 3 selects the capital ship", 3, kCapital, 3, kCapital, true},
        {"any definition, that player", 3, EntityDefName(), 3, kFrigate, true},
        {"any definition, another player", 3, EntityDefName(), 4, kFrigate, false},
        {"any player, that definition", -2, kCapital, 7, kCapital, true},
        {"any player, another definition", -2, kCapital, 7, kFrigate, false},
        {"any player, any definition", -2, EntityDefName(), 9, kFrigate, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatchForEntitySelectedTutorialState selected(u"T", c.statePlayer, c.stateName);
        selected.Update(EventOf(9, c.eventPlayer, c.eventName));
        EXPECT_EQ(selected.isDone, c.done);
        // The same row is run through a second state class with its own kind, 1 instead of 9, so
        // the two classes are held to the same matching rules.
        WatchForEntityFocusedTutorialState focused(u"T", c.statePlayer, c.stateName);
        focused.Update(EventOf(1, c.eventPlayer, c.eventName));
        EXPECT_EQ(focused.isDone, c.done);
    }
    // A definition match by the cached indices, whatever the texts.
    EntityDefName indexed(u"Other");
    // Both names get index 5 while their texts differ, and the player is 3 on both sides, so only
    // a comparison by index can finish the state.
    indexed.SetIndex(5);
    EntityDefName wanted(u"CAPITALSHIP_TECHCOLONY");
    wanted.SetIndex(5);
    WatchForEntitySelectedTutorialState byIndex(u"T", 3, wanted);
    byIndex.Update(EventOf(9, 3, indexed));
    EXPECT_TRUE(byIndex.isDone);
}

// Once done a waiting state stays done, whatever the next records say.
TEST_F(TutorialEventWaits, AFinishedStateStaysFinished) {
    WatchForEntitySelectedTutorialState state(u"T", 3, kCapital);
    state.Update(EventOf(9, 3, kCapital));
    // Stops the test here if the state never finished, since the checks below are about keeping a
    // result that must exist first.
    ASSERT_TRUE(state.isDone);
    // An empty record first, then one of the right kind with the wrong player and definition. A
    // state that recomputed isDone on each update would fall back to false on either.
    state.Update(GalaxyTutorial::Events());
    EXPECT_TRUE(state.isDone);
    state.Update(EventOf(9, 2, kFrigate));
    EXPECT_TRUE(state.isDone);
}

// The input-action states compare the last action performed; their flag is the record's flag.
TEST_F(TutorialEventWaits, AnInputActionStateFinishesOnlyWhenItsActionIsTheLastOnePerformed) {
    RecordingTutorialWindow window;
    FixedScreenQueries queries;
    struct Case {
        const char* what;
        int lastAction;
        bool happened;
        bool done;
    };
    // The flag and the action id are both needed. Action 65 with the flag set fails on the id, and
    // action 64 with the flag clear fails on the flag, which matters because the record can still
    // hold the id of an earlier action.
    const Case cases[] = {
        {"another action", 65, true, false},
        {"its action", 64, true, true},
        {"its action id without the event", 64, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GalaxyTutorial::Events events;
        events.happened[26] = c.happened;
        events.actionId = c.lastAction;
        // No action is enabled in the screen answers, yet the second row finishes this state:
        // being enabled governs the highlight, not the completion.
        WatchForActionGridUserInputActionTutorialState grid(u"T", 64);
        grid.Update(events);
        EXPECT_EQ(grid.isDone, c.done);
        WatchForUserInputActionTutorialState plain(u"T", 64, 3);
        plain.Update(events);
        EXPECT_EQ(plain.isDone, c.done);
        // Given action 64 like the others instead of a top-bar action, so that one record serves
        // all four state classes.
        WatchForOpenRelationshipScreenTutorialState relationships(u"T", 64);
        relationships.Update(events);
        EXPECT_EQ(relationships.isDone, c.done);
        WatchForOpenDiplomacyScreenTutorialState diplomacy(u"T", 64);
        diplomacy.Update(events);
        EXPECT_EQ(diplomacy.isDone, c.done);
    }
}

// Where the states point: the grid slots of the OK state's actions (one without a second), the
// move action's slot while it is enabled, an action's slot while enabled, the top bar's button.
TEST_F(TutorialEventWaits, TheStatesPointAtTheSlotsAndButtonsOfTheirActions) {
    RecordingTutorialWindow window;
    FixedScreenQueries queries;
    const GalaxyTutorial::Events none;
    using Rects = std::vector<Rectangle>;
    // Copies the window's current highlights into a vector, which compares by content and order.
    // It captures by reference, so each call sees what the latest update left there.
    auto shown = [&] {
        Rects out;
        for (int i = 0; i < window.highlights.Size(); ++i) out.push_back(window.highlights[i]);
        return out;
    };

    WaitForClickOKWithActionGridHighlightsGalaxyTutorialState one(u"T", 64, -1);
    one.Update(none);
    EXPECT_EQ(shown(), Rects{FixedScreenQueries::SlotOf(64)});
    WaitForClickOKWithActionGridHighlightsGalaxyTutorialState two(u"T", 64, 65);
    two.Update(none);
    // The list holds exactly two slots, so the one shown by the previous state was replaced and
    // not added to. The extra parentheses keep the macro from splitting its argument at the comma
    // inside the braces.
    EXPECT_EQ(shown(), (Rects{FixedScreenQueries::SlotOf(64), FixedScreenQueries::SlotOf(65)}));

    WatchForMoveToArbitraryTutorialState move(u"T", 0, kCapital);
    move.Update(none);
    // With nothing enabled, the update also has to remove the two slots left by the state before.
    EXPECT_EQ(shown(), Rects{});
    // The constructor is not told an action; 78 is the one this state looks up by itself.
    queries.enabled = {78};
    move.Update(none);
    EXPECT_EQ(shown(), Rects{FixedScreenQueries::SlotOf(78)});

    WatchForActionGridUserInputActionTutorialState grid(u"T", 64);
    grid.Update(none);
    // Only 78 is enabled at this point, so action 64 gets no highlight: the state has to ask about
    // its own action.
    EXPECT_EQ(shown(), Rects{});
    queries.enabled = {64};
    grid.Update(none);
    EXPECT_EQ(shown(), Rects{FixedScreenQueries::SlotOf(64)});

    WatchForOpenRelationshipScreenTutorialState relationships(u"T", 36);
    relationships.Update(none);
    // The enabled list still holds just 64, so the top-bar button of action 36 is shown although
    // that action is not enabled, unlike the grid slots above.
    EXPECT_EQ(shown(), Rects{FixedScreenQueries::ButtonOf(36)});
    WatchForOpenDiplomacyScreenTutorialState diplomacy(u"T", 25);
    diplomacy.Update(none);
    EXPECT_EQ(shown(), Rects{FixedScreenQueries::ButtonOf(25)});
}

// The rotation state finishes more than one second of real time after the update in which it
// first saw the camera turned, at any game speed.
TEST_F(TutorialEventWaits, TheRotationFinishesMoreThanOneRealSecondAfterItWasFirstSeen) {
    // The fake clock counts in milliseconds and moves only through Advance, which makes the exact
    // limit testable.
    ScopedFakeTime time(5000);
    RotateCameraGalaxyTutorialState state(u"T");
    const GalaxyTutorial::Events none;
    state.Update(none);
    // Three seconds pass without a rotation, which must not count: waiting starts with the first
    // record that has the flag, not with the state's creation or first update.
    time.clock.Advance(3000);
    state.Update(none);
    EXPECT_FALSE(state.isDone);

    const GalaxyTutorial::Events rotated = EventOf(2);
    // The clock stands at 8000 here, and the wait is measured from this update.
    state.Update(rotated);
    EXPECT_FALSE(state.isDone);
    time.clock.Advance(1000);
    state.Update(rotated);
    // At 9000 exactly 1000 ms have passed, which is not yet more than a second. The flag is set
    // again in this record and must not restart the wait, or only 50 ms would have passed at the
    // last update.
    EXPECT_FALSE(state.isDone);
    time.clock.Advance(50);
    // At 9050 the wait is 1050 ms, and the record has no rotation flag: once started, the state
    // needs only time to finish.
    state.Update(none);
    EXPECT_TRUE(state.isDone);
}

}  // namespace
}  // namespace Zorv::Testing
