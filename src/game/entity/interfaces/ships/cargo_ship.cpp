/*
 * Runs a ship through an endless trip: find a pickup point, fly to it, turn for home, fly there
 * and start again. Update drives it by switching on state, while the finders, the validity check
 * and the travel test decide when state moves on. A pickup point is taken up on entering Pickup
 * and cleared on leaving it, whereas the home in dropOffModule stays set from trip to trip.
 * lastTardePartnerIndex carries the pickup owner's player index across to the drop-off, where the
 * trade bonus is booked. Random choices draw from core stream 0, so adding, dropping or reordering
 * a draw changes the later results of that stream.
 */
#include "game/entity/interfaces/ships/cargo_ship.h"

#include <algorithm>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "engine/math/math.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/outlaw.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_services.h"
#include "game/entity/interfaces/planets/refinery.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/orders/order_type.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/entity/support/entity_archive.h"
#include "game/player/player_alliance.h"
#include "game/player/player_entities.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

// Without a time system the clock stands at 0, so a ship whose last search time is 0 never gets
// past the search interval.
float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

float SignedFactor(float x) { return x >= 0.0f ? 1.0f + x : 1.0f / (1.0f - x); }

// The whole part of a simulation draw times the count, at most count - 1.
int DrawIndex(int count) {
    ZV_ASSERT_MSG(count > 0, u"rangeSize > 0");
    // An empty range gives -1, which callers either test for or pass to NthOf, where it matches
    // nothing.
    if (count <= 0) return -1;
    const float r = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
    // The cap matters when the draw is 1.0: with count 4 the product is 4, one past the end, and
    // becomes 3. A draw of 0.6 gives 2.4 and so index 2. Without a core the draw is 0 and the
    // first entry is taken.
    return std::min(count - 1, Math::FloatToInt(r * static_cast<float>(count)));
}

// Walks the list from its front, so the cost grows with the index. A negative index or one past
// the end gives null.
template <class EntityList>
Entity* NthOf(const EntityList& list, int index) {
    int i = 0;
    for (Entity* entity : list) {
        if (i++ == index) return entity;
    }
    return nullptr;
}

int IdOf(const Entity* entity) { return entity != nullptr ? entity->GetEntityID() : -1; }

}  // namespace

const Char* ICargoShip::State::ToString(int value) {
    // The array is indexed by the state's value, so its order must follow the enum. The range test
    // below keeps a stray value, such as one read from a save, from indexing outside it.
    static const Char* const kNames[] = {u"FindPickupModule", u"Pickup", u"FindDropoffModule", u"Dropoff"};
    if (value == Invalid) return u"Invalid";
    if (value >= 0 && value < Count) return kNames[value];
    return u"";
}

// The initialiser reads the parameter def_, not the member def: cargoType is declared first in the
// class and is therefore initialised before def.
ICargoShip::ICargoShip(Entity* owner_, const ICargoShipDef* def_)
    : cargoType(def_ != nullptr ? def_->cargoType : CargoType::Invalid), owner(owner_), def(def_) {}

float ICargoShip::GetCargoCapacity() const {
    float capacity = def != nullptr ? def->maxCargoCapacity : 0.0f;
    // An unowned ship has no research to apply and keeps the definition's plain capacity, as does
    // one whose owner has no player part.
    if (IPlayerOwned::GetEntityPlayerOwnerIndex(owner) == -1) return capacity;
    const IPlayer* player = GetEntityOwnerPlayer(owner);
    if (player == nullptr) return capacity;
    const PlayerResearch& research = player->GetResearch();
    // The factors multiply rather than add. A refinery ship with capacity 100, a cargo modifier of
    // 0.2 and a refinery modifier of 0.5 carries 100 x 1.2 x 1.5 = 180.
    capacity *= SignedFactor(research.GetResearchFloatModifier(ResearchFloatModifierType::CargoShipCapacityAdjustment));
    if (cargoType == CargoType::RefineryResources) {
        capacity *= SignedFactor(research.GetResearchFloatModifier(ResearchFloatModifierType::RefineryShipCapacityAdjustment));
    } else if (cargoType == CargoType::TradeCredits) {
        capacity *= SignedFactor(research.GetResearchFloatModifier(ResearchFloatModifierType::TradeGoodsValueAdjustment));
    }
    return capacity;
}

