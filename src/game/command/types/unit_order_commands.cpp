/*
 * Carries out players' orders to groups of units: move, attack, stop, retreat, rally point, group
 * jump and squad launch or dock. Each command carries entity ids, which Execute resolves again
 * when it runs, so units that have vanished or are not the sender's drop out one by one while the
 * rest still obey. Most commands end in orders pushed to a unit's order part, with a clear mode
 * that either empties the queue or keeps it. Moving, attacking and retreating also take the units
 * out of their fleets.
 */
#include "game/command/types/unit_order_commands.h"

#include <vector>

#include "engine/debug/assert.h"
#include "game/command/command_sender_check.h"
#include "game/command/types/ship_builder_request_adapter.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/formation_forming.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/interfaces/ships/ship_builder_requests.h"
#include "game/galaxy/galaxy.h"
#include "game/core/hud_chat_window.h"

#include "engine/archive/archive_io.h"

namespace Zorv {

namespace {

// The orbit-body kind of a parent.
constexpr int kOrbitBodyParentKind = 2;
// Clear the queue and leave the formation.
constexpr int kClearAll = 0;
// Keep the queue.
constexpr int kKeepQueue = 2;

// The listed entity when it exists and its sender owns it.
Entity* FindOwnUnit(const Command& command, Galaxy* galaxy, int id) {
    // A null galaxy gives null here, so the loops that fetch their units through this function
    // need no galaxy check of their own.
    Entity* entity = galaxy != nullptr ? galaxy->FindEntityById(id) : nullptr;
    if (entity == nullptr) return nullptr;
    return CommandSender::IsOwnedBySender(command, entity) ? entity : nullptr;
}

// The nearest orbit body above the entity, the entity itself included; null without a child
// part.
const Entity* GravityWellOf(const Entity* entity) {
    // The cast is needed because the part getter is not const.
    IChild* child = entity != nullptr ? const_cast<Entity*>(entity)->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(kOrbitBodyParentKind, true) : nullptr;
}

// Both forms keep the queue. The move command has already cleared it where stopAllOrders asked for
// that, so the order is either the only one left or the last in line.
void PushMoveOrder(Entity* unit, Entity* target, bool useTargetOffset, const Vector3& offset) {
    IOrder* order = unit->GetIOrderPtr();
    // A unit without an order part is passed over, and a unit is never told to move to itself.
    if (order == nullptr || unit == target) return;
    if (useTargetOffset) {
        order->PushMoveArbitraryOrder(target, offset, kKeepQueue);
        return;
    }
    const IMove* move = unit->GetIMovePtr();
    // Without an offset the unit may stop at its own arrival distance from the target. A unit
    // without a move part gets a tolerance of 0.
    const float tolerance = move != nullptr ? move->GetArrivalDistance(target) : 0.0f;
    order->PushMoveToleranceOrder(target, true, kKeepQueue, false, tolerance);
}

// The leader of the unit's formation, or null outside one.
Entity* FormationLeaderOf(Entity* unit) {
    IFormationMember* member = unit->GetIFormationMemberPtr();
    return member != nullptr ? member->GetFormationLeader() : nullptr;
}

}  // namespace

// SetCapitalShipsMoveToTargetCommand

SetCapitalShipsMoveToTargetCommand::SetCapitalShipsMoveToTargetCommand(int subSelectedID_, const EntityIDList& movers,
                                                                       int targetID_, bool stopAllOrders_)
    : Command(CommandId::SetCapitalShipsMoveToTarget),
      subSelectedID(subSelectedID_),
      targetID(targetID_),
      stopAllOrders(stopAllOrders_) {
    // The ids are copied one by one into the command's own list, so the caller's list is not
    // needed afterwards.
    for (int id : movers) moverIDs.PushBack(id);
}

template <class Io>
void SetCapitalShipsMoveToTargetCommand::Transfer(Io& io) {
    io.Int(u"subSelectedID", subSelectedID);
    TransferEntityIDList(io, u"MoverIDCount", u"MoverID", moverIDs);
    io.Int(u"TargetID", targetID);
    io.Bool(u"UseTargetOffset", useTargetOffset);
    io.Vec3(u"TargetOffset", targetOffset);
    io.Bool(u"stopAllOrders", stopAllOrders);
}

void SetCapitalShipsMoveToTargetCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void SetCapitalShipsMoveToTargetCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// Works in phases: clear and sort the movers, take the ships out of their fleets, build new
// formations, then push the move orders. The formations must exist before the last phase, which
// asks each ship for its leader.
void SetCapitalShipsMoveToTargetCommand::Execute(Galaxy* galaxy) {
    Entity* target = galaxy != nullptr ? galaxy->FindEntityById(targetID) : nullptr;
    if (target == nullptr) return;
    ZV_ASSERT_MSG(target->GetISpatialPtr() != nullptr, u"target->GetISpatialPtr() != 0");
    // Tested before the loop, so a target that is missing or has no position leaves all movers
    // with the orders they had.
    if (target->GetISpatialPtr() == nullptr) return;

    Galaxy::EntityList group;
    for (int id : moverIDs) {
        Entity* mover = FindOwnUnit(*this, galaxy, id);
        if (mover == nullptr) continue;
        IOrder* order = mover->GetIOrderPtr();
        ZV_ASSERT_MSG(order != nullptr, u"entity->GetIOrderPtr() != 0");
        // Cleared before the checks: a mover that cannot go has still lost its orders.
        if (order != nullptr && stopAllOrders) order->ClearOrders(kClearAll, true);
        const IMove* move = mover->GetIMovePtr();
        ZV_ASSERT_MSG(move != nullptr, u"entity->GetIMovePtr() != 0");
        // Zero is the result that lets the mover go; any other value leaves it out of the group
        // and without a new order.
        if (move == nullptr || move->CheckMoveToTarget(target, false, true) != 0) continue;
        if (mover->GetIFormationMemberPtr() != nullptr) {
            // A ship listed twice joins the group once, so it is not ordered twice below.
            if (!group.Contains(mover)) group.PushBack(mover);
        } else if (mover != target) {
            // Units that cannot be in a formation need no grouping and get their order at once.
            PushMoveOrder(mover, target, useTargetOffset, targetOffset);
        }
    }
    // Reached with an empty group when no mover may go or none has a formation part. There are no
    // fleets or formations to deal with then.
    if (group.Size() == 0) return;

    // Done while the target is still in the group, so a target that is itself one of the movers
    // counts among the ordered ships here.
    IFleetMember::LeaveFleetsForOrder(group, target);
    // The target is taken out of the group when it is among the movers, and only then.
    group.RemoveIfPresent(target);

    // One new formation per gravity well, in the order the wells first appear.
    Galaxy::EntityList wells;
    // For ships A, B and C in wells X, Y and X this gives the wells X, Y and the formations {A, C}
    // and {B}. A ship without a well joins no new formation but still gets its move order below.
    for (Entity* ship : group) {
        Entity* well = const_cast<Entity*>(GravityWellOf(ship));
        if (well != nullptr && !wells.Contains(well)) wells.PushBack(well);
    }
    for (Entity* well : wells) {
        Galaxy::EntityList inWell;
        for (Entity* ship : group) {
            if (GravityWellOf(ship) == well) inWell.PushBack(ship);
        }
        FormNewFormation(inWell);
    }

    // Leaders move before their followers.
    for (Entity* ship : group) {
        Entity* leader = FormationLeaderOf(ship);
        if (leader == nullptr || leader == ship) PushMoveOrder(ship, target, useTargetOffset, targetOffset);
    }
    for (Entity* ship : group) {
        Entity* leader = FormationLeaderOf(ship);
        if (leader != nullptr && leader != ship) PushMoveOrder(ship, target, useTargetOffset, targetOffset);
    }
}

// SetCapitalShipsAttackTargetCommand

template <class Io>
void SetCapitalShipsAttackTargetCommand::Transfer(Io& io) {
    TransferEntityIDList(io, u"EntityIDCount", u"EntityID", attackerIDs);
    TransferEntityIDList(io, u"TargetIDCount", u"TargetID", targetIDs);
    io.Bool(u"m_stopAllOrders", stopAllOrders);
}

void SetCapitalShipsAttackTargetCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void SetCapitalShipsAttackTargetCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

namespace {

// Reads the order part without a check, so the caller must have made sure the unit has one. The
// target may be null, as it is for a launch.
void PushTargetOrder(Entity* unit, int orderType, Entity* target, int clearMode) {
    IOrder::OrderSegment segment;
    segment.m_owner = unit;
    segment.m_order = orderType;
    segment.m_target = target;
    unit->GetIOrderPtr()->PushNewOrder(segment, true, clearMode);
}

// A unit without a damage part counts as alive.
bool IsDeadUnit(Entity* unit) {
    const IDamage* damage = unit->GetIDamagePtr();
    return damage != nullptr && damage->IsDead;
}

}  // namespace

// First gathers the attackers, replacing unarmed carriers by their squads, then gives each
// attacker a bombing or an attack order of its own. The attackers need not all end up with the
// same target.
void SetCapitalShipsAttackTargetCommand::Execute(Galaxy* galaxy) {
    if (galaxy == nullptr) return;
    const int queueMode = stopAllOrders ? kClearAll : kKeepQueue;
    std::vector<Entity*> targets;
    std::vector<Entity*> planets;
    for (int id : targetIDs) {
        // Targets are looked up without an ownership test, since they usually belong to someone
        // else. A planet goes into both lists: it can be bombed or attacked. Both keep the order
        // in which the command names them.
        Entity* target = galaxy->FindEntityById(id);
        if (target == nullptr) continue;
        targets.push_back(target);
        if (target->GetIPlanetPtr() != nullptr) planets.push_back(target);
    }

    Galaxy::EntityList attackers;
    for (int id : attackerIDs) {
        Entity* unit = FindOwnUnit(*this, galaxy, id);
        if (unit == nullptr || IsDeadUnit(unit)) continue;
        IOrder* order = unit->GetIOrderPtr();
        ZV_ASSERT_MSG(order != nullptr, u"entity->GetIOrderPtr() != 0");
        if (order == nullptr) continue;
        ISquadOwner* carrier = unit->GetISquadOwnerPtr();
        // The weapon count decides, not the ship's type: a carrier with at least one weapon
        // attacks by itself and its squads are left alone.
        if (carrier != nullptr && GetWeaponCount(unit) == 0) {
            // An unarmed carrier sends its docked squads in its place.
            order->ClearOrders(kClearAll, true);
            // The squads of all types are collected before any of them gets an order, because an
            // order may change the lists being walked.
            DynamicVector<Entity*> squads;
            for (int type = 0; type < ISquadOwner::kNumSquadTypes; ++type) {
                for (Entity* squad : carrier->GetSquadTypeInfo(type).squads) squads.Add(squad);
            }
            for (Entity* squad : squads) {
                IOrder* squadOrder = squad != nullptr ? squad->GetIOrderPtr() : nullptr;
                const IOrder::OrderSegment* first = squadOrder != nullptr ? squadOrder->GetFirstOrderSegment() : nullptr;
                // Only squads whose first order is a docking one are sent. A squad with an empty
                // queue or busy with something else keeps what it is doing.
                if (first == nullptr || (first->m_order != OrderType::DOCK && first->m_order != OrderType::AUTODOCK)) continue;
                PushTargetOrder(squad, OrderType::LAUNCH, nullptr, queueMode);
                if (!attackers.Contains(squad)) attackers.PushBack(squad);
            }
            // The carrier itself does not become an attacker; its orders stay cleared.
            continue;
        }
        // A unit listed twice, or a squad already added through its carrier, is entered only once.
        if (!attackers.Contains(unit)) attackers.PushBack(unit);
    }

    for (Entity* unit : attackers) {
        if (IsBomber(unit)) {
            Entity* chosen = nullptr;
            for (Entity* planet : planets) {
                // The first planet in the command's order that this bomber can bomb wins, with no
                // ranking among them. When none qualifies, the bomber falls through to the attack
                // below like any other unit.
                if (IBombPlanet::CanBomb(unit, planet, true, false)) {
                    chosen = planet;
                    break;
                }
            }
            if (chosen != nullptr) {
                ZV_ASSERT_MSG(unit->GetIOrderPtr() != nullptr, u"attacker->GetIOrderPtr() != 0");
                if (unit->GetIOrderPtr() != nullptr) PushTargetOrder(unit, OrderType::BOMB, chosen, queueMode);
                continue;
            }
        }
        IAttacker* attacker = unit->GetIAttackerPtr();
        ZV_ASSERT_MSG(attacker != nullptr, u"attacker->GetIAttackerPtr() != 0");
        if (attacker == nullptr || unit->GetIOrderPtr() == nullptr) continue;
        // The attacker's own ranking, without the range and doomed tests of an automatic search.
        Entity* chosen = attacker->FindBestTarget(targets, nullptr, true);
        // Without a suitable target no order is pushed, so the unit's queue stays as it was even
        // when stopAllOrders is set.
        if (chosen != nullptr) PushTargetOrder(unit, OrderType::ATTACK, chosen, queueMode);
    }

    // All attackers are passed, including those that found no target. The first listed target that
    // exists stands for the whole order, and the size test ensures there is one.
    if (!targets.empty() && attackers.Size() > 0) IFleetMember::LeaveFleetsForOrder(attackers, targets.front());
}

// SetCapitalShipsStopCommand

void SetCapitalShipsStopCommand::ReadContents(Archive& archive) {
    // The key names and the call must match those in WriteContents, as the two are written out
    // separately here.
    ArchiveReader io(archive);
    TransferEntityIDList(io, u"MoverIDCount", u"MoverID", moverIDs);
}

void SetCapitalShipsStopCommand::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    TransferEntityIDList(io, u"MoverIDCount", u"MoverID", moverIDs);
}

