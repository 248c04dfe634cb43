#include "game/window/dialogwindows/game_options_dialog_window.h"

#include "engine/core/settings.h"
#include "engine/string/string_system.h"
#include "game/window/infocards/detailed_info_card_window.h"

namespace Zorv {

namespace {

// The settings that remember the picker's choices.
constexpr int kLastSelectedBuildSpeed = 121;
constexpr int kLastSelectedCultureSpeed = 122;
constexpr int kLastSelectedIncomeSpeed = 123;
constexpr int kLastSelectedFleetSupply = 124;
constexpr int kLastSelectedResearchSpeed = 125;
constexpr int kLastSelectedShipPhysicsSpeed = 126;
constexpr int kLastSelectedAreTeamsLocked = 127;
constexpr int kLastSelectedArePiratesActive = 128;
constexpr int kLastSelectedUseQuickStart = 130;
constexpr int kLastSelectedVictorySpeed = 137;
constexpr int kLastSelectedAreRandomEventsEnabled = 150;
constexpr int kLastSelectedAreDriftmarchMilitiaActive = 152;
constexpr int kLastSelectedAreLesserholdsActive = 153;
constexpr int kLastSelectedAreSuperWeaponsActive = 154;
constexpr int kLastSelectedIsAISurrenderActive = 155;

// Files before this version carry one add-on switch in place of the four of today.
constexpr int kFourAddOnButtonsVersion = 193;

const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

}  // namespace

void ShowGameOptionCard(GameOptionsInfocard& card, Brush* icon, const Char* nameId, const Char* descriptionId) {
    card.brush = icon;
    card.title = LookUp(nameId);
    card.description = LookUp(descriptionId);
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(&card));
}

GameOptionsDialogWindow::GameOptionsDialogWindow(GameOptionsDialogWindowCallback* callback_)
    : OptionButtonsDialogWindow(u"GameOptionsDialogWindow", callback_),
      areTeamsLockedButton(this, &infoCard),
      arePiratesActiveButton(this, &infoCard),
      areDriftmarchMilitiaActiveButton(this, &infoCard),
      areLesserholdsActiveButton(this, &infoCard),
      areSuperWeaponsActiveButton(this, &infoCard),
      isAISurrenderActiveButton(this, &infoCard),
      useQuickStartButton(this, &infoCard),
      randomEventsEnabledButton(this, &infoCard),
      buildSpeedButton(this, &infoCard),
      cultureSpeedButton(this, &infoCard),
      researchSpeedButton(this, &infoCard),
      incomeSpeedButton(this, &infoCard),
      shipPhysicsSpeedButton(this, &infoCard),
      fleetSupplyScalarButton(this, &infoCard),
      victorySpeedButton(this, &infoCard) {
    ScreenButton* const buttons[kOptionCount] = {
        &areTeamsLockedButton,       &arePiratesActiveButton,      &areDriftmarchMilitiaActiveButton,
        &areLesserholdsActiveButton, &areSuperWeaponsActiveButton, &isAISurrenderActiveButton,
        &useQuickStartButton,        &randomEventsEnabledButton,   &buildSpeedButton,
        &cultureSpeedButton,         &researchSpeedButton,         &incomeSpeedButton,
        &shipPhysicsSpeedButton,     &fleetSupplyScalarButton,     &victorySpeedButton};
    for (ScreenButton* button : buttons) AddOptionButton(button);
}

void GameOptionsDialogWindow::GetGameOptions(GameOptions& options) const {
    options.areTeamsLocked = areTeamsLockedButton.value;
    options.arePiratesActive = arePiratesActiveButton.value;
    options.areDriftmarchMilitiaActive = areDriftmarchMilitiaActiveButton.value;
    options.areLesserholdsActive = areLesserholdsActiveButton.value;
    options.areSuperWeaponsActive = areSuperWeaponsActiveButton.value;
    options.isAISurrenderActive = isAISurrenderActiveButton.value;
    options.useQuickStart = useQuickStartButton.value;
    options.areRandomEventsActive = randomEventsEnabledButton.value;
    options.buildSpeed = buildSpeedButton.state;
    options.cultureSpeed = cultureSpeedButton.state;
    options.researchSpeed = researchSpeedButton.state;
    options.incomeSpeed = incomeSpeedButton.state;
    options.shipPhysicsSpeed = shipPhysicsSpeedButton.state;
    options.fleetSupplyScalar = fleetSupplyScalarButton.state;
    options.victorySpeed = victorySpeedButton.state;
}

void GameOptionsDialogWindow::SetGameOptions(const GameOptions& options) {
    SetState(areTeamsLockedButton, options.areTeamsLocked);
    SetState(arePiratesActiveButton, options.arePiratesActive);
    SetState(areDriftmarchMilitiaActiveButton, options.areDriftmarchMilitiaActive);
    SetState(areLesserholdsActiveButton, options.areLesserholdsActive);
    SetState(areSuperWeaponsActiveButton, options.areSuperWeaponsActive);
    SetState(isAISurrenderActiveButton, options.isAISurrenderActive);
    SetState(useQuickStartButton, options.useQuickStart);
    SetState(randomEventsEnabledButton, options.areRandomEventsActive);
    SetState(buildSpeedButton, options.buildSpeed);
    SetState(cultureSpeedButton, options.cultureSpeed);
    SetState(researchSpeedButton, options.researchSpeed);
    SetState(incomeSpeedButton, options.incomeSpeed);
    SetState(shipPhysicsSpeedButton, options.shipPhysicsSpeed);
    SetState(fleetSupplyScalarButton, options.fleetSupplyScalar);
    SetState(victorySpeedButton, options.victorySpeed);
}

