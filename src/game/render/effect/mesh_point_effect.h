// Effects placed on a model by naming its mesh points: a point whose name holds a prefix
// ("Flair-", "Build-") followed by a particle simulation name marks where that effect runs.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

class Entity;

class MeshPointEffectCallback {
public:
    // text is the point's name after the first length(prefix) characters, inside the
    // mesh's data (valid while the mesh is loaded).
    virtual void OnMeshPointEffect(int meshPointIndex, const Char* text) = 0;

protected:
    ~MeshPointEffectCallback() = default;
};

class MeshPointEffect {
public:
    // Reports each mesh point whose name holds the prefix, up to maxCount (each further one
    // is reported as an error and skipped); false when the entity has no loaded mesh.
    static bool FindMeshPointEffects(const Entity* entity, const Char* kindName, const Char* prefix, int maxCount,
                                     MeshPointEffectCallback& callback);
};

}  // namespace Zorv
