// The instant actions that record damage, kill, set up the motion a buff drives, tilt a ship,
// steer what entities attack (forced attacks, repicks, taunts), queue an exploration, give
// experience, scuttle, place bounties, and act on planets (population, bombing, allegiance,
// ruin, colonisation with its entry vehicles) and on minor-faction ownership.
#include <algorithm>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/matrix.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/entry_vehicle.h"
#include "game/entity/interfaces/ships/experience.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_amount_scalar.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;

// One degree: how closely a tilted ship turns its up axis to the wanted direction.
constexpr float kTiltTolerance = 0.017453292f;
// Entry vehicles land within 55 degrees of the line from the planet to the launcher.
constexpr float kEntryVehicleAngleVariance = 0.959931016f;
// A planet made dead takes a blow no health or population survives.
constexpr float kMakeDeadHealthDamage = 100000.0f;
constexpr float kMakeDeadPopulationDamage = 1000.0f;

// Null when the engine core does not exist, so each caller tests the result before drawing.
// Gameplay draws in this code go through stream 0, where the number and order of draws matter as
// much as the values: one extra or missing draw shifts every later one.
RandomStream* SimulationStream() { return g_Core != nullptr ? &g_Core->GetRandomStream(0) : nullptr; }

// Null stands both for an action run without a buff and for an entity that has no buff part. The
// functions that take the result treat null as nothing to do.
IBuff* RunningBuffOf(const BuffInstantActionParams& params) {
    return params.buff != nullptr ? params.buff->GetIBuffPtr() : nullptr;
}

// Climbs from the entity to its parent of the orbit body kind. A null entity, an entity without a
// child part and one with no such parent give null alike, so callers need a single test.
Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

