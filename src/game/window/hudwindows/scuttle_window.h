// The HUD's scuttle count-down: a small panel above the bottom centre that reads a label and
// the whole seconds left while the entity the scuttle action applies to is being scuttled.
// It keeps nothing of its own: every frame it asks the selection and the entity again. While
// it shows it takes the pointer over its area.
#pragma once

#include "engine/math/geometry.h"
#include "engine/window/window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Entity;

struct ScuttleWindowDef : public WindowDef {
    // "offsetFromBottomCenter", "size", "labelArea", "timeArea".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    // x: the centre's offset from the parent's centre; y: the top's distance above the
    // parent's bottom.
    Point offsetFromBottomCenter;
    Size size;
    // Relative to the window's top-left corner.
    Rectangle labelArea;
    Rectangle timeArea;
};

class ScuttleWindow : public Window {
public:
    ScuttleWindow();

    // The entity whose count-down shows: the scuttle action's entity while it is being
    // scuttled and the change-name window is closed; null otherwise.
    static Entity* GetShownEntity();
    // The label's string id for the entity.
    static const Char* GetLabelId(const Entity& entity);
    // The seconds left, never below 0 (0 at once with "Instant Build Times").
    static float GetSecondsLeft(const Entity& entity);

    void OnParentAreaChanged() override;
    bool OnCursorButtonPressed(const Point& point, int button) override;
    bool OnCursorButtonClicked(const Point& point, int button) override;
    bool OnCursorOver(const Point& point) override;
    void Paint(const Point& cursor) override;

    ScuttleWindowDef definition;

private:
    // Pressed and clicked answer alike: the pointer is taken while the count-down shows.
    bool OnCursorButton() const;
};

}  // namespace Zorv
