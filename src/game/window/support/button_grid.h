// Two small layouts of the game's window kit: an area split into an icon part on the left and
// a text part on the right, and a grid of equal buttons placed in rows and columns.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_array.h"
#include "engine/math/geometry.h"
#include "engine/window/window.h"

namespace Zorv {

class IconAndTextAreas : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Rect(u"area", area);
        io.Int(u"textOffsetFromLeft", textOffsetFromLeft);
    }

    // The scaled area moved by the origin, ending at the scaled text offset.
    Rectangle& GetIconArea(Rectangle& result, const Point& origin) const;
    // The same area starting at the scaled text offset.
    Rectangle& GetTextArea(Rectangle& result, const Point& origin) const;

    // Relative to the origin given when asked, unscaled.
    Rectangle area;
    // The width of the icon part, unscaled.
    int textOffsetFromLeft = 0;
};

// Replaces the buttons by count new ones, each told its owner and index and added to the
// owner's content window, and places them from the origin plus the scaled offset, left to
// right in rows of the given number of columns. Sizes and strides are scaled; the origin is
// used as given. A count below 1 leaves no button.
template <class ButtonT, class OwnerT>
void SetupButtonGrid(DynamicArray<ButtonT>& buttons, OwnerT* owner, int count, const Point& origin,
                     const Size& buttonSize, const Size& stride, const Point& offset, int columns) {
    buttons.Resize(count > 0 ? count : 0);
    for (int i = 0; i < buttons.Size(); ++i) {
        buttons[i].owner = owner;
        buttons[i].index = i;
        if (owner != nullptr && owner->GetContentWindow() != nullptr) owner->GetContentWindow()->AddChild(&buttons[i]);
    }
    const Size scaledOffset = ScaleSizeByUIScale({offset.x, offset.y});
    const Size size = ScaleSizeByUIScale(buttonSize);
    const Size step = ScaleSizeByUIScale(stride);
    const Point start{origin.x + scaledOffset.width, origin.y + scaledOffset.height};
    Point at = start;
    int column = 0;
    for (int i = 0; i < buttons.Size(); ++i) {
        buttons[i].SetArea({at.x, at.y, at.x + size.width, at.y + size.height});
        at.x += step.width;
        if (++column == columns) {
            column = 0;
            at.x = start.x;
            at.y += step.height;
        }
    }
}

}  // namespace Zorv
