/*
 * Changes the list of selected entities and the sub-selected entity together; AddEntity,
 * RemoveEntity, SelectOnly and CycleSubSelected then call OnSelectionChanged, which refreshes the
 * user action system first and the display after it. Adding a fighter adds its squad and removing
 * a squad removes its fighters, both through nested calls, so one call may refresh several times.
 * Reading a saved selection takes two stages: the references are collected at once, and the list
 * is rebuilt in a step run after they resolve.
 */
#include "game/userinput/selection.h"

#include <vector>

#include "engine/debug/assert.h"
#include "engine/directx/direct_input.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_orderings.h"
#include "game/entity/support/entity_queries.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/player/player_system.h"
#include "game/userinput/selection_display.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"

namespace Zorv {

Selection g_Selection;

namespace {

ISelectionDisplay* g_SelectionDisplay = nullptr;

constexpr int kTutorialEventSelected = 9;
constexpr int kTutorialEventCycledSubSelection = 24;

// Gives -1 when the entity, its galaxy or the player system is missing.
int GetActivePlayerIndex(const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

bool CanBeSelected(const Entity* entity) {
    const IUserInterface* part = entity->GetIUserInterfacePtr();
    return part != nullptr && part->CanBeSelected(entity);
}

}  // namespace

ISelectionDisplay* GetSelectionDisplay() { return g_SelectionDisplay; }
void SetSelectionDisplay(ISelectionDisplay* display) { g_SelectionDisplay = display; }

Selection::~Selection() {
    ZV_ASSERT_MSG(m_SelectedEntities.Size() == 0, u"m_SelectedEntities.Size() == 0");
    ZV_ASSERT_MSG(m_pSubSelectedEntity == nullptr, u"m_pSubSelectedEntity == NULL");
    ZV_ASSERT_MSG(m_pLastSubSelectedEntity == nullptr, u"m_pLastSubSelectedEntity == NULL");
}

// The last sub-selected entity changes only when there is a current one to replace, so a step
// through null does not lose it: A, then null, then B leaves A as the last.
void Selection::SetSubSelected(Entity* entity) {
    if (m_pSubSelectedEntity != nullptr) m_pLastSubSelectedEntity = m_pSubSelectedEntity;
    m_pSubSelectedEntity = entity;
}

void Selection::SortList() {
    EntityDisplayOrder order;
    order.planetsByOwnerOnly = false;
    m_SelectedEntities.Sort(order);
}

void Selection::OnSelectionChanged() {
    if (g_UserActionSystem != nullptr) g_UserActionSystem->ValidateActionStates();
    ISelectionDisplay* display = GetSelectionDisplay();
    if (display == nullptr) return;
    display->RebuildActionGrid();
    // The pages and the grid were just rebuilt with the change-name window still showing, so both
    // are rebuilt once more after it closes.
    if (display->CloseChangeNameWindow()) {
        if (g_UserActionSystem != nullptr) g_UserActionSystem->ValidateActionStates();
        display->RebuildActionGrid();
    }
    display->RequestEmpireWindowRebuild();
}

void Selection::AddEntity(Entity* entity) {
    ZV_ASSERT_MSG(entity != nullptr, u"pEntity != NULL");
    if (entity == nullptr || m_SelectedEntities.Contains(entity)) return;
    if (!CanBeSelected(entity)) return;
    m_SelectedEntities.PushBack(entity);
    if (m_pSubSelectedEntity == nullptr) m_pSubSelectedEntity = entity;
    if (m_SelectedEntities.Size() > 1) SortList();
    // A size of 1 after the insertion means the selection was empty before, so adding five ships
    // one by one plays one sound at most, and that only for an entity of the active player.
    if (m_SelectedEntities.Size() == 1) {
        IUnitSound* sound = entity->GetIUnitSoundPtr();
        if (sound != nullptr && GetPlayerOwnerIndex(entity) == GetActivePlayerIndex(entity)) {
            sound->PlayUnitSound(UnitSoundType::ONSELECTED);
        }
    }
    OnSelectionChanged();
    if (const IFighter* fighter = entity->GetIFighterPtr()) {
        Entity* squad = fighter->squad;
        // A squad already selected leaves the sub-selection where it is. A new one may still be
        // refused as not selectable, hence the look into the list before it becomes sub-selected.
        if (squad != nullptr && !IsSelected(squad)) {
            AddEntity(squad);
            if (m_SelectedEntities.Contains(squad)) SetSubSelected(squad);
        }
    }
    if (Galaxy* galaxy = entity->GetGalaxy()) {
        const EntityDef* def = entity->GetDef();
        galaxy->GetTutorial().NotifyEvent(kTutorialEventSelected, def != nullptr ? def->name : EntityDefName(),
                                          GetPlayerOwnerIndex(entity));
    }
}

void Selection::RemoveEntity(Entity* entity) {
    auto it = m_SelectedEntities.Find(entity);
    if (it == m_SelectedEntities.End()) return;
    // The squad is erased before its fighters go: a nested call that removes the sub-selected
    // fighter passes the sub-selection to the first entity left, which must not be this squad.
    m_SelectedEntities.Erase(it);
    if (const ISquad* squad = entity != nullptr ? entity->GetISquadPtr() : nullptr) {
        // A copy: removing a fighter may change the squad's own list.
        const List<Entity*> fighters = squad->fighters;
        for (Entity* fighter : fighters) RemoveEntity(fighter);
    }
    if (entity == m_pSubSelectedEntity) {
        // Going through SetSubSelected records the removed entity as the last sub-selected one;
        // OnEntityRemoved relies on this order when it clears that record.
        SetSubSelected(nullptr);
        if (!m_SelectedEntities.IsEmpty()) m_pSubSelectedEntity = *m_SelectedEntities.Begin();
    }
    OnSelectionChanged();
}

void Selection::SelectOnly(Entity* entity) {
    m_SelectedEntities.Clear();
    // AddEntity fills the sub-selection only while it is null, so the old one has to go first or
    // it would outlive the emptied list.
    if (m_pSubSelectedEntity != nullptr) SetSubSelected(nullptr);
    if (entity != nullptr) AddEntity(entity);
    // AddEntity refreshes only when it takes the entity; this call covers a null or refused one,
    // which leaves the selection empty.
    OnSelectionChanged();
}

bool Selection::IsSelected(const Entity* entity) const {
    if (m_pSubSelectedEntity == nullptr) return false;
    for (const Entity* selected : m_SelectedEntities) {
        if (selected == entity) return true;
    }
    return false;
}

bool Selection::IsShiftHeld() const { return g_DirectInput.IsShiftDown(); }

// Reads the pending cursor action straight from the user interface, while SetPendingActionState
// goes through the user action system. Without a user interface the state is None.
int Selection::GetPendingActionState() const {
    const UserInterface* userInterface = GetUserInterface();
    return userInterface != nullptr ? userInterface->m_PendingCursorAction.m_State : PendingCursorActionState::None;
}

void Selection::SetPendingActionState(int state) {
    if (g_UserActionSystem != nullptr) g_UserActionSystem->SetPendingActionState(state);
}

void Selection::ApplyPendingActionTo(Entity*) { SetPendingActionState(PendingCursorActionState::None); }

void Selection::RefreshIfSelected(Entity* entity) {
    if (HasSelectedFlag(entity)) OnSelectionChanged();
}

void Selection::CycleSubSelected(bool forward) {
    const ISelectionDisplay* display = GetSelectionDisplay();
    std::vector<Entity*> candidates;
    for (Entity* entity : m_SelectedEntities) {
        if (display != nullptr && entity->GetIEmpireWindowPtr() != nullptr && display->IsFoldedInStackedRow(entity)) {
            continue;
        }
        candidates.push_back(entity);
    }
    // The galaxy of the selection, else the running game's: the tutorial hears of every
    // cycle, also of one with nothing to cycle through.
    Galaxy* galaxy = m_SelectedEntities.IsEmpty() ? nullptr : (*m_SelectedEntities.Begin())->GetGalaxy();
    if (galaxy == nullptr) galaxy = UserActionSupport::GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    // The neighbour among the candidates that pass the filter; null when none passes.
    auto neighbour = [&](bool ownedOnly) -> Entity* {
        std::vector<Entity*> pool;
        for (Entity* entity : candidates) {
            // Without an active player the owned pool stays empty, so an owner index that is also
            // -1 does not count as the player's own.
            if (!ownedOnly || (active != -1 && GetPlayerOwnerIndex(entity) == active)) pool.push_back(entity);
        }
        if (pool.empty()) return nullptr;
        // Stays -1 when the sub-selected entity is null or was filtered out of the pool; the step
        // then starts at the front going forward and at the back going backward.
        int at = -1;
        for (int i = 0; i < static_cast<int>(pool.size()); ++i) {
            if (pool[i] == m_pSubSelectedEntity) at = i;
        }
        // Both directions wrap. In a pool of A, B, C, forward from C (at is 2, and 3 reaches the
        // size) gives A, and backward from A (at is 0) gives C.
        if (forward) return at == -1 || at + 1 >= static_cast<int>(pool.size()) ? pool.front() : pool[at + 1];
        return at <= 0 ? pool.back() : pool[at - 1];
    };
    // Entities of other players are tried only when no candidate belongs to the active player. If
    // there are no candidates at all, the result is null and the sub-selection is cleared.
    Entity* result = neighbour(true);
    if (result == nullptr) result = neighbour(false);
    SetSubSelected(result);
    if (galaxy != nullptr) galaxy->GetTutorial().MarkHappenedWithValue(kTutorialEventCycledSubSelection, active);
    OnSelectionChanged();
}

void Selection::OnEntityRemoved(Entity* entity) {
    if (m_SelectedEntities.Contains(entity)) RemoveEntity(entity);
    // Must follow RemoveEntity, which may just have moved this entity into the last sub-selected
    // pointer; tested earlier, the pointer would go on naming an entity that has left the galaxy.
    if (m_pLastSubSelectedEntity == entity) m_pLastSubSelectedEntity = nullptr;
}

void Selection::ReadContents(Archive& archive) {
    m_SelectedEntities.Clear();
    m_pSubSelectedEntity = nullptr;
    // The saved identifiers go into a list of their own: it becomes the selection only once
    // they resolve, so a read that ends early leaves the selection empty.
    m_PendingRead.Clear();
    m_pPendingSubSelected = nullptr;
    ArchivableEntityPtrList<EntityList> list(u"SelectedEntities", &m_PendingRead);
    list.ReadContents(archive);
    ArchivableEntityPtr sub(u"SubSelectedEntity", &m_pPendingSubSelected);
    sub.ReadContents(archive);
    // The step runs after this method has returned, so the list and the pointer being resolved are
    // members; locals would be gone by then.
    EntityArchive::AddResolvedStep([this] {
        m_SelectedEntities.Clear();
        for (Entity* entity : m_PendingRead) {
            if (entity != nullptr && !m_SelectedEntities.Contains(entity)) m_SelectedEntities.PushBack(entity);
        }
        m_PendingRead.Clear();
        if (m_SelectedEntities.Size() > 1) SortList();
        // Null entries were dropped above, so an unresolved sub-selected reference is not found in
        // the list and becomes null.
        m_pSubSelectedEntity = m_SelectedEntities.Contains(m_pPendingSubSelected) ? m_pPendingSubSelected : nullptr;
        m_pPendingSubSelected = nullptr;
    });
}

void Selection::WriteContents(Archive& archive) {
    if (EntityArchive::IsUserInterfaceStateSaved()) {
        ArchivableEntityPtrList<EntityList> list(u"SelectedEntities", &static_cast<const EntityList&>(m_SelectedEntities));
        list.WriteContents(archive);
        const Entity* const sub = m_pSubSelectedEntity;
        ArchivableEntityPtr entity(u"SubSelectedEntity", &sub);
        entity.WriteContents(archive);
    } else {
        // Both names are written here too, because ReadContents asks for them in this order
        // whether or not the selection was saved.
        archive.WriteInt(u"SelectedEntities", 0);
        archive.WriteInt(u"SubSelectedEntity", -1);
    }
}

}  // namespace Zorv
