// A headless machine of a networked game, for the lock-step tests: two of these run as
// separate processes over the loopback address, one hosting (its own client joins its own
// server first) and one joining, and play N ticks of the same game by the host's grants.
//
//     lockstep_peer host|join <port file> <ticks> <output folder> [<extra draw tick>]
//
// The host writes the port it listens on to the port file; the joining machine waits for it.
// Both log the synchronisation checksum of every tick ("CalculateCheckSumTickFrequency" 1,
// "CalculateCheckSumDetail" 3, the sync log on) and copy the sync log and every sync-error
// file into the output folder. With an extra draw tick the machine draws once more from the
// simulation stream at the start of that tick, so its simulation drifts from the other's.
// Prints "reached <tick>" and exits 0 when the ticks were played, 1 otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/directories.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/core/exe_stats.h"
#include "game/core/game.h"
#include "game/core/game_setup.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "remaker/startup.h"
#include "support/headless_game.h"

namespace fs = std::filesystem;
using namespace Zorv;

namespace {

constexpr int kSeed = 1234;
constexpr int kSettingLaggingPlayersToleranceForDropping = 110;
constexpr auto kTimeLimit = std::chrono::seconds(60);

// Draws once more from the simulation stream in the galaxy update of the chosen tick.
class ExtraDraw : public IGalaxyStepTrace {
public:
    explicit ExtraDraw(int tick_) : tick(tick_) {}
    void OnStep(int) override {
        if (done || g_TimeSystem->GetGameTick() != tick) return;
        g_Core->GetRandomStream(0).GetRandomFloat();
        done = true;
    }
    int tick;
    bool done = false;
};

PlayerSetup TwoMachineSetup(bool hosting) {
    PlayerSetup setup;
    setup.type = hosting ? PlayerSetupType::MultiPlayerLANHostSkirmish : PlayerSetupType::MultiPlayerLANClientSkirmish;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) setup.slots[i].status = PlayerSetupSlotStatus::Closed;
    setup.slots[0].status = PlayerSetupSlotStatus::Human;
    setup.slots[0].networkPlayerID = SocketTransport::kHostNetworkPlayerID;
    setup.slots[1].status = PlayerSetupSlotStatus::Human;
    setup.slots[1].networkPlayerID = SocketTransport::kHostNetworkPlayerID + 1;
    return setup;
}

// The ten normal players of the started game (no galaxy generator runs here), each with its
// record of the lock step, the slot of this machine's user active again.
void CreatePlayers() {
    Galaxy& galaxy = g_Game->GetGalaxy();
    PlayerSystem& players = *galaxy.GetPlayerSystem();
    const int active = players.GetActivePlayerIndex();
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        Entity* entity = galaxy.CreateEntity(EntityDefName(u"HeadlessPlayer"));
        IPlayer* part = entity->GetIPlayerPtr();
        part->SetIndex(i);
        part->GetAlliance().SetPlayerCount(PlayerSetup::MaxNormalPlayerCount);
        players.normalPlayers[i] = entity;
        players.allPlayers.Add(entity);
    }
    galaxy.ProcessCreatedEntities();
    players.SetActivePlayerIndex(active);
}

fs::path NativePath(const Char* path) {
    std::string text = StringConvert::ToUtf8(path);
    for (char& c : text) c = c == '\\' ? '/' : c;
    return fs::path(text);
}

int Run(bool hosting, const fs::path& portFile, int ticks, const fs::path& output, int extraDrawTick) {
    Testing::HeadlessGame headless;
    headless.AddPlayerDefinition();
    headless.LoadRegistry();
    g_Settings->SetIsSetup(true);
    g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 1);
    g_Settings->SetInt(kSettingCalculateCheckSumDetail, 3);
    g_Settings->SetBool(kSettingIsCheckSumLoggingOn, true);
    g_Settings->SetBool(kSettingIsAutoSaveOn, false);
    // A machine more than 50 ticks behind the host's last report holds the grants back, so
    // the two stay close even on a loaded machine.
    g_Settings->SetInt(kSettingLaggingPlayersToleranceForDropping, 50);
    const fs::path checksumFolder = NativePath(Directories::GetPath(Directories::Checksum));
    fs::create_directories(checksumFolder);

    SocketTransport& transport = g_Game->networkSystem->GetSocketTransport();
    g_Game->gameSetup->hostingMode = hosting ? GameSetup::LANHostNewGame : GameSetup::LANClient;
    bool started = false;
    auto start = [&] {
        started = g_Game->StartGame(kSeed, GalaxySetup(), TwoMachineSetup(hosting));
        if (started) CreatePlayers();
    };
    if (hosting) {
        if (!transport.HostGame(0)) return 1;
        const std::string port = std::to_string(transport.GetHostPort());
        {
            std::ofstream out(portFile.string() + ".part");
            out << port;
        }
        fs::rename(portFile.string() + ".part", portFile);
        if (!transport.JoinGame(transport.GetHostPort())) return 1;
    } else {
        // The joining machine starts its game as soon as the host has accepted it, before any
        // grant of the host is handled.
        transport.SetJoinedCallback(start);
        const auto waitUntil = std::chrono::steady_clock::now() + kTimeLimit;
        while (!fs::exists(portFile) && std::chrono::steady_clock::now() < waitUntil) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::ifstream in(portFile);
        int port = 0;
        in >> port;
        if (port <= 0 || !transport.JoinGame(static_cast<uint16_t>(port))) return 1;
    }

    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    ExtraDraw extraDraw(extraDrawTick);
    if (extraDrawTick >= 0) g_Game->GetGalaxy().SetStepTrace(&extraDraw);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!started) transport.Poll();
        if (hosting && !started && g_Game->networkSystem->GetGameServer().GetConnectionCount() == 2) start();
        if (!started) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const int tick = g_TimeSystem->GetGameTick();
        // The host plays on until the other machine has left, so that everything the other
        // machine needs to reach its last tick (a sync error's clump among it) is granted.
        if (tick >= ticks && (!hosting || g_Game->networkSystem->GetGameServer().FindConnection(2) < 0)) break;
        g_Game->Update();
        if (g_Game->networkSystem->GetGameClient().GetConnectStatus() != GameClient::Connected) break;
    }
    const int reached = g_TimeSystem->GetGameTick();
    g_Game->GetGalaxy().SetStepTrace(nullptr);
    transport.Stop();
    if (g_Game->m_IsGameCreated) g_Game->ReleaseGame(false);
    fs::create_directories(output);
    if (fs::exists(checksumFolder)) {
        for (const auto& entry : fs::directory_iterator(checksumFolder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("SyncLog-", 0) == 0 || name.rfind("SyncError-", 0) == 0) {
                fs::copy_file(entry.path(), output / name, fs::copy_options::overwrite_existing);
                std::printf("file %s\n", name.c_str());
            }
        }
    }
    std::printf("reached %d\n", reached);
    return started && reached >= ticks ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: lockstep_peer host|join <port file> <ticks> <output folder> [<extra draw tick>]\n");
        return 2;
    }
    const bool hosting = std::string(argv[1]) == "host";
    const int ticks = std::atoi(argv[3]);
    const int extraDrawTick = argc > 5 ? std::atoi(argv[5]) : -1;
    StartUpGlobals();
    const int result = Run(hosting, argv[2], ticks, argv[4], extraDrawTick);
    ShutDownGlobals();
    return result;
}
