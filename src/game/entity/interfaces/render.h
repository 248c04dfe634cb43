// The render part of an entity: one record per camera (only camera 0 exists) with the
// visibility stamp the visibility system sets for entities in view, the distance to the
// camera with the stamp of the frame it was computed in, and the render basis cached for the
// camera's current frame; and the star that lights the entity.
#pragma once

#include "engine/math/galaxy_position.h"

namespace Zorv {

class Entity;
class ISpatial;

class IRender {
public:
    static constexpr int kNumCameras = 1;

    struct CameraRecord {
        int cameraIndex = 0;
        // The camera's frame stamp of the last frame that saw the entity.
        int visibilityStamp = -1;
        int distanceStamp = -1;
        float distanceToCamera = 0.0f;
        int basisStamp = -1;
        GalaxyBasis renderBasis;
        // The projected size in pixels (0 at start) and the last accepted change of it.
        int screenSize = 0;
        int lastScreenSizeDelta = 0;

        // Takes a newly projected size unless it reverses the last change by 3 pixels or
        // less: a size that keeps growing or keeps shrinking follows freely, a flicker
        // between two neighbouring sizes does not.
        void AcceptScreenSize(int projectedSize) {
            const int delta = projectedSize - screenSize;
            const bool sameDirection = (delta < 0) == (lastScreenSizeDelta < 0);
            if (sameDirection || delta > 3 || delta < -3) {
                lastScreenSizeDelta = delta;
                screenSize = projectedSize;
            }
        }
    };

    // spatial is the entity's own spatial part (may be null), the position used while no
    // render basis is cached for the frame.
    explicit IRender(const ISpatial* spatial = nullptr) : m_pSpatial(spatial) {}
    virtual ~IRender() = default;
    IRender(const IRender&) = delete;
    IRender& operator=(const IRender&) = delete;

    // The record of a camera (a camera outside the table is reported and gets record 0).
    CameraRecord& GetCameraRecord(int camera);
    const CameraRecord& GetCameraRecord(int camera) const;

    // The record's visibility stamp is its camera's current frame stamp.
    bool IsCameraStampCurrent(int camera) const;
    // The cached basis (reported when it was not computed in the camera's current frame).
    const GalaxyBasis& GetRenderBasis(int camera) const;
    // The cached basis when it is current, else the entity's spatial basis.
    GalaxyBasis GetPositionForCamera(int camera) const;
    GalaxyPosition GetRenderPosition(int camera) const { return GetPositionForCamera(camera).Pos; }
    bool IsDistanceToCameraValid(int camera) const;
    // The distance (reported when not valid).
    float GetDistanceToCamera(int camera) const;

    // Records what the scene computed for the camera's current frame.
    void SetRenderBasis(int camera, const GalaxyBasis& basis);
    void SetDistanceToCamera(int camera, float distance);
    void MarkVisible(int camera);

    // The star that lights the entity: a star answers itself, others the star of their system.
    virtual Entity* GetStar() const { return m_pStar; }
    void SetStar(Entity* star) { m_pStar = star; }

private:
    const ISpatial* m_pSpatial;
    Entity* m_pStar = nullptr;
    CameraRecord m_Records[kNumCameras];
};

}  // namespace Zorv
