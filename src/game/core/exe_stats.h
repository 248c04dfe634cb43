// The fingerprint of the running build and its data, and what a host sends a joining client
// with it: the saved game to continue and the host's synchronisation, autosave and
// server-migration settings. Both travel as nested records of setup commands.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/string/string_library.h"

namespace Zorv {

class DataFileSystem;

class ExeStats : public Archivable {
public:
    ExeStats() = default;
    ExeStats(const ExeStats&) = default;
    ExeStats& operator=(const ExeStats&) = default;
    virtual ~ExeStats() = default;

    // "gameVersionString", "exeCheckSum", "meshCheckSum", "gameInfoCheckSum", "modName",
    // "modCheckSum".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io);

    // The fingerprint of a build: the version text, the size of the program file, the data
    // roots' "Mesh" folder values added up, the given checksum of the definition data, and
    // for the enabled mods numbered 1, 2, ... the number times the sum of the folder values of
    // the mod's "GameInfo" and "Mesh" folders. The mod name stays empty. Sums wrap at 32 bits.
    void Compute(const Char* versionText, const Char* programPath, DataFileSystem* dataFiles,
                 int32_t definitionCheckSum);

    FixedString<256> gameVersionString;
    int32_t exeCheckSum = 0;
    int32_t meshCheckSum = 0;
    int32_t gameInfoCheckSum = 0;
    FixedString<256> modName;
    int32_t modCheckSum = 0;
};

// The seven host settings a client plays by. Built from the current settings when they
// exist, else with the settings' defaults.
class HostExeInfo : public Archivable {
public:
    HostExeInfo();
    HostExeInfo(const ExeStats& stats, const Char* savedGameName);
    HostExeInfo(const HostExeInfo&) = default;
    HostExeInfo& operator=(const HostExeInfo&) = default;
    virtual ~HostExeInfo() = default;

    // "exeStats", "savedGameFileName", "calculateCheckSumTickFrequency",
    // "calculateCheckSumDetail", "saveCheckSumSnapShotsInGameTickFrequency",
    // "isCheckSumLoggingOn", "isAutoSaveOn", "autoSaveTickFrequency",
    // "isGameServerMigrationEnabled".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io);

    ExeStats exeStats;
    FixedString<256> savedGameFileName;
    int32_t calculateCheckSumTickFrequency = 50;
    int32_t calculateCheckSumDetail = 2;
    int32_t saveCheckSumSnapShotsInGameTickFrequency = 0;
    bool isCheckSumLoggingOn = false;
    bool isAutoSaveOn = true;
    int32_t autoSaveTickFrequency = 150;
    bool isGameServerMigrationEnabled = true;
};

// The host's settings as a client holds them for the one networked game: they come from
// another machine, so each is taken only within its range (an out-of-range value is reported
// and the local setting stays), and they live in the game setup, never in the user's
// settings, so a settings save never writes them.
struct HostSessionSettings {
    // Takes the host's values; false when any was refused.
    bool Take(const HostExeInfo& host);
    // The value this game plays by for one of the seven settings (by setting number): the
    // host's when taken, else the user's own (its default before the settings are set up).
    int GetInt(int settingIndex) const;
    bool GetBool(int settingIndex) const;
    // Whether the host's value of the setting (by setting number) is taken.
    bool IsTaken(int settingIndex) const;
    // Back to the user's own settings (a new game setup).
    void Clear();

    bool isTaken[7] = {};
    int32_t values[7] = {};
};

// The setting numbers of the seven host settings.
constexpr int kSettingCalculateCheckSumTickFrequency = 41;
constexpr int kSettingCalculateCheckSumDetail = 42;
constexpr int kSettingSaveCheckSumSnapShotsInGameTickFrequency = 43;
constexpr int kSettingIsCheckSumLoggingOn = 45;
constexpr int kSettingIsAutoSaveOn = 47;
constexpr int kSettingAutoSaveTickFrequency = 49;
constexpr int kSettingIsGameServerMigrationEnabled = 102;

// A folder value: the number of files below the folder plus their sizes (low 32 bits of each),
// wrapping at 32 bits; 0 for a folder that does not exist.
int32_t GetFolderValue(const Char* folder);

// "IDS_NETWORKERROR_..." for the first difference between the host's build and this one, in
// the order version, program, mod name, mod checksum, meshes, game data; null when they
// match. The mod-name messages take the names as their values (mine, then the host's).
const Char* FindExeStatsDifference(const ExeStats& mine, const ExeStats& host);

}  // namespace Zorv
