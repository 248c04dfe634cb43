#include "game/entity/interfaces/motion/overlap_candidate_index.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/gravity_well_entity_grid.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

namespace {

using Cell = GravityWellEntityGrid::Cell;
constexpr int kLast = GravityWellEntityGrid::kCellCount - 1;
// Positions the grid's quick test does not take (GravityWellEntityGrid::FarApart::IsUsable), and
// radii above the cells' own, are checked by every query.
// A query whose reach spans more cells than this on an axis asks the grid instead.
constexpr int64_t kMostCellsPerAxis = 32;
// Radii up to this many times the median are filed in the cells.
constexpr float kRadiusSpread = 4.0f;
// Fewer filings than this are not indexed.
constexpr size_t kFewestIndexed = 48;

// The wide positions and their test, as the grid's quick test reads them.
using Far = GravityWellEntityGrid::FarApart;

bool IsInside(int x, int y) { return x >= 0 && x <= kLast && y >= 0 && y <= kLast; }

// Whether a filing put the entity in cell (0, 0): it covers that cell or a cell beyond the grid.
bool IsFiledInZero(const GravityWellEntityGrid::Filing& f) {
    if (f.low.x > f.high.x || f.low.y > f.high.y) return false;
    if (f.low.x < 0 || f.high.x > kLast || f.low.y < 0 || f.high.y > kLast) return true;
    return f.low.x <= 0 && f.low.y <= 0;
}

// The position in the scan order (cx outer, cy inner) of the first scanned cell a filing is
// met in; zeroAt is the first scanned position that reads cell (0, 0), or -1.
int FirstScannedCell(const GravityWellEntityGrid::Filing& f, const Cell& low, const Cell& high, int zeroAt) {
    const int column = high.y - low.y + 1;
    int best = INT_MAX;
    const int x0 = std::max({low.x, f.low.x, 0});
    const int x1 = std::min({high.x, f.high.x, kLast});
    const int y0 = std::max({low.y, f.low.y, 0});
    const int y1 = std::min({high.y, f.high.y, kLast});
    if (x0 <= x1 && y0 <= y1) best = (x0 - low.x) * column + (y0 - low.y);
    if (zeroAt >= 0 && zeroAt < best && IsFiledInZero(f)) best = zeroAt;
    return best;
}

int FirstZeroRead(const Cell& low, const Cell& high) {
    const int column = high.y - low.y + 1;
    for (int cx = low.x; cx <= high.x; ++cx) {
        for (int cy = low.y; cy <= high.y; ++cy) {
            if (!IsInside(cx, cy) || (cx == 0 && cy == 0)) return (cx - low.x) * column + (cy - low.y);
        }
    }
    return -1;
}

// The cell coordinate of a usable axis value (Far::IsUsable) over the cell size (at least
// 1): std::floor, taken by truncation, as the quotient lies well inside the int64 range.
int64_t CellOf(double value, double cellSize) {
    const double q = value / cellSize;
    const int64_t t = static_cast<int64_t>(q);
    return static_cast<double>(t) > q ? t - 1 : t;
}

uint64_t HashOf(int64_t cx, int64_t cz) {
    uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(cz) * 0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 29);
}

}  // namespace

int OverlapCandidateIndex::FindHead(int64_t cx, int64_t cz) const {
    if (slots.empty()) return -1;
    const size_t mask = slots.size() - 1;
    for (size_t i = HashOf(cx, cz) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (slot.head == INT_MIN) return -1;
        if (slot.cx == cx && slot.cz == cz) return slot.head;
    }
}

int& OverlapCandidateIndex::HeadOf(int64_t cx, int64_t cz) {
    if (2 * (usedSlots + 1) > static_cast<int>(slots.size())) Grow();
    const size_t mask = slots.size() - 1;
    for (size_t i = HashOf(cx, cz) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots[i];
        if (slot.head == INT_MIN) {
            slot = Slot{cx, cz, -1};
            ++usedSlots;
            return slot.head;
        }
        if (slot.cx == cx && slot.cz == cz) return slot.head;
    }
}

void OverlapCandidateIndex::Grow() {
    std::vector<Slot> old = std::move(slots);
    slots.assign(std::max<size_t>(64, old.size() * 2), Slot{0, 0, INT_MIN});
    usedSlots = 0;
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.head == INT_MIN) continue;
        size_t i = HashOf(slot.cx, slot.cz) & mask;
        while (slots[i].head != INT_MIN) i = (i + 1) & mask;
        slots[i] = slot;
        ++usedSlots;
    }
}

