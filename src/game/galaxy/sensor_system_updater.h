// The sensor system's staggered step over the orbit bodies (its orbit-body updater's slow
// callback): each player that detects the body rebuilds what it knows of it, the strength
// summaries of the forces there among it.
#pragma once

#include "game/entity/entity_stagger_updater.h"

namespace Zorv {

EntityStaggerUpdateCallback& GetPlayerOrbitBodyInfoUpdater();

}  // namespace Zorv
