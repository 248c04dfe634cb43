// The sixty command ids: their name texts, routing classes and the factory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/archive/bit_stream_archive.h"
#include "game/command/command.h"
#include "game/command/command_vector.h"
#include "game/command/types/unit_setting_commands.h"
#include "game/command/types/update_simulation_command.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

std::u16string Name(int id) {
    const Char* text = CommandId::ToString(id);
    return text != nullptr ? std::u16string(text) : std::u16string(u"(null)");
}

TEST(CommandId, NameTextsKeepTheirCapitalisation) {
    const struct {
        int id;
        const char16_t* name;
    } cases[] = {
        {0, u"STARTGAME"},
        {1, u"UPDATESIMULATION"},
        {8, u"SIMULATIONUPDATED"},
        {11, u"LOBBYCHATMESSAGE"},
        {29, u"SetAbilityAutoCast"},
        {33, u"ChangeCapitalShipQueuedPurchasedLevel"},
        {48, u"SyncErrorDetected"},
        {58, u"DoTitanUpgrade"},
        {59, u"ChangePlayerIsAI"},
    };
    for (const auto& c : cases) EXPECT_EQ(Name(c.id), c.name) << c.id;
}

TEST(CommandId, RoutingClassByIdRange) {
    for (int id = 0; id < CommandId::Count; ++id) {
        const int expected = id <= 7 ? 0 : id <= 10 ? 1 : id == 11 ? 2 : 3;
        EXPECT_EQ(CommandId::GetRoutingClass(id), expected) << id;
    }
}

TEST(CommandId, ValuesOutsideTheTableReportFalse) {
    ReportRecorder reports;
    for (int id : {-1, 60, 1000}) {
        EXPECT_EQ(CommandId::GetRoutingClass(id), -1) << id;
        EXPECT_EQ(CommandId::ToString(id), nullptr) << id;
        EXPECT_EQ(CommandId::CreateCommand(id), nullptr) << id;
    }
    EXPECT_EQ(reports.CountAsserts(u"false"), 9);
    EXPECT_EQ(reports.All().size(), 9u);
}

TEST(CommandId, CreatesTheClassesThatExistAndRefusesTheOthers) {
    Command* update = CommandId::CreateCommand(CommandId::UpdateSimulation);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->commandId, 1);
    EXPECT_EQ(update->senderPlayerIndex, -1);
    EXPECT_NE(dynamic_cast<UpdateSimulationCommand*>(update), nullptr);
    delete update;

    // A class is taken away for the test: the catalogue names the id it has no class for.
    const CommandCreator saved = GetCommandClass(CommandId::StartGame);
    RegisterCommandClass(CommandId::StartGame, nullptr);
    ReportRecorder reports;
    EXPECT_EQ(CommandId::CreateCommand(CommandId::StartGame), nullptr);
    ASSERT_EQ(reports.Logs().size(), 1u);
    EXPECT_EQ(reports.Logs()[0], u"CommandId::CreateCommand: no command class for STARTGAME [ID=0].\n");
    RegisterCommandClass(CommandId::StartGame, saved);
}

// The bytes of a command's own contents in the bit stream that packets and clumps carry.
std::string Describe(const ReportRecorder& reports) {
    std::string out;
    for (const auto& report : reports.All()) out += StringConvert::ToUtf8(report.text) + " | ";
    return out;
}

std::vector<uint8_t> BitsOf(Command& command) {
    BitStreamArchive out;
    command.WriteContents(out);
    return out.GetStream();
}

// A player index that travels in 4 bits reports an unset -1 as it is written (and reads
// back as 15): an empty command is never sent, so only this report may come.
constexpr const char16_t* kWideIndex = u"(unsigned int)(*data) <= CreateLargestUInt(bitCount)";

