// What the host's game setup does when a machine joins or drops: the server move is forgotten
// and the others told of it, a seat is freed before the match and handed to the computer
// during it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/archive/bit_stream_archive.h"
#include "engine/core/settings.h"
#include "engine/network/network_system.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/command/types/setup_commands.h"
#include "game/player/game_setup.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Calls the host's join and drop handlers directly, over a fake network, and checks both the state
// they leave and the commands they send. The fixture builds a three-player game; each test then
// sets the move, seat or match flag it needs before calling a handler. Sent packets are decoded
// back into commands, so the checks read what was really written to the stream. The move, the
// player setup and the flags live in objects reached through TheGame() and g_Settings, so TearDown
// puts them back.
constexpr NetworkPlayerID kHostID = 1;
constexpr NetworkPlayerID kGuestID = 2;
constexpr NetworkPlayerID kThirdID = 3;

// Owns its command, so the command outlives the packet stream it was read from.
struct Sent {
    int commandId = -1;
    std::unique_ptr<Command> command;
};

class HostMachineEvents : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.CreateNormalPlayers(3, 0, {kHostID, kGuestID, kThirdID});
        game.AttachCommandSystem();
        network = std::make_unique<FakeNetwork>(*TheGame()->networkSystem);
        TheGame()->networkSystem->SetLocalNetworkPlayerID(kHostID);
        network->HostServer(kHostID);
        // The host is a client of its own server here, and only it and the guest are connected:
        // the third player has a seat but no connection.
        network->AcceptClient(kHostID);
        network->AcceptClient(kGuestID);
        network->ConnectClient(kHostID, kHostID);
        g_Settings->SetIsSetup(true);
        // Whatever was reported while the game was built must not count in a test that expects
        // exactly one log line.
        reports.Clear();
    }
    void TearDown() override {
        // A test raises this flag by hand without starting a match, so it is lowered by hand too.
        TheGame()->m_IsGameCreated = false;
        // No test here runs a tick, so commands the handlers may have queued are deleted instead
        // of carried out.
        TheGame()->commandSystem->GetPendingCommands().DeleteCommands();
        TheGame()->networkSystem->GetMigration() = GameServerMigration();
        setup().playerSetup = PlayerSetup();
        g_Settings->SetIsSetup(false);
        network.reset();
    }
    static GameSetup& setup() { return *TheGame()->gameSetup; }
    // Each command sent once, whatever the number of connections it went out on.
    std::vector<Sent> SentCommands(int id) {
        std::vector<Sent> found;
        for (const auto& packet : network->Sent()) {
            // A command sent to several clients goes out once on each server connection; keeping
            // connection 0 alone counts it once. Packets of the client side are kept whatever
            // their connection.
            if (packet.side == FakeNetwork::Side::Server && packet.connectionIndex != 0) continue;
            BitStreamArchive stream(packet.payload.data(), static_cast<int>(packet.payload.size()));
            CommandSystem::CommandHeader header;
            // The header comes first in the payload. Reading it leaves the stream at the command's
            // own contents, which the same stream then gives to the command below.
            header.ReadContents(stream);
            if (header.commandId != id) continue;
            Sent sent;
            sent.commandId = header.commandId;
            sent.command.reset(CommandId::CreateCommand(header.commandId));
            if (sent.command) sent.command->ReadContents(stream);
            found.push_back(std::move(sent));
        }
        return found;
    }
    // Names a move from the host to the guest. The address and port are nonzero so that a reset,
    // after which the tests expect 0, can be told from a move left alone.
    void MoveUnderWay() {
        GameServerMigration& migration = TheGame()->networkSystem->GetMigration();
        migration.oldServerPlayerNetworkId = kHostID;
        migration.newServerPlayerNetworkId = kGuestID;
        migration.ipAddress = 0x0A000002u;
        migration.port = 6112;
    }

    // Declared before the network, which is built on this game's network system: members are
    // destroyed in reverse order, so the game goes last.
    HeadlessGame game;
    std::unique_ptr<FakeNetwork> network;
    ReportRecorder reports;
};

TEST_F(HostMachineEvents, AJoinForgetsTheServerMoveAndTellsEveryMachine) {
    MoveUnderWay();
    JoinGameRequest request;
    request.name = u"Guest";
    setup().OnGameServerPlayerJoined(kGuestID, request);
    const GameServerMigration& migration = TheGame()->networkSystem->GetMigration();
    EXPECT_EQ(migration.newServerPlayerNetworkId, GameServerMigration().newServerPlayerNetworkId);
    EXPECT_EQ(migration.ipAddress, 0u);
    const auto updates = SentCommands(CommandId::UpdateGameServerMigration);
    ASSERT_EQ(updates.size(), 1u);
    // The update has to carry the move as it stands after the reset. One sent before it would
    // still hold the guest's identifier and the nonzero address and port, and fail below.
    const auto& update = static_cast<const UpdateGameServerMigrationCommand&>(*updates[0].command);
    EXPECT_EQ(update.migration.oldServerPlayerNetworkId, migration.oldServerPlayerNetworkId);
    EXPECT_EQ(update.migration.newServerPlayerNetworkId, migration.newServerPlayerNetworkId);
    EXPECT_EQ(update.migration.ipAddress, 0u);
    EXPECT_EQ(update.migration.port, 0u);
}

