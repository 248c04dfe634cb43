// The instant actions that create units or turn things into others: frigates next to the
// owner (cloned, of a type, at a target, at a chosen location), space mines thrown out in the
// plane of the owner's orbit body, frigates dismantled into resources, debris drawn in or
// consumed for hull, illusion fighters for a carrier, a cannon shell fired at a planet.
#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/cannon_shell.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/debris.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/outlaw.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/combat/target_filter_support.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/player/player_state_parts.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/player/player_economy.h"
#include "game/render/effect/entity_sounds.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;

RandomStream& Simulation() { return g_Core->GetRandomStream(0); }

// The tutorial's event of a starbase built by a frigate.
constexpr int kTutorialStarBaseBuilt = 27;

Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// Where a created unit starts relative to the owner and which way it is pushed: the owner's
// Ability-0 attach point of the index (taken round the points), or the owner's origin and
// the identity without one.
struct SpawnFrame {
    GalaxyPositionOffset offset{0, Vector3(0.0f, 0.0f, 0.0f)};
    Matrix33 orientation = Matrix33::Identity();
    Vector3 direction{0.0f, 0.0f, 1.0f};
};

SpawnFrame ComputeSpawnFrame(const Entity* owner, int pointNumber) {
    SpawnFrame frame;
    const IBuffContainer* buffs = owner->GetIBuffContainerPtr();
    const ISpatial* spatial = owner->GetISpatialPtr();
    const BuffEffectAttachInfo attach(BuffEffectAttachType::Ability, 0);
    const int count = buffs != nullptr ? buffs->GetAttachPointCount(attach) : 0;
    if (count > 0 && spatial != nullptr) {
        if (const Mesh::Point* point = buffs->GetAttachPoint(attach, pointNumber % count)) {
            frame.offset = GalaxyPositionOffset(0, point->Position);
            frame.orientation = point->Orientation;
            frame.orientation *= spatial->basis.Rot;
        }
    }
    frame.direction = frame.orientation.GetRow(2);
    frame.direction.Normalize();
    return frame;
}

// The unit joins the owner's orbit body when it is not there yet.
void ParentToOrbitBody(Entity* unit, Entity* orbitBody) {
    IChild* child = unit->GetIChildPtr();
    if (child == nullptr || child->GetParent() == orbitBody) return;
    if (Entity* current = child->GetParent()) {
        if (IParent* parent = current->GetIParentPtr()) parent->RemoveChild(unit);
    }
    if (orbitBody != nullptr) {
        if (IParent* parent = orbitBody->GetIParentPtr()) parent->AddChild(unit);
    }
}

// The unit at the owner's place moved by the spawn offset, with the owner's orientation.
void PlaceAtOwner(Entity* unit, const Entity* owner, const GalaxyPosition& base, const SpawnFrame& frame) {
    ISpatial* spatial = unit->GetISpatialPtr();
    const ISpatial* ownerSpatial = owner->GetISpatialPtr();
    if (spatial == nullptr || ownerSpatial == nullptr) return;
    const GalaxyPosition position = frame.offset.GetPosition(base, ownerSpatial->basis.Rot);
    ZV_ASSERT_MSG(position.IsFinite(), u"pos.IsFinite()");
    spatial->basis.Pos = position;
    spatial->basis.Rot = ownerSpatial->basis.Rot;
    spatial->basis.Rot.Orthonormalize();
}

void StopMoving(Entity* unit) {
    if (IShipPhysics* physics = unit->GetIShipPhysicsPtr()) physics->state.Stop();
}

// The owner's spin carries over; the push along the direction is the only linear motion.
void Launch(Entity* unit, const Entity* owner, const Vector3& direction, float push, bool inheritSpin) {
    IRigidBody* body = unit->GetIRigidBodyPtr();
    if (body == nullptr) return;
    const float mass = body->GetEffectiveMass();
    if (inheritSpin) {
        if (const IRigidBody* ownerBody = owner->GetIRigidBodyPtr()) body->angularMomentum = ownerBody->angularVelocity * mass;
    }
    if (mass > 0.0f) body->linearVelocity += direction * (push / mass);
    body->linearMomentum = body->linearVelocity * mass;
}

