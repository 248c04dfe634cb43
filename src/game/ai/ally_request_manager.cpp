/*
 * Checks that whoever set the mission pointer has cleared it before destruction, and gives the
 * mission's entity identifier as checksum.
 */
#include "game/ai/ally_request_manager.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"

namespace Zorv {

AllyRequestManager::~AllyRequestManager() { ZV_ASSERT_MSG(mission == nullptr, u"mission == NULL"); }

uint32_t AllyRequestManager::ComputeCheckSum() const {
    return mission != nullptr ? static_cast<uint32_t>(mission->GetEntityID()) : 0u;
}

}  // namespace Zorv
