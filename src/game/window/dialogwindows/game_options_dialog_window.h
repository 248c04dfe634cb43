// The dialog in which the rules of a new game are chosen: eight on/off options and seven
// cycled values (five speeds, the fleet supply and the victory speed). The choices live in
// the buttons; the owner (the scenario picker or a game lobby) reads them out as GameOptions
// and writes them in, and is told when the dialog is accepted. The picker's dialog remembers
// its choices in the settings. Hovering an option shows its name and description.
#pragma once

#include "game/core/game_options.h"
#include "game/window/hudwindows/victory_window.h"
#include "game/window/dialogwindows/option_buttons_dialog_window.h"
#include "game/window/support/enum_screen_buttons.h"

namespace Zorv {

// Fills a game-option card with an icon and the looked-up texts of a name and a description
// id and shows it in the detailed info-card window.
void ShowGameOptionCard(GameOptionsInfocard& card, Brush* icon, const Char* nameId, const Char* descriptionId);

// An option button: its base's states and presses, plus the hover card naming its option.
template <class Base>
class GameOptionHoverButton : public Base {
public:
    GameOptionHoverButton(const Char* name, StatefulScreenButtonCallback* callback, GameOptionsInfocard* card_,
                          const Char* nameId_, const Char* descriptionId_)
        : Base(name, callback), card(card_), nameId(nameId_), descriptionId(descriptionId_) {}

    bool OnCursorOver(const Point& point) override {
        Base::OnCursorOver(point);
        if (card != nullptr) ShowGameOptionCard(*card, this->GetIconBrush(), nameId, descriptionId);
        return true;
    }

    GameOptionsInfocard* card;
    const Char* nameId;
    const Char* descriptionId;
};

using GameOptionBoolButton = GameOptionHoverButton<StatefulBoolScreenButton>;

// An option button of a dialog: the dialog hears its presses and its hover card is the
// dialog's.
#define ZV_GAME_OPTION_BUTTON(ClassName, BaseType, windowName, nameId, descriptionId)                          \
    class ClassName : public GameOptionHoverButton<BaseType> {                                                 \
    public:                                                                                                    \
        explicit ClassName(OptionButtonsDialogWindow* dialog)                                                  \
            : GameOptionHoverButton<BaseType>(windowName, dialog, &dialog->infoCard, nameId, descriptionId) {} \
    }

ZV_GAME_OPTION_BUTTON(AreTeamsLockedButton, StatefulBoolScreenButton, u"areTeamsLockedButton",
                      u"IDS_GAMEOPTION_LOCKEDTEAMS_NAME", u"IDS_GAMEOPTION_LOCKEDTEAMS_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(ArePiratesActiveButton, StatefulBoolScreenButton, u"arePiratesActiveButton",
                      u"IDS_GAMEOPTION_PIRATESACTIVE_NAME", u"IDS_GAMEOPTION_PIRATESACTIVE_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(AreDriftmarchMilitiaActiveButton, StatefulBoolScreenButton, u"areDriftmarchMilitiaActiveButton",
                      u"IDS_GAMEOPTION_DRIFTMARCHMILITIAACTIVE_NAME",
                      u"IDS_GAMEOPTION_DRIFTMARCHMILITIAACTIVE_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(AreLesserholdsActiveButton, StatefulBoolScreenButton, u"areLesserholdsActiveButton",
                      u"IDS_GAMEOPTION_LESSERHOLDSACTIVE_NAME", u"IDS_GAMEOPTION_LESSERHOLDSACTIVE_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(AreSuperWeaponsActiveButton, StatefulBoolScreenButton, u"areSuperWeaponsActiveButton",
                      u"IDS_GAMEOPTION_SUPERWEAPONSACTIVE_NAME", u"IDS_GAMEOPTION_SUPERWEAPONSACTIVE_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(IsAISurrenderActiveButton, StatefulBoolScreenButton, u"isAISurrenderActiveButton",
                      u"IDS_GAMEOPTION_AISURRENDERACTIVE_NAME", u"IDS_GAMEOPTION_AISURRENDERACTIVE_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(UseQuickStartButton, StatefulBoolScreenButton, u"useQuickStartButton",
                      u"IDS_GAMEOPTION_QUICKSTART_NAME", u"IDS_GAMEOPTION_QUICKSTART_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(RandomEventsEnabledButton, StatefulBoolScreenButton, u"randomEventsEnabledButton",
                      u"IDS_GAMEOPTION_RANDOMEVENTSENABLED_NAME", u"IDS_GAMEOPTION_RANDOMEVENTSENABLED_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(BuildSpeedButton, StatefulEnumScreenButton<BuildSpeed>, u"buildSpeedButton",
                      u"IDS_GAMEOPTION_BUILDSPEED_NAME", u"IDS_GAMEOPTION_BUILDSPEED_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(CultureSpeedButton, StatefulEnumScreenButton<CultureSpeed>, u"cultureSpeedButton",
                      u"IDS_GAMEOPTION_CULTURESPEED_NAME", u"IDS_GAMEOPTION_CULTURESPEED_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(ResearchSpeedButton, StatefulEnumScreenButton<ResearchSpeed>, u"researchSpeedButton",
                      u"IDS_GAMEOPTION_RESEARCHSPEED_NAME", u"IDS_GAMEOPTION_RESEARCHSPEED_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(IncomeSpeedButton, StatefulEnumScreenButton<IncomeSpeed>, u"incomeSpeedButton",
                      u"IDS_GAMEOPTION_INCOMESPEED_NAME", u"IDS_GAMEOPTION_INCOMESPEED_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(ShipPhysicsSpeedButton, StatefulEnumScreenButton<ShipPhysicsSpeed>, u"shipPhysicsSpeedButton",
                      u"IDS_GAMEOPTION_SHIPSPEED_NAME", u"IDS_GAMEOPTION_SHIPSPEED_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(FleetSupplyScalarButton, StatefulEnumScreenButton<FleetSupplyScalar>, u"fleetSupplyScalarButton",
                      u"IDS_GAMEOPTION_FLEETSIZE_NAME", u"IDS_GAMEOPTION_FLEETSIZE_DESCRIPTION");
ZV_GAME_OPTION_BUTTON(VictorySpeedButton, StatefulEnumScreenButton<VictorySpeed>, u"victorySpeedButton",
                      u"IDS_GAMEOPTION_VICTORYSPEED_NAME", u"IDS_GAMEOPTION_VICTORYSPEED_DESCRIPTION");
// The victory options dialog's conditions.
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

class GameOptionsDialogWindow : public OptionButtonsDialogWindow {
public:
    static constexpr int kOptionCount = 15;

