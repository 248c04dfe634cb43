// The nearest-entity walk over a list: strict improvement only, seeds kept over an empty
// range, radii subtracted on request.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/entity_orderings.h"
#include "support/effect_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::EffectTestEntity;

struct Placed {
    std::vector<std::unique_ptr<EffectTestEntity>> entities;
    EffectTestEntity* Add(float x, float radius = 0.0f) {
        entities.push_back(std::make_unique<EffectTestEntity>());
        EffectTestEntity* e = entities.back().get();
        e->PlaceAt(Vector3(x, 0.0f, 0.0f));
        e->radius = radius;
        return e;
    }
};

TEST(FindNearestEntityWalk, KeepsTheStrictlyNearestAndTheEarlierOfEqualOnes) {
    Testing::ReportRecorder reports;
    Placed placed;
    EffectTestEntity* from = placed.Add(0.0f);
    EffectTestEntity* far = placed.Add(500.0f);
    EffectTestEntity* nearFirst = placed.Add(-100.0f);
    EffectTestEntity* nearSecond = placed.Add(100.0f);
    FindNearestEntity find;
    find.from = from;
    find.bestDistance = 1.0e9f;
    for (Entity* e : std::vector<Entity*>{far, nearFirst, nearSecond}) find(e);
    EXPECT_EQ(find.best, nearFirst);
    EXPECT_FLOAT_EQ(find.bestDistance, 100.0f);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(FindNearestEntityWalk, AnEmptyRangeOrNothingNearerThanTheSeedLeavesTheSeeds) {
    Placed placed;
    EffectTestEntity* from = placed.Add(0.0f);
    EffectTestEntity* seed = placed.Add(10.0f);
    EffectTestEntity* other = placed.Add(50.0f);
    FindNearestEntity find;
    find.from = from;
    find.bestDistance = 20.0f;
    find.best = seed;
    for (Entity* e : std::vector<Entity*>{}) find(e);
    EXPECT_EQ(find.best, seed);
    EXPECT_EQ(find.bestDistance, 20.0f);
    find(other);
    EXPECT_EQ(find.best, seed);
    EXPECT_EQ(find.bestDistance, 20.0f);
}

TEST(FindNearestEntityWalk, SubtractingRadiiCanMakeALargerFartherEntityTheNearest) {
    Placed placed;
    EffectTestEntity* from = placed.Add(0.0f, 5.0f);
    EffectTestEntity* small = placed.Add(100.0f, 0.0f);
    EffectTestEntity* large = placed.Add(150.0f, 80.0f);
    for (bool subtract : {false, true}) {
        FindNearestEntity find;
        find.from = from;
        find.subtractRadii = subtract;
        find.bestDistance = 1.0e9f;
        find(small);
        find(large);
        EXPECT_EQ(find.best, subtract ? static_cast<Entity*>(large) : static_cast<Entity*>(small)) << subtract;
        EXPECT_FLOAT_EQ(find.bestDistance, subtract ? 65.0f : 100.0f) << subtract;
    }
}

}  // namespace
}  // namespace Zorv
