// Simulated ticks per wall second of a played game: the sample game (samples/game) started as
// the program starts it, on its four-player random galaxy, with four computer players of its
// two races (RaceVell and RaceKorr in turn, one of each style). They play the opening on
// their own; at tick 4,400 each is given a share of S combat frigates of its race (light,
// heavy, long-range, anti-fighter, siege and carrier frigates in turn), for S = 2,000 and
// 8,000 (or the sizes given), in groups of one ship per player on rings round the galaxy's
// planets. The frigates of a ring stand within each other's weapons' range, so the players'
// own unit orders fight from the first tick; the computer players keep building, planning
// and sending their ships, so the measured ticks (4,500 to 5,499 by default, holding the
// steps of every 500 and every 5,000 ticks) have deaths, explosions, debris and new ships.
//
// For each size it prints ticks per second, game seconds per second (a tick is 0.01 game
// seconds), the peak resident memory so far, the cost per tick and ship relative to the first
// size, the frigates, capital ships and fighters built and lost in the measured ticks, the
// entities alive at the end, the galaxy's checksum after the last tick and a digest of the
// game's checksum of every tick; then the mean time of the physics step alone (the galaxy's
// physics and collision steps of a tick) with one worker and with the given workers, run
// alternately after the checksum was taken.
//
// "--rounds=N" runs every size N times, the sizes in turn, and prints each size's best
// figures (the physics step's ratio is the median of the rounds' own ratios), then each size's
// median, slowest and fastest ticks per second of the rounds; the rounds' checksums must
// agree, as they must with any worker count.
//
// "--steps" also prints, for each size's first run, the wall time of every step of the
// galaxy's tick over the measured ticks (milliseconds per tick, and the share of the tick),
// the step's time running from its start to the next step's; "other" is the rest of the tick
// (the command clump, the entities processed before the galaxy's steps, the checksums).
//
// With BENCH_EXIT_AFTER_TICKS set in the environment the process ends right after the first
// size's measured ticks, so that a sampling profiler started after the set-up sees them alone.
//
// "--data=FOLDER" plays the data in FOLDER (a modded copy of samples/game) instead.
//
//   bench_galaxy_ticks [--rounds=N] [--steps] [--data=FOLDER] [ticks per size] [workers] [sizes...]
//   (workers 0: the parallel loop's default, the machine's threads)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Under callgrind (valgrind --tool=callgrind --collect-atstart=no) only the measured ticks
// are counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define BENCH_TOGGLE_COLLECT()
#endif

#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "game/entity/interfaces/ships/fighter.h"
#include <cstdlib>
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/ai/player_ai.h"
#include "game/core/exe_stats.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/render/skybox_renderer.h"
#include "game/session/game.h"
#include "remaker/startup.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/sample_fight.h"
#include "support/sample_game_folder.h"

using namespace Zorv;

