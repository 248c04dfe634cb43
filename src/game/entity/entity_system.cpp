#include "game/entity/entity_system.h"

#include "engine/archive/file_archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "game/entity/support/archive_helpers.h"

namespace Zorv {

namespace {

// The definition name keeps at most 79 characters.
constexpr int kMaxDefNameLength = 79;

}  // namespace

void GetPathBaseName(StringLibrary::Buffer destination, const Char* path) {
    if (destination.m_BufferSize <= 0) return;
    destination.m_Buffer[0] = 0;
    if (path == nullptr) return;
    const Char* start = path;
    for (const Char* c = path; *c != 0; ++c) {
        if (*c == u'\\' || *c == u'/' || (*c == u':' && c == path + 1)) start = c + 1;
    }
    const Char* end = start;
    while (*end != 0) ++end;
    for (const Char* c = end; c > start;) {
        --c;
        if (*c == u'.') {
            end = c;
            break;
        }
    }
    int length = static_cast<int>(end - start);
    if (length > destination.m_BufferSize - 1) length = destination.m_BufferSize - 1;
    for (int i = 0; i < length; ++i) destination.m_Buffer[i] = start[i];
    destination.m_Buffer[length] = 0;
}

EntityDef* EntitySystem::CreateEntityDef(EntityType::Enum type, const Char* name) {
    if (type < 0 || type >= EntityType::Count || type == EntityType::PlanetModuleSpaceMine ||
        type == EntityType::PlanetModuleUserAbilityModule) {
        ZV_ASSERT_MSG(false, u"false");
        // The two types the game has no class for either, named like every other such type.
        if (type >= 0 && type < EntityType::Count) {
            Error(u"entity type '%s' has no definition class\n", EntityType::ToString(type));
        }
        return nullptr;
    }
    EntityDefCreator create = GetEntityDefClass(type);
    if (create == nullptr) {
        Error(u"entity type '%s' has no definition class\n", EntityType::ToString(type));
        return nullptr;
    }
    EntityDef* def = create();
    def->type = type;
    def->name.SetName(name);
    return def;
}

EntityDef* EntitySystem::ReadEntityDef(Archive& archive, const Char* path) {
    EntityType::Enum type = EntityType::Invalid;
    ReadEnum<EntityType>(archive, u"entityType", type);

    FixedString<256> baseName;
    GetPathBaseName(baseName.GetBuffer(), path);
    EntityDef* def = nullptr;
    if (baseName.GetLength() > kMaxDefNameLength) {
        Error(u"EntityDefName is too long: %s\n", baseName.CStr());
    } else {
        def = CreateEntityDef(type, baseName.CStr());
        if (def != nullptr) def->ReadContents(archive);
    }

    if (const FileArchive* fileArchive = dynamic_cast<const FileArchive*>(&archive)) {
        m_DefinitionCheckSum += fileArchive->GetCheckSum();
    }
    return def;
}

EntityDef* EntitySystem::LoadEntityDef(const Char* path) {
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    ZV_ASSERT_MSG(archives != nullptr, u"fileArchiveSystem != NULL");
    if (archives == nullptr) return nullptr;
    Archive* archive = archives->OpenReadArchive(path, false);
    if (archive == nullptr) return nullptr;
    EntityDef* def = ReadEntityDef(*archive, path);
    archives->CloseArchive(archive);
    return def;
}

}  // namespace Zorv
