// The HUD shell: its children in creation order with their definitions registered in the
// fixed order and taken down again, the screens it opens and closes, the escape action, the
// player screen's tab order, the fog-of-war fade and its "hud" save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/userinput/selection.h"
#include "game/userinput/selection_display.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/player/player_system.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/hudwindows/change_name_window.h"
#include "game/window/hudwindows/chat_window.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/hudwindows/game_event_window.h"
#include "game/core/hud_chat_window.h"
#include "game/window/hudwindows/quick_market_window.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/market_screen_info_card.h"
#include "game/window/screens/npc_screen.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/hud_skin_brush.h"
#include "game/window/screens/player_screen.h"
#include "game/window/support/window_defs.h"
#include "support/fake_clock.h"
#include "support/draw_record.h"
#include "support/fake_render_scene.h"
#include "support/global_hud.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/recording_empire_window_info_card.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

std::vector<std::string> g_Events;

class StandInDef : public WindowDef {
public:
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
};

class StandInScreen : public FrontEndScreen {
public:
    explicit StandInScreen(const Char* name) : FrontEndScreen(name) { SetVisible(false); }
    ~StandInScreen() override { g_Events.push_back("destroy " + Name()); }
    void OnShow() override { g_Events.push_back("show " + Name()); }
    void OnHide() override { g_Events.push_back("hide " + Name()); }
    std::string Name() const {
        std::string out;
        for (const Char* c = GetName(); *c != 0; ++c) out += static_cast<char>(*c);
        return out;
    }
    StandInDef def;
};

class StandInWindow : public Window {
public:
    explicit StandInWindow(const Char* name) : Window(name) {}
    ~StandInWindow() override {
        std::string name;
        for (const Char* c = GetName(); *c != 0; ++c) name += static_cast<char>(*c);
        g_Events.push_back("destroy " + name);
    }
    StandInDef def;
};

template <const Char* const* Name>
HUD::ChildParts MakeScreen() {
    auto* screen = new StandInScreen(*Name);
    return {screen, &screen->def, screen};
}
template <const Char* const* Name>
HUD::ChildParts MakeWindow() {
    auto* window = new StandInWindow(*Name);
    return {window, &window->def};
}

constexpr const Char* kResearch = u"Research";
constexpr const Char* kPlayer = u"Player";
constexpr const Char* kNPC = u"NPC";
constexpr const Char* kEscape = u"Escape";
constexpr const Char* kTop = u"Top";
constexpr const Char* kPlayback = u"Playback";
constexpr const Char* kQuickMarket = u"QuickMarket";

class HUDShell : public testing::Test {
protected:
    void SetUp() override {
        g_Events.clear();
        for (int child = 0; child < HUD::ChildCount; ++child) HUD::SetChildMaker(child, nullptr);
        HUD::SetChildMaker(HUD::ChildResearchScreen, &MakeScreen<&kResearch>);
        HUD::SetChildMaker(HUD::ChildPlayerScreen, &MakeScreen<&kPlayer>);
        HUD::SetChildMaker(HUD::ChildNPCScreen, &MakeScreen<&kNPC>);
        HUD::SetChildMaker(HUD::ChildEscapeMenu, &MakeScreen<&kEscape>);
        HUD::SetChildMaker(HUD::ChildTop, &MakeWindow<&kTop>);
        HUD::SetChildMaker(HUD::ChildPlayback, &MakeWindow<&kPlayback>);
        HUD::SetChildMaker(HUD::ChildQuickMarket, &MakeWindow<&kQuickMarket>);
    }
    void TearDown() override {
        hud.Shutdown(defs);
        HUD::RestoreDefaultChildMakers();
    }
    FrontEndScreen& Screen(int child) { return *hud.GetScreen(child); }
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (const Window* child : hud.Window::GetChildren()) {
            std::string name;
            for (const Char* c = child->GetName(); *c != 0; ++c) name += static_cast<char>(*c);
            names.push_back(name);
        }
        return names;
    }

    ReportRecorder reports;
    WindowDefs defs;
    HUD hud;
};

TEST_F(HUDShell, StartupCreatesInOrderRegistersInOrderAndShutdownUndoesIt) {
    hud.Startup(defs);
    EXPECT_TRUE(hud.IsStartedUp());
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Playback", "Top", "EmpireWindow", "QuickMarket", "Player", "NPC",
                                                      "Research", "Escape"}));
    ASSERT_EQ(defs.GetFileCount(), 7);
    const char* expected[] = {"PlayerScreen", "NPCScreen",   "ResearchScreen", "TopBar",
                              "EmpireWindow", "Playback",    "QuickMarket"};
    for (int i = 0; i < 7; ++i) {
        std::string name;
        for (const Char* c = defs.GetFile(i).name.CStr(); *c != 0; ++c) name += static_cast<char>(*c);
        EXPECT_EQ(name, expected[i]);
    }
    // The pin list exists with the HUD and the seams answer through it.
    EXPECT_NE(hud.GetEmpireWindow(), nullptr);
    EXPECT_EQ(GetEmpireWindow(), hud.GetEmpireWindow());
    EXPECT_EQ(GetHUDFocusScreens(), static_cast<IHUDFocusScreens*>(&hud));
    EXPECT_EQ(GetHUDScreens(), static_cast<IHUDScreens*>(&hud));
    EXPECT_EQ(GetHUDPlayerScreens(), static_cast<IHUDPlayerScreens*>(&hud));
    EXPECT_EQ(GetHUDMatchQuitNotice(), static_cast<IHUDMatchQuitNotice*>(&hud));

    hud.Shutdown(defs);
    EXPECT_FALSE(hud.IsStartedUp());
    EXPECT_EQ(defs.GetFileCount(), 0);
    EXPECT_TRUE(hud.Window::GetChildren().IsEmpty());
    EXPECT_EQ(hud.GetChild(HUD::ChildResearchScreen), nullptr);
    EXPECT_EQ(GetEmpireWindow(), nullptr);
    EXPECT_EQ(GetHUDFocusScreens(), nullptr);
    EXPECT_EQ(GetHUDScreens(), nullptr);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"destroy Escape", "destroy Research", "destroy Player", "destroy NPC",
                                                  "destroy Playback", "destroy Top", "destroy QuickMarket"}));
    // The stand-ins' ".window" files are missing: logged by the search, never asserted.
    EXPECT_TRUE(reports.Asserts().empty());
    reports.Clear();
}

