// One frame of the sample game (samples/game) during a fight at the local player's home world,
// taken from camera 0 the way the program draws it: the meshes, icons, the beams, projectiles,
// explosions and particles, and the shadow maps that reach the draw record, only of what the
// local player can see; a craft's exhaust trail behind it; and the clicks of the mouse on what
// the frame shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/window/main_window.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/debug_menu.h"
#include "engine/file/data_file_system.h"
#include "engine/render/font/font_system.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/window.h"
#include "engine/window/window_painter.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/debug/game_debug_menu_dumps.h"
#include "game/entity/entity.h"
#include "game/player/hud_color.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/ships/entry_vehicle.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/types/ships/entry_vehicle.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/render/camera_system.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/effect/effect_system.h"
#include "game/render/shadow_scene.h"
#include "game/render/skybox_renderer.h"
#include "game/session/game.h"
#include "game/window/support/front_end.h"
#include "game/userinput/cursor.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_input_system.h"
#include "support/draw_record.h"
#include "support/effect_draw_record.h"
#include "support/fake_device.h"
#include "support/headless_game.h"
#include "support/pipeline_effect_record.h"
#include "support/prim3d_record.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"
#include "support/round_trip.h"
#include "support/scripted_input.h"
#include "support/file_bytes.h"
#include "support/started_core.h"

namespace Zorv::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kIsWatchedFilesOn = 112;
constexpr int kShadowQuality = 147;
// The sample's "frigateRadiusMultiplier" and "capitalShipRadiusMultiplier".
constexpr float kSampleShipMeshMultiplier = 8.0f;

std::string Utf8(const std::u16string& text) { return StringConvert::ToUtf8(text); }

