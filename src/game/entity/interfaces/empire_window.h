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

// One place of an entity in the empire window's tree. Record 0 serves the entity as a root and
// as a child of an orbit body, of the hyperspace node or of a group; record 1 as a member of a
// fleet, so that a ship can show under its planet and under its fleet in one build.
struct EmpireWindowRowState {
    using EntityList = Galaxy::EntityList;

    // A record of another build starts afresh (lists, flags, areas, row and column); one of
    // this build is left alone. areChildrenVisible keeps its value.
    void ResetToBuild(int number);
    bool IsValid(int currentBuildNumber) const { return buildNumber == currentBuildNumber; }

    bool areChildrenVisible = true;
    int32_t buildNumber = -1;
    EntityList childrenEntities;
    EntityList stackedEntities;
    bool isRoot = false;
    bool isStackMember = false;
    Rectangle iconArea;
    Rectangle nameArea;
    Rectangle toggleArea;
    int32_t row = -1;
    int32_t column = -1;
};

// The record under the name the window's users know it by.
using EmpireWindowInfo = EmpireWindowRowState;

class IEmpireWindow {
public:
    static constexpr int kNumRows = 2;

    explicit IEmpireWindow(Entity* owner_) : owner(owner_) {}
    virtual ~IEmpireWindow() = default;
    IEmpireWindow(const IEmpireWindow&) = delete;
    IEmpireWindow& operator=(const IEmpireWindow&) = delete;

    // Whether this entity may be stacked under the other one in one icon.
    virtual bool CanStackWith(const Entity* /*entity*/) const { return false; }
    // Whether the entity is listed in the window at all.
    virtual bool IsShown() const { return false; }
    // Whether its icon carries its owner's badge.
    virtual bool ShowsOwnerBadge() const { return false; }
    // The record its children use: 1 for a fleet, 0 otherwise.
    virtual int GetChildInfoIndex() const { return 0; }
    // The group key: neighbouring icons of different keys start a new group row. Kinds that
    // are never grouped report and answer -1.
    virtual int GetEmpireWindowSortKey() const;
    int GetGroupKey() const { return GetEmpireWindowSortKey(); }
    // The HUD colour "normal" with its alpha scaled; the name of a root in its own colour.
    virtual Color GetIconColor(float alpha) const;
    virtual Color GetNameColor(float alpha) const { return GetIconColor(alpha); }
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
