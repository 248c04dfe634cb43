// The move-to lines' test view: camera 0 at the origin looking along +z (near plane 10,
// 1024 x 768), the line calls recorded; the camera and the tactical grid's spacing are put
// back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/move_to_renderer.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/prim2d_line_record.h"

namespace Zorv::Testing {

// A point of sector 0.
inline GalaxyPosition At(float x, float y, float z) {
    GalaxyPosition p;
    p.SetSectorPosition({x, y, z});
    return p;
}

class MoveToLineCameraTest : public testing::Test {
protected:
    MoveToLineCameraTest() {
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        savedBasis = camera.GetBasis();
        savedViewport = camera.GetViewport();
        savedFov = camera.GetFieldOfView();
        savedNear = camera.GetNearPlane();
        savedFar = camera.GetFarPlane();
        Direct3D::Viewport viewport;
        viewport.Width = 1024;
        viewport.Height = 768;
        viewport.MaxZ = 1.0f;
        camera.SetProjection(1.0f, 10.0f, 10000000.0f);
        camera.SetViewport(viewport);
        camera.SetBasis(GalaxyBasis());
        savedSpacing = g_MainViewOverlaySystemDef.tacticalGridLineSpacing;
    }
    ~MoveToLineCameraTest() override {
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        camera.SetViewport(savedViewport);
        if (savedFar > savedNear) camera.SetProjection(savedFov, savedNear, savedFar);
        camera.SetBasis(savedBasis);
        g_MainViewOverlaySystemDef.tacticalGridLineSpacing = savedSpacing;
    }

    HeadlessGame game;
    ScopedFakeTime time{0};
    Prim2DLineRecord lines;

private:
    GalaxyBasis savedBasis;
    Direct3D::Viewport savedViewport;
    float savedFov = 0.0f, savedNear = 0.0f, savedFar = 0.0f;
    float savedSpacing = 0.0f;
};

}  // namespace Zorv::Testing