class SampleGameFrameTest : public testing::Test {
protected:
    void SetUp() override {
        settingsWereSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        wasWatching = g_Settings->GetBool(kIsWatchedFilesOn);
        g_Settings->SetBool(kIsWatchedFilesOn, false);
        savedShadowQuality = g_Settings->GetInt(kShadowQuality);
        const fs::path samples = SampleFile("game");
        ASSERT_TRUE(fs::is_directory(samples));
        fs::copy(samples, headless->GetFolder().Path() / "Data",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        headless->WriteManifestText(ReadBytes(samples / "entity.manifest"));
        g_Core->GetDataFileSystem()->GetDataFolders().Add(FixedString<260>(headless->DataPath("Mesh").c_str()));
        g_SkyboxRenderer.Unload();
        stringsWereStarted = g_StringSystem->HasStartedUp();
        if (stringsWereStarted) g_StringSystem->ShutDown();
        savedMenu = g_DebugMenu;
        g_DebugMenu = &menu;
        // The camera stays where the test puts it.
        menu.GetItemInfo(DebugMenu::LockCamera).value.SetBool(true);
        savedCursor = g_Cursor->position;
        // The program's core is started while a game runs: each frame advances the effects
        // by the game time its ticks ran.
        coreWasStarted = g_Core->IsStarted();
        g_Core->SetStarted(true);
    }
    void TearDown() override {
        g_Core->SetStarted(coreWasStarted);
        g_Cursor->position = savedCursor;
        if (TheGame()->m_IsGameCreated) g_Game->ReleaseGame(false);
        if (TheGame()->IsStartedUp()) TheGame()->Shutdown();
        // The device's resources go with it: the shadow maps and the effects made on it.
        if (device != nullptr) {
            if (g_Shadows != nullptr) g_Shadows->OnLostDevice();
            g_PipelineEffectSystem->OnDestroyDevice();
        }
        device.reset();
        g_DebugMenu = savedMenu;
        headless.reset();
        g_MeshSystem->ReleaseAllMeshes();
        if (g_StringSystem->HasStartedUp()) g_StringSystem->ShutDown();
        if (stringsWereStarted) g_StringSystem->StartUp();
        g_Settings->SetInt(kShadowQuality, savedShadowQuality);
        g_Settings->SetBool(kIsWatchedFilesOn, wasWatching);
        g_Settings->SetIsSetup(settingsWereSetUp);
    }

    // The game of a human (this machine, Vell) and a computer player (Korr) on the two-player
    // random galaxy.
    void StartGame() {
        headless->LoadRegistry();
        ASSERT_TRUE(g_StringSystem->StartUp());
        ASSERT_TRUE(TheGame()->Startup());
        GalaxySetup galaxySetup;
        galaxySetup.useRandomScenario = false;
        galaxySetup.scenarioFileName = u"Random2Players";
        galaxySetup.scenarioFileLocation = GalaxyScenarioFileLocation::BuiltInSmall;
        galaxySetup.gameOptions.useQuickStart = false;
        PlayerSetup playerSetup;
        playerSetup.type = PlayerSetupType::SinglePlayerNewGame;
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            PlayerSetupSlot& slot = playerSetup.slots[i];
            slot.status = i == 0 ? PlayerSetupSlotStatus::Human
                          : i == 1 ? PlayerSetupSlotStatus::AI
                                   : PlayerSetupSlotStatus::Closed;
            const EntityDefName race(i == 0 ? u"RaceVell" : u"RaceKorr");
            slot.actualRace = race;
            slot.raceIfNotRandom = race;
            slot.isRaceRandom = false;
            slot.teamIndex = i;
            slot.name = i == 0 ? u"Vera" : u"Korr";
            if (i == 1) {
                slot.aiStyle = PlayerAIStyle::Aggressive;
                slot.aiDifficulty = PlayerAIDifficulty::Medium;
            }
        }
        ASSERT_TRUE(g_Game->StartGame(5, galaxySetup, playerSetup));
        // The menus make way for the game, as the lobby's start leaves them.
        if (g_FrontEnd != nullptr) g_FrontEnd->Leave();
        ASSERT_EQ(g_Game->GetGalaxy().GetPlayerSystem()->GetActivePlayerIndex(), 0);
    }
    static Galaxy& TheGalaxy() { return g_Game->GetGalaxy(); }
    static Entity* HomePlanetOf(int player) {
        for (Entity* planet : TheGalaxy().GetEntityListOfType(EntityType::Planet)) {
            const IPlayerOwned* owned = planet->GetIPlayerOwnedPtr();
            if (owned != nullptr && owned->GetPlayerIndex() == player) return planet;
        }
        return nullptr;
    }
    // The point at the offset from the entity.
    static GalaxyPosition Near(const Entity* entity, const Vector3& offset) {
        GalaxyPosition place = entity->GetISpatialPtr()->basis.Pos;
        place += offset;
        return place;
    }
    static void PlaceNear(Entity* ship, const Entity* planet, const Vector3& offset) {
        ship->GetISpatialPtr()->basis.Pos = Near(planet, offset);
        ship->GetIRenderPtr()->ResetBases();
    }
    // A ship of the player at the planet, placed at the offset from it. A new ship joins the
    // formation of the player's ships there, which puts every member at its slot: a test that
    // adds several places them again once all are made.
    static Entity* AddShip(Entity* planet, const Char* name, int player, bool capital, const Vector3& offset) {
        GalaxyGenerator generator(TheGalaxy());
        Entity* ship = capital ? generator.AddCapitalShip(planet, EntityDefName(name), player, true)
                               : generator.AddFrigate(planet, EntityDefName(name), player, true);
        EXPECT_NE(ship, nullptr) << Utf8(name);
        if (ship == nullptr) return nullptr;
        PlaceNear(ship, planet, offset);
        return ship;
    }
    // Camera 0 above the point looking straight down (+z up on the screen), 1024 × 768.
    static void LookDownAt(const GalaxyPosition& point, float height) {
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        Direct3D::Viewport viewport;
        viewport.Width = 1024;
        viewport.Height = 768;
        viewport.MaxZ = 1.0f;
        camera.SetViewport(viewport);
        camera.SetProjection(0.7853982f, 10.0f, 10000000.0f);
        GalaxyBasis basis;
        basis.Rot.SetRow(0, {1.0f, 0.0f, 0.0f});
        basis.Rot.SetRow(1, {0.0f, 0.0f, 1.0f});
        basis.Rot.SetRow(2, {0.0f, -1.0f, 0.0f});
        basis.Pos = point;
        basis.Pos += Vector3(0.0f, height, 0.0f);
        camera.SetBasis(basis);
    }
    static Point ScreenPointOf(const Entity* entity) {
        Point point;
        EXPECT_TRUE(g_CameraSystem.GetCamera(0).ProjectToScreen(entity->GetISpatialPtr()->basis.Pos, point));
        return point;
    }
    // A frame as the program draws it: the main view's scene and the windows over it, then
    // the painter's flush that ends the program's frame.
    static void Frame() {
        RenderStartedFrame();
        g_WindowPainter->Flush();
    }
    // The fake device of that size, with the sample's fonts read and made on it as the
    // program has them: the font system is on the device layer's list before the device.
    void MakeDevice() {
        device = std::make_unique<FakeDevice>();
        ASSERT_TRUE(g_FontSystem->Startup());
        ASSERT_TRUE(device->Create(1024, 768));
    }
    // A press and release of the button at the point, read from the mouse by the input update.
    void ClickAt(int button, Point at) {
        g_Cursor->position = at;
        Frame();
        input.MouseButton(button, true);
        g_UserInputSystem.Update();
        input.MouseButton(button, false);
        g_UserInputSystem.Update();
    }
    static std::vector<Entity*> Selected() {
        std::vector<Entity*> out;
        for (Entity* e : g_Selection.GetSelectedEntities()) out.push_back(e);
        return out;
    }
    std::vector<std::unique_ptr<Command>> TakeSent() {
        std::vector<std::unique_ptr<Command>> sent;
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        for (int i = 0; i < pending.Size(); ++i) sent.emplace_back(pending[i]);
        pending.Clear();
        return sent;
    }
    // Every assertion report fails the test.
    static float DistanceBetween(const GalaxyPosition& a, const GalaxyPosition& b) { return a.GetVectorTo(b).GetLength(); }
    // How far the point is from the segment between the two ends, and where along it (0 at
    // the start, 1 at the end) its nearest point lies.
    static float DistanceToSegment(const GalaxyPosition& point, const GalaxyPosition& start, const GalaxyPosition& end,
                                   float* along) {
        const Vector3 way = start.GetVectorTo(end);
        const Vector3 toPoint = start.GetVectorTo(point);
        const float lengthSquared = Vector3::Dot(way, way);
        const float t = lengthSquared > 0.0f ? Vector3::Dot(toPoint, way) / lengthSquared : 0.0f;
        if (along != nullptr) *along = t;
        return (toPoint - way * std::clamp(t, 0.0f, 1.0f)).GetLength();
    }
    static GalaxyPosition PositionOf(const Entity* entity) { return entity->GetISpatialPtr()->basis.Pos; }
    static void ExpectNoAssertions(ReportRecorder& reports, const char* phase) {
        for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << phase << ": assertion " << Utf8(a);
        reports.Clear();
    }

