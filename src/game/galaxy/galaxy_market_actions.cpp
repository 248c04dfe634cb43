/*
 * Passes each market command, arguments unchanged, to the market inside the galaxy given with the
 * call, so one shared instance can serve any galaxy.
 */
#include "game/galaxy/galaxy_market_actions.h"

#include "game/galaxy/galaxy.h"

namespace Zorv {

namespace {
// Not owned here; null until the setter is called, so users of the getter must check it first.
IGalaxyMarketActions* g_MarketActions = nullptr;
}

void SetGalaxyMarketActions(IGalaxyMarketActions* market) { g_MarketActions = market; }
IGalaxyMarketActions* GetGalaxyMarketActions() { return g_MarketActions; }

GalaxyMarketActions& GalaxyMarketActions::Get() {
    static GalaxyMarketActions actions;
    return actions;
}

void GalaxyMarketActions::ChangeBucketAmount(Galaxy& galaxy, int resource, int playerIndex, float amount) {
    galaxy.m_Market.ChangeBucketAmount(resource, playerIndex, amount);
}

void GalaxyMarketActions::Sell(Galaxy& galaxy, int resource, int playerIndex, float amount) {
    galaxy.m_Market.Sell(resource, playerIndex, amount);
}

void GalaxyMarketActions::Buy(Galaxy& galaxy, int resource, int playerIndex, float amount) {
    galaxy.m_Market.Buy(resource, playerIndex, amount);
}

}  // namespace Zorv
