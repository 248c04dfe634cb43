/*
 * Builds and lays out a column of rows that shows the selected and pinned entities as a tree: root
 * rows for orbit bodies, the hyperspace node and fleets, with icons of their children beneath.
 * RefreshIfNeeded decides when Rebuild runs; Rebuild collects roots, fills and stacks their
 * children, sorts them, assigns row numbers and turns those into screen areas through the scroll
 * bar. Row data lives on the entities, in the rows of their IEmpireWindow part, and buildNumber
 * tells records of the current build from older ones. Pins are held both in pinnedEntities and as
 * a flag on the entity, and the two must stay in step. Group nodes are borrowed from a pool in the
 * entity system and handed back by Clear.
 */
#include "game/window/hudwindows/empire_window.h"

#include <algorithm>
#include <cmath>

#include "engine/archive/archive_io.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_orderings.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_system_lists.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/hudwindows/game_event_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/screen_widgets.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"

namespace Zorv {

namespace {
// Not owned here: SetEmpireWindow stores it, and the destructor resets it if it still points at
// the window being destroyed.
EmpireWindow* g_EmpireWindow = nullptr;

using RecordList = EmpireWindowRowState::EntityList;

constexpr int kOrbitBodyKind = 2;
constexpr int kFriendlyShipsCloud = 2;

// Without a settings object an option reads as off.
bool Setting(int index) { return g_Settings != nullptr && g_Settings->GetBool(index); }

IEmpireWindow* PartOf(Entity* entity) { return entity != nullptr ? entity->GetIEmpireWindowPtr() : nullptr; }

// Gives null for a null entity, an entity without the part, or an index outside the rows, so
// callers can test one pointer instead of three conditions.
EmpireWindowRowState* Record(Entity* entity, int index) {
    IEmpireWindow* part = PartOf(entity);
    return part != nullptr && index >= 0 && index < IEmpireWindow::kNumRows ? &part->rows[index] : nullptr;
}

// A member that currently belongs to no fleet does not count as a leader.
bool IsFleetLeader(const Entity* entity) {
    const IFleetMember* member = entity != nullptr ? const_cast<Entity*>(entity)->GetIFleetMemberPtr() : nullptr;
    return member != nullptr && member->GetFleet() != nullptr && member->IsFleetLeader();
}

// Tells which record of a child the root's block uses. An entity can appear under its orbit body
// and under its fleet in the same build, so AddTreeChildren fills record 0 for bodies and
// hyperspace and record 1 for fleets.
int ChildInfoIndex(Entity* root) {
    IEmpireWindow* part = PartOf(root);
    return part != nullptr ? part->GetChildInfoIndex() : 0;
}

// The order rows are shown in.
template <class L>
void SortByDisplayOrder(L& list) {
    EntityDisplayOrder order;
    list.Sort([&](Entity* a, Entity* b) { return order(a, b); });
}

// Wraps the value in a list of one because Insert is given a range. AssignRows keeps walking with
// its own iterator after such an insert, so the list type must keep iterators to existing elements
// valid.
template <class L>
void InsertBefore(L& list, typename L::Iterator where, Entity* value) {
    L one;
    one.PushBack(value);
    list.Insert(where, one.Begin(), one.End());
}

// Ranks who should be the face of a stack: 3 for the sub-selected entity, 2 for a selected one, 1
// for one inside the band box and 0 otherwise.
int Score(Entity* entity) {
    if (entity == g_Selection.GetSubSelectedEntity()) return 3;
    const IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
    if (ui == nullptr) return 0;
    if (ui->isSelected) return 2;
    return ui->isBandBoxed ? 1 : 0;
}

// Set after the first report, so a list that hits the step limit on each rebuild does not fill the
// log.
bool g_FixupLoopReported = false;
}  // namespace

EmpireWindow* GetEmpireWindow() { return g_EmpireWindow; }
void SetEmpireWindow(EmpireWindow* window) { g_EmpireWindow = window; }

EmpireWindow::EmpireWindow() : Window(u"EmpireWindow") {
    AddChild(&scrollBar);
    AddChild(&optionsWindow);
    AddChild(&selectionWindow);
    // Clear also empties the hyperspace node's entity list, which belongs to the galaxy and may
    // still be filled from before this window existed.
    Clear();
    buildNumber = -1;
    // Game ticks are compared with this value, so -1 makes the first refresh build even at tick 0.
    lastBuildTick = -1;
    selectionWindow.Close();
}

EmpireWindow::~EmpireWindow() {
    ZV_ASSERT_MSG(pinnedEntities.Size() == 0, u"pinnedEntities.Size() == 0");
    // Returns the borrowed group nodes to the entity system's pool; they would otherwise stay
    // marked as used.
    if (!nodes.IsEmpty()) Clear();
    RemoveChild(&selectionWindow);
    RemoveChild(&optionsWindow);
    RemoveChild(&scrollBar);
    // The parts of entities that outlive the window keep no pin that no list holds.
    for (Entity* entity : pinnedEntities) {
        if (IEmpireWindow* part = entity->GetIEmpireWindowPtr()) part->isPinned = false;
    }
    // The test leaves the global alone if another window has already been set in its place.
    if (g_EmpireWindow == this) g_EmpireWindow = nullptr;
}

// Changes the flag and the list together. A call that asks for the state the entity already has
// returns early, so pinning twice adds one entry.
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

// Drops the pointers this window and the info card hold to an entity that is going away. The card
// is checked before the part, since it is matched by pointer alone and the early return below
// would skip it.
void EmpireWindow::OnEntityReleased(Entity* entity) {
    if (entity == nullptr) return;
    if (EmpireWindowInfoCard* card = GetEmpireWindowInfoCard(); card != nullptr && card->entity == entity) {
        card->entity = nullptr;
    }
    if (entity->GetIEmpireWindowPtr() == nullptr) return;
    SetEntityPinned(entity, false);
}

void EmpireWindow::ReadContents(Archive& archive) {
    // The list is rebuilt from the file: the pins held now go first.
    for (Entity* entity : pinnedEntities) {
        if (IEmpireWindow* part = entity != nullptr ? entity->GetIEmpireWindowPtr() : nullptr) part->isPinned = false;
    }
    // The flags had to be cleared first, while the list still named the entities that carry them.
    pinnedEntities.Clear();
    EntityList* list = &pinnedEntities;
    ArchivableEntityPtrList<EntityList> entries(u"pinnedEntities", list);
    entries.ReadContents(archive);
    // The flags are set in a resolved step because it looks inside the listed entities, which are
    // read as references. The lambda keeps a pointer to this window's list, so the window must
    // still exist when the step runs.
    EntityArchive::AddResolvedStep([list] {
        for (auto it = list->Begin(); it != list->End();) {
            IEmpireWindow* part = *it != nullptr ? (*it)->GetIEmpireWindowPtr() : nullptr;
            ZV_ASSERT_MSG(part != nullptr, u"entity->GetIEmpireWindowPtr() != 0");
            // With the old flags cleared above, a flag that is already set marks a repeated entry.
            // A list read as A, B, A sets A and B, then finds A pinned and erases the third entry,
            // leaving A, B.
            if (part == nullptr || part->isPinned) {
                it = list->Erase(it);
                continue;
            }
            part->isPinned = true;
            ++it;
        }
    });
}

// Reads past a saved pin list without touching the current pins. It has to consume the same count
// and ids that WriteContents produces, or whatever follows in the archive would be read from the
// wrong place.
void EmpireWindow::SkipContents(Archive& archive) {
    const int count = ReadReferenceCount(archive, u"pinnedEntities");
    // Stopping on a failed archive keeps a damaged, very large count from spinning through reads
    // that cannot succeed.
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        int id = -1;
        archive.ReadInt(u"id", id);
    }
}

