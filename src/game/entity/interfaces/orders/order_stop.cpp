// Stopping an entity's orders, as the stop command and the outlaw rules do.
#include "game/entity/interfaces/orders/order.h"

namespace Zorv {

void IOrder::Stop(int clearMode, bool isNPCOrder) {
    // Both a player's stop and the rules' stop end what runs now; the flag only says who asked.
    static_cast<void>(isNPCOrder);
    ClearOrders(clearMode, true);
}

}  // namespace Zorv
