// The HUD's rename entry: one text entry above the bottom bar, filled with the name of the
// entity the rename action applies to. Enter sends the new name as a command (the name
// changes when it executes) and closes the window; Escape (through the HUD) and the action
// again close it without renaming. While it shows the HUD reports the keyboard captured.
#pragma once

#include "engine/math/geometry.h"
#include "engine/window/text_entry.h"
#include "engine/window/window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Entity;

class ChangeNameWindow : public Window, public WindowDef {
public:
    // The longest name a rename command carries.
    static constexpr int kMaxNameLength = 24;

    ChangeNameWindow();
    // Reports "entity == NULL" when it still has a target.
    ~ChangeNameWindow() override;

    // The rename action: closes the window when it shows (as Cancel), else opens it for the
    // entity. An entity without a name part opens nothing.
    void Toggle(Entity* entity);
    // Clears the target and hides the window; the action states and the action grid follow.
    void Cancel();
    // Clears the target and hides the window; the caller checks the action states and
    // rebuilds the grid (an owner change does both for its own reasons).
    void CloseWithoutRefresh();
    Entity* GetEntity() const { return entity; }

    void OnParentAreaChanged() override;
    // Enter sends the name (when not empty) and closes the window; nothing else is handled.
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    void Paint(const Point& cursor) override;

    // "size", "offsetFromBottomCenter".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Size size;
    Point offsetFromBottomCenter;
    TextEntry nameTextEntry;

private:
    void Close();

    Entity* entity = nullptr;
};

}  // namespace Zorv
