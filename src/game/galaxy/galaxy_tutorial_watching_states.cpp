/*
 * Decides on each update whether a tutorial step is finished by polling live game state; the
 * events passed in are ignored. When a lookup such as the galaxy, player, planet or selection
 * comes back null, the update leaves isDone as it was. Some states latch isDone once their
 * condition has held, while others reassign it on each evaluated update and can fall back to
 * false. The selection and hot-key group states share one list test, and the empire window state
 * also hands highlight rectangles to the tutorial screen.
 */
#include "game/galaxy/galaxy_tutorial_watching_states.h"

#include "game/core/user_selection_face.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/player/player_system.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"

namespace Zorv {

namespace {

// Null entities and entities without a definition count as no match, so callers can pass raw list
// entries.
bool MatchesDef(const Entity* entity, const EntityDefName& name) {
    return entity != nullptr && entity->GetDef() != nullptr && GalaxyTutorial::MatchesDefName(entity->GetDef()->name, name);
}

// An entity without a damage part cannot be dead and therefore counts as alive.
bool IsAlive(const Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return damage == nullptr || !damage->IsDead;
}

IPlayer* ActivePlayer(Galaxy& galaxy) {
    Entity* player = galaxy.GetPlayerSystem()->GetActivePlayer();
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

}  // namespace

// A single pass looks for both names at once and stops as soon as both are found. One entity may
// satisfy A and B together, since the two flags are tested independently. With minCount 3, a valid
// A and an empty B, a list X, A, Z sets foundB at X and foundA at A, and returns true there.
bool TutorialListHolds(const List<Entity*>& list, int minCount, const EntityDefName& defA, const EntityDefName& defB) {
    // The size counts every entry, matching or not: the minimum applies to the whole list and not
    // to the entities of either definition.
    if (list.Size() < minCount) return false;
    bool foundA = false;
    bool foundB = false;
    for (const Entity* entity : list) {
        if (!foundA && (!defA.IsValid() || MatchesDef(entity, defA))) foundA = true;
        if (!foundB && (!defB.IsValid() || MatchesDef(entity, defB))) foundB = true;
        if (foundA && foundB) return true;
    }
    return false;
}

WatchForZoomOutThresholdTutorialState::WatchForZoomOutThresholdTutorialState(const Char* text, float distance_)
    : distance(distance_) {
    // textId is inherited, so it has to be assigned in the body; a member initialiser list can
    // name only the class's own members and bases. The other constructors here do the same.
    textId = text;
}

void WatchForZoomOutThresholdTutorialState::Update(const GalaxyTutorial::Events&) {
    // The flag is set and not cleared here, so zooming back in afterwards does not undo the step.
    // A distance exactly at the threshold passes.
    if (distance <= g_CameraSystem.GetCameraController(0).distanceToTarget) isDone = true;
}

WatchForNoAbilityPointsTutorialState::WatchForNoAbilityPointsTutorialState(const Char* text, int player_)
    : player(player_) {
    textId = text;
}

// One ship with all its points spent is enough: other capital ships of the same player may still
// hold points. If the player has no capital ship, the loop finds nothing and the step stays open.
void WatchForNoAbilityPointsTutorialState::Update(const GalaxyTutorial::Events&) {
    Galaxy* galaxy = GetTutorialGalaxy();
    if (galaxy == nullptr) return;
    for (Entity* ship : galaxy->GetEntityListOfType(EntityType::CapitalShip)) {
        const ICapitalShip* part = ship != nullptr ? ship->GetICapitalShipPtr() : nullptr;
        if (part == nullptr || GalaxyTutorial::GetOwnerIndex(ship) != player) continue;
        if (part->GetUnspentAbilityPoints(UISimulationContext::Simulation) == 0) isDone = true;
    }
}

WatchForSquadBuiltTutorialState::WatchForSquadBuiltTutorialState(const Char* text, int count_) : count(count_) {
    textId = text;
}

// Adds up requested squads over everything the active player owns that can carry them, so the
// count may be spread over several carriers. With one carrier requesting 2 and 1 and another
// requesting 0 and 1, the sum is 4 and a count of 4 is met. Squads need only be requested, not
// finished.
void WatchForSquadBuiltTutorialState::Update(const GalaxyTutorial::Events&) {
    Galaxy* galaxy = GetTutorialGalaxy();
    const IPlayer* player = galaxy != nullptr ? ActivePlayer(*galaxy) : nullptr;
    if (player == nullptr) return;
    const PlayerEntities& owned = player->GetEntities();
    int requested = 0;
    // Carriers can be capital ships, frigates or planet modules, and the player keeps these in
    // separate lists; pointers avoid copying the lists.
    for (const List<Entity*>* list : {&owned.ownedCapitalShips, &owned.ownedFrigates, &owned.ownedPlanetModules}) {
        for (const Entity* entity : *list) {
            const ISquadOwner* squads = entity != nullptr ? entity->GetISquadOwnerPtr() : nullptr;
            if (squads == nullptr || !squads->CanHaveSquads()) continue;
            // Both squad types, index 0 and index 1, go into the same total, so the mix does not
            // matter.
            requested += squads->GetSquadTypeInfo(0).numRequested + squads->GetSquadTypeInfo(1).numRequested;
        }
    }
    // Reassigned on each update that reaches this line, so the result drops back to false if the
    // requested total falls below the count.
    isDone = count <= requested;
}

WatchForModuleQueuedCountTutorialState::WatchForModuleQueuedCountTutorialState(const Char* text,
                                                                               const Char* planetName_,
                                                                               int moduleType_, int count_)
    : planetName(planetName_), moduleType(moduleType_), count(count_) {
    textId = text;
}

// The planet is looked up by name each time instead of being cached, so no pointer to it is kept
// between updates.
void WatchForModuleQueuedCountTutorialState::Update(const GalaxyTutorial::Events&) {
    const Entity* planet = TutorialLookups::FindPlanetByName(planetName);
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    // A planet without a module container leaves the earlier result in place instead of counting
    // as zero modules.
    if (part == nullptr || part->modules == nullptr) return;
    Galaxy::EntityList modules;
    PlanetModules::GetModulesOfRole(modules, part->modules->allModules, moduleType, false, true);
    isDone = modules.Size() >= count;
}

WatchForPlayerChildrenCountTutorialState::WatchForPlayerChildrenCountTutorialState(const Char* text,
                                                                                   const EntityDefName& planetDefName_,
                                                                                   int count_)
    : planetDefName(planetDefName_), count(count_) {
    textId = text;
}

// Counts for whoever is the active player at the time of the update, since the index is read
// afresh on each call.
void WatchForPlayerChildrenCountTutorialState::Update(const GalaxyTutorial::Events&) {
    Galaxy* galaxy = GetTutorialGalaxy();
    if (galaxy == nullptr) return;
    const int active = galaxy->GetPlayerSystem()->GetActivePlayerIndex();
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        if (!MatchesDef(planet, planetDefName)) continue;
        // Each matching planet overwrites the result of the one before. With a count of 3, a first
        // planet holding 5 entities and a second holding 1, the state ends the update not done.
        isDone = TutorialLookups::PlayerEntitiesAtPlanet(*galaxy, planet, active).Size() >= count;
    }
}

WatchForAllFrigatesDestroyedTutorialState::WatchForAllFrigatesDestroyedTutorialState(const Char* text, int player_,
                                                                                     const Char* planetName_)
    : planetName(planetName_), player(player_) {
    textId = text;
}

// Assumes success and lets the first blocking frigate revoke it. A well that holds none of the
// player's entities therefore counts as cleared, even if no frigate was ever there.
void WatchForAllFrigatesDestroyedTutorialState::Update(const GalaxyTutorial::Events&) {
    Galaxy* galaxy = GetTutorialGalaxy();
    const Entity* planet = TutorialLookups::FindPlanetByName(planetName);
    if (galaxy == nullptr || planet == nullptr) return;
    isDone = true;
    for (const Entity* entity : TutorialLookups::PlayerEntitiesAtPlanet(*galaxy, planet, player)) {
        // Wrecks still in the list and entities that are not frigates, such as capital ships, do
        // not hold the step open.
        if (!IsAlive(entity) || entity->GetIFrigatePtr() == nullptr) continue;
        if (IsFrigateWithRole(entity, FrigateRoleType::ModuleConstructor)) continue;
        isDone = false;
        return;
    }
}

WatchForPlanetOwnershipTutorialState::WatchForPlanetOwnershipTutorialState(const Char* text, int player_,
                                                                           const EntityDefName& planetDefName_)
    : player(player_), planetDefName(planetDefName_) {
    textId = text;
}

// Finishes at the first planet that fits both the owner and the definition, and stays finished if
// the planet later changes hands.
void WatchForPlanetOwnershipTutorialState::Update(const GalaxyTutorial::Events&) {
    Galaxy* galaxy = GetTutorialGalaxy();
    if (galaxy == nullptr) return;
    for (const Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        if (GalaxyTutorial::GetOwnerIndex(planet) != player) continue;
        if (!planetDefName.IsValid() || MatchesDef(planet, planetDefName)) {
            isDone = true;
            return;
        }
    }
}

WatchForMultipleSelectionTutorialState::WatchForMultipleSelectionTutorialState(const Char* text, int minCount_,
                                                                               const EntityDefName& defA_,
                                                                               const EntityDefName& defB_)
    : defA(defA_), defB(defB_), minCount(minCount_) {
    textId = text;
}

// Judges the current selection afresh each update, so deselecting units can turn a met condition
// back to unmet.
void WatchForMultipleSelectionTutorialState::Update(const GalaxyTutorial::Events&) {
    const IUserSelectionFace* face = GetUserSelectionFace();
    if (face == nullptr) return;
    isDone = TutorialListHolds(face->GetSelectedEntities(), minCount, defA, defB);
}

WatchForControlGroupFormedTutorialState::WatchForControlGroupFormedTutorialState(const Char* text, int group_,
                                                                                 const EntityDefName& defA_,
                                                                                 const EntityDefName& defB_,
                                                                                 int minCount_)
    : group(group_), defA(defA_), defB(defB_), minCount(minCount_) {
    textId = text;
}

// The group is fetched again on each update and tested as it stands, so reassigning it changes the
// result. A null group keeps the previous result.
void WatchForControlGroupFormedTutorialState::Update(const GalaxyTutorial::Events&) {
    const List<Entity*>* hotKeyGroup = GetHotKeyGroupEntities(group);
    if (hotKeyGroup == nullptr) return;
    isDone = TutorialListHolds(*hotKeyGroup, minCount, defA, defB);
}

WatchForQueuedOrdersGalaxyTutorialState::WatchForQueuedOrdersGalaxyTutorialState(const Char* text, int count_)
    : count(count_) {
    textId = text;
}

void WatchForQueuedOrdersGalaxyTutorialState::Update(const GalaxyTutorial::Events&) {
    const IUserSelectionFace* face = GetUserSelectionFace();
    const Entity* entity = face != nullptr ? face->GetSubSelectedEntity() : nullptr;
    const IOrder* orders = entity != nullptr ? entity->GetIOrderPtr() : nullptr;
    // The order segments are counted as they stand now, so the result can fall back to false once
    // fewer than count remain.
    if (orders != nullptr) isDone = orders->GetSegments().Size() >= count;
}

EmpireWindowToggleExpandPlanetGalaxyTutorialState::EmpireWindowToggleExpandPlanetGalaxyTutorialState(const Char* text,
                                                                                                     bool expanded_)
    : expanded(expanded_) {
    textId = text;
}

// Works on the first row of the active player's first owned planet, and needs the window's row
// data both for the highlight and for the finish test.
void EmpireWindowToggleExpandPlanetGalaxyTutorialState::Update(const GalaxyTutorial::Events&) {
    Galaxy* galaxy = GetTutorialGalaxy();
    const IPlayer* player = galaxy != nullptr ? ActivePlayer(*galaxy) : nullptr;
    // Nothing to point at while the player owns no planet.
    if (player == nullptr || player->GetEntities().ownedPlanets.IsEmpty()) return;
    const Entity* planet = *player->GetEntities().ownedPlanets.begin();
    const IEmpireWindow* part = planet != nullptr ? planet->GetIEmpireWindowPtr() : nullptr;
    if (part == nullptr) return;
    const EmpireWindowRowState& entry = part->rows[0];
    int buildNumber = 0;
    ITutorialWindow::HighlightRectangles rectangles;
    // The toggle area is valid only for the build that laid the row out. If the row's number
    // differs from the window's current one, say 41 against 42, the rectangle is stale and is left
    // out.
    if (GetTutorialScreenQueries().GetEmpireWindowBuildNumber(buildNumber) && entry.buildNumber == buildNumber) {
        rectangles.Add(entry.toggleArea);
    }
    // Called with an empty set too, when the row is not part of the current build, instead of
    // being skipped.
    SetTutorialHighlights(rectangles);
    // Tested independently of the highlight: a planet already in the wanted state finishes the
    // step even while its row is not shown.
    if (entry.areChildrenVisible == expanded) isDone = true;
}

}  // namespace Zorv
