// What the particle and effect code needs of the scene rendering: the enabled cameras and the
// scene camera's frame, its exhaust trail list, camera shakes, ship lighting, owner colours
// and the skybox. The scene rendering installs its implementation; while none is installed
// no camera is enabled, so no visible-only effect is made.
#pragma once

#include "engine/math/galaxy_position.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix.h"
#include "engine/render/color.h"

namespace Zorv {

class Entity;
class ExhaustTrailEffectSystem;
class PipelineEffect;
class Texture;

class IRenderScene {
public:
    virtual ~IRenderScene() = default;

    // The enabled cameras' indices in order (camera 0 is the scene camera).
    virtual int GetNumEnabledCameras() const = 0;
    virtual int GetEnabledCamera(int index) const = 0;
    virtual bool IsCameraActive(int camera) const = 0;
    // The camera's current frame stamp, advanced once per frame.
    virtual int GetCameraFrameStamp(int camera) const = 0;
    // The camera's galaxy position and orientation (third row: the view direction).
    virtual GalaxyBasis GetCameraBasis(int camera) const = 0;
    virtual Matrix44 GetViewProjection() const = 0;
    virtual ExhaustTrailEffectSystem* GetExhaustTrailEffectSystem(int camera) = 0;
    // The 4 x 4 transform of a basis relative to the camera's origin.
    virtual Matrix44 GetCameraRelativeTransform(int camera, const GalaxyBasis& basis) const = 0;
    virtual void StartShake(Entity* entity, const Vector3& offset, float strength, float duration, float range) = 0;
    // Sets the effect up to light a mesh at the position by the star.
    virtual void SetupShipLighting(PipelineEffect& effect, Entity* star, const GalaxyPosition& position) = 0;
    // White unless the entity has an owner player that exists.
    virtual Color GetOwnerColor(Entity* entity) const = 0;
    virtual Texture* GetSkyboxTexture() = 0;

    // The camera's projection of a point to the screen: false when it is behind the camera or
    // outside the view. Without a projection nothing is on screen.
    virtual bool ProjectPoint(int /*camera*/, const GalaxyPosition& /*position*/, int& /*x*/, int& /*y*/,
                              float& /*depth*/) const {
        return false;
    }
    // The projected pixel size of a sphere at the position, -1 when the projection fails.
    virtual int ProjectSphereSize(int /*camera*/, const GalaxyPosition& /*position*/, float /*radius*/) const {
        return -1;
    }
    // Registers a main-view icon for the frame (the camera's icon list draws it).
    virtual void AddMainViewIcon(int /*camera*/, Entity* /*entity*/, const Rectangle& /*area*/, float /*value*/,
                                 float /*angle*/, float /*iconValue*/, int /*flags*/) {}
};

// Installed by the scene rendering; null while there is none.
extern IRenderScene* g_RenderScene;

}  // namespace Zorv