void SetExpiry(Entity* unit, float seconds) {
    if (IDamage* damage = unit->GetIDamagePtr()) damage->SetExpiryTime(seconds);
}

// The owner's share of its maximum, in [0, 1]; 0 when the maximum is not above 0.
float Fraction(float current, float maximum) {
    if (!(maximum > 0.0f)) return 0.0f;
    const float f = current / maximum;
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

void MatchDamageState(Entity* frigate, const Entity* owner) {
    const IDamage* ownerDamage = owner->GetIDamagePtr();
    IDamage* damage = frigate->GetIDamagePtr();
    if (ownerDamage == nullptr || damage == nullptr) return;
    const float hull = Fraction(ownerDamage->hullPoints, ownerDamage->GetMaxHullPoints());
    const float shields = Fraction(ownerDamage->shieldPoints, ownerDamage->GetMaxShieldPoints());
    damage->hullPoints = hull * damage->GetMaxHullPoints();
    if (!(damage->hullPoints > 0.0f)) damage->Kill(nullptr, true);
    damage->shieldPoints = shields * damage->GetMaxShieldPoints();
    ZV_ASSERT_MSG(std::isfinite(damage->shieldPoints), u"Math::IsFinite(m_CurrentShieldPoints)");
}

// Frigates next to the owner (cloned, of a type, at a target) or at the chosen location.
void PerformCreateFrigates(const BuffInstantActionParams& params, const BuffInstantAction& def,
                           const EntityDefName& frigateDefName, bool atArbitraryTarget) {
    Entity* owner = params.owner;
    if (owner == nullptr) return;
    if (atArbitraryTarget && (params.offset == nullptr || (params.offset->x == 0.0f && params.offset->y == 0.0f &&
                                                           params.offset->z == 0.0f))) {
        return;
    }
    const int count = Math::FloorToInt(def.spawnCount.GetValue(params.level));
    const int kind = def.buffInstantActionType;
    for (int i = 0; i < count; ++i) {
        const IOutlaw* outlaw = owner->GetIOutlawPtr();
        const IMinorFactionOwned* faction = owner->GetIMinorFactionOwnedPtr();
        Entity* frigate = IShipBuilder::CreateShip(frigateDefName, IPlayerOwned::GetEntityPlayerOwnerIndex(owner),
                                                   faction != nullptr ? faction->minorFactionPlayerIndex : -1,
                                                   outlaw != nullptr && outlaw->isOutlaw, owner->GetGalaxy(), params.level);
        if (frigate == nullptr) return;
        if (IPlayerOwned* owned = frigate->GetIPlayerOwnedPtr()) owned->createrEntityId = owner->GetEntityID();
        SetExpiry(frigate, def.expiryTime.GetValue(params.level));
        if (!atArbitraryTarget && kind == K::CreateFrigate && def.matchOwnerDamageState) MatchDamageState(frigate, owner);
        Entity* orbitBody = OrbitBodyOf(owner);
        ParentToOrbitBody(frigate, orbitBody);
        const SpawnFrame frame = ComputeSpawnFrame(owner, 0);
        const ISpatial* ownerSpatial = owner->GetISpatialPtr();
        if (ownerSpatial != nullptr) {
            GalaxyPosition base = ownerSpatial->basis.Pos;
            if (atArbitraryTarget) base += *params.offset;
            PlaceAtOwner(frigate, owner, base, frame);
        }
        StopMoving(frigate);
        if (!atArbitraryTarget) Launch(frigate, owner, frame.direction, def.impulse, true);
        // At a planet of its own player the frigate joins the planet's module constructors,
        // when it can construct modules.
        if (orbitBody != nullptr) {
            const IPlanet* planet = orbitBody->GetIPlanetPtr();
            if (planet != nullptr && planet->modules != nullptr &&
                IPlayerOwned::GetEntityPlayerOwnerIndex(frigate) == IPlayerOwned::GetEntityPlayerOwnerIndex(orbitBody)) {
                planet->modules->AddModuleConstructor(frigate);
            }
        }
        PlaySoundAtEntity(def.spawnSoundID.GetName(), owner, frame.offset);
        if (!atArbitraryTarget && kind == K::CreateFrigate && def.buffType.IsValid()) {
            if (IBuffContainer* buffs = frigate->GetIBuffContainerPtr()) {
                buffs->AddBuff(def.buffType, params.firstSpawner, params.firstSpawnerPlayerOwner, params.lastSpawner,
                               nullptr, params.level, 0.0f, 0.0f,
                               params.offset != nullptr ? *params.offset : Vector3(0.0f, 0.0f, 0.0f));
            }
        }
    }
}

// The player's mines at the orbit body: its children that are space mines of that player.
int CountSpaceMines(const Entity* orbitBody, int playerIndex) {
    const IParent* parent = orbitBody != nullptr ? orbitBody->GetIParentPtr() : nullptr;
    if (parent == nullptr) return 0;
    int count = 0;
    for (const Entity* child : parent->GetChildren()) {
        if (child != nullptr && IsSpaceMineEntity(child) && IPlayerOwned::GetEntityPlayerOwnerIndex(child) == playerIndex) {
            ++count;
        }
    }
    return count;
}

// The most mines one player may keep at the orbit body; none without the definition.
int MaxSpaceMines(const Entity* orbitBody) {
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    return body != nullptr && body->GetDefinition() != nullptr ? body->GetDefinition()->maxSpaceMineCountPerPlayer : 0;
}

// The first spawner's player, whose mines count against the limit; -1 (reported) for none.
int LimitPlayerIndex(const Entity* playerEntity) {
    const int index = GetPlayerIndex(playerEntity);
    ZV_ASSERT_MSG(index >= 0, u"IsIndexValid(i)");
    return index;
}

void PerformCreateSpaceMine(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    if (owner == nullptr) return;
    const int count = Math::FloorToInt(def.spawnCount.GetValue(params.level));
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
        Entity* orbitBody = OrbitBodyOf(owner);
        if (orbitBody == nullptr) return;
        const int limitPlayer = LimitPlayerIndex(params.firstSpawnerPlayerOwner);
        if (limitPlayer < 0) return;
        if (CountSpaceMines(orbitBody, limitPlayer) >= MaxSpaceMines(orbitBody)) return;
        Galaxy* galaxy = owner->GetGalaxy();
        Entity* mine = galaxy != nullptr ? galaxy->CreateEntity(def.entityTypeToCreate) : nullptr;
        if (mine == nullptr) return;
        if (ISpaceMine* part = mine->GetISpaceMinePtr()) part->OnSpawned(IPlayerOwned::GetEntityPlayerOwnerIndex(owner));
        SetExpiry(mine, def.expiryTime.GetValue(params.level));
        ParentToOrbitBody(mine, orbitBody);
        const SpawnFrame frame = ComputeSpawnFrame(owner, i);
        if (const ISpatial* ownerSpatial = owner->GetISpatialPtr()) PlaceAtOwner(mine, owner, ownerSpatial->basis.Pos, frame);
        // The launch in the plane of the orbit body.
        Vector3 direction;
        Simulation().GetRandomDirectionInCone(direction, frame.direction, def.angleVariance * 0.01745329238474369f);
        const ISpatial* bodySpatial = orbitBody->GetISpatialPtr();
        const Vector3 up = bodySpatial != nullptr ? bodySpatial->basis.Rot.GetRow(1) : Vector3(0.0f, 1.0f, 0.0f);
        ZV_ASSERT_MSG(!(std::fabs(up.GetLength()) <= 0.01f), u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)");
        const float upSquared = Vector3::Dot(up, up);
        if (upSquared > 0.0f) direction = direction - up * (Vector3::Dot(direction, up) / upSquared);
        direction.Normalize();
        StopMoving(mine);
        ZV_ASSERT_MSG(def.impulse >= 0.2f * def.impulse, u"maxV >= minV");
        const float speed = 0.2f * def.impulse + Simulation().GetRandomFloat() * (def.impulse - 0.2f * def.impulse);
        Launch(mine, owner, direction, speed, true);
        PlaySoundAtEntity(def.spawnSoundID.GetName(), owner, frame.offset);
        // The statistics count the mine for its player (a mine of no player is counted nowhere).
        if (TargetFilterSupport::GetOwnerPlayer(mine) != nullptr) PlayerStats::OnEntityCreated(mine);
    }
}

