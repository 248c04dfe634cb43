// The debug overlay's pass, its text blocks and the engine debug menu's one-shot requests,
// seen through the draw record: which sections draw under which toggles, their exact lines,
// their placement, and what the requests do to the selection.
#include <gtest/gtest.h>

#include "engine/window/main_window.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/debug/debug_menu.h"
#include "game/ai/build_ai.h"
#include "game/ai/player_ai.h"
#include "game/command/checksum_system.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/window/support/front_end.h"
#include "game/window/support/front_end_screen.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/debug/game_debug_menu_items.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/player/player_alliance.h"
#include "game/player/player_economy_rates.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market.h"
#include "game/player/player_system.h"
#include "game/render/particle/particle_stats.h"
#include "game/userinput/selection.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/support/hud.h"
#include "engine/network/socket_transport.h"
#include "engine/network/game_client.h"
#include "engine/network/network_system.h"
#include "engine/string/string_library.h"
#include "support/draw_record.h"
#include "support/global_hud.h"
#include "support/network_polling.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/fake_render_scene.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/fake_device.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"
#include "support/started_core.h"

namespace Zorv::Testing {
namespace {

class GameDebugOverlayTest : public testing::Test {
protected:
    void TearDown() override {
        g_Selection.SelectOnly(nullptr);
        game.ReleaseAll();
        reports.Clear();
    }
    void On(const Char* label) {
        BoolDebugMenuItem* toggle = menu.FindToggle(label);
        ASSERT_NE(toggle, nullptr) << std::string(label, label + StringLibrary::GetLength(label)).size();
        toggle->value = true;
    }
    std::vector<std::u16string> Texts() const { return draws.Texts(); }
    // The text call showing this text; null when none.
    const DrawRecord::Call* TextCall(const std::u16string& text) const {
        for (const DrawRecord::Call& c : draws.Calls()) {
            if (c.kind == DrawRecord::Kind::Text && c.text == text) return &c;
        }
        return nullptr;
    }

    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay{&menu};
    DrawRecord draws;
    ReportRecorder reports;
};

// With every toggle off only the open engine debug menu draws; the particle statistics still
// move on to their next frame.
TEST_F(GameDebugOverlayTest, WithEveryToggleOffNothingButTheOpenEngineMenuIsDrawn) {
    const int historyIndex = g_ParticleStats != nullptr ? g_ParticleStats->GetHistoryIndex() : 0;
    overlay.Render();
    EXPECT_TRUE(draws.Calls().empty());
    if (g_ParticleStats != nullptr) {
        EXPECT_EQ(g_ParticleStats->GetHistoryIndex(), (historyIndex + 1) % ParticleStats::kHistorySize);
    }
    g_DebugMenu->SetShown(true);
    overlay.Render();
    g_DebugMenu->SetShown(false);
    EXPECT_FALSE(Texts().empty());
}

TEST_F(GameDebugOverlayTest, TheRateClockAndMemorySectionsShowTheirLines) {
    On(u"Show FPS");
    overlay.Render();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].rfind(u"FPS: ", 0), 0u);
    EXPECT_EQ(TextCall(Texts()[0])->area.left, 5);
    EXPECT_EQ(TextCall(Texts()[0])->area.top, 5);
    menu.FindToggle(u"Show FPS")->value = false;

    // Two columns cut at the first ':', the empty second line kept empty in both.
    draws.Clear();
    On(u"Show Times");
    overlay.Render();
    const std::vector<std::u16string> times = Texts();
    ASSERT_EQ(times.size(), 12u);
    EXPECT_EQ(times[0], u"RealTime        ");
    EXPECT_EQ(times[2], u"");
    EXPECT_EQ(times[3], u"");
    EXPECT_EQ(times[4], u"GameTime        ");
    EXPECT_EQ(times[10], u"TotalTicksQueued");
    EXPECT_EQ(TextCall(u"RealTime        ")->area.top, 30);
    menu.FindToggle(u"Show Times")->value = false;

    draws.Clear();
    On(u"Show Memory");
    overlay.Render();
    const DrawRecord::Call* memory =
        TextCall(u"No Memory Info Available! (ENGINE_DEFINE__COMPILE_IN_DEBUG_MEMORY_FUNCTIONS not #defined)");
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->colour, Color(NamedColor::Red, 1.0f));
    menu.FindToggle(u"Show Memory")->value = false;
}

TEST_F(GameDebugOverlayTest, EveryEntityTypeGetsOneCountLine) {
    On(u"Show EntityType Counts");
    overlay.Render();
    ASSERT_EQ(Texts().size(), static_cast<size_t>(EntityType::Count));
    EXPECT_EQ(Texts()[0], std::u16string(u"Type: ") + EntityType::ToString(0) + u" | Count: 0");
    EXPECT_TRUE(overlay.m_EntityTypeCountLines.IsEmpty());
    menu.FindToggle(u"Show EntityType Counts")->value = false;
}

// Before a simulation the block ends with its red line; the server line never shows the
// password.
// Only definitions with entities created from them are listed, largest count first, equal
// counts in registry order; the menu line sets every count back to 0.
TEST_F(GameDebugOverlayTest, CreateCountsListLargestFirstAndTheMenuLineResetsThem) {
    for (const char* name : {"QuestA", "QuestB", "QuestC", "QuestD"}) game.AddDefinition(name, "entityType \"Quest\"\n");
    game.LoadRegistry();
    for (const char* name : {"QuestC", "QuestB", "QuestB", "QuestA"}) ASSERT_NE(game.Create(name), nullptr);
    On(u"Show Entity Create Counts");
    overlay.Render();
    auto line = [](const std::string& name, int count) {
        std::string text = name + std::string(50 - name.size(), ' ') + " " + std::to_string(count);
        return std::u16string(text.begin(), text.end());
    };
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{line("QuestB", 2), line("QuestA", 1), line("QuestC", 1)}));
    ASSERT_NE(TextCall(line("QuestB", 2)), nullptr);
    EXPECT_EQ(TextCall(line("QuestB", 2))->area.left, 20);
    EXPECT_EQ(TextCall(line("QuestB", 2))->area.top, 20);

    DebugMenuItem2* reset = menu.FindItem(u"Reset Entity Create Counts");
    ASSERT_NE(reset, nullptr);
    reset->Activate(true);
    draws.Clear();
    overlay.Render();
    EXPECT_TRUE(Texts().empty());
    menu.FindToggle(u"Show Entity Create Counts")->value = false;
}

TEST_F(GameDebugOverlayTest, TheNetworkBlockBeforeTheStartEndsWithItsRedLine) {
    On(u"Show Network State");
    overlay.Render();
    const std::vector<std::u16string> lines = Texts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], u"QELClient  - Disconnected");
    EXPECT_EQ(lines[2], u"GameServer - NotSetup");
    EXPECT_EQ(lines[3], u"GameClient - Disconnected");
    EXPECT_EQ(lines.back(), u"Simulation not started...");
    EXPECT_EQ(TextCall(lines.back())->colour, Color(NamedColor::Red, 1.0f));
    EXPECT_EQ(TextCall(lines[0])->area.left, 5);
    EXPECT_EQ(TextCall(lines[0])->area.top, 30);
    menu.FindToggle(u"Show Network State")->value = false;
}

