// The owned lists after an entity changed hands: what the previous owner loses and the new
// owner gains, with the gravity wells of trade ports, extractors and refineries kept while
// any of the player's others lies in the same well.
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_entities.h"

namespace Zorv {

namespace {

using EntityList = PlayerEntities::EntityList;

// Compares pointers from front to back, so the cost grows with the list.
bool Contains(const EntityList& list, const Entity* entity) {
    for (const Entity* e : list) {
        if (e == entity) return true;
    }
    return false;
}

// Removing what is not listed is reported and changes nothing.
void Remove(EntityList& list, const Entity* entity) {
    for (auto it = list.Begin(); it != list.End(); ++it) {
        if (*it == entity) {
            // Each entity is listed at most once, so the first match is the whole job, and the
            // loop must not go on with an iterator whose element is gone.
            list.Erase(it);
            return;
        }
    }
    ZV_ASSERT_MSG(false, u"i != End()");
}

// Adding what is listed already is reported and the list keeps its one entry.
void Add(EntityList& list, Entity* entity, const Char* expression) {
    if (Contains(list, entity)) {
        ZV_ASSERT_MSG(false, expression);
        return;
    }
    list.PushBack(entity);
}

// The first orbit body up the entity's parent chain, the entity itself included.
Entity* GravityWellOf(const Entity* entity) {
    // The entity must not be null. The result is null when it has no child part or no orbit body
    // above it.
    const IChild* child = entity->GetIChildPtr();
    return child != nullptr ? child->GetOrbitBody() : nullptr;
}

void AddWell(EntityList& wells, const Entity* entity) {
    Entity* well = GravityWellOf(entity);
    if (well == nullptr) {
        ZV_ASSERT_MSG(false, u"entity->GetIChildPtr()->GetBestOrbitBody() != NULL");
        return;
    }
    // Members in the same well share one entry: three extractors around one planet list that
    // planet once.
    if (!Contains(wells, well)) wells.PushBack(well);
}

// The well goes only when none of the remaining members lies in it.
void DropWell(EntityList& wells, const EntityList& members, const Entity* entity) {
    Entity* well = GravityWellOf(entity);
    if (well == nullptr) {
        ZV_ASSERT_MSG(false, u"entity->GetIChildPtr()->GetBestOrbitBody() != NULL");
        return;
    }
    for (const Entity* other : members) {
        // The leaving entity is skipped because callers run this while it is still among the
        // members. With ports A and B in one well, dropping A finds B and the well stays; once A
        // is off the list, dropping B finds no other and the well goes.
        if (other != entity && GravityWellOf(other) == well) return;
    }
    // A well that is not listed is passed over without a report, unlike in Remove.
    for (auto it = wells.Begin(); it != wells.End(); ++it) {
        if (*it == well) {
            wells.Erase(it);
            return;
        }
    }
}

// A module that spreads culture changes its gravity well's culture when it changes hands.
void RefreshWellCulture(const Entity* module) {
    const IPlanetModule* part = module->GetIPlanetModulePtr();
    const IPlanetModuleDefinition* definition = part != nullptr ? part->GetDefinition() : nullptr;
    // Written as a negated comparison, so a rate that is not a number is turned away along with
    // zero and negative ones.
    if (definition == nullptr || !(definition->cultureSpreadRate > 0.0f)) return;
    if (OrbitBodyCultureInfo* culture = GetOrbitBodyCultureInfo(GravityWellOf(module))) culture->UpdateCultureRate();
}

// An extractor or refinery changed hands: while the galaxy runs, the player's refineries
// find the extractors they serve anew; then the rates follow.
void RebuildRefineryNetworkAndRates(IPlayer& player) {
    const Entity* entity = player.GetEntity();
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    // Before the galaxy has started up the rebuild is left out, but the rates below are refreshed
    // either way. The rebuild comes first because the rates follow from it.
    if (galaxy != nullptr && galaxy->IsStartedUp()) player.GetRates().RebuildRefineryNetwork();
    player.GetRates().RefreshExtractionAndRefineryRates();
}

}  // namespace

// Serves OnEntityReleased, which has to call it while the entity is still in its member lists.
void PlayerEntities::DropWellsOf(const Entity* entity) {
    // Only wells of members still listed; the well list is left alone otherwise.
    const struct {
        // Each row pairs a member list with the list of its wells. A further kind of member that
        // keeps wells needs a row here as well as its branches in OnEntityOwnerChanged.
        EntityList* members;
        EntityList* wells;
    } kinds[] = {{&ownedTradePorts, &ownedTradePortOrbitBodies},
                 {&ownedResourceExtractors, &ownedResourceExtractorPlanets},
                 {&ownedRefineries, &ownedRefineryPlanets}};
    for (const auto& kind : kinds) {
        // The well is tested first because a released entity may have no orbit body above it,
        // which DropWell would report.
        if (Contains(*kind.members, entity) && GravityWellOf(entity) != nullptr) DropWell(*kind.wells, *kind.members, entity);
    }
}

bool PlayerEntities::IsActiveTradePort(const Entity* entity) {
    const ITradePort* port = entity != nullptr ? entity->GetITradePortPtr() : nullptr;
    // A negative income counts as active too; only exactly 0 does not.
    return port != nullptr && port->GetBaseTradeIncome() != 0.0f;
}

void PlayerEntities::AddTradePort(Entity* entity, IPlayer& player) {
    // A port already listed is passed over in silence, where Add would report it, so repeated
    // calls do no harm to the list.
    if (entity == nullptr || Contains(ownedTradePorts, entity)) return;
    ownedTradePorts.PushBack(entity);
    AddWell(ownedTradePortOrbitBodies, entity);
    // Refreshed last, when the port and its well are both listed.
    player.GetTradeNetwork().RefreshLongestPath();
}

void PlayerEntities::RemoveTradePort(Entity* entity, IPlayer& player) {
    if (entity == nullptr || !Contains(ownedTradePorts, entity)) return;
    // Testing the well here keeps DropWell from reporting a port that has none; the port itself
    // still leaves the list.
    if (GravityWellOf(entity) != nullptr) DropWell(ownedTradePortOrbitBodies, ownedTradePorts, entity);
    Remove(ownedTradePorts, entity);
    player.GetTradeNetwork().RefreshLongestPath();
}

// The loss is judged by the index passed in and the gain by the owner the entity names now, so the
// new owner has to be set on the entity before this call. When a ship goes from player 2 to player
// 5, the call for player 2 only removes it and the call for player 5 only adds it, both with
// previousOwnerIndex 2.
void PlayerEntities::OnEntityOwnerChanged(Entity* entity, int previousOwnerIndex, IPlayer& player) {
    if (entity == nullptr) return;
    const int self = player.GetIndex();
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    // An index of -1 stands for no player; without the test, an entity that had no owner would
    // match a player without an index.
    const bool loses = self != -1 && previousOwnerIndex == self;
    const bool gains = self != -1 && owned != nullptr && owned->GetPlayerIndex() == self;
    const int role = IPlanetModule::GetPlanetModuleRoleType(entity);
    // Metal and crystal extractors share one list and one list of wells.
    const bool extractor = role == PlanetModuleRoleType::METALEXTRACTOR || role == PlanetModuleRoleType::CRYSTALEXTRACTOR;
    const bool refinery = role == PlanetModuleRoleType::REFINERY;
    const bool module = entity->GetIPlanetModulePtr() != nullptr;

    if (loses) {
        // These tests are not exclusive: an entity leaves a list for each part it has, so a planet
        // module that is also an active trade port goes from both.
        if (entity->GetICapitalShipPtr() != nullptr) Remove(ownedCapitalShips, entity);
        if (entity->GetIFrigatePtr() != nullptr) Remove(ownedFrigates, entity);
        if (IsActiveTradePort(entity)) {
            // The steps are those of RemoveTradePort without its guards, so a port that is not
            // listed or has no well is reported here.
            DropWell(ownedTradePortOrbitBodies, ownedTradePorts, entity);
            Remove(ownedTradePorts, entity);
            player.GetTradeNetwork().RefreshLongestPath();
        }
        if (module) {
            Remove(ownedPlanetModules, entity);
            if (extractor) {
                DropWell(ownedResourceExtractorPlanets, ownedResourceExtractors, entity);
                Remove(ownedResourceExtractors, entity);
                // Runs after both lists have changed, so that the network is not built with lists
                // that still hold the lost module.
                RebuildRefineryNetworkAndRates(player);
            } else if (refinery) {
                DropWell(ownedRefineryPlanets, ownedRefineries, entity);
                Remove(ownedRefineries, entity);
                RebuildRefineryNetworkAndRates(player);
            }
            RefreshWellCulture(entity);
            // Any module, whatever its role, refreshes the research fields, on a loss and on a
            // gain alike.
            player.GetResearch().RefreshFieldInfos();
        }
        if (entity->GetIPlanetPtr() != nullptr) Remove(ownedPlanets, entity);
        if (entity->GetIFleetPtr() != nullptr) Remove(ownedFleets, entity);
        if (entity->GetIStarBasePtr() != nullptr) Remove(ownedStarBases, entity);
        if (entity->GetITitanPtr() != nullptr) Remove(ownedTitans, entity);
    }
    // Follows the loss, so an entity that stays with the same player is taken out and then
    // appended at the end of its lists. The other way round, Add would report it as a duplicate
    // and the removal would then leave it unlisted.
    if (gains) {
        if (entity->GetICapitalShipPtr() != nullptr)
            Add(ownedCapitalShips, entity, u"ownedCapitalShips.Find(entity) == ownedCapitalShips.ConstEnd()");
        if (entity->GetIFrigatePtr() != nullptr)
            Add(ownedFrigates, entity, u"ownedFrigates.Find(entity) == ownedFrigates.ConstEnd()");
        // Enters the list, the well and the longest path in one call, so nothing else is needed
        // for a port.
        if (IsActiveTradePort(entity)) AddTradePort(entity, player);
        if (module) {
            Add(ownedPlanetModules, entity, u"ownedPlanetModules.Find(entity) == ownedPlanetModules.ConstEnd()");
            if (extractor) {
                Add(ownedResourceExtractors, entity,
                    u"ownedResourceExtractors.Find(entity) == ownedResourceExtractors.ConstEnd()");
                // The well joins after its extractor, and only if no other extractor has listed it
                // already.
                AddWell(ownedResourceExtractorPlanets, entity);
                RebuildRefineryNetworkAndRates(player);
            } else if (refinery) {
                Add(ownedRefineries, entity, u"ownedRefineries.Find(entity) == ownedRefineries.ConstEnd()");
                AddWell(ownedRefineryPlanets, entity);
                RebuildRefineryNetworkAndRates(player);
            }
            RefreshWellCulture(entity);
            player.GetResearch().RefreshFieldInfos();
        }
        if (entity->GetIPlanetPtr() != nullptr) {
            Add(ownedPlanets, entity, u"ownedPlanets.Find(entity) == ownedPlanets.ConstEnd()");
            // Only ever rises, so it holds the most planets owned at one time: after a peak of 6
            // and a fall to 4, gaining a fifth leaves it at 6, and a seventh makes it 7.
            if (ownedPlanets.Size() > maxOwnedPlanetsCount) maxOwnedPlanetsCount = ownedPlanets.Size();
        }
        if (entity->GetIFleetPtr() != nullptr) Add(ownedFleets, entity, u"ownedFleets.Find(entity) == ownedFleets.ConstEnd()");
        if (entity->GetIStarBasePtr() != nullptr)
            Add(ownedStarBases, entity, u"ownedStarBases.Find(entity) == ownedStarBases.ConstEnd()");
        if (entity->GetITitanPtr() != nullptr) Add(ownedTitans, entity, u"ownedTitans.Find(entity) == ownedTitans.ConstEnd()");
    }
}

}  // namespace Zorv