namespace {

constexpr int kSpawnTick = 4400;
constexpr int kMeasuredTick = 4500;
constexpr int kSeed = 5;

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The ships the figures count, by class: frigates, capital ships (titans with them) and
// fighters.
struct ShipCounts {
    int frigates = 0;
    int capitalShips = 0;
    int fighters = 0;
};

constexpr EntityType::Enum kShipTypes[] = {EntityType::Frigate, EntityType::CapitalShip, EntityType::Titan,
                                           EntityType::Fighter};

int& CountOf(ShipCounts& counts, EntityType::Enum type) {
    switch (type) {
        case EntityType::Frigate: return counts.frigates;
        case EntityType::Fighter: return counts.fighters;
        default: return counts.capitalShips;
    }
}

// The ships alive, by their IDs.
std::map<int, EntityType::Enum> LivingShips(const Galaxy& galaxy) {
    std::map<int, EntityType::Enum> ships;
    for (EntityType::Enum type : kShipTypes) {
        for (Entity* ship : galaxy.GetEntityListOfType(type)) {
            const IDamage* damage = ship->GetIDamagePtr();
            if (damage == nullptr || !damage->IsDead) ships[ship->GetEntityID()] = type;
        }
    }
    return ships;
}

struct Result {
    int ships = 0;
    ShipCounts built;
    ShipCounts lost;
    int entities = 0;
    uint32_t checkSum = 0;
    // A digest (FNV-1a) of the game's checksum after every measured tick.
    uint32_t tickSums = 0;
    double ticksPerSecond = 0.0;
    double secondsPerTick = 0.0;
    // The physics step alone (the galaxy's physics and collision steps of a tick), in
    // milliseconds, with one worker and with the run's workers.
    double physicsOne = 0.0;
    double physicsMany = 0.0;
    // The process's peak resident memory after the size's first run.
    double peakMegabytes = 0.0;
    // physicsOne / physicsMany, of one run (or the median of the rounds' runs).
    double physicsRatio = 0.0;
};

// Times the galaxy's physics and collision steps of the ticks after the measured ones that
// run them (one in ten), a tenth of the measured ticks' worth, in blocks of five steps (one
// of them a multiple of 50, with the avoidance cycle) run alternately with one worker and
// with the run's workers; the mean milliseconds per step of each. This runs after the
// checksum is taken.
std::pair<double, double> TimePhysicsSteps(Testing::HeadlessGame& game, Galaxy& galaxy, int workers, int ticks) {
    const int blocks = std::max(1, ticks / 50);
    int tick = (kMeasuredTick + ticks + 49) / 50 * 50;
    double seconds[2] = {0.0, 0.0};
    for (int block = 0; block < blocks; ++block) {
        for (int pass = 0; pass < 2; ++pass) {
            ParallelLoop::SetWorkerCount(pass == 0 ? 1 : workers);
            const auto start = std::chrono::steady_clock::now();
            for (int step = 0; step < 5; ++step) {
                game.SetGameTick(tick);
                galaxy.m_DynamicsSystem.UpdatePhysics(Galaxy::kElapsedEvery10);
                galaxy.m_DynamicsSystem.UpdateCollisions(tick);
                tick += 10;
            }
            seconds[pass] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    ParallelLoop::SetWorkerCount(workers);
    const double steps = 5.0 * blocks;
    return {seconds[0] * 1000.0 / steps, seconds[1] * 1000.0 / steps};
}

// The wall time between the galaxy's step notices, each span given to the step that began it;
// the span from the tick's last step (45) to the next tick's first goes to "other" (0).
class StepTimes : public IGalaxyStepTrace {
public:
    void OnStep(int step) override {
        const auto now = std::chrono::steady_clock::now();
        if (running) seconds[static_cast<size_t>(current)] += std::chrono::duration<double>(now - last).count();
        running = true;
        last = now;
        current = step == 45 ? 0 : std::clamp(step, 0, kSteps - 1);
    }
    // Ends the span running (after the last measured tick).
    void Stop() {
        OnStep(0);
        running = false;
    }
    static constexpr int kSteps = 46;
    double seconds[kSteps] = {};

private:
    bool running = false;
    int current = 0;
    std::chrono::steady_clock::time_point last;
};

void PrintStepTimes(const StepTimes& times, int ships, int ticks) {
    double total = 0.0;
    for (double s : times.seconds) total += s;
    std::printf("%d ships, the tick's steps (ms per tick, share):\n", ships);
    for (int step = 0; step < StepTimes::kSteps; ++step) {
        const double seconds = times.seconds[step];
        if (seconds * 1000.0 / ticks < 0.0005) continue;
        const Char* name = u"other";
        for (const Galaxy::UpdateStep& s : Galaxy::kUpdateSteps) {
            if (s.number == step) name = s.name;
        }
        std::string ascii;
        for (const Char* c = name; *c != 0; ++c) ascii.push_back(static_cast<char>(*c));
        std::printf("  %2d %-24s %8.3f %5.1f%%\n", step, ascii.c_str(), seconds * 1000.0 / ticks, 100.0 * seconds / total);
    }
}

uint32_t Digest(const std::vector<int32_t>& sums) {
    uint32_t hash = 2166136261u;
    for (int32_t sum : sums) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (static_cast<uint32_t>(sum) >> shift) & 0xFFu;
            hash *= 16777619u;
        }
    }
    return hash;
}

bool RunSize(int ships, int ticks, int workers, Result& result, bool printSteps) {
    // The run's own reports (the sample game has no sound bank) stay quiet.
    Testing::ReportRecorder quiet;
    Testing::SampleFight game;
    if (!game.Start(kSeed)) {
        std::fprintf(stderr, "the sample game did not start\n");
        return false;
    }
    Testing::HeadlessGame& headless = *game.headless;
    Galaxy& galaxy = g_Game->GetGalaxy();
    headless.RunGlobalGameTicks(kSpawnTick - g_TimeSystem->GetGameTick());
    if (!Testing::SpawnFleets(galaxy, ships)) {
        std::fprintf(stderr, "the frigates could not be made\n");
        return false;
    }
    headless.RunGlobalGameTicks(kMeasuredTick - g_TimeSystem->GetGameTick());

    // Built: alive at the end and not at the start; lost: alive at the start and not at the
    // end (a ship built and lost within the measured ticks counts in neither).
    const std::map<int, EntityType::Enum> before = LivingShips(galaxy);
    StepTimes steps;
    if (printSteps) galaxy.SetStepTrace(&steps);
    const auto start = std::chrono::steady_clock::now();
    BENCH_TOGGLE_COLLECT();
    const std::vector<int32_t> sums = headless.RunGlobalGameTicks(ticks);
    BENCH_TOGGLE_COLLECT();
    if (printSteps) {
        steps.Stop();
        galaxy.SetStepTrace(nullptr);
    }
    if (std::getenv("BENCH_EXIT_AFTER_TICKS") != nullptr) std::_Exit(0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.ships = ships;
    const std::map<int, EntityType::Enum> after = LivingShips(galaxy);
    for (const auto& [id, type] : after) {
        if (before.count(id) == 0) ++CountOf(result.built, type);
    }
    for (const auto& [id, type] : before) {
        if (after.count(id) == 0) ++CountOf(result.lost, type);
    }
    result.entities = 0;
    for (int type = 0; type < EntityType::Count; ++type) {
        result.entities += galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(type)).Size();
        if (getenv("DBG_TYPES")) std::printf("type %d: %d\n", type, (int)galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(type)).Size());
    }
    if (getenv("DBG_TYPES")) { int out=0, all=0; for (Entity* f : galaxy.GetEntityListOfType(EntityType::Fighter)) { ++all; if (!f->GetIFighterPtr()->isDocked) ++out; } std::printf("fighters %d out %d\n", all, out); }
    result.checkSum = static_cast<uint32_t>(g_Core->GetRandomStream(0).GetState()) + galaxy.GetCheckSum(true);
    result.tickSums = Digest(sums);
    result.ticksPerSecond = ticks / seconds;
    result.secondsPerTick = seconds / ticks;
    const auto [physicsOne, physicsMany] = TimePhysicsSteps(headless, galaxy, workers, ticks);
    result.physicsOne = physicsOne;
    result.physicsMany = physicsMany;
    if (printSteps) PrintStepTimes(steps, ships, ticks);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 1;
    bool printSteps = false;
    bool validOptions = true;
    for (; argc > 1 && std::string(argv[1]).rfind("--", 0) == 0; --argc, ++argv) {
        const std::string option = argv[1];
        bool refused = false;
        if (option.rfind("--rounds=", 0) == 0) {
            rounds = std::atoi(option.c_str() + 9);
            validOptions = validOptions && rounds >= 1 && rounds <= 20;
        } else if (option == "--steps") {
            printSteps = true;
        } else if (Testing::TakeDataFolderOption(option, refused)) {
            if (refused) return 2;
        } else {
            validOptions = false;
        }
    }
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int workers = argc > 2 ? std::atoi(argv[2]) : 0;
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {2000, 8000};
    bool valid = validOptions && ticks > 0 && workers >= 0;
    for (int size : sizes) valid = valid && size > 0 && size <= 20000;
    if (!valid) {
        std::fprintf(stderr, "usage: bench_galaxy_ticks [--rounds=N] [--steps] [--data=FOLDER] [ticks per size] [workers] [sizes...]\n");
        return 2;
    }
    StartUpGlobals();
    ParallelLoop::SetWorkerCount(workers);
    std::printf("sample game, four computer players; ticks %d..%d, workers %d", kMeasuredTick, kMeasuredTick + ticks - 1,
                ParallelLoop::GetWorkerCount());
    if (rounds > 1) std::printf(", best of %d rounds", rounds);
    std::printf("\n");
    // With several rounds every size runs once per round, the sizes in turn, and each figure
    // is the best of its size's rounds: on a shared machine the others' load only ever slows
    // a run down, so the best run is the one least disturbed. Every round does the same work
    // (the checksums say so).
    std::vector<Result> best(sizes.size());
    std::vector<std::vector<double>> ratios(sizes.size());
    std::vector<std::vector<double>> rates(sizes.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < sizes.size(); ++i) {
            Result r;
            if (!RunSize(sizes[i], ticks, workers, r, printSteps && round == 0)) return 1;
            ratios[i].push_back(r.physicsOne / r.physicsMany);
            rates[i].push_back(r.ticksPerSecond);
            if (round == 0) {
                best[i] = r;
                best[i].peakMegabytes = static_cast<double>(PeakResidentKilobytes()) / 1024.0;
                continue;
            }
            if (r.checkSum != best[i].checkSum || r.tickSums != best[i].tickSums) {
                std::fprintf(stderr, "%d ships: round %d ended with checksums %u/%08x, round 1 with %u/%08x\n", sizes[i],
                             round + 1, r.checkSum, r.tickSums, best[i].checkSum, best[i].tickSums);
                return 1;
            }
            if (r.ticksPerSecond > best[i].ticksPerSecond) {
                best[i].ticksPerSecond = r.ticksPerSecond;
                best[i].secondsPerTick = r.secondsPerTick;
            }
            best[i].physicsOne = std::min(best[i].physicsOne, r.physicsOne);
            best[i].physicsMany = std::min(best[i].physicsMany, r.physicsMany);
        }
    }
    for (size_t i = 0; i < sizes.size(); ++i) {
        std::sort(ratios[i].begin(), ratios[i].end());
        best[i].physicsRatio = ratios[i][ratios[i].size() / 2];
    }
    std::printf("%6s %9s %8s %8s %9s %14s %14s %8s %11s %9s %10s %10s %6s\n", "ships", "ticks/s", "game s/s", "peak MB",
                "cost/ship", "built F/C/f", "lost F/C/f", "entities", "checksum", "tick sums", "physics 1", "physics N",
                "1 / N");
    const Result& first = best.front();
    for (const Result& r : best) {
        const double perShip = r.secondsPerTick / r.ships;
        const double firstPerShip = first.secondsPerTick / first.ships;
        char built[32];
        char lost[32];
        std::snprintf(built, sizeof built, "%d/%d/%d", r.built.frigates, r.built.capitalShips, r.built.fighters);
        std::snprintf(lost, sizeof lost, "%d/%d/%d", r.lost.frigates, r.lost.capitalShips, r.lost.fighters);
        std::printf("%6d %9.1f %8.2f %8.1f %8.2fx %14s %14s %8d %11u  %08x %8.3fms %8.3fms %5.2fx\n", r.ships,
                    r.ticksPerSecond, r.ticksPerSecond * 0.01, r.peakMegabytes, perShip / firstPerShip, built, lost,
                    r.entities, r.checkSum, r.tickSums, r.physicsOne, r.physicsMany, r.physicsRatio);
        std::fflush(stdout);
    }
    // The rounds' spread: the median is the figure a goal is read against, the best shows how
    // far the machine's load moved it.
    if (rounds > 1) {
        for (size_t i = 0; i < sizes.size(); ++i) {
            std::vector<double>& r = rates[i];
            std::sort(r.begin(), r.end());
            const size_t n = r.size();
            const double median = n % 2 == 1 ? r[n / 2] : (r[n / 2 - 1] + r[n / 2]) / 2.0;
            std::printf("%6d ships, ticks/s of the %zu rounds: median %.1f, slowest %.1f, fastest %.1f\n", sizes[i], n, median,
                        r.front(), r.back());
        }
    }
    ParallelLoop::SetWorkerCount(0);
    ShutDownGlobals();
    return 0;
}
