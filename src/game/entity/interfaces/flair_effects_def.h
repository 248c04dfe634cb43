// The flair points of one mesh: where on the mesh the flair effects of the entities that use
// it run, and which effect each runs. Kept with the mesh's entry of the entity definition and
// filled at run time; never stored in a file.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

// The flair points of one mesh, shared by every entity that uses the mesh.
template <int N>
struct FlairEffectsDef {
    struct FlairPoint {
        int meshPointIndex = -1;
        ParticleSimulationDefinitionRef effect;
    };

    int setupReferenceCount = 0;
    FixedVector<FlairPoint, N> effectDefs;
};

}  // namespace Zorv
