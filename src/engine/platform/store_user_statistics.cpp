#include "engine/platform/store_user_statistics.h"

namespace Zorv {

namespace {
IStoreUserStatistics* g_Statistics = nullptr;
}

void SetStoreUserStatistics(IStoreUserStatistics* statistics) { g_Statistics = statistics; }
IStoreUserStatistics* GetStoreUserStatistics() { return g_Statistics; }

void StoreUserStat(int statA, int statB, int value) {
    if (g_Statistics != nullptr) g_Statistics->StoreStat(statA, statB, value);
}

}  // namespace Zorv
