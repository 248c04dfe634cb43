// The tutorial states that watch the game: the camera's distance, the list test of the
// selection and hot-key groups, the frigates left at a planet, planet owners and the player's
// units in a planet's well, the modules of a role at a planet, a capital ship's spent ability
// points, the squads requested, the sub-selected unit's orders and the empire window's expand
// button; and the runner's reset of the screens a script locked open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/userinput/user_interface.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_watching_states.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/support/hud.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "support/recording_tutorial_screens.h"
#include "support/recording_tutorial_window.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

// Puts a small galaxy into a known condition, runs a watching state's Update by hand with no
// events, and reads isDone after each step. Nearly every test changes one thing between two
// updates, so a changed result can only come from that thing. Some states keep a result once it
// held, others work it out afresh in each update, and the tests pin which is which. Units and
// planets added during a test go through ProcessCreatedEntities before a state that counts them is
// updated. The camera is shared by the whole program, so the fixture saves its distance after the
// base set-up and puts it back before the base tear-down.
class TutorialWatchingStatesTest : public TutorialGalaxyTest {
protected:
    void AddDefinitions() override {
        AddPlanetDefinition("PlanetAsteroid");
        // Each inner pair is a piece of the sample's text and its replacement. Here the squad
        // loses its research prerequisite, so a request for it does not hinge on research.
        game.AddSampleDefinition("SquadFighters", "Squad.entity",
                                 {{"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchSquads\""
                                   "\n\t\tLevel 1",
                                   "NumResearchPrerequisites 0"}});
        // The role goes into both the definition's name and its role field, giving
        // ModuleWEAPONDEFENSE and ModuleRESEARCHCOMBAT, the names the module test asks for. The
        // sample is a metal extractor, so its extraction type is replaced along with its role.
        for (const char* role : {"WEAPONDEFENSE", "RESEARCHCOMBAT"}) {
            game.AddSampleDefinition(std::string("Module") + role, "PlanetModuleStandard.entity",
                                     {{"planetModuleRoleType \"METALEXTRACTOR\"",
                                       std::string("planetModuleRoleType \"") + role + "\""},
                                      {"resourceExtractionType \"Metal\"", "resourceExtractionType \"Invalid\""}});
        }
    }
    // A module of the definition at the planet, built at once or placed for construction.
    Entity* AddModule(Entity* planet, const char16_t* definition, bool built) {
        GalaxyPosition at = planet->GetISpatialPtr()->basis.Pos;
        // The counter spaces the modules along z so that no two share a position: the first stands
        // at offset 0, the second at 2000, the third at 4000.
        at += Vector3(3000.0f, 0.0f, 2000.0f * static_cast<float>(modulesPlaced++));
        Entity* module = planet->GetIPlanetPtr()->modules->CreateModule(at, nullptr, EntityDefName(definition), built,
                                                                        true, false, true, 0, -1);
        TheGalaxy().ProcessCreatedEntities();
        // An ASSERT needs a function that returns void, so a failed creation is only recorded here
        // and the null still goes back to the caller.
        EXPECT_NE(module, nullptr);
        return module;
    }
    // GoogleTest builds a new fixture object for each test, so the spacing starts again at 0 every
    // time.
    int modulesPlaced = 0;
    void SetUp() override {
        TutorialGalaxyTest::SetUp();
        savedDistance = g_CameraSystem.GetCameraController(0).distanceToTarget;
    }
    void TearDown() override {
        g_CameraSystem.GetCameraController(0).distanceToTarget = savedDistance;
        TutorialGalaxyTest::TearDown();
    }
    float savedDistance = 0.0f;
    // Left at its default and passed to every Update, so a state can finish only on what it reads
    // from the game.
    const GalaxyTutorial::Events none;
};

TEST_F(TutorialWatchingStatesTest, TheZoomThresholdIsReachedAtExactlyItsDistanceAndStaysReached) {
    CameraController& camera = g_CameraSystem.GetCameraController(0);
    WatchForZoomOutThresholdTutorialState state(u"IDS", 20000.0f);
    EXPECT_FALSE(state.blocksInput || state.showOkButton);
    // One unit short of the threshold and then exactly on it, which shows that the comparison
    // includes the threshold itself.
    camera.distanceToTarget = 19999.0f;
    state.Update(none);
    EXPECT_FALSE(state.isDone);
    camera.distanceToTarget = 20000.0f;
    state.Update(none);
    EXPECT_TRUE(state.isDone);
    // Far inside the threshold again: a state that compared afresh in each update would lose its
    // result here.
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
    // A default name stands for no demand: the case with one frigate and this name as the first
    // definition holds.
    const EntityDefName any;
    struct Case {
        std::vector<Entity*> entities;
        int minCount;
        EntityDefName a, b;
        bool holds;
    };
    // Two frigates reach the count of 2 but lack the capital ship, so the first case fails; the
    // next two show that order in the list does not matter. Two entities fail a count of 3 even
    // with both definitions present. The last case shows that an empty list fails even when the
    // count is 0 and no definition is named.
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
        // The index printed on failure is the position in the table, since the cases have no
        // names.
        EXPECT_EQ(TutorialListHolds(list, cases[i].minCount, cases[i].a, cases[i].b), cases[i].holds) << i;
    }
}

