// The tutorial states that steer the interface, seen from the screens, the selection, the
// camera's report to the tutorial and the settings: what each one asks, in order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "game/entity/entity.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/userinput/selection.h"
#include "support/recording_tutorial_screens.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

class TutorialInterfaceSteering : public TutorialGalaxyTest {
protected:
    void Run(GalaxyTutorialState& state) { state.Update(TheGalaxy().GetTutorial().GetEvents()); }
};

// What each screen state asks of the screens, and that it is done at once (showing a screen
// closes the other full screens first, inside the heads-up display).
TEST_F(TutorialInterfaceSteering, EachScreenStateAsksItsScreensInOrder) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<GalaxyTutorialState>()> make;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"research", [] { return std::make_unique<ForceOpenResearchScreenTutorialState>(3); }, {"research 3"}},
        {"research, last page", [] { return std::make_unique<ForceOpenResearchScreenTutorialState>(7); }, {"research 7"}},
        {"diplomacy", [] { return std::make_unique<ForceOpenDiplomacyScreenTutorialState>(1); }, {"player 1"}},
        {"pacts", [] { return std::make_unique<ForceOpenPactsScreenTutorialState>(1); }, {"player 1", "pacts 1"}},
        {"close research", [] { return std::make_unique<ForceCloseResearchWindowTutorialState>(); }, {"close research"}},
        {"player closable off", [] { return std::make_unique<DisablePlayerScreenClose>(); }, {"closable 0 false"}},
        {"player closable on", [] { return std::make_unique<EnablePlayerScreenClose>(); }, {"closable 0 true"}},
        {"relationships off", [] { return std::make_unique<DisableRelationshipScreenClose>(); }, {"closable 1 false"}},
        {"relationships on", [] { return std::make_unique<EnableRelationshipScreenClose>(); }, {"closable 1 true"}},
        {"pirates off", [] { return std::make_unique<DisablePirateScreenClose>(); }, {"closable 2 false"}},
        {"pirates on", [] { return std::make_unique<EnablePirateScreenClose>(); }, {"closable 2 true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingTutorialScreens screens;
        const std::unique_ptr<GalaxyTutorialState> state = c.make();
        EXPECT_EQ(std::u16string(state->textId), u"");
        EXPECT_FALSE(state->blocksInput);
        EXPECT_FALSE(state->showOkButton);
        EXPECT_EQ(state->highlightArea, -1);
        Run(*state);
        EXPECT_TRUE(state->isDone);
        EXPECT_EQ(screens.calls, c.calls);
    }
}

// The pirates' page opens on the non-player screen after every screen has closed.
TEST_F(TutorialInterfaceSteering, ThePiratesPageOpensAfterTheScreensClose) {
    RecordingTutorialScreens screens;
    ForceOpenPiratesScreenTutorialState pirates;
    Run(pirates);
    EXPECT_TRUE(pirates.isDone);
    ASSERT_FALSE(screens.calls.empty());
    EXPECT_EQ(screens.calls.front(), "close all");
    EXPECT_EQ(screens.calls.back(), "npc 0");
}

// The capital ship is selected only when it is not already: a selection that holds it stays
// as it is, any other one is replaced by the ship alone.
TEST_F(TutorialInterfaceSteering, TheShipIsSelectedOnlyWhenItIsNotAlready) {
    Entity* home = AddPlanet(u"Home-0", 0);
    Entity* capital = AddShip("CapitalShipA", 0, home);
    Entity* frigate = AddShip("FrigateA", 0, home);
    ForceSelectEntityIfNecessaryTutorialState select(0, EntityDefName(u"CapitalShipA"), EntityDefName());

    g_Selection.SelectOnly(frigate);
    Run(select);
    EXPECT_TRUE(select.isDone);
    EXPECT_EQ(g_Selection.GetSelectedEntities().Size(), 1);
    EXPECT_EQ(g_Selection.GetSubSelectedEntity(), capital);

    g_Selection.SelectOnly(frigate);
    g_Selection.AddEntity(capital);
    const Entity* subSelected = g_Selection.GetSubSelectedEntity();
    ForceSelectEntityIfNecessaryTutorialState again(0, EntityDefName(u"CapitalShipA"), EntityDefName());
    Run(again);
    EXPECT_TRUE(again.isDone);
    EXPECT_EQ(g_Selection.GetSelectedEntities().Size(), 2);
    EXPECT_EQ(g_Selection.GetSubSelectedEntity(), subSelected);

    ForceClearSelectionTutorialState clear;
    Run(clear);
    EXPECT_TRUE(clear.isDone);
    EXPECT_EQ(g_Selection.GetSelectedEntities().Size(), 0);
}

