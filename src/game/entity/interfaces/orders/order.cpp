/*
 * Holds an entity's queue of orders and turns the one at its head into attack targets, moves or
 * ability targets. The push methods build a segment and hand it to PushNewOrder, which clears the
 * queue as asked, completes the segment's formation direction and starts it when it stands at the
 * head. Starting resets what the previous order set up, applies the segment and then starts the
 * order AI's routine, which FastUpdate steps along with the entity's moves. Removing the head goes
 * through StopOrders, which carries a hyperspace jump in progress over into the shortened queue.
 * OrderServices stands between the queue and the entity's attack, formation and tutorial parts.
 * The queue, the remembered place from before automatic actions and the order AI's state are saved
 * and summed together.
 */
#include "game/entity/interfaces/orders/order.h"

#include "game/entity/interfaces/orders/game_order_services.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/math/math.h"
#include "engine/time/time_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/group_def_names.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/reference_watch.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/abilities/ability_def.h"

namespace Zorv {

namespace {

// Null means that the game's own services answer; see OrderServices::Get.
OrderServices* g_OrderServices = nullptr;

// The tutorial's event kinds of an entity ordered to a position and to a target entity.
constexpr int kTutorialMoveToPosition = 18;
constexpr int kTutorialMoveToTarget = 19;

// The gameplay constants' key of the buff that a moving mine carries.
constexpr const Char* kDecloakMineBuffKey = u"decloakMineForMovementBuffDefName";

// Conversion to unsigned makes the sums wrap instead of overflowing a signed int. A value of -1,
// such as an ability index for no ability, adds 0xFFFFFFFF, which amounts to subtracting 1.
uint32_t U(int v) { return static_cast<uint32_t>(v); }
// A null reference adds 0, so an absent target leaves the sum as it is.
uint32_t Id(const Entity* e) { return e != nullptr ? static_cast<uint32_t>(e->GetEntityID()) : 0u; }
// The components are copied into an array first because the checksum runs over three consecutive
// floats.
uint32_t VectorSum(const Vector3& v) {
    const float words[3] = {v.x, v.y, v.z};
    return CheckSum::Fletcher32(words, 3);
}

// Null and entities without a damage part count as alive.
bool IsDead(const Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return damage != nullptr && damage->IsDead;
}

// Without a spatial part the result is a default position, so callers need no null test.
GalaxyPosition PositionOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
}

// The third row of the rotation is the forward axis. The fallback is a unit vector and not zero,
// because FixOrderSegment relies on this as its last source of a direction.
Vector3 ForwardOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis.Rot.GetRow(2) : Vector3{0.0f, 0.0f, 1.0f};
}

// Null for an entity without a child part, and whenever the parent lookup finds none.
// RememberPreAutoActionPosition treats that as having no place to remember.
Entity* GravityWellOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(2, true) : nullptr;
}

// Null when any link is missing: the owner, its ability container, an ability in the slot or the
// ability part of the entity found there.
IAbility* AbilityInSlot(const Entity* owner, int slot) {
    const IAbilityContainer* container = owner != nullptr ? owner->GetIAbilityContainerPtr() : nullptr;
    Entity* entity = container != nullptr ? container->GetAbility(slot) : nullptr;
    return entity != nullptr ? entity->GetIAbilityPtr() : nullptr;
}

// Gives -1 when there is no ability or it has no definition.
int TargettingOf(const IAbility* ability) {
    const IAbilityDef* def = ability != nullptr ? ability->GetAbilityDef() : nullptr;
    return def != nullptr ? GetBuffInstantActionTargetting(def->m_buffApplyAction.buffInstantActionType) : -1;
}

// The fighters of a squad owner, in the order they joined the squad; null for other owners.
const List<Entity*>* SquadFighters(Entity* owner) {
    const ISquad* squad = owner != nullptr ? owner->GetISquadPtr() : nullptr;
    return squad != nullptr ? &squad->fighters : nullptr;
}

// The wrapper takes the address of a pointer, so the parameter is copied into a local that lives
// until the write is done.
void WriteReference(Archive& archive, const Char* key, const Entity* entity) {
    const Entity* const source = entity;
    ArchivableEntityPtr ref(u"entityID", &source);
    archive.WriteObject(key, ref);
}

void ReadReference(Archive& archive, const Char* key, Entity** target) {
    ArchivableEntityPtr ref(u"entityID", target);
    archive.ReadObject(key, ref);
}

// The destination of the move that carries the segment out towards the target.
GalaxyPosition MoveDestination(const IOrder::OrderSegment& segment, Entity* target) {
    return segment.GetMoveSegment(target).GetDestinationPosition(false);
}

}  // namespace

// The owners' own parts answer unless a test installs other services.
OrderServices* OrderServices::Get() {
    // The function-local object is built on the first call and lives until the program ends. The
    // result is therefore never null, and most queue methods call through it without a test.
    static GameOrderServices game;
    return g_OrderServices != nullptr ? g_OrderServices : &game;
}
// Stores the pointer and takes no ownership, so the installed object has to outlive its use.
// Installing null brings the game's own services back.
void OrderServices::Install(OrderServices* services) { g_OrderServices = services; }

// ---- The segment's record and checksum ----

void IOrder::OrderSegment::ReadContents(Archive& archive) {
    ReadReference(archive, u"m_owner", &m_owner);
    // Set before the read, so that a read which leaves the variable untouched does not let an
    // earlier order type show through.
    m_order = -1;
    archive.ReadInt(u"m_order", m_order);
    ReadReference(archive, u"m_target", &m_target);
    ReadReference(archive, u"m_exitGravityWellTarget", &m_exitGravityWellTarget);
    archive.ReadFloat(u"m_reachTolerance", m_reachTolerance);
    archive.ReadBool(u"m_willAcceptCloser", m_willAcceptCloser);
    archive.ReadVector3(u"m_offset", m_offset);
    archive.ReadInt(u"abilityIndex", abilityIndex);
    // A slot outside the container names no ability.
    if (abilityIndex < -1 || abilityIndex >= IAbilityContainer::MaxNumAbilities) abilityIndex = -1;
    archive.ReadObject(u"destinationPos", destinationPos);
    archive.ReadVector3(u"formationDirection", formationDirection);
}

// Writes the same ten fields in the same order as ReadContents reads them. A new field belongs in
// both and in GetCheckSum, which covers the same set.
void IOrder::OrderSegment::WriteContents(Archive& archive) {
    WriteReference(archive, u"m_owner", m_owner);
    archive.WriteInt(u"m_order", m_order);
    WriteReference(archive, u"m_target", m_target);
    WriteReference(archive, u"m_exitGravityWellTarget", m_exitGravityWellTarget);
    archive.WriteFloat(u"m_reachTolerance", m_reachTolerance);
    archive.WriteBool(u"m_willAcceptCloser", m_willAcceptCloser);
    archive.WriteVector3(u"m_offset", m_offset);
    archive.WriteInt(u"abilityIndex", abilityIndex);
    archive.WriteObject(u"destinationPos", destinationPos);
    archive.WriteVector3(u"formationDirection", formationDirection);
}

