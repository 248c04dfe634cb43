// The "entity" road: an entity definition file in either form is read through a local entity
// registry (its "entityType", then the definition of that type's class) and written back with
// "entityType" first.
#include <memory>

#include "engine/debug/assert.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_data_on_demand.h"
#include "engine/sound/sound_system.h"
#include "game/entity/entity_system.h"
#include "remaker/conversion.h"
#include "remaker/driver.h"

namespace Zorv {

int ConvertEntity(const Char* source, const Char* destination, bool isBinary) {
    // The local registry loads nothing but this one file; the definition never enters it.
    EntitySystem entitySystem;
    // The names a definition gives (meshes, sounds) are checked in the data it belongs to.
    UseDataFolderOf(source);
    SoundDataPool& sounds = g_SoundSystem->GetSoundDataPool();
    // The data's sound table is read only when a definition names a sound; a data folder
    // without one is no news (each name is reported as missing instead).
    SetSoundTableLoadOnDemand([](SoundDataPool& pool) { WithoutReports([&] { return pool.Load(); }); });
    struct UnloadSounds {
        SoundDataPool& pool;
        ~UnloadSounds() {
            SetSoundTableLoadOnDemand(nullptr);
            pool.Unload();
        }
    } unloadSounds{sounds};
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
