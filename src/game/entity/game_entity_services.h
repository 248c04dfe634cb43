// The game object's entity registry and entity pool, as the rest of the game reaches them.
// The game object owns both and installs them here while it lives; name lookups resolve
// against this registry whichever registry they are called on.
#pragma once

namespace Zorv {

class EntityPool;
class EntitySystem;

EntitySystem* GetGameEntitySystem();
EntityPool* GetGameEntityPool();
// Installs (or, with nulls, removes) the game's registry and pool.
void SetGameEntityServices(EntitySystem* registry, EntityPool* pool);

}  // namespace Zorv
