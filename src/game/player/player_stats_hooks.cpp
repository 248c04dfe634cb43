/*
 * Keeps each player's entity counts as entities come into being, die or change hands, and
 * refreshes the figures that mirror a player's present state. An entity is first sorted into up to
 * three count types by the helpers at the top, which look at its parts and definitions. The
 * creation and destruction hooks then book those types in the arrays of the owner and, for a
 * death, of the killer's owner. Both hooks call one observer shared by the whole program, after
 * the owner's arrays are up to date. Current counts stay right only if each creation is matched by
 * one destruction call.
 */
#include <algorithm>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

using CT = PlayerEntityCountType;

// Lets the helpers call part getters from a const interface; they only read through the result.
Entity* Mutable(const Entity* entity) { return const_cast<Entity*>(entity); }

// Null means either no module part or a module without a definition, so a caller that must tell
// them apart has to ask for the part itself.
const IPlanetModuleDefinition* ModuleDefinitionOf(const Entity* entity) {
    const IPlanetModule* module = Mutable(entity)->GetIPlanetModulePtr();
    return module != nullptr ? module->GetDefinition() : nullptr;
}

// The statCountType of the first part the entity has among capital ship, frigate, squad,
// fighter and planet module.
int SpecificType(const Entity* entity) {
    // The first part found decides alone: a capital ship without a definition gives -1 and the
    // later parts are not tried.
    Entity* e = Mutable(entity);
    if (const ICapitalShip* ship = e->GetICapitalShipPtr()) {
        const ICapitalShipDefinition* definition = ship->GetCapitalShipDefinition();
        return definition != nullptr ? definition->statCountType : -1;
    }
    if (const IFrigate* frigate = e->GetIFrigatePtr()) {
        return frigate->frigateDefinition != nullptr ? frigate->frigateDefinition->statCountType : -1;
    }
    if (const ISquad* squad = e->GetISquadPtr()) {
        const ISquadDefinition* definition = squad->GetSquadDefinition();
        return definition != nullptr ? definition->statCountType : -1;
    }
    if (const IFighter* fighter = e->GetIFighterPtr()) {
        const IFighterDefinition* definition = fighter->GetFighterDefinition();
        return definition != nullptr ? definition->statCountType : -1;
    }
    if (const IPlanetModuleDefinition* definition = ModuleDefinitionOf(entity)) return definition->statCountType;
    return -1;
}

// The group of the entity, or -1. The order of the tests is the rule: an entity with several of
// these parts gets the group of the first match, so a starbase part wins over any ship or module
// part.
int GroupType(const Entity* entity) {
    Entity* e = Mutable(entity);
    if (e->GetIStarBasePtr() != nullptr) return CT::AllStarbases;
    if (e->GetICapitalShipPtr() != nullptr) return CT::AllCapitalShips;
    if (e->GetITitanPtr() != nullptr) return CT::AllTitans;
    if (e->GetIFrigatePtr() != nullptr) {
        const ICargoShip* cargo = e->GetICargoShipPtr();
        // A cargoType of -1 means no cargo. Frigates that carry cargo or can construct modules
        // stay out of the AllFrigates group, yet SpecificType still gives them their own type.
        const bool carriesCargo = cargo != nullptr && cargo->cargoType != -1;
        return carriesCargo || CanConstructModules(e) ? -1 : CT::AllFrigates;
    }
    if (e->GetISquadPtr() != nullptr) return CT::AllSquads;
    if (e->GetIFighterPtr() != nullptr) return CT::AllFighters;
    if (e->GetISpaceMinePtr() != nullptr) return CT::AllMines;
    if (const IPlanetModuleDefinition* definition = ModuleDefinitionOf(entity)) {
        // A module whose role is SPACEMINE is grouped with the mines, so mines count together
        // whether they have the mine part or are modules.
        return definition->planetModuleRoleType == PlanetModuleRoleType::SPACEMINE ? CT::AllMines : CT::AllModules;
    }
    // Reached by a module without a definition, which still belongs to the modules as a whole.
    if (e->GetIPlanetModulePtr() != nullptr) return CT::AllModules;
    return -1;
}

int ModuleGroupType(const Entity* entity) {
    const IPlanetModuleDefinition* definition = ModuleDefinitionOf(entity);
    if (definition == nullptr) return -1;
    switch (definition->planetUpgradeSlotType) {
        case PlanetUpgradeModuleSlotType::Civilian: return CT::AllCivilianModules;
        case PlanetUpgradeModuleSlotType::Tactical: return CT::AllTacticalModules;
        default: return -1;
    }
}

// Null for a null entity, an unowned one, or an owner without a player part. The destruction hook
// relies on this to skip the killer's side when there is no killer.
IPlayer* OwnerPlayer(const Entity* entity) {
    Entity* owner = entity != nullptr ? GetPlayerOwner(entity) : nullptr;
    return owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
}

// Guards the array index: -1 stands for no type, and statCountType comes from definitions, so both
// ends are checked.
bool IsCountType(int type) { return type >= 0 && type < CT::Count; }

PlayerStats::EntityCountObserver g_EntityCountObserver = nullptr;

}  // namespace

void PlayerStats::SetEntityCountObserver(EntityCountObserver observer) { g_EntityCountObserver = observer; }

