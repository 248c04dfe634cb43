// The heads-up display's empire window: a tree of the local player's empire whose roots are
// orbit bodies, fleets and the node of the ships in hyperspace, each followed by rows of small
// icons of what orbits, belongs to or travels with it. The tree is not stored: it is rebuilt
// from the selection, the pinned entities and the player's fleets at most once a game tick
// (on every call while paused), and each entity keeps its place in the two records of its
// empire-window part. Like entities stack into one icon; a group node starts each icon row.
//
// The pinned entities are kept in the order they were pinned, each with the pinned flag of its
// empire-window part set exactly while it is listed; user settings pin new ships and planets.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/list.h"
#include "engine/window/brush_ref.h"
#include "engine/window/scroll_bar.h"
#include "engine/window/window.h"
#include "game/window/hudwindows/hud_icon_overlay_def.h"
#include "game/window/support/window_def.h"
#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;
struct EmpireWindowRowState;

// The look of the empire window ("EmpireWindow"): row geometry, brushes and icon overlays.
// Read only.
struct EmpireWindowDef : public WindowDef {
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    int width = 0;
    int maxRowIconCount = 10;
    int itemOffsetFromTop = 0;
    int rowHeight = 0;
    int rowScrollBarUnitHeight = 0;
    int scrollBarOffsetFromLeft = 0;
    int scrollBarOffsetFromTop = 0;
    int scrollBarWidth = 0;
    int toggleButtonIndent = 0;
    int parentIconIndent = 0;
    int childIconIndent = 0;
    int iconTextSpacing = 0;
    int iconIconSpacing = 0;
    int tutorialAreaHeightOffset = 0;
    Size toggleButtonSize;
    Size iconSize;
    Size textSize;
    int nameFontId = -1;
    BrushRef toggleButtonIconOn;
    BrushRef toggleButtonIconOff;
    BrushRef isPinnedIconOverlay;
    HUDIconOverlayDef iconOverlayDef;
};

class EmpireWindow : public Window, public Archivable {
public:
    using EntityList = List<Entity*>;

    // The user settings of the tree.
    static constexpr int kIsStackedSetting = 76;
    static constexpr int kMaxStackSizeSetting = 77;
    static constexpr int kAlwaysShowFleetsSetting = 78;
    static constexpr int kShowHyperspacersSetting = 79;
    static constexpr int kShowFleetsSetting = 80;
    static constexpr int kShowAlliesSetting = 82;
    static constexpr int kShowEnemiesSetting = 83;
    // The fix-up of the stacks gives up after this many steps.
    static constexpr int kMaxFixupSteps = 10000;

    // The user settings "AutoPinPlanets", "AutoPinCapitalShips" and "AutoPinFrigates".
    static constexpr int kAutoPinPlanetsSetting = 84;
    static constexpr int kAutoPinCapitalShipsSetting = 85;
    static constexpr int kAutoPinFrigatesSetting = 86;

    EmpireWindow();
    // The game unpins every entity before the window goes; one still pinned, or a group node
    // still taken, is reported.
    ~EmpireWindow() override;
    EmpireWindow(const EmpireWindow&) = delete;
    EmpireWindow& operator=(const EmpireWindow&) = delete;

    // Pins or unpins the entity; an entity without an empire-window part is reported and
    // left alone, and one already in that state changes nothing.
    void SetEntityPinned(Entity* entity, bool pinned);
    // A removed entity leaves the pinned list (nothing when it is not pinned).
    void OnEntityReleased(Entity* entity);

    const EntityList& GetPinnedEntities() const { return pinnedEntities; }

    // The saved state: "pinnedEntities", a list of entity references (written empty while the
    // game writes a synchronisation snapshot). Read entities are pinned once they resolve;
    // one without an empire-window part is reported and dropped.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Reads past a saved "pinnedEntities" list, keeping nothing (no window to pin in).
    static void SkipContents(Archive& archive);

    // Whether the user setting (one of the three above) is on; off without settings.
    static bool IsAutoPinOn(int setting);

    // ---- The tree ----
    // Empties the roots and gives every group node back.
    void Clear();
    // Rebuilds when there is an active player and a rebuild is requested, a tick has passed
    // or the game is paused.
    void RefreshIfNeeded();
    void Rebuild();
    // The stacks' most prominent entity (sub-selected, then selected, then in the band box)
    // becomes each stack's head.
    void FixupStackedEntities(GalaxyEntityList& list, int infoIndex);

    const EntityList& GetRootEntities() const { return rootEntities; }
    const EntityList& GetNodes() const { return nodes; }
    // The number of rows of the last build, spacer rows included.
    int GetRowCount() const { return rowCount; }

    // ---- Rows and scrolling ----
    // Places the scroll bar for the number of rows: its range, page and visibility.
    void UpdateScrollBar(int rows);
    // The screen top of a row at the current scroll position.
    int GetRowTop(int row) const;
    // Whether the record's row lies in the view.
    bool IsRowVisible(Entity* entity, int infoIndex) const;
    void LayoutRootRow(Entity* root);
    void LayoutChildIcon(Entity* entity, int infoIndex);
    // The record of the root block that lists the entity (a root's own record); null for none.
    EmpireWindowRowState* FindBlockInfo(Entity* entity, int infoIndex);
    // The first, the entity's and the last row of its block, while last is still -1.
    void GetBlockRows(int& first, int& target, int& last, Entity* entity, int infoIndex);
    // Scrolls the entity's block into view, its first row at the top unless the entity's row
    // would then fall below the view.
    void ScrollToEntity(Entity* entity);
    // The parent's area; the scroll step is one row's units, and the tree is rebuilt.
    void OnParentAreaChanged() override;
    // Scrolls by whole steps while the point lies over the rows; 0.9 is no step.
    bool OnCursorWheel(const Point& point, float delta) override;

    EmpireWindowDef def;
    ScrollBar scrollBar{u"scrollBar", ScrollBar::kVertical};
    bool isRebuildRequested = false;
    bool isScrollToSubSelectedRequested = false;
    bool isCollapseAllRequested = false;
    bool isExpandAllRequested = false;
    bool isToggleSubSelectedRequested = false;
    int buildNumber = -1;
    int lastBuildTick = -1;

private:
    void AddRoot(Entity* entity);
    void AddRootsOf(Entity* entity);
    void AddTreeChildren(Entity* root);
    void AddTreeChild(Entity* root, Entity* child, int infoIndex);
    bool TryStack(Entity* head, Entity* child, int infoIndex);
    int AssignRows(int counter, GalaxyEntityList& list, int infoIndex);
    Entity* TakeGroupNode(int row, GalaxyEntityList& list, GalaxyEntityList::Iterator before, int infoIndex);

    EntityList pinnedEntities;
    EntityList rootEntities;
    EntityList nodes;
    int rowCount = 0;
};

// The heads-up display's empire window; null while the display has not started.
EmpireWindow* GetEmpireWindow();
void SetEmpireWindow(EmpireWindow* window);

}  // namespace Zorv
