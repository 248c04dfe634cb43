#include "game/command/command_sender_check.h"

#include "engine/debug/assert.h"
#include "engine/network/network_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

using R = CommandSenderRule;

// One entry per command id, in id order.
constexpr CommandSenderRule::Enum kRules[CommandId::Count] = {
    R::Routed,              // 0 StartGame
    R::Routed,              // 1 UpdateSimulation
    R::Routed,              // 2 ChangePlayerSetupSlot
    R::Routed,              // 3 ChangeClientPlayerSetupType
    R::Routed,              // 4 SetGalaxyCreationInfo
    R::Routed,              // 5 UpdateGameServerMigration
    R::Routed,              // 6 UpdatePlayerClientInfo
    R::Routed,              // 7 TogglePausedMessage
    R::ActingPlayer,        // 8 SimulationUpdated: playerIndex
    R::Routed,              // 9 RequestChangePlayerSetupSlot
    R::ActingPlayer,        // 10 TogglePaused: playerIndex
    R::Routed,              // 11 LobbyChatMessage
    R::ActingPlayerOrHost,  // 12 InGamePlayerDisconnected: playerIndex, or the host for a dropped player
    R::AnyPlayer,           // 13 SaveGame
    R::ActingPlayer,        // 14 InGameChatMessage: fromPlayerIndex
    R::ActingPlayer,        // 15 RequestAllianceChange: requesterPlayerIndex
    R::OwnedEntities,       // 16 AddRemovePlanetModule: the planet, the modules to remove
    R::OwnedEntities,       // 17 RenameEntity
    R::ActingPlayer,        // 18 AddResearchUpgrade: PlayerIndex
    R::ActingPlayer,        // 19 RemoveResearchUpgrade: PlayerIndex
    R::ActingPlayer,        // 20 AddCapitalShipRequest: requestingPlayerIndex
    R::ActingPlayer,        // 21 RemoveCapitalShipRequest
    R::ActingPlayer,        // 22 AddFrigateRequest
    R::ActingPlayer,        // 23 RemoveFrigateRequest
    R::OwnedEntities,       // 24 IncreaseCapitalAbilityLevel: the ship
    R::OwnedEntities,       // 25 SetCapitalShipUseAbility: the targetter
    R::OwnedEntities,       // 26 SetCapitalShipsAttackTarget: the attackers
    R::OwnedEntities,       // 27 SetCapitalShipsMoveToTarget: the movers
    R::OwnedEntities,       // 28 SetCapitalShipsStop: the movers
    R::OwnedEntities,       // 29 SetAbilityAutoCast: the abilities' owners
    R::OwnedEntities,       // 30 ToggleCapitalShipItem: the ship
    R::OwnedEntities,       // 31 ToggleScuttleCapitalShip: the entity
    R::ActingPlayer,        // 32 TradeResource: traderPlayerIndex
    R::OwnedEntities,       // 33 ChangeCapitalShipQueuedPurchasedLevel: the ship
    R::ActingPlayer,        // 34 ChangePlayerBounty: playerChangingBounty
    R::OwnedEntities,       // 35 ChangeSquadRequest: the squad owners
    R::OwnedEntities,       // 36 ChangePlanetUpgradeQueuedLevel: the planet
    R::ActingPlayer,        // 37 ChangeMarket: playerIndex
    R::OwnedEntities,       // 38 LaunchOrDockSquad: the owners and squads
    R::ActingPlayer,        // 39 MoveToRallyPoint: rallySettingPlayerIndex
    R::ActingPlayer,        // 40 Ping: playerID
    R::ActingPlayer,        // 41 PingAllyRequest: requesterPlayerID
    R::OwnedEntities,       // 42 ChangeAutoAttackRange
    R::OwnedEntities,       // 43 ChangeCohesionRange
    R::OwnedEntities,       // 44 ToggleAutoAttack
    R::OwnedEntities,       // 45 ToggleAutoSquadBuild
    R::OwnedEntities,       // 46 ToggleAutoJoinFleet
    R::OwnedEntities,       // 47 SetGroupHyperspaceState
    R::HostPlayer,          // 48 SyncErrorDetected
    R::OwnedEntities,       // 49 SetShipsRetreat
    R::OwnedEntities,       // 50 CreateFleet: the ships and the leader
    R::OwnedEntities,       // 51 DisbandFleet
    R::OwnedEntities,       // 52 ChangeStarBaseUpgradeQueue: the upgrade's entity
    R::ActingPlayer,        // 53 SendQuest: the quest's sender player
    R::ActingPlayer,        // 54 PlayerChangeResource: playerIndex
    R::ActingPlayer,        // 55 RespondToMission: sendingPlayerIndex
    R::ActingPlayer,        // 56 AddTitanRequest: requestingPlayerIndex
    R::ActingPlayer,        // 57 RemoveTitanRequest
    R::OwnedEntities,       // 58 DoTitanUpgrade: the titan upgrade
    R::ActingPlayer,        // 59 ChangePlayerIsAI: playerIndex
};

