/*
 * Keeps one process-wide service pointer, null until one is set and never owned here.
 */
#include "engine/platform/achievement_service.h"

namespace Zorv {

namespace {
IAchievementService* g_Service = nullptr;
}

void SetAchievementService(IAchievementService* service) { g_Service = service; }
IAchievementService* GetAchievementService() { return g_Service; }

}  // namespace Zorv