// A client connected to a server names the socket it is connected through as "%s:%d": here
// this machine's own server on the loopback address.
TEST_F(GameDebugOverlayTest, AConnectedClientsLineNamesItsSocketsAddressAndPort) {
    NetworkSystem& network = *TheGame()->networkSystem;
    SocketTransport& transport = network.GetSocketTransport();
    ASSERT_TRUE(transport.HostGame(0));
    ASSERT_TRUE(transport.JoinOwnGame());
    ASSERT_TRUE(PollUntil(network, [&] { return network.GetGameClient().GetConnectStatus() == GameClient::Connected; }));
    On(u"Show Network State");
    overlay.Render();
    menu.FindToggle(u"Show Network State")->value = false;
    const std::vector<std::u16string> lines = Texts();
    transport.Stop();
    ASSERT_GE(lines.size(), 4u);
    const std::string expected = "GameClient - PlayerId:" + std::to_string(static_cast<int>(network.GetLocalNetworkPlayerID()));
    EXPECT_EQ(StringConvert::ToUtf8(lines[3].c_str()).rfind(expected + "  ConnectedTo:127.0.0.1:", 0), 0u)
        << StringConvert::ToUtf8(lines[3].c_str());
    EXPECT_EQ(lines[3].find(u"?"), std::u16string::npos);
}

// The client update strip starts 10 pixels right of the bottom bar's left edge, 20 above its
// top, one pixel per update from the oldest: red waiting, yellow catching up, green one tick.
TEST_F(GameDebugOverlayTest, TheClientUpdateStripStandsAboveTheBottomBarsLeftEdge) {
    ScopedGlobalGameHUD withHUD;
    game.AddPlayerDefinition();
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(5));
    ASSERT_NE(g_HUD, nullptr);
    BottomWindow* bar = g_HUD->GetBottomWindow();
    ASSERT_NE(bar, nullptr);
    const Rectangle saved = bar->GetArea();
    bar->SetArea(Rectangle{300, 650, 700, 760});
    FixedLoopVector<int, 1000>& history = g_Game->GetMultiplayerPacing().ticksQueuedHistory;
    const FixedLoopVector<int, 1000> savedHistory = history;
    history.SetMaxSize(history.MaxSize());
    for (int code : {1, 2, 3, 0}) history.AddLooping(code);
    On(u"Show Client Update Status");
    overlay.Render();
    menu.FindToggle(u"Show Client Update Status")->value = false;
    history = savedHistory;
    bar->SetArea(saved);
    game.StopGlobalGame();
    std::vector<const DrawRecord::Call*> pixels;
    for (const DrawRecord::Call& c : draws.Calls()) {
        if (c.kind == DrawRecord::Kind::FilledRectangle) pixels.push_back(&c);
    }
    ASSERT_EQ(pixels.size(), 4u);
    const Color colours[] = {Color(112, 1.0f), Color(137, 1.0f), Color(50, 1.0f), Color(7, 1.0f)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pixels[i]->area, (Rectangle{310 + i, 630, 311 + i, 631})) << i;
        EXPECT_EQ(pixels[i]->colour, colours[i]) << i;
    }
}

// A started game: one line per slot by its status, the active human green with an empty
// tick delta, and the two pacing counters.
TEST_F(GameDebugOverlayTest, TheNetworkBlockOfAStartedGameListsTheSlots) {
    game.AddPlayerDefinition();
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(5));
    On(u"Show Network State");
    overlay.Render();
    menu.FindToggle(u"Show Network State")->value = false;
    const std::vector<std::u16string> lines = Texts();
    game.StopGlobalGame();
    ASSERT_GE(lines.size(), 14u);
    const size_t header = lines.size() - 15;
    EXPECT_EQ(lines[header].substr(0, 21), u"                     ");
    EXPECT_NE(lines[header].find(u"PlayerId   Tick       TickDelta  SimUpdate  Latency"), std::u16string::npos);
    // Slot 0 the active human, slot 1 a computer player, the rest closed.
    EXPECT_EQ(TextCall(lines[header + 1])->colour, Color(50, 1.0f));
    EXPECT_NE(lines[header + 2].find(u"AI"), std::u16string::npos);
    EXPECT_EQ(lines[header + 3], u"-");
    EXPECT_EQ(lines[lines.size() - 3], u"QueuedUpdates                      : 0");
    EXPECT_EQ(lines[lines.size() - 2], u"WaitingForQueuedUpdates            : 0");
}

// A connected client's tick delta is how far behind the host it was when it last reported,
// not how far the host has run since.
TEST_F(GameDebugOverlayTest, AClientsTickDeltaIsWhatItsLastReportFound) {
    game.AddPlayerDefinition();
    game.LoadRegistry();
    // Slot 0 is this machine's player, slot 1 a client.
    ASSERT_TRUE(game.StartGlobalGame(5));
    game.CreateGlobalGamePlayers(2);
    PlayerSystem& players = *g_Game->GetPlayerSystem();
    PlayerSetupSlot& slot = players.playerSetup.slots[1];
    const NetworkPlayerID savedId = slot.networkPlayerID;
    slot.networkPlayerID = 4;
    ASSERT_NE(players.GetPlayer(1), nullptr);
    PlayerSimulation& simulation = players.GetPlayer(1)->GetIPlayerPtr()->GetSimulation();
    simulation.lastKnownTick = 30;
    simulation.ticksBehind = 7;
    On(u"Show Network State");
    overlay.Render();
    menu.FindToggle(u"Show Network State")->value = false;
    slot.networkPlayerID = savedId;
    const std::vector<std::u16string> lines = Texts();
    game.StopGlobalGame();
    ASSERT_GE(lines.size(), 15u);
    const std::u16string& row = lines[lines.size() - 15 + 2];
    ASSERT_GE(row.size(), 54u);
    EXPECT_EQ(row.substr(21, 33), u"4          30         7          ") << std::string(row.begin(), row.end());
    EXPECT_EQ(TextCall(row)->colour, Color(NamedColor::Yellow, 1.0f));
}

TEST_F(GameDebugOverlayTest, TheCommandTableHasItsSixtyRowsUnderTheByteTotals) {
    On(u"Show Commands");
    overlay.Render();
    menu.FindToggle(u"Show Commands")->value = false;
    const std::vector<std::u16string> lines = Texts();
    ASSERT_EQ(lines.size(), 63u);
    EXPECT_EQ(lines[0].rfind(u"OutBytes: ", 0), 0u);
    EXPECT_EQ(lines[1].rfind(u"InBytes : ", 0), 0u);
    EXPECT_EQ(lines[2], std::u16string(41, u' ') + u"In         Out       ");
    EXPECT_EQ(lines[3].substr(0, 41), u"STARTGAME" + std::u16string(32, u' '));
    EXPECT_EQ(lines[62].rfind(u"ChangePlayerIsAI", 0), 0u);
    EXPECT_EQ(TextCall(lines[0])->area.top, 5);
}

