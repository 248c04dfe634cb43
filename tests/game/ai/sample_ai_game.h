// The sample game (samples/game, or the copy SetSampleGameFolder names) played by computer players of
// the four styles in turn (Aggressive, Defensive, Research, Economic), the two races in turn,
// on the random galaxy the generator builds for their number (four by default): the data
// folder copied into the headless harness as the program would find it, the program's own
// game object started on it. Shared by the minute-20 test and the benchmark that plays it to
// the victory.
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
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_alliance.h"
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
        stringsWereStarted = g_StringSystem->HasStartedUp();
        std::error_code error;
        if (!fs::is_regular_file(samples / "entity.manifest", error)) return;
        fs::copy(samples, headless->GetFolder().Path() / "Data",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ifstream manifest(samples / "entity.manifest", std::ios::binary);
        headless->WriteManifestText(
            std::string(std::istreambuf_iterator<char>(manifest), std::istreambuf_iterator<char>()));
        g_Core->GetDataFileSystem()->GetDataFolders().Add(FixedString<260>(headless->DataPath("Mesh").c_str()));
        g_SkyboxRenderer.Unload();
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
    // The number of players of the game started last (four before any).
    int Players() const { return playerCount; }

    // A new game of the seed on the random galaxy of that many players (2 to 6), every player
    // for itself; false for another count.
    bool Start(int seed, int count = kPlayers) {
        if (!startedUp || count < kSampleGalaxyMinPlayers || count > kSampleGalaxyMaxPlayers) return false;
        playerCount = count;
        return StartSampleComputerPlayersGame(*TheGame(), seed, count);
    }
    // A new game of the seed on the scenario of that name, as the game's setup offers it: a
    // scenario "galaxy.manifest" lists (browsable, with the players of one of the built-in
    // sizes), with as many computer players as it has normal players. False with the reason in
    // `why` when the data offer no such scenario or the game refused it.
    bool StartScenario(int seed, const std::u16string& name, std::string& why) {
        if (!startedUp) {
            why = "the game did not start up from its data";
            return false;
        }
        int location = GalaxyScenarioFileLocation::Invalid;
        for (int size = GalaxyScenarioFileLocation::BuiltInSmall; size <= GalaxyScenarioFileLocation::BuiltInLarge; ++size) {
            DynamicVector<FixedString<260>> names;
            GalaxyScenarioFileSystem::GetScenarioFileNames(names, size);
            for (const FixedString<260>& offered : names) {
                if (name == offered.CStr()) location = size;
            }
        }
        if (location == GalaxyScenarioFileLocation::Invalid &&
            GalaxyScenarioFileSystem::DoesScenarioFileExist(name.c_str(), GalaxyScenarioFileLocation::BuiltInMedium)) {
            // Its file is there: say what keeps the setup from offering it.
            GalaxyScenario scenario;
            GalaxyScenarioFileSystem::LoadScenarioFile(scenario, name.c_str(), GalaxyScenarioFileLocation::BuiltInMedium);
            const std::string file = "Galaxy/" + StringConvert::ToUtf8(name) + ".galaxy";
            const int count = scenario.GetNormalPlayerCount();
            if (!scenario.isBrowsable) {
                why = file + " is not offered: it does not say \"isBrowsable TRUE\"";
            } else if (count < 1 || count > PlayerSetup::MaxNormalPlayerCount) {
                why = file + " is not offered: it has " + std::to_string(count) + " normal players (1 to 10 are offered)";
            } else {
                why = file + " is not offered: galaxy.manifest does not list \"" + StringConvert::ToUtf8(name) +
                      "\" within its fileCount";
            }
            return false;
        }
        if (location == GalaxyScenarioFileLocation::Invalid) {
            why = "the game's setup offers no scenario \"" + StringConvert::ToUtf8(name) +
                  "\": it offers the scenarios galaxy.manifest lists (fileName, without \".galaxy\") whose file in "
                  "Galaxy/ has \"isBrowsable TRUE\" and 1 to 10 normal players";
            return false;
        }
        GalaxyScenario scenario;
        GalaxyScenarioFileSystem::LoadScenarioFile(scenario, name.c_str(), location);
        const int count = scenario.GetNormalPlayerCount();
        if (count < 1 || count > PlayerSetup::MaxNormalPlayerCount) {
            why = "the scenario \"" + StringConvert::ToUtf8(name) + "\" has " + std::to_string(count) + " normal players";
            return false;
        }
        GalaxySetup galaxySetup = SampleComputerPlayersGalaxySetup(count);
        galaxySetup.scenarioFileName = name.c_str();
        galaxySetup.scenarioFileLocation = location;
        playerCount = count;
        if (!g_Game->StartGame(seed, galaxySetup, SampleComputerPlayersSetup(count))) {
            why = "the game refused to start on the scenario \"" + StringConvert::ToUtf8(name) + "\"";
            return false;
        }
        return true;
    }
    // The same game played by locked teams, the game options' team game: teams holds the team
    // index (0 to 9) of each player, as "0011" for four; false for another text.
    bool StartTeams(int seed, const std::string& teams) {
        const int count = static_cast<int>(teams.size());
        if (!startedUp || count < kSampleGalaxyMinPlayers || count > kSampleGalaxyMaxPlayers) return false;
        GalaxySetup galaxySetup = SampleComputerPlayersGalaxySetup(count);
        galaxySetup.gameOptions.areTeamsLocked = true;
        PlayerSetup playerSetup = SampleComputerPlayersSetup(count);
        for (int i = 0; i < count; ++i) {
            const char team = teams[static_cast<size_t>(i)];
            if (team < '0' || team > '9') return false;
            playerSetup.slots[i].teamIndex = team - '0';
        }
        playerCount = count;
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
        for (int i = 0; i < playerCount; ++i) {
            Entity* entity = players.GetPlayer(i);
            const IPlayer* part = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
            if (part != nullptr && part->GetVictoryStatus() == IPlayer::kVictoryStatusWon) return true;
        }
        return false;
    }
    Galaxy& GetGalaxy() { return g_Game->GetGalaxy(); }

    // One player's state as the timeline shows it.
    struct PlayerSample {
        int maxPlanets = 0;  // the most planets it has owned at once
        int planets = 0, frigates = 0, capitalShips = 0, titans = 0, starBases = 0, modules = 0;
        int modulesFinished = 0;  // owned modules whose construction is complete
        float credits = 0.0f, metal = 0.0f, crystal = 0.0f;
        int researchLevels = 0;  // levels reached over all subjects
        int shipsLost = 0;       // frigates and capital ships lost
        int capitalShipsBuilt = 0, modulesBuilt = 0;
        int missions = 0;
        float supplyUsed = 0.0f, supplyLimit = 0.0f;
        int capitalSlotsUsed = 0, capitalSlotsLimit = 0;
        int alliances = 0;               // alliances of every kind held both ways with another player
        bool hasRoomForFrigate = false;  // the supply left takes the race's first light frigate
        bool lost = false;
        bool won = false;
    };
    std::vector<PlayerSample> Sample() {
        std::vector<PlayerSample> samples;
        const PlayerSystem& players = *GetGalaxy().GetPlayerSystem();
        for (int i = 0; i < playerCount; ++i) {
            PlayerSample sample;
            Entity* entity = players.GetPlayer(i);
            IPlayer* part = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
            if (part != nullptr) {
                const PlayerEntities& owned = part->GetEntities();
                sample.planets = owned.ownedPlanets.Size();
                sample.maxPlanets = owned.maxOwnedPlanetsCount;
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
                const PlayerEconomyShipSlots& slots = part->GetEconomy().shipSlots;
                sample.supplyUsed = slots.supplySlotsUsedByFrigates + slots.supplySlotsUsedByCapitalShips +
                                    slots.supplySlotsUsedByTitans;
                sample.supplyLimit = slots.maxSupplySlots;
                sample.capitalSlotsUsed = slots.usedCapitalShipSlots;
                sample.capitalSlotsLimit = slots.maxCapitalShipSlots;
                const IPlayerDef* race = part->GetPlayerDef();
                if (race != nullptr) {
                    const auto& light = race->entities.frigateInfo.frigatesByRoleType[FrigateRoleType::Light];
                    if (!light.IsEmpty()) {
                        const ShipDefinitionValues values = GetShipDefinitionValues(*light.ConstBegin(), ShipKind::Frigate);
                        sample.hasRoomForFrigate = values.found && sample.supplyLimit - sample.supplyUsed >= values.slotCount;
                    }
                }
                for (int j = 0; j < PlayerSetup::MaxNormalPlayerCount; ++j) {
                    Entity* otherEntity = j != i ? players.GetPlayer(j) : nullptr;
                    const IPlayer* other = otherEntity != nullptr ? otherEntity->GetIPlayerPtr() : nullptr;
                    if (other == nullptr || j >= part->GetAlliance().GetPlayerCount() ||
                        i >= other->GetAlliance().GetPlayerCount()) {
                        continue;
                    }
                    for (int t = 0; t < AllianceType::Count; ++t) {
                        if (part->GetAlliance().GetAllianceStatus(j, t).isAllied &&
                            other->GetAlliance().GetAllianceStatus(i, t).isAllied) {
                            ++sample.alliances;
                        }
                    }
                }
                sample.lost = part->GetVictoryStatus() == IPlayer::kVictoryStatusLost;
                sample.won = part->GetVictoryStatus() == IPlayer::kVictoryStatusWon;
            }
            samples.push_back(sample);
        }
        return samples;
    }
    static std::string TimelineHeader() {
        return "minute player planets frigates capitals titans starbases modules finished credits metal crystal research lost "
               "built-caps built-modules missions supply caps treaties\n";
    }
    static std::string TimelineLine(int minute, int player, const PlayerSample& s) {
        char line[320];
        char supply[32];
        std::snprintf(supply, sizeof supply, "%.0f/%.0f", static_cast<double>(s.supplyUsed), static_cast<double>(s.supplyLimit));
        char caps[24];
        std::snprintf(caps, sizeof caps, "%d/%d", s.capitalSlotsUsed, s.capitalSlotsLimit);
        std::snprintf(line, sizeof line,
                      "%6d %6d %7d %8d %8d %6d %9d %7d %8d %7.0f %5.0f %7.0f %8d %4d %10d %13d %8d %9s %5s %8d%s\n", minute,
                      player, s.planets, s.frigates, s.capitalShips, s.titans, s.starBases, s.modules, s.modulesFinished,
                      s.credits, s.metal, s.crystal, s.researchLevels, s.shipsLost, s.capitalShipsBuilt, s.modulesBuilt,
                      s.missions, supply, caps, s.alliances, s.lost ? " (defeated)" : (s.won ? " (won)" : ""));
        return line;
    }

    std::unique_ptr<HeadlessGame> headless = std::make_unique<HeadlessGame>();

private:
    bool settingsWereSetUp = false;
    bool wasWatching = false;
    int autoSaveFrequency = 150;
    bool stringsWereStarted = false;
    bool startedUp = false;
    int playerCount = kPlayers;
};

}  // namespace Zorv::Testing
