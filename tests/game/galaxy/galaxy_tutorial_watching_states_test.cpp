// The tutorial states that watch the game: the camera's distance, the list test of the
// selection and hot-key groups, the frigates left at a planet, planet owners and the player's
// units in a planet's well; and the runner's reset of the screens a script locked open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_watching_states.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "support/recording_tutorial_screens.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

class TutorialWatchingStatesTest : public TutorialGalaxyTest {
protected:
    void AddDefinitions() override { AddPlanetDefinition("PlanetAsteroid"); }
    void SetUp() override {
        TutorialGalaxyTest::SetUp();
        savedDistance = g_CameraSystem.GetCameraController(0).distanceToTarget;
    }
    void TearDown() override {
        g_CameraSystem.GetCameraController(0).distanceToTarget = savedDistance;
        TutorialGalaxyTest::TearDown();
    }
    float savedDistance = 0.0f;
    const GalaxyTutorial::Events none;
};

TEST_F(TutorialWatchingStatesTest, TheZoomThresholdIsReachedAtExactlyItsDistanceAndStaysReached) {
    CameraController& camera = g_CameraSystem.GetCameraController(0);
    WatchForZoomOutThresholdTutorialState state(u"IDS", 20000.0f);
    EXPECT_FALSE(state.blocksInput || state.showOkButton);
    camera.distanceToTarget = 19999.0f;
    state.Update(none);
    EXPECT_FALSE(state.isDone);
    camera.distanceToTarget = 20000.0f;
    state.Update(none);
    EXPECT_TRUE(state.isDone);
    camera.distanceToTarget = 100.0f;
    state.Update(none);
    EXPECT_TRUE(state.isDone);
}

TEST_F(TutorialWatchingStatesTest, TheListTestWantsEnoughEntitiesAndBothDefinitions) {
    Entity* planet = AddPlanet(u"Home-0", 0);
    Entity* capital = AddShip("CapitalShipA", 0, planet);
    Entity* frigateA = AddShip("FrigateA", 0, planet);
    Entity* frigateB = AddShip("FrigateA", 0, planet);
    const EntityDefName capitalDef(u"CapitalShipA");
    const EntityDefName frigateDef(u"FrigateA");
    const EntityDefName any;
    struct Case {
        std::vector<Entity*> entities;
        int minCount;
        EntityDefName a, b;
        bool holds;
    };
    const std::vector<Case> cases = {
        {{frigateA, frigateB}, 2, capitalDef, frigateDef, false},
        {{capital, frigateA}, 2, capitalDef, frigateDef, true},
        {{frigateA, capital}, 2, capitalDef, frigateDef, true},
        {{capital, frigateA}, 3, capitalDef, frigateDef, false},
        {{frigateA}, 1, any, frigateDef, true},
        {{}, 0, any, any, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        List<Entity*> list;
        for (Entity* entity : cases[i].entities) list.PushBack(entity);
        EXPECT_EQ(TutorialListHolds(list, cases[i].minCount, cases[i].a, cases[i].b), cases[i].holds) << i;
    }
}

TEST_F(TutorialWatchingStatesTest, FrigatesDestroyedCountsOnlyLivingFrigatesOfThePlayerAtThePlanet) {
    Entity* planet = AddPlanet(u"Asteroid-0", -1);
    AddShip("CapitalShipA", 1, planet);
    Entity* frigate = AddShip("FrigateA", 1, planet);
    TheGalaxy().ProcessCreatedEntities();
    WatchForAllFrigatesDestroyedTutorialState state(u"IDS", 1, u"Asteroid-0");
    state.Update(none);
    EXPECT_FALSE(state.isDone);
    // Another player's view of the planet, or a dead frigate, finishes it.
    WatchForAllFrigatesDestroyedTutorialState other(u"IDS", 0, u"Asteroid-0");
    other.Update(none);
    EXPECT_TRUE(other.isDone);
    frigate->GetIDamagePtr()->IsDead = true;
    state.Update(none);
    EXPECT_TRUE(state.isDone);
    frigate->GetIDamagePtr()->IsDead = false;
    // A planet the galaxy does not hold never finishes it.
    WatchForAllFrigatesDestroyedTutorialState missing(u"IDS", 1, u"Nowhere-0");
    missing.Update(none);
    EXPECT_FALSE(missing.isDone);
}

TEST_F(TutorialWatchingStatesTest, PlanetOwnershipAndTheActivePlayersUnitsAtPlanets) {
    Entity* first = AddPlanet(u"Asteroid-0", -1, Vector3(), "PlanetAsteroid");
    Entity* second = AddPlanet(u"Asteroid-1", -1, Vector3(50000.0f, 0.0f, 0.0f), "PlanetAsteroid");
    TheGalaxy().ProcessCreatedEntities();
    WatchForPlanetOwnershipTutorialState owned(u"IDS", 0, EntityDefName(u"PlanetAsteroid"));
    WatchForPlanetOwnershipTutorialState unowned(u"IDS", -1, EntityDefName());
    owned.Update(none);
    unowned.Update(none);
    EXPECT_FALSE(owned.isDone);
    EXPECT_TRUE(unowned.isDone);
    second->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    owned.Update(none);
    EXPECT_TRUE(owned.isDone);

    // Of two planets of the definition the later in the galaxy's list decides.
    WatchForPlayerChildrenCountTutorialState children(u"IDS", EntityDefName(u"PlanetAsteroid"), 1);
    AddShip("FrigateA", 0, first);
    TheGalaxy().ProcessCreatedEntities();
    children.Update(none);
    EXPECT_FALSE(children.isDone);
    AddShip("FrigateA", 0, second);
    TheGalaxy().ProcessCreatedEntities();
    children.Update(none);
    EXPECT_TRUE(children.isDone);
}

TEST_F(TutorialWatchingStatesTest, TheResetMakesTheLockedScreensClosableAgain) {
    RecordingTutorialScreens screens;
    GalaxyTutorial& tutorial = TheGalaxy().GetTutorial();
    tutorial.AddState(std::make_unique<WatchForZoomOutThresholdTutorialState>(u"IDS", 1.0f));
    tutorial.Reset();
    EXPECT_EQ(tutorial.GetStateCount(), 0);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"closable 0 true", "closable 1 true", "closable 2 true"}));
}

}  // namespace
}  // namespace Zorv::Testing
