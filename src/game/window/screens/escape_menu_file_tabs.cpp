/*
 * Runs the file tabs of the escape menu: one class saves games or sets up recording, the other
 * loads games or plays recordings, each switched by its mode. In both, the file list drives the
 * galaxy info pane through OnFileNameSelected, and the list's save type decides which kind of file
 * is handled. Saving goes from the text entry through a name check and an overwrite question to
 * either a network command or a direct write. Loading gathers the player and galaxy setups first,
 * then releases the running game and starts the new one from them.
 */
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/file_system.h"
#include "engine/network/network_system.h"
#include "engine/string/string_system.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/core/game_session.h"
#include "game/galaxy/galaxy.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/player/player_setup.h"
#include "game/window/screens/escape_menu_screen.h"
#include "game/window/support/front_end.h"

namespace Zorv {

namespace {

// A tutorialType of -1 marks a galaxy that is no tutorial; without a game session the answer is
// false.
bool IsTutorialRunning() { return g_Game != nullptr && g_Game->GetGalaxy().GetGalaxySetup().tutorialType != -1; }
bool IsNetworkGame() { return g_Game != nullptr && g_Game->IsNetworked(); }

void HideMenu(EscapeMenuScreen* screen) {
    // The qualified call asks Window's own visibility directly, past any override in the screen
    // class. A screen that may not be closed at the moment stays open.
    if (screen != nullptr && screen->Window::IsVisible() && screen->IsClosable()) screen->Hide();
}

}  // namespace

// ----- overwrite question -----------------------------------------------------------------

EscapeMenuSaveGameContentWindow::AskToOverwriteFileDialogWindow::AskToOverwriteFileDialogWindow(
    EscapeMenuSaveGameContentWindow* tab_)
    : FixedTitleDialogWindow(u"AskToOverwriteTextWindow"), tab(tab_), label(u"label") {
    // Starts hidden; SaveGame shows it when the chosen file already exists.
    SetVisible(false);
    AddChild(&label);
}

EscapeMenuSaveGameContentWindow::AskToOverwriteFileDialogWindow::~AskToOverwriteFileDialogWindow() {
    // The label is a member, so it is taken out of the child list before its own destructor runs.
    RemoveChild(&label);
}

bool EscapeMenuSaveGameContentWindow::AskToOverwriteFileDialogWindow::OnAccept() {
    // Runs the save again from the start with the question skipped. The name is read from the text
    // entry a second time and passes the same name check as before.
    if (tab != nullptr) tab->SaveGame(true);
    return true;
}

void EscapeMenuSaveGameContentWindow::AskToOverwriteFileDialogWindow::ReadContents(Archive& archive) {
    FixedTitleDialogWindow::ReadContents(archive);
    archive.ReadObject(u"label", label);
}

// ----- save and record tabs ---------------------------------------------------------------

EscapeMenuSaveGameContentWindow::EscapeMenuSaveGameContentWindow(EscapeMenuScreen* screen_, int mode_,
                                                                 ScreenTextEntryDef* sharedTextEntryDef)
    : FixedIconAndTextTabContentWindow(u"EscapeMenuSaveGameContentWindow"),
      screen(screen_),
      mode(mode_),
      fileNameTextEntry(u"fileNameTextEntry", sharedTextEntryDef, kMaxNameLength),
      fileNameListLabel(u"fileNameListLabel"),
      fileNameList(u"fileNameList"),
      saveButton(u"saveButton", this),
      cloudSaveCheckBox(u"cloudSaveCheckBox", &checkBoxDef, kIsCloudSaveOnSetting),
      autoSaveCheckBox(u"autoSaveCheckBox", &checkBoxDef, kIsAutoSaveOnSetting),
      autoRecordCheckBox(u"autoRecordCheckBox", &checkBoxDef, kIsAutoRecordOnSetting),
      askToOverwriteFileDialog(this),
      galaxyInfoWindow(true) {
    // The tab is told of typing, list selection and button presses through these callbacks, so the
    // child windows hold pointers back to it.
    fileNameTextEntry.textEntry.callback = this;
    fileNameTextEntry.textEntry.isFileNameSafe = true;
    fileNameList.callback = this;
    saveButton.SetEnabledCallback(this);
    AddChild(&fileNameTextEntry);
    AddChild(&fileNameListLabel);
    AddChild(&fileNameList);
    AddChild(&saveButton);
    AddChild(&galaxyInfoWindow);
    // The mode decides which check boxes become children. The destructor and ReadContents repeat
    // the same test, so a box added here needs its counterpart in both.
    if (mode == kModeSave) {
        AddChild(&autoSaveCheckBox);
        AddChild(&cloudSaveCheckBox);
        // The save tab follows the settings because the cloud check box changes which kind of file
        // the list shows.
        if (g_Settings != nullptr) g_Settings->AddCallback(this);
    } else if (mode == kModeRecord) {
        AddChild(&autoRecordCheckBox);
    }
}

EscapeMenuSaveGameContentWindow::~EscapeMenuSaveGameContentWindow() {
    // Done before the children go, so that a setting change can't call into a tab that is being
    // torn down.
    if (g_Settings != nullptr) g_Settings->RemoveCallback(this);
    if (mode == kModeSave) {
        RemoveChild(&cloudSaveCheckBox);
        RemoveChild(&autoSaveCheckBox);
    } else if (mode == kModeRecord) {
        RemoveChild(&autoRecordCheckBox);
    }
    RemoveChild(&galaxyInfoWindow);
    RemoveChild(&saveButton);
    RemoveChild(&fileNameList);
    RemoveChild(&fileNameListLabel);
    RemoveChild(&fileNameTextEntry);
}

bool EscapeMenuSaveGameContentWindow::IsTabEnabled() {
    switch (mode) {
        case kModeSave: return !IsTutorialRunning();
        // A recording can't be made while another is being played back, whereas the save tab above
        // stays enabled during playback.
        case kModeRecord: return !IsTutorialRunning() && !IsPlayingBackRecordedGame();
        default: return false;
    }
}

// Enter does the same as the save button, overwrite question included; other keys are reported as
// not handled.
bool EscapeMenuSaveGameContentWindow::OnKeyboardEvent(const KeyboardEvent& event) {
    if (event.kind != KeyboardEventKind::Enter) return false;
    SaveGame(false);
    return true;
}

bool EscapeMenuSaveGameContentWindow::IsWindowEnabled(const Window* window) const {
    // This looks at the length alone. Whether the name is acceptable is decided in SaveGame.
    if (window == &saveButton) return fileNameTextEntry.textEntry.GetLength() > 0;
    return true;
}

void EscapeMenuSaveGameContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &saveButton) SaveGame(false);
}

