#include "game/entity/support/combat/target_search_memo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace Zorv {
namespace {

// Stand-ins: the memo only compares the addresses.
const PlayerAlliance* AllianceAt(int i) { return reinterpret_cast<const PlayerAlliance*>(static_cast<uintptr_t>(0x1000 + 16 * i)); }
const PlayerEntities* EntitiesAt(int i) { return reinterpret_cast<const PlayerEntities*>(static_cast<uintptr_t>(0x9000 + 16 * i)); }
const IChild* ChildAt(int i) { return reinterpret_cast<const IChild*>(static_cast<uintptr_t>(0x40000 + 48 * i)); }
Entity* ParentAt(int i) { return reinterpret_cast<Entity*>(static_cast<uintptr_t>(0x80000 + 16 * i)); }
const Entity* WellAt(int i) { return reinterpret_cast<const Entity*>(static_cast<uintptr_t>(0x20000 + 16 * i)); }

TEST(TargetSearchMemoTest, OpenOnlyWhileItLivesAndOnlyOnItsThread) {
    EXPECT_EQ(TargetSearchMemo::Current(), nullptr);
    {
        TargetSearchMemo memo;
        EXPECT_EQ(TargetSearchMemo::Current(), &memo);
        {
            // An inner memo changes nothing: the outer one stays the open one.
            TargetSearchMemo inner;
            EXPECT_EQ(TargetSearchMemo::Current(), &memo);
        }
        EXPECT_EQ(TargetSearchMemo::Current(), &memo);
        TargetSearchMemo* seenElsewhere = &memo;
        std::thread([&] { seenElsewhere = TargetSearchMemo::Current(); }).join();
        EXPECT_EQ(seenElsewhere, nullptr);
    }
    EXPECT_EQ(TargetSearchMemo::Current(), nullptr);
}

TEST(TargetSearchMemoTest, EachHostilityIsAskedOnceWhateverTheAnswer) {
    TargetSearchMemo memo;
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

TEST(TargetSearchMemoTest, AlliancesBeyondTheTableAreAskedEveryTime) {
    TargetSearchMemo memo;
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

TEST(TargetSearchMemoTest, TheLastWellsAskedAreRemembered) {
    TargetSearchMemo memo;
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

TEST(TargetSearchMemoTest, AParentIsAskedOnceForEachChildKindAndSelfTest) {
    TargetSearchMemo memo;
    int asked = 0;
    const auto parent = [&](int child, int kind, bool includeSelf) {
        return memo.ParentOfKind(ChildAt(child), kind, includeSelf, [&] {
            ++asked;
            return ParentAt(child * 8 + kind * 2 + (includeSelf ? 1 : 0));
        });
    };
    // Two children asked in turn, as a search asks of its attacker and each candidate.
    for (int round = 0; round < 3; ++round) {
        for (int child : {0, 1}) {
            for (int kind : {0, 2}) {
                for (bool includeSelf : {false, true}) {
                    EXPECT_EQ(parent(child, kind, includeSelf), ParentAt(child * 8 + kind * 2 + (includeSelf ? 1 : 0)));
                }
            }
        }
    }
    EXPECT_EQ(asked, 8);
    // Many children: whatever takes whose place, every answer is the child's own.
    for (int child = 0; child < 500; ++child) EXPECT_EQ(parent(child % 97, 2, true), ParentAt((child % 97) * 8 + 5));
}

}  // namespace
}  // namespace Zorv
