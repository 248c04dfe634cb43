// Moves the one camera of the main view: a target point with an orientation, a distance from
// the camera to it and two angles, turned every frame (with the user's zoom, rotation and
// strafe) into the camera's basis. The zoom aims at a zoom focus (a point, possibly tied to an
// entity or an orbit body) and follows an exponential law; the tuning values live in the
// versioned settings file "mutinance.camera.dev.setting".
#pragma once

#include <cfloat>

#include "engine/archive/archive.h"
#include "engine/archive/versioned_file_archive.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/matrix.h"
#include "engine/render/debug_text_render.h"
#include "game/galaxy/galaxy_frame.h"

namespace Zorv {

class BoolDebugMenuItem;
class Entity;
class Galaxy;
class GalaxyCamera;

// "MinDistance Disabled": the camera may come as near as 1.0 to anything.
BoolDebugMenuItem& GetMinDistanceDisabledToggle();

class CameraController : public Archivable {
public:
    static constexpr int kConstantsVersion = 34;
    static constexpr const Char* kConstantsFileName = u"mutinance.camera.dev.setting";
    static constexpr int kZoomSensitivitySetting = 140;
    static constexpr int kZoomToCursorSetting = 88;
    static constexpr int kFreeRotateSetting = 89;
    static constexpr float kMaxStep = 0.02f;
    static constexpr float kDegreesToRadians = 0.0174533f;

    class Constants : public Archivable {
    public:
        float secondsPerZoom = 1.0f;
        float minZoomPowerConstant = 100.0f;
        float maxZoomPowerConstant = 5000.0f;
        float zoomMult = 1.0f;
        float slowZoomMult = 0.2f;
        float transitionTime = 7.5f;
        float transitionSplineExtension = 0.5f;
        float baseRotationSpeed = 5.0f;
        float maxRotationSpeed = 50.0f;
        float rotationDragRate = 10.0f;
        float baseStrafeSpeed = 5.0f;
        float maxStrafeSpeed = 50.0f;
        float strafeDragRate = 10.0f;
        float strafeDistanceToTargetScale = 0.05f;
        float noFreeRotateMinVerticalAngle = -89.0f;
        float noFreeRotateMaxVerticalAngle = 89.0f;
        float noFreeRotateHorizontalSnapBackBaseSpeed = 2200.0f;
        float noFreeRotateMinHorizontalSnapBackSpeedMult = 0.1f;
        float cinematicStartDistMult = 5.0f;
        float cinematicStopDistMult = 9.0f;
        float shakeMaxDuration = 4.0f;
        float shakeMinDuration = 0.5f;
        float shakeFrameTime = 0.03f;
        float shake_xtrans = 10.0f;
        float shake_ytrans = 13.0f;
        float shake_ztrans = 9.0f;
        float shake_xrot = 0.01f;
        float shake_yrot = 0.018f;
        float shake_zrot = 0.01f;
        float destabilise_xtrans = 0.04f;
        float destabilise_ytrans = 0.04f;
        float destabilise_ztrans = 0.04f;
        float destabilise_xrot = 0.001f;
        float destabilise_yrot = 0.002f;
        float destabilise_zrot = 0.006f;
        float translationReductionFactorForFighters = 0.3f;
        float defaultRecenteringFactor = 2.2f;
        float entityRecenteringFactor = 1.0f;
        float zoomSpeedTargettingThreshold = 0.75f;
        float gravWellZoomMultiplier = 1.25f;
        float iconZoomTolerance = 75.0f;
        bool zoomToCursorLocksOnMovingEntities = true;
        bool zoomToCursorSnapsToEntities = true;
        float distanceToEntitySnap = 100.0f;
        float frontEndHorizontalOffsetPercentage = -0.3f;
        float frontEndVerticalOffsetPercentage = 0.2f;
        float frontEndVerticalDegreeAngle = 15.0f;
        float maxDistanceMult = 5.0f;

        // The 48 keys in file order ("distanceToEntitySnap" last); a missing key keeps its value.
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io);
    };

    class ConstantsVersionedFileArchive : public VersionedFileArchive {
    public:
        ConstantsVersionedFileArchive(const Char* fileName, int version, Constants& constants)
            : VersionedFileArchive(fileName, version), m_Constants(constants) {}
        void ReadContents(Archive& archive, int) override { m_Constants.ReadContents(archive); }
        void WriteContents(Archive& archive) override { m_Constants.WriteContents(archive); }

