/*
 * Masks the entry and passes its text to the callback given to Open. The callback must stay valid
 * while the dialog can still be accepted or cancelled, since both paths call it.
 */
#include "game/window/support/enter_password_dialog_window.h"

namespace Zorv {

EnterPasswordDialogWindow::EnterPasswordDialogWindow()
    : DialogWindow(u"EnterPasswordDialog", BothButtons), passwordEntry(u"passwordEntry", &entryDef, kMaxPasswordLength) {
    passwordEntry.textEntry.isMasked = true;
    AddChild(&passwordEntry);
}

EnterPasswordDialogWindow::~EnterPasswordDialogWindow() {
    WipeEntry();
    RemoveChild(&passwordEntry);
}

// Spaces of the same length replace the text before the entry is emptied.
void EnterPasswordDialogWindow::WipeEntry() {
    const int length = passwordEntry.textEntry.GetLength();
    std::u16string blank(static_cast<size_t>(length), u' ');
    passwordEntry.textEntry.SetText(blank.c_str());
    passwordEntry.textEntry.SetText(u"");
}

void EnterPasswordDialogWindow::Open(EnterPasswordDialogWindowCallback* callback_) {
    callback = callback_;
    WipeEntry();
    isOpen = true;
    Show();
}

bool EnterPasswordDialogWindow::GetIsAcceptButtonEnabled() { return callback != nullptr && callback->CanSendPassword(); }

bool EnterPasswordDialogWindow::OnAccept() {
    if (!GetIsAcceptButtonEnabled()) return false;
    // The text is copied first because the wipe empties the entry; isOpen is cleared before the
    // callback, which therefore sees IsOpen() as false.
    const std::u16string entered = passwordEntry.textEntry.GetText();
    WipeEntry();
    isOpen = false;
    callback->OnPasswordEntered(entered.c_str());
    return true;
}

bool EnterPasswordDialogWindow::OnCancel() {
    WipeEntry();
    isOpen = false;
    if (callback != nullptr) callback->OnPasswordCancelled();
    return true;
}

}  // namespace Zorv
