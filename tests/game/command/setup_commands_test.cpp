// The lobby's setup commands: their stored forms, the host's judgement of a client's slot
// request, and what a client takes from the host's announcement.
#include "engine/core/settings.h"
#include "game/command/command_fixture.h"
#include "game/command/types/register_commands.h"
#include "game/command/types/setup_commands.h"
#include "game/player/game_setup.h"
#include "support/record_archive.h"

namespace Zorv::Testing {
namespace {

// Text, binary and bit stream all give the same record back.
template <class T>
void ExpectAllFormsRoundTrip(T& command) {
    // The text form is both the failure message and the yardstick for the bit stream copy below,
    // so a field that the text leaves out would not be compared there.
    const std::string text = TextOf(command);
    EXPECT_TRUE(RecordRoundTrips(command)) << text;
    // The record goes into a bit stream and a fresh object reads it from the same bytes. The
    // writer stays in scope until the reading is done, so the data pointer handed to the reader
    // stays valid.
    BitStreamArchive out;
    command.WriteContents(out);
    T back;
    BitStreamArchive in(out.GetStream().data(), static_cast<int>(out.GetStream().size()));
    back.ReadContents(in);
    // The failure flag is checked apart from the contents: a read that stopped early could leave
    // default values that happen to match the original text.
    EXPECT_FALSE(in.HasFailed());
    EXPECT_EQ(TextOf(back), text);
}

TEST(SetupCommandForms, KeysInOrderAndEveryFormRoundTrips) {
    ChangePlayerSetupSlotCommand change;
    // The index starts outside the slots, so a command that nobody filled in names no slot. The
    // test of changes outside the slots executes a command with this same -1.
    EXPECT_EQ(change.playerIndex, -1);
    change.playerIndex = 3;
    change.slot.status = PlayerSetupSlotStatus::Human;
    change.slot.name = u"Ada";
    change.slot.colorIndex = 7;
    const std::string text = TextOf(change);
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" check that gives 0 on success. It pins the two outer keys and their order; the slot's
    // own fields are left to the round trips.
    EXPECT_EQ(text.rfind("playerIndex 3\nslot\n", 0), 0u) << text;
    ExpectAllFormsRoundTrip(change);

    RequestChangePlayerSetupSlotCommand request;
    EXPECT_EQ(request.commandId, CommandId::RequestChangePlayerSetupSlot);
    request.playerIndex = 9;
    request.slot.teamIndex = 4;
    ExpectAllFormsRoundTrip(request);

    ChangeClientPlayerSetupTypeCommand announce;
    // The default is no valid type, so a host that forgets to fill it in cannot pass for one of
    // the real host types.
    EXPECT_EQ(announce.hostPlayerSetupType, -1);
    announce.hostPlayerSetupType = PlayerSetupType::MultiPlayerLANHostSkirmish;
    announce.hostExeInfo.exeStats.gameVersionString = u"Mutinance v1.94 Dev";
    // A negative checksum makes the forms prove that they keep the sign; the text below must show
    // -5, not a large unsigned number.
    announce.hostExeInfo.exeStats.exeCheckSum = -5;
    announce.hostExeInfo.exeStats.modName = u"Mod";
    announce.hostExeInfo.savedGameFileName = u"Evening";
    announce.hostExeInfo.autoSaveTickFrequency = 300;
    announce.gameOptions.areTeamsLocked = true;
    const std::string announced = TextOf(announce);
    // Each nesting level adds one tab, so a record moved to another level fails here as surely as
    // a renamed key. The checksums that were not set must be written as 0 rather than left out.
    // The prefix ends at the saved game's name; the fields from there to the autosave frequency
    // are not pinned as text.
    EXPECT_EQ(announced.rfind("hostPlayerSetupType 5\nhostExeInfo\n\texeStats\n\t\tgameVersionString \"Mutinance v1.94 Dev\"\n"
                              "\t\texeCheckSum -5\n\t\tmeshCheckSum 0\n\t\tgameInfoCheckSum 0\n\t\tmodName \"Mod\"\n"
                              "\t\tmodCheckSum 0\n\tsavedGameFileName \"Evening\"\n",
                              0),
              0u)
        << announced;
    // This picks the text up again further down. The migration flag was never set above, so TRUE
    // is its default, and gameOptions must follow it without a tab, as a sibling of hostExeInfo.
    EXPECT_NE(announced.find("\tautoSaveTickFrequency 300\n\tisGameServerMigrationEnabled TRUE\ngameOptions\n"),
              std::string::npos)
        << announced;
    ExpectAllFormsRoundTrip(announce);
}

TEST(SetupCommandForms, TheRegisteredClassesAreBuiltByTheirIds) {
    // Registration has to come before the loop, which builds each command from nothing but its id.
    RegisterAllCommandClasses();
    for (int id : {CommandId::ChangePlayerSetupSlot, CommandId::ChangeClientPlayerSetupType,
                   CommandId::RequestChangePlayerSetupSlot}) {
        Command* command = CommandId::CreateCommand(id);
        // A null result ends the test here, because the next line reads through the pointer.
        ASSERT_NE(command, nullptr) << id;
        EXPECT_EQ(command->commandId, id);
        // The test owns the command it was given and frees it through the base class.
        delete command;
    }
}

class SetupCommandsTest : public CommandSystemTest {
protected:
    // Builds a lobby on the host's side: slot 0 is the host with network identifier 1, slot 1 the
    // guest with 20. Two clients connect, 20 and 21, and no slot carries 21. The old setup is
    // copied before it is overwritten, because it belongs to the global game and outlives the
    // test.
    void SetUp() override {
        CommandSystemTest::SetUp();
        RegisterAllCommandClasses();
        savedSetup = setup().playerSetup;
        setup().playerSetup = PlayerSetup();
        setup().playerSetup.type = PlayerSetupType::MultiPlayerLANHostSkirmish;
        // Colour and team equal the slot's index, so no two slots start alike and a change written
        // to the wrong slot shows up in the text comparison.
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            setup().playerSetup.slots[i].colorIndex = i;
            setup().playerSetup.slots[i].teamIndex = i;
        }
        PlayerSetupSlot& host = setup().playerSetup.slots[0];
        host.status = PlayerSetupSlotStatus::Human;
        host.networkPlayerID = 1;
        host.name = u"Host";
        PlayerSetupSlot& guest = setup().playerSetup.slots[1];
        guest.status = PlayerSetupSlotStatus::Human;
        guest.networkPlayerID = 20;
        guest.name = u"Guest";
        // The identifier must be the one in slot 0, and the accepted ones must match the slots in
        // the same way. AcceptClient returns a connection index, which is kept apart from the
        // identifier it was given.
        network->HostServer(1);
        connection = network->AcceptClient(20);
        unseatedConnection = network->AcceptClient(21);
    }
    // A report still present at the end fails the test, so each test that provokes a refusal must
    // check it and clear it itself. The base class is torn down last, after the shared setup has
    // been put back.
    void TearDown() override {
        for (const auto& r : reports.All()) ADD_FAILURE() << std::string(r.text.begin(), r.text.end());
        reports.Clear();
        setup().playerSetup = savedSetup;
        // These fields lie outside the saved player setup. They are reset by hand, or a refusal in
        // one test would still be visible in the next.
        setup().hostSettings.Clear();
        setup().networkErrorStringID = nullptr;
        setup().mustLeaveNetworkGame = false;
        CommandSystemTest::TearDown();
    }
    // Returns the global game's own setup by reference, so writes through it change what the
    // commands under test read.
    static GameSetup& setup() { return *TheGame()->gameSetup; }

