/*
 * Opens and closes a client's single stream connection, with the socket pointer as its changing
 * state. Connect starts by releasing any earlier socket, and a failed attempt releases the new one
 * too.
 */
#include "engine/network/client.h"

#include "engine/debug/assert.h"

namespace Zorv {

bool Client::Connect(uint16_t port, uint32_t address) {
    Disconnect(nullptr);
    socket = SocketSystem::Get().CreateSocket(name, nullptr, SocketProtocol::Tcp);
    if (!socket->Connect(port, address, name)) {
        Disconnect(nullptr);
        return false;
    }
    return true;
}

void Client::Disconnect(const Char* reason) {
    // Without a socket there is nothing to do, so Connect and the destructor call this without
    // checking first.
    if (socket == nullptr) return;
    if (reason != nullptr) ZV_LOG(u"Client Disconnect Name:%s Reason:%s\n", name, reason);
    SocketSystem::Get().ReleaseSocket(socket);
    socket = nullptr;
}

FixedString<32> Client::GetAddressText() const {
    FixedString<32> text;
    if (IsConnected()) {
        text.Format(u"%s:%d", SocketSystem::AddressToString(socket->GetPeerAddress()).CStr(),
                    static_cast<int>(socket->GetPeerPort()));
    }
    return text;
}

}  // namespace Zorv
