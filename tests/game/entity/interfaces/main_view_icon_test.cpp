// Main-view icons: the centred rectangle scaled by the interface scale, a child's icon pushed
// out of its parent's in a fan chosen by its ID, the visibility rules, the screen heading, and
// painting through the window painter.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/settings.h"
#include "engine/math/matrix.h"
#include "engine/window/window.h"
#include "engine/window/window_painter.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/window/support/front_end.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

class IconBody : public IOrbitBody {
public:
    using IOrbitBody::IOrbitBody;
    float GetPipCloudCameraDistance() const override { return 100.0f; }
    float GetChildIconsCameraDistance() const override { return 1000.0f; }
};

// An entity with an icon, painted in every pass with a fixed identifier.
class IconEntityBase : public Entity, public IRender, public ISpatial, public IMainViewIcon {
public:
    IconEntityBase() : IRender(this, nullptr) {}
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)

    bool IsIconVisible(int camera) override { return IsIconVisibleHelper(this, camera, iconEnabled, false); }
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override {
        AddIconToCameraHelper(this, camera, screenPosition, value, Size{20, 20}, false);
    }
    bool IsPaintedInPass(int pass) const override { return pass != unpaintedPass; }
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle&, float, float, float, int) override {
        ++paints;
        item.key = paintedKey;
    }

    bool iconEnabled = true;
    int unpaintedPass = -1;
    int paintedKey = 7;
    int paints = 0;
};

class Planet : public IconEntityBase, public IParent {
public:
    Planet() : IParent(this), body(this, &definition) {}
    ZV_ENTITY_PART(Parent, IParent)
    IOrbitBody* GetIOrbitBodyPtr() override { return &body; }
    using Entity::GetIOrbitBodyPtr;

    IOrbitBodyDefinition definition;
    IconBody body;
};

class Star : public IconEntityBase, public IStar {
public:
    ZV_ENTITY_PART(Star, IStar)
    bool IsCameraNear(int) const override { return near; }
    bool near = false;
};

class Ship : public IconEntityBase, public IChild, public IMesh {
public:
    Ship() : IChild(this) {}
    ZV_ENTITY_PART(Child, IChild)
    IMesh* GetIMeshPtr() override { return hasMesh ? static_cast<IMesh*>(this) : nullptr; }
    using Entity::GetIMeshPtr;
    bool IsMeshShown(int) const override { return meshShown; }
    bool hasMesh = false;
    bool meshShown = false;
};

class MainViewIcon : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        wasSetup = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
    }
    void TearDown() override {
        g_Settings->SetFloat(Window::kUIScaleSetting, 1.0f);
        g_Settings->SetIsSetup(wasSetup);
    }

    // Puts the parent's icon on screen at p in the current frame.
    void ShowParentAt(Planet& planet, const Point& p) {
        scene.projectedPoint = p;
        scene.sphereSizes = {10};
        planet.IRender::GetVisibility(0).UpdateScreenInfo();
        planet.iconEnabled = true;
    }

    Testing::FakeRenderScene scene;
    bool wasSetup = false;
};

TEST_F(MainViewIcon, TheRectangleIsCentredAndScaledByTheInterfaceScale) {
    EXPECT_EQ(MakeCenteredIconRect({100, 50}, {20, 10}), (Rectangle{90, 45, 110, 55}));
    EXPECT_EQ(MakeCenteredIconRect({100, 50}, {21, 11}), (Rectangle{90, 45, 110, 55}));
    g_Settings->SetFloat(Window::kUIScaleSetting, 2.0f);
    EXPECT_EQ(MakeCenteredIconRect({100, 50}, {20, 10}), (Rectangle{80, 40, 120, 60}));

    // The helper scales once more: four times as wide at 2.0.
    Ship ship;
    ship.AddIconToCamera(0, {100, 100}, 0.5f);
    ASSERT_EQ(scene.icons.size(), 1u);
    EXPECT_EQ(scene.icons[0].area.right - scene.icons[0].area.left, 80);
    EXPECT_EQ(scene.icons[0].value, 0.5f);
}