TEST_F(HUDShell, AShutdownWithoutAStartOnlyClearsTheFlagAndAStartTwiceIsReported) {
    hud.Shutdown(defs);
    EXPECT_FALSE(hud.IsStartedUp());
    EXPECT_TRUE(reports.IsEmpty());
    hud.Startup(defs);
    hud.Startup(defs);
    EXPECT_GE(reports.CountAsserts(u"! m_IsStartedUp"), 1);
    reports.Clear();
}

TEST_F(HUDShell, OpeningAScreenClosesTheOthersAndAHeldScreenStays) {
    hud.Startup(defs);
    hud.ShowResearchScreen(2);
    EXPECT_TRUE(Screen(HUD::ChildResearchScreen).IsVisible());
    hud.ShowPlayerScreen(-1);
    EXPECT_FALSE(Screen(HUD::ChildResearchScreen).IsVisible());
    EXPECT_TRUE(Screen(HUD::ChildPlayerScreen).IsVisible());
    EXPECT_TRUE(hud.IsAnyFullScreenOpen());
    // The escape menu closes only when asked.
    Screen(HUD::ChildEscapeMenu).Show();
    hud.CloseAllScreens(false);
    EXPECT_FALSE(Screen(HUD::ChildPlayerScreen).IsVisible());
    EXPECT_TRUE(Screen(HUD::ChildEscapeMenu).IsVisible());
    hud.ToggleEscapeMenu(0);
    EXPECT_FALSE(hud.IsAnyFullScreenOpen());

    // A screen held open (not closable) survives closing and the escape action; the press
    // then does nothing further.
    hud.ToggleNPCScreen(-1);
    Screen(HUD::ChildNPCScreen).SetClosable(false);
    hud.CloseAllScreens(true);
    hud.OnEscapeAction(false);
    EXPECT_TRUE(Screen(HUD::ChildNPCScreen).IsVisible());
    EXPECT_FALSE(Screen(HUD::ChildEscapeMenu).IsVisible());
    Screen(HUD::ChildNPCScreen).SetClosable(true);
    hud.ToggleNPCScreen(1);
    EXPECT_FALSE(Screen(HUD::ChildNPCScreen).IsVisible());

    // A tab outside -1..3 is reported and the menu still opens.
    hud.ShowEscapeMenu(7);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    reports.Clear();
    EXPECT_TRUE(Screen(HUD::ChildEscapeMenu).IsVisible());
}

// The tutorial's seam: the closable flags by screen (one that is not there is passed over),
// and the research screen closed only when it may be.
TEST_F(HUDShell, TheTutorialSeamSetsClosableFlagsAndClosesTheResearchScreen) {
    hud.Startup(defs);
    EXPECT_EQ(GetTutorialScreens(), static_cast<ITutorialScreens*>(&hud));
    hud.SetScreenClosable(ITutorialScreens::ScreenNPC, false);
    hud.SetScreenClosable(ITutorialScreens::ScreenRelationships, false);
    EXPECT_FALSE(Screen(HUD::ChildNPCScreen).IsClosable());
    EXPECT_TRUE(Screen(HUD::ChildPlayerScreen).IsClosable());
    hud.SetScreenClosable(ITutorialScreens::ScreenNPC, true);
    EXPECT_TRUE(Screen(HUD::ChildNPCScreen).IsClosable());
    hud.ShowResearchScreen(1);
    Screen(HUD::ChildResearchScreen).SetClosable(false);
    hud.CloseResearchScreen();
    EXPECT_TRUE(Screen(HUD::ChildResearchScreen).IsVisible());
    Screen(HUD::ChildResearchScreen).SetClosable(true);
    hud.CloseResearchScreen();
    EXPECT_FALSE(Screen(HUD::ChildResearchScreen).IsVisible());
    hud.Shutdown(defs);
    EXPECT_EQ(GetTutorialScreens(), nullptr);
}

TEST_F(HUDShell, EscapeHidesTheFirstShownScreenThenOpensTheMenuAndTheButtonToggles) {
    hud.Startup(defs);
    hud.ShowResearchScreen(-1);
    g_Events.clear();
    hud.OnEscapeAction(false);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"hide Research"}));
    hud.OnEscapeAction(false);
    EXPECT_TRUE(Screen(HUD::ChildEscapeMenu).IsVisible());
    hud.OnEscapeAction(true);
    EXPECT_FALSE(Screen(HUD::ChildEscapeMenu).IsVisible());
    hud.ShowPlayerScreen(3);
    hud.OnEscapeAction(true);
    EXPECT_FALSE(Screen(HUD::ChildPlayerScreen).IsVisible());
    EXPECT_TRUE(Screen(HUD::ChildEscapeMenu).IsVisible());
}

