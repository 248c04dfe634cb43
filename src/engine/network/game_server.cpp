/*
 * Runs the hosting side of a game's connections: it admits machines by password, limits wrong
 * attempts and passes the packets of joined machines to the packet handler. Each connection is
 * given a nonce when added, GetGameInfo hands it out, and a join request that matches it marks the
 * slot as joined. The index into the connection list is also the number used with the link, so a
 * closed slot is blanked in place, not erased. Wrong answers are counted per address and in total
 * within time windows.
 */
#include "engine/network/game_server.h"

#include "engine/archive/value_bytes.h"
#include "engine/debug/assert.h"
#include "engine/platform/clock.h"
#include "engine/platform/sockets.h"

namespace Zorv {


GameServer::~GameServer() {
    // Emptied first so that the assertion in Stop finds no open connection. The event handler is
    // not told of machines dropped this way.
    ForgetConnections();
    Stop();
}

void GameServer::Setup(PacketLink* link_) { link = link_; }

void GameServer::Stop() {
    ZV_ASSERT_MSG(GetOpenConnectionCount() == 0, u"m_PlayerSockets.Size() == 0");
    link = nullptr;
    connections.clear();
    joinRequests.clear();
    otherAddresses = JoinRequests{};
    allAddresses = JoinRequests{};
    gameName.clear();
    // The swap leaves the member empty, after which GetGameInfo reports that no password is
    // needed.
    JoinGameRequest wipe;
    wipe.password.swap(password);
}

void GameServer::SetGameInfo(const std::u16string& name, const std::u16string& password_) {
    gameName = name;
    password = password_;
}

void GameServer::OnConnectionClosed(int connectionIndex) {
    // Read before the slot is blanked, since the identifier goes with it. A second call for the
    // same index finds no valid identifier, so a closing reported twice reaches the handler once.
    const NetworkPlayerID id = GetConnectionNetworkPlayerID(connectionIndex);
    RemoveConnection(connectionIndex);
    if (id != kInvalidNetworkPlayerID && eventHandler != nullptr) eventHandler->OnGameServerPlayerDisconnected(id);
}

void GameServer::ForgetConnections() { connections.clear(); }

int GameServer::GetOpenConnectionCount() const {
    int count = 0;
    for (const Connection& c : connections) count += c.isOpen ? 1 : 0;
    return count;
}

GameInfo GameServer::GetGameInfo(int connectionIndex) const {
    GameInfo info;
    info.isPasswordNeeded = !password.empty();
    info.gameName = gameName;
    if (connectionIndex >= 0 && connectionIndex < GetConnectionCount())
        info.nonce = connections[static_cast<size_t>(connectionIndex)].nonce;
    return info;
}

void GameServer::DisconnectPlayer(NetworkPlayerID networkPlayerID) {
    for (int i = 0; i < GetConnectionCount(); ++i) {
        Connection& c = connections[static_cast<size_t>(i)];
        if (!c.isOpen || c.networkPlayerID != networkPlayerID || networkPlayerID == kInvalidNetworkPlayerID) continue;
        // Logged before closing, because OnConnectionClosed blanks the slot that c refers to. The
        // slot keeps its place, so the loop can go on with the next index.
        ZV_LOG(u"Server DisconnectAcceptedSocket Id:%d Name:%s PeerIp:%s\n", c.socketId, c.socketName,
               SocketSystem::AddressToString(c.peerAddress).CStr());
        if (link != nullptr) link->CloseConnection(i);
        OnConnectionClosed(i);
    }
}

void GameServer::SetJoined(int connectionIndex) {
    if (connectionIndex >= 0 && connectionIndex < GetConnectionCount())
        connections[static_cast<size_t>(connectionIndex)].hasJoined = connections[static_cast<size_t>(connectionIndex)].isOpen;
}

bool GameServer::HasJoined(int connectionIndex) const {
    if (connectionIndex < 0 || connectionIndex >= GetConnectionCount()) return false;
    const Connection& c = connections[static_cast<size_t>(connectionIndex)];
    return c.isOpen && c.hasJoined;
}

void GameServer::HandleJoinRequest(int connectionIndex, NetworkPlayerID sender, const uint8_t* payload, int size) {
    JoinGameRequest request;
    if (!JoinGameRequest::Parse(payload, size, request)) {
        ZV_LOG(u"GameServer: Dropped a malformed join request [Connection=%d].\n", connectionIndex);
        return;
    }
    Connection& connection = connections[static_cast<size_t>(connectionIndex)];
    if (connection.hasJoined) {
        ZV_LOG(u"GameServer: Dropped a repeated join request [NetworkID=%u].\n", sender);
        return;
    }
    // Comes before the password check, so a refused request is not compared at all and adds
    // nothing to the failure counts.
    if (!MayCheckJoinRequest(connection.peerAddress)) {
        ZV_LOG(u"GameServer: Refused a join request [NetworkID=%u] [PeerIp=%s].  Too many wrong answers from that "
               u"address or from all.\n",
               sender, SocketSystem::AddressToString(connection.peerAddress).CStr());
        SendJoinResult(connectionIndex, JoinGameResult::RejectedByHost);
        CloseAndRemove(connectionIndex);
        return;
    }
    int result = JoinGameResult::Joined;
    int joined = 0;
    // The requesting machine is not in this count, as one that had joined was turned away above.
    // With kMaxMachines - 1 joined, it takes the last place.
    for (const Connection& c : connections) joined += c.isOpen && c.hasJoined ? 1 : 0;
    // The password is tested before the room, so a full session is reported only to a machine that
    // answered correctly. SessionFull does not count as a failure and leaves the connection open.
    if (!JoinPasswordMatches(password, connection.nonce, request)) {
        result = JoinGameResult::InvalidPassword;
        CountFailedJoin(connection.peerAddress);
    } else if (joined >= kMaxMachines) {
        result = JoinGameResult::SessionFull;
    }
    SendJoinResult(connectionIndex, result);
    // The log names the machine and the result, never what it gave as password.
    ZV_LOG(u"GameServer: Join request [NetworkID=%u] [Result=%d].\n", sender, result);
    // A wrong answer ends the connection: its nonce is never answered twice.
    if (result == JoinGameResult::InvalidPassword) {
        CloseAndRemove(connectionIndex);
        return;
    }
    if (result != JoinGameResult::Joined) return;
    // A machine gone while its answer was sent is never seated.
    if (!connections[static_cast<size_t>(connectionIndex)].isOpen) {
        ZV_LOG(u"GameServer: The machine left before it joined [NetworkID=%u].\n", sender);
        return;
    }
    connections[static_cast<size_t>(connectionIndex)].hasJoined = true;
    if (eventHandler != nullptr) eventHandler->OnGameServerPlayerJoined(sender, request);
}

uint32_t GameServer::Now() const { return clock != nullptr ? clock() : Platform::TimeGetTime(); }

void GameServer::JoinRequests::Renew(uint32_t now, uint32_t window) {
    // Unsigned subtraction survives the clock's wrap: a start of 0xFFFFFF9C and a now of 100 give
    // 200 elapsed. The window runs from its start and is not extended by later attempts.
    if (now - windowStart < window) return;
    windowStart = now;
    count = 0;
}

GameServer::JoinRequests& GameServer::FindJoinRequests(uint32_t address, uint32_t now) {
    // The whole list is searched for the address before an expired record is reused; stopping at
    // the first expired one could give an address two records and split its count.
    JoinRequests* free = nullptr;
    for (JoinRequests& r : joinRequests) {
        if (r.address == address) {
            r.Renew(now, limits.joinWindow);
            return r;
        }
        if (free == nullptr && now - r.windowStart >= limits.joinWindow) free = &r;
    }
    // A record whose window has passed holds nothing: it makes room. A live one is never
    // given up for a new address.
    if (free != nullptr) {
        *free = JoinRequests{address, now, 0};
        return *free;
    }
    if (static_cast<int>(joinRequests.size()) < limits.maxJoinAddresses) {
        joinRequests.push_back({address, now, 0});
        return joinRequests.back();
    }
    // With the list full of live records, addresses without their own share this one count: at a
    // limit of 5, three failures from one and two from another stop both.
    otherAddresses.Renew(now, limits.joinWindow);
    return otherAddresses;
}

bool GameServer::MayCheckJoinRequest(uint32_t address) {
    const uint32_t now = Now();
    allAddresses.Renew(now, limits.joinWindow);
    // Once the total is reached the second test is skipped, so no record is made. Otherwise the
    // lookup may create or renew a record, but its count rises only in CountFailedJoin.
    return allAddresses.count < limits.maxFailedJoins &&
           FindJoinRequests(address, now).count < limits.maxFailedJoinsPerAddress;
}

void GameServer::CountFailedJoin(uint32_t address) {
    const uint32_t now = Now();
    ++FindJoinRequests(address, now).count;
    allAddresses.Renew(now, limits.joinWindow);
    ++allAddresses.count;
}

void GameServer::SendJoinResult(int connectionIndex, int result) {
    uint8_t answer[4];
    ArchiveBytes::Store32(answer, static_cast<uint32_t>(result));
    const std::vector<uint8_t> packet = BuildPacket(PacketId::JoinGameResult, answer, 4);
    link->SendPacket(connectionIndex, packet.data(), static_cast<int>(packet.size()));
}

void GameServer::CloseAndRemove(int connectionIndex) {
    // The link is told while the slot is still filled; the slot is then blanked and the event
    // handler informed, even without a link.
    if (link != nullptr) link->CloseConnection(connectionIndex);
    OnConnectionClosed(connectionIndex);
}

int GameServer::AddConnection(NetworkPlayerID networkPlayerID, int socketId, const Char* socketName,
                              uint32_t peerAddress) {
    Connection c;
    c.networkPlayerID = networkPlayerID;
    c.isOpen = true;
    c.socketId = socketId;
    c.socketName = socketName != nullptr ? socketName : u"";
    c.peerAddress = peerAddress;
    if (!MakeJoinNonce(c.nonce)) ZV_LOG(u"GameServer: The system's random source gave no nonce.\n");
    // Appends and never reuses a blanked slot, so an index keeps its meaning until the list is
    // cleared. Growing the list can move its elements, so no reference into it may be held across
    // this call.
    connections.push_back(c);
    return static_cast<int>(connections.size()) - 1;
}

void GameServer::RemoveConnection(int connectionIndex) {
    if (connectionIndex < 0 || connectionIndex >= GetConnectionCount()) return;
    connections[static_cast<size_t>(connectionIndex)] = Connection{};
}

NetworkPlayerID GameServer::GetConnectionNetworkPlayerID(int connectionIndex) const {
    if (connectionIndex < 0 || connectionIndex >= GetConnectionCount()) return kInvalidNetworkPlayerID;
    const Connection& c = connections[static_cast<size_t>(connectionIndex)];
    return c.isOpen ? c.networkPlayerID : kInvalidNetworkPlayerID;
}

int GameServer::FindConnection(NetworkPlayerID networkPlayerID) const {
    if (networkPlayerID == kInvalidNetworkPlayerID) return -1;
    for (int i = 0; i < GetConnectionCount(); ++i) {
        const Connection& c = connections[static_cast<size_t>(i)];
        if (c.isOpen && c.networkPlayerID == networkPlayerID) return i;
    }
    return -1;
}

float GameServer::GetPlayerLatency(NetworkPlayerID networkPlayerID) const {
    const int index = FindConnection(networkPlayerID);
    return index < 0 ? 0.0f : connections[static_cast<size_t>(index)].latency;
}

void GameServer::SetConnectionLatency(int connectionIndex, float seconds) {
    if (connectionIndex < 0 || connectionIndex >= GetConnectionCount()) return;
    connections[static_cast<size_t>(connectionIndex)].latency = seconds;
}

bool GameServer::Broadcast(uint32_t packetId, const uint8_t* payload, int size) {
    if (!IsSetup()) return false;
    // Built once and sent to each joined machine. The result true means only that the server is
    // set up, even if nobody has joined.
    const std::vector<uint8_t> packet = BuildPacket(packetId, payload, size);
    for (int i = 0; i < GetConnectionCount(); ++i) {
        const Connection& c = connections[static_cast<size_t>(i)];
        if (c.isOpen && c.hasJoined) link->SendPacket(i, packet.data(), static_cast<int>(packet.size()));
    }
    return true;
}

void GameServer::OnPacketReceived(int connectionIndex, const uint8_t* data, int size) {
    // The sender comes from the connection's slot, not from the packet. An index out of range or a
    // closed slot gives the invalid identifier, so past the check below the index can be used
    // directly.
    const NetworkPlayerID sender = GetConnectionNetworkPlayerID(connectionIndex);
    uint32_t packetId = 0;
    const uint8_t* payload = nullptr;
    int payloadSize = 0;
    if (!IsSetup() || sender == kInvalidNetworkPlayerID || !ParsePacket(data, size, packetId, payload, payloadSize)) {
        ZV_LOG(u"GameServer: Dropped a packet [Connection=%d] [Size=%d].\n", connectionIndex, size);
        return;
    }
    if (packetId == PacketId::JoinGameRequest) {
        HandleJoinRequest(connectionIndex, sender, payload, payloadSize);
        return;
    }
    if (!connections[static_cast<size_t>(connectionIndex)].hasJoined) {
        ZV_LOG(u"GameServer: Dropped a packet of a machine that has not joined [NetworkID=%u] [Id=%u].\n", sender,
               packetId);
        return;
    }
    if (packetHandler == nullptr) return;
    PacketOrigin origin;
    origin.kind = PacketOrigin::FromClient;
    origin.sender = sender;
    packetHandler->OnPacketPayload(packetId, payload, payloadSize, origin);
}

}  // namespace Zorv
