// The lock step's pacing: the host's grants, every machine's granted ticks per frame, its
// checksum reports and the host's client-information broadcast.
#include <chrono>
#include <thread>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/command/types/sync_commands.h"
#include "game/command/types/update_simulation_command.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/window/screens/network_waiting_display.h"

namespace Zorv {

namespace {

// Index handed to GetInt, not a number of ticks: the tolerance is the value stored under it, which
// UpdateServerSimulation compares with tick differences.
constexpr int kSettingLaggingPlayersToleranceForDropping = 110;
// Ticks a player may trail the host's own last known tick, used when there is no settings object
// to ask.
constexpr int kDefaultLaggingTolerance = 500;
// Index into playerMiscStats.values. The client's report and the host's broadcast both read this
// entry, so the two must keep using the same index.
constexpr int kMiscStatUserActions = 47;
// Above this many granted ticks in hand a frame runs two.
constexpr int kCatchUpThreshold = 20;
// Frames in a row without a tick before the waiting display opens.
constexpr int kWaitFramesBeforeDisplay = 100;
// Counted in real seconds, so the broadcast keeps its pace while the simulation is paused or
// waiting.
constexpr float kClientInfoPeriod = 5.0f;
// Floor, in seconds, for a player's reported update time. GetAverage gives 0 until a machine has
// timed a tick, and GetServerAheadLimit divides by this value.
constexpr float kMinimumTickUpdateTime = 0.01f;
// The pacing history's values.
constexpr int kHistoryWaiting = 1;
constexpr int kHistoryCatchingUp = 2;
constexpr int kHistoryNormal = 3;

// Without a time system the result is 0, which after a Reset is not above nextClientInfoTime, so
// no client information goes out.
float RealSeconds() { return g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f; }
int GameTick() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0; }

// Null when the player system, the entity or its player interface is missing, so callers test one
// pointer instead of three.
IPlayer* PlayerPart(PlayerSystem* players, int index) {
    Entity* player = players != nullptr ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

}  // namespace

// The command system's galaxy wins over the game's own member, so pacing looks at the players the
// commands act on. The result can be null, and callers check it.
PlayerSystem* Game::GetRunningPlayers() const {
    const Galaxy* running = commandSystem != nullptr && commandSystem->GetGalaxy() != nullptr ? commandSystem->GetGalaxy()
                                                                                              : &galaxy;
    return running->GetPlayerSystem();
}

void MultiplayerUpdate::Reset() {
    serverUpdateTicksQueued = 0;
    totalTicksQueued = 0;
    ticksQueuedHistory.SetMaxSize(ticksQueuedHistory.MAX_SIZE);
    waitingForQueuedUpdates = 0;
    isWaitingForLaggingPlayers = false;
    // Zero makes the first SendPlayerClientInfos after a reset due as soon as the real clock is
    // above zero.
    nextClientInfoTime = 0.0f;
    isWaitingDisplayShown = false;
    hasRunGrantedTicks = false;
}

// There is a single start time, so Start and Stop must come in pairs and cannot be nested: a
// second Start would discard the first measurement.
void TickUpdateTimes::Start() { startTime = RealSeconds(); }

void TickUpdateTimes::Stop() { durations.AddLooping(RealSeconds() - startTime); }

// Plain mean of the stored samples in seconds, 0 when there are none. UpdateClientSimulation
// reports it to the host, whose ahead limit is derived from it.
float TickUpdateTimes::GetAverage() const {
    const int count = durations.Size();
    if (count == 0) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) sum += durations[i];
    return sum / static_cast<float>(count);
}

void TickUpdateTimes::Reset() {
    startTime = 0.0f;
    durations.SetMaxSize(durations.MAX_SIZE);
}

