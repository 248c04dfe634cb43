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

#include "game/core/local_view_notices.h"

#include "engine/archive/archive.h"
#include "engine/datastructures/list.h"
#include "engine/window/brush_ref.h"
#include "engine/window/scroll_bar.h"
#include "engine/window/window.h"
#include "game/entity/interfaces/pip_cloud_definition.h"
#include "game/window/hudwindows/hud_icon_overlay_def.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/window_def.h"
#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;
class EmpireWindow;
class EmpireWindowSelectionWindow;
struct EmpireWindowRowState;

// The finder's categories, in the order of its buttons.
struct EmpireWindowSelectionType {
    enum Enum : int {
        Invalid = -1,
        OwnedColonyShips = 0,
        OwnedScoutShips,
        OwnedCapitalShips,
        OwnedStarbases,
        OwnedEnvoys,
        OwnedPlanetsWithResourceAsteroids,
        OwnedPlanetsWithFactories,
        OwnedPlanetsWithUpgrades,
        OwnedPlanetsWithCivilianSlots,
        PlanetsWithArtifacts,
        Count
    };
    // "Invalid" for -1, null outside.
    static const Char* ToString(int value);
};

// The active player's entities of the finder category, in the order of their source list
// (the player's lists, or the galaxy's planets for the artifacts); empty for another value or
// without an active player.
List<Entity*> GetEmpireWindowSelectionEntities(int type);

// The HUD's one hover card of the empire window's buttons and rows. The windows fill its
// fields and show it as a callback card; the info cards paint it.
class EmpireWindowInfoCard : public DetailedInfoCardContextCallback {
public:
    enum Kind : int { IsStackedToggle = 0, FinderToggle = 1, IsPinnedToggle = 2, HotKeyButton = 3, FinderButton = 4,
                      ShowChildrenToggle = 5 };

    virtual ~EmpireWindowInfoCard() = default;

    // Sets every field; the ones a caller does not name are 0 (texts, entity) or -1.
    void Set(int kind_, Brush* icon_, const Char* title_ = nullptr, const Char* descriptionStringId_ = nullptr,
             int hotKeyGroupIndex_ = -1, int selectionType_ = -1, Entity* entity_ = nullptr);
    // Fills the card and shows it in the detailed info card (nothing without either).
    static void Show(int kind, Brush* icon, const Char* title = nullptr, const Char* descriptionStringId = nullptr,
                     int hotKeyGroupIndex = -1, int selectionType = -1, Entity* entity = nullptr);

    // The card's lines by kind (the info cards paint them); it follows the cursor, never docks.
    void PaintInfoCard(InfoCardPaintContext& context) override;
    bool IsForFullScreenDialog() const override { return false; }
    // Kind 4: the finder button's description, its entities and its action's key binding.
    void PaintSelectEntities(InfoCardPaintContext& context);

    int kind = -1;
    Brush* icon = nullptr;
    const Char* title = nullptr;
    const Char* descriptionStringId = nullptr;
    int hotKeyGroupIndex = -1;
    int selectionType = -1;
    Entity* entity = nullptr;
};
// A new card of the HUD's start-up values, for the HUD to own.
EmpireWindowInfoCard* MakeEmpireWindowInfoCard();
// The HUD's card; null while none is installed.
EmpireWindowInfoCard* GetEmpireWindowInfoCard();
void SetEmpireWindowInfoCard(EmpireWindowInfoCard* card);

// A button of the strip or the finder: placed at its own "area" (scaled) from its parent's
// top-left corner, even when its look is shared with the other buttons of its group.
class EmpireWindowButton : public ScreenButton, public ScreenButtonCallback {
public:
    explicit EmpireWindowButton(const Char* name) : ScreenButton(name, this) {}

    void OnParentAreaChanged() override;
    const Char* GetText() override { return nullptr; }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    // Asserts the press is this button's own, then acts.
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    virtual void OnPressed(int source) = 0;

    Rectangle area;
};

