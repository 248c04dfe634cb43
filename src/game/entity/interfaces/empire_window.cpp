#include "game/entity/interfaces/empire_window.h"

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/hud.h"
#include "game/window/hudwindows/hud_color.h"

namespace Zorv {

bool g_ArchiveUserInterfaceState = true;

void EmpireWindowRowState::SetWindowId(int id) {
    if (id == windowId) return;
    windowId = id;
    listA.Clear();
    listB.Clear();
    listed = 0;
    for (Rectangle& area : areas) area = Rectangle{0, 0, 0, 0};
    trailing[0] = -1;
    trailing[1] = -1;
}

int IEmpireWindow::GetEmpireWindowSortKey() const {
    ZV_ASSERT_MSG(false, u"false");
    return -1;
}

Color IEmpireWindow::GetIconColor(float alpha) const {
    Color c = g_HUDColor != nullptr ? g_HUDColor->normal : Color{0.0f, 0.0f, 0.0f, 0.0f};
    c.a *= alpha;
    return c;
}

Brush* IEmpireWindow::GetIcon() const {
    const IHUD* hud = owner != nullptr ? owner->GetIHUDPtr() : nullptr;
    return hud != nullptr ? hud->GetSmallHudIcon() : nullptr;
}

void IEmpireWindow::ReadContents(Archive& archive) { archive.ReadBool(u"areChildrenVisible", rows[0].areChildrenVisible); }

void IEmpireWindow::WriteContents(Archive& archive) {
    if (g_ArchiveUserInterfaceState) archive.WriteBool(u"areChildrenVisible", rows[0].areChildrenVisible);
}

}  // namespace Zorv
