// The planet module entity: one structure in orbit around a planet, owned by a player, built
// over time, able to take damage, to be scuttled and to die in an explosion, the base of the
// six module kinds. It holds every part of a module in the module's order and gives them the
// module's answers: build time and requirements, half its antimatter at completion, hull and
// shields from its definition, its death value shared per module of a spawn, its scuttle
// name and time, its orbit velocity as its velocity, its explosion and release.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/flair_effects.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/orbiter.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/auto_rotate.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/release.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/support/price.h"
#include "game/render/effect/explosion_effect.h"
#include "game/render/mesh_visibility_helper.h"

namespace Zorv {

class PlanetModuleOrbitDef;

class PlanetModuleOrbit : public Entity,
                          public IAbilityContainer,
                          public IAntiMatterPool,
                          public IArchive,
                          public IAutoRotate,
                          public IBuildOverTime,
                          public IBuffContainer,
                          public IChangeMesh<10>,
                          public ICheckSum,
                          public IChild,
                          public ICollidable,
                          public IDamage,
                          public IEmpireWindow,
                          public IFormationMember,
                          public IHUD,
                          public ILinearVelocity,
                          public IMainViewIcon,
                          public IMesh,
                          public IMinorFactionOwned,
                          public IOrbiter,
                          public IOrder,
                          public IParent,
                          public IPing,
                          public IPlanetModule,
                          public IPlayerOwned,
                          public IRelease,
                          public IRender,
                          public IShield,
                          public ISpatial,
                          public ISpatialModification,
                          public IStats,
                          public IScuttle,
                          public IUnitSound,
                          public IUserInterface {
public:
    // Wires the parts to the definition; the explosion is chosen with one simulation draw when
    // the definition's group holds any.
    explicit PlanetModuleOrbit(const PlanetModuleOrbitDef* def);
    ~PlanetModuleOrbit() override;

    ZV_ENTITY_PART(AbilityContainer, IAbilityContainer)
    ZV_ENTITY_PART(AntiMatterPool, IAntiMatterPool)
    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(AutoRotate, IAutoRotate)
    ZV_ENTITY_PART(BuildOverTime, IBuildOverTime)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(PlanetModuleChangeMesh, IChangeMesh<10>)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(Collidable, ICollidable)
    ZV_ENTITY_PART(Damage, IDamage)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(FormationMember, IFormationMember)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(LinearVelocity, ILinearVelocity)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Orbiter, IOrbiter)
    ZV_ENTITY_PART(Order, IOrder)
    ZV_ENTITY_PART(Parent, IParent)
    ZV_ENTITY_PART(Ping, IPing)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Release, IRelease)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(Shield, IShield)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(SpatialModification, ISpatialModification)
    ZV_ENTITY_PART(Stats, IStats)
    ZV_ENTITY_PART(Scuttle, IScuttle)
    ZV_ENTITY_PART(UnitSound, IUnitSound)
    ZV_ENTITY_PART(UserInterface, IUserInterface)

    // The identifier of a module's main-view icon among the paint items.
    static constexpr int kMainViewIconKind = 16;

    const PlanetModuleOrbitDef* GetModuleDef() const { return m_pModuleDef; }

    // The empire window: listed while not dead, stacked with a module of the same definition,
    // owner and minor-faction state, in group 1, in the owner's display colour.
    bool IsShown() const override { return !IDamage::IsDead; }
    bool CanStackWith(const Entity* entity) const override;
    int GetEmpireWindowSortKey() const override { return 1; }
    Color GetIconColor(float alpha) const override;

    // Antimatter: "MaxAntiMatter" and "AntiMatterRestoreRate"; restored once finished and not
    // disabled by a buff.
    float GetBaseMaxAntiMatter() const override;
    float GetBaseAntiMatterRestoreRate() const override;
    bool CanRestoreAntiMatter() const override;

    // Construction: "baseBuildTime" scaled by the owner's build-rate research; the build time
    // on the planet from its module list; the owner's prerequisites and the planet's slots.
    float GetBaseBuildTime(const Galaxy* galaxy) const override;
    // The scalar form of one of the owner's research modifiers (1 + m, or 1 / (1 - m) below
    // 0); 1 without an owner player or outside a galaxy.
    float GetOwnerResearchScalar(int modifierType) const;
    float GetBuildTime() const override;
    bool AreConstructionRequirementsMet() const override;
    // The owner's research refreshes, the local owner hears of it, the pool gets half its
    // maximum antimatter.
    void OnConstructionFinished(Entity* player) override;
    // A built mine module gives way to the space mine it names.
    void SwapForSpaceMine();
    // The finished mine's notice waits for the planet's other mines.
    bool HoldsBackMineNotice() const;

    // Damage: the definition's maxima always, the rates, armour and mitigation only once
    // finished; the experience scaled by the construction fraction while building.
    bool CanRegenerate() const override;
    float GetBaseMaxHullPoints() const override;
    float GetBaseMaxShieldPoints() const override;
    float GetBaseHullPointRestoreRate() const override;
    float GetBaseShieldPointRestoreRate() const override;
    float GetBaseArmor() const override;
    float GetBaseMaxMitigation() const override;
    float GetExperienceLevelConstant() const override;
    bool CanHavePersistentDamageEffects() const override { return true; }
    // The killer counts a destroyed module; with death effects the explosion starts and the
    // value share is computed for the players around.
    void OnDeath(Entity* killer) override;
    // The explosion runs; the module is released when it has run its course, at once without
    // death effects, and at its first pass when it has no usable explosion.
    void OnDeathFinished(float elapsedSeconds) override;
    void OnDetachedFromGalaxy() override;

    // The value a destroyed module shares: its price (with the owner's cost adjustments when
    // the module belongs to its planet's owner) divided by "spawnCount" (1 for a count of 0
    // or less), and the construction fraction it is scaled by.
    Price GetDeathValueShare() const;
    const Price& GetLastDeathValueShare() const { return m_LastDeathValue; }
    float GetLastDeathValueFraction() const { return m_LastDeathFraction; }

    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;

    // Scuttling names the module by its definition's "NameStringID"; it takes no time while
    // building, else "baseBuildTime" times the economy's share of it.
    const Char* GetScuttleName() const override;
    float GetBaseScuttleTime() const override;

    // Motion: a module's velocity is its orbit velocity; no gravity moves it.
    const Vector3& GetVelocity() const override { return IOrbiter::GetVelocity(); }
    bool IsAffectedByGravity() const override { return false; }

    // Drawing: as large as its mesh; lit by its planet's star (none without a planet).
    float GetRenderRadius() const override;
    Entity* GetRenderStar() const override;

    // The changeable mesh: the mesh of the entry from the mesh system (the module is as large
    // as it), and giving it back.
    void ApplyMeshNameInfo(const MeshNameInfo<10>& entry) override;
    void ReleaseMesh() override;
    // Creates the mesh of the current entry again (a loaded module, a lost device).
    void ReapplyMesh() override;
    // The buffs' attach points and the flair effects bind to the applied entry's mesh, and let
    // go of it before the mesh goes.
    void OnMeshIndexApplied(int index) override;
    void OnMeshReleasing() override;

    // Whether the camera is near enough for the mesh: always without a planet, never while
    // the planet's own mesh is not drawn, else the distance against the mesh's radius times
    // "planetModuleRadiusMultiplier", with a band of 10 units either side.
    bool IsMeshShown(int camera) const override;
    // Each frame the mesh is drawn, until the explosion hides it: the buffs' effects, the
    // persistent damage effects with their sounds, the flairs once built, the build effects of
    // a ship factory, and the build effect while the module is built.
    void UpdateMeshEffects(int camera) override;
    // Nothing to draw once the death explosion has hidden the mesh.
    Mesh* GetMeshForRender(int camera) const override {
        return IsMeshHiddenByExplosion() ? nullptr : IMesh::GetMeshForRender(camera);
    }
    const FlairEffects<10>& GetFlairEffects() const { return m_Flair; }

    // The main-view icon: shown by the shared test unless the death explosion has reached
    // its blast time; as large as the definition's "mainViewIcon" brush, painted for the
    // primary kind (0) in the entity display colour.
    bool IsMeshHiddenByExplosion() const;
    bool IsIconVisible(int camera) override;
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override;
    // A unit's icon, drawn over the meshes.
    bool IsUnitIcon() const override { return true; }
    bool IsDrawnAfterMeshes() const override { return true; }
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle, float alpha,
                   int pass) override;
    // The user interface: the spatial radius times "minZoomDistanceMult", and the
    // definition's "picture".
    float GetMinZoomDistance() const override;
    const Brush* GetPicture() const override;
    void OnReleased() override;

    // Saved game, in the module's order, every part's rows at its place: the collision part's
    // "avoidanceAcceleration", the orbiter's "OrbitVelocity", the scuttle part's "IsScuttled"
    // and "ScuttleTimer", the formation member's rows last.
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // After a saved game's references resolve: a "Planet" that is no planet, a
    // "resourceAsteroid" that is no resource asteroid or a parent that is no parent are
    // reported and forgotten. The kinds extend it with their own references.
    virtual void CheckReferencesAfterLoad();
    void OnSavedReferencesResolved() override { CheckReferencesAfterLoad(); }
    uint32_t ComputeCheckSum() const override;
    // "%d: AC-%d AM-%d DA-%d PO-%d PM-%d BA-%d BOT-%d BC-%d CH-%d MF-%d PA-%d OB-%d OD-%d ST-%d
    // SC-%d SP-%d EX-%d FO-%d\n", "CurrentHullPoints:%d\n", one "DamageApply:%d\n" per pending
    // damage applier, then the buff container's terms "BC:%d Bu:%d PP:%d PH:%d WP:%d CF:%d CB:%d
    // CP:%d\n".
    void PrintCheckSum(File* file) const override;

private:
    const PlanetModuleOrbitDef* m_pModuleDef;
    ExplosionEffect m_Explosion;
    mutable MeshVisibilityHelper m_MeshVisibility;
    FlairEffects<10> m_Flair{10.0f};
    Price m_LastDeathValue;
    float m_LastDeathFraction = 0.0f;
};

class PlanetModuleOrbit_StandardDef;

// The standard module: the shared module parts and nothing more.
class PlanetModuleOrbit_Standard final : public PlanetModuleOrbit {
public:
    explicit PlanetModuleOrbit_Standard(const PlanetModuleOrbit_StandardDef* def);
};

}  // namespace Zorv
