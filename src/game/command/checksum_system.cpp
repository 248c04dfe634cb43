/*
 * Finds out whether the machines of a game still compute the same state, and writes that state to
 * a text file when they do not. CompareReport fills a table with the first checksum of each
 * reported tick and returns true on a mismatch; OnSyncErrorDetected then stores the error and
 * writes the file. Once an error is stored, further reports and errors are ignored until Reset.
 * SaveSnapShot uses the same writer without an error.
 */
#include "game/command/checksum_system.h"

#include <cstdint>

#include "engine/archive/file_archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/directories.h"
#include "engine/file/file.h"
#include "engine/file/file_system.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/core/game_session.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/core/hud_chat_window.h"

namespace Zorv {

namespace {

constexpr int kSettingSaveCheckSumSnapShotsOnSave = 44;

int CurrentTick() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0; }

}  // namespace

CheckSumSystem* GetCheckSumSystem() {
    return g_Game != nullptr && g_Game->GetCommandSystem() != nullptr ? &g_Game->GetCommandSystem()->GetCheckSumSystem() : nullptr;
}

int CheckSumSystem::GetCheckSum() { return g_Game != nullptr ? g_Game->GetCurrentCheckSum() : 0; }

File* CheckSumSystem::GetSyncLog() { return g_Game != nullptr ? g_Game->GetSyncLog() : nullptr; }

// A negative queue counts as 0. The sum is made in 64 bits and capped at INT32_MAX, so it cannot
// overflow: at tick 250 with 5 ticks queued the result is 257.
int CheckSumSystem::GetLastScheduledTick() {
    const int ticksQueued = g_Game != nullptr ? g_Game->GetMultiplayerPacing().serverUpdateTicksQueued : 0;
    const int64_t queued = ticksQueued > 0 ? ticksQueued : 0;
    const int64_t last = static_cast<int64_t>(CurrentTick()) + queued + 2;
    return last < INT32_MAX ? static_cast<int>(last) : INT32_MAX;
}

bool CheckSumSystem::CompareReport(int playerIndex, int gameTimeTick, int checkSum) {
    ZV_ASSERT_MSG(gameTimeTick % kTickFrequency == 0, u"tick % tickFrequency == 0");
    // After the first error the states have already parted, so more mismatches would tell nothing
    // new.
    if (syncErrorInfo.isDetected) return false;
    // No machine can have run beyond the ticks the host has scheduled; anything else would
    // only grow the table.
    const int lastScheduledTick = GetLastScheduledTick();
    // A negative tick would give a negative index, and a far one would make the loop below fill
    // the table up to it.
    if (gameTimeTick < 0 || gameTimeTick > lastScheduledTick) {
        ZV_LOG(u"CheckSumSystem: dropped the report of player %d for tick %d.\n", playerIndex, gameTimeTick);
        return false;
    }
    // Tick 300 gives index 3; if it comes first, entries 0 to 2 are filled with -1, which marks a
    // tick without a report.
    const int k = gameTimeTick / kTickFrequency;
    if (reportedCheckSums.MaxSize() == 0) reportedCheckSums.Reserve(kReservedReports, false);
    while (reportedCheckSums.Size() <= k) reportedCheckSums.Add(-1);
    // Taken only after the table has grown, since growing can move its elements.
    int& entry = reportedCheckSums[k];
    if (entry == -1) {
        entry = checkSum;
        firstReportingPlayerIndex = playerIndex;
        return false;
    }
    return entry != checkSum;
}

void CheckSumSystem::OnSyncErrorDetected(const SyncErrorInfo& info, Galaxy* galaxy) {
    ZV_ASSERT_MSG(info.isDetected, u"_info.isDetected");
    // Without a galaxy nothing is stored, so a later call can still record the error.
    if (syncErrorInfo.isDetected || galaxy == nullptr) return;
    syncErrorInfo = info;
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    FixedString<128> name;
    // At tick 1200 for player 2 in a playback this gives "SyncError-Tick1200-Player2-Playback";
    // without a player system the player is -1.
    name.Format(u"SyncError-Tick%d-Player%d%s", CurrentTick(), players != nullptr ? players->GetActivePlayerIndex() : -1,
                IsPlayingBackRecordedGame() ? u"-Playback" : u"");
    FixedString<260> path;
    // A file that cannot be written is skipped; the line names its path all the same.
    WriteSyncFile(path.GetBuffer(), name.CStr(), *galaxy, &info);
    FixedString<300> line;
    line.Format(u"Saved SyncError: %s", path.CStr());
    AddChatTextLine(line.CStr());
}