TEST_F(MainViewIcon, AChildCoveringItsParentIsPushedOutAlongItsIdsDirection) {
    Planet planet;
    ShowParentAt(planet, {100, 100});
    struct Case {
        int id;
        Point at;
        float degrees;  // -1: stays centred
    };
    const Case cases[] = {
        {0, {100, 100}, 40.0f},  {20, {100, 100}, 40.0f}, {5, {100, 100}, 110.0f},
        {0, {104, 100}, 40.0f},  {0, {110, 100}, -1.0f},  // the parent on the rectangle's edge
    };
    for (const Case& c : cases) {
        Ship ship;
        ship.SetEntityID(c.id);
        const Rectangle rect = IMainViewIcon::CalculateIconArea(0, c.at, {20, 20}, &ship, &planet);
        const Rectangle centred = MakeCenteredIconRect(c.at, {20, 20});
        if (c.degrees < 0.0f) {
            EXPECT_EQ(rect, centred) << c.id;
            continue;
        }
        const float radians = c.degrees * 0.0174532924f;
        const float dx = static_cast<float>(c.at.x - 100), dy = static_cast<float>(c.at.y - 100);
        const float k = 20.0f - std::sqrt(dx * dx + dy * dy);
        // (0, -1, 0) turned about the screen normal.
        const int shiftX = static_cast<int>(std::sin(radians) * k);
        const int shiftY = static_cast<int>(-std::cos(radians) * k);
        EXPECT_EQ(rect.left, centred.left + shiftX) << c.id;
        EXPECT_EQ(rect.right, centred.right + shiftX) << c.id;
        EXPECT_EQ(rect.top, centred.top + shiftY) << c.id;
        EXPECT_EQ(rect.bottom, centred.bottom + shiftY) << c.id;
    }
    // A parent whose icon is hidden or off screen pushes nothing.
    Ship ship;
    planet.iconEnabled = false;
    EXPECT_EQ(IMainViewIcon::CalculateIconArea(0, {100, 100}, {20, 20}, &ship, &planet),
              MakeCenteredIconRect({100, 100}, {20, 20}));
}

// A planet is its own orbit body: its icon covers its own point and stays centred on it.
TEST_F(MainViewIcon, AnOrbitBodysOwnIconIsNotPushedOffItself) {
    for (int id : {0, 5, 13}) {
        Planet planet;
        planet.SetEntityID(id);
        ShowParentAt(planet, {100, 100});
        EXPECT_EQ(IMainViewIcon::CalculateIconArea(0, {100, 100}, {20, 20}, &planet, &planet),
                  MakeCenteredIconRect({100, 100}, {20, 20}))
            << id;
    }
}

TEST_F(MainViewIcon, VisibilityFollowsTheFrontEndTheParentTheStarAndTheMesh) {
    Planet planet;
    Star star;
    Ship ship;
    ship.SetParent(&planet);
    EXPECT_TRUE(ship.IsIconVisible(0));

    ship.iconEnabled = false;
    EXPECT_FALSE(ship.IsIconVisible(0));
    ship.iconEnabled = true;

    FrontEnd frontEnd;
    g_FrontEnd = &frontEnd;
    frontEnd.pendingScreenIndex = 2;
    EXPECT_FALSE(ship.IsIconVisible(0));
    g_FrontEnd = nullptr;

    // The camera far from the orbit body (beyond its children's band): the body's icon stands
    // for its children's, unless the orbit body is skipped; near it they show again. The band
    // keeps the last answer within 10 of the distance.
    planet.MarkVisible(0);
    planet.SetDistanceToCamera(0, 5000.0f);
    EXPECT_TRUE(planet.body.AreChildIconsFolded(0));
    EXPECT_FALSE(ship.IsIconVisible(0));
    EXPECT_TRUE(IMainViewIcon::IsIconVisibleHelper(&ship, 0, true, true));
    planet.SetDistanceToCamera(0, 995.0f);
    EXPECT_FALSE(ship.IsIconVisible(0)) << "within the band";
    planet.SetDistanceToCamera(0, 500.0f);
    EXPECT_TRUE(ship.IsIconVisible(0));
    planet.SetDistanceToCamera(0, 1005.0f);
    EXPECT_TRUE(ship.IsIconVisible(0)) << "within the band";

    // With a mesh the icon shows exactly while the mesh does not.
    ship.hasMesh = true;
    ship.meshShown = true;
    EXPECT_FALSE(ship.IsIconVisible(0));
    ship.meshShown = false;
    EXPECT_TRUE(ship.IsIconVisible(0));

    // Without a mesh and without an orbit-body parent (a fleet in hyperspace) there is no icon.
    Ship drifting;
    EXPECT_FALSE(drifting.IsIconVisible(0));
    ship.SetParent(nullptr);
}

