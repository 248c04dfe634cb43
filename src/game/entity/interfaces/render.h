// The render part of an entity. The simulation moves entities in whole spatial updates (every
// 10 game ticks); the render part keeps the last two spatial bases and, once per rendered frame
// and camera, interpolates between them, so the entity is drawn moving smoothly. Per camera
// (only camera 0 exists) it caches what the frame computed: the visibility stamp, the distance
// to the camera, the interpolated basis and the projected screen position and size. Every
// cached value is valid only in the frame of its stamp; nothing is saved with the game.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/galaxy_position.h"
#include "engine/math/geometry.h"

namespace Zorv {

class Entity;
class IRender;
class IRenderDefinition;
class ISpatial;

// What one camera's frame computed for an entity.
struct RenderVisibility {
    static constexpr int kInvalidCameraID = -1;

    IRender* m_pIRender = nullptr;
    int m_CameraID = kInvalidCameraID;
    int32_t unused = 0;
    // The camera's frame stamp of the last frame that saw the entity.
    int visibilityStamp = -1;
    int distanceStamp = -1;
    float distanceToCamera = 0.0f;
    int basisStamp = -1;
    GalaxyBasis renderBasis;
    int screenStamp = -1;
    bool isOnScreen = false;
    int screenX = 0, screenY = 0;
    Rectangle screenArea;
    // The projected size in pixels (0 at start) and the last accepted change of it.
    int screenSize = 0;
    int lastScreenSizeDelta = 0;
    float screenDepth = 0.0f;

    bool IsCameraStampCurrent() const;
    bool IsDistanceToCameraValid() const;
    bool IsRenderBasisValid() const;
    // The screen information is of this frame, the entity is on screen and the camera enabled.
    bool IsScreenSpaceInfoValid() const;
    // The distance (reported when not valid).
    float GetDistanceToCamera() const;
    // The interpolated basis (reported when not of this frame).
    const GalaxyBasis& GetRenderBasis() const;
    // The interpolated basis when it is of this frame, else the entity's spatial basis.
    GalaxyBasis GetBasisForCamera() const;
    // As GetBasisForCamera, also taking the basis of the frame before.
    GalaxyBasis GetBasisForCameraAllowingLastFrame() const;

    // The frame's interpolation of the two last spatial bases.
    void UpdateRenderBasis();
    // Projects the render basis's position and the render radius with the camera.
    void UpdateScreenInfo();

    // Takes a newly projected size unless it reverses the last change by 3 pixels or
    // less: a size that keeps growing or keeps shrinking follows freely, a flicker
    // between two neighbouring sizes does not.
    void AcceptScreenSize(int projectedSize);
};

class IRender {
public:
    static constexpr int kNumCameras = 1;

    // owner is the entity whose spatial basis is drawn. An entity that is not yet reachable
    // through its parts may instead hand its spatial part directly (test stand-ins do).
    IRender(Entity* owner, const IRenderDefinition* def);
    explicit IRender(const ISpatial* spatial = nullptr);
    virtual ~IRender() = default;
    IRender(const IRender&) = delete;
    IRender& operator=(const IRender&) = delete;

    // The radius the renderer projects to the screen: entity types give their mesh's bounding
    // radius or their own size. By default the mesh's radius when the entity has a mesh, else
    // its spatial radius.
    virtual float GetRenderRadius() const;
    // The star that lights the entity (null unless the entity type names one).
    virtual Entity* GetRenderStar() const { return m_pStar; }
    void SetRenderStar(Entity* star) { m_pStar = star; }
    // Interpolation between two bases by t (a and b are unused by the defaults): the position
    // linearly, the orientation spherically.
    virtual void InterpolateBasis(GalaxyBasis& out, const GalaxyBasis& from, const GalaxyBasis& to, float t, float a,
                                  float b) const;
    virtual void InterpolatePosition(GalaxyBasis& out, const GalaxyBasis& from, const GalaxyBasis& to, float t,
                                     float a, float b) const;
    virtual void InterpolateOrientation(GalaxyBasis& out, const GalaxyBasis& from, const GalaxyBasis& to, float t,
                                        float a, float b) const;

