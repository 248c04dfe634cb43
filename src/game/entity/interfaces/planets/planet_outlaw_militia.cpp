// The outlaw militia of a planet: how much fleet supply it should have, when a new group
// jumps in, which neighbouring planet it raids and the standing orders of its ships.
#include <algorithm>
#include <vector>

#include "engine/core/core.h"
#include "engine/datastructures/shuffle.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/time/time_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/planets/outlaw_spawn_timing.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/entity/support/spawn_ships.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_economy.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// Stream 0 serves the spawn choice, the target draw and the homing distances alike. Each draw
// advances it, so adding, dropping or reordering one shifts the values that later draws get.
RandomStream* SimulationRandom() { return g_Core != nullptr ? &g_Core->GetRandomStream(0) : nullptr; }

// The value on the line through the two points, kept between their two y.
float LineAndClamp(float x1, float y1, float x2, float y2, float x) {
    // The line may fall as x grows, so the two y are sorted before std::clamp, which needs its
    // lower bound first. With the points (10, 1) and (50, 2), x = 30 gives 1.5, while x = 80 gives
    // 2.75 and is cut to 2.
    const float v = OutlawSpawnTiming::LineThroughPoints(x1, y1, x2, y2, x);
    return std::clamp(v, std::min(y1, y2), std::max(y1, y2));
}

// An index over n items from one draw: min(truncate(r × n), n − 1).
int DrawIndex(RandomStream& random, int n) {
    ZV_ASSERT_MSG(n > 0, u"rangeSize > 0");
    // An empty range yields -1, which a caller must rule out before indexing with the result.
    if (n <= 0) return -1;
    const float r = random.GetRandomFloat(0.0f, 1.0f);
    // With n = 4, r = 0.6 gives 2.4 and so index 2; r = 1 would give 4, one past the end, and is
    // brought back to 3.
    return std::min(Math::FloatToInt(r * static_cast<float>(n)), n - 1);
}

const IPlayer* PlayerOf(const PlayerSystem* players, int index) {
    Entity* entity = players != nullptr && index != -1 ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

bool IsNormalPlayerIndex(int index) { return index >= 0 && index < PlayerSetup::MaxNormalPlayerCount; }

bool HasAnyTarget(Entity* ship) {
    const IAttacker* attacker = ship->GetIAttackerPtr();
    return attacker != nullptr && (attacker->GetUserTarget() != nullptr || attacker->GetAITarget() != nullptr ||
                                   attacker->GetTauntTarget() != nullptr);
}

bool IsIdle(Entity* ship) {
    const IOrder* order = ship->GetIOrderPtr();
    // A ship without an order part counts as having no order. The target test is separate because
    // a ship may have a target while no order runs, and it must not be called home then.
    return (order == nullptr || order->GetCurrentOrderType() == OrderType::NONE) && !HasAnyTarget(ship);
}

// The record of the orbit body that the player keeps counts attackable enemies there.
bool HasAttackableEnemies(const Entity* orbitBody, int playerIndex) {
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    const PlayerOrbitBodyInfo* record = body != nullptr ? body->GetPlayerOrbitBodyInfos().Find(playerIndex) : nullptr;
    // Without a record the player knows of no enemies there, so the answer is the same as for an
    // empty list.
    return record != nullptr && !record->attackableEnemyChildren.IsEmpty();
}

// The fleet supply a ship takes: its titan, capital-ship or frigate definition's "slotCount".
float SupplyOf(const Entity* ship) {
    const EntityDef* def = ship->GetDef();
    if (def == nullptr) return 0.0f;
    // Any type other than titan and capital ship is looked up as a frigate.
    const int kind = def->type == EntityType::Titan         ? ShipKind::Titan
                     : def->type == EntityType::CapitalShip ? ShipKind::CapitalShip
                                                            : ShipKind::Frigate;
    return GetShipDefinitionValues(def->name, kind).slotCount;
}

// The first listed entity owned by an existing militia player; -1 when none is.
int FirstMilitiaOwner(const Galaxy::EntityList& entities, const PlayerSystem* players) {
    for (const Entity* entity : entities) {
        const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
        const IPlayer* player = PlayerOf(players, index);
        if (player != nullptr && player->GetNPCType() == NPCType::Militia) return index;
    }
    return -1;
}

}  // namespace

