// The overlay's per-entity motion and order drawings: their toggles, their order, and the
// entities they skip. Drawing itself goes to the device layer, which is compiled out here.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/ship_physics_debug.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_system.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/planet_field_fixture.h"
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

// An entity sphere stands at the entity's point seen from camera 0 (another galaxy cell counts
// 100000 a cell), unturned and scaled by its radius on every axis, with a red, green and blue
// line twice the radius long along the rows of the entity's orientation. The spatial sphere
// takes the spatial radius, the far orbit sphere (blue, orbit bodies only) the move area's.
TEST(GameDebugDrawings, EntitySpheresStandAtTheCameraRelativePointWithTheirRadiusAndTriad) {
    GameDebugMenu menu;
    GameDebug overlay(&menu);
    MotionParts parts;
    parts.orbitBody = true;
    MotionTestEntity body(7, parts);
    body.orbitBodyDefinition.moveAreaRadius = 2500.0f;
    body.orbitBody = std::make_unique<TestOrbitBody>(&body, &body.orbitBodyDefinition);
    MotionTestEntity plain(8, MotionParts());
    const GalaxyPosition camera = g_CameraSystem.GetCamera(0).GetPosition();
    for (MotionTestEntity* entity : {&body, &plain}) {
        entity->ISpatial::radius = 40.0f;
        GalaxyPosition& at = entity->ISpatial::basis.Pos;
        at.SectorIndexX = camera.SectorIndexX + 1;
        at.SectorIndexY = camera.SectorIndexY;
        at.SectorIndexZ = camera.SectorIndexZ - 2;
        at.SectorPosition = Vector3(10.0f, 20.0f, 30.0f);
        entity->ISpatial::basis.Rot.SetRow(0, {0.0f, 1.0f, 0.0f});
        entity->ISpatial::basis.Rot.SetRow(1, {-1.0f, 0.0f, 0.0f});
        entity->ISpatial::basis.Rot.SetRow(2, {0.0f, 0.0f, 1.0f});
    }
    const Vector3 centre(static_cast<float>(100000.0 + 10.0 - camera.SectorPosition.x),
                         static_cast<float>(20.0 - camera.SectorPosition.y),
                         static_cast<float>(-200000.0 + 30.0 - camera.SectorPosition.z));
    const auto At = [](const Vector3& v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; };
    const Vector3 rows[3] = {{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    const Color triad[3] = {Color(112, 1.0f), Color(50, 1.0f), Color(9, 1.0f)};
    const auto expectSphere = [&](const Prim3DRecord& record, float radius, const Color& colour) {
        ASSERT_EQ(record.meshes.size(), 1u);
        const Prim3DRecord::MeshDraw& sphere = record.meshes[0];
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(At(sphere.position, k), At(centre, k), 0.1f) << k;
        EXPECT_EQ(sphere.scale, Vector3(radius, radius, radius));
        EXPECT_EQ(sphere.orientation.GetRow(0), Vector3(1.0f, 0.0f, 0.0f));
        EXPECT_EQ(sphere.orientation.GetRow(1), Vector3(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(sphere.color, colour);
        ASSERT_EQ(record.batches.size(), 1u);
        EXPECT_EQ(record.batches[0].type, Primative::LINE);
        EXPECT_TRUE(record.batches[0].stopped);
        ASSERT_EQ(record.batches[0].lines.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const Prim3DRecord::Line& line = record.batches[0].lines[i];
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(At(line.start, k), At(centre, k), 0.1f) << i;
                EXPECT_NEAR(At(line.end, k), At(centre, k) + At(rows[i], k) * 2.0f * radius, 0.1f) << i;
            }
            EXPECT_EQ(line.startColor, triad[i]) << i;
        }
    };
    {
        SCOPED_TRACE("spatial sphere, no owner: named colour 7");
        Prim3DRecord record;
        GameDebug::DrawSpatialSphere(&body);
        EXPECT_TRUE(record.meshes.empty()) << "toggle off";
        menu.FindToggle(u"Show Spatial Sphere")->value = true;
        GameDebug::DrawSpatialSphere(&body);
        menu.FindToggle(u"Show Spatial Sphere")->value = false;
        expectSphere(record, 40.0f, Color(7, 1.0f));
    }
    {
        SCOPED_TRACE("far orbit sphere");
        Prim3DRecord record;
        GameDebug::DrawFarOrbitSphere(&body);
        EXPECT_TRUE(record.meshes.empty()) << "toggle off";
        menu.FindToggle(u"Show Far Orbit Sphere")->value = true;
        GameDebug::DrawFarOrbitSphere(&plain);
        EXPECT_TRUE(record.meshes.empty()) << "no orbit body";
        GameDebug::DrawFarOrbitSphere(&body);
        menu.FindToggle(u"Show Far Orbit Sphere")->value = false;
        expectSphere(record, 2500.0f, Color(9, 1.0f));
    }
}

// An attacker that has no weapons of its own, as a squad answers with its fighters' range.
class SquadLikeAttacker : public CombatTestEntity {
public:
    SquadLikeAttacker() : CombatTestEntity(21, SquadKind()) { hasWeapons = false; }
    float GetTargetingRange() const override { return 1800.0f; }
    int GetAttackType() const override { return 0; }

private:
    static CombatKind SquadKind() {
        CombatKind kind;
        kind.capitalShip = false;
        kind.squad = true;
        return kind;
    }
};

// An entity with a usable attack draws its weapon range as a red sphere, with or without a
// weapon owner of its own; one without a usable attack draws none.
TEST(GameDebugDrawings, AnAttackerWithoutWeaponsOfItsOwnDrawsItsWeaponRange) {
    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay(&menu);
    SquadLikeAttacker squad;
    ASSERT_EQ(squad.GetIWeaponOwnerPtr(), nullptr);
    ASSERT_TRUE(IAttacker::HasUsableAttack(&squad));
    Prim3DRecord record;
    GameDebug::DrawWeaponRanges(&squad);
    EXPECT_TRUE(record.meshes.empty()) << "toggle off";
    menu.FindToggle(u"Show Weapon Ranges")->value = true;
    GameDebug::DrawWeaponRanges(&squad);
    squad.hasAttacker = false;
    GameDebug::DrawWeaponRanges(&squad);
    menu.FindToggle(u"Show Weapon Ranges")->value = false;
    ASSERT_EQ(record.meshes.size(), 1u) << "none without a usable attack";
    EXPECT_EQ(record.meshes[0].scale, Vector3(1800.0f, 1800.0f, 1800.0f));
    EXPECT_EQ(record.meshes[0].color, Color(112, 1.0f));
}

// The camera-relative point of a galaxy position, as the drawings place what they draw.
Vector3 FromCamera(const GalaxyPosition& position) {
    return g_CameraSystem.GetCamera(0).GetPosition().GetVectorTo(position);
}

// Two selected boxes that overlap: the first (never tested against itself) keeps the fresh
// flag and draws blue, the second is tested, draws red and gets the cyan push line; each ends
// with its red avoidance line 500 long.
TEST(GameDebugDrawings, OverlappingBoxesDrawTheSecondRedWithItsPushLine) {
    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay(&menu);
    MotionParts parts;
    parts.collidable = true;
    MotionTestEntity first(1, parts);
    MotionTestEntity second(2, parts);
    const OrientedBox box{Vector3{0.0f, 0.0f, 0.0f}, Vector3{10.0f, 5.0f, 2.0f}, Matrix33::Identity()};
    first.m_currentBox = box;
    second.m_currentBox = box;
    second.m_currentBox.Center = Vector3{0.0f, 1.0f, 0.0f};
    second.ISpatial::basis.Pos = GalaxyPosition(GalaxyPosition(), Vector3{4.0f, 0.0f, 0.0f});
    second.m_avoidanceDirection = Vector3{0.0f, 0.0f, 1.0f};
    Vector3 push;
    float depth = 0.0f;
    ASSERT_TRUE(TestBoxOverlap(&first, &second, push, depth, false));
    Galaxy::EntityList selected;
    selected.PushBack(&first);
    selected.PushBack(&second);
    GameDebug::SetKeptCollisionFlag(false);
    menu.FindToggle(u"Show Bounding Box")->value = true;
    Prim3DRecord record;
    GameDebug::DrawSelectedEntities(selected, GalaxyPosition());
    GameDebug::SetKeptCollisionFlag(false);

    ASSERT_EQ(record.meshes.size(), 2u);
    EXPECT_EQ(record.meshes[0].color, Color(9, 1.0f));
    EXPECT_EQ(record.meshes[1].color, Color(NamedColor::Red, 1.0f));
    // Twice the half extents; the centre offset is added to the position unturned.
    EXPECT_EQ(record.meshes[1].scale, (Vector3{20.0f, 10.0f, 4.0f}));
    EXPECT_EQ(record.meshes[1].position, (FromCamera(second.ISpatial::basis.Pos) + Vector3{0.0f, 1.0f, 0.0f}));
    ASSERT_EQ(record.batches.size(), 3u);
    ASSERT_EQ(record.batches[1].lines.size(), 1u);
    const Prim3DRecord::Line& pushLine = record.batches[1].lines[0];
    EXPECT_EQ(pushLine.startColor, Color(19, 1.0f));
    EXPECT_EQ(pushLine.start, FromCamera(first.ISpatial::basis.Pos));
    EXPECT_EQ(pushLine.end, FromCamera(GalaxyPosition(first.ISpatial::basis.Pos, push * 100.0f)));
    ASSERT_EQ(record.batches[2].lines.size(), 1u);
    const Prim3DRecord::Line& avoidance = record.batches[2].lines[0];
    EXPECT_EQ(avoidance.startColor, Color(NamedColor::Red, 1.0f));
    EXPECT_EQ(avoidance.end - avoidance.start, (Vector3{0.0f, 0.0f, 500.0f}));
    menu.FindToggle(u"Show Bounding Box")->value = false;
}

class GameDebugAsteroidDrawing : public PlanetFieldFixture {};

// One red sphere of radius 50 for each asteroid, at the planet's point plus its offset;
// nothing for an empty field, an entity that is no planet, or with the toggle off.
TEST_F(GameDebugAsteroidDrawing, EachAsteroidIsARedSphereOfFiftyAroundThePlanet) {
    GameDebugMenu menu;
    GameDebug overlay(&menu);
    planet.parts.planet = true;
    planet.ISpatial::basis.Pos = GalaxyPosition(GalaxyPosition(), Vector3{300.0f, 0.0f, 0.0f});
    BoolDebugMenuItem& toggle = *menu.FindToggle(u"Show Asteroids");
    {
        Prim3DRecord record;
        toggle.value = true;
        GameDebug::DrawAsteroids(&planet);
        EXPECT_TRUE(record.meshes.empty()) << "an empty field";
    }
    AsteroidTemplateCluster cluster;
    cluster.asteroidCount = 3;
    cluster.minDistance = 0.5f;
    cluster.maxDistance = 1.0f;
    cluster.maxAngle = 360.0f;
    AsteroidMeshGroup group;
    planet.asteroidField.AddCluster(stream, cluster, group, &planet);
    ASSERT_EQ(planet.asteroidField.GetCount(), 3);
    MotionTestEntity ship(2, MotionParts());
    {
        Prim3DRecord record;
        GameDebug::DrawAsteroids(&ship);
        GameDebug::DrawAsteroids(&planet);
        ASSERT_EQ(record.meshes.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const Prim3DRecord::MeshDraw& sphere = record.meshes[static_cast<size_t>(i)];
            EXPECT_EQ(sphere.position,
                      FromCamera(planet.ISpatial::basis.Pos) + planet.asteroidField.GetAsteroid(i).position);
            EXPECT_EQ(sphere.scale, (Vector3{50.0f, 50.0f, 50.0f}));
            EXPECT_EQ(sphere.color, Color(NamedColor::Red, 1.0f));
        }
    }
    {
        Prim3DRecord record;
        toggle.value = false;
        GameDebug::DrawAsteroids(&planet);
        EXPECT_TRUE(record.meshes.empty()) << "toggle off";
    }
    planet.asteroidField.Clear();
}

// The points of the entity's mesh: one line batch with a red, green and blue axis 50 long
// at each point; a mesh without points still opens and closes its batch.
TEST(GameDebugDrawings, EveryMeshPointGetsItsAxisTriadInOneBatch) {
    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay(&menu);
    menu.FindToggle(u"Show Mesh Points")->value = true;
    game.WriteMeshWithPoints("Points.mesh", {"First", "Second"});
    game.WriteMeshWithPoints("Bare.mesh", {});
    Mesh points{MeshCreationParams()};
    points.GetData().LoadFromFile(game.DataPath("Points.mesh").c_str());
    Mesh bare{MeshCreationParams()};
    bare.GetData().LoadFromFile(game.DataPath("Bare.mesh").c_str());
    ASSERT_EQ(points.GetData().GetPoints().Size(), 2);
    MotionParts parts;
    parts.mesh = true;
    MotionTestEntity entity(1, parts);
    MotionTestEntity plain(2, MotionParts());
    {
        Prim3DRecord record;
        GameDebug::DrawMeshPoints(&plain);
        GameDebug::DrawMeshPoints(&entity);
        EXPECT_TRUE(record.batches.empty()) << "no mesh part, no mesh";
    }
    entity.meshPart.SetMesh(&points);
    {
        Prim3DRecord record;
        GameDebug::DrawMeshPoints(&entity);
        ASSERT_EQ(record.batches.size(), 1u);
        const Prim3DRecord::Batch& batch = record.batches[0];
        EXPECT_EQ(batch.type, Primative::LINE);
        EXPECT_TRUE(batch.stopped);
        ASSERT_EQ(batch.lines.size(), 6u);
        const Color colours[3] = {Color(NamedColor::Red, 1.0f), Color(50, 1.0f), Color(9, 1.0f)};
        for (size_t i = 0; i < 6; ++i) {
            const Vector3 origin{static_cast<float>(i / 3), 0.0f, 0.0f};
            const Vector3 axis{i % 3 == 0 ? 50.0f : 0.0f, i % 3 == 1 ? 50.0f : 0.0f, i % 3 == 2 ? 50.0f : 0.0f};
            EXPECT_EQ(batch.lines[i].start, origin) << i;
            EXPECT_EQ(batch.lines[i].end, origin + axis) << i;
            EXPECT_EQ(batch.lines[i].startColor, colours[i % 3]) << i;
        }
    }
    entity.meshPart.SetMesh(&bare);
    {
        Prim3DRecord record;
        GameDebug::DrawMeshPoints(&entity);
        ASSERT_EQ(record.batches.size(), 1u);
        EXPECT_TRUE(record.batches[0].lines.empty());
        EXPECT_TRUE(record.batches[0].stopped);
    }
    entity.meshPart.SetMesh(nullptr);
    menu.FindToggle(u"Show Mesh Points")->value = false;
}

// "Show Point of Approach": the sub-selected entity against every other selected entity, a
// green sphere of 50 where it comes closest and a red one where the other does; nothing for a
// sub-selected entity without a collidable part, none at all, or with the toggle off.
TEST(GameDebugDrawings, PointsOfApproachAreDrawnForTheSubSelectedCollidableOnly) {
    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay(&menu);
    MotionParts parts;
    parts.collidable = true;
    MotionTestEntity sub(1, parts);
    MotionTestEntity other(2, parts);
    MotionTestEntity plain(3, MotionParts());
    other.ISpatial::basis.Pos = GalaxyPosition(GalaxyPosition(), Vector3{0.0f, 0.0f, 800.0f});
    Galaxy::EntityList selected;
    selected.PushBack(&sub);
    selected.PushBack(&other);
    const GalaxyPosition camera;
    {
        Prim3DRecord record;
        GameDebug::DrawPointsOfApproach(&sub, selected, camera);
        EXPECT_TRUE(record.meshes.empty()) << "the toggle is off";
    }
    BoolDebugMenuItem& toggle = *menu.FindToggle(u"Show Point of Approach");
    toggle.value = true;
    for (const Entity* none : {static_cast<const Entity*>(nullptr), static_cast<const Entity*>(&plain)}) {
        Prim3DRecord record;
        GameDebug::DrawPointsOfApproach(none, selected, camera);
        EXPECT_TRUE(record.meshes.empty());
    }
    Prim3DRecord record;
    GameDebug::DrawPointsOfApproach(&sub, selected, camera);
    toggle.value = false;
    ASSERT_EQ(record.meshes.size(), 2u) << "the sub-selected entity itself is passed over";
    EXPECT_EQ(record.meshes[0].color, Color(50));
    EXPECT_EQ(record.meshes[0].position, (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(record.meshes[1].color, Color(NamedColor::Red));
    EXPECT_EQ(record.meshes[1].position, (Vector3{0.0f, 0.0f, 800.0f}));
    EXPECT_EQ(record.meshes[1].scale, (Vector3{50.0f, 50.0f, 50.0f}));
}

}  // namespace
}  // namespace Zorv::Testing
