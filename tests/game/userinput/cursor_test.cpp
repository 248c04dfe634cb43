// The cursor and the modifier key as the window toolkit reads them.
#include <gtest/gtest.h>

#include "engine/directx/direct_input.h"
#include "engine/window/window_services.h"
#include "game/userinput/cursor.h"
#include "game/userinput/user_action_system.h"
#include "support/fake_device.h"
#include "support/headless_game.h"

namespace Zorv {
namespace {

// Checks the cursor from its plain state up to its life with a device. The first tests read button
// states and the links through which the window toolkit asks for cursor and modifier key, then the
// table of images and hot spots is compared row by row with no device present. The last test
// registers a cursor with a fake device and follows its surfaces through creation, loss, reset and
// removal, counting how often the device is given a new cursor. Global input state that a test
// changes is put back before it ends.
TEST(Cursor, StartsAtTheOriginWithEveryButtonUpAndIsWhatTheWindowsRead) {
    Cursor cursor;
    EXPECT_EQ(cursor.position, (Point{0, 0}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cursor.m_InputStateArray[i], Cursor::InputState::Up);
    cursor.m_InputStateArray[0] = Cursor::InputState::Down;
    EXPECT_TRUE(cursor.IsCursorButtonDown(0));
    EXPECT_FALSE(cursor.IsCursorButtonDown(1));
    // The button array has indexes 0 to 2, so 3 and -1 are the nearest values outside it on either
    // side; both answer false.
    EXPECT_FALSE(cursor.IsCursorButtonDown(3));
    EXPECT_FALSE(cursor.IsCursorButtonDown(-1));

    // The program's cursor is the one the window toolkit reads.
    ASSERT_NE(g_Cursor, nullptr);
    EXPECT_EQ(WindowServices::GetCursorSource(), g_Cursor);
    // This cursor is shared by the whole test program, so its position is put back after the
    // check.
    const Point saved = g_Cursor->position;
    g_Cursor->position = {12, 34};
    EXPECT_EQ(WindowServices::GetCursorPosition(), (Point{12, 34}));
    g_Cursor->position = saved;
    // Button 0 of the local cursor is still down at this point; the toolkit answers false because
    // it reads g_Cursor instead.
    EXPECT_FALSE(WindowServices::IsCursorButtonDown(0));
}

// Each key is released before the next is pressed, so an answer depends on one key alone. Control
// is tried between the two shifts to show that not just any modifier key counts.
TEST(UserActionSystem, TheModifierIsHeldWhileEitherShiftKeyIs) {
    ASSERT_NE(g_UserActionSystem, nullptr);
    EXPECT_EQ(WindowServices::GetModifierKeySource(), g_UserActionSystem);
    EXPECT_FALSE(WindowServices::IsModifierHeld());
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, true);
    EXPECT_TRUE(WindowServices::IsModifierHeld());
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
    g_DirectInput.SetKeyState(DirectInput::kLeftControl, true);
    EXPECT_FALSE(WindowServices::IsModifierHeld());
    g_DirectInput.SetKeyState(DirectInput::kLeftControl, false);
    g_DirectInput.SetKeyState(DirectInput::kRightShift, true);
    EXPECT_TRUE(WindowServices::IsModifierHeld());
    g_DirectInput.SetKeyState(DirectInput::kRightShift, false);
}


// The cursor kinds with a device: a device reset loads every kind with an image and shows
// Default; a kind is handed to the device once however often it is chosen.
// Every kind's image file and hot spot.
TEST(Cursor, EachKindHasItsImageAndHotSpot) {
    struct Case {
        const char16_t* file;
        int x, y;
    };
    // A row's place is the kind's number: row 1 is compared with GetRenderStateInfo(1). A kind
    // added in the middle therefore needs its row at the same place, or all later rows are
    // compared with the wrong kind.
    const Case kinds[] = {{u"", -1, -1},
                          {u"Cursor.tga", 10, 5},
                          {u"Cursor_Attack.tga", 8, 1},
                          {u"Cursor_CapitalShip_Move.tga", 8, 1},
                          {u"Cursor_CapitalShip_UseAbility.tga", 8, 1},
                          {u"Cursor_ModulePlacement.tga", 8, 1},
                          {u"Cursor_RightClickAttack.tga", 8, 1},
                          {u"Cursor_RightClickMove.tga", 8, 1},
                          {u"Cursor_Focus.tga", 8, 1},
                          {u"Cursor_SetRallyPoint.tga", 8, 1},
                          {u"Cursor_Ping.tga", 8, 1},
                          {u"Cursor_AllyPingAttack.tga", 8, 1},
                          {u"Cursor_AllyPingDefend.tga", 8, 1},
                          {u"Cursor_InvalidAction.tga", 8, 1}};
    static_assert(sizeof(kinds) / sizeof(kinds[0]) == 14);
    // The table and the enumeration must both have 14 entries; otherwise the loop below would skip
    // a kind or ask for one that doesn't exist.
    ASSERT_EQ(Cursor::RenderState::Count, 14);
    Cursor cursor;
    for (int kind = 0; kind < 14; ++kind) {
        const Case& c = kinds[kind];
        EXPECT_EQ(std::u16string(cursor.GetRenderStateInfo(kind).m_FileName.CStr()), c.file) << kind;
        EXPECT_EQ(cursor.GetRenderStateInfo(kind).m_HotSpotCoord.m_X, c.x) << kind;
        EXPECT_EQ(cursor.GetRenderStateInfo(kind).m_HotSpotCoord.m_Y, c.y) << kind;
        // File name and hot spot are known from construction, while a surface needs a device, so
        // here it is null for every kind.
        EXPECT_EQ(cursor.GetRenderStateInfo(kind).m_pD3DSurface, nullptr) << kind;
    }
}

TEST(Cursor, KindsFollowTheDeviceAndSwitchOnlyOnAChange) {
    Testing::HeadlessGame game;
    Testing::FakeDevice device;
    ASSERT_TRUE(device.Create());
    Cursor cursor;
    // -1 lies outside the kinds 0 to 13: until a device is reset, no kind is current.
    EXPECT_EQ(cursor.GetRenderState(), -1);
    EXPECT_EQ(std::u16string(cursor.GetRenderStateInfo(1).m_FileName.CStr()), u"Cursor.tga");
    EXPECT_EQ(cursor.GetRenderStateInfo(1).m_HotSpotCoord.m_X, 10);
    EXPECT_EQ(cursor.GetRenderStateInfo(1).m_HotSpotCoord.m_Y, 5);
    EXPECT_EQ(std::u16string(cursor.GetRenderStateInfo(13).m_FileName.CStr()), u"Cursor_InvalidAction.tga");
    EXPECT_EQ(cursor.GetRenderStateInfo(0).m_HotSpotCoord.m_X, -1);

    // Adding the listener to an existing device creates and resets it at once.
    device.Layer().AddDeviceChangeCallback(&cursor);
    for (int kind = 0; kind < Cursor::RenderState::Count; ++kind) {
        // Kind 0 has no image to load, so it alone stays without a surface; kinds 1 to 13 must
        // each have one.
        EXPECT_EQ(cursor.GetRenderStateInfo(kind).m_pD3DSurface != nullptr, kind != 0) << kind;
    }
    Direct3D::Device* d3d = device.Device();
    EXPECT_EQ(cursor.GetRenderState(), Cursor::RenderState::Default);
    EXPECT_EQ(d3d->cursorSurface, cursor.GetRenderStateInfo(1).m_pD3DSurface);
    EXPECT_EQ(d3d->cursorHotSpotX, 10u);
    EXPECT_TRUE(device.Layer().IsCursorShown());

    // The reset has already handed the device a cursor, so later calls are measured from this
    // count and not from zero.
    const int calls = d3d->cursorPropertiesSetCount;
    cursor.SetRenderState(Cursor::RenderState::Attack);
    // The repeated choice must not reach the device: two calls raise the count by one.
    cursor.SetRenderState(Cursor::RenderState::Attack);
    EXPECT_EQ(d3d->cursorPropertiesSetCount, calls + 1);
    EXPECT_EQ(d3d->cursorHotSpotX, 8u);
    EXPECT_EQ(d3d->cursorHotSpotY, 1u);
    // Choosing None only hides the cursor. The device gets no new image, so the count stays at
    // calls + 1.
    cursor.SetRenderState(Cursor::RenderState::None);
    EXPECT_FALSE(device.Layer().IsCursorShown());
    EXPECT_EQ(d3d->cursorPropertiesSetCount, calls + 1);

    // A reset sets Default whatever was chosen before.
    cursor.SetRenderState(Cursor::RenderState::Ping);
    // The loss and the reset are called on the cursor itself, without the device layer, so the
    // surfaces between the two steps can be looked at.
    cursor.OnLostDevice();
    for (int kind = 0; kind < Cursor::RenderState::Count; ++kind) {
        EXPECT_EQ(cursor.GetRenderStateInfo(kind).m_pD3DSurface, nullptr);
    }
    cursor.OnResetDevice();
    EXPECT_EQ(cursor.GetRenderState(), Cursor::RenderState::Default);
    // The old surfaces were released at the loss, so the device has to be given the newly loaded
    // one.
    EXPECT_EQ(d3d->cursorSurface, cursor.GetRenderStateInfo(1).m_pD3DSurface);
    // Removing the listener releases the surfaces before the cursor goes.
    device.Layer().RemoveDeviceChangeCallback(&cursor);
    for (int kind = 0; kind < Cursor::RenderState::Count; ++kind) {
        EXPECT_EQ(cursor.GetRenderStateInfo(kind).m_pD3DSurface, nullptr);
    }
}

}  // namespace
}  // namespace Zorv
