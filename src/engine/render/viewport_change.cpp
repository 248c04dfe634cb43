/*
 * Works out a clipped viewport on construction and swaps it with the device's current one between
 * Start and Stop. The device is left alone until Start, which saves the viewport that Stop puts
 * back. Nested scopes therefore have to stop in reverse order.
 */
#include "engine/render/viewport_change.h"

#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/directx/directx_assert.h"

namespace Zorv {

namespace {
int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }
}  // namespace

ViewportChange::ViewportChange(const Rectangle& area, float minZ, float maxZ) {
    const D3D9* layer = GetD3D9();
    // Without a layer the size is 0, so the area becomes empty and Start changes nothing.
    const int width = layer != nullptr ? layer->GetBackBufferWidth() : 0;
    const int height = layer != nullptr ? layer->GetBackBufferHeight() : 0;
    const int left = Clamp(area.left, 0, width);
    const int right = Clamp(area.right, 0, width);
    const int top = Clamp(area.top, 0, height);
    const int bottom = Clamp(area.bottom, 0, height);
    // An area with its right below its left (or its bottom above its top) is empty.
    m_NewViewport.X = static_cast<uint32_t>(left);
    m_NewViewport.Y = static_cast<uint32_t>(top);
    // On a back buffer 1280 wide, an area from 1200 to 1400 gives X 1200 and width 80.
    m_NewViewport.Width = right > left ? static_cast<uint32_t>(right - left) : 0;
    m_NewViewport.Height = bottom > top ? static_cast<uint32_t>(bottom - top) : 0;
    m_NewViewport.MinZ = minZ;
    m_NewViewport.MaxZ = maxZ;
}

ViewportChange::~ViewportChange() { ZV_ASSERT_MSG(!m_IsStarted, u"! m_IsStarted"); }

bool ViewportChange::Start() {
    ZV_ASSERT_MSG(!m_IsStarted, u"! m_IsStarted");
    if (m_IsStarted) return true;
    Direct3D::Device* device = GetD3DDevice();
    if (m_NewViewport.Width > 0 && m_NewViewport.Height > 0 && device != nullptr) {
        // The old viewport has to be read before the new one replaces it.
        ZV_DX_VERIFY(device->GetViewport(&m_OldViewport));
        ZV_DX_VERIFY(device->SetViewport(&m_NewViewport));
        m_IsStarted = true;
    }
    return m_IsStarted;
}

void ViewportChange::Stop() {
    ZV_ASSERT_MSG(m_IsStarted, u"m_IsStarted");
    if (!m_IsStarted) return;
    if (Direct3D::Device* device = GetD3DDevice()) ZV_DX_VERIFY(device->SetViewport(&m_OldViewport));
    m_IsStarted = false;
}

}  // namespace Zorv
