// The order AI's slow step: the automatic decisions every unit makes on its own (computer
// players' units and human players' alike), each carried out by pushing an order onto the
// unit's own queue.
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "game/ai/order_routines.h"
#include "game/ai/player_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/auto_rotate.h"
#include "game/entity/interfaces/planets/auto_rotate_definition.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/orders/order_type.h"

namespace Zorv {

namespace {

// A unit following another helps it only while closer than this.
constexpr float kAssistFollowRange = 7500.0f;

Entity* GravityWellOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// The orbit body the entity is at, or the one its head order aims at while it has one.
Entity* OrderedGravityWellOf(const Entity* entity) {
    // A head order without a target falls back to the unit's own well, so it never looks like a
    // departure to callers that compare this with GravityWellOf.
    const IOrder* order = entity != nullptr ? entity->GetIOrderPtr() : nullptr;
    const IOrder::OrderSegment* head = order != nullptr ? order->GetFirstOrderSegment() : nullptr;
    if (head != nullptr && head->m_target != nullptr) return GravityWellOf(head->m_target);
    return GravityWellOf(entity);
}

bool IsDeadEntity(const Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    // An entity without a damage part, or null, counts as not dead; callers that care about a
    // missing entity must test for null themselves.
    return damage != nullptr && damage->IsDead;
}

const IPlayer* OwnerPlayerOf(const Entity* entity) {
    const Entity* player = GetPlayerOwner(entity);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

bool IsUnitAIControlled(const Entity* entity) {
    const IPlayer* player = OwnerPlayerOf(entity);
    return player != nullptr && player->IsUnitAIControlActive();
}

Entity* CurrentAttackTarget(const Entity* entity) {
    const IAttacker* attacker = entity != nullptr ? entity->GetIAttackerPtr() : nullptr;
    return attacker != nullptr ? attacker->GetCurrentTarget() : nullptr;
}

// The direction with its part along the well's up axis taken out (the galaxy's up without a
// well); unchanged when nothing is left of it.
Vector3 ProjectDirectionOntoOrbitPlane(const Entity* entity, const Vector3& direction) {
    const Entity* well = GravityWellOf(entity);
    const ISpatial* spatial = well != nullptr ? well->GetISpatialPtr() : nullptr;
    const Vector3 up = spatial != nullptr ? spatial->basis.Rot.GetRow(1) : Vector3(0.0f, 1.0f, 0.0f);
    // With up (0, 1, 0) and direction (3, 4, 0) the dot product is 4, leaving (3, 0, 0), which is
    // then scaled to (1, 0, 0). This needs up to be of unit length.
    Vector3 flat = direction - up * Vector3::Dot(direction, up);
    const float length = flat.GetLength();
    // A direction along the up axis leaves a length near zero; returning it as given avoids
    // dividing by that.
    return length > 0.0001f ? flat / length : direction;
}

Vector3 ForwardOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    // Row 2 of the rotation is forward and row 1, used above, is up. Without a spatial part the
    // galaxy's z axis stands in.
    return spatial != nullptr ? spatial->basis.Rot.GetRow(2) : Vector3(0.0f, 0.0f, 1.0f);
}

// How near a unit stays to its place in an automatic action's wake: the mover's own arrival
// distance (a squad's that of its first fighter).
float ShipPhysicsDistanceOf(const Entity* entity) {
    const Entity* reference = entity;
    if (const ISquad* squad = entity->GetISquadPtr()) {
        // A squad with no fighters gives 0, so the auto-attack range alone decides in
        // ReturnAfterAutoAction.
        reference = squad->fighters.IsEmpty() ? nullptr : *squad->fighters.Begin();
    }
    const IShipPhysics* physics = reference != nullptr ? reference->GetIShipPhysicsPtr() : nullptr;
    return physics != nullptr ? physics->GetArrivalDistance() : 0.0f;
}

}  // namespace

Vector3 GetForwardInOrbitPlane(const Entity* entity) { return ProjectDirectionOntoOrbitPlane(entity, ForwardOf(entity)); }

// The steps run in a fixed order and each reads the unit's orders afresh, so a later one sees what
// an earlier one pushed. Points come before casting, so a newly learned ability can be drawn in
// the same step, and targets are evaluated before AutoAttack reads them. Wandering comes late
// because it is only for units that nothing else has given an order.
void OrderAI::SlowUpdate() {
    if (owner == nullptr) return;
    // Cargo ships skip every decision here except the idle facing.
    if (!IsCargoShipEntity(owner)) {
        UpdateSquadsInSlowUpdate();
        const IOrder* order = owner->GetIOrderPtr();
        // The type is read after the squad update, which may have pushed a launch order. A unit on
        // its way to an automatic dock decides nothing until it is done.
        if (order == nullptr || order->GetCurrentOrderType() != OrderType::AUTODOCK) {
            AutoSpendPoints();
            IAttacker* attacker = owner->GetIAttackerPtr();
            // Units with fast target evaluation are left out here, so their targets are not
            // evaluated by this step.
            if (attacker != nullptr && !UsesFastTargetEvaluation()) attacker->EvaluateTargets();
            UseRandomAutoCastAbility();
            SwitchOffToggleAbilities();
            AutoAttack();
            RetreatIfBeaten();
            AssistFollowTarget();
            ReturnAfterAutoAction();
            UpdateSpaceMine();
            WanderToNeighbourPlanet();
        }
    }
    // Runs for cargo ships and docking units as well; the method itself gives up unless the unit
    // is idle.
    FaceIdleDirection();
}

void OrderAI::UpdateSquadsInSlowUpdate() {
    // A carrier relaunches the squads it docked by itself once nothing recalls them; a
    // carrier that can jump keeps them in while its order leads to another well.
    if (ISquadOwner* squads = owner->GetISquadOwnerPtr(); squads != nullptr && !squads->UpdateSquadDocking()) {
        // A carrier without a hyperspace part is never leaving, whatever its order aims at, so its
        // squads always may launch.
        const bool leaving = owner->GetIHyperspacePtr() != nullptr && OrderedGravityWellOf(owner) != GravityWellOf(owner);
        if (!leaving) squads->LaunchAutoDockedSquads();
        // A squad in the hangar is in no gravity well and makes no decisions of its own: a
        // carrier with a target launches its idle squads to fight.
        const IAttacker* attacker = owner->GetIAttackerPtr();
        if (!leaving && attacker != nullptr && attacker->GetCurrentTarget() != nullptr) squads->LaunchIdleDockedSquads();
    }
    // A squad whose carrier is gone launches instead of docking.
    const ISquad* squad = owner->GetISquadPtr();
    IOrder* order = owner->GetIOrderPtr();
    if (squad != nullptr && order != nullptr && order->GetCurrentOrderType() == OrderType::DOCK) {
        const Entity* carrier = squad->GetOwner();
        // A null carrier needs its own test because IsDeadEntity answers false for null.
        if (carrier == nullptr || IsDeadEntity(carrier)) {
            IOrder::OrderSegment launch;
            launch.m_owner = owner;
            launch.m_order = OrderType::LAUNCH;
            order->PushNewOrder(launch, true, 0);
        }
    }
}

// Keeps the unit on the right automatic action, bombing or attacking, and never touches other
// kinds of order: a player's move or attack at the head falls to the default case. The last part
// then keeps a running automatic attack on the current target.
void OrderAI::AutoAttack() {
    IAttacker* attacker = owner->GetIAttackerPtr();
    IOrder* order = owner->GetIOrderPtr();
    if (attacker == nullptr || order == nullptr || !attacker->IsAutoAttackEnabled()) return;
    const int type = order->GetCurrentOrderType();
    switch (type) {
        case OrderType::NONE:
        case OrderType::ATTACKAUTO:
        case OrderType::BOMBAUTO:
        case OrderType::MOVEARBITRARYAUTO:
        case OrderType::AUTODOCK:
        case OrderType::LAUNCH:
            if (!ShouldBombPlanet()) {
                // A running automatic attack is not pushed again here; a change of target is
                // handled after the switch. Without a target nothing is pushed, so an automatic
                // bombing order stays even though bombing is no longer wanted.
                if (type != OrderType::ATTACKAUTO) {
                    if (Entity* target = attacker->GetCurrentTarget()) order->PushAutoAttackOrder(target, 0, true);
                }
            } else if (type != OrderType::BOMBAUTO) {
                if (Entity* well = GravityWellOf(owner); well != nullptr && attacker->IsAutoAttackEnabled()) {
                    order->PushAutoBombOrder(well, 0, true);
                }
            }
            break;
        default:
            break;
    }
    // A lone automatic attack follows the unit's current target.
    const IOrder::OrderSegment* head = order->GetFirstOrderSegment();
    // Only when the attack is the sole order: with more segments queued behind it, the target is
    // left alone.
    if (order->GetSegments().Size() == 1 && head != nullptr && head->m_order == OrderType::ATTACKAUTO &&
        head->m_target != nullptr) {
        Entity* current = attacker->GetCurrentTarget();
        if (current != nullptr && current != head->m_target) order->PushAutoAttackOrder(current, 0, true);
    }
}

// Decides between bombing and fighting for AutoAttack. Titans, capital ships and flagships fight
// first while they have a threatening target; frigates bomb only in the siege role. Both then
// still need a planet that CanBomb accepts.
bool OrderAI::ShouldBombPlanet() const {
    if (!IsBomber(owner)) return false;
    if (owner->GetITitanPtr() != nullptr || owner->GetICapitalShipPtr() != nullptr || IsPlayerFlagship(owner)) {
        const Entity* target = CurrentAttackTarget(owner);
        // A scout is no reason to stop bombing, even if it counts as a threat.
        if (target != nullptr && IsThreatTarget(target) && !IsFrigateWithRole(target, FrigateRoleType::Scout)) {
            return false;
        }
    } else if (owner->GetIFrigatePtr() != nullptr) {
        if (!IsFrigateWithRole(owner, FrigateRoleType::Siege)) return false;
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    // The bomber is in the planet's well and sees it: the planet's present owner decides.
    const Entity* well = GravityWellOf(owner);
    return well != nullptr && IBombPlanet::CanBomb(owner, well, false, true);
}

// In practice concerns computer-controlled capital ships only, as ShouldDefendHome is asked of the
// capital-ship part and units without one return early.
void OrderAI::RetreatIfBeaten() {
    if (!IsUnitAIControlled(owner) || owner->GetIMovePtr() == nullptr) return;
    // A ship whose hyperspace state is not 0 is left alone, so the retreat is not pushed into the
    // middle of a jump.
    if (owner->GetIHyperspacePtr() != nullptr && IHyperspace::GetState(owner) != 0) return;
    const ICapitalShip* ship = owner->GetICapitalShipPtr();
    IOrder* order = owner->GetIOrderPtr();
    if (ship == nullptr || order == nullptr || !ship->ShouldDefendHome()) return;
    order->PushRetreatOrder();
    const IMissionRosterMember* member = owner->GetIMissionRosterMemberPtr();
    Entity* missionEntity = member != nullptr ? member->m_pMission : nullptr;
    if (IMission* mission = missionEntity != nullptr ? missionEntity->GetIMissionPtr() : nullptr) {
        // A retreating ship leaves its mission, so the mission no longer counts it on its roster.
        // Ships without a mission simply retreat.
        mission->RemoveFromRoster(owner);
    }
}

// Lets an armed unit that is following another join its fight. It works only from a MOVETOLERANCE
// order whose current move segment has the follow flag, so a plain move to the same target does
// not trigger it. Bombing along is tried first, then attacking.
void OrderAI::AssistFollowTarget() {
    const IWeaponOwner* weapons = owner->GetIWeaponOwnerPtr();
    const IMove* mover = owner->GetIMovePtr();
    IOrder* order = owner->GetIOrderPtr();
    if (weapons == nullptr || weapons->GetWeapons().empty() || mover == nullptr || order == nullptr) return;
    if (order->GetCurrentOrderType() != OrderType::MOVETOLERANCE) return;
    const IMove::MoveSegment* segment = mover->GetCurrentMoveSegment();
    if (segment == nullptr || segment->target == nullptr || !segment->follow) return;
    Entity* followed = segment->target;
    // Written as a negated less-than, so a distance that is not a number also ends the step.
    if (!(GetDistanceBetweenEntities(owner, followed, false) < kAssistFollowRange)) return;
    const IAttacker* followedAttacker = followed->GetIAttackerPtr();
    const IDamage* followedDamage = followed->GetIDamagePtr();
    // Either sign is enough: a followed unit without weapons still gets help when it was hit
    // recently.
    const bool busy = (followedAttacker != nullptr && followedAttacker->IsInCombat()) ||
                      (followedDamage != nullptr && followedDamage->WasRecentlyDamaged());
    if (!busy) return;
    const IBombPlanet* followedBomber = followed->GetIBombPlanetPtr();
    // Both units must be bombers; otherwise the follower falls through to the attack below.
    if (IsBomber(followed) && followedBomber->target != nullptr && followedBomber->IsBombingRecently() < 1.0f &&
        IsBomber(owner)) {
        order->PushAutoBombOrder(followedBomber->target, 2, false);
        return;
    }
    // Reached for a followed unit that was damaged but has no attacker part; its follower then
    // does nothing, even with a target of its own.
    if (followedAttacker == nullptr) return;
    Entity* target = followedAttacker->GetCurrentTarget();
    // The followed unit's target comes first, and the unit's own target is used only when that one
    // has none.
    if (target == nullptr) target = CurrentAttackTarget(owner);
    if (target != nullptr) order->PushAutoAttackOrder(target, 2, false);
}

// Sends a unit back to where it stood before its automatic action. There are two cases: a unit
// whose sole order is automatic returns when it has strayed too far or its fleet leader is heading
// elsewhere, and an idle unit returns when it is away from its place. A unit with a given order,
// or with more orders queued, is left alone. Space mines are excluded because UpdateSpaceMine
// limits their chase itself.
void OrderAI::ReturnAfterAutoAction() {
    if (owner->GetIMovePtr() == nullptr || owner->GetISpaceMinePtr() != nullptr) return;
    IOrder* order = owner->GetIOrderPtr();
    if (order == nullptr) return;
    const GalaxyPosition place = order->GetPreAutoActionPosition();
    const ISpatial* spatial = owner->GetISpatialPtr();
    const GalaxyPosition here = spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
    const float distance = here.GetVectorTo(place).GetLength();
    bool shouldReturn = false;
    if (order->IsCurrentOrderAuto() && order->GetSegments().Size() == 1) {
        const IAttacker* attacker = owner->GetIAttackerPtr();
        if (attacker != nullptr && attacker->GetAutoAttackEnabled(UISimulationContext::Simulation)) {
            float range = attacker->GetAutoAttackRangeDistance();
            const float physics = ShipPhysicsDistanceOf(owner);
            // The larger distance counts: with an auto-attack range of 5000 and an arrival
            // distance of 300 the unit turns back beyond 5000. The arrival distance matters for
            // units with a very short range, which would otherwise be sent back while practically
            // in place.
            if (physics > range) range = physics;
            if (distance > range) shouldReturn = true;
        }
        // Still within range, or without auto-attack: only a fleet member whose leader is at, or
        // ordered to, another gravity well goes back. The leader itself has nobody to catch up
        // with.
        if (!shouldReturn) {
            const IFleetMember* member = owner->GetIFleetMemberPtr();
            if (member == nullptr || member->IsFleetLeader()) return;
            const Entity* leader = member->GetFleetLeader();
            if (leader == nullptr || OrderedGravityWellOf(leader) == GravityWellOf(owner)) return;
            shouldReturn = true;
        }
    } else if (order->GetCurrentOrderType() == OrderType::NONE) {
        if (const ISquad* squad = owner->GetISquadPtr()) {
            // Idle squads wait while their fighters form up, and while, formed up after an order
            // of their squad, they fly home into the hangar (their form-up handed over to the
            // dock routine).
            Entity* fighter = squad->GetFirstUndockedFighter();
            IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
            // With no fighter outside the hangar the squad has no place to return to.
            if (part == nullptr) return;
            const OrderRoutine* routine = part->routines.GetRoutineForOrderType(OrderType::NONE);
            // Compared by address with the fighter's own FormUp routine, so any other routine
            // registered for idle fighters does not hold the squad back.
            if (routine == &part->routines.Get(FighterRoutines::FormUp) && !routine->IsDone()) return;
            if (part->routines.GetCurrentRoutine() == &part->routines.Get(FighterRoutines::Dock)) return;
        }
        const float radius = spatial != nullptr ? spatial->radius : 0.0f;
        // Small drifts are ignored: a unit of radius 100 moves back only from more than 400 away.
        // Without this slack it would keep correcting its place.
        if (!(distance > 4.0f * radius)) return;
        shouldReturn = true;
    }
    if (!shouldReturn) return;
    if (IAttacker* attacker = owner->GetIAttackerPtr()) {
        // Dropped before the move is pushed: AutoAttack also acts on a MOVEARBITRARYAUTO head, so
        // a target still reported by GetCurrentTarget would turn the unit round again on the next
        // slow step. The squads' fighters are then updated to match.
        attacker->SetAITarget(nullptr);
        attacker->UpdateSquadFighterTargets();
    }
    // The place is kept as an entity plus an offset from it. When the entity is gone the unit gets
    // no return order, though its target has been dropped.
    if (order->preAutoActionTarget != nullptr) {
        order->PushMoveArbitraryAutoOrder(order->preAutoActionTarget, order->GetPreAutoActionOffsetVector(), 0);
    }
}

// Gives idle units of a MadQuorath player a random neighbouring planet to move to. Because it
// needs an empty order queue, a unit that has just been given an attack or return order in this
// step stays out.
void OrderAI::WanderToNeighbourPlanet() {
    IOrder* order = owner->GetIOrderPtr();
    if (order == nullptr || order->GetCurrentOrderType() != OrderType::NONE) return;
    const IPlayer* player = OwnerPlayerOf(owner);
    if (player == nullptr || player->GetPlayerAI().npcType != NPCType::MadQuorath) return;
    if (IsOutlawOrMinorFactionOwned(owner) || owner->GetISquadPtr() != nullptr) return;
    Entity* well = GravityWellOf(owner);
    if (well == nullptr) return;
    Galaxy::EntityList neighbours;
    GetNeighbours(well, neighbours, nullptr, IsPlanetAny(IPlayerOwned::GetEntityPlayerOwnerIndex(owner)));
    // The empty check has to come before the draw, which needs at least one neighbour to choose
    // from.
    if (neighbours.IsEmpty() || g_Core == nullptr) return;
    const int pick = g_Core->GetRandomStream(0).GetRandomIndex(neighbours.Size());
    Entity* destination = nullptr;
    int index = 0;
    // Walks the list to the drawn position; pick is below the list's size, so a destination is
    // always reached.
    for (Entity* neighbour : neighbours) {
        if (index++ == pick) destination = neighbour;
    }
    const IMove* mover = owner->GetIMovePtr();
    if (mover == nullptr) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    order->PushMoveToleranceOrder(destination, true, 0, false, mover->GetArrivalDistance(destination));
}

// Turns an idle unit to its resting direction within the orbit plane. Units that rotate by
// themselves are left out, as the two would pull against each other.
void OrderAI::FaceIdleDirection() {
    IOrder* order = owner->GetIOrderPtr();
    if (order != nullptr && order->GetCurrentOrderType() != OrderType::NONE) return;
    if (const IAutoRotate* rotate = owner->GetIAutoRotatePtr()) {
        const IAutoRotateDef* def = rotate->GetAutoRotateDef();
        // Only a definition with facing type None lets the unit be turned here; an auto-rotating
        // unit without a definition is skipped too.
        if (def == nullptr || def->rotateFacingType != AutoRotateFacingType::None) return;
    }
    IMove* mover = owner->GetIMovePtr();
    if (mover == nullptr) return;
    Vector3 direction;
    // A mover without an order queue has no remembered formation direction and just levels out its
    // present heading.
    if (order == nullptr) {
        direction = GetForwardInOrbitPlane(owner);
    } else {
        // A remembered direction counts only when its squared length is above 0.1, a length of
        // about 0.32. An unset zero vector is thus passed over for the unit's present forward
        // direction.
        direction = order->lastKnownFormationDirection.GetLengthSquared() > 0.1f ? order->lastKnownFormationDirection
                                                                                : ForwardOf(owner);
        direction = ProjectDirectionOntoOrbitPlane(owner, direction);
    }
    mover->FaceDirection(direction);
}

}  // namespace Zorv
