// Cannon shells: the launch at a planet with its notice (none for the local player's shell,
// none for an unannounced random event), the impact that hands the target the shell's buff,
// shakes the camera only with a size and a strength, carries the random events over to the
// buff (or to no entity) and always releases the shell; the saved record and its checksum.
#include <gtest/gtest.h>

#include "game/entity/support/entity_display_name.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/player/player_orbit_body_info.h"

#include <string>

#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/types/ships/cannon_shell.h"
#include "game/entity/types/ships/cannon_shell_def.h"
#include "game/galaxy/random_event_system.h"
#include "game/player/player_entities.h"
#include "game/entity/interfaces/orders/player.h"
#include "engine/core/core.h"
#include "engine/window/window_painter.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "support/expect_near.h"
#include "support/fake_render_scene.h"
#include "support/motion_test_entity.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "support/target_test_entity.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::FakeRenderScene;
using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::RecordingGameEvents;
using Testing::ReportRecorder;
using Testing::TargetTestEntity;

MotionParts PlanetParts() {
    MotionParts parts;
    parts.planet = true;
    return parts;
}

class CannonShellTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("ShellA", "CannonShell.entity",
                                 {{"buffToApplyOnImpact \"BuffShellImpact\"", "buffToApplyOnImpact \"BuffQuiet\""}});
        game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        game.GetPlayerSystem().SetActivePlayerIndex(0);
        planet.Buffs();
        planet.SetGalaxy(&game.GetGalaxy());
    }
    void TearDown() override {
        game.ReleaseAll();
        LargeShipTest::TearDown();
    }
    CannonShell* NewShell() { return static_cast<CannonShell*>(game.Create("ShellA")); }
    CannonShellDef& Def(CannonShell* shell) { return const_cast<CannonShellDef&>(*shell->def); }

    MotionTestEntity planet{800, PlanetParts()};
};

TEST_F(CannonShellTest, TheLaunchPlacesTheShellAtItsTargetAndTellsTheLocalPlayerOfOthersShells) {
    CapitalShip* source = NewCapitalShip(2);
    GalaxyBasis basis;
    basis.Pos.SetSectorPosition(Vector3(100.0f, 0.0f, 0.0f));
    struct Case {
        int player;
        const Char* warning;
        bool announce;
        const char16_t* event;
    };
    for (const Case& c : {Case{2, nullptr, false, u"CannonShellDetected"}, Case{0, nullptr, false, nullptr},
                          Case{2, u"IDS_EVENT_WARNING", false, nullptr},
                          Case{2, u"IDS_EVENT_WARNING", true, u"RandomEventDetected"}}) {
        CannonShell* shell = NewShell();
        RecordingGameEvents events;
        shell->Launch(basis, c.player, &planet, source, c.warning, c.announce);
        EXPECT_FLOAT_EQ(shell->speed, 500.0f);
        EXPECT_EQ(shell->playerOwnerIndex, c.player);
        EXPECT_EQ(shell->target, &planet);
        EXPECT_EQ(shell->GetParent(), &planet);
        EXPECT_FLOAT_EQ(shell->basis.Pos.SectorPosition.x, 100.0f);
        if (c.event == nullptr) {
            EXPECT_TRUE(events.events.empty()) << c.player;
        } else {
            ASSERT_EQ(events.events.size(), 1u);
            EXPECT_EQ(events.events[0].name, c.event);
            EXPECT_EQ(events.events[0].focusEntity, shell) << "the notice is about the shell";
        }
        if (c.player == 2 && c.warning == nullptr) {
            EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_CANNONSHELLDETECTED");
            EXPECT_EQ(events.events[0].argument, u"Vigilant");
        }
    }
    // A random event's warning names the event, then the target.
    CannonShell* shell = NewShell();
    RecordingGameEvents events;
    shell->Launch(basis, 2, &planet, source, u"IDS_EVENT_WARNING", true, u"Meteor Storm");
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].textStringId, u"IDS_EVENT_WARNING");
    ASSERT_EQ(events.events[0].arguments.size(), 2u);
    EXPECT_EQ(events.events[0].arguments[0], u"Meteor Storm");
    EXPECT_EQ(events.events[0].arguments[1], GetEntityDisplayName(&planet));
    // Both notices name the source and the target as the local player knows them.
    SetEntityDisplayNameSource([](const Entity* e) { return std::u16string(e->GetIPlanetPtr() != nullptr ? u"the world" : u"the gun"); });
    events.events.clear();
    NewShell()->Launch(basis, 2, &planet, source, nullptr, false);
    NewShell()->Launch(basis, 2, &planet, source, u"IDS_EVENT_WARNING", true, u"Meteor Storm");
    SetEntityDisplayNameSource(nullptr);
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_EQ(events.events[0].argument, u"the gun");
    EXPECT_EQ(events.events[1].arguments.at(1), u"the world");
}