// The banner names both players by their own names next to their indices, A before B.
TEST_F(GameDebugOverlayTest, ASyncErrorBannerNamesBothPlayersInOrder) {
    game.AddPlayerDefinition();
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(5));
    game.CreateGlobalGamePlayers(3);
    PlayerSystem& players = *g_Game->GetPlayerSystem();
    const auto nameOf = [&players](int index) {
        return std::u16string(players.GetPlayer(index)->GetIPlayerPtr()->name.CStr());
    };
    CommandSystem& commands = game.AttachCommandSystem();
    SyncErrorInfo info;
    info.isDetected = true;
    info.playerIndexA = 2;
    info.playerIndexB = 0;
    info.tick = 41;
    commands.GetCheckSumSystem().OnSyncErrorDetected(info, &game.GetGalaxy());
    draws.Clear();
    overlay.Render();
    commands.GetCheckSumSystem().Reset();
    const std::u16string expected =
        u"Sync Error detected between " + nameOf(2) + u":2 and " + nameOf(0) + u":0 at tick:41";
    EXPECT_NE(nameOf(2), nameOf(0));
    EXPECT_NE(TextCall(expected), nullptr) << testing::PrintToString(Texts());
    game.StopGlobalGame();
}

// The banner needs no toggle; indices naming no player show as unknown.
TEST_F(GameDebugOverlayTest, ADetectedSyncErrorShowsItsBannerWithEveryToggleOff) {
    CommandSystem& commands = game.AttachCommandSystem();
    SyncErrorInfo info;
    info.isDetected = true;
    info.playerIndexA = 12;
    info.playerIndexB = -1;
    info.tick = 300;
    commands.GetCheckSumSystem().OnSyncErrorDetected(info, &game.GetGalaxy());
    draws.Clear();
    overlay.Render();
    commands.GetCheckSumSystem().Reset();
    const DrawRecord::Call* banner =
        TextCall(u"Sync Error detected between Unknown Player:12 and Unknown Player:-1 at tick:300");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->colour, Color(NamedColor::Red, 1.0f));
    const std::vector<DrawRecord::Call> dims = draws.Of(DrawRecord::Kind::FilledRectangle);
    ASSERT_FALSE(dims.empty());
    EXPECT_EQ(dims[0].colour, Color(NamedColor::Black, 0.2f));
    reports.Clear();
}

// The device's nine lines in two columns whose right edge is the screen's.
TEST_F(GameDebugOverlayTest, TheDirect3DSetupStandsInTwoColumnsAtTheTopRight) {
    FakeDevice device;
    ASSERT_TRUE(device.Create(1024, 768));
    On(u"Show Direct3D Setup");
    overlay.Render();
    menu.FindToggle(u"Show Direct3D Setup")->value = false;
    const std::vector<std::u16string> texts = Texts();
    ASSERT_EQ(texts.size(), 18u);
    const std::vector<std::u16string> labels = {u"Adapter Ordinal", u"Adapter Format", u"BackBuffer Format",
                                                u"DepthStencil Format", u"RefreshRate", u"Resolution",
                                                u"DevType", u"VertexProcessing", u"MultiSampleType"};
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(texts[2 * i], labels[i]);
    EXPECT_EQ(texts[11], u" 1024 x 768");
    EXPECT_EQ(texts[13], u" HAL");
    int right = 0;
    for (const DrawRecord::Call& c : draws.Of(DrawRecord::Kind::Text)) right = std::max(right, c.area.right);
    EXPECT_EQ(right, 1024);
}

TEST_F(GameDebugOverlayTest, TheGamepadLinesAreZeroBeforeAnyStateAndTheFrontEndShowsNone) {
    On(u"Show XInput Status");
    On(u"Show FrontEnd Status");
    overlay.Render();
    menu.FindToggle(u"Show XInput Status")->value = false;
    menu.FindToggle(u"Show FrontEnd Status")->value = false;
    const std::vector<std::u16string> texts = Texts();
    ASSERT_EQ(texts.size(), 7u + 6u);
    EXPECT_EQ(texts[0], u"wButtons:0");
    EXPECT_EQ(texts[6], u"sThumbRY:0");
    // In game: no screen, none to open.
    EXPECT_EQ(texts[7], u"Screen");
    EXPECT_EQ(texts[8], u" N/A");
    EXPECT_EQ(texts[10], u" N/A");
}

// Each media system's section draws that system's own status lines while its toggle is on,
// and nothing once it is off; with all of them on they keep their order.
TEST_F(GameDebugOverlayTest, TheMediaSystemSectionsDrawTheirStatusLines) {
    Market& market = g_Game->GetGalaxy().m_Market;
    const float metalShift = market.metalState.shift;
    const float crystalShift = market.crystalState.shift;
    const int crystalState = market.crystalState.marketState;
    market.metalState.shift = 0.25f;
    market.crystalState.shift = 0.75f;
    market.crystalState.marketState = Market::MarketState::Boom;
    const struct {
        const Char* toggle;
        std::vector<std::u16string> shown;  // texts the section draws, in this order
    } cases[] = {
        {u"Show Sounds", {u"Sounds Playing: 0", std::u16string(30, u' ') + u" Channel Volume"}},
        {u"Show Music", {u"AllowMusic: ", u"No track playing", u"**Contexts"}},
        {u"Show Market status",
         {u"Resource: Metal State: Normal Shift: 0.25", u"Resource: Crystal State: Boom Shift: 0.75"}},
        {u"Show Effect Stats", {u"# LinearPaths", u"# Trails"}},
        {u"Show Textures", {u"(Name)" + std::u16string(35, u' ') + u"Size(MB)", u"Background loader is empty."}},
        {u"Show Shaders", {u"KV_Star.fx : No Valid Technique Available"}},
    };
    // The index of the first drawn text that starts with the given one; -1 when none.
    const auto find = [](const std::vector<std::u16string>& texts, const std::u16string& shown) {
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].rfind(shown, 0) == 0) return static_cast<int>(i);
        }
        return -1;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.toggle, c.toggle + StringLibrary::GetLength(c.toggle)));
        On(c.toggle);
        overlay.Render();
        menu.FindToggle(c.toggle)->value = false;
        std::vector<std::u16string> texts = Texts();
        int previous = -1;
        for (const std::u16string& shown : c.shown) {
            const int at = find(texts, shown);
            EXPECT_GT(at, previous) << std::string(shown.begin(), shown.end());
            previous = at;
        }
        draws.Clear();
        overlay.Render();
        texts = Texts();
        for (const std::u16string& shown : c.shown) EXPECT_EQ(find(texts, shown), -1);
        draws.Clear();
    }
    for (const auto& c : cases) On(c.toggle);
    overlay.Render();
    for (const auto& c : cases) menu.FindToggle(c.toggle)->value = false;
    const std::vector<std::u16string> texts = Texts();
    int previous = -1;
    for (const auto& c : cases) {
        const int at = find(texts, c.shown.front());
        EXPECT_GT(at, previous);
        previous = at;
    }
    market.metalState.shift = metalShift;
    market.crystalState.shift = crystalShift;
    market.crystalState.marketState = crystalState;
}

