// The escape menu: its tabs and definitions in order, the pause it holds, the rows of the
// human players, the keys it keeps from the HUD, the waiting display the game opens and
// closes; the quit tab's surrender; the network-status rows and their actions.
#include <gtest/gtest.h>
#include "game/debug/game_debug_menu_items.h"
#include "game/debug/game_debug_menu.h"
#include "game/debug/game_debug.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/archive/bit_stream_archive.h"
#include "engine/core/settings.h"
#include "engine/network/network_system.h"
#include "engine/string/string_library.h"
#include "engine/window/text_entry.h"
#include "engine/window/window_painter.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/window/hudwindows/chat_window.h"
#include "game/window/hudwindows/game_over_window.h"
#include "game/player/hud_color.h"
#include "game/window/screens/escape_menu_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "escape_menu_fixture.h"

namespace Zorv::Testing {
namespace {

// The order of registration matters as well as the set of files: the menu and its tabs come first,
// then the game-over dialog, and the empire window last.
TEST_F(EscapeMenuTest, ElevenTabsInOrderAndTheDefinitionsRegisteredBeforeTheHUDs) {
    std::vector<std::string> tabs;
    TabWindow& tabWindow = menu->GetTabWindow();
    for (int i = 0; i < tabWindow.GetTabCount(); ++i) tabs.push_back(Utf8(tabWindow.GetTabButton(i)->content->GetName()));
    EXPECT_EQ(tabs, (std::vector<std::string>{
                        "EscapeMenuQuitGameContentWindow", "EscapeMenuSaveGameContentWindow",
                        "EscapeMenuLoadGameContentWindow", "EscapeMenuSaveGameContentWindow",
                        "EscapeMenuLoadGameContentWindow", "EscapeMenuNetworkStatusContentWindow",
                        "UserInterfaceOptionsTabContentWindow", "VideoOptionsTabContentWindow",
                        "SoundOptionsTabContentWindow", "EffectOptionsTabContentWindow",
                        "KeyBindingsTabContentWindow"}));
    // The save and record tabs share one class name, and so do the load and watch tabs, so the
    // list of names cannot tell them apart. The addresses can.
    EXPECT_EQ(tabWindow.GetTabButton(1)->content, &menu->saveGame);
    EXPECT_EQ(tabWindow.GetTabButton(3)->content, &menu->recordGame);
    EXPECT_EQ(tabWindow.GetTabButton(4)->content, &menu->watchGame);

    // Files in the order first registered, each with the definitions that read it.
    std::vector<std::pair<std::string, int>> files;
    for (int i = 0; i < defs.GetFileCount(); ++i) {
        files.emplace_back(Utf8(defs.GetFile(i).name.CStr()), defs.GetFile(i).refs.Size());
    }
    // The number is how many definitions read the file. GalaxyInfo has 4 because the save, record,
    // load and watch tabs each own a galaxy info window, while a file used by a single window has
    // 1.
    const std::vector<std::pair<std::string, int>> expected = {
        {"EscapeMenuScreen", 1},      {"AskToOverwriteFileDialog", 2}, {"GalaxyInfo", 4},
        {"SelectGameSaveType", 2},    {"UserInterfaceOptionsTabContent", 1}, {"VideoOptionsTabContent", 1},
        {"ConfirmVideoChangesDialog", 1},
        {"SoundOptionsTabContent", 1}, {"EffectOptionsTabContent", 1},  {"KeyBindingsTabContent", 1},
        {"GameOverDialog", 1},        {"EmpireWindow", 1}};
    EXPECT_EQ(files, expected);
    // Index 2 is GalaxyInfo in the list above. Its readers stand in the order save, record, load,
    // watch, which is not the order of the tabs.
    const WindowDefs::WindowDefFile& info = defs.GetFile(2);
    EXPECT_EQ(info.refs[0].def, &menu->saveGame.galaxyInfoWindow.def);
    EXPECT_EQ(info.refs[1].def, &menu->recordGame.galaxyInfoWindow.def);
    EXPECT_EQ(info.refs[2].def, &menu->loadGame.galaxyInfoWindow.def);
    EXPECT_EQ(info.refs[3].def, &menu->watchGame.galaxyInfoWindow.def);
    // The overwrite questions and the video confirmation are children of the screen, after
    // the tab window.
    const auto& children = menu->Window::GetChildren();
    ASSERT_EQ(children.Size(), 4);
    EXPECT_EQ(children[1], &menu->saveGame.askToOverwriteFileDialog);
    EXPECT_EQ(children[2], &menu->recordGame.askToOverwriteFileDialog);
    EXPECT_EQ(children[3], static_cast<Window*>(&menu->videoOptions.confirmDialog));
}

TEST_F(EscapeMenuTest, ShowingPausesASinglePlayerGameAndHidingTakesThePauseBack) {
    EXPECT_FALSE(g_Game->IsPaused());
    // The second round shows that the pause is balanced: if hiding left the count at 1, the next
    // opening would bring it to 2.
    for (int round = 0; round < 2; ++round) {
        hud.ShowEscapeMenu(-1);
        EXPECT_TRUE(menu->Window::IsVisible());
        EXPECT_TRUE(g_Game->IsPaused());
        EXPECT_EQ(TheGame()->localPauseCount, 1);
        // The toggle closes the menu here because it is already visible.
        hud.ToggleEscapeMenu(0);
        EXPECT_FALSE(menu->Window::IsVisible());
        EXPECT_FALSE(g_Game->IsPaused());
    }
    EXPECT_EQ(TheGame()->localPauseCount, 0);
    // A hide at 0 stays at 0.
    menu->OnHide();
    EXPECT_EQ(TheGame()->localPauseCount, 0);
    // Another pause held elsewhere stays.
    g_Game->ChangeLocalPause(true, false);
    // The pause from elsewhere makes the count 1, the menu raises it to 2, and hiding gives back
    // only the menu's own share.
    hud.ShowEscapeMenu(-1);
    menu->Hide();
    EXPECT_EQ(TheGame()->localPauseCount, 1);
}

// Each opening shows the interface scale as it now stands, whatever the entry held before.
TEST_F(EscapeMenuTest, OpeningShowsTheInterfaceScaleAsItNowStands) {
    const bool wasSetup = g_Settings->IsSetup();
    // The flag and the scale both belong to the global settings, so the test keeps their old
    // values and puts them back at the end.
    g_Settings->SetIsSetup(true);
    const float savedScale = g_Settings->GetFloat(Window::kUIScaleSetting);
    g_Settings->SetFloat(Window::kUIScaleSetting, 1.25f);
    TextEntry& entry = menu->userInterfaceOptions.uiScaleTextEntry.textEntry;
    // One stale text is shorter than the expected 125 and the other just as long, so both must be
    // replaced as a whole.
    for (const Char* stale : {u"7", u"999"}) {
        entry.SetText(stale);
        hud.ShowEscapeMenu(-1);
        EXPECT_EQ(std::u16string(entry.GetText()), u"125") << "after " << std::u16string(stale).size() << " digits";
        menu->Hide();
    }
    g_Settings->SetFloat(Window::kUIScaleSetting, savedScale);
    g_Settings->SetIsSetup(wasSetup);
}

TEST_F(EscapeMenuTest, TheHUDSelectsTheQuitSaveLoadAndNetworkTabs) {
    const TabContentWindow* expected[] = {&menu->quitGame, &menu->saveGame, &menu->loadGame, &menu->networkStatus};
    // Counting down leaves the quit tab active at the end, which the check for -1 below relies on.
    for (int tab = 3; tab >= 0; --tab) {
        hud.ShowEscapeMenu(tab);
        EXPECT_EQ(menu->GetTabWindow().GetActiveContentWindow(), expected[tab]) << tab;
        // Keyboard capture goes with the active tab: tabs 1 and 2 have a name entry or a list to
        // serve, and the quit and network tabs leave the keys free.
        EXPECT_EQ(hud.IsKeyboardCaptured(), tab == 1 || tab == 2) << "the save and load tabs take the keys";
    }
    hud.ShowEscapeMenu(-1);
    EXPECT_EQ(menu->GetTabWindow().GetActiveContentWindow(), &menu->quitGame) << "-1 keeps the tab";
    // The HUD knows tabs 0 to 3 besides -1. A number beyond them is reported once, keeps the tab
    // as it was, and still leaves the menu open.
    hud.ShowEscapeMenu(7);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(menu->GetTabWindow().GetActiveContentWindow(), &menu->quitGame);
    EXPECT_TRUE(menu->Window::IsVisible());
}

TEST_F(EscapeMenuTest, HumansInSlotsZeroFourAndSevenGetTheFirstThreeRowsInSlotOrder) {
    PlayerSetup& setup = Players().GetPlayerSetup();
    // The humans are spread out with computer players between them, so a row's number and its
    // player's index differ from the second row on.
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        setup.slots[slot].status = slot == 0 || slot == 4 || slot == 7 ? PlayerSetupSlotStatus::Human
                                                                      : PlayerSetupSlotStatus::AI;
    }
    // A row that will have no human is given a leftover player first, so the opening has to clear
    // it and not merely leave it alone.
    menu->networkStatus.GetRow(5).playerIndex = 9;
    hud.ShowEscapeMenu(3);
    std::vector<int> rows;
    for (int i = 0; i < EscapeMenuNetworkStatusContentWindow::kRowCount; ++i) {
        const auto& row = menu->networkStatus.GetRow(i);
        // A hidden row is written as a negative number that still carries its player: no player,
        // -1, gives 1 - 10 = -9, while the leftover 9 would give -19. The list therefore checks
        // both visibility and player.
        rows.push_back(row.IsVisible() ? row.playerIndex : -row.playerIndex - 10);
    }
    EXPECT_EQ(rows, (std::vector<int>{0, 4, 7, -9, -9, -9, -9, -9, -9, -9})) << "the rest hidden without a player";
}

TEST_F(EscapeMenuTest, KeysStayWithTheMenuAndOnlyTheCloseButtonClosesIt) {
    hud.ShowEscapeMenu(0);
    KeyboardEvent enter;
    enter.kind = KeyboardEventKind::Enter;
    EXPECT_TRUE(menu->OnKeyboardEvent(enter)) << "Enter is not passed on to the chat";
    menu->SetArea({100, 0, 500, 400});
    // The point lies well outside the area just set, on both axes.
    menu->OnCursorButtonReleased({700, 700}, 0);
    EXPECT_TRUE(menu->Window::IsVisible()) << "a click outside does not close it";
    // While the screen is not closable a close request from the tab window is ignored; the same
    // request works once it is closable again.
    menu->SetClosable(false);
    menu->OnTabWindowClose();
    EXPECT_TRUE(menu->Window::IsVisible());
    menu->SetClosable(true);
    menu->OnTabWindowClose();
    EXPECT_FALSE(menu->Window::IsVisible());
}

TEST_F(EscapeMenuTest, TheGameClosesTheWaitingMenuUnlessTheUserReopenedIt) {
    EXPECT_EQ(GetEscapeMenuWaiting(), menu);
    // The waiting state starts from a known point: no server update is queued and the display
    // counts as not shown.
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 0;
    TheGame()->multiplayerUpdate.isWaitingDisplayShown = false;
    // The game asks for its update count 102 times without one server update arriving, which is
    // long enough for it to open the menu on the network tab by itself and mark it as opened for
    // waiting.
    for (int frame = 0; frame <= 101; ++frame) TheGame()->multiplayerUpdate.GetSimulationUpdateCount();
    EXPECT_TRUE(menu->Window::IsVisible());
    EXPECT_EQ(menu->GetTabWindow().GetActiveContentWindow(), &menu->networkStatus);
    EXPECT_TRUE(menu->IsWaitingMarkSet());
    // The game may close the menu here because the waiting mark is still set. The mark is what
    // separates a menu it opened itself from one the user wants.
    TheGame()->CloseWaitingDisplay();
    EXPECT_FALSE(menu->Window::IsVisible()) << "the simulation runs on";

    // Opened for waiting, closed and opened again by the user: it stays.
    menu->SetWaitingMark(true);
    menu->Show();
    menu->Hide();
    menu->Show();
    // By the second showing the mark is gone, so the game's request to close the waiting display
    // no longer touches the menu.
    EXPECT_FALSE(menu->IsWaitingMarkSet());
    TheGame()->CloseWaitingDisplay();
    EXPECT_TRUE(menu->Window::IsVisible());
    menu->Hide();
}


// The HUD gets two more children here, so that Escape has a chat entry and another screen to deal
// with before it reaches the menu. The research screen is a bare one, since only its visibility
// and its closable state matter.
class EscapeMenuWithScreensTest : public EscapeMenuTest {
protected:
    class StandInScreen : public FrontEndScreen {
    public:
        // It starts hidden, so nothing is open until a test shows it.
        StandInScreen() : FrontEndScreen(u"ResearchScreen") { SetVisible(false); }
    };
    // The base SetUp calls this after it has cleared the makers and before it starts the HUD.
    // Makers set later would come too late for the start-up that creates the children.
    void AddChildMakers() override {
        HUD::SetChildMaker(HUD::ChildChat, [] {
            auto* chat = new ChatWindow();
            HUD::ChildParts parts;
            parts.window = chat;
            // The same object is entered twice, once as a plain window and once in its special
            // role, because the HUD reaches it both ways. The screen below does likewise.
            parts.chatWindow = chat;
            return parts;
        });
        HUD::SetChildMaker(HUD::ChildResearchScreen, [] {
            auto* screen = new StandInScreen();
            HUD::ChildParts parts;
            parts.window = screen;
            parts.screen = screen;
            return parts;
        });
    }
};

// Each press of Escape does one thing and stops. The four presses go from typing to the screen,
// then to no screen at all, then to the menu, and back to the game.
TEST_F(EscapeMenuWithScreensTest, EscapeClosesTheChatEntryThenTheScreenThenOpensTheMenu) {
    auto* chat = static_cast<ChatWindow*>(hud.GetChild(HUD::ChildChat));
    FrontEndScreen* research = hud.GetScreen(HUD::ChildResearchScreen);
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(research, nullptr);
    // The screen is opened before the chat entry, so both are waiting when the first press comes.
    hud.ShowResearchScreen(-1);
    chat->OpenEntry();
    EXPECT_TRUE(hud.IsKeyboardCaptured());
    hud.OnEscapeAction(false);
    EXPECT_FALSE(chat->IsTyping());
    EXPECT_TRUE(research->IsVisible());
    hud.OnEscapeAction(false);
    EXPECT_FALSE(research->IsVisible());
    EXPECT_FALSE(menu->Window::IsVisible());
    hud.OnEscapeAction(false);
    EXPECT_TRUE(menu->Window::IsVisible());
    hud.OnEscapeAction(false);
    EXPECT_FALSE(menu->Window::IsVisible()) << "the menu is one of the screens Escape hides";

    // A screen held open takes the press; nothing else opens.
    hud.ShowResearchScreen(-1);
    research->SetClosable(false);
    hud.OnEscapeAction(false);
    // Even a request to close all screens leaves one that is not closable.
    hud.CloseAllScreens(true);
    EXPECT_TRUE(research->IsVisible());
    EXPECT_FALSE(menu->Window::IsVisible());
    research->SetClosable(true);
    research->Hide();
}

// ----- quit tab ---------------------------------------------------------------------------

TEST_F(EscapeMenuTest, SurrenderIsDisabledInPlaybackTutorialsAndOnceTheGameHasEnded) {
    // The buttons are asked directly after each change, with no reopening or refresh of the tab,
    // so their state follows the game as it stands.
    EscapeMenuQuitGameContentWindow& quit = menu->quitGame;
    EXPECT_TRUE(quit.surrenderButton.IsEnabled());
    struct Case {
        const char* what;
        void (*set)(IPlayer&, bool);
    } cases[] = {
        {"playback", [](IPlayer&, bool on) { g_GameRecordSystem->SetMode(on ? GameRecordMode::Playing : GameRecordMode::Invalid); }},
        {"tutorial", [](IPlayer&, bool on) { g_Game->GetGalaxy().GetGalaxySetup().tutorialType = on ? 0 : -1; }},
        {"won", [](IPlayer& p, bool on) { p.SetVictoryStatus(on ? IPlayer::kVictoryStatusWon : 0); }},
        {"lost", [](IPlayer& p, bool on) { p.SetVictoryStatus(on ? IPlayer::kVictoryStatusLost : 0); }},
    };
    // Each case is switched on and off again before the next, so one cause at a time disables the
    // button. For the tutorial type 0 already counts as a tutorial, and -1 means none.
    for (const Case& c : cases) {
        c.set(Player(0), true);
        EXPECT_FALSE(quit.surrenderButton.IsEnabled()) << c.what;
        EXPECT_TRUE(quit.quitGameButton.IsEnabled()) << c.what;
        c.set(Player(0), false);
        EXPECT_TRUE(quit.surrenderButton.IsEnabled()) << c.what;
    }
}

TEST_F(EscapeMenuTest, SurrenderingAloneLosesAtOnceClosesTheScreensAndOpensTheGameOverDialog) {
    hud.ShowEscapeMenu(0);
    // Without a network the press takes effect within the call, so the loss can be checked on the
    // next line.
    menu->quitGame.OnScreenButtonPressed(&menu->quitGame.surrenderButton, 1);
    EXPECT_EQ(Player(0).GetVictoryStatus(), IPlayer::kVictoryStatusLost);
    EXPECT_EQ(Player(0).GetVictoryType(), 1);
    EXPECT_FALSE(menu->Window::IsVisible());
    EXPECT_TRUE(gameOver->IsVisible());
    // The menu's pause ended when it was hidden, and the game-over dialog holds none of its own.
    EXPECT_EQ(TheGame()->localPauseCount, 0);
}

// As a client the game only sends its surrender. The dialog opens without waiting, but the
// player's status changes when the command is carried out, so for a while the dialog is open and
// the player still counts as playing.
TEST_F(EscapeMenuTest, SurrenderingInANetworkGameSendsOneCommandAndOpensTheDialogAtOnce) {
    FakeNetwork network(*TheGame()->networkSystem);
    network.ConnectClient(7, 1);
    hud.ShowEscapeMenu(0);
    menu->quitGame.Surrender();
    ASSERT_EQ(network.Sent().size(), 1u);
    const std::vector<uint8_t>& payload = network.Sent()[0].payload;
    // One reader goes through the packet in the order it was written, first the header and then
    // the command's own fields. Reading them the other way round would give nonsense.
    BitStreamArchive reader(payload.data(), static_cast<int>(payload.size()));
    CommandSystem::CommandHeader header;
    header.ReadContents(reader);
    EXPECT_EQ(header.commandId, 12);
    InGamePlayerDisconnectedCommand sent;
    sent.ReadContents(reader);
    EXPECT_EQ(sent.playerIndex, 0);
    EXPECT_TRUE(sent.isForSurrender);
    EXPECT_EQ(Player(0).GetVictoryStatus(), IPlayer::kVictoryStatusPlaying) << "the loss comes with the command";
    EXPECT_TRUE(gameOver->IsVisible());
    EXPECT_FALSE(menu->Window::IsVisible());
    // The teardown of the fixture does not end connections, so the client is disconnected here.
    TheGame()->networkSystem->GetGameClient().Disconnect();
}

TEST_F(EscapeMenuTest, QuitEndsTheMatch) {
    // The started flag is set by hand, so finding it false afterwards shows that quitting cleared
    // it.
    TheGame()->isGameStarted = true;
    // The counter is compared with its earlier value, since it need not start at 0.
    const int finished = TheGame()->finishedGameCount;
    menu->quitGame.OnScreenButtonPressed(&menu->quitGame.quitGameButton, 1);
    EXPECT_FALSE(TheGame()->isGameStarted);
    EXPECT_EQ(TheGame()->finishedGameCount, finished + 1);
}

// ----- network status ---------------------------------------------------------------------

class NetworkStatusTest : public EscapeMenuTest {
protected:
    void SetUp() override {
        EscapeMenuTest::SetUp();
        // The three colours differ in red and green alone: 0 and 1, 1 and 1, 1 and 0. That is why
        // the checks below can leave out blue.
        colours.positive = Color(0.0f, 1.0f, 0.0f, 1.0f);
        colours.warning = Color(1.0f, 1.0f, 0.0f, 1.0f);
        colours.negative = Color(1.0f, 0.0f, 0.0f, 1.0f);
        previousColours = g_HUDColor;
        g_HUDColor = &colours;
        // The two columns get different rectangles, because TextsIn finds a column's text by its
        // area only.
        tab().playerWindowDef.computerSpeedArea = {0, 0, 10, 10};
        tab().playerWindowDef.networkSpeedArea = {10, 0, 20, 10};
        hud.ShowEscapeMenu(3);
    }
    void TearDown() override {
        // g_HUDColor points into this fixture, so it is put back before anything else is taken
        // down.
        g_HUDColor = previousColours;
        EscapeMenuTest::TearDown();
    }
    EscapeMenuNetworkStatusContentWindow& tab() { return menu->networkStatus; }
    // The texts painted in an area, with their colours.
    std::vector<std::pair<std::string, Color>> TextsIn(EscapeMenuNetworkStatusContentWindow::PlayerWindow& row,
                                                      const Rectangle& area) {
        g_WindowPainter->Flush();
        row.SetArea({0, 0, 300, 20});
        row.Paint({0, 0});
        std::vector<std::pair<std::string, Color>> out;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            const WindowPainter::FontTextInfo& info = g_WindowPainter->GetFontTextInfo(i);
            if (info.area == area) out.emplace_back(Utf8(info.text.CStr()), info.colour);
        }
        g_WindowPainter->Flush();
        return out;
    }

