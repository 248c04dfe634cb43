// Simulated ticks per wall second of a fighting galaxy, on the headless game: 6 players, 60
// planets and S armed frigates for S = 1,000, 2,000, 4,000 and 8,000. The frigates come in
// groups of one per player, each group in a ring around one planet with every frigate facing
// the next player's frigate of its group; once the sensors have seen them (60 ticks) each is
// ordered to attack that frigate, but the last player's frigates, which cross the well. Each size then runs the galaxy's part of the tick (created
// and released entities, the galaxy update, the tick counter) for the given ticks and prints
// ticks per second, game seconds per second (a tick is 0.01 game seconds), the peak resident
// memory so far, the cost per tick relative to the first size per ship, how many frigates
// moved, how many took damage and how many are still alive.
//
//   bench_galaxy_ticks [ticks per size]
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/core/damage_data.h"
#include "game/core/gameplay_constants.h"
#include "game/core/misc_entity_def_names.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/ships/frigate.h"
#include "game/galaxy/galaxy.h"
#include "remaker/startup.h"
#include "support/combat_setup.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

using namespace Zorv;

namespace {

constexpr int kPlayers = 6;
constexpr int kPlanets = 60;

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Result {
    int ships;
    int moved;
    int damaged;
    int remaining;
    double ticksPerSecond;
    double secondsPerTick;
};

Result RunSize(int ships, int ticks) {
    Testing::HeadlessGame game;
    // The run's own reports (missing meshes and research of the sample files) stay quiet.
    Testing::ReportRecorder quiet;
    game.AddPlayerDefinition();
    game.AddSampleDefinition("PlanetA", "Planet.entity");
    game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
    Testing::AddWarshipFrigateDefinition(game, "FrigateA");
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
    game.CreateNormalPlayers(kPlayers, 0);
    game.SetGameTick(0);

    RandomStream layout;
    layout.Seed(17);
    std::vector<Entity*> planets;
    for (int i = 0; i < kPlanets; ++i) {
        Entity* planet = game.Create("PlanetA");
        planets.push_back(planet);
        const float angle = 6.2831853f * static_cast<float>(i) / kPlanets;
        planet->GetISpatialPtr()->basis.Pos.SetSectorPosition(Vector3(20000.0f * std::cos(angle), 0.0f, 20000.0f * std::sin(angle)));
    }
    // Ships come in groups of one per player; each group stands in a ring of 1,200 units round
    // one planet, groups spread over the planets in turn, and every ship faces the next
    // player's ship of its group (1,200 units away, within its front weapons' range).
    std::vector<Frigate*> frigates;
    frigates.reserve(static_cast<size_t>(ships));
    for (int i = 0; i < ships; ++i) {
        auto* frigate = static_cast<Frigate*>(game.Create("FrigateA"));
        frigate->playerOwnerIndex = i % kPlayers;
        frigate->InitializeNewShip(0);
        Entity* planet = planets[static_cast<size_t>((i / kPlayers) % kPlanets)];
        frigate->SetParent(planet);
        const Vector3 centre = planet->GetISpatialPtr()->basis.Pos.SectorPosition;
        const float angle = 6.2831853f * static_cast<float>(i % kPlayers) / kPlayers;
        const Vector3 side(1200.0f * std::cos(angle), 0.0f, 1200.0f * std::sin(angle));
        frigate->basis.Pos.SetSectorPosition(centre + side + Vector3(layout.GetRandomFloat(-50.0f, 50.0f), 0.0f,
                                                                     layout.GetRandomFloat(-50.0f, 50.0f)));
        frigates.push_back(frigate);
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
        const Vector3 forward = (target->basis.Pos.SectorPosition - frigate->basis.Pos.SectorPosition).GetNormalized();
        const Vector3 up(0.0f, 1.0f, 0.0f);
        frigate->basis.Rot.SetRow(0, Vector3::Cross(up, forward));
        frigate->basis.Rot.SetRow(1, up);
        frigate->basis.Rot.SetRow(2, forward);
    }
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.SetIsStartedUp(true);
    auto tick = [&] {
        galaxy.ProcessCreatedEntities();
        galaxy.ProcessReleasedEntities();
        galaxy.Update(false);
        g_TimeSystem->AdvanceGameTick();
    };
    // The sensors see the wells at their first pass; only then may the orders name enemies.
    for (int t = 0; t < 60; ++t) tick();
    // The last player's frigate of each group crosses the well to the far side of its planet
    // instead (the group's fifth frigate keeps firing at it while it passes).
    for (int i = 0; i < ships; ++i) {
        IOrder* order = frigates[static_cast<size_t>(i)]->GetIOrderPtr();
        if (order == nullptr) continue;
        if (i % kPlayers == kPlayers - 1) {
            Entity* planet = planets[static_cast<size_t>((i / kPlayers) % kPlanets)];
            const Vector3 across = planet->GetISpatialPtr()->basis.Pos.SectorPosition - frigates[static_cast<size_t>(i)]->basis.Pos.SectorPosition;
            order->PushMoveArbitraryOrder(planet, across, 0);
            continue;
        }
        if (Frigate* target = targetOf(i)) order->OrderAttack(target);
    }
    std::vector<int> ids;
    std::vector<GalaxyPosition> startPositions;
    for (Frigate* f : frigates) {
        ids.push_back(f->GetEntityID());
        startPositions.push_back(f->basis.Pos);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < ticks; ++t) tick();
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
    game.ReleaseAll();
    galaxy.SetIsStartedUp(false);
    meshes.ReleaseAllMeshes();
    g_MeshSystem = previousMeshes;
    SetDamageData(nullptr);
    SetGameplayConstants(nullptr);
    SetMiscEntityDefNames(nullptr);
    return {ships, moved, damaged, remaining, ticks / seconds, seconds / ticks};
}

}  // namespace

int main(int argc, char** argv) {
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 200;
    if (ticks <= 0) {
        std::fprintf(stderr, "usage: bench_galaxy_ticks [ticks per size]\n");
        return 2;
    }
    StartUpGlobals();
    std::vector<Result> results;
    std::printf("%8s %14s %18s %14s %16s %8s %8s %8s\n", "ships", "ticks/s", "game s / wall s", "peak MB",
                "cost/tick/ship", "moved", "damaged", "alive");
    for (int ships : {1000, 2000, 4000, 8000}) {
        const Result r = RunSize(ships, ticks);
        results.push_back(r);
        const double perShip = r.secondsPerTick / ships;
        const double firstPerShip = results.front().secondsPerTick / results.front().ships;
        std::printf("%8d %14.1f %18.2f %14.1f %15.2fx %8d %8d %8d\n", ships, r.ticksPerSecond, r.ticksPerSecond * 0.01,
                    static_cast<double>(PeakResidentKilobytes()) / 1024.0, perShip / firstPerShip, r.moved, r.damaged,
                    r.remaining);
        std::fflush(stdout);
    }
    ShutDownGlobals();
    return 0;
}
