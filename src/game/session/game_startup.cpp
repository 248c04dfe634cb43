// The game layer's start-up and shut-down: what must be loaded before a game can be set up,
// in the order the loaders depend on each other, and its release in reverse.
#include <algorithm>
#include <vector>

#include "engine/sound/sound_data.h"
#include "engine/sound/sound_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/datastructures/pool.h"
#include "engine/directx/d3d9.h"
#include "engine/window/main_window.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/window/brush_system.h"
#include "engine/math/math.h"
#include "game/command/achievements.h"
#include "game/render/planet_elevators.h"
#include "game/session/game.h"
#include "engine/network/network_system.h"
#include "game/session/game_loading_system.h"
#include "game/render/shadow_scene.h"
#include "game/render/effect/effect_system.h"
#include "game/render/effect/exhaust_trail_segments.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/render/particle/particle_simulation_system.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "game/player/game_event_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/galaxy/galaxy_market_actions.h"
#include "engine/sound/music_system.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_def.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/game_setup.h"
#include "game/player/player_setup.h"
#include "game/galaxy/random_event_defs.h"
#include "game/player/player_themes.h"
#include "game/render/asteroid_field.h"
#include "game/render/camera_system.h"
#include "game/render/dust_cloud_field.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/main_view_overlay_system.h"
#include "game/render/post_process.h"
#include "game/render/skybox_renderer.h"
#include "game/render/visibility_system.h"
#include "game/core/front_end_state.h"
#include "game/userinput/cursor.h"
#include "game/userinput/user_input_system.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/hud_icon_def.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/screens/stats_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

constexpr int kSettingPlayerThemeIndex = 2;
constexpr int kSettingMaxAsteroidCount = 117;
constexpr int kSettingMaxDustCloudParticleCount = 118;
constexpr int kSettingPlayerPictureIndex = 3;
constexpr int kSettingPlayerColorIndex = 4;
constexpr int kSettingPlayCount = 148;
constexpr int kSettingAutoStartGame = 108;

// The front end the game's start-up made and its shut-down deletes (one game runs at a time).
FrontEnd* g_StartUpFrontEnd = nullptr;

// A look setting the profile has not chosen yet (-1) gets a value drawn from the core's
// second random stream (never the simulation's); the settings are saved after each one.
void EnsureProfileSetting(int setting, float scale, int largest) {
    if (g_Settings == nullptr || g_Settings->GetInt(setting) != -1) return;
    const float r = g_Core != nullptr ? g_Core->GetRandomStream(1).GetRandomFloat() : 0.0f;
    int value = Math::FloatToInt(r * scale);
    if (value > largest) value = largest;
    g_Settings->SetInt(setting, value);
    if (g_Settings->IsSetup()) g_Settings->Save();
}

// The brush sets the start-up put in the brush system (one game layer runs at a time).
DynamicVector<BrushSystem::BrushSet*> g_StartUpBrushSets;

// Every brushes file of the data folders' window directories comes into the brush system
// before a window looks a brush up, in the order of the folders and, within one, of the file
// names (a later set does not override an earlier one: the first brush of a name is found).
// The sets that are loaded only on demand are left empty for their users to load.
void LoadBrushSets() {
    BrushSystem* brushes = g_Core != nullptr ? g_Core->GetBrushSystem() : nullptr;
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (brushes == nullptr || files == nullptr) return;
    for (const FixedString<260>& folder : files->GetDataFolders()) {
        FixedString<260> windows;
        FileSystem::CombinePath(windows.GetBuffer(), folder.CStr(), Directories::GetPath(Directories::Window));
        FileSystem::FileInfoList found;
        FileSystem::FindFiles(&found, windows.CStr(), u".brushes", true, 1, true);
        std::sort(found.begin(), found.end(), [](const FileSystem::FileInfo& a, const FileSystem::FileInfo& b) {
            return StringLibrary::Compare(a.fileName.CStr(), b.fileName.CStr()) < 0;
        });
        for (const FileSystem::FileInfo& file : found) {
            // A set of an earlier start-up is there, emptied by its shut-down: it loads again.
            BrushSystem::BrushSet* set = nullptr;
            for (int i = 0; i < brushes->GetNumBrushSets() && set == nullptr; ++i) {
                BrushSystem::BrushSet* known = brushes->GetBrushSet(i);
                if (StringLibrary::Compare(known->fileName.CStr(), file.fileName.CStr()) == 0) set = known;
            }
            if (set == nullptr) set = brushes->AddBrushSet(file.fileName.CStr());
            set->Unload();
            if (set->Load() && set->onlyLoadOnDemand) set->Unload();
            g_StartUpBrushSets.Add(set);
        }
    }
    brushes->OnBrushSetReloaded();
}

