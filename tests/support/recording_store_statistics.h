// A store platform's user statistics that keeps what it was asked, in order, installed while it
// lives (the one installed before comes back after it).
#pragma once

#include <string>
#include <vector>

#include "engine/platform/store_user_statistics.h"

namespace Zorv::Testing {

class RecordingStoreStatistics : public IStoreUserStatistics {
public:
    RecordingStoreStatistics() : previous(GetStoreUserStatistics()) { SetStoreUserStatistics(this); }
    ~RecordingStoreStatistics() { SetStoreUserStatistics(previous); }
    RecordingStoreStatistics(const RecordingStoreStatistics&) = delete;
    RecordingStoreStatistics& operator=(const RecordingStoreStatistics&) = delete;

    // "global", "stats" (the statistics reset) and "all" (the achievements too).
    void RequestGlobalStats() override { calls.push_back(u"global"); }
    void ResetAllStats(bool achievementsToo) override { calls.push_back(achievementsToo ? u"all" : u"stats"); }
    void AddToStatPair(int statA, int statB, int amount) override { added.push_back({statA, statB, amount}); }

    struct Added {
        int statA;
        int statB;
        int amount;
        bool operator==(const Added& other) const {
            return statA == other.statA && statB == other.statB && amount == other.amount;
        }
    };
    std::vector<std::u16string> calls;
    std::vector<Added> added;

private:
    IStoreUserStatistics* previous;
};

}  // namespace Zorv::Testing
