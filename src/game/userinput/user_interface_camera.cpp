/*
 * Turns player input into motion of the main view's camera and finds the entities and points that
 * this needs. Keys and screen edges strafe and zoom, mouse drags add to the controller's rotation
 * rates or pan, and zoom levels set a distance to the focused entity. These share the
 * CameraController of camera 0, which must be enabled before they are called, and its zoomTarget,
 * the entity in focus. Only the upkeep of the focus goes through the enabled cameras one by one.
 */
#include <algorithm>
#include <cfloat>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/debug/profiler_card.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/math.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/userinput/user_interface.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/userinput/cursor.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_input_system.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/nearest_entity.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"

namespace Zorv {

// A null entity, or one without an orbit body or spatial part, is never near. The test is strict:
// with a near distance of 5000, a camera exactly 5000 away doesn't count.
bool UserInterface::IsCameraNearPlanet(const Entity* entity) {
    const IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (body == nullptr || spatial == nullptr) return false;
    const float distance = g_CameraSystem.GetCamera(0).GetPosition().GetVectorTo(spatial->basis.Pos).GetLength();
    return body->GetNearCameraDistance() > distance;
}

// One running minimum covers the stars and the nearest child of each, so either can win. With one
// star 500 away whose nearest child is 120 away, and a second star at 300, the child is returned.
// Strict comparisons keep the earlier of two equal distances. Null comes back when no star has a
// spatial part.
Entity* UserInterface::FindNearestStarOrChild(const Galaxy& galaxy, const GalaxyPosition& position) {
    float best = FLT_MAX;
    Entity* result = nullptr;
    for (Entity* star : galaxy.GetEntityListOfType(EntityType::Star)) {
        const ISpatial* spatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
        if (spatial == nullptr) continue;
        const float d = position.GetVectorTo(spatial->basis.Pos).GetLength();
        if (d < best) {
            best = d;
            result = star;
        }
        const IParent* well = star->GetIParentPtr();
        if (well == nullptr) continue;
        // The nearest body of the star's well, the first of equals.
        Entity* nearestChild = FindNearestEntityInList(well->GetChildren(), position);
        if (nearestChild == nullptr) continue;
        const float nearestDistance = position.GetVectorTo(nearestChild->GetISpatialPtr()->basis.Pos).GetLength();
        if (nearestDistance < best) {
            best = nearestDistance;
            result = nearestChild;
        }
    }
    return result;
}

// Meets the ray from camera 0 through the cursor with a plane that lies height above the entity
// along its up axis. The outputs are written only on success; a false return leaves them as they
// were.
bool UserInterface::IntersectCursorRayWithEntityPlane(GalaxyPosition& outPosition, Vector3* outOffset, Entity* entity,
                                                      float height, float minDistance, float maxDistance,
                                                      bool clampDistance) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    if (render == nullptr) return false;
    const GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
    const GalaxyPosition& eye = camera.GetPosition();
    const GalaxyPosition cursorPoint = camera.ScreenToGalaxyPosition(WindowServices::GetCursorPosition());
    const Vector3 direction = eye.GetVectorTo(cursorPoint).GetNormalized();
    const GalaxyBasis basis = render->GetBasisForCamera(0);
    const Vector3 up = basis.Rot.GetUp();
    const Vector3 normal = up.GetNormalized();
    const Vector3 q = eye.GetVectorTo(basis.Pos);
    // This and the denominator carry the same minus sign, so their quotient is the plain ray
    // parameter. For an eye 100 above the plane and a ray whose dot product with the normal is
    // -0.5, c is 100, the denominator 0.5 and t 200.
    const float c = -Vector3::Dot(q + up * height, normal);
    const float denominator = -Vector3::Dot(direction, normal);
    if (Math::Abs(denominator) < 0.0001f) return false;
    const float t = c / denominator;
    // A negative t lies behind the eye. The negated form also turns away a NaN, which a test for t
    // < 0.0f would let through.
    if (!(t >= 0.0f)) return false;
    GalaxyPosition hit = eye;
    hit += direction * t;
    // Measured from the raised centre of the plane, so the vector lies in the plane and the height
    // is gone from it. The position returned is therefore level with the entity itself, not with
    // the raised plane.
    const Vector3 w = basis.Pos.GetVectorTo(hit) - up * height;
    float length = w.GetLength();
    const Vector3 unit = w.GetNormalized();
    // Only the length is limited; the direction stays. With limits of 100 and 5000, a length of 40
    // becomes 100 and one of 7000 becomes 5000.
    if (clampDistance) length = length < minDistance ? minDistance : (length < maxDistance ? length : maxDistance);
    const Vector3 offset = unit * length;
    outPosition = basis.Pos;
    outPosition += offset;
    if (outOffset != nullptr) *outOffset = offset;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Focus, zoom levels and mouse drags

namespace {

// The drag's pixels to the camera's rate units.
constexpr float kCursorRotationFactor = 0.02f;
constexpr int kTutorialCameraRotated = 2;
constexpr int kTutorialZoomLevel0 = 5;
constexpr int kTutorialZoomLevel1 = 6;
constexpr int kTutorialZoomLevel2 = 7;

CameraController& Controller() {
    ZV_ASSERT_MSG(g_CameraSystem.IsCameraEnabled(0), u"IsCameraEnabled( cameraID )");
    return g_CameraSystem.GetCameraController(0);
}

// The index of a setting by its key; -1 (reported) for an unknown key.
int SettingIndex(const Char* key) {
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        if (StringLibrary::Compare(Settings::GetKeyName(i), key) == 0) return i;
    }
    ZV_ASSERT_MSG(false, u"false");
    return -1;
}

bool SettingOn(const Char* key) {
    const int index = SettingIndex(key);
    return g_Settings != nullptr && index >= 0 && g_Settings->GetBool(index);
}

// Button 0 is the left, 1 the right and 2 the middle one; without a cursor none counts as held.
bool IsCursorButtonHeld(int button) {
    return g_Cursor != nullptr && g_Cursor->m_InputStateArray[button] == Cursor::InputState::Down;
}

bool IsInputHeld(int id) { return g_UserInputSystem.m_UserInputs[id].isDown; }

void MarkTutorial(Galaxy* galaxy, int kind) {
    if (galaxy != nullptr) galaxy->GetTutorial().MarkHappened(kind);
}

// The galaxy the camera shows: the controller's, else the game's.
Galaxy* CameraGalaxy(const CameraController& controller) {
    if (controller.GetGalaxy() != nullptr) return controller.GetGalaxy();
    return g_Game != nullptr ? &g_Game->GetGalaxy() : nullptr;
}

// The entity of the galaxy's potentially visible list nearest the position (the first of
// equals); with focusableOnly only those the camera may focus on.
Entity* NearestPotentiallyVisible(Galaxy* galaxy, const GalaxyPosition& position, bool focusableOnly) {
    if (galaxy == nullptr) return nullptr;
    // A copy: focusing may change the list.
    GalaxyEntityList entities = galaxy->m_SensorSystem.GetPotentiallyVisibleEntities();
    if (focusableOnly) {
        // Filtering has to come before the search: the nearest entity overall may be one the
        // camera can't focus on, and a farther one must then win.
        GalaxyEntityList focusable;
        for (Entity* entity : entities) {
            if (entity != nullptr && UserInterface::CanFocusCameraOnEntity(entity)) focusable.PushBack(entity);
        }
        entities = focusable;
    }
    return FindNearestEntityInList(entities, position);
}

// The sum is held between the negative and the positive limit, so repeated drags build up a rate
// but can't pass it: 0.9 plus 0.3 with a limit of 1 gives 1.
float AddClamped(float rate, float change, float limit) { return std::min(std::max(rate + change, -limit), limit); }

}  // namespace

