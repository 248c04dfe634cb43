// The user action system: the interface state between the user inputs and the selection. It
// keeps the page the action grid shows and the pending cursor action (an order that waits
// for the player's next click), and it is the window toolkit's modifier key (the keyboard's
// Shift test) that makes text entries extend selections and step by words.
#pragma once

#include <cstdint>

#include "engine/datastructures/list.h"
#include "engine/math/vector.h"
#include "engine/directx/direct_input.h"
#include "engine/window/window_services.h"
#include "game/core/action_grid_validation.h"
#include "game/entity/entity_def.h"
#include "game/userinput/user_input_system.h"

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

// The amount buttons of the NPC screen that the market and bounty actions read: a press moves
// a value by the small amount, or by the large one while Shift is held. The screen installs
// its amounts; without them every amount is 0.
struct ActionButtonAmounts {
    ButtonPressAmount bucketQuantityButtonPressAmount;
    ButtonPressAmount bucketPriceButtonPressAmount;
    ButtonPressAmount buyButtonPressAmount;
    ButtonPressAmount sellButtonPressAmount;
    ButtonPressAmount changeBountyButtonPressAmount;
};

// What the input actions ask of the heads-up display beyond its screens and the action grid's
// slots (IActionGridSlots): the empire window's lists of owned entities and its node requests,
// and the rename window. The display installs itself; without it every list is empty and the
// requests change nothing.
class IInputActionDisplay {
public:
    // The active player's owned entities of the empire window's category 0..9, in its order.
    virtual List<Entity*> GetOwnedEntitiesOfCategory(int category) const = 0;
    // 0 collapse all nodes, 1 expand all, 2 expand the selected node; acted on at the
    // window's next update.
    virtual void RequestEmpireWindowNodes(int request) = 0;
    // Closes the rename window when it is open, else opens it for the entity with its name
    // in the entry and the keyboard focus there, and tells it that its visibility changed.
    virtual void ToggleRenameWindow(Entity* entity) = 0;

protected:
    ~IInputActionDisplay() = default;
};

class UserActionSystem : public WindowModifierKey, public IActionGridValidation {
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
    // After the entity's spendable points changed: the titan page of the selection's titan
    // action entity once it has no upgrade points left, or the capital-ship ability page of
    // its capital-ship action entity once it has no ability points left (queued changes
    // counted), returns to Root and the grid is set up again.
    void ValidateActionGridForEntity(const Entity* entity) override;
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


    // A page change of an input action that opens or closes a build or upgrade page: at most
    // one per input update. A second one in the same update changes nothing; true either way
    // (the action counts as handled).
    bool SetGuardedActionGridState(int state);

    // ---- Which entity type or upgrade a build, cancel or upgrade input id stands for ----
    // The active player's race's list entry of the id's slot, empty when the page condition
    // fails (onGridPage asks for the id's page; the frigate lookup always reads the page
    // shown), the slot lies past the list's end or the id is outside the range (reported).
    EntityDefName GetTitanTypeForAction(int id, bool onGridPage) const;
    EntityDefName GetCapitalShipTypeForAction(int id, bool onGridPage) const;
    EntityDefName GetFrigateTypeForAction(int id) const;
    EntityDefName GetPlanetModuleTypeForAction(int id, bool onGridPage) const;
    // The upgrade slot of the id; -1 (reported) outside the range.
    static int GetTitanUpgradeIndexForAction(int id);
    static int GetStarBaseUpgradeIndexForAction(int id);

    // ---- Availability: whether the action of an id applies to the selection ----
    // With onGridPage, an action of a grid page counts only while that page is shown.
    bool IsActionAvailable(int id, bool onGridPage) const;
    // Whether the action can be performed for the current selection, on any grid page.
    bool IsActionEnabled(int id) const { return IsActionAvailable(id, false); }
    bool IsLaunchOrDockSquadTypeAvailable(int squadType, bool isLaunch, bool onGridPage) const;
    bool IsLaunchOrDockSquadAvailable(bool isLaunch, bool onGridPage) const;
    bool IsSquadTypeAvailable(int squadType, bool onGridPage) const;
    bool IsAbilityAvailable(int slot, bool onGridPage) const;
    bool HasPlanetModuleTypeForAction(int id, bool onGridPage) const;
    bool IsPlanetUpgradeAvailable(int path, bool onGridPage) const;
    bool IsPlanetUpgradeCancelAvailable(int ignored, bool onGridPage) const;
    bool IsResourceAsteroidActionAvailable(bool onGridPage) const;
    bool IsFrigateBuilderActionAvailable(int ignored, bool onGridPage) const;
    // The sub-selected entity belongs to another player the active player is friendly to.
    bool IsAllyPingAvailable(bool onGridPage) const;

