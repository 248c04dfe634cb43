// What one pass of an info card works on: where the card's text area begins, the card's
// alpha, whether the pass paints or only measures, and the card's size so far. A card is run
// twice by its window: a measuring pass (alpha -1.0, nothing queued) that only grows the size,
// then a painting pass at the final place. Every operation computes the same geometry in both.
#pragma once

#include "engine/math/geometry.h"
#include "engine/render/color.h"

namespace Zorv {

struct InfoCardPaintContext {
    // The alpha of the measuring pass.
    static constexpr float kMeasuringAlpha = -1.0f;

    // White faded with the card window: (1, 1, 1, alpha).
    Color& GetDefaultTextColor(Color& colour) const {
        colour = Color(0.0f, 0.0f, 0.0f, alpha);
        colour.SetNamedColor(NamedColor::White);
        colour.a *= alpha;
        return colour;
    }

    int x = 0;
    int y = 0;
    float alpha = 1.0f;
    bool isPainting = false;
    // The card's extent so far, relative to (x, y); not owned. The next element starts at
    // (x, y + size->height).
    Size* size = nullptr;
    // The card height at the last category gap.
    int categoryTop = 0;
};

}  // namespace Zorv