void EscapeMenuSaveGameContentWindow::OnFileNameSelected(FileNameListWindow* window) {
    // Losing the selection clears the info pane but leaves the text entry as it is, which matters
    // because typing itself drops the selection.
    if (window == nullptr || !window->IsFileNameSelected()) {
        galaxyInfoWindow.Clear();
        return;
    }
    const Char* name = window->GetSelectedFileName();
    galaxyInfoWindow.ShowSavedFile(name, window->GetSaveType());
    // The whole name is selected, the caret at its end: typing replaces it.
    TextEntry& entry = fileNameTextEntry.textEntry;
    entry.SetText(name);
    entry.selectionAnchor = 0;
    entry.caretPosition = entry.GetLength();
}

void EscapeMenuSaveGameContentWindow::ClearFileSelection() {
    fileNameList.fileNameList.ClearSelection();
    // Called by hand so that the info pane is emptied along with the selection.
    OnFileNameSelected(&fileNameList);
}

// Once the text is edited it no longer stands for the selected file, so the selection and its info
// are dropped.
void EscapeMenuSaveGameContentWindow::OnTextChanged(TextEntry*) { ClearFileSelection(); }

void EscapeMenuSaveGameContentWindow::OnSettingChanged(int index) {
    if (index == kIsCloudSaveOnSetting) RefreshFileList();
}

// Combines the mode, the cloud setting and whether the game is networked. Save mode with cloud on
// in a networked game gives CloudMultiPlayer; the record mode ignores the cloud setting.
int EscapeMenuSaveGameContentWindow::GetSaveType() const {
    const bool networked = IsNetworkGame();
    switch (mode) {
        case kModeSave: {
            const bool cloud = g_Settings != nullptr && g_Settings->GetBool(kIsCloudSaveOnSetting);
            if (cloud) return networked ? GameSaveType::CloudMultiPlayer : GameSaveType::CloudSinglePlayer;
            return networked ? GameSaveType::MultiPlayer : GameSaveType::SinglePlayer;
        }
        case kModeRecord: return networked ? GameSaveType::RecordMultiPlayer : GameSaveType::RecordSinglePlayer;
        default: return GameSaveType::Invalid;
    }
}

void EscapeMenuSaveGameContentWindow::RefreshFileList() { fileNameList.SetSaveType(GetSaveType(), false); }