    // ---- Readiness: whether an available action can be carried out now ----
    // With report, the refusing test shows its reason to the player.
    bool CanDoAction(int id, bool report) const;
    static bool CanLaunchOrDockSquads(int ignored, bool report);
    static bool CanChangeSquadRequest(int squadType, bool report);
    static bool CanUseAbility(int slot, bool report);
    static bool CanIncreaseAbilityLevel(int slot, bool report);
    static bool CanIncreasePlanetUpgrade(int path, bool report);
    static bool CanDecreasePlanetUpgrade(int path);
    static bool CanBuildFrigatesNow(int ignored, bool report);
    // The active player has not lost; false without an active player.
    static bool IsActivePlayerInGame();

    // ---- The actions: each sends its command with the local player as sender ----
    // Launch and dock commands go at most once per input update.
    void LaunchOrDockSquadType(int squadType, bool isLaunch);
    void LaunchOrDockSquads(bool isLaunch);
    // The build count per press of separate one-squad requests.
    static void IncreaseSquadRequest(int squadType);
    static void DecreaseSquadRequest(int squadType);
    // An ability that needs a target or a point waits for the next click; any other is used
    // at once.
    void UseAbility(int slot);
    // Sets every selected copy of the slot's ability to the opposite of the action entity's.
    static void ToggleAbilityAutoCast(int slot);
    static void IncreaseAbilityLevel(int slot);
    static void ChangeQueuedPurchasedLevel(bool doIncrease);
    // Placed automatically (by the settings) or waiting for the click that places it.
    void BuildPlanetModule(int id);
    void CancelPlanetModules(int id);
    // The planet's modules of the type still being built and not being scuttled, earliest
    // first, at most maximum.
    static List<Entity*> GetCancellablePlanetModules(const EntityDefName& name, int maximum);
    static int GetBuildCountPerPress();
    static void ChangePlanetUpgrade(int path, bool doIncrease);
    void QueueStarBaseUpgrade(int id, bool isIncrease);
    // Market trades of the active player; resource 1 metal, 2 crystal.
    static void BuyResource(int resource);
    static void SellResource(int resource);
    static void ChangeMarketBucketQuantity(int resource, bool increase);
    static void ChangeMarketBucketPrice(int resource, bool increase);
    // The player to raise a bounty on, or -1.
    static int GetBountyTargetPlayer();
    // The quick pirate panel's target: -1 without an active player or while the pirates are
    // inactive; else, of the other normal players still in the game that the pirates may
    // target and that hold no mutual peace treaty with the active player (any of them when
    // every other player still in the game holds one), the one with the greatest bounty
    // (queued changes counted). A player with no bounty at all is taken while none is
    // chosen, and whenever it is the pirates' current first target.
    static int GetHighestEnemy();
    // Raises the bounty on the player by the current bounty press amount; nothing for -1.
    static void IncreaseBountyOnPlayer(int playerIndex);
    // Whether a press moves an amount by its large step (Shift held).
    static bool IsLargeStepHeld();
    // The active player exists and has not lost.
    static bool IsActivePlayerPlaying();

