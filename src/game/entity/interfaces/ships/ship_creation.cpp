/*
 * Creates the entity through the galaxy, then sets up only those interfaces it carries, so one
 * function serves capital ships, titans and frigates alike. Player, minor faction and outlaw flag
 * are in place before the ship's own part is initialized, and movement is stopped last.
 */
#include "game/entity/interfaces/ships/ship_creation.h"

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/outlaw.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

// (The ship's name from its player's list, the statistics, the tutorial and trigger notices,
// the order queue and the texture requests join with their subsystems.)
Entity* CreateShip(const EntityDefName& name, int playerIndex, int minorFactionIndex, bool isOutlaw, Galaxy* galaxy,
                   int frigateLevel) {
    if (galaxy == nullptr) return nullptr;
    Entity* ship = galaxy->CreateEntity(name);
    if (ship == nullptr) return nullptr;
    if (IPlayerOwned* owned = ship->GetIPlayerOwnedPtr()) {
        owned->SetPlayerOwner(playerIndex, IPlayerOwned::kReasonOrdinary, true);
    }
    // An index of -1 means no minor faction, and the field then keeps the value it got at
    // creation.
    if (minorFactionIndex != -1) {
        if (IMinorFactionOwned* faction = ship->GetIMinorFactionOwnedPtr()) faction->minorFactionPlayerIndex = minorFactionIndex;
    }
    if (IOutlaw* outlaw = ship->GetIOutlawPtr()) outlaw->isOutlaw = isOutlaw;
    // The titan test wins over the capital ship test, so an entity with both parts gets only the
    // titan's setup. The frigate step below does not depend on this choice.
    if (ITitan* titan = ship->GetITitanPtr()) {
        titan->OnCreated();
    } else if (ICapitalShip* capital = ship->GetICapitalShipPtr()) {
        capital->InitializeNewShip();
    }
    if (IFrigate* frigate = ship->GetIFrigatePtr()) frigate->InitializeNewShip(frigateLevel);
    if (IShipPhysics* physics = ship->GetIShipPhysicsPtr()) physics->state.Stop();
    return ship;
}

}  // namespace Zorv