TEST_F(HUDShell, PaintShowsThePlaybackAndQuickMarketWindowsByTheirRules) {
    hud.Startup(defs);
    g_Settings->SetBool(HUD::kShowQuickNPCWindowSetting, false);
    hud.Paint(Point{0, 0});
    EXPECT_FALSE(hud.GetChild(HUD::ChildPlayback)->IsVisible());
    EXPECT_FALSE(hud.GetChild(HUD::ChildQuickMarket)->IsVisible());
    g_Settings->SetBool(HUD::kShowQuickNPCWindowSetting, true);
    hud.Paint(Point{0, 0});
    EXPECT_TRUE(hud.GetChild(HUD::ChildQuickMarket)->IsVisible());
}

class HUDInAGame : public testing::Test {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("HeadlessPlayer", {{"FogOfWar \"\"", "FogOfWar \"FogBrush\""},
                                                         {"TopWindowBackdrop \"\"", "TopWindowBackdrop \"TopBrush\""},
                                                         {"BottomWindowBackdrop \"\"", "BottomWindowBackdrop \"BottomBrush\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        // Stand-in meshes: a planet finds its shield mesh.
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        game.LoadRegistry();
    }
    void TearDown() override {
        hud.Shutdown(defs);
        game.StopGlobalGame();
        g_MeshSystem = previousMeshes;
    }
    HeadlessGame game;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    WindowDefs defs;
    HUD hud;
};

TEST_F(HUDInAGame, PlayerTabsPutTheActivePlayerFirstThenTheOccupiedSlots) {
    ASSERT_TRUE(game.StartGlobalGame(11));
    PlayerSystem& players = *g_Game->GetPlayerSystem();
    hud.RebuildPlayerScreens();
    const int active = players.GetActivePlayerIndex();
    ASSERT_EQ(active, 0);
    EXPECT_EQ(hud.GetPlayerTabPlayers().Size(), 2) << "a single-player start: slots 0 Human and 1 AI";

    PlayerSetup& setup = players.GetPlayerSetup();
    for (auto& slot : setup.slots) slot.status = PlayerSetupSlotStatus::Closed;
    setup.slots[0].status = PlayerSetupSlotStatus::AI;
    setup.slots[3].status = PlayerSetupSlotStatus::Human;
    setup.slots[5].status = PlayerSetupSlotStatus::Human;
    setup.slots[7].status = PlayerSetupSlotStatus::Available;
    players.SetActivePlayerIndex(3);
    hud.RebuildPlayerScreens();
    std::vector<int> tabs(hud.GetPlayerTabPlayers().ConstBegin(), hud.GetPlayerTabPlayers().ConstEnd());
    EXPECT_EQ(tabs, (std::vector<int>{3, 0, 5}));
    players.SetActivePlayerIndex(-1);
    hud.RebuildPlayerScreens();
    EXPECT_EQ(hud.GetPlayerTabPlayers().Size(), 0);
    players.SetActivePlayerIndex(active);
}

TEST_F(HUDInAGame, TheFogCoversTheHUDNearAHiddenPlanetFadingInAndOutOverTwoSeconds) {
    ScopedFakeTime time;
    FakeRenderScene scene;
    game.AddBrushes({"FogBrush"});
    g_WindowPainter->Flush();
    game.CreateNormalPlayers(1, 0);
    Entity* planet = game.Create("PlanetA");
    ASSERT_NE(planet->GetIRenderPtr(), nullptr);
    ASSERT_NE(planet->GetIOrbitBodyPtr(), nullptr);
    const float radius = planet->GetIOrbitBodyPtr()->GetMoveAreaRadius();
    ASSERT_GT(radius, 0.0f);
    IRender& render = *planet->GetIRenderPtr();
    render.MarkVisible(0);
    render.SetDistanceToCamera(0, 2.9f * radius);
    UserInterface* ui = GetUserInterface();
    ASSERT_NE(ui, nullptr);
    ui->SetEntityNearestCamera(planet);

    hud.RenderFogOfWarOverlay();
    EXPECT_TRUE(hud.GetFogOfWarFade().target);
    time.clock.Advance(1000);
    hud.RenderFogOfWarOverlay();
    EXPECT_FLOAT_EQ(hud.GetFogOfWarFade().value, 0.5f);
    // The skin brush covers the HUD at the fade's alpha.
    ASSERT_GE(g_WindowPainter->GetBrushCount(), 1);
    const WindowPainter::BrushInfo& fog = g_WindowPainter->GetBrushInfo(g_WindowPainter->GetBrushCount() - 1);
    EXPECT_EQ(fog.brush, game.FindBrush("FogBrush"));
    EXPECT_FLOAT_EQ(fog.colour.a, 0.5f);
    EXPECT_EQ(fog.area, hud.GetArea());
    g_WindowPainter->Flush();
    time.clock.Advance(1500);
    hud.RenderFogOfWarOverlay();
    EXPECT_FLOAT_EQ(hud.GetFogOfWarFade().value, 1.0f);

    // Out at three radii: the fade goes down at the same rate.
    render.SetDistanceToCamera(0, 3.0f * radius);
    hud.RenderFogOfWarOverlay();
    EXPECT_FALSE(hud.GetFogOfWarFade().target);
    time.clock.Advance(500);
    hud.RenderFogOfWarOverlay();
    EXPECT_FLOAT_EQ(hud.GetFogOfWarFade().value, 0.75f);
    ui->SetEntityNearestCamera(nullptr);
    g_WindowPainter->Flush();
}

TEST_F(HUDInAGame, BeforeItsStartTheSavedPinsAreReadPastAndTheNextKeyStillReads) {
    for (const bool binary : {false, true}) {
        HUD started;
        WindowDefs startedDefs;
        started.Startup(startedDefs);
        Entity* planet = game.Create("PlanetA");
        started.GetEmpireWindow()->SetEntityPinned(planet, true);
        const auto write = [&](Archive& a) {
            a.WriteObject(u"hud", started);
            a.WriteInt(u"after", 7);
        };
        const std::string bytes = binary ? game.RecordText(write, ArchiveType::Binary) : "TXT\n" + game.RecordText(write);
        started.GetEmpireWindow()->SetEntityPinned(planet, false);
        started.Shutdown(startedDefs);

        int after = 0;
        ReportRecorder reports;
        game.ReadRecord(bytes, [&](Archive& a) {
            a.ReadObject(u"hud", hud);
            a.ReadInt(u"after", after);
        });
        EXPECT_EQ(after, 7) << binary;
        EXPECT_EQ(hud.GetEmpireWindow(), nullptr);
        EXPECT_FALSE(planet->GetIEmpireWindowPtr()->isPinned);
        EXPECT_TRUE(reports.Asserts().empty());
    }
}

TEST_F(HUDInAGame, TheSavedPartIsTheEmpireWindowsPinnedEntities) {
    hud.Startup(defs);
    Entity* planet = game.Create("PlanetA");
    ASSERT_NE(planet->GetIEmpireWindowPtr(), nullptr);
    hud.GetEmpireWindow()->SetEntityPinned(planet, true);
    const std::string text = game.RecordText([&](Archive& a) { hud.WriteContents(a); });
    EXPECT_NE(text.find("empireWindow"), std::string::npos) << text;
    EXPECT_NE(text.find("pinnedEntities 1"), std::string::npos) << text;

    // Read back: the pins are those of the file, each with its flag set.
    hud.GetEmpireWindow()->SetEntityPinned(planet, false);
    game.ReadRecord("TXT\n" + text, [&](Archive& a) { hud.ReadContents(a); });
    ASSERT_EQ(hud.GetEmpireWindow()->GetPinnedEntities().Size(), 1);
    EXPECT_EQ(*hud.GetEmpireWindow()->GetPinnedEntities().Begin(), planet);
    EXPECT_TRUE(planet->GetIEmpireWindowPtr()->isPinned);
    EXPECT_EQ(game.RecordText([&](Archive& a) { hud.WriteContents(a); }), text);
    // Through the binary form and back to the same text.
    const std::string binary = game.RecordText([&](Archive& a) { hud.WriteContents(a); }, ArchiveType::Binary);
    hud.GetEmpireWindow()->SetEntityPinned(planet, false);
    game.ReadRecord(binary, [&](Archive& a) { hud.ReadContents(a); });
    EXPECT_EQ(game.RecordText([&](Archive& a) { hud.WriteContents(a); }), text);
    hud.GetEmpireWindow()->SetEntityPinned(planet, false);
}

TEST_F(HUDInAGame, AStartedHUDShowsTheLocalPlayersBarsAndAnswersTheDisplaySeams) {
    game.AddBrushes({"TopBrush", "BottomBrush"});
    game.CreateNormalPlayers(1, 0);
    game.AttachCommandSystem();
    game.NormalPlayer(0).GetEconomy().credits = 1234.0f;
    hud.Startup(defs);
    auto* top = static_cast<TopWindow*>(hud.GetChild(HUD::ChildTop));
    BottomWindow* bottom = hud.GetBottomWindow();
    ChatWindow* chat = hud.GetChatWindow();
    GameEventWindow* strip = hud.GetGameEventWindow();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(hud.GetChild(HUD::ChildBottom), bottom);
    EXPECT_EQ(hud.GetChild(HUD::ChildChat), chat);
    EXPECT_EQ(hud.GetChild(HUD::ChildGameEvent), strip);
    EXPECT_EQ(bottom->pictureWindow.gameEventWindow, strip);
    // The bars' definitions are registered under their names.
    std::vector<std::u16string> names;
    for (int i = 0; i < defs.GetFileCount(); ++i) {
        const std::u16string name = defs.GetFile(i).name.CStr();
        if (name == u"TopBar" || name == u"BottomBar" || name == u"ChatWindow" || name == u"GameEventWindow") {
            names.push_back(name);
        }
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"TopBar", u"BottomBar", u"ChatWindow", u"GameEventWindow"}));
    // The seams the input actions, the commands and the icons ask.
    EXPECT_EQ(GetActionGridDisplay(), static_cast<IActionGridDisplay*>(&hud));
    EXPECT_EQ(GetInputActionDisplay(), static_cast<IInputActionDisplay*>(&hud));
    EXPECT_EQ(GetHUDChatWindow(), static_cast<IHUDChatWindow*>(chat));

