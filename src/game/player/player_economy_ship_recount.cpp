// The steps of the fleet supply recount that walk the galaxy: the requests queued at the ship
// builders of every planet and star, then the player's ships that exist (told ahead for a
// player system pass).
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/galaxy/galaxy.h"
#include "engine/core/parallel_loop.h"
#include "engine/debug/assert.h"
#include "game/player/player_economy.h"
#include "game/player/player_ship_recount_ahead.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

using Kind = PlayerEconomyShipSlots::ShipKind;

// Two enumerations meet here: Kind names the group in the player's slots, ShipKind the one the
// builder is asked for. Titans and capital ships need one request count each, while the frigate
// count is the sum of two calls, with 0 and 1 as the fourth argument.
void AddBuilderRequests(PlayerEconomyShipSlots& slots, const IShipBuilder& builder, int p) {
    slots.AddRequests(Kind::Titan, builder.GetSlotsUsed(ShipKind::Titan, p),
                      builder.GetNumRequestsOfKind(true, false, p, -1, UISimulationContext::Simulation));
    slots.AddRequests(Kind::CapitalShip, builder.GetSlotsUsed(ShipKind::CapitalShip, p),
                      builder.GetNumRequestsOfKind(false, true, p, -1, UISimulationContext::Simulation));
    slots.AddRequests(Kind::Frigate, builder.GetSlotsUsed(ShipKind::Frigate, p),
                      builder.GetNumRequestsOfKind(false, false, p, 0, UISimulationContext::Simulation) +
                          builder.GetNumRequestsOfKind(false, false, p, 1, UISimulationContext::Simulation));
}

// Dead ships, ships that will expire, outlaws and minor-faction ships take no supply.
bool CountsForSupply(const Entity* ship) {
    // A ship without a damage part skips these tests and can still count. A negative ExpiryTime
    // means that the ship does not expire, so 0 already excludes it.
    if (const IDamage* damage = ship->GetIDamagePtr()) {
        if (damage->IsDead || damage->ExpiryTime >= 0.0f) return false;
    }
    if (IsOutlaw(ship)) return false;
    const IMinorFactionOwned* minor = ship->GetIMinorFactionOwnedPtr();
    return minor == nullptr || minor->minorFactionPlayerIndex == -1;
}

}  // namespace

// Adds to shipSlots without clearing it, so the slots must be empty of earlier requests and ships
// when this is called. Without a galaxy neither of the two is added.
void PlayerEconomy::AddQueuedRequestsAndShips() {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    const Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr;
    if (galaxy == nullptr) return;
    const int p = owner->GetIndex();
    // Limits only the builder requests. A player outside the normal range still has its existing
    // ships counted below.
    if (p >= 0 && p < kNormalPlayerCount) {
        for (EntityType::Enum type : {EntityType::Planet, EntityType::Star}) {
            for (const Entity* body : galaxy->GetEntityListOfType(type)) {
                if (const IShipBuilder* builder = body->GetIShipBuilderPtr()) AddBuilderRequests(shipSlots, *builder, p);
            }
        }
    }
    // The order must match the lists in ShipRecountAhead::Tell, since group g of the result is
    // read with entry g of this table.
    static constexpr struct {
        Kind kind;
        int definitionKind;
    } kGroups[ShipRecountAhead::kGroupCount] = {
        {Kind::Titan, ShipKind::Titan}, {Kind::CapitalShip, ShipKind::CapitalShip}, {Kind::Frigate, ShipKind::Frigate}};
    const ShipRecountAhead::Told* told = ShipRecountAhead::Find(this);
    // Declared outside the branch because told may point to it until the end of the method.
    ShipRecountAhead::Told asked;
    if (told == nullptr) {
        ShipRecountAhead::Tell(*this, asked);
        told = &asked;
    }
#ifndef NDEBUG
    else {
        // Debug builds gather the ships again and compare the definitions one by one, order
        // included. Ships must therefore not be added, lost or reordered between the telling and
        // this recount.
        ShipRecountAhead::Tell(*this, asked);
        bool same = true;
        for (int g = 0; g < ShipRecountAhead::kGroupCount; ++g) same = same && asked.groups[g] == told->groups[g];
        ZV_ASSERT_MSG(same, u"the ships told for a recount are those it finds");
    }
#endif
    for (int g = 0; g < ShipRecountAhead::kGroupCount; ++g) {
        for (const EntityDef* def : told->groups[g]) {
            // A definition stands in the group once per ship, so three ships of one definition add
            // its slot count three times.
            shipSlots.AddShip(kGroups[g].kind, GetShipDefinitionValues(def->name, kGroups[g].definitionKind).slotCount);
        }
    }
}

namespace {

// Each thread has its own chain, so a recount finds only what was told ahead on the thread it runs
// on; on another thread it gathers the ships itself.
thread_local const ShipRecountAhead* g_recountAhead = nullptr;

}  // namespace

void ShipRecountAhead::Tell(const PlayerEconomy& economy, Told& told) {
    told.economy = &economy;
    // The cast holds only for an economy that is part of an IPlayer object; an economy standing
    // alone must not be passed here.
    const IPlayer* owner = static_cast<const IPlayer*>(&economy);
    const PlayerEntities& entities = owner->GetEntities();
    const PlayerEntities::EntityList* lists[kGroupCount] = {&entities.ownedTitans, &entities.ownedCapitalShips,
                                                            &entities.ownedFrigates};
    for (int g = 0; g < kGroupCount; ++g) {
        told.groups[g].clear();
        for (const Entity* ship : *lists[g]) {
            // The null test has to come first because CountsForSupply uses the ship at once. Ships
            // without a definition are left out, so the recount can read def->name unchecked.
            if (ship == nullptr || !CountsForSupply(ship) || ship->GetDef() == nullptr) continue;
            told.groups[g].push_back(ship->GetDef());
        }
    }
}

// The vector gets its full size before the loop, so each thread writes only its own entries and
// nothing is reallocated meanwhile. The pointers in economies must not be null.
ShipRecountAhead::ShipRecountAhead(const std::vector<const PlayerEconomy*>& economies) : told(economies.size()) {
    // A player's ships are read by one thread; the players side by side.
    ParallelLoop::ForChunks(
        static_cast<int>(economies.size()),
        [&](int begin, int end) {
            for (int i = begin; i < end; ++i) Tell(*economies[static_cast<size_t>(i)], told[static_cast<size_t>(i)]);
        },
        1);
    // Linked in front of the chain only after the entries are filled, and on the constructing
    // thread, not on the loop's workers.
    previous = g_recountAhead;
    g_recountAhead = this;
}

// Restores the earlier head, so nested objects must be destroyed in reverse order of creation and
// on the thread that made them.
ShipRecountAhead::~ShipRecountAhead() { g_recountAhead = previous; }

// Searches the newest object first, so an inner telling hides an outer one for the same economy.
// The result points into that object and is valid only while it lives.
const ShipRecountAhead::Told* ShipRecountAhead::Find(const PlayerEconomy* economy) {
    for (const ShipRecountAhead* ahead = g_recountAhead; ahead != nullptr; ahead = ahead->previous) {
        for (const Told& entry : ahead->told) {
            if (entry.economy == economy) return &entry;
        }
    }
    return nullptr;
}

}  // namespace Zorv
