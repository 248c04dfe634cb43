/*
 * Finds hosted games over UDP: the client sends a request, a polled server sends its prepared
 * response back to the sender, and the client gathers the responses in a list. Both sides receive
 * only in Poll, which has to be called repeatedly and returns once nothing is waiting. The client
 * keeps its socket between requests, so late answers can still be read until Stop.
 */
#include "engine/network/game_broadcast.h"

#include "engine/archive/value_bytes.h"
#include "engine/debug/assert.h"

namespace Zorv {

namespace {

bool IsLoopback(uint32_t address) { return (address >> 24) == 127; }

}  // namespace

void GameBroadcastResponse::SetGameName(const std::u16string& name) {
    // Every unit is written, so a shorter name leaves no tail of an earlier one. A 20-unit name
    // keeps units 0 to 14, and unit 15 becomes the terminator.
    for (int i = 0; i < kNameUnits; ++i) {
        gameName[i] = i < kMaxNameLength && static_cast<size_t>(i) < name.size() ? name[static_cast<size_t>(i)] : 0;
    }
}

void GameBroadcastResponse::Serialize(uint8_t (&out)[kSize]) const {
    ArchiveBytes::Store32(out, address);
    for (int i = 0; i < kNameUnits; ++i) {
        // Unit i fills bytes 4 + 2i and 5 + 2i, low byte first, so unit 15 ends at byte 35 and the
        // port starts at 36.
        const char16_t c = i < kMaxNameLength ? gameName[i] : 0;
        out[4 + 2 * i] = static_cast<uint8_t>(c & 0xFF);
        out[5 + 2 * i] = static_cast<uint8_t>(c >> 8);
    }
    ArchiveBytes::Store32(out + 36, port);
}

bool GameBroadcastResponse::Parse(const uint8_t* data, int size, GameBroadcastResponse& out) {
    if (data == nullptr || size != kSize) return false;
    GameBroadcastResponse read;
    read.address = ArchiveBytes::Load32(data);
    bool ended = false;
    for (int i = 0; i < kNameUnits; ++i) {
        const char16_t c = static_cast<char16_t>(data[4 + 2 * i] | (data[5 + 2 * i] << 8));
        // Once set, ended stays set: units A, 0, B are read as A, 0, 0. Unit 15 sets it in any
        // case, so the name can be logged as a zero-terminated string.
        ended = ended || c == 0 || i >= kMaxNameLength;
        read.gameName[i] = ended ? 0 : c;
    }
    read.port = ArchiveBytes::Load32(data + 36);
    out = read;
    return true;
}

bool GameBroadcastClient::SendRequest(uint32_t broadcastAddress, uint16_t broadcastPort) {
    SocketSystem& sockets = SocketSystem::Get();
    // A later request reuses the socket and thus its local port. On failure Stop clears the
    // pointer, so the next call starts afresh.
    if (socket == nullptr) {
        socket = sockets.CreateSocket(u"GameBroadcastClient-Socket", nullptr, SocketProtocol::Udp);
        if (!socket->OpenDatagram(u"GameBroadcastClient-Socket") ||
            !socket->Bind(IsLoopback(broadcastAddress) ? Platform::kLoopbackAddress : Platform::kAnyAddress, 0)) {
            Stop();
            return false;
        }
    }
    uint8_t request[4];
    ArchiveBytes::Store32(request, kGameBroadcastRequest);
    return socket->SendTo(request, 4, broadcastAddress, broadcastPort);
}

void GameBroadcastClient::Poll() {
    if (socket == nullptr || !socket->IsOpen()) return;
    for (int n = 0; n < kMaxDatagramsPerPoll; ++n) {
        uint8_t buffer[Platform::Socket::kMaxDatagramSize];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        const int size = socket->ReceiveFrom(buffer, static_cast<int>(sizeof(buffer)), from, fromPort);
        if (size == Platform::Socket::kWouldBlock || size == Platform::Socket::kClosed) return;
        GameBroadcastResponse response;
        if (!GameBroadcastResponse::Parse(buffer, size, response)) {
            ZV_LOG(u"GameBroadcastClient received unknown packet.\n");
            continue;
        }
        // A join goes where the answer came from, never where the answer says.
        response.address = from;
        ZV_LOG(u"Received GameBroadcastResponse: %s - %s\n", SocketSystem::AddressToString(from).CStr(),
               response.gameName);
        // A repeat of a listed address and port keeps its index, and the callback is told that
        // same index. With 32 listed, a repeat still updates its entry, while a new pair is
        // skipped without a callback.
        int index = -1;
        for (size_t i = 0; i < responses.size(); ++i) {
            if (responses[i].address == response.address && responses[i].port == response.port) index = static_cast<int>(i);
        }
        if (index >= 0) {
            responses[static_cast<size_t>(index)] = response;
        } else if (static_cast<int>(responses.size()) < kMaxResponses) {
            responses.push_back(response);
            index = static_cast<int>(responses.size()) - 1;
        } else {
            continue;
        }
        if (callback != nullptr) callback->OnGameBroadcastResponse(responses[static_cast<size_t>(index)], index);
    }
}

void GameBroadcastClient::Stop() {
    if (socket != nullptr) SocketSystem::Get().ReleaseSocket(socket);
    socket = nullptr;
}

bool GameBroadcastServer::Start(uint32_t bindAddress, uint16_t port, const std::u16string& gameName, uint16_t gamePort) {
    Stop();
    response = GameBroadcastResponse();
    // The client replaces this address with the datagram's source, so binding to any local address
    // still leads it to the host.
    response.address = bindAddress;
    response.SetGameName(gameName);
    response.port = gamePort;
    socket = SocketSystem::Get().CreateSocket(u"GameBroadcastServer-Socket", nullptr, SocketProtocol::Udp);
    if (!socket->OpenDatagram(u"GameBroadcastServer-Socket") || !socket->Bind(bindAddress, port)) {
        Stop();
        return false;
    }
    return true;
}

void GameBroadcastServer::Poll() {
    if (!IsOpen()) return;
    for (int n = 0; n < kMaxDatagramsPerPoll; ++n) {
        uint8_t buffer[Platform::Socket::kMaxDatagramSize];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        const int size = socket->ReceiveFrom(buffer, static_cast<int>(sizeof(buffer)), from, fromPort);
        if (size == Platform::Socket::kWouldBlock || size == Platform::Socket::kClosed) return;
        // The size is tested first, so Load32 reads only bytes that were received.
        if (size != 4 || ArchiveBytes::Load32(buffer) != kGameBroadcastRequest) continue;
        uint8_t answer[GameBroadcastResponse::kSize];
        response.Serialize(answer);
        socket->SendTo(answer, GameBroadcastResponse::kSize, from, fromPort);
    }
}

void GameBroadcastServer::Stop() {
    if (socket != nullptr) SocketSystem::Get().ReleaseSocket(socket);
    socket = nullptr;
}

}  // namespace Zorv
