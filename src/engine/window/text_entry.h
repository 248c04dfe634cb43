// The engine's single-line text field: a text with a maximum length, a caret and a
// selection, horizontal scrolling, masking for passwords, filters (file-name-safe
// characters, digits only), a per-character veto and a change notification, and copy, cut
// and paste through the clipboard. It measures in its font and hands a computed layout to
// the look (WindowImpl::PaintTextEntry).
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/color.h"
#include "engine/window/window.h"

namespace Zorv {

class TextEntry;

class TextEntryCallback {
public:
    virtual bool AllowCharacter(TextEntry*, Char) { return true; }
    virtual void OnTextChanged(TextEntry*) {}

protected:
    ~TextEntryCallback() = default;
};

class TextEntry : public Window {
public:
    // The text buffer holds 512 characters with its terminator.
    static constexpr int kTextCapacity = 511;
    static constexpr int kDefaultFontIndex = 20;

    struct Run {
        FixedString<512> text;
        Rectangle area;
    };
    struct Layout {
        // The prefix, the text before the selection, the selection, the text after it.
        Run runs[4];
        bool isCaretShown = false;
        Rectangle caretArea;
        float caretAlpha = 0.0f;
    };

    explicit TextEntry(const Char* name);
    ~TextEntry() override = default;

    void OnAreaChanged() override { firstVisibleCharacter = 0; }
    bool OnCursorButtonPressed(const Point& point, int button) override;
    bool OnCursorButtonClicked(const Point&, int) override { return true; }
    void OnCursorButtonReleased(const Point&, int) override { isSelectingWithCursor = false; }
    // Acts on whatever it receives: the sender decides which entry has the keyboard.
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    bool TakesTypedText() const override { return true; }
    void Paint(const Point& cursor) override;
    void AttachToFocusWindow() override { AttachWindowToFocusWindow(GetParent(), this); }

    // Cuts a text longer than the maximum length (logged); caret and anchor go to the end.
    // The callback is not told.
    void SetText(const Char* text);
    const Char* GetText() const { return text.c_str(); }
    int GetLength() const { return static_cast<int>(text.size()); }
    // At most 511, the buffer's room.
    void SetMaximumLength(int length);
    int GetMaximumLength() const { return maximumLength; }

    Layout ComputeLayout() const;
    int GetCharacterIndexAt(const Point& point) const;
    void ScrollToCaret();
    void InsertCharacter(int repeatCount, Char character);
    void DeleteSelection();
    void MoveCaretLeft(int count, bool extend);
    void MoveCaretRight(int count, bool extend);
    // The shown form of the characters [from, to): the mask text once per character when
    // masked.
    std::u16string GetDisplayText(int from, int to) const;
    int GetWidthToCaret() const;

    int32_t fontIndex = kDefaultFontIndex;
    FixedString<512> prefixText;
    Color textColour;
    bool showsBackdrop = true;
    bool isMasked = false;
    int32_t firstVisibleCharacter = 0;
    int32_t caretPosition = 0;
    int32_t selectionAnchor = 0;
    FadeValue caretFade;
    TextEntryCallback* callback = nullptr;
    bool isSelectingWithCursor = false;
    bool isFileNameSafe = false;
    bool isDigitsOnly = false;

private:
    enum class Filter { Typing, SpaceKey };
    bool IsAllowed(Char character, Filter filter);
    void InsertChecked(int repeatCount, Char character, Filter filter);
    void Paste();
    // Copy and cut: the selected characters onto the clipboard.
    void CopySelection();
    void TextChanged();
    int MeasureWidth(const std::u16string& shown) const;
    Rectangle GetContentArea() const;
    void ClampPositions();

    std::u16string text;
    int32_t maximumLength = kTextCapacity;
};

// The clipboard write of copy and cut: an empty text empties the clipboard.
void SetClipboardText(const Char* text);

}  // namespace Zorv
