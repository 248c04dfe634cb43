// The cannon-shell entity: a projectile flying to a planet or a star, where its impact hands
// the target its buff.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/cannon_shell.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/flair_effects.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"

namespace Zorv {

class CannonShellDef;

class CannonShell : public Entity,
                    public IArchive,
                    public ICannonShell,
                    public ICheckSum,
                    public IChild,
                    public IEmpireWindow,
                    public IHUD,
                    public IMainViewIcon,
                    public IMesh,
                    public IMinorFactionOwned,
                    public IPlayerOwned,
                    public IRender,
                    public ISpatial,
                    public ISpatialModification,
                    public IUserInterface {
public:
    explicit CannonShell(const CannonShellDef* def);
    ~CannonShell() override;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(CannonShell, ICannonShell)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)
    ZV_ENTITY_PART(Mesh, IMesh)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(SpatialModification, ISpatialModification)
    ZV_ENTITY_PART(UserInterface, IUserInterface)

    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;

    // "basis", "speed", "targetPlanet", "parent", "minorFactionPlayerIndex" (saved games from
    // 193 on), "playerIndex", "creatorPlayerIndex", "createrEntityId".
    // A shell a random event of the galaxy launched is shown, mesh and icon alike, exactly
    // when the local player detects it. Any other shell's mesh is drawn within the render
    // radius times the type's distance multiplier.
    bool IsMeshShown(int camera) const override;
    // The mesh goes to the renderer only when the definition says to render it; the shell
    // keeps it for its size either way.
    Mesh* GetMeshForRender(int camera) const override;
    // A frame of the shell in the camera: its flair goes on.
    void UpdateMeshEffects(int camera) override;
    // The icon: the random event's rule above, or else the common rule without the gravity
    // well's folding; the overlay layout's shell size, the definition's "mainViewIcon" brush in
    // the entity display colour on layer 27.
    bool IsIconVisible(int camera) override;
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override;
    bool IsUnitIcon() const override { return true; }
    // The definition's "picture".
    const Brush* GetPicture() const override;
    float GetMinZoomDistance() const override;
    bool IsDrawnAfterMeshes() const override { return true; }
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle, float alpha,
                   int pass) override;

    // Whether the galaxy's random-event list holds the record of an event whose entity is this
    // shell; then its visibility is whether the local player detects it.
    bool IsRandomEventShell() const;
    bool IsDetectedByLocalPlayer() const;
    static constexpr int kMainViewIconKind = 27;
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // A saved "targetPlanet" that names no planet or star is dropped once references are resolved.
    void OnSavedReferencesResolved() override { ICannonShell::CheckTargetAfterLoad(); }
    uint32_t ComputeCheckSum() const override;
    // "CannonShell:%d\n".
    void PrintCheckSum(File* file) const override;

private:
    // The band of the mesh-or-icon distance test.
    mutable MeshVisibilityHelper m_MeshVisibility;
    FlairEffects<1> m_Flair{10.0f};
};

}  // namespace Zorv
