/*
 * Turns a save's name and type into a path, and reads and writes the header of a saved game.
 * ReadGameSaveInfo builds the path, opens the archive and has GameSaveInfo read itself from it.
 * That read sets g_SaveGameVersion, which GameOptions uses to choose its key layout, and the
 * header's destructor sets it back to -1. A GameSaveInfo must therefore stay alive while anything
 * that depends on the file's version is being read.
 */
#include "game/core/game_save_system.h"

#include "engine/archive/archive_io.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"

namespace Zorv {

int g_SaveGameVersion = -1;

namespace {

// Indexed by save type, so the entries must stand in the order of the GameSaveType values.
const int kTypeDirectories[GameSaveType::Count] = {
    Directories::SaveSinglePlayer,       Directories::SaveMultiPlayer,   Directories::AutoSaveSinglePlayer,
    Directories::AutoSaveMultiPlayer,    Directories::RecordSinglePlayer, Directories::RecordMultiPlayer,
    Directories::AutoRecordSinglePlayer, Directories::AutoRecordMultiPlayer, Directories::SteamSinglePlayer,
    Directories::SteamMultiPlayer,
};

}  // namespace

// A bare file name: not empty, no folder separator, no drive, not a reference to a folder.
bool GameSaveSystem::IsBareFileName(const Char* name) {
    if (name == nullptr || name[0] == 0) return false;
    for (const Char* c = name; *c != 0; ++c) {
        if (*c == u'/' || *c == u'\\' || *c == u':') return false;
    }
    const std::u16string_view text(name);
    // Both names consist of dots alone and pass the loop above, so they need their own test.
    return text != u"." && text != u"..";
}

// Accepts only the two cloud types; any other type asserts and gives Invalid, so callers ask
// IsCloud first.
int GameSaveType::GetNonCloudType(int type) {
    if (type == CloudSinglePlayer) return SinglePlayer;
    if (type == CloudMultiPlayer) return MultiPlayer;
    ZV_ASSERT_MSG(false, u"IsCloud(e)");
    return Invalid;
}

const Char* GameSaveType::GetDirectory(StringLibrary::Buffer destination, int type) {
    if (type < 0 || type >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        StringLibrary::Copy(destination, u"");
        return destination.m_Buffer;
    }
    return Directories::GetPath(destination, kTypeDirectories[type]);
}

// The version outlasts ReadContents on purpose of the data behind the header; destroying any
// GameSaveInfo ends that.
GameSaveInfo::~GameSaveInfo() { g_SaveGameVersion = -1; }

void GameSaveInfo::ReadContents(Archive& archive) {
    archive.ReadInt(u"versionNumber", versionNumber);
    // Must come before the gameOptions read below, which chooses its keys by this value.
    g_SaveGameVersion = versionNumber;
    // Version 35 is the oldest accepted. For anything older the remaining fields keep what they
    // held, so callers must look at isValid before using them.
    isValid = versionNumber > 34;
    if (!isValid) {
        ZV_LOG(u"Ignoring old Saved File - has old version...\n");
        return;
    }
    archive.ReadString(u"browsePictureName", browsePictureName.Data(), 256);
    archive.ReadInt(u"playerCount", playerCount);
    archive.ReadFloat(u"gameTime", gameTime);
    archive.ReadInt64(u"saveTime", saveTime);
    archive.ReadObject(u"gameOptions", gameOptions);
    archive.ReadInt(u"checkSum", checkSum);
    // Version 35 has no id list in its header, so the base edition's id stands in for it.
    if (versionNumber == 35) {
        if (!requiredDLCIds.IsFull()) requiredDLCIds.Add(kBaseEditionDLCId);
        return;
    }
    // Files before 193 held at most 4 ids; the ids beyond the table are read and dropped so
    // that the keys after them stay in step.
    const int capacity = versionNumber >= 193 ? kMaxRequiredDLCIds : kMaxRequiredDLCIds - 1;
    if (versionNumber >= 193) requiredDLCIds.Clear();
    ArchiveReader reader(archive);
    int count = 0;
    reader.Count(u"requiredDLCIdCount", count, 1);
    if (count > capacity) ReportListTooLong(archive, u"requiredDLCIdCount", count, capacity);
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        uint32_t id = 0;
        archive.ReadUnsignedInt(u"requiredDLCId", id);
        // The index limits what this file may add, and IsFull guards the table in case it already
        // held ids. With version 100 and a count of 6, ids 0 to 3 are taken, while 4 and 5 are
        // read and dropped.
        if (i < capacity && !requiredDLCIds.IsFull()) requiredDLCIds.Add(static_cast<int32_t>(id));
    }
}

