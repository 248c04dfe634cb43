// Small questions about entities that the heads-up display, the info cards and the fleet
// formation code ask.
#pragma once

namespace Zorv {

class Entity;

// Whether the user interface has the entity selected; false for an entity without a
// user-interface part (and for none).
bool IsEntitySelectedInUserInterface(Entity* entity);

}  // namespace Zorv