void UserInterface::FocusCameraOnSelection() {
    Entity* entity = g_Selection.GetSubSelectedEntity();
    if (entity == nullptr && !g_Selection.GetSelectedEntities().IsEmpty()) {
        entity = *g_Selection.GetSelectedEntities().Begin();
    }
    if (entity == nullptr) return;
    FocusCameraOnEntity(0, entity, false, false, 0.0f);
}

// Keeps the present focus if there is one, else takes the potentially visible entity nearest the
// camera's target. The distance is written after the focus call, so the level's value is the one
// that stands. Without gameplay constants the focus may change, but no distance is set here.
void UserInterface::ZoomCameraToLevel(int level) {
    CameraController& controller = Controller();
    Galaxy* galaxy = CameraGalaxy(controller);
    Entity* entity = controller.zoomFocusPosition.zoomTarget;
    if (entity == nullptr) entity = NearestPotentiallyVisible(galaxy, controller.targetBasis.Pos, false);
    if (entity != nullptr) FocusCameraOnEntity(0, entity, false, false, 0.0f);
    // The focus as it is now: the entity above when it could be focused.
    Entity* focus = controller.zoomFocusPosition.zoomTarget;
    const GameplayConstantsSystem* constants = g_GameplayConstants;
    if (constants == nullptr) return;
    float distance = 0.0f;
    switch (level) {
        case 0:
            if (const IUserInterface* part = focus != nullptr ? focus->GetIUserInterfacePtr() : nullptr) {
                // Level 0 is scaled from the focused entity's own minimum zoom distance: a minimum
                // of 200 and a scalar of 1.5 give 300. The fixed distance serves when nothing with
                // a user interface part is in focus.
                const bool isPlanetOrStar = focus->GetIPlanetPtr() != nullptr || focus->GetIStarPtr() != nullptr;
                distance = part->GetMinZoomDistance() * (isPlanetOrStar ? constants->zoomDistanceLevel0ScalarForPlanets
                                                                        : constants->zoomDistanceLevel0ScalarForNonPlanets);
            } else {
                distance = constants->zoomDistanceLevel0;
            }
            MarkTutorial(galaxy, kTutorialZoomLevel0);
            break;
        case 1:
            distance = constants->zoomDistanceLevel1;
            MarkTutorial(galaxy, kTutorialZoomLevel1);
            break;
        case 2:
            distance = constants->zoomDistanceLevel2;
            MarkTutorial(galaxy, kTutorialZoomLevel2);
            break;
        default: ZV_ASSERT_MSG(false, u"false"); return;
    }
    controller.distanceToTarget = distance;
    controller.zoomSpeed = 0.0f;
}