void ReportRefused(const Command& command, const Char* what, int named) {
    const Char* name = CommandId::IsValid(command.commandId) ? CommandId::ToString(command.commandId) : u"?";
    ZV_LOG(u"Command %s refused: sender %d may not act for %s %d.\n", name, command.senderPlayerIndex, what, named);
}

}  // namespace

CommandSenderRule::Enum CommandSenderRule::Of(int commandId) {
    return CommandId::IsValid(commandId) ? kRules[commandId] : Routed;
}

const Char* CommandSenderRule::ToString(int rule) {
    switch (rule) {
        case Routed: return u"Routed";
        case ActingPlayer: return u"ActingPlayer";
        case OwnedEntities: return u"OwnedEntities";
        case ActingPlayerOrHost: return u"ActingPlayerOrHost";
        case HostPlayer: return u"HostPlayer";
        case AnyPlayer: return u"AnyPlayer";
        default: return u"";
    }
}

bool CommandSender::CheckActingPlayer(const Command& command, int actingPlayerIndex) {
    if (IsNormalPlayerIndex(actingPlayerIndex) && actingPlayerIndex == command.senderPlayerIndex) return true;
    ReportRefused(command, u"player", actingPlayerIndex);
    return false;
}

bool CommandSender::CheckAnyPlayer(const Command& command) {
    if (IsNormalPlayerIndex(command.senderPlayerIndex)) return true;
    ReportRefused(command, u"player", command.senderPlayerIndex);
    return false;
}

bool CommandSender::CheckActingPlayerOrHost(const Command& command, int actingPlayerIndex, const Galaxy* galaxy) {
    if (IsNormalPlayerIndex(actingPlayerIndex) && IsNormalPlayerIndex(command.senderPlayerIndex) &&
        (actingPlayerIndex == command.senderPlayerIndex || command.senderPlayerIndex == GetHostPlayerIndex(galaxy))) {
        return true;
    }
    ReportRefused(command, u"player", actingPlayerIndex);
    return false;
}

bool CommandSender::CheckHostPlayer(const Command& command, const Galaxy* galaxy) {
    const int host = GetHostPlayerIndex(galaxy);
    if (IsNormalPlayerIndex(host) && command.senderPlayerIndex == host) return true;
    ReportRefused(command, u"the host", host);
    return false;
}

bool CommandSender::IsOwnedBySender(const Command& command, const Entity* entity) {
    if (entity == nullptr) return false;
    const int owner = GetPlayerOwnerIndex(entity);
    if (IsNormalPlayerIndex(command.senderPlayerIndex) && owner == command.senderPlayerIndex) return true;
    ReportRefused(command, u"the entity of player", owner);
    return false;
}

int CommandSender::GetHostPlayerIndex(const Galaxy* galaxy) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    if (players == nullptr) return -1;
    const NetworkSystem* network = GetGameNetworkSystem();
    NetworkPlayerID server = kInvalidNetworkPlayerID;
    if (network != nullptr) {
        if (network->GetGameServer().IsSetup()) {
            server = network->GetLocalNetworkPlayerID();
        } else {
            server = network->GetGameClient().GetServerNetworkPlayerID();
        }
    }
    if (server == kInvalidNetworkPlayerID) return players->GetActivePlayerIndex();
    return players->GetPlayerSetup().FindSlotIndexByNetworkPlayerID(server);
}

}  // namespace Zorv
