// What the setup window may show and change in each slot, by the kind of game the setup is for,
// seen from outside: a table of slots (this machine's human, a ready human, a computer player,
// a closed and an open slot) under the host and client forms of new and loaded games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player_setup.h"

namespace Zorv::Testing {
namespace {

using S = PlayerSetupSlotStatus;

struct Expected {
    int type;
    int slot;
    bool inUse, human, changeReady, changeRace, changeStatus, aiShown, changeAI;
    std::vector<int> statuses;
};

std::vector<int> Listed(const FixedVector<int, 5>& values) {
    std::vector<int> out;
    for (int i = 0; i < values.Size(); ++i) out.push_back(values[i]);
    return out;
}

TEST(SetupSlotPermissions, EachKindOfGameOpensItsOwnChoicesPerSlot) {
    // Without a network every human slot is this machine's.
    PlayerSetup setup;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        setup.slots[i].status = S::Available;
        setup.slots[i].colorIndex = i;
    }
    setup.slots[0].status = S::Human;
    setup.slots[1].status = S::AI;
    setup.slots[2].status = S::Closed;
    setup.slots[4].status = S::Human;
    setup.slots[4].isReadyToStart = true;
    const Expected cases[] = {
        // type, slot: inUse human changeReady changeRace changeStatus aiShown changeAI, statuses
        {5, 0, true, true, true, true, false, false, false, {}},
        {5, 1, true, false, false, true, true, true, true, {S::AI, S::Closed, S::Available}},
        {5, 2, false, false, false, false, true, false, false, {S::AI, S::Closed, S::Available}},
        {5, 4, true, true, true, false, false, false, false, {}},
        {9, 2, false, false, false, false, true, false, false, {S::AI, S::Closed, S::Available, S::AvailableForFriend}},
        {6, 0, true, true, true, true, false, false, false, {}},
        {6, 1, true, false, false, false, false, true, false, {}},
        {7, 1, true, false, false, false, true, true, true, {S::AI, S::Available}},
        {7, 2, false, false, false, false, false, false, false, {}},
        {7, 3, true, false, false, false, true, false, false, {S::AI, S::Available}},
        {11, 3, true, false, false, false, true, false, false, {S::AI, S::Available, S::AvailableForFriend}},
        {8, 1, true, false, false, false, false, true, false, {}},
        {8, 4, true, true, true, false, false, false, false, {}},
        {1, 1, true, false, false, true, true, true, true, {S::Closed, S::AI}},
        {1, 0, true, false, false, true, false, false, false, {}},
        {3, 1, true, false, false, false, true, true, true, {S::Human, S::AI}},
        {3, 2, false, false, false, false, false, false, false, {}},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", slot " << c.slot);
        setup.type = c.type;
        const PlayerSetupSlotPermissions p = setup.GetSlotPermissions(c.slot, nullptr);
        EXPECT_TRUE(p.isVisible);
        EXPECT_EQ(p.isInUse, c.inUse);
        EXPECT_EQ(p.isHuman, c.human);
        EXPECT_EQ(p.canChangeReadyToStart, c.changeReady);
        EXPECT_EQ(p.canChangeRace, c.changeRace);
        EXPECT_EQ(p.canChangeTeam, c.changeRace);
        EXPECT_EQ(p.canChangeStatus, c.changeStatus);
        EXPECT_EQ(p.isAIDifficultyShown, c.aiShown);
        EXPECT_EQ(p.isAIStyleShown, c.aiShown);
        EXPECT_EQ(p.canChangeAIDifficulty, c.changeAI);
        EXPECT_EQ(p.canChangeAIStyle, c.changeAI);
        EXPECT_EQ(Listed(p.selectableStatuses), c.statuses);
        EXPECT_FALSE(p.isPlayerInfoShown);
    }
}

TEST(SetupSlotPermissions, ThemesOfferTheColoursOfEverySlotNotHeldByAHumanAndAHiddenSlotNothing) {
    PlayerSetup setup;
    setup.type = 5;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        setup.slots[i].status = S::Human;
        setup.slots[i].colorIndex = 9 - i;
    }
    setup.slots[2].status = S::AI;
    setup.slots[6].status = S::Closed;
    PlayerSetupSlotPermissions p = setup.GetSlotPermissions(0, nullptr);
    ASSERT_TRUE(p.canChangeTheme);
    ASSERT_EQ(p.selectableColorIndices.Size(), 2);
    EXPECT_EQ(p.selectableColorIndices[0], 7);
    EXPECT_EQ(p.selectableColorIndices[1], 3);
    // Every slot held by a human: no colour is free, so the theme cannot change.
    setup.slots[2].status = S::Human;
    setup.slots[6].status = S::Human;
    p = setup.GetSlotPermissions(0, nullptr);
    EXPECT_FALSE(p.canChangeTheme);
    EXPECT_EQ(p.selectableColorIndices.Size(), 0);
    // A slot that cannot be available is not shown at all.
    setup.slots[5].canBeAvailable = false;
    p = setup.GetSlotPermissions(5, nullptr);
    EXPECT_FALSE(p.isVisible);
    EXPECT_FALSE(p.isInUse);
    EXPECT_FALSE(p.isHuman);
    EXPECT_FALSE(p.canChangeReadyToStart);
    EXPECT_FALSE(p.canChangeTheme);
}

}  // namespace
}  // namespace Zorv::Testing
