// A command: every change that a player, the user interface or the lobby makes to the shared
// state of a game. Each class has a fixed id; the id decides how the command travels (its
// routing class) and which class the receiving machine builds to read it.
#pragma once

#include "engine/archive/archive.h"
#include "engine/network/network_types.h"

namespace Zorv {

class Galaxy;

class Command : public Archivable {
public:
    explicit Command(int id) : commandId(id) {}
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Only the command's own fields; the id and the sender travel in the header.
    void ReadContents(Archive& archive) override = 0;
    void WriteContents(Archive& archive) override = 0;

    // Applies the command.
    virtual void Execute(Galaxy* galaxy) = 0;
    // On the sending machine, before the command leaves: books its expected effect in the
    // values the user interface shows.
    virtual void OnSend(Galaxy*) {}
    // On the sending machine, just before Execute: withdraws the oldest such booking.
    virtual void OnLocalExecute(Galaxy*) {}
    // On the host, before a command from one of its client connections is sent on to every
    // machine: whether the sender the command names in its own fields is the machine of that
    // connection (senderNetworkPlayerID). A mismatch is dropped unrelayed.
    virtual bool IsFromSenderConnection() const { return true; }

    int commandId;
    int senderPlayerIndex = -1;
    // Set by the host for a command that came from one of its client connections: that
    // connection's network player identifier. A command made or delivered on this machine
    // keeps isFromClientConnection false.
    bool isFromClientConnection = false;
    NetworkPlayerID senderNetworkPlayerID = kInvalidNetworkPlayerID;
};

// How a command travels.
struct CommandRoutingClass {
    enum Enum : int {
        Invalid = -1,
        HostToAll = 0,      // the host sends it to every machine; executed on receipt
        ToHost = 1,         // executed on the host on receipt
        ToHostRelayed = 2,  // the host sends it on to every machine
        ToHostQueued = 3,   // the host queues it for the next clump; every machine runs it at the clump's tick
    };
};

// What the receiving machine does with a command.
struct CommandReceiveAction {
    enum Enum : int { Invalid = -1, Execute = 0, RelayToAll = 1, QueueForSimulation = 2 };
};

using CommandCreator = Command* (*)();

// The sixty command ids. They travel in every header, in every saved command list and in
// recordings, so their values never change.
struct CommandId {
    enum Enum : int {
        Invalid = -1,
        StartGame = 0,
        UpdateSimulation,
        ChangePlayerSetupSlot,
        ChangeClientPlayerSetupType,
        SetGalaxyCreationInfo,
        UpdateGameServerMigration,
        UpdatePlayerClientInfo,
        TogglePausedMessage,
        SimulationUpdated,
        RequestChangePlayerSetupSlot,
        TogglePaused,
        LobbyChatMessage,
        InGamePlayerDisconnected,
        SaveGame,
        InGameChatMessage,
        RequestAllianceChange,
        AddRemovePlanetModule,
        RenameEntity,
        AddResearchUpgrade,
        RemoveResearchUpgrade,
        AddCapitalShipRequest,
        RemoveCapitalShipRequest,
        AddFrigateRequest,
        RemoveFrigateRequest,
        IncreaseCapitalAbilityLevel,
        SetCapitalShipUseAbility,
        SetCapitalShipsAttackTarget,
        SetCapitalShipsMoveToTarget,
        SetCapitalShipsStop,
        SetAbilityAutoCast,
        ToggleCapitalShipItem,
        ToggleScuttleCapitalShip,
        TradeResource,
        ChangeCapitalShipQueuedPurchasedLevel,
        ChangePlayerBounty,
        ChangeSquadRequest,
        ChangePlanetUpgradeQueuedLevel,
        ChangeMarket,
        LaunchOrDockSquad,
        MoveToRallyPoint,
        Ping,
        PingAllyRequest,
        ChangeAutoAttackRange,
        ChangeCohesionRange,
        ToggleAutoAttack,
        ToggleAutoSquadBuild,
        ToggleAutoJoinFleet,
        SetGroupHyperspaceState,
        SyncErrorDetected,
        SetShipsRetreat,
        CreateFleet,
        DisbandFleet,
        ChangeStarBaseUpgradeQueue,
        SendQuest,
        PlayerChangeResource,
        RespondToMission,
        AddTitanRequest,
        RemoveTitanRequest,
        DoTitanUpgrade,
        ChangePlayerIsAI,
        Count
    };

    static bool IsValid(int id) { return id >= 0 && id < Count; }

    // A new command of the id's class with its constructor defaults. An id outside 0..59
    // reports "false"; an id whose class is not available reports that; both give null.
    static Command* CreateCommand(int id);
    // 0 for ids 0..7, 1 for 8..10, 2 for 11, 3 for 12..59; any other value reports "false"
    // and gives -1.
    static int GetRoutingClass(int id);
    // The id's name text; null, after reporting "false", for any other value.
    static const Char* ToString(int id);
};

// Each command class registers its creator for its id (from RegisterAllCommandClasses, called
// by the start-up table). Registering null takes a class away again. An id outside 0..59 is
// reported and ignored.
void RegisterCommandClass(int id, CommandCreator create);
CommandCreator GetCommandClass(int id);

}  // namespace Zorv
