// The sample game's four computer players in the middle of a fight: worn combat frigates set in
// rings round the planets shortly after the start fire on each other and die while the game is
// saved in text and in binary, with the carriers' fighters in flight. Each save is loaded in a
// fresh process (this test program run again, by the child test below) with one worker, with
// four and with fifteen and played on: every hundredth
// tick's checksum equals the uninterrupted game's. The game of the armed galaxy loaded in a
// fresh process records from there; its recording, played back in further fresh processes,
// raises no checksum mismatch and gives the same checksums again. No process raises an
// assertion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/galaxy/galaxy.h"
#include "support/child_game_report.h"
#include "support/file_bytes.h"
#include "support/fresh_process_play.h"
#include "support/report_recorder.h"
#include "support/run_program.h"
#include "support/sample_fight.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {
namespace {

constexpr int kSettingSavedGameFileFormat = 141;
constexpr int kSeed = 5;
// The fleets are set out at kArmTick and the galaxy saved; the fight is saved at kSaveTick; all
// games play to kEndTick.
constexpr int kArmTick = 100;
constexpr int kSaveTick = 450;
constexpr int kEndTick = 1100;
constexpr int kFleetShips = 160;
// The ticks on either side of the save in which the fight is seen.
constexpr int kFightWindow = 100;

using TickSums = std::map<int, int32_t>;

// The frigates alive, by ID, with their hull and shield points.
using FightState = std::map<int, float>;
FightState Fight(const Galaxy& galaxy) {
    FightState state;
    for (Entity* frigate : galaxy.GetEntityListOfType(EntityType::Frigate)) {
        const IDamage* damage = frigate->GetIDamagePtr();
        if (damage != nullptr && !damage->IsDead) state[frigate->GetEntityID()] = damage->hullPoints + damage->shieldPoints;
    }
    return state;
}
// The fighters out of their carriers' hangars.
int FightersInFlight(const Galaxy& galaxy) {
    int out = 0;
    for (Entity* fighter : galaxy.GetEntityListOfType(EntityType::Fighter)) {
        const IFighter* part = fighter->GetIFighterPtr();
        const IDamage* damage = fighter->GetIDamagePtr();
        if (part != nullptr && !part->isDocked && damage != nullptr && !damage->IsDead) ++out;
    }
    return out;
}
// The frigates alive at the first state that died by the second, and those that lost points.
struct FightChange {
    int died = 0;
    int hit = 0;
};
FightChange Change(const FightState& from, const FightState& to) {
    FightChange change;
    for (const auto& [id, points] : from) {
        const auto found = to.find(id);
        if (found == to.end()) {
            ++change.died;
        } else if (found->second < points) {
            ++change.hit;
        }
    }
    return change;
}

void CopyInto(const std::string& source, const std::u16string& destination) {
    std::filesystem::create_directories(std::filesystem::path(OsPath(destination)).parent_path());
    std::filesystem::copy_file(source, OsPath(destination), std::filesystem::copy_options::overwrite_existing);
}

// The child's side: loads the file named by the parent (a save or a recording, copied into this
// process's own user folder), plays to the end tick and writes the checksums, the mismatch
// reports of a playback, the load's own checksum errors and every assertion's text. Asked to, it saves the recording of
// its game at the end under the given path.
TEST(SampleFightInAFreshProcess, PlaysTheFileTheParentNames) {
    const char* source = ChildEnv("ZORV_FIGHT_LOAD_FILE");
    const char* out = ChildEnv("ZORV_FIGHT_LOAD_OUT");
    if (source == nullptr || out == nullptr) GTEST_SKIP() << "run by SampleFightFreshProcess";
    const int type = std::atoi(ChildEnv("ZORV_FIGHT_LOAD_TYPE") != nullptr ? ChildEnv("ZORV_FIGHT_LOAD_TYPE") : "0");
    const char* recordTo = ChildEnv("ZORV_FIGHT_RECORD_TO");
    ParallelLoop::SetWorkerCount(std::atoi(ChildEnv("ZORV_FIGHT_WORKERS") != nullptr ? ChildEnv("ZORV_FIGHT_WORKERS") : "1"));
    ReportRecorder reports;
    TickSums sums;
    bool recorded = false;
    {
        SampleFight game;
        CopyInto(source, SavedGameFullName(u"FromParent", type));
        if (game.StartFromSave(u"FromParent", type)) {
            UseFullCheckSums();
            PlayUntil(*game.headless, kEndTick, sums);
            if (recordTo != nullptr) {
                g_Settings->SetInt(kSettingRecordedGameFileFormat, 1);
                GameSaveSystem::Save(u"Recorded", GameSaveType::RecordSinglePlayer, g_Game->GetGalaxy());
                std::filesystem::copy_file(OsPath(SavedGameFullName(u"Recorded", GameSaveType::RecordSinglePlayer)), recordTo,
                                           std::filesystem::copy_options::overwrite_existing);
                recorded = true;
            }
        }
    }
    ParallelLoop::SetWorkerCount(0);
    std::ofstream file(out, std::ios::binary);
    file << "mismatches " << reports.CountAsserts(u"savedCheckSum == currentCheckSum") << '\n';
    file << "recorded " << (recorded ? 1 : 0) << '\n';
    int loadMismatches = 0;
    for (const std::u16string& error : reports.Errors()) {
        loadMismatches += error.find(u"isn't the same as the state of the game saved out") != std::u16string::npos ? 1 : 0;
    }
    file << "loadMismatches " << loadMismatches << '\n';
    for (const std::u16string& report : reports.Asserts()) file << "assert " << StringConvert::ToUtf8(report.c_str()) << '\n';
    file << "sums\n" << TickSumsText(sums);
}

struct ChildResult {
    bool ran = false;
    int mismatches = -1;
    bool recorded = false;
    int loadMismatches = -1;
    std::vector<std::string> asserts;
    TickSums sums;
    std::string err;
};

ChildResult RunChild(const std::string& file, int type, int workers, const std::filesystem::path& out,
                     const std::string& recordTo = "") {
    std::string prefix = "export ZORV_FIGHT_LOAD_FILE=" + ShellQuote(file) + " ZORV_FIGHT_LOAD_OUT=" + ShellQuote(out.string()) +
                         " ZORV_FIGHT_LOAD_TYPE=" + std::to_string(type) + " ZORV_FIGHT_WORKERS=" + std::to_string(workers);
    if (!recordTo.empty()) prefix += " ZORV_FIGHT_RECORD_TO=" + ShellQuote(recordTo);
    const ProgramResult run = RunProgram(std::filesystem::read_symlink("/proc/self/exe").string(),
                                         {"--gtest_filter=SampleFightInAFreshProcess.PlaysTheFileTheParentNames"}, prefix);
    ChildResult result;
    result.err = run.out + run.err;
    std::ifstream in(out, std::ios::binary);
    if (run.exitCode != 0 || !in) return result;
    result.ran = true;
    std::string word;
    int recorded = 0;
    in >> word >> result.mismatches >> word >> recorded >> word >> result.loadMismatches;
    result.recorded = recorded != 0;
    ReadChildAssertsAndSums(in, result.asserts, result.sums);
    return result;
}

TickSums From(const TickSums& sums, int tick) { return TickSums(sums.lower_bound(tick), sums.end()); }

TEST(SampleFightFreshProcess, SavesMidFightInBothFormsAndTheRecordingPlayOnAsTheUninterruptedGame) {
    TempFolder handOver;
    ReportRecorder reports;
    TickSums uninterrupted;
    std::string armed;
    std::vector<std::string> saves;
    {
        SampleFight game;
        ParallelLoop::SetWorkerCount(1);
        ASSERT_TRUE(game.Start(kSeed));
        UseFullCheckSums();
        Galaxy& galaxy = g_Game->GetGalaxy();
        PlayUntil(*game.headless, kArmTick, uninterrupted);
        ASSERT_TRUE(SpawnFleets(galaxy, kFleetShips));
        const auto saveCopy = [&](const Char* name, int form) {
            g_Settings->SetInt(kSettingSavedGameFileFormat, form);
            GameSaveSystem::Save(name, GameSaveType::SinglePlayer, galaxy);
            const std::filesystem::path copy = handOver.Path() / (StringConvert::ToUtf8(name) + ".savevyx");
            std::filesystem::copy_file(OsPath(SavedGameFullName(name, GameSaveType::SinglePlayer)), copy);
            return copy.string();
        };
        armed = saveCopy(u"Armed", 1);
        // The fight is under way on both sides of the save: frigates are hit and die in the
        // ticks before it and in those after it.
        PlayUntil(*game.headless, kSaveTick - kFightWindow, uninterrupted);
        const FightState before = Fight(galaxy);
        PlayUntil(*game.headless, kSaveTick, uninterrupted);
        const FightState atSave = Fight(galaxy);
        const FightChange leadingUp = Change(before, atSave);
        EXPECT_GT(leadingUp.died, 0);
        EXPECT_GT(leadingUp.hit, 0);
        EXPECT_GT(FightersInFlight(galaxy), 0) << "the carriers' fighters fly at the save";
        saves.push_back(saveCopy(u"FightText", 0));
        saves.push_back(saveCopy(u"FightBinary", 1));
        PlayUntil(*game.headless, kSaveTick + kFightWindow, uninterrupted);
        const FightChange goingOn = Change(atSave, Fight(galaxy));
        EXPECT_GT(goingOn.died, 0);
        EXPECT_GT(goingOn.hit, 0);
        PlayUntil(*game.headless, kEndTick, uninterrupted);
        ASSERT_EQ(g_TimeSystem->GetGameTick(), kEndTick);
        ParallelLoop::SetWorkerCount(0);
    }
    for (const std::u16string& text : reports.Asserts()) ADD_FAILURE() << "assertion in the game: " << StringConvert::ToUtf8(text.c_str());

    int run = 0;
    const auto child = [&](const std::string& file, int type, int workers, const std::string& recordTo = "") {
        const ChildResult result = RunChild(file, type, workers, handOver.Path() / ("out" + std::to_string(++run)), recordTo);
        EXPECT_TRUE(result.ran) << result.err;
        EXPECT_EQ(result.mismatches, 0);
        EXPECT_EQ(result.loadMismatches, 0) << "the loaded state's checksum is not the saved one's";
        for (const std::string& text : result.asserts) ADD_FAILURE() << "assertion in the loaded game: " << text;
        return result;
    };
    for (const std::string& file : saves) {
        for (int workers : {1, 4, 15}) {
            SCOPED_TRACE(file + ", " + std::to_string(workers) + " workers");
            EXPECT_EQ(child(file, GameSaveType::SinglePlayer, workers).sums, From(uninterrupted, kSaveTick));
        }
    }
    // The armed galaxy's game, loaded, records from the arming tick on; its recording plays back.
    const std::string recording = (handOver.Path() / "Fight.recordvyx").string();
    {
        SCOPED_TRACE("the armed galaxy, recorded");
        const ChildResult recorder = child(armed, GameSaveType::SinglePlayer, 1, recording);
        ASSERT_TRUE(recorder.recorded);
        EXPECT_EQ(recorder.sums, From(uninterrupted, kArmTick));
    }
    for (int workers : {1, 4, 15}) {
        SCOPED_TRACE("the recording, " + std::to_string(workers) + " workers");
        EXPECT_EQ(child(recording, GameSaveType::RecordSinglePlayer, workers).sums, From(uninterrupted, kArmTick));
    }
}

}  // namespace
}  // namespace Zorv::Testing
