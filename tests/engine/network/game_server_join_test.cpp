// The host's answer to join requests against password guessing: a wrong password closes its
// connection (its nonce is never answered twice), and one address, and all together, give
// only so many wrong answers in a window of time; right answers count for nothing, and new
// addresses cannot wipe an address's record. A machine gone while its answer is sent is never
// seated.
#include <gtest/gtest.h>

#include <vector>

#include "engine/archive/value_bytes.h"
#include "engine/network/game_server.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Records what the server sends and which connections it closes.
class RecordingLink : public PacketLink {
public:
    struct Answer {
        int connectionIndex;
        int result;
    };
    void SendPacket(int connectionIndex, const uint8_t* data, int size) override {
        uint32_t id = 0;
        const uint8_t* payload = nullptr;
        int payloadSize = 0;
        ASSERT_TRUE(ParsePacket(data, size, id, payload, payloadSize));
        ASSERT_EQ(id, PacketId::JoinGameResult);
        ASSERT_EQ(payloadSize, 4);
        answers.push_back({connectionIndex, static_cast<int>(ArchiveBytes::Load32(payload))});
    }
    void CloseConnection(int connectionIndex) override { closed.push_back(connectionIndex); }
    std::vector<Answer> answers;
    std::vector<int> closed;
};

// A link whose sends fail and report the connection gone at once, as a socket layer that
// closes on a failed write does.
class FailingLink : public RecordingLink {
public:
    void SendPacket(int connectionIndex, const uint8_t* data, int size) override {
        RecordingLink::SendPacket(connectionIndex, data, size);
        if (server != nullptr) server->OnConnectionClosed(connectionIndex);
    }
    GameServer* server = nullptr;
};

class RecordingEvents : public NetworkEventHandler {
public:
    void OnGameClientConnected() override {}
    void OnJoinGameResult(int) override {}
    void OnGameServerPlayerJoined(NetworkPlayerID id, const JoinGameRequest&) override { joined.push_back(id); }
    void OnGameServerPlayerDisconnected(NetworkPlayerID id) override { gone.push_back(id); }
    std::vector<NetworkPlayerID> joined, gone;
};

uint32_t g_Now = 0;
uint32_t FakeClock() { return g_Now; }

class GameServerJoin : public testing::Test {
protected:
    GameServerJoin() {
        g_Now = 5000;
        server.Setup(&link);
        server.SetEventHandler(&events);
        server.SetClock(&FakeClock);
        server.SetGameInfo(u"Locked", u"swordfish");
    }
    ~GameServerJoin() override {
        for (int i = 0; i < server.GetConnectionCount(); ++i) server.RemoveConnection(i);
        server.Stop();
    }

    // A new connection from the address and its join request with the password.
    int Join(uint32_t address, const std::u16string& password) {
        const int index = server.AddConnection(nextID++, 0, u"Probe", address);
        JoinGameRequest request;
        request.name = u"Guest";
        request.password = password;
        const std::vector<uint8_t> payload = request.Serialize(server.GetGameInfo(index).nonce);
        const std::vector<uint8_t> packet =
            BuildPacket(PacketId::JoinGameRequest, payload.data(), static_cast<int>(payload.size()));
        server.OnPacketReceived(index, packet.data(), static_cast<int>(packet.size()));
        return index;
    }
    int LastResult() const { return link.answers.empty() ? -1 : link.answers.back().result; }

    RecordingLink link;
    RecordingEvents events;
    GameServer server;
    ReportRecorder reports;
    NetworkPlayerID nextID = 2;
};

constexpr uint32_t kAddressA = 0x0A000005u;  // 10.0.0.5
constexpr uint32_t kAddressB = 0x0A000006u;

