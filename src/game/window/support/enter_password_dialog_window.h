// The dialog in which the user gives the password a host asks for before a join.
#pragma once

#include "game/core/enter_password_dialog_window_callback.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/screen_widgets.h"

namespace Zorv {

class EnterPasswordDialogWindow : public DialogWindow {
public:
    static constexpr int kMaxPasswordLength = 255;

    EnterPasswordDialogWindow();
    ~EnterPasswordDialogWindow() override;

    // Shows the dialog with an empty entry for the callback.
    void Open(EnterPasswordDialogWindowCallback* callback);
    bool IsOpen() const { return isOpen; }

    const Char* GetTitle() override { return u"IDSEnterPasswordDialogTitle"; }
    bool GetIsAcceptButtonEnabled() override;
    // Hands the entered password to the callback; the entry is wiped.
    bool OnAccept() override;
    bool OnCancel() override;
    void OnClosed() override { isOpen = false; }

    ScreenTextEntryDef entryDef;
    ScreenTextEntry passwordEntry;

private:
    void WipeEntry();
    EnterPasswordDialogWindowCallback* callback = nullptr;
    bool isOpen = false;
};

}  // namespace Zorv
