// The game's data files that are reloaded when they change on disk: one callback class per
// kind of data, and the registration of every watched file in a fixed order. Each reload
// posts one line naming the kind and the file to the chat window (or to the message sink a
// caller installs instead). Reloads that change what the simulation computes (entity
// definitions, the gameplay constants) are refused in a networked game, with one chat line,
// since the other machines would not reload with it.
#pragma once

#include <cstdint>

#include "engine/file/watched_files.h"
#include "game/core/game_reload_message.h"

namespace Zorv {
class FileTexture;
class Mesh;
}  // namespace Zorv

namespace Zorv {


// Stops every sound, unloads all sound data and loads the sound data files again:
// "Sound Data Reloaded: %s".
class SoundDataChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

// The music system reads the game music themes again: "Game Music Reloaded: %s".
class MusicDataChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

// The camera constants file: camera 0's controller reads it again.
class CameraConstantsChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

// The string data: the string table is read again and the info cards' template cache, which
// holds lines parsed from the old texts, is emptied.
class StringsChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

// A file texture: takes one reference while it lives and gives it back when destroyed.
class FileTextureChangedCallback : public WatchedFileChangedCallback {
public:
    explicit FileTextureChangedCallback(FileTexture* texture);
    ~FileTextureChangedCallback() override;
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
    FileTexture* GetTexture() const { return m_pTexture; }

private:
    FileTexture* m_pTexture = nullptr;
};

// Any pipeline effect's file: every effect is released and created again.
class ShaderChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

// A mesh file: the mesh drops its rendering data, reads its file again and rebuilds it.
class MeshChangedCallback : public WatchedFileChangedCallback {
public:
    explicit MeshChangedCallback(Mesh* mesh) : m_pMesh(mesh) {}
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;

private:
    Mesh* m_pMesh = nullptr;
};

// A font file: the font system loads every font again.
class FontsChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

// One entity definition file of the registry (by its index): the definition reads its
// contents again in place. A file that now declares another "entityType" is refused with an
// error line and the definition stays as it was.
class EntityDefinitionsChangedCallback : public WatchedFileChangedCallback {
public:
    explicit EntityDefinitionsChangedCallback(int index) : m_Index(index) {}
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;

private:
    int32_t m_Index = -1;
};

// One brush set (by its index in the brush system): unloaded and loaded again.
class BrushesChangedCallback : public WatchedFileChangedCallback {
public:
    explicit BrushesChangedCallback(int index) : m_Index(index) {}
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;

private:
    int32_t m_Index = -1;
};

class AsteroidDefChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

class DustCloudDefChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

class ColorsChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

class PlayerThemeDefChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

// One theme group (by its index): unloaded and loaded again.
class PlayerThemeGroupChangedCallback : public WatchedFileChangedCallback {
public:
    explicit PlayerThemeGroupChangedCallback(int index) : m_Index(index) {}
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;

private:
    int32_t m_Index = -1;
};

class PlayerPictureDefChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

// One picture group (by its index): unloaded and loaded again.
class PlayerPictureGroupChangedCallback : public WatchedFileChangedCallback {
public:
    explicit PlayerPictureGroupChangedCallback(int index) : m_Index(index) {}
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;

private:
    int32_t m_Index = -1;
};

// The kinds whose data this build keeps no reloadable copy of yet post their line only.
class BrushAnimationsChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};
class LensFlareChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};
class PlanetElevatorsChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};
class FarStarChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};
class CoronaChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};
class SkyboxChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};
class StarscapeChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};
class PostProcessDefChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

class GameplayConstantsChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

class ExplosionEffectsChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

class ExhaustTrailDefChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

// Every window definition registered under the file's name reads it again.
class WindowDefChangedCallback : public WatchedFileChangedCallback {
public:
    explicit WindowDefChangedCallback(int index) : m_Index(index) {}
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;

private:
    int32_t m_Index = -1;
};

// The line a refused reload posts in a networked game.
inline constexpr const Char* kReloadRefusedInNetworkedGame = u"Reload refused in a networked game: %s";

class DataFileWatcher {
public:
    // Empties the list and registers, in this order: the three sound data files and the game
    // music themes (each with the path the search produced whether or not it found the
    // file), every file texture with a file name, the files of the 40 pipeline effects as
    // the effect system uses them now, every mesh, every particle definition, the fonts,
    // every entity definition file, every brush set, the asteroid and dust cloud
    // definitions, the language's string file, the colours, the player themes and their
    // groups, the player pictures and their groups, the pip cloud brushes, the brush
    // animations, the lens flare, planet elevator, far star and corona data, the two skybox
    // files, the gameplay constants, the explosions, the starscape, the post-process data,
    // the exhaust trails, every window definition file, and the camera constants of the
    // settings folder. The other single files are watched only when found. A path longer
    // than a watched path can hold is reported and left out. With "IsWatchedFilesOn" off
    // nothing is registered. The game registers at its start-up and again before each
    // simulation starts, so the list follows what is loaded.
    static void RegisterWatchedFiles(WatchedFiles& watchedFiles);
    // The game object's list.
    static void RegisterWatchedFiles();
};

}  // namespace Zorv
