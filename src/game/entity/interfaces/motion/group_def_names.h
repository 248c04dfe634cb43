// The definitions the fleets and formations are created from: the gameplay constants'
// "fleetDefName" and "formationDefName".
#pragma once

#include "game/entity/entity_def.h"

namespace Zorv {

// The name under the key of the constants' entity names; an empty name without constants.
EntityDefName GetMiscEntityDefName(const Char* key);

}  // namespace Zorv
