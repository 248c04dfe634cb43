/*
 * Carries out player orders that change unit settings, names and fleets, using the command's id
 * list or single id to find its targets. An order for cycled and toggled settings takes its new
 * value from the first matching unit in the list and gives that same value to the others. For
 * settings with a queue, OnSend appends the expected value so that the interface can show it
 * early, Execute changes the real value from the simulation's state, and OnLocalExecute drops the
 * oldest queued value. OnSend and OnLocalExecute walk the same id list with the same lookup, which
 * is what pairs each added value with a removed one.
 */
#include "game/command/types/unit_setting_commands.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "game/command/command_sender_check.h"
#include "game/entity/interfaces/motion/group_def_names.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/support/entity_enums.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/galaxy/galaxy.h"
#include "game/core/hud_chat_window.h"

#include "engine/archive/archive_io.h"

namespace Zorv {

namespace {

// View numbers handed to SettingValue, GetAutoSquadBuildEnabled and the auto-join queue's
// GetValue. Execute must read the simulation view, because a queued value is only a local
// expectation. Auto-attack takes a UISimulationContext instead.
constexpr int kSimulationView = 0;
constexpr int kUserInterfaceView = 1;

// A null galaxy, an unknown id and a unit of another owner all come back as null, so callers need
// one check to skip them. A non-null result also proves that galaxy was not null, which
// CreateFleetCommand::Execute relies on.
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
        // The test stands apart from the assert, so a unit without the part stays out of the list
        // and callers can use the entries without a null check.
        if (attacker != nullptr) attackers.Add(attacker);
    }
}

// A setting's value in a view: the newest queued value in the user interface's.
int SettingValue(const DynamicVector<int>& queue, int value, int view) {
    // The last element is the newest because OnSend appends. With value 0 and queue {1, 2} the
    // interface view gives 2; the simulation view, an empty queue or MayShowQueuedValues() being
    // false gives 0.
    return view == kUserInterfaceView && !queue.IsEmpty() && MayShowQueuedValues() ? queue[queue.Size() - 1] : value;
}

// Steps to the next value and wraps to 0. With count 3, 0 gives 1, 1 gives 2 and 2 gives 0; a
// negative or too large value also restarts at 0, so the result can index the cycle whenever count
// is positive.
int NextInCycle(int value, int count) { return value >= 0 && value + 1 < count ? value + 1 : 0; }

// Takes from the front, since OnSend adds at the back. An empty queue is left alone, so a call
// with nothing queued does no harm.
void PopOldest(DynamicVector<int>& queue) {
    if (!queue.IsEmpty()) queue.Erase(queue.Begin());
}

// The fleets of the listed units, once per listed member.
void CollectFleets(const Command& command, Galaxy* galaxy, const EntityIDList& ids, DynamicVector<IFleet*>& fleets) {
    // The output list is emptied first, so whatever a caller left in it is lost. Two listed ships
    // of one fleet put that fleet in twice; callers therefore work out the new value once, before
    // their loop.
    fleets.Clear();
    for (int id : ids) {
        Entity* entity = FindOwnUnit(command, galaxy, id);
        if (entity == nullptr) continue;
        IFleetMember* member = entity->GetIFleetMemberPtr();
        ZV_ASSERT_MSG(member != nullptr, u"entity->GetIFleetMemberPtr() != 0");
        // A unit outside any fleet is normal and is passed over without an assert, unlike a unit
        // that lacks the member part.
        Entity* fleet = member != nullptr ? member->GetFleet() : nullptr;
        IFleet* part = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
        if (part != nullptr) fleets.Add(part);
    }
}

// The listed carriers that exist, belong to the sender and have the part, in list order.
void CollectSquadOwners(const Command& command, Galaxy* galaxy, const EntityIDList& ids,
                        DynamicVector<ISquadOwner*>& owners) {
    owners.Clear();
    for (int id : ids) {
        Entity* entity = FindOwnUnit(command, galaxy, id);
        if (entity == nullptr) continue;
        ISquadOwner* owner = entity->GetISquadOwnerPtr();
        ZV_ASSERT_MSG(owner != nullptr, u"entity->GetISquadOwnerPtr() != 0");
        if (owner != nullptr) owners.Add(owner);
    }
}