// Only the regular players have AI text; the blocks stand at fractions of the screen width.
// While a screen change runs: the current screen's and the next one's window names, and how far
// the change has come.
TEST_F(GameDebugOverlayTest, TheFrontEndLinesNameTheScreensAndShowTheChangeTime) {
    FrontEnd frontEnd;
    FrontEnd* previous = g_FrontEnd;
    g_FrontEnd = &frontEnd;
    FrontEndScreen options(u"OptionsScreen");
    FadeValue gate;
    gate.value = 0.25f;
    frontEnd.mainMenuScreen = nullptr;
    frontEnd.optionsScreen = &options;
    frontEnd.changeScreenTimeGate = &gate;
    const struct {
        int current, pending;
        std::vector<std::u16string> values;
    } cases[] = {
        {8, -1, {u" OptionsScreen", u" N/A", u" 0.25"}},
        {-1, 8, {u" N/A", u" OptionsScreen", u" 0.25"}},
    };
    On(u"Show FrontEnd Status");
    for (const auto& c : cases) {
        frontEnd.currentScreenIndex = c.current;
        frontEnd.pendingScreenIndex = c.pending;
        draws.Clear();
        overlay.Render();
        const std::vector<std::u16string> texts = Texts();
        ASSERT_EQ(texts.size(), 6u);
        EXPECT_EQ(texts[0], u"Screen");
        EXPECT_EQ(texts[1], c.values[0]);
        EXPECT_EQ(texts[2], u"ScreenToOpen");
        EXPECT_EQ(texts[3], c.values[1]);
        EXPECT_EQ(texts[4], u"ChangeTime");
        EXPECT_EQ(texts[5], c.values[2]);
    }
    menu.FindToggle(u"Show FrontEnd Status")->value = false;
    frontEnd.currentScreenIndex = -1;
    frontEnd.pendingScreenIndex = -1;
    frontEnd.optionsScreen = nullptr;
    frontEnd.changeScreenTimeGate = nullptr;
    g_FrontEnd = previous;
}

// The camera's state is drawn line by line, each line whole.
TEST_F(GameDebugOverlayTest, TheCameraStateLinesStandWholeInOneColumn) {
    On(u"Show State");
    overlay.Render();
    menu.FindToggle(u"Show State")->value = false;
    const std::vector<std::u16string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    int whole = 0;
    for (const std::u16string& text : texts) {
        whole += text.rfind(u"# Potentials: ", 0) == 0 || text.rfind(u"distanceToTarget: ", 0) == 0;
    }
    EXPECT_EQ(whole, 2) << "a label and its value on one line";
}

TEST_F(GameDebugOverlayTest, ThePlayerAIBlocksStandAtFractionsOfTheWidthForRegularPlayersOnly) {
    FakeDevice device;
    ASSERT_TRUE(device.Create(1024, 768));
    game.AddPlayerDefinition();
    game.LoadRegistry();
    game.CreateNormalPlayers(1, 0);
    On(u"Show Combat State");
    On(u"Show Savings");
    GameDebug::DrawPlayerAIInfo(game.NormalPlayer(0).GetEntity());
    const DrawRecord::Call* combat = TextCall(u"Player Owner Combat State: NONE");
    ASSERT_NE(combat, nullptr);
    EXPECT_EQ(combat->area.left, 204);
    EXPECT_EQ(combat->area.top, 10);
    const DrawRecord::Call* savings =
        TextCall(u"MinorFactionAbilitySavings: Credits:0.000000 Metal:0.000000 Crystal:0.000000");
    ASSERT_NE(savings, nullptr);
    EXPECT_EQ(savings->area.left, 512);
    EXPECT_EQ(savings->area.top, 230);

    draws.Clear();
    IPlayer& player = game.NormalPlayer(0);
    player.SetIndex(10);
    GameDebug::DrawPlayerAIInfo(player.GetEntity());
    player.SetIndex(0);
    EXPECT_TRUE(draws.Calls().empty());
    menu.FindToggle(u"Show Combat State")->value = false;
    menu.FindToggle(u"Show Savings")->value = false;
}

// The combat state's line names the state of the player's AI: 0 "NONE", 1 "ENEMIESNEARBY",
// 2 "EVEN", 3 "LOSING", 4 "WINNING", no name for another value. A player whose index is -1
// gets no text.
TEST_F(GameDebugOverlayTest, TheCombatStateLineNamesTheAIsState) {
    const std::pair<int, std::u16string> names[] = {{0, u"NONE"},   {1, u"ENEMIESNEARBY"}, {2, u"EVEN"},
                                                    {3, u"LOSING"}, {4, u"WINNING"},       {5, u""},
                                                    {-1, u""}};
    for (const auto& [state, name] : names) EXPECT_EQ(std::u16string(PlayerCombatState::ToString(state)), name) << state;

    FakeDevice device;
    ASSERT_TRUE(device.Create(1024, 768));
    game.AddPlayerDefinition();
    game.LoadRegistry();
    game.CreateNormalPlayers(1, 0);
    On(u"Show Combat State");
    IPlayer& player = game.NormalPlayer(0);
    GameDebug::DrawPlayerAIInfo(player.GetEntity());
    EXPECT_EQ(Texts(), std::vector<std::u16string>{u"Player Owner Combat State: NONE"});
    draws.Clear();
    player.SetIndex(-1);
    GameDebug::DrawPlayerAIInfo(player.GetEntity());
    player.SetIndex(0);
    EXPECT_TRUE(draws.Calls().empty());
    menu.FindToggle(u"Show Combat State")->value = false;
    reports.Clear();
}

// The player's AI as its blocks show it: the credits spent per category with their share,
// what is saved for minor-faction abilities, the resources, and the diplomacy.
TEST_F(GameDebugOverlayTest, TheSpendingSavingsEconomyAndDiplomacyBlocksShowThePlayersAI) {
    FakeDevice device;
    ASSERT_TRUE(device.Create(1024, 768));
    game.AddPlayerDefinition();
    game.LoadRegistry();
    game.CreateNormalPlayers(2, 0);
    IPlayer& player = game.NormalPlayer(0);
    PlayerAI& ai = player.GetPlayerAI();
    ai.buildAI.creditsSpent[BuildAISpendingCategory::CapitalShip] = 300.0f;
    ai.buildAI.creditsSpent[BuildAISpendingCategory::Frigate] = 100.0f;
    ai.buildAI.creditsSpent[BuildAISpendingCategory::MetalPurchases] = 5000.0f;
    ai.minorFactionAbilityAI.savingsCredits = 1.5f;
    ai.diplomacyAI.SetPlayerCount(2);
    for (const Char* label : {u"Show Spending", u"Show Savings", u"Show Economy", u"Show Diplomacy AI"}) On(label);
    GameDebug::DrawPlayerAIInfo(player.GetEntity());

    // The market's purchases are no category of the block and take no share.
    const DrawRecord::Call* first = TextCall(u"PlanetModuleTactical 0 0.00");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->area.left, 768);
    EXPECT_EQ(first->area.top, 15);
    EXPECT_NE(TextCall(u"CapitalShip 300 0.75"), nullptr);
    EXPECT_NE(TextCall(u"Frigate 100 0.25"), nullptr);
    EXPECT_NE(TextCall(u"Bounty 0 0.00"), nullptr);
    EXPECT_NE(TextCall(u"MinorFactionAbilitySavings: Credits:1.500000 Metal:0.000000 Crystal:0.000000"), nullptr);

    FixedString<64> credits;
    credits.Format(u"Credits: %.1f", static_cast<double>(player.GetResource(Resource::Credits)));
    const DrawRecord::Call* economy = TextCall(credits.CStr());
    ASSERT_NE(economy, nullptr);
    EXPECT_EQ(economy->area.left, 341);
    EXPECT_EQ(economy->area.top, 256);

    // One line towards the other player, none towards itself, then the quest count.
    int relationshipLines = 0;
    for (const std::u16string& text : Texts()) {
        if (text.find(u" Relationship:") != std::u16string::npos) {
            ++relationshipLines;
            EXPECT_EQ(text.rfind(std::u16string(game.NormalPlayer(1).name.CStr()) + u" Relationship:", 0), 0u);
        }
    }
    EXPECT_EQ(relationshipLines, 1);
    const DrawRecord::Call* quests = TextCall(u"0 quests sent...");
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(quests->area.left, 0);
    for (const Char* label : {u"Show Spending", u"Show Savings", u"Show Economy", u"Show Diplomacy AI"}) {
        menu.FindToggle(label)->value = false;
    }
}

