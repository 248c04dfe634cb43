// The star entity: the root orbit body of a solar system. Its planets, asteroids, starbases
// and ships are its children; it has a gravity well, a mesh drawn while the camera is near,
// a main-view icon while it is far, the skybox of its system and a name. A star has no owner
// and lives until the galaxy is released.
#pragma once

#include <cstdint>

#include "engine/math/galaxy_position.h"
#include "engine/math/vector.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/orders/game_event.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/flair_effects.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/planets/culture_repel.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/release.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/render/mesh_visibility_helper.h"

namespace Zorv {

class StarDef;

class Star : public Entity,
             public IAbilityContainer,
             public IArchive,
             public IBuffContainer,
             public ICheckSum,
             public IChild,
             public ICollidable,
             public ICultureRepel,
             public IEmpireWindow,
             public IGameEvent,
             public IHUD,
             public IMainViewIcon,
             public IMesh,
             public IName,
             public IOrbitBody,
             public IParent,
             public IPing,
             public IPipCloudContainer,
             public IRelease,
             public IRender,
             public IShipBuilder,
             public ISpatial,
             public ISpatialModification,
             public IStar,
             public IUserInterface {
public:
    // The icon kind of a star's main-view icon entry.
    static constexpr int kMainViewIconKind = 23;

    // Chooses and loads the skybox, keeps the icon texture, loads the definition's mesh
    // ("MeshName") and sets up the buff attach points and flair from it.
    explicit Star(const StarDef* def);
    // Gives the mesh back.
    ~Star() override;

    ZV_ENTITY_PART(AbilityContainer, IAbilityContainer)
    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(Collidable, ICollidable)
    ZV_ENTITY_PART(CultureRepel, ICultureRepel)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(GameEvent, IGameEvent)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(Name, IName)
    ZV_ENTITY_PART(OrbitBody, IOrbitBody)
    ZV_ENTITY_PART(Parent, IParent)
    ZV_ENTITY_PART(Ping, IPing)
    ZV_ENTITY_PART(PipCloudContainer, IPipCloudContainer)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(ShipBuilder, IShipBuilder)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(SpatialModification, ISpatialModification)
    ZV_ENTITY_PART(Star, IStar)
    ZV_ENTITY_PART(UserInterface, IUserInterface)

    // The two gameplay constants the star's radii use, set by the game session:
    // "starRadiusMultiplier" (the camera band of the mesh and of the pip clouds) and
    // "mainViewIconChildrenStarRadiusMultiplier". Both 1 until set.
    static void SetRadiusMultipliers(float starRadiusMultiplier, float mainViewIconChildrenStarRadiusMultiplier);
    static float GetStarRadiusMultiplier();
    static float GetMainViewIconChildrenStarRadiusMultiplier();

    const StarDef* GetStarDef() const { return m_pStarDef; }

    // Saved game: "Basis", the abilities, "parent", "avoidanceAcceleration" (the collision
    // part's), "areChildrenVisible" (the empire window's first row; written only while the
    // user-interface state is saved), "Name",
    // the children lists, the ship builder, "skyboxMeshName", "skyboxMeshNameForProperties" and
    // "planetExtentsRadius".
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    uint32_t ComputeCheckSum() const override;
    // "Star:%d\n".
    void PrintCheckSum(File* file) const override;

    // Meshes: the star's drawing path is 4; shown while the camera is inside the star's band.
    // Each frame the mesh is drawn keeps the buffs' attached effects and the flair alive.
    void UpdateMeshEffects(int camera) override;
    int GetMeshRenderKind() const override { return 4; }
    Mesh* GetMesh() const override { return m_pMesh; }
    bool IsMeshShown(int camera) const override;
    float GetMeshBoundingRadius() const override;
    float GetRenderRadius() const override { return GetMeshBoundingRadius(); }
    Entity* GetRenderStar() const override { return const_cast<Star*>(this); }

    // The close flag of the mesh band: the star system's contents show while it is set.
    bool IsCameraNear(int camera) const override;

    // Orbit body: the pip clouds take over beyond radius × "starRadiusMultiplier"; children
    // icons gather within radius × "mainViewIconChildrenStarRadiusMultiplier".
    float GetPipCloudCameraDistance() const override;
    float GetChildIconsCameraDistance() const override { return GetMainViewIconChildrenRadius(); }
    float GetMainViewIconChildrenRadius() const;
    // The spatial radius: 1.5 × the mesh's bounding radius.
    float GetSpatialRadius() const { return GetMeshBoundingRadius() * 1.5f; }

    PipCloudContainer& GetPipCloudContainer() override { return m_PipClouds; }
    // A star holds a release part but is not asked for it: nothing happens at its release,
    // and its pip clouds leave with its destruction.
    void OnReleased() override {}

    float GetMinZoomDistance() const override;
    const Brush* GetPicture() const override;

    // The main-view icon shows in the far view, and while the camera is far from the star (its
    // distance of this frame not measured), never in camera pass 1, and is drawn as the
    // definition's "mainViewIcon" in white. In far view it stands at the projection of the
    // star's pseudo camera space place.
    bool IsIconVisible(int camera) override;
    // In far view: the far-star clouds (while the star's screen record is of this frame) and
    // the star's own far icon with the icon texture.
    void PrepareIcon(int camera) override;
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override;
    bool IsPaintedInPass(int pass) const override { return pass != 1; }
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle, float alpha,
                   int pass) override;

private:
    void LoadMesh();
    void ReleaseMesh();

    const StarDef* m_pStarDef;
    Mesh* m_pMesh = nullptr;
    mutable MeshVisibilityHelper m_MeshVisibility;
    // The flair effect at the mesh's flair point, started within 10 seconds.
    FlairEffects<1> m_Flair{10.0f};
    PipCloudContainer m_PipClouds;
};

}  // namespace Zorv
