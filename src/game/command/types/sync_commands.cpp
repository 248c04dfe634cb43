#include "game/command/types/sync_commands.h"

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/command/command_sender_check.h"
#include "game/command/command_system.h"
#include "game/core/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {
constexpr int kMiscStatUserActions = 47;
}

void SimulationUpdatedCommand::Execute(Galaxy* galaxy) {
    if (galaxy == nullptr) return;
    if (!CommandSender::CheckActingPlayer(*this, playerIndex)) return;
    PlayerSystem* players = galaxy->GetPlayerSystem();
    Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (part != nullptr) {
        PlayerSimulation& simulation = part->GetSimulation();
        ZV_ASSERT_MSG(simulation.lastKnownTick < gameTimeTick, u"lastKnownTick < _lastKnownTick");
        simulation.lastKnownTick = gameTimeTick;
        simulation.simulationUpdateTime = simulationUpdateTime;
        const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
        simulation.ticksBehind = tick - gameTimeTick > 0 ? tick - gameTimeTick : 0;
    }
    if (CheckSumSystem* checkSums = GetCheckSumSystem()) {
        if (checkSums->CompareReport(playerIndex, gameTimeTick, checkSum)) {
            SyncErrorDetectedCommand detected;
            detected.info.isDetected = true;
            detected.info.playerIndexA = checkSums->GetFirstReportingPlayerIndex();
            detected.info.playerIndexB = playerIndex;
            detected.info.tick = gameTimeTick;
            if (g_Game != nullptr && g_Game->commandSystem != nullptr) g_Game->commandSystem->SendCommand(detected);
        }
    }
    if (part != nullptr && players->GetActivePlayerIndex() != playerIndex) {
        part->GetStats().playerMiscStats.values[kMiscStatUserActions] = userActionCount;
    }
}

void SyncErrorDetectedCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckHostPlayer(*this, galaxy)) return;
    if (CheckSumSystem* checkSums = GetCheckSumSystem()) checkSums->OnSyncErrorDetected(info, galaxy);
}

}  // namespace Zorv