void GameOptionsDialogWindow::ReadRememberedSettings(const Settings& settings) {
    const auto enabledSetting = [this, &settings](const Window& button, int index) {
        return IsWindowEnabled(&button) && settings.GetBool(index);
    };
    SetState(areTeamsLockedButton, settings.GetBool(kLastSelectedAreTeamsLocked));
    SetState(arePiratesActiveButton, settings.GetBool(kLastSelectedArePiratesActive));
    SetState(areDriftmarchMilitiaActiveButton,
             enabledSetting(areDriftmarchMilitiaActiveButton, kLastSelectedAreDriftmarchMilitiaActive));
    SetState(areLesserholdsActiveButton, enabledSetting(areLesserholdsActiveButton, kLastSelectedAreLesserholdsActive));
    SetState(areSuperWeaponsActiveButton, settings.GetBool(kLastSelectedAreSuperWeaponsActive));
    SetState(isAISurrenderActiveButton, settings.GetBool(kLastSelectedIsAISurrenderActive));
    SetState(useQuickStartButton, settings.GetBool(kLastSelectedUseQuickStart));
    SetState(randomEventsEnabledButton, enabledSetting(randomEventsEnabledButton, kLastSelectedAreRandomEventsEnabled));
    SetState(buildSpeedButton, settings.GetInt(kLastSelectedBuildSpeed));
    SetState(cultureSpeedButton, settings.GetInt(kLastSelectedCultureSpeed));
    SetState(researchSpeedButton, settings.GetInt(kLastSelectedResearchSpeed));
    SetState(incomeSpeedButton, settings.GetInt(kLastSelectedIncomeSpeed));
    SetState(shipPhysicsSpeedButton, settings.GetInt(kLastSelectedShipPhysicsSpeed));
    SetState(fleetSupplyScalarButton, settings.GetInt(kLastSelectedFleetSupply));
    SetState(victorySpeedButton, settings.GetInt(kLastSelectedVictorySpeed));
}

void GameOptionsDialogWindow::WriteRememberedSettings(Settings& settings) const {
    settings.SetBool(kLastSelectedAreTeamsLocked, areTeamsLockedButton.value);
    settings.SetBool(kLastSelectedArePiratesActive, arePiratesActiveButton.value);
    settings.SetBool(kLastSelectedAreDriftmarchMilitiaActive, areDriftmarchMilitiaActiveButton.value);
    settings.SetBool(kLastSelectedAreLesserholdsActive, areLesserholdsActiveButton.value);
    settings.SetBool(kLastSelectedAreSuperWeaponsActive, areSuperWeaponsActiveButton.value);
    settings.SetBool(kLastSelectedIsAISurrenderActive, isAISurrenderActiveButton.value);
    settings.SetBool(kLastSelectedUseQuickStart, useQuickStartButton.value);
    settings.SetBool(kLastSelectedAreRandomEventsEnabled, randomEventsEnabledButton.value);
    settings.SetInt(kLastSelectedBuildSpeed, buildSpeedButton.state);
    settings.SetInt(kLastSelectedCultureSpeed, cultureSpeedButton.state);
    settings.SetInt(kLastSelectedResearchSpeed, researchSpeedButton.state);
    settings.SetInt(kLastSelectedIncomeSpeed, incomeSpeedButton.state);
    settings.SetInt(kLastSelectedShipPhysicsSpeed, shipPhysicsSpeedButton.state);
    settings.SetInt(kLastSelectedFleetSupply, fleetSupplyScalarButton.state);
    settings.SetInt(kLastSelectedVictorySpeed, victorySpeedButton.state);
}

void GameOptionsDialogWindow::ReadContents(Archive& archive) {
    OptionButtonsDialogWindow::ReadContents(archive);
    archive.ReadObject(u"areTeamsLockedButton", areTeamsLockedButton);
    archive.ReadObject(u"arePiratesActiveButton", arePiratesActiveButton);
    if (archive.GetVersion() < kFourAddOnButtonsVersion) {
        StatefulBoolScreenButton discarded(u"areDriftmarchActiveButton", nullptr);
        archive.ReadObject(u"areDriftmarchActiveButton", discarded);
    } else {
        archive.ReadObject(u"areDriftmarchMilitiaActiveButton", areDriftmarchMilitiaActiveButton);
        archive.ReadObject(u"areLesserholdsActiveButton", areLesserholdsActiveButton);
        archive.ReadObject(u"areSuperWeaponsActiveButton", areSuperWeaponsActiveButton);
        archive.ReadObject(u"isAISurrenderActiveButton", isAISurrenderActiveButton);
    }
    archive.ReadObject(u"useQuickStartButton", useQuickStartButton);
    archive.ReadObject(u"randomEventsEnabledButton", randomEventsEnabledButton);
    archive.ReadObject(u"buildSpeedButton", buildSpeedButton);
    archive.ReadObject(u"cultureSpeedButton", cultureSpeedButton);
    archive.ReadObject(u"researchSpeedButton", researchSpeedButton);
    archive.ReadObject(u"incomeSpeedButton", incomeSpeedButton);
    archive.ReadObject(u"shipPhysicsSpeedButton", shipPhysicsSpeedButton);
    archive.ReadObject(u"fleetSupplyScalarButton", fleetSupplyScalarButton);
    archive.ReadObject(u"victorySpeedButton", victorySpeedButton);
}

}  // namespace Zorv
