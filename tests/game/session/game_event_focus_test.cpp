// Clicking through game events: forward and backward with wrap, the fade of a selection and
// of a new event, Shift and waiting orders, the focus actions, and the fleet classification
// and ally test that raisers use.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/time/time_system.h"
#include "game/player/game_event_system.h"
#include "game/entity/entity.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/session/game.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/core/hud_focus_screens.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/recording_camera_focus.h"
#include "support/recording_focus_target.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Events are built by hand with an instance id, an optional entity and a game time, and added
// straight to the category lists of a GameEventSystem that the fixture owns. The tests then click
// through a category with CycleCategory, or ask for the event to show, and read the outcome from
// the selections and from recorders that stand in for the selection, the camera and the screens.
// An instance id of -1 in a selection means that nothing is selected. The last test needs no
// events: it sets up players, ships and orbit bodies and checks the fleet and ally questions
// directly.
GameEvent EventWith(int instance, Entity* focus = nullptr, float time = 0.0f) {
    GameEvent event;
    event.instanceId = instance;
    event.focusEntity = focus;
    event.gameTime = time;
    return event;
}

class GameEventFocusTest : public HeadlessGameTest {
protected:
    GameEventSystem events;
    Entity a, b, c;
};

TEST_F(GameEventFocusTest, ForwardAndBackwardClicksWrapAround) {
    RecordingFocusTarget target;
    auto& list = events.categories[1].gameEvents;
    list.Add(EventWith(3, &a));
    list.Add(EventWith(7, &b));
    list.Add(EventWith(9, &c));
    std::vector<int> forward;
    // Four clicks over three events show the wrap: with nothing selected the first click takes the
    // first event, 3, and the fourth comes back to it.
    for (int i = 0; i < 4; ++i) {
        events.CycleCategory(1, true);
        forward.push_back(events.categories[1].selection.instanceId);
    }
    EXPECT_EQ(forward, (std::vector<int>{3, 7, 9, 3}));
    // Each click selects only the event's entity and remembers it.
    EXPECT_EQ(target.selected, std::vector<Entity*>{&a});
    EXPECT_EQ(events.lastFocusedEntity, &a);
    EXPECT_EQ(events.selection.instanceId, 3);
    // Clearing the selection makes the first backward click start from nothing, which takes the
    // last event, 9.
    events.categories[1].selection.instanceId = -1;
    std::vector<int> backward;
    for (int i = 0; i < 4; ++i) {
        events.CycleCategory(1, false);
        backward.push_back(events.categories[1].selection.instanceId);
    }
    EXPECT_EQ(backward, (std::vector<int>{9, 7, 3, 9}));
    // With Shift the last focused entity leaves and the new one joins.
    target.SelectOnly(&b);
    // The selection is now b and a, with b as the last focused entity. The backward walk ended on
    // event 9, so the next forward click wraps to event 3 and its entity a. Then b leaves, and a,
    // already selected, stays without being added again.
    events.lastFocusedEntity = &b;
    target.AddEntity(&a);
    target.shift = true;
    events.CycleCategory(1, true);
    EXPECT_EQ(target.selected, (std::vector<Entity*>{&a}));
    EXPECT_EQ(events.lastFocusedEntity, &a);
}

// Choosing an event moves camera 0 to its place: the event's entity, else the place the event
// names; an event with neither leaves the camera where it is.
TEST_F(GameEventFocusTest, ChoosingAnEventFocusesTheCameraOnItsEntityElseItsPlace) {
    RecordingFocusTarget target;
    RecordingCameraFocus camera;
    auto& list = events.categories[2].gameEvents;
    list.Add(EventWith(4, &a));
    GameEvent placed = EventWith(5);
    // This event has no focus entity, so its throttleEntity is the place that the camera falls
    // back to.
    placed.throttleEntity = &b;
    list.Add(placed);
    GameEvent both = EventWith(6, &c);
    // With both set, the focus entity wins: the camera list below has c for this event, not b.
    both.throttleEntity = &b;
    list.Add(both);
    list.Add(EventWith(8));
    for (int i = 0; i < 4; ++i) events.CycleCategory(2, true);
    EXPECT_EQ(camera.focused, (std::vector<Entity*>{&a, &b, &c}));
    // The fourth event has no place to show, yet it is still selected; only the camera list stays
    // at three entries.
    EXPECT_EQ(events.categories[2].selection.instanceId, 8);
    // An order waiting for its target takes the entity instead; the camera stays.
    target.SelectOnly(&a);
    target.pendingState = 1;
    // This click would wrap to event 4, whose entity a would be a fourth camera entry if no order
    // were waiting.
    events.CycleCategory(2, true);
    EXPECT_EQ(camera.focused.size(), 3u);
}

