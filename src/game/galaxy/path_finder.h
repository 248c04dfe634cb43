// Routes over the travel network of orbit bodies: by which chain of stars and planets a ship or
// a player gets from one gravity well to another, and if not, why not. A best-first search
// over phase lanes, travelled wormholes and phase gates, costed by hops, distance or travel
// time, with per-step refusals (unexplored space, missing research, starbase limits, enemy
// planets, retreat assessments, trade ports). Answers to standard requests are cached per
// source orbit body and player for the current tick while the galaxy update runs.
#pragma once

#include <memory>
#include <vector>

#include "engine/datastructures/list.h"
#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;
class Galaxy;
class IPlayer;

struct PathFinderResult {
    enum Enum : int {
        Found = 0,
        NoPath = 1,
        Unexplored = 2,
        StarTravelResearchNeeded = 3,
        StarbaseCannotReach = 4,
        EnemyPlanetFound = 5,
        TradePortNotFound = 6,
        TravellerCannotHyperspace = 7,
        TravellerCannotMove = 8,
        AssemblyStateRetreatPlanetFound = 9,
    };
};

struct PathFinderCacheType {
    enum Enum : int { Invalid = -1, Standard = 0, EnemyPlanetTest = 1, Count = 2 };
};

// The search state of one orbit body; a node whose stamp differs from the path finder's is
// stale and reset when a search first touches it.
struct PathFinderNode {
    Entity* owner = nullptr;
    int checkFrame = -1;
    PathFinderNode* parent = nullptr;
    float g = 0.0f;
    float f = 0.0f;
    bool open = false;
    bool closed = false;
    // Where the node sits in the open list while it is open.
    int heapIndex = -1;
};

// The answers of one tick for one source orbit body and one player, by cache type.
class OrbitBodyFindPathCache {
public:
    struct CacheItem {
        int result = PathFinderResult::NoPath;
        GalaxyEntityList path;
        Entity* dstOrbitBody = nullptr;
    };
    struct CacheItemTag {};
    // Every cache takes its items from one pool of 10000; beyond it they come from the heap.
    using ItemList = List<CacheItem, ListNodeFactory_Pool<CacheItem, 10000, CacheItemTag, 1>>;

    void Clear();

    ItemList lists[PathFinderCacheType::Count];
    // The tick at which the lists were filled; none at first.
    bool hasTick = false;
    int tick = 0;
};

class PathFinder {
public:
    // One request.
    struct Params {
        // The defaults: travel time, every network edge, the unexplored, research and starbase
        // refusals on.
        Params() = default;
        // A ship to a destination orbit body; the refusal of unexplored steps follows its
        // owner's kind.
        Params(Entity* traveller, Entity* dstOrbitBody);
        // A player between two orbit bodies.
        Params(Entity* srcOrbitBody, Entity* dstOrbitBody, Entity* player);

        // A source (explicit or the traveller's orbit body) and a destination exist; without
        // any player every refusal and network flag must be off.
        bool RunSanityCheck() const;
        // How the answer may be cached; Invalid when it may not.
        int GetCacheType(bool allowCache) const;

        // The explicit source, else the orbit body the traveller is at.
        Entity* GetSource() const;
        // The explicit player, else the traveller's owner; null when neither exists.
        Entity* GetPlayer() const;

        Entity* srcOrbitBody = nullptr;
        Entity* dstOrbitBody = nullptr;
        Entity* pathTraveller = nullptr;
        Entity* pathPlayer = nullptr;
        int costType = 2;
        bool usePhaseGates = true;
        bool useTravelledWormHoles = true;
        bool failIfUnexplored = true;
        bool failIfStarTravelResearchNeeded = true;
        bool failIfStarbaseCannotReach = true;
        bool failIfEnemyPlanetFound = false;
        bool failIfAssemblyStateRetreatPlanetFound = false;
        bool failIfTradePortNotFound = false;
        bool retryWithoutEnemyPlanetTest = false;
        bool reportFailure = false;

    private:
        void SetFailIfUnexploredByPlayerKind();
    };

    // The speeds of one search, each at least 1.
    struct Speeds {
        float subSpaceSpeed = 1.0f;
        float phaseGateSpeed = 1.0f;
        float phaseLaneSpeed = 1.0f;
        float interStarLaneSpeed = 1.0f;
    };

    explicit PathFinder(Galaxy* galaxy);
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // The entry point of every caller: the sanity check, the cache while the galaxy update
    // runs, the retry without the enemy-planet test, and the failure's game event.
    int FindPath(GalaxyEntityList* path, const Params& params);
    // Without the cache: the traveller checks, then the search.
    int FindPathUncached(GalaxyEntityList* path, const Params& params);

    // Whether requests may use the caches: set by the galaxy while its update runs.
    bool IsCacheEnabled() const { return cacheEnabled; }
    void SetCacheEnabled(bool enabled) { cacheEnabled = enabled; }

    // The speeds of a request's player and traveller.
    static Speeds ComputeSpeeds(const Params& params);
    // The research adjustment factor: 1 + m for m >= 0, 1 / (1 - m) below.
    static float AdjustmentFactor(float m);
    // The cost of the step from a to b (and the estimate between them).
    static float GetCost(const Entity* a, const Entity* b, int costType, const Speeds& speeds);

    // The stamp of the last search; the destination's node keeps the route's cost after a
    // successful search.
    int checkFrame = -1;

private:
    int Search(GalaxyEntityList* path, const Params& params);
    int FindPathCached(OrbitBodyFindPathCache& cache, GalaxyEntityList* path, const Params& params, int cacheType);
    void GetNeighbours(const Entity* body, const Params& params, IPlayer* player, GalaxyEntityList& out) const;
    int TestStep(const Entity* from, const Entity* to, const Params& params, IPlayer* player) const;
    PathFinderNode* Touch(Entity* body);

    void Push(PathFinderNode* node);
    PathFinderNode* Pop();
    void SiftUp(int index);
    void SiftDown(int index);
    bool Verify() const;

    Galaxy* galaxy;
    bool cacheEnabled = false;
    // The open list: a binary min-heap on f. It starts with room for 200 and grows under the
    // same rules when a search needs more.
    std::vector<PathFinderNode*> openNodes;
};

// The game event of a failed request, for the local player.
void ReportPathFailure(int code);

}  // namespace Zorv
