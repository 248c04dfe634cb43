/*
 * Takes in each player's periodic simulation report and spreads the news of a sync error. A report
 * updates the pacing figures of its player, then goes to the checksum system, and a mismatch there
 * is sent out as a SyncErrorDetectedCommand instead of being handled on the spot. The second
 * command hands the details to the checksum system of the machine that executes it.
 */
#include "game/command/types/sync_commands.h"

#include <cstdint>

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/command/command_sender_check.h"
#include "game/command/command_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {
// Index into the misc stats values of the entry that holds a player's user-action count.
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
        // Reports of one player are expected in rising tick order.
        ZV_ASSERT_MSG(simulation.lastKnownTick < gameTimeTick, u"lastKnownTick < _lastKnownTick");
        // A report names a tick between none (-1) and the last one the host has scheduled;
        // the pacing compares it with the host's own.
        const int lastScheduled = CheckSumSystem::GetLastScheduledTick();
        // With 500 as the last scheduled tick, a report of 900 is stored as 500 and one of -7 as
        // -1.
        simulation.lastKnownTick = gameTimeTick < -1 ? -1 : (gameTimeTick > lastScheduled ? lastScheduled : gameTimeTick);
        simulation.simulationUpdateTime = simulationUpdateTime;
        // In 64 bits: any tick a report names leaves the difference representable; a player is
        // never further behind than the ticks run so far.
        const int64_t tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
        // At tick 1000 a report of 940 gives 60 and one of 1010 gives -10, stored as 0. The upper
        // bound is tick + 1 because a report of -1 is 1001 ticks back; a report of -50 is cut to
        // that same 1001. The bound never exceeds INT32_MAX, so the cast to int keeps the value.
        const int64_t behind = tick - static_cast<int64_t>(gameTimeTick);
        const int64_t mostBehind = tick < INT32_MAX ? tick + 1 : INT32_MAX;
        simulation.ticksBehind = static_cast<int>(behind < 0 ? 0 : (behind > mostBehind ? mostBehind : behind));
    }
    // Uses the tick as reported, not the clamped one, and runs even when the player has no player
    // part.
    if (CheckSumSystem* checkSums = GetCheckSumSystem()) {
        if (checkSums->CompareReport(playerIndex, gameTimeTick, checkSum)) {
            SyncErrorDetectedCommand detected;
            detected.info.isDetected = true;
            detected.info.playerIndexA = checkSums->GetFirstReportingPlayerIndex();
            detected.info.playerIndexB = playerIndex;
            detected.info.tick = gameTimeTick;
            if (g_Game != nullptr && g_Game->GetCommandSystem() != nullptr) g_Game->GetCommandSystem()->SendCommand(detected);
        }
    }
    // The active player's own count is left as this machine has it; only the other players' counts
    // come from their reports.
    if (part != nullptr && players->GetActivePlayerIndex() != playerIndex) {
        part->GetStats().playerMiscStats.values[kMiscStatUserActions] = userActionCount;
    }
}

// Accepted only from the host's player, since the host is the one that compares the reports.
void SyncErrorDetectedCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckHostPlayer(*this, galaxy)) return;
    if (CheckSumSystem* checkSums = GetCheckSumSystem()) checkSums->OnSyncErrorDetected(info, galaxy);
}

}  // namespace Zorv
