// The over-time performer: each kind applies its rate for one buff step to the entities the
// step names. Every hit is an ability hit dealt at once by the first spawner, without the
// hit-chance roll.
#include <algorithm>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "engine/math/math.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

void Hit(Entity* victim, Entity* attacker, int affectType, int damageType, float amount, bool allowSharing) {
    IDamage* damage = victim != nullptr ? victim->GetIDamagePtr() : nullptr;
    if (damage == nullptr) return;
    const DamageInfo info(AttackType::CAPITALABILITY, affectType, DamageApplyType::BACKLOADED, damageType,
                          WeaponClassType::CAPITALABILITY, amount);
    damage->TakeDamage(nullptr, nullptr, attacker, info, 0.0f, 0.0f, true, allowSharing, true);
}

// Looks the player up by owner index through the entity's galaxy. Null comes back when there is no
// owner (index -1), no galaxy, no player system or no player part, and the caller then has nobody
// to pay.
IPlayer* OwnerPlayerOf(const Entity* entity) {
    const int index = GetPlayerOwnerIndex(entity);
    if (entity == nullptr || index == -1 || entity->GetGalaxy() == nullptr) return nullptr;
    const PlayerSystem* players = entity->GetGalaxy()->GetPlayerSystem();
    Entity* player = players != nullptr ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The neutral answer is 1, so an entity without a buff container is restored at the unmodified
// rate.
float BuffScalarOf(const Entity* entity, int modifierType) {
    const IBuffContainer* buffs = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierScalar(modifierType) : 1.0f;
}

// Pulls the entities the filter finds around the owner toward it, once per update and not
// scaled by the step; those that touch it hit it, and a touching fighter is destroyed and
// counted, up to the most the action may catch over the buff's life.
void Magnetize(const BuffOverTimeAction& def, const BuffOverTimeActionParams& params) {
    Entity* owner = params.owner;
    const int level = params.level;
    IBuff* buff = params.runningBuff;
    // The count lives on the running buff because the action itself is const. With no running buff
    // it starts at 0 on each call, and the limit then holds for a single update only.
    const int caught = buff != nullptr ? buff->fightersKilled : 0;
    // With a maximum of 6 and 4 already caught, 2 is passed to the filter. The clamp keeps a
    // negative number from reaching it when the count is above the maximum for this level.
    const int remaining = std::max(Math::FloatToInt(def.maxNumTargets.GetValue(level)) - caught, 0);
    TargetFilter::EntityList candidates;
    def.targetFilter.GetValidTargetsInRadius(&candidates, params.firstSpawner, params.firstSpawnerPlayerOwner, owner,
                                             def.range.GetValue(level), remaining);
    for (auto it = candidates.ConstBegin(); it != candidates.ConstEnd(); ++it) {
        Entity* candidate = *it;
        const Vector3 v = GetVectorBetweenEntities(owner, candidate);
        const float d = v.GetLength();
        IRigidBody* body = candidate->GetIRigidBodyPtr();
        // Dividing by d makes the pull equally strong at any distance: with d = 50 and a magnitude
        // of 200 the factor is -4, and 4 * 50 gives 200 again. The 0.01 limit avoids dividing by
        // almost nothing when the two positions coincide. The force is added, so pulls from other
        // sources in the same step are kept.
        if (d > 0.01f && body != nullptr) body->force += v * (-def.pullForceMagnitude / d);
        // A distance below 0 counts as touching. Everything beyond this line applies to touching
        // candidates only, while the pull above applies to all of them.
        if (!(GetDistanceBetweenEntities(owner, candidate, true) < 0.0f)) continue;
        if (candidate->GetIFighterPtr() != nullptr) {
            // Caught: the first spawner kills it (a fighter without a damage part only stops).
            if (IDamage* damage = candidate->GetIDamagePtr()) damage->Kill(params.firstSpawner, true);
            // Clearing both momenta stops the drift and spin the fighter had built up, including
            // what earlier pulls gave it.
            if (body != nullptr) {
                body->linearMomentum = Vector3();
                body->angularMomentum = Vector3();
            }
            // Only fighters use up the limit; another kind of entity can be pulled and can hit the
            // owner again on later updates.
            if (buff != nullptr) ++buff->fightersKilled;
        }
        // The victim is the owner, not the candidate: each touching entity costs it one full
        // damagePerImpact, whatever the step time, and this damage is not shared.
        Hit(owner, params.firstSpawner, DamageAffectType::AFFECTS_SHIELDS_AND_HULL, DamageType::PHYSICAL,
            def.damagePerImpact.GetValue(level), false);
    }
}

}  // namespace

