/*
 * Decides whether an entity's flat icon shows in a camera, works out its rectangle and turn, and
 * paints it. The visibility helpers apply shared rules in a fixed order, and AddIconToCameraHelper
 * lays an icon out and registers it with the render scene, together with the fade kept in the
 * icon's per-camera record. Paint takes a rectangle, angle and alpha, has the entity fill a
 * layered item and submits it to the window painter. The scene, painter, settings and HUD are
 * globals that may be null, so their use here is guarded.
 */
#include "game/entity/interfaces/main_view_icon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/matrix.h"
#include "engine/render/color.h"
#include "engine/window/window.h"
#include "engine/window/window_services.h"
#include "game/player/hud_color.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/render/render_scene.h"
#include "game/core/highlight_underlay.h"
#include "game/core/front_end_state.h"

namespace Zorv {

namespace {

constexpr int kShowMainViewIconsSetting = 73;

// The search starts with the entity itself, so an orbit body with a child part gets itself back;
// CalculateIconArea compares parent and entity to tell that case.
Entity* OrbitBodyParentOf(Entity* entity) {
    const IChild* child = entity->GetIChildPtr();
    if (child != nullptr) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    // An entity without a child part is its own orbit-body parent when it is an orbit body.
    return entity->GetIOrbitBodyPtr() != nullptr ? entity : nullptr;
}

Entity* StarOf(Entity* entity) {
    const IChild* child = entity->GetIChildPtr();
    return child != nullptr ? child->GetStar() : nullptr;
}

}  // namespace

IMainViewIcon::IMainViewIcon() {
    for (Visibility& v : visibilities) v.cameraId = 0;
}

bool IMainViewIcon::Visibility::IsCacheValid() const {
    return cameraId != -1 && g_RenderScene != nullptr && frameStamp == g_RenderScene->GetCameraFrameStamp(cameraId);
}

IMainViewIcon::Visibility& IMainViewIcon::GetVisibility(int camera) {
    const bool known = camera >= 0 && camera < kNumCameras;
    ZV_ASSERT_MSG(known, u"i >= 0 && i < MAX_SIZE");
    // A bad index is reported and then falls back to the first record, so the caller still gets a
    // usable reference.
    return visibilities[known ? camera : 0];
}

Rectangle MakeCenteredIconRect(const Point& center, const Size& size) {
    const Size scaled = ScaleSizeByUIScale(size);
    const int halfWidth = scaled.width / 2;
    const int halfHeight = scaled.height / 2;
    return Rectangle{center.x - halfWidth, center.y - halfHeight, center.x + halfWidth, center.y + halfHeight};
}

// Flattens the entity's forward axis onto the screen plane by removing its part along camera row
// 2, then measures the angle from row 0. A flattened axis equal to row 0 gives 0, one equal to row
// 1 minus a quarter turn, and one opposite to row 1 a quarter turn.
float GetScreenHeading(int camera, const GalaxyBasis& basis) {
    if (g_RenderScene == nullptr) return 0.0f;
    const Matrix33 cameraRot = g_RenderScene->GetCameraBasis(camera).Rot;
    const Vector3 r0 = cameraRot.GetRow(0);
    const Vector3 r1 = cameraRot.GetRow(1);
    const Vector3 r2 = cameraRot.GetRow(2);
    if (Math::IsNear(r2.GetLength(), 0.0f, 0.01f)) {
        ZV_ASSERT_MSG(false, u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)");
        return 0.0f;
    }
    const Vector3 forward = basis.Rot.GetRow(2);
    Vector3 p = Vector3::GetRejectionFrom(forward, r2);
    // A forward axis along the camera's view has no direction on the screen.
    if (Math::IsNear(p.GetLength(), 0.0f, 0.01f)) return 0.0f;
    p.Normalize();
    // Rounding can take the dot product of two unit vectors slightly past 1, outside the range an
    // arc cosine is defined for.
    const float s = std::clamp(Vector3::Dot(r1, p), -1.0f, 1.0f);
    const float c = std::clamp(Vector3::Dot(r0, p), -1.0f, 1.0f);
    float angle = Math::CheckedArcCos(c);
    // The arc cosine yields 0 to pi and cannot tell the two sides of row 0 apart; the sign of s
    // does.
    if (s > 0.0f) angle = -angle;
    return angle;
}

namespace {

// The icon rules; whether the meshes are out of view is asked last, as its answer may update
// the mesh's view cache.
template <class AreMeshesHidden>
bool IsIconVisibleWith(Entity* entity, int camera, bool enabled, bool ignoreOrbitBodyParent,
                       AreMeshesHidden areMeshesHidden) {
    if (!enabled || entity == nullptr) return false;
    if (IsFrontEndScreenOpenOrPending()) return false;
    Entity* parent = OrbitBodyParentOf(entity);
    // Far from the orbit body its icon stands for its children's; far from the star its
    // system's icon stands for everything in it.
    if (parent != nullptr && !ignoreOrbitBodyParent) {
        // An orbit body is its own parent here, so without ignoreOrbitBodyParent folding its
        // children's icons would hide its own icon as well.
        const IOrbitBody* body = parent->GetIOrbitBodyPtr();
        if (body != nullptr && body->AreChildIconsFolded(camera)) return false;
    }
    if (Entity* star = StarOf(entity)) {
        const IStar* starPart = star->GetIStarPtr();
        if (starPart != nullptr && starPart->IsBeyondMeshRange(camera)) return false;
    }
    return areMeshesHidden(parent);
}

}  // namespace

bool IMainViewIcon::IsIconVisibleHelper(Entity* entity, int camera, bool enabled, bool ignoreOrbitBodyParent) {
    return IsIconVisibleWith(entity, camera, enabled, ignoreOrbitBodyParent, [&](const Entity* parent) {
        // What counts is having a mesh part, not a loaded mesh: with one, IsMeshShown alone gives
        // the answer and the parent is not looked at.
        if (const IMesh* mesh = entity->GetIMeshPtr()) return !mesh->IsMeshShown(camera);
        return parent != nullptr;
    });
}

bool IMainViewIcon::IsIconVisibleHelper(Entity* entity, int camera, bool enabled, bool ignoreOrbitBodyParent,
                                        bool areMeshesHidden) {
    return IsIconVisibleWith(entity, camera, enabled, ignoreOrbitBodyParent,
                             [&](const Entity*) { return areMeshesHidden; });
}

Rectangle IMainViewIcon::CalculateIconArea(int camera, const Point& screenPosition, const Size& size, Entity* entity,
                                           Entity* parent) {
    Rectangle rect = MakeCenteredIconRect(screenPosition, size);
    // Only a child is pushed off its orbit body's point: a planet or a star is its own orbit
    // body, and its icon stays on the body it stands for, where the cursor picks it.
    if (parent == nullptr || entity == nullptr || parent == entity) return rect;
    IMainViewIcon* parentIcon = parent->GetIMainViewIconPtr();
    const IRender* parentRender = parent->GetIRenderPtr();
    if (parentIcon == nullptr || parentRender == nullptr || !parentIcon->IsIconVisible(camera)) return rect;
    const RenderVisibility& record = parentRender->GetVisibility(camera);
    if (!record.IsScreenSpaceInfoValid()) return rect;
    const Point p{record.screenX, record.screenY};
    const bool inside = rect.left < p.x && p.x < rect.right && rect.top < p.y && p.y < rect.bottom;
    if (!inside) return rect;
    const int id = entity->GetEntityID();
    // Spreads children by ID over 20 directions 14 degrees apart, from 40 to 306 degrees: ID 27
    // gives 7 / 20 * 280 + 40 = 138. An ID keeps its direction from frame to frame, and IDs 20
    // apart share one. The gap around 0 is straight up, as y grows downwards.
    const float degrees = static_cast<float>(id % 20) / 20.0f * 280.0f + 40.0f;
    const float radians = degrees * 0.0174532924f;
    Matrix33 rotation;
    rotation.SetRotationZ(radians);
    const Vector3 dir = Vector3(0.0f, -1.0f, 0.0f) * rotation;
    const float dx = static_cast<float>(screenPosition.x - p.x);
    const float dy = static_cast<float>(screenPosition.y - p.y);
    const float d = Math::SqrtChecked(dx * dx + dy * dy);
    // The push makes up what the distance to the parent lacks of the icon's width: width 40 at
    // distance 10 moves 30 along the fan direction. The lower bound of 0 stops an icon farther out
    // than its width from being pulled back.
    const float k = std::max(0.0f, static_cast<float>(size.width) - d);
    const int shiftX = Math::FloatToInt(dir.x * k);
    const int shiftY = Math::FloatToInt(dir.y * k);
    rect.left += shiftX;
    rect.right += shiftX;
    rect.top += shiftY;
    rect.bottom += shiftY;
    return rect;
}

void IMainViewIcon::AddIconToCameraHelper(Entity* entity, int camera, const Point& screenPosition, float value,
                                          const Size& size, bool rotate) {
    if (entity == nullptr) return;
    Entity* parent = OrbitBodyParentOf(entity);
    const Size scaled = ScaleSizeByUIScale(size);
    const Rectangle rect = CalculateIconArea(camera, screenPosition, scaled, entity, parent);
    float angle = 0.0f;
    if (rotate) {
        const ISpatial* spatial = entity->GetISpatialPtr();
        angle = GetScreenHeading(camera, spatial != nullptr ? spatial->basis : GalaxyBasis());
    }
    IMainViewIcon* icon = entity->GetIMainViewIconPtr();
    // The fade comes from the entity's own record for this camera and is handed over separately
    // from value; without an icon part it counts as 0.
    const float iconValue = icon != nullptr ? icon->GetVisibility(camera).fade.value : 0.0f;
    if (g_RenderScene != nullptr) g_RenderScene->AddMainViewIcon(camera, entity, rect, value, angle, iconValue, 0);
}

void IMainViewIcon::Paint(Entity* entity, const Rectangle& area, float angle, float alpha, int pass, float depth) {
    IMainViewIcon* icon = entity != nullptr ? entity->GetIMainViewIconPtr() : nullptr;
    if (icon == nullptr || !icon->IsPaintedInPass(pass)) return;
    // Starts with an invalid key, so the check after PaintIcon reports an implementation that did
    // not set one.
    WindowPainter::LayeredItem item(-1);
    // Limited to pass 0, so an icon painted in several passes gets one underlay.
    if (pass == 0 && g_HighlightUnderlay != nullptr) {
        g_HighlightUnderlay->AddHighlightUnderlay(item, entity, area, 0, 1.0f, alpha);
    }
    icon->PaintIcon(item, area, depth, angle, alpha, pass);
    ZV_ASSERT_MSG(item.key != -1, u"layeredItemInfo.m_UniqueID != -1");

    // The item is already filled, so hiding an icon skips the submission and not PaintIcon. The
    // icon setting applies just to entities that are neither star nor planet; without a settings
    // object they are shown.
    bool submit;
    if (entity->GetIStarPtr() != nullptr) {
        submit = !GetForceMeshVisibleStarToggle().value;
    } else if (entity->GetIPlanetPtr() != nullptr) {
        submit = !GetForceMeshVisiblePlanetToggle().value && !IsFrontEndScreenOpenOrPending();
    } else {
        submit = !GetForceMeshVisibleOtherToggle().value &&
                 (g_Settings == nullptr || g_Settings->GetBool(kShowMainViewIconsSetting));
    }
    if (submit && g_WindowPainter != nullptr) g_WindowPainter->PaintLayeredItem(item);

    if (WindowServices::ShowWindowAreas() && g_WindowPainter != nullptr) {
        Color white;
        white.SetNamedColor(135);
        white.a = 1.0f;
        g_WindowPainter->PaintRectangleBorder(area, white, 1);
    }
}

Color IMainViewIcon::GetIconColor(const Entity* entity, float alpha) {
    Color colour;
    if (g_HUDColor != nullptr) {
        colour = g_HUDColor->GetEntityDisplayColor(entity, alpha);
    } else {
        colour.SetNamedColor(135);
        colour.a *= alpha;
    }
    return colour;
}

}  // namespace Zorv
