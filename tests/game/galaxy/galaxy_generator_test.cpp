// The placement operations a running game shares with galaxy creation: a space mine laid at a
// planet for a player (a child of the planet, near it, taken in at once only when asked), a
// starbase at an orbit body (owned, in the well, near it, finished at once when asked), and
// the refusals of each with their messages.
#include "game/galaxy/galaxy_generator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/render/effect/effect_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/ship_builder_test_entity.h"

namespace Zorv::Testing {
namespace {

// Gives each test two players, a planet and a star in a headless game. The global mesh system and
// gameplay constants point at members of this fixture while a test runs, so TearDown has to put
// both back before the fixture goes away.
class GalaxyGeneratorTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace");
        // The text replacement blanks the mine's ability, since no definition of that name is
        // added here.
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
        // The two upgrade names are removed together with the count, so that the count of 0 still
        // matches the lines that follow it.
        game.AddSampleDefinition("StarBaseA", "StarBase.entity",
                                 {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
                                  {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType "
                                   "\"StarBaseUpgradeLogistics\"",
                                   "UpgradeTypeCount 0"}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("StarA", "Star.entity");
        game.LoadRegistry();
        SetGameplayConstants(&constants);
        // The mock is set before the mesh system becomes the global one, so the entities created
        // below meet it with its radius of 40 already in place.
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        PlayerSystem& players = game.GetPlayerSystem();
        // The players are entered in the player system by hand. Index, list position and slot have
        // to agree, because the tests name an owner by number (0 or 1) and fetch player 0 the same
        // way.
        for (int i = 0; i < 2; ++i) {
            Entity* player = game.Create("PlayerRace");
            player->GetIPlayerPtr()->SetIndex(i);
            players.allPlayers.push_back(player);
            players.normalPlayers[i] = player;
        }
        // The cast is unchecked: it relies on the game building these two definitions as
        // BuilderTestEntity, whose radius and child lists the tests read.
        planet = static_cast<BuilderTestEntity*>(game.Create("PlanetA"));
        star = static_cast<BuilderTestEntity*>(game.Create("StarA"));
        ASSERT_NE(planet, nullptr);
        ASSERT_NE(star, nullptr);
    }
    // Entities still pending are taken in first, then effects are released and children detached,
    // and only then is everything released. The globals are restored last, so the entities never
    // outlive the mesh system and constants they were made with.
    void TearDown() override {
        game.ProcessCreated();
        if (g_EffectSystem != nullptr) g_EffectSystem->ReleaseAllEffects();
        for (BuilderTestEntity* body : {planet, star}) {
            // The children are copied before any is removed, because RemoveChild changes the list
            // that GetChildren walks.
            std::vector<Entity*> children;
            for (Entity* child : body->GetChildren()) children.push_back(child);
            for (Entity* child : children) body->RemoveChild(child);
        }
        game.ReleaseAll();
        g_MeshSystem = previousMeshes;
        SetGameplayConstants(nullptr);
    }
    // The distance in the plane from the body's centre.
    static float DistanceFrom(const Entity* body, Entity* entity) {
        // The const_cast only serves to reach the spatial part; nothing is changed through it.
        const ISpatial* from = const_cast<Entity*>(body)->GetISpatialPtr();
        return from->basis.Pos.GetVectorTo(entity->GetISpatialPtr()->basis.Pos).GetLength();
    }

    // Declared before the game, so it is constructed first and destroyed after it.
    ProductionClasses classes;
    HeadlessGame game;
    GameplayConstants constants;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    BuilderTestEntity* planet = nullptr;
    BuilderTestEntity* star = nullptr;
};

// Lays one mine for player 1 without processing and a second for player 0 with it, then compares
// where the galaxy lists each of them.
TEST_F(GalaxyGeneratorTest, AMineIsLaidForThePlayerAsAChildOfThePlanetNearIt) {
    GalaxyGenerator generator(game.GetGalaxy());
    // A copy of the stream, not a reference, so that comparing it later shows whether placement
    // drew from stream 0.
    const RandomStream before = g_Core->GetRandomStream(0);
    Entity* mine = generator.AddSpaceMineModule(planet, EntityDefName(u"MineA"), 1, false);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(mine->GetISpaceMinePtr(), nullptr);
    EXPECT_EQ(GetPlayerOwnerIndex(mine), 1);
    EXPECT_GT(mine->GetIDamagePtr()->hullPoints, 0.0f) << "set up as a laid mine";
    EXPECT_EQ(mine->GetIChildPtr()->GetParent(), planet);
    EXPECT_TRUE(planet->GetSpaceMines().Contains(mine));
    // Somewhere between the planet's radius and its hyperspace exit radius, with the
    // placement's three draws.
    const float distance = DistanceFrom(planet, mine);
    // Both bounds leave 0.1 percent for rounding: the upper one accepts up to 5005 for a limit of
    // 5000.
    EXPECT_GE(distance, planet->radius * 0.999f);
    EXPECT_LE(distance, 5000.0f * 1.001f);
    EXPECT_FALSE(before == g_Core->GetRandomStream(0));
    // Without process the galaxy takes the mine in with its next pass; with it at once.
    EXPECT_TRUE(game.GetGalaxy().GetCreatedEntities().Contains(mine));
    EXPECT_FALSE(game.GetGalaxy().GetEntityListOfType(EntityType::SpaceMine).Contains(mine));
    Entity* second = generator.AddSpaceMineModule(planet, EntityDefName(u"MineA"), 0, true);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(game.GetGalaxy().GetEntityListOfType(EntityType::SpaceMine).Contains(second));
    // The processing asked for with the second mine takes in the whole pending list, so the first
    // mine is registered by the same call.
    EXPECT_TRUE(game.GetGalaxy().GetEntityListOfType(EntityType::SpaceMine).Contains(mine));
    EXPECT_EQ(planet->GetSpaceMines().Size(), 2);
}

// A null place and a star are both refused. The star is a real body that can hold a starbase, but
// it does not count as a planet here.
TEST_F(GalaxyGeneratorTest, AMineNeedsAPlanet) {
    GalaxyGenerator generator(game.GetGalaxy());
    ReportRecorder reports;
    const RandomStream before = g_Core->GetRandomStream(0);
    for (Entity* place : {static_cast<Entity*>(nullptr), static_cast<Entity*>(star)}) {
        EXPECT_EQ(generator.AddSpaceMineModule(place, EntityDefName(u"MineA"), 1, true), nullptr);
    }
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"AddSpaceMineModule Failed - PlanetID does not exist.\n"), 2);
    EXPECT_TRUE(game.GetGalaxy().GetCreatedEntities().IsEmpty());
    // With processing asked for, a mine made in spite of the refusal would already have left the
    // pending list, so the list by type is checked too.
    EXPECT_TRUE(game.GetGalaxy().GetEntityListOfType(EntityType::SpaceMine).IsEmpty());
    // The refusal comes before any random draw, so a failed call does not shift the numbers later
    // placements get.
    EXPECT_TRUE(before == g_Core->GetRandomStream(0));
}

