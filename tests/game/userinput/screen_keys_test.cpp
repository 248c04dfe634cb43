// The keys that open the NPC screen on a tab, through the input update: a key shows the
// screen on its tab; while the screen is shown, a key naming another tab switches
// to it, and a key naming the tab shown (or no tab) closes the screen.
#include <gtest/gtest.h>

#include "game/core/user_input_id.h"
#include "game/session/game.h"
#include "game/userinput/user_input_system.h"
#include "game/window/screens/npc_screen.h"
#include "game/window/support/hud.h"
#include "support/global_hud.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"

namespace Zorv::Testing {
namespace {

using U = UserInputID;
using Device = UserInputSystem::Device;

class ScreenKeysTest : public testing::Test {
protected:
    void SetUp() override {
        HUD::SetChildMaker(HUD::ChildNPCScreen, &NPCScreen::Make);
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        ASSERT_TRUE(game.HasStartedGlobalHUD());
        system.SetChangeHandler(&system);
        reports.Clear();
    }
    void TearDown() override {
        if (g_HUD != nullptr) g_HUD->CloseAllScreens(true);
        game.StopGlobalGame();
        HUD::SetChildMaker(HUD::ChildNPCScreen, nullptr);
    }
    // The input's own key, pressed and released in two input updates.
    void Tap(int id) {
        constexpr int kKey = 0x3B;
        system.m_UserInputMappings[id].m_Mappings.Clear();
        system.m_UserInputMappings[id].AddMapping(Device::KEYBOARD, kKey, false, false, false);
        input.Press(kKey);
        system.Update();
        input.Release(kKey);
        system.Update();
        system.m_UserInputMappings[id].m_Mappings.Clear();
    }
    NPCScreen& Npc() { return *static_cast<NPCScreen*>(g_HUD->GetScreen(HUD::ChildNPCScreen)); }
    const Window* NpcTab() { return Npc().GetTabWindow().GetActiveContentWindow(); }

    ScopedGlobalGameHUD globalHUD;
    HeadlessGame game;
    ScriptedInput input;
    UserInputSystem system;
    ReportRecorder reports;
};

TEST_F(ScreenKeysTest, TheMarketAndPirateKeysSwitchTheShownNPCScreenAndItsOwnTabClosesIt) {
    ASSERT_NE(g_HUD->GetScreen(HUD::ChildNPCScreen), nullptr);
    Tap(U::ActionOpenMarketScreen);
    ASSERT_TRUE(Npc().IsVisible());
    EXPECT_EQ(NpcTab(), &Npc().GetMarketTab());
    // Another tab while shown: the screen stays and shows it.
    Tap(U::ActionOpenPirateScreen);
    EXPECT_TRUE(Npc().IsVisible());
    EXPECT_EQ(NpcTab(), &Npc().GetPirateTab());
    Tap(U::ActionOpenMarketScreen);
    EXPECT_TRUE(Npc().IsVisible());
    EXPECT_EQ(NpcTab(), &Npc().GetMarketTab());
    // The tab shown: the screen closes.
    Tap(U::ActionOpenMarketScreen);
    EXPECT_FALSE(Npc().IsVisible());
    // The screen's own key names no tab: it opens the screen and closes it again.
    Tap(U::ActionOpenNPCScreen);
    EXPECT_TRUE(Npc().IsVisible());
    Tap(U::ActionOpenNPCScreen);
    EXPECT_FALSE(Npc().IsVisible());
    EXPECT_TRUE(reports.Asserts().empty());
}

// A screen held open (the tutorial holds screens so) is not closed by its key.
TEST_F(ScreenKeysTest, AScreenThatMayNotCloseStaysOpenUnderItsKey) {
    Tap(U::ActionOpenNPCScreen);
    ASSERT_TRUE(Npc().IsVisible());
    Npc().SetClosable(false);
    Tap(U::ActionOpenNPCScreen);
    EXPECT_TRUE(Npc().IsVisible()) << "the NPC screen's own key";
    Tap(U::ActionOpenMarketScreen);
    Tap(U::ActionOpenMarketScreen);
    EXPECT_TRUE(Npc().IsVisible()) << "the key of the tab shown";
    Npc().SetClosable(true);
    Tap(U::ActionOpenNPCScreen);
    EXPECT_FALSE(Npc().IsVisible());

    FrontEndScreen* menu = g_HUD->GetScreen(HUD::ChildEscapeMenu);
    ASSERT_NE(menu, nullptr);
    Tap(U::ActionOpenGameMenuScreen);
    ASSERT_TRUE(menu->IsVisible());
    menu->SetClosable(false);
    Tap(U::ActionOpenGameMenuScreen);
    EXPECT_TRUE(menu->IsVisible()) << "the game menu's key";
    menu->SetClosable(true);
    Tap(U::ActionOpenGameMenuScreen);
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
