/*
 * Collects one camera's main-view icons for a frame and works out how far each is dimmed around
 * the orbit body the camera is aimed at. Build walks the visibility lists and asks the entities to
 * add their icons; AddIcon stores a record and also stamps the entity's own per-camera record.
 * Build then leaves behind the focus body and two focus alphas, which GetIconAlpha combines with
 * an icon's own alpha. Reset has to come between two builds and before destruction, because both
 * Build and the destructor assert that the list is empty.
 */
#include "game/render/main_view_icon_system.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/window/window_services.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/render/camera_controller.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/render_scene.h"
#include "game/render/visibility_system.h"

namespace Zorv {

namespace {

// One flag for every icon system, never re-armed.
bool g_IconsExceededReported = false;

}  // namespace

MainViewIconSystem::~MainViewIconSystem() { ZV_ASSERT_MSG(m_Icons.size() == 0, u"m_Icons.Size() == 0"); }

// The controller pointer is kept until Reset, since GetIconAlpha measures distances with it, so it
// must stay alive that long. The two focus alphas are set after the icons are added and are not
// ready during the loops.
void MainViewIconSystem::Build(VisibilitySystem& visibility, const CameraController* controller) {
    ZV_ASSERT_MSG(m_Icons.size() == 0, u"m_Icons.Size() == 0");
    m_pController = controller;
    const int c = m_CameraID;
    const UserInterface* ui = GetUserInterface();
    Entity* underCursor = ui != nullptr ? ui->GetEntityUnderCursor() : nullptr;
    const IChild* cursorChild = underCursor != nullptr ? underCursor->GetIChildPtr() : nullptr;
    Entity* cursorStar = cursorChild != nullptr ? cursorChild->GetStar() : nullptr;
    for (Entity* entity : visibility.m_IconList) {
        IMainViewIcon* icon = entity->GetIMainViewIconPtr();
        IRender* render = entity->GetIRenderPtr();
        if (icon == nullptr || render == nullptr) continue;
        // AddIcon makes the same assertion before it writes the camera and frame stamp, so an
        // entity is expected to add one icon per camera and frame.
        IMainViewIcon::Visibility& iconRecord = icon->GetVisibility(c);
        ZV_ASSERT_MSG(!iconRecord.IsCacheValid(),
                      u"!iconEntity->GetIMainViewIconPtr()->GetVisibility(m_CameraID).IsCacheValid()");
        if (entity->GetIPlanetPtr() != nullptr) {
            const IChild* child = entity->GetIChildPtr();
            Entity* star = child != nullptr ? child->GetStar() : nullptr;
            const IStar* starPart = star != nullptr ? star->GetIStarPtr() : nullptr;
            if (starPart != nullptr && starPart->IsBeyondMeshRange(c)) {
                if (WindowServices::IsModifierHeld() || (cursorChild != nullptr && cursorStar == star)) {
                    AddSolarSystemPlanetIcon(star, entity);
                }
                // The planet's own icon is left out whether or not the small one was added, and
                // its fade does not advance while its star is this far away.
                continue;
            }
        }
        if (!iconRecord.fade.target && m_ResetFadingIcons) {
            iconRecord.fade.value = 0.0f;
            iconRecord.fade.isForcedChanged = true;
        }
        // The fade advances before the screen test, so an icon that is off the screen goes on
        // fading.
        iconRecord.fade.Update(iconRecord.fadeRate, false);
        const RenderVisibility& record = render->GetVisibility(c);
        if (!record.IsScreenSpaceInfoValid()) continue;
        icon->AddIconToCamera(c, Point{record.screenX, record.screenY}, record.screenDepth);
    }
    // Fleets get no position from here: point and depth are zeros, and neither the fade step nor
    // the screen test above is applied to them.
    for (Entity* fleet : visibility.fleetList) {
        if (IMainViewIcon* icon = fleet->GetIMainViewIconPtr()) icon->AddIconToCamera(c, Point{0, 0}, 0.0f);
    }
    // Cleared after the whole loop, so one request reaches every icon handled in this build and
    // none in the next.
    m_ResetFadingIcons = false;
    // Neutral values for the early returns below. With no focus body GetIconAlpha hands every
    // alpha back unchanged.
    m_NearFocusAlpha = 1.0f;
    m_FarFocusAlpha = 1.0f;
    m_FocusOrbitBody = nullptr;
    const Galaxy* galaxy = controller != nullptr ? controller->GetGalaxy() : nullptr;
    if (galaxy == nullptr) return;
    m_FocusOrbitBody = UserInterface::FindNearestStarOrChild(*galaxy, controller->targetBasis.Pos);
    const IOrbitBody* body = m_FocusOrbitBody != nullptr ? m_FocusOrbitBody->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr) return;
    // The near alpha rises from 0.2 with the camera at its target to 1 at the move-area radius.
    // With r = 1000 and d = 250 it is 0.25 x 0.8 + 0.2 = 0.4.
    const float r = body->GetMoveAreaRadius();
    const float d = controller->distanceToTarget;
    // A body without a move area counts as one the camera is beyond.
    m_NearFocusAlpha = (r > 0.0f ? std::min(d / r, 1.0f) : 1.0f) * 0.8f + 0.2f;
    ZV_ASSERT_MSG(g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp(), u"m_IsStartedUp");
    if (g_GameplayConstants == nullptr || !g_GameplayConstants->IsStartedUp()) return;
    const auto& distances = g_GameplayConstants->GetVisibilityDistanceData();
    const float nearDistance = distances.m_veryDistantIconFadeNearThresholdDistance;
    const float farDistance = distances.m_veryDistantIconFadeFarThresholdDistance;
    if (farDistance > nearDistance) {
        // A straight line that is 0 at the near distance and 1 at the far one. With 2000 and 6000,
        // k is 1/4000, and d = 3000 gives (1 - 1.5) + 0.75 = 0.25.
        const float k = 1.0f / (farDistance - nearDistance);
        m_FarFocusAlpha = std::clamp((1.0f - k * farDistance) + k * d, 0.0f, 1.0f);
    } else {
        // Equal thresholds: a step at the far distance.
        m_FarFocusAlpha = d >= farDistance ? 1.0f : 0.0f;
    }
}