// A frigate dismantled: the first spawner's player gets the share of its metal and crystal
// (no credits), the kill's experience, and the frigate dies.
void PerformConvertFrigateToResources(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    const IFrigate* frigate = owner != nullptr ? owner->GetIFrigatePtr() : nullptr;
    if (frigate == nullptr || params.firstSpawner == nullptr) return;
    const float share = def.resourceAmount.GetValue(params.level);
    const Entity* playerEntity = TargetFilterSupport::GetOwnerPlayer(params.firstSpawner);
    IPlayer* player = playerEntity != nullptr ? const_cast<Entity*>(playerEntity)->GetIPlayerPtr() : nullptr;
    if (player != nullptr && frigate->frigateDefinition != nullptr) {
        const Price& price = frigate->frigateDefinition->basePrice;
        player->GetEconomy().AddResource(1, ResourceChangeContext::GainedFromBuff, share * price.metal);
        player->GetEconomy().AddResource(2, ResourceChangeContext::GainedFromBuff, share * price.crystal);
    }
    // The first spawner's side learns as from a kill, then the frigate dies.
    if (IDamage* damage = owner->GetIDamagePtr()) {
        const int learner = params.firstSpawner->GetIPlayerOwnedPtr() != nullptr
                                ? IPlayerOwned::GetEntityPlayerOwnerIndex(params.firstSpawner)
                                : -1;
        damage->AwardExperienceForDeath(learner, 1.0f);
        damage->Kill(nullptr, true);
    }
}

