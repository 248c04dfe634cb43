// The overlay's per-entity motion and order drawings: their toggles, their order, and the
// entities they skip. Drawing itself goes to the device layer, which is compiled out here.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/ship_physics_debug.h"
#include "game/galaxy/galaxy.h"
#include "support/debug_lines.h"
#include "support/motion_test_entity.h"
#include "support/prim3d_record.h"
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

TEST(GameDebugOverlay, TheSpatialGridOfEveryOrbitBodyIsDrawnOnlyUnderItsToggle) {
    EXPECT_EQ(std::u16string(GetShowSpatialGridToggle().label), u"Show Spatial Grid");
    EXPECT_FALSE(GetShowSpatialGridToggle().value);
    Galaxy galaxy;
    MotionParts bodyParts;
    bodyParts.orbitBody = bodyParts.planet = true;
    MotionTestEntity a(1, bodyParts);
    MotionTestEntity b(2, bodyParts);
    galaxy.m_OrbitSystem.m_orbitBodies.PushBack(&a);
    galaxy.m_OrbitSystem.m_orbitBodies.PushBack(&b);
    ReportRecorder reports;
    EXPECT_EQ(GameDebug::DrawSpatialGrids(galaxy, GalaxyPosition()), 0);
    GetShowSpatialGridToggle().value = true;
    EXPECT_EQ(GameDebug::DrawSpatialGrids(galaxy, GalaxyPosition()), 2);
    GetShowSpatialGridToggle().value = false;
    galaxy.m_OrbitSystem.m_orbitBodies.Clear();
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(GameDebugOverlay, TheInternalsOfAJumpingEntityShowItsPhaseJumpState) {
    MotionParts shipParts;
    shipParts.hyperspace = true;
    MotionTestEntity ship(1, shipParts);
    MotionTestEntity plain(2, MotionParts());
    ship.IHyperspace::m_state = HyperspaceState::Charging;
    ship.chargeUpTimeProgress = 0.5f;
    DebugTextRender::StringInfoVector lines;
    GameDebug::AddHyperspaceInternals(&plain, lines);
    EXPECT_EQ(lines.Size(), 0) << "no phase-jump part";
    GameDebug::AddHyperspaceInternals(&ship, lines);
    const std::vector<std::u16string> texts = LineTexts(lines);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], u"HyperState: Charging");
    EXPECT_EQ(texts[1], u"HyperChargeUpProg: 0.50");
    EXPECT_EQ(texts[3], u"");
    ship.IHyperspace::m_state = HyperspaceState::None;
}

// Without an owner the sphere takes the named colour of the identifier modulo 138.
TEST(GameDebugOverlay, AnOwnerlessSpatialSphereTakesTheNamedColourOfItsIdentifier) {
    struct Case {
        int id;
        int named;
    };
    for (const Case& c : {Case{5, 5}, Case{143, 5}, Case{138, 0}, Case{137, 137}}) {
        MotionTestEntity entity(c.id, MotionParts());
        EXPECT_EQ(GameDebug::GetSpatialSphereColor(&entity), Color(c.named, 1.0f)) << c.id;
    }
}

// A spatial sphere comes with its axis triad, one line batch of the primitive effect; a
// selection of one never runs the box test, so the kept flag stays as it was.
TEST(GameDebugOverlay, SpheresDrawTheirTriadsAndOneSelectedEntityKeepsTheCollisionFlag) {
    GameDebugMenu menu;
    GameDebug overlay(&menu);
    MotionParts parts;
    parts.collidable = true;
    MotionTestEntity ship(1, parts);
    Galaxy::EntityList selected;
    selected.PushBack(&ship);
    Prim3DRecord record;
    GameDebug::DrawSelectedEntities(selected, GalaxyPosition());
    EXPECT_TRUE(record.batches.empty()) << "every toggle off";
    menu.FindToggle(u"Show Spatial Sphere")->value = true;
    GameDebug::DrawSelectedEntities(selected, GalaxyPosition());
    ASSERT_EQ(record.batches.size(), 1u);
    EXPECT_EQ(record.batches[0].type, Primative::LINE);
    EXPECT_EQ(record.batches[0].pipelineEffectId, PipelineEffectID::Prim3D_Primative);
    EXPECT_TRUE(record.batches[0].stopped);
    menu.FindToggle(u"Show Spatial Sphere")->value = false;

    menu.FindToggle(u"Show Bounding Box")->value = true;
    for (bool kept : {false, true}) {
        GameDebug::SetKeptCollisionFlag(kept);
        GameDebug::DrawSelectedEntities(selected, GalaxyPosition());
        EXPECT_EQ(GameDebug::GetKeptCollisionFlag(), kept);
    }
    GameDebug::SetKeptCollisionFlag(false);
    menu.FindToggle(u"Show Bounding Box")->value = false;
}

}  // namespace
}  // namespace Zorv::Testing
