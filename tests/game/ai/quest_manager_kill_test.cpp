// A player's quest manager hearing of a kill: each running kill quest it sent to the killer
// against the victim's owner, of the victim's kind, has one fewer to destroy and is completed
// when nothing is left; other killers, victims and kinds change nothing.
#include <gtest/gtest.h>

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/ai/quest_manager.h"
#include "game/entity/types/orders/quest.h"
#include "game/entity/types/orders/quest_def.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/owned_test_entity.h"
#include "support/player_test_entity.h"

namespace Zorv::Testing {
namespace {

// Player 0 has one running quest that asks player 1 to destroy two of player 2's ships, and each
// test feeds kills straight into player 0's QuestManager. The quest's kind is read from def, so a
// test can change it without starting the quest again.
class QuestManagerKill : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < RelationshipLevel::Count; ++i) diplomacyDef.relationshipLevelMissionBonus[i] = 1.0f;
        diplomacyDef.maxRelationship = 50.0f;
        PlayerSystem& system = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            // The player system gets plain pointers to fixture members, so TearDown has to clear
            // them before the players are destroyed.
            system.normalPlayers[i] = &players[i];
            players[i].GetDiplomacyAI().SetDefinition(&diplomacyDef);
            players[i].GetDiplomacyAI().SetPlayerCount(3);
        }
        // Player 0 asks player 1 to destroy two of player 2's ships.
        def.quest.questType = QuestType::KillShips;
        def.quest.duration = 100.0f;
        quest.SetGalaxy(&game.GetGalaxy());
        quest.Start(0, 1);
        // Start names just the sender and the receiver; the target and the remaining count are set
        // by hand afterwards. The count drops by 1 for each matching ship.
        quest.targetPlayerIndex = 2;
        quest.valueToKillRemaining = 2.0f;
        // The manager's list takes the quest by address, and the quest belongs to the fixture, so
        // the list must be emptied before the quest is destroyed.
        Manager().sentQuests.PushBack(&quest);
        victim.playerOwnerIndex = 2;
    }
    void TearDown() override {
        Manager().sentQuests.Clear();
        quest.SetGalaxy(nullptr);
        for (int i = 0; i < 3; ++i) {
            players[i].GetDiplomacyAI().SetDefinition(nullptr);
            game.GetPlayerSystem().normalPlayers[i] = nullptr;
        }
    }
    QuestManager& Manager() { return players[0].GetDiplomacyAI().questManager; }

    HeadlessGame game;
    TestPlayers players{game.GetGalaxy(), 3};
    PlayerDiplomacyAIDef diplomacyDef;
    // Declared before the quest, which is built on its address: members are destroyed in reverse
    // order, so the definition outlives the quest.
    QuestDef def;
    Quest quest{&def};
    OwnedTestEntity victim;
};

TEST_F(QuestManagerKill, OnlyTheReceiversKillsOfTheTargetsUnitsOfTheQuestsKindCount) {
    struct Case {
        int killer;
        int victimOwner;
        int category;
    };
    // Each row breaks the match in one respect: the killer is the sender, the target itself or
    // nobody (-1), the victim belongs to the sender or to nobody, or the category is not a ship
    // kill.
    const Case ignored[] = {{0, 2, MilitaryActionType::KilledShip},
                            {2, 2, MilitaryActionType::KilledShip},
                            {1, 0, MilitaryActionType::KilledShip},
                            {1, -1, MilitaryActionType::KilledShip},
                            {1, 2, MilitaryActionType::KilledCivilianStructure},
                            {1, 2, MilitaryActionType::KilledStarbase},
                            {1, 2, MilitaryActionType::Invalid},
                            {-1, 2, MilitaryActionType::KilledShip}};
    for (const Case& c : ignored) {
        victim.playerOwnerIndex = c.victimOwner;
        Manager().OnEntityDestroyed(c.killer, &victim, c.category);
        EXPECT_FLOAT_EQ(quest.valueToKillRemaining, 2.0f) << c.killer << " " << c.victimOwner << " " << c.category;
    }
    EXPECT_FALSE(quest.isDone);
    // A capital-ship quest does not count a frigate or any ship without a capital-ship part.
    def.quest.questType = QuestType::KillCapitalShips;
    victim.playerOwnerIndex = 2;
    // The reported category does match a ship kill here; the victim is refused because it has no
    // capital-ship part.
    Manager().OnEntityDestroyed(1, &victim, MilitaryActionType::KilledShip);
    EXPECT_FLOAT_EQ(quest.valueToKillRemaining, 2.0f);
}

// The count goes 2, 1, 0, and the quest is done and successful in the same call that reaches 0,
// with no separate update.
TEST_F(QuestManagerKill, EachKillLowersWhatIsLeftAndTheLastCompletesTheQuest) {
    Manager().OnEntityDestroyed(1, &victim, MilitaryActionType::KilledShip);
    EXPECT_FLOAT_EQ(quest.valueToKillRemaining, 1.0f);
    EXPECT_FALSE(quest.isDone);
    Manager().OnEntityDestroyed(1, &victim, MilitaryActionType::KilledShip);
    EXPECT_FLOAT_EQ(quest.valueToKillRemaining, 0.0f);
    EXPECT_TRUE(quest.isDone);
    EXPECT_TRUE(quest.isSuccess);
    // A done quest counts no more.
    Manager().OnEntityDestroyed(1, &victim, MilitaryActionType::KilledShip);
    // Still 0, not -1: the done quest is passed over.
    EXPECT_FLOAT_EQ(quest.valueToKillRemaining, 0.0f);
}

TEST_F(QuestManagerKill, StructureQuestsCountTheirOwnKindOfModule) {
    struct Case {
        int questType;
        int category;
    };
    for (const Case& c : {Case{QuestType::KillCivilianStructures, MilitaryActionType::KilledCivilianStructure},
                          Case{QuestType::KillTacticalStructures, MilitaryActionType::KilledTacticalStructure}}) {
        def.quest.questType = c.questType;
        // Refilled for each kind, so the single counted kill leaves 1 and the quest stays open; a
        // finished quest would ignore the second case.
        quest.valueToKillRemaining = 2.0f;
        const int other = c.category == MilitaryActionType::KilledCivilianStructure
                              ? MilitaryActionType::KilledTacticalStructure
                              : MilitaryActionType::KilledCivilianStructure;
        Manager().OnEntityDestroyed(1, &victim, other);
        EXPECT_FLOAT_EQ(quest.valueToKillRemaining, 2.0f) << c.questType;
        Manager().OnEntityDestroyed(1, &victim, c.category);
        EXPECT_FLOAT_EQ(quest.valueToKillRemaining, 1.0f) << c.questType;
    }
}

}  // namespace
}  // namespace Zorv::Testing