// Unlike the other collectors, this one has no assert: units that cannot join fleets may be in the
// list and are quietly left out.
void CollectFleetMembers(const Command& command, Galaxy* galaxy, const EntityIDList& ids,
                         DynamicVector<IFleetMember*>& members) {
    members.Clear();
    for (int id : ids) {
        Entity* entity = FindOwnUnit(command, galaxy, id);
        IFleetMember* member = entity != nullptr ? entity->GetIFleetMemberPtr() : nullptr;
        if (member != nullptr) members.Add(member);
    }
}

}  // namespace

// GroupSettingCommand

void GroupSettingCommand::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    TransferEntityIDList(io, u"entityIDCount", u"entityID", entityIDs);
}

// The two names must match those in ReadContents, or the list written here is not found again on
// reading.
void GroupSettingCommand::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    TransferEntityIDList(io, u"entityIDCount", u"entityID", entityIDs);
}

// ChangeAutoAttackRangeCommand

void ChangeAutoAttackRangeCommand::Execute(Galaxy* galaxy) {
    DynamicVector<IAttacker*> attackers;
    CollectAttackers(*this, galaxy, entityIDs, attackers);
    if (attackers.IsEmpty()) return;
    // Worked out once from the first attacker, so a mixed group ends up uniform: with three
    // values, units at 0 and 2 both go to 1.
    const int value = NextInCycle(attackers[0]->GetAutoAttackRange(), AutoAttackRange::Count);
    for (IAttacker* attacker : attackers) attacker->SetAutoAttackRange(value);
}

// Starts from the newest queued value, so quick repeated presses keep advancing. With three
// values, a unit at 0 and queued values showing, two presses queue 1 and then 2; the two Execute
// calls later set 1 and then 2 from the simulation's own value.
void ChangeAutoAttackRangeCommand::OnSend(Galaxy* galaxy) {
    DynamicVector<IAttacker*> attackers;
    CollectAttackers(*this, galaxy, entityIDs, attackers);
    if (attackers.IsEmpty()) return;
    const int shown = SettingValue(attackers[0]->autoAttackRangeQueue, attackers[0]->GetAutoAttackRange(), kUserInterfaceView);
    const int value = NextInCycle(shown, AutoAttackRange::Count);
    for (IAttacker* attacker : attackers) attacker->autoAttackRangeQueue.Add(value);
    SetupActionGridSlots();
}

void ChangeAutoAttackRangeCommand::OnLocalExecute(Galaxy* galaxy) {
    DynamicVector<IAttacker*> attackers;
    CollectAttackers(*this, galaxy, entityIDs, attackers);
    for (IAttacker* attacker : attackers) PopOldest(attacker->autoAttackRangeQueue);
}

// ChangeCohesionRangeCommand

void ChangeCohesionRangeCommand::Execute(Galaxy* galaxy) {
    DynamicVector<IFleet*> fleets;
    CollectFleets(*this, galaxy, entityIDs, fleets);
    if (fleets.IsEmpty()) return;
    // Must stay outside the loop: a fleet listed twice would otherwise advance two steps for one
    // order.
    const int value = NextInCycle(fleets[0]->cohesionRange, CohesionRange::EnumSize);
    for (IFleet* fleet : fleets) {
        ZV_ASSERT_MSG(value > CohesionRange::Invalid && value < CohesionRange::EnumSize,
                      u"range > CohesionRange::Invalid && range < CohesionRange::EnumSize");
        fleet->cohesionRange = value;
        SetupActionGridSlots();
    }
}

// A fleet with two listed ships gets the same value queued twice. OnLocalExecute goes through the
// list in the same way and pops twice, so the counts agree while the listed ships keep their
// fleets.
void ChangeCohesionRangeCommand::OnSend(Galaxy* galaxy) {
    DynamicVector<IFleet*> fleets;
    CollectFleets(*this, galaxy, entityIDs, fleets);
    if (fleets.IsEmpty()) return;
    const int shown = SettingValue(fleets[0]->cohesionRangeQueue, fleets[0]->cohesionRange, kUserInterfaceView);
    const int value = NextInCycle(shown, CohesionRange::EnumSize);
    for (IFleet* fleet : fleets) fleet->cohesionRangeQueue.Add(value);
    SetupActionGridSlots();
}