TEST_F(TutorialWatchingStatesTest, FrigatesDestroyedCountsOnlyLivingFrigatesOfThePlayerAtThePlanet) {
    Entity* planet = AddPlanet(u"Asteroid-0", -1);
    // This capital ship stays alive at the planet through the whole test, so the state finishing
    // later proves that only frigates hold it back.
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
    // Only the flag changes; the frigate is not removed from the planet, so the state has to look
    // at the flag and not just at who is there.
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
    // Owner -1 means a planet without an owner, and the default name accepts any definition, so
    // the two fresh planets satisfy this watch at once.
    WatchForPlanetOwnershipTutorialState unowned(u"IDS", -1, EntityDefName());
    owned.Update(none);
    unowned.Update(none);
    EXPECT_FALSE(owned.isDone);
    EXPECT_TRUE(unowned.isDone);
    // One of the two planets changes hands, which is enough: the watch does not want every planet
    // of the definition.
    second->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    owned.Update(none);
    EXPECT_TRUE(owned.isDone);

    // Of two planets of the definition the later in the galaxy's list decides.
    WatchForPlayerChildrenCountTutorialState children(u"IDS", EntityDefName(u"PlanetAsteroid"), 1);
    // The frigate is at the earlier planet, so the later one still counts 0 against the wanted 1
    // and the state stays open.
    AddShip("FrigateA", 0, first);
    TheGalaxy().ProcessCreatedEntities();
    children.Update(none);
    EXPECT_FALSE(children.isDone);
    AddShip("FrigateA", 0, second);
    TheGalaxy().ProcessCreatedEntities();
    children.Update(none);
    EXPECT_TRUE(children.isDone);
}

// The watches that take their result afresh in every update lose it when the condition goes;
// the ownership watch keeps a result once it held.
TEST_F(TutorialWatchingStatesTest, FreshWatchesLoseTheirResultAndTheOwnershipWatchKeepsIt) {
    Entity* planet = AddPlanet(u"Asteroid-0", 1, Vector3(), "PlanetAsteroid");
    TheGalaxy().ProcessCreatedEntities();
    Entity* ship = AddShip("FrigateA", 0, planet);
    Entity* enemy = AddShip("FrigateA", 1, planet);
    TheGalaxy().ProcessCreatedEntities();

    WatchForPlayerChildrenCountTutorialState children(u"IDS", EntityDefName(u"PlanetAsteroid"), 1);
    children.Update(none);
    EXPECT_TRUE(children.isDone);
    // Watches player 1, whose only frigate here is the enemy one; player 0's frigate at the same
    // planet must not hold it back.
    WatchForAllFrigatesDestroyedTutorialState cleared(u"IDS", 1, u"Asteroid-0");
    enemy->GetIDamagePtr()->IsDead = true;
    cleared.Update(none);
    EXPECT_TRUE(cleared.isDone);
    enemy->GetIDamagePtr()->IsDead = false;
    cleared.Update(none);
    EXPECT_FALSE(cleared.isDone) << "a living frigate of the player is back";

    WatchForPlanetOwnershipTutorialState owned(u"IDS", 1, EntityDefName(u"PlanetAsteroid"));
    owned.Update(none);
    EXPECT_TRUE(owned.isDone);
    // The planet loses the owner the watch asked for, so a fresh check would now give false.
    planet->GetIPlayerOwnedPtr()->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
    owned.Update(none);
    EXPECT_TRUE(owned.isDone) << "only ever set";

    WatchForMultipleSelectionTutorialState selection(u"IDS", 1, EntityDefName(u"FrigateA"), EntityDefName());
    g_Selection.SelectOnly(ship);
    selection.Update(none);
    EXPECT_TRUE(selection.isDone);
    // Selecting nothing leaves an empty list, which fails the list test and clears the earlier
    // result.
    g_Selection.SelectOnly(nullptr);
    selection.Update(none);
    EXPECT_FALSE(selection.isDone);
}

