/*
 * Keeps a table of cameras, each bundled with its controller, visibility lists, icons, mesh
 * renderer and overlays, and connects camera 0 to the rest of the game. StartUp attaches the
 * galaxy and installs the object as render scene and viewport source; ShutDown undoes this. In
 * between, UpdateFrame builds the visibility data that the icon, mesh, overlay and planet steps
 * read, and EndFrame drops it again. The projection queries go straight to the chosen camera and
 * do not need a built frame.
 */
#include "game/render/camera_system.h"
#include "game/render/main_view_overlay_def.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/entity_archive.h"
#include "game/userinput/user_interface.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

// Static initialisation already allocates camera 0 here, but the global hooks stay untouched until
// StartUp.
CameraSystem g_CameraSystem;

namespace {

// An identifier outside the table is reported and camera 0 answers.
int CheckedIndex(int cameraID) {
    ZV_ASSERT_MSG(cameraID >= 0, u"i >= 0");
    ZV_ASSERT_MSG(cameraID < CameraID::kMaxCameras, u"i < MAX_SIZE");
    return cameraID >= 0 && cameraID < CameraID::kMaxCameras ? cameraID : 0;
}

}  // namespace

// The controller and the mesh renderer receive the address of this object's own camera, so they
// belong to this one instance.
CameraSystem::CameraInfo::CameraInfo(int cameraID)
    : cameraController(cameraID, &camera),
      visibilitySystem(cameraID),
      mainViewIconSystem(cameraID),
      entityMeshRenderer(cameraID, &camera),
      mainViewOverlaySystem(cameraID, &g_MainViewOverlaySystemDef) {}

void CameraSystem::CameraInfo::ReadContents(Archive& archive) {
    archive.ReadObject(u"camera", camera);
    archive.ReadObject(u"cameraController", cameraController);
}

// When user interface state is not saved, a default camera is written under the same key, so the
// layout ReadContents expects stays the same. The controller is written in both cases.
void CameraSystem::CameraInfo::WriteContents(Archive& archive) {
    if (EntityArchive::IsUserInterfaceStateSaved()) {
        archive.WriteObject(u"camera", camera);
    } else {
        GalaxyCamera fresh;
        archive.WriteObject(u"camera", fresh);
    }
    archive.WriteObject(u"cameraController", cameraController);
}

CameraSystem::CameraSystem() {
    m_ActiveCameras.Clear();
    m_Cameras[0] = new CameraInfo(0);
}

CameraSystem::~CameraSystem() {
    // The hooks are global and another object may have replaced them since, so each is given back
    // only while it still points here.
    if (m_IsSceneInstalled && g_RenderScene == this) g_RenderScene = m_PreviousScene;
    if (GetCameraViewports() == this) SetCameraViewports(nullptr);
    if (GetGameEventCameraView() == this) SetGameEventCameraView(nullptr);
    for (CameraInfo*& info : m_Cameras) {
        delete info;
        info = nullptr;
    }
}

bool CameraSystem::IsCameraActive(int cameraID) const {
    bool isActive = false;
    for (int i = 0; i < m_ActiveCameras.Size(); ++i) {
        if (m_ActiveCameras[i] == cameraID) isActive = true;
    }
    ZV_ASSERT_MSG(!isActive || IsCameraEnabled(cameraID), u"!isActive || IsCameraEnabled( cameraID )");
    return isActive;
}

void CameraSystem::ActivateCamera(int cameraID) {
    if (IsCameraActive(cameraID)) return;
    m_ActiveCameras.Add(cameraID);
}

void CameraSystem::ClearActiveCameras() { m_ActiveCameras.Clear(); }

// The slot must hold a camera: CheckedIndex replaces identifiers outside the table, such as -1, by
// 0, but does not look into the slot.
CameraSystem::CameraInfo& CameraSystem::GetCameraInfo(int cameraID) {
    ZV_ASSERT_MSG(IsCameraEnabled(cameraID), u"IsCameraEnabled( cameraID )");
    return *m_Cameras[CheckedIndex(cameraID)];
}

const CameraSystem::CameraInfo& CameraSystem::Info(int cameraID) const {
    return *m_Cameras[CheckedIndex(cameraID)];
}

GalaxyCamera& CameraSystem::GetCamera(int cameraID) { return GetCameraInfo(cameraID).camera; }

CameraController& CameraSystem::GetCameraController(int cameraID) {
    return GetCameraInfo(cameraID).cameraController;
}

int CameraSystem::GetFrameCounter(int cameraID) const { return Info(cameraID).visibilitySystem.GetFrameCounter(); }

void CameraSystem::StartUp(Galaxy* galaxy) {
    GetCameraController(0).AttachGalaxy(galaxy);
    ClearActiveCameras();
    ActivateCamera(0);
    // The flag keeps a repeated call from storing this object as its own previous scene, which
    // would lose the scene to restore.
    if (!m_IsSceneInstalled) {
        m_PreviousScene = g_RenderScene;
        g_RenderScene = this;
        m_IsSceneInstalled = true;
    }
    SetCameraViewports(this);
    // Unlike the viewports, the event view is taken only when nobody holds it.
    if (GetGameEventCameraView() == nullptr) SetGameEventCameraView(this);
}

void CameraSystem::ShutDown() {
    // Per-frame data goes first, while the galaxy is still attached.
    EndFrame();
    GetCameraController(0).ReleaseGalaxy();
    if (m_IsSceneInstalled) {
        if (g_RenderScene == this) g_RenderScene = m_PreviousScene;
        m_PreviousScene = nullptr;
        m_IsSceneInstalled = false;
    }
    if (GetCameraViewports() == this) SetCameraViewports(nullptr);
    if (GetGameEventCameraView() == this) SetGameEventCameraView(nullptr);
    ClearActiveCameras();
}

