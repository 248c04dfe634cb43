// The planet-module part of an entity as the galaxy tree reads it: its definition (built
// with the planet modules).
#pragma once

namespace Zorv {

class IPlanetModuleDefinition;

class IPlanetModule {
public:
    explicit IPlanetModule(const IPlanetModuleDefinition* definition_ = nullptr) : definition(definition_) {}
    virtual ~IPlanetModule() = default;

    const IPlanetModuleDefinition* GetDefinition() const { return definition; }

private:
    const IPlanetModuleDefinition* definition;
};

}  // namespace Zorv
