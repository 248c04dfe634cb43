// A fine index of the current positions of what a gravity well's grid holds, for the overlap
// pass and the avoidance cycle of the well's collision step. The grid's cells are a tenth of the well wide, so a ring
// of ships round the body shares a few cells and a grid query measures its distance to every
// ship of the ring. This index files the same entities in cells about two ship radii wide, by
// where they are now, and gives what the grid query gives, in the same order: an entity
// filed in a cell the grid query scans and within the range of the query, ordered by the
// first scanned cell that holds it and then by the order of filing.
//
// The index lives for one pass: it is built from the positions at its first query, and every
// move of an entity during the pass must be told to it (Moved).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;
class GravityWellEntityGrid;
class ISpatial;

// A query stamp no entity carries yet, from the counter the grid queries share.
int TakeGravityWellQueryStamp();
// The first of count consecutive stamps no entity carries yet.
int TakeGravityWellQueryStamps(int count);

class OverlapCandidateIndex {
public:
    explicit OverlapCandidateIndex(GravityWellEntityGrid& grid) : grid(grid) {}
    OverlapCandidateIndex(const OverlapCandidateIndex&) = delete;
    OverlapCandidateIndex& operator=(const OverlapCandidateIndex&) = delete;

    // Appends what grid.GetEntitiesInRange(out, query, range) appends, in the same order (the
    // query itself included when it is filed in a scanned cell). Builds the grid for the tick
    // first, as the grid query does; small wells, ranges reaching over more cells than the
    // well has entities, and odd values are answered by the grid itself.
    void GetCandidates(Galaxy::EntityList& out, Entity* query, float range);
    // The same into a vector, touching no pooled list (as the grid's query into a vector).
    void GetCandidates(std::vector<Entity*>& out, Entity* query, float range);
    // The entity's position changed since the index last saw it.
    void Moved(Entity* entity);

    GravityWellEntityGrid& GetGrid() const { return grid; }

private:
    struct Member {
        Entity* entity;
        const ISpatial* spatial;
        // Its filings in the grid: filingIndices[firstFiling, endFiling).
        int firstFiling;
        int endFiling;
        // Its current node in the cells; -1 when it is in the list checked by every query.
        int node;
    };
    struct Node {
        int member;
        int next;
    };
    struct Slot {
        int64_t cx;
        int64_t cz;
        int head;
    };

    template <class Out>
    void Collect(Out& out, Entity* query, float range);
    void Build();
    // Files the member by its current position, or lists it for every query when its
    // position or radius does not suit the cells.
    void Place(int member);
    // The member of the entity through the lookup by address; -1 for none.
    int FindMember(Entity* entity);
    int& HeadOf(int64_t cx, int64_t cz);
    int FindHead(int64_t cx, int64_t cz) const;
    void Grow();

    GravityWellEntityGrid& grid;
    bool built = false;
    unsigned builtGeneration = 0;
    std::vector<Member> members;
    // (entity, member) sorted by entity address, for Moved of an entity another index filed
    // since; built at its first use.
    std::vector<std::pair<Entity*, int>> lookup;
    bool lookupBuilt = false;
    std::vector<float> radii;
    std::vector<int> filingIndices;
    std::vector<int> everyQuery;
    std::vector<Node> nodes;
    std::vector<Slot> slots;
    int usedSlots = 0;
    float largestRadius = 0.0f;
    double cellSize = 1.0;
    // Scratch of a query: (first scanned cell, filing index) and the entity.
    struct Candidate {
        int cell;
        int filing;
        Entity* entity;
    };
    std::vector<Candidate> found;
};

}  // namespace Zorv