    // Both bases become the entity's current spatial basis (a new entity, a placed entity).
    void ResetBases();
    // The spatial system moved the entity: the first call in a tick shifts the bases.
    void OnSpatialUpdate();
    // The basis every drawing of the entity in this frame uses: the first camera's
    // interpolated basis of this frame, else the spatial basis.
    GalaxyBasis GetRenderBasis() const;
    GalaxyBasis GetBasis(bool useRenderBasis) const;
    // "RenderInterpPerc: %.1f" for the debug overlay.
    void GetRenderInterpolationText(std::u16string& out) const;
    // How far the frame is between the last two spatial updates, 0 to 1.
    float GetInterpolationFraction() const;

    // The record of a camera (a camera outside the table is reported and gets record 0).
    RenderVisibility& GetVisibility(int camera);
    const RenderVisibility& GetVisibility(int camera) const;

    // Shorthands for a camera's record.
    bool IsCameraStampCurrent(int camera) const { return GetVisibility(camera).IsCameraStampCurrent(); }
    // Seen by the camera in its current frame, and the camera is enabled.
    bool IsVisibleInCamera(int camera) const;
    bool IsRenderBasisValid(int camera) const { return GetVisibility(camera).IsRenderBasisValid(); }
    bool IsDistanceToCameraValid(int camera) const { return GetVisibility(camera).IsDistanceToCameraValid(); }
    float GetDistanceToCamera(int camera) const { return GetVisibility(camera).GetDistanceToCamera(); }
    GalaxyBasis GetBasisForCamera(int camera) const { return GetVisibility(camera).GetBasisForCamera(); }
    GalaxyPosition GetPositionForCamera(int camera) const { return GetBasisForCamera(camera).Pos; }
    // Where the entity is drawn this frame: the position of GetRenderBasis.
    GalaxyPosition GetRenderPosition() const { return GetRenderBasis().Pos; }

    // Records what the scene computed for the camera's current frame.
    void SetRenderBasis(int camera, const GalaxyBasis& basis);
    void SetDistanceToCamera(int camera, float distance);
    void MarkVisible(int camera);

    // While suppressed the entity is drawn neither as a mesh nor as an icon.
    bool IsRenderSuppressed() const { return m_IsRenderSuppressed; }
    void SetRenderSuppressed(bool suppressed) { m_IsRenderSuppressed = suppressed; }

    // The entity's spatial basis (identity at the origin when it has no spatial part).
    GalaxyBasis GetSpatialBasis() const;
    Entity* GetOwnerEntity() const { return m_pOwnerEntity; }
    const IRenderDefinition* GetDefinition() const { return m_pDef; }
    void SetDefinition(const IRenderDefinition* def) { m_pDef = def; }
    const GalaxyBasis& GetPreviousBasis() const { return previousBasis; }
    const GalaxyBasis& GetLatestBasis() const { return latestBasis; }
    int GetLatestTick() const { return latestTick; }

    // The real time in seconds since the current simulation tick began, which the game's
    // render step sets from its tick timer before drawing (0 once it passes 0.01 s).
    static void SetTickFraction(float seconds);
    static float GetTickFraction();

private:
    void BindVisibilities();

    const IRenderDefinition* m_pDef = nullptr;
    Entity* m_pOwnerEntity = nullptr;
    const ISpatial* m_pSpatial = nullptr;
    Entity* m_pStar = nullptr;
    GalaxyBasis previousBasis;
    GalaxyBasis latestBasis;
    int32_t latestTick = 0;
    uint8_t flags[5] = {0, 0, 0, 0, 0};
    bool m_IsRenderSuppressed = false;
    RenderVisibility visibilities[kNumCameras];
};

}  // namespace Zorv
