/*
 * Holds the check that Transfer runs last when reading a planet definition.
 */
#include "game/entity/interfaces/planets/planet_definition.h"

#include "engine/debug/assert.h"

namespace Zorv {

void IPlanetDefinition::CheckAfterRead() const { ZV_ASSERT_MSG(!meshInfo.empty(), u"meshInfo.Size() > 0"); }

}  // namespace Zorv
