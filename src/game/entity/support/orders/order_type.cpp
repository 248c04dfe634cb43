/*
 * Maps order values to names and tells automatic orders from the rest. Both name lookups share one
 * table and differ only in what they do with a value outside it.
 */
#include "game/entity/support/orders/order_type.h"

#include "engine/debug/assert.h"

namespace Zorv {

namespace {

// Indexed by the enum value, so a new order kind needs its name at the same position here.
const Char* const kNames[OrderType::Count] = {
    u"NONE",    u"ATTACK",           u"ATTACKAUTO",      u"BOMB",       u"BOMBAUTO",
    u"EXPLORE", u"MOVETOLERANCE",    u"MOVEARBITRARY",   u"MOVEARBITRARYAUTO",
    u"USETARGETABILITY", u"USETARGETABILITYAUTO", u"DOCK", u"AUTODOCK", u"LAUNCH",
    u"FORCEHYPERSPACE", u"EXITGRAVITYWELL", u"Retreat", u"ENVOYESPIONAGE"};

}  // namespace

const Char* OrderType::ToString(int value) {
    if (value >= 0 && value < Count) return kNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

const Char* OrderType::ToPrintable(int value, StringLibrary::Buffer buffer) {
    if (value >= 0 && value < Count) return kNames[value];
    // The result is then the caller's buffer and lives no longer than it; Count itself, 18, gives
    // "18".
    StringLibrary::Format(buffer, u"%d", value);
    return buffer.m_Buffer;
}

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

}  // namespace Zorv
