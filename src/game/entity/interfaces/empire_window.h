// The empire-window part of an entity: the empire window's per-window row state (whether the
// row shows its children, its working lists and areas), whether the user pinned the entity,
// and the window's questions about it (stacking, sort key, icon and colour). Group rows are
// empire-window nodes, entities of their own that list the entities they stand for.
#pragma once

#include <cstdint>

#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Archive;
class Brush;
class Entity;

// Whether the user-interface state of the empire window is written with entities. The writer
// of the synchronisation-error report clears it for the section compared between machines.
extern bool g_ArchiveUserInterfaceState;

struct EmpireWindowRowState {
    using EntityList = Galaxy::EntityList;

    // A new window takes the row over: its lists, areas and trailing values start afresh.
    // The current window's own id changes nothing.
    void SetWindowId(int id);

    bool areChildrenVisible = true;
    int32_t windowId = -1;
    EntityList listA;
    EntityList listB;
    int32_t listed = 0;
    Rectangle areas[3];
    int32_t trailing[2] = {-1, -1};
};

class IEmpireWindow {
public:
    static constexpr int kNumRows = 2;

    explicit IEmpireWindow(Entity* owner_) : owner(owner_) {}
    virtual ~IEmpireWindow() = default;
    IEmpireWindow(const IEmpireWindow&) = delete;
    IEmpireWindow& operator=(const IEmpireWindow&) = delete;

    // Whether this entity's row may be stacked with the other entity's row.
    virtual bool CanStackWith(const Entity* /*entity*/) const { return false; }
    // Further questions of the empire window; their meaning is the window's.
    virtual bool IsShownInEmpireWindow() const { return false; }
    virtual bool IsSecondQuery() const { return false; }
    virtual int GetThirdQuery() const { return 0; }
    // Compared between two entities when the window orders its rows; kinds that are never
    // ordered by it report and answer -1.
    virtual int GetEmpireWindowSortKey() const;
    // The HUD colour "normal" with its alpha scaled.
    virtual Color GetIconColor(float alpha) const;
    virtual Color GetSecondColor(float alpha) const { return GetIconColor(alpha); }
    // The owner's small HUD icon.
    virtual Brush* GetIcon() const;
    // "areChildrenVisible" of the first row; written only while the user-interface state is.
    virtual void ReadContents(Archive& archive);
    virtual void WriteContents(Archive& archive);

    // Set by the empire window while the entity is pinned in it.
    bool IsPinned() const { return isPinned; }

    Entity* owner;
    EmpireWindowRowState rows[kNumRows];
    bool isPinned = false;
};

// The entities a group row stands for, and whether it is the node of the ships in hyperspace.
class IEmpireWindowNode {
public:
    using EntityList = Galaxy::EntityList;

    virtual ~IEmpireWindowNode() = default;

    EntityList m_entities;
    bool isHyperspaceNode = false;
};

}  // namespace Zorv
