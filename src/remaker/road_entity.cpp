// The "entity" road: an entity definition file in either form is read through a local entity
// registry (its "entityType", then the definition of that type's class) and written back with
// "entityType" first.
#include <memory>

#include "engine/debug/assert.h"
#include "game/entity/entity_system.h"
#include "remaker/conversion.h"
#include "remaker/driver.h"

namespace Zorv {

int ConvertEntity(const Char* source, const Char* destination, bool isBinary) {
    // The local registry loads nothing but this one file; the definition never enters it.
    EntitySystem entitySystem;
    std::unique_ptr<EntityDef> def;
    return ConvertArchiveFile(
        source, destination, isBinary, u"entity",
        [&](Archive& in) {
            // An unknown type, a type without a class or a base name that is too long has
            // been reported by the registry; no definition means nothing is written.
            def.reset(entitySystem.ReadEntityDef(in, source));
            return def != nullptr;
        },
        [&](Archive& out) {
            const Char* typeName = EntityType::ToString(def->type);
            ZV_ASSERT_MSG(typeName != nullptr, u"s != NULL");
            FixedString<256> buffer(typeName);
            out.WriteString(u"entityType", buffer.CStr(), 256);
            def->WriteContents(out);
        });
}

}  // namespace Zorv
