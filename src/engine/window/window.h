// The node of the window tree: a name, an area, visibility, the enabled test and alpha, the
// children and the parent, the focus window it joined, cursor events travelling down the
// tree to the window that handles them, painting of the tree each frame, the debug listing,
// and the interface scale.
#pragma once

#include <cstdint>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/math/geometry.h"
#include "engine/render/debug_text_render.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"

namespace Zorv {

class Brush;
class FocusWindow;
class Window;

// How a child reports to its parent.
class WindowChildEvents {
public:
    virtual ~WindowChildEvents() = default;
    virtual bool OnChildEvent(Window*, int) { return false; }
    // A child list had an item activated.
    virtual void OnChildItemActivated(Window*) {}
    // A child list's selection changed.
    virtual void OnChildSelectionChanged(Window*) {}
};

class IsWindowEnabledCallback {
public:
    virtual bool IsWindowEnabled(const Window* window) const = 0;

protected:
    ~IsWindowEnabledCallback() = default;
};

// The kinds of Window::DispatchCursorEvent.
struct CursorEventKind {
    enum Enum : int {
        CursorUp = 0,
        CursorDown = 1,
        PreCursorQuery = 2,
        CursorQuery = 3,
        ScrollWheelMoved = 4,
        Reserved5 = 5,
        Reserved6 = 6,
        Extra = 7,
        Count = 8,
    };
};

struct KeyboardEventKind {
    enum Enum : int {
        Character = 0,
        Backspace = 1,
        Enter = 2,
        Escape = 3,
        // No widget of the toolkit acts on Tab; the chat entry completes a name with it.
        Tab = 4,
        Up = 6,
        Down = 7,
        Left = 8,
        Right = 9,
        Delete = 10,
        Home = 11,
        End = 12,
        Space = 14,
        Cut = 15,
        Copy = 16,
        Paste = 17,
    };
};

struct KeyboardEvent {
    int32_t kind = 0;
    Char character = 0;
    // How many times the key fired.
    int32_t repeatCount = 1;
};

struct GamepadEvent {
    // 0 means a direction.
    int32_t type = 0;
    // 0 accept, 1 back.
    int32_t button = 0;
    uint8_t flag = 0;
    int32_t dx = 0;
    int32_t dy = 0;
};

// A value that fades between 0 and 1 on real time.
class FadeValue {
public:
    // Advances by rate x the seconds since the last call (none on the first); with
    // auto-reverse the direction turns at either end. Answers whether the value changed.
    bool Update(float rate, bool autoReverse);
    // Turn the target on (off); a running clock starts again now, so the time before the
    // turn is not counted in the new direction.
    void FadeIn();
    void FadeOut();

    bool target = false;
    float value = 0.0f;
    bool isForcedChanged = false;
    Timer<0> timer;
};

// The interface scale: while the settings are set up, each integer multiplied by the
// "UIScale" setting as a float and truncated toward zero; unchanged before.
int ScaleByUIScale(int value);
Size ScaleSizeByUIScale(const Size& size);
Rectangle ScaleAreaByUIScale(const Rectangle& area);
// Stores the scale: 1.0 below 1.0, else the smallest of the scale, the back buffer's height
// / 768 and its width / 1024. A changed value saves the settings.
void SetUIScale(float scale);

class Window : public WindowChildEvents, public IsWindowEnabledCallback {
public:
    static constexpr int kUIScaleSetting = 151;

    // The name is not copied: it must outlive the window.
    explicit Window(const Char* name);
    // Leaves the parent and the focus window.
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Every window answers true for the windows that ask it.
    bool IsWindowEnabled(const Window*) const override { return true; }

    virtual void OnAreaChanged() {}
    // Game-layer windows compute their own area from their definition and the parent's area.
    virtual void OnParentAreaChanged() {}
    virtual bool OnCursorButtonPressed(const Point& point, int button);
    virtual bool OnCursorButtonClicked(const Point& point, int button);
    virtual void OnCursorButtonReleased(const Point& point, int button);
    virtual void OnPreCursorQuery() {}
    virtual bool OnCursorOver(const Point&) { return false; }
    virtual bool OnCursorWheel(const Point&, float) { return false; }
    virtual bool OnKeyboardEvent(const KeyboardEvent&) { return false; }
    // A window that takes typed text gets the keys even from a focus window that lets the
    // keyboard pass on.
    virtual bool TakesTypedText() const { return false; }
    virtual bool OnDirectionEvent(const GamepadEvent&) { return false; }
    virtual bool OnGamepadButtonEvent(const GamepadEvent&) { return false; }
    virtual bool OnExtraEvent() { return false; }
    virtual void Paint(const Point&) {}
    virtual void PaintAfterChildren(const Point&) {}
    virtual void OnVisibilityChanged() {}
    // The engine widgets join the nearest enclosing focus window.
    virtual void AttachToFocusWindow() {}

