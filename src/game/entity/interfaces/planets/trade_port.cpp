/*
 * Works out what a trade port earns per second, decides when its next cargo ship appears and sums
 * its state into a checksum. GetTradeIncome starts from the base income, scales it by how full the
 * cargo fleet is, then applies the factors of the nearest planet, the owning player and the game's
 * income speed. The fleet itself is kept by the cargo ship controller, which the free functions
 * here read.
 */
#include "game/entity/interfaces/planets/trade_port.h"

#include <algorithm>

#include "engine/archive/checksum.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/cargo_port_definitions.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/research/research_enums.h"

namespace Zorv {

using PlanetIncome::SignedScalar;

namespace {
const CargoShipControllerDef* ControllerDefOf(const ITradePortDefinition* definition) {
    return definition != nullptr ? &definition->cargoShipControllerDef : nullptr;
}
}  // namespace

// Three ships of at most four give 0.75. A maximum of 0 or less gives 0, which also avoids a
// division by zero.
float GetCargoFleetShare(const CargoShipController& controller) {
    const int max = controller.GetMaxCargoShipCount();
    if (max <= 0) return 0.0f;
    return static_cast<float>(controller.GetCargoShipCount()) / static_cast<float>(max);
}

// Adding the ids makes the result independent of the order of the ships, and the unsigned sum
// wraps on overflow. Null entries are skipped.
uint32_t GetCargoShipControllerCheckSum(const CargoShipController& controller) {
    uint32_t sum = 0;
    for (const Entity* ship : controller.GetCargoShips()) {
        if (ship != nullptr) sum += static_cast<uint32_t>(ship->GetEntityID());
    }
    return sum + CheckSum::Fletcher32(controller.GetNextRespawnTime());
}

ITradePort::ITradePort(const ITradePortDefinition* definition, Entity* owner)
    : tradePortDefinition(definition), tradePortOwner(owner), cargoShipController(ControllerDefOf(definition), owner) {}

void ITradePort::UpdateCargoShips(Entity* orbitBody) {
    if (!cargoShipController.IsCargoShipDue(IsTradeActive(), orbitBody)) return;
    cargoShipController.SpawnCargoShip(orbitBody);
}

// The two paths add to one multiplier and do not compound: modifiers of 0.1 and 0.2 give 1.3, not
// 1.32. Without a planet or its upgrades the result is 1, which leaves the income unchanged.
float ITradePort::GetUpgradeTradeIncomeMultiplier() const {
    const Entity* planet = PlanetIncome::NearestPlanet(tradePortOwner);
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (part == nullptr || part->planetUpgrade == nullptr) return 1.0f;
    float multiplier = 1.0f;
    for (int type : {PlanetUpgradePathType::Social, PlanetUpgradePathType::Industry}) {
        const PlanetUpgradePath& path = part->planetUpgrade->GetPath(type);
        if (path.GetStageCount() <= 0) continue;
        if (const PlanetUpgradePathStageDef* stage = path.GetCurrentStageDef()) {
            multiplier += stage->GetTradeIncomeModifier();
        }
    }
    return multiplier;
}

float ITradePort::GetTradeIncome() const {
    if (!IsTradeActive()) return 0.0f;
    const float base = GetBaseTradeIncome();
    const Entity* planet = PlanetIncome::NearestPlanet(tradePortOwner);
    const float bonus =
        planet != nullptr ? SignedScalar(PlanetIncome::PlanetBonusFloat(planet, PlanetBonusFloatModifierType::AdditiveTradeIncomePerc))
                          : 1.0f;
    // A port with no cargo ships earns nothing, whatever its bonuses, since this share multiplies
    // the whole income: a base of 8 with three of four ships and a bonus factor of 1 gives 6.
    float income = GetCargoFleetShare(cargoShipController) * (bonus * base);
    const float buff = PlanetIncome::PlanetBuffScalar(planet, BuffEntityModifierType::TradeIncome);
    income = GetUpgradeTradeIncomeMultiplier() * (buff * income);
    if (planet != nullptr && PlanetIncome::MinorFactionIndex(planet) != -1) {
        income = GetPlanetRuleConstants().planetIncomeScalar * income;
    }
    const int ownerIndex = PlanetIncome::OwnerIndex(tradePortOwner);
    if (const IPlayer* owner = PlanetIncome::PlayerOfIndex(tradePortOwner, ownerIndex)) {
        const int chain = owner->GetTradeNetwork().longestPath.Size();
        // The bonus counts the links of the chain, not its nodes: five nodes give four times the
        // bonus, and a chain of one or none gives 0.
        const float path =
            static_cast<float>(std::max(chain - 1, 0)) * PlayerTradeNetwork::GetIncomeRateBonusPerLongestNode();
        const PlayerResearch& research = owner->GetResearch();
        const float fromResearch =
            research.GetResearchFloatModifier(ResearchFloatModifierType::CargoShipCapacityAdjustment) +
            research.GetResearchFloatModifier(ResearchFloatModifierType::TradeGoodsValueAdjustment);
        const float partners = owner->GetTradeNetwork().GetTradeIncomeRateBonus();
        // Partners, path and research are summed before they become one factor, so they do not
        // multiply each other.
        income = SignedScalar(partners + path + fromResearch) * income;
    }
    return income * PlanetIncome::IncomeSpeedScalar(tradePortOwner);
}

uint32_t ITradePort::GetTradePortCheckSum() const { return GetCargoShipControllerCheckSum(cargoShipController); }

}  // namespace Zorv
