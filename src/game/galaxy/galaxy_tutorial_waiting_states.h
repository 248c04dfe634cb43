// The tutorial states that wait for something the player does: an OK press, a selection, an
// order, a research start, an input action, a camera rotation. They read the tutorial's event
// record; some point at where the player has to act by replacing the tutorial window's
// highlight frames every update.
#pragma once

#include "engine/math/geometry.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/core/tutorial_window_face.h"

namespace Zorv {

class Entity;

// Where on the screen the waiting states point. The game's own answers come from the HUD, the
// research screen and the user actions; tests install their own.
class ITutorialScreenQueries {
public:
    // The action grid's slot that shows the action; empty when none does.
    virtual Rectangle GetActionSlotRect(int action) const = 0;
    // The top bar's button of the action; empty when it has none.
    virtual Rectangle GetTopBarButtonRect(int action) const = 0;
    // Whether the action is enabled for the current selection.
    virtual bool IsActionEnabled(int action) const = 0;
    // The screen rectangle of the planet's first pip cloud; false when it has none.
    virtual bool GetPipCloudRect(const Entity* planet, Rectangle& out) const = 0;
    // The button of the research subject (its dummy entity) when the research screen is shown
    // on the subject's page; false otherwise.
    virtual bool GetResearchSubjectButtonRect(const Entity* subject, Rectangle& out) const = 0;
    // The empire window's current build, whose rows' toggle areas are on the screen; false
    // without an empire window. Unless answered otherwise, the game's own answer.
    virtual bool GetEmpireWindowBuildNumber(int& out) const;

protected:
    ~ITutorialScreenQueries() = default;
};

// The installed queries, or the game's own when none is installed (the HUD's, installed at
// start-up; without them nothing is found).
const ITutorialScreenQueries& GetTutorialScreenQueries();
void SetTutorialScreenQueries(const ITutorialScreenQueries* queries);
void SetGameTutorialScreenQueries(const ITutorialScreenQueries* queries);

// The window's highlight frames replaced (nothing without a window).
void SetTutorialHighlights(const ITutorialWindow::HighlightRectangles& rectangles);

// Done once the event kind has happened; it stays done.
class WaitForEventGalaxyTutorialState : public GalaxyTutorialState {
public:
    WaitForEventGalaxyTutorialState(const Char* text, int eventKind_);
    void Update(const GalaxyTutorial::Events& events) override;

    int eventKind;
};

// The same, only while the player is -2 (any) or the event's value.
class WaitForEventByPlayerGalaxyTutorialState : public WaitForEventGalaxyTutorialState {
public:
    WaitForEventByPlayerGalaxyTutorialState(const Char* text, int eventKind_, int player_);
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
};

// The same, and only while the definition is empty (any) or matches the event's.
class WaitForEventByPlayerAndEntityDefGalaxyTutorialState : public WaitForEventByPlayerGalaxyTutorialState {
public:
    WaitForEventByPlayerAndEntityDefGalaxyTutorialState(const Char* text, int eventKind_, int player_,
                                                        const EntityDefName& defName_);
    void Update(const GalaxyTutorial::Events& events) override;

    EntityDefName defName;
};

// A state that measures real time.
class TimerGalaxyTutorialState : public GalaxyTutorialState {
public:
    explicit TimerGalaxyTutorialState(const Char* text) { textId = text; }

protected:
    static float Now();
};

class WaitForClickOKGalaxyTutorialState : public WaitForEventGalaxyTutorialState {
public:
    static constexpr int kEvent = 15;
    explicit WaitForClickOKGalaxyTutorialState(const Char* text);
    WaitForClickOKGalaxyTutorialState(const Char* text, int area);
};

// An OK press that lets the player go on playing meanwhile.
class WatchForClickOKGalaxyTutorialState : public WaitForEventGalaxyTutorialState {
public:
    explicit WatchForClickOKGalaxyTutorialState(const Char* text);
};

// Frames one or two action-grid slots (actionB -1: one).
class WaitForClickOKWithActionGridHighlightsGalaxyTutorialState : public WaitForClickOKGalaxyTutorialState {
public:
    WaitForClickOKWithActionGridHighlightsGalaxyTutorialState(const Char* text, int actionA_, int actionB_);
    void Update(const GalaxyTutorial::Events& events) override;

    int actionA;
    int actionB;
};

// Frames the pip cloud of the first planet of the definition (any planet for an empty name).
class WaitForClickOKWithPipHighlightsGalaxyTutorialState : public WaitForClickOKGalaxyTutorialState {
public:
    WaitForClickOKWithPipHighlightsGalaxyTutorialState(const Char* text, const EntityDefName& planetDefName_);
    void Update(const GalaxyTutorial::Events& events) override;