TEST_F(GalaxyGeneratorTest, AStarBaseIsOwnedInTheWellNearTheBodyAndBuiltUpUnlessComplete) {
    GalaxyGenerator generator(game.GetGalaxy());
    struct Case {
        BuilderTestEntity* body;
        bool complete;
    };
    // The planet gets an unfinished base and the star a finished one, which also shows that a star
    // is accepted as the body.
    for (const Case& c : {Case{planet, false}, Case{star, true}}) {
        Entity* base = generator.AddStarBase(c.body, EntityDefName(u"StarBaseA"), c.complete, 1, true);
        ASSERT_NE(base, nullptr);
        ASSERT_NE(base->GetIStarBasePtr(), nullptr);
        EXPECT_EQ(GetPlayerOwnerIndex(base), 1);
        EXPECT_EQ(base->GetIChildPtr()->GetParent(), c.body);
        EXPECT_TRUE(c.body->GetCapitalShipsAndFrigatesAndStarBases().Contains(base));
        EXPECT_GE(DistanceFrom(c.body, base), c.body->radius * 0.999f);
        EXPECT_TRUE(game.GetGalaxy().GetEntityListOfType(EntityType::StarBase).Contains(base)) << "processed";
        const IBuildOverTime* build = base->GetIBuildOverTimePtr();
        ASSERT_NE(build, nullptr);
        EXPECT_EQ(build->IsConstructionFinished(), c.complete);
        const IDamage* damage = base->GetIDamagePtr();
        // Full hull and shields are checked for the finished base alone; for the unfinished one
        // the test makes no claim about them.
        if (c.complete) {
            EXPECT_FLOAT_EQ(damage->hullPoints, damage->GetMaxHullPoints());
            EXPECT_FLOAT_EQ(damage->shieldPoints, damage->GetMaxShieldPoints());
        }
    }
}

TEST_F(GalaxyGeneratorTest, AStarBaseNeedsAPlayerAndAnOrbitBody) {
    GalaxyGenerator generator(game.GetGalaxy());
    ReportRecorder reports;
    // The planet is valid here, so the player index of -1 alone causes the refusal. It is reported
    // as a log line, while a bad place is reported as an error.
    EXPECT_EQ(generator.AddStarBase(planet, EntityDefName(u"StarBaseA"), false, -1, false), nullptr);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"AddStarBase Failed - Player is invalid.\n"), 1);
    Entity* player = game.GetPlayerSystem().GetPlayer(0);
    // The player is an existing entity that is no orbit body, so it must be refused just like
    // null.
    for (Entity* place : {static_cast<Entity*>(nullptr), player}) {
        EXPECT_EQ(generator.AddStarBase(place, EntityDefName(u"StarBaseA"), false, 0, false), nullptr);
    }
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"AddStarBase Failed - PlanetID does not exist.\n"), 2);
    // Processing was not asked for, so a base made by any of the three calls would still be
    // waiting in this list.
    EXPECT_TRUE(game.GetGalaxy().GetCreatedEntities().IsEmpty());
}

}  // namespace
}  // namespace Zorv::Testing
