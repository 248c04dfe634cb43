// The AdvancedInterface tutorial's script: information on demand, pinning, pip groups, the
// empire window, group selection, control groups, attack ranges, retreat, fleets, queued
// orders, group moves, rally points, the events window and the search menu, on the scenario
// "Tutorial-AdvancedInterface". The camera goes out to 700000 for the pip ring and back to
// 3000 for the group selection; a scout is queued at the user's home just before the events
// window is introduced.
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/galaxy/galaxy_tutorial_script_helpers.h"
#include "game/galaxy/galaxy_tutorial_scripts.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/galaxy/galaxy_tutorial_watching_states.h"
#include "game/core/user_input_id.h"

namespace Zorv {

using TutorialScript::Add;
using TutorialScript::Def;

namespace {

// Pins the numbers of the six inputs that the script below names, so that a shifted enum stops the
// build here. The list follows the script, not the values: retreat is 83, the fleet 81 and the
// hyperspace toggle 80.
static_assert(UserInputID::ACTION_CAPITALSHIP_OPENMANAGETACTICS == 68);
static_assert(UserInputID::ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE == 74);
static_assert(UserInputID::ActionRetreat == 83);
static_assert(UserInputID::ActionCreateFleet == 81);
static_assert(UserInputID::ActionToggleGroupHyperspaceShortCut == 80);
static_assert(UserInputID::ActionSetRallyPoint == 284);

}  // namespace

// Queues the lesson's states in the order the user meets them. The camera, the selection and the
// grid page carry over from one state to the next, so moving a block also means moving the Force
// states that prepare it.
void AddAdvancedInterfaceTutorialScript(GalaxyTutorial& tutorial, int activePlayer) {
    using Input = UserInputID;
    GalaxyTutorial& t = tutorial;
    const EntityDefName none;
    // Opens the first owned planet's row at the start, so that it is already expanded when the
    // empire window steps further down ask the user to toggle it.
    Add<ForceExpandEmpireWindowPlanetGalaxyTutorialState>(t);
    // Matches at any planet, since none is named; the first light frigate in the walk's order is
    // the one framed.
    Add<ForceFocusOnPlanetChildGalaxyTutorialState>(t, activePlayer, Def(u"FrigateTechLight"), none, 3000.0f);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_START");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_ALTINFO");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPINNING0");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPINNING1");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPINNING2", 7);
    Add<WaitForClickOKWithPipHighlightsGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPIPGROUPS0",
                                                            Def(u"PlanetTerran"));
    Add<WaitForClickOKWithPipHighlightsGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPIPGROUPS1",
                                                            Def(u"PlanetTerran"));
    // Finds the planet itself, which the walk offers after the player's entities there. An already
    // selected planet is passed over, so another owned one of the same definition would be
    // selected in its place.
    Add<ForceSelectEntityIfNecessaryTutorialState>(t, activePlayer, Def(u"PlanetTerran"), none);
    // One text covers both toggles: false comes first because the row was expanded at the start,
    // then true brings it back to that state.
    Add<EmpireWindowToggleExpandPlanetGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EMPIREWINDOWEXPANDPLANET", false);
    Add<EmpireWindowToggleExpandPlanetGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EMPIREWINDOWEXPANDPLANET", true);
    // Goes far out for a single text. The distance stays as set, so the 3000 after that text is
    // needed to bring the ships back to a size the user can select.
    Add<ForceFocusOnPlanetChildGalaxyTutorialState>(t, activePlayer, Def(u"FrigateTechLight"), none, 700000.0f);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPIPRING");
    Add<ForceFocusOnPlanetChildGalaxyTutorialState>(t, activePlayer, Def(u"FrigateTechLight"), none, 3000.0f);
    // The count of 4 and the frigate definition return in the control group step below; keep the
    // two in agreement, so that the group selected here is enough to form the control group there.
    Add<WatchForMultipleSelectionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_GROUPSELECT", 4, Def(u"FrigateTechLight"),
                                                none);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_CYCLESUBSELECTEDEXPLAIN");
    Add<WatchForSubSelectedEntityChanged>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_CYCLESUBSELECTEDACTION");
    Add<WatchForControlGroupFormedTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_FORMCONTROLGROUP", 1,
                                                 Def(u"FrigateTechLight"), none, 4);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_FORMCONTROLGROUPDONE");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINATTACKRANGES0");
    // The first input opens the tactics page and the second is picked from it, so the two states
    // cannot change places.
    Add<WatchForActionGridUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINATTACKRANGES1",
                                                        Input::ACTION_CAPITALSHIP_OPENMANAGETACTICS);
    Add<WatchForActionGridUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINATTACKRANGES2",
                                                        Input::ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE);
    // This state has room for two inputs to highlight; Invalid fills the second place. The user
    // just confirms the text and need not press the button.
    Add<WaitForClickOKWithActionGridHighlightsGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINRETREAT",
                                                                   Input::ActionRetreat, Input::Invalid);
    Add<WaitForClickOKWithActionGridHighlightsGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINFLEET0",
                                                                   Input::ActionCreateFleet, Input::Invalid);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINFLEET1");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINFLEET2");
    // The tactics step may have left the grid on its own page, so page 0 is put back before the
    // next lesson.
    Add<ForceActionGridTutorialState>(t, 0);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINQUEUEDACTIONS0");
    Add<WatchForQueuedOrdersGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINQUEUEDACTIONS1", 2);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINGROUPMOVE0");
    Add<WatchForActionGridUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINGROUPMOVE1",
                                                        Input::ActionToggleGroupHyperspaceShortCut);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINGROUPMOVE2");
    // With a planet as the child definition, the camera goes to the planet itself, and 25000 is
    // wide enough a step back from the 3000 used for the frigates.
    Add<ForceFocusOnPlanetChildGalaxyTutorialState>(t, activePlayer, Def(u"PlanetTerran"), none, 25000.0f);
    Add<ForceSelectEntityIfNecessaryTutorialState>(t, activePlayer, Def(u"PlanetTerran"), none);
    // Follows the selection, because the page is rebuilt for whatever is selected at that moment;
    // set earlier, it would be built for the ships instead of the planet.
    Add<ForceActionGridTutorialState>(t, 0);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINRALLYPOINT0");
    // Pressing the button and placing the point are two steps under one text: this state ends with
    // the press, the next when a rally point has been set.
    Add<WatchForActionGridUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINRALLYPOINT1",
                                                        Input::ActionSetRallyPoint);
    Add<WatchForRallyPointSetGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINRALLYPOINT1");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINRALLYPOINT2");
    // The grant comes first, so that it is in hand when the scout is queued, however much the user
    // has spent by now.
    Add<GiveResourcesTutorialState>(t, activePlayer, 300.0f, 100.0f, 100.0f);
    // Queued by the script and not by the user, ahead of the two texts on the events window and
    // the step that has him respond to an event.
    Add<ForceQueueFrigateGalaxyTutorialState>(t, Def(u"FrigateTechScout"), Def(u"PlanetTerran"));
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_INTROEVENTSWINDOW0", 9);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_INTROEVENTSWINDOW1", 9);
    Add<WatchForRespondToGameEventTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_GOTOEVENT", 10);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_GOTOEVENTDONE");
    Add<WatchForToggleSearchWindowTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINSEARCHMENU0", 8);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINSEARCHMENU1");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDINTERFACE_FINISH");
    // Follows the closing text, so it is reached once the user has gone through the whole lesson.
    Add<SteamStatTutorialComplete>(t, 24, 25);
}

}  // namespace Zorv
