// Which entity lies under the cursor in the main view, once per frame: the ray from camera 0
// through the cursor against the spheres (and meshes, or collision boxes) of the entities the
// camera drew, then the main-view icons under the cursor, which win over the ray.
#include <cfloat>
#include <cmath>

#include "engine/debug/assert.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/primitives.h"
#include "engine/render/mesh/mesh.h"
#include "engine/window/window_services.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/render/camera_system.h"
#include "game/render/effect/effect_system.h"
#include "game/render/particle/particle_simulation_definition_ref.h"
#include "game/entity/interfaces/combat/shield.h"

namespace Zorv {

namespace {

// Finds the entity under the cursor by two ray passes over the entities camera 0 drew, then two
// passes over the main-view icons. UpdateEntityUnderCursor clears the results and fixes that
// order, and each pass offers its candidates to TrySetEntityUnderCursor, which decides whether an
// entity may be taken. Two picks are filled side by side: the plain one, ranked in its ray pass by
// distance from the camera, and the zoom one, ranked by distance from the cursor on screen. The
// zoom passes also track the entity nearest to the cursor, even if the cursor is not on it.
constexpr int kTutorialEntityUnderCursor = 10;
// Entities this wide on screen or narrower are taken on their sphere alone.
constexpr int kMeshTestMinWidth = 50;

Point CursorPoint() { return WindowServices::GetCursorPosition(); }

float PixelDistance(const Point& a, const Point& b) {
    const float dx = static_cast<float>(a.x - b.x);
    const float dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

Mesh* LoadedMesh(const Entity* entity) {
    const IMesh* mesh = entity->GetIMeshPtr();
    return mesh != nullptr ? mesh->GetMesh() : nullptr;
}

Vector3 Rotate(const Matrix33& rows, const Vector3& v) {
    return {Vector3::Dot(rows.GetRow(0), v), Vector3::Dot(rows.GetRow(1), v), Vector3::Dot(rows.GetRow(2), v)};
}

// The ray (from the camera at the origin) meets the entity's current collision box: a slab
// test in the box's own frame.
bool RayMeetsCollisionBox(const ICollidable& collidable, const Vector3& toEntity, const Vector3& direction) {
    const OrientedBox& box = collidable.m_currentBox;
    // box.Center is added before the rotation, so it is an offset along the same axes as toEntity.
    // The result is the camera as seen from the box's centre.
    const Vector3 origin = Rotate(box.Axes, Vector3() - (toEntity + box.Center));
    const Vector3 dir = Rotate(box.Axes, direction);
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    const float h[3] = {box.HalfExtents.x, box.HalfExtents.y, box.HalfExtents.z};
    // Starting at 0 rejects a box wholly behind the camera and still accepts a camera inside the
    // box.
    float near = 0.0f;
    float far = FLT_MAX;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so there is nothing to divide
        // by: it either runs between them all the way or misses the box.
        if (std::fabs(d[axis]) < 1e-8f) {
            if (o[axis] < -h[axis] || o[axis] > h[axis]) return false;
            continue;
        }
        float t1 = (-h[axis] - o[axis]) / d[axis];
        float t2 = (h[axis] - o[axis]) / d[axis];
        // A negative direction meets the positive face first. From 100 with direction -1 and half
        // extent 10, t1 is 110 and t2 is 90; swapped, the ray enters at 90 and leaves at 110.
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > near) near = t1;
        if (t2 < far) far = t2;
        if (near > far) return false;
    }
    return true;
}

}  // namespace

bool UserInterface::CanBeUnderCursor(const Entity* entity) {
    if (entity == nullptr) return false;
    if (entity->GetIPipCloudPtr() != nullptr || entity->GetIFleetPtr() != nullptr) return true;
    const IUserInterface* part = entity->GetIUserInterfacePtr();
    return part != nullptr && part->CanBeSelected(entity);
}