    // ---- Checks of an order's target, each telling the player why not when report is set ----
    // With requireSameGravityWell the two must belong to one orbit body's well; a planet is
    // attacked only by a bomber that may bomb it; anything else by the attacker's own rules.
    static bool CanAttackTarget(const Entity* attacker, const Entity* target, bool requireSameGravityWell,
                                bool report);
    // Whether one of the attackers can; when none can, only the first one's reason is shown.
    static bool CanAnyAttackTarget(const List<Entity*>& attackers, const Entity* target, bool requireSameGravityWell,
                                   bool report);
    // Whether at least one mover can go to the target; only the first failing mover reports
    // its own reason, and the order as a whole is refused when there are no movers or none of
    // them can leave its gravity well.
    static bool CheckMoversCanTravel(const List<Entity*>& movers, const Entity* target, bool report);
    // The ability in the entity's slot accepts the target and may be used now; both checks
    // report.
    static bool CanUseAbilityOnTarget(const Entity* entity, const Entity* target, int slot, bool report);
    // The attack order's acknowledgement, spoken by the attack's action entity or the first
    // attacker.
    static void PlayAttackAcknowledgement(const List<Entity*>& attackers);

    // ---- Input actions: the one entry of key bindings and the display's buttons ----
    // Carries out the input's action unless the pre-filter refuses it (false); afterwards the
    // button sound and the tutorial's note. checkInputFocus: the action comes from a key.
    virtual bool HandleInputAction(int id, bool checkInputFocus);
    // True when the action is refused: typing, an open debug menu or the profiler card (for
    // keys, except the always-allowed ids), a front-end screen, or an action the selection
    // cannot do or not now (the reason then shown).
    bool IsInputActionBlocked(int id, bool checkInputFocus) const;
    // The ids neither typing nor a debug window blocks.
    static bool IsAlwaysAllowedInputAction(int id);
    // The selection becomes the empire window's list of the category 0..9.
    static void SelectOwnedEntitiesOfCategory(int category);

    // ---- A pending cursor action finished on the clicked entity ----
    // With canApply given, only whether the click would be taken is stored there (nothing
    // sent, no reason shown); without it the target is checked with reasons shown and the
    // command goes out. The stop-all flag of each command is clear while Shift is held.
    // Attackers attack the target; at a planet the movers outside its well that cannot bomb it
    // are also sent there.
    static void ApplyAttack(bool* canApply, Entity* target);
    // One attack order for those of the clicked targets any attacker can attack.
    static void ApplyAttackToTargets(Entity* clickedEntity, const List<Entity*>& targets);
    // Movers go to the target; at an unfinished module, the selected constructors of its
    // planet build it instead.
    static void ApplyMove(bool* canApply, Entity* target);
    // Takes out of movers (and of the leader role) every constructor at the unfinished
    // module's planet and orders it to build the module.
    static void RedirectConstructorsToModule(Entity*& leader, List<Entity*>& movers, Entity* target);
    static void ApplyUseAbility(bool* canApply, Entity* target, Entity* user, int slot);
    // An ability aimed at a point: the target's position moved by the offset.
    static void ApplyUseAbilityAtOffset(Entity* user, int slot, Entity* target, const Vector3& offset);
    static void ApplyPlaceModule(bool* canApply, Entity* slotEntity, const EntityDefName& type, Entity* planet);
    // Any entity is taken; none clears the rally point.
    static void ApplySetRallyPoint(bool* canApply, Entity* target);
    static void ApplyPing(bool* canApply, Entity* target);
    // Request type 0 attack, 1 defend, 2 stop; the target's orbit body is the place named.
    static void ApplyPingAlly(bool* canApply, Entity* target, int requestType);

    int32_t m_LastPageChangeInputUpdate = -1;
    int32_t m_LastLaunchDockInputUpdate = -1;
    int32_t m_ActionGridState = ActionGridState::Root;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern UserActionSystem* g_UserActionSystem;

const ActionButtonAmounts* GetActionButtonAmounts();
void SetActionButtonAmounts(const ActionButtonAmounts* amounts);

// The action grid's slots as the grid hot keys read them: the action of the first (0) or
// second (1) button of the slot at column x, row y; -1 for none. The bottom bar's grid window
// installs itself.
class IActionGridSlots {
public:
    virtual int GetActionGridSlotAction(int x, int y, int button) = 0;

protected:
    ~IActionGridSlots() = default;
};

IActionGridSlots* GetActionGridSlots();
void SetActionGridSlots(IActionGridSlots* slots);

IActionGridDisplay* GetActionGridDisplay();

IInputActionDisplay* GetInputActionDisplay();
void SetInputActionDisplay(IInputActionDisplay* display);
void SetActionGridDisplay(IActionGridDisplay* display);

}  // namespace Zorv
