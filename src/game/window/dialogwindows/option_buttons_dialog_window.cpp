/*
 * Keeps one binding per option button and runs each transfer as a walk over them: game options to
 * buttons and back, settings to buttons and back. A binding with a non-null value pointer is an
 * on/off switch, otherwise a cycled state, and the walks branch on that alone. Whatever comes in
 * from options or settings passes through SetState, which also notifies.
 */
#include "game/window/dialogwindows/option_buttons_dialog_window.h"

#include "engine/core/settings.h"
#include "engine/string/string_system.h"

namespace Zorv {

OptionButtonsDialogWindow::OptionButtonsDialogWindow(const Char* name, GameOptionsDialogWindowCallback* callback_)
    : DialogWindow(name, AcceptOnly), callback(callback_) {}

void OptionButtonsDialogWindow::AddOption(StatefulBoolScreenButton& button, bool GameOptions::*field, int setting,
                                          bool rememberedWhileEnabled) {
    AddBinding({&button, &button.value, nullptr, 2, &button.statefulCallback, field, nullptr, setting,
                rememberedWhileEnabled});
}

void OptionButtonsDialogWindow::AddBinding(const OptionBinding& binding) {
    // When the list is full the button gets no binding and is not made a child either.
    if (optionButtons.IsFull()) return;
    optionButtons.Add(binding);
    AddChild(binding.button);
}

bool OptionButtonsDialogWindow::IsOptionButton(const Window* window) const {
    for (const OptionBinding& binding : optionButtons) {
        if (binding.button == window) return true;
    }
    return false;
}

// With four states, 3 is kept while 4 and -1 both become 0, so an out-of-range setting never lands
// in a button. A switch takes any nonzero value as on.
void OptionButtonsDialogWindow::SetState(const OptionBinding& binding, int value) {
    if (binding.value != nullptr) {
        *binding.value = value != 0;
    } else {
        *binding.state = value >= 0 && value < binding.stateCount ? value : 0;
    }
    // The binding points at the button's callback pointer, so whichever callback is set at this
    // moment is told.
    if (*binding.notified != nullptr) (*binding.notified)->OnStateChanged(binding.button);
}

void OptionButtonsDialogWindow::GetOptions(GameOptions& options) const {
    for (const OptionBinding& binding : optionButtons) {
        if (binding.value != nullptr) {
            options.*binding.flag = *binding.value;
        } else {
            options.*binding.number = *binding.state;
        }
    }
}

void OptionButtonsDialogWindow::SetOptions(const GameOptions& options) {
    for (const OptionBinding& binding : optionButtons) {
        SetState(binding, binding.value != nullptr ? static_cast<int>(options.*binding.flag) : options.*binding.number);
    }
}

void OptionButtonsDialogWindow::ReadRememberedSettings(const Settings& settings) {
    for (const OptionBinding& binding : optionButtons) {
        if (binding.value == nullptr) {
            SetState(binding, settings.GetInt(binding.setting));
        } else {
            // IsWindowEnabled asks the owner: if the options are read-only, a flagged switch whose
            // setting is true is still set off, while an unflagged one is set on.
            const bool enabled = !binding.rememberedWhileEnabled || IsWindowEnabled(binding.button);
            SetState(binding, enabled && settings.GetBool(binding.setting));
        }
    }
}

void OptionButtonsDialogWindow::WriteRememberedSettings(Settings& settings) const {
    for (const OptionBinding& binding : optionButtons) {
        if (binding.value != nullptr) {
            settings.SetBool(binding.setting, *binding.value);
        } else {
            settings.SetInt(binding.setting, *binding.state);
        }
    }
}

const Char* OptionButtonsDialogWindow::GetTitle() {
    return g_StringSystem != nullptr ? g_StringSystem->GetString(titleStringId.CStr()) : titleStringId.CStr();
}

void OptionButtonsDialogWindow::LoadRemembered() {
    if (!ShouldRemember() || g_Settings == nullptr) return;
    ReadRememberedSettings(*g_Settings);
}

bool OptionButtonsDialogWindow::OnAccept() {
    // The owner hears first, so a change it makes to the buttons here is included in what is saved
    // below.
    if (callback != nullptr) callback->OnOptionsAccepted();
    if (ShouldRemember() && g_Settings != nullptr) {
        WriteRememberedSettings(*g_Settings);
        g_Settings->Save();
    }
    return true;
}

bool OptionButtonsDialogWindow::IsWindowEnabled(const Window* window) const {
    // Option buttons follow the owner's answer alone and skip the base check; with no owner they
    // are enabled.
    if (IsOptionButton(window)) return callback == nullptr || !callback->AreOptionsReadOnly();
    return DialogWindow::IsWindowEnabled(window);
}

void OptionButtonsDialogWindow::OnAreaChanged() {
    const Rectangle content = Placed(contentRefArea);
    for (const OptionBinding& binding : optionButtons) binding.button->SetPosition({content.left, content.top});
}

void OptionButtonsDialogWindow::ReadContents(Archive& archive) {
    DialogWindow::ReadContents(archive);
    // The 256 matches titleStringId's capacity; change both together.
    archive.ReadString(u"titleStringId", titleStringId.Data(), 256);
}

}  // namespace Zorv
