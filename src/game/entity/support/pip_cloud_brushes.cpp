/*
 * Loads the brush set of each main-view pip cloud type from one layout file into the table behind
 * g_PipCloudBrushes, and loads it again when the file changes. A set is read as count, layout,
 * brushes, offsets, because the count sizes both arrays and the layout fills the brushes through
 * the callback.
 */
#include "game/entity/support/pip_cloud_brushes.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "game/core/game_reload_message.h"

namespace Zorv {

// While this is null, loading and unloading do nothing.
PipCloudBrushTable* g_PipCloudBrushes = nullptr;

namespace {

// The smallest stored "segmentOffset" (two ints in the binary form).
constexpr int kMinBytesPerSegment = 8;

}  // namespace

Brush* PipCloudBrushInfo::PipCloudSetupBrushCallback::GetBrush(int index) {
    const bool valid = index >= 0 && index < GetBrushCount();
    ZV_ASSERT_MSG(valid, u"IsIndexValid(i)");
    return valid ? &(*brushes)[static_cast<size_t>(index)] : nullptr;
}

void PipCloudBrushInfo::ReadContents(Archive& archive) {
    // Runs while the old brushes still exist, as their textures are released one brush at a time.
    Clear();
    ArchiveReader io(archive);
    io.Count(u"segmentCount", segmentCount, kMinBytesPerSegment);
    // A count of 257 or more fails the archive and goes on as 0, so neither array below is sized
    // from it.
    if (segmentCount > kMaxSegments) {
        ZV_ASSERT_MSG(false, u"segmentCount <= MAX_SEGMENTS");
        archive.MarkFailed();
        segmentCount = 0;
    }
    archive.ReadObject(u"segmentLayout", segmentLayout);
    brushes.clear();
    // Clearing before resizing gives each segment a newly constructed brush. The array needs its
    // final size before SetupBrushes, since the callback reports that size and hands out pointers
    // into it.
    brushes.resize(static_cast<size_t>(segmentCount));
    PipCloudSetupBrushCallback callback(&brushes);
    segmentLayout.SetupBrushes(callback);
    segmentOffsets.assign(static_cast<size_t>(segmentCount), Point{});
    for (Point& offset : segmentOffsets) archive.ReadPoint(u"segmentOffset", offset);
}

void PipCloudBrushInfo::WriteContents(Archive& archive) {
    archive.WriteInt(u"segmentCount", segmentCount);
    archive.WriteObject(u"segmentLayout", segmentLayout);
    for (const Point& offset : segmentOffsets) archive.WritePoint(u"segmentOffset", offset);
}

void PipCloudBrushInfo::Clear() {
    for (Brush& brush : brushes) brush.ReleaseTextures();
    // The clamp keeps a negative count from turning into a huge size_t.
    segmentOffsets.resize(static_cast<size_t>(segmentCount > 0 ? segmentCount : 0));
}

bool FindPipCloudBrushLayoutFile(StringLibrary::Buffer outPath) {
    outPath.m_Buffer[0] = 0;
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (dataFiles == nullptr) return false;
    return dataFiles->FindDataFile(outPath, u"PipCloudBrush.brushlayout", Directories::GetPath(Directories::Window),
                                   true, true);
}

void LoadPipCloudBrushes() {
    if (g_PipCloudBrushes == nullptr) return;
    FixedString<260> path;
    if (!FindPipCloudBrushLayoutFile(path.GetBuffer())) return;
    // g_Core is not null here: the search above succeeds only with a core present.
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
    if (archive == nullptr) return;
    for (int type = 0; type < PipCloudType::Count; ++type) {
        if (!PipCloudType::IsMainViewVisible(type)) continue;
        FixedString<300> key;
        StringLibrary::Format(key.GetBuffer(), u"pipCloud(%s)", PipCloudType::ToString(type));
        archive->ReadObject(key.CStr(), (*g_PipCloudBrushes)[type]);
    }
    // archives is not null here, since the archive was opened through it.
    archives->CloseArchive(archive);
}

void UnloadPipCloudBrushes() {
    if (g_PipCloudBrushes == nullptr) return;
    for (PipCloudBrushInfo& info : *g_PipCloudBrushes) info.Clear();
}

void PipCloudBrushesChangedCallback::OnFileChanged(WatchedFiles::WatchedFileInfo& file) {
    // Unloading first means that a file that can't be found or opened any more leaves the entries
    // with their textures released.
    UnloadPipCloudBrushes();
    LoadPipCloudBrushes();
    PostGameReloadMessage(u"PipCloudBrushes Reloaded: %s", file.path.CStr());
}

}  // namespace Zorv
