// The module-constructor part of an entity: it may build planet modules and remembers the
// planet at which it is gathered for that work (the planet sets it).
#pragma once

namespace Zorv {

class Entity;
class IFrigateDefinition;

class IModuleConstructor {
public:
    explicit IModuleConstructor(Entity* owner_) : owner(owner_) {}
    virtual ~IModuleConstructor() = default;
    IModuleConstructor(const IModuleConstructor&) = delete;
    IModuleConstructor& operator=(const IModuleConstructor&) = delete;

    virtual bool CanConstructModules() const = 0;

    Entity* owner;
    Entity* planet = nullptr;
};

// The constructor part of a frigate: it may build modules when its frigate section lists the
// ModuleConstructor role.
class RoleModuleConstructor : public IModuleConstructor {
public:
    RoleModuleConstructor(Entity* owner_, const IFrigateDefinition* definition_)
        : IModuleConstructor(owner_), definition(definition_) {}
    bool CanConstructModules() const override;

private:
    const IFrigateDefinition* definition;
};

// False for a null entity or one without the part, else the part's answer.
bool CanConstructModules(const Entity* entity);

}  // namespace Zorv