void PerformAttractDebris(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    const ISpatial* ownerSpatial = owner != nullptr ? owner->GetISpatialPtr() : nullptr;
    Entity* orbitBody = ownerSpatial != nullptr ? OrbitBodyOf(owner) : nullptr;
    const IParent* parent = orbitBody != nullptr ? orbitBody->GetIParentPtr() : nullptr;
    if (parent == nullptr) return;
    const float range = def.range.GetValue(params.level);
    for (Entity* child : parent->GetChildren()) {
        IDebris* debris = child != nullptr ? child->GetIDebrisPtr() : nullptr;
        if (debris == nullptr) continue;
        Vector3 v = GetVectorBetweenEntities(child, owner);
        const ISpatial* debrisSpatial = child->GetISpatialPtr();
        const float gap = v.GetLength() - (debrisSpatial != nullptr ? debrisSpatial->radius : 0.0f) - ownerSpatial->radius;
        if (gap <= range) debris->linearVelocity = v.Normalize() * def.travelSpeed;
    }
}

void PerformConvertNearbyDebrisToHull(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    IDamage* damage = owner != nullptr ? owner->GetIDamagePtr() : nullptr;
    Entity* orbitBody = damage != nullptr ? OrbitBodyOf(owner) : nullptr;
    const IParent* parent = orbitBody != nullptr ? orbitBody->GetIParentPtr() : nullptr;
    if (parent == nullptr) return;
    const float range = def.range.GetValue(params.level);
    const float hull = def.hull.GetValue(params.level);
    SoundIDVector& sounds = const_cast<SoundIDVector&>(def.debrisCleanupSounds);
    for (Entity* child : parent->GetChildren()) {
        IDebris* debris = child != nullptr ? child->GetIDebrisPtr() : nullptr;
        if (debris == nullptr) continue;
        const Vector3 v = GetVectorBetweenEntities(owner, child);
        if (!(v.GetLength() < range)) continue;
        debris->lifetime = 0.0f;
        if (hull >= 0.0f) damage->AddHullPoints(hull);
        PlaySoundAtEntity(sounds.GetNext().GetName(), owner, GalaxyPositionOffset(0, v));
    }
}