void OverlapCandidateIndex::Place(int member) {
    Member& m = members[member];
    const ISpatial* spatial = m.spatial;
    const double x = Far::AxisX(spatial->basis.Pos);
    const double z = Far::AxisZ(spatial->basis.Pos);
    const float r = spatial->radius;
    if (!Far::IsUsable(x, z) || !(r >= 0.0f && r <= largestRadius)) {
        m.node = -1;
        everyQuery.push_back(member);
        return;
    }
    const int64_t cx = CellOf(x, cellSize);
    const int64_t cz = CellOf(z, cellSize);
    int& head = HeadOf(cx, cz);
    nodes.push_back(Node{member, head});
    head = static_cast<int>(nodes.size()) - 1;
    m.node = head;
}

void OverlapCandidateIndex::Build() {
    built = true;
    builtGeneration = grid.GetGeneration();
    members.clear();
    filingIndices.clear();
    everyQuery.clear();
    nodes.clear();
    slots.clear();
    usedSlots = 0;

    const std::vector<GravityWellEntityGrid::Filing>& filings = grid.GetFilings();
    lookup.clear();
    lookupBuilt = false;
    // Nearly always every entity is filed once: then the members are the filings. A fresh
    // query stamp tells whether one comes twice.
    const int stamp = TakeGravityWellQueryStamp();
    bool twice = false;
    const size_t count = filings.size();
    members.resize(count);
    for (size_t i = 0; i < count; ++i) {
        Entity* entity = filings[i].entity;
        ISpatial* spatial = entity->GetISpatialPtr();
        if (spatial->queryStamp == stamp) {
            twice = true;
            break;
        }
        spatial->queryStamp = stamp;
        spatial->overlapMember = static_cast<int>(i);
        members[i] = Member{entity, spatial, static_cast<int>(i), static_cast<int>(i) + 1, -1};
    }
    if (!twice) {
        filingIndices.resize(count);
        for (size_t i = 0; i < count; ++i) filingIndices[i] = static_cast<int>(i);
    } else {
        members.clear();
        lookup.clear();
        for (size_t i = 0; i < filings.size(); ++i) lookup.emplace_back(filings[i].entity, static_cast<int>(i));
        std::sort(lookup.begin(), lookup.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) return std::less<Entity*>()(a.first, b.first);
            return a.second < b.second;
        });
        for (size_t i = 0; i < lookup.size();) {
            size_t j = i;
            const int first = static_cast<int>(filingIndices.size());
            while (j < lookup.size() && lookup[j].first == lookup[i].first) filingIndices.push_back(lookup[j++].second);
            ISpatial* spatial = lookup[i].first->GetISpatialPtr();
            spatial->overlapMember = static_cast<int>(members.size());
            members.push_back(Member{lookup[i].first, spatial, first, static_cast<int>(filingIndices.size()), -1});
            i = j;
        }
        lookup.clear();
    }

    radii.clear();
    for (const Member& m : members) {
        const float r = m.spatial->radius;
        if (std::isfinite(r) && r >= 0.0f) radii.push_back(r);
    }
    largestRadius = 0.0f;
    if (!radii.empty()) {
        std::nth_element(radii.begin(), radii.begin() + radii.size() / 2, radii.end());
        const float limit = radii[radii.size() / 2] * kRadiusSpread;
        for (float r : radii) {
            if (r <= limit) largestRadius = std::max(largestRadius, r);
        }
    }
    cellSize = std::max(2.0 * largestRadius, 1.0);
    size_t capacity = 64;
    while (capacity < 2 * members.size() + 2) capacity *= 2;
    slots.assign(capacity, Slot{0, 0, INT_MIN});
    nodes.reserve(members.size() * 2);
    for (size_t i = 0; i < members.size(); ++i) Place(static_cast<int>(i));
}

void OverlapCandidateIndex::Moved(Entity* entity) {
    if (!built || entity == nullptr) return;
    const ISpatial* spatial = entity->GetISpatialPtr();
    // The member the entity was filed as, unless another index filed it since.
    const int filedAs = spatial != nullptr ? spatial->overlapMember : -1;
    const int member = filedAs >= 0 && filedAs < static_cast<int>(members.size()) && members[filedAs].entity == entity
                           ? filedAs
                           : FindMember(entity);
    if (member < 0) return;
    const int node = members[member].node;
    if (node < 0) return;
    const double x = Far::AxisX(spatial->basis.Pos);
    const double z = Far::AxisZ(spatial->basis.Pos);
    if (Far::IsUsable(x, z)) {
        const int64_t cx = CellOf(x, cellSize);
        const int64_t cz = CellOf(z, cellSize);
        // Still in its cell: the node there is the member's own.
        for (int n = FindHead(cx, cz); n >= 0; n = nodes[n].next) {
            if (n == node) return;
        }
    }
    // The old node stays in its cell's chain; a query skips a node that is not its member's.
    Place(member);
}

