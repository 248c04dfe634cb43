// Entry vehicles: created next to their launcher with its motion, bound for a planet whose
// incoming list holds them, one move segment to the impact point; the atmosphere begins at
// 0.75 x (planet radius - mesh radius); at the impact the vehicle leaves the planet's list
// and the galaxy; the saved record round-trips with its checksum.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/types/ships/entry_vehicle.h"
#include "game/player/hud_color.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "support/fake_render_scene.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;

MotionParts PlanetParts() {
    MotionParts parts;
    parts.planet = true;
    parts.mesh = true;
    return parts;
}

class EntryVehicleTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("EntryA", "EntryVehicle.entity");
        game.AddSampleDefinition("EntryNoImpact", "EntryVehicle.entity",
                                 {{"HasSurfaceImpactEffect TRUE", "HasSurfaceImpactEffect FALSE"}});
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        planet.SetGalaxy(&game.GetGalaxy());
        planet.radius = 1000.0f;
        planet.PlaceAt(Vector3(0.0f, 0.0f, 0.0f));
    }
    void TearDown() override {
        planet.incomingEntryVehicles.Clear();
        game.ReleaseAll();
        LargeShipTest::TearDown();
    }
    EntryVehicle* Launch(const char16_t* name = u"EntryA") {
        CapitalShip* launcher = NewCapitalShip(1);
        launcher->basis.Pos.SetSectorPosition(Vector3(5000.0f, 0.0f, 0.0f));
        launcher->linearVelocity = Vector3(0.0f, 0.0f, 20.0f);
        Matrix33 rotation = Matrix33::Identity();
        Entity* entity = IEntryVehicle::CreateEntryVehicle(EntityDefName(name), launcher, &planet,
                                                           GalaxyPositionOffset(1, Vector3(0.0f, 100.0f, 0.0f)),
                                                           rotation, GalaxyPositionOffset(1, Vector3(900.0f, 0.0f, 0.0f)));
        game.ProcessCreated();
        return static_cast<EntryVehicle*>(entity);
    }

    MotionTestEntity planet{810, PlanetParts()};
};

TEST_F(EntryVehicleTest, ALaunchedVehicleFliesToItsImpactPointWithTheLaunchersMotion) {
    EntryVehicle* vehicle = Launch();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->target, &planet);
    EXPECT_EQ(vehicle->GetParent(), &planet);
    EXPECT_TRUE(planet.incomingEntryVehicles.Contains(vehicle));
    EXPECT_EQ(vehicle->entryState, IEntryVehicle::EntryStateType::InSpace);
    EXPECT_FLOAT_EQ(vehicle->basis.Pos.SectorPosition.x, 5000.0f);
    EXPECT_FLOAT_EQ(vehicle->basis.Pos.SectorPosition.y, 100.0f);
    EXPECT_FLOAT_EQ(vehicle->linearMomentum.z, 20.0f * vehicle->GetEffectiveMass());
    // Its velocity, as its exhaust trail reads it, is its rigid body's.
    vehicle->IRigidBody::linearVelocity = Vector3(3.0f, 0.0f, 4.0f);
    EXPECT_FLOAT_EQ(vehicle->GetILinearVelocityPtr()->GetVelocity().x, 3.0f);
    EXPECT_FLOAT_EQ(vehicle->GetILinearVelocityPtr()->GetVelocity().z, 4.0f);
    ASSERT_EQ(vehicle->GetMoveSegments().Size(), 1);
    const IMove::MoveSegment& segment = *vehicle->GetMoveSegments().begin();
    EXPECT_TRUE(segment.m_goToPosition);
    EXPECT_EQ(segment.target, &planet);
    EXPECT_FLOAT_EQ(segment.offset.x, 900.0f);
    // A second launch of the same vehicle is reported.
    ReportRecorder reports;
    vehicle->Launch(nullptr, &planet, GalaxyPositionOffset());
    EXPECT_EQ(reports.CountAsserts(u"m_pTargetPlanet == NULL"), 1);
}

