// The root object of the game layer. Its one instance, g_Game, is built by the program's
// start-up on every run (the converter's included) and destroyed at exit; building it reads no
// file, registers nothing and starts no thread. It owns the game's systems and keeps the
// state of the running session.
#pragma once

#include "engine/datastructures/fixed_loop_vector.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/file/watched_files.h"
#include "engine/network/game_broadcast.h"
#include "engine/time/time_system.h"
#include "game/core/game_session.h"
#include "game/session/game_cursor.h"
#include "game/session/multiplayer_update.h"
#include "game/core/name_system.h"
#include "game/core/exe_stats.h"
#include "game/entity/entity_pool.h"
#include "game/galaxy/galaxy.h"
#include "game/render/corona_system.h"
#include "game/render/far_star_system.h"
#include "game/render/lens_flare.h"
#include "game/render/starscape.h"

namespace Zorv {

class PlanetElevatorsDef;
class PostProcess;
class Shadows;
class D3D9;
class CommandSystem;
class EntitySystem;
class GameSetup;
class GalaxySetup;
class NetworkSystem;
class File;
class PlayerSetup;
class PlayerPicturesDef;
class PlayerSystem;
class PlayerThemesDef;
class HUDIconDef;
class WindowDefs;
class GameEventSystem;
class GameStats;
class StatsScreen;
class RandomEventDefs;
class GalaxyScenarioDef;
class AsteroidDef;
class ExplosionEffectSystem;
struct ExhaustTrailDef;
class DustCloudsDef;
class Pool;
class GameDebug;
class GameDebugMenu;
class GameLoadingSystem;

// The game session's tick driver: one call decides how many simulation ticks are due and
// runs them.
class ITickDriver {
public:
    virtual void RunDueTicks() = 0;

protected:
    ~ITickDriver() = default;
};

class Game : public GameSession, public D3D9DeviceChangeCallback {
public:
    // What the update says when the debug menu's "Crash Game" is switched on.
    static constexpr const Char* kCrashGameRefused = u"Crash Game is not available: the game does not crash on request.";
    // The embedded members, then the owned systems in their fixed order.
    Game();
    // The owned systems in their fixed order, then the embedded members in reverse. A game
    // must have been released first ("!m_IsGameCreated", "!isSimulationStarted").
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The face the layers below read (see game_session.h).
    GameSetup* GetGameSetup() const override { return gameSetup; }
    CommandSystem* GetCommandSystem() const override { return commandSystem; }
    NetworkSystem* GetNetworkSystem() const override { return networkSystem; }
    PlayerThemesDef* GetPlayerThemesDef() const override { return playerThemesDef; }
    PlayerPicturesDef* GetPlayerPicturesDef() const override { return playerPicturesDef; }
    EntitySystem* GetEntitySystem() const override { return entitySystem; }
    HUDIconDef* GetHUDIconDef() const override { return hudIconDef; }
    GameEventSystem* GetGameEventSystem() const override { return gameEventSystem; }
    GameStats* GetGameStats() const override { return gameStats; }
    GalaxyScenarioDef* GetGalaxyScenarioDef() const override { return galaxyScenarioDef; }
    NameSystem& GetNameSystem() override { return nameSystem; }
    AsteroidDef* GetAsteroidDef() const override { return asteroidDef; }
    Pool* GetAsteroidPool() const override { return asteroidPool; }
    DustCloudsDef* GetDustCloudsDef() const override { return dustCloudsDef; }
    Pool* GetDustCloudParticlePool() const override { return dustCloudParticlePool; }
    PlanetElevatorsDef* GetPlanetElevatorsDef() const override { return planetElevatorsDef; }
    FarStarSystem& GetFarStarSystem() override { return farStarSystem; }
    CoronaSystem& GetCoronaSystem() override { return coronaSystem; }
    PostProcess* GetPostProcess() const override { return postProcess; }
    GameDebugMenu* GetDebugMenu() const override { return debugMenu; }
    WatchedFiles& GetWatchedFiles() override { return watchedFiles; }
    GameBroadcastClient& GetGameBroadcastClient() override { return gameBroadcastClient; }
    const ExeStats& GetExeStats() const override { return exeStats; }
    MultiplayerPacing& GetMultiplayerPacing() override { return multiplayerUpdate; }
    bool IsGameCreated() const override { return m_IsGameCreated; }
    bool IsSimulationStarted() const override { return isSimulationStarted; }
    bool IsGameStarted() const override { return isGameStarted; }
    bool HasAnyGameStarted() const override { return hasAnyGameStarted; }
    File* GetSyncLog() const override { return syncLog; }
    int32_t GetCurrentCheckSum() const override { return currentCheckSum; }
    bool IsMultiPlayerPaused() const override { return isMultiPlayerPaused; }
    void SetMultiPlayerPaused(bool paused) override { isMultiPlayerPaused = paused; }
    int GetMultiPlayerPauseCount() const override { return multiPlayerPauseCount; }
    void CountMultiPlayerPause() override { ++multiPlayerPauseCount; }
    int GetGameSpeed() const override { return gameSpeed; }
    void OnMatchQuit() override;
    void OpenEndWindow() override;
    void OnReturnToFrontEnd() override;
    // The empire window's selection menu was opened or closed: recorded, and the tutorial's
    // kind 25 raised.
    void OnEmpireWindowFinderToggled() override;
    bool SaveGame(const Char* name, int type, Galaxy& galaxy, bool showMessage) override;

