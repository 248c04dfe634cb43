// The game's modal dialog: a window over the whole screen that dims what lies behind it,
// draws a backdrop of its own size centred on its parent with a title, and offers an accept
// and/or a cancel button. It is its own focus window, so its widgets join its own list. Also
// the fixed-title dialog, the dialog with a text list, and the one global message box.
#pragma once

#include "game/core/front_end_state.h"

#include "engine/math/geometry.h"
#include "engine/window/brush_ref.h"
#include "engine/window/focus_window.h"
#include "engine/window/text_list.h"
#include "engine/window/window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class DialogWindow : public FocusWindow,
                     public FocusWindowCallback,
                     public Window,
                     public ScreenButtonCallback,
                     public WindowDef {
public:
    // Which buttons the dialog shows.
    enum ButtonMode : int { BothButtons = 0, AcceptOnly = 1, CancelOnly = 2, NoButtons = 3 };

    // Built closed; a button outside the mode is hidden and not read from the definition.
    DialogWindow(const Char* name, int buttonMode);
    ~DialogWindow() override;

    virtual const Char* GetTitle() = 0;
    // A dialog with an accept button answers whether it may accept now.
    virtual bool GetIsAcceptButtonEnabled();
    // Whether the dialog closes.
    virtual bool OnAccept();
    virtual bool OnCancel() { return true; }
    virtual void OnShown() {}
    virtual void OnClosed() {}

    void Show();
    void Close();
    // The top-left corner that centres the dialog's size in its parent's area.
    Point GetCenteredPosition() const;

    // The whole screen; the buttons are placed relative to the centred position.
    void OnParentAreaChanged() override;
    // Back cancels; every gamepad event is consumed.
    bool OnGamepadButtonEvent(const GamepadEvent& event) override;
    void Paint(const Point& cursor) override;
    // Enter accepts, Escape cancels; every key is consumed. (The window's keyboard operation
    // has the same form and is answered alike.)
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    // The accept button is enabled while the dialog may accept; every other child is.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    float backdropDimPercentage = 0.0f;
    BrushRef backdropBrush;
    BrushRef titleOverlayBrush;
    Size size;
    Rectangle contentRefArea;
    Rectangle titleRefArea;
    Rectangle titleOverlayRefArea;
    FixedIconAndTextScreenButton cancelButton;
    FixedIconAndTextScreenButton acceptButton;

protected:
    // A reference area scaled and moved by the centred position.
    Rectangle Placed(const Rectangle& refArea) const;
};

class FixedTitleDialogWindow : public DialogWindow {
public:
    explicit FixedTitleDialogWindow(const Char* name) : DialogWindow(name, BothButtons) {}

    const Char* GetTitle() override;
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    FixedString<256> textId;
};

// A fixed-title dialog with a scrolling text list over its content area.
class TextListDialogWindow : public FixedTitleDialogWindow {
public:
    explicit TextListDialogWindow(const Char* name);
    ~TextListDialogWindow() override;

    void OnAreaChanged() override;

    TextList textList;
};

// The global message box: a title and a text, accept only.
class MessageWindow : public DialogWindow {
public:
    static constexpr int kTextSize = 256;

    MessageWindow() : DialogWindow(u"MessageWindow", AcceptOnly) {}

    const Char* GetTitle() override { return title.CStr(); }
    bool GetIsAcceptButtonEnabled() override { return true; }
    bool OnAccept() override { return true; }
    bool OnCancel() override { return true; }
    // Nothing while the window has no parent; texts are cut to 256 characters.
    void Show(const Char* title, const Char* text, int fontId);
    void Paint(const Point& cursor) override;

    FixedString<kTextSize + 1> title;
    FixedString<kTextSize + 1> text;
    int fontId = -1;
};

// The message box the game's start-up attaches under the main window's proxy child (null
// until then).
extern MessageWindow* g_MessageWindow;

}  // namespace Zorv
