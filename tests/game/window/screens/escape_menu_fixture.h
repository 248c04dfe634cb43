// The escape menu of a started single-player game: the HUD with the menu and the game-over
// dialog, two human players, the menu's tabs at hand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_library.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/window/hudwindows/game_over_window.h"
#include "game/window/screens/escape_menu_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {

inline std::string Utf8(const Char* text) { return text != nullptr ? StringConvert::ToUtf8(text) : std::string(); }

class EscapeMenuTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        // The menu and the dialog alone (with the empire window the HUD always has).
        for (int child = 0; child < HUD::ChildCount; ++child) HUD::SetChildMaker(child, nullptr);
        HUD::SetChildMaker(HUD::ChildEscapeMenu, &EscapeMenuScreen::Make);
        HUD::SetChildMaker(HUD::ChildGameOver, &GameOverWindow::Make);
        AddChildMakers();
        hud.Startup(defs);
        previousHUD = g_HUD;
        g_HUD = &hud;
        menu = hud.GetEscapeMenu();
        ASSERT_NE(menu, nullptr);
        gameOver = hud.GetDialog(HUD::ChildGameOver);
        ASSERT_NE(gameOver, nullptr);
        reports.Clear();
    }
    void TearDown() override {
        g_HUD = previousHUD;
        hud.Shutdown(defs);
        HUD::RestoreDefaultChildMakers();
        g_GameRecordSystem->SetMode(GameRecordMode::Invalid);
        g_Game->GetGalaxy().GetGalaxySetup().tutorialType = -1;
        TheGame()->localPauseCount = 0;
        game.StopGlobalGame();
    }
    // More of the HUD's children, before its start-up.
    virtual void AddChildMakers() {}
    PlayerSystem& Players() { return *g_Game->GetPlayerSystem(); }
    IPlayer& Player(int index) { return *Players().GetPlayer(index)->GetIPlayerPtr(); }

    HeadlessGame game;
    ReportRecorder reports;
    WindowDefs defs;
    HUD hud;
    HUD* previousHUD = nullptr;
    EscapeMenuScreen* menu = nullptr;
    DialogWindow* gameOver = nullptr;
};

}  // namespace Zorv::Testing
