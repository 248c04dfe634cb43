// What the HUD adds under an entity's main-view icon in the first paint pass: the brushes of
// an entity under the cursor, band-boxed, sub-selected or selected, then its badges. The HUD
// installs its implementation; while none is installed icons get no underlay.
#pragma once

#include "engine/math/geometry.h"
#include "engine/window/window_painter.h"

namespace Zorv {

class Entity;

class IHighlightUnderlay {
public:
    virtual ~IHighlightUnderlay() = default;
    // Adds the entries for the entity's icon over the area (with the unused values 0 and 1).
    virtual void AddHighlightUnderlay(WindowPainter::LayeredItem& item, Entity* entity, const Rectangle& area, int zero,
                                      float one, float alpha) = 0;
};

extern IHighlightUnderlay* g_HighlightUnderlay;

}  // namespace Zorv
