// Commands that change settings of units rather than order them: the group switches and
// ranges (predicted on the sending machine), fleets formed and disbanded, a capital ship's
// automatic spending of ability points, scuttling, auto-cast and renaming. Each acts only on
// the units its sender owns.
#pragma once

#include "game/command/command.h"
#include "game/command/entity_id_list.h"

namespace Zorv {

// The five group settings that cycle or switch from the first listed unit's value: the
// auto-attack range, the fleets' cohesion range, the auto-attack switch, the automatic squad
// building and the automatic fleet joining.
class GroupSettingCommand : public Command {
public:
    // "entityIDCount" + "entityID".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    EntityIDList entityIDs;

protected:
    explicit GroupSettingCommand(int id) : Command(id) {}
};

class ToggleAutoAttackCommand : public GroupSettingCommand {
public:
    ToggleAutoAttackCommand() : GroupSettingCommand(CommandId::ToggleAutoAttack) {}
    // Every listed attacker takes the negation of the first one's flag.
    void Execute(Galaxy* galaxy) override;
    // The same decision from the user interface's view, booked on every listed attacker.
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;
};

// Switches the automatic squad building of the sender's carriers: every listed carrier takes
// the negation of the first one's setting; predicted on the sending machine.
class ToggleAutoSquadBuildCommand : public GroupSettingCommand {
public:
    ToggleAutoSquadBuildCommand() : GroupSettingCommand(CommandId::ToggleAutoSquadBuild) {}
    void Execute(Galaxy* galaxy) override;
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;
};

class ChangeAutoAttackRangeCommand : public GroupSettingCommand {
public:
    ChangeAutoAttackRangeCommand() : GroupSettingCommand(CommandId::ChangeAutoAttackRange) {}
    // None, LocalArea, GravityWell, None … after the first attacker's range.
    void Execute(Galaxy* galaxy) override;
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;
};

class ChangeCohesionRangeCommand : public GroupSettingCommand {
public:
    ChangeCohesionRangeCommand() : GroupSettingCommand(CommandId::ChangeCohesionRange) {}
    // None, Near, Far, None … after the first unit's fleet's range, set on each unit's fleet.
    void Execute(Galaxy* galaxy) override;
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;
};

class ToggleAutoJoinFleetCommand : public GroupSettingCommand {
public:
    ToggleAutoJoinFleetCommand() : GroupSettingCommand(CommandId::ToggleAutoJoinFleet) {}
    void Execute(Galaxy* galaxy) override;
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;
};

class DisbandFleetCommand : public Command {
public:
    DisbandFleetCommand() : Command(CommandId::DisbandFleet) {}
    // "ShipIDCount" + "ShipID".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Every listed ship leaves its fleet; an emptied fleet is released.
    void Execute(Galaxy* galaxy) override;

    EntityIDList shipIDs;
};

class ToggleCapitalShipItemCommand : public Command {
public:
    static constexpr int kAutoSpendAbilityPoints = 0;
    ToggleCapitalShipItemCommand() : Command(CommandId::ToggleCapitalShipItem) {}
    // "ShipID", "Item".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    int shipID = -1;
    int item = -1;
};

class RenameEntityCommand : public Command {
public:
    static constexpr int kNameSize = 25;
    RenameEntityCommand() : Command(CommandId::RenameEntity) {}
    // "EntityID", "NewName".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    int entityID = -1;
    FixedString<kNameSize> newName;
};

// Starts or cancels the scuttling of one of the sender's units or structures.
class ToggleScuttleCapitalShipCommand : public Command {
public:
    ToggleScuttleCapitalShipCommand() : Command(CommandId::ToggleScuttleCapitalShip) {}
    // "EntityID".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    int entityID = -1;
};

// Switches the auto-cast of abilities of the sender's units; predicted on the sending machine.
class SetAbilityAutoCastCommand : public Command {
public:
    SetAbilityAutoCastCommand() : Command(CommandId::SetAbilityAutoCast) {}
    // "abilityEntityIDCount" + "abilityEntityID", "isAutoCastEnabled".
    template <class Io>
    void Transfer(Io& io);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Only abilities whose owner is the sender's are switched.
    void Execute(Galaxy* galaxy) override;
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;

    EntityIDList abilityEntityIDs;
    bool isAutoCastEnabled = false;
};

// Forms a new fleet of the sender's listed ships, led by the named leader when it can lead.
class CreateFleetCommand : public Command {
public:
    CreateFleetCommand() : Command(CommandId::CreateFleet) {}
    // "leaderID", "ShipIDCount" + "ShipID".
    template <class Io>
    void Transfer(Io& io);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Foreign ships are left out; a foreign or missing leader is replaced by one chosen from
    // the ships. Without a ship that can join a fleet nothing happens.
    void Execute(Galaxy* galaxy) override;

    int leaderID = 0;
    EntityIDList shipIDs;
};

}  // namespace Zorv