    // Painted over a 1024 x 768 screen: both bars in the draw record, with the player's credits.
    top->size = {600, 40};
    bottom->size = {700, 160};
    top->creditsSummary.textArea = {0, 0, 80, 20};
    top->creditsSummary.fontId = 0;
    DrawRecord record;
    hud.SetArea({0, 0, 1024, 768});
    g_WindowPainter->Flush();
    record.Clear();
    hud.PaintTree({0, 0});
    g_WindowPainter->Flush();
    // The stand-in backdrops are small pictures drawn centred on each bar.
    EXPECT_EQ(top->GetArea(), (Rectangle{212, 0, 812, 40}));
    EXPECT_EQ(bottom->GetArea(), (Rectangle{162, 608, 862, 768}));
    const std::vector<Rectangle> quads = record.QuadAreas();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0], (Rectangle{508, 16, 516, 24}));
    EXPECT_EQ(quads[1], (Rectangle{508, 684, 516, 692}));
    EXPECT_EQ(record.Texts(), std::vector<std::u16string>{u"1234"});

    // With the debug menu's toggles off every bar shows.
    hud.Paint({0, 0});
    EXPECT_TRUE(top->IsVisible());
    EXPECT_TRUE(bottom->IsVisible());
    EXPECT_TRUE(chat->IsVisible());

    // Chat: a line goes to the chat window; Enter opens the entry, which takes the keyboard
    // and is the first thing Escape closes.
    AddChatTextLine(u"hello");
    EXPECT_EQ(chat->textList.GetItemCount(), 1);
    EXPECT_TRUE(hud.OnKeyboardEvent({KeyboardEventKind::Enter, 0, 1}));
    EXPECT_TRUE(chat->IsTyping());
    EXPECT_TRUE(hud.IsKeyboardCaptured());
    hud.OnEscapeAction(false);
    EXPECT_FALSE(chat->IsTyping());
    EXPECT_FALSE(hud.IsKeyboardCaptured());
    // A new game empties the chat and starts the empire tree afresh; new player screens ask
    // the tree for a rebuild that scrolls to the sub-selection.
    hud.GetEmpireWindow()->buildNumber = 4;
    hud.GetEmpireWindow()->lastBuildTick = 9;
    hud.ResetWindows();
    EXPECT_EQ(chat->textList.GetItemCount(), 0);
    EXPECT_EQ(hud.GetEmpireWindow()->buildNumber, -1);
    EXPECT_EQ(hud.GetEmpireWindow()->lastBuildTick, -1);
    hud.RebuildPlayerScreens();
    EXPECT_TRUE(hud.GetEmpireWindow()->isRebuildRequested);
    EXPECT_TRUE(hud.GetEmpireWindow()->isScrollToSubSelectedRequested);

    // The empire window's node requests.
    hud.RequestEmpireWindowNodes(0);
    hud.RequestEmpireWindowNodes(1);
    hud.RequestEmpireWindowNodes(2);
    EXPECT_TRUE(hud.GetEmpireWindow()->isCollapseAllRequested);
    EXPECT_TRUE(hud.GetEmpireWindow()->isExpandAllRequested);
    EXPECT_TRUE(hud.GetEmpireWindow()->isToggleSubSelectedRequested);

    hud.Shutdown(defs);
    EXPECT_EQ(GetActionGridDisplay(), nullptr);
    EXPECT_EQ(GetInputActionDisplay(), nullptr);
    EXPECT_EQ(GetHUDChatWindow(), nullptr);
    EXPECT_EQ(hud.GetBottomWindow(), nullptr);
    EXPECT_EQ(hud.GetChatWindow(), nullptr);
    EXPECT_EQ(hud.GetGameEventWindow(), nullptr);
}

