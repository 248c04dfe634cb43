// The request checks of a ship builder and the search for the factories that build at it.
#include "engine/debug/assert.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/research/player_research.h"

namespace Zorv {

namespace {

// The game events of the checks go to the local player only, and only when asked for.
void Notify(bool showMessages, const Char* eventName, const Char* textId) {
    if (showMessages) PostGameEvent(eventName, textId);
}

// A non-player faction that controls the builder as its minor faction may always build there.
int MinorFactionOwnerIndex(const Entity* builder) {
    // A null builder, or one without the minor faction part, gives -1. That can't match a
    // requester, because the three request checks compare the result only for a player index above
    // 9.
    const IMinorFactionOwned* minor = builder != nullptr ? builder->GetIMinorFactionOwnedPtr() : nullptr;
    return minor != nullptr ? minor->minorFactionPlayerIndex : -1;
}

// The result feeds the module search in GetFactories. -1 stands for a kind that no module role
// builds, and GetFactories stops on it before it searches.
int ModuleRoleOfKind(int kind) {
    switch (kind) {
        case ShipKind::Titan: return PlanetModuleRoleType::TITANFACTORY;
        case ShipKind::CapitalShip: return PlanetModuleRoleType::CAPITALSHIPFACTORY;
        case ShipKind::Frigate: return PlanetModuleRoleType::FRIGATEFACTORY;
        default: return -1;
    }
}

// A missing player or a definition without prerequisites passes. The queued flag is handed on
// inverted, so the research code can tell a new request from one that is already waiting in the
// queue.
bool MeetsResearch(const IPlayer* player, const ShipDefinitionValues& values, bool isAlreadyQueued,
                   bool showMessages) {
    if (player == nullptr || values.prerequisites == nullptr) return true;
    return player->GetResearch().MeetsPrerequisites(*values.prerequisites, !isAlreadyQueued, showMessages);
}

}  // namespace

// Appends to the list and never clears it, so a caller can gather several kinds by repeated calls,
// as CreateShipAtBuilder does for its fallback kinds. Factories come from two independent sources:
// starbases in the gravity well, for frigates only, and modules of the planet, for its controlling
// player only.
void IShipBuilder::GetFactories(EntityList& out, int playerIndex, int kind, bool includeUnfinished) const {
    if (owner == nullptr) return;
    if (kind == ShipKind::Frigate) {
        // The player's starbases in this gravity well that build frigates.
        const IChild* child = owner->GetIChildPtr();
        Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
        // A builder that has no orbit body above it but is one itself serves as its own well, so
        // its starbases are still found.
        if (well == nullptr && owner->GetIOrbitBodyPtr() != nullptr) well = owner;
        const IParent* parent = well != nullptr ? well->GetIParentPtr() : nullptr;
        if (parent != nullptr) {
            for (Entity* starBase : parent->GetStarBases()) {
                const IStarBase* part = starBase->GetIStarBasePtr();
                // The owner of the starbase decides here, not the owner of the builder. If player
                // 0 controls the planet and player 2 has a frigate-building starbase beside it,
                // player 2 still gets that one factory.
                if (part == nullptr || IPlayerOwned::GetEntityPlayerOwnerIndex(starBase) != playerIndex) continue;
                // A starbase counts once its upgrades give it a frigate build rate above zero. The
                // unfinished flag goes into the query, so the same starbase may count for a new
                // request and not yet for running production.
                if (part->GetUpgradePropertyValue(StarBaseUpgradePropertyType::FrigateBuildRate, includeUnfinished) > 0.0f) {
                    out.PushBack(starBase);
                }
            }
        }
    }
    const IPlanet* planet = owner->GetIPlanetPtr();
    // Starbases found above stay in the list when this returns early, so a player who doesn't
    // control the planet can still end up with frigate factories.
    if (planet == nullptr || GetControllingIndex() != playerIndex) return;
    const int role = ModuleRoleOfKind(kind);
    if (role < 0) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    if (planet->modules != nullptr) {
        // The module search takes the opposite flag: it wants to know whether to restrict itself
        // to finished modules, hence the negation.
        PlanetModules::GetModulesOfRole(out, planet->modules->allModules, role, !includeUnfinished, true);
    }
}

// Turns the factory search into a status. Having a factory is not enough by itself: a requester
// who doesn't own the builder also needs a factory that accepts outsiders.
CanRequestShipStatus::Enum IShipBuilder::GetFactoryStatus(int kind, int playerIndex, bool isAlreadyQueued,
                                                          bool showMessages) const {
    EntityList factories;
    // A new request may count on factories still under construction, while a queued one needs a
    // finished factory before it can start. A player whose only titan factory is half built can
    // therefore queue a titan but not begin it.
    GetFactories(factories, playerIndex, kind, !isAlreadyQueued);
    if (!factories.IsEmpty()) {
        // The builder's owner may use whatever factory was found, so the factories are not asked
        // one by one.
        if (playerIndex == GetBuilderOwnerIndex()) return CanRequestShipStatus::Ok;
        for (Entity* factory : factories) {
            const IShipBuilderFactory* part = factory->GetIShipBuilderFactoryPtr();
            // One factory that doesn't insist on the builder's owner is enough. With two factories
            // of which one insists, an outsider is still let through by the other.
            if (part != nullptr && !part->RequiresBuilderOwner()) return CanRequestShipStatus::Ok;
        }
        return CanRequestShipStatus::NoPlayerOwner;
    }
    switch (kind) {
        case ShipKind::Titan:
            Notify(showMessages, u"BuyNoTitanFactory", u"IDS_GAMEMESSAGE_NOTITANFACTORY");
            return CanRequestShipStatus::NoTitanFactories;
        case ShipKind::CapitalShip:
            Notify(showMessages, u"BuyNoCapitalShipFactory", u"IDS_GAMEMESSAGE_NOCAPITALSHIPFACTORY");
            return CanRequestShipStatus::NoCapitalShipFactories;
        case ShipKind::Frigate:
            Notify(showMessages, u"BuyNoFrigateFactory", u"IDS_GAMEMESSAGE_NOFRIGATEFACTORY");
            return CanRequestShipStatus::NoFrigateFactories;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return CanRequestShipStatus::Ok;
    }
}

// Compares the player's capital ship slots with the amount a request needs. A missing player fails
// before the debug switch is looked at, so the switch can't let through a request without a
// player.
bool IShipBuilder::HasAvailableCapitalShipSlots(const IPlayer* player, bool isAlreadyQueued, float needed,
                                                bool showMessages, UISimulationContext::Enum context) {
    if (player == nullptr) return false;
    if (IsSimulationDebugSwitchOn(GetNoSlotRestrictionsToggle())) return true;
    const PlayerEconomyShipSlots& slots = player->shipSlots;
    // The used count is read for the caller's context, so the context must fit the purpose of the
    // question. The production update passes Simulation when it decides whether a queued request
    // may start.
    const float used = static_cast<float>(slots.usedCapitalShipSlotsQueue.GetValue(slots.usedCapitalShipSlots, context));
    // Waiting requests are measured against the real maximum, new ones against the separate
    // maximum for queueing. A player can thus be allowed to queue a ship that can't start yet.
    const float maximum = static_cast<float>(isAlreadyQueued ? slots.maxCapitalShipSlots : slots.maxQueuedCapitalShipSlots);
    const float available = maximum - used;
    // A queued request only needs the used count not to exceed the maximum, and its needed amount
    // isn't read. With a maximum of 4 and 4 used, 0 are left: a queued ship passes, a new one
    // needing 1 is refused. With 3 used, a new titan needing 2 is refused as well.
    const bool ok = isAlreadyQueued ? available >= 0.0f : available >= needed;
    if (!ok) Notify(showMessages, u"BuyNoAvailableCapitalShipSlots", u"IDS_GAMEMESSAGE_NOAVAILABLECAPITALSHIPSLOTS");
    return ok;
}

CanRequestShipStatus::Enum IShipBuilder::CheckSupply(const IPlayer* player, float slotCost, bool isAlreadyQueued,
                                                     bool showMessages, UISimulationContext::Enum context) const {
    // Without a player nothing is available, so then only a request with no slot cost passes,
    // unless the debug switch is on.
    float available = 0.0f;
    if (player != nullptr) {
        const PlayerEconomyShipSlots& s = player->shipSlots;
        // Capital ships, frigates and titans share one supply limit, so the three counts are added
        // before the comparison.
        const float used = s.supplySlotsUsedByCapitalShipsQueue.GetValue(s.supplySlotsUsedByCapitalShips, context) +
                           s.supplySlotsUsedByFrigatesQueue.GetValue(s.supplySlotsUsedByFrigates, context) +
                           s.supplySlotsUsedByTitansQueue.GetValue(s.supplySlotsUsedByTitans, context);
        available = (isAlreadyQueued ? s.maxSupplySlots : s.maxQueuedSupplySlots) - used;
    }
    // An exact fit passes. With a limit of 100 and 90 used, a ship costing 10 is accepted and one
    // costing 11 is refused. When the caller ignores the ship's own cost, the slot cost is 0 and
    // the test only asks that the limit isn't exceeded already.
    if (available >= slotCost || IsSimulationDebugSwitchOn(GetNoSlotRestrictionsToggle())) {
        return CanRequestShipStatus::Ok;
    }
    Notify(showMessages, u"BuyNoAvailableShipSlots", u"IDS_GAMEMESSAGE_NOAVAILABLESHIPSLOTS");
    return CanRequestShipStatus::NotEnoughShipSlots;
}

CanRequestShipStatus::Enum IShipBuilder::CheckResources(const IPlayer* player, const Price& price,
                                                        bool isAlreadyQueued, bool showMessages,
                                                        UISimulationContext::Enum context) const {
    // The price matters only while a request is being made. One that is already queued isn't held
    // up by a lack of resources.
    if (isAlreadyQueued || player == nullptr) return CanRequestShipStatus::Ok;
    if (player->CanAfford(price, showMessages, context)) return CanRequestShipStatus::Ok;
    // CanAfford has already refused and was given the message flag, so these comparisons only
    // choose the status. The first shortage in the order credits, metal, crystal wins: a player
    // short of credits and crystal gets NotEnoughCredits.
    if (price.credits > player->GetResource(Resource::Credits, context)) return CanRequestShipStatus::NotEnoughCredits;
    if (price.metal > player->GetResource(Resource::Metal, context)) return CanRequestShipStatus::NotEnoughMetal;
    if (price.crystal > player->GetResource(Resource::Crystal, context)) return CanRequestShipStatus::NotEnoughCrystal;
    ZV_ASSERT_MSG(false, u"false");
    return CanRequestShipStatus::Ok;
}

// Runs the checks one after another and returns the first failure, so a request with several
// problems reports just one. The order is factories, existing titan, capital ship slots, research,
// supply and resources.
CanRequestShipStatus::Enum IShipBuilder::GetCanRequestShipStatusForTitan(const EntityDefName& titanType,
                                                                         int requestingPlayerIndex,
                                                                         bool isAlreadyQueued, bool showMessages,
                                                                         bool ignoreOwnSlotCost,
                                                                         UISimulationContext::Enum context) const {
    const Price price = GetRequestPrice(titanType, EntityDefName(), EntityDefName(), requestingPlayerIndex, false, context);
    const ShipDefinitionValues values = GetShipDefinitionValues(titanType, ShipKind::Titan);
    const float slotCost = ignoreOwnSlotCost ? 0.0f : values.slotCount;
    // A titan takes two capital ship slots where a capital ship takes one. Like the supply cost,
    // this drops to zero when the caller ignores the ship's own cost.
    const float neededCapitalSlots = ignoreOwnSlotCost ? 0.0f : 2.0f;
    const IPlayer* player = GetPlayer(requestingPlayerIndex);
    // This exemption must come before the factory search: the controlling minor faction needs
    // neither a factory nor research, slots or resources.
    if (player != nullptr && player->GetIndex() > 9 && player->GetIndex() == MinorFactionOwnerIndex(owner)) {
        return CanRequestShipStatus::Ok;
    }
    const CanRequestShipStatus::Enum factories =
        GetFactoryStatus(ShipKind::Titan, requestingPlayerIndex, isAlreadyQueued, showMessages);
    if (factories != CanRequestShipStatus::Ok) return factories;
    ZV_ASSERT_MSG(player != nullptr, u"requestingPlayer != nullptr");
    if (player != nullptr) {
        // CreateShipAtBuilder sets this flag when a titan is made for the player. The test covers
        // queued requests too, so a waiting titan can't start while the flag is set.
        if (player->hasTitan) {
            Notify(showMessages, u"BuyAlreadyHasTitan", u"IDS_GAMEMESSAGE_ALREADYHASTITAN");
            return CanRequestShipStatus::AlreadyHasTitan;
        }
        // Titan supply in use blocks a further new request. Queued requests skip the test, since
        // it is about adding a second titan and not about starting the first.
        if (player->shipSlots.supplySlotsUsedByTitans > 0.0f && !isAlreadyQueued) {
            Notify(showMessages, u"BuyAlreadyHasTitan", u"IDS_GAMEMESSAGE_CANONLYQUEUEONETITAN");
            return CanRequestShipStatus::CanOnlyQueueOneTitan;
        }
        if (!HasAvailableCapitalShipSlots(player, isAlreadyQueued, neededCapitalSlots, showMessages, context)) {
            return CanRequestShipStatus::NotEnoughCapitalShipSlots;
        }
    }
    if (!MeetsResearch(player, values, isAlreadyQueued, showMessages)) return CanRequestShipStatus::ResearchNeeded;
    const CanRequestShipStatus::Enum supply = CheckSupply(player, slotCost, isAlreadyQueued, showMessages, context);
    if (supply != CanRequestShipStatus::Ok) return supply;
    return CheckResources(player, price, isAlreadyQueued, showMessages, context);
}

// Follows the titan check without its one-titan rules, and tests research and supply before the
// capital ship slots. The order decides which reason the player gets when several apply.
CanRequestShipStatus::Enum IShipBuilder::GetCanRequestShipStatusForCapitalShip(
    const EntityDefName& capitalShipType, int requestingPlayerIndex, bool isAlreadyQueued, bool showMessages,
    bool ignoreOwnSlotCost, UISimulationContext::Enum context) const {
    const Price price =
        GetRequestPrice(EntityDefName(), capitalShipType, EntityDefName(), requestingPlayerIndex, false, context);
    const ShipDefinitionValues values = GetShipDefinitionValues(capitalShipType, ShipKind::CapitalShip);
    const float slotCost = ignoreOwnSlotCost ? 0.0f : values.slotCount;
    const IPlayer* player = GetPlayer(requestingPlayerIndex);
    if (player != nullptr && player->GetIndex() > 9 && player->GetIndex() == MinorFactionOwnerIndex(owner)) {
        return CanRequestShipStatus::Ok;
    }
    const CanRequestShipStatus::Enum factories =
        GetFactoryStatus(ShipKind::CapitalShip, requestingPlayerIndex, isAlreadyQueued, showMessages);
    if (factories != CanRequestShipStatus::Ok) return factories;
    if (!MeetsResearch(player, values, isAlreadyQueued, showMessages)) return CanRequestShipStatus::ResearchNeeded;
    const CanRequestShipStatus::Enum supply = CheckSupply(player, slotCost, isAlreadyQueued, showMessages, context);
    if (supply != CanRequestShipStatus::Ok) return supply;
    // The amount stays at one slot even when the ship's own cost is ignored. That makes no
    // difference for a queued request, because the slot check doesn't read the amount then.
    if (!HasAvailableCapitalShipSlots(player, isAlreadyQueued, 1.0f, showMessages, context)) {
        return CanRequestShipStatus::NotEnoughCapitalShipSlots;
    }
    return CheckResources(player, price, isAlreadyQueued, showMessages, context);
}

// The shortest of the three checks: frigates take supply but no capital ship slots, so only
// factories, research, supply and resources can refuse them.
CanRequestShipStatus::Enum IShipBuilder::GetCanRequestShipStatusForFrigate(const EntityDefName& frigateType,
                                                                           int requestingPlayerIndex,
                                                                           bool isAlreadyQueued, bool showMessages,
                                                                           bool ignoreOwnSlotCost,
                                                                           UISimulationContext::Enum context) const {
    const Price price = GetRequestPrice(EntityDefName(), EntityDefName(), frigateType, requestingPlayerIndex, false, context);
    const ShipDefinitionValues values = GetShipDefinitionValues(frigateType, ShipKind::Frigate);
    const float slotCost = ignoreOwnSlotCost ? 0.0f : values.slotCount;
    const IPlayer* player = GetPlayer(requestingPlayerIndex);
    if (player != nullptr && player->GetIndex() > 9 && player->GetIndex() == MinorFactionOwnerIndex(owner)) {
        return CanRequestShipStatus::Ok;
    }
    const CanRequestShipStatus::Enum factories =
        GetFactoryStatus(ShipKind::Frigate, requestingPlayerIndex, isAlreadyQueued, showMessages);
    if (factories != CanRequestShipStatus::Ok) return factories;
    if (!MeetsResearch(player, values, isAlreadyQueued, showMessages)) return CanRequestShipStatus::ResearchNeeded;
    const CanRequestShipStatus::Enum supply = CheckSupply(player, slotCost, isAlreadyQueued, showMessages, context);
    if (supply != CanRequestShipStatus::Ok) return supply;
    return CheckResources(player, price, isAlreadyQueued, showMessages, context);
}

// Goes over all players, not just the old and new owner, because starbases can give other players
// factories here. Requests that no longer have a usable factory are dropped.
void IShipBuilder::OnBuilderOwnerChanged() {
    const int playerCount = GetPlayerEntityCount();
    const IPlanet* planet = owner != nullptr ? owner->GetIPlanetPtr() : nullptr;
    for (int p = 0; p < playerCount; ++p) {
        bool anyRemoved = false;
        // Indexed by the ship kind itself, so the kinds from Titan to Frigate have to stay within
        // 0 to 2.
        bool kindOk[3] = {true, true, true};
        for (int kind = ShipKind::Titan; kind <= ShipKind::Frigate; ++kind) {
            // Asked as for a new request, so a factory still under construction is enough to keep
            // the player's requests. No messages are shown.
            kindOk[kind] = GetFactoryStatus(kind, p, false, false) == CanRequestShipStatus::Ok;
            if (!kindOk[kind]) {
                // Both flags false stand for frigates, the same convention the production update
                // uses.
                RemoveRequestsOfKind(kind == ShipKind::Titan, kind == ShipKind::CapitalShip, p);
                anyRemoved = true;
            }
        }
        if (planet != nullptr && planet->modules != nullptr) {
            for (Entity* module : planet->modules->allModules) {
                const IPlanetModule* part = module->GetIPlanetModulePtr();
                const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
                if (def == nullptr) continue;
                const int role = def->planetModuleRoleType;
                if (role != PlanetModuleRoleType::TITANFACTORY && role != PlanetModuleRoleType::CAPITALSHIPFACTORY &&
                    role != PlanetModuleRoleType::FRIGATEFACTORY) {
                    continue;
                }
                // The production update gives each holder the address of a queue entry, and
                // removing requests can make that address stale. The holders are therefore cleared
                // here, and the next update sets them again for requests in work.
                if (IBuildEffectHolder* holder = module->GetIBuildEffectHolderPtr()) {
                    holder->SetCurrentBuildRequest(nullptr);
                }
            }
        }
        if (anyRemoved) UpdateSlotsUsed(p);
        // Titans don't count here: a player left with only a titan factory still loses the rally
        // target. The index test keeps players beyond the rally point range out.
        if (!kindOk[ShipKind::CapitalShip] && !kindOk[ShipKind::Frigate] && p < kRallyPointCount) {
            SetRallyTarget(p, nullptr);
        }
    }
}

}  // namespace Zorv