// Focusing an event's entity tells the tutorial, with an entity or without one.
TEST_F(GameEventFocusTest, FocusingAnEventTellsTheTutorialEvenWithoutAnEntity) {
    RecordingFocusTarget target;
    GalaxyTutorial& tutorial = g_Game->GetGalaxy().GetTutorial();
    // The cast gives both list elements the type Entity*, without which the loop's element type
    // can't be deduced.
    for (Entity* focus : {static_cast<Entity*>(nullptr), &a}) {
        // Clearing on each pass keeps the mark left by the first pass from satisfying the check in
        // the second.
        tutorial.ClearEvents();
        EventWith(5, focus).FocusEntity();
        EXPECT_TRUE(tutorial.GetEvents().happened[23]) << (focus != nullptr);
    }
    EXPECT_EQ(target.selected, std::vector<Entity*>{&a});
    // An entity already selected is not added twice.
    EventWith(6, &a).FocusEntity();
    EXPECT_EQ(target.selected, std::vector<Entity*>{&a});
    tutorial.ClearEvents();
}

TEST_F(GameEventFocusTest, AnOrderWaitingForItsTargetTakesTheEventsEntity) {
    RecordingFocusTarget target;
    events.categories[0].gameEvents.Add(EventWith(4, &b));
    target.SelectOnly(&a);
    // A pendingState other than 0 is an order that waits for a target. The click hands b to it and
    // sets the state back to 0, while the selected entity a and the category's empty selection
    // remain as they were.
    target.pendingState = 2;
    events.CycleCategory(0, true);
    EXPECT_EQ(target.actionTargets, std::vector<Entity*>{&b});
    EXPECT_EQ(target.pendingState, 0);
    EXPECT_EQ(events.categories[0].selection.instanceId, -1) << "nothing else happens";
    EXPECT_EQ(target.selected, std::vector<Entity*>{&a});
}

TEST_F(GameEventFocusTest, ASelectionFadesBeforeItExpiresAndANewEventWhileItIsNew) {
    events.resetSelectedGameEventTime = 10.0f;
    events.fadeGameEventTime = 2.0f;
    events.showNewGameEventTime = 5.0f;
    events.categories[2].gameEvents.Add(EventWith(1, nullptr, 50.0f));
    // Game time is the tick divided by 100, so tick 10000 is time 100, which the click stores as
    // selectTime.
    game.SetGameTick(10000);
    events.CycleCategory(2, true);
    ASSERT_EQ(events.categories[2].selection.selectTime, 100.0f);
    struct Case {
        int tick;
        float alpha;
    };
    // A selection made at 100 runs out at 100 + 10 = 110 and fades over the last 2, from 108. At
    // tick 10900 the time is 109, so alpha is (110 - 109) / 2 = 0.5. After 110 alpha stays at 0
    // rather than going negative, and the event is still returned.
    for (const Case& k : {Case{10500, 1.0f}, Case{10800, 1.0f}, Case{10900, 0.5f}, Case{11000, 0.0f}, Case{11200, 0.0f}}) {
        game.SetGameTick(k.tick);
        // The value -1 lies outside the range of an alpha, so a call that left it unwritten would
        // fail the check.
        float alpha = -1.0f;
        ASSERT_NE(events.GetEventToShow(2, &alpha), nullptr);
        EXPECT_FLOAT_EQ(alpha, k.alpha) << k.tick;
    }
    // Unselected, a new event is shown while it is new.
    events.categories[2].selection.instanceId = -1;
    events.fadeGameEventTime = 1.0f;
    // With no selection the event's own time counts: it is new from 50 to 50 + 5 = 55 and now
    // fades over the last 1, from 54. Tick 5450 is time 54.5 and gives 0.5.
    for (const Case& k : {Case{5300, 1.0f}, Case{5400, 1.0f}, Case{5450, 0.5f}}) {
        game.SetGameTick(k.tick);
        float alpha = -1.0f;
        ASSERT_NE(events.GetEventToShow(2, &alpha), nullptr) << k.tick;
        EXPECT_FLOAT_EQ(alpha, k.alpha) << k.tick;
    }
    // At 55.01 the event is no longer new, so there is nothing to show and the caller's alpha is
    // left alone. GetSelectedOrNewestEvent has no such time limit and still finds it.
    game.SetGameTick(5501);
    float untouched = 7.0f;
    EXPECT_EQ(events.GetEventToShow(2, &untouched), nullptr);
    EXPECT_EQ(untouched, 7.0f);
    EXPECT_EQ(events.GetSelectedOrNewestEvent(2)->instanceId, 1);
}

