// The fighter entity: one small craft of a squad. It flies, takes damage, fires and dies on
// its own, but is built, launched, docked and counted through its squad and the squad's
// owner. Built from the root and one part per interface in the type's order; the parts of
// subsystems still to come (the fighter routines, the saved weapons) join at their places as
// they are built.
#pragma once

#include "engine/sound/sound.h"
#include "engine/sound/sound_instance_handle.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/moving_sound.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/outlaw.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/render/effect/exhaust_particle_effect.h"
#include "game/render/effect/exhaust_trail_effect.h"
#include "game/render/effect/explosion_effect.h"

namespace Zorv {

class FighterDef;

class Fighter : public Entity,
                public IArchive,
                public IAttacker,
                public IBuffContainer,
                public IChild,
                public ICheckSum,
                public IDamage,
                public IFighter,
                public IHUD,
                public ILinearVelocity,
                public IMesh,
                public IMinorFactionOwned,
                public IMove,
                public IMovingSound,
                public IOutlaw,
                public IPlayerOwned,
                public IRender,
                public IRigidBody,
                public IShipPhysics,
                public ISpatial,
                public ISpatialModification,
                public IUserInterface,
                public IWeaponOwner {
public:
    // The saved-game versions from which "minorFactionPlayerIndex" and "isOutlaw" are saved.
    static constexpr int kMinorFactionSaveVersion = 193;
    static constexpr int kOutlawSaveVersion = 194;

    // Takes the mesh, sets up the attach points and weapon points from it and chooses the
    // death explosion with one draw from the simulation stream (when its group has any).
    explicit Fighter(const FighterDef* def);
    // Leaves the squad and the parent, releases the weapons and gives the mesh back.
    ~Fighter() override;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(Attacker, IAttacker)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Damage, IDamage)
    ZV_ENTITY_PART(Fighter, IFighter)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(LinearVelocity, ILinearVelocity)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Move, IMove)
    ZV_ENTITY_PART(MovingSound, IMovingSound)
    ZV_ENTITY_PART(Outlaw, IOutlaw)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(RigidBody, IRigidBody)
    ZV_ENTITY_PART(ShipPhysics, IShipPhysics)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(SpatialModification, ISpatialModification)
    ZV_ENTITY_PART(UserInterface, IUserInterface)
    // Always selectable.
    bool CanBeSelected(const Entity*) const override { return true; }
    ZV_ENTITY_PART(WeaponOwner, IWeaponOwner)

    const FighterDef* GetFighterDef() const { return m_pFighterDef; }

    // The damage part's values from the definition.
    bool CanRegenerate() const override;
    float GetBaseMaxHullPoints() const override;
    float GetBaseMaxShieldPoints() const override { return 0.0f; }
    float GetBaseHullPointRestoreRate() const override;
    float GetBaseShieldPointRestoreRate() const override { return 0.0f; }
    float GetBaseArmor() const override;
    float GetBaseMaxMitigation() const override;
    // An illusion fighter gives its killer no experience.
    float GetExperienceLevelConstant() const override;
    // The kill is counted, the explosion starts (with death effects) and the fighter leaves
    // its squad.
    void OnDeath(Entity* killer) override;
    // The explosion runs; the fighter leaves the galaxy when it has run its course, at once
    // without death effects or without an explosion to run.
    void OnDeathFinished(float elapsedSeconds) override;

    // Twice the spatial radius.
    float GetArrivalDistance() const override { return ISpatial::radius * 2.0f; }
    float GetRenderRadius() const override { return GetMeshBoundingRadius(); }
    Entity* GetRenderStar() const override { return GetStar(); }
    // No mesh is drawn while the fighter is docked.
    bool IsMeshShown(int camera) const override;
    float GetMinZoomDistance() const override;
    // The squad's picture; none without squad.
    const Brush* GetPicture() const override;
    // A fighter's banks engage only its own target.
    bool UsesSecondaryTargets() const override { return false; }
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;
    // The exhaust and its trail take the owner's player colour.
    void UpdatePlayerColor() override;
    // A frame of the mesh in the camera: the buff effects are kept alive and the exhaust and
    // the trail step (nothing once the mesh has vanished in the death explosion).
    void UpdateMeshEffects(int camera) override;
    // Nothing to draw once the death explosion has hidden the mesh.
    Mesh* GetMeshForRender(int camera) const override;
    // Its velocity is its rigid body's.
    const Vector3& GetVelocity() const override { return IRigidBody::linearVelocity; }
    IWeaponOwnerMeshDefData* GetWeaponOwnerMeshDefData() override;
    // The engine sound while the fighter is out; none while docked or without a sound name.
    SoundInstanceHandle* GetCurrentSound() override;

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // A saved "squad" that names no squad, and a saved target that can take no damage, are
    // dropped once references are resolved.
    void OnSavedReferencesResolved() override {
        IAttacker::CheckTargetsAfterLoad();
        IFighter::CheckReferencesAfterLoad();
    }
    uint32_t ComputeCheckSum() const override;
    // The "Figher ..." line, then the mover's and the ship-physics state's lines.
    void PrintCheckSum(File* file) const override;

    ExplosionEffect& GetExplosion() { return m_Explosion; }
    const ExhaustTrailEffect& GetTrail() const { return m_Trail; }
    ExhaustParticleEffect& GetExhaust() { return m_Exhaust; }
    const Sound3D& GetEngineSound() const { return m_EngineSound; }

    // The nine terms of the checksum line, in its order.
    static constexpr int kCheckSumTerms = 9;
    void GetCheckSumTerms(uint32_t (&terms)[kCheckSumTerms]) const;

private:
    const FighterDef* m_pFighterDef;
    ExplosionEffect m_Explosion;
    ExhaustParticleEffect m_Exhaust{this};
    ExhaustTrailEffect m_Trail{this};
    Sound3D m_EngineSound{nullptr};
    SoundInstanceHandle m_EngineSoundHandle;
};

}  // namespace Zorv
