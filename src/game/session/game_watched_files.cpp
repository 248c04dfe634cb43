/*
 * Keeps loaded game data in step with its files while the game runs. RegisterWatchedFiles fills a
 * WatchedFiles list, pairing each path with a callback object, and a change to a file reaches that
 * object's OnFileChanged. The callback reloads the system, definition or asset behind the file and
 * reports through PostGameReloadMessage, which goes to an installed sink or else to the chat.
 * Callbacks for one item of a list keep an index or a pointer taken at registration, so the list
 * has to be registered again when those items change. Entity definitions and gameplay constants
 * are refused in a networked game.
 */
#include "game/render/post_process.h"
#include "game/render/planet_elevators.h"
#include "game/render/corona_system.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/session/game_watched_files.h"

#include "engine/archive/archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/render/font/font_system.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/sound/music_system.h"
#include "engine/sound/sound_system.h"
#include "engine/string/string_system.h"
#include "engine/window/brush_system.h"
#include "game/session/game.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/galaxy/galaxy.h"
#include "game/core/archive_helpers.h"
#include "game/entity/support/pip_cloud_brushes.h"
#include "game/player/player_themes.h"
#include "game/render/asteroid_field.h"
#include "game/render/camera_system.h"
#include "game/render/dust_cloud_field.h"
#include "game/render/effect/exhaust_trail_segments.h"
#include "game/render/skybox_renderer.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/render/particle/particle_changed_callback.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "game/core/hud_chat_window.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/info_card_string_info.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

// While this is null, reload messages go to the chat as text lines.
GameReloadMessageSink g_GameReloadMessageSink = nullptr;

// The path the data folders give the file, found or not.
void FindGameInfoFile(FixedString<260>& path, const Char* fileName) {
    // The bare name goes in first, so without a data file system the caller still gets a usable
    // string instead of an empty path.
    path = fileName;
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (dataFiles == nullptr) return;
    // The search result is not looked at: the callers watch the path whether or not the file
    // exists yet.
    dataFiles->FindDataFile(path.GetBuffer(), fileName, Directories::GetPath(Directories::GameInfo), true, false);
}

}  // namespace

// Passing null takes the sink out again and sends later messages back to the chat. Only one sink
// is held, so a second call replaces the first.
void SetGameReloadMessageSink(GameReloadMessageSink sink) { g_GameReloadMessageSink = sink; }

// The path is put into the format's placeholder, so a format passed here needs exactly one %s. A
// sink takes the place of the chat line; a message never goes to both.
void PostGameReloadMessage(const Char* format, const Char* path) {
    FixedString<512> text;
    text.Format(format, path);
    if (g_GameReloadMessageSink != nullptr) {
        g_GameReloadMessageSink(text.CStr());
    } else {
        AddChatTextLine(text.CStr());
    }
}

namespace {

// A reload that changes what the simulation computes would put this machine out of step
// with the others: refused in a networked game, with its line.
bool RefuseInNetworkedGame(const Char* path) {
    // Having no game counts as not networked, so the reload goes ahead. A true result means the
    // refusal has already been reported, and the caller only has to return.
    if (g_Game == nullptr || !g_Game->IsNetworked()) return false;
    PostGameReloadMessage(kReloadRefusedInNetworkedGame, path);
    return true;
}

}  // namespace

// The three sound data files share this callback, and a change to any one of them reloads the
// whole pool. Sounds are stopped before the pool is unloaded, so that none is still playing while
// its data is taken away.
void SoundDataChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_SoundSystem != nullptr) {
        g_SoundSystem->StopAllSounds();
        g_SoundSystem->GetSoundDataPool().Unload();
        g_SoundSystem->GetSoundDataPool().Load();
    }
    PostGameReloadMessage(u"Sound Data Reloaded: %s", file.path.CStr());
}

void MusicDataChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_MusicSystem != nullptr) g_MusicSystem->LoadGameMusicData();
    PostGameReloadMessage(u"Game Music Reloaded: %s", file.path.CStr());
}

void CameraConstantsChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    // Only the controller at index 0 reads its constants again.
    g_CameraSystem.GetCameraController(0).LoadConstants();
    PostGameReloadMessage(u"Camera Constants Reloaded: %s", file.path.CStr());
}

void StringsChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_StringSystem != nullptr) {
        // The string system is restarted as a whole, so the strings of the old file are dropped
        // before the new ones are read.
        g_StringSystem->ShutDown();
        g_StringSystem->StartUp();
    }
    // The info card cache is emptied after the restart, so that text cached from the old strings
    // is not shown beside new ones.
    InfoCardStringInfo::ClearCache();
    PostGameReloadMessage(u"Strings Reloaded: %s", file.path.CStr());
}

// Takes a reference of its own, which keeps the texture alive for as long as the callback may have
// to reload it. The destructor gives it back, so a callback must not be copied without counting
// again.
FileTextureChangedCallback::FileTextureChangedCallback(FileTexture* texture) : m_pTexture(texture) {
    if (m_pTexture != nullptr) m_pTexture->IncrementRefCount();
}

FileTextureChangedCallback::~FileTextureChangedCallback() {
    // The texture system may already be gone when the callback is destroyed. There is then nothing
    // to hand the reference to, and it is simply dropped.
    if (m_pTexture != nullptr && g_TextureSystem != nullptr) g_TextureSystem->ReleaseTexture(m_pTexture);
}

void FileTextureChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    // A callback built with a null texture has nothing to reload; it reports an error and posts no
    // reload message.
    if (m_pTexture == nullptr) {
        Error(u"Failed to reload texture, something has gone horribly wrong! '%s'", file.path.CStr());
        return;
    }
    // The same texture object is emptied and filled again, so pointers to it held elsewhere stay
    // valid across the reload.
    m_pTexture->Unload();
    m_pTexture->Load();
    PostGameReloadMessage(u"Texture Reloaded: %s", file.path.CStr());
}

void ShaderChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    // The callback does not know which effect its file belongs to, so a change to any effect file
    // reloads them all.
    if (g_PipelineEffectSystem != nullptr) g_PipelineEffectSystem->ReloadAll();
    PostGameReloadMessage(u"Shader Reloaded: %s", file.path.CStr());
}

void MeshChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (m_pMesh != nullptr) {
        // The render info goes before the mesh data is replaced and is created again afterwards
        // from the new data. In another order it would describe data that is no longer there. The
        // mesh object itself stays in place.
        m_pMesh->ReleaseRenderInfo();
        m_pMesh->GetData().LoadFromFile(m_pMesh->GetData().GetFileName());
        m_pMesh->CreateRenderInfo();
    }
    PostGameReloadMessage(u"Mesh Reloaded: %s", file.path.CStr());
}

void FontsChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_FontSystem != nullptr) g_FontSystem->Reload();
    PostGameReloadMessage(u"Font Reloaded: %s", file.path.CStr());
}

// Reads a changed definition file into the existing definition object, so pointers to that object
// remain valid. The network check comes first, before anything is opened or altered. A missing
// registry, entry, definition or archive ends the call quietly, with the old definition kept and
// no message posted.
void EntityDefinitionsChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (RefuseInNetworkedGame(file.path.CStr())) return;
    EntitySystem* registry = TheGame() != nullptr ? TheGame()->entitySystem : nullptr;
    // The index was taken at registration, and the registry may have changed since, so it is
    // checked against the present entry count. With 40 entries, 0 to 39 pass and 40 is turned
    // away.
    if (registry == nullptr || m_Index < 0 || m_Index >= registry->GetEntryCount()) return;
    EntityDef* def = registry->GetEntry(m_Index).def;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    if (def == nullptr || archives == nullptr) return;
    // A file that cannot be opened gives null here, and the definition keeps its present values.
    Archive* archive = archives->OpenReadArchive(file.path.CStr(), false);
    if (archive == nullptr) return;
    EntityType::Enum type = EntityType::Invalid;
    // The type is read ahead of the rest, so a mismatch is found before a single value of the
    // definition has been overwritten. ReadContents then carries on in the same archive.
    ReadEnum<EntityType>(*archive, u"entityType", type);
    if (type != def->type) {
        // Reading another type's keys into this definition would leave it half of each.
        Error(u"Entity definition not reloaded, its entityType changed: %s\n", file.path.CStr());
        // Each way out after a successful open has to close the archive, this early one included.
        archives->CloseArchive(archive);
        return;
    }
    def->ReadContents(*archive);
    archives->CloseArchive(archive);
    PostGameReloadMessage(u"Entity Definition Reloaded: %s", file.path.CStr());
}

void BrushesChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    BrushSystem* brushes = g_Core != nullptr ? g_Core->GetBrushSystem() : nullptr;
    // The index dates from registration and is checked against the present number of sets before
    // use.
    if (brushes != nullptr && m_Index >= 0 && m_Index < brushes->GetNumBrushSets()) {
        BrushSystem::BrushSet* set = brushes->GetBrushSet(m_Index);
        set->Unload();
        set->Load();
        // The brush system is told only once the set has been loaded again, so whatever it
        // refreshes in response works from the new brushes and not from an emptied set.
        brushes->OnBrushSetReloaded();
        brushes->OnLoadOnDemandSetChanged();
    }
    PostGameReloadMessage(u"Brushes Reloaded: %s", file.path.CStr());
}

void AsteroidDefChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    // Only the templates are forgotten: a file that is gone leaves no templates, while the mesh
    // groups stay until a file replaces them.
    if (TheGame() != nullptr && TheGame()->asteroidDef != nullptr) {
        TheGame()->asteroidDef->templates.Clear();
        TheGame()->asteroidDef->Load();
    }
    PostGameReloadMessage(u"AsteroidDef Reloaded: %s", file.path.CStr());
    // The menu is rebuilt after the load, so that its asteroid entries follow the new templates.
    // Without a debug menu the step is skipped.
    if (GameDebugMenu* menu = GetGameDebugMenu()) menu->changeAsteroids.Rebuild();
}

void DustCloudDefChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    // As for the asteroids: the texture groups and the fade distances stay when the file is gone.
    if (TheGame() != nullptr && TheGame()->dustCloudsDef != nullptr) {
        TheGame()->dustCloudsDef->templates.Clear();
        TheGame()->dustCloudsDef->Load();
    }
    PostGameReloadMessage(u"DustCloudDef Reloaded: %s", file.path.CStr());
    // Like the asteroid menu, this one is rebuilt only after the new templates are in place.
    if (GameDebugMenu* menu = GetGameDebugMenu()) menu->changeDustClouds.Rebuild();
}

void ColorsChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_HUDColor != nullptr) g_HUDColor->Load();
    PostGameReloadMessage(u"Colors Reloaded: %s", file.path.CStr());
}

void PlayerThemeDefChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (TheGame() != nullptr && TheGame()->playerThemesDef != nullptr) {
        // The old themes are unloaded first, so the load starts from an empty definition. Theme
        // group callbacks look their group up by index at each change and therefore hold no
        // pointer that this could leave dangling.
        TheGame()->playerThemesDef->Unload();
        TheGame()->playerThemesDef->Load();
    }
    PostGameReloadMessage(u"Player Themes Def Reloaded: %s", file.path.CStr());
}

void PlayerThemeGroupChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    // The group is looked up when the file changes, through the index kept from registration. The
    // result is null when there is no game, no themes definition or no such group, and nothing is
    // reloaded then.
    PlayerThemeGroup* group =
        TheGame() != nullptr && TheGame()->playerThemesDef != nullptr ? TheGame()->playerThemesDef->GetThemeGroup(m_Index) : nullptr;
    if (group != nullptr) {
        // The group's textures are released while it still refers to them; loading first could
        // replace those references before they were given back.
        group->ReleaseTextures();
        group->Load();
    }
    PostGameReloadMessage(u"Player Themes Reloaded: %s", file.path.CStr());
}

void PlayerPictureDefChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (TheGame() != nullptr && TheGame()->playerPicturesDef != nullptr) {
        TheGame()->playerPicturesDef->Unload();
        TheGame()->playerPicturesDef->Load();
    }
    PostGameReloadMessage(u"Player Pictures Def Reloaded: %s", file.path.CStr());
}

void PlayerPictureGroupChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    // As with the theme groups, the index is resolved at the time of the change, because reloading
    // the pictures definition can replace the groups.
    PlayerPictureGroup* group = TheGame() != nullptr && TheGame()->playerPicturesDef != nullptr
                                    ? TheGame()->playerPicturesDef->GetPictureGroup(m_Index)
                                    : nullptr;
    if (group != nullptr) {
        group->ReleaseTextures();
        group->Load();
    }
    PostGameReloadMessage(u"Player Pictures Reloaded: %s", file.path.CStr());
}

void BrushAnimationsChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (BrushAnimationSystem* animations = GetBrushAnimationSystem()) {
        animations->Unload();
        animations->Load();
    }
    PostGameReloadMessage(u"Brush Animations Reloaded: %s", file.path.CStr());
}

void LensFlareChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_Game != nullptr) {
        TheGame()->lensFlare.Unload();
        TheGame()->lensFlare.Load();
    }
    PostGameReloadMessage(u"Lens Flare Reloaded: %s", file.path.CStr());
}

void PlanetElevatorsChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (PlanetElevatorsDef* def = GetPlanetElevatorsDef(); def != nullptr && g_Core != nullptr) {
        // The reload draws on the core's random stream 1, the same stream the far stars and the
        // starscape use below. This is why a core is needed as well as the definition.
        def->Reload(g_Core->GetRandomStream(1));
    }
    PostGameReloadMessage(u"Planet Elevators Reloaded: %s", file.path.CStr());
}

void FarStarChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_Game != nullptr && g_Core != nullptr) {
        // The existing points are removed before the load creates the new set, so the two do not
        // mix.
        TheGame()->farStarSystem.ClearPoints();
        TheGame()->farStarSystem.Load(g_Core->GetRandomStream(1));
    }
    PostGameReloadMessage(u"FarStar Reloaded: %s", file.path.CStr());
}

void CoronaChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_Game != nullptr) g_Game->GetCoronaSystem().Reload();
    PostGameReloadMessage(u"Corona Reloaded: %s", file.path.CStr());
}

void SkyboxChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    // The renderer is a global object and reloads even without a running game. Both skybox files
    // lead here, and a change to either reloads everything.
    g_SkyboxRenderer.Reload();
    PostGameReloadMessage(u"Skybox Properties Reloaded: %s", file.path.CStr());
    // The stars point into the records just replaced: each looks its skybox up again.
    if (g_Game == nullptr) return;
    // This pass must follow the reload, since LoadSkybox has to find the new records. Null entries
    // and entities without a star interface are passed over.
    for (Entity* entity : g_Game->GetGalaxy().GetEntityListOfType(EntityType::Star)) {
        IStar* star = entity != nullptr ? entity->GetIStarPtr() : nullptr;
        if (star != nullptr) star->LoadSkybox();
    }
}

void StarscapeChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_Game != nullptr && g_Core != nullptr) {
        TheGame()->starscape.Unload();
        TheGame()->starscape.Load(g_Core->GetRandomStream(1));
    }
    PostGameReloadMessage(u"Starscape Reloaded: %s", file.path.CStr());
}

void PostProcessDefChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (PostProcess* post = GetPostProcess()) post->LoadDef();
    PostGameReloadMessage(u"PostProcessDef Reloaded: %s", file.path.CStr());
}

void GameplayConstantsChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    // Gameplay constants feed the simulation, so they are held to the same rule as entity
    // definitions: a networked game keeps the values it has.
    if (RefuseInNetworkedGame(file.path.CStr())) return;
    if (g_GameplayConstants != nullptr) g_GameplayConstants->Load();
    PostGameReloadMessage(u"Gameplay Constants Reloaded: %s", file.path.CStr());
}

void ExplosionEffectsChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_ExplosionEffectSystem != nullptr) g_ExplosionEffectSystem->Reload();
    PostGameReloadMessage(u"ExplosionEffects Reloaded: %s", file.path.CStr());
}

void ExhaustTrailDefChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_ExhaustTrailDef != nullptr) g_ExhaustTrailDef->Load();
    PostGameReloadMessage(u"ExhaustTrailDef Reloaded: %s", file.path.CStr());
}

void WindowDefChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    WindowDefs* defs = TheGame() != nullptr ? TheGame()->windowDefs : nullptr;
    if (defs != nullptr && m_Index >= 0 && m_Index < defs->GetFileCount()) {
        // The name is copied out of the entry before the reload. ReloadFile may rewrite that very
        // entry, and a pointer into it could then change or go stale while still in use.
        FixedString<256> name = defs->GetFile(m_Index).name;
        defs->ReloadFile(name.CStr());
    }
    PostGameReloadMessage(u"Window Reloaded: %s", file.path.CStr());
}

namespace {

constexpr int kIsWatchedFilesOnSetting = 112;

// Without settings, watching counts as off.
bool IsWatchedFilesOn() { return g_Settings != nullptr && g_Settings->GetBool(kIsWatchedFilesOnSetting); }

// One registration; a path a watched entry cannot hold whole is reported and left out
// rather than watched under a cut name.
void Watch(WatchedFiles& watchedFiles, const Char* path, WatchedFileChangedCallback* callback) {
    // Watch owns the callback from the moment it is called, so each path that does not pass it on
    // has to delete it. A path of 255 characters is the longest accepted, leaving one place for
    // the terminator. Since the search buffers here hold 260, a longer path can really arrive. For
    // a texture, the delete also gives back the reference its callback took.
    if (path == nullptr || StringLibrary::GetLength(path) >= 256) {
        Error(u"Watched file path too long, not watched: %s\n", path != nullptr ? path : u"");
        delete callback;
        return;
    }
    // An empty path is an ordinary case, such as an item that has no file, and is left out without
    // an error.
    if (StringLibrary::GetLength(path) == 0) {
        delete callback;
        return;
    }
    watchedFiles.AddWatchedFile(path, callback);
}

// A single data file of a directory, watched only when the search finds it.
template <class Callback>
void WatchFound(WatchedFiles& watchedFiles, const Char* fileName, int directory) {
    // The callback is created only after the file has been found, so the early returns have
    // nothing to free. Callback must be constructible without arguments; callbacks that need an
    // index or a pointer go through Watch directly.
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (dataFiles == nullptr) return;
    FixedString<260> path;
    if (!dataFiles->FindDataFile(path.GetBuffer(), fileName, Directories::GetPath(directory), true, false)) return;
    Watch(watchedFiles, path.CStr(), new Callback());
}

}  // namespace

// Registers into the running game's own list, and does nothing when there is no game.
void DataFileWatcher::RegisterWatchedFiles() {
    if (TheGame() != nullptr) RegisterWatchedFiles(TheGame()->watchedFiles);
}

