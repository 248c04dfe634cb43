#include "game/render/planet_elevators.h"
#include "game/session/game.h"

#include <algorithm>
#include <vector>
#include "game/entity/support/entity_display_name.h"

#include "game/render/shadow_scene.h"

#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/file/directories.h"
#include "engine/file/file.h"
#include "engine/file/file_system.h"
#include "engine/debug/data_problems.h"
#include "engine/network/network_system.h"
#include "engine/sound/sound_system.h"
#include "engine/time/time_system.h"
#include "engine/window/main_window.h"
#include "game/ai/computer_player_steps.h"
#include "game/core/game_event_sink.h"
#include "game/entity/support/entity_enums.h"
#include "game/command/achievements.h"
#include "game/command/checksum_system.h"
#include "game/command/command_system.h"
#include "game/command/game_record_system.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/game_setup.h"
#include "game/session/game_watched_files.h"
#include "game/debug/game_debug.h"
#include "game/core/hud_chat_window.h"
#include "game/debug/game_debug_menu.h"
#include "game/session/game_loading_system.h"
#include "engine/string/string_library.h"
#include "game/entity/entity_system.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "engine/datastructures/pool.h"
#include "game/render/asteroid_field.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/name.h"
#include "game/player/player_entities.h"
#include "game/render/camera_system.h"
#include "game/userinput/selection.h"
#include "game/render/camera_viewports.h"
#include "game/render/dust_cloud_field.h"
#include "game/render/particle/particle_simulation_system.h"
#include "game/render/post_process.h"
#include "game/player/game_event_system.h"
#include "game/core/game_save_system.h"
#include "game/window/screens/stats_screen.h"
#include "game/session/game_state_archive.h"
#include "game/player/game_stats.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/galaxy/empire_window_refresh.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_def.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/galaxy/random_event_defs.h"
#include "game/window/hudwindows/hud_icon_def.h"
#include "game/entity/support/planets/planet_type_names.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/screens/player_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "game/render/effect/exhaust_trail_segments.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {
Game* g_CreatedGame = nullptr;
// The games that exist, oldest first.
std::vector<Game*>& LiveGames() {
    static std::vector<Game*> games;
    return games;
}
}  // namespace

GameEventSystem* GetCreatedGameEventSystem() { return g_CreatedGame != nullptr ? g_CreatedGame->gameEventSystem : nullptr; }
GameStats* GetCreatedGameStats() { return g_CreatedGame != nullptr ? g_CreatedGame->gameStats : nullptr; }

Game::Game() {
    tickTimer.Start();
    gameSetup = new GameSetup();
    commandSystem = new CommandSystem();
    networkSystem = new NetworkSystem();
    commandSystem->Attach(networkSystem, &multiplayerUpdate.serverUpdateTicksQueued);
    networkSystem->SetPacketHandler(commandSystem);
    networkSystem->SetEventHandler(gameSetup);
    // A server migration waits for the machines that hold a slot of the game's players.
    networkSystem->SetPlayerSetupQuery([this](NetworkPlayerID id) {
        const PlayerSystem* players = galaxy.GetPlayerSystem();
        return players != nullptr && players->GetPlayerSetup().FindSlotIndexByNetworkPlayerID(id) != -1;
    });
    playerThemesDef = new PlayerThemesDef();
    playerPicturesDef = new PlayerPicturesDef();
    entitySystem = new EntitySystem();
    hudIconDef = new HUDIconDef();
    windowDefs = new WindowDefs();
    galaxyScenarioDef = new GalaxyScenarioDef();
    asteroidDef = new AsteroidDef();
    explosionEffectSystem = new ExplosionEffectSystem();
    exhaustTrailDef = new ExhaustTrailDef();
    g_ExhaustTrailDef = exhaustTrailDef;
    asteroidPool = new Pool(sizeof(Asteroid));
    dustCloudsDef = new DustCloudsDef();
    dustCloudParticlePool = new Pool(sizeof(DustCloudParticle));
    planetElevatorsDef = new PlanetElevatorsDef();
    postProcess = new PostProcess();
    ownedShadows = CreateShadows();
    gameEventSystem = new GameEventSystem();
    gameStats = new GameStats();
    debugMenu = new GameDebugMenu();
    debugOverlay = new GameDebug(debugMenu);
    loadingSystem = new GameLoadingSystem();
    if (debugMenu->showLoadScreen != nullptr) debugMenu->showLoadScreen->loadScreen = loadingSystem;
    // An entity outside any galaxy (a definition's own) asks the game's players: those of the
    // newest game that exists.
    LiveGames().push_back(this);
    SetGamePlayerResearchLookup(galaxy.GetPlayerResearchLookup());
}

