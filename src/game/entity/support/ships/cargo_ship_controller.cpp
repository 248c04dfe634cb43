/*
 * Keeps a home's cargo fleet up to its allowed size. The holder is expected to ask IsCargoShipDue
 * before SpawnCargoShip, which does not repeat the limit and time checks. The decision rests on
 * the ship list and nextRespawnTime, the two things that are saved. After loading,
 * CheckReferencesAfterLoad must wait until the references are resolved, since it looks into the
 * listed entities.
 */
#include "game/entity/support/ships/cargo_ship_controller.h"

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/outlaw.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/entity_archive.h"
#include "game/core/simulation_debug_values.h"
#include "game/research/research_debug_toggles.h"

namespace Zorv {

namespace {

float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

}  // namespace

CargoShipController::CargoShipController(const CargoShipControllerDef* definition_, Entity* home_)
    : definition(definition_), home(home_), nextRespawnTime(Now()) {}

bool CargoShipController::IsCargoShipDue(bool holderIsActive, const Entity* orbitBody) const {
    if (!holderIsActive || orbitBody == nullptr) return false;
    // The list can exceed the limit, because AddCargoShip does not check it. Without a definition
    // the limit is 0, so no ship is ever due.
    if (cargoShips.Size() >= GetMaxCargoShipCount()) return false;
    // The debug switch skips only the wait; the fleet limit above still holds.
    return Now() > nextRespawnTime || IsSimulationDebugSwitchOn(GetInstantBuildTimesToggle());
}

Entity* CargoShipController::SpawnCargoShip(Entity* orbitBody) {
    const IMinorFactionOwned* minor = home != nullptr ? home->GetIMinorFactionOwnedPtr() : nullptr;
    const int minorFaction = minor != nullptr && minor->minorFactionPlayerIndex != -1 ? minor->minorFactionPlayerIndex : -1;
    const IOutlaw* outlaw = home != nullptr ? home->GetIOutlawPtr() : nullptr;
    const bool isOutlaw = outlaw != nullptr && outlaw->isOutlaw;
    if (definition == nullptr) return nullptr;
    // Built in the orbit body's gravity well with the home as its factory.
    Entity* ship = IShipBuilder::CreateShipAtBuilder(definition->cargoShipType, IPlayerOwned::GetEntityPlayerOwnerIndex(home),
                                                     minorFaction, isOutlaw, orbitBody, home, false);
    // A failed attempt leaves the list and the respawn time as they were, so a ship can be due
    // again at the next pass.
    if (ship == nullptr) return nullptr;
    cargoShips.PushBack(ship);
    if (ICargoShip* cargo = ship->GetICargoShipPtr()) cargo->dropOffModule = home;
    // Counted from this spawn, not from a loss: a spawn at 100 with a delay of 30 lets a ship lost
    // at 200 be replaced at once.
    nextRespawnTime = Now() + definition->cargoShipRespawnTime;
    return ship;
}

void CargoShipController::RemoveCargoShip(Entity* ship) { cargoShips.RemoveIfPresent(ship); }

void CargoShipController::AddCargoShip(Entity* ship) {
    if (ship != nullptr && !cargoShips.Contains(ship)) cargoShips.PushBack(ship);
}

void CargoShipController::ReadContents(Archive& archive) {
    cargoShips.Clear();
    ArchivableEntityPtrList<List<Entity*>>(u"cargoShips", &cargoShips).ReadContents(archive);
    // This is an absolute game time, although the definition's field of the same name is a delay.
    archive.ReadFloat(u"cargoShipRespawnTime", nextRespawnTime);
}

void CargoShipController::WriteContents(Archive& archive) {
    const List<Entity*>& list = cargoShips;
    ArchivableEntityPtrList<List<Entity*>>(u"cargoShips", &list).WriteContents(archive);
    archive.WriteFloat(u"cargoShipRespawnTime", nextRespawnTime);
}

void CargoShipController::CheckReferencesAfterLoad() {
    for (auto it = cargoShips.Begin(); it != cargoShips.End();) {
        if (*it != nullptr && (*it)->GetICargoShipPtr() != nullptr) {
            ++it;
            continue;
        }
        ZV_ASSERT_MSG(false, u"ship->GetICargoShipPtr() != NULL");
        // Erase returns the entry after the removed one, so the iterator must not be advanced
        // here.
        it = cargoShips.Erase(it);
    }
}

}  // namespace Zorv
