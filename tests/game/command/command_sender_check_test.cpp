// The one table of who may send each command, and the stored form of every command class:
// a command written as text, read, written as binary, read and written as text again keeps
// its text.
#include <memory>

#include "game/command/command_sender_check.h"
#include "game/command/simulation_command_fixture.h"

namespace Zorv::Testing {
namespace {

using Rule = CommandSenderRule;

TEST(CommandSenderTable, EverySimulationCommandNamesWhoMaySendIt) {
    for (int id = 0; id < CommandId::Count; ++id) {
        const bool simulation = id == CommandId::SimulationUpdated || id == CommandId::TogglePaused || id >= 12;
        EXPECT_EQ(Rule::Of(id) != Rule::Routed, simulation) << id;
        if (simulation) {
            EXPECT_EQ(CommandId::GetRoutingClass(id) == CommandRoutingClass::ToHostQueued, id >= 12) << id;
        }
    }
    EXPECT_EQ(Rule::Of(CommandId::SyncErrorDetected), Rule::HostPlayer);
    EXPECT_EQ(Rule::Of(CommandId::InGamePlayerDisconnected), Rule::ActingPlayerOrHost);
    EXPECT_EQ(Rule::Of(CommandId::TradeResource), Rule::ActingPlayer);
    EXPECT_EQ(Rule::Of(CommandId::SetCapitalShipsMoveToTarget), Rule::OwnedEntities);
    EXPECT_EQ(Rule::Of(CommandId::AddCapitalShipRequest), Rule::ActingPlayer);
    EXPECT_EQ(Rule::Of(60), Rule::Routed);
    EXPECT_EQ(std::u16string(Rule::ToString(Rule::HostPlayer)), u"HostPlayer");
}

class CommandStoredFormsTest : public SimulationCommandTest {};

TEST_F(CommandStoredFormsTest, EveryCommandClassKeepsItsTextThroughTheBinaryForm) {
    int built = 0;
    for (int id = 0; id < CommandId::Count; ++id) {
        if (GetCommandClass(id) == nullptr) continue;
        std::unique_ptr<Command> first(CommandId::CreateCommand(id));
        std::unique_ptr<Command> second(CommandId::CreateCommand(id));
        std::unique_ptr<Command> third(CommandId::CreateCommand(id));
        ASSERT_TRUE(first && second && third) << id;
        EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { first->WriteContents(a); },
                                          [&](Archive& a) { second->ReadContents(a); },
                                          [&](Archive& a) { second->WriteContents(a); },
                                          [&](Archive& a) { third->ReadContents(a); },
                                          [&](Archive& a) { third->WriteContents(a); }))
            << id;
        ++built;
    }
    EXPECT_EQ(built, CommandId::Count) << "every id has its class";
    reports.Clear();
}

TEST_F(CommandStoredFormsTest, AForeignHostPlayerIsNotTheHost) {
    EXPECT_EQ(CommandSender::GetHostPlayerIndex(&game.GetGalaxy()), 0);
    EXPECT_EQ(CommandSender::GetHostPlayerIndex(nullptr), -1);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// Every simulation command, as built with its default fields (naming player 0 or nobody and no
// entities), injected once from player 9: none changes the galaxy, and each that names a player
// or needs the host's player reports its refusal.
TEST_F(CommandStoredFormsTest, EachSimulationCommandFromAForeignSenderChangesNothing) {
    int injected = 0;
    for (int id = 12; id < CommandId::Count; ++id) {
        if (GetCommandClass(id) == nullptr) continue;
        const int rule = Rule::Of(id);
        if (rule == Rule::AnyPlayer) continue;
        std::unique_ptr<Command> command(CommandId::CreateCommand(id));
        ASSERT_TRUE(command) << id;
        const uint32_t before = GalaxyCheckSum();
        ExecuteFrom(*command, 9);
        EXPECT_EQ(GalaxyCheckSum(), before) << id;
        if (rule == Rule::ActingPlayer || rule == Rule::HostPlayer || rule == Rule::ActingPlayerOrHost) {
            EXPECT_FALSE(reports.Logs().empty()) << id;
        }
        reports.Clear();
        ++injected;
    }
    EXPECT_GE(injected, 47);
}

}  // namespace
}  // namespace Zorv::Testing
