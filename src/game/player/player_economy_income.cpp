// The player's income rates summed over what it owns: planets' taxes and upkeep, trade ports,
// starbases, extractor planets and refineries.
#include <algorithm>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/refinery.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/support/planets/planet_records.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_economy_rates.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/player/ui_simulation_value.h"
#include "game/research/research_enums.h"

namespace Zorv {

// Works in two stages: the untouched base, then the owner's research on top. A starbase outside a
// gravity well, or a call without an owner, gets the base alone.
float PlayerEconomyRates::GetStarBaseTaxIncome(const Entity* starBase, const IPlayer* owner) {
    const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
    if (part == nullptr) return 0.0f;
    const float base = part->GetUpgradePropertyValue(StarBaseUpgradePropertyType::Population) *
                       GetPlanetRuleConstants().baseTaxRatePerPopulation;
    const IChild* child = starBase->GetIChildPtr();
    // The well is found through the parent chain, because the starbase itself does not hold the
    // record of detected enemies.
    const Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, false) : nullptr;
    if (well == nullptr || owner == nullptr) return base;
    const PlayerResearch& research = owner->GetResearch();
    float income = base * AdjustmentFactor(research.GetResearchFloatModifier(ResearchFloatModifierType::PopulationTaxRateAdjustment));
    const IOrbitBody* orbitBody = well->GetIOrbitBodyPtr();
    const PlayerOrbitBodyInfo* seen = orbitBody != nullptr ? orbitBody->GetPlayerOrbitBodyInfo(owner->GetEntity()) : nullptr;
    // The test uses what the owner last detected in this well, not the ships really present. A
    // detected fleet without any damage output does not trigger the second factor, which
    // multiplies the first and does not replace it.
    if (seen != nullptr && seen->lastDetectedFleetInfoOfEnemyEntities.HasAnyDps()) {
        income *= AdjustmentFactor(
            research.GetResearchFloatModifier(ResearchFloatModifierType::PopulationTaxRateAdjustmentWhenEnemyInGravityWell));
    }
    return income;
}

// The sign of the result carries meaning: AddPossessionRates books a negative value as upkeep, so
// it must not be clamped to 0 here.
float PlayerEconomyRates::GetPlanetTaxIncome(const Entity* planet, float s) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (part == nullptr) return 0.0f;
    const PlanetTaxIncomeInfo info = part->resources.GetTaxIncomeInfo();
    // The upgrade bonus is added after allegiance and corruption, so they do not scale it. With
    // rate 1, base 10, bonus 2, allegiance 0.5, the other scalars 1 and an income bonus of -8, the
    // sum is 12 × 0.5 - 8 = -2 before the speed factor.
    float income = ((info.taxRateScalar * info.baseTaxIncome + info.bonusTaxIncome) * info.allegiance *
                        info.corruptionScalar * info.minorFactionIncomeScalar +
                    info.incomeBonus) *
                   AdjustmentFactor(s);
    // Only income can be stolen. Scaling a negative result as well would make a planet cheaper to
    // keep the more is stolen from it.
    if (income >= 0.0f) income *= info.productionNotStolenScalar;
    return income;
}

// The stage values add up over the planets without a cap: planets at 0.1 and 0.15 give 0.25. The
// limit is applied later, in ApplySmuggling, where the total of the players is known.
float PlayerEconomyRates::GetSmugglingValue() const {
    if (owner == nullptr) return 0.0f;
    float value = 0.0f;
    for (const Entity* planet : owner->GetEntities().ownedPlanets) {
        const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        if (part == nullptr || part->planetUpgrade == nullptr) continue;
        const PlanetUpgradePath& smuggler = part->planetUpgrade->GetPath(PlanetUpgradePathType::Smuggler);
        // A path without stages is passed over before its current stage is asked for; a path with
        // stages may still have no current one, which the next check covers.
        if (smuggler.GetStageCount() <= 0) continue;
        if (const PlanetUpgradePathStageDef* stage = smuggler.GetCurrentStageDef()) value += stage->GetSmugglingPercent();
    }
    return value;
}

// Gathers two totals over the normal players and hands them to ApplySmuggling. Without a player
// system it returns early and leaves the smuggling rates as they were, which during Update is 0.
void PlayerEconomyRates::UpdateSmuggling() {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (players == nullptr) return;
    float total = 0.0f;
    float totalTrade = 0.0f;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const Entity* entity = players->normalPlayers[i];
        const IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (player == nullptr) continue;
        // The owner's figures come from this object, so the total contains the trade rate that has
        // just been summed here.
        const PlayerEconomyRates& rates = player == owner ? *this : player->GetRates();
        total += rates.GetSmugglingValue();
        totalTrade += rates.tradeNetworkIncomeRate;
    }
    ApplySmuggling(total, GetSmugglingValue(), totalTrade);
}

// Adds to the rates without clearing them, so a caller must zero them first, as Update does; a
// second call on its own would double every share.
void PlayerEconomyRates::AddPossessionRates(float s) {
    if (owner == nullptr) return;
    const PlayerEntities& entities = owner->GetEntities();
    for (const Entity* planet : entities.ownedPlanets) {
        if (planet == nullptr || planet->GetIPlanetPtr() == nullptr) continue;
        const float income = GetPlanetTaxIncome(planet, s);
        // The sign decides the field and the stored amount is not negative in either: -2 becomes 2
        // in planetUpkeepRate. GetIncomeRate and ApplyCreditIncome subtract the upkeep again, and
        // keeping it apart spares it the income loss and the difficulty factor.
        if (income >= 0.0f) {
            planetTaxIncomeRate += income;
        } else {
            planetUpkeepRate += -income;
        }
    }
    for (const Entity* port : entities.ownedTradePorts) {
        if (const ITradePort* part = port != nullptr ? port->GetITradePortPtr() : nullptr) {
            tradeNetworkIncomeRate += part->GetTradeIncome();
        }
    }
    for (const Entity* starBase : entities.ownedStarBases) starBaseTaxIncomeRate += GetStarBaseTaxIncome(starBase, owner);
    AddExtractionAndRefineryRates();
}