    // A request as the client connection with the identifier sends it.
    void RequestFromClient(int slotIndex, const PlayerSetupSlot& slot) { RequestFrom(connection, slotIndex, slot); }
    // The request is packed into a network frame and injected, so it takes the host's receiving
    // path instead of being executed directly. The connection index states who is asking,
    // independently of any identifier written into the slot.
    void RequestFrom(int connectionIndex, int slotIndex, const PlayerSetupSlot& slot) {
        RequestChangePlayerSetupSlotCommand request;
        request.playerIndex = slotIndex;
        request.slot = slot;
        network->InjectFromClient(connectionIndex, FakeNetwork::Frame(2, CommandPayload(request, 0)));
    }
    // Counts packets with contents, not changes: one accepted change counts as two here, one for
    // each connection. The tests use it only to show that nothing was passed on.
    int SentChanges() const {
        int n = 0;
        for (const auto& packet : network->Sent()) n += packet.payload.empty() ? 0 : 1;
        return n;
    }

    // The host passes the change on to both connections as a slot command with the same
    // contents.
    void ExpectChangeSentToAll(int slotIndex, const PlayerSetupSlot& slot) {
        // The expected command is the slot change, not the request that the client sent, and the
        // payloads are compared whole, so one differing field is enough to fail.
        ChangePlayerSetupSlotCommand expected;
        expected.playerIndex = slotIndex;
        expected.slot = slot;
        // Two packets, one for each accepted client, the sender included. Earlier packets would be
        // counted too, so clear the sent list before a second use. A failure here leaves this
        // helper but not the test that called it.
        ASSERT_EQ(network->Sent().size(), 2u);
        for (const auto& packet : network->Sent()) EXPECT_EQ(packet.payload, CommandPayload(expected, 0));
    }

