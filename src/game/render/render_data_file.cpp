/*
 * Finds a render data file through the core's data-file system and reads it into a record through
 * the core's archive system; a missing core or system counts as a file not found. Separate checks
 * vet file names, and a small constructor gathers a planet's radii.
 */
#include "game/render/render_data_file.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

bool FindRenderDataFile(StringLibrary::Buffer path, const Char* fileName) {
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    return files != nullptr &&
           files->FindDataFile(path, fileName, Directories::GetPath(Directories::GameInfo), true, true);
}

// Without an orbit body, Distance gives the planet's radius for any finite multiple.
PlanetFieldRadii::PlanetFieldRadii(const Entity* planet) {
    const ISpatial* spatial = planet != nullptr ? planet->GetISpatialPtr() : nullptr;
    const IOrbitBody* orbitBody = planet != nullptr ? planet->GetIOrbitBodyPtr() : nullptr;
    radius = spatial != nullptr ? spatial->radius : 0.0f;
    moveAreaRadius = orbitBody != nullptr ? orbitBody->GetMoveAreaRadius() : 0.0f;
}

bool IsBareRenderFileName(const Char* name) {
    if (name == nullptr || name[0] == 0) return false;
    for (const Char* c = name; *c != 0; ++c) {
        if (*c < 0x20 || *c == 0x7F || *c == u'/' || *c == u'\\' || *c == u':') return false;
    }
    // Two dots in a row fail anywhere, so "rock..mesh" is refused while "rock.mesh" passes.
    return StringLibrary::Find(name, u"..") == nullptr;
}

bool CheckRenderFileName(const Char* name, const Char* what) {
    // Tested first because the bare-name check also refuses an empty name, which would then be
    // logged.
    if (name == nullptr || name[0] == 0) return false;
    if (IsBareRenderFileName(name)) return true;
    ZV_LOG(u"%s: not a file name: %s\n", what != nullptr ? what : u"", name);
    return false;
}

bool LoadRenderDataFile(Archivable& record, const Char* fileName) {
    FixedString<260> path;
    if (!FindRenderDataFile(path.GetBuffer(), fileName)) return false;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
    if (archive == nullptr) return false;
    // ReadContents returns nothing, so true means the archive opened, not that its keys were
    // present.
    record.ReadContents(*archive);
    archives->CloseArchive(archive);
    return true;
}

}  // namespace Zorv
