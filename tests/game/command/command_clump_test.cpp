// Scheduling queued commands: the pending list, clumps for a tick ahead, the batch carrier,
// execution in order at the clump's tick with the local prediction hooks, and the checks of a
// client's sender while a game runs.
#include "game/command/command_fixture.h"
#include "game/command/types/update_simulation_command.h"
#include "game/player/player_system.h"
#include "engine/math/random_stream.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

using Journal = std::vector<std::string>;

// The game object's command system with a headless galaxy, as in a running game where this
// machine plays slot 2.
class RunningGameTest : public CommandSystemTest {
protected:
    void SetUp() override {
        CommandSystemTest::SetUp();
        game = std::make_unique<HeadlessGame>();
        game->AttachCommandSystem();
        players().SetActivePlayerIndex(2);
        reports.Clear();
    }
    void TearDown() override {
        players().SetActivePlayerIndex(-1);
        reports.Clear();
        CommandSystemTest::TearDown();
        game.reset();
    }
    PlayerSystem& players() { return game->GetPlayerSystem(); }

    std::unique_ptr<HeadlessGame> game;

    // What the tick driver does after running a tick: the pending commands become a clump.
    void AfterTick() {
        commands().AddSimulationCommandClump(commands().GetPendingCommands());
        commands().GetPendingCommands().Clear();
    }
};

TEST_F(RunningGameTest, AQueuedCommandRunsTwoTicksLaterPlusTheTicksQueued) {
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 3;
    SetTick(50);
    ProbeCommand command(kProbeQueued, 7);
    commands().SendCommand(command);
    EXPECT_EQ(journal(), (Journal{"OnSend 14:7 from 2"}));
    ASSERT_EQ(commands().GetPendingCommands().Size(), 1);
    EXPECT_EQ(commands().GetPendingCommands()[0]->senderPlayerIndex, 2);

    SetTick(51);
    AfterTick();
    ASSERT_EQ(commands().GetSimulationCommandClumps().Size(), 1);
    EXPECT_EQ(commands().GetSimulationCommandClumps()[0]->executeTick, 50 + 2 + 3);
    EXPECT_EQ(commands().GetPendingCommands().Size(), 0);

    journal().clear();
    for (int tick = 51; tick < 55; ++tick) {
        SetTick(tick);
        commands().ExecuteDueClump();
    }
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(commands().GetNextClumpIndex(), 0);
    SetTick(55);
    commands().ExecuteDueClump();
    EXPECT_EQ(journal(), (Journal{"OnLocalExecute 14:7 from 2", "Execute 14:7 from 2"}));
    EXPECT_EQ(commands().GetNextClumpIndex(), 1);
}

TEST_F(RunningGameTest, OnlyTheLocalSendersCommandsWithdrawTheirPrediction) {
    players().playerSetup.slots[4].networkPlayerID = 20;
    players().playerSetup.slots[4].status = PlayerSetupSlotStatus::Human;
    network->HostServer(1);
    const int connection = network->AcceptClient(20);
    ProbeCommand remote(kProbeQueued, 1);
    remote.senderPlayerIndex = 4;
    network->InjectFromClient(connection, FakeNetwork::Frame(2, CommandPayload(remote, 2)));
    // The host's own queued command is delivered to it without the network.
    ProbeCommand local(kProbeQueuedOther, 2);
    commands().SendCommand(local);
    ASSERT_EQ(commands().GetPendingCommands().Size(), 2);
    journal().clear();
    SetTick(1);
    AfterTick();
    SetTick(2);
    network.reset();
    commands().ExecuteDueClump();
    EXPECT_EQ(journal(), (Journal{"Execute 14:1 from 4", "OnLocalExecute 17:2 from 2", "Execute 17:2 from 2"}));
}

TEST_F(RunningGameTest, TheHostRefusesACommandThatNamesAnotherPlayerThanItsConnection) {
    players().playerSetup.slots[4].networkPlayerID = 20;
    network->HostServer(1);
    const int connection = network->AcceptClient(20);
    const int stranger = network->AcceptClient(99);
    const struct {
        const char* what;
        int connection;
        int sender;
        bool accepted;
    } cases[] = {
        {"its own slot", connection, 4, true},
        {"another slot", connection, 3, false},
        {"no player", connection, -1, false},
        {"a machine with no slot", stranger, 4, false},
    };
    for (const auto& c : cases) {
        reports.Clear();
        commands().GetPendingCommands().DeleteCommands();
        ProbeCommand command(kProbeQueued, 1);
        command.senderPlayerIndex = c.sender;
        network->InjectFromClient(c.connection, FakeNetwork::Frame(2, CommandPayload(command, 2)));
        EXPECT_EQ(commands().GetPendingCommands().Size(), c.accepted ? 1 : 0) << c.what;
        EXPECT_EQ(reports.Logs().size(), c.accepted ? 0u : 1u) << c.what;
    }
    reports.Clear();
}

