// The bounds a host keeps against its peers, over real loopback sockets: sends that never
// wait for a peer, a peer that stops reading dropped after the set time or when its queue
// would overflow while the others are served, connections that never join closed, guesses
// from many addresses held to the set number of checked answers, and a host bound to an
// address other than loopback's first, joined through it. Every time-out runs on a clock the
// test moves, so nothing here depends on the machine's speed; every wait is bounded.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/archive/value_bytes.h"
#include "engine/network/network_system.h"
#include "engine/network/outgoing_queue.h"
#include "engine/network/socket_transport.h"
#include "engine/platform/sockets.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// 127.0.0.2 stands for the machine's address on a local network.
constexpr uint32_t kLanAddress = 0x7F000002u;

uint32_t g_Now = 0;
uint32_t FakeClock() { return g_Now; }

class RecordingEvents : public NetworkEventHandler {
public:
    void OnGameClientConnected() override {}
    void OnJoinGameResult(int result) override { results.push_back(result); }
    void OnGameServerPlayerJoined(NetworkPlayerID id, const JoinGameRequest&) override { joined.push_back(id); }
    void OnGameServerPlayerDisconnected(NetworkPlayerID id) override { gone.push_back(id); }
    std::vector<int> results;
    std::vector<NetworkPlayerID> joined, gone;
};

class CountingHandler : public PacketHandler {
public:
    void OnPacketPayload(uint32_t, const uint8_t*, int size, const PacketOrigin&) override {
        ++count;
        bytes += size;
    }
    int count = 0;
    long long bytes = 0;
};

// One machine on the test's clock.
struct Machine {
    explicit Machine(const NetworkLimits& limits, uint32_t hostAddress = Platform::kLoopbackAddress) {
        network.SetHostAddress(hostAddress);
        network.SetLimits(limits);
        network.SetEventHandler(&events);
        network.SetPacketHandler(&handler);
        network.GetGameServer().SetClock(&FakeClock);
        transport.SetClock(&FakeClock);
    }
    ~Machine() {
        transport.Stop();
        network.SetEventHandler(nullptr);
        network.SetPacketHandler(nullptr);
    }
    bool Join(const std::u16string& password = u"") {
        JoinGameRequest request;
        request.name = u"Machine";
        request.password = password;
        return network.GetGameClient().SendJoinGameRequest(request);
    }
    NetworkSystem network;
    SocketTransport transport{network};
    RecordingEvents events;
    CountingHandler handler;
};