// The started HUD is what the selection's changes refresh: the action grid follows the new
// selection (a selected entity that the galaxy releases leaves no slot behind), the rename
// window closes, the empire window is asked for a rebuild that scrolls to the sub-selection,
// and an entity folded into a stacked row of the current build counts as folded.
TEST_F(HUDInAGame, TheSelectionsChangesRefreshTheHUDsGridRenameWindowAndEmpireWindow) {
    game.CreateNormalPlayers(1, 0);
    game.AttachCommandSystem();
    hud.Startup(defs);
    EXPECT_EQ(GetSelectionDisplay(), static_cast<ISelectionDisplay*>(&hud));
    UserInputGrid& grid = hud.GetBottomWindow()->gridWindow.userInputGrid;
    const auto gridIsEmpty = [&] {
        for (int i = 0; i < UserInputGrid::kSlotCount; ++i) {
            if (!grid.GetSlot({i % UserInputGrid::kColumns, i / UserInputGrid::kColumns}).IsFree()) return false;
        }
        return true;
    };
    Entity* planet = game.Create("PlanetA");
    planet->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    Entity* other = game.Create("PlanetA");
    other->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    EmpireWindow& empire = *hud.GetEmpireWindow();
    empire.isRebuildRequested = false;
    empire.isScrollToSubSelectedRequested = false;

    g_Selection.SelectOnly(planet);
    EXPECT_FALSE(gridIsEmpty());
    EXPECT_EQ(grid.GetSlot({4, 0}).button0Action, UserInputID::ActionSetRallyPoint);
    EXPECT_TRUE(empire.isRebuildRequested);
    EXPECT_TRUE(empire.isScrollToSubSelectedRequested);

    // The rename window open on the planet closes when the selection changes.
    hud.ToggleRenameWindow(planet);
    ChangeNameWindow* rename = static_cast<ChangeNameWindow*>(hud.GetChild(HUD::ChildChangeName));
    ASSERT_NE(rename, nullptr);
    EXPECT_TRUE(rename->IsVisible());
    g_Selection.SelectOnly(other);
    EXPECT_FALSE(rename->IsVisible());
    EXPECT_EQ(rename->GetEntity(), nullptr);
    EXPECT_FALSE(hud.CloseChangeNameWindow()) << "closed already";

    // Folded: a row record of the current build with its stacked flag.
    IEmpireWindow& rows = *planet->GetIEmpireWindowPtr();
    rows.rows[1].buildNumber = empire.buildNumber;
    EXPECT_FALSE(hud.IsFoldedInStackedRow(planet));
    rows.rows[1].isStackMember = true;
    EXPECT_TRUE(hud.IsFoldedInStackedRow(planet));
    rows.rows[1].buildNumber = empire.buildNumber + 1;
    EXPECT_FALSE(hud.IsFoldedInStackedRow(planet));
    rows.rows[1].isStackMember = false;
    EXPECT_FALSE(hud.IsFoldedInStackedRow(nullptr));

    // The selected planet released by the galaxy: the grid is set up again without it.
    game.Release(other);
    EXPECT_TRUE(g_Selection.GetSelectedEntities().IsEmpty());
    EXPECT_TRUE(gridIsEmpty());
    g_Selection.SelectOnly(nullptr);
    game.Release(planet);

    hud.Shutdown(defs);
    EXPECT_EQ(GetSelectionDisplay(), nullptr);
}

