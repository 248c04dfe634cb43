#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/entity/interfaces/motion/gravity_well_entity_grid.h"
#include "game/entity/support/combat/entity_distance.h"
#include "support/report_recorder.h"
#include "support/well_test_fixture.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;
using Testing::WellTestFixture;

std::vector<int> Ids(const Galaxy::EntityList& list) {
    std::vector<int> ids;
    for (const Entity* e : list) ids.push_back(e->GetEntityID());
    return ids;
}

// Exit radius 1000: cells of 200 from -1000 to 1000 on x and z.
class GridTest : public testing::Test {
protected:
    GravityWellEntityGrid& Grid() { return well.Well().GetEntityGrid(); }
    std::vector<int> Query(Entity& query, float range) {
        Galaxy::EntityList out;
        Grid().GetEntitiesInRange(out, &query, range);
        return Ids(out);
    }
    WellTestFixture well;
};

TEST_F(GridTest, RangeMinusOneGivesTheLivingDescendantsThenTheBody) {
    MotionTestEntity& a = well.CapitalShip({0, 0, 500});
    MotionParts dead;
    dead.capitalShip = dead.damage = true;
    MotionTestEntity& corpse = well.Add(dead, {0, 0, 0}, 5.0f);
    // A dead child goes to the dead list of the parent.
    well.body->RemoveChild(&corpse);
    corpse.IsDead = true;
    corpse.shouldPlayDeathEffects = true;
    well.body->AddChild(&corpse);
    MotionTestEntity& b = well.CapitalShip({900, 0, -900});
    EXPECT_EQ(Query(a, -1.0f), (std::vector<int>{a.GetEntityID(), b.GetEntityID(), well.body->GetEntityID()}));
    EXPECT_EQ(Grid().GetBuiltTick(), 1000);
}

TEST_F(GridTest, AnEntityStraddlingFourCellsComesOnce) {
    // On the corner of four cells.
    MotionTestEntity& big = well.CapitalShip({0, 0, 0}, 50.0f);
    MotionTestEntity& query = well.CapitalShip({120, 0, 0}, 10.0f);
    Grid().Rebuild();
    int filed = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) filed += static_cast<int>(std::count(Grid().GetCellList(x, y).begin(), Grid().GetCellList(x, y).end(), &big));
    }
    EXPECT_EQ(filed, 4);
    EXPECT_EQ(Query(query, 500.0f), (std::vector<int>{big.GetEntityID(), query.GetEntityID()}));
}

TEST_F(GridTest, OutsideTheSquareIsCellZeroZeroAndFoundFromThere) {
    MotionTestEntity& far = well.CapitalShip({5000, 0, 5000}, 10.0f);
    MotionTestEntity& corner = well.CapitalShip({-950, 0, -950}, 10.0f);
    Grid().Rebuild();
    EXPECT_EQ(Grid().GetCellList(0, 0), (std::vector<Entity*>{&far, &corner}));
    // The corner ship scans cell (0, 0) and finds the far one there when the range reaches.
    EXPECT_EQ(Query(corner, 10000.0f), (std::vector<int>{far.GetEntityID(), corner.GetEntityID()}));
    EXPECT_EQ(Query(corner, 100.0f), (std::vector<int>{corner.GetEntityID()}));
}

TEST_F(GridTest, TheRangeIsInclusiveSurfaceToSurface) {
    MotionTestEntity& a = well.CapitalShip({0, 0, 0}, 10.0f);
    MotionTestEntity& b = well.CapitalShip({100, 0, 0}, 20.0f);
    EXPECT_EQ(Query(a, 70.0f), (std::vector<int>{a.GetEntityID(), b.GetEntityID()}));
    EXPECT_EQ(Query(a, 69.0f), (std::vector<int>{a.GetEntityID()}));
}