TEST_F(RunningGameTest, AnUpdateSimulationCommandSchedulesItsBatchAndRaisesBothCounters) {
    TheGame()->isSimulationStarted = true;
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 3;
    TheGame()->multiplayerUpdate.totalTicksQueued = 40;
    SetTick(100);
    UpdateSimulationCommand update;
    auto* carried = new ProbeCommand(kProbeQueued, 5);
    update.simulationCommands.Add(carried);
    update.Execute(&game->GetGalaxy());
    ASSERT_EQ(commands().GetSimulationCommandClumps().Size(), 1);
    EXPECT_EQ(commands().GetSimulationCommandClumps()[0]->executeTick, 104);
    EXPECT_EQ(commands().GetSimulationCommandClumps()[0]->commands[0], carried);
    EXPECT_EQ(TheGame()->multiplayerUpdate.serverUpdateTicksQueued, 8);
    EXPECT_EQ(TheGame()->multiplayerUpdate.totalTicksQueued, 45);

    UpdateSimulationCommand empty;
    empty.Execute(&game->GetGalaxy());
    EXPECT_EQ(commands().GetSimulationCommandClumps().Size(), 1);
    EXPECT_EQ(TheGame()->multiplayerUpdate.serverUpdateTicksQueued, 13);
    EXPECT_EQ(TheGame()->multiplayerUpdate.totalTicksQueued, 50);

    TheGame()->isSimulationStarted = false;
    UpdateSimulationCommand early;
    early.Execute(&game->GetGalaxy());
    EXPECT_EQ(TheGame()->multiplayerUpdate.serverUpdateTicksQueued, 13);
}

TEST_F(RunningGameTest, AReceivedBatchBecomesAClumpOrIsFreedWhenTheSimulationHasNotStarted) {
    network->ConnectClient(7, 1);
    UpdateSimulationCommand update;
    ProbeCommand a(kProbeQueued, 1);
    ProbeCommand b(kProbeQueuedOther, 2);
    a.senderPlayerIndex = 2;
    b.senderPlayerIndex = 5;
    update.simulationCommands.Add(&a);
    update.simulationCommands.Add(&b);
    const std::vector<uint8_t> packet = FakeNetwork::Frame(2, CommandPayload(update, 0));
    update.simulationCommands.Clear();

    // Not started: the commands read from the packet are deleted with their carrier.
    network->InjectFromServer(packet);
    EXPECT_EQ(commands().GetSimulationCommandClumps().Size(), 0);

    TheGame()->isSimulationStarted = true;
    SetTick(10);
    network->InjectFromServer(packet);
    ASSERT_EQ(commands().GetSimulationCommandClumps().Size(), 1);
    EXPECT_EQ(commands().GetSimulationCommandClumps()[0]->executeTick, 11);
    SetTick(11);
    commands().ExecuteDueClump();
    EXPECT_EQ(journal(), (Journal{"OnLocalExecute 14:1 from 2", "Execute 14:1 from 2", "Execute 17:2 from 5"}));
}

TEST_F(RunningGameTest, AFutureClumpHoldsBackEveryLaterOneAndOneClumpRunsPerTick) {
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 0;
    SetTick(10);
    CommandVector batch;
    batch.Add(new ProbeCommand(kProbeQueued, 1));
    commands().AddSimulationCommandClump(batch);  // for tick 11
    batch.Clear();
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 5;
    batch.Add(new ProbeCommand(kProbeQueued, 2));
    commands().AddSimulationCommandClump(batch);  // for tick 16
    batch.Clear();
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 0;
    SetTick(11);
    batch.Add(new ProbeCommand(kProbeQueued, 3));
    commands().AddSimulationCommandClump(batch);  // for tick 12, behind the one for 16
    batch.Clear();

    commands().ExecuteDueClump();
    commands().ExecuteDueClump();
    EXPECT_EQ(journal(), (Journal{"Execute 14:1 from -1"}));
    EXPECT_EQ(commands().GetNextClumpIndex(), 1);
    SetTick(12);
    commands().ExecuteDueClump();
    EXPECT_EQ(commands().GetNextClumpIndex(), 1);
    EXPECT_EQ(journal().size(), 1u);
}

