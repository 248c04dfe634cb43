// The Diplomacy tutorial's script.
#include <memory>

#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_scripts.h"

namespace Zorv {

void AddDiplomacyTutorialScript(GalaxyTutorial& tutorial, int activePlayer) {
    (void)activePlayer;
    // The lesson's states come before the completion report.
    tutorial.AddState(std::make_unique<SteamStatTutorialComplete>(30, 31));
}

}  // namespace Zorv
