/*
 * Sorts a frame's candidate entities into mesh, near-planet, icon and fleet lists for one camera,
 * and refreshes their per-camera render records on the way. Build gathers the candidates and hands
 * them to BuildFrom, which alternates between updating the camera controller and refreshing
 * entities, so that each step works with the camera and positions of the step before. The lists
 * hold plain pointers that this code never deletes. Release has to empty them before the next
 * build and before destruction.
 */
#include "game/render/visibility_system.h"

#include <algorithm>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/string/string_library.h"
#include "engine/window/window_services.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/render/camera_controller.h"
#include "game/render/galaxy_camera.h"

namespace Zorv {

namespace {

// Stays null until a query is installed, which IsFrontEndScreenShown reads as no screen being
// shown.
bool (*g_FrontEndScreenQuery)() = nullptr;

// The setting "ShowMainViewIcons".
constexpr int kShowMainViewIconsSetting = 73;

bool IsRenderSuppressed(Entity* entity) {
    const IRender* render = entity->GetIRenderPtr();
    // An entity without a render part counts as suppressed, so callers need no null check of their
    // own.
    return render == nullptr || render->IsRenderSuppressed();
}

// Another player's structure whose construction has not begun shows no icon.
bool IsUnstartedForeignStructure(Entity* entity) {
    const IBuildOverTime* build = entity->GetIBuildOverTimePtr();
    if (build == nullptr) return false;
    const Galaxy* galaxy = entity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    // Without a galaxy or player system the local index is -1, so an entity with any other owner
    // index counts as foreign.
    const int local = players != nullptr ? players->GetActivePlayerIndex() : -1;
    return GetPlayerOwnerIndex(entity) != local && build->GetConstructionPerc() <= 0.0f;
}

bool IsListed(const VisibilitySystem::EntityList& list, const Entity* entity) {
    return std::find(list.begin(), list.end(), entity) != list.end();
}

}  // namespace

void SetFrontEndScreenQuery(bool (*isScreenShown)()) { g_FrontEndScreenQuery = isScreenShown; }
FrontEndScreenQuery GetFrontEndScreenQuery() { return g_FrontEndScreenQuery; }
bool IsFrontEndScreenShown() { return g_FrontEndScreenQuery != nullptr && g_FrontEndScreenQuery(); }

VisibilitySystem::~VisibilitySystem() {
    // Each list must have been released by now; the checks report a Build that had no matching
    // Release.
    ZV_ASSERT_MSG(m_MeshList.size() == 0, u"m_MeshList.Size() == 0");
    ZV_ASSERT_MSG(m_NearPlanets.size() == 0, u"m_NearPlanets.Size() == 0");
    ZV_ASSERT_MSG(m_IconList.size() == 0, u"m_IconList.Size() == 0");
    ZV_ASSERT_MSG(fleetList.size() == 0, u"fleetList.Size() == 0");
}

void VisibilitySystem::GatherCandidates(const Galaxy& galaxy, EntityList& out) {
    out.clear();
    // Only what can be placed and drawn: the list holds every placed entity when everything
    // is visible.
    for (Entity* entity : galaxy.m_SensorSystem.GetPotentiallyVisibleEntities()) {
        // BuildFrom uses the render and spatial parts without testing them, so a list passed to it
        // directly must meet this same condition.
        if (entity != nullptr && entity->GetIRenderPtr() != nullptr && entity->GetISpatialPtr() != nullptr) {
            out.push_back(entity);
        }
    }
}

bool VisibilitySystem::IsEntityMeshVisibleInCamera(Entity* entity, int cameraID) {
    if (entity == nullptr) return false;
    const IMesh* mesh = entity->GetIMeshPtr();
    // Being shown needs all three: not suppressed, a mesh part, and that mesh shown for this
    // camera. The force toggles below are applied on top and can override each of them.
    const bool shown = !IsRenderSuppressed(entity) && mesh != nullptr && mesh->IsMeshShown(cameraID);
    if (entity->GetIStarPtr() != nullptr) return shown || GetForceMeshVisibleStarToggle().value;
    if (entity->GetIPlanetPtr() != nullptr) {
        // A planet also passes while the front end shows a screen, even if its own mesh test
        // fails.
        return shown || GetForceMeshVisiblePlanetToggle().value || IsFrontEndScreenShown();
    }
    if (mesh == nullptr) return false;
    bool result = shown || GetForceMeshVisibleOtherToggle().value;
    // Without main-view icons a planet's children are drawn while the planet is (Shift shows
    // only what is near enough on its own).
    const bool iconsShown = g_Settings == nullptr || g_Settings->GetBool(kShowMainViewIconsSetting);
    if (!iconsShown && !WindowServices::IsModifierHeld()) {
        if (const IChild* child = entity->GetIChildPtr()) {
            Entity* body = child->GetParentOfKind(ParentKind::OrbitBody, true);
            // An entity that is its own orbit body is left out, as its own mesh was already
            // tested. The body's mesh is asked directly, so the planet toggle does not carry over
            // to its children.
            const IMesh* bodyMesh = body != nullptr && body != entity ? body->GetIMeshPtr() : nullptr;
            if (bodyMesh != nullptr && bodyMesh->IsMeshShown(cameraID)) result = true;
        }
    }
    if (const IBuildOverTime* build = entity->GetIBuildOverTimePtr()) {
        // This veto comes last on purpose: it also overrides the force toggle and the rule for a
        // planet's children.
        if (build->IsPendingHiddenFromActivePlayer()) result = false;
    }
    return result;
}

void VisibilitySystem::AddFleetOf(Entity* entity) {
    const IFleetMember* member = entity->GetIFleetMemberPtr();
    Entity* fleet = member != nullptr ? member->GetFleet() : nullptr;
    const IFleet* fleetPart = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
    // A fleet enters through its leader alone; a visible member that does not lead adds nothing.
    if (fleetPart == nullptr || fleetPart->GetLeader() != entity) return;
    // The leader can come by twice, once as a mesh and once as an icon, so the fleet is looked up
    // before it is added.
    if (!IsListed(fleetList, fleet)) fleetList.push_back(fleet);
}

void VisibilitySystem::Build(CameraController& controller, Galaxy& galaxy) {
    EntityList candidates;
    GatherCandidates(galaxy, candidates);
    BuildFrom(controller, candidates);
}

void VisibilitySystem::BuildFrom(CameraController& controller, const EntityList& candidates) {
    const bool empty = m_MeshList.empty() && m_NearPlanets.empty() && m_IconList.empty() && fleetList.empty();
    ZV_ASSERT_MSG(m_MeshList.size() == 0, u"m_MeshList.Size() == 0");
    ZV_ASSERT_MSG(m_NearPlanets.size() == 0, u"m_NearPlanets.Size() == 0");
    ZV_ASSERT_MSG(m_IconList.size() == 0, u"m_IconList.Size() == 0");
    ZV_ASSERT_MSG(fleetList.size() == 0, u"fleetList.Size() == 0");
    // A build on the lists of an unreleased frame would list entities twice.
    if (!empty) Release();

    // The first update comes before the distances, which are measured from the camera's eye.
    controller.Update();
    const GalaxyCamera* camera = controller.camera;
    const int c = m_CameraID;

    // Distances from the simulation positions.
    for (Entity* e : candidates) {
        IRender* render = e->GetIRenderPtr();
        const ISpatial* spatial = e->GetISpatialPtr();
        const float distance =
            camera != nullptr ? camera->GetVectorFromEye(spatial->basis.Pos).GetLength() : 0.0f;
        // Without a camera all distances are 0, and the icon sort below then keeps the candidates'
        // order.
        render->SetDistanceToCamera(c, distance);
        if (e->GetISquadPtr() != nullptr) render->GetVisibility(c).UpdateRenderBasis();
    }

    // Mesh visibility is settled for all candidates here, before the second controller update, and
    // the result is reused for the screen information at the end.
    EntityList meshes;
    for (Entity* e : candidates) {
        if (IsEntityMeshVisibleInCamera(e, c)) meshes.push_back(e);
    }
    // The zoom target may be neither a mesh nor a candidate, so its render basis is refreshed
    // separately before the controller runs again.
    if (Entity* target = controller.zoomFocusPosition.zoomTarget) {
        if (IRender* render = target->GetIRenderPtr()) render->GetVisibility(c).UpdateRenderBasis();
    }
    for (Entity* e : meshes) e->GetIRenderPtr()->GetVisibility(c).UpdateRenderBasis();
    controller.Update();
    for (Entity* e : meshes) {
        e->GetIRenderPtr()->MarkVisible(c);
        m_MeshList.push_back(e);
        AddFleetOf(e);
        // Near planets are picked from the meshes, so m_NearPlanets is a subset of m_MeshList in
        // the same order.
        if (e->GetIOrbitBodyPtr() != nullptr) m_NearPlanets.push_back(e);
    }

    // Icons: the entities whose icon part wants one or whose icon is still fading out,
    // farthest first; the wish is the target of the icon's fade.
    for (Entity* e : candidates) {
        IMainViewIcon* icon = e->GetIMainViewIconPtr();
        if (icon == nullptr) continue;
        const bool shown = !IsRenderSuppressed(e) && icon->IsIconVisible(c) && !IsUnstartedForeignStructure(e);
        FadeValue& fade = icon->GetVisibility(c).fade;
        // The fade is touched only when the wish changes, so an icon that stays wanted does not
        // get a new FadeIn each frame.
        if (shown && !fade.target) fade.FadeIn();
        if (!shown && fade.target) fade.FadeOut();
    }
    for (Entity* e : candidates) {
        IMainViewIcon* icon = e->GetIMainViewIconPtr();
        if (icon == nullptr) continue;
        const FadeValue& fade = icon->GetVisibility(c).fade;
        // An icon no longer wanted stays listed while it fades: at value 0.3 it is kept, at 0 it
        // drops out.
        if (!fade.target && !(fade.value > 0.0f)) continue;
        m_IconList.push_back(e);
        AddFleetOf(e);
    }
    for (Entity* e : m_IconList) e->GetIRenderPtr()->GetVisibility(c).UpdateRenderBasis();
    // Distances of 500, 900 and 500 give 900 first, then the two at 500 in candidate order. The
    // stable sort keeps equally distant icons from swapping places between frames. It uses the
    // distances stored at the start of the build.
    std::stable_sort(m_IconList.begin(), m_IconList.end(), [c](Entity* a, Entity* b) {
        return a->GetIRenderPtr()->GetVisibility(c).distanceToCamera >
               b->GetIRenderPtr()->GetVisibility(c).distanceToCamera;
    });
    // The last camera update has to precede UpdateScreenInfo, so that screen positions belong to
    // the final camera of this frame.
    controller.Update();

    for (Entity* e : meshes) e->GetIRenderPtr()->GetVisibility(c).UpdateScreenInfo();
    for (Entity* e : m_IconList) e->GetIRenderPtr()->GetVisibility(c).UpdateScreenInfo();
}

void VisibilitySystem::Release() {
    m_MeshList.clear();
    m_NearPlanets.clear();
    m_IconList.clear();
    fleetList.clear();
}

void VisibilitySystem::AppendDebugText(std::u16string& text, const Galaxy* gameGalaxy) const {
    // This counts the sensor system's raw list, so it can exceed what GatherCandidates keeps.
    const size_t potentials =
        gameGalaxy != nullptr ? static_cast<size_t>(gameGalaxy->m_SensorSystem.GetPotentiallyVisibleEntities().Size()) : 0;
    const struct {
        const Char* format;
        size_t count;
    } lines[] = {{u"# Potentials: %d\n", potentials},
                 {u"# Meshs: %d\n", m_MeshList.size()},
                 {u"# NearPlanets: %d\n", m_NearPlanets.size()},
                 {u"# Icons: %d\n", m_IconList.size()},
                 {u"# Fleets: %d\n", fleetList.size()}};
    for (const auto& line : lines) {
        FixedString<64> one;
        // The cast matters: %d expects an int, while the counts are size_t.
        one.Format(line.format, static_cast<int>(line.count));
        text += one.CStr();
    }
}

}  // namespace Zorv
