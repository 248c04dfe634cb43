/*
 * Carries commands from the machine that makes them to the code that executes them. SendCommand
 * chooses a route from the id, and TransmitCommand writes header and contents into the shared
 * bitStream and hands the bytes to the lobby, the game client, the game server or straight back to
 * this object. ReceiveCommand builds a new command from the bytes and executes it, relays it or
 * adds it to pendingCommands. AddSimulationCommandClump gives a group of commands a future tick,
 * and ExecuteDueClump runs the clumps in list order when their tick comes. Attach supplies the
 * network and the queue delay; Reset drops the state of one game.
 */
#include "game/command/command_system.h"

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "engine/network/network_system.h"
#include "engine/time/time_system.h"
#include "game/command/game_record_system.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

void CommandSystem::CommandHeader::ReadContents(Archive& archive) {
    // Both fields start as invalid values, so a header object that is read into again cannot keep
    // an old id or action if the read does not set them.
    commandId = -1;
    receiveAction = -1;
    TransferRead(*this, archive);
}

void CommandSystem::CommandHeader::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

void CommandSystem::SimulationCommandClump::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Int(u"executeTick", executeTick);
    io.Object(u"commands", commands);
}

// Names and order of the fields must stay the same as in ReadContents.
void CommandSystem::SimulationCommandClump::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    io.Int(u"executeTick", executeTick);
    io.Object(u"commands", commands);
}

CommandSystem::~CommandSystem() {
    // The galaxy pointer must be cleared before destruction, which Reset does.
    ZV_ASSERT_MSG(galaxy == nullptr, u"galaxy == NULL");
    pendingCommands.DeleteCommands();
    for (SimulationCommandClump* clump : simulationCommandClumps) delete clump;
    simulationCommandClumps.Clear();
}

void CommandSystem::Attach(NetworkSystem* network, const int* ticksQueued_) {
    networkSystem = network;
    // Only the pointer is kept and it is read anew for each clump, so the counter must outlive its
    // use here, and a changed delay applies from the next clump on. With a null pointer the delay
    // counts as 0.
    ticksQueued = ticksQueued_;
}

PlayerSystem* CommandSystem::GetPlayers() const { return galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr; }

