/*
 * Keeps the recording of a running game and turns a recording back into a game. StartRecord saves
 * the starting state to a cache file; WriteRecordFile later copies that cache into the recording
 * and appends the checksums held here and the clumps held by the command system. StartPlayback
 * reads the same three parts in the same order, and ReadRecordData handles the last two. Both
 * starts expect an idle system, so Reset has to run between one game and the next. The clumps stay
 * in the command system's list throughout; this code only fills, reads or empties that list.
 */
#include "game/command/game_record_system.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/archive/cache_archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/directories.h"
#include "engine/file/file.h"
#include "engine/file/file_system.h"
#include "engine/network/network_system.h"
#include "engine/platform/file_operations.h"
#include "engine/platform/file_system.h"
#include "game/command/checksum_system.h"
#include "game/command/command_system.h"
#include "game/core/game_session.h"
#include "game/core/game_save_system.h"
#include "game/core/game_save_system.h"
#include "game/galaxy/galaxy_setup.h"

namespace Zorv {

GameRecordSystem* g_GameRecordSystem = nullptr;

namespace {

// In the binary form a tick's checksum is one 32-bit value; a clump holds at least its
// execute tick and its command count.
constexpr int kMinBytesPerTick = 4;
constexpr int kMinBytesPerClump = 8;

// An empty folder name, as from a path that names only a file, is left alone.
void MakeFolderOf(const Char* folder) {
    if (folder[0] != 0 && !Platform::IsDirectory(folder)) Platform::CreateDirectory(folder);
}

// The folder a file is written into exists afterwards (the record folders are made on
// first use).
void MakeFolderOfFile(const Char* path) {
    FixedString<260> drive, directory, name, extension, folder;
    FileSystem::SplitPath(path, drive.GetBuffer(), directory.GetBuffer(), name.GetBuffer(), extension.GetBuffer());
    folder = drive.CStr();
    folder.Append(directory.CStr());
    // Trailing separators are cut off, so "C:\Records\" is tested and created as "C:\Records". The
    // loop stops at one character, which keeps a lone "/" for the root.
    int length = folder.GetLength();
    Char* text = folder.Data();
    while (length > 1 && (text[length - 1] == u'\\' || text[length - 1] == u'/')) text[--length] = 0;
    MakeFolderOf(folder.CStr());
}

int GetGameTick() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0; }

// The game state into the cache file as a record file; false when it could not be written.
bool WriteStartCache(const Char* path, Galaxy& galaxy) {
    CacheArchive cache;
    cache.OpenWriteFile(path);
    if (!cache.IsOpen()) return false;
    GameSaveSystem::WriteGameState(cache, galaxy);
    cache.CloseWriteFile();
    // Asked after the file is closed, so an error raised while closing counts as well.
    return !cache.HasFailed();
}

// Whether the file holds exactly the bytes (it is read in blocks beside them).
bool FileHoldsBytes(const Char* path, const std::string& bytes) {
    if (!Platform::PathExists(path)) return false;
    File* file = File::Open(path, FileAccess::Read, FileTranslation::Binary);
    if (file == nullptr) return false;
    // The lengths are compared first: a longer file that merely begins with the same bytes is not
    // a match, and no block is allocated or read when they differ.
    bool same = file->BytesLeft() == static_cast<int64_t>(bytes.size());
    constexpr size_t kBlock = 64 * 1024;
    const std::unique_ptr<char[]> block(same ? new char[kBlock] : nullptr);
    for (size_t done = 0; same && done < bytes.size();) {
        // 150000 bytes are compared as 65536, 65536 and 18928. A short read counts as a
        // difference, and empty bytes match an empty file without a single pass.
        const size_t n = bytes.size() - done < kBlock ? bytes.size() - done : kBlock;
        same = file->ReadBytes(block.get(), n) == n && std::memcmp(block.get(), bytes.data() + done, n) == 0;
        done += n;
    }
    File::Close(file);
    return same;
}

// A start's cache kept from an earlier write, into the cache file as it was (a file that
// already holds it, as after the same start before, is left as it is).
bool WriteKeptStartCache(const Char* path, const std::string& bytes) {
    if (FileHoldsBytes(path, bytes)) return true;
    // A read-only file would refuse to be opened for writing.
    if (Platform::PathExists(path)) Platform::SetFileAttributesNormal(path);
    File* file = File::Open(path, FileAccess::Write, FileTranslation::Binary);
    if (file == nullptr) return false;
    // The bytes go out as one item of their full size, so a result of 1 means all of them were
    // taken. With no bytes there is no item to count, and the opened, empty file is already right.
    const bool written = bytes.empty() || file->Write(bytes.data(), bytes.size(), 1) == 1;
    // Buffered bytes may reach the disk only now, so a full disk can show up here although the
    // write itself succeeded.
    const bool flushed = file->Flush();
    File::Close(file);
    return written && flushed;
}

}  // namespace

