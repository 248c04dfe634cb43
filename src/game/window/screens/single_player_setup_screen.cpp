/*
 * Builds the setups for each way into a single-player game and passes them on. The new game, load
 * and tutorial paths each fill a local GalaxySetup and PlayerSetup, then either open the lobby
 * with them or store them in the game's GameSetup and start at once. For new games and loads the
 * button's enabled state and the action behind it share one test, so a direct call is refused
 * under the same conditions. The screen holds the pages as members but takes some of their dialogs
 * as its own children, so its destructor has to undo the constructor step by step.
 */
#include "game/window/screens/single_player_setup_screen.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/string/string_library.h"
#include "game/core/game_session.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_system_lists.h"
#include "game/entity/game_entity_services.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"
#include "game/window/support/front_end.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

// Settings indices of the profile's theme, picture and colour, which StartNewGame hands to the new
// player setup.
constexpr int kSettingPlayerThemeIndex = 2;
constexpr int kSettingPlayerPictureIndex = 3;
constexpr int kSettingPlayerColorIndex = 4;
// The tutorial type that gets a second computer player; it has to match the 5 the diplomacy button
// is constructed with.
constexpr int kTutorialTypeDiplomacy = 5;

// Null while there is no game; the new game, load and tutorial paths test for that before they
// build anything.
GameSetup* TheGameSetup() { return g_Game != nullptr ? g_Game->GetGameSetup() : nullptr; }

// Without settings each profile choice falls back to index 0.
int ProfileInt(int index) { return g_Settings != nullptr ? g_Settings->GetInt(index) : 0; }

// A valid scenario or stored file is what a start or a load needs.
bool ShowsValidContent(const GalaxyInfoWindow& window) {
    const GalaxyInfoWindow::ContentType type = window.GetContentType();
    return (type == GalaxyInfoWindow::ContentType::Scenario || type == GalaxyInfoWindow::ContentType::SavedFile) &&
           window.IsContentValid();
}

// Copies as much of the text as fits and keeps one character free for the terminator; a null
// source gives an empty text. With a buffer of 50 the room is 49, so a name of 60 characters keeps
// its first 49.
void CopyCut(FixedString<50>& target, const Char* source) {
    if (source == nullptr) source = u"";
    const int length = StringLibrary::GetLength(source);
    const int room = target.GetBuffer().m_BufferSize - 1;
    StringLibrary::CopySubString(target.GetBuffer(), source, 0, length < room ? length : room);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// New game

SinglePlayerNewGameContentWindow::SinglePlayerNewGameContentWindow()
    : FixedIconAndTextTabContentWindow(u"SinglePlayerNewGameContentWindow"), playNewGameButton(u"playNewGameButton", this) {
    AddChild(&galaxySetupWindow);
    AddChild(&playNewGameButton);
}

SinglePlayerNewGameContentWindow::~SinglePlayerNewGameContentWindow() {
    // The children are members and are destroyed after this body, so they are detached here while
    // they still exist.
    RemoveChild(&playNewGameButton);
    RemoveChild(&galaxySetupWindow);
}

// Listing again on each activation picks up scenarios that were added or removed while another tab
// was shown.
void SinglePlayerNewGameContentWindow::OnTabActivated() { galaxySetupWindow.RefreshScenarioList(); }

bool SinglePlayerNewGameContentWindow::IsWindowEnabled(const Window* window) const {
    if (window != &playNewGameButton) return true;
    // A selected name is not enough: its description must also be a valid one, since StartNewGame
    // builds the whole setup from that scenario.
    return galaxySetupWindow.GetSelectedScenarioFileName() != nullptr &&
           ShowsValidContent(galaxySetupWindow.def.galaxyInfoWindow);
}

void SinglePlayerNewGameContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &playNewGameButton) StartNewGame();
}

