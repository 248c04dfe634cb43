/*
 * Owns the game's subsystems and takes a game through its life. StartGame runs CreateGame and then
 * StartSimulation; when the latter refuses, ReleaseGame undoes the creation. ReleaseGame runs
 * StopSimulation only if the simulation had started, so it also serves a half-started game. The
 * flags m_IsGameCreated and isSimulationStarted record how far a game has come, and asserts check
 * them at each step. Between start and release, Update drives the ticks, while the pause and speed
 * methods change the state kept here.
 */
#include "game/core/game.h"

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/file/directories.h"
#include "engine/file/file.h"
#include "engine/file/file_system.h"
#include "engine/network/network_system.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/core/game_record_system.h"
#include "game/core/game_setup.h"
#include "game/core/game_watched_files.h"
#include "game/entity/entity_system.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/render/camera_viewports.h"
#include "game/window/hudwindows/hud_icon_def.h"

namespace Zorv {

Game* g_Game = nullptr;

Game::Game() {
    tickTimer.Start();
    gameSetup = new GameSetup();
    commandSystem = new CommandSystem();
    networkSystem = new NetworkSystem();
    // The command system keeps working with this object's ticksQueued through its address, and
    // packets go to it from the next line on, so both systems must exist before they are joined.
    commandSystem->Attach(networkSystem, &ticksQueued);
    networkSystem->SetPacketHandler(commandSystem);
    playerThemesDef = new PlayerThemesDef();
    playerPicturesDef = new PlayerPicturesDef();
    entitySystem = new EntitySystem();
    hudIconDef = new HUDIconDef();
}

Game::~Game() {
    CloseSyncLog();
    delete gameSetup;
    gameSetup = nullptr;
    // The handler is cleared before the command system is deleted, because the network system
    // outlives it by a few lines and would otherwise hold a dangling pointer.
    networkSystem->SetPacketHandler(nullptr);
    delete commandSystem;
    commandSystem = nullptr;
    delete networkSystem;
    networkSystem = nullptr;
    delete playerThemesDef;
    playerThemesDef = nullptr;
    delete playerPicturesDef;
    playerPicturesDef = nullptr;
    delete entitySystem;
    entitySystem = nullptr;
    delete hudIconDef;
    hudIconDef = nullptr;
    // The destructor does not end a running game itself. ReleaseGame must have been called
    // earlier, while the command system it resets still existed.
    ZV_ASSERT_MSG(!m_IsGameCreated, u"!m_IsGameCreated");
    ZV_ASSERT_MSG(!isSimulationStarted, u"!isSimulationStarted");
}

// Makes camera 0 cover the whole back buffer with the full depth range, since the buffer's size
// may differ after a reset. Without a device nothing is changed.
void Game::OnResetDevice() {
    const D3D9* d3d9 = GetD3D9();
    if (d3d9 == nullptr || d3d9->GetDevice() == nullptr) return;
    Direct3D::Viewport viewport;
    viewport.X = 0;
    viewport.Y = 0;
    viewport.Width = static_cast<uint32_t>(d3d9->GetBackBufferWidth());
    viewport.Height = static_cast<uint32_t>(d3d9->GetBackBufferHeight());
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    if (ICameraViewports* cameras = GetCameraViewports()) cameras->SetCameraViewport(0, viewport);
}

NetworkSystem* GetGameNetworkSystem() { return g_Game != nullptr ? g_Game->networkSystem : nullptr; }

void Game::Update() {
    if (tickDriver != nullptr) {
        const bool connected =
            networkSystem != nullptr && networkSystem->GetGameClient().GetConnectStatus() == GameClient::Connected;
        // Speed works by repeating the call: offline at speed 4, RunDueTicks runs four times per
        // update. A connected client gets one call whatever gameSpeed says.
        const int calls = connected ? 1 : gameSpeed;
        for (int i = 0; i < calls; ++i) tickDriver->RunDueTicks();
    }
    // Only with the setting on; the reload handlers run inside the list's lock.
    watchedFiles.HandOverChangedFiles();
}

void Game::StartWatchingFiles() {
    RegisterGameWatchedFiles(watchedFiles);
    watchedFiles.Start();
}

void Game::StopWatchingFiles() { watchedFiles.Stop(); }

// Any status but Disconnected counts, which is wider than the test for Connected in Update.
bool Game::IsNetworked() const {
    return networkSystem != nullptr && networkSystem->GetGameClient().GetConnectStatus() != GameClient::Disconnected;
}

// The two kinds of pause do not mix: a networked game ignores localPauseCount, and a local one
// ignores isMultiPlayerPaused.
bool Game::IsPaused() const { return IsNetworked() ? isMultiPlayerPaused : localPauseCount > 0; }

// Pauses are counted, so two pauses need two releases before the game runs again. The floor at 0
// keeps a surplus release from cancelling the next pause.
void Game::ChangeLocalPause(bool pause, bool showMessage) {
    localPauseCount += pause ? 1 : -1;
    if (localPauseCount < 0) localPauseCount = 0;
    if (showMessage) {
        // The chat window's "IDSPaused" / "IDSUnpaused" line joins with the heads-up display.
        singleStepScreenShotIndex = 0;
        pauseChangeTick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    }
}

// A step is queued only while paused, and the result tells the caller whether it was. ReleaseGame
// drops steps still pending.
bool Game::RequestSingleStep() {
    const bool paused = IsPaused();
    if (paused) ++pendingSingleSteps;
    return paused;
}

// Moves one place along the table and stops at its ends: from 4, faster gives index 3 and speed 6,
// while at 8 faster stays at 8. A speed not in the table is left alone.
void Game::ChangeGameSpeed(bool faster) {
    static const int kSpeeds[] = {1, 2, 4, 6, 8};
    constexpr int kCount = 5;
    int found = -1;
    for (int i = 0; i < kCount; ++i) {
        if (kSpeeds[i] == gameSpeed) found = i;
    }
    if (found == -1) return;
    int next = found + (faster ? 1 : -1);
    if (next < 0) next = 0;
    if (next >= kCount) next = kCount - 1;
    // The chat window's "IDS_CHANGEGAMESPEED" line joins with the heads-up display.
    gameSpeed = kSpeeds[next];
}

void Game::CreateGame() {
    ZV_LOG(u"Game: CreateGame.\n");
    ZV_ASSERT_MSG(!m_IsGameCreated, u"!m_IsGameCreated");
    m_IsGameCreated = true;
    if (commandSystem != nullptr) commandSystem->SetGalaxy(&galaxy);
}

bool Game::StartSimulation(int randomStreamSeed, const GalaxySetup& galaxySetup) {
    ZV_ASSERT_MSG(m_IsGameCreated, u"m_IsGameCreated");
    ZV_ASSERT_MSG(!isSimulationStarted, u"!isSimulationStarted");
    // The refusal comes before the time, seed or flags are touched, so isSimulationStarted stays
    // false and the ReleaseGame call in StartGame skips StopSimulation.
    if (galaxySetup.savedGameType != GalaxySetup::kNewGame) {
        // Reading saved games and recordings belongs to the game session's save system; until
        // it exists no such file can be read, and a game without its contents must not run.
        Error(u"The saved game or recording '%s' could not be loaded; the game is not started.\n",
              galaxySetup.savedGameFileName.CStr());
        return false;
    }
    if (g_TimeSystem != nullptr) g_TimeSystem->SetGameTime(0, 0.0);
    gameSpeed = 1;
    // The stream reports a seed of 0 or below itself ("seedValue > 0").
    if (g_Core != nullptr) g_Core->GetRandomStream(0).Seed(randomStreamSeed);
    galaxy.SetIsStartedUp(true);
    isSimulationStarted = true;
    return true;
}

bool Game::StartGame(int randomStreamSeed, const GalaxySetup& galaxySetup, const PlayerSetup& playerSetup) {
    if (m_IsGameCreated) {
        // Never a second game over the running one.
        ZV_ASSERT_MSG(false, u"!m_IsGameCreated");
        return false;
    }
    Timer<0> startTimer;
    startTimer.Start();
    CreateGame();
    PlayerSystem* players = galaxy.GetPlayerSystem();
    if (players != nullptr) {
        players->playerSetup = playerSetup;
        players->startPlayerSetup = playerSetup;
        // The loop does not stop at the first match, so with several local slots the last one
        // becomes the active player.
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            if (playerSetup.slots[i].IsLocalPlayer(networkSystem)) players->SetActivePlayerIndex(i);
        }
    }
    if (!StartSimulation(randomStreamSeed, galaxySetup)) {
        ReleaseGame(false);
        return false;
    }
    // A log still open must be closed before syncLog is overwritten below, or its handle would be
    // lost.
    CloseSyncLog();
    // Active player 2 in a playback gives "SyncLog-Player2-Playback.txt"; without a player system
    // the number is -1. A log that cannot be opened is reported, but the game still starts.
    if (g_Settings != nullptr && g_Settings->GetBool(kSettingIsCheckSumLoggingOn)) {
        FixedString<64> name;
        name.Format(u"SyncLog-Player%d%s.txt", players != nullptr ? players->GetActivePlayerIndex() : -1,
                    IsPlayingBackRecordedGame() ? u"-Playback" : u"");
        FixedString<260> folder;
        Directories::GetPath(folder.GetBuffer(), Directories::Checksum);
        FixedString<260> path;
        FileSystem::CombinePath(path.GetBuffer(), folder.CStr(), name.CStr());
        syncLog = File::Open(path.CStr(), FileAccess::Write, FileTranslation::Text);
        if (syncLog == nullptr) Error(u"The sync log '%s' could not be opened.\n", path.CStr());
    }
    ZV_LOG(u"StartGame took %.2f seconds.\n", static_cast<double>(startTimer.GetElapsedTime()));
    return true;
}

