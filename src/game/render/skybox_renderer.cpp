#include "game/render/skybox_renderer.h"

#include "engine/debug/assert.h"
#include "engine/render/mesh/mesh_system.h"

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
    FixedString<256> name;
    archive.ReadString(u"meshName", name.Data(), 256);
    m_backdropMeshName = name.CStr();
    CreateBackdropMesh();
    m_backdropProperties = FindProperties(m_backdropMeshName.CStr());
}

void SkyboxRenderer::WriteContents(Archive& archive) { archive.WriteString(u"meshName", m_backdropMeshName.CStr(), 260); }

}  // namespace Zorv