    HUDColor colours;
    HUDColor* previousColours = nullptr;
};

// Both columns blend from positive through warning to negative by a fraction held between 0 and 1,
// but they show different numbers: the computer column shows the fraction as a percentage, the
// network column a multiple of the latency.
TEST_F(NetworkStatusTest, ComputerAndNetworkSpeedsAreNumberedAndColouredByTheirFraction) {
    auto& row = tab().GetRow(1);
    ASSERT_EQ(row.playerIndex, 1);
    PlayerClientInfo& info = Player(1).GetSimulation().clientInfo;
    const Color positive = colours.positive, warning = colours.warning, negative = colours.negative;
    // The fraction runs from 0.001 to 0.02. For 0.0105 it is (0.0105 - 0.001) / 0.019 = 0.5, shown
    // as 50 in the warning colour; times below or above the range stay at 0 or 100.
    struct Case {
        float tickTime;
        const char* shown;
        Color colour;
    } computer[] = {{0.0005f, "0", positive}, {0.001f, "0", positive}, {0.0105f, "50", warning},
                    {0.02f, "100", negative}, {0.5f, "100", negative}};
    for (const Case& c : computer) {
        info.averageTickUpdateTime = c.tickTime;
        const auto texts = TextsIn(row, {0, 0, 10, 10});
        ASSERT_EQ(texts.size(), 1u) << c.tickTime;
        EXPECT_EQ(texts[0].first, c.shown) << c.tickTime;
        EXPECT_NEAR(texts[0].second.r, c.colour.r, 1e-3) << c.tickTime;
        EXPECT_NEAR(texts[0].second.g, c.colour.g, 1e-3) << c.tickTime;
    }
    info.averageTickUpdateTime = 0.0f;
    // The tickTime field holds a latency here. The number shown is 500 times it, so 1.05 gives
    // 525, while the colour's fraction is (1.05 - 0.1) / 1.9 = 0.5. The lowest case therefore
    // shows 50 and not 0, though its colour is fully positive.
    Case network[] = {{0.1f, "50", positive}, {1.05f, "525", warning}, {2.0f, "1000", negative}};
    for (const Case& c : network) {
        info.latency = c.tickTime;
        const auto texts = TextsIn(row, {10, 0, 20, 10});
        ASSERT_EQ(texts.size(), 1u) << c.tickTime;
        EXPECT_EQ(texts[0].first, c.shown) << c.tickTime;
        EXPECT_NEAR(texts[0].second.r, c.colour.r, 1e-2) << c.tickTime;
        EXPECT_NEAR(texts[0].second.g, c.colour.g, 1e-2) << c.tickTime;
    }
}

