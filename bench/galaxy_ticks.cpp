// Simulated ticks per wall second of a fighting galaxy, run as a game runs it: the game
// object's own tick (commands in clumps, the galaxy's steps, the checksum every 50 ticks,
// statistics and game events) on the headless game, with 6 players, 60 planets and S armed
// frigates for S = 1,000, 2,000, 4,000 and 8,000 (or the sizes given). The frigates come in
// groups of one per player, each group in a ring around one planet with every frigate facing
// the next player's frigate of its group. Once the sensors have seen them each is ordered, by
// a command of its player, to attack that frigate, but the last player's frigates, which
// are ordered across the well. The measured ticks start at tick 4,500, so that they hold the
// steps of every 500 and every 5,000 ticks. For each size it prints ticks per second, game
// seconds per second (a tick is 0.01 game seconds), the peak resident memory so far, the
// cost per tick and ship relative to the first size, how many frigates moved, how many took
// damage, how many were destroyed, and the galaxy's checksum after the last tick; then, after
// the checksum, the mean time of the physics step alone (the galaxy's physics and collision
// steps of a tick) with one worker and with the given workers, run alternately.
//
// The data folder is a temporary folder of its own (with the particle files the frigates'
// weapons name), so the figures are the same from any working folder.
//
// The six players are computer players (AI slots of the four styles in turn, computer and
// unit control on, a diplomacy record per player), so their planning runs with the fight;
// "--humans" makes them human players instead.
//
// "--rounds=N" runs every size N times, the sizes in turn, and prints each size's best
// figures (the physics step's ratio is the median of the rounds' own ratios); the rounds'
// checksums must agree.
//
//   bench_galaxy_ticks [--humans] [--stacked] [--rounds=N] [ticks per size] [workers] [sizes...]
//   (workers 0: the parallel loop's default, the machine's threads)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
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
#include "engine/core/settings.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/command/types/unit_order_commands.h"
#include "game/core/damage_data.h"
#include "game/core/exe_stats.h"
#include "game/session/game.h"
#include "game/core/gameplay_constants.h"
#include "game/core/misc_entity_def_names.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/ships/frigate.h"
#include "game/galaxy/galaxy.h"
#include "game/ai/player_ai.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "remaker/startup.h"
#include "support/combat_setup.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

using namespace Zorv;

