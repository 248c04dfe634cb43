/*
 * Queues ship requests, charges and refunds them, and keeps the per-player slot totals and the
 * saved record in step with the queue. The three typed add methods test a request and hand it to
 * AddRequest, which prices it, charges the player, appends it and recounts the slots. Cancelling
 * runs through EraseRequest, which frees the factories building the request, refunds its price and
 * unlinks it; its callers here recount the slots afterwards. A request carries three names, and
 * the valid one decides its kind, so pricing, counting and matching all branch on validity.
 * Predicted requests sit in a separate list that changes counts, and prices that depend on them,
 * in the UI context alone.
 */
#include "game/entity/interfaces/ships/ship_builder.h"

#include <algorithm>

#include "engine/archive/archive_io.h"
#include "engine/archive/checksum.h"
#include "engine/string/string_library.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "game/core/game_session.h"
#include "game/core/game_event_sink.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/ships/titan_def.h"
#include "game/player/player_alliance.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"

#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"

namespace Zorv {

namespace {
// Null means that the built-in MotionProductionServices answers. The pointer is not owned here, so
// an installed object must outlive its use.
ShipProductionServices* g_ProductionServices = nullptr;

// Planet bonus float type 17.
constexpr int kShipBuildCostAdjustment = 17;
}  // namespace

namespace {
// The fleets' and formations' own operations, used unless a test installs others.
class MotionProductionServices : public ShipProductionServices {
public:
    // The list is tested first because its first ship is dereferenced to be passed on its own; an
    // empty list gives null, which callers must expect.
    Entity* CreateFormation(const Galaxy::EntityList& ships) override {
        return ships.IsEmpty() ? nullptr : IFormation::CreateFormation(*ships.Begin(), ships);
    }
    bool AutoJoinFleet(Entity* ship) override { return IFleetMember::TryAutoJoinFleet(ship); }
};
}  // namespace

// Installed services win over the built-in ones. The fallback is a function-local static, built on
// the first call and kept for the rest of the run, so the result is never null.
ShipProductionServices* ShipProductionServices::Get() {
    static MotionProductionServices motion;
    return g_ProductionServices != nullptr ? g_ProductionServices : &motion;
}
// Replaces whatever was installed before; passing null brings the built-in services back.
void ShipProductionServices::Install(ShipProductionServices* services) { g_ProductionServices = services; }


// Looks the definition up and copies its values into one shape for all three kinds. Both the
// requested kind and the definition's own type must agree, so asking for a frigate under a titan's
// name returns the defaults with found false. The prerequisites and nameStringID pointers lead
// into the definition itself and are valid no longer than it is.
ShipDefinitionValues GetShipDefinitionValues(const EntityDefName& name, int kind) {
    ShipDefinitionValues values;
    if (!name.IsValid()) return values;
    const EntitySystem* registry = GetGameEntitySystem();
    const EntityDef* def = registry != nullptr ? registry->GetEntityDefByName(name) : nullptr;
    if (def == nullptr) return values;
    const CapitalShipSharedSection* shared = nullptr;
    if (kind == ShipKind::Titan && def->type == EntityType::Titan) {
        // The type test in the condition is what makes the static_cast valid. The const_cast
        // merely reaches the section through its accessor; nothing is written through it here.
        // Titans and capital ships share this section type, so one block below copies the values
        // of both.
        shared = &const_cast<TitanDef*>(static_cast<const TitanDef*>(def))->GetTitanSection();
    } else if (kind == ShipKind::CapitalShip && def->type == EntityType::CapitalShip) {
        shared = &const_cast<CapitalShipDef*>(static_cast<const CapitalShipDef*>(def))->GetCapitalShipSection();
    } else if (kind == ShipKind::Frigate && def->type == EntityType::Frigate) {
        const IFrigateDefinition& frigate = static_cast<const FrigateDef*>(def)->frigate;
        values.basePrice = frigate.basePrice;
        values.slotCount = frigate.slotCount;
        values.buildTime = frigate.buildTime;
        values.prerequisites = &frigate.prerequisites;
        values.nameStringID = frigate.nameStringID.CStr();
        values.found = true;
        return values;
    }
    if (shared == nullptr) return values;
    values.basePrice = shared->basePrice;
    values.slotCount = shared->slotCount;
    values.buildTime = shared->buildTime;
    values.prerequisites = &shared->prerequisites;
    values.nameStringID = shared->nameStringID.CStr();
    values.found = true;
    return values;
}

// ---------------------------------------------------------------------------------------------
// The rally effect's reference.

void IShipBuilder::ReferenceToRallyEffect::OnEffectDestroyed(EffectWithReference* destroyed) {
    // Compares as the base type, since the caller passes a base pointer. An effect other than the
    // one held leaves the field alone.
    if (effect != nullptr && static_cast<EffectWithReference*>(effect) == destroyed) effect = nullptr;
}

// Detaches before finishing. The field is emptied first, so a call to OnEffectDestroyed during the
// steps below finds nothing to match, and a second ReleaseEffect returns at once.
void IShipBuilder::ReferenceToRallyEffect::ReleaseEffect() {
    if (effect == nullptr) return;
    AttachedEffect* going = effect;
    effect = nullptr;
    // The link runs both ways: the effect must still name this object as its reference before that
    // side is cleared.
    ZV_ASSERT_MSG(going->GetReference() == this, u"this->reference == _reference");
    going->ClearReference();
    going->Finish();
}

// ---------------------------------------------------------------------------------------------
// Construction and the players.

IShipBuilder::IShipBuilder(Entity* owner_) : owner(owner_) {
    for (int i = 0; i < kRallyPointCount; ++i) rallyPoints[i].Clear();
}

// Releases the effect while the whole builder still exists. The destructor of rallyEffect releases
// again later and finds the field already null.
IShipBuilder::~IShipBuilder() {
    m_fakeBuildRequests.clear();
    rallyEffect.ReleaseEffect();
}

// Walks from owner to galaxy to player system and gives null at the first missing link or for a
// negative index. Callers rely on that null: GetRequestPrice then uses unadjusted base prices, and
// UpdateSlotsUsed skips the economy's recount.
IPlayer* IShipBuilder::GetPlayer(int playerIndex) const {
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* player = players != nullptr && playerIndex >= 0 ? players->GetPlayer(playerIndex) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The number of player entities in the galaxy, or 0 without one; GetDebugText uses it as the upper
// bound of the player indices it lists.
int IShipBuilder::GetPlayerEntityCount() const {
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    return galaxy != nullptr ? galaxy->GetEntityListOfType(EntityType::Player).Size() : 0;
}

int IShipBuilder::GetBuilderOwnerIndex() const { return IPlayerOwned::GetEntityPlayerOwnerIndex(owner); }

// A minor faction's player index takes precedence over the ordinary owner; -1 there means that
// none is set and the owner's index is used. Use GetBuilderOwnerIndex where ownership itself
// matters, as the price bonus does.
int IShipBuilder::GetControllingIndex() const {
    const IMinorFactionOwned* minor = owner != nullptr ? owner->GetIMinorFactionOwnedPtr() : nullptr;
    if (minor != nullptr && minor->minorFactionPlayerIndex != -1) return minor->minorFactionPlayerIndex;
    return GetBuilderOwnerIndex();
}

// Searches the two frigate pages of the player's own definition, so the same frigate can give
// different results for different players. An unknown player also gives -1, which matches neither
// page when GetNumRequestsOfKind filters by page.
int IShipBuilder::GetFrigatePage(const EntityDefName& frigateType, int playerIndex) const {
    const IPlayer* player = GetPlayer(playerIndex);
    const IPlayerDef* def = player != nullptr ? player->GetPlayerDef() : nullptr;
    if (def == nullptr) return -1;
    for (int page = 0; page < 2; ++page) {
        for (const EntityDefName& name : def->entities.frigateInfo.pages[page]) {
            if (name == frigateType) return page;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// The queue.

namespace {
// Fills the name slots a request does not use. One shared object is returned by reference, and the
// branches on IsValid depend on a default name testing as not valid.
const EntityDefName& NoName() {
    static const EntityDefName none;
    return none;
}
}  // namespace

// Tests the request, tells the local player when it concerns another player's builder, then queues
// it. The messages are posted only after the test has passed, so a refused titan is not announced.
void IShipBuilder::AddTitanRequest(const EntityDefName& titanType, int requestingPlayerIndex) {
    const bool ok = GetCanRequestShipStatusForTitan(titanType, requestingPlayerIndex, false, false, false,
                                                    UISimulationContext::Simulation) == CanRequestShipStatus::Ok;
    ZV_ASSERT_MSG(ok, u"GetCanRequestShipStatusForTitan(titanType, requestingPlayerIndex, false, false, false, "
                      u"UISimulationContext::Simulation) == CanRequestShipStatus::Ok");
    // A request that does not pass its test is neither paid for nor queued.
    if (!ok) return;
    // The local player hears of titans that others queue here.
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* activeEntity = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* active = activeEntity != nullptr ? activeEntity->GetIPlayerPtr() : nullptr;
    // Nothing is posted when the local player owns this builder. Otherwise an allied requester
    // gives the ally message, and one that is not friendly the enemy message; a requester that is
    // friendly without holding the alliance tested here gives neither.
    if (active != nullptr && GetBuilderOwnerIndex() != active->GetIndex()) {
        const int activeIndex = active->GetIndex();
        if (requestingPlayerIndex != activeIndex && requestingPlayerIndex >= 0 &&
            active->GetAlliance().GetAllianceStatus(requestingPlayerIndex, 4).isAllied) {
            PostGameEvent(u"AllyTitanQueued", u"IDS_GAMEMESSAGE_ALLYTITANQUEUED");
        } else if (requestingPlayerIndex != -1 && !active->GetAlliance().IsFriendlyToPlayer(requestingPlayerIndex)) {
            PostGameEvent(u"EnemyTitanQueued", u"IDS_GAMEMESSAGE_ENEMYTITANQUEUED");
        }
    }
    AddRequest(titanType, NoName(), NoName(), requestingPlayerIndex);
}

// Follows the same path as a titan request without the messages: a failed test returns before
// anything is charged or queued.
void IShipBuilder::AddCapitalShipRequest(const EntityDefName& capitalShipType, int requestingPlayerIndex) {
    const bool ok = GetCanRequestShipStatusForCapitalShip(capitalShipType, requestingPlayerIndex, false, false, false,
                                                          UISimulationContext::Simulation) == CanRequestShipStatus::Ok;
    ZV_ASSERT_MSG(ok, u"GetCanRequestShipStatusForCapitalShip(capitalShipType, requestingPlayerIndex, false, false, "
                      u"false, UISimulationContext::Simulation) == CanRequestShipStatus::Ok");
    if (!ok) return;
    AddRequest(NoName(), capitalShipType, NoName(), requestingPlayerIndex);
}

void IShipBuilder::AddFrigateRequest(const EntityDefName& frigateType, int requestingPlayerIndex) {
    const bool ok = GetCanRequestShipStatusForFrigate(frigateType, requestingPlayerIndex, false, false, false,
                                                      UISimulationContext::Simulation) == CanRequestShipStatus::Ok;
    ZV_ASSERT_MSG(ok, u"GetCanRequestShipStatusForFrigate(frigateType, requestingPlayerIndex, false, false, false, "
                      u"UISimulationContext::Simulation) == CanRequestShipStatus::Ok");
    if (!ok) return;
    AddRequest(NoName(), NoName(), frigateType, requestingPlayerIndex);
}

// Exactly one of the three names is expected to be valid. The order matters: the price is taken
// before the request is appended, because the free first capital ship depends on how many are
// already queued, and the slots are recounted after it so that the new request is included.
void IShipBuilder::AddRequest(const EntityDefName& titanType, const EntityDefName& capitalShipType,
                              const EntityDefName& frigateType, int playerIndex) {
    const Price price = GetRequestPrice(titanType, capitalShipType, frigateType, playerIndex, false,
                                        UISimulationContext::Simulation);
    if (IPlayer* player = GetPlayer(playerIndex)) player->SpendPrice(price, ResourceChangeContext::LostToShipPurchase);
    // Appending keeps the list in order of age, which RemoveRequest relies on to find the newest
    // request.
    shipRequests.emplace_back(titanType, capitalShipType, frigateType, playerIndex);
    UpdateSlotsUsed(playerIndex);
}

// Releases the factories, refunds, and only then unlinks, since both earlier steps still read the
// request. It returns the iterator after the erased one so that a loop can go on. The caller must
// pass the index of the player that made the request and must recount the slots itself.
IShipBuilder::RequestList::iterator IShipBuilder::EraseRequest(RequestList::iterator position, int playerIndex) {
    ShipRequest& request = *position;
    ZV_ASSERT_MSG(request.requestingPlayerIndex != -1, u"requestingPlayerIndex != -1");
    const int kind = request.GetKind();
    if (kind < 0) {
        ZV_ASSERT_MSG(false, u"false");
    } else {
        EntityList factories;
        GetFactories(factories, playerIndex, kind, false);
        for (Entity* factory : factories) {
            IBuildEffectHolder* holder = factory->GetIBuildEffectHolderPtr();
            // Factories hold the address of the request they build. It stays valid while other
            // requests come and go, because std::list does not move its elements, but it would
            // dangle once this one is erased, so it is cleared first.
            if (holder != nullptr && holder->currentBuildRequest == &request) holder->SetCurrentBuildRequest(nullptr);
        }
    }
    // Priced with isCancel set while the request is still in the list; the free capital ship test
    // counts on it being there.
    const Price price = GetRequestPrice(request.titanType, request.capitalShipType, request.frigateType, playerIndex,
                                        true, UISimulationContext::Simulation);
    if (IPlayer* player = GetPlayer(playerIndex)) {
        const PlayerSystem* players = player->GetPlayerSystem();
        const float salvage = players != nullptr ? players->economyOptions.defaultSalvageRefundPercent : 0.0f;
        // The finished share goes in with the price, so the refund depends on how far the ship was
        // built. Without a player system the salvage share is 0.
        player->AddScuttleRefund(price, request.ConstructionPercentage, nullptr, salvage);
    }
    return shipRequests.erase(position);
}

// Keeps overwriting the match until the end of the list, so the last one wins. With A, B, A queued
// by one player, cancelling A removes the third request and leaves the first, which may already be
// under construction.
void IShipBuilder::RemoveRequest(const EntityDefName& titanType, const EntityDefName& capitalShipType,
                                 const EntityDefName& frigateType, int requestingPlayerIndex) {
    auto found = shipRequests.end();
    for (auto it = shipRequests.begin(); it != shipRequests.end(); ++it) {
        if (it->requestingPlayerIndex == requestingPlayerIndex && it->HasTypes(titanType, capitalShipType, frigateType)) {
            found = it;
        }
    }
    if (found == shipRequests.end()) return;
    EraseRequest(found, requestingPlayerIndex);
    UpdateSlotsUsed(requestingPlayerIndex);
}

// Advances through the iterator EraseRequest returns, since the old one is invalid after the
// erase. The slots are recounted once at the end, and not at all when nothing matched.
void IShipBuilder::RemoveRequestsOfKind(bool isTitan, bool isCapitalShip, int playerIndex) {
    bool erased = false;
    for (auto it = shipRequests.begin(); it != shipRequests.end();) {
        if (it->requestingPlayerIndex == playerIndex && it->IsOfKind(isTitan, isCapitalShip)) {
            it = EraseRequest(it, playerIndex);
            erased = true;
        } else {
            ++it;
        }
    }
    if (erased) UpdateSlotsUsed(playerIndex);
}

int IShipBuilder::GetNumTitanRequests(const EntityDefName& titanType, int playerIndex,
                                      UISimulationContext::Enum context) const {
    return GetNumRequests(titanType, NoName(), NoName(), playerIndex, context);
}

int IShipBuilder::GetNumCapitalShipRequests(const EntityDefName& capitalShipType, int playerIndex,
                                            UISimulationContext::Enum context) const {
    return GetNumRequests(NoName(), capitalShipType, NoName(), playerIndex, context);
}

int IShipBuilder::GetNumFrigateRequests(const EntityDefName& frigateType, int playerIndex,
                                        UISimulationContext::Enum context) const {
    return GetNumRequests(NoName(), NoName(), frigateType, playerIndex, context);
}

// The first valid name in the order titan, capital ship, frigate decides what is compared; with no
// valid name the result is 0.
int IShipBuilder::GetNumRequests(const EntityDefName& titanType, const EntityDefName& capitalShipType,
                                 const EntityDefName& frigateType, int playerIndex,
                                 UISimulationContext::Enum context) const {
    int count = 0;
    for (const ShipRequest& request : shipRequests) {
        if (request.requestingPlayerIndex != playerIndex) continue;
        if (titanType.IsValid()) {
            if (request.titanType == titanType) ++count;
        } else if (capitalShipType.IsValid()) {
            if (request.capitalShipType == capitalShipType) ++count;
        } else if (frigateType.IsValid()) {
            if (request.frigateType == frigateType) ++count;
        }
    }
    // Predictions count in the UI context alone, so the simulation sees just the real queue. With
    // two real requests, one predicted addition and one predicted cancellation of the same type
    // give 2 + 1 - 1 = 2.
    if (context == UISimulationContext::UI && MayShowQueuedValues()) {
        for (const FakeRequest& fake : m_fakeBuildRequests) {
            if (fake.playerIndex != playerIndex) continue;
            const bool matches = (titanType.IsValid() && fake.type == titanType) ||
                                 (capitalShipType.IsValid() && fake.type == capitalShipType) ||
                                 (frigateType.IsValid() && fake.type == frigateType);
            if (matches) count += fake.isAdd ? 1 : -1;
        }
    }
    return count;
}

// Counts by kind instead of by name. Frigates need a page, and one found on neither page of the
// player's race is not counted; titans and capital ships ignore the page, which is why
// GetRequestPrice can pass -1.
int IShipBuilder::GetNumRequestsOfKind(bool isTitan, bool isCapitalShip, int playerIndex, int page,
                                       UISimulationContext::Enum context) const {
    const bool isFrigate = !isTitan && !isCapitalShip;
    if (isFrigate) ZV_ASSERT_MSG(page != -1, u"page != -1");
    int count = 0;
    for (const ShipRequest& request : shipRequests) {
        if (request.requestingPlayerIndex != playerIndex || !request.IsOfKind(isTitan, isCapitalShip)) continue;
        if (isFrigate && GetFrigatePage(request.frigateType, playerIndex) != page) continue;
        ++count;
    }
    if (context == UISimulationContext::UI && MayShowQueuedValues() && !isTitan) {
        for (const FakeRequest& fake : m_fakeBuildRequests) {
            if (fake.playerIndex != playerIndex || fake.isCapitalShipOrTitan != isCapitalShip) continue;
            count += fake.isAdd ? 1 : -1;
        }
    }
    return count;
}

// Reports the oldest matching request, the opposite end from the one RemoveRequest cancels. A
// result of 0 can mean a request not yet begun or no request at all.
float IShipBuilder::GetRequestConstructionPercentage(const EntityDefName& titanType,
                                                     const EntityDefName& capitalShipType,
                                                     const EntityDefName& frigateType, int playerIndex) const {
    for (const ShipRequest& request : shipRequests) {
        if (request.requestingPlayerIndex == playerIndex && request.HasTypes(titanType, capitalShipType, frigateType)) {
            return request.ConstructionPercentage;
        }
    }
    return 0.0f;
}

// Builds the price in steps: the definition's base price, the player's cost adjustment, the rules
// of the kind, then the planet's bonus. The same calculation serves charging and refunding, and
// isCancel tells it whether the request concerned is already in the queue.
Price IShipBuilder::GetRequestPrice(const EntityDefName& titanType, const EntityDefName& capitalShipType,
                                    const EntityDefName& frigateType, int playerIndex, bool isCancel,
                                    UISimulationContext::Enum context) const {
    IPlayer* player = GetPlayer(playerIndex);
    Price price;
    // Without a player the base price passes through unchanged.
    const auto adjusted = [&](const Price& base) { return player != nullptr ? player->GetCostAdjustedPrice(base) : base; };
    if (titanType.IsValid()) {
        price = adjusted(GetShipDefinitionValues(titanType, ShipKind::Titan).basePrice);
        if (player != nullptr) {
            // A titan on record as lost costs more with the level it had reached. At level 3 and a
            // modifier of 0.1 per level the factor is 1 + 3 * 0.1 = 1.3; with no record the level
            // is 0 and the factor 1.
            const auto* record = player->GetShipResurrection().FindDeadShipLevelInfo(titanType);
            const float level = record != nullptr ? static_cast<float>(record->level) : 0.0f;
            const float factor = 1.0f + level * GetGameplayConstants().titanData.additionalPriceModifierPerLevel;
            price = Price(price.credits * factor, price.metal * factor, price.crystal * factor);
        }
    } else if (capitalShipType.IsValid()) {
        // Until the player has built a first capital ship, one queued here is free. When adding,
        // the new request is not in the list yet, so the count must be 0; when cancelling it still
        // is, so the count must be 1. With two queued, the first was free and the second paid:
        // cancelling both prices the first cancelled in full at count 2 and the other as free at
        // count 1, so charges and refunds cover the same number of ships.
        const bool isFree = player != nullptr && !player->hasBuiltFirstCapitalShip &&
                            GetNumRequestsOfKind(false, true, playerIndex, -1, context) == (isCancel ? 1 : 0);
        if (!isFree) price = adjusted(GetShipDefinitionValues(capitalShipType, ShipKind::CapitalShip).basePrice);
    } else if (frigateType.IsValid()) {
        price = adjusted(GetShipDefinitionValues(frigateType, ShipKind::Frigate).basePrice);
    }
    const IPlanet* planet = owner != nullptr ? owner->GetIPlanetPtr() : nullptr;
    const int ownerIndex = GetBuilderOwnerIndex();
    // The planet's bonus applies only to the player that owns the builder; others queueing here
    // pay without it. A modifier of -0.1 turns 1000 credits into 900. A star has no planet part
    // and skips this step.
    if (planet != nullptr && planet->bonuses != nullptr && ownerIndex != -1 && ownerIndex == playerIndex) {
        const float factor = 1.0f + planet->bonuses->GetFloatModifier(kShipBuildCostAdjustment);
        price = Price(price.credits * factor, price.metal * factor, price.crystal * factor);
    }
    return price;
}

// ---------------------------------------------------------------------------------------------
// Slots and predicted requests.

void IShipBuilder::UpdateSlotsUsed(int playerIndex) {
    // The arrays cover the first ten player indices, so a higher index is ignored quietly, while a
    // negative one is reported.
    if (playerIndex >= kRallyPointCount) return;
    if (playerIndex < 0) {
        ZV_ASSERT_MSG(false, u"playerIndex != -1");
        return;
    }
    // Counts afresh from zero instead of adding or subtracting one request, so repeated queueing
    // and cancelling cannot build up a rounding error. Two queued frigates of 5 slots each give
    // 10.
    slotsUsedByCapitalShips[playerIndex] = 0.0f;
    slotsUsedByFrigates[playerIndex] = 0.0f;
    slotsUsedByTitans[playerIndex] = 0.0f;
    for (const ShipRequest& request : shipRequests) {
        if (request.requestingPlayerIndex != playerIndex) continue;
        const int kind = request.GetKind();
        const float slots = GetShipDefinitionValues(request.GetTypeName(), kind).slotCount;
        if (kind == ShipKind::Titan) slotsUsedByTitans[playerIndex] += slots;
        if (kind == ShipKind::CapitalShip) slotsUsedByCapitalShips[playerIndex] += slots;
        if (kind == ShipKind::Frigate) slotsUsedByFrigates[playerIndex] += slots;
    }
    // Comes last because the player's recount is to see the new totals, not those from before the
    // change.
    if (IPlayer* player = GetPlayer(playerIndex)) player->RecountShipSlots();
}

// An index outside the arrays or an unknown kind gives 0 instead of reading past the end, so
// callers may ask for any player.
float IShipBuilder::GetSlotsUsed(int kind, int playerIndex) const {
    if (playerIndex < 0 || playerIndex >= kRallyPointCount) return 0.0f;
    switch (kind) {
        case ShipKind::Titan: return slotsUsedByTitans[playerIndex];
        case ShipKind::CapitalShip: return slotsUsedByCapitalShips[playerIndex];
        case ShipKind::Frigate: return slotsUsedByFrigates[playerIndex];
        default: return 0.0f;
    }
}

// Records a prediction without charging anything or touching the real queue. The same prediction
// may be added more than once, and each copy counts.
void IShipBuilder::AddFakeRequest(const EntityDefName& type, int playerIndex, bool isAdd, bool isCapitalShipOrTitan) {
    m_fakeBuildRequests.push_back(FakeRequest{type, playerIndex, isAdd, isCapitalShipOrTitan});
}

// Removes one matching prediction per call, so each addition needs its own removal. The kind flag
// takes no part in the match; type, player and direction must agree with what was added. No match
// is reported and changes nothing.
void IShipBuilder::RemoveFakeRequest(const EntityDefName& type, int playerIndex, bool isAdd, bool) {
    const auto found = std::find_if(m_fakeBuildRequests.begin(), m_fakeBuildRequests.end(), [&](const FakeRequest& f) {
        return f.type == type && f.playerIndex == playerIndex && f.isAdd == isAdd;
    });
    ZV_ASSERT_MSG(found != m_fakeBuildRequests.end(), u"found != m_fakeBuildRequests.End()");
    if (found != m_fakeBuildRequests.end()) m_fakeBuildRequests.erase(found);
}

// ---------------------------------------------------------------------------------------------
// Saved record, checksum and debug text.

namespace {
// A saved rally point beyond the ten a builder keeps: read in step, its target left unresolved.
class DiscardedRallyPoint : public Archivable {
public:
    // The keys and their order must follow those of a kept rally point, since the entry is read
    // merely to move past it. Changing the saved form of RallyPointInfo means changing this too.
    void ReadContents(Archive& archive) override {
        bool useOffset = false;
        archive.ReadBool(u"useRallyOffset", useOffset);
        TargetId target;
        archive.ReadObject(u"rallyTarget", target);
        Vector3 offset;
        archive.ReadVector3(u"rallyOffset", offset);
    }
    void WriteContents(Archive&) override {}

private:
    class TargetId : public Archivable {
    public:
        // Takes the id as a plain number, so no entity is looked up for a point that is about to
        // be dropped.
        void ReadContents(Archive& archive) override {
            int id = -1;
            archive.ReadInt(u"entityID", id);
        }
        void WriteContents(Archive&) override {}
    };
};
}  // namespace

// Reads the keys in the order WriteContents puts them; a key added to one must be added to the
// other at the same place. The slot totals come from the record and are not recounted here.
// Predicted requests and the rally effect are not part of it.
void IShipBuilder::ReadContents(Archive& archive) {
    shipRequests.clear();
    int count = 0;
    ArchiveReader io(archive);
    // Each request holds at least its five keys.
    io.Count(u"shipRequestCount", count, 5);
    // The failure test ends the loop early, so a damaged record does not go on adding requests up
    // to its stated count.
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        ShipRequest request;
        archive.ReadObject(u"shipRequest", request);
        shipRequests.push_back(request);
    }
    archive.ReadObject(u"slotsUsedByTitans", slotsUsedByTitans);
    archive.ReadObject(u"slotsUsedByCapitalShips", slotsUsedByCapitalShips);
    archive.ReadObject(u"slotsUsedByFrigates", slotsUsedByFrigates);
    int rallyCount = kRallyPointCount;
    // The 3 is the least number of keys per entry, matching the three that DiscardedRallyPoint
    // reads.
    io.Count(u"rallyPointInfoCount", rallyCount, 3);
    ZV_ASSERT_MSG(rallyCount == kRallyPointCount, u"elementCount == data->Size()");
    // Every saved entry is read so that the keys after it stay in step; the builder keeps ten,
    // and an entry beyond them resolves no reference.
    for (int i = 0; i < rallyCount && !archive.HasFailed(); ++i) {
        // With 12 saved entries, the first ten fill rallyPoints and the last two go through
        // DiscardedRallyPoint.
        if (i < kRallyPointCount) {
            rallyPoints[i].Clear();
            archive.ReadObject(u"rallyPointInfo", rallyPoints[i]);
        } else {
            DiscardedRallyPoint extra;
            archive.ReadObject(u"rallyPointInfo", extra);
        }
    }
}

void IShipBuilder::WriteContents(Archive& archive) {
    archive.WriteInt(u"shipRequestCount", static_cast<int>(shipRequests.size()));
    for (ShipRequest& request : shipRequests) archive.WriteObject(u"shipRequest", request);
    archive.WriteObject(u"slotsUsedByTitans", slotsUsedByTitans);
    archive.WriteObject(u"slotsUsedByCapitalShips", slotsUsedByCapitalShips);
    archive.WriteObject(u"slotsUsedByFrigates", slotsUsedByFrigates);
    // Written as a constant, so a record made here has as many entries as the reader keeps.
    archive.WriteInt(u"rallyPointInfoCount", kRallyPointCount);
    for (int i = 0; i < kRallyPointCount; ++i) archive.WriteObject(u"rallyPointInfo", rallyPoints[i]);
}

// Adds up the same state that WriteContents saves: requests, slot totals and rally points. The sum
// is unsigned, so overflow wraps around and is harmless. State added to the simulation belongs
// here as well as in the saved record.
uint32_t IShipBuilder::GetCheckSum() const {
    uint32_t sum = 0;
    for (const ShipRequest& request : shipRequests) sum += request.GetCheckSum();
    sum += slotsUsedByTitans.GetCheckSum() + slotsUsedByCapitalShips.GetCheckSum() + slotsUsedByFrigates.GetCheckSum();
    for (int i = 0; i < kRallyPointCount; ++i) sum += rallyPoints[i].GetCheckSum();
    return sum;
}

void IShipBuilder::GetDebugText(std::vector<std::u16string>& lines) const {
    FixedString<512> line;
    line.Format(u"numRequests:%d", static_cast<int>(shipRequests.size()));
    lines.emplace_back(line.CStr());
    for (const ShipRequest& request : shipRequests) {
        // The percentage is widened to double to suit the floating-point format specifier. One
        // line buffer serves for all the text, since emplace_back copies it into a new string
        // before the next Format overwrites it.
        line.Format(u"p%d %s %.2f", request.requestingPlayerIndex, request.GetTypeName().GetName(),
                    static_cast<double>(request.ConstructionPercentage));
        lines.emplace_back(line.CStr());
    }
    const int playerCount = GetPlayerEntityCount();
    for (int p = 0; p < playerCount; ++p) {
        EntityList capitalFactories;
        EntityList frigateFactories;
        GetFactories(capitalFactories, p, ShipKind::CapitalShip, false);
        GetFactories(frigateFactories, p, ShipKind::Frigate, false);
        line.Format(u"p%d CF: %d   FF: %d", p, capitalFactories.Size(), frigateFactories.Size());
        lines.emplace_back(line.CStr());
        // Capital ship factories are listed before frigate factories, as in the summary line above
        // them; a factory found in both lists appears twice.
        for (const EntityList* list : {&capitalFactories, &frigateFactories}) {
            for (const Entity* factory : *list) {
                // A factory without a definition is still listed, with an empty name and its
                // entity id.
                const Char* name = factory->GetDef() != nullptr ? factory->GetDef()->name.GetName() : u"";
                line.Format(u"    %s %d", name, factory->GetEntityID());
                lines.emplace_back(line.CStr());
            }
        }
    }
}

}  // namespace Zorv