    std::unique_ptr<HeadlessGame> headless = std::make_unique<HeadlessGame>();
    std::unique_ptr<FakeDevice> device;
    DebugMenu menu;
    DebugMenu* savedMenu = nullptr;
    ScriptedInput input;
    Point savedCursor;
    bool settingsWereSetUp = false;
    bool wasWatching = false;
    bool stringsWereStarted = false;
    bool coreWasStarted = false;
    int savedShadowQuality = 0;
};

// The fight's frame: every ship and the planet that the local player sees within the camera's
// reach is drawn as a mesh where it stands; the fight's beams between the ships and their
// targets, its shells and missiles on their way, the explosion of a frigate destroyed in sight,
// the hits and the shadow maps are drawn; nothing of the enemy's far home world reaches the
// frame. Then an entry vehicle flies from the battleship to the planet: its exhaust trail is
// drawn behind it, and goes with it.
TEST_F(SampleGameFrameTest, AFightFrameDrawsWhatTheLocalPlayerSeesWhereItStands) {
    ReportRecorder reports;
    StartGame();
    ExpectNoAssertions(reports, "start");
    Entity* home = HomePlanetOf(0);
    Entity* enemyHome = HomePlanetOf(1);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(enemyHome, nullptr);

    // The fight: two light frigates and a battleship of the local player against two of the
    // enemy's frigates, a little away from the planet.
    const GalaxyPosition centre = Near(home, {0.0f, 0.0f, 3000.0f});
    std::vector<Entity*> own = {
        AddShip(home, u"FrigateVellLight", 0, false, {-250.0f, 0.0f, 2900.0f}),
        AddShip(home, u"FrigateVellLight", 0, false, {-250.0f, 0.0f, 3100.0f}),
        AddShip(home, u"CapitalShipVellBattleship", 0, true, {-450.0f, 0.0f, 3000.0f}),
    };
    std::vector<Entity*> enemies = {
        AddShip(home, u"FrigateKorrLight", 1, false, {250.0f, 0.0f, 2950.0f}),
        AddShip(home, u"FrigateKorrLight", 1, false, {250.0f, 0.0f, 3050.0f}),
    };
    ASSERT_EQ(std::count(own.begin(), own.end(), nullptr) + std::count(enemies.begin(), enemies.end(), nullptr), 0);
    // The own frigates joined the formation of the starting ones, which put them at its slots.
    PlaceNear(own[0], home, {-250.0f, 0.0f, 2900.0f});
    PlaceNear(own[1], home, {-250.0f, 0.0f, 3100.0f});

    // Shadow maps need a device: the fake one, with the shadow renderer told of it.
    g_Settings->SetInt(kShadowQuality, 1);
    MakeDevice();
    ASSERT_NE(g_Shadows, nullptr);
    g_Shadows->OnCreateDevice();
    g_Shadows->OnResetDevice();

    LookDownAt(centre, 700.0f);
    // The sensors see the enemy; the own ships, selected, are sent at the first enemy by a
    // right click on it.
    headless->RunGlobalGameTicks(60);
    g_Selection.SelectOnly(nullptr);
    for (Entity* ship : own) g_Selection.AddEntity(ship);
    ClickAt(1, ScreenPointOf(enemies[0]));
    std::vector<Entity*> fight = own;
    fight.insert(fight.end(), enemies.begin(), enemies.end());
    const auto isFighter = [&](const Entity* e) { return std::find(fight.begin(), fight.end(), e) != fight.end(); };
    const auto reachOf = [](const Entity* e) { return e->GetISpatialPtr()->radius + 50.0f; };
    // The projectiles and missiles a frame drew in flight: placed on the way between their
    // ship and its target.
    const auto shotsInFlight = [&](const EffectDrawRecord& drawn) {
        int count = 0;
        for (EffectDrawRecord::Kind kind : {EffectDrawRecord::Kind::LinearPath, EffectDrawRecord::Kind::Missile}) {
            for (const EffectDrawRecord::Particles* shot : drawn.Of(kind)) {
                if (!isFighter(shot->source) || !isFighter(shot->target)) continue;
                if (TheGalaxy().IsEntityReleased(shot->source) || TheGalaxy().IsEntityReleased(shot->target)) continue;
                float along = 0.0f;
                const float off =
                    DistanceToSegment(shot->placedAt, PositionOf(shot->source), PositionOf(shot->target), &along);
                // A missile flies straight from its launcher before it turns towards its target.
                const float wide = kind == EffectDrawRecord::Kind::Missile ? 400.0f : reachOf(shot->target);
                if (off < wide && along > 0.0f && along < 1.0f) ++count;
            }
        }
        return count;
    };
    // The fight as the program runs it: the ticks of a frame, then the frame, for three seconds
    // of game time (the weapons cool down for one and a half to two). A shot is in flight for
    // a few frames only, so every frame of the fight is looked at for one.
    int inFlight = 0;
    const float pointsBefore = enemies[0]->GetIDamagePtr()->GetShieldPoints() + enemies[0]->GetIDamagePtr()->GetHullPoints();
    // Near the end one of the enemy's frigates is destroyed: it explodes where it stands
    // while the frame is taken.
    const GalaxyPosition diedAt = PositionOf(enemies[1]);
    for (int i = 0; i < 30; ++i) {
        if (i == 27 && !TheGalaxy().IsEntityReleased(enemies[1])) {
            enemies[1]->GetIDamagePtr()->Kill(own[2], true);
        }
        headless->RunGlobalGameTicks(10);
        EffectDrawRecord fightFrame;
        Frame();
        inFlight += shotsInFlight(fightFrame);
    }
    ExpectNoAssertions(reports, "fight");
    // The ships sent at the enemy turned their weapons on it: the frigates, whose weapons
    // choose targets only ahead and behind, face it, and it is hit.
    if (!TheGalaxy().IsEntityReleased(enemies[0])) {
        const IDamage& hit = *enemies[0]->GetIDamagePtr();
        EXPECT_LT(hit.GetShieldPoints() + hit.GetHullPoints(), pointsBefore);
        for (Entity* frigate : {own[0], own[1]}) {
            if (TheGalaxy().IsEntityReleased(frigate)) continue;
            SCOPED_TRACE(frigate->GetEntityID());
            const Vector3 forward = frigate->GetISpatialPtr()->basis.Rot.GetForward();
            const Vector3 way = GetVectorBetweenEntities(frigate, enemies[0]).GetNormalized();
            EXPECT_GT(Vector3::Dot(forward, way), 0.38f) << "within the front bank's cone";
        }
    }

    // The frame, recorded.
    PipelineEffectRecord effects;
    Prim3DRecord prims;
    DrawRecord draws;
    EffectDrawRecord drawnEffects;
    Frame();
    ExpectNoAssertions(reports, "frame");

    const int frame = g_CameraSystem.GetFrameCounter(0);
    const GalaxyEntityList& seen = TheGalaxy().m_SensorSystem.GetPotentiallyVisibleEntities();
    const auto inMeshList = [&](const Entity* e) { return e->GetIRenderPtr()->GetVisibility(0).visibilityStamp == frame; };
    const auto hasIcon = [&](Entity* e) {
        IMainViewIcon* icon = e->GetIMainViewIconPtr();
        return icon != nullptr && icon->GetVisibility(0).IsCacheValid();
    };
    // Each ship of the fight as a mesh where the frame drew it: its world matrix carries the
    // way from the eye to the ship.
    std::vector<Vector3> drawnAt;
    for (int id : {PipelineEffectID::KV_Ship, PipelineEffectID::KV_ShadowedShip}) {
        for (const std::vector<float>& world : effects.Values(id, "g_World")) {
            if (world.size() == 16) drawnAt.push_back({world[12], world[13], world[14]});
        }
    }
    const GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
    for (Entity* ship : fight) {
        if (TheGalaxy().IsEntityReleased(ship) || !seen.Contains(ship)) continue;
        SCOPED_TRACE(ship->GetEntityID());
        const IRender& render = *ship->GetIRenderPtr();
        const float reach = render.GetRenderRadius() * kSampleShipMeshMultiplier;
        const float distance = render.GetVisibility(0).distanceToCamera;
        if (distance > reach + 10.0f) {
            // Beyond the mesh's reach: an icon when it is on the screen.
            EXPECT_FALSE(inMeshList(ship));
            if (render.GetVisibility(0).isOnScreen) {
                EXPECT_TRUE(hasIcon(ship)) << "an icon beyond the mesh's reach";
            }
            continue;
        }
        ASSERT_TRUE(inMeshList(ship)) << "a mesh within the camera's reach: " << distance << " of " << reach;
        EXPECT_FALSE(hasIcon(ship)) << "its mesh stands for it";
        const Vector3 eyeToShip = camera.GetVectorFromEye(ship->GetIRenderPtr()->GetRenderPosition());
        const Vector3 eyeToSpatial = camera.GetVectorFromEye(ship->GetISpatialPtr()->basis.Pos);
        EXPECT_LT((eyeToShip - eyeToSpatial).GetLength(), 50.0f) << "drawn where it stands";
        const bool drawn = std::any_of(drawnAt.begin(), drawnAt.end(),
                                       [&](const Vector3& at) { return (at - eyeToShip).GetLength() < 0.5f; });
        EXPECT_TRUE(drawn) << "its mesh's world matrix puts it there";
    }
    // The home planet, 3000 from the fight, well within its mesh's reach (three times its
    // radius): a mesh where it stands, and no icon.
    EXPECT_TRUE(inMeshList(home));
    EXPECT_FALSE(hasIcon(home));
    const Vector3 eyeToHome = camera.GetVectorFromEye(home->GetIRenderPtr()->GetRenderPosition());
    const auto planetWorlds = effects.Values(PipelineEffectID::KV_Planet, "g_World");
    EXPECT_TRUE(std::any_of(planetWorlds.begin(), planetWorlds.end(), [&](const std::vector<float>& world) {
        return world.size() == 16 && (Vector3(world[12], world[13], world[14]) - eyeToHome).GetLength() < 0.5f;
    })) << "the planet's mesh drawn where it stands";

    // The enemy's home world is far beyond the camera's reach and out of the local player's
    // sight: neither it nor anything at it is drawn.
    int unseen = 0;
    for (Entity* e : TheGalaxy().GetEntityListOfType(EntityType::Frigate)) {
        const IPlayerOwned* owned = e->GetIPlayerOwnedPtr();
        if (owned == nullptr || owned->GetPlayerIndex() != 1 || seen.Contains(e)) continue;
        ++unseen;
        EXPECT_FALSE(inMeshList(e));
        EXPECT_FALSE(hasIcon(e));
    }
    EXPECT_GT(unseen, 0) << "the enemy's starting frigates at its home world";

    // The icons of the frame: what the local player sees beyond the meshes' reach (its star,
    // its own far ships) shows as an icon; the icons reach the 2D record.
    // Each is as large as the overlay layout's size for its class.
    int icons = 0;
    const MainViewOverlaySystemDef::IconSizes& sizes = g_MainViewOverlaySystemDef.iconSizes;
    for (Entity* e : seen) {
        if (!hasIcon(e)) continue;
        ++icons;
        const Rectangle& area = e->GetIMainViewIconPtr()->GetVisibility(0).area;
        const Size size{area.right - area.left, area.bottom - area.top};
        SCOPED_TRACE(e->GetEntityID());
        if (e->GetIFrigatePtr() != nullptr) {
            EXPECT_EQ(size, ScaleSizeByUIScale(sizes.frigate));
        } else if (e->GetICapitalShipPtr() != nullptr) {
            EXPECT_EQ(size, ScaleSizeByUIScale(sizes.capitalShip));
        } else if (e->GetIPlanetPtr() != nullptr) {
            EXPECT_EQ(size, ScaleSizeByUIScale(sizes.planet));
        } else if (e->GetIStarPtr() != nullptr) {
            EXPECT_TRUE(size == ScaleSizeByUIScale(sizes.star) || size == ScaleSizeByUIScale(sizes.solarSystem));
        }
        EXPECT_GT(size.width, 0);
        EXPECT_GT(size.height, 0);
    }
    EXPECT_GT(icons, 0);

    // The fight's effects as the frame drew them, each by its kind.
    // Beams: from a weapon point of a ship of the fight to the ship it fires at.
    int beams = 0;
    for (const EffectDrawRecord::Beam& beam : drawnEffects.beams) {
        if (!isFighter(beam.source) || !isFighter(beam.target)) continue;
        SCOPED_TRACE(testing::Message() << "beam " << beam.source->GetEntityID() << " -> " << beam.target->GetEntityID());
        EXPECT_LT(DistanceBetween(beam.start, PositionOf(beam.source)), reachOf(beam.source)) << "starts at its ship";
        EXPECT_LT(DistanceBetween(beam.end, PositionOf(beam.target)), reachOf(beam.target)) << "ends at its target";
        ++beams;
    }
    EXPECT_GT(beams, 0) << "a beam between a firing ship and its target";
    // Projectiles and missiles in flight between their ship and its target, in this frame or
    // in one of the fight's.
    inFlight += shotsInFlight(drawnEffects);
    EXPECT_GT(inFlight, 0) << "a projectile or missile in flight between a ship and its target";
    // No ship of the fight draws an exhaust trail: only small craft do.
    for (const EffectDrawRecord::Trail& trail : drawnEffects.trails) EXPECT_FALSE(isFighter(trail.owner));
    // The destroyed frigate's explosion where it died, and the hits on the ships.
    int explosionParticles = 0;
    for (const EffectDrawRecord::Particles* blast :
         drawnEffects.Of(EffectDrawRecord::Kind::Attached, AttachedEffectType::Explosion)) {
        EXPECT_EQ(blast->target, enemies[1]);
        EXPECT_LT(DistanceBetween(blast->placedAt, diedAt), 500.0f) << "the explosion stands where the frigate died";
        explosionParticles += static_cast<int>(blast->positions.size());
    }
    EXPECT_GT(explosionParticles, 0) << "the destroyed frigate explodes";
    int hitParticles = 0;
    for (const EffectDrawRecord::Particles* hit :
         drawnEffects.Of(EffectDrawRecord::Kind::Attached, AttachedEffectType::WeaponsHit)) {
        EXPECT_TRUE(isFighter(hit->target));
        hitParticles += static_cast<int>(hit->positions.size());
    }
    EXPECT_GT(hitParticles, 0) << "the hits on the ships";
    EXPECT_GT(drawnEffects.ParticleCount(), 0);
    // The particles reach the 3D primitives as quads.
    int particleQuads = 0;
    for (const Prim3DRecord::Batch& batch : prims.batches) {
        if (batch.pipelineEffectId == PipelineEffectID::Particle_Additive ||
            batch.pipelineEffectId == PipelineEffectID::Particle_NotAdditive ||
            batch.pipelineEffectId == PipelineEffectID::Beam_Additive ||
            batch.pipelineEffectId == PipelineEffectID::Beam_NotAdditive) {
            particleQuads += static_cast<int>(batch.rectangles.size());
        }
    }
    EXPECT_GT(particleQuads, 0) << "the fight's particles and beams are drawn";
    // Nothing of it belongs to a place the local player does not see: every effect of an
    // entity is of one the local player sees, and nothing is drawn at the enemy's home world.
    const GalaxyPosition enemyHomeAt = PositionOf(enemyHome);
    const float enemyWell = 20000.0f;
    ASSERT_GT(DistanceBetween(enemyHomeAt, centre), 3.0f * enemyWell);
    for (const EffectDrawRecord::Beam& beam : drawnEffects.beams) {
        EXPECT_TRUE(seen.Contains(const_cast<Entity*>(beam.source)) || seen.Contains(const_cast<Entity*>(beam.target)));
        EXPECT_GT(DistanceBetween(beam.start, enemyHomeAt), enemyWell);
    }
    for (const EffectDrawRecord::Particles& p : drawnEffects.particles) {
        const Entity* of = p.target != nullptr ? p.target : p.source;
        // The destroyed frigate left the sensors' lists as it died in sight.
        if (of != nullptr && of != enemies[1] && !TheGalaxy().IsEntityReleased(of)) {
            EXPECT_TRUE(seen.Contains(const_cast<Entity*>(of)) ||
                        (p.source != nullptr && seen.Contains(const_cast<Entity*>(p.source))))
                << "an effect of " << of->GetEntityID();
        }
        for (const GalaxyPosition& at : p.positions) {
            EXPECT_GT(DistanceBetween(at, enemyHomeAt), enemyWell) << "a particle at the enemy's home world";
        }
    }

    // The shadow pass: four cascades drawn with the occluder effect, the camera given back.
    EXPECT_TRUE(g_Shadows->AreMapsValid());
    EXPECT_EQ(g_Shadows->GetLightPositions().Size(), 4);
    EXPECT_GT(effects.Begins(PipelineEffectID::ShadowOccluder), 0);
    EXPECT_FALSE(camera.IsRenderingShadowMap());
    EXPECT_EQ(camera.GetViewport().Width, 1024u);
    ExpectNoAssertions(reports, "checks");

    // A craft on its way: the battleship sends an entry vehicle down to the planet, and the
    // camera follows close above it. Its exhaust trail is drawn behind it: from its exhaust
    // back along the way it came, fading towards the old end, in its launcher's colour.
    ASSERT_FALSE(TheGalaxy().IsEntityReleased(own[2]));
    const Vector3 towardsShip = PositionOf(home).GetVectorTo(PositionOf(own[2])).GetNormalized();
    Entity* vehicle = IEntryVehicle::CreateEntryVehicle(
        EntityDefName(u"EntryVehicle"), own[2], home, GalaxyPositionOffset(0, Vector3()), Matrix33::Identity(),
        GalaxyPositionOffset(0, towardsShip * home->GetIMeshPtr()->GetMeshBoundingRadius()));
    ASSERT_NE(vehicle, nullptr);
    for (int i = 0; i < 25; ++i) {
        headless->RunGlobalGameTicks(10);
        ASSERT_FALSE(TheGalaxy().IsEntityReleased(vehicle));
        LookDownAt(PositionOf(vehicle), 60.0f);
        Frame();
    }
    ExpectNoAssertions(reports, "flight");
    LookDownAt(PositionOf(vehicle), 60.0f);
    Prim3DRecord flightPrims;
    EffectDrawRecord flight;
    Frame();
    ExpectNoAssertions(reports, "flight frame");
    ASSERT_EQ(vehicle->GetIRenderPtr()->GetVisibility(0).visibilityStamp, g_CameraSystem.GetFrameCounter(0))
        << "the camera is near enough for its mesh";
    const Vector3 heading = vehicle->GetILinearVelocityPtr()->GetVelocity();
    ASSERT_GT(heading.GetLength(), 1.0f) << "it is on its way";
    const EffectDrawRecord::Trail* trail = nullptr;
    for (const EffectDrawRecord::Trail& t : flight.trails) {
        if (t.owner == vehicle) trail = &t;
    }
    ASSERT_NE(trail, nullptr) << "its exhaust trail is drawn";
    ASSERT_GE(trail->segments.size(), 3u);
    EXPECT_EQ(trail->quads.size(), trail->segments.size() - 1) << "one quad between each two segments";
    const GalaxyPosition at = PositionOf(vehicle);
    const float radius = vehicle->GetISpatialPtr()->radius;
    EXPECT_LT(DistanceBetween(trail->segments.back(), at), 2.0f * radius) << "the newest segment at its exhaust";
    const Vector3 toOldest = at.GetVectorTo(trail->segments.front());
    EXPECT_GT(toOldest.GetLength(), 3.0f * radius) << "the oldest far back";
    EXPECT_LT(Vector3::Dot(toOldest, heading), 0.0f) << "the trail lies behind it";
    // Fading: the oldest end transparent, the newest pair the most opaque, in the colour of
    // the battleship's owner.
    const Color owner = g_HUDColor->GetPlayerColor(0, 1.0f);
    EXPECT_FLOAT_EQ(trail->quads.front().olderColor.a, 0.0f);
    EXPECT_GT(trail->quads.back().newerColor.a, trail->quads.front().newerColor.a);
    EXPECT_FLOAT_EQ(trail->quads.back().newerColor.r, owner.r);
    EXPECT_FLOAT_EQ(trail->quads.back().newerColor.g, owner.g);
    EXPECT_FLOAT_EQ(trail->quads.back().newerColor.b, owner.b);
    // The quads reach the 3D primitives in one additive batch with the trail's texture.
    int trailQuads = 0;
    for (const Prim3DRecord::Batch& batch : flightPrims.batches) {
        if (batch.pipelineEffectId == PipelineEffectID::Particle_Additive &&
            batch.texture == static_cast<Texture*>(static_cast<const EntryVehicle*>(vehicle)->GetTrail().GetTexture())) {
            trailQuads += static_cast<int>(batch.rectangles.size());
        }
    }
    EXPECT_GE(trailQuads, static_cast<int>(trail->quads.size()));
    ExpectNoAssertions(reports, "trail");

    // The vehicle leaves the galaxy, as its landing makes it: its trails go with it.
    const auto trailsOf = [&](const void* owner) {
        int count = 0;
        for (const ExhaustTrailEffect::TrailEffect* t : g_EffectSystem->m_Trails.GetEffects()) {
            if (t->GetOwner() == owner) ++count;
        }
        return count;
    };
    ASSERT_GT(trailsOf(vehicle), 0);
    const void* gone = vehicle;
    TheGalaxy().ReleaseEntity(vehicle);
    headless->RunGlobalGameTicks(10);
    EffectDrawRecord afterLanding;
    Frame();
    EXPECT_EQ(trailsOf(gone), 0);
    EXPECT_TRUE(std::none_of(afterLanding.trails.begin(), afterLanding.trails.end(),
                             [&](const EffectDrawRecord::Trail& t) { return t.owner == gone; }));
    ExpectNoAssertions(reports, "landed");
}

