// The planet-module services of a running game, answered by the parts that own them: the
// constructor's module-constructor part, the module's construction and scuttle parts, the
// damage part, the buffs of a constructor, the owner's view of the planet with the planet
// constants, and the ship builder with the owner race's constructor frigates.
#pragma once

#include "game/entity/support/planets/planet_modules.h"

namespace Zorv {

class GamePlanetModuleServices : public PlanetModuleServices {
public:
    // A constructor part that can construct modules gets the planet as its home; false
    // without one.
    bool AdoptModuleConstructor(Entity* constructor, Entity* planet) override;
    // IBuildOverTime::CanProgressConstruction; false without the part.
    bool CanConstructionProgress(const Entity* module) const override;
    // IBuildOverTime::UpdateConstruction; nothing without the part.
    void AdvanceConstruction(Entity* module, float elapsedSeconds) override;
    // IBuildOverTime::GetFunctionalState; functional without the part (nothing to build).
    int GetFunctionalState(const Entity* module) const override;
    // The scuttle part's count-down runs; false without the part.
    bool IsScuttling(const Entity* module) const override;
    void ToggleScuttle(Entity* module) override;
    // IDamage::Kill with no killer, death effects played.
    void Kill(Entity* entity) override;
    // One of the entity's buffs has a DoModuleConstruction over-time action.
    bool IsConstructingModule(const Entity* constructor) const override;
    // From the owner's orbit-body view of the planet and the "PlanetData" constants; 0
    // before the constants are started.
    float GetConstructorRespawnTime(const Entity* planet, int ownerIndex) const override;
    // The first ModuleConstructor frigate of the owner race, created at the planet; nothing
    // (reported) without an owner player.
    void SpawnModuleConstructor(Entity* planet, int ownerIndex, int minorFactionIndex) override;
};

}  // namespace Zorv