IPlayer* OwnerPlayerPart(const Entity* entity) {
    Entity* player = GetPlayerOwner(entity);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The buff's motion: a random spin axis, a random heading at a random speed, and a spin of a
// random sign and speed. Nine draws of the simulation stream in this order: two directions of
// three each, the speed, the sign and the spin speed.
void InitializeRandomMotion(const BuffInstantAction& def, IBuff* buff) {
    // The tests come before the flag and the first draw, so a call without a buff or a stream
    // leaves both untouched.
    RandomStream* random = SimulationStream();
    if (buff == nullptr || random == nullptr) return;
    buff->hasPhysicsValues = true;
    random->GetRandomDirection(buff->physicsRotationAxis);
    random->GetRandomDirection(buff->physicsVelocity);
    // Until this line the velocity field holds only a direction. A direction of (0, 1, 0) and a
    // drawn speed of 30 give (0, 30, 0).
    buff->physicsVelocity *= random->GetRandomFloat(def.minRandomLinearSpeed, def.maxRandomLinearSpeed);
    // The sign is drawn in a statement of its own because C++ does not fix the order in which two
    // draws inside one expression would run. A draw of 0.7 gives +1; exactly 0.5 gives -1.
    const float sign = random->GetRandomFloat() > 0.5f ? 1.0f : -1.0f;
    // The definition's range holds sizes only. With a range of 1 to 2 the spin falls in 1 to 2 or
    // in -2 to -1, so a slow spin near zero cannot come out.
    buff->physicsAngularSpeed = sign * random->GetRandomFloat(def.minRandomAngularSpeed, def.maxRandomAngularSpeed);
}

// The buff carries its owner toward the last spawner at a speed drawn from the range.
void InitializeMovementTowardLastSpawner(const BuffInstantAction& def, const BuffInstantActionParams& params,
                                         IBuff* buff) {
    const ISpatial* from = params.owner->GetISpatialPtr();
    const ISpatial* to = params.lastSpawner != nullptr ? params.lastSpawner->GetISpatialPtr() : nullptr;
    RandomStream* random = SimulationStream();
    // All four are needed before anything is written. A missing last spawner leaves the buff
    // without physics values and takes no draw from the stream.
    if (buff == nullptr || from == nullptr || to == nullptr || random == nullptr) return;
    buff->hasPhysicsValues = true;
    const float speed = random->GetRandomFloat(def.minRandomLinearSpeed, def.maxRandomLinearSpeed);
    // Normalising removes the distance: a spawner 300 away and a speed of 20 give a velocity of
    // length 20. The heading is taken once from the present positions, so a spawner that moves
    // later does not bend it.
    buff->physicsVelocity = from->basis.Pos.GetVectorTo(to->basis.Pos).GetNormalized() * speed;
}

// The ship turns its up axis toward the target, turned about its own right axis by the
// definition's angle.
void TiltUpVectorInTargetDirection(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    IShipPhysics* physics = params.owner->GetIShipPhysicsPtr();
    const ISpatial* spatial = params.owner->GetISpatialPtr();
    if (physics == nullptr || spatial == nullptr) return;
    const ISpatial* targetSpatial = params.target != nullptr ? params.target->GetISpatialPtr() : nullptr;
    Vector3 direction = targetSpatial != nullptr ? spatial->basis.Pos.GetVectorTo(targetSpatial->basis.Pos).GetNormalized()
                                                 : Vector3();
    Matrix33 turn;
    // The angle is used here as a fixed turn, not as a random spread: nothing is drawn. An angle
    // of zero leaves the direction pointing straight at the target.
    turn.SetRotationAxisAngle(spatial->basis.Rot.GetCross(), def.angleVariance);
    direction = direction * turn;
    // Only the wanted up direction is handed to the ship's physics state; the ship's present
    // rotation is not changed here.
    physics->GetState().SetDesiredUp(direction, kTiltTolerance);
}

// The owner, when it may attack the target and is not busy with an interruptable buff, is
// ordered to attack it.
void ForceAttack(const BuffInstantActionParams& params, Entity* target) {
    Entity* owner = params.owner;
    if (target == nullptr) return;
    // CanAttackTarget answers with a code in which 0 means the attack is allowed, and it takes the
    // target first and the attacker second.
    const bool canAttack = IAttacker::HasUsableAttack(owner) && CanAttackTarget(target, owner) == 0;
    bool busy = false;
    if (const IBuffContainer* buffs = owner->GetIBuffContainerPtr()) {
        // One buff that has started and whose definition is interruptable is enough to keep the
        // owner from being redirected. Buffs that have not started, or have no definition, do not
        // count, so the loop can stop at the first match.
        for (const Entity* buff : buffs->GetBuffs()) {
            const IBuff* running = buff != nullptr ? buff->GetIBuffPtr() : nullptr;
            if (running != nullptr && running->def != nullptr && running->IsStarted() && running->def->isInterruptable) {
                busy = true;
                break;
            }
        }
    }
    if (!canAttack || busy) return;
    IOrder* order = owner->GetIOrderPtr();
    const IDamage* damage = owner->GetIDamagePtr();
    // An owner without a damage part counts as alive; only one that has the part and is marked
    // dead is refused the order.
    if (order == nullptr || (damage != nullptr && damage->IsDead)) return;
    order->OrderAttack(target);
}

// Every enemy at the owner's orbit body that the owner's player may attack forgets the owner
// as its chosen target (a taunt stays) and drops its attack and ability orders on it.
void ForceAttackersToRepickAttackTarget(const BuffInstantActionParams& params) {
    Entity* owner = params.owner;
    Entity* body = OrbitBodyOf(owner);
    IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    Entity* player = GetPlayerOwner(owner);
    // The record read below is kept per player on the orbit body, so an owner outside any orbit
    // body, or one without a player, has no list of enemies to go through.
    if (orbitBody == nullptr || player == nullptr) return;
    const PlayerOrbitBodyInfo* info = orbitBody->GetPlayerOrbitBodyInfo(player);
    if (info == nullptr) return;
    // A copy: dropping orders may change what the record lists.
    const Galaxy::EntityList enemies = info->attackableEnemyChildren;
    for (Entity* enemy : enemies) {
        if (enemy == nullptr) continue;
        if (IAttacker* attacker = enemy->GetIAttackerPtr()) {
            // The first target set, in the order taunt, user, AI, is the one the enemy is taken to
            // follow. If it is taunted by another entity, its user and AI targets stay even when
            // they name the owner. If the taunt itself names the owner, both are cleared and the
            // taunt remains.
            Entity* current = attacker->GetTauntTarget();
            if (current == nullptr) current = attacker->GetUserTarget();
            if (current == nullptr) current = attacker->GetAITarget();
            if (current == owner) {
                attacker->SetAITarget(nullptr);
                attacker->SetUserTarget(nullptr);
            }
        }
        // This does not depend on the test above: an enemy that follows some other target still
        // loses its queued orders against the owner.
        if (IOrder* order = enemy->GetIOrderPtr()) {
            // The automatic and the player-given forms of both orders are removed one type at a
            // time. Orders of other types, and orders on other targets, stay in the queue.
            for (int type : {OrderType::ATTACKAUTO, OrderType::ATTACK, OrderType::USETARGETABILITYAUTO,
                             OrderType::USETARGETABILITY}) {
                order->RemoveOrdersWithTarget(owner, type);
            }
        }
    }
}

// A bounty of the owner's player on the target's player, both normal players and different.
void RetaliateBounty(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    IPlayer* owner = OwnerPlayerPart(params.owner);
    const IPlayer* target = OwnerPlayerPart(params.target);
    if (owner == nullptr || target == nullptr) return;
    const int ownerIndex = owner->GetIndex();
    const int targetIndex = target->GetIndex();
    // Both indices must lie from 0 to MaxNormalPlayerCount - 1. That shuts out -1 as well as
    // players numbered above the normal ones before the target's index is passed to the economy.
    const bool regular = ownerIndex >= 0 && ownerIndex < PlayerSetup::MaxNormalPlayerCount && targetIndex >= 0 &&
                         targetIndex < PlayerSetup::MaxNormalPlayerCount;
    if (!regular || ownerIndex == targetIndex) return;
    // The bounty is entered in the economy of the owner's player under the index of the target's
    // player, with an amount that depends on the buff's level.
    owner->GetEconomy().IncreaseBounty(targetIndex, def.resourceAmount.GetValue(params.level), false);
}

// A planet takes its own path and returns, so Kill is never called for it even if it also has a
// damage part. An owner with neither part is left as it is.
void MakeDead(const BuffInstantActionParams& params) {
    if (IPlanet* planet = params.owner->GetIPlanetPtr()) {
        // The blow is reported first, in the name of the first spawner, and the destruction
        // follows without looking at what the blow left over.
        planet->OnUnderAttack(params.firstSpawner, kMakeDeadHealthDamage, kMakeDeadPopulationDamage);
        planet->OnDestroyedByBombing();
        return;
    }
    if (IDamage* damage = params.owner->GetIDamagePtr()) damage->Kill(nullptr, true);
}

void AddPopulationToPlanet(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    IPlanet* planet = params.owner->GetIPlanetPtr();
    if (planet == nullptr) return;
    // A planet without an upgrade object keeps the default values of this record, and its maximum
    // then caps the sum below.
    PlanetPopulationInfo info;
    if (planet->planetUpgrade != nullptr) planet->planetUpgrade->GetPopulationInfo(info);
    // With a population of 95, an amount of 10 and a maximum of 100 the result is 100, not 105.
    // The cap applies to the whole sum, so a population already above the maximum is brought down
    // to it.
    planet->resources.population =
        std::min(planet->resources.population + def.populationAmount.GetValue(params.level), info.maxPopulation);
}

void RemovePlanetPopulation(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    // An owner with a child part, such as a ship, acts on the planet it belongs to. Only an owner
    // without that part is taken as the planet itself.
    const IChild* child = params.owner->GetIChildPtr();
    Entity* entity = child != nullptr ? child->GetParentOfKind(ParentKind::Planet, true)
                                      : (params.owner->GetIPlanetPtr() != nullptr ? params.owner : nullptr);
    IPlanet* planet = entity != nullptr ? entity->GetIPlanetPtr() : nullptr;
    if (planet == nullptr) return;
    // The level's amount is multiplied by a scalar that the definition chooses: 5 with a scalar of
    // 2 removes 10. A population of 3 then ends at 0, since the next line does not let it go
    // negative.
    const float amount =
        def.populationAmount.GetValue(params.level) * GetBuffAmountScalar(def.populationAmountScalarType, params);
    planet->resources.population = std::max(0.0f, planet->resources.population - amount);
}

// The after-colonisation or after-ruin buff on the planet, from the owner.
void AddFollowUpBuff(const BuffInstantAction& def, const BuffInstantActionParams& params, Entity* planet,
                     float startDelay) {
    // An invalid buff type means the definition asks for no follow-up, which is an ordinary case
    // and not an error.
    if (!def.buffType.IsValid()) return;
    IBuffContainer* buffs = planet->GetIBuffContainerPtr();
    if (buffs == nullptr) return;
    // The first spawner and its player are passed on unchanged, so the chain back to the origin
    // survives, while the present owner becomes the direct source. The level carries over too, and
    // a missing offset becomes the zero vector.
    buffs->AddBuff(def.buffType, params.firstSpawner, params.firstSpawnerPlayerOwner, params.owner, nullptr, params.level,
                   0.0f, startDelay, params.offset != nullptr ? *params.offset : Vector3());
}

// Whether the target is a planet (after the reports of a missing or non-planet target).
IPlanet* TargetPlanet(const BuffInstantActionParams& params) {
    ZV_ASSERT_MSG(params.target != nullptr, u"params.target != NULL");
    // The test stands beside the assert because the assert only reports; a null target must not be
    // dereferenced where execution goes on after it.
    if (params.target == nullptr) return nullptr;
    IPlanet* planet = params.target->GetIPlanetPtr();
    ZV_ASSERT_MSG(planet != nullptr, u"params.target->GetIPlanetPtr() != NULL");
    return planet;
}

void ColonizePlanet(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    IPlanet* planet = TargetPlanet(params);
    if (planet == nullptr) return;
    const int player = GetPlayerOwnerIndex(params.owner);
    // Any status other than Ok leaves the planet unchanged and adds no follow-up buff.
    if (planet->CanColonize(player, false) != ColonizeStatus::Ok) return;
    // Who, how long and since when are set together, since they describe one colonisation in
    // progress. Ownership does not change here.
    planet->colonizingPlayerIndex = player;
    planet->timeUntilColonized = def.delayTime;
    planet->beingColonizedTimer.Start();
    // The same delay is used as for the colonisation, so with a delay of 10 the buff is due when
    // the 10 are over and not while the planet is still being settled.
    AddFollowUpBuff(def, params, params.target, def.delayTime);
}

void RuinPlanet(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    IPlanet* planet = TargetPlanet(params);
    if (planet == nullptr || !planet->IsRuinable()) return;
    // The length of the ruin comes from the gameplay constants and not from the action's
    // definition. Until those constants have started up it is 0.
    const float duration = g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp()
                               ? g_GameplayConstants->GetPlanetData().stripTime
                               : 0.0f;
    // The ruin is put down to the first spawner's player, whereas a colonisation goes to the
    // player of the action's owner. The two differ when the buff was passed on between entities.
    planet->ruin.Start(params.firstSpawnerPlayerOwner, duration);
    AddFollowUpBuff(def, params, params.target, def.delayTime);
}

// The planet's owner grows fonder of the owner's player.
void ApplyRelationshipModifierToOwnerOfPlanet(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    Entity* body = OrbitBodyOf(params.owner);
    IPlanet* planet = body != nullptr ? body->GetIPlanetPtr() : nullptr;
    const int player = GetPlayerOwnerIndex(params.owner);
    // An index of -1 means the owner belongs to no player, so there is nobody to credit. The bonus
    // is kept on the planet under the player's index.
    if (planet == nullptr || player == -1) return;
    planet->AddPlanetaryEnvoyBonus(player, def.relationshipIncrease.GetValue(params.level));
}

void ChangePlayerIndexToPriorMinorFaction(const BuffInstantActionParams& params) {
    IPlayerOwned* owned = params.owner->GetIPlayerOwnedPtr();
    const IMinorFactionOwned* minorFaction = params.owner->GetIMinorFactionOwnedPtr();
    // An index of -1 means there is no minor faction to return to, and the entity then stays with
    // its present player.
    if (owned == nullptr || minorFaction == nullptr || minorFaction->minorFactionPlayerIndex == -1) return;
    HandOverToPlayer(params.owner, minorFaction->minorFactionPlayerIndex, IPlayerOwned::kReasonOrdinary, true);
}

}  // namespace

