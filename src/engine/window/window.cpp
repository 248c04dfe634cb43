/*
 * Runs the window tree: parent and child links, focus window membership, cursor dispatch, painting
 * and a debug dump, plus the interface scale and the fade values. Cursor events enter at
 * DispatchCursorEvent and go to the last-added child first, while PaintTree draws children in the
 * order they were added, so the window painted last is also asked first. AddChild and RemoveChild
 * keep the parent pointers and the focus window membership of a whole subtree in step. Children
 * are plain pointers that the tree unlinks but does not delete.
 */
#include "engine/window/window.h"

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/debug_text.h"
#include "engine/directx/d3d9.h"
#include "engine/math/math.h"
#include "engine/render/color.h"
#include "engine/window/focus_window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"

namespace Zorv {

// ---------------------------------------------------------------------------------------------
// Interface scale

namespace {

// Until the settings are set up, sizes pass through unscaled and SetUIScale does nothing.
bool IsUIScaleReadable() { return g_Settings != nullptr && g_Settings->IsSetup(); }

// A t of 1 gives c and 0 gives h; the alpha is c's in either case.
Color Blend(const Color& c, const Color& h, float t) {
    return Color(c.r * t + h.r * (1.0f - t), c.g * t + h.g * (1.0f - t), c.b * t + h.b * (1.0f - t), c.a);
}

}  // namespace

int ScaleByUIScale(int value) {
    if (!IsUIScaleReadable()) return value;
    return Math::FloatToInt(static_cast<float>(value) * g_Settings->GetFloat(Window::kUIScaleSetting));
}

Size ScaleSizeByUIScale(const Size& size) { return {ScaleByUIScale(size.width), ScaleByUIScale(size.height)}; }

// Scales the four edges rather than a position and a size, so two areas that share an edge still
// share it after rounding.
Rectangle ScaleAreaByUIScale(const Rectangle& area) {
    return {ScaleByUIScale(area.left), ScaleByUIScale(area.top), ScaleByUIScale(area.right),
            ScaleByUIScale(area.bottom)};
}

void SetUIScale(float scale) {
    if (!IsUIScaleReadable()) return;
    float value = 1.0f;
    // Written as a negated comparison, so anything below 1 keeps the value 1. From 1 upwards the
    // request is limited by the back buffer: 2.0 on 1920 x 1080 is cut to 1080 / 768 = 1.40625, as
    // the width would allow 1.875.
    if (!(scale < 1.0f)) {
        const D3D9* layer = GetD3D9();
        const float height = layer != nullptr ? static_cast<float>(layer->GetBackBufferHeight()) : 768.0f;
        const float width = layer != nullptr ? static_cast<float>(layer->GetBackBufferWidth()) : 1024.0f;
        value = scale;
        if (height / 768.0f < value) value = height / 768.0f;
        if (width * (1.0f / 1024.0f) < value) value = width * (1.0f / 1024.0f);
    }
    // Settings are saved only when the limited value differs from the stored one, so repeated
    // calls with the same result cost no save.
    if (value != g_Settings->GetFloat(Window::kUIScaleSetting)) {
        g_Settings->SetFloat(Window::kUIScaleSetting, value);
        g_Settings->Save();
    }
}

// ---------------------------------------------------------------------------------------------
// FadeValue

void FadeValue::FadeIn() {
    target = true;
    // Restarts a running timer so that the next step counts from this call. A timer that has not
    // started is left to Update, whose first step is then 0.
    if (timer.IsValid()) timer.StartAt(WindowServices::Now());
}

void FadeValue::FadeOut() {
    target = false;
    if (timer.IsValid()) timer.StartAt(WindowServices::Now());
}

// Moves the value towards the target by rate times the seconds since the last call: a rate of 2
// after 0.1 s gives a step of 0.2, so 0.9 rises to 1.0 and stops there. The result tells whether
// the value moved or a change was forced.
bool FadeValue::Update(float rate, bool autoReverse) {
    bool changed = false;
    const float now = WindowServices::Now();
    if (!timer.IsValid()) timer.StartAt(now);
    const float step = rate * (now - timer.GetStartTime());
    // Restarted on every call, or the next step would count the same time again.
    timer.StartAt(now);
    if (target) {
        if (value < 1.0f) {
            value = value + step < 1.0f ? value + step : 1.0f;
            changed = true;
        }
        // Turning the target round at each end makes the value swing between 0 and 1 for as long
        // as Update is called.
        if (autoReverse && value >= 1.0f) target = false;
    } else {
        if (value > 0.0f) {
            value = value - step > 0.0f ? value - step : 0.0f;
            changed = true;
        }
        if (autoReverse && value <= 0.0f) target = true;
    }
    if (isForcedChanged) {
        // The forced change is reported once and then used up.
        isForcedChanged = false;
        changed = true;
    }
    return changed;
}

// ---------------------------------------------------------------------------------------------
// Window

Window::Window(const Char* name) : m_Name(name != nullptr ? name : u"") {
    m_Children.Reserve(10, false);
    // A negative time means that the event was never handled; Dump skips such entries.
    for (int i = 0; i < CursorEventKind::Count; ++i) m_LastHandledTime[i] = -1.0f;
}

Window::~Window() {
    // RemoveChild may already take this window out of its focus window and clear m_FocusWindow, so
    // the pointer is tested only afterwards. An owner keeps it through that step and is cleared
    // below.
    if (m_Parent != nullptr) m_Parent->RemoveChild(this);
    if (m_FocusWindow != nullptr) {
        if (m_FocusWindow->GetOwner() == this) {
            m_FocusWindow->ClearOwner();
        } else {
            m_FocusWindow->RemoveWindow(this);
        }
        m_FocusWindow = nullptr;
    }
    // The children outlive this window and must not keep a pointer to it.
    for (Window* child : m_Children) child->m_Parent = nullptr;
}

bool Window::OnCursorButtonPressed(const Point&, int) { return m_HandlesCursorPresses; }
bool Window::OnCursorButtonClicked(const Point&, int) { return m_HandlesCursorPresses; }
void Window::OnCursorButtonReleased(const Point&, int) {}

void Window::SetArea(const Rectangle& area) {
    m_Area = area;
    // The new area is stored before anyone is told, so this window and then its children compute
    // from it.
    OnAreaChanged();
    for (int i = 0; i < m_Children.Size(); ++i) m_Children[i]->OnParentAreaChanged();
}

void Window::SetAlphaInTree(float alpha) {
    // The value replaces each descendant's own alpha; it is not multiplied down the tree.
    m_Alpha = alpha;
    for (Window* child : m_Children) child->SetAlphaInTree(alpha);
}

void Window::AddChild(Window* child) {
    if (child == nullptr) return;
    // Leaving the old parent also drops a focus window outside the subtree; while one is still
    // set, AttachWindowToFocusWindow adds nothing. Adding a child again to the same parent moves
    // it to the end, and so to the top.
    if (child->m_Parent != nullptr) child->m_Parent->RemoveChild(child);
    m_Children.Add(child);
    // Set before the calls below, which can look upwards through the parent for an area or a focus
    // window.
    child->m_Parent = this;
    child->OnParentAreaChanged();
    child->AttachToFocusWindow();
    for (int i = 0; i < child->m_Children.Size(); ++i) child->m_Children[i]->AttachTreeToFocusWindow();
}

namespace {

// The root counts as part of its own subtree, and a null window belongs to none.
bool IsInSubtree(const Window* window, const Window* root) {
    for (; window != nullptr; window = window->GetParent()) {
        if (window == root) return true;
    }
    return false;
}

}  // namespace

void Window::DetachFromFocusWindows(Window* subtreeRoot) {
    // Windows listed by a focus window whose owner lies inside the removed subtree (a dialog
    // removed with its widgets) keep their place; the others leave and may join again.
    if (m_FocusWindow != nullptr) {
        Window* owner = m_FocusWindow->GetOwner();
        const bool ownsIt = owner == this;
        if (!ownsIt && !IsInSubtree(owner, subtreeRoot)) {
            m_FocusWindow->RemoveWindow(this);
            m_FocusWindow = nullptr;
        }
    }
    // The root is handed down unchanged, so each descendant is judged against the whole removed
    // subtree, not against its own branch.
    for (int i = 0; i < m_Children.Size(); ++i) m_Children[i]->DetachFromFocusWindows(subtreeRoot);
}

// Unlinks the child without deleting it. A pointer that is not a direct child changes nothing.
void Window::RemoveChild(Window* child) {
    if (child == nullptr) return;
    Window** position = m_Children.Find(child);
    if (position == m_Children.End()) return;
    m_Children.Erase(position);
    child->DetachFromFocusWindows(child);
    child->m_Parent = nullptr;
}

void Window::AttachTreeToFocusWindow() {
    AttachToFocusWindow();
    for (int i = 0; i < m_Children.Size(); ++i) m_Children[i]->AttachTreeToFocusWindow();
}

void Window::AttachWindowToFocusWindow(Window* start, Window* window) {
    if (start == nullptr || window == nullptr || window->m_FocusWindow != nullptr) return;
    for (Window* w = start; w != nullptr; w = w->m_Parent) {
        // A window can carry a focus window merely as a member, so ownership is tested too. For an
        // entry in a panel in a dialog that owns one, the walk passes the panel and stops at the
        // dialog.
        if (w->m_FocusWindow != nullptr && w->m_FocusWindow->GetOwner() == w) {
            w->m_FocusWindow->AddWindow(window);
            window->m_FocusWindow = w->m_FocusWindow;
            return;
        }
    }
}

bool Window::IsFocused() const { return m_FocusWindow != nullptr && m_FocusWindow->GetFocused() == this; }

// Asks a single source: the callback if there is one, else the parent, else the answer is true.
// Ancestors' own states are not considered; IsEnabledInTree does that.
bool Window::IsEnabled() const {
    if (m_EnabledCallback != nullptr) return m_EnabledCallback->IsWindowEnabled(this);
    if (m_Parent != nullptr) return m_Parent->IsWindowEnabled(this);
    return true;
}

bool Window::IsEnabledInTree() const {
    for (const Window* w = this; w != nullptr; w = w->m_Parent) {
        if (!w->IsEnabled()) return false;
    }
    return true;
}

bool Window::IsVisibleInTree() const {
    for (const Window* w = this; w != nullptr; w = w->m_Parent) {
        if (!w->m_IsVisible) return false;
    }
    return true;
}

bool Window::DispatchCursorEvent(int kind, const Char* eventName, const Point* point, const int* button,
                                 const float* delta) {
    // Children are reached only through their parent, so a window that takes no part shuts out its
    // whole subtree. CursorQuery still goes to disabled windows.
    const bool takesPart = m_IsVisible && (kind == CursorEventKind::CursorQuery || IsEnabled());
    if (!takesPart) return false;
    // An event without a point skips this test. With one, a child is not reached where it sticks
    // out of its parent.
    if (point != nullptr && !m_Area.Contains(*point)) return false;
    // The last-added child is on top and asked first. A child may leave the tree while it
    // handles the event, so the index is checked on every step.
    for (int i = m_Children.Size() - 1; i >= 0; --i) {
        // With five children, if the handler at index 4 removes three, two remain and index 3 and
        // 2 are passed over.
        if (i >= m_Children.Size()) continue;
        if (m_Children[i]->DispatchCursorEvent(kind, eventName, point, button, delta)) {
            // Each ancestor broadcasts again on the way back up, so a window can get
            // OnCursorButtonReleased several times for one release and has to bear that.
            // Visibility is tested again because the handler may have hidden this window.
            if (kind == CursorEventKind::CursorUp && m_IsVisible) {
                BroadcastCursorButtonReleased(point != nullptr ? *point : Point{}, button != nullptr ? *button : 0);
            }
            return true;
        }
    }
    const Point p = point != nullptr ? *point : Point{};
    const int b = button != nullptr ? *button : 0;
    bool handled = false;
    switch (kind) {
        case CursorEventKind::CursorUp: handled = OnCursorButtonClicked(p, b); break;
        case CursorEventKind::CursorDown: handled = OnCursorButtonPressed(p, b); break;
        // Leaves handled false, so no child ends the loop and the event also reaches the windows
        // underneath.
        case CursorEventKind::PreCursorQuery: OnPreCursorQuery(); break;
        case CursorEventKind::CursorQuery: handled = OnCursorOver(p); break;
        case CursorEventKind::ScrollWheelMoved: handled = OnCursorWheel(p, delta != nullptr ? *delta : 0.0f); break;
        case CursorEventKind::Extra: handled = OnExtraEvent(); break;
        default: break;
    }
    if (handled && kind >= 0 && kind < CursorEventKind::Count) m_LastHandledTime[kind] = WindowServices::Now();
    if (kind == CursorEventKind::CursorUp && m_IsVisible) BroadcastCursorButtonReleased(p, b);
    return handled;
}

// Neither the area nor the enabled state counts here: a window that began a drag hears of the
// release even when the cursor has left it. Hidden children are passed over with their subtrees.
void Window::BroadcastCursorButtonReleased(const Point& point, int button) {
    OnCursorButtonReleased(point, button);
    for (int i = 0; i < m_Children.Size(); ++i) {
        if (m_Children[i]->m_IsVisible) m_Children[i]->BroadcastCursorButtonReleased(point, button);
    }
}

void Window::PaintTree(const Point& cursor) {
    if (m_IsVisible) {
        Paint(cursor);
        for (int i = 0; i < m_Children.Size(); ++i) m_Children[i]->PaintTree(cursor);
        // Runs after the whole subtree, so what it draws lies over the children.
        PaintAfterChildren(cursor);
    }
    if (m_FocusWindow != nullptr && m_FocusWindow->GetFocused() == this && WindowServices::ShowWindowAreas() &&
        g_WindowPainter != nullptr) {
        g_WindowPainter->PaintRectangleBorder(m_Area, Color(NamedColor::White, 1.0f), 4);
    }
}

void Window::Dump(DebugTextRender::StringInfoVector& lines, int depth) const {
    const Point cursor = WindowServices::GetCursorPosition();
    const bool isFocused = m_FocusWindow != nullptr && m_FocusWindow->GetFocused() == this;
    Color colour(NamedColor::White);
    // The cursor's colour takes precedence over the one for focus.
    if (cursor.x > m_Area.left && cursor.x < m_Area.right && cursor.y > m_Area.top && cursor.y < m_Area.bottom) {
        colour = Color(138);
    } else if (isFocused) {
        colour = Color(53);
    }
    const float now = WindowServices::Now();
    const int fadeKinds[3] = {0, 5, 6};
    const int highlights[3] = {NamedColor::Red, 9, 138};
    for (int k = 0; k < 3; ++k) {
        const float stored = m_LastHandledTime[fadeKinds[k]];
        if (!(stored > 0.0f)) continue;
        float t = now - stored;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        // The time since the event is the weight of the line's own colour: right after it the
        // highlight shows in full, after 0.25 s it still makes up three quarters, and from 1 s on
        // it is gone. A later kind is blended over the earlier ones.
        colour = Blend(colour, Color(highlights[k]), t);
    }
    colour.a = 1.0f;
    const Color shadow(NamedColor::Black, 1.0f);
    // The width given to the empty string makes the indent: depth 3 gives 6 spaces.
    AddColoredTextLine(lines, colour, shadow, u"%*s[%s][%s]:%s (A=%.2f)", depth * 2, u"", IsEnabled() ? u"E" : u".",
                       isFocused ? u"F" : u".", m_Name, static_cast<double>(m_Alpha));
    int hidden = 0;
    for (int i = 0; i < m_Children.Size(); ++i) {
        if (m_Children[i]->m_IsVisible) {
            m_Children[i]->Dump(lines, depth + 1);
        } else {
            // Hidden children are only counted, and nothing below them is listed.
            ++hidden;
        }
    }
    if (hidden != 0) {
        AddColoredTextLine(lines, Color(NamedColor::White), shadow, u"%*sHidden Children x%d", depth * 2 + 2, u"",
                           hidden);
    }
}

void Window::PaintBrush(Brush* brush) { PaintBrushInArea(brush, m_Area); }

void Window::PaintBrushInArea(Brush* brush, const Rectangle& area) {
    if (brush == nullptr || g_WindowPainter == nullptr) return;
    Color white(NamedColor::White);
    // The window's alpha fades the brush through the tint; the text methods below do the same.
    white.a *= m_Alpha;
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(brush, area, white, 5));
}

void Window::PaintText(const Char* text, const Rectangle& area, int fontIndex, int firstFormatValue) {
    if (g_WindowPainter == nullptr) return;
    Color white(NamedColor::White);
    white.a *= m_Alpha;
    g_WindowPainter->PaintText(text, area, fontIndex, firstFormatValue, 0, white);
}

// Differs from PaintText only in the 1 passed before the tint, so a change to one belongs in the
// other as well.
void Window::PaintTextNoShadow(const Char* text, const Rectangle& area, int fontIndex, int firstFormatValue) {
    if (g_WindowPainter == nullptr) return;
    Color white(NamedColor::White);
    white.a *= m_Alpha;
    g_WindowPainter->PaintText(text, area, fontIndex, firstFormatValue, 1, white);
}

}  // namespace Zorv
