/*
 * Gives each cargo type its name and bundles the lookup for the definition's archive code; the
 * names must follow the enum's order.
 */
#include "game/entity/interfaces/ships/cargo_ship_definition.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
const Char* const kCargoTypeNames[] = {u"TradeCredits", u"RefineryResources", u"Diplomacy"};
}

const Char* CargoType::ToString(int value) { return ZV_ENUM_NAME(kCargoTypeNames, value); }
const EnumNames CargoType::kNames = {&CargoType::ToString, CargoType::Count, "CargoType"};

}  // namespace Zorv
