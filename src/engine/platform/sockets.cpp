/*
 * Wraps IPv4 TCP and UDP sockets and keeps the list of those the engine owns. Addresses and ports
 * are in host byte order outside and turned to network order only at the system calls. A Socket
 * holds one descriptor, with -1 for closed, and is non-blocking once opened, so its owner polls
 * it. SocketSystem creates or accepts sockets, gives them ids and callbacks, and deletes them in
 * two steps: ReleaseSocket closes at once, and the next Update frees the object.
 */
#include "engine/platform/sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "engine/core/core.h"
#include "engine/debug/assert.h"

namespace Zorv {

namespace Platform {

namespace {

bool MakeNonBlocking(int handle) {
    // The flags are read first so that setting O_NONBLOCK keeps the others.
    const int flags = fcntl(handle, F_GETFL, 0);
    return flags >= 0 && fcntl(handle, F_SETFL, flags | O_NONBLOCK) == 0;
}

sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(address);
    return a;
}

void NoDelay(int handle) {
    const int on = 1;
    // Turns off the delay that gathers small writes into larger packets. The result is not
    // checked, as the connection works without the option.
    setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

FixedString<32> AddressAndPort(uint32_t address, uint16_t port) {
    FixedString<32> text;
    text.Format(u"%s:%d", SocketSystem::AddressToString(address).CStr(), static_cast<int>(port));
    return text;
}

}  // namespace

Socket::Socket(Socket&& other) noexcept
    : handle(other.handle),
      name(other.name),
      protocol(other.protocol),
      id(other.id),
      peerAddress(other.peerAddress),
      peerPort(other.peerPort),
      callback(other.callback) {
    // The source gives up the descriptor; otherwise closing both objects would close the same
    // number twice, perhaps after the system had given it to another file.
    other.handle = -1;
}

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        // The target's own descriptor is closed before it is overwritten, or it would leak. The id
        // and callback of the target stay as they are.
        Close();
        handle = other.handle;
        name = other.name;
        protocol = other.protocol;
        peerAddress = other.peerAddress;
        peerPort = other.peerPort;
        other.handle = -1;
    }
    return *this;
}

void Socket::Close() {
    if (handle >= 0) ::close(handle);
    handle = -1;
}

bool Socket::Listen(uint32_t listenAddress, uint16_t port, const Char* name_) {
    Close();
    name = name_;
    protocol = SocketProtocol::Tcp;
    handle = ::socket(AF_INET, SOCK_STREAM, 0);
    if (handle < 0) return false;
    const int on = 1;
    // Lets a restarted program bind the port while connections of its former run are still winding
    // down.
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address = MakeAddress(listenAddress, port);
    // The steps run in this order and stop at the first failure. The listener is non-blocking so
    // that Accept returns at once when nobody is waiting.
    if (::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(handle, 16) != 0 ||
        !MakeNonBlocking(handle)) {
        Close();
        return false;
    }
    return true;
}