// A shell that a random event of the galaxy launched (its record names the shell) is shown,
// icon and mesh alike, exactly when the local player detects it; any other shell follows the
// common icon rule and its distance band, whatever the local player detects.
TEST_F(CannonShellTest, ARandomEventShellIsShownExactlyWhenTheLocalPlayerDetectsIt) {
    CapitalShip* source = NewCapitalShip(2);
    GalaxyBasis basis;
    basis.Pos.SetSectorPosition(Vector3(100.0f, 0.0f, 0.0f));
    // The target is an orbit body here: the local player detects the shell with its well.
    MotionParts parts = PlanetParts();
    parts.orbitBody = true;
    MotionTestEntity well{800, parts};
    well.SetGalaxy(&game.GetGalaxy());
    CannonShell* shell = NewShell();
    shell->Launch(basis, 2, &well, source, nullptr, false);
    FakeRenderScene scene;
    scene.enabledCameras = {0};
    ++scene.frameStamp;
    // Far beyond the mesh band of the shell.
    shell->SetDistanceToCamera(0, 1.0e6f);
    PlayerEntities& seen = Player(0).GetEntities();
    const bool commonIcon = IMainViewIcon::IsIconVisibleHelper(shell, 0, true, true);
    const bool commonMesh = shell->IsMeshShown(0);
    EXPECT_FALSE(commonMesh);
    seen.detectedOrbitBodies.PushBack(&well);
    EXPECT_EQ(shell->IsIconVisible(0), commonIcon) << "no record: detection does not matter";
    EXPECT_EQ(shell->IsMeshShown(0), commonMesh);
    seen.detectedOrbitBodies.Clear();

    RandomEvent record;
    record.entityID = shell->GetEntityID();
    game.GetGalaxy().GetRandomEventSystem().randomEvents.push_back(record);
    EXPECT_FALSE(shell->IsIconVisible(0)) << "the local player does not detect the shell's well";
    EXPECT_FALSE(shell->IsMeshShown(0));
    seen.detectedOrbitBodies.PushBack(&well);
    EXPECT_TRUE(shell->IsIconVisible(0));
    EXPECT_TRUE(shell->IsMeshShown(0)) << "shown although far beyond its band";
    seen.detectedOrbitBodies.Clear();
    game.GetGalaxy().GetRandomEventSystem().randomEvents.clear();
    shell->SetParent(nullptr);
    well.SetGalaxy(nullptr);
}