    PlayerSetup savedSetup;
    // Connection indexes as the fake network hands them out, -1 until SetUp has run. They are not
    // the identifiers 20 and 21 that the slots hold.
    int connection = -1;
    int unseatedConnection = -1;
};

TEST_F(SetupCommandsTest, AClientMayChangeItsOwnSlotWithinItsPermissionsOrTakeAnOpenOne) {
    // Its own slot: a new colour is passed on to every machine and made here.
    PlayerSetupSlot own = setup().playerSetup.slots[1];
    // Colour 5 is also the starting colour of slot 5, which nobody has taken, and the request is
    // expected to pass all the same.
    own.colorIndex = 5;
    RequestFromClient(1, own);
    ExpectChangeSentToAll(1, own);

    // One seat per machine: the seated machine asking for an open slot is refused.
    network->ClearSent();
    PlayerSetupSlot open = setup().playerSetup.slots[4];
    // Apart from the sender, the request has the same shape as the one accepted further down:
    // human status, the sender's own identifier and a name. What remains to refuse is the second
    // seat.
    open.status = PlayerSetupSlotStatus::Human;
    open.networkPlayerID = 20;
    open.name = u"Guest";
    RequestFromClient(4, open);
    EXPECT_EQ(SentChanges(), 0);
    const std::vector<std::u16string> errors = reports.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The wording is checked so that a refusal for some other reason cannot pass as the one seat
    // rule.
    EXPECT_NE(errors[0].find(u"holds a slot already"), std::u16string::npos);
    reports.Clear();

    // A machine without a seat takes the open slot as a human under its own identifier.
    network->ClearSent();
    // The identifier changes together with the connection: 21 asks as 21. Slot index, status, team
    // and colour stay as in the refused request.
    open.networkPlayerID = 21;
    open.name = u"Newcomer";
    RequestFrom(unseatedConnection, 4, open);
    ExpectChangeSentToAll(4, open);
}

TEST_F(SetupCommandsTest, TheHostRefusesAnotherConnectionsSlotAndValuesOutOfRange) {
    // A copy taken before the first request. Every refusal below must leave the lobby's text equal
    // to it.
    const PlayerSetup before = setup().playerSetup;
    struct Case {
        const char* what;
        int slotIndex;
        void (*edit)(PlayerSetupSlot&);
    };
    // Each case spoils one field of the slot as the host holds it, so a refusal can be traced to
    // that field or to the slot chosen. In the second case the request for slot 0 carries the
    // sender's identifier 20: ownership has to be judged by the host's own record, not by what the
    // request claims. Colour 10 and team -1 lie just outside their ranges.
    const Case cases[] = {
        {"the host's slot", 0, [](PlayerSetupSlot& s) { s.colorIndex = 9; }},
        {"a slot made the sender's by its contents", 0, [](PlayerSetupSlot& s) { s.networkPlayerID = 20; }},
        {"an open slot turned into a computer player", 5, [](PlayerSetupSlot& s) { s.status = PlayerSetupSlotStatus::AI; }},
        {"status out of range", 1, [](PlayerSetupSlot& s) { s.status = 5; }},
        {"colour out of range", 1, [](PlayerSetupSlot& s) { s.colorIndex = 10; }},
        {"team below range", 1, [](PlayerSetupSlot& s) { s.teamIndex = -1; }},
        {"difficulty out of range", 1, [](PlayerSetupSlot& s) { s.aiDifficulty = 6; }},
        {"style out of range", 1, [](PlayerSetupSlot& s) { s.aiStyle = 5; }},
        {"its own slot renamed", 1, [](PlayerSetupSlot& s) { s.name = u"Host"; }},
        {"its own slot closed", 1, [](PlayerSetupSlot& s) { s.status = PlayerSetupSlotStatus::Closed; }},
    };
    // Packets and reports are cleared for every case, so none can pass on the traces of the one
    // before. All requests come from the guest's connection.
    for (const Case& c : cases) {
        network->ClearSent();
        reports.Clear();
        PlayerSetupSlot slot = setup().playerSetup.slots[c.slotIndex];
        c.edit(slot);
        RequestFromClient(c.slotIndex, slot);
        EXPECT_EQ(SentChanges(), 0) << c.what;
        EXPECT_FALSE(reports.IsEmpty()) << c.what;
        // The cast is needed because TextOf does not accept a const object; the copy itself is not
        // meant to change.
        EXPECT_EQ(TextOf(setup().playerSetup), TextOf(const_cast<PlayerSetup&>(before))) << c.what;
    }
    // An index outside the slots.
    network->ClearSent();
    reports.Clear();
    // Index 10 is one past the last slot. The contents are the guest's own valid slot, so only the
    // index can be at fault.
    RequestFromClient(10, setup().playerSetup.slots[1]);
    EXPECT_EQ(SentChanges(), 0);
    EXPECT_FALSE(reports.IsEmpty());
    reports.Clear();
}

TEST_F(SetupCommandsTest, ASlotChangeOutsideTheSlotsIsReportedAndChangesNothing) {
    const std::string before = TextOf(setup().playerSetup);
    // The two values lie on either side of the valid range 0 to 9. The command is executed
    // directly, without the host's check of a request, so the bound must hold in the command
    // itself.
    for (int index : {-1, 10}) {
        ChangePlayerSetupSlotCommand change;
        change.playerIndex = index;
        change.slot.status = PlayerSetupSlotStatus::AI;
        change.Execute(nullptr);
        // Both ends must trip the same bounds assert, the negative index included, and exactly
        // once.
        EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1) << index;
        reports.Clear();
    }
    EXPECT_EQ(TextOf(setup().playerSetup), before);
}