// How many granted ticks the host may hold in hand and still grant more. It takes the remote
// player furthest behind and converts half its latency into ticks, capped by how far behind it is.
// With latency 0.2 and an update time of 0.02 the lead is 0.1 / 0.02 = 5 ticks: a player 8 behind
// adds 5 to kTicksPerSimulationUpdate, a player 3 behind adds 3.
int Game::GetServerAheadLimit() const {
    PlayerSystem* players = GetRunningPlayers();
    if (players == nullptr || networkSystem == nullptr) return kTicksPerSimulationUpdate;
    const PlayerSetup& setup = players->GetPlayerSetup();
    const NetworkPlayerID local = networkSystem->GetLocalNetworkPlayerID();
    int furthest = -1;
    int mostBehind = 0;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const PlayerSetupSlot& slot = setup.slots[i];
        if (slot.status != PlayerSetupSlotStatus::Human || slot.networkPlayerID == local) continue;
        const IPlayer* part = PlayerPart(players, i);
        if (part == nullptr) continue;
        const int behind = part->GetSimulation().ticksBehind;
        // Strictly greater, so a player who is not behind is not picked and a tie stays with the
        // lower slot.
        if (behind > mostBehind) {
            mostBehind = behind;
            furthest = i;
        }
    }
    if (furthest < 0) return kTicksPerSimulationUpdate;
    const float latency = networkSystem->GetGameServer().GetPlayerLatency(setup.slots[furthest].networkPlayerID);
    float updateTime = PlayerPart(players, furthest)->GetSimulation().simulationUpdateTime;
    if (updateTime < kMinimumTickUpdateTime) updateTime = kMinimumTickUpdateTime;
    // Truncated toward zero; a non-finite or huge lead is held to how far the player is behind.
    const float lead = (latency * 0.5f) / updateTime;
    // The comparison is made in floats before the cast, because converting a float too large for
    // int is undefined in C++. An infinite lead with a player 12 ticks behind gives 12.
    const int leadTicks = lead >= static_cast<float>(mostBehind) ? mostBehind : static_cast<int>(lead);
    return (leadTicks < mostBehind ? leadTicks : mostBehind) + kTicksPerSimulationUpdate;
}

// Moves a change of host forward by one step: ends the wait once the seated machines are back,
// then carries out a cancel or, failing that, a reconnection that has come due. A cancel wins over
// a pending reconnection because it replaces the whole record.
void Game::UpdateServerMigration() {
    if (networkSystem == nullptr) return;
    GameServerMigration& migration = networkSystem->GetMigration();
    const NetworkPlayerID local = networkSystem->GetLocalNetworkPlayerID();
    PlayerSystem* players = GetRunningPlayers();
    // The Human seats of the running game that match, each handed to the computer.
    auto dropSeats = [&](auto matches) {
        // Needs both the seats to look at and a command system to send through. The seats are
        // changed by command, not here, so the setup being walked is not written to by this loop.
        if (players == nullptr || commandSystem == nullptr) return;
        const PlayerSetup& setup = players->GetPlayerSetup();
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            const PlayerSetupSlot& slot = setup.slots[i];
            if (slot.status != PlayerSetupSlotStatus::Human || !matches(i, slot.networkPlayerID)) continue;
            InGamePlayerDisconnectedCommand dropped;
            dropped.playerIndex = i;
            dropped.isForSurrender = false;
            commandSystem->SendCommand(dropped);
        }
    };
    if (migration.isMigrationInProgress && migration.isWaitingForPlayers && players != nullptr) {
        // A seat without a connection has no machine to wait for.
        int missing = 0;
        const PlayerSetup& setup = players->GetPlayerSetup();
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            const NetworkPlayerID id = setup.slots[i].networkPlayerID;
            if (id != local && id != kInvalidNetworkPlayerID && !networkSystem->IsPlayerConnectedToServer(id)) {
                ++missing;
            }
        }
        // Two conditions end the wait: no seated machine is missing, and this machine's own client
        // is connected.
        if (missing == 0 && networkSystem->GetGameClient().GetConnectStatus() == GameClient::Connected) {
            migration.isMigrationInProgress = false;
            networkSystem->SetMigrating(false);
            // This machine's own seat stays with its user.
            const int own = players->GetActivePlayerIndex();
            // Other Human seats carrying this machine's identifier have no user here. If seats 2
            // and 5 both carry it and the active player is 2, only 5 is handed over.
            dropSeats([&](int i, NetworkPlayerID id) { return id == local && i != own; });
        }
    }
    if (migration.isCancelRequested) {
        ZV_LOG(u"cancelled migration as requested by user.\n");
        // Forgotten first, so that the hand-overs are no longer held back as during a move.
        migration = GameServerMigration();
        // After a cancel this machine stands as both old and new server, and the seats of the
        // other machines go to the computer.
        migration.oldServerPlayerNetworkId = local;
        migration.newServerPlayerNetworkId = local;
        networkSystem->SetMigrating(false);
        dropSeats([&](int, NetworkPlayerID id) { return id != local && id != kInvalidNetworkPlayerID; });
    } else if (migration.isReconnectPending && static_cast<double>(RealSeconds()) > migration.reconnectTime) {
        ZV_LOG(u"connecting to new migration server.\n");
        // The record carries the port in 32 bits.
        networkSystem->GetSocketTransport().JoinGame(static_cast<uint16_t>(migration.port & 0xFFFFu),
                                                     migration.ipAddress);
        // Cleared after the attempt so that the join is not issued again on the following frames.
        migration.isReconnectPending = false;
    }
}

