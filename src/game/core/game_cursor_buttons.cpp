// The game object's side of the cursor buttons: the cursor keeps each button's state, and the
// press or release goes on to the windows, the band box and the clicks of the main view.
#include "engine/debug/assert.h"
#include "game/core/game.h"
#include "game/userinput/cursor.h"

namespace Zorv {

namespace {

bool SetButtonState(int button, int state) {
    ZV_ASSERT_MSG(button >= 0, u"i >= 0");
    ZV_ASSERT_MSG(button < GameCursor::kButtonCount, u"i < MAX_SIZE");
    if (button < 0 || button >= GameCursor::kButtonCount) return false;
    if (g_Cursor != nullptr) g_Cursor->m_InputStateArray[button] = state;
    return true;
}

Point CursorPosition() { return g_Cursor != nullptr ? g_Cursor->position : Point{}; }

}  // namespace

void Game::OnCursorButtonDown(int button) {
    if (!SetButtonState(button, Cursor::InputState::Down)) return;
    if (cursorParts != nullptr) gameCursor.OnCursorDown(*cursorParts, button, CursorPosition());
}

void Game::OnCursorButtonUp(int button) {
    if (!SetButtonState(button, Cursor::InputState::Up)) return;
    if (cursorParts != nullptr) gameCursor.OnCursorUp(*cursorParts, button, CursorPosition());
}

}  // namespace Zorv
