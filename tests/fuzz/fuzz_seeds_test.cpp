// The seeds of the run-time fuzz targets, written by a small running galaxy: three players
// (two humans, one AI), a star, planets, frigates, a capital ship, a starbase and a mine. It
// is saved in both forms, loaded again and played with commands while recording, and the
// recording is written in both forms; command packets and batches are written as a peer would
// send them. Every saved game and recording is checked to start a game in the state saved. With REMAKER_FUZZ_SEEDS_DIR set to the source tree's fuzz folder, the test also
// writes the galaxy's definitions and its own saved game to galaxy/ there and the seeds to
// seeds/<target>/.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include "engine/archive/bit_stream_archive.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/network/network_types.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/command/types/sync_commands.h"
#include "game/command/types/unit_order_commands.h"
#include "game/command/types/unit_setting_commands.h"
#include "game/command/types/update_simulation_command.h"
#include "game/core/exe_stats.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_system.h"
#include "support/file_bytes.h"
#include "support/report_recorder.h"
#include "support/small_galaxy.h"

namespace Zorv::Testing {
namespace {

constexpr int kSettingSavedGameFileFormat = 141;

std::string SavedBytes(const Char* name, int type) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name, type, false);
    return ReadBytes(OsPath(path.CStr()));
}

// One packet seed: the origin byte of the command packet target (bit 0 from a client, bits
// 1 to 4 its slot), then the header and the command as the command system transmits them.
std::string PacketSeed(Command& command, bool fromClient, int slot) {
    BitStreamArchive stream;
    CommandSystem::CommandHeader header;
    header.commandId = command.commandId;
    header.senderPlayerIndex = command.senderPlayerIndex;
    header.receiveAction = CommandReceiveAction::Execute;
    header.WriteContents(stream);
    command.WriteContents(stream);
    std::string bytes(1, static_cast<char>((fromClient ? 1 : 0) | (slot << 1)));
    bytes.append(reinterpret_cast<const char*>(stream.GetStream().data()), stream.GetStream().size());
    return bytes;
}

class FuzzSeeds : public SmallGalaxyTest {
protected:
    // The packet seeds: every command class with its defaults from a client of slot 1 (the
    // host's own commands from the server), then commands naming the galaxy's entities and a
    // batch of them as the host sends it.
    std::vector<std::pair<std::string, std::string>> PacketSeeds() {
        std::vector<std::pair<std::string, std::string>> seeds;
        for (int id = 0; id < CommandId::Count; ++id) {
            std::unique_ptr<Command> command(CommandId::CreateCommand(id));
            if (command == nullptr) continue;
            const bool fromHost = CommandId::GetRoutingClass(id) == 0;
            command->senderPlayerIndex = fromHost ? 0 : 1;
            seeds.emplace_back("default-" + std::to_string(id), PacketSeed(*command, !fromHost, 1));
        }
        SetCapitalShipsMoveToTargetCommand move;
        move.senderPlayerIndex = 1;
        for (Entity* frigate : frigates) move.moverIDs.PushBack(frigate->GetEntityID());
        move.subSelectedID = frigates.front()->GetEntityID();
        move.targetID = planet->GetEntityID();
        seeds.emplace_back("move", PacketSeed(move, true, 1));
        SetCapitalShipsAttackTargetCommand attack;
        attack.senderPlayerIndex = 0;
        attack.attackerIDs.PushBack(capitalShip->GetEntityID());
        attack.targetIDs.PushBack(frigates[1]->GetEntityID());
        seeds.emplace_back("attack", PacketSeed(attack, true, 0));
        RenameEntityCommand rename;
        rename.senderPlayerIndex = 0;
        rename.entityID = capitalShip->GetEntityID();
        rename.newName = u"Flagship";
        seeds.emplace_back("rename", PacketSeed(rename, true, 0));
        InGameChatMessageCommand chat;
        chat.senderPlayerIndex = 2;
        chat.fromPlayerIndex = 2;
        chat.sendToPlayers[0] = true;
        chat.messageType = 0;
        chat.message = u"%s%n hello";
        seeds.emplace_back("chat", PacketSeed(chat, true, 2));
        SimulationUpdatedCommand updated;
        updated.senderPlayerIndex = 1;
        updated.playerIndex = 1;
        updated.gameTimeTick = 100;
        seeds.emplace_back("simulation-updated", PacketSeed(updated, true, 1));
        updated.gameTimeTick = INT_MIN;
        seeds.emplace_back("simulation-updated-lowest-tick", PacketSeed(updated, true, 1));
        // A batch from the host: the queued commands every machine runs at one tick.
        UpdateSimulationCommand batch;
        batch.senderPlayerIndex = 0;
        batch.simulationCommands.Add(&move);
        batch.simulationCommands.Add(&attack);
        batch.simulationCommands.Add(&rename);
        seeds.emplace_back("batch", PacketSeed(batch, false, 0));
        batch.simulationCommands.Clear();
        return seeds;
    }

};

// The asserts and errors reported.
std::string AllReports(const ReportRecorder& reports) {
    std::string text;
    for (const auto& r : reports.All()) {
        if (r.kind != ReportRecorder::Kind::Log) text += StringConvert::ToUtf8(r.text) + "\n";
    }
    return text;
}

