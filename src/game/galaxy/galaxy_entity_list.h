// The entity lists of the galaxy and its systems, and why an entity leaves the systems.
#pragma once

#include "engine/datastructures/list.h"

namespace Zorv {

class Entity;

struct GalaxyEntityListTag {};
// Every entity list of the galaxy and its systems takes its nodes from one pool of 1,000,000.
using GalaxyEntityList = List<Entity*, ListNodeFactory_Pool<Entity*, 1000000, GalaxyEntityListTag, 1>>;

// Why an entity leaves the galaxy's systems: it died but still exists, or it is about to be
// destroyed.
enum class EntityRemovalReason { Dead = 0, Released = 1 };

}  // namespace Zorv
