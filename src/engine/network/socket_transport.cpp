#include "engine/network/socket_transport.h"

#include "engine/archive/value_bytes.h"
#include "engine/debug/assert.h"
#include "engine/platform/clock.h"

namespace Zorv {

namespace {

constexpr uint32_t kPingPeriodMilliseconds = 1000;

std::vector<uint8_t> TwoWords(uint32_t a, uint32_t b) {
    std::vector<uint8_t> bytes(8);
    ArchiveBytes::Store32(bytes.data(), a);
    ArchiveBytes::Store32(bytes.data() + 4, b);
    return bytes;
}

}  // namespace

SocketTransport::SocketTransport(NetworkSystem& network_) : network(network_) {}

SocketTransport::~SocketTransport() { Stop(); }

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
    nextNetworkPlayerID = kHostNetworkPlayerID;
    network.GetGameServer().Setup(this);
    return true;
}

bool SocketTransport::JoinGame(uint16_t port, uint32_t address) {
    clientInbox.clear();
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
    const uint32_t bindAddress =
        (network.GetBroadcastAddress() >> 24) == 127 ? Platform::kLoopbackAddress : Platform::kAnyAddress;
    if (!broadcast.Start(bindAddress, port, network.GetGameServer().GetGameName(), GetHostPort())) {
        Error(u"The socket 'GameBroadcastServer-Socket' could not be bound to port %d.\n", static_cast<int>(port));
        return false;
    }
    return true;
}

void SocketTransport::ReleaseConnectionSocket(Connection& connection) {
    SocketSystem::Get().ReleaseSocket(connection.socket);
    connection.socket = nullptr;
    connection.inbox.clear();
}

void SocketTransport::ReleaseClient(const Char* reason) { client.Disconnect(reason); }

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
    network.GetGameClient().Disconnect();
    SocketSystem::Get().Update();
}

void SocketTransport::SendPacket(int connectionIndex, const uint8_t* data, int size) {
    if (connectionIndex < 0) {
        if (client.IsConnected() && !client.GetSocket()->SendAll(data, size)) {
            ReleaseClient(u"The connection to the server is lost.");
            network.GetGameClient().Disconnect();
        }
        return;
    }
    for (auto& connection : connections) {
        if (connection->serverIndex != connectionIndex) continue;
        if (IsOpen(connection->socket) && !connection->socket->SendAll(data, size)) CloseConnection(*connection);
        return;
    }
}

void SocketTransport::CloseConnection(int connectionIndex) {
    for (auto& connection : connections) {
        if (connection->serverIndex == connectionIndex) ReleaseConnectionSocket(*connection);
    }
}

bool SocketTransport::ExtractPackets(std::vector<uint8_t>& inbox,
                                     const std::function<void(const uint8_t*, int)>& handler) {
    size_t begin = 0;
    bool readable = true;
    while (inbox.size() - begin >= static_cast<size_t>(kPacketHeaderSize)) {
        const uint32_t total = ArchiveBytes::Load32(inbox.data() + begin + 4);
        if (total < static_cast<uint32_t>(kPacketHeaderSize) || total > static_cast<uint32_t>(kMaxPacketSize)) {
            readable = false;
            break;
        }
        if (inbox.size() - begin < total) break;
        // A copy: the handler may send, and nothing it does may touch the inbox under it.
        const std::vector<uint8_t> packet(inbox.begin() + static_cast<std::ptrdiff_t>(begin),
                                          inbox.begin() + static_cast<std::ptrdiff_t>(begin + total));
        begin += total;
        handler(packet.data(), static_cast<int>(packet.size()));
        // The handler closed the connection (a wrong password) and its inbox went with it.
        if (inbox.size() < begin) return readable;
    }
    inbox.erase(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(begin));
    return readable;
}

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