class EmpireWindowOptionsWindow : public Window {
public:
    // The finder toggle: opens the popup (remembering the frame) or closes it.
    class ToggleSelectionMenuButton : public EmpireWindowButton {
    public:
        ToggleSelectionMenuButton() : EmpireWindowButton(u"ToggleSelectionMenuButton") {}
        void ReadContents(Archive& archive) override;
        Brush* GetIconBrush() override;
        bool OnCursorOver(const Point& point) override;
        void OnPressed(int source) override;

        EmpireWindowOptionsWindow* owner = nullptr;
        BrushRef openIcon;
        BrushRef closedIcon;
        BrushRef infoCardIcon;
    };
    // The pin toggle: the primary button pins or unpins the selection, the secondary selects
    // every pinned entity.
    class ToggleIsPinnedButton : public EmpireWindowButton {
    public:
        ToggleIsPinnedButton() : EmpireWindowButton(u"ToggleIsPinnedButton") {}
        void ReadContents(Archive& archive) override;
        Brush* GetIconBrush() override { return icon.GetBrush(); }
        bool OnCursorOver(const Point& point) override;
        void OnPressed(int source) override;

        EmpireWindowOptionsWindow* owner = nullptr;
        BrushRef icon;
    };
    // The stack toggle: flips "IsEmpireWindowStacked" and saves the settings.
    class ToggleIsStackedButton : public EmpireWindowButton {
    public:
        ToggleIsStackedButton() : EmpireWindowButton(u"ToggleIsStackedButton") {}
        void ReadContents(Archive& archive) override;
        Brush* GetIconBrush() override;
        bool OnCursorOver(const Point& point) override;
        void OnPressed(int source) override;

        EmpireWindowOptionsWindow* owner = nullptr;
        BrushRef isStackedIcon;
        BrushRef isNotStackedIcon;
    };

    // The three toggles themselves, read under their keys. Read only.
    struct Def : public Archivable {
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        ToggleSelectionMenuButton toggleSelectionMenuButton;
        ToggleIsPinnedButton toggleIsPinnedButton;
        ToggleIsStackedButton toggleIsStackedButton;
    };

    EmpireWindowOptionsWindow(Def* def_, EmpireWindow* owner_);
    ~EmpireWindowOptionsWindow() override;

    // The skin's wide backdrop while the top bar's left cap has room for its wide layout, else
    // the narrow one.
    void Paint(const Point& cursor) override;
    // The point lies in the pin toggle's area, edges included.
    bool IsCursorOverPinButton(const Point& point) const;

    Def* def;
    EmpireWindow* owner;
};

// A button of the popup that selects hot-key group index.
class EmpireWindowHotKeyButton : public EmpireWindowButton {
public:
    EmpireWindowHotKeyButton() : EmpireWindowButton(u"EmpireWindowHotKeyButton") {}
    void ReadContents(Archive& archive) override;
    Brush* GetIconBrush() override { return icon.GetBrush(); }
    bool OnCursorOver(const Point& point) override;
    void OnPressed(int source) override;

    EmpireWindowSelectionWindow* owner = nullptr;
    int index = -1;
    BrushRef icon;
};

// A button of the popup that selects the finder category index.
class EmpireWindowSelectionButton : public EmpireWindowButton {
public:
    EmpireWindowSelectionButton() : EmpireWindowButton(u"EmpireWindowSelectionButton") {}
    void ReadContents(Archive& archive) override;
    const Char* GetText() override;
    Brush* GetIconBrush() override;
    bool OnCursorOver(const Point& point) override;
    void OnPressed(int source) override;

    EmpireWindowSelectionWindow* owner = nullptr;
    int index = -1;
    FixedString<256> text;
    FixedString<256> infoCardDescStringId;
};

// The popup's size, backdrop and its twenty buttons, each group painted with its shared look.
// Read only.
struct EmpireWindowSelectionWindowDef : public Archivable {
    static constexpr int kButtonCount = 10;

    EmpireWindowSelectionWindowDef();
    EmpireWindowSelectionWindowDef(const EmpireWindowSelectionWindowDef&) = delete;
    EmpireWindowSelectionWindowDef& operator=(const EmpireWindowSelectionWindowDef&) = delete;
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Size windowSize;
    BrushRef backdrop;
    ScreenButtonInternals sharedHotKeyButtonInternals{false};
    EmpireWindowHotKeyButton hotKeyButtons[kButtonCount];
    ScreenButtonInternals sharedSelectionButtonInternals{false};
    EmpireWindowSelectionButton selectionButtons[kButtonCount];
};

