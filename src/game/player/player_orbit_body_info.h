// What one player knows of one gravity well (a planet or a star). Two kinds of knowledge:
// the exact, always current lists of the entities in the well that the player owns (by kind)
// and of those it may attack or must defend; and what the player's sensors last saw there
// (explored, the sensor pass of the last detection, the owner then, the maximum population
// and the strength of the forces present). The second kind changes only while the player
// detects the well, so for a well out of sight it shows the last sighting.
//
// Every orbit body keeps one record per player in its AllPlayerOrbitBodyInfo, indexed by
// player index. The path finder keeps its per-tick route cache for the player in the
// record as well (never saved).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/datastructures/list_array.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/path_finder.h"
#include "game/player/entity_group.h"
#include "game/player/fleet_info.h"

namespace Zorv {

class Entity;

class PlayerOrbitBodyInfo : public Archivable {
public:
    using EntityList = Galaxy::EntityList;
    // The first saved-game version holding "lastDetectedMinorFactionOwnerIndex".
    static constexpr int kFirstVersionWithMinorFactionOwner = 193;

    PlayerOrbitBodyInfo() = default;
    // Every list must be empty by now (each is reported when it is not).
    virtual ~PlayerOrbitBodyInfo();
    PlayerOrbitBodyInfo(const PlayerOrbitBodyInfo&) = delete;
    PlayerOrbitBodyInfo& operator=(const PlayerOrbitBodyInfo&) = delete;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // An entity entered the well or changed owner: the owned lists when the player owns it,
    // then the attackable lists.
    void AddEntity(Entity* entity);
    // An entity left the well or is about to change owner: out of every list it is in.
    void RemoveEntity(Entity* entity);
    // A damageable entity (or a squad) joins the friendly or the enemy lists; captured-only
    // immune entities and dead ones are skipped; a neutral one joins none.
    void ClassifyAttackable(Entity* entity);
    // Empties the enemy and friendly lists (the owned ones stay).
    void ClearAttackableLists();

    // The well's present owner is noted; the first detection marks it explored.
    void RecordDetection();
    // RecordDetection; in a sensor pass that has not yet seen the well, the pass's tick is
    // stored and the detected state rebuilt.
    void Refresh();
    // RecordDetection, the maximum population and the three strength summaries.
    void RebuildDetectedState();
    // The same rebuild in three parts, for several records of one well at once: the first
    // (RecordDetection and the population) and the last (the local player's summary of the
    // well) touch what records share and run one record after another; each strength summary
    // between them only reads the entities and writes its own summary, so the summaries of
    // the records may be built side by side (summary 0: the player's own forces, 1: its
    // friends', 2: its enemies').
    static constexpr int kFleetSummaryCount = 3;
    void StartDetectedStateRebuild();
    void RebuildFleetSummary(int summary);
    void FinishDetectedStateRebuild();
    // A strength summary from measures, for the entities of many summaries measured side by
    // side: the summary's list (GetFleetSummaryEntities), of which it counts those
    // CountsInFleetSummary lets in, each measured by FleetInfo::MeasureEntity; then
    // CountFleetSummary with the measures in the list's order builds the same summary as
    // RebuildFleetSummary.
    const EntityList& GetFleetSummaryEntities(int summary) const;
    bool CountsInFleetSummary(int summary, const Entity* entity) const;
    void CountFleetSummary(int summary, const FleetInfo::EntityMeasure* measures, size_t count);
    // Detected in the present sensor pass.
    bool IsDetected() const;
    // 0 when detected now; the largest float when never explored; else 0.01 s per tick
    // since the last detection.
    float GetSecondsSinceLastDetected() const;
    // A star, an explored well, or one next to an explored well across a phase lane.
    bool IsRevealed() const;
    uint32_t ComputeCheckSum() const;

