// The lobby client that never connects, its packets, and the server-migration record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/archive/value_bytes.h"
#include "engine/network/network_system.h"
#include "engine/network/qel_client.h"
#include "support/fake_network.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Checks how the lobby client fails to connect, the exact bytes of the packets it builds, what it
// sends once a fake connection stands in, and how the migration record steers the missing-player
// test. Each packet opens with two 32-bit words, its id and its total size, so the tests read the
// id at offset 0, the size at 4 and the fields from 8. NameAt decodes a name field at such an
// offset: 21 UTF-16 units, low byte first, ending early at a zero unit.
std::u16string NameAt(const std::vector<uint8_t>& bytes, size_t at) {
    std::u16string name;
    for (size_t i = 0; i < 21; ++i) {
        const char16_t c = static_cast<char16_t>(bytes[at + 2 * i] | (bytes[at + 2 * i + 1] << 8));
        if (c == 0) break;
        name.push_back(c);
    }
    return name;
}

TEST(QELClientLobby, ConnectReportsNoServiceAndStaysDisconnected) {
    ReportRecorder reports;
    QELClient client;
    EXPECT_FALSE(client.Connect(0x7F000001u, 4000));
    EXPECT_EQ(client.GetState(), QELClient::Disconnected);
    // A refused connection is an expected outcome, so it must leave a log entry without raising an
    // assert.
    EXPECT_FALSE(reports.Logs().empty());
    EXPECT_TRUE(reports.Asserts().empty());
    NetworkSystem network;
    EXPECT_NE(network.GetNetworkMode(), 2);
    // The old entry shows that the list is emptied by the call, not just left without additions.
    std::vector<std::u16string> friends{u"stale"};
    GetLobbyFriendNames(friends);
    EXPECT_TRUE(friends.empty());
}