TEST_F(EntryVehicleTest, TheAtmosphereBeginsAtThreeQuartersOfTheGapBetweenPlanetAndMeshRadius) {
    EntryVehicle* vehicle = Launch();
    MeshSystem::MockInfo big;
    big.boundingRadius = 600.0f;
    meshes.SetMock(big);
    MeshCreationParams params;
    Mesh* mesh = meshes.GetMesh(u"PlanetMesh", params);
    planet.meshPart.SetMesh(mesh);
    EXPECT_FLOAT_EQ(vehicle->GetAtmosphereEntryDistance(), (1000.0f - 600.0f) * 0.75f);
    // Far away it stays in space; within 300 of the surfaces it enters the atmosphere.
    vehicle->ClearMoveSegments();
    vehicle->IEntryVehicle::Update();
    EXPECT_EQ(vehicle->entryState, IEntryVehicle::EntryStateType::InSpace);
    vehicle->basis.Pos.SetSectorPosition(Vector3(600.0f + 40.0f + 299.0f, 0.0f, 0.0f));
    vehicle->IEntryVehicle::Update();
    EXPECT_EQ(vehicle->entryState, IEntryVehicle::EntryStateType::EnteringAtmosphere);
    planet.meshPart.SetMesh(nullptr);
    meshes.ReleaseMesh(mesh);
}

TEST_F(EntryVehicleTest, AtTheImpactTheVehicleLeavesThePlanetAndTheGalaxy) {
    for (const char16_t* name : {u"EntryA", u"EntryNoImpact"}) {
        EntryVehicle* vehicle = Launch(name);
        vehicle->entryState = IEntryVehicle::EntryStateType::EnteringAtmosphere;
        vehicle->IEntryVehicle::Update();  // the move to the impact point is not done yet
        EXPECT_EQ(vehicle->entryState, IEntryVehicle::EntryStateType::EnteringAtmosphere);
        vehicle->ClearMoveSegments();
        vehicle->IEntryVehicle::Update();
        EXPECT_EQ(vehicle->entryState, IEntryVehicle::EntryStateType::NotFlying);
        EXPECT_FALSE(planet.incomingEntryVehicles.Contains(vehicle));
        EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(vehicle));
    }
}

TEST_F(EntryVehicleTest, TheDebugDrawingShowsTheVehicleAndWhileItFliesItsImpactPoint) {
    EntryVehicle* vehicle = Launch();
    ASSERT_NE(vehicle, nullptr);
    IEntryVehicle::DebugSphere spheres[IEntryVehicle::kMaxDebugSpheres];
    struct Case {
        int state;
        float radius;
        int count;
        float drawnRadius;
    };
    // The vehicle's own sphere is its spatial radius, at most 100; the impact point shows in
    // space and in the atmosphere only.
    const Case cases[] = {{IEntryVehicle::EntryStateType::InSpace, 40.0f, 2, 40.0f},
                          {IEntryVehicle::EntryStateType::EnteringAtmosphere, 250.0f, 2, 100.0f},
                          {IEntryVehicle::EntryStateType::NotFlying, 100.0f, 1, 100.0f}};
    for (const Case& c : cases) {
        vehicle->entryState = c.state;
        vehicle->ISpatial::radius = c.radius;
        ASSERT_EQ(vehicle->GetDebugSpheres(spheres), c.count) << c.state;
        EXPECT_FLOAT_EQ(spheres[0].centre.SectorPosition.x, 5000.0f);
        EXPECT_FLOAT_EQ(spheres[0].centre.SectorPosition.y, 100.0f);
        EXPECT_FLOAT_EQ(spheres[0].radius, c.drawnRadius);
        EXPECT_EQ(spheres[0].namedColor, 9);
        if (c.count < 2) continue;
        EXPECT_FLOAT_EQ(spheres[1].centre.SectorPosition.x, 900.0f);
        EXPECT_FLOAT_EQ(spheres[1].centre.SectorPosition.y, 0.0f);
        EXPECT_FLOAT_EQ(spheres[1].radius, 100.0f);
        EXPECT_EQ(spheres[1].namedColor, 50);
    }
    // Headless, the drawing itself reaches no device and reports nothing.
    Testing::FakeRenderScene scene;
    vehicle->RenderDebug();
}

TEST_F(EntryVehicleTest, TheGalaxysTenTickPassFliesEveryVehicleAndLandsTheOnesThatArrived) {
    EntryVehicle* far = Launch();
    EntryVehicle* landing = Launch();
    landing->entryState = IEntryVehicle::EntryStateType::EnteringAtmosphere;
    landing->ClearMoveSegments();
    game.GetGalaxy().UpdateEntryVehicles();
    // 5000 away, far outside the atmosphere: still in space.
    EXPECT_EQ(far->entryState, IEntryVehicle::EntryStateType::InSpace);
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(far));
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(landing));
    EXPECT_FALSE(planet.incomingEntryVehicles.Contains(landing));
    // Within the atmosphere distance it starts entering (the landed one has left the list).
    game.GetGalaxy().ProcessReleasedEntities();
    far->basis.Pos.SetSectorPosition(Vector3(500.0f, 0.0f, 0.0f));
    game.GetGalaxy().UpdateEntryVehicles();
    EXPECT_EQ(far->entryState, IEntryVehicle::EntryStateType::EnteringAtmosphere);
}