void SinglePlayerNewGameContentWindow::StartNewGame() {
    GameSetup* gameSetup = TheGameSetup();
    // Repeats the button's own test, so that a direct call cannot open the lobby without a usable
    // scenario.
    if (gameSetup == nullptr || !IsWindowEnabled(&playNewGameButton)) return;
    // The steps depend on one another: the picker gives the galaxy setup, that gives the scenario,
    // and the player setup is built from the scenario together with the local name and the
    // profile's choices.
    GalaxySetup galaxy;
    galaxySetupWindow.GetGalaxySetup(galaxy);
    GalaxyScenario scenario;
    galaxy.GetScenario(scenario);
    PlayerSetup players;
    players.SetUpSinglePlayerNewGame(scenario, GameSetup::GetLocalPlayerName(), ProfileInt(kSettingPlayerThemeIndex),
                                     ProfileInt(kSettingPlayerPictureIndex), ProfileInt(kSettingPlayerColorIndex));
    gameSetup->OpenSinglePlayerLobby(galaxy, players);
}

void SinglePlayerNewGameContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"galaxySetupWindow", galaxySetupWindow);
    archive.ReadObject(u"playNewGameButton", playNewGameButton);
}

// ---------------------------------------------------------------------------------------------
// Saved games and recordings

SinglePlayerLoadSavedGameContentWindow::SinglePlayerLoadSavedGameContentWindow(const Char* name, bool isRecordings_)
    : FixedIconAndTextTabContentWindow(name),
      isRecordings(isRecordings_),
      fileNameListLabel(u"fileNameListLabel", this),
      fileNameList(u"fileNameList"),
      selectGameSaveTypeWindow(this, isRecordings_ ? 2 : 1),
      loadButton(u"loadButton", this),
      galaxyInfoWindow(true) {
    // Without this the list has nobody to tell of a selection, and the description, which also
    // decides the load button, would not follow it.
    fileNameList.callback = this;
    AddChild(&fileNameListLabel);
    AddChild(&fileNameList);
    AddChild(&selectGameSaveTypeWindow);
    AddChild(&loadButton);
    AddChild(&galaxyInfoWindow);
}

SinglePlayerLoadSavedGameContentWindow::~SinglePlayerLoadSavedGameContentWindow() {
    RemoveChild(&galaxyInfoWindow);
    RemoveChild(&loadButton);
    RemoveChild(&selectGameSaveTypeWindow);
    RemoveChild(&fileNameList);
    RemoveChild(&fileNameListLabel);
}

void SinglePlayerLoadSavedGameContentWindow::OnTabActivated() {
    // The selector holds the kind of file and the list is brought into line with it, here and in
    // OnGameSaveTypeChanged. The two must agree: LoadSelectedFile takes the file's kind from the
    // list but asks the selector whether it is a recording.
    fileNameList.SetSaveType(selectGameSaveTypeWindow.GetCurrentType(), true);
}

bool SinglePlayerLoadSavedGameContentWindow::IsWindowEnabled(const Window* window) const {
    if (window != &loadButton) return true;
    return ShowsValidContent(galaxyInfoWindow);
}

void SinglePlayerLoadSavedGameContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &loadButton) LoadSelectedFile();
}

void SinglePlayerLoadSavedGameContentWindow::OnGameSaveTypeChanged(SelectGameSaveTypeWindow* window) {
    // Without a selector the list gets the invalid kind and does not stay on the previous one.
    fileNameList.SetSaveType(window != nullptr ? window->GetCurrentType() : GameSaveType::Invalid, true);
}

const Char* SinglePlayerLoadSavedGameContentWindow::GetText(ScreenLabel* label) {
    // The list's heading is the one label this page answers for; its text follows the selector's
    // current kind.
    ZV_ASSERT_MSG(label == &fileNameListLabel, u"label == &fileNameListLabel");
    return selectGameSaveTypeWindow.GetTypeLabel();
}

void SinglePlayerLoadSavedGameContentWindow::OnFileNameSelected(FileNameListWindow* window) {
    galaxyInfoWindow.ShowSelectedSave(window);
}