// With overwrite false, an existing file leads to the question and nothing is written; OnAccept
// then calls again with true. After a save the selection and text are cleared and the menu is
// hidden.
void EscapeMenuSaveGameContentWindow::SaveGame(bool overwrite) {
    const Char* name = fileNameTextEntry.textEntry.GetText();
    // The Enter key comes here without passing the save button's enabled test, so an empty name
    // has to be caught again.
    if (name == nullptr || name[0] == 0) return;
    // Only a plain file name of 1 to 63 characters may become a path or go to other machines.
    if (!GameSaveSystem::IsSafeSaveName(name)) {
        ZV_LOG(u"EscapeMenu: '%s' is not a name a saved game may have.\n", name);
        return;
    }
    // The kind comes from the list, as RefreshFileList last set it, so the save goes to the kind
    // of file the player is looking at.
    const int type = fileNameList.GetSaveType();
    // Without cloud storage a cloud kind is stored as its local kind: that file is the one
    // a save would replace.
    const int storedType = GameSaveType::IsCloud(type) ? GameSaveType::GetNonCloudType(type) : type;
    FixedString<260> path;
    // A kind outside the table leaves the path empty, and the existence test below is then
    // skipped.
    if (storedType >= 0 && storedType < GameSaveType::Count) {
        GameSaveSystem::GetFullFileName(path.GetBuffer(), name, storedType, false);
    }
    if (!overwrite && !path.IsEmpty() && FileSystem::Exists(path.CStr())) {
        askToOverwriteFileDialog.Show();
        return;
    }
    // A networked save needs a live connection; a game session whose client is disconnected falls
    // through to the direct save.
    const bool connected = g_Game != nullptr && g_Game->GetNetworkSystem() != nullptr &&
                           g_Game->GetNetworkSystem()->GetGameClient().GetConnectStatus() != GameClient::Disconnected;
    if ((type == GameSaveType::MultiPlayer || type == GameSaveType::CloudMultiPlayer) && connected) {
        // Every machine saves at the same tick.
        if (g_Game->GetCommandSystem() != nullptr) {
            // This branch sends the command and writes no file itself, so the list isn't refreshed
            // here as it is after a direct save.
            SaveGameCommand command;
            command.fileName = name;
            g_Game->GetCommandSystem()->SendCommand(command);
        }
    } else if (g_Game != nullptr) {
        // Takes single-player saves, both recording kinds and multiplayer saves without a
        // connection. The list is refreshed afterwards so that the new file shows up.
        GameSaveSystem::Save(name, type, g_Game->GetGalaxy(), true);
        RefreshFileList();
    }
    ClearFileSelection();
    fileNameTextEntry.textEntry.SetText(u"");
    HideMenu(screen);
}

void EscapeMenuSaveGameContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"fileNameTextEntry", fileNameTextEntry);
    archive.ReadObject(u"fileNameListLabel", fileNameListLabel);
    archive.ReadObject(u"fileNameList", fileNameList);
    archive.ReadObject(u"saveButton", saveButton);
    if (mode == kModeSave) {
        // Both check boxes were constructed with a pointer to this one checkBoxDef, so the
        // definition read here serves the cloud box as well.
        archive.ReadObject(u"autoSaveCheckBoxDef", checkBoxDef);
        archive.ReadObject(u"autoSaveCheckBox", autoSaveCheckBox);
        archive.ReadObject(u"cloudSaveCheckBox", cloudSaveCheckBox);
    } else if (mode == kModeRecord) {
        archive.ReadObject(u"autoRecordCheckBoxDef", checkBoxDef);
        archive.ReadObject(u"autoRecordCheckBox", autoRecordCheckBox);
    }
    archive.ReadObject(u"galaxyInfoWindow", galaxyInfoWindow);
}

// ----- load and watch tabs ----------------------------------------------------------------

EscapeMenuLoadGameContentWindow::EscapeMenuLoadGameContentWindow(EscapeMenuScreen* screen_, int mode_)
    : FixedIconAndTextTabContentWindow(u"EscapeMenuLoadGameContentWindow"),
      screen(screen_),
      mode(mode_),
      fileNameListLabel(u"fileNameListLabel", this),
      fileNameList(u"fileNameList"),
      selectGameSaveTypeWindow(this, mode_ == kModeWatch ? 2 : 1),
      loadButton(u"loadButton", this),
      galaxyInfoWindow(true) {
    // The list reports selections to this tab, and the load button asks it through IsWindowEnabled
    // whether it can be pressed.
    fileNameList.callback = this;
    loadButton.SetEnabledCallback(this);
    AddChild(&fileNameListLabel);
    AddChild(&fileNameList);
    AddChild(&selectGameSaveTypeWindow);
    AddChild(&loadButton);
    AddChild(&galaxyInfoWindow);
}

EscapeMenuLoadGameContentWindow::~EscapeMenuLoadGameContentWindow() {
    RemoveChild(&galaxyInfoWindow);
    RemoveChild(&loadButton);
    RemoveChild(&selectGameSaveTypeWindow);
    RemoveChild(&fileNameList);
    RemoveChild(&fileNameListLabel);
}