Game::~Game() {
    std::vector<Game*>& live = LiveGames();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (GetGamePlayerResearchLookup() == galaxy.GetPlayerResearchLookup()) {
        SetGamePlayerResearchLookup(live.empty() ? nullptr : live.back()->galaxy.GetPlayerResearchLookup());
    }
    CloseSyncLog();
    if (debugMenu != nullptr && debugMenu->showLoadScreen != nullptr) debugMenu->showLoadScreen->loadScreen = nullptr;
    if (loadingSystem->IsStarted()) loadingSystem->Hide();
    delete loadingSystem;
    loadingSystem = nullptr;
    delete debugOverlay;
    debugOverlay = nullptr;
    delete debugMenu;
    debugMenu = nullptr;
    delete postProcess;
    postProcess = nullptr;
    networkSystem->SetEventHandler(nullptr);
    networkSystem->SetPlayerSetupQuery(nullptr);
    delete gameSetup;
    gameSetup = nullptr;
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
    delete windowDefs;
    windowDefs = nullptr;
    if (GetGameEventSink() == gameEventSystem) SetGameEventSink(nullptr);
    if (g_CreatedGame == this) g_CreatedGame = nullptr;
    delete gameEventSystem;
    gameEventSystem = nullptr;
    delete gameStats;
    gameStats = nullptr;
    if (GetRandomEventDefs() == randomEventDefs) SetRandomEventDefs(nullptr);
    delete randomEventDefs;
    randomEventDefs = nullptr;
    delete galaxyScenarioDef;
    galaxyScenarioDef = nullptr;
    // Every field must have been cleared by now (the pools assert it).
    delete asteroidDef;
    asteroidDef = nullptr;
    if (g_ExplosionEffectSystem == explosionEffectSystem) g_ExplosionEffectSystem = nullptr;
    delete explosionEffectSystem;
    explosionEffectSystem = nullptr;
    if (g_ExhaustTrailDef == exhaustTrailDef) g_ExhaustTrailDef = nullptr;
    delete exhaustTrailDef;
    exhaustTrailDef = nullptr;
    asteroidPool->Release();
    delete asteroidPool;
    asteroidPool = nullptr;
    delete dustCloudsDef;
    dustCloudsDef = nullptr;
    dustCloudParticlePool->Release();
    delete dustCloudParticlePool;
    dustCloudParticlePool = nullptr;
    delete planetElevatorsDef;
    planetElevatorsDef = nullptr;
    ZV_ASSERT_MSG(!m_IsGameCreated, u"!m_IsGameCreated");
    ZV_ASSERT_MSG(!isSimulationStarted, u"!isSimulationStarted");
    DestroyShadows(ownedShadows);
    ownedShadows = nullptr;
}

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
    // The window tree covers the new back buffer: the main window lays itself out, then each
    // of its children follows.
    if (g_MainWindow != nullptr) {
        g_MainWindow->SetArea({0, 0, d3d9->GetBackBufferWidth(), d3d9->GetBackBufferHeight()});
    }
}


void Game::Update() {
    // The debug menu's "Crash Game" asks for a crash; the game does not crash on request: it
    // switches the request off and says so.
    if (BoolDebugMenuItem* crash = debugMenu != nullptr ? debugMenu->FindToggle(u"Crash Game") : nullptr) {
        if (crash->value) {
            crash->value = false;
            AddChatTextLine(kCrashGameRefused);
        }
    }
    // What arrived on the network first: grants and commands of this frame.
    if (networkSystem != nullptr) networkSystem->Update();
    gameBroadcastClient.Poll();
    if (IsFrontEndScreenOpenOrPending()) {
        UpdateFrontEndBackground();
    } else {
        const bool connected =
            networkSystem != nullptr && networkSystem->GetGameClient().GetConnectStatus() == GameClient::Connected;
        const int calls = connected ? 1 : gameSpeed;
        for (int i = 0; i < calls; ++i) {
            if (tickDriver != nullptr) {
                tickDriver->RunDueTicks();
            } else {
                UpdateSimulation();
            }
        }
        // Without a running simulation the starscape blinks once per update instead.
        if (!isSimulationStarted && g_Core != nullptr) starscape.UpdateBlinks(g_Core->GetRandomStream(1), 0.01f);
    }
    // The engine debug menu's one-shot requests on the selection.
    GameDebug::UpdateDebugActions();
    // Only with the setting on; the reload handlers run inside the list's lock.
    watchedFiles.HandOverChangedFiles();
    // The sound system's step of the frame, after the frame's ticks: the volumes follow their
    // settings, finished sounds end, and its periodic work sees the tick the frame reached.
    if (g_SoundSystem != nullptr) g_SoundSystem->Update();
}

