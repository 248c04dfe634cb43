// The dialog in which the six victory conditions of a new game are switched on or off: the
// sister of the game options dialog, owned and driven the same way. The research and
// occupation buttons carry window names of their own that differ from their definition keys.
#pragma once

#include "game/window/dialogwindows/game_options_dialog_window.h"

namespace Zorv {

ZV_GAME_OPTION_BUTTON(DiplomaticVictoryButton, StatefulBoolScreenButton, u"diplomaticVictoryEnabledButton",
                      u"IDS_GAMEOPTION_DIPLOMATICVICTORY_NAME", u"IDS_GAMEOPTION_DIPLOMATICVICTORY_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(FlagshipVictoryButton, StatefulBoolScreenButton, u"flagshipVictoryEnabledButton",
                      u"IDS_GAMEOPTION_LASTFLAGSHIPSTANDING_NAME", u"IDS_GAMEOPTION_LASTFLAGSHIPSTANDING_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(CapitalVictoryButton, StatefulBoolScreenButton, u"homeworldVictoryEnabledButton",
                      u"IDS_GAMEOPTION_LASTCAPITALSTANDING_NAME", u"IDS_GAMEOPTION_LASTCAPITALSTANDING_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(ResearchVictoryButton, StatefulBoolScreenButton, u"territorialVictoryEnabledButton",
                      u"IDS_GAMEOPTION_RESEARCHVICTORY_NAME", u"IDS_GAMEOPTION_RESEARCHVICTORY_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(OccupationVictoryButton, StatefulBoolScreenButton, u"culturalVictoryEnabledButton",
                      u"IDS_GAMEOPTION_OCCUPATIONVICTORY_NAME", u"IDS_GAMEOPTION_OCCUPATIONVICTORY_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(AlliedVictoryButton, StatefulBoolScreenButton, u"alliedVictoryEnabledButton",
                      u"IDS_GAMEOPTION_ALLIEDVICTORY_NAME", u"IDS_GAMEOPTION_ALLIEDVICTORY_DESCRIPTION");

class VictoryOptionsDialogWindow : public OptionButtonsDialogWindow {
public:
    static constexpr int kConditionCount = 6;

    explicit VictoryOptionsDialogWindow(GameOptionsDialogWindowCallback* callback);

    // The six states into the six victory flags, in row order; nothing else changes.
    void GetVictoryConditions(GameOptions& options) const;
    // The six states from the six victory flags, each followed by its change notification.
    void SetVictoryConditions(const GameOptions& options);
    // When the owner remembers options: every state from its setting.
    void LoadRememberedVictoryConditions() { LoadRemembered(); }

    // The dialog's keys and title, then the six conditions by their definition keys.
    void ReadContents(Archive& archive) override;

    // The condition buttons in row order.
    StatefulBoolScreenButton* GetConditionButton(int index) const { return conditionButtons[index]; }

    DiplomaticVictoryButton diplomaticVictoryButton;
    FlagshipVictoryButton flagshipVictoryButton;
    CapitalVictoryButton capitalVictoryButton;
    ResearchVictoryButton researchVictoryButton;
    OccupationVictoryButton occupationVictoryButton;
    AlliedVictoryButton alliedVictoryButton;

protected:
    void ReadRememberedSettings(const Settings& settings) override;
    void WriteRememberedSettings(Settings& settings) const override;

private:
    StatefulBoolScreenButton* conditionButtons[kConditionCount];
};

}  // namespace Zorv
