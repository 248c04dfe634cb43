/*
 * Cuts a texture into a grid of equal cells and gives each brush slot supplied by the callback the
 * next cell, in all of its states.
 */
#include "engine/window/brush_layout.h"

namespace Zorv {

void BrushLayout::SetupBrushes(SetupBrushCallback& callback) const {
    int x = startTopLeft.x;
    int y = startTopLeft.y;
    int column = 0;
    for (int index = 0; index < callback.GetBrushCount(); ++index) {
        if (Brush* brush = callback.GetBrush(index)) {
            for (int state = 0; state < BrushState::Count; ++state) {
                Brush::StateInfo& info = brush->states[state];
                info.ReleaseTexture();
                info.SetTexture(textureName.CStr());
                info.pixelBox = {x, y, x + width, y + height};
                info.ComputeTextureCoordinates(brush->stretchMargins);
            }
        }
        // A slot without a brush still uses up its cell. A rowItemCount of 0 is never matched,
        // since column is already 1 here, so everything stays in one row.
        x += horizontalStride;
        ++column;
        if (column == rowItemCount) {
            y += verticalStride;
            x = startTopLeft.x;
            column = 0;
        }
    }
}

}  // namespace Zorv
