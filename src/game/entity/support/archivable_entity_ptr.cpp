/*
 * Keeps a live pointer and an identifier side by side: reading fills only the identifier, and
 * Resolve then has to run before the pointer is usable or can be written back, since writing asks
 * the live entity.
 */
#include "game/entity/support/archivable_entity_ptr.h"

#include "game/entity/entity.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

void ArchivableEntityPtr::Set(Entity* entity) {
    m_pEntity = entity;
    m_EntityID = entity != nullptr ? entity->GetEntityID() : -1;
}

void ArchivableEntityPtr::ReadContents(Archive& archive) {
    int id = -1;
    archive.ReadInt(u"entityID", id);
    m_EntityID = id;
    m_pEntity = nullptr;
}

void ArchivableEntityPtr::WriteContents(Archive& archive) {
    archive.WriteInt(u"entityID", m_pEntity != nullptr ? m_pEntity->GetEntityID() : -1);
}

Entity* ArchivableEntityPtr::Resolve(const Galaxy* galaxy) {
    m_pEntity = (galaxy != nullptr && m_EntityID >= 0) ? galaxy->FindEntityById(m_EntityID) : nullptr;
    return m_pEntity;
}

}  // namespace Zorv
