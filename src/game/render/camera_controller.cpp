/*
 * Steers a camera that orbits a target point in the galaxy. Zoom, strafe and pan calls just store
 * speeds or offsets, and Update turns them into a new camera basis. Zooming, following, strafing
 * and placement run in that order and share three values: targetBasis (the point orbited),
 * distanceToTarget, and zoomFocusPosition (the point or entity the zoom aims at). An entity focus
 * locks the view, so strafe and pan calls first swap it for a plain position. AttachGalaxy loads
 * the tuning constants, and OnEntityRemoved has to be told of vanished entities because raw
 * pointers to them are held.
 */
#include "game/render/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/debug_text.h"
#include "engine/math/random_stream.h"
#include "engine/render/prim3d.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "engine/math/math.h"
#include "engine/time/time_system.h"
#include "engine/window/window_services.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/player/player_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/render_scene.h"

namespace Zorv {

// The static is built on the first call, so the toggle is ready whenever it is first asked for.
// GetMinDistanceToTarget reads it and lowers the zoom limit to 1 while it is on.
BoolDebugMenuItem& GetMinDistanceDisabledToggle() {
    static BoolDebugMenuItem toggle(u"MinDistance Disabled", false);
    return toggle;
}

namespace {

constexpr float kEuler = 2.71828f;
constexpr int kTutorialCameraFocused = 1;

bool IsDebugValueOn(int item) { return g_DebugMenu != nullptr && g_DebugMenu->GetBool(item); }

bool IsShiftHeld() { return WindowServices::IsModifierHeld(); }

// Without a time system the clock stands at 0, which makes every time difference taken in this
// code 0 as well.
float RealSeconds() { return g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f; }

// A velocity component slows by rate * |w| * dt and stops at zero; below 0.001 it stops.
float Drag(float w, float rate, float dt) {
    if (Math::Abs(w) < 0.001f) return 0.0f;
    // With w = 2, rate = 3 and dt = 0.1 the step is 0.6 and 1.4 remains. Once rate * dt passes 1
    // the step is larger than w, and the tests against zero stop the velocity from reversing.
    const float step = rate * Math::Abs(w) * dt;
    if (w > 0.0f) return w - step < 0.0f ? 0.0f : w - step;
    return w + step > 0.0f ? 0.0f : w + step;
}

float Clamp(float v, float low, float high) { return v < low ? low : (v > high ? high : v); }

// A squad is seen through its first fighter out of the hangar, when it has one.
Entity* FocusedEntityOf(Entity* entity) {
    // A squad with no fighter outside falls back to the squad itself, and null stays null, so
    // callers still have to test the result.
    const ISquad* squad = entity != nullptr ? entity->GetISquadPtr() : nullptr;
    Entity* fighter = squad != nullptr ? squad->GetFirstUndockedFighter() : nullptr;
    return fighter != nullptr ? fighter : entity;
}

}  // namespace

// ---- Constants ---------------------------------------------------------------------------

template <class Io>
void CameraController::Constants::Transfer(Io& io) {
    // The one list of keys serves reading and writing alike, so both directions keep the same
    // names and order. A constant added to the struct is not stored until it has a line here.
    io.Float(u"secondsPerZoom", secondsPerZoom);
    io.Float(u"minZoomPowerConstant", minZoomPowerConstant);
    io.Float(u"maxZoomPowerConstant", maxZoomPowerConstant);
    io.Float(u"zoomMult", zoomMult);
    io.Float(u"slowZoomMult", slowZoomMult);
    io.Float(u"transitionTime", transitionTime);
    io.Float(u"transitionSplineExtension", transitionSplineExtension);
    io.Float(u"baseRotationSpeed", baseRotationSpeed);
    io.Float(u"maxRotationSpeed", maxRotationSpeed);
    io.Float(u"rotationDragRate", rotationDragRate);
    io.Float(u"baseStrafeSpeed", baseStrafeSpeed);
    io.Float(u"maxStrafeSpeed", maxStrafeSpeed);
    io.Float(u"strafeDragRate", strafeDragRate);
    io.Float(u"strafeDistanceToTargetScale", strafeDistanceToTargetScale);
    io.Float(u"noFreeRotateMinVerticalAngle", noFreeRotateMinVerticalAngle);
    io.Float(u"noFreeRotateMaxVerticalAngle", noFreeRotateMaxVerticalAngle);
    io.Float(u"noFreeRotateHorizontalSnapBackBaseSpeed", noFreeRotateHorizontalSnapBackBaseSpeed);
    io.Float(u"noFreeRotateMinHorizontalSnapBackSpeedMult", noFreeRotateMinHorizontalSnapBackSpeedMult);
    io.Float(u"cinematicStartDistMult", cinematicStartDistMult);
    io.Float(u"cinematicStopDistMult", cinematicStopDistMult);
    io.Float(u"shakeMaxDuration", shakeMaxDuration);
    io.Float(u"shakeMinDuration", shakeMinDuration);
    io.Float(u"shakeFrameTime", shakeFrameTime);
    io.Float(u"shake_xtrans", shake_xtrans);
    io.Float(u"shake_ytrans", shake_ytrans);
    io.Float(u"shake_ztrans", shake_ztrans);
    io.Float(u"shake_xrot", shake_xrot);
    io.Float(u"shake_yrot", shake_yrot);
    io.Float(u"shake_zrot", shake_zrot);
    io.Float(u"destabilise_xtrans", destabilise_xtrans);
    io.Float(u"destabilise_ytrans", destabilise_ytrans);
    io.Float(u"destabilise_ztrans", destabilise_ztrans);
    io.Float(u"destabilise_xrot", destabilise_xrot);
    io.Float(u"destabilise_yrot", destabilise_yrot);
    io.Float(u"destabilise_zrot", destabilise_zrot);
    io.Float(u"translationReductionFactorForFighters", translationReductionFactorForFighters);
    io.Float(u"defaultRecenteringFactor", defaultRecenteringFactor);
    io.Float(u"entityRecenteringFactor", entityRecenteringFactor);
    io.Float(u"zoomSpeedTargettingThreshold", zoomSpeedTargettingThreshold);
    io.Float(u"gravWellZoomMultiplier", gravWellZoomMultiplier);
    io.Float(u"iconZoomTolerance", iconZoomTolerance);
    io.Bool(u"zoomToCursorLocksOnMovingEntities", zoomToCursorLocksOnMovingEntities);
    io.Bool(u"zoomToCursorSnapsToEntities", zoomToCursorSnapsToEntities);
    io.Float(u"frontEndHorizontalOffsetPercentage", frontEndHorizontalOffsetPercentage);
    io.Float(u"frontEndVerticalOffsetPercentage", frontEndVerticalOffsetPercentage);
    io.Float(u"frontEndVerticalDegreeAngle", frontEndVerticalDegreeAngle);
    io.Float(u"maxDistanceMult", maxDistanceMult);
    io.Float(u"distanceToEntitySnap", distanceToEntitySnap);
}

namespace {

// Gives Transfer the Float and Bool calls it expects. It holds a reference, so it must not outlive
// the archive; ReadContents uses it for a single call.
struct ConstantsReader {
    Archive& archive;
    void Float(const Char* key, float& value) { archive.ReadFloat(key, value); }
    void Bool(const Char* key, bool& value) { archive.ReadBool(key, value); }
};

struct ConstantsWriter {
    Archive& archive;
    void Float(const Char* key, float& value) { archive.WriteFloat(key, value); }
    void Bool(const Char* key, bool& value) { archive.WriteBool(key, value); }
};

}  // namespace

void CameraController::Constants::ReadContents(Archive& archive) {
    ConstantsReader reader{archive};
    Transfer(reader);
}

void CameraController::Constants::WriteContents(Archive& archive) {
    ConstantsWriter writer{archive};
    Transfer(writer);
}

void CameraController::GetConstantsFileName(StringLibrary::Buffer destination) {
    FixedString<260> folder;
    // The path is built from the settings folder and the constants file name; the other parts stay
    // empty.
    Directories::GetPath(folder.GetBuffer(), Directories::Setting);
    FileSystem::MakePath(destination, u"", folder.CStr(), kConstantsFileName, u"");
}

void CameraController::LoadConstants() {
    FixedString<260> fileName;
    GetConstantsFileName(fileName.GetBuffer());
    // The archive gets the live constants member, so a load changes the values in use. Two of them
    // could break later arithmetic, and GetZoomPowerConstant and GetTransitionTime check those on
    // use.
    ConstantsVersionedFileArchive archive(fileName.CStr(), kConstantsVersion, constants);
    archive.Load();
}

float CameraController::GetZoomPowerConstant() const {
    // The sensitivity enters as its fourth power, so low settings differ little: 0.4 gives 0.0256
    // of the span between the two constants, 0.5 gives 0.0625 and 1 gives all of it. Without
    // usable settings 0.4 applies.
    const float s = g_Settings != nullptr && g_Settings->IsSetup() ? g_Settings->GetFloat(kZoomSensitivitySetting) : 0.4f;
    const float k = constants.minZoomPowerConstant +
                    (constants.maxZoomPowerConstant - constants.minZoomPowerConstant) * s * s * s * s;
    // ln K divides the zoom level: a K of 1 or less would stop or reverse every zoom.
    if (!(k > 1.0f)) {
        // The negated test above also catches a NaN, which a plain k <= 1 would let through. The
        // static flag keeps the message to one per run, as this is called on every zoom step.
        static bool reported = false;
        if (!reported) {
            reported = true;
            ZV_LOG(u"Camera zoom power constant %f is not above 1; the default is used.\n", static_cast<double>(k));
        }
        // Fresh default constants replace the loaded ones here, and 0.0256 is 0.4 to the fourth
        // power, so the result matches the default sensitivity.
        const Constants defaults;
        return defaults.minZoomPowerConstant + (defaults.maxZoomPowerConstant - defaults.minZoomPowerConstant) * 0.0256f;
    }
    return k;
}

// ---- Zoom focus --------------------------------------------------------------------------

const Char* CameraController::GetZoomFocusTypeName(ZoomFocusType type) {
    switch (type) {
        case ZoomFocusType::Invalid: return u"Invalid";
        case ZoomFocusType::Entity: return u"Entity";
        case ZoomFocusType::Close: return u"Close";
        case ZoomFocusType::Far: return u"Far";
    }
    // Reached only by a value outside the enum. Null is then returned, so callers replace it
    // before using the name as a string.
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

namespace {

// ToEnum is handed this function instead of a table, so the switch in GetZoomFocusTypeName holds
// the names for both directions.
const Char* ZoomFocusTypeNameOf(int value) {
    return CameraController::GetZoomFocusTypeName(static_cast<CameraController::ZoomFocusType>(value));
}

}  // namespace

CameraController::ZoomFocusType CameraController::GetZoomFocusType(const Char* name) {
    return static_cast<ZoomFocusType>(StringConvert::ToEnum(name, 3, &ZoomFocusTypeNameOf, "ZoomFocusType"));
}

void CameraController::ZoomFocusPos::ReadContents(Archive& archive) {
    archive.ReadBool(u"isValid", isValid);
    archive.ReadObject(u"pos", pos);
    // The wrapper holds the address of the member, so the read reaches orbitBody through it. The
    // entries follow the same order as in WriteContents; keep the two in step.
    ArchivableEntityPtr orbitBodyRef(u"entityID", &orbitBody);
    archive.ReadObject(u"orbitBody", orbitBodyRef);
    ArchivableEntityPtr zoomTargetRef(u"entityID", &zoomTarget);
    archive.ReadObject(u"zoomTarget", zoomTargetRef);
    archive.ReadFloat(u"screenDistance", screenDistance);
    FixedString<256> typeName;
    archive.ReadString(u"type", typeName.Data(), 256);
    type = GetZoomFocusType(typeName.CStr());
}

void CameraController::ZoomFocusPos::WriteContents(Archive& archive) {
    archive.WriteBool(u"isValid", isValid);
    archive.WriteObject(u"pos", pos);
    // The wrapper is given the address of a const Entity*, and an Entity** does not convert to
    // that, so a local copy of the pointer is needed. It has to live until WriteObject has run.
    const Entity* body = orbitBody;
    ArchivableEntityPtr orbitBodyRef(u"entityID", &body);
    archive.WriteObject(u"orbitBody", orbitBodyRef);
    const Entity* target = zoomTarget;
    ArchivableEntityPtr zoomTargetRef(u"entityID", &target);
    archive.WriteObject(u"zoomTarget", zoomTargetRef);
    archive.WriteFloat(u"screenDistance", screenDistance);
    const Char* name = GetZoomFocusTypeName(type);
    archive.WriteString(u"type", name != nullptr ? name : u"Invalid", 256);
}

// ---- Controller --------------------------------------------------------------------------

CameraController::CameraController(int cameraID_, GalaxyCamera* camera_) : cameraID(cameraID_), camera(camera_) {}

// m_galaxy has to be cleared before destruction, just as AttachGalaxy expects it to be empty
// before a new galaxy is set.
CameraController::~CameraController() { ZV_ASSERT_MSG(m_galaxy == nullptr, u"m_galaxy == NULL"); }

void CameraController::AttachGalaxy(Galaxy* galaxy) {
    ZV_ASSERT_MSG(m_galaxy == nullptr, u"m_galaxy == NULL");
    m_galaxy = galaxy;
    if (camera != nullptr) camera->SetProjection(0.7853982f, 10.0f, 10000000.0f);
    // A transition left from before holds bases that mean nothing in the new galaxy. The constants
    // are read again at each attach, so an edited file takes effect then.
    isTransitionActive = false;
    LoadConstants();
}

bool CameraController::IsZoomToCursorActive() const {
    const bool setting = g_Settings != nullptr && g_Settings->IsSetup() && g_Settings->GetBool(kZoomToCursorSetting);
    // Shift inverts the setting for as long as it is held: it turns zoom to cursor off for players
    // who have it on, and on for the others.
    return IsShiftHeld() ? !setting : setting;
}

bool CameraController::IsFreeRotateActive() const {
    return g_Settings != nullptr && g_Settings->IsSetup() && g_Settings->GetBool(kFreeRotateSetting);
}

void CameraController::Zoom(bool zoomIn) {
    // The speed is set, not added, so repeated steps restart the zoom instead of piling up.
    // ApplyZoomLaw takes off secondsPerZoom * 2.71828 per second, so without shift a zoom lasts
    // about zoomMult / 2.71828 seconds, whatever secondsPerZoom is.
    zoomSpeed = constants.zoomMult * constants.secondsPerZoom * (IsShiftHeld() ? constants.slowZoomMult : 1.0f);
    isZoomingIn = zoomIn;
    if (zoomIn) {
        // This flag lets UpdateZoomFocus look for a new focus under the cursor. Zooming out clears
        // it, so the camera backs away from the focus it already has.
        if (IsZoomToCursorActive()) isZoomToCursorStep = true;
    } else {
        isZoomToCursorStep = false;
    }
    if (m_galaxy != nullptr) m_galaxy->GetTutorial().MarkHappened(4);
}

// Returns the closest allowed distance and also stores it in minDistanceToTarget, which the debug
// text shows. The toggle gives 1 and a target without a user interface gives 20. Otherwise the
// larger of its zoom minimum and its radius counts: 150 and a radius of 200 give 200, so the
// camera stays outside the body.
float CameraController::GetMinDistanceToTarget(const Entity* target) {
    const bool disabled = GetMinDistanceDisabledToggle().value;
    float m = disabled ? 1.0f : 20.0f;
    const IUserInterface* ui = target != nullptr ? target->GetIUserInterfacePtr() : nullptr;
    if (!disabled && ui != nullptr) {
        m = ui->GetMinZoomDistance();
        if (const ISpatial* spatial = target->GetISpatialPtr()) m = std::max(m, spatial->radius);
    }
    minDistanceToTarget = m;
    return m;
}

// Moves the distance along a logarithmic scale, so a step changes it by the same proportion near
// and far. With k = 4, a speed of 1 and dt = 0.5, zooming in multiplies the distance by 4^-0.5:
// 1000 becomes 500, and 10 would become 5.
void CameraController::ApplyZoomLaw(float dt, float minDistance) {
    const float k = GetZoomPowerConstant();
    // The floor keeps the logarithm away from zero when the distance has collapsed.
    const float x = std::max(distanceToTarget, minDistance);
    const float level = Math::Log(x) / Math::Log(k);
    const float s = isZoomingIn ? -1.0f : 1.0f;
    const float newDistance = Math::Pow(k, level + zoomSpeed * dt * s);
    // An unchanged distance counts as moving outwards.
    const bool movesTheWayAsked = std::copysign(1.0f, newDistance - distanceToTarget) == s;
    // The flag comes from the last placement of the camera. It blocks outward steps alone, so a
    // camera past the limit can still zoom back in.
    const bool beyondLimit = newDistance >= distanceToTarget && isBeyondZoomOutLimit;
    // The direction test matters when the distance lies below the minimum. At 10 with a minimum of
    // 20, zooming in may compute 19, which is outwards; the step is refused and the final floor
    // sets 20.
    if (movesTheWayAsked && !beyondLimit) distanceToTarget = newDistance;
    // The speed falls by a fixed amount per second and stops at exactly 0, which is what makes
    // UpdateZoom leave the focus and the target alone.
    zoomSpeed = std::max(0.0f, zoomSpeed - constants.secondsPerZoom * kEuler * dt);
    distanceToTarget = std::max(distanceToTarget, minDistance);
}

// Slides the camera along the line to the zoom focus and rebuilds the orbit target in front of it.
// The focus therefore keeps its place on the screen while zooming in, even when it is off centre.
void CameraController::UpdateZoom(float dt) {
    if (zoomSpeed > 0.0f) {
        UpdateZoomFocus();
        if (zoomFocusPosition.isValid && camera != nullptr) {
            const GalaxyPosition cameraPosition = camera->GetPosition();
            // From here on distanceToTarget measures camera to focus, no longer camera to target.
            // The two agree again once the target is rebuilt at this same distance below.
            distanceToTarget = cameraPosition.GetAbsoluteVectorTo(zoomFocusPosition.pos).GetLength();
            ApplyZoomLaw(dt, GetMinDistanceToTarget(zoomFocusPosition.zoomTarget));
            const Vector3 f = cameraPosition.GetAbsoluteVectorTo(zoomFocusPosition.pos).GetNormalized();
            Vector3 d = cameraPosition.GetAbsoluteVectorTo(targetBasis.Pos).GetNormalized();
            if (!isZoomingIn) {
                // When zooming out, the view direction bends a little towards the focus on each
                // update, so the focus drifts to the middle of the screen. The amount scales with
                // dt.
                float r = constants.defaultRecenteringFactor * dt;
                const Entity* target = zoomFocusPosition.zoomTarget;
                // Targets that are not orbit bodies get their own recentering factor, provided the
                // constants allow locking on to moving entities.
                if (constants.zoomToCursorLocksOnMovingEntities && zoomFocusPosition.type == ZoomFocusType::Entity &&
                    target != nullptr && target->GetIOrbitBodyPtr() == nullptr) {
                    r = constants.entityRecenteringFactor * dt;
                }
                d = (d + f * r).GetNormalized();
            }
            // With f towards the focus and d the view direction, a new distance of 50 puts the
            // camera 50 short of the focus along f and the target 50 ahead of the camera along d.
            GalaxyPosition p = zoomFocusPosition.pos;
            p += f * -distanceToTarget;
            GalaxyPosition target = p;
            target += d * distanceToTarget;
            targetBasis.Pos = target;
        }
    }
    // This runs without a zoom too, so a change of focus to a larger entity pushes the camera out
    // to the new minimum.
    distanceToTarget = std::max(distanceToTarget, GetMinDistanceToTarget(zoomFocusPosition.zoomTarget));
}

namespace {

float PixelDistance(const Point& a, const Point& b) {
    const float dx = static_cast<float>(a.x - b.x);
    const float dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// GetCloseZoomFocus asks whether the local player has explored a body, a question that needs an
// active player.
bool HasLocalPlayer(const Galaxy* galaxy) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr && players->GetActivePlayer() != nullptr;
}

}  // namespace

// Refreshes the focus before each zoom step. In cursor mode a new candidate is sought under the
// cursor; otherwise the focus is brought back to the plane of the nearest orbit body when it has
// drifted off it.
void CameraController::UpdateZoomFocus() {
    if (IsZoomToCursorActive()) {
        // Shift scales the threshold by the same factor as the speed set in Zoom, so slow and
        // normal zooms can change their focus over the same share of their run.
        const float threshold = constants.zoomSpeedTargettingThreshold * (IsShiftHeld() ? constants.slowZoomMult : 1.0f);
        if (isZoomToCursorStep && zoomSpeed > threshold && !WindowServices::IsCursorButtonDown(1)) {
            ZoomFocusPos candidate;
            ChooseZoomToCursorFocus(candidate, true, true, constants.gravWellZoomMultiplier);
            // An invalid candidate leaves the present focus in place, so a zoom over empty space
            // goes on towards the old point.
            if (candidate.isValid) zoomFocusPosition = candidate;
        }
    } else if (Entity* body = GetNearestOrbitBody(targetBasis.Pos)) {
        const ISpatial* spatial = body->GetISpatialPtr();
        if (spatial != nullptr && zoomFocusPosition.type != ZoomFocusType::Entity) {
            // w is the part of v lying in the body's plane, and v - w is what sticks out of it.
            // With up = (0, 1, 0) and v = (30, 4, 0), w is (30, 0, 0) and the height is 4. Up to a
            // height of 1 the focus is left as it is.
            const Vector3 v = spatial->basis.Pos.GetAbsoluteVectorTo(zoomFocusPosition.pos);
            const Vector3 up = spatial->basis.Rot.GetUp();
            const Vector3 w = v - up * Vector3::Dot(v, up);
            if ((v - w).GetLength() > 1.0f && camera != nullptr) {
                const Direct3D::Viewport& viewport = camera->GetViewport();
                const Point centre{static_cast<int>(viewport.X + viewport.Width / 2),
                                   static_cast<int>(viewport.Y + viewport.Height / 2)};
                const ZoomFocusPos close = GetCloseZoomFocus(body, centre, 10.0f);
                if (close.isValid) zoomFocusPosition = close;
            }
        }
    }
    // An entity focus stops the search for new candidates.
    if (zoomFocusPosition.isValid && zoomFocusPosition.type == ZoomFocusType::Entity) isZoomToCursorStep = false;
}

// Tells whether a beats b. Being nearer on the screen wins, but within distanceToEntitySnap a
// candidate of the given orbit body wins even when farther: with a snap distance of 20, a at 12
// pixels beats b at 5. The test is not symmetric, so the order of the arguments matters.
bool CameraController::IsBetterZoomFocus(const ZoomFocusPos& a, const ZoomFocusPos& b, const Entity* orbitBody) const {
    return a.isValid && (!b.isValid || a.screenDistance < b.screenDistance ||
                         (a.screenDistance < constants.distanceToEntitySnap && a.orbitBody == orbitBody));
}

CameraController::ZoomFocusPos CameraController::ChooseAmongZoomFocusCandidates(const ZoomFocusPos& snap,
                                                                                const ZoomFocusPos& close,
                                                                                const ZoomFocusPos& far,
                                                                                const Entity* orbitBody,
                                                                                const ZoomFocusPos& closeOfFar) const {
    // Entities come first, as an entity is a more exact aim than a point in space or a whole body.
    if (IsBetterZoomFocus(snap, close, orbitBody)) return snap;
    // far may be invalid as well, so the result can be invalid; UpdateZoomFocus checks for that.
    if (!close.isValid) return far;
    if (!far.isValid) return close;
    // With both on the same body, the point in its plane is finer than the centre of the body.
    if (far.orbitBody == close.orbitBody) return close;
    if (far.orbitBody != nullptr) {
        // A far body needs to be at least as near to the cursor as the close point, and also
        // either within iconZoomTolerance or already the body in focus. The last case keeps a zoom
        // under way from losing its body when the cursor slips off.
        const bool farIsChosen =
            far.screenDistance <= close.screenDistance &&
            (far.screenDistance <= constants.iconZoomTolerance ||
             (zoomFocusPosition.isValid && zoomFocusPosition.orbitBody == far.orbitBody));
        if (farIsChosen) {
            // The point in the far body's plane must win by more than 2 pixels. Against a far
            // distance of 10, 7 is taken and 9 is not, which avoids flicker between near equals.
            return closeOfFar.isValid && closeOfFar.screenDistance < far.screenDistance - 2.0f ? closeOfFar : far;
        }
        return closeOfFar.isValid && closeOfFar.screenDistance < close.screenDistance - 2.0f ? closeOfFar : close;
    }
    ZV_ASSERT_MSG(far.type == ZoomFocusType::Entity, u"farPos.type == ZoomFocusType::Entity");
    return IsBetterZoomFocus(far, close, orbitBody) ? close : far;
}

// Returns an invalid focus when there is no entity to snap to, and the caller then falls back to
// the other candidates.
CameraController::ZoomFocusPos CameraController::GetSnapZoomFocus(const Point& cursor) const {
    ZoomFocusPos snap;
    if (!constants.zoomToCursorSnapsToEntities) return snap;
    const UserInterface* ui = GetUserInterface();
    Entity* under = ui != nullptr ? ui->GetEntityUnderCursor() : nullptr;
    // An entity already in focus is kept when no cursor step is running or the cursor still rests
    // on it. Its screen distance of 0 lets it win against points elsewhere.
    if (zoomFocusPosition.isValid && zoomFocusPosition.type == ZoomFocusType::Entity &&
        (!isZoomToCursorStep || (under != nullptr && under == zoomFocusPosition.zoomTarget))) {
        snap = zoomFocusPosition;
        // The entity may have moved to another orbit body since it was focused, so the body is
        // looked up afresh.
        snap.orbitBody = GetOrbitBodyOf(snap.zoomTarget);
        snap.screenDistance = 0.0f;
        return snap;
    }
    if (under != nullptr && under->GetIRenderPtr() != nullptr && under->GetIChildPtr() != nullptr) {
        SetZoomFocusOnEntity(under, snap);
    }
    (void)cursor;
    return snap;
}

// Finds the point in the body's plane under the cursor. It stays invalid unless the camera is near
// the body, the local player has explored it, the ray meets the plane and the point projects onto
// the screen.
CameraController::ZoomFocusPos CameraController::GetCloseZoomFocus(Entity* orbitBody, const Point& cursor,
                                                                   float factor) const {
    ZoomFocusPos focus;
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    const ISpatial* spatial = orbitBody != nullptr ? orbitBody->GetISpatialPtr() : nullptr;
    if (body == nullptr || spatial == nullptr || camera == nullptr || !HasLocalPlayer(m_galaxy)) return focus;
    if (!UserInterface::IsCameraNearPlanet(orbitBody) || !body->IsExploredByLocalPlayer()) return focus;
    GalaxyPosition hit;
    if (!UserInterface::IntersectCursorRayWithEntityPlane(hit, nullptr, orbitBody, 0.0f, 0.0f, 0.0f, false)) return focus;
    const Vector3 v = spatial->basis.Pos.GetAbsoluteVectorTo(hit);
    // The point may lie at most factor move area radii from the centre. With a radius of 1000 and
    // a factor of 1.5, a hit at 2000 is pulled back to 1500 in the same direction.
    const float length = std::min(v.GetLength(), body->GetMoveAreaRadius() * factor);
    GalaxyPosition position = spatial->basis.Pos;
    // A hit exactly on the centre has no direction to normalise, so the position stays at the
    // centre.
    if (v.GetLength() > 0.0f) position += v.GetNormalized() * length;
    Point projected;
    if (!camera->ProjectToScreen(position, projected)) return focus;
    focus.isValid = true;
    focus.pos = position;
    focus.orbitBody = orbitBody;
    focus.zoomTarget = nullptr;
    // An unshortened hit lies under the cursor and scores about 0. Pulling it back moves it away
    // from the cursor, so the score grows as the cursor leaves the body's area and other
    // candidates can win.
    focus.screenDistance = PixelDistance(projected, cursor);
    focus.type = ZoomFocusType::Close;
    return focus;
}

// Picks the planet or star whose recorded screen position is nearest to the cursor. It relies on
// what the renderer noted for this camera and projects nothing itself.
CameraController::ZoomFocusPos CameraController::GetFarZoomFocus(const Point& cursor, bool applyWellRule,
                                                                 bool /*considerClosestEntity*/,
                                                                 Entity* nearestToCamera) const {
    ZoomFocusPos focus;
    if (m_galaxy == nullptr || camera == nullptr) return focus;
    const bool everything = m_galaxy->m_SensorSystem.IsEverythingVisible();
    const IOrbitBody* nearBody = nearestToCamera != nullptr ? nearestToCamera->GetIOrbitBodyPtr() : nullptr;
    const ISpatial* nearSpatial = nearestToCamera != nullptr ? nearestToCamera->GetISpatialPtr() : nullptr;
    // While the camera is inside the move area of its nearest body, other bodies count only within
    // 30 pixels of the cursor. Otherwise a zoom towards empty space there could jump to a distant
    // planet.
    const bool insideWell = applyWellRule && nearBody != nullptr && nearSpatial != nullptr &&
                            camera->GetVectorFromEye(nearSpatial->basis.Pos).GetLength() < nearBody->GetMoveAreaRadius();
    // The screen records wanted are those of the frame before the current stamp. A record with
    // another stamp is stale, since its body was not noted then, and is skipped.
    const int previousFrame = g_RenderScene != nullptr ? g_RenderScene->GetCameraFrameStamp(cameraID) - 1 : -2;
    Entity* best = nullptr;
    float bestDistance = FLT_MAX;
    for (EntityType::Enum type : {EntityType::Planet, EntityType::Star}) {
        for (Entity* candidate : m_galaxy->GetEntityListOfType(type)) {
            const IOrbitBody* body = candidate != nullptr ? candidate->GetIOrbitBodyPtr() : nullptr;
            const IRender* render = candidate != nullptr ? candidate->GetIRenderPtr() : nullptr;
            if (body == nullptr || render == nullptr) continue;
            // Bodies the local player has no information about are left out, so zooming does not
            // reveal them, unless everything is visible.
            if (!everything && body->GetLocalPlayerOrbitBodyInfo() == nullptr) continue;
            const RenderVisibility& record = render->GetVisibility(cameraID);
            if (record.screenStamp != previousFrame || !record.isOnScreen) continue;
            const float distance = PixelDistance(Point{record.screenX, record.screenY}, cursor);
            if (insideWell && distance >= 30.0f) continue;
            // The strict comparison keeps the first of two equal candidates, and planets are
            // visited before stars.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    }
    if (best == nullptr) return focus;
    focus.isValid = true;
    focus.pos = best->GetISpatialPtr() != nullptr ? best->GetISpatialPtr()->basis.Pos : GalaxyPosition();
    focus.orbitBody = best;
    focus.zoomTarget = nullptr;
    focus.screenDistance = bestDistance;
    focus.type = ZoomFocusType::Far;
    return focus;
}

// Gathers the candidates for the current cursor position and lets ChooseAmongZoomFocusCandidates
// decide. The result is always written to out, valid or not.
void CameraController::ChooseZoomToCursorFocus(ZoomFocusPos& out, bool applyWellRule, bool considerClosestEntity,
                                               float wellFactor) {
    const Point cursor = WindowServices::GetCursorPosition();
    const ZoomFocusPos snap = GetSnapZoomFocus(cursor);
    Entity* nearest = camera != nullptr ? GetNearestOrbitBody(camera->GetPosition()) : nullptr;
    Entity* body = nearest;
    Entity* current = zoomFocusPosition.isValid ? zoomFocusPosition.orbitBody : nullptr;
    // The body in focus is kept until the camera is near another body and no longer near this one.
    // Without this the focus would switch back and forth between two neighbours at equal
    // distances.
    if (current != nullptr && (nearest == nullptr || !UserInterface::IsCameraNearPlanet(nearest) ||
                               UserInterface::IsCameraNearPlanet(current))) {
        body = current;
    }
    ZoomFocusPos close;
    if (body != nullptr) close = GetCloseZoomFocus(body, cursor, wellFactor);
    const ZoomFocusPos far = GetFarZoomFocus(cursor, applyWellRule, considerClosestEntity, nearest);
    ZoomFocusPos closeOfFar;
    // A second plane point is needed just when the far body differs from the one behind close; for
    // the same body it would repeat the work.
    if (far.isValid && far.orbitBody != nullptr && far.orbitBody != close.orbitBody) {
        closeOfFar = GetCloseZoomFocus(far.orbitBody, cursor, wellFactor);
    }
    out = ChooseAmongZoomFocusCandidates(snap, close, far, body, closeOfFar);
}

// An orbit body is its own answer. Other entities are resolved through their parents, and one that
// cannot be a child gives null.
Entity* CameraController::GetOrbitBodyOf(Entity* entity) const {
    if (entity == nullptr) return nullptr;
    if (entity->GetIOrbitBodyPtr() != nullptr) return entity;
    const IChild* child = entity->GetIChildPtr();
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

Entity* CameraController::GetNearestOrbitBody(const GalaxyPosition& position) const {
    return m_galaxy != nullptr ? UserInterface::FindNearestStarOrChild(*m_galaxy, position) : nullptr;
}

bool CameraController::IsCameraNear(Entity* orbitBody) const {
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    return body != nullptr && body->IsCameraNear(cameraID);
}

// Replaces an entity lock with a plain position, which lets UpdateStrafe move the view again.
// Without a nearby orbit body the position is still stored but stays invalid, so zooming leaves
// the target alone.
void CameraController::SetZoomFocusAtPosition(const GalaxyPosition& position) {
    zoomFocusPosition.isValid = false;
    // Callers pass zoomFocusPosition.pos itself by reference, so resetting the whole struct before
    // this line would wipe the position being set.
    zoomFocusPosition.pos = position;
    if (Entity* body = GetNearestOrbitBody(position)) {
        zoomFocusPosition.orbitBody = body;
        zoomFocusPosition.zoomTarget = nullptr;
        zoomFocusPosition.isValid = true;
        zoomFocusPosition.type = IsCameraNear(body) ? ZoomFocusType::Close : ZoomFocusType::Far;
    }
}

// Writes into the focus it is given, which may be a local candidate or the controller's own. A
// null entity leaves it untouched, and a squad becomes its first fighter outside, so zoomTarget
// may differ from the argument.
void CameraController::SetZoomFocusOnEntity(Entity* entity, ZoomFocusPos& focus) const {
    entity = FocusedEntityOf(entity);
    if (entity == nullptr) return;
    const IRender* render = entity->GetIRenderPtr();
    focus.isValid = true;
    // The render position comes first because UpdateFollowing compares against the same source. A
    // focus taken from the spatial position could differ and make the view jump on the next
    // update.
    if (render != nullptr) {
        focus.pos = render->GetPositionForCamera(cameraID);
    } else if (const ISpatial* spatial = entity->GetISpatialPtr()) {
        focus.pos = spatial->basis.Pos;
    }
    focus.orbitBody = GetOrbitBodyOf(entity);
    focus.zoomTarget = entity;
    focus.screenDistance = 0.0f;
    focus.type = ZoomFocusType::Entity;
}

bool CameraController::IsLockedOnEntity() const {
    return zoomFocusPosition.isValid && zoomFocusPosition.type == ZoomFocusType::Entity &&
           zoomFocusPosition.zoomTarget != nullptr;
}

// Has to be called while the pointer can still be compared, before the entity's memory is used
// again. The shake and the zoom focus keep raw pointers that later updates dereference.
void CameraController::OnEntityRemoved(const Entity* entity) {
    if (entity == nullptr) return;
    // A shake keeps its last origin.
    if (shakeInfo.originEntity == entity) shakeInfo.originEntity = nullptr;
    // Losing either entity makes the whole focus invalid, but its position is kept so that panning
    // and strafing continue from the same spot.
    if (zoomFocusPosition.zoomTarget == entity || zoomFocusPosition.orbitBody == entity) {
        const GalaxyPosition position = zoomFocusPosition.pos;
        zoomFocusPosition = ZoomFocusPos();
        zoomFocusPosition.pos = position;
    }
}

float CameraController::GetDistanceToEntity(const Entity* entity) const {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    // A distance of 0 here makes FocusOnEntity settle on the minimum distance of its target.
    if (spatial == nullptr || camera == nullptr) return 0.0f;
    return camera->GetPosition().GetAbsoluteVectorTo(spatial->basis.Pos).GetLength();
}

// The single entry point per frame. While the camera is locked for debugging it returns before
// touching the clock, so the first step afterwards covers the whole pause and is then cut to
// kMaxStep.
void CameraController::Update() {
    if (IsDebugValueOn(DebugMenu::LockCamera)) return;
    const float now = RealSeconds();
    // The cap also covers long stalls, which would otherwise let one step use up a whole zoom or
    // throw the strafe far off.
    const float dt = std::min(now - lastUpdateTime, kMaxStep);
    lastUpdateTime = now;
    if (isFrontEndMode) {
        // The transition sets the target, the distance and the horizontal angle, so it has to run
        // before the placement that reads them.
        UpdateTransition();
        UpdateRotationAndPlacement(dt);
        return;
    }
    // The zoom measures from the camera as the last update placed it, so it comes before the steps
    // that shift the target. Placement comes last because it reads what the others have changed.
    UpdateZoom(dt);
    UpdateFollowing();
    UpdateStrafe(dt);
    UpdateRotationAndPlacement(dt);
}

// Carries the view along with a locked entity. Focus and target move by the same vector, so an
// off-centre entity stays off centre by the same amount.
void CameraController::UpdateFollowing() {
    if (IsZoomToCursorActive() && !constants.zoomToCursorLocksOnMovingEntities) return;
    if (!IsLockedOnEntity()) return;
    const IRender* render = zoomFocusPosition.zoomTarget->GetIRenderPtr();
    if (render == nullptr) return;
    const GalaxyPosition position = render->GetPositionForCamera(cameraID);
    const Vector3 v = zoomFocusPosition.pos.GetAbsoluteVectorTo(position);
    // Small movements are not lost: pos stays put until the gap passes 0.1. An entity moving 0.04
    // per update is caught up on the third, at 0.12.
    if (v.GetLength() > 0.1f) {
        zoomFocusPosition.pos = position;
        targetBasis.Pos += v;
    }
}

// strafeVelocity[0] runs along the camera's right and [1] forward. Both are slowed even while an
// entity is locked, so an old push fades instead of breaking out when the lock ends.
void CameraController::UpdateStrafe(float dt) {
    strafeVelocity[0] = Drag(strafeVelocity[0], constants.strafeDragRate, dt);
    strafeVelocity[1] = Drag(strafeVelocity[1], constants.strafeDragRate, dt);
    const float s = strafeVelocity[0] * dt;
    const float f = strafeVelocity[1] * dt;
    if (!IsLockedOnEntity() && camera != nullptr) {
        // Movement grows with the distance to the target, so a strafe crosses the screen at a
        // similar pace at any zoom.
        const float k = constants.strafeDistanceToTargetScale * distanceToTarget;
        const Vector3 a = camera->GetRight();
        const Vector3 up = targetBasis.Rot.GetUp().GetNormalized();
        // The height part is removed from the forward vector, so strafing keeps the target at its
        // level in the plane of targetBasis.
        Vector3 b = camera->GetForward() - up * Vector3::Dot(camera->GetForward(), up);
        // Looking almost straight down or up leaves next to nothing of the forward vector. The
        // camera's up vector then points the way that looks forward on the screen.
        if (b.GetLength() < 0.01f) b = camera->GetUp() - up * Vector3::Dot(camera->GetUp(), up);
        b.Normalize();
        // panOffset is already a distance in world units, so neither dt nor k applies to it.
        const Vector3 move = a * (s * k) + b * (f * k) + panOffset;
        GalaxyPosition moved = targetBasis.Pos;
        moved += move;
        bool take = true;
        if (m_galaxy != nullptr) {
            const float radius = m_galaxy->GetSpatialRadius();
            const float newDistance = m_galaxy->GetCenter().GetAbsoluteVectorTo(moved).GetLength();
            const float oldDistance = m_galaxy->GetCenter().GetAbsoluteVectorTo(targetBasis.Pos).GetLength();
            // Beyond the galaxy's radius a move is accepted only if it leads back towards the
            // centre, so a target that is already outside can return.
            take = newDistance <= radius || newDistance < oldDistance;
        }
        if (take) {
            targetBasis.Pos = moved;
            zoomFocusPosition.pos += move;
        }
    }
    // Cleared even when the move was refused or an entity is locked, so an unused pan does not
    // show up as a jump later.
    panOffset = Vector3();
}

// Turns the camera, sets it behind the target and adds the shake. x of the rotation velocity yaws,
// y pitches and z rolls; roll has no effect unless free rotation is active.
void CameraController::UpdateRotationAndPlacement(float dt) {
    for (float* w : {&rotationVelocity.x, &rotationVelocity.y, &rotationVelocity.z}) {
        *w = Drag(*w, constants.rotationDragRate, dt);
    }
    const Vector3 a = rotationVelocity * dt;
    if (camera == nullptr) return;
    Matrix33 m = camera->GetBasis().Rot;
    // Free rotation turns the camera's present orientation about its own axes, without limits. The
    // other branch rebuilds the orientation from targetBasis and two stored angles on each update,
    // so errors do not build up and the horizon stays level.
    if (IsFreeRotateActive() && !isFrontEndMode) {
        Matrix33 yaw, pitch, roll;
        yaw.SetRotationAxisAngle(m.GetUp(), -a.x);
        pitch.SetRotationAxisAngle(m.GetCross(), a.y);
        roll.SetRotationAxisAngle(m.GetForward(), a.z);
        m = m * yaw * pitch * roll;
    } else {
        // The limits are given in degrees and the angle is kept in radians. Being clamped on every
        // update, an angle set elsewhere is brought into range here too.
        verticalAngle = Clamp(verticalAngle + a.y, constants.noFreeRotateMinVerticalAngle * kDegreesToRadians,
                              constants.noFreeRotateMaxVerticalAngle * kDegreesToRadians);
        horizontalAngle -= a.x;
        Matrix33 pitch, yaw;
        // Both axes belong to the unturned target basis, so the pitch has to come before the yaw
        // in the product. Swapping them would tilt the view as soon as the horizontal angle is not
        // zero.
        pitch.SetRotationAxisAngle(targetBasis.Rot.GetCross().GetNormalized(), verticalAngle);
        yaw.SetRotationAxisAngle(targetBasis.Rot.GetUp().GetNormalized(), horizontalAngle);
        m = targetBasis.Rot * pitch * yaw;
    }
    GalaxyPosition c = targetBasis.Pos;
    // The camera sits distanceToTarget behind the target and looks along its forward axis at it.
    c += m.GetForward() * -distanceToTarget;
    if (m_galaxy != nullptr) {
        // Computed here and read by ApplyZoomLaw in the next update. With a multiplier of 2,
        // zooming out stops once the camera is more than two galaxy radii from the centre.
        isBeyondZoomOutLimit = m_galaxy->GetCenter().GetAbsoluteVectorTo(c).GetLength() >
                               constants.maxDistanceMult * m_galaxy->GetSpatialRadius();
    }
    GalaxyBasis basis;
    basis.Pos = c;
    basis.Rot.SetOrientation(m.GetForward(), m.GetUp());
    basis.Rot.Orthonormalize();
    // The shake: the translation pass, then the rotation pass that marks the frame.
    ApplyShake(basis, true, false, false);
    // If the first pass marked the frame, this one would find no shake time elapsed and would skip
    // its draw.
    ApplyShake(basis, false, true, true);
    camera->SetBasis(basis);
}

// Refreshes the cached origin while the entity exists, so the shake follows a moving source. Once
// OnEntityRemoved clears the pointer, the last cached place is used.
const GalaxyPosition& CameraController::ShakeInfo::GetOrigin() {
    const ISpatial* spatial = originEntity != nullptr ? originEntity->GetISpatialPtr() : nullptr;
    if (spatial != nullptr) cachedOrigin = originOffset.GetPosition(spatial->basis.Pos, spatial->basis.Rot);
    return cachedOrigin;
}

// Full strength within a tenth of the range, then a linear fall to 0 at its edge. With a range of
// 1000, 100 gives 1, 500 gives 0.5 and 1000 gives 0. At distance 0 and range 0 the first test
// answers, so 0 is not divided by 0.
float CameraController::GetShakeFalloff(float distance, float range) {
    if (distance <= range / 10.0f) return 1.0f;
    return Clamp(1.0f - distance / range, 0.0f, 1.0f);
}

// A new shake replaces the running one, including its leftover offsets; shakes do not add up.
// Entities without a spatial part have no origin and start none.
void CameraController::StartShake(Entity* entity, const Vector3& offset, float scale, float duration, float range) {
    if (entity == nullptr || entity->GetISpatialPtr() == nullptr) return;
    ShakeInfo shake;
    shake.originEntity = entity;
    shake.originOffset = GalaxyPositionOffset(0, offset);
    shake.range = range;
    shake.startTime = RealSeconds();
    shake.lastShakeFrameTime = 0.0f;
    // This call also fills the cached origin, which the copy into shakeInfo then carries along.
    const GalaxyPosition origin = shake.GetOrigin();
    const float d = camera != nullptr ? camera->GetPosition().GetAbsoluteVectorTo(origin).GetLength() : 0.0f;
    const float f = GetShakeFalloff(d, range);
    // A duration of 0 asks for one derived from the distance. With limits of 0.5 and 2.5, a
    // falloff of 0.5 gives 1.5 and a scale of 2 makes it 3 seconds. A given duration ignores the
    // scale.
    if (duration == 0.0f) {
        shake.duration = ((constants.shakeMaxDuration - constants.shakeMinDuration) * f + constants.shakeMinDuration) *
                         scale;
    } else {
        shake.duration = duration;
    }
    shakeInfo = shake;
}

namespace {

// One pass of a shake frame: the shake drawn anew and the destabilisation added to, each axis
// from the second stream in x, y, z order and scaled by its constant; then both reduced (the
// translation of a fighter in focus) and faded by w.
template <class Gaussian>
void DrawShakePass(Gaussian& g, Vector3& shake, Vector3& destabilise, const Vector3& shakeScale,
                   const Vector3& destabiliseScale, float reduction, float w) {
    // The separate statements fix the order of the draws. Put together as arguments of one
    // constructor call, their order would be unspecified and the axes could swap values.
    shake.x = g() * shakeScale.x;
    shake.y = g() * shakeScale.y;
    shake.z = g() * shakeScale.z;
    destabilise.x += g() * destabiliseScale.x;
    destabilise.y += g() * destabiliseScale.y;
    destabilise.z += g() * destabiliseScale.z;
    if (reduction != 1.0f) {
        shake = shake * reduction;
        destabilise = destabilise * reduction;
    }
    shake = shake * w;
    // destabilise carries over from frame to frame, so the fade applies again to what earlier
    // frames left. At w = 0.5 an old push is halved on each shake frame.
    destabilise = destabilise * w;
}

}  // namespace

// Draws new offsets when a shake frame is due and adds the stored ones to the basis. translation
// and rotation select the pass, and markFrame belongs to the last pass of an update.
void CameraController::ApplyShake(GalaxyBasis& basis, bool translation, bool rotation, bool markFrame) {
    if (g_Settings == nullptr || !g_Settings->GetBool(kShakeCameraSetting)) return;
    ShakeInfo& s = shakeInfo;
    const float now = RealSeconds();
    const float e = now - s.startTime;
    // New values are drawn once per shakeFrameTime, and updates in between reuse the last ones, so
    // the shake does not depend on the frame rate. A shake with a duration of 0 never gets in,
    // which keeps it out of the division below.
    if (e < s.duration && now - s.lastShakeFrameTime > constants.shakeFrameTime) {
        if (markFrame) s.lastShakeFrameTime = now;
        const float p = std::min(1.0f, e / s.duration);
        RandomStream* stream = g_Core != nullptr ? &g_Core->GetRandomStream(1) : nullptr;
        auto g = [stream]() { return stream != nullptr ? stream->GetRandomGaussian() : 0.0f; };
        const Constants& k = constants;
        const float d = basis.Pos.GetAbsoluteVectorTo(s.GetOrigin()).GetLength();
        // The weaker of distance and age counts. Halfway through, the age part is 0.5 squared, so
        // the shake is at most a quarter as strong even right beside its source.
        const float w = std::min(GetShakeFalloff(d, s.range), (1.0f - p) * (1.0f - p));
        float reduction = 1.0f;
        const Entity* target = zoomFocusPosition.zoomTarget;
        if (IsLockedOnEntity() && target != nullptr &&
            (target->GetISquadPtr() != nullptr || target->GetIFighterPtr() != nullptr)) {
            reduction = k.translationReductionFactorForFighters;
        }
        if (translation) {
            DrawShakePass(g, s.shakeTranslation, s.destabiliseTranslation, Vector3(k.shake_xtrans, k.shake_ytrans, k.shake_ztrans),
                          Vector3(k.destabilise_xtrans, k.destabilise_ytrans, k.destabilise_ztrans), reduction, w);
        }
        if (rotation) {
            DrawShakePass(g, s.shakeRotation, s.destabiliseRotation, Vector3(k.shake_xrot, k.shake_yrot, k.shake_zrot),
                          Vector3(k.destabilise_xrot, k.destabilise_yrot, k.destabilise_zrot), 1.0f, w);
        }
    }
    if (translation) basis.Pos += s.shakeTranslation + s.destabiliseTranslation;
    // The rotation values are drawn and faded but turn nothing: the orientation is only kept
    // orthonormal.
    if (rotation) basis.Rot.Orthonormalize();
}

namespace {

// The format needs three %d followed by three %f: the sector indices, then the position within the
// sector.
void AddPositionLine(DebugTextRender::StringInfoVector& lines, const Char* format, const GalaxyPosition& p) {
    AddTextLine(lines, format, p.SectorIndexX, p.SectorIndexY, p.SectorIndexZ, static_cast<double>(p.SectorPosition.x),
                static_cast<double>(p.SectorPosition.y), static_cast<double>(p.SectorPosition.z));
}

// Debug text shows -1 where there is no entity.
int EntityIdOf(const Entity* entity) { return entity != nullptr ? entity->GetEntityID() : -1; }

// A marker: the sphere of the primitives at a position relative to the camera.
void DrawMarker(const Vector3& relative, float size, int namedColor) {
    if (g_Prim3D == nullptr) return;
    Color colour;
    colour.SetNamedColor(namedColor);
    g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), relative, Matrix33::Identity(), size, size, size, colour);
}

}  // namespace

void CameraController::AddDebugText(DebugTextRender::StringInfoVector& lines) const {
    const GalaxyPosition cameraPosition = camera != nullptr ? camera->GetPosition() : GalaxyPosition();
    AddPositionLine(lines, u"Camera Sector     : [%d %d %d][%f %f %f]", cameraPosition);
    AddPositionLine(lines, u"Target Sector     : [%d %d %d][%f %f %f]", targetBasis.Pos);
    AddPositionLine(lines, u"ZoomTarget Sector : [%d %d %d][%f %f %f]", zoomFocusPosition.pos);
    AddTextLine(lines, u"distanceToTarget: %.1f", static_cast<double>(distanceToTarget));
    // The value stored by the latest GetMinDistanceToTarget call, whichever target that was for.
    AddTextLine(lines, u"minDistanceToTarget: %.1f", static_cast<double>(minDistanceToTarget));
    AddTextLine(lines, u"zoomPowerConstant: %.1f", static_cast<double>(GetZoomPowerConstant()));
    // Both angles are shown in radians, as they are kept.
    AddTextLine(lines, u"Angles: Horizontal %.1f Vertical %.1f", static_cast<double>(horizontalAngle),
                static_cast<double>(verticalAngle));
    const UserInterface* ui = GetUserInterface();
    AddTextLine(lines, u"EntityClosestToCursor %d", EntityIdOf(ui != nullptr ? ui->m_pEntityNearestCursor : nullptr));
    AddTextLine(lines, u"ZoomSpeed: %.2f", static_cast<double>(zoomSpeed));
    AddTextLine(lines, u"fov: %f", static_cast<double>(camera != nullptr ? camera->GetFieldOfView() : 0.0f));
    FixedString<256> typeName;
    const Char* name = GetZoomFocusTypeName(zoomFocusPosition.type);
    // A null name becomes an empty string before it reaches the %s below.
    typeName = name != nullptr ? name : u"";
    AddTextLine(lines, u"ZoomType: %s OrbitBody: %d Target: %d ScreenDist: %.1f IsValid: %s", typeName.CStr(),
                EntityIdOf(zoomFocusPosition.orbitBody), EntityIdOf(zoomFocusPosition.zoomTarget),
                static_cast<double>(zoomFocusPosition.screenDistance), zoomFocusPosition.isValid ? u"True" : u"False");
}

void CameraController::DrawStoredPosition() const {
    if (camera == nullptr) return;
    DrawMarker(camera->GetPosition().GetVectorTo(storedPosition), 10.0f, 135);
}

// Marks the zoom focus, the orbit target and the galaxy centre. Each size is a thirtieth of the
// marker's distance, 100 at 3000, so the markers look equally large however far away they are.
void CameraController::DrawZoomPosition() const {
    if (camera == nullptr || !zoomFocusPosition.isValid) return;
    const auto draw = [this](const GalaxyPosition& at, int namedColor) {
        const Vector3 relative = camera->GetPosition().GetVectorTo(at);
        DrawMarker(relative, relative.GetLength() / 30.0f, namedColor);
    };
    draw(zoomFocusPosition.pos, 135);
    draw(targetBasis.Pos, 9);
    if (m_galaxy != nullptr) draw(m_galaxy->GetCenter(), 112);
}

// Makes an entity the target, either at once or, in front end mode, by a timed transition. Both
// ways stop any zoom and lock the focus on to the entity, and an entity that lacks a render or
// spatial part changes nothing.
void CameraController::FocusOnEntity(Entity* entity, bool transition, bool useDistance, float distance) {
    entity = FocusedEntityOf(entity);
    if (entity == nullptr) return;
    const IRender* render = entity->GetIRenderPtr();
    if (render == nullptr || entity->GetISpatialPtr() == nullptr) return;
    if (isFrontEndMode && transition && camera != nullptr) {
        isTransitionActive = true;
        transitionStartTime = RealSeconds();
        transitionStartOrientation = camera->GetBasis().Rot;
        transitionStartBasis = targetBasis;
        transitionEndBasis = render->GetBasisForCamera(cameraID);
        transitionStartDistance = distanceToTarget;
        transitionEndDistance = useDistance ? distance : distanceToTarget;
        // Front end placement works from the two angles, so they are first set to match the
        // present view. Otherwise the camera would snap to old angles as the transition starts.
        UpdateAnglesFromOrientation(transitionStartOrientation, true);
    } else {
        targetBasis = render->GetBasisForCamera(cameraID);
        // Without free rotation the angles are measured against the nearest star's axes and not
        // the entity's, so a tilted ship does not tilt the view.
        if (!IsFreeRotateActive() && camera != nullptr) {
            if (Entity* star = camera->GetNearestStar(m_galaxy)) {
                if (const ISpatial* starSpatial = star->GetISpatialPtr()) {
                    targetBasis.Rot = starSpatial->basis.Rot;
                    targetBasis.Rot.Orthonormalize();
                }
            }
        }
        // Without a given distance the camera never backs away: it keeps its distance or takes the
        // shorter one it already has to the entity. The minimum is applied right after.
        distanceToTarget = useDistance ? distance : std::min(distanceToTarget, GetDistanceToEntity(entity));
    }
    distanceToTarget = std::max(distanceToTarget, GetMinDistanceToTarget(entity));
    zoomSpeed = 0.0f;
    SetZoomFocusOnEntity(entity, zoomFocusPosition);
    // The tutorial learns what the camera went to, and whose it is.
    if (Galaxy* galaxy = entity->GetGalaxy()) {
        const EntityDef* def = entity->GetDef();
        galaxy->GetTutorial().NotifyEvent(kTutorialCameraFocused, def != nullptr ? def->name : EntityDefName(),
                                            GalaxyTutorial::GetOwnerIndex(entity));
    }
}

float CameraController::GetTransitionTime() const {
    // UpdateTransition divides by this value, so anything not above 0 is replaced by the default
    // and reported once.
    if (constants.transitionTime > 0.0f) return constants.transitionTime;
    static bool reported = false;
    if (!reported) {
        reported = true;
        ZV_LOG(u"Camera transitionTime %f is not above 0; the default is used.\n",
               static_cast<double>(constants.transitionTime));
    }
    return Constants().transitionTime;
}

// Works out the angles that make the placement without free rotation reproduce an orientation.
// They are relative to targetBasis, so targetBasis has to be set before the call.
void CameraController::UpdateAnglesFromOrientation(const Matrix33& orientation, bool includeVertical) {
    const Vector3 targetUp = targetBasis.Rot.GetUp().GetNormalized();
    Vector3 forward = orientation.GetForward();
    forward = (forward - targetUp * Vector3::Dot(forward, targetUp)).GetNormalized();
    horizontalAngle = -Vector3::GetAngleAround(targetBasis.Rot.GetForward(), forward, targetUp);
    if (includeVertical) {
        const Vector3 right = orientation.GetCross().GetNormalized();
        // The target's up vector is projected into the plane across the right axis, so the angle
        // to the orientation's own up measures pitch alone.
        const Vector3 projectedUp = (targetUp - right * Vector3::Dot(targetUp, right)).GetNormalized();
        verticalAngle = -Vector3::GetSignedAngleAround(projectedUp, orientation.GetUp(), right);
    }
}

// Moves the target along a curve, turns the view and blends the distance. It changes only the
// target, the angles and the distance; the placement that follows in Update moves the camera.
void CameraController::UpdateTransition() {
    if (!isTransitionActive) return;
    const float t = (RealSeconds() - transitionStartTime) / GetTransitionTime();
    if (t < 0.0f) return;
    if (t > 1.0f) {
        isTransitionActive = false;
        // The end values are set directly, so no rounding from the curve remains.
        targetBasis = transitionEndBasis;
        distanceToTarget = transitionEndDistance;
        // The end basis may be turned differently from the start basis, so the horizontal angle is
        // measured anew against it to keep the camera's heading.
        if (camera != nullptr) UpdateAnglesFromOrientation(camera->GetBasis().Rot, false);
        return;
    }
    // Eases in and out: t = 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875, so the movement
    // starts and ends at rest.
    const float s = t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    const Vector3 v = transitionStartBasis.Pos.GetAbsoluteVectorTo(transitionEndBasis.Pos);
    const Vector3 u = v.GetNormalized();
    const float length = v.GetLength();
    const float x = constants.transitionSplineExtension * length;
    const Matrix33& start = transitionStartOrientation;
    // p0 shapes how the path leaves the start. It lies to the side turned away from the
    // destination, which bends the path sideways towards it, and more strongly when the camera
    // already looks that way.
    const float k = Vector3::Dot(start.GetForward(), u) < 0.5f ? 2.0f : 7.0f;
    Vector3 side = start.GetCross() * (k * x);
    if (Vector3::Dot(start.GetCross(), u) > 0.0f) side = -side;
    const Vector3 p0 = side;
    // All points are relative to the start position, so the start itself is zero and drops out of
    // the sum. At s = 1 the weights of p0 and p3 vanish and that of p2 is 2, which the final 0.5
    // turns into exactly the end position.
    const Vector3 p2 = u * length;
    const Vector3 p3 = u * (length + x);
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Catmull-Rom through the start (P1 = 0) and the end.
    const Vector3 point = (p0 * (-s + 2.0f * s2 - s3) + p2 * (s + 4.0f * s2 - 3.0f * s3) + p3 * (-s2 + s3)) * 0.5f;
    // Each update starts again from the saved basis, so offsets from earlier updates do not add
    // up.
    targetBasis = transitionStartBasis;
    targetBasis.Pos += point;
    // The heading turns by the share s of the angle between the starting view and the direction of
    // travel. The vertical angle is left as FocusOnEntity set it.
    const float theta = Vector3::GetSignedAngleAround(u, start.GetForward(), start.GetUp());
    Matrix33 turn;
    turn.SetRotationAxisAngle(start.GetUp(), theta * s);
    UpdateAnglesFromOrientation(start * turn, false);
    distanceToTarget = transitionStartDistance + (transitionEndDistance - transitionStartDistance) * s;
}

void CameraController::FocusOnHomePlanet(Entity* planet) {
    // pi / 3, or 60 degrees. It is set before the updates below because the placement without free
    // rotation reads it, and clamps it to the limits in the constants.
    verticalAngle = 1.0471976f;
    horizontalAngle = 0.0f;
    if (planet == nullptr) return;
    // The view opens on the first ship at the planet that can build its modules, else on its
    // first module, else on the planet itself.
    Entity* target = nullptr;
    if (const IParent* parent = planet->GetIParentPtr()) {
        for (Entity* unit : parent->GetCapitalShipsAndFrigatesAndStarBases()) {
            if (unit != nullptr && CanConstructModules(unit)) {
                target = unit;
                break;
            }
        }
    }
    if (target == nullptr) {
        const IPlanet* part = planet->GetIPlanetPtr();
        if (part != nullptr && part->modules != nullptr && !part->modules->allModules.IsEmpty()) {
            target = *part->modules->allModules.Begin();
        }
    }
    if (target == nullptr) target = planet;
    const IUserInterface* ui = target->GetIUserInterfacePtr();
    const float d = ui != nullptr ? ui->GetMinZoomDistance() : 0.0f;
    FocusOnEntity(target, false, false, 0.0f);
    // The first update brings the camera to the target at the distance FocusOnEntity chose. The
    // opening distance is set after it and takes effect with the second update.
    Update();
    // A zoom minimum of 40 opens the view at 1000. Without a user interface part this gives 0,
    // which UpdateZoom raises to the minimum distance.
    distanceToTarget = 25.0f * d;
    zoomSpeed = 0.0f;
    // Turns the entity lock into a fixed position, so the opening view does not follow a ship that
    // flies off.
    if (const ISpatial* spatial = target->GetISpatialPtr()) SetZoomFocusAtPosition(spatial->basis.Pos);
    Update();
}

namespace {

// The sideways distance at the target that a cursor movement from x to x + delta sweeps.
float PanDistance(float cursor, float delta, float extent, float fieldOfView, float distance) {
    // Pixels become angles measured from the middle of the screen, and their tangents become
    // distances at the target. With extent 1000, field of view 0.8 and distance 100, 50 pixels
    // from the middle sweep about 4.8, but the last 50 before the edge about 6.
    const float half = extent / 2.0f;
    const float a = std::tan(((cursor + delta) - half) / half * fieldOfView * 0.6f) * distance;
    const float b = std::tan((cursor - half) / half * fieldOfView * 0.6f) * distance;
    return a - b;
}

}  // namespace

void CameraController::PanHorizontal(float pixels) {
    if (camera == nullptr) return;
    const float width = static_cast<float>(camera->GetViewport().Width);
    // PanDistance divides by half the width, so an empty viewport has to stop here.
    if (width == 0.0f) return;
    const float cursor = static_cast<float>(WindowServices::GetCursorPosition().x);
    const float d = PanDistance(cursor, pixels, width, camera->GetFieldOfView(), distanceToTarget);
    if (d == 0.0f) return;
    // The view moves against the cursor, so the scene seems to be dragged along with it. Several
    // pans between two updates add up, and UpdateStrafe applies them together.
    panOffset -= camera->GetRight() * d;
    // Without this an entity lock would remain, and UpdateStrafe would discard the offset.
    SetZoomFocusAtPosition(zoomFocusPosition.pos);
}

void CameraController::PanVertical(float pixels) {
    if (camera == nullptr) return;
    const float height = static_cast<float>(camera->GetViewport().Height);
    if (height == 0.0f) return;
    const float cursor = static_cast<float>(WindowServices::GetCursorPosition().y);
    const float d = PanDistance(cursor, pixels, height, camera->GetFieldOfView(), distanceToTarget);
    if (d == 0.0f) return;
    // Added here where PanHorizontal subtracts, because screen y grows downwards while the
    // camera's up points the other way.
    panOffset += camera->GetUp() * d;
    SetZoomFocusAtPosition(zoomFocusPosition.pos);
}

// Calls add to the velocity up to the limit in either direction, and UpdateStrafe slows it again.
// Strafing also releases an entity lock, even with an amount of 0.
void CameraController::StrafeRight(float amount) {
    strafeVelocity[0] = Clamp(strafeVelocity[0] + constants.baseStrafeSpeed * amount, -constants.maxStrafeSpeed,
                              constants.maxStrafeSpeed);
    if (m_galaxy != nullptr) m_galaxy->GetTutorial().MarkHappened(3);
    SetZoomFocusAtPosition(zoomFocusPosition.pos);
}

void CameraController::StrafeForward(float amount) {
    strafeVelocity[1] = Clamp(strafeVelocity[1] + constants.baseStrafeSpeed * amount, -constants.maxStrafeSpeed,
                              constants.maxStrafeSpeed);
    if (m_galaxy != nullptr) m_galaxy->GetTutorial().MarkHappened(3);
    SetZoomFocusAtPosition(zoomFocusPosition.pos);
}

// Reads the entries in the order WriteContents writes them. Velocities, angles and shakes are not
// stored and keep their present values.
void CameraController::ReadContents(Archive& archive) {
    archive.ReadObject(u"zoomFocusPosition", zoomFocusPosition);
    archive.ReadFloat(u"distanceToTarget", distanceToTarget);
    archive.ReadObject(u"targetBasis", targetBasis);
    if (camera != nullptr) archive.ReadObject(u"camera", *camera);
}

void CameraController::WriteContents(Archive& archive) {
    if (EntityArchive::IsUserInterfaceStateSaved() && camera != nullptr) {
        archive.WriteObject(u"zoomFocusPosition", zoomFocusPosition);
        archive.WriteFloat(u"distanceToTarget", distanceToTarget);
        archive.WriteObject(u"targetBasis", targetBasis);
        archive.WriteObject(u"camera", *camera);
        return;
    }
    // When the view is not to be saved, the same four entries are written with default values, so
    // the reader finds the same layout in either case.
    ZoomFocusPos focus;
    float distance = 0.0f;
    GalaxyBasis basis;
    GalaxyCamera defaultCamera;
    archive.WriteObject(u"zoomFocusPosition", focus);
    archive.WriteFloat(u"distanceToTarget", distance);
    archive.WriteObject(u"targetBasis", basis);
    archive.WriteObject(u"camera", defaultCamera);
}

}  // namespace Zorv
