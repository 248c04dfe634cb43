// The main-view segment brushes of the pip clouds, one set per pip cloud type, read from
// "PipCloudBrush.brushlayout" (in the "Window" data folder) at start-up and again whenever
// the file changes. Each set cuts its segment brushes from one texture grid and places each
// segment relative to the top-left corner of the owner's icon area.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/file/watched_files.h"
#include "engine/math/geometry.h"
#include "engine/string/string_library.h"
#include "engine/window/brush.h"
#include "engine/window/brush_layout.h"
#include "game/entity/interfaces/pip_cloud_definition.h"

namespace Zorv {

class PipCloudBrushInfo : public Archivable {
public:
    // A layout file names at most this many segments for one type.
    static constexpr int kMaxSegments = 256;

    // Fills the brushes array from the layout.
    class PipCloudSetupBrushCallback : public SetupBrushCallback {
    public:
        explicit PipCloudSetupBrushCallback(std::vector<Brush>* brushes_) : brushes(brushes_) {}
        int GetBrushCount() override { return static_cast<int>(brushes->size()); }
        Brush* GetBrush(int index) override;

    private:
        std::vector<Brush>* brushes;
    };

    PipCloudBrushInfo() = default;
    PipCloudBrushInfo(const PipCloudBrushInfo&) = delete;
    PipCloudBrushInfo& operator=(const PipCloudBrushInfo&) = delete;
    virtual ~PipCloudBrushInfo() { Clear(); }

    // "segmentCount", "segmentLayout", then that many "segmentOffset"; the brushes are cut from
    // the layout and never stored.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Lets go of the brushes' textures; the count stays until the next read.
    void Clear();

    int segmentCount = 0;
    BrushLayout segmentLayout;
    std::vector<Brush> brushes;
    std::vector<Point> segmentOffsets;
};

// The four sets by pip cloud type; entry Planets is never loaded. Built by the game's start-up.
struct PipCloudBrushTable {
    PipCloudBrushInfo& operator[](int type) { return entries[type]; }
    PipCloudBrushInfo* begin() { return entries; }
    PipCloudBrushInfo* end() { return entries + PipCloudType::Count; }

    PipCloudBrushInfo entries[PipCloudType::Count];
};
extern PipCloudBrushTable* g_PipCloudBrushes;

// The full path of "PipCloudBrush.brushlayout" in the data folders; false when not found.
bool FindPipCloudBrushLayoutFile(StringLibrary::Buffer outPath);
// Reads "pipCloud(Modules)", "pipCloud(FriendlyShips)" and "pipCloud(EnemyShips)" into their
// entries; without the file every entry stays empty.
void LoadPipCloudBrushes();
void UnloadPipCloudBrushes();

// The brush layout file changed: reload and post "PipCloudBrushes Reloaded: %s".
class PipCloudBrushesChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override;
};

}  // namespace Zorv
