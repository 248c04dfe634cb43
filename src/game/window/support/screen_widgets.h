// The game's small widgets besides buttons: labels, check boxes (one bound to a boolean
// setting), a labelled horizontal scroll bar, a labelled text entry, a text list placed by its
// definition, and ScreenWindow, the base of labelled widgets and of many screens, which owns
// an area read from the definition. Each reads its placement from its owner's definition;
// fonts and brushes shared by the widgets of one owner live in definition objects the owner
// holds.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/render/color.h"
#include "engine/window/brush_ref.h"
#include "engine/window/scroll_bar.h"
#include "engine/window/text_entry.h"
#include "engine/window/text_list.h"
#include "engine/window/window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

const EnumNames& GetFontIDNames();

// A window placed at its definition's area relative to its parent's top-left corner.
class ScreenWindow : public Window, public Archivable {
public:
    explicit ScreenWindow(const Char* name) : Window(name) {}

    void OnParentAreaChanged() override;
    // Places the window at its scaled area moved by the point; it no longer follows its parent.
    void SetPosition(const Point& point);
    void ReadContents(Archive& archive) override { archive.ReadRectangle(u"area", area); }
    void WriteContents(Archive& archive) override { archive.WriteRectangle(u"area", area); }

    Rectangle area;
    bool followsParentArea = true;
};

struct ScreenLabelInternals : public Archivable {
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    template <class Io>
    void Transfer(Io& io) {
        io.Rect(u"area", area);
        io.Enum(u"fontId", fontId, GetFontIDNames());
    }

    Rectangle area;
    int fontId = -1;
};

class ScreenLabel;

class ScreenLabelCallback {
public:
    virtual const Char* GetText(ScreenLabel* label) = 0;
    // White with the label's alpha.
    virtual Color& GetTextColor(Color& colour, ScreenLabel* label);

protected:
    ~ScreenLabelCallback() = default;
};

class ScreenLabel : public Window, public Archivable {
public:
    ScreenLabel(const Char* name, ScreenLabelCallback* callback_) : Window(name), callback(callback_) {}

    void OnParentAreaChanged() override;
    void SetPosition(const Point& point);
    // The text the callback gives, left-aligned and vertically centred, with a drop shadow.
    void Paint(const Point& cursor) override;
    void ReadContents(Archive& archive) override { internals.ReadContents(archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    ScreenLabelInternals& GetLook() { return sharedInternals != nullptr ? *sharedInternals : internals; }

    ScreenLabelCallback* callback;
    bool followsParentArea = true;
    ScreenLabelInternals internals;
    ScreenLabelInternals* sharedInternals = nullptr;
};

// A label with a fixed string-table text ("text" after the label's keys).
class FixedTextScreenLabel : public ScreenLabel, public ScreenLabelCallback {
public:
    explicit FixedTextScreenLabel(const Char* name) : ScreenLabel(name, this) {}

    const Char* GetText(ScreenLabel* label) override;
    void ReadContents(Archive& archive) override;

    FixedString<256> textId;
};

struct ScreenCheckBoxDef : public Archivable {
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"boxWidth", boxWidth);
        io.Enum(u"textFontId", textFontId, GetFontIDNames());
        io.Int(u"textLeftOffset", textLeftOffset);
        io.SingleLine(u"boxBackdrop", boxBackdrop);
        io.SingleLine(u"boxOverlayWhenOn", boxOverlayWhenOn);
        io.SingleLine(u"boxOverlayWhenOff", boxOverlayWhenOff);
    }

    int boxWidth = 0;
    int textFontId = -1;
    int textLeftOffset = 0;
    BrushRef boxBackdrop;
    BrushRef boxOverlayWhenOn;
    BrushRef boxOverlayWhenOff;
};

class ScreenCheckBox;

class ScreenCheckBoxCallback {
public:
    virtual bool GetIsChecked(ScreenCheckBox* checkBox) = 0;
    virtual void OnCheckBoxPressed(ScreenCheckBox* checkBox) = 0;

protected:
    ~ScreenCheckBoxCallback() = default;
};

