// The command system: serialises commands with their header, sends them along their routing
// class, rebuilds received ones, and schedules the host's batches of queued commands
// ("clumps") for a tick a few ticks ahead, where every machine executes them in the same
// order. Without a network every command is delivered to this machine at once.
#pragma once

#include "engine/archive/bit_stream_archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/network/network_types.h"
#include "game/command/checksum_system.h"
#include "game/command/command_vector.h"

namespace Zorv {

class Galaxy;
class NetworkSystem;
class PlayerSystem;

class CommandSystem : public PacketHandler {
public:
    // Written before each transmitted command: "commandId", "senderPlayerIndex",
    // "receiveAction".
    class CommandHeader : public Archivable {
    public:
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io) {
            io.Int(u"commandId", commandId);
            io.Int(u"senderPlayerIndex", senderPlayerIndex);
            io.Int(u"receiveAction", receiveAction);
        }

        int commandId = -1;
        int senderPlayerIndex = -1;
        int receiveAction = -1;
    };

    // One batch of queued commands and the tick at which every machine executes it:
    // "executeTick", then "commands" (nested). The clump owns its commands.
    class SimulationCommandClump : public Archivable {
    public:
        SimulationCommandClump() = default;
        SimulationCommandClump(const SimulationCommandClump&) = delete;
        SimulationCommandClump& operator=(const SimulationCommandClump&) = delete;
        virtual ~SimulationCommandClump() { commands.DeleteCommands(); }

        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;

        int executeTick = 0;
        CommandVector commands;
    };

    CommandSystem() = default;
    CommandSystem(const CommandSystem&) = delete;
    CommandSystem& operator=(const CommandSystem&) = delete;
    // A game must have been released first ("galaxy == NULL"); whatever is still queued is
    // deleted.
    virtual ~CommandSystem();

    // The game object's network system and its count of ticks already queued ahead; without
    // a network system every command is delivered locally.
    void Attach(NetworkSystem* network, const int* ticksQueued);
    NetworkSystem* GetNetworkSystem() const { return networkSystem; }

    // The running game's galaxy, set by game creation and cleared by the reset.
    void SetGalaxy(Galaxy* g) { galaxy = g; }
    Galaxy* GetGalaxy() const { return galaxy; }

    // The only way the game sends a command; the caller keeps the command.
    void SendCommand(Command& command);
    // Serialises one command with its header and sends it, or delivers it here at once.
    void TransmitCommand(Command& command, bool toAll, int receiveAction);
    // Rebuilds and handles one command from a stream at its header. Without an origin the
    // stream was made on this machine and its header's receive action holds; from another
    // machine the action follows from the id's routing class and where it came from, and
    // anything that side may not send is refused. Returns the command id, -1 when refused.
    int ReceiveCommand(BitStreamArchive& archive, const PacketOrigin* origin);
    // A received command payload.
    void ReceiveCommandPacket(const uint8_t* data, int size, const PacketOrigin* origin);
    // The network layer's entry: game packet 2 and lobby packet 102 carry commands.
    void OnPacketPayload(uint32_t packetId, const uint8_t* payload, int size, const PacketOrigin& origin) override;

    // Schedules a batch for the tick after the next one plus the ticks queued ahead; the
    // clump takes the commands (the caller empties its vector without deleting them). An
    // empty batch makes no clump.
    void AddSimulationCommandClump(CommandVector& commands);
    // Runs the clump due at the current game tick, at most one per tick.
    void ExecuteDueClump();

    // Game release: the server must be shut down; forgets the galaxy and deletes every
    // pending and scheduled command.
    void Reset();

    CommandVector& GetPendingCommands() { return pendingCommands; }
    DynamicVector<SimulationCommandClump*>& GetSimulationCommandClumps() { return simulationCommandClumps; }
    int GetNextClumpIndex() const { return nextClumpIndex; }
    // The comparison of the machines' checksums; reset with the game.
    CheckSumSystem& GetCheckSumSystem() { return checkSumSystem; }
    int GetSentCommandCount(int id) const { return CommandId::IsValid(id) ? sentCommandCounts[id] : 0; }
    int GetReceivedCommandCount(int id) const { return CommandId::IsValid(id) ? receivedCommandCounts[id] : 0; }
    int GetOutByteCount() const { return outByteCount; }
    int GetInByteCount() const { return inByteCount; }

private:
    // The running game's players; null outside a game.
    PlayerSystem* GetPlayers() const;
    int GetActivePlayerIndex() const;
    // The receive action a command of this id may have when it comes from that side; -1 when
    // that side may not send it.
    static int ReceiveActionFor(int commandId, const PacketOrigin& origin);
    // While a game runs, a client's command must name the player of the client's own slot.
    bool IsSenderOfOrigin(int senderPlayerIndex, const PacketOrigin& origin) const;
    void DeliverLocally(int payloadSize);

    FixedArray<int, CommandId::Count> sentCommandCounts;
    FixedArray<int, CommandId::Count> receivedCommandCounts;
    int outByteCount = 0;
    int inByteCount = 0;
    Galaxy* galaxy = nullptr;
    CommandVector pendingCommands;
    DynamicVector<SimulationCommandClump*> simulationCommandClumps;
    int nextClumpIndex = 0;
    BitStreamArchive bitStream;
    CheckSumSystem checkSumSystem;

    NetworkSystem* networkSystem = nullptr;
    const int* ticksQueued = nullptr;
    // The clump already reported as missed, so a lost lock step is reported once.
    int reportedLostClumpIndex = -1;
};

}  // namespace Zorv
