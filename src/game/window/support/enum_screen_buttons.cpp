/*
 * Instantiates the button template once for each listed enumeration; the matching extern
 * declarations in the header spare including files the implicit instantiation, so a new
 * enumeration is added in both.
 */
#include "game/window/support/enum_screen_buttons.h"

namespace Zorv {

template class StatefulEnumScreenButton<BuildSpeed>;
template class StatefulEnumScreenButton<CultureSpeed>;
template class StatefulEnumScreenButton<ResearchSpeed>;
template class StatefulEnumScreenButton<IncomeSpeed>;
template class StatefulEnumScreenButton<ShipPhysicsSpeed>;
template class StatefulEnumScreenButton<VictorySpeed>;
template class StatefulEnumScreenButton<FleetSupplyScalar>;
template class StatefulEnumScreenButton<GalaxyScenarioFileLocation>;
template class StatefulEnumScreenButton<QELFriendsOnlyState>;

}  // namespace Zorv
