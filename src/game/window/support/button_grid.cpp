/*
 * Both getters scale the area, move it by the origin and cut it at the same scaled offset, so the
 * icon part ends where the text part begins.
 */
#include "game/window/support/button_grid.h"

namespace Zorv {

Rectangle& IconAndTextAreas::GetIconArea(Rectangle& result, const Point& origin) const {
    const Rectangle scaled = ScaleAreaByUIScale(area);
    result = {scaled.left + origin.x, scaled.top + origin.y, scaled.right + origin.x, scaled.bottom + origin.y};
    result.right = result.left + ScaleByUIScale(textOffsetFromLeft);
    return result;
}

Rectangle& IconAndTextAreas::GetTextArea(Rectangle& result, const Point& origin) const {
    const Rectangle scaled = ScaleAreaByUIScale(area);
    result = {scaled.left + origin.x, scaled.top + origin.y, scaled.right + origin.x, scaled.bottom + origin.y};
    // At scale 1, area 10 to 110, offset 30 and origin 100 give text from 140 to 210.
    result.left += ScaleByUIScale(textOffsetFromLeft);
    return result;
}

}  // namespace Zorv
