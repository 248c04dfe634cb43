// The cursor and the modifier key as the window toolkit reads them.
#include <gtest/gtest.h>

#include "engine/window/window_services.h"
#include "game/userinput/cursor.h"
#include "game/userinput/user_action_system.h"

namespace Zorv {
namespace {

TEST(Cursor, StartsAtTheOriginWithEveryButtonUpAndIsWhatTheWindowsRead) {
    Cursor cursor;
    EXPECT_EQ(cursor.position, (Point{0, 0}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cursor.m_InputStateArray[i], Cursor::InputState::Up);
    cursor.m_InputStateArray[0] = Cursor::InputState::Down;
    EXPECT_TRUE(cursor.IsCursorButtonDown(0));
    EXPECT_FALSE(cursor.IsCursorButtonDown(1));
    EXPECT_FALSE(cursor.IsCursorButtonDown(3));
    EXPECT_FALSE(cursor.IsCursorButtonDown(-1));

    // The program's cursor is the one the window toolkit reads.
    ASSERT_NE(g_Cursor, nullptr);
    EXPECT_EQ(WindowServices::GetCursorSource(), g_Cursor);
    const Point saved = g_Cursor->position;
    g_Cursor->position = {12, 34};
    EXPECT_EQ(WindowServices::GetCursorPosition(), (Point{12, 34}));
    g_Cursor->position = saved;
    EXPECT_FALSE(WindowServices::IsCursorButtonDown(0));
}

TEST(UserActionSystem, TheModifierIsHeldWhenItsStateIsOne) {
    ASSERT_NE(g_UserActionSystem, nullptr);
    EXPECT_EQ(WindowServices::GetModifierKeySource(), g_UserActionSystem);
    EXPECT_FALSE(WindowServices::IsModifierHeld());
    g_UserActionSystem->modifierKeyState = 1;
    EXPECT_TRUE(WindowServices::IsModifierHeld());
    g_UserActionSystem->modifierKeyState = 2;
    EXPECT_FALSE(WindowServices::IsModifierHeld());
    g_UserActionSystem->modifierKeyState = 0;
}

}  // namespace
}  // namespace Zorv
