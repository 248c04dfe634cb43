// The planet entity: an orbit body of a star that can be colonised, owned, bombed, given
// modules and bonuses. It holds the planet part with the whole planet state and owns its
// records (modules, bonuses, artifact, upgrade paths), chooses its mesh from its definition
// with one simulation draw, saves and checksums what its parts hold, and answers the owner
// change, the culture repel and its release.
#pragma once

#include <cstdint>

#include "game/entity/entity.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/orders/game_event.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/empire_window.h"
#include "engine/sound/sound_instance_handle.h"
#include "game/entity/interfaces/flair_effects.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/moving_sound.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/planets/culture_repel.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/release.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/render/effect/effect_particle_simulation.h"

namespace Zorv {

class PlanetDef;

class Planet : public Entity,
               public IAbilityContainer,
               public IArchive,
               public IBuffContainer,
               public IChild,
               public ICheckSum,
               public ICollidable,
               public ICultureRepel,
               public IEmpireWindow,
               public IGameEvent,
               public IHUD,
               public IMainViewIcon,
               public IMesh,
               public IMinorFactionOwned,
               public IMovingSound,
               public IName,
               public IOrbitBody,
               public IOrder,
               public IParent,
               public IPing,
               public IPipCloudContainer,
               public IPlanet,
               public IPlayerOwned,
               public IRelease,
               public IRender,
               public IScuttle,
               public IShield,
               public IShipBuilder,
               public ISpatial,
               public ISpatialModification,
               public IUserInterface {
public:
    // Builds the parts and records, then chooses the mesh entry (one simulation draw when the
    // definition lists any).
    explicit Planet(const PlanetDef* def);
    ~Planet() override;

    ZV_ENTITY_PART(AbilityContainer, IAbilityContainer)
    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Collidable, ICollidable)
    ZV_ENTITY_PART(CultureRepel, ICultureRepel)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(GameEvent, IGameEvent)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(MovingSound, IMovingSound)
    ZV_ENTITY_PART(Name, IName)
    ZV_ENTITY_PART(OrbitBody, IOrbitBody)
    ZV_ENTITY_PART(Order, IOrder)
    ZV_ENTITY_PART(Parent, IParent)
    ZV_ENTITY_PART(Ping, IPing)
    ZV_ENTITY_PART(PipCloudContainer, IPipCloudContainer)
    ZV_ENTITY_PART(Planet, IPlanet)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Release, IRelease)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(Scuttle, IScuttle)
    ZV_ENTITY_PART(Shield, IShield)
    ZV_ENTITY_PART(ShipBuilder, IShipBuilder)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(SpatialModification, ISpatialModification)
    ZV_ENTITY_PART(UserInterface, IUserInterface)

    // The identifier of the planet's main-view icon among the paint items.
    static constexpr int kMainViewIconKind = 27;

    // The candidate list of the mesh choice: each entry once, an entry marked "shouldPrefer"
    // twice while new assets are preferred; the choice is the candidate at
    // min(truncate(r × count), count − 1) for one simulation draw r, -1 for an empty list.
    static int ChooseMeshIndex(const IPlanetDefinition& definition, bool preferNewAssets);
    // The candidate a draw r in [0, 1) picks; -1 for an empty list (no report).
    static int PickMeshCandidate(const IPlanetDefinition& definition, bool preferNewAssets, float r);

    const PlanetDef* GetPlanetDef() const { return m_pPlanetDef; }
    int GetMeshNameIndex() const { return m_MeshNameIndex; }
    const IPlanetDefinition::MeshInfo* GetMeshInfo() const;
    const Char* GetAsteroidTemplateName() const override;
    const Char* GetDustCloudTemplateName() const override;
    const Char* GetTypeNameStringID() const override;
    Color GetCloudColor() const override;

    // The switch to the ruin type: the definition, mesh, upgrade paths and research follow
    // the ruin record's planet type and the planet turns neutral. A name that is no planet
    // definition is reported and keeps the current type.
    void ApplyDefinition() override;

    // Saved game: "Basis", "MeshNameIndex", the abilities, the buffs, "parent",
    // "avoidanceAcceleration" (the collision part's), "areChildrenVisible" (written only while the user-interface
    // state is saved), "minorFactionPlayerIndex" (read from version 193 on), "Name", the
    // order queue (read from version 193 on), the children lists, the owner, the planet part,
    // the ship builder.
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // After a saved game's references resolve: the planet part's checks, and a parent that is
    // no parent is reported and forgotten.
    void CheckSavedReferences() override;
    uint32_t ComputeCheckSum() const override;
    // "Planet ID-%d, C-%d, B-%d, AC-%d, BC-%d, Ch-%d, MF-%d , Na-%d, Ob=%d, Or=%d, Pa-%d, Pl=%d,
    // Po=%d, Sp=%d, Sb=%d\n".
    void PrintCheckSum(File* file) const override;

    // The owner change: minor-faction units follow, the planet part reacts, the minor-faction
    // link follows, health is reset, abilities are re-made when the minor faction came or went.
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;
    // The owner and the minor faction as the player last saw them (its knowledge record of
    // the planet); -1 for player -1 or a player without a record.
    int GetPlayerOwnerIndexKnownTo(int playerIndex) const override;
    int GetMinorFactionOwnerIndexKnownTo(int playerIndex) const override;
    float GetCultureRepelRateAdditive(int playerIndex, float x) const override;
    // Releases every module the planet lists, then takes out every incoming entry vehicle.
    void OnReleased() override;

    // Mesh: drawing path 1 for asteroids, else 3; the radius is the mesh's, or the entry's
    // "nullMeshRadius" without a mesh. ReapplyMesh sets the mesh up.
    int GetMeshRenderKind() const override;
    Mesh* GetMesh() const override { return m_pMesh; }
    float GetMeshBoundingRadius() const override;
    // The mesh is drawn within the render radius times the planet's (or the asteroid's)
    // distance multiplier.
    bool IsMeshShown(int camera) const override;
    void ReapplyMesh() override { SetupMesh(); }
    // Each frame the mesh is drawn the flair effects are kept running.
    void UpdateMeshEffects(int /*camera*/) override { m_Flair.KeepAlive(); }
    // A planet whose mesh entry names no mesh is drawn as the entry's "nullMeshParticleEffect",
    // kept running while the renderer asks (nothing when the effect names no definition).
    void RenderWithoutMesh(int pass) override;
    const EffectParticleSimulation& GetNullMeshEffect() const { return m_NullMeshEffect; }
    const FlairEffects<10>& GetFlairEffects() const { return m_Flair; }

    // In the empire window a planet (a root, never listed itself) carries its owner's badge
    // and its name takes the display colour of its owner.
    bool ShowsOwnerBadge() const override { return true; }
    Color GetNameColor(float alpha) const override;

    float GetPipCloudCameraDistance() const override;
    float GetNearCameraDistance() const override { return GetPipCloudCameraDistance(); }
    // The radius times "mainViewIconChildrenPlanetRadiusMultiplier" (the asteroid's for an
    // asteroid).
    float GetChildIconsCameraDistance() const override;

    // The HUD icons and the picture: the chosen mesh entry's brushes once the local player
    // has explored the planet; before, the unknown-planet brushes of the HUD skin's race.
    Brush* GetHudIcon() const override;
    Brush* GetSmallHudIcon() const override;
    Brush* GetInfoCardIcon() const override;
    const Brush* GetPicture() const override;
    // The spatial radius times the definition's "minZoomDistanceMult".
    float GetMinZoomDistance() const override;
    // The main-view icon shows while the camera's distance of this frame is not measured and
    // the mesh is not shown; it is the entry's "mainViewIcon" ("undetectedMainViewIcon" while
    // the local player does not see the planet now), the skin race's
    // "UnknownPlanetMainViewIcon" while unexplored, in the entity display colour.
    bool IsIconVisible(int camera) override;
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override;
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle, float alpha,
                   int pass) override;
    // The ambience sound plays at an inhabited planet (owned, and a population of at least 35:
    // truncate(population × 0.0571428575) ≥ 2) the local player sees, and at an uninhabited
    // one that cannot be colonised; never at an uninhabited colonisable one.
    SoundInstanceHandle* GetCurrentSound() override;
    PipCloudContainer& GetPipCloudContainer() override { return m_PipClouds; }

    // Scuttling gives the planet up under its display name after the planet data's
    // "scuttleTime" (a count-down the planet's saved record does not carry).
    const Char* GetScuttleName() const override { return IName::name.CStr(); }
    float GetBaseScuttleTime() const override;

    // The planet part's periodic step, the ship builder's half-second step and the scuttle
    // count-down share the name Update; callers name the part (IPlanet::Update,
    // IShipBuilder::Update, IScuttle::Update).

    // The factor on the build times of ships built here, from p = the culture's cached enemy
    // build-rate penalty: 1 / (1 + p) for p >= 0, else 1 - p (enemy culture slows building).
    float GetBuildTimeMultiplier() const override;

    // A new ship built here that can construct modules becomes one of the planet's module
    // constructors, last in their list.
    void OnShipCreated(Entity* ship) override;

    PlanetModules planetModules;
    PlanetBonuses planetBonuses;
    PlanetArtifacts planetArtifacts;
    PlanetUpgrade upgrade;

private:
    Brush* ExploredOrUnknownBrush(BrushRef IPlanetDefinition::MeshInfo::*brush, const Char* unknownRole) const;
    void SetupMesh();
    void ReleaseMesh();
    void BindRecords();

    const PlanetDef* m_pPlanetDef;
    Mesh* m_pMesh = nullptr;
    int m_MeshNameIndex = -1;
    PlanetDiscoveryRecords m_Discoveries;
    PipCloudContainer m_PipClouds;
    // The definition's "ambienceSoundID", kept playing at the planet by the moving sound.
    SoundInstanceHandle m_AmbienceSound;
    // The decorative effects at the mesh's "Flair-" points, set up with the mesh.
    FlairEffects<10> m_Flair{10.0f};
    // The effect that stands for the planet when its mesh entry names no mesh.
    EffectParticleSimulation m_NullMeshEffect;
};

}  // namespace Zorv
