/*
 * Keeps one lazily made record per mesh in a static map and fills a record on request.
 * GetHangarPointRecord hands out a new record empty, and the code here only reads
 * setupReferenceCount, so whoever sets up a carrier must do the counting.
 */
#include "game/entity/support/ships/hangar_points.h"

#include <map>
#include <memory>

#include "engine/render/mesh/mesh.h"
#include "engine/string/string_library.h"

namespace Zorv {

namespace {

// Keyed by the mesh only to find its record; never walked, so the key order cannot reach
// the simulation.
std::map<const Mesh*, std::unique_ptr<SquadOwnerMeshDefData>>& Records() {
    static std::map<const Mesh*, std::unique_ptr<SquadOwnerMeshDefData>> records;
    return records;
}

}  // namespace

void CollectHangarPoints(const Mesh& mesh, SquadOwnerMeshDefData& record) {
    const auto& points = mesh.GetData().GetPoints();
    for (int i = 0; i < points.Size(); ++i) {
        if (record.hangarPointIndices.Size() >= SquadOwnerMeshDefData::kMaxHangarPoints) break;
        if (StringLibrary::Compare(points[i].DataString.CStr(), kHangarPointName) == 0) {
            record.hangarPointIndices.Add(i);
        }
    }
}

SquadOwnerMeshDefData* GetHangarPointRecord(const Mesh* mesh) {
    if (mesh == nullptr) return nullptr;
    // operator[] inserts a null slot for a new mesh; the record itself is on the heap, so its
    // address holds while other meshes are added.
    std::unique_ptr<SquadOwnerMeshDefData>& slot = Records()[mesh];
    if (slot == nullptr) slot = std::make_unique<SquadOwnerMeshDefData>();
    return slot.get();
}

void DropHangarPointRecord(const Mesh* mesh) {
    auto& records = Records();
    auto it = records.find(mesh);
    // A record that is still counted stays, since its pointer may be in use.
    if (it != records.end() && it->second->setupReferenceCount <= 0) records.erase(it);
}

int GetHangarPointRecordCount() { return static_cast<int>(Records().size()); }

}  // namespace Zorv