// The command system handed to StartRecord or StartPlayback wins over the game object's. The
// result is null when there is neither, and callers have to check for that.
CommandSystem* GameRecordSystem::GetCommands() const {
    if (commandSystem != nullptr) return commandSystem;
    return g_Game != nullptr ? g_Game->GetCommandSystem() : nullptr;
}

const Char* GameRecordSystem::GetCacheFileName(StringLibrary::Buffer destination) const {
    return GetCacheFileName(destination, g_Core != nullptr && g_Core->IsSecondInstance());
}

const Char* GameRecordSystem::GetCacheFileName(StringLibrary::Buffer destination, bool secondInstance) {
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::Cache);
    FileSystem::CombinePath(destination, folder.CStr(),
                            secondInstance ? u"AutoRecord - copy.cache" : u"AutoRecord.cache");
    return destination.m_Buffer;
}

void GameRecordSystem::CheckIsIdle() const {
    ZV_ASSERT_MSG(mode == GameRecordMode::Invalid, u"mode == GameRecordMode::Invalid");
    ZV_ASSERT_MSG(savedTickCheckSums.empty(), u"savedTickCheckSums.Size() == 0");
    ZV_ASSERT_MSG(startTick == -1, u"startTick == -1");
}

// Clears only what this object holds. The clumps belong to the command system and stay in its
// list, so whoever wants them gone deletes them separately, as StartPlayback does after a failed
// read.
void GameRecordSystem::Reset() {
    mode = GameRecordMode::Invalid;
    startTick = -1;
    savedTickCheckSums.clear();
    playbackSimulationUpdateCount = 0;
    autoRecordTimeStamp = u"";
    recordFileName = u"";
    commandSystem = nullptr;
    nextStartCache.reset();
}

bool GameRecordSystem::StartRecord(Galaxy& galaxy, CommandSystem* commands) {
    CheckIsIdle();
    commandSystem = commands;
    LocalDateTime now{};
    localTimeSource(now);
    // Month, day, hour and minute take two digits each: 5 March, 14:07 gives "03051407" and the
    // name "AutoRecord-03051407". The year and the seconds are not part of it.
    autoRecordTimeStamp.Format(u"%s%s%02d%02d%02d%02d%s", u"", u"", static_cast<int>(now.month),
                               static_cast<int>(now.day), static_cast<int>(now.hour), static_cast<int>(now.minute),
                               u"");
    FixedString<260> name;
    name.Format(u"AutoRecord-%s%s", autoRecordTimeStamp.CStr(), u"");
    NetworkSystem* network = GetGameNetworkSystem();
    // The connection state at the start decides the file type for the whole recording, since
    // recordFileName is made only once, here.
    const bool connected = network != nullptr && network->GetGameClient().GetConnectStatus() == GameClient::Connected;
    const int type = connected ? GameSaveType::AutoRecordMultiPlayer : GameSaveType::AutoRecordSinglePlayer;
    GameSaveSystem::GetFullFileName(recordFileName.GetBuffer(), name.CStr(), type, true);

    FixedString<260> cachePath;
    GetCacheFileName(cachePath.GetBuffer());
    FixedString<260> cacheFolder;
    Directories::GetPath(cacheFolder.GetBuffer(), Directories::Cache);
    MakeFolderOf(cacheFolder.CStr());
    bool cached = false;
    if (nextStartCache != nullptr) {
        cached = WriteKeptStartCache(cachePath.CStr(), *nextStartCache);
        // Dropped whether or not the write succeeded, so that a later start cannot pick up the
        // state of an earlier one.
        nextStartCache.reset();
    } else {
        cached = WriteStartCache(cachePath.CStr(), galaxy);
    }
    if (!cached) {
        // A stale cache of an earlier game must not pass as this game's start.
        Platform::RemoveFile(cachePath.CStr());
        Error(u"The recording cache '%s' could not be written; a recording of this game will lack its start.\n",
              cachePath.CStr());
    }
    mode = GameRecordMode::Recording;
    startTick = GetGameTick();
    CheckSumSystem::SaveSnapShot(galaxy, u"Recording", u"StartRecord");
    return cached;
}

