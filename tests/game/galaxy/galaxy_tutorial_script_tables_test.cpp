// Every tutorial script as the builder makes it, state by state: the class, the text and each
// constructor argument, compared with the lesson's own table.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/string/string_library.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/galaxy/galaxy_tutorial_watching_states.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

// Holds the six tutorial lessons as tables and checks the scripts built by StartTutorial against
// them. For each lesson the parameterised test starts the script, pairs row n with state n - 1,
// and compares the class name, the text and the arguments named in the row. ClassName reads the
// state's real class, and Arguments turns its fields into strings keyed by the same names the rows
// use, so the comparison is between plain texts. A change to a lesson therefore needs its row
// changed too, and a new state class with arguments needs its own entry in Arguments.
struct ScriptRow {
    // Counts from one and must run without gaps, because the test turns it into an index by
    // subtracting one. Inserting a state in the middle of a lesson means renumbering the rows
    // after it.
    int number;
    // The exact class of the state, without its namespace, in the form ClassName returns. A base
    // class name does not match.
    const char* className;
    // An empty text marks a state that has no text of its own, such as one that gives resources or
    // moves the camera.
    const char16_t* textId;
    // "name=value;..." in the lesson's notation: a player of the user is "active", an empty
    // definition name is empty, a user input, role, research field or setting is its number.
    const char* arguments;
};