    const Char* GetName() const { return m_Name; }
    const Rectangle& GetArea() const { return m_Area; }
    // Stores the area, lays the window out (OnAreaChanged) and lets each child follow.
    void SetArea(const Rectangle& area);

    bool IsVisible() const { return m_IsVisible; }
    // Whoever changes visibility calls OnVisibilityChanged after.
    void SetVisible(bool visible) { m_IsVisible = visible; }
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    void SetAlphaInTree(float alpha);
    IsWindowEnabledCallback* GetEnabledCallback() const { return m_EnabledCallback; }
    void SetEnabledCallback(IsWindowEnabledCallback* callback) { m_EnabledCallback = callback; }
    bool HandlesCursorPresses() const { return m_HandlesCursorPresses; }
    void SetHandlesCursorPresses(bool handles) { m_HandlesCursorPresses = handles; }
    bool AcceptsDirectionEvents() const { return m_AcceptsDirectionEvents; }
    void SetAcceptsDirectionEvents(bool accepts) { m_AcceptsDirectionEvents = accepts; }
    float GetLastHandledTime(int kind) const { return m_LastHandledTime[kind]; }

    // Appends the child, lays it out from this window and lets it and its subtree join their
    // focus window.
    void AddChild(Window* child);
    // Takes a child out (order kept) and detaches it and its subtree from the focus window
    // they joined outside the subtree; a window that is not a child changes nothing.
    void RemoveChild(Window* child);
    Window* GetParent() const { return m_Parent; }
    const DynamicVector<Window*>& GetChildren() const { return m_Children; }
    FocusWindow* GetFocusWindow() const { return m_FocusWindow; }
    void SetFocusWindow(FocusWindow* focusWindow) { m_FocusWindow = focusWindow; }

    // Calls AttachToFocusWindow on the window and every descendant, depth first.
    void AttachTreeToFocusWindow();
    // Joins the focus window of the closest owner from start upward (nothing when the window
    // has joined one already or no owner is found).
    static void AttachWindowToFocusWindow(Window* start, Window* window);
    // This window is its focus window's focused window.
    bool IsFocused() const;

    // The one-level enabled test: the enabled callback, else the parent's answer, else true.
    bool IsEnabled() const;
    bool IsEnabledInTree() const;
    bool IsVisibleInTree() const;

    // Offers an event to the tree under this window; true when a window handled it.
    bool DispatchCursorEvent(int kind, const Char* eventName, const Point* point, const int* button,
                             const float* delta);
    void BroadcastCursorButtonReleased(const Point& point, int button);
    void PaintTree(const Point& cursor);
    // The debug listing of this window and its visible children.
    void Dump(DebugTextRender::StringInfoVector& lines, int depth) const;

    // Queued with the window painter, white with the window's alpha.
    void PaintBrush(Brush* brush);
    void PaintBrushInArea(Brush* brush, const Rectangle& area);
    void PaintText(const Char* text, const Rectangle& area, int fontIndex, int firstFormatValue);
    void PaintTextNoShadow(const Char* text, const Rectangle& area, int fontIndex, int firstFormatValue);

    // Kept for the engine's callers of the older name.
    static int ScaleByUIScale(int value) { return Zorv::ScaleByUIScale(value); }
    static void SetUIScale(float scale) { Zorv::SetUIScale(scale); }

protected:
    void SetAreaOnly(const Rectangle& area) { m_Area = area; }

private:
    void DetachFromFocusWindows(Window* subtreeRoot);

    const Char* m_Name;
    Rectangle m_Area;
    bool m_IsVisible = true;
    float m_Alpha = 1.0f;
    IsWindowEnabledCallback* m_EnabledCallback = nullptr;
    DynamicVector<Window*> m_Children;
    Window* m_Parent = nullptr;
    FocusWindow* m_FocusWindow = nullptr;
    bool m_Flag0 = true;
    bool m_HandlesCursorPresses = true;
    bool m_Flag2 = false;
    bool m_AcceptsDirectionEvents = false;
    FixedArray<float, CursorEventKind::Count> m_LastHandledTime;

protected:
    // The flag the scroll bar and the list window set; nothing reads it.
    void SetListLikeFlag() { m_Flag2 = true; }
};

}  // namespace Zorv