    int GetPlayerIndex() const;
    // The attackable enemies in their list's order, as an array. The array follows the
    // entities that join and leave the list here; it is copied from the list only when the
    // list's shape has changed otherwise since it was last asked for, or a saved record has
    // been read into it since (the target searches ask for it many times a tick, and a walk
    // of the list visits nodes spread over the node pool).
    const std::vector<Entity*>& GetAttackableEnemyArray() const;
    // The array when it follows the list as it is, without copying the list (null otherwise),
    // and the list's change count: the array is the same while the count stays.
    const std::vector<Entity*>* GetCurrentAttackableEnemyArray() const { return attackableEnemyArray.Current(attackableEnemyChildren); }
    uint32_t GetAttackableEnemyChangeCount() const { return attackableEnemyChildren.GetChangeCount(); }

    Entity* orbitBody = nullptr;
    Entity* player = nullptr;
    EntityList ownedChildren;
    EntityList ownedCapitalShips;
    EntityList ownedCapitalShipsAndFrigates;
    EntityList ownedStarBases;
    EntityList enemyCapitalShips;
    EntityList attackableFriendlyChildren;
    EntityList attackableEnemyChildren;
    EntityList attackableEnemyColonyShips;
    EntityList attackableEnemySiegeShips;
    int sensorSystemLastDetectedFrame = -1;
    bool isExplored = false;
    int lastDetectedPlayerOwnerIndex = -1;
    int lastDetectedMinorFactionOwnerIndex = -1;
    float lastDetectedMaxPopulation = 0.0f;
    FleetInfo lastDetectedFleetInfoOfOwnedEntities;
    FleetInfo lastDetectedFleetInfoOfAlliedEntities;
    FleetInfo lastDetectedFleetInfoOfEnemyEntities;
    EntityGroup lastDetectedEntityGroup;
    int starShipCount = 0;
    int spaceMineCount = 0;
    // The path finder's routes from this well for the player; not saved.
    OrbitBodyFindPathCache findPathCache;

private:
    bool IsOwnedByPlayer(const Entity* entity) const;

    // As List::Remove on the owned warships: the entity is expected listed.
    void RemoveListedWarship(Entity* entity);

    // Where the entities stand in the lists that may hold many ships of a busy well, so that
    // one that goes leaves them without a walk.
    ListPositions<EntityList> ownedPositions;
    ListPositions<EntityList> ownedWarshipPositions;
    ListPositions<EntityList> enemyCapitalShipPositions;
    ListPositions<EntityList> colonyShipPositions;
    ListPositions<EntityList> siegeShipPositions;
    ListPositions<EntityList> attackableFriendlyPositions;
    ListPositions<EntityList> attackableEnemyPositions;
    // The attackable enemies as an array, copied again whenever the list has changed.
    mutable ListArray<EntityList> attackableEnemyArray;
};

// The records of one orbit body, one per player index.
class AllPlayerOrbitBodyInfo : public Archivable {
public:
    // The most records a saved body may hold (far beyond any game's player count); a larger
    // saved count is reported and fails the read.
    static constexpr int kMaxSavedCount = 64;

    explicit AllPlayerOrbitBodyInfo(Entity* owner_ = nullptr) : owner(owner_) {}

    // "orbitBodyInfoCount", then that many "orbitBodyInfo".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // New records are empty and unexplored, for no player yet.
    void Resize(int count);
    int GetCount() const { return static_cast<int>(records.size()); }
    bool IsIndexValid(int index) const { return index >= 0 && index < GetCount(); }
    // The record of the player index; an index outside the array is reported ("IsIndexValid(i)")
    // and answered with null.
    PlayerOrbitBodyInfo* Get(int index);
    const PlayerOrbitBodyInfo* Get(int index) const;
    // The record without a report: null outside the array.
    PlayerOrbitBodyInfo* Find(int index);
    const PlayerOrbitBodyInfo* Find(int index) const;

    void AddEntity(Entity* entity);
    void RemoveEntity(Entity* entity);
    // After a change of alliance: every record's enemy and friendly lists are built again
    // from the owned entities of all records, in player order.
    void RebuildAttackableLists();
    uint32_t ComputeCheckSum() const;

    Entity* GetOwner() const { return owner; }

private:
    Entity* owner;
    std::vector<std::unique_ptr<PlayerOrbitBodyInfo>> records;
};

}  // namespace Zorv
