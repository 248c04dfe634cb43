// Narrows the device viewport to a screen area for one drawing scope: construct, Start, draw,
// Stop when started, destroy. An area outside the back buffer is cut to it; an empty area
// starts nothing (the caller then draws without the narrowed viewport).
#pragma once

#include "engine/math/geometry.h"
#include "engine/platform/direct3d.h"

namespace Zorv {

class ViewportChange {
public:
    ViewportChange(const Rectangle& area, float minZ, float maxZ);
    ~ViewportChange();
    ViewportChange(const ViewportChange&) = delete;
    ViewportChange& operator=(const ViewportChange&) = delete;

    bool Start();
    void Stop();
    bool IsStarted() const { return m_IsStarted; }
    const Direct3D::Viewport& GetNewViewport() const { return m_NewViewport; }

private:
    bool m_IsStarted = false;
    Direct3D::Viewport m_NewViewport;
    Direct3D::Viewport m_OldViewport;
};

}  // namespace Zorv