// Clearing the pointer makes repeated calls harmless, which matters because StartGame,
// StopSimulation and the destructor each call this.
void Game::CloseSyncLog() {
    if (syncLog == nullptr) return;
    File::Close(syncLog);
    syncLog = nullptr;
}

void Game::StopSimulation(bool) {
    ZV_LOG(u"Game: StopSimulation.\n");
    // Players shut down while their entities still exist. Entities are then released and the
    // releases processed before the galaxy stops counting as started up.
    if (PlayerSystem* players = galaxy.GetPlayerSystem()) players->ShutDown();
    galaxy.ReleaseAllEntities();
    galaxy.ProcessReleasedEntities();
    galaxy.SetIsStartedUp(false);
    ZV_ASSERT_MSG(isSimulationStarted, u"isSimulationStarted");
    isSimulationStarted = false;
    CloseSyncLog();
    // The command system shares ticksQueued, so leftovers would carry over into the next game.
    ticksQueued = 0;
    totalTicksQueued = 0;
    waitingForQueuedUpdates = 0;
}

void Game::ReleaseGame(bool writeReports) {
    ZV_LOG(u"Game: ReleaseGame.\n");
    ZV_ASSERT_MSG(m_IsGameCreated, u"m_IsGameCreated");
    m_IsGameCreated = false;
    localPauseCount = 0;
    pendingSingleSteps = 0;
    multiPlayerPauseCount = 0;
    isMultiPlayerPaused = false;
    if (isSimulationStarted) StopSimulation(writeReports);
    if (commandSystem != nullptr) commandSystem->Reset();
}

}  // namespace Zorv
