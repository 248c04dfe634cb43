// The game's button: an engine button whose look comes from its definition (area, font, icon
// and text offsets, underlay and overlay) and the one shared screen button definition. It
// paints itself as one layered item of four layers (underlay, icon, text, overlay) whose
// brushes follow its state, shifts icon and text while it is held down, and hands every press
// to its callback. Also the ready-made fixed icon-and-text button and the two-state button.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "engine/render/color.h"
#include "engine/window/brush_ref.h"
#include "engine/window/button.h"
#include "game/window/support/screen_button_def.h"

namespace Zorv {

class ScreenButton;

struct ScreenButtonInternals : public Archivable {
    ScreenButtonInternals() = default;
    explicit ScreenButtonInternals(bool hasArea_) : hasArea(hasArea_) {}

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    template <class Io>
    void Transfer(Io& io) {
        if (hasArea) io.Rect(u"area", area);
        io.Enum(u"fontId", fontId, FontIDNames());
        io.Int(u"iconOffsetFromLeft", iconOffsetFromLeft);
        io.Int(u"textOffsetFromLeft", textOffsetFromLeft);
        io.SingleLine(u"underlay", underlay);
        io.SingleLine(u"overlay", overlay);
    }
    static const EnumNames& FontIDNames();

    bool hasArea = true;
    // Relative to the parent's top-left corner, before the interface scale.
    Rectangle area;
    int fontId = -1;
    int iconOffsetFromLeft = 0;
    // When not 0 also the right edge of the icon area.
    int textOffsetFromLeft = 0;
    BrushRef underlay;
    BrushRef overlay;
};

class ScreenButtonCallback {
public:
    virtual void OnScreenButtonPressed(ScreenButton* button, int source) = 0;

protected:
    ~ScreenButtonCallback() = default;
};

class ScreenButton : public Button, public ButtonCallback, public Archivable {
public:
    // The layered item's group key, shared by every screen button.
    static constexpr int kLayerKey = 61;

    ScreenButton(const Char* name, ScreenButtonCallback* callback);
    ~ScreenButton() override = default;

    // The button's own answer when it is its own enabled callback.
    bool IsWindowEnabled(const Window*) const override { return enabledByOwner; }
    // Disabling makes the button its own enabled callback; enabling clears it.
    void SetEnabledByOwner(bool enabled);

    void OnParentAreaChanged() override;
    // Records the button as the frame's hovered button.
    bool OnCursorOver(const Point& point) override;
    void Paint(const Point& cursor) override;
    void OnButtonPressed(Button* button, int source) override;

    virtual const Char* GetText() = 0;
    virtual Brush* GetIconBrush() = 0;
    // White with the window's alpha.
    virtual Color& GetTextColor(Color& colour);
    virtual Color& GetIconColor(Color& colour);

    void ReadContents(Archive& archive) override { internals.ReadContents(archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    // Places the button at its scaled area moved by the point; it no longer follows its parent.
    void SetPosition(const Point& point);
    ScreenButtonInternals& GetLook() { return sharedInternals != nullptr ? *sharedInternals : internals; }

    ScreenButtonCallback* screenButtonCallback;
    ScreenButtonInternals internals;
    // Used instead of internals when set; not owned.
    ScreenButtonInternals* sharedInternals = nullptr;
    bool followsParentArea = true;
    bool enabledByOwner = false;
    // Always drawn Normal and never shifted.
    bool isInert = false;
};

// The string-table text of an id (the id itself while no string table exists).
const Char* LookUpButtonText(const Char* id);


// Icon and text fixed by the definition ("icon", "text" after the button's keys).
class FixedIconAndTextScreenButton : public ScreenButton {
public:
    FixedIconAndTextScreenButton(const Char* name, ScreenButtonCallback* callback) : ScreenButton(name, callback) {}

    const Char* GetText() override;
    Brush* GetIconBrush() override { return icon.GetBrush(); }
    void ReadContents(Archive& archive) override;

    BrushRef icon;
    FixedString<256> textId;
};

// The look of one state of a stateful button.
struct StatefulScreenButtonStateDef : public Archivable {
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"icon", icon);
        io.String(u"text", text);
    }

    BrushRef icon;
    FixedString<256> text;
};

class StatefulScreenButtonCallback {
public:
    virtual void OnStateChanged(ScreenButton* button) = 0;

protected:
    ~StatefulScreenButtonCallback() = default;
};

// A two-state toggle: each press inverts its value and tells the owner.
class StatefulBoolScreenButton : public ScreenButton, public ScreenButtonCallback {
public:
    // The owner is told once at construction.
    StatefulBoolScreenButton(const Char* name, StatefulScreenButtonCallback* callback);

    const Char* GetText() override;
    Brush* GetIconBrush() override { return (value ? trueState : falseState).icon.GetBrush(); }
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    StatefulScreenButtonCallback* statefulCallback;
    StatefulScreenButtonStateDef trueState;
    StatefulScreenButtonStateDef falseState;
    bool value = false;
};

// A button that cycles through the values of an enumeration T (a struct with Count and
// ToString, as the stored enumerations have): each value has its own icon and text, read under
// the value's name; a press steps to the next value, the second cursor button to the previous.
template <class T>
class StatefulEnumScreenButton : public ScreenButton, public ScreenButtonCallback {
public:
    static constexpr int kCount = static_cast<int>(T::Count);

    // The owner is told once at construction.
    StatefulEnumScreenButton(const Char* name, StatefulScreenButtonCallback* callback)
        : ScreenButton(name, this), statefulCallback(callback) {
        if (statefulCallback != nullptr) statefulCallback->OnStateChanged(this);
    }

    const Char* GetText() override { return LookUpButtonText(states[state].text.CStr()); }
    Brush* GetIconBrush() override { return states[state].icon.GetBrush(); }

    // +1 for Enter, the first cursor button and the gamepad's accept; -1 otherwise; wrapped.
    void ChangeState(int source) {
        const int step = (source == ButtonPressSource::ENTER_KEY || source == ButtonPressSource::CURSOR_BUTTON_0 ||
                          source == ButtonPressSource::GAMEPAD_ACCEPT)
                             ? 1
                             : -1;
        int next = state + step;
        next %= kCount;
        if (next < 0) next += kCount;
        state = next;
        if (statefulCallback != nullptr) statefulCallback->OnStateChanged(this);
    }
    void OnScreenButtonPressed(ScreenButton* button, int source) override {
        ZV_ASSERT_MSG(button == this, u"screenButton == this");
        ChangeState(source);
    }

    void ReadContents(Archive& archive) override {
        ScreenButton::ReadContents(archive);
        for (int i = 0; i < kCount; ++i) archive.ReadObject(T::ToString(i), states[i]);
    }
    void WriteContents(Archive& archive) override {
        ScreenButton::WriteContents(archive);
        for (int i = 0; i < kCount; ++i) archive.WriteObject(T::ToString(i), states[i]);
    }

    StatefulScreenButtonCallback* statefulCallback;
    StatefulScreenButtonStateDef states[kCount];
    int state = 0;
};

}  // namespace Zorv