// The client's side of the host's announcement.
class HostAnnouncementTest : public SetupCommandsTest {
protected:
    // Turns the lobby into a client that has no type yet. Both builds start out equal, so a test
    // sees only the difference it makes itself. The four checksums differ from one another, so
    // comparing the wrong pair of fields would give a false mismatch.
    void SetUp() override {
        SetupCommandsTest::SetUp();
        setup().playerSetup.type = PlayerSetupType::Invalid;
        mine.gameVersionString = u"Mutinance v1.94 Dev";
        mine.exeCheckSum = 11;
        mine.meshCheckSum = 12;
        mine.gameInfoCheckSum = 13;
        mine.modCheckSum = 14;
        host.exeStats = mine;
    }
    // The client's own build, and below it what the host announces.
    ExeStats mine;
    HostExeInfo host;
};

TEST_F(HostAnnouncementTest, TheClientTypeFollowsTheHostsTypeAndTheHostItselfKeepsIts) {
    // Each host type maps to the number after it, for example 5 to 6. The plain numbers also pin
    // the values of the types, which travel in the command.
    const int pairs[][2] = {{5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}};
    for (const auto& p : pairs) {
        setup().playerSetup.type = PlayerSetupType::Invalid;
        OnChangeClientPlayerSetupType(setup(), p[0], host, mine);
        EXPECT_EQ(setup().playerSetup.type, p[1]) << p[0];
        EXPECT_EQ(setup().networkErrorStringID, nullptr);
    }
    // The host itself: nothing changes, not even the settings.
    setup().hostSettings.Clear();
    // This machine already has the host type that is being announced, which is the host's own
    // situation. It must stay 5 and not turn into 6.
    setup().playerSetup.type = 5;
    host.autoSaveTickFrequency = 900;
    OnChangeClientPlayerSetupType(setup(), 5, host, mine);
    EXPECT_EQ(setup().playerSetup.type, 5);
    EXPECT_FALSE(setup().hostSettings.isTaken[5]);

    setup().playerSetup.type = 6;
    // Type 4 is not among the host types paired above, so there is no client type to take: one
    // assert is raised and the current 6 stays.
    OnChangeClientPlayerSetupType(setup(), 4, host, mine);
    EXPECT_EQ(setup().playerSetup.type, 6);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    reports.Clear();
}

