// A headless machine of a networked game, for the lock-step tests: two of these run as
// separate processes over the loopback address, one hosting (its own client joins its own
// server first) and one joining, and play N ticks of the same game by the host's grants.
//
//     lockstep_peer host|join <port file> <ticks> <output folder> [<extra draw tick>]
//                   [machines=<n>] [password=<text>] [discover] [die=<tick>]
//                   [stall=<tick>] [listen=<address>] [address=<address>] [unread=<ms>]
//
// machines: how many machines play (2 unless given). password: the host asks for it and a
// joining machine gives it. discover: the host answers local-network queries on the loopback
// address and writes that port to the port file; a joining machine finds the game through a
// query and joins where the answer came from. die: the machine ends at once at that tick, its
// connection dropped as if the process were killed. stall: the machine stops reading and
// sending at that tick and waits, its connection open, until it is killed or its time is
// up; it prints "stalled <ms>" (the system's monotonic clock). listen: the address the host
// listens on and its own client joins through; address: where a joining machine joins.
// unread: the host's and every machine's time-out for a peer that reads nothing. The host
// prints "gone <network id> <ms>" when a machine's connection goes.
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
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/directories.h"
#include "engine/network/game_broadcast.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/core/exe_stats.h"
#include "game/session/game.h"
#include "game/player/game_setup.h"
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

struct Options {
    int extraDrawTick = -1;
    int machines = 2;
    std::u16string password;
    bool discover = false;
    int dieTick = -1;
    int stallTick = -1;
    uint32_t listenAddress = Platform::kLoopbackAddress;
    uint32_t joinAddress = Platform::kLoopbackAddress;
    int unreadTimeout = -1;
};

long long MonotonicMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Slot i is the machine the server accepted (i + 1)th.
PlayerSetup MachineSetup(bool hosting, int machines) {
    PlayerSetup setup;
    setup.type = hosting ? PlayerSetupType::MultiPlayerLANHostSkirmish : PlayerSetupType::MultiPlayerLANClientSkirmish;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) setup.slots[i].status = PlayerSetupSlotStatus::Closed;
    for (int i = 0; i < machines; ++i) {
        setup.slots[i].status = PlayerSetupSlotStatus::Human;
        setup.slots[i].networkPlayerID = SocketTransport::kHostNetworkPlayerID + static_cast<NetworkPlayerID>(i);
        setup.slots[i].teamIndex = i;
    }
    return setup;
}

void WritePortFile(const fs::path& portFile, int port) {
    {
        std::ofstream out(portFile.string() + ".part");
        out << port;
    }
    fs::rename(portFile.string() + ".part", portFile);
}

int ReadPortFile(const fs::path& portFile) {
    const auto waitUntil = std::chrono::steady_clock::now() + kTimeLimit;
    while (!fs::exists(portFile) && std::chrono::steady_clock::now() < waitUntil) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(portFile);
    int port = 0;
    in >> port;
    return port;
}

// Asks the loopback address for games at the broadcast port until one answers (bounded in
// time), and gives the answer's source address and game port.
bool DiscoverGame(uint16_t broadcastPort, uint32_t& address, uint16_t& port) {
    GameBroadcastClient client;
    const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int attempt = 0; attempt < 100 && std::chrono::steady_clock::now() < waitUntil; ++attempt) {
        client.SendRequest(Platform::kLoopbackAddress, broadcastPort);
        for (int i = 0; i < 100 && client.GetResponses().empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            client.Poll();
        }
        if (!client.GetResponses().empty()) {
            address = client.GetResponses()[0].address;
            port = static_cast<uint16_t>(client.GetResponses()[0].port);
            std::printf("discovered %s\n", StringConvert::ToUtf8(client.GetResponses()[0].gameName).c_str());
            return true;
        }
    }
    return false;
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