void ChangeCohesionRangeCommand::OnLocalExecute(Galaxy* galaxy) {
    DynamicVector<IFleet*> fleets;
    CollectFleets(*this, galaxy, entityIDs, fleets);
    for (IFleet* fleet : fleets) PopOldest(fleet->cohesionRangeQueue);
}

// ToggleAutoJoinFleetCommand

void ToggleAutoJoinFleetCommand::Execute(Galaxy* galaxy) {
    DynamicVector<IFleetMember*> members;
    CollectFleetMembers(*this, galaxy, entityIDs, members);
    if (members.IsEmpty()) return;
    // Negates the first member's flag for the whole list: with the first on and the second off,
    // both end up off.
    const bool value = !members[0]->isAutoJoinFleetEnabled;
    for (IFleetMember* member : members) member->isAutoJoinFleetEnabled = value;
}

void ToggleAutoJoinFleetCommand::OnSend(Galaxy* galaxy) {
    DynamicVector<IFleetMember*> members;
    CollectFleetMembers(*this, galaxy, entityIDs, members);
    if (members.IsEmpty()) return;
    // The queue chooses between its own entries and the stored flag passed to it, so the toggle
    // negates what the interface view reports and not the simulation's flag.
    const bool value = !members[0]->autoJoinFleetQueue.GetValue(members[0]->isAutoJoinFleetEnabled, kUserInterfaceView);
    for (IFleetMember* member : members) member->autoJoinFleetQueue.Push(value);
}

void ToggleAutoJoinFleetCommand::OnLocalExecute(Galaxy* galaxy) {
    DynamicVector<IFleetMember*> members;
    CollectFleetMembers(*this, galaxy, entityIDs, members);
    for (IFleetMember* member : members) member->autoJoinFleetQueue.PopOldest();
}

// DisbandFleetCommand

void DisbandFleetCommand::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    TransferEntityIDList(io, u"ShipIDCount", u"ShipID", shipIDs);
}

void DisbandFleetCommand::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    TransferEntityIDList(io, u"ShipIDCount", u"ShipID", shipIDs);
}

// Takes out only the listed ships; fleet mates that are not named are not touched here. The fleet
// is looked up anew for each ship, so one that has no fleet by the time its turn comes is skipped.
void DisbandFleetCommand::Execute(Galaxy* galaxy) {
    for (int id : shipIDs) {
        Entity* ship = FindOwnUnit(*this, galaxy, id);
        IFleetMember* member = ship != nullptr ? ship->GetIFleetMemberPtr() : nullptr;
        Entity* fleet = member != nullptr ? member->GetFleet() : nullptr;
        IFleet* part = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
        if (part != nullptr) part->RemoveShip(ship, true);
    }
    SetupActionGridSlots();
}

// ToggleAutoAttackCommand

void ToggleAutoAttackCommand::Execute(Galaxy* galaxy) {
    DynamicVector<IAttacker*> attackers;
    CollectAttackers(*this, galaxy, entityIDs, attackers);
    if (attackers.IsEmpty()) return;
    // The switch negates the value the unit acts on (off while the debug menu has auto-attack
    // off, on while its own rules force it), not only the stored flag.
    const bool value = !attackers[0]->IsAutoAttackEnabled(UISimulationContext::Simulation);
    for (IAttacker* attacker : attackers) {
        attacker->SetAutoAttackEnabled(value);
        SetupActionGridSlots();
    }
}

void ToggleAutoAttackCommand::OnSend(Galaxy* galaxy) {
    DynamicVector<IAttacker*> attackers;
    CollectAttackers(*this, galaxy, entityIDs, attackers);
    if (attackers.IsEmpty()) return;
    // Asks for the interface's view, while Execute asks for the simulation's; the stored flag is
    // not changed here, only the queue.
    const bool value = !attackers[0]->IsAutoAttackEnabled(UISimulationContext::UI);
    for (IAttacker* attacker : attackers) attacker->autoAttackEnabledQueue.Push(value);
    SetupActionGridSlots();
}