TEST(CommandId, EveryIdBuildsItsClassWhoseContentsReadBackToTheSameBytes) {
    for (int id = 0; id < CommandId::Count; ++id) {
        SCOPED_TRACE(id);
        ReportRecorder reports;
        std::unique_ptr<Command> command(CommandId::CreateCommand(id));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->commandId, id);
        EXPECT_EQ(command->senderPlayerIndex, -1);

        // The bit stream of packets, clumps and recordings.
        const std::vector<uint8_t> bits = BitsOf(*command);
        std::unique_ptr<Command> fromBits(CommandId::CreateCommand(id));
        ASSERT_NE(fromBits, nullptr);
        BitStreamArchive in(bits.data(), static_cast<int>(bits.size()));
        fromBits->ReadContents(in);
        EXPECT_FALSE(in.HasFailed());
        EXPECT_EQ(BitsOf(*fromBits), bits);

        // The text and binary forms of saved clumps and recordings, which hold only the
        // queued commands (12 to 59).
        if (CommandId::GetRoutingClass(id) == CommandRoutingClass::ToHostQueued) {
            const std::string text = TextOf(*command);
            std::unique_ptr<Command> fromText(CommandId::CreateCommand(id));
            ASSERT_TRUE(ReadRecordFromText(*fromText, text)) << text;
            const std::string binary = WriteRecordFile(true, [&](Archive& a) { fromText->WriteContents(a); });
            std::unique_ptr<Command> fromBinary(CommandId::CreateCommand(id));
            ASSERT_TRUE(ReadRecordFile(binary, [&](Archive& a) { fromBinary->ReadContents(a); }));
            EXPECT_EQ(TextOf(*fromBinary), text);
            EXPECT_EQ(BitsOf(*fromBinary), bits);
        }
        EXPECT_EQ(reports.CountAsserts(kWideIndex), static_cast<int>(reports.All().size())) << Describe(reports);
    }
}

// A list that frees its commands.
struct OwnedCommands : CommandVector {
    ~OwnedCommands() override { DeleteCommands(); }
};

TEST(CommandId, ABatchOfEveryQueuedIdReadsBackWhole) {
    ReportRecorder reports;
    // Batches carry the commands every machine runs at a clump's tick: ids 12 to 59.
    constexpr int kFirstQueued = CommandId::InGamePlayerDisconnected;
    OwnedCommands all;
    for (int id = kFirstQueued; id < CommandId::Count; ++id) {
        Command* command = CommandId::CreateCommand(id);
        ASSERT_NE(command, nullptr) << id;
        command->senderPlayerIndex = id % 10;
        all.Add(command);
    }
    // The automatic squad building switch of two carriers among them.
    auto* squads = static_cast<ToggleAutoSquadBuildCommand*>(all[CommandId::ToggleAutoSquadBuild - kFirstQueued]);
    squads->entityIDs.PushBack(417);
    squads->entityIDs.PushBack(9);
    BitStreamArchive out;
    all.WriteContents(out);
    OwnedCommands back;
    BitStreamArchive in(out.GetStream().data(), static_cast<int>(out.GetStream().size()));
    back.ReadContents(in);
    EXPECT_FALSE(in.HasFailed());
    ASSERT_EQ(back.Size(), CommandId::Count - kFirstQueued);
    for (int i = 0; i < back.Size(); ++i) {
        EXPECT_EQ(back[i]->commandId, kFirstQueued + i);
        EXPECT_EQ(back[i]->senderPlayerIndex, (kFirstQueued + i) % 10);
    }
    const auto* read = static_cast<const ToggleAutoSquadBuildCommand*>(back[CommandId::ToggleAutoSquadBuild - kFirstQueued]);
    std::vector<int> ids;
    for (int id : read->entityIDs) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{417, 9}));
    BitStreamArchive again;
    back.WriteContents(again);
    EXPECT_EQ(again.GetStream(), out.GetStream());
    EXPECT_EQ(reports.CountAsserts(kWideIndex), static_cast<int>(reports.All().size())) << Describe(reports);
}

}  // namespace
}  // namespace Zorv::Testing
