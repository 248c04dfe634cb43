// A client's stream connection to a server: its socket comes from the socket system and goes
// back to it on disconnection.
#pragma once

#include <cstdint>

#include "engine/platform/sockets.h"

namespace Zorv {

class Client {
public:
    explicit Client(const Char* name) : name(name) {}
    ~Client() { Disconnect(nullptr); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Connects the socket to the IPv4 address at the port (an earlier connection released
    // first); false (disconnected) when nothing answers there.
    bool Connect(uint16_t port, uint32_t address);
    // Releases the socket and marks the client disconnected; a reason, when given, is logged
    // as "Client Disconnect Name:%s Reason:%s\n".
    void Disconnect(const Char* reason);
    bool IsConnected() const { return socket != nullptr && socket->IsOpen(); }
    Platform::Socket* GetSocket() const { return socket; }
    // "%s:%d": the server's address and port; empty while disconnected.
    FixedString<32> GetAddressText() const;

private:
    const Char* name;
    Platform::Socket* socket = nullptr;
};

}  // namespace Zorv
