// The game's data files that are reloaded when they change on disk, for the kinds of data
// the game holds so far: the three sound data files and the game music themes. Each reload
// posts one line naming the kind and the file to the message sink (the chat window).
#pragma once

#include "engine/file/watched_files.h"

namespace Zorv {

using GameReloadMessageSink = void (*)(const Char* text);
// Where the reload lines go; null drops them.
void SetGameReloadMessageSink(GameReloadMessageSink sink);
// Posts one reload line: the format with the file's path in place of its "%s".
void PostGameReloadMessage(const Char* format, const Char* path);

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

// Empties the list and registers, in this order, "SoundEffects.sounddata",
// "SoundDialogue.sounddata", "SoundMusic.sounddata" and "Game.musicdata" from the game data
// folder, each with the path the search produced whether or not it found the file (so a file
// that appears later is picked up), the current language's string file when it is found, then
// the camera constants file of the settings folder.
// With "IsWatchedFilesOn" off nothing is registered.
void RegisterGameWatchedFiles(WatchedFiles& watchedFiles);

}  // namespace Zorv
