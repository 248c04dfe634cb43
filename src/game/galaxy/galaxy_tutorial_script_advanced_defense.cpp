// The AdvancedDefense tutorial's script.
#include <memory>

#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_scripts.h"

namespace Zorv {

void AddAdvancedDefenseTutorialScript(GalaxyTutorial& tutorial, int activePlayer) {
    (void)activePlayer;
    // The lesson's states come before the completion report.
    tutorial.AddState(std::make_unique<SteamStatTutorialComplete>(28, 29));
}

}  // namespace Zorv
