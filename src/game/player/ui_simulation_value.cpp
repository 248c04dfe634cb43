/*
 * Lets queued changes show unless the debug toggle forces simulation values or an existing network
 * system is migrating.
 */
#include "game/player/ui_simulation_value.h"

#include "engine/network/network_system.h"
#include "game/core/game_session.h"
#include "game/core/simulation_debug_values.h"

namespace Zorv {

bool MayShowQueuedValues() {
    if (GetForceShowSimulationValuesToggle().value) return false;
    const NetworkSystem* network = GetGameNetworkSystem();
    return network == nullptr || !network->IsMigrating();
}

}  // namespace Zorv
