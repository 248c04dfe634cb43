// A game of four computer players on a random galaxy, in the game object's own game on the
// headless harness: one race with frigates it can build, stars and planets from the sample
// definitions on stand-in meshes (planets without resource asteroids, and the buff of a new
// colony), a scenario catalogue of one type of each kind, and a randomizer of one star with
// room for four players, each with a home planet and a few extra ones. The slots are
// computer players styled Aggressive, Defensive, Research and Economic. Shared by the
// determinism test and the benchmark.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/core/exe_stats.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_ai_shared_def.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/player/player_constants.h"
#include "game/session/game.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/galaxy/galaxy_scenario_def.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_entities.h"
#include "game/player/player_entity_count_type.h"
#include "game/player/player_setup.h"
#include "game/player/player_state_parts.h"
#include "game/research/player_research.h"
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

    // A quest of the type lasting two game minutes, with its reward and demanded credits and
    // the ships to destroy, and no constraints.
    static std::string QuestKeys(const char* type, float rewardCredits, float demandedCredits, float kill) {
        char text[768];
        std::snprintf(text, sizeof(text),
                      "entityType \"Quest\"\ntitleStringId \"IDS_QUEST\"\ninfoCardDescStringId \"IDS_QUEST\"\n"
                      "questType \"%s\"\nduration 120.0\nrelationshipDecayRate 0.01\nhappinessChangeForSuccess 4.0\n"
                      "happinessChangeForFailure -3.0\nreward\n\tcredits %f\n\tmetal 0.0\n\tcrystal 0.0\n"
                      "priceDemanded\n\tcredits %f\n\tmetal 0.0\n\tcrystal 0.0\nvalueToKill %f\n"
                      "numReceiverConstraints 0\nnumTargetConstraints 0\nweight 1.0\n",
                      type, static_cast<double>(rewardCredits), static_cast<double>(demandedCredits),
                      static_cast<double>(kill));
        return text;
    }

    AIGame() {
        const char* const noResearch =
            "NumResearchPrerequisites 0\n\tRequiredFactionNameID \"\"\n\tRequiredCompletedResearchSubjects 0";
        const char* const sampleResearch =
            "NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchFrigates\"\n\t\tLevel 1\n"
            "\tRequiredFactionNameID \"\"\n\tRequiredCompletedResearchSubjects 0";
        game.AddTestPlayerDefinition("RaceA", {{"\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 0\n",
                                                "\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 2\n\t\t\tentityDefName \"FrigateA\"\n\t\t\tentityDefName \"ScoutA\"\n"}});
        // A combat frigate and a scout, neither with abilities or squads of definitions the
        // set has not got.
        const std::pair<std::string, std::string> noAbility{"ability:0 \"FrigateAbility\"", "ability:0 \"\""};
        const std::pair<std::string, std::string> noSquad{"squadTypeEntityDef:0 \"SquadFighters\"", "squadTypeEntityDef:0 \"\""};
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{sampleResearch, noResearch}, noAbility, noSquad});
        game.AddSampleDefinition("ScoutA", "Frigate.entity",
                                 {{sampleResearch, noResearch},
                                  noAbility,
                                  noSquad,
                                  {"typeCount 2\nfrigateRoleType \"Lrm\"\nfrigateRoleType \"Envoy\"",
                                   "typeCount 1\nfrigateRoleType \"Scout\""}});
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
        // The missions of the constants' default names: the computer players plan with them.
        for (const char* mission : {"MissionAttackPlanet", "MissionCaptureResources", "MissionCaptureMinorFaction",
                                    "MissionColonize", "MissionDefendFlagship", "MissionBuildStarBase",
                                    "MissionBuildMines", "MissionFosterRelationships", "MissionExplore", "MissionRaid"}) {
            game.AddSampleDefinition(mission, std::string(mission) + ".entity");
        }
        game.AddSampleDefinition("Trigger", "TriggerDefault.entity");
        // Quests the players offer one another: ships to destroy, or credits to hand over.
        game.AddDefinition("QuestKillShipsA", QuestKeys("KillShips", 300.0f, 0.0f, 3.0f));
        game.AddDefinition("QuestGiveCreditsA", QuestKeys("GiveResources", 200.0f, 100.0f, 0.0f));
        // The computer players' names.
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 3\n"
                           "StringInfo\n\tID \"IDS_AINAME_TECH0\"\n\tValue \"Ada\"\n"
                           "StringInfo\n\tID \"IDS_AINAME_TECH1\"\n\tValue \"Brin\"\n"
                           "StringInfo\n\tID \"IDS_QUEST\"\n\tValue \"A quest\"\n");
        startedStrings = g_StringSystem != nullptr && g_StringSystem->StartUp();
        // Stand-in meshes before the registry makes its dummies.
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        // The frigates' dummies make their weapons while the registry loads, of the weapon
        // definition the constants name (the start-up reads the constants first); the names
        // the game itself is served stay as they were.
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        MiscEntityDefNames loadNames;
        loadNames.weaponDefName = EntityDefName(u"WeaponDefault");
        const MiscEntityDefNames* served = &GetMiscEntityDefNames();
        SetMiscEntityDefNames(&loadNames);
        game.LoadRegistry();
        SetMiscEntityDefNames(served);
        // Loyal planets, so that a colony's periodic step keeps it with its owner.
        planetRules.baseAllegianceAtDistance.assign(11, 0.8f);
        SetPlanetRuleConstants(&planetRules);
        previousCatalogue = *TheGame()->galaxyScenarioDef;
        *TheGame()->galaxyScenarioDef = MakeOneStarOnePlanetCatalogue();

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
        // Spending weights of each style (BuildShip … BuildMines in the table's order).
        previousAIShared = g_GameplayConstants->playerAISharedDef;
        static constexpr int kWeights[kPlayers][PlayerAISpendingType::Count] = {
            {6, 3, 2, 1, 2, 0, 1, 1, 0, 1, 3, 1, 1},   // Aggressive
            {3, 5, 2, 1, 2, 0, 1, 2, 1, 1, 1, 3, 2},   // Defensive
            {3, 2, 2, 4, 5, 1, 1, 1, 1, 1, 1, 1, 1},   // Research
            {3, 1, 5, 1, 2, 1, 3, 2, 1, 3, 1, 1, 1}};  // Economic
        for (int i = 0; i < kPlayers; ++i) {
            for (int type = 0; type < PlayerAISpendingType::Count; ++type) {
                g_GameplayConstants->playerAISharedDef.tables[styles[i]].weights[type] = kWeights[i][type];
            }
        }
        // The mission definitions by the constants' names.
        previousMiscNames = g_GameplayConstants->miscEntityDefNames;
        for (int i = 2; i <= 11; ++i) {
            g_GameplayConstants->miscEntityDefNames.names[i] =
                EntityDefName(GameplayConstantsSystem::MiscEntityDefNames::kDefaults[i]);
        }
        // A diplomacy of the sample game's values, with the two quests.
        previousDiplomacy = g_GameplayConstants->playerDiplomacyAIDef;
        PlayerDiplomacyAIDef& diplomacy = g_GameplayConstants->playerDiplomacyAIDef;
        for (int t = 0; t < AllianceType::Count; ++t) {
            diplomacy.breakRelationshipThreshold[t] = -5.0f;
            diplomacy.relationshipRequirement[t] = 5.0f;
            diplomacy.breakRelationshipPenalty[t] = -5.0f;
        }
        for (int i = 0; i < RelationshipLevel::Count; ++i) {
            diplomacy.flavorTextLevel[i] = -20.0f + 5.0f * static_cast<float>(i);
            diplomacy.relationshipLevelMissionBonus[i] = 0.5f * static_cast<float>(i);
        }
        diplomacy.timeBetweenTreatyOffers = 120.0f;
        diplomacy.timeBetweenQuests = 120.0f;
        diplomacy.maxRelationship = 40.0f;
        diplomacy.rejectMissionsPenalty = 2.0f;
        diplomacy.rejectMissionsMin = -10.0f;
        diplomacy.militaryActionsMin = -10.0f;
        diplomacy.militaryActionsMax = 10.0f;
        diplomacy.militaryPresenceMin = -5.0f;
        diplomacy.militaryPresenceMax = 5.0f;
        diplomacy.aggressivenessModifierMin = -10.0f;
        diplomacy.aggressivenessModifierMax = 10.0f;
        diplomacy.aggressivenessModifierIncrement = 0.5f;
        diplomacy.aiBonusMax = 5.0f;
        diplomacy.aiBonusRate = 0.01f;
        diplomacy.questLevelInfos[QuestType::KillShips].questDefNames = {EntityDefName(u"QuestKillShipsA")};
        diplomacy.questLevelInfos[QuestType::GiveResources].questDefNames = {EntityDefName(u"QuestGiveCreditsA")};
        previousGenerator = GetGalaxyGenerator();
        SetGalaxyGenerator(&GalaxyGenerator::GetGalaxyCreationHook());
        settingsWereSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 100);
        g_Settings->SetInt(kSettingCalculateCheckSumDetail, 3);
        g_Settings->SetBool(kSettingIsAutoSaveOn, false);
    }
    ~AIGame() {
        Stop();
        SetGalaxyGenerator(previousGenerator);
        g_GameplayConstants->playerAISharedDef = previousAIShared;
        g_GameplayConstants->miscEntityDefNames = previousMiscNames;
        g_GameplayConstants->playerDiplomacyAIDef = previousDiplomacy;
        SetPlanetRuleConstants(nullptr);
        g_MeshSystem = previousMeshes;
        if (startedStrings) g_StringSystem->ShutDown();
        *TheGame()->galaxyScenarioDef = previousCatalogue;
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(settingsWereSetUp);
    }
    AIGame(const AIGame&) = delete;
    AIGame& operator=(const AIGame&) = delete;

    // A new game of the seed, or the named save of that game.
    bool Start(int seed) {
        started = g_Game->StartGame(seed, galaxySetup, playerSetup);
        return started;
    }
    bool StartFromSave(int seed, const Char* saveName, int saveType = GameSaveType::SinglePlayer) {
        GalaxySetup fromSave;
        fromSave.savedGameType = saveType;
        fromSave.savedGameFileName = saveName;
        started = g_Game->StartGame(seed, fromSave, playerSetup);
        return started;
    }
    void Stop() {
        if (started && TheGame()->m_IsGameCreated) g_Game->ReleaseGame(false);
        started = false;
        meshes.ReleaseAllMeshes();
    }
    // Ticks until the tick (exclusive), until at most one player is left or until no tick
    // runs any more (a playback at its end); the checksums of every 100th tick are noted.
    void PlayUntil(int until, TickSums& sums) {
        while (g_TimeSystem->GetGameTick() < until && !IsDecided()) {
            const int tick = g_TimeSystem->GetGameTick();
            const std::vector<int32_t> one = game.RunGlobalGameTicks(1);
            if (g_TimeSystem->GetGameTick() == tick) break;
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
    bool settingsWereSetUp = false;
    PlayerAISharedDef previousAIShared;
    bool startedStrings = false;
    GameplayConstantsSystem::MiscEntityDefNames previousMiscNames;
    PlayerDiplomacyAIDef previousDiplomacy;
    bool started = false;
};

}  // namespace Zorv::Testing
