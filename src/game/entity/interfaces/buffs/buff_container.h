// The buff part of an entity: the buffs on it and the modifiers they sum to. Here: the
// modifiers with their effective queries, and the test whether the entity's abilities are
// disabled.
#pragma once

#include "game/entity/interfaces/buff_container_modifiers.h"

namespace Zorv {

class Entity;

class IBuffContainer : public BuffContainerModifiers {
public:
    // The parts tell the effective modifier queries what the owner has; without them the owner
    // counts as having none of those parts.
    explicit IBuffContainer(Entity* owner_, const IOwnerEntityParts* ownerParts_ = nullptr)
        : BuffContainerModifiers(ownerParts_), owner(owner_) {}
    virtual ~IBuffContainer() = default;
    IBuffContainer(const IBuffContainer&) = delete;
    IBuffContainer& operator=(const IBuffContainer&) = delete;

    // False for an entity without abilities; otherwise an ultimate disable always counts and
    // an ordinary one unless the entity is immune to it. Being phased out does not count.
    bool AreAbilitiesDisabled() const;

    Entity* GetOwner() const { return owner; }

private:
    Entity* owner;
};

}  // namespace Zorv