// A shell is a unit icon drawn after the meshes: its icon paints on layer 27 in the owner's
// display colour, for the primary icon kind only.
TEST_F(CannonShellTest, TheMainViewIconPaintsOnItsLayerForThePrimaryKindOnly) {
    CannonShell* shell = NewShell();
    Entity* entity = shell;
    IMainViewIcon* icon = entity->GetIMainViewIconPtr();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsUnitIcon());
    EXPECT_TRUE(icon->IsDrawnAfterMeshes());
    game.AddBrushes({"ShellPicture"});
    EXPECT_EQ(shell->GetPicture(), game.FindBrush("ShellPicture")) << "the definition's picture";
    EXPECT_NE(shell->GetPicture(), nullptr);
    ASSERT_NE(g_WindowPainter, nullptr);
    WindowPainter::LayeredItem item;
    icon->PaintIcon(item, Rectangle{0, 0, 6, 6}, 0.0f, 0.0f, 0.25f, 0);
    EXPECT_EQ(item.key, 27);
    ASSERT_EQ(item.entries.Size(), 1);
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(item.entries[0].index).colour, IMainViewIcon::GetIconColor(entity, 0.25f));
    ReportRecorder reports;
    WindowPainter::LayeredItem other;
    icon->PaintIcon(other, Rectangle{0, 0, 6, 6}, 0.0f, 0.0f, 1.0f, 1);
    EXPECT_EQ(other.key, -1);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

// A shell whose definition says not to render its mesh still has the mesh (its size comes from
// it) but hands none to the renderer; with the flag set the mesh is drawn.
TEST_F(CannonShellTest, WithoutRenderMeshTheShellKeepsItsMeshButRendersNone) {
    CannonShell* shell = NewShell();
    IMesh* mesh = static_cast<Entity*>(shell)->GetIMeshPtr();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->GetMesh(), nullptr) << "the sample shell names a mesh";
    const struct {
        bool renderMesh;
        bool rendered;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        Def(shell).renderMesh = c.renderMesh;
        EXPECT_EQ(mesh->GetMesh() != nullptr, true) << c.renderMesh;
        EXPECT_EQ(mesh->GetMeshForRender(0), c.rendered ? mesh->GetMesh() : nullptr) << c.renderMesh;
        mesh->UpdateMeshEffects(0);  // the frame's flair, with or without a mesh drawn
    }
    EXPECT_GT(shell->ISpatial::radius, 0.0f) << "sized by its mesh";
}

TEST_F(CannonShellTest, AnImpactHandsOverTheBuffShakesWithSizeAndStrengthAndReleasesTheShell) {
    FakeRenderScene scene;
    CannonShell* shell = NewShell();
    shell->Launch(GalaxyBasis(), 1, &planet, nullptr, nullptr, false);
    auto& events = game.GetGalaxy().GetRandomEventSystem().randomEvents;
    events.resize(2);
    events[0].entityID = shell->GetEntityID();
    events[1].entityID = 77;
    shell->Impact(&planet);
    game.ProcessCreated();
    ASSERT_EQ(planet.Buffs().GetBuffs().Size(), 1);
    Entity* buff = *planet.Buffs().GetBuffs().begin();
    EXPECT_EQ(events[0].entityID, buff->GetEntityID());
    EXPECT_EQ(events[1].entityID, 77);
    ASSERT_EQ(scene.shakes.size(), 1u);
    EXPECT_EQ(scene.shakes[0].entity, &planet);
    EXPECT_FLOAT_EQ(scene.shakes[0].strength, 2.0f);
    EXPECT_FLOAT_EQ(scene.shakes[0].range, 30000.0f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(shell));

    // No strength, no shake.
    CannonShell* soft = NewShell();
    Def(soft).planetImpactCameraShakeStrength = 0.0f;
    soft->Launch(GalaxyBasis(), 1, &planet, nullptr, nullptr, false);
    soft->Impact(&planet);
    Def(soft).planetImpactCameraShakeStrength = 2.0f;
    EXPECT_EQ(scene.shakes.size(), 1u);
    game.ProcessCreated();

    // A null target only releases the shell; its events name no entity.
    CannonShell* lost = NewShell();
    events.resize(1);
    events[0].entityID = lost->GetEntityID();
    lost->Impact(nullptr);
    EXPECT_EQ(events[0].entityID, -1);
    EXPECT_EQ(scene.shakes.size(), 1u);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(lost));
}

