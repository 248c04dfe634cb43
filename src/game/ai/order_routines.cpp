#include "game/ai/order_routines.h"

#include <cmath>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/entity/interfaces/orders/envoy.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/spatial.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/ai/planets_to_explore.h"

namespace Zorv {

namespace {

IEnvoy* EnvoyOf(Entity* owner, OrderRoutine::Kind kind) {
    return kind == OrderRoutine::EnvoyEspionage && owner != nullptr ? owner->GetIEnvoyPtr() : nullptr;
}

// The fighters of a squad owner, in the order they joined; null for other owners.
const List<Entity*>* SquadFightersOf(Entity* owner) {
    const ISquad* squad = owner != nullptr ? owner->GetISquadPtr() : nullptr;
    return squad != nullptr ? &squad->fighters : nullptr;
}

// A squad with fighters of which none is in the hangar or still on its way out.
bool IsSquadLaunched(const Entity* owner) {
    const List<Entity*>* fighters = SquadFightersOf(const_cast<Entity*>(owner));
    if (fighters == nullptr || fighters->IsEmpty()) return false;
    for (Entity* fighter : *fighters) {
        const IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
        if (part == nullptr) continue;
        if (part->isDocked || !part->routines.Get(FighterRoutines::Launch).IsDone()) return false;
    }
    return true;
}

FighterRoutines* FighterRoutinesOf(Entity* fighter) {
    IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
    return part != nullptr ? &part->routines : nullptr;
}

}  // namespace

namespace {

const IOrder::OrderSegment* HeadOrderOf(const Entity* owner) {
    const IOrder* order = owner != nullptr ? owner->GetIOrderPtr() : nullptr;
    return order != nullptr ? order->GetFirstOrderSegment() : nullptr;
}

Entity* HeadTargetOf(const Entity* owner) {
    const IOrder::OrderSegment* head = HeadOrderOf(owner);
    return head != nullptr ? head->m_target : nullptr;
}

bool IsGone(const Entity* entity) {
    if (entity == nullptr) return true;
    const IDamage* damage = entity->GetIDamagePtr();
    return damage != nullptr && damage->IsDead;
}

// The mover has nothing left to do: it arrived (or had no way to go).
bool HasArrived(const Entity* owner) {
    const IMove* mover = owner != nullptr ? owner->GetIMovePtr() : nullptr;
    return mover == nullptr || mover->GetMoveSegments().IsEmpty();
}

IAbility* HeadAbilityOf(const Entity* owner) {
    const IOrder::OrderSegment* head = HeadOrderOf(owner);
    const IAbilityContainer* container = owner != nullptr ? owner->GetIAbilityContainerPtr() : nullptr;
    Entity* entity = head != nullptr && container != nullptr ? container->GetAbility(head->abilityIndex) : nullptr;
    return entity != nullptr ? entity->GetIAbilityPtr() : nullptr;
}

// Whether the ability reaches the order's target from where the owner is (always without a
// target or a range: an ability that acts on its user, or whose action has no range, such as a
// constructor's channelled build, is used where the owner is).
bool IsAbilityInReach(const Entity* owner, const IAbility* ability, const Entity* target) {
    if (target == nullptr) return true;
    const IAbilityDef* def = ability->GetAbilityDef();
    if (def == nullptr) return true;
    const BuffInstantAction& action = def->m_buffApplyAction;
    if (action.GetTargetting() == BuffInstantActionTargetting::SelfTarget || !action.HasRange()) return true;
    const float range = ability->GetRange();
    return !(range > 0.0f) || GetDistanceBetweenEntities(owner, target, true) <= range;
}

// How far inside its bombing range a bomber stops short of the planet's surface.
constexpr float kBombingApproachFraction = 0.8f;

// A bomber beyond its bombing range of the planet closes in: it moves (through the jumps to
// the planet's gravity well when it is elsewhere) until the surface lies within that fraction
// of its range. A move already headed for the planet is kept.
void ApproachForBombing(Entity* owner, Entity* planet, float range) {
    IMove* mover = owner->GetIMovePtr();
    if (mover == nullptr || !IShipPhysics::CanEntityMove(owner) || IHyperspace::IsInLockedHyperspaceState(owner)) return;
    const IMove::MoveSegment* current = mover->GetCurrentMoveSegment();
    if (current != nullptr && current->target == planet) return;
    if (mover->CheckMoveToTarget(planet, false, true) != 0) return;
    const IHyperspace* hyperspace = owner->GetIHyperspacePtr();
    if (hyperspace != nullptr && hyperspace->IsTargetInOtherGravityWell(planet)) {
        if (current == nullptr) mover->MoveToTarget(planet, true, false, mover->GetArrivalDistance(planet));
        return;
    }
    const float centre = GetDistanceBetweenEntities(owner, planet, false);
    const float surface = GetDistanceBetweenEntities(owner, planet, true);
    mover->MoveToTarget(planet, true, false, centre - surface + kBombingApproachFraction * range);
}

// One step of a bombing run: a bomber beyond its bombing range closes in; within it, while the
// planet may be bombed, a hit each time the bombing period has run. The run ends when the
// planet may no longer be bombed.
void StepBombing(OrderRoutine& routine, Entity* owner) {
    IBombPlanet* bomber = owner->GetIBombPlanetPtr();
    Entity* planet = HeadTargetOf(owner);
    if (bomber == nullptr || planet == nullptr || !IsBomber(owner) || !IBombPlanet::CanBomb(owner, planet, false, false)) {
        routine.Finish();
        return;
    }
    const float range = bomber->GetBombingRange();
    if (GetDistanceBetweenEntities(owner, planet, true) > range) {
        ApproachForBombing(owner, planet, range);
        return;
    }
    bomber->target = planet;
    if (bomber->GetBombingCooldownProgress() >= 1.0f && g_TimeSystem != nullptr) {
        bomber->lastTimeBombed = g_TimeSystem->GetGameSeconds();
        bomber->DropBombs();
    }
}

// Where an exploration without a target of its own goes: the nearest well (by the distance
// between the ship and the well) that the player may explore next and no other explorer of
// its is jumping to, else the nearest one some explorer already claimed; the first of equally
// near ones in the galaxy's order. Null when nothing is left to explore.
Entity* ChooseWellToExplore(Entity* ship) {
    for (bool includeClaimed : {false, true}) {
        GalaxyEntityList wells;
        GetPlanetsToExplore(wells, ship, true, includeClaimed);
        Entity* best = nullptr;
        float bestDistance = 0.0f;
        for (Entity* well : wells) {
            const float distance = GetDistanceBetweenEntities(ship, well, false);
            if (best == nullptr || distance < bestDistance) {
                best = well;
                bestDistance = distance;
            }
        }
        if (best != nullptr) return best;
    }
    return nullptr;
}

// How far short of its weapon range an attacker stops, so that a target edging away stays
// within reach; and how far off its firing line it may face before it turns.
constexpr float kApproachRangeFraction = 0.8f;
constexpr float kFiringLineTolerance = 0.34906584f;  // 20 degrees

// The vector turned about the unit axis by the angle.
Vector3 TurnedAbout(const Vector3& v, const Vector3& axis, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// The way the attacker's nose must point for its weapons to bear on a target in the direction
// (unit length): straight at it, or, against a target that is not a planet, turned so that the
// broadside faces it (the side nearer its present heading) or so that the forward direction
// tilted by the firing tilt angle about the ship's right axis does.
Vector3 FiringHeading(const Entity* owner, const Entity* target, const Vector3& toTarget) {
    const ISpatial* spatial = owner->GetISpatialPtr();
    const IWeaponOwner* weapons = owner->GetIWeaponOwnerPtr();
    const IWeaponOwnerDefinition* definition = weapons != nullptr ? weapons->GetDefinition() : nullptr;
    if (spatial == nullptr || definition == nullptr || target->GetIPlanetPtr() != nullptr) return toTarget;
    const Matrix33& rot = spatial->basis.Rot;
    if (definition->firingAlignmentType == FiringAlignmentType::BroadSide) {
        Vector3 side = Vector3::Cross(rot.GetUp(), toTarget);
        if (side.GetLengthSquared() < 0.0001f) return rot.GetForward();
        side.Normalize();
        return Vector3::Dot(side, rot.GetForward()) >= 0.0f ? side : side * -1.0f;
    }
    if (definition->firingAlignmentType == FiringAlignmentType::TiltForward) {
        // The right axis the ship will have when it faces the target, about which the nose
        // is tilted back from the target's direction.
        Vector3 right = Vector3::Cross(rot.GetUp(), toTarget);
        if (right.GetLengthSquared() < 0.0001f) return toTarget;
        right.Normalize();
        return TurnedAbout(toTarget, right, -definition->firingTiltAngle);
    }
    return toTarget;
}

// One step of an attack of a unit that moves to fight: a target beyond the weapon range is
// closed on (through the jumps to its gravity well when it lies in another), and a target
// within it is turned to until the weapons bear on it.
void StepAttackApproach(Entity* owner, Entity* target) {
    if (owner->GetISquadPtr() != nullptr || owner->GetIFighterPtr() != nullptr) return;
    IMove* mover = owner->GetIMovePtr();
    IAttacker* attacker = owner->GetIAttackerPtr();
    if (mover == nullptr || attacker == nullptr || !attacker->CanMoveToAttack() || owner->GetIWeaponOwnerPtr() == nullptr ||
        !IShipPhysics::CanEntityMove(owner) || IHyperspace::IsInLockedHyperspaceState(owner)) {
        return;
    }
    const IMove::MoveSegment* current = mover->GetCurrentMoveSegment();
    const bool closingIn = current != nullptr && current->target == target &&
                           (current->m_goToPosition || current->m_goToMovingPosition || current->m_goThruPosition);
    const IHyperspace* hyperspace = owner->GetIHyperspacePtr();
    const bool elsewhere = hyperspace != nullptr && hyperspace->IsTargetInOtherGravityWell(target);
    if (elsewhere) {
        // The route to the target's well is under way while the mover has segments.
        if (current == nullptr && mover->CheckMoveToTarget(target, false, true) == 0) {
            mover->MoveToTarget(target, true, false, mover->GetArrivalDistance(target));
        }
        return;
    }
    const float range = attacker->GetTargetingRange();
    if (!(range > 0.0f)) return;
    const float surface = GetDistanceBetweenEntities(owner, target, true);
    if (surface > range) {
        if (!closingIn && mover->CheckMoveToTarget(target, false, true) == 0) {
            const float centre = GetDistanceBetweenEntities(owner, target, false);
            mover->MoveToTarget(target, true, false, centre - surface + kApproachRangeFraction * range);
        }
        return;
    }
    // A turn already under way is kept while it still points where the weapons bear; another
    // segment (a detour round an obstacle, say) is left to finish.
    const bool turning = current != nullptr && current->m_faceDirection && current->target == nullptr;
    if (current != nullptr && !closingIn && !turning) return;
    const ISpatial* spatial = owner->GetISpatialPtr();
    Vector3 toTarget = GetVectorBetweenEntities(owner, target);
    if (spatial == nullptr || toTarget.GetLengthSquared() < 0.0001f) return;
    toTarget.Normalize();
    const Vector3 heading = FiringHeading(owner, target, toTarget);
    const Vector3 aim = turning ? current->direction : spatial->basis.Rot.GetForward();
    if (Math::ArcCosClamped(Vector3::Dot(aim, heading)) > kFiringLineTolerance) mover->FaceDirection(heading);
}

// A squad's attack, once its fighters are out (a squad in the hangar is in no gravity well):
// an ordered target the squad could not take while docked becomes its target now, and the
// attack ends once the squad may no longer attack it (it left the squad's well or went out
// of sight), so that its fighters do not chase it.
void StepSquadAttack(OrderRoutine& routine, Entity* owner, const ISquad& squad, Entity* target) {
    if (squad.GetFirstUndockedFighter() == nullptr) return;
    if (CanAttackTarget(target, owner) != AttackTargetStatus::Allowed) {
        routine.Finish();
        return;
    }
    IAttacker* attacker = owner->GetIAttackerPtr();
    const IOrder* order = owner->GetIOrderPtr();
    if (attacker != nullptr && order != nullptr && order->GetCurrentOrderType() == OrderType::ATTACK &&
        attacker->GetUserTarget() != target) {
        attacker->SetUserTarget(target);
    }
}

}  // namespace

void OrderRoutine::Update(float) {
    if (owner == nullptr) return;
    if (IEnvoy* envoy = EnvoyOf(owner, kind)) {
        envoy->Update();
        return;
    }
    if (IFighter* fighter = owner->GetIFighterPtr()) {
        UpdateFighterRoutine(*fighter);
        return;
    }
    // The order routines of ships and structures end when their order has been carried out.
    switch (kind) {
        case AttackTarget:
        case FighterAttack: {
            Entity* target = HeadTargetOf(owner);
            if (IsGone(target)) {
                Finish();
                break;
            }
            if (const ISquad* squad = owner->GetISquadPtr()) {
                StepSquadAttack(*this, owner, *squad, target);
                break;
            }
            StepAttackApproach(owner, target);
            break;
        }
        case BombPlanet:
            StepBombing(*this, owner);
            break;
        case Explore:
        case MoveToTarget:
            if (HasArrived(owner)) Finish();
            break;
        case UseTargetAbility: {
            IAbility* ability = HeadAbilityOf(owner);
            Entity* target = HeadTargetOf(owner);
            if (ability == nullptr || usedAbility) {
                Finish();
                break;
            }
            if (!IsAbilityInReach(owner, ability, target)) {
                // Still on the way; a unit that cannot get there gives up.
                if (HasArrived(owner)) Finish();
                break;
            }
            if (ability->CanUseAbility(false, false, UISimulationContext::Simulation)) usedAbility = ability->UseAbility();
            Finish();
            break;
        }
        default:
            break;
    }
}

void OrderRoutine::OnStart() {
    if (IEnvoy* envoy = EnvoyOf(owner, kind)) envoy->StartTrip();
    IFighter* fighter = owner != nullptr ? owner->GetIFighterPtr() : nullptr;
    if (fighter == nullptr) {
        StartOwnRoutine();
        return;
    }
    StartFighterRoutine(*fighter);
}

// The moves that take an exploration to its target, and an ability into its range.
void OrderRoutine::StartOwnRoutine() {
    IMove* mover = owner != nullptr ? owner->GetIMovePtr() : nullptr;
    Entity* target = HeadTargetOf(owner);
    if (kind == UseTargetAbility) {
        usedAbility = false;
        const IAbility* ability = HeadAbilityOf(owner);
        if (mover != nullptr && ability != nullptr && !IsAbilityInReach(owner, ability, target) &&
            mover->CheckMoveToTarget(target, false, true) == 0) {
            mover->MoveToTarget(target, true, false, ability->GetRange());
        }
    } else if (kind == Explore && mover != nullptr) {
        if (target == nullptr) target = ChooseWellToExplore(owner);
        if (target != nullptr && mover->CheckMoveToTarget(target, false, true) == 0) {
            mover->MoveToTarget(target, true, false, mover->GetArrivalDistance(target));
        }
    }
}

void OrderRoutine::OnFinish() {
    if (IEnvoy* envoy = EnvoyOf(owner, kind)) envoy->EndTrip();
    if (IFighter* fighter = owner != nullptr ? owner->GetIFighterPtr() : nullptr) FinishFighterRoutine(*fighter);
}

void OrderRoutine::ReadState(Archive& archive) {
    Routine::ReadState(archive);
    if (kind == BombPlanet) {
        archive.ReadInt(u"State", bombState);
        archive.ReadFloat(u"lastRefreshTime", lastRefreshTime);
    } else if (kind == UseTargetAbility) {
        archive.ReadBool(u"usedAbility", usedAbility);
    } else if (kind == FighterAttack || kind == FighterDock) {
        archive.ReadInt(u"state", fighterState);
    }
}

void OrderRoutine::WriteState(Archive& archive) {
    Routine::WriteState(archive);
    if (kind == BombPlanet) {
        archive.WriteInt(u"State", bombState);
        archive.WriteFloat(u"lastRefreshTime", lastRefreshTime);
    } else if (kind == UseTargetAbility) {
        archive.WriteBool(u"usedAbility", usedAbility);
    } else if (kind == FighterAttack || kind == FighterDock) {
        archive.WriteInt(u"state", fighterState);
    }
}

uint32_t OrderRoutine::GetCheckSum() const {
    uint32_t sum = isDone ? 1u : 0u;
    if (kind == BombPlanet) sum += static_cast<uint32_t>(bombState) + CheckSum::Fletcher32(lastRefreshTime);
    if (kind == UseTargetAbility) sum += usedAbility ? 1u : 0u;
    if (kind == FighterAttack || kind == FighterDock) sum += static_cast<uint32_t>(fighterState);
    return sum;
}

OrderAI::OrderAI(Entity* owner_)
    : owner(owner_),
      attackTarget(owner_),
      bombPlanet(owner_),
      explore(owner_),
      moveToTarget(owner_),
      useTargetAbility(owner_),
      fighterAttack(owner_),
      envoyEspionage(owner_) {}

OrderRoutine& OrderAI::GetRoutine(int kind) {
    switch (kind) {
        case OrderRoutine::AttackTarget: return attackTarget;
        case OrderRoutine::BombPlanet: return bombPlanet;
        case OrderRoutine::Explore: return explore;
        case OrderRoutine::MoveToTarget: return moveToTarget;
        case OrderRoutine::UseTargetAbility: return useTargetAbility;
        case OrderRoutine::FighterAttack: return fighterAttack;
        case OrderRoutine::EnvoyEspionage: return envoyEspionage;
        default:
            ZV_ASSERT_MSG(false, u"kind < OrderRoutine::KindCount");
            return attackTarget;
    }
}

OrderRoutine* OrderAI::GetRoutineForOrderType(int orderType, bool usesFighterAttack) {
    switch (orderType) {
        case OrderType::NONE:
        case OrderType::DOCK:
        case OrderType::AUTODOCK:
        case OrderType::LAUNCH:
            return nullptr;
        case OrderType::ATTACK:
        case OrderType::ATTACKAUTO:
            return &GetRoutine(usesFighterAttack ? OrderRoutine::FighterAttack : OrderRoutine::AttackTarget);
        case OrderType::BOMB:
        case OrderType::BOMBAUTO:
            return &GetRoutine(OrderRoutine::BombPlanet);
        case OrderType::EXPLORE:
            return &GetRoutine(OrderRoutine::Explore);
        case OrderType::MOVETOLERANCE:
        case OrderType::MOVEARBITRARY:
        case OrderType::MOVEARBITRARYAUTO:
        case OrderType::FORCEHYPERSPACE:
        case OrderType::EXITGRAVITYWELL:
        case OrderType::Retreat:
            return &GetRoutine(OrderRoutine::MoveToTarget);
        case OrderType::USETARGETABILITY:
        case OrderType::USETARGETABILITYAUTO:
            return &GetRoutine(OrderRoutine::UseTargetAbility);
        case OrderType::ENVOYESPIONAGE:
            return &GetRoutine(OrderRoutine::EnvoyEspionage);
        default:
            ZV_ASSERT_MSG(false, u"false");
            return nullptr;
    }
}

void OrderAI::StartRoutineForCurrentOrder(int orderType, bool usesFighterAttack) {
    OrderRoutine* routine = GetRoutineForOrderType(orderType, usesFighterAttack);
    if (routine != nullptr) routine->Start();
    const List<Entity*>* fighters = SquadFightersOf(owner);
    if (fighters == nullptr) return;
    for (Entity* fighter : *fighters) {
        const IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
        if (part == nullptr || part->squad == nullptr) continue;
        const IOrder* squadOrders = part->squad->GetIOrderPtr();
        FighterRoutinesOf(fighter)->StartRoutineForOrderType(squadOrders != nullptr ? squadOrders->GetCurrentOrderType()
                                                                                    : static_cast<int>(OrderType::NONE));
    }
}

void OrderAI::FinishAllRoutines() {
    for (int kind = 0; kind < OrderRoutine::KindCount; ++kind) GetRoutine(kind).Finish();
    // A channelled ability lasts only as long as the order that cast it.
    if (IBuffContainer* buffs = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr) {
        buffs->FinishChannellingBuffs();
    }
    const List<Entity*>* fighters = SquadFightersOf(owner);
    if (fighters == nullptr) return;
    for (Entity* fighter : *fighters) {
        if (FighterRoutines* set = FighterRoutinesOf(fighter)) set->FinishAll();
    }
}

// ---- A fighter's routines ----

FighterRoutines::FighterRoutines(Entity* owner_) : attack(owner_), dock(owner_), formUp(owner_), launch(owner_), move(owner_) {}

OrderRoutine& FighterRoutines::Get(int kind) {
    switch (kind) {
        case Attack: return attack;
        case Dock: return dock;
        case FormUp: return formUp;
        case Launch: return launch;
        case Move: return move;
        default:
            ZV_ASSERT_MSG(false, u"kind < FighterRoutines::KindCount");
            return formUp;
    }
}

int FighterRoutines::KindOf(const OrderRoutine& routine) {
    switch (routine.kind) {
        case OrderRoutine::FighterAttack: return Attack;
        case OrderRoutine::FighterDock: return Dock;
        case OrderRoutine::FighterLaunch: return Launch;
        case OrderRoutine::FighterMove: return Move;
        default: return FormUp;
    }
}

OrderRoutine* FighterRoutines::GetRoutineForOrderType(int squadOrderType) {
    switch (squadOrderType) {
        case OrderType::NONE:
            return &formUp;
        case OrderType::ATTACK:
        case OrderType::ATTACKAUTO:
            return &attack;
        case OrderType::DOCK:
        case OrderType::AUTODOCK:
            return &dock;
        case OrderType::LAUNCH:
            return &launch;
        case OrderType::MOVETOLERANCE:
        case OrderType::MOVEARBITRARY:
        case OrderType::MOVEARBITRARYAUTO:
        case OrderType::FORCEHYPERSPACE:
        case OrderType::EXITGRAVITYWELL:
        case OrderType::Retreat:
            return &move;
        default:
            return &formUp;
    }
}

void FighterRoutines::StartRoutineForOrderType(int squadOrderType) {
    OrderRoutine* routine = GetRoutineForOrderType(squadOrderType);
    if (routine != nullptr) StartRoutine(KindOf(*routine));
}

void FighterRoutines::FinishAll() {
    for (int kind = 0; kind < KindCount; ++kind) Get(kind).Finish();
    current = nullptr;
}

void FighterRoutines::ReadState(Archive& archive) {
    for (int kind = 0; kind < KindCount; ++kind) Get(kind).ReadState(archive);
    current = nullptr;
}

void FighterRoutines::WriteState(Archive& archive) {
    for (int kind = 0; kind < KindCount; ++kind) Get(kind).WriteState(archive);
}

uint32_t FighterRoutines::GetCheckSum() const {
    uint32_t sum = 0;
    for (int kind = 0; kind < KindCount; ++kind) sum += Get(kind).IsDone() ? 1u : 0u;
    return sum;
}

uint32_t OrderAI::GetCheckSum() const {
    uint32_t sum = 0;
    for (int kind = 0; kind < OrderRoutine::KindCount; ++kind) sum += GetRoutine(kind).GetCheckSum();
    return sum;
}

void OrderAI::ReadState(Archive& archive) {
    for (int kind = 0; kind < OrderRoutine::KindCount; ++kind) GetRoutine(kind).ReadState(archive);
}

void OrderAI::WriteState(Archive& archive) {
    for (int kind = 0; kind < OrderRoutine::KindCount; ++kind) GetRoutine(kind).WriteState(archive);
}

bool OrderAI::CanUpdate(bool requireAbilityOrderWhenDisabled) const {
    if (owner == nullptr) return false;
    if (const IBuffContainer* buffs = owner->GetIBuffContainerPtr(); buffs != nullptr && buffs->HasActiveChannellingBuff()) return false;
    if (const IHyperspace* hyperspace = owner->GetIHyperspacePtr(); hyperspace != nullptr && hyperspace->m_state != 0) return false;
    const IBuildOverTime* build = owner->GetIBuildOverTimePtr();
    if (build == nullptr) return true;
    switch (build->GetFunctionalState()) {
        case IBuildOverTime::FunctionalState::Functional: return true;
        case IBuildOverTime::FunctionalState::Disabled: {
            if (!requireAbilityOrderWhenDisabled) return true;
            const IOrder* order = owner->GetIOrderPtr();
            const int type = order != nullptr ? order->GetCurrentOrderType() : static_cast<int>(OrderType::NONE);
            return type == OrderType::USETARGETABILITY || type == OrderType::USETARGETABILITYAUTO;
        }
        default: return false;
    }
}

bool OrderAI::UsesFastTargetEvaluation() const {
    // Only an anti-fighter frigate or a hangar defence module that can hit strike craft does:
    // the role, asked of the definition, comes before the weapons' question (a squad's asks
    // its fighter type's entry).
    if (owner == nullptr) return false;
    if (const IFrigate* frigate = owner->GetIFrigatePtr()) {
        return frigate->HasRole(FrigateRoleType::AntiFighter) && CanHitStrikeCraft(owner);
    }
    const IPlanetModule* module = owner->GetIPlanetModulePtr();
    const IPlanetModuleDefinition* definition = module != nullptr ? module->GetDefinition() : nullptr;
    return definition != nullptr && definition->planetModuleRoleType == PlanetModuleRoleType::HANGARDEFENSE &&
           CanHitStrikeCraft(owner);
}

void OrderAI::UpdateAttacker() {
    IAttacker* attacker = owner != nullptr ? owner->GetIAttackerPtr() : nullptr;
    if (attacker == nullptr) return;
    if (UsesFastTargetEvaluation()) attacker->EvaluateTargets();
    attacker->UpdateWeapons();
}

OrderRoutine* OrderAI::GetRoutineForOrderType(int orderType) {
    return GetRoutineForOrderType(orderType, OrderServices::Get()->UsesFighterAttack(owner));
}

OrderRoutine* OrderAI::GetAttackRoutine() { return GetRoutineForOrderType(OrderType::ATTACK); }

void OrderAI::StartCurrentRoutine() {
    const IOrder* order = owner != nullptr ? owner->GetIOrderPtr() : nullptr;
    const int type = order != nullptr ? order->GetCurrentOrderType() : static_cast<int>(OrderType::NONE);
    StartRoutineForCurrentOrder(type, OrderServices::Get()->UsesFighterAttack(owner));
}

void OrderAI::FastUpdate(float elapsedTime) {
    if (!CanUpdate(true)) return;
    UpdateAttacker();
    IOrder* order = owner->GetIOrderPtr();
    if (order == nullptr) return;
    OrderRoutine* routine = GetRoutineForOrderType(order->GetCurrentOrderType());
    if (routine == nullptr) {
        // A squad's launch is carried out by its fighters: once every one is out and at its
        // launch place, the queue moves on.
        if (order->GetCurrentOrderType() == OrderType::LAUNCH && IsSquadLaunched(owner)) {
            order->CompleteCurrentOrder();
            order->BeginCurrentOrder();
        }
        return;
    }
    if (routine->IsDone()) {
        // The routine finished its order on an earlier step: the queue moves on now.
        ZV_ASSERT_MSG(!IHyperspace::IsInLockedHyperspaceState(owner), u"!IHyperspace::IsInLockedHyperspaceState(m_owner)");
        order->CompleteCurrentOrder();
        order->BeginCurrentOrder();
        return;
    }
    routine->Step(elapsedTime);
}

}  // namespace Zorv
