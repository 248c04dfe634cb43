// The starbase entity: a large structure placed in a gravity well and built over time, its
// values from the upgrades it bought. It holds every part of its type in the type's order and
// gives them the starbase's answers: squads, weapons and fighters from the upgrades, mesh
// levels that change with them, hyperspace moves, build effects for the frigates it speeds
// up, the experience it is worth, its death with the explosion that ends in its release, its
// saved record and its checksum.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_vector.h"
#include "engine/math/vector.h"
#include "engine/sound/sound_instance_handle.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/flair_effects.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbiter.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/moving_sound.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/auto_rotate.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/culture_repel.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/interfaces/release.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/render/effect/explosion_effect.h"
#include "game/render/mesh_visibility_helper.h"

namespace Zorv {

class StarBaseDef;

class StarBase : public Entity,
                 public IAbilityContainer,
                 public IAntiMatterPool,
                 public IArchive,
                 public IAttacker,
                 public IAutoRotate,
                 public IBuildOverTime,
                 public IBuffContainer,
                 public IBuildEffectHolder,
                 public IChangeMesh<25>,
                 public ICheckSum,
                 public IChild,
                 public IShipCollidable,
                 public ICultureRepel,
                 public IDamage,
                 public IEmpireWindow,
                 public IFormationMember,
                 public IHUD,
                 public IHyperspace,
                 public ILinearVelocity,
                 public IMainViewIcon,
                 public IMesh,
                 public IMinorFactionOwned,
                 public IMovingSound,
                 public IName,
                 public IOrbiter,
                 public IOrder,
                 public IParent,
                 public IPing,
                 public IPlayerOwned,
                 public IRelease,
                 public IRender,
                 public IScuttle,
                 public IShield,
                 public IShipBuilderFactory,
                 public ISpatial,
                 public ISpatialModification,
                 public IStarBase,
                 public IStats,
                 public ISquadOwner,
                 public ITradePort,
                 public IUnitSound,
                 public IUserInterface,
                 public IWeaponOwner,
                 public IMove,
                 public IShipPhysics,
                 public IRigidBody {
public:

    explicit StarBase(const StarBaseDef* def);
    ~StarBase() override;

    ZV_ENTITY_PART(AbilityContainer, IAbilityContainer)
    ZV_ENTITY_PART(AntiMatterPool, IAntiMatterPool)
    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(Attacker, IAttacker)
    ZV_ENTITY_PART(AutoRotate, IAutoRotate)
    ZV_ENTITY_PART(BuildOverTime, IBuildOverTime)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(BuildEffectHolder, IBuildEffectHolder)
    ZV_ENTITY_PART(StarBaseChangeMesh, IChangeMesh<25>)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(Collidable, ICollidable)
    ZV_ENTITY_PART(CultureRepel, ICultureRepel)
    ZV_ENTITY_PART(Damage, IDamage)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(FormationMember, IFormationMember)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(Hyperspace, IHyperspace)
    ZV_ENTITY_PART(LinearVelocity, ILinearVelocity)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(MovingSound, IMovingSound)
    ZV_ENTITY_PART(Name, IName)
    ZV_ENTITY_PART(Orbiter, IOrbiter)
    ZV_ENTITY_PART(Order, IOrder)
    ZV_ENTITY_PART(Parent, IParent)
    ZV_ENTITY_PART(Ping, IPing)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Release, IRelease)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(Scuttle, IScuttle)
    ZV_ENTITY_PART(Shield, IShield)
    ZV_ENTITY_PART(ShipBuilderFactory, IShipBuilderFactory)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(SpatialModification, ISpatialModification)
    ZV_ENTITY_PART(StarBase, IStarBase)
    ZV_ENTITY_PART(Stats, IStats)
    ZV_ENTITY_PART(SquadOwner, ISquadOwner)
    ZV_ENTITY_PART(TradePort, ITradePort)
    ZV_ENTITY_PART(UnitSound, IUnitSound)
    ZV_ENTITY_PART(UserInterface, IUserInterface)
    ZV_ENTITY_PART(WeaponOwner, IWeaponOwner)
    ZV_ENTITY_PART(Move, IMove)
    ZV_ENTITY_PART(ShipPhysics, IShipPhysics)
    ZV_ENTITY_PART(RigidBody, IRigidBody)

