// The unit orders that every machine turns into the same entries of each unit's order queue:
// moving to a target, stopping, and moving with or apart from the formation. Each acts only
// on the units its sender owns; targets may belong to anyone.
#pragma once

#include "engine/math/vector.h"
#include "game/command/command.h"
#include "game/command/entity_id_list.h"

namespace Zorv {

class SetCapitalShipsMoveToTargetCommand : public Command {
public:
    SetCapitalShipsMoveToTargetCommand() : Command(CommandId::SetCapitalShipsMoveToTarget) {}
    // The user interface's form: never with an offset.
    SetCapitalShipsMoveToTargetCommand(int subSelectedID_, const EntityIDList& movers, int targetID_,
                                       bool stopAllOrders_);
    // "subSelectedID", "MoverIDCount" + "MoverID", "TargetID", "UseTargetOffset",
    // "TargetOffset", "stopAllOrders".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io);
    void Execute(Galaxy* galaxy) override;

    int subSelectedID = -1;
    EntityIDList moverIDs;
    int targetID = -1;
    bool useTargetOffset = false;
    Vector3 targetOffset;
    bool stopAllOrders = true;
};

// Bombers bomb the first named planet they can bomb, other attackers attack the target their
// own target rules prefer among those named; unarmed carriers launch their docked squads to do
// it for them. Units that choose nothing keep their queues.
class SetCapitalShipsAttackTargetCommand : public Command {
public:
    SetCapitalShipsAttackTargetCommand() : Command(CommandId::SetCapitalShipsAttackTarget) {}
    // "EntityIDCount" + "EntityID", "TargetIDCount" + "TargetID", "m_stopAllOrders".
    template <class Io>
    void Transfer(Io& io);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    EntityIDList attackerIDs;
    EntityIDList targetIDs;
    bool stopAllOrders = true;
};

class SetCapitalShipsStopCommand : public Command {
public:
    SetCapitalShipsStopCommand() : Command(CommandId::SetCapitalShipsStop) {}
    // "MoverIDCount" + "MoverID".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    EntityIDList moverIDs;
};

// Squads dock; other ships that can jump retreat to a nearby planet, leaving fleets whose
// leader does not retreat with them.
class SetShipsRetreatCommand : public Command {
public:
    SetShipsRetreatCommand() : Command(CommandId::SetShipsRetreat) {}
    // "MoverIDCount" + "MoverID".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    EntityIDList moverIDs;
};

// A player's rally point at a ship builder (which may be another player's).
class MoveToRallyPointCommand : public Command {
public:
    MoveToRallyPointCommand() : Command(CommandId::MoveToRallyPoint) {}
    // "shipBuilderID", "rallySettingPlayerIndex", "targetID", "useTargetOffset",
    // "targetOffset".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // A missing target clears the rally point.
    void Execute(Galaxy* galaxy) override;

    int shipBuilderID = -1;
    int rallySettingPlayerIndex = -1;
    int targetID = -1;
    bool useTargetOffset = false;
    Vector3 targetOffset;
};

class SetGroupHyperspaceStateCommand : public Command {
public:
    SetGroupHyperspaceStateCommand() : Command(CommandId::SetGroupHyperspaceState) {}
    // "entityCount" + "entity", "isEnabled".
    template <class Io>
    void Transfer(Io& io);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    EntityIDList entityIDs;
    bool isEnabled = false;
};

// Launches or docks the squads of the sender's carriers (of one squad type) and squads the
// sender names directly.
class LaunchOrDockSquadCommand : public Command {
public:
    static constexpr int kSquadTypeCount = 4;
    LaunchOrDockSquadCommand() : Command(CommandId::LaunchOrDockSquad) {}
    // "entityIDCount" + "entityID", "squadTypeIndex", "isLaunch", "m_stopAllOrders".
    template <class Io>
    void Transfer(Io& io);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // A launch reaches only squads that are docked; a squad type index outside 0..3 leaves
    // carriers untouched.
    void Execute(Galaxy* galaxy) override;

    EntityIDList entityIDs;
    int squadTypeIndex = -1;
    bool isLaunch = false;
    bool stopAllOrders = true;
};

}  // namespace Zorv