// The squad's fighters in flight become mines of the player where they fly, keeping their
// place, heading and motion, until the player's mines at the orbit body reach the limit; the
// converted fighters then die without effects and the sensors see the mines at once.
void PerformConvertSquadMembersToMines(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    ISquad* squad = owner != nullptr ? owner->GetISquadPtr() : nullptr;
    if (squad == nullptr) return;
    Entity* orbitBody = OrbitBodyOf(owner);
    Galaxy* galaxy = owner->GetGalaxy();
    if (orbitBody == nullptr || galaxy == nullptr || params.firstSpawnerPlayerOwner == nullptr) return;
    const int limitPlayer = LimitPlayerIndex(params.firstSpawnerPlayerOwner);
    if (limitPlayer < 0) return;
    std::vector<Entity*> converted;
    // A copy: the squad's list changes as fighters die.
    std::vector<Entity*> fighters;
    for (Entity* fighter : squad->fighters) fighters.push_back(fighter);
    for (Entity* fighter : fighters) {
        if (CountSpaceMines(orbitBody, limitPlayer) >= MaxSpaceMines(orbitBody)) break;
        const IFighter* fighterPart = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
        if (fighterPart == nullptr || fighterPart->isDocked) continue;
        Entity* mine = galaxy->CreateEntity(def.entityTypeToCreate);
        if (mine == nullptr) return;
        if (ISpaceMine* part = mine->GetISpaceMinePtr()) part->OnSpawned(IPlayerOwned::GetEntityPlayerOwnerIndex(owner));
        SetExpiry(mine, def.expiryTime.GetValue(params.level));
        ParentToOrbitBody(mine, orbitBody);
        ISpatial* spatial = mine->GetISpatialPtr();
        const ISpatial* fighterSpatial = fighter->GetISpatialPtr();
        if (spatial != nullptr && fighterSpatial != nullptr) {
            spatial->basis.Pos = fighterSpatial->basis.Pos;
            spatial->basis.Rot = fighterSpatial->basis.Rot;
            spatial->basis.Rot.Orthonormalize();
        }
        StopMoving(mine);
        IRigidBody* body = mine->GetIRigidBodyPtr();
        const IRigidBody* fighterBody = fighter->GetIRigidBodyPtr();
        if (body != nullptr && fighterBody != nullptr) {
            const float mass = body->GetEffectiveMass();
            body->linearMomentum = fighterBody->linearVelocity * mass;
            body->angularMomentum = fighterBody->angularVelocity * mass;
        }
        converted.push_back(fighter);
        PlayerStats::OnEntityCreated(mine);
    }
    for (Entity* fighter : converted) {
        if (IDamage* damage = fighter->GetIDamagePtr()) damage->Kill(nullptr, false);
        // The death takes the fighter out of its squad; a link left over is cut.
        if (IFighter* part = fighter->GetIFighterPtr()) part->squad = nullptr;
    }
    galaxy->m_SensorSystem.Update();
}

// A starbase of a kind the first spawner's race may build, set up from the owner, which is
// used up in building it; the sensors see the starbase at once and the statistics count it.
void PerformCreateStarBase(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    if (owner == nullptr) return;
    const IPlayer* player = params.firstSpawnerPlayerOwner != nullptr ? params.firstSpawnerPlayerOwner->GetIPlayerPtr()
                                                                       : nullptr;
    const IPlayerDef* race = player != nullptr ? player->GetPlayerDef() : nullptr;
    bool allowed = false;
    if (race != nullptr) {
        const auto& allStarBases = race->entities.starBaseInfo.starBases;
        allowed = FindEntityDefName(allStarBases.ConstBegin(), allStarBases.ConstEnd(), def.entityTypeToCreate) !=
                  allStarBases.ConstEnd();
    }
    ZV_ASSERT_MSG(allowed, u"allStarBases.Find(def.entityTypeToCreate) != allStarBases.ConstEnd()");
    if (!allowed) return;
    Galaxy* galaxy = owner->GetGalaxy();
    Entity* starBase = galaxy != nullptr ? galaxy->CreateEntity(def.entityTypeToCreate) : nullptr;
    if (starBase == nullptr) return;
    if (IStarBase* part = starBase->GetIStarBasePtr()) part->InitializeFromCreator(owner);
    if (IDamage* damage = owner->GetIDamagePtr()) damage->Kill(nullptr, false);
    if (owner->GetIFrigatePtr() != nullptr) {
        if (OrderServices* services = OrderServices::Get()) {
            services->NotifyTutorial(kTutorialStarBaseBuilt, starBase->GetDef(), IPlayerOwned::GetEntityPlayerOwnerIndex(owner));
        }
    }
    galaxy->m_SensorSystem.Update();
    PlayerStats::OnEntityCreated(starBase);
}

