// An entity that changes hands through a buff moves between the players' statistics: its old
// player counts it as lost, its new player as gained, and a refused capture counts nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/player/player_entities.h"
#include "game/player/player_state_parts.h"
#include "support/motion_test_entity.h"

namespace Zorv::Testing {
namespace {

using K = BuffInstantActionType;
using CT = PlayerEntityCountType;

// Performs the buff actions that change a ship's player index and compares the players' entity
// counts before and after. The fixture makes the players and ships, and a ship is put in its
// owner's list as well as given the owner's index. Players must be made before ships, because the
// owned list is looked up through the player of that index. Counts are compared as differences,
// since the same two players serve all the rows of a test and their totals carry over.
class OwnershipChangeStatisticsTest : public BuffTest {
protected:
    void SetUp() override {
        BuffTest::SetUp();
        // Drops whatever the base set-up reported, so a test starts with an empty recorder.
        reports.Clear();
    }
    void AddMoreDefinitions() override {
        // Lowers the sample frigate's slot count from 6 to 1, which puts the capture limit at
        // exactly one free slot.
        game.AddSampleDefinition("FrigateOne", "Frigate.entity", {{"slotCount 6.000000", "slotCount 1.000000"}});
    }
    void TearDown() override {
        // The players' lists of owned ships follow the counts; the test ships leave them.
        for (Entity* player : players) {
            // The owned lists hold plain pointers to ships that belong to this fixture, so they
            // are emptied before those ships are destroyed.
            PlayerEntities& owned = player->GetIPlayerPtr()->GetEntities();
            owned.ownedCapitalShips.Clear();
            owned.ownedFrigates.Clear();
        }
        for (auto& entity : entities) {
            // Ships leave their parents before the base tears down what it set up; the ships
            // themselves live until the fixture is destroyed.
            if (entity->GetParent() != nullptr) entity->SetParent(nullptr);
        }
        BuffTest::TearDown();
    }
    MotionTestEntity& CapitalShip(int owner, int creator) {
        MotionParts parts;
        parts.capitalShip = parts.playerOwned = parts.order = true;
        // Held by unique_ptr so that the ship's address stays the same when the vector grows; the
        // owned list and the caller both keep referring to it.
        MotionTestEntity& ship = *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, parts));
        ship.SetGalaxy(&game.GetGalaxy());
        ship.Buffs();
        // Owner and creator are set apart, because a return to the creator reads the second and
        // may find it equal to the first.
        ship.playerOwnerIndex = owner;
        ship.creatorPlayerIndex = creator;
        Owned(owner).ownedCapitalShips.PushBack(&ship);
        return ship;
    }
    static BuffInstantAction Action(K::Enum kind) {
        BuffInstantAction action;
        action.buffInstantActionType = kind;
        action.instantActionTriggerType = InstantActionTriggerType::OnAbilityUsed;
        return action;
    }
    // The ship stands as owner and as both spawners, so the capturing player is told by
    // firstSpawnerPlayer alone. The offset points at a fixture member and so stays valid after the
    // params are returned by value.
    BuffInstantActionParams ParamsFor(Entity* owner, Entity* firstSpawnerPlayer) {
        BuffInstantActionParams params;
        params.owner = owner;
        params.firstSpawner = owner;
        params.lastSpawner = owner;
        params.firstSpawnerPlayerOwner = firstSpawnerPlayer;
        params.offset = &offset;
        return params;
    }
    static int Count(Entity* player, int column) {
        return player->GetIPlayerPtr()->GetStats().playerEntityCounts.counts[column][CT::AllCapitalShips];
    }

    // The owned lists of the player of the index, which the ship joins as it would on creation.
    PlayerEntities& Owned(int index) {
        return game.GetPlayerSystem().normalPlayers[index]->GetIPlayerPtr()->GetEntities();
    }
    // Remembers the player as well, so that TearDown can empty its owned lists.
    Entity* Player(int index) { return players.emplace_back(NewPlayer(index)); }

    std::vector<Entity*> players;
    std::vector<std::unique_ptr<MotionTestEntity>> entities;
    int next = 300;
    Vector3 offset;
    BuffInstantActionRunState state;
};

