// The tactical grid of a gravity well: which orbit body's grid the cursor uses, when the grid
// and the well show, the ring a grid point may lie in, the grid point and height under the
// cursor each frame, and the cursor target an order at the cursor would aim at.
#include <algorithm>
#include <cmath>

#include "engine/debug/assert.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/math.h"
#include "engine/core/settings.h"
#include "engine/directx/direct_input.h"
#include "engine/window/window_services.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_system.h"
#include "game/render/move_to_renderer.h"
#include "game/userinput/cursor.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_input_system.h"

namespace Zorv {

// Decides which orbit body's grid is in play and turns the cursor's ray into a grid point, a
// height or an order target. UpdateGridCursor maintains two pieces of state: the grid point in
// m_GridCursorOffset and the height stored on the orbit body. The visibility tests gate the rest,
// because GetGridZOffset gives zero for a hidden grid and UpdateGridCursor then does nothing.
// GetCursorTarget builds on the same height and ring, and keeps its result in m_LastCursorTarget
// for the next call. The query object at the end forwards a renderer's questions to the user
// interface installed at that moment.
bool UserInterface::GetCursorHeightAboveEntity(float& outHeight, Entity* entity, const Vector3& anchorOffset,
                                               float height, float maxHeight) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    if (render == nullptr) return false;
    ZV_ASSERT_MSG(g_CameraSystem.IsCameraEnabled(0), u"IsCameraEnabled( cameraID )");
    const GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
    const GalaxyPosition& eye = camera.GetPosition();
    const GalaxyPosition cursorPoint = camera.ScreenToGalaxyPosition(WindowServices::GetCursorPosition());
    const Vector3 direction = eye.GetVectorTo(cursorPoint).GetNormalized();
    const GalaxyBasis basis = render->GetBasisForCamera(0);
    const Vector3 up = basis.Rot.GetUp();
    // The plane through the anchor, raised by the height, that faces the camera.
    GalaxyPosition anchor = basis.Pos;
    anchor += anchorOffset;
    anchor += up * height;
    const Vector3 q = eye.GetVectorTo(anchor);
    const Vector3 normal = camera.GetForward().GetNormalized();
    // Both values carry a flipped sign, which cancels in the quotient. With the anchor 1000 ahead
    // along the normal and a ray whose forward part is 0.8, t is -1000 / -0.8 = 1250.
    const float c = -Vector3::Dot(q, normal);
    const float denominator = -Vector3::Dot(direction, normal);
    // A ray almost parallel to the plane would give a huge or infinite t. Like the other early
    // returns, this leaves outHeight as the caller set it.
    if (Math::Abs(denominator) < 0.0001f) return false;
    const float t = c / denominator;
    // Written as a negation so that a NaN fails too; a negative t would put the hit behind the
    // eye.
    if (!(t >= 0.0f)) return false;
    GalaxyPosition hit = eye;
    hit += direction * t;
    const Vector3 v = anchor.GetVectorTo(hit);
    const float upLength = up.GetLength();
    ZV_ASSERT_MSG(!Math::IsNear(upLength, 0.0f, 0.01f), u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)");
    if (Math::IsNear(upLength, 0.0f, 0.01f)) return false;
    // The part of v along the up axis: its signed length, at most maxHeight in size.
    const Vector3 along = up * (Vector3::Dot(v, up) / Vector3::Dot(up, up));
    const float s = Vector3::Dot(up, along);
    // The height is relative to the raised anchor, not to the entity's centre. With maxHeight
    // 5000, a hit 6200 below the anchor gives -5000.
    outHeight = Math::Sign(s) * std::min(maxHeight, along.GetLength());
    return true;
}

namespace {

constexpr int kSettingShowGravWell = 70;
constexpr int kSettingShowTacticalGrid = 92;
// A module stays this far inside its placement ring.
constexpr float kModuleRingMargin = 100.0f;

bool IsInputHeld(int id) { return g_UserInputSystem.m_UserInputs[id].isDown; }

bool IsCursorButtonHeld(int button) {
    return g_Cursor != nullptr && g_Cursor->m_InputStateArray[button] == Cursor::InputState::Down;
}

const GalaxySetup* GetSetup() {
    const Galaxy* galaxy = UserActionSupport::GetGalaxy();
    return galaxy != nullptr ? &galaxy->GetGalaxySetup() : nullptr;
}

// The orbit body has a body of its own to stay outside: a loaded mesh, or it is a wormhole.
bool HasSolidBody(const Entity* entity) {
    const IMesh* mesh = entity->GetIMeshPtr();
    if (mesh != nullptr && mesh->GetMesh() != nullptr) return true;
    const IOrbitBody* body = entity->GetIOrbitBodyPtr();
    return body != nullptr && body->GetDefinition() != nullptr && body->GetDefinition()->isWormhole;
}

float SpatialRadius(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->radius : 0.0f;
}

}  // namespace

