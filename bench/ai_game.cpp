// The sample game (samples/game, or a modder's copy of its data folder) played to its victory by
// computer players of the four styles in turn (Aggressive, Defensive, Research, Economic), the
// two races in turn, on the random galaxy the generator builds for their number
// (`Random4Players` by default), as the program's game object runs it on the headless harness.
// Prints, per seed, each player's race and style, the timeline (per player every five game
// minutes, its columns explained by the legend printed first), the winner and the minute of the
// victory, the first treaty or alliance, the longest stretch a player sat on 20,000 credits or
// more with room for another frigate, the simulated ticks per wall second over the whole game and
// per phase, the peak resident memory, and the carriers' fighters at minute 60 and at the end:
// per player the damage its squads dealt and the fighters they lost (counted as it happens, so
// squads that are gone still count); at the end a table of the seeds. The phases: the expansion
// (until the first frigate or capital ship is lost), the first fights (until a player first
// holds fewer planets than the minute before) and the late game (to the victory or the last
// minute); a phase is told apart minute by minute.
//
//   bench_ai_game [--data=FOLDER | data folder] [scenario] [seeds] [minutes] [workers] [first seed] [teams]
//                 [--players N]
//   (the data folder holds "entity.manifest" and the game's folders, samples/game by default;
//   a scenario, a name galaxy.manifest lists, is played by as many computer players as it has
//   normal players, as the game's setup starts it; five seeds, 180 game minutes by default;
//   workers 0: the machine's threads; teams, as "0011", the team index of each player for a
//   game of locked teams, the game options' team game; without it every player plays for
//   itself; --players: 2 to 6 players on the random galaxy of that many, four by default)
// After each game: what each player built and lost, by definition (the start's ships and
// structures not counted as built). Mistakes in the data (a file, line or key and what was
// expected there) are said on standard error before anything else of the game; a game that
// cannot start from its data says why and the program fails.
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#define BENCH_START_INSTRUMENTATION() CALLGRIND_START_INSTRUMENTATION
#else
#define BENCH_START_INSTRUMENTATION()
#define BENCH_TOGGLE_COLLECT()
#endif

#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "engine/math/random_stream.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/galaxy/galaxy.h"
#include "game/session/game.h"
#include "game/ai/sample_ai_game.h"
#include "engine/debug/data_problems.h"
#include "game/player/player_state_parts.h"
#include "remaker/startup.h"
#include "support/report_recorder.h"
#include "support/sample_game_folder.h"

using namespace Zorv;

namespace {

// The game's ticks in one second of game time: a rate over it is the factor over real time.
constexpr double kGameTicksPerSecond = Testing::SampleAIGame::kTicksPerMinute / 60.0;
// A player sitting on this many credits with room for another frigate has money it does not use.
constexpr float kHoardCredits = 20000.0f;
// Hoarding counts from this game minute on (the opening builds up its economy first).
constexpr int kHoardFromMinute = 30;

constexpr const char* kUsage =
    "usage: bench_ai_game [--data=FOLDER | data folder] [scenario] [seeds] [minutes] [workers] [first seed] [teams]\n"
    "                     [--players N] [--collect-from=M]\n"
    "  data folder  the game's data (entity.manifest and its folders, a modded copy of samples/game),\n"
    "               samples/game by default\n"
    "  scenario     a scenario of the data folder, as galaxy.manifest names it (MyScenario for\n"
    "               Galaxy/MyScenario.galaxy), played by as many computer players as it has\n"
    "               normal players; the random galaxy of --players players by default\n"
    "  seeds        number of games, one seed each (5)\n"
    "  minutes      game minutes each game may last (180)\n"
    "  workers      simulation workers, 0 for the machine's threads (0)\n"
    "  first seed   seed of the first game (1)\n"
    "  teams        team index (0-9) of each player, as 0110: locked teams; omitted: every player for itself\n"
    "  --players N  players on the random galaxy of N players, 2 to 6 (4)\n"
    "  --collect-from=M  under callgrind started with --instr-atstart=no --collect-atstart=no,\n"
    "               count only from game minute M on\n";

constexpr const char* kLegend =
    "columns: minute; player index; planets owned; frigates, capital ships, titans, starbases owned; modules placed "
    "and finished;\n"
    "  credits, metal, crystal held; research levels reached; frigates and capital ships lost; capital ships and "
    "modules built;\n"
    "  missions; fleet supply used/limit; capital-ship slots used/limit; treaties and alliances held (mutual, all "
    "kinds)\n";

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// A whole decimal number within the bounds; false for anything else.
bool ParseNumber(const char* text, long low, long high, int& out) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool IsNumber(const char* text) {
    int ignored = 0;
    return ParseNumber(text, LONG_MIN, LONG_MAX, ignored) || (text[0] == '-' && text[1] >= '0' && text[1] <= '9');
}

std::string StyleName(int style) { return StringConvert::ToUtf8(PlayerAIStyle::ToString(style)); }
std::string RaceName(int player) { return StringConvert::ToUtf8(Testing::SampleRaceOf(player)); }

// The squads' damage dealt and fighters lost, per player, summed over every squad that ever
// lived: each squad's counters are taken up as they grow.
struct FighterTally {
    struct Counters {
        float damage = 0.0f;
        float lost = 0.0f;
    };
    std::map<int, Counters> seen;
    float damage[PlayerSetup::MaxNormalPlayerCount] = {};
    int lost[PlayerSetup::MaxNormalPlayerCount] = {};