void Game::UpdateFrontEndBackground() {
    if (Galaxy* background = g_FrontEnd->GetFrontEndGalaxy()) {
        // Only its orbits move; the clock runs as one simulation tick would move it.
        background->Update(true);
        if (g_TimeSystem != nullptr) {
            if (g_ParticleSimulationSystem != nullptr) {
                g_ParticleSimulationSystem->AddUpdateTime(g_TimeSystem->GetGameTick());
            }
            g_TimeSystem->AdvanceGameTick();
        }
    }
    if (g_Core != nullptr) starscape.UpdateBlinks(g_Core->GetRandomStream(1), 0.01f);
}

void Game::UpdateSimulation() {
    if (!isSimulationStarted) return;
    UpdateServerMigration();
    // A previewed galaxy earns its achievement (once) on every 500th tick.
    constexpr int kHasPreviewedRandomGalaxy = 62;
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    if (tick % 500 == 0 && galaxy.GetGalaxySetup().isPreview && g_Achievements != nullptr) {
        g_Achievements->Unlock(kHasPreviewedRandomGalaxy);
    }
    // While the server moves the granted ticks run one per frame; the host's pacing waits.
    if (networkSystem != nullptr && networkSystem->IsMigrating()) {
        if (multiplayerUpdate.serverUpdateTicksQueued > 0) {
            ZV_LOG(u"doing migration simulation update.\n");
            --multiplayerUpdate.serverUpdateTicksQueued;
            DoSimulationUpdate();
        }
        return;
    }
    if (networkSystem != nullptr && networkSystem->GetGameServer().IsSetup()) UpdateServerSimulation();
    if (networkSystem != nullptr && networkSystem->GetGameClient().GetConnectStatus() == GameClient::Connected) {
        UpdateClientSimulation();
    } else {
        UpdateLocalSimulation();
    }
}

void Game::UpdateLocalSimulation() {
    bool run = true;
    bool screenShot = false;
    if (IsPaused()) {
        run = false;
        if (pendingSingleSteps > 0) {
            run = true;
            const BoolDebugMenuItem* toggle =
                debugMenu != nullptr ? debugMenu->FindToggle(u"Take ScreenShot On SingleStep") : nullptr;
            screenShot = toggle != nullptr && toggle->value;
            --pendingSingleSteps;
        }
    }
    if (g_GameRecordSystem != nullptr && g_GameRecordSystem->IsPlayingBack() &&
        g_GameRecordSystem->playbackSimulationUpdateCount <= 0) {
        run = false;
    }
    if (!run) return;
    CloseWaitingDisplay();
    DoSimulationUpdate();
    if (multiplayerUpdate.serverUpdateTicksQueued > 0) --multiplayerUpdate.serverUpdateTicksQueued;
    // The clump takes the pending commands: the list is emptied without deleting them.
    if (commandSystem != nullptr) {
        commandSystem->AddSimulationCommandClump(commandSystem->GetPendingCommands());
        commandSystem->GetPendingCommands().Clear();
    }
    // A single step's picture: the next rendered frame, named by the tick of the pause and the
    // step's running number.
    if (screenShot) {
        if (D3D9* device = GetD3D9()) {
            FixedString<256> name;
            name.Format(u"SSSS-%d-%04d", pauseChangeTick, singleStepScreenShotIndex);
            ++singleStepScreenShotIndex;
            FixedString<260> folder;
            Directories::GetPath(folder.GetBuffer(), Directories::ScreenShot);
            FixedString<260> path;
            FileSystem::MakePath(path.GetBuffer(), nullptr, folder.CStr(), name.CStr(), u".bmp");
            device->RequestScreenShot(path.CStr());
        }
    }
}

