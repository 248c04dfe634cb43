// The sample game (samples/game) played to its victory by four computer players, one of each
// style (Aggressive, Defensive, Research, Economic), on the four-player random galaxy the
// generator builds, as the program's game object runs it on the headless harness. Prints,
// per seed, the timeline (per player every five game minutes: planets, ships by kind,
// modules, resources, research levels, ships lost and missions), the minute of the victory,
// the simulated ticks per wall second over the whole game and per phase, and the peak resident
// memory, and the carriers' fighters at minute 60 and at the end: per player the damage its
// squads dealt and the fighters they lost (counted as it happens, so squads that are gone
// still count). The phases: the expansion (until the first frigate or capital ship is lost), the
// first fights (until a player first holds fewer planets than the minute before) and the
// late game (to the victory or the last minute); a phase is told apart minute by minute.
//
//   bench_ai_game [--data=FOLDER] [seeds] [minutes] [workers] [first seed] [teams]
//   (five seeds, 180 game minutes by default; workers 0: the machine's threads; teams, as
//   "0011", the team index of each of the four players for a game of locked teams, the game
//   options' team game; without it every player plays for itself; "--data=FOLDER" plays the
//   data in FOLDER, a modded copy of samples/game, instead)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/galaxy/galaxy.h"
#include "game/session/game.h"
#include "game/ai/sample_ai_game.h"
#include "remaker/startup.h"
#include "support/report_recorder.h"
#include "support/sample_game_folder.h"

using namespace Zorv;

namespace {

// The game's ticks in one second of game time: a rate over it is the factor over real time.
constexpr double kGameTicksPerSecond = Testing::SampleAIGame::kTicksPerMinute / 60.0;

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The squads' damage dealt and fighters lost, per player, summed over every squad that ever
// lived: each squad's counters are taken up as they grow.
struct FighterTally {
    struct Counters {
        float damage = 0.0f;
        float lost = 0.0f;
    };
    std::map<int, Counters> seen;
    float damage[Testing::SampleAIGame::kPlayers] = {};
    int lost[Testing::SampleAIGame::kPlayers] = {};

    void Update(Galaxy& galaxy) {
        for (Entity* squad : galaxy.GetEntityListOfType(EntityType::Squad)) {
            const IStats* stats = squad->GetIStatsPtr();
            const int player = IPlayerOwned::GetEntityPlayerOwnerIndex(squad);
            if (stats == nullptr || player < 0 || player >= Testing::SampleAIGame::kPlayers) continue;
            Counters now;
            now.damage = stats->GetStat(IStats::StatType::HullDamageDone) + stats->GetStat(IStats::StatType::ShieldDamageDone);
            now.lost = stats->GetStat(IStats::StatType::NumFightersLost);
            Counters& before = seen[squad->GetEntityID()];
            damage[player] += now.damage - before.damage;
            lost[player] += static_cast<int>(now.lost - before.lost);
            before = now;
        }
    }
    std::string Line(int minute) const {
        std::string line = "fighters by minute " + std::to_string(minute) + ": squads' damage";
        for (float d : damage) line += " " + std::to_string(static_cast<long>(d));
        line += ", fighters lost";
        for (int l : lost) line += " " + std::to_string(l);
        return line + "\n";
    }
};

}  // namespace