// The star must have valid screen data, since its depth and far-icon alpha are used for the
// planet; the planet itself may lack it.
void MainViewIconSystem::AddSolarSystemPlanetIcon(Entity* star, Entity* planet) {
    IStar* starPart = star->GetIStarPtr();
    const IRender* starRender = star->GetIRenderPtr();
    const IRender* planetRender = planet->GetIRenderPtr();
    if (starPart == nullptr || starRender == nullptr || planetRender == nullptr || g_RenderScene == nullptr) return;
    const RenderVisibility& starRecord = starRender->GetVisibility(m_CameraID);
    if (!starRecord.IsScreenSpaceInfoValid()) return;
    // The planet's place in the system's icon: its screen point, else the star's.
    const RenderVisibility& planetRecord = planetRender->GetVisibility(m_CameraID);
    const Point at = planetRecord.IsScreenSpaceInfoValid() ? Point{planetRecord.screenX, planetRecord.screenY}
                                                           : Point{starRecord.screenX, starRecord.screenY};
    const Rectangle area = MakeCenteredIconRect(at, g_MainViewOverlaySystemDef.iconSizes.solarSystemPlanet);
    g_RenderScene->AddMainViewIcon(m_CameraID, planet, area, starRecord.screenDepth, 0.0f,
                                   starPart->GetFarIconAlpha(m_CameraID), 1);
}