// The value of the income rates after loss, alone and with each friendly player's.
TEST_F(GameDebugOverlayTest, TheEconomyValueAddsTheIncomeOfFriendlyPlayersOnly) {
    FakeDevice device;
    ASSERT_TRUE(device.Create(1024, 768));
    game.AddPlayerDefinition();
    game.LoadRegistry();
    game.CreateNormalPlayers(3, 0);
    const float taxes[3] = {10.0f, 4.0f, 7.0f};
    for (int i = 0; i < 3; ++i) game.NormalPlayer(i).GetRates().planetTaxIncomeRate = taxes[i];
    game.NormalPlayer(0).GetAlliance().ChangeAlliance(1, AllianceType::CeaseFire, true);
    game.NormalPlayer(1).GetAlliance().ChangeAlliance(0, AllianceType::CeaseFire, true);
    ASSERT_TRUE(game.NormalPlayer(0).GetAlliance().IsFriendlyToPlayer(1));
    ASSERT_FALSE(game.NormalPlayer(0).GetAlliance().IsFriendlyToPlayer(2));
    const auto income = [&](int i) { return game.NormalPlayer(i).GetRates().GetIncomeRate(Resource::Credits, true); };
    ASSERT_GT(income(0), 0.0f);
    ASSERT_GT(income(1), 0.0f);
    On(u"Show Economy");
    GameDebug::DrawPlayerAIInfo(game.NormalPlayer(0).GetEntity());
    FixedString<128> expected;
    expected.Format(u"Value: %.1f Combined: %.1f", static_cast<double>(income(0)),
                    static_cast<double>(income(0) + income(1)));
    const DrawRecord::Call* value = TextCall(expected.CStr());
    ASSERT_NE(value, nullptr) << Texts().size();
    EXPECT_EQ(value->area.left, 341);
    menu.FindToggle(u"Show Economy")->value = false;
    reports.Clear();
}

// The build lists and the titan reserve under their toggles; each sent quest has its line
// under the quest count.
TEST_F(GameDebugOverlayTest, BuildListsSavingsAndSentQuestsShowTheirLines) {
    FakeDevice device;
    ASSERT_TRUE(device.Create(1024, 768));
    game.AddPlayerDefinition();
    game.AddSampleDefinition("QuestA", "Quest.entity");
    game.LoadRegistry();
    game.CreateNormalPlayers(2, 0);
    IPlayer& player = game.NormalPlayer(0);
    player.GetPlayerAI().buildAI.bounty.maxBidCount = 3;
    player.GetDiplomacyAI().SetPlayerCount(2);
    Entity* quest = game.Create("QuestA");
    ASSERT_NE(quest, nullptr);
    quest->GetIQuestPtr()->receiverPlayerIndex = 1;
    player.GetDiplomacyAI().questManager.sentQuests.PushBack(quest);
    for (const Char* label : {u"Show Build Lists", u"Show Savings", u"Show Diplomacy AI"}) On(label);
    GameDebug::DrawPlayerAIInfo(player.GetEntity());
    player.GetDiplomacyAI().questManager.sentQuests.Clear();

    EXPECT_NE(TextCall(u"StarBaseUpgrade Count: 0"), nullptr);
    const DrawRecord::Call* bids = TextCall(u"Bounty: BidCount: 3");
    ASSERT_NE(bids, nullptr);
    EXPECT_EQ(bids->area.left, 768);
    const DrawRecord::Call* titan = TextCall(u"TitanSavings: Credits:0.000000 Metal:0.000000 Crystal:0.000000");
    ASSERT_NE(titan, nullptr);
    EXPECT_EQ(titan->area.left, 512);
    EXPECT_NE(TextCall(u"1 quests sent..."), nullptr);
    const std::u16string receiver = game.NormalPlayer(1).name.CStr();
    int questLines = 0;
    for (const std::u16string& text : Texts()) {
        if (text.rfind(receiver + u" QuestType:KillShips", 0) == 0) ++questLines;
    }
    EXPECT_EQ(questLines, 1);
    for (const Char* label : {u"Show Build Lists", u"Show Savings", u"Show Diplomacy AI"}) {
        menu.FindToggle(label)->value = false;
    }
}