// Loading replaces the running game, so the tab is closed to networked games and tutorials.
bool EscapeMenuLoadGameContentWindow::IsTabEnabled() { return !IsNetworkGame() && !IsTutorialRunning(); }

void EscapeMenuLoadGameContentWindow::OnTabActivated() {
    // The list is filled when the tab is opened rather than in the constructor, using the type the
    // selector holds at that time.
    fileNameList.SetSaveType(selectGameSaveTypeWindow.GetCurrentType(), true);
}

bool EscapeMenuLoadGameContentWindow::IsWindowEnabled(const Window* window) const {
    // The info pane judges the selected file, so the button follows whatever ShowSelectedSave last
    // found.
    if (window == &loadButton) return galaxyInfoWindow.IsLoadable();
    return true;
}

void EscapeMenuLoadGameContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &loadButton) LoadSelectedGame();
}

void EscapeMenuLoadGameContentWindow::OnGameSaveTypeChanged(SelectGameSaveTypeWindow* window) {
    // A null window gives the Invalid type instead of keeping the previous one.
    fileNameList.SetSaveType(window != nullptr ? window->GetCurrentType() : GameSaveType::Invalid, true);
}

const Char* EscapeMenuLoadGameContentWindow::GetText(ScreenLabel* label) {
    ZV_ASSERT_MSG(label == &fileNameListLabel, u"label == &fileNameListLabel");
    // The caption is fetched from the type selector on request, so it follows a change of type
    // without being set anywhere.
    return selectGameSaveTypeWindow.GetTypeLabel();
}

void EscapeMenuLoadGameContentWindow::OnFileNameSelected(FileNameListWindow* window) {
    galaxyInfoWindow.ShowSelectedSave(window);
}

// Fills setup in one of two ways: a recording gets its stored slots and the Playback type, while a
// saved game is prepared for the local player under localName.
void EscapeMenuLoadGameContentWindow::FillPlayerSetup(PlayerSetup& setup, const Char* fileName, int saveType,
                                                      const Char* localName) {
    // Reset first, so that nothing the caller left in the setup mixes with what is read.
    setup = PlayerSetup();
    if (GameSaveType::IsRecorded(saveType)) {
        // A recording plays back exactly the slots it stored, read over open slots.
        const EntitySystem* registry = GetGameEntitySystem();
        // The slots are opened only if there is at least one selectable player definition to fill
        // them with.
        if (registry != nullptr && registry->GetAllDefNames().allSelectablePlayerDefNames.Size() > 0) {
            setup.FillSlots(PlayerSetupSlotStatus::Available, registry->GetAllDefNames().allSelectablePlayerDefNames);
        }
        GameSaveSystem::ReadGameSaveInfoAndPlayerSetup(fileName, saveType, setup);
        // Set after the read, so the type is Playback whatever the read has put there.
        setup.type = PlayerSetupType::Playback;
        return;
    }
    setup.SetUpSinglePlayerLoadSavedGame(fileName, saveType, localName);
}

// The order matters: name, type and both setups are collected while the current game still exists,
// then it is released, the front end is entered, and the new game starts from the local copies.
void EscapeMenuLoadGameContentWindow::LoadSelectedGame() {
    if (!fileNameList.IsFileNameSelected() || !galaxyInfoWindow.IsLoadable()) return;
    FixedString<256> name;
    // Copied into a local buffer, so the name doesn't depend on the list's own storage while the
    // setups are filled.
    name = fileNameList.GetSelectedFileName();
    const int type = fileNameList.GetSaveType();
    PlayerSetup players;
    FillPlayerSetup(players, name.CStr(), type, GameSetup::GetLocalPlayerName());
    GalaxySetup galaxy;
    fileNameList.GetGalaxySetup(galaxy);
    if (g_Game == nullptr) return;
    // From here on the old game is gone. The checks that can turn the request down come before
    // this point.
    if (g_Game->IsGameCreated()) g_Game->ReleaseGame(false);
    if (g_FrontEnd != nullptr) g_FrontEnd->Enter(true);
    if (g_Game->GetGameSetup() != nullptr) {
        // StartGame runs on what the game setup holds, so both parts are put in place before the
        // call.
        g_Game->GetGameSetup()->galaxySetup = galaxy;
        g_Game->GetGameSetup()->playerSetup = players;
        g_Game->GetGameSetup()->StartGame();
    }
}

void EscapeMenuLoadGameContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"fileNameListLabel", fileNameListLabel);
    archive.ReadObject(u"fileNameList", fileNameList);
    archive.ReadObject(u"selectGameSaveTypeWindow", selectGameSaveTypeWindow);
    archive.ReadObject(u"loadButton", loadButton);
    archive.ReadObject(u"galaxyInfoWindow", galaxyInfoWindow);
}

}  // namespace Zorv
