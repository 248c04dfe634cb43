/*
 * Turns the tutorial's event record into state completion and, for some states, into highlight
 * frames on the tutorial window. The event states stack their filters: the definition check calls
 * the player check, which calls the event check that sets isDone. States that frame something ask
 * GetTutorialScreenQueries where to point and hand the rectangles to SetTutorialHighlights, or to
 * the window itself for pip clouds. The input action and camera states derive from other bases and
 * write isDone on their own. Two file-level pointers hold the query sources, and every state
 * shares them.
 */
#include "game/galaxy/galaxy_tutorial_waiting_states.h"

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Both pointers are borrowed: nothing here deletes the objects, so an installed object has to
// outlive its use or be replaced with null first. This one takes precedence over the game's.
const ITutorialScreenQueries* g_ScreenQueries = nullptr;
const ITutorialScreenQueries* g_GameScreenQueries = nullptr;

// Without the game's answers (no HUD): no slot, button or rectangle, no action enabled.
class NoScreenQueries : public ITutorialScreenQueries {
public:
    Rectangle GetActionSlotRect(int) const override { return Rectangle{}; }
    Rectangle GetTopBarButtonRect(int) const override { return Rectangle{}; }
    bool IsActionEnabled(int) const override { return false; }
    // A false result leaves the output rectangle untouched, so callers use it only after a true
    // result.
    bool GetPipCloudRect(const Entity*, Rectangle&) const override { return false; }
    bool GetResearchSubjectButtonRect(const Entity*, Rectangle&) const override { return false; }
    bool GetEmpireWindowBuildNumber(int&) const override { return false; }
};
// Gives GetTutorialScreenQueries an object to refer to when nothing is installed, so callers need
// no null check.
const NoScreenQueries g_NoScreenQueries;

// The range is tested again in the return value, so the array read in the caller does not depend
// on the assertion stopping the program. Kind 0 is valid; kEventKindCount is the first invalid
// one.
bool IsValidEventKind(int kind) {
    ZV_ASSERT_MSG(kind >= 0 && kind < GalaxyTutorial::kEventKindCount, u"i >= 0 && i < MAX_SIZE");
    return kind >= 0 && kind < GalaxyTutorial::kEventKindCount;
}

void HighlightActionSlot(int action, bool onlyWhenEnabled) {
    ITutorialWindow::HighlightRectangles rectangles;
    const ITutorialScreenQueries& queries = GetTutorialScreenQueries();
    // A disabled action adds no rectangle, but the empty set is still sent below. That removes the
    // frame left by an earlier update, when the action was enabled.
    if (!onlyWhenEnabled || queries.IsActionEnabled(action)) rectangles.Add(queries.GetActionSlotRect(action));
    SetTutorialHighlights(rectangles);
}

void HighlightTopBarButton(int action) {
    ITutorialWindow::HighlightRectangles rectangles;
    rectangles.Add(GetTutorialScreenQueries().GetTopBarButtonRect(action));
    SetTutorialHighlights(rectangles);
}

// Gives -1 when there is no galaxy or player system. This must stay different from -2, which the
// player filter takes as any player.
int ActivePlayerIndex() {
    const Galaxy* galaxy = GetTutorialGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

}  // namespace

// The installed object wins, then the game's, then the empty answers. The choice is made on each
// call, so a change takes effect at the next query.
const ITutorialScreenQueries& GetTutorialScreenQueries() {
    if (g_ScreenQueries != nullptr) return *g_ScreenQueries;
    return g_GameScreenQueries != nullptr ? *g_GameScreenQueries : g_NoScreenQueries;
}

// Null uninstalls the object and brings the game's answers back.
void SetTutorialScreenQueries(const ITutorialScreenQueries* queries) { g_ScreenQueries = queries; }

bool ITutorialScreenQueries::GetEmpireWindowBuildNumber(int& out) const {
    // The default for implementations that don't override this: it forwards to the game's object.
    // The comparison with this stops endless recursion when the game's object itself inherits the
    // default.
    return g_GameScreenQueries != nullptr && g_GameScreenQueries != this && g_GameScreenQueries->GetEmpireWindowBuildNumber(out);
}
void SetGameTutorialScreenQueries(const ITutorialScreenQueries* queries) { g_GameScreenQueries = queries; }

