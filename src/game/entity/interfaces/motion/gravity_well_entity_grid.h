// A coarse 10 x 10 index, in the horizontal plane, of the entities inside one gravity well:
// which of them lie within a distance of a given entity. The grid is not kept up to date as
// entities move: the first query of a game tick empties and refills it from the well's child
// lists, and later queries of the same tick use that build.
#pragma once

#include <cmath>
#include <vector>

#include "engine/datastructures/fixed_grid.h"
#include "engine/math/galaxy_position.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;
class IOrbitBody;

class GravityWellEntityGrid {
public:
    using EntityList = Galaxy::EntityList;
    static constexpr int kCellCount = 10;
    // A cell's entities in the order filed. Plain vectors, not pooled lists: the grids of
    // wells whose collision steps run side by side are rebuilt side by side too.
    using CellList = std::vector<Entity*>;
    using Cells = FixedGrid<CellList, kCellCount, kCellCount>;
    using Cell = Cells::Point;

    // The grid of the orbit body owner's well; empty and never built.
    GravityWellEntityGrid(Entity* owner, const IOrbitBody* body) : owner(owner), body(body) {}
    GravityWellEntityGrid(const GravityWellEntityGrid&) = delete;
    GravityWellEntityGrid& operator=(const GravityWellEntityGrid&) = delete;

    // Where one AddEntity filed an entity: every grid cell from low to high (both inclusive,
    // -1 and 10 standing for cell (0, 0)); nothing when low exceeds high on an axis.
    struct Filing {
        Entity* entity;
        Cell low;
        Cell high;
    };

    // A query's quick test for the entities of its cells: an entity whose horizontal distance,
    // in double precision, exceeds the reach by a margin wider than the rounding of the
    // single-precision distance measured lies beyond the range on any height, so its exact
    // distance need not be measured. The margin is the one the overlap index widens by.
    class FarApart {
    public:
        FarApart(const ISpatial& query, float range) {
            x = AxisX(query.basis.Pos);
            z = AxisZ(query.basis.Pos);
            spread = std::fabs(x) + std::fabs(z);
            base = static_cast<double>(range) + query.radius;
            usable = IsUsable(x, z) && std::isfinite(base) && base >= 0.0;
        }
        // A position or radius that is no number, or a reach below zero, is measured exactly.
        bool operator()(const ISpatial& other) const {
            if (!usable) return false;
            const double dx = AxisX(other.basis.Pos) - x;
            const double dz = AxisZ(other.basis.Pos) - z;
            const double reach = base + other.radius;
            const double far = reach + 1.0 + 1.0e-5 * (spread + reach);
            return far > 0.0 && dx * dx + dz * dz > far * far;
        }

        // A position's horizontal axes across sectors, in double precision.
        static double AxisX(const GalaxyPosition& p) {
            return static_cast<double>(p.SectorIndexX) * GalaxyPosition::kSectorSize + p.SectorPosition.x;
        }
        static double AxisZ(const GalaxyPosition& p) {
            return static_cast<double>(p.SectorIndexZ) * GalaxyPosition::kSectorSize + p.SectorPosition.z;
        }
        // Positions that are no number or lie farther out than kFarthest are measured exactly.
        static constexpr double kFarthest = 1.0e12;
        static bool IsUsable(double x, double z) {
            return std::isfinite(x) && std::isfinite(z) && std::fabs(x) <= kFarthest && std::fabs(z) <= kFarthest;
        }

    private:
        double x = 0.0;
        double z = 0.0;
        double spread = 0.0;
        double base = 0.0;
        bool usable = false;
    };

    // Appends the well's entities within the range of the query entity (surface to surface,
    // inclusive), each once; the query entity itself when it is filed in a scanned cell. A
    // range of -1 appends every descendant of the well but the orbit bodies, without dead
    // children, then the well's body. The grid is rebuilt first when the tick changed.
    void GetEntitiesInRange(EntityList& out, Entity* query, float range);
    // The same into a vector, for the collision steps of wells that run side by side: the
    // pooled lists are not touched unless the range is -1.
    void GetEntitiesInRange(std::vector<Entity*>& out, Entity* query, float range);
    // Rebuilds the grid when the game tick changed since its last build, as a query does
    // first.
    void BuildForCurrentTick();
    // The cells a query of the entity with the range scans, cx outer and cy inner; false when
    // the entity has no spatial part.
    bool GetScanCells(const Entity* query, float range, Cell& low, Cell& high) const;
    // Empties the cells and files the well's ships, starbases, modules, asteroids, mines and
    // fighters, and the body itself when it has a mesh or is a wormhole.
    void Rebuild();
    void AddEntities(const EntityList& entities);
    // Files the entity in every cell its square of radius overlaps; parts outside the grid
    // go to cell (0, 0), once.
    void AddEntity(Entity* entity);
    // The cell of a point. Cells beyond the grid come out as -1 or 10 (either of which means
    // cell (0, 0)), so a huge range or a position that is no number never walks more than
    // the 12 x 12 cells around the grid; without a positive cell size every point is in (0, 0).
    Cell GetCell(float x, float z) const;
    // Draws the cells (orange) and lines from each cell's centre to the entities filed in it
    // that were drawn this frame (white), relative to the camera position.
    void DebugRender(const GalaxyPosition& cameraPosition) const;

    const CellList& GetCellList(int x, int y) const { return cells.At(x, y); }
    float GetCellSize() const { return cellSize; }
    int GetBuiltTick() const { return builtTick; }
    // Every filing since the last rebuild, in the order made: a cell lists its entities in
    // this order.
    const std::vector<Filing>& GetFilings() const { return filings; }
    // Counts the rebuilds and filings, so an index over the filings knows when it is stale.
    unsigned GetGeneration() const { return generation; }

private:
    template <class Out>
    void CollectInRange(Out& out, Entity* query, float range);
    void FileIn(const Cell& cell, Entity* entity);
    // Whether cell (0, 0) holds the entity; marks it held.
    bool MarkInZeroCell(Entity* entity);

    Entity* owner;
    const IOrbitBody* body;
    Cells cells;
    float cellSize = -1.0f;
    float originX = 0.0f;
    float originZ = 0.0f;
    int builtTick = -1;
    std::vector<Filing> filings;
    unsigned generation = 0;
    // The entities in cell (0, 0), as an open-addressed set (null marks a free slot), so
    // filing a part outside the grid does not search that cell's list.
    std::vector<Entity*> zeroCell;
    size_t zeroCellCount = 0;
    // The well's fighters while it is rebuilt.
    std::vector<Entity*> fighters;
};

}  // namespace Zorv
