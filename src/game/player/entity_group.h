// A set of entities condensed into at most 25 lines, one per kind of entity and owner, with
// summed counts, hull and shield points and slot usage. The info cards build one on the fly
// from the entities they describe; a player's record of a gravity well keeps the local
// player's last sighting as one, which goes into saved games.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class Entity;

// One line: what it summarises and the sums. The entity and the selection flag are not saved.
class EntityGroupItem : public Archivable {
public:
    // The first saved-game version whose items carry "isOutlaw" and "isMinorFaction".
    static constexpr int kFirstVersionWithMinorFaction = 193;
    // The first saved-game version whose items carry "isMilitia" (read as the outlaw flag).
    static constexpr int kFirstVersionWithMilitia = 41;

    EntityGroupItem() = default;
    virtual ~EntityGroupItem() = default;
    EntityGroupItem(const EntityGroupItem&) = default;
    EntityGroupItem& operator=(const EntityGroupItem&) = default;

    // The twelve keys of the current form; an older saved game's own keys.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The one entity a line stands for: only lines that are never merged (planets) keep it.
    Entity* entity = nullptr;
    EntityDefName defType;
    int playerIndex = -1;
    int count = 0;
    float hull = 0.0f;
    float maxHull = 0.0f;
    float shield = 0.0f;
    float maxShield = 0.0f;
    float shipSlots = 0.0f;
    float civilianModuleSlots = 0.0f;
    float tacticalModuleSlots = 0.0f;
    bool isOutlaw = false;
    bool isMinorFaction = false;
    // Some entity of the line was in the user's selection when it was added.
    bool isSelected = false;

private:
    template <class Io>
    void Transfer(Io& io);
};

class EntityGroup : public Archivable {
public:
    static constexpr int kMaxItemCount = 25;
    using Items = FixedVector<EntityGroupItem, kMaxItemCount>;

    EntityGroup() = default;
    virtual ~EntityGroup() = default;
    EntityGroup(const EntityGroup&) = default;
    EntityGroup& operator=(const EntityGroup&) = default;

    // "entityGroupItemCount", then that many "entityGroupItem". A saved count above 25 is
    // reported and read, the surplus dropped; a negative one is reported and reads as none.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // Every entity of the list that is neither debris nor dead, then the lines in ascending
    // order of their player index.
    template <class Entities>
    void AddEntities(const Entities& entities, bool groupLikeEntities) {
        for (Entity* entity : entities) AddListedEntity(entity, groupLikeEntities);
        SortByPlayerIndex();
    }
    // The entity joins the first line of its definition, owner and outlaw and minor-faction
    // flags (planets, or any entity without grouping, take a line of their own). Without a
    // line and with all 25 taken it is left out and the overflow flag is set.
    void AddEntity(Entity* entity, bool groupLikeEntities);
    // Ready for reuse: no lines and the overflow flag cleared.
    void Clear();

    int GetItemCount() const { return items.Size(); }
    const EntityGroupItem& GetItem(int index) const { return items[index]; }

    Items items;
    // An entity was refused because all 25 lines were taken; not saved.
    bool exceededMaxItemCount = false;

private:
    // AddEntity unless the entity is debris or dead.
    void AddListedEntity(Entity* entity, bool groupLikeEntities);
    EntityGroupItem* FindMatchingItem(const Entity* entity);
    void SortByPlayerIndex();
};

}  // namespace Zorv