TEST_F(OwnershipChangeStatisticsTest, TheOldPlayerCountsALossAndTheNewOneAGain) {
    struct Case {
        const char* name;
        K::Enum kind;
        int owner;
        int creator;
        int expectedOwner;
    };
    const Case cases[] = {
        {"a capture by the first spawner's player", K::ChangePlayerIndexToFirstSpawner, 0, 0, 1},
        {"a return to the original owner", K::ChangePlayerIndexToCreator, 1, 0, 0},
        // Never captured: the same player loses and regains it.
        {"a return to an owner that never lost it", K::ChangePlayerIndexToCreator, 0, 0, 0},
    };
    // The array position equals the player index, which the expected table below relies on.
    Entity* made[2] = {Player(0), Player(1)};
    const int columns[] = {PlayerEntityCounts::kCurrent, PlayerEntityCounts::kCreated, PlayerEntityCounts::kLost,
                           PlayerEntityCounts::kKilled};
    for (const Case& c : cases) {
        // Taken before the ship exists, yet the old owner's current count is expected to fall by
        // one and not to stay level: joining the owned list by hand counts nothing.
        int before[2][4];
        for (int p = 0; p < 2; ++p) {
            for (int k = 0; k < 4; ++k) before[p][k] = Count(made[p], columns[k]);
        }
        MotionTestEntity& ship = CapitalShip(c.owner, c.creator);
        // Player 1 is passed as the first spawner's player in all rows; the return to the creator
        // ignores it, which is why the last row stays with player 0.
        Action(c.kind).Perform(state, ParamsFor(&ship, made[1]));
        ASSERT_EQ(ship.playerOwnerIndex, c.expectedOwner) << c.name;
        // Current, created, lost and killed, as changed for each player.
        int expected[2][4] = {};
        // The second index follows the order of columns. In the capture row player 0 changes by
        // {-1, 0, 1, 0} and player 1 by {1, 1, 0, 0}. The sums are added up because in the last
        // row both halves fall on player 0, giving {0, 1, 1, 0}. Killed stays at zero throughout.
        expected[c.owner][0] -= 1;
        expected[c.owner][2] += 1;
        expected[c.expectedOwner][0] += 1;
        expected[c.expectedOwner][1] += 1;
        for (int p = 0; p < 2; ++p) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(Count(made[p], columns[k]) - before[p][k], expected[p][k])
                    << c.name << ": player " << p << ", column " << columns[k];
            }
        }
    }
}

// A frigate of one slot: refused by a captor with no free slot, taken by one with exactly one.
TEST_F(OwnershipChangeStatisticsTest, ARefusedCaptureOfAFrigateCountsNothingAndAnAllowedOneMovesIt) {
    struct Case {
        float freeSlots;
        int expectedOwner;
        int victimLost;
        int captorCreated;
    };
    Entity* victim = Player(0);
    Entity* captor = Player(1);
    const EntityDef* def = game.GetRegistry().GetEntityDefByName(EntityDefName(u"FrigateOne"));
    ASSERT_NE(def, nullptr);
    // With 0 free slots the frigate stays with player 0 and no count moves; with 1, exactly its
    // need, it passes to player 1 as one lost and one created.
    for (const Case& c : {Case{0.0f, 0, 0, 0}, Case{1.0f, 1, 1, 1}}) {
        // These are references to the live counts, so the reads after the capture see the new
        // values; the two integers below keep the old ones.
        const auto& lost = victim->GetIPlayerPtr()->GetStats().playerEntityCounts.counts;
        const auto& gained = captor->GetIPlayerPtr()->GetStats().playerEntityCounts.counts;
        const int lostBefore = lost[PlayerEntityCounts::kLost][CT::AllFrigates];
        const int createdBefore = gained[PlayerEntityCounts::kCreated][CT::AllFrigates];
        MotionParts parts;
        parts.frigate = parts.playerOwned = parts.order = true;
        // A new frigate per row, since a successful capture would leave the old one with the
        // captor. Unlike the capital ships it is given a definition, the one with a single slot.
        MotionTestEntity& frigate =
            *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, parts, nullptr, 1.0f, def));
        frigate.SetGalaxy(&game.GetGalaxy());
        frigate.Buffs();
        frigate.playerOwnerIndex = 0;
        Owned(0).ownedFrigates.PushBack(&frigate);
        BuffInstantAction capture = Action(K::ChangePlayerIndexToFirstSpawner);
        // Turns on the refusal for lack of slots; the capital ship rows leave this flag as
        // constructed.
        capture.failIfNotEnoughShipSlots = true;
        captor->GetIPlayerPtr()->GetEconomy().shipSlots.maxQueuedSupplySlots = c.freeSlots;
        capture.Perform(state, ParamsFor(&frigate, captor));
        EXPECT_EQ(frigate.playerOwnerIndex, c.expectedOwner) << c.freeSlots;
        EXPECT_EQ(lost[PlayerEntityCounts::kLost][CT::AllFrigates] - lostBefore, c.victimLost) << c.freeSlots;
        EXPECT_EQ(gained[PlayerEntityCounts::kCreated][CT::AllFrigates] - createdBefore, c.captorCreated)
            << c.freeSlots;
    }
}

}  // namespace
}  // namespace Zorv::Testing
