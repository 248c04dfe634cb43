// The outlaw spawn interval: the line through the two fleet-supply points, its clamp in both
// orders of the times, the variance draw, equal supply points, and the minor-faction filter.
#include "game/entity/support/planets/outlaw_spawn_timing.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

OutlawSpawnTiming::Data Timing(float tMin, float tMax, float variance = 0.0f) {
    OutlawSpawnTiming::Data d;
    d.fleetSupplyMin = 100.0f;
    d.fleetSupplyMax = 500.0f;
    d.timeBetweenSpawnShipsAtMinFleetSupply = tMin;
    d.timeBetweenSpawnShipsAtMaxFleetSupply = tMax;
    d.timeBetweenSpawnShipsVariancePercent = variance;
    return d;
}

TEST(OutlawSpawnTiming, TheIntervalFollowsTheLineAndStaysBetweenTheTimesInEitherOrder) {
    struct Case {
        float tMin, tMax, supply, interval;
    };
    const Case cases[] = {
        {600.0f, 200.0f, 300.0f, 400.0f},  // tMin > tMax: the clamp takes tMax as its lower bound
        {600.0f, 200.0f, 0.0f, 600.0f},    // below fleetSupplyMin: the tMin end, never more
        {600.0f, 200.0f, 900.0f, 200.0f},
        {200.0f, 600.0f, 300.0f, 400.0f},  // tMin < tMax: spawns grow rarer with stronger players
        {200.0f, 600.0f, 0.0f, 200.0f},
        {200.0f, 600.0f, 900.0f, 600.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(OutlawSpawnTiming::GetSpawnInterval(Timing(c.tMin, c.tMax), c.supply), c.interval)
            << c.tMin << " " << c.tMax << " " << c.supply;
    }
}

TEST(OutlawSpawnTiming, TheDelayIsOneDrawWithinTheVarianceAndNeverNegative) {
    RandomStream& stream = g_Core->GetRandomStream(0);
    stream.Seed(99);
    RandomStream before = stream;
    // No variance: exactly the clamped interval, still one draw.
    EXPECT_FLOAT_EQ(OutlawSpawnTiming::DrawNextSpawnDelay(Timing(600.0f, 200.0f), 300.0f), 400.0f);
    before.GetRandomFloat();
    EXPECT_TRUE(stream == before);
    for (int i = 0; i < 100; ++i) {
        RandomStream expected = stream;
        const float value = expected.GetRandomFloat(300.0f, 500.0f);
        EXPECT_FLOAT_EQ(OutlawSpawnTiming::DrawNextSpawnDelay(Timing(600.0f, 200.0f, 0.25f), 300.0f), value);
        EXPECT_TRUE(stream == expected);
    }
    // A variance of more than the whole interval may draw below 0: the delay is then 0.
    bool sawZero = false;
    for (int i = 0; i < 100; ++i) {
        const float delay = OutlawSpawnTiming::DrawNextSpawnDelay(Timing(600.0f, 200.0f, 3.0f), 300.0f);
        EXPECT_GE(delay, 0.0f);
        sawZero = sawZero || delay == 0.0f;
    }
    EXPECT_TRUE(sawZero);
}

TEST(OutlawSpawnTiming, EqualSupplyPointsUseTheFirstTimeAndAreReportedOnce) {
    OutlawSpawnTiming::Data d = Timing(600.0f, 200.0f);
    d.fleetSupplyMax = d.fleetSupplyMin;
    Testing::ReportRecorder reports;
    EXPECT_EQ(OutlawSpawnTiming::GetSpawnInterval(d, 300.0f), 600.0f);
    EXPECT_EQ(OutlawSpawnTiming::GetSpawnInterval(d, 50.0f), 600.0f);
    EXPECT_EQ(OutlawSpawnTiming::LineThroughPoints(1.0f, 5.0f, 1.0f, 9.0f, 3.0f), 5.0f);
    EXPECT_EQ(reports.Errors().size(), 1u);
}

class Faction : public Entity, public IMinorFactionOwned {
public:
    explicit Faction(int index) : Entity(nullptr) { minorFactionPlayerIndex = index; }
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
};

TEST(OutlawSpawnTiming, TheMinorFactionFilterKeepsOnlyTheReferencesFaction) {
    Faction a(2), b(3), c(2), none(-1), noneRef(-1);
    Entity plain(nullptr);
    Galaxy::EntityList list;
    for (Entity* e : {static_cast<Entity*>(&a), static_cast<Entity*>(&b), static_cast<Entity*>(&plain),
                      static_cast<Entity*>(&c), static_cast<Entity*>(&none)}) {
        list.PushBack(e);
    }
    Galaxy::EntityList out;
    OutlawSpawnTiming::GatherSameMinorFaction(list, out, &a);
    ASSERT_EQ(out.Size(), 2);
    EXPECT_EQ(*out.Begin(), &a);
    Galaxy::EntityList none2;
    OutlawSpawnTiming::GatherSameMinorFaction(list, none2, &noneRef);
    EXPECT_EQ(none2.Size(), 0);
}

}  // namespace
}  // namespace Zorv
