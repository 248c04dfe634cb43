// The economy's highest prices and slot costs over the race's buildable entities, computed
// once when the galaxy creates the player.
#include <algorithm>

#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/player/player_economy.h"

namespace Zorv {
namespace {

// The registry's dummy entity of the definition; null without a registry or definition.
Entity* DummyOf(const EntityDefName& name, int playerIndex) {
    // The registry is asked for again on each call, so this helper keeps its own null check and
    // does not rely on the one in ForEachBuildable.
    EntitySystem* registry = GetGameEntitySystem();
    return registry != nullptr ? registry->GetDummyEntity(name, playerIndex) : nullptr;
}

// Tells a visitor which list a dummy came from, and so which interface to ask it for.
// ComputeHighestSlotCosts handles Module in its final else, so a kind added here would be treated
// as a module there until it gets its own branch.
enum class Kind { CapitalShip, Titan, Frigate, Module };

// Calls visit(kind, dummy) for each buildable definition of the race found for the player.
template <class Visit>
void ForEachBuildable(const IPlayer* owner, Visit visit) {
    // Without an owner, a definition or a registry nothing is visited, so the callers keep the
    // zeros they set before the walk.
    if (owner == nullptr || owner->GetPlayerDef() == nullptr || GetGameEntitySystem() == nullptr) return;
    const PlayerDefEntities& entities = owner->GetPlayerDef()->entities;
    const int index = owner->GetIndex();
    // A name without a dummy is skipped, which is why the visitors use the dummy pointer without a
    // null check.
    auto each = [&](Kind kind, const EntityDefName& name) {
        if (const Entity* dummy = DummyOf(name, index)) visit(kind, dummy);
    };
    // Capital ships and titans have one page each, frigates and modules several. A name listed on
    // two pages is visited twice, which does not change a maximum but would change a sum.
    for (const EntityDefName& name : entities.capitalShipInfo.page) each(Kind::CapitalShip, name);
    for (const EntityDefName& name : entities.titanInfo.page) each(Kind::Titan, name);
    for (const auto& page : entities.frigateInfo.pages) {
        for (const EntityDefName& name : page) each(Kind::Frigate, name);
    }
    for (const auto& page : entities.planetModuleInfo.pages) {
        for (const EntityDefName& name : page) each(Kind::Module, name);
    }
}

// Each resource is compared by itself, so the result can be a price no single entity has:
// 500/100/0 and 300/250/50 together give 500/250/50.
void KeepHighest(Price& highest, const Price& price) {
    highest.credits = std::max(highest.credits, price.credits);
    highest.metal = std::max(highest.metal, price.metal);
    highest.crystal = std::max(highest.crystal, price.crystal);
}

}  // namespace

// Both prices are reset first, so a second call does not keep a maximum from an earlier
// definition. Titans are visited too but have no branch here, so they leave both prices unchanged.
void PlayerEconomy::ComputeHighestPurchasePrices() {
    highestPurchasePrice = Price();
    highestFrigatePrice = Price();
    ForEachBuildable(owner, [&](Kind kind, const Entity* dummy) {
        if (kind == Kind::CapitalShip) {
            // The list a name stands in does not prove what its dummy is, so the interface and its
            // definition are both checked before the price is read.
            const ICapitalShip* ship = dummy->GetICapitalShipPtr();
            if (ship != nullptr && ship->GetCapitalShipDefinition() != nullptr) {
                KeepHighest(highestPurchasePrice, ship->GetCapitalShipDefinition()->basePrice);
            }
        } else if (kind == Kind::Frigate) {
            const IFrigate* frigate = dummy->GetIFrigatePtr();
            if (frigate != nullptr && frigate->frigateDefinition != nullptr) {
                KeepHighest(highestPurchasePrice, frigate->frigateDefinition->basePrice);
                // Frigates raise both maxima, so no resource of the frigate price can exceed the
                // same resource of the overall price.
                KeepHighest(highestFrigatePrice, frigate->frigateDefinition->basePrice);
            }
        } else if (kind == Kind::Module) {
            const IPlanetModule* module = dummy->GetIPlanetModulePtr();
            if (module != nullptr && module->GetDefinition() != nullptr) {
                KeepHighest(highestPurchasePrice, module->GetDefinition()->basePrice);
            }
        }
    });
}

void PlayerEconomy::ComputeHighestSlotCosts() {
    highestTitanSlotCost = 0.0f;
    highestCapitalShipSlotCost = 0.0f;
    highestFrigateSlotCost = 0.0f;
    // One entry for each planet upgrade slot type; a type that no visited module uses stays at 0.
    for (int i = 0; i < HighestModuleSlotCostArray.Size(); ++i) HighestModuleSlotCostArray[i] = 0.0f;
    // Maxima start from 0, so a zero or negative slot count leaves no trace.
    auto keep = [](float& highest, float value) {
        if (value > highest) highest = value;
    };
    ForEachBuildable(owner, [&](Kind kind, const Entity* dummy) {
        if (kind == Kind::CapitalShip) {
            const ICapitalShip* ship = dummy->GetICapitalShipPtr();
            if (ship != nullptr && ship->GetCapitalShipDefinition() != nullptr) {
                keep(highestCapitalShipSlotCost, ship->GetCapitalShipDefinition()->slotCount);
            }
        } else if (kind == Kind::Titan) {
            const ITitan* titan = dummy->GetITitanPtr();
            if (titan != nullptr && titan->GetTitanDefinition() != nullptr) {
                keep(highestTitanSlotCost, titan->GetTitanDefinition()->slotCount);
            }
        } else if (kind == Kind::Frigate) {
            const IFrigate* frigate = dummy->GetIFrigatePtr();
            if (frigate != nullptr && frigate->frigateDefinition != nullptr) {
                keep(highestFrigateSlotCost, frigate->frigateDefinition->slotCount);
            }
        } else {
            const IPlanetModule* module = dummy->GetIPlanetModulePtr();
            const IPlanetModuleDefinition* def = module != nullptr ? module->GetDefinition() : nullptr;
            // The slot type is used as an array index, so a value outside the array, such as -1,
            // must be dropped before the access. Two modules of one type with counts 1 and 2 leave
            // 2 in that entry.
            if (def != nullptr && def->planetUpgradeSlotType >= 0 && def->planetUpgradeSlotType < HighestModuleSlotCostArray.Size()) {
                keep(HighestModuleSlotCostArray[def->planetUpgradeSlotType], def->planetUpgradeSlotCount);
            }
        }
    });
}

}  // namespace Zorv