// Adds up all recorded fields with wraparound. Integers and entity ids go in directly, while
// floats pass through Fletcher32 first, since casting them would lose their fractions.
uint32_t IOrder::OrderSegment::GetCheckSum() const {
    using CheckSum::Fletcher32;
    uint32_t sum = U(m_order) + Id(m_owner) + Id(m_target) + Id(m_exitGravityWellTarget);
    sum += VectorSum(formationDirection) + VectorSum(m_offset);
    sum += Fletcher32(destinationPos.SectorPosition.z) + Fletcher32(destinationPos.SectorPosition.y) +
           Fletcher32(destinationPos.SectorPosition.x);
    sum += Fletcher32(m_reachTolerance) + (m_willAcceptCloser ? 1u : 0u);
    sum += U(destinationPos.SectorIndexZ) + U(destinationPos.SectorIndexY) + U(destinationPos.SectorIndexX);
    sum += U(abilityIndex);
    return sum;
}

// ---- Starting a segment ----

void IOrder::OrderSegment::Start() {
    // Applies the segment once, when it becomes the head. StartCurrentOrder has already reset the
    // previous order's effects, so each case sets just its own. A case whose conditions fail sets
    // nothing and leaves the segment in the queue; removing it is not done here. An entity in a
    // locked hyperspace state must not get here.
    ZV_ASSERT_MSG(!IHyperspace::IsInLockedHyperspaceState(m_owner), u"!IHyperspace::IsInLockedHyperspaceState(m_owner)");
    OrderServices* services = OrderServices::Get();
    Entity* owner = m_owner;
    IMove* mover = owner != nullptr ? owner->GetIMovePtr() : nullptr;
    IOrder* order = owner != nullptr ? owner->GetIOrderPtr() : nullptr;
    const bool hasAttacker = services != nullptr && services->HasAttacker(owner);
    switch (m_order) {
        case OrderType::ATTACK:
            // An invalid-target reason of 0 means that the target is accepted. An ordered attack
            // sets the user target and the automatic one below sets the AI target;
            // ResetEntityForNewOrder clears both.
            if (hasAttacker && services->GetInvalidTargetReason(owner, m_target) == 0) {
                services->SetUserTarget(owner, m_target);
            }
            break;
        case OrderType::ATTACKAUTO:
            // The push method tests this switch as well, but the order may have waited in the
            // queue since then, so it is tested again when it starts.
            if (hasAttacker && services->IsAutoAttackEnabled(owner) &&
                services->GetInvalidTargetReason(owner, m_target) == 0) {
                services->SetAITarget(owner, m_target);
            }
            break;
        case OrderType::BOMB:
        case OrderType::BOMBAUTO: {
            const bool isAuto = m_order == OrderType::BOMBAUTO;
            // The auto attack switch binds the automatic form alone; an ordered bombardment goes
            // on to the two bombing tests whatever the switch says.
            if (services == nullptr || (isAuto && !services->IsAutoAttackEnabled(owner))) break;
            if (!services->CanBombByDefinition(owner)) break;
            const bool isAutoNow = order != nullptr && order->IsCurrentOrderAuto();
            if (services->CanBomb(owner, m_target, isAutoNow)) services->SetBombTarget(owner, m_target);
            break;
        }
        // Nothing to set up. The routine that StartCurrentOrder starts after this call takes over.
        case OrderType::EXPLORE:
        case OrderType::ENVOYESPIONAGE:
            break;
        case OrderType::MOVETOLERANCE: {
            // A result of 0 from CheckMoveToTarget means the move is allowed. On any other value
            // no move is added.
            if (mover == nullptr || mover->CheckMoveToTarget(m_target, false, true) != 0) break;
            // The move follows the target when that target can itself move. A ship that already
            // follows its fleet leader does not follow the target as well.
            const bool follow = m_target != nullptr && m_target->GetIMovePtr() != nullptr &&
                                IShipPhysics::CanEntityMove(m_target) &&
                                !(services != nullptr && services->IsFollowingFleetLeader(owner));
            IMove::MoveSegment move;
            move.owner = owner;
            move.m_goToPosition = true;
            move.target = m_target;
            move.acceptCloser = m_willAcceptCloser;
            move.useTolerance = true;
            move.tolerance = m_reachTolerance;
            move.follow = follow;
            mover->AddMoveSegment(move, true, true);
            // When following, the place to return to after automatic actions is tied to the moving
            // target and not to a fixed point. It lies on the owner's side of the target at the
            // reach tolerance: with the owner 500 units along x from the target and a tolerance of
            // 100, the offset is (100, 0, 0). If the two are at most 0.01 apart there is no usable
            // direction and the offset is zero.
            if (follow && order != nullptr) {
                Vector3 away = GetVectorBetweenEntities(m_target, owner);
                away = away.GetLength() > 0.01f ? away.GetNormalized() : Vector3();
                order->SetPreAutoActionTarget(m_target, GalaxyPositionOffset(1, away * m_reachTolerance));
            }
            // The mover takes up the new segment at once instead of waiting for the next
            // FastUpdate.
            mover->Update();
            break;
        }
        case OrderType::MOVEARBITRARY:
        case OrderType::MOVEARBITRARYAUTO: {
            if (mover == nullptr || mover->CheckMoveToTarget(m_target, false, true) != 0) break;
            Vector3 offset = m_offset;
            // Formation members can share one ordered offset, so each adds its own slot to keep
            // them apart. An offset of (100, 0, 0) with a slot of (0, 0, -20) sends this member to
            // (100, 0, -20).
            if (services != nullptr && services->GetFormationLeader(owner) != nullptr) {
                offset += services->GetFormationSlotOffset(owner);
            }
            IMove::MoveSegment move;
            move.owner = owner;
            move.m_goToPosition = true;
            move.target = m_target;
            move.offset = offset;
            mover->AddMoveSegment(move, true, true);
            mover->Update();
            break;
        }
        case OrderType::USETARGETABILITY:
        case OrderType::USETARGETABILITYAUTO: {
            IAbility* ability = AbilityInSlot(owner, abilityIndex);
            ZV_ASSERT_MSG(ability != nullptr, u"ability != NULL");
            if (ability == nullptr) break;
            const int targetting = TargettingOf(ability);
            // The target is handed over after the ability accepts it. If it refuses, the ability's
            // target stays cleared from the reset before this start.
            if (targetting == BuffInstantActionTargetting::SingleTarget) {
                const bool ranged = order != nullptr && order->IsAutoOrderWithRangedAbility(ability);
                const bool isAuto = order != nullptr && order->IsCurrentOrderAuto();
                if (ability->CanUseOnTarget(m_target, true, false, ranged, isAuto)) {
                    ability->target = m_target;
                    // A mine that moves to its target shows itself while it goes.
                    IBuffContainer* buffs = owner->GetISpaceMinePtr() != nullptr ? owner->GetIBuffContainerPtr() : nullptr;
                    // The buff lasts as long as the order: ResetEntityForNewOrder removes it when
                    // the orders are stopped or another one starts.
                    if (buffs != nullptr) {
                        buffs->AddBuff(GetMiscEntityDefName(kDecloakMineBuffKey), owner, GetPlayerOwner(owner), owner,
                                       m_target, 0, 0.0f, 0.0f, m_offset);
                    }
                }
            } else if (targetting == BuffInstantActionTargetting::ArbitraryTarget) {
                ability->target = m_target;
                ability->offset = m_offset;
            } else {
                // Abilities with other targetting take no target, so a segment that carries one
                // was built for the wrong ability.
                ZV_ASSERT_MSG(m_target == nullptr, u"m_target == NULL");
            }
            break;
        }
        // No move is added for these; the action grid is rebuilt to show the new state.
        case OrderType::DOCK:
        case OrderType::AUTODOCK:
        case OrderType::LAUNCH:
            if (services != nullptr) services->RebuildActionGrid();
            break;
        case OrderType::FORCEHYPERSPACE: {
            if (mover == nullptr) break;
            IMove::MoveSegment move;
            move.owner = owner;
            move.m_hyperspaceToPosition = true;
            move.target = m_target;
            move.hyperspaceTarget = m_target;
            move.offsetFromOrbitBodyWhenHyperspaceEntered = ForwardOf(owner);
            mover->AddMoveSegment(move, false, true);
            mover->Update();
            break;
        }
        // Here m_target is the place being left and m_exitGravityWellTarget the place to go to,
        // which is why the target also serves as the hyperspace source.
        case OrderType::EXITGRAVITYWELL: {
            if (mover == nullptr) break;
            IMove::MoveSegment move;
            move.owner = owner;
            move.m_exitGravityWell = true;
            move.target = m_target;
            move.hyperspaceTarget = m_exitGravityWellTarget;
            move.hyperspaceSource = m_target;
            // Cleared before the new move is added, so that a timer started for an earlier move
            // does not count against this one.
            mover->failSafeTimerStarted = false;
            mover->AddMoveSegment(move, false, false);
            mover->Update();
            break;
        }
        case OrderType::Retreat: {
            // An owner already in the gravity well it should retreat to has nothing to do.
            if (mover == nullptr || m_target == nullptr || m_target == GravityWellOf(owner)) break;
            const float tolerance = mover->GetArrivalDistance(m_target);
            if (mover->CheckMoveToTarget(m_target, false, true) == 0) {
                mover->MoveToTarget(m_target, true, false, tolerance);
                mover->Update();
            }
            break;
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
}

// ---- The queue ----

IOrder::IOrder(Entity* owner_) : m_owner(owner_), orderAI(owner_) {}

// The queue has to be empty by now. DetachFromEntity empties it unconditionally, whereas
// ClearOrderSegments may leave a jump in progress behind.
IOrder::~IOrder() {
    ZV_ASSERT_MSG(m_orderSegmentList.Size() == 0, u"m_orderSegmentList.Size() == 0");
    m_orderSegmentList.Clear();
}

// Every push ends here. The steps depend on each other: the queue is cleared, the segment is
// completed against what is left, and then it is inserted and possibly started. Dead or detached
// entities and those without an owning player are not expected as callers.
void IOrder::PushNewOrder(const OrderSegment& segment, bool append, int clearMode) {
    File* syncLog = g_Game != nullptr ? g_Game->GetSyncLog() : nullptr;
    if (syncLog != nullptr) {
        FixedString<256> name;
        Char number[16];
        if (m_owner != nullptr) m_owner->GetDebugName(name);
        File::WriteText(syncLog, u"PushNewOrder on %s: %s\n", name.CStr(),
                        OrderType::ToPrintable(segment.m_order, {number, 16}));
    }
    ZV_ASSERT_MSG(!IsDead(m_owner), u"!IDamage::IsEntityDead(m_owner)");
    ZV_ASSERT_MSG(!hasBeenDetachedFromEntity, u"!hasBeenDetachedFromEntity");
    const Entity* ownerPlayer = GetPlayerOwner(m_owner);
    ZV_ASSERT_MSG(ownerPlayer != nullptr, u"ownerPlayer != NULL");
    const IPlayer* player = ownerPlayer != nullptr ? ownerPlayer->GetIPlayerPtr() : nullptr;
    // While the player's unit AI control is active, a unit in any hyperspace state takes no new
    // orders unless a minor faction owns it. The return comes before the clearing, so the present
    // queue stays untouched.
    if (player != nullptr && player->IsUnitAIControlActive() && IHyperspace::GetState(m_owner) != HyperspaceState::None &&
        !IsMinorFactionOwned(m_owner)) {
        return;
    }
    // A detached queue belongs to a released entity: nothing may enter it any more.
    if (IsDead(m_owner) || hasBeenDetachedFromEntity) return;
    // Runs before FixOrderSegment, so that the new order is not aimed from an order that is about
    // to go. The second argument is true for a manual order, which makes the present place the one
    // to return to; an automatic order leaves that to ShouldResetPreAutoActionPosition.
    ClearOrders(clearMode, !IsAutoOrderType(segment.m_order));
    OrderSegment fixed = FixOrderSegment(segment, GetLastOrderSegmentWithTarget());
    // Whatever owner the caller put in the segment is replaced, so queued segments act on this
    // entity.
    fixed.m_owner = m_owner;
    ReferenceWatch::NoteReference(fixed.m_target, ReferenceWatch::OrderReference, m_owner);
    if (append) {
        m_orderSegmentList.PushBack(fixed);
        // An appended order starts now if it is alone in the queue. Behind an earlier order or a
        // kept jump the size is 2 or more, and it waits until AdvanceQueue reaches it.
        if (m_orderSegmentList.Size() == 1) StartCurrentOrder();
    } else {
        m_orderSegmentList.PushFront(fixed);
        // The former head moves to second place with its effects reset. It is started afresh when
        // the queue comes back to it.
        StartCurrentOrder();
    }
    IUserInterface* ui = m_owner != nullptr ? m_owner->GetIUserInterfacePtr() : nullptr;
    // The test looks at the head and not at the pushed segment, so a manual order waiting behind
    // an automatic one does not set the time.
    if (ui != nullptr && !IsCurrentOrderAuto() && g_TimeSystem != nullptr) {
        ui->m_SelectedTime = g_TimeSystem->GetRealSeconds();
    }
}

// Serves the order types that need no more than a target and an offset. Orders with a tolerance or
// an ability slot fill in their own segment.
void IOrder::PushTyped(int type, Entity* target, const Vector3& offset, bool append, int clearMode) {
    OrderSegment segment;
    segment.m_owner = m_owner;
    segment.m_order = type;
    segment.m_target = target;
    segment.m_offset = offset;
    PushNewOrder(segment, append, clearMode);
}

// Clear mode 0 empties the queue first, so even though the order is appended it starts at once,
// unless a jump in progress is kept ahead of it.
void IOrder::PushAutoAttackOrder(Entity* target) { PushAutoAttackOrder(target, 0, true); }

// Does nothing without an attacker or with auto attack off. The return precedes the push, so the
// existing orders are not cleared either.
void IOrder::PushAutoAttackOrder(Entity* target, int clearMode, bool append) {
    const OrderServices* services = OrderServices::Get();
    if (!services->HasAttacker(m_owner) || !services->IsAutoAttackEnabled(m_owner)) {
        return;
    }
    PushTyped(OrderType::ATTACKAUTO, target, Vector3(), append, clearMode);
}

// Bombing by itself obeys the same switch as attacking by itself. Whether the planet can be bombed
// is left to Start.
void IOrder::PushAutoBombOrder(Entity* planet, int clearMode, bool append) {
    const OrderServices* services = OrderServices::Get();
    if (!services->HasAttacker(m_owner) || !services->IsAutoAttackEnabled(m_owner)) {
        return;
    }
    PushTyped(OrderType::BOMBAUTO, planet, Vector3(), append, clearMode);
}

// Uses clear mode 0, so a retreating ship also leaves its formation.
void IOrder::PushRetreatOrder(Entity* target) { PushTyped(OrderType::Retreat, target, Vector3(), true, 0); }

void IOrder::PushMoveToleranceOrder(Entity* target, bool willAcceptCloser, int clearMode, bool isNPCOrder,
                                    float reachTolerance) {
    OrderSegment segment;
    segment.m_owner = m_owner;
    segment.m_order = OrderType::MOVETOLERANCE;
    segment.m_target = target;
    segment.m_willAcceptCloser = willAcceptCloser;
    segment.m_reachTolerance = reachTolerance;
    PushNewOrder(segment, true, clearMode);
    // The flag changes nothing about the order. It checks the caller: orders for outlaws and minor
    // factions must be marked as NPC orders, and orders for other owners must not.
    if (IsOutlaw(m_owner) || IsMinorFactionOwned(m_owner)) {
        ZV_ASSERT_MSG(isNPCOrder, u"isNPCOrder");
    } else {
        ZV_ASSERT_MSG(!isNPCOrder, u"!isNPCOrder");
    }
    // The tutorial's kind for a move towards a target entity: the target's definition, the
    // owner's player.
    OrderServices::Get()->NotifyTutorial(kTutorialMoveToTarget, target != nullptr ? target->GetDef() : nullptr,
                                         IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner));
}

void IOrder::PushMoveArbitraryOrder(Entity* target, const Vector3& offset, int clearMode) {
    PushTyped(OrderType::MOVEARBITRARY, target, offset, true, clearMode);
    // The tutorial's kind for a move to a position.
    OrderServices::Get()->NotifyTutorial(kTutorialMoveToPosition, m_owner != nullptr ? m_owner->GetDef() : nullptr,
                                         IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner));
}

