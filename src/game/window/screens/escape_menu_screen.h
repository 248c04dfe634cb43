// The in-game menu: one full screen with eleven tabs (quit and surrender, save, load, record,
// watch, the network status of the human players, and the five option tabs). While it is
// shown outside a network game the game is paused. The game opens it by itself on the
// network-status tab when the simulation has to wait for the server, and closes it again when
// the simulation runs on, unless the user has reopened it in between.
#pragma once

#include "engine/core/settings.h"
#include "engine/window/focus_window.h"
#include "game/window/screens/options_tabs.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/screens/network_waiting_display.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/file_name_list_window.h"
#include "game/window/support/galaxy_info_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/select_game_save_type_window.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class EscapeMenuScreen;
class PlayerSetup;

// Quits the running game, or surrenders it.
class EscapeMenuQuitGameContentWindow : public FixedIconAndTextTabContentWindow, public ScreenButtonCallback {
public:
    EscapeMenuQuitGameContentWindow();
    ~EscapeMenuQuitGameContentWindow() override;

    // The surrender button: not while a recording plays back, without a local player, once
    // it has won or lost, nor during a tutorial. Every other window is enabled.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    // Quits the game.
    void QuitGame();
    // Networked: the surrender goes to every machine as a command; otherwise the local
    // player loses (military) at once. Then the HUD's screens close and the game-over
    // dialog opens.
    void Surrender();

    void ReadContents(Archive& archive) override;
    // Reported; only the two buttons are written.
    void WriteContents(Archive& archive) override;

    FixedIconAndTextScreenButton quitGameButton;
    FixedIconAndTextScreenButton surrenderButton;
};

// The save tab (mode 0) and the record tab (mode 1): the files of the running game's save
// type, a name entry, a save button, an overwrite question, and the tab's setting switches.
class EscapeMenuSaveGameContentWindow : public FixedIconAndTextTabContentWindow,
                                        public ScreenButtonCallback,
                                        public FileNameListWindowCallback,
                                        public TextEntryCallback,
                                        public SettingsCallback {
public:
    static constexpr int kModeSave = 0;
    static constexpr int kModeRecord = 1;
    static constexpr int kMaxNameLength = GameSaveSystem::kMaxFileNameSize - 1;
    static constexpr int kIsAutoRecordOnSetting = 46;
    static constexpr int kIsAutoSaveOnSetting = 47;
    static constexpr int kIsCloudSaveOnSetting = 48;

    // Asks before an existing file is overwritten; accept saves over it.
    class AskToOverwriteFileDialogWindow : public FixedTitleDialogWindow {
    public:
        explicit AskToOverwriteFileDialogWindow(EscapeMenuSaveGameContentWindow* tab);
        ~AskToOverwriteFileDialogWindow() override;

        bool GetIsAcceptButtonEnabled() override { return true; }
        bool OnAccept() override;
        // "titleTextId" after the dialog's keys, then "label".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        EscapeMenuSaveGameContentWindow* tab;
        FixedTextScreenLabel label;
    };

    EscapeMenuSaveGameContentWindow(EscapeMenuScreen* screen, int mode, ScreenTextEntryDef* sharedTextEntryDef);
    ~EscapeMenuSaveGameContentWindow() override;

    // Save: no tutorial runs. Record: no tutorial runs and no recording plays back.
    bool IsTabEnabled() override;
    void OnTabActivated() override { RefreshFileList(); }
    // Enter saves (never over an existing file); every other event is not handled.
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    // The save button while the name entry holds a name; every other window is enabled.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void OnFileNameSelected(FileNameListWindow* window) override;
    void OnTextChanged(TextEntry* entry) override;
    void OnSettingChanged(int index) override;

    // The save type the tab lists: save mode the running game's manual kind (cloud with
    // "IsCloudSaveOn"), record mode its recording kind; -1 for any other mode.
    int GetSaveType() const;
    // Refills the file list with the tab's save type; nothing is selected.
    void RefreshFileList();
    // Saves under the typed name: an existing file is overwritten only when asked (else the
    // overwrite question opens); a connected network game sends the save to every machine.
    // Then the name is emptied and the menu hidden.
    void SaveGame(bool overwrite);

    // "tabButtonIcon", "tabButtonText", the entry, label, list and button, the mode's
    // check boxes, then "galaxyInfoWindow".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    EscapeMenuScreen* screen;
    int mode;
    ScreenTextEntry fileNameTextEntry;
    FixedTextScreenLabel fileNameListLabel;
    FileNameListWindow fileNameList;
    FixedIconAndTextScreenButton saveButton;
    ScreenCheckBoxDef checkBoxDef;
    BoolSettingCheckBox cloudSaveCheckBox;
    BoolSettingCheckBox autoSaveCheckBox;
    BoolSettingCheckBox autoRecordCheckBox;
    AskToOverwriteFileDialogWindow askToOverwriteFileDialog;
    GalaxyInfoWindow galaxyInfoWindow;

private:
    void ClearFileSelection();
};