// The planet labels need a sub-selected orbit body with an owner: a ship or a neutral planet
// shows none, whatever the toggles.
TEST_F(GameDebugOverlayTest, PlanetLabelsNeedAnOwnedOrbitBodySubSelected) {
    game.AddPlayerDefinition();
    game.AddSampleDefinition("ShipA", "Frigate.entity");
    game.AddSampleDefinition("PlanetA", "Planet.entity");
    game.LoadRegistry();
    game.CreateNormalPlayers(2, 0);
    Entity* ship = game.Create("ShipA");
    Entity* planet = game.Create("PlanetA");
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(planet, nullptr);
    ship->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    reports.Clear();
    for (Entity* sub : {ship, planet}) {
        g_Selection.SelectOnly(sub);
        draws.Clear();
        GameDebug::DrawAdjacentColonizeablePlanets();
        GameDebug::DrawAdjacentAttackablePlanets();
        GameDebug::DrawThreatenedFrontierPlanets();
        EXPECT_TRUE(draws.Calls().empty());
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

// A test planet the selection can take.
class SelectablePlanet : public MotionTestEntity, public IUserInterface {
public:
    explicit SelectablePlanet(int id) : MotionTestEntity(id, Parts()) {}
    static MotionParts Parts() {
        MotionParts parts;
        parts.planet = parts.orbitBody = parts.playerOwned = parts.render = true;
        return parts;
    }
    ZV_ENTITY_PART(UserInterface, IUserInterface)
};

// Player 0's planet joined by a lane to player 1's, which player 0 has explored and counts as
// an enemy's; both seen by camera 0 this frame at their screen points.
class GameDebugPlanetLabelsTest : public GameDebugOverlayTest {
protected:
    GameDebugPlanetLabelsTest() {
        scene.enabledCameras = {0};
        game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
        own.SetGalaxy(&game.GetGalaxy());
        enemy.SetGalaxy(&game.GetGalaxy());
        own.IPlayerOwned::playerOwnerIndex = 0;
        enemy.IPlayerOwned::playerOwnerIndex = 1;
        players[0].GetEntities().ownedPlanets.PushBack(&own);
        for (Entity* body : {static_cast<Entity*>(&own), static_cast<Entity*>(&enemy)}) knowledge.explored.insert({body, 0});
        knowledge.lastOwner[{&own, 0}] = 0;
        knowledge.lastOwner[{&enemy, 0}] = 1;
        knowledge.enemies.insert({0, 1});
        lane.endA = &own;
        lane.endB = &enemy;
        own.orbitBody->AddConnection(&lane);
        enemy.orbitBody->AddConnection(&lane);
        Show(own, 300, 200);
        Show(enemy, 600, 400);
    }
    ~GameDebugPlanetLabelsTest() override {
        g_Selection.SelectOnly(nullptr);
        players[0].GetEntities().ownedPlanets.Clear();
        game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
    }
    void Show(SelectablePlanet& body, int x, int y) {
        RenderVisibility& record = body.IRender::GetVisibility(0);
        body.IRender::MarkVisible(0);
        record.screenStamp = scene.frameStamp;
        record.isOnScreen = true;
        record.screenX = x;
        record.screenY = y;
    }
    // Where each label's text stands and its colour, in drawing order (the texts are empty:
    // these planets have no name part).
    std::vector<std::pair<Point, Color>> Labels() const {
        std::vector<std::pair<Point, Color>> labels;
        for (const DrawRecord::Call& c : draws.Of(DrawRecord::Kind::Text)) {
            labels.push_back({Point{c.area.left, c.area.top}, c.colour});
        }
        return labels;
    }

    FakeRenderScene scene;
    FakeOrbitBodyKnowledge knowledge;
    TestPlayers players{game.GetGalaxy(), 2};
    SelectablePlanet own{700};
    SelectablePlanet enemy{701};
    MotionTestEntity lane{702, [] {
        MotionParts parts;
        parts.connection = true;
        return parts;
    }()};
};

// The attackable neighbour in red; the threatened frontier planet in green, then its threat in
// red; each centred on its point (half a line up, these labels having no width); a planet out
// of view gets none.
TEST_F(GameDebugPlanetLabelsTest, TheOwnersCandidatesAreLabelledAtTheirScreenPoints) {
    g_Selection.SelectOnly(&own);
    ASSERT_EQ(g_Selection.GetSubSelectedEntity(), &own);
    const int half = DrawRecord::kLineHeight / 2;
    const Color red(NamedColor::Red, 1.0f);
    const Color green(50, 1.0f);
    GameDebug::DrawAdjacentAttackablePlanets();
    EXPECT_EQ(Labels(), (std::vector<std::pair<Point, Color>>{{Point{600, 400 - half}, red}}));
    draws.Clear();
    GameDebug::DrawThreatenedFrontierPlanets();
    EXPECT_EQ(Labels(), (std::vector<std::pair<Point, Color>>{{Point{300, 200 - half}, green},
                                                              {Point{600, 400 - half}, red}}));
    draws.Clear();
    enemy.IRender::GetVisibility(0).isOnScreen = false;
    GameDebug::DrawAdjacentAttackablePlanets();
    EXPECT_TRUE(Labels().empty());
}

// In the pass the planet labels come late, after the pirates' raid count.
TEST_F(GameDebugPlanetLabelsTest, TheLabelsAreDrawnAfterThePiratesLine) {
    g_Selection.SelectOnly(&own);
    On(u"showClosestAdjacentPlanetsInEmpireThatAreAttackable");
    On(u"Show Pirates");
    overlay.Render();
    menu.FindToggle(u"showClosestAdjacentPlanetsInEmpireThatAreAttackable")->value = false;
    menu.FindToggle(u"Show Pirates")->value = false;
    const std::vector<std::u16string> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], u"CurrentRaidCount : 0");
    EXPECT_EQ(texts[1], u"") << "the label of the attackable neighbour";
}

class GameDebugActionsTest : public GameDebugOverlayTest {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.LoadRegistry();
        game.CreateNormalPlayers(1, 0);
    }
    void Request(int item) { g_DebugMenu->GetItemInfo(item).value.SetBool(true); }
};

// Forward and up requested together both apply, forward first; every request is cleared.
TEST_F(GameDebugActionsTest, TranslationsMoveTheSelectionAlongItsAxesAndAreCleared) {
    Entity* ship = game.Create("ShipA");
    ASSERT_NE(ship, nullptr);
    ISpatial* spatial = ship->GetISpatialPtr();
    ASSERT_NE(spatial, nullptr);
    spatial->basis.Rot.SetIdentity();
    g_Selection.SelectOnly(ship);
    ASSERT_EQ(g_Selection.GetSelectedEntities().Size(), 1);
    const GalaxyPosition start = spatial->basis.Pos;
    const float distance = g_DebugMenu->GetFloat(DebugMenu::TranslateDist);
    Request(DebugMenu::TranslateForward);
    Request(DebugMenu::TranslateUp);
    GameDebug::UpdateDebugActions();
    const Vector3 moved = start.GetVectorTo(spatial->basis.Pos);
    EXPECT_FLOAT_EQ(moved.x, spatial->basis.Rot.GetRow(2).x * distance + spatial->basis.Rot.GetRow(1).x * distance);
    EXPECT_FLOAT_EQ(moved.y, spatial->basis.Rot.GetRow(2).y * distance + spatial->basis.Rot.GetRow(1).y * distance);
    EXPECT_FLOAT_EQ(moved.z, spatial->basis.Rot.GetRow(2).z * distance + spatial->basis.Rot.GetRow(1).z * distance);
    EXPECT_FALSE(g_DebugMenu->GetBool(DebugMenu::TranslateForward));
    EXPECT_FALSE(g_DebugMenu->GetBool(DebugMenu::TranslateUp));
    // An empty selection still clears the request.
    g_Selection.SelectOnly(nullptr);
    Request(DebugMenu::TranslateCross);
    GameDebug::UpdateDebugActions();
    EXPECT_FALSE(g_DebugMenu->GetBool(DebugMenu::TranslateCross));
}