Entity* ICargoShip::FindPickupModule() {
    const float now = Now();
    // The comparison is strict: after a search at second 40, one at 55 is still refused and one at
    // 55.1 runs. Since the stored time starts at 0, a new ship finds nothing during the first 15
    // game seconds.
    if (!(now - lastFindPickupModuleTime > kFindPickupModuleInterval)) return nullptr;
    // The time is stored before the search, so a search that finds nothing also uses up the
    // interval.
    lastFindPickupModuleTime = now;
    switch (cargoType) {
        case CargoType::TradeCredits: return FindTradePortPickupModule();
        case CargoType::RefineryResources: return FindRefineryPickupModule();
        // Diplomacy and Invalid cargo have no pickup search, so such a ship stays in
        // FindPickupModule.
        default: return nullptr;
    }
}

Entity* ICargoShip::FindTradePortPickupModule() {
    const IPlayer* own = GetEntityOwnerPlayer(owner);
    if (own == nullptr) return nullptr;
    // The ship's own player is a candidate even without trade ports, while partners join only when
    // they have some.
    std::vector<const IPlayer*> candidates{own};
    for (const Entity* partner : own->GetAlliance().tradePartnerPlayers) {
        const IPlayer* player = partner != nullptr ? partner->GetIPlayerPtr() : nullptr;
        if (player != nullptr && !player->GetEntities().ownedTradePorts.IsEmpty()) candidates.push_back(player);
    }
    // The player is drawn first and the port second, so the odds are per player, not per port.
    // With one port of its own and one partner owning nine, the ship picks its own port half the
    // time and each partner port once in 18.
    const int chosen = DrawIndex(static_cast<int>(candidates.size()));
    if (chosen < 0) return nullptr;
    const auto& ports = candidates[static_cast<size_t>(chosen)]->GetEntities().ownedTradePorts;
    // Reached when the own player is drawn but has no ports. The test must precede the second
    // draw, because DrawIndex asserts on an empty range.
    if (ports.IsEmpty()) return nullptr;
    return NthOf(ports, DrawIndex(ports.Size()));
}

// LeaveHome reads the home entity, so the home must still exist here unless LeaveHome has already
// run and cleared the pointer.
ICargoShip::~ICargoShip() { LeaveHome(owner); }

void ICargoShip::LeaveHome(Entity* ship) {
    if (dropOffModule == nullptr) return;
    // A home that is neither refinery nor trade port keeps no list to leave.
    if (ship != nullptr) {
        if (IRefinery* refinery = dropOffModule->GetIRefineryPtr()) {
            refinery->GetCargoShipController().RemoveCargoShip(ship);
        } else if (ITradePort* port = dropOffModule->GetITradePortPtr()) {
            port->GetCargoShipController().RemoveCargoShip(ship);
        }
    }
    // Clearing the home makes a repeated call return at once, which keeps the destructor from
    // touching a home that was destroyed after an earlier call.
    dropOffModule = nullptr;
}

Entity* ICargoShip::FindRefineryPickupModule() {
    if (dropOffModule == nullptr) return nullptr;
    IRefinery* refinery = dropOffModule->GetIRefineryPtr();
    ZV_ASSERT_MSG(refinery != nullptr, u"dropoffModule->GetIRefineryPtr() != NULL");
    // The empty test comes before the draw, so a refinery without extractors takes nothing from
    // the random stream.
    if (refinery == nullptr || refinery->resourceExtractors.IsEmpty() || g_Core == nullptr) return nullptr;
    return NthOf(refinery->resourceExtractors, g_Core->GetRandomStream(0).GetRandomIndex(refinery->resourceExtractors.Size()));
}

