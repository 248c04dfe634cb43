// What the game options and victory options dialogs share: an accept-only dialog of option
// buttons placed from the content area's top-left corner, a title from the layout's
// "titleStringId", a hover card for the options, and an owner that is told of the accept,
// may make the options read-only (every option button disabled, accept still enabled) and
// may ask for the choices to be remembered in the settings (loaded on each show, written and
// saved once on accept). Each option button is bound to its field of the game options and to
// the setting that remembers it, so reading and writing the options and the settings is the
// same walk over the bindings for every option dialog.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "game/core/game_options.h"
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
    ScreenButton* GetOptionButton(int index) const { return optionButtons[index].button; }

    GameOptionsDialogWindowCallback* callback;
    FixedString<256> titleStringId;
    GameOptionsInfocard infoCard;

protected:
    OptionButtonsDialogWindow(const Char* name, GameOptionsDialogWindowCallback* callback);
    ~OptionButtonsDialogWindow() override = default;

    // The button becomes the dialog's next option button and child, bound to its field of the
    // options and to the setting that remembers it. A button remembered only while enabled
    // takes its setting while it is enabled and is set off otherwise. The buttons are the
    // derived dialog's members: each leaves the dialog when it is destroyed.
    void AddOption(StatefulBoolScreenButton& button, bool GameOptions::*field, int setting,
                   bool rememberedWhileEnabled = false);
    template <class T>
    void AddOption(StatefulEnumScreenButton<T>& button, int32_t GameOptions::*field, int setting) {
        AddBinding({&button, nullptr, &button.state, StatefulEnumScreenButton<T>::kCount, &button.statefulCallback,
                    nullptr, field, setting, false});
    }

    // The bound states into their fields, in the order they were added; nothing else changes.
    void GetOptions(GameOptions& options) const;
    // The bound states from their fields, each followed by its change notification.
    void SetOptions(const GameOptions& options);
    bool ShouldRemember() const { return callback != nullptr && callback->ShouldRememberOptions(); }

    // When the owner remembers options: every state from its setting.
    void LoadRemembered();

private:
    // One option button: its toggled value or cycled state, its field of the options and the
    // setting that remembers it.
    struct OptionBinding {
        ScreenButton* button;
        bool* value;
        int* state;
        int stateCount;
        StatefulScreenButtonCallback* const* notified;
        bool GameOptions::*flag;
        int32_t GameOptions::*number;
        int setting;
        bool rememberedWhileEnabled;
    };

    void AddBinding(const OptionBinding& binding);
    bool IsOptionButton(const Window* window) const;
    // A state set from outside (a cycled state out of range becomes the first), followed by
    // its change notification.
    static void SetState(const OptionBinding& binding, int value);
    // Every state from its setting (only called for a remembering owner with settings).
    void ReadRememberedSettings(const Settings& settings);
    // Every state into its setting (likewise); the dialog saves afterwards.
    void WriteRememberedSettings(Settings& settings) const;

    FixedVector<OptionBinding, kMaxOptionButtons> optionButtons;
};

}  // namespace Zorv