void DataFileWatcher::RegisterWatchedFiles(WatchedFiles& watchedFiles) {
    // The list is cleared before the setting is tested, so registering with the setting off leaves
    // nothing watched. Clearing also drops entries whose indices or pointers belong to an earlier
    // registration.
    watchedFiles.Clear();
    if (!IsWatchedFilesOn()) return;
    // Every addition lies between this call and EndAddingWatchedFiles. The only early return comes
    // before it, so the pair stays balanced; a return added further down would have to end the
    // adding first.
    watchedFiles.BeginAddingWatchedFiles();
    FixedString<260> path;
    // 1-4: the sound and music files, under the searched path even when not found.
    for (const Char* name : {u"SoundEffects.sounddata", u"SoundDialogue.sounddata", u"SoundMusic.sounddata"}) {
        // One path buffer serves the whole function. FindGameInfoFile overwrites it on each call,
        // so nothing is left over from the previous name.
        FindGameInfoFile(path, name);
        Watch(watchedFiles, path.CStr(), new SoundDataChangedCallback());
    }
    FindGameInfoFile(path, u"Game.musicdata");
    Watch(watchedFiles, path.CStr(), new MusicDataChangedCallback());
    // 5: file textures; the callback keeps the one reference.
    if (g_TextureSystem != nullptr) {
        for (FileTexture* texture : g_TextureSystem->GetFileTextures()) {
            // Textures without a path are skipped before a callback is created, so no reference is
            // taken only to be given back at once.
            if (texture == nullptr || StringLibrary::GetLength(texture->GetPath()) == 0) continue;
            Watch(watchedFiles, texture->GetPath(), new FileTextureChangedCallback(texture));
        }
    }
    // 6: the effect files as the effect system uses them now.
    if (g_PipelineEffectSystem != nullptr) {
        for (int id = 0; id < PipelineEffectID::Count; ++id) {
            const PipelineEffect* effect = g_PipelineEffectSystem->GetPipelineEffect(id);
            // Effects that share a file each add their own entry here, as paths are not compared
            // with those already added.
            if (effect != nullptr) Watch(watchedFiles, effect->GetPath(), new ShaderChangedCallback());
        }
    }
    // 7: meshes.
    if (g_MeshSystem != nullptr) {
        for (Mesh* mesh : g_MeshSystem->GetMeshes()) {
            // The callback keeps the mesh pointer itself, unlike the indexed callbacks, which look
            // their item up again.
            if (mesh != nullptr) Watch(watchedFiles, mesh->GetData().GetFileName(), new MeshChangedCallback(mesh));
        }
    }
    // 8: particle definitions.
    if (g_ParticleSimulationDefinitionSystem != nullptr) {
        for (int i = 0; i < g_ParticleSimulationDefinitionSystem->GetNumDefinitions(); ++i) {
            const ParticleSimulationDefinition* def = g_ParticleSimulationDefinitionSystem->GetDefinition(i);
            if (def != nullptr) Watch(watchedFiles, def->GetFilePath(), new ParticleChangedCallback());
        }
    }
    // 9: fonts.
    if (g_FontSystem != nullptr) {
        for (int id = 0; id < FontSystem::kFontCount; ++id) {
            // A font without a file name hands Watch an empty path, which it drops.
            Watch(watchedFiles, g_FontSystem->GetFont(id).GetFileName(), new FontsChangedCallback());
        }
    }
    // 10: entity definition files.
    if (TheGame() != nullptr && TheGame()->entitySystem != nullptr) {
        EntitySystem& registry = *TheGame()->entitySystem;
        for (int i = 0; i < registry.GetEntryCount(); ++i) {
            // The callback gets the entry's position and not its definition, so it finds whatever
            // definition stands there when the file changes.
            Watch(watchedFiles, registry.GetEntry(i).fileName.CStr(), new EntityDefinitionsChangedCallback(i));
        }
    }
    // 11: brush sets.
    if (BrushSystem* brushes = g_Core != nullptr ? g_Core->GetBrushSystem() : nullptr) {
        for (int i = 0; i < brushes->GetNumBrushSets(); ++i) {
            Watch(watchedFiles, brushes->GetBrushSet(i)->fileName.CStr(), new BrushesChangedCallback(i));
        }
    }
    // 12-13.
    WatchFound<AsteroidDefChangedCallback>(watchedFiles, u"AsteroidDef.asteroidDef", Directories::GameInfo);
    WatchFound<DustCloudDefChangedCallback>(watchedFiles, u"DustCloudsDef.renderingDef", Directories::GameInfo);
    // 14: the language's string file.
    if (g_StringSystem != nullptr && g_StringSystem->FindStringFile(path.GetBuffer(), g_StringSystem->GetLanguageName(), true)) {
        // FindStringFile has filled the shared path by the time this runs; when it fails, no
        // string file is watched.
        Watch(watchedFiles, path.CStr(), new StringsChangedCallback());
    }
    // 15-21.
    WatchFound<ColorsChangedCallback>(watchedFiles, u"colors.color", Directories::Window);
    WatchFound<PlayerThemeDefChangedCallback>(watchedFiles, u"PlayerThemesDef.playerThemesDef", Directories::Window);
    if (TheGame() != nullptr && TheGame()->playerThemesDef != nullptr) {
        for (int i = 0; i < TheGame()->playerThemesDef->GetThemeGroupCount(); ++i) {
            const PlayerThemeGroup* group = TheGame()->playerThemesDef->GetThemeGroup(i);
            // The definition file above and the files of its groups are watched separately, so
            // editing one group reloads that group alone. The index must be the group's place in
            // the definition, as the callback looks it up by that number.
            if (group != nullptr) Watch(watchedFiles, group->filePath.CStr(), new PlayerThemeGroupChangedCallback(i));
        }
    }
    WatchFound<PlayerPictureDefChangedCallback>(watchedFiles, u"PlayerPicturesDef.playerPicturesDef",
                                                Directories::Window);
    if (TheGame() != nullptr && TheGame()->playerPicturesDef != nullptr) {
        for (int i = 0; i < TheGame()->playerPicturesDef->GetPictureGroupCount(); ++i) {
            const PlayerPictureGroup* group = TheGame()->playerPicturesDef->GetPictureGroup(i);
            if (group != nullptr) Watch(watchedFiles, group->filePath.CStr(), new PlayerPictureGroupChangedCallback(i));
        }
    }
    WatchFound<PipCloudBrushesChangedCallback>(watchedFiles, u"PipCloudBrush.brushlayout", Directories::Window);
    WatchFound<BrushAnimationsChangedCallback>(watchedFiles, u"BrushAnimation.brushanimations", Directories::Window);
    // 22-32.
    WatchFound<LensFlareChangedCallback>(watchedFiles, u"LensFlare.lensflaredata", Directories::GameInfo);
    WatchFound<PlanetElevatorsChangedCallback>(watchedFiles, u"PlanetElevators.data", Directories::GameInfo);
    WatchFound<FarStarChangedCallback>(watchedFiles, u"FarStar.data", Directories::GameInfo);
    WatchFound<CoronaChangedCallback>(watchedFiles, u"Corona.coronadata", Directories::GameInfo);
    WatchFound<SkyboxChangedCallback>(watchedFiles, u"SkyBoxProperties.skyboxbackdropdata", Directories::GameInfo);
    // Both skybox files use the same callback type, each with an instance of its own.
    WatchFound<SkyboxChangedCallback>(watchedFiles, u"SkyBoxProperties.skyboxstarsdata", Directories::GameInfo);
    WatchFound<GameplayConstantsChangedCallback>(watchedFiles, u"Gameplay.constants", Directories::GameInfo);
    WatchFound<ExplosionEffectsChangedCallback>(watchedFiles, u"Explosions.ExplosionData", Directories::GameInfo);
    WatchFound<StarscapeChangedCallback>(watchedFiles, u"Starscape.starscapedata", Directories::GameInfo);
    WatchFound<PostProcessDefChangedCallback>(watchedFiles, u"PostProcessData.postprocessdata", Directories::GameInfo);
    WatchFound<ExhaustTrailDefChangedCallback>(watchedFiles, u"ExhaustTrailDef.exhaustTrailDef", Directories::GameInfo);
    // 33: every window definition file, under its name with ".window".
    if (TheGame() != nullptr && TheGame()->windowDefs != nullptr) {
        DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
        // The test for the data file system sits in the loop condition, so without one the loop
        // ends before its first pass.
        for (int i = 0; i < TheGame()->windowDefs->GetFileCount() && dataFiles != nullptr; ++i) {
            FixedString<260> fileName;
            // The definitions keep names without an extension, and the search needs the file's
            // name: an entry called "Example" is looked for as "Example.window".
            fileName.Format(u"%s.window", TheGame()->windowDefs->GetFile(i).name.CStr());
            if (dataFiles->FindDataFile(path.GetBuffer(), fileName.CStr(), Directories::GetPath(Directories::Window), true,
                                        false)) {
                // The index i counts all definition files, including those not found on disk, so
                // it still matches GetFile(i) when some were skipped.
                Watch(watchedFiles, path.CStr(), new WindowDefChangedCallback(i));
            }
        }
    }
    // 34: the camera constants, joined without a search.
    CameraController::GetConstantsFileName(path.GetBuffer());
    Watch(watchedFiles, path.CStr(), new CameraConstantsChangedCallback());
    watchedFiles.EndAddingWatchedFiles();
}

}  // namespace Zorv