void GameSaveInfo::WriteContents(Archive& archive) {
    // The header is written in the current layout, so it gets the current number and not the
    // versionNumber member, which may come from an older file.
    const int version = kCurrentSaveGameVersion;
    archive.WriteInt(u"versionNumber", version);
    archive.WriteString(u"browsePictureName", browsePictureName.CStr(), 256);
    archive.WriteInt(u"playerCount", playerCount);
    archive.WriteFloat(u"gameTime", gameTime);
    archive.WriteInt64(u"saveTime", saveTime);
    archive.WriteObject(u"gameOptions", gameOptions);
    archive.WriteInt(u"checkSum", checkSum);
    const int count = requiredDLCIds.Size();
    archive.WriteInt(u"requiredDLCIdCount", count);
    for (int i = 0; i < count; ++i) {
        // Ids are held signed but stored unsigned; the cast in ReadContents reverses this one, so
        // -1 is stored as 4294967295 and comes back as -1.
        const uint32_t id = static_cast<uint32_t>(requiredDLCIds[i]);
        archive.WriteUnsignedInt(u"requiredDLCId", id);
    }
}

namespace GameSaveSystem {

const Char* GetFullFileName(StringLibrary::Buffer destination, const Char* name, int type, bool forWriting) {
    // Emptied first so that each early return leaves an empty path, which ReadGameSaveInfo takes
    // as failure.
    StringLibrary::Copy(destination, u"");
    ZV_ASSERT_MSG(type != GameSaveType::Invalid, u"gameSaveType != GameSaveType::Invalid");
    if (type < 0 || type >= GameSaveType::Count) return destination.m_Buffer;
    if (!IsBareFileName(name)) {
        ZV_ASSERT_MSG(false, u"IsBareFileName(fileName)");
        return destination.m_Buffer;
    }
    FixedString<260> fileName;
    fileName = name;
    // Keeps a second running instance from writing over the first one's file: "Alpha" becomes
    // "Alpha - copy" before the extension is added. Reads use the plain name.
    if (forWriting && g_Core != nullptr && g_Core->IsSecondInstance()) fileName.Append(u" - copy");
    fileName.Append(GameSaveType::GetExtension(type));
    FixedString<260> folder;
    GameSaveType::GetDirectory(folder.GetBuffer(), type);
    FileSystem::CombinePath(destination, folder.CStr(), fileName.CStr());
    return destination.m_Buffer;
}

// True means that the archive was opened and the header read from it, not that its version is
// accepted; that is in info.isValid.
bool ReadGameSaveInfo(const Char* name, int type, GameSaveInfo& info) {
    // Without a cloud storage service no cloud file is ever reported, so a cloud type
    // resolves to its local type; a multiplayer save missing from its folder would be read
    // from the cloud, which has nothing.
    if (GameSaveType::IsCloud(type)) type = GameSaveType::GetNonCloudType(type);
    FixedString<260> path;
    GetFullFileName(path.GetBuffer(), name, type, false);
    if (path.IsEmpty()) return false;
    if (type == GameSaveType::MultiPlayer && !FileSystem::Exists(path.CStr())) return false;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    if (archives == nullptr) return false;
    Archive* archive = archives->OpenReadArchive(path.CStr(), true);
    if (archive == nullptr) return false;
    archive->ReadObject(u"gameSaveInfo", info);
    archives->CloseArchive(archive);
    return true;
}

}  // namespace GameSaveSystem

// Stricter than IsBareFileName: it also limits the length and refuses control characters and ".."
// anywhere, so "a..b" passes there but fails here.
bool GameSaveSystem::IsSafeSaveName(const Char* name) {
    if (name == nullptr) return false;
    const int length = StringLibrary::GetLength(name);
    if (length < 1 || length >= kMaxFileNameSize) return false;
    for (const Char* c = name; *c != 0; ++c) {
        if (*c < 0x20 || *c == 0x7F || *c == u'/' || *c == u'\\' || *c == u':') return false;
    }
    return IsBareFileName(name) && StringLibrary::Find(name, u"..") == nullptr;
}

}  // namespace Zorv
