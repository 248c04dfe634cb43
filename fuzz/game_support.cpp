#include "fuzz/game_support.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/file/file.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "fuzz/fuzz_support.h"
#include "game/command/command_system.h"
#include "game/core/exe_stats.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity_pool.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"

#ifndef REMAKER_FUZZ_GALAXY_DIR
#error "REMAKER_FUZZ_GALAXY_DIR names the galaxy's definitions"
#endif

// The coverage counters the instrumented program keeps (one per edge), which the fuzzer reads
// after each input; the linker names the section's bounds.
extern "C" {
extern uint8_t __start___sancov_cntrs[] __attribute__((weak));
extern uint8_t __stop___sancov_cntrs[] __attribute__((weak));
}

namespace Zorv::Fuzz {

namespace {

struct GameWorld {
    EntitySystem registry;
    EntityPool pool;
};

GameWorld* g_World = nullptr;
bool g_IsGameRunning = false;

}  // namespace

void StartUpGame() {
    StartUp();
    if (g_World != nullptr) return;
    // Saved games and recordings go below the scratch folder's user folder.
    const std::filesystem::path user = std::filesystem::path(StringConvert::ToUtf8(OutputPath("User")));
    std::filesystem::create_directories(user);
    ::setenv("REMAKER_DOCUMENTS_DIR", user.string().c_str(), 1);

    DataFileSystem* files = g_Core->GetDataFileSystem();
    files->GetDataFolders().Clear();
    files->GetDataFolders().Add(FixedString<260>(StringConvert::FromUtf8(REMAKER_FUZZ_GALAXY_DIR).c_str()));

    // Each target fuzzes on a core of its own: the game's loops run on the calling thread
    // (the parallel loops are exact with any worker count, and their own tests share them).
    ParallelLoop::SetWorkerCount(1);
    g_Settings->SetDefaults(0);
    g_Settings->SetIsSetup(true);
    g_Settings->SetBool(kSettingIsAutoSaveOn, false);
    g_Settings->SetBool(kSettingIsAutoRecordOn, false);
    g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 1);

    g_World = new GameWorld();
    SetGameEntityServices(&g_World->registry, &g_World->pool);
    MeshSystem::MockInfo mock;
    mock.boundingRadius = 40.0f;
    mock.pointNames.Add(FixedString<256>(u"Weapon-0"));
    mock.pointNames.Add(FixedString<256>(u"Weapon-1"));
    // The program's mesh system hands out stand-ins from now on.
    g_MeshSystem->SetMock(mock);
    g_World->registry.Load();
    g_World->pool.Startup();
    // The world lives as long as the process: libFuzzer ends it with exit.
}

void WriteSavedGame(int saveType, const Char* name, const uint8_t* data, size_t size) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name, saveType, true);
    if (path.IsEmpty()) Fail("no path for the saved game");
    std::string os = StringConvert::ToUtf8(path.CStr());
    for (char& c : os) c = c == '\\' ? '/' : c;
    std::filesystem::create_directories(std::filesystem::path(os).parent_path());
    std::ofstream out(os, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) Fail("cannot write the saved game");
}

bool StartGameFrom(int saveType, const Char* name, const std::shared_ptr<const std::string>& recordingStart) {
    StopGame();
    if (recordingStart != nullptr && g_GameRecordSystem != nullptr) g_GameRecordSystem->SetNextStartCache(recordingStart);
    g_Core->GetRandomStream(0).Seed(5);
    g_Core->GetRandomStream(1).Seed(5);
    if (g_TimeSystem != nullptr) g_TimeSystem->SetGameTime(0, 0.0);
    PlayerSetup setup;
    setup.type = PlayerSetupType::SinglePlayerNewGame;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) setup.slots[i].status = PlayerSetupSlotStatus::Closed;
    setup.slots[0].status = PlayerSetupSlotStatus::Human;
    setup.slots[1].status = PlayerSetupSlotStatus::AI;
    GalaxySetup galaxySetup;
    galaxySetup.savedGameType = saveType;
    galaxySetup.savedGameFileName = name;
    g_IsGameRunning = g_Game->StartGame(11, galaxySetup, setup);
    if (!g_IsGameRunning && TheGame()->m_IsGameCreated) Fail("a refused start left the game created");
    return g_IsGameRunning;
}

