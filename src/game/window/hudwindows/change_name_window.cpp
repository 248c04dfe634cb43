/*
 * Opens a text entry on an entity's name and turns Enter into a rename command. Toggle sets the
 * target, fills the entry and gives it the keyboard focus; the closing methods all end in
 * CloseWithoutRefresh, which drops the target and hides the window. The target must be cleared
 * this way before the window is destroyed.
 */
#include "game/window/hudwindows/change_name_window.h"

#include <algorithm>

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "engine/render/color.h"
#include "engine/window/focus_window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/command/command_system.h"
#include "game/command/types/unit_setting_commands.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/name.h"
#include "game/userinput/user_action_system.h"

namespace Zorv {

ChangeNameWindow::ChangeNameWindow() : Window(u"ChangeNameWindow"), nameTextEntry(u"nameTextEntry") {
    nameTextEntry.SetMaximumLength(kMaxNameLength);
    AddChild(&nameTextEntry);
    SetVisible(false);
}

ChangeNameWindow::~ChangeNameWindow() {
    ZV_ASSERT_MSG(entity == nullptr, u"entity == NULL");
    // The entry is a member, so it leaves the child list before it is destroyed.
    RemoveChild(&nameTextEntry);
}

void ChangeNameWindow::Toggle(Entity* target) {
    if (IsVisible()) {
        Cancel();
        return;
    }
    const IName* name = target != nullptr ? target->GetINamePtr() : nullptr;
    ZV_ASSERT_MSG(name != nullptr, u"_entity->GetINamePtr() != NULL");
    if (name == nullptr) return;
    entity = target;
    // A rename command carries at most 24 characters, whatever the entity allows.
    nameTextEntry.SetMaximumLength(std::min(name->GetMaxNameLength(), kMaxNameLength));
    nameTextEntry.SetText(name->name.CStr());
    if (FocusWindow* focus = nameTextEntry.GetFocusWindow()) focus->SetFocusedWindow(&nameTextEntry);
    SetVisible(true);
    OnVisibilityChanged();
    // The action states are checked first and the grid is rebuilt after them, in the same order as
    // in Close.
    if (g_UserActionSystem != nullptr) g_UserActionSystem->ValidateActionStates();
    if (IActionGridDisplay* grid = GetActionGridDisplay()) grid->RebuildActionGrid();
}

void ChangeNameWindow::CloseWithoutRefresh() {
    entity = nullptr;
    SetVisible(false);
    OnVisibilityChanged();
}

void ChangeNameWindow::Close() {
    CloseWithoutRefresh();
    if (g_UserActionSystem != nullptr) g_UserActionSystem->ValidateActionStates();
    if (IActionGridDisplay* grid = GetActionGridDisplay()) grid->RebuildActionGrid();
}

void ChangeNameWindow::Cancel() { Close(); }

bool ChangeNameWindow::OnKeyboardEvent(const KeyboardEvent& event) {
    if (event.kind != KeyboardEventKind::Enter) return false;
    // An empty entry sends nothing, yet Enter still closes the window and counts as handled.
    if (nameTextEntry.GetLength() > 0 && entity != nullptr && g_Game != nullptr && g_Game->GetCommandSystem() != nullptr) {
        RenameEntityCommand command;
        command.entityID = entity->GetEntityID();
        command.newName = nameTextEntry.GetText();
        g_Game->GetCommandSystem()->SendCommand(command);
    }
    Close();
    return true;
}

void ChangeNameWindow::OnParentAreaChanged() {
    if (GetParent() == nullptr) return;
    const Rectangle& p = GetParent()->GetArea();
    const Size scaled = ScaleSizeByUIScale(size);
    const int cx = p.left + (p.right - p.left) / 2;
    // The offset's y counts upwards, from the parent's bottom to this window's top edge. At scale
    // 1, with a parent 1920 wide and 1080 high at the origin, a size of 300 by 30 and an offset of
    // (0, 200), the centre is 960 and the area becomes (810, 880, 1110, 910).
    const Size offset = ScaleSizeByUIScale({offsetFromBottomCenter.x, offsetFromBottomCenter.y});
    const int left = cx + offset.width - scaled.width / 2;
    const int top = p.bottom - offset.height;
    SetArea({left, top, left + scaled.width, top + scaled.height});
    nameTextEntry.SetArea(GetArea());
}

void ChangeNameWindow::Paint(const Point&) {
    if (WindowServices::ShowWindowAreas() && g_WindowPainter != nullptr) {
        g_WindowPainter->PaintRectangleBorder(GetArea(), Color(NamedColor::Yellow, 1.0f), 1);
    }
}

void ChangeNameWindow::ReadContents(Archive& archive) {
    archive.ReadSize(u"size", size);
    archive.ReadPoint(u"offsetFromBottomCenter", offsetFromBottomCenter);
}

}  // namespace Zorv
