#include "game/render/entity_mesh_renderer.h"

#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"

namespace Zorv {

namespace {
// The module texture-quality settings: colour, data, bump.
constexpr int kSettingTextureQualityForModuleColor = 22;
constexpr int kSettingTextureQualityForModuleData = 23;
constexpr int kSettingTextureQualityForModuleBump = 24;
}  // namespace

Mesh* EntityMeshRenderer::GetAsteroidMesh(const Char* meshName) {
    if (g_MeshSystem == nullptr || meshName == nullptr) return nullptr;
    MeshCreationParams params;
    params.textureLoadOption = true;
    params.secondFlag = true;
    params.diffuseQualitySettingIndex = kSettingTextureQualityForModuleColor;
    // The data texture follows the bump setting and the bump texture the data setting.
    params.selfIlluminationQualitySettingIndex = kSettingTextureQualityForModuleBump;
    params.normalQualitySettingIndex = kSettingTextureQualityForModuleData;
    return g_MeshSystem->GetMesh(meshName, params);
}

}  // namespace Zorv
