// Spreads per-entity work over the ticks: a fast update that visits every entity once per
// fastCycleTicks ticks (a few on each tick, the fraction owed carried over), and a slow
// update that visits up to slowEntityCount entities on every slowInterval-th tick. Both walk
// the list cyclically from where they stopped; the positions are simulation state, saved
// and checksummed, so every machine visits the same entities on the same ticks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/datastructures/flat_value_table.h"

namespace Zorv {

class Entity;

class EntityStaggerUpdateCallback {
public:
    virtual ~EntityStaggerUpdateCallback() = default;
    virtual void Update(Entity* entity) = 0;
    // Asks the processor to bring near the memory that Update(entity) will read, a few visits
    // ahead: stage s is asked s + 1 visits ahead, from prefetchStages - 1 (the entity itself)
    // down to 0 the next one, so that each stage can follow what the one before brought near
    // (the entity, its parts, what they point to, ...). A hint only: it changes nothing and its
    // reads decide nothing.
    virtual void Prefetch(Entity* entity, int stage) {
        (void)entity;
        (void)stage;
    }
    // Whether Visit calls Prefetch at all, and with how many stages.
    bool prefetches = false;
    int prefetchStages = 4;
};

class EntityStaggerUpdater : public Archivable {
public:
    using EntityList = std::vector<Entity*>;

    EntityStaggerUpdater() = default;
    virtual ~EntityStaggerUpdater();
    EntityStaggerUpdater(const EntityStaggerUpdater&) = delete;
    EntityStaggerUpdater& operator=(const EntityStaggerUpdater&) = delete;

    // Appends the entity; both positions keep their indexes (in an empty list both come to
    // rest on the new entity).
    void Add(Entity* entity);
    // Removes the first occurrence; each position keeps its index, or goes to the first
    // entity when its index is now past the end.
    void Remove(Entity* entity);
    // Removes every entity: the same end as removing them one by one.
    void Clear();
    // One tick of work; updateAll visits every entity once in each update that runs.
    void Update(bool updateAll);
    // The entities that the fast callback of Update(false) would visit, in order, with the
    // fast position and count moved on as that update moves them; for an updater without a
    // slow callback whose fast visits add and remove no entity, so that the caller makes the
    // visits itself (side by side where they touch only their own entity).
    void TakeFastVisits(std::vector<Entity*>& visits);
    // Appends the entities that Update(false) is about to visit, fast and slow, as it visits
    // them when no visit adds or removes an entity; nothing moves on.
    void PeekVisits(std::vector<Entity*>& fast, std::vector<Entity*>& slow) const;

    uint32_t GetCheckSum() const;
    // "slowIndex", "fastIndex" (the positions' indexes, kept until ResolveReadIndexes) and
    // "fastUpdateEntityCount".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Once the entities of a loaded game are back: turns the read indexes into positions.
    void ResolveReadIndexes();

    const EntityList& GetEntities() const { return entities; }
    // Moves on with every change of the entities (an addition, a removal, a clearing).
    uint32_t GetChangeCount() const { return changes; }
    // The index of a position (its distance from the first entity); -1 in an empty list.
    int GetSlowIndex() const { return slowPosition; }
    int GetFastIndex() const { return fastPosition; }
    float GetFastUpdateEntityCount() const { return fastUpdateEntityCount; }
    // The rank of a listed entity, a number that grows along the list (entities added later
    // rank higher), into rank; false when it is not listed or when one is listed twice. The
    // ranks are kept from the first ask on.
    bool RankOf(const Entity* entity, uint64_t& rank);
    // Whether the entities rank (none is listed twice).
    bool CanRank();

    int fastCycleTicks = 0;
    int slowInterval = 0;
    int slowEntityCount = 0;
    EntityStaggerUpdateCallback* fastCallback = nullptr;
    EntityStaggerUpdateCallback* slowCallback = nullptr;

private:
    int Size() const { return static_cast<int>(entities.size()); }
    // The position of an index: the index itself inside the list, the first entity outside
    // it, and -1 in an empty list.
    int At(int index) const;
    // The first place the entity is listed at, or the end.
    EntityList::iterator FindListed(const Entity* entity);
    // From this length on a list keeps its ranks for its removals.
    static constexpr size_t kRankedRemovalSize = 64;
    // Visits count entities from the position, wrapping from the last to the first.
    void Visit(int& position, int count, EntityStaggerUpdateCallback* callback);

    EntityList entities;
    // The positions, as indexes: -1 only in an empty list, else an entity's index.
    int slowPosition = -1;
    int fastPosition = -1;
    float fastUpdateEntityCount = 0.0f;
    uint32_t changes = 0;
    int slowReadIndex = -1;
    int fastReadIndex = -1;
    // The ranks, once asked for (ranked); twice is set while an entity is listed twice.
    FlatValueTable<const Entity*, uint64_t> ranks;
    uint64_t nextRank = 0;
    bool ranked = false;
    bool twice = false;
    // The ranks for the removals were refused (an entity listed twice).
    bool rankedRemovalsFailed = false;
};

}  // namespace Zorv