// Both kinds of file take their galaxy setup from the list and part ways at the players: a
// recording needs exactly the slots it was made with and skips the lobby, while a saved game gets
// a setup prepared for the local player, which the lobby then shows.
void SinglePlayerLoadSavedGameContentWindow::LoadSelectedFile() {
    GameSetup* gameSetup = TheGameSetup();
    // The selection is tested as well as the button, because the button's state comes from the
    // description and says nothing about the list.
    if (gameSetup == nullptr || !fileNameList.IsFileNameSelected() || !IsWindowEnabled(&loadButton)) return;
    // Kept in a buffer of its own, so that the later steps do not depend on text held by the list.
    FixedString<256> name;
    name = fileNameList.GetSelectedFileName();
    const int saveType = fileNameList.GetSaveType();
    GalaxySetup galaxy;
    fileNameList.GetGalaxySetup(galaxy);
    PlayerSetup players;
    if (GameSaveType::IsRecorded(selectGameSaveTypeWindow.GetCurrentType())) {
        GameSaveSystem::ReadGameSaveInfoAndPlayerSetup(name.CStr(), saveType, players);
        // Set after the read, so that a type stored with the file cannot replace it.
        players.type = PlayerSetupType::Playback;
        // StartGame takes no arguments, so both setups have to be in place before the call.
        gameSetup->galaxySetup = galaxy;
        gameSetup->playerSetup = players;
        gameSetup->StartGame();
        return;
    }
    players.SetUpSinglePlayerLoadSavedGame(name.CStr(), saveType, GameSetup::GetLocalPlayerName());
    gameSetup->OpenSinglePlayerLobby(galaxy, players);
}

void SinglePlayerLoadSavedGameContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"fileNameListLabel", fileNameListLabel);
    archive.ReadObject(u"fileNameList", fileNameList);
    archive.ReadObject(u"selectGameSaveTypeWindow", selectGameSaveTypeWindow);
    archive.ReadObject(u"loadButton", loadButton);
    archive.ReadObject(u"galaxyInfoWindow", galaxyInfoWindow);
}

// ---------------------------------------------------------------------------------------------
// Tutorials

void GalaxyTutorialTypeButton::SetUpTutorialPlayers(PlayerSetup& players, const GalaxySetup& galaxy, int tutorialType) {
    GalaxyScenario scenario;
    galaxy.GetScenario(scenario);
    // Starting from a default setup drops whatever the caller's object held before.
    players = PlayerSetup();
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry != nullptr) {
        // The slots are filled with the selectable races before the scenario is applied and before
        // single slots are written below.
        players.FillSlots(PlayerSetupSlotStatus::Available, registry->GetAllDefNames().allSelectablePlayerDefNames);
    }
    players.type = PlayerSetupType::SinglePlayerTutorial;
    players.ApplyGalaxyScenario(scenario, PlayerSetupSlotStatus::Available);
    // The fixed slots are written after ApplyGalaxyScenario, so that the tutorial's choice of
    // human and computer players has the last word over the scenario's.
    PlayerSetupSlot& local = players.slots[0];
    local.status = PlayerSetupSlotStatus::Human;
    local.networkPlayerID = 0;
    CopyCut(local.name, GameSetup::GetLocalPlayerName());
    // The race is fixed and not drawn: with the random flag off, the chosen and the actual race
    // are both set to the same definition.
    local.isRaceRandom = false;
    local.raceIfNotRandom = EntityDefName(u"PlayerTechLoyalist");
    local.actualRace = EntityDefName(u"PlayerTechLoyalist");
    // Colour 0 is taken from whichever slot held it, so that no two slots share a colour.
    players.SetSlotColorIndex(0, 0);
    players.slots[1].status = PlayerSetupSlotStatus::AI;
    // For types 0 to 4 slot 2 stays as the scenario left it.
    if (tutorialType == kTutorialTypeDiplomacy) players.slots[2].status = PlayerSetupSlotStatus::AI;
}

