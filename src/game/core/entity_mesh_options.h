// The load options of each kind of entity mesh: which of the user's texture-quality settings
// limit the textures of its materials. The entities that load their own meshes and the scene
// renderer's getters share them, so that a mesh is loaded alike whoever asks first.
#pragma once

#include "engine/render/mesh/mesh.h"
#include "engine/string/string_library.h"

namespace Zorv {

enum class EntityMeshKind {
    Ship,      // capital ships, titans, frigates, cannon shells, entry vehicles, debris, fighters
    Module,    // planet modules, starbases, space mines, planet elevators
    Asteroid,  // the asteroids of asteroid fields
    Star,
    Shield,    // drawn with the shield effect alone: no textures
    Skybox,
    Particle,  // the meshes of mesh particles
};

// The texture-quality settings of the mesh kinds, by index.
constexpr int kSettingTextureQualityForShipColor = 19;
constexpr int kSettingTextureQualityForShipData = 20;
constexpr int kSettingTextureQualityForShipBump = 21;
constexpr int kSettingTextureQualityForModuleColor = 22;
constexpr int kSettingTextureQualityForModuleData = 23;
constexpr int kSettingTextureQualityForModuleBump = 24;
constexpr int kSettingTextureQualityForPlanetColor = 25;

MeshCreationParams GetEntityMeshParams(EntityMeshKind kind);

// The mesh of the file from the mesh system with the kind's options (null without a mesh
// system or name); it carries one more reference, released through the mesh system. A shield
// mesh that names any texture is reported.
Mesh* GetEntityMesh(const Char* meshName, EntityMeshKind kind);

}  // namespace Zorv