TEST_F(CannonShellTest, TheImpactPointOnAPlanetOrAStarTakesTwoSimulationDrawsAndANullTargetNone) {
    struct Case {
        const char* what;
        bool star;
        bool target;
        int draws;
    };
    for (const Case& c : {Case{"planet", false, true, 2}, Case{"star", true, true, 2}, Case{"none", false, false, 0}}) {
        Entity* body = &planet;
        if (c.star) {
            ReportRecorder quiet;  // the star's mesh, skybox and icon stand in the sample folders only
            body = game.Create("StarA");
        }
        ASSERT_NE(body, nullptr) << c.what;
        CannonShell* shell = NewShell();
        shell->Launch(GalaxyBasis(), 1, body, nullptr, nullptr, false);
        RandomStream& simulation = g_Core->GetRandomStream(0);
        RandomStream expected = simulation;
        for (int i = 0; i < c.draws; ++i) expected.GetRandomFloat();
        {
            ReportRecorder quiet;  // a star without its mesh
            shell->Impact(c.target ? body : nullptr);
        }
        EXPECT_TRUE(simulation == expected) << c.what;
        EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(shell)) << c.what;
        game.ProcessCreated();
    }
}

TEST_F(CannonShellTest, TheRecordRoundTripsWithItsChecksumAndATargetThatIsNoBodyIsDropped) {
    CannonShell* shell = NewShell();
    shell->Launch(GalaxyBasis(), 1, &planet, nullptr, nullptr, false);
    shell->speed = 750.0f;
    shell->minorFactionPlayerIndex = 3;
    shell->basis.Pos.SetSectorPosition(Vector3(5.0f, 6.0f, 7.0f));
    const std::string text = game.RecordText([&](Archive& a) { shell->Write(a); });
    EXPECT_EQ(text.rfind("basis\n", 0), 0u);
    EXPECT_NE(text.find("speed 750.000000\ntargetPlanet 800\nparent\n"), std::string::npos);
    CannonShell* loaded = NewShell();
    {
        // The test's planet is no saved entity: its two references resolve to none, and are
        // set again by hand.
        ReportRecorder unresolved;
        game.ReadRecord(game.RecordText([&](Archive& a) { shell->Write(a); }, ArchiveType::Binary),
                        [&](Archive& a) { loaded->Read(a); });
        EXPECT_EQ(unresolved.CountAsserts(u"pInfo != 0"), 2);
    }
    loaded->target = &planet;
    loaded->SetParent(&planet);
    EXPECT_FLOAT_EQ(loaded->speed, 750.0f);
    EXPECT_EQ(loaded->minorFactionPlayerIndex, 3);
    EXPECT_EQ(loaded->ComputeCheckSum(), shell->ComputeCheckSum());
    EXPECT_EQ(game.CheckSumLine(*loaded), game.CheckSumLine(*shell));
    EXPECT_EQ(game.CheckSumLine(*shell).rfind(u"CannonShell:", 0), 0u);
    // Two shells alike but for their place differ in their checksums.
    loaded->basis.Pos.SetSectorPosition(Vector3(5.0f, 6.0f, 8.0f));
    EXPECT_NE(loaded->ComputeCheckSum(), shell->ComputeCheckSum());

    // Saved games before 193 have no minor faction for shells.
    CannonShell* old = NewShell();
    g_SaveGameVersion = 150;
    std::string older = text;
    older.erase(older.find("minorFactionPlayerIndex 3\n"), std::string("minorFactionPlayerIndex 3\n").size());
    {
        ReportRecorder unresolved;
        game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" + older, [&](Archive& a) { old->Read(a); });
    }
    g_SaveGameVersion = -1;
    EXPECT_EQ(old->minorFactionPlayerIndex, -1);

    // A resolved target that is no planet or star is dropped with a report.
    old->target = NewCapitalShip();
    ReportRecorder reports;
    old->CheckTargetAfterLoad();
    EXPECT_EQ(old->target, nullptr);
    EXPECT_EQ(reports.Asserts().size(), 1u);
    // The galaxy's pass after a saved game's references are resolved runs the same check.
    old->target = NewCapitalShip();
    old->GetIArchivePtr()->OnSavedReferencesResolved();
    EXPECT_EQ(old->target, nullptr);
    EXPECT_EQ(reports.Asserts().size(), 2u);
}

