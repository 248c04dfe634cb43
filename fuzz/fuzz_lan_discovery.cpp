// Arbitrary bytes as a datagram of the local-network game discovery, sent over the loopback
// address to this process's own broadcast client (as a hosting machine's answer) and
// broadcast server (as a query), each read by its poll; and the bytes as an answer read
// directly. The client's list of games stays within its bound. Nothing may crash, hang or
// leak.
#include <cstddef>
#include <cstdint>

#include "engine/network/game_broadcast.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    Fuzz::StartUp();
    static GameBroadcastServer server;
    static GameBroadcastClient client;
    static Platform::Socket sender;
    static const bool opened = [] {
        if (!server.Start(Platform::kLoopbackAddress, 0, u"Fuzzed game name", 6112)) Fuzz::Fail("no broadcast server");
        if (!client.SendRequest(Platform::kLoopbackAddress, server.GetPort())) Fuzz::Fail("no broadcast client");
        if (!sender.OpenDatagram(u"FuzzSender") || !sender.Bind(Platform::kLoopbackAddress, 0)) Fuzz::Fail("no sender");
        return true;
    }();
    (void)opened;

    GameBroadcastResponse response;
    if (GameBroadcastResponse::Parse(data, static_cast<int>(size), response)) {
        for (char16_t c : response.gameName) (void)c;
        if (response.gameName[GameBroadcastResponse::kMaxNameLength] != 0) Fuzz::Fail("a name without its end");
    }
    const int datagramSize = size > static_cast<size_t>(Platform::Socket::kMaxDatagramSize)
                                 ? Platform::Socket::kMaxDatagramSize
                                 : static_cast<int>(size);
    sender.SendTo(data, datagramSize, Platform::kLoopbackAddress, client.GetLocalPort());
    sender.SendTo(data, datagramSize, Platform::kLoopbackAddress, server.GetPort());
    client.Poll();
    server.Poll();
    // The server's answers to a query went to the sender: read and drop them.
    uint8_t buffer[Platform::Socket::kMaxDatagramSize];
    uint32_t from = 0;
    uint16_t fromPort = 0;
    for (int i = 0; i < 64 && sender.ReceiveFrom(buffer, static_cast<int>(sizeof(buffer)), from, fromPort) > 0; ++i) {
    }
    if (static_cast<int>(client.GetResponses().size()) > GameBroadcastClient::kMaxResponses) {
        Fuzz::Fail("the list of games grew past its bound");
    }
    return 0;
}