    // The device layer's notifications. After a reset camera 0 takes the viewport of the
    // whole back buffer; the other three have nothing to do.
    void OnCreateDevice() override {}
    void OnDestroyDevice() override {}
    void OnResetDevice() override;
    void OnLostDevice() override {}

    // Only while a device exists: the "LoadingSplash" texture drawn once, white and opaque, at
    // its own size, centred on the viewport (never left of or above it) over a target and
    // depth buffer cleared to black; then the scene ends and the texture is given back.
    virtual void RenderLoadingSplash();

    // A game exists from here on: logs "Game: CreateGame.\n" and gives the command system the
    // galaxy that commands execute on.
    void CreateGame();
    // The local player's welcome to a new game, at its home planet (none without one).
    void RaiseGameStartEvent();
    // Starts the simulation of the created game: the clock at tick 0, speed 1, a new galaxy's
    // simulation stream seeded (the seed must be above 0), the galaxy started. A saved game or
    // recording that cannot be loaded fails the start (false, reported, nothing started); the
    // caller then releases the game.
    bool StartSimulation(int randomStreamSeed, const GalaxySetup& galaxySetup);
    // The start of a game on this machine from the start command's contents: logs
    // "Game: CreateGame.\n" and creates the game, gives the player system both copies of the
    // player setup, makes each slot of this machine's user the active player in turn (the last
    // one wins, each logged "SetActivePlayerIndex:%d\n"), starts the simulation, opens the
    // sync log "SyncLog-Player%d%s.txt" in the "Checksum" folder when "IsCheckSumLoggingOn"
    // is on, and logs "StartGame took %.2f seconds.\n". A game that exists already is
    // reported ("!m_IsGameCreated") and left running; a simulation that cannot start (a saved
    // game or recording that cannot be read) releases the game again. False when no game
    // was started.
    bool StartGame(int randomStreamSeed, const GalaxySetup& galaxySetup, const PlayerSetup& playerSetup) override;
    // Brings the game layer from the constructed state to the front end, loading in a fixed
    // order: the player themes and pictures, the profile's look settings, the gameplay
    // constants (started before anything reads them), the star and planet name tables, the
    // entity definitions and the pools, the game event and random event definitions, then the
    // watched data files; finally "PlayCount" grows by one. Each loader reports its own
    // missing file and start-up goes on. Always true.
    bool Startup();
    // Undoes Startup: a game still created is released without its reports, then the
    // constants, the pools and definitions, the name tables and the catalogues are let go
    // and the watch thread is stopped.
    void Shutdown();
    bool IsStartedUp() const { return isStartedUp; }
    // The folder the game reads its data from. Set, it becomes the last of the data folders
    // at once, with its "Mesh" folder (the definitions name their meshes by bare name, looked
    // up in the data folders themselves), in place of the folders of the setting before; set
    // before the string table and the game's start-up read their files. Empty (the default),
    // the program's own data folders stay as they are.
    void SetDataFolder(const Char* folder);
    const Char* GetDataFolder() const { return dataFolder.CStr(); }

