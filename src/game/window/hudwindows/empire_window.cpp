#include "game/window/hudwindows/empire_window.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {

namespace {
EmpireWindow* g_EmpireWindow = nullptr;
}  // namespace

EmpireWindow* GetEmpireWindow() { return g_EmpireWindow; }
void SetEmpireWindow(EmpireWindow* window) { g_EmpireWindow = window; }

EmpireWindow::~EmpireWindow() {
    ZV_ASSERT_MSG(pinnedEntities.Size() == 0, u"pinnedEntities.Size() == 0");
    // The parts of entities that outlive the window keep no pin that no list holds.
    for (Entity* entity : pinnedEntities) {
        if (IEmpireWindow* part = entity->GetIEmpireWindowPtr()) part->isPinned = false;
    }
    if (g_EmpireWindow == this) g_EmpireWindow = nullptr;
}

void EmpireWindow::SetEntityPinned(Entity* entity, bool pinned) {
    IEmpireWindow* part = entity != nullptr ? entity->GetIEmpireWindowPtr() : nullptr;
    ZV_ASSERT_MSG(part != nullptr, u"entity->GetIEmpireWindowPtr() != 0");
    if (part == nullptr || part->isPinned == pinned) return;
    if (part->isPinned) pinnedEntities.RemoveIfPresent(entity);
    part->isPinned = pinned;
    if (pinned) {
        const bool listed = pinnedEntities.Contains(entity);
        ZV_ASSERT_MSG(!listed, u"pinnedEntities.Find(entity) == pinnedEntities.ConstEnd()");
        if (!listed) pinnedEntities.PushBack(entity);
    }
}

void EmpireWindow::OnEntityReleased(Entity* entity) {
    if (entity == nullptr || entity->GetIEmpireWindowPtr() == nullptr) return;
    SetEntityPinned(entity, false);
}

void EmpireWindow::ReadContents(Archive& archive) {
    // The list is rebuilt from the file: the pins held now go first.
    for (Entity* entity : pinnedEntities) {
        if (IEmpireWindow* part = entity != nullptr ? entity->GetIEmpireWindowPtr() : nullptr) part->isPinned = false;
    }
    pinnedEntities.Clear();
    EntityList* list = &pinnedEntities;
    ArchivableEntityPtrList<EntityList> entries(u"pinnedEntities", list);
    entries.ReadContents(archive);
    EntityArchive::AddResolvedStep([list] {
        for (auto it = list->Begin(); it != list->End();) {
            IEmpireWindow* part = *it != nullptr ? (*it)->GetIEmpireWindowPtr() : nullptr;
            ZV_ASSERT_MSG(part != nullptr, u"entity->GetIEmpireWindowPtr() != 0");
            if (part == nullptr || part->isPinned) {
                it = list->Erase(it);
                continue;
            }
            part->isPinned = true;
            ++it;
        }
    });
}

void EmpireWindow::SkipContents(Archive& archive) {
    const int count = ReadReferenceCount(archive, u"pinnedEntities");
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        int id = -1;
        archive.ReadInt(u"id", id);
    }
}

void EmpireWindow::WriteContents(Archive& archive) {
    const EntityList none;
    ArchivableEntityPtrList<EntityList> entries(u"pinnedEntities", g_ArchiveUserInterfaceState ? &pinnedEntities : &none);
    entries.WriteContents(archive);
}

bool EmpireWindow::IsAutoPinOn(int setting) { return g_Settings != nullptr && g_Settings->GetBool(setting); }

}  // namespace Zorv
