/*
 * Holds one borrowed request handler pointer, null until set, and hands it back unchanged.
 */
#include "game/entity/interfaces/ships/ship_builder_requests.h"

namespace Zorv {

namespace {
IShipBuilderRequests* g_Requests = nullptr;
}

void SetShipBuilderRequests(IShipBuilderRequests* requests) { g_Requests = requests; }
IShipBuilderRequests* GetShipBuilderRequests() { return g_Requests; }

}  // namespace Zorv