    // Closes the sync log when one is open.
    void CloseSyncLog();
    // Logs "Game: StopSimulation.\n", shuts the players and the galaxy down and clears the
    // pacing state.
    void StopSimulation(bool writeReports);
    // Logs "Game: ReleaseGame.\n", clears the pauses, stops a started simulation and resets
    // the command system.
    void ReleaseGame(bool writeReports) override;

    // The frame's logic step. While a front-end screen is up or pending, the front end's
    // background step (UpdateFrontEndBackground); otherwise a connected client calls the tick
    // driver once, any other game gameSpeed times. Then, with "IsWatchedFilesOn", the data
    // files found changed go to their reload handlers; last, the sound system takes its step
    // of the frame. The tick driver is UpdateSimulation unless a session installs its own.
    void Update();
    // The galaxy behind the menus, when there is one, moves its orbits (background mode) and
    // the game clock advances one tick (the particles' time on every fifth); the starscape
    // blinks either way. The simulation's tick driver does not run.
    void UpdateFrontEndBackground();
    // The galaxy behind the menus while a front-end screen shows or is coming; null otherwise.
    static Galaxy* GetFrontEndBackgroundGalaxy();
    // The galaxy the main view shows: the one behind the menus while a front-end screen shows
    // or is coming, else the running game's (null before it has started up).
    Galaxy* GetShownGalaxy() override;
    // The main view of camera 0 into the current render target. depthOnly (the shadow pass)
    // draws the entity meshes alone; sceneOnly (the bloom scene) leaves out the backdrop
    // stars, the main-view icons, the move-to lines and the lens flare. Otherwise: the skybox,
    // the stars, the icons under the meshes, the meshes, the near planets, the icons over
    // them, the effects and the particles, the lens flare.
    void RenderScene(bool sceneOnly, bool depthOnly) override;
    // The frame's advance of what moves only on screen: the visual effects by the game time
    // since the last frame, the particle simulations by their pending time.
    void UpdateFrameEffects();

    // One frame, as the core's render call runs it. Once the core has started, and unless a
    // saved game is being read into the galaxy, what moves only on screen advances: the real
    // time since the last tick, the input devices (every changed input handled), camera 0's
    // frame for the shown galaxy, the user interface and the front end, the effects and
    // particles, the cursor's hover query. Then, once the core has started, the frame is
    // drawn: the green screen when asked, the shadow maps and the scene (directly or through
    // the post process) while a galaxy shows in an active main view, the overlays, the shadow
    // texture when asked, the veil of applied mod changes. Every frame ends the camera's frame
    // and uses up the game time since the last frame. skipOverlays leaves out the cursor
    // choice and the debug overlays.
    void Render(bool skipOverlays);
    // The overlays over the scene: the band box, camera 0's main-view overlays, the cursor kind
    // of the frame (unless skipOverlays), the HUD and the window tree, then the debug overlay
    // and the debug menu (unless skipOverlays).
    void RenderOverlays(bool skipOverlays);
    // Hands the window painter its inputs of the frame before windows paint: the debug
    // overlay's brush lists while their switches are on, the cursor's place and whether its
    // primary button is up, and the file the painter and the 2D layer write a dump to (null:
    // none).
    void PrepareWindowPainting(File* dumpFile);
    // The cursor's button changes (0 left, 1 right, 2 middle) and, once a frame, its place:
    // window events first, then the main view's band box, clicks and picking, then the hover
    // card and sound (game_cursor.cpp). ChooseCursor shows the cursor kind of the frame (the
    // focus cursor with Shift, the pending order's, or the default order's for the entity
    // pointed at).
    void OnCursorDown(int button) override;
    void OnCursorUp(int button) override;
    void OnCursorQuery();
    void ChooseCursor();

