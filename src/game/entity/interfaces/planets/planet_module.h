// The planet-module part of an entity as the galaxy tree reads it: its definition (built
// with the planet modules).
#pragma once

namespace Zorv {

class Entity;
class IPlanetModuleDefinition;

class IPlanetModule {
public:
    explicit IPlanetModule(const IPlanetModuleDefinition* definition_ = nullptr) : definition(definition_) {}
    virtual ~IPlanetModule() = default;

    const IPlanetModuleDefinition* GetDefinition() const { return definition; }

    // The planet the module orbits while the planet lists it.
    Entity* m_pPlanet = nullptr;

private:
    const IPlanetModuleDefinition* definition;
};

}  // namespace Zorv
