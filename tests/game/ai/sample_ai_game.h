// The sample game (samples/game, or the copy SetSampleGameFolder names) played by four computer players, one of each style
// (Aggressive, Defensive, Research, Economic), two of each race, on the four-player random
// galaxy the generator builds: the data folder copied into the headless harness as the
// program would find it, the program's own game object started on it. Shared by the
// minute-20 test and the benchmark that plays it to the victory.
#pragma once
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/ai/player_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_entities.h"
#include "game/player/player_entity_count_type.h"
#include "game/player/player_setup.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"
#include "game/render/skybox_renderer.h"
#include "game/research/player_research.h"
#include "game/session/game.h"
#include "support/headless_game.h"
#include "support/sample_computer_players.h"
#include "support/round_trip.h"
#include "support/sample_game_folder.h"

namespace Zorv::Testing {

class SampleAIGame {
public:
    static constexpr int kPlayers = 4;
    static constexpr int kTicksPerMinute = 6000;
    static constexpr int kWatchedFilesSetting = 112;
    // The tests' games run for hours of game time: an autosave every half hour instead of every
    // two and a half minutes keeps the saves few (each is megabytes) while still writing them.
    static constexpr int kAutoSaveSeconds = 1800;
    static constexpr int kProgramAutoSaveSeconds = 150;

