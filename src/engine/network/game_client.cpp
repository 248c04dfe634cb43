/*
 * Tracks one connection to a game server through two states, the link's status and the progress of
 * joining, and carries packets over it. The game information must be set before a join request
 * goes out, because the request is serialised with the nonce it holds. The server's answer then
 * settles the join state, while other well-formed packets pass to the packet handler.
 */
#include "engine/network/game_client.h"

#include "engine/archive/value_bytes.h"
#include "engine/debug/assert.h"

namespace Zorv {

GameClient::~GameClient() { Disconnect(); }

void GameClient::Attach(PacketLink* link_, int status, NetworkPlayerID serverID) {
    link = link_;
    // A null link means Disconnected whatever status was passed. The join state and game
    // information are left alone here; Disconnect resets them.
    connectStatus = link_ == nullptr ? Disconnected : status;
    serverNetworkPlayerID = serverID;
}

void GameClient::Disconnect() {
    link = nullptr;
    connectStatus = Disconnected;
    joinGameStatus = NotJoined;
    serverNetworkPlayerID = kInvalidNetworkPlayerID;
    gameInfo = GameInfo();
}

void GameClient::OnConnected() {
    if (eventHandler != nullptr) eventHandler->OnGameClientConnected();
}

void GameClient::OnGameInfoReceived() {
    if (eventHandler != nullptr && connectStatus == Connected) eventHandler->OnGameInfoReceived(gameInfo);
}

bool GameClient::SendJoinGameRequest(JoinGameRequest& request) {
    ZV_ASSERT_MSG(connectStatus == Connected,
                  u"g_Game.networkSystem->GetGameClient().GetConnectStatus() == ClientConnectStatus::Connected");
    ZV_ASSERT_MSG(joinGameStatus == NotJoined, u"GetJoinGameStatus() == GameClientJoinGameStatus::NotJoined");
    // Repeats the asserted conditions, adds the link, and wipes the password on refusal as well.
    if (connectStatus != Connected || joinGameStatus != NotJoined || link == nullptr) {
        request.WipePassword();
        return false;
    }
    std::vector<uint8_t> payload = request.Serialize(gameInfo.nonce);
    request.WipePassword();
    // Set before sending, because OnPacketReceived drops a join answer unless the state is
    // Joining.
    joinGameStatus = Joining;
    const bool sent = SendPayload(PacketId::JoinGameRequest, payload.data(), static_cast<int>(payload.size()));
    // The serialised copy held the digest.
    volatile uint8_t* bytes = payload.data();
    for (size_t i = 0; i < payload.size(); ++i) bytes[i] = 0;
    return sent;
}

bool GameClient::SendPayload(uint32_t packetId, const uint8_t* payload, int size) {
    if (connectStatus != Connected || link == nullptr) return false;
    const std::vector<uint8_t> packet = BuildPacket(packetId, payload, size);
    link->SendPacket(-1, packet.data(), static_cast<int>(packet.size()));
    return true;
}

void GameClient::OnPacketReceived(const uint8_t* data, int size) {
    uint32_t packetId = 0;
    const uint8_t* payload = nullptr;
    int payloadSize = 0;
    if (!ParsePacket(data, size, packetId, payload, payloadSize)) {
        ZV_LOG(u"GameClient: Dropped a malformed packet [Size=%d].\n", size);
        return;
    }
    if (packetId == PacketId::JoinGameResult) {
        if (payloadSize != 4 || joinGameStatus != Joining) {
            ZV_LOG(u"GameClient: Dropped an unexpected join answer [Size=%d].\n", payloadSize);
            return;
        }
        const int result = static_cast<int>(ArchiveBytes::Load32(payload));
        // Any result but Joined returns to NotJoined, which allows another request. The state
        // changes before the handler is told, so the handler sees the new one, and a second answer
        // is dropped.
        joinGameStatus = result == JoinGameResult::Joined ? Joined : NotJoined;
        if (eventHandler != nullptr) eventHandler->OnJoinGameResult(result);
        return;
    }
    if (packetHandler == nullptr) return;
    PacketOrigin origin;
    origin.kind = PacketOrigin::FromServer;
    origin.sender = serverNetworkPlayerID;
    packetHandler->OnPacketPayload(packetId, payload, payloadSize, origin);
}

}  // namespace Zorv
