// The action table of the user-input card, id by id: the name, description and mapping-label
// identifiers of every action it lists, ranges of numbered actions as families, and the
// default row for every id it does not list.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/user_input_info_card.h"

namespace Zorv::Testing {
namespace {

// One expected result of GetUserInputInfo, shared by a run of consecutive ids. The ends are held
// as names, not numbers, so the table survives a renumbering of the ids as long as each run keeps
// its order.
struct ActionRow {
    // Both ends belong to the range. A single action repeats its name in first and last.
    const char16_t* first;  // the first id of the row's range, by name
    const char16_t* last;
    // Null where the card has no fixed title for the action. In this table name and description
    // are null together, and a null name also means that no icon is expected.
    const char16_t* name;
    const char16_t* description;
    // Null where no label is expected. It is independent of the name: ActionPing has a name and no
    // label, while ActionClearRallyPoint has a label and no name.
    const char16_t* mappingLabel;
};
// A range covers each id that lies between its ends in the enumeration, so an action inserted
// there later joins the row without an edit here. ACTION_CAPITALSHIP_ABILITY_0 to
// ACTION_CAPITALSHIP_ABILITY_4, for example, share one label. Where the first of a family differs,
// the family is split: ActionSquadOwnerLaunchAll0 has a mapping label, 1 to 3 have none.
// Identifiers are compared letter by letter, so the endings _DESC and _DESCRIPTION are not
// interchangeable. The order of the rows doesn't matter as long as their ranges don't overlap.
const ActionRow kActionRows[] = {
    {u"ActionIncreaseGameSpeed", u"ActionIncreaseGameSpeed", u"IDS_INFOCARD_INCREASEGAMESPEED_NAME", u"IDS_INFOCARD_INCREASEGAMESPEED_DESC", nullptr},
    {u"ActionDecreaseGameSpeed", u"ActionDecreaseGameSpeed", u"IDS_INFOCARD_DECREASEGAMESPEED_NAME", u"IDS_INFOCARD_DECREASEGAMESPEED_DESC", nullptr},
    {u"ActionOpenGameMenuScreen", u"ActionOpenGameMenuScreen", u"IDS_INFOCARD_OPENESCAPEMENUSCREEN_NAME", u"IDS_INFOCARD_OPENESCAPEMENUSCREEN_DESC", nullptr},
    {u"ActionOpenPlayerScreen", u"ActionOpenPlayerScreen", u"IDS_INFOCARD_OPENPLAYERSCREEN_NAME", u"IDS_INFOCARD_OPENPLAYERSCREEN_DESC", nullptr},
    {u"ActionOpenResearchScreen", u"ActionOpenResearchScreen", u"IDS_INFOCARD_OPENRESEARCHSCREEN_NAME", u"IDS_INFOCARD_OPENRESEARCHSCREEN_DESC", nullptr},
    {u"ActionOpenNPCScreen", u"ActionOpenNPCScreen", u"IDS_INFOCARD_OPENNPCSCREEN_NAME", u"IDS_INFOCARD_OPENNPCSCREEN_DESC", nullptr},
    {u"ActionOpenRelationshipsScreen", u"ActionOpenRelationshipsScreen", u"IDS_INFOCARD_OPENRELATIONSHIPSSCREEN_NAME", u"IDS_INFOCARD_OPENRELATIONSHIPSSCREEN_DESC", nullptr},
    {u"ActionCameraToggleScreenShotMode", u"ActionCameraToggleScreenShotMode", u"IDS_INFOCARD_TOGGLESCREENSHOTMODE_NAME", u"IDS_INFOCARD_TOGGLESCREENSHOTMODE_DESC", nullptr},
    {u"ActionCameraToggleZoomToCursor", u"ActionCameraToggleZoomToCursor", u"IDS_INFOCARD_CAMERATOGGLEZOOMTOCURSOR_NAME", u"IDS_INFOCARD_CAMERATOGGLEZOOMTOCURSOR_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEZOOMTOCURSOR"},
    {u"ACTION_CAPITALSHIP_OPENMANAGESQUADRONS", u"ACTION_CAPITALSHIP_OPENMANAGESQUADRONS", u"IDS_INFOCARD_OPENSQUADRONMANAGEMENT_NAME", u"IDS_INFOCARD_OPENSQUADRONMANAGEMENT_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_MANAGESQUADRONS"},
    {u"ACTION_CAPITALSHIP_CLOSEMANAGESQUADRONS", u"ACTION_CAPITALSHIP_CLOSEMANAGESQUADRONS", u"IDS_INFOCARD_CLOSESQUADRONMANAGEMENT_NAME", u"IDS_INFOCARD_CLOSESQUADRONMANAGEMENT_DESC", nullptr},
    {u"ACTION_CAPITALSHIP_OPENMANAGEINTERNALS", u"ACTION_CAPITALSHIP_OPENMANAGEINTERNALS", u"IDS_INFOCARD_CAPITALSHIPOPENCAPITALABILITYMANAGEMENT_NAME", u"IDS_INFOCARD_CAPITALSHIPOPENCAPITALABILITYMANAGEMENT_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_MANAGEINTERNALS"},
    {u"ACTION_CAPITALSHIP_CLOSEMANAGEINTERNALS", u"ACTION_CAPITALSHIP_CLOSEMANAGEINTERNALS", u"IDS_INFOCARD_CAPITALSHIPCLOSECAPITALABILITYMANAGEMENT_NAME", u"IDS_INFOCARD_CAPITALSHIPCLOSECAPITALABILITYMANAGEMENT_DESCRIPTION", nullptr},
    {u"ACTION_CAPITALSHIP_OPENMANAGETACTICS", u"ACTION_CAPITALSHIP_OPENMANAGETACTICS", u"IDS_INFOCARD_CAPITALSHIPOPENMANAGETACTICS_NAME", u"IDS_INFOCARD_CAPITALSHIPOPENMANAGETACTICS_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_MANAGETACTICS"},
    {u"ACTION_CAPITALSHIP_CLOSEMANAGETACTICS", u"ACTION_CAPITALSHIP_CLOSEMANAGETACTICS", u"IDS_INFOCARD_CAPITALSHIPCLOSECAPITALABILITYMANAGEMENT_NAME", u"IDS_INFOCARD_CAPITALSHIPCLOSECAPITALABILITYMANAGEMENT_DESCRIPTION", nullptr},
    {u"ACTION_TITAN_OPENMANAGEINTERNALS", u"ACTION_TITAN_OPENMANAGEINTERNALS", u"IDS_INFOCARD_TITANOPENCAPITALABILITYMANAGEMENT_NAME", u"IDS_INFOCARD_TITANOPENCAPITALABILITYMANAGEMENT_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_MANAGEINTERNALS"},
    {u"ACTION_TITAN_CLOSEMANAGEINTERNALS", u"ACTION_TITAN_CLOSEMANAGEINTERNALS", u"IDS_INFOCARD_TITANCLOSECAPITALABILITYMANAGEMENT_NAME", u"IDS_INFOCARD_TITANCLOSECAPITALABILITYMANAGEMENT_DESCRIPTION", nullptr},
    {u"ActionOpenRenameWindow", u"ActionOpenRenameWindow", u"IDS_INFOCARD_OPENRENAMEWINDOW_NAME", u"IDS_INFOCARD_OPENRENAMEWINDOW_DESC", nullptr},
    {u"ACTION_CAPITALSHIP_ATTACK", u"ACTION_CAPITALSHIP_ATTACK", u"IDS_INFOCARD_CAPITALSHIPATTACK_NAME", u"IDS_INFOCARD_CAPITALSHIPATTACK_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_ATTACK"},
    {u"ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE", u"ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE", u"IDS_INFOCARD_CAPITALSHIPCHANGEAUTOATTACKRANGE_NAME", u"IDS_INFOCARD_CAPITALSHIPCHANGEAUTOATTACKRANGE_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_CHANGEAUTOATTACKRANGE"},
    {u"ACTION_FLEET_CHANGECOHESIONRANGE", u"ACTION_FLEET_CHANGECOHESIONRANGE", u"IDS_INFOCARD_CAPITALSHIPCHANGECOHESIONRANGE_NAME", u"IDS_INFOCARD_CAPITALSHIPCHANGECOHESIONRANGE_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_CHANGECOHESIONRANGE"},
    {u"ACTION_CAPITALSHIP_TOGGLEAUTOATTACK", u"ACTION_CAPITALSHIP_TOGGLEAUTOATTACK", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEAUTOATTACK"},
    {u"ACTION_CAPITALSHIP_TOGGLEAUTOSQUADBUILD", u"ACTION_CAPITALSHIP_TOGGLEAUTOSQUADBUILD", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEAUTOSQUADBUILD"},
    {u"ACTION_CAPITALSHIP_MOVE", u"ACTION_CAPITALSHIP_MOVE", u"IDS_INFOCARD_CAPITALSHIPMOVE_NAME", u"IDS_INFOCARD_CAPITALSHIPMOVE_DESCRIPTION", nullptr},
    {u"ActionToggleAutoJoinFleet", u"ActionToggleAutoJoinFleet", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEAUTOJOINFLEET"},
    {u"ActionToggleGroupHyperspaceShortCut", u"ActionToggleGroupHyperspaceShortCut", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEGROUPHYPERSPACE"},
    {u"ActionCreateFleet", u"ActionCreateFleet", u"IDS_InfoCardCreateFleetName", u"IDS_InfoCardCreateFleetDescription", nullptr},
    {u"ActionDisbandFleet", u"ActionDisbandFleet", u"IDS_InfoCardDisbandFleetName", u"IDS_InfoCardDisbandFleetDescription", nullptr},
    {u"ActionRetreat", u"ActionRetreat", u"IDS_InfoCardRetreatName", u"IDS_InfoCardRetreatDescription", nullptr},
    {u"ACTION_CAPITALSHIP_STOP", u"ACTION_CAPITALSHIP_STOP", u"IDS_INFOCARD_CAPITALSHIPSTOP_NAME", u"IDS_INFOCARD_CAPITALSHIPSTOP_DESCRIPTION", nullptr},
    {u"ACTION_CAPITALSHIP_ABILITY_0", u"ACTION_CAPITALSHIP_ABILITY_4", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_ABILITY"},
    {u"ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_0", u"ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_4", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEABILITYAUTOCAST"},
    {u"ActionSquadOwnerBuild0", u"ActionSquadOwnerBuild3", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDSQUAD"},
    {u"ActionSquadOwnerRemove0", u"ActionSquadOwnerRemove3", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_REMOVESQUAD"},
    {u"ActionSquadOwnerLaunchAll0", u"ActionSquadOwnerLaunchAll0", u"IDS_INFOCARD_SQUADOWNERLAUNCHALL_NAME", u"IDS_INFOCARD_SQUADOWNERLAUNCHALL_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_LAUNCHALLSQUADS"},
    {u"ActionSquadOwnerLaunchAll1", u"ActionSquadOwnerLaunchAll3", u"IDS_INFOCARD_SQUADOWNERLAUNCHALL_NAME", u"IDS_INFOCARD_SQUADOWNERLAUNCHALL_DESC", nullptr},
    {u"ActionSquadOwnerDockAll0", u"ActionSquadOwnerDockAll0", u"IDS_INFOCARD_SQUADOWNERDOCKALL_NAME", u"IDS_INFOCARD_SQUADOWNERDOCKALL_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_DOCKALLSQUADS"},
    {u"ActionSquadOwnerDockAll1", u"ActionSquadOwnerDockAll3", u"IDS_INFOCARD_SQUADOWNERDOCKALL_NAME", u"IDS_INFOCARD_SQUADOWNERDOCKALL_DESC", nullptr},
    {u"ActionSquadDock", u"ActionSquadDock", u"IDS_INFOCARD_SQUADDOCK_NAME", u"IDS_INFOCARD_SQUADDOCK_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_DOCK"},
    {u"ActionSquadLaunch", u"ActionSquadLaunch", u"IDS_INFOCARD_SQUADLAUNCH_NAME", u"IDS_INFOCARD_SQUADLAUNCH_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_LAUNCH"},
    {u"ACTION_CAPITALSHIP_TOGGLEAUTOSPENDABILITYPOINTS", u"ACTION_CAPITALSHIP_TOGGLEAUTOSPENDABILITYPOINTS", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEAUTOABILITYUPGRADE"},
    {u"ACTION_CAPITALSHIP_PURCHASENEXTLEVEL", u"ACTION_CAPITALSHIP_PURCHASENEXTLEVEL", u"IDS_INFOCARD_CAPITALSHIPPURCHASENEXTLEVEL_NAME", u"IDS_INFOCARD_CAPITALSHIPPURCHASENEXTLEVEL_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_PURCHASENEXTCAPITALSHIPLEVEL"},
    {u"ACTION_CAPITALSHIP_CANCELPURCHASENEXTLEVEL", u"ACTION_CAPITALSHIP_CANCELPURCHASENEXTLEVEL", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELPURCHASENEXTCAPITALSHIPLEVEL"},
    {u"ACTION_PLANET_OPENTITANMANAGEMENT", u"ACTION_PLANET_OPENTITANMANAGEMENT", u"IDS_INFOCARD_PLANETOPENTITANMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETOPENTITANMANAGEMENT_DESCRIPTION", nullptr},
    {u"ACTION_PLANET_CLOSETITANMANAGEMENT", u"ACTION_PLANET_CLOSETITANMANAGEMENT", u"IDS_INFOCARD_PLANETCLOSECAPITALSHIPMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETCLOSECAPITALSHIPMANAGEMENT_DESCRIPTION", nullptr},
    {u"ActionTitanBuildUpgrade0", u"ActionTitanBuildUpgrade9", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDTITANUPGRADE"},
    {u"ACTION_PLANET_OPENCAPITALSHIPMANAGEMENT", u"ACTION_PLANET_OPENCAPITALSHIPMANAGEMENT", u"IDS_INFOCARD_PLANETOPENCAPITALSHIPMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETOPENCAPITALSHIPMANAGEMENT_DESCRIPTION", nullptr},
    {u"ACTION_PLANET_CLOSECAPITALSHIPMANAGEMENT", u"ACTION_PLANET_CLOSECAPITALSHIPMANAGEMENT", u"IDS_INFOCARD_PLANETCLOSECAPITALSHIPMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETCLOSECAPITALSHIPMANAGEMENT_DESCRIPTION", nullptr},
    {u"ACTION_PLANET_OPENFRIGATEMANAGEMENT0", u"ACTION_PLANET_OPENFRIGATEMANAGEMENT0", u"IDS_INFOCARD_PLANETOPENFRIGATEMANAGEMENT0_NAME", u"IDS_INFOCARD_PLANETOPENFRIGATEMANAGEMENT0_DESC", nullptr},
    {u"ACTION_PLANET_CLOSEFRIGATEMANAGEMENT0", u"ACTION_PLANET_CLOSEFRIGATEMANAGEMENT0", u"IDS_INFOCARD_PLANETCLOSEFRIGATEMANAGEMENT0_NAME", u"IDS_INFOCARD_PLANETCLOSEFRIGATEMANAGEMENT0_DESC", nullptr},
    {u"ACTION_PLANET_OPENFRIGATEMANAGEMENT1", u"ACTION_PLANET_OPENFRIGATEMANAGEMENT1", u"IDS_INFOCARD_PLANETOPENFRIGATEMANAGEMENT1_NAME", u"IDS_INFOCARD_PLANETOPENFRIGATEMANAGEMENT1_DESC", nullptr},
    {u"ACTION_PLANET_CLOSEFRIGATEMANAGEMENT1", u"ACTION_PLANET_CLOSEFRIGATEMANAGEMENT1", u"IDS_INFOCARD_PLANETCLOSEFRIGATEMANAGEMENT1_NAME", u"IDS_INFOCARD_PLANETCLOSEFRIGATEMANAGEMENT1_DESC", nullptr},
    {u"ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0", u"ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0", u"IDS_INFOCARD_PLANETOPENORBITMODULEMANAGEMENT0_NAME", u"IDS_INFOCARD_PLANETOPENORBITMODULEMANAGEMENT0_DESCRIPTION", nullptr},
    {u"ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT0", u"ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT0", u"IDS_INFOCARD_PLANETCLOSEORBITMODULEMANAGEMENT0_NAME", u"IDS_INFOCARD_PLANETCLOSEORBITMODULEMANAGEMENT0_DESCRIPTION", nullptr},
    {u"ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1", u"ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1", u"IDS_INFOCARD_PLANETOPENORBITMODULEMANAGEMENT1_NAME", u"IDS_INFOCARD_PLANETOPENORBITMODULEMANAGEMENT1_DESCRIPTION", nullptr},
    {u"ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT1", u"ACTION_PLANET_CLOSEPLANETMODULEMANAGEMENT_ORBIT1", u"IDS_INFOCARD_PLANETCLOSEORBITMODULEMANAGEMENT1_NAME", u"IDS_INFOCARD_PLANETCLOSEORBITMODULEMANAGEMENT1_DESCRIPTION", nullptr},
    {u"ACTION_PLANET_BUILD_TITAN_0", u"ACTION_PLANET_BUILD_TITAN_9", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDTITAN"},
    {u"ACTION_PLANET_CANCELBUILD_TITAN_0", u"ACTION_PLANET_CANCELBUILD_TITAN_9", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDTITAN"},
    {u"ACTION_PLANET_BUILD_CAPITALSHIP_0", u"ACTION_PLANET_BUILD_CAPITALSHIP_9", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDCAPITALSHIP"},
    {u"ACTION_PLANET_CANCELBUILD_CAPITALSHIP_0", u"ACTION_PLANET_CANCELBUILD_CAPITALSHIP_9", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDCAPITALSHIP"},
    {u"ACTION_PLANET_BUILD_FRIGATE_0", u"ACTION_PLANET_BUILD_FRIGATE_9", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDFRIGATE"},
    {u"ACTION_PLANET_CANCELBUILD_FRIGATE_0", u"ACTION_PLANET_CANCELBUILD_FRIGATE_9", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDFRIGATE"},
    {u"ActionPlanetBuildPlanetModule0", u"ActionPlanetBuildPlanetModule19", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDPLANETMODULE"},
    {u"ActionPlanetCancelBuildPlanetModule0", u"ActionPlanetCancelBuildPlanetModule19", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDPLANETMODULE"},
    {u"ActionPlanetOpenUpgradeManagement", u"ActionPlanetOpenUpgradeManagement", u"IDS_INFOCARD_PLANETOPENUPGRADEMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETOPENUPGRADEMANAGEMENT_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETOPENUPGRADEMANAGEMENT"},
    {u"ActionPlanetCloseUpgradeManagement", u"ActionPlanetCloseUpgradeManagement", u"IDS_INFOCARD_PLANETCLOSEUPGRADEMANAGEMENT_NAME", u"IDS_INFOCARD_PLANETCLOSEUPGRADEMANAGEMENT_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETCLOSEUPGRADEMANAGEMENT"},
    {u"ActionPlanetUpgradePopulation", u"ActionPlanetUpgradePopulation", u"IDS_INFOCARD_PLANETUPGRADEPOPULATION_NAME", u"IDS_INFOCARD_PLANETUPGRADEPOPULATION_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE"},
    {u"ActionPlanetUpgradeInfrastructure", u"ActionPlanetUpgradeInfrastructure", u"IDS_INFOCARD_PLANETUPGRADEINFRASTRUCTURE_NAME", u"IDS_INFOCARD_PLANETUPGRADEINFRASTRUCTURE_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE"},
    {u"ActionPlanetUpgradeCivilianModules", u"ActionPlanetUpgradeCivilianModules", u"IDS_INFOCARD_PLANETUPGRADECIVILIANMODULES_NAME", u"IDS_INFOCARD_PLANETUPGRADECIVILIANMODULES_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE"},
    {u"ActionPlanetUpgradeTacticalModules", u"ActionPlanetUpgradeTacticalModules", u"IDS_INFOCARD_PLANETUPGRADETACTICALMODULES_NAME", u"IDS_INFOCARD_PLANETUPGRADETACTICALMODULES_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE"},
    {u"ActionPlanetUpgradeHome", u"ActionPlanetUpgradeHome", u"IDS_INFOCARD_PLANETUPGRADEHOME_NAME", u"IDS_INFOCARD_PLANETUPGRADEHOME_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE"},
    {u"ActionPlanetUpgradeArtifactLevel", u"ActionPlanetUpgradeArtifactLevel", u"IDS_INFOCARD_PLANETUPGRADEARTIFACTLEVEL_NAME", u"IDS_INFOCARD_PLANETUPGRADEARTIFACTLEVEL_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE"},
    {u"ActionPlanetUpgradeSocial", u"ActionPlanetUpgradeSocial", u"IDS_INFOCARD_PLANETUPGRADESOCIAL_NAME", u"IDS_INFOCARD_PLANETUPGRADESOCIAL_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE"},
    {u"ActionPlanetUpgradeIndustry", u"ActionPlanetUpgradeIndustry", u"IDS_INFOCARD_PLANETUPGRADEINDUSTRY_NAME", u"IDS_INFOCARD_PLANETUPGRADEINDUSTRY_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE"},
    {u"ActionPlanetUpgradeSmuggler", u"ActionPlanetUpgradeSmuggler", u"IDS_INFOCARD_PLANETUPGRADESMUGGLER_NAME", u"IDS_INFOCARD_PLANETUPGRADESMUGGLER_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_PLANETSTARTUPGRADE"},
    {u"ActionPlanetCancelUpgradePopulation", u"ActionPlanetCancelUpgradeSmuggler", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_PLANETCANCELUPGRADE"},
    {u"ActionBuildResourceAsteroidExtractor", u"ActionBuildResourceAsteroidExtractor", u"IDS_INFOCARD_BUILDRESOURCEASTEROIDEXTRACTOR_NAME", u"IDS_INFOCARD_BUILDRESOURCEASTEROIDEXTRACTOR_DESCRIPTION", u"IDS_USERINPUTID_MAPPINGLABEL_BUILDRESOURCEASTEROIDEXTRACTOR"},
    {u"ActionCancelBuildResourceAsteroidExtractor", u"ActionCancelBuildResourceAsteroidExtractor", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDRESOURCEASTEROIDEXTRACTOR"},
    {u"ActionToggleIsAutoPlaceModuleActive", u"ActionToggleIsAutoPlaceModuleActive", u"IDS_INFOCARD_TOGGLEISAUTOPLACEMODULEACTIVE_NAME", u"IDS_INFOCARD_TOGGLEISAUTOPLACEMODULEACTIVE_DESC", nullptr},
    {u"ActionToggleEmpireWindowStacked", u"ActionToggleEmpireWindowStacked", u"IDS_INFOCARD_TOGGLEEMPIREWINDOWSTACKED_NAME", u"IDS_INFOCARD_TOGGLEEMPIREWINDOWSTACKED_DESC", nullptr},
    {u"ActionPing", u"ActionPing", u"IDS_INFOCARD_PING_NAME", u"IDS_INFOCARD_PING_DESC", nullptr},
    {u"ActionPingAllyAttack", u"ActionPingAllyAttack", u"IDS_INFOCARD_ACTIONICONPINGALLYATTACK_NAME", u"IDS_INFOCARD_ACTIONICONPINGALLYATTACK_DESC", nullptr},
    {u"ActionPingAllyDefend", u"ActionPingAllyDefend", u"IDS_INFOCARD_ACTIONICONPINGALLYDEFEND_NAME", u"IDS_INFOCARD_ACTIONICONPINGALLYDEFEND_DESC", nullptr},
    {u"ActionPingAllyStop", u"ActionPingAllyStop", u"IDS_INFOCARD_ACTIONICONPINGALLYSTOP_NAME", u"IDS_INFOCARD_ACTIONICONPINGALLYSTOP_DESC", nullptr},
    {u"ActionSetRallyPoint", u"ActionSetRallyPoint", u"IDS_INFOCARD_SETRALLYPOINT_NAME", u"IDS_INFOCARD_SETRALLYPOINT_DESC", nullptr},
    {u"ActionClearRallyPoint", u"ActionClearRallyPoint", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CLEARRALLYPOINT"},
    {u"ActionStarBaseOpenUpgradeManagement", u"ActionStarBaseOpenUpgradeManagement", u"IDS_INFOCARD_STARBASEOPENUPGRADEMANAGEMENT_NAME", u"IDS_INFOCARD_STARBASEOPENUPGRADEMANAGEMENT_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_STARBASEOPENUPGRADEMANAGEMENT"},
    {u"ActionStarBaseCloseUpgradeManagement", u"ActionStarBaseCloseUpgradeManagement", u"IDS_INFOCARD_STARBASECLOSEUPGRADEMANAGEMENT_NAME", u"IDS_INFOCARD_STARBASECLOSEUPGRADEMANAGEMENT_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_STARBASECLOSEUPGRADEMANAGEMENT"},
    {u"ActionStarBaseBuildUpgrade0", u"ActionStarBaseBuildUpgrade9", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_BUILDSTARBASEUPGRADE"},
    {u"ActionStarBaseCancelBuildUpgrade0", u"ActionStarBaseCancelBuildUpgrade9", nullptr, nullptr, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDSTARBASEUPGRADE"},
    // The empire window's select buttons list the keys of their actions: their row is the id
    // alone, with no name, description or label.
    {u"SelectOwnedColonyShips", u"SelectPlanetsWithArtifacts", nullptr, nullptr, nullptr},
    // Nothing selected: the plain scuttle row.
    {u"ActionToggleScuttle", u"ActionToggleScuttle", u"IDS_INFOCARD_TOGGLESCUTTLE_NAME",
     u"IDS_INFOCARD_TOGGLESCUTTLE_DESC", u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLESCUTTLE"},
};

// Finds an id by walking all of them and comparing names, which is slow but needs no reverse
// lookup. The first match wins.
int IdOf(const char16_t* name) {
    for (int id = 0; id < UserInputID::kCount; ++id) {
        // Wrapping one side in a string makes this a comparison of characters. Two bare pointers
        // would compare by address.
        if (std::u16string(name) == UserInputID::ToString(id)) return id;
    }
    // Records the failure without ending the test, so the function still has to return something
    // the caller can recognise.
    ADD_FAILURE() << "no user input " << StringConvert::ToUtf8(name);
    // Not -1, because the table test uses -1 as the id that has no action. The caller's check for
    // a first id of at least 0 catches this value.
    return -2;
}

// Makes identifiers comparable and printable even when they are null. A null becomes "(none)",
// which keeps it apart from an empty identifier, and a failed check prints the text where a bare
// pointer would show an address.
std::string Text(const Char* id) { return id == nullptr ? "(none)" : StringConvert::ToUtf8(id); }

// Settings are reached by index, so the key name is turned into one at run time. This keeps the
// tests independent of the order in which the settings are declared.
int SettingIndex(const char16_t* name) {
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        const Char* key = Settings::GetKeyName(i);
        // An index may have no key. The null test must come first, since building a string from a
        // null pointer is undefined.
        if (key != nullptr && std::u16string(key) == name) return i;
    }
    // Names the missing key in the test's output, which the returned -1 alone could not do.
    ADD_FAILURE() << "no setting " << StringConvert::ToUtf8(name);
    return -1;
}

// Holds the two settings that the zoom cards depend on and puts them back after each test. Both
// tests use this fixture, although the table test reads only GetUserInputInfo and paints no card.
class UserInputActionTable : public EntityCardFixture {
protected:
    // Short texts with a distinct start for each line, so that a row's text tells which string
    // produced it. *VALUE0* marks where the card puts its value: with the zoom state on,
    // "ToCursor=*VALUE0*" is expected as "ToCursor=yes". The last entry is the line for an action
    // without a key, whose value is the action's mapping label.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_INFOCARD_CAMERAZOOM_TIP_ZOOMINSTANT0", "Tip0=*VALUE0*"},
            {"IDS_INFOCARD_CAMERAZOOM_TIP_ZOOMINSTANT1", "Tip1=*VALUE0*"},
            {"IDS_INFOCARD_CAMERAZOOM_TIP_ZOOMINSTANT2", "Tip2=*VALUE0*"},
            {"IDS_INFOCARD_CAMERA_ZOOMTOCURSOR", "ToCursor=*VALUE0*"},
            {"IDS_INFOCARD_CAMERA_ZOOMTOCURSOR_ENABLED", "yes"},
            {"IDS_INFOCARD_CAMERA_ZOOMTOCURSOR_DISABLED", "no"},
            {"IDS_INFOCARD_CAMERATOGGLEZOOMTOCURSOR_DESC", "Zooms where the cursor is"},
            {"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEZOOMTOCURSOR", "Zoom"},
            {"IDS_INFOCARD_STRINGINFO_USERINPUT0_EMPTYMAPPING", "None0=*VALUE0*"},
        };
    }
    // The base fixture is set up first. Then both indices are looked up and both values saved
    // before anything is changed, so that TearDown restores what was there before the test and not
    // what the test wrote.
    void SetUp() override {
        EntityCardFixture::SetUp();
        showMappings = SettingIndex(u"ShowUserInputOnInfoCards");
        zoomToCursor = SettingIndex(u"IsCameraZoomToCursor");
        savedShowMappings = g_Settings->GetBool(showMappings);
        savedZoomToCursor = g_Settings->GetBool(zoomToCursor);
        // The mapping line is part of what the zoom test expects, so the setting is forced on
        // whatever its value was. The zoom-to-cursor setting is only saved here, because the test
        // sets it itself.
        g_Settings->SetBool(showMappings, true);
    }
    // Settings and key mappings are globals that outlive the fixture, so a change left behind
    // would reach later tests in the same process. The base fixture is taken down last, in the
    // reverse order of SetUp.
    void TearDown() override {
        g_Settings->SetBool(showMappings, savedShowMappings);
        g_Settings->SetBool(zoomToCursor, savedZoomToCursor);
        // Undoes the ClearMappings call of the zoom test. Mappings are not saved beforehand as the
        // settings are: they go back to the defaults, not to whatever was bound before.
        g_UserInputSystem.SetDefaultMappings();
        EntityCardFixture::TearDown();
    }
    // Paints the whole card of one id and returns its rows and height. The first lambda says what
    // to paint, the second builds the card from the paint context it is handed. The id is captured
    // by value, and alpha is taken from the context so that card and context agree.
    CardPasses Card(int id) {
        return Run<UserInputInfoCard>([](UserInputInfoCard& card) { card.Paint(); },
                                      [id](InfoCardPaintContext* paint) {
                                          UserInputInfoCard card;
                                          card.context = paint;
                                          card.alpha = paint->alpha;
                                          card.userInputId = id;
                                          return card;
                                      });
    }
    // The indices are -1 until SetUp has looked them up, so nothing may read a setting through
    // them earlier.
    int showMappings = -1;
    int zoomToCursor = -1;
    // The values found before the test. The initial true is overwritten in SetUp before TearDown
    // reads it.
    bool savedShowMappings = true;
    bool savedZoomToCursor = true;
};

// Covers two kinds of card. Zooming in and out list the keys of the three instant zooms, and the
// zoom-to-cursor toggle shows its state, its description and its mapping line.
TEST_F(UserInputActionTable, ZoomingCardsGiveTheInstantZoomKeysAndTheZoomToCursorState) {
    // Both directions must give the same three tips. The casts give the list one plain int type,
    // which Card takes.
    for (int id : {int(UserInputID::ActionCameraZoomIn), int(UserInputID::ActionCameraZoomOut)}) {
        const CardPasses passes = Card(id);
        // Fatal because the loop below indexes rows 0 to 2. The exact count also shows that no
        // title or mapping line is painted for these ids.
        ASSERT_EQ(passes.rows.size(), 3u) << id;
        // In the order of the tips: the position in this array is both the row number and the
        // digit expected in the row's text.
        const int keys[] = {UserInputID::ActionCameraZoomInstant0, UserInputID::ActionCameraZoomInstant1,
                            UserInputID::ActionCameraZoomInstant2};
        for (int i = 0; i < 3; ++i) {
            FixedString<256> text;
            // The expected key text is asked of the input system and not written out, so the test
            // holds for whatever keys are bound by default. It is copied into a string of its own
            // and then compared with the row.
            const std::u16string bound = g_UserInputSystem.GetMappingsText(text, keys[i]);
            // The digit is made by adding i to the character 0, as a string of length one: i = 2
            // gives "2", and the row must read "Tip2=" followed by the keys.
            EXPECT_EQ(passes.rows[i].Text(), u"Tip" + std::u16string(1, u'0' + i) + u"=" + bound);
            // With no key bound, the row ends after the equals sign and there is no text whose
            // colour could be looked up.
            if (!bound.empty()) {
                EXPECT_TRUE(SameColour(passes.rows[i].ColourOf(bound), g_HUDColor->highlight));
            }
        }
        // Three rows of 16 make 48, and two gaps follow. The second gap is there although no
        // mapping line was painted, so the section for those lines adds its gap even when it is
        // empty.
        EXPECT_EQ(passes.paintedHeight, 3 * 16 + kGap + kGap) << "the tips' gap, then the mapping lines' gap";
    }

    // With its keys removed, the action must show the line for an empty mapping, which makes the
    // last row predictable: "None0=" with the label "Zoom" as its value.
    g_UserInputSystem.ClearMappings(UserInputID::ActionCameraToggleZoomToCursor);
    // Both states are set explicitly, so the result doesn't depend on the value the setting had
    // before the test.
    for (bool on : {true, false}) {
        g_Settings->SetBool(zoomToCursor, on);
        const CardPasses passes = Card(UserInputID::ActionCameraToggleZoomToCursor);
        const std::u16string state = on ? u"yes" : u"no";
        // Must be fatal and come before the tail is cut: with fewer rows, stepping back three from
        // the end would leave the vector.
        ASSERT_GE(passes.rows.size(), 3u);
        const std::vector<std::u16string> texts = passes.Texts();
        // Only the last three rows are compared, so whatever the card paints above them does not
        // affect this test.
        const std::vector<std::u16string> tail(texts.end() - 3, texts.end());
        // The order counts as well as the text: state first, then description, then mapping line.
        // With the setting off, the first of them is "ToCursor=no".
        EXPECT_EQ(tail, (std::vector<std::u16string>{u"ToCursor=" + state, u"Zooms where the cursor is", u"None0=Zoom"}));
        // Counted from the end like the tail, so it is the row that holds the state text however
        // many rows stand above it.
        const CardRow& stateRow = passes.rows[passes.rows.size() - 3];
        // The positive colour is expected for "no" as well as for "yes": it marks the value and
        // doesn't tell the states apart.
        EXPECT_TRUE(SameColour(stateRow.ColourOf(state), g_HUDColor->positive));
        // The description is the middle row of the tail, one below the state.
        EXPECT_TRUE(SameColour(passes.rows[passes.rows.size() - 2].ColourOf(u"Zooms where the cursor is"),
                               g_HUDColor->highlight));
    }
}

// Works in two steps. The ranges of kActionRows are first spread over an array with one slot for
// each id, then every id is compared with its slot. Going through the ids and not the rows is what
// brings out an action that has gained an entry without being listed here.
TEST_F(UserInputActionTable, EveryIdHasItsRowAndUnlistedIdsTheDefaultRow) {
    // The empty braces set each slot to null, and a slot still null after the first loop means
    // that the id is expected to have the default row.
    const ActionRow* rowOf[UserInputID::kCount] = {};
    for (const ActionRow& row : kActionRows) {
        const int first = IdOf(row.first);
        const int last = IdOf(row.last);
        // Guards against a range written backwards, which would otherwise fill no slot and leave
        // its ids to be judged as unlisted.
        ASSERT_LE(first, last) << StringConvert::ToUtf8(row.first);
        // Needed besides the order check: when both names are unknown, both ends are -2 and the
        // order check passes. Filling would then start in front of the array.
        ASSERT_GE(first, 0);
        // Includes the last id. If two ranges overlap, the later row of the table replaces the
        // earlier one. The pointers refer to the constant table and stay valid throughout.
        for (int id = first; id <= last; ++id) rowOf[id] = &row;
    }
    // Starts at -1 to cover a card that has no action at all, which must give the default row like
    // an unlisted id.
    for (int id = -1; id < UserInputID::kCount; ++id) {
        const UserInputInfo info = GetUserInputInfo(id);
        // The check on the id keeps -1 from being used as an index into the array.
        const ActionRow* row = id >= 0 ? rowOf[id] : nullptr;
        // Names the action in each failure below. For -1 a fixed word is used, so ToString is
        // called only for ids in range.
        const std::string what = id >= 0 ? StringConvert::ToUtf8(UserInputID::ToString(id)) : "Invalid";
        // This is what tells a listed row without any text from the default row. The select
        // buttons expect three nulls, just as unlisted ids do, but their info must carry their own
        // id where the default carries -1.
        EXPECT_EQ(info.userInputId, row != nullptr ? id : -1) << what << ": the default row is built for no id";
        // Text takes the nulls on both sides, so an unlisted id and a listed row with a null field
        // both expect "(none)".
        EXPECT_EQ(Text(info.nameStringId), Text(row ? row->name : nullptr)) << what;
        EXPECT_EQ(Text(info.descriptionStringId), Text(row ? row->description : nullptr)) << what;
        EXPECT_EQ(Text(info.mappingLabelStringId), Text(row ? row->mappingLabel : nullptr)) << what;
        // Applies to unlisted ids and to listed ones such as ACTION_CAPITALSHIP_TOGGLEAUTOATTACK,
        // which has only a label. For rows with a name, the icon is not checked here.
        if (row == nullptr || row->name == nullptr) {
            EXPECT_EQ(info.icon, nullptr) << what << ": a row without a name has no icon";
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
