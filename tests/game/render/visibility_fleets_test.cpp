// The fleets of a frame: a fleet takes part exactly once when its leader is drawn, as a mesh,
// with an icon or both; its other members never bring it in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/entity/interfaces/motion/fleet.h"
#include "game/render/camera_system.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/render_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The fleet itself has no mesh, so the ships' draw flags alone decide each case.
class FleetTestEntity : public RenderTestEntity, public IFleet {
public:
    FleetTestEntity() : IFleet(this, nullptr) {
        IFleet::hasUserInterface = false;
        hasMesh = false;
    }
    // Declaring this override hides the base's overloads of the same name, so the using line
    // brings them back.
    IFleet* GetIFleetPtr() override { return static_cast<IFleet*>(this); }
    using Entity::GetIFleetPtr;
};

class FleetShipEntity : public RenderTestEntity, public IFleetMember {
public:
    FleetShipEntity() : IFleetMember(this, nullptr) {}
    IFleetMember* GetIFleetMemberPtr() override { return static_cast<IFleetMember*>(this); }
    using Entity::GetIFleetMemberPtr;
};

// Camera 0 active on the harness's galaxy, 100 units behind the origin looking along +z.
class VisibilityFleetsTest : public testing::Test {
protected:
    VisibilityFleetsTest() {
        cameras.StartUp(&game.GetGalaxy());
        Direct3D::Viewport viewport;
        viewport.Width = 800;
        viewport.Height = 600;
        viewport.MaxZ = 1.0f;
        cameras.SetViewport(0, viewport);
        CameraController& controller = cameras.GetCameraController(0);
        controller.distanceToTarget = 100.0f;
        controller.verticalAngle = 0.0f;
    }
    // The frame is closed before the shutdown, and both run while the galaxy passed to StartUp
    // still exists: game is declared before cameras and so is destroyed after it.
    ~VisibilityFleetsTest() override {
        cameras.EndFrame();
        cameras.ShutDown();
    }
    // Runs one frame of camera 0 over exactly the given candidates, without a sensor list. The
    // last frame is ended and the counter raised first, so that each call counts as a new frame
    // for entities used again from the call before.
    void Build(const VisibilitySystem::EntityList& candidates) {
        cameras.EndFrame();
        ++cameras.GetVisibilitySystem(0).FrameCounter();
        cameras.GetVisibilitySystem(0).BuildFrom(cameras.GetCameraController(0), candidates);
    }
    const VisibilitySystem::EntityList& Fleets() { return cameras.GetVisibilitySystem(0).fleetList; }

    // Declared first, so the fake time is in place before the game is built and lasts until it is
    // gone.
    ScopedFakeTime time;
    HeadlessGame game;
    CameraSystem cameras;
};

TEST_F(VisibilityFleetsTest, AFleetIsListedOnceWhenItsLeaderIsDrawn) {
    ReportRecorder reports;
    FleetTestEntity fleet;
    FleetShipEntity leader, member;
    // With the camera at z = -100 the leader is 150 units ahead of it and the member 160, so both
    // stand in front of the camera.
    leader.PlaceAt({0.0f, 0.0f, 50.0f});
    member.PlaceAt({10.0f, 0.0f, 60.0f});
    leader.SetFleet(&fleet);
    member.SetFleet(&fleet);
    fleet.SetLeader(&leader);
    ASSERT_TRUE(leader.IsFleetLeader());
    ASSERT_FALSE(member.IsFleetLeader());

    struct Case {
        const char* what;
        bool leaderMesh, leaderIcon, memberMesh, memberIcon;
        size_t listed;
    };
    // In the third row four draws could each bring the fleet in, yet one entry is expected. The
    // fourth row draws the member both ways and still expects none.
    const Case cases[] = {
        {"the leader as a mesh", true, false, false, false, 1},
        {"the leader with an icon", false, true, false, false, 1},
        {"the leader as a mesh and with an icon", true, true, true, true, 1},
        {"only another member drawn", false, false, true, true, 0},
        {"nobody drawn", false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leader.meshShown = c.leaderMesh;
        leader.hasIcon = leader.iconWanted = c.leaderIcon;
        member.meshShown = c.memberMesh;
        member.hasIcon = member.iconWanted = c.memberIcon;
        // The member comes first, so a fleet taken from whichever ship is met first would show up
        // in the fourth row.
        Build({&member, &leader});
        ASSERT_EQ(Fleets().size(), c.listed);
        if (c.listed == 1) {
            EXPECT_EQ(Fleets()[0], &fleet);
        }
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