TEST_F(HostAnnouncementTest, TheFirstDifferenceOfTheBuildPicksTheMessage) {
    struct Case {
        // An edit gets both sides, because the mod messages depend on which of the two has a mod.
        void (*edit)(ExeStats& hostStats, ExeStats& mine);
        const char16_t* message;
    };
    // Four cases carry two differences to fix the order of the checks: version before executable,
    // executable before meshes, mod checksum before meshes, meshes before game info. In the second
    // case both the executable and the mesh checksum differ, and the executable's message must
    // win.
    const Case cases[] = {
        {[](ExeStats& h, ExeStats&) { h.gameVersionString = u"Mutinance v1.93"; h.exeCheckSum = 0; },
         u"IDS_NETWORKERROR_GAMEVERSIONDIFFERFROMHOST"},
        {[](ExeStats& h, ExeStats&) { h.exeCheckSum = 0; h.meshCheckSum = 0; }, u"IDS_NETWORKERROR_EXEDIFFERFROMHOST"},
        {[](ExeStats&, ExeStats& m) { m.modName = u"Mine"; }, u"IDS_NETWORKERROR_HOSTISNOTRUNNINGMOD"},
        {[](ExeStats& h, ExeStats&) { h.modName = u"Theirs"; }, u"IDS_NETWORKERROR_HOSTISRUNNINGMOD"},
        {[](ExeStats& h, ExeStats& m) { h.modName = u"Theirs"; m.modName = u"Mine"; },
         u"IDS_NETWORKERROR_MODNAMEDIFFERSFROMHOST"},
        {[](ExeStats& h, ExeStats&) { h.modCheckSum = 1; h.meshCheckSum = 1; }, u"IDS_NETWORKERROR_MODCHECKSUMDIFFERSFROMHOST"},
        {[](ExeStats& h, ExeStats&) { h.meshCheckSum = 1; h.gameInfoCheckSum = 1; }, u"IDS_NETWORKERROR_MESHESDIFFERFROMHOST"},
        {[](ExeStats& h, ExeStats&) { h.gameInfoCheckSum = 1; }, u"IDS_NETWORKERROR_GAMEINFODIFFERFROMHOST"},
    };
    for (const Case& c : cases) {
        ExeStats hostStats = mine;
        ExeStats own = mine;
        c.edit(hostStats, own);
        // The client's build comes first and the host's second. Swapped, a mod on one side only
        // would give the opposite message.
        EXPECT_EQ(std::u16string(FindExeStatsDifference(own, hostStats)), c.message);
        setup().playerSetup.type = PlayerSetupType::Invalid;
        HostExeInfo info = host;
        info.exeStats = hostStats;
        OnChangeClientPlayerSetupType(setup(), 5, info, own);
        ASSERT_NE(setup().networkErrorStringID, nullptr);
        // The stored message is not cleared between cases, but no two cases expect the same one,
        // so a leftover cannot pass.
        EXPECT_EQ(std::u16string(setup().networkErrorStringID), c.message);
        reports.Clear();
    }
}

