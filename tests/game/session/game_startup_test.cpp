// The game layer's start-up and shut-down: what each loads and lets go, the profile's look
// settings, the play count, the watch thread, and a game still running at shut-down.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/settings.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "engine/platform/sockets.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/player/player_setup.h"
#include "game/player/game_setup.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity_system.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/galaxy/random_event_defs.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/skybox_renderer.h"
#include "game/window/screens/stats_screen.h"
#include "game/window/support/window_defs.h"
#include "support/fake_device.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/sample_game_folder.h"
#include "support/temp_folder.h"
#include "support/whole_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr int kPlayerThemeIndex = 2;
constexpr int kPlayerPictureIndex = 3;
constexpr int kPlayerColorIndex = 4;
constexpr int kIsWatchedFilesOn = 112;
constexpr int kPlayCount = 148;
constexpr int kAutoStartGame = 108;

class GameStartupTest : public testing::Test {
protected:
    // The harness's skybox records become the data folder's properties file and the renderer
    // lets them go, so that the start-up loads the same records.
    void LeaveSkyboxToStartup() {
        const std::string records = headless.RecordText([](Archive& archive) {
            archive.WriteInt(u"numProperties", static_cast<int>(g_SkyboxRenderer.m_propertiesVector.size()));
            for (SkyboxProperties& record : g_SkyboxRenderer.m_propertiesVector) archive.WriteObject(u"properties", record);
        });
        headless.WriteDataFile("GameInfo/SkyBoxProperties.skyboxbackdropdata", "TXT\n" + records);
        g_SkyboxRenderer.Unload();
    }
    void SetUp() override {
        settingsWereSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        for (int s : {kPlayerThemeIndex, kPlayerPictureIndex, kPlayerColorIndex, kPlayCount}) saved.push_back(g_Settings->GetInt(s));
        wasWatching = g_Settings->GetBool(kIsWatchedFilesOn);
        g_Settings->SetBool(kIsWatchedFilesOn, false);
        headless.AddTestPlayerDefinition("PlayerA");
        headless.LoadRegistry();
        LeaveSkyboxToStartup();
    }
    void TearDown() override {
        int i = 0;
        for (int s : {kPlayerThemeIndex, kPlayerPictureIndex, kPlayerColorIndex, kPlayCount}) g_Settings->SetInt(s, saved[i++]);
        g_Settings->SetBool(kIsWatchedFilesOn, wasWatching);
        g_Settings->SetIsSetup(settingsWereSetUp);
        // The one report expected: this data folder has no random event catalogue.
        int missingCatalogues = 0;
        for (const auto& a : reports.Asserts()) missingCatalogues += a == u"loadOk" ? 1 : 0;
        EXPECT_EQ(missingCatalogues, startups);
        for (const auto& a : reports.Asserts()) {
            if (a != u"loadOk") ADD_FAILURE() << std::string(a.begin(), a.end());
        }
    }

    HeadlessGame headless;
    ReportRecorder reports;
    std::vector<int> saved;
    bool wasWatching = false;
    bool settingsWereSetUp = false;
    int startups = 1;
};

