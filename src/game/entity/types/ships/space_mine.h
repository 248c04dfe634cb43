// The space mine entity: a small player-owned mine that waits at an orbit body until it is
// armed, acts through its first ability and dies by its death explosion.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/flair_effects.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbiter.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/render/effect/explosion_effect.h"

namespace Zorv {

class SpaceMineDef;

class SpaceMine : public Entity,
                  public IAbilityContainer,
                  public IAntiMatterPool,
                  public IArchive,
                  public IBuffContainer,
                  public IChild,
                  public ICheckSum,
                  public IDamage,
                  public IEmpireWindow,
                  public IHUD,
                  public ILinearVelocity,
                  public IMainViewIcon,
                  public IMesh,
                  public IMinorFactionOwned,
                  public IMove,
                  public IOrbiter,
                  public IOrder,
                  public IPlayerOwned,
                  public IRender,
                  public IRigidBody,
                  public IScuttle,
                  public IShipPhysics,
                  public ISpaceMine,
                  public ISpatial,
                  public ISpatialModification,
                  public IUnitSound,
                  public IUserInterface {
public:
    explicit SpaceMine(const SpaceMineDef* def);
    // Lets the attach points, the order queue and the mesh go.
    ~SpaceMine() override;

    ZV_ENTITY_PART(AbilityContainer, IAbilityContainer)
    ZV_ENTITY_PART(AntiMatterPool, IAntiMatterPool)
    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Damage, IDamage)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(LinearVelocity, ILinearVelocity)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Move, IMove)
    ZV_ENTITY_PART(Orbiter, IOrbiter)
    ZV_ENTITY_PART(Order, IOrder)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(RigidBody, IRigidBody)
    ZV_ENTITY_PART(Scuttle, IScuttle)
    ZV_ENTITY_PART(ShipPhysics, IShipPhysics)
    ZV_ENTITY_PART(SpaceMine, ISpaceMine)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(SpatialModification, ISpatialModification)
    ZV_ENTITY_PART(UnitSound, IUnitSound)
    ZV_ENTITY_PART(UserInterface, IUserInterface)

    const SpaceMineDef* GetMineDef() const { return m_pMineDef; }

    // The definition's flat values.
    float GetBaseMaxAntiMatter() const override;
    float GetBaseAntiMatterRestoreRate() const override;
    bool CanRestoreAntiMatter() const override { return CanRegenerate(); }
    bool CanRegenerate() const override { return !IBuffContainer::IsRegenerationDisabled(); }
    // Its velocity is its rigid body's.
    const Vector3& GetVelocity() const override { return IRigidBody::linearVelocity; }
    float GetBaseMaxHullPoints() const override;
    float GetBaseMaxShieldPoints() const override;
    float GetBaseHullPointRestoreRate() const override;
    float GetBaseShieldPointRestoreRate() const override;
    float GetBaseArmor() const override;
    float GetBaseMaxMitigation() const override;
    float GetExperienceLevelConstant() const override;
    // The explosion starts with death effects; the buffs hear of the death. Nothing is told.
    void OnDeath(Entity* killer) override;
    // The explosion runs; the mine leaves when it has played, at once without death effects,
    // and at once when it has no explosion to play.
    void OnDeathFinished(float elapsedSeconds) override;

    // The mesh is drawn within the render radius times the type's distance multiplier.
    bool IsMeshShown(int camera) const override;
    // Nothing to draw once the death explosion has hidden the mesh.
    Mesh* GetMeshForRender(int camera) const override;
    // A frame of the mesh in the camera: the buff effects, the lasting damage effects and the
    // flair go on (nothing once the death explosion has hidden the mesh).
    void UpdateMeshEffects(int camera) override;
    const FlairEffects<1>& GetFlairEffects() const { return m_Flair; }
    // The icon shows as the common rule has it, not once the death explosion has hidden the
    // mesh; it takes the overlay layout's mine size and the definition's "mainViewIcon" brush
    // in the entity display colour, on layer 18.
    bool IsIconVisible(int camera) override;
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override;
    bool IsUnitIcon() const override { return true; }
    // The definition's "picture".
    const Brush* GetPicture() const override;
    float GetMinZoomDistance() const override;
    bool IsDrawnAfterMeshes() const override { return true; }
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle, float alpha,
                   int pass) override;
    static constexpr int kMainViewIconKind = 18;
    bool IsShown() const override { return !IDamage::IsDead; }
    // With a mine of the same definition, owner and minor-faction state.
    bool CanStackWith(const Entity* entity) const override;
    int GetEmpireWindowSortKey() const override { return 1; }
    // The owner's display colour.
    Color GetIconColor(float alpha) const override;
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;
    bool IsAffectedByGravity() const override { return false; }
    float GetArrivalDistance() const override { return ISpatial::radius * 0.25f; }
    // The text of the mine section's name, and its scuttle time.
    const Char* GetScuttleName() const override;
    float GetBaseScuttleTime() const override;

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    uint32_t ComputeCheckSum() const override;
    // "Ba=%d , AC=%d, BC=%d , DA=%d , MF=%d , Orb=%d , Ord=%d , PL=%d , Scu=%d , ShP=%d , SPa=%d ,
    // SpM=%d\n".
    void PrintCheckSum(File* file) const override;

    // The labelled terms of the line, in its order.
    static constexpr int kCheckSumTerms = 12;
    void GetCheckSumTerms(uint32_t (&terms)[kCheckSumTerms]) const;

    ExplosionEffect& GetExplosion() { return m_Explosion; }

private:
    // The death explosion has run long enough to hide the mesh.
    bool IsMeshHiddenByExplosion() const;
    const SpaceMineDef* m_pMineDef;
    ExplosionEffect m_Explosion;
    FlairEffects<1> m_Flair{10.0f};
    // The band of the mesh-or-icon distance test.
    mutable MeshVisibilityHelper m_MeshVisibility;
};

}  // namespace Zorv
