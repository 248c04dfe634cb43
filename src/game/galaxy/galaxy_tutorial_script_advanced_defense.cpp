// The AdvancedDefense tutorial's script: the cannon, the hangar, the repair platform, the
// space mines and the starbase, on the scenario "Tutorial-AdvancedDefense". Before its first
// text the slot restrictions go and the user gets 1600 credits, 500 metal and 500 crystal.
// Each structure after the cannon follows one pattern: the user opens the research screen, it
// opens on a field, the subject is queued, the screen closes, a text explains and the module
// is queued at "PlanetTerran". The starbase ends it: research up to tier 6, a starbase
// constructor built at once and selected, and the starbase built.
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/galaxy/galaxy_tutorial_script_helpers.h"
#include "game/galaxy/galaxy_tutorial_scripts.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/galaxy/galaxy_tutorial_watching_states.h"
#include "game/research/research_vocabulary.h"
#include "game/core/user_input_id.h"

namespace Zorv {

using TutorialScript::Add;
using TutorialScript::Def;

namespace {

// The highlight area of the top bar's research button.
constexpr int kResearchButtonArea = 3;

// Pins the number of each input the script below waits for, so that renumbering the enum stops the
// build here. The module inputs run in step with their names: 204 + 10 = 214 for module 10 and 204
// + 16 = 220 for module 16.
static_assert(UserInputID::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1 == 142);
static_assert(UserInputID::ActionPlanetBuildPlanetModule10 == 214);
static_assert(UserInputID::ActionPlanetBuildPlanetModule11 == 215);
static_assert(UserInputID::ActionPlanetBuildPlanetModule12 == 216);
static_assert(UserInputID::ActionPlanetBuildPlanetModule16 == 220);
static_assert(UserInputID::ActionOpenResearchScreen == 26);

}  // namespace

// Fills the tutorial with its states; the order of the Add calls is the order of the lesson. The
// Force states act once and finish at once, so each has to stand before the step that relies on
// it, while the Wait and Watch states hold the script until the user has done his part. A text key
// repeated on neighbouring states keeps the same instruction up while the user goes through
// several inputs.
void AddAdvancedDefenseTutorialScript(GalaxyTutorial& tutorial, int activePlayer) {
    using Input = UserInputID;
    using Role = PlanetModuleRoleType;
    GalaxyTutorial& t = tutorial;
    // Passed as the planet definition, this makes a search cover every planet.
    const EntityDefName none;
    // Comes before the build steps, so that full slots at the planet cannot block the modules the
    // user is told to place.
    Add<ChangeEnableNoSlotRestrictionsState>(t, true);
    Add<GiveResourcesTutorialState>(t, activePlayer, 1600.0f, 500.0f, 500.0f);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_START");
    // Frames the factory for the intro text. The first match in the walk's order is taken; if
    // there is none, the camera stays where it is and the script goes on.
    Add<ForceFocusOnPlanetChildGalaxyTutorialState>(t, activePlayer, Def(u"PLANETMODULE_TECHORBITALFRIGATEFACTORY"), none,
                                                    32000.0f);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_INTRO");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_TURRETS");
    // The cannon.
    Add<ForceActionGridTutorialState>(t, 0);
    // One build takes three states: open the orbit modules, pick the module, place it. The page
    // was set to 0 just before because the user may have left the grid on another one.
    Add<WatchForActionGridUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONBUILD",
                                                        Input::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1);
    Add<WatchForActionGridUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONBUILD",
                                                        Input::ActionPlanetBuildPlanetModule10);
    // Satisfied by one queued module of the role, so the script does not have to wait for the
    // construction to end.
    Add<WatchForModuleQueuedCountTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONPLACEMENT", u"PlanetTerran",
                                                Role::WEAPONDEFENSE, 1);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONINFO");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONMOREINFO");
    // Takes the first gauss defense in the walk's order, at whichever planet it stands; the module
    // just queued is not singled out.
    Add<ForceFocusOnPlanetChildGalaxyTutorialState>(t, activePlayer, Def(u"PLANETMODULE_TECHORBITALGAUSSDEFENSE"), none,
                                                    32000.0f);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONHANGERTRANS");
    // The hangar.
    Add<WatchForUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERRESEARCH", Input::ActionOpenResearchScreen,
                                              kResearchButtonArea);
    // The user's own opening may show another field, so the page is forced before the script waits
    // for a subject to be queued on it.
    Add<ForceOpenResearchScreenTutorialState>(t, ResearchField::Defense);
    Add<WatchForResearchQueuedTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERRESEARCH", activePlayer,
                                             Def(u"RESEARCHSUBJECT_PLANETMODULEACCESS_HANGARDEFENSETECH"));
    // Closed by the script, so that the screen is out of the way for the texts and the action grid
    // steps that follow.
    Add<ForceCloseResearchWindowTutorialState>(t);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERINTRO");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERINFO");
    Add<ForceActionGridTutorialState>(t, 0);
    // All three hangar steps share one key, whereas the cannon's placement has a text of its own.
    Add<WatchForActionGridUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERBULID",
                                                        Input::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1);
    Add<WatchForActionGridUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERBULID",
                                                        Input::ActionPlanetBuildPlanetModule11);
    Add<WatchForModuleQueuedCountTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERBULID", u"PlanetTerran",
                                                Role::HANGARDEFENSE, 1);
    // The repair platform.
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRINTRO");
    Add<WatchForUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRRESEARCH", Input::ActionOpenResearchScreen,
                                              kResearchButtonArea);
    // Combat here, where the hangar, the mines and the starbase use Defense. The field and the
    // subject queued next belong together, so change them as a pair.
    Add<ForceOpenResearchScreenTutorialState>(t, ResearchField::Combat);
    Add<WatchForResearchQueuedTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRRESEARCH", activePlayer,
                                             Def(u"RESEARCHSUBJECT_PLANETMODULEACCESS_REPAIRPLATFORMTECH"));
    Add<ForceCloseResearchWindowTutorialState>(t);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRINFO");
    Add<ForceActionGridTutorialState>(t, 0);
    Add<WatchForActionGridUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRPLACEMENT",
                                                        Input::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1);
    // The user picks by this input, but the next state counts by role. Module 12 and
    // REPAIRPLATFORM must therefore stay matched, or the script would wait for a module the user
    // was not led to.
    Add<WatchForActionGridUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRPLACEMENT",
                                                        Input::ActionPlanetBuildPlanetModule12);
    Add<WatchForModuleQueuedCountTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRPLACEMENT", u"PlanetTerran",
                                                Role::REPAIRPLATFORM, 1);
    // The space mines.
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINEINTRO");
    Add<WatchForUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINERESEARCH", Input::ActionOpenResearchScreen,
                                              kResearchButtonArea);
    Add<ForceOpenResearchScreenTutorialState>(t, ResearchField::Defense);
    Add<WatchForResearchQueuedTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINERESEARCH", activePlayer,
                                             Def(u"RESEARCHSUBJECT_PLANETMODULEACCESS_SPACEMINESTECH"));
    Add<ForceCloseResearchWindowTutorialState>(t);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINEBUILD");
    // The mines are placed with a constructor selected, so this build has no orbit input before
    // its module input. If the first constructor found is already selected and a second one is
    // there, the selection moves to the second.
    Add<ForceSelectEntityIfNecessaryTutorialState>(t, activePlayer, Def(u"FrigateTechModuleConstructor"),
                                                   Def(u"PlanetTerranHome"));
    Add<WatchForActionGridUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINEPLACEMENT",
                                                        Input::ActionPlanetBuildPlanetModule16);
    // This state takes its planet as plain text, PlanetTerran, while the selection above takes the
    // definition PlanetTerranHome. Keep each name with its own state when editing.
    Add<WatchForModuleQueuedCountTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINEPLACEMENT", u"PlanetTerran",
                                                Role::SPACEMINE, 1);
    // The starbase.
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASEINTRO");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASEINFO");
    Add<WatchForUserInputActionTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASERESEARCH",
                                              Input::ActionOpenResearchScreen, kResearchButtonArea);
    Add<ForceOpenResearchScreenTutorialState>(t, ResearchField::Defense);
    Add<WatchForResearchQueuedTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASERESEARCH", activePlayer,
                                             Def(u"RESEARCHSUBJECT_FRIGATEACCESS_STARBASECONSTRUCTORTECH"));
    Add<ForceCloseResearchWindowTutorialState>(t);
    // Stands after the watched research, so that the user has queued the constructor's subject by
    // hand before the rest is done for him.
    Add<ForceDoAllResearchUpToTier>(t, 6);
    // Has to come before the selection below: a selection that finds no constructor still finishes
    // and is not tried again.
    Add<InstantBuildFrigateTutorialState>(t, u"PlanetTerran", activePlayer, Def(u"FrigateTechStarBaseConstructor"));
    Add<ForceSelectEntityIfNecessaryTutorialState>(t, activePlayer, Def(u"FrigateTechStarBaseConstructor"),
                                                   Def(u"PlanetTerranHome"));
    // Unlike the module steps, this one waits for the starbase to be built, not queued, so the
    // text on upgrades comes up when there is one to upgrade.
    Add<WatchForStarBaseBuiltTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASEBUILD", activePlayer,
                                            Def(u"StarBaseTech"));
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASEUPGRADES");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDDEFENSE_END");
    // Added last, so that it is reached after the closing text is confirmed and a tutorial left
    // halfway does not get this far.
    Add<SteamStatTutorialComplete>(t, 28, 29);
}

}  // namespace Zorv
