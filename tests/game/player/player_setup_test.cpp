// Player setup records: the enumerations, the archive form with its fixed ten slots, and the
// local-player queries on a host and on a connected client.
#include <gtest/gtest.h>

#include <string>

#include "engine/network/network_system.h"
#include "game/player/player_setup.h"
#include "support/fake_network.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A null name becomes "(null)", because building a string from a null pointer is undefined; a
// failed lookup then shows up as an unequal comparison.
std::u16string Str(const Char* s) { return s ? std::u16string(s) : std::u16string(u"(null)"); }

TEST(PlayerSetupEnums, NamesAndTheirGaps) {
    EXPECT_EQ(Str(PlayerSetupSlotStatus::ToString(1)), u"AvailableForFriend");
    EXPECT_EQ(Str(PlayerSetupSlotStatus::ToString(4)), u"Closed");
    EXPECT_EQ(Str(PlayerAIStyle::ToString(4)), u"Economic");
    EXPECT_EQ(Str(PlayerAIDifficulty::ToString(5)), u"Impossible");
    EXPECT_EQ(Str(PlayerAIDifficulty::GetStringID(0)), u"IDS_PLAYERAIDIFFICULTY_EASY");
    EXPECT_EQ(Str(PlayerAIDifficulty::GetStringID(4)), u"IDS_PLAYERAIDIFFICULTY_NIGHTMARE");
    EXPECT_TRUE(PlayerSetupSlotStatus::IsAvailable(PlayerSetupSlotStatus::AvailableForFriend));
    EXPECT_FALSE(PlayerSetupSlotStatus::IsAvailable(PlayerSetupSlotStatus::Closed));
    ReportRecorder reports;
    // A value just outside its enumeration gives a null name and one assert, hence three in all.
    // The results are compared with nullptr directly, since Str would turn the null into text.
    EXPECT_EQ(PlayerSetupSlotStatus::ToString(-1), nullptr);
    EXPECT_EQ(PlayerAIStyle::ToString(5), nullptr);
    EXPECT_EQ(PlayerAIDifficulty::ToString(6), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
}

TEST(PlayerSetup, HostTypes) {
    PlayerSetup setup;
    for (int type = -1; type <= 14; ++type) {
        setup.type = type;
        // Host types are the odd numbers from 1 to 13. The loop also covers -1, the type of a new
        // setup, and 14; neither is a host.
        const bool host = type == 1 || type == 3 || type == 5 || type == 7 || type == 9 || type == 11 || type == 13;
        EXPECT_EQ(setup.IsHost(), host) << type;
    }
}

TEST(PlayerSetup, ANewSetupHasTenDefaultSlots) {
    const PlayerSetup setup;
    EXPECT_EQ(setup.type, -1);
    EXPECT_EQ(setup.gameType, -1);
    EXPECT_EQ(setup.slots.Size(), 10);
    // The last slot is checked as a sample. Its defaults matter wherever a test leaves slots
    // untouched: such a slot is Available and counts as open.
    const PlayerSetupSlot& slot = setup.slots[9];
    EXPECT_TRUE(slot.canBeAvailable);
    EXPECT_EQ(slot.status, PlayerSetupSlotStatus::Available);
    EXPECT_EQ(slot.networkPlayerID, 0u);
    EXPECT_TRUE(slot.isRaceRandom);
    EXPECT_FALSE(slot.isReadyToStart);
    EXPECT_EQ(slot.actualRace.GetIndex(), -1);
    EXPECT_EQ(slot.aiDifficulty, PlayerAIDifficulty::Medium);
    EXPECT_EQ(slot.aiStyle, PlayerAIStyle::Random);
}

// The flags, status, difficulty and style of slot 2 all differ from a new slot's, so that one of
// them lost in the archive shows up as a changed value.
PlayerSetup SampleSetup() {
    PlayerSetup setup;
    setup.type = PlayerSetupType::MultiPlayerLANHostSkirmish;
    setup.gameType = 3;
    PlayerSetupSlot& slot = setup.slots[2];
    slot.canBeAvailable = false;
    slot.status = PlayerSetupSlotStatus::AI;
    slot.defaultAvailableStatus = PlayerSetupSlotStatus::AvailableForFriend;
    // With the top bit set the identifier is negative as an int: 0xF0000001 is 4026531841, and
    // less 4294967296 that gives the -268435455 of the text form.
    slot.networkPlayerID = 0xF0000001u;
    slot.name = u"Kol Vesh";
    slot.actualRace.SetName(u"PlayerTechLoyalist");
    slot.raceIfNotRandom.SetName(u"PlayerPsiRebel");
    slot.isRaceRandom = false;
    slot.isReadyToStart = true;
    slot.colorIndex = 7;
    slot.themeIndex = 11;
    slot.pictureIndex = 3;
    slot.teamIndex = 1;
    slot.aiDifficulty = PlayerAIDifficulty::Nightmare;
    slot.aiStyle = PlayerAIStyle::Defensive;
    return setup;
}

TEST(PlayerSetup, SlotKeysAndNumbersForEnumerations) {
    PlayerSetup setup = SampleSetup();
    // The text is compared as a whole, so it fixes the key names, their order and the numbers of
    // the enumerations: AI is 3, Nightmare 4, Defensive 2. Renumbering one of them would give
    // stored setups another meaning.
    const std::string text = TextOf(setup.slots[2]);
    // The identifier is unsigned; its text form is that of an int.
    EXPECT_EQ(text,
              "canBeAvailable FALSE\nstatus 3\ndefaultAvailableStatus 1\nnetworkPlayerID -268435455\n"
              "name \"Kol Vesh\"\nactualRace \"PlayerTechLoyalist\"\nraceIfNotRandom \"PlayerPsiRebel\"\n"
              "isRaceRandom FALSE\nisReadyToStart TRUE\ncolorIndex 7\nthemeIndex 11\npictureIndex 3\nteamIndex 1\n"
              "aiDifficulty 4\naiStyle 2\n");
}

TEST(PlayerSetup, TypeTenSlotsAndGameTypeRoundTrip) {
    PlayerSetup setup = SampleSetup();
    const std::string text = TextOf(setup);
    // rfind with position 0 can match at the start only, so this checks how the text begins. Slot
    // fields are indented by a tab; the newline right before gameType below shows that it is back
    // at the outer level.
    EXPECT_EQ(text.rfind("type 5\nslotCount 10\nslot\n\tcanBeAvailable TRUE\n", 0), 0u);
    EXPECT_NE(text.find("\ngameType 3\n"), std::string::npos);
    EXPECT_TRUE(RecordRoundTrips(setup));
    PlayerSetup back;
    ASSERT_TRUE(ReadRecordFromText(back, text));
    EXPECT_EQ(TextOf(back), text);
    EXPECT_EQ(std::u16string(back.slots[2].name.CStr()), u"Kol Vesh");
}

TEST(PlayerSetup, AnotherSlotCountIsReportedAndNoSlotBeyondTheTenthIsRead) {
    PlayerSetup two;
    two.slots[0].colorIndex = 4;
    two.slots[1].colorIndex = 5;
    // A stored setup of two slots; the rest keeps what it held.
    std::string text = "type 1\nslotCount 2\n";
    const std::string slot0 = TextOf(two.slots[0]);
    const std::string slot1 = TextOf(two.slots[1]);
    // Turns a slot's text into a nested record: the key "slot", then each line behind a tab. The
    // body has to end with a newline, as the loop looks for one to find where each line stops.
    auto nested = [](const std::string& body) {
        std::string out = "slot\n";
        size_t at = 0;
        while (at < body.size()) {
            const size_t end = body.find('\n', at);
            out += "\t" + body.substr(at, end - at + 1);
            at = end + 1;
        }
        return out;
    };
    text += nested(slot0) + nested(slot1) + "gameType 2\n";
    PlayerSetup setup;
    setup.slots[5].colorIndex = 9;
    ReportRecorder reports;
    EXPECT_TRUE(ReadRecordFromText(setup, text));
    // A wrong count asserts but does not fail the read: the two stored slots are taken, slot 5
    // keeps its 9, and gameType behind them is still read.
    EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1);
    EXPECT_EQ(setup.slots[1].colorIndex, 5);
    EXPECT_EQ(setup.slots[5].colorIndex, 9);
    EXPECT_EQ(setup.gameType, 2);

    // Twelve stored slots: the two extra ones are read past, so "gameType" is still found.
    std::string twelve = "type 1\nslotCount 12\n";
    for (int i = 0; i < 12; ++i) twelve += nested(slot1);
    twelve += "gameType 8\n";
    PlayerSetup big;
    // Without clearing, the assert of the first read would be counted too and make two.
    reports.Clear();
    EXPECT_TRUE(ReadRecordFromText(big, twelve));
    EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1);
    EXPECT_EQ(big.slots[9].colorIndex, 5);
    EXPECT_EQ(big.gameType, 8);
}