void SocketTransport::CloseConnection(Connection& connection) {
    ReleaseConnectionSocket(connection);
    network.GetGameServer().OnConnectionClosed(connection.serverIndex);
}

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
        connection->serverIndex =
            server.AddConnection(id, accepted->GetId(), accepted->GetName(), accepted->GetPeerAddress());
        connection->lastPingTime = Platform::TimeGetTime();
        std::vector<uint8_t> welcome = TwoWords(id, kHostNetworkPlayerID);
        server.GetGameInfo(connection->serverIndex).AppendTo(welcome);
        const std::vector<uint8_t> packet =
            BuildPacket(PacketId::JoinAccepted, welcome.data(), static_cast<int>(welcome.size()));
        connection->socket->SendAll(packet.data(), static_cast<int>(packet.size()));
        ZV_LOG(u"GameServer: Accepted a machine [NetworkID=%u] [Connection=%d].\n", id, connection->serverIndex);
        connections.push_back(std::move(connection));
    }
    const uint32_t now = Platform::TimeGetTime();
    // By index: a handled packet may make the server send, never accept.
    for (size_t i = 0; i < connections.size(); ++i) {
        Connection& connection = *connections[i];
        if (!IsOpen(connection.socket)) continue;
        const bool open = ReadInto(*connection.socket, connection.inbox);
        const bool readable = ExtractPackets(connection.inbox, [&](const uint8_t* data, int size) {
            if (IsOpen(connection.socket)) HandleServerPacket(connection, data, size);
        });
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
        // The server may have closed it over what it sent (a wrong password).
        if (!IsOpen(connection.socket)) continue;
        if (now - connection.lastPingTime >= kPingPeriodMilliseconds) {
            connection.lastPingTime = now;
            uint8_t stamp[4];
            ArchiveBytes::Store32(stamp, now);
            const std::vector<uint8_t> ping = BuildPacket(PacketId::Ping, stamp, 4);
            if (!connection.socket->SendAll(ping.data(), static_cast<int>(ping.size()))) CloseConnection(connection);
        }
    }
}

void SocketTransport::HandleServerPacket(Connection& connection, const uint8_t* data, int size) {
    const uint32_t id = ArchiveBytes::Load32(data);
    if (id == PacketId::Pong) {
        if (size != kPacketHeaderSize + 4) {
            ZV_LOG(u"GameServer: Dropped a malformed round-trip answer [Connection=%d].\n", connection.serverIndex);
            return;
        }
        const uint32_t sent = ArchiveBytes::Load32(data + kPacketHeaderSize);
        const uint32_t elapsed = Platform::TimeGetTime() - sent;
        // An answer to a stamp this server never sent would give a huge value: ignore it.
        if (elapsed > 60000u) return;
        network.GetGameServer().SetConnectionLatency(connection.serverIndex, static_cast<float>(elapsed) / 1000.0f);
        return;
    }
    if (id == PacketId::JoinAccepted || id == PacketId::Ping) {
        ZV_LOG(u"GameServer: Dropped a server packet sent by a client [Connection=%d].\n", connection.serverIndex);
        return;
    }
    network.GetGameServer().OnPacketReceived(connection.serverIndex, data, size);
}

void SocketTransport::PollClient() {
    // The game disconnected its client: the socket goes too.
    if (network.GetGameClient().GetConnectStatus() == GameClient::Disconnected) {
        ReleaseClient(u"The game disconnected its client.");
        clientInbox.clear();
        return;
    }
    const bool open = ReadInto(*client.GetSocket(), clientInbox);
    const bool readable = ExtractPackets(clientInbox, [&](const uint8_t* data, int size) {
        if (client.IsConnected()) HandleClientPacket(data, size);
    });
    if (!readable || !open) {
        ZV_LOG(readable ? u"GameClient: The server closed the connection.\n"
                        : u"GameClient: Disconnected.  The server's stream holds an impossible packet size.\n");
        ReleaseClient();
        clientInbox.clear();
        network.GetGameClient().Disconnect();
    }
}

void SocketTransport::HandleClientPacket(const uint8_t* data, int size) {
    const uint32_t id = ArchiveBytes::Load32(data);
    GameClient& gameClient = network.GetGameClient();
    if (id == PacketId::JoinAccepted) {
        GameInfo info;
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
        const std::vector<uint8_t> pong = BuildPacket(PacketId::Pong, data + kPacketHeaderSize, 4);
        client.GetSocket()->SendAll(pong.data(), static_cast<int>(pong.size()));
        return;
    }
    if (gameClient.GetConnectStatus() != GameClient::Connected) {
        ZV_LOG(u"GameClient: Dropped a packet before the server accepted this machine.\n");
        return;
    }
    gameClient.OnPacketReceived(data, size);
}

}  // namespace Zorv