int Run(bool hosting, const fs::path& portFile, int ticks, const fs::path& output, const Options& options) {
    const int extraDrawTick = options.extraDrawTick;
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

    NetworkSystem& network = *TheGame()->networkSystem;
    network.SetBroadcastAddress(Platform::kLoopbackAddress);
    network.SetHostAddress(options.listenAddress);
    if (options.unreadTimeout > 0) {
        NetworkLimits limits = network.GetLimits();
        limits.unreadTimeout = static_cast<uint32_t>(options.unreadTimeout);
        network.SetLimits(limits);
    }
    SocketTransport& transport = network.GetSocketTransport();
    GameSetup& gameSetup = *TheGame()->gameSetup;
    gameSetup.hostingMode = hosting ? GameSetup::LANHostNewGame : GameSetup::LANClient;
    bool started = false;
    auto start = [&] {
        started = g_Game->StartGame(kSeed, GalaxySetup(), MachineSetup(hosting, options.machines));
        if (started) CreatePlayers();
    };
    // Every other machine has joined the host's server.
    auto allJoined = [&] {
        const GameServer& server = network.GetGameServer();
        int joined = 0;
        for (int i = 0; i < server.GetConnectionCount(); ++i) joined += server.HasJoined(i) ? 1 : 0;
        return joined == options.machines;
    };
    // No other machine is still connected to the host.
    auto othersGone = [&] {
        for (int i = 1; i < options.machines; ++i) {
            if (network.GetGameServer().FindConnection(SocketTransport::kHostNetworkPlayerID + i) >= 0) return false;
        }
        return true;
    };
    if (hosting) {
        if (!transport.HostGame(0)) return 1;
        network.GetGameServer().SetGameInfo(u"Relay", options.password);
        // The host's own machine answers its own nonce with the password. It connects before
        // any other machine can know the port, so the server accepts it first (identifier 1).
        gameSetup.password = options.password.c_str();
        if (!transport.JoinOwnGame()) return 1;
        if (options.discover) {
            if (!transport.OpenBroadcastServer(0)) return 1;
            WritePortFile(portFile, transport.GetBroadcastServerPort());
        } else {
            WritePortFile(portFile, transport.GetHostPort());
        }
    } else {
        // The joining machine starts its game as soon as the host has accepted it, before any
        // grant of the host is handled.
        transport.SetJoinedCallback(start);
        const int filePort = ReadPortFile(portFile);
        if (filePort <= 0) return 1;
        uint32_t address = options.joinAddress;
        uint16_t gamePort = static_cast<uint16_t>(filePort);
        if (options.discover && !DiscoverGame(static_cast<uint16_t>(filePort), address, gamePort)) return 1;
        if (!gameSetup.JoinGame(gamePort, options.password.c_str(), address)) return 1;
    }

    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    ExtraDraw extraDraw(extraDrawTick);
    if (extraDrawTick >= 0) g_Game->GetGalaxy().SetStepTrace(&extraDraw);
    std::vector<bool> connected(static_cast<size_t>(options.machines), false);
    while (std::chrono::steady_clock::now() < deadline) {
        if (hosting) {
            for (int i = 1; i < options.machines; ++i) {
                const bool now = network.GetGameServer().FindConnection(SocketTransport::kHostNetworkPlayerID + i) >= 0;
                if (connected[static_cast<size_t>(i)] && !now) {
                    std::printf("gone %d %lld\n", i + 1, MonotonicMilliseconds());
                    std::fflush(stdout);
                }
                connected[static_cast<size_t>(i)] = now;
            }
        }
        if (!started) transport.Poll();
        if (hosting && !started && allJoined()) start();
        if (!started) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const int tick = g_TimeSystem->GetGameTick();
        // The host plays on until the other machine has left, so that everything the other
        // machine needs to reach its last tick (a sync error's clump among it) is granted.
        if (tick >= ticks && (!hosting || othersGone())) break;
        if (options.dieTick >= 0 && tick >= options.dieTick) {
            std::printf("died %d\n", tick);
            std::fflush(stdout);
            std::_Exit(3);
        }
        if (options.stallTick >= 0 && tick >= options.stallTick) {
            std::printf("stalled %lld\n", MonotonicMilliseconds());
            std::fflush(stdout);
            // Reads and sends nothing more, its connection kept open.
            while (std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::_Exit(4);
        }
        TheGame()->Update();
        if (TheGame()->networkSystem->GetGameClient().GetConnectStatus() != GameClient::Connected) break;
    }
    const int reached = g_TimeSystem->GetGameTick();
    // Which players the computer plays now (a dropped machine's is taken over).
    if (PlayerSystem* players = g_Game->GetRunningPlayers()) {
        for (int i = 0; i < options.machines; ++i) {
            const Entity* entity = players->normalPlayers[i];
            const IPlayer* part = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
            if (part != nullptr && part->IsPlayerAIControlActive()) std::printf("ai %d\n", i);
        }
    }
    std::printf("local %u\n", network.GetLocalNetworkPlayerID());
    g_Game->GetGalaxy().SetStepTrace(nullptr);
    transport.Stop();
    if (TheGame()->m_IsGameCreated) TheGame()->ReleaseGame(false);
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
    Options options;
    for (int i = 5; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("machines=", 0) == 0) {
            options.machines = std::atoi(arg.c_str() + 9);
        } else if (arg.rfind("password=", 0) == 0) {
            options.password = StringConvert::FromUtf8(arg.substr(9));
        } else if (arg == "discover") {
            options.discover = true;
        } else if (arg.rfind("die=", 0) == 0) {
            options.dieTick = std::atoi(arg.c_str() + 4);
        } else if (arg.rfind("stall=", 0) == 0) {
            options.stallTick = std::atoi(arg.c_str() + 6);
        } else if (arg.rfind("unread=", 0) == 0) {
            options.unreadTimeout = std::atoi(arg.c_str() + 7);
        } else if (arg.rfind("listen=", 0) == 0 || arg.rfind("address=", 0) == 0) {
            const bool listen = arg[0] == 'l';
            uint32_t address = 0;
            const std::u16string text = StringConvert::FromUtf8(arg.substr(arg.find('=') + 1));
            if (!SocketSystem::ResolveHostAddress(text.c_str(), address)) return 2;
            (listen ? options.listenAddress : options.joinAddress) = address;
        } else {
            options.extraDrawTick = std::atoi(arg.c_str());
        }
    }
    if (options.machines < 2 || options.machines > PlayerSetup::MaxNormalPlayerCount) return 2;
    // The machine's game folder lies inside its output folder, which the test that started it
    // removes: a machine that ends at once (die, stall, killed) leaves nothing behind.
    const fs::path output = argv[4];
    std::error_code made;
    fs::create_directories(output, made);
    if (made) return 2;
    ::setenv("TEST_TMPDIR", (output.string() + "/").c_str(), 1);
    StartUpGlobals();
    const int result = Run(hosting, argv[2], ticks, argv[4], options);
    ShutDownGlobals();
    return result;
}