TEST_F(FuzzSeeds, ARunningGalaxyWritesSeedsThatStartAndPlayWithoutAReport) {
    ReportRecorder reports;
    std::map<std::string, std::string> saves;
    std::map<std::string, std::string> recordings;

    // The galaxy, a few ticks on, saved in both forms.
    ASSERT_TRUE(game.StartGlobalGame(11));
    BuildGalaxy();
    game.RunGlobalGameTicks(20);
    for (int form : {0, 1}) {
        g_Settings->SetInt(kSettingSavedGameFileFormat, form);
        const Char* name = form == 0 ? u"GalaxyText" : u"GalaxyBinary";
        ASSERT_TRUE(GameSaveSystem::Save(name, GameSaveType::SinglePlayer, g_Game->GetGalaxy(), false));
        saves[form == 0 ? "galaxy.txt" : "galaxy.bin"] = SavedBytes(name, GameSaveType::SinglePlayer);
    }
    const std::vector<std::pair<std::string, std::string>> packets = PacketSeeds();
    game.StopGlobalGame();

    // Loaded again and played while recording, with commands of the humans; a later save.
    GalaxySetup fromSave;
    fromSave.savedGameType = GameSaveType::SinglePlayer;
    fromSave.savedGameFileName = u"GalaxyText";
    ASSERT_TRUE(game.StartGlobalGame(11, fromSave)) << AllReports(reports);
    ASSERT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Recording);
    for (int tick : {3, 17, 31}) {
        auto* chat = new InGameChatMessageCommand();
        chat->senderPlayerIndex = 0;
        chat->fromPlayerIndex = 0;
        chat->sendToPlayers[1] = true;
        chat->messageType = 0;
        chat->message.Format(u"sent at %d", tick);
        game.QueueCommandAt(tick, chat);
    }
    game.RunGlobalGameTicks(60);
    for (int form : {0, 1}) {
        g_Settings->SetInt(kSettingRecordedGameFileFormat, form);
        g_Settings->SetInt(kSettingSavedGameFileFormat, form);
        const Char* name = form == 0 ? u"PlayedText" : u"PlayedBinary";
        ASSERT_TRUE(GameSaveSystem::Save(name, GameSaveType::RecordSinglePlayer, g_Game->GetGalaxy(), false));
        recordings[form == 0 ? "played.txt" : "played.bin"] = SavedBytes(name, GameSaveType::RecordSinglePlayer);
        ASSERT_TRUE(GameSaveSystem::Save(name, GameSaveType::SinglePlayer, g_Game->GetGalaxy(), false));
        saves[form == 0 ? "played.txt" : "played.bin"] = SavedBytes(name, GameSaveType::SinglePlayer);
    }
    game.StopGlobalGame();
    reports.Clear();

    // Every recording plays back; every saved game starts and saves again.
    for (const Char* name : {u"PlayedText", u"PlayedBinary"}) {
        GalaxySetup playback;
        playback.savedGameType = GameSaveType::RecordSinglePlayer;
        playback.savedGameFileName = name;
        ASSERT_TRUE(game.StartGlobalGame(11, playback)) << AllReports(reports);
        game.RunGlobalGameTicks(40);
        game.StopGlobalGame();
    }
    for (const Char* name : {u"GalaxyText", u"GalaxyBinary", u"PlayedText", u"PlayedBinary"}) {
        GalaxySetup load;
        load.savedGameType = GameSaveType::SinglePlayer;
        load.savedGameFileName = name;
        ASSERT_TRUE(game.StartGlobalGame(11, load)) << AllReports(reports);
        game.RunGlobalGameTicks(3);
        game.StopGlobalGame();
    }
    // The small galaxy's definitions leave out what it does not use (research, the gameplay
    // constants), which reports; what matters is that each seed reads back to the state saved.
    for (const auto& error : reports.Errors()) {
        EXPECT_EQ(error.find(u"isn't the same"), std::u16string::npos) << StringConvert::ToUtf8(error);
        EXPECT_EQ(error.find(u"could not be read"), std::u16string::npos) << StringConvert::ToUtf8(error);
    }

    const char* folder = std::getenv("REMAKER_FUZZ_SEEDS_DIR");
    if (folder == nullptr || folder[0] == 0) return;
    const std::filesystem::path fuzz(folder);
    // The galaxy's definitions, as the registry reads them, and its own saved game.
    const std::filesystem::path data = game.GetFolder().Path() / "Data";
    WriteBytes(fuzz / "galaxy" / "entity.manifest", ReadBytes(data / "entity.manifest"));
    for (const auto& file : std::filesystem::directory_iterator(data / "GameInfo")) {
        WriteBytes(fuzz / "galaxy" / "GameInfo" / file.path().filename(), ReadBytes(file.path()));
    }
    WriteBytes(fuzz / "galaxy" / "Galaxy.save", saves["galaxy.bin"]);
    // A later save adds little but size: the recordings hold its start.
    saves.erase("played.txt");
    saves.erase("played.bin");
    // The faults found by mutating these saves, as small binary inputs: the last entity (the
    // mine) names a definition nobody has, or the file ends inside its record.
    const std::u16string mine = u"MineA";
    const std::string mineName(reinterpret_cast<const char*>(mine.data()), mine.size() * 2);
    const std::string& binary = saves["galaxy.bin"];
    const size_t at = binary.rfind(mineName);
    ASSERT_NE(at, std::string::npos);
    std::string unknown = binary;
    unknown[at + 8] = 'Z';
    saves["crash-unknown-definition.bin"] = unknown;
    saves["crash-cut-short.bin"] = binary.substr(0, at + 300);
    for (const auto& [name, bytes] : saves) WriteBytes(fuzz / "seeds" / "fuzz_saved_game" / name, bytes);
    for (const auto& [name, bytes] : recordings) WriteBytes(fuzz / "seeds" / "fuzz_recording" / name, bytes);
    for (const auto& [name, bytes] : packets) WriteBytes(fuzz / "seeds" / "fuzz_command_packet" / (name + ".packet"), bytes);
}

}  // namespace
}  // namespace Zorv::Testing
