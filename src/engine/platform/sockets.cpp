#include "engine/platform/sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Zorv::Platform {

namespace {

bool MakeNonBlocking(int handle) {
    const int flags = fcntl(handle, F_GETFL, 0);
    return flags >= 0 && fcntl(handle, F_SETFL, flags | O_NONBLOCK) == 0;
}

sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

void NoDelay(int handle) {
    const int on = 1;
    setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

}  // namespace

Socket::Socket(Socket&& other) noexcept : handle(other.handle), name(other.name) { other.handle = -1; }

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        Close();
        handle = other.handle;
        name = other.name;
        other.handle = -1;
    }
    return *this;
}

void Socket::Close() {
    if (handle >= 0) ::close(handle);
    handle = -1;
}

bool Socket::ListenLoopback(uint16_t port, const char* name_) {
    Close();
    name = name_;
    handle = ::socket(AF_INET, SOCK_STREAM, 0);
    if (handle < 0) return false;
    const int on = 1;
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address = LoopbackAddress(port);
    if (::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(handle, 16) != 0 ||
        !MakeNonBlocking(handle)) {
        Close();
        return false;
    }
    return true;
}

uint16_t Socket::GetLocalPort() const {
    if (handle < 0) return 0;
    sockaddr_in address{};
    socklen_t size = sizeof(address);
    if (::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    return ntohs(address.sin_port);
}

Socket Socket::Accept(const char* name_) {
    Socket accepted;
    if (handle < 0) return accepted;
    const int h = ::accept(handle, nullptr, nullptr);
    if (h < 0) return accepted;
    if (!MakeNonBlocking(h)) {
        ::close(h);
        return accepted;
    }
    NoDelay(h);
    accepted.handle = h;
    accepted.name = name_;
    return accepted;
}

bool Socket::ConnectLoopback(uint16_t port, const char* name_) {
    Close();
    name = name_;
    handle = ::socket(AF_INET, SOCK_STREAM, 0);
    if (handle < 0) return false;
    sockaddr_in address = LoopbackAddress(port);
    if (::connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || !MakeNonBlocking(handle)) {
        Close();
        return false;
    }
    NoDelay(handle);
    return true;
}

bool Socket::OpenBroadcastDatagram(uint16_t port, const char* name_) {
    Close();
    name = name_;
    handle = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (handle < 0) return false;
    const int on = 1;
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    setsockopt(handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || !MakeNonBlocking(handle)) {
        Close();
        return false;
    }
    return true;
}

bool Socket::SendAll(const uint8_t* data, int size) {
    if (handle < 0 || size < 0 || (size > 0 && data == nullptr)) return false;
    int sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(handle, data + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<int>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd wait{handle, POLLOUT, 0};
            if (::poll(&wait, 1, 1000) < 0 && errno != EINTR) return false;
            continue;
        }
        return false;
    }
    return true;
}

int Socket::Receive(uint8_t* buffer, int capacity) {
    if (handle < 0 || buffer == nullptr || capacity <= 0) return kClosed;
    const ssize_t n = ::recv(handle, buffer, static_cast<size_t>(capacity), 0);
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return kWouldBlock;
    return kClosed;
}

}  // namespace Zorv::Platform