    // autoSaveSeconds: the game seconds between autosaves (the program's own default is 150).
    explicit SampleAIGame(int autoSaveSeconds = kAutoSaveSeconds) {
        namespace fs = std::filesystem;
        settingsWereSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        wasWatching = g_Settings->GetBool(kWatchedFilesSetting);
        g_Settings->SetBool(kWatchedFilesSetting, false);
        autoSaveFrequency = g_Settings->GetInt(kSettingAutoSaveTickFrequency);
        g_Settings->SetInt(kSettingAutoSaveTickFrequency, autoSaveSeconds);
        const fs::path samples = SampleGameFolder();
        fs::copy(samples, headless->GetFolder().Path() / "Data",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ifstream manifest(samples / "entity.manifest", std::ios::binary);
        headless->WriteManifestText(
            std::string(std::istreambuf_iterator<char>(manifest), std::istreambuf_iterator<char>()));
        g_Core->GetDataFileSystem()->GetDataFolders().Add(FixedString<260>(headless->DataPath("Mesh").c_str()));
        g_SkyboxRenderer.Unload();
        stringsWereStarted = g_StringSystem->HasStartedUp();
        if (stringsWereStarted) g_StringSystem->ShutDown();
        headless->LoadRegistry();
        g_StringSystem->StartUp();
        startedUp = TheGame()->Startup();
    }
    ~SampleAIGame() {
        if (TheGame()->m_IsGameCreated) TheGame()->ReleaseGame(false);
        if (TheGame()->IsStartedUp()) TheGame()->Shutdown();
        headless.reset();
        g_MeshSystem->ReleaseAllMeshes();
        if (g_StringSystem->HasStartedUp()) g_StringSystem->ShutDown();
        if (stringsWereStarted) g_StringSystem->StartUp();
        g_Settings->SetBool(kWatchedFilesSetting, wasWatching);
        g_Settings->SetInt(kSettingAutoSaveTickFrequency, autoSaveFrequency);
        g_Settings->SetIsSetup(settingsWereSetUp);
    }
    SampleAIGame(const SampleAIGame&) = delete;
    SampleAIGame& operator=(const SampleAIGame&) = delete;

    bool IsStartedUp() const { return startedUp; }

    // A new game of the seed on the four-player random galaxy.
    bool Start(int seed) {
        if (!startedUp) return false;
        return StartSampleComputerPlayersGame(*TheGame(), seed);
    }
    // The same game played by two locked teams, the game options' team game: teams holds the
    // team index (0 to 9) of each of the four players, as "0011"; false for another text.
    bool StartTeams(int seed, const std::string& teams) {
        if (!startedUp || teams.size() != static_cast<size_t>(kPlayers)) return false;
        GalaxySetup galaxySetup = SampleComputerPlayersGalaxySetup();
        galaxySetup.gameOptions.areTeamsLocked = true;
        PlayerSetup playerSetup = SampleComputerPlayersSetup();
        for (int i = 0; i < kPlayers; ++i) {
            const char team = teams[static_cast<size_t>(i)];
            if (team < '0' || team > '9') return false;
            playerSetup.slots[i].teamIndex = team - '0';
        }
        return g_Game->StartGame(seed, galaxySetup, playerSetup);
    }

    // Ticks until the tick, or until the game is decided.
    void PlayUntil(int tick) {
        while (g_TimeSystem->GetGameTick() < tick && !IsDecided()) {
            const int before = g_TimeSystem->GetGameTick();
            const int step = std::min(100, tick - before);
            headless->RunGlobalGameTicks(step);
            if (g_TimeSystem->GetGameTick() == before) break;
        }
    }
    int Minute() const { return g_TimeSystem->GetGameTick() / kTicksPerMinute; }
    // At most one player left, or a player declared the winner (a side of several players wins
    // together once the last of the other sides is defeated).
    bool IsDecided() const {
        const PlayerSystem& players = *g_Game->GetGalaxy().GetPlayerSystem();
        if (players.CountUndefeatedPlayers() <= 1) return true;
        for (int i = 0; i < kPlayers; ++i) {
            Entity* entity = players.GetPlayer(i);
            const IPlayer* part = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
            if (part != nullptr && part->GetVictoryStatus() == IPlayer::kVictoryStatusWon) return true;
        }
        return false;
    }
    Galaxy& GetGalaxy() { return g_Game->GetGalaxy(); }

    // One player's state as the timeline shows it.
    struct PlayerSample {
        int planets = 0, frigates = 0, capitalShips = 0, titans = 0, starBases = 0, modules = 0;
        int modulesFinished = 0;  // owned modules whose construction is complete
        float credits = 0.0f, metal = 0.0f, crystal = 0.0f;
        int researchLevels = 0;  // levels reached over all subjects
        int shipsLost = 0;       // frigates and capital ships lost
        int capitalShipsBuilt = 0, modulesBuilt = 0;
        int missions = 0;
        bool lost = false;
        bool won = false;
    };
    std::vector<PlayerSample> Sample() {
        std::vector<PlayerSample> samples;
        const PlayerSystem& players = *GetGalaxy().GetPlayerSystem();
        for (int i = 0; i < kPlayers; ++i) {
            PlayerSample sample;
            Entity* entity = players.GetPlayer(i);
            IPlayer* part = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
            if (part != nullptr) {
                const PlayerEntities& owned = part->GetEntities();
                sample.planets = owned.ownedPlanets.Size();
                sample.frigates = owned.ownedFrigates.Size();
                sample.capitalShips = owned.ownedCapitalShips.Size();
                sample.titans = owned.ownedTitans.Size();
                sample.starBases = owned.ownedStarBases.Size();
                sample.modules = owned.ownedPlanetModules.Size();
                for (Entity* module : owned.ownedPlanetModules) {
                    const IBuildOverTime* build = module != nullptr ? module->GetIBuildOverTimePtr() : nullptr;
                    if (build != nullptr && build->IsConstructionFinished()) ++sample.modulesFinished;
                }
                sample.credits = part->GetEconomy().GetResource(Resource::Credits);
                sample.metal = part->GetEconomy().GetResource(Resource::Metal);
                sample.crystal = part->GetEconomy().GetResource(Resource::Crystal);
                for (Entity* subject : part->GetResearch().researchSubjects) {
                    const IResearchSubject* research = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
                    if (research != nullptr) sample.researchLevels += research->m_CurrentLevel;
                }
                const auto& lost = part->GetStats().playerEntityCounts.counts[PlayerEntityCounts::kLost];
                sample.shipsLost = lost[PlayerEntityCountType::AllFrigates] + lost[PlayerEntityCountType::AllCapitalShips];
                const auto& made = part->GetStats().playerEntityCounts.counts[PlayerEntityCounts::kCreated];
                sample.capitalShipsBuilt = made[PlayerEntityCountType::AllCapitalShips];
                sample.modulesBuilt = made[PlayerEntityCountType::AllModules];
                sample.missions = part->GetPlayerAI().missionManagement.GetMissions().Size();
                sample.lost = part->GetVictoryStatus() == IPlayer::kVictoryStatusLost;
                sample.won = part->GetVictoryStatus() == IPlayer::kVictoryStatusWon;
            }
            samples.push_back(sample);
        }
        return samples;
    }
    static std::string TimelineHeader() {
        return "minute player planets frigates capitals titans starbases modules finished credits metal crystal research lost "
               "built-caps built-modules missions\n";
    }
    static std::string TimelineLine(int minute, int player, const PlayerSample& s) {
        char line[256];
        std::snprintf(line, sizeof line, "%6d %6d %7d %8d %8d %6d %9d %7d %8d %7.0f %5.0f %7.0f %8d %4d %10d %13d %8d%s\n",
                      minute, player, s.planets, s.frigates, s.capitalShips, s.titans, s.starBases, s.modules,
                      s.modulesFinished, s.credits,
                      s.metal, s.crystal, s.researchLevels, s.shipsLost, s.capitalShipsBuilt, s.modulesBuilt, s.missions,
                      s.lost ? " (defeated)" : (s.won ? " (won)" : ""));
        return line;
    }

    std::unique_ptr<HeadlessGame> headless = std::make_unique<HeadlessGame>();

private:
    bool settingsWereSetUp = false;
    bool wasWatching = false;
    int autoSaveFrequency = 150;
    bool stringsWereStarted = false;
    bool startedUp = false;
};

}  // namespace Zorv::Testing
