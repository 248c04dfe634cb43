// A new game's galaxy generated from its setup: the players, the stars and planets with their
// lanes, items and colonies, the bonuses and artifacts, the triggers, and the order of draws
// that makes one setup and one seed give one galaxy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/session/game.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/entity_system.h"
#include "game/entity/types/orders/player_def.h"
#include "game/research/player_research.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/render/effect/effect_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/sample_strings.h"
#include "support/scenario_fixtures.h"

namespace Zorv::Testing {
namespace {

using PlayerType = GalaxyScenarioPlayer::PlayerType;
using Location = GalaxyScenarioFileLocation;

bool Contains(const std::vector<std::u16string>& texts, const std::u16string& text) {
    for (const std::u16string& t : texts) {
        if (t == text) return true;
    }
    return false;
}

int Count(const std::vector<std::u16string>& texts, const std::u16string& text) {
    int n = 0;
    for (const std::u16string& t : texts) n += t == text ? 1 : 0;
    return n;
}

GalaxyScenarioStar Star(int x, int y, std::initializer_list<std::pair<const Char*, Point>> planets) {
    GalaxyScenarioStar star;
    star.type = u"Star";
    star.pos = {x, y};
    for (const auto& [name, pos] : planets) {
        GalaxyScenarioPlanet planet;
        planet.nameInfo.designName = name;
        planet.type = u"Terran";
        planet.pos = pos;
        planet.useDefaultTemplate = false;
        star.planets.Add(planet);
    }
    return star;
}

// One headless game set up for galaxy creation: a race, a star, a planet, lanes and triggers
// from the sample definitions on stand-in meshes, a catalogue with one type of each kind, and
// a setup with every slot of the race (slot 0 Human, slot 1 AI, the rest closed).
class Creation {
public:
    // Further definitions by name and sample file.
    struct Sample {
        Sample(std::string name_, std::string file_, std::vector<std::pair<std::string, std::string>> edits_)
            : name(std::move(name_)), file(std::move(file_)), edits(std::move(edits_)) {}
        std::string name;
        std::string file;
        std::vector<std::pair<std::string, std::string>> edits;
    };
    explicit Creation(const std::vector<std::pair<std::string, std::string>>& extra = {}) : Creation(Samples(extra)) {}
    // Further definitions from samples with edits.
    explicit Creation(const std::vector<Sample>& extra) {
        for (const Sample& sample : extra) game.AddSampleDefinition(sample.name, sample.file, sample.edits);
        game.AddTestPlayerDefinition("RaceA");
        game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("PlanetConnection", "PlanetConnectionDefault.entity");
        game.AddSampleDefinition("Trigger", "TriggerDefault.entity");
        game.LoadRegistry();
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        previousCatalogue = *TheGame()->galaxyScenarioDef;
        *TheGame()->galaxyScenarioDef = MakeOneStarOnePlanetCatalogue();
        PlayerSetup& slots = game.GetPlayerSystem().playerSetup;
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            slots.slots[i].actualRace = EntityDefName(u"RaceA");
            slots.slots[i].status = i == 0 ? PlayerSetupSlotStatus::Human
                                    : i == 1 ? PlayerSetupSlotStatus::AI
                                             : PlayerSetupSlotStatus::Closed;
            slots.slots[i].teamIndex = i;
        }
        setup.scenarioFileName = u"Creation";
        setup.scenarioFileLocation = Location::UserGenerated;
        setup.gameOptions.useQuickStart = false;
    }
    ~Creation() {
        if (g_EffectSystem != nullptr) g_EffectSystem->ReleaseAllEffects();
        game.GetPlayerSystem().ShutDown();
        game.ReleaseAll();
        g_MeshSystem = previousMeshes;
        *TheGame()->galaxyScenarioDef = previousCatalogue;
    }

    static std::vector<Sample> Samples(const std::vector<std::pair<std::string, std::string>>& extra) {
        std::vector<Sample> samples;
        for (const auto& [name, file] : extra) samples.push_back({name, file, {}});
        return samples;
    }

    // A scenario with two normal players and the two stars given.
    static GalaxyScenario Scenario(std::initializer_list<GalaxyScenarioStar> stars) {
        GalaxyScenario scenario;
        scenario.randomizeStartingPositions = false;
        scenario.galaxyWidth = 1000.0f;
        scenario.galaxyHeight = 1000.0f;
        scenario.metersPerGalaxyUnit = 100.0f;
        for (const Char* name : {u"PlayerA", u"PlayerB"}) {
            GalaxyScenarioPlayer player = MakeScenarioPlayer(name, PlayerType::Normal);
            player.overrideRaceName = u"Race";
            scenario.players.Add(player);
        }
        for (const GalaxyScenarioStar& star : stars) scenario.stars.Add(star);
        return scenario;
    }

    void Generate(GalaxyScenario scenario, int seed = 5) {
        ASSERT_TRUE(GalaxyScenarioFileSystem::SaveScenarioFile(scenario, u"Creation"));
        g_Core->GetRandomStream(0).Seed(seed);
        // As the galaxy's start-up does: the galaxy keeps the setup the generator reads.
        game.GetGalaxy().GetGalaxySetup() = setup;
        GalaxyGenerator generator(game.GetGalaxy());
        generator.Generate(game.GetGalaxy().GetGalaxySetup());
        EXPECT_EQ(generator.GetScenario(), nullptr);
    }

    const Galaxy::EntityList& Of(EntityType::Enum type) { return game.GetGalaxy().GetEntityListOfType(type); }
    std::vector<Entity*> List(EntityType::Enum type) {
        std::vector<Entity*> out;
        for (Entity* e : Of(type)) out.push_back(e);
        return out;
    }
    IPlayer& Player(int index) { return *game.GetPlayerSystem().GetPlayer(index)->GetIPlayerPtr(); }
    static Vector3 Position(Entity* entity) {
        const GalaxyPosition& p = entity->GetISpatialPtr()->basis.Pos;
        return GalaxyPosition().GetVectorTo(p);
    }

    HeadlessGame game;
    GalaxySetup setup;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    GalaxyScenarioDef previousCatalogue;
};

// What two runs are compared by: each entity's definition, identifier, owner and position,
// and the stream's state afterwards.
struct Snapshot {
    std::vector<std::tuple<std::u16string, int, int, float, float, float>> entities;
    int32_t streamState = 0;
    bool operator==(const Snapshot&) const = default;
};

GalaxyScenario TwoStarScenario() {
    GalaxyScenarioStar first = Star(200, 300, {{u"Home", {220, 300}}, {u"Rock", {200, 340}}});
    first.planets[0].owner = u"PlayerA";
    first.planets[0].isHomePlanet = true;
    GalaxyScenarioConnection lane;
    lane.planetIndexA = 0;
    lane.planetIndexB = 1;
    lane.type = PlanetConnectionType::PhaseLane;
    first.connections.Add(lane);
    GalaxyScenarioStar second = Star(700, 600, {{u"Far", {720, 600}}});
    second.planets[0].owner = u"PlayerB";
    GalaxyScenario scenario = Creation::Scenario({first, second});
    GalaxyScenarioTrigger trigger;
    trigger.event.type = TriggerEventType::ON_PLAYER_DEFEATED;
    trigger.event.name1 = u"PlayerB";
    for (int i = 0; i < 2; ++i) {
        GalaxyScenarioAction action;
        action.type = TriggerActionType::SEND_MESSAGE_X_TO_PLAYER_A;
        action.name1 = i == 0 ? u"First" : u"Second";
        action.name2 = u"PlayerA";
        action.name3 = u"PlayerB";
        action.value = static_cast<float>(i);
        trigger.actions.Add(action);
    }
    scenario.triggers.Add(trigger);
    return scenario;
}

Snapshot GenerateAndSnapshot(int seed) {
    Creation creation;
    creation.Generate(TwoStarScenario(), seed);
    Snapshot snapshot;
    Galaxy::EntityList all;
    creation.game.GetGalaxy().GatherEntities(all);
    for (Entity* entity : all) {
        const Vector3 p = entity->GetISpatialPtr() != nullptr ? Creation::Position(entity) : Vector3();
        snapshot.entities.emplace_back(entity->GetDef() != nullptr ? entity->GetDef()->name.GetName() : u"", entity->GetEntityID(),
                                       GetPlayerOwnerIndex(entity), p.x, p.y, p.z);
    }
    snapshot.streamState = g_Core->GetRandomStream(0).GetState();
    return snapshot;
}

TEST(GalaxyCreation, OneSetupAndOneSeedGiveOneGalaxy) {
    const Snapshot first = GenerateAndSnapshot(5);
    const Snapshot second = GenerateAndSnapshot(5);
    EXPECT_GT(first.entities.size(), 15u);
    EXPECT_TRUE(first == second) << "entities, positions and stream state";
    EXPECT_FALSE(first == GenerateAndSnapshot(6)) << "another seed draws another galaxy";
}

TEST(GalaxyCreation, TheMapBecomesPlayersStarsPlanetsLanesAndTriggers) {
    Creation creation;
    ReportRecorder reports;
    creation.Generate(TwoStarScenario());
    PlayerSystem& players = creation.game.GetPlayerSystem();
    // Ten normal players whatever the occupied slots; the setup's first two get the
    // scenario's players in file order.
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(players.normalPlayers[i], nullptr);
        EXPECT_EQ(creation.Player(i).GetIndex(), i);
    }
    EXPECT_EQ(std::u16string(creation.Player(0).scenarioName.CStr()), u"PlayerA");
    EXPECT_EQ(std::u16string(creation.Player(1).scenarioName.CStr()), u"PlayerB");
    EXPECT_EQ(std::u16string(creation.Player(2).scenarioName.CStr()), u"") << "a closed slot has no scenario player";
    EXPECT_TRUE(creation.Player(1).IsPlayerAIControlActive());
    EXPECT_FALSE(creation.Player(0).IsPlayerAIControlActive());
    EXPECT_EQ(players.allPlayers.Size(), 10);

    // Stars and planets where the map puts them: the map's centre is the origin.
    const std::vector<Entity*> stars = creation.List(EntityType::Star);
    ASSERT_EQ(stars.size(), 2u);
    ASSERT_EQ(creation.List(EntityType::Planet).size(), 3u);
    // (200, 300) on a map 1200 wide and high (with the margin), 100 metres a unit.
    EXPECT_NEAR(Creation::Position(stars[0]).x, (200.0f - 600.0f) * 100.0f, 1.0f);
    EXPECT_NEAR(Creation::Position(stars[0]).z, -(300.0f - 600.0f) * 100.0f, 1.0f);

    // The scenario owners colonize their planets in occupied slots.
    Entity* home = creation.List(EntityType::Planet)[0];
    EXPECT_EQ(GetPlayerOwnerIndex(home), 0);
    EXPECT_EQ(GetPlayerOwnerIndex(creation.List(EntityType::Planet)[1]), -1);
    EXPECT_EQ(GetPlayerOwnerIndex(creation.List(EntityType::Planet)[2]), 1);

    // Lanes: the star's own (Home-Rock) and one between the two stars.
    EXPECT_EQ(creation.Of(EntityType::PlanetConnection).Size(), 2);

