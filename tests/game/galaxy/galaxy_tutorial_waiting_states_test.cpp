// The tutorial states that wait for what the player does: which events finish them, which
// leave them waiting, and the frames they point with (among them a research subject's button
// on the program's research screen).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/time_system.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/hudwindows/tutorial_window.h"
#include "game/window/screens/research_screen.h"
#include "game/window/support/hud.h"
#include "support/recording_tutorial_window.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

// Grid slots at x = action, top-bar buttons at y = action; the actions in `enabled` are
// enabled; planets' pip clouds at their identifiers.
class FakeScreenQueries : public ITutorialScreenQueries {
public:
    // Registers the object as the global query source, which is how the states reach it without
    // being passed it. It has to exist before a state is updated and outlive that update, so the
    // tests declare it first.
    FakeScreenQueries() { SetTutorialScreenQueries(this); }
    // Resets the global to null rather than to a previous source, so two of these must not be
    // nested in one scope.
    ~FakeScreenQueries() { SetTutorialScreenQueries(nullptr); }
    Rectangle GetActionSlotRect(int action) const override { return Rectangle(action, 0, 10, 10); }
    Rectangle GetTopBarButtonRect(int action) const override { return Rectangle(0, action, 20, 20); }
    // With `enabled` left empty every action counts as disabled, so a test has to list an action
    // before it expects a frame that depends on it.
    bool IsActionEnabled(int action) const override {
        for (int id : enabled) {
            if (id == action) return true;
        }
        return false;
    }
    // Here and in the next method, false means there is nothing to frame, and the output rectangle
    // is left untouched.
    bool GetPipCloudRect(const Entity*, Rectangle&) const override { return false; }
    bool GetResearchSubjectButtonRect(const Entity*, Rectangle&) const override { return false; }
    std::vector<int> enabled;
};

// Builds the events of one update with a single kind raised. `kind` indexes `happened` unchecked,
// so it must lie below kEventKindCount. `actionId` is not set here; a test about input actions
// fills it in afterwards.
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
    // The value stays at its default of -1 here, so the kind alone finishes this state.
    state.Update(Event(WaitForClickOKGalaxyTutorialState::kEvent));
    EXPECT_TRUE(state.isDone);
    // Once done it stays done.
    state.Update(GalaxyTutorial::Events());
    EXPECT_TRUE(state.isDone);

    WatchForClickOKGalaxyTutorialState watch(u"IDS_B");
    EXPECT_FALSE(watch.blocksInput);
    EXPECT_TRUE(watch.showOkButton);
    // -1 is the area that frames nothing, as the table in the last test shows.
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
        // A fresh state for each row, because a finished state stays done and would carry its
        // result into the next one. In the last row -2 accepts player 7, but FrigateTechHeavy is
        // not FrigateTechLight, so the state keeps waiting.
        WatchForEntitySelectedTutorialState state(u"IDS", c.statePlayer, EntityDefName(c.stateDef));
        state.Update(Event(9, c.player, c.def));
        EXPECT_EQ(state.isDone, c.done) << c.statePlayer << " " << c.player;
        // The same event of another kind never finishes it.
        WatchForEntityFocusedTutorialState focused(u"IDS", c.statePlayer, EntityDefName(c.stateDef));
        // Player and definition may match fully here, so the kind alone, 9 instead of 1, is what
        // must hold the state back.
        focused.Update(Event(9, c.player, c.def));
        EXPECT_FALSE(focused.isDone);
        focused.Update(Event(1, c.player, c.def));
        EXPECT_EQ(focused.isDone, c.done);
    }
}