TEST(QELClientLobby, GameStatusNames) {
    // The array index is the status value, so the order here is part of what is tested.
    const char16_t* names[] = {u"None", u"FindingMatchedGame", u"SettingUpMatchedGameServer",
                               u"WaitingForMatchedGameServer", u"PlayingMatchedGame", u"PlayingCustomGame"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(std::u16string(QELClient::GetGameStatusName(i)), names[i]);
    ReportRecorder reports;
    // 6 is the first value past the names. The result is compared as a pointer because building a
    // std::u16string from null is undefined.
    EXPECT_EQ(QELClient::GetGameStatusName(6), nullptr);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
}

TEST(QELClientLobby, PacketsAreBuiltExactly) {
    const std::vector<uint8_t> remove = QELClient::BuildRemovePlayerPacket(77);
    ASSERT_EQ(remove.size(), 12u);
    EXPECT_EQ(ArchiveBytes::Load32(remove.data()), 103u);
    EXPECT_EQ(ArchiveBytes::Load32(remove.data() + 4), 12u);
    EXPECT_EQ(ArchiveBytes::Load32(remove.data() + 8), 77u);
    const std::vector<uint8_t> rename = QELClient::BuildRenamePacket(u"OldName", u"A name longer than twenty");
    // 8 header bytes plus two 42-byte name fields make 92, which puts the second name at 8 + 42 =
    // 50. The new name is cut to 20 units, leaving the 21st for the terminating zero.
    ASSERT_EQ(rename.size(), 92u);
    EXPECT_EQ(ArchiveBytes::Load32(rename.data()), 26u);
    EXPECT_EQ(ArchiveBytes::Load32(rename.data() + 4), 92u);
    EXPECT_EQ(NameAt(rename, 8), u"OldName");
    EXPECT_EQ(NameAt(rename, 50), u"A name longer than t");
    for (const auto& [packet, id] : {std::pair{QELClient::BuildQuitCustomGamePacket(), 19u},
                                     std::pair{QELClient::BuildMatchedGameReportPacket(), 11u}}) {
        ASSERT_EQ(packet.size(), 736u);
        EXPECT_EQ(ArchiveBytes::Load32(packet.data()), id);
        EXPECT_EQ(ArchiveBytes::Load32(packet.data() + 4), 736u);
    }
    const std::vector<uint8_t> channel = QELClient::BuildChangeChannelPacket(u"General");
    ASSERT_EQ(channel.size(), 50u);
    EXPECT_EQ(ArchiveBytes::Load32(channel.data()), 12u);
    EXPECT_EQ(NameAt(channel, 8), u"General");
    // This name has 21 units. A rename shortens such a name, but a channel change refuses it and
    // returns an empty packet.
    EXPECT_TRUE(QELClient::BuildChangeChannelPacket(u"twenty-one characters").empty());
}

TEST(QELClientLobby, NothingIsSentWhileDisconnected) {
    ReportRecorder reports;
    QELClient client;
    EXPECT_FALSE(client.RemovePlayerFromGame(3));
    EXPECT_FALSE(client.RenameAccount(u"New"));
    EXPECT_FALSE(client.QuitCustomGame());
    EXPECT_FALSE(client.ReportMatchedGame());
    EXPECT_FALSE(client.ChangeChannel(u"General"));
    EXPECT_FALSE(client.AddCharacter(u"Hero"));
    // All six calls fail, yet only four of them raise this assert.
    EXPECT_EQ(reports.CountAsserts(u"IsConnected()"), 4);
    // Connected: sent as built; a character name takes at most 20 units.
    NetworkSystem network;
    FakeNetwork fake(network);
    fake.ConnectLobby();
    QELClient& lobby = *network.GetLobbyClient();
    EXPECT_TRUE(lobby.RemovePlayerFromGame(3));
    EXPECT_TRUE(lobby.ChangeChannel(u"General"));
    EXPECT_FALSE(lobby.ChangeChannel(u"twenty-one characters"));
    // Three calls were made, so a count of two shows that the refused channel name sent nothing.
    ASSERT_EQ(fake.Sent().size(), 2u);
    EXPECT_EQ(fake.Sent()[0].packetId, 103u);
    EXPECT_EQ(fake.Sent()[1].packetId, 12u);
    EXPECT_TRUE(lobby.AddCharacter(u"twenty characters!!!"));
    EXPECT_FALSE(lobby.AddCharacter(u"twenty-one characters"));
}

TEST(GameServerMigration, FlagsResetAndTheMissingPlayerTest) {
    NetworkSystem network;
    FakeNetwork fake(network);
    fake.HostServer(1);
    // Machine 2 is now connected and machine 3 never will be, which the missing-player checks
    // below rely on.
    fake.AcceptClient(2);
    GameServerMigration& migration = network.GetMigration();
    // isNewServer is not set with the other flags, because the first missing-player check needs it
    // to be false.
    migration.isMigrationInProgress = true;
    migration.isWaitingForPlayers = true;
    migration.isCancelRequested = true;
    migration.isReconnectPending = true;
    migration.reconnectTime = 12.5;
    migration.isOldServer = true;
    migration.hasClientQuit = true;
    migration.oldServerPlayerNetworkId = 1;
    migration.newServerPlayerNetworkId = 2;
    migration.ipAddress = 0x7F000001u;
    migration.port = 6112;
    EXPECT_EQ(migration.GetNewServerAddress().port, 6112u);
    // Only on the new server, for a machine in the setup that is not connected.
    network.SetPlayerSetupQuery([](NetworkPlayerID id) { return id == 2 || id == 3; });
    EXPECT_FALSE(network.IsMigratingPlayerMissing(3));
    migration.isNewServer = true;
    EXPECT_TRUE(network.IsMigratingPlayerMissing(3));
    // Machine 2 is in the setup but connected; machine 4 is neither, and being outside the setup
    // is enough for it not to count as missing.
    EXPECT_FALSE(network.IsMigratingPlayerMissing(2));
    EXPECT_FALSE(network.IsMigratingPlayerMissing(4));
    EXPECT_FALSE(network.IsMigratingPlayerMissing(kInvalidNetworkPlayerID));
    migration.Reset();
    EXPECT_FALSE(migration.isMigrationInProgress || migration.isWaitingForPlayers || migration.isCancelRequested ||
                 migration.isReconnectPending || migration.isNewServer || migration.isOldServer ||
                 migration.hasClientQuit);
    EXPECT_EQ(migration.reconnectTime, 0.0);
    EXPECT_EQ(migration.oldServerPlayerNetworkId, kInvalidNetworkPlayerID);
    EXPECT_EQ(migration.ipAddress, 0u);
    // The query still accepts machine 3, so this turns false only because Reset cleared
    // isNewServer.
    EXPECT_FALSE(network.IsMigratingPlayerMissing(3));
    network.SetPlayerSetupQuery(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
