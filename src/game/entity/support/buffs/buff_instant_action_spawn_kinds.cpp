// The instant actions that call in a group of ships from the definition's spawn record of the
// buff's level: at the owner's orbit body, sent to the target or to a random accepted entity of
// the owner's star system, or at every titan of the owner's player. The galaxy's spawn service
// chooses and creates the ships; here they get their player, minor faction, starting hull and
// first order.
#include <algorithm>
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/spawn_ships.h"
#include "game/player/player_entities.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;
using ShipList = std::vector<Entity*>;

constexpr TargetRangeInfo kNoRange = {0.0f, TargetRangeType::None};

Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// The player index of the first spawner's player; -1 (the spawn service's rebels) when it is
// no player entity.
int FirstSpawnerPlayerIndex(const BuffInstantActionParams& params) {
    const IPlayer* player = params.firstSpawnerPlayerOwner != nullptr ? params.firstSpawnerPlayerOwner->GetIPlayerPtr()
                                                                      : nullptr;
    return player != nullptr ? player->GetIndex() : -1;
}

bool Accepts(const BuffInstantAction& def, const BuffInstantActionParams& params, const Entity* target) {
    return def.targetFilter.IsValidTarget(params.firstSpawner, params.firstSpawnerPlayerOwner, params.owner, target, true,
                                          false, kNoRange);
}

}  // namespace

int GetSpawnShipsMinorFactionIndex(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    if (!def.shouldAdoptFirstSpawnersMinorFactionState || params.firstSpawner == nullptr) return -1;
    const IMinorFactionOwned* minorFaction = params.firstSpawner->GetIMinorFactionOwnedPtr();
    return minorFaction != nullptr ? minorFaction->minorFactionPlayerIndex : -1;
}

void ApplySpawnShipsStartingHull(const std::vector<Entity*>& ships, const BuffInstantAction& def) {
    const float minimum = def.spawnShipsMinStartingHullPerc;
    const float maximum = def.spawnShipsMaxStartingHullPerc;
    if (minimum >= 1.0f && maximum >= 1.0f) return;
    if (g_Core == nullptr) return;
    RandomStream& random = g_Core->GetRandomStream(0);
    for (Entity* ship : ships) {
        // One draw per ship, whether or not it can take damage, so every machine draws alike.
        // A minimum above the maximum is reported by the draw.
        const float fraction = random.GetRandomFloat(minimum, maximum);
        IDamage* damage = ship != nullptr ? ship->GetIDamagePtr() : nullptr;
        if (damage == nullptr) continue;
        damage->hullPoints = fraction * damage->GetMaxHullPoints();
        if (damage->hullPoints <= 0.0f) damage->Kill(nullptr, true);
    }
}

namespace {

// The group of the level's record at the orbit body for the player. A level without a record
// (a negative one included) spawns nothing.
void SpawnAtOrbitBody(ShipList& ships, const BuffInstantActionParams& params, const BuffInstantAction& def,
                      Entity* orbitBody, int playerIndex) {
    const int count = def.spawnShips.Size();
    ZV_ASSERT_MSG(params.level < count, u"params.level < def.spawnShips.Size()");
    if (params.level < 0 || params.level >= count) return;
    const SpawnShipsWithInternalFleetPoints& record = def.spawnShips[params.level];
    record.Spawn(&ships, orbitBody, playerIndex, GetSpawnShipsMinorFactionIndex(params, def), record.minFleetPoints,
                 record.maxFleetPoints, 1.0f, def.spawnShipsArrivalDelayTime, def.spawnShipsHyperspaceSpawnType);
    ApplySpawnShipsStartingHull(ships, def);
}

// Every spawned ship that can move goes to the target, close enough to arrive.
void SendShipsToTarget(const ShipList& ships, Entity* target) {
    for (Entity* ship : ships) {
        const IMove* move = ship != nullptr ? ship->GetIMovePtr() : nullptr;
        IOrder* order = ship != nullptr ? ship->GetIOrderPtr() : nullptr;
        if (move == nullptr || order == nullptr) continue;
        order->PushMoveToleranceOrder(target, true, 0, true, move->GetArrivalDistance(target));
    }
}

void PerformSpawnShipsWithTarget(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* orbitBody = OrbitBodyOf(params.owner);
    if (orbitBody == nullptr || !Accepts(def, params, params.target)) return;
    ShipList ships;
    SpawnAtOrbitBody(ships, params, def, orbitBody, FirstSpawnerPlayerIndex(params));
    if (params.target != nullptr) SendShipsToTarget(ships, params.target);
}

void PerformSpawnShipsWithRandomTarget(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    const IChild* child = params.owner->GetIChildPtr();
    if (child == nullptr) return;
    const Entity* star = child->GetStar();
    const IParent* system = star != nullptr ? star->GetIParentPtr() : nullptr;
    if (system == nullptr) return;
    ShipList candidates;
    for (Entity* entity : system->GetChildren()) {
        if (entity != nullptr && Accepts(def, params, entity)) candidates.push_back(entity);
    }
    Entity* target = nullptr;
    if (!candidates.empty() && g_Core != nullptr) {
        const int size = static_cast<int>(candidates.size());
        const int index = Math::FloatToInt(g_Core->GetRandomStream(0).GetRandomFloat() * static_cast<float>(size));
        target = candidates[static_cast<size_t>(std::min(index, size - 1))];
    }
    Entity* orbitBody = OrbitBodyOf(params.owner);
    if (target == nullptr || orbitBody == nullptr) return;
    ShipList ships;
    SpawnAtOrbitBody(ships, params, def, orbitBody, FirstSpawnerPlayerIndex(params));
    SendShipsToTarget(ships, target);
}

void PerformSpawnShipsAtTitan(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* playerEntity = GetPlayerOwner(params.owner);
    const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    const IPlayer* spawner = params.firstSpawnerPlayerOwner != nullptr ? params.firstSpawnerPlayerOwner->GetIPlayerPtr()
                                                                       : nullptr;
    // Both players must exist; the ships are the first spawner's player's.
    if (player == nullptr || spawner == nullptr) return;
    // A copy: spawning may change the player's lists.
    const PlayerEntities::EntityList titans = player->GetEntities().ownedTitans;
    for (Entity* titan : titans) {
        Entity* orbitBody = OrbitBodyOf(titan);
        if (orbitBody == nullptr) continue;
        ShipList ships;
        SpawnAtOrbitBody(ships, params, def, orbitBody, spawner->GetIndex());
    }
}

}  // namespace

bool PerformSpawnShipsKind(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    switch (def.buffInstantActionType) {
        case K::SpawnShipsAtPlanet: {
            Entity* orbitBody = OrbitBodyOf(params.owner);
            if (orbitBody == nullptr) return true;
            ShipList ships;
            SpawnAtOrbitBody(ships, params, def, orbitBody, FirstSpawnerPlayerIndex(params));
            return true;
        }
        case K::SpawnShipsAtPlanetWithTarget:
            PerformSpawnShipsWithTarget(params, def);
            return true;
        case K::SpawnShipsAtPlanetWithRandomTarget:
            PerformSpawnShipsWithRandomTarget(params, def);
            return true;
        case K::SpawnShipsAtTitan:
            PerformSpawnShipsAtTitan(params, def);
            return true;
        default:
            return false;
    }
}

}  // namespace Zorv
