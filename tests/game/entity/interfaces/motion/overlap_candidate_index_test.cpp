#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/gravity_well_entity_grid.h"
#include "game/entity/interfaces/motion/overlap_candidate_index.h"
#include "support/well_test_fixture.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::WellTestFixture;

std::vector<int> Ids(const Galaxy::EntityList& list) {
    std::vector<int> ids;
    for (const Entity* e : list) ids.push_back(e->GetEntityID());
    return ids;
}

std::vector<int> FromGrid(GravityWellEntityGrid& grid, Entity& query, float range) {
    Galaxy::EntityList out;
    grid.GetEntitiesInRange(out, &query, range);
    return Ids(out);
}

std::vector<int> FromIndex(OverlapCandidateIndex& index, Entity& query, float range) {
    Galaxy::EntityList out;
    index.GetCandidates(out, &query, range);
    return Ids(out);
}

// Where the entity is, from the origin of sector 0.
Vector3 Where(const MotionTestEntity& entity) { return GalaxyPosition().GetVectorTo(entity.Position()); }

void ExpectSameForEveryShip(WellTestFixture& well, OverlapCandidateIndex& index, const char* stage) {
    GravityWellEntityGrid& grid = well.Well().GetEntityGrid();
    // The overlap pass asks with range 0, the avoidance cycle with up to twenty radii; the
    // rest fall back to the grid.
    for (float range : {0.0f, 15.0f, 60.0f, 200.0f, 5000.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        for (auto& ship : well.entities) {
            EXPECT_EQ(FromIndex(index, *ship, range), FromGrid(grid, *ship, range))
                << stage << ", range " << range << ", query " << ship->GetEntityID();
        }
    }
}

// Exit radius 1000: grid cells of 200 from -1000 to 1000.
struct Layout {
    unsigned seed;
    int ships;
    float spread;  // positions in [-spread, spread] on x and z
    float step;    // positions are snapped to this, so many lie on cell borders and coincide
};

class OverlapIndexLayoutTest : public testing::TestWithParam<Layout> {};

TEST_P(OverlapIndexLayoutTest, GivesTheGridQueryInItsOrderThroughStaleFilingsDoubleFilingsAndMoves) {
    const Layout layout = GetParam();
    WellTestFixture well;
    // The body is filed too (a wormhole), far larger than the ships.
    well.body->orbitBodyDefinition.isWormhole = true;
    well.body->ISpatial::radius = 300.0f;
    std::mt19937 random(layout.seed);
    std::uniform_real_distribution<float> place(-layout.spread, layout.spread);
    const float radii[] = {0.0f, 5.0f, 10.0f, 10.0f, 10.0f, 25.0f, 60.0f, 250.0f};
    auto snapped = [&] { return std::round(place(random) / layout.step) * layout.step; };
    for (int i = 0; i < layout.ships; ++i) {
        well.CapitalShip({snapped(), place(random) * 0.1f, snapped()}, radii[random() % 8]);
    }
    // Oddities: far outside the grid, no number, a negative radius, a huge coordinate.
    well.CapitalShip({5000, 0, 5000}, 10.0f);
    well.CapitalShip({std::numeric_limits<float>::quiet_NaN(), 0, 0}, 10.0f);
    well.CapitalShip({0, 0, 0}, -5.0f);
    well.CapitalShip({0, 0, 1.0e9f}, 10.0f);
    GravityWellEntityGrid& grid = well.Well().GetEntityGrid();
    OverlapCandidateIndex index(grid);
    ExpectSameForEveryShip(well, index, "fresh");

    // Entities move after the grid's build of the tick: filed where they were, measured
    // where they are.
    for (size_t i = 0; i < well.entities.size(); i += 3) {
        MotionTestEntity& ship = *well.entities[i];
        const Vector3 at = Where(ship);
        ship.PlaceAt({at.x + place(random) * 0.2f, at.y, at.z + place(random) * 0.2f});
        index.Moved(&ship);
    }
    ExpectSameForEveryShip(well, index, "moved");

    // A ship whose mark of its place among the members another index left (another member's
    // place, or one past them all) is found through the lookup by address.
    for (size_t i = 2; i < well.entities.size(); i += 4) {
        MotionTestEntity& ship = *well.entities[i];
        ship.ISpatial::overlapMember = i % 8 == 2 ? 0 : 1 << 20;
        const Vector3 at = Where(ship);
        ship.PlaceAt({at.x + place(random) * 0.2f, at.y, at.z + place(random) * 0.2f});
        index.Moved(&ship);
    }
    ExpectSameForEveryShip(well, index, "moved with another index's mark");

    // Filed twice: once where it was and once where it is now.
    for (size_t i = 1; i < well.entities.size(); i += 5) {
        MotionTestEntity& ship = *well.entities[i];
        ship.PlaceAt({snapped(), 0, snapped()});
        grid.AddEntity(&ship);
    }
    ExpectSameForEveryShip(well, index, "filed twice");

    // A new tick rebuilds both.
    well.SetTick(1001);
    ExpectSameForEveryShip(well, index, "next tick");
}

INSTANTIATE_TEST_SUITE_P(Layouts, OverlapIndexLayoutTest,
                         testing::Values(Layout{1, 60, 1100.0f, 50.0f},    // spread over the grid and past its edge
                                         Layout{2, 120, 300.0f, 10.0f},    // a crowd round the body
                                         Layout{3, 80, 30.0f, 5.0f},       // stacked on one corner of four cells
                                         Layout{4, 150, 1300.0f, 0.5f},    // mostly in the outer cells
                                         Layout{5, 20, 500.0f, 10.0f}));   // too few to index

// A ring of overlapping frigates, some on the same spot, pushed apart once by every ship.
void MakeRing(WellTestFixture& well) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-6.0f, 6.0f);
    for (int i = 0; i < 90; ++i) {
        MotionParts parts;
        parts.frigate = parts.move = parts.shipPhysics = parts.collidable = true;
        if (i % 15 == 0) {
            parts.frigate = false;
            parts.starBase = true;
        }
        const float angle = static_cast<float>(i / 3) * 0.21f;
        const Vector3 at = i % 3 == 2 ? Where(*well.entities.back())
                                      : Vector3(600.0f * std::cos(angle) + jitter(random), 0.0f,
                                                600.0f * std::sin(angle) + jitter(random));
        MotionTestEntity& ship = well.Add(parts, at, 10.0f, 2.0f);
        ship.physicsDefinition.maxAccelerationLinear = 50.0f;
        ship.physicsDefinition.maxSpeedLinear = 100.0f;
        static_cast<ICollidable&>(ship).m_currentBox.HalfExtents = Vector3(8, 8, 8);
        static_cast<ICollidable&>(ship).m_currentBox.Axes = Matrix33::Identity();
        if (i % 2 == 0 && !parts.starBase) {
            // Heading across the ring, through the others.
            IMove::MoveSegment segment;
            segment.owner = &ship;
            segment.m_goToPosition = true;
            segment.offset = -at * 1.5f;
            ship.AddMoveSegment(segment, true, false);
            ship.IShipPhysics::GetState().m_DestinationState.position = GalaxyPosition(ship.Position(), -at * 1.5f);
            ship.IShipPhysics::GetState().m_DestinationState.goal = IShipPhysics::Goal::StopAt;
            ship.IShipPhysics::GetState().m_DoneLinear = false;
        }
    }
}

