/*
 * Gives the envoy states the names their archive records use.
 */
#include "game/entity/interfaces/orders/envoy_definition.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// Indexed by state value, so the order must match the enum: 1 is DecreasingPlanetsAllegiance.
const Char* const kEnvoyStateNames[] = {u"GoingToTargetPlanet", u"DecreasingPlanetsAllegiance",
                                        u"ReturningToHomeworld"};
}

const Char* EnvoyStates::ToString(int value) { return ZV_ENUM_NAME(kEnvoyStateNames, value); }
const EnumNames EnvoyStates::kNames = {&EnvoyStates::ToString, EnvoyStates::Count, "EnvoyStates"};

}  // namespace Zorv