    const StarBaseDef* GetStarBaseDef() const { return m_pStarBaseDef; }

    // Squads: always an owner; built while alive, finished and not disabled by buffs;
    // truncate(floor(MaxNumSquads)) + truncate(floor(the buffs' BonusMaxSquads)); the buffs'
    // fighters per squadron plus the owner's carrier research.
    bool CanHaveSquads() const override { return true; }
    bool CanBuildSquads() const override;
    int GetMaxNumSquads() const override;
    float GetFightersPerSquadAdjustment() const override;

    // The attacker fires with the definition's main attack type and takes secondary targets.
    int GetAttackType() const override;
    bool UsesSecondaryTargets() const override { return true; }
    // Weapons: damage by the upgrades' WeaponDamage plus the owner's starbase weapon research
    // (a signed factor); the extra targets per bank of the owner's research; the weapon points
    // of the current mesh level.
    float GetWeaponDamageMultiplier() const override;
    int GetBonusTargetsPerBank() const override;
    IWeaponOwnerMeshDefData* GetWeaponOwnerMeshDefData() override;

    // The frigates it speeds up take 1 / FrigateBuildRate of their time (1 at a rate of 0);
    // it builds for its own owner wherever it stands.
    float GetBuildTimeMultiplier() const override;
    bool RequiresBuilderOwner() const override { return false; }

    // Scuttling names the starbase; it takes no time while building, else "baseBuildTime"
    // times the economy's share of it.
    const Char* GetScuttleName() const override { return IName::name.CStr(); }
    float GetBaseScuttleTime() const override;

    // Motion: its velocity is its rigid body's; it arrives within a quarter of its radius, and
    // no gravity moves it.
    const Vector3& GetVelocity() const override { return IRigidBody::linearVelocity; }
    float GetArrivalDistance() const override { return ISpatial::radius * 0.25f; }
    bool IsAffectedByGravity() const override { return false; }

    // Mesh levels: the level's mesh from the mesh system, and what hangs on it (buff attach
    // points, flair effects, weapon points, build-effect points, squad launch points);
    // releasing is the reverse.
    void ApplyMeshNameInfo(const MeshNameInfo<25>& entry) override;
    void ReleaseMesh() override;
    void OnMeshIndexApplied(int index) override;
    void OnMeshReleasing() override;
    // Sets the current mesh level up again (a loaded starbase); nothing for a level of -1.
    void ReapplyMesh() override;