    private:
        Constants& m_Constants;
    };

    enum class ZoomFocusType : int { Invalid = -1, Entity = 0, Close = 1, Far = 2 };
    // "Entity", "Close", "Far", "Invalid"; a value outside -1..2 is reported and has none.
    static const Char* GetZoomFocusTypeName(ZoomFocusType type);
    // The type of a name; "Invalid" and an unknown text (reported) give Invalid.
    static ZoomFocusType GetZoomFocusType(const Char* name);

    class ZoomFocusPos : public Archivable {
    public:
        bool isValid = false;
        GalaxyPosition pos;
        Entity* orbitBody = nullptr;
        Entity* zoomTarget = nullptr;
        float screenDistance = FLT_MAX;
        ZoomFocusType type = ZoomFocusType::Invalid;

        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
    };

    // A shake of the camera: started at an entity, it lasts a few seconds, fades with time and
    // with the camera's distance from its origin, and is drawn anew from normal numbers of the
    // second random stream every shakeFrameTime seconds of real time.
    class ShakeInfo {
    public:
        // No shake: everything zero, no entity (a duration of 0 draws no frames).
        void Reset() { *this = ShakeInfo(); }
        // The origin from the entity's basis when there is one, kept in cachedOrigin; a shake
        // whose entity has gone keeps its last origin.
        const GalaxyPosition& GetOrigin();

        Vector3 shakeTranslation;
        Vector3 shakeRotation;
        Vector3 destabiliseTranslation;
        Vector3 destabiliseRotation;
        GalaxyPositionOffset originOffset;
        GalaxyPosition cachedOrigin;
        Entity* originEntity = nullptr;
        float range = 0.0f;
        float startTime = 0.0f;
        float duration = 0.0f;
        float lastShakeFrameTime = 0.0f;
    };
    // "ShakeCamera".
    static constexpr int kShakeCameraSetting = 97;

    CameraController(int cameraID, GalaxyCamera* camera);
    virtual ~CameraController();
    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;

    // Game start-up: the galaxy (asserted free before), the projection, no transition, then
    // the constants. ReleaseGalaxy undoes the galaxy.
    void AttachGalaxy(Galaxy* galaxy);
    void ReleaseGalaxy() { m_galaxy = nullptr; }
    Galaxy* GetGalaxy() const { return m_galaxy; }

    // The constants from the settings folder's file (written anew when missing or old).
    void LoadConstants();
    static void GetConstantsFileName(StringLibrary::Buffer destination);
    // K = min + (max - min) * ZoomSensitivity^4; a K of 1 or less would stop the zoom law, so
    // the defaults' constant stands in (reported once).
    float GetZoomPowerConstant() const;

    // The frame step: zoom, following, strafe, rotation and placement (nothing while
    // "LockCamera" is on). The step is measured on the real clock and capped at 0.02 s.
    void Update();

    void Zoom(bool zoomIn);
    bool IsZoomToCursorActive() const;
    void UpdateZoom(float dt);
    void ApplyZoomLaw(float dt, float minDistance);
    float GetMinDistanceToTarget(const Entity* target);
    void SetZoomFocusAtPosition(const GalaxyPosition& position);
    void SetZoomFocusOnEntity(Entity* entity, ZoomFocusPos& focus) const;
    bool IsLockedOnEntity() const;

