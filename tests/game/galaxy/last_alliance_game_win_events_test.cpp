// The local player's win as the last alliance standing after a military defeat: the game-win
// event comes once, only for a military win, and not for a player who had already won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_game_end_notices.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Two AI players joined by a peace treaty, with allied victory switched on, so that together they
// are the last alliance standing. The test resets both players, picks the local player and the
// reason for the last defeat, calls CheckLastAllianceStanding on the galaxy setup and reads back
// the recorded events and both victory states.
class LastAllianceWinNews : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            players.playerSetup.slots[i].status = PlayerSetupSlotStatus::AI;
        }
        game.SetGameTick(1000);
        // The treaty is entered from both sides, since each player keeps its own alliance record.
        Player(0).GetAlliance().ChangeAlliance(1, AllianceType::PeaceTreaty, true);
        Player(1).GetAlliance().ChangeAlliance(0, AllianceType::PeaceTreaty, true);
        game.GetGalaxy().GetGalaxySetup().gameOptions.alliedVictoryEnabled = true;
    }
    // The player system holds plain pointers to the entities made in SetUp, so the local player
    // index and both player lists are emptied before the fixture goes away.
    void TearDown() override {
        PlayerSystem& players = game.GetPlayerSystem();
        players.SetActivePlayerIndex(-1);
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    RecordingGameEndNotices notices;
};

TEST_F(LastAllianceWinNews, OnlyAMilitaryWinNewToTheLocalPlayerRaisesTheGameWinEvent) {
    struct Case {
        const char* what;
        int active;
        int reason;
        bool alreadyWon;
        bool gameWin;
    };
    const Case cases[] = {
        {"a military win of the local player", 0, VictoryType::Military, false, true},
        {"the other seat is local", 1, VictoryType::Military, false, true},
        {"a local player who had already won", 0, VictoryType::Military, true, false},
        {"no local player", -1, VictoryType::Military, false, false},
        {"a flagship win", 0, VictoryType::Flagship, false, false},
        {"a homeworld win", 0, VictoryType::Homeworld, false, false},
    };
    // All cases share the same two players, so victory status and type are put back to None first;
    // otherwise the wins of one case would make the next look already won.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 2; ++i) {
            Player(i).SetVictoryStatus(VictoryStatus::None);
            Player(i).SetVictoryType(VictoryType::None);
        }
        // The index is checked because -1 stands for no local player and would read before the
        // start of normalPlayers.
        if (c.alreadyWon && c.active >= 0) Player(c.active).SetVictoryStatus(VictoryStatus::Won);
        game.GetPlayerSystem().SetActivePlayerIndex(c.active);
        RecordingGameEvents events;
        GalaxySetup& setup = game.GetGalaxy().GetGalaxySetup();
        setup.lastDefeatReason = c.reason;
        {
            ReportRecorder quiet;
            setup.CheckLastAllianceStanding(game.GetGalaxy());
        }
        // Other events may be raised by the same call, so just the game-win ones are collected.
        // Comparing the whole list also catches a second event for the same win.
        std::vector<std::u16string> gameWins;
        for (const auto& e : events.events) {
            if (e.name == u"GameWin") gameWins.push_back(e.textStringId);
        }
        EXPECT_EQ(gameWins, c.gameWin ? std::vector<std::u16string>{u"IDS_ONGAMEWIN"} : std::vector<std::u16string>{});
        // Both allies win in every row, whatever the reason or local player; the table varies the
        // event alone.
        EXPECT_EQ(Player(0).GetVictoryStatus(), VictoryStatus::Won);
        EXPECT_EQ(Player(1).GetVictoryStatus(), VictoryStatus::Won);
    }
}

}  // namespace
}  // namespace Zorv::Testing
