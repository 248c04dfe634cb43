/*
 * Turns the extractors a refinery serves into income per second and keeps its cargo ships
 * supplied. GetBaseResourceIncome sums what the asteroids behind the extractors yield, and
 * GetResourceIncome scales that sum by fleet, buffs, research and game speed. The extractor list
 * is public and filled from outside, so its entries are checked again on each income pass. Ships
 * are left to the cargo ship controller, which is also saved, loaded and checked ahead of the
 * extractors.
 */
#include "game/entity/interfaces/planets/refinery.h"

#include <algorithm>

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/cargo_port_definitions.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_archive.h"
#include "game/research/research_enums.h"

namespace Zorv {

// The controller's definition is a member of the refinery's, so a missing definition must be
// caught before its address is taken.
IRefinery::IRefinery(const IRefineryDef* definition, Entity* owner)
    : refineryDefinition(definition),
      refineryOwner(owner),
      cargoShipController(definition != nullptr ? &definition->cargoShipControllerDef : nullptr, owner) {}

float IRefinery::GetBaseResourceIncome(int resource) const {
    const int ownerIndex = PlanetIncome::OwnerIndex(refineryOwner);
    float sum = 0.0f;
    for (const Entity* extractor : resourceExtractors) {
        if (extractor == nullptr) continue;
        // Another player's extractor draws nothing for this refinery.
        if (PlanetIncome::OwnerIndex(extractor) != ownerIndex) {
            ZV_ASSERT_MSG(false, u"extractor->GetIPlayerOwnedPtr()->GetPlayer() == thisEntity->GetIPlayerOwnedPtr()->GetPlayer()");
            continue;
        }
        const IPlanetModule* module = extractor->GetIPlanetModulePtr();
        const Entity* asteroidEntity = module != nullptr ? module->resourceAsteroid : nullptr;
        const IResourceAsteroid* asteroid = asteroidEntity != nullptr ? asteroidEntity->GetIResourceAsteroidPtr() : nullptr;
        if (asteroid == nullptr) {
            ZV_ASSERT_MSG(false, u"asteroid != NULL");
            continue;
        }
        // The test for a positive count also guards the division below against zero.
        if (asteroid->GetResource() != resource || asteroid->refineryCount <= 0) continue;
        // With a rate of 6, room for 2 refineries and 3 drawing, each gets 6 * 2/3 = 4, so
        // together they draw 12, as two at full rate would. The cap at 1 stops a lone refinery
        // from drawing double, and the casts keep the division from being cut to whole numbers.
        const float share =
            std::min(static_cast<float>(asteroid->maxRefineryCount) / static_cast<float>(asteroid->refineryCount), 1.0f);
        sum += asteroid->refineryRate * share;
    }
    return sum;
}

// All adjustments are factors on the base draw, so a fleet share of zero stops the income whatever
// the research.
float IRefinery::GetResourceIncome(int resource) const {
    float income = GetCargoFleetShare(cargoShipController) * GetBaseResourceIncome(resource);
    income = PlanetIncome::PlanetBuffScalar(PlanetIncome::NearestPlanet(refineryOwner), BuffEntityModifierType::RefineryIncome) *
             income;
    const int ownerIndex = PlanetIncome::OwnerIndex(refineryOwner);
    // Without an owning player both research factors are left out. The two compound instead of
    // adding up: factors of 1.2 and 1.5 give 1.8.
    if (const IPlayer* owner = PlanetIncome::PlayerOfIndex(refineryOwner, ownerIndex)) {
        const PlayerResearch& research = owner->GetResearch();
        income = PlanetIncome::SignedScalar(
                     research.GetResearchFloatModifier(ResearchFloatModifierType::CargoShipCapacityAdjustment)) *
                 income;
        income = PlanetIncome::SignedScalar(
                     research.GetResearchFloatModifier(ResearchFloatModifierType::RefineryShipCapacityAdjustment)) *
                 income;
    }
    return income * PlanetIncome::IncomeSpeedScalar(refineryOwner);
}

void IRefinery::UpdateCargoShips(Entity* orbitBody, bool isActive) {
    if (!cargoShipController.IsCargoShipDue(isActive, orbitBody)) return;
    cargoShipController.SpawnCargoShip(orbitBody);
}

void IRefinery::ReadRefineryContents(Archive& archive) {
    cargoShipController.ReadContents(archive);
    // Extractors held from before are dropped first, so the list ends up with the saved ones
    // alone.
    resourceExtractors.Clear();
    ArchivableEntityPtrList<Galaxy::EntityList>(u"resourceExtractors", &resourceExtractors).ReadContents(archive);
}

// Must keep the order ReadRefineryContents expects: the controller first, then the extractors.
void IRefinery::WriteRefineryContents(Archive& archive) {
    cargoShipController.WriteContents(archive);
    const Galaxy::EntityList& list = resourceExtractors;
    ArchivableEntityPtrList<Galaxy::EntityList>(u"resourceExtractors", &list).WriteContents(archive);
}

// A plain sum, so the order of the extractors does not matter; it wraps around on overflow, which
// is well defined for unsigned numbers.
uint32_t IRefinery::GetRefineryCheckSum() const {
    uint32_t sum = GetCargoShipControllerCheckSum(cargoShipController);
    for (const Entity* extractor : resourceExtractors) {
        if (extractor != nullptr) sum += static_cast<uint32_t>(extractor->GetEntityID());
    }
    return sum;
}

void IRefinery::CheckRefineryReferencesAfterLoad() {
    cargoShipController.CheckReferencesAfterLoad();
    // The iterator moves on only past entries that stay, since Erase already returns the one after
    // the removed entry. Null entries are dropped as well.
    for (auto it = resourceExtractors.Begin(); it != resourceExtractors.End();) {
        if (*it != nullptr && (*it)->GetIPlanetModulePtr() != nullptr) {
            ++it;
            continue;
        }
        ZV_ASSERT_MSG(false, u"extractor->GetIPlanetModulePtr() != NULL");
        it = resourceExtractors.Erase(it);
    }
}

}  // namespace Zorv
