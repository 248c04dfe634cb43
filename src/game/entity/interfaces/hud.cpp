#include "game/entity/interfaces/hud.h"

#include "game/entity/support/hud_definition.h"

namespace Zorv {

namespace {

// A brush reference resolves and caches its brush; the cache is no part of the definition's
// content, so a constant definition still resolves its names.
Brush* Resolve(const BrushRef& ref) { return const_cast<BrushRef&>(ref).GetBrush(); }

}  // namespace

Brush* IHUD::GetHudIcon() const { return m_pHUDDefinition != nullptr ? Resolve(m_pHUDDefinition->hudIcon) : nullptr; }

Brush* IHUD::GetSmallHudIcon() const {
    return m_pHUDDefinition != nullptr ? Resolve(m_pHUDDefinition->smallHudIcon) : nullptr;
}

Brush* IHUD::GetInfoCardIcon() const {
    return m_pHUDDefinition != nullptr ? Resolve(m_pHUDDefinition->infoCardIcon) : nullptr;
}

}  // namespace Zorv
