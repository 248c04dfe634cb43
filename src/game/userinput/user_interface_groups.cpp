// The hot-key groups' operations, the one operation that makes a list of entities the
// selection, and the camera focus they use.
#include "engine/debug/assert.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/render/camera_system.h"
#include "game/userinput/group_selection.h"
#include "game/userinput/selection.h"

namespace Zorv {

namespace {

bool CheckGroupIndex(int index) {
    ZV_ASSERT_MSG(index >= 0, u"i >= 0");
    ZV_ASSERT_MSG(index < UserInterface::kHotKeyGroupCount, u"i < MAX_SIZE");
    return index >= 0 && index < UserInterface::kHotKeyGroupCount;
}

// Owned by the active player of the entity's own galaxy.
bool IsActivePlayersEntity(const Entity* entity) {
    const Galaxy* galaxy = entity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    if (players == nullptr || players->GetActivePlayerIndex() < 0) return false;
    return entity->GetIPlayerOwnedPtr() != nullptr &&
           IPlayerOwned::GetEntityPlayerOwnerIndex(entity) == players->GetActivePlayerIndex();
}

}  // namespace

void UserInterface::MapHotKeyGroup(int index) {
    if (!CheckGroupIndex(index)) return;
    m_HotKeyGroups[index].Clear();
    for (Entity* entity : g_Selection.GetSelectedEntities()) AddToHotKeyGroup(index, entity);
}

void UserInterface::SelectHotKeyGroup(int index) {
    if (!CheckGroupIndex(index)) return;
    // A copy: the selection's changes may reach the group (a released entity).
    const EntityList group = m_HotKeyGroups[index];
    SelectEntities(group, false);
}

void UserInterface::SelectEntities(const EntityList& entities, bool useGroupFilter) {
    Selection& selection = g_Selection;
    EntityList alreadySelected;
    for (Entity* entity : selection.GetSelectedEntities()) {
        if (entities.Contains(entity)) alreadySelected.PushBack(entity);
    }
    // Once some of the list are selected, the next kind below the lowest of them; when that
    // is the list's lowest kind already, the cycle starts from the top again.
    int limit = -1;
    if (!alreadySelected.IsEmpty() &&
        GroupSelection::GetLowestGroupType(alreadySelected) != GroupSelection::GetLowestGroupType(entities)) {
        limit = GroupSelection::GetLowestGroupType(alreadySelected);
    }
    GroupSelection taken;
    for (Entity* entity : entities) {
        if (useGroupFilter) {
            taken.AddEntity(entity, limit);
        } else if (entity != nullptr && !taken.entities.Contains(entity)) {
            taken.entities.PushBack(entity);
        }
    }
    if (selection.IsShiftHeld()) {
        const EntityList toggled = taken.entities;
        for (Entity* entity : toggled) {
            if (selection.IsSelected(entity)) {
                selection.RemoveEntity(entity);
            } else {
                selection.AddEntity(entity);
            }
        }
        return;
    }
    if (!taken.entities.IsEmpty() && taken.entities.Size() == selection.GetSelectedEntities().Size()) {
        bool allSelected = true;
        for (const Entity* entity : taken.entities) allSelected = allSelected && selection.IsSelected(entity);
        if (allSelected) {
            Entity* focus = selection.GetSubSelectedEntity();
            if (focus == nullptr) focus = *selection.GetSelectedEntities().Begin();
            FocusCameraOnEntity(0, focus, false, false, 0.0f);
            return;
        }
    }
    const EntityList toSelect = taken.entities;
    selection.SelectOnly(nullptr);
    for (Entity* entity : toSelect) {
        if (!selection.IsSelected(entity)) selection.AddEntity(entity);
    }
}

bool UserInterface::CanFocusCameraOnEntity(const Entity* entity) {
    if (entity == nullptr) return false;
    if (entity->GetIUserInterfacePtr() == nullptr && entity->GetIDebrisPtr() == nullptr) return false;
    if (const Galaxy* galaxy = entity->GetGalaxy();
        galaxy != nullptr && galaxy->m_SensorSystem.GetPotentiallyVisibleEntities().Contains(const_cast<Entity*>(entity))) {
        return true;
    }
    return IsActivePlayersEntity(entity);
}

void UserInterface::FocusCameraOnEntity(int cameraIndex, Entity* entity, bool animate, bool useZoomDistance,
                                        float zoomDistance) {
    if (!CanFocusCameraOnEntity(entity)) return;
    ZV_ASSERT_MSG(g_CameraSystem.IsCameraEnabled(cameraIndex), u"IsCameraEnabled(cameraID)");
    // One camera: index 0.
    ZV_ASSERT_MSG(cameraIndex >= 0, u"i >= 0");
    ZV_ASSERT_MSG(cameraIndex < 1, u"i < MAX_SIZE");
    if (cameraIndex != 0) return;
    CameraController& controller = g_CameraSystem.GetCameraController(cameraIndex);
    controller.FocusOnEntity(entity, animate, useZoomDistance, zoomDistance);
    controller.Update();
    // After the jump the icons that were fading out vanish at once instead of fading on.
    g_CameraSystem.GetMainViewIconSystem(cameraIndex).ResetFadingIcons();
}

}  // namespace Zorv
