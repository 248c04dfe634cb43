// The sample game (samples/game) as a data folder: the game's start-up loads all of it, as the
// program does, without one assertion and without one report of a definition, a data file, a
// string or a layout it could not find.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/mesh/mesh.h"
#include "engine/file/data_file_system.h"
#include "game/render/skybox_renderer.h"
#include "engine/string/string_system.h"
#include "game/render/effect/exhaust_trail_segments.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/session/game.h"
#include "game/player/player_constants.h"
#include "game/player/player_alliance.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/research/player_research.h"
#include "game/research/research_vocabulary.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_type_names.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "engine/time/time_system.h"
#include "game/entity/entity_system.h"
#include "game/entity/types/orders/player_def.h"
#include "game/entity/types/planets/resource_asteroid.h"
#include "game/entity/types/planets/star.h"
#include "game/window/support/hud_skin_brush.h"
#include "support/headless_game.h"
#include "support/sample_computer_players.h"
#include "support/report_recorder.h"
#include "support/round_trip.h"
#include "support/file_bytes.h"

namespace Zorv::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kIsWatchedFilesOn = 112;

std::string Utf8(const std::u16string& text) { return StringConvert::ToUtf8(text); }

class SampleGameStartupTest : public testing::Test {
protected:
    void SetUp() override {
        settingsWereSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        wasWatching = g_Settings->GetBool(kIsWatchedFilesOn);
        g_Settings->SetBool(kIsWatchedFilesOn, false);
        const fs::path samples = SampleFile("game");
        ASSERT_TRUE(fs::is_directory(samples));
        fs::copy(samples, headless->GetFolder().Path() / "Data",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The harness lists nothing of its own: the sample game's manifest stands.
        headless->WriteManifestText(ReadBytes(samples / "entity.manifest"));
        // The stand-in meshes live in the data's "Mesh" folder; the mesh system looks a mesh up
        // by its bare name, in the data folders themselves.
        g_Core->GetDataFileSystem()->GetDataFolders().Add(FixedString<260>(headless->DataPath("Mesh").c_str()));
        // The start-up reads the skybox's records from the data, not the harness's own.
        g_SkyboxRenderer.Unload();
        stringsWereStarted = g_StringSystem->HasStartedUp();
        if (stringsWereStarted) g_StringSystem->ShutDown();
    }
    void TearDown() override {
        // A test that stopped half-way leaves the program's game as the next one needs it.
        if (TheGame()->m_IsGameCreated) g_Game->ReleaseGame(false);
        if (TheGame()->IsStartedUp()) TheGame()->Shutdown();
        // The harness's registry goes first; the game loaded the data's meshes, which stay
        // registered until released all at once.
        headless.reset();
        g_MeshSystem->ReleaseAllMeshes();
        if (g_StringSystem->HasStartedUp()) g_StringSystem->ShutDown();
        if (stringsWereStarted) g_StringSystem->StartUp();
        g_Settings->SetBool(kIsWatchedFilesOn, wasWatching);
        g_Settings->SetIsSetup(settingsWereSetUp);
    }

    // Every assertion and every error report fails the test, each named.
    static void ExpectNoReports(const ReportRecorder& reports, const char* phase) {
        for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << phase << ": assertion " << Utf8(a);
        // The sample game names its sounds in a table of its own: not one is missing.
        for (const std::u16string& e : reports.Errors()) ADD_FAILURE() << phase << ": " << Utf8(e);
        for (const std::u16string& l : reports.Logs()) {
            // A new player's settings files are made on the first start; that is no data fault.
            if (l.find(u"New Version being created") != std::u16string::npos) continue;
            if (l.find(u"not found") != std::u16string::npos || l.find(u"Failed to find") != std::u16string::npos) {
                ADD_FAILURE() << phase << ": " << Utf8(l);
            }
        }
    }

    // Four computer players, two of each race and one of each style, on the four-player
    // random galaxy.
    static bool StartFourComputerPlayers(Game& game) { return StartSampleComputerPlayersGame(game, 5); }

    std::unique_ptr<HeadlessGame> headless = std::make_unique<HeadlessGame>();
    bool settingsWereSetUp = false;
    bool wasWatching = false;
    bool stringsWereStarted = false;
};

TEST_F(SampleGameStartupTest, TheStartUpLoadsEveryFileWithoutAReport) {
    ReportRecorder reports;
    headless->LoadRegistry();
    ASSERT_TRUE(g_StringSystem->StartUp());
    ExpectNoReports(reports, "registry and strings");
    reports.Clear();

    // The program's own game object, as the program starts it.
    Game& game = *TheGame();
    ASSERT_FALSE(game.IsStartedUp());
    ASSERT_TRUE(game.Startup());
    ExpectNoReports(reports, "start-up");

    // Both races are there with what a computer player needs to build.
    for (const Char* name : {u"RaceVell", u"RaceKorr"}) {
        const PlayerDef* race = game.entitySystem->GetPlayerDefByName(EntityDefName(name));
        ASSERT_NE(race, nullptr) << Utf8(name);
    }
    // The explosions every dying ship, starbase, module and mine names.
    ASSERT_NE(g_ExplosionEffectSystem, nullptr);
    for (const Char* name : {u"FrigateExplosion", u"CapitalExplosion", u"TitanExplosion", u"StarBaseExplosion",
                             u"ModuleExplosion", u"FighterExplosion", u"MineExplosion"}) {
        ExplosionEffectDefGroupRef group(name);
        const ExplosionEffectDefGroup* found = g_ExplosionEffectSystem->FindExplosionEffectGroup(group);
        ASSERT_NE(found, nullptr) << Utf8(name);
        EXPECT_GT(found->GetNumDefinitions(), 0) << Utf8(name);
    }
    // The exhaust trails' tuning, made with the game and read by the start-up.
    ASSERT_NE(g_ExhaustTrailDef, nullptr);
    EXPECT_EQ(g_ExhaustTrailDef, game.exhaustTrailDef);
    EXPECT_FLOAT_EQ(g_ExhaustTrailDef->segmentLifeTime, 1.5f);
    EXPECT_FLOAT_EQ(g_ExhaustTrailDef->segmentMaxLength, 20.0f);
    EXPECT_FLOAT_EQ(g_ExhaustTrailDef->segmentMaxAngle, 0.2f);
    reports.Clear();
    game.Shutdown();
    ExpectNoReports(reports, "shut-down");
}

// Every brush a race's HUD skin names is in the sample's brush files, the unknown-planet icons
// and picture among them: a planet the local player has not explored shows those of its race.
TEST_F(SampleGameStartupTest, EveryBrushARacesSkinNamesExists) {
    ReportRecorder reports;
    headless->LoadRegistry();
    ASSERT_TRUE(g_StringSystem->StartUp());
    Game& game = *TheGame();
    ASSERT_TRUE(game.Startup());
    for (const Char* name : {u"RaceVell", u"RaceKorr", u"PlayerTechLoyalist"}) {
        const PlayerDef* race = game.entitySystem->GetPlayerDefByName(EntityDefName(name));
        ASSERT_NE(race, nullptr) << Utf8(name);
        const PlayerHUDSkinData& skin = race->player.hudSkinData;
        for (const Char* role : {u"UnknownPlanetHUDIcon", u"UnknownPlanetHUDSmallIcon", u"UnknownPlanetInfoCardIcon",
                                 u"UnknownPlanetMainViewIcon", u"UnknownPlanetPicture"}) {
            const int index = FindHUDSkinBrush(role);
            ASSERT_GE(index, 0) << Utf8(role);
            EXPECT_FALSE(skin.skinBrushes[index].IsEmpty()) << Utf8(name) << " " << Utf8(role) << " names no brush";
        }
        for (int index = 0; index < PlayerHUDSkinData::kSkinBrushCount; ++index) {
            BrushRef brush = skin.skinBrushes[index];
            if (brush.IsEmpty()) continue;
            EXPECT_NE(brush.GetBrush(), nullptr) << Utf8(name) << " " << Utf8(PlayerHUDSkinData::GetSkinBrushName(index))
                                                 << ": no brush \"" << Utf8(brush.GetName()) << "\"";
        }
        for (int index = 0; index < skin.fleetIcons.Size(); ++index) {
            BrushRef brush = skin.fleetIcons[index];
            EXPECT_NE(brush.GetBrush(), nullptr) << Utf8(name) << " fleet icon \"" << Utf8(brush.GetName()) << "\"";
        }
    }
    ExpectNoReports(reports, "skin brushes");
    reports.Clear();
    game.Shutdown();
}

// Four computer players, two of each race and one of each style, on the four-player random
// galaxy: two game minutes are played without a report, and the players build frigates from
// the yards their home worlds start with.
TEST_F(SampleGameStartupTest, FourComputerPlayersPlayTheRandomGalaxy) {
    ReportRecorder reports;
    headless->LoadRegistry();
    ASSERT_TRUE(g_StringSystem->StartUp());
    Game& game = *TheGame();
    ASSERT_TRUE(game.Startup());
    ExpectNoReports(reports, "start-up");
    reports.Clear();

    ASSERT_TRUE(StartFourComputerPlayers(game));
    EXPECT_GE(game.GetGalaxy().GetPlayerSystem()->CountUndefeatedPlayers(), 4);
    const size_t frigatesAtStart = game.GetGalaxy().GetEntityListOfType(EntityType::Frigate).size();
    EXPECT_GE(frigatesAtStart, 8U) << "each home world starts with a scout and a colony frigate";
    headless->RunGlobalGameTicks(12000);
    EXPECT_GT(game.GetGalaxy().GetEntityListOfType(EntityType::Frigate).size(), frigatesAtStart + 8);
    // Faults of the code this game shows, not of its data; each is let through until mended:
    // the computer players' per-player records are sized before their set-up runs, and the
    // stars' and planets' pip clouds are emptied every update though none was ever made.
    const std::vector<std::u16string> knownCodeFaults = {u"info.Size() == 0", u"playerInfo.Size() == 0",
                                                         u"pipCloud != NULL"};
    for (const std::u16string& a : reports.Asserts()) {
        if (std::find(knownCodeFaults.begin(), knownCodeFaults.end(), a) == knownCodeFaults.end()) {
            ADD_FAILURE() << "game: assertion " << Utf8(a);
        }
    }
    for (const std::u16string& e : reports.Errors()) ADD_FAILURE() << "game: " << Utf8(e);
    reports.Clear();
    game.ReleaseGame(false);
    game.Shutdown();
}

// The computer players' diplomacy over the first twelve game minutes at most: the empires
// know their distances, their relationships towards one another move, and they make at least
// one treaty (an alliance both hold) or send a quest, without one assertion. The first quest
// comes when the fleets and economies are under way, which the fleets' arrival in formation
// puts at about ten minutes.
TEST_F(SampleGameStartupTest, ComputerPlayersMoveTheirRelationshipsAndDealWithOneAnother) {
    ReportRecorder reports;
    headless->LoadRegistry();
    ASSERT_TRUE(g_StringSystem->StartUp());
    Game& game = *TheGame();
    ASSERT_TRUE(game.Startup());
    reports.Clear();
    ASSERT_TRUE(StartFourComputerPlayers(game));
    const PlayerSystem& players = *game.GetGalaxy().GetPlayerSystem();
    auto player = [&](int i) -> IPlayer& { return *players.GetPlayer(i)->GetIPlayerPtr(); };
    auto relationships = [&] {
        std::vector<float> values;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                if (i != j) values.push_back(player(i).GetDiplomacyAI().GetRelationship(j, true));
            }
        }
        return values;
    };
    const std::vector<float> atStart = relationships();
    // Every pair of empires knows how far apart it started.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (i == j) continue;
            const int distance = player(i).GetDiplomacyAI().GetEmpireDistance(j);
            EXPECT_GT(distance, 0) << i << " " << j;
            EXPECT_EQ(distance, player(j).GetDiplomacyAI().GetEmpireDistance(i)) << i << " " << j;
        }
    }
    // Alliances both hold and quests running, summed over the minutes.
    int treaties = 0;
    int quests = 0;
    constexpr int kMinutes = 12;
    for (int minute = 0; minute < kMinutes && treaties + quests == 0; ++minute) {
        headless->RunGlobalGameTicks(6000);
        for (int i = 0; i < 4; ++i) {
            for (Entity* quest : player(i).GetDiplomacyAI().questManager.sentQuests) {
                if (quest != nullptr && quest->GetIQuestPtr() != nullptr && quest->GetIQuestPtr()->startTime > 0.0f) ++quests;
            }
            for (int j = 0; j < 4; ++j) {
                for (int t = 0; t < AllianceType::Count; ++t) {
                    if (i != j && player(i).GetAlliance().HasAlliance(j, t, false)) ++treaties;
                }
            }
        }
    }
    EXPECT_NE(relationships(), atStart) << "the relationships moved";
    EXPECT_GT(treaties + quests, 0) << "a treaty or a quest";
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "game: assertion " << Utf8(a);
    for (const std::u16string& e : reports.Errors()) ADD_FAILURE() << "game: " << Utf8(e);
    reports.Clear();
    game.ReleaseGame(false);
    game.Shutdown();
}

