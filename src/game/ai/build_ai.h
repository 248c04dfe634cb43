// The computer player's spending planner: its research part, which sorts the player's
// research subjects into the lists the build missions ask, and its bounty part, which limits
// how many bounty bids the player places.
#pragma once

#include "game/ai/build_research_ai.h"

namespace Zorv {

class PlayerAI;

class BuildBountyAI {
public:
    // min(trunc(r × w) + 1, w) for one draw r of the simulation stream, w the player's
    // "MaxBountyBidCount" weight raised to at least 1; w is 1 for a non-player faction. The
    // draw is taken for every player.
    void PrepareBidLimit(const PlayerAI& playerAI);
    static int BidLimitOf(float draw, int weight);

    int maxBidCount = 0;
};

class BuildAI {
public:
    BuildResearchAI research;
    BuildBountyAI bounty;
};

}  // namespace Zorv
