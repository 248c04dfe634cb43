// The small control with which a page that lists stored games chooses which kind it lists:
// one button that steps through the kinds the owner's mode offers, telling the owner after
// every step.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "game/core/game_save_system.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class SelectGameSaveTypeWindow;

class SelectGameSaveTypeWindowCallback {
public:
    virtual void OnGameSaveTypeChanged(SelectGameSaveTypeWindow* window) = 0;

protected:
    ~SelectGameSaveTypeWindowCallback() = default;
};

class SelectGameSaveTypeWindow : public ScreenWindow, public ScreenButtonCallback {
public:
    // The kinds a mode offers, in stepping order: 0 every local kind, 1 saved games, 2
    // recordings, 3 multiplayer saved games, 4 multiplayer recordings. The cloud kinds are
    // never offered; any other mode offers nothing.
    using TypeList = FixedVector<int, 8>;
    static TypeList GetOfferedTypes(int mode);
    // "SavedSinglePlayer" .. "CloudSavedMultiPlayer"; null outside 0..9.
    static const Char* GetTypeName(int type);

    class Def : public WindowDef {
    public:
        explicit Def(SelectGameSaveTypeWindow* owner) : changeTypeButton(u"changeTypeButton", owner) {}
        // "changeTypeButton", then "labelText-<name>" for the ten kinds.
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        FixedIconAndTextScreenButton changeTypeButton;
        FixedString<256> labelTextIds[GameSaveType::Count];
    };

    // Starts on the mode's first kind (a mode offering nothing is reported and starts on -1).
    SelectGameSaveTypeWindow(SelectGameSaveTypeWindowCallback* callback, int mode);
    ~SelectGameSaveTypeWindow() override;

    // The text of the current kind's label (the id while no string table exists); a kind
    // outside 0..9 is reported and gives the empty text.
    const Char* GetTypeLabel() const;
    int GetCurrentType() const { return currentType; }
    int GetMode() const { return mode; }

    // One step: forward for the Enter key, the left button and the gamepad's accept, back
    // for the right button; wrapped. The owner is told.
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void Paint(const Point& cursor) override;

    Def def;
    SelectGameSaveTypeWindowCallback* callback;
    int mode;
    int currentType = GameSaveType::Invalid;
};

}  // namespace Zorv
