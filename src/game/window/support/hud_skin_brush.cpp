/*
 * Turns a HUD skin role index into the brush that one race's skin data holds for it, and turns
 * other keys into such an index first. User-input actions and order types each have a role
 * function giving the index and a brush function passing it on; group-move states and resources
 * are added to a base role. These paths all end in GetHUDSkinBrush, which picks the race and
 * checks the range before it reads the brush array. An index of -1 travels along the chain as "no
 * role" and comes out as a null brush.
 */
#include "game/window/support/hud_skin_brush.h"

#include "engine/debug/assert.h"
#include "engine/window/brush_ref.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/support/orders/order_type.h"
#include "game/player/hud_skin_race.h"
#include "game/player/player_data_def.h"
#include "game/player/player_system.h"

namespace Zorv {

// The index is not checked here: a null name from PlayerHUDSkinData is reported and still
// returned, so a caller must be ready for null.
const Char* GetHUDSkinBrushName(int index) {
    const Char* name = PlayerHUDSkinData::GetSkinBrushName(index);
    ZV_ASSERT_MSG(name != nullptr, u"false");
    return name;
}

// The inverse of GetHUDSkinBrushName, done as a linear search in which the first equal name wins.
// An unknown name is not reported, unlike an unknown index there, so the caller decides whether -1
// is an error.
int FindHUDSkinBrush(const Char* name) {
    if (name == nullptr) return -1;
    for (int i = 0; i < HUDSkinBrush::Count; ++i) {
        if (StringLibrary::Compare(PlayerHUDSkinData::GetSkinBrushName(i), name) == 0) return i;
    }
    return -1;
}

namespace {

// The race whose skin the HUD wears: the local player's, else the first race's.
const IPlayerDef* SkinRace() {
    // Without a game there is no player system to ask; the null race then makes GetHUDSkinBrush
    // give no brush.
    if (g_Game == nullptr) return nullptr;
    return GetHUDSkinRace(g_Game->GetPlayerSystem());
}

// One row of the table below. The role is kept by name and not by index, so a row does not depend
// on where the role stands in the skin data. Both pointers refer to string literals and own
// nothing.
struct NamedRole {
    const Char* id;
    const Char* role;
};

// Ids are matched as text, so a row must carry the exact id the caller passes, whichever of the
// two spelling styles it uses. Two ids may share a role: the capital ship and the titan
// "OPENMANAGEINTERNALS" actions both show UserActionIconOpenShipAbilityManagement. An id listed
// twice would only ever use its first row.
constexpr NamedRole kUserInputRoles[] = {
    {u"ActionIncreaseGameSpeed", u"UserActionIconIncreaseGameSpeed"},
    {u"ActionDecreaseGameSpeed", u"UserActionIconDecreaseGameSpeed"},
    {u"ActionOpenGameMenuScreen", u"UserActionIconOpenEscapeMenuScreen"},
    {u"ActionOpenPlayerScreen", u"UserActionIconOpenPlayerScreen"},
    {u"ActionOpenResearchScreen", u"UserActionIconOpenResearchScreen"},
    {u"ActionOpenNPCScreen", u"UserActionIconOpenNPCScreen"},
    {u"ActionOpenRelationshipsScreen", u"UserActionIconOpenRelationshipsScreen"},
    {u"ActionCameraToggleZoomToCursor", u"UserActionIconToggleZoomToCursor"},
    {u"ACTION_CAPITALSHIP_OPENMANAGESQUADRONS", u"UserActionIconOpenSquadManagement"},
    {u"ACTION_CAPITALSHIP_CLOSEMANAGESQUADRONS", u"UserActionIconCloseSquadManagement"},
    {u"ACTION_CAPITALSHIP_OPENMANAGEINTERNALS", u"UserActionIconOpenShipAbilityManagement"},
    {u"ACTION_CAPITALSHIP_CLOSEMANAGEINTERNALS", u"UserActionIconCloseShipAbilityManagement"},
    {u"ACTION_CAPITALSHIP_OPENMANAGETACTICS", u"UserActionIconOpenShipTacticsManagement"},
    {u"ACTION_CAPITALSHIP_CLOSEMANAGETACTICS", u"UserActionIconCloseShipTacticsManagement"},
    {u"ACTION_TITAN_OPENMANAGEINTERNALS", u"UserActionIconOpenShipAbilityManagement"},
    {u"ACTION_TITAN_CLOSEMANAGEINTERNALS", u"UserActionIconCloseShipAbilityManagement"},
    {u"ActionOpenRenameWindow", u"UserActionIconOpenRenameWindow"},
    {u"ACTION_CAPITALSHIP_ATTACK", u"UserActionIconAttack"},
    {u"ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE", u"UserActionIconChangeAutoAttackRange"},
    {u"ACTION_FLEET_CHANGECOHESIONRANGE", u"UserActionIconChangeCohesionRange"},
    {u"ActionCreateFleet", u"UserActionIconCreateFleet"},
    {u"ActionDisbandFleet", u"UserActionIconDisbandFleet"},
    {u"ActionRetreat", u"UserActionIconRetreat"},
    {u"ACTION_CAPITALSHIP_STOP", u"UserActionIconStop"},
    {u"ActionToggleScuttle", u"UserActionIconToggleScuttle"},
    {u"ACTION_CAPITALSHIP_PURCHASENEXTLEVEL", u"UserActionIconPurchaseCapitalShipLevel"},
    {u"ACTION_PLANET_OPENTITANMANAGEMENT", u"UserActionIconOpenPlanetTitanManagement"},
    {u"ACTION_PLANET_CLOSETITANMANAGEMENT", u"UserActionIconClosePlanetTitanManagement"},
    {u"ACTION_PLANET_OPENCAPITALSHIPMANAGEMENT", u"UserActionIconOpenPlanetCapitalShipManagement"},
    {u"ACTION_PLANET_CLOSECAPITALSHIPMANAGEMENT", u"UserActionIconClosePlanetCapitalShipManagement"},
    {u"ACTION_PLANET_OPENFRIGATEMANAGEMENT0", u"UserActionIconOpenPlanetFrigateManagement0"},
    {u"ACTION_PLANET_CLOSEFRIGATEMANAGEMENT0", u"UserActionIconClosePlanetFrigateManagement0"},
    {u"ACTION_PLANET_OPENFRIGATEMANAGEMENT1", u"UserActionIconOpenPlanetFrigateManagement1"},
    {u"ACTION_PLANET_CLOSEFRIGATEMANAGEMENT1", u"UserActionIconClosePlanetFrigateManagement1"},
    {u"ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0", u"UserActionIconOpenModulePage0"},
    {u"ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT0", u"UserActionIconCloseModulePage0"},
    {u"ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1", u"UserActionIconOpenModulePage1"},
    {u"ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT1", u"UserActionIconCloseModulePage1"},
    {u"ActionPlanetOpenUpgradeManagement", u"UserActionIconOpenPlanetUpgradeManagement"},
    {u"ActionPlanetCloseUpgradeManagement", u"UserActionIconClosePlanetUpgradeManagement"},
    {u"ActionPlanetUpgradePopulation", u"UserActionIconUpgradePlanetPopulation"},
    {u"ActionPlanetUpgradeInfrastructure", u"UserActionIconUpdatePlanetInfrastructure"},
    {u"ActionPlanetUpgradeCivilianModules", u"UserActionIconUpgradePlanetCivilianModules"},
    {u"ActionPlanetUpgradeTacticalModules", u"UserActionIconUpgradePlanetTacticalModules"},
    {u"ActionPlanetUpgradeHome", u"UserActionIconUpgradePlanetHome"},
    {u"ActionPlanetUpgradeArtifactLevel", u"UserActionIconUpgradePlanetArtifactLevel"},
    {u"ActionPlanetUpgradeSocial", u"UserActionIconUpgradePlanetSocial"},
    {u"ActionPlanetUpgradeIndustry", u"UserActionIconUpgradePlanetIndustry"},
    {u"ActionPlanetUpgradeSmuggler", u"UserActionIconUpgradePlanetSmuggler"},
    {u"ActionBuildResourceAsteroidExtractor", u"UserActionIconBuildResourceAsteroidExtractor"},
    {u"ActionToggleIsAutoPlaceModuleActive", u"UserActionIconToggleIsAutoPlaceModuleActive"},
    {u"ActionToggleEmpireWindowStacked", u"UserActionIconToggleEmpireWindowStacked"},
    {u"ActionPing", u"UserActionIconPing"},
    {u"ActionPingAllyAttack", u"UserActionIconPingAllyAttack"},
    {u"ActionPingAllyDefend", u"UserActionIconPingAllyDefend"},
    {u"ActionPingAllyStop", u"UserActionIconPingAllyStop"},
    {u"ActionSetRallyPoint", u"UserActionIconSetRallyPoint"},
    {u"ActionStarBaseOpenUpgradeManagement", u"UserActionIconOpenStarBaseUpgradeManagement"},
    {u"ActionStarBaseCloseUpgradeManagement", u"UserActionIconCloseStarBaseUpgradeManagement"},
};

}  // namespace

// The mappings below all come through here, so a change to the choice of race or to the checks
// reaches every one of them.
Brush* GetHUDSkinBrush(int index) {
    // Tested before the range check because -1 is an ordinary answer of the mappings; without this
    // line it would be reported as a bad index.
    if (index == HUDSkinBrush::Invalid) return nullptr;
    // Guards the array read below: 186 is the last index that passes, 187 is reported and gives
    // null.
    if (index < 0 || index >= HUDSkinBrush::Count) {
        ZV_ASSERT_MSG(false, u"index >= 0 && index < HUDSkinBrush::Count");
        return nullptr;
    }
    const IPlayerDef* race = SkinRace();
    if (race == nullptr) return nullptr;
    // A reference resolves once and caches its brush; the race's data are otherwise untouched.
    return const_cast<BrushRef&>(race->hudSkinData.skinBrushes[index]).GetBrush();
}

// Two text lookups in a row: the id gives a role name from the table, and the name gives the
// index. "ActionRetreat" leads to "UserActionIconRetreat" and then to that role's place in the
// skin data.
int GetUserInputIconRole(const Char* mappingId) {
    if (mappingId != nullptr) {
        for (const NamedRole& entry : kUserInputRoles) {
            // The first matching row ends the search even if its role name is unknown to the skin
            // data. Such a row gives -1 without the report below, so a misspelt role name shows up
            // only as a missing icon.
            if (StringLibrary::Compare(entry.id, mappingId) == 0) return FindHUDSkinBrush(entry.role);
        }
    }
    // Reached by a null id and by an id that has no row.
    ZV_ASSERT_MSG(false, u"false");
    return HUDSkinBrush::Invalid;
}

// Both text searches run on every call; a caller that needs the brush often can keep the index
// from GetUserInputIconRole and pass it to GetHUDSkinBrush.
Brush* GetUserInputIconBrush(const Char* mappingId) { return GetHUDSkinBrush(GetUserInputIconRole(mappingId)); }

Brush* GetGroupMoveStateBrush(int state) {
    // The state must be checked before the addition: a state of 3 would otherwise land on a valid
    // index that belongs to some other role.
    if (state < 0 || state > 2) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    // Relies on the three state roles standing next to each other in the order none, some, all:
    // GroupMoveStateNone is 30, so state 2 reads role 32.
    return GetHUDSkinBrush(HUDSkinBrush::GroupMoveStateNone + state);
}

Brush* GetResourceHUDIconBrush(int resource) {
    if (resource < 0 || resource > 2) return nullptr;
    // The same scheme with ResourceHUDIconCredits at 79: metal (1) reads role 80 and crystal (2)
    // role 81, so these roles must stay adjacent and in this order.
    return GetHUDSkinBrush(HUDSkinBrush::ResourceHUDIconCredits + resource);
}

// Folds many order types into five icons. The automatic variants share the icon of the order they
// belong to.
int GetOrderTypeInfoCardIconRole(int orderType) {
    switch (orderType) {
        // No order is a case of its own with an icon (role 97), which keeps it apart from an
        // unmapped type, whose answer is -1.
        case OrderType::NONE:
            return HUDSkinBrush::OrderInfoCardIconNone;
        case OrderType::ATTACK:
        case OrderType::ATTACKAUTO:
        case OrderType::BOMB:
        case OrderType::BOMBAUTO:
            return HUDSkinBrush::OrderInfoCardIconAttack;
        // Docking, launching, leaving a gravity well and the envoy's espionage order have no icon
        // of their own and share the move icon.
        case OrderType::EXPLORE:
        case OrderType::MOVETOLERANCE:
        case OrderType::MOVEARBITRARY:
        case OrderType::MOVEARBITRARYAUTO:
        case OrderType::DOCK:
        case OrderType::AUTODOCK:
        case OrderType::LAUNCH:
        case OrderType::FORCEHYPERSPACE:
        case OrderType::EXITGRAVITYWELL:
        case OrderType::ENVOYESPIONAGE:
            return HUDSkinBrush::OrderInfoCardIconMove;
        case OrderType::USETARGETABILITY:
        case OrderType::USETARGETABILITYAUTO:
            return HUDSkinBrush::OrderInfoCardIconAbility;
        case OrderType::Retreat:
            return HUDSkinBrush::OrderInfoCardIconRetreat;
        // An order type added to the enum ends here until it gets a case above.
        default:
            ZV_ASSERT_MSG(false, u"false");
            return HUDSkinBrush::Invalid;
    }
}

// An unmapped type is reported once, by the role function; the -1 it returns passes through
// GetHUDSkinBrush without a second report.
Brush* GetOrderTypeInfoCardIconBrush(int orderType) { return GetHUDSkinBrush(GetOrderTypeInfoCardIconRole(orderType)); }

}  // namespace Zorv
