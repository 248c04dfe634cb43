/*
 * Handles the end of a mesh's life: counting its users, giving up its textures and device data,
 * and checking on destruction that nothing is left. ReleaseRenderInfo has to run before the
 * destructor, which reports whatever is still held.
 */
#include "engine/render/mesh/mesh.h"

#include "engine/debug/assert.h"
#include "engine/platform/direct3d.h"
#include "engine/render/texture/texture_system.h"

namespace Zorv {

Mesh::Mesh(const MeshCreationParams& params) : m_CreationParams(params) {}

Mesh::~Mesh() {
    // Render info must be released before a mesh goes; DestroyMesh does so.
    ZV_ASSERT_MSG(m_RefCount == 0, u"m_RefCount == 0");
    ZV_ASSERT_MSG(m_DiffuseTexturePtrs.Size() == 0, u"m_DiffuseTexturePtrs.Size() == 0");
    ZV_ASSERT_MSG(m_SelfIlluminationTexturePtrs.Size() == 0, u"m_SelfIlluminationTexturePtrs.Size() == 0");
    ZV_ASSERT_MSG(m_NormalTexturePtrs.Size() == 0, u"m_NormalTexturePtrs.Size() == 0");
    ZV_ASSERT_MSG(m_DisplacementTexturePtrs.Size() == 0, u"m_DisplacementTexturePtrs.Size() == 0");
    ZV_ASSERT_MSG(m_TeamColorTexturePtrs.Size() == 0, u"m_TeamColorTexturePtrs.Size() == 0");
    ZV_ASSERT_MSG(m_pD3DXMesh == nullptr, u"m_pD3DXMesh == NULL");
    ZV_ASSERT_MSG(m_pSHPRTBuffer == nullptr, u"m_pSHPRTBuffer == NULL");
    ZV_ASSERT_MSG(m_pAttributeTable == nullptr, u"m_pAttributeTable == NULL");
    ZV_ASSERT_MSG(m_AttributeTableSize == 0, u"m_AttributeTableSize == 0UL");
    // Does nothing after ReleaseRenderInfo, which leaves the pointer null; otherwise it frees the
    // table.
    delete[] m_pAttributeTable;
}

// Reaching zero frees nothing here. A call at zero is reported and leaves the count at -1.
void Mesh::DecrementRefCount() {
    --m_RefCount;
    ZV_ASSERT_MSG(m_RefCount >= 0, u"m_RefCount >= 0");
}

void Mesh::ReleaseRenderInfo() {
    TextureSystem* textures = g_TextureSystem;
    TexturePtrVector* lists[] = {&m_DiffuseTexturePtrs, &m_SelfIlluminationTexturePtrs, &m_NormalTexturePtrs,
                                 &m_DisplacementTexturePtrs, &m_TeamColorTexturePtrs};
    for (TexturePtrVector* list : lists) {
        if (textures != nullptr) {
            textures->ReleaseFileTextures(*list);
        } else {
            // With no texture system there is nothing to hand the textures back to, so the
            // pointers are just dropped.
            list->Clear();
        }
    }
    if (m_pAttributeTable != nullptr) {
        delete[] m_pAttributeTable;
        m_pAttributeTable = nullptr;
        // Cleared along with the pointer, as the destructor checks both.
        m_AttributeTableSize = 0;
    }
    Direct3D::SafeRelease(m_pD3DXMesh);
}

}  // namespace Zorv
