/*
 * Stores the player's name for the title, then shows the dialog.
 */
#include "game/window/support/qel_player_info_dialog_window.h"

namespace Zorv {

void QELPlayerInfoDialogWindow::ShowPlayer(const Char* name) {
    playerName.Clear();
    const int length = StringLibrary::GetLength(name);
    // One of the 50 characters is kept for the terminator, so a 60-character name keeps its first
    // 49.
    const int kept = length < 49 ? length : 49;
    if (name != nullptr) StringLibrary::CopySubString(playerName.GetBuffer(), name, 0, kept);
    Show();
}

}  // namespace Zorv
