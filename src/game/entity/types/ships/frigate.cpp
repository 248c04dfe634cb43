/*
 * Adds to the shared ship what is a frigate's own: the change of owner, the build rate of its
 * fighters and its effect on relations with the planet's owner. ApplyRelationshipChange acts only
 * on what GetRelationshipChange fills in, so the tests for who gains and how much stay in one
 * place.
 */
#include "game/entity/types/ships/frigate.h"

#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/support/buffs/buff_entity_modifier.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {

void Frigate::OnPlayerOwnerChanged(int previousOwnerIndex, int reason) {
    // The squads change hands with the frigate. (The mission roster hears of it with its part.)
    LargeShipEntity::OnPlayerOwnerChanged(previousOwnerIndex, reason);
    // Only a pointer to this very frigate is cleared; if the previous owner has another flagship,
    // that one stays. An index of -1 means there was no previous owner to look up.
    if (previousOwnerIndex != -1 && GetGalaxy() != nullptr) {
        PlayerSystem* players = GetGalaxy()->GetPlayerSystem();
        Entity* previous = players != nullptr ? players->GetPlayer(previousOwnerIndex) : nullptr;
        IPlayer* player = previous != nullptr ? previous->GetIPlayerPtr() : nullptr;
        if (player != nullptr && player->GetEntities().m_pFlagship == this) player->GetEntities().m_pFlagship = nullptr;
    }
    IMinorFactionOwned::OnPlayerOwnerChanged(reason);
}

namespace {

bool IsNormalPlayerIndex(int index) { return index >= 0 && index < PlayerSetup::MaxNormalPlayerCount; }

}  // namespace

float Frigate::GetFighterBuildRateScalar() const {
    const Entity* body = IChild::GetParentOfKind(ParentKind::OrbitBody, true);
    const IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    const Entity* owner = ::Zorv::GetPlayerOwner(this);
    const PlayerOrbitBodyInfo* seen =
        orbitBody != nullptr && owner != nullptr ? orbitBody->GetPlayerOrbitBodyInfo(owner) : nullptr;
    // No orbit body, no owner or no record of what the owner saw there gives 1, which leaves the
    // rate as it is.
    if (seen == nullptr || !seen->lastDetectedFleetInfoOfEnemyEntities.HasAnyDps()) return 1.0f;
    return GetModifierScalar(GetDamageData().enemyDPSInOrbitBodyISquadOwnerBuildRateScalar);
}

void Frigate::ApplyRelationshipChange(float amount) {
    RelationshipChange change;
    if (GetRelationshipChange(amount, change)) change.planet->AddPlanetaryEnvoyBonus(change.player, change.value);
}

bool Frigate::GetRelationshipChange(float amount, RelationshipChange& change) const {
    const int owner = IPlayerOwned::GetPlayerIndex();
    if (!IsNormalPlayerIndex(owner)) return false;
    Entity* planetEntity = IChild::GetParentOfKind(ParentKind::Planet, true);
    IPlanet* planet = planetEntity != nullptr ? planetEntity->GetIPlanetPtr() : nullptr;
    if (planet == nullptr) return false;
    const int planetOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(planetEntity);
    if (!IsNormalPlayerIndex(planetOwner) || planetOwner == owner) return false;
    const int level = IFrigate::GetLevel();
    // A level below 0 gives a rate of 0, which the test below then refuses. Otherwise a rate of
    // 0.5 and an amount of 4 give 2.
    const float rate = level < 0 ? 0.0f : GetShipDef()->frigate.relationshipChangeRate.GetValue(level);
    const float value = rate * amount;
    // The negated comparison refuses NaN as well as 0 and less.
    if (!(value > 0.0f)) return false;
    // Filled in only once every test has passed: a caller that gets false finds change untouched.
    change.planet = planet;
    change.player = owner;
    change.value = value;
    return true;
}

}  // namespace Zorv
