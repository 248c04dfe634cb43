/*
 * Draws the info card for one user action: a header with icon and name, state lines that fit the
 * action, a description and the keys bound to it. GetUserInputInfo turns an action id into a
 * UserInputInfo, either from the table of rows or from a special case. Paint lays the card out
 * from top to bottom with that result, and PaintMappings looks the row up again for the primary
 * and the secondary action. The selection, settings, HUD and player data are read from globals
 * during each call, so texts and icons follow the state at that moment. The context, the ids and
 * alpha must be set before painting.
 */
#include "game/window/infocards/user_input_info_card.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/directx/direct_input.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/userinput/selection.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/userinput/user_action_system.h"
#include "game/research/research_vocabulary.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/planet_upgrade_info_card.h"
#include "game/window/support/hud_skin_brush.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/support/hud.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

using ID = UserInputID;

// Where a row's icon comes from.
struct Icon {
    // None leaves the icon unset and Skin looks it up by the id's name. The other values stand for
    // pictures that depend on the selection, on the slot within a range or on a HUD button, so
    // GetUserInputInfo computes them on each call instead of storing a brush in the table.
    enum Enum : int { None, Skin, ScreenShotButton, GroupMove, LaunchAll, DockAll, SquadDock, SquadLaunch };
};

// One entry of the table, shared by every id from first to last. The texts are string ids, not
// display text; they go through Text() only when the card is painted.
struct ActionRow {
    // Both ends are included, so a row for a single action repeats its id in first and last. The
    // ids of a range must be consecutive, because the position within it is found by subtracting
    // first.
    int first;
    int last;
    // With null here Paint draws no header, even if the row has an icon.
    const Char* name;
    // Null leaves the description block out, and so does a string id whose text turns out to be
    // empty.
    const Char* description;
    // Null has a different effect for each role in PaintMappings: a primary action still shows its
    // keys in a line without a label, while a secondary action shows nothing at all.
    const Char* mappingLabel;
    // Paint needs both icon and name for the header. The rows with None also have a null name and
    // description, so their cards consist of state lines and key lines.
    Icon::Enum icon;
    // The label belongs to the first id of the range only.
    bool labelOnFirstOnly;
};