// On refusal nothing is written, and the result is true only if the slot already holds this
// entity. The context is one field for both picks, so the last accepted call of the frame decides
// it. The tutorial is told on each acceptance of an entity that has a galaxy, not just on a
// change.
bool UserInterface::TrySetEntityUnderCursor(Entity** slot, Entity* entity, int context) {
    if (!CanBeUnderCursor(entity)) return *slot == entity && entity != nullptr;
    ZV_ASSERT_MSG(context != EntityUnderCursorContext::EmpireWindow,
                  u"context != EntityUnderCursorContext::EmpireWindow");
    *slot = entity;
    m_EntityUnderCursorContext = context;
    if (Galaxy* galaxy = entity->GetGalaxy()) {
        const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
        const EntityDefName name = entity->GetDef() != nullptr ? entity->GetDef()->name : EntityDefName();
        galaxy->GetTutorial().NotifyEvent(kTutorialEntityUnderCursor, name,
                                          owned != nullptr ? owned->playerOwnerIndex : -1);
    }
    return true;
}

void UserInterface::UpdateEntityUnderCursor(bool isDebugDrawOn) {
    m_EntityUnderCursorContext = EntityUnderCursorContext::Invalid;
    m_pEntityUnderCursor = nullptr;
    m_pEntityUnderCursorForZoomToCursor = nullptr;
    m_pEntityNearestCursor = nullptr;
    m_EntityNearestCursorDistance = FLT_MAX;
    // While a band box is active, the results stay cleared for the whole frame.
    if (IsBandBoxActive()) return;
    // zoomBest counts squared pixels and pickBest squared distance in space, so the two must not
    // be exchanged.
    float zoomBest = FLT_MAX;
    float pickBest = FLT_MAX;
    PickEntitiesByRay(&m_pEntityUnderCursorForZoomToCursor, zoomBest, true, true);
    // The entity pass's mesh tests draw their hits in the debug pick.
    m_IsPickDebugDrawOn = isDebugDrawOn;
    PickEntitiesByRay(&m_pEntityUnderCursor, pickBest, false, false);
    m_IsPickDebugDrawOn = false;
    // The plain pick replaces the zoom pick before the icons are tried. zoomBest keeps the value
    // from the zoom ray pass, and the icons are measured against that.
    if (m_pEntityUnderCursor != nullptr) m_pEntityUnderCursorForZoomToCursor = m_pEntityUnderCursor;
    PickEntitiesByIcon(&m_pEntityUnderCursorForZoomToCursor, zoomBest, true);
    PickEntitiesByIcon(&m_pEntityUnderCursor, pickBest, false);
}

void UserInterface::PickEntitiesByRay(Entity** slot, float& best, bool forZoomToCursor, bool meshOnly) {
    // A filled slot ends the pass at once, so the caller has to clear both slots first.
    if (*slot != nullptr) return;
    const GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
    const Vector3 direction =
        camera.GetPosition().GetVectorTo(camera.ScreenToGalaxyPosition(CursorPoint())).GetNormalized();
    // A copy: nothing below may change the camera's list while it is walked.
    const VisibilitySystem::EntityList rendered = g_CameraSystem.GetVisibilitySystem(0).m_MeshList;
    for (Entity* entity : rendered) {
        if (entity == nullptr) continue;
        if (meshOnly && LoadedMesh(entity) == nullptr) continue;
        TestEntityAgainstRay(slot, best, entity, direction, forZoomToCursor);
    }
}