TEST_F(HostAnnouncementTest, AContinuedSaveIsLookedUpOnlyByAPlainName) {
    // Neither a missing save nor any name with a path, drive or parent part is looked up.
    for (const char16_t* name : {u"Evening", u"..\\..\\Windows\\win", u"../Setting/settings", u"C:boot", u".."}) {
        setup().playerSetup.type = PlayerSetupType::Invalid;
        // Cleared in every round, since the check below must see this announcement set it again.
        setup().mustLeaveNetworkGame = false;
        host.savedGameFileName = name;
        // The test of the type pairs announces the same type 7 with no save name and gets no
        // error, so it is the name that brings the saved game into play.
        OnChangeClientPlayerSetupType(setup(), 7, host, mine);
        ASSERT_NE(setup().networkErrorStringID, nullptr);
        EXPECT_EQ(std::u16string(setup().networkErrorStringID), u"IDS_NETWORKERROR_SAVEDGAMENOTFOUND");
        // The name is kept in the error value exactly as announced, path parts included; it is
        // shown to the user, not opened.
        EXPECT_EQ(std::u16string(setup().networkErrorValue.CStr()), name);
        EXPECT_TRUE(setup().mustLeaveNetworkGame);
        // A bad name from the host counts as an ordinary refusal, so it must not trip an assert on
        // the client.
        EXPECT_TRUE(reports.Asserts().empty());
        reports.Clear();
    }
}

