// The shares of the side-by-side physics and collision steps: the wells cut into one block of
// consecutive wells per worker, and the physics queue grouped by well, so that a worker moves
// the ships of the wells whose collision steps it runs next (ParallelLoop::ForBlocks), and
// each ship's parts stay in one thread's caches from the one step to the other.
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

namespace Zorv {

class Entity;

// The wells cut into the given number of consecutive blocks of about the same work (a well
// weighs its ships, starbases and capital ships, and one more): the index of each block's
// first well, then the wells' count (blocks + 1 values; a block may be empty).
std::vector<int> CutGravityWellsIntoBlocks(const std::vector<Entity*>& wells, int blocks);

// The entities grouped by the well they are in: order holds the entities' indices, those in
// wells[0] first, then those in wells[1], and so on, and last those in none of the wells,
// each group in the entities' order; firstOfWell[w] is where well w's group starts,
// firstOfWell[wells' count] where the last group starts and firstOfWell[wells' count + 1]
// is the end.
void GroupByGravityWell(const std::deque<Entity*>& entities, const std::vector<Entity*>& wells, std::vector<int>& order,
                        std::vector<int>& firstOfWell);

// The well an entity is in, as GroupByGravityWell looks it up: its index among the wells, or
// the wells' count for none of them. Of only reads, from any thread.
class GravityWellLookup {
public:
    explicit GravityWellLookup(const std::vector<Entity*>& wells);
    int Of(const Entity* entity) const;
    int GetWellCount() const { return wellCount; }

private:
    std::unordered_map<const Entity*, int> indexOf;
    int wellCount = 0;
};

// GroupByGravityWell of entities whose wells were looked up already: wellOf[i] is entity
// i's, as GravityWellLookup::Of gives it.
void GroupByFoundGravityWell(const std::vector<int>& wellOf, int wellCount, std::vector<int>& order,
                             std::vector<int>& firstOfWell);

}  // namespace Zorv
