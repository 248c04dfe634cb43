// The store platform's user statistics: the global statistics asked for, and the player's
// statistics (with or without the achievements) reset. A build without a store platform has
// none installed; GetStoreUserStatistics then answers null and callers do nothing.
#pragma once

namespace Zorv {

class IStoreUserStatistics {
public:
    virtual void RequestGlobalStats() = 0;
    virtual void ResetAllStats(bool achievementsToo) = 0;
    // Adds the amount to the user's statistic of the pair of numbers (a finished tutorial
    // reports its pair with 1). A store without such statistics ignores it.
    virtual void AddToStatPair(int /*statA*/, int /*statB*/, int /*amount*/) {}

protected:
    ~IStoreUserStatistics() = default;
};

void SetStoreUserStatistics(IStoreUserStatistics* statistics);
IStoreUserStatistics* GetStoreUserStatistics();

}  // namespace Zorv
