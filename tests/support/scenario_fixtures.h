// Small galaxy scenarios for the tests of the scenario records, files and queries: every
// record kind filled with distinct values, so that a lost or swapped key shows.
#pragma once

#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_def.h"

namespace Zorv::Testing {

// A player of the given kind and design name (team -1, no race).
GalaxyScenarioPlayer MakeScenarioPlayer(const Char* designName, GalaxyScenarioPlayer::PlayerType::Enum type);

// Randomizer parameters with two stars (2 and 3 players), one extra planet group with a
// maximum of 4 and one ring group with a maximum of 6.
GalaxyScenarioRandomizer::Params MakeRandomizerParams();

// A fixed map: two stars (two planets and one lane, one planet), a lane between the stars,
// entities, an asteroid, two normal players and a minor faction, a trigger of each shape
// that carries names, and a template with a sub-template and two groups.
GalaxyScenario MakeFixedScenario();

// The least catalogue a generated galaxy needs: the star type "Star" of the body "Sun"
// (definition "StarA"), the planet type "Terran" of the body "Rocky" ("PlanetA") and the
// player type "Race" ("RaceA").
GalaxyScenarioDef MakeOneStarOnePlanetCatalogue();

}  // namespace Zorv::Testing
