// Small questions about entities that the heads-up display, the info cards and the fleet
// formation code ask, and the selection refresh that entity code asks for.
#pragma once

namespace Zorv {

class Entity;

// Whether the user interface has the entity selected; false for an entity without a
// user-interface part (and for none).
bool IsEntitySelectedInUserInterface(Entity* entity);

// The entity's user-interface part has its selected flag set.
bool HasSelectedFlag(const Entity* entity);
// Entity code's call when something the action grid shows for the entity changed: the
// installed selection refreshes when the entity has its selected flag.
void RefreshSelectionIfSelected(Entity* entity);

}  // namespace Zorv