    // The fifteen buttons bound in row order: the eight switches, then the seven values.
    explicit GameOptionsDialogWindow(GameOptionsDialogWindowCallback* callback);

    // The fifteen states into their fields; nothing else of `options` changes.
    void GetGameOptions(GameOptions& options) const { GetOptions(options); }
    // The fifteen states from the options, each followed by its change notification.
    void SetGameOptions(const GameOptions& options) { SetOptions(options); }
    // When the owner remembers options: every state from its setting. The militia, lesser
    // factions and random events take their setting only while enabled, else they are off.
    void LoadRememberedOptions() { LoadRemembered(); }

    // The dialog's keys and title, then the buttons; files before version 193 carry one
    // add-on switch (read and dropped) in place of four.
    void ReadContents(Archive& archive) override;

    AreTeamsLockedButton areTeamsLockedButton{this};
    ArePiratesActiveButton arePiratesActiveButton{this};
    AreDriftmarchMilitiaActiveButton areDriftmarchMilitiaActiveButton{this};
    AreLesserholdsActiveButton areLesserholdsActiveButton{this};
    AreSuperWeaponsActiveButton areSuperWeaponsActiveButton{this};
    IsAISurrenderActiveButton isAISurrenderActiveButton{this};
    UseQuickStartButton useQuickStartButton{this};
    RandomEventsEnabledButton randomEventsEnabledButton{this};
    BuildSpeedButton buildSpeedButton{this};
    CultureSpeedButton cultureSpeedButton{this};
    ResearchSpeedButton researchSpeedButton{this};
    IncomeSpeedButton incomeSpeedButton{this};
    ShipPhysicsSpeedButton shipPhysicsSpeedButton{this};
    FleetSupplyScalarButton fleetSupplyScalarButton{this};
    VictorySpeedButton victorySpeedButton{this};
};

}  // namespace Zorv
