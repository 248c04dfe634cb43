// The overlay's per-entity motion and order drawings: their toggles, their order, and the
// entities they skip. Drawing itself goes to the device layer, which is compiled out here.
#include <gtest/gtest.h>

#include <string>

#include "game/debug/game_debug.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/ship_physics_debug.h"
#include "game/galaxy/galaxy.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(GameDebugOverlay, TheTogglesStartOffWithTheirMenuLabels) {
    EXPECT_EQ(std::u16string(GetShowMovementStateToggle().label), u"Show Movement State");
    EXPECT_EQ(std::u16string(GetShowFormationConnectionsToggle().label), u"Show Formation Connections");
    EXPECT_EQ(std::u16string(GetShowFleetConnectionsToggle().label), u"Show Fleet Connections");
    EXPECT_EQ(std::u16string(GetShowOrdersToggle().label), u"Show Orders");
    for (BoolDebugMenuItem* toggle : {&GetShowMovementStateToggle(), &GetShowFormationConnectionsToggle(),
                                      &GetShowFleetConnectionsToggle(), &GetShowOrdersToggle()}) {
        EXPECT_FALSE(toggle->value);
    }
}

// Every selected entity is visited; each item asks for its part and skips entities without
// it, members outside a group and leaders not drawn in this frame, without a report.
TEST(GameDebugOverlay, EverySelectedEntityIsVisitedAndPartsItLacksAreSkipped) {
    MotionParts shipParts;
    shipParts.move = shipParts.shipPhysics = shipParts.order = shipParts.fleetMember = shipParts.formationMember = true;
    shipParts.render = true;
    MotionTestEntity ship(1, shipParts);
    MotionTestEntity plain(2, MotionParts());
    MotionParts fleetParts;
    fleetParts.fleet = true;
    MotionTestEntity fleet(3, fleetParts);
    MotionTestEntity leader(4, shipParts);
    Galaxy::EntityList members;
    members.PushBack(&leader);
    members.PushBack(&ship);
    fleet.IFleet::SetShips(&leader, members, false);
    Galaxy::EntityList selected;
    selected.PushBack(&ship);
    selected.PushBack(&plain);
    selected.PushBack(nullptr);
    ReportRecorder reports;
    for (BoolDebugMenuItem* toggle : {&GetShowMovementStateToggle(), &GetShowFormationConnectionsToggle(),
                                      &GetShowFleetConnectionsToggle(), &GetShowOrdersToggle(),
                                      &GetShowPhysicsVelocityToggle(), &GetShowPhysicsDestinationToggle(),
                                      &GetShowPhysicsOtherToggle()}) {
        toggle->value = true;
    }
    GameDebug::DrawSelectedEntities(selected, GalaxyPosition());
    ship.IFleetMember::DrawDebugLineToLeader(GalaxyPosition());
    plain.IFormationMember::DrawDebugLineToLeader(GalaxyPosition());
    for (BoolDebugMenuItem* toggle : {&GetShowMovementStateToggle(), &GetShowFormationConnectionsToggle(),
                                      &GetShowFleetConnectionsToggle(), &GetShowOrdersToggle(),
                                      &GetShowPhysicsVelocityToggle(), &GetShowPhysicsDestinationToggle(),
                                      &GetShowPhysicsOtherToggle()}) {
        toggle->value = false;
    }
    EXPECT_TRUE(reports.Asserts().empty());
    fleet.IFleet::RemoveAllShips(false);
    ship.orders.DetachFromEntity(&ship);
    leader.orders.DetachFromEntity(&leader);
}

}  // namespace
}  // namespace Zorv::Testing