TEST(TutorialWaitingStates, EachWaitingStateListensToItsOwnEventKind) {
    const EntityDefName any;
    // The states are owned by this list as raw pointers and deleted at the end of each round. The
    // checks in the loop are EXPECTs, which do not return early, so a failure still reaches the
    // delete.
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
            // The state's own kind would finish it, and since done is permanent every later check
            // in this loop would then fail.
            if (other == kind) continue;
            // Value 0 matches the states made for player 0, and -2 takes any player, so a refusal
            // can only come from the kind. The 10 and 8 given to two of the constructors are not
            // matched against the value, since 0 finishes those states too.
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
    // The event kind is right and only the action differs, 65 against 64.
    events.actionId = 65;
    state.Update(events);
    EXPECT_FALSE(state.isDone);
    // Not enabled: no frame.
    EXPECT_EQ(window.highlights.Size(), 0);
    queries.enabled = {64};
    events.actionId = 64;
    // The update that finishes the state still sets the frame, so one call shows both. The left
    // edge of 64 identifies the action whose slot was asked for.
    state.Update(events);
    EXPECT_TRUE(state.isDone);
    ASSERT_EQ(window.highlights.Size(), 1);
    EXPECT_EQ(window.highlights[0], Rectangle(64, 0, 10, 10));

    WatchForUserInputActionTutorialState research(u"IDS", 26, 3);
    EXPECT_EQ(research.highlightArea, 3);
    GalaxyTutorial::Events noEvent;
    // The action matches but no event is raised; a matching id alone must not finish the state.
    noEvent.actionId = 26;
    research.Update(noEvent);
    EXPECT_FALSE(research.isDone);
}

TEST(TutorialWaitingStates, HighlightingStatesFrameTheirSlotsAndButtons) {
    FakeScreenQueries queries;
    RecordingTutorialWindow window;
    // -1 as the second action means there is none, giving one frame. `enabled` is still empty, so
    // this state frames its slots whether or not the action is enabled, unlike the input action
    // state above.
    WaitForClickOKWithActionGridHighlightsGalaxyTutorialState one(u"IDS", 249, -1);
    one.Update(GalaxyTutorial::Events());
    ASSERT_EQ(window.highlights.Size(), 1);
    WaitForClickOKWithActionGridHighlightsGalaxyTutorialState two(u"IDS", 249, 248);
    two.Update(GalaxyTutorial::Events());
    // Two and not three: each update replaces the frames recorded before it instead of adding to
    // them.
    ASSERT_EQ(window.highlights.Size(), 2);
    EXPECT_EQ(window.highlights[1], Rectangle(248, 0, 10, 10));

    WatchForOpenRelationshipScreenTutorialState relationships(u"IDS", 36);
    relationships.Update(GalaxyTutorial::Events());
    ASSERT_EQ(window.highlights.Size(), 1);
    EXPECT_EQ(window.highlights[0], Rectangle(0, 36, 20, 20));

    // The move's slot while the move is enabled, none otherwise.
    WatchForMoveToArbitraryTutorialState move(u"IDS", 0, EntityDefName());
    // Also shows that the frame left by the relationship state is taken away when there is nothing
    // to put in its place.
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
    // `timer` holds the real time at which the rotation started, so moving it back half a second
    // stands for half a second gone by without a wait. Both offsets lie half a second from the
    // limit, which leaves room for the time the test itself takes.
    state.timer = g_TimeSystem->GetRealSeconds() - 0.5f;
    state.Update(GalaxyTutorial::Events());
    EXPECT_FALSE(state.isDone);
    state.timer = g_TimeSystem->GetRealSeconds() - 1.5f;
    state.Update(GalaxyTutorial::Events());
    EXPECT_TRUE(state.isDone);
}

// A tutorial game with the program's HUD, its windows and screens.
class TutorialFramesWithTheHUD : public TutorialGalaxyTest {
protected:
    bool WithTheHUD() const override { return true; }
    // The name given here ties the test together: the entity is created by it, the state waits for
    // it and the finishing event carries it.
    void AddDefinitions() override { game.AddSampleDefinition("ResearchFramed", "ResearchSubject.entity"); }
};