bool StartGalaxyGame(const std::shared_ptr<const std::string>& recordingStart) {
    // Read and written where the game looks once per process: nothing else writes "Galaxy".
    static const bool written = [] {
        const std::string bytes = ReadAll(StringConvert::FromUtf8(REMAKER_FUZZ_GALAXY_DIR "/Galaxy.save"));
        if (bytes.empty()) Fail("fuzz/galaxy/Galaxy.save is missing");
        WriteSavedGame(GameSaveType::SinglePlayer, u"Galaxy", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return true;
    }();
    (void)written;
    if (!StartGameFrom(GameSaveType::SinglePlayer, u"Galaxy", recordingStart)) {
        Fail("the galaxy's own saved game does not load");
    }
    return true;
}

std::string RecordingStart() {
    std::string bytes;
    if (g_GameRecordSystem == nullptr) return bytes;
    FixedString<260> path;
    g_GameRecordSystem->GetCacheFileName(path.GetBuffer());
    File* file = File::Open(path.CStr(), FileAccess::Read, FileTranslation::Binary);
    if (file == nullptr) Fail("the recording's start was not written");
    bytes.resize(static_cast<size_t>(file->BytesLeft()));
    const bool read = bytes.empty() || file->ReadBytes(bytes.data(), bytes.size()) == bytes.size();
    File::Close(file);
    if (!read) Fail("the recording's start does not read");
    return bytes;
}

void RunTicks(int count) {
    if (!g_IsGameRunning) return;
    for (int i = 0; i < count; ++i) TheGame()->UpdateLocalSimulation();
}

void StopGame() {
    if (g_IsGameRunning && TheGame()->m_IsGameCreated) g_Game->ReleaseGame(false);
    g_IsGameRunning = false;
    if (g_GameRecordSystem != nullptr) g_GameRecordSystem->Reset();
}

namespace {

// The counters' section, empty without the fuzzer's instrumentation.
std::span<uint8_t> Counters() {
    uint8_t* const begin = __start___sancov_cntrs;
    uint8_t* const end = __stop___sancov_cntrs;
    if (begin == nullptr || end <= begin) return {};
    return {begin, static_cast<size_t>(end - begin)};
}

// The input's counters while a stretch of work runs apart from them (one for RunUncounted,
// one for MeasureCoverage, so either may run inside the other); kept for the process, so the
// copies allocate once.
std::vector<uint8_t>& SavedCounters(int which) {
    static std::vector<uint8_t> counters[2];
    return counters[which];
}

}  // namespace

void RunUncounted(const std::function<void()>& run) {
    const std::span<uint8_t> counters = Counters();
    if (counters.empty()) {
        run();
        return;
    }
    std::vector<uint8_t>& saved = SavedCounters(0);
    saved.assign(counters.begin(), counters.end());
    run();
    std::memcpy(counters.data(), saved.data(), saved.size());
}

void MeasureCoverage(const std::function<void()>& run, Coverage& into) {
    const std::span<uint8_t> counters = Counters();
    if (counters.empty()) {
        run();
        into.clear();
        return;
    }
    std::vector<uint8_t>& saved = SavedCounters(1);
    saved.assign(counters.begin(), counters.end());
    std::memset(counters.data(), 0, counters.size());
    run();
    into.assign(counters.begin(), counters.end());
    std::memcpy(counters.data(), saved.data(), saved.size());
}

namespace {

// The class of a count as the fuzzer tells counts apart (none, 1, 2, 3, 4 to 7, 8 to 15, 16 to
// 31, 32 to 127, 128 and more): counts of one class are the same feature to it.
__attribute__((no_sanitize("coverage", "address", "undefined"))) inline int CountClass(uint8_t count) {
    if (count >= 128) return 8;
    if (count >= 32) return 7;
    if (count >= 16) return 6;
    if (count >= 8) return 5;
    if (count >= 4) return 4;
    return count;
}

__attribute__((no_sanitize("coverage", "address", "undefined"))) inline void AddCount(uint8_t* counters,
                                                                                      const uint8_t* set,
                                                                                      const uint8_t* baseline,
                                                                                      size_t j) {
    const uint8_t count = set[j];
    if (count == 0 || (baseline != nullptr && CountClass(baseline[j]) == CountClass(count))) return;
    const unsigned sum = static_cast<unsigned>(counters[j]) + count;
    counters[j] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
}

// A walk of every counter on every taken packet, eight at a time (nearly all are zero, or as in
// the baseline): itself neither traced for coverage nor checked by the sanitizers (the caller
// passes three arrays of `size` bytes).
__attribute__((no_sanitize("coverage", "address", "undefined"))) void AddCounts(uint8_t* counters,
                                                                                 const uint8_t* set,
                                                                                 const uint8_t* baseline,
                                                                                 size_t size) {
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        __builtin_memcpy(&word, set + i, 8);
        if (word == 0) continue;
        if (baseline != nullptr) {
            uint64_t same = 0;
            __builtin_memcpy(&same, baseline + i, 8);
            if (word == same) continue;
        }
        for (size_t j = i; j < i + 8; ++j) AddCount(counters, set, baseline, j);
    }
    for (; i < size; ++i) AddCount(counters, set, baseline, i);
}

}  // namespace

void AddCoverage(const Coverage& set, const Coverage* baseline) {
    const std::span<uint8_t> counters = Counters();
    if (counters.empty() || set.size() != counters.size()) return;
    if (baseline != nullptr && baseline->size() != set.size()) baseline = nullptr;
    AddCounts(counters.data(), set.data(), baseline != nullptr ? baseline->data() : nullptr, set.size());
}

namespace {

class DiscardingLink : public PacketLink {
public:
    void SendPacket(int, const uint8_t*, int) override {}
};

}  // namespace

PacketLink& NullLink() {
    static DiscardingLink link;
    return link;
}

PlayerSetup& NewLobbySetup(PlayerSetupType::Enum type, int humanCount, NetworkPlayerID firstNetworkID) {
    PlayerSetup& setup = TheGame()->gameSetup->playerSetup;
    setup = PlayerSetup();
    setup.type = type;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        PlayerSetupSlot& slot = setup.slots[i];
        const bool isHuman = i < humanCount;
        slot.status = isHuman ? PlayerSetupSlotStatus::Human : PlayerSetupSlotStatus::Available;
        slot.networkPlayerID = isHuman ? static_cast<NetworkPlayerID>(firstNetworkID + i) : kInvalidNetworkPlayerID;
    }
    return setup;
}

}  // namespace Zorv::Fuzz