// The start-up's sets are emptied: nothing of the data folder is found after the shut-down.
void UnloadBrushSets() {
    BrushSystem* brushes = g_Core != nullptr ? g_Core->GetBrushSystem() : nullptr;
    for (BrushSystem::BrushSet* set : g_StartUpBrushSets) set->Unload();
    g_StartUpBrushSets.Clear();
    if (brushes != nullptr) brushes->OnBrushSetReloaded();
}

// The first listed folder of the same text, or the list's end.
FixedString<260>* FindFolder(DataFileSystem::FolderList& folders, const FixedString<260>& folder) {
    FixedString<260>* p = folders.Begin();
    while (p != folders.End() && StringLibrary::Compare(p->CStr(), folder.CStr()) != 0) ++p;
    return p;
}

}  // namespace

void Game::SetDataFolder(const Char* folder) {
    dataFolder = folder != nullptr ? folder : u"";
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (files == nullptr) return;
    DataFileSystem::FolderList& folders = files->GetDataFolders();
    for (const FixedString<260>& added : addedDataFolders) folders.Erase(FindFolder(folders, added));
    addedDataFolders.Clear();
    if (setMeshFolder && g_MeshSystem != nullptr) g_MeshSystem->SetMeshFolder(previousMeshFolder.CStr());
    setMeshFolder = false;
    if (dataFolder.IsEmpty()) return;
    if (FindFolder(folders, dataFolder) == folders.End()) {
        folders.Add(dataFolder);
        addedDataFolders.Add(dataFolder);
    }
    // Bare mesh names are looked for in the folder's "Mesh" folder: the data folders stay the
    // one folder, so a file found nowhere is looked for nowhere else.
    if (g_MeshSystem != nullptr) {
        previousMeshFolder = g_MeshSystem->GetMeshFolder();
        g_MeshSystem->SetMeshFolder(Directories::GetPath(Directories::Mesh));
        setMeshFolder = true;
    }
}

namespace {

// The game whose start-up read the sound table (no other owner had): its shut-down empties it.
const Game* g_SoundTableLoadedBy = nullptr;

// The overlays over the main view draw only while the HUD shows.
bool IsHUDWindowShown() { return g_HUD != nullptr && g_HUD->IsVisible(); }

bool HasSoundTable() {
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (files == nullptr) return false;
    FixedString<260> path;
    return files->FindDataFile(path.GetBuffer(), SoundDataPool::GetDataFileName(SoundDataPool::EffectsFile),
                               Directories::GetPath(Directories::GameInfo), true, false);
}

}  // namespace

