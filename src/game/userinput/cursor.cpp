#include "game/userinput/cursor.h"

namespace Zorv {

Cursor* g_Cursor = nullptr;

Cursor::Cursor() {
    for (int i = 0; i < 3; ++i) m_InputStateArray[i] = InputState::Up;
}

bool Cursor::IsCursorButtonDown(int button) const {
    return button >= 0 && button < 3 && m_InputStateArray[button] == InputState::Down;
}

}  // namespace Zorv
