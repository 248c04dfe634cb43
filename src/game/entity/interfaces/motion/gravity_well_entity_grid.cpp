/*
 * Keeps the entities of a gravity well in a square grid of cells over the x and z axes, so that a
 * range query need not measure the distance to the whole well. BuildForCurrentTick refills the
 * grid once the game tick has changed, filing an entity under each cell that the square around its
 * radius touches; what lies beyond the edges shares the list of cell (0,0). A query turns its
 * reach into cells by the same clamping, skips repeats by a stamp written on the entity, then
 * measures the gap. Cells therefore show positions as of the build, while distances are taken at
 * query time.
 */
#include "game/entity/interfaces/motion/gravity_well_entity_grid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "engine/debug/assert.h"
#include "engine/render/color.h"
#include "engine/render/prim3d.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/overlap_candidate_index.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/planets/planet_modules.h"

namespace Zorv {

namespace {

// One counter for every grid: an entity carries one stamp, so a counter per grid could meet
// a stamp an entity brought from another well and skip it. Wells' collision steps running
// side by side take stamps at once; the counter wraps.
std::atomic<unsigned> s_QueryStamp{0};

constexpr int kLast = GravityWellEntityGrid::kCellCount - 1;

// Folds the sector index and the offset within the sector into one coordinate, so sector 2 with
// offset 30 gives twice the sector size plus 30. A float grows coarse far from the origin; the
// range test therefore measures with GetVectorBetweenEntities instead.
float AxisX(const GalaxyPosition& p) {
    return static_cast<float>(p.SectorIndexX) * GalaxyPosition::kSectorSize + p.SectorPosition.x;
}
float AxisZ(const GalaxyPosition& p) {
    return static_cast<float>(p.SectorIndexZ) * GalaxyPosition::kSectorSize + p.SectorPosition.z;
}

// The floor of a cell coordinate limited to one cell beyond either edge (a NaN gives the low
// side). Between the limits the floor is the truncation, or -1 below 0.
int ClampedCell(float value) {
    if (!(value >= -1.0f)) return -1;
    // Must come before the cast, because converting a float beyond the range of int is undefined.
    if (value >= static_cast<float>(kLast + 2)) return kLast + 1;
    // The cast rounds toward zero, so -0.5 would become 0 and pass for a cell inside the grid.
    if (value < 0.0f) return -1;
    return static_cast<int>(value);
}

bool IsInside(int x, int y) { return x >= 0 && x <= kLast && y >= 0 && y <= kLast; }

}  // namespace

GravityWellEntityGrid::Cell GravityWellEntityGrid::GetCell(float x, float z) const {
    // Without a usable cell size everything falls into cell (0,0), which avoids the division by
    // zero and still lets queries find the entities.
    if (!(cellSize > 0.0f)) return Cell{0, 0};
    return Cell{ClampedCell((x - originX) / cellSize), ClampedCell((z - originZ) / cellSize)};
}

// Adds the entity to a hash set of those listed in cell (0,0) and returns whether it was there
// already. Collisions step to the next slot, so an empty slot ends the search; keeping the table
// at most half full guarantees that there is one.
bool GravityWellEntityGrid::MarkInZeroCell(Entity* entity) {
    if (2 * (zeroCellCount + 1) > zeroCell.size()) {
        std::vector<Entity*> old = std::move(zeroCell);
        // The size starts at 64 and doubles, staying a power of two as the mask below needs. With
        // 32 entries in 64 slots the next call grows it to 128, and refilling those 32 cannot
        // trigger another growth.
        zeroCell.assign(std::max<size_t>(64, old.size() * 2), nullptr);
        zeroCellCount = 0;
        for (Entity* e : old) {
            if (e != nullptr) MarkInZeroCell(e);
        }
    }
    const size_t mask = zeroCell.size() - 1;
    size_t i = (reinterpret_cast<uintptr_t>(entity) >> 4) * 0x9E3779B97F4A7C15ull & mask;
    for (; zeroCell[i] != nullptr; i = (i + 1) & mask) {
        if (zeroCell[i] == entity) return true;
    }
    zeroCell[i] = entity;
    ++zeroCellCount;
    return false;
}

void GravityWellEntityGrid::FileIn(const Cell& cell, Entity* entity) {
    if (IsInside(cell.x, cell.y)) {
        // Marked here as well, so that an outside cell filed later adds no further entry for this
        // entity.
        if (cell.x == 0 && cell.y == 0) MarkInZeroCell(entity);
        cells[cell].push_back(entity);
        return;
    }
    // Outside cells share one list, and the set stops an entity from being added once per outside
    // cell: one covering (-1,-1) and (-1,0) gets a single entry.
    if (!MarkInZeroCell(entity)) cells.At(0, 0).push_back(entity);
}

void GravityWellEntityGrid::AddEntity(Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return;
    const float x = AxisX(spatial->basis.Pos);
    const float z = AxisZ(spatial->basis.Pos);
    const float r = spatial->radius;
    const Cell low = GetCell(x - r, z - r);
    const Cell high = GetCell(x + r, z + r);
    // Stores the clamped range, which can name the outside cells -1 and kLast + 1. The clamping
    // also bounds the loops below to kCellCount + 2 steps per axis, however large the radius.
    filings.push_back(Filing{entity, low, high});
    ++generation;
    for (int cx = low.x; cx <= high.x; ++cx) {
        for (int cy = low.y; cy <= high.y; ++cy) FileIn(Cell{cx, cy}, entity);
    }
}

void GravityWellEntityGrid::AddEntities(const EntityList& entities) {
    for (Entity* entity : entities) AddEntity(entity);
}

void GravityWellEntityGrid::Rebuild() {
    for (CellList& cell : cells) cell.clear();
    filings.clear();
    // Clears the slots but keeps the table's size, so it need not grow again on each rebuild.
    std::fill(zeroCell.begin(), zeroCell.end(), nullptr);
    zeroCellCount = 0;
    ++generation;
    if (owner == nullptr || body == nullptr) return;
    const ISpatial* spatial = owner->GetISpatialPtr();
    if (spatial != nullptr) {
        // The cells together span the diameter of the hyperspace exit radius. The fixed 5 below
        // centres the grid on the body only for ten cells: a radius of 50000 then gives cells
        // 10000 wide and an origin 50000 below the body's position on both axes.
        cellSize = 2.0f * body->GetHyperspaceExitRadius() / static_cast<float>(kCellCount);
        originX = AxisX(spatial->basis.Pos) - 5.0f * cellSize;
        originZ = AxisZ(spatial->basis.Pos) - 5.0f * cellSize;
    }
    if (IParent* parent = owner->GetIParentPtr()) {
        AddEntities(parent->GetCapitalShipsAndFrigatesAndStarBases());
        AddEntities(parent->GetPlanetModules());
        AddEntities(parent->GetResourceAsteroids());
        AddEntities(parent->GetSpaceMines());
        fighters.clear();
        parent->AppendFighters(fighters);
        for (Entity* fighter : fighters) AddEntity(fighter);
    }
    const IMesh* mesh = owner->GetIMeshPtr();
    const IOrbitBodyDefinition* definition = body->GetDefinition();
    // The body itself can be found by a query only if it has a mesh or is a wormhole.
    if ((mesh != nullptr && mesh->GetMesh() != nullptr) || (definition != nullptr && definition->isWormhole)) {
        AddEntity(owner);
    }
}

// fetch_add returns the old value, hence the + 1. Relaxed order is enough, since the stamps need
// only differ and no other data is passed through the counter.
int TakeGravityWellQueryStamp() { return static_cast<int>(s_QueryStamp.fetch_add(1, std::memory_order_relaxed) + 1U); }

// Reserves a run of consecutive stamps and returns the first: with the counter at 10, a count of 4
// gives 11 to 14, and the next caller gets 15.
int TakeGravityWellQueryStamps(int count) {
    return static_cast<int>(s_QueryStamp.fetch_add(static_cast<unsigned>(count), std::memory_order_relaxed) + 1U);
}

void GravityWellEntityGrid::BuildForCurrentTick() {
    ZV_ASSERT_MSG(g_TimeSystem != nullptr && g_TimeSystem->IsValid(), u"m_IsValid");
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    if (builtTick != tick) {
        Rebuild();
        builtTick = tick;
    }
}

bool GravityWellEntityGrid::GetScanCells(const Entity* query, float range, Cell& low, Cell& high) const {
    const ISpatial* querySpatial = query != nullptr ? query->GetISpatialPtr() : nullptr;
    if (querySpatial == nullptr) return false;
    const float x = AxisX(querySpatial->basis.Pos);
    const float z = AxisZ(querySpatial->basis.Pos);
    // Only the query's own radius is added, because the other entities are already filed under the
    // cells their radii reach.
    const float reach = range + querySpatial->radius;
    low = GetCell(x - reach, z - reach);
    high = GetCell(x + reach, z + reach);
    return true;
}

namespace {

void Append(Galaxy::EntityList& out, Entity* e) { out.PushBack(e); }
void Append(std::vector<Entity*>& out, Entity* e) { out.push_back(e); }

}  // namespace

void GravityWellEntityGrid::GetEntitiesInRange(EntityList& out, Entity* query, float range) {
    BuildForCurrentTick();
    // A range of -1, within 0.01, asks for the whole well: the descendants and the owner are
    // returned without a distance test, and the query entity is not looked at.
    if (std::fabs(range - -1.0f) < 0.01f) {
        if (const IParent* parent = owner != nullptr ? owner->GetIParentPtr() : nullptr) {
            parent->GetDescendantsExceptOrbitBodies(out, false);
        }
        if (owner != nullptr) out.PushBack(owner);
        return;
    }
    CollectInRange(out, query, range);
}

void GravityWellEntityGrid::GetEntitiesInRange(std::vector<Entity*>& out, Entity* query, float range) {
    BuildForCurrentTick();
    if (std::fabs(range - -1.0f) < 0.01f) {
        // Every descendant comes from the pooled lists.
        TakeCollisionSharedTurn();
        EntityList all;
        // Picks the EntityList overload, which ends in its own whole-well branch; its build call
        // finds the tick already built.
        GetEntitiesInRange(all, query, range);
        for (Entity* e : all) out.push_back(e);
        return;
    }
    CollectInRange(out, query, range);
}

template <class Out>
void GravityWellEntityGrid::CollectInRange(Out& out, Entity* query, float range) {
    Cell low{0, 0};
    Cell high{0, 0};
    if (!GetScanCells(query, range, low, high)) return;
    const ISpatial* querySpatial = query->GetISpatialPtr();
    const float rq = querySpatial->radius;
    const FarApart farApart(*querySpatial, range);
    const int stamp = TakeGravityWellQueryStamp();
    for (int cx = low.x; cx <= high.x; ++cx) {
        for (int cy = low.y; cy <= high.y; ++cy) {
            // Mirrors FileIn: a scan cell beyond the edge reads the list of cell (0,0), where
            // outside entities are kept. That list may be visited several times, which the stamp
            // makes harmless.
            const CellList& cell = IsInside(cx, cy) ? cells.At(cx, cy) : cells.At(0, 0);
            for (Entity* e : cell) {
                ISpatial* spatial = e->GetISpatialPtr();
                if (spatial == nullptr || spatial->queryStamp == stamp) continue;
                // The query entity is part of its own result, without a distance test; callers
                // that don't want it must skip it.
                if (e == query) {
                    Append(out, e);
                } else if (!farApart(*spatial)) {
                    // The gap runs from surface to surface: a vector 1000 long with radii 100 and
                    // 150 leaves 750, so a range of 750 accepts the entity and 700 does not.
                    // Overlapping entities have a negative gap.
                    const float d = GetVectorBetweenEntities(query, e).GetLength() - (rq + spatial->radius);
                    if (range >= d) Append(out, e);
                }
                // Set for rejected entities too, so they are not measured again in the next cell.
                // As the stamp lives on the entity, queries that share entities must not run at
                // the same time, or each would overwrite the other's marks.
                spatial->queryStamp = stamp;
            }
        }
    }
}

// Draws the grid as last built, without rebuilding it, at the height of the body and relative to
// the camera. An entity filed under several cells gets a line from the centre of each, and those
// beyond the edges are joined to cell (0,0).
void GravityWellEntityGrid::DebugRender(const GalaxyPosition& cameraPosition) const {
    const IRender* render = owner != nullptr ? owner->GetIRenderPtr() : nullptr;
    if (render == nullptr || !render->IsCameraStampCurrent(0) || g_Prim3D == nullptr) return;
    const ISpatial* spatial = owner->GetISpatialPtr();
    if (spatial == nullptr) return;
    const Color orange(98, 0.5f);
    const Color white(135, 0.5f);
    const Vector3 bodyOffset = cameraPosition.GetVectorTo(spatial->basis.Pos);
    // Taken relative to the body, then added to the body's offset from the camera, so that the
    // drawn corners stay small numbers near the camera.
    const float originOffsetX = originX - AxisX(spatial->basis.Pos);
    const float originOffsetZ = originZ - AxisZ(spatial->basis.Pos);
    g_Prim3D->StartPrimitives(Primative::LINE, Matrix44::Identity(), 5, nullptr);
    for (int cx = 0; cx < kCellCount; ++cx) {
        for (int cy = 0; cy < kCellCount; ++cy) {
            const float x0 = bodyOffset.x + originOffsetX + static_cast<float>(cx) * cellSize;
            const float z0 = bodyOffset.z + originOffsetZ + static_cast<float>(cy) * cellSize;
            const float y = bodyOffset.y;
            const Vector3 a(x0, y, z0), b(x0 + cellSize, y, z0), c(x0 + cellSize, y, z0 + cellSize),
                d(x0, y, z0 + cellSize);
            g_Prim3D->AddLine(a, b, orange, orange);
            g_Prim3D->AddLine(b, c, orange, orange);
            g_Prim3D->AddLine(c, d, orange, orange);
            g_Prim3D->AddLine(d, a, orange, orange);
            const Vector3 centre(x0 + 0.5f * cellSize, y, z0 + 0.5f * cellSize);
            for (Entity* e : cells.At(cx, cy)) {
                const IRender* entityRender = e->GetIRenderPtr();
                if (entityRender == nullptr || !entityRender->IsCameraStampCurrent(0)) continue;
                const Vector3 at = cameraPosition.GetVectorTo(entityRender->GetRenderBasis().Pos);
                g_Prim3D->AddLine(centre, at, white, white);
            }
        }
    }
    g_Prim3D->StopPrimitives();
}

}  // namespace Zorv