TEST_F(NetworkStatusTest, TheHostDropsALaggingClient) {
    FakeNetwork network(*TheGame()->networkSystem);
    network.HostServer(77);
    const int connection = network.AcceptClient(88);
    ASSERT_GE(connection, 0);
    // The slot's ID ties the player of row 1 to the connection just accepted; without it the row
    // would have nobody to drop.
    Players().GetPlayerSetup().slots[1].networkPlayerID = 88;
    auto& row = tab().GetRow(1);
    EXPECT_EQ(row.GetActionKind(), 0);
    // The action goes by this flag of the simulation, which is a different field from the
    // isLagging in clientInfo that the status text goes by.
    Player(1).GetSimulation().isLagging = true;
    EXPECT_EQ(row.GetActionKind(), 1);
    row.actionButton.OnScreenButtonPressed(&row.actionButton, 1);
    EXPECT_FALSE(TheGame()->networkSystem->IsPlayerConnectedToServer(88));
    // A row without a connection offers nothing.
    Players().GetPlayerSetup().slots[1].networkPlayerID = kInvalidNetworkPlayerID;
    // The player is still marked as lagging, so it is the lack of an ID alone that takes the
    // action away.
    EXPECT_EQ(row.GetActionKind(), 0);
    EXPECT_EQ(row.GetStatus(), EscapeMenuNetworkStatusContentWindow::PlayerWindow::StatusDisconnected);
}

