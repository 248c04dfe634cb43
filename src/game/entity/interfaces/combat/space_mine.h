// The space-mine part of an entity (built with the space mines), and the test of what counts
// as a mine in a gravity well.
#pragma once

namespace Zorv {

class Entity;
class ISpaceMineDef;

class ISpaceMineDef;

class ISpaceMine {
public:
    explicit ISpaceMine(Entity* owner_ = nullptr, const ISpaceMineDef* def_ = nullptr) : owner(owner_), def(def_) {}
    virtual ~ISpaceMine() = default;
    ISpaceMine(const ISpaceMine&) = delete;
    ISpaceMine& operator=(const ISpaceMine&) = delete;

    // Whether the mine may go for the target: its first ability's target filter admits it
    // (the mine as targetter and range source, its owner's player, the present owner, no
    // messages, no range) and the mine can move to it. A null target, or a mine whose first
    // ability slot is empty, accepts nothing.
    bool CanTarget(const Entity* target) const;
    // Starts a newly laid mine for a player: its activation delay from the definition, the
    // owner (as the creator too), full hull (a mine without hull is killed at once, with
    // death effects) and shields, and its abilities.
    void OnSpawned(int ownerIndex);

    Entity* owner;
    const ISpaceMineDef* def;

    // The seconds until the mine is armed; its abilities wait for it.
    float remainingActivationDelay = 0.0f;
    // The mine part of the entity's definition (follow ranges, activation delay); set by the
    // holding entity class.
    const ISpaceMineDef* spaceMineDefinition = nullptr;
};

// A space mine, or a planet module whose definition's role is SPACEMINE.
bool IsSpaceMineEntity(const Entity* entity);

}  // namespace Zorv
