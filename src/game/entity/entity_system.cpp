#include "game/entity/entity_system.h"

#include <string>

#include "engine/archive/file_archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "engine/archive/archive_io.h"
#include "engine/archive/read_problem_reason.h"
#include "engine/string/enum_names.h"
#include "engine/debug/assert.h"
#include "engine/debug/data_problems.h"
#include "engine/archive/text_file_archive.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "engine/render/texture/short_name.h"
#include "game/entity/entity_pool.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/core/archive_helpers.h"
#include "game/entity/types/orders/player_def.h"

namespace Zorv {

namespace {

// The definition name keeps at most 79 characters.
constexpr int kMaxDefNameLength = 79;

// A manifest line holds at most 260 characters.
constexpr int kManifestNameSize = 260;

bool IsSeparator(Char c) { return c == u'\\' || c == u'/'; }

// Finds a data file under the given sub-path, searching the mods first and reporting a
// file found nowhere.
bool FindDataFile(FixedString<260>& found, const Char* name, const Char* subPath) {
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    ZV_ASSERT_MSG(files != nullptr, u"dataFileSystem != NULL");
    if (files == nullptr) return false;
    return files->FindDataFile(found.GetBuffer(), name, subPath, true, true);
}

struct ManifestName {
    FixedString<kManifestNameSize> name;
    int line = 0;  // the manifest's line, 0 in a binary manifest
};

// Reads the manifest's names in file order; an absent or unreadable manifest gives none.
std::vector<ManifestName> ReadManifestNames(FixedString<260>& path) {
    std::vector<ManifestName> names;
    if (!FindDataFile(path, u"entity.manifest", u".\\")) return names;
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
    if (archive == nullptr) return names;
    archive->SetWatchedReading(true);
    ArchiveReader io(*archive);
    int count = 0;
    // Every name takes at least one byte (its length) in either form.
    io.Count(u"entityNameCount", count, 1);
    const TextFileArchive* text = dynamic_cast<const TextFileArchive*>(archive);
    for (int i = 0; i < count && !archive->HasFailed(); ++i) {
        ManifestName entry;
        io.String(u"entityName", entry.name);
        // The header line comes before the archive's first line.
        entry.line = text != nullptr ? text->GetLineNumber() + 1 : 0;
        names.push_back(entry);
    }
    archives->CloseArchive(archive);
    return names;
}

// The meshes a changeable-mesh part names, each looked for as the game would find it when an
// entity of the definition is made: a name found nowhere is the definition file's mistake.
template <int N>
void CheckMeshNames(const IChangeMesh<N>* part) {
    const IChangeMeshDef<N>* def = part != nullptr ? part->GetDefinition() : nullptr;
    if (def == nullptr) return;
    DataProblems::FileScope key(nullptr, u"meshName");
    for (const MeshNameInfo<N>& info : def->meshNameInfos) {
        if (!info.meshName.IsEmpty() && !g_MeshSystem->HasMeshFile(info.meshName.CStr())) {
            FixedString<256> shortName;
            GetShortName(shortName.GetBuffer(), info.meshName.CStr());
            DataProblems::ReportMissingMesh(shortName.CStr(), g_MeshSystem->GetMeshFolder());
        }
    }
}

// Registers every mesh the part lists, then takes on the one that fits the entity now (the
// first selection plays no change effect). A missing mesh is said under the part's key.
template <int N>
void PrepareMeshes(IChangeMesh<N>* part, Entity* entity) {
    if (part == nullptr) return;
    DataProblems::FileScope key(nullptr, u"meshName");
    part->PrepareAllMeshes();
    part->UpdateMesh(entity);
}

void CheckMeshFiles(const Entity* dummy) {
    // A stand-in mesh system looks nothing up.
    if (dummy == nullptr || g_MeshSystem == nullptr || g_MeshSystem->IsMock()) return;
    Entity* entity = const_cast<Entity*>(dummy);
    CheckMeshNames(entity->GetICapitalShipChangeMeshPtr());
    CheckMeshNames(entity->GetIFrigateChangeMeshPtr());
    CheckMeshNames(entity->GetIPlanetModuleChangeMeshPtr());
    CheckMeshNames(entity->GetIStarBaseChangeMeshPtr());
    CheckMeshNames(entity->GetITitanChangeMeshPtr());
}

}  // namespace

bool IsSafeManifestName(const Char* name) {
    if (name == nullptr || name[0] == 0) return false;
    if (IsSeparator(name[0])) return false;  // a root or a network share
    for (const Char* c = name; *c != 0; ++c) {
        if (*c == u':') return false;  // a drive or a device
    }
    // No component may be "..": it would climb out of the data folder.
    const Char* start = name;
    for (const Char* c = name;; ++c) {
        if (*c == 0 || IsSeparator(*c)) {
            if (c - start == 2 && start[0] == u'.' && start[1] == u'.') return false;
            if (*c == 0) break;
            start = c + 1;
        }
    }
    return true;
}

EntitySystem::~EntitySystem() {
    ZV_ASSERT_MSG(m_EntityManifests.empty(), u"entityManifests.Size() == 0");
    // Whatever an unbalanced session left behind is still freed.
    Unload();
}

void EntitySystem::Load() {
    ZV_ASSERT_MSG(m_EntityManifests.empty(), u"entityManifests.Size() == 0");
    if (!m_EntityManifests.empty()) return;
    FixedString<260> manifestPath;
    const std::vector<ManifestName> names = ReadManifestNames(manifestPath);
    m_EntityManifests.reserve(names.size());
    // A listed name said where the manifest lists it.
    const auto where = [&](const ManifestName& listed) {
        std::u16string line = DataProblems::ShownPath(manifestPath.CStr());
        if (listed.line > 0) {
            const std::string number = std::to_string(listed.line);
            line += u":" + std::u16string(number.begin(), number.end());
        }
        return line + u": entityName \"" + listed.name.CStr() + u"\"";
    };
    for (const ManifestName& listed : names) {
        const FixedString<kManifestNameSize>& name = listed.name;
        if (!IsSafeManifestName(name.CStr())) {
            Error(u"Entity manifest name leads outside the data folders and is skipped: %s\n", name.CStr());
            DataProblems::Report(where(listed) + u": expected a file name of the GameInfo folder");
            continue;
        }
        FixedString<260> path;
        if (!FindDataFile(path, name.CStr(), Directories::GetPath(Directories::GameInfo))) {
            DataProblems::Report(where(listed) + u": no such file in the GameInfo folder");
            continue;
        }
        m_EntityManifests.emplace_back();
        EntityManifest& entry = m_EntityManifests.back();
        entry.fileName = path;
        entry.def = LoadEntityDef(path.CStr());
    }
    for (size_t i = 0; i < m_EntityManifests.size(); ++i) {
        const EntityDef* def = m_EntityManifests[i].def;
        if (def != nullptr) m_EntryIndexByName.emplace(def->name.GetName(), static_cast<int>(i));
    }
    m_NamesIndexed = true;
    // The meshes the dummies ask for are registered by name without reading their files.
    if (g_MeshSystem != nullptr) g_MeshSystem->SetLoadImmediately(false);
    for (EntityManifest& entry : m_EntityManifests) {
        // A mesh or a name the dummy asks for and does not find is the definition file's mistake.
        DataProblems::FileScope scope(entry.fileName.CStr());
        entry.ref = CreateDummyEntity(entry.def);
        CheckMeshFiles(entry.ref);
    }
    if (g_MeshSystem != nullptr) g_MeshSystem->SetLoadImmediately(true);

    m_AllDefNames.Build(*this);
    m_AbilityDefNames.Build(*this, m_AllDefNames);
    m_PipCloudDefNames.Build(*this);
    m_EmpireWindowNodes.Build(*this);
    PlayerEntitySystemHelper::Build(*this, m_AllDefNames);
    ResearchEntitySystemHelper().Build(*this);
    EntityRelationshipEntitySystemHelper().Check(*this, m_AllDefNames);
}

void EntitySystem::Unload() {
    m_ReportedMissingNames.clear();
    PlayerEntitySystemHelper::Release(*this, m_AllDefNames);
    m_AllDefNames.Release();
    m_AbilityDefNames.Release();
    m_PipCloudDefNames.Release();
    m_EmpireWindowNodes.Release();
    for (EntityManifest& entry : m_EntityManifests) {
        if (IWeaponOwner* weapons = entry.ref != nullptr ? entry.ref->GetIWeaponOwnerPtr() : nullptr) {
            weapons->ClearWeapons(false);
        }
        delete entry.ref;
        entry.ref = nullptr;
        delete entry.def;
        entry.def = nullptr;
    }
    m_EntityManifests.clear();
    m_EntryIndexByName.clear();
    m_NamesIndexed = false;
    m_DefinitionCheckSum = 0;
}

int EntitySystem::FindEntityManifestIndex(const Char* name) const {
    if (name == nullptr) return -1;
    if (m_NamesIndexed) {
        const auto found = m_EntryIndexByName.find(std::u16string_view(name));
        return found != m_EntryIndexByName.end() ? found->second : -1;
    }
    // While the definitions are being read.
    for (size_t i = 0; i < m_EntityManifests.size(); ++i) {
        const EntityDef* def = m_EntityManifests[i].def;
        if (def != nullptr && StringLibrary::IsEqualNoCase(def->name.GetName(), name)) return static_cast<int>(i);
    }
    return -1;
}

const EntityManifest* EntitySystem::EntryAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_EntityManifests.size())) return nullptr;
    return &m_EntityManifests[static_cast<size_t>(index)];
}