// The camera goes to the first matching entity of the player at a planet; an empty name
// matches only an entity without a definition name, so it focuses nothing.
TEST_F(TutorialInterfaceSteering, TheCameraGoesToTheFirstMatchAndAnEmptyNameFocusesNothing) {
    Entity* home = AddPlanet(u"Home-0", 0);
    AddShip("FrigateA", 1, home);
    AddShip("CapitalShipA", 0, home);
    GalaxyTutorial& tutorial = TheGalaxy().GetTutorial();

    tutorial.ClearEvents();
    ForceFocusOnPlanetChildGalaxyTutorialState none(0, EntityDefName(), EntityDefName(), 3000.0f);
    Run(none);
    EXPECT_TRUE(none.isDone);
    EXPECT_FALSE(tutorial.GetEvents().happened[1]);

    ForceFocusOnPlanetChildGalaxyTutorialState theirs(0, EntityDefName(u"FrigateA"), EntityDefName(), 3000.0f);
    Run(theirs);
    EXPECT_FALSE(tutorial.GetEvents().happened[1]);

    ForceFocusOnPlanetChildGalaxyTutorialState mine(0, EntityDefName(u"CapitalShipA"), EntityDefName(), 3000.0f);
    Run(mine);
    EXPECT_TRUE(mine.isDone);
    EXPECT_TRUE(tutorial.GetEvents().happened[1]);
    EXPECT_EQ(tutorial.GetEvents().value, 0);
    EXPECT_EQ(std::u16string(tutorial.GetEvents().defName.GetName()), u"CapitalShipA");
    tutorial.ClearEvents();
}

// A user setting is changed and its listeners hear of it; it stays changed.
TEST_F(TutorialInterfaceSteering, ASettingIsSetAndItsListenersHear) {
    constexpr int kSettingAutoPlaceModule = 87;
    const bool before = g_Settings->GetBool(kSettingAutoPlaceModule);
    g_Settings->SetBool(kSettingAutoPlaceModule, true);
    ForceSettingBoolTutorialState off(kSettingAutoPlaceModule, false);
    Run(off);
    EXPECT_TRUE(off.isDone);
    EXPECT_FALSE(g_Settings->GetBool(kSettingAutoPlaceModule));

    // The zoom-to-cursor setting switched on by a state raises the tutorial's event 8.
    const bool zoomBefore = g_Settings->GetBool(GalaxyTutorial::kSettingCameraZoomToCursor);
    g_Settings->SetBool(GalaxyTutorial::kSettingCameraZoomToCursor, false);
    GalaxyTutorial& tutorial = TheGalaxy().GetTutorial();
    tutorial.ClearEvents();
    ForceSettingBoolTutorialState zoom(GalaxyTutorial::kSettingCameraZoomToCursor, true);
    Run(zoom);
    EXPECT_TRUE(tutorial.GetEvents().happened[8]);
    tutorial.ClearEvents();
    g_Settings->SetBool(GalaxyTutorial::kSettingCameraZoomToCursor, zoomBefore);
    g_Settings->SetBool(kSettingAutoPlaceModule, before);
}

}  // namespace
}  // namespace Zorv::Testing