// Differs from the manual form in its order type and in raising no tutorial event.
void IOrder::PushMoveArbitraryAutoOrder(Entity* target, const Vector3& offset, int clearMode) {
    PushTyped(OrderType::MOVEARBITRARYAUTO, target, offset, true, clearMode);
}

void IOrder::PushUseTargetAbilityOrder(const EntityDefName& ability, Entity* target, const Vector3& offset,
                                       bool append, int clearMode) {
    OrderSegment segment;
    segment.m_owner = m_owner;
    segment.m_order = OrderType::USETARGETABILITY;
    segment.m_target = target;
    segment.m_offset = offset;
    const IAbilityContainer* container = m_owner != nullptr ? m_owner->GetIAbilityContainerPtr() : nullptr;
    // The ability's name becomes a slot number now, and Start works from the slot alone. Without a
    // container the slot is -1, and Start then asserts and sets nothing.
    segment.abilityIndex = container != nullptr ? container->FindAbilityIndex(ability) : -1;
    PushNewOrder(segment, append, clearMode);
}

void IOrder::PushUseTargetAbilityAutoOrder(const EntityDefName& ability, Entity* target, const Vector3& offset,
                                           int clearMode) {
    OrderSegment segment;
    segment.m_owner = m_owner;
    segment.m_order = OrderType::USETARGETABILITYAUTO;
    segment.m_target = target;
    segment.m_offset = offset;
    const IAbilityContainer* container = m_owner != nullptr ? m_owner->GetIAbilityContainerPtr() : nullptr;
    segment.abilityIndex = container != nullptr ? container->FindAbilityIndex(ability) : -1;
    // Goes to the front, unlike the other automatic orders with a fixed position, so the ability
    // interrupts whatever the clear mode left in the queue.
    PushNewOrder(segment, false, clearMode);
}

