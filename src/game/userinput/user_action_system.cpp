/*
 * Keeps the action grid's page and the pending cursor action in step with the selection, and turns
 * input ids into entity types, upgrade slots and the range states the grid shows. Page changes go
 * through SetActionGridState, which stores the page and then asks the installed display to
 * rebuild. ValidateActionStates re-tests both pieces of state against the global selection and
 * falls back to None and Root. The type lookups read the stored page and the active player's race
 * lists, so their answers can change with either. The display, the button amounts and the user
 * interface may each be absent, and the code here checks for that before using the display or the
 * interface.
 */
#include "game/userinput/user_action_system.h"

#include "engine/debug/assert.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/player/ui_simulation_value.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"

namespace Zorv {

UserActionSystem* g_UserActionSystem = nullptr;

namespace {
// Both pointers are borrowed: nothing here deletes them, so whoever installs an object must clear
// or replace the pointer before that object goes away.
IActionGridDisplay* g_ActionGridDisplay = nullptr;
const ActionButtonAmounts* g_ActionButtonAmounts = nullptr;
}  // namespace

const ActionButtonAmounts* GetActionButtonAmounts() { return g_ActionButtonAmounts; }
void SetActionButtonAmounts(const ActionButtonAmounts* amounts) { g_ActionButtonAmounts = amounts; }

IActionGridDisplay* GetActionGridDisplay() { return g_ActionGridDisplay; }
void SetActionGridDisplay(IActionGridDisplay* display) { g_ActionGridDisplay = display; }

// The whole record is replaced first, so no ability user, planet, slot or module type survives
// from an earlier action. A caller that needs those fields must fill them after this call. Nothing
// happens without a user interface.
void UserActionSystem::SetPendingActionState(int state) {
    UserInterface* userInterface = GetUserInterface();
    if (userInterface == nullptr) return;
    userInterface->m_PendingCursorAction = PendingCursorAction();
    userInterface->m_PendingCursorAction.m_State = state;
}

namespace {

// Asks for the one entity that would act for the type, while AnySelectedCan asks whether the list
// of entities for it has any member.
bool HasActionEntity(int type) { return g_Selection.GetActionEntity(type) != nullptr; }
bool AnySelectedCan(int type) { return !g_Selection.GetEntitiesForAction(type).IsEmpty(); }

// A setting as the player sees it: the newest change sent and not yet carried out, else the
// value itself.
int ShownValue(const DynamicVector<int>& queue, int value) {
    // With a value of 1 and queued changes 2 then 0, the result is 0 while queued values may be
    // shown, and 1 otherwise.
    return !queue.IsEmpty() && MayShowQueuedValues() ? queue[queue.Size() - 1] : value;
}

int ShownAutoAttackRange(const Entity* entity) {
    const IAttacker* attacker = entity->GetIAttackerPtr();
    return attacker != nullptr ? ShownValue(attacker->autoAttackRangeQueue, attacker->GetAutoAttackRange()) : -1;
}

// The range belongs to the fleet and not to the ship, so it is reached through the ship's fleet
// membership. A missing link anywhere on the way gives -1.
int ShownCohesionRange(const Entity* entity) {
    const IFleetMember* member = entity->GetIFleetMemberPtr();
    const Entity* fleet = member != nullptr ? member->GetFleet() : nullptr;
    const IFleet* part = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
    return part != nullptr ? ShownValue(part->cohesionRangeQueue, part->cohesionRange) : -1;
}

// -1 for no entity, 0 for differing values, else 1 + the common value (0..2).
template <class Read>
int RangeState(int type, Read read) {
    const Selection::EntityList entities = g_Selection.GetEntitiesForAction(type);
    if (entities.IsEmpty()) return -1;
    const int first = read(*entities.Begin());
    int state = -1;
    // Shifting 0..2 up to 1..3 keeps 0 free to mean differing values: reads of 1 and 1 give 2,
    // reads of 1 and 2 give 0. A first read outside the range, such as the readers' -1, is
    // reported and leaves the state at -1.
    if (first >= 0 && first <= 2) {
        state = 1 + first;
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    // Entities without an order part have no say in whether the values agree.
    for (Entity* entity : entities) {
        if (entity->GetIOrderPtr() == nullptr) continue;
        if (read(entity) != first) return 0;
    }
    return state;
}

}  // namespace

bool UserActionSystem::IsActionGridStateValid(int state) {
    switch (state) {
        case ActionGridState::Root: return true;
        // The squadron page is the one page tested against the list of capable entities; the
        // others below need an action entity.
        case ActionGridState::ManageSquadrons: return AnySelectedCan(UserActionType::ManageSquads);
        case ActionGridState::TitanInternals: return HasActionEntity(UserActionType::Titan);
        case ActionGridState::CapitalShipInternals: return HasActionEntity(UserActionType::CapitalShip);
        case ActionGridState::CapitalShipTactics: return HasActionEntity(UserActionType::CombatShip);
        case ActionGridState::TitanManagement: return HasActionEntity(UserActionType::BuildTitan);
        case ActionGridState::CapitalShipManagement: return HasActionEntity(UserActionType::BuildCapitalShip);
        case ActionGridState::FrigateManagement0:
        case ActionGridState::FrigateManagement1: return HasActionEntity(UserActionType::BuildFrigate);
        case ActionGridState::PlanetModuleManagementOrbit0:
        case ActionGridState::PlanetModuleManagementOrbit1: return HasActionEntity(UserActionType::BuildPlanetModule);
        case ActionGridState::PlanetUpgradeManagement: return HasActionEntity(UserActionType::PlanetUpgrade);
        case ActionGridState::StarBaseUpgradeManagement: return HasActionEntity(UserActionType::StarBase);
        default:
            ZV_ASSERT_MSG(false, u"false");
            return false;
    }
}

void UserActionSystem::SetActionGridState(int state) {
    ZV_ASSERT_MSG(IsActionGridStateValid(state), u"IsActionGridStateValid(state)");
    // Stored before the rebuild, so a display that reads the page while rebuilding gets the new
    // one.
    m_ActionGridState = state;
    if (IActionGridDisplay* display = GetActionGridDisplay()) display->RebuildActionGrid();
}

// The order matters: the pending action is settled first, then the page falls back to Root if
// needed, and the squadron page is applied last so that it overrides whatever page the earlier
// step left.
void UserActionSystem::ValidateActionStates() {
    if (UserInterface* userInterface = GetUserInterface()) {
        const PendingCursorAction& pending = userInterface->m_PendingCursorAction;
        bool keep = true;
        switch (pending.m_State) {
            // Neither of these depends on the selection, so a selection change never cancels them.
            case PendingCursorActionState::None:
            case PendingCursorActionState::Ping: break;
            case PendingCursorActionState::Attack: keep = AnySelectedCan(UserActionType::Attack); break;
            case PendingCursorActionState::Move: keep = AnySelectedCan(UserActionType::Move); break;
            case PendingCursorActionState::UseAbility:
                // Being able to use some ability is not enough: the stored slot index belongs to
                // the stored user, so a different action entity cancels the action. The module
                // placement below is tied to its planet in the same way.
                keep = g_Selection.GetActionEntity(UserActionType::UseAbility) == pending.m_pAbilityUser;
                break;
            case PendingCursorActionState::PlaceModule:
                keep = g_Selection.GetActionEntity(UserActionType::BuildPlanetModule) == pending.m_pPlanet;
                break;
            case PendingCursorActionState::SetRallyPoint: keep = HasActionEntity(UserActionType::SetRallyPoint); break;
            case PendingCursorActionState::PingAllyAttack:
            // Passing false asks about the selection alone, whatever grid page is open.
            case PendingCursorActionState::PingAllyDefend: keep = IsAllyPingAvailable(false); break;
            default: ZV_ASSERT_MSG(false, u"false"); break;
        }
        if (!keep) SetPendingActionState(PendingCursorActionState::None);
    }
    if (!IsActionGridStateValid(m_ActionGridState)) SetActionGridState(ActionGridState::Root);
    const Entity* squadEntity = g_Selection.GetActionEntity(UserActionType::ManageSquads);
    if (squadEntity != nullptr && squadEntity->GetIPlanetModulePtr() != nullptr) {
        SetActionGridState(ActionGridState::ManageSquadrons);
    }
}

// The update number is recorded before the page changes, and only calls through this method are
// limited. Direct calls to SetActionGridState, such as those of the validation, still take effect
// in the same update.
bool UserActionSystem::SetGuardedActionGridState(int state) {
    if (m_LastPageChangeInputUpdate == g_UserInputUpdateCount) return true;
    m_LastPageChangeInputUpdate = g_UserInputUpdateCount;
    SetActionGridState(state);
    return true;
}

namespace {

// Returns a pointer into the player definition, not a copy, and null when the player, its player
// part or its definition is missing.
const PlayerDefEntities* ActiveRaceEntities() {
    const Entity* player = UserActionSupport::GetActivePlayer();
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    const IPlayerDef* def = part != nullptr ? part->GetPlayerDef() : nullptr;
    return def != nullptr ? &def->entities : nullptr;
}

// A race's page may hold fewer entries than the ten slots the ids can address, so a slot beyond
// its end gives an empty name.
EntityDefName EntryOf(const PlayerDefEntities::Page& page, int slot) {
    if (slot < 0 || slot >= page.Size()) return EntityDefName();
    return page[slot];
}

bool InRange(int id, int first, int last) {
    if (id >= first && id <= last) return true;
    ZV_ASSERT_MSG(false, u"false");
    return false;
}

}  // namespace

// The twenty ids form two blocks of ten over the same slots, so 147 and 157 both give slot 3.
EntityDefName UserActionSystem::GetTitanTypeForAction(int id, bool onGridPage) const {
    if (!InRange(id, 144, 163)) return EntityDefName();
    if (onGridPage && m_ActionGridState != ActionGridState::TitanManagement) return EntityDefName();
    const PlayerDefEntities* race = ActiveRaceEntities();
    return race != nullptr ? EntryOf(race->titanInfo.page, (id - 144) % 10) : EntityDefName();
}

EntityDefName UserActionSystem::GetCapitalShipTypeForAction(int id, bool onGridPage) const {
    if (!InRange(id, 164, 183)) return EntityDefName();
    if (onGridPage && m_ActionGridState != ActionGridState::CapitalShipManagement) return EntityDefName();
    const PlayerDefEntities* race = ActiveRaceEntities();
    return race != nullptr ? EntryOf(race->capitalShipInfo.page, (id - 164) % 10) : EntityDefName();
}

EntityDefName UserActionSystem::GetFrigateTypeForAction(int id) const {
    if (!InRange(id, 184, 203)) return EntityDefName();
    // Stays -1 on any other grid page, which makes the result empty. The id carries only the slot:
    // 196 gives slot 2 of whichever frigate page is shown.
    int page = -1;
    if (m_ActionGridState == ActionGridState::FrigateManagement0) page = 0;
    if (m_ActionGridState == ActionGridState::FrigateManagement1) page = 1;
    const PlayerDefEntities* race = ActiveRaceEntities();
    if (page < 0 || race == nullptr) return EntityDefName();
    return EntryOf(race->frigateInfo.pages[page], (id - 184) % 10);
}

EntityDefName UserActionSystem::GetPlanetModuleTypeForAction(int id, bool onGridPage) const {
    if (!InRange(id, 204, 243)) return EntityDefName();
    // Each block of twenty ids (build, then cancel) holds ten slots of orbit 0, then ten of
    // orbit 1.
    const int inBlock = (id - 204) % 20;
    // For id 237 the place in the block is 33 % 20 = 13, which gives orbit 1 and slot 3.
    const int orbit = inBlock / 10;
    const int page = orbit == 0 ? ActionGridState::PlanetModuleManagementOrbit0 : ActionGridState::PlanetModuleManagementOrbit1;
    if (onGridPage && m_ActionGridState != page) return EntityDefName();
    const PlayerDefEntities* race = ActiveRaceEntities();
    return race != nullptr ? EntryOf(race->planetModuleInfo.pages[orbit], inBlock % 10) : EntityDefName();
}

// One block of ten ids, so the offset is the slot itself: 128 gives 4. The star base range below
// has two blocks and needs the remainder, so 338 and 348 both give 0.
int UserActionSystem::GetTitanUpgradeIndexForAction(int id) { return InRange(id, 124, 133) ? id - 124 : -1; }

int UserActionSystem::GetStarBaseUpgradeIndexForAction(int id) { return InRange(id, 338, 357) ? (id - 338) % 10 : -1; }

int UserActionSystem::GetAutoAttackRangeState() { return RangeState(UserActionType::CombatShip, ShownAutoAttackRange); }

int UserActionSystem::GetCohesionRangeState() { return RangeState(UserActionType::FleetLeader, ShownCohesionRange); }

int UserActionSystem::GetSelectionFlagState() {
    int count = 0;
    const Selection::EntityList entities = g_Selection.GetEntitiesForAction(UserActionType::GroupHyperspace);
    for (Entity* entity : entities) {
        const IFormationMember* member = entity->GetIFormationMemberPtr();
        if (member != nullptr && member->moveWithFormation) ++count;
    }
    // Tested first because an empty selection would otherwise match its size of 0 and return 2. An
    // entity without a formation part still counts in the size, so it holds the result at 1 or
    // below.
    if (count == 0) return 0;
    return count == entities.Size() ? 2 : 1;
}

}  // namespace Zorv