TEST_F(GameEventFocusTest, TheNewestEventBeforeTheSelectionSpansEveryCategory) {
    events.categories[0].gameEvents.Add(EventWith(2));
    events.categories[0].gameEvents.Add(EventWith(8));
    events.categories[3].gameEvents.Add(EventWith(5));
    events.categories[4].gameEvents.Add(EventWith(6));
    // No event has id 7, so the id works as a bound: of 2, 8, 5 and 6 the highest below it is 6,
    // from category 4. With -1 there is no bound and 8 is found.
    events.selection.instanceId = 7;
    EXPECT_EQ(events.GetNewestEventBeforeSelection()->instanceId, 6);
    events.selection.instanceId = -1;
    EXPECT_EQ(events.GetNewestEventBeforeSelection()->instanceId, 8);
    ReportRecorder reports;
    // Category 5 is one past the last valid index, which gives null and exactly one assertion
    // report.
    EXPECT_EQ(events.GetSelectedEvent(5), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
}

// Each call is kept as one number, a base for the screen plus the argument, so a single list shows
// screen, argument and order: 203 is the player screen for player 3, and 0 is a close of all
// screens. The object registers itself while it lives and must withdraw before it dies, or the
// global pointer would dangle.
class RecordingScreens : public IHUDFocusScreens {
public:
    RecordingScreens() { SetHUDFocusScreens(this); }
    ~RecordingScreens() { SetHUDFocusScreens(nullptr); }
    void OpenResearchScreen(int field) override { calls.push_back(100 + field); }
    void OpenPlayerScreen(int player) override { calls.push_back(200 + player); }
    void OpenRelationshipsScreen(int player) override { calls.push_back(300 + player); }
    void CloseAllScreens() override { calls.push_back(0); }
    void ShowNPCScreen(int tab) override { calls.push_back(400 + tab); }
    std::vector<int> calls;
};

TEST_F(GameEventFocusTest, FocusActionsOpenTheirScreens) {
    RecordingScreens screens;
    GameEvent event;
    for (int type : {0, 1, 2, 3, 4, -1}) {
        event.focusAction.type = type;
        event.focusAction.playerIndex = 3;
        event.focusAction.researchField = 2;
        event.PerformFocusAction();
    }
    // Six action types make seven calls, because a close of all screens comes before each NPC
    // screen: 0 then 400, 0 then 401.
    EXPECT_EQ(screens.calls, (std::vector<int>{102, 203, 0, 400, 0, 401, 303}));
}

// A ship of a definition for the fleet classification: frigates carry their part.
class FleetShip : public Entity, public IFrigate {
public:
    explicit FleetShip(const EntityDef* def, const IFrigateDefinition* frigate) : Entity(def), IFrigate(frigate) {}
    // A ship built without a frigate definition denies having the part, which is how the capital
    // ship below is told from the frigates.
    IFrigate* GetIFrigatePtr() override { return frigateDefinition != nullptr ? this : nullptr; }
};

class OwnedOrbitBody : public Entity, public IPlayerOwned {
public:
    OwnedOrbitBody() : IPlayerOwned(this), body(this, &definition) {}
    IOrbitBody* GetIOrbitBodyPtr() override { return &body; }
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    IOrbitBodyDefinition definition;
    // Declared after definition because members are constructed in order of declaration: the body
    // receives the definition's address and must not outlive it.
    TestOrbitBody body;
};

TEST_F(GameEventFocusTest, FleetsAreClassifiedByTheirShipsAndTheGround) {
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    PlayerSystem& players = game.GetPlayerSystem();
    Entity* local = game.Create("PlayerA");
    local->GetIPlayerPtr()->SetIndex(0);
    local->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
    // The player is put into its slot by hand, so the slot and the active index are cleared by
    // hand at the end.
    players.normalPlayers[0] = local;
    players.SetActivePlayerIndex(0);
    events.players = &players;

    FrigateDef scoutDef, heavyDef;
    scoutDef.type = EntityType::Frigate;
    scoutDef.frigate.slotCount = 2.0f;
    scoutDef.frigate.roleTypes = {0};
    heavyDef.type = EntityType::Frigate;
    heavyDef.frigate.slotCount = 7.0f;
    heavyDef.frigate.roleTypes = {6};
    CapitalShipDef capitalDef;
    capitalDef.type = EntityType::CapitalShip;
    capitalDef.shipSection.slotCount = 50.0f;
    FleetShip scout1(&scoutDef, &scoutDef.frigate), scout2(&scoutDef, &scoutDef.frigate);
    FleetShip heavy1(&heavyDef, &heavyDef.frigate), heavy2(&heavyDef, &heavyDef.frigate), heavy3(&heavyDef, &heavyDef.frigate);
    FleetShip capital(&capitalDef, nullptr);
    OwnedOrbitBody enemyPlanet, ownPlanet;
    enemyPlanet.SetPlayerOwner(1, 0, true);
    ownPlanet.SetPlayerOwner(0, 0, true);
    // The named player's own record of the body lists the ships that count.
    for (OwnedOrbitBody* planet : {&enemyPlanet, &ownPlanet}) planet->body.GetPlayerOrbitBodyInfos().Resize(2);
    // Replaces the ships in one player's record of the body and returns the body, so that the call
    // can stand as an argument of the query. Clearing first keeps the ships of an earlier case out
    // of the next.
    auto at = [](OwnedOrbitBody& planet, int player, std::vector<Entity*> ships) {
        PlayerOrbitBodyInfo& record = *planet.body.GetPlayerOrbitBodyInfos().Get(player);
        record.ownedChildren.Clear();
        for (Entity* ship : ships) record.ownedChildren.PushBack(ship);
        return &planet;
    };
    struct Case {
        OwnedOrbitBody* planet;
        std::vector<Entity*> ships;
        int expected;
    };
    // All cases ask about player 1. The slot counts add up to 2, 7, 4, 50, 21, 21, 9 and 0. Three
    // heavy frigates give 6 at the body player 1 owns but 4 at the one owned by player 0, where
    // even an empty record gives 4.
    const Case cases[] = {
        {&enemyPlanet, {&scout1}, 0},
        {&enemyPlanet, {&heavy1}, 1},
        {&enemyPlanet, {&scout1, &scout2}, 2},
        {&enemyPlanet, {&capital}, 3},
        {&enemyPlanet, {&heavy1, &heavy2, &heavy3}, 6},
        {&ownPlanet, {&heavy1, &heavy2, &heavy3}, 4},
        {&enemyPlanet, {&heavy1, &scout1}, 5},
        {&ownPlanet, {}, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(events.GetFleetTypeAtOrbitBody(at(*c.planet, 1, c.ships), 1), c.expected) << c.expected;
    }
    EXPECT_EQ(events.GetFleetTypeAtOrbitBody(nullptr, 1), -1);
    // Another player's record does not count for player 1, and player 0's own is read for 0.
    at(enemyPlanet, 1, {&scout1});
    at(enemyPlanet, 0, {&capital});
    EXPECT_EQ(events.GetFleetTypeAtOrbitBody(&enemyPlanet, 1), 0);
    EXPECT_EQ(events.GetFleetTypeAtOrbitBody(&enemyPlanet, 0), 3);
    // The static form takes the player system as an argument and must agree with the member, which
    // uses events.players.
    EXPECT_EQ(GameEventSystem::GetFleetTypeAtOrbitBody(&players, &enemyPlanet, 0), 3);
    EXPECT_EQ(events.GetFleetTypeAtOrbitBody(&enemyPlanet, 5), 2) << "a player without a record has no ships there";
    for (OwnedOrbitBody* planet : {&enemyPlanet, &ownPlanet}) {
        for (int i = 0; i < 2; ++i) planet->body.GetPlayerOrbitBodyInfos().Get(i)->ownedChildren.Clear();
    }

    // An ally's entity counts as visible only while the local player detects it.
    FakeOrbitBodyKnowledge knowledge;
    game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    // The treaty alone isn't enough: the first check fails for want of detection, and the second
    // passes the question on to the alliance once player 0 detects the ship.
    local->GetIPlayerPtr()->GetAlliance().ChangeAlliance(1, AllianceType::PeaceTreaty, true);
    EXPECT_FALSE(events.IsVisibleAllyEntity(&capital, 1));
    knowledge.detected.insert({&capital, 0});
    EXPECT_EQ(events.IsVisibleAllyEntity(&capital, 1), local->GetIPlayerPtr()->GetAlliance().IsFriendlyToPlayer(1));
    EXPECT_FALSE(events.IsVisibleAllyEntity(&capital, 0)) << "the local player's own";
    // The galaxy holds a pointer to the local knowledge object, so it is withdrawn before that
    // object goes out of scope.
    game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
    players.SetActivePlayerIndex(-1);
    players.normalPlayers[0] = nullptr;
}

}  // namespace
}  // namespace Zorv::Testing
