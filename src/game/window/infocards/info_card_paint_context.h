// What the detailed info card hands to the painters of its parts each time it paints, as far
// as the window kit needs it: the card window's alpha and the colour of plain white text.
#pragma once

#include "engine/render/color.h"

namespace Zorv {

struct InfoCardPaintContext {
    // White faded with the card window: (1, 1, 1, alpha).
    Color& GetDefaultTextColor(Color& colour) const {
        colour = Color(0.0f, 0.0f, 0.0f, alpha);
        colour.SetNamedColor(NamedColor::White);
        colour.a *= alpha;
        return colour;
    }

    float alpha = 1.0f;
};

}  // namespace Zorv
