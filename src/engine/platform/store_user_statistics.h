// The store platform's user statistics: the global statistics asked for, and the player's
// statistics (with or without the achievements) reset. A build without a store platform has
// none installed; GetStoreUserStatistics then answers null and callers do nothing.
#pragma once

namespace Zorv {

class IStoreUserStatistics {
public:
    virtual void RequestGlobalStats() = 0;
    virtual void ResetAllStats(bool achievementsToo) = 0;

protected:
    ~IStoreUserStatistics() = default;
};

void SetStoreUserStatistics(IStoreUserStatistics* statistics);
IStoreUserStatistics* GetStoreUserStatistics();

}  // namespace Zorv
