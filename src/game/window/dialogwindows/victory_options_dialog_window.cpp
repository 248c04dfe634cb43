#include "game/window/dialogwindows/victory_options_dialog_window.h"

#include "engine/core/settings.h"
#include "engine/string/string_system.h"

namespace Zorv {

namespace {

// The settings that remember the picker's conditions, in row order.
constexpr int kRememberedSettings[VictoryOptionsDialogWindow::kConditionCount] = {131, 132, 133, 134, 135, 136};
// The definition keys, in row order (two differ from the buttons' window names).
constexpr const Char* kDefinitionKeys[VictoryOptionsDialogWindow::kConditionCount] = {
    u"diplomaticVictoryEnabledButton", u"flagshipVictoryEnabledButton",   u"homeworldVictoryEnabledButton",
    u"researchVictoryEnabledButton",   u"occupationVictoryEnabledButton", u"alliedVictoryEnabledButton"};

// The victory flags of the options, in row order.
bool GameOptions::*const kFlags[VictoryOptionsDialogWindow::kConditionCount] = {
    &GameOptions::diplomaticVictoryEnabled, &GameOptions::flagshipVictoryEnabled,
    &GameOptions::homeworldVictoryEnabled,  &GameOptions::researchVictoryEnabled,
    &GameOptions::occupationVictoryEnabled, &GameOptions::alliedVictoryEnabled};

}  // namespace

VictoryOptionsDialogWindow::VictoryOptionsDialogWindow(GameOptionsDialogWindowCallback* callback_)
    : DialogWindow(u"VictoryOptionsDialogWindow", AcceptOnly),
      callback(callback_),
      diplomaticVictoryButton(this, &infoCard),
      flagshipVictoryButton(this, &infoCard),
      capitalVictoryButton(this, &infoCard),
      researchVictoryButton(this, &infoCard),
      occupationVictoryButton(this, &infoCard),
      alliedVictoryButton(this, &infoCard),
      conditionButtons{&diplomaticVictoryButton, &flagshipVictoryButton,   &capitalVictoryButton,
                       &researchVictoryButton,   &occupationVictoryButton, &alliedVictoryButton} {
    for (StatefulBoolScreenButton* button : conditionButtons) AddChild(button);
}

VictoryOptionsDialogWindow::~VictoryOptionsDialogWindow() {
    for (StatefulBoolScreenButton* button : conditionButtons) RemoveChild(button);
}

bool VictoryOptionsDialogWindow::IsConditionButton(const Window* window) const {
    for (const StatefulBoolScreenButton* button : conditionButtons) {
        if (button == window) return true;
    }
    return false;
}

void VictoryOptionsDialogWindow::GetVictoryConditions(GameOptions& options) const {
    for (int i = 0; i < kConditionCount; ++i) options.*kFlags[i] = conditionButtons[i]->value;
}

void VictoryOptionsDialogWindow::SetVictoryConditions(const GameOptions& options) {
    for (int i = 0; i < kConditionCount; ++i) {
        conditionButtons[i]->value = options.*kFlags[i];
        OnStateChanged(conditionButtons[i]);
    }
}

void VictoryOptionsDialogWindow::LoadRememberedVictoryConditions() {
    if (callback == nullptr || !callback->ShouldRememberOptions() || g_Settings == nullptr) return;
    for (int i = 0; i < kConditionCount; ++i) {
        conditionButtons[i]->value = g_Settings->GetBool(kRememberedSettings[i]);
        OnStateChanged(conditionButtons[i]);
    }
}

const Char* VictoryOptionsDialogWindow::GetTitle() {
    return g_StringSystem != nullptr ? g_StringSystem->GetString(titleStringId.CStr()) : titleStringId.CStr();
}

bool VictoryOptionsDialogWindow::OnAccept() {
    if (callback != nullptr) callback->OnOptionsAccepted();
    if (callback != nullptr && callback->ShouldRememberOptions() && g_Settings != nullptr) {
        for (int i = 0; i < kConditionCount; ++i) g_Settings->SetBool(kRememberedSettings[i], conditionButtons[i]->value);
        g_Settings->Save();
    }
    return true;
}

bool VictoryOptionsDialogWindow::IsWindowEnabled(const Window* window) const {
    if (IsConditionButton(window)) return callback == nullptr || !callback->AreOptionsReadOnly();
    return DialogWindow::IsWindowEnabled(window);
}

void VictoryOptionsDialogWindow::OnAreaChanged() {
    const Rectangle content = Placed(contentRefArea);
    for (StatefulBoolScreenButton* button : conditionButtons) button->SetPosition({content.left, content.top});
}

void VictoryOptionsDialogWindow::ReadContents(Archive& archive) {
    DialogWindow::ReadContents(archive);
    archive.ReadString(u"titleStringId", titleStringId.Data(), 256);
    for (int i = 0; i < kConditionCount; ++i) archive.ReadObject(kDefinitionKeys[i], *conditionButtons[i]);
}

}  // namespace Zorv
