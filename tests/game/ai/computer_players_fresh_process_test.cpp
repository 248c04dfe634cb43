// A game of four computer players saved in the middle of play, in text and in binary, and
// recorded from its start, is loaded in a fresh process (this test program run again, by the
// child test below) and played on to the end: every hundredth tick's checksum equals the
// uninterrupted game's, with one worker and with four, and the playback of the recording
// raises no checksum mismatch. A fresh process matters: state left behind in the process by
// the game that wrote the files must not be what makes the loaded game agree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "support/ai_game.h"
#include "support/child_game_report.h"
#include "support/file_bytes.h"
#include "support/fresh_process_play.h"
#include "support/report_recorder.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {
namespace {

constexpr int kSettingSavedGameFileFormat = 141;
constexpr int kSeed = 23;
constexpr int kSaveTick = 3000;
constexpr int kEndTick = 8000;

// The child's side: loads the file named by the parent (a save or a recording, copied into
// this process's own user folder), plays to the end tick and writes the checksums, the
// mismatch reports of the playback and every other assertion's text.
TEST(ComputerPlayersInAFreshProcess, PlaysTheFileTheParentNames) {
    const char* source = ChildEnv("ZORV_AI_LOAD_FILE");
    const char* out = ChildEnv("ZORV_AI_LOAD_OUT");
    if (source == nullptr || out == nullptr) GTEST_SKIP() << "run by ComputerPlayersFreshProcess";
    const int type = std::atoi(ChildEnv("ZORV_AI_LOAD_TYPE") != nullptr ? ChildEnv("ZORV_AI_LOAD_TYPE") : "0");
    ParallelLoop::SetWorkerCount(std::atoi(ChildEnv("ZORV_AI_WORKERS") != nullptr ? ChildEnv("ZORV_AI_WORKERS") : "1"));
    ReportRecorder reports;
    AIGame ai;
    const std::u16string destination = SavedGameFullName(u"FromParent", type);
    std::filesystem::create_directories(std::filesystem::path(OsPath(destination)).parent_path());
    std::filesystem::copy_file(source, OsPath(destination), std::filesystem::copy_options::overwrite_existing);
    AIGame::TickSums sums;
    if (ai.StartFromSave(kSeed, u"FromParent", type)) ai.PlayUntil(kEndTick, sums);
    ai.Stop();
    ParallelLoop::SetWorkerCount(0);
    std::ofstream file(out, std::ios::binary);
    file << "mismatches " << reports.CountAsserts(u"savedCheckSum == currentCheckSum") << '\n';
    for (const std::u16string& report : reports.Asserts()) file << "assert " << StringConvert::ToUtf8(report.c_str()) << '\n';
    file << "sums\n" << TickSumsText(sums);
}

struct ChildResult {
    bool ran = false;
    int mismatches = -1;
    std::vector<std::string> asserts;
    AIGame::TickSums sums;
    std::string err;
};

ChildResult RunChild(const std::string& file, int type, int workers, const std::filesystem::path& out) {
    const std::string prefix = "export ZORV_AI_LOAD_FILE=" + ShellQuote(file) + " ZORV_AI_LOAD_OUT=" + ShellQuote(out.string()) +
                               " ZORV_AI_LOAD_TYPE=" + std::to_string(type) + " ZORV_AI_WORKERS=" + std::to_string(workers);
    const ProgramResult run =
        RunProgram(std::filesystem::read_symlink("/proc/self/exe").string(), {"--gtest_filter=ComputerPlayersInAFreshProcess.PlaysTheFileTheParentNames"}, prefix);
    ChildResult result;
    result.err = run.out + run.err;
    std::ifstream in(out, std::ios::binary);
    if (run.exitCode != 0 || !in) return result;
    result.ran = true;
    std::string word;
    in >> word >> result.mismatches;
    ReadChildAssertsAndSums(in, result.asserts, result.sums);
    return result;
}

TEST(ComputerPlayersFreshProcess, SavesInBothFormsAndTheRecordingPlayOnAsTheUninterruptedGame) {
    TempFolder handOver;
    ReportRecorder reports;
    AIGame::TickSums uninterrupted;
    std::vector<std::pair<std::string, int>> files;  // (path, type)
    {
        AIGame ai;
        ParallelLoop::SetWorkerCount(1);
        ASSERT_TRUE(ai.Start(kSeed));
        ai.PlayUntil(kSaveTick, uninterrupted);
        ASSERT_FALSE(ai.IsDecided());
        for (int form : {0, 1}) {
            g_Settings->SetInt(kSettingSavedGameFileFormat, form);
            const std::u16string name = form == 0 ? u"MidGameText" : u"MidGameBinary";
            ASSERT_TRUE(GameSaveSystem::Save(name.c_str(), GameSaveType::SinglePlayer, ai.GetGalaxy()));
            const std::filesystem::path copy = handOver.Path() / (StringConvert::ToUtf8(name.c_str()) + ".savevyx");
            std::filesystem::copy_file(OsPath(SavedGameFullName(name.c_str(), GameSaveType::SinglePlayer)), copy);
            files.emplace_back(copy.string(), GameSaveType::SinglePlayer);
        }
        ai.PlayUntil(kEndTick, uninterrupted);
        ASSERT_EQ(g_TimeSystem->GetGameTick(), kEndTick);
        g_Settings->SetInt(kSettingRecordedGameFileFormat, 1);
        ASSERT_TRUE(GameSaveSystem::Save(u"WholeGame", GameSaveType::RecordSinglePlayer, ai.GetGalaxy()));
        const std::filesystem::path copy = handOver.Path() / "WholeGame.recordvyx";
        std::filesystem::copy_file(OsPath(SavedGameFullName(u"WholeGame", GameSaveType::RecordSinglePlayer)), copy);
        files.emplace_back(copy.string(), GameSaveType::RecordSinglePlayer);
        ai.Stop();
        ParallelLoop::SetWorkerCount(0);
    }
    for (const std::u16string& text : reports.Asserts()) ADD_FAILURE() << "assertion in the game: " << StringConvert::ToUtf8(text.c_str());

    int run = 0;
    for (const auto& [file, type] : files) {
        const bool recording = type == GameSaveType::RecordSinglePlayer;
        for (int workers : {1, 4}) {
            SCOPED_TRACE(file + ", " + std::to_string(workers) + " workers");
            const ChildResult child = RunChild(file, type, workers, handOver.Path() / ("out" + std::to_string(++run)));
            ASSERT_TRUE(child.ran) << child.err;
            EXPECT_EQ(child.mismatches, 0);
            for (const std::string& text : child.asserts) ADD_FAILURE() << "assertion in the loaded game: " << text;
            const int from = recording ? 0 : kSaveTick;
            EXPECT_EQ(child.sums, AIGame::TickSums(uninterrupted.lower_bound(from), uninterrupted.end()));
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
