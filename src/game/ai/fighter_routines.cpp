// How fighters fly their five routines: out of the hangar, in formation on their squad's lead
// fighter, with their squad's moves, in attack runs at their target, and back into the hangar
// in two stages; and the fighter's AI step that runs the routine set and fires the weapons.
//
// Every routine steers by giving the fighter's ship physics a destination; the physics pass
// flies it there tick by tick with the fighter's own accelerations and top speed. A routine
// step writes only its own fighter (its destination, its routine states, its docked state and,
// on launch and dock, its place and momentum), reading its squad, lead fighter, carrier and
// target, so the steps of the fighters' staggered update may run in any order of one tick.
#include "game/ai/order_routines.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/ships/hangar_points.h"

namespace Zorv {

namespace {

// The fighters' AI step comes every half second: a formation place is aimed at where the lead
// will be by the next step.
constexpr float kStepSeconds = 0.5f;
// An attack run closes in as one group until the lead is within this many weapon ranges of the
// target; each fighter then makes its own runs.
constexpr float kFormationApproachRanges = 1.5f;
// A run breaks off this near the target's surface (a share of the weapon range), or once the
// target is behind; the fighter then flies out this far past the target before it turns for
// the next run.
constexpr float kBreakOffRangeShare = 0.25f;
constexpr float kBreakAwayRangeShare = 0.75f;
// Runs are flown at a speed that keeps the target within the weapon range for four steps on
// the way in (at most the top speed).
constexpr float kRunSteps = 4.0f;

// Attack routine states ("state"): closing in with the squad, on a run, breaking away.
constexpr int kAttackInFormation = 0;
constexpr int kAttackRun = 1;
constexpr int kAttackBreakAway = 2;
// Dock routine states ("state"): the approach to the hangar's mouth, into the hangar. A docked
// fighter's dock routine is done in state 1 ("in the hangar"); one that is out keeps 0.
constexpr int kDockApproach = 0;
constexpr int kDockIntoHangar = 1;

IShipPhysics::State* PhysicsOf(Entity* fighter) {
    IShipPhysics* physics = fighter != nullptr ? fighter->GetIShipPhysicsPtr() : nullptr;
    return physics != nullptr ? &physics->state : nullptr;
}

const GalaxyPosition* PositionOfEntity(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? const_cast<Entity*>(entity)->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? &spatial->basis.Pos : nullptr;
}

Vector3 VelocityOf(const Entity* entity) {
    const IRigidBody* body = entity != nullptr ? const_cast<Entity*>(entity)->GetIRigidBodyPtr() : nullptr;
    return body != nullptr ? body->linearVelocity : Vector3();
}

float RadiusOfEntity(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? const_cast<Entity*>(entity)->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->radius : 0.0f;
}

bool IsDeadOrGone(const Entity* entity) {
    if (entity == nullptr) return true;
    const IDamage* damage = const_cast<Entity*>(entity)->GetIDamagePtr();
    return damage != nullptr && damage->IsDead;
}

ISquad* SquadOf(const IFighter& part) { return part.squad != nullptr ? part.squad->GetISquadPtr() : nullptr; }

int SquadOrderType(const IFighter& part) {
    const IOrder* order = part.squad != nullptr ? part.squad->GetIOrderPtr() : nullptr;
    return order != nullptr ? order->GetCurrentOrderType() : static_cast<int>(OrderType::NONE);
}

// The squad's lead: its first fighter that is out of the hangar (null when none is).
Entity* LeadOf(const IFighter& part) {
    const ISquad* squad = SquadOf(part);
    return squad != nullptr ? squad->GetFirstUndockedFighter() : nullptr;
}

void SteerTo(Entity* fighter, const GalaxyPosition& destination, float arrivalSpeed) {
    IShipPhysics::State* state = PhysicsOf(fighter);
    if (state == nullptr) return;
    if (arrivalSpeed > 0.0f) {
        state->SetDestinationArriveWithSpeed(destination, arrivalSpeed);
    } else {
        state->SetDestinationGoal1(destination);
    }
}

// A fighter's carrier (its squad's owner, else its illusion owner) and the parts of it that
// the launch and dock geometry read, looked up once for a step.
struct Carrier {
    Entity* entity = nullptr;
    const ISquadOwner* hangars = nullptr;
    const ISpatial* spatial = nullptr;
};

Carrier CarrierOf(const IFighter& part) {
    Carrier carrier;
    carrier.entity = part.GetSquadOwner();
    if (carrier.entity != nullptr) {
        carrier.hangars = carrier.entity->GetISquadOwnerPtr();
        carrier.spatial = carrier.entity->GetISpatialPtr();
    }
    return carrier;
}

const GalaxyPosition* PositionOfCarrier(const Carrier& carrier) {
    return carrier.spatial != nullptr ? &carrier.spatial->basis.Pos : nullptr;
}

// Whether the fighter leaves and enters by a hangar point of its carrier's mesh; a carrier
// whose mesh has none (a hangar-defence module's, say) takes the fighter at its own place.
bool UsesHangarPoint(const Carrier& carrier) {
    const SquadOwnerMeshDefData* points = carrier.hangars->GetMeshData();
    return points != nullptr && points->setupReferenceCount > 0 && carrier.hangars->GetHangarPointCount() > 0;
}

// Where the fighter leaves and enters its carrier: its hangar point, else the carrier's own
// place. False without a carrier.
bool HangarOf(const IFighter& part, const Carrier& carrier, GalaxyBasis& out) {
    if (carrier.hangars == nullptr || carrier.spatial == nullptr) return false;
    if (UsesHangarPoint(carrier) && part.GetHangarBasis(out)) return true;
    out = carrier.spatial->basis;
    return true;
}

// The same place and the forward row of its basis alone (what the launch and the dock steer
// by), bit for bit as HangarOf gives them.
bool HangarPlaceOf(const IFighter& part, const Carrier& carrier, GalaxyPosition& place, Vector3& forward) {
    if (carrier.hangars == nullptr || carrier.spatial == nullptr) return false;
    if (UsesHangarPoint(carrier) && part.GetHangarPlace(*carrier.hangars, *carrier.spatial, place, forward)) return true;
    place = carrier.spatial->basis.Pos;
    forward = carrier.spatial->basis.Rot.GetRow(2);
    return true;
}

// The launch place's offset from the carrier (IFighter::GetLaunchOffset, with the carrier's
// own place for a carrier without hangar points).
Vector3 LaunchOffsetOf(const IFighter& part, const Carrier& carrier) {
    GalaxyPosition hangar;
    Vector3 forward;
    if (!HangarPlaceOf(part, carrier, hangar, forward)) return Vector3();
    const GalaxyPosition launch(hangar, forward * carrier.spatial->radius);
    Vector3 formation;
    part.GetFormationOffset(formation);
    return carrier.spatial->basis.Pos.GetVectorTo(launch) + formation;
}

// A follower takes its formation place on the lead, aimed where the lead will be at the next
// step, and matches the lead's speed; the lead itself is steered by its routine.
void KeepFormation(Entity* fighter, const IFighter& part, const Entity* lead) {
    const GalaxyPosition* leadPosition = PositionOfEntity(lead);
    if (leadPosition == nullptr) return;
    Vector3 offset;
    part.GetFormationOffset(offset);
    const Vector3 leadVelocity = VelocityOf(lead);
    SteerTo(fighter, GalaxyPosition(*leadPosition, offset + leadVelocity * kStepSeconds), leadVelocity.GetLength());
}

// A lead flying its squad somewhere cruises at this share of its top speed, so that the others
// catch up with their places.
constexpr float kLeadCruiseShare = 0.6f;

void LeadTowards(Entity* fighter, const GalaxyPosition& destination) {
    IShipPhysics::State* state = PhysicsOf(fighter);
    if (state == nullptr) return;
    state->SetDestinationGoal1(destination);
    state->m_RestrictMaxSpeedLinear = true;
    state->m_MaxSpeedLinearRestriction = kLeadCruiseShare * state->GetMaxSpeedLinear();
}

// The lead waits by its carrier at its launch place; without a carrier it holds still.
void HoldByCarrier(Entity* fighter, const IFighter& part) {
    const Carrier carrier = CarrierOf(part);
    const GalaxyPosition* carrierPosition = PositionOfCarrier(carrier);
    if (carrierPosition == nullptr) {
        if (const GalaxyPosition* own = PositionOfEntity(fighter)) SteerTo(fighter, *own, 0.0f);
        return;
    }
    const Vector3 offset = LaunchOffsetOf(part, carrier);
    const Vector3 carrierVelocity = VelocityOf(carrier.entity);
    SteerTo(fighter, GalaxyPosition(*carrierPosition, offset + carrierVelocity * kStepSeconds), carrierVelocity.GetLength());
}

// Out of the hangar: the fighter is undocked where its hangar point is (when its carrier has
// one), moving with the carrier.
void Undock(Entity* fighter, IFighter& part) {
    part.SetIsDocked(false);
    part.routines.Get(FighterRoutines::Dock).fighterState = kDockApproach;
    // Out in the carrier's gravity well (a docked fighter stays in the well it last flew in).
    const Entity* carrier = part.GetSquadOwner();
    const IChild* carrierChild = carrier != nullptr ? const_cast<Entity*>(carrier)->GetIChildPtr() : nullptr;
    Entity* well = carrierChild != nullptr ? carrierChild->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    IChild* child = fighter->GetIChildPtr();
    if (child != nullptr && well != nullptr && child->GetParent() != well) child->SetParent(well);
    GalaxyBasis hangar;
    if (!HangarOf(part, CarrierOf(part), hangar)) return;
    if (ISpatial* spatial = fighter->GetISpatialPtr()) spatial->basis = hangar;
    PreparedTargetWalks::NoteChange(fighter);
    const Vector3 velocity = VelocityOf(carrier);
    if (IRigidBody* body = fighter->GetIRigidBodyPtr()) {
        body->linearVelocity = velocity;
        body->linearMomentum = velocity * body->GetEffectiveMass();
    }
}

// The target of the fighter's attack: its own current target (taken from its squad's), else
// its squad's order target (one of the fighters of a squad, spread by the fighter's ID).
// allowed: a target whose permission the fighter's evaluation has just asked, quietly, and
// allowed, with nothing changed since (IAttacker::EvaluateTargets).
Entity* AttackTargetOf(Entity* fighter, const IFighter& part, const Entity* allowed) {
    const IAttacker* attacker = fighter->GetIAttackerPtr();
    Entity* target = attacker != nullptr ? attacker->GetCurrentTarget() : nullptr;
    if (target == nullptr) {
        const IOrder* order = part.squad != nullptr ? part.squad->GetIOrderPtr() : nullptr;
        const IOrder::OrderSegment* head = order != nullptr ? order->GetFirstOrderSegment() : nullptr;
        target = head != nullptr ? IAttacker::GetTargetForBank(fighter->GetEntityID(), head->m_target) : nullptr;
    }
    // A target the fighter may not attack (gone from its well, out of sight) is not chased.
    if (IsDeadOrGone(target)) return nullptr;
    if (target != nullptr && target == allowed) {
        CheckKeptTargetPermission(target, fighter);
        return target;
    }
    if (CanAttackTarget(target, fighter) != AttackTargetStatus::Allowed) return nullptr;
    return target;
}

float WeaponRangeOf(const Entity* fighter) {
    const IAttacker* attacker = const_cast<Entity*>(fighter)->GetIAttackerPtr();
    const float range = attacker != nullptr ? attacker->GetTargetingRange() : 0.0f;
    return range > 0.0f ? range : 1000.0f;
}

float RunSpeed(Entity* fighter, float range) {
    const IShipPhysics::State* state = PhysicsOf(fighter);
    const float top = state != nullptr ? state->GetMaxSpeedLinear() : 0.0f;
    return std::min(top, range / (kRunSteps * kStepSeconds));
}

void StepLaunch(OrderRoutine& routine, Entity* fighter, IFighter& part) {
    const Carrier launcher = CarrierOf(part);
    const Entity* carrier = launcher.entity;
    const GalaxyPosition* carrierPosition = PositionOfCarrier(launcher);
    const GalaxyPosition* own = PositionOfEntity(fighter);
    if (carrierPosition == nullptr || own == nullptr) {
        routine.Finish();
        return;
    }
    const GalaxyPosition launchPlace(*carrierPosition, LaunchOffsetOf(part, launcher));
    // Out once at the launch place (within the fighter's own arrival distance, or the way it
    // covers in a step).
    const IShipPhysics* physics = fighter->GetIShipPhysicsPtr();
    const float arrival = physics != nullptr ? physics->GetArrivalDistance() : 0.0f;
    const float reach = std::max(arrival, (VelocityOf(fighter) - VelocityOf(carrier)).GetLength() * kStepSeconds);
    if (own->GetVectorTo(launchPlace).GetLength() <= reach) {
        routine.Finish();
        return;
    }
    const Vector3 carrierVelocity = VelocityOf(carrier);
    SteerTo(fighter, GalaxyPosition(launchPlace, carrierVelocity * kStepSeconds), carrierVelocity.GetLength());
}

void StepFormUp(OrderRoutine& routine, Entity* fighter, IFighter& part) {
    // A docked fighter of an idle squad stays in the hangar.
    if (part.isDocked) return;
    // A squad whose order has ended after a launch of its own stays out; after any other
    // order its fighters go home.
    if (!part.m_noOrderSinceLaunch && part.GetSquadOwner() != nullptr) {
        routine.Finish();
        part.routines.StartRoutine(FighterRoutines::Dock);
        return;
    }
    const Entity* lead = LeadOf(part);
    if (lead == nullptr || lead == fighter) {
        HoldByCarrier(fighter, part);
    } else {
        KeepFormation(fighter, part, lead);
    }
}

void StepMove(Entity* fighter, IFighter& part) {
    const Entity* lead = LeadOf(part);
    if (lead != nullptr && lead != fighter) {
        KeepFormation(fighter, part, lead);
        return;
    }
    // The lead flies to where the squad's move goes; the squad arrives with it.
    const IMove* mover = part.squad != nullptr ? part.squad->GetIMovePtr() : nullptr;
    const IMove::MoveSegment* segment = mover != nullptr ? mover->GetCurrentMoveSegment() : nullptr;
    if (segment == nullptr) {
        HoldByCarrier(fighter, part);
        return;
    }
    const GalaxyPosition destination = segment->GetDestinationPosition(false);
    if (destination.IsFinite()) LeadTowards(fighter, destination);
}

void StepAttack(OrderRoutine& routine, Entity* fighter, IFighter& part) {
    const Entity* allowed = nullptr;
    if (IAttacker* attacker = fighter->GetIAttackerPtr()) attacker->EvaluateTargets(&allowed);
    Entity* target = AttackTargetOf(fighter, part, allowed);
    const Entity* lead = LeadOf(part);
    if (target == nullptr) {
        // Nothing to fight yet: with the squad.
        if (lead != nullptr && lead != fighter) {
            KeepFormation(fighter, part, lead);
        } else if (const GalaxyPosition* own = PositionOfEntity(fighter)) {
            SteerTo(fighter, *own, 0.0f);
        }
        return;
    }
    const GalaxyPosition* own = PositionOfEntity(fighter);
    const GalaxyPosition* aim = PositionOfEntity(target);
    if (own == nullptr || aim == nullptr) return;
    const float range = WeaponRangeOf(fighter);
    if (routine.fighterState == kAttackInFormation) {
        const GalaxyPosition* leadPosition = PositionOfEntity(lead);
        const float leadDistance = leadPosition != nullptr ? leadPosition->GetVectorTo(*aim).GetLength() : 0.0f;
        if (lead != nullptr && lead != fighter && leadDistance > kFormationApproachRanges * range + RadiusOfEntity(target)) {
            KeepFormation(fighter, part, lead);
            return;
        }
        if (lead == fighter && leadDistance > kFormationApproachRanges * range + RadiusOfEntity(target)) {
            LeadTowards(fighter, *aim);
            return;
        }
        routine.fighterState = kAttackRun;
    }
    const Vector3 toTarget = own->GetVectorTo(*aim);
    const float surface = toTarget.GetLength() - RadiusOfEntity(target) - RadiusOfEntity(fighter);
    const Vector3 velocity = VelocityOf(fighter);
    if (routine.fighterState == kAttackRun) {
        const bool passed = Vector3::Dot(velocity, toTarget) < 0.0f && velocity.GetLengthSquared() > 1.0f;
        if (surface > kBreakOffRangeShare * range && !passed) {
            // At the target, spread over its face by the fighter's formation offset.
            Vector3 spread;
            part.GetFormationOffset(spread);
            SteerTo(fighter, GalaxyPosition(*aim, spread + VelocityOf(target) * kStepSeconds), RunSpeed(fighter, range));
            return;
        }
        routine.fighterState = kAttackBreakAway;
    }
    // Breaking away: on past the target along the way the fighter flies, until it is far
    // enough out to turn for the next run.
    if (surface >= kBreakAwayRangeShare * range && Vector3::Dot(velocity, toTarget) <= 0.0f) {
        routine.fighterState = kAttackRun;
        SteerTo(fighter, *aim, RunSpeed(fighter, range));
        return;
    }
    Vector3 away = velocity.GetLengthSquared() > 1.0f ? velocity : toTarget * -1.0f;
    if (away.GetLengthSquared() < 0.0001f) away = Vector3(0.0f, 0.0f, 1.0f);
    away.Normalize();
    SteerTo(fighter, GalaxyPosition(*aim, away * (RadiusOfEntity(target) + range)), RunSpeed(fighter, range));
}

void StepDock(OrderRoutine& routine, Entity* fighter, IFighter& part) {
    const Carrier dock = CarrierOf(part);
    Entity* carrier = dock.entity;
    GalaxyPosition hangar;
    Vector3 hangarForward;
    const GalaxyPosition* own = PositionOfEntity(fighter);
    if (carrier == nullptr || IsDeadOrGone(carrier) || own == nullptr || !HangarPlaceOf(part, dock, hangar, hangarForward)) {
        routine.Finish();
        return;
    }
    const float carrierRadius = dock.spatial->radius;
    const Vector3 carrierVelocity = VelocityOf(carrier);
    const float closing = (VelocityOf(fighter) - carrierVelocity).GetLength() * kStepSeconds;
    const float near = std::max(std::max(carrierRadius * 0.5f, 2.0f * RadiusOfEntity(fighter)), closing);
    if (routine.fighterState == kDockApproach) {
        // The mouth of the hangar: out from the hangar point along its forward row by the
        // carrier's radius, where the launch leaves it.
        const GalaxyPosition mouth(hangar, hangarForward * carrierRadius);
        if (own->GetVectorTo(mouth).GetLength() > near) {
            SteerTo(fighter, GalaxyPosition(mouth, carrierVelocity * kStepSeconds), carrierVelocity.GetLength());
            return;
        }
        routine.fighterState = kDockIntoHangar;
    }
    if (own->GetVectorTo(hangar).GetLength() > near) {
        SteerTo(fighter, GalaxyPosition(hangar, carrierVelocity * kStepSeconds), carrierVelocity.GetLength());
        return;
    }
    part.DockInHangar();
}

}  // namespace

void OrderRoutine::StartFighterRoutine(IFighter& part) {
    switch (kind) {
        case FighterLaunch:
            part.m_noOrderSinceLaunch = true;
            if (part.isDocked) Undock(owner, part);
            break;
        case FighterDock:
            part.m_noOrderSinceLaunch = false;
            if (part.isDocked || part.GetSquadOwner() == nullptr) {
                Finish();
                break;
            }
            fighterState = kDockApproach;
            break;
        case FighterAttack:
        case FighterMove:
            part.m_noOrderSinceLaunch = false;
            if (kind == FighterAttack) fighterState = kAttackInFormation;
            if (part.isDocked) Undock(owner, part);
            break;
        default:
            break;
    }
}

void OrderRoutine::FinishFighterRoutine(IFighter& part) {
    // A dock broken off before the fighter is in keeps the fighter out.
    if (kind == FighterDock && !part.isDocked) fighterState = kDockApproach;
}

void OrderRoutine::UpdateFighterRoutine(IFighter& part) {
    switch (kind) {
        case FighterLaunch: StepLaunch(*this, owner, part); break;
        case FighterFormUp: StepFormUp(*this, owner, part); break;
        case FighterMove: StepMove(owner, part); break;
        case FighterAttack: StepAttack(*this, owner, part); break;
        case FighterDock: StepDock(*this, owner, part); break;
        default: break;
    }
}

void FighterRoutines::StartRoutine(int kind) {
    OrderRoutine& routine = Get(kind);
    if (current != nullptr && current != &routine) current->Finish();
    current = &routine;
    current->Start();
    if (current->IsDone()) current = nullptr;
}

void FighterRoutines::Update(IFighter& part) {
    if (current != nullptr && current->IsDone()) current = nullptr;
    const int orderType = SquadOrderType(part);
    OrderRoutine* wanted = part.squad != nullptr ? GetRoutineForOrderType(orderType) : nullptr;
    if (current == nullptr && wanted != nullptr) {
        if (!part.isDocked) {
            // Out of the hangar with nothing to do (a launch just ended, an order without a
            // routine of its own began): the squad's order's routine takes over.
            StartRoutine(KindOf(*wanted));
        } else if (wanted != &formUp && wanted != &dock) {
            // A fighter built while its squad is out launches to join it.
            const ISquad* squad = SquadOf(part);
            const Entity* carrier = part.GetSquadOwner();
            const ISquadOwner* hangars = carrier != nullptr ? const_cast<Entity*>(carrier)->GetISquadOwnerPtr() : nullptr;
            if (squad != nullptr && hangars != nullptr && hangars->CanLaunchSquads(false) &&
                (orderType == OrderType::LAUNCH || squad->GetFirstUndockedFighter() != nullptr)) {
                StartRoutine(KindOf(*wanted));
            }
        }
    }
    if (current != nullptr && !current->IsDone()) current->Step(kStepSeconds);
    if (current != nullptr && current->IsDone()) current = nullptr;
}

void FighterRoutines::ResumeAfterLoad(IFighter& part) {
    current = nullptr;
    for (int kind = 0; kind < KindCount; ++kind) {
        if (!Get(kind).IsDone()) {
            current = &Get(kind);
            break;
        }
    }
    // In the hangar: the dock routine last ended inside, or the fighter never left.
    part.isDocked = dock.IsDone() && dock.fighterState != kDockApproach;
}

void UpdateFighterAI(Entity* fighter) {
    IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
    if (part == nullptr) return;
    IDamage* damage = fighter->GetIDamagePtr();
    if (damage != nullptr && damage->IsDead) return;
    part->routines.Update(*part);
    if (part->isDocked) return;
    // The weapons fire at the bank targets of the fighter's last evaluation.
    if (IAttacker* attacker = fighter->GetIAttackerPtr()) attacker->UpdateWeapons();
}

}  // namespace Zorv
