// The user action system: the interface state between the user inputs and the selection. It
// keeps the page the action grid shows and the pending cursor action (an order that waits
// for the player's next click), and it is the window toolkit's modifier key (the keyboard's
// Shift test) that makes text entries extend selections and step by words.
#pragma once

#include <cstdint>

#include "engine/directx/direct_input.h"
#include "engine/window/window_services.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class Entity;

// The pages of the action grid.
struct ActionGridState {
    enum Enum : int {
        Root = 0,
        ManageSquadrons,
        TitanInternals,
        CapitalShipInternals,
        CapitalShipTactics,
        TitanManagement,
        CapitalShipManagement,
        FrigateManagement0,
        FrigateManagement1,
        PlanetModuleManagementOrbit0,
        PlanetModuleManagementOrbit1,
        PlanetUpgradeManagement,
        StarBaseUpgradeManagement,
        Count
    };
};

// The capability a user action asks of a selected entity.
struct UserActionType {
    enum Enum : int {
        Any = 0,
        Titan,
        CapitalShip,
        Frigate,
        PlanetUpgrade,
        ResourceAsteroid,
        StarBase,
        UseAbility,
        Attack,
        BuildTitan,
        BuildCapitalShip,
        BuildFrigate,
        BuildPlanetModule,
        GroupHyperspace,
        Fleet,
        Move,
        Scuttle,
        Rename,
        ManageSquads,
        Unused19,
        Squad,
        SetRallyPoint,
        Stop,
        MoveToAttack,
        CombatShip,
        FleetLeader,
        Count
    };
};

struct PendingCursorActionState {
    enum Enum : int {
        None = 0,
        Attack,
        Move,
        UseAbility,
        PlaceModule,
        SetRallyPoint,
        Ping,
        PingAllyAttack,
        PingAllyDefend,
        Count
    };
};

// The order that waits for the next click: its state, and for a targeted ability or a module
// placement the entity and the ability slot or module type.
struct PendingCursorAction {
    int32_t m_State = PendingCursorActionState::None;
    Entity* m_pAbilityUser = nullptr;
    Entity* m_pPlanet = nullptr;
    int32_t m_AbilityIndex = -1;
    EntityDefName m_ModuleType;
};

// What a page change asks of the heads-up display: the action grid rebuilt for the current
// selection. The display installs itself; without it nothing is rebuilt.
class IActionGridDisplay {
public:
    virtual void RebuildActionGrid() = 0;

protected:
    ~IActionGridDisplay() = default;
};

class UserActionSystem : public WindowModifierKey {
public:
    UserActionSystem() = default;
    virtual ~UserActionSystem() = default;
    UserActionSystem(const UserActionSystem&) = delete;
    UserActionSystem& operator=(const UserActionSystem&) = delete;

    bool IsModifierHeld() const override { return g_DirectInput.IsShiftDown(); }

    // Replaces the user interface's pending cursor action with a fresh one of the state.
    void SetPendingActionState(int state);
    // Whether the selection supports the page (Root always); a value outside the pages is
    // reported and not valid.
    static bool IsActionGridStateValid(int state);
    // Stores the page (a page the selection does not support is reported, and stored all the
    // same) and has the action grid rebuilt.
    void SetActionGridState(int state);
    int GetActionGridState() const { return m_ActionGridState; }
    // The check after every change of the selection or of an owner: a pending cursor action
    // the selection no longer supports is cancelled, an unsupported page returns to Root, and
    // a sub-selected planet module that holds squads opens the squadron page.
    void ValidateActionStates();

    // What the action grid shows of the selection: -1 when no entity qualifies, 0 when the
    // entities differ, else 1 + the common value as the player sees it (queued changes
    // counted). The auto-attack range of the combat ships, the cohesion range of the fleets
    // the selected leaders lead.
    static int GetAutoAttackRangeState();
    static int GetCohesionRangeState();
    // Of the selected formation members: 0 when none moves with its formation, 2 when all
    // do, else 1.
    static int GetSelectionFlagState();

    int32_t m_LastPageChangeInputUpdate = -1;
    int32_t m_LastLaunchDockInputUpdate = -1;
    int32_t m_ActionGridState = ActionGridState::Root;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern UserActionSystem* g_UserActionSystem;

IActionGridDisplay* GetActionGridDisplay();
void SetActionGridDisplay(IActionGridDisplay* display);

}  // namespace Zorv
