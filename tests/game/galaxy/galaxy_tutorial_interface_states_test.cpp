// The tutorial states that steer the interface: which entity each picks at the planets, what
// it asks of the screens, the camera, the action grid and the settings, and that each
// finishes in its first update.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/ping.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/userinput/user_action_system.h"
#include "support/recording_tutorial_screens.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

// Each test builds a state, hands it this one shared event set in a single Update, and then looks
// at the global selection, camera, screens, action grid or settings for the effect. The states get
// nothing else from the test, so whatever they find or change they reach through the galaxy and
// those globals. As the globals are not part of the fixture, a test that changes one has to put it
// back or start from a known value.
const GalaxyTutorial::Events kNoEvents;

class TutorialInterfaceStatesTest : public TutorialGalaxyTest {
protected:
    // Adds a second planet definition beside the one AddPlanet uses by default, so the tests can
    // tell a match by definition from a match on any planet.
    void AddDefinitions() override { AddPlanetDefinition("PlanetAsteroid"); }
    void SetUp() override {
        TutorialGalaxyTest::SetUp();
        // Camera controller 0 is global, so its distance and focus are saved here for TearDown.
        CameraController& controller = g_CameraSystem.GetCameraController(0);
        savedDistance = controller.distanceToTarget;
        savedFocus = controller.zoomFocusPosition;
    }
    void TearDown() override {
        // Restored before the base class tears down, so the controller no longer points at an
        // entity of this test by then: the focusing test leaves zoomTarget on its frigate.
        CameraController& controller = g_CameraSystem.GetCameraController(0);
        controller.distanceToTarget = savedDistance;
        controller.zoomFocusPosition = savedFocus;
        TutorialGalaxyTest::TearDown();
    }
    // Returns a copy in selection order. A snapshot taken earlier stays as it was when the
    // selection changes, which the comparisons with an earlier selection depend on.
    static std::vector<Entity*> Selected() {
        std::vector<Entity*> out;
        for (Entity* entity : g_Selection.GetSelectedEntities()) out.push_back(entity);
        return out;
    }

    float savedDistance = 0.0f;
    CameraController::ZoomFocusPos savedFocus;
};

TEST_F(TutorialInterfaceStatesTest, SelectingIfNecessaryLeavesASelectedShipAndOtherwiseReplacesTheSelection) {
    Entity* home = AddPlanet(u"Home-0", 0);
    Entity* capital = AddShip("CapitalShipA", 0, home);
    Entity* frigate = AddShip("FrigateA", 0, home);
    // The same definition under player 1 is a decoy: the state asks for player 0 and must not pick
    // it.
    AddShip("CapitalShipA", 1, home);
    g_Selection.SelectOnly(frigate);
    ASSERT_EQ(Selected(), std::vector<Entity*>{frigate});
    // The last argument names the planet's definition. Left empty it sets no limit, so the ship is
    // found although its planet has a definition.
    ForceSelectEntityIfNecessaryTutorialState select(0, EntityDefName(u"CapitalShipA"), EntityDefName());
    select.Update(kNoEvents);
    EXPECT_TRUE(select.isDone);
    EXPECT_EQ(Selected(), std::vector<Entity*>{capital});
    // Already selected (here with the frigate as well): nothing changes.
    g_Selection.AddEntity(frigate);
    const std::vector<Entity*> both = Selected();
    ASSERT_EQ(both.size(), 2u);
    ForceSelectEntityIfNecessaryTutorialState again(0, EntityDefName(u"CapitalShipA"), EntityDefName());
    again.Update(kNoEvents);
    EXPECT_EQ(Selected(), both);
    // The player's own planet is a candidate of its well; another definition's planet is not.
    ForceSelectEntityIfNecessaryTutorialState planet(0, EntityDefName(u"PlanetA"), EntityDefName(u"PlanetAsteroid"));
    // No planet here has the definition PlanetAsteroid, so there is no candidate, and the
    // selection is kept rather than cleared.
    planet.Update(kNoEvents);
    EXPECT_EQ(Selected(), both);
    ForceSelectEntityIfNecessaryTutorialState ownPlanet(0, EntityDefName(u"PlanetA"), EntityDefName(u"PlanetA"));
    ownPlanet.Update(kNoEvents);
    EXPECT_EQ(Selected(), std::vector<Entity*>{home});
    ForceClearSelectionTutorialState clear;
    clear.Update(kNoEvents);
    EXPECT_TRUE(clear.isDone);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(TutorialInterfaceStatesTest, FocusingSendsTheCameraToTheFirstMatchAtTheDistanceAndAnEmptyNameToNothing) {
    Entity* home = AddPlanet(u"Home-0", 0);
    Entity* frigate = AddShip("FrigateA", 0, home, Vector3(800.0f, 0.0f, 0.0f));
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    // Marker values: a distance of 1234 and no target show whether a state has touched the camera
    // at all.
    controller.distanceToTarget = 1234.0f;
    controller.zoomFocusPosition.zoomTarget = nullptr;
    // An empty first name matches nothing, unlike an empty planet name. The distance of 3000 must
    // then be dropped too, not applied without a target.
    ForceFocusOnPlanetChildGalaxyTutorialState none(0, EntityDefName(), EntityDefName(), 3000.0f);
    none.Update(kNoEvents);
    EXPECT_TRUE(none.isDone);
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, nullptr);
    EXPECT_FLOAT_EQ(controller.distanceToTarget, 1234.0f);

    ForceFocusOnPlanetChildGalaxyTutorialState focus(0, EntityDefName(u"FrigateA"), EntityDefName(), 15000.0f);
    focus.Update(kNoEvents);
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, frigate);
    EXPECT_FLOAT_EQ(controller.distanceToTarget, 15000.0f);
    // Target and distance are both in place after the one update, with no zoom speed left over to
    // carry the camera past 15000.
    EXPECT_FLOAT_EQ(controller.zoomSpeed, 0.0f);
}

