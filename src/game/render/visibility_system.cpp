#include "game/render/visibility_system.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/string/string_library.h"
#include "engine/window/window_services.h"
#include "game/debug/entity_debug_toggles.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_controller.h"
#include "game/render/galaxy_camera.h"

namespace Zorv {

namespace {

bool (*g_FrontEndScreenQuery)() = nullptr;

bool IsListed(const VisibilitySystem::EntityList& list, const Entity* entity) {
    return std::find(list.begin(), list.end(), entity) != list.end();
}

}  // namespace

void SetFrontEndScreenQuery(bool (*isScreenShown)()) { g_FrontEndScreenQuery = isScreenShown; }
bool IsFrontEndScreenShown() { return g_FrontEndScreenQuery != nullptr && g_FrontEndScreenQuery(); }

VisibilitySystem::~VisibilitySystem() {
    ZV_ASSERT_MSG(m_MeshList.size() == 0, u"m_MeshList.Size() == 0");
    ZV_ASSERT_MSG(m_NearPlanets.size() == 0, u"m_NearPlanets.Size() == 0");
    ZV_ASSERT_MSG(m_IconList.size() == 0, u"m_IconList.Size() == 0");
    ZV_ASSERT_MSG(fleetList.size() == 0, u"fleetList.Size() == 0");
}

void VisibilitySystem::GatherCandidates(const Galaxy& galaxy, EntityList& out) {
    out.clear();
    for (int type = 0; type < EntityType::Count; ++type) {
        for (Entity* entity : galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(type))) {
            if (entity != nullptr && entity->GetIRenderPtr() != nullptr && entity->GetISpatialPtr() != nullptr) {
                out.push_back(entity);
            }
        }
    }
}

bool VisibilitySystem::IsEntityMeshVisibleInCamera(Entity* entity, int cameraID) {
    if (entity == nullptr) return false;
    const IMesh* mesh = entity->GetIMeshPtr();
    const bool shown = entity->GetIRenderPtr() != nullptr && mesh != nullptr && mesh->IsMeshShown(cameraID);
    if (entity->GetIStarPtr() != nullptr) return shown || GetForceMeshVisibleStarToggle().value;
    if (entity->GetIPlanetPtr() != nullptr) {
        return shown || GetForceMeshVisiblePlanetToggle().value || IsFrontEndScreenShown();
    }
    if (mesh == nullptr) return false;
    return shown || GetForceMeshVisibleOtherToggle().value;
}

void VisibilitySystem::AddFleetOf(Entity* entity) {
    const IFleetMember* member = entity->GetIFleetMemberPtr();
    Entity* fleet = member != nullptr ? member->GetFleet() : nullptr;
    const IFleet* fleetPart = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
    if (fleetPart == nullptr || fleetPart->GetLeader() != entity) return;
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

    controller.Update();
    const GalaxyCamera* camera = controller.camera;
    const int c = m_CameraID;

    // Distances from the simulation positions.
    for (Entity* e : candidates) {
        IRender* render = e->GetIRenderPtr();
        const ISpatial* spatial = e->GetISpatialPtr();
        const float distance =
            camera != nullptr ? camera->GetVectorFromEye(spatial->basis.Pos).GetLength() : 0.0f;
        render->SetDistanceToCamera(c, distance);
        if (e->GetISquadPtr() != nullptr) render->GetVisibility(c).UpdateRenderBasis();
    }

    EntityList meshes;
    for (Entity* e : candidates) {
        if (IsEntityMeshVisibleInCamera(e, c)) meshes.push_back(e);
    }
    if (Entity* target = controller.zoomFocusPosition.zoomTarget) {
        if (IRender* render = target->GetIRenderPtr()) render->GetVisibility(c).UpdateRenderBasis();
    }
    for (Entity* e : meshes) e->GetIRenderPtr()->GetVisibility(c).UpdateRenderBasis();
    controller.Update();
    for (Entity* e : meshes) {
        e->GetIRenderPtr()->MarkVisible(c);
        m_MeshList.push_back(e);
        AddFleetOf(e);
        if (e->GetIOrbitBodyPtr() != nullptr) m_NearPlanets.push_back(e);
    }

    // Icons: the entities whose icon part wants one or whose icon is still fading out,
    // farthest first; the wish is the target of the icon's fade.
    for (Entity* e : candidates) {
        IMainViewIcon* icon = e->GetIMainViewIconPtr();
        if (icon == nullptr) continue;
        IMainViewIcon::Visibility& record = icon->GetVisibility(c);
        record.fade.target = icon->IsIconVisible(c);
        if (!record.fade.target && !(record.fade.value > 0.0f)) continue;
        m_IconList.push_back(e);
        AddFleetOf(e);
    }
    for (Entity* e : m_IconList) e->GetIRenderPtr()->GetVisibility(c).UpdateRenderBasis();
    std::stable_sort(m_IconList.begin(), m_IconList.end(), [c](Entity* a, Entity* b) {
        return a->GetIRenderPtr()->GetVisibility(c).distanceToCamera >
               b->GetIRenderPtr()->GetVisibility(c).distanceToCamera;
    });
    controller.Update();

    for (Entity* e : m_MeshList) e->GetIRenderPtr()->GetVisibility(c).UpdateScreenSpaceInfo();
    for (Entity* e : m_IconList) e->GetIRenderPtr()->GetVisibility(c).UpdateScreenSpaceInfo();
}

void VisibilitySystem::Release() {
    m_MeshList.clear();
    m_NearPlanets.clear();
    m_IconList.clear();
    fleetList.clear();
}

void VisibilitySystem::AppendDebugText(std::u16string& text, const Galaxy* gameGalaxy) const {
    EntityList candidates;
    if (gameGalaxy != nullptr) GatherCandidates(*gameGalaxy, candidates);
    const struct {
        const Char* format;
        size_t count;
    } lines[] = {{u"# Potentials: %d\n", candidates.size()},
                 {u"# Meshs: %d\n", m_MeshList.size()},
                 {u"# NearPlanets: %d\n", m_NearPlanets.size()},
                 {u"# Icons: %d\n", m_IconList.size()},
                 {u"# Fleets: %d\n", fleetList.size()}};
    for (const auto& line : lines) {
        FixedString<64> one;
        one.Format(line.format, static_cast<int>(line.count));
        text += one.CStr();
    }
}

}  // namespace Zorv