float MainViewIconSystem::GetIconAlpha(const Entity* entity, float alpha) const {
    if (IsFrontEndScreenShown() || entity == nullptr) return alpha;
    const Entity* orbitBody = nullptr;
    const Entity* star = nullptr;
    const auto bodyAndStarOf = [](const Entity* e, const Entity*& body, const Entity*& s) {
        const IChild* child = e != nullptr ? e->GetIChildPtr() : nullptr;
        body = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
        s = child != nullptr ? child->GetStar() : nullptr;
    };
    // A pip cloud counts its owner as the orbit body, and a fleet is placed by its leader. Without
    // an owner or leader both pointers stay null.
    if (const IPipCloud* cloud = entity->GetIPipCloudPtr()) {
        const Entity* owner = cloud->owner;
        orbitBody = owner;
        const IChild* child = owner != nullptr ? owner->GetIChildPtr() : nullptr;
        star = child != nullptr ? child->GetStar() : nullptr;
    } else if (const IFleet* fleet = entity->GetIFleetPtr()) {
        bodyAndStarOf(fleet->GetLeader(), orbitBody, star);
    } else {
        bodyAndStarOf(entity, orbitBody, star);
    }
    if (m_FocusOrbitBody == nullptr || orbitBody == m_FocusOrbitBody) return alpha;
    if (entity->GetIStarPtr() != nullptr || entity->GetICannonShellPtr() != nullptr) return alpha;
    const IChild* focusChild = m_FocusOrbitBody->GetIChildPtr();
    const Entity* focusStar = focusChild != nullptr ? focusChild->GetStar() : nullptr;
    const UserInterface* ui = GetUserInterface();
    // The icon under the cursor keeps its full alpha, but just within the focus body's own star
    // system.
    if (ui != nullptr && ui->GetEntityUnderCursor() == entity && star == focusStar) return alpha;
    // Stays 0 for an entity that has no orbit body or is one itself, which leaves it at the plain
    // near alpha.
    float t = 0.0f;
    if (orbitBody != nullptr && orbitBody != entity && m_pController != nullptr && g_GameplayConstants != nullptr &&
        g_GameplayConstants->IsStartedUp()) {
        const float nearDistance = g_GameplayConstants->GetVisibilityDistanceData().m_veryDistantIconFadeNearThresholdDistance;
        if (nearDistance > 0.0f) t = std::min(m_pController->GetDistanceToEntity(entity) / nearDistance, 1.0f);
    }
    // Blends from the near alpha to 0.2 as t goes to 1. A near alpha of 0.6 and t = 0.25 give 0.6
    // - 0.4 x 0.25 = 0.5, times the icon's alpha.
    const float a = (m_NearFocusAlpha + (0.2f - m_NearFocusAlpha) * t) * alpha;
    // Another star's system uses the far factor in place of the blend; an entity with no star
    // keeps the blend.
    if (star != nullptr && star != focusStar) return m_FarFocusAlpha * alpha;
    return a;
}

void MainViewIconSystem::AddIcon(Entity* entity, const Rectangle& area, float depth, float angle, float alpha,
                                 int isSolarSystemIcon) {
    // The limit lies below the capacity reserved in the constructor, so adding never reallocates
    // the list. A refused icon also leaves the entity's own record unwritten.
    if (static_cast<int>(m_Icons.size()) >= kMaxIcons - 1) {
        if (!g_IconsExceededReported) {
            g_IconsExceededReported = true;
            ZV_LOG(kIconsExceededWarning);
        }
        return;
    }
    // A null entity, or one without the icon interface, is still listed, with this flag false and
    // no record stamped.
    bool drawnAfterMeshes = false;
    if (IMainViewIcon* icon = entity != nullptr ? entity->GetIMainViewIconPtr() : nullptr) {
        // MainViewOverlaySystem reads the area and the solar-system flag from this record, not
        // from m_Icons.
        IMainViewIcon::Visibility& record = icon->GetVisibility(m_CameraID);
        ZV_ASSERT_MSG(!record.IsCacheValid(), u"!IsCacheValid()");
        record.cameraId = m_CameraID;
        record.frameStamp = g_RenderScene != nullptr ? g_RenderScene->GetCameraFrameStamp(m_CameraID) : -1;
        record.area = area;
        record.isSolarSystemIcon = isSolarSystemIcon;
        drawnAfterMeshes = icon->IsDrawnAfterMeshes();
    }
    MainViewIcon added;
    added.entity = entity;
    added.area = area;
    added.depth = depth;
    added.angle = angle;
    added.alpha = alpha;
    added.isSolarSystemIcon = isSolarSystemIcon;
    added.isDrawnAfterMeshes = drawnAfterMeshes;
    m_Icons.push_back(added);
}

// Leaves m_ResetFadingIcons alone, so a request made before the frame's end still reaches the next
// Build.
void MainViewIconSystem::Reset() {
    m_Icons.clear();
    m_pController = nullptr;
    m_NearFocusAlpha = 1.0f;
    m_FarFocusAlpha = 1.0f;
    m_FocusOrbitBody = nullptr;
}

}  // namespace Zorv
