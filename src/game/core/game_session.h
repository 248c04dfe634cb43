// What the layers of the game read of the running game session, and the few controls they
// call. The session (`Game`, src/game/session/) is the one implementation; everything below it
// sees the session only through this face, so the simulation, rendering, input and windows
// never include the session's own headers. `g_Game` points at the session while the program
// runs (built and destroyed by the program's start-up); null before and after.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_loop_vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Archive;
class AsteroidDef;
class CommandSystem;
class CoronaSystem;
class DustCloudsDef;
class EntitySystem;
class ExeStats;
class FarStarSystem;
class File;
class Galaxy;
class GalaxyScenarioDef;
class GalaxySetup;
class GameBroadcastClient;
class GameDebugMenu;
class GameEventSystem;
class GameSetup;
class GameStats;
class HUDIconDef;
class NameSystem;
class NetworkSystem;
class PlanetElevatorsDef;
class PlayerPicturesDef;
class PlayerSetup;
class PlayerSystem;
class PlayerThemesDef;
class Pool;
class PostProcess;
class WatchedFiles;

// The lock step's pacing counters: how many granted ticks this machine has in hand, and what
// the waiting shows. The session's pacing owns them; the update command grants ticks, the
// checksum system, the debug overlay and the network status read them.
struct MultiplayerPacing {
    // The ticks granted to this machine and not yet run (the tick driver counts it down,
    // every grant adds 5), and the running total of the grants.
    int serverUpdateTicksQueued = 0;
    int totalTicksQueued = 0;
    // One entry per frame: 1 waiting, 2 catching up (two ticks), 3 one tick.
    FixedLoopVector<int, 1000> ticksQueuedHistory;
    // Frames in a row without a granted tick.
    int waitingForQueuedUpdates = 0;
    // Host only: a remote human lags more than the tolerance; no grants while set.
    bool isWaitingForLaggingPlayers = false;
    // Host only: the real time after which the next client information goes out.
    float nextClientInfoTime = 0.0f;
    // The escape menu has been opened for waiting once in this game.
    bool isWaitingDisplayShown = false;
    // Set by the first frame that ran a granted tick.
    bool hasRunGrantedTicks = false;
};

class GameSession {
public:
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The running game's systems and catalogues (null while the session has none).
    virtual GameSetup* GetGameSetup() const = 0;
    virtual CommandSystem* GetCommandSystem() const = 0;
    virtual NetworkSystem* GetNetworkSystem() const = 0;
    virtual PlayerThemesDef* GetPlayerThemesDef() const = 0;
    virtual PlayerPicturesDef* GetPlayerPicturesDef() const = 0;
    // The entity registry, loaded by the start-up.
    virtual EntitySystem* GetEntitySystem() const = 0;
    // How the HUD draws entity icons.
    virtual HUDIconDef* GetHUDIconDef() const = 0;
    // The local player's game events and the players' statistics samples.
    virtual GameEventSystem* GetGameEventSystem() const = 0;
    virtual GameStats* GetGameStats() const = 0;
    // The scenario catalogue and the star and planet names the generator draws from.
    virtual GalaxyScenarioDef* GetGalaxyScenarioDef() const = 0;
    virtual NameSystem& GetNameSystem() = 0;
    // The planets' asteroid fields, dust clouds and elevators: their looks and block pools.
    virtual AsteroidDef* GetAsteroidDef() const = 0;
    virtual Pool* GetAsteroidPool() const = 0;
    virtual DustCloudsDef* GetDustCloudsDef() const = 0;
    virtual Pool* GetDustCloudParticlePool() const = 0;
    virtual PlanetElevatorsDef* GetPlanetElevatorsDef() const = 0;
    // The scene's own objects the renderers draw with: far stars, glows, bloom.
    virtual FarStarSystem& GetFarStarSystem() = 0;
    virtual CoronaSystem& GetCoronaSystem() = 0;
    virtual PostProcess* GetPostProcess() const = 0;
    // The game debug menu with its page tree.
    virtual GameDebugMenu* GetDebugMenu() const = 0;
    // The data files reloaded when they change on disk.
    virtual WatchedFiles& GetWatchedFiles() = 0;
    // The query for the games on the local network.
    virtual GameBroadcastClient& GetGameBroadcastClient() = 0;
    // The fingerprint of this build, sent to joining clients and compared with the host's.
    virtual const ExeStats& GetExeStats() const = 0;
    // The lock step's pacing counters.
    virtual MultiplayerPacing& GetMultiplayerPacing() = 0;