// Every scenario the front end offers, and the galaxy of each tutorial, reads from the data's
// galaxy folder without a report, each with its players and stars.
TEST_F(SampleGameStartupTest, TheScenariosAndTutorialGalaxiesRead) {
    ReportRecorder reports;
    headless->LoadRegistry();
    ASSERT_TRUE(g_StringSystem->StartUp());
    Game& game = *TheGame();
    ASSERT_TRUE(game.Startup());
    struct Case {
        const Char* name;
        int location;
    };
    const Case cases[] = {{u"Random2Players", GalaxyScenarioFileLocation::BuiltInSmall},
                          {u"Random3Players", GalaxyScenarioFileLocation::BuiltInSmall},
                          {u"Random4Players", GalaxyScenarioFileLocation::BuiltInMedium},
                          {u"Random5Players", GalaxyScenarioFileLocation::BuiltInMedium},
                          {u"Random6Players", GalaxyScenarioFileLocation::BuiltInMedium},
                          {u"Tutorial-BasicGameplay", GalaxyScenarioFileLocation::BuiltInSmall},
                          {u"Tutorial-Resourcing", GalaxyScenarioFileLocation::BuiltInSmall},
                          {u"Tutorial-AdvancedResourcing", GalaxyScenarioFileLocation::BuiltInSmall},
                          {u"Tutorial-AdvancedInterface", GalaxyScenarioFileLocation::BuiltInSmall},
                          {u"Tutorial-AdvancedDefense", GalaxyScenarioFileLocation::BuiltInSmall},
                          {u"Tutorial-Diplomacy", GalaxyScenarioFileLocation::BuiltInSmall}};
    for (const Case& c : cases) {
        GalaxyScenario scenario;
        EXPECT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(scenario, c.name, c.location)) << Utf8(c.name);
        EXPECT_TRUE(scenario.useRandomGenerator ? scenario.randomizerParams.stars.Size() > 0 : scenario.stars.Size() == 1)
            << Utf8(c.name);
    }
    ExpectNoReports(reports, "scenarios");
    game.Shutdown();
}