// The internals of an unowned squad without orders, at the bottom left: its definition, its
// identifier with owner -1, "order:NONE", its fighter definition and no fighters.
TEST_F(GameDebugActionsTest, TheInternalsOfASquadWithoutOrdersShowNone) {
    game.AddSampleDefinition("SquadA", "Squad.entity");
    game.UnloadRegistry();
    game.LoadRegistry();
    Entity* squad = game.Create("SquadA");
    ASSERT_NE(squad, nullptr);
    if (squad->GetIPlayerOwnedPtr() != nullptr) {
        squad->GetIPlayerOwnedPtr()->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
    }
    GameDebug::DrawEntityInternals(squad);
    const std::vector<std::u16string> texts = Texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], u"Def: SquadA");
    const std::string id = std::to_string(squad->GetEntityID());
    EXPECT_EQ(texts[1], u"ID: " + std::u16string(id.begin(), id.end()) + u" Owner: -1");
    const auto order = std::find(texts.begin(), texts.end(), u"order:NONE");
    ASSERT_NE(order, texts.end());
    // Then its fighter definition and its count of fighters.
    ASSERT_GE(texts.end() - order, 3);
    EXPECT_EQ(order[1], u"fighterDef:Fighter");
    EXPECT_EQ(order[2], u"numFighters:0");
    const int bottom = GetDrawTarget().GetScreenHeight() - 10;
    EXPECT_EQ(TextCall(texts.back())->area.bottom, bottom);
    // Nothing without an entity.
    draws.Clear();
    GameDebug::DrawEntityInternals(nullptr);
    EXPECT_TRUE(draws.Calls().empty());
}

// In a networked game a request would move the entity on this machine only: it is dropped
// with one line.
TEST_F(GameDebugActionsTest, RequestsAreDroppedInANetworkedGame) {
    Entity* ship = game.Create("ShipA");
    ASSERT_NE(ship, nullptr);
    g_Selection.SelectOnly(ship);
    const GalaxyPosition start = ship->GetISpatialPtr()->basis.Pos;
    RecordingChatWindow chat;
    FakeNetwork network(*TheGame()->networkSystem);
    network.ConnectClient(7, 1);
    Request(DebugMenu::TranslateForward);
    Request(DebugMenu::TranslateUp);
    GameDebug::UpdateDebugActions();
    TheGame()->networkSystem->GetGameClient().Disconnect();
    EXPECT_EQ(ship->GetISpatialPtr()->basis.Pos, start);
    EXPECT_FALSE(g_DebugMenu->GetBool(DebugMenu::TranslateForward));
    EXPECT_FALSE(g_DebugMenu->GetBool(DebugMenu::TranslateUp));
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{kDebugItemRefusedInNetworkedGame});
}

TEST_F(GameDebugActionsTest, TwoRingTogglesRestoreAPlanetsRings) {
    Entity* planet = game.Create("PlanetA");
    ASSERT_NE(planet, nullptr);
    g_Selection.SelectOnly(planet);
    const bool rings = planet->GetIPlanetPtr()->hasRings;
    Request(DebugMenu::TogglePlanetHasRings);
    GameDebug::UpdateDebugActions();
    EXPECT_EQ(planet->GetIPlanetPtr()->hasRings, !rings);
    Request(DebugMenu::TogglePlanetHasRings);
    GameDebug::UpdateDebugActions();
    EXPECT_EQ(planet->GetIPlanetPtr()->hasRings, rings);
    EXPECT_FALSE(g_DebugMenu->GetBool(DebugMenu::TogglePlanetHasRings));
}

// Without buff definitions a request does nothing and is still cleared.
TEST_F(GameDebugActionsTest, ABuffRequestWithoutBuffDefinitionsIsClearedWithoutEffect) {
    EntitySystem* saved = TheGame()->entitySystem;
    TheGame()->entitySystem = &game.GetRegistry();
    reports.Clear();
    Request(DebugMenu::ApplyBuffDoAction);
    g_DebugMenu->GetItemInfo(DebugMenu::ApplyBuffSelectType).value.SetInt(-7);
    GameDebug::UpdateDebugActions();
    g_DebugMenu->GetItemInfo(DebugMenu::ApplyBuffSelectType).value.SetInt(0);
    TheGame()->entitySystem = saved;
    EXPECT_FALSE(g_DebugMenu->GetBool(DebugMenu::ApplyBuffDoAction));
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// The game object owns the menu and the overlay; its render pass draws the overlay (and the
// menu) on top, and an overlay made for a while hands the game's menu back when it goes.
// Two games whose lives overlap: the older goes first, and the menu handed back when the
// younger goes is the one current before both, never the older game's released menu.
TEST(GameDebugInTheGame, OverlaysReleasedOutOfOrderHandBackOnlyMenusThatLive) {
    GameDebugMenu* before = GetGameDebugMenu();
    auto first = std::make_unique<GameDebugMenu>();
    auto firstOverlay = std::make_unique<GameDebug>(first.get());
    GameDebugMenu second;
    auto secondOverlay = std::make_unique<GameDebug>(&second);
    EXPECT_EQ(GetGameDebugMenu(), &second);
    firstOverlay.reset();
    first.reset();
    EXPECT_EQ(GetGameDebugMenu(), &second) << "the younger game's menu stays current";
    secondOverlay.reset();
    EXPECT_EQ(GetGameDebugMenu(), before);
}

TEST(GameDebugInTheGame, TheRenderPassDrawsTheOverlayUnderTheGameMenusToggles) {
    HeadlessGame game;
    GameDebugMenu* gameMenu = TheGame()->debugMenu;
    ASSERT_NE(gameMenu, nullptr);
    ASSERT_NE(TheGame()->debugOverlay, nullptr);
    EXPECT_EQ(GetGameDebugMenu(), gameMenu);
    {
        GameDebugMenu other;
        GameDebug overlay{&other};
        EXPECT_EQ(GetGameDebugMenu(), &other);
    }
    EXPECT_EQ(GetGameDebugMenu(), gameMenu);

    auto fpsLines = [](const DrawRecord& draws) {
        int n = 0;
        for (const std::u16string& text : draws.Texts()) n += text.rfind(u"FPS: ", 0) == 0 ? 1 : 0;
        return n;
    };
    BoolDebugMenuItem* fps = gameMenu->FindToggle(u"Show FPS");
    ASSERT_NE(fps, nullptr);
    {
        DrawRecord draws;
        RenderStartedFrame();
        EXPECT_EQ(fpsLines(draws), 0);
    }
    fps->value = true;
    {
        DrawRecord draws;
        RenderStartedFrame();
        EXPECT_EQ(fpsLines(draws), 1);
    }
    fps->value = false;
}

// The window tree from the main window down: one line per shown window, indented by its
// depth, and a count line for the hidden children of a window.
TEST_F(GameDebugOverlayTest, TheWindowStatusListsTheShownTreeAndCountsHiddenChildren) {
    ASSERT_NE(g_MainWindow, nullptr);
    Window shown(u"ProbeShown");
    Window inner(u"ProbeInner");
    Window hidden(u"ProbeHidden");
    shown.AddChild(&inner);
    shown.AddChild(&hidden);
    hidden.SetVisible(false);
    g_MainWindow->AddChild(&shown);
    overlay.Render();
    const auto find = [this](const std::u16string& part) {
        const std::vector<std::u16string> texts = Texts();
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].find(part) != std::u16string::npos) return static_cast<int>(i);
        }
        return -1;
    };
    EXPECT_EQ(find(u":ProbeShown (A="), -1) << "nothing while the toggle is off";
    On(u"Show Window Status");
    draws.Clear();
    overlay.Render();
    const int shownLine = find(u":ProbeShown (A=");
    const int innerLine = find(u":ProbeInner (A=");
    ASSERT_NE(shownLine, -1);
    ASSERT_NE(innerLine, -1);
    EXPECT_LT(shownLine, innerLine);
    const std::vector<std::u16string> texts = Texts();
    // One level deeper, two more spaces in front.
    EXPECT_EQ(texts[static_cast<size_t>(innerLine)].find(u'['), texts[static_cast<size_t>(shownLine)].find(u'[') + 2);
    EXPECT_EQ(find(u"ProbeHidden"), -1);
    EXPECT_NE(find(u"Hidden Children x1"), -1);
    g_MainWindow->RemoveChild(&shown);
    shown.RemoveChild(&inner);
    shown.RemoveChild(&hidden);
}