Entity* CameraSystem::GetFocusedEntity() const {
    const CameraController& controller = Info(0).cameraController;
    return controller.IsLockedOnEntity() ? controller.zoomFocusPosition.zoomTarget : nullptr;
}

bool CameraSystem::IsCameraNearPlanet(const Entity* entity) const { return UserInterface::IsCameraNearPlanet(entity); }

void CameraSystem::UpdateFrame(Galaxy* galaxy) {
    if (galaxy == nullptr) return;
    CameraInfo& info = GetCameraInfo(0);
    // The counter advances even while camera 0 is inactive, but not without a galaxy.
    ++info.visibilitySystem.FrameCounter();
    if (!IsCameraActive(0)) return;
    // Visibility must be built first, because the icons and mesh caches are made from its result.
    info.visibilitySystem.Build(info.cameraController, *galaxy);
    info.mainViewIconSystem.Build(info.visibilitySystem, &info.cameraController);
    info.entityMeshRenderer.BuildCaches(info.visibilitySystem);
}

void CameraSystem::EndFrame() {
    CameraInfo& info = GetCameraInfo(0);
    info.visibilitySystem.Release();
    info.mainViewIconSystem.Reset();
    info.entityMeshRenderer.ClearCaches();
    info.numEffectItems = 0;
    info.exhaustTrails.Clear();
}

void CameraSystem::RenderOverlays() {
    ZV_ASSERT_MSG(IsCameraActive(0), u"IsCameraActive(cameraID)");
    if (!IsCameraActive(0)) return;
    CameraInfo& info = GetCameraInfo(0);
    info.mainViewOverlaySystem.Render(info.visibilitySystem);
}

void CameraSystem::RenderNearPlanets() {
    ZV_ASSERT_MSG(IsCameraActive(0), u"IsCameraActive(cameraID)");
    CameraInfo& info = GetCameraInfo(0);
    for (Entity* entity : info.visibilitySystem.m_NearPlanets) {
        IPlanet* planet = entity->GetIPlanetPtr();
        const ISpatial* spatial = entity->GetISpatialPtr();
        if (planet == nullptr || spatial == nullptr) continue;
        const float distance = info.camera.GetVectorFromEye(spatial->basis.Pos).GetLength();
        const IMesh* mesh = entity->GetIMeshPtr();
        // The camera counts as inside when its distance to the planet's centre is below the mesh's
        // bounding radius: with a radius of 500, a distance of 300 is inside and exactly 500 is
        // not. Without a mesh it is never inside.
        const bool isInside = mesh != nullptr && mesh->GetMesh() != nullptr && mesh->GetMeshBoundingRadius() > distance;
        planet->UpdateRenderEffects(0, isInside);
    }
}

void CameraSystem::SetViewport(int cameraID, const Direct3D::Viewport& viewport) {
    ZV_ASSERT_MSG(IsCameraEnabled(cameraID), u"IsCameraEnabled(cameraID)");
    GetCameraInfo(cameraID).camera.SetViewport(viewport);
}

void CameraSystem::OnEntityRemoved(const Entity* entity) { GetCameraController(0).OnEntityRemoved(entity); }

// The index is a position in the list of active cameras, not a camera identifier; past the end the
// answer is Invalid, so a caller can count up until then.
int CameraSystem::GetEnabledCamera(int index) const {
    if (index < 0 || index >= m_ActiveCameras.Size()) return CameraID::Invalid;
    return m_ActiveCameras[index];
}

GalaxyBasis CameraSystem::GetCameraBasis(int camera) const { return Info(camera).camera.GetBasis(); }

Matrix44 CameraSystem::GetViewProjection() const { return Info(0).camera.GetViewProjectionMatrix(); }

Matrix44 CameraSystem::GetCameraRelativeTransform(int camera, const GalaxyBasis& basis) const {
    return Info(camera).camera.GetCameraRelativeTransform(basis);
}

// On failure x and y keep their old values, but depth is handed directly to the projection, so do
// not rely on it being unchanged.
bool CameraSystem::ProjectPoint(int camera, const GalaxyPosition& position, int& x, int& y, float& depth) const {
    Point point;
    if (!Info(camera).camera.ProjectToScreen(position, point, &depth)) return false;
    x = point.x;
    y = point.y;
    return true;
}

int CameraSystem::ProjectSphereSize(int camera, const GalaxyPosition& position, float radius) const {
    int size = 0;
    // A failed projection gives -1, which keeps it distinct from a size of 0.
    if (!Info(camera).camera.GetProjectedSize(position, radius, size)) return -1;
    return size;
}

void CameraSystem::AddMainViewIcon(int camera, Entity* entity, const Rectangle& area, float depth, float angle,
                                   float alpha, int isSolarSystemIcon) {
    ZV_ASSERT_MSG(IsCameraActive(camera), u"IsCameraActive(cameraID)");
    GetCameraInfo(camera).mainViewIconSystem.AddIcon(entity, area, depth, angle, alpha, isSolarSystemIcon);
}

// Only camera 0 is archived; the list of active cameras is not, and StartUp sets it.
void CameraSystem::ReadContents(Archive& archive) { archive.ReadObject(u"cameraInfo", GetCameraInfo(0)); }

void CameraSystem::WriteContents(Archive& archive) { archive.WriteObject(u"cameraInfo", GetCameraInfo(0)); }

}  // namespace Zorv
