// The order an entity is carrying out and whether the local player may see its orders, asked
// of any entity, with or without an order queue.
#pragma once

namespace Zorv {

class Entity;

// -1 for an entity without an order queue (or a null one); otherwise the order type of the
// queue's head, NONE (0) for an empty queue.
int GetCurrentOrderTypeOfEntity(const Entity* entity);
// Whether the local player may see the entity's orders (move lines, the info card's list): an
// entity with orders in a galaxy, owned by the active player or by a player sharing external
// vision with it both ways, and neither outlaw nor minor-faction owned.
bool ShouldShowOrdersToActivePlayer(const Entity* entity);

}  // namespace Zorv
