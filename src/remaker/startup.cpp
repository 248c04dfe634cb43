#include "remaker/startup.h"

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/file/directories.h"
#include "engine/render/font/font.h"
#include "engine/render/font/font_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/prim2d.h"
#include "engine/render/prim3d.h"
#include "engine/render/texture/texture_system.h"
#include "engine/sound/music_system.h"
#include "engine/sound/sound_system.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/main_window.h"
#include "engine/window/window_impl.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/command/achievements.h"
#include "game/command/types/register_commands.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/session/game_sound_host.h"
#include "game/session/game_music_host.h"
#include "game/session/game_state_archive.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/userinput/user_interface.h"
#include "game/entity/types/register_types.h"
#include "game/render/effect/effect_system.h"
#include "game/render/particle/particle_renderer.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "game/render/particle/particle_simulation_system.h"
#include "game/render/particle/particle_stats.h"
#include "game/userinput/cursor.h"
#include "game/core/game_event_focus_target.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/userinput/user_input_system.h"
#include "game/userinput/user_selection_answer.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/hud_local_view_notices.h"
#include "game/window/hudwindows/tutorial_screen_queries.h"
#include "game/entity/support/pip_cloud_brushes.h"
#include "game/window/support/window_impl_for_kv.h"

namespace Zorv {

namespace {

// The program's global objects, built here in one fixed order and destroyed in the reverse
// order (C++ does not order static initialisation across files, so no global object of the
// engine or the game is built by a static initialiser of its own).
//
// How a new global joins: give it a pointer `extern T* g_Name;` beside its class, defined as
// null in its .cpp, and add one step below at its place in the start-up order. The order is
// that of the game's static initialisers; the number in each comment is that position
// (1 the Core, 2 the directory table, 3 the settings, 106 the mesh system, ...), so a new
// step goes between the steps whose numbers surround its own. A step's constructor may use
// every global above it, never one below. GlobalStep<T, &g_Name>() builds and deletes a plain
// object; a step with more to do writes its two functions out. Keep each constructor cheap:
// the converter starts once per file, so nothing here may read the disk unless a user file
// is truly needed, and pools reserve without touching their blocks.
//
// The converter builds only the steps marked ConversionReads(...): the globals that loading
// and writing a data file reads (the engine's services, the entity-type table). Every other
// global stays null in a conversion, so the code a road runs checks for it (as it does for
// the game object). A new global that a road reads is marked; the converter's tests of
// every road and every sample file run the program and would fail on one left out.
struct StartUpStep {
    void (*construct)();
    void (*destroy)();
    // A conversion reads this global: the converter's start-up builds it (ConversionReads).
    bool forConversion = false;
};

// Marks a step whose global a conversion road reads.
constexpr StartUpStep ConversionReads(StartUpStep step) {
    step.forConversion = true;
    return step;
}

template <class T, T** global>
constexpr StartUpStep GlobalStep() {
    return {[] { *global = new T(); },
            [] {
                delete *global;
                *global = nullptr;
            }};
}

// Dialogs of failed checks follow the "ShowErrors" setting once the settings are set up.
bool SettingsAllowErrorDialogs() {
    return g_Settings == nullptr || !g_Settings->IsSetup() || g_Settings->GetBool(139);
}

// The user interface object built here; a test may install another for a while.
UserInterface* g_StartUpUserInterface = nullptr;

const StartUpStep kSteps[] = {
    // 1: the Core, owner of the file archive system, the data file system and the random streams.
    ConversionReads(GlobalStep<Core, &g_Core>()),
    // 2: the directory table (no folder is touched until a path is asked for).
    ConversionReads(GlobalStep<Directories, &g_Directories>()),
    // 3: the settings, each with its default; the user settings file is not read.
    ConversionReads({[] {
                         g_Settings = new Settings();
                         SetShowErrorsQuery(&SettingsAllowErrorDialogs);
                     },
                     [] {
                         SetShowErrorsQuery(nullptr);
                         delete g_Settings;
                         g_Settings = nullptr;
                     }}),
    // 31: the engine's debug menu with its 24 variables (its timers are not started).
    ConversionReads(GlobalStep<DebugMenu, &g_DebugMenu>()),
    // 102, 103: the 2D and 3D primitives with their dynamic vertex and index buffers (no
    // device buffer exists until a device is reset).
    GlobalStep<Prim2D, &g_Prim2D>(),
    GlobalStep<Prim3D, &g_Prim3D>(),
    // 104, 105: the standard drop shadow and the font system of 34 empty fonts (no font file
    // is read until the game starts the font system).
    GlobalStep<Font::DropShadow_Standard, &g_StandardDropShadow>(),
    GlobalStep<FontSystem, &g_FontSystem>(),
    // 106, 107: the mesh system (its pool reserved, not touched) and then the texture system.
    ConversionReads(GlobalStep<MeshSystem, &g_MeshSystem>()),
    ConversionReads(GlobalStep<TextureSystem, &g_TextureSystem>()),
    // 108: the pipeline effect system: 40 effects by name, none compiled.
    ConversionReads(GlobalStep<PipelineEffectSystem, &g_PipelineEffectSystem>()),
    // 123: the sound system: its instance pool reserved; the sound data table stays untouched
    // until the audio system starts.
    ConversionReads(GlobalStep<SoundSystem, &g_SoundSystem>()),
    // 137: the string system: "English", not started (no string file is read).
    ConversionReads(GlobalStep<StringSystem, &g_StringSystem>()),
    // 151: the time system: 1 ms counter resolution and the start of real time.
    ConversionReads(GlobalStep<TimeSystem, &g_TimeSystem>()),
    // 152, 153: the window painter (its tables take their storage on first use) and the main
    // window with its proxy child.
    GlobalStep<WindowPainter, &g_WindowPainter>(),
    GlobalStep<MainWindow, &g_MainWindow>(),
    // 208, the game object's entity system: the entity-type table is filled once; it holds
    // only functions, so nothing is destroyed.
    ConversionReads({[] { RegisterAllEntityDefClasses(); }, [] {}}),
    // 208, the game object's command system: the command-id table of creators is filled once.
    {[] { RegisterAllCommandClasses(); }, [] {}},
    // 208: the game object with its systems and an empty galaxy; nothing is read, registered
    // or started (that is the game's start-up, which the converter never runs).
    // The saved games' local views (camera, selection, user interface, HUD) join with it.
    {[] {
         SetGameSession(new Game());
         InstallLocalGameStateSections(true);
     },
     [] {
         InstallLocalGameStateSections(false);
         delete g_Game;
         SetGameSession(nullptr);
     }},
    // After the game object: the sound system's view of the running game (paused state, the
    // galaxy's moving sounds), installed in the sound system until shut-down.
    {[] {
         g_GameSoundHost = new GameSoundHost(*TheGame());
         g_SoundSystem->SetHost(g_GameSoundHost);
     },
     [] {
         g_SoundSystem->SetHost(nullptr);
         delete g_GameSoundHost;
         g_GameSoundHost = nullptr;
     }},
    // After the game object: the game record system, idle (neither recording nor playing).
    GlobalStep<GameRecordSystem, &g_GameRecordSystem>(),
    // The local profile's achievements, none unlocked, their texts empty until read.
    GlobalStep<Achievements, &g_Achievements>(),
    // The gameplay constants with their defaults; the game's start-up reads the file.
    GlobalStep<GameplayConstantsSystem, &g_GameplayConstants>(),
    // 209 to 211: the cursor (all buttons up) and the user action system's modifier state,
    // which the window toolkit reads, and the HUD colours (all zero until their file is read).
    {[] {
         g_Cursor = new Cursor();
         WindowServices::SetCursor(g_Cursor);
     },
     [] {
         WindowServices::SetCursor(nullptr);
         delete g_Cursor;
         g_Cursor = nullptr;
     }},
    {[] {
         g_UserActionSystem = new UserActionSystem();
         WindowServices::SetModifierKey(g_UserActionSystem);
         SetActionGridValidation(g_UserActionSystem);
         // Clicking through game events selects through the selection.
         SetGameEventFocusTarget(&g_Selection);
         // Every changed input goes to the game's handling of it.
         g_UserInputSystem.SetChangeHandler(&g_UserInputSystem);
     },
     [] {
         g_UserInputSystem.SetChangeHandler(nullptr);
         SetGameEventFocusTarget(nullptr);
         SetActionGridValidation(nullptr);
         WindowServices::SetModifierKey(nullptr);
         delete g_UserActionSystem;
         g_UserActionSystem = nullptr;
     }},
    GlobalStep<HUDColor, &g_HUDColor>(),
    // The HUD, empty until the game's start-up creates its windows.
    GlobalStep<HUD, &g_HUD>(),
    // The detailed info card, hidden with no card; the game's start-up registers its layout.
    GlobalStep<DetailedInfoCardWindow, &g_DetailedInfoCardWindow>(),
    // The HUD's answers to the simulation and the tutorial scripts: the empire window's pins,
    // the views that let go of a released entity, and where the tutorial's highlights stand.
    {[] {
         InstallHUDLocalViewNotices(true);
         InstallGameTutorialScreenQueries(true);
     },
     [] {
         InstallGameTutorialScreenQueries(false);
         InstallHUDLocalViewNotices(false);
     }},
    // 215: the user interface object with its ten empty hot-key groups, which the galaxy
    // empties of every entity it removes, and the answer through which the simulation tells
    // and asks the selection, the user interface and the camera.
    {[] {
         g_StartUpUserInterface = new UserInterface();
         SetUserInterface(g_StartUpUserInterface);
         InstallUserSelectionAnswer(true);
     },
     [] {
         InstallUserSelectionAnswer(false);
         if (GetUserInterface() == g_StartUpUserInterface) SetUserInterface(nullptr);
         delete g_StartUpUserInterface;
         g_StartUpUserInterface = nullptr;
     }},
    // The pip clouds' segment brushes, empty until the game loads them.
    GlobalStep<PipCloudBrushTable, &g_PipCloudBrushes>(),
    // 212: the game's look of the engine widgets, built on first use; nothing is read until the
    // game registers its definitions.
    {[] { WindowImpl::Install(&WindowImplForKV::GetInstance()); }, [] { WindowImpl::Install(nullptr); }},
    // 321: the music system: "MUSIC_FRONTEND" and its change timer.
    GlobalStep<MusicSystem, &g_MusicSystem>(),
    // After the game object and the music system: the music system's view of the running game
    // (the active player's race music, the camera's zoom, names of places, the debug menu).
    {[] {
         g_GameMusicHost = new GameMusicHost(*TheGame());
         if (g_MusicSystem != nullptr) g_MusicSystem->SetHost(g_GameMusicHost);
     },
     [] {
         if (g_MusicSystem != nullptr) g_MusicSystem->SetHost(nullptr);
         delete g_GameMusicHost;
         g_GameMusicHost = nullptr;
     }},
    // After the game object's globals: the effect system with its twelve pools reserved
    // (nothing in them is touched until an effect is made), then the particle definition cache (room for 700
    // definitions), the particle simulation system (its pools get storage only at game
    // set-up), the particle renderer and the particle statistics.
    GlobalStep<EffectSystem, &g_EffectSystem>(),
    GlobalStep<ParticleSimulationDefinitionSystem, &g_ParticleSimulationDefinitionSystem>(),
    GlobalStep<ParticleSimulationSystem, &g_ParticleSimulationSystem>(),
    GlobalStep<ParticleRenderer, &g_ParticleRenderer>(),
    GlobalStep<ParticleStats, &g_ParticleStats>(),
};

constexpr int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

// How far the start-up went, and which of those steps it built.
int g_StepsDone = 0;
bool g_Built[kStepCount] = {};

void StartUp(bool onlyForConversion) {
    for (; g_StepsDone < kStepCount; ++g_StepsDone) {
        const StartUpStep& step = kSteps[g_StepsDone];
        if (onlyForConversion && !step.forConversion) continue;
        step.construct();
        g_Built[g_StepsDone] = true;
    }
}

}  // namespace

void StartUpGlobals() { StartUp(false); }

void StartUpConversionGlobals() { StartUp(true); }

void ShutDownGlobals() {
    while (g_StepsDone > 0) {
        --g_StepsDone;
        if (!g_Built[g_StepsDone]) continue;
        g_Built[g_StepsDone] = false;
        kSteps[g_StepsDone].destroy();
    }
}

}  // namespace Zorv