TEST_F(HostAnnouncementTest, TheModMessagesNameTheModsAndARefusedClientStillTakesTheSettings) {
    struct Case {
        const char16_t* hostMod;
        const char16_t* myMod;
        const char16_t* message;
        const char16_t* value;
        const char16_t* secondValue;
    };
    // With a mod on one side only, the message names that mod and the second value stays empty.
    // With mods on both sides the client's comes first: H on the host and M here give M, then H.
    const Case cases[] = {
        {u"", u"M", u"IDS_NETWORKERROR_HOSTISNOTRUNNINGMOD", u"M", u""},
        {u"H", u"", u"IDS_NETWORKERROR_HOSTISRUNNINGMOD", u"H", u""},
        {u"H", u"M", u"IDS_NETWORKERROR_MODNAMEDIFFERSFROMHOST", u"M", u"H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StringConvert::ToUtf8(c.message));
        setup().playerSetup.type = PlayerSetupType::Invalid;
        // The host's settings are emptied in every round, so the values read below must come from
        // this announcement.
        setup().hostSettings.Clear();
        HostExeInfo offer = host;
        offer.exeStats.modName = c.hostMod;
        offer.calculateCheckSumTickFrequency = 7;
        offer.isCheckSumLoggingOn = true;
        ExeStats own = mine;
        own.modName = c.myMod;
        OnChangeClientPlayerSetupType(setup(), 5, offer, own);
        ASSERT_NE(setup().networkErrorStringID, nullptr);
        EXPECT_EQ(std::u16string(setup().networkErrorStringID), c.message);
        EXPECT_EQ(std::u16string(setup().networkErrorValue.CStr()), c.value);
        EXPECT_EQ(std::u16string(setup().networkErrorSecondValue.CStr()), c.secondValue);
        // Read after the refusal: the mismatch of the mods must not stop the settings from being
        // taken.
        EXPECT_EQ(setup().hostSettings.GetInt(kSettingCalculateCheckSumTickFrequency), 7);
        EXPECT_TRUE(setup().hostSettings.GetBool(kSettingIsCheckSumLoggingOn));
    }
    reports.Clear();
}

TEST_F(HostAnnouncementTest, TheHostsSettingsHoldForThisGameOnlyAndOnlyInRange) {
    // While the user's settings count as set up, a value not taken from the host is read from
    // them; the end of the test shows the other case.
    g_Settings->SetIsSetup(true);
    const int ownFrequency = g_Settings->GetInt(kSettingAutoSaveTickFrequency);
    host.calculateCheckSumTickFrequency = 25;
    host.calculateCheckSumDetail = 9;  // no such level: the client keeps its own
    host.saveCheckSumSnapShotsInGameTickFrequency = -3;
    host.isCheckSumLoggingOn = true;
    host.isAutoSaveOn = false;
    host.autoSaveTickFrequency = 2000000000;  // would overflow the autosave period in ticks
    host.isGameServerMigrationEnabled = false;
    OnChangeClientPlayerSetupType(setup(), 5, host, mine);
    // A reference, not a copy, so the reads at the end see the same object after the settings have
    // been switched off.
    const HostSessionSettings& s = setup().hostSettings;
    EXPECT_EQ(s.GetInt(kSettingCalculateCheckSumTickFrequency), 25);
    EXPECT_EQ(s.GetInt(kSettingCalculateCheckSumDetail), g_Settings->GetInt(kSettingCalculateCheckSumDetail));
    EXPECT_EQ(s.GetInt(kSettingSaveCheckSumSnapShotsInGameTickFrequency),
              g_Settings->GetInt(kSettingSaveCheckSumSnapShotsInGameTickFrequency));
    EXPECT_TRUE(s.GetBool(kSettingIsCheckSumLoggingOn));
    EXPECT_FALSE(s.GetBool(kSettingIsAutoSaveOn));
    EXPECT_EQ(s.GetInt(kSettingAutoSaveTickFrequency), ownFrequency);
    EXPECT_FALSE(s.GetBool(kSettingIsGameServerMigrationEnabled));
    // One log for each value out of range: detail 9, snapshot frequency -3 and the autosave
    // frequency of 2000000000.
    EXPECT_EQ(reports.Logs().size(), 3u);
    reports.Clear();
    // The user's own settings, which a settings save writes, are untouched.
    EXPECT_FALSE(g_Settings->GetBool(kSettingIsCheckSumLoggingOn));
    // The host announced false here and 25 below, while the user's own values remain true and 50.
    // Writing the host's values into the user's settings would fail these checks.
    EXPECT_TRUE(g_Settings->GetBool(kSettingIsAutoSaveOn));
    EXPECT_EQ(g_Settings->GetInt(kSettingCalculateCheckSumTickFrequency), 50);
    g_Settings->SetIsSetup(false);
    // Before the settings are set up the untaken ones read as their defaults.
    EXPECT_EQ(s.GetInt(kSettingCalculateCheckSumDetail), 2);
    EXPECT_EQ(s.GetInt(kSettingAutoSaveTickFrequency), 150);
}

TEST_F(HostAnnouncementTest, TheCommandTakesTheOptionsThenTheHostsType) {
    ChangeClientPlayerSetupTypeCommand announce;
    announce.hostPlayerSetupType = 9;
    announce.hostExeInfo = host;
    announce.gameOptions.areTeamsLocked = true;
    announce.gameOptions.victorySpeed = 0;
    // The game's build and the galaxy's options are not covered by the fixture's TearDown, so this
    // test saves and restores them itself.
    const ExeStats savedStats = TheGame()->exeStats;
    const GameOptions savedOptions = setup().galaxySetup.gameOptions;
    // Execute has no parameter for the client's build and compares the host's with the one in the
    // global game. It must equal the announced one, or a network error would be set.
    TheGame()->exeStats = mine;
    announce.Execute(nullptr);
    EXPECT_TRUE(setup().galaxySetup.gameOptions == announce.gameOptions);
    EXPECT_EQ(setup().playerSetup.type, 10);
    EXPECT_EQ(setup().networkErrorStringID, nullptr);
    // The checks above are all of the kind that carries on after a failure, so this restore always
    // runs. An ASSERT placed before it could skip it.
    TheGame()->exeStats = savedStats;
    setup().galaxySetup.gameOptions = savedOptions;
}

}  // namespace
}  // namespace Zorv::Testing