TEST_F(GameStartupTest, StartupLoadsInOrderAndShutdownLetsEverythingGo) {
    Game game;
    headless.WriteDataFile("skybox.manifest", "TXT\nmeshFileCount 1\nmeshFileName \"Skybox_Yellow0\"\n");
    g_Settings->SetInt(kPlayCount, 41);
    ASSERT_NE(g_GameplayConstants, nullptr);
    ASSERT_FALSE(g_GameplayConstants->IsStartedUp());
    EXPECT_TRUE(game.Startup());
    EXPECT_TRUE(game.IsStartedUp());
    EXPECT_TRUE(g_GameplayConstants->IsStartedUp());
    EXPECT_GT(game.entitySystem->GetEntryCount(), 0);
    EXPECT_EQ(game.entitySystem->FindEntityManifestIndex(u"PlayerA"), 0);
    ASSERT_NE(game.randomEventDefs, nullptr);
    EXPECT_EQ(GetRandomEventDefs(), game.randomEventDefs);
    EXPECT_EQ(GetGalaxyGenerator(), &GalaxyGenerator::GetGalaxyCreationHook()) << "new galaxies are generated";
    EXPECT_EQ(g_Settings->GetInt(kPlayCount), 42);
    // With "IsWatchedFilesOn" off no thread starts and nothing is listed.
    EXPECT_FALSE(game.watchedFiles.IsThreadRunning());
    EXPECT_EQ(game.watchedFiles.GetFileCount(), 0);
    // The build's fingerprint is filled in, its definition part from what was just read.
    EXPECT_EQ(std::u16string(game.exeStats.gameVersionString.CStr()), u"Mutinance v1.94 Dev");
    EXPECT_GT(game.exeStats.exeCheckSum, 0);
    const uint32_t definitions = game.entitySystem->GetDefinitionCheckSum() + static_cast<uint32_t>(g_GameplayConstants->checkSum);
    EXPECT_EQ(static_cast<uint32_t>(game.exeStats.gameInfoCheckSum), definitions);
    EXPECT_TRUE(game.exeStats.modName.IsEmpty());
    // The skybox's backdrop list and properties, the records the data folder holds.
    ASSERT_EQ(g_SkyboxRenderer.m_propertiesVector.size(), 3u);
    EXPECT_NE(g_SkyboxRenderer.FindProperties(u"Skybox_DeepSpace0"), nullptr);
    ASSERT_EQ(g_SkyboxRenderer.m_cachedBackdropMeshNames.size(), 1u);
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_cachedBackdropMeshNames[0].CStr()), u"Skybox_Yellow0");

    // The overlay layout is registered under its window name, and only while started.
    const auto overlaysRegistered = [&game] {
        for (int i = 0; i < game.windowDefs->GetFileCount(); ++i) {
            const WindowDefs::WindowDefFile& file = game.windowDefs->GetFile(i);
            for (const WindowDefs::WindowDefRef& ref : file.refs) {
                if (ref.def == &g_MainViewOverlaySystemDef) return std::u16string(file.name.CStr()) == u"MainViewOverlays";
            }
        }
        return false;
    };
    ASSERT_NE(game.windowDefs, nullptr);
    EXPECT_TRUE(overlaysRegistered());
    // The one statistics screen, hidden, its layout and its player buttons' look registered.
    const auto registeredAs = [&game](const WindowDef* def) {
        for (int i = 0; i < game.windowDefs->GetFileCount(); ++i) {
            const WindowDefs::WindowDefFile& file = game.windowDefs->GetFile(i);
            for (const WindowDefs::WindowDefRef& ref : file.refs) {
                if (ref.def == def) return std::u16string(file.name.CStr());
            }
        }
        return std::u16string();
    };
    ASSERT_NE(game.statsScreen, nullptr);
    EXPECT_FALSE(game.statsScreen->IsVisible());
    EXPECT_EQ(registeredAs(game.statsScreen), u"StatsScreen");
    EXPECT_EQ(registeredAs(&game.statsScreen->playerButtonDef), u"PlayerThemeButton");
    const StatsScreen* statsScreen = game.statsScreen;

    game.Shutdown();
    EXPECT_FALSE(overlaysRegistered());
    EXPECT_EQ(game.statsScreen, nullptr);
    EXPECT_EQ(registeredAs(statsScreen), u"") << "unregistered before it went";
    EXPECT_TRUE(g_SkyboxRenderer.m_propertiesVector.empty());
    EXPECT_TRUE(g_SkyboxRenderer.m_cachedBackdropMeshNames.empty());
    EXPECT_FALSE(game.IsStartedUp());
    EXPECT_FALSE(g_GameplayConstants->IsStartedUp());
    EXPECT_EQ(GetGalaxyGenerator(), nullptr);
    EXPECT_EQ(game.entitySystem->GetEntryCount(), 0);
    EXPECT_EQ(game.randomEventDefs, nullptr);
    EXPECT_EQ(GetRandomEventDefs(), nullptr);

    // Each start-up counts once more.
    game.Startup();
    startups = 2;
    EXPECT_EQ(g_Settings->GetInt(kPlayCount), 43);
    game.Shutdown();
}

TEST_F(GameStartupTest, WithADeviceTheGameHearsOfItsResetsWhileStarted) {
    FakeDevice device;
    ASSERT_TRUE(device.Create(640, 480));
    Game game;
    ASSERT_TRUE(game.Startup());
    // Registered while the device exists, the game sizes camera 0 at once.
    EXPECT_EQ(g_CameraSystem.GetCamera(0).GetViewport().Width, 640u);
    EXPECT_EQ(g_CameraSystem.GetCamera(0).GetViewport().Height, 480u);
    ASSERT_TRUE(device.Create(800, 600));
    EXPECT_EQ(g_CameraSystem.GetCamera(0).GetViewport().Width, 800u) << "a new size reaches the game";
    game.Shutdown();
    Direct3D::Viewport small;
    small.Width = 320;
    small.Height = 200;
    g_CameraSystem.SetViewport(0, small);
    ASSERT_TRUE(device.Create(1024, 768));
    EXPECT_EQ(g_CameraSystem.GetCamera(0).GetViewport().Width, 320u) << "a shut-down game hears nothing";
    device.Shutdown();
    // The device's other owners (the fonts and the window tree) find no texts or faces in
    // this harness; what they report is not this test's concern.
    reports.Clear();
    startups = 0;
}

TEST_F(GameStartupTest, UnsetLookSettingsAreDrawnInRangeAndChosenOnesKept) {
    Game game;
    g_Settings->SetInt(kPlayerThemeIndex, -1);
    g_Settings->SetInt(kPlayerPictureIndex, 17);
    g_Settings->SetInt(kPlayerColorIndex, -1);
    game.Startup();
    const int theme = g_Settings->GetInt(kPlayerThemeIndex);
    const int color = g_Settings->GetInt(kPlayerColorIndex);
    EXPECT_GE(theme, 0);
    EXPECT_LE(theme, 100);
    EXPECT_EQ(g_Settings->GetInt(kPlayerPictureIndex), 17);
    EXPECT_GE(color, 0);
    EXPECT_LE(color, 9);
    game.Shutdown();
}

