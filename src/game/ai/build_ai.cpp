#include "game/ai/build_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_ai_shared_def.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/player/player_setup.h"

namespace Zorv {

namespace {

uint32_t FloatSum(std::initializer_list<float> values) {
    uint32_t sum = 0;
    for (float v : values) sum += CheckSum::Fletcher32(v);
    return sum;
}

}  // namespace

const int BuildAI::kBuildRoles[kBuildRoleCount] = {
    FrigateRoleType::Light,       FrigateRoleType::Heavy,      FrigateRoleType::Lrm,   FrigateRoleType::Carrier,
    FrigateRoleType::AntiFighter, FrigateRoleType::AntiModule, FrigateRoleType::Siege,
};

int BuildBountyAI::BidLimitOf(float draw, int weight) {
    const int w = std::max(weight, 1);
    return std::min(static_cast<int>(draw * static_cast<float>(w)) + 1, w);
}

void BuildBountyAI::PrepareBidLimit(const PlayerAI& playerAI) {
    const IPlayer* owner = playerAI.GetOwner();
    const int index = owner != nullptr ? owner->GetIndex() : -1;
    const bool normal = index >= 0 && index < PlayerSetup::MaxNormalPlayerCount;
    const int weight = normal ? playerAI.GetSpendingWeight(PlayerAISpendingType::MaxBountyBidCount) : 1;
    const float draw = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
    maxBidCount = BidLimitOf(draw, weight);
}

void BuildAI::AddCreditsSpent(int category, float credits) {
    if (category < 0 || category >= BuildAISpendingCategory::Count || !std::isfinite(credits)) return;
    creditsSpent[category] += credits;
}

Entity* BuildAI::GetNextFrigateToBuild(const PlayerAI& playerAI) const {
    const IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner != nullptr ? owner->GetPlayerDef() : nullptr;
    const EntitySystem* registry = GetGameEntitySystem();
    if (race == nullptr || registry == nullptr) return nullptr;
    for (int role : kBuildRoles) {
        for (const EntityDefName& name : race->entities.frigateInfo.frigatesByRoleType[role]) {
            const ShipDefinitionValues values = GetShipDefinitionValues(name, ShipKind::Frigate);
            if (!values.found || !owner->GetEconomy().CanAfford(values.basePrice, false, 0)) continue;
            if (Entity* dummy = registry->GetDummyEntity(name, owner->GetIndex())) return dummy;
        }
    }
    return nullptr;
}

int BuildAI::CountQueuedFrigates(const IPlayer& player) {
    int count = 0;
    for (Entity* planet : player.GetEntities().ownedPlanets) {
        const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
        if (builder == nullptr) continue;
        for (int page = 0; page < 2; ++page) {
            count += builder->GetNumRequestsOfKind(false, false, player.GetIndex(), page, UISimulationContext::Simulation);
        }
    }
    return count;
}

void BuildAI::Update(PlayerAI& playerAI) {
    IPlayer* owner = playerAI.GetOwner();
    if (owner == nullptr) return;
    const int limit = std::max(1, playerAI.GetSpendingWeight(PlayerAISpendingType::BuildShip));
    if (CountQueuedFrigates(*owner) >= limit) return;
    Entity* next = GetNextFrigateToBuild(playerAI);
    if (next == nullptr || next->GetDef() == nullptr) return;
    const EntityDefName& name = next->GetDef()->name;
    const int index = owner->GetIndex();
    for (Entity* planet : owner->GetEntities().ownedPlanets) {
        IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
        if (builder == nullptr) continue;
        if (builder->GetCanRequestShipStatusForFrigate(name, index, false, false, false,
                                                       UISimulationContext::Simulation) != CanRequestShipStatus::Ok) {
            continue;
        }
        const Price price = builder->GetRequestPrice(EntityDefName(), EntityDefName(), name, index, false,
                                                     UISimulationContext::Simulation);
        builder->AddFrigateRequest(name, index);
        AddCreditsSpent(BuildAISpendingCategory::Frigate, price.credits);
        return;
    }
}

uint32_t BuildAI::GetCheckSum() const {
    uint32_t sum = static_cast<uint32_t>(bounty.maxBidCount);
    for (float spent : creditsSpent) sum += CheckSum::Fletcher32(spent);
    return sum;
}

uint32_t MinorFactionAbilityAI::GetCheckSum() const { return FloatSum({savingsCredits, savingsMetal, savingsCrystal}); }

}  // namespace Zorv