void UserInterface::TestEntityAgainstRay(Entity** slot, float& best, Entity* entity, const Vector3& direction,
                                         bool forZoomToCursor) {
    const IRender* render = entity->GetIRenderPtr();
    if (render == nullptr) return;
    const GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
    const GalaxyBasis basis = render->GetBasisForCamera(0);
    const Vector3 v = camera.GetPosition().GetVectorTo(basis.Pos);
    // Behind the camera.
    if (!(Vector3::Dot(camera.GetForward(), v) > 0.0f)) return;
    const float radius = render->GetRenderRadius();
    float d = FLT_MAX;
    if (!forZoomToCursor) {
        // Ranks by the entity's centre, not by the point where the ray hits it.
        d = Vector3::Dot(v, v);
    } else {
        Point projected;
        // If the centre cannot be projected, d stays at FLT_MAX and cannot beat best, so the
        // entity is no candidate for the zoom pick.
        if (camera.ProjectToScreen(basis.Pos, projected)) {
            const float s = PixelDistance(CursorPoint(), projected);
            d = s * s;
            // Done before the sphere test, so that an entity the ray misses can still be the
            // nearest to the cursor.
            if (s < m_EntityNearestCursorDistance) {
                m_EntityNearestCursorDistance = s;
                m_pEntityNearestCursor = entity;
            }
        }
    }
    // The ray from the origin against the sphere round v.
    const float a = Vector3::Dot(direction, direction);
    if (!(a > 0.0f)) return;
    const Vector3 fromCentre = Vector3() - v;
    const float b = Vector3::Dot(direction, fromCentre);
    const float c = Vector3::Dot(fromCentre, fromCentre) - radius * radius;
    // A centre 100 straight ahead and a radius of 10 give b = -100, c = 9900 and D = 100, hence
    // hits at 90 and 110. With the camera inside the sphere one root is negative, and only the far
    // hit is kept.
    const float D = b * b - a * c;
    float hits[2];
    int hitCount = 0;
    if (D < 0.0f) return;
    if (D == 0.0f) {
        const float t = -b / a;
        if (t >= 0.0f) hits[hitCount++] = t;
    } else {
        const float root = std::sqrt(D);
        const float t1 = (-b - root) / a;
        const float t2 = (-b + root) / a;
        if (t1 > 0.0f) hits[hitCount++] = t1;
        if (t2 >= 0.0f) hits[hitCount++] = t2;
    }
    if (hitCount == 0) return;
    bool viaBox = false;
    // The zoom pass is content with the sphere. In the plain pass a failed mesh test is final
    // unless the entity is a planet module or has a visible icon; those get a second chance with
    // their collision box.
    if (!forZoomToCursor && !TestEntityMeshAgainstRay(entity, m_IsPickDebugDrawOn)) {
        IMainViewIcon* icon = entity->GetIMainViewIconPtr();
        const bool eligible = entity->GetIPlanetModulePtr() != nullptr || (icon != nullptr && icon->IsIconVisible(0));
        const ICollidable* collidable = entity->GetICollidablePtr();
        const ISpatial* spatial = entity->GetISpatialPtr();
        if (!eligible || collidable == nullptr || spatial == nullptr ||
            !RayMeetsCollisionBox(*collidable, camera.GetPosition().GetVectorTo(spatial->basis.Pos), direction)) {
            return;
        }
        viaBox = true;
    }
    if (!viaBox && entity->GetIOrbitBodyPtr() != nullptr) {
        // A planet counts only where the ray meets its sphere before its grid plane.
        const float nearest = hitCount == 2 && hits[1] < hits[0] ? hits[1] : hits[0];
        const Vector3 up = basis.Rot.GetUp();
        const Vector3 n = up.GetNormalized();
        const float dn = Vector3::Dot(direction, n);
        // A ray running along the grid plane never crosses it, so the planet is then judged
        // without the plane.
        if (!(std::fabs(dn) < 0.0001f)) {
            // The distance along the ray to the plane at the grid's current height. With the
            // sphere met at 900, a plane at 1000 lets the planet count, while one at 800 rules it
            // out.
            const float t = Vector3::Dot(v + up * entity->GetIOrbitBodyPtr()->GetGridZOffset(), n) / dn;
            if (nearest > t) return;
        }
    }
    // The strict comparison keeps the first of two equal candidates. best moves only when the
    // entity is accepted, so a close one that cannot be picked does not block one farther away.
    if (best > d && TrySetEntityUnderCursor(slot, entity, EntityUnderCursorContext::MainView)) best = d;
}

// True can also mean that the mesh was not asked: without a render part, valid screen info, enough
// width or a loaded mesh, the caller's sphere hit stands. Only a mesh that was tested and missed
// gives false.
bool UserInterface::TestEntityMeshAgainstRay(Entity* entity, bool isDebugDrawOn) {
    const IRender* render = entity->GetIRenderPtr();
    if (render == nullptr) return true;
    const RenderVisibility& visibility = render->GetVisibility(0);
    if (!visibility.IsScreenSpaceInfoValid()) return true;
    if (visibility.screenArea.right - visibility.screenArea.left <= kMeshTestMinWidth) return true;
    Mesh* mesh = LoadedMesh(entity);
    if (mesh == nullptr) return true;
    const GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
    const GalaxyBasis basis = render->GetBasisForCamera(0);
    Ray ray;
    // Both ends of the ray are turned into the entity's own frame before the mesh test. The
    // direction is their difference and is not normalized.
    ray.Origin = Rotate(basis.Rot, basis.Pos.GetVectorTo(camera.GetPosition()));
    ray.Direction = Rotate(basis.Rot, basis.Pos.GetVectorTo(camera.ScreenToGalaxyPosition(CursorPoint()))) - ray.Origin;
    float distance = 0.0f;
    int32_t triangle = -1;
    const bool hit = mesh->IntersectRay(&distance, &triangle, ray);
    if (hit && isDebugDrawOn) DrawPickDebug(entity, *mesh, triangle, ray);
    return hit;
}

