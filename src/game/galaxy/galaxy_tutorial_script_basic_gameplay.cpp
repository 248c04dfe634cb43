// The BasicGameplay tutorial's script, state by state.
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/galaxy/galaxy_tutorial_script_helpers.h"
#include "game/galaxy/galaxy_tutorial_scripts.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/galaxy/galaxy_tutorial_watching_states.h"

namespace Zorv {

using TutorialScript::Add;

// Queues the lesson as an ordered list of states, in which the script sets a scene and then waits
// for the user to act on it. The numbers in front are list positions, so an insertion shifts those
// after it. Damage is off from state 1 and goes on only ahead of the fights: 55 precedes the wait
// for player 2's frigates at Asteroid-0, and 79 the wait for player 1's scout sent there by 74 and
// 75. Likewise a destination is enabled before the user is sent to it: 52 before 53, 81 before 82.
void AddBasicGameplayTutorialScript(GalaxyTutorial& tutorial, int activePlayer) {
    /*  1 */ Add<ChangeEnableDamageTutorialState>(tutorial, false);
    /*  2 */ Add<ForceKillAllEntitiesTutorialState>(tutorial, u"Asteroid-0");
    /*  3 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Asteroid-0", 2, EntityDefName(u"FrigateTechLight"));
    /*  4 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Asteroid-0", 2, EntityDefName(u"FrigateTechLight"));
    /*  5 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Asteroid-0", 2, EntityDefName(u"FrigateTechSiege"));
    /*  6 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Volcanic-0", 1, EntityDefName(u"FrigateTechScout"));
    /*  7 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Volcanic-0", 1, EntityDefName(u"FrigateTechHeavy"));
    /*  8 */ Add<GiveExperienceTutorialState>(tutorial, activePlayer, EntityDefName(u"CAPITALSHIP_TECHCOLONY"), 100.0f);
    /*  9 */ Add<ForceUpgradeAbilityTutorialState>(tutorial, activePlayer, EntityDefName(u"CAPITALSHIP_TECHCOLONY"),
                                                   EntityDefName(u"AbilityTechCapitalShipColonize"));
    /* 10 */ Add<ForceSetAutocastAbilityTutorialState>(tutorial, activePlayer, EntityDefName(u"CAPITALSHIP_TECHCOLONY"),
                                                       EntityDefName(u"AbilityTechCapitalShipColonize"), false);
    /* 11 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(
        tutorial, activePlayer, EntityDefName(u"PLANETMODULE_TECHORBITALFRIGATEFACTORY"), EntityDefName(), 3000.0f);
    /* 12 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_START");
    /* 13 */ Add<WatchForEntityUnderCursorTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_MOUSEOVEROBJECT", -2,
                                                         EntityDefName());
    /* 14 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_MOUSEOVEROBJECTDONE");
    /* 15 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCEEMPIREWINDOW0", 0);
    /* 16 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCEEMPIREWINDOW1");
    /* 17 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(
        tutorial, activePlayer, EntityDefName(u"CAPITALSHIP_TECHCOLONY"), EntityDefName(), 5000.0f);
    /* 18 */ Add<ForcePingEntityTutorialState>(tutorial, activePlayer, EntityDefName(u"CAPITALSHIP_TECHCOLONY"),
                                               EntityDefName());
    /* 19 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCECAPITALSHIP");
    /* 20 */ Add<ForceClearSelectionTutorialState>(tutorial);
    /* 21 */ Add<WatchForEntitySelectedTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_SELECTOBJECT",
                                                      activePlayer, EntityDefName(u"CAPITALSHIP_TECHCOLONY"));
    /* 22 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_SELECTOBJECTDONE");
    /* 23 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_DESCRIBEACTIONGRID", 1);
    /* 24 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Home-0", activePlayer,
                                                   EntityDefName(u"FrigateTechLight"));
    /* 25 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Home-0", activePlayer,
                                                   EntityDefName(u"FrigateTechLight"));
    /* 26 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Home-0", activePlayer,
                                                   EntityDefName(u"FrigateTechLight"));
    /* 27 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Home-0", activePlayer,
                                                   EntityDefName(u"FrigateTechLight"));
    /* 28 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Home-0", activePlayer,
                                                   EntityDefName(u"FrigateTechLight"));
    /* 29 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(tutorial, activePlayer, EntityDefName(u"FrigateTechLight"),
                                                             EntityDefName(), 3000.0f);
    /* 30 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCEFRIGATES");
    /* 31 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(tutorial, activePlayer, EntityDefName(u"FrigateTechLight"),
                                                             EntityDefName(), 8000.0f);
    /* 32 */ Add<WatchForMultipleSelectionTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_MULTIPLESELECTION", 2,
                                                         EntityDefName(u"CAPITALSHIP_TECHCOLONY"),
                                                         EntityDefName(u"FrigateTechLight"));
    /* 33 */ Add<WatchForEntityFocusedTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_FOCUSCAMERA", activePlayer,
                                                     EntityDefName(u"CAPITALSHIP_TECHCOLONY"));
    /* 34 */ Add<WatchForZoomOutThresholdTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_ZOOMOUTICONTHRESHOLD",
                                                        20000.0f);
    /* 35 */ Add<RotateCameraGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_ZOOMOUTICONTHRESHOLDDONE");
    /* 36 */ Add<ForceSelectEntityIfNecessaryTutorialState>(tutorial, activePlayer,
                                                            EntityDefName(u"CAPITALSHIP_TECHCOLONY"), EntityDefName());
    /* 37 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_DESCRIBEGRAVITYWELL");
    /* 38 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_DESCRIBECONNECTIONS");
    /* 39 */ Add<DoPingAtEndOfPhaseLaneTutorialState>(tutorial, u"Home-0", u"Asteroid-0");
    /* 40 */ Add<WatchForMoveToArbitraryTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_GIVEMOVEORDER",
                                                       activePlayer, EntityDefName());
    /* 41 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINORDERPROGRESS");
    /* 42 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_DEFAULTORDERS");
    /* 43 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCEFIGHTERS");
    /* 44 */ Add<WatchForActionGridUserInputActionTutorialState>(tutorial,
                                                                 u"IDS_TUTORIAL_BASICGAMEPLAY_OPENMANAGESQUADS", 64);
    /* 45 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINFIGHTERDIFFERENCES");
    /* 46 */ Add<WatchForSquadBuiltTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_PICKSQUAD", 1);
    /* 47 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_BUILDFIGHTERSPROCESS");
    /* 48 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_FOGOFWAR0");
    /* 49 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_FOGOFWAR1");
    /* 50 */ Add<ForcePingEntityTutorialState>(tutorial, -1, EntityDefName(u"PlanetAsteroid"), EntityDefName());
    /* 51 */ Add<ForceActionGridTutorialState>(tutorial, 0);
    /* 52 */ Add<EnableHyperspaceNodeTutorialState>(tutorial, u"Asteroid-0");
    /* 53 */ Add<WatchForMoveToTargetTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_HYPERSPACETOASTEROID",
                                                    activePlayer, EntityDefName(u"PlanetAsteroid"));
    /* 54 */ Add<WatchForPlayerChildrenCountTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_STARTHYPERSPACE",
                                                           EntityDefName(u"PlanetAsteroid"), 1);
    /* 55 */ Add<ChangeEnableDamageTutorialState>(tutorial, true);
    /* 56 */ Add<WatchForAllFrigatesDestroyedTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_DESTROYPIRATES", 2,
                                                            u"Asteroid-0");
    /* 57 */ Add<ChangeEnableDamageTutorialState>(tutorial, false);
    /* 58 */ Add<GiveEnoughExperienceToReachLevelState>(tutorial, activePlayer,
                                                        EntityDefName(u"CAPITALSHIP_TECHCOLONY"), 1);
    /* 59 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(
        tutorial, activePlayer, EntityDefName(u"CAPITALSHIP_TECHCOLONY"), EntityDefName(), 5000.0f);
    /* 60 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_LEVELUP");
    /* 61 */ Add<WatchForActionGridUserInputActionTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_OPENINTERNALS",
                                                                 66);
    /* 62 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINABILITYTYPES0");
    /* 63 */ Add<WatchForNoAbilityPointsTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_PICKABILITY",
                                                       activePlayer);
    /* 64 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINAUTOCAST0");
    /* 65 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINAUTOCAST1");
    /* 66 */ Add<ForceActionGridTutorialState>(tutorial, 0);
    /* 67 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINCOLONIZE");
    /* 68 */ Add<WatchForPlanetOwnershipTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_DOCOLONIZE", activePlayer,
                                                       EntityDefName(u"PlanetAsteroid"));
    /* 69 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_COLONIZEDONE");
    /* 70 */ Add<ForceFocusOnPlanetChildGalaxyTutorialState>(tutorial, activePlayer,
                                                             EntityDefName(u"FrigateTechModuleConstructor"),
                                                             EntityDefName(u"PlanetAsteroid"), 5000.0f);
    /* 71 */ Add<ForcePingEntityTutorialState>(tutorial, activePlayer, EntityDefName(u"FrigateTechModuleConstructor"),
                                               EntityDefName(u"PlanetAsteroid"));
    /* 72 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINBUILDERSHIP0");
    /* 73 */ Add<ForceDoAllResearchUpToTier>(tutorial, 1);
    /* 74 */ Add<ForceExitGravityWellTutorialState>(tutorial, 1, EntityDefName(u"FrigateTechScout"), u"Asteroid-0");
    /* 75 */ Add<ForceHyperspaceToTargetTutorialState>(tutorial, 1, EntityDefName(u"FrigateTechScout"), u"Asteroid-0");
    /* 76 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Volcanic-0", 1, EntityDefName(u"FrigateTechLight"));
    /* 77 */ Add<InstantBuildFrigateTutorialState>(tutorial, u"Volcanic-0", 1, EntityDefName(u"FrigateTechLight"));
    /* 78 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINBUILDERSHIP1");
    /* 79 */ Add<ChangeEnableDamageTutorialState>(tutorial, true);
    /* 80 */ Add<WatchForAllFrigatesDestroyedTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_ENEMYSCOUTING", 1,
                                                            u"Asteroid-0");
    /* 81 */ Add<EnableHyperspaceNodeTutorialState>(tutorial, u"Volcanic-0");
    /* 82 */ Add<WatchForPlayerChildrenCountTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_GOTOENEMYPLANET",
                                                           EntityDefName(u"PlanetVolcanic"), 1);
    /* 83 */ Add<ChangeEnableDamageTutorialState>(tutorial, true);
    /* 84 */ Add<WatchForAllFrigatesDestroyedTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_ARRIVEENEMYPLANET",
                                                            1, u"Volcanic-0");
    /* 85 */ Add<WatchForPlanetBombedTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_BOMBPLANET", activePlayer);
    /* 86 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINBOMBING");
    /* 87 */ Add<InstantBuildFrigateTutorialState>(tutorial, EntityDefName(u"CAPITALSHIP_TECHCOLONY"), activePlayer,
                                                   EntityDefName(u"FrigateTechSiege"));
    /* 88 */ Add<InstantBuildFrigateTutorialState>(tutorial, EntityDefName(u"CAPITALSHIP_TECHCOLONY"), activePlayer,
                                                   EntityDefName(u"FrigateTechSiege"));
    /* 89 */ Add<InstantBuildFrigateTutorialState>(tutorial, EntityDefName(u"CAPITALSHIP_TECHCOLONY"), activePlayer,
                                                   EntityDefName(u"FrigateTechSiege"));
    /* 90 */ Add<InstantBuildFrigateTutorialState>(tutorial, EntityDefName(u"CAPITALSHIP_TECHCOLONY"), activePlayer,
                                                   EntityDefName(u"FrigateTechSiege"));
    /* 91 */ Add<InstantBuildFrigateTutorialState>(tutorial, EntityDefName(u"CAPITALSHIP_TECHCOLONY"), activePlayer,
                                                   EntityDefName(u"FrigateTechSiege"));
    /* 92 */ Add<WatchForPlanetOwnershipTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_INTROSIEGEFRIGATES", -1,
                                                       EntityDefName());
    /* 93 */ Add<WaitForClickOKGalaxyTutorialState>(tutorial, u"IDS_TUTORIAL_BASICGAMEPLAY_FINISH");
    /* 94 */ Add<SteamStatTutorialComplete>(tutorial, 20, 21);
}

}  // namespace Zorv