// The windows over the frame write with the sample's fonts: each font is read from its file in
// the font folder and made on the device at its height, and a frame of the game with the HUD
// up writes its texts through them without a report.
TEST_F(SampleGameFrameTest, TheWindowsOverTheFrameWriteWithTheSampleFonts) {
    ReportRecorder reports;
    StartGame();
    MakeDevice();
    ExpectNoAssertions(reports, "start");
    for (int id = 0; id < FontID::Count; ++id) {
        const Font& font = g_FontSystem->GetFont(id);
        SCOPED_TRACE(Utf8(FontID::ToString(id)));
        const std::u16string file = font.GetFileName();
        EXPECT_NE(file.find(u"Font\\" + std::u16string(FontID::ToString(id)) + u".font"), std::u16string::npos)
            << Utf8(file);
        EXPECT_GT(font.GetHeight(), 0);
        EXPECT_FALSE(std::u16string(font.GetTypeFaceName()).empty());
        ASSERT_NE(font.GetD3DXFont(), nullptr);
        EXPECT_EQ(font.GetD3DXFont()->height, -font.GetHeight());
        EXPECT_GT(font.GetCachedMaxCharHeight(), 0);
        font.GetD3DXFont()->draws.clear();
    }
    LookDownAt(Near(HomePlanetOf(0), {0.0f, 0.0f, 3000.0f}), 700.0f);
    headless->RunGlobalGameTicks(10);
    Frame();
    ExpectNoAssertions(reports, "frame");
    std::set<std::u16string> written;
    for (int id = 0; id < FontID::Count; ++id) {
        for (const auto& draw : g_FontSystem->GetFont(id).GetD3DXFont()->draws) written.insert(draw.text);
    }
    EXPECT_FALSE(written.empty()) << "the HUD writes its texts on the device";
}

