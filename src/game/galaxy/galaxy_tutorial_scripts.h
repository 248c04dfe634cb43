// The six tutorial scripts, one per tutorial type: each appends its states to the tutorial
// in the script's order. The active player is the index the builder read for the states that
// concern the user.
#pragma once

namespace Zorv {

class GalaxyTutorial;

void AddBasicGameplayTutorialScript(GalaxyTutorial& tutorial, int activePlayer);
void AddResourcingTutorialScript(GalaxyTutorial& tutorial, int activePlayer);
void AddAdvancedResourcingTutorialScript(GalaxyTutorial& tutorial, int activePlayer);
void AddAdvancedInterfaceTutorialScript(GalaxyTutorial& tutorial, int activePlayer);
void AddAdvancedDefenseTutorialScript(GalaxyTutorial& tutorial, int activePlayer);
void AddDiplomacyTutorialScript(GalaxyTutorial& tutorial, int activePlayer);

}  // namespace Zorv
