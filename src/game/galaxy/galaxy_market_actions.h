// What the market commands ask of the galaxy's market: a player's bucket taking resources
// from the player, and the market selling or buying for the player. The market installs its
// implementation when it exists; until then the commands change nothing and say so.
#pragma once

namespace Zorv {

class IGalaxyMarketActions {
public:
    // The player's bucket takes the amount of the resource, paid from the player's resources.
    virtual void PutIntoBucket(int playerIndex, int resource, float amount) = 0;
    virtual void SellForPlayer(int playerIndex, int resource, float amount) = 0;
    virtual void BuyForPlayer(int playerIndex, int resource, float amount) = 0;

protected:
    ~IGalaxyMarketActions() = default;
};

void SetGalaxyMarketActions(IGalaxyMarketActions* market);
IGalaxyMarketActions* GetGalaxyMarketActions();

}  // namespace Zorv
