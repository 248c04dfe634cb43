// The stored forms of the command layer: the header, command lists, clumps and entity ID
// lists, each read back from text, binary and bit stream alike.
#include "game/command/command_fixture.h"
#include "game/command/entity_id_list.h"
#include "game/command/types/update_simulation_command.h"
#include "support/record_archive.h"

namespace Zorv::Testing {
namespace {

// Writes through a bit stream and reads a fresh record back from the bytes.
template <class T>
bool ThroughBitStream(T& from, T& to) {
    BitStreamArchive out;
    from.WriteContents(out);
    if (out.GetStream().empty()) return false;
    BitStreamArchive in(out.GetStream().data(), static_cast<int>(out.GetStream().size()));
    to.ReadContents(in);
    return !in.HasFailed();
}

// A command list that frees its commands.
struct OwningVector : CommandVector {
    ~OwningVector() override { DeleteCommands(); }
};

TEST(CommandHeader, ThreeIntsInOrder) {
    CommandSystem::CommandHeader header;
    header.commandId = 14;
    header.senderPlayerIndex = 3;
    header.receiveAction = 2;
    EXPECT_EQ(TextOf(header), "commandId 14\nsenderPlayerIndex 3\nreceiveAction 2\n");
    EXPECT_TRUE(RecordRoundTrips(header));
    CommandSystem::CommandHeader back;
    back.senderPlayerIndex = 9;
    ASSERT_TRUE(ThroughBitStream(header, back));
    EXPECT_EQ(TextOf(back), TextOf(header));

    // A read starts from -1 for the id and the action, so missing keys never leave a
    // previous header's values.
    CommandSystem::CommandHeader reused;
    reused.commandId = 5;
    reused.receiveAction = 1;
    ReportRecorder reports;
    ReadRecordFromText(reused, "senderPlayerIndex 2\n");
    EXPECT_EQ(reused.senderPlayerIndex, 2);
    EXPECT_EQ(reused.commandId, -1);
    EXPECT_EQ(reused.receiveAction, -1);
}

class CommandFormsTest : public CommandSystemTest {};

TEST_F(CommandFormsTest, ACommandListNamesEachCommandsIdAndSender) {
    OwningVector commands;
    commands.Add(new ProbeCommand(kProbeQueued, 7));
    commands.Add(new ProbeCommand(kProbeQueuedOther, -2));
    commands[0]->senderPlayerIndex = 4;
    const std::string text = TextOf(commands);
    EXPECT_EQ(text,
              "commandCount 2\n"
              "commandId 14\nsenderPlayerIndex 4\ncommand\n\tvalue 7\n"
              "commandId 17\nsenderPlayerIndex -1\ncommand\n\tvalue -2\n");

    OwningVector fromText;
    ASSERT_TRUE(ReadRecordFromText(fromText, text));
    OwningVector fromBinary;
    const std::string binary = WriteRecordFile(true, [&](Archive& a) { fromText.WriteContents(a); });
    ASSERT_TRUE(ReadRecordFile(binary, [&](Archive& a) { fromBinary.ReadContents(a); }));
    OwningVector fromBits;
    ASSERT_TRUE(ThroughBitStream(fromBinary, fromBits));
    EXPECT_EQ(TextOf(fromBits), text);
    EXPECT_EQ(static_cast<ProbeCommand*>(fromBits[0])->value, 7);
}

TEST_F(CommandFormsTest, AListWithACommandThatCannotBeBuiltIsRefusedWhole) {
    // Id 13 without its class for this test.
    struct Unregistered {
        CommandCreator saved = GetCommandClass(CommandId::SaveGame);
        Unregistered() { RegisterCommandClass(CommandId::SaveGame, nullptr); }
        ~Unregistered() { RegisterCommandClass(CommandId::SaveGame, saved); }
    } unregistered;
    const std::string text =
        "commandCount 3\n"
        "commandId 14\nsenderPlayerIndex 1\ncommand\n\tvalue 1\n"
        "commandId 13\nsenderPlayerIndex 1\ncommand\n\tvalue 2\n"
        "commandId 14\nsenderPlayerIndex 1\ncommand\n\tvalue 3\n";
    OwningVector commands;
    EXPECT_FALSE(ReadRecordFromText(commands, text));
    EXPECT_EQ(commands.Size(), 0);
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{
                                  u"CommandId::CreateCommand: no command class for SAVEGAME [ID=13].\n",
                                  u"CommandVector: Refused a command list at entry 1 [ID=13].\n"}));
    reports.Clear();