bool GameRecordSystem::WriteRecordFile(const Char* path) {
    ZV_ASSERT_MSG(mode == GameRecordMode::Recording, u"mode == GameRecordMode::Recording");
    if (mode != GameRecordMode::Recording || path == nullptr || path[0] == 0) return false;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    if (archives == nullptr) return false;
    // Without the cached start the file could never be played back: nothing is written.
    FixedString<260> cachePath;
    GetCacheFileName(cachePath.GetBuffer());
    // Opened before the target is created, so a missing cache leaves a file already standing at
    // the path untouched.
    File* cache = File::Open(cachePath.CStr(), FileAccess::Read, FileTranslation::Binary);
    ZV_ASSERT_MSG(cache != nullptr, u"file != 0");
    if (cache == nullptr) {
        Error(u"The recording '%s' was not written: the recording cache '%s' is missing.\n", path, cachePath.CStr());
        return false;
    }
    // Any value other than 1, and missing settings too, gives the text form.
    const ArchiveType form = g_Settings != nullptr && g_Settings->GetInt(kSettingRecordedGameFileFormat) == 1
                                 ? ArchiveType::Binary
                                 : ArchiveType::Text;
    MakeFolderOfFile(path);
    Archive* archive = archives->CreateWriteArchive(path, true, form);
    if (archive == nullptr) {
        File::Close(cache);
        Error(u"The recording '%s' could not be created.\n", path);
        return false;
    }
    const bool replayed = CacheArchive::Replay(cache, *archive);
    File::Close(cache);
    if (!replayed) {
        // Closed first, because Windows does not normally delete a file that is still open. The
        // half-copied file is then removed so that it cannot be mistaken for a recording.
        archives->CloseArchive(archive);
        Platform::RemoveFile(path);
        Error(u"The recording '%s' was not written: the recording cache '%s' could not be read.\n", path,
              cachePath.CStr());
        return false;
    }
    int tickCount = static_cast<int>(savedTickCheckSums.size());
    archive->WriteInt(u"CheckSumTickCount", tickCount);
    FixedString<32> label;
    for (int i = 0; i < tickCount; ++i) {
        // The labels count entries of the list from 0 and do not carry the game tick.
        // ReadRecordData builds the same labels, so both formats must stay equal.
        label.Format(u"Tick:%d", i);
        const int value = savedTickCheckSums[static_cast<size_t>(i)];
        archive->WriteInt(label.CStr(), value);
    }
    CommandSystem* commands = GetCommands();
    int clumpCount = commands != nullptr ? commands->GetSimulationCommandClumps().Size() : 0;
    // The key's spelling is part of the file format. ReadRecordData asks for exactly this text and
    // takes a text file without it as having no clumps, so a spelling changed on one side would
    // silently drop every batch.
    archive->WriteInt(u"simulatonCommandClumpCount", clumpCount);
    for (int i = 0; i < clumpCount; ++i) {
        archive->WriteObject(u"simulationCommandClump", *commands->GetSimulationCommandClumps()[i]);
    }
    // Read before CloseArchive, after which the archive pointer is not used again.
    const bool written = !archive->HasFailed();
    archives->CloseArchive(archive);
    if (!written) Error(u"The recording '%s' could not be written completely.\n", path);
    return written;
}

