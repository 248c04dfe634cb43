// What the game options and victory options dialogs share: an accept-only dialog of option
// buttons placed from the content area's top-left corner, a title from the layout's
// "titleStringId", a hover card for the options, and an owner that is told of the accept,
// may make the options read-only (every option button disabled, accept still enabled) and
// may ask for the choices to be remembered in the settings (loaded on each show, written and
// saved once on accept).
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "game/window/infocards/game_options_infocard.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/enum_screen_buttons.h"

namespace Zorv {

class Settings;

// What the owner of an option dialog answers and is told.
class GameOptionsDialogWindowCallback {
public:
    // Never asked by the option dialogs; owners answer false.
    virtual bool IsOptionsDialogReserved() { return false; }
    // The picker remembers the choices in the settings; the lobbies do not.
    virtual bool ShouldRememberOptions() = 0;
    // While true every option button is disabled (the accept button stays enabled).
    virtual bool AreOptionsReadOnly() = 0;
    virtual void OnOptionsAccepted() = 0;

protected:
    ~GameOptionsDialogWindowCallback() = default;
};

class OptionButtonsDialogWindow : public DialogWindow, public StatefulScreenButtonCallback {
public:
    static constexpr int kMaxOptionButtons = 15;

    const Char* GetTitle() override;
    bool GetIsAcceptButtonEnabled() override { return true; }
    // Tells the owner; a remembering owner's choices are written to the settings, saved once.
    bool OnAccept() override;
    bool OnCancel() override { return true; }
    void OnShown() override { LoadRemembered(); }
    void OnClosed() override {}
    // The option buttons are enabled unless the owner's options are read-only.
    bool IsWindowEnabled(const Window* window) const override;
    // Every option button places itself from the content area's top-left corner.
    void OnAreaChanged() override;
    void OnStateChanged(ScreenButton*) override {}

    // The dialog's keys, then "titleStringId"; the buttons' keys are the derived dialog's.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    // The option buttons in the order they were added.
    ScreenButton* GetOptionButton(int index) const { return optionButtons[index]; }

    GameOptionsDialogWindowCallback* callback;
    FixedString<256> titleStringId;
    GameOptionsInfocard infoCard;

protected:
    OptionButtonsDialogWindow(const Char* name, GameOptionsDialogWindowCallback* callback);
    ~OptionButtonsDialogWindow() override = default;

    // The button becomes the dialog's next option button and child. The buttons are the
    // derived dialog's members: each leaves the dialog when it is destroyed.
    void AddOptionButton(ScreenButton* button);
    bool ShouldRemember() const { return callback != nullptr && callback->ShouldRememberOptions(); }
    // Every state from its setting (only called for a remembering owner with settings).
    virtual void ReadRememberedSettings(const Settings& settings) = 0;
    // Every state into its setting (likewise); the dialog saves afterwards.
    virtual void WriteRememberedSettings(Settings& settings) const = 0;

    // When the owner remembers options: every state from its setting.
    void LoadRemembered();

    // A state set from outside, followed by its change notification.
    template <class T>
    static void SetState(StatefulEnumScreenButton<T>& button, int value) {
        button.state = value >= 0 && value < StatefulEnumScreenButton<T>::kCount ? value : 0;
        if (button.statefulCallback != nullptr) button.statefulCallback->OnStateChanged(&button);
    }
    static void SetState(StatefulBoolScreenButton& button, bool value) {
        button.value = value;
        if (button.statefulCallback != nullptr) button.statefulCallback->OnStateChanged(&button);
    }

private:
    bool IsOptionButton(const Window* window) const;

    FixedVector<ScreenButton*, kMaxOptionButtons> optionButtons;
};

}  // namespace Zorv