// A valid zoom focus decides even when the camera is nearer to another body; the search by camera
// position is only the fallback. The result is null without an active player, so callers must
// allow for that.
Entity* UserInterface::GetGridPlanet() const {
    if (UserActionSupport::GetActivePlayer() == nullptr) return nullptr;
    const CameraController::ZoomFocusPos& focus = g_CameraSystem.GetCameraController(0).zoomFocusPosition;
    if (focus.isValid) return focus.orbitBody;
    const Galaxy* galaxy = UserActionSupport::GetGalaxy();
    if (galaxy == nullptr) return nullptr;
    return FindNearestStarOrChild(*galaxy, g_CameraSystem.GetCamera(0).GetPosition());
}

bool UserInterface::IsTacticalGridShown(const Entity* entity, int pendingState) const {
    using S = PendingCursorActionState;
    // A pending action other than none and the pings asks for the grid by itself, so Move or
    // PlaceModule needs no key held. The states tested here need the key, Shift or the setting.
    bool requested = true;
    if (pendingState == S::None || pendingState == S::Ping || pendingState == S::PingAllyAttack ||
        pendingState == S::PingAllyDefend) {
        requested = IsInputHeld(UserInputID::ShowTacticalGrid) || g_DirectInput.IsShiftDown() ||
                    (g_Settings != nullptr && g_Settings->GetBool(kSettingShowTacticalGrid));
    }
    if (!requested || entity == nullptr || !IsCameraNearPlanet(entity)) return false;
    return entity->GetIOrbitBodyPtr()->IsExploredByLocalPlayer();
}

bool UserInterface::IsGravityWellShown(const Entity* entity, int pendingState) const {
    if (entity == nullptr) return false;
    const bool isBody = entity->GetIOrbitBodyPtr() != nullptr;
    // Selection and hover count only for an orbit body, while the setting counts for whatever
    // entity is passed in. Whichever reason applies, the nearness and exploration checks below
    // still have the last word.
    const bool wanted = (isBody && (g_Selection.IsSelected(entity) || GetEntityUnderCursor() == entity)) ||
                        IsTacticalGridShown(entity, pendingState) ||
                        (g_Settings != nullptr && g_Settings->GetBool(kSettingShowGravWell));
    if (!wanted || !IsCameraNearPlanet(entity)) return false;
    return entity->GetIOrbitBodyPtr()->IsExploredByLocalPlayer();
}

// Gives the height an action would use, which can differ from the one stored on the body. With 800
// stored and height allowed for moves but not for modules, Move and SetRallyPoint get 800 while
// PlaceModule and Attack get 0.
float UserInterface::GetGridZOffset(const Entity* entity, int pendingState) const {
    using S = PendingCursorActionState;
    const IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
    const GalaxySetup* setup = GetSetup();
    if (body == nullptr || setup == nullptr || !IsTacticalGridShown(entity, pendingState)) return 0.0f;
    const bool forMoves = setup->IsGridHeightAllowedForMoves() &&
                          (pendingState == S::None || pendingState == S::Move || pendingState == S::SetRallyPoint);
    const bool forModules =
        setup->IsGridHeightAllowedForModules() && (pendingState == S::None || pendingState == S::PlaceModule);
    return forMoves || forModules ? body->GetGridZOffset() : 0.0f;
}

void UserInterface::GetGridRingRadii(float& inner, float& outer, const Entity* entity) const {
    // Cleared first, so that each early return leaves an empty ring of 0 and 0.
    inner = 0.0f;
    outer = 0.0f;
    const IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr) return;
    const bool solid = HasSolidBody(entity);
    if (m_PendingCursorAction.m_State == PendingCursorActionState::PlaceModule) {
        const IPlanet* planet = entity->GetIPlanetPtr();
        if (planet == nullptr || planet->modules == nullptr) return;
        const EntityDefName& type = m_PendingCursorAction.m_ModuleType;
        // The margin narrows the ring from both sides: limits of 500 and 3000 leave 600 to 2900. A
        // body that is not solid keeps an inner radius of 0, without the margin.
        if (solid) inner = planet->modules->GetMinPlacementDistance(type) + kModuleRingMargin;
        outer = planet->modules->GetMaxPlacementDistance(type) - kModuleRingMargin;
        return;
    }
    if (solid) inner = SpatialRadius(entity);
    outer = body->GetMoveAreaRadius();
}

