// The computer player's build planner: its spending table, the next frigate it would build
// (the first its owner can pay of the race's role groups, in the planner's role order), and
// its step, which queues that frigate at an owned planet's factory while fewer than its
// ship weight are queued.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "game/ai/build_ai.h"
#include "game/ai/build_ai_spending.h"
#include "game/ai/computer_player_steps.h"
#include "game/ai/mission_management.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/ai/player_ai.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/types/planets/planet.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market.h"
#include "game/galaxy/market_def.h"
#include "game/player/player_economy_ship_slots.h"
#include "game/player/player_system.h"
#include "game/render/effect/effect_system.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/ship_builder_test_entity.h"

namespace Zorv::Testing {
namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

const char* const kNoResearch =
    "NumResearchPrerequisites 0\n\tRequiredFactionNameID \"\"\n\tRequiredCompletedResearchSubjects 0";
const char* const kSampleResearch =
    "NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchFrigates\"\n\t\tLevel 1\n"
    "\tRequiredFactionNameID \"\"\n\tRequiredCompletedResearchSubjects 0";

// Player 0's race lists a dear frigate before a cheap one, both of the long-range role, and a
// scout-only frigate the planner never builds.
class BuildAITest : public testing::Test {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition(
            "PlayerRace", {{"\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 0\n",
                            "\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 5\n\t\t\tentityDefName \"FrigateScout\"\n"
                            "\t\t\tentityDefName \"FrigateDear\"\n\t\t\tentityDefName \"FrigateCheap\"\n"
                            "\t\t\tentityDefName \"FrigateBuilder\"\n\t\t\tentityDefName \"FrigateMiner\"\n"},
                           {"\tcapitalShipInfo\n\t\tPage:0\n\t\t\tcount 0\n",
                            "\tcapitalShipInfo\n\t\tPage:0\n\t\t\tcount 1\n\t\t\tentityDefName \"CapitalTest\"\n"}});
        game.AddSampleDefinition(
            "CapitalTest", "CapitalShip.entity",
            {{"\tNumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchCapitalShips\"\n\t\tLevel 1\n"
              "\tRequiredFactionNameID \"IDS_FACTION_SAMPLE\"\n\tRequiredCompletedResearchSubjects 2",
              kNoResearch}});
        game.AddSampleDefinition("FrigateDear", "Frigate.entity",
                                 {{"credits 350.000000", "credits 5000.000000"}, {kSampleResearch, kNoResearch}});
        game.AddSampleDefinition("FrigateCheap", "Frigate.entity", {{kSampleResearch, kNoResearch}});
        game.AddSampleDefinition("FrigateScout", "Frigate.entity",
                                 {{"credits 350.000000", "credits 1.000000"},
                                  {kSampleResearch, kNoResearch},
                                  {"frigateRoleType \"Lrm\"", "frigateRoleType \"Scout\""}});
        game.AddSampleDefinition("FrigateBuilder", "Frigate.entity",
                                 {{kSampleResearch, kNoResearch}, {"frigateRoleType \"Lrm\"", "frigateRoleType \"StarBaseConstructor\""}});
        game.AddSampleDefinition("FrigateMiner", "Frigate.entity",
                                 {{kSampleResearch, kNoResearch}, {"frigateRoleType \"Lrm\"", "frigateRoleType \"MineLayer\""}});
        game.AddSampleDefinition("MissionBuildStarBase", "MissionBuildStarBase.entity");
        game.AddSampleDefinition("MissionBuildMines", "MissionBuildMines.entity");
        const Edits planetEdits = {
            {"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
            {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
            {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
            {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus \"PlanetBonusCrystalCaves\"",
             "possibleRandomPlanetBonusesCount 0"}};
        game.AddSampleDefinition("PlanetTerran", "Planet.entity", planetEdits);
        game.LoadRegistry();
        SetGameplayConstants(&constants);
        ASSERT_NE(g_GameplayConstants, nullptr);
        savedWeights = Weights();
        planetRules.baseAllegianceAtDistance.assign(11, 0.8f);
        SetPlanetRuleConstants(&planetRules);
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        PlayerSystem& players = game.GetPlayerSystem();
        Entity* entity = game.Create("PlayerRace");
        player = entity->GetIPlayerPtr();
        player->SetIndex(0);
        players.allPlayers.push_back(entity);
        players.normalPlayers[0] = entity;
        players.playerSetup.slots[0].status = PlayerSetupSlotStatus::AI;
        players.playerSetup.slots[0].aiStyle = PlayerAIStyle::Aggressive;
        players.playerSetup.slots[0].aiDifficulty = PlayerAIDifficulty::Medium;
        player->credits = 1000.0f;
        player->metal = player->crystal = 1000.0f;
        for (bool predicted : {false, true}) {
            player->GetResearch().GetModifiers(predicted).floatModifiers[ResearchFloatModifierType::ShipMaxSlots] = 1000.0f;
        }
        player->UpdateShipSlots();
    }
    void TearDown() override {
        if (g_EffectSystem != nullptr) g_EffectSystem->ReleaseAllEffects();
        for (Planet* planet : planets) planet->planetModules.allModules.Clear();
        player->GetEntities().ownedPlanets.Clear();
        game.GetPlayerSystem().playerSetup.slots[0].status = PlayerSetupSlotStatus::Closed;
        game.ReleaseAll();
        g_MeshSystem = previousMeshes;
        SetGameplayConstants(nullptr);
        SetPlanetRuleConstants(nullptr);
        Weights() = savedWeights;
    }
    void SetShipSlots(float slots) {
        for (bool predicted : {false, true}) {
            auto& modifiers = player->GetResearch().GetModifiers(predicted).floatModifiers;
            modifiers[ResearchFloatModifierType::ShipMaxSlots] = slots;
            modifiers[ResearchFloatModifierType::CapitalShipMaxSlots] = 10.0f;
        }
        player->UpdateShipSlots();
    }
    // A factory module of the role at the planet.
    void AddFactory(Planet* planet, int role) {
        FactoryTestEntity& module = factories.emplace_back(500 + static_cast<int>(factories.size()), role);
        module.playerOwnerIndex = 0;
        module.SetGalaxy(&game.GetGalaxy());
        planet->planetModules.allModules.PushBack(&module);
    }
    // An owned planet with a frigate factory, or without one.
    Planet* OwnedPlanet(bool withFactory) {
        auto* planet = static_cast<Planet*>(game.Create("PlanetTerran"));
        planet->playerOwnerIndex = 0;
        planet->health = 1000.0f;
        planet->allegiance = 0.8f;
        planets.push_back(planet);
        player->GetEntities().ownedPlanets.PushBack(planet);
        if (withFactory) {
            FactoryTestEntity& module = factories.emplace_back(500 + static_cast<int>(factories.size()),
                                                               PlanetModuleRoleType::FRIGATEFACTORY);
            module.playerOwnerIndex = 0;
            module.SetGalaxy(&game.GetGalaxy());
            planet->planetModules.allModules.PushBack(&module);
        }
        return planet;
    }
    FixedArray<int, PlayerAISpendingType::Count>& Weights() {
        return g_GameplayConstants->playerAISharedDef.tables[PlayerAIStyle::Aggressive].weights;
    }
    // A player that wants ships, of ample means, past its first capital ship (the first one
    // would be free), with a frigate and a capital-ship factory at its one planet.
    Planet* PlanetReadyForCapitalShips() {
        Weights()[PlayerAISpendingType::BuildShip] = 5;
        Planet* planet = OwnedPlanet(true);
        AddFactory(planet, PlanetModuleRoleType::CAPITALSHIPFACTORY);
        player->credits = player->metal = player->crystal = 100000.0f;
        player->hasBuiltFirstCapitalShip = true;
        return planet;
    }
    // The race's heavy-frigate page, which a test may change and put back.
    PlayerDefEntities::Page& HeavyFrigates() {
        return const_cast<IPlayerDef*>(player->GetPlayerDef())->entities.frigateInfo.frigatesByRoleType[FrigateRoleType::Heavy];
    }
    // The cheap frigate as the race's only heavy frigate; the page it had is returned.
    PlayerDefEntities::Page OnlyCheapHeavyFrigates() {
        PlayerDefEntities::Page saved = HeavyFrigates();
        HeavyFrigates().Clear();
        HeavyFrigates().Add(EntityDefName(u"FrigateCheap"));
        return saved;
    }
    std::u16string NextName() {
        Entity* next = player->GetPlayerAI().buildAI.GetNextFrigateToBuild(player->GetPlayerAI());
        return next != nullptr && next->GetDef() != nullptr ? std::u16string(next->GetDef()->name.GetName()) : u"";
    }

    HeadlessGame game;
    GameplayConstants constants;
    PlanetRuleConstants planetRules;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    TestModuleStates moduleStates;
    std::deque<FactoryTestEntity> factories;
    std::vector<Planet*> planets;
    IPlayer* player = nullptr;
    FixedArray<int, PlayerAISpendingType::Count> savedWeights;
    ReportRecorder reports;
};

TEST_F(BuildAITest, TheNextFrigateIsTheFirstOfTheRoleGroupsTheOwnerCanPay) {
    EXPECT_EQ(NextName(), u"FrigateCheap");
    player->credits = 6000.0f;
    EXPECT_EQ(NextName(), u"FrigateDear");
    player->credits = 100.0f;
    EXPECT_EQ(NextName(), u"") << "the scout's group is not one the planner builds from";
}

TEST_F(BuildAITest, TheStepQueuesAtTheFirstOwnedFactoryUpToTheShipWeight) {
    Weights()[PlayerAISpendingType::BuildShip] = 2;
    BuildAI& build = player->GetPlayerAI().buildAI;
    Planet* bare = OwnedPlanet(false);
    Planet* factory = OwnedPlanet(true);
    player->credits = 10000.0f;
    for (int step = 0; step < 4; ++step) build.Update(player->GetPlayerAI());
    EXPECT_EQ(BuildAI::CountQueuedFrigates(*player), 2);
    EXPECT_EQ(bare->GetIShipBuilderPtr()->GetNumFrigateRequests(EntityDefName(u"FrigateDear"), 0,
                                                                 UISimulationContext::Simulation),
              0);
    EXPECT_EQ(factory->GetIShipBuilderPtr()->GetNumFrigateRequests(EntityDefName(u"FrigateDear"), 0,
                                                                    UISimulationContext::Simulation),
              2);
    EXPECT_FLOAT_EQ(build.creditsSpent[BuildAISpendingCategory::Frigate], 10000.0f);
    EXPECT_FLOAT_EQ(player->credits, 0.0f);
    // Without the means nothing more is queued even below the weight.
    Weights()[PlayerAISpendingType::BuildShip] = 5;
    build.Update(player->GetPlayerAI());
    EXPECT_EQ(BuildAI::CountQueuedFrigates(*player), 2);
}

// A build-starbase mission waiting for a ship gets a starbase constructor queued, once; a
// build-mines mission gets a mine layer only while "BuildMines" weighs above 0.
TEST_F(BuildAITest, WaitingBuildMissionsGetTheirConstructorOrMineLayerQueued) {
    Weights()[PlayerAISpendingType::BuildShip] = 5;
    Weights()[PlayerAISpendingType::BuildMines] = 0;
    BuildAI& build = player->GetPlayerAI().buildAI;
    Planet* planet = OwnedPlanet(true);
    player->credits = player->metal = player->crystal = 100000.0f;
    const auto queued = [&](const char16_t* name) {
        return planet->GetIShipBuilderPtr()->GetNumFrigateRequests(EntityDefName(name), 0, UISimulationContext::Simulation);
    };
    MissionManagement& missions = player->GetMissionManagement();
    Entity* starBase = missions.CreateOwnMission(planet, EntityDefName(u"MissionBuildStarBase"), 14.0f);
    ASSERT_NE(starBase, nullptr);
    starBase->GetIMissionPtr()->Start();
    ASSERT_FALSE(starBase->GetIMissionPtr()->IsDone()) << "running, no ship yet";
    build.Update(player->GetPlayerAI());
    build.Update(player->GetPlayerAI());
    EXPECT_EQ(queued(u"FrigateBuilder"), 1);

    Entity* mines = missions.CreateOwnMission(planet, EntityDefName(u"MissionBuildMines"), 14.0f);
    ASSERT_NE(mines, nullptr);
    mines->GetIMissionPtr()->Start();
    ASSERT_FALSE(mines->GetIMissionPtr()->IsDone());
    build.Update(player->GetPlayerAI());
    EXPECT_EQ(queued(u"FrigateMiner"), 0) << "no weight for mines";
    Weights()[PlayerAISpendingType::BuildMines] = 2;
    build.Update(player->GetPlayerAI());
    EXPECT_EQ(queued(u"FrigateMiner"), 1);
    EXPECT_EQ(queued(u"FrigateBuilder"), 1);
    missions.RemoveAllMissions();
}

// The titan reserve holds back what the titan needs: a purchase that would leave less of any
// reserved resource makes the step save instead, one that leaves enough goes through.
TEST_F(BuildAITest, APurchaseThatWouldDipIntoTheTitanReserveIsSavedForInstead) {
    Weights()[PlayerAISpendingType::BuildShip] = 5;
    BuildAI& build = player->GetPlayerAI().buildAI;
    OwnedPlanet(true);
    player->credits = 10000.0f;
    player->metal = player->crystal = 1000.0f;
    struct Case {
        const char* what;
        Price reserve;
        bool leaves;
    };
    const Price frigate(350.0f, 0.0f, 0.0f);
    for (const Case& c : {Case{"no reserve", Price(), true}, Case{"credits to spare", Price(3000.0f, 900.0f, 900.0f), true},
                          Case{"the credits would dip below", Price(9800.0f, 0.0f, 0.0f), false},
                          Case{"only metal reserved, none spent", Price(0.0f, 1000.0f, 0.0f), true}}) {
        SCOPED_TRACE(c.what);
        build.titanSavings = c.reserve;
        EXPECT_EQ(build.LeavesTitanReserve(*player, frigate), c.leaves);
    }
    build.titanSavings = Price(6000.0f, 0.0f, 0.0f);  // the first frigate costs 5000
    EXPECT_EQ(build.TryFrigate(player->GetPlayerAI()), BuildAI::Outcome::Saving);
    EXPECT_EQ(BuildAI::CountQueuedFrigates(*player), 0);
    EXPECT_TRUE(build.hasWanted);
    EXPECT_FLOAT_EQ(build.wanted.credits, 6000.0f);
    build.titanSavings = Price();
    build.hasWanted = false;
    EXPECT_EQ(build.TryFrigate(player->GetPlayerAI()), BuildAI::Outcome::Bought);
    // Without a titan to build there is no reserve.
    EXPECT_FLOAT_EQ(BuildAI::ComputeTitanReserve(player->GetPlayerAI()).credits, 0.0f);
}

// The step saves for the first purchase it cannot pay and holds back that price alone: a
// capital ship short of crystal keeps a frigate from dipping below its price; once it can be
// paid, one step queues the capital ship and frigates besides.
TEST_F(BuildAITest, AStepSavesForWhatItCannotPayYetAndElseMakesSeveralPurchases) {
    Weights()[PlayerAISpendingType::BuildShip] = 5;
    BuildAI& build = player->GetPlayerAI().buildAI;
    Planet* planet = OwnedPlanet(true);
    AddFactory(planet, PlanetModuleRoleType::CAPITALSHIPFACTORY);
    player->hasBuiltFirstCapitalShip = true;  // the first one would be free
    SetShipSlots(1000.0f);
    // The frigates' booked credits put the capital ships first.
    build.creditsSpent[BuildAISpendingCategory::Frigate] = 1000.0f;
    player->credits = 6000.0f;  // a frigate of 5000 would leave less than the capital ship's 1500
    player->metal = 1000.0f;
    player->crystal = 100.0f;  // the capital ship needs 250
    build.Update(player->GetPlayerAI());
    EXPECT_EQ(BuildAI::CountQueuedCapitalShips(*player), 0);
    EXPECT_EQ(BuildAI::CountQueuedFrigates(*player), 0);
    EXPECT_FLOAT_EQ(build.savedFor.credits, 1500.0f);
    EXPECT_FLOAT_EQ(build.savedFor.crystal, 250.0f);
    struct Case {
        const char* what;
        Price price;
        bool leaves;
    };
    for (const Case& c : {Case{"credits to spare", Price(4000.0f, 0.0f, 0.0f), true},
                          Case{"the credits would dip below", Price(5000.0f, 0.0f, 0.0f), false},
                          Case{"crystal below the saved price already", Price(0.0f, 0.0f, 1.0f), false},
                          Case{"no crystal spent", Price(100.0f, 100.0f, 0.0f), true}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(build.LeavesTitanReserve(*player, c.price), c.leaves);
    }

    player->credits = 100000.0f;
    player->crystal = 1000.0f;
    build.Update(player->GetPlayerAI());
    EXPECT_EQ(BuildAI::CountQueuedCapitalShips(*player), 1);
    EXPECT_EQ(BuildAI::CountQueuedFrigates(*player), BuildAI::kPurchasesPerStep - 1) << "several purchases in one step";
    EXPECT_FLOAT_EQ(build.savedFor.credits, 0.0f);
}

// A capital ship that a factory would take but for the ship slots keeps the frigates from the
// supply, and research raising the slots comes first; once the slots are there it is queued.
TEST_F(BuildAITest, ACapitalShipWaitingForShipSlotsKeepsTheFrigatesFromTheSupply) {
    BuildAI& build = player->GetPlayerAI().buildAI;
    PlanetReadyForCapitalShips();
    SetShipSlots(20.0f);  // room for frigates (6 each), not for the capital ship (50)
    ASSERT_TRUE(BuildAI::CapitalShipWaitsForShipSlots(player->GetPlayerAI(), true));
    EXPECT_TRUE(BuildAI::WaitsForShipSlots(player->GetPlayerAI()));
    for (int step = 0; step < 3; ++step) build.Update(player->GetPlayerAI());
    EXPECT_EQ(BuildAI::CountQueuedFrigates(*player), 0);
    EXPECT_EQ(BuildAI::CountQueuedCapitalShips(*player), 0);

    SetShipSlots(1000.0f);
    EXPECT_FALSE(BuildAI::CapitalShipWaitsForShipSlots(player->GetPlayerAI(), true));
    for (int step = 0; step < 3; ++step) build.Update(player->GetPlayerAI());
    EXPECT_EQ(BuildAI::CountQueuedCapitalShips(*player), 1);
    EXPECT_GT(BuildAI::CountQueuedFrigates(*player), 0);
    EXPECT_FLOAT_EQ(build.creditsSpent[BuildAISpendingCategory::CapitalShip], 1500.0f);
    // One capital ship at a time: the queued one is no longer waited for.
    EXPECT_FALSE(BuildAI::CapitalShipWaitsForShipSlots(player->GetPlayerAI(), true));
}

// A player's capital ships come as a mix of its race's kinds: the kind it owns and has asked
// for fewest of comes first, a tie in the race's order.
TEST_F(BuildAITest, CapitalShipKindsComeInTurnTheFewestFirst) {
    Planet* planet = PlanetReadyForCapitalShips();
    PlayerDefEntities::Page names;
    for (const char16_t* name : {u"CapitalOther", u"CapitalTest", u"CapitalLast"}) names.Add(EntityDefName(name));
    const auto order = [&]() {
        std::u16string text;
        for (const EntityDefName& name : BuildAI::CapitalShipsInTurn(*player, names)) {
            text += name.GetName();
            text += u' ';
        }
        return text;
    };
    EXPECT_EQ(order(), u"CapitalOther CapitalTest CapitalLast ") << "none owned or asked for: the race's order";
    SetShipSlots(1000.0f);
    player->UpdateShipSlots();
    planet->GetIShipBuilderPtr()->AddCapitalShipRequest(EntityDefName(u"CapitalTest"), 0);
    EXPECT_EQ(order(), u"CapitalOther CapitalLast CapitalTest ") << "the kind asked for goes last";
}

// A capital ship the player can request now takes the supply before the frigates: frigates
// queued into the supply a lost capital ship freed left its successor waiting for supply that
// only came back as further ships were lost.
TEST_F(BuildAITest, ACapitalShipThePlayerCanRequestNowTakesTheSupplyBeforeTheFrigates) {
    BuildAI& build = player->GetPlayerAI().buildAI;
    Planet* planet = PlanetReadyForCapitalShips();
    struct Case {
        const char* what;
        float supply;
        bool queueOne;
        bool takes;
    };
    for (const Case& c : {Case{"room for the capital ship", 56.0f, false, true},
                          Case{"no room for it: it waits for the supply instead", 20.0f, false, false},
                          Case{"one already queued", 1000.0f, true, false}}) {
        SCOPED_TRACE(c.what);
        planet->GetIShipBuilderPtr()->RemoveRequestsOfKind(false, true, 0);
        SetShipSlots(c.supply);
        if (c.queueOne) planet->GetIShipBuilderPtr()->AddCapitalShipRequest(EntityDefName(u"CapitalTest"), 0);
        player->UpdateShipSlots();
        EXPECT_EQ(BuildAI::LargeShipTakesSupply(player->GetPlayerAI()), c.takes);
    }
    planet->GetIShipBuilderPtr()->RemoveRequestsOfKind(false, true, 0);
    SetShipSlots(56.0f);  // one capital ship (50) and one frigate (6)
    build.Update(player->GetPlayerAI());
    EXPECT_EQ(BuildAI::CountQueuedCapitalShips(*player), 1);
    EXPECT_EQ(BuildAI::CountQueuedFrigates(*player), 1) << "the frigates take what the capital ship leaves";
}

// One capital ship is queued at a time, but by a player holding the price of kRichFrigateCount
// heavy frigates: it queues up to its capital-ship slots, so that the supply of several capital
// ships lost in one fight goes back to capital ships.
TEST_F(BuildAITest, ARichPlayerQueuesCapitalShipsUpToItsCapitalShipSlots) {
    PlayerDefEntities::Page& heavy = HeavyFrigates();
    const PlayerDefEntities::Page savedHeavy = OnlyCheapHeavyFrigates();
    const ShipDefinitionValues values = GetShipDefinitionValues(EntityDefName(u"FrigateCheap"), ShipKind::Frigate);
    ASSERT_TRUE(values.found);
    const float many = static_cast<float>(BuildAI::kRichFrigateCount);
    SetShipSlots(1000.0f);  // ten capital-ship slots
    struct Case {
        const char* what;
        float credits;
        int limit;
    };
    for (const Case& c : {Case{"rich", values.basePrice.credits * many, 10},
                          Case{"one short of rich", values.basePrice.credits * many - 1.0f, 1}}) {
        SCOPED_TRACE(c.what);
        player->credits = c.credits;
        player->metal = values.basePrice.metal * many;
        player->crystal = values.basePrice.crystal * many;
        EXPECT_EQ(BuildAI::CapitalShipQueueLimit(*player), c.limit);
    }
    heavy = savedHeavy;
    EXPECT_EQ(BuildAI::CapitalShipQueueLimit(*player), 1) << "a race without heavy frigates";
}

// A rich player keeps no supply idle for a capital ship that does not fit: the frigates take it
// (the supply a fight frees comes at once, and the capital ship takes it first then).
TEST_F(BuildAITest, ARichPlayerKeepsNoSupplyIdleForACapitalShipThatDoesNotFit) {
    PlayerDefEntities::Page& heavy = HeavyFrigates();
    const PlayerDefEntities::Page savedHeavy = OnlyCheapHeavyFrigates();
    PlanetReadyForCapitalShips();
    SetShipSlots(20.0f);  // room for frigates (6 each), not for the capital ship (50)
    ASSERT_TRUE(BuildAI::AffordsManyOf(*player, heavy));
    ASSERT_TRUE(BuildAI::CapitalShipWaitsForShipSlots(player->GetPlayerAI(), true));
    player->GetPlayerAI().buildAI.Update(player->GetPlayerAI());
    EXPECT_GT(BuildAI::CountQueuedFrigates(*player), 0);
    EXPECT_EQ(BuildAI::CountQueuedCapitalShips(*player), 0);
    heavy = savedHeavy;
}

// The factory names the fleet supply before the capital-ship slots: a capital ship those slots
// refuse as well waits for no supply, and the frigates take it.
TEST_F(BuildAITest, ACapitalShipTheCapitalShipSlotsRefuseKeepsNoSupplyFromTheFrigates) {
    BuildAI& build = player->GetPlayerAI().buildAI;
    PlanetReadyForCapitalShips();
    for (bool predicted : {false, true}) {
        auto& modifiers = player->GetResearch().GetModifiers(predicted).floatModifiers;
        modifiers[ResearchFloatModifierType::ShipMaxSlots] = 20.0f;  // frigates fit, the capital ship does not
        modifiers[ResearchFloatModifierType::CapitalShipMaxSlots] = 0.0f;
    }
    player->UpdateShipSlots();
    const PlayerEconomyShipSlots& slots = player->GetEconomy().shipSlots;
    ASSERT_LT(slots.maxQueuedCapitalShipSlots - slots.usedCapitalShipSlots, 1) << "no capital-ship slot is free";
    EXPECT_FALSE(BuildAI::CapitalShipWaitsForShipSlots(player->GetPlayerAI(), true));
    EXPECT_TRUE(BuildAI::CapitalShipWaitsForShipSlots(player->GetPlayerAI(), false)) << "research still raises the slots";
    for (int step = 0; step < 3; ++step) build.Update(player->GetPlayerAI());
    EXPECT_GT(BuildAI::CountQueuedFrigates(*player), 0);
    EXPECT_EQ(BuildAI::CountQueuedCapitalShips(*player), 0);
}

// Each planet builds one ship per factory at a time: the frigates go to the owned planet with
// the fewest of the player's frigates queued, the first of equal ones.
TEST_F(BuildAITest, FrigatesAreQueuedWhereTheFewestOfThePlayersFrigatesWait) {
    Weights()[PlayerAISpendingType::BuildShip] = 5;
    BuildAI& build = player->GetPlayerAI().buildAI;
    Planet* first = OwnedPlanet(true);
    OwnedPlanet(false);
    Planet* second = OwnedPlanet(true);
    player->credits = 100000.0f;
    const auto queuedAt = [&](Planet* planet) { return BuildAI::CountQueuedFrigatesAt(*planet->GetIShipBuilderPtr(), 0); };
    // One step makes several purchases, each at the planet with the fewest then.
    build.Update(player->GetPlayerAI());
    EXPECT_EQ(queuedAt(first), 2);
    EXPECT_EQ(queuedAt(second), 2);
    for (int step = 0; step < 4; ++step) build.Update(player->GetPlayerAI());
    EXPECT_EQ(queuedAt(first), 3);
    EXPECT_EQ(queuedAt(second), 2);
    EXPECT_EQ(BuildAI::CountQueuedFrigates(*player), 5);
}

// Refineries and trade ports send out cargo ships: beyond the first of its role, a player rich in
// credits builds no more of them. Other roles are never held back by it.
TEST_F(BuildAITest, ARichPlayerBuildsNoSecondRefineryOrTradePort) {
    struct Case {
        int role;
        float credits;
        bool ownsOne;
        bool wanted;
    };
    using R = PlanetModuleRoleType;
    const float limit = BuildAI::kCargoModuleCreditLimit;
    const Case cases[] = {
        {R::REFINERY, limit - 1.0f, true, true},  {R::REFINERY, limit, false, true},   {R::REFINERY, limit, true, false},
        {R::TRADEPORT, limit * 2.0f, true, false}, {R::TRADEPORT, 0.0f, true, true},    {R::FRIGATEFACTORY, limit, true, true},
    };
    for (const Case& c : cases) {
        player->GetEntities().ownedPlanetModules.Clear();
        FactoryTestEntity module(900, c.role);
        if (c.ownsOne) player->GetEntities().ownedPlanetModules.PushBack(&module);
        player->credits = c.credits;
        EXPECT_EQ(BuildAI::WantsAnotherCargoModule(*player, c.role), c.wanted)
            << "role " << c.role << " credits " << c.credits << " owns " << c.ownsOne;
        player->GetEntities().ownedPlanetModules.Clear();
    }
}

// Heavy frigates come first for a player holding the price of kRichFrigateCount of them in every
// resource; one short of it in any resource is not rich enough.
TEST_F(BuildAITest, AffordingManyOfAFrigateTakesItsPriceTimesTheCountInEveryResource) {
    PlayerDefEntities::Page names;
    names.Add(EntityDefName(u"FrigateCheap"));
    const ShipDefinitionValues values = GetShipDefinitionValues(EntityDefName(u"FrigateCheap"), ShipKind::Frigate);
    ASSERT_TRUE(values.found);
    ASSERT_GT(values.basePrice.credits, 0.0f);
    ASSERT_GT(values.basePrice.metal, 0.0f);
    const float many = static_cast<float>(BuildAI::kRichFrigateCount);
    const auto set = [&](float credits, float metal, float crystal) {
        player->credits = credits;
        player->metal = metal;
        player->crystal = crystal;
    };
    const Price& price = values.basePrice;
    set(price.credits * many, price.metal * many, price.crystal * many);
    EXPECT_TRUE(BuildAI::AffordsManyOf(*player, names));
    set(price.credits * many - 1.0f, price.metal * many, price.crystal * many);
    EXPECT_FALSE(BuildAI::AffordsManyOf(*player, names));
    set(price.credits * many, price.metal * many - 1.0f, price.crystal * many);
    EXPECT_FALSE(BuildAI::AffordsManyOf(*player, names));
    EXPECT_FALSE(BuildAI::AffordsManyOf(*player, PlayerDefEntities::Page())) << "a race without heavy frigates";
}

// A player holding 20,000 credits or more, with supply left for one of its heavy frigates, buys
// for ten of them at the market; below the credits or without that supply it wants nothing.
TEST_F(BuildAITest, ARichPlayerWithSupplyToSpareWantsTheResourcesOfTenHeavyFrigates) {
    PlayerDefEntities::Page heavy;
    heavy.Add(EntityDefName(u"FrigateCheap"));
    const ShipDefinitionValues values = GetShipDefinitionValues(EntityDefName(u"FrigateCheap"), ShipKind::Frigate);
    ASSERT_TRUE(values.found);
    ASSERT_GT(values.slotCount, 0.0f);
    const float many = static_cast<float>(BuildAI::kRichFrigateCount);
    PlayerEconomyShipSlots& slots = player->GetEconomy().shipSlots;
    struct Case {
        const char* what;
        float credits, supplyLeft;
        bool wants;
    };
    for (const Case& c : {Case{"rich, with supply", BuildAI::kCargoModuleCreditLimit, values.slotCount, true},
                          Case{"short of the credits", BuildAI::kCargoModuleCreditLimit - 1.0f, values.slotCount, false},
                          Case{"no supply for one more", BuildAI::kCargoModuleCreditLimit, values.slotCount - 0.5f, false}}) {
        SCOPED_TRACE(c.what);
        player->credits = c.credits;
        slots.maxQueuedSupplySlots = slots.supplySlotsUsedByFrigates + slots.supplySlotsUsedByCapitalShips +
                                     slots.supplySlotsUsedByTitans + c.supplyLeft;
        const Price price = BuildAI::FleetResourcesWanted(*player, heavy);
        EXPECT_FLOAT_EQ(price.credits, c.wants ? values.basePrice.credits * many : 0.0f);
        EXPECT_FLOAT_EQ(price.metal, c.wants ? values.basePrice.metal * many : 0.0f);
        EXPECT_FLOAT_EQ(price.crystal, c.wants ? values.basePrice.crystal * many : 0.0f);
    }
    player->credits = BuildAI::kCargoModuleCreditLimit;
    EXPECT_FLOAT_EQ(BuildAI::FleetResourcesWanted(*player, PlayerDefEntities::Page()).credits, 0.0f) << "no heavy frigate";
    player->UpdateShipSlots();
}

// The titan factory's two civilian slots are kept free at the planet of the most civilian
// slots: every other civilian module that would take them is held back there, but for the
// titan factory itself and the player's first frigate and capital-ship factories.
TEST_F(BuildAITest, TheTitanFactorysCivilianSlotsAreKeptFreeFromTheOtherModules) {
    Planet* planet = OwnedPlanet(false);
    ASSERT_NE(planet->planetModules.upgrade, nullptr);
    const float max = planet->planetModules.upgrade->GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, true);
    ASSERT_GE(max, 3.0f);
    IPlanetModuleDefinition refinery;
    refinery.planetModuleRoleType = PlanetModuleRoleType::REFINERY;
    refinery.planetUpgradeSlotType = PlanetUpgradeModuleSlotType::Civilian;
    refinery.planetUpgradeSlotCount = 1.0f;
    IPlanetModuleDefinition turret = refinery;
    turret.planetUpgradeSlotType = PlanetUpgradeModuleSlotType::Tactical;
    turret.planetUpgradeSlotCount = max;
    struct Case {
        const char* what;
        float reserved;
        const IPlanetModuleDefinition* module;
        bool leaves;
    };
    for (const Case& c : {Case{"room for both", max - 1.0f, &refinery, true},
                          Case{"the refinery would take a reserved slot", max - 0.5f, &refinery, false},
                          Case{"a tactical module takes no civilian slot", max, &turret, true}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuildAI::LeavesTitanFactorySlots(planet->planetModules, *c.module, c.reserved), c.leaves);
    }
    EXPECT_FALSE(BuildAI::IsHeldBackForTitanFactory(*player, PlanetModuleRoleType::TITANFACTORY));
    EXPECT_TRUE(BuildAI::IsHeldBackForTitanFactory(*player, PlanetModuleRoleType::REFINERY));
    EXPECT_TRUE(BuildAI::IsHeldBackForTitanFactory(*player, PlanetModuleRoleType::CULTURE));
    // The first frigate factory is not held back; a second one is.
    EXPECT_FALSE(BuildAI::IsHeldBackForTitanFactory(*player, PlanetModuleRoleType::FRIGATEFACTORY));
    EXPECT_FALSE(BuildAI::IsHeldBackForTitanFactory(*player, PlanetModuleRoleType::CAPITALSHIPFACTORY));
    FactoryTestEntity& owned = factories.emplace_back(600, PlanetModuleRoleType::FRIGATEFACTORY);
    player->GetEntities().ownedPlanetModules.PushBack(&owned);
    EXPECT_TRUE(BuildAI::IsHeldBackForTitanFactory(*player, PlanetModuleRoleType::FRIGATEFACTORY));
    EXPECT_FALSE(BuildAI::IsHeldBackForTitanFactory(*player, PlanetModuleRoleType::CAPITALSHIPFACTORY));
    player->GetEntities().ownedPlanetModules.Clear();
    // A race without a titan keeps no slots.
    float slots = -1.0f;
    EXPECT_EQ(BuildAI::FindTitanFactoryPlanet(*player, slots), nullptr);
    EXPECT_FLOAT_EQ(slots, 0.0f);
    EXPECT_FALSE(BuildAI::TitanWaitsForShipSlots(player->GetPlayerAI()));
}

// The galaxy's market on a tuning of its own (buying at 2, selling at 1) while it lives.
struct TestMarket {
    explicit TestMarket(Galaxy& galaxy) : market(galaxy.m_Market) {
        def.buyPrice = 2.0f;
        def.sellPrice = 1.0f;
        market.SetDef(&def);
        market.StartUp();
    }
    ~TestMarket() { market.SetDef(nullptr); }
    TestMarket(const TestMarket&) = delete;
    TestMarket& operator=(const TestMarket&) = delete;
    Market& market;
    MarketDef def;
};

// Short of metal or crystal for what it saves towards, the player buys the shortfall at the
// market when its credits pay for it and still for the purchase; otherwise it buys nothing.
TEST_F(BuildAITest, TheShortfallOfWhatThePlayerSavesForIsBoughtAtTheMarketWhenTheCreditsAllow) {
    const TestMarket trade(game.GetGalaxy());
    Market& market = trade.market;
    ASSERT_EQ(player->GetEntity()->GetGalaxy(), &game.GetGalaxy());
    ASSERT_GT(market.GetBuyPrice(Resource::Metal, 0).GetEffectivePrice(), 0.0f);
    BuildAI& build = player->GetPlayerAI().buildAI;
    const Price wanted(1000.0f, 300.0f, 200.0f);
    struct Case {
        const char* what;
        float credits, metal, crystal;
        bool buys;
    };
    for (const Case& c : {Case{"rich in credits", 50000.0f, 100.0f, 50.0f, true},
                          Case{"the credits only for the purchase itself", 1000.0f, 100.0f, 50.0f, false},
                          Case{"nothing short", 50000.0f, 300.0f, 200.0f, false}}) {
        SCOPED_TRACE(c.what);
        player->credits = c.credits;
        player->metal = c.metal;
        player->crystal = c.crystal;
        build.BuyShortfallAtMarket(player->GetPlayerAI(), wanted);
        if (c.buys) {
            EXPECT_NEAR(player->metal, 300.0f, 0.5f);
            EXPECT_NEAR(player->crystal, 200.0f, 0.5f);
            EXPECT_LT(player->credits, c.credits);
            EXPECT_GE(player->credits, wanted.credits);
        } else {
            EXPECT_FLOAT_EQ(player->credits, c.credits);
            EXPECT_FLOAT_EQ(player->metal, c.metal);
            EXPECT_FLOAT_EQ(player->crystal, c.crystal);
        }
    }
}

// Short of credits for what it saves towards, the player sells the metal, then the crystal,
// that the purchase does not take beyond a reserve, for no more than the credits it lacks.
TEST_F(BuildAITest, CreditsThePlayerLacksAreSoldForFromTheMetalAndCrystalItCanSpare) {
    const TestMarket trade(game.GetGalaxy());
    BuildAI& build = player->GetPlayerAI().buildAI;
    const Price wanted(1000.0f, 300.0f, 200.0f);
    const float reserve = BuildAI::kMarketResourceReserve;
    struct Case {
        const char* what;
        float metal, crystal;
        bool sellsMetal, sellsCrystal, covered;
    };
    for (const Case& c : {Case{"metal to spare pays it all", 50000.0f, 50000.0f, true, false, true},
                          Case{"a little metal, then crystal", wanted.metal + reserve + 10.0f, 50000.0f, true, true, true},
                          Case{"only the reserve held", wanted.metal + reserve, wanted.crystal + reserve, false, false, false},
                          Case{"less than the purchase takes", 100.0f, 50.0f, false, false, false}}) {
        SCOPED_TRACE(c.what);
        player->credits = 400.0f;
        player->metal = c.metal;
        player->crystal = c.crystal;
        build.BuyShortfallAtMarket(player->GetPlayerAI(), wanted);
        EXPECT_EQ(player->metal < c.metal, c.sellsMetal);
        EXPECT_EQ(player->crystal < c.crystal, c.sellsCrystal);
        EXPECT_GE(player->metal, std::min(c.metal, wanted.metal + reserve));
        EXPECT_GE(player->crystal, std::min(c.crystal, wanted.crystal + reserve));
        if (c.covered) {
            EXPECT_NEAR(player->credits, wanted.credits, 0.5f) << "no more sold than the credits lacking";
        } else {
            EXPECT_FLOAT_EQ(player->credits, 400.0f);
        }
    }
    // With the credits for the purchase nothing is sold.
    player->credits = wanted.credits;
    player->metal = 50000.0f;
    build.BuyShortfallAtMarket(player->GetPlayerAI(), wanted);
    EXPECT_FLOAT_EQ(player->metal, 50000.0f);
}

TEST_F(BuildAITest, TheSpendingTableKeepsItsCategoriesAndRefusesAmountsThatAreNotFinite) {
    BuildAI build;
    build.AddCreditsSpent(BuildAISpendingCategory::Research, 5.0f);
    build.AddCreditsSpent(BuildAISpendingCategory::Research, 2.5f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        build.AddCreditsSpent(BuildAISpendingCategory::Research, bad);
    }
    build.AddCreditsSpent(-1, 1.0f);
    build.AddCreditsSpent(BuildAISpendingCategory::Count, 1.0f);
    float total = 0.0f;
    for (float spent : build.creditsSpent) total += spent;
    EXPECT_FLOAT_EQ(build.creditsSpent[BuildAISpendingCategory::Research], 7.5f);
    EXPECT_FLOAT_EQ(total, 7.5f);
    EXPECT_EQ(IBuildAISpending::kMetalPurchases, BuildAISpendingCategory::MetalPurchases);
    EXPECT_EQ(IBuildAISpending::kCrystalPurchases, BuildAISpendingCategory::CrystalPurchases);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

using Kind = BuildAI::Kind;
constexpr int kKinds = static_cast<int>(Kind::Count);

std::vector<Kind> Order(const int (&weights)[kKinds], std::vector<std::pair<int, float>> spent) {
    FixedArray<float, BuildAISpendingCategory::Count> table{};
    for (const auto& [category, credits] : spent) table[category] = credits;
    std::vector<Kind> kinds;
    for (Kind kind : BuildAI::OrderKinds(weights, table)) kinds.push_back(kind);
    return kinds;
}

// The step tries the kinds least served per point of their weight first; equal shares keep
// the listed order, and a kind of weight 0 (or below) is never tried.
TEST(BuildAISpendingOrder, TheLeastServedKindPerPointOfWeightGoesFirst) {
    using C = BuildAISpendingCategory;
    struct Case {
        const char* what;
        int weights[kKinds];
        std::vector<std::pair<int, float>> spent;
        std::vector<Kind> expected;
    };
    const Case cases[] = {
        {"nothing spent: the listed order", {1, 1, 1, 1, 1, 1, 1}, {},
         {Kind::Frigate, Kind::CapitalShip, Kind::ModuleCivilian, Kind::ModuleTactical, Kind::ModuleResearch,
          Kind::Research, Kind::PlanetUpgrade}},
        {"weight 0 and negative are left out", {0, -2, 3, 0, 0, 1, 0}, {}, {Kind::ModuleCivilian, Kind::Research}},
        {"spending per point of weight", {6, 0, 0, 0, 0, 2, 0}, {{C::Frigate, 600.0f}, {C::Research, 100.0f}},
         {Kind::Research, Kind::Frigate}},
        {"a heavier weight bears more spending", {6, 0, 0, 0, 0, 2, 0}, {{C::Frigate, 600.0f}, {C::Research, 300.0f}},
         {Kind::Frigate, Kind::Research}},
        {"civilian and research modules share a category", {0, 0, 1, 0, 2, 0, 0}, {{C::PlanetModuleLogistics, 100.0f}},
         {Kind::ModuleResearch, Kind::ModuleCivilian}},
        {"nothing weighed: nothing tried", {0, 0, 0, 0, 0, 0, 0}, {}, {}},
        {"titans share the capital ships' category, starbase upgrades have their own",
         {1, 1, 0, 0, 0, 0, 0, 1, 1},
         {{C::CapitalShip, 100.0f}, {C::StarBaseUpgrade, 50.0f}},
         {Kind::Frigate, Kind::StarBaseUpgrade, Kind::CapitalShip, Kind::Titan}},
    };
    for (const Case& c : cases) EXPECT_EQ(Order(c.weights, c.spent), c.expected) << c.what;
}

}  // namespace
}  // namespace Zorv::Testing