// By the mouse: a left click on a frigate, on a capital ship and on a planet selects it; a
// right click on an enemy ship with the own ships selected orders the attack.
TEST_F(SampleGameFrameTest, ClicksOnTheFrameSelectAndAttack) {
    ReportRecorder reports;
    StartGame();
    Entity* home = HomePlanetOf(0);
    ASSERT_NE(home, nullptr);
    Entity* frigate = AddShip(home, u"FrigateVellLight", 0, false, {-400.0f, 0.0f, 3000.0f});
    Entity* capital = AddShip(home, u"CapitalShipVellBattleship", 0, true, {0.0f, 0.0f, 3400.0f});
    Entity* enemy = AddShip(home, u"FrigateKorrLight", 1, false, {400.0f, 0.0f, 3000.0f});
    ASSERT_NE(frigate, nullptr);
    ASSERT_NE(capital, nullptr);
    ASSERT_NE(enemy, nullptr);
    // Placed again once all are made (the formation the frigate joined put it at its slot).
    PlaceNear(frigate, home, {-400.0f, 0.0f, 3000.0f});
    PlaceNear(capital, home, {0.0f, 0.0f, 3400.0f});
    PlaceNear(enemy, home, {400.0f, 0.0f, 3000.0f});
    headless->RunGlobalGameTicks(60);  // the sensors see the enemy
    ExpectNoAssertions(reports, "start");

    LookDownAt(Near(home, {0.0f, 0.0f, 3000.0f}), 700.0f);
    struct Case {
        const char* what;
        Entity* entity;
    };
    for (const Case& c : {Case{"a frigate", frigate}, Case{"a capital ship", capital}}) {
        SCOPED_TRACE(c.what);
        Frame();
        ClickAt(0, ScreenPointOf(c.entity));
        EXPECT_EQ(Selected(), (std::vector<Entity*>{c.entity}));
    }
    // The planet from above, near enough for its mesh.
    LookDownAt(Near(home, {}), 2.5f * home->GetIRenderPtr()->GetRenderRadius());
    Frame();
    ClickAt(0, ScreenPointOf(home));
    EXPECT_EQ(Selected(), (std::vector<Entity*>{home})) << "a planet";

    // Back at the ships: the frigate selected, a right click on the enemy attacks it.
    LookDownAt(Near(home, {0.0f, 0.0f, 3000.0f}), 700.0f);
    Frame();
    ClickAt(0, ScreenPointOf(frigate));
    ASSERT_EQ(Selected(), (std::vector<Entity*>{frigate}));
    TakeSent();
    ClickAt(1, ScreenPointOf(enemy));
    const auto sent = TakeSent();
    ASSERT_FALSE(sent.empty()) << "a right click on the enemy attacks it";
    EXPECT_EQ(sent[0]->commandId, CommandId::SetCapitalShipsAttackTarget);
    ExpectNoAssertions(reports, "clicks");
}