// Cuts a sphere of the given radius at the given height and returns the radius of the circle found
// there. At height 3000 a radius of 5000 shrinks to 4000, since 25 - 9 = 16 million under the
// root. At or beyond the sphere's top the result is 0, which also keeps the root's argument
// positive.
float UserInterface::GetRingRadiusAtHeight(float radius, float height) {
    if (radius <= 0.0f || std::fabs(height) >= radius) return 0.0f;
    return std::sqrt(radius * radius - height * height);
}

CursorTarget UserInterface::GetCursorTarget(Entity* planet, int pendingState) {
    using S = PendingCursorActionState;
    // While this button is down the target is frozen: neither moving the cursor nor passing
    // another pendingState changes the result.
    if (IsCursorButtonHeld(1)) return m_LastCursorTarget;
    CursorTarget target;
    // pendingState picks only the actor. The ability, the ring and the height are read through
    // m_PendingCursorAction instead.
    switch (pendingState) {
        case S::Attack: target.m_pActor = g_Selection.GetActionEntityOrFirst(UserActionType::Attack); break;
        case S::Move: target.m_pActor = g_Selection.GetActionEntityOrFirst(UserActionType::Move); break;
        case S::UseAbility: {
            target.m_pActor = g_Selection.GetActionEntityOrFirst(UserActionType::UseAbility);
            const int slot = m_PendingCursorAction.m_AbilityIndex;
            const Entity* user = m_PendingCursorAction.m_pAbilityUser;
            const IAbilityContainer* container = user != nullptr ? user->GetIAbilityContainerPtr() : nullptr;
            const Entity* abilityEntity =
                container != nullptr && slot >= 0 && slot < IAbilityContainer::MaxNumAbilities ? container->GetAbility(slot)
                                                                                             : nullptr;
            const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
            if (ability != nullptr && ability->GetAbilityDef() != nullptr) {
                target.m_HasNoRangeLimit = !ability->GetAbilityDef()->m_buffApplyAction.HasRange();
            }
            break;
        }
        case S::SetRallyPoint: target.m_pActor = g_Selection.GetActionEntity(UserActionType::SetRallyPoint); break;
        case S::PlaceModule: target.m_pActor = g_Selection.GetActionEntity(UserActionType::BuildPlanetModule); break;
        default: break;
    }
    if (target.m_pActor != nullptr) {
        if (Entity* hovered = GetEntityUnderCursor()) {
            target.m_pTarget = GetRepresentativeEntity(hovered);
            target.m_HasPoint = false;
        } else if (planet != nullptr && IsCameraNearPlanet(planet)) {
            float inner = 0.0f;
            float outer = 0.0f;
            GetGridRingRadii(inner, outer, planet);
            target.m_pTarget = planet;
            target.m_HasPoint = true;
            // Starts from the previous point, so a ray that misses the plane does not make the
            // target jump. Only the directly preceding result counts, as m_LastCursorTarget is
            // replaced by each call that is not frozen.
            target.m_Point = m_LastCursorTarget.m_Point;
            target.m_ZOffset = GetGridZOffset(planet, m_PendingCursorAction.m_State);
            GalaxyPosition position;
            Vector3 offset;
            // The radii belong to height zero and must be shrunk to the plane's height first. With
            // 1000 and 5000 at height 3000, the hole is gone and the outer edge lies at 4000.
            if (IntersectCursorRayWithEntityPlane(position, &offset, planet, target.m_ZOffset,
                                                  GetRingRadiusAtHeight(inner, target.m_ZOffset),
                                                  GetRingRadiusAtHeight(outer, target.m_ZOffset), true)) {
                target.m_Point = offset;
            }
        }
    }
    // Stored even when no actor was found, so a frozen call can also return an empty target.
    m_LastCursorTarget = target;
    return target;
}

CursorTarget UserInterface::GetCursorTargetForPendingAction() {
    return GetCursorTarget(GetGridPlanet(), m_PendingCursorAction.m_State);
}

