// The entry-vehicle entity: a small craft a ship sends down to a planet, which flies to its
// impact point, enters the atmosphere and vanishes at the surface.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/entry_vehicle.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

class EntryVehicleDef;

// (The moving-sound part and the exhaust, trail and sounds join with their presentation.)
class EntryVehicle : public Entity,
                     public IArchive,
                     public IChild,
                     public ICheckSum,
                     public IEntryVehicle,
                     public ILinearVelocity,
                     public IMesh,
                     public IMove,
                     public IRender,
                     public IRigidBody,
                     public IShipPhysics,
                     public ISpatial {
public:
    explicit EntryVehicle(const EntryVehicleDef* def);
    ~EntryVehicle() override;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(EntryVehicle, IEntryVehicle)
    ZV_ENTITY_PART(LinearVelocity, ILinearVelocity)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(Move, IMove)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(RigidBody, IRigidBody)
    ZV_ENTITY_PART(ShipPhysics, IShipPhysics)
    ZV_ENTITY_PART(Spatial, ISpatial)

    float GetArrivalDistance() const override { return 2.0f * ISpatial::radius; }

    // "Basis", "parent", "TargetPlanet", "ImpactPointOffset", "EntryState", the mover, the
    // rigid body and the ship physics.
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    uint32_t ComputeCheckSum() const override;
    // "EntryVehicle:%d\n".
    void PrintCheckSum(File* file) const override;
};

}  // namespace Zorv
