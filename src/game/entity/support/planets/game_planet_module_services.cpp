/*
 * Answers the questions and commands of the planet-module code by finding the part of the entity
 * concerned and forwarding the call to it. The class adds no state of its own, so each call starts
 * again from the entities passed in. A null entity or a missing part gives a neutral answer or
 * does nothing; only a missing owner player is reported, when a constructor is spawned. Player
 * indexes are resolved through the planet's galaxy first and the running game second.
 */
#include "game/entity/support/planets/game_planet_module_services.h"

#include "engine/debug/assert.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_enums.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// The const is dropped because the part getter is called on a non-const Entity; this lets the
// const queries and the calls that change the part share one lookup.
IBuildOverTime* BuildPartOf(const Entity* entity) {
    return entity != nullptr ? const_cast<Entity*>(entity)->GetIBuildOverTimePtr() : nullptr;
}

IScuttle* ScuttlePartOf(const Entity* entity) {
    return entity != nullptr ? const_cast<Entity*>(entity)->GetIScuttlePtr() : nullptr;
}

// The player of the index in the planet's galaxy, else in the running game's.
Entity* PlayerOfIndex(const Entity* planet, int playerIndex) {
    const Galaxy* galaxy = planet != nullptr ? planet->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    // Reached for a null planet, a planet without a galaxy and a galaxy without a player system
    // alike, so callers may pass a null planet and still get a player.
    if (players == nullptr && g_Game != nullptr) players = g_Game->GetPlayerSystem();
    return players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
}

}  // namespace

bool GamePlanetModuleServices::AdoptModuleConstructor(Entity* constructor, Entity* planet) {
    IModuleConstructor* part = constructor != nullptr ? constructor->GetIModuleConstructorPtr() : nullptr;
    if (part == nullptr || !part->CanConstructModules()) return false;
    // Set only after both checks, so a refused constructor keeps the planet it had.
    part->planet = planet;
    return true;
}

bool GamePlanetModuleServices::CanConstructionProgress(const Entity* module) const {
    const IBuildOverTime* part = BuildPartOf(module);
    return part != nullptr && part->CanProgressConstruction();
}

void GamePlanetModuleServices::AdvanceConstruction(Entity* module, float elapsedSeconds) {
    if (IBuildOverTime* part = BuildPartOf(module)) part->UpdateConstruction(elapsedSeconds);
}

int GamePlanetModuleServices::GetFunctionalState(const Entity* module) const {
    const IBuildOverTime* part = BuildPartOf(module);
    // The state crosses the interface as a plain int holding a FunctionalState value, so callers
    // must compare it with that enum.
    return part != nullptr ? static_cast<int>(part->GetFunctionalState())
                           : static_cast<int>(IBuildOverTime::FunctionalState::Functional);
}

bool GamePlanetModuleServices::IsScuttling(const Entity* module) const {
    const IScuttle* part = ScuttlePartOf(module);
    return part != nullptr && part->IsScuttled();
}

void GamePlanetModuleServices::ToggleScuttle(Entity* module) {
    if (IScuttle* part = ScuttlePartOf(module)) part->ToggleScuttle();
}

void GamePlanetModuleServices::Kill(Entity* entity) {
    IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    if (damage != nullptr) damage->Kill(nullptr, true);
}

// Construction is recognised by the buffs on the entity, not by its module-constructor part. The
// first matching buff settles the answer; null entries and entities without a buff part are passed
// over.
bool GamePlanetModuleServices::IsConstructingModule(const Entity* constructor) const {
    const IBuffContainer* buffs = constructor != nullptr ? const_cast<Entity*>(constructor)->GetIBuffContainerPtr() : nullptr;
    if (buffs == nullptr) return false;
    for (Entity* buff : buffs->GetBuffs()) {
        const IBuff* part = buff != nullptr ? buff->GetIBuffPtr() : nullptr;
        if (part != nullptr && part->HasOverTimeActionOfType(BuffOverTimeActionType::DoModuleConstruction)) return true;
    }
    return false;
}

float GamePlanetModuleServices::GetConstructorRespawnTime(const Entity* planet, int ownerIndex) const {
    // The constants must be started before GetPlanetData is asked for the two times below.
    if (g_GameplayConstants == nullptr || !g_GameplayConstants->IsStartedUp()) return 0.0f;
    const PlanetData& data = g_GameplayConstants->GetPlanetData();
    const IOrbitBody* body = planet != nullptr ? const_cast<Entity*>(planet)->GetIOrbitBodyPtr() : nullptr;
    const Entity* owner = PlayerOfIndex(planet, ownerIndex);
    const PlayerOrbitBodyInfo* view = body != nullptr && owner != nullptr ? body->GetPlayerOrbitBodyInfo(owner) : nullptr;
    // One attackable enemy in the owner's own view is enough to switch to the other time, and more
    // make no difference. Without an orbit-body part, an owner or a view, the planet counts as
    // free of enemies.
    const bool enemies = view != nullptr && view->attackableEnemyChildren.Size() > 0;
    return enemies ? data.moduleConstructorRespawnTimeWithEnemies : data.moduleConstructorRespawnTime;
}

void GamePlanetModuleServices::SpawnModuleConstructor(Entity* planet, int ownerIndex, int minorFactionIndex) {
    Entity* owner = PlayerOfIndex(planet, ownerIndex);
    // Execution goes on after the report: the null owner becomes a null player, then a null race,
    // and ends at the return below.
    ZV_ASSERT_MSG(owner != nullptr, u"constructorPlayerOwner != nullptr");
    const IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
    const IPlayerDef* race = player != nullptr ? player->GetPlayerDef() : nullptr;
    // The planet is tested only here because the owner lookup also works without one.
    if (planet == nullptr || race == nullptr) return;
    const auto& constructors = race->entities.frigateInfo.frigatesByRoleType[FrigateRoleType::ModuleConstructor];
    // The first element is dereferenced below, so a race with no frigate in this role has to leave
    // here.
    if (constructors.Size() == 0) return;
    IShipBuilder::CreateShipAtBuilder(*constructors.ConstBegin(), ownerIndex, minorFactionIndex, false, planet, nullptr, false);
}

}  // namespace Zorv
