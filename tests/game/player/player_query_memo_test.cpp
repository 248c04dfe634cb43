#include "game/player/player_query_memo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace Zorv {
namespace {

// Stand-ins: the memo only compares the addresses.
const PlayerAlliance* AllianceAt(int i) { return reinterpret_cast<const PlayerAlliance*>(static_cast<uintptr_t>(0x1000 + 16 * i)); }
const PlayerEntities* EntitiesAt(int i) { return reinterpret_cast<const PlayerEntities*>(static_cast<uintptr_t>(0x9000 + 16 * i)); }
const Entity* WellAt(int i) { return reinterpret_cast<const Entity*>(static_cast<uintptr_t>(0x20000 + 16 * i)); }

TEST(PlayerQueryMemoTest, OpenOnlyWhileItLivesAndOnlyOnItsThread) {
    EXPECT_EQ(PlayerQueryMemo::Current(), nullptr);
    {
        PlayerQueryMemo memo;
        EXPECT_EQ(PlayerQueryMemo::Current(), &memo);
        {
            // An inner memo changes nothing: the outer one stays the open one.
            PlayerQueryMemo inner;
            EXPECT_EQ(PlayerQueryMemo::Current(), &memo);
        }
        EXPECT_EQ(PlayerQueryMemo::Current(), &memo);
        PlayerQueryMemo* seenElsewhere = &memo;
        std::thread([&] { seenElsewhere = PlayerQueryMemo::Current(); }).join();
        EXPECT_EQ(seenElsewhere, nullptr);
    }
    EXPECT_EQ(PlayerQueryMemo::Current(), nullptr);
}

TEST(PlayerQueryMemoTest, EachHostilityIsAskedOnceWhateverTheAnswer) {
    PlayerQueryMemo memo;
    int asked = 0;
    // Alliance a is hostile to the players whose index has the same parity as a's.
    const auto ask = [&](int a, int other) {
        return memo.IsHostile(AllianceAt(a), other, [&] {
            ++asked;
            return (a + other) % 2 == 0;
        });
    };
    for (int round = 0; round < 3; ++round) {
        for (int a = 0; a < 4; ++a) {
            for (int other = 0; other < 10; ++other) EXPECT_EQ(ask(a, other), (a + other) % 2 == 0) << a << " " << other;
        }
    }
    EXPECT_EQ(asked, 40);
    // Indexes outside the table are asked every time.
    asked = 0;
    ask(0, -1);
    ask(0, -1);
    ask(0, 1000);
    EXPECT_EQ(asked, 3);
}

TEST(PlayerQueryMemoTest, AlliancesBeyondTheTableAreAskedEveryTime) {
    PlayerQueryMemo memo;
    int asked = 0;
    for (int round = 0; round < 2; ++round) {
        for (int a = 0; a < 40; ++a) {
            EXPECT_TRUE(memo.IsHostile(AllianceAt(a), 3, [&] {
                ++asked;
                return true;
            }));
        }
    }
    // Sixteen alliances are remembered, the other 24 asked in both rounds.
    EXPECT_EQ(asked, 16 + 2 * 24);
}

TEST(PlayerQueryMemoTest, TheLastWellsAskedAreRemembered) {
    PlayerQueryMemo memo;
    int asked = 0;
    const auto detected = [&](int entities, int well) {
        return memo.IsWellDetected(EntitiesAt(entities), WellAt(well), [&] {
            ++asked;
            return well % 3 == 0;
        });
    };
    struct Case {
        int entities;
        int well;
        int askedAfter;
    };
    const Case cases[] = {
        {0, 0, 1}, {0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {0, 1, 3}, {1, 0, 3},
        // Four pairs are remembered: a fifth takes the place of the first kept, the next the
        // place of the second.
        {2, 2, 4}, {3, 3, 5}, {0, 0, 6}, {1, 0, 6}, {2, 2, 6}, {0, 1, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detected(c.entities, c.well), c.well % 3 == 0);
        EXPECT_EQ(asked, c.askedAfter) << c.entities << " " << c.well;
    }
}

}  // namespace
}  // namespace Zorv
