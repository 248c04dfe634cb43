/*
 * Binds fifteen option buttons to their GameOptions fields and setting numbers, reads them from an
 * archive, and fills the hover card. The constructor makes the bindings; the base class then walks
 * them to load, copy and save the choices, so a new option needs an AddOption call and, if it has
 * a layout, a line in ReadContents.
 */
#include "game/window/dialogwindows/game_options_dialog_window.h"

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

// Without a string system the id itself is returned, so a card shows the raw id instead of no
// text.
const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

}  // namespace

// All three fields are replaced on each call because a dialog's buttons share one card; a field
// left out would keep the previous option's content. Without a card window the card is filled but
// not shown.
void ShowGameOptionCard(GameOptionsInfocard& card, Brush* icon, const Char* nameId, const Char* descriptionId) {
    card.brush = icon;
    card.title = LookUp(nameId);
    card.description = LookUp(descriptionId);
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(&card));
}

// These fifteen fill the base's binding list, so a further AddOption would be ignored until
// kMaxOptionButtons grows. The buttons are members, already constructed when this body runs, so
// their addresses can be bound.
GameOptionsDialogWindow::GameOptionsDialogWindow(GameOptionsDialogWindowCallback* callback_)
    : OptionButtonsDialogWindow(u"GameOptionsDialogWindow", callback_) {
    AddOption(areTeamsLockedButton, &GameOptions::areTeamsLocked, kLastSelectedAreTeamsLocked);
    AddOption(arePiratesActiveButton, &GameOptions::arePiratesActive, kLastSelectedArePiratesActive);
    // The trailing true means that loading remembered choices under a read-only owner turns this
    // switch off, even if its setting is on.
    AddOption(areDriftmarchMilitiaActiveButton, &GameOptions::areDriftmarchMilitiaActive,
              kLastSelectedAreDriftmarchMilitiaActive, true);
    AddOption(areLesserholdsActiveButton, &GameOptions::areLesserholdsActive, kLastSelectedAreLesserholdsActive, true);
    AddOption(areSuperWeaponsActiveButton, &GameOptions::areSuperWeaponsActive, kLastSelectedAreSuperWeaponsActive);
    AddOption(isAISurrenderActiveButton, &GameOptions::isAISurrenderActive, kLastSelectedIsAISurrenderActive);
    AddOption(useQuickStartButton, &GameOptions::useQuickStart, kLastSelectedUseQuickStart);
    AddOption(randomEventsEnabledButton, &GameOptions::areRandomEventsActive, kLastSelectedAreRandomEventsEnabled,
              true);
    // From here the enum overload binds cycled states. Field and setting are paired per call, so
    // the order need not follow the setting numbers.
    AddOption(buildSpeedButton, &GameOptions::buildSpeed, kLastSelectedBuildSpeed);
    AddOption(cultureSpeedButton, &GameOptions::cultureSpeed, kLastSelectedCultureSpeed);
    AddOption(researchSpeedButton, &GameOptions::researchSpeed, kLastSelectedResearchSpeed);
    AddOption(incomeSpeedButton, &GameOptions::incomeSpeed, kLastSelectedIncomeSpeed);
    AddOption(shipPhysicsSpeedButton, &GameOptions::shipPhysicsSpeed, kLastSelectedShipPhysicsSpeed);
    AddOption(fleetSupplyScalarButton, &GameOptions::fleetSupplyScalar, kLastSelectedFleetSupply);
    AddOption(victorySpeedButton, &GameOptions::victorySpeed, kLastSelectedVictorySpeed);
}

void GameOptionsDialogWindow::ReadContents(Archive& archive) {
    OptionButtonsDialogWindow::ReadContents(archive);
    archive.ReadObject(u"areTeamsLockedButton", areTeamsLockedButton);
    archive.ReadObject(u"arePiratesActiveButton", arePiratesActiveButton);
    // A version 192 file takes this branch: its single switch goes into a local button that is
    // never bound, so it reaches neither the options nor the settings, and the four members are
    // left as they were.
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
