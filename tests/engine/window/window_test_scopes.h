// Scopes for the window toolkit's tests: the interface scale set up at a value, debug
// switches, a cursor and a modifier key under the test's control, and a plain look of the
// widgets (brushes the test chooses; the paint calls counted) installed in place of the
// game's.
#pragma once

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/window/brush.h"
#include "engine/window/window.h"
#include "engine/window/window_impl.h"
#include "engine/window/window_services.h"

namespace Zorv::Testing {

// Sets the interface scale for the life of the object and puts back both the value and the setup
// flag.
class ScopedUIScale {
public:
    // The flag is read in the initializer list, before the body turns it on; the old scale is read
    // before the new one is written.
    explicit ScopedUIScale(float scale) : wasSetup(g_Settings->IsSetup()) {
        g_Settings->SetIsSetup(true);
        saved = g_Settings->GetFloat(Window::kUIScaleSetting);
        g_Settings->SetFloat(Window::kUIScaleSetting, scale);
    }
    ~ScopedUIScale() {
        // The value goes back while the settings still count as set up, and the flag follows: the
        // constructor's steps in reverse.
        g_Settings->SetFloat(Window::kUIScaleSetting, saved);
        g_Settings->SetIsSetup(wasSetup);
    }
    // A copy would put the old values back a second time, perhaps in the middle of another scope.
    ScopedUIScale(const ScopedUIScale&) = delete;
    ScopedUIScale& operator=(const ScopedUIScale&) = delete;

private:
    bool wasSetup;
    float saved = 1.0f;
};

// Installs itself as the source of the debug switches and puts the previous source back at the
// end. Nested scopes must end in reverse order, or an ended one would be installed again.
class TestSwitches : public WindowDebugSwitches {
public:
    TestSwitches() : previous(WindowServices::GetDebugSwitchesSource()) { WindowServices::SetDebugSwitches(this); }
    ~TestSwitches() { WindowServices::SetDebugSwitches(previous); }
    // The fields are read at each call, so a test can change a switch at any time.
    bool ShowWindowAreas() const override { return windowAreas; }
    bool ShowBrushesUnderCursor() const override { return brushesUnderCursor; }
    bool ShowBrushesRendered() const override { return brushesRendered; }
    bool ShowWindowStatus() const override { return windowStatus; }

    bool windowAreas = false;
    bool brushesUnderCursor = false;
    bool brushesRendered = false;
    bool windowStatus = false;

private:
    const WindowDebugSwitches* previous;
};

class TestCursor : public WindowCursor {
public:
    // The previous source is fetched before this one replaces it; the other way round it would
    // store itself.
    TestCursor() : previous(WindowServices::GetCursorSource()) { WindowServices::SetCursor(this); }
    ~TestCursor() { WindowServices::SetCursor(previous); }
    Point GetCursorPosition() const override { return position; }
    // Just button 0 can be held; for other buttons the answer is no, whatever the field says.
    bool IsCursorButtonDown(int button) const override { return button == 0 && button0Down; }

    Point position;
    bool button0Down = false;

private:
    const WindowCursor* previous;
};

class TestModifier : public WindowModifierKey {
public:
    TestModifier() : previous(WindowServices::GetModifierKeySource()) { WindowServices::SetModifierKey(this); }
    ~TestModifier() { WindowServices::SetModifierKey(previous); }
    // The answer is the test's own field, so the state of the real keyboard plays no part.
    bool IsModifierHeld() const override { return held; }

    bool held = false;

private:
    const WindowModifierKey* previous;
};

// A plain look: the brushes are the test's; paints are counted, nothing is queued.
class TestWindowImpl : public WindowImpl {
public:
    // Install hands back the look that was in place. The pointer is declared last, so the other
    // fields already have their values when this look is installed.
    TestWindowImpl() : previous(WindowImpl::Install(this)) {}
    ~TestWindowImpl() override { WindowImpl::Install(previous); }

    void RegisterDefs(WindowDefs&) override {}
    void UnregisterDefs(WindowDefs&) override {}
    ScreenButtonDef* GetScreenButtonDef() override { return nullptr; }
    void PaintButton(Button*) override { ++buttonPaints; }
    // Null unless the test sets a brush, as with the thumb overlay; the thumb's own brush is null
    // in each state.
    Brush* GetScrollBarBackdropBrush(bool) override { return backdrop; }
    Brush* GetScrollBarThumbBrush(bool, bool) override { return nullptr; }
    Brush* GetScrollBarThumbOverlayBrush(bool, bool) override { return thumbOverlay; }
    void PaintScrollBar(ScrollBar*, bool, const Rectangle& thumb, const Rectangle&, const Rectangle&) override {
        ++scrollBarPaints;
        // Keeps just the latest thumb area, which a test can compare after a paint.
        lastThumb = thumb;
    }
    // The content fills the whole area, so expected positions need no allowance for a frame.
    Rectangle GetTextEntryContentArea(const Rectangle& area) override { return area; }
    float GetCaretBlinkRate() override { return 1.0f; }
    int GetTextEntryCaretWidth() override { return 2; }
    void PaintTextEntry(TextEntry*) override { ++textEntryPaints; }
    const Char* GetPasswordMaskText() override { return mask; }
    TextDrawFormat GetTextListItemFormat(const TextListItem&) override { return TextDrawFormat(); }
    void PaintTextListItem(TextList*, int index, const Rectangle& area) override {
        // The two vectors grow together: entry n of one belongs to entry n of the other, so a test
        // clears both.
        paintedItems.push_back(index);
        paintedItemAreas.push_back(area);
    }
    void PaintTextListBackdrop(TextList*, const Rectangle& area) override { backdropAreas.push_back(area); }
    void SetupTextList(TextList*) override { ++textListSetups; }
    // Leaves the area as the list passes it in, so layout results depend on the list's own sums
    // and on listMargins.
    void GetTextListContentArea(Rectangle&) override {}
    Brush::Margins GetTextListBackdropContentMargins() override { return listMargins; }
    int GetTextListItemTextOffset() override { return 0; }

    Brush* backdrop = nullptr;
    Brush* thumbOverlay = nullptr;
    const Char* mask = u"*";
    Brush::Margins listMargins;
    int buttonPaints = 0;
    int scrollBarPaints = 0;
    int textEntryPaints = 0;
    int textListSetups = 0;
    Rectangle lastThumb;
    std::vector<int> paintedItems;
    std::vector<Rectangle> paintedItemAreas;
    std::vector<Rectangle> backdropAreas;

private:
    WindowImpl* previous;
};

}  // namespace Zorv::Testing
