// The entry-vehicle entity: a small craft a ship sends down to a planet, which flies to its
// impact point, enters the atmosphere and vanishes at the surface.
#pragma once

#include "engine/sound/sound.h"
#include "engine/sound/sound_instance_handle.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/moving_sound.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/entry_vehicle.h"
#include "game/entity/interfaces/spatial.h"
#include "game/render/effect/exhaust_particle_effect.h"
#include "game/render/effect/exhaust_trail_effect.h"

namespace Zorv {

class EntryVehicleDef;

class EntryVehicle : public Entity,
                     public IArchive,
                     public IChild,
                     public ICheckSum,
                     public IEntryVehicle,
                     public ILinearVelocity,
                     public IMesh,
                     public IMove,
                     public IMovingSound,
                     public IRender,
                     public IRigidBody,
                     public IShipPhysics,
                     public ISpatial,
                     public ISpatialModification {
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
    ZV_ENTITY_PART(MovingSound, IMovingSound)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(RigidBody, IRigidBody)
    ZV_ENTITY_PART(ShipPhysics, IShipPhysics)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(SpatialModification, ISpatialModification)

    float GetArrivalDistance() const override { return 2.0f * ISpatial::radius; }

    // The exhaust and the trail take the player colour of the launcher's owner at full
    // opacity; a launcher of nobody leaves them as they are.
    void SetPlayerColor(const Entity* launcher) override;
    // Its velocity is its rigid body's.
    const Vector3& GetVelocity() const override { return IRigidBody::linearVelocity; }
    // A frame of the mesh in the camera: in flight (in space or entering the atmosphere) the
    // exhaust and the trail step.
    // The mesh is drawn within the render radius times the type's distance multiplier.
    bool IsMeshShown(int camera) const override;
    void UpdateMeshEffects(int camera) override;
    // The space travel sound in space, the atmosphere entry sound in any other state; none
    // for an empty sound name.
    SoundInstanceHandle* GetCurrentSound() override;

    ExhaustParticleEffect& GetExhaust() { return m_Exhaust; }
    const ExhaustTrailEffect& GetTrail() const { return m_Trail; }
    const Sound3D& GetAtmosphereEntrySound() const { return m_AtmosphereEntrySound; }
    const Sound3D& GetSpaceTravelSound() const { return m_SpaceTravelSound; }

    // "Basis", "parent", "TargetPlanet", "ImpactPointOffset", "EntryState", the mover, the
    // rigid body and the ship physics.
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // A saved "TargetPlanet" that names no planet is dropped once references are resolved.
    void OnSavedReferencesResolved() override;
    uint32_t ComputeCheckSum() const override;
    // "EntryVehicle:%d\n".
    void PrintCheckSum(File* file) const override;

private:
    const EntryVehicleDef* m_pEntryVehicleDef;
    ExhaustParticleEffect m_Exhaust{this};
    ExhaustTrailEffect m_Trail{this};
    Sound3D m_AtmosphereEntrySound{nullptr};
    Sound3D m_SpaceTravelSound{nullptr};
    SoundInstanceHandle m_AtmosphereEntrySoundHandle;
    SoundInstanceHandle m_SpaceTravelSoundHandle;
    // The band of the mesh-or-icon distance test.
    mutable MeshVisibilityHelper m_MeshVisibility;
};

}  // namespace Zorv