void EmpireWindow::WriteContents(Archive& archive) {
    // When interface state is not being saved an empty list is written rather than nothing, so the
    // field is present either way and the reader needs no special case.
    const EntityList none;
    ArchivableEntityPtrList<EntityList> entries(u"pinnedEntities", g_ArchiveUserInterfaceState ? &pinnedEntities : &none);
    entries.WriteContents(archive);
}

bool EmpireWindow::IsAutoPinOn(int setting) { return EmpireWindowAutoPin::IsOn(setting); }

// ---------------------------------------------------------------------------------------------
// Definition

void EmpireWindowDef::ReadContents(Archive& archive) {
    // Sizes are stored as read and scaled where they are used, so a changed interface scale needs
    // a new layout but no second read of the definition.
    ArchiveReader io(archive);
    io.Int(u"width", width);
    io.Int(u"maxRowIconCount", maxRowIconCount);
    io.Int(u"rowHeight", rowHeight);
    io.Int(u"itemOffsetFromTop", itemOffsetFromTop);
    io.Int(u"rowScrollBarUnitHeight", rowScrollBarUnitHeight);
    io.Int(u"scrollBarOffsetFromLeft", scrollBarOffsetFromLeft);
    io.Int(u"scrollBarOffsetFromTop", scrollBarOffsetFromTop);
    io.Int(u"scrollBarWidth", scrollBarWidth);
    io.Int(u"toggleButtonIndent", toggleButtonIndent);
    io.Int(u"parentIconIndent", parentIconIndent);
    io.Int(u"childIconIndent", childIconIndent);
    io.Int(u"iconTextSpacing", iconTextSpacing);
    io.Int(u"iconIconSpacing", iconIconSpacing);
    io.Int(u"tutorialAreaHeightOffset", tutorialAreaHeightOffset);
    io.Sz(u"toggleButtonSize", toggleButtonSize);
    io.Sz(u"iconSize", iconSize);
    io.Sz(u"textSize", textSize);
    io.Enum(u"nameFontId", nameFontId, GetFontIDNames());
    io.SingleLine(u"toggleButtonIconOn", toggleButtonIconOn);
    io.SingleLine(u"toggleButtonIconOff", toggleButtonIconOff);
    io.SingleLine(u"isPinnedIconOverlay", isPinnedIconOverlay);
    io.Object(u"iconOverlayDef", iconOverlayDef);
    io.Object(u"optionsWindowDef", optionsWindowDef);
    io.Object(u"selectionWindowDef", selectionWindowDef);
    io.Object(u"pipCloudEmpireWindowRenderDef", pipCloudEmpireWindowRenderDef);
}