class ScreenCheckBox : public Window, public Archivable {
public:
    static constexpr int kLayerKey = 4;

    ScreenCheckBox(const Char* name, ScreenCheckBoxDef* def_, ScreenCheckBoxCallback* callback_)
        : Window(name), def(def_), callback(callback_) {}

    // Always placed at its scaled area moved by the parent's top-left corner.
    void OnParentAreaChanged() override;
    // Any cursor button presses it.
    bool OnCursorButtonClicked(const Point& point, int button) override;
    // Enter or Space while it is the focused window.
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    void Paint(const Point& cursor) override;
    void AttachToFocusWindow() override { AttachWindowToFocusWindow(GetParent(), this); }
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Rect(u"area", area);
        io.String(u"text", textId);
    }

    ScreenCheckBoxDef* def;
    ScreenCheckBoxCallback* callback;
    Rectangle area;
    FixedString<256> textId;

private:
    void Press();
};

// A check box that shows and inverts one boolean setting, saving the settings at each press.
class BoolSettingCheckBox : public ScreenCheckBox, public ScreenCheckBoxCallback {
public:
    BoolSettingCheckBox(const Char* name, ScreenCheckBoxDef* def_, int settingIndex_)
        : ScreenCheckBox(name, def_, this), settingIndex(settingIndex_) {}

    bool GetIsChecked(ScreenCheckBox* checkBox) override;
    void OnCheckBoxPressed(ScreenCheckBox* checkBox) override;

    int settingIndex;
};

struct ScreenScrollBarDef : public Archivable {
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"labelFontId", labelFontId, GetFontIDNames());
        io.Int(u"labelWidth", labelWidth);
    }

    int labelFontId = -1;
    int labelWidth = 0;
};

class ScreenScrollBar;

class ScreenScrollBarCallback {
public:
    virtual void OnScreenScrollBarChanged(ScreenScrollBar* scrollBar) = 0;

protected:
    ~ScreenScrollBarCallback() = default;
};

// A horizontal engine scroll bar with a label at its left.
class ScreenScrollBar : public ScreenWindow, public ScrollBarCallback {
public:
    ScreenScrollBar(const Char* name, ScreenScrollBarDef* def_);
    ~ScreenScrollBar() override;

    void OnAreaChanged() override;
    void Paint(const Point& cursor) override;
    void OnScrollBarChanged(ScrollBar* bar) override;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Rect(u"area", area);
        io.String(u"text", textId);
    }

    // The range and the position clamped into it, no page; the owner is told once.
    void SetRange(int minimum, int maximum, int value);

    ScreenScrollBarDef* def;
    FixedString<256> textId;
    ScrollBar scrollBar;
    ScreenScrollBarCallback* callback = nullptr;
};

struct ScreenTextEntryDef : public Archivable {
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"labelFontId", labelFontId, GetFontIDNames());
        io.Enum(u"textEntryFontId", textEntryFontId, GetFontIDNames());
    }

    int labelFontId = -1;
    int textEntryFontId = -1;
};

// An engine text entry with a label at its left.
class ScreenTextEntry : public ScreenWindow {
public:
    ScreenTextEntry(const Char* name, ScreenTextEntryDef* def_, int maximumLength);
    ~ScreenTextEntry() override;

    void OnAreaChanged() override;
    void Paint(const Point& cursor) override;
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    ScreenTextEntryDef* def;
    int labelWidth = 0;
    FixedString<256> labelTextId;
    TextEntry textEntry;
};

// An engine text list with a scroll bar and a backdrop, placed by its definition.
class ScreenTextList : public TextList, public Archivable {
public:
    // In the "ListItem" font.
    explicit ScreenTextList(const Char* name);
    // In the "ChatListItem" font.
    struct ChatFont {};
    ScreenTextList(const Char* name, ChatFont);

    void OnParentAreaChanged() override;
    void SetPosition(const Point& point);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle area;
    bool followsParentArea = true;
};

}  // namespace Zorv
