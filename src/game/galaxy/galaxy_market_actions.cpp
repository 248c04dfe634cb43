#include "game/galaxy/galaxy_market_actions.h"

namespace Zorv {

namespace {
IGalaxyMarketActions* g_MarketActions = nullptr;
}

void SetGalaxyMarketActions(IGalaxyMarketActions* market) { g_MarketActions = market; }
IGalaxyMarketActions* GetGalaxyMarketActions() { return g_MarketActions; }

}  // namespace Zorv
