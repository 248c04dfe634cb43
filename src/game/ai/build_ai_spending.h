// Where a computer player's build planner books the credits it spends by category: the market
// books its purchases under 8 (metal) and 9 (crystal). The computer player installs its
// planner; without one the spending is not booked.
#pragma once

namespace Zorv {

class IBuildAISpending {
public:
    static constexpr int kMetalPurchases = 8;
    static constexpr int kCrystalPurchases = 9;
    virtual void AddCreditsSpent(int playerIndex, int category, float credits) = 0;

protected:
    ~IBuildAISpending() = default;
};

IBuildAISpending* GetBuildAISpending();
void SetBuildAISpending(IBuildAISpending* spending);

}  // namespace Zorv