// Illusion fighters spread over the owner's squads, each lasting the action's expiry time;
// only an owner that can hold squads now gets them.
void PerformCreateIllusionFighters(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    ISquadOwner* squadOwner = params.owner->GetISquadOwnerPtr();
    if (squadOwner == nullptr || !squadOwner->CanHaveSquads()) return;
    const int count = static_cast<int>(def.numFighters.GetValue(params.level));
    squadOwner->SpawnIllusionFighters(count, def.expiryTime.GetValue(params.level));
}

// A cannon shell of the action's type launched from the owner at the target planet, for the
// first spawner's player, naming the owner's orbit body as where it came from; it is no random
// event's shell and is not announced as one.
void PerformCreateCannonShell(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    Entity* planet = params.target;
    if (planet == nullptr || planet->GetIPlanetPtr() == nullptr) return;
    const ISpatial* ownerSpatial = owner->GetISpatialPtr();
    Galaxy* galaxy = owner->GetGalaxy();
    if (galaxy == nullptr) return;
    Entity* shell = galaxy->CreateEntity(def.entityTypeToCreate);
    if (shell == nullptr) return;
    ICannonShell* cannonShell = shell->GetICannonShellPtr();
    if (cannonShell == nullptr) {
        // A definition of another kind makes no shell to fly.
        galaxy->ReleaseEntity(shell);
        return;
    }
    GalaxyBasis frame;
    if (ownerSpatial != nullptr) frame = ownerSpatial->basis;
    // The launch point is the owner's mesh point of the default attach description, where it
    // has one.
    if (const IBuffContainer* buffs = owner->GetIBuffContainerPtr(); buffs != nullptr && ownerSpatial != nullptr) {
        if (const Mesh::Point* point = buffs->GetFirstAttachPoint(BuffEffectAttachInfo())) {
            frame.Pos = GalaxyPositionOffset(0, point->Position).GetPosition(ownerSpatial->basis.Pos, ownerSpatial->basis.Rot);
        }
    }
    const IPlayer* player = params.firstSpawnerPlayerOwner != nullptr ? params.firstSpawnerPlayerOwner->GetIPlayerPtr()
                                                                       : nullptr;
    cannonShell->Launch(frame, player != nullptr ? player->GetIndex() : -1, planet, OrbitBodyOf(owner), nullptr, false);
}

}  // namespace

bool PerformUnitCreationKind(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    switch (def.buffInstantActionType) {
        case K::CreateClonedFrigate:
            if (params.owner != nullptr && params.owner->GetDef() != nullptr) {
                PerformCreateFrigates(params, def, params.owner->GetDef()->name, false);
            }
            return true;
        case K::CreateFrigate:
        case K::CreateFrigateAtTarget:
            PerformCreateFrigates(params, def, def.entityTypeToCreate, false);
            return true;
        case K::CreateFrigateAtArbitraryTarget:
            PerformCreateFrigates(params, def, def.entityTypeToCreate, true);
            return true;
        case K::CreateSpaceMine:
            PerformCreateSpaceMine(params, def);
            return true;
        case K::ConvertFrigateToResources:
            PerformConvertFrigateToResources(params, def);
            return true;
        case K::AttractDebris:
            PerformAttractDebris(params, def);
            return true;
        case K::ConvertNearbyDebrisToHull:
            PerformConvertNearbyDebrisToHull(params, def);
            return true;
        case K::ConvertSquadMembersToMines:
            PerformConvertSquadMembersToMines(params, def);
            return true;
        case K::CreateStarBase:
            PerformCreateStarBase(params, def);
            return true;
        case K::CreateIllusionFighters:
            PerformCreateIllusionFighters(params, def);
            return true;
        case K::CreateCannonShell:
            PerformCreateCannonShell(params, def);
            return true;
        default:
            return false;
    }
}

}  // namespace Zorv
