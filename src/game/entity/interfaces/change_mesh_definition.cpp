/*
 * Names the mesh criteria for the archive and reports criteria that a mesh list may not hold.
 */
#include "game/entity/interfaces/change_mesh_definition.h"

#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// In the enum's order: Research 0, StarBaseUpgradeLevel 1, None 2.
const Char* const kCriteriaNames[] = {u"Research", u"StarBaseUpgradeLevel", u"None"};
}

const Char* MeshNameInfoCriteriaType::ToString(int value) { return ZV_ENUM_NAME(kCriteriaNames, value); }
const EnumNames MeshNameInfoCriteriaType::kNames = {
    &MeshNameInfoCriteriaType::ToString, MeshNameInfoCriteriaType::Count, "MeshNameInfo::CriteriaType"};

void ReportInvalidMeshCriteria() { ZV_ASSERT_MSG(false, u"false"); }

void CheckMeshCriteria(const int* criteria, int count) {
    // Starts at 1 because selection keeps the last match: None at index 2 would always beat
    // entries 0 and 1.
    for (int i = 1; i < count; ++i) {
        if (criteria[i] == MeshNameInfoCriteriaType::None) ZV_ASSERT_MSG(false, u"false");
    }
}

}  // namespace Zorv
