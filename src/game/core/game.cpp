#include "game/core/game.h"

#include "engine/debug/assert.h"
#include "engine/network/network_system.h"
#include "game/command/command_system.h"
#include "game/core/game_setup.h"
#include "game/entity/entity_system.h"
#include "game/player/player_themes.h"

namespace Zorv {

Game* g_Game = nullptr;

Game::Game() {
    tickTimer.Start();
    gameSetup = new GameSetup();
    commandSystem = new CommandSystem();
    networkSystem = new NetworkSystem();
    commandSystem->Attach(networkSystem, &ticksQueued);
    networkSystem->SetPacketHandler(commandSystem);
    playerThemesDef = new PlayerThemesDef();
    playerPicturesDef = new PlayerPicturesDef();
    entitySystem = new EntitySystem();
}

Game::~Game() {
    delete gameSetup;
    gameSetup = nullptr;
    networkSystem->SetPacketHandler(nullptr);
    delete commandSystem;
    commandSystem = nullptr;
    delete networkSystem;
    networkSystem = nullptr;
    delete playerThemesDef;
    playerThemesDef = nullptr;
    delete playerPicturesDef;
    playerPicturesDef = nullptr;
    delete entitySystem;
    entitySystem = nullptr;
    ZV_ASSERT_MSG(!m_IsGameCreated, u"!m_IsGameCreated");
    ZV_ASSERT_MSG(!isSimulationStarted, u"!isSimulationStarted");
}

NetworkSystem* GetGameNetworkSystem() { return g_Game != nullptr ? g_Game->networkSystem : nullptr; }

}  // namespace Zorv
