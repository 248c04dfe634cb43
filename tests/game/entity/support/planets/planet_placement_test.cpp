// The elevator count and its spread over the seven elevator kinds, and the placement heights
// of asteroids, modules and space mines around a planet.
#include "game/entity/support/planets/planet_placement.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/spatial.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// The least a planet needs here: population, an owner, and a position with a rotation.
class PlacedPlanet : public Entity, public IPlanet, public IPlayerOwned, public ISpatial {
public:
    PlacedPlanet() : Entity(nullptr), IPlayerOwned(this) {}
    ZV_ENTITY_PART(Planet, IPlanet)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Spatial, ISpatial)
};

// One elevator for each full 17.5 of population, rounded down: 17.4 gives 0, 35 gives 2 and 140
// gives 8. With owner -1 the same 140 gives 0.
TEST(PlanetPlacement, ElevatorsFollowPopulationOnlyForOwnedPlanets) {
    struct Case {
        float population;
        int owner;
        int elevators;
    };
    const Case cases[] = {{17.4f, 0, 0}, {17.5f, 0, 1}, {35.0f, 0, 2}, {140.0f, 0, 8}, {140.0f, -1, 0}, {0.0f, 2, 0}};
    for (const Case& c : cases) {
        PlacedPlanet planet;
        planet.resources.population = c.population;
        planet.playerOwnerIndex = c.owner;
        EXPECT_EQ(PlanetPlacement::GetElevatorCount(&planet), c.elevators) << c.population << " " << c.owner;
    }
    // Both a null pointer and an entity without a planet part count as having no elevators.
    EXPECT_EQ(PlanetPlacement::GetElevatorCount(nullptr), 0);
    Entity noPlanet(nullptr);
    EXPECT_EQ(PlanetPlacement::GetElevatorCount(&noPlanet), 0);
}

TEST(PlanetPlacement, ElevatorsAreDealtRoundTheSevenKinds) {
    // Filled with 9 beforehand to show that the counters are overwritten and not added to.
    int counters[PlanetPlacement::kElevatorKindCount] = {9, 9, 9, 9, 9, 9, 9};
    PlanetPlacement::GetElevatorCounters(8, counters);
    const int eight[] = {2, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < PlanetPlacement::kElevatorKindCount; ++i) EXPECT_EQ(counters[i], eight[i]) << i;
    PlanetPlacement::GetElevatorCounters(0, counters);
    for (int c : counters) EXPECT_EQ(c, 0);
    // Fifteen is two full rounds of seven plus one, so the first kind gets 3 and the last gets 2.
    PlanetPlacement::GetElevatorCounters(15, counters);
    EXPECT_EQ(counters[0], 3);
    EXPECT_EQ(counters[6], 2);
}

// Predicts each offset by drawing from a copy of the random stream, then compares both the offset
// and the state the stream is left in.
TEST(PlanetPlacement, HeightsAreOneDrawAlongTheUpAxisAndHalvedForSpaceMines) {
    PlacedPlanet planet;
    // Tilts the planet so that its up axis has both an x and a y part; an offset along the world's
    // axis would fail the comparison.
    planet.basis.Rot.SetRotationZ(0.5f);
    const Vector3 up = planet.basis.Rot.GetRow(1);
    RandomStream& stream = g_Core->GetRandomStream(0);
    // A fixed seed repeats the same 400 draws on each run, so the range checks at the end cannot
    // fail by chance.
    stream.Seed(777);
    for (int kind : {PlanetPlacement::kResourceAsteroidKind, 0, PlanetPlacement::kHalfHeightKind}) {
        // Half height narrows the range to about -333.3 up to 666.7.
        const float s = kind == PlanetPlacement::kHalfHeightKind ? 0.5f : 1.0f;
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 400; ++i) {
            // Must be copied before the call under test. Afterwards the two streams are equal only
            // if the call made the same single draw; an extra draw would shift all later random
            // results of the simulation.
            RandomStream expected = stream;
            const float h = expected.GetRandomFloat(-666.6666f * s, 1333.3334f * s);
            const Vector3 offset = PlanetPlacement::GetRandomHeightOffset(&planet, kind);
            EXPECT_TRUE(stream == expected) << kind;  // one simulation draw
            EXPECT_EQ(offset.x, (up * h).x);
            EXPECT_EQ(offset.y, (up * h).y);
            EXPECT_GE(h, -666.6666f * s);
            EXPECT_LT(h, 1333.3334f * s);
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        }
        // Below the plane reaches only half as far as above it.
        EXPECT_LT(lowest, -0.8f * 666.6666f * s) << kind;
        // At full height some draw must pass 1200, at half height 600, which shows that the upper
        // part of the range is really reached.
        EXPECT_GT(highest, 0.9f * 1333.3334f * s) << kind;
    }
}

}  // namespace
}  // namespace Zorv
