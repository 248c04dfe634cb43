/*
 * Walks the named points of an entity's loaded mesh and hands each one whose name contains the
 * prefix to a callback, so that an effect can be placed by naming a point in the model.
 */
#include "game/render/effect/mesh_point_effect.h"

#include <string_view>

#include "engine/debug/assert.h"
#include "engine/render/mesh/mesh.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/mesh.h"

namespace Zorv {

bool MeshPointEffect::FindMeshPointEffects(const Entity* entity, const Char* kindName, const Char* prefix,
                                           int maxCount, MeshPointEffectCallback& callback) {
    // A null entity, an entity without a mesh part and a mesh that is not loaded all end in false;
    // a loaded mesh without a matching point returns true with no callback made.
    const IMesh* part = entity != nullptr ? entity->GetIMeshPtr() : nullptr;
    const Mesh* mesh = part != nullptr ? part->GetMesh() : nullptr;
    if (mesh == nullptr || !mesh->GetData().IsLoaded()) return false;
    const std::u16string_view wanted(prefix != nullptr ? prefix : u"");
    const auto& points = mesh->GetData().GetPoints();
    int count = 0;
    for (int i = 0; i < points.Size(); ++i) {
        const Char* name = points[i].DataString.CStr();
        const std::u16string_view full(name);
        if (full.find(wanted) == std::u16string_view::npos) continue;
        const Char* text = name + (wanted.size() <= full.size() ? wanted.size() : full.size());
        // The loop goes on past the limit so that each surplus point gets its own error: with
        // maxCount 2 and five matches there are two callbacks and three errors.
        if (count == maxCount) {
            ZV_ERROR_AT(u"*** No more room for '%s' effect.\n\nEntity: %s\nMesh: %s\nMesh Point: %s\nEffect Name: %s\nMax "
                  u"Count: %d\n",
                  kindName, entity->GetDef() != nullptr ? entity->GetDef()->name.GetName() : u"",
                  mesh->GetData().GetFileName(), name, text, maxCount);
            continue;
        }
        ++count;
        callback.OnMeshPointEffect(i, text);
    }
    return true;
}

}  // namespace Zorv
