/*
 * Connects command ids with functions that create an empty command of the matching class.
 * RegisterAllCommandClasses hands one creator per id to RegisterCommandClass, mostly through the
 * Register template and in a few places with the lambda written out. A command made this way holds
 * its default values until its contents are read, so each class needs a public default
 * constructor. The calls must have run before a command can be created from its id.
 */
#include "game/command/types/register_commands.h"

#include "game/command/types/diplomacy_commands.h"
#include "game/command/types/ping_commands.h"
#include "game/command/types/planet_module_commands.h"
#include "game/command/types/queue_upgrade_commands.h"
#include "game/command/types/session_commands.h"
#include "game/command/types/ship_request_commands.h"
#include "game/command/types/start_game_commands.h"
#include "game/command/types/setup_commands.h"
#include "game/command/types/sync_commands.h"
#include "game/command/types/unit_ability_commands.h"
#include "game/command/types/unit_order_commands.h"
#include "game/command/types/unit_setting_commands.h"
#include "game/command/types/update_simulation_command.h"

namespace Zorv {

namespace {
// The lambda captures nothing: the class is fixed by the template argument, so each T gets its own
// creator. T must derive from Command and be constructible without arguments, otherwise the
// instantiation does not compile.
template <class T>
void Register(int id) {
    // Each call of the creator makes a new object on the heap and hands it out as a plain Command
    // pointer, so whoever calls it takes over the object.
    RegisterCommandClass(id, [] { return static_cast<Command*>(new T()); });
}
}  // namespace

// The class and the id are named separately in each line and nothing here checks that they match.
// A wrong pair would compile, yet the created object would carry the id from its own constructor
// and read its contents in the wrong format. A new command class needs its line here as well.
void RegisterAllCommandClasses() {
    Register<StartGameCommand>(CommandId::StartGame);
    Register<SetGalaxyCreationInfoCommand>(CommandId::SetGalaxyCreationInfo);
    // Written out in full, but it does the same as Register<ChangePlayerSetupSlotCommand> would.
    RegisterCommandClass(CommandId::ChangePlayerSetupSlot,
                         [] { return static_cast<Command*>(new ChangePlayerSetupSlotCommand()); });
    RegisterCommandClass(CommandId::ChangeClientPlayerSetupType,
                         [] { return static_cast<Command*>(new ChangeClientPlayerSetupTypeCommand()); });
    RegisterCommandClass(CommandId::RequestChangePlayerSetupSlot,
                         [] { return static_cast<Command*>(new RequestChangePlayerSetupSlotCommand()); });
    RegisterCommandClass(CommandId::UpdateSimulation, [] { return static_cast<Command*>(new UpdateSimulationCommand()); });
    Register<UpdateGameServerMigrationCommand>(CommandId::UpdateGameServerMigration);
    Register<UpdatePlayerClientInfoCommand>(CommandId::UpdatePlayerClientInfo);
    Register<TogglePausedMessageCommand>(CommandId::TogglePausedMessage);
    Register<SimulationUpdatedCommand>(CommandId::SimulationUpdated);
    Register<TogglePausedCommand>(CommandId::TogglePaused);
    Register<LobbyChatMessageCommand>(CommandId::LobbyChatMessage);
    Register<InGamePlayerDisconnectedCommand>(CommandId::InGamePlayerDisconnected);
    Register<SaveGameCommand>(CommandId::SaveGame);
    Register<InGameChatMessageCommand>(CommandId::InGameChatMessage);
    Register<SyncErrorDetectedCommand>(CommandId::SyncErrorDetected);
    Register<ChangePlayerIsAICommand>(CommandId::ChangePlayerIsAI);
    Register<RequestAllianceChangeCommand>(CommandId::RequestAllianceChange);
    Register<TradeResourceCommand>(CommandId::TradeResource);
    Register<ChangePlayerBountyCommand>(CommandId::ChangePlayerBounty);
    Register<ChangeMarketCommand>(CommandId::ChangeMarket);
    Register<PlayerChangeResourceCommand>(CommandId::PlayerChangeResource);
    Register<PingCommand>(CommandId::Ping);
    Register<PingAllyRequestCommand>(CommandId::PingAllyRequest);
    Register<SendQuestCommand>(CommandId::SendQuest);
    Register<RespondToMissionCommand>(CommandId::RespondToMission);
    Register<SetCapitalShipsAttackTargetCommand>(CommandId::SetCapitalShipsAttackTarget);
    Register<SetCapitalShipsMoveToTargetCommand>(CommandId::SetCapitalShipsMoveToTarget);
    Register<SetCapitalShipsStopCommand>(CommandId::SetCapitalShipsStop);
    Register<SetShipsRetreatCommand>(CommandId::SetShipsRetreat);
    Register<SetGroupHyperspaceStateCommand>(CommandId::SetGroupHyperspaceState);
    Register<MoveToRallyPointCommand>(CommandId::MoveToRallyPoint);
    Register<ToggleAutoAttackCommand>(CommandId::ToggleAutoAttack);
    Register<ChangeAutoAttackRangeCommand>(CommandId::ChangeAutoAttackRange);
    Register<ChangeCohesionRangeCommand>(CommandId::ChangeCohesionRange);
    Register<ToggleAutoSquadBuildCommand>(CommandId::ToggleAutoSquadBuild);
    Register<ToggleAutoJoinFleetCommand>(CommandId::ToggleAutoJoinFleet);
    Register<DisbandFleetCommand>(CommandId::DisbandFleet);
    Register<ToggleCapitalShipItemCommand>(CommandId::ToggleCapitalShipItem);
    Register<RenameEntityCommand>(CommandId::RenameEntity);
    Register<AddRemovePlanetModuleCommand>(CommandId::AddRemovePlanetModule);
    // Adding and removing research are two ids over one shared base class. The base has a
    // protected constructor and cannot be registered itself; the id chosen here is what decides
    // between adding and cancelling, as the archive does not say it.
    Register<AddResearchUpgradeCommand>(CommandId::AddResearchUpgrade);
    Register<RemoveResearchUpgradeCommand>(CommandId::RemoveResearchUpgrade);
    Register<ChangeCapitalShipQueuedPurchasedLevelCommand>(CommandId::ChangeCapitalShipQueuedPurchasedLevel);
    Register<ChangePlanetUpgradeQueuedLevelCommand>(CommandId::ChangePlanetUpgradeQueuedLevel);
    Register<IncreaseCapitalAbilityLevelCommand>(CommandId::IncreaseCapitalAbilityLevel);
    Register<AddTitanRequestCommand>(CommandId::AddTitanRequest);
    Register<RemoveTitanRequestCommand>(CommandId::RemoveTitanRequest);
    Register<AddCapitalShipRequestCommand>(CommandId::AddCapitalShipRequest);
    Register<RemoveCapitalShipRequestCommand>(CommandId::RemoveCapitalShipRequest);
    Register<AddFrigateRequestCommand>(CommandId::AddFrigateRequest);
    Register<RemoveFrigateRequestCommand>(CommandId::RemoveFrigateRequest);
    // Queueing and cancelling share this one id, unlike research: the direction travels in the
    // contents as isIncrease.
    Register<ChangeStarBaseUpgradeQueueCommand>(CommandId::ChangeStarBaseUpgradeQueue);
    Register<DoTitanUpgradeCommand>(CommandId::DoTitanUpgrade);
    // One id covers adding and removing squad requests; the sign of delta in the contents tells
    // them apart.
    Register<ChangeSquadRequestCommand>(CommandId::ChangeSquadRequest);
    Register<ToggleScuttleCapitalShipCommand>(CommandId::ToggleScuttleCapitalShip);
    Register<SetAbilityAutoCastCommand>(CommandId::SetAbilityAutoCast);
    Register<CreateFleetCommand>(CommandId::CreateFleet);
    Register<LaunchOrDockSquadCommand>(CommandId::LaunchOrDockSquad);
    Register<SetCapitalShipUseAbilityCommand>(CommandId::SetCapitalShipUseAbility);
}

}  // namespace Zorv
