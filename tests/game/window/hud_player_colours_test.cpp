// A player's HUD colour is the colour of its set-up slot's colour index, not of its player
// index; a player that does not exist takes the NPC colour; relationship colours follow the
// alliance; display colours switch with team colours.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/hud_color.h"
#include "game/player/player_alliance.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

void ExpectColour(const Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

class HUDPlayerColours : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(3);
        for (int i = 0; i < HUDColor::kNumPlayerColors; ++i) {
            table.playerColors[i] = Color{static_cast<float>(i) / 10.0f, 0.5f, 0.0f, 0.8f};
        }
        table.playerColorNPC = Color{0.9f, 0.9f, 0.9f, 0.6f};
        table.unknown = Color{0.3f, 0.3f, 0.3f, 0.5f};
        table.minAllianceFriendly = Color{0.0f, 0.0f, 0.0f, 0.2f};
        table.maxAllianceFriendly = Color{0.0f, 0.0f, 1.0f, 0.2f};
        table.minAllianceEnemy = Color{0.0f, 0.0f, 0.0f, 0.2f};
        table.maxAllianceEnemy = Color{1.0f, 0.0f, 0.0f, 0.2f};
        players = g_Game->GetPlayerSystem();
        active = players->GetActivePlayerIndex();
        other = active == 1 ? 2 : 1;
    }
    void TearDown() override {
        g_Settings->SetBool(HUDColor::kShowTeamColorsSetting, false);
        game.StopGlobalGame();
    }

    HeadlessGame game;
    HUDColor table;
    PlayerSystem* players = nullptr;
    int active = 0;
    int other = 1;
};

TEST_F(HUDPlayerColours, ThePlayerColourIsTheSlotsColourIndexAndAMissingPlayerTheNPCs) {
    players->playerSetup.slots[other].colorIndex = 7;
    ExpectColour(table.GetPlayerColor(other, 0.5f), 0.7f, 0.5f, 0.0f, 0.4f);
    players->playerSetup.slots[other].colorIndex = 2;
    ExpectColour(table.GetPlayerColor(other, 1.0f), 0.2f, 0.5f, 0.0f, 0.8f);
    // Slot 6 has no player: the NPC colour, as for -1 and 12.
    ASSERT_EQ(players->GetPlayer(6), nullptr);
    for (int index : {6, -1, 12}) ExpectColour(table.GetPlayerColor(index, 0.5f), 0.9f, 0.9f, 0.9f, 0.3f);

    // Display colours without team colours: the player colour, "unknown" for no owner, each
    // with its own alpha times the given one.
    ExpectColour(table.GetPlayerDisplayColor(other, 0.5f), 0.2f, 0.5f, 0.0f, 0.4f);
    ExpectColour(table.GetPlayerDisplayColor(-1, 0.4f), 0.3f, 0.3f, 0.3f, 0.2f);
}

TEST_F(HUDPlayerColours, TeamColoursFollowTheAllianceWithTheGivenAlpha) {
    g_Settings->SetBool(HUDColor::kShowTeamColorsSetting, true);
    ExpectColour(table.GetPlayerDisplayColor(other, 0.5f), 1.0f, 0.0f, 0.0f, 0.5f);
    // A cease-fire makes the other friendly.
    IPlayer& mine = *players->GetPlayer(active)->GetIPlayerPtr();
    IPlayer& theirs = *players->GetPlayer(other)->GetIPlayerPtr();
    mine.GetAlliance().GetAllianceStatus(other, AllianceType::CeaseFire).isAllied = true;
    theirs.GetAlliance().GetAllianceStatus(active, AllianceType::CeaseFire).isAllied = true;
    ExpectColour(table.GetPlayerDisplayColor(other, 0.5f), 0.0f, 0.0f, 1.0f, 0.5f);
    ExpectColour(table.GetRelationshipColor(other, 0.7f, 0.5f), 0.0f, 0.0f, 0.5f, 0.7f);
    mine.GetAlliance().GetAllianceStatus(other, AllianceType::CeaseFire).isAllied = false;
    theirs.GetAlliance().GetAllianceStatus(active, AllianceType::CeaseFire).isAllied = false;
}

}  // namespace
}  // namespace Zorv::Testing