    // The tick driver: nothing while no simulation runs; otherwise the single-player runner
    // (the networked runners come with lock step).
    void UpdateSimulation();
    // The server move's bookkeeping, every frame before any tick: the new host's wait for the
    // other machines ends once each is connected again (the seats still under this machine's
    // identifier, its own aside, go to the computer); the user's cancel hands every other
    // machine's players to the computer and forgets the move; a planned reconnection to the
    // new host is made once its time has come.
    void UpdateServerMigration();
    // The host's pacing, every frame before its own networked runner: marks the remote humans
    // lagging more than the tolerance (then no grant goes out until all have caught up
    // completely), sends the client information when due, and grants 5 more ticks (with a
    // copy of the pending commands) while the granted ticks in hand are at most the ahead
    // limit.
    void UpdateServerSimulation();
    // The ticks in hand this machine may keep ahead: 5, plus for the remote human furthest
    // behind the lesser of half its round trip in its own ticks and how far it is behind.
    int GetServerAheadLimit() const;
    // The networked runner of host and clients: the granted ticks of this frame (0, 1 or 2),
    // each preceded on every 100th tick by this machine's checksum report to the host.
    void UpdateClientSimulation();
    // The players of the game the command system runs (the game's own galaxy unless a session
    // hands it another).
    PlayerSystem* GetRunningPlayers() const override;
    // A tick runs again: the escape menu opened for waiting closes (when it still may).
    void CloseWaitingDisplay();

    // One tick unless paused (a single step lasts one tick), or a playback has run out; then
    // the pending commands are scheduled for the tick after next.
    void UpdateLocalSimulation();
    // Exactly one tick, in the fixed order every machine runs: playback and recording
    // checksums, the due command clump, the galaxy's created and released entities, the
    // galaxy update, the synchronisation checksum, the sync log lines, the statistics, the
    // game events, the autosave, the effect clocks, then game time and tick counter.
    void DoSimulationUpdate();
    // The autosave of the tick, when due: "AutoSave-%d" with the tick over the period
    // ("AutoSaveTickFrequency" × 100 ticks; 0 or less turns it off). The first due tick after
    // a start is skipped.
    void UpdateAutoSave(int tick);
    // The checksum snapshot of the tick: on every multiple of
    // "SaveCheckSumSnapShotsInGameTickFrequency" (0 or less: none), the sync file
    // "SnapShot-<tick>-<record mode>" ("-dup" in a second instance) without sync-error info.
    void SaveTickSnapShot(int tick);
    // The tick's statistics sample and game-event ageing.
    void UpdateTickRecords(int tick);
    // One of the host's seven synchronisation, autosave and migration settings as this game
    // plays by it: the host's value taken for this game, else the user's own setting (the
    // fallback without settings); bools as 0 and 1.
    int GetSessionSetting(int settingIndex, int fallback) const;
    // The game options and constants the players' economy reads: a new game's before its
    // galaxy is made, a loaded one's from the setup it read.
    void ApplyEconomyOptions(const GameOptions& options);
    // Registers the game's reloadable data files and, with "IsWatchedFilesOn" on, starts the
    // thread that watches them; with the setting off no thread starts and nothing is listed.
    void StartWatchingFiles();
    // Empties the list and ends the watch thread, waiting for it, when one runs.
    void StopWatchingFiles();
    // Networked: the multiplayer pause; otherwise whether any local pause is held.
    bool IsPaused() const override;
    // A networked game: the game client is connecting or connected.
    bool IsNetworked() const override;
    // One more or one fewer local pause (never below 0); with showMessage the pause change
    // tick is taken and the single-step screenshots count anew.
    void ChangeLocalPause(bool pause, bool showMessage) override;
    // One more single step while paused; whether the game is paused.
    bool RequestSingleStep() override;
    // One step along 1, 2, 4, 6, 8, stopping at the ends; a speed outside the list stays.
    void ChangeGameSpeed(bool faster) override;

    // The fingerprint of this build, computed once by the game's start-up after the gameplay
    // constants and the entity definitions are read: the version text saved games carry, the
    // size of the running program's file, the mesh and mod folders of the data-file system,
    // and as the definition checksum the constants' value checksum plus the sum over every
    // entity-definition file read.
    void ComputeExeStats();
    // The running program's file; empty when the system does not say.
    static void GetProgramPath(StringLibrary::Buffer destination);

