// The planet-module part of an entity: its definition, the planet it belongs to and the
// resource asteroid it stands on (extractors only), its price and its placement radii.
#pragma once

#include "game/entity/support/price.h"

namespace Zorv {

class Entity;
class Galaxy;
class IPlanetModuleDefinition;

class IPlanetModule {
public:
    explicit IPlanetModule(const IPlanetModuleDefinition* definition_ = nullptr, Entity* owner_ = nullptr)
        : owner(owner_), definition(definition_) {}
    // A module leaves its planet and its asteroid before it goes: both are reported when set.
    virtual ~IPlanetModule();

    const IPlanetModuleDefinition* GetDefinition() const { return definition; }
    Entity* GetModuleOwner() const { return owner; }

    // Twice the definition's "placementRadius", and four times that.
    virtual float GetPlacementRadius() const;
    virtual float GetFarPlacementRadius() const { return 4.0f * GetPlacementRadius(); }

    // "basePrice" times the price factor: 1 for a module without an owner player; else
    // 1 − the similar-module research (clamped to [0, 1]) when the definition is affected by
    // it, less the cannon or culture module research by role, never below 0.
    Price GetPrice(const Galaxy* galaxy) const;
    float GetPriceFactor(const Galaxy* galaxy) const;
    // What the module draws from its resource asteroid for its owner: 0 unless it works
    // (built, alive, not disabled) and stands on an asteroid.
    float GetExtractionRate() const;

    // The entity has a planet-module part of the role (an entity without one counts as -1).
    static bool IsPlanetModuleOfRole(const Entity* entity, int roleType);
    // -1 for a null entity and for one without a planet-module part.
    static int GetPlanetModuleRoleType(const Entity* entity);

    // The planet the module orbits while the planet lists it.
    Entity* m_pPlanet = nullptr;
    Entity* resourceAsteroid = nullptr;

private:
    Entity* owner;
    const IPlanetModuleDefinition* definition;
};

}  // namespace Zorv
