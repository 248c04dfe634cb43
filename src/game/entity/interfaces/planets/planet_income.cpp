/*
 * Finds the values that income rules share by following links from an entity to its planet,
 * player, galaxy options, buffs or bonuses. Apart from OwnerIndex, which hands its argument
 * straight on, the functions test each link before using it. A missing link gives a neutral
 * result: null for a pointer, -1 for an index, 1 for a factor and 0 for an added amount, so
 * callers can multiply or add without a special case.
 */
#include "game/entity/interfaces/planets/planet_income.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv::PlanetIncome {

Entity* NearestPlanet(const Entity* entity) {
    if (entity == nullptr) return nullptr;
    // The cast is needed because the function takes a const entity but returns a mutable one, as
    // the parent lookup does.
    if (entity->GetIPlanetPtr() != nullptr) return const_cast<Entity*>(entity);
    const IChild* child = entity->GetIChildPtr();
    return child != nullptr ? child->GetParentOfKind(ParentKind::Planet, true) : nullptr;
}

IPlayer* PlayerOfIndex(const Entity* entity, int playerIndex) {
    // Only -1 is turned away here; other indices go to GetPlayer, whose null result is handled
    // below.
    if (entity == nullptr || playerIndex == -1) return nullptr;
    const Galaxy* galaxy = entity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

int OwnerIndex(const Entity* entity) { return IPlayerOwned::GetEntityPlayerOwnerIndex(entity); }

int MinorFactionIndex(const Entity* entity) {
    const IMinorFactionOwned* minor = entity != nullptr ? entity->GetIMinorFactionOwnedPtr() : nullptr;
    return minor != nullptr ? minor->minorFactionPlayerIndex : -1;
}

float IncomeSpeedScalar(const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    // An option of 0.5 gives 1.5, and -0.5 gives 1 / 1.5, about 0.67, so the factor stays positive
    // for negative options too.
    return players != nullptr ? SignedScalar(players->economyOptions.incomeRateGameSpeedScalar) : 1.0f;
}

float PlanetBuffScalar(const Entity* planet, int modifierType) {
    const IBuffContainer* buffs = planet != nullptr ? planet->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierScalar(modifierType) : 1.0f;
}

float PlanetBonusFloat(const Entity* planet, int bonusType) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    // A planet may have no upgrade object, so that pointer is tested separately from the planet
    // part.
    return part != nullptr && part->planetUpgrade != nullptr ? part->planetUpgrade->BonusFloat(bonusType) : 0.0f;
}

}  // namespace Zorv::PlanetIncome