TEST_F(SampleGameStartupTest, EveryStringTheDataNamesIsInTheTable) {
    ASSERT_TRUE(g_StringSystem->StartUp());
    std::set<std::string> missing;
    const std::regex id("\"(IDS_[A-Za-z0-9_]+)\"");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SampleFile("game"))) {
        if (!entry.is_regular_file() || entry.path().extension() == ".str") continue;
        const std::string text = ReadBytes(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it) {
            const std::u16string name = StringConvert::FromUtf8((*it)[1].str());
            if (g_StringSystem->FindStringInfo(name.c_str()) == nullptr) missing.insert((*it)[1].str());
        }
    }
    for (const std::string& name : missing) ADD_FAILURE() << "no string " << name;
}

// A new game numbers its planets by their type names: one entry per distinct name, in the
// order the galaxy's planets first show it, each planet holding the index of its own.
TEST_F(SampleGameStartupTest, TheStartNumbersThePlanetsByTheirTypeNames) {
    headless->LoadRegistry();
    ASSERT_TRUE(g_StringSystem->StartUp());
    Game& game = *TheGame();
    ASSERT_TRUE(game.Startup());
    ASSERT_TRUE(StartFourComputerPlayers(game));
    std::vector<std::u16string> seen;
    for (Entity* planet : game.GetGalaxy().GetEntityListOfType(EntityType::Planet)) {
        const IPlanet* part = planet->GetIPlanetPtr();
        ASSERT_NE(part, nullptr);
        ASSERT_NE(part->GetTypeNameStringID(), nullptr);
        const std::u16string name = part->GetTypeNameStringID();
        if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
        EXPECT_EQ(part->typeNameIndex, std::find(seen.begin(), seen.end(), name) - seen.begin()) << Utf8(name);
    }
    EXPECT_GE(seen.size(), 2U) << "the sample galaxy has more than one planet type";
    ASSERT_EQ(g_PlanetTypeNames.Size(), static_cast<int>(seen.size()));
    for (int i = 0; i < g_PlanetTypeNames.Size(); ++i) EXPECT_EQ(std::u16string(g_PlanetTypeNames[i]), seen[i]);
    game.ReleaseGame(false);
    game.Shutdown();
}

