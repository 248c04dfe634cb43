/*
 * Resolves a brush name through the brush system and reuses the answer while the generation it
 * follows stays the same.
 */
#include "engine/window/brush_ref.h"

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/window/brush_system.h"

namespace Zorv {

Brush* BrushRef::GetBrush() {
    BrushSystem* system = g_Core != nullptr ? g_Core->GetBrushSystem() : nullptr;
    if (system == nullptr) return nullptr;
    const int generation = m_IsLoadOnDemand ? system->GetLoadOnDemandGeneration() : system->GetGeneration();
    if (generation == m_CachedGeneration) return m_CachedBrush;
    m_CachedBrush = nullptr;
    // Stored before the lookup, so a null result is cached too and a missing name is not searched
    // for again on every call.
    m_CachedGeneration = generation;
    if (!m_Name.IsEmpty()) {
        m_CachedBrush = system->FindBrush(m_Name);
        if (m_CachedBrush == nullptr) Error(u"Failed to find brush: %s\n", m_Name.CStr());
    }
    return m_CachedBrush;
}

}  // namespace Zorv