// A stop is a clear without a new order: the queue is emptied and the unit leaves its formation.
// An id that finds no unit of the sender's is skipped.
void SetCapitalShipsStopCommand::Execute(Galaxy* galaxy) {
    for (int id : moverIDs) {
        Entity* mover = FindOwnUnit(*this, galaxy, id);
        if (mover == nullptr) continue;
        IOrder* order = mover->GetIOrderPtr();
        ZV_ASSERT_MSG(order != nullptr, u"pMoverEntity->GetIOrderPtr() != 0");
        if (order != nullptr) order->ClearOrders(kClearAll, true);
    }
}

// SetShipsRetreatCommand

void SetShipsRetreatCommand::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    TransferEntityIDList(io, u"MoverIDCount", u"MoverID", moverIDs);
}

void SetShipsRetreatCommand::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    TransferEntityIDList(io, u"MoverIDCount", u"MoverID", moverIDs);
}

// Squads are sent to dock and units that can jump get a retreat order; units with neither part are
// ignored.
void SetShipsRetreatCommand::Execute(Galaxy* galaxy) {
    Galaxy::EntityList retreating;
    for (int id : moverIDs) {
        Entity* mover = FindOwnUnit(*this, galaxy, id);
        // A null order also covers a mover that was not found or is not the sender's, so the mover
        // is not null further down.
        IOrder* order = mover != nullptr ? mover->GetIOrderPtr() : nullptr;
        if (order == nullptr) continue;
        // Tested before the hyperspace part, so a unit with both parts docks. The segment names no
        // target, and the clear mode drops whatever the squad was doing.
        if (mover->GetISquadPtr() != nullptr) {
            IOrder::OrderSegment segment;
            segment.m_owner = mover;
            segment.m_order = OrderType::DOCK;
            order->PushNewOrder(segment, true, kClearAll);
        } else if (mover->GetIHyperspacePtr() != nullptr) {
            // Only ships that got a retreat order are collected, each once. Squads sent to dock
            // take no part in the fleet step after the loop.
            if (!retreating.Contains(mover)) retreating.PushBack(mover);
            order->PushRetreatOrder();
        }
    }
    // No target: every retreating ship whose leader stays behind leaves its fleet.
    if (retreating.Size() > 0) IFleetMember::LeaveFleetsForOrder(retreating, nullptr);
}