// Player -1 pings each unowned planet of the definition once: an owned one and another
// definition's are left alone.
TEST_F(TutorialInterfaceStatesTest, PingingForNoPlayerPingsEachUnownedPlanetOfTheDefinitionOnce) {
    Entity* free1 = AddPlanet(u"Asteroid-0", -1, Vector3(), "PlanetAsteroid");
    Entity* free2 = AddPlanet(u"Asteroid-1", -1, Vector3(100000.0f, 0.0f, 0.0f), "PlanetAsteroid");
    Entity* owned = AddPlanet(u"Asteroid-2", 0, Vector3(200000.0f, 0.0f, 0.0f), "PlanetAsteroid");
    Entity* other = AddPlanet(u"Home-0", -1, Vector3(300000.0f, 0.0f, 0.0f));
    // -1 marks a planet as not pinged. The checks accept 0 or more because a ping may be stamped
    // at time 0.
    for (Entity* planet : {free1, free2, owned, other}) planet->GetIPingPtr()->lastPingTime = -1.0f;
    // The planet itself is the entity sought here, so its definition goes in the first name and
    // the planet name stays empty.
    ForcePingEntityTutorialState ping(-1, EntityDefName(u"PlanetAsteroid"), EntityDefName());
    ping.Update(kNoEvents);
    EXPECT_TRUE(ping.isDone);
    EXPECT_GE(free1->GetIPingPtr()->lastPingTime, 0.0f);
    EXPECT_GE(free2->GetIPingPtr()->lastPingTime, 0.0f);
    EXPECT_EQ(owned->GetIPingPtr()->lastPingTime, -1.0f);
    EXPECT_EQ(other->GetIPingPtr()->lastPingTime, -1.0f);
}

TEST_F(TutorialInterfaceStatesTest, ExpandingTheEmpireWindowTakesTheFirstOwnedPlanetAndNothingWithoutOne) {
    // Runs before any planet is added, so the state meets an empty list of owned planets and must
    // still finish.
    ForceExpandEmpireWindowPlanetGalaxyTutorialState none;
    none.Update(kNoEvents);
    EXPECT_TRUE(none.isDone);
    Entity* home = AddPlanet(u"Home-0", 0);
    // Begin may only be dereferenced on a list that is not empty, so the test stops here
    // otherwise.
    ASSERT_FALSE(Player(0).GetEntities().ownedPlanets.IsEmpty());
    Entity* first = *Player(0).GetEntities().ownedPlanets.Begin();
    ASSERT_EQ(first, home);
    // Starts collapsed, so a true value afterwards can only come from the state.
    home->GetIEmpireWindowPtr()->rows[0].areChildrenVisible = false;
    ForceExpandEmpireWindowPlanetGalaxyTutorialState expand;
    expand.Update(kNoEvents);
    EXPECT_TRUE(home->GetIEmpireWindowPtr()->rows[0].areChildrenVisible);
}

