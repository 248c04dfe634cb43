// The galaxy's tutorial runner: the script of tutorial states, advanced one state at a time
// while a tutorial game runs (each new state shown in the tutorial window, the game ended
// after the last), and the record of the tutorial events that have happened (28 kinds, each
// with the value and the definition name of its last occurrence). Every galaxy has one and
// records in every game, tutorial or not.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/settings.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/string/string_library.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class Entity;
class Galaxy;
class GalaxyTutorialState;

class GalaxyTutorial : public SettingsCallback {
public:
    static constexpr int kEventKindCount = 28;
    // The setting "IsCameraZoomToCursor" and the event its switching on raises.
    static constexpr int kSettingCameraZoomToCursor = 88;
    static constexpr int kEventCameraZoomToCursor = 8;

    struct Events {
        FixedArray<bool, kEventKindCount> happened{};
        int value = -1;
        EntityDefName defName;
        int actionId = -1;
    };

    explicit GalaxyTutorial(Galaxy* galaxy_ = nullptr) : galaxy(galaxy_) {}
    // Reports a script the galaxy did not reset; leaves the settings' callbacks.
    virtual ~GalaxyTutorial();
    GalaxyTutorial(const GalaxyTutorial&) = delete;
    GalaxyTutorial& operator=(const GalaxyTutorial&) = delete;

    // Marks the kind as happened and keeps the definition name and the value; a kind outside
    // 0..27 is reported and records nothing.
    void NotifyEvent(int kind, const EntityDefName& defName, int value);
    // Marks the kind as happened and keeps the definition name and value as they are.
    void MarkHappened(int kind);
    // Marks the kind as happened with the value; the definition name stays.
    void MarkHappenedWithValue(int kind, int value);
    // An input action happened: its kind is marked and the input id kept as the last one.
    void MarkInputAction(int kind, int inputId);
    // Every flag false, value -1, no definition name, action -1.
    void ClearEvents();

    // Builds the script of the tutorial type and shows its first state: the normal players'
    // AI control and every orbit body's hyperspace node are switched off, the type's
    // settings and skybox set, the states appended, the first made current and the events
    // cleared. -1 changes nothing; in a networked game no script is built (reported), and
    // the game goes on as an ordinary one.
    void StartTutorial(int tutorialType);

    // The first planet of the galaxy's list with the design name; null when none. The
    // OrLog form reports a missing planet.
    Entity* FindPlanetByName(const Char* name) const;
    Entity* FindPlanetByNameOrLog(const Char* name) const;
    // An entity matches a definition name when both have a definition index and the indices
    // are equal, or else when the texts are equal.
    static bool MatchesDefName(const EntityDefName& a, const EntityDefName& b);
    // The player index of the entity's owner; -1 without an owner part.
    static int GetOwnerIndex(const Entity* entity);

    // Appends a state to the script (the script builder's step); the tutorial owns it.
    void AddState(std::unique_ptr<GalaxyTutorialState> state);
    // Advances the script: the current state is updated; when it is done (or none has been
    // shown yet) the window closes and the next state is shown, and after the last one the
    // game ends. A new state's own update first runs at the next call.
    void Update();
    // Deletes the script and returns to before the first state.
    void Reset();
    // Switching "IsCameraZoomToCursor" on raises event 8.
    void OnSettingChanged(int index) override;
    // The settings tell the tutorial of their changes while the galaxy runs.
    void RegisterSettingsCallback();
    void UnregisterSettingsCallback();

    const Events& GetEvents() const { return events; }
    Galaxy* GetGalaxy() const { return galaxy; }
    int GetCurrentStateIndex() const { return currentStateIndex; }
    int GetStateCount() const { return static_cast<int>(states.size()); }
    GalaxyTutorialState* GetState(int i) const {
        return i >= 0 && i < GetStateCount() ? states[static_cast<size_t>(i)].get() : nullptr;
    }

private:
    Galaxy* galaxy;
    int currentStateIndex = -1;
    std::vector<std::unique_ptr<GalaxyTutorialState>> states;
    Events events;
    bool isSettingsCallback = false;
};

// One step of a tutorial script: the text the tutorial window shows while it is current, how
// the window looks, and whether the step has finished. Each kind of step decides in its
// update, from the tutorial's event record, when it is done.
class GalaxyTutorialState {
public:
    GalaxyTutorialState() = default;
    virtual ~GalaxyTutorialState() = default;
    GalaxyTutorialState(const GalaxyTutorialState&) = delete;
    GalaxyTutorialState& operator=(const GalaxyTutorialState&) = delete;

    virtual void Update(const GalaxyTutorial::Events& events) = 0;

    // The identifier of the window's text; the empty string shows none.
    const Char* textId = u"";
    bool blocksInput = false;
    bool isDone = false;
    bool showOkButton = false;
    int highlightArea = -1;
    FixedVector<int, 4> windowValues;
};

}  // namespace Zorv
