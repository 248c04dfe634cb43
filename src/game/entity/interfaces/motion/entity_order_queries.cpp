#include "game/entity/interfaces/motion/entity_order_queries.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/order.h"

namespace Zorv {

int GetCurrentOrderTypeOfEntity(const Entity* entity) {
    const IOrder* order = entity != nullptr ? entity->GetIOrderPtr() : nullptr;
    return order != nullptr ? order->GetCurrentOrderType() : -1;
}

}  // namespace Zorv
