/*
 * Keeps one process-wide pointer to the installed statistics object, which this code never
 * deletes.
 */
#include "engine/platform/store_user_statistics.h"

namespace Zorv {

namespace {
IStoreUserStatistics* g_Statistics = nullptr;
}

void SetStoreUserStatistics(IStoreUserStatistics* statistics) { g_Statistics = statistics; }
IStoreUserStatistics* GetStoreUserStatistics() { return g_Statistics; }

}  // namespace Zorv