    // One trigger with its two actions in order, the player names resolved.
    const std::vector<Entity*> triggers = creation.List(EntityType::Trigger);
    ASSERT_EQ(triggers.size(), 1u);
    const ITrigger& trigger = *triggers[0]->GetITriggerPtr();
    EXPECT_EQ(trigger.event.entityID, 1) << "PlayerB is player 1";
    ASSERT_EQ(trigger.actions.size(), 2u);
    EXPECT_EQ(std::u16string(trigger.actions[0].stringParam.CStr()), u"First");
    EXPECT_EQ(std::u16string(trigger.actions[1].stringParam.CStr()), u"Second");
    EXPECT_EQ(trigger.actions[0].intParam, 0) << "to PlayerA";
    EXPECT_EQ(trigger.actions[0].intParam2, 1) << "from PlayerB";
}

TEST(GalaxyCreation, EveryStarAndPlanetKeepsARecordForEachPlayerWithWhatThePlayerOwnsInItsWell) {
    Creation creation;
    ReportRecorder reports;
    creation.Generate(TwoStarScenario());
    const auto& players = creation.game.GetPlayerSystem().allPlayers;
    ASSERT_EQ(players.Size(), 10);
    std::vector<Entity*> bodies = creation.List(EntityType::Star);
    for (Entity* planet : creation.List(EntityType::Planet)) bodies.push_back(planet);
    ASSERT_EQ(bodies.size(), 5u);
    int ownedChildren = 0;
    for (Entity* body : bodies) {
        const AllPlayerOrbitBodyInfo& records = body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos();
        ASSERT_EQ(records.GetCount(), players.Size()) << body->GetEntityID();
        for (int i = 0; i < records.GetCount(); ++i) {
            const PlayerOrbitBodyInfo* record = records.Find(i);
            EXPECT_EQ(record->orbitBody, body) << body->GetEntityID() << " " << i;
            EXPECT_EQ(record->player, players[i]) << body->GetEntityID() << " " << i;
        }
        // The children that entered the well while the galaxy was made are noted for their
        // owners: the home planet in its star's well, and the colonies' own entities.
        for (Entity* child : body->GetIParentPtr()->GetChildren()) {
            const int owner = GetPlayerOwnerIndex(child);
            if (owner == -1) continue;
            EXPECT_TRUE(records.Find(owner)->ownedChildren.Contains(child)) << body->GetEntityID() << " " << owner;
            ++ownedChildren;
        }
    }
    EXPECT_GT(ownedChildren, 0);
    EXPECT_EQ(reports.CountAsserts(u"IsIndexValid(i)"), 0);
}

TEST(GalaxyCreation, EveryStarAndPlanetGetsThePipCloudsTheRegistryNamesWithItselfAsOrbitBody) {
    // Only the friendly-ships cloud has a definition: the other three slots stay empty.
    Creation creation(std::vector<std::pair<std::string, std::string>>{{"PipCloudFriendlyShips", "PipCloud.entity"}});
    ReportRecorder reports;
    creation.Generate(TwoStarScenario());
    std::vector<Entity*> bodies = creation.List(EntityType::Star);
    for (Entity* planet : creation.List(EntityType::Planet)) bodies.push_back(planet);
    ASSERT_EQ(bodies.size(), 5u);
    std::vector<Entity*> clouds;
    for (Entity* body : bodies) {
        const PipCloudContainer& container = body->GetIPipCloudContainerPtr()->GetPipCloudContainer();
        for (int type = 0; type < PipCloudType::Count; ++type) {
            Entity* cloud = container.GetPipCloud(type);
            if (type != PipCloudType::FriendlyShips) {
                EXPECT_EQ(cloud, nullptr) << body->GetEntityID() << " " << type;
                continue;
            }
            ASSERT_NE(cloud, nullptr) << body->GetEntityID();
            EXPECT_EQ(cloud->GetIPipCloudPtr()->orbitBody, body);
            EXPECT_EQ(std::count(clouds.begin(), clouds.end(), cloud), 0);
            clouds.push_back(cloud);
        }
    }
    EXPECT_EQ(creation.List(EntityType::PipCloud).size(), clouds.size());
    EXPECT_EQ(reports.CountAsserts(u"pipClouds.At(pipCloudType) == NULL"), 0);
}

TEST(GalaxyCreation, AMapWithoutWidthGetsTheMarginAlone) {
    Creation creation;
    GalaxyScenario scenario = Creation::Scenario({Star(100, 100, {})});
    scenario.galaxyWidth = 0.0f;
    scenario.galaxyHeight = 0.0f;
    creation.Generate(scenario);
    const std::vector<Entity*> stars = creation.List(EntityType::Star);
    ASSERT_EQ(stars.size(), 1u);
    // 200 wide and high: (100, 100) is the centre; a star without planets is not scattered.
    EXPECT_NEAR(Creation::Position(stars[0]).GetLength(), 0.0f, 0.01f);
}

TEST(GalaxyCreation, CatalogueNpcPlayersJoinByTheLesserholdsOptionAndByUniqueName) {
    for (const bool lesserholds : {false, true}) {
        Creation creation;
        ReportRecorder reports;
        GalaxyScenarioDef& def = *TheGame()->galaxyScenarioDef;
        for (auto [name, type] : {std::pair{u"Militia", PlayerType::NPCMilitia}, std::pair{u"Faction", PlayerType::NPCMinorFaction},
                                  std::pair{u"PlayerA", PlayerType::NPCPirateRaider}}) {
            GalaxyScenarioPlayer npc = MakeScenarioPlayer(name, type);
            npc.overrideRaceName = u"Race";
            def.npcPlayers.Add(npc);
        }
        creation.setup.gameOptions.areLesserholdsActive = lesserholds;
        creation.Generate(Creation::Scenario({Star(100, 100, {})}));
        PlayerSystem& players = creation.game.GetPlayerSystem();
        ASSERT_EQ(players.npcPlayers.Size(), lesserholds ? 2 : 1) << lesserholds << testing::PrintToString(reports.Errors());
        EXPECT_EQ(creation.Player(10).GetNPCType(), NPCType::Militia) << "the first NPC player is 10";
        if (lesserholds) {
            EXPECT_EQ(creation.Player(11).GetNPCType(), NPCType::MinorFaction);
        }
        // Each star's placement of the minor factions ends with its summary.
        EXPECT_EQ(Count(reports.Logs(), u"***********Finished Generating Lesserholds: candidatePlanetCount: 0, "
                                        u"desiredFactionPlanets: 0, actualPlanets: 0, attemptedPlacements: 0\n"),
                  lesserholds ? 1 : 0);
        EXPECT_EQ(Count(reports.Errors(),
                        u"Galaxy Scenario: npcPlayer with duplicate player name found.\n\nFile: Creation\nPlayerName: PlayerA\n"),
                  1);
    }
}

TEST(GalaxyCreation, AnNpcPlayerWithoutRaceIsSkippedAndTheNextTakesItsIndex) {
    Creation creation;
    ReportRecorder reports;
    GalaxyScenario scenario = Creation::Scenario({Star(100, 100, {})});
    GalaxyScenarioPlayer lost = MakeScenarioPlayer(u"Lost", PlayerType::NPCRebel);
    lost.overrideRaceName = u"Nowhere";
    GalaxyScenarioPlayer militia = MakeScenarioPlayer(u"Guards", PlayerType::NPCMilitia);
    militia.overrideRaceName = u"Race";
    scenario.players.Add(lost);
    scenario.players.Add(militia);
    creation.Generate(scenario);
    EXPECT_TRUE(Contains(reports.Errors(),
                         u"Failed to create NPC player! RaceName not found.\n\nDesign Name: Lost\nRace Name: Nowhere\n"));
    ASSERT_EQ(creation.game.GetPlayerSystem().npcPlayers.Size(), 1);
    EXPECT_EQ(std::u16string(creation.Player(10).scenarioName.CStr()), u"Guards");
}

TEST(GalaxyCreation, PlayersOfOneTeamAreAlliedInTheFirstFiveTypesBothWays) {
    Creation creation;
    PlayerSetup& slots = creation.game.GetPlayerSystem().playerSetup;
    slots.slots[1].teamIndex = 0;
    creation.Generate(Creation::Scenario({Star(100, 100, {})}));
    for (int t = 0; t < 5; ++t) {
        EXPECT_TRUE(creation.Player(0).GetAlliance().HasOfferedAlliance(1, t)) << t;
        EXPECT_TRUE(creation.Player(1).GetAlliance().HasOfferedAlliance(0, t)) << t;
        EXPECT_FALSE(creation.Player(0).GetAlliance().HasOfferedAlliance(2, t)) << "another team";
    }
}

TEST(GalaxyCreation, TheFirstAggressivenessIsDrawnInStepsAndTheSameTowardsEveryOther) {
    struct Case {
        float minimum, maximum, increment;
        std::vector<float> allowed;
        int asserts;
    };
    const std::vector<Case> cases = {{0.0f, 1.0f, 0.25f, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 0},
                                     {0.2f, 0.2f, 0.0f, {0.2f}, 0},
                                     {0.1f, 0.9f, 0.0f, {0.1f}, 10}};
    for (const Case& c : cases) {
        Creation creation;
        ReportRecorder reports;
        PlayerDiplomacyAIDef& def = g_GameplayConstants->playerDiplomacyAIDef;
        const PlayerDiplomacyAIDef saved = def;
        def.aggressivenessModifierMin = c.minimum;
        def.aggressivenessModifierMax = c.maximum;
        def.aggressivenessModifierIncrement = c.increment;
        creation.Generate(Creation::Scenario({Star(100, 100, {})}));
        def = saved;
        for (int b = 0; b < 10; ++b) {
            const PlayerDiplomacyAI& ai = creation.Player(b).GetDiplomacyAI();
            const float value = ai.GetRelationshipMod(b == 0 ? 1 : 0, RelationshipModType::Aggressiveness);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), value), c.allowed.end()) << value;
            for (int a = 0; a < 10; ++a) {
                if (a != b) {
                    EXPECT_EQ(ai.GetRelationshipMod(a, RelationshipModType::Aggressiveness), value);
                }
            }
        }
        EXPECT_EQ(reports.CountAsserts(u"aggressivenessModifierIncrement > 0"), c.asserts) << "one per player, no division";
    }
}