void IOrder::PushAutoDockOrder() { PushTyped(OrderType::AUTODOCK, nullptr, Vector3(), true, 0); }

// Mode 0 empties the queue and leaves the formation, mode 1 empties the queue only, and any other
// value keeps both. In mode 0 the queue goes first, because a kept jump may take its formation
// direction from the leader, who can no longer be found after the removal.
void IOrder::ClearOrders(int clearMode, bool resetPreAutoAction) {
    if (clearMode == 0) {
        ClearOrderSegments(resetPreAutoAction);
        if (OrderServices::Get()->GetFormationLeader(m_owner) != nullptr) {
            OrderServices::Get()->RemoveFromFormation(m_owner);
        }
    } else if (clearMode == 1) {
        ClearOrderSegments(resetPreAutoAction);
    }
}

// Decides whether the present place becomes the one to return to after automatic actions. Suppose
// a unit on a manual move gets an automatic attack: the head is manual, so the place is
// remembered. When a second automatic attack replaces the first, the head is automatic and the
// earlier place stays. An attacker that follows its fleet leader keeps its old value even when the
// flag asks for a reset.
bool IOrder::ShouldResetPreAutoActionPosition(bool flag) const {
    if (OrderServices::Get()->HasAttacker(m_owner) &&
        OrderServices::Get()->IsFollowingFleetLeader(m_owner)) {
        return false;
    }
    if (flag) return true;
    return HasCurrentOrder() && !IsCurrentOrderAuto();
}