// The finder popup below the strip: hidden until the finder toggle opens it; a release
// outside it closes it, except the release of the click that opened it.
class EmpireWindowSelectionWindow : public Window {
public:
    explicit EmpireWindowSelectionWindow(EmpireWindowSelectionWindowDef* def_);
    ~EmpireWindowSelectionWindow() override;

    void OnCursorButtonReleased(const Point& point, int button) override;
    void Paint(const Point& cursor) override;
    // Shows the popup and remembers the camera's frame.
    void Open();
    void Close() { SetVisible(false); }

    EmpireWindowSelectionWindowDef* def;
    int openedFrame = -1;
};

// The look of the empire window ("EmpireWindow"): row geometry, brushes and icon overlays,
// the options strip, the finder popup and the pip clouds of a root row. Read only.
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
    EmpireWindowOptionsWindow::Def optionsWindowDef;
    EmpireWindowSelectionWindowDef selectionWindowDef;
    PipCloudEmpireWindowRenderDef pipCloudEmpireWindowRenderDef;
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
    static constexpr int kAutoPinPlanetsSetting = EmpireWindowAutoPin::kPlanetsSetting;
    static constexpr int kAutoPinCapitalShipsSetting = EmpireWindowAutoPin::kCapitalShipsSetting;
    static constexpr int kAutoPinFrigatesSetting = EmpireWindowAutoPin::kFrigatesSetting;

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
    // A new game: cleared, no build yet, the finder closed.
    void ResetForNewGame();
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
    // The strip above the rows and the finder popup below it.
    void LayoutChildWindows();
    // The index-0 record of every root shows its children, or none (at the next rebuild).
    void SetAllChildrenVisible(bool visible);
    // A root's row shows its pip clouds instead of its name: it has a first cloud, and
    // neither is "ShowNames" on for an expanded root nor is "ShowAllNames" held.
    bool ShowsPipClouds(Entity* entity) const;
    // The right and bottom edges of every row's icon, at least the scroll bar's right and top.
    void GetContentExtent(int& right, int& bottom) const;

    // ---- Painting and the pointer ----
    // The backdrop, then, clipped to the window, the names or pip clouds, the icons, the
    // toggles and (while the pointer is on the pin toggle) the pin overlays of visible rows.
    void Paint(const Point& cursor) override;
    // Presses are handled over a toggle, an icon or a pip cloud; nothing acts before the click.
    bool OnCursorButtonPressed(const Point& point, int button) override;
    // A toggle expands or collapses its root; an icon selects or orders; a cloud or group row
    // acts on its entities.
    bool OnCursorButtonClicked(const Point& point, int button) override;
    // Shows the card of the toggle, icon or cloud under the pointer.
    bool OnCursorOver(const Point& point) override;
    // The three modes of the hit test.
    enum CursorMode : int { Pressed = 0, Clicked = 1, Hover = 2 };
    bool HandleCursor(const Point& point, int button, int mode);

    EmpireWindowDef def;
    ScrollBar scrollBar{u"scrollBar", ScrollBar::kVertical};
    bool isRebuildRequested = false;
    bool isScrollToSubSelectedRequested = false;
    bool isCollapseAllRequested = false;
    bool isExpandAllRequested = false;
    bool isToggleSubSelectedRequested = false;
    int buildNumber = -1;
    int lastBuildTick = -1;
    EmpireWindowOptionsWindow optionsWindow{&def.optionsWindowDef, this};
    EmpireWindowSelectionWindow selectionWindow{&def.selectionWindowDef};

private:
    void HitTestEntity(bool& handled, const Point& point, int button, int mode, Entity* entity, int infoIndex);
    void OnIconHit(int button, int mode, Entity* entity, int infoIndex);
    void ActOnGroup(int button, int mode, const List<Entity*>& entities);
    void PaintEntity(int pass, const Point& cursor, Entity* entity, int infoIndex);
    void PaintIcon(Entity* entity, const EmpireWindowRowState& record);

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