// A lane end names a planet by its place among the planets created for its star: a planet
// record that did not spawn moves the later ones up, and an end past the created planets is
// reported and makes no lane.
TEST(GalaxyCreation, StarLanesJoinEveryStarAndNameTheirPlanetsByTheirPlaceAmongTheCreatedOnes) {
    Creation creation;
    ReportRecorder reports;
    GalaxyScenarioStar first = Star(100, 100, {{u"Gone", {110, 100}}, {u"A", {100, 110}}, {u"B", {90, 100}}});
    first.planets[0].spawnProbability = 0.0f;
    for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{-1, -1}}) {
        GalaxyScenarioConnection lane;
        lane.planetIndexA = a;
        lane.planetIndexB = b;
        lane.type = PlanetConnectionType::PhaseLane;
        first.connections.Add(lane);
    }
    GalaxyScenario scenario = Creation::Scenario({first, Star(400, 100, {}), Star(700, 100, {})});
    GalaxyScenarioInterStarConnection wormhole;
    wormhole.starIndexA = 1;
    wormhole.starIndexB = 2;
    wormhole.spawnProbability = 0.0f;
    wormhole.type = PlanetConnectionType::Wormhole;
    scenario.interStarConnections.Add(wormhole);
    creation.Generate(scenario);
    const auto designName = [](const Entity* planet) {
        const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        return part != nullptr ? std::u16string(part->designName.CStr()) : std::u16string(u"(none)");
    };
    // Planets 0 and 1 of the created ones are A and B; planet 2 is none. Then the star to
    // itself, three star-to-star lanes and the wormhole.
    std::vector<std::pair<Entity*, Entity*>> ends;
    int wormholes = 0;
    for (Entity* lane : creation.Of(EntityType::PlanetConnection)) {
        const IPlanetConnection& part = *lane->GetIPlanetConnectionPtr();
        ends.emplace_back(part.endA, part.endB);
        wormholes += part.type == PlanetConnectionType::Wormhole ? 1 : 0;
    }
    ASSERT_EQ(ends.size(), 6u);
    EXPECT_EQ(designName(ends[0].first), u"A");
    EXPECT_EQ(designName(ends[0].second), u"B");
    EXPECT_EQ(ends[1].first, ends[1].second) << "the star to itself";
    EXPECT_EQ(reports.CountAsserts(u"planetIndex < createdPlanets.Size()"), 1);
    EXPECT_EQ(wormholes, 1) << "an inter-star record ignores its probability";
    EXPECT_EQ(Count(reports.Logs(), u"*** warning - overlapping planets detected ***\n"), 1);
}

TEST(GalaxyCreation, ColonizationDuringGenerationCanBeSwitchedOff) {
    Creation creation;
    creation.setup.enableColonizationDuringGeneration = false;
    creation.Generate(TwoStarScenario());
    for (Entity* planet : creation.Of(EntityType::Planet)) EXPECT_EQ(GetPlayerOwnerIndex(planet), -1);
}

TEST(GalaxyCreation, TemplatesReportWhatTheyCannotFindAndSkipATemplateThatIncludesItself) {
    Creation creation;
    ReportRecorder reports;
    GalaxyScenarioStar star = Star(100, 100, {{u"Home", {110, 100}}});
    star.planets[0].planetItems.subTemplates.Add(FixedString<256>(u"Missing"));
    star.planets[0].planetItems.subTemplates.Add(FixedString<256>(u"Loop"));
    GalaxyScenario scenario = Creation::Scenario({star});
    GalaxyScenarioPlanetItemsTemplate loop;
    loop.templateName = u"Loop";
    loop.subTemplates.Add(FixedString<256>(u"Loop"));
    scenario.templates.Add(loop);
    creation.Generate(scenario);
    EXPECT_EQ(Count(reports.Errors(), u"GalaxyGenerator AddTemplate Error: No Template 'Missing'found.\n"), 2)
        << "once preparing, once adding";
    EXPECT_EQ(Count(reports.Errors(), u"GalaxyGenerator: Template 'Loop' includes itself; ignored.\n"), 2);
}

TEST(GalaxyCreation, TheOccupationStarStandsPastTheLargestMapYAndJoinsEveryStar) {
    for (const bool negative : {false, true}) {
        Creation creation;
        ASSERT_NE(g_GameplayConstants, nullptr);
        VictoryData saved = g_GameplayConstants->victoryData;
        g_GameplayConstants->victoryData.occupationVictoryStarType = EntityDefName(u"StarA");
        g_GameplayConstants->victoryData.occupationVictoryPlanetType = EntityDefName(u"PlanetA");
        creation.setup.gameOptions.occupationVictoryEnabled = true;
        TheGame()->m_IsGameCreated = true;
        const int y = negative ? -50 : 300;
        creation.Generate(Creation::Scenario({Star(100, y, {{u"P", {100, y + 40}}}), Star(500, y - 10, {})}));
        TheGame()->m_IsGameCreated = false;
        g_GameplayConstants->victoryData = saved;
        const std::vector<Entity*> stars = creation.List(EntityType::Star);
        const std::vector<Entity*> planets = creation.List(EntityType::Planet);
        ASSERT_EQ(stars.size(), 3u);
        ASSERT_EQ(planets.size(), 2u);
        const int maxY = negative ? 0 : y + 40;
        // Map (0, maxY + 100) and (0, maxY + 80); the vertical scatter moves along y only.
        EXPECT_NEAR(Creation::Position(stars[2]).x, -600.0f * 100.0f, 1.0f);
        EXPECT_NEAR(Creation::Position(stars[2]).z, -(static_cast<float>(maxY + 100) - 600.0f) * 100.0f, 1.0f) << negative;
        EXPECT_NEAR(Creation::Position(planets[1]).z, -(static_cast<float>(maxY + 80) - 600.0f) * 100.0f, 1.0f) << negative;
        EXPECT_TRUE(planets[1]->GetIPlanetPtr()->isOccupationVictoryPlanet);
        EXPECT_EQ(creation.game.GetGalaxy().GetGalaxySetup().occupationVictoryPlanet, planets[1]);
        // Its planet and the two other stars; before it, the lane between the two stars.
        EXPECT_EQ(stars[2]->GetIOrbitBodyPtr()->GetAllConnections().Size(), 3);
        EXPECT_EQ(creation.Of(EntityType::PlanetConnection).Size(), 4);
    }
}

TEST(GalaxyCreation, EveryFreePlanetGetsItsRequiredBonusAndTheDensityPicksRandomOnes) {
    for (const float density : {0.0f, 1.0f}) {
        Creation creation({{"PlanetBonusFertileSoil", "PlanetBonus.entity"},
                           {"PlanetBonusAncientMines", "PlanetBonus.entity"},
                           {"PlanetBonusCrystalCaves", "PlanetBonus.entity"}});
        GalaxyScenario scenario = Creation::Scenario({Star(100, 100, {{u"A", {110, 100}}, {u"B", {90, 100}}})});
        scenario.planetBonusDensity = density;
        creation.Generate(scenario);
        for (Entity* planet : creation.Of(EntityType::Planet)) {
            const Galaxy::EntityList& bonuses = planet->GetIPlanetPtr()->bonuses->bonuses;
            ASSERT_FALSE(bonuses.IsEmpty());
            EXPECT_EQ(std::u16string((*bonuses.Begin())->GetDef()->name.GetName()), u"PlanetBonusFertileSoil");
            if (density == 0.0f) {
                EXPECT_EQ(bonuses.Size(), 1) << "no random bonus";
            } else {
                EXPECT_GE(bonuses.Size(), 2) << "each planet is picked once, with one or two of its two";
                EXPECT_LE(bonuses.Size(), 3);
            }
        }
    }
}

TEST(GalaxyCreation, PlayersGetTheirRacesResearchSubjectsAndHighestPrices) {
    Creation creation({{"SubjectA", "ResearchSubject.entity"}, {"ModuleA", "PlanetModuleStandard.entity"}});
    auto* race = dynamic_cast<PlayerDef*>(GetGameEntitySystem()->GetEntityDefByName(EntityDefName(u"RaceA")));
    ASSERT_NE(race, nullptr);
    race->player.entities.researchInfo.researchSubjects.Add(EntityDefName(u"SubjectA"));
    race->player.entities.planetModuleInfo.pages[0].Add(EntityDefName(u"ModuleA"));
    creation.Generate(Creation::Scenario({Star(100, 100, {})}));
    for (int i : {0, 5}) {
        const PlayerResearch& research = creation.Player(i).GetResearch();
        ASSERT_EQ(research.researchSubjects.Size(), 1) << i;
        EXPECT_EQ(GetPlayerOwnerIndex(*research.researchSubjects.Begin()), i);
        EXPECT_EQ(creation.Player(i).GetEconomy().highestPurchasePrice.credits, 200.0f);
        EXPECT_EQ(creation.Player(i).GetEconomy().highestFrigatePrice.credits, 0.0f) << "no frigates";
    }
}

TEST(GalaxyCreation, DensitiesRoundHalvesToEven) {
    const std::vector<std::tuple<int, float, int>> cases = {{5, 0.5f, 2}, {7, 0.5f, 4}, {4, 1.0f, 4}, {4, 2.0f, 4},
                                                            {4, 0.0f, 0}, {3, 0.25f, 1}, {0, 1.0f, 0}};
    for (const auto& [count, density, expected] : cases) {
        EXPECT_EQ(GalaxyGenerator::CountFromDensity(count, density), expected) << count << " x " << density;
    }
}

TEST(GalaxyCreation, ASpawnProbabilityOfZeroDrawsNothing) {
    Creation creation;
    GalaxyScenarioStar star = Star(100, 100, {});
    star.spawnProbability = 0.0f;
    creation.Generate(Creation::Scenario({star}));
    EXPECT_TRUE(creation.Of(EntityType::Star).IsEmpty());
}

GalaxyScenarioPlayer OnTeam(const Char* name, int team) {
    GalaxyScenarioPlayer player = MakeScenarioPlayer(name, PlayerType::Normal);
    player.teamIndex = team;
    return player;
}

PlayerSetup SetupOnTeams(std::initializer_list<int> teams) {
    PlayerSetup setup;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) setup.slots[i].status = PlayerSetupSlotStatus::Closed;
    int slot = 0;
    for (int team : teams) {
        setup.slots[slot].status = PlayerSetupSlotStatus::Human;
        setup.slots[slot++].teamIndex = team;
    }
    return setup;
}

TEST(GalaxyCreation, MappingsKeepSetupTeamsTogetherAndLogEveryStep) {
    HeadlessGame game;
    ReportRecorder reports;
    FixedVector<GalaxyScenarioPlayer, 10> scenarioPlayers;
    for (auto [name, team] : {std::pair{u"A", 0}, std::pair{u"B", 0}, std::pair{u"C", 1}, std::pair{u"D", 1}}) {
        scenarioPlayers.Add(OnTeam(name, team));
    }
    const int32_t state = g_Core->GetRandomStream(0).GetState();
    GalaxyGenerator generator(game.GetGalaxy());
    const auto result = generator.CreatePlayerMappings(scenarioPlayers, SetupOnTeams({3, 3, 5, 5}));
    ASSERT_EQ(result.Size(), 4);
    EXPECT_EQ(result[0].teamIndex, result[1].teamIndex) << "setup team 3 lands on one scenario team";
    EXPECT_EQ(result[2].teamIndex, result[3].teamIndex);
    EXPECT_NE(result[0].teamIndex, result[2].teamIndex);
    const std::vector<std::u16string> logs = reports.Logs();
    ASSERT_EQ(logs.size(), 1u + 4u + 4u + 2u + 4u);
    EXPECT_EQ(logs[0], u"Creating player mappings ... (rand seed:" + StringConvert::FromUtf8(std::to_string(state)) + u")\n");
    EXPECT_EQ(logs[1], u"scenario player 0 -> scenario team 0\n");
    EXPECT_EQ(logs[5], u"setup player 0 -> setup team 3\n");
    EXPECT_EQ(logs[9].rfind(u"setup team 3 -> scenario team ", 0), 0u);
    EXPECT_NE(logs[9].find(u"(diff: 0)"), std::u16string::npos);
    EXPECT_EQ(logs[11].rfind(u"pass 0: setup player 0 -> scenario player ", 0), 0u);
}

