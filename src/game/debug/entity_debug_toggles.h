// The game debug menu's toggles that the entity core reads. Each is one object for the whole
// program, off at start; the game debug menu shows it on its page ("Network" for "Force show
// simulation values") and the entity core reads its value where it acts.
#pragma once

#include "engine/debug/debug_menu.h"

namespace Zorv {

// "Force show simulation values": the user interface shows values as the simulation has
// them, without the changes the local player has sent and the simulation not yet carried out.
BoolDebugMenuItem& GetForceShowSimulationValuesToggle();
// "Hyperspace Disabled": every phase-jump charge is cancelled and no wormhole is entered.
BoolDebugMenuItem& GetHyperspaceDisabledToggle();

}  // namespace Zorv

namespace Zorv {

// "Force Mesh Visible - Star", "- Planet" and "- Other": the entities of the kind are drawn as
// meshes only; their main-view icons are not painted.
BoolDebugMenuItem& GetForceMeshVisibleStarToggle();
BoolDebugMenuItem& GetForceMeshVisiblePlanetToggle();
BoolDebugMenuItem& GetForceMeshVisibleOtherToggle();

}  // namespace Zorv
