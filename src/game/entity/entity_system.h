// The registry of entity definitions. It builds a definition of the right class for an
// entity type and loads definition files; the game's registry loads every file that
// "entity.manifest" lists and keeps one dummy entity per definition (an entity outside any
// galaxy that answers questions about its kind). The converter's "entity" road uses a local
// registry that loads nothing but its one file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/archive/archive.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_system_lists.h"

namespace Zorv {

class Entity;
class PlayerDef;

// One definition file found through the manifest: its dummy entity and its definition (both
// owned by the registry, null when not built) and the path under which it was found.
struct EntityManifest {
    Entity* ref = nullptr;
    EntityDef* def = nullptr;
    FixedString<260> fileName;
};

class EntitySystem {
public:
    EntitySystem() = default;
    virtual ~EntitySystem();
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

    // Reads "entity.manifest", loads every listed definition file found under "GameInfo" and
    // builds one dummy entity per definition, in manifest order; then derives the name lists
    // and the empire-window node reserve, and reports the broken references between
    // definitions. Once per session; Unload empties the registry again.
    void Load();
    // Deletes every dummy entity and definition; the entry count and checksum become 0.
    void Unload();
    // "Required EntityDef not found: %s. This could eventually crash the game.\n" for a
    // name the game's updates look up again and again (research subjects named by every
    // ship): once per name while the game's registry stays loaded, so the log is not flooded.
    void ReportMissingDefinitionOnce(const Char* name) const;

    // The index of the first entry whose definition's name equals the text ignoring case;
    // -1 when none.
    int FindEntityManifestIndex(const Char* name) const;
    // The definition the name resolves to (in the game's registry), or null with a report.
    // The resolved index is kept in the name.
    EntityDef* GetEntityDefByName(const EntityDefName& name) const;
    // The race definition the name resolves to; null (after the same report) when the name
    // resolves to nothing, and null when it names a definition of another type.
    PlayerDef* GetPlayerDefByName(const EntityDefName& name) const;
    // The dummy entity of the definition the name resolves to, first given the player owner
    // (-1 for none), or null.
    // Not for a shared loop's work: the owner is written to the one dummy all callers share.
    Entity* GetDummyEntity(const EntityDefName& name, int playerIndex) const;
    // The dummy entity of the definition the name resolves to, as it stands, for reading its
    // definition's values; null when the name resolves to nothing. It writes nothing shared
    // (neither the dummy's owner, nor the name's kept index, nor a report), so the target
    // searches on the parallel loop may ask it.
    const Entity* PeekDummyEntity(const EntityDefName& name) const;
    // A new entity of the definition's class outside any galaxy; the caller owns it. Null for
    // a null definition or a type without an entity class.
    Entity* CreateDummyEntity(const EntityDef* def) const;
    // Sets the name's index from the game's registry when it has none or one that is no
    // longer an entry; reports a non-empty name that does not resolve.
    int ResolveIndex(const EntityDefName& name) const;

    // The lists derived at the end of Load (emptied by Unload).
    const AllDefNameEntitySystemHelper& GetAllDefNames() const { return m_AllDefNames; }
    const AbilityDefNameEntitySystemHelper& GetAbilityDefNames() const { return m_AbilityDefNames; }
    const PipCloudEntitySystemHelper& GetPipCloudDefNames() const { return m_PipCloudDefNames; }
    // The reserve of empire-window nodes the empire window borrows from.
    EmpireWindowNodeEntitySystemHelper& GetEmpireWindowNodes() { return m_EmpireWindowNodes; }
    const EmpireWindowNodeEntitySystemHelper& GetEmpireWindowNodes() const { return m_EmpireWindowNodes; }

    int GetEntryCount() const { return static_cast<int>(m_EntityManifests.size()); }
    const EntityManifest& GetEntry(int index) const { return m_EntityManifests[static_cast<size_t>(index)]; }

private:
    // The entry at a resolved index, or null.
    const EntityManifest* EntryAt(int index) const;

    std::vector<EntityManifest> m_EntityManifests;
    // Names compared ignoring case, looked up without a copy of the name asked for.
    struct NoCaseHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const;
    };
    struct NoCaseEqual {
        using is_transparent = void;
        bool operator()(std::u16string_view a, std::u16string_view b) const;
    };
    // The first entry of each name: built once the definitions are read (m_NamesIndexed), so
    // a name that no entry has costs one lookup.
    std::unordered_map<std::u16string, int, NoCaseHash, NoCaseEqual> m_EntryIndexByName;
    bool m_NamesIndexed = false;
    struct ExactHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
    };
    mutable std::unordered_set<std::u16string, ExactHash, std::equal_to<>> m_ReportedMissingNames;
    AllDefNameEntitySystemHelper m_AllDefNames;
    AbilityDefNameEntitySystemHelper m_AbilityDefNames;
    PipCloudEntitySystemHelper m_PipCloudDefNames;
    EmpireWindowNodeEntitySystemHelper m_EmpireWindowNodes;
    uint32_t m_DefinitionCheckSum = 0;
};

// False for a manifest name that would lead out of the data folders: a ".." component, a
// root, drive or device prefix, or an empty name.
bool IsSafeManifestName(const Char* name);

// The file name of a path without its directory and extension; both separators count.
void GetPathBaseName(StringLibrary::Buffer destination, const Char* path);

}  // namespace Zorv