bool CheckSumSystem::WriteSyncFile(StringLibrary::Buffer path, const Char* name, Galaxy& galaxy,
                                   const SyncErrorInfo* info) {
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::Checksum);
    FixedString<260> fileName;
    fileName.Format(u"%s.txt", name);
    // The path is filled in before the file is opened, so the caller has it on failure too.
    FileSystem::CombinePath(path, folder.CStr(), fileName.CStr());
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    Archive* archive = archives != nullptr ? archives->CreateWriteArchive(path.m_Buffer, true, ArchiveType::Text) : nullptr;
    if (archive == nullptr) {
        Error(u"The sync file '%s' could not be written.\n", path.m_Buffer);
        return false;
    }
    if (info != nullptr) {
        // WriteContents is not const, hence the copy of the const info.
        SyncErrorInfo copy = *info;
        archive->WriteObject(u"SyncErrorInfo", copy);
    }
    // The file holds the simulation state only.
    const bool savedUserInterfaceState = EntityArchive::IsUserInterfaceStateSaved();
    // The setting is shared, so the earlier value is put back right after the state is written; a
    // return in between would leave it off for later saves.
    EntityArchive::SetUserInterfaceStateSaved(false);
    GameSaveSystem::WriteGameState(*archive, galaxy);
    EntityArchive::SetUserInterfaceStateSaved(savedUserInterfaceState);
    PrintCheckSums(archive->GetFile(), galaxy);
    // Asked before the archive is closed, as it must not be used afterwards.
    const bool written = !archive->HasFailed();
    archives->CloseArchive(archive);
    ZV_ASSERT_MSG(archives->GetOpenArchiveCount() >= 0, u"fileArchiveCount >= 0");
    if (!written) Error(u"The sync file '%s' could not be written.\n", path.m_Buffer);
    return written;
}

void CheckSumSystem::PrintCheckSums(File* file, const Galaxy& galaxy) {
    if (file == nullptr) return;
    File::WriteText(file, u"Tick:%d\n", CurrentTick());
    File::WriteText(file, u"CheckSum:%d\n", GetCheckSum());
    // A differing stream state shows that the machines' random draws have parted.
    File::WriteText(file, u"DRandomStream:%d\n", g_Core != nullptr ? g_Core->GetRandomStream(0).GetState() : 0);
    File::WriteText(file, u"Galaxy:%d\n", static_cast<int>(static_cast<int32_t>(galaxy.GetCheckSum(true))));
    galaxy.PrintCheckSums(file);
}

// False means either that the setting is off or that writing failed. A null part becomes empty:
// "Save" and null give "SnapShot-Save-".
bool CheckSumSystem::SaveSnapShot(Galaxy& galaxy, const Char* a, const Char* b) {
    if (g_Settings == nullptr || !g_Settings->GetBool(kSettingSaveCheckSumSnapShotsOnSave)) return false;
    FixedString<260> name;
    name.Format(u"SnapShot-%s-%s", a != nullptr ? a : u"", b != nullptr ? b : u"");
    FixedString<260> path;
    return WriteSyncFile(path.GetBuffer(), name.CStr(), galaxy, nullptr);
}

// Clearing the stored error lets CompareReport accept reports again; the table must go too, or a
// new game's ticks would be compared with the old game's checksums.
void CheckSumSystem::Reset() {
    syncErrorInfo = SyncErrorInfo();
    reportedCheckSums.Clear();
    firstReportingPlayerIndex = -1;
}

}  // namespace Zorv
