// The name the player sees for an entity or a definition in messages, info cards and HUD
// windows: by the entity's kind its own given name, its definition's localised name, or the
// undetected text for what the local player has not discovered. A null entity has the empty
// text. A test may install a source of its own in place of these rules.
#pragma once

#include <string>

#include "engine/string/string_library.h"

namespace Zorv {

class Entity;
class EntityDefName;

using EntityDisplayNameSource = std::u16string (*)(const Entity* entity);
void SetEntityDisplayNameSource(EntityDisplayNameSource source);
std::u16string GetEntityDisplayName(const Entity* entity);
// The name of a definition, decided by the parts of its dummy entity owned by the active
// player; kinds without a definition name (planets, research, abilities ...) are undetected.
std::u16string GetEntityDefDisplayName(const EntityDefName& name);
// The string table's text of an identifier; empty for an empty identifier or while the table
// has not started.
std::u16string GetLocalizedText(const Char* stringId);

}  // namespace Zorv
