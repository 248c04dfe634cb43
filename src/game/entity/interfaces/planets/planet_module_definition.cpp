/*
 * Reports placement offsets, spawn counts and extractor settings that break the rules of a
 * definition just read.
 */
#include "game/entity/interfaces/planets/planet_module_definition.h"

#include "engine/debug/assert.h"

namespace Zorv {

void IPlanetModuleDefinition::CheckAfterRead() const {
    // The members start at -1, -1 and 0, which fail these checks, so a value left at its default
    // is reported.
    ZV_ASSERT_MSG(farPlacementDistOffset >= 0.0f, u"m_farPlacementDistOffset >= 0.f");
    ZV_ASSERT_MSG(nearPlacementDistOffset >= 0.0f, u"m_nearPlacementDistOffset >= 0.f");
    ZV_ASSERT_MSG(spawnCount > 0, u"spawnCount > 0");
    // An extractor sits on one asteroid: it is placed alone.
    if (spawnCount != 1) {
        ZV_ASSERT_MSG(resourceExtractionType == Resource::Invalid,
                      u"spawnCount == 1 || m_resourceExtractionType == Resource::Invalid");
    }
}

}  // namespace Zorv