// The four rates are cleared because the helper only adds. Tax, trade and smuggling do not depend
// on them and keep their values.
void PlayerEconomyRates::RefreshExtractionAndRefineryRates() {
    metalExtractionRate = crystalExtractionRate = metalRefineryIncomeRate = crystalRefineryIncomeRate = 0.0f;
    AddExtractionAndRefineryRates();
}

// Works in two passes: all counts go to 0 first, then each refinery adds itself to the asteroids
// it serves. With refineries at planets A and B joined by a lane, an extractor at A ends with a
// count of 2.
void PlayerEconomyRates::RebuildRefineryNetwork() {
    if (owner == nullptr) return;
    const PlayerEntities& entities = owner->GetEntities();
    for (const Entity* extractor : entities.ownedResourceExtractors) {
        const IPlanetModule* module = extractor != nullptr ? extractor->GetIPlanetModulePtr() : nullptr;
        Entity* asteroidEntity = module != nullptr ? module->resourceAsteroid : nullptr;
        if (IResourceAsteroid* asteroid = asteroidEntity != nullptr ? asteroidEntity->GetIResourceAsteroidPtr() : nullptr) {
            // This must be finished before the first refinery is assigned. Clearing inside the
            // refinery loop would wipe the counts that earlier refineries had just added.
            asteroid->refineryCount = 0;
        }
    }
    for (Entity* refinery : entities.ownedRefineries) {
        IRefinery* part = refinery != nullptr ? refinery->GetIRefineryPtr() : nullptr;
        if (part == nullptr) continue;
        // Cleared before the planet is looked up, so a refinery without a planet ends with an
        // empty list and not with its old one.
        part->resourceExtractors.Clear();
        const IPlanetModule* module = refinery->GetIPlanetModulePtr();
        Entity* planet = module != nullptr ? module->m_pPlanet : nullptr;
        if (planet == nullptr) continue;
        AssignPlanetExtractorsToRefinery(refinery, planet);
        const IOrbitBody* body = planet->GetIOrbitBodyPtr();
        if (body == nullptr) continue;
        for (const Entity* lane : body->GetPhaseLaneConnections()) {
            const IPlanetConnection* connection = lane != nullptr ? lane->GetIPlanetConnectionPtr() : nullptr;
            const Entity* neighbour = connection != nullptr ? connection->GetOtherEnd(planet) : nullptr;
            // Only direct neighbours are passed on; the walk does not continue along their own
            // lanes.
            if (neighbour != nullptr) AssignPlanetExtractorsToRefinery(refinery, neighbour);
        }
    }
}

void PlayerEconomyRates::AssignPlanetExtractorsToRefinery(Entity* refinery, const Entity* planet) {
    IRefinery* part = refinery != nullptr ? refinery->GetIRefineryPtr() : nullptr;
    const IPlanet* planetPart = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (owner == nullptr || part == nullptr || planetPart == nullptr) return;
    for (Entity* asteroidEntity : planetPart->resources.resourceAsteroids) {
        IResourceAsteroid* asteroid = asteroidEntity != nullptr ? asteroidEntity->GetIResourceAsteroidPtr() : nullptr;
        Entity* extractor = asteroid != nullptr ? asteroid->extractor : nullptr;
        const IPlayerOwned* owned = extractor != nullptr ? extractor->GetIPlayerOwnedPtr() : nullptr;
        // The owner of the extractor decides, not the owner of the planet, so a planet shared with
        // other players gives this refinery only the extractors of this player.
        if (owned == nullptr || owned->GetPlayerIndex() != owner->GetIndex()) continue;
        // A planet reached twice (two lanes to one neighbour) would count an extractor twice.
        if (part->resourceExtractors.Contains(extractor)) {
            ZV_ASSERT_MSG(false, u"resourceExtractors.Find(resourceExtractor) == resourceExtractors.ConstEnd()");
            continue;
        }
        // The count and the list change together, so after a rebuild refineryCount equals the
        // number of this player's refineries that list the extractor.
        ++asteroid->refineryCount;
        part->resourceExtractors.PushBack(extractor);
    }
}

// Only adds, like AddPossessionRates; both callers have set the four rates to 0 before they get
// here.
void PlayerEconomyRates::AddExtractionAndRefineryRates() {
    if (owner == nullptr) return;
    const PlayerEntities& entities = owner->GetEntities();
    const Entity* player = owner->GetEntity();
    // Extraction is summed over planets, not over single extractors, and the player is passed
    // along because the rate is asked for one player.
    for (const Entity* planet : entities.ownedResourceExtractorPlanets) {
        const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        if (part == nullptr) continue;
        metalExtractionRate += part->resources.GetResourceIncomeRate(Resource::Metal, player);
        crystalExtractionRate += part->resources.GetResourceIncomeRate(Resource::Crystal, player);
    }
    for (const Entity* refinery : entities.ownedRefineries) {
        if (const IRefinery* part = refinery != nullptr ? refinery->GetIRefineryPtr() : nullptr) {
            metalRefineryIncomeRate += part->GetResourceIncome(Resource::Metal);
            crystalRefineryIncomeRate += part->GetResourceIncome(Resource::Crystal);
        }
    }
}

}  // namespace Zorv