TEST_F(GameStartupTest, AGameStillCreatedAtShutdownIsReleasedWithoutItsReports) {
    Game game;
    game.Startup();
    game.CreateGame();
    reports.Clear();
    startups = 0;
    game.Shutdown();
    EXPECT_FALSE(game.m_IsGameCreated);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Game: ReleaseGame.\n"), 1);
    // The simulation never started: nothing stops and no statistics are written.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Game: StopSimulation.\n"), 0);
}

// A game hosted on the local network, joined by another machine and found by this machine's
// own search at shut-down: the game, its server, the lobby and both local-network sockets
// are let go, and the search forgets what it found.
TEST_F(GameStartupTest, TheShutDownLeavesTheNetworkAndClosesTheLocalNetworkSockets) {
    Game game;
    ASSERT_TRUE(game.Startup());
    NetworkSystem& network = *game.networkSystem;
    network.SetHostAddress(Platform::kLoopbackAddress);
    network.SetBroadcastAddress(Platform::kLoopbackAddress);
    SocketTransport& transport = network.GetSocketTransport();
    ASSERT_TRUE(transport.HostGame(0));
    ASSERT_TRUE(transport.OpenBroadcastServer(0));
    NetworkSystem remote;
    ASSERT_TRUE(remote.GetSocketTransport().JoinGame(transport.GetHostPort()));
    // This machine's own client as a game's client would be, and the lobby connected.
    FakeNetwork ownClient(network);
    ownClient.ConnectClient(1, 1);
    network.CreateLobbyClient().Attach(nullptr, QELClient::Connected);
    GameBroadcastClient& search = game.GetGameBroadcastClient();
    ASSERT_TRUE(search.SendRequest(Platform::kLoopbackAddress, transport.GetBroadcastServerPort()));
    auto pollUntil = [&](auto condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            transport.Poll();
            remote.Update();
            search.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    };
    ASSERT_TRUE(pollUntil([&] {
        return search.GetResponses().size() == 1u && remote.GetGameClient().GetConnectStatus() == GameClient::Connected;
    }));
    ASSERT_EQ(network.GetGameServer().GetOpenConnectionCount(), 1);

    game.Shutdown();
    EXPECT_EQ(network.GetGameClient().GetConnectStatus(), GameClient::Disconnected);
    EXPECT_FALSE(network.GetGameServer().IsSetup());
    EXPECT_EQ(network.GetGameServer().GetOpenConnectionCount(), 0);
    EXPECT_EQ(transport.GetHostPort(), 0);
    EXPECT_FALSE(network.GetLobbyClient()->IsConnected());
    EXPECT_FALSE(transport.IsBroadcastServerOpen());
    EXPECT_FALSE(search.IsOpen());
    EXPECT_TRUE(search.GetResponses().empty());
    // The other machine finds its host gone.
    EXPECT_TRUE(pollUntil([&] { return remote.GetGameClient().GetConnectStatus() == GameClient::Disconnected; }));
}

// "AutoStartGame": the start-up ends with the start of a single-player game on the small
// random map, the local player in the profile's looks.
TEST(GameAutoStartTest, TheStartUpSendsTheStartOfASmallRandomGameWithTheProfilesLooks) {
    TempFolder folder;
    const std::filesystem::path data = folder.Path() / "Data";
    std::filesystem::copy(SampleGameFolder(), data, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(data / "Galaxy/Random2Players.galaxy", data / "Galaxy/Random-Small.galaxy");
    SetSampleGameFolder(data.string());
    const int before = TheGame()->commandSystem->GetSentCommandCount(CommandId::StartGame);
    {
        WholeGame whole;
        const bool wasAutoStart = g_Settings->GetBool(kAutoStartGame);
        g_Settings->SetBool(kAutoStartGame, true);
        const bool started = whole.Startup();
        g_Settings->SetBool(kAutoStartGame, wasAutoStart);
        ASSERT_TRUE(started);
        EXPECT_EQ(TheGame()->commandSystem->GetSentCommandCount(CommandId::StartGame), before + 1);
        const GameSetup& setup = *TheGame()->gameSetup;
        EXPECT_EQ(std::u16string(setup.galaxySetup.scenarioFileName.CStr()), u"Random-Small");
        const int local = setup.playerSetup.FindLocalSlotIndex();
        ASSERT_NE(local, -1);
        EXPECT_EQ(setup.playerSetup.slots[local].themeIndex, g_Settings->GetInt(kPlayerThemeIndex));
        EXPECT_EQ(setup.playerSetup.slots[local].pictureIndex, g_Settings->GetInt(kPlayerPictureIndex));
        EXPECT_EQ(setup.playerSetup.slots[local].colorIndex, g_Settings->GetInt(kPlayerColorIndex));
        whole.Frames(5);
        EXPECT_TRUE(TheGame()->IsGameStarted());
        whole.ExpectNoFaults("an automatic start");
        if (TheGame()->m_IsGameCreated) TheGame()->ReleaseGame(false);
    }
    SetSampleGameFolder("");
}

}  // namespace
}  // namespace Zorv::Testing
