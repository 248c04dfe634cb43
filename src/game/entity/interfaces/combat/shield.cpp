/*
 * Takes the shield mesh when the part is built from a definition and gives it back on destruction.
 * Only a mesh obtained here is returned, which m_ownsMesh records; one set by the owner on a part
 * without a definition is left alone.
 */
#include "game/entity/interfaces/combat/shield.h"

#include "engine/debug/assert.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/entity_mesh_options.h"
#include "game/entity/interfaces/combat/shield_definition.h"

namespace Zorv {

IShield::IShield(const IShieldDefinition* definition) : m_definition(definition) {
    if (definition == nullptr) return;
    renderShield = definition->renderShield;
    if (definition->shieldMeshName.IsEmpty()) return;
    ZV_ASSERT_MSG(shieldMesh == nullptr, u"m_pShieldMesh == NULL");
    if (g_MeshSystem != nullptr) shieldMesh = GetEntityMesh(definition->shieldMeshName.CStr(), EntityMeshKind::Shield);
    ZV_ASSERT_MSG(shieldMesh != nullptr, u"m_pShieldMesh != NULL");
    m_ownsMesh = shieldMesh != nullptr;
}

IShield::~IShield() {
    // The name is read again here, so the definition must outlive the part.
    if (m_definition == nullptr || m_definition->shieldMeshName.IsEmpty()) return;
    if (m_ownsMesh && shieldMesh != nullptr && g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(shieldMesh);
    shieldMesh = nullptr;
}

}  // namespace Zorv
