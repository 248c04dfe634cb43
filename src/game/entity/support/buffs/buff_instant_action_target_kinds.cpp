// The instant actions whose receivers the action's target filter decides: buffs to the owner
// or a single target once the filter accepts it, buffs to everything a search finds (around
// the owner or the target, in a column, in a cone, among the owner's own units or the first
// spawner's player's ships and structures), chains of buffs jumping from target to target,
// damage passed on to the entities around the owner, and damage by the number of entities
// around it. Every test judges silently and without a range requirement.
#include <cmath>
#include <vector>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_impact.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/player/player_entities.h"

namespace Zorv {

namespace {

using K = BuffInstantActionType;
using EntityList = TargetFilter::EntityList;

constexpr TargetRangeInfo kNoRange = {0.0f, TargetRangeType::None};

Vector3 OffsetOf(const BuffInstantActionParams& params) { return params.offset != nullptr ? *params.offset : Vector3(); }

Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// The filter's judgement of a receiver for the first spawner and its player, measured from the
// owner; useKnownOwner judges the receiver's owner as the first spawner's player knows it.
bool Accepts(const BuffInstantAction& def, const BuffInstantActionParams& params, const Entity* receiver,
             bool useKnownOwner) {
    return def.targetFilter.IsValidTarget(params.firstSpawner, params.firstSpawnerPlayerOwner, params.owner, receiver,
                                          useKnownOwner, false, kNoRange);
}

// The most targets a search may find: the table's value at the level, truncated toward zero
// (-1 finds any number).
int MaxTargets(const BuffInstantAction& def, int level) { return Math::FloatToInt(def.maxTargetCount.GetValue(level)); }

void ApplyTargettedBuffToOwner(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    IBuffContainer* container = params.owner->GetIBuffContainerPtr();
    if (container == nullptr || !Accepts(def, params, params.target, true)) return;
    container->AddBuff(def.buffType, params.firstSpawner, params.firstSpawnerPlayerOwner, params.owner, params.target,
                       params.level, 0.0f, 0.0f, OffsetOf(params));
}

void ApplyBuffToOwnerWithFilter(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    IBuffContainer* container = params.owner->GetIBuffContainerPtr();
    if (container == nullptr || !Accepts(def, params, params.owner, true)) return;
    container->AddBuff(def.buffType, params.firstSpawner, params.firstSpawnerPlayerOwner, params.owner, nullptr,
                       params.level, 0.0f, 0.0f, OffsetOf(params));
}

// True once the filter accepts the target, whether or not its container keeps the buff.
bool ApplyBuffToTargetIfValid(const BuffInstantActionParams& params, Entity* target, const BuffInstantAction& def,
                              float startDelay) {
    if (target == nullptr || !Accepts(def, params, target, true)) return false;
    if (IBuffContainer* container = target->GetIBuffContainerPtr()) {
        container->AddBuff(def.buffType, params.firstSpawner, params.firstSpawnerPlayerOwner, params.owner, nullptr,
                           params.level, def.range.GetValue(params.level), startDelay, OffsetOf(params));
    }
    return true;
}

// A shot's buff: the filter judges the target's real owner; the buff starts when the shot lands.
void ApplyBuffToTargetOnWeaponFired(const BuffInstantActionParams& params, Entity* target, const BuffInstantAction& def,
                                    float startDelay) {
    if (!Accepts(def, params, target, false)) return;
    ApplyBuffToTargetUnfiltered(params, params.owner, target, startDelay, def);
}

void ApplyToEachUnfiltered(const BuffInstantActionParams& params, const EntityList& targets,
                           const BuffInstantAction& def) {
    for (auto it = targets.ConstBegin(); it != targets.ConstEnd(); ++it) {
        ApplyBuffToTargetUnfiltered(params, params.owner, *it, 0.0f, def);
    }
}

void ApplyToEachWithTravel(const BuffInstantActionParams& params, const EntityList& targets,
                           const BuffInstantAction& def, bool staggerEffect) {
    for (auto it = targets.ConstBegin(); it != targets.ConstEnd(); ++it) {
        ApplyBuffWithTravel(params, *it, def, staggerEffect);
    }
}

// The targets the filter accepts around the centre within the action's range at the level.
void FindInRadius(EntityList& targets, const BuffInstantActionParams& params, const BuffInstantAction& def,
                  Entity* centre, float radius) {
    def.targetFilter.GetValidTargetsInRadius(&targets, params.firstSpawner, params.firstSpawnerPlayerOwner, centre,
                                             radius, MaxTargets(def, params.level));
}

void ApplyBuffToTargetsInDirectionalCone(const BuffInstantActionParams& params, const BuffInstantAction& def,
                                         bool withTravel) {
    if (params.firstSpawner == nullptr) return;
    const int level = params.level;
    EntityList targets;
    def.targetFilter.GetValidTargetsInCone(&targets, params.firstSpawner, params.firstSpawnerPlayerOwner, params.owner,
                                           def.coneAngle.GetValue(level), def.range.GetValue(level), def.weaponBank,
                                           MaxTargets(def, level));
    if (withTravel) {
        ApplyToEachWithTravel(params, targets, def, false);
    } else {
        ApplyToEachUnfiltered(params, targets, def);
    }
}

// The owner, then every target its own search found, each link handing the buff to the next
// one chainDelay after the previous link. A link from an entity to itself hands nothing on
// but still takes its place in the timing.
void ApplyBuffToTargetsInRadiusWithChainTravel(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    EntityList found;
    FindInRadius(found, params, def, params.owner, def.range.GetValue(params.level));
    std::vector<Entity*> chain;
    chain.push_back(params.owner);
    for (auto it = found.ConstBegin(); it != found.ConstEnd(); ++it) chain.push_back(*it);
    const float chainDelay = def.effectStaggerDelay;
    for (size_t k = 0; k + 1 < chain.size(); ++k) {
        if (chain[k + 1] == chain[k]) continue;
        const float delay = static_cast<float>(k) * chainDelay;
        ApplyBuffToTargetUnfiltered(params, chain[k], chain[k + 1], delay, def);
        // The visible jump draws its point from the presentation stream.
        GalaxyOrientation pointOrientation;
        const GalaxyPositionOffset point = ComputeWeaponEffectPoint(chain[k], chain[k + 1], def, false, &pointOrientation);
        PlayWeaponEffect(params, chain[k], chain[k + 1], def, delay, point, pointOrientation);
    }
}

void ApplyBuffToIncomingHyperspacers(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* body = OrbitBodyOf(params.owner);
    IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    if (orbitBody == nullptr) return;
    // The buffs go to a copy of the list, in its order, so no change of the list can disturb the walk.
    std::vector<Entity*> incoming;
    const IOrbitBody::EntityList& list = orbitBody->GetIncomingHyperspacers();
    for (auto it = list.ConstBegin(); it != list.ConstEnd(); ++it) incoming.push_back(*it);
    for (Entity* ship : incoming) ApplyBuffToTargetIfValid(params, ship, def, 0.0f);
}

// Titans, capital ships, frigates, starbases and planet modules of the first spawner's player,
// each list in its own order.
void ApplyBuffToAllFirstSpawnerShipsAndStructures(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    IPlayer* player = params.firstSpawnerPlayerOwner != nullptr ? params.firstSpawnerPlayerOwner->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return;
    const PlayerEntities& owned = player->GetEntities();
    std::vector<Entity*> receivers;
    for (const PlayerEntities::EntityList* list : {&owned.ownedTitans, &owned.ownedCapitalShips, &owned.ownedFrigates,
                                                   &owned.ownedStarBases, &owned.ownedPlanetModules}) {
        for (auto it = list->ConstBegin(); it != list->ConstEnd(); ++it) receivers.push_back(*it);
    }
    for (Entity* receiver : receivers) ApplyBuffToTargetIfValid(params, receiver, def, 0.0f);
}

DamageInfo PassedOnHit(float amount) {
    return DamageInfo(AttackType::CAPITALABILITY, DamageAffectType::AFFECTS_SHIELDS_AND_HULL,
                      DamageApplyType::BACKLOADED, DamageType::ENERGY, WeaponClassType::CAPITALABILITY, amount);
}

// A share of the damage the performing buff recorded goes to each entity around the owner.
// The passed-on damage is not recorded again, so it cannot bounce back and forth.
void PropagateWeaponDamageReceivedToTargetsInRadius(const BuffInstantActionParams& params,
                                                     const BuffInstantAction& def) {
    const IBuffContainer* container = params.owner->GetIBuffContainerPtr();
    const IBuff* buff = params.buff != nullptr ? params.buff->GetIBuffPtr() : nullptr;
    if (container == nullptr || buff == nullptr) return;
    const float perc = container->GetFloatModifierSum(BuffEntityModifierType::PropagateWeaponDamagePerc);
    if (!(perc > 0.0f)) return;
    const float amount = buff->damageRecorded * perc;
    if (!(amount > 0.0f)) return;
    EntityList targets;
    def.targetFilter.GetValidTargetsInRadius(&targets, params.firstSpawner, params.firstSpawnerPlayerOwner, params.owner,
                                             def.range.GetValue(params.level),
                                             Math::FloorToInt(def.maxTargetCount.GetValue(params.level)));
    for (auto it = targets.ConstBegin(); it != targets.ConstEnd(); ++it) {
        if (IDamage* damage = (*it)->GetIDamagePtr()) {
            damage->TakeDamage(nullptr, nullptr, params.firstSpawner, PassedOnHit(amount), 0.0f, 0.0f, true, true, false);
        }
    }
}

// The owner takes the action's damage once for every entity around it that the filter
// accepts; the counted entities are not harmed. With none counted the hit is 0.
void PerformDoDamagePerEntityInRadius(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    IDamage* damage = params.owner->GetIDamagePtr();
    if (damage == nullptr) return;
    EntityList found;
    FindInRadius(found, params, def, params.owner, def.range.GetValue(params.level));
    const float amount = static_cast<float>(found.Size()) * def.damage.GetValue(params.level);
    const DamageInfo info(AttackType::CAPITALABILITY, def.damageAffectType, DamageApplyType::BACKLOADED, def.damageType,
                          WeaponClassType::CAPITALABILITY, amount);
    damage->TakeDamage(nullptr, nullptr, params.firstSpawner, info, 0.0f, 0.0f, true, def.isDamageShared, false);
}

// The orbit bodies joined to the owner's by a lane, each followed by its children not yet
// listed; the filter decides who of them gets the buff.
void ApplyBuffToTargetsAtAdjacentOrbitBodies(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* body = OrbitBodyOf(params.owner);
    if (body == nullptr) return;
    Galaxy::EntityList neighbours;
    GetNeighbours(body, neighbours, nullptr, IsPlanetAny(GetPlayerOwnerIndex(params.owner)));
    EntityList receivers;
    for (Entity* neighbour : neighbours) {
        if (!receivers.Contains(neighbour)) receivers.PushBack(neighbour);
        const IParent* parent = neighbour->GetIParentPtr();
        if (parent == nullptr) continue;
        for (Entity* child : parent->GetChildren()) {
            if (child != nullptr && !receivers.Contains(child)) receivers.PushBack(child);
        }
    }
    for (Entity* receiver : receivers) ApplyBuffToTargetIfValid(params, receiver, def, 0.0f);
}

// The buff to the first accepted orbit bodies within the lane distance of the owner's. The
// count is rounded to the nearest (halves to even) and tested after each body is served: a
// count of 0 or less (reported) still serves the first accepted body, never every one.
void ApplyBuffToLocalOrbitBodiesWithinDistance(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    Entity* body = owner->GetIChildPtr() != nullptr ? OrbitBodyOf(owner) : nullptr;
    if (body == nullptr) return;
    // The count is judged first: the listing changes nothing, so the order makes no difference.
    int count = static_cast<int>(std::nearbyint(def.maxTargetCount.GetValue(params.level)));
    ZV_ASSERT_MSG(count > 0, u"targetCount > 0");
    if (def.connectionDistance <= 0) return;
    Galaxy::EntityList bodies;
    Galaxy::EntityList visited;
    visited.PushBack(body);
    GetNeighboursWithinJumps(body, bodies, visited, IsPlanetAny(GetPlayerOwnerIndex(params.firstSpawner)),
                             def.connectionDistance);
    for (Entity* candidate : bodies) {
        if (!Accepts(def, params, candidate, false)) continue;
        if (IBuffContainer* container = candidate->GetIBuffContainerPtr()) {
            container->AddBuff(def.buffType, params.firstSpawner, params.firstSpawnerPlayerOwner, owner, nullptr,
                               params.level, 0.0f, 0.0f, OffsetOf(params));
        }
        if (--count <= 0) break;
    }
}

}  // namespace

bool PerformTargetSearchKind(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    Entity* owner = params.owner;
    const int level = params.level;
    switch (def.buffInstantActionType) {
        case K::ApplyBuffToSelfWithFilter:
            ApplyBuffToOwnerWithFilter(params, def);
            return true;
        case K::ApplyTargettedBuffToSelf:
        case K::ApplyTargettedBuffToSelfNoRange:
            ApplyTargettedBuffToOwner(params, def);
            return true;
        case K::ApplyBuffToTarget:
        case K::ApplyBuffToTargetNoRange:
            ZV_ASSERT_MSG(params.target != nullptr, u"params.target != NULL");
            ApplyBuffToTargetIfValid(params, params.target, def, 0.0f);
            return true;
        case K::ApplyBuffToTargetWithEntryVehicles:
            ZV_ASSERT_MSG(params.target != nullptr, u"params.target != NULL");
            ApplyBuffToTargetIfValid(params, params.target, def, 0.0f);
            LaunchEntryVehicles(params, def.effectInfo, def);
            return true;
        case K::ApplyBuffToTargetOnWeaponFired:
            ZV_ASSERT_MSG(params.target != nullptr, u"params.target != NULL");
            if (params.target != nullptr) ApplyBuffToTargetOnWeaponFired(params, params.target, def, params.timeOffset);
            return true;
        case K::ApplyBuffToLocalOrbitBody:
            ApplyBuffToTargetIfValid(params, OrbitBodyOf(owner), def, 0.0f);
            return true;
        case K::ApplyBuffToIncomingHyperspacers:
            ApplyBuffToIncomingHyperspacers(params, def);
            return true;
        case K::ApplyBuffToTargetsAtOrbitBody: {
            EntityList targets;
            FindInRadius(targets, params, def, owner, -1.0f);
            ApplyToEachUnfiltered(params, targets, def);
            return true;
        }
        case K::ApplyBuffToTargetsInColumn: {
            if (params.firstSpawner == nullptr || params.target == nullptr) return true;
            EntityList targets;
            def.targetFilter.GetValidTargetsInColumn(&targets, params.firstSpawner, params.firstSpawnerPlayerOwner, owner,
                                                     params.target, def.range.GetValue(level), MaxTargets(def, level));
            ApplyToEachUnfiltered(params, targets, def);
            return true;
        }
        case K::ApplyBuffToTargetsInDirectionalCone:
        case K::ApplyBuffToTargetsInDirectionalConeWithTravel:
            ApplyBuffToTargetsInDirectionalCone(params, def,
                                                def.buffInstantActionType == K::ApplyBuffToTargetsInDirectionalConeWithTravel);
            return true;
        case K::ApplyBuffToTargetsInRadius: {
            EntityList targets;
            FindInRadius(targets, params, def, owner, def.range.GetValue(level));
            ApplyToEachUnfiltered(params, targets, def);
            return true;
        }
        case K::ApplyBuffToTargetsInRadiusWithTravel: {
            EntityList targets;
            FindInRadius(targets, params, def, owner, def.range.GetValue(level));
            ApplyToEachWithTravel(params, targets, def, false);
            return true;
        }
        case K::ApplyBuffToTargetsInRadiusOfTargetWithTravel: {
            if (params.target == nullptr) return true;
            EntityList targets;
            FindInRadius(targets, params, def, params.target, def.range.GetValue(level));
            // Only the visible shots are staggered; every buff keeps the delay of its distance.
            ApplyToEachWithTravel(params, targets, def, true);
            return true;
        }
        case K::ApplyBuffToTargetsInRadiusWithChainTravel:
            ApplyBuffToTargetsInRadiusWithChainTravel(params, def);
            return true;
        case K::ApplyBuffToTargetsLinked: {
            EntityList targets;
            def.targetFilter.GetValidLinkedTargets(&targets, owner);
            ApplyToEachUnfiltered(params, targets, def);
            return true;
        }
        case K::ApplyBuffToAllFirstSpawnerShipsAndStructures:
            ApplyBuffToAllFirstSpawnerShipsAndStructures(params, def);
            return true;
        case K::PropagateWeaponDamageReceivedToTargetsInRadius:
            PropagateWeaponDamageReceivedToTargetsInRadius(params, def);
            return true;
        case K::DoDamagePerEntityInRadius:
            PerformDoDamagePerEntityInRadius(params, def);
            return true;
        case K::ApplyBuffToTargetsAtAdjacentOrbitBodies:
            ApplyBuffToTargetsAtAdjacentOrbitBodies(params, def);
            return true;
        case K::ApplyBuffToLocalOrbitBodiesWithinDistance:
            ApplyBuffToLocalOrbitBodiesWithinDistance(params, def);
            return true;
        default:
            return false;
    }
}

}  // namespace Zorv