namespace {

constexpr int kPlayers = 6;
constexpr int kPlanets = 60;
constexpr int kFirstTick = 4400;
constexpr int kOrderTick = 4460;
constexpr int kMeasuredTick = 4500;

// The particle effects the sample frigate's weapons name; each is a copy of the sample
// particle file.
const char* const kWeaponParticles[] = {"FrigateGun_Muzzle", "FrigateGun_Hit", "FrigateGun_Shell",
                                        "FrigateBeam_Muzzle", "FrigateBeam_Hit"};

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string SampleParticleBytes() {
    std::ifstream in(std::string(REMAKER_SOURCE_DIR) + "/samples/particle/all_kinds.particle", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Result {
    int ships;
    int moved;
    int damaged;
    int remaining;
    uint32_t checkSum;
    double ticksPerSecond;
    double secondsPerTick;
    // The physics step alone (the galaxy's physics and collision steps of a tick), in
    // milliseconds, with one worker and with the run's workers.
    double physicsOne;
    double physicsMany;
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

Result RunSize(int ships, int ticks, int workers, bool computerPlayers, bool stacked) {
    Testing::HeadlessGame game;
    // The run's own reports (missing meshes and research of the sample files) stay quiet.
    Testing::ReportRecorder quiet;
    game.AddPlayerDefinition();
    game.AddSampleDefinition("PlanetA", "Planet.entity");
    game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
    Testing::AddWarshipFrigateDefinition(game, "FrigateA");
    const std::string particle = SampleParticleBytes();
    for (const char* name : kWeaponParticles) game.WriteDataFile(std::string("Particle/") + name + ".particle", particle);
    game.LoadRegistry();
    MiscEntityDefNames names;
    names.weaponDefName = EntityDefName(u"WeaponDefault");
    SetMiscEntityDefNames(&names);
    GameplayConstants constants;
    SetGameplayConstants(&constants);
    DamageData damage;
    Testing::MakeEveryAttackHit(damage);
    damage.HullPointPercentageIncreasePerArmorPoint = 0.05f;
    SetDamageData(&damage);
    // Real meshes, whose weapon points the frigates fire from.
    MeshSystem meshes;
    MeshSystem* previousMeshes = g_MeshSystem;
    g_MeshSystem = &meshes;
    g_Settings->SetIsSetup(true);
    g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 50);
    g_Settings->SetInt(kSettingCalculateCheckSumDetail, 2);
    g_Settings->SetBool(kSettingIsAutoSaveOn, false);

    // The particle cache lives from the game's start-up to its shut-down.
    if (g_ParticleSimulationDefinitionSystem != nullptr) g_ParticleSimulationDefinitionSystem->Setup();
    game.StartGlobalGame(17);
    game.CreateGlobalGamePlayers(kPlayers);
    if (computerPlayers) {
        PlayerSystem& players = *g_Game->GetGalaxy().GetPlayerSystem();
        for (int i = 0; i < kPlayers; ++i) {
            players.playerSetup.slots[i].status = PlayerSetupSlotStatus::AI;
            players.playerSetup.slots[i].aiStyle = PlayerAIStyle::Aggressive + i % 4;
            IPlayer& player = *players.normalPlayers[i]->GetIPlayerPtr();
            player.GetDiplomacyAI().SetPlayerCount(players.allPlayers.Size());
            player.SetPlayerAIControlActive(true);
            player.SetUnitAIControlActive(true);
        }
    }
    game.SetGameTick(kFirstTick);
    Galaxy& galaxy = g_Game->GetGalaxy();

    RandomStream layout;
    layout.Seed(17);
    // The planets stand on a circle wide enough for every planet's groups to keep their own
    // places (stacked, the original layout, they stand on a circle of 20,000 units).
    const float planetCircle = stacked ? 20000.0f : 250000.0f;
    std::vector<Entity*> planets;
    std::vector<Vector3> planetPlaces;  // where each planet stands, from the galaxy's origin
    for (int i = 0; i < kPlanets; ++i) {
        Entity* planet = game.CreateInGlobalGame("PlanetA");
        planets.push_back(planet);
        const float angle = 6.2831853f * static_cast<float>(i) / kPlanets;
        planetPlaces.emplace_back(planetCircle * std::cos(angle), 0.0f, planetCircle * std::sin(angle));
        planet->GetISpatialPtr()->basis.Pos.SetSectorPosition(planetPlaces.back());
    }
    // Ships come in groups of one per player; each group stands in a ring of 1,200 units round
    // its place, groups spread over the planets in turn, and every ship faces the next
    // player's ship of its group (1,200 units away, within its front weapons' range). A
    // planet's first group stands round the planet itself, its later groups round places of
    // their own, 3,000 units apart, nearest first: so every ring has the same neighbours
    // whatever the number of ships. Stacked, every group of a planet stands round the planet,
    // and the frigates of a place grow with the number of ships.
    std::vector<Vector3> places;
    for (int x = -12; x <= 12; ++x) {
        for (int z = -12; z <= 12; ++z) places.emplace_back(3000.0f * static_cast<float>(x), 0.0f, 3000.0f * static_cast<float>(z));
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Vector3& a, const Vector3& b) { return a.GetLengthSquared() < b.GetLengthSquared(); });
    auto centreOf = [&](int i) -> Vector3 {
        const int group = i / kPlayers;
        const Vector3& planet = planetPlaces[static_cast<size_t>(group % kPlanets)];
        if (stacked) return planet;
        return planet + places[static_cast<size_t>(group / kPlanets) % places.size()];
    };
    std::vector<Frigate*> frigates;
    std::vector<Vector3> frigatePlaces;
    frigates.reserve(static_cast<size_t>(ships));
    for (int i = 0; i < ships; ++i) {
        auto* frigate = static_cast<Frigate*>(galaxy.CreateEntity(EntityDefName(u"FrigateA")));
        frigates.push_back(frigate);
    }
    galaxy.ProcessCreatedEntities();
    for (int i = 0; i < ships; ++i) {
        Frigate* frigate = frigates[static_cast<size_t>(i)];
        frigate->playerOwnerIndex = i % kPlayers;
        frigate->InitializeNewShip(0);
        Entity* planet = planets[static_cast<size_t>((i / kPlayers) % kPlanets)];
        frigate->SetParent(planet);
        const Vector3 centre = centreOf(i);
        const float angle = 6.2831853f * static_cast<float>(i % kPlayers) / kPlayers;
        const Vector3 side(1200.0f * std::cos(angle), 0.0f, 1200.0f * std::sin(angle));
        const float jitterX = layout.GetRandomFloat(-50.0f, 50.0f);
        const float jitterZ = layout.GetRandomFloat(-50.0f, 50.0f);
        frigatePlaces.push_back(centre + side + Vector3(jitterX, 0.0f, jitterZ));
        frigate->basis.Pos.SetSectorPosition(frigatePlaces.back());
    }
    auto targetOf = [&](int i) -> Frigate* {
        const int group = i - i % kPlayers;
        const int next = group + (i % kPlayers + 1) % kPlayers;
        return next < ships ? frigates[static_cast<size_t>(next)] : nullptr;
    };
    for (int i = 0; i < ships; ++i) {
        Frigate* target = targetOf(i);
        if (target == nullptr) continue;
        Frigate* frigate = frigates[static_cast<size_t>(i)];
        const Vector3 forward = frigate->basis.Pos.GetVectorTo(target->basis.Pos).GetNormalized();
        const Vector3 up(0.0f, 1.0f, 0.0f);
        frigate->basis.Rot.SetRow(0, Vector3::Cross(up, forward));
        frigate->basis.Rot.SetRow(1, up);
        frigate->basis.Rot.SetRow(2, forward);
    }
    // The sensors see the wells at their passes of ticks 4,400 and 4,450; the orders are
    // commands of tick 4,460, one per frigate. The last player's frigate of each group
    // crosses the well to the far side of its planet instead (the group's fifth frigate keeps
    // firing at it while it passes).
    for (int i = 0; i < ships; ++i) {
        Frigate* frigate = frigates[static_cast<size_t>(i)];
        Command* command = nullptr;
        if (i % kPlayers == kPlayers - 1) {
            Entity* planet = planets[static_cast<size_t>((i / kPlayers) % kPlanets)];
            auto* move = new SetCapitalShipsMoveToTargetCommand();
            move->moverIDs.PushBack(frigate->GetEntityID());
            move->targetID = planet->GetEntityID();
            move->useTargetOffset = true;
            // Across its ring: as far beyond the ring's centre as it stands before it.
            const Vector3 centre = centreOf(i);
            move->targetOffset = centre + (centre - frigatePlaces[static_cast<size_t>(i)]) -
                                 planetPlaces[static_cast<size_t>((i / kPlayers) % kPlanets)];
            command = move;
        } else if (Frigate* target = targetOf(i)) {
            auto* attack = new SetCapitalShipsAttackTargetCommand();
            attack->attackerIDs.PushBack(frigate->GetEntityID());
            attack->targetIDs.PushBack(target->GetEntityID());
            command = attack;
        }
        if (command == nullptr) continue;
        command->senderPlayerIndex = i % kPlayers;
        game.QueueCommandAt(kOrderTick, command);
    }
    game.RunGlobalGameTicks(kMeasuredTick - kFirstTick);

    std::vector<int> ids;
    std::vector<GalaxyPosition> startPositions;
    for (Frigate* f : frigates) {
        ids.push_back(f->GetEntityID());
        startPositions.push_back(f->basis.Pos);
    }
    const auto start = std::chrono::steady_clock::now();
    BENCH_TOGGLE_COLLECT();
    game.RunGlobalGameTicks(ticks);
    BENCH_TOGGLE_COLLECT();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // How much of the galaxy took part: the frigates worn by shots (the destroyed ones too)
    // and those still alive.
    int damaged = 0;
    int moved = 0;
    const int remaining = galaxy.GetEntityListOfType(EntityType::Frigate).Size();
    for (size_t i = 0; i < ids.size(); ++i) {
        const Entity* frigate = galaxy.FindEntityById(ids[i]);
        const ISpatial* spatial = frigate != nullptr ? frigate->GetISpatialPtr() : nullptr;
        moved += spatial != nullptr && !(spatial->basis.Pos == startPositions[i]) ? 1 : 0;
        const IDamage* hit = frigate != nullptr ? frigate->GetIDamagePtr() : nullptr;
        damaged += hit == nullptr || hit->GetShieldPoints() < hit->GetMaxShieldPoints() ||
                           hit->GetHullPoints() < hit->GetMaxHullPoints()
                       ? 1
                       : 0;
    }
    const uint32_t checkSum = static_cast<uint32_t>(g_Core->GetRandomStream(0).GetState()) + galaxy.GetCheckSum(true);
    const auto [physicsOne, physicsMany] = TimePhysicsSteps(game, galaxy, workers, ticks);
    game.StopGlobalGame();
    if (g_ParticleSimulationDefinitionSystem != nullptr) g_ParticleSimulationDefinitionSystem->Shutdown();
    meshes.ReleaseAllMeshes();
    g_MeshSystem = previousMeshes;
    SetDamageData(nullptr);
    SetGameplayConstants(nullptr);
    SetMiscEntityDefNames(nullptr);
    g_Settings->SetDefaults(0);
    g_Settings->SetIsSetup(false);
    return {ships, moved, damaged, remaining, checkSum, ticks / seconds, seconds / ticks, physicsOne, physicsMany};
}

}  // namespace

int main(int argc, char** argv) {
    bool computerPlayers = true;
    bool stacked = false;
    int rounds = 1;
    bool validOptions = true;
    for (; argc > 1 && std::string(argv[1]).rfind("--", 0) == 0; --argc, ++argv) {
        const std::string option = argv[1];
        if (option == "--humans") {
            computerPlayers = false;
        } else if (option == "--stacked") {
            stacked = true;
        } else if (option.rfind("--rounds=", 0) == 0) {
            rounds = std::atoi(option.c_str() + 9);
            validOptions = validOptions && rounds >= 1 && rounds <= 20;
        } else {
            validOptions = false;
        }
    }
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int workers = argc > 2 ? std::atoi(argv[2]) : 0;
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 2000, 4000, 8000};
    bool valid = validOptions && ticks > 0 && workers >= 0;
    for (int size : sizes) valid = valid && size > 0 && size <= 20000;
    if (!valid) {
        std::fprintf(stderr, "usage: bench_galaxy_ticks [--humans] [--stacked] [--rounds=N] [ticks per size] [workers] [sizes...]\n");
        return 2;
    }
    StartUpGlobals();
    ParallelLoop::SetWorkerCount(workers);
    std::printf("ticks %d..%d, workers %d, %s players", kMeasuredTick, kMeasuredTick + ticks - 1,
                ParallelLoop::GetWorkerCount(), computerPlayers ? "computer" : "human");
    if (rounds > 1) std::printf(", best of %d rounds", rounds);
    std::printf("\n");
    // With several rounds every size runs once per round, the sizes in turn, and each figure
    // is the best of its size's rounds: on a shared machine the others' load only ever slows
    // a run down, so the best run is the one least disturbed. Every round does the same work
    // (the checksums say so).
    std::vector<Result> best(sizes.size());
    std::vector<std::vector<double>> ratios(sizes.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < sizes.size(); ++i) {
            const Result r = RunSize(sizes[i], ticks, workers, computerPlayers, stacked);
            ratios[i].push_back(r.physicsOne / r.physicsMany);
            if (round == 0) {
                best[i] = r;
                best[i].peakMegabytes = static_cast<double>(PeakResidentKilobytes()) / 1024.0;
                continue;
            }
            if (r.checkSum != best[i].checkSum) {
                std::fprintf(stderr, "%d ships: round %d ended with checksum %u, round 1 with %u\n", sizes[i],
                             round + 1, r.checkSum, best[i].checkSum);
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
    // The ratio of the physics step's times is taken within each run (its blocks alternate
    // between one worker and many), and the rounds' median is shown.
    for (size_t i = 0; i < sizes.size(); ++i) {
        std::sort(ratios[i].begin(), ratios[i].end());
        best[i].physicsRatio = ratios[i][ratios[i].size() / 2];
    }
    std::vector<Result> results;
    std::printf("%8s %10s %16s %9s %15s %7s %8s %6s %11s %13s %13s %8s\n", "ships", "ticks/s", "game s / wall s",
                "peak MB", "cost/tick/ship", "moved", "damaged", "died", "checksum", "physics 1 ms", "physics N ms",
                "1 / N");
    for (const Result& r : best) {
        const int ships = r.ships;
        results.push_back(r);
        const double perShip = r.secondsPerTick / ships;
        const double firstPerShip = results.front().secondsPerTick / results.front().ships;
        std::printf("%8d %10.1f %16.2f %9.1f %14.2fx %7d %8d %6d %11u %13.3f %13.3f %7.2fx\n", ships, r.ticksPerSecond,
                    r.ticksPerSecond * 0.01, r.peakMegabytes, perShip / firstPerShip,
                    r.moved, r.damaged, r.ships - r.remaining, r.checkSum, r.physicsOne, r.physicsMany, r.physicsRatio);
        std::fflush(stdout);
    }
    ParallelLoop::SetWorkerCount(0);
    ShutDownGlobals();
    return 0;
}
