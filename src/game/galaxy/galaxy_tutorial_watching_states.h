// The tutorial states that watch the game rather than wait for an event: each update looks at
// the camera, the player's ships and modules, the planets, the selection or a hot-key group,
// the sub-selected unit's orders or the empire window, and the state finishes when its
// condition holds.
#pragma once

#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"

namespace Zorv {

// The list test of the selection and hot-key group states: at least minCount entities, and
// among them one that matches A and one that matches B (an empty name is found at once). An
// empty list fails.
bool TutorialListHolds(const List<Entity*>& list, int minCount, const EntityDefName& defA, const EntityDefName& defB);

// Done once the camera is at least the distance away from its target.
class WatchForZoomOutThresholdTutorialState : public GalaxyTutorialState {
public:
    WatchForZoomOutThresholdTutorialState(const Char* text, float distance_);
    void Update(const GalaxyTutorial::Events& events) override;
    float distance;
};

// Done once a capital ship of the player has no unspent ability points.
class WatchForNoAbilityPointsTutorialState : public GalaxyTutorialState {
public:
    WatchForNoAbilityPointsTutorialState(const Char* text, int player_);
    void Update(const GalaxyTutorial::Events& events) override;
    int player;
};

// Whether the active player has requested at least count squads on its carriers.
class WatchForSquadBuiltTutorialState : public GalaxyTutorialState {
public:
    WatchForSquadBuiltTutorialState(const Char* text, int count_);
    void Update(const GalaxyTutorial::Events& events) override;
    int count;
};

// Whether the named planet holds at least count living modules of the role, those under
// construction included.
class WatchForModuleQueuedCountTutorialState : public GalaxyTutorialState {
public:
    WatchForModuleQueuedCountTutorialState(const Char* text, const Char* planetName_, int moduleType_, int count_);
    void Update(const GalaxyTutorial::Events& events) override;
    TutorialPlanetName planetName;
    int moduleType;
    int count;
};

// Whether the active player has at least count entities in the well of the planets of the
// definition (the last such planet of the galaxy's list decides).
class WatchForPlayerChildrenCountTutorialState : public GalaxyTutorialState {
public:
    WatchForPlayerChildrenCountTutorialState(const Char* text, const EntityDefName& planetDefName_, int count_);
    void Update(const GalaxyTutorial::Events& events) override;
    EntityDefName planetDefName;
    int count;
};

// Whether the player has no living combat frigate (module constructors aside) left in the
// named planet's well; nothing happens for a planet the galaxy does not hold.
class WatchForAllFrigatesDestroyedTutorialState : public GalaxyTutorialState {
public:
    WatchForAllFrigatesDestroyedTutorialState(const Char* text, int player_, const Char* planetName_);
    void Update(const GalaxyTutorial::Events& events) override;
    TutorialPlanetName planetName;
    int player;
};

// Done once a planet of the definition (any with an empty name) has the owner (-1: none).
class WatchForPlanetOwnershipTutorialState : public GalaxyTutorialState {
public:
    WatchForPlanetOwnershipTutorialState(const Char* text, int player_, const EntityDefName& planetDefName_);
    void Update(const GalaxyTutorial::Events& events) override;
    int player;
    EntityDefName planetDefName;
};

// Whether the selection passes the list test.
class WatchForMultipleSelectionTutorialState : public GalaxyTutorialState {
public:
    WatchForMultipleSelectionTutorialState(const Char* text, int minCount_, const EntityDefName& defA_,
                                           const EntityDefName& defB_);
    void Update(const GalaxyTutorial::Events& events) override;
    EntityDefName defA;
    EntityDefName defB;
    int minCount;
};

// Whether the hot-key group passes the list test.
class WatchForControlGroupFormedTutorialState : public GalaxyTutorialState {
public:
    WatchForControlGroupFormedTutorialState(const Char* text, int group_, const EntityDefName& defA_,
                                            const EntityDefName& defB_, int minCount_);
    void Update(const GalaxyTutorial::Events& events) override;
    int group;
    EntityDefName defA;
    EntityDefName defB;
    int minCount;
};

// Whether the sub-selected unit has at least count orders queued (unchanged without one).
class WatchForQueuedOrdersGalaxyTutorialState : public GalaxyTutorialState {
public:
    WatchForQueuedOrdersGalaxyTutorialState(const Char* text, int count_);
    void Update(const GalaxyTutorial::Events& events) override;
    int count;
};

// Frames the expand button of the active player's first planet while the empire window shows
// it; done once its expanded flag is the one asked for.
class EmpireWindowToggleExpandPlanetGalaxyTutorialState : public GalaxyTutorialState {
public:
    EmpireWindowToggleExpandPlanetGalaxyTutorialState(const Char* text, bool expanded_);
    void Update(const GalaxyTutorial::Events& events) override;
    bool expanded;
};

}  // namespace Zorv
