// What the command tests share: a probe command class that journals its slots, registered on
// ids of each routing class for the test's duration, and a fixture around the game object's
// command system with the transport double, the game tick and the pacing counters put back
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/archive/bit_stream_archive.h"
#include "engine/network/network_system.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "support/fake_network.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {

// A command with one field ("value") whose slots append to a shared journal.
class ProbeCommand : public Command {
public:
    explicit ProbeCommand(int id, int value_ = 0) : Command(id), value(value_) {}
    void ReadContents(Archive& archive) override { archive.ReadInt(u"value", value); }
    void WriteContents(Archive& archive) override { archive.WriteInt(u"value", value); }
    void Execute(Galaxy*) override { Journal().push_back("Execute " + Describe()); }
    void OnSend(Galaxy*) override { Journal().push_back("OnSend " + Describe()); }
    void OnLocalExecute(Galaxy*) override { Journal().push_back("OnLocalExecute " + Describe()); }

    std::string Describe() const {
        return std::to_string(commandId) + ":" + std::to_string(value) + " from " + std::to_string(senderPlayerIndex);
    }
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    int value;
};

// The probe stands in for one command class of each routing class.
constexpr int kProbeHostToAll = CommandId::StartGame;                // routing class 0
constexpr int kProbeToHost = CommandId::SimulationUpdated;          // 1
constexpr int kProbeRelayed = CommandId::LobbyChatMessage;          // 2
constexpr int kProbeQueued = CommandId::InGameChatMessage;          // 3
constexpr int kProbeQueuedOther = CommandId::RenameEntity;          // 3

// Header and contents as the command system writes them.
inline std::vector<uint8_t> CommandPayload(Command& command, int receiveAction) {
    BitStreamArchive stream;
    CommandSystem::CommandHeader header;
    header.commandId = command.commandId;
    header.senderPlayerIndex = command.senderPlayerIndex;
    header.receiveAction = receiveAction;
    header.WriteContents(stream);
    command.WriteContents(stream);
    return stream.GetStream();
}

class CommandSystemTest : public testing::Test {
protected:
    void SetUp() override {
        for (int id : {kProbeHostToAll, kProbeToHost, kProbeRelayed, kProbeQueued, kProbeQueuedOther}) {
            saved.push_back({id, GetCommandClass(id)});
        }
        RegisterCommandClass(kProbeHostToAll, [] { return static_cast<Command*>(new ProbeCommand(kProbeHostToAll)); });
        RegisterCommandClass(kProbeToHost, [] { return static_cast<Command*>(new ProbeCommand(kProbeToHost)); });
        RegisterCommandClass(kProbeRelayed, [] { return static_cast<Command*>(new ProbeCommand(kProbeRelayed)); });
        RegisterCommandClass(kProbeQueued, [] { return static_cast<Command*>(new ProbeCommand(kProbeQueued)); });
        RegisterCommandClass(kProbeQueuedOther,
                             [] { return static_cast<Command*>(new ProbeCommand(kProbeQueuedOther)); });
        ProbeCommand::Journal().clear();
        network = std::make_unique<FakeNetwork>(*TheGame()->networkSystem);
        g_TimeSystem->SetGameTime(0, 0.0);
        reports.Clear();
    }
    void TearDown() override {
        EXPECT_TRUE(reports.IsEmpty()) << "unexpected reports: " << reports.All().size();
        network.reset();
        commands().Reset();
        TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 0;
        TheGame()->multiplayerUpdate.totalTicksQueued = 0;
        TheGame()->isSimulationStarted = false;
        g_GameRecordSystem->SetMode(GameRecordMode::Invalid);
        g_TimeSystem->SetGameTime(0, 0.0);
        for (auto& [id, creator] : saved) RegisterCommandClass(id, creator);
        ProbeCommand::Journal().clear();
    }

    // Moves the game clock (its log line is not a finding of the test).
    void SetTick(int tick) {
        g_TimeSystem->SetGameTime(tick, tick * 0.01);
        reports.Clear();
    }

    static CommandSystem& commands() { return *TheGame()->commandSystem; }
    static std::vector<std::string>& journal() { return ProbeCommand::Journal(); }

    std::unique_ptr<FakeNetwork> network;
    ReportRecorder reports;
    std::vector<std::pair<int, CommandCreator>> saved;
};

}  // namespace Zorv::Testing
