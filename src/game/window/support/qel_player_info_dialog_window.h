// The dialog about one player of an online lobby, opened from the player's row of a lobby
// table. Without an online lobby service its rows never show the button that opens it; it is
// built, registered and laid out all the same.
#pragma once

#include "engine/string/string_library.h"
#include "game/window/support/dialog_window.h"

namespace Zorv {

class QELPlayerInfoDialogWindow : public DialogWindow {
public:
    QELPlayerInfoDialogWindow() : DialogWindow(u"QELPlayerInfoDialog", CancelOnly) {}

    // Opens the dialog for the player of that name (cut to a slot name's length).
    void ShowPlayer(const Char* playerName);
    const Char* GetPlayerName() const { return playerName.CStr(); }

    // The player's name.
    const Char* GetTitle() override { return playerName.CStr(); }

private:
    FixedString<50> playerName;
};

}  // namespace Zorv
