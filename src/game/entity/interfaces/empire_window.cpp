/*
 * Supplies the default answers of an entity's empire window part and keeps its row records in step
 * with the window's builds. Icons come from the owner's HUD part, and only the first record's
 * child visibility is archived.
 */
#include "game/entity/interfaces/empire_window.h"

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/hud.h"
#include "game/player/hud_color.h"

namespace Zorv {

bool g_ArchiveUserInterfaceState = true;

void EmpireWindowRowState::ResetToBuild(int number) {
    // Lists already filled during this build survive a second call with the same number.
    if (number == buildNumber) return;
    buildNumber = number;
    childrenEntities.Clear();
    stackedEntities.Clear();
    isRoot = false;
    isStackMember = false;
    iconArea = Rectangle{0, 0, 0, 0};
    nameArea = Rectangle{0, 0, 0, 0};
    toggleArea = Rectangle{0, 0, 0, 0};
    row = -1;
    column = -1;
}

int IEmpireWindow::GetEmpireWindowSortKey() const {
    ZV_ASSERT_MSG(false, u"false");
    return -1;
}

Color IEmpireWindow::GetIconColor(float alpha) const {
    Color c = g_HUDColor != nullptr ? g_HUDColor->normal : Color{0.0f, 0.0f, 0.0f, 0.0f};
    // Scales a copy, so the shared HUD colour stays as it is: an alpha of 0.8 scaled by 0.5 gives
    // 0.4.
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