// "Dump Textures" after a frame: the section of visible mesh textures holds a block for each
// mesh the frame drew, headed "<mesh> ->" and followed by the lines of its materials' diffuse,
// normal and self-illumination textures and an empty line; a mesh the frame did not draw (the
// enemy's far home world) has none.
TEST_F(SampleGameFrameTest, TheTexturesDumpListsTheTexturesOfTheMeshesTheFrameDrew) {
    ReportRecorder reports;
    StartGame();
    Entity* home = HomePlanetOf(0);
    Entity* enemyHome = HomePlanetOf(1);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(enemyHome, nullptr);
    Entity* frigate = AddShip(home, u"FrigateVellLight", 0, false, {0.0f, 0.0f, 3000.0f});
    ASSERT_NE(frigate, nullptr);
    PlaceNear(frigate, home, {0.0f, 0.0f, 3000.0f});
    headless->RunGlobalGameTicks(10);
    // The textures the sample's meshes name, found in the texture folder; the meshes take
    // theirs when the device is made.
    const FixedString<256> textureFolder(g_TextureSystem->GetWorkingDirectory());
    g_TextureSystem->SetWorkingDirectory(u"Textures");
    headless->WriteDataFile("Textures/StandIn-cl.dds", "image");
    device = std::make_unique<FakeDevice>();
    device->Layer().AddDeviceChangeCallback(g_MeshSystem);
    ASSERT_TRUE(g_FontSystem->Startup());
    ASSERT_TRUE(device->Create(1024, 768));
    LookDownAt(Near(home, {0.0f, 0.0f, 3000.0f}), 300.0f);
    Frame();
    Frame();
    ExpectNoAssertions(reports, "frames");
    const int frame = g_CameraSystem.GetFrameCounter(0);
    ASSERT_EQ(frigate->GetIRenderPtr()->GetVisibility(0).visibilityStamp, frame) << "the frigate is drawn";
    ASSERT_NE(enemyHome->GetIRenderPtr()->GetVisibility(0).visibilityStamp, frame) << "the far planet is not";

    IHUDChatWindow* gameChat = GetHUDChatWindow();
    {
        RecordingChatWindow chat;
        DumpTexturesDebugMenuItem().Activate(true);
        EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Dumped: " + GetDebugDumpPath(u"Dump-Textures.txt")});
    }
    SetHUDChatWindow(gameChat);
    g_TextureSystem->SetWorkingDirectory(textureFolder.CStr());
    const std::string text = ReadBytes(GetDebugDumpPath(u"Dump-Textures.txt"));
    const std::string opening = "\nVisible Mesh Textures\n\n";
    const size_t from = text.find(opening);
    const size_t to = text.find("\nAll Textures\n\n");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    ASSERT_LT(from, to);
    const std::string visible = text.substr(from + opening.size(), to - from - opening.size());

    // The frigate's block: its mesh's name, then one line per texture its materials name
    // among diffuse, normal and self-illumination, in material order, then the empty line.
    const Mesh* mesh = frigate->GetIMeshPtr()->GetMesh();
    ASSERT_NE(mesh, nullptr);
    const std::string heading = Utf8(mesh->GetData().GetFileName()) + " ->\n";
    const size_t at = visible.find(heading);
    ASSERT_NE(at, std::string::npos) << visible;
    std::vector<std::string> names;
    for (const Mesh::Material& material : mesh->GetData().GetMaterials()) {
        for (const FixedString<256>* name : {&material.DiffuseTextureFileName, &material.NormalTextureFileName,
                                             &material.SelfIlluminationTextureFileName}) {
            if (name->GetLength() > 0) names.push_back(Utf8(name->CStr()));
        }
    }
    ASSERT_FALSE(names.empty()) << "the sample frigate's mesh names a texture";
    size_t line = at + heading.size();
    for (const std::string& name : names) {
        const size_t end = visible.find('\n', line);
        ASSERT_NE(end, std::string::npos);
        const std::string textureLine = visible.substr(line, end - line);
        const std::string stem = name.substr(0, name.find('.'));
        EXPECT_NE(textureLine.find(stem), std::string::npos) << textureLine;
        EXPECT_GT(textureLine.size(), 100u) << "the name stands in a column of 100";
        line = end + 1;
    }
    EXPECT_EQ(visible.substr(line, 1), "\n") << "an empty line closes the block";

    // Nothing drawn shares the far planet's mesh: it has no block.
    const Mesh* farMesh = enemyHome->GetIMeshPtr()->GetMesh();
    ASSERT_NE(farMesh, nullptr);
    bool isShared = false;
    for (Entity* planet : TheGalaxy().GetEntityListOfType(EntityType::Planet)) {
        if (planet->GetIMeshPtr()->GetMesh() == farMesh &&
            planet->GetIRenderPtr()->GetVisibility(0).visibilityStamp == frame) {
            isShared = true;
        }
    }
    if (!isShared) {
        EXPECT_EQ(visible.find(Utf8(farMesh->GetData().GetFileName()) + " ->\n"), std::string::npos) << visible;
    }
    ExpectNoAssertions(reports, "dump");
}

}  // namespace
}  // namespace Zorv::Testing
