/*
 * Turns the strongest player's fleet supply into a randomised delay: DrawNextSpawnDelay varies
 * what GetSpawnInterval clamps from LineThroughPoints. The minor-faction filter stands apart from
 * that chain.
 */
#include "game/entity/support/planets/outlaw_spawn_timing.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"

namespace Zorv::OutlawSpawnTiming {

namespace {
bool g_EqualPointsReported = false;
}  // namespace

float LineThroughPoints(float x1, float y1, float x2, float y2, float x) {
    if (x1 == x2) {
        if (!g_EqualPointsReported) {
            g_EqualPointsReported = true;
            Error(u"A line through two points of equal x (%f) has no slope: %f is used\n", static_cast<double>(x1),
                  static_cast<double>(y1));
        }
        return y1;
    }
    const float slope = (y2 - y1) / (x2 - x1);
    return y2 - slope * x2 + slope * x;
}

float GetSpawnInterval(const Data& data, float strongestFleetSupply) {
    const float tMin = data.timeBetweenSpawnShipsAtMinFleetSupply;
    const float tMax = data.timeBetweenSpawnShipsAtMaxFleetSupply;
    const float t = LineThroughPoints(data.fleetSupplyMin, tMin, data.fleetSupplyMax, tMax, strongestFleetSupply);
    // The line runs on past both points, so supply 150 on a line from (0, 600) to (100, 200) gives
    // 0 and is clamped to 200; min and max let the two times stand in either order.
    return std::clamp(t, std::min(tMin, tMax), std::max(tMin, tMax));
}

float DrawNextSpawnDelay(const Data& data, float strongestFleetSupply) {
    const float t = GetSpawnInterval(data, strongestFleetSupply);
    const float v = data.timeBetweenSpawnShipsVariancePercent * t;
    // The variance is a fraction: 0.25 of an interval of 200 draws from 150 to 250. Without a core
    // the interval is used unvaried.
    const float drawn = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat(t - v, t + v) : t;
    return std::max(0.0f, drawn);
}

void GatherSameMinorFaction(const Galaxy::EntityList& entities, Galaxy::EntityList& out, const Entity* reference) {
    for (Entity* entity : entities) {
        if (AreOwnedBySameMinorFaction(entity, reference)) out.PushBack(entity);
    }
}

}  // namespace Zorv::OutlawSpawnTiming
