// The resource asteroid entity: a child of a planet's gravity well that yields one resource
// once a player builds an extractor on it. Its owner follows the planet's; its mesh is one of
// the definition's, chosen by a simulation draw at construction and loaded when the galaxy
// sets it up.
#pragma once

#include <cstdint>

#include "engine/math/galaxy_position.h"
#include "engine/math/vector.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/render/mesh_visibility_helper.h"

namespace Zorv {

class ResourceAsteroidDef;

class ResourceAsteroid : public Entity,
                         public IArchive,
                         public IChild,
                         public ICheckSum,
                         public ICollidable,
                         public IEmpireWindow,
                         public IHUD,
                         public IMainViewIcon,
                         public IMesh,
                         public IMinorFactionOwned,
                         public IPing,
                         public IPlayerOwned,
                         public IRender,
                         public IResourceAsteroid,
                         public ISpatial,
                         public ISpatialModification,
                         public IUserInterface {
public:
    // The icon kind of a resource asteroid's main-view icon entry.
    static constexpr int kMainViewIconKind = 28;
    // The saved-game version from which "minorFactionPlayerIndex" is saved.
    static constexpr int kMinorFactionSaveVersion = 193;

    // Chooses the mesh with one draw from the simulation stream; loads nothing.
    explicit ResourceAsteroid(const ResourceAsteroidDef* def);
    ~ResourceAsteroid() override;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Collidable, ICollidable)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Ping, IPing)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(ResourceAsteroid, IResourceAsteroid)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(SpatialModification, ISpatialModification)
    ZV_ENTITY_PART(UserInterface, IUserInterface)

    // An owner change reaches the minor-faction link (taken by a minor faction, dropped by a
    // buff's change or with no owner).
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;

    // The gameplay constant "resourceAsteroidRadiusMultiplier" of the mesh band, set by the
    // game session; 1 until set.
    static void SetRadiusMultiplier(float resourceAsteroidRadiusMultiplier);
    static float GetRadiusMultiplier();

    // Saved game: "basis", "parent", "avoidanceAcceleration" (the collision part's),
    // "areChildrenVisible" (written
    // only while the user-interface state is saved), "minorFactionPlayerIndex" (read from
    // version 193 on, version -1 being the current), the owner's three indexes, "extractor",
    // the rates and counts and "meshNameIndex". saveGameVersion -1 is the current version;
    // the saved game's record reads with the version of the saved game being read.
    void Read(Archive& archive) override;
    void Read(Archive& archive, int saveGameVersion);
    void Write(Archive& archive) override;
    // The mesh choice takes no part in it.
    uint32_t ComputeCheckSum() const override;
    // A resource asteroid writes no checksum line.
    void PrintCheckSum(File*) const override {}

    Brush* GetHudIcon() const override;
    Brush* GetSmallHudIcon() const override;
    Brush* GetInfoCardIcon() const override;
    const Brush* GetPicture() const override;
    // The spatial radius (the mesh's bounding radius) × "minZoomDistanceMult".
    float GetMinZoomDistance() const override;

    int GetMeshRenderKind() const override { return 1; }
    Mesh* GetMesh() const override { return m_pMesh; }
    bool IsMeshShown(int camera) const override;
    // Listed under an owned planet while the active player sees no extractor on it.
    bool IsShown() const override;
    int GetEmpireWindowSortKey() const override { return 2; }
    // Loads the chosen mesh once and looks for its extractor point.
    void ReapplyMesh() override;
    float GetMeshBoundingRadius() const override;
    float GetRenderRadius() const override { return GetMeshBoundingRadius(); }
    Entity* GetRenderStar() const override { return GetStar(); }

    // No icon once an extractor stands on it.
    bool IsIconVisible(int camera) override;
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override;
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle, float alpha,
                   int pass) override;

    // The name of the chosen mesh; empty when the definition lists none.
    const Char* GetChosenMeshName() const;

private:
    const ResourceAsteroidDef* m_pAsteroidDef;
    Mesh* m_pMesh = nullptr;
    mutable MeshVisibilityHelper m_MeshVisibility;
};

}  // namespace Zorv
