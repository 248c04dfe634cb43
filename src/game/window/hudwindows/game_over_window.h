// The dialog the heads-up display shows the local player once its game has ended: won,
// defeated or resigned. It shows the race's won or lost picture, the player's theme picture
// in the player's colour, a status sentence naming the player and the kind of the end, and
// the race's phrase for it. Accept quits the game; cancel only closes the dialog so that the
// player may stay and watch. Its brushes live in the "GameOver" set, loaded while it is open.
#pragma once

#include "engine/window/brush_ref.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/hud.h"

namespace Zorv {

class IPlayer;

class GameOverWindow : public DialogWindow {
public:
    static constexpr const Char* kBrushSetName = u"GameOver";

    // Hidden, with both buttons.
    GameOverWindow();

    // The maker the HUD's start-up calls.
    static HUD::ChildParts Make();

    // The status format and phrase ids of the player's end: the won texts for a win, the
    // lost texts otherwise. A reason outside 1..6 is reported ("false") and gives the texts
    // of a lost diplomatic game, as does a status that is neither won nor lost.
    struct EndTexts {
        const Char* statusFormatId = u"";
        const Char* phraseId = u"";
    };
    static EndTexts GetEndTexts(const IPlayer& player);

    // The dialog has no title of its own.
    const Char* GetTitle() override { return nullptr; }
    // The accept button is always enabled.
    bool GetIsAcceptButtonEnabled() override { return true; }
    // Quits the game, and closes.
    bool OnAccept() override;
    // Loads the "GameOver" brush set when it exists; the brush references look again.
    void OnOpened();
    void OnShown() override { OnOpened(); }
    // Unloads the set; the brush references look again.
    void OnClosed() override;
    void Paint(const Point& cursor) override;

    // The dialog's keys, then the areas, fonts and brushes below in this order.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle pictureArea;
    Rectangle themeBackdropArea;
    Rectangle themeIconArea;
    Rectangle textBackdropArea;
    Rectangle playerStatusTextArea;
    Rectangle playerPhraseTextArea;
    int playerStatusTextFont = -1;
    int playerPhraseTextFont = -1;
    LoadOnDemandBrushRef textBackdropBrush;
    LoadOnDemandBrushRef textOverlayBrush;
    LoadOnDemandBrushRef pictureOverlayBrush;

private:
    // A definition area scaled and moved by the content origin.
    Rectangle InContent(const Rectangle& area) const;
    void ChangeBrushSet(bool load);
};

// Opens the HUD's game-over dialog as a dialog opens (the opening sound when it was hidden),
// except while a recorded game is played back.
void OpenGameOverDialog(DialogWindow* dialog);

}  // namespace Zorv
