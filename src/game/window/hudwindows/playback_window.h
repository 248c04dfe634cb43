// The HUD's playback panel at the top right, shown while a recording plays back: a check box
// that reveals everything, a button that switches the viewed player, a button that changes
// the game speed, and the playback time with the recording's length. It keeps nothing of its
// own: the viewed player, the speed and the reveal flag live in the player system, the game
// and the game record system.
#pragma once

#include "engine/math/geometry.h"
#include "engine/window/window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class PlaybackWindow : public Window, public WindowDef, public ScreenCheckBoxCallback {
public:
    // Names the viewed player; each press views the next occupied slot (the previous one on
    // the secondary button), wrapping through the ten.
    class PlayerButton : public ScreenButton, public ScreenButtonCallback {
    public:
        PlayerButton() : ScreenButton(u"PlayerButton", this) {}
        const Char* GetText() override;
        Brush* GetIconBrush() override;
        void OnScreenButtonPressed(ScreenButton* button, int source) override;
    };

    // Shows the game speed; a press goes one speed step faster (slower on the secondary
    // button).
    class TimeButton : public ScreenButton, public ScreenButtonCallback {
    public:
        TimeButton() : ScreenButton(u"TimeButton", this) {}
        const Char* GetText() override;
        Brush* GetIconBrush() override { return nullptr; }
        void OnScreenButtonPressed(ScreenButton* button, int source) override;

    private:
        FixedString<128> text;
    };

    // "now (end)" of the playback in hours, minutes and seconds.
    class TimeStatusWindow : public Window, public Archivable {
    public:
        TimeStatusWindow() : Window(u"TimeStatusWindow") {}
        // The text the window shows at the game clock's tick.
        static std::u16string GetText();
        void OnParentAreaChanged() override;
        void Paint(const Point& cursor) override;
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        Rectangle area;
    };

    // 0 Enter, 1 cursor button 0 and 3 gamepad accept step forward; anything else back.
    static int GetStep(int source);
    // The slot a press views from the current one: the next slot in the step's direction
    // holding a Human or AI player, at most ten steps on (so the current slot when it is the
    // only one); -1 when none is occupied.
    static int FindNextViewedSlot(int current, int step);

    PlaybackWindow();
    ~PlaybackWindow() override;

    void OnParentAreaChanged() override;

    // The reveal flag while a recording plays back; off otherwise.
    bool GetIsChecked(ScreenCheckBox* checkBox) override;
    // Inverts the flag and refreshes what the viewed player sees at once.
    void OnCheckBoxPressed(ScreenCheckBox* checkBox) override;

    // "topRightRefArea", "checkBoxDef", "toggleIsAllVisibleCheckBox", "playerButton",
    // "timeButton", "timeStatusWindow".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle topRightRefArea;
    ScreenCheckBoxDef checkBoxDef;
    ScreenCheckBox toggleIsAllVisibleCheckBox;
    PlayerButton playerButton;
    TimeButton timeButton;
    TimeStatusWindow timeStatusWindow;
};

}  // namespace Zorv
