// The computer player's start-of-game preparation, its effective style and its spending
// weights.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_ai_shared_def.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"

namespace Zorv::Testing {
namespace {

using Style = PlayerAIStyle;
using Difficulty = PlayerAIDifficulty;
using Spending = PlayerAISpendingType;

// Ten normal players and one non-player faction in the galaxy's player system.
class PlayerAITest : public HeadlessGameTest {
public:
    // The shared definitions are copied whole before the weights are zeroed, so a test starts from
    // weights of 0 and sets just the ones it needs. The style loop begins at Aggressive because
    // Random is not a style with weights that GetStyle returns here.
    PlayerAITest() : players(game.GetGalaxy(), 11) {
        saved = g_GameplayConstants->playerAISharedDef;
        for (int i = 0; i < Spending::Count; ++i) {
            for (int style = Style::Aggressive; style < Style::Count; ++style) {
                g_GameplayConstants->playerAISharedDef.tables[style].weights[i] = 0;
            }
        }
    }
    // The constants are a global that outlives the fixture, so the zeroed weights would leak into
    // later tests without this.
    ~PlayerAITest() override { g_GameplayConstants->playerAISharedDef = saved; }

    PlayerSetupSlot& Slot(int index) { return game.GetGalaxy().GetPlayerSystem()->GetPlayerSetup().slots[index]; }
    void SetWeight(int style, int type, int value) {
        g_GameplayConstants->playerAISharedDef.tables[style].weights[type] = value;
    }

    TestPlayers players;
    PlayerAISharedDef saved;
};

// The expected stream is a copy taken before Init, so drawing from it leaves the real stream where
// it was. The bid limit must use the first draw and the style offset the second; swapping them
// would change both results.
TEST_F(PlayerAITest, InitSizesTheRecordsAndMakesTwoDrawsInOrder) {
    Slot(3).aiStyle = Style::Defensive;
    Slot(3).aiDifficulty = Difficulty::Impossible;
    SetWeight(Style::Defensive, Spending::MaxBountyBidCount, 2);  // 6 on Impossible
    RandomStream expected = g_Core->GetRandomStream(0);
    const float bidDraw = expected.GetRandomFloat();
    const float styleDraw = expected.GetRandomFloat();

    PlayerAI& ai = players[3].GetPlayerAI();
    ai.Init();

    EXPECT_EQ(ai.sensorInfo.GetPlayerCount(), 11);
    EXPECT_EQ(ai.diplomacyAI.GetPlayerCount(), 11);
    // With a draw of 0.5 the limit is 3 + 1 = 4 and with the same style draw the offset would be
    // 3. The outer minimum holds the results to 6 and 5 even if a draw came out as 1.
    EXPECT_EQ(ai.buildAI.bounty.maxBidCount, std::min(static_cast<int>(bidDraw * 6.0f) + 1, 6));
    EXPECT_EQ(ai.aiStyleRandomOffset, std::min(static_cast<int>(styleDraw * 6.0f), 5));
    // No race: no ships, so the speed is 0 and never 0 / 0.
    EXPECT_EQ(ai.averageShipSpeed, 0.0f);
    // Exactly two draws were taken.
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat());
}

// Aggressive is the style a faction without a slot plays, so the 7 is set where its weight would
// be looked up. The limit is still 1, yet both draws are consumed, which keeps the shared stream
// in step for whatever draws next.
TEST_F(PlayerAITest, NonPlayerFactionBidsOnceAndStillDraws) {
    SetWeight(Style::Aggressive, Spending::MaxBountyBidCount, 7);
    RandomStream expected = g_Core->GetRandomStream(0);
    expected.GetRandomFloat();
    expected.GetRandomFloat();
    PlayerAI& ai = players[10].GetPlayerAI();
    ai.Init();
    EXPECT_EQ(ai.buildAI.bounty.maxBidCount, 1);
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat());
}

// The limit is the truncated product plus one, held between 1 and the weight. With weight 4, a
// draw of 0.24 gives 0.96, cut to 0, so 1; 0.25 gives exactly 1, so 2. Weights of 0 or below still
// allow one bid.
TEST(BuildBountyAI, BidLimitIsBetweenOneAndTheWeight) {
    struct Case {
        float draw;
        int weight;
        int limit;
    };
    for (const Case& c : {Case{0.0f, 4, 1}, Case{0.24f, 4, 1}, Case{0.25f, 4, 2}, Case{0.99999988f, 4, 4},
                          Case{0.5f, 1, 1}, Case{0.9f, 0, 1}, Case{0.9f, -3, 1}}) {
        EXPECT_EQ(BuildBountyAI::BidLimitOf(c.draw, c.weight), c.limit) << c.draw << " " << c.weight;
    }
}

// Offsets 0, 1 and 5 all give Aggressive, so that style has three of the six outcomes and the
// others one each.
TEST_F(PlayerAITest, RandomSlotStyleFollowsTheOffset) {
    Slot(2).aiStyle = Style::Random;
    PlayerAI& ai = players[2].GetPlayerAI();
    const int expected[] = {Style::Aggressive, Style::Aggressive, Style::Defensive,
                            Style::Research,   Style::Economic,   Style::Aggressive};
    for (int offset = 0; offset <= 5; ++offset) {
        ai.aiStyleRandomOffset = offset;
        EXPECT_EQ(ai.GetStyle(), expected[offset]) << offset;
        EXPECT_EQ(players[2].GetNonRandomStyle(), expected[offset]);
    }
    // The offset is still 5 from the loop, which would mean Aggressive; a slot with a fixed style
    // ignores it.
    Slot(2).aiStyle = Style::Research;
    EXPECT_EQ(ai.GetStyle(), Style::Research);
    // A non-player faction has no slot and plays Aggressive.
    EXPECT_EQ(players[10].GetPlayerAI().GetStyle(), Style::Aggressive);
}

// The pair 3 and -3 on Hard shows the direction of the cut: they give 4 and -4, so a product such
// as -4.5 loses its fraction instead of being rounded down to -5. Easy and Medium leave the weight
// alone, and Impossible triples it.
TEST_F(PlayerAITest, SpendingWeightIsScaledByDifficultyAndTruncatedTowardZero) {
    Slot(1).aiStyle = Style::Economic;
    struct Case {
        int difficulty;
        int weight;
        int result;
    };
    for (const Case& c : {Case{Difficulty::Easy, 3, 3}, Case{Difficulty::Medium, 3, 3}, Case{Difficulty::Hard, 3, 4},
                          Case{Difficulty::Unfair, 3, 6}, Case{Difficulty::Nightmare, 3, 6},
                          Case{Difficulty::Impossible, 3, 9}, Case{Difficulty::Hard, -3, -4}}) {
        Slot(1).aiDifficulty = c.difficulty;
        SetWeight(Style::Economic, Spending::BuildMines, c.weight);
        EXPECT_EQ(players[1].GetPlayerAI().GetSpendingWeight(Spending::BuildMines), c.result)
            << c.difficulty << " " << c.weight;
    }
}

}  // namespace
}  // namespace Zorv::Testing