// MoveToRallyPointCommand

void MoveToRallyPointCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"shipBuilderID", shipBuilderID);
    archive.ReadInt(u"rallySettingPlayerIndex", rallySettingPlayerIndex);
    archive.ReadInt(u"targetID", targetID);
    archive.ReadBool(u"useTargetOffset", useTargetOffset);
    archive.ReadVector3(u"targetOffset", targetOffset);
}

void MoveToRallyPointCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"shipBuilderID", shipBuilderID);
    archive.WriteInt(u"rallySettingPlayerIndex", rallySettingPlayerIndex);
    archive.WriteInt(u"targetID", targetID);
    archive.WriteBool(u"useTargetOffset", useTargetOffset);
    archive.WriteVector3(u"targetOffset", targetOffset);
}

// The rally point belongs to a player at a builder, so the sender is checked against the player
// index and not against the builder's owner.
void MoveToRallyPointCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckActingPlayer(*this, rallySettingPlayerIndex)) return;
    Entity* builder = galaxy != nullptr ? galaxy->FindEntityById(shipBuilderID) : nullptr;
    IShipBuilderRequests* builders = &GetCommandShipBuilderRequests();
    if (builder == nullptr || builder->GetIShipBuilderPtr() == nullptr || builders == nullptr) return;
    // A target id that finds nothing is not rejected here: the null goes on to the call below.
    Entity* target = galaxy->FindEntityById(targetID);
    if (useTargetOffset) {
        builders->SetRallyPointWithOffset(builder, rallySettingPlayerIndex, target, targetOffset);
    } else {
        builders->SetRallyPoint(builder, rallySettingPlayerIndex, target);
    }
}