int OverlapCandidateIndex::FindMember(Entity* entity) {
    if (!lookupBuilt) {
        lookupBuilt = true;
        lookup.clear();
        for (size_t i = 0; i < members.size(); ++i) lookup.emplace_back(members[i].entity, static_cast<int>(i));
        std::sort(lookup.begin(), lookup.end(),
                  [](const auto& a, const auto& b) { return std::less<Entity*>()(a.first, b.first); });
    }
    const auto at = std::lower_bound(lookup.begin(), lookup.end(), entity,
                                     [](const auto& m, Entity* e) { return std::less<Entity*>()(m.first, e); });
    return at == lookup.end() || at->first != entity ? -1 : at->second;
}

void OverlapCandidateIndex::GetCandidates(Galaxy::EntityList& out, Entity* query, float range) {
    Collect(out, query, range);
}

void OverlapCandidateIndex::GetCandidates(std::vector<Entity*>& out, Entity* query, float range) {
    Collect(out, query, range);
}

template <class Out>
void OverlapCandidateIndex::Collect(Out& out, Entity* query, float range) {
    grid.BuildForCurrentTick();
    // A well of few entities is as quickly asked through its grid as indexed.
    if (grid.GetFilings().size() < kFewestIndexed || !std::isfinite(range) || range < 0.0f) {
        grid.GetEntitiesInRange(out, query, range);
        return;
    }
    if (!built || builtGeneration != grid.GetGeneration()) Build();
    Cell low{0, 0};
    Cell high{0, 0};
    if (!grid.GetScanCells(query, range, low, high)) return;
    if (low.x > high.x || low.y > high.y) return;
    const ISpatial* querySpatial = query->GetISpatialPtr();
    const float rq = querySpatial->radius;
    const double qx = Far::AxisX(querySpatial->basis.Pos);
    const double qz = Far::AxisZ(querySpatial->basis.Pos);
    if (!Far::IsUsable(qx, qz) || !std::isfinite(rq) || rq < 0.0f) {
        grid.GetEntitiesInRange(out, query, range);
        return;
    }
    // The horizontal reach of anything filed in the cells, widened for the rounding of the
    // single-precision distance the grid query measures.
    const double reach = static_cast<double>(range) + rq + largestRadius;
    const double margin = 1.0 + 1.0e-5 * (std::fabs(qx) + std::fabs(qz) + reach);
    const int64_t x0 = static_cast<int64_t>(std::floor((qx - reach - margin) / cellSize));
    const int64_t x1 = static_cast<int64_t>(std::floor((qx + reach + margin) / cellSize));
    const int64_t z0 = static_cast<int64_t>(std::floor((qz - reach - margin) / cellSize));
    const int64_t z1 = static_cast<int64_t>(std::floor((qz + reach + margin) / cellSize));
    // A reach over many cells (the avoidance cycle's ranges) is asked through the grid when
    // the cells outnumber the entities.
    const int64_t cellCount = (x1 - x0 + 1) * (z1 - z0 + 1);
    if (x1 - x0 >= kMostCellsPerAxis || z1 - z0 >= kMostCellsPerAxis ||
        cellCount > static_cast<int64_t>(members.size())) {
        grid.GetEntitiesInRange(out, query, range);
        return;
    }

    const int zeroAt = FirstZeroRead(low, high);
    const std::vector<GravityWellEntityGrid::Filing>& filings = grid.GetFilings();
    found.clear();
    const GravityWellEntityGrid::FarApart farApart(*querySpatial, range);
    // The distance first: most members of the scanned cells lie beyond the range, and the
    // two tests do not depend on each other.
    auto consider = [&](int member) {
        const Member& m = members[member];
        Entity* e = m.entity;
        // The query itself counts when it is filed in a scanned cell, without the distance.
        if (e != query) {
            if (farApart(*m.spatial)) return;
            const float d = querySpatial->basis.Pos.GetVectorTo(m.spatial->basis.Pos).GetLength() -
                            (rq + m.spatial->radius);
            if (!(range >= d)) return;
        }
        int cell = INT_MAX;
        int filing = INT_MAX;
        for (int k = m.firstFiling; k < m.endFiling; ++k) {
            const int index = filingIndices[k];
            const int at = FirstScannedCell(filings[index], low, high, zeroAt);
            if (at < cell) {
                cell = at;
                filing = index;
            }
        }
        if (cell == INT_MAX) return;
        found.push_back(Candidate{cell, filing, e});
    };
    for (int64_t cx = x0; cx <= x1; ++cx) {
        for (int64_t cz = z0; cz <= z1; ++cz) {
            for (int n = FindHead(cx, cz); n >= 0; n = nodes[n].next) {
                if (members[nodes[n].member].node == n) consider(nodes[n].member);
            }
        }
    }
    for (int member : everyQuery) {
        if (members[member].node < 0) consider(member);
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.filing < b.filing;
    });
    if constexpr (std::is_same_v<Out, std::vector<Entity*>>) {
        for (const Candidate& c : found) out.push_back(c.entity);
    } else {
        for (const Candidate& c : found) out.PushBack(c.entity);
    }
}

}  // namespace Zorv
