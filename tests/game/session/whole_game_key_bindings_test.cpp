// The key-bindings tab of the sample game's options screen, used as a player uses it: the list
// holds every bindable input under its heading, a click selects a row, "add" binds the next key
// released to it (a third binding takes the place of the second), "clear" empties it, and the
// key bound there opens the research screen in the game that follows.
#include <gtest/gtest.h>

#include <string>

#include "game/core/user_input_id.h"
#include "game/player/game_setup.h"
#include "game/session/game.h"
#include "game/userinput/user_input_system.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/options_screen.h"
#include "game/window/screens/options_tabs.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

constexpr int kKeyF7 = 0x41;
constexpr int kKeyF9 = 0x43;
constexpr int kKeyLeftControl = 0x1D;

// A click on the middle of a row of the list, scrolled into view first.
bool ClickRow(WholeGame& whole, UIMappingList& list, int index) {
    if (!list.IsVisibleInTree() || index < 0 || index >= list.GetItemCount()) return false;
    list.MakeItemVisible(index);
    const Rectangle items = list.GetAdjustedItemsArea();
    int top = items.top + list.GetFirstVisibleTop() - list.GetScrollPosition();
    for (int i = list.GetFirstVisibleIndex(); i < index; ++i) top += list.GetItem(i).GetHeight();
    return whole.ClickAt({(items.left + items.right) / 2, top + list.GetItem(index).GetHeight() / 2});
}

int RowOf(UIMappingList& list, int inputId) {
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (list.GetItem(i).inputId == inputId) return i;
    }
    return -1;
}

struct Binding {
    int device;
    int key;
    bool ctrl;
};

void ExpectBindings(int inputId, std::initializer_list<Binding> expected, const char* when) {
    const auto& mappings = g_UserInputSystem.m_UserInputMappings[inputId].m_Mappings;
    ASSERT_EQ(static_cast<size_t>(mappings.Size()), expected.size()) << when;
    int i = 0;
    for (const Binding& b : expected) {
        EXPECT_EQ(mappings[i].device, b.device) << when << " binding " << i;
        EXPECT_EQ(mappings[i].deviceInputID, b.key) << when << " binding " << i;
        EXPECT_EQ(mappings[i].isCtrlDown, b.ctrl) << when << " binding " << i;
        EXPECT_FALSE(mappings[i].isShiftDown) << when << " binding " << i;
        ++i;
    }
}

// The tab writes the player's key-binding file: the defaults are written back afterwards, so
// no later game starts with the keys bound here.
class ResetBindings {
public:
    ResetBindings() { g_UserInputSystem.SetDefaultMappings(); }
    ~ResetBindings() {
        g_UserInputSystem.SetDefaultMappings();
        g_UserInputSystem.SaveMappings();
    }
};

