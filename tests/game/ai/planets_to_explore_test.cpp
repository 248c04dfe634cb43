// The wells a player may explore next: unexplored ones that its records reveal, without the
// ones its explorers are already jumping to unless asked for; and the random well that an
// ability casting itself on a planet to explore draws from them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/ai/planets_to_explore.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/target_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::ReportRecorder;
using Testing::TargetTestEntity;
using Edits = std::vector<std::pair<std::string, std::string>>;

std::vector<Entity*> Entities(const GalaxyEntityList& list) { return std::vector<Entity*>(list.ConstBegin(), list.ConstEnd()); }

// Players 0 and 1; planets 0..3 and a star. Player 0 has explored planet 0, which phase
// lanes join to planets 1 and 2; a wormhole joins planet 0 to planet 3.
class PlanetsToExploreTest : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            MeshSystem::MockInfo info;
            info.boundingRadius = 500.0f;
            g_MeshSystem->SetMock(info);
        }
        game.AddTestPlayerDefinition("PlayerRace");
        const Edits edits = {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
                             {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
                             {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
                             {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus \"PlanetBonusCrystalCaves\"",
                              "possibleRandomPlanetBonusesCount 0"}};
        game.AddSampleDefinition("PlanetTerran", "Planet.entity", edits);
        game.AddSampleDefinition("Star", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.AddDefinition("Lane", "entityType \"PlanetConnection\"\n");
        game.LoadRegistry();
        game.CreatePlainPlayers("PlayerRace", 2);
        for (int i = 0; i < 4; ++i) planets.push_back(game.Create("PlanetTerran"));
        star = game.Create("Star");
        for (Entity* body : Bodies()) body->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        Connect(planets[0], planets[1], PlanetConnectionType::PhaseLane);
        Connect(planets[0], planets[2], PlanetConnectionType::PhaseLane);
        Connect(planets[0], planets[3], PlanetConnectionType::Wormhole);
        Record(planets[0], 0).isExplored = true;
        explorer = std::make_unique<TargetTestEntity>(10, ExplorerParts());
        explorer->SetGalaxy(&game.GetGalaxy());
        explorer->SetOwner(0);
    }
    void TearDown() override {
        game.GetPlayerSystem().GetPlayer(0)->GetIPlayerPtr()->GetEntities().ownedFrigates.Clear();
        explorer->GetIOrderPtr()->ClearOrders(0, true);
        explorer->ClearMoveSegments();
        explorer.reset();
        game.ReleaseAll();
        g_MeshSystem->ClearMock();
    }
    static MotionParts ExplorerParts() {
        MotionParts parts = TargetTestEntity::WithOwner();
        parts.frigate = parts.move = parts.order = true;
        return parts;
    }
    std::vector<Entity*> Bodies() const {
        std::vector<Entity*> all = planets;
        all.push_back(star);
        return all;
    }
    void Connect(Entity* a, Entity* b, PlanetConnectionType::Enum type) {
        Entity* lane = game.Create("Lane");
        IPlanetConnection* link = lane->GetIPlanetConnectionPtr();
        link->endA = a;
        link->endB = b;
        link->type = type;
        a->GetIOrbitBodyPtr()->AddConnection(lane);
        b->GetIOrbitBodyPtr()->AddConnection(lane);
    }
    PlayerOrbitBodyInfo& Record(Entity* body, int player) {
        return *body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(player);
    }
    std::vector<Entity*> Explorable(Entity* entity, bool includeClaimed) {
        GalaxyEntityList list;
        GetPlanetsToExplore(list, entity, false, includeClaimed);
        return Entities(list);
    }
    // The explorer, a frigate of player 0 under an explore order, is jumping to the well.
    void SendExplorerTo(Entity* well) {
        game.GetPlayerSystem().GetPlayer(0)->GetIPlayerPtr()->GetEntities().ownedFrigates.PushBack(explorer.get());
        IOrder::OrderSegment explore;
        explore.m_order = OrderType::EXPLORE;
        explorer->GetIOrderPtr()->PushNewOrder(explore, false, 0);
        explorer->AddHyperspaceSegment(well, planets[0], false, false);
    }

    std::vector<Entity*> planets;
    Entity* star = nullptr;
    std::unique_ptr<TargetTestEntity> explorer;
};

TEST_F(PlanetsToExploreTest, UnexploredWellsTheRecordsRevealComeInTheGalaxysOrder) {
    // Planets across the phase lanes, then the star; not the explored planet, not the one
    // beyond the wormhole.
    EXPECT_EQ(Explorable(explorer.get(), false), (std::vector<Entity*>{planets[1], planets[2], star}));
    // Another player has explored nothing: only the star is revealed to it.
    explorer->SetOwner(1);
    EXPECT_EQ(Explorable(explorer.get(), false), (std::vector<Entity*>{star}));
    // Explored wells drop out; an entity of no player has none to explore.
    explorer->SetOwner(0);
    Record(star, 0).isExplored = true;
    EXPECT_EQ(Explorable(explorer.get(), false), (std::vector<Entity*>{planets[1], planets[2]}));
    explorer->SetOwner(-1);
    EXPECT_TRUE(Explorable(explorer.get(), true).empty());
    EXPECT_TRUE(Explorable(nullptr, true).empty());
}

TEST_F(PlanetsToExploreTest, AWellAnExplorerIsJumpingToIsClaimedUnlessClaimsAreIncluded) {
    SendExplorerTo(planets[2]);
    EXPECT_EQ(Explorable(explorer.get(), false), (std::vector<Entity*>{planets[1], star}));
    EXPECT_EQ(Explorable(explorer.get(), true), (std::vector<Entity*>{planets[1], planets[2], star}));
    // A jump under another order claims nothing.
    explorer->GetIOrderPtr()->ClearOrders(0, true);
    EXPECT_EQ(Explorable(explorer.get(), false), (std::vector<Entity*>{planets[1], planets[2], star}));
}

TEST_F(PlanetsToExploreTest, AReachableWellIsOneThePathFinderFindsARouteToFromTheEntity) {
    // From the explored planet's well the lanes lead to planets 1 and 2; the star and the
    // planet beyond the wormhole have no route.
    auto jumper = std::make_unique<TargetTestEntity>(11, [] {
        MotionParts parts = ExplorerParts();
        parts.hyperspace = parts.shipPhysics = true;
        return parts;
    }());
    jumper->physicsDefinition.maxSpeedLinear = 100.0f;
    jumper->physicsDefinition.maxAccelerationLinear = 10.0f;
    jumper->SetGalaxy(&game.GetGalaxy());
    jumper->SetOwner(0);
    jumper->SetParent(planets[0]);
    GalaxyEntityList list;
    GetPlanetsToExplore(list, jumper.get(), true, false);
    EXPECT_EQ(Entities(list), (std::vector<Entity*>{planets[1], planets[2]}));
    // A ship that cannot jump reaches none.
    explorer->SetParent(planets[0]);
    list.Clear();
    GetPlanetsToExplore(list, explorer.get(), true, false);
    EXPECT_TRUE(list.IsEmpty());
    explorer->SetParent(nullptr);
    jumper->SetParent(nullptr);
}

TEST_F(PlanetsToExploreTest, AnAbilityCastingItselfOnAPlanetToExploreDrawsOneOnTheSimulationStream) {
    AbilityDef def;
    def.abilityDef.m_levelSourceType = IAbilityDef::LevelSourceType::FixedLevel0;
    def.abilityDef.maxNumLevels = 1;
    def.abilityDef.pickRandomPlanetToExploreForAutoCastTarget = true;
    BuffInstantAction& action = def.abilityDef.m_buffApplyAction;
    action.buffInstantActionType = BuffInstantActionType::ApplyBuffToTargetNoRange;
    ASSERT_FALSE(action.HasRange());
    action.targetFilter.objects.Add(TargetObject::Planet);
    action.targetFilter.ownerships.Add(TargetOwnership::NoOwner);
    action.targetFilter.spaces.Add(TargetSpace::Normal);
    action.targetFilter.m_IsLoaded = true;
    Ability ability(&def);
    ability.m_owner = explorer.get();

    // Planets 1, 2 and the star: one index in 0..2 drawn; the star fails the filter.
    const std::vector<Entity*> candidates = {planets[1], planets[2], star};
    int starDraws = 0;
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        g_Core->GetRandomStream(0).Seed(seed);
        RandomStream copy;
        copy.Seed(seed);
        Entity* drawn = candidates[static_cast<size_t>(copy.GetRandomIndex(3))];
        starDraws += drawn == star ? 1 : 0;
        Entity* target = nullptr;
        const int code = ability.FindSingleAutoCastTarget(target);
        EXPECT_EQ(target, drawn == star ? nullptr : drawn) << seed;
        EXPECT_EQ(code, drawn == star ? 0 : 4) << seed;
        // Exactly one draw.
        EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), copy.GetRandomFloat()) << seed;
    }
    // The seeds draw both a planet and the star.
    EXPECT_GT(starDraws, 0);
    EXPECT_LT(starDraws, 8);

    // With every candidate claimed the claimed ones are drawn from: the only one left.
    Record(star, 0).isExplored = true;
    Record(planets[1], 0).isExplored = true;
    SendExplorerTo(planets[2]);
    g_Core->GetRandomStream(0).Seed(9);
    RandomStream copy;
    copy.Seed(9);
    Entity* target = nullptr;
    EXPECT_EQ(ability.FindSingleAutoCastTarget(target), 4);
    EXPECT_EQ(target, planets[2]);
    copy.GetRandomIndex(1);
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), copy.GetRandomFloat());

    // Nothing left to explore: no target and no draw.
    Record(planets[2], 0).isExplored = true;
    g_Core->GetRandomStream(0).Seed(9);
    copy.Seed(9);
    EXPECT_EQ(ability.FindSingleAutoCastTarget(target), 0);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), copy.GetRandomFloat());
}

}  // namespace
}  // namespace Zorv
