// The tutorial states that steer the user interface so that the next text of a script makes
// sense: they select, send the camera, ping, open and close screens, keep screens open, set
// the action grid's page, expand the empire window and change a user setting. They show no
// text and all finish in their first update.
//
// The entities they look for stand at planets: every planet of the state's planet definition
// (every planet when it names none), in the galaxy's order; at each, the player's entities in
// its gravity well and then the planet itself when the player owns it.
#pragma once

#include "game/entity/entity_def.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/core/tutorial_screens.h"

namespace Zorv {

class ForceClearSelectionTutorialState : public GalaxyTutorialState {
public:
    void Update(const GalaxyTutorial::Events& events) override;
};

// The first matching entity that is not already selected becomes the only one selected;
// nothing changes when every matching entity is selected.
class ForceSelectEntityIfNecessaryTutorialState : public GalaxyTutorialState {
public:
    ForceSelectEntityIfNecessaryTutorialState(int player_, const EntityDefName& childDef_, const EntityDefName& planetDef_)
        : player(player_), planetDef(planetDef_), childDef(childDef_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
    EntityDefName planetDef;
    EntityDefName childDef;
};

// The camera goes to the first matching entity at the distance.
class ForceFocusOnPlanetChildGalaxyTutorialState : public GalaxyTutorialState {
public:
    ForceFocusOnPlanetChildGalaxyTutorialState(int player_, const EntityDefName& childDef_,
                                               const EntityDefName& planetDef_, float distance_)
        : player(player_), planetDef(planetDef_), childDef(childDef_), distance(distance_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
    EntityDefName planetDef;
    EntityDefName childDef;
    float distance;
};

// At every matching planet the first matching entity is pinged; with player -1 only the
// unowned planets themselves are candidates.
class ForcePingEntityTutorialState : public GalaxyTutorialState {
public:
    ForcePingEntityTutorialState(int player_, const EntityDefName& entityDef_, const EntityDefName& planetDef_)
        : entityDef(entityDef_), planetDef(planetDef_), player(player_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    EntityDefName entityDef;
    EntityDefName planetDef;
    int player;
};

// The active player's first owned planet shows its children in the empire window.
class ForceExpandEmpireWindowPlanetGalaxyTutorialState : public GalaxyTutorialState {
public:
    void Update(const GalaxyTutorial::Events& events) override;
};

// The research screen alone, at the field's page (another value keeps the page).
class ForceOpenResearchScreenTutorialState : public GalaxyTutorialState {
public:
    explicit ForceOpenResearchScreenTutorialState(int tab_) : tab(tab_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int tab;
};

// The player screen alone, every tab on its overview, at the player's tab.
class ForceOpenDiplomacyScreenTutorialState : public GalaxyTutorialState {
public:
    explicit ForceOpenDiplomacyScreenTutorialState(int player_) : player(player_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
};

// As the previous, then the tab at the player's position opens on its pacts page.
class ForceOpenPactsScreenTutorialState : public GalaxyTutorialState {
public:
    explicit ForceOpenPactsScreenTutorialState(int player_) : player(player_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
};

// Every full screen closes; the NPC screen shows its pirates tab.
class ForceOpenPiratesScreenTutorialState : public GalaxyTutorialState {
public:
    void Update(const GalaxyTutorial::Events& events) override;
};

class ForceCloseResearchWindowTutorialState : public GalaxyTutorialState {
public:
    void Update(const GalaxyTutorial::Events& events) override;
};

// The action grid's page (rebuilt for the current selection).
class ForceActionGridTutorialState : public GalaxyTutorialState {
public:
    explicit ForceActionGridTutorialState(int gridState_) : gridState(gridState_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int gridState;
};

// A user setting, kept after the tutorial.
class ForceSettingBoolTutorialState : public GalaxyTutorialState {
public:
    ForceSettingBoolTutorialState(int setting_, bool value_) : setting(setting_), value(value_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int setting;
    bool value;
};

// A screen's closable flag; the tutorial's reset makes all three closable again.
template <int Screen, bool Closable>
class SetScreenClosableTutorialState : public GalaxyTutorialState {
public:
    void Update(const GalaxyTutorial::Events&) override {
        isDone = true;
        if (ITutorialScreens* screens = GetTutorialScreens()) screens->SetScreenClosable(Screen, Closable);
    }
};

class DisablePlayerScreenClose : public SetScreenClosableTutorialState<ITutorialScreens::ScreenPlayer, false> {};
class EnablePlayerScreenClose : public SetScreenClosableTutorialState<ITutorialScreens::ScreenPlayer, true> {};
class DisableRelationshipScreenClose : public SetScreenClosableTutorialState<ITutorialScreens::ScreenRelationships, false> {};
class EnableRelationshipScreenClose : public SetScreenClosableTutorialState<ITutorialScreens::ScreenRelationships, true> {};
class DisablePirateScreenClose : public SetScreenClosableTutorialState<ITutorialScreens::ScreenNPC, false> {};
class EnablePirateScreenClose : public SetScreenClosableTutorialState<ITutorialScreens::ScreenNPC, true> {};

}  // namespace Zorv
