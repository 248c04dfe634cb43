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
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/entity/support/entity_archive.h"
#include "game/player/player_alliance.h"
#include "game/player/player_entities.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

float SignedFactor(float x) { return x >= 0.0f ? 1.0f + x : 1.0f / (1.0f - x); }

// The whole part of a simulation draw times the count, at most count - 1.
int DrawIndex(int count) {
    ZV_ASSERT_MSG(count > 0, u"rangeSize > 0");
    if (count <= 0) return -1;
    const float r = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
    return std::min(count - 1, Math::FloatToInt(r * static_cast<float>(count)));
}

Entity* NthOf(const List<Entity*>& list, int index) {
    int i = 0;
    for (Entity* entity : list) {
        if (i++ == index) return entity;
    }
    return nullptr;
}

int IdOf(const Entity* entity) { return entity != nullptr ? entity->GetEntityID() : -1; }

}  // namespace

const Char* ICargoShip::State::ToString(int value) {
    static const Char* const kNames[] = {u"FindPickupModule", u"Pickup", u"FindDropoffModule", u"Dropoff"};
    if (value == Invalid) return u"Invalid";
    if (value >= 0 && value < Count) return kNames[value];
    return u"";
}

ICargoShip::ICargoShip(Entity* owner_, const ICargoShipDef* def_)
    : cargoType(def_ != nullptr ? def_->cargoType : CargoType::Invalid), owner(owner_), def(def_) {}

float ICargoShip::GetCargoCapacity() const {
    float capacity = def != nullptr ? def->maxCargoCapacity : 0.0f;
    if (IPlayerOwned::GetEntityPlayerOwnerIndex(owner) == -1) return capacity;
    const IPlayer* player = GetEntityOwnerPlayer(owner);
    if (player == nullptr) return capacity;
    const PlayerResearch& research = player->GetResearch();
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
    if (!(now - lastFindPickupModuleTime > kFindPickupModuleInterval)) return nullptr;
    lastFindPickupModuleTime = now;
    switch (cargoType) {
        case CargoType::TradeCredits: return FindTradePortPickupModule();
        // (A refinery ship's pickup points are its home refinery's extractors, with the
        // refinery part.)
        default: return nullptr;
    }
}

Entity* ICargoShip::FindTradePortPickupModule() {
    const IPlayer* own = GetEntityOwnerPlayer(owner);
    if (own == nullptr) return nullptr;
    std::vector<const IPlayer*> candidates{own};
    for (const Entity* partner : own->GetAlliance().tradePartnerPlayers) {
        const IPlayer* player = partner != nullptr ? partner->GetIPlayerPtr() : nullptr;
        if (player != nullptr && !player->GetEntities().ownedTradePorts.IsEmpty()) candidates.push_back(player);
    }
    const int chosen = DrawIndex(static_cast<int>(candidates.size()));
    if (chosen < 0) return nullptr;
    const auto& ports = candidates[static_cast<size_t>(chosen)]->GetEntities().ownedTradePorts;
    if (ports.IsEmpty()) return nullptr;
    return NthOf(ports, DrawIndex(ports.Size()));
}

void ICargoShip::AddDebugText(DebugTextRender::StringInfoVector& lines) const {
    AddTextLine(lines, u"cargoShipState: %s", State::ToString(state));
    AddTextLine(lines, u"pickupModule: %d", IdOf(pickupModule));
    AddTextLine(lines, u"dropoffModule: %d", IdOf(dropOffModule));
}

void ICargoShip::ReadCargoShipContents(Archive& archive) {
    state = State::Invalid;
    archive.ReadInt(u"state", state);
    ArchivableEntityPtr(u"pickupModule", &pickupModule).ReadContents(archive);
    ArchivableEntityPtr(u"dropoffModule", &dropOffModule).ReadContents(archive);
    archive.ReadFloat(u"lastFindPickupModuleTime", lastFindPickupModuleTime);
    archive.ReadInt(u"lastTardePartnerIndex", lastTardePartnerIndex);
}

void ICargoShip::WriteCargoShipContents(Archive& archive) const {
    archive.WriteInt(u"state", state);
    const Entity* const pickup = pickupModule;
    const Entity* const dropoff = dropOffModule;
    ArchivableEntityPtr(u"pickupModule", &pickup).WriteContents(archive);
    ArchivableEntityPtr(u"dropoffModule", &dropoff).WriteContents(archive);
    archive.WriteFloat(u"lastFindPickupModuleTime", lastFindPickupModuleTime);
    archive.WriteInt(u"lastTardePartnerIndex", lastTardePartnerIndex);
}

void ICargoShip::CheckReferencesAfterLoad() {
    auto isModule = [](const Entity* entity) {
        return entity->GetIPlanetModulePtr() != nullptr || entity->GetITradePortPtr() != nullptr ||
               entity->GetIRefineryPtr() != nullptr;
    };
    if (pickupModule != nullptr && !isModule(pickupModule)) {
        ZV_ASSERT_MSG(false, u"pickupModule->GetIPlanetModulePtr() != NULL");
        pickupModule = nullptr;
    }
    if (dropOffModule != nullptr && !isModule(dropOffModule)) {
        ZV_ASSERT_MSG(false, u"dropoffModule->GetIPlanetModulePtr() != NULL");
        dropOffModule = nullptr;
    }
}

bool IsCargoShipEntity(const Entity* entity) {
    const ICargoShip* cargoShip = entity != nullptr ? entity->GetICargoShipPtr() : nullptr;
    return cargoShip != nullptr && cargoShip->cargoType != -1;
}

}  // namespace Zorv