// What each screen state asks of the heads-up display, in order.
TEST_F(TutorialInterfaceStatesTest, TheScreenStatesAskTheirScreensInOrder) {
    struct Case {
        // Not owned: the states are locals of the test and outlive the table.
        GalaxyTutorialState* state;
        std::vector<std::string> calls;
    };
    ForceOpenResearchScreenTutorialState defense(1);
    ForceOpenResearchScreenTutorialState unlock(7);
    ForceOpenDiplomacyScreenTutorialState diplomacy(1);
    ForceOpenPactsScreenTutorialState pacts(1);
    ForceOpenPiratesScreenTutorialState pirates;
    ForceCloseResearchWindowTutorialState closeResearch;
    DisablePlayerScreenClose lockPlayer;
    EnablePlayerScreenClose unlockPlayer;
    DisableRelationshipScreenClose lockRelationships;
    EnableRelationshipScreenClose unlockRelationships;
    DisablePirateScreenClose lockPirates;
    EnablePirateScreenClose unlockPirates;
    const Case cases[] = {
        {&defense, {"research 1"}},
        // ResearchUnlock names no page: the screen keeps the one it showed.
        {&unlock, {"research 7"}},
        {&diplomacy, {"player 1"}},
        {&pacts, {"player 1", "pacts 1"}},
        {&pirates, {"close all", "npc 0"}},
        {&closeResearch, {"close research"}},
        {&lockPlayer, {"closable 0 false"}},
        {&unlockPlayer, {"closable 0 true"}},
        {&lockRelationships, {"closable 1 false"}},
        {&unlockRelationships, {"closable 1 true"}},
        {&lockPirates, {"closable 2 false"}},
        {&unlockPirates, {"closable 2 true"}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps earlier calls out of the list. It is not passed to
        // the state; it receives the calls just by being alive. The whole list is compared, so an
        // extra call or a changed order fails as well.
        RecordingTutorialScreens screens;
        c.state->Update(kNoEvents);
        EXPECT_TRUE(c.state->isDone);
        EXPECT_EQ(screens.calls, c.calls);
    }
    // Without a heads-up display nothing is asked, and the states still finish.
    ForceOpenPactsScreenTutorialState alone(1);
    // The last recorder went out of scope with the loop. The pacts state would make two calls, so
    // both are tried with no display.
    alone.Update(kNoEvents);
    EXPECT_TRUE(alone.isDone);
}

TEST_F(TutorialInterfaceStatesTest, TheActionGridPageAndTheSettingFollowTheirStates) {
    ASSERT_NE(g_UserActionSystem, nullptr);
    const int page = g_UserActionSystem->GetActionGridState();
    ForceActionGridTutorialState grid(ActionGridState::Root);
    grid.Update(kNoEvents);
    EXPECT_TRUE(grid.isDone);
    EXPECT_EQ(g_UserActionSystem->GetActionGridState(), ActionGridState::Root);
    // Checked before the invalid page is tried, so the report found below must come from -5.
    EXPECT_TRUE(reports.Texts(ReportRecorder::Kind::Assert).empty());
    ForceActionGridTutorialState invalid(-5);
    invalid.Update(kNoEvents);
    const std::vector<std::u16string> asserts = reports.Texts(ReportRecorder::Kind::Assert);
    // Compares the text of the asserted expression, so rewording that condition or renaming its
    // variable breaks this test.
    EXPECT_NE(std::find(asserts.begin(), asserts.end(), u"IsActionGridStateValid(state)"), asserts.end());
    // The action system is global too: the page saved at the start goes back whatever the two
    // states left.
    g_UserActionSystem->SetActionGridState(page);

    constexpr int kAutoPlaceModules = 87;
    const bool saved = g_Settings->GetBool(kAutoPlaceModules);
    // Set to true first, so the false read below is the state's doing and not the value the
    // setting already had.
    g_Settings->SetBool(kAutoPlaceModules, true);
    ForceSettingBoolTutorialState setting(kAutoPlaceModules, false);
    setting.Update(kNoEvents);
    EXPECT_TRUE(setting.isDone);
    EXPECT_FALSE(g_Settings->GetBool(kAutoPlaceModules));
    g_Settings->SetBool(kAutoPlaceModules, saved);
}

}  // namespace
}  // namespace Zorv::Testing
