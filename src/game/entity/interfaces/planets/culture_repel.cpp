/*
 * Turns an entity's buff sums into the rate at which it repels a player's culture.
 * GetCultureRepelRate first settles the cases that yield 0, then joins the two virtual terms,
 * which a derived class may replace, and finally weights the result by the owner of the gravity
 * well. Nothing is cached, so every call reads the current buffs and owners.
 */
#include "game/entity/interfaces/planets/culture_repel.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/planets/planet_rule_constants.h"

namespace Zorv {
namespace {

float BuffSum(Entity* entity, int type) {
    IBuffContainer* buffs = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierSum(type) : 0.0f;
}

// Continuous at 0 and never zero or negative: 0.5 gives 1.5, -0.5 gives 1 / 1.5, about 0.67, and
// -1 gives 0.5. The divisor is above 1 whenever that branch runs.
float Scalar(float s) { return s >= 0.0f ? 1.0f + s : 1.0f / (1.0f - s); }

}  // namespace

Entity* ICultureRepel::GetGravityWell() const {
    if (owner == nullptr) return nullptr;
    // For an owner with a child part the parent lookup is final, even when it finds nothing; the
    // owner itself is considered only without that part.
    if (IChild* child = owner->GetIChildPtr()) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return IChild::IsOfParentKind(owner, ParentKind::OrbitBody) ? owner : nullptr;
}

float ICultureRepel::GetCultureRepelRateAdditive(int, float) const {
    return BuffSum(owner, BuffEntityModifierType::CultureRepelRateAdditive);
}

float ICultureRepel::GetCultureRepelRateScalar(int, float) const {
    float s = BuffSum(owner, BuffEntityModifierType::CultureRepelRateScalar);
    Entity* well = GetGravityWell();
    // An owner that is its own well is left out here, otherwise its buffs would count twice and
    // 0.2 would become 0.4.
    if (well != nullptr && well != owner) s += BuffSum(well, BuffEntityModifierType::CultureRepelRateScalar);
    return s;
}

float ICultureRepel::GetCultureRepelRate(int playerIndex, float x) const {
    Entity* ownerPlayer = GetPlayerOwner(owner);
    IPlayer* player = ownerPlayer != nullptr ? ownerPlayer->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return 0.0f;
    if (player->GetAlliance().IsFriendlyToPlayer(playerIndex)) return 0.0f;
    // A base of 2 with a scaling term of 0.5 gives 3; with -1 it gives 1.
    const float r = GetCultureRepelRateAdditive(playerIndex, x) * Scalar(GetCultureRepelRateScalar(playerIndex, x));
    const PlanetRuleConstants& constants = GetPlanetRuleConstants();
    Entity* well = GetGravityWell();
    const int wellOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(well);
    // The index -1 means no owner and must be handled before the hostility test, which expects a
    // player.
    if (wellOwner == -1) return r * constants.neutralOrbitBodyCultureRepelRateMultiplier;
    if (player->GetAlliance().IsHostileToPlayer(wellOwner)) return r * constants.enemyOrbitBodyCultureRepelRateMultiplier;
    return r;
}

}  // namespace Zorv