// Beyond the threshold it goes to level 1, at or below it to level 2. The two alternate as long as
// level 2's distance is above the threshold and level 1's isn't.
void UserInterface::ToggleCameraZoomLevel() {
    const float threshold = g_GameplayConstants != nullptr ? g_GameplayConstants->nearFarThreshold : 0.0f;
    ZoomCameraToLevel(Controller().distanceToTarget > threshold ? 1 : 2);
}

// The buttons held choose what a sideways drag does: right with left rolls, right without left
// turns, middle without right pans. The pair has to be tested first, since the next branch would
// otherwise take it. A drag adds to the controller's velocity: 10 pixels at a base speed of 1 add
// 0.2.
void UserInterface::RotateCameraByCursorX(float delta) {
    const bool left = IsCursorButtonHeld(0);
    const bool right = IsCursorButtonHeld(1);
    const bool middle = IsCursorButtonHeld(2);
    CameraController& controller = Controller();
    const float scale = controller.constants.baseRotationSpeed;
    const float limit = controller.constants.maxRotationSpeed;
    const bool frontEnd = IsFrontEndScreenOpenOrPending();
    if (right && left) {
        if (frontEnd) return;
        // The roll: never inverted.
        controller.rotationVelocity.z = AddClamped(controller.rotationVelocity.z, delta * kCursorRotationFactor * scale, limit);
        MarkTutorial(CameraGalaxy(controller), kTutorialCameraRotated);
    } else if (right) {
        if (frontEnd && controller.isFrontEndMode) return;
        float d = delta * kCursorRotationFactor;
        if (SettingOn(u"InvertCameraHorizontalRotation")) d = -d;
        controller.rotationVelocity.x = AddClamped(controller.rotationVelocity.x, scale * d, limit);
        MarkTutorial(CameraGalaxy(controller), kTutorialCameraRotated);
    } else if (middle) {
        controller.PanHorizontal(delta);
    }
}

// Vertical drags turn the camera only with the right button held and the left one up; the roll
// belongs to the horizontal drag.
void UserInterface::RotateCameraByCursorY(float delta) {
    const bool left = IsCursorButtonHeld(0);
    const bool right = IsCursorButtonHeld(1);
    const bool middle = IsCursorButtonHeld(2);
    CameraController& controller = Controller();
    if (right && !left) {
        if (IsFrontEndScreenOpenOrPending()) return;
        float d = delta * kCursorRotationFactor;
        if (SettingOn(u"InvertCameraVerticalRotation")) d = -d;
        controller.rotationVelocity.y =
            AddClamped(controller.rotationVelocity.y, controller.constants.baseRotationSpeed * d,
                       controller.constants.maxRotationSpeed);
        MarkTutorial(CameraGalaxy(controller), kTutorialCameraRotated);
    } else if (middle) {
        controller.PanVertical(delta);
    }
}