// The load tab (mode 0) and the watch tab (mode 1): the stored files of a chosen save type
// and one button that replaces the running game with the selected one.
class EscapeMenuLoadGameContentWindow : public FixedIconAndTextTabContentWindow,
                                        public ScreenButtonCallback,
                                        public SelectGameSaveTypeWindowCallback,
                                        public ScreenLabelCallback,
                                        public FileNameListWindowCallback {
public:
    static constexpr int kModeLoad = 0;
    static constexpr int kModeWatch = 1;

    EscapeMenuLoadGameContentWindow(EscapeMenuScreen* screen, int mode);
    ~EscapeMenuLoadGameContentWindow() override;

    // Only outside network games and tutorials.
    bool IsTabEnabled() override;
    // Refills the list with the selector's type, the first file selected.
    void OnTabActivated() override;
    // The load button while the shown file can be loaded; every other window is enabled.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void OnGameSaveTypeChanged(SelectGameSaveTypeWindow* window) override;
    const Char* GetText(ScreenLabel* label) override;
    void OnFileNameSelected(FileNameListWindow* window) override;

    // Releases the running game and starts the selected saved game, or the playback of the
    // selected recording.
    void LoadSelectedGame();
    // The player setup that loads the named file of the type: a recording keeps its slots
    // (set-up type playback); a saved game keeps the local player's slot human (the first
    // human slot of the local name, else the last human slot, else slot 0 becomes human),
    // makes every other human slot a computer player and closes the closed slots for good.
    static void FillPlayerSetup(PlayerSetup& setup, const Char* fileName, int saveType, const Char* localName);

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    EscapeMenuScreen* screen;
    int mode;
    ScreenLabel fileNameListLabel;
    FileNameListWindow fileNameList;
    SelectGameSaveTypeWindow selectGameSaveTypeWindow;
    FixedIconAndTextScreenButton loadButton;
    GalaxyInfoWindow galaxyInfoWindow;
};

// One row per human player: theme icon, name, how well the player's computer and
// connection keep up, the connection state, and the one action that fits the situation.
class EscapeMenuNetworkStatusContentWindow : public FixedIconAndTextTabContentWindow {
public:
    static constexpr int kRowCount = 10;

    // The status texts, the action texts and icons, the row's areas and the button's look.
    class PlayerWindowDef : public Archivable {
    public:
        PlayerWindowDef() : actionButtonInternals(true) {}
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.String(u"statusOkTextId", statusOkTextId);
            io.String(u"statusLaggingTextId", statusLaggingTextId);
            io.String(u"statusMigratingTextId", statusMigratingTextId);
            io.String(u"statusLoadingTextId", statusLoadingTextId);
            io.String(u"statusDisconnectedTextId", statusDisconnectedTextId);
            io.String(u"dropLaggingPlayerTextId", dropLaggingPlayerTextId);
            io.String(u"dropMigratingPlayerTextId", dropMigratingPlayerTextId);
            io.String(u"cancelMigrationTextId", cancelMigrationTextId);
            io.SingleLine(u"dropLaggingPlayerIcon", dropLaggingPlayerIcon);
            io.SingleLine(u"dropMigratingPlayerIcon", dropMigratingPlayerIcon);
            io.SingleLine(u"cancelMigrationIcon", cancelMigrationIcon);
            io.Rect(u"themeArea", themeArea);
            io.Rect(u"nameArea", nameArea);
            io.Rect(u"computerSpeedArea", computerSpeedArea);
            io.Rect(u"networkSpeedArea", networkSpeedArea);
            io.Rect(u"statusArea", statusArea);
            io.Object(u"actionButtonInternals", actionButtonInternals);
        }

