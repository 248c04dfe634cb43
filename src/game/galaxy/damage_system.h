// The galaxy's damage system as far as deaths need it: the list of dead entities, which the
// galaxy's update walks (their death sequences) until each dead entity is released.
#pragma once

#include <vector>

namespace Zorv {

class Entity;
class Galaxy;

class DamageSystem {
public:
    // Appends a dead entity (asserting that it is not listed yet and that its damage part is
    // dead); an entity listed already is not listed twice.
    void AddDeadEntity(Entity* entity);
    // Takes the entity off the list (a released entity); nothing when it is not listed.
    void RemoveDeadEntity(const Entity* entity);
    bool Contains(const Entity* entity) const;
    const std::vector<Entity*>& GetDeadEntities() const { return deadEntities; }

private:
    std::vector<Entity*> deadEntities;
};

// The damage system of the galaxy; null for a null galaxy.
DamageSystem* GetGalaxyDamageSystem(Galaxy* galaxy);

}  // namespace Zorv
