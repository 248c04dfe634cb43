// The attack order that buff actions force on an entity.
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/orders/order_type.h"

namespace Zorv {

void IOrder::OrderAttack(Entity* target) {
    if (target == nullptr) return;
    PushTyped(OrderType::ATTACK, target, Vector3(), false, 0);
}

}  // namespace Zorv