// Counts of 2 and 12 are read with an assert; a count of 50 million with no slot data behind it
// has to fail the read and leave a report.
TEST(PlayerSetup, AHostileSlotCountFailsTheRead) {
    const std::string binary = WriteRecordFile(true, [](Archive& a) {
        a.WriteInt(u"type", 1);
        a.WriteInt(u"slotCount", 50000000);
    });
    PlayerSetup setup;
    ReportRecorder reports;
    EXPECT_FALSE(ReadRecordFile(binary, [&](Archive& a) { setup.ReadContents(a); }));
    EXPECT_FALSE(reports.IsEmpty());
}

TEST(PlayerSetup, LocalPlayerOnAHostAndOnAConnectedClient) {
    PlayerSetup setup;
    setup.slots[1].status = PlayerSetupSlotStatus::Human;
    setup.slots[1].networkPlayerID = 11;
    setup.slots[3].status = PlayerSetupSlotStatus::Human;
    setup.slots[3].networkPlayerID = 33;
    setup.slots[3].isReadyToStart = true;
    setup.slots[6].status = PlayerSetupSlotStatus::AI;
    // The AI slot gets an identifier too, to tell the two rules apart: a host goes by status, a
    // connected client by identifier.
    setup.slots[6].networkPlayerID = 66;

    NetworkSystem network;
    FakeNetwork fake(network);
    // Host or single player: every Human slot.
    fake.HostServer(33);
    EXPECT_TRUE(setup.slots[1].IsLocalPlayer(&network));
    EXPECT_TRUE(setup.slots[3].IsLocalPlayer(&network));
    EXPECT_FALSE(setup.slots[6].IsLocalPlayer(&network));
    // Slots 1 and 3 both count as local here, and the lower index is returned.
    EXPECT_EQ(setup.FindLocalSlotIndex(&network), 1);
    // Connecting is not yet connected.
    fake.ConnectClient(66, 1, GameClient::Connecting);
    EXPECT_EQ(setup.FindLocalSlotIndex(&network), 1);
    // A connected client: only the slot holding this machine's identifier, whatever its status.
    fake.ConnectClient(66, 1);
    EXPECT_FALSE(setup.slots[1].IsLocalPlayer(&network));
    EXPECT_TRUE(setup.slots[6].IsLocalPlayer(&network));
    EXPECT_EQ(setup.FindLocalSlotIndex(&network), 6);
    fake.ConnectClient(33, 1);
    EXPECT_EQ(setup.FindLocalSlotIndex(&network), 3);

    // The lookup by identifier depends on neither status nor connection: the AI slot is found
    // while the client is 33.
    EXPECT_EQ(setup.FindSlotIndexByNetworkPlayerID(66), 6);
    EXPECT_EQ(setup.FindSlotIndexByNetworkPlayerID(kInvalidNetworkPlayerID), -1);
    EXPECT_EQ(setup.GetSlotByNetworkPlayerID(12), nullptr);
    // The pointer leads to the slot inside the setup, not to a copy, so it must not outlive the
    // setup.
    EXPECT_EQ(setup.GetSlotByNetworkPlayerID(11), &setup.slots[1]);
}

TEST(PlayerSetup, WithoutANetworkTheFirstHumanSlotIsLocal) {
    PlayerSetup setup;
    // With no human there is no local slot, and the readiness query answers false instead of using
    // -1 as an index.
    EXPECT_EQ(setup.FindLocalSlotIndex(), -1);
    EXPECT_FALSE(setup.IsLocalPlayerReadyToStart());
    setup.slots[4].status = PlayerSetupSlotStatus::Human;
    EXPECT_EQ(setup.FindLocalSlotIndex(), 4);
    EXPECT_FALSE(setup.IsLocalPlayerReadyToStart());
    setup.slots[4].isReadyToStart = true;
    EXPECT_TRUE(setup.IsLocalPlayerReadyToStart());
}

}  // namespace
}  // namespace Zorv::Testing