int main(int argc, char** argv) {
    bool validOptions = true;
    for (; argc > 1 && std::string(argv[1]).rfind("--", 0) == 0; --argc, ++argv) {
        const std::string option = argv[1];
        bool refused = false;
        if (Testing::TakeDataFolderOption(option, refused)) {
            if (refused) return 2;
        } else {
            validOptions = false;
        }
    }
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 5;
    const int minutes = argc > 2 ? std::atoi(argv[2]) : 180;
    const int workers = argc > 3 ? std::atoi(argv[3]) : 0;
    const int firstSeed = argc > 4 ? std::atoi(argv[4]) : 1;
    const std::string teams = argc > 5 ? argv[5] : "";
    if (!validOptions || seeds <= 0 || minutes <= 0 || workers < 0) {
        std::fprintf(stderr, "usage: bench_ai_game [--data=FOLDER] [seeds] [minutes] [workers] [first seed] [teams]\n");
        return 2;
    }
    StartUpGlobals();
    ParallelLoop::SetWorkerCount(workers);
    int won = 0;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        std::string timeline;
        std::string fighterLines;
        int victoryMinute = -1;
        int assertions = 0;
        std::map<std::string, int> assertionTexts;
        double seconds = 0.0;
        int played = 0;
        // Per phase: wall seconds, ticks and the minute it began (-1: never reached).
        constexpr int kPhases = 3;
        static constexpr const char* kPhaseNames[kPhases] = {"expansion", "first fights", "late game"};
        double phaseSeconds[kPhases] = {};
        int phaseTicks[kPhases] = {};
        int phaseStart[kPhases] = {0, -1, -1};
        {
            Testing::ReportRecorder reports;
            Testing::SampleAIGame game(Testing::SampleAIGame::kProgramAutoSaveSeconds);
            if (!(teams.empty() ? game.Start(seed) : game.StartTeams(seed, teams))) {
                std::fprintf(stderr, "seed %d: the game did not start\n", seed);
                continue;
            }
            const int first = g_TimeSystem->GetGameTick();
            constexpr int kMinuteTicks = Testing::SampleAIGame::kTicksPerMinute;
            constexpr int kTimelineMinutes = 5;
            const int last = first + minutes * kMinuteTicks;
            int phase = 0;
            std::vector<int> planetsBefore;
            FighterTally fighters;
            for (int step = 1;; ++step) {
                const int stop = std::min(first + step * kMinuteTicks, last);
                const int from = g_TimeSystem->GetGameTick();
                const auto span = std::chrono::steady_clock::now();
                game.PlayUntil(stop);
                const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - span).count();
                seconds += spent;
                phaseSeconds[phase] += spent;
                phaseTicks[phase] += g_TimeSystem->GetGameTick() - from;
                const auto samples = game.Sample();
                fighters.Update(g_Game->GetGalaxy());
                if (game.Minute() == 60) fighterLines += fighters.Line(60);
                int lost = 0;
                bool planetLost = false;
                for (int i = 0; i < Testing::SampleAIGame::kPlayers; ++i) {
                    lost += samples[i].shipsLost;
                    if (!planetsBefore.empty() && samples[i].planets < planetsBefore[static_cast<size_t>(i)]) planetLost = true;
                }
                planetsBefore.clear();
                for (const auto& sample : samples) planetsBefore.push_back(sample.planets);
                // A phase ends with the minute in which its mark is seen; both marks may come
                // in one minute.
                if (phase == 0 && lost > 0) phaseStart[phase = 1] = game.Minute();
                if (phase == 1 && planetLost) phaseStart[phase = 2] = game.Minute();
                const bool decided = game.IsDecided();
                if (step % kTimelineMinutes == 0 || decided || stop >= last) {
                    for (int i = 0; i < Testing::SampleAIGame::kPlayers; ++i) {
                        timeline += Testing::SampleAIGame::TimelineLine(game.Minute(), i, samples[i]);
                    }
                }
                if (decided) {
                    victoryMinute = game.Minute();
                    break;
                }
                if (stop >= last) break;
            }
            if (game.Minute() != 60) fighterLines += fighters.Line(game.Minute());
            played = g_TimeSystem->GetGameTick() - first;
            assertions = static_cast<int>(reports.Asserts().size());
            for (const std::u16string& text : reports.Asserts()) ++assertionTexts[StringConvert::ToUtf8(text)];
        }
        std::printf("seed %d, workers %d%s%s\n%s%s", seed, ParallelLoop::GetWorkerCount(), teams.empty() ? "" : ", teams ",
                    teams.c_str(),
                    Testing::SampleAIGame::TimelineHeader().c_str(), timeline.c_str());
        if (victoryMinute >= 0) {
            ++won;
            std::printf("victory in game minute %d\n", victoryMinute);
        } else {
            std::printf("no victory within %d game minutes\n", minutes);
        }
        const double rate = seconds > 0.0 ? played / seconds : 0.0;
        std::printf("%d ticks, %.1f ticks/s (%.0fx real time), %d assertion reports, peak %.1f MB\n", played, rate, rate / kGameTicksPerSecond,
                    assertions,
                    static_cast<double>(PeakResidentKilobytes()) / 1024.0);
        for (int p = 0; p < kPhases; ++p) {
            if (phaseStart[p] < 0) {
                std::printf("  %-12s not reached\n", kPhaseNames[p]);
                continue;
            }
            const double phaseRate = phaseSeconds[p] > 0.0 ? phaseTicks[p] / phaseSeconds[p] : 0.0;
            std::printf("  %-12s from minute %3d: %8d ticks, %.1f ticks/s (%.0fx real time)\n", kPhaseNames[p], phaseStart[p],
                        phaseTicks[p], phaseRate, phaseRate / kGameTicksPerSecond);
        }
        std::printf("%s", fighterLines.c_str());
        for (const auto& [text, count] : assertionTexts) std::printf("  %6d x %s\n", count, text.c_str());
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("%d of %d seeds won within %d game minutes\n", won, seeds, minutes);
    ParallelLoop::SetWorkerCount(0);
    ShutDownGlobals();
    return 0;
}
