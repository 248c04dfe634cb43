/*
 * Keeps the hot-key groups as lists of plain entity pointers, filled by AddToHotKeyGroup or by a
 * load. The groups do not own their entities, so OnEntityReleased has to run for an entity that
 * goes away, or its pointers would dangle. A load runs in order: ReadContents, the resolving of
 * references, then DropMissingEntities.
 */
#include "game/core/user_interface.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"

namespace Zorv {

namespace {
UserInterface* g_UserInterface = nullptr;

bool CheckGroupIndex(int index) {
    ZV_ASSERT_MSG(index >= 0, u"i >= 0");
    ZV_ASSERT_MSG(index < UserInterface::kHotKeyGroupCount, u"i < MAX_SIZE");
    return index >= 0 && index < UserInterface::kHotKeyGroupCount;
}
}  // namespace

UserInterface* GetUserInterface() { return g_UserInterface; }
void SetUserInterface(UserInterface* userInterface) { g_UserInterface = userInterface; }

bool UserInterface::CanEnterHotKeyGroup(const Entity* entity) {
    if (entity == nullptr) return false;
    // Tested before the owner, so a planet or star may enter whoever owns it, or with no owner.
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
    // Shared by all calls with a bad index, so a reference can be returned in every case.
    static const EntityList kEmpty;
    return CheckGroupIndex(index) ? m_HotKeyGroups[index] : kEmpty;
}

void UserInterface::OnEntityReleased(const Entity* entity) {
    if (m_pEntityUnderCursor == entity) m_pEntityUnderCursor = nullptr;
    if (m_pEntityNearestCamera == entity) m_pEntityNearestCamera = nullptr;
    for (EntityList& group : m_HotKeyGroups) {
        for (auto it = group.Begin(); it != group.End(); ++it) {
            if (*it == entity) {
                group.Erase(it);
                // AddToHotKeyGroup lets an entity in once, so the search of this group can end
                // here; it also must end, as the loop would otherwise step an erased iterator.
                break;
            }
        }
    }
}

void UserInterface::ReadContents(Archive& archive) {
    for (EntityList& group : m_HotKeyGroups) {
        ArchivableEntityPtrList<EntityList> list(u"numEntities", &group);
        // All groups are stored under the same name and told apart by their order alone, so
        // reading and writing must walk them alike.
        archive.ReadObject(u"HotKeyGroup", list);
    }
}

void UserInterface::WriteContents(Archive& archive) {
    for (const EntityList& group : m_HotKeyGroups) {
        ArchivableEntityPtrList<EntityList> list(u"numEntities", &group);
        archive.WriteObject(u"HotKeyGroup", list);
    }
}

void UserInterface::DropMissingEntities() {
    for (EntityList& group : m_HotKeyGroups) {
        for (auto it = group.Begin(); it != group.End();) {
            if (*it == nullptr) {
                // Erase returns the entry after the removed one, so only the other branch
                // advances. There is no early exit, because several entries of one group may be
                // null.
                it = group.Erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace Zorv
