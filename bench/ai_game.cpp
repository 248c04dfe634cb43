// The sample game (samples/game) played to its victory by four computer players, one of each
// style (Aggressive, Defensive, Research, Economic), on the four-player random galaxy the
// generator builds, as the program's game object runs it on the headless harness. Prints,
// per seed, the timeline (per player every five game minutes: planets, ships by kind,
// modules, resources, research levels, ships lost and missions), the minute of the victory,
// the simulated ticks per wall second and the peak resident memory.
//
//   bench_ai_game [seeds] [minutes] [workers] [first seed] [teams]
//   (five seeds, 180 game minutes by default; workers 0: the machine's threads; teams, as
//   "0011", the team index of each of the four players for a game of locked teams, the game
//   options' team game; without it every player plays for itself)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/parallel_loop.h"
#include "engine/time/time_system.h"
#include "game/ai/sample_ai_game.h"
#include "remaker/startup.h"
#include "support/report_recorder.h"

using namespace Zorv;

namespace {

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 5;
    const int minutes = argc > 2 ? std::atoi(argv[2]) : 180;
    const int workers = argc > 3 ? std::atoi(argv[3]) : 0;
    const int firstSeed = argc > 4 ? std::atoi(argv[4]) : 1;
    const std::string teams = argc > 5 ? argv[5] : "";
    if (seeds <= 0 || minutes <= 0 || workers < 0) {
        std::fprintf(stderr, "usage: bench_ai_game [seeds] [minutes] [workers] [first seed] [teams]\n");
        return 2;
    }
    StartUpGlobals();
    ParallelLoop::SetWorkerCount(workers);
    int won = 0;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        std::string timeline;
        int victoryMinute = -1;
        int assertions = 0;
        std::map<std::string, int> assertionTexts;
        double seconds = 0.0;
        int played = 0;
        {
            Testing::ReportRecorder reports;
            Testing::SampleAIGame game;
            if (!(teams.empty() ? game.Start(seed) : game.StartTeams(seed, teams))) {
                std::fprintf(stderr, "seed %d: the game did not start\n", seed);
                continue;
            }
            const int first = g_TimeSystem->GetGameTick();
            constexpr int kSampleTicks = 5 * Testing::SampleAIGame::kTicksPerMinute;
            const int last = first + minutes * Testing::SampleAIGame::kTicksPerMinute;
            for (int until = first + kSampleTicks;; until += kSampleTicks) {
                const int stop = std::min(until, last);
                const auto span = std::chrono::steady_clock::now();
                game.PlayUntil(stop);
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - span).count();
                const auto samples = game.Sample();
                for (int i = 0; i < Testing::SampleAIGame::kPlayers; ++i) {
                    timeline += Testing::SampleAIGame::TimelineLine(game.Minute(), i, samples[i]);
                }
                if (game.IsDecided()) {
                    victoryMinute = game.Minute();
                    break;
                }
                if (stop >= last) break;
            }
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
        std::printf("%d ticks, %.1f ticks/s, %d assertion reports, peak %.1f MB\n\n", played, rate, assertions,
                    static_cast<double>(PeakResidentKilobytes()) / 1024.0);
        for (const auto& [text, count] : assertionTexts) std::printf("  %6d x %s\n", count, text.c_str());
        std::fflush(stdout);
    }
    std::printf("%d of %d seeds won within %d game minutes\n", won, seeds, minutes);
    ParallelLoop::SetWorkerCount(0);
    ShutDownGlobals();
    return 0;
}