// The whole mapping drawn again here from a copy of the stream, for a setup of a team of
// three, a team of one and a slot without team between closed slots, on scenario teams of two
// and four and two players without a team: every log line and the result in slot order.
TEST(GalaxyCreation, MappingsFollowEveryDrawOfTheTeamMatchAndBothPasses) {
    const std::vector<std::pair<const Char*, int>> scenario = {{u"A", 1}, {u"B", 4}, {u"C", 4}, {u"D", -1},
                                                               {u"E", 4}, {u"F", 1}, {u"G", -1}, {u"H", 4}};
    // Slot -> team; closed slots are absent.
    const std::vector<std::pair<int, int>> occupied = {{0, 2}, {2, 2}, {3, 7}, {5, 2}, {8, -1}};
    for (const int seed : {1, 2, 3, 4, 5, 6}) {
        HeadlessGame game;
        ReportRecorder reports;
        FixedVector<GalaxyScenarioPlayer, 10> scenarioPlayers;
        for (const auto& [name, team] : scenario) scenarioPlayers.Add(OnTeam(name, team));
        PlayerSetup setup;
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) setup.slots[i].status = PlayerSetupSlotStatus::Closed;
        for (const auto& [slot, team] : occupied) {
            setup.slots[slot].status = slot == 3 ? PlayerSetupSlotStatus::AI : PlayerSetupSlotStatus::Human;
            setup.slots[slot].teamIndex = team;
        }
        g_Core->GetRandomStream(0).Seed(seed);
        RandomStream replay = g_Core->GetRandomStream(0);
        const auto draw = [&] { return std::min(9, static_cast<int>(replay.GetRandomFloat() * 10.0)); };
        const auto line = [](const char* format, int a, int b) {
            char text[128];
            std::snprintf(text, sizeof(text), format, a, b);
            return StringConvert::FromUtf8(text);
        };
        std::vector<std::u16string> expected = {u"Creating player mappings ... (rand seed:" +
                                                StringConvert::FromUtf8(std::to_string(replay.GetState())) + u")\n"};
        std::vector<std::vector<int>> scenarioTeams(10);
        std::vector<int> teamList;
        for (int i = 0; i < static_cast<int>(scenario.size()); ++i) {
            const int t = scenario[static_cast<size_t>(i)].second;
            if (t >= 0 && t <= 9) {
                scenarioTeams[static_cast<size_t>(t)].push_back(i);
                if (std::find(teamList.begin(), teamList.end(), t) == teamList.end()) teamList.push_back(t);
            }
            expected.push_back(line("scenario player %d -> scenario team %d\n", i, t));
        }
        std::vector<std::vector<int>> setupTeams(10);
        for (const auto& [slot, team] : occupied) {
            if (team >= 0) setupTeams[static_cast<size_t>(team)].push_back(slot);
            expected.push_back(line("setup player %d -> setup team %d\n", slot, team));
        }
        std::vector<int> teamMap(10, -1);
        for (int t = 0; t < 10; ++t) {
            const int size = static_cast<int>(setupTeams[static_cast<size_t>(t)].size());
            if (size == 0) continue;
            int best = -1, bestDiff = -1;
            const int start = draw();
            const int length = static_cast<int>(teamList.size());
            for (int k = 0; k < length; ++k) {
                const int candidate = teamList[static_cast<size_t>((k + start) % length)];
                const int diff = std::abs(static_cast<int>(scenarioTeams[static_cast<size_t>(candidate)].size()) - size);
                if (bestDiff == -1 || diff < bestDiff) best = candidate, bestDiff = diff;
            }
            char text[128];
            std::snprintf(text, sizeof(text), "setup team %d -> scenario team %d (diff: %d)\n", t, best, bestDiff);
            expected.push_back(StringConvert::FromUtf8(text));
            teamMap[static_cast<size_t>(t)] = best;
            if (best != -1) teamList.erase(std::find(teamList.begin(), teamList.end(), best));
        }
        std::vector<int> valid;
        for (int i = 0; i < static_cast<int>(scenario.size()); ++i) valid.push_back(i);
        std::vector<int> playerMap(10, -1);
        for (const auto& [slot, team] : occupied) {
            const int st = team >= 0 ? teamMap[static_cast<size_t>(team)] : -1;
            if (st == -1 || scenarioTeams[static_cast<size_t>(st)].empty()) continue;
            std::vector<int>& members = scenarioTeams[static_cast<size_t>(st)];
            const int m = members[static_cast<size_t>(draw() % static_cast<int>(members.size()))];
            members.erase(std::find(members.begin(), members.end(), m));
            playerMap[static_cast<size_t>(slot)] = m;
            valid.erase(std::find(valid.begin(), valid.end(), m));
            expected.push_back(line("pass 0: setup player %d -> scenario player %d\n", slot, m));
        }
        for (const auto& [slot, team] : occupied) {
            if (playerMap[static_cast<size_t>(slot)] != -1 || valid.empty()) continue;
            const int m = valid[static_cast<size_t>(draw() % static_cast<int>(valid.size()))];
            playerMap[static_cast<size_t>(slot)] = m;
            valid.erase(std::find(valid.begin(), valid.end(), m));
            expected.push_back(line("pass 1: setup player %d -> scenario player %d\n", slot, m));
        }
        std::vector<std::u16string> names;
        for (int m : playerMap) {
            if (m != -1) names.push_back(scenario[static_cast<size_t>(m)].first);
        }

        GalaxyGenerator generator(game.GetGalaxy());
        const auto result = generator.CreatePlayerMappings(scenarioPlayers, setup);
        std::vector<std::u16string> got;
        for (int i = 0; i < result.Size(); ++i) got.emplace_back(result[i].nameInfo.designName.CStr());
        EXPECT_EQ(got, names) << seed;
        EXPECT_EQ(reports.Logs(), expected) << seed;
        EXPECT_TRUE(replay == g_Core->GetRandomStream(0)) << seed;
        // The slot without a team is reported where the setup teams are gathered and in the first pass.
        EXPECT_EQ(reports.CountAsserts(u"playerSetupTeamIndex >= 0 && playerSetupTeamIndex < playerSetupTeams.Size()"), 2);
        EXPECT_EQ(reports.Asserts().size(), 2u) << seed;
    }
}

TEST(GalaxyCreation, PlayersWithoutTeamsAreMappedInTheSecondPass) {
    HeadlessGame game;
    ReportRecorder reports;
    FixedVector<GalaxyScenarioPlayer, 10> scenarioPlayers;
    for (const Char* name : {u"A", u"B", u"C"}) scenarioPlayers.Add(OnTeam(name, -1));
    RandomStream expected = g_Core->GetRandomStream(0);
    GalaxyGenerator generator(game.GetGalaxy());
    const auto result = generator.CreatePlayerMappings(scenarioPlayers, SetupOnTeams({0, 0}));
    ASSERT_EQ(result.Size(), 2);
    EXPECT_NE(std::u16string(result[0].nameInfo.designName.CStr()), std::u16string(result[1].nameInfo.designName.CStr()));
    // One draw for the setup team (matching nothing) and one per slot in the second pass.
    for (int i = 0; i < 3; ++i) expected.GetRandomFloat();
    EXPECT_TRUE(expected == g_Core->GetRandomStream(0));
    EXPECT_TRUE(Contains(reports.Logs(), u"setup team 0 -> scenario team -1 (diff: -1)\n"));
    EXPECT_EQ(Count(reports.Logs(), u"pass 1: setup player 0 -> scenario player 0\n") +
                  Count(reports.Logs(), u"pass 1: setup player 0 -> scenario player 1\n") +
                  Count(reports.Logs(), u"pass 1: setup player 0 -> scenario player 2\n"),
              1);
}

TEST(GalaxyCreation, PlacementRefusalsNameTheirCauseAndEmptyNamesDrawNothing) {
    Creation creation;
    ReportRecorder reports;
    GalaxyGenerator generator(creation.game.GetGalaxy());
    const RandomStream before = g_Core->GetRandomStream(0);
    EXPECT_EQ(generator.AddStar(EntityDefName()), nullptr);
    EXPECT_EQ(generator.AddPlanet(EntityDefName(), nullptr, nullptr), nullptr);
    EXPECT_TRUE(before == g_Core->GetRandomStream(0));
    const EntityDefName ship(u"Anything");
    EXPECT_EQ(generator.AddTitan(nullptr, ship, -1, false), nullptr);
    EXPECT_EQ(generator.AddCapitalShip(nullptr, ship, -1, false), nullptr);
    EXPECT_EQ(generator.AddFrigate(nullptr, ship, -1, false), nullptr);
    Entity* star = generator.AddStar(EntityDefName(u"StarA"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(generator.AddTitan(star, ship, 0, false), nullptr) << "a titan needs a planet";
    EXPECT_EQ(generator.AddCapitalShip(nullptr, ship, 0, false), nullptr);
    EXPECT_EQ(generator.AddFrigate(nullptr, ship, 0, false), nullptr);
    EXPECT_EQ(generator.AddPlanetModule(star, ship, false), nullptr);
    EXPECT_EQ(generator.AddPlanetBonus(nullptr, ship, false), nullptr);
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"AddTitan Failed - PlayerIndex is invalid.\n",
                                                           u"AddCapitalShip Failed - PlayerIndex is invalid.\n",
                                                           u"AddFrigate Failed - Player is invalid.\n"}));
    EXPECT_EQ(reports.Errors(), (std::vector<std::u16string>{u"AddTitan Failed - PlanetID does not exist.\n",
                                                             u"AddCapitalShip Failed - PlanetID does not exist.\n",
                                                             u"AddFrigate Failed - PlanetID does not exist.\n",
                                                             u"AddPlanetModule Failed - PlanetID does not exist.\n",
                                                             u"AddPlanetBonus Failed - PlanetID does not exist.\n"}));
}

TEST(GalaxyCreation, SpawnConditionsOfAFreePlanetAndTheirDraws) {
    Creation creation;
    ReportRecorder reports;
    GalaxyGenerator generator(creation.game.GetGalaxy());
    Entity* planet = generator.AddPlanet(EntityDefName(u"PlanetA"), nullptr, nullptr);
    ASSERT_NE(planet, nullptr);
    using Type = GalaxyScenarioItemSpawnConditionType;
    struct Case {
        Type::Enum type;
        const Char* param;
        bool met;
        int draws;
    };
    const std::vector<Case> cases = {{Type::PlanetHasAnyOwner, u"", false, 0},  {Type::NoPlanetOwner, u"", true, 0},
                                     {Type::Always, u"", true, 0},              {Type::NoPlanetOwnerWithChance, u"0", false, 0},
                                     {Type::NoPlanetOwnerWithChance, u"1", true, 1}, {Type::PlanetOwnerIsMilitiaWithChance, u"1", false, 0},
                                     {Type::Invalid, u"", false, 0}};
    for (const Case& c : cases) {
        GalaxyScenarioItemSpawnCondition condition;
        condition.type = c.type;
        condition.param = c.param;
        RandomStream expected = g_Core->GetRandomStream(0);
        for (int i = 0; i < c.draws; ++i) expected.GetRandomFloat();
        EXPECT_EQ(generator.IsItemSpawnConditionMet(condition, planet), c.met) << c.type;
        EXPECT_TRUE(expected == g_Core->GetRandomStream(0)) << c.type;
    }
    EXPECT_EQ(reports.CountAsserts(u"false"), 1) << "the invalid type";
}