void Game::DoSimulationUpdate() {
    // The tick's loops follow each other closely: the workers stay awake between them.
    const ParallelLoop::AwakeScope workersAwake;
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    tickTimer.Start();
    // 2: playback compares, recording appends the checksum as it stood when the tick began.
    if (GameRecordSystem* records = g_GameRecordSystem) {
        if (records->GetMode() == GameRecordMode::Playing) {
            const int index = tick - records->startTick;
            const bool inside = index >= 0 && index < static_cast<int>(records->savedTickCheckSums.size());
            ZV_ASSERT_MSG(inside && records->savedTickCheckSums[static_cast<size_t>(index)] == currentCheckSum,
                          u"savedCheckSum == currentCheckSum");
            --records->playbackSimulationUpdateCount;
            ZV_ASSERT_MSG(records->playbackSimulationUpdateCount >= 0, u"playbackSimulationUpdateCount >= 0");
            if (records->playbackSimulationUpdateCount < 0) records->playbackSimulationUpdateCount = 0;
            if (records->playbackSimulationUpdateCount == 0) {
                if (IGameEndNotices* chat = GetGameEndNotices()) {
                    chat->AddChatMessage(u"IDS_NOTIFY_RECORDED_GAME_PLAYBACK_FINISHED", u"");
                }
            }
        } else if (records->GetMode() == GameRecordMode::Recording) {
            ZV_ASSERT_MSG(tick - records->startTick == static_cast<int>(records->savedTickCheckSums.size()),
                          u"(g_TimeSystem.GetGameTimeTick() - startTick) == savedTickCheckSums.Size()");
            records->savedTickCheckSums.push_back(currentCheckSum);
        }
    }
    // 3: the clump due now.
    if (commandSystem != nullptr) commandSystem->ExecuteDueClump();
    // 4
    galaxy.ProcessCreatedEntities();
    galaxy.ProcessReleasedEntities();
    // 5: a tutorial game advances its script, which then forgets the tick's tutorial notes. 6
    if (galaxy.IsStartedUp() && galaxy.GetGalaxySetup().tutorialType != -1) {
        galaxy.GetTutorial().Update();
        galaxy.GetTutorial().ClearEvents();
        // A script step may kill or remove entities (a killed entity hands its buffs back at
        // once); the galaxy's update expects nothing pending, so those are processed here.
        galaxy.ProcessCreatedEntities();
        galaxy.ProcessReleasedEntities();
    }
    galaxy.Update(false);
    // 7: the synchronisation checksum.
    const int frequency = GetSessionSetting(kSettingCalculateCheckSumTickFrequency, 50);
    if (frequency > 0 && tick % frequency == 0) {
        uint32_t sum = g_Core != nullptr ? static_cast<uint32_t>(g_Core->GetRandomStream(0).GetState()) : 0u;
        const int detail = GetSessionSetting(kSettingCalculateCheckSumDetail, 2);
        if (detail == 3) sum += galaxy.GetCheckSum(true);
        if (detail == 2) sum += galaxy.GetCheckSum(false);
        currentCheckSum = static_cast<int32_t>(sum);
    }
    // 8: every tick, into an open sync log.
    if (syncLog != nullptr) File::WriteText(syncLog, u"CheckSumCached: %d.\n", static_cast<int>(currentCheckSum));
    // 9
    SaveTickSnapShot(tick);
    // 10
    if (syncLog != nullptr) {
        int32_t own = 0, spatial = 0, damage = 0, order = 0;
        galaxy.GetEntityCheckSums(own, spatial, damage, order);
        File::WriteText(syncLog, u"%5d - Tl=%11d , Sp=%11d , Da=%11d , Od=%11d\n", tick, static_cast<int>(own),
                        static_cast<int>(spatial), static_cast<int>(damage), static_cast<int>(order));
    }
    // 11, 12: statistics and game events.
    UpdateTickRecords(tick);
    // 13
    UpdateAutoSave(tick);
    // 14: the particles' pending time on every fifth tick.
    if (g_ParticleSimulationSystem != nullptr) g_ParticleSimulationSystem->AddUpdateTime(tick);
    // 15: the starscape's blinks, from the second stream.
    if (g_Core != nullptr) starscape.UpdateBlinks(g_Core->GetRandomStream(1), 0.01f);
    // 16
    if (g_TimeSystem != nullptr) g_TimeSystem->AdvanceGameTick();
    effectClock += 0.01f;
    gameTimeSinceLastRender += 0.01f;
}

int Game::GetSessionSetting(int settingIndex, int fallback) const {
    if (gameSetup != nullptr && gameSetup->hostSettings.IsTaken(settingIndex)) {
        return gameSetup->hostSettings.GetInt(settingIndex);
    }
    if (g_Settings == nullptr) return fallback;
    return g_Settings->GetDataType(settingIndex) == DataType::BOOL ? (g_Settings->GetBool(settingIndex) ? 1 : 0)
                                                                  : g_Settings->GetInt(settingIndex);
}

void Game::UpdateTickRecords(int) {
    gameStats->Update(galaxy.GetPlayerSystem());
    gameEventSystem->Update();
}

void Game::UpdateAutoSave(int tick) {
    if (g_Settings == nullptr || GetSessionSetting(kSettingIsAutoSaveOn, 1) == 0) return;
    if (galaxy.GetGalaxySetup().tutorialType != -1 || IsPlayingBackRecordedGame()) return;
    // The period is a divisor: 0 or less turns autosave off.
    const int seconds = GetSessionSetting(kSettingAutoSaveTickFrequency, 150);
    if (seconds <= 0 || seconds > 1000000) return;
    const int period = seconds * 100;
    if (tick % period != 0) return;
    if (skipNextAutoSave) {
        skipNextAutoSave = false;
        return;
    }
    FixedString<GameSaveSystem::kMaxFileNameSize> name;
    name.Format(u"AutoSave-%d", tick / period);
    // The player reads that the game saves before the save starts.
    if (IGameEndNotices* chat = GetGameEndNotices()) chat->AddChatMessage(u"IDS_NOTIFY_AUTOSAVING", name.CStr());
    if (IEmpireWindowRefresh* refresh = GetEmpireWindowRefresh()) refresh->MarkAllEmpireWindowEntriesForRefresh();
    if (D3D9* device = GetD3D9()) device->ForceRender();
    const int type = IsNetworked() ? GameSaveType::AutoSaveMultiPlayer : GameSaveType::AutoSaveSinglePlayer;
    GameSaveSystem::Save(name.CStr(), type, galaxy);
}

