// The system's sockets as the game's network layer uses them: stream sockets on the loopback
// address (a listening socket, accepted and connected ones) and the local-network datagram
// socket of the game broadcast server. Every socket is non-blocking; the owner polls. Each
// carries a name for the logs.
#pragma once

#include <cstdint>

namespace Zorv::Platform {

class Socket {
public:
    // The outcome of a receive that did not deliver bytes.
    static constexpr int kWouldBlock = 0;
    static constexpr int kClosed = -1;

    Socket() = default;
    ~Socket() { Close(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;

    bool IsOpen() const { return handle >= 0; }
    void Close();

    // A stream socket listening on 127.0.0.1 at the port (0: any free one); false when the
    // port cannot be bound.
    bool ListenLoopback(uint16_t port, const char* name);
    // The port the socket is bound to; 0 when not bound.
    uint16_t GetLocalPort() const;
    // A connection waiting on a listening socket; an unopened socket when none waits.
    Socket Accept(const char* name);
    // A stream connection to 127.0.0.1 at the port, completed before returning; false when
    // nothing listens there.
    bool ConnectLoopback(uint16_t port, const char* name);
    // A datagram socket bound to the port on every local address with broadcasting allowed.
    bool OpenBroadcastDatagram(uint16_t port, const char* name);

    // Sends all the bytes (waiting while the system's buffer is full); false when the
    // connection is gone.
    bool SendAll(const uint8_t* data, int size);
    // Up to capacity bytes now: their count, kWouldBlock when none is waiting, kClosed when
    // the peer closed the connection or it failed.
    int Receive(uint8_t* buffer, int capacity);

    const char* GetName() const { return name; }

private:
    int handle = -1;
    const char* name = "";
};

}  // namespace Zorv::Platform