// The index of the first line that starts with the prefix; -1 when none.
int FindLine(const std::vector<std::u16string>& lines, const std::u16string& prefix) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
}

// A frigate's block: its render interpolation right after its damage lines and before its
// hyperspace state; its hangar points after an empty line; its cargo state only while its
// definition names a kind of cargo.
TEST_F(GameDebugActionsTest, TheInternalsOfAFrigateShowItsRenderHangarAndCargoLinesInTheirPlaces) {
    game.AddSampleDefinition("ShipNoCargo", "Frigate.entity", {{"cargoType \"TradeCredits\"", "cargoType \"Invalid\""}});
    game.UnloadRegistry();
    game.LoadRegistry();
    struct Case {
        const char* definition;
        bool showsCargo;
    };
    for (const Case& c : {Case{"ShipA", true}, Case{"ShipNoCargo", false}}) {
        SCOPED_TRACE(c.definition);
        Entity* ship = game.Create(c.definition);
        ASSERT_NE(ship, nullptr);
        ASSERT_NE(ship->GetISquadOwnerPtr(), nullptr);
        draws.Clear();
        GameDebug::DrawEntityInternals(ship);
        const std::vector<std::u16string> texts = Texts();
        const int damage = FindLine(texts, u"MaxShBonus:");
        const int render = FindLine(texts, u"RenderInterpPerc: ");
        ASSERT_GE(damage, 0);
        EXPECT_EQ(render, damage + 1);
        EXPECT_EQ(FindLine(texts, u"HyperState: "), render + 1);
        const int hangar = FindLine(texts, u"Hangar Points : ");
        ASSERT_GT(hangar, render);
        EXPECT_EQ(texts[hangar], u"Hangar Points : 0") << "no mesh, no hangar points";
        EXPECT_EQ(texts[hangar - 1], u"");
        EXPECT_GT(FindLine(texts, u"numBuffs:"), hangar);
        EXPECT_EQ(FindLine(texts, u"cargoShipState: ") >= 0, c.showsCargo);
        EXPECT_EQ(FindLine(texts, u"NodeID: "), -1) << "a ship is no orbit body";
    }
}

// A lane adds its lines only while camera 0 sees both of its ends.
TEST_F(GameDebugPlanetLabelsTest, ALaneWithAnEndOutOfViewAddsNoLines) {
    GameDebug::DrawEntityInternals(&own);
    EXPECT_GE(FindLine(Texts(), u"Type: PhaseLane"), 0) << "both ends in view";
    enemy.IRender::GetVisibility(0).visibilityStamp = -1;
    ASSERT_FALSE(enemy.IRender::IsVisibleInCamera(0));
    draws.Clear();
    GameDebug::DrawEntityInternals(&own);
    EXPECT_EQ(FindLine(Texts(), u"Type: PhaseLane"), -1);
    EXPECT_EQ(FindLine(Texts(), u"BestFrom "), -1);
}

// A planet's block: its path node, its render interpolation, its culture (strongest rate per
// lane and its owner's average, while camera 0 sees it) and, while camera 0 sees both ends,
// each lane's kind and the leader of the culture out of each end.
TEST_F(GameDebugPlanetLabelsTest, TheInternalsOfAPlanetShowItsNodeCultureAndLanes) {
    own.IPlanet::cultureInfo.highestCultureRatePlayerIndex = 1;
    own.IPlanet::cultureInfo.cultureRatePerConnectionPerPlayer[1] = 2.5f;
    own.IPlanet::cultureInfo.averageCulturePercFromAllConnectionsPerPlayer[0] = 0.25f;
    IPlanetConnection::PlayerCultureInfo& leader = lane.IPlanetConnection::playerCultureInfoFromA.entries[1];
    leader.playerIndex = 1;
    leader.cultureRate = 1.5f;
    leader.culturePoints = 40.0f;
    lane.IPlanetConnection::playerCultureInfoFromA.leaderIndex = 1;

    GameDebug::DrawEntityInternals(&own);
    std::vector<std::u16string> texts = Texts();
    const int distance = FindLine(texts, u"DistToCamera: ");
    ASSERT_GE(distance, 0);
    ASSERT_GE(texts.size(), static_cast<size_t>(distance) + 8) << ::testing::PrintToString(texts.size());
    EXPECT_EQ(texts[distance + 1], u"NodeID: -1") << "outside any search";
    EXPECT_EQ(texts[distance + 2].rfind(u"RenderInterpPerc: ", 0), 0u);
    EXPECT_EQ(texts[distance + 3], u"ID: 700 OutputPerConnection: 2.50, 1");
    EXPECT_EQ(texts[distance + 4], u"AvgCulturePerc: 0.25");
    EXPECT_EQ(texts[distance + 5], u"Type: PhaseLane");
    EXPECT_EQ(texts[distance + 6], u"BestFrom 700: index: 1 Rate: 1.50 Points: 40.0");
    EXPECT_EQ(texts[distance + 7], u"BestFrom 701: index: -1 Rate: 0.00 Points: 0.0") << "no leader out of end B";

    // A strongest player outside the normal players shows a rate of 0; an owner outside them
    // an average of 0.
    own.IPlanet::cultureInfo.highestCultureRatePlayerIndex = -1;
    own.IPlayerOwned::playerOwnerIndex = -1;
    draws.Clear();
    GameDebug::DrawEntityInternals(&own);
    texts = Texts();
    EXPECT_GE(FindLine(texts, u"ID: 700 OutputPerConnection: 0.00, -1"), 0);
    EXPECT_GE(FindLine(texts, u"AvgCulturePerc: 0.00"), 0);

    // The far end out of view: no lane lines; the planet itself out of view: no culture.
    enemy.IRender::GetVisibility(0).visibilityStamp = -1;
    draws.Clear();
    GameDebug::DrawEntityInternals(&own);
    texts = Texts();
    EXPECT_EQ(FindLine(texts, u"Type: "), -1);
    EXPECT_GE(FindLine(texts, u"AvgCulturePerc: "), 0);
    own.IRender::GetVisibility(0).visibilityStamp = -1;
    draws.Clear();
    GameDebug::DrawEntityInternals(&own);
    texts = Texts();
    EXPECT_EQ(FindLine(texts, u"AvgCulturePerc: "), -1);
    EXPECT_EQ(FindLine(texts, u"ID: 700 OutputPerConnection"), -1);
    EXPECT_GE(FindLine(texts, u"NodeID: "), 0);
}

}  // namespace
}  // namespace Zorv::Testing
