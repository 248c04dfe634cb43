// What the computer players, the economy and the interface ask of a player's lists: owned
// frigates by role or fighting ability, owned planet modules by role or slot, and the ships
// the player has queued at the builders of its planets and of every star.
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/entity_type.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_entities.h"

namespace Zorv {

namespace {

// An entity without a damage part has no death flag to read and therefore counts as alive.
bool IsDeadEntity(const Entity* entity) {
    const IDamage* damage = entity->GetIDamagePtr();
    return damage != nullptr && damage->IsDead;
}

// A module without a build part counts as functional; one that has the part must report exactly
// the Functional state, so any other state fails.
bool IsFunctional(const Entity* module) {
    const IBuildOverTime* build = module->GetIBuildOverTimePtr();
    return build == nullptr || build->GetFunctionalState() == IBuildOverTime::FunctionalState::Functional;
}

// Every ship builder that may hold the player's requests: its planets' and every star's.
template <class Count>
int SumOverBuilders(const PlayerEntities& entities, const IPlayer& player, Count count) {
    // The lambda accepts a null holder and a holder without a ship builder, and both add nothing,
    // so the loops below can pass on whatever their lists contain.
    int sum = 0;
    auto add = [&](const Entity* holder) {
        const IShipBuilder* builder = holder != nullptr ? holder->GetIShipBuilderPtr() : nullptr;
        if (builder != nullptr) sum += count(*builder);
    };
    for (const Entity* planet : entities.ownedPlanets) add(planet);
    // The stars are found through the galaxy of the player's own entity. Without that entity or
    // its galaxy, the sum covers the planets alone.
    const Entity* self = player.GetEntity();
    const Galaxy* galaxy = self != nullptr ? self->GetGalaxy() : nullptr;
    if (galaxy != nullptr) {
        // Stars are visited whoever uses them, so the count callback has to filter by player
        // index, as the callers below do; otherwise other players' requests would be added in.
        for (const Entity* star : galaxy->GetEntityListOfType(EntityType::Star)) add(star);
    }
    return sum;
}

}  // namespace

void PlayerEntities::AddDetectedOrbitBody(Entity* orbitBody) {
    ZV_ASSERT_MSG(!detectedOrbitBodies.Contains(orbitBody), u"detectedOrbitBodies.Find(orbitBody) == detectedOrbitBodies.ConstEnd()");
    detectedOrbitBodies.AddUnique(orbitBody);
}

// With knownUnlisted the caller vouches that the ship is not listed yet, and the ship is appended
// without a search. Passing true for a listed ship would enter it twice.
void PlayerEntities::AddDetectedShip(Entity* ship, bool knownUnlisted) {
    ZV_ASSERT_MSG(knownUnlisted || !detectedShips.Contains(ship), u"detectedShips.Find(ship) == detectedShips.ConstEnd()");
    ZV_ASSERT_MSG(ship != nullptr && ship->GetIHyperspacePtr() != nullptr, u"ship->GetIHyperspacePtr() != NULL");
    // Null is reported by the assertion above and then dropped here. A ship without a hyperspace
    // part is reported too, but still listed.
    if (ship == nullptr) return;
    if (knownUnlisted) {
        detectedShips.PushBack(ship);
    } else {
        detectedShips.AddUnique(ship);
    }
}

// Matches are appended and outList is not cleared, so a caller that wants only these frigates must
// pass an empty list.
void PlayerEntities::GetOwnedFrigatesOfRoleType(EntityList& outList, int roleType) const {
    for (Entity* frigate : ownedFrigates) {
        if (IsFrigateWithRole(frigate, roleType)) outList.PushBack(frigate);
    }
}

void PlayerEntities::GetOwnedAttackCapableFrigates(EntityList& outList) const {
    for (Entity* frigate : ownedFrigates) {
        if (IAttacker::HasUsableAttack(frigate)) outList.PushBack(frigate);
    }
}

// The first flag asks the builder for titans and the second for capital ships; the next method
// swaps the two.
int PlayerEntities::GetQueuedTitanCount(const IPlayer& player) const {
    return SumOverBuilders(*this, player, [&](const IShipBuilder& builder) {
        return builder.GetNumRequestsOfKind(true, false, player.GetIndex(), 0, UISimulationContext::Simulation);
    });
}

int PlayerEntities::GetQueuedCapitalShipCount(const IPlayer& player) const {
    return SumOverBuilders(*this, player, [&](const IShipBuilder& builder) {
        return builder.GetNumRequestsOfKind(false, true, player.GetIndex(), 0, UISimulationContext::Simulation);
    });
}

int PlayerEntities::GetQueuedFrigateCountOfRoleType(const IPlayer& player, int roleType) const {
    const IPlayerDef* race = player.GetPlayerDef();
    // The range check must come before the lookup below, which uses roleType directly as an array
    // index.
    if (race == nullptr || roleType < 0 || roleType >= FrigateRoleType::Count) return 0;
    const auto& group = race->entities.frigateInfo.frigatesByRoleType[roleType];
    // A role can cover several frigate definitions of the race, so each builder is asked once per
    // name and the answers are added.
    return SumOverBuilders(*this, player, [&](const IShipBuilder& builder) {
        int count = 0;
        for (const EntityDefName& name : group) {
            count += builder.GetNumFrigateRequests(name, player.GetIndex(), UISimulationContext::Simulation);
        }
        return count;
    });
}

// For example, take four modules of the role: one dead, one not functional, one with
// minorFactionPlayerIndex 3 and one plain. With functionalOnly true and includeMinorFaction false
// the result is 1; with the two flags reversed it is 3.
int PlayerEntities::GetOwnedPlanetModuleCount(int roleType, bool functionalOnly, bool includeMinorFaction) const {
    int count = 0;
    for (const Entity* module : ownedPlanetModules) {
        if (!IPlanetModule::IsPlanetModuleOfRole(module, roleType) || IsDeadEntity(module)) continue;
        if (functionalOnly && !IsFunctional(module)) continue;
        const IMinorFactionOwned* minor = module->GetIMinorFactionOwnedPtr();
        // An index of -1 means that no minor faction holds the module, so it counts just like a
        // module without the minor faction part.
        if (!includeMinorFaction && minor != nullptr && minor->minorFactionPlayerIndex != -1) continue;
        ++count;
    }
    return count;
}

int PlayerEntities::GetFunctionalPlanetModuleCountOfSlotType(int slotType) const {
    int count = 0;
    for (const Entity* module : ownedPlanetModules) {
        const IPlanetModule* part = module->GetIPlanetModulePtr();
        const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        // The slot type is stored in the module's definition, so a module without one cannot match
        // and is skipped before its state is examined.
        if (def == nullptr || def->planetUpgradeSlotType != slotType) continue;
        if (!IsDeadEntity(module) && IsFunctional(module)) ++count;
    }
    return count;
}

}  // namespace Zorv
