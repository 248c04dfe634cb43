// The steps of the fleet supply recount that walk the galaxy: the requests queued at the ship
// builders of every planet and star, then the player's ships that exist.
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_economy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

using Kind = PlayerEconomyShipSlots::ShipKind;

void AddBuilderRequests(PlayerEconomyShipSlots& slots, const IShipBuilder& builder, int p) {
    slots.AddRequests(Kind::Titan, builder.GetSlotsUsed(ShipKind::Titan, p),
                      builder.GetNumRequestsOfKind(true, false, p, -1, UISimulationContext::Simulation));
    slots.AddRequests(Kind::CapitalShip, builder.GetSlotsUsed(ShipKind::CapitalShip, p),
                      builder.GetNumRequestsOfKind(false, true, p, -1, UISimulationContext::Simulation));
    slots.AddRequests(Kind::Frigate, builder.GetSlotsUsed(ShipKind::Frigate, p),
                      builder.GetNumRequestsOfKind(false, false, p, 0, UISimulationContext::Simulation) +
                          builder.GetNumRequestsOfKind(false, false, p, 1, UISimulationContext::Simulation));
}

// Dead ships, ships that will expire, outlaws and minor-faction ships take no supply.
bool CountsForSupply(const Entity* ship) {
    if (const IDamage* damage = ship->GetIDamagePtr()) {
        if (damage->IsDead || damage->ExpiryTime >= 0.0f) return false;
    }
    if (IsOutlaw(ship)) return false;
    const IMinorFactionOwned* minor = ship->GetIMinorFactionOwnedPtr();
    return minor == nullptr || minor->minorFactionPlayerIndex == -1;
}

}  // namespace

void PlayerEconomy::AddQueuedRequestsAndShips() {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    const Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr;
    if (galaxy == nullptr) return;
    const int p = owner->GetIndex();
    if (p >= 0 && p < kNormalPlayerCount) {
        for (EntityType::Enum type : {EntityType::Planet, EntityType::Star}) {
            for (const Entity* body : galaxy->GetEntityListOfType(type)) {
                if (const IShipBuilder* builder = body->GetIShipBuilderPtr()) AddBuilderRequests(shipSlots, *builder, p);
            }
        }
    }
    const PlayerEntities& entities = owner->GetEntities();
    const struct {
        const PlayerEntities::EntityList* list;
        Kind kind;
        int definitionKind;
    } groups[] = {{&entities.ownedTitans, Kind::Titan, ShipKind::Titan},
                  {&entities.ownedCapitalShips, Kind::CapitalShip, ShipKind::CapitalShip},
                  {&entities.ownedFrigates, Kind::Frigate, ShipKind::Frigate}};
    for (const auto& group : groups) {
        for (const Entity* ship : *group.list) {
            if (ship == nullptr || !CountsForSupply(ship) || ship->GetDef() == nullptr) continue;
            shipSlots.AddShip(group.kind, GetShipDefinitionValues(ship->GetDef()->name, group.definitionKind).slotCount);
        }
    }
}

}  // namespace Zorv