        FixedString<256> statusOkTextId;
        FixedString<256> statusLaggingTextId;
        FixedString<256> statusMigratingTextId;
        FixedString<256> statusLoadingTextId;
        FixedString<256> statusDisconnectedTextId;
        FixedString<256> dropLaggingPlayerTextId;
        FixedString<256> dropMigratingPlayerTextId;
        FixedString<256> cancelMigrationTextId;
        BrushRef dropLaggingPlayerIcon;
        BrushRef dropMigratingPlayerIcon;
        BrushRef cancelMigrationIcon;
        Rectangle themeArea;
        Rectangle nameArea;
        Rectangle computerSpeedArea;
        Rectangle networkSpeedArea;
        Rectangle statusArea;
        ScreenButtonInternals actionButtonInternals;
    };

    class PlayerWindow;

    class PlayerActionButton : public ScreenButton, public ScreenButtonCallback {
    public:
        explicit PlayerActionButton(PlayerWindow* row);

        const Char* GetText() override;
        Brush* GetIconBrush() override;
        void OnScreenButtonPressed(ScreenButton* button, int source) override;

        PlayerWindow* row;
    };

    class PlayerWindow : public Window {
    public:
        enum ActionKind : int { None = 0, DropLaggingPlayer = 1, DropMigratingPlayer = 2, CancelMigration = 3 };
        enum Status : int { StatusOk = 0, StatusLagging, StatusMigrating, StatusLoading, StatusDisconnected };

        explicit PlayerWindow(PlayerWindowDef* def);
        ~PlayerWindow() override;

        int GetActionKind() const;
        // What the status column shows for the row's player.
        int GetStatus() const;
        // The computer-speed and network-speed values (0..1, 1 best) and their shown numbers.
        static float GetComputerSpeedFraction(float averageTickUpdateTime);
        static float GetNetworkSpeedFraction(float latency);
        // From negative (0) through warning (0.5) to positive (1), alpha scaled.
        static Color GetSpeedColor(float fraction, float alpha);
        void DoAction();

        void OnAreaChanged() override;
        void Paint(const Point& cursor) override;

        PlayerWindowDef* def;
        int playerIndex = -1;
        PlayerActionButton actionButton;
    };

    EscapeMenuNetworkStatusContentWindow();
    ~EscapeMenuNetworkStatusContentWindow() override;

    // Every row loses its player and is hidden; then the human slots get the rows in slot order.
    void AssignHumanPlayers();
    PlayerWindow& GetRow(int index) { return *rows[index]; }

    void OnAreaChanged() override;
    void Paint(const Point& cursor) override;
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    FixedString<256> computerSpeedLabelTextId;
    FixedString<256> networkSpeedLabelTextId;
    FixedString<256> playerStatusLabelTextId;
    Rectangle computerSpeedLabelArea;
    Rectangle networkSpeedLabelArea;
    Rectangle playerStatusLabelArea;
    Rectangle firstPlayerWindowArea;
    Point playerWindowStride;
    PlayerWindowDef playerWindowDef;
    PlayerWindow* rows[kRowCount] = {};
};

class EscapeMenuScreen : public FrontEndScreen,
                         public TabWindowCallback,
                         public WindowDef,
                         public IEscapeMenuWaiting {
public:
    static constexpr int kTabCapacity = 13;
    // The tabs the HUD selects by number: 0 quit, 1 save, 2 load, 3 network status.
    static constexpr int kTabQuit = 0;
    static constexpr int kTabSave = 1;
    static constexpr int kTabLoad = 2;
    static constexpr int kTabNetworkStatus = 3;

    EscapeMenuScreen();
    ~EscapeMenuScreen() override;

    // The maker the HUD's start-up calls.
    static HUD::ChildParts Make();

    // The screen's definition and its tabs' own, each read from its file at once.
    void RegisterWindowDefs(WindowDefs& windowDefs);
    void UnregisterWindowDefs(WindowDefs& windowDefs);

    // Selects the quit, save, load or network-status tab (0..3); -1 keeps the active tab.
    void SelectTab(int tab);
    // Whether the active tab takes typed text or list keys (save, record, load, watch).
    bool IsTextTabActive() const;
    TabWindow& GetTabWindow() { return tabWindow; }

    // The active tab is shown; the network rows are given the human players; one more
    // pause request; the interface-scale entry is refreshed.
    void OnShow() override;
    // The auto-opened mark is cleared and one pause request taken back.
    void OnHide() override;
    // The tab window's close button hides a closable menu.
    void OnTabWindowClose() override;
    // Keys go to the active tab and never on to the HUD (so Enter does not open the chat).
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    // The focused control of the menu (a list, a button) takes every key before the tab.
    bool OffersEveryKeyToFocused() override { return true; }

    // IEscapeMenuWaiting: the game's waiting display.
    bool IsWaitingMarkSet() const override { return isAutoOpened; }
    void SetWaitingMark(bool set) override { isAutoOpened = set; }
    bool IsVisible() const override { return Window::IsVisible(); }
    bool CanClose() const override { return IsClosable(); }
    void Show() override { FrontEndScreen::Show(); }
    void Close() override { Hide(); }
    void SelectNetworkStatusTab() override { SelectTab(kTabNetworkStatus); }

    // "tabWindow", "sharedScreenTextEntryDef", the six game tabs, "optionsScreenSharedDef".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    TabWindow tabWindow;
    ScreenTextEntryDef sharedScreenTextEntryDef;
    EscapeMenuQuitGameContentWindow quitGame;
    EscapeMenuSaveGameContentWindow saveGame;
    EscapeMenuSaveGameContentWindow recordGame;
    EscapeMenuLoadGameContentWindow loadGame;
    EscapeMenuLoadGameContentWindow watchGame;
    EscapeMenuNetworkStatusContentWindow networkStatus;
    OptionsScreenSharedDef optionsScreenSharedDef;
    SoundOptionsTabContentWindow soundOptions;
    VideoOptionsTabContentWindow videoOptions;
    EffectOptionsTabContentWindow effectOptions;
    KeyBindingsTabContentWindow keyBindingsOptions;
    UserInterfaceOptionsTabContentWindow userInterfaceOptions;
    bool isAutoOpened = false;

private:
    bool areDefsRegistered = false;
};


}  // namespace Zorv