// BasicGameplay
const std::vector<ScriptRow> kBasicGameplayScript = {
    {1, "ChangeEnableDamageTutorialState", u"", "enabled=false"},
    {2, "ForceKillAllEntitiesTutorialState", u"", "planetName=Asteroid-0"},
    {3, "InstantBuildFrigateTutorialState", u"", "planetName=Asteroid-0;player=2;frigateDef=FrigateTechLight"},
    {4, "InstantBuildFrigateTutorialState", u"", "planetName=Asteroid-0;player=2;frigateDef=FrigateTechLight"},
    {5, "InstantBuildFrigateTutorialState", u"", "planetName=Asteroid-0;player=2;frigateDef=FrigateTechSiege"},
    {6, "InstantBuildFrigateTutorialState", u"", "planetName=Volcanic-0;player=1;frigateDef=FrigateTechScout"},
    {7, "InstantBuildFrigateTutorialState", u"", "planetName=Volcanic-0;player=1;frigateDef=FrigateTechHeavy"},
    {8, "GiveExperienceTutorialState", u"", "player=active;capitalShipDef=CAPITALSHIP_TECHCOLONY;amount=100"},
    {9, "ForceUpgradeAbilityTutorialState", u"", "player=active;capitalShipDef=CAPITALSHIP_TECHCOLONY;abilityDef=AbilityTechCapitalShipColonize"},
    {10, "ForceSetAutocastAbilityTutorialState", u"", "player=active;capitalShipDef=CAPITALSHIP_TECHCOLONY;abilityDef=AbilityTechCapitalShipColonize;autocast=false"},
    {11, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=PLANETMODULE_TECHORBITALFRIGATEFACTORY;planetDef=;distance=3000"},
    {12, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_START", ""},
    {13, "WatchForEntityUnderCursorTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_MOUSEOVEROBJECT", "player=-2;defName="},
    {14, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_MOUSEOVEROBJECTDONE", ""},
    {15, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCEEMPIREWINDOW0", "highlightArea=0"},
    {16, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCEEMPIREWINDOW1", ""},
    {17, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=CAPITALSHIP_TECHCOLONY;planetDef=;distance=5000"},
    {18, "ForcePingEntityTutorialState", u"", "player=active;entityDef=CAPITALSHIP_TECHCOLONY;planetDef="},
    {19, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCECAPITALSHIP", ""},
    {20, "ForceClearSelectionTutorialState", u"", ""},
    {21, "WatchForEntitySelectedTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_SELECTOBJECT", "player=active;defName=CAPITALSHIP_TECHCOLONY"},
    {22, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_SELECTOBJECTDONE", ""},
    {23, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_DESCRIBEACTIONGRID", "highlightArea=1"},
    {24, "InstantBuildFrigateTutorialState", u"", "planetName=Home-0;player=active;frigateDef=FrigateTechLight"},
    {25, "InstantBuildFrigateTutorialState", u"", "planetName=Home-0;player=active;frigateDef=FrigateTechLight"},
    {26, "InstantBuildFrigateTutorialState", u"", "planetName=Home-0;player=active;frigateDef=FrigateTechLight"},
    {27, "InstantBuildFrigateTutorialState", u"", "planetName=Home-0;player=active;frigateDef=FrigateTechLight"},
    {28, "InstantBuildFrigateTutorialState", u"", "planetName=Home-0;player=active;frigateDef=FrigateTechLight"},
    {29, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=FrigateTechLight;planetDef=;distance=3000"},
    {30, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCEFRIGATES", ""},
    {31, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=FrigateTechLight;planetDef=;distance=8000"},
    {32, "WatchForMultipleSelectionTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_MULTIPLESELECTION", "minCount=2;defA=CAPITALSHIP_TECHCOLONY;defB=FrigateTechLight"},
    {33, "WatchForEntityFocusedTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_FOCUSCAMERA", "player=active;defName=CAPITALSHIP_TECHCOLONY"},
    {34, "WatchForZoomOutThresholdTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_ZOOMOUTICONTHRESHOLD", "distance=20000"},
    {35, "RotateCameraGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_ZOOMOUTICONTHRESHOLDDONE", ""},
    {36, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=CAPITALSHIP_TECHCOLONY;planetDef="},
    {37, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_DESCRIBEGRAVITYWELL", ""},
    {38, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_DESCRIBECONNECTIONS", ""},
    {39, "DoPingAtEndOfPhaseLaneTutorialState", u"", "fromPlanetName=Home-0;toPlanetName=Asteroid-0"},
    {40, "WatchForMoveToArbitraryTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_GIVEMOVEORDER", "player=active;defName="},
    {41, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINORDERPROGRESS", ""},
    {42, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_DEFAULTORDERS", ""},
    {43, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCEFIGHTERS", ""},
    {44, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_OPENMANAGESQUADS", "actionId=64"},
    {45, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINFIGHTERDIFFERENCES", ""},
    {46, "WatchForSquadBuiltTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_PICKSQUAD", "count=1"},
    {47, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_BUILDFIGHTERSPROCESS", ""},
    {48, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_FOGOFWAR0", ""},
    {49, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_FOGOFWAR1", ""},
    {50, "ForcePingEntityTutorialState", u"", "player=-1;entityDef=PlanetAsteroid;planetDef="},
    {51, "ForceActionGridTutorialState", u"", "gridState=0"},
    {52, "EnableHyperspaceNodeTutorialState", u"", "planetName=Asteroid-0"},
    {53, "WatchForMoveToTargetTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_HYPERSPACETOASTEROID", "player=active;defName=PlanetAsteroid"},
    {54, "WatchForPlayerChildrenCountTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_STARTHYPERSPACE", "planetDefName=PlanetAsteroid;count=1"},
    {55, "ChangeEnableDamageTutorialState", u"", "enabled=true"},
    {56, "WatchForAllFrigatesDestroyedTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_DESTROYPIRATES", "player=2;planetName=Asteroid-0"},
    {57, "ChangeEnableDamageTutorialState", u"", "enabled=false"},
    {58, "GiveEnoughExperienceToReachLevelState", u"", "player=active;capitalShipDef=CAPITALSHIP_TECHCOLONY;level=1"},
    {59, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=CAPITALSHIP_TECHCOLONY;planetDef=;distance=5000"},
    {60, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_LEVELUP", ""},
    {61, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_OPENINTERNALS", "actionId=66"},
    {62, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINABILITYTYPES0", ""},
    {63, "WatchForNoAbilityPointsTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_PICKABILITY", "player=active"},
    {64, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINAUTOCAST0", ""},
    {65, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINAUTOCAST1", ""},
    {66, "ForceActionGridTutorialState", u"", "gridState=0"},
    {67, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINCOLONIZE", ""},
    {68, "WatchForPlanetOwnershipTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_DOCOLONIZE", "player=active;planetDefName=PlanetAsteroid"},
    {69, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_COLONIZEDONE", ""},
    {70, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=FrigateTechModuleConstructor;planetDef=PlanetAsteroid;distance=5000"},
    {71, "ForcePingEntityTutorialState", u"", "player=active;entityDef=FrigateTechModuleConstructor;planetDef=PlanetAsteroid"},
    {72, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINBUILDERSHIP0", ""},
    {73, "ForceDoAllResearchUpToTier", u"", "tier=1"},
    {74, "ForceExitGravityWellTutorialState", u"", "player=1;shipDef=FrigateTechScout;destinationPlanetName=Asteroid-0"},
    {75, "ForceHyperspaceToTargetTutorialState", u"", "player=1;shipDef=FrigateTechScout;targetPlanetName=Asteroid-0"},
    {76, "InstantBuildFrigateTutorialState", u"", "planetName=Volcanic-0;player=1;frigateDef=FrigateTechLight"},
    {77, "InstantBuildFrigateTutorialState", u"", "planetName=Volcanic-0;player=1;frigateDef=FrigateTechLight"},
    {78, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINBUILDERSHIP1", ""},
    {79, "ChangeEnableDamageTutorialState", u"", "enabled=true"},
    {80, "WatchForAllFrigatesDestroyedTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_ENEMYSCOUTING", "player=1;planetName=Asteroid-0"},
    {81, "EnableHyperspaceNodeTutorialState", u"", "planetName=Volcanic-0"},
    {82, "WatchForPlayerChildrenCountTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_GOTOENEMYPLANET", "planetDefName=PlanetVolcanic;count=1"},
    {83, "ChangeEnableDamageTutorialState", u"", "enabled=true"},
    {84, "WatchForAllFrigatesDestroyedTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_ARRIVEENEMYPLANET", "player=1;planetName=Volcanic-0"},
    {85, "WatchForPlanetBombedTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_BOMBPLANET", "player=active"},
    {86, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_EXPLAINBOMBING", ""},
    {87, "InstantBuildFrigateTutorialState", u"", "factoryDef=CAPITALSHIP_TECHCOLONY;player=active;frigateDef=FrigateTechSiege"},
    {88, "InstantBuildFrigateTutorialState", u"", "factoryDef=CAPITALSHIP_TECHCOLONY;player=active;frigateDef=FrigateTechSiege"},
    {89, "InstantBuildFrigateTutorialState", u"", "factoryDef=CAPITALSHIP_TECHCOLONY;player=active;frigateDef=FrigateTechSiege"},
    {90, "InstantBuildFrigateTutorialState", u"", "factoryDef=CAPITALSHIP_TECHCOLONY;player=active;frigateDef=FrigateTechSiege"},
    {91, "InstantBuildFrigateTutorialState", u"", "factoryDef=CAPITALSHIP_TECHCOLONY;player=active;frigateDef=FrigateTechSiege"},
    {92, "WatchForPlanetOwnershipTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_INTROSIEGEFRIGATES", "player=-1;planetDefName="},
    {93, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_BASICGAMEPLAY_FINISH", ""},
    {94, "SteamStatTutorialComplete", u"", "statA=20;statB=21"},
};

// Resourcing
const std::vector<ScriptRow> kResourcingScript = {
    {1, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_START", ""},
    {2, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_INTRORESOURCES", ""},
    {3, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINCREDITS", ""},
    {4, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=PlanetTerranHome;planetDef=;distance=15000"},
    {5, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINCREDITSSOURCE0", ""},
    {6, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PlanetTerranHome;planetDef="},
    {7, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINCREDITSSOURCE1", "actionId=244"},
    {8, "GiveResourcesTutorialState", u"", "player=active;credits=4000;metal=500;crystal=500"},
    {9, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_DOPLANETUPGRADEPOPULATION", "actionId=246"},
    {10, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINPOPUPGRADE0", ""},
    {11, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINPOPUPGRADE1", ""},
    {12, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=ResourceAsteroidMetal;planetDef=;distance=5000"},
    {13, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINMETAL", ""},
    {14, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=ResourceAsteroidCrystal;planetDef=;distance=5000"},
    {15, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINCRYSTAL", ""},
    {16, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_HIGHLIGHTRESOURCEAREA", "highlightArea=2"},
    {17, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=FrigateTechModuleConstructor;planetDef=;distance=3000"},
    {18, "WatchForEntitySelectedTutorialState", u"IDS_TUTORIAL_RESOURCING_SELECTBUILDERFRIGATE", "player=active;defName=FrigateTechModuleConstructor"},
    {19, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINMODULES", ""},
    {20, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_OPENTACTICALMODULES", "actionId=142"},
    {21, "GiveResourcesTutorialState", u"", "player=active;credits=200;metal=50;crystal=20"},
    {22, "ForceSettingBoolTutorialState", u"", "setting=87;value=false"},
    {23, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_BUILDGAUSS", "actionId=214"},
    {24, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_BUILDCURSOR", ""},
    {25, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=FrigateTechModuleConstructor;planetDef=;distance=35000"},
    {26, "WatchForModuleQueuedCountTutorialState", u"IDS_TUTORIAL_RESOURCING_BUILDEXTENTS", "planetName=Home-0;moduleType=8;count=1"},
    {27, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PlanetTerranHome;planetDef="},
    {28, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_DESCRIBEBUILDPROCESS", ""},
    {29, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=PlanetTerranHome;planetDef=;distance=15000"},
    {30, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PlanetTerranHome;planetDef="},
    {31, "ForceActionGridTutorialState", u"", "gridState=0"},
    {32, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINSTRUCTURESLOTS0", ""},
    {33, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINSTRUCTURESLOTS1", "actionId=244"},
    {34, "WaitForClickOKWithActionGridHighlightsGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINSTRUCTURESLOTS2", "actionA=249;actionB=248"},
    {35, "GiveResourcesTutorialState", u"", "player=active;credits=250;metal=0;crystal=0"},
    {36, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=FrigateTechModuleConstructor;planetDef="},
    {37, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_OPENPRODUCTIONMODULES", "actionId=140"},
    {38, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_BUILDMEX", "actionId=204"},
    {39, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=PLANETMODULE_TECHORBITALMETALEXTRACTOR;planetDef=;distance=5000"},
    {40, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_BUILDMEXDONE", ""},
    {41, "ForceActionGridTutorialState", u"", "gridState=0"},
    {42, "GiveResourcesTutorialState", u"", "player=active;credits=300;metal=60;crystal=0"},
    {43, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=PLANETMODULE_TECHORBITALFRIGATEFACTORY;planetDef=;distance=5000"},
    {44, "WatchForEntitySelectedTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINSHIPBUILDING0", "player=active;defName=PLANETMODULE_TECHORBITALFRIGATEFACTORY"},
    {45, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINSHIPBUILDING1", "actionId=136"},
    {46, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_BUILDSCOUT0", ""},
    {47, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_BUILDSCOUT1", "actionId=184"},
    {48, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PlanetTerranHome;planetDef="},
    {49, "ForceActionGridTutorialState", u"", "gridState=11"},
    {50, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINSHIPSLOTS1", "highlightArea=4"},
    {51, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINSHIPSLOTS2", "highlightArea=5"},
    {52, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PLANETMODULE_TECHORBITALGAUSSDEFENSE;planetDef="},
    {53, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_SCUTTLE0", "highlightArea=6"},
    {54, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_SCUTTLE1", ""},
    {55, "GiveResourcesTutorialState", u"", "player=active;credits=500;metal=150;crystal=150"},
    {56, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PLANETMODULE_TECHORBITALFRIGATEFACTORY;planetDef="},
    {57, "ForceActionGridTutorialState", u"", "gridState=7"},
    {58, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHPREREQ", ""},
    {59, "GiveResourcesTutorialState", u"", "player=active;credits=600;metal=50;crystal=100"},
    {60, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHLAB0", ""},
    {61, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHLAB1", ""},
    {62, "ChangeEnableNoSlotRestrictionsState", u"", "enabled=true"},
    {63, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHLAB2", "actionId=140"},
    {64, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHLAB2", "actionId=206"},
    {65, "WatchForModuleQueuedCountTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHLAB2", "planetName=Home-0;moduleType=10;count=2"},
    {66, "ForceActionGridTutorialState", u"", "gridState=0"},
    {67, "WatchForUserInputActionTutorialState", u"IDS_TUTORIAL_RESOURCING_OPENRESEARCHWINDOW", "actionId=26;highlightArea=3"},
    {68, "ForceOpenResearchScreenTutorialState", u"", "tab=0"},
    {69, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHTREES0", ""},
    {70, "ForceOpenResearchScreenTutorialState", u"", "tab=0"},
    {71, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHTREES1", ""},
    {72, "ForceOpenResearchScreenTutorialState", u"", "tab=5"},
    {73, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHTREES2", ""},
    {74, "ForceOpenResearchScreenTutorialState", u"", "tab=4"},
    {75, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINRESEARCHTREES3", ""},
    {76, "ForceOpenResearchScreenTutorialState", u"", "tab=0"},
    {77, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINTIERS0", ""},
    {78, "GiveResourcesTutorialState", u"", "player=active;credits=1200;metal=0;crystal=75"},
    {79, "ForceOpenResearchScreenTutorialState", u"", "tab=0"},
    {80, "WatchForResearchQueuedTutorialState", u"IDS_TUTORIAL_RESOURCING_DORESEARCH", "player=active;researchSubjectDefName=RESEARCHSUBJECT_FRIGATEACCESS_SIEGETECH"},
    {81, "GiveResourcesTutorialState", u"", "player=active;credits=400;metal=80;crystal=60"},
    {82, "ForceCloseResearchWindowTutorialState", u"", ""},
    {83, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PLANETMODULE_TECHORBITALFRIGATEFACTORY;planetDef="},
    {84, "ForceActionGridTutorialState", u"", "gridState=7"},
    {85, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_TRYQUEUESIEGE", ""},
    {86, "ForceActionGridTutorialState", u"", "gridState=0"},
    {87, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=PlanetTerranHome;planetDef=;distance=15000"},
    {88, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PlanetTerranHome;planetDef="},
    {89, "ForceActionGridTutorialState", u"", "gridState=11"},
    {90, "WaitForClickOKWithActionGridHighlightsGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_EXPLAINARTIFACTDIG", "actionA=251;actionB=251"},
    {91, "ForceActionGridTutorialState", u"", "gridState=0"},
    {92, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_RESOURCING_FINISH", ""},
    {93, "SteamStatTutorialComplete", u"", "statA=22;statB=23"},
};

// AdvancedResourcing
const std::vector<ScriptRow> kAdvancedResourcingScript = {
    {1, "ChangeEnableNoSlotRestrictionsState", u"", "enabled=true"},
    {2, "EnableHyperspaceNodeTutorialState", u"", "planetName=PlanetTerran"},
    {3, "EnableHyperspaceNodeTutorialState", u"", "planetName=PlanetDesert"},
    {4, "EnableHyperspaceNodeTutorialState", u"", "planetName=PlanetIce"},
    {5, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_START", ""},
    {6, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=PlanetTerran;planetDef=;distance=15000"},
    {7, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PlanetTerran;planetDef="},
    {8, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_EXPLAINHOMEPLANET0", ""},
    {9, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_EXPLAINHOMEPLANET1", ""},
    {10, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PlanetTerran;planetDef="},
    {11, "ForceActionGridTutorialState", u"", "gridState=11"},
    {12, "WaitForClickOKWithActionGridHighlightsGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_EXPLAINHOMEPLANET2", "actionA=250;actionB=-1"},
    {13, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROTRADEPORT0", ""},
    {14, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROTRADEPORT1", ""},
    {15, "GiveResourcesTutorialState", u"", "player=active;credits=5000;metal=2000;crystal=1000"},
    {16, "ForceDoAllResearchUpToTier", u"", "tier=1"},
    {17, "ForceActionGridTutorialState", u"", "gridState=0"},
    {18, "WatchForModuleQueuedCountTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_BUILDTRADEPORTS", "planetName=PlanetTerran;moduleType=3;count=1"},
    {19, "WatchForModuleQueuedCountTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_BUILDTRADEPORTS", "planetName=PlanetDesert;moduleType=3;count=1"},
    {20, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROTRADEPORT2", ""},
    {21, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROREFINERY0", ""},
    {22, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROREFINERY1", ""},
    {23, "ForceDoAllResearchUpToTier", u"", "tier=3"},
    {24, "GiveResourcesTutorialState", u"", "player=active;credits=5000;metal=2000;crystal=1000"},
    {25, "WatchForModuleQueuedCountTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_BUILDREFINERY", "planetName=PlanetDesert;moduleType=4;count=1"},
    {26, "WatchForModuleQueuedCountTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE0", "planetName=PlanetTerran;moduleType=2;count=1"},
    {27, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE1", ""},
    {28, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE2", ""},
    {29, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE3", ""},
    {30, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE4", ""},
    {31, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE5", ""},
    {32, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDRESOURCING_FINISH", ""},
    {33, "SteamStatTutorialComplete", u"", "statA=26;statB=27"},
};

// AdvancedInterface
const std::vector<ScriptRow> kAdvancedInterfaceScript = {
    {1, "ForceExpandEmpireWindowPlanetGalaxyTutorialState", u"", ""},
    {2, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=FrigateTechLight;planetDef=;distance=3000"},
    {3, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_START", ""},
    {4, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_ALTINFO", ""},
    {5, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPINNING0", ""},
    {6, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPINNING1", ""},
    {7, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPINNING2", "highlightArea=7"},
    {8, "WaitForClickOKWithPipHighlightsGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPIPGROUPS0", "planetDefName=PlanetTerran"},
    {9, "WaitForClickOKWithPipHighlightsGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPIPGROUPS1", "planetDefName=PlanetTerran"},
    {10, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PlanetTerran;planetDef="},
    {11, "EmpireWindowToggleExpandPlanetGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EMPIREWINDOWEXPANDPLANET", "expanded=false"},
    {12, "EmpireWindowToggleExpandPlanetGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EMPIREWINDOWEXPANDPLANET", "expanded=true"},
    {13, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=FrigateTechLight;planetDef=;distance=700000"},
    {14, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINPIPRING", ""},
    {15, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=FrigateTechLight;planetDef=;distance=3000"},
    {16, "WatchForMultipleSelectionTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_GROUPSELECT", "minCount=4;defA=FrigateTechLight;defB="},
    {17, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_CYCLESUBSELECTEDEXPLAIN", ""},
    {18, "WatchForSubSelectedEntityChanged", u"IDS_TUTORIAL_ADVANCEDINTERFACE_CYCLESUBSELECTEDACTION", ""},
    {19, "WatchForControlGroupFormedTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_FORMCONTROLGROUP", "group=1;defA=FrigateTechLight;defB=;minCount=4"},
    {20, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_FORMCONTROLGROUPDONE", ""},
    {21, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINATTACKRANGES0", ""},
    {22, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINATTACKRANGES1", "actionId=68"},
    {23, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINATTACKRANGES2", "actionId=74"},
    {24, "WaitForClickOKWithActionGridHighlightsGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINRETREAT", "actionA=83;actionB=-1"},
    {25, "WaitForClickOKWithActionGridHighlightsGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINFLEET0", "actionA=81;actionB=-1"},
    {26, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINFLEET1", ""},
    {27, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINFLEET2", ""},
    {28, "ForceActionGridTutorialState", u"", "gridState=0"},
    {29, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINQUEUEDACTIONS0", ""},
    {30, "WatchForQueuedOrdersGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINQUEUEDACTIONS1", "count=2"},
    {31, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINGROUPMOVE0", ""},
    {32, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINGROUPMOVE1", "actionId=80"},
    {33, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINGROUPMOVE2", ""},
    {34, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=PlanetTerran;planetDef=;distance=25000"},
    {35, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=PlanetTerran;planetDef="},
    {36, "ForceActionGridTutorialState", u"", "gridState=0"},
    {37, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINRALLYPOINT0", ""},
    {38, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINRALLYPOINT1", "actionId=284"},
    {39, "WatchForRallyPointSetGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINRALLYPOINT1", ""},
    {40, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINRALLYPOINT2", ""},
    {41, "GiveResourcesTutorialState", u"", "player=active;credits=300;metal=100;crystal=100"},
    {42, "ForceQueueFrigateGalaxyTutorialState", u"", "frigateDef=FrigateTechScout;planetDef=PlanetTerran"},
    {43, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_INTROEVENTSWINDOW0", "highlightArea=9"},
    {44, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_INTROEVENTSWINDOW1", "highlightArea=9"},
    {45, "WatchForRespondToGameEventTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_GOTOEVENT", "highlightArea=10"},
    {46, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_GOTOEVENTDONE", ""},
    {47, "WatchForToggleSearchWindowTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINSEARCHMENU0", "highlightArea=8"},
    {48, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINSEARCHMENU1", ""},
    {49, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDINTERFACE_FINISH", ""},
    {50, "SteamStatTutorialComplete", u"", "statA=24;statB=25"},
};

// AdvancedDefense
const std::vector<ScriptRow> kAdvancedDefenseScript = {
    {1, "ChangeEnableNoSlotRestrictionsState", u"", "enabled=true"},
    {2, "GiveResourcesTutorialState", u"", "player=active;credits=1600;metal=500;crystal=500"},
    {3, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_START", ""},
    {4, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=PLANETMODULE_TECHORBITALFRIGATEFACTORY;planetDef=;distance=32000"},
    {5, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_INTRO", ""},
    {6, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_TURRETS", ""},
    {7, "ForceActionGridTutorialState", u"", "gridState=0"},
    {8, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONBUILD", "actionId=142"},
    {9, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONBUILD", "actionId=214"},
    {10, "WatchForModuleQueuedCountTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONPLACEMENT", "planetName=PlanetTerran;moduleType=8;count=1"},
    {11, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONINFO", ""},
    {12, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONMOREINFO", ""},
    {13, "ForceFocusOnPlanetChildGalaxyTutorialState", u"", "player=active;childDef=PLANETMODULE_TECHORBITALGAUSSDEFENSE;planetDef=;distance=32000"},
    {14, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONHANGERTRANS", ""},
    {15, "WatchForUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERRESEARCH", "actionId=26;highlightArea=3"},
    {16, "ForceOpenResearchScreenTutorialState", u"", "tab=1"},
    {17, "WatchForResearchQueuedTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERRESEARCH", "player=active;researchSubjectDefName=RESEARCHSUBJECT_PLANETMODULEACCESS_HANGARDEFENSETECH"},
    {18, "ForceCloseResearchWindowTutorialState", u"", ""},
    {19, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERINTRO", ""},
    {20, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERINFO", ""},
    {21, "ForceActionGridTutorialState", u"", "gridState=0"},
    {22, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERBULID", "actionId=142"},
    {23, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERBULID", "actionId=215"},
    {24, "WatchForModuleQueuedCountTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERBULID", "planetName=PlanetTerran;moduleType=9;count=1"},
    {25, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRINTRO", ""},
    {26, "WatchForUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRRESEARCH", "actionId=26;highlightArea=3"},
    {27, "ForceOpenResearchScreenTutorialState", u"", "tab=0"},
    {28, "WatchForResearchQueuedTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRRESEARCH", "player=active;researchSubjectDefName=RESEARCHSUBJECT_PLANETMODULEACCESS_REPAIRPLATFORMTECH"},
    {29, "ForceCloseResearchWindowTutorialState", u"", ""},
    {30, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRINFO", ""},
    {31, "ForceActionGridTutorialState", u"", "gridState=0"},
    {32, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRPLACEMENT", "actionId=142"},
    {33, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRPLACEMENT", "actionId=216"},
    {34, "WatchForModuleQueuedCountTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRPLACEMENT", "planetName=PlanetTerran;moduleType=14;count=1"},
    {35, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINEINTRO", ""},
    {36, "WatchForUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINERESEARCH", "actionId=26;highlightArea=3"},
    {37, "ForceOpenResearchScreenTutorialState", u"", "tab=1"},
    {38, "WatchForResearchQueuedTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINERESEARCH", "player=active;researchSubjectDefName=RESEARCHSUBJECT_PLANETMODULEACCESS_SPACEMINESTECH"},
    {39, "ForceCloseResearchWindowTutorialState", u"", ""},
    {40, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINEBUILD", ""},
    {41, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=FrigateTechModuleConstructor;planetDef=PlanetTerranHome"},
    {42, "WatchForActionGridUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINEPLACEMENT", "actionId=220"},
    {43, "WatchForModuleQueuedCountTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINEPLACEMENT", "planetName=PlanetTerran;moduleType=18;count=1"},
    {44, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASEINTRO", ""},
    {45, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASEINFO", ""},
    {46, "WatchForUserInputActionTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASERESEARCH", "actionId=26;highlightArea=3"},
    {47, "ForceOpenResearchScreenTutorialState", u"", "tab=1"},
    {48, "WatchForResearchQueuedTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASERESEARCH", "player=active;researchSubjectDefName=RESEARCHSUBJECT_FRIGATEACCESS_STARBASECONSTRUCTORTECH"},
    {49, "ForceCloseResearchWindowTutorialState", u"", ""},
    {50, "ForceDoAllResearchUpToTier", u"", "tier=6"},
    {51, "InstantBuildFrigateTutorialState", u"", "planetName=PlanetTerran;player=active;frigateDef=FrigateTechStarBaseConstructor"},
    {52, "ForceSelectEntityIfNecessaryTutorialState", u"", "player=active;childDef=FrigateTechStarBaseConstructor;planetDef=PlanetTerranHome"},
    {53, "WatchForStarBaseBuiltTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASEBUILD", "player=active;starBaseDefName=StarBaseTech"},
    {54, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASEUPGRADES", ""},
    {55, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_ADVANCEDDEFENSE_END", ""},
    {56, "SteamStatTutorialComplete", u"", "statA=28;statB=29"},
};

// Diplomacy
const std::vector<ScriptRow> kDiplomacyScript = {
    {1, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_INTRO", ""},
    {2, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_MORE_INTRO", ""},
    {3, "WatchForOpenRelationshipScreenTutorialState", u"IDS_TUTORIAL_DIPLOMACY_RELATIONSHIP_OPEN", "actionId=36"},
    {4, "DisableRelationshipScreenClose", u"", ""},
    {5, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_WINDOW_MOUSEOVER", ""},
    {6, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_RELATIONSHIP_NUMBERS", ""},
    {7, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_RELATIONSHIP_TRANS", ""},
    {8, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_RELATIONSHIP_MORE_TRANS", ""},
    {9, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_GAME_START", ""},
    {10, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_RACE", ""},
    {11, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_MUTINANCE", ""},
    {12, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_NEIGHBORS", ""},
    {13, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_FLEET", ""},
    {14, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_MILITARY_ACTIONS", ""},
    {15, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_DIPLOMATIC_ACTIONS", ""},
    {16, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_TRANSITION", ""},
    {17, "EnableRelationshipScreenClose", u"", ""},
    {18, "ForceOpenResearchScreenTutorialState", u"", "tab=3"},
    {19, "WatchForResearchQueuedTutorialState", u"IDS_TUTORIAL_DIPLOMACY_CULTURAL_OUTREACH", "player=active;researchSubjectDefName=RESEARCHSUBJECT_CULTURAL_RELATIONS"},
    {20, "WatchForResearchQueuedTutorialState", u"IDS_TUTORIAL_DIPLOMACY_CULTURAL_OUTREACH", "player=active;researchSubjectDefName=RESEARCHSUBJECT_IMPROVED_CULTURAL_RELATIONS"},
    {21, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_OUTREACH_EFFECTS", ""},
    {22, "WatchForOpenDiplomacyScreenTutorialState", u"IDS_TUTORIAL_DIPLOMACY_OUTREACH_TRANS", "actionId=25"},
    {23, "DisablePlayerScreenClose", u"", ""},
    {24, "WatchForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_RANKING", ""},
    {25, "ForceOpenDiplomacyScreenTutorialState", u"", "player=1"},
    {26, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_OFFERS", ""},
    {27, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_TREATY_INFO", ""},
    {28, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_TREATY_SPECIFICS", ""},
    {29, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_PEACE_TREATY", ""},
    {30, "ForceOpenPactsScreenTutorialState", u"", "player=1"},
    {31, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_PACTS_SCREEN", ""},
    {32, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_PACTS_INFO", ""},
    {33, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_PACTS_OFFERS", ""},
    {34, "ForceOpenDiplomacyScreenTutorialState", u"", "player=1"},
    {35, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_MISSION_OFFER", ""},
    {36, "GiveMissionTutorialState", u"", "sender=1;target=2;price=credits 1000, metal 100, crystal 100;killValue=5"},
    {37, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_MISSION_OFFERED", ""},
    {38, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_MISSION_REWARDS", ""},
    {39, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_MISSION_DEFAULT", ""},
    {40, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_RESEARCH", ""},
    {41, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_GIFTS", ""},
    {42, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_ENVOYS_INTRO", ""},
    {43, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_ENVOY_INFO", ""},
    {44, "EnablePlayerScreenClose", u"", ""},
    {45, "ForceOpenPiratesScreenTutorialState", u"", ""},
    {46, "DisablePirateScreenClose", u"", ""},
    {47, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_PIRATE_ATTACKS", ""},
    {48, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_RAID_BOUNTY", ""},
    {49, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_RAID_SCALE", ""},
    {50, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_PIRATE_MISSIONS", ""},
    {51, "WaitForClickOKGalaxyTutorialState", u"IDS_TUTORIAL_DIPLOMACY_END", ""},
    {52, "EnablePirateScreenClose", u"", ""},
    {53, "SteamStatTutorialComplete", u"", "statA=30;statB=31"},
};

// Gives the dynamic class of the state, since typeid on a reference to a polymorphic type looks at
// the object itself. A dynamic_cast would also accept a derived class; comparing names tells the
// two apart, for instance a plain click state from one with highlights.
std::string ClassName(const GalaxyTutorialState& state) {
    int status = 0;
    // Passing null for the buffer makes the function allocate the result with malloc, so this
    // function owns it and has to release it with free, not delete.
    char* demangled = abi::__cxa_demangle(typeid(state).name(), nullptr, nullptr, &status);
    // The status is zero on success only. On failure the raw type name is used, so a mismatch
    // still prints something that can be traced. The characters are copied into the string here,
    // which is what allows the buffer to be released next.
    std::string name = status == 0 && demangled != nullptr ? demangled : typeid(state).name();
    // Freeing null does nothing, so the failed case needs no branch of its own.
    std::free(demangled);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The prefix is six characters long: "Zorv::GiveResourcesTutorialState" becomes
    // "GiveResourcesTutorialState".
    if (name.rfind("Zorv::", 0) == 0) name = name.substr(6);
    return name;
}

// Writes a float the way the tables do, without trailing zeros: 3000 gives "3000" and 0 gives "0".
// std::to_string would give "3000.000000" and match no row.
std::string Number(float value) {
    // Ample room: with six significant digits, a sign and an exponent, the result stays far below
    // 64 characters.
    char text[64];
    // The format keeps six significant digits. The largest number in the tables, 700000, still
    // prints in full, but 1000000 would come out as "1e+06", and a row would have to be written
    // that way. Differences beyond the sixth digit do not show: 700000.4 also prints "700000".
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}
// Two overloads, because definition names and planet names are different types with different
// accessors. Callers write Name for either, and the member's type picks the right one.
std::string Name(const EntityDefName& name) { return StringConvert::ToUtf8(name.GetName()); }
std::string Name(const TutorialPlanetName& name) { return StringConvert::ToUtf8(name.CStr()); }
// Spelled out as in the rows, such as "enabled=false"; streaming or converting a bool would give 0
// or 1.
std::string Flag(bool value) { return value ? "true" : "false"; }

// What the state holds of each argument, by the argument's name.
std::map<std::string, std::string> Arguments(const GalaxyTutorialState& state, int activePlayer) {
    // The checks below are separate ifs and not an else chain, so one state can collect entries
    // from a base class and from its own class. The map may hold more keys than a row mentions;
    // the test looks up only those the row names.
    std::map<std::string, std::string> a;
    // Translates a player index into the notation of the tables. The active player becomes
    // "active", so rows do not depend on that player's number; other values stay numbers,
    // including negatives such as the -2 in row 13 of the basic lesson.
    const auto player = [&](int index) { return index == activePlayer ? std::string("active") : std::to_string(index); };
    // Belongs to the common base, so it is recorded for each state, whatever its class. Rows name
    // it only where an area matters: row 15 of the basic lesson expects "0", while row 12 leaves
    // it out and it is not compared there.
    a["highlightArea"] = std::to_string(state.highlightArea);
    // Covers waiting states that keep their player in this base and have no entry of their own
    // further down, for example WatchForPlanetBombedTutorialState with "player=active" in row 85
    // of the basic lesson.
    if (auto* s = dynamic_cast<const WaitForEventByPlayerGalaxyTutorialState*>(&state)) a["player"] = player(s->player);
    if (auto* s = dynamic_cast<const WaitForEventByPlayerAndEntityDefGalaxyTutorialState*>(&state)) {
        // One field under three keys, because the rows name it by what the class waits for:
        // "defName" for a selected entity, "researchSubjectDefName" for queued research,
        // "starBaseDefName" for a star base. References to map elements stay valid when others are
        // inserted, so the chained assignment is sound.
        a["defName"] = a["researchSubjectDefName"] = a["starBaseDefName"] = Name(s->defName);
    }
    // Also serves the action grid, relationship screen and diplomacy screen watchers. Their rows
    // ask for an "actionId" and no other entry supplies one, so they have to reach it through this
    // class.
    if (auto* s = dynamic_cast<const WatchForUserInputActionTutorialState*>(&state)) a["actionId"] = std::to_string(s->actionId);
    // Two separate keys, so swapped actions are noticed: row 34 of the resourcing lesson wants 249
    // first and 248 second. A row with a single highlight states the other as -1, as in row 24 of
    // the interface lesson.
    if (auto* s = dynamic_cast<const WaitForClickOKWithActionGridHighlightsGalaxyTutorialState*>(&state)) {
        a["actionA"] = std::to_string(s->actionA);
        a["actionB"] = std::to_string(s->actionB);
    }
    // Uses the key "planetDefName", the same as the ownership and child count watchers below,
    // because the rows use that name for all three.
    if (auto* s = dynamic_cast<const WaitForClickOKWithPipHighlightsGalaxyTutorialState*>(&state)) a["planetDefName"] = Name(s->planetDefName);
    // An empty planet definition is a value like any other here. It is stored as an empty string
    // and matches a row ending in "planetDef=", while rows 41 and 52 of the defense lesson expect
    // PlanetTerranHome.
    if (auto* s = dynamic_cast<const ForceSelectEntityIfNecessaryTutorialState*>(&state)) {
        a["player"] = player(s->player);
        a["planetDef"] = Name(s->planetDef);
        a["childDef"] = Name(s->childDef);
    }
    // The same three keys as for the selecting state, plus the camera distance. The distance goes
    // through Number, so the 32000 of the defense lesson is compared as "32000".
    if (auto* s = dynamic_cast<const ForceFocusOnPlanetChildGalaxyTutorialState*>(&state)) {
        a["player"] = player(s->player);
        a["planetDef"] = Name(s->planetDef);
        a["childDef"] = Name(s->childDef);
        a["distance"] = Number(s->distance);
    }
    // The target is called "entityDef" here and not "childDef", following the rows. It need not
    // belong to a player of the game: row 50 of the basic lesson pings PlanetAsteroid with player
    // -1, which stays "-1".
    if (auto* s = dynamic_cast<const ForcePingEntityTutorialState*>(&state)) {
        a["entityDef"] = Name(s->entityDef);
        a["planetDef"] = Name(s->planetDef);
        a["player"] = player(s->player);
    }
    // Compared as a number, as the rows write it. The tab is the only argument, so repeated
    // openings such as rows 68 and 70 of the resourcing lesson have identical arguments and are
    // told apart by position alone.
    if (auto* s = dynamic_cast<const ForceOpenResearchScreenTutorialState*>(&state)) a["tab"] = std::to_string(s->tab);
    // The two screen states are asked separately although they fill the same key, so neither class
    // has to derive from the other. In the diplomacy lesson both expect player 1.
    if (auto* s = dynamic_cast<const ForceOpenDiplomacyScreenTutorialState*>(&state)) a["player"] = player(s->player);
    if (auto* s = dynamic_cast<const ForceOpenPactsScreenTutorialState*>(&state)) a["player"] = player(s->player);
    // The rows use the values 0, 7 and 11. They are matched as plain numbers, so renumbering the
    // grid states in the game would show up here as failures.
    if (auto* s = dynamic_cast<const ForceActionGridTutorialState*>(&state)) a["gridState"] = std::to_string(s->gridState);
    // The setting is identified by its index, not by a name. Row 22 of the resourcing lesson
    // expects index 87 to be given the value false.
    if (auto* s = dynamic_cast<const ForceSettingBoolTutorialState*>(&state)) {
        a["setting"] = std::to_string(s->setting);
        a["value"] = Flag(s->value);
    }
    // Shares the key "distance" with the camera focus above, but the meaning comes from the class:
    // here it is the value to wait for, 20000 in row 34 of the basic lesson.
    if (auto* s = dynamic_cast<const WatchForZoomOutThresholdTutorialState*>(&state)) a["distance"] = Number(s->distance);
    // Asked for by its own class, because this watcher has a player member that the rows check in
    // "player=active".
    if (auto* s = dynamic_cast<const WatchForNoAbilityPointsTutorialState*>(&state)) a["player"] = player(s->player);
    // The key "count" is shared by several watchers. Their rows differ in class name, so the same
    // key cannot make one pass for another.
    if (auto* s = dynamic_cast<const WatchForSquadBuiltTutorialState*>(&state)) a["count"] = std::to_string(s->count);
    // The planet name is taken as written in the state and is not looked up in the galaxy. The
    // rows hold both forms, "Home-0" in the resourcing lesson and "PlanetTerran" in the defense
    // lesson, and each must match letter by letter.
    if (auto* s = dynamic_cast<const WatchForModuleQueuedCountTutorialState*>(&state)) {
        a["planetName"] = Name(s->planetName);
        a["moduleType"] = std::to_string(s->moduleType);
        a["count"] = std::to_string(s->count);
    }
    // Here the planet is given by "planetDefName", unlike the module watcher's "planetName". Row
    // 54 of the basic lesson reads "planetDefName=PlanetAsteroid;count=1", and using the other key
    // would end the test with a missing argument.
    if (auto* s = dynamic_cast<const WatchForPlayerChildrenCountTutorialState*>(&state)) {
        a["planetDefName"] = Name(s->planetDefName);
        a["count"] = std::to_string(s->count);
    }
    // Names the owner of the ships to be destroyed, so the rows hold opponents by number: player 2
    // at Asteroid-0 in row 56 of the basic lesson, player 1 at Volcanic-0 in row 84.
    if (auto* s = dynamic_cast<const WatchForAllFrigatesDestroyedTutorialState*>(&state)) {
        a["planetName"] = Name(s->planetName);
        a["player"] = player(s->player);
    }
    // Both arguments have special forms in row 92 of the basic lesson: player -1 with an empty
    // planet definition. They are held as "-1" and an empty string, and are compared like any
    // other value.
    if (auto* s = dynamic_cast<const WatchForPlanetOwnershipTutorialState*>(&state)) {
        a["player"] = player(s->player);
        a["planetDefName"] = Name(s->planetDefName);
    }
    // The order of the two definitions is checked, since each has its own key. With only one kind
    // wanted, the second is empty: row 16 of the interface lesson reads
    // "minCount=4;defA=FrigateTechLight;defB=".
    if (auto* s = dynamic_cast<const WatchForMultipleSelectionTutorialState*>(&state)) {
        a["defA"] = Name(s->defA);
        a["defB"] = Name(s->defB);
        a["minCount"] = std::to_string(s->minCount);
    }
    // Like the multiple selection, with the number of the control group added. Row 19 of the
    // interface lesson lists "minCount" last, which makes no difference, because arguments are
    // found by key and not by position.
    if (auto* s = dynamic_cast<const WatchForControlGroupFormedTutorialState*>(&state)) {
        a["group"] = std::to_string(s->group);
        a["defA"] = Name(s->defA);
        a["defB"] = Name(s->defB);
        a["minCount"] = std::to_string(s->minCount);
    }
    // Row 30 of the interface lesson expects two queued orders, held as "2".
    if (auto* s = dynamic_cast<const WatchForQueuedOrdersGalaxyTutorialState*>(&state)) a["count"] = std::to_string(s->count);
    // Rows 11 and 12 of the interface lesson have the same class and the same text. Only this
    // flag, false and then true, shows that they stand in the right order.
    if (auto* s = dynamic_cast<const EmpireWindowToggleExpandPlanetGalaxyTutorialState*>(&state)) a["expanded"] = Flag(s->expanded);
    // The place to build can be given in two ways, and both are recorded. Rows 3 to 7 of the basic
    // lesson name a planet, while rows 87 to 91 name a factory definition, the capital ship. The
    // member a row does not use is left uncompared.
    if (auto* s = dynamic_cast<const InstantBuildFrigateTutorialState*>(&state)) {
        a["planetName"] = Name(s->planetName);
        a["factoryDef"] = Name(s->factoryDef);
        a["player"] = player(s->player);
        a["frigateDef"] = Name(s->frigateDef);
    }
    if (auto* s = dynamic_cast<const GiveExperienceTutorialState*>(&state)) {
        a["player"] = player(s->player);
        a["capitalShipDef"] = Name(s->capitalShipDef);
        // A float, so it needs Number: the table's "100" would not equal the "100.000000" of
        // std::to_string.
        a["amount"] = Number(s->amount);
    }
    // The level is a whole number and can use std::to_string directly. Row 58 of the basic lesson
    // expects "level=1".
    if (auto* s = dynamic_cast<const GiveEnoughExperienceToReachLevelState*>(&state)) {
        a["player"] = player(s->player);
        a["capitalShipDef"] = Name(s->capitalShipDef);
        a["level"] = std::to_string(s->level);
    }
    // Ship and ability are kept under separate keys, so a mismatch names the one that is wrong.
    // Row 9 of the basic lesson pairs CAPITALSHIP_TECHCOLONY with AbilityTechCapitalShipColonize.
    if (auto* s = dynamic_cast<const ForceUpgradeAbilityTutorialState*>(&state)) {
        a["player"] = player(s->player);
        a["capitalShipDef"] = Name(s->capitalShipDef);
        a["abilityDef"] = Name(s->abilityDef);
    }
    // Carries the same ship and ability as the upgrade state before it, in row 10 of the basic
    // lesson, with automatic use switched off. Only the class and "autocast" set the two rows
    // apart.
    if (auto* s = dynamic_cast<const ForceSetAutocastAbilityTutorialState*>(&state)) {
        a["player"] = player(s->player);
        a["capitalShipDef"] = Name(s->capitalShipDef);
        a["abilityDef"] = Name(s->abilityDef);
        a["autocast"] = Flag(s->autocast);
    }
    // The planet is named, not its owner: row 2 of the basic lesson clears Asteroid-0 before the
    // following rows build ships there.
    if (auto* s = dynamic_cast<const ForceKillAllEntitiesTutorialState*>(&state)) a["planetName"] = Name(s->planetName);
    // Rows 74 and 75 of the basic lesson send the same scout to the same planet, first out of the
    // gravity well and then through hyperspace. The destination has a different key in each, so
    // the two entries cannot be merged without changing the rows.
    if (auto* s = dynamic_cast<const ForceExitGravityWellTutorialState*>(&state)) {
        a["player"] = player(s->player);
        a["shipDef"] = Name(s->shipDef);
        a["destinationPlanetName"] = Name(s->destinationPlanetName);
    }
    // The key is "targetPlanetName" here, where the state for leaving the well uses
    // "destinationPlanetName".
    if (auto* s = dynamic_cast<const ForceHyperspaceToTargetTutorialState*>(&state)) {
        a["player"] = player(s->player);
        a["shipDef"] = Name(s->shipDef);
        a["targetPlanetName"] = Name(s->targetPlanetName);
    }
    // No player is recorded, and row 42 of the interface lesson names none: it lists only the
    // frigate and the planet definition.
    if (auto* s = dynamic_cast<const ForceQueueFrigateGalaxyTutorialState*>(&state)) {
        a["frigateDef"] = Name(s->frigateDef);
        a["planetDef"] = Name(s->planetDef);
    }
    // The tiers in the rows are 1, 3 and 6. The value is the limit passed to the state, not a
    // number of subjects.
    if (auto* s = dynamic_cast<const ForceDoAllResearchUpToTier*>(&state)) a["tier"] = std::to_string(s->tier);
    // Zero amounts are written out in the rows and are compared too: row 35 of the resourcing
    // lesson expects 250 credits with "metal=0" and "crystal=0", which Number prints without
    // decimals.
    if (auto* s = dynamic_cast<const GiveResourcesTutorialState*>(&state)) {
        a["player"] = player(s->player);
        a["credits"] = Number(s->credits);
        a["metal"] = Number(s->metal);
        a["crystal"] = Number(s->crystal);
    }
    // Damage and slot restrictions are switched by different classes that share the key "enabled".
    // For the second class, true means the restrictions are off, as its name says, so row 62 of
    // the resourcing lesson reads "enabled=true".
    if (auto* s = dynamic_cast<const ChangeEnableDamageTutorialState*>(&state)) a["enabled"] = Flag(s->enabled);
    if (auto* s = dynamic_cast<const ChangeEnableNoSlotRestrictionsState*>(&state)) a["enabled"] = Flag(s->enabled);
    // Row 52 of the basic lesson opens Asteroid-0, the advanced resourcing lesson PlanetTerran,
    // PlanetDesert and PlanetIce. The strings are compared as stored, whichever form they have.
    if (auto* s = dynamic_cast<const EnableHyperspaceNodeTutorialState*>(&state)) a["planetName"] = Name(s->planetName);
    // Direction matters for a lane, so both ends are kept: swapping Home-0 and Asteroid-0 in row
    // 39 of the basic lesson would fail on both keys.
    if (auto* s = dynamic_cast<const DoPingAtEndOfPhaseLaneTutorialState*>(&state)) {
        a["fromPlanetName"] = Name(s->fromPlanetName);
        a["toPlanetName"] = Name(s->toPlanetName);
    }
    if (auto* s = dynamic_cast<const GiveMissionTutorialState*>(&state)) {
        // The arguments of this state sit in a quest record and not in members of their own, so
        // they are unpacked here. Sender and target go through the same player notation; row 36 of
        // the diplomacy lesson expects 1 and 2.
        const QuestInfo& quest = s->questInfo;
        a["sender"] = player(quest.SenderIndex);
        a["target"] = player(quest.TargetIndex);
        // The three amounts are joined into one value, separated by commas. A semicolon would not
        // do, because the test splits a row's arguments at semicolons. The result for row 36 of
        // the diplomacy lesson is "credits 1000, metal 100, crystal 100".
        a["price"] = "credits " + Number(quest.Price.credits) + ", metal " + Number(quest.Price.metal) + ", crystal " +
                     Number(quest.Price.crystal);
        a["killValue"] = Number(quest.KillValue);
    }
    // Closes each of the six lessons, with a different pair per lesson: 20 and 21 for the basic
    // one, 30 and 31 for diplomacy. A pair copied from another lesson would be caught here.
    if (auto* s = dynamic_cast<const SteamStatTutorialComplete*>(&state)) {
        a["statA"] = std::to_string(s->statA);
        a["statB"] = std::to_string(s->statB);
    }
    // A class without an entry above still returns its highlight area. If its row names an
    // argument, the test reports that the key is missing, which is the sign that an entry has to
    // be added.
    return a;
}

// One run of the parameterised test. The object is small and cheap to copy, because it refers to
// its table and does not contain it.
struct ScriptCase {
    int type;
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    // Points at a table with static storage duration, which stays valid for as long as the tests
    // run. It is read only when a test runs, after the tables have been filled.
    const std::vector<ScriptRow>* rows;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptCase. Without it the parameter would be printed as raw bytes, including a pointer that can
// differ from run to run.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// Adds a parameter to the ordinary galaxy fixture. WithParamInterface supplies GetParam, and the
// base supplies the galaxy, so the test body needs no setup of its own.
class TutorialScriptTables : public TutorialGalaxyTest, public testing::WithParamInterface<ScriptCase> {
protected:
    void TearDown() override {
        // The tutorial is reached through the game, so the reset is made only when a game has been
        // created; a setup that stopped early would leave nothing to reset. It comes before the
        // base teardown, while the galaxy can still be used.
        if (TheGame()->m_IsGameCreated) g_Game->GetGalaxy().GetTutorial().Reset();
        TutorialGalaxyTest::TearDown();
    }
};

TEST_P(TutorialScriptTables, EveryStateHasItsClassTextAndArguments) {
    const ScriptCase& c = GetParam();
    GalaxyTutorial& tutorial = g_Game->GetGalaxy().GetTutorial();
    // Builds the whole script at once, which is why its states can be inspected without playing
    // the lesson. The states are only read from here on.
    tutorial.StartTutorial(c.type);
    // This is the index the tables call "active". Rows also use 1 and 2 for other players, so the
    // active player must be neither of them: otherwise a row with "player=2" would meet a state
    // described as "active".
    const int active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    // Stops the test on a different length, before the rows are used as indices. With 94 rows
    // numbered 1 to 94, the lookups below stay within 0 to 93.
    ASSERT_EQ(tutorial.GetStateCount(), static_cast<int>(c.rows->size()));
    for (const ScriptRow& row : *c.rows) {
        const GalaxyTutorialState* state = tutorial.GetState(row.number - 1);
        // Ends the test here, because the checks that follow dereference the state.
        ASSERT_NE(state, nullptr) << row.number;
        // These two checks only record a failure and go on, so a single run lists the wrong
        // classes and texts of many rows. The row number in the message leads straight to the
        // table entry.
        EXPECT_EQ(ClassName(*state), row.className) << "state " << row.number;
        // Both sides are turned into strings so that the characters are compared. The row holds a
        // plain pointer, and comparing pointers would say nothing about the text.
        EXPECT_EQ(std::u16string(state->textId), std::u16string(row.textId)) << "state " << row.number;
        // Collected once per state and then searched for each argument in its row.
        const std::map<std::string, std::string> held = Arguments(*state, active);
        std::stringstream arguments(row.arguments);
        // Splits at semicolons and drops them:
        // "planetName=Asteroid-0;player=2;frigateDef=FrigateTechLight" gives three pairs. An empty
        // argument string yields no pair at all, so for a row such as number 20 of the basic
        // lesson only the class and the text are checked.
        for (std::string pair; std::getline(arguments, pair, ';');) {
            // The first equals sign separates key and value, so a value could contain another one.
            // A pair without any would become the key as a whole, and the lookup below would
            // report it as unknown.
            const size_t at = pair.find('=');
            const std::string key = pair.substr(0, at);
            // Uses find and not the index operator, because a missing key must not look like an
            // empty value. Empty values are legitimate, as in "defName=".
            const auto found = held.find(key);
            // Guards the access to found->second below. It names the class and the key, which
            // points either to a typing error in the row or to an entry that Arguments lacks.
            ASSERT_NE(found, held.end()) << "state " << row.number << " " << row.className << " has no " << key;
            // For "player=2" the sign is at position 6, so the text from position 7 on, "2", is
            // compared. For "planetDef=" the start equals the length, where substr returns an
            // empty string and does not throw.
            EXPECT_EQ(found->second, pair.substr(at + 1)) << "state " << row.number << " " << row.className << " " << key;
        }
    }
}

// The numbers are the types given to StartTutorial, so each must stay beside its own table: type 2
// is the advanced resourcing lesson with 33 rows, type 3 the interface lesson with 50. The final
// function names each run after its lesson in place of a bare index, as in
// "Scripts/TutorialScriptTables.EveryStateHasItsClassTextAndArguments/Diplomacy", so one lesson
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Scripts, TutorialScriptTables,
                         testing::Values(ScriptCase{0, "BasicGameplay", &kBasicGameplayScript},
                                         ScriptCase{1, "Resourcing", &kResourcingScript},
                                         ScriptCase{2, "AdvancedResourcing", &kAdvancedResourcingScript},
                                         ScriptCase{3, "AdvancedInterface", &kAdvancedInterfaceScript},
                                         ScriptCase{4, "AdvancedDefense", &kAdvancedDefenseScript},
                                         ScriptCase{5, "Diplomacy", &kDiplomacyScript}),
                         [](const testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zorv::Testing
