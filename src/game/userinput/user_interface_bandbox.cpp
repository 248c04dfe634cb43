// The band box the player drags across the main view with the left button, the entities inside
// it each frame, and the selected and band-boxed marks the renderer reads.
#include <algorithm>

#include "engine/time/time_system.h"
#include "engine/debug/assert.h"
#include "engine/window/window_services.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"

namespace Zorv {

namespace {
// A drag this size or smaller on either axis is no band box.
constexpr int kMinBandBoxSize = 2;

float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f; }
}  // namespace

// Call it only while m_IsBandBoxOn is set, as the assertion demands; m_ButtonDownPositions[0] is
// the corner where the left button went down. The drag can run in either direction, so min and max
// sort the edges and left never exceeds right, nor top bottom. A press at (300, 200) with the
// cursor at (120, 260) gives left 120, top 200, right 300, bottom 260.
void UserInterface::GetBandBoxArea(Rectangle& area) const {
    ZV_ASSERT_MSG(m_IsBandBoxOn, u"m_IsBandBoxOn");
    const Point start = m_ButtonDownPositions[0];
    const Point cursor = WindowServices::GetCursorPosition();
    area.left = std::min(start.x, cursor.x);
    area.top = std::min(start.y, cursor.y);
    area.right = std::max(start.x, cursor.x);
    area.bottom = std::max(start.y, cursor.y);
}

// The flag is tested first because GetBandBoxArea asserts it. Both axes must pass the limit: a
// drag of 40 by 2 pixels is still no box, while 3 by 3 is one.
bool UserInterface::IsBandBoxActive() const {
    if (!m_IsBandBoxOn) return false;
    Rectangle area;
    GetBandBoxArea(area);
    return area.right - area.left > kMinBandBoxSize && area.bottom - area.top > kMinBandBoxSize;
}

// Rebuilds the list from empty on each call, so a box that has ended or is still too small leaves
// no entity behind. Rendered meshes are matched by one screen point, main view icons by an overlap
// of their area with the box.
void UserInterface::UpdateBandBoxedEntities() {
    bandBoxedEntities.entities.Clear();
    if (!IsBandBoxActive()) return;
    Rectangle area;
    GetBandBoxArea(area);
    const VisibilitySystem::EntityList rendered = g_CameraSystem.GetVisibilitySystem(0).m_MeshList;
    for (Entity* entity : rendered) {
        const IUserInterface* part = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
        const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
        if (part == nullptr || render == nullptr) continue;
        const RenderVisibility& visibility = render->GetVisibility(0);
        // Without valid screen information, screenX and screenY can't be used for the point test.
        if (!visibility.IsScreenSpaceInfoValid()) continue;
        if (!area.Contains(Point{visibility.screenX, visibility.screenY})) continue;
        if (part->CanBeBandBoxed(entity)) bandBoxedEntities.AddEntity(entity, -1);
    }
    const std::vector<MainViewIcon> icons = g_CameraSystem.GetMainViewIconSystem(0).GetIcons();
    for (const MainViewIcon& icon : icons) {
        Entity* entity = icon.entity;
        if (entity == nullptr || !icon.area.Intersects(area)) continue;
        // A group's icon never takes part: its members have icons of their own.
        if (entity->GetIFleetPtr() != nullptr || entity->GetIPipCloudPtr() != nullptr) continue;
        const IUserInterface* part = entity->GetIUserInterfacePtr();
        if (part != nullptr && part->CanBeBandBoxed(entity)) bandBoxedEntities.AddEntity(entity, -1);
    }
}

void UserInterface::UpdateSelectionMarks() {
    const Selection::EntityList& selected = g_Selection.GetSelectedEntities();
    // Without a galaxy an empty visible list is passed, so the flags are still refreshed from the
    // selection and the band box.
    if (const Galaxy* galaxy = UserActionSupport::GetGalaxy()) {
        IUserInterface::RefreshSelectionFlags(selected, bandBoxedEntities.entities,
                                              galaxy->m_SensorSystem.GetPotentiallyVisibleEntities(), Now());
    } else {
        IUserInterface::RefreshSelectionFlags(selected, bandBoxedEntities.entities, Selection::EntityList(), Now());
    }
}

}  // namespace Zorv
