#include "game/render/skybox_renderer.h"

#include "engine/debug/assert.h"
#include <cfloat>

#include "engine/file/file_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_system.h"
#include "game/window/hudwindows/hud_chat_window.h"

namespace Zorv {

SkyboxRenderer g_SkyboxRenderer;

const SkyboxProperties* SkyboxRenderer::FindProperties(const Char* meshName) const {
    for (const SkyboxProperties& properties : m_propertiesVector) {
        if (StringLibrary::IsEqualNoCase(properties.meshName.CStr(), meshName != nullptr ? meshName : u"")) {
            return &properties;
        }
    }
    ZV_LOG(u"Warning: No skybox properties found for %s.\n", meshName != nullptr ? meshName : u"");
    return nullptr;
}

namespace {

// A name that reaches the mesh loader from a saved game must name a file of the data folders
// and nothing outside them.
bool IsBareMeshName(const Char* name) {
    if (name == nullptr || name[0] == 0) return false;
    for (const Char* c = name; *c != 0; ++c) {
        if (*c < 0x20 || *c == 0x7F || *c == u'/' || *c == u'\\' || *c == u':') return false;
    }
    return StringLibrary::Find(name, u"..") == nullptr;
}

}  // namespace

Entity* SkyboxRenderer::GetSkyboxStar(int cameraID) const {
    CameraController& controller = g_CameraSystem.GetCameraController(cameraID);
    const GalaxyCamera& camera = g_CameraSystem.GetCamera(cameraID);
    if (Entity* target = controller.zoomFocusPosition.zoomTarget) {
        const IChild* child = target->GetIChildPtr();
        Entity* star = child != nullptr ? child->GetStar() : nullptr;
        const ISpatial* spatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
        const IStar* starPart = star != nullptr ? star->GetIStarPtr() : nullptr;
        if (spatial != nullptr && starPart != nullptr &&
            !(camera.GetVectorFromEye(spatial->basis.Pos).GetLength() > starPart->planetExtentsRadius)) {
            return star;
        }
    }
    const Galaxy* galaxy = controller.GetGalaxy();
    if (galaxy == nullptr) return nullptr;
    Entity* nearest = nullptr;
    float best = FLT_MAX;
    for (Entity* star : galaxy->GetEntityListOfType(EntityType::Star)) {
        const ISpatial* spatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
        if (spatial == nullptr) continue;
        const float d = controller.targetBasis.Pos.GetAbsoluteVectorTo(spatial->basis.Pos).GetLength();
        if (d < best) {
            best = d;
            nearest = star;
        }
    }
    return nearest;
}

const SkyboxProperties* SkyboxRenderer::GetCurrentProperties(int cameraID) const {
    if (m_backdropMesh != nullptr) return m_backdropProperties;
    Entity* star = GetSkyboxStar(cameraID);
    const IStar* starPart = star != nullptr ? star->GetIStarPtr() : nullptr;
    return starPart != nullptr ? starPart->GetSkyboxProperties() : nullptr;
}

int SkyboxRenderer::FindCachedBackdropMeshIndex(const Char* meshName) const {
    for (size_t i = 0; i < m_cachedBackdropMeshNames.size(); ++i) {
        if (StringLibrary::IsEqualNoCase(m_cachedBackdropMeshNames[i].CStr(), meshName != nullptr ? meshName : u"")) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void SkyboxRenderer::ChangeToNextSkybox() {
    if (m_cachedBackdropMeshNames.empty()) return;
    int current = 0;
    if (m_backdropMesh != nullptr) {
        current = FindCachedBackdropMeshIndex(m_backdropMeshName.CStr());
    } else if (Entity* star = GetSkyboxStar(0)) {
        if (const IStar* starPart = star->GetIStarPtr()) {
            // The star's own skybox by its file name without folder and extension.
            FixedString<260> name;
            FixedString<260> bare;
            FileSystem::GetFileName(name.GetBuffer(), starPart->skyboxMeshName.CStr());
            FileSystem::RemoveExtension(bare.GetBuffer(), name.CStr());
            current = FindCachedBackdropMeshIndex(bare.CStr());
        }
    }
    const size_t next = (static_cast<size_t>(current) + 1) % m_cachedBackdropMeshNames.size();
    m_backdropMeshName = m_cachedBackdropMeshNames[next].CStr();
    CreateBackdropMesh();
    m_backdropProperties = FindProperties(m_backdropMeshName.CStr());
    if (IHUDChatWindow* chat = GetHUDChatWindow()) {
        FixedString<512> line;
        line.Format(u"Skybox changed to '%s'", m_backdropMeshName.CStr());
        chat->AddTextLine(line.CStr());
    }
}

void SkyboxRenderer::CreateBackdropMesh() {
    ReleaseBackdropMesh();
    if (m_backdropMeshName.CStr()[0] == 0) return;
    if (!IsBareMeshName(m_backdropMeshName.CStr())) {
        ZV_LOG(u"Skybox mesh name is not a file name: %s\n", m_backdropMeshName.CStr());
        return;
    }
    ZV_LOG(u"Skybox mesh created: %s\n", m_backdropMeshName.CStr());
    if (g_MeshSystem == nullptr) return;
    MeshCreationParams params;
    params.textureLoadOption = false;
    params.secondFlag = false;
    params.diffuseQualitySettingIndex = -1;
    params.selfIlluminationQualitySettingIndex = -1;
    params.normalQualitySettingIndex = -1;
    m_backdropMesh = g_MeshSystem->GetMesh(m_backdropMeshName.CStr(), params);
}

void SkyboxRenderer::ReleaseBackdropMesh() {
    if (m_backdropMesh == nullptr) return;
    if (g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(m_backdropMesh);
    m_backdropMesh = nullptr;
    m_backdropProperties = nullptr;
}

void SkyboxRenderer::SetSkybox(const Char* meshName) {
    m_backdropMeshName = meshName != nullptr ? meshName : u"";
    CreateBackdropMesh();
    m_backdropProperties = FindProperties(m_backdropMeshName.CStr());
}

void SkyboxRenderer::ReadContents(Archive& archive) {
    // Read with the room it is written with, so a long name comes back whole.
    FixedString<260> name;
    archive.ReadString(u"meshName", name.Data(), 260);
    m_backdropMeshName = name.CStr();
    CreateBackdropMesh();
    m_backdropProperties = FindProperties(m_backdropMeshName.CStr());
}

void SkyboxRenderer::WriteContents(Archive& archive) { archive.WriteString(u"meshName", m_backdropMeshName.CStr(), 260); }

}  // namespace Zorv
