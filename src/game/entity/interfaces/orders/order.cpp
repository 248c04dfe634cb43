#include "game/entity/interfaces/orders/order.h"

namespace Zorv {

bool IsAutoOrderType(int type) {
    switch (type) {
        case OrderType::ATTACKAUTO:
        case OrderType::BOMBAUTO:
        case OrderType::MOVEARBITRARYAUTO:
        case OrderType::USETARGETABILITYAUTO:
        case OrderType::AUTODOCK:
        case OrderType::LAUNCH:
            return true;
        default:
            return false;
    }
}

int IOrder::GetCurrentOrderType() const {
    const OrderSegment* head = GetFirstOrderSegment();
    return head != nullptr ? head->m_order : OrderType::NONE;
}

const IOrder::OrderSegment* IOrder::GetFirstOrderSegment() const {
    return m_orderSegmentList.IsEmpty() ? nullptr : &*m_orderSegmentList.Begin();
}

}  // namespace Zorv
