// The mouse cursor as the user interface reads it: its position in window pixels and the up
// or down state of its three buttons (all up at start). The game's cursor-button handlers set
// the states; the window toolkit reads them through the engine's cursor interface.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "engine/math/geometry.h"
#include "engine/window/window_services.h"

namespace Zorv {

class Cursor : public WindowCursor {
public:
    struct InputState {
        enum Enum : int { Down = 0, Up = 1 };
    };

    Cursor();
    virtual ~Cursor() = default;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    Point GetCursorPosition() const override { return position; }
    bool IsCursorButtonDown(int button) const override;

    Point position;
    FixedArray<int, 3> m_InputStateArray;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern Cursor* g_Cursor;

}  // namespace Zorv