// New player screens (a change of the active player) close an open rename window: the action
// grid and the pending action are checked again without its entity.
TEST_F(HUDInAGame, RebuildingThePlayerScreensClosesTheRenameWindow) {
    game.CreateNormalPlayers(1, 0);
    game.AttachCommandSystem();
    hud.Startup(defs);
    Entity* planet = game.Create("PlanetA");
    planet->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    g_Selection.SelectOnly(planet);
    hud.ToggleRenameWindow(planet);
    ChangeNameWindow* rename = static_cast<ChangeNameWindow*>(hud.GetChild(HUD::ChildChangeName));
    ASSERT_NE(rename, nullptr);
    ASSERT_TRUE(rename->IsVisible());
    hud.RebuildPlayerScreens();
    EXPECT_FALSE(rename->IsVisible());
    EXPECT_EQ(rename->GetEntity(), nullptr);
    g_Selection.SelectOnly(nullptr);
    game.Release(planet);
    hud.Shutdown(defs);
}

// The program's HUD: the game's start-up starts it (the harness does for its global game), the
// start of a game shows it with its player tabs, the end of the game empties them, and the
// HUD's shut-down takes its windows and seams away again.
TEST_F(HUDInAGame, TheProgramsHUDStartsWithTheGameShowsItAndGoesWithIt) {
    ASSERT_NE(g_HUD, nullptr);
    ASSERT_FALSE(g_HUD->IsStartedUp());
    ReportRecorder reports;
    ScopedGlobalGameHUD withTheHUD;
    ASSERT_TRUE(game.StartGlobalGameWithHumans(5, 2));
    EXPECT_TRUE(game.HasStartedGlobalHUD());
    EXPECT_TRUE(g_HUD->IsStartedUp());
    EXPECT_TRUE(g_HUD->IsVisible());
    EXPECT_NE(g_HUD->GetBottomWindow(), nullptr);
    EXPECT_EQ(GetActionGridDisplay(), static_cast<IActionGridDisplay*>(g_HUD));
    EXPECT_EQ(GetInputActionDisplay(), static_cast<IInputActionDisplay*>(g_HUD));
    // Slot 1 is this machine's: its tab first, then the other human's.
    game.CreateGlobalGamePlayers(2);
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(1);
    g_HUD->RebuildPlayerScreens();
    EXPECT_EQ(std::vector<int>(g_HUD->GetPlayerTabPlayers().ConstBegin(), g_HUD->GetPlayerTabPlayers().ConstEnd()),
              (std::vector<int>{1, 0}));
    EXPECT_EQ(g_HUD->GetPlayerScreen()->GetTabCount(), 2);
    // The bars paint over the harness's screen.
    g_WindowPainter->Flush();
    g_HUD->PaintTree({0, 0});
    EXPECT_TRUE(g_HUD->GetBottomWindow()->IsVisible());
    g_WindowPainter->Flush();

    game.StopGlobalGame();
    EXPECT_FALSE(g_HUD->IsStartedUp());
    EXPECT_EQ(g_HUD->GetPlayerScreen(), nullptr);
    EXPECT_EQ(GetActionGridDisplay(), nullptr);
    EXPECT_EQ(GetInputActionDisplay(), nullptr);
    for (const std::u16string& text : reports.Asserts()) ADD_FAILURE() << std::string(text.begin(), text.end());
}

// The empire window's card: made by the installed maker before the windows, installed for
// them while the HUD runs and deleted at its shut-down; without a maker there is none.
class CountedEmpireWindowInfoCard : public EmpireWindowInfoCard {
public:
    static inline int made = 0;
    static inline int deleted = 0;
    static EmpireWindowInfoCard* Make() {
        ++made;
        return new CountedEmpireWindowInfoCard();
    }
    ~CountedEmpireWindowInfoCard() override { ++deleted; }
    void PaintInfoCard(InfoCardPaintContext&) override {}
    bool IsForFullScreenDialog() const override { return false; }
};

