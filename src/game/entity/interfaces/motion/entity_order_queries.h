// The order an entity is carrying out, asked of any entity, with or without an order queue.
#pragma once

namespace Zorv {

class Entity;

// -1 for an entity without an order queue (or a null one); otherwise the order type of the
// queue's head, NONE (0) for an empty queue.
int GetCurrentOrderTypeOfEntity(const Entity* entity);

}  // namespace Zorv
