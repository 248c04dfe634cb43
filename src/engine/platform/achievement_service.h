// The store platform's achievement service: it is told the id of each newly unlocked
// achievement. A build without a store platform has none, and nothing is told.
#pragma once

namespace Zorv {

class IAchievementService {
public:
    virtual void ReportUnlocked(int achievementId) = 0;

protected:
    ~IAchievementService() = default;
};

void SetAchievementService(IAchievementService* service);
IAchievementService* GetAchievementService();

}  // namespace Zorv