void SetTutorialHighlights(const ITutorialWindow::HighlightRectangles& rectangles) {
    if (ITutorialWindow* window = GetTutorialWindow()) window->SetHighlightRectangles(rectangles);
}

// The event bases.

WaitForEventGalaxyTutorialState::WaitForEventGalaxyTutorialState(const Char* text, int eventKind_)
    : eventKind(eventKind_) {
    textId = text;
}

void WaitForEventGalaxyTutorialState::Update(const GalaxyTutorial::Events& events) {
    // Only ever sets isDone, so a later update without the event does not undo it. The kind is
    // checked first because it indexes the array.
    if (IsValidEventKind(eventKind) && events.happened[eventKind]) isDone = true;
}

WaitForEventByPlayerGalaxyTutorialState::WaitForEventByPlayerGalaxyTutorialState(const Char* text, int eventKind_,
                                                                                 int player_)
    : WaitForEventGalaxyTutorialState(text, eventKind_), player(player_) {}

void WaitForEventByPlayerGalaxyTutorialState::Update(const GalaxyTutorial::Events& events) {
    // With player 1, an event whose value is 0 is ignored and one whose value is 1 goes on to the
    // event check; with player -2 both do. A mismatch leaves isDone as it was.
    if (player == -2 || player == events.value) WaitForEventGalaxyTutorialState::Update(events);
}

WaitForEventByPlayerAndEntityDefGalaxyTutorialState::WaitForEventByPlayerAndEntityDefGalaxyTutorialState(
    const Char* text, int eventKind_, int player_, const EntityDefName& defName_)
    : WaitForEventByPlayerGalaxyTutorialState(text, eventKind_, player_), defName(defName_) {}

void WaitForEventByPlayerAndEntityDefGalaxyTutorialState::Update(const GalaxyTutorial::Events& events) {
    // An empty name skips the comparison and lets every definition through. The player and event
    // kind are still checked by the base call, so all three conditions must hold in the same
    // update.
    if (!defName.IsValid() || GalaxyTutorial::MatchesDefName(defName, events.defName)) {
        WaitForEventByPlayerGalaxyTutorialState::Update(events);
    }
}

// Without a time system both the start and the current reading are 0, so a measured interval stays
// 0.
float TimerGalaxyTutorialState::Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f; }

// The OK presses.

WaitForClickOKGalaxyTutorialState::WaitForClickOKGalaxyTutorialState(const Char* text)
    : WaitForClickOKGalaxyTutorialState(text, -1) {}

WaitForClickOKGalaxyTutorialState::WaitForClickOKGalaxyTutorialState(const Char* text, int area)
    : WaitForEventGalaxyTutorialState(text, kEvent) {
    // These fields belong to the base state, whose constructor here takes only the text and event
    // kind, so they are set in the body.
    blocksInput = true;
    showOkButton = true;
    highlightArea = area;
}

// Derives from the event base rather than from the blocking OK state and borrows only its event
// number, so blocksInput is left alone.
WatchForClickOKGalaxyTutorialState::WatchForClickOKGalaxyTutorialState(const Char* text)
    : WaitForEventGalaxyTutorialState(text, WaitForClickOKGalaxyTutorialState::kEvent) {
    showOkButton = true;
}

WaitForClickOKWithActionGridHighlightsGalaxyTutorialState::WaitForClickOKWithActionGridHighlightsGalaxyTutorialState(
    const Char* text, int actionA_, int actionB_)
    : WaitForClickOKGalaxyTutorialState(text), actionA(actionA_), actionB(actionB_) {}

void WaitForClickOKWithActionGridHighlightsGalaxyTutorialState::Update(const GalaxyTutorial::Events& events) {
    WaitForClickOKGalaxyTutorialState::Update(events);
    const ITutorialScreenQueries& queries = GetTutorialScreenQueries();
    ITutorialWindow::HighlightRectangles rectangles;
    rectangles.Add(queries.GetActionSlotRect(actionA));
    // -1 means there is no second slot, so it must not reach the query as an action number.
    if (actionB != -1) rectangles.Add(queries.GetActionSlotRect(actionB));
    SetTutorialHighlights(rectangles);
}

WaitForClickOKWithPipHighlightsGalaxyTutorialState::WaitForClickOKWithPipHighlightsGalaxyTutorialState(
    const Char* text, const EntityDefName& planetDefName_)
    : WaitForClickOKGalaxyTutorialState(text), planetDefName(planetDefName_) {}

