// The name the player sees for an entity in messages and info cards. The HUD installs its
// answer (which knows what the local player has detected of it); while none is installed the
// entity's own name is used when it has one, else the empty text. A null entity has the
// empty text.
#pragma once

#include <string>

#include "engine/string/string_library.h"

namespace Zorv {

class Entity;

using EntityDisplayNameSource = std::u16string (*)(const Entity* entity);
void SetEntityDisplayNameSource(EntityDisplayNameSource source);
std::u16string GetEntityDisplayName(const Entity* entity);

}  // namespace Zorv