void GalaxyTutorialTypeButton::OnScreenButtonPressed(ScreenButton* button, int) {
    // The button is its own callback, so a press can only be meant for itself.
    ZV_ASSERT_MSG(button == this, u"button == this");
    GameSetup* gameSetup = TheGameSetup();
    if (button != this || gameSetup == nullptr) return;
    // Tested before the cast below, so that a number without a matching tutorial does not reach
    // the GalaxySetup constructor.
    if (tutorialType < 0 || tutorialType >= GalaxyTutorialType::Count) return;
    GalaxySetup galaxy(static_cast<GalaxyTutorialType::Enum>(tutorialType));
    PlayerSetup players;
    SetUpTutorialPlayers(players, galaxy, tutorialType);
    gameSetup->galaxySetup = galaxy;
    gameSetup->playerSetup = players;
    gameSetup->StartGame();
}

SinglePlayerTutorialContentWindow::SinglePlayerTutorialContentWindow()
    : FixedIconAndTextTabContentWindow(u"SinglePlayerTutorialContentWindow") {
    AddChild(&titleLabel);
    AddChild(&basicGameplayButton);
    AddChild(&resourcingButton);
    // The order of adding does not follow the tutorial types: this button has type 3 and the
    // logistics button after it type 2. Each button carries its type, so the order does not affect
    // which tutorial starts.
    AddChild(&advancedInterfaceButton);
    AddChild(&advancedLogisticsButton);
    AddChild(&advancedDefenseButton);
    AddChild(&diplomacyButton);
}

// Empties the child list from its end without naming the members, so a button added to the
// constructor needs no line here.
SinglePlayerTutorialContentWindow::~SinglePlayerTutorialContentWindow() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

void SinglePlayerTutorialContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"titleLabel", titleLabel);
    archive.ReadObject(u"basicGameplayButton", basicGameplayButton);
    archive.ReadObject(u"resourcingButton", resourcingButton);
    archive.ReadObject(u"advancedInterfaceButton", advancedInterfaceButton);
    archive.ReadObject(u"advancedLogisticsButton", advancedLogisticsButton);
    archive.ReadObject(u"advancedDefenseButton", advancedDefenseButton);
    archive.ReadObject(u"diplomacyButton", diplomacyButton);
}

// ---------------------------------------------------------------------------------------------
// The screen

SinglePlayerSetupScreen::SinglePlayerSetupScreen() : FrontEndScreen(u"SinglePlayerSetupScreen"), tabWindow(this, kTabCount) {
    AddChild(&tabWindow);
    // The order of these calls gives the tabs their indices, and OnHide stores such an index.
    // Tutorials are 0, the new game 1 and the achievements 6; with another order a stored value
    // would open a different tab.
    tabWindow.AddTab(&tutorial);
    tabWindow.AddTab(&newGame);
    tabWindow.AddTab(&loadSavedGame);
    tabWindow.AddTab(&loadRecordedGame);
    tabWindow.AddTab(&playerSetup);
    tabWindow.AddTab(&galaxyRandomizer);
    tabWindow.AddTab(&achievements);
    // These dialogs are members of the pages but children of the screen, added after the tab
    // window; the destructor removes them before the tabs go.
    AddChild(&newGame.galaxySetupWindow.def.gameOptionsDialog);
    AddChild(&newGame.galaxySetupWindow.def.victoryOptionsDialog);
    playerSetup.AddDialogsTo(*this);
    AddChild(&galaxyRandomizer.galaxyRandomizerWindow.renameFileDialog);
    AddChild(&galaxyRandomizer.galaxyRandomizerWindow.selectEntityTypeDialog);
}

