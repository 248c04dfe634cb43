// The Diplomacy tutorial's script: relationships, cultural outreach, the player screen with
// its offers, treaties, pacts and missions, and the pirates, on the scenario
// "Tutorial-Diplomacy". While a screen is explained the user cannot close it: the
// relationships screen from state 4 to 17, the player screen from 23 to 44 and the pirates
// screen from 46 to 52. Player 1 offers the user a mission against player 2.
#include "game/entity/support/price.h"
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

// The scenario's players the lesson talks about.
constexpr int kFriendlyPlayer = 1;
// The second player given to the mission state, next to kFriendlyPlayer as the first. Both are
// player indices of this scenario and have to change together with it.
constexpr int kMissionTarget = 2;

// The id is handed to the state that waits for the user to open the relationships screen. If the
// enum is renumbered, the build stops here rather than the lesson waiting for a different input.
static_assert(UserInputID::ActionOpenRelationshipsScreen == 36);
// Guards the id in the same way for the state that waits for the player screen.
static_assert(UserInputID::ActionOpenPlayerScreen == 25);

}  // namespace

// Queues 53 states; the numbers in the comment at the top count the Add calls from 1, so adding or
// removing one shifts the ranges given there. The three screens follow one pattern: open the
// screen, lock it, show the texts, unlock it. The locked ranges, 4 to 17, 23 to 44 and 46 to 52,
// never overlap, because each unlock comes before the next screen is opened. A lock queued without
// its unlock would leave the user with a screen that cannot be closed.
void AddDiplomacyTutorialScript(GalaxyTutorial& tutorial, int activePlayer) {
    using Input = UserInputID;
    GalaxyTutorial& t = tutorial;
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_INTRO");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_MORE_INTRO");
    // The relationships screen.
    Add<WatchForOpenRelationshipScreenTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_RELATIONSHIP_OPEN",
                                                     Input::ActionOpenRelationshipsScreen);
    // Comes right after the state that waits for the user to open the screen, so the screen is
    // already up when it is locked. The twelve texts that follow all talk about it and would make
    // no sense if it were closed.
    Add<DisableRelationshipScreenClose>(t);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_WINDOW_MOUSEOVER");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_RELATIONSHIP_NUMBERS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_RELATIONSHIP_TRANS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_RELATIONSHIP_MORE_TRANS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_GAME_START");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_RACE");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_MUTINANCE");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_NEIGHBORS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_FLEET");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_MILITARY_ACTIONS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_DIPLOMATIC_ACTIONS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_TRANSITION");
    // Pairs with the disable state above and must stay ahead of the research screen, which the
    // next state opens in its place.
    Add<EnableRelationshipScreenClose>(t);
    // Cultural outreach.
    Add<ForceOpenResearchScreenTutorialState>(t, ResearchField::Diplomacy);
    // Waits until the research is queued, not until it is finished, so the lesson does not stand
    // still for the research time. This state and the next share one text id: the prompt stays the
    // same while the condition moves from the first subject to the improved one.
    Add<WatchForResearchQueuedTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_CULTURAL_OUTREACH", activePlayer,
                                             Def(u"RESEARCHSUBJECT_CULTURAL_RELATIONS"));
    Add<WatchForResearchQueuedTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_CULTURAL_OUTREACH", activePlayer,
                                             Def(u"RESEARCHSUBJECT_IMPROVED_CULTURAL_RELATIONS"));
    // Shown once both subjects are queued; the research itself may still be running while the user
    // reads it.
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_OUTREACH_EFFECTS");
    // The player screen.
    Add<WatchForOpenDiplomacyScreenTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_OUTREACH_TRANS", Input::ActionOpenPlayerScreen);
    // The lock follows the user's own opening of the screen, as with the relationships screen, and
    // holds through the pacts and mission parts until the matching enable state.
    Add<DisablePlayerScreenClose>(t);
    // Uses the WatchFor variant of the click state, the only place in this script that does; a
    // search for the WaitFor name misses it.
    Add<WatchForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_RANKING");
    // The ranking text above concerns the players in general; from here on the screen is set to
    // player 1, whose offers, pacts and mission the next texts go through.
    Add<ForceOpenDiplomacyScreenTutorialState>(t, kFriendlyPlayer);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_OFFERS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_TREATY_INFO");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_TREATY_SPECIFICS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_PEACE_TREATY");
    // Switches to the pacts of the same player for three texts. The close lock is still on, so the
    // script does the switching itself instead of waiting for the user.
    Add<ForceOpenPactsScreenTutorialState>(t, kFriendlyPlayer);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_PACTS_SCREEN");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_PACTS_INFO");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_PACTS_OFFERS");
    // Goes back from the pacts to the diplomacy screen of the same player, so that the mission
    // texts appear over the screen they describe.
    Add<ForceOpenDiplomacyScreenTutorialState>(t, kFriendlyPlayer);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_MISSION_OFFER");
    // The offer is made between the text that announces it and the text that speaks of it as made,
    // so it exists by the time the user is told about it. Player 1 comes first as the one offering
    // and player 2 second as the target; swapped, the mission would come from the wrong player.
    // activePlayer is not passed.
    Add<GiveMissionTutorialState>(t, kFriendlyPlayer, kMissionTarget, Price(1000.0f, 100.0f, 100.0f), 5.0f);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_MISSION_OFFERED");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_MISSION_REWARDS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_MISSION_DEFAULT");
    // From here to the unlock there are only texts to click: research, gifts and envoys are
    // explained, not tried out, and the player screen stays locked throughout.
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_RESEARCH");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_GIFTS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_ENVOYS_INTRO");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_ENVOY_INFO");
    // Ends the lock begun in state 23. It has to precede the pirates screen, which the next state
    // opens and which has a lock of its own.
    Add<EnablePlayerScreenClose>(t);
    // The pirates.
    Add<ForceOpenPiratesScreenTutorialState>(t);
    // The script itself opened this screen one state earlier, so no input id is needed for it,
    // unlike the other two screens, which the user is asked to open.
    Add<DisablePirateScreenClose>(t);
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_PIRATE_ATTACKS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_RAID_BOUNTY");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_RAID_SCALE");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_PIRATE_MISSIONS");
    Add<WaitForClickOKGalaxyTutorialState>(t, u"IDS_TUTORIAL_DIPLOMACY_END");
    // Queued after the closing text, so the screen stays up until the user has clicked that away,
    // and before the completion state, so the lesson does not end with the screen still locked.
    Add<EnablePirateScreenClose>(t);
    // Stands last so that completion is recorded only after all the steps above; 30 and 31 are
    // used by this script alone among the four.
    Add<SteamStatTutorialComplete>(t, 30, 31);
}

}  // namespace Zorv