void ToggleAutoAttackCommand::OnLocalExecute(Galaxy* galaxy) {
    DynamicVector<IAttacker*> attackers;
    CollectAttackers(*this, galaxy, entityIDs, attackers);
    for (IAttacker* attacker : attackers) attacker->autoAttackEnabledQueue.PopOldest();
}

// ToggleAutoSquadBuildCommand

void ToggleAutoSquadBuildCommand::Execute(Galaxy* galaxy) {
    DynamicVector<ISquadOwner*> owners;
    CollectSquadOwners(*this, galaxy, entityIDs, owners);
    if (owners.IsEmpty()) return;
    // Read before the loop, because the loop overwrites the first owner's flag; reading it again
    // inside would make the carriers alternate.
    const bool value = !owners[0]->GetAutoSquadBuildEnabled(kSimulationView);
    for (ISquadOwner* owner : owners) {
        owner->autoSquadBuildEnabled = value;
        SetupActionGridSlots();
    }
}

void ToggleAutoSquadBuildCommand::OnSend(Galaxy* galaxy) {
    DynamicVector<ISquadOwner*> owners;
    CollectSquadOwners(*this, galaxy, entityIDs, owners);
    if (owners.IsEmpty()) return;
    const bool value = !owners[0]->GetAutoSquadBuildEnabled(kUserInterfaceView);
    for (ISquadOwner* owner : owners) owner->autoSquadBuildEnabledQueue.Push(value);
    SetupActionGridSlots();
}

void ToggleAutoSquadBuildCommand::OnLocalExecute(Galaxy* galaxy) {
    DynamicVector<ISquadOwner*> owners;
    CollectSquadOwners(*this, galaxy, entityIDs, owners);
    for (ISquadOwner* owner : owners) owner->autoSquadBuildEnabledQueue.PopOldest();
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

// Flips the flag for spending ability points on a capital ship or, if the ship has no such part,
// on a titan. A ship with neither is ignored before the item is looked at, so the assert for an
// unknown item concerns only ships that have the flag.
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
    // Reads straight into the fixed buffer, with kNameSize as the limit; WriteContents passes the
    // same limit.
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
    // The shortened copy is built apart, leaving newName as it was sent. With a limit of 5,
    // "Avenger" becomes "Aveng", and the terminator goes to index 5.
    FixedString<kNameSize> copy;
    int length = 0;
    for (const Char* c = newName.CStr(); *c != 0 && length < maxLength; ++c) copy.GetBuffer().m_Buffer[length++] = *c;
    // The limit is at most kNameSize - 1, which keeps one place free for this terminator.
    copy.GetBuffer().m_Buffer[length] = 0;
    name->name = copy.CStr();
    // Called after the assignment, so that whatever reacts to the change finds the new name.
    name->OnNameChanged();
}

// ToggleScuttleCapitalShipCommand

void ToggleScuttleCapitalShipCommand::ReadContents(Archive& archive) { archive.ReadInt(u"EntityID", entityID); }

void ToggleScuttleCapitalShipCommand::WriteContents(Archive& archive) { archive.WriteInt(u"EntityID", entityID); }

// Only finds the unit and passes the order on; the scuttle part decides what toggling means in its
// current state.
void ToggleScuttleCapitalShipCommand::Execute(Galaxy* galaxy) {
    Entity* entity = FindOwnUnit(*this, galaxy, entityID);
    if (entity == nullptr) return;
    IScuttle* scuttle = entity->GetIScuttlePtr();
    ZV_ASSERT_MSG(scuttle != nullptr, u"pEntity->GetIScuttlePtr() != 0");
    if (scuttle != nullptr) scuttle->ToggleScuttle();
}

// SetAbilityAutoCastCommand

namespace {

// Looks the ability up without an ownership test. FindOwnUnit is not used because Execute judges
// ownership by the ability's owner, not by the ability entity itself.
IAbility* AbilityOf(Galaxy* galaxy, int id) {
    Entity* entity = galaxy != nullptr ? galaxy->FindEntityById(id) : nullptr;
    if (entity == nullptr) return nullptr;
    IAbility* ability = entity->GetIAbilityPtr();
    ZV_ASSERT_MSG(ability != nullptr, u"ability->GetIAbilityPtr() != 0");
    return ability;
}

}  // namespace