TEST_F(TutorialWatchingStatesTest, TheModuleCountTakesLivingModulesOfTheRoleBuiltOrUnderConstruction) {
    Entity* home = AddPlanet(u"Home-0", 0);
    WatchForModuleQueuedCountTutorialState state(u"IDS", u"Home-0", PlanetModuleRoleType::WEAPONDEFENSE, 2);
    Entity* built = AddModule(home, u"ModuleWEAPONDEFENSE", true);
    // Brings the planet to two modules in all but only one of the wanted role, so a count that
    // ignored roles would finish here.
    AddModule(home, u"ModuleRESEARCHCOMBAT", true);
    state.Update(none);
    EXPECT_FALSE(state.isDone) << "one of the role and one of another";
    // Placed for construction in the same tick as one already built.
    Entity* placed = AddModule(home, u"ModuleWEAPONDEFENSE", false);
    state.Update(none);
    EXPECT_TRUE(state.isDone);
    // The count is taken afresh: a dead module no longer counts.
    placed->GetIDamagePtr()->IsDead = true;
    state.Update(none);
    EXPECT_FALSE(state.isDone);
    placed->GetIDamagePtr()->IsDead = false;
    (void)built;

    // A planet the galaxy does not hold leaves the state as it was.
    WatchForModuleQueuedCountTutorialState missing(u"IDS", u"Nowhere-0", PlanetModuleRoleType::WEAPONDEFENSE, 0);
    // Set beforehand so that an Update which cleared the flag for an unknown planet would be
    // caught.
    missing.isDone = true;
    missing.Update(none);
    EXPECT_TRUE(missing.isDone);
}

TEST_F(TutorialWatchingStatesTest, NoAbilityPointsWantsACapitalShipOfThePlayerWithNoneLeft) {
    Entity* home = AddPlanet(u"Home-0", 0);
    WatchForNoAbilityPointsTutorialState state(u"IDS", 0);
    // With no capital ship there is no ship with points left either, yet that must not count as
    // all points spent.
    state.Update(none);
    EXPECT_FALSE(state.isDone) << "a player without capital ships";
    // Another player's ship with no points does not count.
    Entity* other = AddShip("CapitalShipA", 1, home);
    other->GetICapitalShipPtr()->m_UnspentAbilityPoints = 0;
    Entity* ship = AddShip("CapitalShipA", 0, home);
    ICapitalShip& part = *ship->GetICapitalShipPtr();
    part.RaiseExperienceLevel(2, false);
    // Makes sure the raised level really gave points; without them the next check would not test
    // an unspent ship.
    ASSERT_GT(part.GetUnspentAbilityPoints(UISimulationContext::Simulation), 0);
    // Player 1's ship has no points and player 0's has some, so neither of them may finish the
    // watch for player 0.
    state.Update(none);
    EXPECT_FALSE(state.isDone);
    // Every point spent.
    part.m_UnspentAbilityPoints = 0;
    state.Update(none);
    EXPECT_TRUE(state.isDone);
}

TEST_F(TutorialWatchingStatesTest, TheSquadWatchCountsTheActivePlayersRequests) {
    Entity* home = AddPlanet(u"Home-0", 0);
    Entity* enemy = AddShip("CapitalShipA", 1, home);
    Entity* carrier = AddShip("CapitalShipA", 0, home);
    TheGalaxy().ProcessCreatedEntities();
    ISquadOwner& theirs = *enemy->GetISquadOwnerPtr();
    ISquadOwner& ours = *carrier->GetISquadOwnerPtr();
    // Establishes that the carrier accepts a request for squad 0, so a failure further down points
    // at the watch and not at a refused request.
    ASSERT_EQ(ours.GetCanAddSquadRequest(0, false, UISimulationContext::Simulation), CanAddSquadRequest::CanAdd);
    WatchForSquadBuiltTutorialState state(u"IDS", 1);
    theirs.AddSquadRequest(0);
    state.Update(none);
    EXPECT_FALSE(state.isDone) << "another player's request";
    ours.AddSquadRequest(0);
    state.Update(none);
    EXPECT_TRUE(state.isDone);
    // Assigned every update: the request taken back undoes it.
    ours.RemoveSquadRequest(0);
    state.Update(none);
    EXPECT_FALSE(state.isDone);
}