TEST_F(HUDInAGame, TheEmpireWindowsCardIsMadeAtStartUpAndDeletedAtShutDown) {
    // The game's own card by default; none without a maker.
    hud.Startup(defs);
    EXPECT_NE(hud.GetEmpireWindowInfoCard(), nullptr);
    EXPECT_EQ(GetEmpireWindowInfoCard(), hud.GetEmpireWindowInfoCard());
    hud.Shutdown(defs);
    HUD::SetEmpireWindowInfoCardMaker(nullptr);
    hud.Startup(defs);
    EXPECT_EQ(hud.GetEmpireWindowInfoCard(), nullptr);
    EXPECT_EQ(GetEmpireWindowInfoCard(), nullptr);
    hud.Shutdown(defs);

    CountedEmpireWindowInfoCard::made = 0;
    CountedEmpireWindowInfoCard::deleted = 0;
    HUD::SetEmpireWindowInfoCardMaker(&CountedEmpireWindowInfoCard::Make);
    hud.Startup(defs);
    HUD::SetEmpireWindowInfoCardMaker(&MakeEmpireWindowInfoCard);
    ASSERT_NE(hud.GetEmpireWindowInfoCard(), nullptr);
    EXPECT_EQ(GetEmpireWindowInfoCard(), hud.GetEmpireWindowInfoCard());
    EXPECT_EQ(CountedEmpireWindowInfoCard::made, 1);
    // The windows fill the installed card.
    EmpireWindowInfoCard::Show(EmpireWindowInfoCard::IsPinnedToggle, nullptr, u"Pins");
    EXPECT_EQ(hud.GetEmpireWindowInfoCard()->kind, EmpireWindowInfoCard::IsPinnedToggle);
    hud.Shutdown(defs);
    EXPECT_EQ(CountedEmpireWindowInfoCard::deleted, 1);
    EXPECT_EQ(GetEmpireWindowInfoCard(), nullptr);
    EXPECT_EQ(hud.GetEmpireWindowInfoCard(), nullptr);
}

// With the NPC screen in place the quick pirate panel's countdown bar takes that screen's
// countdown colours and its countdown window's alpha.
TEST_F(HUDInAGame, TheQuickPiratePanelsBarLooksAsTheNPCScreensCountdown) {
    ASSERT_TRUE(game.StartGlobalGame(11));
    hud.Startup(defs);
    auto* npc = dynamic_cast<NPCScreen*>(hud.GetScreen(HUD::ChildNPCScreen));
    auto* quick = dynamic_cast<QuickMarketWindow*>(hud.GetChild(HUD::ChildQuickMarket));
    ASSERT_NE(npc, nullptr);
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(hud.GetNPCScreen(), npc);
    PirateCountdownWindow& countdown = npc->GetPirateTab().countdownWindow;
    countdown.def->barColor0 = Color(1.0f, 0.0f, 0.0f, 1.0f);
    countdown.def->barColor1 = Color(0.0f, 1.0f, 0.0f, 1.0f);
    countdown.def->barColor2 = Color(0.0f, 0.0f, 1.0f, 0.5f);
    QuickPirateWindow& pirates = quick->pirateWindow;
    pirates.timeBarArea = {0, 0, 200, 10};
    PirateRaidSystem& raids = g_Game->GetGalaxy().m_pirateRaidSystem;
    raids.state = PirateRaidState::RaidImminent;
    g_WindowPainter->Flush();
    pirates.Paint({0, 0});
    raids.state = PirateRaidState::Inactive;
    ASSERT_EQ(g_WindowPainter->GetRectangleCount(), 1);
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).colour, countdown.GetBarColor(1.0f));
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).colour.b, 1.0f) << "the screen's last colour, not the panel's white";
    g_WindowPainter->Flush();
}

