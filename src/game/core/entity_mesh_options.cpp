/*
 * Maps each mesh kind to a fixed set of load options and requests meshes from the mesh system with
 * them. GetEntityMesh takes its options from GetEntityMeshParams, so a change to a kind there
 * reaches every mesh requested here.
 */
#include "game/core/entity_mesh_options.h"

#include "engine/debug/assert.h"
#include "engine/render/mesh/mesh_system.h"

namespace Zorv {
namespace {

// The last three arguments are setting indices for the diffuse, self-illumination and normal
// textures, in that order; -1 stands where a kind names no setting.
MeshCreationParams Params(bool textureLoad, bool second, int color, int data, int bump) {
    MeshCreationParams params;
    params.textureLoadOption = textureLoad;
    params.secondFlag = second;
    params.diffuseQualitySettingIndex = color;
    params.selfIlluminationQualitySettingIndex = data;
    params.normalQualitySettingIndex = bump;
    return params;
}

}  // namespace

MeshCreationParams GetEntityMeshParams(EntityMeshKind kind) {
    switch (kind) {
        case EntityMeshKind::Ship:
            return Params(true, true, kSettingTextureQualityForShipColor, kSettingTextureQualityForShipData,
                          kSettingTextureQualityForShipBump);
        case EntityMeshKind::Module:
            return Params(true, true, kSettingTextureQualityForModuleColor, kSettingTextureQualityForModuleData,
                          kSettingTextureQualityForModuleBump);
        case EntityMeshKind::Asteroid:
            // The data texture follows the bump setting and the bump texture the data setting.
            return Params(true, true, kSettingTextureQualityForModuleColor, kSettingTextureQualityForModuleBump,
                          kSettingTextureQualityForModuleData);
        case EntityMeshKind::Star:
            // The planet colour setting fills all three slots, so it alone governs every texture
            // quality of a star.
            return Params(true, false, kSettingTextureQualityForPlanetColor, kSettingTextureQualityForPlanetColor,
                          kSettingTextureQualityForPlanetColor);
        case EntityMeshKind::Shield:
            return Params(true, false, -1, -1, -1);
        case EntityMeshKind::Skybox:
            return Params(false, false, -1, -1, -1);
        case EntityMeshKind::Particle:
            return Params(true, true, -1, -1, -1);
    }
    // Reached only by a value outside the enumeration, such as a cast integer, which gets the
    // default-constructed options.
    return MeshCreationParams();
}

Mesh* GetEntityMesh(const Char* meshName, EntityMeshKind kind) {
    if (g_MeshSystem == nullptr || meshName == nullptr) return nullptr;
    Mesh* mesh = g_MeshSystem->GetMesh(meshName, GetEntityMeshParams(kind));
    // The null test must come first, because the assertion dereferences the mesh.
    if (kind == EntityMeshKind::Shield && mesh != nullptr) {
        ZV_ASSERT_MSG(!mesh->GetData().HasAnyTextures(), u"!mesh->GetData().HasAnyTextures()");
    }
    return mesh;
}

}  // namespace Zorv