TEST_F(EntryVehicleTest, ExhaustTrailAndSoundsFollowTheDefinitionTheLauncherAndTheFlight) {
    HUDColor colors;
    colors.playerColorNPC = Color(0.25f, 0.5f, 0.75f, 0.5f);
    for (Color& c : colors.playerColors) c = colors.playerColorNPC;
    HUDColor* kept = g_HUDColor;
    g_HUDColor = &colors;
    EntryVehicle* vehicle = Launch();
    g_HUDColor = kept;
    // The trail of the definition's width, in the launcher owner's colour at full opacity.
    EXPECT_FLOAT_EQ(vehicle->GetTrail().GetWidth(), 5.0f);
    const Color expected = colors.GetPlayerColor(1, 1.0f);
    EXPECT_FLOAT_EQ(vehicle->GetTrail().GetColor().r, expected.r);
    EXPECT_FLOAT_EQ(vehicle->GetTrail().GetColor().a, expected.a);
    // A launcher of nobody leaves the colour as it was.
    g_HUDColor = &colors;
    vehicle->SetPlayerColor(&planet);
    g_HUDColor = kept;
    EXPECT_FLOAT_EQ(vehicle->GetTrail().GetColor().r, expected.r);
    // The travel sound in space, the atmosphere sound entering; both looked up by name.
    EXPECT_NE(vehicle->GetIMovingSoundPtr(), nullptr);
    SoundInstanceHandle* travel = vehicle->GetCurrentSound();
    ASSERT_NE(travel, nullptr);
    vehicle->entryState = IEntryVehicle::EntryStateType::EnteringAtmosphere;
    SoundInstanceHandle* entering = vehicle->GetCurrentSound();
    ASSERT_NE(entering, nullptr);
    EXPECT_NE(travel, entering);
    // The per-frame step runs in flight (the headless game has no particle definitions set
    // up: its reports are the harness's) and does nothing out of flight.
    {
        ReportRecorder quiet;
        vehicle->UpdateMeshEffects(0);
    }
    vehicle->entryState = IEntryVehicle::EntryStateType::NotFlying;
    ReportRecorder reports;
    vehicle->UpdateMeshEffects(0);
    EXPECT_TRUE(reports.IsEmpty());
    vehicle->entryState = IEntryVehicle::EntryStateType::InSpace;
}

TEST_F(EntryVehicleTest, ABuffsVehiclesLeaveFromTheLaunchersCentreWhenItHasNoAttachPoint) {
    CapitalShip* launcher = NewCapitalShip(1);
    launcher->basis.Pos.SetSectorPosition(Vector3(5000.0f, 0.0f, 0.0f));
    BuffInstantAction launch;
    launch.buffInstantActionType = BuffInstantActionType::ApplyBuffToTargetWithEntryVehicles;
    launch.entityTypeToCreate.SetName(u"EntryA");
    launch.spawnCount.SetAll(2.9f);
    BuffInstantActionParams params;
    params.owner = launcher;
    params.firstSpawner = launcher;
    params.lastSpawner = launcher;
    params.target = &planet;
    params.level = 0;
    LaunchEntryVehicles(params, launch.effectInfo, launch);
    game.ProcessCreated();
    // 2.9 makes two, each at the launcher's centre, bound for the planet.
    ASSERT_EQ(planet.incomingEntryVehicles.Size(), 2);
    for (Entity* entity : planet.incomingEntryVehicles) {
        const EntryVehicle* vehicle = static_cast<const EntryVehicle*>(entity);
        EXPECT_FLOAT_EQ(vehicle->basis.Pos.SectorPosition.x, 5000.0f);
        EXPECT_FLOAT_EQ(vehicle->basis.Pos.SectorPosition.y, 0.0f);
        EXPECT_EQ(vehicle->target, &planet);
        EXPECT_EQ(vehicle->entryState, IEntryVehicle::EntryStateType::InSpace);
    }
}

