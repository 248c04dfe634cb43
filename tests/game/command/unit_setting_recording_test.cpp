// A unit setting command in a whole game: the automatic squad building switch sent by the local
// player, predicted, carried out at its clump's tick, written into the recording and carried out
// again, at the same tick and with the same checksums, when the recording is played back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/settings.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/command/types/unit_setting_commands.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A constant clock handed to the record system, so nothing it takes from local time can differ
// between runs.
void FixedTime(LocalDateTime& now) { now = {2026, 5, 1, 9, 10, 20, 0, 0}; }

class UnitSettingRecording : public testing::Test {
protected:
    void SetUp() override {
        game.AddSampleDefinition("CarrierA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.LoadRegistry();
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        // The global pointer is kept and put back in TearDown, since it must not go on pointing at
        // a fixture member once the test object is gone.
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        g_Settings->SetIsSetup(true);
        // A frequency of 1 asks for a checksum on every tick. The recorded run is just 26 ticks
        // long (3 + 2 + 1 + 20), so a frequency such as 50 could leave almost nothing to compare
        // in the playback.
        g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 1);
        g_Settings->SetInt(kSettingCalculateCheckSumDetail, 3);
        g_GameRecordSystem->Reset();
        g_GameRecordSystem->SetLocalTimeSource(&FixedTime);
    }
    void TearDown() override {
        // The game stops first, while the mesh system and settings it was running with are still
        // in place.
        game.StopGlobalGame();
        g_GameRecordSystem->Reset();
        g_GameRecordSystem->SetLocalTimeSource(nullptr);
        g_MeshSystem = previousMeshes;
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(false);
    }
    // Looks the carrier up afresh on each call, because the galaxy it was created in is gone once
    // the game is stopped for the playback and a kept pointer would dangle. Gives null when no
    // entity has the id, so the test asserts on it before it reads any state.
    static ISquadOwner* Carrier(int id) {
        Entity* entity = g_Game->GetGalaxy().FindEntityById(id);
        return entity != nullptr ? entity->GetISquadOwnerPtr() : nullptr;
    }
    // Joins the reports into one line for the message of a failed expectation.
    static std::string Describe(const ReportRecorder& reports) {
        std::string out;
        for (const auto& report : reports.All()) out += StringConvert::ToUtf8(report.text) + " | ";
        return out;
    }

    HeadlessGame game;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
};

TEST_F(UnitSettingRecording, TheAutoSquadBuildSwitchIsSentRecordedAndPlayedBack) {
    ReportRecorder reports;
    ASSERT_TRUE(game.StartGlobalGame(11));
    const int local = g_Game->GetGalaxy().GetPlayerSystem()->GetActivePlayerIndex();
    ASSERT_GE(local, 0);
    Entity* carrier = game.CreateInGlobalGame("CarrierA");
    ASSERT_NE(carrier, nullptr);
    carrier->GetIPlayerOwnedPtr()->SetPlayerOwner(local, 0, true);
    // The id outlasts the first game and is how the same carrier is found again in the playback.
    const int carrierID = carrier->GetEntityID();
    ASSERT_NE(Carrier(carrierID), nullptr);
    EXPECT_FALSE(Carrier(carrierID)->autoSquadBuildEnabled);
    // The recording starts with the carrier in the galaxy.
    g_GameRecordSystem->Reset();
    ASSERT_TRUE(g_GameRecordSystem->StartRecord(g_Game->GetGalaxy(), TheGame()->commandSystem));

    game.RunGlobalGameTicks(3);
    ToggleAutoSquadBuildCommand toggle;
    toggle.entityIDs.PushBack(carrierID);
    TheGame()->commandSystem->SendCommand(toggle);
    // Shown at once; carried out at the start of tick 5 (sent before tick 3 ran).
    EXPECT_TRUE(Carrier(carrierID)->GetAutoSquadBuildEnabled(1));
    // The argument chooses the view: with 1 the switch still waiting to be carried out counts,
    // with 0 it does not.
    EXPECT_FALSE(Carrier(carrierID)->GetAutoSquadBuildEnabled(0));
    // Ticks 0, 1 and 2 have run, so these two are 3 and 4 and the switch must still be off. The
    // single tick after them is 5, where it turns on.
    game.RunGlobalGameTicks(2);
    EXPECT_FALSE(Carrier(carrierID)->autoSquadBuildEnabled);
    game.RunGlobalGameTicks(1);
    EXPECT_TRUE(Carrier(carrierID)->autoSquadBuildEnabled);
    EXPECT_TRUE(Carrier(carrierID)->autoSquadBuildEnabledQueue.queue.IsEmpty());
    game.RunGlobalGameTicks(20);
    // Read before the game stops; the playback runs up to this tick.
    const int endTick = g_TimeSystem->GetGameTick();
    ASSERT_TRUE(GameSaveSystem::Save(u"Squads", GameSaveType::RecordSinglePlayer, g_Game->GetGalaxy()));
    game.StopGlobalGame();

    GalaxySetup playback;
    // Type and name have to match those given to Save above, or the playback would not find this
    // recording.
    playback.savedGameType = GameSaveType::RecordSinglePlayer;
    playback.savedGameFileName = u"Squads";
    ASSERT_TRUE(game.StartGlobalGame(11, playback)) << Describe(reports);
    ASSERT_TRUE(g_GameRecordSystem->IsPlayingBack());
    // No tick has been played yet, so this shows the command came out of the recording. The size
    // checks also guard the indexing below.
    const auto& clumps = TheGame()->commandSystem->GetSimulationCommandClumps();
    ASSERT_EQ(clumps.Size(), 1);
    ASSERT_EQ(clumps[0]->commands.Size(), 1);
    const auto* recorded = dynamic_cast<const ToggleAutoSquadBuildCommand*>(clumps[0]->commands[0]);
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->senderPlayerIndex, local);
    ASSERT_EQ(recorded->entityIDs.Size(), 1);
    EXPECT_EQ(*recorded->entityIDs.Begin(), carrierID);
    ASSERT_NE(Carrier(carrierID), nullptr);
    // The playback starts from the state before the command, so only the recorded command can turn
    // the switch on again.
    EXPECT_FALSE(Carrier(carrierID)->autoSquadBuildEnabled);
    // One tick at a time, to stop exactly at endTick. The guard ends the loop after 1000 rounds if
    // the tick does not advance.
    for (int guard = 0; guard < 1000 && g_TimeSystem->GetGameTick() < endTick; ++guard) game.RunGlobalGameTicks(1);
    EXPECT_EQ(g_TimeSystem->GetGameTick(), endTick);
    EXPECT_TRUE(Carrier(carrierID)->autoSquadBuildEnabled);
    EXPECT_TRUE(Carrier(carrierID)->autoSquadBuildEnabledQueue.queue.IsEmpty()) << "a playback predicts nothing";
    // Counted by the text of the asserted condition, so a checksum mismatch is told apart from the
    // other reports checked next.
    EXPECT_EQ(reports.CountAsserts(u"savedCheckSum == currentCheckSum"), 0);
    EXPECT_TRUE(reports.Asserts().empty() && reports.Errors().empty()) << Describe(reports);
}

}  // namespace
}  // namespace Zorv::Testing