void Game::SaveTickSnapShot(int tick) {
    const int frequency = GetSessionSetting(kSettingSaveCheckSumSnapShotsInGameTickFrequency, 0);
    if (frequency <= 0 || tick % frequency != 0) return;
    const int mode = g_GameRecordSystem != nullptr ? g_GameRecordSystem->GetMode() : GameRecordMode::Invalid;
    const Char* modeName = u"";
    if (mode == GameRecordMode::Recording) {
        modeName = u"Recording";
    } else if (mode == GameRecordMode::Playing) {
        modeName = u"Playing";
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    const bool secondInstance = g_Core != nullptr && g_Core->IsSecondInstance();
    FixedString<260> name;
    name.Format(u"SnapShot-%d-%s%s", tick, modeName, secondInstance ? u"-dup" : u"");
    FixedString<260> path;
    CheckSumSystem::WriteSyncFile(path.GetBuffer(), name.CStr(), galaxy, nullptr);
}

void Game::StartWatchingFiles() {
    DataFileWatcher::RegisterWatchedFiles(watchedFiles);
    watchedFiles.Start();
}

void Game::StopWatchingFiles() { watchedFiles.Stop(); }

bool Game::IsNetworked() const {
    return networkSystem != nullptr && networkSystem->GetGameClient().GetConnectStatus() != GameClient::Disconnected;
}

bool Game::IsPaused() const { return IsNetworked() ? isMultiPlayerPaused : localPauseCount > 0; }

void Game::ChangeLocalPause(bool pause, bool showMessage) {
    localPauseCount += pause ? 1 : -1;
    if (localPauseCount < 0) localPauseCount = 0;
    if (showMessage) {
        if (IGameEndNotices* chat = GetGameEndNotices()) chat->AddChatMessage(IsPaused() ? u"IDSPaused" : u"IDSUnpaused", u"");
        singleStepScreenShotIndex = 0;
        pauseChangeTick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    }
}

bool Game::RequestSingleStep() {
    const bool paused = IsPaused();
    if (paused) ++pendingSingleSteps;
    return paused;
}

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
    if (kSpeeds[next] == gameSpeed) return;
    gameSpeed = kSpeeds[next];
    if (IGameEndNotices* chat = GetGameEndNotices()) {
        FixedString<16> speed;
        speed.Format(u"%d", gameSpeed);
        chat->AddChatMessage(u"IDS_CHANGEGAMESPEED", speed.CStr());
    }
}

void Game::CreateGame() {
    ZV_LOG(u"Game: CreateGame.\n");
    ZV_ASSERT_MSG(!m_IsGameCreated, u"!m_IsGameCreated");
    m_IsGameCreated = true;
    if (commandSystem != nullptr) commandSystem->SetGalaxy(&galaxy);
    g_CreatedGame = this;
    gameStats->Reset();
    // The game's events go to its event system while it runs (unless another sink listens).
    if (GetGameEventSink() == nullptr) SetGameEventSink(gameEventSystem);
    // The computer players take part in every game's AI updates.
    InstallComputerPlayerSteps();
}

void Game::RaiseGameStartEvent() {
    const PlayerSystem* players = galaxy.GetPlayerSystem();
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (active < 0 || active >= 10) return;
    Entity* playerEntity = players->GetPlayer(active);
    IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    Entity* home = player != nullptr ? player->GetEntities().homePlanet : nullptr;
    if (home == nullptr) return;
    PostGameEventWithDetails(u"GameStart", u"IDS_GAMEMESSAGE_GAMESTART", {}, u"IDS_GAMEMESSAGE_GAMESTARTDETAILS",
                             {GetEntityDisplayName(home)}, home);
}

