// The store platform's user statistics: the global statistics asked for, and the player's
// statistics (with or without the achievements) reset. A build without a store platform has
// none installed; GetStoreUserStatistics then answers null and callers do nothing.
#pragma once

namespace Zorv {

class IStoreUserStatistics {
public:
    virtual void RequestGlobalStats() = 0;
    virtual void ResetAllStats(bool achievementsToo) = 0;
    // A statistic pair of the store platform given a value (a completed tutorial, say).
    virtual void StoreStat(int statA, int statB, int value) {
        (void)statA;
        (void)statB;
        (void)value;
    }

protected:
    ~IStoreUserStatistics() = default;
};

void SetStoreUserStatistics(IStoreUserStatistics* statistics);
IStoreUserStatistics* GetStoreUserStatistics();
// Hands the pair and the value to the installed statistics; nothing without one.
void StoreUserStat(int statA, int statB, int value);

}  // namespace Zorv
