// The sockets under a network system: the game server listening at the game's host port on
// the network system's host address (every address of the machine in a game), the game client's connection to it, and the local-network broadcast
// server socket. The server names every machine it accepts with a network player identifier
// of its own choosing (1, 2, ... in the order of acceptance; the hosting machine joins its
// own game first and is 1) and tells the machine so; until then the client's connect status
// is 1, afterwards 2. The server measures each connection's round-trip time once a second.
//
// Nothing waits for a peer: each connection's packets are queued (at most the network
// system's `NetworkLimits::maxQueuedBytes`) and written as its socket takes them. A peer
// whose queue would overflow, whose queue has not moved for `unreadTimeout`, or that has left
// the server's round-trip request unanswered that long, has stopped reading: it is dropped
// as a machine gone. A connection whose machine has not joined within `joinTimeout` is
// closed. The client leaves a server that stops reading in the same way.
//
// Received bytes are cut into packets by their frame; a frame whose size field is smaller
// than its header or larger than the largest packet leaves the stream unreadable: it is
// reported and that connection closed. A transport packet of the wrong size is reported and
// dropped; everything else goes to the game server or client, which check it again.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/network/client.h"
#include "engine/network/game_broadcast.h"
#include "engine/network/network_system.h"
#include "engine/network/outgoing_queue.h"
#include "engine/platform/sockets.h"

namespace Zorv {

namespace PacketId {
// From the server to a newly accepted machine: its network player identifier and the
// server's (two u32), then the game information (GameInfo).
constexpr uint32_t JoinAccepted = 3;
// The server's round-trip measurement: a u32 time stamp, echoed by the client.
constexpr uint32_t Ping = 4;
constexpr uint32_t Pong = 5;
}  // namespace PacketId

class SocketTransport final : public PacketLink {
public:
    static constexpr int kMaxPacketSize = 1 << 20;
    // The hosting machine's own identifier: the first machine the server accepts.
    static constexpr NetworkPlayerID kHostNetworkPlayerID = 1;

    explicit SocketTransport(NetworkSystem& network);
    ~SocketTransport();
    SocketTransport(const SocketTransport&) = delete;
    SocketTransport& operator=(const SocketTransport&) = delete;

    // Listens on the port (0: any free one) and sets the game server up; false (reported)
    // when the port cannot be bound.
    bool HostGame(uint16_t port);
    uint16_t GetHostPort() const { return listener != nullptr ? listener->GetLocalPort() : 0; }
    // Connects the game client to the server at the port on this machine; false (reported)
    // when none listens there.
    bool JoinGame(uint16_t port) { return JoinGame(port, Platform::kLoopbackAddress); }
    // Connects the game client to the server at the address and port.
    bool JoinGame(uint16_t port, uint32_t address);
    // Connects this machine's client to its own server: at the address the server listens
    // on, or through the loopback address when it listens on every address.
    bool JoinOwnGame() { return JoinGame(GetHostPort(), GetOwnGameAddress()); }
    uint32_t GetOwnGameAddress() const {
        return listenAddress == Platform::kAnyAddress ? Platform::kLoopbackAddress : listenAddress;
    }
    // "GameBroadcastServer-Socket": the datagram socket that answers local-network queries
    // for the hosted game (bound to the loopback address when the network system's broadcast
    // address is a loopback one).
    bool OpenBroadcastServer(uint16_t port);
    bool IsBroadcastServerOpen() const { return broadcast.IsOpen(); }
    void CloseBroadcastServer() { broadcast.Stop(); }
    uint16_t GetBroadcastServerPort() const { return broadcast.GetPort(); }
    // The game client's socket as "%s:%d" (the server's address and port); empty when none.
    FixedString<32> GetClientSocketText() const;
    // Closes every socket; the server is no longer set up and the client disconnected.
    void Stop();

    // Accepts waiting machines, reads what arrived and hands each whole packet on, and sends
    // the due round-trip measurements.
    void Poll();
    // Called once the server has accepted this machine (connect status 2) and the game heard
    // of it (its join request sent), before any later packet of the server is handled.
    void SetJoinedCallback(std::function<void()> callback) { onJoined = std::move(callback); }

    // PacketLink: connectionIndex names the server's connection; -1 the client's.
    void SendPacket(int connectionIndex, const uint8_t* data, int size) override;
    void CloseConnection(int connectionIndex) override;

    // The milliseconds of the time-outs and round-trip requests: the system's counter unless
    // a test sets its own.
    using Clock = uint32_t (*)();
    void SetClock(Clock clock_) { clock = clock_; }
    // The bytes waiting in the queue of the server's connection (-1: the client's); 0 when
    // none is open.
    int GetQueuedBytes(int connectionIndex) const;
    // The round-trip requests the server's connection has not answered yet; 0 when it is not open.
    int GetUnansweredRequestCount(int connectionIndex) const;

    // Frames the bytes received on a stream into whole packets, handing each to the handler;
    // false when the stream holds an impossible frame (the caller closes the connection).
    // Exposed for the tests of hostile streams.
    static bool ExtractPackets(std::vector<uint8_t>& inbox, const std::function<void(const uint8_t*, int)>& handler);

private:
    struct Connection {
        Platform::Socket* socket = nullptr;
        std::vector<uint8_t> inbox;
        OutgoingQueue outbox;
        int serverIndex = -1;
        uint32_t acceptedTime = 0;
        uint32_t lastPingTime = 0;
        // The stamps of the round-trip requests not answered yet, oldest first.
        std::deque<uint32_t> pendingPings;
        // Why the connection must go at the end of this poll; null while it may stay.
        const Char* dropReason = nullptr;
    };

    void PollServer();
    void PollClient();
    // Writes the queue, then drops the connection when it must go or has stopped reading,
    // closes it when its machine has not joined in time, and sends the due round-trip
    // request; false when the connection went.
    bool KeepServerConnection(Connection& connection, uint32_t now);
    void HandleServerPacket(Connection& connection, const uint8_t* data, int size);
    void HandleClientPacket(const uint8_t* data, int size);
    // Queues the packet on the connection and writes what the socket takes; a queue that
    // would overflow or a connection gone marks it to be dropped.
    void QueueOnConnection(Connection& connection, const uint8_t* data, int size);
    void QueueOnClient(const uint8_t* data, int size);
    // Reads what is waiting into the inbox; false when the connection is gone.
    static bool ReadInto(Platform::Socket& socket, std::vector<uint8_t>& inbox);
    // Closes and releases the connection's socket and tells the server the machine went.
    void CloseConnection(Connection& connection);
    void ReleaseConnectionSocket(Connection& connection);
    void ReleaseClient(const Char* reason = nullptr);
    static bool IsOpen(const Platform::Socket* socket) { return socket != nullptr && socket->IsOpen(); }
    uint32_t Now() const;

    NetworkSystem& network;
    Platform::Socket* listener = nullptr;
    GameBroadcastServer broadcast;
    std::vector<std::unique_ptr<Connection>> connections;
    NetworkPlayerID nextNetworkPlayerID = kHostNetworkPlayerID;
    Client client{u"GameClient-Socket"};
    std::vector<uint8_t> clientInbox;
    OutgoingQueue clientOutbox;
    const Char* clientDropReason = nullptr;
    uint32_t listenAddress = Platform::kAnyAddress;
    Clock clock = nullptr;
    std::function<void()> onJoined;
};

}  // namespace Zorv