// The host's step: marks lagging players, broadcasts client information, then sends at most one
// grant carrying the commands collected so far.
void Game::UpdateServerSimulation() {
    PlayerSystem* players = GetRunningPlayers();
    int tolerance = 0;
    if (!multiplayerUpdate.isWaitingForLaggingPlayers) {
        // The tolerance applies only while nobody is being waited for; once waiting, it is 0, so a
        // player must catch up fully. With 500, a host at tick 1000 starts waiting for a player at
        // 450, still waits when that player reaches 900, and goes on at 1000.
        tolerance = g_Settings != nullptr ? g_Settings->GetInt(kSettingLaggingPlayersToleranceForDropping)
                                          : kDefaultLaggingTolerance;
    }
    multiplayerUpdate.isWaitingForLaggingPlayers = false;
    if (players != nullptr && networkSystem != nullptr) {
        const IPlayer* host = PlayerPart(players, players->GetActivePlayerIndex());
        // With no host player the tick is -1, so a player whose last known tick is 0 or more gives
        // a negative difference and does not count as lagging.
        const int hostTick = host != nullptr ? host->GetSimulation().lastKnownTick : -1;
        const PlayerSetup& setup = players->GetPlayerSetup();
        const NetworkPlayerID local = networkSystem->GetLocalNetworkPlayerID();
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            const PlayerSetupSlot& slot = setup.slots[i];
            // A dropped machine's slot carries no identifier: nobody waits for it.
            if (slot.status != PlayerSetupSlotStatus::Human || slot.networkPlayerID == local ||
                slot.networkPlayerID == kInvalidNetworkPlayerID)
                continue;
            IPlayer* part = PlayerPart(players, i);
            if (part == nullptr) continue;
            PlayerSimulation& simulation = part->GetSimulation();
            simulation.isLagging = hostTick - simulation.lastKnownTick > tolerance;
            if (simulation.isLagging) multiplayerUpdate.isWaitingForLaggingPlayers = true;
        }
    }
    // Sent after the lag flags are fresh and before the early return, so the other machines still
    // hear who is lagging while no grants go out.
    multiplayerUpdate.SendPlayerClientInfos();
    const int aheadLimit = GetServerAheadLimit();
    // Holding exactly the limit still allows a grant. On an early return the pending commands stay
    // where they are and travel with a later grant.
    if (IsPaused() || multiplayerUpdate.serverUpdateTicksQueued > aheadLimit ||
        multiplayerUpdate.isWaitingForLaggingPlayers || commandSystem == nullptr) {
        return;
    }
    UpdateSimulationCommand grant;
    CommandVector& pending = commandSystem->GetPendingCommands();
    for (Command* command : pending) grant.simulationCommands.Add(command);
    commandSystem->SendCommand(grant);
    // Every machine, this one included, executes the grant from what was sent; the pending
    // commands themselves are done with.
    grant.simulationCommands.Clear();
    pending.DeleteCommands();
}

// Runs the ticks granted for this frame. GetSimulationUpdateCount has already taken them off the
// queue, so the loop must run all of them or this machine falls out of step.
void Game::UpdateClientSimulation() {
    const int count = multiplayerUpdate.GetSimulationUpdateCount();
    for (int i = 0; i < count; ++i) {
        // Read again on each pass, because a catch-up frame runs two updates and either may fall
        // on a reporting tick.
        const int tick = GameTick();
        // The report goes out before the update, so its checksum describes the state in which this
        // tick begins. Tick 0 also passes the test.
        if (tick % CheckSumSystem::kTickFrequency == 0 && commandSystem != nullptr) {
            PlayerSystem* players = GetRunningPlayers();
            const int localIndex = players != nullptr ? players->GetActivePlayerIndex() : -1;
            SimulationUpdatedCommand report;
            report.playerIndex = localIndex;
            report.gameTimeTick = tick;
            report.checkSum = static_cast<int>(currentCheckSum);
            report.simulationUpdateTime = tickUpdateTimes.GetAverage();
            const IPlayer* part = PlayerPart(players, localIndex);
            report.userActionCount =
                part != nullptr ? const_cast<IPlayer*>(part)->GetStats().playerMiscStats.values[kMiscStatUserActions]
                                : 0.0f;
            commandSystem->SendCommand(report);
        }
        // Only the update is timed; building and sending the report stays out of the average.
        tickUpdateTimes.Start();
        DoSimulationUpdate();
        tickUpdateTimes.Stop();
    }
    // The artificial delay is a sample of its own, taken even on frames without a tick. One tick
    // of 0.01 s and a delay of 100 ms average to about 0.055 s.
    if (fakeCpuLagMilliseconds > 0) {
        tickUpdateTimes.Start();
        std::this_thread::sleep_for(std::chrono::milliseconds(fakeCpuLagMilliseconds));
        tickUpdateTimes.Stop();
    }
}

