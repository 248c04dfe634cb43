// A small HUD button that stands for one user-input action: a click performs the action
// through the user action system, hovering shows the action's card, and the picture switches
// between an "on" and an "off" brush by a bool setting and by the button's type. The top and
// bottom bars build their buttons from it and read their definitions as nested objects.
#pragma once

#include <cstdint>

#include "engine/window/brush_ref.h"
#include "game/window/support/screen_widgets.h"

namespace Zorv {

class Brush;

class UserInputActionButton : public ScreenWindow {
public:
    // What besides the setting decides the picture and the overlay.
    struct ButtonType {
        enum Enum : int {
            Plain = 0,
            Research,
            NPC,
            Players,
            Scuttle,
            ScreenShotMode,
            ZoomToCursor,
            GameSpeed,
            Relationships,
        };
    };

    explicit UserInputActionButton(int action_, int settingIndex_ = -1);

    // "area", "onBrush", "offBrush"; never written.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    // Any button performs the action; handled.
    bool OnCursorButtonClicked(const Point& point, int button) override;
    // Records the button as hovered and shows the action's card (none for a game-speed
    // button while the game client is connected); handled.
    bool OnCursorOver(const Point& point) override;
    void Paint(const Point& cursor) override;

    // The picture of this paint: onBrush, offBrush while the setting is false, then the
    // type's rule.
    Brush* GetCurrentBrush();
    // Whether the type's overlay animation runs now; the animation in animation.
    bool GetOverlay(int& animation) const;
    // The research button's attention: some research field of the active player has built
    // labs and nothing in its queue it can research now.
    static bool HasIdleResearchField();

    int32_t action;
    BrushRef onBrush;
    BrushRef offBrush;
    int32_t settingIndex;
    int32_t buttonType = ButtonType::Plain;

private:
    bool IsTypeOff() const;
};

// The game client's connect status: 2 is connected and verified; 0 without a network.
int GetGameClientConnectStatus();

}  // namespace Zorv
