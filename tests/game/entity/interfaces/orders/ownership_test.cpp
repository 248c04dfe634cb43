// Who owns an entity and how an owner change spreads: creator, fleet, galaxy bookkeeping,
// notices, interface refreshes and the minor-faction link.
#include <gtest/gtest.h>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/owned_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Calls = std::vector<std::string>;

// A bare entity with a player part, so that an owner index can be resolved to a real object and
// compared by address.
class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

class OwnershipTest : public HeadlessGameTest {
protected:
    // Players 0 to 9 go into both lists, 10 and 11 into allPlayers alone. Player 11 is the minor
    // faction to which the last test hands its entities.
    void SetUp() override {
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 12; ++i) {
            playerEntities[i].SetIndex(i);
            playerEntities[i].SetGalaxy(&game.GetGalaxy());
            players.allPlayers.Add(&playerEntities[i]);
            if (i < 10) players.normalPlayers[i] = &playerEntities[i];
        }
        playerEntities[11].SetNPCType(NPCType::MinorFaction);
    }
    // The player system keeps plain pointers to members of this fixture, so both lists are reset
    // before those members are destroyed.
    void TearDown() override {
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (int i = 0; i < 10; ++i) players.normalPlayers[i] = nullptr;
    }
    PlayerEntity playerEntities[12];
    RecordingOwnershipServices services;
};

TEST_F(OwnershipTest, TheCreatorIsTheFirstOwnerOrTheOneSetWithTheFlag) {
    OwnedTestEntity entity;
    entity.SetPlayerOwner(4, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(entity.playerOwnerIndex, 4);
    EXPECT_EQ(entity.creatorPlayerIndex, 4);
    // A later owner without the flag leaves the creator at 4, and so does losing the owner with
    // -1. The last call passes true and replaces it with 3.
    entity.SetPlayerOwner(2, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(entity.creatorPlayerIndex, 4);
    entity.SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(entity.playerOwnerIndex, -1);
    EXPECT_EQ(entity.creatorPlayerIndex, 4);
    entity.SetPlayerOwner(3, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(entity.creatorPlayerIndex, 3);
}

TEST_F(OwnershipTest, OutsideAGalaxyOnlyTheIndexesAndTheFleetChange) {
    OwnedTestEntity entity;
    // The entity is selected here, as in the second half of the next test, yet "fleet" stays the
    // only call because it was never given a galaxy.
    entity.m_IsSelected = true;
    entity.SetPlayerOwner(4, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_TRUE(entity.changes.empty());
    EXPECT_EQ(entity.colorUpdates, 0);
    EXPECT_EQ(services.calls, (Calls{"fleet"}));
}

TEST_F(OwnershipTest, InAGalaxyTheChangeIsHeardAndTheInterfaceRefreshed) {
    OwnedTestEntity entity;
    entity.SetGalaxy(&game.GetGalaxy());
    entity.SetPlayerOwner(4, IPlayerOwned::kReasonOrdinary, false);
    // The same index again still leaves the fleet.
    entity.SetPlayerOwner(4, IPlayerOwned::kReasonOrdinary, false);
    // Each bookkeeping entry names the owner before the call: -1 the first time, 4 the second.
    // Setting the same index again is not cut short; it is noticed and recolored like a real
    // change.
    EXPECT_EQ(services.calls, (Calls{"fleet", "bookkeeping -1", "fleet", "bookkeeping 4"}));
    EXPECT_EQ(entity.changes, (std::vector<std::pair<int, int>>{{-1, 1}, {4, 1}}));
    EXPECT_EQ(entity.colorUpdates, 2);
    services.calls.clear();
    entity.m_IsSelected = true;
    services.renameOpen = true;
    game.GetPlayerSystem().SetActivePlayerIndex(5);
    // The owner goes from 4 to 5 while 5 is the local player, the entity is selected and a rename
    // is open. The whole list is compared, so the order and the repeated "validate" and "grid"
    // calls count too.
    entity.SetPlayerOwner(5, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(services.calls, (Calls{"fleet", "bookkeeping 4", "validate", "grid", "rename", "validate", "grid",
                                     "empire", "grid"}));
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(OwnershipTest, OwnerLookupsAndTheLocalPlayersView) {
    OwnedTestEntity entity;
    entity.SetGalaxy(&game.GetGalaxy());
    EXPECT_EQ(GetPlayerOwner(&entity), nullptr);
    // The index is written directly instead of through SetPlayerOwner, so only the lookups are
    // tested and none of the effects of an owner change run.
    entity.playerOwnerIndex = 3;
    EXPECT_EQ(GetPlayerOwner(&entity), &playerEntities[3]);
    EXPECT_EQ(entity.GetPlayerOwner(&game.GetGalaxy()), &playerEntities[3]);
    // With no active player the owner is reported as -1 although it is 3. Either showsEverything
    // or an active player makes the 3 visible, even though that player, 1, is not the owner.
    EXPECT_EQ(entity.GetPlayerOwnerIndexKnownToActivePlayer(), -1);
    services.showsEverything = true;
    EXPECT_EQ(entity.GetPlayerOwnerIndexKnownToActivePlayer(), 3);
    services.showsEverything = false;
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    EXPECT_EQ(entity.GetPlayerOwnerIndexKnownToActivePlayer(), 3);
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
    // An entity without the ownership part and a null pointer get the same answers: -1 for the
    // index, false for the local player's ownership.
    Entity bare;
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(&bare), -1);
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(nullptr), -1);
    EXPECT_FALSE(IsOwnedByActivePlayer(&bare));
    EXPECT_FALSE(IsOwnedByActivePlayer(nullptr));
    EXPECT_FALSE(IsOutlaw(&entity));
    entity.isOutlaw = true;
    EXPECT_TRUE(IsOutlaw(&entity));
}

TEST_F(OwnershipTest, AMinorFactionClaimsItsEntitiesAndOnlyBuffActionsDropTheLink) {
    OwnedTestEntity ship, other;
    ship.SetGalaxy(&game.GetGalaxy());
    other.SetGalaxy(&game.GetGalaxy());
    ship.SetPlayerOwner(11, IPlayerOwned::kReasonOrdinary, false);
    other.SetPlayerOwner(11, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(ship.minorFactionPlayerIndex, 11);
    EXPECT_TRUE(IsMinorFactionOwned(&ship));
    EXPECT_TRUE(AreOwnedBySameMinorFaction(&ship, &other));
    // False while the owner and the link are both 11. Once the owner becomes 2 the link stays at
    // 11, and the same question is answered with true.
    EXPECT_FALSE(IsOwnedByOtherThanMinorFaction(&ship, 0));
    ship.SetPlayerOwner(2, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(ship.minorFactionPlayerIndex, 11);
    EXPECT_TRUE(IsOwnedByOtherThanMinorFaction(&ship, 0));
    // The buff-action reason resets the link to -1. Without a link the question is false again,
    // although the owner, now 3, is no minor faction.
    ship.SetPlayerOwner(3, IPlayerOwned::kReasonBuffAction, false);
    EXPECT_EQ(ship.minorFactionPlayerIndex, -1);
    EXPECT_FALSE(IsOwnedByOtherThanMinorFaction(&ship, 0));
    // Going from 11 to no owner at all clears the link as well, even with the ordinary reason.
    other.SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(other.minorFactionPlayerIndex, -1);
}

}  // namespace
}  // namespace Zorv::Testing
