// The sixty command ids: their name texts, routing classes and the factory.
#include <gtest/gtest.h>

#include <string>

#include "game/command/command.h"
#include "game/command/types/update_simulation_command.h"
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

}  // namespace
}  // namespace Zorv::Testing