    OwningVector outside;
    EXPECT_FALSE(ReadRecordFromText(outside, "commandCount 1\ncommandId 60\nsenderPlayerIndex 1\ncommand\n\tvalue 1\n"));
    EXPECT_EQ(outside.Size(), 0);
    // An id from outside is refused by the list itself: one line, no assertion.
    EXPECT_EQ(reports.CountAsserts(u"false"), 0);
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{
                                  u"CommandVector: Refused a command list at entry 0 [ID=60].  Unknown command id.\n"}));
    reports.Clear();

    // Only queued commands belong in a list: a host-only command or a batch inside a batch
    // refuses the whole record.
    for (int id : {kProbeHostToAll, kProbeToHost, kProbeRelayed, static_cast<int>(CommandId::UpdateSimulation)}) {
        OwningVector mixed;
        const std::string entry = "commandId " + std::to_string(id) + "\nsenderPlayerIndex 1\ncommand\n\tvalue 2\n";
        EXPECT_FALSE(ReadRecordFromText(mixed, "commandCount 2\ncommandId 14\nsenderPlayerIndex 1\ncommand\n"
                                               "\tvalue 1\n" + entry))
            << id;
        EXPECT_EQ(mixed.Size(), 0) << id;
        EXPECT_EQ(reports.Logs().size(), 1u) << id;
        reports.Clear();
    }

    // A count the file cannot hold fails before anything is made.
    OwningVector hostile;
    const std::string binary = WriteRecordFile(true, [](Archive& a) { a.WriteInt(u"commandCount", 1 << 30); });
    EXPECT_FALSE(ReadRecordFile(binary, [&](Archive& a) { hostile.ReadContents(a); }));
    EXPECT_EQ(hostile.Size(), 0);
    reports.Clear();
}

TEST_F(CommandFormsTest, AClumpStoresItsTickAndItsCommands) {
    CommandSystem::SimulationCommandClump clump;
    clump.executeTick = 104;
    clump.commands.Add(new ProbeCommand(kProbeQueued, 3));
    const std::string text = TextOf(clump);
    EXPECT_EQ(text,
              "executeTick 104\ncommands\n\tcommandCount 1\n\tcommandId 14\n\tsenderPlayerIndex -1\n\tcommand\n"
              "\t\tvalue 3\n");
    EXPECT_TRUE(RecordRoundTrips(clump));
    CommandSystem::SimulationCommandClump fromBits;
    ASSERT_TRUE(ThroughBitStream(clump, fromBits));
    EXPECT_EQ(TextOf(fromBits), text);
}

TEST_F(CommandFormsTest, TheBatchCarrierNestsItsList) {
    UpdateSimulationCommand update;
    ProbeCommand carried(kProbeQueued, 6);
    update.simulationCommands.Add(&carried);
    EXPECT_EQ(TextOf(update),
              "simulationCommands\n\tcommandCount 1\n\tcommandId 14\n\tsenderPlayerIndex -1\n\tcommand\n\t\tvalue 6\n");
    update.simulationCommands.Clear();
}

// A record that holds one entity ID list under the keys of a mover list.
struct MoverIDs : Archivable {
    void ReadContents(Archive& a) override { TransferRead(*this, a); }
    void WriteContents(Archive& a) override { TransferWrite(*this, a); }
    template <class Io>
    void Transfer(Io& io) {
        TransferEntityIDList(io, u"MoverIDCount", u"MoverID", ids);
    }
    EntityIDList ids;
};

TEST(EntityIDList, ACountThenOneItemPerIDFromTheSharedPool) {
    Pool& pool = ListNodeFactory_Pool<int, 10000, EntityIDListPoolTag, 1>::GetPool();
    EXPECT_EQ(pool.GetFixedElementMaxCount(), 10001u);
    const uint32_t inUse = pool.GetFixedElementCount();
    MoverIDs movers;
    for (int id : {12, -1, 40}) movers.ids.PushBack(id);
    EXPECT_EQ(pool.GetFixedElementCount(), inUse + 4);  // three nodes and the sentinel
    const std::string text = TextOf(movers);
    EXPECT_EQ(text, "MoverIDCount 3\nMoverID 12\nMoverID -1\nMoverID 40\n");
    EXPECT_TRUE(RecordRoundTrips(movers));
    MoverIDs fromBits;
    fromBits.ids.PushBack(99);  // reading empties the list first
    ASSERT_TRUE(ThroughBitStream(movers, fromBits));
    EXPECT_EQ(TextOf(fromBits), text);
}

TEST(EntityIDList, AHostileCountAddsNothing) {
    ReportRecorder reports;
    MoverIDs movers;
    movers.ids.PushBack(5);
    const std::string binary = WriteRecordFile(true, [](Archive& a) { a.WriteInt(u"MoverIDCount", 100000000); });
    EXPECT_FALSE(ReadRecordFile(binary, [&](Archive& a) { movers.ReadContents(a); }));
    EXPECT_EQ(movers.ids.Size(), 0);
    EXPECT_FALSE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv::Testing
