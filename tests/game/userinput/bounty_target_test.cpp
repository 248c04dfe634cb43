// The player a bounty press raises the bounty on: who counts as still in the game when
// deciding whether the local player is at peace with everyone, for both the hot key's and
// the quick pirate panel's choice.
#include <gtest/gtest.h>

#include <vector>

#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_system.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

class BountyTargetTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {}
    void SetUpGame() override {
        // The running game's galaxy, which the bounty choice reads.
        game.AttachCommandSystem();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int slot = 2; slot < 4; ++slot) players.playerSetup.slots[slot].status = PlayerSetupSlotStatus::Human;
        pirates = game.Create("HeadlessPlayer");
        ASSERT_NE(pirates, nullptr);
        pirates->GetIPlayerPtr()->SetIndex(10);
        pirates->GetIPlayerPtr()->SetNPCType(NPCType::PirateRaider);
        players.npcPlayers.PushBack(pirates);
        // Every player knows the pirates as the eleventh player.
        for (int index = 0; index < 4; ++index) game.NormalPlayer(index).GetAlliance().SetPlayerCount(11);
        game.GetGalaxy().m_pirateRaidSystem.state = PirateRaidState::Waiting;
    }
    void TearDown() override {
        for (int other = 1; other < 4; ++other) {
            Peace(other, false);
            game.NormalPlayer(other).SetVictoryStatus(IPlayer::kVictoryStatusPlaying);
        }
        game.GetGalaxy().m_pirateRaidSystem.state = PirateRaidState::Inactive;
        game.GetPlayerSystem().npcPlayers.Clear();
        SelectionFixture::TearDown();
    }
    void Peace(int other, bool on) {
        game.NormalPlayer(0).GetAlliance().GetAllianceStatus(other, AllianceType::PeaceTreaty).isAllied = on;
        game.NormalPlayer(other).GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = on;
    }

    Entity* pirates = nullptr;
};

TEST_F(BountyTargetTest, APlayerWhoLostDoesNotSpoilPeaceWithEveryoneStillPlaying) {
    // Players 1 to 3 beside the active player 0. Player 2 has lost and was never at peace;
    // the two still playing both hold a peace treaty with player 0, so the local player is
    // at peace with everyone still in the game and the choice is made among them.
    Peace(1, true);
    Peace(3, true);
    game.NormalPlayer(2).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    EXPECT_EQ(UserActionSystem::GetBountyTargetPlayer(), 1);
    EXPECT_EQ(UserActionSystem::GetHighestEnemy(), 1);

    // With player 3 no longer at peace, the player at peace is skipped.
    Peace(3, false);
    EXPECT_EQ(UserActionSystem::GetBountyTargetPlayer(), 3);
    EXPECT_EQ(UserActionSystem::GetHighestEnemy(), 3);
}

}  // namespace
}  // namespace Zorv