SinglePlayerSetupScreen::~SinglePlayerSetupScreen() {
    RemoveChild(&galaxyRandomizer.galaxyRandomizerWindow.selectEntityTypeDialog);
    RemoveChild(&galaxyRandomizer.galaxyRandomizerWindow.renameFileDialog);
    playerSetup.RemoveDialogsFrom(*this);
    RemoveChild(&newGame.galaxySetupWindow.def.victoryOptionsDialog);
    RemoveChild(&newGame.galaxySetupWindow.def.gameOptionsDialog);
    tabWindow.RemoveAllTabs();
    RemoveChild(&tabWindow);
}

void SinglePlayerSetupScreen::RegisterWindowDefs(WindowDefs& defs) {
    defs.AddWindowDef(this, this, u"SinglePlayerSetupScreen");
    newGame.galaxySetupWindow.RegisterWindowDefs(defs);
    // Both load pages register under the same two names, each with definition objects of its own;
    // the removal therefore goes by object and not by name.
    for (SinglePlayerLoadSavedGameContentWindow* page : {&loadSavedGame, &loadRecordedGame}) {
        defs.AddWindowDef(&page->selectGameSaveTypeWindow.def, &page->selectGameSaveTypeWindow, u"SelectGameSaveType");
        defs.AddWindowDef(&page->galaxyInfoWindow.def, &page->galaxyInfoWindow, u"GalaxyInfo");
    }
    playerSetup.RegisterWindowDefs(defs);
    galaxyRandomizer.galaxyRandomizerWindow.RegisterWindowDefs(defs);
    achievements.achievementsWindow.RegisterWindowDefs(defs);
}

void SinglePlayerSetupScreen::UnregisterWindowDefs(WindowDefs& defs) {
    achievements.achievementsWindow.UnregisterWindowDefs(defs);
    galaxyRandomizer.galaxyRandomizerWindow.UnregisterWindowDefs(defs);
    playerSetup.UnregisterWindowDefs(defs);
    // Walks the pages, and the two definitions of each page, in the opposite order to the
    // registration.
    for (SinglePlayerLoadSavedGameContentWindow* page : {&loadRecordedGame, &loadSavedGame}) {
        defs.RemoveWindowDef(&page->galaxyInfoWindow.def);
        defs.RemoveWindowDef(&page->selectGameSaveTypeWindow.def);
    }
    newGame.galaxySetupWindow.UnregisterWindowDefs(defs);
    defs.RemoveWindowDef(this);
}

void SinglePlayerSetupScreen::OnShow() {
    const int kept = g_Settings != nullptr ? g_Settings->GetInt(kLastSinglePlayerSetupTabSetting) : 0;
    // A kept 6 opens the last tab, while a kept 7 or -1 opens tab 0.
    tabWindow.SetActiveTab(ToTabIndex(kept));
}

void SinglePlayerSetupScreen::OnHide() {
    if (g_Settings != nullptr) {
        g_Settings->SetInt(kLastSinglePlayerSetupTabSetting, tabWindow.GetActiveTabIndex());
        // Written out at once, so the tab is remembered even if nothing else saves the settings
        // later.
        g_Settings->Save();
    }
    tabWindow.ShowActiveTab();
}

void SinglePlayerSetupScreen::OnTabWindowClose() {
    if (g_FrontEnd != nullptr) g_FrontEnd->ChangeScreen(GameSetup::kScreenMainMenu);
}

void SinglePlayerSetupScreen::ReadContents(Archive& archive) {
    // The order of the keys is independent of the tab order, which the constructor sets: the
    // tutorial is the first tab but is read after the new game and load pages.
    archive.ReadObject(u"tabWindow", tabWindow);
    archive.ReadObject(u"newGame", newGame);
    archive.ReadObject(u"loadSavedGame", loadSavedGame);
    archive.ReadObject(u"loadRecordedGame", loadRecordedGame);
    archive.ReadObject(u"tutorial", tutorial);
    archive.ReadObject(u"playerSetup", playerSetup);
    archive.ReadObject(u"galaxyRandomizer", galaxyRandomizer);
    archive.ReadObject(u"achievements", achievements);
}

}  // namespace Zorv
