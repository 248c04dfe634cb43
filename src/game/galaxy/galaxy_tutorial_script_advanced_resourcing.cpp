// The AdvancedResourcing tutorial's script: trade ports, the refinery and culture, on the
// scenario "Tutorial-AdvancedResourcing". Before its first text the slot restrictions go and
// three planets open as hyperspace destinations; research is completed up to tier 1 before
// the trade ports and up to tier 3 before the refinery.
#include "game/entity/support/entity_enums.h"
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

// Fills the tutorial's state list for one lesson; Add builds each state on the heap and hands its
// ownership to the tutorial, so the order of the calls is the order of the list. The list pairs
// preparation with waiting: resources, research, selection and grid are set by states that stand
// just ahead of the texts and build prompts relying on them. The planets opened at the start are
// named by the same strings that the build watches use later. The assertion ties
// ActionPlanetUpgradeHome to 250, so a renumbered enum stops the build instead of letting the
// highlighted button change unnoticed.
static_assert(UserInputID::ActionPlanetUpgradeHome == 250);

}  // namespace

// Only queues states: what a state does happens later, when the tutorial reaches it, so nothing
// here can read a result of an earlier line. Add forwards its arguments by reference, and
// activePlayer, none and the Def temporaries end with this call at the latest, so a state has to
// copy whatever it keeps.
void AddAdvancedResourcingTutorialScript(GalaxyTutorial& tutorial, int activePlayer) {
    using Role = PlanetModuleRoleType;
    // A second name for the same tutorial object, not a copy; it only keeps the long calls below
    // short.
    GalaxyTutorial& t = tutorial;
    // A default-constructed definition name, used below as the last definition argument of the
    // focus and select states, where only the first definition picks the entity. It is const and
    // an lvalue, so Add forwards it as a const reference and one object can serve several calls.
    const EntityDefName none;
    // Stands first so that the setting is in place long before the first build prompt. No later
    // state in this list passes false, so within this script the change is one way.
    Add<ChangeEnableNoSlotRestrictionsState>(t, true);
    // The enable states take a plain string, unlike the focus and select states, which are given a
    // Def. PlanetTerran and PlanetDesert come back below as the planets of the build watches and
    // have to be spelled the same there; PlanetIce gets no build prompt.
    Add<EnableHyperspaceNodeTutorialState>(t, u"PlanetTerran");
    Add<EnableHyperspaceNodeTutorialState>(t, u"PlanetDesert");
    Add<EnableHyperspaceNodeTutorialState>(t, u"PlanetIce");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_START");
    Add<ForceFocusOnPlanetChildGalaxyTutorialState>(t, activePlayer, Def(u"PlanetTerran"), none, 15000.0f);
    // Follows the camera move to the same planet, so the two texts explaining the home planet
    // appear with it both in view and selected.
    Add<ForceSelectEntityIfNecessaryTutorialState>(t, activePlayer, Def(u"PlanetTerran"), none);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_EXPLAINHOMEPLANET0");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_EXPLAINHOMEPLANET1");
    // Asks for the same selection again, because the user has clicked through two texts since the
    // first one and may have picked something else. The forced grid and the highlighted button
    // that follow are meant for this planet.
    Add<ForceSelectEntityIfNecessaryTutorialState>(t, activePlayer, Def(u"PlanetTerran"), none);
    // Must come after the selection and before the highlight text, which points at a button of the
    // grid. A later state forces grid 0 before the user is asked to build.
    Add<ForceActionGridTutorialState>(t, 11);
    // This state takes two buttons to highlight. Only one is wanted here, so UserInputID::Invalid
    // fills the second place; the Resourcing script instead passes the same id twice (251, 251)
    // for its single button.
    Add<WaitForClickOKWithActionGridHighlightsGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_EXPLAINHOMEPLANET2",
                                                                   UserInputID::ActionPlanetUpgradeHome, UserInputID::Invalid);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROTRADEPORT0");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROTRADEPORT1");
    // Granted before the first build prompt, so that the user need not wait for income. The same
    // three amounts, 5000, 2000 and 1000, are given again ahead of the refinery, because the trade
    // ports come in between.
    Add<GiveResourcesTutorialState>(t, activePlayer, 5000.0f, 2000.0f, 1000.0f);
    // Takes a tier but no player, unlike the resource grant above, so activePlayer does not limit
    // it here. It precedes the trade port watches so that the research is done by the time the
    // user is asked to build.
    Add<ForceDoAllResearchUpToTier>(t, 1);
    // Takes the user off grid 11, which was forced for the highlight text, before the build
    // prompts begin.
    Add<ForceActionGridTutorialState>(t, 0);
    // Waits for one trade port to be queued on PlanetTerran. The next state repeats the text id
    // for PlanetDesert, so the user sees one instruction while the script works through two
    // conditions: 1 on the first planet, then 1 on the second. A change to the text id has to be
    // made in both.
    Add<WatchForModuleQueuedCountTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_BUILDTRADEPORTS", u"PlanetTerran",
                                                Role::TRADEPORT, 1);
    Add<WatchForModuleQueuedCountTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_BUILDTRADEPORTS", u"PlanetDesert",
                                                Role::TRADEPORT, 1);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROTRADEPORT2");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROREFINERY0");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROREFINERY1");
    // Raises the limit from tier 1 to tier 3 only now, after the trade port part is over, and
    // before the refinery prompt that depends on it.
    Add<ForceDoAllResearchUpToTier>(t, 3);
    Add<GiveResourcesTutorialState>(t, activePlayer, 5000.0f, 2000.0f, 1000.0f);
    // The refinery is asked for on PlanetDesert, one of the two planets that were given a trade
    // port above; one queued module is enough to go on.
    Add<WatchForModuleQueuedCountTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_BUILDREFINERY", u"PlanetDesert",
                                                Role::REFINERY, 1);
    // The first culture text doubles as the build prompt: it stays up until one CULTURE module is
    // queued on PlanetTerran, and the five texts after it then need only a click.
    Add<WatchForModuleQueuedCountTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE0", u"PlanetTerran",
                                                Role::CULTURE, 1);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE1");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE2");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE3");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE4");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_INTROCULTURE5");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_ADVANCEDRESOURCING_FINISH");
    // Last in the list, so it is reached only after the closing text has been clicked away. The
    // pair 26, 27 belongs to this lesson alone; the BasicGameplay, Resourcing and Diplomacy
    // scripts pass 20 and 21, 22 and 23, and 30 and 31.
    Add<SteamStatTutorialComplete>(t, 26, 27);
}

}  // namespace Zorv