uint16_t Socket::GetLocalPort() const {
    // After binding to port 0 this tells which port the system chose. 0 means closed or failed.
    if (handle < 0) return 0;
    sockaddr_in address{};
    socklen_t size = sizeof(address);
    if (::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    return ntohs(address.sin_port);
}

Socket Socket::Accept(const Char* name_) {
    Socket accepted;
    if (handle < 0) return accepted;
    sockaddr_in peer{};
    socklen_t size = sizeof(peer);
    const int h = ::accept(handle, reinterpret_cast<sockaddr*>(&peer), &size);
    // No waiting connection and a real error look the same to the caller: a socket that is not
    // open.
    if (h < 0) return accepted;
    // The accepted descriptor is made non-blocking by itself; on Linux it does not inherit that
    // from the listener.
    if (!MakeNonBlocking(h)) {
        ::close(h);
        return accepted;
    }
    NoDelay(h);
    accepted.handle = h;
    accepted.name = name_;
    accepted.protocol = SocketProtocol::Tcp;
    accepted.peerAddress = ntohl(peer.sin_addr.s_addr);
    accepted.peerPort = ntohs(peer.sin_port);
    return accepted;
}

bool Socket::Connect(uint16_t port, uint32_t address_, const Char* name_) {
    Close();
    name = name_;
    protocol = SocketProtocol::Tcp;
    handle = ::socket(AF_INET, SOCK_STREAM, 0);
    if (handle < 0) return false;
    sockaddr_in address = MakeAddress(address_, port);
    // The connect runs while the socket still blocks, so the call waits until the connection
    // stands or fails. Only then is it made non-blocking; the other order would make connect
    // report "in progress" as a failure.
    if (::connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || !MakeNonBlocking(handle)) {
        Close();
        return false;
    }
    NoDelay(handle);
    peerAddress = address_;
    peerPort = port;
    return true;
}

bool Socket::OpenDatagram(const Char* name_) {
    Close();
    name = name_;
    protocol = SocketProtocol::Udp;
    handle = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (handle < 0) return false;
    const int on = 1;
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    // The system refuses to send to a broadcast address without this option.
    setsockopt(handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
    if (!MakeNonBlocking(handle)) {
        Close();
        return false;
    }
    return true;
}

bool Socket::Bind(uint32_t address_, uint16_t port) {
    const FixedString<32> where = AddressAndPort(address_, port);
    ZV_LOG(u"%s binding to %s\n", name, where.CStr());
    sockaddr_in address = MakeAddress(address_, port);
    if (handle < 0 || ::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        // A closed socket never reaches bind, so errno would be stale and EBADF is named instead.
        // The text is made before logging, which could change errno.
        const FixedString<256> reason(StringConvert::FromUtf8(std::strerror(handle < 0 ? EBADF : errno)).c_str());
        ZV_LOG(u"Failed to bind socket: %s\n", reason.CStr());
        return false;
    }
    // The port is read back because a request for port 0 is bound to one the system picks.
    const FixedString<32> bound = AddressAndPort(address_, GetLocalPort());
    ZV_LOG(u"%s now bound to %s\n", name, bound.CStr());
    return true;
}

bool Socket::OpenBroadcastDatagram(uint16_t port, const Char* name_) {
    if (!OpenDatagram(name_)) return false;
    if (!Bind(kAnyAddress, port)) {
        Close();
        return false;
    }
    return true;
}

int Socket::Send(const uint8_t* data, int size) {
    // An empty send on an open socket is valid, even with null data, and returns 0.
    if (handle < 0 || size < 0 || (size > 0 && data == nullptr)) return kClosed;
    int sent = 0;
    // Bounded: each turn either moves bytes or ends the call.
    while (sent < size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal that
        // would end the process. The result may be less than size: if 600 of 1000 bytes fit, 600
        // is returned and the caller must keep the other 400.
        const ssize_t n = ::send(handle, data + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<int>(n);
            continue;
        }
        // A full buffer or a signal: the rest waits for the owner's next flush.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return sent;
        return kClosed;
    }
    return sent;
}

int Socket::Receive(uint8_t* buffer, int capacity) {
    if (handle < 0 || buffer == nullptr || capacity <= 0) return kClosed;
    const ssize_t n = ::recv(handle, buffer, static_cast<size_t>(capacity), 0);
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return kWouldBlock;
    // A result of 0 on a TCP stream means the peer has finished sending, so it is reported as
    // closed together with real errors.
    return kClosed;
}

bool Socket::SendTo(const uint8_t* data, int size, uint32_t address_, uint16_t port) {
    ZV_ASSERT_MSG(protocol == SocketProtocol::Udp, u"protocol == SocketProtocol::Udp");
    ZV_ASSERT_MSG(size < kMaxDatagramSize, u"size < 512");
    // The asserted conditions are tested again, so a bad call is refused even where execution goes
    // on after the assertion.
    if (protocol != SocketProtocol::Udp || size >= kMaxDatagramSize || size < 0 || handle < 0) return false;
    if (size > 0 && data == nullptr) return false;
    sockaddr_in address = MakeAddress(address_, port);
    const ssize_t n = ::sendto(handle, data, static_cast<size_t>(size), MSG_NOSIGNAL,
                               reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // A full send buffer also gives false; the datagram is not kept for later.
    return n == size;
}

int Socket::ReceiveFrom(uint8_t* buffer, int capacity, uint32_t& address_, uint16_t& port) {
    if (handle < 0 || buffer == nullptr || capacity <= 0) return kClosed;
    sockaddr_in from{};
    socklen_t size = sizeof(from);
    // MSG_TRUNC: the datagram's full size, so one longer than the buffer is known as such.
    const ssize_t n = ::recvfrom(handle, buffer, static_cast<size_t>(capacity), MSG_TRUNC,
                                 reinterpret_cast<sockaddr*>(&from), &size);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? kWouldBlock : kClosed;
    // The result can exceed the capacity: a 600-byte datagram read into 512 bytes returns 600,
    // with only 512 stored. Callers must compare it with the capacity before using it as a length.
    address_ = ntohl(from.sin_addr.s_addr);
    port = ntohs(from.sin_port);
    // An empty datagram still counts as one: reported as one byte short of anything valid.
    return n == 0 ? capacity + 1 : static_cast<int>(n);
}

}  // namespace Platform

SocketSystem::~SocketSystem() {
    // Released sockets are no longer in the main list, so the queue is freed here and the rest
    // below, each object once.
    Update();
    for (Platform::Socket* socket : sockets) delete socket;
    sockets.Clear();
    listeningSockets.Clear();
}

Platform::Socket* SocketSystem::CreateSocket(const Char* name, SocketEventCallback* callback, SocketProtocol kind) {
    auto* socket = new Platform::Socket();
    socket->name = name != nullptr ? name : u"";
    socket->protocol = kind;
    socket->id = nextId++;
    socket->callback = callback;
    sockets.Add(socket);
    ZV_LOG(u"SocketSystem CreateSocket Id:%d Name:%s PeerIp:%s\n", socket->id, socket->name,
           AddressToString(socket->peerAddress).CStr());
    return socket;
}

Platform::Socket* SocketSystem::AcceptSocket(Platform::Socket& listener, const Char* name,
                                             SocketEventCallback* callback) {
    Platform::Socket accepted = listener.Accept(name);
    // A failed accept uses up no id and adds nothing to the list.
    if (!accepted.IsOpen()) return nullptr;
    auto* socket = new Platform::Socket(std::move(accepted));
    socket->id = nextId++;
    socket->callback = callback;
    sockets.Add(socket);
    ZV_LOG(u"SocketSystem CreateSocket Id:%d Name:%s PeerIp:%s\n", socket->id, socket->name,
           AddressToString(socket->peerAddress).CStr());
    return socket;
}

void SocketSystem::MarkListening(Platform::Socket* socket) {
    if (socket != nullptr && sockets.Contains(socket) && !listeningSockets.Contains(socket)) listeningSockets.Add(socket);
}

void SocketSystem::ReleaseSocket(Platform::Socket* socket) {
    // A second release finds the socket gone from the list and does nothing.
    if (socket == nullptr || !sockets.Contains(socket)) return;
    sockets.Remove(socket);
    listeningSockets.Remove(socket);
    socket->callback = nullptr;
    socket->Close();
    // Deletion waits for Update, so code still holding the pointer, such as a loop over sockets,
    // finds a closed object without a callback. The pointer must not be used after that Update.
    if (!releaseQueue.Contains(socket)) releaseQueue.Add(socket);
}

void SocketSystem::Update() {
    for (Platform::Socket* socket : releaseQueue) delete socket;
    releaseQueue.Clear();
}

FixedString<16> SocketSystem::AddressToString(uint32_t address) {
    FixedString<16> text;
    // The highest byte comes first: 0x7F000001 gives 127.0.0.1. The longest form has 15
    // characters, which with the terminator fills the 16.
    text.Format(u"%d.%d.%d.%d", static_cast<int>((address >> 24) & 0xFF), static_cast<int>((address >> 16) & 0xFF),
                static_cast<int>((address >> 8) & 0xFF), static_cast<int>(address & 0xFF));
    return text;
}

bool SocketSystem::ResolveHostAddress(const Char* text, uint32_t& address) {
    if (text == nullptr || *text == 0) return false;
    const std::string narrow = StringConvert::ToUtf8(text);
    if (narrow.size() > 253) return false;
    in_addr dotted{};
    // A dotted address is answered here without asking the resolver. The output is written only on
    // success.
    if (::inet_pton(AF_INET, narrow.c_str(), &dotted) == 1) {
        address = ntohl(dotted.s_addr);
        return true;
    }
    // Only what a host name may hold goes to the resolver.
    if (narrow.front() == '-' || narrow.front() == '.') return false;
    for (char c : narrow) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                             c == '.';
        if (!allowed) return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // This lookup can block while name servers are asked. Of several addresses found, the first is
    // taken.
    if (::getaddrinfo(narrow.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
    address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return true;
}

SocketSystem& SocketSystem::Get() {
    // Before the core has a system of its own, callers share the local one. The answer can change
    // once the core has one, and sockets are known only to the system that made them.
    if (g_Core != nullptr && g_Core->GetSocketSystem() != nullptr) return *g_Core->GetSocketSystem();
    static SocketSystem own;
    return own;
}

}  // namespace Zorv
