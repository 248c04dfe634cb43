/*
 * Makes and deletes the program's one shadow renderer, and gives the shadow pass its access to
 * camera 0, the focused entity and the nearest star. Camera calls go straight to the live camera,
 * so what the pass sets there stays until a state taken earlier with GetCameraState is handed to
 * SetCameraState. The star is looked up anew on each call.
 */
#include "game/render/shadow_scene.h"

#include <cmath>

#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/render/camera_system.h"
#include "game/render/entity_mesh_renderer.h"

namespace Zorv {

Shadows* g_Shadows = nullptr;

Shadows* CreateShadows() {
    if (g_Shadows != nullptr) return nullptr;
    g_Shadows = new Shadows();
    return g_Shadows;
}

void DestroyShadows(Shadows* owned) {
    if (owned == nullptr) return;
    // The global is cleared only when it points at this object, so deleting another renderer
    // leaves the installed one in place.
    if (g_Shadows == owned) g_Shadows = nullptr;
    delete owned;
}

namespace {

GalaxyCamera& Camera() { return g_CameraSystem.GetCamera(0); }

}  // namespace

// The distance reaches to the far side of the focus: 200 from the camera with a render radius of
// 30 gives 230. A focus without a render part still returns true, with distance 0.
bool GameShadowScene::GetFocusDistance(float& distance) {
    const Entity* focus = g_CameraSystem.GetFocusedEntity();
    if (focus == nullptr) return false;
    float d = 0.0f;
    const IRender* render = focus->GetIRenderPtr();
    if (focus->GetISpatialPtr() != nullptr && render != nullptr) {
        d = render->GetRenderPosition().GetVectorTo(Camera().GetPosition()).GetLength();
    }
    distance = d + (render != nullptr ? render->GetRenderRadius() : 0.0f);
    return true;
}

bool GameShadowScene::HasNearestStar() { return Camera().GetNearestStar(m_pGalaxy) != nullptr; }

GalaxyPosition GameShadowScene::GetStarLightSource(const GalaxyPosition& target) {
    // The star's light as the meshes get it: from above the star by the elevation angle.
    const Entity* star = Camera().GetNearestStar(m_pGalaxy);
    const ISpatial* spatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return target;
    GalaxyPosition light = spatial->basis.Pos;
    const float d = light.GetVectorTo(target).GetLength();
    // With the star's up at right angles to the line to the target, this lift gives exactly the
    // elevation angle: at 45 degrees and d = 1000 the light rises by 1000.
    light += spatial->basis.Rot.GetUp() * (d * std::tan(EntityMeshRenderer::kLightElevationAngle));
    return light;
}

Vector3 GameShadowScene::GetStarUp() {
    const Entity* star = Camera().GetNearestStar(m_pGalaxy);
    const ISpatial* spatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis.Rot.GetUp() : Vector3(0.0f, 1.0f, 0.0f);
}

ShadowScene::CameraState GameShadowScene::GetCameraState() {
    const GalaxyCamera& camera = Camera();
    CameraState state;
    state.position = camera.GetBasis().Pos;
    state.orientation = camera.GetBasis().Rot;
    state.viewport = camera.GetViewport();
    state.fieldOfView = camera.GetFieldOfView();
    state.nearPlane = camera.GetNearPlane();
    state.farPlane = camera.GetFarPlane();
    state.isShadowPass = camera.IsRenderingShadowMap();
    return state;
}

void GameShadowScene::SetCameraState(const CameraState& state) {
    GalaxyCamera& camera = Camera();
    SetCameraBasis(state.position, state.orientation);
    camera.SetViewport(state.viewport);
    camera.SetRenderingShadowMap(state.isShadowPass);
    // The state holds no matrix, so the projection is built again from the field of view and the
    // planes.
    camera.SetProjection(state.fieldOfView, state.nearPlane, state.farPlane);
}

void GameShadowScene::SetCameraViewport(const Direct3D::Viewport& viewport) { Camera().SetViewport(viewport); }

void GameShadowScene::SetCameraBasis(const GalaxyPosition& position, const Matrix33& orientation) {
    GalaxyBasis basis;
    basis.Pos = position;
    basis.Rot = orientation;
    Camera().SetBasis(basis);
}

void GameShadowScene::SetCameraOrthographic(float width, float height, float nearPlane, float farPlane) {
    Camera().SetOrthographic(width, height, nearPlane, farPlane);
}

Matrix44 GameShadowScene::GetCameraProjection() { return Camera().GetProjectionMatrix(); }

Matrix44 GameShadowScene::GetCameraWorld() {
    Matrix44 world;
    world.SetInverse(Camera().GetViewMatrix());
    return world;
}

Matrix44 GameShadowScene::GetCameraViewProjection() { return Camera().GetViewProjectionMatrix(); }

void GameShadowScene::RenderShadowCasters() {
    // Counted before the test for a game, so the count also rises when nothing is drawn.
    ++m_CasterPasses;
    if (g_Game != nullptr) g_Game->RenderScene(false, true);
}

}  // namespace Zorv