TEST_F(RunningGameTest, AMissedClumpIsReportedOnceAsALostLockStep) {
    SetTick(20);
    CommandVector batch;
    batch.Add(new ProbeCommand(kProbeQueued, 1));
    commands().AddSimulationCommandClump(batch);  // for tick 21
    batch.Clear();
    SetTick(25);
    for (int i = 0; i < 3; ++i) commands().ExecuteDueClump();
    // The assertion first, then the line, each once for the clump.
    ASSERT_EQ(reports.All().size(), 2u);
    EXPECT_EQ(reports.CountAsserts(u"clump.executeTick >= g_TimeSystem.GetGameTimeTick()"), 1);
    EXPECT_EQ(reports.All()[0].kind, ReportRecorder::Kind::Assert);
    EXPECT_EQ(reports.Logs(),
              (std::vector<std::u16string>{
                  u"CommandSystem: Lost Lock Step.  Clump [Index=0] was due at tick 21; the game is at tick 25.\n"}));
    reports.Clear();
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(commands().GetNextClumpIndex(), 0);
}

TEST_F(RunningGameTest, DuringPlaybackTheRecordedClumpsRunWithoutPrediction) {
    SetTick(30);
    CommandVector batch;
    auto* recorded = new ProbeCommand(kProbeQueued, 1);
    recorded->senderPlayerIndex = 2;
    batch.Add(recorded);
    commands().AddSimulationCommandClump(batch);
    batch.Clear();
    g_GameRecordSystem->SetMode(GameRecordMode::Playing);
    SetTick(31);
    commands().ExecuteDueClump();
    EXPECT_EQ(journal(), (Journal{"Execute 14:1 from 2"}));
}

TEST_F(RunningGameTest, ResetDeletesEveryPendingAndScheduledCommand) {
    ProbeCommand command(kProbeQueued, 1);
    commands().SendCommand(command);
    CommandVector batch;
    batch.Add(new ProbeCommand(kProbeQueued, 2));
    commands().AddSimulationCommandClump(batch);
    batch.Clear();
    commands().Reset();
    EXPECT_EQ(commands().GetGalaxy(), nullptr);
    EXPECT_EQ(commands().GetPendingCommands().Size(), 0);
    EXPECT_EQ(commands().GetSimulationCommandClumps().Size(), 0);
    EXPECT_EQ(commands().GetNextClumpIndex(), 0);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// Damaged copies of a batch: whatever a byte says, nothing is read outside the packet and
// every command that was made is either scheduled or freed (the sanitizers watch both).
TEST_F(RunningGameTest, ABatchInsideABatchIsRefused) {
    network->ConnectClient(7, 1);
    TheGame()->isSimulationStarted = true;
    UpdateSimulationCommand inner;
    ProbeCommand carried(kProbeQueued, 1);
    inner.simulationCommands.Add(&carried);
    UpdateSimulationCommand outer;
    outer.simulationCommands.Add(&inner);
    network->InjectFromServer(FakeNetwork::Frame(2, CommandPayload(outer, 0)));
    outer.simulationCommands.Clear();
    inner.simulationCommands.Clear();
    EXPECT_EQ(commands().GetSimulationCommandClumps().Size(), 0);
    EXPECT_EQ(TheGame()->multiplayerUpdate.serverUpdateTicksQueued, 0);
    EXPECT_EQ(reports.Logs().size(), 2u);
    reports.Clear();
}

TEST_F(RunningGameTest, DamagedBatchesNeverReadPastTheirPacket) {
    network->ConnectClient(7, 1);
    TheGame()->isSimulationStarted = true;
    UpdateSimulationCommand update;
    ProbeCommand a(kProbeQueued, 1);
    ProbeCommand b(kProbeQueuedOther, 2);
    update.simulationCommands.Add(&a);
    update.simulationCommands.Add(&b);
    const std::vector<uint8_t> intact = CommandPayload(update, 0);
    update.simulationCommands.Clear();

    RandomStream random;
    random.Seed(5);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> damaged = intact;
        const int flips = 1 + random.GetRandomIndex(4);
        for (int f = 0; f < flips; ++f) {
            damaged[static_cast<size_t>(random.GetRandomIndex(static_cast<int>(damaged.size())))] =
                static_cast<uint8_t>(random.GetRandomIndex(256));
        }
        if (round % 3 == 0) damaged.resize(static_cast<size_t>(random.GetRandomIndex(static_cast<int>(damaged.size()))) + 1);
        network->InjectFromServer(FakeNetwork::Frame(2, damaged));
    }
    reports.Clear();
    for (CommandSystem::SimulationCommandClump* clump : commands().GetSimulationCommandClumps()) {
        for (Command* command : clump->commands) {
            EXPECT_EQ(CommandId::GetRoutingClass(command->commandId), CommandRoutingClass::ToHostQueued);
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
