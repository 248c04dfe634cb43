/*
 * Runs the four group registrations in order: abilities and buffs, ships, planets, players.
 */
#include "game/entity/types/register_types.h"

namespace Zorv {

void RegisterAllEntityDefClasses() {
    RegisterAbilityAndBuffDefClasses();
    RegisterShipDefClasses();
    RegisterPlanetDefClasses();
    RegisterPlayerDefClasses();
}

}  // namespace Zorv
