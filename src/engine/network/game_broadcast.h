// Finding games on the local network: a client sends the request value 12 as one datagram to
// the broadcast address at the broadcast port; every hosting machine's broadcast server
// answers with a 40-byte GameBroadcastResponse naming its game and game port. The broadcast
// address is a setting of the network system (255.255.255.255 in a game; the loopback
// address in tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/sockets.h"

namespace Zorv {

// u32 IPv4 address of the host, the game name as 16 UTF-16 units (at most 15 and
// zero-terminated), u32 game port; little-endian.
struct GameBroadcastResponse {
    static constexpr int kSize = 40;
    static constexpr int kNameUnits = 16;
    static constexpr int kMaxNameLength = kNameUnits - 1;

    uint32_t address = 0;
    char16_t gameName[kNameUnits] = {};
    uint32_t port = 0;

    // The name cut to 15 units.
    void SetGameName(const std::u16string& name);
    void Serialize(uint8_t (&out)[kSize]) const;
    // Reads exactly 40 bytes; the name is cut at its 15th unit whatever the bytes say.
    static bool Parse(const uint8_t* data, int size, GameBroadcastResponse& out);
};

// The request value a client sends.
constexpr uint32_t kGameBroadcastRequest = 12;

class GameBroadcastClientCallback {
public:
    virtual void OnGameBroadcastResponse(const GameBroadcastResponse& response, int index) = 0;

protected:
    ~GameBroadcastClientCallback() = default;
};

class GameBroadcastClient {
public:
    // Responses kept at most: a flood of answers cannot grow the list without end.
    static constexpr int kMaxResponses = 32;
    // Datagrams read at most per poll.
    static constexpr int kMaxDatagramsPerPoll = 64;

    explicit GameBroadcastClient(GameBroadcastClientCallback* callback = nullptr) : callback(callback) {}
    ~GameBroadcastClient() { Stop(); }
    GameBroadcastClient(const GameBroadcastClient&) = delete;
    GameBroadcastClient& operator=(const GameBroadcastClient&) = delete;

    // Opens the client's datagram socket (on the loopback address when the broadcast address
    // is a loopback one) and sends the request to the broadcast address at the port.
    bool SendRequest(uint32_t broadcastAddress, uint16_t broadcastPort);
    // Reads the answers waiting: a 40-byte datagram logs "Received GameBroadcastResponse:
    // %s - %s\n", is kept (its address taken from the datagram's source, a repeat of one
    // address and port replacing the earlier one) and told to the callback; any other size
    // logs "GameBroadcastClient received unknown packet.\n".
    void Poll();
    void Stop();

    const std::vector<GameBroadcastResponse>& GetResponses() const { return responses; }
    void ClearResponses() { responses.clear(); }
    // Who hears of the answers; null: nobody.
    void SetCallback(GameBroadcastClientCallback* callback_) { callback = callback_; }
    bool IsOpen() const { return socket != nullptr; }
    // The port the query went out from (where the answers arrive); 0 without a socket.
    uint16_t GetLocalPort() const { return socket != nullptr ? socket->GetLocalPort() : 0; }

private:
    GameBroadcastClientCallback* callback;
    Platform::Socket* socket = nullptr;
    std::vector<GameBroadcastResponse> responses;
};

class GameBroadcastServer {
public:
    static constexpr int kMaxDatagramsPerPoll = 64;

    GameBroadcastServer() = default;
    ~GameBroadcastServer() { Stop(); }
    GameBroadcastServer(const GameBroadcastServer&) = delete;
    GameBroadcastServer& operator=(const GameBroadcastServer&) = delete;

    // Releases any earlier socket, prepares the answer (the game name cut to 15 units, the
    // game port) and binds "GameBroadcastServer-Socket" at the port (0: any free one) on the
    // address (the loopback address in tests, any local address in a game).
    bool Start(uint32_t bindAddress, uint16_t port, const std::u16string& gameName, uint16_t gamePort);
    bool IsOpen() const { return socket != nullptr && socket->IsOpen(); }
    uint16_t GetPort() const { return socket != nullptr ? socket->GetLocalPort() : 0; }
    // Answers every waiting request (a 4-byte datagram holding 12) at its source; anything
    // else is dropped.
    void Poll();
    void Stop();
    const GameBroadcastResponse& GetResponse() const { return response; }

private:
    Platform::Socket* socket = nullptr;
    GameBroadcastResponse response;
};

}  // namespace Zorv