void WaitForClickOKWithPipHighlightsGalaxyTutorialState::Update(const GalaxyTutorial::Events& events) {
    // Runs before the early return below, so an OK press counts even without a galaxy or a window.
    WaitForClickOKGalaxyTutorialState::Update(events);
    const Galaxy* galaxy = GetTutorialGalaxy();
    ITutorialWindow* window = GetTutorialWindow();
    if (galaxy == nullptr || window == nullptr) return;
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        if (planet == nullptr || planet->GetDef() == nullptr) continue;
        if (planetDefName.IsValid() && !GalaxyTutorial::MatchesDefName(planetDefName, planet->GetDef()->name)) continue;
        Rectangle area;
        // A matching planet without a pip cloud is passed over, so a later one in the list can get
        // the frame.
        if (!GetTutorialScreenQueries().GetPipCloudRect(planet, area)) continue;
        // The first matching planet keeps the frame.
        if (window->GetHighlightRectangleCount() == 0) {
            ITutorialWindow::HighlightRectangles rectangles;
            rectangles.Add(area);
            window->SetHighlightRectangles(rectangles);
        }
    }
}

// The single events.

WatchForRallyPointSetGalaxyTutorialState::WatchForRallyPointSetGalaxyTutorialState(const Char* text)
    : WaitForEventGalaxyTutorialState(text, 21) {}

WatchForRespondToGameEventTutorialState::WatchForRespondToGameEventTutorialState(const Char* text, int area)
    : WaitForEventGalaxyTutorialState(text, 23) {
    // No Update override here: the area is stored once and the inherited event check does the
    // rest. The search window state works the same way.
    highlightArea = area;
}

WatchForToggleSearchWindowTutorialState::WatchForToggleSearchWindowTutorialState(const Char* text, int area)
    : WaitForEventGalaxyTutorialState(text, 25) {
    highlightArea = area;
}

WatchForPlanetBombedTutorialState::WatchForPlanetBombedTutorialState(const Char* text, int player_)
    : WaitForEventByPlayerGalaxyTutorialState(text, 0, player_) {}

// The index is stored, not looked up again, so the galaxy must be available when the state is
// built. Otherwise the filter keeps -1 and accepts only events with that value.
WatchForSubSelectedEntityChanged::WatchForSubSelectedEntityChanged(const Char* text)
    : WaitForEventByPlayerGalaxyTutorialState(text, 24, ActivePlayerIndex()) {}

WatchForEntityFocusedTutorialState::WatchForEntityFocusedTutorialState(const Char* text, int player_,
                                                                       const EntityDefName& defName_)
    : WaitForEventByPlayerAndEntityDefGalaxyTutorialState(text, 1, player_, defName_) {}

WatchForEntitySelectedTutorialState::WatchForEntitySelectedTutorialState(const Char* text, int player_,
                                                                         const EntityDefName& defName_)
    : WaitForEventByPlayerAndEntityDefGalaxyTutorialState(text, 9, player_, defName_) {}

WatchForEntityUnderCursorTutorialState::WatchForEntityUnderCursorTutorialState(const Char* text, int player_,
                                                                               const EntityDefName& defName_)
    : WaitForEventByPlayerAndEntityDefGalaxyTutorialState(text, 10, player_, defName_) {}

WatchForMoveToArbitraryTutorialState::WatchForMoveToArbitraryTutorialState(const Char* text, int player_,
                                                                           const EntityDefName& defName_)
    : WaitForEventByPlayerAndEntityDefGalaxyTutorialState(text, 18, player_, defName_) {}

void WatchForMoveToArbitraryTutorialState::Update(const GalaxyTutorial::Events& events) {
    WaitForEventByPlayerAndEntityDefGalaxyTutorialState::Update(events);
    // Frames the slot through the enabled check, so the frame comes and goes with the selection
    // while completion depends on the event alone.
    HighlightActionSlot(kMoveAction, true);
}

WatchForMoveToTargetTutorialState::WatchForMoveToTargetTutorialState(const Char* text, int player_,
                                                                     const EntityDefName& defName_)
    : WaitForEventByPlayerAndEntityDefGalaxyTutorialState(text, 19, player_, defName_) {}