// ---------------------------------------------------------------------------------------------
// Rows and scrolling

void EmpireWindow::UpdateScrollBar(int rows) {
    // The bar counts in units per row, not pixels. With a unit of 10, 20 rows, a bar 300 high and
    // rows of 30, the maximum is 200, ten rows fit, the page is 100 and the furthest position is
    // 100.
    const Rectangle& a = GetArea();
    const int left = a.left + ScaleByUIScale(def.scrollBarOffsetFromLeft);
    scrollBar.SetArea({left, a.top + ScaleByUIScale(def.scrollBarOffsetFromTop), left + ScaleByUIScale(def.scrollBarWidth),
                       a.bottom});
    const int unit = ScaleByUIScale(def.rowScrollBarUnitHeight);
    const int rowHeight = ScaleByUIScale(def.rowHeight);
    scrollBar.minimum = 0;
    scrollBar.maximum = unit * rows;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    scrollBar.position = std::clamp(scrollBar.position, scrollBar.minimum, std::max(scrollBar.minimum, scrollBar.maximum));
    const Rectangle& bar = scrollBar.GetArea();
    // A row height of 0 fits no row (and divides nothing).
    const int visibleRows = rowHeight > 0 ? std::min((bar.bottom - bar.top) / rowHeight, rows) : 0;
    scrollBar.pageSize = unit * visibleRows;
    // Pulls the view back when the list has shrunk or the page has grown: with a maximum of 200
    // and a page of 100, a position of 150 becomes 100.
    if (scrollBar.position >= scrollBar.minimum && scrollBar.position > scrollBar.maximum - scrollBar.pageSize) {
        scrollBar.position = std::max(scrollBar.minimum, scrollBar.maximum - scrollBar.pageSize);
    }
    if (scrollBar.callback != nullptr) scrollBar.callback->OnScrollBarChanged(&scrollBar);
    // The page is limited to the rows that exist, so when they all fit it equals the maximum and
    // the bar is hidden.
    scrollBar.SetVisible(unit * rows > scrollBar.pageSize);
}

// Converts a row number to a screen y, including parts of a row. With a unit of 10, a position of
// 15 and rows 30 high, row 3 lies 1.5 rows down, which is 45 pixels below the first row's place.
// It reads the bar's area and position, so UpdateScrollBar has to run before any layout.
int EmpireWindow::GetRowTop(int row) const {
    const int unit = ScaleByUIScale(def.rowScrollBarUnitHeight);
    // A unit of 0 leaves the rows unscrolled instead of dividing by it.
    const float offset = unit > 0 ? static_cast<float>(unit * row - scrollBar.position) / static_cast<float>(unit)
                                  : static_cast<float>(row);
    const int y = static_cast<int>(std::nearbyint(static_cast<float>(ScaleByUIScale(def.rowHeight)) * offset));
    return scrollBar.GetArea().top + ScaleByUIScale(def.itemOffsetFromTop) + y;
}

// Allows one row of slack above the page and one at its end, so partly scrolled rows count as
// visible. With a unit of 10, a position of 20 and a page of 100, rows 1 to 12 pass.
bool EmpireWindow::IsRowVisible(Entity* entity, int infoIndex) const {
    const EmpireWindowRowState* record = Record(entity, infoIndex);
    if (record == nullptr || record->row < 0) return false;
    const int unit = ScaleByUIScale(def.rowScrollBarUnitHeight);
    const int y = unit * record->row;
    return scrollBar.position - unit <= y && y <= scrollBar.position + scrollBar.pageSize;
}

