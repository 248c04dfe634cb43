/*
 * Turns a bare scenario name and a location into a full path, and loads, saves, deletes and lists
 * scenarios through it. GetFullFileName is the common gate: when it gives an empty path, the load,
 * save, delete and existence check stop with false. Both loads share one routine that opens the
 * archive, hands it to a callback and takes the checksum before closing. Listing gathers
 * candidates from the manifest or a folder scan, loads each one, then filters and sorts the
 * scenarios before giving out their names.
 */
#include "game/galaxy/galaxy_scenario_file_system.h"

#include "engine/archive/file_archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "game/core/game_save_system.h"
#include "engine/platform/file_operations.h"
#include "engine/platform/file_system.h"
#include "engine/string/string_system.h"
#include "engine/string/safe_text_format.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/core/front_end_state.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace Zorv {

namespace GalaxyScenarioFileSystem {

namespace {

constexpr const Char* kExtension = u".galaxy";
constexpr const Char* kManifestName = u"galaxy.manifest";
// The message window's font for file errors.
constexpr int kFileErrorFont = 17;

// Gives null while there is no core, so code that is about to open an archive has to test the
// result.
FileArchiveSystem* Archives() { return g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr; }

// Without a string system the identifier itself is shown, so a message still has some text.
const Char* Text(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

void ShowSaveFailure(const Char* path) {
    FixedString<257> text;
    FormatTextSafely(text, Text(u"IDS_NOTIFY_FAILED_TO_OPEN_FILE_FOR_SAVE"), {path});
    ShowMessageWindow(Text(u"IDS_MESSAGEWINDOW_TITLETEXT_FILEERROR"), text.CStr(), kFileErrorFont);
}

// The built-in names of the manifest, in file order; none when it is missing or unreadable.
void ReadManifest(DynamicVector<FixedString<260>>& names) {
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    FileArchiveSystem* archives = Archives();
    if (files == nullptr || archives == nullptr) return;
    FixedString<260> path;
    if (!files->FindDataFile(path.GetBuffer(), kManifestName, u".\\", true, true)) return;
    Archive* archive = archives->OpenReadArchive(path.CStr(), false);
    if (archive == nullptr) return;
    archive->SetWatchedReading(true);
    ArchiveReader io(*archive);
    int count = 0;
    io.Count(u"fileCount", count, 4);
    // The count comes from the file, so the failure test ends the loop when the archive breaks off
    // early instead of going round for each promised entry.
    for (int i = 0; i < count && !archive->HasFailed(); ++i) {
        FixedString<260> name;
        io.String(u"fileName", name);
        names.Add(name);
    }
    archives->CloseArchive(archive);
}

// The bare names of the ".galaxy" files (extension compared exactly) below the folder.
void FindUserScenarios(DynamicVector<FixedString<260>>& names, int location) {
    int index = GetDirectoryIndex(location);
    // An unknown location (reported) is listed like the player's own maps.
    if (index == -1) index = Directories::MapDesigner;
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), index);
    if (folder.IsEmpty()) return;
    FileSystem::FileInfoList found;
    FileSystem::FindFiles(&found, folder.CStr(), kExtension, true, 0, true);
    const int extensionLength = StringLibrary::GetLength(kExtension);
    for (const FileSystem::FileInfo& info : found) {
        const int length = info.fileName.GetLength();
        // A file called just ".galaxy" has length 7 and would leave an empty name. The test also
        // keeps the suffix pointer below from starting before the string.
        if (length <= extensionLength) continue;
        if (StringLibrary::Compare(info.fileName.CStr() + length - extensionLength, kExtension) != 0) continue;
        FixedString<260> name;
        name = info.fileName.CStr();
        // Cuts the extension off in place: "Duel.galaxy" has 11 characters, so the terminator goes
        // to index 4 and "Duel" remains.
        name.Data()[length - extensionLength] = 0;
        names.Add(name);
    }
}

// Splits the one manifest among the built-in sizes, both bounds included: 3 players is small, 4
// medium, 8 large, while 0 or 11 fits none of them. Other locations take any count.
bool AcceptsPlayerCount(int location, int players) {
    switch (location) {
        case GalaxyScenarioFileLocation::BuiltInSmall: return players >= 1 && players <= 3;
        case GalaxyScenarioFileLocation::BuiltInMedium: return players >= 4 && players <= 7;
        case GalaxyScenarioFileLocation::BuiltInLarge: return players >= 8 && players <= 10;
        default: return true;
    }
}

std::u16string LastErrorText(int error) {
    std::u16string text = StringConvert::FromUtf8(std::strerror(error));
    // Line breaks in the system's text would split the log entry, so they are dropped.
    std::erase_if(text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    return text;
}

}  // namespace

int GetDirectoryIndex(int location) {
    switch (location) {
        case GalaxyScenarioFileLocation::BuiltInSmall:
        case GalaxyScenarioFileLocation::BuiltInMedium:
        case GalaxyScenarioFileLocation::BuiltInLarge:
            return Directories::Galaxy;
        case GalaxyScenarioFileLocation::UserGenerated:
            return Directories::MapDesigner;
        case GalaxyScenarioFileLocation::Starloom:
            return Directories::Starloom;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return -1;
    }
}

const Char* GetFullFileName(StringLibrary::Buffer destination, const Char* name, int location) {
    // Cleared before any check, so that an early return leaves the empty path that callers take as
    // failure.
    StringLibrary::Copy(destination, u"");
    if (!GameSaveSystem::IsBareFileName(name)) {
        ZV_ASSERT_MSG(false, u"IsBareFileName(fileName)");
        return destination.m_Buffer;
    }
    FixedString<260> fileName;
    fileName = name;
    fileName.Append(kExtension);
    // Relies on the three built-in values being consecutive in the enum. The size plays no part in
    // the path: all three search the same Galaxy folder, and sizes are told apart only when
    // listing.
    const bool builtIn = location >= GalaxyScenarioFileLocation::BuiltInSmall &&
                         location <= GalaxyScenarioFileLocation::BuiltInLarge;
    if (builtIn) {
        DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
        if (files == nullptr) return destination.m_Buffer;
        if (!files->FindDataFile(destination, fileName.CStr(), Directories::GetPath(Directories::Galaxy), true, false)) {
            ZV_LOG(u"Scenario file not found in any data folder: %s\n", fileName.CStr());
        }
        return destination.m_Buffer;
    }
    int index = GetDirectoryIndex(location);
    // An unknown location (reported above) is looked for where the player's own maps are.
    if (index == -1) index = Directories::MapDesigner;
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), index);
    FileSystem::CombinePath(destination, folder.CStr(), fileName.CStr());
    return destination.m_Buffer;
}