// Polls the machines until the condition holds; bounded by a generous time, not a speed.
template <class Condition>
bool PollUntil(const std::vector<Machine*>& machines, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        for (Machine* m : machines) m->transport.Poll();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Moves the clock on and polls until the host has heard every open connection but the
// stalled one answer its round-trip requests.
bool Step(Machine& host, const std::vector<Machine*>& readers, uint32_t milliseconds, int stalledConnection = -1) {
    g_Now += milliseconds;
    std::vector<Machine*> machines{&host};
    machines.insert(machines.end(), readers.begin(), readers.end());
    return PollUntil(machines, [&] {
        const GameServer& server = host.network.GetGameServer();
        for (int i = 0; i < server.GetConnectionCount(); ++i) {
            if (i != stalledConnection && host.transport.GetUnansweredRequestCount(i) > 0) return false;
        }
        return true;
    });
}

NetworkLimits TestLimits() {
    NetworkLimits limits;
    limits.unreadTimeout = 2000;
    limits.joinTimeout = 5000;
    limits.pingPeriod = 500;
    return limits;
}

// A host whose own client has joined.
void HostAndJoinOwnGame(Machine& host) {
    ASSERT_TRUE(host.transport.HostGame(0));
    ASSERT_TRUE(host.transport.JoinOwnGame());
    ASSERT_TRUE(PollUntil({&host}, [&] { return host.network.GetGameClient().GetConnectStatus() == 2; }));
    ASSERT_TRUE(host.Join());
    ASSERT_TRUE(PollUntil({&host}, [&] { return host.network.GetGameClient().GetJoinGameStatus() == 2; }));
}

void JoinHost(Machine& host, Machine& guest, uint32_t address = Platform::kLoopbackAddress) {
    ASSERT_TRUE(guest.transport.JoinGame(host.transport.GetHostPort(), address));
    ASSERT_TRUE(PollUntil({&host, &guest}, [&] { return guest.network.GetGameClient().GetConnectStatus() == 2; }));
    ASSERT_TRUE(guest.Join());
    ASSERT_TRUE(PollUntil({&host, &guest}, [&] { return guest.network.GetGameClient().GetJoinGameStatus() == 2; }));
}

class PeerLimits : public testing::Test {
protected:
    PeerLimits() { g_Now = 100000; }
    ReportRecorder reports;
};

TEST_F(PeerLimits, APeerThatStopsReadingIsDroppedAfterTheSetTimeAndTheOthersPlayOn) {
    const NetworkLimits limits = TestLimits();
    Machine host(limits), reader(limits), stalled(limits);
    HostAndJoinOwnGame(host);
    JoinHost(host, reader);
    JoinHost(host, stalled);
    const NetworkPlayerID stalledID = stalled.network.GetLocalNetworkPlayerID();
    ASSERT_EQ(stalledID, 3u);
    const int stalledConnection = host.network.GetGameServer().FindConnection(stalledID);
    // From now on the stalled machine is never polled: it reads nothing and answers nothing.
    // The others answer each round-trip request as the clock moves a period at a time.
    const uint8_t grant[4] = {1, 2, 3, 4};
    uint32_t moved = 0;
    while (moved + limits.pingPeriod <= limits.unreadTimeout) {
        ASSERT_TRUE(host.network.GetGameServer().Broadcast(PacketId::GameCommand, grant, 4));
        ASSERT_TRUE(Step(host, {&reader}, limits.pingPeriod, stalledConnection));
        moved += limits.pingPeriod;
        ASSERT_TRUE(host.network.IsPlayerConnectedToServer(stalledID)) << "dropped after " << moved << " ms";
    }
    // The first unanswered request went out a period after the stall: just past the set time
    // from it the machine is dropped as a leaver, and only that one.
    ASSERT_TRUE(Step(host, {&reader}, limits.pingPeriod + 1, stalledConnection));
    EXPECT_FALSE(host.network.IsPlayerConnectedToServer(stalledID));
    EXPECT_EQ(host.events.gone, (std::vector<NetworkPlayerID>{stalledID}));
    EXPECT_TRUE(host.network.IsPlayerConnectedToServer(1));
    EXPECT_TRUE(host.network.IsPlayerConnectedToServer(2));
    bool logged = false;
    for (const auto& line : reports.Logs()) logged = logged || line.find(u"round-trip request for too long") != std::u16string::npos;
    EXPECT_TRUE(logged);
    // The others are still served, in order.
    const int before = reader.handler.count;
    ASSERT_TRUE(host.network.GetGameServer().Broadcast(PacketId::GameCommand, grant, 4));
    ASSERT_TRUE(PollUntil({&host, &reader}, [&] { return reader.handler.count == before + 1; }));
    EXPECT_EQ(reader.handler.count, host.handler.count);
    EXPECT_TRUE(reports.Asserts().empty());
    reports.Clear();
}

TEST_F(PeerLimits, APeerWhoseQueueWouldOverflowIsDroppedAndSendingNeverWaits) {
    NetworkLimits limits = TestLimits();
    limits.maxQueuedBytes = 2 << 20;
    Machine host(limits), reader(limits), stalled(limits);
    HostAndJoinOwnGame(host);
    JoinHost(host, reader);
    JoinHost(host, stalled);
    const NetworkPlayerID stalledID = stalled.network.GetLocalNetworkPlayerID();
    const int readerConnection = host.network.GetGameServer().FindConnection(2);
    ASSERT_GE(readerConnection, 0);
    // Far more than the system's buffers and the queue hold together; each broadcast returns
    // at once whatever the stalled machine does. The clock stands still: only the queue's
    // bound can drop it.
    const std::vector<uint8_t> payload(256 * 1024, 0x5A);
    constexpr int kBroadcasts = 120;
    for (int i = 0; i < kBroadcasts; ++i) {
        ASSERT_TRUE(host.network.GetGameServer().Broadcast(PacketId::GameCommand, payload.data(),
                                                           static_cast<int>(payload.size())));
        const int stalledConnection = host.network.GetGameServer().FindConnection(stalledID);
        if (stalledConnection >= 0) {
            EXPECT_LE(host.transport.GetQueuedBytes(stalledConnection), limits.maxQueuedBytes);
        }
        ASSERT_TRUE(PollUntil({&host, &reader}, [&] {
            return host.transport.GetQueuedBytes(readerConnection) == 0 && host.transport.GetQueuedBytes(-1) == 0;
        })) << i;
    }
    EXPECT_FALSE(host.network.IsPlayerConnectedToServer(stalledID));
    EXPECT_EQ(host.events.gone, (std::vector<NetworkPlayerID>{stalledID}));
    bool logged = false;
    for (const auto& line : reports.Logs()) logged = logged || line.find(u"queue of unsent bytes is full") != std::u16string::npos;
    EXPECT_TRUE(logged);
    // The reader got every broadcast.
    ASSERT_TRUE(PollUntil({&host, &reader}, [&] { return reader.handler.count == kBroadcasts; }));
    EXPECT_EQ(reader.handler.bytes, static_cast<long long>(kBroadcasts) * static_cast<long long>(payload.size()));
    EXPECT_TRUE(host.network.IsPlayerConnectedToServer(2));
    EXPECT_TRUE(reports.Asserts().empty());
    reports.Clear();
}

TEST_F(PeerLimits, AConnectionThatNeverJoinsIsClosedAfterTheSetTimeAndAJoinedOneStays) {
    const NetworkLimits limits = TestLimits();
    Machine host(limits), guest(limits), idle(limits);
    HostAndJoinOwnGame(host);
    JoinHost(host, guest);
    // Connected and accepted, but it never sends its join request (it does answer the
    // round-trip requests: it reads).
    ASSERT_TRUE(idle.transport.JoinGame(host.transport.GetHostPort()));
    ASSERT_TRUE(PollUntil({&host, &idle}, [&] { return idle.network.GetGameClient().GetConnectStatus() == 2; }));
    const NetworkPlayerID idleID = idle.network.GetLocalNetworkPlayerID();
    for (uint32_t moved = limits.pingPeriod; moved <= limits.joinTimeout; moved += limits.pingPeriod) {
        ASSERT_TRUE(Step(host, {&guest, &idle}, limits.pingPeriod));
        ASSERT_TRUE(host.network.IsPlayerConnectedToServer(idleID)) << moved;
    }
    ASSERT_TRUE(Step(host, {&guest, &idle}, limits.pingPeriod));
    EXPECT_FALSE(host.network.IsPlayerConnectedToServer(idleID));
    ASSERT_TRUE(PollUntil({&host, &idle}, [&] { return idle.network.GetGameClient().GetConnectStatus() == 0; }));
    EXPECT_TRUE(host.network.IsPlayerConnectedToServer(2));
    EXPECT_EQ(guest.network.GetGameClient().GetConnectStatus(), 2);
    reports.Clear();
}

TEST_F(PeerLimits, AnUnjoinedConnectionHearsNoBroadcast) {
    const NetworkLimits limits = TestLimits();
    Machine host(limits), outsider(limits);
    HostAndJoinOwnGame(host);
    ASSERT_TRUE(outsider.transport.JoinGame(host.transport.GetHostPort()));
    ASSERT_TRUE(PollUntil({&host, &outsider}, [&] { return outsider.network.GetGameClient().GetConnectStatus() == 2; }));
    const uint8_t secret[6] = {'l', 'o', 'b', 'b', 'y', '!'};
    ASSERT_TRUE(host.network.GetGameServer().Broadcast(PacketId::GameCommand, secret, 6));
    // The host's own client hears it; the outsider, polled as long, does not.
    ASSERT_TRUE(PollUntil({&host, &outsider}, [&] { return host.handler.count == 1; }));
    for (int i = 0; i < 20; ++i) outsider.transport.Poll();
    EXPECT_EQ(outsider.handler.count, 0);
    reports.Clear();
}

TEST_F(PeerLimits, AHostBoundToAnotherAddressIsJoinedThroughItAndItsOwnClientToo) {
    const NetworkLimits limits = TestLimits();
    Machine host(limits, kLanAddress), guest(limits), astray(limits);
    HostAndJoinOwnGame(host);
    EXPECT_EQ(host.transport.GetOwnGameAddress(), kLanAddress);
    EXPECT_EQ(host.transport.GetClientSocketText().CStr(),
              std::u16string(u"127.0.0.2:") + StringConvert::FromUtf8(std::to_string(host.transport.GetHostPort())));
    JoinHost(host, guest, kLanAddress);
    EXPECT_TRUE(host.network.IsPlayerConnectedToServer(2));
    // Nothing listens on that port at the first loopback address.
    EXPECT_FALSE(astray.transport.JoinGame(host.transport.GetHostPort(), Platform::kLoopbackAddress));
    reports.Clear();
}

// A raw machine at a chosen source address that answers the host's nonce with a password.
class Guesser {
public:
    Guesser(uint32_t source, uint16_t port) {
        handle = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(source);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(Platform::kLoopbackAddress);
        ok = handle >= 0 && ::bind(handle, reinterpret_cast<sockaddr*>(&from), sizeof(from)) == 0 &&
             ::connect(handle, reinterpret_cast<sockaddr*>(&to), sizeof(to)) == 0 &&
             ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL, 0) | O_NONBLOCK) == 0;
    }
    ~Guesser() {
        if (handle >= 0) ::close(handle);
    }
    // Reads what arrived; a whole packet of the id gives its payload.
    bool TakePacket(uint32_t id, std::vector<uint8_t>& payload) {
        uint8_t buffer[4096];
        const ssize_t n = ::recv(handle, buffer, sizeof(buffer), 0);
        if (n > 0) inbox.insert(inbox.end(), buffer, buffer + n);
        if (n == 0) closed = true;
        while (inbox.size() >= 8) {
            const uint32_t size = ArchiveBytes::Load32(inbox.data() + 4);
            if (size < 8 || inbox.size() < size) return false;
            const uint32_t got = ArchiveBytes::Load32(inbox.data());
            std::vector<uint8_t> body(inbox.begin() + 8, inbox.begin() + size);
            inbox.erase(inbox.begin(), inbox.begin() + size);
            if (got == id) {
                payload = body;
                return true;
            }
        }
        return false;
    }
    void Send(const std::vector<uint8_t>& packet) const {
        ASSERT_EQ(::send(handle, packet.data(), packet.size(), MSG_NOSIGNAL), static_cast<ssize_t>(packet.size()));
    }
    bool ok = false;
    bool closed = false;