TEST_F(TutorialWatchingStatesTest, QueuedOrdersAreThoseOfTheSubSelectedUnit) {
    Entity* home = AddPlanet(u"Home-0", 0);
    Entity* frigate = AddShip("FrigateA", 0, home);
    TheGalaxy().ProcessCreatedEntities();
    WatchForQueuedOrdersGalaxyTutorialState state(u"IDS", 2);
    // Without a sub-selected unit nothing changes, either way.
    state.isDone = true;
    // The flag is tried as true and then as false, because a state that assigned either value
    // without a unit would pass one of the two checks by chance.
    state.Update(none);
    EXPECT_TRUE(state.isDone);
    state.isDone = false;
    state.Update(none);
    EXPECT_FALSE(state.isDone);

    g_Selection.SelectOnly(frigate);
    // The watch reads the sub-selected unit, so this confirms that selecting a single ship also
    // sub-selects it.
    ASSERT_EQ(g_Selection.GetSubSelectedEntity(), frigate);
    frigate->GetIOrderPtr()->PushMoveArbitraryOrder(home, Vector3(100.0f, 0.0f, 0.0f), 2);
    state.Update(none);
    EXPECT_FALSE(state.isDone);
    // A second order queued after the first.
    frigate->GetIOrderPtr()->PushMoveArbitraryOrder(home, Vector3(200.0f, 0.0f, 0.0f), 2);
    // Confirms that the second push was added behind the first and did not replace it; otherwise
    // the unit would hold one order and the wanted 2 would not be reached.
    ASSERT_EQ(frigate->GetIOrderPtr()->GetSegments().Size(), 2);
    state.Update(none);
    EXPECT_TRUE(state.isDone);
}

// With the program's HUD, whose empire window stamps the entries it shows.
class TutorialWatchingStatesWithTheHUD : public TutorialWatchingStatesTest {
protected:
    bool WithTheHUD() const override { return true; }
};

TEST_F(TutorialWatchingStatesWithTheHUD, TheEmpireWindowStateFramesTheExpandButtonWhileTheWindowShowsTheEntry) {
    // The state is not handed this recorder, so it has to exist before the first update for the
    // highlight calls to be caught.
    RecordingTutorialWindow window;
    EmpireWindowToggleExpandPlanetGalaxyTutorialState expand(u"IDS", true);
    // Without a planet of the player: nothing to point at, nothing done.
    expand.Update(none);
    EXPECT_FALSE(expand.isDone);
    // Counts calls, not rectangles: without a planet the state does not even set an empty
    // highlight.
    EXPECT_EQ(window.highlightSetCount, 0);

    Entity* home = AddPlanet(u"Home-0", 0);
    AddPlanet(u"Home-1", 0, Vector3(50000.0f, 0.0f, 0.0f));
    // The state follows the row of the player's first planet, and this pins home as that one.
    // Home-1 is owned as well but its row is left untouched.
    ASSERT_EQ(*Player(0).GetEntities().ownedPlanets.Begin(), home);
    ASSERT_NE(g_HUD, nullptr);
    EmpireWindow* empire = g_HUD->GetEmpireWindow();
    ASSERT_NE(empire, nullptr);
    // The row is filled in by hand, so the test decides what the window would have stamped: the
    // button's area, the expanded flag and the build number.
    EmpireWindowRowState& entry = home->GetIEmpireWindowPtr()->rows[0];
    entry.areChildrenVisible = false;
    entry.toggleArea = Rectangle(10, 20, 26, 36);
    // An entry stamped by an earlier build of the window is not on show.
    entry.buildNumber = empire->buildNumber - 1;
    expand.Update(none);
    // The highlight was set once but with no rectangles, so a row that is not on show clears the
    // frame instead of leaving an old one.
    EXPECT_EQ(window.highlightSetCount, 1);
    EXPECT_EQ(window.highlights.Size(), 0);
    EXPECT_FALSE(expand.isDone);

    // With the numbers equal the row counts as shown, and its toggle area becomes the single
    // highlight.
    entry.buildNumber = empire->buildNumber;
    expand.Update(none);
    ASSERT_EQ(window.highlights.Size(), 1);
    EXPECT_EQ(window.highlights[0], Rectangle(10, 20, 26, 36));
    EXPECT_FALSE(expand.isDone);
    entry.areChildrenVisible = true;
    expand.Update(none);
    EXPECT_TRUE(expand.isDone);

    // The collapse wants the flag off.
    EmpireWindowToggleExpandPlanetGalaxyTutorialState collapse(u"IDS", false);
    // The row is still expanded from the step before, so the collapse has something to wait for.
    collapse.Update(none);
    EXPECT_FALSE(collapse.isDone);
    entry.areChildrenVisible = false;
    collapse.Update(none);
    EXPECT_TRUE(collapse.isDone);
}

TEST_F(TutorialWatchingStatesTest, TheResetMakesTheLockedScreensClosableAgain) {
    RecordingTutorialScreens screens;
    GalaxyTutorial& tutorial = TheGalaxy().GetTutorial();
    // The state is never updated, so whatever the screens record comes from the reset and not from
    // a state finishing.
    tutorial.AddState(std::make_unique<WatchForZoomOutThresholdTutorialState>(u"IDS", 1.0f));
    tutorial.Reset();
    EXPECT_EQ(tutorial.GetStateCount(), 0);
    // The whole list is compared, so each of the three screens must be made closable exactly once
    // and in this order, though nothing in this test locked them.
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"closable 0 true", "closable 1 true", "closable 2 true"}));
}

}  // namespace
}  // namespace Zorv::Testing