bool GameRecordSystem::ReadRecordData(Archive& archive) {
    ArchiveReader io(archive);
    int tickCount = -1;
    io.Count(u"CheckSumTickCount", tickCount, kMinBytesPerTick);
    // Cleared before the failure test, so a refused count leaves no checksums of an earlier read
    // behind.
    savedTickCheckSums.clear();
    if (archive.HasFailed()) return false;
    // The count has been checked against the bytes left.
    savedTickCheckSums.reserve(static_cast<size_t>(tickCount));
    FixedString<32> label;
    for (int i = 0; i < tickCount && !archive.HasFailed(); ++i) {
        label.Format(u"Tick:%d", i);
        int value = -1;
        archive.ReadInt(label.CStr(), value);
        savedTickCheckSums.push_back(value);
    }
    CommandSystem* commands = GetCommands();
    // Clumps have no other place to go, so without a command system the data is refused and the
    // checksums just read are dropped with it.
    if (commands == nullptr) {
        savedTickCheckSums.clear();
        return false;
    }
    DynamicVector<CommandSystem::SimulationCommandClump*>& clumps = commands->GetSimulationCommandClumps();
    ZV_ASSERT_MSG(clumps.Size() == 0, u"simulationCommandClumps.Size() == 0");
    // A file without the key (text form) has no clumps.
    int clumpCount = 0;
    io.Count(u"simulatonCommandClumpCount", clumpCount, kMinBytesPerClump);
    // In 64 bits: a saved game's tick is any int, the lowest one too.
    int64_t previousTick = static_cast<int64_t>(GetGameTick()) - 1;
    // Kept apart from the archive's failure flag, because a clump out of order is well-formed data
    // that the archive itself does not object to.
    bool ordered = true;
    // At game tick 100 previousTick starts at 99: clumps due at 100 and 103 are accepted, and a
    // second one due at 103 is refused.
    for (int i = 0; i < clumpCount && !archive.HasFailed(); ++i) {
        // The unique_ptr frees the clump, and through its destructor its commands, on either break
        // below. Only release() passes it to the list, which holds plain pointers.
        auto clump = std::make_unique<CommandSystem::SimulationCommandClump>();
        archive.ReadObject(u"simulationCommandClump", *clump);
        if (archive.HasFailed()) break;
        // The command system runs the clumps in list order, one per tick: a clump out of
        // order or before the start would hold back every later one.
        if (clump->executeTick <= previousTick) {
            Error(u"The recording's clump %d is due at tick %d, not after tick %lld; the recording is refused.\n", i,
                  clump->executeTick, static_cast<long long>(previousTick));
            ordered = false;
            break;
        }
        previousTick = clump->executeTick;
        clumps.Add(clump.release());
    }
    if (archive.HasFailed() || !ordered) {
        // The list was expected to be empty on entry, so everything in it came from this read and
        // can be deleted. One bad clump thus discards the good ones before it.
        for (CommandSystem::SimulationCommandClump* clump : clumps) delete clump;
        clumps.Clear();
        savedTickCheckSums.clear();
        return false;
    }
    return true;
}

bool GameRecordSystem::StartPlayback(const Char* path, Galaxy& galaxy, CommandSystem* commands) {
    CheckIsIdle();
    // Set before the reading, because ReadRecordData finds the clump list through GetCommands.
    commandSystem = commands;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    const bool exists = path != nullptr && path[0] != 0 && FileSystem::Exists(path);
    Archive* archive = exists && archives != nullptr ? archives->OpenReadArchive(path, true) : nullptr;
    if (archive == nullptr) {
        Error(u"The recording '%s' could not be opened.\n", path != nullptr ? path : u"");
        commandSystem = nullptr;
        return false;
    }
    // The state comes first in the file and has to be loaded first, since ReadRecordData measures
    // the clumps against the game tick as it then stands. Nothing here undoes what was loaded into
    // the galaxy when a later step fails, so a caller that gets false should not go on with that
    // galaxy.
    bool read = GameSaveSystem::ReadGameState(*archive, galaxy);
    if (read) read = ReadRecordData(*archive);
    if (read) read = !archive->HasFailed();
    archives->CloseArchive(archive);
    if (!read) {
        Error(u"The recording '%s' could not be read.\n", path);
        // Must come before Reset, which clears commandSystem: afterwards GetCommands could only
        // return the game object's system, perhaps a different one.
        if (CommandSystem* owner = GetCommands()) {
            for (CommandSystem::SimulationCommandClump* clump : owner->GetSimulationCommandClumps()) delete clump;
            owner->GetSimulationCommandClumps().Clear();
        }
        Reset();
        return false;
    }
    CheckSumSystem::SaveSnapShot(galaxy, u"Recording", u"StartPlayback");
    mode = GameRecordMode::Playing;
    startTick = GetGameTick();
    // One simulation update is played for each recorded checksum.
    playbackSimulationUpdateCount = static_cast<int>(savedTickCheckSums.size());
    ZV_LOG(u"GameRecordSystem: StartUp PlayBack [%s][NumTicks=%d]\n", path, playbackSimulationUpdateCount);
    if (IGameEndNotices* chat = GetGameEndNotices()) {
        // Each update counts as 0.01 seconds, so 1250 of them are announced as "12.50".
        const float seconds = static_cast<float>(playbackSimulationUpdateCount) * 0.01f;
        FixedString<64> length;
        length.Format(u"%.2f", static_cast<double>(seconds));
        chat->AddChatMessage(u"IDS_NOTIFY_RECORDED_GAME_PLAYBACK_STARTED", length.CStr());
    }
    return true;
}

}  // namespace Zorv