TEST(GalaxyCreation, APlanetKeepsItsFirstArtifact) {
    Creation creation;
    ReportRecorder reports;
    GalaxyGenerator generator(creation.game.GetGalaxy());
    Entity* star = generator.AddStar(EntityDefName(u"StarA"));
    Entity* planet = generator.AddPlanet(EntityDefName(u"PlanetA"), star, nullptr);
    ASSERT_NE(planet, nullptr);
    ASSERT_NE(planet->GetIPlanetPtr()->artifacts, nullptr);
    generator.AddPlanetArtifact(planet, EntityDefName(u"RaceA"));
    generator.AddPlanetArtifact(planet, EntityDefName(u"PlanetA"));
    EXPECT_EQ(std::u16string(planet->GetIPlanetPtr()->artifacts->artifactDefName.GetName()), u"RaceA");
    EXPECT_EQ(Count(reports.Logs(), u"*** Multiple artifacts added to the same planet. Extra artifacts will be ignored.\n"), 1);
    // A planet is a child of its star; moving the star moves it by the same vector.
    const Vector3 offset = Creation::Position(planet) - Creation::Position(star);
    generator.SetPosition(star, GalaxyPosition(GalaxyPosition(), Vector3(5000.0f, 0.0f, 0.0f)));
    EXPECT_NEAR((Creation::Position(planet) - Creation::Position(star) - offset).GetLength(), 0.0f, 0.01f);
}


// ---- Placement draws ----

// The first seed from 1 up whose stream's first draw passes the test.
int FirstSeedWhoseFirstDraw(const std::function<bool(float)>& test) {
    for (int seed = 1; seed < 1000000; ++seed) {
        RandomStream stream;
        stream.Seed(seed);
        if (test(stream.GetRandomFloat())) return seed;
    }
    return -1;
}

// A bonus whose draw is at most 0.004 is the space pony of the entity names, whatever the
// caller named; any other draw keeps the named bonus.
TEST(GalaxyCreation, ABonusDrawOfAtMostOneIn250TurnsIntoTheSpacePony) {
    Creation creation({{"PlanetBonusFertileSoil", "PlanetBonus.entity"}, {"PlanetBonusSpacePony", "PlanetBonus.entity"}});
    ASSERT_NE(g_GameplayConstants, nullptr);
    EntityDefName& pony = g_GameplayConstants->miscEntityDefNames.names[20];
    const EntityDefName savedPony = pony;
    pony = EntityDefName(u"PlanetBonusSpacePony");
    GalaxyGenerator generator(creation.game.GetGalaxy());
    Entity* star = generator.AddStar(EntityDefName(u"StarA"));
    Entity* planet = generator.AddPlanet(EntityDefName(u"PlanetA"), star, nullptr);
    ASSERT_NE(planet, nullptr);
    const int ponySeed = FirstSeedWhoseFirstDraw([](float r) { return r <= 0.004f; });
    const int plainSeed = FirstSeedWhoseFirstDraw([](float r) { return r > 0.004f; });
    ASSERT_NE(ponySeed, -1);
    for (const auto& [seed, expected] : {std::pair<int, std::u16string>{ponySeed, u"PlanetBonusSpacePony"},
                                         std::pair<int, std::u16string>{plainSeed, u"PlanetBonusFertileSoil"}}) {
        g_Core->GetRandomStream(0).Seed(seed);
        Entity* bonus = generator.AddPlanetBonus(planet, EntityDefName(u"PlanetBonusFertileSoil"), true);
        ASSERT_NE(bonus, nullptr) << seed;
        EXPECT_EQ(std::u16string(bonus->GetDef()->name.GetName()), expected) << seed;
        EXPECT_TRUE(planet->GetIPlanetPtr()->bonuses->bonuses.Contains(bonus));
    }
    pony = savedPony;
}

// The level of a placed artifact is one draw between the artifact's minimum and the planet's
// top artifact level (a planet with two stages tops out at 1); a minimum above the top adds
// nothing and draws nothing.
TEST(GalaxyCreation, AnArtifactsLevelIsDrawnFromItsMinimumToThePlanetsTopLevel) {
    const auto relic = [](const char* name, int minimum) {
        return Creation::Sample{name, "ResearchSubject.entity",
                                {{"MinimumArtifactLevel -1", "MinimumArtifactLevel " + std::to_string(minimum)}}};
    };
    Creation creation(std::vector<Creation::Sample>{relic("RelicFromZero", 0), relic("RelicFromOne", 1), relic("RelicFromTwo", 2)});
    GalaxyGenerator generator(creation.game.GetGalaxy());
    Entity* star = generator.AddStar(EntityDefName(u"StarA"));
    struct Case {
        const Char* artifact;
        int seed;
        bool added;
        int level;
    };
    const int low = FirstSeedWhoseFirstDraw([](float r) { return r < 0.5f; });
    const int high = FirstSeedWhoseFirstDraw([](float r) { return r >= 0.5f; });
    const std::vector<Case> cases = {{u"RelicFromZero", low, true, 0},
                                     {u"RelicFromZero", high, true, 1},
                                     {u"RelicFromOne", low, true, 1},
                                     {u"RelicFromOne", high, true, 1},
                                     {u"RelicFromTwo", low, false, 0}};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Entity* planet = generator.AddPlanet(EntityDefName(u"PlanetA"), star, nullptr);
        ASSERT_NE(planet, nullptr);
        ASSERT_EQ(planet->GetIPlanetPtr()->planetUpgrade->GetPath(PlanetUpgradePathType::ArtifactLevel).GetStageCount(), 2);
        g_Core->GetRandomStream(0).Seed(c.seed);
        RandomStream expected = g_Core->GetRandomStream(0);
        if (c.added) expected.GetRandomFloat();
        generator.AddPlanetArtifact(planet, EntityDefName(c.artifact));
        const PlanetArtifacts& artifacts = *planet->GetIPlanetPtr()->artifacts;
        EXPECT_EQ(artifacts.artifactDefName.IsValid(), c.added) << "case " << i;
        if (c.added) {
            EXPECT_EQ(artifacts.artifactLevel, c.level) << "case " << i;
        }
        EXPECT_TRUE(expected == g_Core->GetRandomStream(0)) << "case " << i;
    }
}

// A placed planet's rings follow its definition's chance, and its first minor-faction spawn
// comes after the faction section's spawn time, give or take its variance.
TEST(GalaxyCreation, APlacedPlanetsRingsAndFirstMinorFactionSpawnFollowTheirTables) {
    Creation creation(std::vector<Creation::Sample>{
        {"PlanetAlwaysRinged", "Planet.entity", {{"ringsChance 0.250000", "ringsChance 1.000000"}}},
        {"PlanetNeverRinged", "Planet.entity", {{"ringsChance 0.250000", "ringsChance 0.000000"}}}});
    ASSERT_NE(g_GameplayConstants, nullptr);
    LesserholdsData& factions = g_GameplayConstants->lesserholdsData;
    const LesserholdsData saved = factions;
    GalaxyGenerator generator(creation.game.GetGalaxy());
    Entity* star = generator.AddStar(EntityDefName(u"StarA"));
    struct Case {
        const Char* planet;
        float spawnTime;
        float variance;
        bool rings;
    };
    for (const Case& c : {Case{u"PlanetAlwaysRinged", 321.0f, 0.0f, true}, Case{u"PlanetNeverRinged", 600.0f, 50.0f, false},
                          Case{u"PlanetAlwaysRinged", 600.0f, 50.0f, true}}) {
        factions.spawnTime = c.spawnTime;
        factions.spawnTimeVariance = c.variance;
        Entity* planet = generator.AddPlanet(EntityDefName(c.planet), star, nullptr);
        ASSERT_NE(planet, nullptr);
        const IPlanet& part = *planet->GetIPlanetPtr();
        EXPECT_EQ(part.hasRings, c.rings);
        EXPECT_GE(part.nextMinorFactionSpawnTime, c.spawnTime - c.variance);
        EXPECT_LE(part.nextMinorFactionSpawnTime, c.spawnTime + c.variance);
        if (c.variance == 0.0f) {
            EXPECT_FLOAT_EQ(part.nextMinorFactionSpawnTime, c.spawnTime);
        }
        EXPECT_EQ(planet->GetIChildPtr()->GetParent(), star);
    }
    factions = saved;
}

// The vertical scatter: each star moves along its up axis by a draw within its planets'
// extent (a star without planets draws and stays), then each planet by a draw within its
// star's radius, in the galaxy's order.
TEST(GalaxyCreation, TheVerticalScatterMovesStarsWithinTheirExtentAndPlanetsWithinTheirStarsRadius) {
    Creation creation;
    GalaxyGenerator generator(creation.game.GetGalaxy());
    Entity* lonely = generator.AddStar(EntityDefName(u"StarA"));
    Entity* star = generator.AddStar(EntityDefName(u"StarA"));
    ASSERT_NE(lonely, nullptr);
    ASSERT_NE(star, nullptr);
    generator.SetPosition(star, GalaxyPosition(GalaxyPosition(), Vector3(20000.0f, 0.0f, 0.0f)));
    Entity* planet = generator.AddPlanet(EntityDefName(u"PlanetA"), star, nullptr);
    ASSERT_NE(planet, nullptr);
    generator.SetPosition(planet, GalaxyPosition(star->GetISpatialPtr()->basis.Pos, Vector3(3000.0f, 0.0f, 0.0f)));
    generator.UpdatePlanetExtentsRadius(lonely);
    generator.UpdatePlanetExtentsRadius(star);
    EXPECT_EQ(lonely->GetIStarPtr()->planetExtentsRadius, 0.0f);
    const float extent = 3000.0f + planet->GetIOrbitBodyPtr()->GetMoveAreaRadius();
    EXPECT_NEAR(star->GetIStarPtr()->planetExtentsRadius, extent, 0.5f);

    const Vector3 lonelyBefore = Creation::Position(lonely);
    const Vector3 starBefore = Creation::Position(star);
    const Vector3 planetBefore = Creation::Position(planet);
    RandomStream expected = g_Core->GetRandomStream(0);
    expected.GetRandomFloat();  // the star without planets
    const float starShift = -extent + expected.GetRandomFloat() * 2.0f * extent;
    const float radius = star->GetISpatialPtr()->radius;
    const float planetShift = -radius + expected.GetRandomFloat() * 2.0f * radius;
    generator.ScatterVertically();
    EXPECT_TRUE(expected == g_Core->GetRandomStream(0)) << "one draw per star and per planet";
    EXPECT_NEAR((Creation::Position(lonely) - lonelyBefore).GetLength(), 0.0f, 0.01f);
    const Vector3 up = star->GetISpatialPtr()->basis.Rot.GetUp();
    EXPECT_NEAR((Creation::Position(star) - starBefore - up * starShift).GetLength(), 0.0f, 0.5f);
    EXPECT_NEAR((Creation::Position(planet) - planetBefore - up * (starShift + planetShift)).GetLength(), 0.0f, 0.5f)
        << "the planet moves with its star, then by its own draw";
}


