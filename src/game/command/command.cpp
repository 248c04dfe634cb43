/*
 * Maps command ids to names, routes and creator functions. Two tables indexed by id sit behind it:
 * the constant name texts and the creator slots, which start out null and are filled through
 * RegisterCommandClass. CreateCommand depends on those registrations, so a class must be
 * registered before a command with its id can be received. GetRoutingClass and ToString need no
 * registration.
 */
#include "game/command/command.h"

#include "engine/debug/assert.h"

namespace Zorv {

namespace {

// Name texts by id; the mixed capitalisation is part of the texts.
constexpr const Char* kNames[CommandId::Count] = {
    u"STARTGAME",
    u"UPDATESIMULATION",
    u"ChangePlayerSetupSlot",
    u"ChangeClientPlayerSetupType",
    u"SetGalaxyCreationInfo",
    u"UpdateGameServerMigration",
    u"UpdatePlayerClientInfo",
    u"TogglePausedMessage",
    u"SIMULATIONUPDATED",
    u"RequestChangePlayerSetupSlot",
    u"TogglePaused",
    u"LOBBYCHATMESSAGE",
    u"InGamePlayerDisconnected",
    u"SAVEGAME",
    u"INGAMECHATMESSAGE",
    u"REQUESTALLIANCECHANGE",
    u"ADDREMOVEPLANETMODULE",
    u"RENAMEENTITY",
    u"ADDRESEARCHUPGRADE",
    u"REMOVERESEARCHUPGRADE",
    u"ADDCAPITALSHIPREQUEST",
    u"REMOVECAPITALSHIPREQUEST",
    u"ADDFRIGATEREQUEST",
    u"REMOVEFRIGATEREQUEST",
    u"INCREASECAPITALABILITYLEVEL",
    u"SETCAPITALSHIPUSEABILITY",
    u"SETCAPITALSHIPSATTACKTARGET",
    u"SETCAPITALSHIPSMOVETOTARGET",
    u"SETCAPITALSHIPSSTOP",
    u"SetAbilityAutoCast",
    u"TOGGLECAPITALSHIPITEM",
    u"TOGGLESCUTTLECAPITALSHIP",
    u"TRADERESOURCE",
    u"ChangeCapitalShipQueuedPurchasedLevel",
    u"ChangePlayerBounty",
    u"ChangeSquadRequest",
    u"ChangePlanetUpgradeQueuedLevel",
    u"ChangeMarket",
    u"LaunchOrDockSquad",
    u"MoveToRallyPoint",
    u"Ping",
    u"PingAllyRequest",
    u"ChangeAutoAttackRange",
    u"ChangeCohesionRange",
    u"ToggleAutoAttack",
    u"ToggleAutoSquadBuild",
    u"ToggleAutoJoinFleet",
    u"SetGroupHyperspaceState",
    u"SyncErrorDetected",
    u"SetShipsRetreat",
    u"CreateFleet",
    u"DisbandFleet",
    u"ChangeStarBaseUpgradeQueue",
    u"SendQuest",
    u"PlayerChangeResource",
    u"RespondToMission",
    u"ADDTITANREQUEST",
    u"REMOVETITANREQUEST",
    u"DoTitanUpgrade",
    u"ChangePlayerIsAI",
};

// Filled once by the start-up table; tests may swap entries and put them back.
CommandCreator g_Creators[CommandId::Count] = {};

}  // namespace

void RegisterCommandClass(int id, CommandCreator create) {
    ZV_ASSERT_MSG(CommandId::IsValid(id), u"false");
    // The range is tested again so that a bad id does not write outside the table if execution
    // continues after the report. A second registration for the same id silently replaces the
    // first.
    if (CommandId::IsValid(id)) g_Creators[id] = create;
}

// Gives null both for an id out of range and for an empty slot, and reports neither, so it can be
// used to probe the table.
CommandCreator GetCommandClass(int id) { return CommandId::IsValid(id) ? g_Creators[id] : nullptr; }

Command* CommandId::CreateCommand(int id) {
    if (!IsValid(id)) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    // An empty slot is only logged, not asserted. The caller must handle null, as ReceiveCommand
    // does by giving up on the command.
    if (g_Creators[id] == nullptr) {
        ZV_LOG(u"CommandId::CreateCommand: no command class for %s [ID=%d].\n", kNames[id], id);
        return nullptr;
    }
    // The caller owns the new object; ReceiveCommand deletes it or passes it to the pending list.
    return g_Creators[id]();
}

int CommandId::GetRoutingClass(int id) {
    // The tests compare positions in the enum, so moving an id changes its route. For example 7 is
    // HostToAll, 8 to 10 are ToHost, 11 is relayed and 12 is the first queued id.
    if (id >= StartGame && id <= TogglePausedMessage) return CommandRoutingClass::HostToAll;
    if (id >= SimulationUpdated && id <= TogglePaused) return CommandRoutingClass::ToHost;
    if (id == LobbyChatMessage) return CommandRoutingClass::ToHostRelayed;
    if (id >= InGamePlayerDisconnected && id < Count) return CommandRoutingClass::ToHostQueued;
    ZV_ASSERT_MSG(false, u"false");
    return CommandRoutingClass::Invalid;
}

const Char* CommandId::ToString(int id) {
    if (!IsValid(id)) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    // Points into the constant table, so the text must not be freed.
    return kNames[id];
}

}  // namespace Zorv
