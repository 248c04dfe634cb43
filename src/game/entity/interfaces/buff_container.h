// The buff part of an entity: the buffs on it and the modifiers they sum to. Here: the bool
// modifiers and the test whether the entity's abilities are disabled.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "game/entity/support/buff_enums.h"

namespace Zorv {

class Entity;

class IBuffContainer {
public:
    explicit IBuffContainer(Entity* owner_) : owner(owner_) {}
    virtual ~IBuffContainer() = default;
    IBuffContainer(const IBuffContainer&) = delete;
    IBuffContainer& operator=(const IBuffContainer&) = delete;

    // False for an entity without abilities; otherwise an ultimate disable always counts and
    // an ordinary one unless the entity is immune to it. Being phased out does not count.
    bool AreAbilitiesDisabled() const;

    Entity* GetOwner() const { return owner; }

    // One per BuffEntityBoolModifierType, indexed by the value.
    FixedArray<bool, BuffEntityBoolModifierType::Count> boolModifiers;

private:
    Entity* owner;
};

}  // namespace Zorv
