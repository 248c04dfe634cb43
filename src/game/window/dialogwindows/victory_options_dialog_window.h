// The dialog in which the six victory conditions of a new game are switched on or off: the
// sister of the game options dialog, owned and driven the same way. The research and
// occupation buttons carry window names of their own that differ from their definition keys.
#pragma once

#include "game/window/dialogwindows/game_options_dialog_window.h"

namespace Zorv {

class VictoryOptionsDialogWindow : public OptionButtonsDialogWindow {
public:
    static constexpr int kConditionCount = 6;

    // The six conditions bound in row order to the six victory flags.
    explicit VictoryOptionsDialogWindow(GameOptionsDialogWindowCallback* callback);

    DiplomaticVictoryButton diplomaticVictoryButton{this};
    FlagshipVictoryButton flagshipVictoryButton{this};
    CapitalVictoryButton capitalVictoryButton{this};
    ResearchVictoryButton researchVictoryButton{this};
    OccupationVictoryButton occupationVictoryButton{this};
    AlliedVictoryButton alliedVictoryButton{this};

    // The condition buttons in row order.
    StatefulBoolScreenButton* GetConditionButton(int index) const { return conditionButtons[index]; }
    // The six states into the six victory flags, in row order; nothing else changes.
    void GetVictoryConditions(GameOptions& options) const { GetOptions(options); }
    // The six states from the six victory flags, each followed by its change notification.
    void SetVictoryConditions(const GameOptions& options) { SetOptions(options); }
    // When the owner remembers options: every state from its setting.
    void LoadRememberedVictoryConditions() { LoadRemembered(); }

    // The dialog's keys and title, then the six conditions by their definition keys.
    void ReadContents(Archive& archive) override;

private:
    StatefulBoolScreenButton* conditionButtons[kConditionCount];
};

}  // namespace Zorv
