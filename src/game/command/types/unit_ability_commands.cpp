/*
 * Turns a player's request to use an ability into an order on the unit's queue. Execute finds the
 * unit, checks its owner, looks the ability up among the unit's own, and lets the targetting of
 * the ability's definition choose between two forms of the same order. The carried target, offset
 * and stopAllOrders matter only for abilities aimed at a single or an arbitrary target.
 */
#include "game/command/types/unit_ability_commands.h"

#include <limits>

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "game/command/command_sender_check.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

namespace {
// Keep the queue; clear it and leave the formation.
constexpr int kKeepQueue = 2;
constexpr int kClearAll = 0;
}  // namespace

SetCapitalShipUseAbilityCommand::SetCapitalShipUseAbilityCommand(int targetterID_, int targetID_,
                                                                 const Vector3& offset_,
                                                                 const EntityDefName& abilityType_,
                                                                 bool stopAllOrders_)
    : Command(CommandId::SetCapitalShipUseAbility),
      targetterID(targetterID_),
      targetID(targetID_),
      abilityType(abilityType_),
      stopAllOrders(stopAllOrders_),
      offset(offset_) {}

// Serves reading and writing alike, so keys and order always agree between the two. Renaming a key
// or moving a line changes the form in which the command is exchanged.
template <class Io>
void SetCapitalShipUseAbilityCommand::Transfer(Io& io) {
    io.Int(u"TargetterID", targetterID);
    io.Int(u"TargetID", targetID);
    io.SingleLine(u"abilityType", abilityType);
    io.Bool(u"m_stopAllOrders", stopAllOrders);
    io.Vec3(u"m_offset", offset);
}

void SetCapitalShipUseAbilityCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void SetCapitalShipUseAbilityCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

void SetCapitalShipUseAbilityCommand::Execute(Galaxy* galaxy) {
    if (galaxy == nullptr) return;
    Entity* targetter = galaxy->FindEntityById(targetterID);
    Entity* target = galaxy->FindEntityById(targetID);
    // Only a missing targetter ends the command here. The target may be null at this point,
    // because an untargeted ability does not need one.
    if (targetter == nullptr || !CommandSender::IsOwnedBySender(*this, targetter)) return;
    IAbilityContainer* abilities = targetter->GetIAbilityContainerPtr();
    IOrder* order = targetter->GetIOrderPtr();
    ZV_ASSERT_MSG(abilities != nullptr, u"pTargetter->GetIAbilityContainerPtr() != 0");
    ZV_ASSERT_MSG(order != nullptr, u"pTargetter->GetIOrderPtr() != 0");
    if (abilities == nullptr || order == nullptr) return;
    // The lookup covers only the abilities this unit has. A name it does not have, or an entity
    // without an ability part or definition, ends in a null definition and the command does
    // nothing.
    Entity* abilityEntity = abilities->GetAbilityByDefName(abilityType);
    const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
    const IAbilityDef* def = ability != nullptr ? ability->GetAbilityDef() : nullptr;
    if (def == nullptr) return;
    // Taken from the definition and not from the message, so a target sent along with an
    // untargeted ability is ignored.
    const int targetting = def->m_buffApplyAction.GetTargetting();
    if (targetting != BuffInstantActionTargetting::SingleTarget &&
        targetting != BuffInstantActionTargetting::ArbitraryTarget) {
        // Used where the unit stands, ahead of everything queued, but not during a jump.
        if (IHyperspace::IsInLockedHyperspaceState(targetter)) return;
        // With no target and no location to give, every component of the offset is set to the
        // largest float.
        const float far = std::numeric_limits<float>::max();
        // The queue is kept whatever stopAllOrders says, so the unit goes on with its earlier
        // orders afterwards.
        order->PushUseTargetAbilityOrder(abilityType, nullptr, Vector3(far, far, far), false, kKeepQueue);
        return;
    }
    if (target == nullptr) return;
    ZV_ASSERT_MSG(target->GetISpatialPtr() != nullptr, u"pTarget->GetISpatialPtr() != 0");
    if (target->GetISpatialPtr() == nullptr) return;
    // With stopAllOrders set, which is the default, the queue is cleared and this order stands
    // alone. Otherwise it waits behind the orders already there.
    order->PushUseTargetAbilityOrder(abilityType, target, offset, true, stopAllOrders ? kClearAll : kKeepQueue);
}

}  // namespace Zorv