bool Game::StartSimulation(int randomStreamSeed, const GalaxySetup& galaxySetup) {
    ZV_ASSERT_MSG(m_IsGameCreated, u"m_IsGameCreated");
    ZV_ASSERT_MSG(!isSimulationStarted, u"!isSimulationStarted");
    // The data files loaded for this game are watched from here on.
    if (watchedFiles.IsThreadRunning()) DataFileWatcher::RegisterWatchedFiles(watchedFiles);
    if (g_TimeSystem != nullptr) g_TimeSystem->SetGameTime(0, 0.0);
    gameSpeed = 1;
    currentCheckSum = 0;
    effectClock = 0.0f;
    bool isNewGame = false;
    if (galaxySetup.savedGameType != GalaxySetup::kNewGame) {
        // A recording is played back by the record system, which loads its starting state.
        galaxy.StartUp();
        bool loaded = false;
        if (galaxySetup.IsRecording()) {
            FixedString<260> path;
            GameSaveSystem::GetFullFileName(path.GetBuffer(), galaxySetup.savedGameFileName.CStr(),
                                            galaxySetup.savedGameType, false);
            loaded = !path.IsEmpty() && g_GameRecordSystem != nullptr &&
                     g_GameRecordSystem->StartPlayback(path.CStr(), galaxy, commandSystem);
        } else {
            loaded = GameSaveSystem::Load(galaxySetup.savedGameFileName.CStr(), galaxySetup.savedGameType, galaxy);
        }
        if (!loaded) {
            // The load or the record system has said why.
            galaxy.ShutDown(false);
            if (g_TimeSystem != nullptr) g_TimeSystem->SetGameTime(0, 0.0);
            return false;
        }
        // The galaxy keeps the setup it read; only the options are taken from this start below.
        // An empire the AI played for a human while the game was saved is the human's again.
        if (PlayerSystem* players = galaxy.GetPlayerSystem()) {
            for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
                if (players->GetPlayerSetup().slots[i].status != PlayerSetupSlotStatus::Human) continue;
                Entity* entity = players->GetPlayer(i);
                if (IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr) {
                    player->SetPlayerAIControlActive(false);
                    player->SetUnitAIControlActive(false);
                }
            }
        }
    } else {
        // The stream reports a seed of 0 or below itself ("seedValue > 0").
        if (g_Core != nullptr) g_Core->GetRandomStream(0).Seed(randomStreamSeed);
        // The players made with the galaxy read the options at once (their diplomacy draws
        // its relations by the increments), so they are in place before, not a previous
        // game's.
        ApplyEconomyOptions(galaxySetup.gameOptions);
        galaxy.StartUpFromSetup(galaxySetup);
        galaxy.m_triggerSystem.HandleEvent(TriggerEventType::ON_GAME_START, nullptr, nullptr);
        isNewGame = true;
    }
    ApplyEconomyOptions(galaxy.GetGalaxySetup().gameOptions);
    // The galaxy's planets, new or loaded, are numbered by their type names.
    FillPlanetTypeNames(galaxy.GetEntityListOfType(EntityType::Planet));
    gameEventSystem->players = galaxy.GetPlayerSystem();
    // A new game without a tutorial greets the local player at its home planet.
    if (isNewGame && galaxy.GetGalaxySetup().tutorialType == -1) RaiseGameStartEvent();
    // The HUD's per-player screens follow the players of the new galaxy.
    if (g_HUD != nullptr && g_HUD->IsStartedUp()) g_HUD->RebuildPlayerScreens();
    // Every game that is not a playback plays by the options it was started with and records
    // from its first tick.
    if (!galaxySetup.IsRecording()) {
        galaxy.GetGalaxySetup().gameOptions = galaxySetup.gameOptions;
        if (g_GameRecordSystem != nullptr) g_GameRecordSystem->StartRecord(galaxy, commandSystem);
    }
    isSimulationStarted = true;
    return true;
}

namespace {

// A new game on a scenario file needs a scenario player for every player of the setup: a
// scenario whose file holds fewer normal players (a misspelt key can leave none) would make an
// empty galaxy. Such a start is refused and said as the scenario file's problem.
bool CanScenarioSeatPlayers(const GalaxySetup& galaxySetup, const PlayerSetup& playerSetup) {
    if (galaxySetup.savedGameType != GalaxySetup::kNewGame || galaxySetup.useRandomScenario ||
        galaxySetup.scenarioFileLocation == -1 || galaxySetup.scenarioFileName.IsEmpty()) {
        return true;
    }
    FixedString<260> path;
    GalaxyScenarioFileSystem::GetFullFileName(path.GetBuffer(), galaxySetup.scenarioFileName.CStr(),
                                              galaxySetup.scenarioFileLocation);
    if (path.IsEmpty() || !FileSystem::Exists(path.CStr())) return true;
    GalaxyScenario scenario;
    if (!GalaxyScenarioFileSystem::LoadScenarioFile(scenario, galaxySetup.scenarioFileName.CStr(),
                                                    galaxySetup.scenarioFileLocation)) {
        return true;
    }
    int seated = 0;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) seated += playerSetup.slots[i].IsPlayer() ? 1 : 0;
    const int offered = scenario.GetNormalPlayerCount();
    if (offered >= seated) return true;
    const std::string counts = std::to_string(offered) + " normal players for the " + std::to_string(seated) +
                               " players of the game";
    DataProblems::Report(DataProblems::ShownPath(path.CStr()) + u": the scenario holds " +
                         std::u16string(counts.begin(), counts.end()) + u": the game cannot start");
    Error(u"The scenario '%s' has %d normal players for %d players: the game does not start.\n",
          galaxySetup.scenarioFileName.CStr(), offered, seated);
    return false;
}

}  // namespace

