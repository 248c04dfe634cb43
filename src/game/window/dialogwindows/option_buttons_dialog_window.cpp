#include "game/window/dialogwindows/option_buttons_dialog_window.h"

#include "engine/core/settings.h"
#include "engine/string/string_system.h"

namespace Zorv {

OptionButtonsDialogWindow::OptionButtonsDialogWindow(const Char* name, GameOptionsDialogWindowCallback* callback_)
    : DialogWindow(name, AcceptOnly), callback(callback_) {}

void OptionButtonsDialogWindow::AddOptionButton(ScreenButton* button) {
    if (optionButtons.IsFull()) return;
    optionButtons.Add(button);
    AddChild(button);
}

bool OptionButtonsDialogWindow::IsOptionButton(const Window* window) const {
    for (const ScreenButton* button : optionButtons) {
        if (button == window) return true;
    }
    return false;
}

const Char* OptionButtonsDialogWindow::GetTitle() {
    return g_StringSystem != nullptr ? g_StringSystem->GetString(titleStringId.CStr()) : titleStringId.CStr();
}

void OptionButtonsDialogWindow::LoadRemembered() {
    if (!ShouldRemember() || g_Settings == nullptr) return;
    ReadRememberedSettings(*g_Settings);
}

bool OptionButtonsDialogWindow::OnAccept() {
    if (callback != nullptr) callback->OnOptionsAccepted();
    if (ShouldRemember() && g_Settings != nullptr) {
        WriteRememberedSettings(*g_Settings);
        g_Settings->Save();
    }
    return true;
}

bool OptionButtonsDialogWindow::IsWindowEnabled(const Window* window) const {
    if (IsOptionButton(window)) return callback == nullptr || !callback->AreOptionsReadOnly();
    return DialogWindow::IsWindowEnabled(window);
}

void OptionButtonsDialogWindow::OnAreaChanged() {
    const Rectangle content = Placed(contentRefArea);
    for (ScreenButton* button : optionButtons) button->SetPosition({content.left, content.top});
}

void OptionButtonsDialogWindow::ReadContents(Archive& archive) {
    DialogWindow::ReadContents(archive);
    archive.ReadString(u"titleStringId", titleStringId.Data(), 256);
}

}  // namespace Zorv