// SetGroupHyperspaceStateCommand

template <class Io>
void SetGroupHyperspaceStateCommand::Transfer(Io& io) {
    TransferEntityIDList(io, u"entityCount", u"entity", entityIDs);
    io.Bool(u"isEnabled", isEnabled);
}

void SetGroupHyperspaceStateCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void SetGroupHyperspaceStateCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// Sets the same flag on each listed unit of the sender that has a formation part. No order is
// pushed, so the units' queues stay untouched.
void SetGroupHyperspaceStateCommand::Execute(Galaxy* galaxy) {
    for (int id : entityIDs) {
        Entity* entity = FindOwnUnit(*this, galaxy, id);
        IFormationMember* member = entity != nullptr ? entity->GetIFormationMemberPtr() : nullptr;
        if (member == nullptr) continue;
        member->moveWithFormation = isEnabled;
        // Comes after the flag is written, so that whatever it reads from the member already has
        // the new value.
        SetupActionGridSlots();
    }
}

// LaunchOrDockSquadCommand

template <class Io>
void LaunchOrDockSquadCommand::Transfer(Io& io) {
    TransferEntityIDList(io, u"entityIDCount", u"entityID", entityIDs);
    io.Int(u"squadTypeIndex", squadTypeIndex);
    io.Bool(u"isLaunch", isLaunch);
    io.Bool(u"m_stopAllOrders", stopAllOrders);
}

void LaunchOrDockSquadCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void LaunchOrDockSquadCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// An id may name a squad owner, whose squads of one type are all ordered, or a single squad, which
// is ordered directly.
void LaunchOrDockSquadCommand::Execute(Galaxy* galaxy) {
    // The same two values as kClearAll and kKeepQueue above.
    const int clearMode = stopAllOrders ? 0 : 2;
    const auto act = [&](Entity* squad) {
        IOrder* order = squad != nullptr ? squad->GetIOrderPtr() : nullptr;
        if (order == nullptr) return;
        IOrder::OrderSegment segment;
        segment.m_owner = squad;
        if (isLaunch) {
            // Only a squad whose current order is to dock can be launched; others are left alone.
            // Docking has no such condition, so a squad receives the dock order whatever it is
            // doing.
            if (order->GetCurrentOrderType() != OrderType::DOCK) return;
            segment.m_order = OrderType::LAUNCH;
        } else {
            segment.m_order = OrderType::DOCK;
        }
        order->PushNewOrder(segment, true, clearMode);
    };
    for (int id : entityIDs) {
        Entity* entity = galaxy != nullptr ? galaxy->FindEntityById(id) : nullptr;
        if (entity == nullptr || !CommandSender::IsOwnedBySender(*this, entity)) continue;
        if (ISquadOwner* owner = entity->GetISquadOwnerPtr()) {
            // The index comes from the message and is used for a lookup right after, so it must be
            // in range first. A single squad skips this test because its type plays no role.
            if (squadTypeIndex < 0 || squadTypeIndex >= kSquadTypeCount) continue;
            // A copy: an order may change the owner's squad list.
            DynamicVector<Entity*> squads;
            for (Entity* squad : owner->GetSquadTypeInfo(squadTypeIndex).squads) squads.Add(squad);
            for (Entity* squad : squads) act(squad);
        } else if (entity->GetISquadPtr() != nullptr) {
            act(entity);
        }
    }
}

}  // namespace Zorv
