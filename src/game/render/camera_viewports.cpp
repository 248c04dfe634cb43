/*
 * Holds one pointer, not owned; each installation replaces the last, and null withdraws it.
 */
#include "game/render/camera_viewports.h"

namespace Zorv {

namespace {
ICameraViewports* g_Cameras = nullptr;
}  // namespace

void SetCameraViewports(ICameraViewports* cameras) { g_Cameras = cameras; }
ICameraViewports* GetCameraViewports() { return g_Cameras; }

}  // namespace Zorv
