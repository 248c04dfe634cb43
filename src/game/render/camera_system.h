// Everything the main galaxy view keeps per camera: the camera, its controller, the frame's
// stamp and lists, and the camera's effect records. Written for several cameras addressed by a
// CameraID but sized for exactly one: camera 0, the main view. One global object,
// g_CameraSystem; it is the scene that the effect code sees (IRenderScene) while camera 0 is
// active, it takes the viewport of a device reset (ICameraViewports) and it is the camera the
// game events ask about (IGameEventCameraView).
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_viewports.h"
#include "game/render/effect/exhaust_trail_effect.h"
#include "game/render/entity_mesh_renderer.h"
#include "game/render/galaxy_camera.h"
#include "game/render/main_view_icon_system.h"
#include "game/render/main_view_overlay_system.h"
#include "game/render/render_scene.h"
#include "game/render/visibility_system.h"
#include "game/core/game_event_focus_target.h"

namespace Zorv {

class Galaxy;

struct CameraID {
    static constexpr int32_t Invalid = -1;
    static constexpr int kMaxCameras = 1;
};

// One effect render record of a camera; the effect system fills it.
struct CameraEffectItem {
    int32_t value = 0;
    uint8_t data[800] = {};
};

class CameraSystem : public Archivable, public IRenderScene, public ICameraViewports, public IGameEventCameraView {
public:
    struct CameraInfo : public Archivable {
        explicit CameraInfo(int cameraID);
        virtual ~CameraInfo() = default;
        void ReadContents(Archive& archive) override;
        // A synchronisation snapshot writes a fresh camera (identity at position zero).
        void WriteContents(Archive& archive) override;

        GalaxyCamera camera;
        CameraController cameraController;
        // Holds the frame counter, advanced by every UpdateFrame that has a galaxy: the stamp
        // of every per-camera cache.
        VisibilitySystem visibilitySystem;
        MainViewIconSystem mainViewIconSystem;
        EntityMeshRenderer entityMeshRenderer;
        MainViewOverlaySystem mainViewOverlaySystem;
        int32_t numEffectItems = 0;
        CameraEffectItem effectItems[2];
        // The exhaust trails the frame draws: added while the ships update, emptied with the
        // frame's end.
        ExhaustTrailEffectSystem exhaustTrails;
    };

    CameraSystem();
    ~CameraSystem() override;
    CameraSystem(const CameraSystem&) = delete;
    CameraSystem& operator=(const CameraSystem&) = delete;

    // Every camera counts as enabled.
    bool IsCameraEnabled(int /*cameraID*/) const { return true; }
    bool IsCameraActive(int cameraID) const override;
    void ActivateCamera(int cameraID);
    void ClearActiveCameras();
    GalaxyCamera& GetCamera(int cameraID);
    CameraController& GetCameraController(int cameraID);
    CameraInfo& GetCameraInfo(int cameraID);
    int GetFrameCounter(int cameraID) const;
    VisibilitySystem& GetVisibilitySystem(int cameraID) { return GetCameraInfo(cameraID).visibilitySystem; }
    MainViewIconSystem& GetMainViewIconSystem(int cameraID) { return GetCameraInfo(cameraID).mainViewIconSystem; }
    EntityMeshRenderer& GetEntityMeshRenderer(int cameraID) { return GetCameraInfo(cameraID).entityMeshRenderer; }

    // Game start-up: the controller takes the galaxy, the projection and its constants, then
    // camera 0 becomes active for the whole run, the scene the effects see and the game
    // events' camera (unless another one is installed). ShutDown gives the galaxy back and
    // withdraws both.
    void StartUp(Galaxy* galaxy);
    void ShutDown();

    // Prepares the frame of the galaxy (nothing without one): the frame counter advances; with
    // camera 0 active the visibility lists, the icons and the mesh renderer's lists are built.
    void UpdateFrame(Galaxy* galaxy);
    // Drops the frame's lists (the mesh renderer's too) and effect records, active or not.
    void EndFrame();

    // The 2D pass's overlays of camera 0 (asserted active), queued with the window painter.
    void RenderOverlays();

    // The near-planet step of a drawn scene: every planet of the near list gets its render
    // update, told whether the camera is inside its mesh (strictly within the bounding radius).
    void RenderNearPlanets();

    void SetViewport(int cameraID, const Direct3D::Viewport& viewport);
    // ICameraViewports
    void SetCameraViewport(int cameraIndex, const Direct3D::Viewport& viewport) override {
        SetViewport(cameraIndex, viewport);
    }

    // An entity going away leaves no reference behind in the controller.
    void OnEntityRemoved(const Entity* entity);

    // IRenderScene
    int GetNumEnabledCameras() const override { return static_cast<int>(m_ActiveCameras.Size()); }
    int GetEnabledCamera(int index) const override;
    int GetCameraFrameStamp(int camera) const override { return GetFrameCounter(camera); }
    GalaxyBasis GetCameraBasis(int camera) const override;
    Matrix44 GetViewProjection() const override;
    ExhaustTrailEffectSystem* GetExhaustTrailEffectSystem(int camera) override {
        return &GetCameraInfo(camera).exhaustTrails;
    }
    Matrix44 GetCameraRelativeTransform(int camera, const GalaxyBasis& basis) const override;
    // On the controller of camera 0.
    void StartShake(Entity* entity, const Vector3& offset, float strength, float duration, float range) override {
        GetCameraController(0).StartShake(entity, offset, strength, duration, range);
    }
    void SetupShipLighting(PipelineEffect&, Entity*, const GalaxyPosition&) override {}
    Color GetOwnerColor(Entity*) const override { return Color{1.0f, 1.0f, 1.0f, 1.0f}; }
    Texture* GetSkyboxTexture() override { return nullptr; }
    bool ProjectPoint(int camera, const GalaxyPosition& position, int& x, int& y, float& depth) const override;
    int ProjectSphereSize(int camera, const GalaxyPosition& position, float radius) const override;
    // The entities' icon parts add their icons here (camera active asserted).
    void AddMainViewIcon(int camera, Entity* entity, const Rectangle& area, float depth, float angle, float alpha,
                         int isSolarSystemIcon) override;

    // IGameEventCameraView: the entity camera 0 is locked on (null when it looks at a point),
    // and whether the user interface has the camera near the orbit body.
    Entity* GetFocusedEntity() const override;
    bool IsCameraNearPlanet(const Entity* entity) const override;

    // The section "cameraSystem": one object "cameraInfo".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

private:
    const CameraInfo& Info(int cameraID) const;

    FixedVector<int32_t, CameraID::kMaxCameras> m_ActiveCameras;
    CameraInfo* m_Cameras[CameraID::kMaxCameras] = {};
    IRenderScene* m_PreviousScene = nullptr;
    bool m_IsSceneInstalled = false;
};

extern CameraSystem g_CameraSystem;

}  // namespace Zorv