// The common first half of clearing and popping. It ends the present order's work but does not
// touch the list; the caller removes the segments and, on true, puts the kept one back in front.
// On false, kept is not written.
bool IOrder::StopOrders(bool resetPreAutoAction, OrderSegment& kept) {
    bool keep = false;
    if (!m_orderSegmentList.IsEmpty() && IHyperspace::GetState(m_owner) != HyperspaceState::None) {
        // A copy, since the caller is about to remove the original from the list.
        OrderSegment head = *m_orderSegmentList.Begin();
        const IMove* mover = m_owner != nullptr ? m_owner->GetIMovePtr() : nullptr;
        const IMove::MoveSegment* jump = mover != nullptr ? mover->GetHyperspaceMoveSegment() : nullptr;
        // The jump goes where the mover is already heading, whatever target the order named. With
        // no jump segment the kept order has a null target.
        head.m_target = jump != nullptr ? jump->target : nullptr;
        kept = FixOrderSegment(head, nullptr);
        keep = true;
    }
    if (resetPreAutoAction) RememberPreAutoActionPosition();
    orderAI.FinishAllRoutines();
    // Has to run while the old head is still in the queue: ResetEntityForNewOrder finds the
    // ability to reset through the current order.
    ResetOrderEffects();
    return keep;
}

void IOrder::ClearOrderSegments(bool resetPreAutoAction) {
    OrderSegment kept;
    // The remembered-place test reads the head's type, so it is evaluated before the list is
    // emptied.
    const bool keep = StopOrders(ShouldResetPreAutoActionPosition(resetPreAutoAction), kept);
    m_orderSegmentList.Clear();
    if (keep) {
        ReferenceWatch::NoteReference(kept.m_target, ReferenceWatch::OrderReference, m_owner);
        m_orderSegmentList.PushFront(kept);
    }
}

// Removes the head and returns the new one without starting it; starting is up to the caller. On
// an empty queue nothing is stopped and the end is returned.
IOrder::SegmentList::Iterator IOrder::PopFrontOrder() {
    if (m_orderSegmentList.IsEmpty()) return m_orderSegmentList.End();
    OrderSegment kept;
    const bool keep = StopOrders(ShouldResetPreAutoActionPosition(false), kept);
    m_orderSegmentList.Erase(m_orderSegmentList.Begin());
    if (keep) {
        ReferenceWatch::NoteReference(kept.m_target, ReferenceWatch::OrderReference, m_owner);
        m_orderSegmentList.PushFront(kept);
    }
    return m_orderSegmentList.Begin();
}

// Moves on to the next order. In a hyperspace state that is not locked, the head that gets started
// is the kept jump itself.
void IOrder::AdvanceQueue() {
    ZV_ASSERT_MSG(!IHyperspace::IsInLockedHyperspaceState(m_owner), u"!IHyperspace::IsInLockedHyperspaceState(m_owner)");
    PopFrontOrder();
    StartCurrentOrder();
}

// An order type of -1 matches every type. Segments behind the head have no effects yet and are
// simply erased, while the head goes through PopFrontOrder so that its targets, moves and routine
// are stopped.
void IOrder::RemoveOrdersWithTarget(const Entity* target, int orderType) {
    SegmentList::Iterator it = m_orderSegmentList.Begin();
    while (it != m_orderSegmentList.End()) {
        const bool matches = it->m_target == target && (orderType == -1 || it->m_order == orderType);
        if (!matches) {
            ++it;
            continue;
        }
        if (it != m_orderSegmentList.Begin()) {
            it = m_orderSegmentList.Erase(it);
            continue;
        }
        it = PopFrontOrder();
        if (IHyperspace::GetState(m_owner) != HyperspaceState::None) {
            // The kept jump stays at the head; the walk goes on behind it.
            if (it != m_orderSegmentList.End() && !(it->m_target == target)) ++it;
            continue;
        }
        // The new head starts here unless it names the same target and still has to be looked at.
        // With no type filter and orders on X, X and Y, removing X first leaves X, Y with nothing
        // started; the next pass leaves Y, which starts.
        if (it != m_orderSegmentList.End() && it->m_target != target) StartCurrentOrder();
    }
    // Dropped whatever the order type. GetPreAutoActionPosition then answers with the owner's own
    // position.
    if (preAutoActionTarget == target) preAutoActionTarget = nullptr;
}

// Covers the two kinds of reference that RemoveOrdersWithTarget deals with: segment targets and
// the remembered place.
bool IOrder::RefersToTarget(const Entity* target) const {
    if (preAutoActionTarget == target) return true;
    for (const OrderSegment& segment : m_orderSegmentList) {
        if (segment.m_target == target) return true;
    }
    return false;
}

// Empties the queue without StopOrders, so no jump is kept and no effects are reset. From here on
// PushNewOrder refuses new orders.
void IOrder::DetachFromEntity(const Entity* entity) {
    ZV_ASSERT_MSG(entity == m_owner, u"entity == m_owner");
    m_orderSegmentList.Clear();
    hasBeenDetachedFromEntity = true;
}

int IOrder::GetCurrentOrderType() const {
    return m_orderSegmentList.IsEmpty() ? static_cast<int>(OrderType::NONE) : m_orderSegmentList.Begin()->m_order;
}

bool IOrder::HasCurrentOrder() const { return GetCurrentOrderType() != OrderType::NONE; }

bool IOrder::IsAutoOrderWithRangedAbility(const IAbility* ability) const {
    // A manual order answers false before the assertion, so the single-target requirement applies
    // to automatic orders alone.
    if (!IsCurrentOrderAuto()) return false;
    ZV_ASSERT_MSG(TargettingOf(ability) == BuffInstantActionTargetting::SingleTarget, u"NeedsSingleTarget()");
    const IAbilityDef* def = ability != nullptr ? ability->GetAbilityDef() : nullptr;
    return def != nullptr && BuffInstantActionHasRange(def->m_buffApplyAction.buffInstantActionType);
}

bool IOrder::IsCurrentOrderAuto() const {
    return !m_orderSegmentList.IsEmpty() && IsAutoOrderType(m_orderSegmentList.Begin()->m_order);
}

// The pointer leads into the queue and must not be used once that segment is removed.
const IOrder::OrderSegment* IOrder::GetFirstOrderSegment() const {
    return m_orderSegmentList.IsEmpty() ? nullptr : &*m_orderSegmentList.Begin();
}