int EntitySystem::ResolveIndex(const EntityDefName& name) const {
    const EntitySystem* game = GetGameEntitySystem();
    if (game == nullptr) game = this;
    // A cached index that is no entry of the game's registry, or an entry of another name (an
    // index of another session's registry, or a corrupted one), is looked up again, never used.
    // A definition's own name (an entity's, asked by the entity) is its entry's name as it is.
    if (name.GetIndex() != -1) {
        const EntityManifest* cached = game->EntryAt(name.GetIndex());
        if (cached == nullptr || cached->def == nullptr ||
            (&cached->def->name != &name && !StringLibrary::IsEqualNoCase(cached->def->name.GetName(), name.GetName()))) {
            name.SetIndex(-1);
        }
    }
    if (name.GetIndex() == -1) {
        name.SetIndex(game->FindEntityManifestIndex(name.GetName()));
        if (name.GetIndex() == -1 && name.IsValid()) {
            Error(u"Required EntityDef not found: %s. This could eventually crash the game.\n", name.GetName());
            DataProblems::ReportUnknownDefinition(name.GetName());
        }
    }
    return name.GetIndex();
}

EntityDef* EntitySystem::GetEntityDefByName(const EntityDefName& name) const {
    const int index = ResolveIndex(name);
    const EntitySystem* game = GetGameEntitySystem();
    const EntityManifest* entry = (game != nullptr ? game : this)->EntryAt(index);
    if (index == -1 || entry == nullptr) {
        Error(u"Required EntityDef not found: %s. This could eventually crash the game.\n", name.GetName());
        return nullptr;
    }
    return entry->def;
}

