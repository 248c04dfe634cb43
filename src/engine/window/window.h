// The node of the window tree, as far as the engine's own windows need it: a name, an area,
// visibility and alpha, the children and the parent, area changes passed down, and the
// interface scale. Drawing, cursor dispatch and focus are the window toolkit's.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/math/geometry.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Window;

// How a child reports to its parent.
class WindowChildEvents {
public:
    virtual ~WindowChildEvents() = default;
    virtual bool OnChildEvent(Window*, int) { return false; }
    virtual void OnChildItemActivated(Window*) {}
    virtual void OnChildSelectionChanged(Window*) {}
};

class IsWindowEnabledCallback {
public:
    virtual bool IsWindowEnabled(const Window* window) const = 0;

protected:
    ~IsWindowEnabledCallback() = default;
};

class Window : public WindowChildEvents, public IsWindowEnabledCallback {
public:
    static constexpr int kUIScaleSetting = 151;

    // The name is not copied: it must outlive the window.
    explicit Window(const Char* name);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const Char* GetName() const { return m_Name; }
    const Rectangle& GetArea() const { return m_Area; }
    // Stores the area, lays the window out (OnAreaChanged) and lets each child follow.
    void SetArea(const Rectangle& area);
    virtual void OnAreaChanged() {}
    virtual void OnParentAreaChanged() {}
    bool IsWindowEnabled(const Window*) const override { return true; }

    bool IsVisible() const { return m_IsVisible; }
    void SetVisible(bool visible) { m_IsVisible = visible; }
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }

    void AddChild(Window* child);
    // Takes a child out of the children and clears its parent.
    void RemoveChild(Window* child);
    Window* GetParent() const { return m_Parent; }
    const DynamicVector<Window*>& GetChildren() const { return m_Children; }

    // The interface scale: while the settings are set up, a value multiplied by the "UIScale"
    // setting and truncated; unchanged before.
    static int ScaleByUIScale(int value);
    // Stores the scale, at least 1.0 and at most what the back buffer allows (height / 768,
    // width / 1024); a changed value saves the settings.
    static void SetUIScale(float scale);

protected:
    void SetAreaOnly(const Rectangle& area) { m_Area = area; }

private:
    const Char* m_Name;
    Rectangle m_Area;
    bool m_IsVisible = true;
    float m_Alpha = 1.0f;
    DynamicVector<Window*> m_Children;
    Window* m_Parent = nullptr;
};

}  // namespace Zorv