void EmpireWindow::LayoutRootRow(Entity* root) {
    EmpireWindowRowState* record = Record(root, 0);
    if (record == nullptr) return;
    const int t = GetRowTop(record->row);
    const int h = ScaleByUIScale(def.rowHeight);
    const int left = GetArea().left;
    const Size toggle = ScaleSizeByUIScale(def.toggleButtonSize);
    const Size icon = ScaleSizeByUIScale(def.iconSize);
    const Size text = ScaleSizeByUIScale(def.textSize);
    const int toggleLeft = left + ScaleByUIScale(def.toggleButtonIndent);
    // Halving each height separately can differ by a pixel from the halved difference used for the
    // icon and name: a row of 30 and a height of 21 give 5 here and 4 there.
    const int toggleTop = t + (h / 2 - toggle.height / 2);
    record->toggleArea = {toggleLeft, toggleTop, toggleLeft + toggle.width, toggleTop + toggle.height};
    const int iconLeft = left + ScaleByUIScale(def.parentIconIndent);
    const int iconTop = t + (h - icon.height) / 2;
    record->iconArea = {iconLeft, iconTop, iconLeft + icon.width, iconTop + icon.height};
    const int nameLeft = record->iconArea.right + ScaleByUIScale(def.iconTextSpacing);
    const int nameTop = t + (h - text.height) / 2;
    record->nameArea = {nameLeft, nameTop, nameLeft + text.width, nameTop + text.height};
    IPipCloudContainer* container = root->GetIPipCloudContainerPtr();
    ZV_ASSERT_MSG(container != nullptr, u"pipCloudContainer != NULL");
    if (container == nullptr) return;
    const PipCloudEmpireWindowRenderDef& pips = def.pipCloudEmpireWindowRenderDef;
    // The clouds sit side by side. Each call returns how far to advance x for the next one; the
    // false argument asks for layout rather than painting.
    int x = record->iconArea.right + ScaleByUIScale(pips.pipRootOffset.x);
    const int y = record->iconArea.bottom + ScaleByUIScale(pips.pipRootOffset.y);
    for (int type = 0; type < PipCloudType::Count; ++type) {
        if (IPipCloud* cloud = container->GetPipCloudContainer().GetIPipCloud(type)) {
            x += cloud->LayOutOrPaintInEmpireWindow(pips, {x, y}, false, {0, 0});
        }
    }
}

// Places an icon by its record's row and column. With an indent of 20, icons 32 wide and a spacing
// of 4, column 2 starts 92 pixels from the window's left edge. Rebuild calls it for listed
// children, so entities hidden inside a stack get no new area.
void EmpireWindow::LayoutChildIcon(Entity* entity, int infoIndex) {
    EmpireWindowRowState* record = Record(entity, infoIndex);
    if (record == nullptr) return;
    const Size icon = ScaleSizeByUIScale(def.iconSize);
    const int left = GetArea().left + ScaleByUIScale(def.childIconIndent) +
                     (icon.width + ScaleByUIScale(def.iconIconSpacing)) * record->column;
    const int top = GetRowTop(record->row) + (ScaleByUIScale(def.rowHeight) - icon.height) / 2;
    record->iconArea = {left, top, left + icon.width, top + icon.height};
}

// Finds the record of the block an entity belongs to, or that of the entity itself if it is a
// root.
EmpireWindowRowState* EmpireWindow::FindBlockInfo(Entity* entity, int infoIndex) {
    if (entity == nullptr) return nullptr;
    if (rootEntities.Contains(entity)) return Record(entity, infoIndex);
    EmpireWindowRowState* found = nullptr;
    for (Entity* root : rootEntities) {
        if (const IParent* parent = root->GetIParentPtr()) {
            // The parent's own child list is searched rather than the row list, because a
            // collapsed block has an empty row list and its children must still be found to open
            // it again.
            if (parent->GetChildren().Contains(entity)) return Record(root, infoIndex);
            continue;
        }
        EmpireWindowRowState* record = Record(root, infoIndex);
        if (record != nullptr && record->childrenEntities.Contains(entity)) found = record;
    }
    return found;
}

void EmpireWindow::GetBlockRows(int& first, int& target, int& last, Entity* entity, int infoIndex) {
    // All three values start at -1, and last doubles as the mark for a block already found, so a
    // second call with the other index leaves the first result alone.
    if (last != -1) return;
    const EmpireWindowRowState* block = FindBlockInfo(entity, infoIndex);
    if (block == nullptr) return;
    first = target = last = block->row;
    // A collapsed block has no child rows, so its root row stands for first, target and last.
    if (!block->areChildrenVisible) return;
    for (Entity* child : block->childrenEntities) {
        const EmpireWindowRowState* record = Record(child, infoIndex);
        if (record == nullptr) continue;
        last = std::max(last, record->row);
        if (child == entity) target = record->row;
    }
}

// Brings an entity's block into view, moving nothing if the whole block already fits on the page.
// It relies on the rows of the latest build.
void EmpireWindow::ScrollToEntity(Entity* entity) {
    int first = -1, target = -1, last = -1;
    GetBlockRows(first, target, last, entity, 0);
    GetBlockRows(first, target, last, entity, 1);
    if (last == -1) return;
    const int unit = ScaleByUIScale(def.rowScrollBarUnitHeight);
    const int a = unit * first;
    const int b = unit * target;
    const int c = unit * last;
    const int page = scrollBar.pageSize;
    if (a >= scrollBar.position && c + unit <= scrollBar.position + page) return;
    // Prefers the block's root row at the top, unless that would push the target off the page.
    // With a unit of 10, a page of 100 and a block starting at row 5, target row 8 gives position
    // 50, while target row 18 gives 90 and becomes the last row on the page.
    int position = b + unit - page > a ? b + unit - page : a;
    position = std::clamp(position, scrollBar.minimum, std::max(scrollBar.minimum, scrollBar.maximum));
    scrollBar.position = position;
    if (scrollBar.callback != nullptr) scrollBar.callback->OnScrollBarChanged(&scrollBar);
}