// Orders may have no target, as an automatic dock order does; these are passed over.
const IOrder::OrderSegment* IOrder::GetFirstOrderSegmentWithTarget() const {
    for (const OrderSegment& segment : m_orderSegmentList) {
        if (segment.m_target != nullptr) return &segment;
    }
    return nullptr;
}

const IOrder::OrderSegment* IOrder::GetFormationDirectionSegment() const {
    for (const OrderSegment& segment : m_orderSegmentList) {
        // The squared length is compared, so the limit is a length of 0.1. A normalized direction
        // passes with 1.0, and a direction that was never filled in fails with 0.
        if (segment.formationDirection.GetLengthSquared() > 0.01f) return &segment;
    }
    return nullptr;
}

// FixOrderSegment uses this as the order that a new one continues from, and a formation follower
// reads its leader's direction from it.
const IOrder::OrderSegment* IOrder::GetLastOrderSegmentWithTarget() const {
    const OrderSegment* last = nullptr;
    for (const OrderSegment& segment : m_orderSegmentList) {
        if (segment.m_target != nullptr) last = &segment;
    }
    return last;
}

Entity* IOrder::GetLastOrderTarget() const {
    const OrderSegment* last = GetLastOrderSegmentWithTarget();
    return last != nullptr ? last->m_target : nullptr;
}

EntityDefName IOrder::GetCurrentAbilityDefName() const {
    const OrderSegment* head = GetFirstOrderSegment();
    // An empty name stands for no ability order. Callers look abilities up by this name or test it
    // with IsValid.
    if (head == nullptr || head->abilityIndex == -1) return EntityDefName();
    ZV_ASSERT_MSG(head->abilityIndex >= 0, u"firstOrder.m_abilityIndex >= 0");
    const IAbility* ability = AbilityInSlot(m_owner, head->abilityIndex);
    const Entity* entity = ability != nullptr ? ability->GetAbilityEntity() : nullptr;
    const EntityDef* def = entity != nullptr ? entity->GetDef() : nullptr;
    return def != nullptr ? def->name : EntityDefName();
}

bool IOrder::CanCurrentAbilityCollideWithTarget() const {
    const int type = GetCurrentOrderType();
    // Orders that use no ability do not restrict collisions. An ability or definition that cannot
    // be found below gives the same answer.
    if (type != OrderType::USETARGETABILITY && type != OrderType::USETARGETABILITYAUTO) return true;
    const IAbilityContainer* container = m_owner != nullptr ? m_owner->GetIAbilityContainerPtr() : nullptr;
    const int slot = container != nullptr ? container->FindAbilityIndex(GetCurrentAbilityDefName()) : -1;
    const IAbility* ability = AbilityInSlot(m_owner, slot);
    ZV_ASSERT_MSG(ability != nullptr, u"ability != NULL");
    return ability == nullptr || ability->GetAbilityDef() == nullptr || ability->GetAbilityDef()->canCollideWithTarget;
}

// ---- Execution ----

void IOrder::StartCurrentOrder() {
    if (m_orderSegmentList.IsEmpty()) return;
    // Reset comes before Start, since it would otherwise wipe the targets and moves that Start
    // sets.
    ResetOrderEffects();
    m_orderSegmentList.Begin()->Start();
    // Start calls into movers and services, which may act on this queue in turn, so the head is
    // tested again before a routine is started for it.
    if (m_orderSegmentList.IsEmpty()) return;
    const bool fighters = OrderServices::Get()->UsesFighterAttack(m_owner);
    orderAI.StartRoutineForCurrentOrder(GetCurrentOrderType(), fighters);
}

// A squad acts through its fighters, so their targets and moves are reset along with the squad's
// own. Other owners have no fighter list and stop after themselves.
void IOrder::ResetOrderEffects() {
    ResetEntityForNewOrder(m_owner);
    const List<Entity*>* fighters = SquadFighters(m_owner);
    if (fighters == nullptr) return;
    for (Entity* fighter : *fighters) ResetEntityForNewOrder(fighter);
}

// Undoes what Start may have left on an entity: user, AI and bomb targets, move segments, a
// single-target ability's target and a mine's buff. For a fighter the ability comes from its own
// current order, not from the squad's.
void IOrder::ResetEntityForNewOrder(Entity* entity) {
    if (entity == nullptr) return;
    if (OrderServices::Get()->HasAttacker(entity)) {
        OrderServices::Get()->SetUserTarget(entity, nullptr);
        OrderServices::Get()->SetAITarget(entity, nullptr);
    }
    OrderServices::Get()->SetBombTarget(entity, nullptr);
    if (IMove* mover = entity->GetIMovePtr()) mover->ClearMoveSegments();
    const IOrder* order = entity->GetIOrderPtr();
    const IAbilityContainer* container = entity->GetIAbilityContainerPtr();
    if (order != nullptr && container != nullptr) {
        Entity* abilityEntity = container->GetAbilityByDefName(order->GetCurrentAbilityDefName());
        IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
        if (ability != nullptr && TargettingOf(ability) == BuffInstantActionTargetting::SingleTarget) {
            ability->target = nullptr;
        }
    }
    if (entity->GetISpaceMinePtr() != nullptr) {
        if (IBuffContainer* buffs = entity->GetIBuffContainerPtr()) {
            const EntityDefName decloak = GetMiscEntityDefName(kDecloakMineBuffKey);
            if (buffs->FindBuff(decloak) != nullptr) buffs->RemoveBuffOfType(decloak);
        }
    }
}