// ---- Planet items and scenario entities ----

// A planet's items and entities: a group whose owner names no player still gets its bonus
// while its starbase is refused; an entity record becomes its owner's unit at the planet plus
// its offset and hands its identifier to the trigger that names it; "NoOwner" refuses a unit.
TEST(GalaxyCreation, PlanetItemsAndEntitiesGoToTheirOwnersAndNameTheirTriggers) {
    Creation creation(std::vector<Creation::Sample>{
        {"PlanetBonusFertileSoil", "PlanetBonus.entity", {}},
        {"StarBaseA", "StarBase.entity",
         {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
          {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType \"StarBaseUpgradeLogistics\"",
           "UpgradeTypeCount 0"}}}});
    ReportRecorder reports;
    GalaxyScenarioDef& catalogue = *TheGame()->galaxyScenarioDef;
    for (const auto& [type, definition] : {std::pair{u"Bonus", u"PlanetBonusFertileSoil"}, std::pair{u"Base", u"StarBaseA"}}) {
        GalaxyScenarioDef::SingleEntityTypeInfo item;
        item.designName = type;
        item.entityDefName = EntityDefName(definition);
        catalogue.planetItemTypes.Add(item);
    }
    GalaxyScenarioStar star = Star(200, 300, {{u"Home", {220, 300}}});
    GalaxyScenarioPlanet& home = star.planets[0];
    home.owner = u"PlayerA";
    home.isHomePlanet = true;
    GalaxyScenarioPlanetItemsGroup group;
    group.condition.type = GalaxyScenarioItemSpawnConditionType::Always;
    group.owner = u"Ghost";
    group.items.Add(FixedString<256>(u"Bonus"));
    group.items.Add(FixedString<256>(u"Base"));
    home.planetItems.groups.Add(group);
    GalaxyScenarioEntity guard;
    guard.designName = u"Guard";
    guard.type = u"Base";
    guard.pos = Vector3(5000.0f, 0.0f, 0.0f);
    guard.owner = u"PlayerA";
    home.entities.Add(guard);
    GalaxyScenarioEntity stray = guard;
    stray.designName = u"Stray";
    stray.owner = u"NoOwner";
    home.entities.Add(stray);
    GalaxyScenario scenario = Creation::Scenario({star});
    GalaxyScenarioTrigger trigger;
    trigger.event.type = TriggerEventType::ON_PLAYER_DEFEATED;
    trigger.event.name1 = u"PlayerB";
    GalaxyScenarioAction experience;
    experience.type = TriggerActionType::ADD_X_XP_TO_TARGET_UNIT_A;
    experience.value = 12.5f;
    experience.name1 = u"Guard";
    trigger.actions.Add(experience);
    scenario.triggers.Add(trigger);
    creation.Generate(scenario);

    const std::vector<Entity*> planets = creation.List(EntityType::Planet);
    ASSERT_EQ(planets.size(), 1u);
    Entity* planet = planets[0];
    EXPECT_EQ(GetPlayerOwnerIndex(planet), 0);
    int fertile = 0;
    for (Entity* bonus : planet->GetIPlanetPtr()->bonuses->bonuses) {
        fertile += std::u16string(bonus->GetDef()->name.GetName()) == u"PlanetBonusFertileSoil" ? 1 : 0;
    }
    EXPECT_GE(fertile, 1) << "the group's bonus needs no owner";
    EXPECT_EQ(Count(reports.Errors(), u"GalaxyGenerator-AddScenarioPlanetItem Error: Unsupported EntityRef 'StarBaseA' or "
                                      u"missing player index '-1'.\n"),
              2)
        << "the group's starbase without an owner and the NoOwner entity";

    const std::vector<Entity*> bases = creation.List(EntityType::StarBase);
    ASSERT_EQ(bases.size(), 1u);
    Entity* base = bases[0];
    EXPECT_EQ(GetPlayerOwnerIndex(base), 0);
    const Vector3 offset = Creation::Position(base) - Creation::Position(planet);
    EXPECT_NEAR((offset - Vector3(5000.0f, 0.0f, 0.0f)).GetLength(), 0.0f, 1.0f) << "at the planet plus the record's offset";

    const std::vector<Entity*> triggers = creation.List(EntityType::Trigger);
    ASSERT_EQ(triggers.size(), 1u);
    const ITrigger& made = *triggers[0]->GetITriggerPtr();
    ASSERT_EQ(made.actions.size(), 1u);
    EXPECT_EQ(made.actions[0].intParam, base->GetEntityID()) << "the trigger names the guard by its identifier";
    EXPECT_EQ(made.event.entityID, 1) << "PlayerB";
    EXPECT_FLOAT_EQ(made.actions[0].floatParam, 12.5f);
}

// An item or entity whose type the catalogue does not list is named in the report and skipped;
// the rest of the group is still placed.
TEST(GalaxyCreation, AnItemTypeTheCatalogueDoesNotListIsNamedAndSkipped) {
    Creation creation(std::vector<Creation::Sample>{{"PlanetBonusFertileSoil", "PlanetBonus.entity", {}}});
    ReportRecorder reports;
    GalaxyScenarioDef& catalogue = *TheGame()->galaxyScenarioDef;
    GalaxyScenarioDef::SingleEntityTypeInfo item;
    item.designName = u"Bonus";
    item.entityDefName = EntityDefName(u"PlanetBonusFertileSoil");
    catalogue.planetItemTypes.Add(item);
    GalaxyScenarioStar star = Star(200, 300, {{u"Home", {220, 300}}});
    GalaxyScenarioPlanet& home = star.planets[0];
    home.owner = u"PlayerA";
    home.isHomePlanet = true;
    GalaxyScenarioPlanetItemsGroup group;
    group.condition.type = GalaxyScenarioItemSpawnConditionType::Always;
    group.owner = u"PlayerA";
    group.items.Add(FixedString<256>(u"Mystery"));
    group.items.Add(FixedString<256>(u"Bonus"));
    home.planetItems.groups.Add(group);
    GalaxyScenarioEntity phantom;
    phantom.designName = u"Ghost";
    phantom.type = u"Phantom";
    phantom.owner = u"PlayerA";
    home.entities.Add(phantom);
    creation.Generate(Creation::Scenario({star}));

    EXPECT_EQ(Count(reports.Errors(), u"GalaxyGenerator-AddScenarioPlanetItem Error - Undefined entity type: Mystery\n"), 1);
    EXPECT_EQ(Count(reports.Errors(), u"GalaxyGenerator-AddScenarioPlanetItem Error - Undefined entity type: Phantom\n"), 1);
    const std::vector<Entity*> planets = creation.List(EntityType::Planet);
    ASSERT_EQ(planets.size(), 1u);
    int fertile = 0;
    for (Entity* bonus : planets[0]->GetIPlanetPtr()->bonuses->bonuses) {
        fertile += std::u16string(bonus->GetDef()->name.GetName()) == u"PlanetBonusFertileSoil" ? 1 : 0;
    }
    EXPECT_GE(fertile, 1) << "the group's known item after the unknown one";
}

// Every artifact of the game is handed out once before any repeats: two artifacts over three
// free planets give all three one, both artifacts used. An artifact no planet can hold stays
// in the list, so the list is not used up and the third planet gets none.
TEST(GalaxyCreation, ArtifactsAreHandedOutOnceEachBeforeTheListIsUsedAgain) {
    const auto relic = [](const char* name, int minimum) {
        return Creation::Sample{name, "ResearchSubject.entity",
                                {{"ResearchField \"Combat\"", "ResearchField \"Artifact\""},
                                 {"MinimumArtifactLevel -1", "MinimumArtifactLevel " + std::to_string(minimum)}}};
    };
    for (const bool withUnplaceable : {false, true}) {
        SCOPED_TRACE(withUnplaceable ? "with an artifact above every planet's top level" : "two artifacts");
        std::vector<Creation::Sample> samples = {relic("RelicA", 0), relic("RelicB", 0)};
        if (withUnplaceable) samples.push_back(relic("RelicHigh", 2));
        Creation creation(samples);
        GalaxyScenario scenario =
            Creation::Scenario({Star(100, 100, {{u"A", {110, 100}}, {u"B", {90, 100}}, {u"C", {100, 110}}})});
        scenario.planetArtifactDensity = 1.0f;
        creation.Generate(scenario);
        std::vector<std::u16string> placed;
        int without = 0;
        for (Entity* planet : creation.Of(EntityType::Planet)) {
            const PlanetArtifacts* artifacts = planet->GetIPlanetPtr()->artifacts;
            ASSERT_NE(artifacts, nullptr);
            if (artifacts->artifactDefName.IsValid()) {
                placed.push_back(artifacts->artifactDefName.GetName());
            } else {
                ++without;
            }
        }
        EXPECT_EQ(std::count(placed.begin(), placed.end(), u"RelicHigh"), 0);
        EXPECT_GE(std::count(placed.begin(), placed.end(), u"RelicA"), 1);
        EXPECT_GE(std::count(placed.begin(), placed.end(), u"RelicB"), 1);
        EXPECT_EQ(placed.size(), withUnplaceable ? 2u : 3u);
        EXPECT_EQ(without, withUnplaceable ? 1 : 0);
    }
}

