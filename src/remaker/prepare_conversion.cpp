// What the converter sets up before a conversion road runs, and the data folder a source
// belongs to.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/platform/file_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/texture/texture_system.h"
#include "remaker/driver.h"

namespace Zorv {

namespace {
constexpr int kTexturesDirectory = 5;

bool IsFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// True when the folder holds a "GameInfo" folder: one stat, nothing listed (a source outside
// any data folder walks up to the root, and listing every folder on the way would cost a
// conversion more than its start-up).
bool HoldsGameInfo(const std::string& folder) {
    return IsFolder(folder + "/" + StringConvert::ToUtf8(Directories::GetPath(Directories::GameInfo)));
}

}  // namespace

// Textures are searched under the "Textures" folder, and offline: every texture a loaded
// object asks for is a stand-alone placeholder, so no image is read during a conversion.
void PrepareConversion() {
    g_TextureSystem->SetWorkingDirectory(Directories::GetPath(kTexturesDirectory));
    g_TextureSystem->SetOffline(true);
}

std::u16string FindDataFolderOf(const Char* source) {
    if (const char* named = std::getenv(kDataFolderVariable); named != nullptr && named[0] != 0) {
        return StringConvert::FromUtf8(named);
    }
    const std::string path = Platform::ResolvePath(source != nullptr ? source : u"");
    if (path.empty()) return {};
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    if (error) return {};
    // From the source's own folder up to the root: one step per folder level.
    for (int depth = 0; depth < 256 && !folder.empty(); ++depth) {
        if (HoldsGameInfo(folder.native())) return StringConvert::FromUtf8(folder.native());
        if (folder == folder.root_path()) break;
        folder = folder.parent_path();
    }
    return {};
}

void UseDataFolderOf(const Char* source) {
    const std::u16string folder = FindDataFolderOf(source);
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (folder.empty() || files == nullptr) return;
    // The data folder itself; a bare mesh name is looked for in its "Mesh" folder (as the
    // game does when it is given a data folder).
    const FixedString<260> added(folder.c_str());
    DataFileSystem::FolderList& folders = files->GetDataFolders();
    bool listed = false;
    for (const FixedString<260>& listedFolder : folders) {
        if (StringLibrary::Compare(listedFolder.CStr(), added.CStr()) == 0) listed = true;
    }
    if (!listed) folders.Add(added);
    if (g_MeshSystem != nullptr) g_MeshSystem->SetMeshFolder(Directories::GetPath(Directories::Mesh));
}

}  // namespace Zorv