// Compares the supply the militia should have with what it has, spawns a group if one is due, then
// settles the target and gives orders. The last two steps run even when the planet may not spawn.
// With no spawn options the whole update is skipped, standing orders included.
void IPlanet::UpdateOutlaws() {
    if (g_GameplayConstants == nullptr || m_entity == nullptr) return;
    const DriftmarchData& data = g_GameplayConstants->driftmarchData;
    // 1. Nothing to spawn from.
    if (data.outlawSpawnShipsOptions.empty()) return;
    Galaxy* galaxy = m_entity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;

    // 2. The supply the militia should have.
    float maxPopulation = 0.0f;
    if (planetUpgrade != nullptr) {
        PlanetPopulationInfo info;
        planetUpgrade->GetPopulationInfo(info);
        maxPopulation = info.maxPopulation;
    }
    const float popSupply = data.maxFleetSupplyPerPlanetPopulation * maxPopulation;
    const float planetCount =
        galaxy != nullptr ? static_cast<float>(galaxy->GetEntityListOfType(EntityType::Planet).Size()) : 0.0f;
    const float planetScalar = LineAndClamp(data.planetsAtMinFleetSupplyScalar, data.minPlanetsFleetSupplyScalar,
                                            data.planetsAtMaxFleetSupplyScalar, data.maxPlanetsFleetSupplyScalar,
                                            planetCount);
    float strongest = 0.0f;
    // The largest supply limit of a single normal player counts, not the sum and not the ships
    // actually built. Empty player places are passed over.
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (const IPlayer* player = PlayerOf(players, i)) {
            strongest = std::max(strongest, player->GetEconomy().shipSlots.maxSupplySlots);
        }
    }
    const float supplyScalar = LineAndClamp(data.fleetSupplyMin, data.fleetSupplyScalarAtMinFleetSupply,
                                            data.fleetSupplyMax, data.fleetSupplyScalarAtMaxFleetSupply, strongest);
    // With a base of 100, 0.1 supply per head for 500 people, and scalars of 1.5 and 2, the budget
    // is (100 + 50) × 1.5 × 2 = 450.
    const float budget = (data.baseFleetCapacity + popSupply) * planetScalar * supplyScalar;

    // 3. The supply the militia has, and the part of it at this planet.
    float total = 0.0f;
    // The total decides whether more ships may come; the part at home decides whether the militia
    // raids. Ships out on a raid thus still use up budget.
    float here = 0.0f;
    for (const Entity* ship : outlawShips) {
        const float supply = SupplyOf(ship);
        total += supply;
        const IChild* child = ship->GetIChildPtr();
        if (child != nullptr && child->GetParent() == m_entity) here += supply;
    }

    // 4.-5. Whether this planet may spawn at all.
    const int ownerIndex = GetOwnerIndex();
    const IPlayer* owner = PlayerOf(players, ownerIndex);
    const bool pirateOwned = owner != nullptr && owner->GetNPCType() == NPCType::PirateRaider;
    const bool colonizable = planetDefinition != nullptr && planetDefinition->isColonizable;
    const bool homePlanet = owner != nullptr && owner->GetEntities().homePlanet == m_entity;
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    RandomStream* random = SimulationRandom();
    // Only a colonizable planet that is unowned or held by a normal player qualifies, and never
    // its owner's home planet. The spawn time is moved on only inside this branch, so waiting for
    // the other conditions does not postpone it here.
    if (colonizable && !homePlanet && !pirateOwned && (owner == nullptr || IsNormalPlayerIndex(ownerIndex)) &&
        now >= nextOutlawSpawnTime) {
        // 6. The spawn is due: it moves on and a new target is drawn, whether ships come or not.
        ScheduleNextOutlawSpawn();
        UpdateOutlawTargetPlanet(true);
        // Only the supply already held is tested, so a group may carry the total past the budget:
        // with 300 allowed and 290 held, one still comes.
        if (budget > total && random != nullptr) {
            // The owner of the planet also owns the new ships. On an unowned planet a militia
            // already present is preferred, ships before modules, so that newcomers join it; only
            // then is a random militia player taken.
            int spawner = ownerIndex;
            if (spawner == -1) {
                const IParent* parent = m_entity->GetIParentPtr();
                if (parent != nullptr) spawner = FirstMilitiaOwner(parent->GetCapitalShipsAndFrigatesAndStarBases(), players);
                if (spawner == -1 && modules != nullptr) spawner = FirstMilitiaOwner(modules->allModules, players);
                if (spawner == -1 && players != nullptr) {
                    Entity* militia = players->GetRandomMilitiaPlayer();
                    const IPlayer* player = militia != nullptr ? militia->GetIPlayerPtr() : nullptr;
                    if (player != nullptr) spawner = player->GetIndex();
                }
            }
            const int optionCount = static_cast<int>(data.outlawSpawnShipsOptions.size());
            int k = -1;
            // Without a spawner there is no race to match, so the draw runs over all options.
            if (spawner == -1 || data.outlawSpawnShipsType == DriftmarchData::OutlawSpawnShipsType::Random) {
                k = DrawIndex(*random, optionCount);
            } else {
                Entity* race = players != nullptr ? players->GetPlayer(spawner) : nullptr;
                ZV_ASSERT_MSG(race != nullptr, u"race != nullptr");
                if (race != nullptr && race->GetDef() != nullptr) {
                    // Holds positions in the options list, so the draw over it needs a second
                    // lookup. If options 0 and 2 fit the race, a draw of 1 picks option 2. If none
                    // fits, any option may come.
                    std::vector<int> matching;
                    for (int i = 0; i < optionCount; ++i) {
                        // The name comparison looks at the definition indices when both are known.
                        if (data.outlawSpawnShipsOptions[static_cast<size_t>(i)].raceEntityName == race->GetDef()->name) {
                            matching.push_back(i);
                        }
                    }
                    k = matching.empty() ? DrawIndex(*random, optionCount)
                                         : matching[static_cast<size_t>(DrawIndex(*random, static_cast<int>(matching.size())))];
                }
            }
            ZV_ASSERT_MSG(k != -1, u"outlawSpawnShipsIndex != -1");
            // The index is still -1 when the spawner's entity or its definition was not found; no
            // ships come then, although the spawn time has already moved on.
            if (k != -1) {
                const SpawnShipsWithInternalFleetPoints& spawn = data.outlawSpawnShipsOptions[static_cast<size_t>(k)].spawnShips;
                std::vector<Entity*> created;
                spawn.Spawn(&created, m_entity, spawner, -1, spawn.minFleetPoints, spawn.maxFleetPoints, 1.0f, 5.0f,
                            HyperspaceSpawnType::Outlaws);
                for (Entity* ship : created) {
                    // Nulls are kept out because the loops over this list dereference each entry
                    // unchecked. The new ships enter the supply count at the next update; the sums
                    // above stay as they were.
                    if (ship != nullptr) outlawShips.PushBack(ship);
                }
            }
        }
    }

    // 7. Keep the target, or draw one when there is none.
    UpdateOutlawTargetPlanet(false);

    // 8. Standing orders: a militia complete at home raids; otherwise idle ships come home.
    if (here >= budget) {
        // The part at home is compared, not the total: with a budget of 300, a militia of 400 that
        // has 250 here gathers first.
        SendIdleOutlawShipsToTarget();
    } else {
        const IOrbitBody* body = m_entity->GetIOrbitBodyPtr();
        const float radius = body != nullptr ? body->GetHyperspaceExitRadius() : 0.0f;
        for (Entity* ship : outlawShips) {
            if (!IsIdle(ship)) continue;
            const IChild* child = ship->GetIChildPtr();
            const Entity* well = child != nullptr ? child->GetOrbitBody() : nullptr;
            if (well == nullptr) continue;
            // The enemies are those known to the ship's owner, who need not own this planet. While
            // there are some around, the ship stays.
            if (HasAttackableEnemies(well, IPlayerOwned::GetEntityPlayerOwnerIndex(ship))) continue;
            const float distance = ship == m_entity ? 0.0f : GetVectorBetweenEntities(m_entity, ship).GetLength();
            // With a radius of 1000, a ship beyond 900 is sent to within 400 to 800. The gap below
            // 900 keeps a ship that has arrived from being ordered again, and the separate draws
            // spread the ships out.
            if (distance > 0.9f * radius && random != nullptr) {
                const float tolerance = random->GetRandomFloat(0.4f * radius, 0.8f * radius);
                if (IOrder* order = ship->GetIOrderPtr()) order->PushMoveToleranceOrder(m_entity, true, 0, true, tolerance);
            }
        }
    }
    // Ships that found a target fight where they stand, unless an automatic order runs.
    for (Entity* ship : outlawShips) {
        // Ships sent home above were idle and so had no target, which keeps this loop from
        // stopping them at once.
        if (!HasAnyTarget(ship)) continue;
        IOrder* order = ship->GetIOrderPtr();
        if (order != nullptr && !IsAutoOrderType(order->GetCurrentOrderType())) order->Stop(0, true);
    }
}

