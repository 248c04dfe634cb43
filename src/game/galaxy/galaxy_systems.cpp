/*
 * Keeps the galaxy's working lists of entities by purpose, such as the dead, the orbiting and the
 * cargo ships, and sets how often the staggered updaters visit theirs. Entities come in through
 * the add methods and leave through the remove methods, several of which act only when the reason
 * is Released. A removal must see the same parts on the entity as the adding did, because those
 * parts pick the list. Many destructors assert that their list is already empty, so entities have
 * to be removed, or the system reset, before it is destroyed. The damage system also feeds deaths
 * to the triggers, and the star system follows setting changes.
 */
#include "game/galaxy/galaxy_systems.h"


#include <algorithm>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbiter.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/support/ships/cargo_ship_controller.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/types/orders/trigger.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/sensor_system_updater.h"

namespace Zorv {

AntiMatterPoolSystem::~AntiMatterPoolSystem() {
    ZV_ASSERT_MSG(m_AntiMatterPoolList.Size() == 0, u"m_AntiMatterPoolList.Size() == 0");
}

AttackSystem::~AttackSystem() { ZV_ASSERT_MSG(m_AttackerList.Size() == 0, u"m_AttackerList.Size() == 0"); }

BombPlanetSystem::~BombPlanetSystem() {
    ZV_ASSERT_MSG(m_BombPlanetEntities.Size() == 0, u"m_BombPlanetEntities.Size() == 0");
}

CannonShellSystem::~CannonShellSystem() { ZV_ASSERT_MSG(cannonShells.Size() == 0, u"cannonShells.Size() == 0"); }

// The fast step reaches each entity once per 250 ticks and the slow step takes one entity per
// tick, so with 400 entities a slow round lasts 400 ticks. The updater keeps only the addresses of
// the callbacks, which must therefore outlive it.
DamageSystem::DamageSystem(Galaxy* galaxy) : GalaxyMemberSystem(galaxy) {
    damageUpdater.fastCallback = &fastCallback;
    damageUpdater.slowCallback = &slowCallback;
    damageUpdater.fastCycleTicks = 250;
    damageUpdater.slowInterval = 1;
    damageUpdater.slowEntityCount = 1;
}

DamageSystem::~DamageSystem() { ZV_ASSERT_MSG(deadEntities.Size() == 0, u"deadEntities.Size() == 0"); }

// Takes an entity whose damage part is already marked dead; null is ignored. The triggers fire on
// every call, even for an entity that is already listed, so a caller must report a death once.
void DamageSystem::AddDeadEntity(Entity* entity) {
    if (entity == nullptr) return;
    // The scenario's death triggers: of this entity, then of its type.
    if (galaxy != nullptr) {
        galaxy->m_triggerSystem.HandleEvent(TriggerEventType::ON_ENTITY_A_DEATH, entity, nullptr);
        galaxy->m_triggerSystem.HandleEvent(TriggerEventType::ON_ENTITYTYPE_DEATH, entity, nullptr);
    }
    // Looked up after the events, so an entity listed while they were handled is seen here and not
    // entered a second time.
    const bool listed = Contains(entity);
    ZV_ASSERT_MSG(!listed, u"!deadEntities.Contains(entity)");
    detachDue = true;
    const IDamage* damage = entity->GetIDamagePtr();
    ZV_ASSERT_MSG(damage != nullptr && damage->IsDead, u"entity->GetIDamagePtr()->IsDead()");
    // The list is changed through deadPositions here, in RemoveDeadEntity and in Reset alike; a
    // direct change to deadEntities would leave the two out of step.
    if (!listed) deadPositions.PushBack(deadEntities, entity);
}

void DamageSystem::RemoveDeadEntity(const Entity* entity) { deadPositions.Remove(deadEntities, const_cast<Entity*>(entity)); }

DamageSystem* GetGalaxyDamageSystem(Galaxy* galaxy) { return galaxy != nullptr ? &galaxy->GetDamageSystem() : nullptr; }

// Forgets the dead without touching the entities themselves. Emptying deadEntities here also
// satisfies the destructor's assertion.
void DamageSystem::Reset() {
    damageUpdater.Clear();
    lastUpdateTime = 0.0f;
    deadPositions.Clear(deadEntities);
    detachDue = true;
}

DynamicsSystem::~DynamicsSystem() {
    ZV_ASSERT_MSG(physicsEntities.size() == 0, u"physicsEntities.size() == 0");
}

void DynamicsSystem::RemoveEntity(Entity* entity, EntityRemovalReason reason) {
    // While the galaxy releases everything, the entity stays listed, so physicsEntities has to be
    // emptied another way before the destructor runs.
    if (galaxy != nullptr && galaxy->IsReleasingAll()) return;
    if (reason != EntityRemovalReason::Released || entity->GetIShipPhysicsPtr() == nullptr) return;
    physicsPositions.Remove(physicsEntities, entity);
}

MoveSystem::~MoveSystem() { ZV_ASSERT_MSG(m_MoveEntityList.Size() == 0, u"m_MoveEntityList.Size() == 0"); }

OrbitSystem::~OrbitSystem() {
    ZV_ASSERT_MSG(m_orbitersAffectedByGravity.Size() == 0, u"m_orbitersAffectedByGravity.Size() == 0");
    ZV_ASSERT_MSG(m_orbitBodies.Size() == 0, u"m_orbitBodies.Size() == 0");
    ZV_ASSERT_MSG(m_shipsInHyperspace.Size() == 0, u"m_shipsInHyperspace.Size() == 0");
}

// One entity can enter both lists, as when a body that orbits under gravity is itself an orbit
// body. Nothing here guards against duplicates, so each entity should be added once.
void OrbitSystem::AddEntity(Entity* entity) {
    if (IOrbiter* orbiter = entity->GetIOrbiterPtr()) {
        if (orbiter->IsAffectedByGravity()) m_orbitersAffectedByGravity.PushBack(entity);
    }
    if (entity->GetIOrbitBodyPtr() != nullptr) m_orbitBodies.PushBack(entity);
}

void OrbitSystem::RemoveEntity(Entity* entity) {
    if (IOrbiter* orbiter = entity->GetIOrbiterPtr()) {
        // The answer must still be the one given in AddEntity: an orbiter that has since stopped
        // being affected by gravity would stay in the list.
        if (orbiter->IsAffectedByGravity()) m_orbitersAffectedByGravity.RemoveIfPresent(entity);
    }
    // Done before the loop below, so a departing body is no longer among those whose incoming
    // ships are searched.
    m_orbitBodies.RemoveIfPresent(entity);
    if (entity->GetIHyperspacePtr() != nullptr) {
        m_shipsInHyperspace.RemoveIfPresent(entity);
        // A ship that leaves the galaxy in the middle of a jump is no longer on its way to
        // anywhere: the body it was bound for would otherwise go with it still listed.
        for (Entity* body : m_orbitBodies) {
            if (IOrbitBody* part = body->GetIOrbitBodyPtr()) part->GetIncomingHyperspacers().RemoveIfPresent(entity);
        }
    }
}

// A ship is listed at most once: a second call is reported by the assertion and changes nothing.
void OrbitSystem::AddShipInHyperspace(Entity* ship) {
    const bool listed = m_shipsInHyperspace.Contains(ship);
    ZV_ASSERT_MSG(!listed,
                  u"Algorithm::Find(m_shipsInHyperspace.ConstBegin(), m_shipsInHyperspace.ConstEnd(), ship) == "
                  u"m_shipsInHyperspace.ConstEnd()");
    if (!listed) m_shipsInHyperspace.PushBack(ship);
}

// Expects a listed ship and asserts otherwise, unlike RemoveEntity, which also handles ships that
// are not jumping and so removes quietly.
void OrbitSystem::RemoveShipInHyperspace(Entity* ship) {
    const bool listed = m_shipsInHyperspace.Contains(ship);
    ZV_ASSERT_MSG(listed, u"i != m_shipsInHyperspace.End()");
    if (listed) m_shipsInHyperspace.RemoveIfPresent(ship);
}

OrderSystem::~OrderSystem() { ZV_ASSERT_MSG(m_orderList.Size() == 0, u"m_orderList.Size() == 0"); }

// The slow step takes one orbit body every 10 ticks, so 30 bodies need 300 ticks for a full round.
SensorSystem::SensorSystem(Galaxy* galaxy) : GalaxyMemberSystem(galaxy) {
    orbitBodyUpdater.slowInterval = 10;
    orbitBodyUpdater.slowEntityCount = 1;
    orbitBodyUpdater.fastCycleTicks = 1;
    orbitBodyUpdater.slowCallback = &GetPlayerOrbitBodyInfoUpdater();
}

SensorSystem::~SensorSystem() { ZV_ASSERT_MSG(m_Entities.Size() == 0, u"m_Entities.Size() == 0"); }

void SensorSystem::Reset() {
    m_Entities.Clear();
    potentiallyVisibleEntities.Clear();
    forgottenEntities.clear();
    visibleNodes.clear();
    // Must fall together with the list: an empty visibleNodes with the flag still set would read
    // as a known result of no visible nodes.
    visibleNodesKnown = false;
    orbitBodyUpdater.Clear();
    lastUpdateFrame = 0;
}

// The array is sized by UpdaterCount. A new kind without a name leaves a null at the end, while a
// surplus name does not compile.
const Char* const AIUpdateSystem::kUpdaterNames[UpdaterCount] = {
    u"moduleUpdater",  u"starBaseUpdater", u"capitalShipUpdater", u"titanUpdater",
    u"frigateUpdater", u"spaceMineUpdater", u"squadUpdater",      u"fighterUpdater",
    u"planetAIUpdater", u"planetOrderAIUpdater", u"normalPlayerUpdater", u"allPlayerUpdater",
};

AIUpdateSystem::AIUpdateSystem(Galaxy* galaxy) : GalaxyMemberSystem(galaxy) {
    // Every ship, structure and planet: the fast order step once per 50 ticks, the slow one
    // for one entity per tick.
    for (Updater kind : {CapitalShipUpdater, FrigateUpdater, PlanetOrderAIUpdater, SquadUpdater, ModuleUpdater,
                         StarBaseUpdater, TitanUpdater, SpaceMineUpdater}) {
        EntityStaggerUpdater& updater = updaters[kind];
        updater.fastCycleTicks = 50;
        updater.fastCallback = &fastOrder;
        updater.slowInterval = 1;
        updater.slowEntityCount = 1;
        updater.slowCallback = &slowOrder;
    }
    // Fighters keep the pace of the ships above but run their own callbacks instead of the order
    // steps.
    EntityStaggerUpdater& fighters = updaters[FighterUpdater];
    fighters.fastCycleTicks = 50;
    fighters.fastCallback = &fastFighter;
    fighters.slowInterval = 1;
    fighters.slowEntityCount = 1;
    fighters.slowCallback = &slowFighter;
    // One planet every 5 ticks: with 20 planets each one gets its turn every 100 ticks. The order
    // steps of planets run apart from this, in PlanetOrderAIUpdater.
    EntityStaggerUpdater& planets = updaters[PlanetAIUpdater];
    planets.slowInterval = 5;
    planets.slowEntityCount = 1;
    planets.slowCallback = &slowPlanet;
    // One player every 5000 ticks, so with ten players in the updater each one's turn comes round
    // after 50000 ticks.
    EntityStaggerUpdater& normalPlayers = updaters[NormalPlayerUpdater];
    normalPlayers.slowInterval = 5000;
    normalPlayers.slowEntityCount = 1;
    normalPlayers.slowCallback = &allianceOffers;
    EntityStaggerUpdater& allPlayers = updaters[AllPlayerUpdater];
    allPlayers.fastCycleTicks = 1000;
    allPlayers.fastCallback = &playerUpdate;
}

AIUpdateSystem::~AIUpdateSystem() = default;

// Fills out with the updaters for an entity and returns how many entries are set; the rest of out
// stays uninitialized. The first matching part decides, so the order of the tests matters for an
// entity with several parts. AddEntity and RemoveEntity both rely on it, so its answer must not
// change while the entity is listed.
int AIUpdateSystem::Choose(Entity* entity, Updater out[2]) const {
    if (entity->GetIPlanetModulePtr() != nullptr) {
        out[0] = ModuleUpdater;
        return 1;
    }
    if (entity->GetIStarBasePtr() != nullptr) {
        out[0] = StarBaseUpdater;
        return 1;
    }
    if (entity->GetITitanPtr() != nullptr) {
        out[0] = TitanUpdater;
        return 1;
    }
    if (entity->GetISpaceMinePtr() != nullptr) {
        out[0] = SpaceMineUpdater;
        return 1;
    }
    if (entity->GetICapitalShipPtr() != nullptr) {
        out[0] = CapitalShipUpdater;
        return 1;
    }
    if (entity->GetIFrigatePtr() != nullptr) {
        out[0] = FrigateUpdater;
        return 1;
    }
    if (entity->GetIPlanetPtr() != nullptr) {
        out[0] = PlanetAIUpdater;
        out[1] = PlanetOrderAIUpdater;
        return 2;
    }
    if (entity->GetISquadPtr() != nullptr) {
        out[0] = SquadUpdater;
        return 1;
    }
    if (entity->GetIFighterPtr() != nullptr) {
        out[0] = FighterUpdater;
        return 1;
    }
    if (IPlayer* player = entity->GetIPlayerPtr()) {
        out[0] = AllPlayerUpdater;
        // Indices 0 to 9 also join the normal players; a player with index 10 is updated only
        // through AllPlayerUpdater.
        if (player->GetIndex() <= 9) {
            out[1] = NormalPlayerUpdater;
            return 2;
        }
        return 1;
    }
    return 0;
}

void AIUpdateSystem::AddEntity(Entity* entity) {
    Updater chosen[2];
    const int count = Choose(entity, chosen);
    for (int i = 0; i < count; ++i) updaters[chosen[i]].Add(entity);
}

void AIUpdateSystem::RemoveEntity(Entity* entity, EntityRemovalReason reason) {
    // Entries skipped during a full release remain in the updaters until Clear drops them.
    if (galaxy != nullptr && galaxy->IsReleasingAll()) return;
    if (reason != EntityRemovalReason::Released) return;
    Updater chosen[2];
    const int count = Choose(entity, chosen);
    for (int i = 0; i < count; ++i) updaters[chosen[i]].Remove(entity);
}

void AIUpdateSystem::Clear() {
    for (EntityStaggerUpdater& updater : updaters) {
        updater.Clear();
    }
}

DebrisSystem::DebrisSystem(Galaxy* galaxy) : GalaxyMemberSystem(galaxy) {
    debrisUpdater.fastCallback = &debrisCallback;
    debrisUpdater.fastCycleTicks = 10;
    debrisUpdater.slowInterval = 1;
}

DebrisSystem::~DebrisSystem() = default;

SpatialSystem::~SpatialSystem() {
    ZV_ASSERT_MSG(m_Entities.Size() == 0, u"m_Entities.Size() == 0");
}

// The entity enters both lists, and RemoveEntity takes it out of both. Removal ignores entities
// with no spatial part, so only those that have one belong here.
void SpatialSystem::AddEntity(Entity* entity) {
    positions.PushBack(m_Entities, entity);
    queuePositions.PushBack(queue, entity);
}

void SpatialSystem::RemoveEntity(Entity* entity, EntityRemovalReason reason) {
    if (reason != EntityRemovalReason::Released || entity->GetISpatialPtr() == nullptr) return;
    positions.Remove(m_Entities, entity);
    queuePositions.Remove(queue, entity);
}

SoundPositionSystem::~SoundPositionSystem() {
    ZV_ASSERT_MSG(m_SoundEntityList.Size() == 0, u"m_SoundEntityList.Size() == 0");
}

SquadSystem::~SquadSystem() { ZV_ASSERT_MSG(squadOwners.Size() == 0, u"squadOwners.Size() == 0"); }

CargoSystem::~CargoSystem() { ZV_ASSERT_MSG(cargoShips.Size() == 0, u"cargoShips.Size() == 0"); }

// The first block handles a departing ship and needs the reason Released; the rest handles a
// departing module and runs for any reason.
void CargoSystem::RemoveEntity(Entity* entity, EntityRemovalReason reason) {
    if (reason == EntityRemovalReason::Released) {
        if (ICargoShip* cargo = entity->GetICargoShipPtr()) {
            // A ship with cargo type -1 is not looked for in the list, but it still leaves its
            // home below.
            if (cargo->cargoType != -1) cargoShips.RemoveIfPresent(entity);
            // Its home no longer counts it (nor sums it into its checksum) and may replace it.
            cargo->LeaveHome(entity);
        }
    }
    // A module that trades or refines: the ships delivering to it leave its fleet and go with
    // it, the ships collecting from it lose their orders. Any other planet module (a refinery
    // ship collects at an extractor) is let go by the ships collecting from it the same way,
    // so no trip keeps a module that is gone.
    if (entity->GetITradePortPtr() == nullptr && entity->GetIRefineryPtr() == nullptr &&
        entity->GetIPlanetModulePtr() == nullptr) {
        return;
    }
    for (Entity* ship : cargoShips) {
        ICargoShip* cargo = ship->GetICargoShipPtr();
        if (cargo == nullptr) continue;
        // Tested first, so a ship that has the module as both drop-off and pickup is treated as
        // delivering and dies with it.
        if (cargo->dropOffModule == entity) {
            // The fleet is fetched while dropOffModule is still set, and the link is cut before
            // the kill, so whatever the death sets off no longer finds the departing module
            // through this field.
            if (CargoShipController* fleet = cargo->GetDropoffCargoShipController()) fleet->RemoveCargoShip(ship);
            cargo->dropOffModule = nullptr;
            if (IDamage* damage = ship->GetIDamagePtr()) damage->Kill(nullptr, true);
        } else if (cargo->pickupModule == entity) {
            // Cleared before the orders, so the module is already forgotten when ClearOrders runs.
            cargo->pickupModule = nullptr;
            if (IOrder* order = ship->GetIOrderPtr()) order->ClearOrders(0, true);
        }
    }
}

PlanetModuleSystem::~PlanetModuleSystem() { ZV_ASSERT_MSG(allModules.Size() == 0, u"allModules.Size() == 0"); }

// Groups the event types into the vectors that hold their triggers: type 4, for example, goes to
// vector 2, together with 3 and 5. A new event type needs a case here, or its triggers are
// reported and never listed.
int TriggerSystem::VectorOfType(int type) {
    switch (type) {
        case 0: return 0;
        case 1:
        case 2: return 1;
        case 3:
        case 4:
        case 5: return 2;
        case 6:
        case 7: return 3;
        // A trigger whose event is not set yet (-1) belongs to no vector; anything else is
        // not a trigger event.
        case -1: return -1;
        default: ZV_ASSERT_MSG(false, u"false"); return -1;
    }
}

void TriggerSystem::AddTrigger(Entity* trigger, int type) {
    const int vector = VectorOfType(type);
    if (vector >= 0) GetVector(vector).push_back(trigger);
}

// Searches every vector because the caller gives no type. It also removes repeated entries, keeps
// the order of the others, and does nothing for a trigger that is not listed.
void TriggerSystem::RemoveTrigger(Entity* trigger) {
    for (int v = 0; v < kVectorCount; ++v) {
        std::vector<Entity*>& vector = GetVector(v);
        vector.erase(std::remove(vector.begin(), vector.end(), trigger), vector.end());
    }
}

void TriggerSystem::Clear() {
    for (int v = 0; v < kVectorCount; ++v) GetVector(v).clear();
}

// A plain unsigned sum that wraps on overflow. It does not depend on the order of the triggers, so
// two galaxies that list the same triggers in a different order agree.
uint32_t TriggerSystem::ComputeCheckSum() const {
    uint32_t sum = 0;
    for (int v = 0; v < kVectorCount; ++v) {
        for (Entity* entity : GetVector(v)) {
            if (const ITrigger* trigger = entity->GetITriggerPtr()) sum += Trigger::GetCheckSum(*trigger);
        }
    }
    return sum;
}

namespace {
constexpr int kUseColoredSkyboxSetting = 103;
constexpr int kUseDeepSpaceSkyboxSetting = 104;
}  // namespace

// Registers once however often it is called. With no settings yet the flag stays false, so a later
// call can still succeed. The settings receive this object's address, so
// UnregisterSettingsCallback must run before the object goes.
void StarSystem::RegisterSettingsCallback() {
    if (isSettingsCallback || g_Settings == nullptr) return;
    g_Settings->AddCallback(this);
    isSettingsCallback = true;
}

void StarSystem::UnregisterSettingsCallback() {
    if (!isSettingsCallback) return;
    if (g_Settings != nullptr) g_Settings->RemoveCallback(this);
    // Cleared even when the settings are already gone, so a later registration with new settings
    // is possible.
    isSettingsCallback = false;
}

// Acts on the two skybox settings only. Without a galaxy there are no stars to refresh, so the
// change is passed over.
void StarSystem::OnSettingChanged(int index) {
    if (index != kUseColoredSkyboxSetting && index != kUseDeepSpaceSkyboxSetting) return;
    Galaxy* galaxy = GetGalaxy();
    if (galaxy == nullptr) return;
    for (Entity* entity : galaxy->GetEntityListOfType(EntityType::Star)) {
        IStar* star = entity != nullptr ? entity->GetIStarPtr() : nullptr;
        if (star == nullptr) continue;
        // The choice comes before the load, so that LoadSkybox works from the new setting and not
        // from the earlier choice.
        star->ChooseSkybox(false);
        star->LoadSkybox();
    }
}

}  // namespace Zorv
