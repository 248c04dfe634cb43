// The sixty command ids: their name texts, routing classes and the factory.
#include <gtest/gtest.h>

#include <iterator>
#include <typeinfo>

#include <memory>
#include <string>
#include <vector>

#include "engine/archive/bit_stream_archive.h"
#include "game/command/command.h"
#include "game/command/command_vector.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/command/types/ping_commands.h"
#include "game/command/types/planet_module_commands.h"
#include "game/command/types/queue_upgrade_commands.h"
#include "game/command/types/register_commands.h"
#include "game/command/types/session_commands.h"
#include "game/command/types/setup_commands.h"
#include "game/command/types/ship_request_commands.h"
#include "game/command/types/start_game_commands.h"
#include "game/command/types/sync_commands.h"
#include "game/command/types/unit_ability_commands.h"
#include "game/command/types/unit_order_commands.h"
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

// The whole catalogue: each id's name text, the class its factory builds and its routing class.
TEST(CommandId, EveryIdHasItsNameClassAndRouting) {
    const struct {
        int id;
        const char16_t* name;
        const std::type_info* type;
        const char* className;
        int routing;
    } catalogue[] = {
        {0, u"STARTGAME", &typeid(StartGameCommand), "StartGameCommand", 0},
        {1, u"UPDATESIMULATION", &typeid(UpdateSimulationCommand), "UpdateSimulationCommand", 0},
        {2, u"ChangePlayerSetupSlot", &typeid(ChangePlayerSetupSlotCommand), "ChangePlayerSetupSlotCommand", 0},
        {3, u"ChangeClientPlayerSetupType", &typeid(ChangeClientPlayerSetupTypeCommand), "ChangeClientPlayerSetupTypeCommand", 0},
        {4, u"SetGalaxyCreationInfo", &typeid(SetGalaxyCreationInfoCommand), "SetGalaxyCreationInfoCommand", 0},
        {5, u"UpdateGameServerMigration", &typeid(UpdateGameServerMigrationCommand), "UpdateGameServerMigrationCommand", 0},
        {6, u"UpdatePlayerClientInfo", &typeid(UpdatePlayerClientInfoCommand), "UpdatePlayerClientInfoCommand", 0},
        {7, u"TogglePausedMessage", &typeid(TogglePausedMessageCommand), "TogglePausedMessageCommand", 0},
        {8, u"SIMULATIONUPDATED", &typeid(SimulationUpdatedCommand), "SimulationUpdatedCommand", 1},
        {9, u"RequestChangePlayerSetupSlot", &typeid(RequestChangePlayerSetupSlotCommand), "RequestChangePlayerSetupSlotCommand", 1},
        {10, u"TogglePaused", &typeid(TogglePausedCommand), "TogglePausedCommand", 1},
        {11, u"LOBBYCHATMESSAGE", &typeid(LobbyChatMessageCommand), "LobbyChatMessageCommand", 2},
        {12, u"InGamePlayerDisconnected", &typeid(InGamePlayerDisconnectedCommand), "InGamePlayerDisconnectedCommand", 3},
        {13, u"SAVEGAME", &typeid(SaveGameCommand), "SaveGameCommand", 3},
        {14, u"INGAMECHATMESSAGE", &typeid(InGameChatMessageCommand), "InGameChatMessageCommand", 3},
        {15, u"REQUESTALLIANCECHANGE", &typeid(RequestAllianceChangeCommand), "RequestAllianceChangeCommand", 3},
        {16, u"ADDREMOVEPLANETMODULE", &typeid(AddRemovePlanetModuleCommand), "AddRemovePlanetModuleCommand", 3},
        {17, u"RENAMEENTITY", &typeid(RenameEntityCommand), "RenameEntityCommand", 3},
        {18, u"ADDRESEARCHUPGRADE", &typeid(AddResearchUpgradeCommand), "AddResearchUpgradeCommand", 3},
        {19, u"REMOVERESEARCHUPGRADE", &typeid(RemoveResearchUpgradeCommand), "RemoveResearchUpgradeCommand", 3},
        {20, u"ADDCAPITALSHIPREQUEST", &typeid(AddCapitalShipRequestCommand), "AddCapitalShipRequestCommand", 3},
        {21, u"REMOVECAPITALSHIPREQUEST", &typeid(RemoveCapitalShipRequestCommand), "RemoveCapitalShipRequestCommand", 3},
        {22, u"ADDFRIGATEREQUEST", &typeid(AddFrigateRequestCommand), "AddFrigateRequestCommand", 3},
        {23, u"REMOVEFRIGATEREQUEST", &typeid(RemoveFrigateRequestCommand), "RemoveFrigateRequestCommand", 3},
        {24, u"INCREASECAPITALABILITYLEVEL", &typeid(IncreaseCapitalAbilityLevelCommand), "IncreaseCapitalAbilityLevelCommand", 3},
        {25, u"SETCAPITALSHIPUSEABILITY", &typeid(SetCapitalShipUseAbilityCommand), "SetCapitalShipUseAbilityCommand", 3},
        {26, u"SETCAPITALSHIPSATTACKTARGET", &typeid(SetCapitalShipsAttackTargetCommand), "SetCapitalShipsAttackTargetCommand", 3},
        {27, u"SETCAPITALSHIPSMOVETOTARGET", &typeid(SetCapitalShipsMoveToTargetCommand), "SetCapitalShipsMoveToTargetCommand", 3},
        {28, u"SETCAPITALSHIPSSTOP", &typeid(SetCapitalShipsStopCommand), "SetCapitalShipsStopCommand", 3},
        {29, u"SetAbilityAutoCast", &typeid(SetAbilityAutoCastCommand), "SetAbilityAutoCastCommand", 3},
        {30, u"TOGGLECAPITALSHIPITEM", &typeid(ToggleCapitalShipItemCommand), "ToggleCapitalShipItemCommand", 3},
        {31, u"TOGGLESCUTTLECAPITALSHIP", &typeid(ToggleScuttleCapitalShipCommand), "ToggleScuttleCapitalShipCommand", 3},
        {32, u"TRADERESOURCE", &typeid(TradeResourceCommand), "TradeResourceCommand", 3},
        {33, u"ChangeCapitalShipQueuedPurchasedLevel", &typeid(ChangeCapitalShipQueuedPurchasedLevelCommand), "ChangeCapitalShipQueuedPurchasedLevelCommand", 3},
        {34, u"ChangePlayerBounty", &typeid(ChangePlayerBountyCommand), "ChangePlayerBountyCommand", 3},
        {35, u"ChangeSquadRequest", &typeid(ChangeSquadRequestCommand), "ChangeSquadRequestCommand", 3},
        {36, u"ChangePlanetUpgradeQueuedLevel", &typeid(ChangePlanetUpgradeQueuedLevelCommand), "ChangePlanetUpgradeQueuedLevelCommand", 3},
        {37, u"ChangeMarket", &typeid(ChangeMarketCommand), "ChangeMarketCommand", 3},
        {38, u"LaunchOrDockSquad", &typeid(LaunchOrDockSquadCommand), "LaunchOrDockSquadCommand", 3},
        {39, u"MoveToRallyPoint", &typeid(MoveToRallyPointCommand), "MoveToRallyPointCommand", 3},
        {40, u"Ping", &typeid(PingCommand), "PingCommand", 3},
        {41, u"PingAllyRequest", &typeid(PingAllyRequestCommand), "PingAllyRequestCommand", 3},
        {42, u"ChangeAutoAttackRange", &typeid(ChangeAutoAttackRangeCommand), "ChangeAutoAttackRangeCommand", 3},
        {43, u"ChangeCohesionRange", &typeid(ChangeCohesionRangeCommand), "ChangeCohesionRangeCommand", 3},
        {44, u"ToggleAutoAttack", &typeid(ToggleAutoAttackCommand), "ToggleAutoAttackCommand", 3},
        {45, u"ToggleAutoSquadBuild", &typeid(ToggleAutoSquadBuildCommand), "ToggleAutoSquadBuildCommand", 3},
        {46, u"ToggleAutoJoinFleet", &typeid(ToggleAutoJoinFleetCommand), "ToggleAutoJoinFleetCommand", 3},
        {47, u"SetGroupHyperspaceState", &typeid(SetGroupHyperspaceStateCommand), "SetGroupHyperspaceStateCommand", 3},
        {48, u"SyncErrorDetected", &typeid(SyncErrorDetectedCommand), "SyncErrorDetectedCommand", 3},
        {49, u"SetShipsRetreat", &typeid(SetShipsRetreatCommand), "SetShipsRetreatCommand", 3},
        {50, u"CreateFleet", &typeid(CreateFleetCommand), "CreateFleetCommand", 3},
        {51, u"DisbandFleet", &typeid(DisbandFleetCommand), "DisbandFleetCommand", 3},
        {52, u"ChangeStarBaseUpgradeQueue", &typeid(ChangeStarBaseUpgradeQueueCommand), "ChangeStarBaseUpgradeQueueCommand", 3},
        {53, u"SendQuest", &typeid(SendQuestCommand), "SendQuestCommand", 3},
        {54, u"PlayerChangeResource", &typeid(PlayerChangeResourceCommand), "PlayerChangeResourceCommand", 3},
        {55, u"RespondToMission", &typeid(RespondToMissionCommand), "RespondToMissionCommand", 3},
        {56, u"ADDTITANREQUEST", &typeid(AddTitanRequestCommand), "AddTitanRequestCommand", 3},
        {57, u"REMOVETITANREQUEST", &typeid(RemoveTitanRequestCommand), "RemoveTitanRequestCommand", 3},
        {58, u"DoTitanUpgrade", &typeid(DoTitanUpgradeCommand), "DoTitanUpgradeCommand", 3},
        {59, u"ChangePlayerIsAI", &typeid(ChangePlayerIsAICommand), "ChangePlayerIsAICommand", 3},
    };
    ASSERT_EQ(std::size(catalogue), static_cast<size_t>(CommandId::Count));
    for (const auto& c : catalogue) {
        EXPECT_EQ(Name(c.id), c.name) << c.id;
        EXPECT_EQ(CommandId::GetRoutingClass(c.id), c.routing) << c.id;
        std::unique_ptr<Command> command(CommandId::CreateCommand(c.id));
        ASSERT_NE(command, nullptr) << c.id;
        EXPECT_EQ(command->commandId, c.id);
        const Command& built = *command;
        EXPECT_TRUE(typeid(built) == *c.type) << c.id << " builds " << typeid(built).name() << ", not " << c.className;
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