// With reset the old target is dropped unconditionally; without it, a target still worth raiding
// is kept. The target may end up null, and the next call then draws again.
void IPlanet::UpdateOutlawTargetPlanet(bool reset) {
    if (m_entity == nullptr) return;
    const Galaxy* galaxy = m_entity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const int ownerIndex = GetOwnerIndex();
    // Only a normal player's knowledge of enemies steers the choice. Under any other owner, or
    // none, a target is kept until a reset.
    const bool normalOwner = PlayerOf(players, ownerIndex) != nullptr && IsNormalPlayerIndex(ownerIndex);
    if (reset) {
        outlawTargetPlanet = nullptr;
    } else if (outlawTargetPlanet != nullptr) {
        // A target where the owner knows of nothing to attack is given up.
        if (!normalOwner || HasAttackableEnemies(outlawTargetPlanet, ownerIndex)) return;
        outlawTargetPlanet = nullptr;
    }
    RandomStream* random = SimulationRandom();
    if (random == nullptr) return;
    Galaxy::EntityList neighbours;
    GetNeighbours(m_entity, neighbours, nullptr, IsPlanetAny(ownerIndex));
    Galaxy::EntityList candidates;
    for (Entity* neighbour : neighbours) {
        // A neighbour listed twice would otherwise be twice as likely to be drawn.
        if (!candidates.Contains(neighbour)) candidates.PushBack(neighbour);
    }
    if (candidates.IsEmpty()) return;
    Shuffle(*random, candidates);
    const int count = candidates.Size();
    // Each attempt draws afresh from all candidates, so one may come up twice and another not at
    // all. With three candidates and one suitable, all three draws miss it in about 8 of 27 cases,
    // and no target is set this time.
    for (int attempt = 0; attempt < count; ++attempt) {
        const int k = DrawIndex(*random, count);
        if (k < 0) return;
        Entity* candidate = *candidates.GetIteratorAt(k);
        if (normalOwner && !HasAttackableEnemies(candidate, ownerIndex)) continue;
        const IPlayer* candidateOwner = PlayerOf(players, IPlayerOwned::GetEntityPlayerOwnerIndex(candidate));
        if (candidateOwner != nullptr && candidateOwner->GetNPCType() == NPCType::PirateRaider) continue;
        // A planet its minor faction holds is not raided.
        const IMinorFactionOwned* minor = candidate->GetIMinorFactionOwnedPtr();
        const int minorIndex = minor != nullptr ? minor->minorFactionPlayerIndex : -1;
        // The test for -1 comes first because an unowned planet without a minor faction has -1 for
        // both indices and would otherwise be ruled out as held by one.
        if (minorIndex != -1 && IPlayerOwned::GetEntityPlayerOwnerIndex(candidate) == minorIndex) continue;
        outlawTargetPlanet = candidate;
        return;
    }
}

}  // namespace Zorv
