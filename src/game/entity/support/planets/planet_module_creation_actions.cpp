/*
 * Turns two buff actions into calls on a planet's module list. Each asks CanBuildModule first and
 * goes on only with CanBuild, because CreateModule by itself lets some refusals, such as a missing
 * slot, pass for a free module. The modules come completed, free and without extra copies. Nothing
 * is reported back, so a caller can't tell a refused build from a finished one.
 */
#include "game/entity/support/planets/planet_module_creation_actions.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "game/ai/build_planet_modules_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/player/player_def_entities.h"

namespace Zorv {

using Status = CanBuildPlanetModuleStatus;

void PerformCreatePlanetModule(const BuffInstantActionParams& params, const BuffInstantAction&,
                               const EntityDefName& moduleDefName) {
    Entity* owner = params.owner;
    if (owner == nullptr) return;
    // The carrier may be the planet itself or something attached to it; in the second case its
    // parents are searched for an orbit body. An orbit body without a planet part ends the action
    // below.
    Entity* body = owner->GetIOrbitBodyPtr() != nullptr ? owner : nullptr;
    if (body == nullptr) {
        const IChild* child = owner->GetIChildPtr();
        body = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    }
    IPlanet* planet = body != nullptr ? body->GetIPlanetPtr() : nullptr;
    if (planet == nullptr || planet->modules == nullptr) return;
    GalaxyPosition position;
    BuildPlanetModulesAI::ComputeModulePlacement(moduleDefName, body, position);
    if (planet->modules->CanBuildModule(moduleDefName, GetPlayerOwner(owner), true, true, true, false, nullptr, false,
                                        position) != Status::CanBuild) {
        return;
    }
    // Owner and minor faction come from the carrier, not from the planet: a buff carried by player
    // 2's entity at player 1's planet builds for player 2.
    planet->modules->CreateModule(position, nullptr, moduleDefName, true, true, false, true,
                                  PlanetIncome::OwnerIndex(owner), PlanetIncome::MinorFactionIndex(owner));
}

void PerformSpawnResourceExtractors(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    IPlanet* planet = owner != nullptr ? owner->GetIPlanetPtr() : nullptr;
    if (planet == nullptr || planet->modules == nullptr || g_Core == nullptr) return;
    const IPlayer* spawner = params.firstSpawnerPlayerOwner != nullptr ? params.firstSpawnerPlayerOwner->GetIPlayerPtr() : nullptr;
    // Rounded down, so 2.9 gives two tries and anything below 1 gives none.
    const int count = Math::FloatToInt(std::floor(def.spawnCount.GetValue(params.level)));
    for (int i = 0; i < count; ++i) {
        const float r = g_Core->GetRandomStream(0).GetRandomFloat();
        const int preferred = r <= 0.5f ? Resource::Crystal : Resource::Metal;
        const int other = preferred == Resource::Crystal ? Resource::Metal : Resource::Crystal;
        Entity* asteroid = planet->resources.FindFreeResourceAsteroid(preferred);
        int resource = preferred;
        if (asteroid == nullptr) {
            asteroid = planet->resources.FindFreeResourceAsteroid(other);
            // The resource must follow the asteroid actually found, since the extractor's role is
            // chosen from it: a draw of 0.3 prefers crystal, but with only metal free the metal
            // extractor is built.
            resource = other;
        }
        // Ends the whole action, since the loop takes asteroids and frees none. The later failures
        // use continue and cost one try each.
        if (asteroid == nullptr) return;
        const int role = resource == Resource::Metal ? PlanetModuleRoleType::METALEXTRACTOR : PlanetModuleRoleType::CRYSTALEXTRACTOR;
        const IPlayerDef* race = spawner != nullptr ? spawner->GetPlayerDef() : nullptr;
        // A race is found only through a spawner, so past this line spawner is known to be set and
        // its index can be read below.
        if (race == nullptr) continue;
        const PlayerDefEntities::Page& modules = race->entities.GetPlanetModulesOfRoleType(role);
        if (modules.Size() == 0) continue;
        const EntityDefName extractor = modules[0];
        if (planet->modules->CanBuildModule(extractor, params.firstSpawnerPlayerOwner, true, true, true, false, asteroid,
                                            false, GalaxyPosition()) != Status::CanBuild) {
            continue;
        }
        // The position is left blank because CreateModule places an extractor from its asteroid.
        planet->modules->CreateModule(GalaxyPosition(), asteroid, extractor, true, true, false, true, spawner->GetIndex(),
                                      PlanetIncome::MinorFactionIndex(params.firstSpawner));
    }
}

}  // namespace Zorv