    void Update(Galaxy& galaxy) {
        for (Entity* squad : galaxy.GetEntityListOfType(EntityType::Squad)) {
            const IStats* stats = squad->GetIStatsPtr();
            const int player = IPlayerOwned::GetEntityPlayerOwnerIndex(squad);
            if (stats == nullptr || player < 0 || player >= PlayerSetup::MaxNormalPlayerCount) continue;
            Counters now;
            now.damage = stats->GetStat(IStats::StatType::HullDamageDone) + stats->GetStat(IStats::StatType::ShieldDamageDone);
            now.lost = stats->GetStat(IStats::StatType::NumFightersLost);
            Counters& before = seen[squad->GetEntityID()];
            damage[player] += now.damage - before.damage;
            lost[player] += static_cast<int>(now.lost - before.lost);
            before = now;
        }
    }
    std::string Line(int minute, int players) const {
        std::string line = "fighters by minute " + std::to_string(minute) + ": squads' damage";
        for (int i = 0; i < players; ++i) line += " " + std::to_string(static_cast<long>(damage[i]));
        line += ", fighters lost";
        for (int i = 0; i < players; ++i) line += " " + std::to_string(lost[i]);
        return line + "\n";
    }
};

// What each player built and lost, by definition: told by the players' statistics as each
// counted entity comes into being for its owner or dies (or changes hands).
struct BuildTally {
    struct Counts {
        int built = 0;
        int lost = 0;
    };
    // definition name -> player -> counts; names in code-unit order.
    std::map<std::string, std::map<int, Counts>> byDefinition;
    int players = 0;

    static BuildTally*& Current() {
        static BuildTally* current = nullptr;
        return current;
    }
    static void Observe(const Entity* entity, bool created) {
        BuildTally* tally = Current();
        if (tally == nullptr || entity == nullptr || entity->GetDef() == nullptr) return;
        const int player = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
        if (player < 0 || player >= tally->players) return;
        Counts& counts = tally->byDefinition[StringConvert::ToUtf8(entity->GetDef()->name.GetName())][player];
        ++(created ? counts.built : counts.lost);
    }
    void Start(int count) {
        players = count;
        byDefinition.clear();
        Current() = this;
        PlayerStats::SetEntityCountObserver(&BuildTally::Observe);
    }
    void Stop() {
        PlayerStats::SetEntityCountObserver(nullptr);
        Current() = nullptr;
    }
    // One row per definition: built/lost of each player.
    std::string Table() const {
        const std::string title = "built/lost by definition";
        size_t width = title.size();
        for (const auto& [name, counts] : byDefinition) width = std::max(width, name.size());
        std::string table = title + std::string(width - title.size(), ' ');
        for (int i = 0; i < players; ++i) {
            char column[24];
            std::snprintf(column, sizeof column, " %9s", ("player " + std::to_string(i)).c_str());
            table += column;
        }
        table += "\n";
        for (const auto& [name, counts] : byDefinition) {
            std::string row = name + std::string(width - name.size(), ' ');
            for (int i = 0; i < players; ++i) {
                const auto found = counts.find(i);
                const Counts c = found != counts.end() ? found->second : Counts();
                char cell[32];
                std::snprintf(cell, sizeof cell, " %9s", (std::to_string(c.built) + "/" + std::to_string(c.lost)).c_str());
                row += cell;
            }
            table += row + "\n";
        }
        return table;
    }
};

// The galaxy's checksum with the game's random stream, as the galaxy benchmark takes it.
uint32_t GameCheckSum(const Galaxy& galaxy) {
    return static_cast<uint32_t>(g_Core->GetRandomStream(0).GetState()) + galaxy.GetCheckSum(true);
}

// FNV-1a over one more 32-bit value.
uint32_t Fold(uint32_t digest, uint32_t value) {
    for (int byte = 0; byte < 4; ++byte) {
        digest ^= (value >> (8 * byte)) & 0xffu;
        digest *= 16777619u;
    }
    return digest;
}

struct SeedResult {
    int seed = 0;
    int victoryMinute = -1;
    std::string winner;
    int firstTreatyMinute = -1;
    int longestHoard = 0;  // game minutes in a row, after minute 30, of the player that sat longest
    int hoarder = -1;
    double realTimeFactor = 0.0;
    int assertions = 0;
    uint32_t checkSum = 0;
    uint32_t minuteSums = 2166136261u;
};

}  // namespace