private:
    int handle = -1;
    std::vector<uint8_t> inbox;
};

// One wrong guess from the source address: the host's answer (-1 when none came).
int Guess(Machine& host, uint32_t source) {
    Guesser guesser(source, host.transport.GetHostPort());
    EXPECT_TRUE(guesser.ok);
    std::vector<uint8_t> welcome, answer;
    if (!PollUntil({&host}, [&] { return guesser.TakePacket(PacketId::JoinAccepted, welcome); })) return -1;
    GameInfo info;
    if (welcome.size() < 8 || !GameInfo::Parse(welcome.data() + 8, static_cast<int>(welcome.size()) - 8, info)) return -1;
    JoinGameRequest request;
    request.name = u"Guess";
    request.password = u"not-it";
    const std::vector<uint8_t> body = request.Serialize(info.nonce);
    guesser.Send(BuildPacket(PacketId::JoinGameRequest, body.data(), static_cast<int>(body.size())));
    if (!PollUntil({&host}, [&] { return guesser.TakePacket(PacketId::JoinGameResult, answer) || guesser.closed; }))
        return -1;
    return answer.size() == 4 ? static_cast<int>(ArchiveBytes::Load32(answer.data())) : -1;
}

TEST_F(PeerLimits, AThousandGuessesFromAHundredAddressesGetAtMostTheSetNumberChecked) {
    struct Case {
        const char* what;
        int maxFailedJoins;
        int maxJoinAddresses;
        int checkedAtMost;
    };
    // The overall rate holds however many addresses there are; without it, the addresses
    // beyond the remembered ones share a record and cannot wipe one.
    const Case cases[] = {
        {"overall limit", 30, 64, 30},
        {"addresses beyond the table share one record", 100000, 16, 16 * 10 + 10},
    };
    for (const Case& c : cases) {
        NetworkLimits limits = TestLimits();
        limits.maxFailedJoins = c.maxFailedJoins;
        limits.maxJoinAddresses = c.maxJoinAddresses;
        limits.maxFailedJoinsPerAddress = 10;
        Machine host(limits);
        ASSERT_TRUE(host.transport.HostGame(0));
        host.network.GetGameServer().SetGameInfo(u"Locked", u"the-password");
        int checked = 0, refused = 0;
        for (int i = 0; i < 1000; ++i) {
            const int result = Guess(host, kLanAddress + static_cast<uint32_t>(i % 100));
            checked += result == JoinGameResult::InvalidPassword ? 1 : 0;
            refused += result == JoinGameResult::RejectedByHost ? 1 : 0;
        }
        EXPECT_LE(checked, c.checkedAtMost) << c.what;
        EXPECT_EQ(checked + refused, 1000) << c.what;
        EXPECT_TRUE(host.events.joined.empty()) << c.what;
        // The clock moves a window on: the address may be checked again.
        g_Now += limits.joinWindow;
        EXPECT_EQ(Guess(host, kLanAddress), JoinGameResult::InvalidPassword) << c.what;
        reports.Clear();
    }
}

TEST(OutgoingQueueTest, PushesBeyondTheLimitAreRefusedWholeAndTheWaitingTimeCountsFromTheLastMove) {
    OutgoingQueue queue;
    const std::vector<uint8_t> bytes(100, 7);
    EXPECT_EQ(queue.GetWaitingTime(50), 0u);
    EXPECT_TRUE(queue.Push(bytes.data(), 100, 150, 10));
    EXPECT_FALSE(queue.Push(bytes.data(), 51, 150, 20));
    EXPECT_EQ(queue.GetSize(), 100);
    EXPECT_TRUE(queue.Push(bytes.data(), 50, 150, 30));
    EXPECT_EQ(queue.GetSize(), 150);
    // Queued at 10, never written: waiting since then.
    EXPECT_EQ(queue.GetWaitingTime(40), 30u);
    // A closed socket takes nothing and says so.
    Platform::Socket closed;
    EXPECT_FALSE(queue.Flush(closed, 50));
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetWaitingTime(1000), 0u);
}

}  // namespace
}  // namespace Zorv::Testing
