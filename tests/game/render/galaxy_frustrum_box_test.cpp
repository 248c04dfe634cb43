// The shadow pass's box-shaped view volume: both rectangles of the orthographic width and
// height, the side planes through the eye and the far rectangle's edges, the sphere about the
// far rectangle's corner; a camera without a viewport height keeps its volume.
#include <gtest/gtest.h>

#include <cmath>

#include "game/render/galaxy_camera.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

Direct3D::Viewport Viewport(uint32_t width, uint32_t height) {
    Direct3D::Viewport viewport;
    viewport.Width = width;
    viewport.Height = height;
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    return viewport;
}

TEST(GalaxyFrustrumBoxTest, AnOrthographicCameraHasTheBoxOfItsWidthAndHeight) {
    HeadlessGame game;
    GalaxyCamera camera;
    camera.SetViewport(Viewport(800, 600));
    camera.SetOrthographic(400.0f, 200.0f, 5.0f, 1000.0f);
    const GalaxyFrustrum& f = camera.GetFrustrum();
    struct Corner {
        int index;
        float x, y, z;
    };
    const Corner corners[] = {
        {GalaxyFrustrum::FarTopLeft, -200, 100, 1000},  {GalaxyFrustrum::FarTopRight, 200, 100, 1000},
        {GalaxyFrustrum::FarBottomLeft, -200, -100, 1000}, {GalaxyFrustrum::FarBottomRight, 200, -100, 1000},
        {GalaxyFrustrum::NearTopLeft, -200, 100, 5},    {GalaxyFrustrum::NearTopRight, 200, 100, 5},
        {GalaxyFrustrum::NearBottomLeft, -200, -100, 5}, {GalaxyFrustrum::NearBottomRight, 200, -100, 5},
    };
    for (const Corner& c : corners) {
        const Vector3& v = f.GetCorner(c.index);
        EXPECT_NEAR(v.x, c.x, 1e-3f) << "corner " << c.index;
        EXPECT_NEAR(v.y, c.y, 1e-3f) << "corner " << c.index;
        EXPECT_NEAR(v.z, c.z, 1e-3f) << "corner " << c.index;
    }
    // Through the eye and the far edges: right (200000, 0, -40000) and top (0, 400000, -40000)
    // normalised; bottom and left their mirror images.
    struct PlaneCase {
        int index;
        float x, y, z;
    };
    const float r = 1.0f / std::sqrt(1.04f);   // 200000 / |(200000, 0, -40000)|
    const float t = 1.0f / std::sqrt(1.01f);   // 400000 / |(0, 400000, -40000)|
    const PlaneCase planes[] = {
        {GalaxyFrustrum::Top, 0.0f, t, -0.1f * t},
        {GalaxyFrustrum::Bottom, 0.0f, -t, -0.1f * t},
        {GalaxyFrustrum::Right, r, 0.0f, -0.2f * r},
        {GalaxyFrustrum::Left, -r, 0.0f, -0.2f * r},
    };
    for (const PlaneCase& p : planes) {
        const GalaxyFrustrum::Plane& plane = f.GetPlane(p.index);
        EXPECT_NEAR(plane.normal.x, p.x, 1e-4f) << "plane " << p.index;
        EXPECT_NEAR(plane.normal.y, p.y, 1e-4f) << "plane " << p.index;
        EXPECT_NEAR(plane.normal.z, p.z, 1e-4f) << "plane " << p.index;
        EXPECT_EQ(plane.distance, 0.0f) << "plane " << p.index;
    }
    EXPECT_NEAR(f.GetSphere().Position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(f.GetSphere().Position.y, 0.0f, 1e-3f);
    EXPECT_NEAR(f.GetSphere().Position.z, 500.0f, 1e-3f);
    EXPECT_NEAR(f.GetSphere().Radius, std::sqrt(300000.0f), 1e-2f);

    // A camera whose viewport has no height keeps the volume it was built with.
    GalaxyCamera flat;
    flat.SetOrthographic(400.0f, 200.0f, 5.0f, 1000.0f);
    EXPECT_EQ(flat.GetFrustrum().GetSphere().Radius, -1.0f);
    EXPECT_EQ(flat.GetFrustrum().GetSphere().Position.z, -1.0f);
}

}  // namespace
}  // namespace Zorv::Testing