bool Game::StartGame(int randomStreamSeed, const GalaxySetup& galaxySetup, const PlayerSetup& playerSetup) {
    if (m_IsGameCreated) {
        // Never a second game over the running one.
        ZV_ASSERT_MSG(false, u"!m_IsGameCreated");
        return false;
    }
    if (!CanScenarioSeatPlayers(galaxySetup, playerSetup)) return false;
    Timer<0> startTimer;
    startTimer.Start();
    // The loading statistics cover this start only.
    if (g_MeshSystem != nullptr) g_MeshSystem->ResetTimes();
    // The screen stands while the galaxy is built and its meshes load; the game's first frame
    // follows at once.
    // The local player's race, when the registry lists it (else the screen picks one).
    const Char* localRace = u"";
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (!playerSetup.slots[i].IsLocalPlayer(networkSystem) || entitySystem == nullptr) continue;
        const EntityDefNameList& races = entitySystem->GetAllDefNames().allPlayerDefNames;
        for (int r = 0; r < static_cast<int>(races.Size()); ++r) {
            if (StringLibrary::Compare(races[r].GetName(), playerSetup.slots[i].actualRace.GetName()) == 0) {
                localRace = races[r].GetName();
            }
        }
    }
    if (!loadingSystem->IsStarted()) loadingSystem->Show(localRace);
    struct HideOnReturn {
        GameLoadingSystem* screen;
        ~HideOnReturn() {
            if (screen->IsStarted()) screen->Hide();
        }
    } hideOnReturn{loadingSystem};
    CreateGame();
    PlayerSystem* players = galaxy.GetPlayerSystem();
    if (players != nullptr) {
        players->playerSetup = playerSetup;
        players->startPlayerSetup = playerSetup;
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            if (playerSetup.slots[i].IsLocalPlayer(networkSystem)) players->SetActivePlayerIndex(i);
        }
    }
    // The meshes the definitions named while the registry loaded are only registered: their
    // files are read now, before the galaxy's entities take them.
    if (g_MeshSystem != nullptr) g_MeshSystem->LoadUnreadMeshes();
    if (!StartSimulation(randomStreamSeed, galaxySetup)) {
        ReleaseGame(false);
        return false;
    }
    // The local player opens the game on its first planet, selected, with the view moved to
    // it, unless the camera is already on something; a new game as a loaded one.
    if (players != nullptr && players->GetActivePlayerIndex() != -1 && g_CameraSystem.GetFocusedEntity() == nullptr) {
        const Entity* local = players->GetActivePlayer();
        const IPlayer* part = local != nullptr ? local->GetIPlayerPtr() : nullptr;
        Entity* planet = part != nullptr && !part->GetEntities().ownedPlanets.IsEmpty()
                             ? *part->GetEntities().ownedPlanets.begin()
                             : nullptr;
        if (planet != nullptr) {
            g_Selection.SelectOnly(planet);
            g_CameraSystem.GetCameraController(0).FocusOnHomePlanet(planet);
        }
    }
    // The first due autosave tick after any start saves nothing.
    skipNextAutoSave = true;
    CloseSyncLog();
    if (GetSessionSetting(kSettingIsCheckSumLoggingOn, 0) != 0) {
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
    isGameStarted = true;
    hasAnyGameStarted = true;
    // The HUD (its player screens rebuilt with the simulation's start) shows from the start of
    // the game, emptied of the previous game's state.
    if (g_HUD != nullptr && g_HUD->IsStartedUp()) {
        g_HUD->SetVisible(true);
        g_HUD->OnVisibilityChanged();
        g_HUD->ResetWindows();
    }
    ZV_LOG(u"StartGame took %.2f seconds.\n", static_cast<double>(startTimer.GetElapsedTime()));
    const float meshLoadTime = g_MeshSystem != nullptr ? g_MeshSystem->GetLoadTime() : 0.0f;
    const float renderInfoTime = g_MeshSystem != nullptr ? g_MeshSystem->GetRenderInfoTime() : 0.0f;
    const float textureLoadTime = g_MeshSystem != nullptr ? g_MeshSystem->GetTextureLoadTime() : 0.0f;
    ZV_LOG(u"- Loading Meshes: %.2f\n", static_cast<double>(meshLoadTime));
    ZV_LOG(u"- Creating Mesh RenderInfo: %.2f\n", static_cast<double>(renderInfoTime));
    ZV_LOG(u"- Loading Textures: %.2f\n", static_cast<double>(textureLoadTime));
    return true;
}

