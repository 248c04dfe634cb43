// The frigate part of an entity: the frigate section of its definition, whose role list says
// what the frigate is for (built with the frigates).
#pragma once

namespace Zorv {

class Entity;
class IFrigateDefinition;

class IFrigate {
public:
    explicit IFrigate(const IFrigateDefinition* definition_ = nullptr) : frigateDefinition(definition_) {}
    virtual ~IFrigate() = default;

    // Whether the definition lists the FrigateRoleType (a linear search); false without one.
    bool HasRole(int role) const;

    const IFrigateDefinition* frigateDefinition;
};

// The entity has a frigate part whose role list holds the role.
bool IsFrigateWithRole(const Entity* entity, int role);

}  // namespace Zorv
