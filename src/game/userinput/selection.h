// The selection: the entities the local player has selected, kept in the entity display
// order, with one sub-selected entity (whose actions the action grid offers) and the one
// sub-selected before it. Every change refreshes what depends on it: the user action system's
// pages and pending cursor action, the action grid, the change-name window and the empire
// window. A saved game keeps it as its "selection" section; a synchronisation snapshot
// writes it empty.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/list.h"
#include "game/core/game_event_focus_target.h"

namespace Zorv {

class Entity;

class Selection : public Archivable, public IGameEventFocusTarget {
public:
    using EntityList = List<Entity*>;

    Selection() = default;
    // Reports a selection not emptied before it goes.
    virtual ~Selection();
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    // Adds a selectable entity not yet in the list and keeps the list in display order; the
    // first becomes the sub-selected entity. A fighter brings its squad, which becomes the
    // sub-selected entity.
    void AddEntity(Entity* entity) override;
    // Removes the entity (and a squad's fighters); a removed sub-selected entity passes the
    // sub-selection to the first entity left. An entity not in the list changes nothing.
    void RemoveEntity(Entity* entity) override;
    // Empties the selection, then adds the entity when it is not null.
    void SelectOnly(Entity* entity) override;
    // False while there is no sub-selected entity; else whether the entity is in the list.
    bool IsSelected(const Entity* entity) const override;
    bool HasSubSelectedEntity() const override { return m_pSubSelectedEntity != nullptr; }
    bool IsShiftHeld() const override;
    int GetPendingActionState() const override;
    void SetPendingActionState(int state) override;
    // The target orders of a pending cursor action come with the pending-target handling; the
    // pending action ends here.
    void ApplyPendingActionTo(Entity* target) override;
    // Refreshes when the entity's user-interface part has its selected flag set.
    void RefreshIfSelected(Entity* entity) override;

    // Moves the sub-selection to the next (or previous) selected entity, skipping entities
    // folded into a stacked empire-window row, and those of other players while one of the
    // active player's own is left.
    void CycleSubSelected(bool forward);

    // The game's removal of an entity from the galaxy: it leaves the list, and the last
    // sub-selected entity is forgotten when it is the one.
    void OnEntityRemoved(Entity* entity);

    const EntityList& GetSelectedEntities() const { return m_SelectedEntities; }
    Entity* GetSubSelectedEntity() const { return m_pSubSelectedEntity; }
    Entity* GetLastSubSelectedEntity() const { return m_pLastSubSelectedEntity; }

    // "SelectedEntities" with one "id" per entity, then "SubSelectedEntity". Reading replaces
    // the selection; once the saved references resolve, entries naming no entity and repeated
    // ones are dropped, the list is put in display order and a sub-selected entity outside it
    // is cleared. Writing while the user-interface state is not saved writes none.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The refresh run at the end of every change.
    void OnSelectionChanged();

    // ---- Action eligibility: what the selected entities can do now ----
    // Whether the entity can perform the action type (UserActionType); false for a null
    // entity and for a type without a test. With check set, the entity must also be one the
    // active player controls for the action. The delegator is the entity asked for, when this
    // one acts on its behalf.
    static bool CanEntityPerformAction(const Entity* entity, int type, bool check, const Entity* delegator);
    // The control test: the active player is in the game, owns the entity (where ownership
    // matters for the type) and the entity is ready to take orders.
    static bool IsControllableForAction(const Entity* entity, int type);
    // The entity that acts for this one: a factory module's planet, a module constructor's
    // planet, a starbase's orbit body; null when none does.
    static Entity* GetActionDelegate(const Entity* entity, int type);
    // The sub-selected entity when it can perform the type, else its delegate when that can;
    // null without a sub-selected entity.
    Entity* GetActionEntity(int type) const;
    // The action entity, else the first eligible selected entity, else null.
    Entity* GetActionEntityOrFirst(int type) const;
    // The eligible selected entities in selection order. For ManageSquads a selected planet
    // is followed by its eligible living modules; an entity is listed once.
    EntityList GetEntitiesForAction(int type) const;

    // Ships that can move and fight as warships: capital ships, frigates, squads, starbases
    // and titans, but no working cargo ship.
    static bool IsMobileWarship(const Entity* entity);
    // False only for a frigate all of whose roles are support roles (anti-fighter, carrier,
    // support, colony, siege, cargo, starbase constructor, envoy).
    static bool IsCombatCapable(const Entity* entity);

private:
    void SetSubSelected(Entity* entity);
    void SortList();

    EntityList m_SelectedEntities;
    Entity* m_pSubSelectedEntity = nullptr;
    Entity* m_pLastSubSelectedEntity = nullptr;
    // A saved game's selection while its references resolve.
    EntityList m_PendingRead;
    Entity* m_pPendingSubSelected = nullptr;
};

extern Selection g_Selection;

}  // namespace Zorv