TEST_F(CannonShellTest, TheShellActionFiresAShellFromTheOwnerAtATargetPlanetOnly) {
    // The firing ship of player 2 sits in the gravity well of a named planet.
    MotionParts wellParts;
    wellParts.planet = wellParts.orbitBody = true;
    TargetTestEntity well(801, wellParts, Testing::TargetParts{false, false, false, false, true});
    well.name = u"Arcturus";
    well.SetGalaxy(&game.GetGalaxy());
    // The local player has explored the well: it knows the planet by its name.
    IOrbitBody& body = *well.GetIOrbitBodyPtr();
    body.GetPlayerOrbitBodyInfos().Resize(3);
    body.GetPlayerOrbitBodyInfos().Get(0)->isExplored = true;
    CapitalShip* ship = NewCapitalShip(2);
    ship->basis.Pos.SetSectorPosition(Vector3(300.0f, 20.0f, -40.0f));
    ship->basis.Rot.SetRotationZ(MathConst::Pi * 0.5f);
    ship->SetParent(&well);
    BuffInstantAction action;
    action.buffInstantActionType = BuffInstantActionType::CreateCannonShell;
    action.entityTypeToCreate = EntityDefName(u"ShellA");
    BuffInstantActionParams params;
    params.owner = params.firstSpawner = params.lastSpawner = ship;
    params.firstSpawnerPlayerOwner = game.GetPlayerSystem().GetPlayer(2);
    params.level = 0;
    BuffInstantActionRunState state;
    const auto& shells = game.GetGalaxy().GetEntityListOfType(EntityType::CannonShell);

    // A target that is no planet, or none, gets no shell.
    for (Entity* target : {static_cast<Entity*>(NewCapitalShip(1)), static_cast<Entity*>(nullptr)}) {
        params.target = target;
        action.Perform(state, params);
        game.ProcessCreated();
        EXPECT_EQ(shells.Size(), 0);
    }

    RecordingGameEvents events;
    params.target = &planet;
    action.Perform(state, params);
    game.ProcessCreated();
    ASSERT_EQ(shells.Size(), 1);
    auto* shell = static_cast<CannonShell*>(*shells.Begin());
    // The shell starts from the owner's place and heading (no attach point), for the first
    // spawner's player, bound for the planet and its child, at its starting speed.
    EXPECT_EQ(shell->basis.Pos, ship->basis.Pos);
    Testing::ExpectNear(shell->basis.Rot.GetRow(0), ship->basis.Rot.GetRow(0));
    EXPECT_EQ(shell->playerOwnerIndex, 2);
    EXPECT_EQ(shell->target, &planet);
    EXPECT_EQ(shell->GetParent(), &planet);
    EXPECT_FLOAT_EQ(shell->speed, 500.0f);
    // The local player hears of another player's shell, named after the well it came from.
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"CannonShellDetected");
    EXPECT_EQ(events.events[0].argument, u"Arcturus");
    // A well the local player has not explored is not named.
    body.GetPlayerOrbitBodyInfos().Get(0)->isExplored = false;
    events.events.clear();
    action.Perform(state, params);
    game.ProcessCreated();
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].argument, GetEntityDisplayName(&well));
    EXPECT_NE(events.events[0].argument, u"Arcturus");
    ship->SetParent(nullptr);
    well.SetGalaxy(nullptr);
}

}  // namespace
}  // namespace Zorv
