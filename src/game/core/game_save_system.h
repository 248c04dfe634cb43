// The kinds of saved file and the part of the saved-game system that reads a file's header
// on its own, for the load and record browsers: the header record and the saved-game
// version that a header read publishes for the readers of older files.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/string/string_library.h"
#include "game/core/game_options.h"

namespace Zorv {

class Galaxy;

// The saved-game version of the file being read; -1 when no saved game is being read, which
// the readers of older layouts count as current.
extern int g_SaveGameVersion;

// The version every saved game is written with.
constexpr int kCurrentSaveGameVersion = 195;

struct GameSaveType {
    enum Enum : int32_t {
        Invalid = -1,
        SinglePlayer = 0,
        MultiPlayer,
        AutoSaveSinglePlayer,
        AutoSaveMultiPlayer,
        RecordSinglePlayer,
        RecordMultiPlayer,
        AutoRecordSinglePlayer,
        AutoRecordMultiPlayer,
        CloudSinglePlayer,
        CloudMultiPlayer,
        Count
    };

    // Recordings: 4 to 7 (".recordvyx"); the others are saved games (".savevyx").
    static bool IsRecorded(int type) { return type >= RecordSinglePlayer && type <= AutoRecordMultiPlayer; }
    // Kept by the store platform's cloud storage: 8 and 9.
    static bool IsCloud(int type) { return type == CloudSinglePlayer || type == CloudMultiPlayer; }
    // 8 gives 0 and 9 gives 1; any other value is reported ("IsCloud(e)") and gives -1.
    static int GetNonCloudType(int type);
    // The type's folder; an unknown type is reported ("false") and gives the empty path.
    static const Char* GetDirectory(StringLibrary::Buffer destination, int type);
    // ".recordvyx" for recordings, ".savevyx" otherwise.
    static const Char* GetExtension(int type) { return IsRecorded(type) ? u".recordvyx" : u".savevyx"; }
};

// The header of every saved game and recording, which the browsers read without the rest.
class GameSaveInfo : public Archivable {
public:
    static constexpr int kMaxRequiredDLCIds = 5;
    // The id of the base edition, which files of version 35 need without storing it.
    static constexpr int32_t kBaseEditionDLCId = 0;

    GameSaveInfo() = default;
    GameSaveInfo(const GameSaveInfo&) = delete;
    GameSaveInfo& operator=(const GameSaveInfo&) = delete;
    // The record read is done with: no saved game is being read any more.
    virtual ~GameSaveInfo();

    // Publishes the file's version as g_SaveGameVersion and reads the rest only for files of
    // version 35 and later.
    void ReadContents(Archive& archive) override;
    // Writes the record's values under the current version; the save fills the save time and
    // the checksum before it writes.
    void WriteContents(Archive& archive) override;

    bool isValid = false;
    FixedString<256> browsePictureName;
    int32_t playerCount = 0;
    float gameTime = 0.0f;
    int64_t saveTime = 0;
    GameOptions gameOptions;
    int32_t checkSum = 0;
    FixedVector<int32_t, kMaxRequiredDLCIds> requiredDLCIds;
    int32_t versionNumber = kCurrentSaveGameVersion;
};

namespace GameSaveSystem {

// Save names have 1 to 63 characters.
constexpr int kMaxFileNameSize = 64;

// The type's folder, the name and the type's extension (a copy's name when writing from a
// second instance of the program). A name that is not a bare file name is reported and
// gives the empty path, so that no name from a list or a peer can reach another folder.
// A plain file name: not empty, no folder separator, drive colon, "." or "..".
bool IsBareFileName(const Char* name);
const Char* GetFullFileName(StringLibrary::Buffer destination, const Char* name, int type, bool forWriting);

// Reads only the header of the named file of the type into info; true when a header was
// read. The saved-game version stays at the file's version: the caller sets it back to -1.
// A cloud type is read from its local folder (there is no cloud storage here); a
// multiplayer save missing from its folder would be the cloud's copy and reads nothing.
bool ReadGameSaveInfo(const Char* name, int type, GameSaveInfo& info);

// A name a save may have: 1 to 63 characters, none of them a folder separator, a drive
// colon or a control character, and not "." or "..".
bool IsSafeSaveName(const Char* name);
// Writes the running game under the name and type: a temporary file beside the destination
// that replaces it only once complete. False (reported, nothing changed) for a name that is
// not safe or a file that cannot be written; the saved message follows only a success.
bool Save(const Char* name, int type, Galaxy& galaxy, bool showMessage = false);
// Deletes the stored game of the name and type and then its statistics file beside it
// (".statsvyx"). A failure to delete the stored game is logged and shown in the message
// window and gives false; a statistics file that cannot be deleted is only logged.
bool DeleteGameSave(const Char* name, int type);

// The local views' sections of a saved game (the camera, the selection, the user interface's
// hot-key groups and the HUD), which only the running session has. They are written and read
// at their place in the file, between the clock and the game events; the session installs
// them at start-up. Without them none are written or read.
class ILocalSections {
public:
    virtual void WriteLocalSections(Archive& archive) = 0;
    virtual void ReadLocalSections(Archive& archive) = 0;
    // After a read has resolved the galaxy's references: what the local views hold of
    // entities that are no longer there is dropped.
    virtual void OnReferencesResolved() = 0;

protected:
    ~ILocalSections() = default;
};
void SetLocalSections(ILocalSections* sections);
ILocalSections* GetLocalSections();

// Writes the saved game's entries in their order into an open archive.
void WriteGameState(Archive& archive, Galaxy& galaxy);
// Reads them back into the running game; false when the file is older than version 35, or
// its galaxy could not be read (reported; what was read of it is released).
bool ReadGameState(Archive& archive, Galaxy& galaxy);

}  // namespace GameSaveSystem

}  // namespace Zorv