int main(int argc, char** argv) {
    std::string dataFolder;
    int players = Testing::SampleAIGame::kPlayers;
    std::vector<const char*> positional;
    int collectFrom = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--players") == 0) {
            if (i + 1 >= argc ||
                !ParseNumber(argv[++i], Testing::kSampleGalaxyMinPlayers, Testing::kSampleGalaxyMaxPlayers, players)) {
                return Usage();
            }
        } else if (std::strncmp(argv[i], "--collect-from=", 15) == 0) {
            if (!ParseNumber(argv[i] + 15, 0, 100000, collectFrom)) return Usage();
        } else if (std::strncmp(argv[i], "--data=", 7) == 0) {
            if (!Testing::IsGameDataFolder(argv[i] + 7)) return Usage();
            dataFolder = argv[i] + 7;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (argv[i][0] == '-' && !IsNumber(argv[i])) {
            return Usage();
        } else {
            positional.push_back(argv[i]);
        }
    }
    // A first argument that is no number names the data folder, unless it is none and a
    // scenario's name follows or stands there.
    size_t next = 0;
    if (dataFolder.empty() && !positional.empty() && !IsNumber(positional[0]) &&
        (Testing::IsGameDataFolder(positional[0]) || (positional.size() > 1 && !IsNumber(positional[1])))) {
        dataFolder = positional[next++];
    }
    std::string scenario;
    if (next < positional.size() && !IsNumber(positional[next])) scenario = positional[next++];
    int seeds = 5, minutes = 180, workers = 0, firstSeed = 1;
    int* numbers[] = {&seeds, &minutes, &workers, &firstSeed};
    const long lows[] = {1, 1, 0, INT_MIN / 2};
    const long highs[] = {100000, 100000, 1024, INT_MAX / 2};
    for (int n = 0; n < 4 && next < positional.size(); ++n, ++next) {
        if (!ParseNumber(positional[next], lows[n], highs[n], *numbers[n])) return Usage();
    }
    std::string teams;
    if (next < positional.size()) teams = positional[next++];
    if (next < positional.size()) return Usage();
    if (!teams.empty() && !scenario.empty()) return Usage();
    if (!teams.empty()) {
        // One team digit per player; --players may be left out when the teams name the count.
        if (teams.size() < static_cast<size_t>(Testing::kSampleGalaxyMinPlayers) ||
            teams.size() > static_cast<size_t>(Testing::kSampleGalaxyMaxPlayers)) {
            return Usage();
        }
        for (const char team : teams) {
            if (team < '0' || team > '9') return Usage();
        }
        players = static_cast<int>(teams.size());
    }
    if (dataFolder.empty()) dataFolder = Testing::SampleGameFolder();
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(dataFolder) / "entity.manifest", error)) {
        std::fprintf(stderr, "bench_ai_game: the data folder %s holds no entity.manifest\n", dataFolder.c_str());
        return Usage();
    }
    Testing::SetSampleGameFolder(dataFolder);

    StartUpGlobals();
    ParallelLoop::SetWorkerCount(workers);
    DataProblems::Clear();
    std::vector<std::u16string> saidProblems;
    // The data's mistakes not said before, on standard error.
    const auto sayDataProblems = [&saidProblems]() {
        for (const std::u16string& line : DataProblems::Lines()) {
            if (std::find(saidProblems.begin(), saidProblems.end(), line) != saidProblems.end()) continue;
            saidProblems.push_back(line);
            std::fprintf(stderr, "%s\n", StringConvert::ToUtf8(line).c_str());
        }
        std::fflush(stderr);
    };
    const std::u16string scenarioName = StringConvert::FromUtf8(scenario);
    if (!scenario.empty()) {
        // The scenario's players are its normal players; a game that cannot start says why.
        std::string why;
        bool started = false;
        {
            Testing::ReportRecorder reports;
            Testing::SampleAIGame game(Testing::SampleAIGame::kProgramAutoSaveSeconds);
            started = game.StartScenario(firstSeed, scenarioName, why);
            sayDataProblems();
            players = game.Players();
        }
        if (!started) {
            std::fprintf(stderr, "bench_ai_game: %s (data folder %s)\n", why.c_str(), dataFolder.c_str());
            ParallelLoop::SetWorkerCount(0);
            ShutDownGlobals();
            return 1;
        }
    }
    if (scenario.empty()) {
        std::printf("data folder %s, random galaxy of %d players%s\n", dataFolder.c_str(), players,
                    teams.empty() ? ", every player for itself" : (", locked teams " + teams).c_str());
    } else {
        std::printf("data folder %s, scenario %s of %d players, every player for itself\n", dataFolder.c_str(),
                    scenario.c_str(), players);
    }
    for (int i = 0; i < players; ++i) {
        std::printf("player %d: race %s, style %s%s%s\n", i, RaceName(i).c_str(), StyleName(Testing::SampleStyleOf(i)).c_str(),
                    teams.empty() ? "" : ", team ", teams.empty() ? "" : std::string(1, teams[static_cast<size_t>(i)]).c_str());
    }
    std::fputs(kLegend, stdout);
    std::printf("\n");
    int won = 0;
    bool anyNotStarted = false;
    std::vector<SeedResult> results;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        SeedResult result;
        result.seed = seed;
        std::string timeline;
        std::string fighterLines;
        BuildTally tally;
        std::map<std::string, int> assertionTexts;
        double seconds = 0.0;
        int played = 0;
        // Per phase: wall seconds, ticks and the minute it began (-1: never reached).
        constexpr int kPhases = 3;
        static constexpr const char* kPhaseNames[kPhases] = {"expansion", "first fights", "late game"};
        double phaseSeconds[kPhases] = {};
        int phaseTicks[kPhases] = {};
        int phaseStart[kPhases] = {0, -1, -1};
        bool started = false;
        {
            Testing::ReportRecorder reports;
            Testing::SampleAIGame game(Testing::SampleAIGame::kProgramAutoSaveSeconds);
            std::string why = "the game did not start";
            if (!scenario.empty()) {
                started = game.StartScenario(seed, scenarioName, why);
            } else {
                started = teams.empty() ? game.Start(seed, players) : game.StartTeams(seed, teams);
            }
            sayDataProblems();
            tally.Start(players);
            if (!started) {
                std::fprintf(stderr, "seed %d: %s (data folder %s)\n", seed, why.c_str(), dataFolder.c_str());
            } else {
                const int first = g_TimeSystem->GetGameTick();
                constexpr int kMinuteTicks = Testing::SampleAIGame::kTicksPerMinute;
                constexpr int kTimelineMinutes = 5;
                const int last = first + minutes * kMinuteTicks;
                int phase = 0;
                std::vector<int> planetsBefore;
                std::vector<int> hoard(static_cast<size_t>(players), 0);
                FighterTally fighters;
                bool collecting = false;
                for (int step = 1;; ++step) {
                    if (!collecting && collectFrom >= 0 && step > collectFrom) {
                        BENCH_START_INSTRUMENTATION();
                        BENCH_TOGGLE_COLLECT();
                        collecting = true;
                    }
                    const int stop = std::min(first + step * kMinuteTicks, last);
                    const int from = g_TimeSystem->GetGameTick();
                    const auto span = std::chrono::steady_clock::now();
                    game.PlayUntil(stop);
                    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - span).count();
                    seconds += spent;
                    phaseSeconds[phase] += spent;
                    phaseTicks[phase] += g_TimeSystem->GetGameTick() - from;
                    result.checkSum = GameCheckSum(TheGame()->GetGalaxy());
                    result.minuteSums = Fold(result.minuteSums, result.checkSum);
                    const auto samples = game.Sample();
                    fighters.Update(TheGame()->GetGalaxy());
                    if (game.Minute() == 60) fighterLines += fighters.Line(60, players);
                    int lost = 0;
                    bool planetLost = false;
                    int treaties = 0;
                    for (int i = 0; i < players; ++i) {
                        const Testing::SampleAIGame::PlayerSample& s = samples[static_cast<size_t>(i)];
                        lost += s.shipsLost;
                        treaties += s.alliances;
                        if (!planetsBefore.empty() && s.planets < planetsBefore[static_cast<size_t>(i)]) planetLost = true;
                        const bool hoarding = !s.lost && game.Minute() > kHoardFromMinute && s.credits >= kHoardCredits &&
                                              s.hasRoomForFrigate;
                        int& streak = hoard[static_cast<size_t>(i)];
                        streak = hoarding ? streak + 1 : 0;
                        if (streak > result.longestHoard) {
                            result.longestHoard = streak;
                            result.hoarder = i;
                        }
                    }
                    if (treaties > 0 && result.firstTreatyMinute < 0) result.firstTreatyMinute = game.Minute();
                    planetsBefore.clear();
                    for (const auto& sample : samples) planetsBefore.push_back(sample.planets);
                    // A phase ends with the minute in which its mark is seen; both marks may come
                    // in one minute.
                    if (phase == 0 && lost > 0) phaseStart[phase = 1] = game.Minute();
                    if (phase == 1 && planetLost) phaseStart[phase = 2] = game.Minute();
                    const bool decided = game.IsDecided();
                    if (step % kTimelineMinutes == 0 || decided || stop >= last) {
                        for (int i = 0; i < players; ++i) {
                            timeline += Testing::SampleAIGame::TimelineLine(game.Minute(), i, samples[static_cast<size_t>(i)]);
                        }
                    }
                    if (decided) {
                        result.victoryMinute = game.Minute();
                        for (int i = 0; i < players; ++i) {
                            const Testing::SampleAIGame::PlayerSample& s = samples[static_cast<size_t>(i)];
                            if (s.won || !s.lost) {
                                if (!result.winner.empty()) result.winner += "+";
                                result.winner += std::to_string(i);
                            }
                        }
                        break;
                    }
                    if (stop >= last) break;
                }
                if (collecting) BENCH_TOGGLE_COLLECT();
                tally.Stop();
                if (game.Minute() != 60) fighterLines += fighters.Line(game.Minute(), players);
                played = g_TimeSystem->GetGameTick() - first;
            }
            tally.Stop();
            sayDataProblems();
            result.assertions = static_cast<int>(reports.Asserts().size());
            for (const std::u16string& text : reports.Asserts()) ++assertionTexts[StringConvert::ToUtf8(text)];
        }
        if (!started) {
            anyNotStarted = true;
            results.push_back(result);
            continue;
        }
        std::printf("seed %d, workers %d%s%s\n%s%s", seed, ParallelLoop::GetWorkerCount(), teams.empty() ? "" : ", teams ",
                    teams.c_str(), Testing::SampleAIGame::TimelineHeader().c_str(), timeline.c_str());
        if (result.victoryMinute >= 0) {
            ++won;
            std::printf("victory in game minute %d, won by player %s\n", result.victoryMinute, result.winner.c_str());
        } else {
            std::printf("no victory within %d game minutes\n", minutes);
        }
        if (result.firstTreatyMinute >= 0) {
            std::printf("first treaty or alliance in game minute %d\n", result.firstTreatyMinute);
        } else {
            std::printf("no treaty or alliance\n");
        }
        std::printf("longest stretch on %.0f credits or more with room for a frigate after minute %d: %d game minutes",
                    static_cast<double>(kHoardCredits), kHoardFromMinute, result.longestHoard);
        if (result.hoarder >= 0) std::printf(" (player %d)", result.hoarder);
        std::printf("\n");
        const double rate = seconds > 0.0 ? played / seconds : 0.0;
        result.realTimeFactor = rate / kGameTicksPerSecond;
        std::printf("%d ticks, %.1f ticks/s (%.0fx real time), %d assertion reports, peak %.1f MB\n", played, rate,
                    result.realTimeFactor, result.assertions, static_cast<double>(PeakResidentKilobytes()) / 1024.0);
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
        std::printf("%s", tally.Table().c_str());
        std::printf("checksum %u after the last minute, digest of the minutes' checksums %08x\n", result.checkSum,
                    result.minuteSums);
        for (const auto& [text, count] : assertionTexts) std::printf("  %6d x %s\n", count, text.c_str());
        std::printf("\n");
        std::fflush(stdout);
        results.push_back(result);
    }
    std::printf("seed  decided  winner  first treaty  longest hoard  real time  assertions\n");
    for (const SeedResult& r : results) {
        const std::string decided = r.victoryMinute >= 0 ? std::to_string(r.victoryMinute) : "-";
        const std::string treaty = r.firstTreatyMinute >= 0 ? std::to_string(r.firstTreatyMinute) : "-";
        std::printf("%4d  %7s  %6s  %12s  %13d  %8.0fx  %10d\n", r.seed, decided.c_str(), r.winner.empty() ? "-" : r.winner.c_str(),
                    treaty.c_str(), r.longestHoard, r.realTimeFactor, r.assertions);
    }
    std::printf("%d of %d seeds won within %d game minutes\n", won, seeds, minutes);
    ParallelLoop::SetWorkerCount(0);
    ShutDownGlobals();
    return anyNotStarted ? 1 : 0;
}
