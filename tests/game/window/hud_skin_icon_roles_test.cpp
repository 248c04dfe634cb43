// The skin role of every user-input action button and of every order type on the info card,
// row by row, and no role for any other user input.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/string/string_library.h"
#include "game/core/user_input_id.h"
#include "game/entity/support/orders/order_type.h"
#include "game/window/support/hud_skin_brush.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Holds the complete expected tables for two mappings, from user inputs and from order types to
// skin roles. Roles are written by name and resolved through FindHUDSkinBrush, so the indices may
// move while the names must not. The first test walks the ids of all inputs rather than the table,
// so an input that gains or loses an icon fails. The second walks its table, whose size is tied to
// the number of order types.
TEST(HUDSkinIconRoles, EachActionButtonHasItsRoleAndNoOtherInputHasOne) {
    // Keys are strings, not pointers, so find compares characters. Two titan rows reuse the roles
    // of the capital ship's internals buttons, which is why 59 inputs lead to only 57 different
    // roles.
    const std::map<std::u16string, std::u16string> table = {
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
    // A map keeps one row per key, so an input listed twice would shrink the size to 58 and stop
    // the test here. A new action button needs a row and a higher number here and in both checks
    // after the loop.
    ASSERT_EQ(table.size(), 59u);
    // Set up before the loop so that it catches the reports of all the inputs, which are counted
    // together at the end.
    Testing::ReportRecorder reports;
    // Counts the ids that found a row. The loop never visits the table itself, so a row whose
    // input name no longer exists would otherwise go unnoticed.
    int withRole = 0;
    for (int id = 0; id < UserInputID::kCount; ++id) {
        const std::u16string name = UserInputID::ToString(id);
        const auto row = table.find(name);
        // Asked for every input, before the row is examined, because inputs without a role must
        // also make their report.
        const int role = GetUserInputIconRole(name.c_str());
        // No row means the input must have no role. An input newly given an icon therefore fails
        // here, by name, until the table lists it.
        if (row == table.end()) {
            EXPECT_EQ(role, -1) << StringConvert::ToUtf8(name);
            continue;
        }
        ++withRole;
        // The table's role name is turned into an index first, so the test does not depend on
        // where the role sits.
        EXPECT_EQ(role, FindHUDSkinBrush(row->second.c_str())) << StringConvert::ToUtf8(name);
        // If both lookups gave -1 the comparison above would still pass, so a real role is
        // demanded separately.
        EXPECT_NE(role, -1) << StringConvert::ToUtf8(name);
    }
    // With one input renamed, its row would find no id and this would be 58.
    EXPECT_EQ(withRole, 59);
    // Each input without a role reported once.
    EXPECT_EQ(reports.CountAsserts(u"false"), UserInputID::kCount - 59);
    reports.Clear();
}

TEST(HUDSkinIconRoles, EveryOrderTypeHasItsInfoCardIcon) {
    using O = OrderType;
    // The 18 order types share five roles: four attack orders, ten that show the move icon, two
    // for abilities, and one each for none and retreat. An automatic order takes the same icon as
    // its ordinary form.
    const std::map<int, const Char*> table = {
        {O::NONE, u"OrderInfoCardIconNone"},
        {O::ATTACK, u"OrderInfoCardIconAttack"},
        {O::ATTACKAUTO, u"OrderInfoCardIconAttack"},
        {O::BOMB, u"OrderInfoCardIconAttack"},
        {O::BOMBAUTO, u"OrderInfoCardIconAttack"},
        {O::EXPLORE, u"OrderInfoCardIconMove"},
        {O::MOVETOLERANCE, u"OrderInfoCardIconMove"},
        {O::MOVEARBITRARY, u"OrderInfoCardIconMove"},
        {O::MOVEARBITRARYAUTO, u"OrderInfoCardIconMove"},
        {O::DOCK, u"OrderInfoCardIconMove"},
        {O::AUTODOCK, u"OrderInfoCardIconMove"},
        {O::LAUNCH, u"OrderInfoCardIconMove"},
        {O::FORCEHYPERSPACE, u"OrderInfoCardIconMove"},
        {O::EXITGRAVITYWELL, u"OrderInfoCardIconMove"},
        {O::ENVOYESPIONAGE, u"OrderInfoCardIconMove"},
        {O::USETARGETABILITY, u"OrderInfoCardIconAbility"},
        {O::USETARGETABILITYAUTO, u"OrderInfoCardIconAbility"},
        {O::Retreat, u"OrderInfoCardIconRetreat"},
    };
    // Keys are unique, so a repeated row lowers the size. A new order type raises Count and stops
    // the test here until its icon is chosen. The cast keeps the comparison between signed values.
    ASSERT_EQ(static_cast<int>(table.size()), O::Count);
    for (const auto& [order, role] : table) {
        // The order's number is added to the failure message, since the role indices alone would
        // not tell which row went wrong.
        EXPECT_EQ(GetOrderTypeInfoCardIconRole(order), FindHUDSkinBrush(role)) << order;
    }
}

}  // namespace
}  // namespace Zorv
