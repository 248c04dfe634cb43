// The module-constructor part of an entity: it may build planet modules and remembers the
// planet at which it is gathered for that work (the planet sets it).
#pragma once

namespace Zorv {

class Entity;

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

// False for a null entity or one without the part, else the part's answer.
bool CanConstructModules(const Entity* entity);

}  // namespace Zorv
