#include "engine/window/window.h"

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/directx/d3d9.h"
#include "engine/math/math.h"

namespace Zorv {

Window::Window(const Char* name) : m_Name(name != nullptr ? name : u"") { m_Children.Reserve(10, false); }

Window::~Window() {
    if (m_Parent != nullptr) m_Parent->RemoveChild(this);
    for (Window* child : m_Children) child->m_Parent = nullptr;
}

void Window::SetArea(const Rectangle& area) {
    m_Area = area;
    OnAreaChanged();
    for (Window* child : m_Children) child->OnParentAreaChanged();
}

void Window::AddChild(Window* child) {
    if (child == nullptr) return;
    if (child->m_Parent != nullptr) child->m_Parent->RemoveChild(child);
    m_Children.Add(child);
    child->m_Parent = this;
}

void Window::RemoveChild(Window* child) {
    if (child == nullptr) return;
    if (m_Children.Remove(child)) child->m_Parent = nullptr;
}

int Window::ScaleByUIScale(int value) {
    if (g_Settings == nullptr || !g_Settings->IsSetup()) return value;
    return Math::FloatToInt(static_cast<float>(value) * g_Settings->GetFloat(kUIScaleSetting));
}

void Window::SetUIScale(float scale) {
    if (g_Settings == nullptr || !g_Settings->IsSetup()) return;
    float value = 1.0f;
    if (!(scale < 1.0f)) {
        const D3D9* layer = g_Core != nullptr ? g_Core->GetD3D9() : nullptr;
        const float height = layer != nullptr ? static_cast<float>(layer->GetBackBufferHeight()) : 768.0f;
        const float width = layer != nullptr ? static_cast<float>(layer->GetBackBufferWidth()) : 1024.0f;
        value = scale;
        if (height / 768.0f < value) value = height / 768.0f;
        if (width * (1.0f / 1024.0f) < value) value = width * (1.0f / 1024.0f);
    }
    if (value != g_Settings->GetFloat(kUIScaleSetting)) {
        g_Settings->SetFloat(kUIScaleSetting, value);
        g_Settings->Save();
    }
}

}  // namespace Zorv
