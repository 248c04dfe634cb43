// The profile page of the setup screens: the player's name, picture, theme and colour, kept in
// the settings only. The page reads them whenever it paints and writes them (saving the
// settings at once) whenever the user changes one. Its theme picker and name dialog belong to
// the owning screen's window tree, so that they draw above the page.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"
#include "engine/window/text_entry.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/player_theme_picker_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class WindowDefs;

class PlayerSetupContentWindow : public FixedIconAndTextTabContentWindow,
                                 public PlayerThemePickerWindowCallback,
                                 public TextEntryCallback,
                                 public ScreenButtonCallback {
public:
    static constexpr int kRacePictureCount = 3;
    static constexpr int kMaxNameLength = 20;

    // The chosen picture as it looks for each of the first three races, between a backdrop
    // and an overlay.
    class PlayerPicturePreviewWindow : public ScreenWindow {
    public:
        PlayerPicturePreviewWindow() : ScreenWindow(u"PlayerPicturePreviewWindow") {}

        void Paint(const Point& cursor) override;
        // "area", "backdrop", "overlay", "racePictureArea-0" .. "racePictureArea-2".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        BrushRef backdrop;
        BrushRef overlay;
        Rectangle racePictureAreas[kRacePictureCount];
    };

    // The player's theme picture in the player's colour over a backdrop chosen by the theme,
    // and the player's name beside it.
    class BigNameAndIconWindow : public ScreenWindow {
    public:
        static constexpr int kMaxIconBackdropDefs = 5;

        struct IconBackdropDef final : public Archivable {
            void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
            void WriteContents(Archive&) override { ReportDefinitionWrite(); }
            template <class Io>
            void Transfer(Io& io) {
                io.SingleLine(u"backdropBrush", backdropBrush);
                io.Int(u"themeIndexStart", themeIndexStart);
                io.Int(u"themeIndexStop", themeIndexStop);
            }

            BrushRef backdropBrush;
            // Only the definition sets the range; -1 until then.
            int themeIndexStart = -1;
            int themeIndexStop = -1;
        };

        BigNameAndIconWindow() : ScreenWindow(u"BigNameAndIconWindow") {}

        // The backdrop of a theme: the last definition whose range holds it, else the first;
        // null without definitions.
        IconBackdropDef* ChooseIconBackdrop(int themeIndex);
        void Paint(const Point& cursor) override;
        // "area", "iconBackdropArea", "iconArea", "nameArea", "nameFont", then
        // "iconBackdropDefCount" definitions "iconBackdropDef": more than five are reported
        // once, all are read and the first five kept.
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        Rectangle iconBackdropArea;
        Rectangle iconArea;
        Rectangle nameArea;
        int nameFont = -1;
        std::vector<IconBackdropDef> iconBackdropDefs;
    };

    // The dialog in which the user types a new player name.
    class ChangePlayerNameDialogWindow : public FixedTitleDialogWindow {
    public:
        explicit ChangePlayerNameDialogWindow(TextEntryCallback* entryCallback);
        ~ChangePlayerNameDialogWindow() override;

        // Any name but the empty one (spaces are a name).
        bool GetIsAcceptButtonEnabled() override;
        // "PlayerName" takes the entry's text and the settings are saved; the dialog closes.
        bool OnAccept() override;
        // The entry shows the local player's name and takes the keyboard focus.
        void OnShown() override;
        // The entry at its scaled area from the dialog's centred corner.
        void OnAreaChanged() override;
        // The dialog's keys, "titleTextId", "textEntryDef", "nameTextEntry".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        ScreenTextEntryDef textEntryDef;
        ScreenTextEntry nameTextEntry;
    };

    // The page's layout, registered as "PlayerSetupContentWindow"; it owns the page's windows.
    class Def : public WindowDef {
    public:
        explicit Def(PlayerSetupContentWindow* owner);
        // "picturePreviewWindow", "changeNameButton", "changeThemeButton",
        // "changePictureButton", "bigNameAndIconWindow".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        PlayerThemePickerWindow themePicker;
        PlayerPicturePreviewWindow picturePreviewWindow;
        FixedIconAndTextScreenButton changePictureButton;
        FixedIconAndTextScreenButton changeThemeButton;
        FixedIconAndTextScreenButton changeNameButton;
        BigNameAndIconWindow bigNameAndIconWindow;
        ChangePlayerNameDialogWindow changeNameDialog;
    };

    PlayerSetupContentWindow();
    ~PlayerSetupContentWindow() override;

    // "PlayerSetupContentWindow", "PlayerThemePickerDialog", "PlayerThemeButton" and
    // "ChangePlayerNameDialog"; the unregistration removes the four.
    void RegisterWindowDefs(WindowDefs& defs);
    void UnregisterWindowDefs(WindowDefs& defs);
    // The theme picker and the name dialog, added to (and removed from) the owning screen.
    void AddDialogsTo(Window& screen);
    void RemoveDialogsFrom(Window& screen);

    // The profile's theme and colour; a pick stores each, saving after each; every colour
    // may be chosen.
    void GetCurrentThemeAndColor(int& themeIndex, int& colorIndex) override;
    void OnThemeAndColorPicked(int themeIndex, int colorIndex) override;
    bool IsColorAvailable(int) override { return true; }

    // The name dialog, the theme picker, or a step of the picture: forward for Enter, the
    // left button and the gamepad, back for the right button, never below 0.
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    // The picture index after a press from the source.
    static int SteppedPictureIndex(int pictureIndex, int source);

    Def def;
};

}  // namespace Zorv
