#include "game/window/hudwindows/user_input_grid.h"

#include "engine/debug/assert.h"

namespace Zorv {

UserInputGrid::SlotInfo& UserInputGrid::GetSlot(const Point& point) {
    ZV_ASSERT_MSG(IsPointValid(point), u"IsPointValid( point )");
    if (!IsPointValid(point)) return slots[0];
    return slots[point.y * kColumns + point.x];
}

Rectangle BottomUserInputGridWindow::GetSlotArea(int32_t action) {
    Point found{-1, -1};
    for (int x = 0; x < UserInputGrid::kColumns; ++x) {
        for (int y = 0; y < UserInputGrid::kRows; ++y) {
            const UserInputGrid::SlotInfo& slot = userInputGrid.GetSlot({x, y});
            if (slot.button0Action == action || slot.button1Action == action) {
                found = {x, y};
                break;
            }
        }
    }
    if (found.x == -1 && found.y == -1) return Rectangle{};
    return userInputGrid.GetSlot(found).area;
}

}  // namespace Zorv