    Galaxy& GetGalaxy() override { return galaxy; }
    // The player system of the game's galaxy.
    PlayerSystem* GetPlayerSystem() override { return galaxy.GetPlayerSystem(); }

    GameSetup* gameSetup = nullptr;
    CommandSystem* commandSystem = nullptr;
    NetworkSystem* networkSystem = nullptr;
    // The query for the games on the local network (the join page starts and stops it).
    GameBroadcastClient gameBroadcastClient;
    PlayerThemesDef* playerThemesDef = nullptr;
    PlayerPicturesDef* playerPicturesDef = nullptr;
    // The game's entity registry; loaded by the game's start-up.
    EntitySystem* entitySystem = nullptr;
    // How the HUD draws entity icons; read by the HUD, empty (drawing nothing) until then.
    HUDIconDef* hudIconDef = nullptr;
    // The registry of the window definitions the game and its HUD read from ".window" files.
    WindowDefs* windowDefs = nullptr;
    // The local player's game events, and the players' statistics samples.
    GameEventSystem* gameEventSystem = nullptr;
    GameStats* gameStats = nullptr;
    // The statistics screen shown when a game is quit: made, registered and hidden by the
    // start-up, deleted by the shut-down (null before and after).
    StatsScreen* statsScreen = nullptr;
    // The game debug menu with its page tree, and the overlay that reads its toggles; the
    // render pass draws both on top. Made with the game object; the overlay goes first.
    GameDebugMenu* debugMenu = nullptr;
    GameDebug* debugOverlay = nullptr;
    // The loading screen shown while a game is built, and by the debug menu's item; made with
    // the game object, its layout registered by the start-up.
    GameLoadingSystem* loadingSystem = nullptr;
    // The random event catalogue; loaded by the game's start-up (null before and after).
    RandomEventDefs* randomEventDefs = nullptr;
    // The scenario type catalogue: created empty with the game, loaded by its start-up.
    GalaxyScenarioDef* galaxyScenarioDef = nullptr;
    // The planets' asteroid fields and dust clouds: their definitions and the block pools of
    // every field, reserved once by the start-up ("MaxAsteroidCount",
    // "MaxDustCloudParticleCount").
    AsteroidDef* asteroidDef = nullptr;
    // The explosions the dying entities play ("Explosions.ExplosionData"): loaded and made the
    // one the entities find at start-up, until the shut-down.
    ExplosionEffectSystem* explosionEffectSystem = nullptr;
    // The tuning of the fighters' and entry vehicles' exhaust trails
    // ("ExhaustTrailDef.exhaustTrailDef"): made with the game (all values 0), the one the
    // trails find, loaded at every start-up.
    ExhaustTrailDef* exhaustTrailDef = nullptr;
    Pool* asteroidPool = nullptr;
    DustCloudsDef* dustCloudsDef = nullptr;
    Pool* dustCloudParticlePool = nullptr;
    // The look and timing of the planets' elevators and their cars.
    PlanetElevatorsDef* planetElevatorsDef = nullptr;
    bool isStartedUp = false;
    FixedString<260> dataFolder;
    // The data folders the setting added, taken out when it changes.
    DynamicVector<FixedString<260>> addedDataFolders;
    // Whether the setting gave the mesh system its mesh folder, and the folder it had before.
    bool setMeshFolder = false;
    FixedString<256> previousMeshFolder;
    // The registry and pool the simulation used before Startup installed the game's own.
    EntitySystem* previousEntitySystem = nullptr;
    EntityPool* previousEntityPool = nullptr;
    bool installedEntityServices = false;
    // Whether Startup gave the planets' front-end test and the overlays' HUD test their answers
    // (a game started up before keeps its own).
    bool installedFrontEndScreenQuery = false;
    bool installedHUDShownQuery = false;
    // The device layer the cursor listens to while the game is started up.
    D3D9* cursorDeviceLayer = nullptr;
    // The device layer the game itself listens to (camera 0 and the windows follow its resets).
    D3D9* gameDeviceLayer = nullptr;
    // The star and planet names the galaxy generator draws from; collected at start-up.
    NameSystem nameSystem;
    // The far stars drawn around every star seen from afar.
    FarStarSystem farStarSystem;
    // The blinking background stars of the galaxy view: loaded at start-up, blinking every
    // tick (second random stream), unloaded at shut-down.
    Starscape starscape;
    // The lens flare of the star nearest the camera: its halos loaded at start-up, unloaded
    // at shut-down, drawn once per frame in the normal scene.
    LensFlare lensFlare;
    // The glow of stars and planets and the colonisation badge: loaded at start-up, its
    // textures released at shut-down.
    CoronaSystem coronaSystem;
    // The bloom of the main view: its tuning read at start-up, its targets made while it is
    // registered with the device layer (from start-up to shut-down).
    PostProcess* postProcess = nullptr;
    D3D9* postProcessDeviceLayer = nullptr;
    // The shadow renderer this game made (null when another game's was there first), and the
    // device layer and settings it is registered with from start-up to shut-down.
    Shadows* ownedShadows = nullptr;
    D3D9* shadowsDeviceLayer = nullptr;
    bool areShadowSettingsRegistered = false;
    // The particle definitions' cache and pools this start-up set up (a test may have done so).
    bool isParticleDefinitionCacheSetUp = false;
    bool areParticlePoolsSetUp = false;

