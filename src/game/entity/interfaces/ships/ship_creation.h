// The creation of a ship for a player without placement: the entity from the galaxy, its
// owner (also as creator), minor faction and outlaw flag, the preparation by its own part
// (capital ship, titan, frigate at the level) and finished movement. Ship production at a
// builder and the frigate-creating buff actions create their ships through it.
#pragma once

namespace Zorv {

class Entity;
class EntityDefName;
class Galaxy;

// Null when the galaxy is missing or cannot create the definition.
Entity* CreateShip(const EntityDefName& name, int playerIndex, int minorFactionIndex, bool isOutlaw, Galaxy* galaxy,
                   int frigateLevel);

}  // namespace Zorv