void UserInterface::UpdateGridCursor() {
    Entity* planet = GetGridPlanet();
    const int state = m_PendingCursorAction.m_State;
    if (planet == nullptr || !IsTacticalGridShown(planet, state)) return;
    IOrbitBody* body = planet->GetIOrbitBodyPtr();
    const float gridRadius = body->GetMoveAreaRadius();
    const float bodyRadius = SpatialRadius(planet);
    const float z0 = body->GetGridZOffset();
    const GalaxySetup* setup = GetSetup();
    const bool heightAllowed =
        setup != nullptr && (setup->IsGridHeightAllowedForMoves() || setup->IsGridHeightAllowedForModules());
    const bool dragging = IsInputHeld(UserInputID::EnableZOffset) ||
                          (state == PendingCursorActionState::Move && IsInputHeld(UserInputID::ACTION_CAPITALSHIP_MOVE));
    // Holding the key where height is allowed for neither moves nor modules falls through to
    // ordinary tracking in the plane.
    if (dragging && heightAllowed) {
        float delta = 0.0f;
        // m_GridCursorOffset is left alone during a drag, so the height is measured over a fixed
        // grid point.
        if (!GetCursorHeightAboveEntity(delta, planet, m_GridCursorOffset, z0, gridRadius)) return;
        // The delta starts from the anchor already raised by z0, so the sum is the new height. It
        // can leave the range: a z0 of 2000 and a delta of 4000 are cut to 5000 when that is the
        // grid radius.
        const float z = std::clamp(z0 + delta, -gridRadius, gridRadius);
        // The threshold grows with the camera's distance. At 20000 it is 200, so a height of 150
        // passes false below and 250 passes true.
        const float snap = g_CameraSystem.GetCameraController(0).distanceToTarget / 100.0f;
        body->SetGridZOffset(z, std::fabs(z) > snap);
        return;
    }
    GalaxyPosition position;
    Vector3 offset;
    // A miss keeps the last grid point, which a later drag uses as its anchor.
    if (IntersectCursorRayWithEntityPlane(position, &offset, planet, z0, GetRingRadiusAtHeight(bodyRadius, z0),
                                          GetRingRadiusAtHeight(gridRadius, z0), true)) {
        m_GridCursorOffset = offset;
    }
}

// ---- The move-to renderer's questions, answered by the installed user interface

namespace {

class UserInterfaceMoveToQueries final : public IMoveToViewQueries {
public:
    // Not a pure read: GetCursorTarget replaces m_LastCursorTarget unless the button is held. out
    // is overwritten even when the answer is false for want of an actor, and is left alone only
    // when there is no user interface.
    bool GetCursorActionInfo(int pendingState, CursorTarget& out) const override {
        UserInterface* ui = GetUserInterface();
        if (ui == nullptr) return false;
        out = ui->GetCursorTarget(ui->GetGridPlanet(), pendingState);
        return out.m_pActor != nullptr;
    }
    bool IsGravityWellRingShown(const Entity* orbitBody, int pendingState) const override {
        const UserInterface* ui = GetUserInterface();
        return ui != nullptr && ui->IsGravityWellShown(orbitBody, pendingState);
    }
    bool IsTacticalGridShown(const Entity* orbitBody, int pendingState) const override {
        const UserInterface* ui = GetUserInterface();
        return ui != nullptr && ui->IsTacticalGridShown(orbitBody, pendingState);
    }
    float GetTargetPlaneHeight(const Entity* orbitBody, int pendingState) const override {
        const UserInterface* ui = GetUserInterface();
        return ui != nullptr ? ui->GetGridZOffset(orbitBody, pendingState) : 0.0f;
    }
    void GetTacticalGridRadii(const Entity* orbitBody, float& holeRadius, float& halfExtent) const override {
        holeRadius = 0.0f;
        halfExtent = 0.0f;
        if (const UserInterface* ui = GetUserInterface()) ui->GetGridRingRadii(holeRadius, halfExtent, orbitBody);
    }
    // The star's own record of camera 0.
    bool IsSeenFromAfar(const Entity* star) const override {
        const IStar* part = star != nullptr ? star->GetIStarPtr() : nullptr;
        return part != nullptr && part->IsBeyondMeshRange(0);
    }
};

// Holds no state of its own, so one shared instance is enough and the pointer handed out below
// stays valid when the user interface is replaced.
const UserInterfaceMoveToQueries s_MoveToQueries;

}  // namespace

const IMoveToViewQueries* GetUserInterfaceMoveToQueries() { return &s_MoveToQueries; }

}  // namespace Zorv
