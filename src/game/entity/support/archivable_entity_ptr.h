// A stored reference to an entity: written as the entity's identifier under "entityID" (-1
// for none) and resolved to the live entity after reading, so no pointer crosses a save.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

class Entity;
class Galaxy;

class ArchivableEntityPtr : public Archivable {
public:
    ArchivableEntityPtr() = default;
    explicit ArchivableEntityPtr(Entity* entity) { Set(entity); }
    ArchivableEntityPtr(const ArchivableEntityPtr&) = default;
    ArchivableEntityPtr& operator=(const ArchivableEntityPtr&) = default;
    virtual ~ArchivableEntityPtr() = default;

    void Set(Entity* entity);
    Entity* Get() const { return m_pEntity; }
    int GetEntityID() const { return m_EntityID; }

    // Reading stores the identifier only; Resolve finds the entity afterwards.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // The live entity of the stored identifier in the galaxy, or null (also for -1).
    Entity* Resolve(const Galaxy* galaxy);

private:
    Entity* m_pEntity = nullptr;
    int m_EntityID = -1;
};

}  // namespace Zorv