// The debug menu's forced action stands for every row's own, an empty row's too; a count
// that comes round to 0 leaves the rows their own.
TEST_F(NetworkStatusTest, TheDebugMenusForcedActionStandsForEveryRowsOwn) {
    // This local menu hides the fixture's member of the same name. The rows are still reached
    // through tab(), which uses the member.
    GameDebugMenu menu;
    GameDebug overlay{&menu};
    ASSERT_NE(menu.forceNetworkStatusAction, nullptr);
    auto& row = tab().GetRow(1);
    // The game has two human players, so the tenth row has none.
    auto& empty = tab().GetRow(9);
    EXPECT_EQ(row.GetActionKind(), 0);
    struct Case {
        int presses;
        int kind;
    };
    // The presses add up from case to case: the count goes 1, 2, 3, 4 and then back to 3, and the
    // kinds are 1, 2, 3, 0 and 3. At 4 the rows fall back on their own action, which is 0 here.
    for (const Case& c : {Case{1, 1}, Case{1, 2}, Case{1, 3}, Case{1, 0}, Case{-1, 3}}) {
        for (int i = 0; i < (c.presses > 0 ? c.presses : -c.presses); ++i) menu.forceNetworkStatusAction->Activate(c.presses > 0);
        EXPECT_EQ(row.GetActionKind(), c.kind) << menu.forceNetworkStatusAction->action;
        EXPECT_EQ(empty.GetActionKind(), c.kind) << menu.forceNetworkStatusAction->action;
    }
}