bool DoesScenarioFileExist(const Char* name, int location) {
    FixedString<260> path;
    GetFullFileName(path.GetBuffer(), name, location);
    // A rejected name leaves the path empty and gives false without asking the file system.
    return !path.IsEmpty() && FileSystem::Exists(path.CStr());
}

bool LoadScenarioFile(const Char* name, int location, const ScenarioContentsReader& readContents,
                      uint32_t& fileChecksum) {
    FixedString<260> path;
    GetFullFileName(path.GetBuffer(), name, location);
    const bool exists = !path.IsEmpty() && FileSystem::Exists(path.CStr());
    ZV_ASSERT_MSG(exists, u"g_FileSystem.DoesFileExist(fullFileName, false)");
    if (!exists) return false;
    FileArchiveSystem* archives = Archives();
    Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
    if (archive == nullptr) return false;
    archive->SetWatchedReading(true);
    // Calling an empty std::function would throw, so a caller that only wants the file opened may
    // pass none.
    if (readContents) readContents(*archive);
    // The checksum grows with the values read, so it is taken after the callback and before the
    // archive is closed. An archive that is not a FileArchive makes the cast null and gives 0.
    const FileArchive* fileArchive = dynamic_cast<const FileArchive*>(archive);
    fileChecksum = fileArchive != nullptr ? fileArchive->GetCheckSum() : 0u;
    archives->CloseArchive(archive);
    return true;
}

// Wraps the overload above. The callback runs only once the archive is open, which is why a
// missing file leaves both the name and the contents of the scenario alone.
bool LoadScenarioFile(GalaxyScenario& scenario, const Char* name, int location) {
    uint32_t fileChecksum = 0;
    const bool loaded = LoadScenarioFile(
        name, location,
        [&](Archive& archive) {
            // The name may point into scenario.fileName itself, as when a scenario is reloaded
            // under its own name; the pointer comparison then avoids copying the buffer onto
            // itself.
            if (name != scenario.fileName.CStr()) scenario.fileName = name;
            scenario.ReadContents(archive);
        },
        fileChecksum);
    if (!loaded) return false;
    // The cast keeps all 32 bits, so a checksum of 0xFFFFFFFF is stored as -1.
    scenario.fileChecksum = static_cast<int32_t>(fileChecksum);
    // A successful load has already gone through Archives(), so its result needs no null test
    // here.
    ZV_ASSERT_MSG(Archives()->GetOpenArchiveCount() >= 0, u"fileArchiveCount >= 0");
    return true;
}

