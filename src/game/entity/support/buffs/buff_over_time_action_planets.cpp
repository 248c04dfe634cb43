// The over-time kinds that act on planets and planet modules.
#include <algorithm>
#include <vector>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/player/player_economy.h"

namespace Zorv {
namespace {

IPlayer* PlayerOf(Entity* playerEntity) { return playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr; }

// A planet without an upgrade part has a maximum of 0, which makes the population loss of the
// percent damage kind 0 as well.
float MaxPopulation(const IPlanet& planet) {
    if (planet.planetUpgrade == nullptr) return 0.0f;
    PlanetPopulationInfo info;
    planet.planetUpgrade->GetPopulationInfo(info);
    return info.maxPopulation;
}

// Advances the target module by one step and, where moduleCostFraction is above 0, charges its
// owner for that step first. Each early return leaves the construction where it was, so an unpaid
// step makes no progress.
void ConstructModule(const BuffOverTimeAction& def, const BuffOverTimeActionParams& params) {
    Entity* target = params.target;
    ZV_ASSERT_MSG(target != nullptr, u"params.target != nullptr");
    const IPlanetModule* module = target != nullptr ? target->GetIPlanetModulePtr() : nullptr;
    ZV_ASSERT_MSG(target == nullptr || module != nullptr, u"params.target->GetIPlanetModulePtr() != nullptr");
    IBuildOverTime* build = target != nullptr ? target->GetIBuildOverTimePtr() : nullptr;
    if (module == nullptr || build == nullptr || !build->CanProgressConstruction()) return;
    const float dt = params.timeStep;
    const float b = def.buildRate.GetValue(params.level);
    const float f = def.moduleCostFraction.GetValue(params.level);
    // With a fraction of 0 or less the step is free, and the module then needs no owning player to
    // be built.
    if (f > 0.0f) {
        Entity* planet = module->m_pPlanet;
        ZV_ASSERT_MSG(planet != nullptr && IPlayerOwned::GetEntityPlayerOwnerIndex(planet) != -1,
                      u"(parentPlanet != NULL) && (IPlayerOwned::GetEntityPlayerOwnerIndex(parentPlanet) != -1)");
        // The payer is the owner of the module. The planet is looked at only for the report above.
        IPlayer* player = PlayerOf(GetPlayerOwner(target));
        if (player == nullptr) return;
        const float buildTime = build->GetBuildTime();
        const IBuffContainer* buffs = target->GetIBuffContainerPtr();
        // The charge follows the sum of the module's own construction modifiers, not buildRate.
        // With a sum of 2, a step of 0.5, a build time of 100 and a fraction of 0.4, k is 2 *
        // 0.005 * 0.4 = 0.004, so a module priced at 1000 credits costs 4 in this step. Without a
        // buff container the sum is 0 and so is the price.
        const float rate = buffs != nullptr ? buffs->GetFloatModifierSum(BuffEntityModifierType::UnderConstructionRate) : 0.0f;
        // A build time of 0 or less has nothing to pay for over time.
        const float k = buildTime > 0.0f ? rate * (dt / buildTime) * f : 0.0f;
        const Price full = player->GetEconomy().GetCostAdjustedPrice(module->GetPrice(target->GetGalaxy()));
        const Price price(full.credits * k, full.metal * k, full.crystal * k);
        // All or nothing: if one step's price cannot be paid, nothing is spent and the module
        // waits for a later update.
        if (!player->GetEconomy().CanAfford(price, false, 0)) return;
        player->GetEconomy().SpendPrice(price, ResourceChangeContext::LostToModulePurchase);
    }
    // Reached only after the price, if there is one, has been spent.
    build->UpdateConstruction(b * dt);
}

// Damages the owner module and pays for that damage from the module definition's base price,
// without the cost adjustment ConstructModule applies.
void DamageModuleForResources(const BuffOverTimeAction& def, const BuffOverTimeActionParams& params) {
    Entity* owner = params.owner;
    const IPlanetModule* module = owner->GetIPlanetModulePtr();
    IDamage* damage = owner->GetIDamagePtr();
    // Checked before the hit, so without a spawning player the module is neither damaged nor paid
    // out.
    if (params.firstSpawnerPlayerOwner == nullptr || module == nullptr || damage == nullptr) return;
    // The payout below is worked out from this amount, not from what TakeDamage makes of it. With
    // d = 20, a maximum hull of 1000 and an earnRate of 50, k is 50 * 0.02 * 0.01 = 0.01, and a
    // base price of 400 crystal yields 4.
    const float d = def.damageRate.GetValue(params.level) * params.timeStep;
    const DamageInfo info(AttackType::CAPITALABILITY, DamageAffectType::AFFECTS_ONLY_HULL, DamageApplyType::BACKLOADED,
                          DamageType::PHYSICAL, WeaponClassType::CAPITALABILITY, d);
    damage->TakeDamage(nullptr, nullptr, params.firstSpawner, info, 0.0f, 0.0f, true, false, true);
    const IPlanetModuleDefinition* moduleDef = module->GetDefinition();
    if (moduleDef == nullptr) return;
    const float maxHull = moduleDef->hull.maxPoints;
    // A module without hull points has no share to give.
    const float k = maxHull > 0.0f ? def.earnRate.GetValue(params.level) * (d / maxHull) * 0.01f : 0.0f;
    IPlayer* player = PlayerOf(params.firstSpawnerPlayerOwner);
    if (player == nullptr) return;
    player->AddResource(Resource::Crystal, ResourceChangeContext::GainedFromBuff, k * moduleDef->basePrice.crystal);
    player->AddResource(Resource::Metal, ResourceChangeContext::GainedFromBuff, k * moduleDef->basePrice.metal);
    player->AddResource(Resource::Credits, ResourceChangeContext::GainedFromBuff, k * moduleDef->basePrice.credits);
}

// The planets at the other ends of the connections of the planet's orbit body, in the order
// of its connections.
std::vector<IPlanet*> ConnectedPlanets(const Entity* planet) {
    std::vector<IPlanet*> planets;
    const IOrbitBody* body = planet->GetIOrbitBodyPtr();
    if (body == nullptr) return planets;
    for (const Entity* connection : body->GetAllConnections()) {
        // A link is skipped at the first missing part. Planets are not checked for repeats, so two
        // connections to the same planet list it twice.
        const IPlanetConnection* lane = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
        Entity* other = lane != nullptr ? lane->GetOtherEnd(planet) : nullptr;
        IPlanet* part = other != nullptr ? other->GetIPlanetPtr() : nullptr;
        if (part != nullptr) planets.push_back(part);
    }
    return planets;
}

// rate is already multiplied by the step time, so it is the fraction each neighbour loses in this
// update.
void StealPopulation(IPlanet& owner, float rate) {
    const float maximum = MaxPopulation(owner);
    for (IPlanet* neighbour : ConnectedPlanets(owner.GetPlanetEntity())) {
        // A reference, so the assignment below changes the neighbour itself; the stolen amount has
        // to be taken from the old value first.
        float& theirs = neighbour->resources.population;
        const float stolen = theirs * rate;
        // The floor matters when the rate is above 1, where the loss would be larger than the
        // population.
        theirs = std::max(0.0f, theirs - stolen);
        // The neighbour pays in full even when the owner has no room. With the owner at 95 of 100
        // and a neighbour of 200 at a rate of 0.05, 10 are taken, the neighbour drops to 190, the
        // owner stops at 100 and 5 are lost.
        owner.resources.population = std::min(owner.resources.population + stolen, maximum);
    }
}

}  // namespace

void BuffOverTimeAction::PerformPlanetKind(const BuffOverTimeActionParams& params) const {
    using K = BuffOverTimeActionType;
    Entity* owner = params.owner;
    // Perform has already tested this, but the method is public and can be called directly.
    if (owner == nullptr) return;
    const int level = params.level;
    const float dt = params.timeStep;
    switch (buffOverTimeActionType) {
        case K::DoDamageToPlanet:
        case K::DoPercOfMaxDamageToPlanet: {
            IPlanet* planet = params.target != nullptr ? params.target->GetIPlanetPtr() : nullptr;
            // Only the flat kind reports a missing or wrong target; the percent kind passes over
            // it silently.
            if (buffOverTimeActionType == K::DoDamageToPlanet) {
                ZV_ASSERT_MSG(params.target != nullptr, u"params.target != NULL");
                ZV_ASSERT_MSG(params.target == nullptr || planet != nullptr, u"params.target->GetIPlanetPtr() != NULL");
            }
            if (planet == nullptr) return;
            float health = damageRate.GetValue(level) * dt;
            float population = populationKillRate.GetValue(level) * dt;
            // Turns fractions into points. A rate of 0.02 over a step of 0.5 is 0.01, which on a
            // maximum health of 5000 makes 50.
            if (buffOverTimeActionType == K::DoPercOfMaxDamageToPlanet) {
                health *= planet->GetMaxHealth();
                population *= MaxPopulation(*planet);
            }
            // The entity passed along is the buff's owner, while the hits on modules and ships
            // name the first spawner.
            planet->OnUnderAttack(owner, health, population);
            return;
        }
        case K::DoModuleConstruction:
            ConstructModule(*this, params);
            return;
        case K::RestoreAllegiance:
            if (IPlanet* planet = owner->GetIPlanetPtr()) planet->AddAllegiance(allegianceRestoreRate.GetValue(level) * dt);
            return;
        case K::RestorePlanetHealth:
            if (IPlanet* planet = owner->GetIPlanetPtr()) {
                // std::clamp requires its upper bound not to be below the lower one, so a negative
                // maximum is raised to 0 first. Health above the maximum is brought down to it,
                // even when the rate is 0.
                planet->health = std::clamp(planet->health + planetHealthRestoreRate.GetValue(level) * dt, 0.0f,
                                            std::max(0.0f, planet->GetMaxHealth()));
            }
            return;
        case K::DoDamageAndGiveResourceCostPerc:
            DamageModuleForResources(*this, params);
            return;
        case K::StealPlanetProduction: {
            // The income is read from the planet that carries the buff. A share of 0.25 on a base
            // tax income of 8 over a step of 0.5 gives 1 credit.
            const IPlanet* planet = owner->GetIPlanetPtr();
            if (planet == nullptr) return;
            // The thief's player gains; the planet loses nothing here.
            const float v = stolenPlanetProductionPerc.GetValue(level) * planet->resources.GetTaxIncomeInfo().baseTaxIncome * dt;
            IPlayer* thief = PlayerOf(params.firstSpawnerPlayerOwner);
            // An income of 0 or below is not passed on, so a planet with negative income does not
            // cost the thief credits.
            if (v > 0.0f && thief != nullptr) thief->AddResource(Resource::Credits, ResourceChangeContext::GainedFromStealing, v);
            return;
        }
        case K::StealPopulationFromAdjacentPlanets:
            if (IPlanet* planet = owner->GetIPlanetPtr()) StealPopulation(*planet, populationPercStealRate.GetValue(level) * dt);
            return;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return;
    }
}

}  // namespace Zorv