    // The session's state: a game exists, its simulation runs, the start command started a
    // game here; whether any game was ever started since start-up.
    virtual bool IsGameCreated() const = 0;
    virtual bool IsSimulationStarted() const = 0;
    virtual bool IsGameStarted() const = 0;
    virtual bool HasAnyGameStarted() const = 0;
    // The log of the values every machine must agree on (null while logging is off), and the
    // synchronisation checksum as the latest checksum tick left it.
    virtual File* GetSyncLog() const = 0;
    virtual int32_t GetCurrentCheckSum() const = 0;

    // The game's galaxy and its players; the players of the game the command system runs.
    virtual Galaxy& GetGalaxy() = 0;
    // The galaxy the main view shows: the running game's, else the front end's background
    // galaxy while a front-end screen shows; null when there is none.
    virtual Galaxy* GetShownGalaxy() = 0;
    virtual PlayerSystem* GetPlayerSystem() = 0;
    virtual PlayerSystem* GetRunningPlayers() const = 0;
    // A networked game: the game client is connecting or connected.
    virtual bool IsNetworked() const = 0;
    // Networked: the multiplayer pause; otherwise whether any local pause is held.
    virtual bool IsPaused() const = 0;
    // The multiplayer pause as the pause command leaves it, and the pauses taken so far.
    virtual bool IsMultiPlayerPaused() const = 0;
    virtual void SetMultiPlayerPaused(bool paused) = 0;
    virtual int GetMultiPlayerPauseCount() const = 0;
    virtual void CountMultiPlayerPause() = 0;
    // One more or one fewer local pause; with showMessage the pause change is shown.
    virtual void ChangeLocalPause(bool pause, bool showMessage) = 0;
    // One more single step while paused; whether the game is paused.
    virtual bool RequestSingleStep() = 0;
    // One step along the game speeds, and the speed now.
    virtual void ChangeGameSpeed(bool faster) = 0;
    virtual int GetGameSpeed() const = 0;
    // Starts the game on this machine from the start command's contents; false when none was
    // started.
    virtual bool StartGame(int randomStreamSeed, const GalaxySetup& galaxySetup, const PlayerSetup& playerSetup) = 0;
    // Ends the created game.
    virtual void ReleaseGame(bool writeReports) = 0;
    // A match quit on this machine: counted, no longer started; then the end window opens with
    // the statistics screen.
    virtual void OnMatchQuit() = 0;
    virtual void OpenEndWindow() = 0;
    // The way back to the front end: the end window closes, a created game is released.
    virtual void OnReturnToFrontEnd() = 0;
    // The empire window's finder toggle was pressed.
    virtual void OnEmpireWindowFinderToggled() = 0;
    // The main view into the current render target: sceneOnly for the bloom scene, depthOnly
    // for the shadow pass's casters.
    virtual void RenderScene(bool sceneOnly, bool depthOnly) = 0;
    // The cursor's button changes of the main view.
    virtual void OnCursorDown(int button) = 0;
    virtual void OnCursorUp(int button) = 0;

    // The save command's hook: the running game saved under a name of the given kind (false,
    // reported, when it could not be).
    virtual bool SaveGame(const Char* name, int type, Galaxy& galaxy, bool showMessage) = 0;

    // Whether the planets and stars pick their newer meshes and skyboxes: while the setting
    // "PlayCount" is at most the constant "preferNewAssetsGameCountThreshold" and the game
    // client is not connected (a networked game never depends on one machine's play count).
    // Answered in the entity folder, beside the gameplay constants it reads.
    static bool PreferNewAssets();

    virtual ~GameSession() = default;
};

// The running game session; null before the program's start-up builds it and after.
extern GameSession* g_Game;
// Sets g_Game: the program's start-up builds the session and lets it go at exit.
void SetGameSession(GameSession* session);

// The session's network system; null while there is no session.
NetworkSystem* GetGameNetworkSystem();
// The event system and statistics of the game that is created (the last to be created);
// null while no game exists. A saved game carries them.
GameEventSystem* GetCreatedGameEventSystem();
GameStats* GetCreatedGameStats();

}  // namespace Zorv
