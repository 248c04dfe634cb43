// A slot's race choice and the theme and picture a new computer player takes: the entries of
// its race's groups that no other player shows, else any value up to 100.
#include <gtest/gtest.h>

#include <set>

#include "game/player/player_setup.h"
#include "support/headless_game.h"
#include "support/player_look_files.h"

namespace Zorv::Testing {
namespace {

// Every slot starts closed with the same race, so a test opens just the slots whose looks should
// count as taken.
class PlayerSetupChoices : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("LookRace", {{"\"TechThemes\"", "\"Looks\""}, {"\"TechPictures\"", "\"Faces\""}});
        game.LoadRegistry();
        for (PlayerSetupSlot& slot : setup.slots) {
            slot.status = PlayerSetupSlotStatus::Closed;
            slot.actualRace = EntityDefName(u"LookRace");
        }
    }
    PlayerSetup setup;
};

TEST_F(PlayerSetupChoices, TheThemeAndPictureAvoidThoseOfTheOtherPlayers) {
    // Provides four entries for the race's groups while it is in scope; the next test does without
    // it and gets the fallback.
    PlayerLookFiles looks(game, 4);
    // An index wraps round the number of entries: 5 % 4 = 1. Entries 0, 1 and 2 are thus taken and
    // only 3 is free.
    const int used[] = {0, 5, 2};  // 5 shows entry 1 of four
    for (int i = 0; i < 3; ++i) {
        setup.slots[i + 1].status = i == 0 ? PlayerSetupSlotStatus::Human : PlayerSetupSlotStatus::AI;
        setup.slots[i + 1].themeIndex = used[i];
        setup.slots[i + 1].pictureIndex = used[i];
    }
    setup.slots[5].themeIndex = 3;  // closed slots do not count
    setup.slots[0].themeIndex = 3;  // nor the slot itself
    // With a single entry free each draw must return it; repeating the draw makes a lucky hit
    // unlikely to pass.
    for (int draw = 0; draw < 5; ++draw) {
        EXPECT_EQ(setup.ChooseRandomThemeIndex(0), 3);
        EXPECT_EQ(setup.ChooseRandomPictureIndex(0), 3);
    }
    setup.slots[4].status = PlayerSetupSlotStatus::AI;
    // 7 % 4 = 3 takes the last free theme.
    setup.slots[4].themeIndex = 7;
    const int fallback = setup.ChooseRandomThemeIndex(0);
    EXPECT_GE(fallback, 0) << "every entry is taken: any value 0..100";
    EXPECT_LE(fallback, 100);
}

TEST_F(PlayerSetupChoices, WithoutTheRacesGroupAnyValueUpToAHundredIsDrawn) {
    std::set<int> seen;
    for (int draw = 0; draw < 20; ++draw) {
        const int value = setup.ChooseRandomThemeIndex(2);
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 100);
        seen.insert(value);
    }
    // Twenty equal values would point to a constant rather than a draw.
    EXPECT_GT(seen.size(), 1u);
    setup.slots[2].actualRace = EntityDefName(u"Unknown");
    EXPECT_LE(setup.ChooseRandomPictureIndex(2), 100);
}

TEST_F(PlayerSetupChoices, ARandomRaceDrawsItsActualRaceAtOnce) {
    PlayerSetupSlot slot;
    // The race name is left empty: with the random flag set, actualRace is drawn and
    // raceIfNotRandom stays invalid.
    slot.SetRace(true, EntityDefName());
    EXPECT_TRUE(slot.isRaceRandom);
    EXPECT_FALSE(slot.raceIfNotRandom.IsValid());
    EXPECT_EQ(std::u16string(slot.actualRace.GetName()), u"LookRace") << "the only selectable race";
    // A chosen race fills both names and replaces the drawn one, although this fixture defines no
    // race called Other.
    slot.SetRace(false, EntityDefName(u"Other"));
    EXPECT_FALSE(slot.isRaceRandom);
    EXPECT_EQ(std::u16string(slot.actualRace.GetName()), u"Other");
    EXPECT_EQ(std::u16string(slot.raceIfNotRandom.GetName()), u"Other");
}

}  // namespace
}  // namespace Zorv::Testing