TEST_F(GameServerJoin, AWrongPasswordIsAnsweredAndItsConnectionClosed) {
    const int index = Join(kAddressA, u"swordfisH");
    ASSERT_EQ(link.answers.size(), 1u);
    EXPECT_EQ(link.answers[0].connectionIndex, index);
    EXPECT_EQ(link.answers[0].result, JoinGameResult::InvalidPassword);
    EXPECT_EQ(link.closed, (std::vector<int>{index}));
    EXPECT_EQ(server.GetConnectionNetworkPlayerID(index), kInvalidNetworkPlayerID);
    EXPECT_EQ(events.gone, (std::vector<NetworkPlayerID>{2u}));
    EXPECT_TRUE(events.joined.empty());

    // A second guess on that connection's nonce is not answered.
    reports.Clear();
    JoinGameRequest again;
    again.name = u"Guest";
    again.password = u"swordfish";
    const std::vector<uint8_t> payload = again.Serialize(JoinNonce{});
    const std::vector<uint8_t> packet =
        BuildPacket(PacketId::JoinGameRequest, payload.data(), static_cast<int>(payload.size()));
    server.OnPacketReceived(index, packet.data(), static_cast<int>(packet.size()));
    EXPECT_EQ(link.answers.size(), 1u);
    EXPECT_EQ(reports.Logs().size(), 1u);

    // The right password on a new connection joins; its connection stays.
    const int right = Join(kAddressA, u"swordfish");
    EXPECT_EQ(LastResult(), JoinGameResult::Joined);
    EXPECT_TRUE(server.HasJoined(right));
    EXPECT_EQ(link.closed.size(), 1u);
    EXPECT_EQ(events.joined, (std::vector<NetworkPlayerID>{3u}));
}