TEST_F(EntryVehicleTest, TheRecordRoundTripsWithItsChecksum) {
    EntryVehicle* vehicle = Launch();
    vehicle->entryState = IEntryVehicle::EntryStateType::EnteringAtmosphere;
    const std::string text = game.RecordText([&](Archive& a) { vehicle->Write(a); });
    EXPECT_EQ(text.rfind("Basis\n", 0), 0u);
    EXPECT_NE(text.find("TargetPlanet\n\tentityID 810\nImpactPointOffset\n"), std::string::npos);
    EXPECT_NE(text.find("EntryState 1\n"), std::string::npos);
    EntryVehicle* loaded = static_cast<EntryVehicle*>(game.Create("EntryA"));
    {
        // The test's planet is no saved entity: its references resolve to none.
        ReportRecorder unresolved;
        game.ReadRecord(game.RecordText([&](Archive& a) { vehicle->Write(a); }, ArchiveType::Binary),
                        [&](Archive& a) { loaded->Read(a); });
    }
    loaded->target = &planet;
    loaded->SetParent(&planet);
    for (IMove::MoveSegment& segment : const_cast<IMove::MoveSegmentList&>(loaded->GetMoveSegments())) {
        segment.target = &planet;
    }
    EXPECT_EQ(loaded->entryState, 1);
    EXPECT_FLOAT_EQ(loaded->impactPointOffset.Offset.x, 900.0f);
    EXPECT_EQ(loaded->ComputeCheckSum(), vehicle->ComputeCheckSum());
    EXPECT_EQ(game.CheckSumLine(*vehicle).rfind(u"EntryVehicle:", 0), 0u);
    // Once a saved game's references are resolved, a target that is no planet is dropped.
    loaded->GetIArchivePtr()->OnSavedReferencesResolved();
    EXPECT_EQ(loaded->target, &planet);
    {
        ReportRecorder reports;
        loaded->target = vehicle;
        loaded->GetIArchivePtr()->OnSavedReferencesResolved();
        EXPECT_EQ(loaded->target, nullptr);
        EXPECT_EQ(reports.CountAsserts(u"m_pTargetPlanet->GetIPlanetPtr() != NULL"), 1);
    }
    planet.RemoveChild(loaded);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// The impact leaves its mark on the planet: an attached effect on the planet pointing from its
// centre to the impact point (along the first axis when the point is the centre itself); a
// definition without an impact effect lands without one.
TEST_F(EntryVehicleTest, TheImpactMarksThePlanetFromItsCentreUnlessTheDefinitionHasNoImpactEffect) {
    ASSERT_NE(g_EffectSystem, nullptr);
    Testing::FakeRenderScene scene;
    g_EffectSystem->m_OnlyCreateVisibleEffects = false;
    struct Case {
        const char16_t* name;
        Vector3 impact;
        int effects;
        Vector3 direction;
    };
    const Case cases[] = {
        {u"EntryA", Vector3(0.0f, 900.0f, 0.0f), 1, Vector3(0.0f, 900.0f, 0.0f)},
        {u"EntryA", Vector3(0.0f, 0.0f, 0.0f), 1, Vector3(1.0f, 0.0f, 0.0f)},
        {u"EntryNoImpact", Vector3(0.0f, 900.0f, 0.0f), 0, Vector3()},
    };
    for (const Case& c : cases) {
        CapitalShip* launcher = NewCapitalShip(1);
        launcher->basis.Pos.SetSectorPosition(Vector3(5000.0f, 0.0f, 0.0f));
        Entity* entity = IEntryVehicle::CreateEntryVehicle(EntityDefName(c.name), launcher, &planet,
                                                           GalaxyPositionOffset(1, Vector3()), Matrix33::Identity(),
                                                           GalaxyPositionOffset(1, c.impact));
        game.ProcessCreated();
        auto* vehicle = static_cast<EntryVehicle*>(entity);
        ASSERT_NE(vehicle, nullptr);
        const int before = g_EffectSystem->m_AttachedWeaponsCritical.GetCount();
        vehicle->entryState = IEntryVehicle::EntryStateType::EnteringAtmosphere;
        vehicle->ClearMoveSegments();
        vehicle->IEntryVehicle::Update();
        EXPECT_FALSE(planet.incomingEntryVehicles.Contains(vehicle));
        ASSERT_EQ(g_EffectSystem->m_AttachedWeaponsCritical.GetCount() - before, c.effects);
        if (c.effects == 0) continue;
        const AttachedEffect* effect = nullptr;
        for (const AttachedEffect* each : g_EffectSystem->m_AttachedWeaponsCritical.GetEffects()) effect = each;
        ASSERT_NE(effect, nullptr);
        const AttachedEffectParams& params = effect->GetParams();
        EXPECT_EQ(params.targetEntity, &planet);
        EXPECT_FLOAT_EQ(params.positionOffset.Offset.x, c.direction.x);
        EXPECT_FLOAT_EQ(params.positionOffset.Offset.y, c.direction.y);
        EXPECT_FLOAT_EQ(params.positionOffset.Offset.z, c.direction.z);
    }
    g_EffectSystem->ReleaseAllEffects();
    g_EffectSystem->m_OnlyCreateVisibleEffects = true;
}

}  // namespace
}  // namespace Zorv