// A null entity passes as counted; the hooks also require an owner, which a null entity lacks.
bool PlayerStats::IsCounted(const Entity* entity) {
    return entity == nullptr || (!IsMinorFactionOwned(entity) && !IsOutlaw(entity));
}

// The slots are filled independently. A plain frigate gives its definition's statCountType,
// AllFrigates and -1, so one frigate raises two counts.
PlayerStats::CountTypes PlayerStats::GetCountTypes(const Entity* entity) {
    CountTypes types;
    types[0] = entity != nullptr ? SpecificType(entity) : -1;
    types[1] = entity != nullptr ? GroupType(entity) : -1;
    types[2] = entity != nullptr ? ModuleGroupType(entity) : -1;
    return types;
}

void PlayerStats::OnEntityCreated(const Entity* entity) {
    IPlayer* owner = OwnerPlayer(entity);
    ZV_ASSERT_MSG(owner != nullptr, u"playerOwner != nullptr");
    // Nothing is booked without an owner, so the owner must be set before this hook runs.
    if (owner == nullptr || !IsCounted(entity)) return;
    PlayerEntityCounts& counts = owner->GetStats().playerEntityCounts;
    for (int type : GetCountTypes(entity)) {
        if (!IsCountType(type)) continue;
        ++counts.counts[PlayerEntityCounts::kCreated][type];
        ++counts.counts[PlayerEntityCounts::kCurrent][type];
    }
    // Called once per entity, outside the type loop, even when all three types are -1.
    if (g_EntityCountObserver != nullptr) g_EntityCountObserver(entity, true);
}

void PlayerStats::OnEntityDestroyed(const Entity* victim, const Entity* killer) {
    if (victim == nullptr) return;
    // The victim's types serve both sides: what the owner loses under a type, the killer's owner
    // gains as killed under the same type.
    const CountTypes types = GetCountTypes(victim);
    IPlayer* victimOwner = OwnerPlayer(victim);
    if (victimOwner != nullptr && IsCounted(victim)) {
        PlayerEntityCounts& counts = victimOwner->GetStats().playerEntityCounts;
        for (int type : types) {
            if (!IsCountType(type)) continue;
            ++counts.counts[PlayerEntityCounts::kLost][type];
            --counts.counts[PlayerEntityCounts::kCurrent][type];
        }
        if (g_EntityCountObserver != nullptr) g_EntityCountObserver(victim, false);
    }
    IPlayer* killerOwner = OwnerPlayer(killer);
    // The test is on the killer, not the victim, so the kills of a minor faction or an outlaw are
    // not booked.
    if (killerOwner != nullptr && IsCounted(killer)) {
        PlayerEntityCounts& counts = killerOwner->GetStats().playerEntityCounts;
        for (int type : types) {
            if (IsCountType(type)) ++counts.counts[PlayerEntityCounts::kKilled][type];
        }
        // Outside the type loop, so one victim adds one pirate kill however many count types it
        // has.
        if (victimOwner != nullptr && victimOwner->GetNPCType() == NPCType::PirateRaider) {
            killerOwner->GetStats().playerMiscStats.values[kMiscStatPirateKills] += 1.0f;
        }
    }
}

// Most figures are overwritten, so calling this again is harmless; the player must have been set,
// or nothing happens.
void PlayerStats::UpdateMiscStats() {
    if (player == nullptr) return;
    FixedArray<float, PlayerMiscStats::kCount>& v = playerMiscStats.values;
    const PlayerEntities& owned = player->GetEntities();
    v[7] = static_cast<float>(owned.ownedPlanets.Size());
    v[11] = player->population;
    for (Entity* ship : owned.ownedCapitalShips) {
        const ICapitalShip* part = ship != nullptr ? ship->GetICapitalShipPtr() : nullptr;
        // Figures 19 and 20 keep the highest level seen so far, so they do not fall when the ship
        // dies. A ship at experience level 5 is stored as 6.
        if (part != nullptr) v[19] = std::max(v[19], static_cast<float>(part->GetExperienceLevel() + 1));
    }
    for (Entity* titan : owned.ownedTitans) {
        const ITitan* part = titan != nullptr ? titan->GetITitanPtr() : nullptr;
        if (part != nullptr) v[20] = std::max(v[20], static_cast<float>(part->GetExperienceLevel() + 1));
    }
    const PlayerEconomyShipSlots& slots = player->shipSlots;
    v[24] = slots.maxSupplySlots;
    v[25] = slots.supplySlotsUsedByFrigates + slots.supplySlotsUsedByCapitalShips + slots.supplySlotsUsedByTitans;
    v[26] = static_cast<float>(slots.maxCapitalShipSlots);
    // Each resource fills a pair of figures, the income rate at the even index and the amount held
    // at the odd one: resource 1 writes 2 and 3.
    for (int r = 0; r < Resource::Count; ++r) {
        v[2 * r] = player->GetRates().GetIncomeRate(r, true);
        v[2 * r + 1] = player->GetResource(r, 0);
    }
    const PlayerSystem* players = player->GetPlayerSystem();
    // Pending bounties are left out, so the figure shows only what is already in force.
    v[27] = players != nullptr ? players->GetTotalBountyOnPlayer(player->GetIndex(), false) : 0.0f;
}

}  // namespace Zorv