    EntityDefName planetDefName;
};

class WatchForRallyPointSetGalaxyTutorialState : public WaitForEventGalaxyTutorialState {
public:
    explicit WatchForRallyPointSetGalaxyTutorialState(const Char* text);
};

class WatchForRespondToGameEventTutorialState : public WaitForEventGalaxyTutorialState {
public:
    WatchForRespondToGameEventTutorialState(const Char* text, int area);
};

class WatchForToggleSearchWindowTutorialState : public WaitForEventGalaxyTutorialState {
public:
    WatchForToggleSearchWindowTutorialState(const Char* text, int area);
};

class WatchForPlanetBombedTutorialState : public WaitForEventByPlayerGalaxyTutorialState {
public:
    WatchForPlanetBombedTutorialState(const Char* text, int player_);
};

// The active player's sub-selection changing (the player read at construction).
class WatchForSubSelectedEntityChanged : public WaitForEventByPlayerGalaxyTutorialState {
public:
    explicit WatchForSubSelectedEntityChanged(const Char* text);
};

class WatchForEntityFocusedTutorialState : public WaitForEventByPlayerAndEntityDefGalaxyTutorialState {
public:
    WatchForEntityFocusedTutorialState(const Char* text, int player_, const EntityDefName& defName_);
};

class WatchForEntitySelectedTutorialState : public WaitForEventByPlayerAndEntityDefGalaxyTutorialState {
public:
    WatchForEntitySelectedTutorialState(const Char* text, int player_, const EntityDefName& defName_);
};

class WatchForEntityUnderCursorTutorialState : public WaitForEventByPlayerAndEntityDefGalaxyTutorialState {
public:
    WatchForEntityUnderCursorTutorialState(const Char* text, int player_, const EntityDefName& defName_);
};

// Frames the move action's slot while the move is enabled.
class WatchForMoveToArbitraryTutorialState : public WaitForEventByPlayerAndEntityDefGalaxyTutorialState {
public:
    static constexpr int kMoveAction = 78;
    WatchForMoveToArbitraryTutorialState(const Char* text, int player_, const EntityDefName& defName_);
    void Update(const GalaxyTutorial::Events& events) override;
};

class WatchForMoveToTargetTutorialState : public WaitForEventByPlayerAndEntityDefGalaxyTutorialState {
public:
    WatchForMoveToTargetTutorialState(const Char* text, int player_, const EntityDefName& defName_);
};

// Frames the subject's button while the research screen shows its page.
class WatchForResearchQueuedTutorialState : public WaitForEventByPlayerAndEntityDefGalaxyTutorialState {
public:
    WatchForResearchQueuedTutorialState(const Char* text, int player_, const EntityDefName& researchSubjectDefName);
    void Update(const GalaxyTutorial::Events& events) override;
};

class WatchForStarBaseBuiltTutorialState : public WaitForEventByPlayerAndEntityDefGalaxyTutorialState {
public:
    WatchForStarBaseBuiltTutorialState(const Char* text, int player_, const EntityDefName& starBaseDefName);
};

// Done when the last input action performed is the action.
class WatchForUserInputActionTutorialState : public GalaxyTutorialState {
public:
    static constexpr int kEvent = 26;
    WatchForUserInputActionTutorialState(const Char* text, int actionId_, int area);
    void Update(const GalaxyTutorial::Events& events) override;

    int actionId;
};

// The same, framing the action's grid slot while the action is enabled.
class WatchForActionGridUserInputActionTutorialState : public WatchForUserInputActionTutorialState {
public:
    WatchForActionGridUserInputActionTutorialState(const Char* text, int actionId_);
    void Update(const GalaxyTutorial::Events& events) override;
};

// The same, framing the top bar's button of the action.
class WatchForOpenRelationshipScreenTutorialState : public WatchForUserInputActionTutorialState {
public:
    WatchForOpenRelationshipScreenTutorialState(const Char* text, int actionId_);
    void Update(const GalaxyTutorial::Events& events) override;
};

class WatchForOpenDiplomacyScreenTutorialState : public WatchForUserInputActionTutorialState {
public:
    WatchForOpenDiplomacyScreenTutorialState(const Char* text, int actionId_);
    void Update(const GalaxyTutorial::Events& events) override;
};

// Done a second of real time after the player first rotated the camera.
class RotateCameraGalaxyTutorialState : public TimerGalaxyTutorialState {
public:
    static constexpr int kEvent = 2;
    static constexpr float kSeconds = 1.0f;
    explicit RotateCameraGalaxyTutorialState(const Char* text);
    void Update(const GalaxyTutorial::Events& events) override;

    bool isStarted = false;
    // The real-time second the rotation was seen.
    float timer = 0.0f;
};

}  // namespace Zorv
