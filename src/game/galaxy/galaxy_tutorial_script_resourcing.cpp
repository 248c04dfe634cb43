// The Resourcing tutorial's script, state by state.
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/galaxy/galaxy_tutorial_script_helpers.h"
#include "game/galaxy/galaxy_tutorial_scripts.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/galaxy/galaxy_tutorial_watching_states.h"

namespace Zorv {

using TutorialScript::Add;

// Queues the lesson as an ordered list, in which grants, selections and forced grids prepare the
// prompt that follows. Resources come in small portions just ahead of the purchases: 8 before the
// population upgrade in 9, 78 before the research in 80. Where a prompt needs several inputs,
// consecutive states repeat its text id: 63 waits for input 140, 64 for 206, and 65 for two
// modules of role 10 at Home-0, with the slot restrictions lifted beforehand by 62. Inputs, roles
// and grids are plain numbers here, so a renumbered enum would not stop the build.
void AddResourcingTutorialScript(GalaxyTutorial& tutorial, int activePlayer) {
    /*  1 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_START");
    /*  2 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_INTRORESOURCES");
    /*  3 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINCREDITS");
    /*  4 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(tutorial, activePlayer, EntityDefName(u"PlanetTerranHome"),
                                                             EntityDefName(), 15000.0f);
    /*  5 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINCREDITSSOURCE0");
    /*  6 */ Add<ForceSelectEntityIfNecessaryTutorialState>(tutorial, activePlayer, EntityDefName(u"PlanetTerranHome"),
                                                            EntityDefName());
    /*  7 */ Add<WatchForActionGridUserInputActionTutorialState>(tutorial,
                                                                 u"IDS_TUTORIAL_RESOURCING_EXPLAINCREDITSSOURCE1", 244);
    /*  8 */ Add<GiveResourcesTutorialState>(tutorial, activePlayer, 4000.0f, 500.0f, 500.0f);
    /*  9 */ Add<WatchForActionGridUserInputActionTutorialState>(
        tutorial, u"IDS_TUTORIAL_RESOURCING_DOPLANETUPGRADEPOPULATION", 246);
    /* 10 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINPOPUPGRADE0");
    /* 11 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINPOPUPGRADE1");
    /* 12 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(
        tutorial, activePlayer, EntityDefName(u"ResourceAsteroidMetal"), EntityDefName(), 5000.0f);
    /* 13 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINMETAL");
    /* 14 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(
        tutorial, activePlayer, EntityDefName(u"ResourceAsteroidCrystal"), EntityDefName(), 5000.0f);
    /* 15 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINCRYSTAL");
    /* 16 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_HIGHLIGHTRESOURCEAREA", 2);
    /* 17 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(
        tutorial, activePlayer, EntityDefName(u"FrigateTechModuleConstructor"), EntityDefName(), 3000.0f);
    /* 18 */ Add<WatchForEntitySelectedTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_SELECTBUILDERFRIGATE",
                                                      activePlayer, EntityDefName(u"FrigateTechModuleConstructor"));
    /* 19 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINMODULES");
    /* 20 */ Add<WatchForActionGridUserInputActionTutorialState>(tutorial,
                                                                 u"IDS_TUTORIAL_RESOURCING_OPENTACTICALMODULES", 142);
    /* 21 */ Add<GiveResourcesTutorialState>(tutorial, activePlayer, 200.0f, 50.0f, 20.0f);
    /* 22 */ Add<ForceSettingBoolTutorialState>(tutorial, 87, false);
    /* 23 */ Add<WatchForActionGridUserInputActionTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_BUILDGAUSS", 214);
    /* 24 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_BUILDCURSOR");
    /* 25 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(
        tutorial, activePlayer, EntityDefName(u"FrigateTechModuleConstructor"), EntityDefName(), 35000.0f);
    /* 26 */ Add<WatchForModuleQueuedCountTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_BUILDEXTENTS", u"Home-0",
                                                         8, 1);
    /* 27 */ Add<ForceSelectEntityIfNecessaryTutorialState>(tutorial, activePlayer, EntityDefName(u"PlanetTerranHome"),
                                                            EntityDefName());
    /* 28 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_DESCRIBEBUILDPROCESS");
    /* 29 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(tutorial, activePlayer, EntityDefName(u"PlanetTerranHome"),
                                                             EntityDefName(), 15000.0f);
    /* 30 */ Add<ForceSelectEntityIfNecessaryTutorialState>(tutorial, activePlayer, EntityDefName(u"PlanetTerranHome"),
                                                            EntityDefName());
    /* 31 */ Add<ForceActionGridTutorialState>(tutorial, 0);
    /* 32 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINSTRUCTURESLOTS0");
    /* 33 */ Add<WatchForActionGridUserInputActionTutorialState>(
        tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINSTRUCTURESLOTS1", 244);
    /* 34 */ Add<WaitForClickOKWithActionGridHighlightsGalaxyTutorialState>(
        tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINSTRUCTURESLOTS2", 249, 248);
    /* 35 */ Add<GiveResourcesTutorialState>(tutorial, activePlayer, 250.0f, 0.0f, 0.0f);
    /* 36 */ Add<ForceSelectEntityIfNecessaryTutorialState>(
        tutorial, activePlayer, EntityDefName(u"FrigateTechModuleConstructor"), EntityDefName());
    /* 37 */ Add<WatchForActionGridUserInputActionTutorialState>(tutorial,
                                                                 u"IDS_TUTORIAL_RESOURCING_OPENPRODUCTIONMODULES", 140);
    /* 38 */ Add<WatchForActionGridUserInputActionTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_BUILDMEX", 204);
    /* 39 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(
        tutorial, activePlayer, EntityDefName(u"PLANETMODULE_TECHORBITALMETALEXTRACTOR"), EntityDefName(), 5000.0f);
    /* 40 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_BUILDMEXDONE");
    /* 41 */ Add<ForceActionGridTutorialState>(tutorial, 0);
    /* 42 */ Add<GiveResourcesTutorialState>(tutorial, activePlayer, 300.0f, 60.0f, 0.0f);
    /* 43 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(
        tutorial, activePlayer, EntityDefName(u"PLANETMODULE_TECHORBITALFRIGATEFACTORY"), EntityDefName(), 5000.0f);
    /* 44 */ Add<WatchForEntitySelectedTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINSHIPBUILDING0",
                                                      activePlayer,
                                                      EntityDefName(u"PLANETMODULE_TECHORBITALFRIGATEFACTORY"));
    /* 45 */ Add<WatchForActionGridUserInputActionTutorialState>(tutorial,
                                                                 u"IDS_TUTORIAL_RESOURCING_EXPLAINSHIPBUILDING1", 136);
    /* 46 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_BUILDSCOUT0");
    /* 47 */ Add<WatchForActionGridUserInputActionTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_BUILDSCOUT1", 184);
    /* 48 */ Add<ForceSelectEntityIfNecessaryTutorialState>(tutorial, activePlayer, EntityDefName(u"PlanetTerranHome"),
                                                            EntityDefName());
    /* 49 */ Add<ForceActionGridTutorialState>(tutorial, 11);
    /* 50 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINSHIPSLOTS1", 4);
    /* 51 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINSHIPSLOTS2", 5);
    /* 52 */ Add<ForceSelectEntityIfNecessaryTutorialState>(
        tutorial, activePlayer, EntityDefName(u"PLANETMODULE_TECHORBITALGAUSSDEFENSE"), EntityDefName());
    /* 53 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_SCUTTLE0", 6);
    /* 54 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_SCUTTLE1");
    /* 55 */ Add<GiveResourcesTutorialState>(tutorial, activePlayer, 500.0f, 150.0f, 150.0f);
    /* 56 */ Add<ForceSelectEntityIfNecessaryTutorialState>(
        tutorial, activePlayer, EntityDefName(u"PLANETMODULE_TECHORBITALFRIGATEFACTORY"), EntityDefName());
    /* 57 */ Add<ForceActionGridTutorialState>(tutorial, 7);
    /* 58 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHPREREQ");
    /* 59 */ Add<GiveResourcesTutorialState>(tutorial, activePlayer, 600.0f, 50.0f, 100.0f);
    /* 60 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHLAB0");
    /* 61 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHLAB1");
    /* 62 */ Add<ChangeEnableNoSlotRestrictionsState>(tutorial, true);
    /* 63 */ Add<WatchForActionGridUserInputActionTutorialState>(tutorial,
                                                                 u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHLAB2", 140);
    /* 64 */ Add<WatchForActionGridUserInputActionTutorialState>(tutorial,
                                                                 u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHLAB2", 206);
    /* 65 */ Add<WatchForModuleQueuedCountTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHLAB2",
                                                         u"Home-0", 10, 2);
    /* 66 */ Add<ForceActionGridTutorialState>(tutorial, 0);
    /* 67 */ Add<WatchForUserInputActionTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_OPENRESEARCHWINDOW", 26, 3);
    /* 68 */ Add<ForceOpenResearchScreenTutorialState>(tutorial, 0);
    /* 69 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHTREES0");
    /* 70 */ Add<ForceOpenResearchScreenTutorialState>(tutorial, 0);
    /* 71 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHTREES1");
    /* 72 */ Add<ForceOpenResearchScreenTutorialState>(tutorial, 5);
    /* 73 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHTREES2");
    /* 74 */ Add<ForceOpenResearchScreenTutorialState>(tutorial, 4);
    /* 75 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHTREES3");
    /* 76 */ Add<ForceOpenResearchScreenTutorialState>(tutorial, 0);
    /* 77 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINTIERS0");
    /* 78 */ Add<GiveResourcesTutorialState>(tutorial, activePlayer, 1200.0f, 0.0f, 75.0f);
    /* 79 */ Add<ForceOpenResearchScreenTutorialState>(tutorial, 0);
    /* 80 */ Add<WatchForResearchQueuedTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_DORESEARCH", activePlayer,
                                                      EntityDefName(u"RESEARCHSUBJECT_FRIGATEACCESS_SIEGETECH"));
    /* 81 */ Add<GiveResourcesTutorialState>(tutorial, activePlayer, 400.0f, 80.0f, 60.0f);
    /* 82 */ Add<ForceCloseResearchWindowTutorialState>(tutorial);
    /* 83 */ Add<ForceSelectEntityIfNecessaryTutorialState>(
        tutorial, activePlayer, EntityDefName(u"PLANETMODULE_TECHORBITALFRIGATEFACTORY"), EntityDefName());
    /* 84 */ Add<ForceActionGridTutorialState>(tutorial, 7);
    /* 85 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_TRYQUEUESIEGE");
    /* 86 */ Add<ForceActionGridTutorialState>(tutorial, 0);
    /* 87 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(tutorial, activePlayer, EntityDefName(u"PlanetTerranHome"),
                                                             EntityDefName(), 15000.0f);
    /* 88 */ Add<ForceSelectEntityIfNecessaryTutorialState>(tutorial, activePlayer, EntityDefName(u"PlanetTerranHome"),
                                                            EntityDefName());
    /* 89 */ Add<ForceActionGridTutorialState>(tutorial, 11);
    /* 90 */ Add<WaitForClickOKWithActionGridHighlightsGalaxyTutorialState>(
        tutorial, u"IDS_TUTORIAL_RESOURCING_EXPLAINARTIFACTDIG", 251, 251);
    /* 91 */ Add<ForceActionGridTutorialState>(tutorial, 0);
    /* 92 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_RESOURCING_FINISH");
    /* 93 */ Add<SteamStatTutorialComplete>(tutorial, 22, 23);
}

}  // namespace Zorv
