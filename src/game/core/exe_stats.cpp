/*
 * Builds, transfers and compares the fingerprint of a build, and holds the settings a host passes
 * to a networked game. Compute fills the fingerprint, and HostExeInfo joins it with a snapshot of
 * the current settings. HostSessionSettings::Take then checks those settings against a table of
 * ranges, after which GetInt and GetBool answer from the accepted ones and fall back to the local
 * settings for the rest. FindExeStatsDifference works on two fingerprints alone and returns the
 * text key of the first mismatch.
 */
#include "game/core/exe_stats.h"

#include "engine/archive/archive_io.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"

namespace Zorv {

// One body serves both directions, so the keys and their order cannot drift apart between reading
// and writing.
template <class Io>
void ExeStats::Transfer(Io& io) {
    io.String(u"gameVersionString", gameVersionString);
    io.Int(u"exeCheckSum", exeCheckSum);
    io.Int(u"meshCheckSum", meshCheckSum);
    io.Int(u"gameInfoCheckSum", gameInfoCheckSum);
    io.String(u"modName", modName);
    io.Int(u"modCheckSum", modCheckSum);
}

void ExeStats::ReadContents(Archive& archive) { TransferRead(*this, archive); }

namespace {
constexpr int kMeshFolderIndex = 4;
constexpr int kGameInfoFolderIndex = 12;
}  // namespace

int32_t GetFolderValue(const Char* folder) {
    FileSystem::FileInfoList files;
    FileSystem::FindFiles(&files, folder, u".*", false, 1, true);
    // Starting from the file count lets even an empty file change the value: files of 10, 20 and 0
    // bytes give 3 + 30 = 33. Names and contents do not enter.
    uint32_t value = static_cast<uint32_t>(files.Size());
    for (const FileSystem::FileInfo& info : files) value += FileSystem::GetFileSize(info.fileName.CStr());
    return static_cast<int32_t>(value);
}

// Null inputs are accepted: a null version text becomes empty, a null program path gives 0, and
// without dataFiles the mesh and mod sums stay 0.
void ExeStats::Compute(const Char* versionText, const Char* programPath, DataFileSystem* dataFiles,
                       int32_t definitionCheckSum) {
    gameVersionString = versionText != nullptr ? versionText : u"";
    exeCheckSum = programPath != nullptr ? static_cast<int32_t>(FileSystem::GetFileSize(programPath)) : 0;
    gameInfoCheckSum = definitionCheckSum;
    modName = u"";
    // The sums are unsigned because wrapping is well defined there, while signed overflow is not;
    // they are converted to the signed fields only at the end.
    uint32_t meshes = 0;
    uint32_t mods = 0;
    if (dataFiles != nullptr) {
        for (const FixedString<260>& root : dataFiles->GetDataFolders()) {
            FixedString<260> folder;
            FileSystem::CombinePath(folder.GetBuffer(), root.CStr(), Directories::GetPath(kMeshFolderIndex));
            // The roots are added without a weight, so their order does not affect the result,
            // unlike that of the mods below.
            meshes += static_cast<uint32_t>(GetFolderValue(folder.CStr()));
        }
        for (int i = 0; i < dataFiles->GetEnabledMods().Size(); ++i) {
            FixedString<260> gameInfo, mesh;
            dataFiles->GetModFolder(gameInfo.GetBuffer(), i, Directories::GetPath(kGameInfoFolderIndex));
            dataFiles->GetModFolder(mesh.GetBuffer(), i, Directories::GetPath(kMeshFolderIndex));
            const uint32_t value = static_cast<uint32_t>(GetFolderValue(gameInfo.CStr())) +
                                   static_cast<uint32_t>(GetFolderValue(mesh.CStr()));
            // The weight makes the order of the enabled mods count: values 100 and 40 give 1 * 100
            // + 2 * 40 = 180, and swapped they give 1 * 40 + 2 * 100 = 240.
            mods += static_cast<uint32_t>(i + 1) * value;
        }
    }
    meshCheckSum = static_cast<int32_t>(meshes);
    modCheckSum = static_cast<int32_t>(mods);
}
void ExeStats::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// Delegating means that a default-built record also picks up the current settings, not just the
// member initialisers.
HostExeInfo::HostExeInfo() : HostExeInfo(ExeStats(), u"") {}

HostExeInfo::HostExeInfo(const ExeStats& stats, const Char* savedGameName) : exeStats(stats) {
    savedGameFileName = savedGameName != nullptr ? savedGameName : u"";
    // On this return the member initialisers stand. They equal the defaultValue column of
    // kHostSettingRows, and the two have to be changed together.
    if (g_Settings == nullptr || !g_Settings->IsSetup()) return;
    calculateCheckSumTickFrequency = g_Settings->GetInt(kSettingCalculateCheckSumTickFrequency);
    calculateCheckSumDetail = g_Settings->GetInt(kSettingCalculateCheckSumDetail);
    saveCheckSumSnapShotsInGameTickFrequency = g_Settings->GetInt(kSettingSaveCheckSumSnapShotsInGameTickFrequency);
    isCheckSumLoggingOn = g_Settings->GetBool(kSettingIsCheckSumLoggingOn);
    isAutoSaveOn = g_Settings->GetBool(kSettingIsAutoSaveOn);
    autoSaveTickFrequency = g_Settings->GetInt(kSettingAutoSaveTickFrequency);
    isGameServerMigrationEnabled = g_Settings->GetBool(kSettingIsGameServerMigrationEnabled);
}

template <class Io>
void HostExeInfo::Transfer(Io& io) {
    io.Object(u"exeStats", exeStats);
    io.String(u"savedGameFileName", savedGameFileName);
    io.Int(u"calculateCheckSumTickFrequency", calculateCheckSumTickFrequency);
    io.Int(u"calculateCheckSumDetail", calculateCheckSumDetail);
    io.Int(u"saveCheckSumSnapShotsInGameTickFrequency", saveCheckSumSnapShotsInGameTickFrequency);
    io.Bool(u"isCheckSumLoggingOn", isCheckSumLoggingOn);
    io.Bool(u"isAutoSaveOn", isAutoSaveOn);
    io.Int(u"autoSaveTickFrequency", autoSaveTickFrequency);
    io.Bool(u"isGameServerMigrationEnabled", isGameServerMigrationEnabled);
}

void HostExeInfo::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void HostExeInfo::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

namespace {

struct HostSettingRow {
    int settingIndex;
    const Char* key;
    int minimum;
    int maximum;
    int defaultValue;  // until the settings are set up
};

// Tick frequencies up to a million keep the autosave period (the value times 100 ticks)
// inside a 32-bit tick count; the checksum detail has the levels 0 to 3.
constexpr int kMaxTickFrequency = 1000000;
// The row number is also the index into offered, isTaken and values, so all four must keep the
// same order. An added row needs those arrays and the loops over 7 widened as well.
const HostSettingRow kHostSettingRows[7] = {
    {kSettingCalculateCheckSumTickFrequency, u"CalculateCheckSumTickFrequency", 0, kMaxTickFrequency, 50},
    {kSettingCalculateCheckSumDetail, u"CalculateCheckSumDetail", 0, 3, 2},
    {kSettingSaveCheckSumSnapShotsInGameTickFrequency, u"SaveCheckSumSnapShotsInGameTickFrequency", 0, kMaxTickFrequency, 0},
    {kSettingIsCheckSumLoggingOn, u"IsCheckSumLoggingOn", 0, 1, 0},
    {kSettingIsAutoSaveOn, u"IsAutoSaveOn", 0, 1, 1},
    {kSettingAutoSaveTickFrequency, u"AutoSaveTickFrequency", 0, kMaxTickFrequency, 150},
    {kSettingIsGameServerMigrationEnabled, u"IsGameServerMigrationEnabled", 0, 1, 1},
};

int FindHostSettingRow(int settingIndex) {
    for (int i = 0; i < 7; ++i) {
        if (kHostSettingRows[i].settingIndex == settingIndex) return i;
    }
    return -1;
}

}  // namespace

// Each row is judged by itself, so one refusal does not undo the others: a detail of 4 fails its
// range 0..3, the six remaining values are still taken if they fit, and the result is false.
bool HostSessionSettings::Take(const HostExeInfo& host) {
    const int32_t offered[7] = {
        host.calculateCheckSumTickFrequency,
        host.calculateCheckSumDetail,
        host.saveCheckSumSnapShotsInGameTickFrequency,
        host.isCheckSumLoggingOn ? 1 : 0,
        host.isAutoSaveOn ? 1 : 0,
        host.autoSaveTickFrequency,
        host.isGameServerMigrationEnabled ? 1 : 0,
    };
    bool allTaken = true;
    for (int i = 0; i < 7; ++i) {
        const HostSettingRow& row = kHostSettingRows[i];
        if (offered[i] < row.minimum || offered[i] > row.maximum) {
            ZV_LOG(u"Refused the host's setting %s: %d is outside %d..%d.\n", row.key, static_cast<int>(offered[i]),
                   row.minimum, row.maximum);
            allTaken = false;
            continue;
        }
        isTaken[i] = true;
        values[i] = offered[i];
    }
    return allTaken;
}

int HostSessionSettings::GetInt(int settingIndex) const {
    const int row = FindHostSettingRow(settingIndex);
    if (row >= 0 && isTaken[row]) return values[row];
    // Before the settings are set up the table's default answers; a setting outside the seven has
    // no row and gives 0.
    if (g_Settings == nullptr || !g_Settings->IsSetup()) return row >= 0 ? kHostSettingRows[row].defaultValue : 0;
    // The data type picks the getter, and a boolean becomes 0 or 1, which is what lets GetBool be
    // built on this method.
    return g_Settings->GetDataType(settingIndex) == DataType::BOOL ? (g_Settings->GetBool(settingIndex) ? 1 : 0)
                                                                  : g_Settings->GetInt(settingIndex);
}

bool HostSessionSettings::IsTaken(int settingIndex) const {
    const int row = FindHostSettingRow(settingIndex);
    return row >= 0 && isTaken[row];
}

bool HostSessionSettings::GetBool(int settingIndex) const { return GetInt(settingIndex) != 0; }

void HostSessionSettings::Clear() {
    for (int i = 0; i < 7; ++i) {
        isTaken[i] = false;
        values[i] = 0;
    }
}

const Char* FindExeStatsDifference(const ExeStats& mine, const ExeStats& host) {
    if (!(mine.gameVersionString == host.gameVersionString.CStr())) return u"IDS_NETWORKERROR_GAMEVERSIONDIFFERFROMHOST";
    if (mine.exeCheckSum != host.exeCheckSum) return u"IDS_NETWORKERROR_EXEDIFFERFROMHOST";
    if (!(mine.modName == host.modName.CStr())) {
        // The names are known to differ here, so at most one of them is empty. An empty host name
        // means that only this side has a mod name, and past both tests two non-empty names
        // differ.
        if (host.modName.GetLength() == 0) return u"IDS_NETWORKERROR_HOSTISNOTRUNNINGMOD";
        if (mine.modName.GetLength() == 0) return u"IDS_NETWORKERROR_HOSTISRUNNINGMOD";
        return u"IDS_NETWORKERROR_MODNAMEDIFFERSFROMHOST";
    }
    // Compute leaves modName empty, so two fingerprints straight from it pass the name test, and a
    // difference in their mods shows up here.
    if (mine.modCheckSum != host.modCheckSum) return u"IDS_NETWORKERROR_MODCHECKSUMDIFFERSFROMHOST";
    if (mine.meshCheckSum != host.meshCheckSum) return u"IDS_NETWORKERROR_MESHESDIFFERFROMHOST";
    if (mine.gameInfoCheckSum != host.gameInfoCheckSum) return u"IDS_NETWORKERROR_GAMEINFODIFFERFROMHOST";
    return nullptr;
}

}  // namespace Zorv
