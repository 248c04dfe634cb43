/*
 * Builds the lobby's packets and sends them through an attached PacketLink, and passes relayed
 * blocks on to the packet handler. The static builders make the bytes and touch no state, so they
 * work without a connection; SendPacket then refuses them unless the client is Connected and holds
 * a link. Attach supplies both and Disconnect takes both away. The chat flood check keeps its own
 * list of send times and can end the connection by itself.
 */
#include "engine/network/qel_client.h"

#include "engine/archive/value_bytes.h"
#include "engine/debug/assert.h"
#include "engine/platform/clock.h"

namespace Zorv {

QELClient::~QELClient() { Disconnect(); }

// A null link forces Disconnected whatever state was passed, so Attach never leaves the client
// connected without a link. The link is borrowed: nothing here deletes it.
void QELClient::Attach(PacketLink* link_, int state_) {
    link = link_;
    state = link_ == nullptr ? Disconnected : state_;
}

void QELClient::Disconnect() {
    link = nullptr;
    state = Disconnected;
    gameStatus = None;
}

namespace {

// Writes exactly 42 bytes: 21 units, low byte first, with zeros after the name. A name of 25 units
// is cut to 20, so the last unit stays zero and ends the string; a null name gives zeros
// throughout.
void PutName(std::vector<uint8_t>& out, const Char* name) {
    const int length = name != nullptr ? StringLibrary::GetLength(name) : 0;
    for (int i = 0; i < QELClient::kNameUnits; ++i) {
        const char16_t c = i < length && i < QELClient::kMaxNameLength ? name[i] : 0;
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
}

// The size counts these 8 bytes too, and the caller has to grow the vector to match it.
std::vector<uint8_t> Header(uint32_t id, uint32_t size) {
    std::vector<uint8_t> out(8);
    ArchiveBytes::Store32(out.data(), id);
    ArchiveBytes::Store32(out.data() + 4, size);
    return out;
}

}  // namespace

bool QELClient::Connect(uint32_t address, uint16_t port) {
    ZV_ASSERT_MSG(state == Disconnected, u"GetConnectStatus() == ClientConnectStatus::Disconnected");
    (void)address;
    (void)port;
    ZV_LOG(u"QELClient: No lobby service is configured; staying disconnected.\n");
    return false;
}

const Char* QELClient::GetGameStatusName(int status) {
    switch (status) {
        case None: return u"None";
        case FindingMatchedGame: return u"FindingMatchedGame";
        case SettingUpMatchedGameServer: return u"SettingUpMatchedGameServer";
        case WaitingForMatchedGameServer: return u"WaitingForMatchedGameServer";
        case PlayingMatchedGame: return u"PlayingMatchedGame";
        case PlayingCustomGame: return u"PlayingCustomGame";
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
}

std::vector<uint8_t> QELClient::BuildRemovePlayerPacket(NetworkPlayerID id) {
    std::vector<uint8_t> out = Header(LobbyPacketId::RemovePlayerFromGame, 12);
    out.resize(12);
    ArchiveBytes::Store32(out.data() + 8, id);
    return out;
}

// The size is 8 + 4 * 21 = 92 bytes: the header and two names of 42 bytes each.
std::vector<uint8_t> QELClient::BuildRenamePacket(const Char* currentName, const Char* newName) {
    std::vector<uint8_t> out = Header(LobbyPacketId::RenameAccount, 8 + 4 * kNameUnits);
    PutName(out, currentName);
    PutName(out, newName);
    return out;
}

std::vector<uint8_t> QELClient::BuildQuitCustomGamePacket() {
    std::vector<uint8_t> out = Header(LobbyPacketId::QuitCustomGame, kGameReportSize);
    // The growth fills with zeros, so 728 zero bytes follow the header.
    out.resize(kGameReportSize);
    return out;
}

std::vector<uint8_t> QELClient::BuildMatchedGameReportPacket() {
    std::vector<uint8_t> out = Header(LobbyPacketId::MatchedGameReport, kGameReportSize);
    out.resize(kGameReportSize);
    return out;
}

std::vector<uint8_t> QELClient::BuildChangeChannelPacket(const Char* channel) {
    // A name that is too long is refused here, where PutName would silently cut it; the empty
    // vector is the sign of refusal.
    if (channel == nullptr || StringLibrary::GetLength(channel) > kMaxNameLength) return {};
    std::vector<uint8_t> out = Header(LobbyPacketId::ChangeChannel, 8 + 2 * kNameUnits);
    PutName(out, channel);
    return out;
}

bool QELClient::SendPacket(const std::vector<uint8_t>& packet) {
    ZV_ASSERT_MSG(IsConnected(), u"IsConnected()");
    ZV_ASSERT_MSG(link != nullptr, u"m_Socket != NULL");
    // Tested again after the asserts, so that the call still returns false when execution goes on
    // past them.
    if (!IsConnected() || link == nullptr || packet.empty()) return false;
    link->SendPacket(-1, packet.data(), static_cast<int>(packet.size()));
    return true;
}

bool QELClient::RemovePlayerFromGame(NetworkPlayerID id) { return SendPacket(BuildRemovePlayerPacket(id)); }

bool QELClient::RenameAccount(const Char* newName) {
    if (newName == nullptr || StringLibrary::GetLength(newName) > kMaxNameLength) return false;
    return SendPacket(BuildRenamePacket(accountName.CStr(), newName));
}

bool QELClient::QuitCustomGame() { return SendPacket(BuildQuitCustomGamePacket()); }

bool QELClient::ReportMatchedGame() { return SendPacket(BuildMatchedGameReportPacket()); }

bool QELClient::ChangeChannel(const Char* channel) {
    // Leaves before SendPacket, so its asserts are not reached while disconnected.
    if (!IsConnected()) return false;
    const std::vector<uint8_t> packet = BuildChangeChannelPacket(channel);
    return !packet.empty() && SendPacket(packet);
}

bool QELClient::AddCharacter(const Char* name) {
    if (name == nullptr || *name == 0 || StringLibrary::GetLength(name) > kMaxNameLength) return false;
    // The service would create the character; none is configured.
    return IsConnected() && link != nullptr;
}

bool QELClient::CheckFloodLimit(bool inGame) { return CheckFloodLimit(inGame, Platform::TimeGetTime()); }

// Refused sends are recorded too, so going on sending pushes the count further. In the lobby, with
// a limit of 15, the 16th and 17th sends within the window are refused with a warning and the 18th
// disconnects.
bool QELClient::CheckFloodLimit(bool inGame, uint32_t now) {
    std::vector<uint32_t> kept;
    for (uint32_t t : floodTimes) {
        // The unsigned difference stays right when the clock wraps around. A send exactly 60000 ms
        // old no longer counts.
        if (now - t < kFloodWindowMilliseconds) kept.push_back(t);
    }
    // Never more than the disconnecting count is remembered.
    if (kept.size() > 64) kept.erase(kept.begin(), kept.end() - 64);
    kept.push_back(now);
    floodTimes.swap(kept);
    const int limit = inGame ? kInGameFloodLimit : kLobbyFloodLimit;
    const int count = static_cast<int>(floodTimes.size());
    if (count <= limit) return true;
    if (count <= limit + 2) {
        lastFloodWarning = u"IDSQelFloodWarning";
        ZV_LOG(u"QELClient: Chat flood warning.\n");
        return false;
    }
    ZV_LOG(u"QELClient: Disconnected for flooding the chat.\n");
    Disconnect();
    // A later connection starts with an empty window instead of being refused for the old sends.
    floodTimes.clear();
    return false;
}

void GetLobbyFriendNames(std::vector<std::u16string>& names) { names.clear(); }

bool QELClient::SendPayload(uint32_t packetId, const uint8_t* payload, int size) {
    if (state != Connected || link == nullptr) return false;
    const std::vector<uint8_t> packet = BuildPacket(packetId, payload, size);
    link->SendPacket(-1, packet.data(), static_cast<int>(packet.size()));
    return true;
}

// The origin is built from the arguments, never from the packet's bytes. Without a handler a
// well-formed packet is dropped without a log line.
void QELClient::OnPacketReceived(bool fromHost, NetworkPlayerID sender, const uint8_t* data, int size) {
    uint32_t packetId = 0;
    const uint8_t* payload = nullptr;
    int payloadSize = 0;
    if (state != Connected || !ParsePacket(data, size, packetId, payload, payloadSize)) {
        ZV_LOG(u"QELClient: Dropped a packet [Size=%d].\n", size);
        return;
    }
    if (packetHandler == nullptr) return;
    PacketOrigin origin;
    origin.kind = fromHost ? PacketOrigin::FromServer : PacketOrigin::FromClient;
    origin.sender = sender;
    packetHandler->OnPacketPayload(packetId, payload, payloadSize, origin);
}

}  // namespace Zorv