void BuffOverTimeAction::Perform(const BuffOverTimeActionParams& params) const {
    using K = BuffOverTimeActionType;
    ZV_ASSERT_MSG(params.owner != nullptr, u"params.owner != NULL");
    // The report above does not replace this test: the cases below use owner without checking it
    // again.
    if (params.owner == nullptr) return;
    Entity* owner = params.owner;
    const int level = params.level;
    const float dt = params.timeStep;
    switch (buffOverTimeActionType) {
        case K::DoDamage:
            Hit(owner, params.firstSpawner, damageAffectType, damageType, damageRate.GetValue(level) * dt, isDamageShared);
            return;
        case K::DoDamageToTarget:
            Hit(params.target, params.firstSpawner, damageAffectType, damageType, damageRate.GetValue(level) * dt,
                isDamageShared);
            return;
        case K::DrainAntiMatter:
        case K::DrainAntiMatterAndDoDamage: {
            IAntiMatterPool* pool = owner->GetIAntiMatterPoolPtr();
            ZV_ASSERT_MSG(pool != nullptr, u"params.owner->GetIAntiMatterPoolPtr() != NULL");
            if (pool == nullptr) return;
            const float want = drainAntiMatterRate.GetValue(level) * dt;
            // Has to be worked out before the removal, which lowers the amount the pool reports.
            // The drain stops at what the pool still holds.
            const float drained = std::min(want, pool->GetAntiMatter());
            pool->RemoveAntiMatter(drained);
            if (buffOverTimeActionType == K::DrainAntiMatterAndDoDamage) {
                // Damage follows the part of the drain that was really paid. If the step wants 10
                // and the pool holds 4, share is 0.4 and the hit is 40% of the step's damage; an
                // empty pool gives no damage. A want of 0 is caught to avoid dividing by it.
                const float share = want > 0.0f ? drained / want : 0.0f;
                Hit(owner, params.firstSpawner, DamageAffectType::AFFECTS_ONLY_HULL, DamageType::ENERGY,
                    share * damageRate.GetValue(level) * dt, isDamageShared);
            }
            return;
        }
        case K::EarnCredits:
        case K::EarnResources: {
            ZV_ASSERT_MSG(owner->GetIPlayerOwnedPtr() != nullptr, u"params.owner->GetIPlayerOwnedPtr() != NULL");
            IPlayer* player = OwnerPlayerOf(owner);
            if (player == nullptr) return;
            const float amount = earnRate.GetValue(level) * dt;
            if (buffOverTimeActionType == K::EarnCredits) {
                player->AddResource(Resource::Credits, ResourceChangeContext::GainedFromBuff, amount);
            } else {
                // Both resources receive the whole amount, it is not split: a rate of 2 over a
                // step of 0.5 adds 1 metal and 1 crystal.
                player->AddResource(Resource::Metal, ResourceChangeContext::GainedFromBuff, amount);
                player->AddResource(Resource::Crystal, ResourceChangeContext::GainedFromBuff, amount);
            }
            return;
        }
        case K::RestoreAntiMatter: {
            IAntiMatterPool* pool = owner->GetIAntiMatterPoolPtr();
            ZV_ASSERT_MSG(pool != nullptr, u"params.owner->GetIAntiMatterPoolPtr() != NULL");
            if (pool != nullptr) pool->AddAntiMatter(antiMatterRestoreRate.GetValue(level) * dt);
            return;
        }
        case K::RestoreShields: {
            IDamage* damage = owner->GetIDamagePtr();
            ZV_ASSERT_MSG(damage != nullptr, u"params.owner->GetIDamagePtr() != NULL");
            if (damage != nullptr) {
                // The scalar is handed over as its own argument here, while RestoreHull multiplies
                // it in before the call. Multiplying here as well would pass the modifier on
                // twice.
                damage->AddShieldPoints(shieldRestoreRate.GetValue(level) * dt,
                                        BuffScalarOf(owner, BuffEntityModifierType::ShieldPointRestoration));
            }
            return;
        }
        case K::RestoreHull: {
            IDamage* damage = owner->GetIDamagePtr();
            ZV_ASSERT_MSG(damage != nullptr, u"params.owner->GetIDamagePtr() != NULL");
            if (damage == nullptr) return;
            const float amount = hullRestoreRate.GetValue(level) * dt;
            ZV_ASSERT_MSG(amount >= 0.0f, u"hullPoints >= 0.0f");
            const float scaled = amount * BuffScalarOf(owner, BuffEntityModifierType::HullPointRestoration);
            // A negative result is not applied, so this kind cannot take hull points away through
            // AddHullPoints.
            if (scaled >= 0.0f) damage->AddHullPoints(scaled);
            // A step of 0 still brings a hull above its maximum back to it.
            damage->hullPoints = std::min(damage->hullPoints, damage->GetMaxHullPoints());
            return;
        }
        case K::Magnetize:
            Magnetize(*this, params);
            return;
        // These kinds are switched on a second time in PerformPlanetKind. A new planet kind needs
        // a case in both switches; with only one of them it ends in a default that reports
        // "false".
        case K::DoDamageToPlanet:
        case K::DoPercOfMaxDamageToPlanet:
        case K::DoModuleConstruction:
        case K::RestoreAllegiance:
        case K::RestorePlanetHealth:
        case K::DoDamageAndGiveResourceCostPerc:
        case K::StealPlanetProduction:
        case K::StealPopulationFromAdjacentPlanets:
            PerformPlanetKind(params);
            return;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return;
    }
}

}  // namespace Zorv
