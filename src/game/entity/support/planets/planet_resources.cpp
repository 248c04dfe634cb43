// The run-time questions a planet's resource record answers: free asteroids, resource income
// and the terms of the tax income.
#include <algorithm>

#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/planets/planet_records.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/player/player_orbit_body_info.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

// Answers which asteroids of a planet are free, what its extractors bring in and which factors
// make up its tax income. Counting and finding free asteroids share one test, FreeAsteroidOf, so
// the two agree on what is free: the right resource and no extractor. GetResourceIncomeRate sums
// one player's working extractors and adds the planet upgrade's bonus, while GetTaxIncomeInfo
// returns the separate terms rather than a product. The queries only read the record, whose
// asteroid list and population the spawning code fills beforehand.
const IResourceAsteroid* FreeAsteroidOf(const Entity* entity, int resource) {
    const IResourceAsteroid* asteroid = entity != nullptr ? entity->GetIResourceAsteroidPtr() : nullptr;
    if (asteroid == nullptr || asteroid->extractor != nullptr || asteroid->GetResource() != resource) return nullptr;
    return asteroid;
}

}  // namespace

int PlanetResources::CountFreeResourceAsteroids(int resource) const {
    int count = 0;
    for (const Entity* entity : resourceAsteroids) {
        if (FreeAsteroidOf(entity, resource) != nullptr) ++count;
    }
    return count;
}

// Takes the first match in list order, so repeated calls return the same asteroid until its
// extractor is set; null when none is free.
Entity* PlanetResources::FindFreeResourceAsteroid(int resource) const {
    for (Entity* entity : resourceAsteroids) {
        if (FreeAsteroidOf(entity, resource) != nullptr) return entity;
    }
    return nullptr;
}

// The player filters only the asteroid sum. The upgrade bonus is added even for a null player or
// one who does not own the planet.
float PlanetResources::GetResourceIncomeRate(int resource, const Entity* player) const {
    float sum = 0.0f;
    for (const Entity* entity : resourceAsteroids) {
        const IResourceAsteroid* asteroid = entity != nullptr ? entity->GetIResourceAsteroidPtr() : nullptr;
        const Entity* extractor = asteroid != nullptr ? asteroid->extractor : nullptr;
        const IPlanetModule* module = extractor != nullptr ? extractor->GetIPlanetModulePtr() : nullptr;
        const IPlanetModuleDefinition* def = module != nullptr ? module->GetDefinition() : nullptr;
        // The match goes by what the extractor's definition draws, not by the asteroid's own
        // resource.
        if (def == nullptr || def->resourceExtractionType != resource) continue;
        // An extractor draws only while it works: built, alive and not disabled.
        const IBuildOverTime* construction = extractor->GetIBuildOverTimePtr();
        // An extractor without a construction part counts as finished.
        if (construction != nullptr && construction->GetFunctionalState() != IBuildOverTime::FunctionalState::Functional) {
            continue;
        }
        const IPlayer* owner = PlanetIncome::PlayerOfIndex(extractor, PlanetIncome::OwnerIndex(extractor));
        // The owner is taken from the extractor, not the planet, so another player's extractor
        // here adds nothing to this player's sum.
        if (owner == nullptr || player == nullptr || owner != player->GetIPlayerPtr()) continue;
        sum += GetResourceAsteroidIncome(entity, player);
    }
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    const float bonus = part != nullptr && part->planetUpgrade != nullptr ? part->planetUpgrade->GetIncomeBonus(resource) : 0.0f;
    const float rate = bonus + sum;
    // The scalar covers bonus and extraction alike: a bonus of 1 and a sum of 3 at a scalar of 0.5
    // give 2.
    if (PlanetIncome::MinorFactionIndex(planet) != -1) return rate * GetPlanetRuleConstants().planetIncomeScalar;
    return rate;
}

PlanetTaxIncomeInfo PlanetResources::GetTaxIncomeInfo() const {
    PlanetTaxIncomeInfo info;
    info.planet = planet;
    const int ownerIndex = PlanetIncome::OwnerIndex(planet);
    // For an unowned planet only the planet field is filled in; the other terms keep their
    // defaults.
    if (planet == nullptr || ownerIndex == -1) return info;
    const PlanetRuleConstants& constants = GetPlanetRuleConstants();
    const IPlanet* part = planet->GetIPlanetPtr();
    const PlanetUpgrade* upgrade = part != nullptr ? part->planetUpgrade : nullptr;
    const IPlayer* owner = PlanetIncome::PlayerOfIndex(planet, ownerIndex);
    const auto research = [&](int type) {
        return owner != nullptr ? owner->GetResearch().GetResearchFloatModifier(type) : 0.0f;
    };
    info.baseTaxIncome = population * constants.baseTaxRatePerPopulation;
    info.taxRateScalar = PlanetIncome::SignedScalar(research(ResearchFloatModifierType::PopulationTaxRateAdjustment));
    const IOrbitBody* orbitBody = planet->GetIOrbitBodyPtr();
    const Entity* ownerEntity = owner != nullptr ? owner->GetEntity() : nullptr;
    const PlayerOrbitBodyInfo* seen =
        orbitBody != nullptr && ownerEntity != nullptr ? orbitBody->GetPlayerOrbitBodyInfo(ownerEntity) : nullptr;
    // Judged by the owner's own record of this orbit body, so the second adjustment needs detected
    // enemies that can deal damage.
    if (seen != nullptr && seen->lastDetectedFleetInfoOfEnemyEntities.HasAnyDps()) {
        info.taxRateScalar *=
            PlanetIncome::SignedScalar(research(ResearchFloatModifierType::PopulationTaxRateAdjustmentWhenEnemyInGravityWell));
    }
    const IBuffContainer* buffs = planet->GetIBuffContainerPtr();
    const auto buffSum = [&](int type) { return buffs != nullptr ? buffs->GetFloatModifierSum(type) : 0.0f; };
    // Buff values are summed before they scale: 0.1 and 0.2 give a factor of 1.3, not 1.1 * 1.2.
    // Without a buff container the factor is 1.
    info.taxRateScalar *= 1.0f + buffSum(BuffEntityModifierType::PlanetTaxRate);
    info.incomeBonus = upgrade != nullptr ? upgrade->GetIncomeBonus(Resource::Credits) : 0.0f;
    info.bonusTaxIncome = PlanetIncome::PlanetBonusFloat(planet, PlanetBonusFloatModifierType::AdditiveTaxIncome);
    info.allegiance = part != nullptr ? part->allegiance : 0.0f;
    float corruption = 0.0f;
    if (upgrade != nullptr) {
        const PlanetUpgradePath& smuggler = upgrade->GetPath(PlanetUpgradePathType::Smuggler);
        // A path without stages, or without a current stage, leaves corruption at 0 and its scalar
        // at 1.
        if (smuggler.GetStageCount() > 0) {
            if (const PlanetUpgradePathStageDef* stage = smuggler.GetCurrentStageDef()) corruption = stage->GetCorruptionPercent();
        }
    }
    // The floor keeps the scalar from going negative: a corruption of 0.3 gives 0.7, and 1.2 gives
    // 0 instead of -0.2.
    info.corruptionScalar = std::max(0.0f, 1.0f - corruption);
    info.productionNotStolenScalar = std::max(0.0f, 1.0f - buffSum(BuffEntityModifierType::PlanetProductionStolen));
    if (PlanetIncome::MinorFactionIndex(planet) != -1) info.minorFactionIncomeScalar = constants.planetIncomeScalar;
    return info;
}

}  // namespace Zorv
