// The game debug menu's window switches.
#include <gtest/gtest.h>

#include "engine/window/window_services.h"
#include "game/debug/game_debug_menu.h"

namespace Zorv {
namespace {

TEST(GameDebugMenu, TheWindowSwitchesStartOffOnTheWindowsPageUnderRoot) {
    GameDebugMenu menu;
    EXPECT_FALSE(menu.shown);
    EXPECT_EQ(menu.currentPage, &menu.root);
    ASSERT_EQ(menu.root.items.Size(), 2);
    EXPECT_EQ(menu.root.items[0], &menu.windows);
    EXPECT_EQ(menu.root.items[1], &menu.sound);
    ASSERT_EQ(menu.sound.items.Size(), 1);
    EXPECT_EQ(menu.sound.items[0], &menu.stopAllSounds);
    EXPECT_EQ(std::u16string(menu.stopAllSounds.label), u"Stop all sounds");
    EXPECT_FALSE(menu.stopAllSounds.value);
    ASSERT_EQ(menu.windows.items.Size(), 4);
    EXPECT_EQ(std::u16string(menu.showWindowAreas.label), u"Show Window Areas");
    EXPECT_EQ(std::u16string(menu.showWindowStatus.label), u"Show Window Status");
    EXPECT_EQ(std::u16string(menu.showBrushesUnderCursor.label), u"Show Brushes Under Cursor");
    EXPECT_EQ(std::u16string(menu.showBrushesRendered.label), u"Show Brushes Rendered");
    EXPECT_FALSE(menu.ShowWindowAreas() || menu.ShowWindowStatus() || menu.ShowBrushesUnderCursor() ||
                 menu.ShowBrushesRendered());

    // Installed as the toolkit's switches, a toggle reaches the windows.
    const WindowDebugSwitches* previous = WindowServices::GetDebugSwitchesSource();
    WindowServices::SetDebugSwitches(&menu);
    menu.showWindowAreas.Activate();
    EXPECT_TRUE(WindowServices::ShowWindowAreas());
    EXPECT_FALSE(WindowServices::ShowBrushesRendered());
    menu.showBrushesRendered.Activate();
    EXPECT_TRUE(WindowServices::ShowBrushesRendered());
    WindowServices::SetDebugSwitches(previous);
}

}  // namespace
}  // namespace Zorv