TEST_F(GridTest, ShipsAroundTheEdgeOfTheRangeAreFoundAsTheirExactDistanceSays) {
    // Rings just inside, on and just outside the reach, level and at heights, and one well
    // beyond it: what a query finds is what measuring every ship's distance finds, whatever
    // the quick test skips.
    struct Case {
        Vector3 at;
        float radius;
        float range;
    };
    const std::vector<Case> queries = {{{0, 0, 0}, 10.0f, 70.0f}, {{-610.5f, 3.0f, 420.25f}, 7.5f, 0.0f},
                                       {{880, -40, -880}, 25.0f, 300.0f}};
    for (const Case& q : queries) {
        WellTestFixture fixture;
        MotionTestEntity& query = fixture.CapitalShip(q.at, q.radius);
        std::vector<MotionTestEntity*> ships;
        const float reach = q.range + q.radius + 12.0f;
        for (int k = 0; k < 24; ++k) {
            const float angle = 0.2618f * static_cast<float>(k);
            // Within a few thousandths of the reach, one ship in four raised by a third of it.
            const float along = reach + static_cast<float>(k % 3 - 1) * 0.0005f * reach + (k % 2 == 0 ? 1.0e-3f : -1.0e-3f);
            const float height = k % 4 == 3 ? 0.3f * reach : 0.0f;
            const Vector3 at(q.at.x + along * std::cos(angle), q.at.y + height, q.at.z + along * std::sin(angle));
            ships.push_back(&fixture.CapitalShip(at, 12.0f));
        }
        // And a ring well beyond the reach, in the same cells: left out without a measure.
        for (int k = 0; k < 8; ++k) {
            const float angle = 0.7854f * static_cast<float>(k);
            const float along = 1.2f * reach + 2.0f;
            const Vector3 at(q.at.x + along * std::cos(angle), q.at.y, q.at.z + along * std::sin(angle));
            ships.push_back(&fixture.CapitalShip(at, 12.0f));
        }
        fixture.SetTick(3000);
        Galaxy::EntityList out;
        fixture.Well().GetEntityGrid().GetEntitiesInRange(out, &query, q.range);
        std::vector<int> found;
        for (const Entity* e : out) {
            if (e != &query) found.push_back(e->GetEntityID());
        }
        std::vector<int> measured;
        for (MotionTestEntity* ship : ships) {
            const float d = GetVectorBetweenEntities(&query, ship).GetLength() - (q.radius + 12.0f);
            if (q.range >= d) measured.push_back(ship->GetEntityID());
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, measured) << "query at " << q.at.x << ", " << q.at.z;
        EXPECT_FALSE(measured.empty());
        EXPECT_LT(measured.size(), ships.size());
    }
}

TEST_F(GridTest, TwoQueriesInOneTickShareOneBuild) {
    MotionTestEntity& a = well.CapitalShip({-900, 0, -900}, 10.0f);
    MotionTestEntity& b = well.CapitalShip({900, 0, 900}, 10.0f);
    EXPECT_EQ(Query(a, 50.0f), (std::vector<int>{a.GetEntityID()}));
    // b moves next to a within the tick: still filed where it was, so not found near a.
    b.PlaceAt({-880, 0, -900});
    EXPECT_EQ(Query(a, 50.0f), (std::vector<int>{a.GetEntityID()}));
    // But the distance test uses the present position: from b's new cell, a is near.
    EXPECT_EQ(Query(b, 50.0f), (std::vector<int>{a.GetEntityID()}));
    well.SetTick(1001);
    EXPECT_EQ(Query(a, 50.0f), (std::vector<int>{a.GetEntityID(), b.GetEntityID()}));
}

TEST_F(GridTest, AStampFromAnotherWellNeverHidesAnEntity) {
    // Two wells query in turn; every entity of each is found every time.
    WellTestFixture other;
    other.next = 50;
    MotionTestEntity& a = well.CapitalShip({0, 0, 0}, 10.0f);
    MotionTestEntity& b = other.CapitalShip({0, 0, 0}, 10.0f);
    for (int i = 0; i < 3; ++i) {
        Galaxy::EntityList out;
        other.Well().GetEntityGrid().GetEntitiesInRange(out, &b, 10.0f);
        EXPECT_EQ(Ids(out), (std::vector<int>{b.GetEntityID()}));
        // b moves into the first well, keeping its stamp.
        other.body->RemoveChild(&b);
        well.body->AddChild(&b);
        well.SetTick(2000 + 2 * i);
        EXPECT_EQ(Query(a, 10.0f), (std::vector<int>{a.GetEntityID(), b.GetEntityID()}));
        well.body->RemoveChild(&b);
        other.body->AddChild(&b);
        well.SetTick(2001 + 2 * i);
    }
}

