// What the market commands ask of the galaxy's market: a player's bucket taking resources from
// the player or giving them back, and the market selling or buying for the player. The session
// installs the market's answer when the game layer starts; without it the commands change
// nothing and say so.
#pragma once

namespace Zorv {

class Galaxy;

class IGalaxyMarketActions {
public:
    // The player's bucket of the resource takes the amount from the player's stock (at most
    // the stock); a negative amount gives back to the player at most what the bucket holds.
    virtual void ChangeBucketAmount(Galaxy& galaxy, int resource, int playerIndex, float amount) = 0;
    virtual void Sell(Galaxy& galaxy, int resource, int playerIndex, float amount) = 0;
    virtual void Buy(Galaxy& galaxy, int resource, int playerIndex, float amount) = 0;

protected:
    ~IGalaxyMarketActions() = default;
};

void SetGalaxyMarketActions(IGalaxyMarketActions* market);
IGalaxyMarketActions* GetGalaxyMarketActions();

// The galaxy market's answer: each action goes to the galaxy's own market and the player's
// bucket there.
class GalaxyMarketActions final : public IGalaxyMarketActions {
public:
    static GalaxyMarketActions& Get();

    void ChangeBucketAmount(Galaxy& galaxy, int resource, int playerIndex, float amount) override;
    void Sell(Galaxy& galaxy, int resource, int playerIndex, float amount) override;
    void Buy(Galaxy& galaxy, int resource, int playerIndex, float amount) override;
};

}  // namespace Zorv