TEST_F(MainViewIcon, TheScreenHeadingIsTheForwardAxisAngleInTheCameraPlane) {
    // The camera looks down z: rows cross (1, 0, 0), up (0, 1, 0), forward (0, 0, 1).
    GalaxyBasis basis;
    basis.Rot.SetRow(2, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(GetScreenHeading(0, basis), 0.0f, 1e-6f);
    basis.Rot.SetRow(2, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(GetScreenHeading(0, basis), -1.5707964f, 1e-6f);
    basis.Rot.SetRow(2, Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_NEAR(GetScreenHeading(0, basis), 1.5707964f, 1e-6f);
    basis.Rot.SetRow(2, Vector3(-1.0f, 0.0f, 5.0f));
    EXPECT_NEAR(GetScreenHeading(0, basis), 3.1415927f, 1e-6f);
    // Along the camera's own view there is no heading.
    basis.Rot.SetRow(2, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(GetScreenHeading(0, basis), 0.0f);
}

TEST_F(MainViewIcon, PaintingSubmitsTheItemUnlessItsKindIsHidden) {
    WindowPainter* painter = g_WindowPainter;
    ASSERT_NE(painter, nullptr);
    Star star;
    star.unpaintedPass = 1;
    Ship ship;
    const int before = painter->GetLayeredItemCount();

    IMainViewIcon::Paint(&star, {0, 0, 10, 10}, 0.0f, 1.0f, 1, 0.0f);
    EXPECT_EQ(star.paints, 0);  // a star is never painted in pass 1
    IMainViewIcon::Paint(&star, {0, 0, 10, 10}, 0.0f, 1.0f, 0, 0.0f);
    EXPECT_EQ(star.paints, 1);
    EXPECT_EQ(painter->GetLayeredItemCount(), before + 1);

    GetForceMeshVisibleStarToggle().value = true;
    IMainViewIcon::Paint(&star, {0, 0, 10, 10}, 0.0f, 1.0f, 0, 0.0f);
    GetForceMeshVisibleStarToggle().value = false;
    EXPECT_EQ(painter->GetLayeredItemCount(), before + 1);

    g_Settings->SetBool(73, false);  // "ShowMainViewIcons"
    IMainViewIcon::Paint(&ship, {0, 0, 10, 10}, 0.0f, 1.0f, 0, 0.0f);
    g_Settings->SetBool(73, true);
    EXPECT_EQ(ship.paints, 1);
    EXPECT_EQ(painter->GetLayeredItemCount(), before + 1);
    IMainViewIcon::Paint(&ship, {0, 0, 10, 10}, 0.0f, 1.0f, 0, 0.0f);
    EXPECT_EQ(painter->GetLayeredItemCount(), before + 2);

    // An icon that leaves the identifier unset is reported.
    Testing::ReportRecorder reports;
    ship.paintedKey = -1;
    IMainViewIcon::Paint(&ship, {0, 0, 10, 10}, 0.0f, 1.0f, 0, 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"layeredItemInfo.m_UniqueID != -1"), 1);
}

}  // namespace
}  // namespace Zorv
