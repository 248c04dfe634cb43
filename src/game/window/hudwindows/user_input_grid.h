// The bottom bar's action grid, as far as the window kit needs it: the slots with their two
// cursor-button actions and their screen areas, five columns by three rows, and the lookup of
// the slot that holds an action.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_array.h"
#include "engine/math/geometry.h"
#include "game/window/support/screen_widgets.h"

namespace Zorv {

class UserInputGrid {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 3;

    struct SlotInfo {
        // Actions of the first and second cursor button; -1 when none.
        int32_t button0Action = -1;
        int32_t button1Action = -1;
        // Screen pixels; zero for a slot the layout does not place (the third row).
        Rectangle area;
    };

    // Cell (x, y) is element y x 5 + x; a point outside the grid is reported and gives the
    // first cell.
    SlotInfo& GetSlot(const Point& point);
    static bool IsPointValid(const Point& point) {
        return point.x >= 0 && point.x < kColumns && point.y >= 0 && point.y < kRows;
    }

private:
    FixedArray<SlotInfo, kColumns * kRows> slots;
};

class BottomUserInputGridWindow : public ScreenWindow {
public:
    BottomUserInputGridWindow() : ScreenWindow(u"BottomUserInputGridWindow") {}

    // The area of the slot that holds the action for either button: the last column that has
    // one wins, within it the first row; zero when no slot holds it.
    Rectangle GetSlotArea(int32_t action);

    UserInputGrid userInputGrid;
};

}  // namespace Zorv
