// The registry of entity definitions. This part builds a definition of the right class for an
// entity type and loads one definition file; the converter's "entity" road uses a local
// registry that loads nothing else.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class EntitySystem {
public:
    EntitySystem() = default;
    virtual ~EntitySystem() = default;
    EntitySystem(const EntitySystem&) = delete;
    EntitySystem& operator=(const EntitySystem&) = delete;

    // A new definition of the type's class with its type and name set, or null: types outside
    // 0..46 and the two types without a class report "false"; a type whose class is not
    // registered is reported by name.
    EntityDef* CreateEntityDef(EntityType::Enum type, const Char* name);

    // Opens a definition file in either form and reads it; null when the file cannot be
    // opened, its type is unknown or has no class, or its base name is too long.
    EntityDef* LoadEntityDef(const Char* path);

    // The reading part of LoadEntityDef on an archive that is already open: "entityType", the
    // definition named after the path's base name, its keys; then the archive's read checksum
    // joins the definition checksum.
    EntityDef* ReadEntityDef(Archive& archive, const Char* path);

    // The sum (wrapping) of the read checksums of every definition file loaded.
    uint32_t GetDefinitionCheckSum() const { return m_DefinitionCheckSum; }

private:
    uint32_t m_DefinitionCheckSum = 0;
};

// The file name of a path without its directory and extension; both separators count.
void GetPathBaseName(StringLibrary::Buffer destination, const Char* path);

}  // namespace Zorv