// The random bonuses of a picked planet: with one possible bonus it gets that one alone, even
// when the draw asks for two; with two, a second pick of the same entry takes the other one,
// so no bonus is given twice; of two bonuses that both change the gravity well's radius, the
// second is refused.
TEST(GalaxyCreation, APickedPlanetGetsOneOrTwoDifferentBonusesAndOneGravityWellChange) {
    const auto planet = [](const char* name, std::vector<std::string> possible) {
        std::string list = "possibleRandomPlanetBonusesCount " + std::to_string(possible.size()) + "\n";
        for (const std::string& bonus : possible) list += "bonus \"" + bonus + "\"\n";
        return Creation::Sample{name, "Planet.entity",
                                {{"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus \"PlanetBonusCrystalCaves\"\n",
                                  list}}};
    };
    // Counted from the planet's first level on, so that a bonus given counts at once.
    const auto bonus = [](const char* name, float gravity) {
        return Creation::Sample{name, "PlanetBonus.entity",
                                {{"minUpgradeLevelNeeded 1", "minUpgradeLevelNeeded 0"},
                                 {"maxUpgradeLevelNeeded 3", "maxUpgradeLevelNeeded 0"},
                                 {"floatBonus:GravityWellRadiusPerc 0.000000",
                                  "floatBonus:GravityWellRadiusPerc " + std::to_string(gravity)}}};
    };
    Creation creation(std::vector<Creation::Sample>{
        bonus("PlanetBonusFertileSoil", 0.0f), bonus("PlanetBonusAncientMines", 0.0f), bonus("PlanetBonusCrystalCaves", 0.0f),
        bonus("BonusWideWell", 0.1f), bonus("BonusWiderWell", 0.2f),
        planet("PlanetOnePossible", {"PlanetBonusAncientMines"}),
        planet("PlanetTwoPossible", {"PlanetBonusAncientMines", "PlanetBonusCrystalCaves"}),
        planet("PlanetTwoWells", {"BonusWideWell", "BonusWiderWell"})});
    ReportRecorder reports;
    GalaxyGenerator generator(creation.game.GetGalaxy());
    Entity* star = generator.AddStar(EntityDefName(u"StarA"));
    struct Counts {
        int one = 0;
        int two = 0;
    };
    for (const char16_t* definition : {u"PlanetOnePossible", u"PlanetTwoPossible", u"PlanetTwoWells"}) {
        SCOPED_TRACE(StringConvert::ToUtf8(definition));
        Counts counts;
        for (int seed = 1; seed <= 40; ++seed) {
            Entity* picked = generator.AddPlanet(EntityDefName(definition), star, nullptr);
            ASSERT_NE(picked, nullptr);
            g_Core->GetRandomStream(0).Seed(seed);
            generator.AddRandomPlanetBonuses({picked}, 1.0f);
            std::vector<std::u16string> names;
            for (Entity* b : picked->GetIPlanetPtr()->bonuses->bonuses) names.push_back(b->GetDef()->name.GetName());
            std::vector<std::u16string> unique = names;
            std::sort(unique.begin(), unique.end());
            unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
            EXPECT_EQ(unique.size(), names.size()) << "seed " << seed;
            const bool single = std::u16string(definition) != u"PlanetTwoPossible";
            EXPECT_LE(names.size(), single ? 1u : 2u) << "seed " << seed;
            EXPECT_GE(names.size(), 1u) << "seed " << seed;
            (names.size() == 2 ? counts.two : counts.one)++;
        }
        if (std::u16string(definition) == u"PlanetTwoPossible") {
            EXPECT_GT(counts.two, 0) << "a quarter of the draws ask for two";
            EXPECT_GT(counts.one, counts.two);
        }
    }
    EXPECT_EQ(reports.CountAsserts(u"prunedPlanetBonuses.Size() > 1"), 0);
}

// Every normal player of a new game, occupied slot or not: the first capital ship's flag from
// the scenario, the control flags by slot status, the starting resources booked as gained
// from the game's setup, and names: a human keeps the slot's, a computer player takes one of
// its race's computer names into both copies of the setup, an NPC player's string identifier
// becomes its text.
TEST(GalaxyCreation, NewPlayersTakeTheirFlagsResourcesAndNamesFromSlotAndScenario) {
    for (const bool firstIsFlagship : {false, true}) {
        Creation creation;
        SampleStrings strings(creation.game);
        PlayerSystem& players = creation.game.GetPlayerSystem();
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) players.playerSetup.slots[i].name.Format(u"Slot%d", i);
        players.playerSetup.slots[2].status = PlayerSetupSlotStatus::AI;
        players.startPlayerSetup = players.playerSetup;
        GalaxyScenario scenario = Creation::Scenario({Star(100, 100, {})});
        scenario.isFirstCapitalShipIsFlagship = firstIsFlagship;
        GalaxyScenarioPlayer third = MakeScenarioPlayer(u"PlayerC", PlayerType::Normal);
        third.overrideRaceName = u"Race";
        scenario.players.Add(third);
        scenario.players[0].startingCredits = 150;
        scenario.players[0].startingMetal = 70;
        scenario.players[0].startingCrystal = 30;
        GalaxyScenarioPlayer npc = MakeScenarioPlayer(u"Guards", PlayerType::NPCMilitia);
        npc.overrideRaceName = u"Race";
        npc.nameInfo.inGameName = u"IDS_RACE_TECH";
        scenario.players.Add(npc);
        creation.Generate(scenario);

        ASSERT_EQ(players.npcPlayers.Size(), 1);
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            IPlayer& player = creation.Player(i);
            EXPECT_EQ(player.GetEconomy().hasBuiltFirstCapitalShip, !firstIsFlagship) << i;
            const bool ai = i == 1 || i == 2;
            EXPECT_EQ(player.GetPlayerAI().isPlayerAIControlActive, ai) << i;
            EXPECT_EQ(player.GetPlayerAI().isUnitAIControlActive, ai) << i;
            if (!ai) {
                EXPECT_EQ(std::u16string(player.name.CStr()), u"Slot" + std::u16string(1, static_cast<char16_t>(u'0' + i))) << i;
            }
        }
        EXPECT_EQ(std::u16string(creation.Player(2).scenarioName.CStr()), u"PlayerC") << "the occupied slots take the scenario's players in order";
        EXPECT_EQ(std::u16string(creation.Player(3).scenarioName.CStr()), u"") << "an unoccupied slot has none";
        for (const int i : {1, 2}) {
            const std::u16string name = creation.Player(i).name.CStr();
            EXPECT_TRUE(name == u"Admiral Sarro" || name == u"Warden Ilse") << i << " " << testing::PrintToString(name);
            EXPECT_EQ(std::u16string(players.playerSetup.slots[i].name.CStr()), name) << i;
            EXPECT_EQ(std::u16string(players.startPlayerSetup.slots[i].name.CStr()), name) << i;
        }
        // Every player's random ship and starbase names: the string entries of its race's
        // prefixes, one of them drawn as the next name.
        for (const int i : {0, 1, 10}) {
            const PlayerEntities& entities = creation.Player(i).GetEntities();
            for (const auto& [list, index, prefix] :
                 {std::tuple{&entities.capitalShipRandomNameIndex, entities.capitalShipNameIndex, u"IDS_CAPITALSHIPNAME_TECH"},
                  std::tuple{&entities.starBaseRandomNameIndex, entities.starBaseNameIndex, u"IDS_STARBASENAME_TECH"}}) {
                ASSERT_EQ(list->Size(), 5) << i;
                for (int k = 0; k < list->Size(); ++k) {
                    const std::u16string id = g_StringSystem->GetTable()[(*list)[k]].ID.CStr();
                    EXPECT_EQ(id.rfind(prefix, 0), 0u) << i;
                }
                EXPECT_GE(index, 0) << i;
                EXPECT_LT(index, 5) << i;
            }
        }
        IPlayer& guards = creation.Player(10);
        EXPECT_EQ(std::u16string(guards.name.CStr()), u"The Tech");
        EXPECT_FALSE(guards.GetPlayerAI().isPlayerAIControlActive);
        EXPECT_TRUE(guards.GetPlayerAI().isUnitAIControlActive);

        const PlayerEconomy& economy = creation.Player(0).GetEconomy();
        const std::vector<std::pair<int, float>> resources = {{Resource::Credits, 150.0f}, {Resource::Metal, 70.0f}, {Resource::Crystal, 30.0f}};
        for (const auto& [resource, amount] : resources) {
            EXPECT_GE(economy.GetResource(resource), amount) << resource;
            EXPECT_EQ(creation.Player(0).GetStats().totals->GetValue(resource, ResourceChangeContext::GainedFromGameSetup), amount) << resource;
        }
    }
}

// A home planet of the scenario is raised by its own levels and the scenario's home levels of
// the game's start kind only, and starts with the population its stages allow.
TEST(GalaxyCreation, AHomePlanetTakesTheLevelsOfTheGamesStartKindAndFillsItsPopulation) {
    const std::string stage = "\t\tstage\n\t\t\tprice\n\t\t\t\tcredits 0.000000\n\t\t\t\tmetal 0.000000\n\t\t\t\tcrystal 0.000000\n"
                              "\t\t\tupgradeTime 0.000000\n\t\t\tmaxPopulation %\n\t\t\tpopulationGrowthRate 0.100000\n"
                              "\t\t\tdevelopmentTaxPenalty 0.000000\n";
    const auto stageOf = [&](const char* population) {
        std::string text = stage;
        text.replace(text.find('%'), 1, population);
        return text;
    };
    const struct {
        bool quickStart;
        int stage;
        float population;
    } cases[] = {{true, 2, 80.0f}, {false, 3, 100.0f}};
    for (const auto& c : cases) {
        Creation creation(std::vector<Creation::Sample>{
            {"PlanetDeep",
             "Planet.entity",
             {{"path:Population\n\t\tstageCount 2", "path:Population\n\t\tstageCount 4"},
              {"\t\t\tdevelopmentTaxPenalty 0.050000\n\tpath:CivilianModules",
               "\t\t\tdevelopmentTaxPenalty 0.050000\n" + stageOf("80.000000") + stageOf("100.000000") +
                   "\tpath:CivilianModules"}}}});
        TheGame()->galaxyScenarioDef->orbitBodyTypes[1].entityDefName = EntityDefName(u"PlanetDeep");
        creation.setup.gameOptions.useQuickStart = c.quickStart;
        GalaxyScenarioStar star = Star(200, 300, {{u"Home", {220, 300}}});
        GalaxyScenarioPlanet& home = star.planets[0];
        home.owner = u"PlayerA";
        home.isHomePlanet = true;
        home.quickStartUpgradeLevelForPopulation = 1;
        home.normalStartUpgradeLevelForPopulation = 0;
        GalaxyScenario scenario = Creation::Scenario({star});
        scenario.quickStartHomePlanetUpgradeLevels[0] = 1;
        scenario.normalStartHomePlanetUpgradeLevels[0] = 3;
        creation.Generate(scenario);
        Entity* planet = nullptr;
        for (Entity* e : creation.Of(EntityType::Planet)) {
            if (e->GetDef()->name == EntityDefName(u"PlanetDeep")) planet = e;
        }
        ASSERT_NE(planet, nullptr) << c.quickStart;
        EXPECT_EQ(GetPlayerOwnerIndex(planet), 0) << c.quickStart;
        IPlanet& part = *planet->GetIPlanetPtr();
        ASSERT_EQ(part.planetUpgrade->GetPath(PlanetUpgradePathType::Population).GetStageCount(), 4);
        EXPECT_EQ(part.planetUpgrade->GetPath(PlanetUpgradePathType::Population).currentStage, c.stage) << c.quickStart;
        PlanetPopulationInfo population;
        part.planetUpgrade->GetPopulationInfo(population);
        EXPECT_EQ(population.baseMaxPopulation, c.population) << "the stage's own maximum";
        EXPECT_EQ(part.resources.population, population.maxPopulation) << c.quickStart;
    }
}

