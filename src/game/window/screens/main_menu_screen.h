// Front-end screen 3, the main menu: single player, multiplayer, the online lobby service,
// options, the privacy policy and quit over the menu's backdrop, logo and title. It owns the
// privacy notice that must be accepted before the lobby service is contacted and the dialog
// that asks for a character name when the service needs one. The screen is its own layout
// definition, "MainMenuScreen".
#pragma once

#include <vector>

#include "engine/window/brush_ref.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class WindowDefs;

// The privacy notice: its paragraphs in a text list, its own privacy-policy button, accept
// (contact the lobby service) and cancel.
class GDPRDialog : public TextListDialogWindow {
public:
    static constexpr int kMaxParagraphs = 15;

    GDPRDialog();
    ~GDPRDialog() override;

    bool GetIsAcceptButtonEnabled() override { return true; }
    // Asks the lobby-service client to connect to the remembered server.
    bool OnAccept() override;
    bool OnCancel() override { return true; }
    // The paragraphs' texts, an empty line between two.
    void OnShown() override;
    void OnParentAreaChanged() override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    // After the dialog keys and "titleTextId": the button, its address and the paragraphs.
    // More than 15 paragraphs are reported; the first 15 are kept.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    int GetParagraphCount() const { return static_cast<int>(paragraphs.size()); }
    const Char* GetParagraph(int index) const { return paragraphs[static_cast<size_t>(index)].CStr(); }

    FixedIconAndTextScreenButton privacyPolicyButton;
    FixedString<256> privacyPolicyCommandLine;

private:
    std::vector<FixedString<256>> paragraphs;
};

// Asks for the name of a new lobby-service character (at most 19 characters).
class AddPlayerDialogWindow : public FixedTitleDialogWindow {
public:
    static constexpr int kMaxNameLength = 19;

    // The entry's look comes from the main menu's "textEntryDef".
    explicit AddPlayerDialogWindow(ScreenTextEntryDef* entryDef);
    ~AddPlayerDialogWindow() override;

    void RegisterWindowDefs(WindowDefs& defs);
    void UnregisterWindowDefs(WindowDefs& defs);

    // While the entry holds a character.
    bool GetIsAcceptButtonEnabled() override;
    // Sends the name to the lobby service and empties the entry.
    bool OnAccept() override;
    // Disconnects from the lobby service and returns to the main menu.
    bool OnCancel() override;
    // Empties the entry and gives it the focus.
    void OnShown() override;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    ScreenTextEntry nameTextEntry;
};

class MainMenuScreen : public WindowDef, public FrontEndScreen, public ScreenButtonCallback {
public:
    MainMenuScreen();
    ~MainMenuScreen() override;

    // Shows the cursor, allows music, and hides both promotion buttons.
    void OnShow() override;
    void OnAreaChanged() override;
    void Paint(const Point& cursor) override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    // The keys of version 192 and later only from such files; "hasUpdateButton" only before.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    BrushRef backdrop;
    Rectangle logoIconRefArea;
    BrushRef logoIcon;
    Rectangle titleRefArea;
    FixedString<256> titleStringId;
    int titleFont = -1;
    Rectangle titleOverlayRefArea;
    BrushRef titleOverlay;
    FixedIconAndTextScreenButton singlePlayerButton;
    FixedIconAndTextScreenButton qelButton;
    FixedIconAndTextScreenButton multiPlayerButton;
    FixedIconAndTextScreenButton optionsButton;
    FixedIconAndTextScreenButton privacyPolicyButton;
    FixedIconAndTextScreenButton quitButton;
    FixedIconAndTextScreenButton dlc1Button;
    FixedIconAndTextScreenButton dlc2Button;
    BrushRef dlcHollowreachBack;
    BrushRef dlcGlimmerfallBack;
    BrushRef dlcDriftmarchBack;
    BrushRef dlcChimesetBack;
    BrushRef dlcEmberwickBack;
    Rectangle dlc1BackFrameRefArea;
    Rectangle dlc1BackNoFrameRefArea;
    Rectangle dlc2BackFrameRefArea;
    Rectangle dlc2BackNoFrameRefArea;
    FixedString<256> privacyPolicyCommandLine;
    GDPRDialog gdprDialog;
    ScreenTextEntryDef textEntryDef;
    AddPlayerDialogWindow addPlayerDialog;

private:
    Rectangle Placed(const Rectangle& refArea) const;
};

}  // namespace Zorv
