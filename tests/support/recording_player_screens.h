// Stands in for the heads-up display's player screens while it lives: records the rebuilds
// and the player and relationships tabs flagged for the local player.
#pragma once

#include <vector>

#include "game/core/hud_player_screens.h"

namespace Zorv::Testing {

class RecordingPlayerScreens : public IHUDPlayerScreens {
public:
    RecordingPlayerScreens() { SetHUDPlayerScreens(this); }
    ~RecordingPlayerScreens() { SetHUDPlayerScreens(nullptr); }
    RecordingPlayerScreens(const RecordingPlayerScreens&) = delete;
    RecordingPlayerScreens& operator=(const RecordingPlayerScreens&) = delete;
    void RebuildPlayerScreens() override { ++rebuilds; }
    void FlagPlayerTab(int playerIndex) override { flagged.push_back(playerIndex); }
    void FlagRelationshipTab(int playerIndex) override { flaggedRelationships.push_back(playerIndex); }
    void RefreshActivePlayerTab() override { ++activeTabRefreshes; }

    int rebuilds = 0;
    int activeTabRefreshes = 0;
    std::vector<int> flagged;
    std::vector<int> flaggedRelationships;
};

}  // namespace Zorv::Testing
