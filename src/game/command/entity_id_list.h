// The lists of entity IDs that commands naming several entities carry: stored as a count key
// and one item key per ID ("MoverIDCount", then "MoverID" repeated). Every such list takes
// its nodes from one shared pool of 10000; beyond it nodes come from the heap after a
// one-time log line.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/list.h"

namespace Zorv {

struct EntityIDListPoolTag {};
using EntityIDList = List<int, ListNodeFactory_Pool<int, 10000, EntityIDListPoolTag, 1>>;

// Reading empties the list first and appends one entry per item; a count that the bytes left
// cannot hold fails the read before anything is added.
template <class Io>
void TransferEntityIDList(Io& io, const Char* countKey, const Char* itemKey, EntityIDList& list) {
    io.List(countKey, list, [itemKey](auto& each, int& id) { each.Int(itemKey, id); }, 4);
}

// Fills the list with the identifiers of the entities, in their order.
template <class EntityList>
void ToEntityIDList(const EntityList& entities, EntityIDList& ids) {
    ids.Clear();
    for (const auto* entity : entities) ids.PushBack(entity != nullptr ? entity->GetEntityID() : -1);
}

}  // namespace Zorv