// Fills in the direction a formation faces. Segments without a target, and owners that cannot be
// formation members, pass through unchanged. A leader or a lone ship works the direction out from
// its path, while a follower copies its leader's last order, so the leader has to get a new order
// first for the followers to take its direction.
IOrder::OrderSegment IOrder::FixOrderSegment(const OrderSegment& segment, const OrderSegment* previous) const {
    OrderSegment fixed = segment;
    if (segment.m_target == nullptr || !OrderServices::Get()->HasFormationMemberPart(m_owner)) {
        return fixed;
    }
    Entity* leader = OrderServices::Get()->GetFormationLeader(m_owner);
    if (leader == nullptr || leader == m_owner) {
        // A queued order begins where the previous one ends, not where the ship is now. For a ship
        // at the origin whose previous move ends at (100, 0, 0), a new move to (100, 0, 50) gives
        // the direction (0, 0, 1), not the slanted line from the origin.
        const GalaxyPosition start =
            previous != nullptr ? MoveDestination(*previous, previous->m_target) : PositionOf(m_owner);
        const GalaxyPosition end = MoveDestination(segment, segment.m_target);
        // The minus applies to the resulting vector, so on leaving a gravity well the direction
        // runs from the end of the move towards the place the ship jumps to.
        Vector3 direction = segment.m_order == OrderType::EXITGRAVITYWELL
                                ? -PositionOf(segment.m_exitGravityWellTarget).GetVectorTo(end)
                                : start.GetVectorTo(end);
        fixed.formationDirection = direction.GetLength() > 0.01f ? direction.GetNormalized() : Vector3();
        // Start and end practically coincide, so the path gives no direction and the ship's
        // present heading is used.
        if (fixed.formationDirection.GetLengthSquared() <= 0.01f) {
            fixed.formationDirection = ForwardOf(m_owner);
            ZV_ASSERT_MSG(fixed.formationDirection.GetLengthSquared() > 0.01f,
                          u"fixedOrderSegment.formationDirection.GetLengthSquared() > 0.01f");
        }
        return fixed;
    }
    const IOrder* leaderOrder = leader->GetIOrderPtr();
    const OrderSegment* last = leaderOrder != nullptr ? leaderOrder->GetLastOrderSegmentWithTarget() : nullptr;
    // A leader without any targeted order lends its heading instead.
    fixed.formationDirection = last != nullptr ? last->formationDirection : ForwardOf(leader);
    return fixed;
}

// True when the ship may pass through the end of this move without stopping. It takes two manual
// moves in a row, a next leg long enough for the ship and a turn of at most 45 degrees.
bool IOrder::CanContinueIntoNextMove(const OrderSegment& segment) const {
    if (segment.m_order != OrderType::MOVEARBITRARY || m_orderSegmentList.Size() <= 1) return false;
    SegmentList::Iterator second = m_orderSegmentList.Begin();
    ++second;
    if (second->m_order != OrderType::MOVEARBITRARY) return false;
    const Entity* reference = m_owner;
    if (m_owner != nullptr && m_owner->GetISquadPtr() != nullptr) {
        const List<Entity*>* fighters = SquadFighters(m_owner);
        // A squad is measured by its first fighter. An empty squad has no physics to ask, and the
        // answer is false.
        reference = fighters == nullptr || fighters->IsEmpty() ? nullptr : *fighters->Begin();
    }
    const IShipPhysics* physics = reference != nullptr ? reference->GetIShipPhysicsPtr() : nullptr;
    if (physics == nullptr) return false;
    const Vector3 d = MoveDestination(segment, segment.m_target).GetVectorTo(MoveDestination(*second, second->m_target));
    const float length = d.GetLength();
    // Guards the division below; written this way round it also turns away a length that is not a
    // number.
    if (!(length > 0.0f)) return false;
    const IShipPhysics::State& state = physics->GetState();
    // The next leg has to be at least as long as both the stopping distance and the turn radius. A
    // leg of 300 with a stopping distance of 200 and a turn radius of 350 is refused for the
    // radius.
    if (state.m_StoppingDistance > length || state.m_TurnRadius > length) return false;
    float cosine = Vector3::Dot(d / length, ForwardOf(m_owner));
    // Rounding can push the dot product of two unit vectors slightly past 1, outside the arc
    // cosine's domain. The limit below is a quarter of pi: a cosine of 0.8 is about 37 degrees and
    // passes, 0.6 is about 53 and does not.
    cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
    return Math::ArcCosClamped(cosine) <= 0.7853982f;
}

void IOrder::PrepareFastUpdate() {
    const OrderSegment* head = GetFirstOrderSegment();
    IMove* mover = m_owner != nullptr ? m_owner->GetIMovePtr() : nullptr;
    if (head == nullptr || mover == nullptr) return;
    // The current move's own facts first: a move that goes through already, or keeps a
    // tolerance, needs no look at the next one.
    const IMove::MoveSegment* current = mover->GetCurrentMoveSegment();
    if (current == nullptr || !current->m_goToPosition || current->useTolerance) return;
    if (!CanContinueIntoNextMove(*head)) return;
    // The mover hands out its current segment as const, so the cast is needed to change it in
    // place. The two flags swap together, and with m_goToPosition off the test above returns early
    // on later updates.
    IMove::MoveSegment* editable = const_cast<IMove::MoveSegment*>(current);
    editable->m_goToPosition = false;
    editable->m_goThruPosition = true;
}

void IOrder::FastUpdate(float elapsedSeconds, bool mayAct) {
    if (IsDead(m_owner)) return;
    // Runs before the mover's update, so that a switch to passing through already counts in this
    // step and the ship does not begin to stop.
    PrepareFastUpdate();
    if (IMove* mover = m_owner != nullptr ? m_owner->GetIMovePtr() : nullptr) mover->Update();
    // Units under a channelling buff, jumping or not functional neither fire nor step their
    // routine (the order AI's own test); their moves above still advance.
    if (mayAct) orderAI.FastUpdate(elapsedSeconds);
    FinishFastUpdate();
}

// With no targeted order left the old value stays, so the formation direction outlives the order
// that set it.
void IOrder::FinishFastUpdate() {
    const OrderSegment* first = GetFirstOrderSegmentWithTarget();
    if (first != nullptr) lastKnownFormationDirection = first->formationDirection;
}

void IOrder::GetDebugTextLines(DynamicVector<FixedString<256>>& lines) const {
    for (const OrderSegment& segment : m_orderSegmentList) {
        Char number[16];
        FixedString<256> line;
        line.Format(u"Order: %s", OrderType::ToPrintable(segment.m_order, {number, 16}));
        lines.Add(line);
    }
    if (const IMissionRosterMember* member = m_owner != nullptr ? m_owner->GetIMissionRosterMemberPtr() : nullptr) {
        const Entity* missionEntity = member->m_pMission;
        const IMission* mission = missionEntity != nullptr ? missionEntity->GetIMissionPtr() : nullptr;
        const Char* type = u"None";
        if (mission != nullptr) {
            const Char* name = MissionType::ToString(mission->GetMissionType());
            type = name != nullptr ? name : u"";
        }
        const Entity* target = mission != nullptr ? mission->target : nullptr;
        const IName* targetName = target != nullptr ? target->GetINamePtr() : nullptr;
        const EntityDef* targetDef = target != nullptr ? target->GetDef() : nullptr;
        // The target is shown by its own name, else by its definition's name, else as None when
        // there is no target.
        const Char* shown = targetName != nullptr    ? targetName->name.CStr()
                            : targetDef != nullptr   ? targetDef->name.GetName()
                            : target == nullptr      ? u"None"
                                                     : u"";
        FixedString<256> line;
        line.Format(u"ID: %d Mission Type: %s Mission Target:%s", missionEntity != nullptr ? missionEntity->GetEntityID() : -1,
                    type, shown);
        lines.Add(line);
    }
    const EntityDefName ability = GetCurrentAbilityDefName();
    if (ability.IsValid()) {
        FixedString<256> line;
        line.Format(u"Ability Type: %s", ability.GetName());
        lines.Add(line);
    }
    if (OrderServices::Get()->HasAttacker(m_owner)) {
        static const Char* const kRanges[] = {u"Invalid", u"None", u"LocalArea", u"GravityWell"};
        const int range = OrderServices::Get()->GetAutoAttackRange(m_owner);
        // Ranges run from -1 to 2 and the table from 0 to 3, hence the shift by one: range 1 reads
        // entry 2, LocalArea. Any other value prints an empty name and does not index the table.
        const bool named = range >= -1 && range <= 2;
        ZV_ASSERT_MSG(named, u"false");
        FixedString<256> line;
        line.Format(u"AutoAttackRange: %s", named ? kRanges[range + 1] : u"");
        lines.Add(line);
    }
}

