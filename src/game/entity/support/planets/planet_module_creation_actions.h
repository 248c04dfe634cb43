// The two instant buff actions that build planet modules through the planet's module list: one
// module of a definition at the planet of the buff's carrier, and extractors on the free
// resource asteroids of the carrying planet.
#pragma once

#include "game/entity/entity_def.h"

namespace Zorv {

class BuffInstantAction;
struct BuffInstantActionParams;

// A module of the definition, completed and free, for the carrier's owner at a position the
// placement search finds at the carrier's planet; nothing without an owner or a planet, or
// when the planet refuses it.
void PerformCreatePlanetModule(const BuffInstantActionParams& params, const BuffInstantAction& def,
                               const EntityDefName& moduleDefName);
// "numExtractors" (whole) tries, each drawing the preferred resource (crystal for r ≤ 0.5),
// taking the first free asteroid of it or else of the other, and building the first spawner's
// race's extractor for it; the action ends when no asteroid is free.
void PerformSpawnResourceExtractors(const BuffInstantActionParams& params, const BuffInstantAction& def);

}  // namespace Zorv
