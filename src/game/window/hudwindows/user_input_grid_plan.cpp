// The content of the action grid: for every page and kind of selection, which action goes into
// which slot, in placement order. A later placement on a filled slot replaces it (and logs).
// The build and starbase-upgrade pages place their close action first, so a tenth entry takes
// its slot at (4, 1).
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

namespace {

using U = UserInputID;
using T = UserActionType;

// All pages share this point for their close button. It is the last of the ten points the build
// loops walk, as i = 9 gives column 4 and row 1.
constexpr Point kClose{4, 1};

// The planet's record of the active player says it is not explored.
bool IsUnexploredByActivePlayer(const Entity* planet) {
    // Only an existing record that says unexplored gives true. With no active player, no orbit
    // body or no record the planet counts as explored, so missing data does not empty the grid.
    if (UserActionSupport::GetActivePlayer() == nullptr) return false;
    // The cast is needed because the orbit body is fetched through a non-const entity here; the
    // function itself only reads from it.
    const IOrbitBody* body = const_cast<Entity*>(planet)->GetIOrbitBodyPtr();
    const auto* record = body != nullptr ? body->GetLocalPlayerOrbitBodyInfo() : nullptr;
    return record != nullptr && !record->isExplored;
}

// One upgrade button of the planet page. PlacePlan walks the table, places the two actions at the
// point and copies the path index into the slot, where PaintOverlays picks it up.
struct PlanetPathSlot {
    Point point;
    int action;
    int cancelAction;
    // The index of the upgrade path, not of the row: the second row carries path 5. Rows can be
    // reordered freely only if each keeps its own index.
    int path;
};

// In placement order.
constexpr PlanetPathSlot kPlanetPaths[] = {
    {{0, 0}, U::ActionPlanetUpgradePopulation, U::ActionPlanetCancelUpgradePopulation, 0},
    {{1, 0}, U::ActionPlanetUpgradeInfrastructure, U::ActionPlanetCancelUpgradeInfrastructure, 5},
    {{2, 0}, U::ActionPlanetUpgradeArtifactLevel, U::ActionPlanetCancelUpgradeArtifactLevel, 4},
    {{3, 0}, U::ActionPlanetUpgradeHome, U::ActionPlanetCancelUpgradeHome, 3},
    {{0, 1}, U::ActionPlanetUpgradeCivilianModules, U::ActionPlanetCancelUpgradeCivilianModules, 1},
    {{1, 1}, U::ActionPlanetUpgradeTacticalModules, U::ActionPlanetCancelUpgradeTacticalModules, 2},
    {{2, 1}, U::ActionPlanetUpgradeSocial, U::ActionPlanetCancelUpgradeSocial, 6},
    {{3, 1}, U::ActionPlanetUpgradeIndustry, U::ActionPlanetCancelUpgradeIndustry, 7},
    {{4, 0}, U::ActionPlanetUpgradeSmuggler, U::ActionPlanetCancelUpgradeSmuggler, 8},
};

Brush* Skin(const Char* role) { return GetHUDSkinBrush(FindHUDSkinBrush(role)); }

// State -1 is an expected result and gives no icon without complaint. Values outside -1 to 3
// assert and then also give none, so a new state needs its own case here.
Brush* AutoAttackRangeIcon() {
    switch (UserActionSystem::GetAutoAttackRangeState()) {
        case -1: return nullptr;
        case 0: return Skin(u"AutoAttackRangeStateMixed");
        case 1: return Skin(u"AutoAttackRangeStateAllNone");
        case 2: return Skin(u"AutoAttackRangeStateAllLocalArea");
        case 3: return Skin(u"AutoAttackRangeStateAllGravityWell");
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
}

// Follows the same scheme as AutoAttackRangeIcon: null for -1, one skin brush for each state from
// 0 to 3, and an assert for the rest.
Brush* CohesionRangeIcon() {
    switch (UserActionSystem::GetCohesionRangeState()) {
        case -1: return nullptr;
        case 0: return Skin(u"CohesionRangeStateMixed");
        case 1: return Skin(u"CohesionRangeStateAllNone");
        case 2: return Skin(u"CohesionRangeStateAllNear");
        case 3: return Skin(u"CohesionRangeStateAllFar");
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
}

}  // namespace

// Rebuilds the grid from scratch: it empties the slots, works out which roles the sub-selected
// entity can play, and hands those to PlacePlan. Because the reset comes first, both early returns
// leave the used slots empty instead of showing old buttons.
void UserInputGrid::SetupSlots() {
    for (int i = 0; i < kSlotCount; ++i) {
        // Slots at points that are not in use are skipped and keep whatever they hold.
        if (IsPointInUse(PointOfIndex(i))) slots[i].Reset();
    }
    if (g_UserActionSystem == nullptr) return;
    Entity* sub = g_Selection.GetSubSelectedEntity();
    // Each of the three role pointers is either null or the sub-selected entity itself. That is
    // why PlacePlan can compare sub with titan or starBase to learn its role.
    Entity* titan = sub != nullptr && Selection::CanEntityPerformAction(sub, T::Titan, true, nullptr) ? sub : nullptr;
    Entity* starBase = sub != nullptr && Selection::CanEntityPerformAction(sub, T::StarBase, true, nullptr) ? sub : nullptr;
    Entity* planet = sub != nullptr && Selection::CanEntityPerformAction(sub, T::PlanetUpgrade, true, nullptr) ? sub : nullptr;
    // An unexplored planet gets no buttons at all, not even the general ones, because this return
    // comes before any placement.
    if (planet != nullptr && IsUnexploredByActivePlayer(planet)) return;
    // Entities held by outlaws or minor factions keep the general orders, but PlacePlan leaves out
    // the module, squad and planet upgrade pages for them.
    const bool isNPCHeld = sub != nullptr && (IsOutlaw(sub) || IsMinorFactionOwned(sub));
    PlacePlan(sub, titan, starBase, planet, isNPCHeld);
}

// Order is part of the plan. Many calls name the same point, such as (1, 1) for cohesion range and
// then stop, and the later one wins when both are placed, so moving a line can change which button
// the player sees.
void UserInputGrid::PlacePlan(Entity* sub, Entity* titan, Entity* starBase, Entity* planet, bool isNPCHeld) {
    // Dereferencing without a test relies on SetupSlots, which returns before this call when the
    // action system is missing.
    UserActionSystem& actions = *g_UserActionSystem;
    PlaceWithOwnIcon({0, 1}, U::ACTION_CAPITALSHIP_ATTACK, U::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK);
    Place({0, 1}, U::ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE, -1, AutoAttackRangeIcon());
    Place({1, 1}, U::ACTION_FLEET_CHANGECOHESIONRANGE, -1, CohesionRangeIcon());
    if (!g_Selection.GetEntitiesForAction(T::Move).IsEmpty()) {
        Place({2, 1}, U::ACTION_CAPITALSHIP_MOVE, U::ActionToggleGroupHyperspaceShortCut,
              GetGroupMoveStateBrush(UserActionSystem::GetSelectionFlagState()));
    }
    PlaceWithOwnIcon({1, 1}, U::ACTION_CAPITALSHIP_STOP);
    PlaceWithOwnIcon({3, 1}, U::ActionCreateFleet, U::ActionToggleAutoJoinFleet);
    PlaceWithOwnIcon({2, 1}, U::ActionDisbandFleet);
    PlaceWithOwnIcon({3, 0}, U::ActionRetreat);

    // Abilities, unless an NPC-held entity of a friendly player shows them on the root page.
    if (sub != nullptr && Selection::CanEntityPerformAction(sub, T::UseAbility, true, nullptr) &&
        !(isNPCHeld && actions.IsAllyPingAvailable(true))) {
        // The first four abilities take columns 0 to 3 of the top row. A fifth goes to (4, 0),
        // except on titans and star bases, whose own management button is placed at that point
        // further down.
        for (int i = 0; i < 4; ++i) PlaceAbility(sub, i, {i, 0});
        if (sub != titan && sub != starBase) PlaceAbility(sub, 4, {4, 0});
    }

    // The rally point: one placement whose slot depends on the entity.
    const Point rally = starBase != nullptr                  ? Point{1, 1}
                        : planet != nullptr && !isNPCHeld ? Point{4, 0}
                                                             : Point{4, 1};
    // A star base is tested first and gets (1, 1), since its upgrade and close buttons use column
    // 4. A planet that is not NPC-held gets (4, 0), and everything else, NPC-held planets
    // included, gets (4, 1).
    PlaceWithOwnIcon(rally, U::ActionSetRallyPoint, U::ActionClearRallyPoint);

    if (!isNPCHeld) {
        PlaceWithOwnIcon({1, 0}, U::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0);
        PlaceWithOwnIcon(kClose, U::ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT0);
        PlaceWithOwnIcon({2, 0}, U::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1);
        PlaceWithOwnIcon(kClose, U::ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT1);
    }
    PlaceWithOwnIcon({0, 1}, U::ACTION_PLANET_OPENTITANMANAGEMENT);
    PlaceWithOwnIcon(kClose, U::ACTION_PLANET_CLOSETITANMANAGEMENT);
    PlaceWithOwnIcon({1, 1}, U::ACTION_PLANET_OPENCAPITALSHIPMANAGEMENT);
    PlaceWithOwnIcon(kClose, U::ACTION_PLANET_CLOSECAPITALSHIPMANAGEMENT);
    PlaceWithOwnIcon({2, 1}, U::ACTION_PLANET_OPENFRIGATEMANAGEMENT0);
    PlaceWithOwnIcon({3, 1}, U::ACTION_PLANET_OPENFRIGATEMANAGEMENT1);
    PlaceWithOwnIcon(kClose, U::ACTION_PLANET_CLOSEFRIGATEMANAGEMENT0);
    PlaceWithOwnIcon(kClose, U::ACTION_PLANET_CLOSEFRIGATEMANAGEMENT1);
    if (!isNPCHeld) {
        PlaceWithOwnIcon({4, 1}, U::ACTION_CAPITALSHIP_OPENMANAGESQUADRONS, U::ACTION_CAPITALSHIP_TOGGLEAUTOSQUADBUILD);
        PlaceWithOwnIcon(kClose, U::ACTION_CAPITALSHIP_CLOSEMANAGESQUADRONS);
    }
    if (Entity* squad = g_Selection.GetActionEntity(T::Squad)) {
        // Launch and dock share one slot, and each gets its own icon from the same squad. If both
        // can be placed, dock stays, as it comes second.
        Place({4, 1}, U::ActionSquadLaunch, -1, SquadIcon(squad, true));
        Place({4, 1}, U::ActionSquadDock, -1, SquadIcon(squad, false));
    }
    PlaceWithOwnIcon({4, 0}, U::ACTION_CAPITALSHIP_OPENMANAGEINTERNALS, U::ACTION_CAPITALSHIP_TOGGLEAUTOSPENDABILITYPOINTS);
    PlaceWithOwnIcon(kClose, U::ACTION_CAPITALSHIP_CLOSEMANAGEINTERNALS);
    PlaceWithOwnIcon({4, 0}, U::ACTION_TITAN_OPENMANAGEINTERNALS, U::ACTION_CAPITALSHIP_TOGGLEAUTOSPENDABILITYPOINTS);
    PlaceWithOwnIcon(kClose, U::ACTION_TITAN_CLOSEMANAGEINTERNALS);
    PlaceWithOwnIcon({3, 1}, U::ACTION_CAPITALSHIP_OPENMANAGETACTICS);
    PlaceWithOwnIcon(kClose, U::ACTION_CAPITALSHIP_CLOSEMANAGETACTICS);
    PlaceWithOwnIcon({0, 1}, U::ACTION_CAPITALSHIP_PURCHASENEXTLEVEL, U::ACTION_CAPITALSHIP_CANCELPURCHASENEXTLEVEL);
    if (!isNPCHeld) {
        Place({0, 0}, U::ActionPlanetOpenUpgradeManagement, -1, Skin(u"UserActionIconOpenPlanetUpgradeManagement"));
        PlaceWithOwnIcon(kClose, U::ActionPlanetCloseUpgradeManagement);
        for (const PlanetPathSlot& path : kPlanetPaths) {
            // The placement gives null when no slot was filled, so the path index is stored only
            // on a button that exists. That index is what makes PaintOverlays add the path's bar,
            // counts and status.
            if (SlotInfo* slot = PlaceWithOwnIcon(path.point, path.action, path.cancelAction)) {
                slot->planetUpgradePathType = path.path;
            }
        }
        PlaceWithOwnIcon({0, 0}, U::ActionBuildResourceAsteroidExtractor, U::ActionCancelBuildResourceAsteroidExtractor);
        // Column 4 is left out, so the eight squad entries do not cover the close button of the
        // squadron page at (4, 1).
        static constexpr Point kSquadPoints[8] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
        PlaceSquads(kSquadPoints);
    }
    if (Entity* capitalShip = g_Selection.GetActionEntity(T::CapitalShip)) PlaceAbilityUpgrades(capitalShip);
    // The position runs along the rows of five: i = 7 gives column 2, row 1. Action and cancel ids
    // are found by adding i to the first of each block, so the ten ids of a block must stay
    // consecutive. The last argument tells the ship kinds apart: 0 titan, 1 capital ship, 2
    // frigate.
    for (int i = 0; i < 10; ++i) {
        PlaceBuild({i % 5, i / 5}, U::ACTION_PLANET_BUILD_TITAN_0 + i, U::ACTION_PLANET_CANCELBUILD_TITAN_0 + i, 0);
    }
    for (int i = 0; i < 10; ++i) {
        PlaceBuild({i % 5, i / 5}, U::ACTION_PLANET_BUILD_CAPITALSHIP_0 + i, U::ACTION_PLANET_CANCELBUILD_CAPITALSHIP_0 + i,
                   1);
    }
    for (int i = 0; i < 10; ++i) {
        PlaceBuild({i % 5, i / 5}, U::ACTION_PLANET_BUILD_FRIGATE_0 + i, U::ACTION_PLANET_CANCELBUILD_FRIGATE_0 + i, 2);
    }
    if (!isNPCHeld) PlacePlanetModules();
    // The three pings use points that abilities would otherwise fill, which is why the ability
    // block above steps aside for NPC-held entities when pings are available.
    PlaceWithOwnIcon({0, 0}, U::ActionPingAllyAttack);
    PlaceWithOwnIcon({2, 0}, U::ActionPingAllyDefend);
    PlaceWithOwnIcon({1, 0}, U::ActionPingAllyStop);
    PlaceWithOwnIcon({4, 0}, U::ActionStarBaseOpenUpgradeManagement);
    PlaceWithOwnIcon(kClose, U::ActionStarBaseCloseUpgradeManagement);

    if (Entity* titanEntity = g_Selection.GetActionEntity(T::Titan)) {
        static constexpr Point kTitanPoints[8] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
        const ITitan* part = titanEntity->GetITitanPtr();
        for (int i = 0; i < 8 && part != nullptr; ++i) {
            Entity* upgrade = part->GetUpgrade(i);
            const int action = U::ActionTitanBuildUpgrade0 + i;
            // TakeSlot returns a reference, not a pointer that may be null, so the checks for a
            // present upgrade and an available action have to come before it.
            if (upgrade == nullptr || !actions.IsActionAvailable(action, true)) continue;
            SlotInfo& slot = TakeSlot(kTitanPoints[i], action, -1);
            slot.titanUpgradeToChange = upgrade;
        }
    }
    if (starBase != nullptr) {
        const IStarBase* part = starBase->GetIStarBasePtr();
        for (int i = 0; i < 10 && part != nullptr; ++i) {
            Entity* upgrade = part->GetUpgrade(i);
            // The point is computed from i, so a missing upgrade leaves a gap in the grid and the
            // later ones keep their places and action ids.
            if (upgrade == nullptr) continue;
            // No icon is passed; the slot is identified by the upgrade entity stored in it, which
            // PaintOverlays uses for the bar, both counts and the status mark.
            if (SlotInfo* slot = Place({i % 5, i / 5}, U::ActionStarBaseBuildUpgrade0 + i,
                                       U::ActionStarBaseCancelBuildUpgrade0 + i, nullptr)) {
                slot->starBaseUpgradeToChange = upgrade;
            }
        }
    }
}

}  // namespace Zorv