TEST(WholeGameKeyBindingsTest, AKeyBoundOnTheTabByClicksOpensItsScreenInTheGame) {
    ResetBindings defaults;
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    OptionsScreen* options = &TheOptionsScreen();
    KeyBindingsTabContentWindow& keys = options->keyBindingsOptions;
    ASSERT_NO_FATAL_FAILURE(OpenTheOptionsTabByClicks(whole, keys));
    TabWindow& tabs = options->GetTabWindow();
    whole.ExpectNoFaults("choosing the key-bindings tab");
    UIMappingList& list = keys.uiMappingList;
    ASSERT_TRUE(list.IsVisibleInTree());

    // 23 headings, 345 bindable inputs, 23 separators; the screens come first.
    ASSERT_EQ(list.GetItemCount(), 391);
    EXPECT_EQ(list.GetItem(0).category, 0);
    EXPECT_EQ(list.GetItem(1).inputId, UserInputID::ActionOpenPlayerScreen);
    EXPECT_EQ(list.GetItem(390).category, -1);
    EXPECT_EQ(list.GetItem(390).inputId, -1);
    EXPECT_EQ(RowOf(list, UserInputID::ActionOpenGameMenuScreen), -1);
    EXPECT_FALSE(keys.addMappingButton.IsEnabled()) << "nothing selected";
    EXPECT_FALSE(keys.clearMappingButton.IsEnabled()) << "nothing selected";

    // A heading takes the click but gives add and clear nothing to act on.
    ASSERT_TRUE(ClickRow(whole, list, 0));
    EXPECT_EQ(list.GetSelectedIndex(), 0);
    EXPECT_FALSE(keys.addMappingButton.IsEnabled());
    EXPECT_FALSE(keys.clearMappingButton.IsEnabled());

    const int research = UserInputID::ActionOpenResearchScreen;
    const int row = RowOf(list, research);
    ASSERT_GT(row, 0);
    ASSERT_TRUE(ClickRow(whole, list, row));
    ASSERT_EQ(list.GetSelectedIndex(), row);
    ASSERT_TRUE(keys.addMappingButton.IsEnabled());
    ASSERT_TRUE(keys.clearMappingButton.IsEnabled());

    ASSERT_TRUE(whole.Click(keys.clearMappingButton));
    ExpectBindings(research, {}, "cleared");

    const int keyboard = UserInputSystem::Device::KEYBOARD;
    ASSERT_TRUE(whole.Click(keys.addMappingButton));
    EXPECT_EQ(g_UserInputSystem.m_UserInputIDBeingMapped, research) << "the click itself is not the binding";
    whole.Tap(kKeyF7);
    whole.Frame();
    EXPECT_EQ(g_UserInputSystem.m_UserInputIDBeingMapped, UserInputID::Invalid);
    ExpectBindings(research, {{keyboard, kKeyF7, false}}, "one added");

    ASSERT_TRUE(whole.Click(keys.addMappingButton));
    whole.Tap(kKeyF9);
    whole.Frame();
    ExpectBindings(research, {{keyboard, kKeyF7, false}, {keyboard, kKeyF9, false}}, "two added");

    // A third binding takes the second's place; the modifier held is part of it.
    ASSERT_TRUE(whole.Click(keys.addMappingButton));
    whole.Input().Press(kKeyLeftControl);
    whole.Tap(kKeyF9);
    whole.Input().Release(kKeyLeftControl);
    whole.Frame();
    ExpectBindings(research, {{keyboard, kKeyF7, false}, {keyboard, kKeyF9, true}}, "a third added");
    whole.ExpectNoFaults("binding keys on the tab");

    // Leaving the tab and coming back loses the selection.
    for (int i = 0; i < tabs.GetTabCount(); ++i) {
        if (tabs.GetTabButton(i)->content == &options->soundOptions) {
            ASSERT_TRUE(whole.Click(*tabs.GetTabButton(i)));
        }
    }
    for (int i = 0; i < tabs.GetTabCount(); ++i) {
        if (tabs.GetTabButton(i)->content == &keys) {
            ASSERT_TRUE(whole.Click(*tabs.GetTabButton(i)));
        }
    }
    whole.Frames(2);
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    EXPECT_FALSE(keys.addMappingButton.IsEnabled());

    // In the game, the key bound on the tab opens the research screen.
    ASSERT_TRUE(whole.Click(tabs.closeButton));
    whole.Frames(10);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    ASSERT_TRUE(whole.Click(g_Game->GetGameSetup()->singlePlayerLobby->startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    whole.Ticks(5);
    Window* researchScreen = g_HUD->GetChild(HUD::ChildResearchScreen);
    ASSERT_NE(researchScreen, nullptr);
    ASSERT_FALSE(researchScreen->IsVisible());
    whole.Tap(kKeyF7);
    whole.Frames(3);
    EXPECT_TRUE(researchScreen->IsVisible()) << "F7 opens the research screen";
    whole.ExpectNoFaults("the bound key in the game");
}

}  // namespace
}  // namespace Zorv::Testing
