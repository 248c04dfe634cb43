// The game's side of the shadow pass: the one shadow renderer of the program and the scene it
// draws, camera 0 of the camera system lit by the star nearest to it. The pass moves camera 0
// to each cascade's light camera, draws the shadow casters there (the game's scene render with
// only the meshes) and gives the camera back.
#pragma once

#include "engine/render/shadows.h"

namespace Zorv {

class Galaxy;

// The game object makes it (when no other exists) and deletes it; null before and after.
extern Shadows* g_Shadows;

// Makes the shadow renderer when there is none; returns it when this call made it (its owner
// deletes it with DestroyShadows), else null.
Shadows* CreateShadows();
void DestroyShadows(Shadows* owned);

class GameShadowScene : public ShadowScene {
public:
    // The galaxy whose stars light the scene.
    explicit GameShadowScene(const Galaxy* galaxy) : m_pGalaxy(galaxy) {}

    bool GetFocusDistance(float& distance) override;
    bool HasNearestStar() override;
    GalaxyPosition GetStarLightSource(const GalaxyPosition& target) override;
    Vector3 GetStarUp() override;
    CameraState GetCameraState() override;
    void SetCameraState(const CameraState& state) override;
    void SetCameraViewport(const Direct3D::Viewport& viewport) override;
    void SetCameraBasis(const GalaxyPosition& position, const Matrix33& orientation) override;
    void SetCameraOrthographic(float width, float height, float nearPlane, float farPlane) override;
    Matrix44 GetCameraProjection() override;
    Matrix44 GetCameraWorld() override;
    Matrix44 GetCameraViewProjection() override;
    void RenderShadowCasters() override;

    // The casters drawn so far (one per cascade of a pass).
    int GetCasterPassCount() const { return m_CasterPasses; }

private:
    const Galaxy* m_pGalaxy;
    int m_CasterPasses = 0;
};

}  // namespace Zorv
