// What the tests of the simulation commands share: a headless game with ten normal players
// (player 0 active), its galaxy handed to the game object's command system, a chat window
// that keeps its lines, and a way to execute a command as if it came from a given sender.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/settings.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {

// Nothing to do before the game is built.
struct NoPreGame {};

// PreGame is built before the headless game (entity classes must be registered before the
// game's pools are made).
template <class PreGame = NoPreGame>
class SimulationCommandTestT : public testing::Test {
protected:
    // Definitions of the test's own, added before the registry loads.
    virtual void AddDefinitions() {}

    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        AddDefinitions();
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 10; ++i) {
            Entity* entity = game.Create("PlayerA");
            IPlayer* part = entity->GetIPlayerPtr();
            part->SetIndex(i);
            part->name.Format(u"Player%d", i);
            part->GetAlliance().SetPlayerCount(10);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            players.playerSetup.slots[i].status = i < 4 ? PlayerSetupSlotStatus::Human : PlayerSetupSlotStatus::Closed;
            players.playerSetup.slots[i].name.Format(u"Slot%d", i);
        }
        players.SetActivePlayerIndex(0);
        game.AttachCommandSystem();
        settingsWereSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        reports.Clear();
    }
    void TearDown() override {
        EXPECT_TRUE(reports.IsEmpty()) << "unexpected reports: " << Describe(reports);
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        players.npcPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
        TheGame()->isMultiPlayerPaused = false;
        TheGame()->multiPlayerPauseCount = 0;
        g_Settings->SetIsSetup(settingsWereSetUp);
    }

    static std::string Describe(const ReportRecorder& r) {
        std::string out;
        for (const auto& report : r.All()) {
            for (char16_t c : report.text) out += c < 128 ? static_cast<char>(c) : '?';
            out += " | ";
        }
        return out;
    }

    // Executes the command as every machine would at its clump's tick, sent by the sender.
    void ExecuteFrom(Command& command, int sender) {
        command.senderPlayerIndex = sender;
        command.Execute(&game.GetGalaxy());
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    uint32_t GalaxyCheckSum() { return game.GetGalaxy().GetCheckSum(true); }
    // Whether the last reports are exactly one refusal (then forgets them).
    bool TakeRefusal() {
        const auto logs = reports.Logs();
        const bool refused = logs.size() == 1 && logs[0].find(u" refused: sender ") != std::u16string::npos;
        reports.Clear();
        return refused;
    }

    PreGame preGame;
    HeadlessGame game;
    RecordingChatWindow chat;
    ReportRecorder reports;
    bool settingsWereSetUp = false;
};

using SimulationCommandTest = SimulationCommandTestT<>;

}  // namespace Zorv::Testing