bool SaveScenarioFile(GalaxyScenario& scenario, const Char* name) {
    FixedString<260> path;
    GetFullFileName(path.GetBuffer(), name, GalaxyScenarioFileLocation::UserGenerated);
    if (path.IsEmpty()) return false;
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::MapDesigner);
    if (!folder.IsEmpty() && !Platform::IsDirectory(folder.CStr())) Platform::CreateDirectory(folder.CStr());
    // Four characters larger than the path buffer, which is the room ".tmp" needs.
    FixedString<264> temporary;
    temporary = path.CStr();
    temporary.Append(u".tmp");
    FileArchiveSystem* archives = Archives();
    Archive* archive = archives != nullptr ? archives->CreateWriteArchive(temporary.CStr(), false, ArchiveType::Text)
                                           : nullptr;
    bool written = false;
    if (archive != nullptr) {
        scenario.WriteContents(*archive);
        // The failure state has to be asked for while the archive is still open; closing follows
        // whether or not the writing worked, so that the file can then be replaced or removed.
        written = !archive->HasFailed();
        archives->CloseArchive(archive);
    }
    if (written) written = Platform::ReplaceFile(temporary.CStr(), path.CStr());
    // One exit for three failures: no archive, a failed write or a failed replace. The temporary
    // file is removed, and the message names the destination the player knows, not the ".tmp"
    // file.
    if (!written) {
        Platform::RemoveFile(temporary.CStr());
        ShowSaveFailure(path.CStr());
        return false;
    }
    return true;
}

bool DeleteScenarioFile(const Char* name) {
    FixedString<260> path;
    GetFullFileName(path.GetBuffer(), name, GalaxyScenarioFileLocation::UserGenerated);
    if (path.IsEmpty()) return false;
    int error = 0;
    if (!FileSystem::Exists(path.CStr())) {
        // No system call has failed at this point, so the code is set by hand to give the log a
        // fitting text.
        error = ENOENT;
    } else if (!Platform::RemoveFile(path.CStr())) {
        // Read straight after the removal, before another call can change errno. If errno is 0,
        // EACCES stands in, because 0 would pass for success in the test below.
        error = errno != 0 ? errno : EACCES;
    }
    if (error == 0) return true;
    const std::u16string text = LastErrorText(error);
    ZV_LOG(u"Failed to DeleteFile: %s\n", text.c_str());
    return false;
}

// A strict order, as std::sort requires: two equal scenarios give false both ways round. With 2
// players and 30 planets a scenario still precedes one with 3 players and 5 planets, since planets
// only decide between equal player counts.
bool CompareScenarios(const GalaxyScenario& a, const GalaxyScenario& b) {
    const int playersA = a.GetNormalPlayerCount();
    const int playersB = b.GetNormalPlayerCount();
    if (playersA != playersB) return playersA < playersB;
    const int planetsA = a.GetPlanetCount();
    const int planetsB = b.GetPlanetCount();
    if (planetsA != planetsB) return planetsA < planetsB;
    return StringLibrary::Compare(a.fileName.CStr(), b.fileName.CStr()) < 0;
}

void GetScenarioFileNames(DynamicVector<FixedString<260>>& names, int location) {
    DynamicVector<FixedString<260>> candidates;
    const bool builtIn = location >= GalaxyScenarioFileLocation::BuiltInSmall &&
                         location <= GalaxyScenarioFileLocation::BuiltInLarge;
    if (builtIn) {
        ReadManifest(candidates);
    } else {
        FindUserScenarios(candidates, location);
    }
    // Whole scenarios are kept until the end because the order needs their player and planet
    // counts; through unique_ptr the sort moves pointers, not scenarios.
    std::vector<std::unique_ptr<GalaxyScenario>> kept;
    for (const FixedString<260>& candidate : candidates) {
        // A fresh scenario for each candidate, so nothing from the previous file can carry over
        // into its counts.
        auto scenario = std::make_unique<GalaxyScenario>();
        // A name no folder holds is reported by the load and keeps the empty scenario.
        LoadScenarioFile(*scenario, candidate.CStr(), location);
        if (AcceptsPlayerCount(location, scenario->GetNormalPlayerCount())) kept.push_back(std::move(scenario));
    }
    std::sort(kept.begin(), kept.end(),
              [](const std::unique_ptr<GalaxyScenario>& a, const std::unique_ptr<GalaxyScenario>& b) {
                  return CompareScenarios(*a, *b);
              });
    // The caller's list is replaced, not extended.
    names.Clear();
    for (const std::unique_ptr<GalaxyScenario>& scenario : kept) {
        if (scenario->isBrowsable) names.Add(scenario->fileName);
    }
}

}  // namespace GalaxyScenarioFileSystem

}  // namespace Zorv