    // The lock step's pacing state, and the real durations of the recent ticks.
    MultiplayerUpdate multiplayerUpdate{this};
    TickUpdateTimes tickUpdateTimes;
    // How long (milliseconds) every networked frame sleeps to imitate a slow machine; 0 off.
    int fakeCpuLagMilliseconds = 0;

    bool m_IsGameCreated = false;
    bool isSimulationStarted = false;
    // Set when the start command has started a game here; cleared when the match is quit and
    // when the front end is entered again.
    bool isGameStarted = false;
    // Set by the first start of a game and never cleared: the statistics screen draws its
    // graphs only once a game has been played.
    bool hasAnyGameStarted = false;
    // Matches quit on this machine since start-up (never negative).
    int finishedGameCount = 0;
    // Whether the end-of-game window is open: opened when a match is quit, closed on the way
    // back to the front end.
    bool isEndWindowOpen = false;
    int localPauseCount = 0;
    int pendingSingleSteps = 0;
    int singleStepScreenShotIndex = 0;
    int pauseChangeTick = 0;
    bool isMultiPlayerPaused = false;
    int multiPlayerPauseCount = 0;
    // Set when the empire window's finder toggle is pressed; read nowhere.
    bool wasEmpireWindowFinderToggled = false;
    // How many times one frame update runs the tick driver.
    int gameSpeed = 1;
    // A tick driver of a session's own; null for the game's own (UpdateSimulation).
    ITickDriver* tickDriver = nullptr;
    // The synchronisation checksum as the latest checksum tick left it.
    int32_t currentCheckSum = 0;
    // Set by every game start so that the first due autosave tick saves nothing.
    bool skipNextAutoSave = false;
    // The effect system's clock: +0.01 per tick.
    float effectClock = 0.0f;

    Galaxy galaxy;
    // The log of the values every machine must agree on, while "IsCheckSumLoggingOn" is on.
    File* syncLog = nullptr;
    // The data files reloaded when they change on disk.
    WatchedFiles watchedFiles;
    // The fingerprint of this build, sent to joining clients and compared with the host's.
    ExeStats exeStats;
    // Real time since the last simulation tick; restarted by every tick.
    Timer<0> tickTimer;
    float timeSinceLastTick = 0.0f;
    float gameTimeSinceLastRender = 0.0f;
    // The entity pools, without element counts until the game's start-up reserves them.
    EntityPool entityPool;
    // The cursor's buttons and band box, answered by the game's own parts.
    GameCursor cursor;
    GameCursorParts cursorParts;
};

// The session's own files (and the driver, the benches and the tests that drive a whole game)
// reach the concrete game through TheGame(): g_Game, the session built by the program's
// start-up (src/remaker/startup.cpp), is the Game it always is. Null while g_Game is.
// Everything below the session includes game_session.h only and sees the face through g_Game.
inline Game* TheGame() { return static_cast<Game*>(g_Game); }

}  // namespace Zorv
