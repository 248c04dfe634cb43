// A small square button that shows a player's theme image (its planet icon) tinted in a
// colour, between an underlay and an overlay that follow the selected state. Everything it
// shows and every press goes through a callback that each concrete button implements.
#pragma once

#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class PlayerThemeButtonCallback {
public:
    // The theme image to draw, or null.
    virtual Brush* GetThemeImage() = 0;
    // The tint of the image, alpha included.
    virtual void GetColor(Color& colour) = 0;
    virtual bool IsSelected() = 0;
    virtual void OnPressed() = 0;

protected:
    ~PlayerThemeButtonCallback() = default;
};

// The look every button of one owner shares; registered under "PlayerThemeButton".
struct PlayerThemeButtonDef : public WindowDef {
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    BrushRef underlayOn;
    BrushRef underlayOff;
    BrushRef overlayOn;
    BrushRef overlayOff;
    Point themeOffset;
    Point themeOffsetWhenButtonDown;
};

class PlayerThemeButton : public Window {
public:
    explicit PlayerThemeButton(PlayerThemeButtonCallback* callback_) : Window(u"PlayerThemeButton"), callback(callback_) {}

    // Any cursor button presses it (the enabled state is not tested here).
    bool OnCursorButtonClicked(const Point& point, int button) override;
    // The hover sound follows the frame's hovered window.
    bool OnCursorOver(const Point& point) override;
    // The accept button presses it; every gamepad event is handled.
    bool OnGamepadButtonEvent(const GamepadEvent& event) override;
    void Paint(const Point& cursor) override;

    // Shared by the owner's buttons; null until set.
    PlayerThemeButtonDef* def = nullptr;
    PlayerThemeButtonCallback* callback;

private:
    void Press();
};

}  // namespace Zorv