struct PassResult {
    GalaxyPosition position;
    Vector3 avoidance;
    int segments;
};

TEST(OverlapIndexPassTest, PushesAndSteersEveryShipExactlyAsTheGridQueryDoes) {
    std::vector<GalaxyPosition> before;
    std::vector<PassResult> byGrid;
    std::vector<PassResult> byIndex;
    for (bool useIndex : {false, true}) {
        WellTestFixture well;
        MakeRing(well);
        if (!useIndex) {
            for (auto& ship : well.entities) before.push_back(ship->Position());
        }
        g_Core->GetRandomStream(0).Seed(1234);
        OverlapCandidateIndex index(well.Well().GetEntityGrid());
        OverlapCandidateIndex* given = useIndex ? &index : nullptr;
        for (auto& ship : well.entities) static_cast<ICollidable&>(*ship).UpdateShapes();
        for (int round = 0; round < 3; ++round) {
            for (auto& ship : well.entities) static_cast<ICollidable&>(*ship).ResolveOverlaps(0.5f, given);
        }
        for (auto& ship : well.entities) static_cast<ICollidable&>(*ship).UpdateAvoidance(given);
        std::vector<PassResult>& out = useIndex ? byIndex : byGrid;
        for (auto& ship : well.entities) {
            out.push_back({ship->Position(), static_cast<ICollidable&>(*ship).m_avoidanceAcceleration,
                           ship->GetMoveSegments().Size()});
        }
    }
    ASSERT_EQ(byGrid.size(), byIndex.size());
    int moved = 0;
    int steered = 0;
    for (size_t i = 0; i < byGrid.size(); ++i) {
        EXPECT_EQ(byGrid[i].position, byIndex[i].position) << "ship " << i;
        EXPECT_EQ(byGrid[i].avoidance, byIndex[i].avoidance) << "ship " << i;
        EXPECT_EQ(byGrid[i].segments, byIndex[i].segments) << "ship " << i;
        moved += byGrid[i].position == before[i] ? 0 : 1;
        steered += byGrid[i].avoidance == Vector3() ? 0 : 1;
    }
    EXPECT_GT(moved, 30);
    EXPECT_GT(steered, 5);
}

TEST(OverlapIndexPassTest, AnIndexOfAnotherWellIsNotUsed) {
    WellTestFixture well;
    WellTestFixture other;
    other.next = 500;
    MotionParts parts;
    parts.frigate = parts.move = parts.shipPhysics = parts.collidable = true;
    MotionTestEntity& a = well.Add(parts, {0, 0, 0}, 10.0f, 2.0f);
    MotionTestEntity& b = well.Add(parts, {15, 0, 0}, 10.0f, 2.0f);
    for (MotionTestEntity* ship : {&a, &b}) {
        static_cast<ICollidable&>(*ship).m_currentBox.HalfExtents = Vector3(10, 10, 10);
        static_cast<ICollidable&>(*ship).m_currentBox.Axes = Matrix33::Identity();
    }
    OverlapCandidateIndex index(other.Well().GetEntityGrid());
    static_cast<ICollidable&>(a).ResolveOverlaps(0.1f, &index);
    // Pushed apart through a's own well (b has no speed to move, so a gives way alone).
    EXPECT_NEAR(Where(a).x, -0.5f, 0.001f);
    EXPECT_NEAR(Where(b).x, 15.0f, 0.001f);
}

}  // namespace
}  // namespace Zorv
