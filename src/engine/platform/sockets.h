// The system's sockets as the game's network layer uses them: stream sockets (a listening
// socket, accepted and connected ones) and datagram sockets (the local-network game
// discovery). Every socket is non-blocking; the owner polls. Each carries a name for the logs.
//
// The socket system (held by the Core) creates, names and releases the sockets the network
// layer uses; a released socket is closed at once, its callback detached, and it is deleted
// at the system's next update.
#pragma once

#include <cstdint>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

enum class SocketProtocol : int { Udp = 0, Tcp = 1 };

class SocketSystem;

namespace Platform {
class Socket;
}

// The owner's side of a socket's events; the socket system detaches it on release.
class SocketEventCallback {
public:
    // A socket's event: its peer closed the connection or it failed.
    static constexpr int kEventClosed = 1;
    virtual void OnSocketEvent(Platform::Socket& socket, int event) = 0;

protected:
    ~SocketEventCallback() = default;
};

namespace Platform {

// An IPv4 address as a number, its first part in the highest byte.
constexpr uint32_t kLoopbackAddress = 0x7F000001u;
constexpr uint32_t kAnyAddress = 0;
constexpr uint32_t kBroadcastAddress = 0xFFFFFFFFu;

class Socket {
public:
    // The outcome of a receive that did not deliver bytes.
    static constexpr int kWouldBlock = 0;
    static constexpr int kClosed = -1;
    // The largest datagram the game sends.
    static constexpr int kMaxDatagramSize = 512;

    Socket() = default;
    ~Socket() { Close(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;

    bool IsOpen() const { return handle >= 0; }
    void Close();

    // A stream socket listening on the IPv4 address (kAnyAddress: every address of the
    // machine) at the port (0: any free one); false when the port cannot be bound.
    bool Listen(uint32_t address, uint16_t port, const Char* name);
    bool ListenLoopback(uint16_t port, const Char* name) { return Listen(kLoopbackAddress, port, name); }
    // The port the socket is bound to; 0 when not bound.
    uint16_t GetLocalPort() const;
    // A connection waiting on a listening socket; an unopened socket when none waits.
    Socket Accept(const Char* name);
    // A stream connection to the IPv4 address at the port, completed before returning;
    // false when nothing listens there.
    bool Connect(uint16_t port, uint32_t address, const Char* name);
    bool ConnectLoopback(uint16_t port, const Char* name) { return Connect(port, kLoopbackAddress, name); }
    // A datagram socket bound to the port on every local address with broadcasting allowed.
    bool OpenBroadcastDatagram(uint16_t port, const Char* name);
    // A datagram socket of this object's name, not bound yet.
    bool OpenDatagram(const Char* name);
    // Binds a datagram socket to the address and port (0: any free one); logs
    // "%s binding to %s\n", then "%s now bound to %s\n" or "Failed to bind socket: %s\n".
    bool Bind(uint32_t address, uint16_t port);

    // Hands the system as many of the bytes as its buffer takes now, never waiting: their
    // count (0 while the buffer is full), kClosed when the connection is gone.
    int Send(const uint8_t* data, int size);
    // Up to capacity bytes now: their count, kWouldBlock when none is waiting, kClosed when
    // the peer closed the connection or it failed.
    int Receive(uint8_t* buffer, int capacity);
    // One datagram to the address and port; a stream socket or a datagram of 512 bytes or
    // more is refused (reported, nothing sent).
    bool SendTo(const uint8_t* data, int size, uint32_t address, uint16_t port);
    // One waiting datagram, cut to the capacity: its full size (which may exceed the
    // capacity), kWouldBlock when none waits, kClosed on failure; the sender's address and port.
    int ReceiveFrom(uint8_t* buffer, int capacity, uint32_t& address, uint16_t& port);

    const Char* GetName() const { return name; }
    SocketProtocol GetProtocol() const { return protocol; }
    int GetId() const { return id; }
    // The peer's address of a connected or accepted stream socket; 0 when none.
    uint32_t GetPeerAddress() const { return peerAddress; }
    uint16_t GetPeerPort() const { return peerPort; }
    SocketEventCallback* GetCallback() const { return callback; }

private:
    friend class ::Zorv::SocketSystem;
    int handle = -1;
    const Char* name = u"";
    SocketProtocol protocol = SocketProtocol::Tcp;
    int id = 0;
    uint32_t peerAddress = 0;
    uint16_t peerPort = 0;
    SocketEventCallback* callback = nullptr;
};

}  // namespace Platform

class SocketSystem {
public:
    SocketSystem() = default;
    ~SocketSystem();
    SocketSystem(const SocketSystem&) = delete;
    SocketSystem& operator=(const SocketSystem&) = delete;

    // A new socket of the kind, not opened yet (its owner listens, connects or binds it);
    // logs "SocketSystem CreateSocket Id:%d Name:%s PeerIp:%s\n".
    Platform::Socket* CreateSocket(const Char* name, SocketEventCallback* callback, SocketProtocol kind);
    // The connection waiting on a listening socket as a socket of this system; null when none.
    Platform::Socket* AcceptSocket(Platform::Socket& listener, const Char* name, SocketEventCallback* callback);
    // Closes the socket, detaches its callback and queues it for deletion at the next
    // update; a socket already queued, or not of this system, is left alone.
    void ReleaseSocket(Platform::Socket* socket);
    // Deletes the sockets released since the last update.
    void Update();

    int GetSocketCount() const { return sockets.Size(); }
    int GetReleaseQueueSize() const { return releaseQueue.Size(); }
    int GetListeningSocketCount() const { return listeningSockets.Size(); }
    // Notes a socket of this system as listening (after it listens).
    void MarkListening(Platform::Socket* socket);

    // The dotted text of an IPv4 address.
    static FixedString<16> AddressToString(uint32_t address);
    // The IPv4 address of a dotted text or a host name; false when it names none.
    static bool ResolveHostAddress(const Char* text, uint32_t& address);

    // The Core's socket system, or the process's own one while no Core exists.
    static SocketSystem& Get();

private:
    // Every live socket, the released ones waiting for deletion, and the listening ones.
    DynamicVector<Platform::Socket*> sockets;
    DynamicVector<Platform::Socket*> releaseQueue;
    DynamicVector<Platform::Socket*> listeningSockets;
    int nextId = 1;
};

}  // namespace Zorv
