#include "game/window/dialogwindows/victory_options_dialog_window.h"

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
    : OptionButtonsDialogWindow(u"VictoryOptionsDialogWindow", callback_),
      conditionButtons{&diplomaticVictoryButton, &flagshipVictoryButton,   &capitalVictoryButton,
                       &researchVictoryButton,   &occupationVictoryButton, &alliedVictoryButton} {
    for (int i = 0; i < kConditionCount; ++i) AddOption(*conditionButtons[i], kFlags[i], kRememberedSettings[i]);
}

void VictoryOptionsDialogWindow::ReadContents(Archive& archive) {
    OptionButtonsDialogWindow::ReadContents(archive);
    for (int i = 0; i < kConditionCount; ++i) archive.ReadObject(kDefinitionKeys[i], *conditionButtons[i]);
}

}  // namespace Zorv
