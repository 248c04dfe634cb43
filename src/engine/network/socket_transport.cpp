/*
 * Moves framed packets between the sockets and the game's server and client objects, with Poll
 * driving the work. A server poll accepts machines, reads and hands over whole packets, then
 * writes queued bytes, applies the time limits and sends round-trip requests; a client poll reads,
 * answers and writes for its one connection. Sending puts bytes in an outbox and tries to write
 * them at once, but a failure only sets a drop reason, which a later step of the poll acts on. A
 * released connection keeps its entry, with a null socket, until the server poll ends or Stop
 * clears the list.
 */
#include "engine/network/socket_transport.h"

#include <algorithm>

#include "engine/archive/value_bytes.h"
#include "engine/debug/assert.h"
#include "engine/platform/clock.h"

namespace Zorv {

namespace {

// Round-trip requests kept unanswered at most; a peer that leaves more has stopped reading.
constexpr size_t kMaxPendingPings = 64;

std::vector<uint8_t> TwoWords(uint32_t a, uint32_t b) {
    std::vector<uint8_t> bytes(8);
    ArchiveBytes::Store32(bytes.data(), a);
    ArchiveBytes::Store32(bytes.data() + 4, b);
    return bytes;
}

}  // namespace

// The network system has to outlive the transport, because the destructor's Stop still calls its
// server and client.
SocketTransport::SocketTransport(NetworkSystem& network_) : network(network_) {}

SocketTransport::~SocketTransport() { Stop(); }

// Setup comes last, once listening has worked, so a failure leaves no listener and does not set up
// the server.
bool SocketTransport::HostGame(uint16_t port) {
    SocketSystem& sockets = SocketSystem::Get();
    sockets.ReleaseSocket(listener);
    listener = sockets.CreateSocket(u"GameServer-Socket", nullptr, SocketProtocol::Tcp);
    const uint32_t address = network.GetHostAddress();
    if (!listener->Listen(address, port, u"GameServer-Socket")) {
        sockets.ReleaseSocket(listener);
        listener = nullptr;
        Error(u"The game server could not listen on %s:%d.\n", SocketSystem::AddressToString(address).CStr(),
              static_cast<int>(port));
        return false;
    }
    sockets.MarkListening(listener);
    listenAddress = address;
    // The first machine accepted takes the host's identifier and each later one the next number,
    // so the order of connecting decides who holds it.
    nextNetworkPlayerID = kHostNetworkPlayerID;
    network.GetGameServer().Setup(this);
    return true;
}

bool SocketTransport::JoinGame(uint16_t port, uint32_t address) {
    // Half a packet left from an earlier connection would otherwise be read as the start of the
    // new stream and shift every frame after it.
    clientInbox.clear();
    clientOutbox.Clear();
    clientDropReason = nullptr;
    ReleaseClient();
    if (!client.Connect(port, address)) {
        Error(u"No game server answers at %s:%d.\n", SocketSystem::AddressToString(address).CStr(),
              static_cast<int>(port));
        network.GetGameClient().Disconnect();
        return false;
    }
    // Connected, not yet accepted by the server.
    network.GetGameClient().Attach(this, GameClient::Connecting);
    return true;
}

FixedString<32> SocketTransport::GetClientSocketText() const {
    return client.GetAddressText();
}

bool SocketTransport::OpenBroadcastServer(uint16_t port) {
    // The top byte decides: 127 marks a loopback address, so the broadcast socket then binds to
    // this machine alone; any other value binds it to all interfaces.
    const uint32_t bindAddress =
        (network.GetBroadcastAddress() >> 24) == 127 ? Platform::kLoopbackAddress : Platform::kAnyAddress;
    if (!broadcast.Start(bindAddress, port, network.GetGameServer().GetGameName(), GetHostPort())) {
        Error(u"The socket 'GameBroadcastServer-Socket' could not be bound to port %d.\n", static_cast<int>(port));
        return false;
    }
    return true;
}

// Does not tell the server, and leaves serverIndex in place so the caller can still report it. The
// entry itself must stay, since PollServer may be holding a reference to it.
void SocketTransport::ReleaseConnectionSocket(Connection& connection) {
    SocketSystem::Get().ReleaseSocket(connection.socket);
    connection.socket = nullptr;
    connection.inbox.clear();
    connection.outbox.Clear();
    connection.pendingPings.clear();
}

// A clock that was set replaces the platform's time for every stamp and limit here.
uint32_t SocketTransport::Now() const { return clock != nullptr ? clock() : Platform::TimeGetTime(); }

// A negative index asks for the client's queue. Zero can mean an empty queue as well as a closed
// or unknown connection.
int SocketTransport::GetQueuedBytes(int connectionIndex) const {
    if (connectionIndex < 0) return client.IsConnected() ? clientOutbox.GetSize() : 0;
    for (const auto& connection : connections) {
        if (connection->serverIndex == connectionIndex && IsOpen(connection->socket)) return connection->outbox.GetSize();
    }
    return 0;
}

int SocketTransport::GetUnansweredRequestCount(int connectionIndex) const {
    for (const auto& connection : connections) {
        if (connection->serverIndex == connectionIndex && IsOpen(connection->socket))
            return static_cast<int>(connection->pendingPings.size());
    }
    return 0;
}

// Writes at once what the socket takes, and leaves the rest to KeepServerConnection. After a drop
// reason is set, further packets are ignored.
void SocketTransport::QueueOnConnection(Connection& connection, const uint8_t* data, int size) {
    if (!IsOpen(connection.socket) || connection.dropReason != nullptr) return;
    const uint32_t now = Now();
    // With the default limit of 4194304 bytes and 4194000 waiting, a packet of 304 bytes still
    // fits and one of 305 marks the connection for dropping. The waiting bytes go too, as the
    // connection is ending anyway.
    if (!connection.outbox.Push(data, size, network.GetLimits().maxQueuedBytes, now)) {
        connection.dropReason = u"Its queue of unsent bytes is full";
        connection.outbox.Clear();
        return;
    }
    if (!connection.outbox.Flush(*connection.socket, now)) connection.dropReason = u"The connection is lost";
}

// The same steps as QueueOnConnection for the client's one connection; PollClient acts on the drop
// reason.
void SocketTransport::QueueOnClient(const uint8_t* data, int size) {
    if (!client.IsConnected() || clientDropReason != nullptr) return;
    const uint32_t now = Now();
    if (!clientOutbox.Push(data, size, network.GetLimits().maxQueuedBytes, now)) {
        clientDropReason = u"The server reads nothing: the queue of unsent bytes is full.";
        clientOutbox.Clear();
        return;
    }
    if (!clientOutbox.Flush(*client.GetSocket(), now)) clientDropReason = u"The connection to the server is lost.";
}

void SocketTransport::ReleaseClient(const Char* reason) { client.Disconnect(reason); }

// Also called by the destructor, so it has to work with nothing hosted or joined; the server is
// stopped only when it is set up.
void SocketTransport::Stop() {
    for (auto& connection : connections) ReleaseConnectionSocket(*connection);
    connections.clear();
    SocketSystem::Get().ReleaseSocket(listener);
    listener = nullptr;
    broadcast.Stop();
    network.GetGameServer().ForgetConnections();
    if (network.GetGameServer().IsSetup()) network.GetGameServer().Stop();
    ReleaseClient();
    clientInbox.clear();
    clientOutbox.Clear();
    clientDropReason = nullptr;
    listenAddress = Platform::kAnyAddress;
    network.GetGameClient().Disconnect();
    SocketSystem::Get().Update();
}

void SocketTransport::SendPacket(int connectionIndex, const uint8_t* data, int size) {
    // Never closes at once: a connection that fails here goes at the end of the poll, so
    // whoever sends never finds the machine gone under it.
    if (connectionIndex < 0) {
        QueueOnClient(data, size);
        return;
    }
    // A packet for an index that no entry holds is dropped without a report.
    for (auto& connection : connections) {
        if (connection->serverIndex != connectionIndex) continue;
        QueueOnConnection(*connection, data, size);
        return;
    }
}

// The server asked for this, so it is not called back, unlike in the other overload. It can run
// inside a packet handler, which is why the entry is emptied and not erased.
void SocketTransport::CloseConnection(int connectionIndex) {
    for (auto& connection : connections) {
        if (connection->serverIndex == connectionIndex) ReleaseConnectionSocket(*connection);
    }
}

// Cuts whole packets off the front and leaves an unfinished one for the next read. With 30 bytes
// holding packets of 12 and 20, the first is handled, 18 bytes are too few for the second, and
// those 18 stay. False means an impossible size; the packets before it have already been handled.
bool SocketTransport::ExtractPackets(std::vector<uint8_t>& inbox,
                                     const std::function<void(const uint8_t*, int)>& handler) {
    size_t begin = 0;
    bool readable = true;
    while (inbox.size() - begin >= static_cast<size_t>(kPacketHeaderSize)) {
        // The size comes from the peer, so it is checked before use. A size of 0 would never move
        // begin, and the loop would not end.
        const uint32_t total = ArchiveBytes::Load32(inbox.data() + begin + 4);
        if (total < static_cast<uint32_t>(kPacketHeaderSize) || total > static_cast<uint32_t>(kMaxPacketSize)) {
            readable = false;
            break;
        }
        if (inbox.size() - begin < total) break;
        // A copy: the handler may send, and nothing it does may touch the inbox under it.
        const std::vector<uint8_t> packet(inbox.begin() + static_cast<std::ptrdiff_t>(begin),
                                          inbox.begin() + static_cast<std::ptrdiff_t>(begin + total));
        // Moved on before the call, so begin is at least 8 afterwards and an inbox the handler
        // emptied shows as shorter. Without that test the erase below would reach past its end.
        begin += total;
        handler(packet.data(), static_cast<int>(packet.size()));
        // The handler closed the connection (a wrong password) and its inbox went with it.
        if (inbox.size() < begin) return readable;
    }
    inbox.erase(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(begin));
    return readable;
}

// Reads until the socket has no more. False means closed, but the bytes read before that stay in
// the inbox, so the caller can still handle the last packets.
bool SocketTransport::ReadInto(Platform::Socket& socket, std::vector<uint8_t>& inbox) {
    uint8_t buffer[16384];
    for (;;) {
        const int n = socket.Receive(buffer, static_cast<int>(sizeof(buffer)));
        if (n == Platform::Socket::kWouldBlock) return true;
        if (n == Platform::Socket::kClosed) return false;
        inbox.insert(inbox.end(), buffer, buffer + n);
        // More than one largest packet waiting unread means the peer floods; the framing step
        // decides with what is here.
        if (inbox.size() > static_cast<size_t>(2 * kMaxPacketSize)) return true;
    }
}

// The socket is released before the server hears of it, so anything the server sends to this
// connection in response is turned away by QueueOnConnection.
void SocketTransport::CloseConnection(Connection& connection) {
    ReleaseConnectionSocket(connection);
    network.GetGameServer().OnConnectionClosed(connection.serverIndex);
}

// Accepting, reading, round-trip requests and the time limits all advance only when this is
// called.
void SocketTransport::Poll() {
    if (network.GetGameServer().IsSetup() && IsOpen(listener)) PollServer();
    if (client.IsConnected()) PollClient();
    broadcast.Poll();
    SocketSystem::Get().Update();
}

void SocketTransport::PollServer() {
    GameServer& server = network.GetGameServer();
    // Bounded: a crowd at the door waits for the next poll.
    for (int accepts = 0; accepts < 16; ++accepts) {
        Platform::Socket* accepted = SocketSystem::Get().AcceptSocket(*listener, u"GameServer-Connection", nullptr);
        if (accepted == nullptr) break;
        auto connection = std::make_unique<Connection>();
        connection->socket = accepted;
        const NetworkPlayerID id = nextNetworkPlayerID++;
        // The server must know the connection first: the game information below is asked for by
        // the index this returns.
        connection->serverIndex =
            server.AddConnection(id, accepted->GetId(), accepted->GetName(), accepted->GetPeerAddress());
        connection->acceptedTime = Now();
        // Counting from the accept puts the first round-trip request one full period later, not
        // into the same poll.
        connection->lastPingTime = connection->acceptedTime;
        // The payload is the machine's identifier, the host's, then the game information. With a
        // game name of 4 units that is 8 + 32 bytes, so the packet has 48.
        std::vector<uint8_t> welcome = TwoWords(id, kHostNetworkPlayerID);
        server.GetGameInfo(connection->serverIndex).AppendTo(welcome);
        const std::vector<uint8_t> packet =
            BuildPacket(PacketId::JoinAccepted, welcome.data(), static_cast<int>(welcome.size()));
        // Queued before the connection enters the list, so nothing sent by index can get ahead of
        // the welcome in the stream.
        QueueOnConnection(*connection, packet.data(), static_cast<int>(packet.size()));
        ZV_LOG(u"GameServer: Accepted a machine [NetworkID=%u] [Connection=%d].\n", id, connection->serverIndex);
        connections.push_back(std::move(connection));
    }
    // By index: a handled packet may make the server send, never accept.
    for (size_t i = 0; i < connections.size(); ++i) {
        Connection& connection = *connections[i];
        if (!IsOpen(connection.socket)) continue;
        const bool open = ReadInto(*connection.socket, connection.inbox);
        // What arrived is handled before a close is acted on, so a packet sent just before closing
        // still counts. The socket is tested for each packet, since an earlier one in the same
        // batch may have closed it.
        const bool readable = ExtractPackets(connection.inbox, [&](const uint8_t* data, int size) {
            if (IsOpen(connection.socket)) HandleServerPacket(connection, data, size);
        });
        // The stream has no marker to find the next packet by, so after one wrong size nothing
        // later can be framed.
        if (!readable) {
            ZV_LOG(u"GameServer: Closed connection %d.  Its stream holds an impossible packet size.\n",
                   connection.serverIndex);
            CloseConnection(connection);
            continue;
        }
        if (!open) {
            ZV_LOG(u"GameServer: Connection %d closed.\n", connection.serverIndex);
            CloseConnection(connection);
            continue;
        }
    }
    // After every read, so that an answer that waited while this machine was busy counts;
    // and for every connection, since a packet handled for one may have queued on another.
    const uint32_t now = Now();
    for (size_t i = 0; i < connections.size(); ++i) {
        // The server may have closed it over what it sent (a wrong password).
        if (IsOpen(connections[i]->socket)) KeepServerConnection(*connections[i], now);
    }
    // The released connections go; the server keeps their indices.
    std::erase_if(connections, [](const std::unique_ptr<Connection>& c) { return c->socket == nullptr; });
}

// The first reason found is kept, including one set earlier by QueueOnConnection. Returns false
// when the connection was closed.
bool SocketTransport::KeepServerConnection(Connection& connection, uint32_t now) {
    const NetworkLimits& limits = network.GetLimits();
    // Writing comes before the waiting time is judged: if any byte leaves now, the wait starts
    // again from zero.
    if (connection.dropReason == nullptr && !connection.outbox.Flush(*connection.socket, now))
        connection.dropReason = u"The connection is lost";
    if (connection.dropReason == nullptr && connection.outbox.GetWaitingTime(now) > limits.unreadTimeout)
        connection.dropReason = u"It has read nothing for too long";
    // Catches a peer whose socket still takes bytes, so that the queue keeps moving, while the
    // machine never answers. The front is the oldest request.
    if (connection.dropReason == nullptr && !connection.pendingPings.empty() &&
        now - connection.pendingPings.front() > limits.unreadTimeout) {
        connection.dropReason = u"It has not answered the round-trip request for too long";
    }
    // A machine that answers every request but never joins would otherwise keep its connection for
    // good.
    if (connection.dropReason == nullptr && !network.GetGameServer().HasJoined(connection.serverIndex) &&
        now - connection.acceptedTime > limits.joinTimeout) {
        connection.dropReason = u"Its machine has not joined in time";
    }
    if (connection.dropReason != nullptr) {
        ZV_LOG(u"GameServer: Dropped connection %d.  %s.\n", connection.serverIndex, connection.dropReason);
        CloseConnection(connection);
        return false;
    }
    // The next period counts from now, so a poll that comes five seconds late sends one request,
    // not five.
    if (now - connection.lastPingTime >= limits.pingPeriod && connection.pendingPings.size() < kMaxPendingPings) {
        connection.lastPingTime = now;
        uint8_t stamp[4];
        ArchiveBytes::Store32(stamp, now);
        const std::vector<uint8_t> ping = BuildPacket(PacketId::Ping, stamp, 4);
        // The same stamp is the payload and the entry in the list; HandleServerPacket finds the
        // request again by it.
        connection.pendingPings.push_back(now);
        QueueOnConnection(connection, ping.data(), static_cast<int>(ping.size()));
    }
    return true;
}

void SocketTransport::HandleServerPacket(Connection& connection, const uint8_t* data, int size) {
    // ExtractPackets passes on only packets of at least 8 bytes, so reading the id needs no size
    // check.
    const uint32_t id = ArchiveBytes::Load32(data);
    if (id == PacketId::Pong) {
        if (size != kPacketHeaderSize + 4) {
            ZV_LOG(u"GameServer: Dropped a malformed round-trip answer [Connection=%d].\n", connection.serverIndex);
            return;
        }
        const uint32_t sent = ArchiveBytes::Load32(data + kPacketHeaderSize);
        // Only an answer to a stamp this server sent and not yet heard back counts; it answers
        // every request sent before it too (the stream keeps their order).
        std::deque<uint32_t>& pending = connection.pendingPings;
        const auto answered = std::find(pending.begin(), pending.end(), sent);
        if (answered == pending.end()) return;
        // With 1000, 2000 and 3000 pending, an answer to 2000 at time 3050 removes the first two
        // and leaves 3000. The latency is then 1050 ms, handed over as 1.05 seconds.
        pending.erase(pending.begin(), answered + 1);
        const uint32_t elapsed = Now() - sent;
        network.GetGameServer().SetConnectionLatency(connection.serverIndex, static_cast<float>(elapsed) / 1000.0f);
        return;
    }
    if (id == PacketId::JoinAccepted || id == PacketId::Ping) {
        ZV_LOG(u"GameServer: Dropped a server packet sent by a client [Connection=%d].\n", connection.serverIndex);
        return;
    }
    // The connection's index names the sender, not anything in the packet.
    network.GetGameServer().OnPacketReceived(connection.serverIndex, data, size);
}

void SocketTransport::PollClient() {
    // The game disconnected its client: the socket goes too.
    if (network.GetGameClient().GetConnectStatus() == GameClient::Disconnected) {
        ReleaseClient(u"The game disconnected its client.");
        clientInbox.clear();
        clientOutbox.Clear();
        return;
    }
    const bool open = ReadInto(*client.GetSocket(), clientInbox);
    const bool readable = ExtractPackets(clientInbox, [&](const uint8_t* data, int size) {
        if (client.IsConnected()) HandleClientPacket(data, size);
    });
    if (!readable || !open) {
        ZV_LOG(readable ? u"GameClient: The server closed the connection.\n"
                        : u"GameClient: Disconnected.  The server's stream holds an impossible packet size.\n");
        // The log line above already tells why, so an older drop reason is not passed on.
        clientDropReason = nullptr;
    } else if (client.IsConnected()) {
        const uint32_t now = Now();
        if (clientDropReason == nullptr && !clientOutbox.Flush(*client.GetSocket(), now))
            clientDropReason = u"The connection to the server is lost.";
        // Only a queue that does not move is timed on this side. With nothing waiting the time is
        // 0, so a quiet server is kept.
        if (clientDropReason == nullptr && clientOutbox.GetWaitingTime(now) > network.GetLimits().unreadTimeout)
            clientDropReason = u"The server has read nothing for too long.";
        // The only exit that keeps the connection; a drop reason, a closed stream or a socket
        // already gone all lead to the release below.
        if (clientDropReason == nullptr) return;
    }
    ReleaseClient(clientDropReason);
    clientDropReason = nullptr;
    clientInbox.clear();
    clientOutbox.Clear();
    network.GetGameClient().Disconnect();
}

void SocketTransport::HandleClientPacket(const uint8_t* data, int size) {
    const uint32_t id = ArchiveBytes::Load32(data);
    GameClient& gameClient = network.GetGameClient();
    if (id == PacketId::JoinAccepted) {
        GameInfo info;
        // The size test runs first, so the length given to Parse is never negative. Requiring
        // Connecting lets an accepted machine take this answer only once.
        if (size < kPacketHeaderSize + 8 || gameClient.GetConnectStatus() != GameClient::Connecting ||
            !GameInfo::Parse(data + kPacketHeaderSize + 8, size - kPacketHeaderSize - 8, info)) {
            ZV_LOG(u"GameClient: Dropped a malformed or repeated join answer.\n");
            return;
        }
        const NetworkPlayerID local = ArchiveBytes::Load32(data + kPacketHeaderSize);
        const NetworkPlayerID server = ArchiveBytes::Load32(data + kPacketHeaderSize + 4);
        if (local == kInvalidNetworkPlayerID) {
            ZV_LOG(u"GameClient: Dropped a join answer naming no machine.\n");
            return;
        }
        // The identifier, the link and the game information with its nonce are in place before
        // OnConnected, so whatever it sets off can already use them.
        network.SetLocalNetworkPlayerID(local);
        gameClient.Attach(this, GameClient::Connected, server);
        gameClient.SetGameInfo(info);
        gameClient.OnConnected();
        // The join request goes first: the server drops what a machine sends before it joined.
        gameClient.OnGameInfoReceived();
        if (onJoined) onJoined();
        return;
    }
    if (id == PacketId::Ping) {
        if (size != kPacketHeaderSize + 4) {
            ZV_LOG(u"GameClient: Dropped a malformed round-trip request.\n");
            return;
        }
        // The four bytes go back unchanged, because the server looks for exactly that stamp. This
        // works while still Connecting too, so a machine that has not been accepted yet can
        // answer.
        const std::vector<uint8_t> pong = BuildPacket(PacketId::Pong, data + kPacketHeaderSize, 4);
        QueueOnClient(pong.data(), static_cast<int>(pong.size()));
        return;
    }
    if (gameClient.GetConnectStatus() != GameClient::Connected) {
        ZV_LOG(u"GameClient: Dropped a packet before the server accepted this machine.\n");
        return;
    }
    gameClient.OnPacketReceived(data, size);
}

}  // namespace Zorv