// The research screen's button of the subject is framed only while the screen shows the page of
// the subject's field.
TEST_F(TutorialFramesWithTheHUD, TheSubjectsButtonIsFramedWhileTheScreenShowsItsField) {
    ASSERT_NE(g_HUD, nullptr);
    auto* screen = static_cast<ResearchScreen*>(g_HUD->GetScreen(HUD::ChildResearchScreen));
    ASSERT_NE(screen, nullptr);
    // The race lays out two blocks of the combat tree; the subject is in the second.
    auto& race = const_cast<IPlayerDef&>(*Player(0).GetPlayerDef());
    auto& blocks = race.researchScreenData.fieldInfos[ResearchField::Combat].blocks;
    // Empties whatever the race brought, so that the two blocks added below get the indices 0 and
    // 1.
    blocks.Clear();
    PlayerResearchScreenData::BlockInfo block;
    block.area = {0, 0, 600, 200};
    blocks.Add(block);
    block.area = {0, 200, 600, 400};
    blocks.Add(block);
    Entity* subject = game.CreateInGlobalGame("ResearchFramed");
    ASSERT_NE(subject, nullptr);
    subject->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    auto& def = const_cast<IResearchSubjectDefinition&>(*subject->GetIResearchSubjectPtr()->GetDefinition());
    def.m_ResearchField = ResearchField::Combat;
    // Block indices start at 0, so 1 is the second block.
    def.researchWindowLocation.block = 1;
    def.researchWindowLocation.pos = {3, 2};
    Player(0).GetResearch().AddResearchSubject(subject);
    ResearchTreeContentWindow& tree = *screen->GetTree(ResearchField::Combat);
    auto& cells = tree.GetBlockSharedDef();
    cells.buttonTopLeftOffset = {10, 12};
    cells.buttonSize = {40, 30};
    cells.buttonSpacing = {4, 4};
    screen->SetArea({0, 0, 1024, 768});
    // Comes after the blocks, the subject and the cell sizes are set, since the buttons are laid
    // out from them.
    screen->Rebuild();

    RecordingTutorialWindow window;
    WatchForResearchQueuedTutorialState state(u"IDS", 0, EntityDefName(u"ResearchFramed"));
    state.Update(GalaxyTutorial::Events());
    EXPECT_EQ(window.highlights.Size(), 0) << "the screen is not shown";
    g_HUD->ShowResearchScreen(ResearchField::Fleet);
    ASSERT_TRUE(screen->IsVisible());
    state.Update(GalaxyTutorial::Events());
    EXPECT_EQ(window.highlights.Size(), 0) << "another field's page";

    g_HUD->ShowResearchScreen(ResearchField::Combat);
    ASSERT_EQ(screen->GetActiveField(), ResearchField::Combat);
    state.Update(GalaxyTutorial::Events());
    ASSERT_EQ(window.highlights.Size(), 1);
    // The cell at column 3, row 2 of the second block.
    const Rectangle& second = tree.GetBlock(1).GetArea();
    // A step is button plus spacing: 40 + 4 = 44 across and 30 + 4 = 34 down. Column 3, row 2
    // therefore starts at 10 + 132 = 142 and 12 + 68 = 80 from the block's corner and ends at 182
    // and 110.
    const Rectangle expected{second.left + 10 + 3 * 44, second.top + 12 + 2 * 34, second.left + 10 + 3 * 44 + 40,
                             second.top + 12 + 2 * 34 + 30};
    EXPECT_EQ(window.highlights[0], expected);
    // The first check pins the arithmetic, this one that the frame agrees with the cell the screen
    // itself uses.
    EXPECT_EQ(window.highlights[0], tree.GetBlock(1).GetCell({3, 2}).GetArea());
    // Showing the frame is not enough; only the queued event for player 0 and this definition ends
    // the wait.
    EXPECT_FALSE(state.isDone);
    state.Update(Event(22, 0, u"ResearchFramed"));
    EXPECT_TRUE(state.isDone);

    // Hidden again: no frame.
    g_HUD->CloseResearchScreen();
    state.Update(GalaxyTutorial::Events());
    EXPECT_EQ(window.highlights.Size(), 0);
}

