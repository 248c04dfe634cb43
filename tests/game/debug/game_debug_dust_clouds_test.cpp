// The overlay's dust clouds: each selected planet's field is drawn where the planet is seen,
// and a planet that is not selected shows none.
#include <gtest/gtest.h>

#include "engine/debug/debug_menu.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_system.h"
#include "game/render/dust_cloud_field.h"
#include "support/fake_device.h"
#include "support/planet_field_fixture.h"
#include "support/prim3d_record.h"

namespace Zorv::Testing {
namespace {

// Builds a small dust cloud definition, creates fields from it on two planets and counts the
// meshes that the debug overlay draws for a selection. The constructor fills the fixture's
// dustDef, the test creates the fields from the named template, and each block opens a
// Prim3DRecord before DrawSelectedEntities so that it counts that one call. Drawing needs both the
// menu toggle and a selected planet.
class GameDebugDustCloudsTest : public PlanetFieldFixture {
protected:
    GameDebugDustCloudsTest() {
        EXPECT_TRUE(device.Create(1024, 768));
        planet.parts.planet = true;
        planet.parts.render = true;
        other.parts.planet = true;
        other.parts.render = true;
        DustCloudTextureGroup* group = dustDef.groups.Add(DustCloudTextureGroup());
        group->name = u"Dust";
        group->names.Add(FixedString<256>(u"A"));
        DustCloudTemplate* cloud = dustDef.templates.Add(DustCloudTemplate());
        cloud->name = u"Cloud";
        DustCloudClumpTemplate* clump = cloud->parts.Add(DustCloudClumpTemplate());
        // Two instances, with the least and the greatest particle count both 3, make 2 x 3 = 6
        // meshes whatever the random stream yields.
        clump->instanceCount = 2;
        clump->textureGroupName = u"Dust";
        clump->minDistance = 0.2f;
        clump->maxDistance = 0.8f;
        clump->radius = 50.0f;
        clump->minParticleWidth = 5.0f;
        clump->maxParticleWidth = 9.0f;
        clump->minParticles = 3;
        clump->maxParticles = 3;
    }
    // This body runs before the members are destroyed, so the fields are emptied while the device
    // and both entities still exist.
    ~GameDebugDustCloudsTest() override {
        planet.dustCloudField.Clear();
        other.dustCloudField.Clear();
    }

    FakeDevice device;
    MotionTestEntity other{2, PlanetParts()};
    GameDebugMenu menu;
    // Takes the menu's address, so it has to stay declared below it.
    GameDebug overlay{&menu};
};

TEST_F(GameDebugDustCloudsTest, OnlyTheSelectedPlanetsFieldIsDrawn) {
    planet.dustCloudField.Create(stream, u"Cloud", &planet);
    other.dustCloudField.Create(stream, u"Cloud", &other);
    ASSERT_GT(planet.dustCloudField.GetClumpCount(), 0);
    menu.FindToggle(u"Show Dust Clouds")->value = true;
    Galaxy::EntityList selected;
    selected.PushBack(&planet);
    {
        Prim3DRecord record;
        GameDebug::DrawSelectedEntities(selected, g_CameraSystem.GetCamera(0).GetPosition());
        EXPECT_EQ(record.meshes.size(), 6u) << "two instances of three particles";
    }
    {
        Prim3DRecord record;
        // Both fields exist and the toggle is still on, so only the empty selection can account
        // for drawing nothing.
        GameDebug::DrawSelectedEntities(Galaxy::EntityList(), g_CameraSystem.GetCamera(0).GetPosition());
        EXPECT_TRUE(record.meshes.empty());
    }
    menu.FindToggle(u"Show Dust Clouds")->value = false;
    {
        Prim3DRecord record;
        GameDebug::DrawSelectedEntities(selected, g_CameraSystem.GetCamera(0).GetPosition());
        EXPECT_TRUE(record.meshes.empty());
    }
}

}  // namespace
}  // namespace Zorv::Testing