// One field list serves both reading and writing, so names and order cannot drift apart. A new
// field belongs here and not in ReadContents or WriteContents.
template <class Io>
void SetAbilityAutoCastCommand::Transfer(Io& io) {
    TransferEntityIDList(io, u"abilityEntityIDCount", u"abilityEntityID", abilityEntityIDs);
    io.Bool(u"isAutoCastEnabled", isAutoCastEnabled);
}

void SetAbilityAutoCastCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void SetAbilityAutoCastCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// Sets the value carried by the command instead of negating the current one, so an id listed twice
// has the same effect as one listed once.
void SetAbilityAutoCastCommand::Execute(Galaxy* galaxy) {
    for (int id : abilityEntityIDs) {
        IAbility* ability = AbilityOf(galaxy, id);
        // An ability belongs to its owner's player: an ownerless one is skipped like a missing one.
        if (ability == nullptr || ability->GetOwner() == nullptr ||
            !CommandSender::IsOwnedBySender(*this, ability->GetOwner())) {
            continue;
        }
        ability->SetAutoCastEnabled(isAutoCastEnabled);
    }
}

void SetAbilityAutoCastCommand::OnSend(Galaxy* galaxy) {
    for (int id : abilityEntityIDs) {
        // Queues one entry per listed id, and OnLocalExecute removes one per listed id, so a
        // repeated id stays balanced.
        if (IAbility* ability = AbilityOf(galaxy, id)) ability->queuedAutoCastSettings.Add(isAutoCastEnabled);
    }
}

void SetAbilityAutoCastCommand::OnLocalExecute(Galaxy* galaxy) {
    for (int id : abilityEntityIDs) {
        IAbility* ability = AbilityOf(galaxy, id);
        if (ability != nullptr && !ability->queuedAutoCastSettings.IsEmpty()) {
            ability->queuedAutoCastSettings.Erase(ability->queuedAutoCastSettings.Begin());
        }
    }
}

// CreateFleetCommand

template <class Io>
void CreateFleetCommand::Transfer(Io& io) {
    io.Int(u"leaderID", leaderID);
    TransferEntityIDList(io, u"ShipIDCount", u"ShipID", shipIDs);
}

void CreateFleetCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void CreateFleetCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// Builds a fleet from the sender's listed ships that can be fleet members. The order of steps
// matters: the ships are gathered first, and an order that leaves none ends before any sound is
// played or entity created.
void CreateFleetCommand::Execute(Galaxy* galaxy) {
    IFleet::EntityList ships;
    for (int id : shipIDs) {
        Entity* ship = FindOwnUnit(*this, galaxy, id);
        if (ship != nullptr && ship->GetIFleetMemberPtr() != nullptr) ships.PushBack(ship);
    }
    if (ships.IsEmpty()) return;
    Entity* leader = FindOwnUnit(*this, galaxy, leaderID);
    if (leader != nullptr) {
        // Needs no null check on galaxy, since the leader could only have been found through it.
        const PlayerSystem* players = galaxy->GetPlayerSystem();
        IUnitSound* sound = leader->GetIUnitSoundPtr();
        // Only the machine whose active player owns the leader plays the sound; others carry out
        // the same order silently.
        if (sound != nullptr && players != nullptr && GetPlayerOwnerIndex(leader) == players->GetActivePlayerIndex()) {
            sound->PlayUnitSound(UnitSoundType::ONGENERALORDERISSUED);
        }
    }
    // Comes after the sound, so only the leader named in the command answers, never a substitute.
    // A named leader that is missing, not the sender's or unable to join a fleet is replaced by a
    // choice among the gathered ships, which are known not to be empty here.
    if (leader == nullptr || leader->GetIFleetMemberPtr() == nullptr) leader = IFleet::ChooseLeader(ships);
    Entity* fleet = galaxy->CreateEntity(GetMiscEntityDefName(u"fleetDefName"));
    IFleet* part = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
    if (part == nullptr) return;
    part->SetShips(leader, ships, true);
    SetupActionGridSlots();
}

}  // namespace Zorv
