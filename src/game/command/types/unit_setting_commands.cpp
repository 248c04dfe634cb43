#include "game/command/types/unit_setting_commands.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "game/command/command_sender_check.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/galaxy/galaxy.h"
#include "game/window/hudwindows/hud_chat_window.h"

namespace Zorv {

namespace {

constexpr int kSimulationView = 0;
constexpr int kUserInterfaceView = 1;

Entity* FindOwnUnit(const Command& command, Galaxy* galaxy, int id) {
    Entity* entity = galaxy != nullptr ? galaxy->FindEntityById(id) : nullptr;
    if (entity == nullptr) return nullptr;
    return CommandSender::IsOwnedBySender(command, entity) ? entity : nullptr;
}

// The listed attackers that exist, belong to the sender and have the part, in list order.
void CollectAttackers(const Command& command, Galaxy* galaxy, const EntityIDList& ids,
                      DynamicVector<IAttacker*>& attackers) {
    attackers.Clear();
    for (int id : ids) {
        Entity* entity = FindOwnUnit(command, galaxy, id);
        if (entity == nullptr) continue;
        IAttacker* attacker = entity->GetIAttackerPtr();
        ZV_ASSERT_MSG(attacker != nullptr, u"entity->GetIAttackerPtr() != 0");
        if (attacker != nullptr) attackers.Add(attacker);
    }
}

}  // namespace

// ToggleAutoAttackCommand

void ToggleAutoAttackCommand::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    TransferEntityIDList(io, u"entityIDCount", u"entityID", entityIDs);
}

void ToggleAutoAttackCommand::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    TransferEntityIDList(io, u"entityIDCount", u"entityID", entityIDs);
}

void ToggleAutoAttackCommand::Execute(Galaxy* galaxy) {
    DynamicVector<IAttacker*> attackers;
    CollectAttackers(*this, galaxy, entityIDs, attackers);
    if (attackers.IsEmpty()) return;
    const bool value = !attackers[0]->GetAutoAttackEnabled(kSimulationView);
    for (IAttacker* attacker : attackers) {
        attacker->SetAutoAttackEnabled(value);
        SetupActionGridSlots();
    }
}

void ToggleAutoAttackCommand::OnSend(Galaxy* galaxy) {
    DynamicVector<IAttacker*> attackers;
    CollectAttackers(*this, galaxy, entityIDs, attackers);
    if (attackers.IsEmpty()) return;
    const bool value = !attackers[0]->GetAutoAttackEnabled(kUserInterfaceView);
    for (IAttacker* attacker : attackers) attacker->autoAttackEnabledQueue.Push(value);
    SetupActionGridSlots();
}

void ToggleAutoAttackCommand::OnLocalExecute(Galaxy* galaxy) {
    DynamicVector<IAttacker*> attackers;
    CollectAttackers(*this, galaxy, entityIDs, attackers);
    for (IAttacker* attacker : attackers) attacker->autoAttackEnabledQueue.PopOldest();
}

// ToggleCapitalShipItemCommand

void ToggleCapitalShipItemCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"ShipID", shipID);
    int read = -1;
    archive.ReadInt(u"Item", read);
    item = read;
}

void ToggleCapitalShipItemCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"ShipID", shipID);
    archive.WriteInt(u"Item", item);
}

void ToggleCapitalShipItemCommand::Execute(Galaxy* galaxy) {
    Entity* ship = FindOwnUnit(*this, galaxy, shipID);
    if (ship == nullptr) return;
    bool* flag = nullptr;
    if (ICapitalShip* capitalShip = ship->GetICapitalShipPtr()) {
        flag = &capitalShip->m_IsAutoSpendAbilityPointsEnabled;
    } else if (ITitan* titan = ship->GetITitanPtr()) {
        flag = &titan->m_IsAutoSpendAbilityPointsEnabled;
    }
    if (flag == nullptr) return;
    if (item != kAutoSpendAbilityPoints) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    *flag = !*flag;
}

// RenameEntityCommand

void RenameEntityCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"EntityID", entityID);
    archive.ReadString(u"NewName", newName.GetBuffer().m_Buffer, kNameSize);
}

void RenameEntityCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"EntityID", entityID);
    archive.WriteString(u"NewName", newName.CStr(), kNameSize);
}

void RenameEntityCommand::Execute(Galaxy* galaxy) {
    Entity* entity = FindOwnUnit(*this, galaxy, entityID);
    if (entity == nullptr) return;
    IName* name = entity->GetINamePtr();
    ZV_ASSERT_MSG(name != nullptr, u"pEntity->GetINamePtr() != 0");
    if (name == nullptr) return;
    // At most the name part's length; the rest of a longer name is dropped.
    const int maxLength = std::min(name->GetMaxNameLength(), kNameSize - 1);
    FixedString<kNameSize> copy;
    int length = 0;
    for (const Char* c = newName.CStr(); *c != 0 && length < maxLength; ++c) copy.GetBuffer().m_Buffer[length++] = *c;
    copy.GetBuffer().m_Buffer[length] = 0;
    name->name = copy.CStr();
    name->OnNameChanged();
}

}  // namespace Zorv
