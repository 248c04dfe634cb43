// A game of four computer players on a random galaxy, in the game object's own game on the
// headless harness: one race with frigates it can build, stars and planets from the sample
// definitions on stand-in meshes (planets without resource asteroids, and the buff of a new
// colony), a scenario catalogue of one type of each kind, and a randomizer of one star with
// room for four players, each with a home planet and a few extra ones. The slots are
// computer players styled Aggressive, Defensive, Research and Economic. Shared by the
// determinism test and the benchmark.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/core/exe_stats.h"
#include "game/session/game.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/galaxy/galaxy_scenario_def.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/sample_definition_edits.h"
#include "support/scenario_fixtures.h"

namespace Zorv::Testing {

class AIGame {
public:
    static constexpr int kPlayers = 4;
    // The checksum of every 100th tick, by tick.
    using TickSums = std::map<int, int32_t>;

    AIGame() {
        const char* const noResearch =
            "NumResearchPrerequisites 0\n\tRequiredFactionNameID \"\"\n\tRequiredCompletedResearchSubjects 0";
        const char* const sampleResearch =
            "NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchFrigates\"\n\t\tLevel 1\n"
            "\tRequiredFactionNameID \"\"\n\tRequiredCompletedResearchSubjects 0";
        game.AddTestPlayerDefinition("RaceA", {{"\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 0\n",
                                                "\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 1\n\t\t\tentityDefName \"FrigateA\"\n"}});
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{sampleResearch, noResearch}});
        game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition(
            "PlanetA", "Planet.entity",
            {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
             {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
             // No resource asteroids: the race builds no extractors, and the asteroids would
             // want definitions of their own and of the neutral extractors.
             {"totalMaxResourceAsteroids 6", "totalMaxResourceAsteroids 0"},
             {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
             {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus \"PlanetBonusCrystalCaves\"",
              "possibleRandomPlanetBonusesCount 0"}});
        // The buff every new colony gets, here one that does nothing.
        game.AddDefinition("BuffRecentlyColonized", kQuietBuffKeys);
        game.AddSampleDefinition("PlanetConnection", "PlanetConnectionDefault.entity");
        game.AddSampleDefinition("Trigger", "TriggerDefault.entity");
        game.LoadRegistry();
        // Loyal planets, so that a colony's periodic step keeps it with its owner.
        planetRules.baseAllegianceAtDistance.assign(11, 0.8f);
        SetPlanetRuleConstants(&planetRules);
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        previousCatalogue = *g_Game->galaxyScenarioDef;
        *g_Game->galaxyScenarioDef = MakeOneStarOnePlanetCatalogue();

        galaxySetup.useRandomScenario = true;
        GalaxyScenario& scenario = galaxySetup.randomScenario;
        scenario.useRandomGenerator = true;
        scenario.galaxyWidth = 1000.0f;
        scenario.galaxyHeight = 1000.0f;
        scenario.metersPerGalaxyUnit = 100.0f;
        GalaxyScenarioRandomizer::Params& params = scenario.randomizerParams;
        params.starPosOffsetRange.minPercentage = 1.25f;
        params.starPosOffsetRange.maxPercentage = 1.75f;
        GalaxyScenarioRandomizer::PlayerParams& player = params.playerParams;
        player.startingCredits = 3000;
        player.startingMetal = 800;
        player.startingCrystal = 300;
        player.homePlanetType = u"Terran";
        player.homePlanetStarRadiusRange.minPercentage = 0.5f;
        player.homePlanetStarRadiusRange.maxPercentage = 0.75f;
        player.areExtraPlanetsColonized = false;
        player.extraPlanetsMaxRadius = 3000.0f;
        player.extraPlanetsRadiusRange.minPercentage = 0.25f;
        player.extraPlanetsRadiusRange.maxPercentage = 1.0f;
        GalaxyScenarioRandomizer::PlanetGroup extra;
        extra.minCount = 1;
        extra.maxCount = 2;
        extra.planetTypeNames.Add(FixedString<256>(u"Terran"));
        player.extraPlanetGroups.Add(extra);
        GalaxyScenarioRandomizer::StarParams sunParams;
        sunParams.type = u"Star";
        sunParams.radius = 20000.0f;
        sunParams.connectionStarRadiusRange = 0.5f;
        sunParams.connectionChance = 0.0f;
        sunParams.maxPlayerCount = kPlayers;
        params.stars.Add(sunParams);
        galaxySetup.gameOptions.useQuickStart = false;
        // The race has no flagship: a game is won by conquest.
        galaxySetup.gameOptions.flagshipVictoryEnabled = false;

        const int styles[kPlayers] = {PlayerAIStyle::Aggressive, PlayerAIStyle::Defensive, PlayerAIStyle::Research,
                                      PlayerAIStyle::Economic};
        playerSetup.type = PlayerSetupType::SinglePlayerNewGame;
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            PlayerSetupSlot& slot = playerSetup.slots[i];
            slot.status = i < kPlayers ? PlayerSetupSlotStatus::AI : PlayerSetupSlotStatus::Closed;
            slot.actualRace = EntityDefName(u"RaceA");
            slot.raceIfNotRandom = EntityDefName(u"RaceA");
            slot.isRaceRandom = false;
            slot.teamIndex = i;
            if (i < kPlayers) {
                slot.aiStyle = styles[i];
                slot.aiDifficulty = PlayerAIDifficulty::Medium;
            }
        }
        previousGenerator = GetGalaxyGenerator();
        SetGalaxyGenerator(&GalaxyGenerator::GetGalaxyCreationHook());
        g_Settings->SetIsSetup(true);
        g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 100);
        g_Settings->SetInt(kSettingCalculateCheckSumDetail, 3);
        g_Settings->SetBool(kSettingIsAutoSaveOn, false);
    }
    ~AIGame() {
        Stop();
        SetGalaxyGenerator(previousGenerator);
        SetPlanetRuleConstants(nullptr);
        g_MeshSystem = previousMeshes;
        *g_Game->galaxyScenarioDef = previousCatalogue;
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(false);
    }
    AIGame(const AIGame&) = delete;
    AIGame& operator=(const AIGame&) = delete;

    // A new game of the seed, or the named save of that game.
    bool Start(int seed) {
        started = g_Game->StartGame(seed, galaxySetup, playerSetup);
        return started;
    }
    bool StartFromSave(int seed, const Char* saveName) {
        GalaxySetup fromSave;
        fromSave.savedGameType = GameSaveType::SinglePlayer;
        fromSave.savedGameFileName = saveName;
        started = g_Game->StartGame(seed, fromSave, playerSetup);
        return started;
    }
    void Stop() {
        if (started && g_Game->m_IsGameCreated) g_Game->ReleaseGame(false);
        started = false;
        meshes.ReleaseAllMeshes();
    }
    // Ticks until the tick (exclusive) or until at most one player is left; the checksums of
    // every 100th tick are noted.
    void PlayUntil(int until, TickSums& sums) {
        while (g_TimeSystem->GetGameTick() < until && !IsDecided()) {
            const int tick = g_TimeSystem->GetGameTick();
            const std::vector<int32_t> one = game.RunGlobalGameTicks(1);
            if (tick % 100 == 0) sums[tick] = one.back();
        }
    }
    bool IsDecided() const { return g_Game->GetGalaxy().GetPlayerSystem()->CountUndefeatedPlayers() <= 1; }
    Galaxy& GetGalaxy() { return g_Game->GetGalaxy(); }

    HeadlessGame game;
    GalaxySetup galaxySetup;
    PlayerSetup playerSetup;
    MeshSystem meshes;
    PlanetRuleConstants planetRules;

private:
    MeshSystem* previousMeshes = nullptr;
    GalaxyScenarioDef previousCatalogue;
    IGalaxyGenerator* previousGenerator = nullptr;
    bool started = false;
};

}  // namespace Zorv::Testing
