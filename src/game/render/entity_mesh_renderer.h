// The renderer of the entity meshes. So far it holds the mesh getters that other pieces of
// the scene use to take their meshes.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

class Mesh;

class EntityMeshRenderer {
public:
    // The mesh of a placed asteroid, holding one reference that the caller gives back to the
    // mesh system; null when no mesh system is up or it finds no such mesh.
    static Mesh* GetAsteroidMesh(const Char* meshName);
};

}  // namespace Zorv