// Can be called with launch information other than the definition's own; the count, the vehicle
// type and the level still come from the definition and the parameters.
void LaunchEntryVehicles(const BuffInstantActionParams& params, const BuffInstantActionState::BuffEffectInfo& launchInfo,
                         const BuffInstantAction& def) {
    ZV_ASSERT_MSG(params.target != nullptr, u"params.target != NULL");
    if (params.target == nullptr) return;
    IPlanet* planet = params.target->GetIPlanetPtr();
    ZV_ASSERT_MSG(planet != nullptr, u"params.target->GetIPlanetPtr() != NULL");
    RandomStream* random = SimulationStream();
    if (planet == nullptr || random == nullptr) return;
    // The count is a per-level float turned into an integer. Zero or less launches nothing and
    // draws nothing.
    const int count = Math::FloatToInt(def.spawnCount.GetValue(params.level));
    for (int i = 0; i < count; ++i) {
        // A draw every machine makes alike; its value is not used.
        static_cast<void>(random->GetRandomFloat());
        // The vector runs from the planet to the launcher, so the landing places lie on the side
        // facing the launcher. Each vehicle gets a place of its own.
        const GalaxyPositionOffset impact = planet->GetRandomSurfaceOffset(
            GetVectorBetweenEntities(params.target, params.owner), false, kEntryVehicleAngleVariance);
        // Zero offset and no rotation are the fallback: an owner without buffs or without a
        // matching attach point launches from its own centre.
        GalaxyPositionOffset launch(0, Vector3());
        Matrix33 rotation = Matrix33::Identity();
        if (const IBuffContainer* buffs = params.owner->GetIBuffContainerPtr()) {
            if (const Mesh::Point* point = buffs->GetFirstAttachPoint(launchInfo.effectAttachInfo)) {
                launch = GalaxyPositionOffset(0, point->Position);
                rotation = point->Orientation;
            }
        }
        IEntryVehicle::CreateEntryVehicle(def.entityTypeToCreate, params.owner, params.target, launch, rotation, impact);
    }
}

