// The lines a planet module adds to its own card: an extractor's draw from its asteroid, the
// asteroid's refinery usage and the planet's resource focus. Other modules add none.
#pragma once

namespace Zorv {

class Entity;
struct InfoCardPaintContext;

namespace PlanetModuleInfoCard {

// Nothing unless the module stands on a planet and an asteroid, the active player may see it
// (a module not yet begun must be shown to the active player by its construction) and its
// owner is nobody, the active player or a player the active player shares internal vision
// with (offers pending counted).
void PaintInfoCardLines(InfoCardPaintContext& paint, const Entity* module, float alpha);

}  // namespace PlanetModuleInfoCard
}  // namespace Zorv