TEST_F(NetworkStatusTest, DuringAMigrationAClientCancelsOnceAndTheNewServerDropsTheMissing) {
    GameServerMigration& migration = TheGame()->networkSystem->GetMigration();
    // The migration's state is set by hand, so the rows can be checked without a connection.
    migration.isMigrationInProgress = true;
    auto& own = tab().GetRow(0);
    auto& other = tab().GetRow(1);
    EXPECT_EQ(own.GetActionKind(), 3);
    EXPECT_EQ(other.GetActionKind(), 0);
    EXPECT_EQ(own.GetStatus(), EscapeMenuNetworkStatusContentWindow::PlayerWindow::StatusMigrating);
    EXPECT_EQ(other.GetStatus(), EscapeMenuNetworkStatusContentWindow::PlayerWindow::StatusDisconnected);
    own.DoAction();
    EXPECT_TRUE(migration.isCancelRequested);
    EXPECT_EQ(own.GetActionKind(), 0) << "pressed once";

    // The request is cleared again so that the missing action of the own row below comes from
    // being the new server, and not from a cancel already pressed.
    migration.isCancelRequested = false;
    migration.isNewServer = true;
    // With an ID the other player counts as one still expected, so the status turns from
    // disconnected to migrating and the new server may drop that player.
    Players().GetPlayerSetup().slots[1].networkPlayerID = 88;
    EXPECT_EQ(other.GetStatus(), EscapeMenuNetworkStatusContentWindow::PlayerWindow::StatusMigrating);
    EXPECT_EQ(other.GetActionKind(), 2);
    EXPECT_EQ(own.GetActionKind(), 0) << "the new server cancels nothing";
    // Dropping during a migration takes the ID out of the slot, which leaves the row disconnected;
    // the log line below is the trace of it.
    other.DoAction();
    EXPECT_EQ(Players().GetPlayerSetup().slots[1].networkPlayerID, kInvalidNetworkPlayerID);
    const std::vector<std::u16string> logs = reports.Logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), u"set migrating player 1 to InvalidPlayerID\n"), logs.end());
    // The migration belongs to the game's network system, so its flags are cleared before the
    // fixture stops the game.
    migration.Reset();
}

}  // namespace
}  // namespace Zorv::Testing
