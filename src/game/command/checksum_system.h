// The comparison of the machines' synchronisation checksums. Every machine reports its
// checksum to the host every 100 ticks; the host keeps the first report of each such tick and,
// at the first report that differs from it, announces a sync error, upon which every machine
// writes its whole simulation state into a sync file for comparison. The same file form serves
// the snapshots around saving, loading and recording.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

class File;
class Galaxy;

class SyncErrorInfo : public Archivable {
public:
    // "isDetected", "playerIndexA", "playerIndexB", "tick".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Bool(u"isDetected", isDetected);
        io.Int(u"playerIndexA", playerIndexA);
        io.Int(u"playerIndexB", playerIndexB);
        io.Int(u"tick", tick);
    }

    bool isDetected = false;
    int playerIndexA = -1;
    int playerIndexB = -1;
    int tick = -1;
};

class CheckSumSystem {
public:
    // The reports are compared per this many ticks.
    static constexpr int kTickFrequency = 100;
    // The room the table takes at the first report (a game's first hours, without growing).
    static constexpr int kReservedReports = 10000;

    CheckSumSystem() = default;
    CheckSumSystem(const CheckSumSystem&) = delete;
    CheckSumSystem& operator=(const CheckSumSystem&) = delete;

    // The checksum the tick driver computed last (kept by the game object).
    static int GetCheckSum();
    // The game's sync log, or null.
    static File* GetSyncLog();

    // The host's comparison of one report. Reports for a negative tick or for a tick beyond
    // those the host has scheduled are dropped (reported), so the table stays bounded. True
    // when the report differs from the first one of its tick: the sync error is then sent.
    bool CompareReport(int playerIndex, int gameTimeTick, int checkSum);
    // The last tick any machine can have run: the current tick, the ticks the host has queued
    // ahead and the two of the lock step. Reports of later ticks come from no real machine.
    static int GetLastScheduledTick();
    // The first sync error of the game: stores it, writes this machine's sync file
    // "SyncError-Tick%d-Player%d%s" and shows "Saved SyncError: %s". A later one changes
    // nothing.
    void OnSyncErrorDetected(const SyncErrorInfo& info, Galaxy* galaxy);

    // Writes "<Checksum folder><name>.txt": "VyreArchiveVersion", the info as "SyncErrorInfo"
    // when given, the galaxy's saved-game contents without presentation-only values, then
    // the checksum lines. The path goes to the buffer; false (reported) when the file cannot
    // be written.
    static bool WriteSyncFile(StringLibrary::Buffer path, const Char* name, Galaxy& galaxy, const SyncErrorInfo* info);
    // "Tick:%d", "CheckSum:%d", "DRandomStream:%d", "Galaxy:%d" and the galaxy's listing.
    static void PrintCheckSums(File* file, const Galaxy& galaxy);
    // With "SaveCheckSumSnapShotsOnSave" on: the sync file "SnapShot-%s-%s" without info.
    static bool SaveSnapShot(Galaxy& galaxy, const Char* a, const Char* b);

    // Stopping the simulation: no error, no reports.
    void Reset();

    const SyncErrorInfo& GetSyncErrorInfo() const { return syncErrorInfo; }
    const DynamicVector<int>& GetReportedCheckSums() const { return reportedCheckSums; }
    int GetFirstReportingPlayerIndex() const { return firstReportingPlayerIndex; }

private:
    SyncErrorInfo syncErrorInfo;
    DynamicVector<int> reportedCheckSums;
    int firstReportingPlayerIndex = -1;
};

// The game's checksum system (with its command system); null without a game object.
CheckSumSystem* GetCheckSumSystem();

}  // namespace Zorv