void UserInterface::DrawPickDebug(Entity* entity, Mesh& mesh, int32_t triangle, const Ray& ray) {
    // The hit triangle in red where the camera sees the entity.
    const IRender* render = entity->GetIRenderPtr();
    if (render == nullptr) return;
    const GalaxyBasis basis = render->GetBasisForCamera(0);
    Color red;
    red.SetNamedColor(kPickDebugColor);
    red.a = 1.0f;
    mesh.DrawTriangle(g_CameraSystem.GetCamera(0).GetCameraRelativeTransform(basis), red, triangle);
    if (entity != m_pEntityUnderCursorDown) return;
    // The entity pressed on: its shield lights up where the ray meets it.
    m_pEntityUnderCursorDown = nullptr;
    const IShield* shield = entity->GetIShieldPtr();
    Mesh* shieldMesh = shield != nullptr ? shield->GetShieldMesh() : nullptr;
    if (shieldMesh == nullptr || g_EffectSystem == nullptr) return;
    float distance = 0.0f;
    int32_t shieldTriangle = -1;
    if (!shieldMesh->IntersectRay(&distance, &shieldTriangle, ray)) return;
    // Static, so that the address handed to params stays valid after this returns.
    static const ParticleSimulationDefinitionRef kShieldHitEffect(kPickDebugShieldEffect);
    const Vector3 local = ray.Origin + ray.Direction * distance;
    const AttachedEffectParams params(&kShieldHitEffect, entity, GalaxyPositionOffset(0, local), GalaxyOrientation(),
                                      u"", 0);
    g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsHit, nullptr, params, 0.0f);
}

// Unlike the ray pass, this overwrites a filled slot, which is how an icon wins. best is read but
// never updated, so among several icons under the cursor the last one accepted is kept, not the
// nearest.
void UserInterface::PickEntitiesByIcon(Entity** slot, float& best, bool forZoomToCursor) {
    const Point cursor = CursorPoint();
    // A copy: nothing below may change the camera's icons while they are walked.
    const std::vector<MainViewIcon> icons = g_CameraSystem.GetMainViewIconSystem(0).GetIcons();
    for (const MainViewIcon& icon : icons) {
        const Rectangle& area = icon.area;
        const Point centre{area.left + (area.right - area.left) / 2, area.top + (area.bottom - area.top) / 2};
        const float s = PixelDistance(cursor, centre);
        const float d = s * s;
        // CanBeUnderCursor also refuses null, which the part lookups below rely on.
        if (forZoomToCursor && CanBeUnderCursor(icon.entity) && s < m_EntityNearestCursorDistance) {
            m_EntityNearestCursorDistance = s;
            Entity* nearest = icon.entity;
            // Only the nearest entity is exchanged for the cloud's orbit body or the fleet's
            // leader; the slot further down receives the icon's own entity.
            if (const IPipCloud* cloud = nearest->GetIPipCloudPtr()) {
                nearest = cloud->orbitBody;
            } else if (const IFleet* fleet = nearest->GetIFleetPtr()) {
                nearest = fleet->GetLeader();
            }
            m_pEntityNearestCursor = nearest;
        }
        // Only the zoom pass compares distances. With a ray pick 5 pixels away best is 25, so an
        // icon centred 6 pixels off (36) is skipped even if its area contains the cursor.
        if (forZoomToCursor && best <= d) continue;
        if (area.Contains(cursor)) TrySetEntityUnderCursor(slot, icon.entity, EntityUnderCursorContext::Icon);
    }
}

}  // namespace Zorv
