// The input actions of the user action system: what a click on a HUD element or a grid hot key
// does with the user-input id it hands over.
#include "game/userinput/user_action_system.h"
#include "game/userinput/user_input_id.h"

namespace Zorv {

namespace {

IActionGridSlots* g_ActionGridSlots = nullptr;

using U = UserInputID;
using Page = ActionGridState;

// The page an opener shows, or -1.
int PageOpenedBy(int id) {
    switch (id) {
        case U::ACTION_CAPITALSHIP_OPENMANAGESQUADRONS: return Page::ManageSquadrons;
        case U::ACTION_TITAN_OPENMANAGEINTERNALS: return Page::TitanInternals;
        case U::ACTION_CAPITALSHIP_OPENMANAGEINTERNALS: return Page::CapitalShipInternals;
        case U::ACTION_CAPITALSHIP_OPENMANAGETACTICS: return Page::CapitalShipTactics;
        case U::ACTION_PLANET_OPENTITANMANAGEMENT: return Page::TitanManagement;
        case U::ACTION_PLANET_OPENCAPITALSHIPMANAGEMENT: return Page::CapitalShipManagement;
        case U::ACTION_PLANET_OPENFRIGATEMANAGEMENT0: return Page::FrigateManagement0;
        case U::ACTION_PLANET_OPENFRIGATEMANAGEMENT1: return Page::FrigateManagement1;
        case U::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0: return Page::PlanetModuleManagementOrbit0;
        case U::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1: return Page::PlanetModuleManagementOrbit1;
        case U::ActionPlanetOpenUpgradeManagement: return Page::PlanetUpgradeManagement;
        case U::ActionStarBaseOpenUpgradeManagement: return Page::StarBaseUpgradeManagement;
        default: return -1;
    }
}

bool IsPageCloser(int id) {
    switch (id) {
        case U::ACTION_CAPITALSHIP_CLOSEMANAGESQUADRONS:
        case U::ACTION_TITAN_CLOSEMANAGEINTERNALS:
        case U::ACTION_CAPITALSHIP_CLOSEMANAGEINTERNALS:
        case U::ACTION_CAPITALSHIP_CLOSEMANAGETACTICS:
        case U::ACTION_PLANET_CLOSETITANMANAGEMENT:
        case U::ACTION_PLANET_CLOSECAPITALSHIPMANAGEMENT:
        case U::ACTION_PLANET_CLOSEFRIGATEMANAGEMENT0:
        case U::ACTION_PLANET_CLOSEFRIGATEMANAGEMENT1:
        case U::ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT0:
        case U::ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT1:
        case U::ActionPlanetCloseUpgradeManagement:
        case U::ActionStarBaseCloseUpgradeManagement: return true;
        default: return false;
    }
}

}  // namespace

IActionGridSlots* GetActionGridSlots() { return g_ActionGridSlots; }
void SetActionGridSlots(IActionGridSlots* slots) { g_ActionGridSlots = slots; }

void UserActionSystem::HandleInputAction(int id, bool fromKey) {
    (void)fromKey;
    // The grid hot keys: the first digit is the column, the second the row.
    const bool left = id >= U::LeftClickActionGridButton00 && id < U::LeftClickActionGridButton00 + 10;
    const bool right = id >= U::RightClickActionGridButton00 && id < U::RightClickActionGridButton00 + 10;
    if (left || right) {
        const int cell = id - (left ? U::LeftClickActionGridButton00 : U::RightClickActionGridButton00);
        IActionGridSlots* slots = GetActionGridSlots();
        const int action = slots != nullptr ? slots->GetActionGridSlotAction(cell % 5, cell / 5, left ? 0 : 1) : -1;
        if (action != -1) HandleInputAction(action, true);
        return;
    }
    if (!IsActionAvailable(id, true) || !CanDoAction(id, true)) return;
    if (const int page = PageOpenedBy(id); page != -1) {
        SetGuardedActionGridState(page);
        return;
    }
    if (IsPageCloser(id)) {
        SetGuardedActionGridState(Page::Root);
        return;
    }
    if (id >= U::ACTION_CAPITALSHIP_ABILITY_0 && id <= U::ACTION_CAPITALSHIP_ABILITY_4) {
        UseAbility(id - U::ACTION_CAPITALSHIP_ABILITY_0);
    } else if (id >= U::ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_0 && id <= U::ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_4) {
        ToggleAbilityAutoCast(id - U::ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_0);
    } else if (id >= U::ACTION_CAPITALSHIP_ABILITY_UPGRADE_0 && id <= U::ACTION_CAPITALSHIP_ABILITY_UPGRADE_4) {
        IncreaseAbilityLevel(id - U::ACTION_CAPITALSHIP_ABILITY_UPGRADE_0);
    }
}

}  // namespace Zorv
