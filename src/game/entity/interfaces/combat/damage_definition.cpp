/*
 * Looks up each specific debris mesh name through the mesh system and raises one error per name
 * without a file; without a mesh system nothing is checked.
 */
#include "game/entity/interfaces/combat/damage_definition.h"

#include "engine/debug/assert.h"
#include "engine/render/mesh/mesh_system.h"

namespace Zorv {

void IDamageDefinition::ReportMissingDebrisMeshes() const {
    if (g_MeshSystem == nullptr) return;
    for (const FixedString<256>& name : specificDebrisMeshNames) {
        FixedString<256> path;
        if (!g_MeshSystem->FindMeshFile(path.GetBuffer(), name.CStr())) {
            Error(u"IDamage debris mesh does not exist: %s", name.CStr());
        }
    }
}

}  // namespace Zorv
