// The entry-vehicle part of a planet-invasion craft: the planet it is bound for, the impact
// point on it, its flight state (-1 not flying, 0 in space, 1 entering the atmosphere), and
// how far from the planet its atmosphere begins.
#pragma once

#include "engine/math/galaxy_position.h"
#include "engine/math/matrix.h"
#include "game/galaxy/galaxy_frame.h"

namespace Zorv {

class Entity;
class EntityDefName;
class IEntryVehicleDefinition;

class IEntryVehicle {
public:
    struct EntryStateType {
        enum Enum : int { NotFlying = -1, InSpace = 0, EnteringAtmosphere = 1 };
    };

    IEntryVehicle() = default;
    IEntryVehicle(Entity* owner_, const IEntryVehicleDefinition* def_) : def(def_), owner(owner_) {}
    virtual ~IEntryVehicle() = default;
    IEntryVehicle(const IEntryVehicle&) = delete;
    IEntryVehicle& operator=(const IEntryVehicle&) = delete;

    // Gives the vehicle's exhaust and trail the launcher owner's colour (the entity class).
    virtual void SetPlayerColor(const Entity*) {}

    // Creates a vehicle of the definition next to the launcher (the spawn offset and rotation
    // relative to it) with the launcher's motion, as a child of the planet, and launches it.
    static Entity* CreateEntryVehicle(const EntityDefName& name, Entity* launcher, Entity* planet,
                                      const GalaxyPositionOffset& spawnOffset, const Matrix33& rotation,
                                      const GalaxyPositionOffset& impactOffset);
    // Bound for the planet (listed among its incoming vehicles) at the impact offset: one move
    // segment to the impact point, the launcher's colour, the launch sound.
    void Launch(Entity* launcher, Entity* planet, const GalaxyPositionOffset& impactOffset);
    // One step of the flight: the move segments advance; in space the vehicle enters the
    // atmosphere once within its distance; entering, it impacts when its moves are done (the
    // surface effect when it has one), leaves the planet's list and is released.
    void Update();

    // One sphere of the debug drawing: where, how large and in which named colour.
    struct DebugSphere {
        GalaxyPosition centre;
        float radius = 0.0f;
        int namedColor = 0;
    };
    static constexpr int kMaxDebugSpheres = 2;
    // The vehicle, at most 100 units large, in named colour 9; in flight also its impact
    // point, 100 units large, in named colour 50. Gives the number of spheres.
    int GetDebugSpheres(DebugSphere (&spheres)[kMaxDebugSpheres]) const;
    // Draws those spheres relative to the main camera (nothing without a scene).
    void RenderDebug() const;

    Entity* GetTarget() const { return target; }
    // 0.75 x (the target's spatial radius minus its mesh radius); 0 without a target.
    float GetMaxEffectDistance() const;
    float GetAtmosphereEntryDistance() const { return GetMaxEffectDistance(); }

    const IEntryVehicleDefinition* def = nullptr;
    Entity* owner = nullptr;
    // The planet ("TargetPlanet").
    Entity* target = nullptr;
    GalaxyPositionOffset impactPointOffset;
    int entryState = EntryStateType::NotFlying;
};

}  // namespace Zorv