void Game::CloseSyncLog() {
    if (syncLog == nullptr) return;
    File::Close(syncLog);
    syncLog = nullptr;
}

void Game::ApplyEconomyOptions(const GameOptions& options) {
    PlayerSystem* players = galaxy.GetPlayerSystem();
    if (players == nullptr) return;
    PlayerEconomyOptions& economy = players->economyOptions;
    economy.areTeamsLocked = options.areTeamsLocked;
    economy.driftmarchDLCEnabled = options.driftmarchDLCEnabled;
    if (g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp()) {
        economy.fleetSupplyScalar = g_GameplayConstants->GetFleetSupplyData(options).fleetSupplyScalar;
        economy.incomeRateGameSpeedScalar = g_GameplayConstants->GetIncomeSpeedData(options).incomeRateGameSpeedScalar;
        economy.timeForPeaceTreatyCooldown = g_GameplayConstants->timeForPeaceTreatyCooldown;
        economy.shipBuildRateGameSpeedScalar =
            g_GameplayConstants->GetBuildSpeedData(options).shipBuildRateGameSpeedScalar;
        economy.researchRateGameSpeedScalar =
            g_GameplayConstants->GetResearchSpeedData(options).researchRateGameSpeedScalar;
        economy.defaultSalvageRefundPercent = g_GameplayConstants->GetEconomyData().defaultSalvageRefundPercent;
        economy.pirateBountyBonusScalar = g_GameplayConstants->driftmarchData.pirateBountyBonusScalar;
        economy.raceRelationsIncrement = g_GameplayConstants->playerDiplomacyAIDef.raceRelationsIncrement;
        economy.factionRelationsIncrement = g_GameplayConstants->playerDiplomacyAIDef.factionRelationsIncrement;
        g_GameplayConstants->SetModuleBuildSpeed(options);
        InstallGameplayConstantSources();
    }
}

void Game::StopSimulation(bool writeReports) {
    ZV_LOG(u"Game: StopSimulation.\n");
    if (g_HUD != nullptr) {
        if (PlayerScreen* playerScreen = g_HUD->GetPlayerScreen()) playerScreen->RemoveAllPlayerTabs();
    }
    if (writeReports && g_Settings != nullptr && g_Settings->GetBool(kSettingSavePlayerStats)) {
        gameStats->SavePlayerStatsFile(galaxy.GetPlayerSystem());
    }
    if (GameRecordSystem* records = g_GameRecordSystem) {
        if (records->GetMode() == GameRecordMode::Recording && g_Settings != nullptr &&
            g_Settings->GetBool(kSettingIsAutoRecordOn) && records->GetRecordFileName()[0] != 0) {
            records->WriteRecordFile(records->GetRecordFileName());
        }
        records->Reset();
    }
    if (g_HUD != nullptr) {
        if (EmpireWindow* empire = g_HUD->GetEmpireWindow()) empire->ResetForNewGame();
    }
    // The player system writes its economy report at the end of a game that reports.
    if (galaxy.IsStartedUp()) galaxy.ShutDown(writeReports);
    ZV_ASSERT_MSG(isSimulationStarted, u"isSimulationStarted");
    isSimulationStarted = false;
    gameEventSystem->players = nullptr;
    CloseSyncLog();
    multiplayerUpdate.Reset();
    tickUpdateTimes.Reset();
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
    gameEventSystem->Reset();
    gameEventSystem->players = nullptr;
    if (GetGameEventSink() == gameEventSystem) SetGameEventSink(nullptr);
    if (g_CreatedGame == this) g_CreatedGame = nullptr;
    // A host's settings held for the networked game just ended: the next game plays by the
    // user's own.
    if (gameSetup != nullptr) gameSetup->hostSettings.Clear();
}

void Game::OnMatchQuit() {
    if (finishedGameCount < INT32_MAX) ++finishedGameCount;
    isGameStarted = false;
}

void Game::OpenEndWindow() {
    isEndWindowOpen = true;
    if (statsScreen != nullptr) statsScreen->Show();
}

void Game::OnEmpireWindowFinderToggled() {
    wasEmpireWindowFinderToggled = true;
    constexpr int kTutorialFinderToggled = 25;
    galaxy.GetTutorial().MarkHappened(kTutorialFinderToggled);
}

void Game::OnReturnToFrontEnd() {
    isEndWindowOpen = false;
    if (statsScreen != nullptr) statsScreen->Hide();
    // Only a game that exists is released (the release asserts that it does).
    if (m_IsGameCreated) ReleaseGame(true);
    isGameStarted = false;
}

bool Game::SaveGame(const Char* name, int type, Galaxy& galaxyToSave, bool showMessage) {
    return GameSaveSystem::Save(name, type, galaxyToSave, showMessage);
}

}  // namespace Zorv
