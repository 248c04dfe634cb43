/*
 * Keeps the installed user interface and its plain entity pointers in step with a game whose
 * entities come and go. The frame's Update empties the main view's cursor entities before its
 * other steps, and picking fills them again later. The hot-key groups outlast the frame, so
 * OnEntityReleased has to run for an entity that goes away, or its pointer would stay behind.
 * Loading takes a fixed order: ReadContents into empty groups, then resolving the identifiers,
 * then DropMissingEntities.
 */
#include "game/userinput/user_interface.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/galaxy/galaxy.h"
#include "game/render/move_to_renderer.h"
#include "game/window/support/hud.h"

namespace Zorv {

namespace {
// Not owned here: installing another object or null deletes nothing.
UserInterface* g_UserInterface = nullptr;

bool CheckGroupIndex(int index) {
    ZV_ASSERT_MSG(index >= 0, u"i >= 0");
    ZV_ASSERT_MSG(index < UserInterface::kHotKeyGroupCount, u"i < MAX_SIZE");
    // The range is tested again because the asserts only report; callers rely on the result to
    // stay inside the array.
    return index >= 0 && index < UserInterface::kHotKeyGroupCount;
}
}  // namespace

UserInterface* GetUserInterface() { return g_UserInterface; }
void SetUserInterface(UserInterface* userInterface) {
    g_UserInterface = userInterface;
    const IMoveToViewQueries* ours = GetUserInterfaceMoveToQueries();
    const IMoveToViewQueries* installed = MoveToRenderer::GetViewQueries();
    // Answers installed by someone else are neither replaced nor removed. Swapping one user
    // interface for another needs no change, since ours ask whichever is installed.
    if (userInterface != nullptr && installed == nullptr) {
        MoveToRenderer::SetViewQueries(ours);
    } else if (userInterface == nullptr && installed == ours) {
        MoveToRenderer::SetViewQueries(nullptr);
    }
}

bool UserInterface::CanEnterHotKeyGroup(const Entity* entity) {
    if (entity == nullptr) return false;
    if (entity->GetIOrbitBodyPtr() != nullptr) return true;
    const Entity* owner = GetPlayerOwner(entity);
    const IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
    return player != nullptr && player->IsActivePlayer();
}

void UserInterface::AddToHotKeyGroup(int index, Entity* entity) {
    if (!CheckGroupIndex(index) || !CanEnterHotKeyGroup(entity)) return;
    EntityList& group = m_HotKeyGroups[index];
    for (const Entity* member : group) {
        if (member == entity) return;
    }
    group.PushBack(entity);
}

const UserInterface::EntityList& UserInterface::GetHotKeyGroup(int index) const {
    // Shared by every bad index, so the returned reference stays valid after the call.
    static const EntityList kEmpty;
    return CheckGroupIndex(index) ? m_HotKeyGroups[index] : kEmpty;
}

UserInterface::UserInterface() {
    for (int i = 0; i < 3; ++i) m_ButtonDownPositions[i] = Point{0, 0};
}

UserInterface::~UserInterface() {
    // Nothing is cleared here. Update empties only the first and fourth of these pointers, so the
    // other two must be null by other means before destruction.
    ZV_ASSERT_MSG(m_pEntityUnderCursor == nullptr, u"m_pEntityUnderCursor == NULL");
    ZV_ASSERT_MSG(m_pEntityUnderCursorDown == nullptr, u"m_pEntityUnderCursorDown == NULL");
    ZV_ASSERT_MSG(m_pEntityUnderCursorForHUD == nullptr, u"m_pEntityUnderCursorForHUD == NULL");
    ZV_ASSERT_MSG(m_pEntityUnderCursorForZoomToCursor == nullptr, u"m_pEntityUnderCursorForZoomToCursor == NULL");
    ZV_ASSERT_MSG(bandBoxedEntities.entities.Size() == 0, u"bandBoxedEntities.GetEntities().Size() == 0");
}

void UserInterface::Update() {
    // The steps below therefore see no main-view entity; during them GetEntityUnderCursor falls
    // back to the heads-up display's, which is kept.
    m_pEntityUnderCursor = nullptr;
    m_pEntityUnderCursorForZoomToCursor = nullptr;
    if (g_HUD == nullptr || !g_HUD->IsKeyboardCaptured()) UpdateCameraKeys();
    UpdateBandBoxedEntities();
    UpdateCameraFocus();
    UpdateSelectionMarks();
    UpdateGridCursor();
}

Entity* UserInterface::GetEntityUnderCursor() const {
    if (m_pEntityUnderCursor == nullptr) return m_pEntityUnderCursorForHUD;
    const IResourceAsteroid* asteroid = m_pEntityUnderCursor->GetIResourceAsteroidPtr();
    Entity* extractor = asteroid != nullptr ? asteroid->extractor : nullptr;
    if (extractor == nullptr) return m_pEntityUnderCursor;
    const IBuildOverTime* build = extractor->GetIBuildOverTimePtr();
    // An extractor without a build part counts as built. With one, progress 0.25 gives the
    // extractor, while progress 0 gives it only if the pending build is visible, else the
    // asteroid.
    if (build == nullptr || build->prevConstructionPerc > 0.0f) return extractor;
    return build->IsPendingVisibleToActivePlayer() ? extractor : m_pEntityUnderCursor;
}

Entity* UserInterface::GetRepresentativeEntity(Entity* entity) {
    if (entity == nullptr) return nullptr;
    if (const IPipCloud* cloud = entity->GetIPipCloudPtr()) {
        Galaxy::EntityList sorted;
        cloud->GetSortedEntities(sorted);
        return sorted.IsEmpty() ? nullptr : *sorted.Begin();
    }
    if (const IFleet* fleet = entity->GetIFleetPtr()) return fleet->GetLeader();
    return entity;
}

void UserInterface::OnEntityReleased(const Entity* entity) {
    // Without the null test, a null argument would match an action with an empty pointer and
    // cancel it.
    if (entity != nullptr &&
        (m_PendingCursorAction.m_pAbilityUser == entity || m_PendingCursorAction.m_pPlanet == entity)) {
        m_PendingCursorAction = PendingCursorAction();
    }
    for (Entity** field : {&m_pEntityUnderCursor, &m_pEntityUnderCursorDown, &m_pEntityUnderCursorForHUD,
                           &m_pEntityUnderCursorForZoomToCursor, &m_pEntityNearestCursor, &m_pEntityNearestCamera}) {
        if (*field == entity) *field = nullptr;
    }
    bandBoxedEntities.entities.RemoveIfPresent(const_cast<Entity*>(entity));
    for (EntityList& group : m_HotKeyGroups) {
        for (auto it = group.Begin(); it != group.End(); ++it) {
            if (*it == entity) {
                // The erased iterator must not be advanced, and a group holds an entity only once,
                // so the search ends here.
                group.Erase(it);
                break;
            }
        }
    }
}

void UserInterface::ReadContents(Archive& archive) {
    for (EntityList& group : m_HotKeyGroups) {
        ArchivableEntityPtrList<EntityList> list(u"numEntities", &group);
        archive.ReadObject(u"HotKeyGroup", list);
    }
}

void UserInterface::WriteContents(Archive& archive) {
    // Empty groups are written too, because reading matches groups by position alone.
    for (const EntityList& group : m_HotKeyGroups) {
        ArchivableEntityPtrList<EntityList> list(u"numEntities", &group);
        archive.WriteObject(u"HotKeyGroup", list);
    }
}

void UserInterface::DropMissingEntities() {
    for (EntityList& group : m_HotKeyGroups) {
        // The entries accepted so far: A, null, B, A becomes A, B, with the order unchanged.
        EntityList kept;
        for (auto it = group.Begin(); it != group.End();) {
            // A file may name an entity twice in one group: the first entry stays.
            if (*it == nullptr || kept.Contains(*it)) {
                it = group.Erase(it);
            } else {
                kept.PushBack(*it);
                ++it;
            }
        }
    }
}

}  // namespace Zorv