// Before the match: the dropped machine's seat opens again for others, not ready.
TEST_F(HostMachineEvents, ADropBeforeTheMatchFreesTheSeatAndTellsTheOthers) {
    // A reference to the live slot, so the checks after the call see what the handler changed.
    PlayerSetupSlot& seat = setup().playerSetup.slots[1];
    seat.status = PlayerSetupSlotStatus::Human;
    // The freed seat goes back to this status, so a value of its own shows that the handler reads
    // it from the seat.
    seat.defaultAvailableStatus = PlayerSetupSlotStatus::AvailableForFriend;
    seat.networkPlayerID = kGuestID;
    seat.isReadyToStart = true;
    setup().OnGameServerPlayerDisconnected(kGuestID);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"GameServer_OnPlayerDisconnected:2\n"), 1);
    EXPECT_EQ(seat.networkPlayerID, kInvalidNetworkPlayerID);
    EXPECT_EQ(seat.status, PlayerSetupSlotStatus::AvailableForFriend);
    EXPECT_FALSE(seat.isReadyToStart);
    const auto changes = SentCommands(CommandId::ChangePlayerSetupSlot);
    ASSERT_EQ(changes.size(), 1u);
    const auto& change = static_cast<const ChangePlayerSetupSlotCommand&>(*changes[0].command);
    EXPECT_EQ(change.playerIndex, 1);
    EXPECT_EQ(change.slot.status, PlayerSetupSlotStatus::AvailableForFriend);
    EXPECT_EQ(change.slot.networkPlayerID, kInvalidNetworkPlayerID);
    // The match flag is not raised in this test, so the drop is told as a slot change and not as a
    // player lost in the match.
    EXPECT_TRUE(SentCommands(CommandId::InGamePlayerDisconnected).empty());
}

// During the match: the machine's player goes to the computer; a machine seated nowhere is
// still announced (index -1); the host's own machine is not; a drop of a machine the server
// move names forgets the move.
TEST_F(HostMachineEvents, ADropDuringTheMatchHandsThePlayerToTheComputer) {
    TheGame()->m_IsGameCreated = true;
    // The guest was given second in SetUp, hence index 1; 7 is none of the three identifiers,
    // hence -1.
    const struct {
        NetworkPlayerID id;
        bool moveNamesIt;
        int announcedIndex;  // -2: nothing announced
    } cases[] = {{kGuestID, true, 1}, {7, false, -1}, {kHostID, false, -2}};
    for (const auto& c : cases) {
        network->ClearSent();
        reports.Clear();
        // Only the first case sets a move, and its drop clears it, so the later cases start with
        // none and expect no update.
        if (c.moveNamesIt) MoveUnderWay();
        setup().OnGameServerPlayerDisconnected(c.id);
        const auto dropped = SentCommands(CommandId::InGamePlayerDisconnected);
        if (c.announcedIndex == -2) {
            EXPECT_TRUE(dropped.empty()) << c.id;
        } else {
            ASSERT_EQ(dropped.size(), 1u) << c.id;
            const auto& command = static_cast<const InGamePlayerDisconnectedCommand&>(*dropped[0].command);
            EXPECT_EQ(command.playerIndex, c.announcedIndex) << c.id;
            EXPECT_FALSE(command.isForSurrender) << c.id;
        }
        EXPECT_EQ(SentCommands(CommandId::UpdateGameServerMigration).size(), c.moveNamesIt ? 1u : 0u) << c.id;
        if (c.moveNamesIt) {
            EXPECT_EQ(TheGame()->networkSystem->GetMigration().ipAddress, 0u);
        }
    }
    // The cases share one game, so this is the result of all three drops: the guest's seat is
    // free, while the host keeps its own although its drop was reported too.
    EXPECT_EQ(game.GetPlayerSystem().playerSetup.slots[1].networkPlayerID, kInvalidNetworkPlayerID);
    EXPECT_EQ(game.GetPlayerSystem().playerSetup.slots[0].networkPlayerID, kHostID);
    EXPECT_EQ(game.GetPlayerSystem().playerSetup.slots[2].networkPlayerID, kThirdID);
}

}  // namespace
}  // namespace Zorv::Testing