bool Game::Startup() {
    // The mods in the mods folder, and those the last applied change enabled, before any
    // data file is looked up.
    if (DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr) {
        files->ScanAvailableMods();
        files->LoadEnabledMods();
    }
    if (playerThemesDef != nullptr) playerThemesDef->Load();
    if (playerPicturesDef != nullptr) playerPicturesDef->Load();

    EnsureProfileSetting(kSettingPlayerThemeIndex, 101.0f, 100);
    EnsureProfileSetting(kSettingPlayerPictureIndex, 101.0f, 100);
    EnsureProfileSetting(kSettingPlayerColorIndex, 10.0f, 9);

    // The constants come before every definition: definitions and their parts read them.
    if (g_GameplayConstants != nullptr) g_GameplayConstants->StartUp();

    // The sound table, before anything plays a sound (the front end's first window opens
    // with one), unless the sound system already has it. Data without a sound table has no
    // sounds: that is no missing file.
    if (g_SoundSystem != nullptr && g_SoundSystem->GetSoundDataPool().GetCount() == 0 && HasSoundTable()) {
        g_SoundSystem->GetSoundDataPool().Load();
        g_SoundTableLoadedBy = this;
    }

    // The interface's colour table and brushes, before anything that paints.
    if (g_HUDColor != nullptr) g_HUDColor->Load();
    LoadBrushSets();

    nameSystem.StartUp();

    // The simulation creates and looks up entities through the game's own registry and pool
    // while the game layer is started; a registry installed before (a tool's) comes back at
    // the shut-down. Installed before the load: definitions resolve their references on it.
    if (entitySystem != nullptr) {
        previousEntitySystem = GetGameEntitySystem();
        previousEntityPool = GetGameEntityPool();
        SetGameEntityServices(entitySystem, &entityPool);
        installedEntityServices = true;
        entitySystem->Load();
    }
    entityPool.Startup();

    if (gameEventSystem != nullptr) gameEventSystem->LoadDefinitions();
    if (randomEventDefs == nullptr) randomEventDefs = new RandomEventDefs();
    randomEventDefs->Load();
    SetRandomEventDefs(randomEventDefs);
    if (galaxyScenarioDef != nullptr) galaxyScenarioDef->LoadDataFile();
    // New games' galaxies are generated from their setups.
    SetGalaxyGenerator(&GalaxyGenerator::GetGalaxyCreationHook());
    // The players' market commands trade at the galaxy's market.
    SetGalaxyMarketActions(&GalaxyMarketActions::Get());

    // The planets' asteroid and dust pools, reserved once, then their definitions.
    if (asteroidPool != nullptr && asteroidPool->GetFixedElementMaxCount() == 0 && g_Settings != nullptr) {
        const int count = g_Settings->GetInt(kSettingMaxAsteroidCount);
        asteroidPool->Reserve(count > 0 ? static_cast<uint32_t>(count) : 0U);
    }
    if (asteroidDef != nullptr) asteroidDef->Load();
    if (dustCloudParticlePool != nullptr && dustCloudParticlePool->GetFixedElementMaxCount() == 0 &&
        g_Settings != nullptr) {
        const int count = g_Settings->GetInt(kSettingMaxDustCloudParticleCount);
        dustCloudParticlePool->Reserve(count > 0 ? static_cast<uint32_t>(count) : 0U);
    }
    if (dustCloudsDef != nullptr) dustCloudsDef->Load();
    // The particle definitions' cache (the effects' look-ups: a weapon's hit, a jump's charge)
    // and the simulations' pools, unless already set up.
    if (g_ParticleSimulationDefinitionSystem != nullptr && !g_ParticleSimulationDefinitionSystem->IsSetup()) {
        g_ParticleSimulationDefinitionSystem->Setup();
        isParticleDefinitionCacheSetUp = true;
    }
    if (g_ParticleSimulationSystem != nullptr && g_ParticleSimulationSystem->GetSimulationCapacity() == 0) {
        g_ParticleSimulationSystem->Setup();
        areParticlePoolsSetUp = true;
    }
    // The explosions, read again at every start-up (a start-up may read another data folder);
    // the entities find them only while the game is started.
    if (explosionEffectSystem != nullptr) {
        g_ExplosionEffectSystem = explosionEffectSystem;
        explosionEffectSystem->Reload();
    }
    // The exhaust trails' tuning; a missing file keeps the values it had.
    if (exhaustTrailDef != nullptr) {
        g_ExhaustTrailDef = exhaustTrailDef;
        exhaustTrailDef->Load();
    }
    coronaSystem.Load();
    lensFlare.Load();
    if (postProcess != nullptr) postProcess->LoadDef();
    // The background stars and the far stars draw from the second stream only.
    if (g_Core != nullptr) {
        farStarSystem.Load(g_Core->GetRandomStream(1));
        starscape.Load(g_Core->GetRandomStream(1));
        // Emptied first, so that a second start-up loads the same as the first.
        if (planetElevatorsDef != nullptr) planetElevatorsDef->Reload(g_Core->GetRandomStream(1));
    }
    // The skybox's stars layer, backdrop list and properties.
    g_SkyboxRenderer.Load();

    // Camera 0 follows the game's galaxy for the whole run.
    g_CameraSystem.StartUp(&galaxy);
    g_CameraSystem.GetEntityMeshRenderer(0).Startup();

    // The HUD after the colours: its icons' look, then its windows and their definitions.
    if (windowDefs != nullptr) {
        if (hudIconDef != nullptr) windowDefs->AddWindowDef(hudIconDef, nullptr, u"HUDIcon");
        // The main view's overlay layout.
        windowDefs->AddWindowDef(&g_MainViewOverlaySystemDef, nullptr, u"MainViewOverlays");
        SetUpTrackedMeshPoints();
        // The front end before the HUD, which lies over it.
        if (g_StartUpFrontEnd == nullptr && g_FrontEnd == nullptr) {
            g_StartUpFrontEnd = new FrontEnd();
            g_FrontEnd = g_StartUpFrontEnd;
            if (g_MainWindow != nullptr) g_MainWindow->GetProxyTopLevelChild().AddChild(g_StartUpFrontEnd);
            g_StartUpFrontEnd->Startup(*windowDefs);
        }
        // The HUD window under the main window, hidden until a game starts (its windows come
        // with its start-up below); the info card is added after it, so it paints over it.
        if (g_HUD != nullptr && g_MainWindow != nullptr && g_HUD->GetParent() == nullptr) {
            g_HUD->SetVisible(false);
            g_MainWindow->GetProxyTopLevelChild().AddChild(g_HUD);
        }
        // The one statistics screen, hidden until a game is quit, over the HUD and under the
        // info card.
        ZV_ASSERT_MSG(statsScreen == nullptr, u"m_statsScreen == NULL");
        if (statsScreen == nullptr) {
            statsScreen = new StatsScreen();
            statsScreen->RegisterWindowDefs(*windowDefs);
            if (statsScreen->IsVisible()) {
                statsScreen->SetVisible(false);
                statsScreen->OnVisibilityChanged();
            }
            if (g_MainWindow != nullptr) g_MainWindow->GetProxyTopLevelChild().AddChild(statsScreen);
        }
        // The loading screen's layout, read with the other window definitions.
        windowDefs->AddWindowDef(&loadingSystem->GetDef(), loadingSystem, u"LoadScreen");
        // The info-card layout, and the card's window over everything the game shows.
        if (g_DetailedInfoCardWindow != nullptr) {
            g_DetailedInfoCardWindow->Startup(*windowDefs,
                                              g_MainWindow != nullptr ? &g_MainWindow->GetProxyTopLevelChild() : nullptr);
        }
        if (g_HUD != nullptr) g_HUD->Startup(*windowDefs);
    }
    // The front end's background galaxy shows every planet while a screen is up, and the
    // main view's overlays hide with the HUD.
    if (GetFrontEndScreenQuery() == nullptr) {
        SetFrontEndScreenQuery(&IsFrontEndScreenOpenOrPending);
        installedFrontEndScreenQuery = true;
    }
    if (GetHUDShownQuery() == nullptr) {
        SetHUDShownQuery(&IsHUDWindowShown);
        installedHUDShownQuery = true;
    }

    // The bindings: the defaults, then the player's key-binding file over them.
    g_UserInputSystem.SetDefaultMappings();
    g_UserInputSystem.LoadMappings();
    if (g_Cursor != nullptr && g_Core != nullptr && g_Core->GetD3D9() != nullptr && cursorDeviceLayer == nullptr) {
        cursorDeviceLayer = g_Core->GetD3D9();
        cursorDeviceLayer->AddDeviceChangeCallback(g_Cursor);
    }
    if (postProcess != nullptr && g_Core != nullptr && g_Core->GetD3D9() != nullptr &&
        postProcessDeviceLayer == nullptr) {
        postProcessDeviceLayer = g_Core->GetD3D9();
        postProcessDeviceLayer->AddDeviceChangeCallback(postProcess);
    }
    // The shadow renderer after the post process, for device changes and its quality setting.
    if (g_Shadows != nullptr && g_Core != nullptr && g_Core->GetD3D9() != nullptr && shadowsDeviceLayer == nullptr) {
        shadowsDeviceLayer = g_Core->GetD3D9();
        shadowsDeviceLayer->AddDeviceChangeCallback(g_Shadows);
    }
    if (g_Shadows != nullptr && g_Settings != nullptr && !areShadowSettingsRegistered) {
        g_Settings->AddCallback(g_Shadows);
        areShadowSettingsRegistered = true;
    }

    StartWatchingFiles();

    // The achievements' texts and icons, and their player definitions' indices.
    if (g_Achievements != nullptr) g_Achievements->LoadDef();

    // The build's fingerprint, after the constants and the definitions have been read: their
    // read checksums are part of it.
    ComputeExeStats();

    // The game hears of the device's resets: registered while a device exists, camera 0 and
    // the windows take its size at once.
    if (g_Core != nullptr && g_Core->GetD3D9() != nullptr && gameDeviceLayer == nullptr) {
        gameDeviceLayer = g_Core->GetD3D9();
        gameDeviceLayer->AddDeviceChangeCallback(this);
    }

    // The front end opens with the opening cinematic.
    if (g_StartUpFrontEnd != nullptr) g_StartUpFrontEnd->Enter(false);
    // "AutoStartGame": a single-player game on the small random map starts at once, with the
    // profile's looks for the local player.
    if (g_Settings != nullptr && g_Settings->GetBool(kSettingAutoStartGame) && gameSetup != nullptr) {
        GalaxySetup galaxy;
        galaxy.scenarioFileName = u"Random-Small";
        galaxy.scenarioFileLocation = GalaxyScenarioFileLocation::BuiltInSmall;
        GalaxyScenario scenario;
        galaxy.GetScenario(scenario);
        PlayerSetup players;
        players.SetUpSinglePlayerNewGame(scenario, GameSetup::GetLocalPlayerName(),
                                         g_Settings->GetInt(kSettingPlayerThemeIndex),
                                         g_Settings->GetInt(kSettingPlayerPictureIndex),
                                         g_Settings->GetInt(kSettingPlayerColorIndex));
        gameSetup->galaxySetup = galaxy;
        gameSetup->playerSetup = players;
        gameSetup->StartGame();
        if (g_MusicSystem != nullptr) g_MusicSystem->allowMusic = true;
    }
    if (g_Settings != nullptr) g_Settings->SetInt(kSettingPlayCount, g_Settings->GetInt(kSettingPlayCount) + 1);
    isStartedUp = true;
    return true;
}