// Acts only on a menu bearing the waiting mark, so an escape menu without it stays open. The mark
// is dropped even when the menu cannot close, and later calls then leave it alone.
void Game::CloseWaitingDisplay() {
    IEscapeMenuWaiting* menu = GetEscapeMenuWaiting();
    if (menu == nullptr || !menu->IsWaitingMarkSet()) return;
    menu->SetWaitingMark(false);
    if (menu->IsVisible() && menu->CanClose()) menu->Close();
}

// Decides this frame's ticks and takes them off the queue, so it must be called once per frame.
// With 21 queued it returns 2 and leaves 19; the next frame returns 1; an empty queue returns 0.
int MultiplayerUpdate::GetSimulationUpdateCount() {
    int count = 0;
    if (serverUpdateTicksQueued > kCatchUpThreshold) {
        count = 2;
    } else if (serverUpdateTicksQueued > 0) {
        count = 1;
    }
    int history = kHistoryWaiting;
    if (count > 0) {
        game->CloseWaitingDisplay();
        hasRunGrantedTicks = true;
        waitingForQueuedUpdates = 0;
        history = count == 2 ? kHistoryCatchingUp : kHistoryNormal;
    } else {
        ++waitingForQueuedUpdates;
        // The counter is raised first, so the display opens on the 101st frame in a row without a
        // tick.
        if (!isWaitingDisplayShown && waitingForQueuedUpdates > kWaitFramesBeforeDisplay) {
            if (IHUDScreens* hud = GetHUDScreens()) hud->CloseAllScreens();
            if (IEscapeMenuWaiting* menu = GetEscapeMenuWaiting()) {
                menu->SelectNetworkStatusTab();
                if (!menu->IsVisible()) menu->Show();
                menu->SetWaitingMark(true);
            }
            isWaitingDisplayShown = true;
        }
    }
    ticksQueuedHistory.AddLooping(history);
    serverUpdateTicksQueued -= count;
    // The count cannot exceed a positive queue: 2 needs more than 20 and 1 needs at least one.
    // Only a queue that was already negative gets here below zero.
    ZV_ASSERT_MSG(serverUpdateTicksQueued >= 0, u"serverUpdateTicksQueued >= 0");
    if (serverUpdateTicksQueued < 0) serverUpdateTicksQueued = 0;
    return count;
}

// Host only, as it needs a game server that is set up. It sends one command per slot except those
// carrying the local identifier; a slot without a player part goes out with the default lag, tick
// and action values.
void MultiplayerUpdate::SendPlayerClientInfos() {
    NetworkSystem* networkSystem = game->networkSystem;
    CommandSystem* commandSystem = game->commandSystem;
    const bool isSetup = networkSystem != nullptr && networkSystem->GetGameServer().IsSetup();
    ZV_ASSERT_MSG(isSetup, u"g_Game.networkSystem->GetGameServer().IsSetup()");
    if (!isSetup) return;
    const float now = RealSeconds();
    if (!(now > nextClientInfoTime)) return;
    PlayerSystem* players = game->GetRunningPlayers();
    if (players != nullptr && commandSystem != nullptr) {
        const PlayerSetup& setup = players->GetPlayerSetup();
        const NetworkPlayerID local = networkSystem->GetLocalNetworkPlayerID();
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            const NetworkPlayerID id = setup.slots[i].networkPlayerID;
            if (id == local) continue;
            IPlayer* part = PlayerPart(players, i);
            UpdatePlayerClientInfoCommand info;
            info.playerIndex = i;
            if (part != nullptr) {
                const PlayerSimulation& simulation = part->GetSimulation();
                info.clientInfo.isLagging = simulation.isLagging;
                info.clientInfo.averageTickUpdateTime = simulation.simulationUpdateTime;
                info.clientInfo.lastKnownTick = simulation.lastKnownTick;
                info.clientInfo.userActionCount = part->GetStats().playerMiscStats.values[kMiscStatUserActions];
            }
            // A player counts as migrating only while a move is under way and its machine has not
            // yet reached the new server.
            info.clientInfo.isMigrating = networkSystem->IsMigrating() && !networkSystem->IsPlayerConnectedToServer(id);
            info.clientInfo.latency = networkSystem->GetGameServer().GetPlayerLatency(id);
            commandSystem->SendCommand(info);
        }
    }
    // Counted from the actual sending time, not from the time it was due: a broadcast at 12.3 s
    // makes the next one due after 17.3 s.
    nextClientInfoTime = now + kClientInfoPeriod;
}

}  // namespace Zorv