int CommandSystem::GetActivePlayerIndex() const {
    const PlayerSystem* players = GetPlayers();
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

// The command stays the caller's: only its bytes travel, and even on this machine a separate
// object built from them is executed.
void CommandSystem::SendCommand(Command& command) {
    const int routingClass = CommandId::GetRoutingClass(command.commandId);
    // Only queued simulation commands are held back during playback or migration; the other routes
    // stay open. Both conditions are tested before returning, so each one that applies gets its
    // own log line.
    if (routingClass == CommandRoutingClass::ToHostQueued) {
        bool blocked = false;
        if (IsPlayingBackRecordedGame()) {
            ZV_LOG(u"CommandSystem: Blocked Command [ID=%d].  Playing Back a Recorded Game.\n", command.commandId);
            blocked = true;
        }
        if (networkSystem != nullptr && networkSystem->IsMigrating()) {
            ZV_LOG(u"CommandSystem: Blocked Command [ID=%d].  Migrating to New Server.\n", command.commandId);
            blocked = true;
        }
        if (blocked) return;
    }
    // This comes after the blocking test because OnSend books an expected effect, and a blocked
    // command would never reach the OnLocalExecute that withdraws it. Without a galaxy the sender
    // index stays as the caller set it.
    if (galaxy != nullptr) {
        command.senderPlayerIndex = GetActivePlayerIndex();
        command.OnSend(galaxy);
    }
    switch (routingClass) {
        case CommandRoutingClass::HostToAll:
            TransmitCommand(command, true, CommandReceiveAction::Execute);
            break;
        case CommandRoutingClass::ToHost:
            TransmitCommand(command, false, CommandReceiveAction::Execute);
            break;
        case CommandRoutingClass::ToHostRelayed:
            TransmitCommand(command, false, CommandReceiveAction::RelayToAll);
            break;
        case CommandRoutingClass::ToHostQueued:
            TransmitCommand(command, false, CommandReceiveAction::QueueForSimulation);
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
}

// Writes one command and picks its way out. The header goes first because ReceiveCommand needs the
// id to know which class reads the rest.
void CommandSystem::TransmitCommand(Command& command, bool toAll, int receiveAction) {
    // The stream is a shared member, so it is emptied first; otherwise bytes of the previous
    // command would precede this one.
    bitStream = BitStreamArchive();
    CommandHeader header;
    header.commandId = command.commandId;
    header.senderPlayerIndex = command.senderPlayerIndex;
    header.receiveAction = receiveAction;
    header.WriteContents(bitStream);
    command.WriteContents(bitStream);
    // The stream holds exactly the bytes written, a pending partial byte included.
    const int payloadSize = static_cast<int>(bitStream.GetStream().size());
    const uint8_t* payload = bitStream.GetStream().data();

    QELClient* lobby = networkSystem != nullptr ? networkSystem->GetLobbyClient() : nullptr;
    // A connected lobby takes precedence over the game connection and is used in both directions,
    // whatever toAll says.
    if (lobby != nullptr && lobby->GetState() == QELClient::Connected) {
        lobby->SendPayload(PacketId::LobbyCommand, payload, payloadSize);
    } else if (!toAll) {
        if (networkSystem != nullptr && networkSystem->GetGameClient().GetConnectStatus() == GameClient::Connected) {
            networkSystem->GetGameClient().SendPayload(PacketId::GameCommand, payload, payloadSize);
        } else {
            // With no connection this machine plays the host itself. A lobby chat message, id 11,
            // then passes through here twice: first it is delivered locally with RelayToAll, which
            // transmits it again with toAll and Execute, and that second local delivery executes
            // it.
            DeliverLocally(payloadSize);
        }
    } else {
        if (networkSystem != nullptr && networkSystem->GetGameServer().IsSetup()) {
            networkSystem->GetGameServer().Broadcast(PacketId::GameCommand, payload, payloadSize);
        } else {
            DeliverLocally(payloadSize);
        }
    }
    // The size is a local value, so it is still right if a nested relay has refilled the shared
    // stream meanwhile. Local deliveries count as sent too, and a relayed command is counted again
    // for the relay.
    outByteCount += payloadSize;
    if (CommandId::IsValid(command.commandId)) ++sentCommandCounts[command.commandId];
}

void CommandSystem::DeliverLocally(int payloadSize) {
    if (payloadSize < 1) return;
    // A copy of the stream, so that a command relayed while it is handled can reuse the
    // shared stream.
    BitStreamArchive reader(bitStream.GetStream().data(), payloadSize);
    // A null origin makes ReceiveCommand use the action written in the header and skip the checks
    // on the connection.
    ReceiveCommand(reader, nullptr);
}

// Derives the action from the id and the side the packet came from, so the action a peer wrote in
// its header has no effect. For example id 12 from a client is queued, but from the server it is
// Invalid; id 0 is the reverse, executed from the server and Invalid from a client.
int CommandSystem::ReceiveActionFor(int commandId, const PacketOrigin& origin) {
    // GetRoutingClass asserts on an unknown id, so such ids are answered before it is asked.
    if (!CommandId::IsValid(commandId)) return CommandReceiveAction::Invalid;
    const int routingClass = CommandId::GetRoutingClass(commandId);
    if (origin.kind == PacketOrigin::FromClient) {
        switch (routingClass) {
            case CommandRoutingClass::ToHost:
                return CommandReceiveAction::Execute;
            case CommandRoutingClass::ToHostRelayed:
                return CommandReceiveAction::RelayToAll;
            case CommandRoutingClass::ToHostQueued:
                return CommandReceiveAction::QueueForSimulation;
            default:
                return CommandReceiveAction::Invalid;
        }
    }
    // From the server: what the host sends to all, and relayed commands.
    if (routingClass == CommandRoutingClass::HostToAll || routingClass == CommandRoutingClass::ToHostRelayed) {
        return CommandReceiveAction::Execute;
    }
    return CommandReceiveAction::Invalid;
}

bool CommandSystem::IsSenderOfOrigin(int senderPlayerIndex, const PacketOrigin& origin) const {
    const PlayerSystem* players = GetPlayers();
    // Without a galaxy or a player system there are no slots to compare with, so the header's
    // index is accepted as it is.
    if (galaxy == nullptr || players == nullptr) return true;
    const int slot = players->GetPlayerSetup().FindSlotIndexByNetworkPlayerID(origin.sender);
    // A negative slot is refused outright; otherwise a header with sender -1 could match a lookup
    // that gave -1.
    return slot >= 0 && slot == senderPlayerIndex;
}

// Returns the command's id, or -1 if it was refused or has no registered class. The checks run
// from cheap to costly, and no command object exists until the header has passed them.
int CommandSystem::ReceiveCommand(BitStreamArchive& archive, const PacketOrigin* origin) {
    CommandHeader header;
    header.ReadContents(archive);
    if (archive.HasFailed()) {
        ZV_LOG(u"CommandSystem: Rejected Command.  Incomplete header.\n");
        return -1;
    }
    // The id came from outside (a peer, a recording): one that names no command is refused
    // here, before anything asks for its class or its routing.
    if (!CommandId::IsValid(header.commandId)) {
        ZV_LOG(u"CommandSystem: Rejected Command [ID=%d] [Sender=%d].  Unknown command id.\n", header.commandId,
               header.senderPlayerIndex);
        return -1;
    }
    int receiveAction = header.receiveAction;
    if (origin != nullptr) {
        receiveAction = ReceiveActionFor(header.commandId, *origin);
        if (receiveAction == CommandReceiveAction::Invalid) {
            ZV_LOG(u"CommandSystem: Rejected Command [ID=%d] [Sender=%d].  Not accepted from this side.\n",
                   header.commandId, header.senderPlayerIndex);
            return -1;
        }
        if (origin->kind == PacketOrigin::FromClient && !IsSenderOfOrigin(header.senderPlayerIndex, *origin)) {
            ZV_LOG(u"CommandSystem: Rejected Command [ID=%d] [Sender=%d].  The sender is not the connection's player.\n",
                   header.commandId, header.senderPlayerIndex);
            return -1;
        }
    }
    Command* command = CommandId::CreateCommand(header.commandId);
    if (command == nullptr) return -1;
    command->senderPlayerIndex = header.senderPlayerIndex;
    // These fields are set before ReadContents and Execute, so the command's own code can already
    // use them.
    if (origin != nullptr && origin->kind == PacketOrigin::FromClient) {
        command->isFromClientConnection = true;
        command->senderNetworkPlayerID = origin->sender;
    }
    command->ReadContents(archive);
    // A short packet can leave fields half filled, so the command is dropped before any of it
    // takes effect.
    if (archive.HasFailed()) {
        ZV_LOG(u"CommandSystem: Rejected Command [ID=%d].  Its contents could not be read.\n", header.commandId);
        delete command;
        return -1;
    }
    switch (receiveAction) {
        case CommandReceiveAction::Execute:
            command->Execute(galaxy);
            delete command;
            break;
        case CommandReceiveAction::RelayToAll:
            // This test must come before the relay, because the relayed copy reaches the other
            // machines as coming from the server and no longer carries the original connection.
            if (command->isFromClientConnection && !command->IsFromSenderConnection()) {
                ZV_LOG(u"CommandSystem: Rejected Command [ID=%d] [Sender=%d].  It names another machine's player.\n",
                       header.commandId, header.senderPlayerIndex);
                delete command;
                return -1;
            }
            TransmitCommand(*command, true, CommandReceiveAction::Execute);
            delete command;
            break;
        case CommandReceiveAction::QueueForSimulation:
            if (galaxy != nullptr) {
                // Ownership passes to the pending list, so this is the one path that does not
                // delete the command. Without a galaxy there is no simulation to queue for.
                pendingCommands.Add(command);
            } else {
                delete command;
            }
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            delete command;
            break;
    }
    return header.commandId;
}

void CommandSystem::ReceiveCommandPacket(const uint8_t* data, int size, const PacketOrigin* origin) {
    if (data == nullptr || size < 1) {
        ZV_LOG(u"CommandSystem: Rejected an empty command packet.\n");
        return;
    }
    BitStreamArchive archive(data, size);
    const int id = ReceiveCommand(archive, origin);
    // Refused packets still count towards the bytes received, while the count per id includes only
    // those for which ReceiveCommand returned an id. Local deliveries call ReceiveCommand directly
    // and appear in neither.
    inByteCount += size;
    if (CommandId::IsValid(id)) ++receivedCommandCounts[id];
}

void CommandSystem::OnPacketPayload(uint32_t packetId, const uint8_t* payload, int size, const PacketOrigin& origin) {
    if (packetId != PacketId::GameCommand && packetId != PacketId::LobbyCommand) {
        ZV_LOG(u"CommandSystem: Ignored packet [ID=%u].\n", packetId);
        return;
    }
    ReceiveCommandPacket(payload, size, &origin);
}

// The clump takes over the command pointers, but the passed vector is not emptied here, so the
// caller must let go of them without deleting the commands.
void CommandSystem::AddSimulationCommandClump(CommandVector& commands) {
    if (commands.IsEmpty()) return;
    auto* clump = new SimulationCommandClump();
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    // At least one tick ahead, so the clump is not already due in the current tick. At tick 100
    // with 3 ticks queued it is due at 104; with no delay, at 101.
    clump->executeTick = tick + 1 + (ticksQueued != nullptr ? *ticksQueued : 0);
    for (Command* command : commands) clump->commands.Add(command);
    simulationCommandClumps.Add(clump);
}

// Runs at most one clump per call and has to be called on each tick: a clump due at 104 waits at
// 103, runs at 104, and at 105 counts as lost and blocks the ones behind it.
void CommandSystem::ExecuteDueClump() {
    if (nextClumpIndex >= simulationCommandClumps.Size()) return;
    SimulationCommandClump* clump = simulationCommandClumps[nextClumpIndex];
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    if (clump->executeTick < tick) {
        // Every later clump waits behind this one; say so once, not on every tick.
        if (reportedLostClumpIndex != nextClumpIndex) {
            reportedLostClumpIndex = nextClumpIndex;
            ZV_ASSERT_MSG(false, u"clump.executeTick >= g_TimeSystem.GetGameTimeTick()");
            ZV_LOG(u"CommandSystem: Lost Lock Step.  Clump [Index=%d] was due at tick %d; the game is at tick %d.\n",
                   nextClumpIndex, clump->executeTick, tick);
        }
        return;
    }
    if (clump->executeTick != tick) return;
    const bool playingBack = IsPlayingBackRecordedGame();
    const int activePlayerIndex = GetActivePlayerIndex();
    for (Command* command : clump->commands) {
        // Only commands sent from this machine have a booking to withdraw, and it goes just before
        // the real effect so that the two are not counted together. In playback SendCommand blocks
        // queued commands, so there is nothing to withdraw.
        if (!playingBack && command->senderPlayerIndex == activePlayerIndex) command->OnLocalExecute(galaxy);
        command->Execute(galaxy);
    }
    // Executed clumps stay in the list until Reset; only the index moves on.
    ++nextClumpIndex;
}

void CommandSystem::Reset() {
    // The game server must be shut down before the state of the game is dropped.
    ZV_ASSERT_MSG(networkSystem == nullptr || !networkSystem->GetGameServer().IsSetup(),
                  u"!g_Game.networkSystem->GetGameServer().IsSetup()");
    galaxy = nullptr;
    pendingCommands.DeleteCommands();
    for (SimulationCommandClump* clump : simulationCommandClumps) delete clump;
    simulationCommandClumps.Clear();
    // Both indices refer to the list just cleared and must be reset with it. If nextClumpIndex
    // stayed at 5, the first five clumps of the next game would never run. The byte and command
    // counters, the network and the delay pointer are left as they are.
    nextClumpIndex = 0;
    reportedLostClumpIndex = -1;
    checkSumSystem.Reset();
}

}  // namespace Zorv