// The result tells whether the kind belongs to this function, not whether anything happened: a
// handled kind returns true even when a needed part is missing, and false is left for kinds that
// must be tried elsewhere. The owner must not be null, since the helpers use it untested.
bool PerformControlKind(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    Entity* owner = params.owner;
    const int level = params.level;
    switch (def.buffInstantActionType) {
        case K::RecordDamage:
            if (IBuff* buff = RunningBuffOf(params); buff != nullptr && params.canRecordDamage) {
                // Shield and hull damage are added into one running total: 30 and 50 raise it by
                // 80. It grows until ClearRecordedDamage sets it back to zero.
                buff->damageRecorded += params.shieldDamage + params.hullDamage;
            }
            return true;
        case K::ClearRecordedDamage:
            if (IBuff* buff = RunningBuffOf(params)) buff->damageRecorded = 0.0f;
            return true;
        case K::MakeDead:
            MakeDead(params);
            return true;
        case K::DoDamagePerLastSpawnerPopulation: {
            IDamage* damage = owner->GetIDamagePtr();
            const IPlanet* planet = params.lastSpawner != nullptr ? params.lastSpawner->GetIPlanetPtr() : nullptr;
            if (damage == nullptr || planet == nullptr) return true;
            // The last spawner supplies only the population, read at this moment, while the hit is
            // dealt in the first spawner's name. A damage of 0.5 with a population of 200 makes a
            // hit of 100.
            const DamageInfo hit(AttackType::CAPITALABILITY, def.damageAffectType, DamageApplyType::BACKLOADED,
                                 def.damageType, WeaponClassType::CAPITALABILITY,
                                 def.damage.GetValue(level) * planet->resources.population);
            damage->TakeDamage(nullptr, nullptr, params.firstSpawner, hit, 0.0f, 0.0f, true, def.isDamageShared, true);
            return true;
        }
        case K::InitializeRandomMotion:
            InitializeRandomMotion(def, RunningBuffOf(params));
            return true;
        case K::InitializeMovementTowardLastSpawner:
            InitializeMovementTowardLastSpawner(def, params, RunningBuffOf(params));
            return true;
        case K::TiltUpVectorInTargetDirection:
            TiltUpVectorInTargetDirection(def, params);
            return true;
        case K::ForceAttackFirstSpawner:
            ForceAttack(params, params.firstSpawner);
            return true;
        case K::ForceAttackersToRepickAttackTarget:
            ForceAttackersToRepickAttackTarget(params);
            return true;
        case K::SetTauntTargetToLastSpawner:
            if (IAttacker* attacker = owner->GetIAttackerPtr()) attacker->SetTauntTarget(params.lastSpawner);
            return true;
        case K::Explore:
            if (IOrder* order = owner->GetIOrderPtr()) {
                // The segment names only who acts and the order type; no target is set here.
                IOrder::OrderSegment segment;
                segment.m_owner = owner;
                segment.m_order = OrderType::EXPLORE;
                order->PushNewOrder(segment, true, 0);
            }
            return true;
        case K::GiveExperience:
            if (IExperience* experience = owner->GetIExperiencePtr(); experience != nullptr &&
                                                                       def.experiencePercentageToAward > 0.0f) {
                experience->AddExperience(def.experiencePercentageToAward);
            }
            return true;
        case K::DoScuttle:
            if (IScuttle* scuttle = owner->GetIScuttlePtr()) scuttle->Scuttle(def.scuttleRefundPercentage.GetValue(level));
            return true;
        case K::RetaliateBounty:
            RetaliateBounty(def, params);
            return true;
        case K::AddPopulationToPlanet:
            AddPopulationToPlanet(def, params);
            return true;
        case K::RemovePlanetPopulation:
            RemovePlanetPopulation(def, params);
            return true;
        case K::DoDamageToPlanet:
            if (IPlanet* planet = owner->GetIPlanetPtr()) {
                // Unlike MakeDead, both amounts come from the definition at the buff's level, and
                // no destruction is called for here.
                planet->OnUnderAttack(params.firstSpawner, def.damage.GetValue(level), def.populationAmount.GetValue(level));
            }
            return true;
        case K::DoAllegianceChangeToPlanet:
            // The definition's damage value serves as the allegiance change here, with its sign
            // kept, so a negative value is passed on as negative.
            if (IPlanet* planet = owner->GetIPlanetPtr()) planet->AddAllegiance(def.damage.GetValue(level));
            return true;
        case K::ColonizePlanet:
            ColonizePlanet(def, params);
            // The vehicles fly whether or not the colonisation started.
            LaunchEntryVehicles(params, def.effectInfo, def);
            return true;
        case K::RuinPlanet:
            RuinPlanet(def, params);
            return true;
        case K::ApplyRelationshipModifierToOwnerOfPlanetInCurrentGravityWell:
            ApplyRelationshipModifierToOwnerOfPlanet(def, params);
            return true;
        case K::ChangePlayerIndexToPriorMinorFaction:
            ChangePlayerIndexToPriorMinorFaction(params);
            return true;
        default:
            return false;
    }
}

}  // namespace Zorv
