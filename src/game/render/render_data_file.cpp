#include "game/render/render_data_file.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"

namespace Zorv {

bool FindRenderDataFile(StringLibrary::Buffer path, const Char* fileName) {
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    return files != nullptr &&
           files->FindDataFile(path, fileName, Directories::GetPath(Directories::GameInfo), true, true);
}

bool LoadRenderDataFile(Archivable& record, const Char* fileName) {
    FixedString<260> path;
    if (!FindRenderDataFile(path.GetBuffer(), fileName)) return false;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
    if (archive == nullptr) return false;
    record.ReadContents(*archive);
    archives->CloseArchive(archive);
    return true;
}

}  // namespace Zorv