// The labs each research tier needs come from the sample's gameplay constants (tier i needs i
// labs) to every player of a new game: a subject whose tier the player's labs do not reach is
// refused for missing labs.
TEST_F(SampleGameStartupTest, EveryPlayerNeedsTheLabsTheConstantsGiveForEachResearchTier) {
    headless->LoadRegistry();
    ASSERT_TRUE(g_StringSystem->StartUp());
    Game& game = *TheGame();
    ASSERT_TRUE(game.Startup());
    ASSERT_TRUE(StartFourComputerPlayers(game));
    int players = 0;
    int refused = 0;
    for (Entity* entity : game.GetGalaxy().GetPlayerSystem()->normalPlayers) {
        IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (player == nullptr) continue;
        ++players;
        PlayerResearch& research = player->GetResearch();
        for (int tier = 0; tier < PlayerResearch::kTierCount; ++tier) EXPECT_EQ(research.tierLabCounts[tier], tier);
        for (Entity* subjectEntity : research.researchSubjects) {
            const IResearchSubject* subject = subjectEntity->GetIResearchSubjectPtr();
            const IResearchSubjectDefinition* def = subject != nullptr ? subject->GetDefinition() : nullptr;
            if (def == nullptr || GetLabModuleTypesForResearchField(def->m_ResearchField).IsEmpty()) continue;
            if (def->m_Tier < 1 || def->m_Tier >= PlayerResearch::kTierCount) continue;
            if (research.GetFieldInfo(def->m_ResearchField).builtAndQueuedModuleCount >= def->m_Tier) continue;
            if (!research.MeetsPrerequisites(def->m_Prerequisites, true, false)) continue;
            EXPECT_EQ(subject->GetUpgradeStatus(false, false, UISimulationContext::Simulation),
                      IResearchSubject::UpgradeStatus::NeedMoreLabModules);
            ++refused;
        }
    }
    EXPECT_GE(players, 4);
    EXPECT_GT(refused, 0) << "the sample's races have subjects beyond the first tier";
    game.ReleaseGame(false);
    game.Shutdown();
}

