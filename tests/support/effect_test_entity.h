// An entity with the parts the effects read (render, mesh, spatial, velocity, rigid body,
// ship physics, shield, damage, entry vehicle), each answerable or not, for the effect tests.
// The test places it, marks it seen by a camera and sets its distance to the camera.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/entry_vehicle.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv::Testing {

class EffectTestEntity : public Entity,
                         public IRender,
                         public IMesh,
                         public ISpatial,
                         public ILinearVelocity,
                         public IRigidBody,
                         public IShipPhysics,
                         public IShield,
                         public IDamage,
                         public IEntryVehicle {
public:
    EffectTestEntity() : IRender(static_cast<const ISpatial*>(this)) {}

    IRender* GetIRenderPtr() override { return hasRender ? static_cast<IRender*>(this) : nullptr; }
    IMesh* GetIMeshPtr() override { return hasMesh ? static_cast<IMesh*>(this) : nullptr; }
    ISpatial* GetISpatialPtr() override { return static_cast<ISpatial*>(this); }
    ILinearVelocity* GetILinearVelocityPtr() override { return static_cast<ILinearVelocity*>(this); }
    IRigidBody* GetIRigidBodyPtr() override { return static_cast<IRigidBody*>(this); }
    IShipPhysics* GetIShipPhysicsPtr() override { return hasShipPhysics ? static_cast<IShipPhysics*>(this) : nullptr; }
    IShield* GetIShieldPtr() override { return static_cast<IShield*>(this); }
    IDamage* GetIDamagePtr() override { return static_cast<IDamage*>(this); }
    IEntryVehicle* GetIEntryVehiclePtr() override {
        return hasEntryVehicle ? static_cast<IEntryVehicle*>(this) : nullptr;
    }
    using Entity::GetIDamagePtr;
    using Entity::GetIEntryVehiclePtr;
    using Entity::GetILinearVelocityPtr;
    using Entity::GetIMeshPtr;
    using Entity::GetIRenderPtr;
    using Entity::GetIRigidBodyPtr;
    using Entity::GetIShieldPtr;
    using Entity::GetIShipPhysicsPtr;
    using Entity::GetISpatialPtr;

    // Ships of this size arrive within a quarter of their radius.
    float GetArrivalDistance() const override { return 0.25f * ISpatial::radius; }

    // Places the entity (its spatial basis) at a sector position.
    void PlaceAt(const Vector3& position) { ISpatial::basis.Pos.SetSectorPosition(position); }
    // Seen by camera 0 in the current frame, at the given distance from it.
    void SeenAt(float distance) {
        MarkVisible(0);
        SetDistanceToCamera(0, distance);
    }

    bool hasRender = true;
    bool hasMesh = true;
    bool hasShipPhysics = true;
    bool hasEntryVehicle = false;
};

}  // namespace Zorv::Testing