// The HUD area a shown state names becomes the frames of the program's tutorial window: the
// empire window (to its tutorial height), the action grid, the resources, the research button,
// the two slot counters, the scuttle button and the event buttons; 7 and 8 frame nothing.
TEST_F(TutorialFramesWithTheHUD, TheAreaOfAShownStateIsFramedInTheTutorialWindow) {
    ASSERT_NE(g_HUD, nullptr);
    auto* tutorialWindow = static_cast<TutorialWindow*>(g_HUD->GetChild(HUD::ChildTutorial));
    ASSERT_NE(tutorialWindow, nullptr);
    // The states send their frames to the registered window, so it has to be the HUD's own for the
    // frames to be readable from it below.
    ASSERT_EQ(GetTutorialWindow(), static_cast<ITutorialWindow*>(tutorialWindow));
    TopWindow& top = *g_HUD->GetTopWindow();
    BottomWindow& bottom = *g_HUD->GetBottomWindow();
    EmpireWindow& empire = *g_HUD->GetEmpireWindow();
    // Where the HUD's layout would put them; a widget that follows its parent stops.
    const auto place = [](auto& window, const Rectangle& area) {
        // The member is looked for at compile time, so the one lambda also takes windows without
        // it. Left on, following the parent could overwrite the area set on the next line.
        if constexpr (requires { window.followsParentArea; }) window.followsParentArea = false;
        window.SetArea(area);
    };
    place(top.creditsSummary, {100, 0, 160, 20});
    place(top.crystalSummary, {240, 2, 300, 22});
    place(top.researchButton, {320, 0, 350, 30});
    place(top.shipSlotSummary, {400, 0, 450, 20});
    place(top.capitalShipSlotSummary, {460, 0, 510, 20});
    place(bottom.gridWindow, {600, 600, 900, 760});
    place(bottom.scuttleButton, {560, 700, 590, 730});
    place(bottom.pingEventsButton, {10, 600, 40, 630});
    place(bottom.threatEventsButton, {10, 640, 40, 670});
    place(bottom.productionEventsButton, {10, 680, 40, 710});
    place(empire, {0, 50, 200, 500});
    // The empire frame takes its width from the definition and not from the placed area: the right
    // edge is 0 + 180, not 200, and the bottom is 500 + 20 = 520.
    empire.def.width = 180;
    empire.def.tutorialAreaHeightOffset = 20;

    // Areas with two widgets expect the rectangle enclosing both. Area 2 joins credits {100, 0,
    // 160, 20} and crystal {240, 2, 300, 22} to {100, 0, 300, 22}; area 9 joins the ping and
    // threat buttons to {10, 600, 40, 670}, while 10 is the production button alone.
    const struct {
        int area;
        std::vector<Rectangle> frames;
    } cases[] = {
        {-1, {}},
        {0, {{0, 50, 180, 520}}},
        {1, {{600, 600, 900, 760}}},
        {2, {{100, 0, 300, 22}}},
        {3, {{320, 0, 350, 30}}},
        {4, {{400, 0, 450, 20}}},
        {5, {{460, 0, 510, 20}}},
        {6, {{560, 700, 590, 730}}},
        {7, {}},
        {8, {}},
        {9, {{10, 600, 40, 670}}},
        {10, {{10, 680, 40, 710}}},
    };
    GalaxyTutorial& tutorial = TheGalaxy().GetTutorial();
    for (const auto& c : cases) {
        // Drops the previous row's state, so the one added next is at index 0.
        tutorial.Reset();
        tutorial.AddState(std::make_unique<WaitForClickOKGalaxyTutorialState>(u"IDS", c.area));
        // The added state becomes the current one only through this update, which also hands its
        // area to the window.
        tutorial.Update();
        ASSERT_EQ(tutorial.GetCurrentStateIndex(), 0);
        std::vector<Rectangle> frames(tutorialWindow->highlightAreas.begin(), tutorialWindow->highlightAreas.end());
        EXPECT_EQ(frames, c.frames) << "area " << c.area;
    }
    // Leaves the galaxy's tutorial without the last row's state.
    tutorial.Reset();
}

}  // namespace
}  // namespace Zorv::Testing