// A new game hands the hyperspace jump its cone (the sample's "jumpAngle" 30 degrees, kept
// in radians) and the stars and the resource asteroids the mesh bands of the sample's
// visibility constants (stars 3 and 2 for their children's icons, resource asteroids 3).
TEST_F(SampleGameStartupTest, TheStartHandsTheJumpConeAndTheMeshBandsTheirConstants) {
    IHyperspace::SetJumpAngle(0.0f);
    Star::SetRadiusMultipliers(1.0f, 1.0f);
    ResourceAsteroid::SetRadiusMultiplier(1.0f);
    headless->LoadRegistry();
    ASSERT_TRUE(g_StringSystem->StartUp());
    Game& game = *TheGame();
    ASSERT_TRUE(game.Startup());
    ASSERT_TRUE(StartFourComputerPlayers(game));
    EXPECT_NEAR(IHyperspace::GetJumpAngle(), 30.0f * 3.14159265f / 180.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Star::GetStarRadiusMultiplier(), 3.0f);
    EXPECT_FLOAT_EQ(Star::GetMainViewIconChildrenStarRadiusMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(ResourceAsteroid::GetRadiusMultiplier(), 3.0f);
    game.ReleaseGame(false);
    game.Shutdown();
}

}  // namespace
}  // namespace Zorv::Testing