TEST_F(GridTest, HugeOrNonNumberRangesAndNoCellSizeStayBounded) {
    MotionTestEntity& a = well.CapitalShip({0, 0, 0}, 10.0f);
    MotionTestEntity& b = well.CapitalShip({300, 0, 0}, 10.0f);
    EXPECT_EQ(Query(a, 3.0e38f), (std::vector<int>{a.GetEntityID(), b.GetEntityID()}));
    // No number: only cell (0, 0) is looked at.
    EXPECT_EQ(Query(a, std::numeric_limits<float>::quiet_NaN()), (std::vector<int>{}));
    const GravityWellEntityGrid::Cell cell = Grid().GetCell(1.0e30f, -1.0e30f);
    EXPECT_EQ(cell.x, 10);
    EXPECT_EQ(cell.y, -1);

    // A well without a positive exit radius files everything in (0, 0).
    WellTestFixture flat(0.0f);
    MotionTestEntity& c = flat.CapitalShip({0, 0, 0}, 10.0f);
    MotionTestEntity& d = flat.CapitalShip({5000, 0, 0}, 10.0f);
    Galaxy::EntityList out;
    flat.Well().GetEntityGrid().GetEntitiesInRange(out, &c, 1.0e6f);
    EXPECT_EQ(Ids(out), (std::vector<int>{c.GetEntityID(), d.GetEntityID()}));
    EXPECT_EQ(flat.Well().GetEntityGrid().GetCellList(0, 0).size(), 2u);
}

TEST_F(GridTest, ACellIsTheFloorOfItsCoordinateWithinOneCellBeyondTheEdges) {
    MotionTestEntity& a = well.CapitalShip({0, 0, 0}, 10.0f);
    Query(a, 0.0f);  // builds the grid: cells of 200 from -1000
    const auto floorCell = [](float x) {
        const float f = std::floor((x - -1000.0f) / 200.0f);
        if (!(f >= -1.0f)) return -1;
        return f > 10.0f ? 10 : static_cast<int>(f);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> xs = {-1200.0f, -1000.0f, -999.0f, 0.0f, -0.0f, 999.0f, 1000.0f, 1199.0f, 1200.0f,
                             1.0e30f, -1.0e30f, inf, -inf, nan};
    // Around every cell edge, including the one at -1000 (a coordinate of -0) and those beyond.
    for (int edge = -2; edge <= 12; ++edge) {
        const float at = -1000.0f + 200.0f * static_cast<float>(edge);
        xs.push_back(at);
        xs.push_back(std::nextafter(at, -inf));
        xs.push_back(std::nextafter(at, inf));
    }
    for (float x : xs) {
        const GravityWellEntityGrid::Cell cell = Grid().GetCell(x, -x);
        EXPECT_EQ(cell.x, floorCell(x)) << x;
        EXPECT_EQ(cell.y, floorCell(-x)) << x;
    }
    EXPECT_EQ(Grid().GetCell(-1000.0f, 1199.0f).x, 0);
    EXPECT_EQ(Grid().GetCell(std::nextafter(-1000.0f, -inf), 1200.0f).x, -1);
    EXPECT_EQ(Grid().GetCell(0.0f, 1200.0f).y, 10);
    EXPECT_EQ(Grid().GetCell(0.0f, nan).y, -1);
}

TEST_F(GridTest, SquadsAndOtherBodiesAreNotFiledButAWormholeBodyIs) {
    MotionTestEntity& a = well.CapitalShip({0, 0, 0}, 10.0f);
    MotionParts squad;
    squad.squad = true;
    well.Add(squad, {10, 0, 0}, 10.0f);
    MotionParts planet;
    planet.planet = true;
    well.Add(planet, {20, 0, 0}, 10.0f);
    EXPECT_EQ(Query(a, 100.0f), (std::vector<int>{a.GetEntityID()}));
    well.body->orbitBodyDefinition.isWormhole = true;
    well.body->ISpatial::radius = 5.0f;
    well.SetTick(1001);
    EXPECT_EQ(Query(a, 100.0f), (std::vector<int>{a.GetEntityID(), well.body->GetEntityID()}));
}

}  // namespace
}  // namespace Zorv
