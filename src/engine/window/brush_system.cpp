#include "engine/window/brush_system.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/file/file_system.h"

namespace Zorv {

namespace {

// The least bytes a brush takes in a binary file: the lengths of its name, its content name
// and its texture file name, and its pixel box.
constexpr int kMinBrushBytes = 4 + 4 + 4 + 16;

}  // namespace

template <class Io>
void BrushSystem::BrushSet::Transfer(Io& io) {
    io.Bool(u"onlyLoadOnDemand", onlyLoadOnDemand);
    if constexpr (Io::Reading) {
        // A count the rest of the file cannot hold is refused before any storage is made.
        int count = 0;
        io.Count(u"brushCount", count, kMinBrushBytes);
        // The brushes held before are discarded: their textures go back first.
        for (Brush& brush : brushes) brush.ReleaseTextures();
        brushes.Reserve(count, false);
        for (int i = 0; i < count && !io.GetArchive().HasFailed(); ++i) {
            brushes.Add(Brush());
            io.Object(u"brush", brushes[brushes.Size() - 1]);
        }
    } else {
        io.Count(u"brushCount", brushes.Size());
        for (Brush& brush : brushes) io.Object(u"brush", brush);
    }
}

template void BrushSystem::BrushSet::Transfer(ArchiveReader&);
template void BrushSystem::BrushSet::Transfer(ArchiveWriter&);

bool BrushSystem::BrushSet::Load() {
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(fileName, false);
    if (archive == nullptr) return false;
    TransferRead(*this, *archive);
    const bool loaded = !archive->HasFailed();
    archives->CloseArchive(archive);
    return loaded;
}

void BrushSystem::BrushSet::Unload() {
    for (Brush& brush : brushes) brush.ReleaseTextures();
    brushes.Clear();
}

BrushSystem::~BrushSystem() {
    for (BrushSet* set : sets) delete set;
}

Brush* BrushSystem::FindBrush(const Char* name) {
    Brush* found = nullptr;
    for (BrushSet* set : sets) {
        for (Brush& brush : set->brushes) {
            if (StringLibrary::Compare(brush.name, name) == 0) {
                found = &brush;
                break;
            }
        }
    }
    return found;
}

BrushSystem::BrushSet* BrushSystem::FindBrushSet(const Char* name) {
    for (BrushSet* set : sets) {
        FixedString<256> drive, directory, baseName, extension;
        FileSystem::SplitPath(set->fileName, drive.GetBuffer(), directory.GetBuffer(), baseName.GetBuffer(),
                              extension.GetBuffer());
        if (StringLibrary::Compare(baseName, name) == 0) return set;
    }
    return nullptr;
}

BrushSystem::BrushSet* BrushSystem::AddBrushSet(const Char* fileName) {
    BrushSet* set = new BrushSet();
    set->fileName = fileName;
    sets.Add(set);
    return set;
}

}  // namespace Zorv
