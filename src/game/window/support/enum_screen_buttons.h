// The enumeration buttons of the game-option dialogs (the six game speeds and the fleet
// supply), of the scenario picker (the scenario folder) and of the online lobby (the friends
// filter), built once here.
#pragma once

#include "engine/network/qel_friends_only_state.h"
#include "game/core/game_options.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/window/support/screen_button.h"

namespace Zorv {

extern template class StatefulEnumScreenButton<BuildSpeed>;
extern template class StatefulEnumScreenButton<CultureSpeed>;
extern template class StatefulEnumScreenButton<ResearchSpeed>;
extern template class StatefulEnumScreenButton<IncomeSpeed>;
extern template class StatefulEnumScreenButton<ShipPhysicsSpeed>;
extern template class StatefulEnumScreenButton<VictorySpeed>;
extern template class StatefulEnumScreenButton<FleetSupplyScalar>;
extern template class StatefulEnumScreenButton<GalaxyScenarioFileLocation>;
extern template class StatefulEnumScreenButton<QELFriendsOnlyState>;

}  // namespace Zorv
