/*
 * Free functions that keep no state and change neither planet nor entity; the one side effect is
 * the draw from random stream 0, which advances the stream for its other users.
 */
#include "game/entity/support/planets/planet_placement.h"

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv::PlanetPlacement {

int GetElevatorCount(const Entity* planet) {
    if (planet == nullptr) return 0;
    const IPlanet* part = planet->GetIPlanetPtr();
    if (part == nullptr || IPlayerOwned::GetEntityPlayerOwnerIndex(planet) == -1) return 0;
    // Truncation drops the started elevator: a population of 100 gives 5.71, so 5.
    return Math::FloatToInt(part->resources.population * kElevatorsPerPopulation);
}

void GetElevatorCounters(int count, int (&counters)[kElevatorKindCount]) {
    for (int& c : counters) c = 0;
    // Nine elevators leave 2 in counters 0 and 1 and 1 in the others; a count of 0 or less leaves
    // all at 0.
    for (int i = 0; i < count; ++i) ++counters[i % kElevatorKindCount];
}

Vector3 GetRandomHeightOffset(const Entity* entity, int kind) {
    const float s = kind == kHalfHeightKind ? 0.5f : 1.0f;
    // Drawn before the entity is looked at, so a null entity still uses up one number.
    const float h = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat(kLowestHeight * s, kHighestHeight * s)
                                      : 0.0f;
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    const Vector3 up = spatial != nullptr ? spatial->basis.Rot.GetRow(1) : Vector3(0.0f, 1.0f, 0.0f);
    return up * h;
}

}  // namespace Zorv::PlanetPlacement
