/*
 * Routes a request for an entity's display text through one replaceable function pointer; null is
 * handled first, so an installed source is not called without an entity.
 */
#include "game/window/hudwindows/entity_display_name.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/name.h"

namespace Zorv {

namespace {

EntityDisplayNameSource g_DisplayNameSource = nullptr;

}  // namespace

void SetEntityDisplayNameSource(EntityDisplayNameSource source) { g_DisplayNameSource = source; }

std::u16string GetEntityDisplayName(const Entity* entity) {
    if (entity == nullptr) return std::u16string();
    // An installed source has the last word: even an empty text from it is returned, with no fall
    // back to the entity's own name.
    if (g_DisplayNameSource != nullptr) return g_DisplayNameSource(entity);
    const IName* name = entity->GetINamePtr();
    return name != nullptr ? std::u16string(name->name.CStr()) : std::u16string();
}

}  // namespace Zorv
