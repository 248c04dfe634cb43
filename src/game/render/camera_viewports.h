// The scene's cameras as the game object sees them on a device reset: camera 0 takes the
// viewport that covers the new back buffer. The camera system installs its implementation
// when it exists; until then nobody is told.
#pragma once

#include "engine/platform/direct3d.h"

namespace Zorv {

class ICameraViewports {
public:
    virtual void SetCameraViewport(int cameraIndex, const Direct3D::Viewport& viewport) = 0;

protected:
    ~ICameraViewports() = default;
};

void SetCameraViewports(ICameraViewports* cameras);
ICameraViewports* GetCameraViewports();

}  // namespace Zorv
