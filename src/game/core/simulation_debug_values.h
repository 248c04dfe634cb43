// The debug switches that change what the simulation does, held as the simulation's own values:
// the simulation reads them here and the game debug menu's pages show and flip these same
// objects. Each is one object for the whole program: "Use Optimizations" is on at start, the
// others off.
#pragma once

#include "engine/debug/debug_menu.h"

namespace Zorv {

// A toggle whose choosing the debug menu may take over, to bring up to date what the value
// governs; without a takeover it flips like any toggle.
class SimulationDebugToggle : public BoolDebugMenuItem {
public:
    using ActivateHook = void (*)(SimulationDebugToggle& toggle, bool increment);

    SimulationDebugToggle(const Char* label_, bool value_) : BoolDebugMenuItem(label_, value_) {}

    void Activate(bool increment) override;
    // The plain flip, for a takeover to call.
    void Flip(bool increment) { BoolDebugMenuItem::Activate(increment); }

    ActivateHook onActivate = nullptr;
};

// "Use Optimizations": the physics step and the render snapshots run as parallel loops over
// their queues; off, they run serially over the galaxy's lists.
BoolDebugMenuItem& GetUseOptimizationsToggle();
// "All Entities Visible": the local player sees everything.
BoolDebugMenuItem& GetAllEntitiesVisibleToggle();
// "All Entities Detected": every player detects every orbit body and jumping ship. The debug
// menu takes its choosing over to refresh every orbit body's per-player records.
SimulationDebugToggle& GetAllEntitiesDetectedToggle();
// "Infinite AntiMatter": a pool that may regenerate fills up at once.
BoolDebugMenuItem& GetInfiniteAntiMatterToggle();
// "AI Disabled": the computer players make no alliance offers.
BoolDebugMenuItem& GetAIDisabledToggle();
// "AI Always Accept Alliances": computer players accept every offer, break none and run
// their alliance pass on every update.
BoolDebugMenuItem& GetAIAlwaysAcceptAlliancesToggle();

// "Force show simulation values" (on the debug menu's "Network" page): the user interface
// shows values as the simulation has them, without the changes the local player has sent and
// the simulation not yet carried out.
BoolDebugMenuItem& GetForceShowSimulationValuesToggle();
// "Hyperspace Disabled": every phase-jump charge is cancelled and no wormhole is entered.
BoolDebugMenuItem& GetHyperspaceDisabledToggle();

// "Force Mesh Visible - Star", "- Planet" and "- Other": the entities of the kind are drawn as
// meshes only; their main-view icons are not painted.
BoolDebugMenuItem& GetForceMeshVisibleStarToggle();
BoolDebugMenuItem& GetForceMeshVisiblePlanetToggle();
BoolDebugMenuItem& GetForceMeshVisibleOtherToggle();

// The rule for debug switches that change the simulation: they act only outside networked
// games, where the machines would otherwise run the simulation apart. Whether the switch
// acts: it is on, and the game (if any) is not networked.
bool IsSimulationDebugSwitchOn(const BoolDebugMenuItem& toggle);

}  // namespace Zorv