// Searched from top to bottom, and the first row whose range holds the id wins, so ranges must not
// overlap unless the earlier row is meant to take precedence. An action that needs only a key
// label still needs a row, since GetUserInputInfo fills in the id only when it finds one.
// ActionToggleScuttle is absent because its texts depend on the selected target and come from
// ScuttleRow.
const ActionRow kActionRows[] = {
    {ID::ActionIncreaseGameSpeed, ID::ActionIncreaseGameSpeed, u"IDS_INFOCARD_INCREASEGAMESPEED_NAME", u"IDS_INFOCARD_INCREASEGAMESPEED_DESC", nullptr, Icon::Skin, false},
    {ID::ActionDecreaseGameSpeed, ID::ActionDecreaseGameSpeed, u"IDS_INFOCARD_DECREASEGAMESPEED_NAME", u"IDS_INFOCARD_DECREASEGAMESPEED_DESC", nullptr, Icon::Skin, false},
    {ID::ActionOpenGameMenuScreen, ID::ActionOpenGameMenuScreen, u"IDS_INFOCARD_OPENESCAPEMENUSCREEN_NAME", u"IDS_INFOCARD_OPENESCAPEMENUSCREEN_DESC", nullptr, Icon::Skin, false},
    {ID::ActionOpenPlayerScreen, ID::ActionOpenPlayerScreen, u"IDS_INFOCARD_OPENPLAYERSCREEN_NAME", u"IDS_INFOCARD_OPENPLAYERSCREEN_DESC", nullptr, Icon::Skin, false},
    {ID::ActionOpenResearchScreen, ID::ActionOpenResearchScreen, u"IDS_INFOCARD_OPENRESEARCHSCREEN_NAME", u"IDS_INFOCARD_OPENRESEARCHSCREEN_DESC", nullptr, Icon::Skin, false},
    {ID::ActionOpenNPCScreen, ID::ActionOpenNPCScreen, u"IDS_INFOCARD_OPENNPCSCREEN_NAME", u"IDS_INFOCARD_OPENNPCSCREEN_DESC", nullptr, Icon::Skin, false},
    {ID::ActionOpenRelationshipsScreen, ID::ActionOpenRelationshipsScreen, u"IDS_INFOCARD_OPENRELATIONSHIPSSCREEN_NAME", u"IDS_INFOCARD_OPENRELATIONSHIPSSCREEN_DESC", nullptr, Icon::Skin, false},
    {ID::ActionCameraToggleScreenShotMode, ID::ActionCameraToggleScreenShotMode, u"IDS_INFOCARD_TOGGLESCREENSHOTMODE_NAME", u"IDS_INFOCARD_TOGGLESCREENSHOTMODE_DESC", nullptr, Icon::ScreenShotButton, false},
    {ID::ActionCameraToggleZoomToCursor, ID::ActionCameraToggleZoomToCursor, u"IDS_INFOCARD_CAMERATOGGLEZOOMTOCURSOR_NAME", u"IDS_INFOCARD_CAMERATOGGLEZOOMTOCURSOR_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEZOOMTOCURSOR", Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_OPENMANAGESQUADRONS, ID::ACTION_CAPITALSHIP_OPENMANAGESQUADRONS, u"IDS_INFOCARD_OPENSQUADRONMANAGEMENT_NAME", u"IDS_INFOCARD_OPENSQUADRONMANAGEMENT_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_MANAGESQUADRONS", Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_CLOSEMANAGESQUADRONS, ID::ACTION_CAPITALSHIP_CLOSEMANAGESQUADRONS, u"IDS_INFOCARD_CLOSESQUADRONMANAGEMENT_NAME", u"IDS_INFOCARD_CLOSESQUADRONMANAGEMENT_DESC", nullptr, Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_OPENMANAGEINTERNALS, ID::ACTION_CAPITALSHIP_OPENMANAGEINTERNALS, u"IDS_INFOCARD_CAPITALSHIPOPENCAPITALABILITYMANAGEMENT_NAME", u"IDS_INFOCARD_CAPITALSHIPOPENCAPITALABILITYMANAGEMENT_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_MANAGEINTERNALS", Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_CLOSEMANAGEINTERNALS, ID::ACTION_CAPITALSHIP_CLOSEMANAGEINTERNALS, u"IDS_INFOCARD_CAPITALSHIPCLOSECAPITALABILITYMANAGEMENT_NAME", u"IDS_INFOCARD_CAPITALSHIPCLOSECAPITALABILITYMANAGEMENT_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_OPENMANAGETACTICS, ID::ACTION_CAPITALSHIP_OPENMANAGETACTICS, u"IDS_INFOCARD_CAPITALSHIPOPENMANAGETACTICS_NAME", u"IDS_INFOCARD_CAPITALSHIPOPENMANAGETACTICS_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_MANAGETACTICS", Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_CLOSEMANAGETACTICS, ID::ACTION_CAPITALSHIP_CLOSEMANAGETACTICS, u"IDS_INFOCARD_CAPITALSHIPCLOSECAPITALABILITYMANAGEMENT_NAME", u"IDS_INFOCARD_CAPITALSHIPCLOSECAPITALABILITYMANAGEMENT_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ACTION_TITAN_OPENMANAGEINTERNALS, ID::ACTION_TITAN_OPENMANAGEINTERNALS, u"IDS_INFOCARD_TITANOPENCAPITALABILITYMANAGEMENT_NAME", u"IDS_INFOCARD_TITANOPENCAPITALABILITYMANAGEMENT_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_MANAGEINTERNALS", Icon::Skin, false},
    {ID::ACTION_TITAN_CLOSEMANAGEINTERNALS, ID::ACTION_TITAN_CLOSEMANAGEINTERNALS, u"IDS_INFOCARD_TITANCLOSECAPITALABILITYMANAGEMENT_NAME", u"IDS_INFOCARD_TITANCLOSECAPITALABILITYMANAGEMENT_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ActionOpenRenameWindow, ID::ActionOpenRenameWindow, u"IDS_INFOCARD_OPENRENAMEWINDOW_NAME", u"IDS_INFOCARD_OPENRENAMEWINDOW_DESC", nullptr, Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_ATTACK, ID::ACTION_CAPITALSHIP_ATTACK, u"IDS_INFOCARD_CAPITALSHIPATTACK_NAME", u"IDS_INFOCARD_CAPITALSHIPATTACK_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_ATTACK", Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE, ID::ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE, u"IDS_INFOCARD_CAPITALSHIPCHANGEAUTOATTACKRANGE_NAME", u"IDS_INFOCARD_CAPITALSHIPCHANGEAUTOATTACKRANGE_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_CHANGEAUTOATTACKRANGE", Icon::Skin, false},
    {ID::ACTION_FLEET_CHANGECOHESIONRANGE, ID::ACTION_FLEET_CHANGECOHESIONRANGE, u"IDS_INFOCARD_CAPITALSHIPCHANGECOHESIONRANGE_NAME", u"IDS_INFOCARD_CAPITALSHIPCHANGECOHESIONRANGE_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_CHANGECOHESIONRANGE", Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK, ID::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEAUTOATTACK", Icon::None, false},
    {ID::ACTION_CAPITALSHIP_TOGGLEAUTOSQUADBUILD, ID::ACTION_CAPITALSHIP_TOGGLEAUTOSQUADBUILD, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEAUTOSQUADBUILD", Icon::None, false},
    {ID::ACTION_CAPITALSHIP_MOVE, ID::ACTION_CAPITALSHIP_MOVE, u"IDS_INFOCARD_CAPITALSHIPMOVE_NAME", u"IDS_INFOCARD_CAPITALSHIPMOVE_DESCRIPTION", nullptr, Icon::GroupMove, false},
    {ID::ActionToggleAutoJoinFleet, ID::ActionToggleAutoJoinFleet, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEAUTOJOINFLEET", Icon::None, false},
    {ID::ActionToggleGroupHyperspaceShortCut, ID::ActionToggleGroupHyperspaceShortCut, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEGROUPHYPERSPACE", Icon::None, false},
    {ID::ActionCreateFleet, ID::ActionCreateFleet, u"IDS_InfoCardCreateFleetName", u"IDS_InfoCardCreateFleetDescription", nullptr, Icon::Skin, false},
    {ID::ActionDisbandFleet, ID::ActionDisbandFleet, u"IDS_InfoCardDisbandFleetName", u"IDS_InfoCardDisbandFleetDescription", nullptr, Icon::Skin, false},
    {ID::ActionRetreat, ID::ActionRetreat, u"IDS_InfoCardRetreatName", u"IDS_InfoCardRetreatDescription", nullptr, Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_STOP, ID::ACTION_CAPITALSHIP_STOP, u"IDS_INFOCARD_CAPITALSHIPSTOP_NAME", u"IDS_INFOCARD_CAPITALSHIPSTOP_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_ABILITY_0, ID::ACTION_CAPITALSHIP_ABILITY_4, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_ABILITY", Icon::None, false},
    {ID::ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_0, ID::ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_4, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEABILITYAUTOCAST", Icon::None, false},
    {ID::ActionSquadOwnerBuild0, ID::ActionSquadOwnerBuild3, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDSQUAD", Icon::None, false},
    {ID::ActionSquadOwnerRemove0, ID::ActionSquadOwnerRemove3, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_REMOVESQUAD", Icon::None, false},
    {ID::ActionSquadOwnerLaunchAll0, ID::ActionSquadOwnerLaunchAll3, u"IDS_INFOCARD_SQUADOWNERLAUNCHALL_NAME", u"IDS_INFOCARD_SQUADOWNERLAUNCHALL_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_LAUNCHALLSQUADS", Icon::LaunchAll, true},
    {ID::ActionSquadOwnerDockAll0, ID::ActionSquadOwnerDockAll3, u"IDS_INFOCARD_SQUADOWNERDOCKALL_NAME", u"IDS_INFOCARD_SQUADOWNERDOCKALL_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_DOCKALLSQUADS", Icon::DockAll, true},
    {ID::ActionSquadDock, ID::ActionSquadDock, u"IDS_INFOCARD_SQUADDOCK_NAME", u"IDS_INFOCARD_SQUADDOCK_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_DOCK", Icon::SquadDock, false},
    {ID::ActionSquadLaunch, ID::ActionSquadLaunch, u"IDS_INFOCARD_SQUADLAUNCH_NAME", u"IDS_INFOCARD_SQUADLAUNCH_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_LAUNCH", Icon::SquadLaunch, false},
    {ID::ACTION_CAPITALSHIP_TOGGLEAUTOSPENDABILITYPOINTS, ID::ACTION_CAPITALSHIP_TOGGLEAUTOSPENDABILITYPOINTS, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEAUTOABILITYUPGRADE", Icon::None, false},
    {ID::ACTION_CAPITALSHIP_PURCHASENEXTLEVEL, ID::ACTION_CAPITALSHIP_PURCHASENEXTLEVEL, u"IDS_INFOCARD_CAPITALSHIPPURCHASENEXTLEVEL_NAME", u"IDS_INFOCARD_CAPITALSHIPPURCHASENEXTLEVEL_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_PURCHASENEXTCAPITALSHIPLEVEL", Icon::Skin, false},
    {ID::ACTION_CAPITALSHIP_CANCELPURCHASENEXTLEVEL, ID::ACTION_CAPITALSHIP_CANCELPURCHASENEXTLEVEL, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELPURCHASENEXTCAPITALSHIPLEVEL", Icon::None, false},
    {ID::ACTION_PLANET_OPENTITANMANAGEMENT, ID::ACTION_PLANET_OPENTITANMANAGEMENT, u"IDS_INFOCARD_PLANETOPENTITANMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETOPENTITANMANAGEMENT_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ACTION_PLANET_CLOSETITANMANAGEMENT, ID::ACTION_PLANET_CLOSETITANMANAGEMENT, u"IDS_INFOCARD_PLANETCLOSECAPITALSHIPMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETCLOSECAPITALSHIPMANAGEMENT_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ActionTitanBuildUpgrade0, ID::ActionTitanBuildUpgrade9, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDTITANUPGRADE", Icon::None, false},
    {ID::ACTION_PLANET_OPENCAPITALSHIPMANAGEMENT, ID::ACTION_PLANET_OPENCAPITALSHIPMANAGEMENT, u"IDS_INFOCARD_PLANETOPENCAPITALSHIPMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETOPENCAPITALSHIPMANAGEMENT_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ACTION_PLANET_CLOSECAPITALSHIPMANAGEMENT, ID::ACTION_PLANET_CLOSECAPITALSHIPMANAGEMENT, u"IDS_INFOCARD_PLANETCLOSECAPITALSHIPMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETCLOSECAPITALSHIPMANAGEMENT_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ACTION_PLANET_OPENFRIGATEMANAGEMENT0, ID::ACTION_PLANET_OPENFRIGATEMANAGEMENT0, u"IDS_INFOCARD_PLANETOPENFRIGATEMANAGEMENT0_NAME", u"IDS_INFOCARD_PLANETOPENFRIGATEMANAGEMENT0_DESC", nullptr, Icon::Skin, false},
    {ID::ACTION_PLANET_CLOSEFRIGATEMANAGEMENT0, ID::ACTION_PLANET_CLOSEFRIGATEMANAGEMENT0, u"IDS_INFOCARD_PLANETCLOSEFRIGATEMANAGEMENT0_NAME", u"IDS_INFOCARD_PLANETCLOSEFRIGATEMANAGEMENT0_DESC", nullptr, Icon::Skin, false},
    {ID::ACTION_PLANET_OPENFRIGATEMANAGEMENT1, ID::ACTION_PLANET_OPENFRIGATEMANAGEMENT1, u"IDS_INFOCARD_PLANETOPENFRIGATEMANAGEMENT1_NAME", u"IDS_INFOCARD_PLANETOPENFRIGATEMANAGEMENT1_DESC", nullptr, Icon::Skin, false},
    {ID::ACTION_PLANET_CLOSEFRIGATEMANAGEMENT1, ID::ACTION_PLANET_CLOSEFRIGATEMANAGEMENT1, u"IDS_INFOCARD_PLANETCLOSEFRIGATEMANAGEMENT1_NAME", u"IDS_INFOCARD_PLANETCLOSEFRIGATEMANAGEMENT1_DESC", nullptr, Icon::Skin, false},
    {ID::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0, ID::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0, u"IDS_INFOCARD_PLANETOPENORBITMODULEMANAGEMENT0_NAME", u"IDS_INFOCARD_PLANETOPENORBITMODULEMANAGEMENT0_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT0, ID::ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT0, u"IDS_INFOCARD_PLANETCLOSEORBITMODULEMANAGEMENT0_NAME", u"IDS_INFOCARD_PLANETCLOSEORBITMODULEMANAGEMENT0_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1, ID::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1, u"IDS_INFOCARD_PLANETOPENORBITMODULEMANAGEMENT1_NAME", u"IDS_INFOCARD_PLANETOPENORBITMODULEMANAGEMENT1_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT1, ID::ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT1, u"IDS_INFOCARD_PLANETCLOSEORBITMODULEMANAGEMENT1_NAME", u"IDS_INFOCARD_PLANETCLOSEORBITMODULEMANAGEMENT1_DESCRIPTION", nullptr, Icon::Skin, false},
    {ID::ACTION_PLANET_BUILD_TITAN_0, ID::ACTION_PLANET_BUILD_TITAN_9, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDTITAN", Icon::None, false},
    {ID::ACTION_PLANET_CANCELBUILD_TITAN_0, ID::ACTION_PLANET_CANCELBUILD_TITAN_9, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDTITAN", Icon::None, false},
    {ID::ACTION_PLANET_BUILD_CAPITALSHIP_0, ID::ACTION_PLANET_BUILD_CAPITALSHIP_9, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDCAPITALSHIP", Icon::None, false},
    {ID::ACTION_PLANET_CANCELBUILD_CAPITALSHIP_0, ID::ACTION_PLANET_CANCELBUILD_CAPITALSHIP_9, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDCAPITALSHIP", Icon::None, false},
    {ID::ACTION_PLANET_BUILD_FRIGATE_0, ID::ACTION_PLANET_BUILD_FRIGATE_9, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDFRIGATE", Icon::None, false},
    {ID::ACTION_PLANET_CANCELBUILD_FRIGATE_0, ID::ACTION_PLANET_CANCELBUILD_FRIGATE_9, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDFRIGATE", Icon::None, false},
    {ID::ActionPlanetBuildPlanetModule0, ID::ActionPlanetBuildPlanetModule19, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDPLANETMODULE", Icon::None, false},
    {ID::ActionPlanetCancelBuildPlanetModule0, ID::ActionPlanetCancelBuildPlanetModule19, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDPLANETMODULE", Icon::None, false},
    {ID::ActionPlanetOpenUpgradeManagement, ID::ActionPlanetOpenUpgradeManagement, u"IDS_INFOCARD_PLANETOPENUPGRADEMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETOPENUPGRADEMANAGEMENT_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETOPENUPGRADEMANAGEMENT", Icon::Skin, false},
    {ID::ActionPlanetCloseUpgradeManagement, ID::ActionPlanetCloseUpgradeManagement, u"IDS_INFOCARD_PLANETCLOSEUPGRADEMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETCLOSEUPGRADEMANAGEMENT_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETCLOSEUPGRADEMANAGEMENT", Icon::Skin, false},
    {ID::ActionPlanetUpgradePopulation, ID::ActionPlanetUpgradePopulation, u"IDS_INFOCARD_PLANETUPGRADEPOPULATION_NAME", u"IDS_INFOCARD_PLANETUPGRADEPOPULATION_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE", Icon::Skin, false},
    {ID::ActionPlanetUpgradeInfrastructure, ID::ActionPlanetUpgradeInfrastructure, u"IDS_INFOCARD_PLANETUPGRADEINFRASTRUCTURE_NAME", u"IDS_INFOCARD_PLANETUPGRADEINFRASTRUCTURE_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE", Icon::Skin, false},
    {ID::ActionPlanetUpgradeCivilianModules, ID::ActionPlanetUpgradeCivilianModules, u"IDS_INFOCARD_PLANETUPGRADECIVILIANMODULES_NAME", u"IDS_INFOCARD_PLANETUPGRADECIVILIANMODULES_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE", Icon::Skin, false},
    {ID::ActionPlanetUpgradeTacticalModules, ID::ActionPlanetUpgradeTacticalModules, u"IDS_INFOCARD_PLANETUPGRADETACTICALMODULES_NAME", u"IDS_INFOCARD_PLANETUPGRADETACTICALMODULES_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE", Icon::Skin, false},
    {ID::ActionPlanetUpgradeHome, ID::ActionPlanetUpgradeHome, u"IDS_INFOCARD_PLANETUPGRADEHOME_NAME", u"IDS_INFOCARD_PLANETUPGRADEHOME_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE", Icon::Skin, false},
    {ID::ActionPlanetUpgradeArtifactLevel, ID::ActionPlanetUpgradeArtifactLevel, u"IDS_INFOCARD_PLANETUPGRADEARTIFACTLEVEL_NAME", u"IDS_INFOCARD_PLANETUPGRADEARTIFACTLEVEL_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE", Icon::Skin, false},
    {ID::ActionPlanetUpgradeSocial, ID::ActionPlanetUpgradeSocial, u"IDS_INFOCARD_PLANETUPGRADESOCIAL_NAME", u"IDS_INFOCARD_PLANETUPGRADESOCIAL_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE", Icon::Skin, false},
    {ID::ActionPlanetUpgradeIndustry, ID::ActionPlanetUpgradeIndustry, u"IDS_INFOCARD_PLANETUPGRADEINDUSTRY_NAME", u"IDS_INFOCARD_PLANETUPGRADEINDUSTRY_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE", Icon::Skin, false},
    {ID::ActionPlanetUpgradeSmuggler, ID::ActionPlanetUpgradeSmuggler, u"IDS_INFOCARD_PLANETUPGRADESMUGGLER_NAME", u"IDS_INFOCARD_PLANETUPGRADESMUGGLER_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE", Icon::Skin, false},
    {ID::ActionPlanetCancelUpgradePopulation, ID::ActionPlanetCancelUpgradeSmuggler, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_PLANETCANCELUPGRADE", Icon::None, false},
    {ID::ActionBuildResourceAsteroidExtractor, ID::ActionBuildResourceAsteroidExtractor, u"IDS_INFOCARD_BUILDRESOURCEASTEROIDEXTRACTOR_NAME", u"IDS_INFOCARD_BUILDRESOURCEASTEROIDEXTRACTOR_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_BUILDRESOURCEASTEROIDEXTRACTOR", Icon::Skin, false},
    {ID::ActionCancelBuildResourceAsteroidExtractor, ID::ActionCancelBuildResourceAsteroidExtractor, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDRESOURCEASTEROIDEXTRACTOR", Icon::None, false},
    {ID::ActionToggleIsAutoPlaceModuleActive, ID::ActionToggleIsAutoPlaceModuleActive, u"IDS_INFOCARD_TOGGLEISAUTOPLACEMODULEACTIVE_NAME", u"IDS_INFOCARD_TOGGLEISAUTOPLACEMODULEACTIVE_DESC", nullptr, Icon::Skin, false},
    {ID::ActionToggleEmpireWindowStacked, ID::ActionToggleEmpireWindowStacked, u"IDS_INFOCARD_TOGGLEEMPIREWINDOWSTACKED_NAME", u"IDS_INFOCARD_TOGGLEEMPIREWINDOWSTACKED_DESC", nullptr, Icon::Skin, false},
    {ID::ActionPing, ID::ActionPing, u"IDS_INFOCARD_PING_NAME", u"IDS_INFOCARD_PING_DESC", nullptr, Icon::Skin, false},
    {ID::ActionPingAllyAttack, ID::ActionPingAllyAttack, u"IDS_INFOCARD_ACTIONICONPINGALLYATTACK_NAME", u"IDS_INFOCARD_ACTIONICONPINGALLYATTACK_DESC", nullptr, Icon::Skin, false},
    {ID::ActionPingAllyDefend, ID::ActionPingAllyDefend, u"IDS_INFOCARD_ACTIONICONPINGALLYDEFEND_NAME", u"IDS_INFOCARD_ACTIONICONPINGALLYDEFEND_DESC", nullptr, Icon::Skin, false},
    {ID::ActionPingAllyStop, ID::ActionPingAllyStop, u"IDS_INFOCARD_ACTIONICONPINGALLYSTOP_NAME", u"IDS_INFOCARD_ACTIONICONPINGALLYSTOP_DESC", nullptr, Icon::Skin, false},
    {ID::ActionSetRallyPoint, ID::ActionSetRallyPoint, u"IDS_INFOCARD_SETRALLYPOINT_NAME", u"IDS_INFOCARD_SETRALLYPOINT_DESC", nullptr, Icon::Skin, false},
    {ID::ActionClearRallyPoint, ID::ActionClearRallyPoint, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CLEARRALLYPOINT", Icon::None, false},
    {ID::ActionStarBaseOpenUpgradeManagement, ID::ActionStarBaseOpenUpgradeManagement, u"IDS_INFOCARD_STARBASEOPENUPGRADEMANAGEMENT_NAME", u"IDS_INFOCARD_STARBASEOPENUPGRADEMANAGEMENT_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_STARBASEOPENUPGRADEMANAGEMENT", Icon::Skin, false},
    {ID::ActionStarBaseCloseUpgradeManagement, ID::ActionStarBaseCloseUpgradeManagement, u"IDS_INFOCARD_STARBASECLOSEUPGRADEMANAGEMENT_NAME", u"IDS_INFOCARD_STARBASECLOSEUPGRADEMANAGEMENT_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_STARBASECLOSEUPGRADEMANAGEMENT", Icon::Skin, false},
    {ID::ActionStarBaseBuildUpgrade0, ID::ActionStarBaseBuildUpgrade9, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDSTARBASEUPGRADE", Icon::None, false},
    {ID::ActionStarBaseCancelBuildUpgrade0, ID::ActionStarBaseCancelBuildUpgrade9, nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDSTARBASEUPGRADE", Icon::None, false},

};

// The user action type of scuttling in the selection's queries.
constexpr int kScuttleActionType = 16;

// Finds a boolean setting by comparing its name with each key name in turn. An unknown name gives
// the same false as a setting that is off, so a misspelt name shows up as a toggle that always
// reads as off and not as an error.
bool GetSetting(const Char* name) {
    // Without settings each toggle reads as off, which also makes PaintMappings draw nothing.
    if (g_Settings == nullptr) return false;
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        const Char* key = Settings::GetKeyName(i);
        // A slot without a key name is skipped before the comparison. The index at which the name
        // matches is the same index that GetBool reads, so the two must use one numbering.
        if (key != nullptr && StringLibrary::Compare(key, name) == 0) return g_Settings->GetBool(i);
    }
    return false;
}

// Follows the chain from the planet to its owner's index, to the player entity, to its player part
// and at last to the research modifier. Each step tolerates a missing predecessor, so an unowned
// planet, an absent game or an entity without a player part ends in false and the ordinary scuttle
// wording.
bool OwnerStripsPlanets(const Entity* planet) {
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(planet);
    // An index of -1 means that nobody owns the planet, and it must not reach GetPlayer.
    const Entity* owner = players != nullptr && index != -1 ? players->GetPlayer(index) : nullptr;
    const IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
    return player != nullptr &&
           player->GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::StripPlanetsOnScuttle];
}

// The brush is keyed by the text of the id and not by its number, so renumbering the ids leaves
// the icons alone, while a changed name in ToString leads to a different lookup.
Brush* SkinIcon(int id) { return GetUserInputIconBrush(UserInputID::ToString(id)); }

// Builds the row for scuttling, whose wording has three forms: a planet whose owner strips
// planets, any other planet, and everything else. The id and icon are the same in all three, so
// they are set before the cases split.
UserInputInfo ScuttleRow() {
    UserInputInfo info;
    info.userInputId = ID::ActionToggleScuttle;
    info.icon = SkinIcon(ID::ActionToggleScuttle);
    // The target may be null when nothing in the selection can take the action. The planet test is
    // then skipped and the general wording at the end is used, so the card still has a name and a
    // description.
    const Entity* target = g_Selection.GetActionEntity(kScuttleActionType);
    if (target != nullptr && target->GetIPlanetPtr() != nullptr) {
        // The owner's research decides here, not that of the player looking at the card: the index
        // comes from the planet itself.
        if (OwnerStripsPlanets(target)) {
            info.nameStringId = u"IDS_INFOCARD_TOGGLESTRIPTOTHECOREPLANET_NAME";
            info.descriptionStringId = u"IDS_INFOCARD_TOGGLESTRIPTOTHECOREPLANET_DESC";
            info.mappingLabelStringId = u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLESTRIPTOTHECOREPLANET";
        } else {
            info.nameStringId = u"IDS_INFOCARD_TOGGLESCUTTLEPLANET_NAME";
            info.descriptionStringId = u"IDS_INFOCARD_TOGGLESCUTTLEPLANET_DESC";
            info.mappingLabelStringId = u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLESCUTTLEPLANET";
        }
        return info;
    }
    info.nameStringId = u"IDS_INFOCARD_TOGGLESCUTTLE_NAME";
    info.descriptionStringId = u"IDS_INFOCARD_TOGGLESCUTTLE_DESC";
    info.mappingLabelStringId = u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLESCUTTLE";
    return info;
}

}  // namespace

// Tells whether there is any key text to show, which lets PaintMappings choose between its bound
// and unbound lines. An id outside 0 to kCount - 1 counts as unbound and never reaches the input
// system; null and empty text count as unbound too.
bool UserInputInfo::HasMapping() const {
    if (userInputId < 0 || userInputId >= UserInputID::kCount) return false;
    // Working buffer for GetMappingsText. The returned pointer is examined while this buffer is
    // still in scope.
    FixedString<256> text;
    const Char* shown = g_UserInputSystem.GetMappingsText(text, userInputId);
    return shown != nullptr && shown[0] != 0;
}

// Gives an empty string info when there is no label. PaintMappings tests mappingLabelStringId
// before each call, so the empty result does not end up in its formatted lines.
InfoCardStringInfo UserInputInfo::GetMappingLabelInfo(float alpha) const {
    if (mappingLabelStringId == nullptr) return InfoCardStringInfo();
    return InfoCardStringInfo(Text(mappingLabelStringId), Hud(&HUDColor::normal, alpha));
}

// Turns the bound keys into highlighted text. An invalid id or a null result becomes an empty
// string, so the result can be put into a format string without a check; a caller that wants other
// wording for an unbound action must ask HasMapping first.
InfoCardStringInfo UserInputInfo::GetMappingInfo(float alpha) const {
    FixedString<256> text;
    const Char* shown = userInputId >= 0 && userInputId < UserInputID::kCount
                            ? g_UserInputSystem.GetMappingsText(text, userInputId)
                            : u"";
    return InfoCardStringInfo(shown != nullptr ? shown : u"", Hud(&HUDColor::highlight, alpha));
}

// Resolves an id in a fixed order: range check, scuttling, the finder's select actions, then the
// table. If nothing matches, the caller gets an untouched UserInputInfo whose userInputId is not
// the id that was asked for, so a later HasMapping tests the default value and not the requested
// action.
UserInputInfo GetUserInputInfo(int userInputId) {
    UserInputInfo info;
    // Both limits are themselves accepted: ActionIncreaseGameSpeed and 357 go on to the lookups,
    // while 358 returns at once. An action numbered above this limit would get no row even if the
    // table had one.
    if (userInputId < ID::ActionIncreaseGameSpeed || userInputId > 357) return info;
    // Has to come before the table search, which holds no row for this id and would return an
    // untouched result.
    if (userInputId == ID::ActionToggleScuttle) return ScuttleRow();
    // The finder's select actions have no row of their own; their cards still list the keys
    // bound to them, so their row is the id alone.
    if (userInputId >= ID::SelectOwnedColonyShips && userInputId <= ID::SelectPlanetsWithArtifacts) {
        info.userInputId = userInputId;
        return info;
    }
    // The loop variable is a reference into the constant table, so a row is not copied, and the
    // function returns from within the loop at the first match.
    for (const ActionRow& row : kActionRows) {
        if (userInputId < row.first || userInputId > row.last) continue;
        // The requested id is stored, not row.first, so that each member of a range shows its own
        // keys. ACTION_CAPITALSHIP_ABILITY_3, for example, takes the label of the ability row but
        // the mapping of ability 3.
        info.userInputId = userInputId;
        info.nameStringId = row.name;
        info.descriptionStringId = row.description;
        // The condition groups as (!labelOnFirstOnly || id == first). In the launch-all row
        // ActionSquadOwnerLaunchAll0 therefore keeps the label and ActionSquadOwnerLaunchAll1 to 3
        // get null. For those three PaintMappings uses the line without a label if a key is bound,
        // and writes nothing for them if none is.
        info.mappingLabelStringId = !row.labelOnFirstOnly || userInputId == row.first ? row.mappingLabel : nullptr;
        switch (row.icon) {
            case Icon::Skin: info.icon = SkinIcon(userInputId); break;
            // The picture follows the move state of the current selection, so it can differ
            // between two calls with the same id.
            case Icon::GroupMove: info.icon = GetGroupMoveStateBrush(UserActionSystem::GetSelectionFlagState()); break;
            // The offset in the range is the squad slot: ActionSquadOwnerLaunchAll2 in a row that
            // starts at ActionSquadOwnerLaunchAll0 gives slot 2. The dock-all case below works in
            // the same way.
            case Icon::LaunchAll: info.icon = GetLaunchAllSquadsIcon(userInputId - row.first); break;
            case Icon::DockAll: info.icon = GetDockAllSquadsIcon(userInputId - row.first); break;
            case Icon::SquadDock:
            case Icon::SquadLaunch: {
                // Docking and launching share this case and differ only in the flag passed to
                // SquadIcon. With no squad selected the icon is null, and since Paint wants icon
                // and name together, the card then loses its whole header and not just the
                // picture.
                Entity* squad = g_Selection.GetActionEntity(UserActionType::Squad);
                info.icon = squad != nullptr ? SquadIcon(squad, row.icon == Icon::SquadLaunch) : nullptr;
                break;
            }
            // The picture the top bar's screenshot-mode button shows now.
            case Icon::ScreenShotButton: {
                // The HUD or its top window may not exist. The icon is then null and the header is
                // left out, while the screenshot-mode status line is still painted.
                TopWindow* top = g_HUD != nullptr ? g_HUD->GetTopWindow() : nullptr;
                info.icon = top != nullptr ? top->screenShotModeButton.GetCurrentBrush() : nullptr;
                break;
            }
            // Icon::None ends up here and leaves the icon as UserInputInfo initialised it.
            default: break;
        }
        return info;
    }
    return info;
}

// Writes the on or off line for an action that switches a setting. It tests the card's own
// userInputId and not a table row, so it also works for toggles such as ActionToggleShowNames that
// have no entry in kActionRows.
void UserInputInfoCard::PaintSettingToggle() {
    // The setting names must match the key names in Settings exactly as Compare sees them, because
    // GetSetting reports an unknown name as off. The actions and settings are paired by hand:
    // ActionToggleTeamColors, for example, reads ShowTeamColors.
    static const struct {
        int id;
        const Char* setting;
    } kToggles[] = {
        {ID::ActionToggleShowInfoCards, u"ShowInfoCards"},
        {ID::ActionToggleIsAutoPlaceModuleActive, u"IsAutoPlaceModuleActive"},
        {ID::ActionToggleShowConnections, u"ShowConnections"},
        {ID::ActionToggleShowNames, u"ShowNames"},
        {ID::ActionToggleEmpireWindowStacked, u"IsEmpireWindowStacked"},
        {ID::ActionToggleShowMainViewIcons, u"ShowMainViewIcons"},
        {ID::ActionToggleTeamColors, u"ShowTeamColors"},
    };
    for (const auto& toggle : kToggles) {
        if (toggle.id != userInputId) continue;
        const Char* state = GetSetting(toggle.setting) ? u"IDS_INFOCARD_STRINGINFO_SETTINGON"
                                                       : u"IDS_INFOCARD_STRINGINFO_SETTINGOFF";
        Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_SETTINGVALUE",
                                                          Value(Text(state), Hud(&HUDColor::highlight, alpha))));
        // The gap belongs to the matching toggle. Placed after the loop it would add blank space
        // to the card of every other action.
        InfoCard::AddCategoryGap(*context);
        return;
    }
}

// The cards for zooming in and out also list the keys of the three instant zoom actions, one tip
// per line. Other actions return before anything is drawn, so Paint can call this without a
// condition.
void UserInputInfoCard::PaintCameraZoomTips() {
    if (userInputId != ID::ActionCameraZoomIn && userInputId != ID::ActionCameraZoomOut) return;
    static const Char* const kTips[] = {u"IDS_INFOCARD_CAMERAZOOM_TIP_ZOOMINSTANT0",
                                        u"IDS_INFOCARD_CAMERAZOOM_TIP_ZOOMINSTANT1",
                                        u"IDS_INFOCARD_CAMERAZOOM_TIP_ZOOMINSTANT2"};
    // Paired with kTips by position, and the loop runs to a literal 3. A further zoom action needs
    // an entry in both arrays and a higher loop limit.
    static const int kInputs[] = {ID::ActionCameraZoomInstant0, ID::ActionCameraZoomInstant1,
                                  ID::ActionCameraZoomInstant2};
    for (int i = 0; i < 3; ++i) {
        // Filled in by hand because the instant zoom actions have no row in the table, and a
        // lookup would return a result without their id. GetMappingInfo reads nothing but
        // userInputId, so the other fields can stay at their defaults.
        UserInputInfo instant;
        instant.userInputId = kInputs[i];
        Line(*context, InfoCardStringInfo::FormatStringID(kTips[i], instant.GetMappingInfo(alpha)));
    }
    InfoCard::AddCategoryGap(*context);
}

// Writes up to two lines, one for the primary and one for the secondary action. The primary has
// four outcomes: bound with a label, bound without one, unbound with a label (the empty-mapping
// line) and unbound without one (no line). The secondary is drawn only if it has a label.
void UserInputInfoCard::PaintMappings() {
    // With ShowUserInputOnInfoCards off nothing is added to the card, not even the closing gap.
    // Since GetSetting returns false when settings are absent, the keys are hidden in that case as
    // well.
    if (context == nullptr || userInputId == -1 || !GetSetting(u"ShowUserInputOnInfoCards")) return;
    const UserInputInfo first = GetUserInputInfo(userInputId);
    // The secondary id needs no check of its own: one outside the accepted range comes back as an
    // untouched UserInputInfo, and the label test further down decides whether it gets a line.
    const UserInputInfo second = GetUserInputInfo(secondaryUserInputId);
    if (first.HasMapping()) {
        if (first.mappingLabelStringId != nullptr) {
            Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_USERINPUT0_MAPPING",
                                                              first.GetMappingLabelInfo(alpha),
                                                              first.GetMappingInfo(alpha)));
        } else {
            Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_USERINPUT_MAPPINGWITHNOLABEL",
                                                              first.GetMappingInfo(alpha)));
        }
    } else if (first.mappingLabelStringId != nullptr) {
        // An action with a label but no key is still listed, so the player can see that it could
        // be bound.
        Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_USERINPUT0_EMPTYMAPPING",
                                                          first.GetMappingLabelInfo(alpha)));
    }
    // The label is tested before the mapping, the reverse of the primary action. A bound secondary
    // action without a label is therefore left out, as there would be nothing to tell its keys
    // from those of the primary.
    if (second.mappingLabelStringId != nullptr) {
        if (second.HasMapping()) {
            Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_USERINPUT1_MAPPING",
                                                              second.GetMappingLabelInfo(alpha),
                                                              second.GetMappingInfo(alpha)));
        } else {
            Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_USERINPUT1_EMPTYMAPPING",
                                                              second.GetMappingLabelInfo(alpha)));
        }
    }
    InfoCard::AddCategoryGap(*context);
}

// The order of the calls is the order of the blocks on the card: header, state lines, description,
// extra details, keys. Each block adds its own gap after its lines, so moving a call moves its
// spacing with it. Helpers such as PaintSettingToggle and PaintCameraZoomTips test the action
// themselves and are called for every card.
void UserInputInfoCard::Paint() {
    // An id of -1 means that the card has no action. Any other id goes on, even one without a row,
    // since the state lines below depend on the id and not on the row.
    if (context == nullptr || userInputId == -1) return;
    const UserInputInfo row = GetUserInputInfo(userInputId);
    // Both parts are required. A build or ability range with Icon::None and a null name starts
    // directly with its state lines, without an empty heading.
    if (row.icon != nullptr && row.nameStringId != nullptr) {
        InfoCard::PaintEntityHeader(*context, row.icon, Text(row.nameStringId));
        InfoCard::AddCategoryGap(*context);
    }
    const Color positive = Hud(&HUDColor::positive, alpha);
    if (userInputId == ID::ActionCameraToggleZoomToCursor) {
        // The camera's rule: the setting, inverted while Alt is held.
        const bool zoomToCursor = GetSetting(u"IsCameraZoomToCursor") != g_DirectInput.IsAltDown();
        const Char* state = zoomToCursor ? u"IDS_INFOCARD_CAMERA_ZOOMTOCURSOR_ENABLED"
                                         : u"IDS_INFOCARD_CAMERA_ZOOMTOCURSOR_DISABLED";
        Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_CAMERA_ZOOMTOCURSOR",
                                                          Value(Text(state), positive)));
        InfoCard::AddCategoryGap(*context);
    }
    if (userInputId == ID::ActionCameraToggleScreenShotMode) {
        // Absent settings count as the mode being off, so the status line appears in either case.
        const bool on = g_Settings != nullptr && g_Settings->AreOverlaysHidden();
        const Char* state = on ? u"IDS_INFOCARD_SCREENSHOTMODE_ENABLED" : u"IDS_INFOCARD_SCREENSHOTMODE_DISABLED";
        Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_SCREENSHOTMODESTATUSSTRING",
                                                          Value(Text(state), positive)));
        InfoCard::AddCategoryGap(*context);
    }
    if ((userInputId >= ID::ActionSquadOwnerLaunchAll0 && userInputId <= ID::ActionSquadOwnerLaunchAll3) ||
        (userInputId >= ID::ActionSquadOwnerDockAll0 && userInputId <= ID::ActionSquadOwnerDockAll3)) {
        // The ranges were checked above, so one comparison is enough to tell them apart, provided
        // the launch ids are numbered below the dock ids. ActionSquadOwnerLaunchAll2 gives slot 2;
        // ActionSquadOwnerDockAll1 lies above ActionSquadOwnerLaunchAll3 and gives slot 1. With
        // the two ranges in the opposite order the dock ids would yield negative slots.
        const int slot = userInputId <= ID::ActionSquadOwnerLaunchAll3 ? userInputId - ID::ActionSquadOwnerLaunchAll0
                                                                       : userInputId - ID::ActionSquadOwnerDockAll0;
        PaintSquadStatus(slot, 0);
        InfoCard::AddCategoryGap(*context);
    }
    PaintSquadBuildStatus();
    PaintAutoAttackState();
    PaintAutoSquadBuildState();
    PaintSelectionStates();
    PaintCapitalShipLevel();
    PaintMissingFactories();
    PaintPlanetUpgradePaths();
    PaintPlanetModuleSlots();
    PaintSettingToggle();
    // A path of -1 marks an action that is not a planet upgrade. The variable exists only inside
    // this statement.
    if (const int path = PlanetUpgradeInfoCard::GetPathIndexOfAction(userInputId); path != -1) {
        Entity* planet = g_Selection.GetActionEntity(UserActionType::PlanetUpgrade);
        // A planet upgrade card is expected to come with a planet in the selection, and the assert
        // reports a breach of that. The test after it still keeps the null pointer out of the
        // upgrade card if execution continues.
        ZV_ASSERT_MSG(planet != nullptr, u"planet != NULL");
        // The temporary card receives the same context, so its lines continue this card where the
        // previous block stopped.
        if (planet != nullptr) PlanetUpgradeInfoCard{context, planet, path}.Paint();
    }
    PaintStarBaseUpgradeStages();
    if (row.descriptionStringId != nullptr) {
        const Char* description = Text(row.descriptionStringId);
        // A string id can be present while its text is empty. Skipping the gap along with the text
        // avoids a hole in the card.
        if (description[0] != 0) {
            InfoCard::PaintMultiLineText(*context, description, Hud(&HUDColor::highlight, alpha));
            InfoCard::AddCategoryGap(*context);
        }
    }
    PaintCameraZoomTips();
    if (userInputId == ID::ActionToggleScuttle) {
        // The target is fetched again because the row holds only texts and an icon. ScuttleRow
        // uses the same action type, so the wording and the refund refer to the same entity.
        const Entity* target = g_Selection.GetActionEntity(kScuttleActionType);
        const IScuttle* scuttle = target != nullptr ? target->GetIScuttlePtr() : nullptr;
        // With no target, or one without a scuttle part, the refund line is dropped; the name and
        // description above come from the row and stay.
        if (scuttle != nullptr) {
            Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_REFUNDAMOUNT",
                                                              InfoCardStringInfo(scuttle->GetScuttleRefund(true),
                                                                                 true)));
            InfoCard::AddCategoryGap(*context);
        }
    }
    if (userInputId == ID::ActionOpenResearchScreen) {
        // The combat and non-combat lab counts form one block, so a single gap follows both.
        PaintResearchLabCount(ResearchField::Combat);
        PaintResearchLabCount(ResearchField::NonCombat);
        InfoCard::AddCategoryGap(*context);
    }
    PaintQueuedResearch();
    PaintRallyPoint();
    // Comes last so that the key bindings close the card, below the research and rally point
    // blocks.
    PaintMappings();
}

}  // namespace Zorv
