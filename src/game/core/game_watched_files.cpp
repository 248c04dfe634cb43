/*
 * Registers the game's data files for watching and reloads the matching data when one changes.
 * Registration pairs each path with a callback type; a change then runs that callback, which
 * reloads through the global system concerned and posts a line with the file's path. The sound,
 * music and string callbacks skip the reload while their system is null, but the line is still
 * posted.
 */
#include "game/core/game_watched_files.h"

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/sound/music_system.h"
#include "engine/sound/sound_system.h"
#include "engine/string/string_system.h"
#include "game/render/camera_system.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv {

namespace {

GameReloadMessageSink g_GameReloadMessageSink = nullptr;

// The path the data folders give the file, found or not.
void FindGameInfoFile(FixedString<260>& path, const Char* fileName) {
    // The bare file name stays as the result when there is no data file system to search with.
    path = fileName;
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (dataFiles == nullptr) return;
    dataFiles->FindDataFile(path.GetBuffer(), fileName, Directories::GetPath(Directories::GameInfo), true, false);
}

}  // namespace

void SetGameReloadMessageSink(GameReloadMessageSink sink) { g_GameReloadMessageSink = sink; }

void PostGameReloadMessage(const Char* format, const Char* path) {
    if (g_GameReloadMessageSink == nullptr) return;
    // The longest text used here, "Camera Constants Reloaded: ", has 27 characters; with a path
    // from a 260-character buffer that makes at most 287, which fits.
    FixedString<512> text;
    text.Format(format, path);
    g_GameReloadMessageSink(text.CStr());
}

void SoundDataChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_SoundSystem != nullptr) {
        // Sounds stop before the unload, so none keeps playing from data that is being dropped.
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
    g_CameraSystem.GetCameraController(0).LoadConstants();
    PostGameReloadMessage(u"Camera Constants Reloaded: %s", file.path.CStr());
}

void StringsChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    if (g_StringSystem != nullptr) {
        g_StringSystem->ShutDown();
        g_StringSystem->StartUp();
    }
    // Emptied after the restart, so templates parsed from now on come from the new table.
    InfoCardStringInfo::ClearCache();
    PostGameReloadMessage(u"Strings Reloaded: %s", file.path.CStr());
}

void RegisterGameWatchedFiles(WatchedFiles& watchedFiles) {
    // Starting from an empty list keeps a repeated call from registering the same files twice.
    watchedFiles.Clear();
    watchedFiles.BeginAddingWatchedFiles();
    FixedString<260> path;
    // The three files share one callback type, so a change to any one of them reloads the whole
    // sound data pool.
    for (const Char* name : {u"SoundEffects.sounddata", u"SoundDialogue.sounddata", u"SoundMusic.sounddata"}) {
        FindGameInfoFile(path, name);
        watchedFiles.AddWatchedFile<SoundDataChangedCallback>(path.CStr());
    }
    FindGameInfoFile(path, u"Game.musicdata");
    watchedFiles.AddWatchedFile<MusicDataChangedCallback>(path.CStr());
    // The current language's string file, only when it is found.
    if (g_StringSystem != nullptr && g_StringSystem->FindStringFile(path.GetBuffer(), g_StringSystem->GetLanguageName(), true)) {
        watchedFiles.AddWatchedFile<StringsChangedCallback>(path.CStr());
    }
    CameraController::GetConstantsFileName(path.GetBuffer());
    watchedFiles.AddWatchedFile<CameraConstantsChangedCallback>(path.CStr());
    watchedFiles.EndAddingWatchedFiles();
}

}  // namespace Zorv
