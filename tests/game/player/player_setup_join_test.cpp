// A player who joins the host: the slot kept under its name or the best open one becomes its
// Human slot with a unique name; in a new game the slot takes the player's theme, picture and
// colour, a saved game's slot keeps the look saved with it; then every slot goes to all
// machines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/game_setup.h"
#include "support/lobby_fixture.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class PlayerSetupJoinTest : public LobbyFixture {
protected:
    PlayerSetupJoinTest() {
        setup.slots[0].status = PlayerSetupSlotStatus::Human;
        setup.slots[0].name = u"Host";
        setup.slots[0].networkPlayerID = kLocalID;
        for (int i = 1; i <= 3; ++i) {
            setup.slots[i].status = PlayerSetupSlotStatus::Available;
            setup.slots[i].teamIndex = 1;
        }
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) setup.slots[i].pictureIndex = 20 + i;
    }
    ~PlayerSetupJoinTest() override {
        g_Game->GetGameSetup()->galaxySetup.hostScenarioCheckSum = 0;
        Remote() = PlayerSetup();
    }

    // The copy of the setup on this machine's game setup, which the slot commands (delivered
    // here, no server being set up) keep in step as on every other machine.
    static PlayerSetup& Remote() { return g_Game->GetGameSetup()->playerSetup; }
    static int SentSlotCount() {
        return g_Game->GetCommandSystem()->GetSentCommandCount(CommandId::ChangePlayerSetupSlot);
    }
};

TEST_F(PlayerSetupJoinTest, ANewGamesSlotTakesTheJoinersLookAndASavedGamesKeepsItsOwn) {
    const struct {
        int type;
        bool loaded;
    } cases[] = {
        {PlayerSetupType::MultiPlayerLANHostSkirmish, false},
        {PlayerSetupType::MultiPlayerQELHostSkirmish, false},
        {PlayerSetupType::MultiPlayerLANHostLoadSavedGame, true},
        {PlayerSetupType::MultiPlayerQELHostLoadSavedGame, true},
    };
    const PlayerSetup before = setup;
    for (const auto& c : cases) {
        setup = before;
        setup.type = c.type;
        g_Game->GetGameSetup()->galaxySetup.hostScenarioCheckSum = 77;
        Remote() = before;
        const int sentBefore = SentSlotCount();
        setup.AddNetworkPlayer(9, u"host", false, 42, 43, 3);
        const PlayerSetupSlot& joined = setup.slots[1];
        EXPECT_EQ(joined.status, PlayerSetupSlotStatus::Human) << c.type;
        EXPECT_EQ(joined.networkPlayerID, 9u) << c.type;
        EXPECT_EQ(std::u16string(joined.name.CStr()), u"host0") << "the host has the name, letter case aside";
        EXPECT_EQ(joined.themeIndex, c.loaded ? 1 : 42) << c.type;
        EXPECT_EQ(joined.pictureIndex, c.loaded ? 21 : 43) << c.type;
        EXPECT_EQ(joined.colorIndex, c.loaded ? 1 : 3) << c.type;
        EXPECT_EQ(setup.slots[3].colorIndex, c.loaded ? 3 : 1) << "the slot that held the colour takes the old one";
        EXPECT_EQ(setup.scenarioFileChecksum, c.loaded ? 77 : 0) << c.type;
        EXPECT_EQ(SentSlotCount() - sentBefore, PlayerSetup::MaxNormalPlayerCount) << c.type;
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            const PlayerSetupSlot& copy = Remote().slots[i];
            EXPECT_EQ(copy.status, setup.slots[i].status) << c.type << " " << i;
            EXPECT_EQ(copy.networkPlayerID, setup.slots[i].networkPlayerID) << c.type << " " << i;
            EXPECT_EQ(copy.themeIndex, setup.slots[i].themeIndex) << c.type << " " << i;
            EXPECT_EQ(copy.pictureIndex, setup.slots[i].pictureIndex) << c.type << " " << i;
            EXPECT_EQ(copy.colorIndex, setup.slots[i].colorIndex) << c.type << " " << i;
        }
    }
}

// A colour a Human holds is not taken from it: the joiner keeps its slot's colour; with no
// open slot left the join is reported and changes nothing.
TEST_F(PlayerSetupJoinTest, AHumansColourStaysAndAFullGameTakesNobody) {
    setup.type = PlayerSetupType::MultiPlayerLANHostSkirmish;
    setup.AddNetworkPlayer(9, u"Guest", false, 5, 6, 0);
    EXPECT_EQ(setup.slots[1].colorIndex, 1);
    EXPECT_EQ(setup.slots[0].colorIndex, 0);
    for (int i = 2; i <= 3; ++i) setup.slots[i].status = PlayerSetupSlotStatus::AI;
    const PlayerSetup full = setup;
    const int sentBefore = SentSlotCount();
    ReportRecorder reports;
    setup.AddNetworkPlayer(10, u"Late", false, 5, 6, 4);
    EXPECT_EQ(reports.CountAsserts(u"slotIndex != -1"), 1);
    EXPECT_EQ(SentSlotCount(), sentBefore);
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        EXPECT_EQ(setup.slots[i].status, full.slots[i].status) << i;
        EXPECT_EQ(setup.slots[i].networkPlayerID, full.slots[i].networkPlayerID) << i;
    }
}

}  // namespace
}  // namespace Zorv::Testing