// Checks the refinery part before the trade-port part, the same order as LeaveHome. The two must
// agree, or a ship could be listed with one controller and removed from another.
CargoShipController* ICargoShip::GetDropoffCargoShipController() const {
    if (dropOffModule == nullptr) return nullptr;
    if (IRefinery* refinery = dropOffModule->GetIRefineryPtr()) return &refinery->GetCargoShipController();
    if (ITradePort* port = dropOffModule->GetITradePortPtr()) return &port->GetCargoShipController();
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

bool ICargoShip::IsPickupModuleValid() const {
    const Entity* moduleOwner = GetPlayerOwner(pickupModule);
    const Entity* shipOwner = GetPlayerOwner(owner);
    const IPlayer* modulePlayer = moduleOwner != nullptr ? moduleOwner->GetIPlayerPtr() : nullptr;
    const IPlayer* shipPlayer = shipOwner != nullptr ? shipOwner->GetIPlayerPtr() : nullptr;
    if (pickupModule == nullptr || modulePlayer == nullptr || shipPlayer == nullptr) return false;
    switch (cargoType) {
        case CargoType::RefineryResources: {
            const IBuildOverTime* build = pickupModule->GetIBuildOverTimePtr();
            // An extractor that changes hands or stops being functional fails here, even when the
            // ship is already on its way.
            return modulePlayer == shipPlayer && build != nullptr &&
                   build->GetFunctionalState() == IBuildOverTime::FunctionalState::Functional;
        }
        case CargoType::TradeCredits: {
            const int mine = shipPlayer->GetIndex();
            const int theirs = modulePlayer->GetIndex();
            // Both players must hold the trade alliance with each other, so one ending its side is
            // enough to close the port. The owner's own ports need no alliance.
            const bool partners = mine == theirs || (shipPlayer->GetAlliance().HasAlliance(theirs, AllianceType::Trade, false) &&
                                                     modulePlayer->GetAlliance().HasAlliance(mine, AllianceType::Trade, false));
            const ITradePort* port = pickupModule->GetITradePortPtr();
            return partners && port != nullptr && port->IsTradeActive();
        }
        default: return false;
    }
}

void ICargoShip::MoveToModule(Entity* module) {
    IOrder* order = owner != nullptr ? owner->GetIOrderPtr() : nullptr;
    if (order == nullptr || module == nullptr) return;
    const ISpatial* moduleSpatial = module->GetISpatialPtr();
    const ISpatial* shipSpatial = owner->GetISpatialPtr();
    // The order is complete once the centres are as close as both radii together: a module of
    // radius 200 and a ship of radius 50 give a tolerance of 250. A missing spatial part counts as
    // radius 0.
    const float tolerance = (moduleSpatial != nullptr ? moduleSpatial->radius : 0.0f) +
                            (shipSpatial != nullptr ? shipSpatial->radius : 0.0f);
    const IOutlaw* outlaw = owner->GetIOutlawPtr();
    const IMinorFactionOwned* minor = owner->GetIMinorFactionOwnedPtr();
    const bool isNPC = (outlaw != nullptr && outlaw->isOutlaw) || (minor != nullptr && minor->minorFactionPlayerIndex != -1);
    order->PushMoveToleranceOrder(module, true, 0, isNPC, tolerance);
}

// The trip ends on whichever comes first, the order running out or the ship coming close enough.
// Pickup accepts any current order as travelling, while Dropoff insists on a first segment with a
// target. A ship with no order part counts as arrived.
bool ICargoShip::IsStillTravellingTo(const Entity* module, bool needsTarget) const {
    const IOrder* order = owner != nullptr ? owner->GetIOrderPtr() : nullptr;
    if (order == nullptr) return false;
    if (needsTarget) {
        const IOrder::OrderSegment* first = order->GetFirstOrderSegment();
        if (first == nullptr || first->m_target == nullptr) return false;
    } else if (order->GetCurrentOrderType() == OrderType::NONE) {
        return false;
    }
    const ISpatial* shipSpatial = owner->GetISpatialPtr();
    // Arrival is a quarter of the ship's own radius: a ship of radius 40 has arrived at a distance
    // of 10 or less.
    const float arrival = shipSpatial != nullptr ? 0.25f * shipSpatial->radius : 0.0f;
    return GetDistanceBetweenEntities(owner, module, true) > arrival;
}

void ICargoShip::UpdateDropoff() {
    if (IsStillTravellingTo(dropOffModule, true)) return;
    // The state changes before the early returns below, so a trip that earns no bonus still lets
    // the ship search again.
    state = State::FindPickupModule;
    const IPlayer* own = GetEntityOwnerPlayer(owner);
    if (lastTardePartnerIndex == -1 || own == nullptr) return;
    const Galaxy* galaxy = owner->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* partnerEntity = players != nullptr ? players->GetPlayer(lastTardePartnerIndex) : nullptr;
    const IPlayer* partner = partnerEntity != nullptr ? partnerEntity->GetIPlayerPtr() : nullptr;
    // A pickup at one of the owner's own modules earns no relationship bonus.
    if (partner == nullptr || partner == own) return;
    PlanetServices* services = PlanetServices::Get();
    if (services == nullptr) return;
    const float amount = g_GameplayConstants != nullptr ? g_GameplayConstants->playerDiplomacyAIDef.tradeBonusRatePerTrip : 0.0f;
    // Each call books one direction of the relationship, so the pair is needed for both players to
    // gain from the trip.
    services->ChangeRelationship(own->GetIndex(), partner->GetIndex(), kRelationshipTradeTrip, amount);
    services->ChangeRelationship(partner->GetIndex(), own->GetIndex(), kRelationshipTradeTrip, amount);
}

void ICargoShip::Update() {
    if (owner == nullptr) return;
    const IDamage* damage = owner->GetIDamagePtr();
    // State and orders are left untouched here, so the trip resumes where it stood once the jump
    // ends.
    if ((damage != nullptr && damage->IsDead) || IHyperspace::GetState(owner) != HyperspaceState::None) return;
    IOrder* order = owner->GetIOrderPtr();
    switch (state) {
        case State::FindPickupModule:
            ZV_ASSERT_MSG(pickupModule == nullptr, u"pickupModule == NULL");
            pickupModule = FindPickupModule();
            if (pickupModule != nullptr) {
                MoveToModule(pickupModule);
                state = State::Pickup;
            } else if (order != nullptr) {
                // Runs on every update without a result, including those refused by the search
                // interval, so other orders do not last while the ship is searching.
                order->ClearOrders(0, true);
            }
            return;
        case State::Pickup:
            // Validity is tested on each update before arrival, so a port lost or a treaty ended
            // in mid-flight cancels the trip at once.
            if (IsPickupModuleValid()) {
                if (IsStillTravellingTo(pickupModule, false)) return;
                // The owner's index must be read before pickupModule is cleared below, as
                // UpdateDropoff has no other record of where the goods came from.
                lastTardePartnerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(pickupModule);
                state = State::FindDropoffModule;
                pickupModule = nullptr;
                return;
            }
            state = State::FindPickupModule;
            pickupModule = nullptr;
            // Without this the ship would keep flying to the rejected module until the next search
            // succeeded.
            if (order != nullptr) order->ClearOrders(0, true);
            return;
        case State::FindDropoffModule:
            // A ship without a home waits in this step and sets off on the first update after it
            // has one.
            if (dropOffModule != nullptr) {
                MoveToModule(dropOffModule);
                state = State::Dropoff;
            }
            return;
        case State::Dropoff:
            UpdateDropoff();
            return;
        default:
            return;
    }
}

void ICargoShip::AddDebugText(DebugTextRender::StringInfoVector& lines) const {
    AddTextLine(lines, u"cargoShipState: %s", State::ToString(state));
    AddTextLine(lines, u"pickupModule: %d", IdOf(pickupModule));
    AddTextLine(lines, u"dropoffModule: %d", IdOf(dropOffModule));
}

void ICargoShip::ReadCargoShipContents(Archive& archive) {
    // Update has no case for Invalid, so a ship whose record lacks a state idles. The cargo type
    // is not read here, since the constructor takes it from the definition.
    state = State::Invalid;
    archive.ReadInt(u"state", state);
    ArchivableEntityPtr(u"pickupModule", &pickupModule).ReadContents(archive);
    ArchivableEntityPtr(u"dropoffModule", &dropOffModule).ReadContents(archive);
    archive.ReadFloat(u"lastFindPickupModuleTime", lastFindPickupModuleTime);
    archive.ReadInt(u"lastTardePartnerIndex", lastTardePartnerIndex);
}

void ICargoShip::WriteCargoShipContents(Archive& archive) const {
    // The keys must match those in ReadCargoShipContents letter for letter, including the spelling
    // of lastTardePartnerIndex.
    archive.WriteInt(u"state", state);
    const Entity* const pickup = pickupModule;
    const Entity* const dropoff = dropOffModule;
    ArchivableEntityPtr(u"pickupModule", &pickup).WriteContents(archive);
    ArchivableEntityPtr(u"dropoffModule", &dropoff).WriteContents(archive);
    archive.WriteFloat(u"lastFindPickupModuleTime", lastFindPickupModuleTime);
    archive.WriteInt(u"lastTardePartnerIndex", lastTardePartnerIndex);
}

void ICargoShip::CheckReferencesAfterLoad() {
    // Trade ports and refineries are accepted by their own parts, so a home need not have a
    // planet-module part. The entity is dereferenced at once, so callers test for null first.
    auto isModule = [](const Entity* entity) {
        return entity->GetIPlanetModulePtr() != nullptr || entity->GetITradePortPtr() != nullptr ||
               entity->GetIRefineryPtr() != nullptr;
    };
    if (pickupModule != nullptr && !isModule(pickupModule)) {
        ZV_ASSERT_MSG(false, u"pickupModule->GetIPlanetModulePtr() != NULL");
        // With the pointer cleared, a ship saved in Pickup fails IsPickupModuleValid on its next
        // update and goes back to searching.
        pickupModule = nullptr;
    }
    if (dropOffModule != nullptr && !isModule(dropOffModule)) {
        ZV_ASSERT_MSG(false, u"dropoffModule->GetIPlanetModulePtr() != NULL");
        dropOffModule = nullptr;
    }
}

bool IsCargoShipEntity(const Entity* entity) {
    const ICargoShip* cargoShip = entity != nullptr ? entity->GetICargoShipPtr() : nullptr;
    // The -1 is CargoType::Invalid: a frigate may have the part and still not be a cargo ship.
    return cargoShip != nullptr && cargoShip->cargoType != -1;
}

}  // namespace Zorv