void Game::Shutdown() {
    if (m_IsGameCreated) ReleaseGame(false);

    if (isStartedUp && windowDefs != nullptr) {
        if (g_HUD != nullptr) {
            g_HUD->Shutdown(*windowDefs);
            if (Window* parent = g_HUD->GetParent()) parent->RemoveChild(g_HUD);
        }
        if (g_StartUpFrontEnd != nullptr) {
            g_StartUpFrontEnd->Shutdown(*windowDefs);
            if (g_FrontEnd == g_StartUpFrontEnd) g_FrontEnd = nullptr;
            delete g_StartUpFrontEnd;
            g_StartUpFrontEnd = nullptr;
        }
        windowDefs->RemoveWindowDef(&loadingSystem->GetDef());
        if (statsScreen != nullptr) {
            if (Window* parent = statsScreen->GetParent()) parent->RemoveChild(statsScreen);
            statsScreen->UnregisterWindowDefs(*windowDefs);
            delete statsScreen;
            statsScreen = nullptr;
        }
        if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->Shutdown(*windowDefs);
        windowDefs->RemoveWindowDef(&g_MainViewOverlaySystemDef);
        if (hudIconDef != nullptr) windowDefs->RemoveWindowDef(hudIconDef);
    }

    if (installedFrontEndScreenQuery && GetFrontEndScreenQuery() == &IsFrontEndScreenOpenOrPending) {
        SetFrontEndScreenQuery(nullptr);
    }
    installedFrontEndScreenQuery = false;
    if (installedHUDShownQuery && GetHUDShownQuery() == &IsHUDWindowShown) SetHUDShownQuery(nullptr);
    installedHUDShownQuery = false;

    if (g_ExplosionEffectSystem == explosionEffectSystem) g_ExplosionEffectSystem = nullptr;
    // The effects go with the particles they drive.
    if (g_EffectSystem != nullptr && (areParticlePoolsSetUp || isParticleDefinitionCacheSetUp)) {
        g_EffectSystem->ReleaseAllEffects();
    }
    if (areParticlePoolsSetUp && g_ParticleSimulationSystem != nullptr) g_ParticleSimulationSystem->Shutdown();
    areParticlePoolsSetUp = false;
    if (isParticleDefinitionCacheSetUp && g_ParticleSimulationDefinitionSystem != nullptr) {
        g_ParticleSimulationDefinitionSystem->Shutdown();
    }
    isParticleDefinitionCacheSetUp = false;

    UnloadBrushSets();
    if (g_SoundTableLoadedBy == this) {
        if (g_SoundSystem != nullptr) {
            g_SoundSystem->StopAllSounds();
            g_SoundSystem->GetSoundDataPool().Unload();
        }
        g_SoundTableLoadedBy = nullptr;
    }
    nameSystem.Clear();
    if (playerThemesDef != nullptr) playerThemesDef->Unload();
    if (playerPicturesDef != nullptr) playerPicturesDef->Unload();

    if (g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp()) g_GameplayConstants->ShutDown();

    // The network is left before the definitions go: every game, its server and the lobby.
    if (networkSystem != nullptr) networkSystem->Disconnect();

    entityPool.Shutdown();
    if (entitySystem != nullptr) entitySystem->Unload();
    if (installedEntityServices) {
        if (GetGameEntitySystem() == entitySystem) SetGameEntityServices(previousEntitySystem, previousEntityPool);
        installedEntityServices = false;
    }

    if (GetRandomEventDefs() == randomEventDefs) SetRandomEventDefs(nullptr);
    delete randomEventDefs;
    randomEventDefs = nullptr;
    if (GetGalaxyGenerator() == &GalaxyGenerator::GetGalaxyCreationHook()) SetGalaxyGenerator(nullptr);
    if (GetGalaxyMarketActions() == &GalaxyMarketActions::Get()) SetGalaxyMarketActions(nullptr);

    // The local-network queries: the hosted game's answering socket and the search's socket,
    // with the answers the search had.
    if (networkSystem != nullptr) networkSystem->CloseBroadcastServer();
    gameBroadcastClient.Stop();
    gameBroadcastClient.ClearResponses();

    StopWatchingFiles();
    g_CameraSystem.GetEntityMeshRenderer(0).Shutdown();
    coronaSystem.Shutdown();
    starscape.Unload();
    lensFlare.Unload();
    // The car animation's texture and the car paths go with the start-up that made them.
    if (planetElevatorsDef != nullptr) {
        planetElevatorsDef->carAnimation.Unload();
        planetElevatorsDef->carPaths.Clear();
    }
    g_SkyboxRenderer.Unload();
    g_CameraSystem.ShutDown();
    // The meshes the definitions and the renderers loaded and have let go of (another owner's
    // meshes, still held, stay).
    if (g_MeshSystem != nullptr) {
        std::vector<Mesh*> unused;
        for (Mesh* mesh : g_MeshSystem->GetMeshes()) {
            if (mesh->GetRefCount() == 0) unused.push_back(mesh);
        }
        for (Mesh* mesh : unused) g_MeshSystem->DestroyMesh(mesh);
    }
    if (cursorDeviceLayer != nullptr && g_Core != nullptr && g_Core->GetD3D9() == cursorDeviceLayer) {
        cursorDeviceLayer->RemoveDeviceChangeCallback(g_Cursor);
    }
    cursorDeviceLayer = nullptr;
    if (postProcessDeviceLayer != nullptr && g_Core != nullptr && g_Core->GetD3D9() == postProcessDeviceLayer) {
        postProcessDeviceLayer->RemoveDeviceChangeCallback(postProcess);
    }
    postProcessDeviceLayer = nullptr;
    if (shadowsDeviceLayer != nullptr && g_Shadows != nullptr && g_Core != nullptr &&
        g_Core->GetD3D9() == shadowsDeviceLayer) {
        shadowsDeviceLayer->RemoveDeviceChangeCallback(g_Shadows);
    }
    shadowsDeviceLayer = nullptr;
    if (areShadowSettingsRegistered && g_Shadows != nullptr && g_Settings != nullptr) g_Settings->RemoveCallback(g_Shadows);
    areShadowSettingsRegistered = false;
    if (gameDeviceLayer != nullptr && g_Core != nullptr && g_Core->GetD3D9() == gameDeviceLayer) {
        gameDeviceLayer->RemoveDeviceChangeCallback(this);
    }
    gameDeviceLayer = nullptr;
    isStartedUp = false;
}

}  // namespace Zorv
