// The definitions the game creates some of its helper entities from (the gameplay constants'
// "miscEntityDefNames": "weaponDefName" for the weapons of armed entities, "debrisDefName"
// for wreck pieces).
#pragma once

#include "game/entity/entity_def.h"

namespace Zorv {

struct MiscEntityDefNames {
    EntityDefName weaponDefName;
    EntityDefName debrisDefName;
};

// The names installed by the gameplay constants (or a test); empty names otherwise.
const MiscEntityDefNames& GetMiscEntityDefNames();
void SetMiscEntityDefNames(const MiscEntityDefNames* names);

}  // namespace Zorv