// ---- Pre-auto-action memory ----

void IOrder::RememberPreAutoActionPosition() {
    Entity* well = GravityWellOf(m_owner);
    // Outside a gravity well nothing can anchor the place, so the target is cleared and
    // GetPreAutoActionPosition falls back to the owner's position.
    if (well == nullptr) {
        preAutoActionTarget = nullptr;
        preAutoActionOffset = GalaxyPositionOffset(0, Vector3());
        return;
    }
    ReferenceWatch::NoteReference(well, ReferenceWatch::OrderReference, m_owner);
    preAutoActionTarget = well;
    // Space 1 keeps the offset in fixed axes, so the remembered place does not swing round when
    // the well's own orientation changes.
    preAutoActionOffset = GalaxyPositionOffset(1, GetVectorBetweenEntities(well, m_owner));
}

// The assertions limit what may anchor the place: an orbit body for outlaws, and for minor
// factions also a planet module or a star base. Null is accepted for both and clears the target.
void IOrder::SetPreAutoActionTarget(Entity* target, const GalaxyPositionOffset& offset) {
    if (IsOutlaw(m_owner)) {
        ZV_ASSERT_MSG(target == nullptr || target->GetIOrbitBodyPtr() != nullptr,
                      u"target == NULL || target->GetIOrbitBodyPtr() != NULL");
    }
    if (IsMinorFactionOwned(m_owner)) {
        ZV_ASSERT_MSG(target == nullptr || target->GetIOrbitBodyPtr() != nullptr ||
                          target->GetIPlanetModulePtr() != nullptr || target->GetIStarBasePtr() != nullptr,
                      u"target == NULL || target->GetIOrbitBodyPtr() != NULL || target->GetIPlanetModulePtr() != "
                      u"NULL || target->GetIStarBasePtr() != NULL");
    }
    ReferenceWatch::NoteReference(target, ReferenceWatch::OrderReference, m_owner);
    preAutoActionTarget = target;
    preAutoActionOffset = offset;
}

// An offset in space 1 is returned as it is. One in space 0 is given in the target's own axes and
// is turned by the target's rotation, with the mover consulted for a heading if there is one.
// Without a target the basis stays the identity and the offset comes back unchanged. Other spaces
// assert and give zero.
Vector3 IOrder::GetPreAutoActionOffsetVector() const {
    if (preAutoActionOffset.Space == 1) return preAutoActionOffset.Offset;
    if (preAutoActionOffset.Space != 0) {
        ZV_ASSERT_MSG(false, u"false");
        return Vector3();
    }
    const ISpatial* spatial = preAutoActionTarget != nullptr ? preAutoActionTarget->GetISpatialPtr() : nullptr;
    Matrix33 basis;
    basis.SetIdentity();
    if (spatial != nullptr) basis = spatial->basis.Rot;
    const IMove* mover = preAutoActionTarget != nullptr ? preAutoActionTarget->GetIMovePtr() : nullptr;
    if (mover != nullptr) mover->GetHeadingOrientation(basis);
    Vector3 v = preAutoActionOffset.Offset;
    v *= basis;
    return v;
}

GalaxyPosition IOrder::GetPreAutoActionPosition() const {
    if (preAutoActionTarget == nullptr) return PositionOf(m_owner);
    return GalaxyPosition(PositionOf(preAutoActionTarget), GetPreAutoActionOffsetVector());
}

// ---- Record and checksum ----

void IOrder::ReadContents(Archive& archive) {
    orderAI.ReadState(archive);
    int count = 0;
    ArchiveReader io(archive);
    // Each segment holds at least its three references, two vectors and a position.
    io.Count(u"orderSegmentCount", count, 40);
    // The loaded queue replaces the present one directly: nothing is stopped, and no loaded
    // segment is started here.
    m_orderSegmentList.Clear();
    // A failed archive ends the loop early, so a bad record does not go on adding segments up to
    // the stated count.
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        OrderSegment* segment = m_orderSegmentList.PushBack(OrderSegment());
        archive.ReadObject(u"orderSegment", *segment);
    }
    // Calls the wrapper's own ReadContents instead of going through ReadObject. WriteContents does
    // the same on its side, and the two have to stay alike.
    ArchivableEntityPtr(u"preAutoActionTarget", &preAutoActionTarget).ReadContents(archive);
    archive.ReadObject(u"preAutoActionOffset", preAutoActionOffset);
    archive.ReadVector3(u"lastKnownFormationDirection", lastKnownFormationDirection);
}

// Follows the order of ReadContents: the order AI's state, the segments, then the remembered place
// and direction. The hasBeenDetachedFromEntity flag is not part of the record.
void IOrder::WriteContents(Archive& archive) {
    orderAI.WriteState(archive);
    archive.WriteInt(u"orderSegmentCount", m_orderSegmentList.Size());
    for (OrderSegment& segment : m_orderSegmentList) archive.WriteObject(u"orderSegment", segment);
    const Entity* const target = preAutoActionTarget;
    ArchivableEntityPtr(u"preAutoActionTarget", &target).WriteContents(archive);
    archive.WriteObject(u"preAutoActionOffset", preAutoActionOffset);
    archive.WriteVector3(u"lastKnownFormationDirection", lastKnownFormationDirection);
}

// Covers what WriteContents records except for the segment count, which is not added on its own;
// an empty queue simply adds nothing.
uint32_t IOrder::ComputeCheckSum() const {
    uint32_t sum = orderAI.GetCheckSum();
    for (const OrderSegment& segment : m_orderSegmentList) sum += segment.GetCheckSum();
    sum += Id(preAutoActionTarget) + VectorSum(lastKnownFormationDirection) + VectorSum(preAutoActionOffset.Offset) +
           U(preAutoActionOffset.Space);
    return sum;
}

}  // namespace Zorv
