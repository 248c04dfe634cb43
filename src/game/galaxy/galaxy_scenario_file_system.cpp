#include "game/galaxy/galaxy_scenario_file_system.h"

#include "engine/archive/file_archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "game/core/game_save_system.h"
#include "game/galaxy/galaxy_scenario_file_location.h"

namespace Zorv {

namespace GalaxyScenarioFileSystem {

namespace {
constexpr const Char* kExtension = u".galaxy";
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
    StringLibrary::Copy(destination, u"");
    if (!GameSaveSystem::IsBareFileName(name)) {
        ZV_ASSERT_MSG(false, u"IsBareFileName(fileName)");
        return destination.m_Buffer;
    }
    FixedString<260> fileName;
    fileName = name;
    fileName.Append(kExtension);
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
    return !path.IsEmpty() && FileSystem::Exists(path.CStr());
}

bool LoadScenarioFile(const Char* name, int location, const ScenarioContentsReader& readContents,
                      uint32_t& fileChecksum) {
    FixedString<260> path;
    GetFullFileName(path.GetBuffer(), name, location);
    const bool exists = !path.IsEmpty() && FileSystem::Exists(path.CStr());
    ZV_ASSERT_MSG(exists, u"g_FileSystem.DoesFileExist(fullFileName, false)");
    if (!exists) return false;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
    if (archive == nullptr) return false;
    if (readContents) readContents(*archive);
    const FileArchive* fileArchive = dynamic_cast<const FileArchive*>(archive);
    fileChecksum = fileArchive != nullptr ? fileArchive->GetCheckSum() : 0u;
    archives->CloseArchive(archive);
    return true;
}

}  // namespace GalaxyScenarioFileSystem

}  // namespace Zorv