WatchForResearchQueuedTutorialState::WatchForResearchQueuedTutorialState(const Char* text, int player_,
                                                                         const EntityDefName& researchSubjectDefName)
    : WaitForEventByPlayerAndEntityDefGalaxyTutorialState(text, 22, player_, researchSubjectDefName) {}

void WatchForResearchQueuedTutorialState::Update(const GalaxyTutorial::Events& events) {
    ITutorialWindow::HighlightRectangles rectangles;
    const EntitySystem* registry = GetGameEntitySystem();
    // An empty name gives no subject to look up, so nothing is framed, yet the inherited filter
    // then accepts any research definition.
    const Entity* subject = registry != nullptr && defName.IsValid() ? registry->GetDummyEntity(defName, -1) : nullptr;
    Rectangle area;
    if (subject != nullptr && GetTutorialScreenQueries().GetResearchSubjectButtonRect(subject, area)) rectangles.Add(area);
    // Sent even when empty, so the frame disappears once the button can no longer be found.
    SetTutorialHighlights(rectangles);
    WaitForEventByPlayerAndEntityDefGalaxyTutorialState::Update(events);
}

WatchForStarBaseBuiltTutorialState::WatchForStarBaseBuiltTutorialState(const Char* text, int player_,
                                                                       const EntityDefName& starBaseDefName)
    : WaitForEventByPlayerAndEntityDefGalaxyTutorialState(text, 27, player_, starBaseDefName) {}

// The input actions.

WatchForUserInputActionTutorialState::WatchForUserInputActionTutorialState(const Char* text, int actionId_, int area)
    : actionId(actionId_) {
    textId = text;
    highlightArea = area;
}

void WatchForUserInputActionTutorialState::Update(const GalaxyTutorial::Events& events) {
    // The action id alone is not enough; the event flag must be set in the same record. Waiting
    // for action 78, a record with 80 leaves isDone unchanged, while one with 78 copies the flag.
    if (events.actionId == actionId) isDone = events.happened[kEvent];
}

WatchForActionGridUserInputActionTutorialState::WatchForActionGridUserInputActionTutorialState(const Char* text,
                                                                                               int actionId_)
    : WatchForUserInputActionTutorialState(text, actionId_, -1) {}

void WatchForActionGridUserInputActionTutorialState::Update(const GalaxyTutorial::Events& events) {
    HighlightActionSlot(actionId, true);
    WatchForUserInputActionTutorialState::Update(events);
}

WatchForOpenRelationshipScreenTutorialState::WatchForOpenRelationshipScreenTutorialState(const Char* text,
                                                                                         int actionId_)
    : WatchForUserInputActionTutorialState(text, actionId_, -1) {}

void WatchForOpenRelationshipScreenTutorialState::Update(const GalaxyTutorial::Events& events) {
    WatchForUserInputActionTutorialState::Update(events);
    // Unlike the action grid state, this frames the button without asking whether the action is
    // enabled.
    HighlightTopBarButton(actionId);
}

WatchForOpenDiplomacyScreenTutorialState::WatchForOpenDiplomacyScreenTutorialState(const Char* text, int actionId_)
    : WatchForUserInputActionTutorialState(text, actionId_, -1) {}

void WatchForOpenDiplomacyScreenTutorialState::Update(const GalaxyTutorial::Events& events) {
    WatchForUserInputActionTutorialState::Update(events);
    HighlightTopBarButton(actionId);
}

// The camera.

RotateCameraGalaxyTutorialState::RotateCameraGalaxyTutorialState(const Char* text) : TimerGalaxyTutorialState(text) {
    blocksInput = true;
}

void RotateCameraGalaxyTutorialState::Update(const GalaxyTutorial::Events& events) {
    // The rotation event is needed only once. After that, updates without it still advance the
    // timer, and further rotations do not restart it. A separate flag is used because 0 is a
    // possible start time.
    if (!isStarted) {
        if (!events.happened[kEvent]) return;
        timer = Now();
        isStarted = true;
    }
    // Also runs in the update that starts the timer, where the difference is about 0. With a start
    // of 12.5, a reading of 13.5 is not yet enough because the comparison is strict; 13.75
    // completes the state.
    isDone = Now() - timer > kSeconds;
}

}  // namespace Zorv
