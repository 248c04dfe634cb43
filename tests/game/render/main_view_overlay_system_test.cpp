/*
 * Checks the overlays of the main view from their data to the window painter's queue: the mesh
 * points tracked from start-up, the layout record, and the items built over meshes and icons. In
 * the fixture, entities are placed first, Build then makes them visible to camera 0, and the
 * overlays are built directly or queued through RenderOverlays. The settings, the HUD query and
 * the hovered-entity source are global, so each test or the fixture's destructor puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/window/window_painter.h"
#include "game/render/camera_system.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/main_view_overlay_system.h"
#include "game/window/support/hud_icon.h"
#include "support/draw_record.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/render_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Keeps the kinds in slot order, so a test can ask what the last slot holds.
std::vector<int> Kinds(const WindowPainter::LayeredItem& item) {
    std::vector<int> kinds;
    for (const auto& entry : item.entries) kinds.push_back(entry.kind);
    return kinds;
}

// The start-up hands the mesh system its tracked points; meshes loaded after carry them.
TEST(MainViewOverlayTrackedPoints, MeshesLoadedAfterTheSetUpCarryTheTrackedPoints) {
    HeadlessGame game;
    // This must come before the mesh is loaded, since a mesh takes its tracked points from the
    // mesh system while loading.
    SetUpTrackedMeshPoints();
    ASSERT_TRUE(g_MeshSystem->IsTrackingPoints());
    const TrackedMeshPoints& tracked = g_MeshSystem->GetTrackedMeshPoints();
    EXPECT_EQ(tracked.value, 100.0f);
    ASSERT_EQ(tracked.names.Size(), 4);
    const std::u16string expected[4] = {u"Hangar", u"Weapon:0", u"Weapon:1", u"Weapon:2"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::u16string(tracked.names[i].CStr()), expected[i]) << i;

    // The file holds a single point, yet the loaded mesh is expected to carry all four names: the
    // list is what is tracked, not what the mesh contains.
    game.WriteMeshWithPoints("Tracked.mesh", {"Hangar"});
    Mesh* mesh = g_MeshSystem->GetMesh(game.DataPath("Tracked.mesh").c_str(), MeshCreationParams());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetData().GetTrackedPoints().value, 100.0f);
    EXPECT_EQ(mesh->GetData().GetTrackedPoints().names.Size(), 4);
    // Pairs with GetMesh above, so the mesh is not left in use in the shared mesh system.
    g_MeshSystem->ReleaseMesh(mesh);
}

TEST(MainViewOverlayDef, TheLayoutIsReadInItsKeysAndNeverWritten) {
    HeadlessGame game;
    // The icon sizes are all different numbers, so a size read from the wrong key or with width
    // and height swapped gives a mismatch where it is checked.
    game.WriteDataFile("Window/Overlays.window",
                       "TXT\n"
                       "iconSizes\n\tcapitalShip [ 30 , 31 ]\n\tcannonShell [ 1 , 2 ]\n\tfrigate [ 3 , 4 ]\n"
                       "\tsquad [ 5 , 6 ]\n\tmodule [ 7 , 8 ]\n\tspaceMine [ 9 , 10 ]\n\tplanet [ 11 , 12 ]\n"
                       "\tresourceAsteroid [ 13 , 14 ]\n\tstarBase [ 15 , 16 ]\n\tstar [ 17 , 18 ]\n"
                       "\tsolarSystem [ 19 , 20 ]\n\tsolarSystemPlanet [ 21 , 22 ]\n\tfleet [ 23 , 24 ]\n"
                       "planetPlayerThemeOffsetFromCenter 5\nplanetNameOffsetFromTop -12\n"
                       "planetNameFontId \"PlanetNameMainView\"\nmeshBarsMinWidth 40\nmeshBarsMaxWidth 100\n"
                       "capitalShipLevelOffset [ -8 , 3 ]\ntacticalGridLineSpacing 250.000000\n"
                       "iconOverlayDef\n\thomePlanet \"Home\"\n\tartifactPlanet \"\"\n\tresourceAsteroidMetal \"\"\n"
                       "\tresourceAsteroidCrystal \"\"\n\tunspentAbilityPointsAndUnassignedSquads \"\"\n"
                       "\tunspentAbilityPoints \"\"\n\tunassignedSquads \"\"\n\tpartiallyStacked \"\"\n"
                       "\talmostFullyStacked \"\"\n\tfullyStacked \"\"\n\tfleetLeader \"Leader\"\n"
                       "solarSystemIconPlanet \"SolarPlanet\"\n"
                       "solarSystemIconCapitalShip \"SolarCapital\"\nsolarSystemIconFrigate \"SolarFrigate\"\n"
                       "farStarCloudFadeInBeginPerc 0.250000\nfarStarCloudFadeInEndPerc 0.750000\n"
                       "fleetLeaderIconOffset [ 4 , -4 ]\n");
    MainViewOverlaySystemDef def;
    // The recorder is created before the read so that any assert or error raised by a missing or
    // misplaced key is caught.
    ReportRecorder reports;
    game.ReadRecord(game.GetFolder().ReadBytes("Data/Window/Overlays.window"), [&](Archive& a) { def.ReadContents(a); });
    EXPECT_EQ(def.iconSizes.capitalShip, (Size{30, 31}));
    EXPECT_EQ(def.iconSizes.solarSystemPlanet, (Size{21, 22}));
    EXPECT_EQ(def.iconSizes.fleet, (Size{23, 24}));
    EXPECT_EQ(def.planetNameOffsetFromTop, -12);
    // The file gives the font by name, and reading turns that name into a numeric id.
    EXPECT_EQ(def.planetNameFontId, 12);
    EXPECT_EQ(def.meshBarsMaxWidth, 100);
    EXPECT_EQ(def.capitalShipLevelOffset, (Point{-8, 3}));
    EXPECT_EQ(std::u16string(def.solarSystemIconFrigate.GetName()), u"SolarFrigate");
    EXPECT_FLOAT_EQ(def.farStarCloudFadeInEndPerc, 0.75f);
    EXPECT_EQ(std::u16string(def.iconOverlayDef.fleetLeader.GetName()), u"Leader");
    // These checks come before the writers run, because the writers raise asserts of their own.
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_TRUE(reports.Errors().empty());
    EXPECT_EQ(def.fleetLeaderIconOffset, (Point{4, -4}));

    // Both writers refuse.
    const std::string text = game.RecordText([&](Archive& a) {
        // Two calls give exactly two asserts, so the definition's writer refuses without going on
        // to the writer of its icon sizes, which would make a third.
        def.WriteContents(a);
        def.iconSizes.WriteContents(a);
    });
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST(MainViewOverlayDef, MeshBarsAreClampedToTheirWidths) {
    MainViewOverlaySystemDef def;
    def.meshBarsMinWidth = 40;
    def.meshBarsMaxWidth = 100;
    // Values on either bound pass unchanged, and values outside move to the nearer bound: 10
    // becomes 40 and 300 becomes 100.
    for (const auto& [width, clamped] : std::vector<std::pair<int, int>>{{10, 40}, {40, 40}, {70, 70}, {100, 100}, {300, 100}}) {
        EXPECT_EQ(def.ClampMeshBarsWidth(width), clamped) << width;
    }
}

// SetHUDShownQuery is given a plain function, which cannot carry state of its own, so the answer
// is kept at namespace scope. The fixture's destructor sets it back to true for the next test.
bool g_HUDShown = true;
bool HUDShown() { return g_HUDShown; }

// Camera 0 active on the harness's galaxy, 100 units behind the origin looking along +z.
class MainViewOverlaySystemTest : public testing::Test {
protected:
    MainViewOverlaySystemTest() {
        // The camera system is started before its viewport and controller are touched.
        cameras.StartUp(&game.GetGalaxy());
        Direct3D::Viewport viewport;
        viewport.Width = 800;
        viewport.Height = 600;
        viewport.MaxZ = 1.0f;
        cameras.SetViewport(0, viewport);
        // With no vertical angle the eye sits at z = -100, so an entity at z = 50 is 150 units
        // away and one at z = 900 is 1000 away.
        cameras.GetCameraController(0).distanceToTarget = 100.0f;
        cameras.GetCameraController(0).verticalAngle = 0.0f;
        def.meshBarsMinWidth = 40;
        def.meshBarsMaxWidth = 100;
        // Tests change these global settings, so their values are remembered here and restored in
        // the destructor.
        savedShowNames = g_Settings->GetBool(MainViewOverlaySystem::kShowNamesSetting);
        savedOwnerIcons = g_Settings->GetBool(MainViewOverlaySystem::kShowMeshPlayerOwnerIconAlwaysSetting);
    }
    ~MainViewOverlaySystemTest() override {
        // The frame is ended and the cameras shut down in the destructor's body, while the
        // entities they were built from still exist; members are destroyed only afterwards, in
        // reverse order of declaration.
        cameras.EndFrame();
        cameras.ShutDown();
        g_Settings->SetBool(MainViewOverlaySystem::kShowNamesSetting, savedShowNames);
        g_Settings->SetBool(MainViewOverlaySystem::kShowMeshPlayerOwnerIconAlwaysSetting, savedOwnerIcons);
        SetHUDShownQuery(nullptr);
        g_HUDShown = true;
        // Leaves no queued items behind to reach a later test.
        g_WindowPainter->Flush();
    }
    // The returned reference stays valid as more entities are added: each one has its own heap
    // allocation, and growing the vector moves just the pointers. The candidate list holds raw
    // pointers to the same objects, so entities must not be removed before the last Build.
    RenderTestEntity& Add(const Vector3& position) {
        entities.push_back(std::make_unique<RenderTestEntity>());
        entities.back()->PlaceAt(position);
        candidates.push_back(entities.back().get());
        return *entities.back();
    }
    void Build() {
        // The counter is advanced first so that the visibility built next belongs to a new frame
        // and cannot be confused with marks from an earlier one. Entities and their flags should
        // be set before this call.
        ++cameras.GetVisibilitySystem(0).FrameCounter();
        cameras.GetVisibilitySystem(0).BuildFrom(cameras.GetCameraController(0), candidates);
    }

    ScopedFakeTime time;
    HeadlessGame game;
    CameraSystem cameras;
    MainViewOverlaySystemDef def;
    // Holds the address of def, so def is declared before it, and the bar widths that the
    // constructor's body sets later are still seen through the pointer.
    MainViewOverlaySystem overlays{0, &def};
    DrawRecord draws;
    std::vector<std::unique_ptr<RenderTestEntity>> entities;
    VisibilitySystem::EntityList candidates;
    bool savedShowNames = false;
    bool savedOwnerIcons = true;
};

// A slot with nothing to show is still added, so an item's entry count depends on the path that
// built it and not on the entity or the settings.
TEST_F(MainViewOverlaySystemTest, EveryPathAddsTheSameSlots) {
    RenderTestEntity& entity = Add({0.0f, 0.0f, 50.0f});
    RenderTestEntity& planet = Add({10.0f, 0.0f, 50.0f});
    planet.isPlanet = true;
    Build();
    // Emblem (five), bars (six), badge (one) over a mesh; bars, badge, name under an icon.
    WindowPainter::LayeredItem mesh(MainViewOverlaySystem::kMeshOverlayId);
    overlays.BuildMeshOverlay(mesh, &entity, Rectangle{0, 0, 500, 50});
    // Five emblem slots, six bar slots and one badge make 12.
    EXPECT_EQ(mesh.entries.size(), 12);
    std::vector<size_t> iconSlots;
    for (bool namesShown : {false, true}) {
        g_Settings->SetBool(MainViewOverlaySystem::kShowNamesSetting, namesShown);
        for (const Entity* e : {static_cast<const Entity*>(&entity), static_cast<const Entity*>(&planet)}) {
            WindowPainter::LayeredItem icon(MainViewOverlaySystem::kIconOverlayId);
            overlays.BuildIconOverlay(icon, e, Rectangle{100, 100, 132, 132}, 1.0f);
            iconSlots.push_back(static_cast<size_t>(icon.entries.size()));
            // The last slot is the planet's name only while names are shown.
            const bool isName = Kinds(icon).back() == LayerEntryKind::FontText;
            // In the other three combinations the name's slot is present but of another kind.
            EXPECT_EQ(isName, namesShown && e == &planet);
        }
    }
    // Four combinations of setting and entity, each with six bars, one badge and one name slot, so
    // eight entries each.
    EXPECT_EQ(iconSlots, (std::vector<size_t>(4, 8)));
}

TEST_F(MainViewOverlaySystemTest, NothingIsQueuedWhileTheHUDIsHidden) {
    RenderTestEntity& shownMesh = Add({0.0f, 0.0f, 50.0f});
    shownMesh.meshShown = true;
    RenderTestEntity& icon = Add({0.0f, 0.0f, 900.0f});
    icon.hasIcon = icon.iconWanted = true;
    // Wants an icon just as the previous entity does, but is never passed to AddMainViewIcon,
    // which is what marks an icon for this frame.
    RenderTestEntity& unstamped = Add({10.0f, 0.0f, 900.0f});
    unstamped.hasIcon = unstamped.iconWanted = true;
    Build();
    cameras.AddMainViewIcon(0, &icon, Rectangle{10, 10, 42, 42}, 0.5f, 0.0f, 1.0f, 0);
    // Comparing with this count leaves out whatever was queued before RenderOverlays.
    const int before = g_WindowPainter->GetLayeredItemCount();
    g_HUDShown = false;
    // The answer is already false when the query is installed, so the first render finds the HUD
    // hidden.
    SetHUDShownQuery(&HUDShown);
    cameras.RenderOverlays();
    EXPECT_EQ(g_WindowPainter->GetLayeredItemCount(), before);
    // Shown: the mesh's item and the stamped icon's item, not the icon added no icon.
    g_HUDShown = true;
    // Runs in the same frame as the hidden render, so the same visibility and icon mark are used
    // and just the HUD's answer has changed.
    cameras.RenderOverlays();
    EXPECT_EQ(g_WindowPainter->GetLayeredItemCount(), before + 2);
}

// A planet's name shows while the pointer rests on a bottom-bar game-event button that
// focuses on it, as with names shown for all.
TEST_F(MainViewOverlaySystemTest, APlanetNameShowsWhileItsGameEventButtonIsHovered) {
    RenderTestEntity& planet = Add({10.0f, 0.0f, 50.0f});
    planet.isPlanet = true;
    RenderTestEntity& other = Add({20.0f, 0.0f, 50.0f});
    other.isPlanet = true;
    // Names are switched off so that hovering is the one thing left that can show a name.
    g_Settings->SetBool(MainViewOverlaySystem::kShowNamesSetting, false);
    struct Hovered : IHoveredGameEventEntity {
        const Entity* entity = nullptr;
        const Entity* GetHoveredGameEventEntity() const override { return entity; }
    } hovered;
    // With no source registered, nothing counts as hovered.
    EXPECT_FALSE(MainViewOverlaySystem::IsPlanetNameShown(&planet));
    SetHoveredGameEventEntitySource(&hovered);
    hovered.entity = &planet;
    EXPECT_TRUE(MainViewOverlaySystem::IsPlanetNameShown(&planet));
    EXPECT_FALSE(MainViewOverlaySystem::IsPlanetNameShown(&other));
    // A registered source may return null, meaning that no button is hovered; the name is then
    // hidden again.
    hovered.entity = nullptr;
    EXPECT_FALSE(MainViewOverlaySystem::IsPlanetNameShown(&planet));
    // The source is a pointer to a local object, so it must be cleared before this scope ends. The
    // checks above use EXPECT, which carries on after a failure, so this line is still reached.
    SetHoveredGameEventEntitySource(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