// ---------------------------------------------------------------------------------------------
// Camera keys and upkeep

namespace {

bool IsCameraInputBlocked() {
    if (g_DebugMenu != nullptr && g_DebugMenu->IsShown()) return true;
    if (const GameDebugMenu* menu = g_Game != nullptr ? g_Game->GetDebugMenu() : nullptr; menu && menu->shown) {
        return true;
    }
    if (IsFrontEndScreenOpenOrPending()) return true;
    const ProfilerCard* profiler = g_Core != nullptr ? g_Core->GetProfilerCard() : nullptr;
    return profiler != nullptr && profiler->IsVisible();
}

}  // namespace

void UserInterface::UpdateCameraKeys() {
    if (IsCameraInputBlocked()) return;
    CameraController& controller = Controller();
    if (IsInputHeld(UserInputID::ActionCameraStrafeLeft)) controller.StrafeRight(-1.0f);
    if (IsInputHeld(UserInputID::ActionCameraStrafeRight)) controller.StrafeRight(1.0f);
    if (IsInputHeld(UserInputID::ActionCameraStrafeUp)) controller.StrafeForward(1.0f);
    if (IsInputHeld(UserInputID::ActionCameraStrafeDown)) controller.StrafeForward(-1.0f);
    // Edge strafing rests while the right button is held, because that drag rotates the camera and
    // can take the cursor to an edge.
    if (!IsCursorButtonHeld(1) && SettingOn(u"EnableAutoStrafe") && g_Cursor != nullptr && g_HUD != nullptr) {
        const int index = SettingIndex(u"AutoStrafeAreaSize");
        const int s = index >= 0 && g_Settings != nullptr ? g_Settings->GetInt(index) : 0;
        const Rectangle& screen = g_HUD->GetArea();
        // A display without an area has no edges to strafe at.
        if (screen.right > screen.left && screen.bottom > screen.top) {
            const Point cursor = g_Cursor->position;
            // With a strip of 5 on a screen 1920 wide, x up to 5 strafes left and from 1915 on
            // right. The axes are tested apart, so a corner strafes along both; the top edge means
            // forward.
            if (cursor.x <= s) controller.StrafeRight(-1.0f);
            if (cursor.x >= screen.right - s) controller.StrafeRight(1.0f);
            if (cursor.y <= s) controller.StrafeForward(1.0f);
            if (cursor.y >= screen.bottom - s) controller.StrafeForward(-1.0f);
        }
    }
    if (IsInputHeld(UserInputID::ActionCameraZoomIn)) controller.Zoom(true);
    if (IsInputHeld(UserInputID::ActionCameraZoomOut)) controller.Zoom(false);
}

// Moves a camera off an entity that can no longer be focused, to the nearest focusable one around
// its target. A camera without a focus, or with one that still qualifies, is left alone.
void UserInterface::UpdateCameraFocus() {
    if (IsFrontEndScreenOpenOrPending()) return;
    for (int i = 0; i < g_CameraSystem.GetNumEnabledCameras(); ++i) {
        const int cameraID = g_CameraSystem.GetEnabledCamera(i);
        CameraController& controller = g_CameraSystem.GetCameraController(cameraID);
        const Entity* focus = controller.zoomFocusPosition.zoomTarget;
        if (focus == nullptr || CanFocusCameraOnEntity(focus)) continue;
        Galaxy* galaxy = controller.GetGalaxy() != nullptr ? controller.GetGalaxy() : focus->GetGalaxy();
        Entity* nearest = NearestPotentiallyVisible(galaxy, controller.targetBasis.Pos, true);
        FocusCameraOnEntity(cameraID, nearest, false, false, 0.0f);
    }
}

// Measures from the camera's own position, while GetOrbitBodyNearestCameraTarget measures from the
// controller's target; the two can name different bodies.
Entity* UserInterface::GetOrbitBodyNearestCamera() {
    const Galaxy* galaxy = CameraGalaxy(Controller());
    return galaxy != nullptr ? FindNearestStarOrChild(*galaxy, g_CameraSystem.GetCamera(0).GetPosition()) : nullptr;
}

Entity* UserInterface::GetOrbitBodyNearestCameraTarget() {
    CameraController& controller = Controller();
    const Galaxy* galaxy = CameraGalaxy(controller);
    return galaxy != nullptr ? FindNearestStarOrChild(*galaxy, controller.targetBasis.Pos) : nullptr;
}

}  // namespace Zorv