    // Zoom to the cursor: the snap candidate (the entity under the cursor, or the current
    // entity focus), the Close candidate of the chosen orbit body and the Far candidate (the
    // orbit body nearest the cursor on screen), and the choice among them.
    void ChooseZoomToCursorFocus(ZoomFocusPos& out, bool applyWellRule, bool considerClosestEntity, float wellFactor);
    // The focus choice of a running zoom step.
    void UpdateZoomFocus();
    ZoomFocusPos GetSnapZoomFocus(const Point& cursor) const;
    // The point of the body's plane under the cursor point, within the body's move area
    // times the factor; invalid unless the camera is near the explored body of a game with a
    // local player and the point projects to the screen.
    ZoomFocusPos GetCloseZoomFocus(Entity* orbitBody, const Point& cursor, float factor) const;
    ZoomFocusPos GetFarZoomFocus(const Point& cursor, bool applyWellRule, bool considerClosestEntity,
                                 Entity* nearestToCamera) const;
    // a is valid and (b is not, or a is nearer the cursor, or a is within the snap distance on
    // the chosen orbit body).
    bool IsBetterZoomFocus(const ZoomFocusPos& a, const ZoomFocusPos& b, const Entity* orbitBody) const;
    // The choice among the three candidates (o the chosen orbit body, closeOfFar the Close
    // candidate of the Far candidate's orbit body).
    ZoomFocusPos ChooseAmongZoomFocusCandidates(const ZoomFocusPos& snap, const ZoomFocusPos& close,
                                                const ZoomFocusPos& far, const Entity* orbitBody,
                                                const ZoomFocusPos& closeOfFar) const;
    // A shake at the entity (nothing without an entity or one without a spatial part); a
    // duration of 0 takes one from the constants by the camera's distance, times scale. It
    // replaces a running shake entirely.
    void StartShake(Entity* entity, const Vector3& offset, float scale, float duration, float range);
    // One pass of the frame's placement over the camera basis (translation pass, then the
    // rotation pass that marks the frame); nothing while "ShakeCamera" is off.
    void ApplyShake(GalaxyBasis& basis, bool translation, bool rotation, bool markFrame);
    // 1 within a tenth of the range, falling linearly to 0 at the range.
    static float GetShakeFalloff(float distance, float range);

    // The eleven lines of the controller's state for the debug overlay.
    void AddDebugText(DebugTextRender::StringInfoVector& lines) const;
    // Markers: the stored position (white, size 10), and while the zoom focus is valid the
    // focus (white), the target (blue) and the galaxy's centre (red), each sized to a 30th
    // of its distance from the camera.
    void DrawStoredPosition() const;
    void DrawZoomPosition() const;

    // Forgets every reference to an entity that is going away.
    void OnEntityRemoved(const Entity* entity);

    void FocusOnEntity(Entity* entity, bool transition, bool useDistance, float distance);
    void FocusOnHomePlanet(Entity* planet);
    // Drag panning by the cursor's movement in pixels: the target follows the point under the
    // cursor (nothing while the viewport has no width or height).
    void PanHorizontal(float pixels);
    void PanVertical(float pixels);
    void StrafeRight(float amount);
    void StrafeForward(float amount);
    float GetDistanceToEntity(const Entity* entity) const;
    bool IsFreeRotateActive() const;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    int cameraID;
    GalaxyCamera* camera;
    GalaxyBasis targetBasis;
    bool isTransitionActive = false;
    bool isFrontEndMode = false;
    // Real time of the last transition start (the transition timer).
    float transitionStartTime = 0.0f;
    GalaxyBasis transitionStartBasis;
    GalaxyBasis transitionEndBasis;
    Matrix33 transitionStartOrientation;
    float transitionStartDistance = 0.0f;
    float transitionEndDistance = 0.0f;
    float lastUpdateTime = 0.0f;
    Vector3 rotationVelocity;
    float strafeVelocity[2] = {0.0f, 0.0f};
    float zoomSpeed = 0.0f;
    bool isZoomingIn = false;
    bool isZoomToCursorStep = false;
    bool isBeyondZoomOutLimit = false;
    float distanceToTarget = 1000000.0f;
    float verticalAngle = 0.7853982f;
    float horizontalAngle = 0.0f;
    float frontEndOffsetBlend = 0.0f;
    ZoomFocusPos zoomFocusPosition;
    GalaxyPosition storedPosition;
    float minDistanceToTarget = 0.0f;
    Vector3 panOffset;
    Constants constants;
    ShakeInfo shakeInfo;

    // One step of a running focus transition (front end only): the target flies along its
    // spline with an ease in and out, turning and changing its distance.
    void UpdateTransition();
    // The angles that give the orientation about the target (the vertical one with the flag).
    void UpdateAnglesFromOrientation(const Matrix33& orientation, bool includeVertical);
    // Seconds of the transition timer; a "transitionTime" of 0 or less counts as the default.
    float GetTransitionTime() const;

private:
    void UpdateFollowing();
    void UpdateStrafe(float dt);
    void UpdateRotationAndPlacement(float dt);
    void PlaceCamera();
    Entity* GetOrbitBodyOf(Entity* entity) const;
    Entity* GetNearestOrbitBody(const GalaxyPosition& position) const;
    bool IsCameraNear(Entity* orbitBody) const;

    Galaxy* m_galaxy = nullptr;
};

}  // namespace Zorv