void EmpireWindow::OnParentAreaChanged() {
    const Window* parent = GetParent();
    if (parent != nullptr) {
        const Rectangle& p = parent->GetArea();
        int bottom = p.bottom;
        // Beside a bottom bar that reaches into the column, the rows end above the event strip.
        if (g_HUD != nullptr) {
            const auto* bar = g_HUD->GetBottomWindow();
            const GameEventWindow* events = g_HUD->GetGameEventWindow();
            if (bar != nullptr && events != nullptr &&
                CalculateBottomCenteredArea(bar->size, p).left <= ScaleByUIScale(def.width)) {
                bottom = GameEventWindow::ComputeArea(g_HUD->GetArea(), events->definition.floatingAreaDef).top;
            }
        }
        SetArea({p.left, p.top, p.right, bottom});
    }
    // One wheel step is one row. It is set even without a parent, and because it is scaled it has
    // to be renewed when the scale changes.
    scrollBar.wheelStep = ScaleByUIScale(def.rowScrollBarUnitHeight);
    isRebuildRequested = true;
}

bool EmpireWindow::OnCursorWheel(const Point& point, float delta) {
    // The extent tested below comes from the rows, so they must be current before the pointer is
    // compared with them.
    RefreshIfNeeded();
    const Rectangle& bar = scrollBar.GetArea();
    int right = bar.right;
    // Starting at the bar's top makes the hit area empty: unless GetContentExtent moves this value
    // down, no point can pass the test and the wheel is not taken.
    int bottom = bar.top;
    GetContentExtent(right, bottom);
    if (!(bar.left < point.x && point.x < right && bar.top < point.y && point.y < bottom)) return false;
    // The cast drops fractions, so a delta of 0.5 moves nothing, yet the event still counts as
    // handled. The upper limit cannot fall below the minimum, as the page is at most the maximum.
    int position = scrollBar.position - static_cast<int>(delta) * scrollBar.wheelStep;
    if (position < scrollBar.minimum) position = scrollBar.minimum;
    else position = std::min(position, scrollBar.maximum - scrollBar.pageSize);
    scrollBar.position = position;
    if (scrollBar.callback != nullptr) scrollBar.callback->OnScrollBarChanged(&scrollBar);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The tree

void EmpireWindow::Clear() {
    rootEntities.Clear();
    EntitySystem* registry = GetGameEntitySystem();
    for (Entity* node : nodes) {
        if (registry == nullptr) continue;
        EmpireWindowNodeEntitySystemHelper& pool = registry->GetEmpireWindowNodes();
        // The node moves from the used to the available list, where TakeGroupNode picks it up
        // again, so rebuilding does not create new entities each time.
        pool.usedNodes.Remove(node);
        pool.availableNodes.Add(node);
    }
    nodes.Clear();
    const Galaxy* galaxy = UserActionSupport::GetGalaxy();
    Entity* hyperspace = galaxy != nullptr ? galaxy->m_PipCloudContainerSystem.GetHyperspaceNode() : nullptr;
    if (IEmpireWindowNode* node = hyperspace != nullptr ? hyperspace->GetIEmpireWindowNodePtr() : nullptr) {
        // The hyperspace node is not among the borrowed nodes, so its entities are cleared
        // separately.
        node->m_entities.Clear();
    }
}

void EmpireWindow::ResetForNewGame() {
    Clear();
    buildNumber = -1;
    lastBuildTick = -1;
    selectionWindow.Close();
}

void EmpireWindow::RefreshIfNeeded() {
    // With no active player nothing is built, and a pending request stays set until there is one.
    if (UserActionSupport::GetActivePlayerIndex() == -1) return;
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    const bool paused = g_Game != nullptr && g_Game->IsPaused();
    // While paused the tick stands still and cannot signal that the selection or settings changed,
    // so each call rebuilds.
    if (isRebuildRequested || tick != lastBuildTick || paused) Rebuild();
    isRebuildRequested = false;
}

// Adds a root once, however many selected or pinned entities lead to it: ten ships at one planet
// give one planet row. Entities without a record are refused, which is why later steps use
// Record(root, 0) without a null test.
void EmpireWindow::AddRoot(Entity* entity) {
    if (entity == nullptr || rootEntities.Contains(entity)) return;
    if (const IFleet* fleet = entity->GetIFleetPtr(); fleet != nullptr && !fleet->hasUserInterface) return;
    EmpireWindowRowState* record = Record(entity, 0);
    if (record == nullptr) return;
    record->ResetToBuild(buildNumber);
    record->isRoot = true;
    rootEntities.PushBack(entity);
}

// One entity can yield two roots, its orbit body or hyperspace and also its fleet, depending on
// the settings.
void EmpireWindow::AddRootsOf(Entity* entity) {
    const IChild* child = entity->GetIChildPtr();
    Entity* body = child != nullptr ? child->GetParentOfKind(kOrbitBodyKind, true) : nullptr;
    // An orbit body with no such parent is its own root.
    if (body == nullptr && entity->GetIOrbitBodyPtr() != nullptr) body = entity;
    if (body != nullptr) {
        AddRoot(body);
    } else if (Setting(kShowHyperspacersSetting)) {
        const Galaxy* galaxy = entity->GetGalaxy();
        if (galaxy != nullptr) AddRoot(galaxy->m_PipCloudContainerSystem.GetHyperspaceNode());
    }
    if (Setting(kShowFleetsSetting)) {
        if (const IFleetMember* member = entity->GetIFleetMemberPtr(); member != nullptr && member->GetFleet() != nullptr) {
            AddRoot(member->GetFleet());
        }
    }
}

void EmpireWindow::AddTreeChildren(Entity* root) {
    EmpireWindowRowState* info = Record(root, 0);
    ZV_ASSERT_MSG(info != nullptr && info->IsValid(buildNumber), u"parentInfo->IsValid()");
    ZV_ASSERT_MSG(info != nullptr && info->childrenEntities.Size() == 0, u"parentInfo->childrenEntities.Size() == 0");
    if (info == nullptr) return;
    if (root->GetIOrbitBodyPtr() != nullptr) {
        const Galaxy* galaxy = root->GetGalaxy();
        // A body the local player cannot see keeps its root row but lists no children, so the tree
        // does not reveal what is there.
        if (galaxy != nullptr && !galaxy->m_SensorSystem.IsVisibleToLocalPlayer(root)) return;
        const IParent* parent = root->GetIParentPtr();
        ZV_ASSERT_MSG(parent != nullptr, u"parent->GetIParentPtr() != NULL");
        if (parent == nullptr) return;
        // A copy: adding may not change the parent's list, but the walk must not depend on it.
        const RecordList children = parent->GetChildren();
        for (Entity* child : children) AddTreeChild(root, child, 0);
    } else if (const IEmpireWindowNode* node = root->GetIEmpireWindowNodePtr()) {
        if (!node->isHyperspaceNode) return;
        IPipCloudContainer* container = root->GetIPipCloudContainerPtr();
        const IPipCloud* cloud = container != nullptr ? container->GetPipCloudContainer().GetIPipCloud(kFriendlyShipsCloud) : nullptr;
        if (cloud == nullptr) return;
        const RecordList ships = cloud->entities;
        for (Entity* ship : ships) AddTreeChild(root, ship, 0);
    } else if (const IFleet* fleet = root->GetIFleetPtr()) {
        const RecordList ships = fleet->GetShips();
        for (Entity* ship : ships) AddTreeChild(root, ship, 1);
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

// Filters one child, stamps its record for this build and either stacks it or lists it. Unowned
// children and those of the active player skip the owner filter.
void EmpireWindow::AddTreeChild(Entity* root, Entity* child, int infoIndex) {
    IEmpireWindow* part = PartOf(child);
    if (part == nullptr || !part->IsShown()) return;
    const int owner = GetPlayerOwnerIndex(child);
    const IPlayer* active = UserActionSupport::GetActiveIPlayer();
    if (owner != -1 && active != nullptr && owner != active->GetIndex()) {
        bool show = true;
        // Another player's construction stays hidden until it has made progress: at 0 it is not
        // shown, at 0.01 it is.
        if (const IBuildOverTime* build = child->GetIBuildOverTimePtr()) show = build->prevConstructionPerc > 0.0f;
        if (!Setting(kShowEnemiesSetting) && active->GetAlliance().IsHostileToPlayer(owner)) show = false;
        if (!Setting(kShowAlliesSetting) && active->GetAlliance().IsFriendlyToPlayer(owner)) return;
        if (!show) return;
    }
    EmpireWindowRowState& record = part->rows[infoIndex];
    // A record already stamped in this build means the child has been placed under some root with
    // this index, so it is not listed twice.
    if (record.IsValid(buildNumber)) return;
    record.ResetToBuild(buildNumber);
    RecordList& children = Record(root, 0)->childrenEntities;
    // Space mines are stacked even when stacking is switched off.
    const bool alwaysStack = IsSpaceMineEntity(child);
    if (!Setting(kIsStackedSetting) && !alwaysStack) {
        if (!record.isStackMember) children.PushBack(child);
        return;
    }
    for (Entity* head : children) {
        // Heads are tried in list order and the first that accepts the child ends the search; if
        // none does, the child becomes a head itself.
        if (TryStack(head, child, infoIndex)) break;
    }
    if (!record.isStackMember) children.PushBack(child);
}

bool EmpireWindow::TryStack(Entity* head, Entity* child, int infoIndex) {
    ZV_ASSERT_MSG(infoIndex >= 0 && infoIndex < 2, u"infoIndex >= 0 && infoIndex < 2");
    EmpireWindowRowState* childRecord = Record(child, infoIndex);
    EmpireWindowRowState* headRecord = Record(head, infoIndex);
    if (childRecord == nullptr || headRecord == nullptr) return false;
    const int max = g_Settings != nullptr ? g_Settings->GetInt(kMaxStackSizeSetting) : 0;
    // Fleet leaders neither join a stack nor head one, so each keeps an icon of its own.
    if (IsFleetLeader(head) || IsFleetLeader(child)) return childRecord->isStackMember;
    // The head counts towards the limit. With a maximum of 5, a head with three members takes a
    // fourth and then refuses, as 4 + 1 is not below 5. A maximum of 0 or 1 stacks nothing.
    if (PartOf(head)->CanStackWith(child) && headRecord->stackedEntities.Size() + 1 < max) {
        headRecord->stackedEntities.PushBack(child);
        childRecord->isStackMember = true;
    }
    return childRecord->isStackMember;
}

// Makes the highest-scoring entity the head of each stack, so a selected ship is not hidden behind
// an unselected one. The scan starts again after each swap because the list has changed under the
// iterator; the step limit ends it if the swaps do not settle.
void EmpireWindow::FixupStackedEntities(RecordList& list, int infoIndex) {
    int steps = 0;
    bool restart = true;
    while (restart) {
        restart = false;
        for (auto it = list.Begin(); it != list.End(); ++it) {
            if (++steps > kMaxFixupSteps) {
                if (!g_FixupLoopReported) {
                    g_FixupLoopReported = true;
                    Error(u"FixupStackedEntities has gone into a potential infinite loop.\n");
                }
                return;
            }
            Entity* head = *it;
            EmpireWindowRowState* headRecord = Record(head, infoIndex);
            if (headRecord == nullptr) continue;
            Entity* best = head;
            for (Entity* member : headRecord->stackedEntities) {
                // The strict comparison keeps the current head on a tie, so equal scores cause no
                // swap and the scan can finish.
                if (Score(best) < Score(member)) best = member;
            }
            if (best == head) continue;
            list.Erase(it);
            // The new head goes to the end of the list, so the caller has to sort afterwards.
            list.PushBack(best);
            EmpireWindowRowState* bestRecord = Record(best, infoIndex);
            *bestRecord = *headRecord;
            // The copied record still lists the new head as its own member. For head A with
            // members B and C, where C scores highest, C takes over the list B, C, drops itself
            // and gains A, ending with B, A.
            bestRecord->stackedEntities.RemoveIfPresent(best);
            bestRecord->stackedEntities.PushBack(head);
            // Build numbers in use start at 0, so -1 marks the old head's record as belonging to
            // no build.
            headRecord->ResetToBuild(-1);
            restart = true;
            break;
        }
    }
}

// Supplies the entity that stands for a group at column 0 of its first row, reusing a free one
// before creating another. Returns null if there is no entity system or the node cannot be
// created; AssignRows then leaves that column empty.
Entity* EmpireWindow::TakeGroupNode(int row, RecordList& list, RecordList::Iterator before, int infoIndex) {
    EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr) return nullptr;
    EmpireWindowNodeEntitySystemHelper& pool = registry->GetEmpireWindowNodes();
    Entity* node = nullptr;
    if (pool.availableNodes.Size() > 0) {
        node = pool.availableNodes[0];
        pool.availableNodes.Erase(pool.availableNodes.Begin());
    } else {
        const int index = registry->FindEntityManifestIndex(GetHyperspaceNodeDefName().GetName());
        node = index >= 0 ? registry->CreateDummyEntity(registry->GetEntry(index).def) : nullptr;
    }
    if (node == nullptr) return nullptr;
    pool.usedNodes.Add(node);
    node->SetGalaxy(UserActionSupport::GetGalaxy());
    node->SetEntityID(-1);
    // A reused node still holds the entities of its former group.
    if (IEmpireWindowNode* part = node->GetIEmpireWindowNodePtr()) part->m_entities.Clear();
    nodes.PushBack(node);
    if (EmpireWindowRowState* record = Record(node, infoIndex)) {
        record->ResetToBuild(buildNumber);
        record->row = row;
        record->column = 0;
    }
    InsertBefore(list, before, node);
    return node;
}

// Gives each listed child a row and column, starting at counter, and returns the first row after
// the block. Groups are found by comparing neighbours, so the list must already be sorted; a group
// split in two would get two nodes.
int EmpireWindow::AssignRows(int counter, RecordList& list, int infoIndex) {
    if (list.IsEmpty()) return counter;
    Entity* node = TakeGroupNode(counter, list, list.Begin(), infoIndex);
    int column = 1;
    auto it = list.Begin();
    if (node != nullptr) ++it;
    while (it != list.End()) {
        Entity* entity = *it;
        EmpireWindowRowState* record = Record(entity, infoIndex);
        if (record != nullptr) {
            record->row = counter;
            record->column = column;
        }
        ++column;
        if (IEmpireWindowNode* group = node != nullptr ? node->GetIEmpireWindowNodePtr() : nullptr) {
            group->m_entities.PushBack(entity);
            if (record != nullptr) {
                // Stacked members have no icon in the list, so they are added here to make the
                // group node stand for the whole group.
                for (Entity* member : record->stackedEntities) group->m_entities.PushBack(member);
            }
        }
        auto next = it;
        ++next;
        if (next == list.End()) break;
        Entity* following = *next;
        const int key = PartOf(entity) != nullptr ? PartOf(entity)->GetGroupKey() : -1;
        const int nextKey = PartOf(following) != nullptr ? PartOf(following)->GetGroupKey() : -1;
        const bool newGroup = key != nextKey || GetPlayerOwnerIndex(entity) != GetPlayerOwnerIndex(following);
        if (newGroup) {
            ++counter;
            column = 1;
            // The node is inserted before next, so the walk continues with the entity that follows
            // and does not visit the node.
            node = TakeGroupNode(counter, list, next, infoIndex);
        } else if (column > def.maxRowIconCount) {
            // A continued row has no node and starts at column 0. With a limit of 3, the first row
            // holds the node and columns 1 to 3, and the next row holds columns 0 to 3.
            ++counter;
            column = 0;
        }
        it = next;
    }
    if (column >= 1) ++counter;
    return counter;
}

// Runs the whole build in a fixed order: roots, children, stacks, sorting, rows, scroll bar,
// areas. Each step reads what the one before wrote. Requests left for the end change flags that
// the next build uses.
void EmpireWindow::Rebuild() {
    ++buildNumber;
    lastBuildTick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    Clear();
    for (Entity* entity : g_Selection.GetSelectedEntities()) AddRootsOf(entity);
    const IPlayer* active = UserActionSupport::GetActiveIPlayer();
    for (Entity* pinned : pinnedEntities) {
        ZV_ASSERT_MSG(PartOf(pinned) != nullptr && PartOf(pinned)->IsPinned(),
                      u"pinnedEntity->GetIEmpireWindowPtr()->IsPinned()");
        const Galaxy* galaxy = pinned->GetGalaxy();
        const bool seen = galaxy == nullptr || galaxy->m_SensorSystem.IsVisibleToLocalPlayer(pinned);
        // A pinned entity out of sensor sight is left out while it stays pinned, so it returns
        // once seen again. A pinned orbit body is kept regardless.
        if (pinned->GetIOrbitBodyPtr() != nullptr || seen) AddRootsOf(pinned);
    }
    if (Setting(kAlwaysShowFleetsSetting) && active != nullptr) {
        for (Entity* fleet : active->GetEntities().ownedFleets) AddRoot(fleet);
    }
    const EntityList roots = rootEntities;
    for (Entity* root : roots) {
        if (Record(root, 0)->areChildrenVisible) AddTreeChildren(root);
    }
    SortByDisplayOrder(rootEntities);
    for (Entity* root : rootEntities) {
        RecordList& children = Record(root, 0)->childrenEntities;
        FixupStackedEntities(children, ChildInfoIndex(root));
        // Sorting has to follow the stack fix-up, which appends new heads at the end, and precede
        // AssignRows, which inserts group nodes that a later sort would move.
        SortByDisplayOrder(children);
    }
    int counter = 0;
    for (Entity* root : rootEntities) {
        Record(root, 0)->row = counter;
        ++counter;
        counter = AssignRows(counter, Record(root, 0)->childrenEntities, ChildInfoIndex(root));
        // Leaves one blank row after each block. A root at row 0 with one row of children makes
        // AssignRows return 2, so the next root lands on row 3.
        ++counter;
    }
    rowCount = counter;
    UpdateScrollBar(counter);
    LayoutChildWindows();
    for (Entity* root : rootEntities) {
        LayoutRootRow(root);
        const int index = ChildInfoIndex(root);
        for (Entity* child : Record(root, 0)->childrenEntities) LayoutChildIcon(child, index);
    }
    // Done after the rows are known, since the target position is worked out from them.
    if (isScrollToSubSelectedRequested) {
        ScrollToEntity(g_Selection.GetSubSelectedEntity());
        isScrollToSubSelectedRequested = false;
    }
    // The children of this build are already placed, so the three requests below show their effect
    // at the next rebuild. If both expand and collapse are requested, collapse runs last and wins.
    if (isExpandAllRequested) {
        isExpandAllRequested = false;
        for (Entity* root : rootEntities) Record(root, 0)->areChildrenVisible = true;
    }
    if (isCollapseAllRequested) {
        isCollapseAllRequested = false;
        for (Entity* root : rootEntities) Record(root, 0)->areChildrenVisible = false;
    }
    if (isToggleSubSelectedRequested) {
        isToggleSubSelectedRequested = false;
        Entity* sub = g_Selection.GetSubSelectedEntity();
        if (EmpireWindowRowState* block = sub != nullptr ? FindBlockInfo(sub, 0) : nullptr) {
            block->areChildrenVisible = !block->areChildrenVisible;
            // The scroll waits for the next build, when the block has its new rows.
            isScrollToSubSelectedRequested = true;
        }
    }
}

}  // namespace Zorv
