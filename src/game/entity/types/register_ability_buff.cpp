/*
 * Defines the ability and buff registration step with an empty body.
 */
#include "game/entity/types/register_types.h"

namespace Zorv {

void RegisterAbilityAndBuffDefClasses() {}

}  // namespace Zorv
