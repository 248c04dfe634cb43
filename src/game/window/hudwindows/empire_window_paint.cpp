// The empire window's child windows, painting and pointer: four passes over the visible rows
// (names or pip clouds, icons, toggles, pin overlays) clipped to the window, and one hit test
// for presses, clicks and hover over toggles, icons and pip clouds.
#include <algorithm>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/render/viewport_change.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/galaxy/galaxy.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/entity/support/entity_display_name.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/player/hud_color.h"
#include "game/window/support/hud_icon.h"
#include "game/window/support/npc_icon.h"

namespace Zorv {

namespace {

using RecordList = EmpireWindowRowState::EntityList;

constexpr int kShowNamesSetting = 71;
// Turns the coloured rectangle behind the whole column on or off; the rows are painted either way.
constexpr int kShowBackdropSetting = 81;
// The debug menu's outlines of icons and toggles.
constexpr int kIconOutlineColour = 111;
constexpr int kToggleOutlineColour = 3;
// The layered item's group key of an icon.
constexpr int kIconLayerKey = 61;

// The edges count as inside, so two touching areas both contain a point on their shared edge. The
// hit test stops at its first match, which settles such ties.
bool Contains(const Rectangle& area, const Point& p) {
    return area.left <= p.x && p.x <= area.right && area.top <= p.y && p.y <= area.bottom;
}

// Each entity carries its own row records, and the index picks one: 0 for its place as a root, or
// the index its root gives for children. The result points into the entity, so writing through it
// changes the lasting state. It is null for a null entity, one without an empire window part, or
// an index out of range.
EmpireWindowRowState* RecordOf(Entity* entity, int index) {
    IEmpireWindow* part = entity != nullptr ? entity->GetIEmpireWindowPtr() : nullptr;
    return part != nullptr && index >= 0 && index < IEmpireWindow::kNumRows ? &part->rows[index] : nullptr;
}

// All children of one root share the index that the root names. That same index must be used for
// painting, hit testing and measuring, or the wrong record's areas would be read.
int ChildIndexOf(Entity* root) {
    const IEmpireWindow* part = root != nullptr ? root->GetIEmpireWindowPtr() : nullptr;
    return part != nullptr ? part->GetChildInfoIndex() : 0;
}

Color White(float alpha) { return Color(1.0f, 1.0f, 1.0f, alpha); }

void Outline(const Rectangle& area, int namedColour) {
    if (!WindowServices::ShowWindowAreas() || g_WindowPainter == nullptr) return;
    Color colour;
    colour.SetNamedColor(namedColour);
    g_WindowPainter->PaintRectangleBorder(area, colour, 1);
}

bool IsShowAllNamesHeld() { return g_UserInputSystem.m_UserInputs[UserInputID::ShowAllNames].GetIsDown(); }

IPipCloud* CloudOf(Entity* entity, int type) {
    IPipCloudContainer* container = entity != nullptr ? entity->GetIPipCloudContainerPtr() : nullptr;
    return container != nullptr ? container->GetPipCloudContainer().GetIPipCloud(type) : nullptr;
}

// Copies the galaxy's list type into the one that the user interface calls here take, keeping the
// order.
List<Entity*> ToList(const Galaxy::EntityList& entities) {
    List<Entity*> list;
    for (Entity* entity : entities) list.PushBack(entity);
    return list;
}

}  // namespace

// The options strip fills the space above the scroll bar offset and the finder popup hangs
// directly below it. With a top of 100 and a scaled offset of 30, the strip runs from 100 to 130
// and the popup starts at 130. The popup has its own width and may be wider than the strip.
void EmpireWindow::LayoutChildWindows() {
    const Rectangle& a = GetArea();
    const int top = a.top + ScaleByUIScale(def.scrollBarOffsetFromTop);
    optionsWindow.SetArea({a.left, a.top, a.left + ScaleByUIScale(def.width), top});
    const Size size = ScaleSizeByUIScale(def.selectionWindowDef.windowSize);
    selectionWindow.SetArea({a.left, top, a.left + size.width, top + size.height});
}

// Only the root records are changed, since the open or closed state of a row is kept there.
// Nothing here asks for a rebuild.
void EmpireWindow::SetAllChildrenVisible(bool visible) {
    for (Entity* root : rootEntities) {
        if (EmpireWindowRowState* record = RecordOf(root, 0)) record->areChildrenVisible = visible;
    }
}

// Decides between a name and pip clouds for a row. An entity without a first cloud shows its name.
// With the names setting on, an open root shows its name while a closed one keeps its clouds, and
// holding the key for all names hides clouds everywhere. Painting and hit testing both ask here,
// so a cloud that is not drawn cannot be clicked.
bool EmpireWindow::ShowsPipClouds(Entity* entity) const {
    if (entity == nullptr || entity->GetIPipCloudContainerPtr() == nullptr) return false;
    if (entity->GetIPipCloudContainerPtr()->GetPipCloudContainer().GetPipCloud(0) == nullptr) return false;
    const EmpireWindowRowState* record = RecordOf(entity, 0);
    const bool namesOn = g_Settings != nullptr && g_Settings->GetBool(kShowNamesSetting);
    if (namesOn && record != nullptr && record->areChildrenVisible) return false;
    return !IsShowAllNamesHeld();
}

// Starts from the scroll bar's right and top, so an empty list still gives a defined result, and
// grows to cover the icons of roots and children. Names and pip clouds are not measured, so
// content may reach further right than the result.
void EmpireWindow::GetContentExtent(int& right, int& bottom) const {
    const Rectangle& bar = scrollBar.GetArea();
    right = bar.right;
    bottom = bar.top;
    for (Entity* root : rootEntities) {
        const EmpireWindowRowState* record = RecordOf(root, 0);
        if (record == nullptr) continue;
        right = std::max(right, record->iconArea.right);
        bottom = std::max(bottom, record->iconArea.bottom);
        const int index = ChildIndexOf(root);
        for (Entity* child : record->childrenEntities) {
            if (const EmpireWindowRowState* c = RecordOf(child, index)) {
                right = std::max(right, c->iconArea.right);
                bottom = std::max(bottom, c->iconArea.bottom);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void EmpireWindow::Paint(const Point& cursor) {
    // The refresh comes before anything is drawn because the row areas used below are stored in
    // the records. It also runs when there is no painter.
    RefreshIfNeeded();
    if (g_WindowPainter == nullptr) return;
    const Rectangle& a = GetArea();
    if (g_Settings != nullptr && g_Settings->GetBool(kShowBackdropSetting)) {
        const Window* parent = GetParent();
        const int bottom = parent != nullptr ? parent->GetArea().bottom : a.bottom;
        Color colour = g_HUDColor != nullptr ? g_HUDColor->empireWindowBackdropColor : Color{};
        // The backdrop is painted before clipping begins and reaches down to the parent's bottom,
        // so it can extend below this window's own area.
        g_WindowPainter->PaintRectangle({a.left, a.top, a.left + ScaleByUIScale(def.width), bottom}, colour, 0);
    }
    // What was queued so far must be drawn before the viewport changes, or it would be clipped
    // too. For the same reason the rows are flushed before the clip is stopped at the end.
    g_WindowPainter->Flush();
    ViewportChange clip(a, 0.0f, 1.0f);
    if (!clip.Start()) return;
    const bool overPin = optionsWindow.IsCursorOverPinButton(cursor);
    // Each pass covers all rows before the next begins, so an icon lies above every name or cloud,
    // even that of a neighbouring row. Painting row by row would let a later row's name cover an
    // earlier icon. The last pass, for pin overlays, runs only while the cursor is over the pin
    // button.
    for (int pass = 0; pass < 4; ++pass) {
        if (pass == 3 && !overPin) break;
        for (Entity* root : rootEntities) {
            PaintEntity(pass, cursor, root, 0);
            const EmpireWindowRowState* record = RecordOf(root, 0);
            if (record == nullptr) continue;
            const int index = ChildIndexOf(root);
            for (Entity* child : record->childrenEntities) PaintEntity(pass, cursor, child, index);
        }
    }
    g_WindowPainter->Flush();
    clip.Stop();
}

void EmpireWindow::PaintEntity(int pass, const Point& cursor, Entity* entity, int infoIndex) {
    // The record and the part are used below without further checks, so this test must let through
    // only entities that have both.
    if (!IsRowVisible(entity, infoIndex)) return;
    EmpireWindowRowState* record = RecordOf(entity, infoIndex);
    IEmpireWindow* part = entity->GetIEmpireWindowPtr();
    const float alpha = GetAlpha();
    switch (pass) {
        case 0:
            if (ShowsPipClouds(entity)) {
                const PipCloudEmpireWindowRenderDef& pips = def.pipCloudEmpireWindowRenderDef;
                for (int type = 0; type < PipCloudType::Count; ++type) {
                    if (IPipCloud* cloud = CloudOf(entity, type)) {
                        // The cloud is anchored at its bottom left corner, taken from the area
                        // already stored in it. The cursor is passed along.
                        cloud->LayOutOrPaintInEmpireWindow(pips, {cloud->area.left, cloud->area.bottom}, true, cursor);
                    }
                }
            } else if (entity->GetINamePtr() != nullptr && g_WindowPainter != nullptr) {
                const std::u16string name = GetEntityDisplayName(entity);
                WindowPainter::FontTextInfo text;
                text.SetText(name.c_str());
                text.area = record->nameArea;
                text.colour = part->GetNameColor(alpha);
                text.fontIndex = def.nameFontId;
                g_WindowPainter->PaintFontText(text);
            }
            break;
        case 1:
            PaintIcon(entity, *record);
            Outline(record->iconArea, kIconOutlineColour);
            break;
        case 2: {
            // Whether a toggle belongs here is read from record 0, while its area and open state
            // come from the record of the row being painted. HitTestEntity does the same, and the
            // two must stay alike for the toggle to react where it is drawn.
            const EmpireWindowRowState* root = RecordOf(entity, 0);
            if (root == nullptr || !root->isRoot) break;
            Brush* brush = (record->areChildrenVisible ? def.toggleButtonIconOn : def.toggleButtonIconOff).GetBrush();
            if (brush != nullptr) {
                g_WindowPainter->PaintBrush(
                    WindowPainter::BrushInfo(brush, record->toggleArea, White(alpha), 5, true, true, false, false));
            }
            Outline(record->toggleArea, kToggleOutlineColour);
            break;
        }
        case 3: {
            // A stack is shown by one icon, so it is marked as pinned if the entity itself or any
            // stacked member is. In a stack of three with only the second pinned, the overlay
            // still appears.
            bool pinned = part->IsPinned();
            for (Entity* member : record->stackedEntities) {
                const IEmpireWindow* other = member->GetIEmpireWindowPtr();
                ZV_ASSERT_MSG(other != nullptr, u"stackedEntity->GetIEmpireWindowPtr() != 0");
                if (other != nullptr && other->IsPinned()) pinned = true;
            }
            if (pinned) PaintBrushInArea(def.isPinnedIconOverlay.GetBrush(), record->iconArea);
            break;
        }
        default:
            break;
    }
}

void EmpireWindow::PaintIcon(Entity* entity, const EmpireWindowRowState& record) {
    if (g_WindowPainter == nullptr) return;
    const IEmpireWindow* part = entity->GetIEmpireWindowPtr();
    const float alpha = GetAlpha();
    const Rectangle& area = record.iconArea;
    // The layers are added from bottom to top: underlays, icon, bars and badge, count, NPC icon,
    // overlay. Where the icon or the count does not apply, an empty layer takes its place so that
    // the later layers keep their positions.
    WindowPainter::LayeredItem item(kIconLayerKey);
    HUDIcon::RenderUnderlays(item, entity, area, true, entity->GetIPlanetPtr() != nullptr, alpha);
    if (Brush* icon = part->GetIcon()) {
        item.AddBrush(WindowPainter::BrushInfo(icon, area, part->GetIconColor(alpha), 5));
    } else {
        item.AddEmptyLayer();
    }
    HUDIcon::RenderBarsAndOwnerBadge(item, area, entity, part->ShowsOwnerBadge(), alpha);
    if (!record.stackedEntities.IsEmpty()) {
        FixedString<32> count;
        // The stack list leaves out the entity that stands for it, hence the one added: four
        // stacked members are shown as 5. An entity on its own gets no number.
        count.Format(u"%d", record.stackedEntities.Size() + 1);
        HUDIcon::RenderNumber(item, count.CStr(), area, White(alpha), HUDIconNumberPlacement::BottomRight);
    } else {
        item.AddEmptyLayer();
    }
    NPCIcon::Render(item, area, entity, 1, NPCIconType::HUDIcon, alpha);
    const Galaxy* galaxy = entity->GetGalaxy();
    // Without a galaxy there is no sensor system to ask, and the entity is treated as detected.
    const bool detected = galaxy == nullptr || galaxy->m_SensorSystem.IsVisibleToLocalPlayer(entity);
    HUDIcon::RenderOverlay(item, area, entity, detected, 0, def.iconOverlayDef, alpha);
    g_WindowPainter->PaintLayeredItem(item);
}

// ---------------------------------------------------------------------------------------------
// The pointer

// The window spans its parent's column: only what a row takes is handled, so the pointer
// reaches the main view everywhere else.
bool EmpireWindow::OnCursorButtonPressed(const Point& point, int button) { return HandleCursor(point, button, Pressed); }

bool EmpireWindow::OnCursorButtonClicked(const Point& point, int button) { return HandleCursor(point, button, Clicked); }

// Hovering involves no button, so -1 is passed, which matches none of the button tests further on.
bool EmpireWindow::OnCursorOver(const Point& point) { return HandleCursor(point, -1, Hover); }

// Walks roots and their children in painting order and stops at the first row that takes the
// point. A press over a row is reported as handled although only clicks and hovering act on it,
// which keeps the press from going on to the main view.
bool EmpireWindow::HandleCursor(const Point& point, int button, int mode) {
    RefreshIfNeeded();
    bool handled = false;
    // A copy: a click may change the selection and so the next build, never this walk.
    const EntityList roots = rootEntities;
    for (Entity* root : roots) {
        HitTestEntity(handled, point, button, mode, root, 0);
        if (handled) break;
        const EmpireWindowRowState* record = RecordOf(root, 0);
        if (record == nullptr) continue;
        const int index = ChildIndexOf(root);
        // Copied for the same reason as the roots: the click handlers called in the loop may lead
        // to changes in the record.
        const RecordList children = record->childrenEntities;
        for (Entity* child : children) {
            HitTestEntity(handled, point, button, mode, child, index);
            if (handled) break;
        }
        if (handled) break;
    }
    return handled;
}

// Tries the toggle first, then the icon, then the pip clouds, and sets handled for the first that
// contains the point. A row's name is not tested, so a point over it is left for others.
void EmpireWindow::HitTestEntity(bool& handled, const Point& point, int button, int mode, Entity* entity,
                                 int infoIndex) {
    if (handled || !IsRowVisible(entity, infoIndex)) return;
    EmpireWindowRowState* record = RecordOf(entity, infoIndex);
    const EmpireWindowRowState* root = RecordOf(entity, 0);
    if (root != nullptr && root->isRoot && Contains(record->toggleArea, point)) {
        if (mode == Clicked) {
            // Only the flag is flipped here. The rows are laid out again on a later refresh,
            // because doing it now would change the lists while HandleCursor is still walking
            // them.
            record->areChildrenVisible = !record->areChildrenVisible;
            isRebuildRequested = true;
        } else if (mode == Hover) {
            Brush* brush = (record->areChildrenVisible ? def.toggleButtonIconOn : def.toggleButtonIconOff).GetBrush();
            EmpireWindowInfoCard::Show(EmpireWindowInfoCard::ShowChildrenToggle, brush, nullptr, nullptr, -1, -1, entity);
        }
        handled = true;
        return;
    }
    if (Contains(record->iconArea, point)) {
        OnIconHit(button, mode, entity, infoIndex);
        handled = true;
        return;
    }
    if (!ShowsPipClouds(entity)) return;
    for (int type = 0; type < PipCloudType::Count; ++type) {
        const IPipCloud* cloud = CloudOf(entity, type);
        // An empty cloud does not take the pointer, so a point over it can still fall to a later
        // cloud or row.
        if (cloud == nullptr || cloud->entities.IsEmpty() || !Contains(cloud->area, point)) continue;
        Galaxy::EntityList sorted;
        // The order matters to ActOnGroup, which takes the first entity for the hover highlight
        // and the default action.
        cloud->GetSortedEntities(sorted);
        ActOnGroup(button, mode, ToList(sorted));
        handled = true;
        return;
    }
}

// A grouping node stands for its entities and a fleet for its ships, so a hit on either icon acts
// on the members together. Any other entity is handled singly, with the row index passed on so
// that the user interface can tell which of its rows was hit.
void EmpireWindow::OnIconHit(int button, int mode, Entity* entity, int infoIndex) {
    if (const IEmpireWindowNode* node = entity->GetIEmpireWindowNodePtr()) {
        ActOnGroup(button, mode, ToList(node->m_entities));
        return;
    }
    if (const IFleet* fleet = entity->GetIFleetPtr()) {
        ActOnGroup(button, mode, ToList(fleet->GetShips()));
        return;
    }
    UserInterface* ui = GetUserInterface();
    if (ui == nullptr) return;
    using Context = UserInterface::EntityUnderCursorContext;
    if (mode == Clicked) {
        ui->OnEntityClicked(entity, button, Context::EmpireWindow, infoIndex);
    } else if (mode == Hover) {
        ui->m_pEntityUnderCursorForHUD = entity;
        if (g_DetailedInfoCardWindow == nullptr) return;
        const EmpireWindowRowState* record = RecordOf(entity, infoIndex);
        // A single entity gets its own card. For a stack, the card is given the same entities that
        // the user interface works out for a click on this row.
        if (record == nullptr || record->stackedEntities.IsEmpty()) {
            g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(entity));
        } else {
            g_DetailedInfoCardWindow->ShowContext(
                DetailedInfoCardContext(ui->GetClickedEntities(entity, Context::EmpireWindow, infoIndex)));
        }
    }
}

// An empty group or an absent user interface ends the call without effect, but the caller still
// reports the pointer as handled.
void EmpireWindow::ActOnGroup(int button, int mode, const List<Entity*>& entities) {
    if (entities.IsEmpty()) return;
    UserInterface* ui = GetUserInterface();
    if (ui == nullptr) return;
    if (mode == Clicked && button == 0) {
        // With no action pending, the first button selects the group. Otherwise the click
        // completes the pending action with the group as its target.
        if (ui->m_PendingCursorAction.m_State == PendingCursorActionState::None) {
            ui->SelectEntities(entities, true);
        } else {
            // Works on a copy, so that the action stays whole if applying it changes the pending
            // one.
            const PendingCursorAction action = ui->m_PendingCursorAction;
            ui->ApplyCursorActionToEntities(action, entities);
            if (g_UserActionSystem != nullptr) {
                // The pending action is cleared once it has been applied, through the action
                // system if there is one and directly if not. Otherwise the next click would apply
                // it again instead of selecting.
                g_UserActionSystem->SetPendingActionState(PendingCursorActionState::None);
            } else {
                ui->m_PendingCursorAction = PendingCursorAction();
            }
        }
    } else if (mode == Clicked && button == 1) {
        // The second button takes the default action for the first entity alone and applies it to
        // the whole group, even if other members would have had a different one.
        ui->ApplyCursorActionToEntities(ui->GetDefaultAction(*entities.Begin(), false), entities);
    } else if (mode == Hover) {
        ui->m_pEntityUnderCursorForHUD = *entities.Begin();
        if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(entities));
    }
}

}  // namespace Zorv
