// Records what the build planner is told it spent, by player and category, while it lives.
#pragma once

#include <vector>

#include "game/ai/build_ai_spending.h"

namespace Zorv::Testing {

class RecordingBuildAISpending : public IBuildAISpending {
public:
    struct Entry {
        int playerIndex;
        int category;
        float credits;
    };
    RecordingBuildAISpending() : previous(GetBuildAISpending()) { SetBuildAISpending(this); }
    ~RecordingBuildAISpending() { SetBuildAISpending(previous); }
    RecordingBuildAISpending(const RecordingBuildAISpending&) = delete;
    RecordingBuildAISpending& operator=(const RecordingBuildAISpending&) = delete;

    void AddCreditsSpent(int playerIndex, int category, float credits) override {
        entries.push_back({playerIndex, category, credits});
    }
    std::vector<Entry> entries;

private:
    IBuildAISpending* previous;
};

}  // namespace Zorv::Testing