PlayerDef* EntitySystem::GetPlayerDefByName(const EntityDefName& name) const {
    EntityDef* def = GetEntityDefByName(name);
    // Only the race definition class is registered for the Player type.
    return def != nullptr && def->type == EntityType::Player ? static_cast<PlayerDef*>(def) : nullptr;
}

size_t EntitySystem::NoCaseHash::operator()(std::u16string_view text) const {
    // FNV-1a over the units folded as IsEqualNoCase folds them.
    uint64_t hash = 14695981039346656037ull;
    for (Char c : text) {
        hash ^= static_cast<uint64_t>(StringLibrary::FoldCase(c));
        hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

bool EntitySystem::NoCaseEqual::operator()(std::u16string_view a, std::u16string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (StringLibrary::FoldCase(a[i]) != StringLibrary::FoldCase(b[i])) return false;
    }
    return true;
}

void EntitySystem::ReportMissingDefinitionOnce(const Char* name) const {
    // The memory is the game's registry's, as the lookups are: a registry loaded afresh
    // reports its missing names afresh.
    const EntitySystem* game = GetGameEntitySystem();
    auto& reported = (game != nullptr ? game : this)->m_ReportedMissingNames;
    const std::u16string_view text(name != nullptr ? name : u"");
    if (reported.find(text) != reported.end()) return;
    reported.emplace(text);
    Error(u"Required EntityDef not found: %s. This could eventually crash the game.\n", name != nullptr ? name : u"");
}

Entity* EntitySystem::GetDummyEntity(const EntityDefName& name, int playerIndex) const {
    ZV_ASSERT_MSG(!ParallelLoop::IsInsideSharedLoop(), u"the shared dummy entity is given its owner outside the parallel loop");
    const int index = ResolveIndex(name);
    const EntitySystem* game = GetGameEntitySystem();
    const EntityManifest* entry = (game != nullptr ? game : this)->EntryAt(index);
    if (index == -1 || entry == nullptr) {
        if (name.IsValid()) Error(u"Entity Ref not found: %s\n", name.GetName());
        return nullptr;
    }
    Entity* dummy = entry->ref;
    if (dummy != nullptr) {
        if (IPlayerOwned* owned = dummy->GetIPlayerOwnedPtr()) {
            owned->SetPlayerOwner(playerIndex, IPlayerOwned::kReasonOrdinary, true);
        }
    }
    return dummy;
}

const Entity* EntitySystem::PeekDummyEntity(const EntityDefName& name) const {
    const EntitySystem* game = GetGameEntitySystem();
    if (game == nullptr) game = this;
    // The kept index when it is still the entry of that name, else the entry found by name;
    // the name keeps what it had.
    int index = name.GetIndex();
    const EntityManifest* entry = game->EntryAt(index);
    if (entry == nullptr || entry->def == nullptr ||
        (&entry->def->name != &name && !StringLibrary::IsEqualNoCase(entry->def->name.GetName(), name.GetName()))) {
        index = game->FindEntityManifestIndex(name.GetName());
        entry = game->EntryAt(index);
    }
    return entry != nullptr ? entry->ref : nullptr;
}

Entity* EntitySystem::CreateDummyEntity(const EntityDef* def) const {
    if (def == nullptr) return nullptr;
    if (def->type < 0 || def->type >= EntityType::Count || def->type == EntityType::PlanetModuleSpaceMine ||
        def->type == EntityType::PlanetModuleUserAbilityModule) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    const EntityClassInfo* info = GetEntityClass(def->type);
    if (info == nullptr) {
        Error(u"entity class of type '%s' is not built yet\n", EntityType::ToString(def->type));
        return nullptr;
    }
    Entity* entity = info->createOnHeap(def);
    if (entity == nullptr) return nullptr;
    // A dummy of a changeable-mesh kind carries the mesh its definition starts with, so that
    // what shows the definition (a ship under construction) has one to draw.
    PrepareMeshes(entity->GetICapitalShipChangeMeshPtr(), entity);
    PrepareMeshes(entity->GetIFrigateChangeMeshPtr(), entity);
    PrepareMeshes(entity->GetIPlanetModuleChangeMeshPtr(), entity);
    PrepareMeshes(entity->GetIStarBaseChangeMeshPtr(), entity);
    PrepareMeshes(entity->GetITitanChangeMeshPtr(), entity);
    // An armed dummy holds its weapons, made outside any galaxy, so that what asks the
    // definition about its weapons (the cards, the research lists) finds them.
    if (IWeaponOwner* weapons = entity->GetIWeaponOwnerPtr()) weapons->CreateWeapons(false);
    return entity;
}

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
    if (archive.IsStrictReading()) {
        // A conversion refuses a type name it does not know, saying which names it knows.
        FixedString<256> typeName;
        archive.ReadString(u"entityType", typeName.Data(), 256);
        if (archive.HasStopped()) return nullptr;
        {
            ReportHold hold;
            type = static_cast<EntityType::Enum>(StringConvert::ToEnum(typeName.CStr(), EntityType::kNames.count,
                                                                       EntityType::kNames.toName, nullptr));
        }
        if (type == EntityType::Invalid) {
            const std::u16string known = StringConvert::KnownNames(EntityType::kNames.count, EntityType::kNames.toName);
            const std::u16string reason = u"\"" + std::u16string(typeName.CStr()) +
                                          u"\" is not a known entity type for \"entityType\" (the known names are " +
                                          known + u")";
            RecordReadProblemReason(archive, u"entityType", reason);
            return nullptr;
        }
    } else {
        ReadEnum<EntityType>(archive, u"entityType", type);
    }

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
    archive->SetWatchedReading(true);
    EntityDef* def = ReadEntityDef(*archive, path);
    archives->CloseArchive(archive);
    return def;
}

}  // namespace Zorv