// The market's hover card: made at the start-up, filled by the market tab's price windows and
// buttons (docked) and the quick market's (beside the cursor), shown through the detailed
// card window, and taken away at the shut-down with the card it shows.
TEST_F(HUDInAGame, TheMarketWindowsShowTheHUDsMarketCard) {
    game.CreateNormalPlayers(1, 0);
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    EXPECT_EQ(GetMarketScreenInfoCard(), nullptr);
    hud.Startup(defs);
    MarketScreenInfoCard* card = hud.GetMarketScreenInfoCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(GetMarketScreenInfoCard(), card);
    auto* npc = dynamic_cast<NPCScreen*>(hud.GetScreen(HUD::ChildNPCScreen));
    auto* quick = dynamic_cast<QuickMarketWindow*>(hud.GetChild(HUD::ChildQuickMarket));
    ASSERT_NE(npc, nullptr);
    ASSERT_NE(quick, nullptr);
    MarketContentWindow& market = npc->GetMarketTab();
    MarketResourceWindow::SharedDef& shared = *market.metalWindow.sharedDef;
    shared.buyButtonPressAmount.smallAmount = 10.0f;
    shared.sellButtonPressAmount.smallAmount = 5.0f;
    ASSERT_NE(g_HUDColor, nullptr);
    const Color savedBuy = g_HUDColor->marketBuyPriceColor;
    g_HUDColor->marketBuyPriceColor = Color(0.0f, 0.0f, 1.0f, 1.0f);

    using K = MarketScreenInfoCard::Kind;
    const struct {
        const char* name;
        Window* window;
        int kind, resource;
        bool docked;
        float smallAmount;
    } cases[] = {
        {"metal buy", &market.metalWindow.buyButton, K::BuyButton, 1, true, 10.0f},
        {"crystal sell", &market.crystalWindow.sellButton, K::SellButton, 2, true, 5.0f},
        {"crystal bucket price", &market.crystalWindow.bucketPriceButton, K::BucketPriceButton, 2, true, 0.0f},
        {"metal bucket amount", &market.metalWindow.bucketQuantityButton, K::BucketQuantityButton, 1, true, 0.0f},
        {"quick metal sell", &quick->metalWindow.sellButton, K::SellButton, 1, false,
         GetActionButtonAmounts() != nullptr ? GetActionButtonAmounts()->sellButtonPressAmount.smallAmount : -1.0f},
        // Last: its colours stay for the check below.
        {"crystal prices", &market.crystalPriceWindow, K::PriceWindow, 2, true, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_DetailedInfoCardWindow->ClearContext();
        card->kind = -1;
        EXPECT_TRUE(c.window->OnCursorOver({0, 0}));
        const DetailedInfoCardContext& shown = g_DetailedInfoCardWindow->GetContext();
        EXPECT_EQ(shown.m_Type, DetailedInfoCardContext::Type::Callback);
        EXPECT_EQ(shown.callback, card);
        EXPECT_EQ(card->kind, c.kind);
        EXPECT_EQ(card->resource, c.resource);
        EXPECT_EQ(card->docked, c.docked);
        EXPECT_FLOAT_EQ(card->pressAmount.smallAmount, c.smallAmount);
    }
    EXPECT_EQ(card->buyPriceColour, Color(0.0f, 0.0f, 1.0f, 1.0f)) << "the price window's colours";
    g_HUDColor->marketBuyPriceColor = savedBuy;

    // Without a card installed a hover is handled and shows nothing.
    g_DetailedInfoCardWindow->ClearContext();
    SetMarketScreenInfoCard(nullptr);
    EXPECT_TRUE(market.metalWindow.buyButton.OnCursorOver({0, 0}));
    EXPECT_TRUE(market.metalPriceWindow.OnCursorOver({0, 0}));
    EXPECT_NE(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Callback);
    SetMarketScreenInfoCard(card);

    EXPECT_TRUE(market.metalWindow.buyButton.OnCursorOver({0, 0}));
    hud.Shutdown(defs);
    EXPECT_EQ(GetMarketScreenInfoCard(), nullptr);
    EXPECT_EQ(hud.GetMarketScreenInfoCard(), nullptr);
    EXPECT_NE(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Callback)
        << "no card paints through the deleted one";
}

// Each game start (the player screens' rebuild) gives the NPC screen's pirate tab new mission
// windows for that game's pirate player, and none in a game without one.
TEST_F(HUDInAGame, EachGameStartGivesThePirateTabARaidOfferForThatGamesPirates) {
    ASSERT_TRUE(game.StartGlobalGame(11));
    hud.Startup(defs);
    auto* npc = dynamic_cast<NPCScreen*>(hud.GetScreen(HUD::ChildNPCScreen));
    ASSERT_NE(npc, nullptr);
    hud.RebuildPlayerScreens();
    EXPECT_EQ(npc->GetPirateTab().GetMissionWindows(), nullptr) << "no pirate player";

    PlayerSystem& players = *g_Game->GetPlayerSystem();
    Entity* pirates = game.CreateInGlobalGame("HeadlessPlayer");
    ASSERT_NE(pirates, nullptr);
    pirates->GetIPlayerPtr()->SetIndex(players.allPlayers.Size());
    pirates->GetIPlayerPtr()->SetNPCType(NPCType::PirateRaider);
    players.npcPlayers.PushBack(pirates);
    players.allPlayers.Add(pirates);
    hud.RebuildPlayerScreens();
    const OfferMissionWindowInterface* raid = npc->GetPirateTab().GetMissionWindows();
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->playerIndex, pirates->GetIPlayerPtr()->GetIndex());
    EXPECT_TRUE(raid->questInfo.IsPirateQuest);

    players.npcPlayers.Clear();
    players.allPlayers.Remove(pirates);
    hud.RebuildPlayerScreens();
    EXPECT_EQ(npc->GetPirateTab().GetMissionWindows(), nullptr) << "the last game's windows are gone";
}

// Enter reaches the HUD's chat entry from the research, NPC and player screens; the escape
// menu and the relationships screen keep it.
TEST_F(HUDInAGame, EnterInTheResearchNPCAndPlayerScreensOpensTheChatEntry) {
    game.CreateNormalPlayers(1, 0);
    hud.Startup(defs);
    ChatWindow* chat = hud.GetChatWindow();
    ASSERT_NE(chat, nullptr);
    const KeyboardEvent enter{KeyboardEventKind::Enter, 0, 1};
    const KeyboardEvent character{KeyboardEventKind::Character, u'a', 1};
    const struct {
        int child;
        bool opens;
    } cases[] = {
        {HUD::ChildResearchScreen, true},      {HUD::ChildNPCScreen, true},
        {HUD::ChildPlayerScreen, true},        {HUD::ChildRelationshipsScreen, false},
        {HUD::ChildEscapeMenu, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        FrontEndScreen* screen = hud.GetScreen(c.child);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(chat->IsTyping());
        // Other keys are not the HUD's.
        if (c.opens) {
            EXPECT_FALSE(screen->OnKeyboardEvent(character));
        }
        screen->OnKeyboardEvent(enter);
        EXPECT_EQ(chat->IsTyping(), c.opens);
        hud.OnEscapeAction(false);
    }
    hud.Shutdown(defs);
}

}  // namespace
}  // namespace Zorv::Testing
