#include "game/render/main_view_icon_system.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/render.h"
#include "game/render/render_scene.h"
#include "game/render/visibility_system.h"

namespace Zorv {

namespace {

// One flag for every icon system, never re-armed.
bool g_IconsExceededReported = false;

}  // namespace

MainViewIconSystem::~MainViewIconSystem() { ZV_ASSERT_MSG(m_Icons.size() == 0, u"m_Icons.Size() == 0"); }

void MainViewIconSystem::Build(VisibilitySystem& visibility) {
    ZV_ASSERT_MSG(m_Icons.size() == 0, u"m_Icons.Size() == 0");
    const int c = m_CameraID;
    for (Entity* entity : visibility.m_IconList) {
        IMainViewIcon* icon = entity->GetIMainViewIconPtr();
        IRender* render = entity->GetIRenderPtr();
        if (icon == nullptr || render == nullptr) continue;
        const RenderVisibility& record = render->GetVisibility(c);
        if (!record.IsScreenSpaceInfoValid()) continue;
        icon->AddIconToCamera(c, Point{record.screenX, record.screenY}, record.screenDepth);
    }
    for (Entity* fleet : visibility.fleetList) {
        if (IMainViewIcon* icon = fleet->GetIMainViewIconPtr()) icon->AddIconToCamera(c, Point{0, 0}, 0.0f);
    }
    m_NearFocusAlpha = 1.0f;
    m_FarFocusAlpha = 1.0f;
}

void MainViewIconSystem::AddIcon(Entity* entity, const Rectangle& area, float depth, float angle, float alpha,
                                 int isSolarSystemIcon) {
    if (static_cast<int>(m_Icons.size()) >= kMaxIcons - 1) {
        if (!g_IconsExceededReported) {
            g_IconsExceededReported = true;
            ZV_LOG(kIconsExceededWarning);
        }
        return;
    }
    if (IMainViewIcon* icon = entity != nullptr ? entity->GetIMainViewIconPtr() : nullptr) {
        IMainViewIcon::Visibility& record = icon->GetVisibility(m_CameraID);
        record.cameraId = m_CameraID;
        record.frameStamp = g_RenderScene != nullptr ? g_RenderScene->GetCameraFrameStamp(m_CameraID) : -1;
    }
    MainViewIcon added;
    added.entity = entity;
    added.area = area;
    added.depth = depth;
    added.angle = angle;
    added.alpha = alpha;
    added.isSolarSystemIcon = isSolarSystemIcon;
    m_Icons.push_back(added);
}

void MainViewIconSystem::Reset() {
    m_Icons.clear();
    m_NearFocusAlpha = 1.0f;
    m_FarFocusAlpha = 1.0f;
    m_FocusOrbitBody = nullptr;
}

}  // namespace Zorv