    // Presentation: drawn as a structure; the mesh once the camera is within its radius times
    // "starBaseRadiusMultiplier"; its flair, build and hyperspace effects kept alive while it
    // is drawn; the mesh and icon go together once the explosion reaches
    // "makeMeshInvisibleTime".
    int GetMeshRenderKind() const override { return 2; }
    bool IsMeshShown(int camera) const override;
    void UpdateMeshEffects(int camera) override;
    float GetMeshBoundingRadius() const override;
    // The mesh to draw: none once the explosion has made it invisible.
    Mesh* GetMeshForRender(int /*camera*/) const override { return IsMeshInvisible() ? nullptr : IMesh::GetMesh(); }
    bool IsMeshInvisible() const;
    float GetRenderRadius() const override { return GetMeshBoundingRadius(); }
    Entity* GetRenderStar() const override { return IChild::GetStar(); }
    bool IsIconVisible(int camera) override;
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override;
    // A unit's icon, drawn over the meshes.
    bool IsUnitIcon() const override { return true; }
    bool IsDrawnAfterMeshes() const override { return true; }
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle, float alpha,
                   int pass) override;
    float GetMinZoomDistance() const override;
    const Brush* GetPicture() const override;
    // The hyperspace charge sound while charging, the travel sound while travelling.
    SoundInstanceHandle* GetCurrentSound() override;
    // Listed in the empire window while alive, in the structures' order (1), in its owner's
    // display colour.
    bool IsShown() const override { return !IDamage::IsDead; }
    int GetEmpireWindowSortKey() const override { return 1; }
    Color GetIconColor(float alpha) const override;

    // Antimatter and damage values from the upgrades; restored and regenerated once finished.
    bool HasAntiMatterCapacity() const override { return true; }
    float GetBaseMaxAntiMatter() const override;
    float GetBaseAntiMatterRestoreRate() const override;
    bool CanRestoreAntiMatter() const override;
    bool CanRegenerate() const override;
    float GetBaseMaxHullPoints() const override;
    float GetBaseMaxShieldPoints() const override;
    float GetBaseHullPointRestoreRate() const override;
    float GetBaseShieldPointRestoreRate() const override;
    float GetBaseArmor() const override;
    float GetBaseMaxMitigation() const override;
    // "experiencePointsForDestroying" times the construction fraction while building, plus
    // each upgrade's stage times its "xpModifier".
    float GetExperienceLevelConstant() const override;
    bool CanHavePersistentDamageEffects() const override { return true; }
    // The killer counts a destroyed starbase; the explosion starts; the local owner hears of
    // the loss.
    void OnDeath(Entity* killer) override;
    // The explosion runs until its "totalPlayTime"; at its detonation the flairs, the buffs'
    // effects and the build effect go. Without death effects, or without a usable explosion,
    // the starbase is released at the first pass.
    void OnDeathFinished(float elapsedSeconds) override;
    // Whether the explosion has passed its detonation (debris comes there, once).
    bool HasDetonated() const { return m_HasDetonated; }

    // Construction: "baseBuildTime"; the build time in its well, w × "baseBuildTime" / f, with
    // w the well's build-time scalar (friendly, neutral or enemy, the enemy one eased by the
    // owner's research) and f the scalar form of the game speed's
    // "moduleBuildRateGameSpeedScalar"; the owner's prerequisites; half the antimatter at the
    // end.
    float GetBaseBuildTime(const Galaxy* galaxy) const override;
    float GetBuildTime() const override;
    bool AreConstructionRequirementsMet() const override;
    void OnConstructionFinished(Entity* player) override;

    // The trade port: the upgrades' "BaseTradeIncomeRate"; it trades once finished while that
    // rate is not 0 (a negative rate trades too).
    float GetBaseTradeIncome() const override;
    bool IsTradeActive() const override;

    float GetCultureRepelRateAdditive(int playerIndex, float x) const override;
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;
    // Released from the galaxy: its weapons go, and it leaves its formation.
    void OnReleased() override;
    int GetMaxNameLength() const override { return 13; }

    // Saved game, in the starbase's order, every part's rows at its place. After reading, the
    // saved mesh level is set up again; a record whose mesh level is -1 sets none up.
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // After a saved game's references resolve: a parent that is no parent, an upgrade
    // reference that names no starbase upgrade, and squad references of the wrong kind are
    // reported and dropped; a weapon reference of the wrong kind empties its slot; a target
    // that can take no damage is dropped.
    void CheckReferencesAfterLoad();
    void OnSavedReferencesResolved() override { CheckReferencesAfterLoad(); }
    uint32_t ComputeCheckSum() const override;
    // "Ba=%d , AC=%d, AM=%d , AT=%d , BOT=%d , BC=%d , BE=%d , DA=%d , MF=%d , NA=%d , OR=%d ,
    // OD=%d , PL=%d , SPa=%d, SC=%d , ST=%d, SqO=%d , TP=%d , WO=%d , IM=%d , IS=%d , IR=%d ,
    // IF=%d\n", then "ISB:%d".
    void PrintCheckSum(File* file) const override;

    // Whether a mesh level is to be set up after loading: only for a saved level of 0 or more.
    bool NeedsMeshSetupAfterLoad() const { return GetCurrentIndex() >= 0; }

    const ExplosionEffect& GetExplosion() const { return m_Explosion; }
    const FlairEffects<25>& GetFlairEffects() const { return m_FlairEffects; }

private:
    const StarBaseDef* m_pStarBaseDef;
    MeshVisibilityHelper m_MeshVisibility;
    FlairEffects<25> m_FlairEffects{10.0f};
    ExplosionEffect m_Explosion;
    bool m_HasDetonated = false;
    SoundInstanceHandle m_ChargeSound;
    SoundInstanceHandle m_TravelSound;
};

}  // namespace Zorv
