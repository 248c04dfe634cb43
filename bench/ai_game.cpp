// Simulated ticks per wall second of a game that four computer players (styled Aggressive,
// Defensive, Research and Economic) play by themselves on a random galaxy, run as the game
// object runs its own game on the headless harness, until one side wins or the tick count is
// reached. Prints ticks per second, game seconds per second (a tick is 0.01 game seconds),
// the peak resident memory, the players still in the game and the last checksum, then the
// timeline: per player every five game minutes its planets, ships by kind, modules,
// resources, research levels, ships lost and missions, and the minute of the victory.
//
//   bench_ai_game [ticks] [workers] [seed]
//   (workers 0: the parallel loop's default, the machine's threads)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>

#include "engine/core/parallel_loop.h"
#include "engine/time/time_system.h"
#include "remaker/startup.h"
#include "support/ai_game.h"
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
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int workers = argc > 2 ? std::atoi(argv[2]) : 0;
    const int seed = argc > 3 ? std::atoi(argv[3]) : 23;
    if (ticks <= 0 || workers < 0) {
        std::fprintf(stderr, "usage: bench_ai_game [ticks] [workers] [seed]\n");
        return 2;
    }
    StartUpGlobals();
    ParallelLoop::SetWorkerCount(workers);
    int played = 0;
    int left = 0;
    int32_t lastSum = 0;
    std::string timeline;
    int victoryMinute = -1;
    double seconds = 0.0;
    {
        // The run's own reports (missing meshes and data of the sample files) stay quiet.
        Testing::ReportRecorder quiet;
        Testing::AIGame game;
        if (!game.Start(seed)) {
            std::fprintf(stderr, "the game did not start\n");
            return 1;
        }
        Testing::AIGame::TickSums sums;
        const int first = g_TimeSystem->GetGameTick();
        // Five game minutes are 30,000 ticks; the samples are taken between the played spans.
        constexpr int kSampleTicks = 30000;
        double playedSeconds = 0.0;
        for (int until = first + kSampleTicks;; until += kSampleTicks) {
            const int stop = std::min(until, first + ticks);
            const auto span = std::chrono::steady_clock::now();
            game.PlayUntil(stop, sums);
            playedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - span).count();
            const int minute = (g_TimeSystem->GetGameTick() / 6000);
            const auto samples = game.Sample();
            for (int i = 0; i < Testing::AIGame::kPlayers; ++i) timeline += Testing::AIGame::TimelineLine(minute, i, samples[i]);
            if (game.IsDecided()) {
                victoryMinute = g_TimeSystem->GetGameTick() / 6000;
                break;
            }
            if (stop >= first + ticks) break;
        }
        seconds = playedSeconds;
        played = g_TimeSystem->GetGameTick() - first;
        left = game.GetGalaxy().GetPlayerSystem()->CountUndefeatedPlayers();
        lastSum = sums.empty() ? 0 : sums.rbegin()->second;
        game.Stop();
    }
    std::printf("seed %d, workers %d\n", seed, ParallelLoop::GetWorkerCount());
    std::printf("%8s %10s %16s %9s %8s %11s\n", "ticks", "ticks/s", "game s / wall s", "peak MB", "players", "checksum");
    const double rate = seconds > 0.0 ? played / seconds : 0.0;
    std::printf("%8d %10.1f %16.2f %9.1f %8d %11d\n", played, rate, rate * 0.01,
                static_cast<double>(PeakResidentKilobytes()) / 1024.0, left, lastSum);
    std::printf("\n%s%s", Testing::AIGame::TimelineHeader().c_str(), timeline.c_str());
    if (victoryMinute >= 0) {
        std::printf("victory in game minute %d\n", victoryMinute);
    } else {
        std::printf("no victory within the ticks played\n");
    }
    ParallelLoop::SetWorkerCount(0);
    ShutDownGlobals();
    return 0;
}
