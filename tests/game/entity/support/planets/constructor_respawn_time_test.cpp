// In a started game a planet's next module constructor waits the planet constants' respawn
// time, or the one for a gravity well where the owner sees enemies it can attack.
#include <gtest/gtest.h>

#include <memory>

#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/support/planets/game_planet_module_services.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A planet that also has an orbit body, where the per-player lists of attackable enemies are kept.
class WellPlanet : public PlanetTestEntity {
public:
    explicit WellPlanet(const PlanetUpgradeDef* def) : PlanetTestEntity(def), well(this, &wellDefinition) {}
    // Overriding one overload hides the others of that name in Entity; the using line below brings
    // them back.
    IOrbitBody* GetIOrbitBodyPtr() override { return &well; }
    using Entity::GetIOrbitBodyPtr;
    // Declared before the well, which is given its address, so it is built first and destroyed
    // last.
    IOrbitBodyDefinition wellDefinition;
    TestOrbitBody well;
};

// Runs a started game with two players and puts the fixture's own constants in the global pointer,
// so that a test can set the respawn times directly.
class ConstructorRespawnTime : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        previousConstants = g_GameplayConstants;
        {
            // Lives only for this block and takes the reports that StartUp raises.
            ReportRecorder quiet;
            constants.StartUp();
        }
        g_GameplayConstants = &constants;
        planet = std::make_unique<WellPlanet>(upgradeDef.get());
        planet->SetGalaxy(&g_Game->GetGalaxy());
        planet->playerOwnerIndex = 0;
        // Comes after the players exist and the planet has its galaxy and owner; the test then
        // asks the well for a view per player.
        planet->well.SetUpPlayerOrbitBodyInfo();
    }
    void TearDown() override {
        // The planet goes while the constants and the game still exist. The global pointer is put
        // back afterwards, so it does not outlive the fixture's constants.
        planet.reset();
        constants.ShutDown();
        g_GameplayConstants = previousConstants;
        game.StopGlobalGame();
    }
    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previousConstants = nullptr;
    std::unique_ptr<PlanetUpgradeDef> upgradeDef = MakeUpgradeDef(1);
    std::unique_ptr<WellPlanet> planet;
};

TEST_F(ConstructorRespawnTime, EnemiesTheOwnerCanAttackInTheWellChooseTheOtherTime) {
    PlanetData& data = constants.planetData;
    data.moduleConstructorRespawnTime = 30.0f;
    data.moduleConstructorRespawnTimeWithEnemies = 90.0f;
    GamePlanetModuleServices services;
    EXPECT_EQ(services.GetConstructorRespawnTime(planet.get(), 0), 30.0f);

    Entity* owner = g_Game->GetPlayerSystem()->GetPlayer(0);
    Entity* other = g_Game->GetPlayerSystem()->GetPlayer(1);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(other, nullptr);
    // The views below hold plain pointers to this local, which is why both lists are cleared at
    // the end of the test.
    Entity enemy;
    PlayerOrbitBodyInfo* otherView = planet->well.GetPlayerOrbitBodyInfo(other);
    ASSERT_NE(otherView, nullptr);
    // The enemy is first entered for player 1 only. The planet belongs to player 0, whose list is
    // still empty, so the time stays 30.
    otherView->attackableEnemyChildren.PushBack(&enemy);
    EXPECT_EQ(services.GetConstructorRespawnTime(planet.get(), 0), 30.0f) << "another player's view";
    PlayerOrbitBodyInfo* view = planet->well.GetPlayerOrbitBodyInfo(owner);
    ASSERT_NE(view, nullptr);
    // The same enemy in the owner's list changes the answer from 30 to 90, with nothing else
    // altered.
    view->attackableEnemyChildren.PushBack(&enemy);
    EXPECT_EQ(services.GetConstructorRespawnTime(planet.get(), 0), 90.0f);
    view->attackableEnemyChildren.Clear();
    otherView->attackableEnemyChildren.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