// Minor factions take free planets of a star: the desired number is the share of the
// candidates rounded down, the stop test follows each placement (so a share giving none
// still places), a faction keeps its distance from its own planets while the attempts count
// every faction tried, and a taken planet starts raised, whole and full.
TEST(GalaxyCreation, MinorFactionsTakeTheirShareOfAStarsFreePlanets) {
    struct Case {
        float percent;
        int sameFactionDistance;
        const char16_t* summary;
        int placed;
    };
    const Case cases[] = {
        {0.5f, 0, u"candidatePlanetCount: 3, desiredFactionPlanets: 1, actualPlanets: 1, attemptedPlacements: 1", 1},
        {0.1f, 0, u"candidatePlanetCount: 3, desiredFactionPlanets: 0, actualPlanets: 3, attemptedPlacements: 3", 3},
        {1.0f, 100, u"candidatePlanetCount: 3, desiredFactionPlanets: 3, actualPlanets: 1, attemptedPlacements: 3", 1},
    };
    for (const Case& c : cases) {
        Creation creation;
        ReportRecorder reports;
        LesserholdsData& factions = g_GameplayConstants->lesserholdsData;
        const LesserholdsData saved = factions;
        factions.colonizePlanetBlackList.clear();
        factions.colonizablePlanetsWithLesserholdsPercent = c.percent;
        factions.minConnectionDistanceToColonizedPlanets = 0;
        factions.minConnectionDistanceToSameFactionPlanets = c.sameFactionDistance;
        factions.minAdjacentPlanetCount = 2;
        factions.infrastructurePlanetUpgradeLevel = 0;
        factions.populationPlanetUpgradeLevel = 1;
        factions.civilianModulesUpgradeLevel = 0;
        factions.tacticalModulesUpgradeLevel = 0;
        GalaxyScenarioPlayer faction = MakeScenarioPlayer(u"Faction", PlayerType::NPCMinorFaction);
        faction.overrideRaceName = u"Race";
        TheGame()->galaxyScenarioDef->npcPlayers.Add(faction);
        creation.setup.gameOptions.areLesserholdsActive = true;
        // Three free planets joined in a triangle: each has two neighbours.
        GalaxyScenarioStar star = Star(500, 500, {{u"A", {560, 500}}, {u"B", {500, 560}}, {u"C", {440, 500}}});
        for (const auto& [a, b] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}}) {
            GalaxyScenarioConnection lane;
            lane.planetIndexA = a;
            lane.planetIndexB = b;
            lane.type = PlanetConnectionType::PhaseLane;
            star.connections.Add(lane);
        }
        creation.Generate(Creation::Scenario({star}));
        factions = saved;

        EXPECT_EQ(Count(reports.Logs(), std::u16string(u"***********Finished Generating Lesserholds: ") + c.summary + u"\n"), 1)
            << testing::PrintToString(reports.Logs());
        ASSERT_EQ(creation.game.GetPlayerSystem().npcPlayers.Size(), 1);
        int placed = 0;
        for (Entity* planet : creation.Of(EntityType::Planet)) {
            if (GetPlayerOwnerIndex(planet) != 10) continue;
            ++placed;
            IPlanet& part = *planet->GetIPlanetPtr();
            EXPECT_EQ(part.planetUpgrade->GetPath(PlanetUpgradePathType::Population).currentStage, 1);
            PlanetPopulationInfo population;
            part.planetUpgrade->GetPopulationInfo(population);
            EXPECT_EQ(part.resources.population, population.maxPopulation);
            EXPECT_EQ(part.health, part.GetMaxHealth());
        }
        EXPECT_EQ(placed, c.placed) << c.percent;
    }
}

// A trigger record becomes a trigger entity field by field: the event's type, level and first
// name, each action's type, value and second name (as far as a definition name holds it).
TEST(GalaxyCreation, ATriggerTakesTheLevelNamesAndValuesOfItsRecord) {
    Creation creation;
    GalaxyScenario scenario = TwoStarScenario();
    const std::u16string longName(100, u'n');
    GalaxyScenarioTrigger& record = scenario.triggers[0];
    record.event.type = TriggerEventType::ON_RESEARCH_X_FINISHED_BY_A;
    record.event.name1 = u"ResearchX";
    record.event.level = 7;
    record.event.name2 = u"PlayerB";
    record.actions[0].type = TriggerActionType::ADD_BOUNTY_X_TO_PLAYER_A;
    record.actions[0].value = 250.0f;
    record.actions[0].name1 = u"PlayerA";
    record.actions[1].type = TriggerActionType::APPLY_BUFF_X_TO_UNITTYPE_A;
    record.actions[1].name1 = u"BuffX";
    record.actions[1].value = 2.5f;
    record.actions[1].name2 = longName.c_str();
    creation.Generate(scenario);
    const std::vector<Entity*> triggers = creation.List(EntityType::Trigger);
    ASSERT_EQ(triggers.size(), 1u);
    const ITrigger& trigger = *triggers[0]->GetITriggerPtr();
    EXPECT_EQ(trigger.event.type, TriggerEventType::ON_RESEARCH_X_FINISHED_BY_A);
    EXPECT_EQ(trigger.event.extraInt, 7);
    EXPECT_EQ(std::u16string(trigger.event.defName.GetName()), u"ResearchX");
    EXPECT_EQ(trigger.event.entityID, 1) << "PlayerB is player 1";
    ASSERT_EQ(trigger.actions.size(), 2u);
    EXPECT_EQ(trigger.actions[0].type, TriggerActionType::ADD_BOUNTY_X_TO_PLAYER_A);
    EXPECT_EQ(trigger.actions[0].floatParam, 250.0f);
    EXPECT_EQ(std::u16string(trigger.actions[0].stringParam.CStr()), u"PlayerA");
    EXPECT_EQ(trigger.actions[0].intParam, 0) << "PlayerA is player 0";
    EXPECT_EQ(trigger.actions[1].type, TriggerActionType::APPLY_BUFF_X_TO_UNITTYPE_A);
    EXPECT_EQ(trigger.actions[1].floatParam, 2.5f);
    EXPECT_EQ(std::u16string(trigger.actions[1].stringParam.CStr()), u"BuffX");
    EXPECT_EQ(std::u16string(trigger.actions[1].defName.GetName()), std::u16string(EntityDefName(longName.c_str()).GetName()));
    EXPECT_GE(std::u16string(trigger.actions[1].defName.GetName()).size(), 79u);
}

// A random setup's scenario takes the setup's flagship rule and home-planet levels, but not
// its choice of fixed starting positions: the occupied slots are always mapped at random.
TEST(GalaxyCreation, ARandomSetupTakesItsRulesAndLevelsButAlwaysMapsThePlayers) {
    Creation creation;
    ReportRecorder reports;
    GalaxyScenario& random = creation.setup.randomScenario;
    random.useRandomGenerator = true;
    random.randomizeStartingPositions = false;
    random.isFirstCapitalShipIsFlagship = false;
    random.normalStartHomePlanetUpgradeLevels[PlanetUpgradePathType::Population] = 1;
    random.galaxyWidth = 5.0f;
    GalaxyScenarioRandomizer::Params& params = random.randomizerParams;
    GalaxyScenarioRandomizer::StarParams star;
    star.type = u"Star";
    star.radius = 400.0f;
    star.connectionStarRadiusRange = 0.5f;
    star.maxPlayerCount = 2;
    params.stars.Add(star);
    params.starPosOffsetRange.minPercentage = params.starPosOffsetRange.maxPercentage = 1.0f;
    params.playerParams.homePlanetType = u"Terran";
    params.playerParams.homePlanetStarRadiusRange.minPercentage = 0.5f;
    params.playerParams.homePlanetStarRadiusRange.maxPercentage = 0.9f;
    creation.setup.useRandomScenario = true;
    creation.setup.scenarioFileLocation = Location::Invalid;
    g_Core->GetRandomStream(0).Seed(5);
    creation.game.GetGalaxy().GetGalaxySetup() = creation.setup;
    GalaxyGenerator generator(creation.game.GetGalaxy());
    generator.Generate(creation.game.GetGalaxy().GetGalaxySetup());

    for (int i = 0; i < 10; ++i) EXPECT_TRUE(creation.Player(i).GetEconomy().hasBuiltFirstCapitalShip) << i;
    bool mapped = false;
    for (const std::u16string& line : reports.Logs()) mapped = mapped || line.rfind(u"Creating player mappings", 0) == 0;
    EXPECT_TRUE(mapped) << "a random scenario keeps random starting positions";
    const std::vector<Entity*> planets = creation.List(EntityType::Planet);
    ASSERT_EQ(planets.size(), 2u);
    for (Entity* planet : planets) {
        const int owner = GetPlayerOwnerIndex(planet);
        EXPECT_TRUE(owner == 0 || owner == 1) << owner;
        EXPECT_EQ(planet->GetIPlanetPtr()->planetUpgrade->GetPath(PlanetUpgradePathType::Population).currentStage, 1);
    }
}

// A minor faction's player takes the position of its faction among the constants' minor-faction
// definitions by exact name; a name that is none of them leaves the position as it was.
TEST(GalaxyCreation, AMinorFactionPlayerFindsItsFactionDefinitionByName) {
    for (const auto& [name, expected] : {std::pair{u"FactionB", 1}, std::pair{u"factionb", -1}}) {
        Creation creation;
        LesserholdsData& factions = g_GameplayConstants->lesserholdsData;
        const LesserholdsData saved = factions;
        factions.minorFactionPlayerDefs.resize(2);
        factions.minorFactionPlayerDefs[0].name = u"FactionA";
        factions.minorFactionPlayerDefs[1].name = u"FactionB";
        GalaxyScenarioPlayer faction = MakeScenarioPlayer(u"Faction", PlayerType::NPCMinorFaction);
        faction.overrideRaceName = u"Race";
        faction.minorFactionPlayerDefName = name;
        TheGame()->galaxyScenarioDef->npcPlayers.Add(faction);
        creation.setup.gameOptions.areLesserholdsActive = true;
        creation.Generate(Creation::Scenario({Star(100, 100, {})}));
        factions = saved;
        ASSERT_EQ(creation.game.GetPlayerSystem().npcPlayers.Size(), 1);
        EXPECT_EQ(creation.Player(10).GetNPCType(), NPCType::MinorFaction);
        EXPECT_EQ(creation.Player(10).minorFactionPlayerDefIndex, expected) << StringConvert::ToUtf8(name);
    }
}

// A trigger naming a player that no player is keeps the identifier it was read with (none: 0).
TEST(GalaxyCreation, ATriggerNamingNoPlayerKeepsItsIdentifier) {
    Creation creation;
    GalaxyScenario scenario = TwoStarScenario();
    GalaxyScenarioTrigger& record = scenario.triggers[0];
    record.event.name1 = u"Nobody";
    record.actions.Clear();
    GalaxyScenarioAction bounty;
    bounty.type = TriggerActionType::ADD_BOUNTY_X_TO_PLAYER_A;
    bounty.name1 = u"PlayerB";
    record.actions.Add(bounty);
    creation.Generate(scenario);
    const std::vector<Entity*> triggers = creation.List(EntityType::Trigger);
    ASSERT_EQ(triggers.size(), 1u);
    const ITrigger& trigger = *triggers[0]->GetITriggerPtr();
    EXPECT_EQ(trigger.event.entityID, 0);
    ASSERT_EQ(trigger.actions.size(), 1u);
    EXPECT_EQ(trigger.actions[0].intParam, 1) << "PlayerB is player 1";
}

}  // namespace
}  // namespace Zorv::Testing