TEST_F(GameServerJoin, OneAddressMakesOnlySoManyRequestsInAWindow) {
    for (int i = 0; i < GameServer::kMaxJoinRequestsPerAddress; ++i) {
        Join(kAddressA, u"guess" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
        EXPECT_EQ(LastResult(), JoinGameResult::InvalidPassword) << i;
    }
    // Beyond the share even the right password is refused unchecked, and the connection goes.
    const int refused = Join(kAddressA, u"swordfish");
    EXPECT_EQ(LastResult(), JoinGameResult::RejectedByHost);
    EXPECT_EQ(link.closed.back(), refused);
    EXPECT_TRUE(events.joined.empty());

    // Another address is not held back.
    Join(kAddressB, u"swordfish");
    EXPECT_EQ(LastResult(), JoinGameResult::Joined);

    // Just before the window ends the address is still refused; once it has passed, it may
    // ask again.
    g_Now += GameServer::kJoinRequestWindowMilliseconds - 1;
    Join(kAddressA, u"swordfish");
    EXPECT_EQ(LastResult(), JoinGameResult::RejectedByHost);
    g_Now += 1;
    Join(kAddressA, u"swordfish");
    EXPECT_EQ(LastResult(), JoinGameResult::Joined);
    EXPECT_EQ(events.joined.size(), 2u);
    reports.Clear();
}

TEST_F(GameServerJoin, TheLimitRemembersABoundedNumberOfAddressesAndSurvivesTheClockWrapping) {
    // More addresses than the table keeps: each still gets its answer.
    for (int i = 0; i < GameServer::kMaxJoinAddresses + 8; ++i) {
        Join(0x0A010000u + static_cast<uint32_t>(i), u"wrong");
        EXPECT_EQ(LastResult(), JoinGameResult::InvalidPassword) << i;
    }
    // The millisecond counter wraps: a window that began before the wrap still ends.
    g_Now = 0xFFFFFFF0u;
    for (int i = 0; i < GameServer::kMaxJoinRequestsPerAddress; ++i) Join(kAddressA, u"wrong");
    Join(kAddressA, u"swordfish");
    EXPECT_EQ(LastResult(), JoinGameResult::RejectedByHost);
    g_Now += GameServer::kJoinRequestWindowMilliseconds;
    Join(kAddressA, u"swordfish");
    EXPECT_EQ(LastResult(), JoinGameResult::Joined);
    reports.Clear();
}

TEST_F(GameServerJoin, RightAnswersCountForNothing) {
    // More right answers from one address than its share of wrong ones: each joins (and
    // leaves, so that the session never fills).
    for (int i = 0; i < 3 * GameServer::kMaxJoinRequestsPerAddress; ++i) {
        const int index = Join(kAddressA, u"swordfish");
        ASSERT_EQ(LastResult(), JoinGameResult::Joined) << i;
        server.OnConnectionClosed(index);
    }
    // Its whole share of wrong answers is still there.
    for (int i = 0; i < GameServer::kMaxJoinRequestsPerAddress; ++i) {
        Join(kAddressA, u"wrong");
        EXPECT_EQ(LastResult(), JoinGameResult::InvalidPassword) << i;
    }
    Join(kAddressA, u"swordfish");
    EXPECT_EQ(LastResult(), JoinGameResult::RejectedByHost);
    reports.Clear();
}

TEST_F(GameServerJoin, NewAddressesCannotWipeARecordAndAllAddressesShareAnOverallLimit) {
    NetworkLimits limits;
    limits.maxFailedJoins = 1000000;
    server.SetLimits(limits);
    for (int i = 0; i < limits.maxFailedJoinsPerAddress; ++i) Join(kAddressA, u"wrong");
    // Many more new addresses than the record keeps, each with a wrong answer.
    for (int i = 0; i < 4 * limits.maxJoinAddresses; ++i) Join(0x0A020000u + static_cast<uint32_t>(i), u"wrong");
    Join(kAddressA, u"swordfish");
    EXPECT_EQ(LastResult(), JoinGameResult::RejectedByHost) << "the address's record was wiped";
    // The addresses beyond the record's room share one share.
    int checked = 0;
    for (int i = 0; i < 4 * limits.maxJoinAddresses; ++i) {
        Join(0x0A030000u + static_cast<uint32_t>(i), u"wrong");
        checked += LastResult() == JoinGameResult::InvalidPassword ? 1 : 0;
    }
    EXPECT_EQ(checked, 0);

    // With an overall limit, however many addresses guess, only that many are checked.
    g_Now += limits.joinWindow;
    limits.maxFailedJoins = 25;
    server.SetLimits(limits);
    checked = 0;
    for (int i = 0; i < 200; ++i) {
        Join(0x0A040000u + static_cast<uint32_t>(i), u"wrong");
        checked += LastResult() == JoinGameResult::InvalidPassword ? 1 : 0;
    }
    EXPECT_EQ(checked, 25);
    // The next window checks again.
    g_Now += limits.joinWindow;
    Join(0x0A050000u, u"swordfish");
    EXPECT_EQ(LastResult(), JoinGameResult::Joined);
    reports.Clear();
}

TEST(GameServerJoinGone, AMachineGoneWhileItsAnswerIsSentIsNeverSeated) {
    ReportRecorder reports;
    FailingLink link;
    RecordingEvents events;
    GameServer server;
    link.server = &server;
    server.Setup(&link);
    server.SetEventHandler(&events);
    server.SetGameInfo(u"Open", u"");
    const int index = server.AddConnection(2, 0, u"Probe", kAddressA);
    JoinGameRequest request;
    request.name = u"Ghost";
    const std::vector<uint8_t> payload = request.Serialize(server.GetGameInfo(index).nonce);
    const std::vector<uint8_t> packet =
        BuildPacket(PacketId::JoinGameRequest, payload.data(), static_cast<int>(payload.size()));
    server.OnPacketReceived(index, packet.data(), static_cast<int>(packet.size()));
    ASSERT_EQ(link.answers.size(), 1u);
    EXPECT_EQ(link.answers[0].result, JoinGameResult::Joined);
    EXPECT_TRUE(events.joined.empty());
    EXPECT_EQ(events.gone, (std::vector<NetworkPlayerID>{2u}));
    EXPECT_FALSE(server.HasJoined(index));
    EXPECT_EQ(server.GetOpenConnectionCount(), 0);
    server.Stop();
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
