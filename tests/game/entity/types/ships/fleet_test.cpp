// The fleet entity: its parts, the icon a new fleet takes (the owner's next fleet icon index,
// or the icon of the fleet its leader led before), the race's fleet icon it shows, and its
// saved record with the keys gated by save version and the sync-error snapshot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/window/window_painter.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/player/hud_color.h"
#include "game/render/main_view_overlay_def.h"
#include "game/entity/types/ships/fleet.h"
#include "game/entity/types/ships/formation.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/galaxy/empire_window_refresh.h"
#include "support/fake_render_scene.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;

MotionParts ShipParts() {
    MotionParts parts;
    parts.fleetMember = parts.playerOwned = parts.capitalShip = parts.render = true;
    return parts;
}

// Gives each test three ships owned by player 0, a list of them in order, and a record of the
// fleets made through NewFleet so that they can be emptied at the end.
class FleetEntityTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("FleetA", "Fleet.entity");
        game.AddSampleDefinition("FormationA", "FormationDefault.entity");
        game.AddSampleDefinition("PipCloudFriendlyShips", "PipCloud.entity");
    }
    void SetUp() override {
        // The base set-up has to come first, since the player, its race definition and the galaxy
        // used below come from it.
        LargeShipTest::SetUp();
        // The sample race has three fleet icons; these games give it a fourth.
        auto& icons = const_cast<IPlayerDef*>(Player(0).GetPlayerDef())->hudSkinData.fleetIcons;
        while (icons.Size() < 4) icons.Add(BrushRef(u"FleetIconExtra"));
        for (int i = 0; i < 3; ++i) {
            auto& ship = *ships.emplace_back(std::make_unique<MotionTestEntity>(700 + i, ShipParts()));
            ship.SetGalaxy(&game.GetGalaxy());
            ship.playerOwnerIndex = 0;
            list.PushBack(&ship);
        }
    }
    void TearDown() override {
        // The ships belong to this fixture and not to the game, so the fleets let go of them while
        // both sides still exist. Some fleets never got ships or were emptied by their test, so
        // RemoveAllShips has to accept an empty fleet.
        for (Fleet* fleet : fleets) fleet->RemoveAllShips(false);
        game.ReleaseAll();
        LargeShipTest::TearDown();
    }
    // Tests make their fleets here and not with game.Create directly, because only fleets recorded
    // in the vector are emptied at tear-down.
    Fleet* NewFleet() {
        auto* fleet = static_cast<Fleet*>(game.Create("FleetA"));
        fleets.push_back(fleet);
        return fleet;
    }

    // Owns the ships, while the list and the fleets hold plain pointers to them. Each ship is
    // allocated on its own, so its address stays valid when a test adds another and the vector
    // grows.
    std::vector<std::unique_ptr<MotionTestEntity>> ships;
    Galaxy::EntityList list;
    std::vector<Fleet*> fleets;
};

TEST_F(FleetEntityTest, ANewFleetTakesTheNextIconAndAReformedOneKeepsItsLeadersIcon) {
    Fleet* fleet = NewFleet();
    Entity* entity = fleet;
    EXPECT_NE(entity->GetIFleetPtr(), nullptr);
    EXPECT_NE(entity->GetIEmpireWindowPtr(), nullptr);
    EXPECT_NE(entity->GetIPipCloudContainerPtr(), nullptr);
    EXPECT_EQ(entity->GetIFleetMemberPtr(), nullptr);
    EXPECT_EQ(fleet->cohesionRange, CohesionRange::Far);

    // The index is advanced first and then taken: 5 becomes 6, and the fleet gets 6. The stored
    // index does not wrap; only the lookup does, so with four race icons 6 % 4 = 2 selects
    // icons[2] below.
    Player(0).nextFleetIconIndex = 5;
    fleet->rows[0].areChildrenVisible = true;
    fleet->SetShips(ships[0].get(), list, true);
    EXPECT_FALSE(fleet->rows[0].areChildrenVisible) << "a fleet with a new icon starts closed";
    // Opened again after the new icon closed it, so that the re-formed fleet below has an open
    // state to take over.
    fleet->rows[0].areChildrenVisible = true;
    EXPECT_EQ(fleet->GetLeader(), ships[0].get());
    EXPECT_EQ(fleet->iconIndex, 6);
    EXPECT_EQ(Player(0).nextFleetIconIndex, 6);
    const auto& icons = Player(0).GetPlayerDef()->hudSkinData.fleetIcons;
    ASSERT_NE(fleet->GetFleetIcon(), nullptr);
    EXPECT_EQ(fleet->GetFleetIcon(), &icons[2]);

    // Re-formed round the same leader: the icon and the open state stay, no index is used.
    Fleet* reformed = NewFleet();
    reformed->SetShips(ships[0].get(), list, true);
    EXPECT_EQ(reformed->iconIndex, 6);
    EXPECT_TRUE(reformed->rows[0].areChildrenVisible);
    EXPECT_EQ(Player(0).nextFleetIconIndex, 6);
    // A fleet not shown to the user takes no index.
    Galaxy::EntityList one;
    // This ship is a member of the re-formed fleet but does not lead it, so there is no earlier
    // icon to keep. The unchanged index of 6 therefore comes from the false argument.
    one.PushBack(ships[2].get());
    Fleet* hidden = NewFleet();
    hidden->SetShips(ships[2].get(), one, false);
    EXPECT_EQ(Player(0).nextFleetIconIndex, 6);
    EXPECT_FALSE(hidden->hasUserInterface);
}

TEST_F(FleetEntityTest, NoIconWithoutALeadersOwnerOrWithoutRaceIcons) {
    Fleet* fleet = NewFleet();
    EXPECT_EQ(fleet->GetFleetIcon(), nullptr);  // no leader
    fleet->SetShips(ships[0].get(), list, true);
    ASSERT_NE(fleet->GetFleetIcon(), nullptr);
    // An owner index of -1 means no player, so there is no race whose icons could be shown, even
    // though the fleet still has its leader and its icon index.
    ships[0]->playerOwnerIndex = -1;
    EXPECT_EQ(fleet->GetFleetIcon(), nullptr);
    ships[0]->playerOwnerIndex = 0;
    auto& icons = const_cast<IPlayerDef*>(Player(0).GetPlayerDef())->hudSkinData.fleetIcons;
    // The list is part of the player's definition, so it is copied, emptied in place and put back.
    // An empty list has to be caught before the icon index is wrapped, since a remainder by a size
    // of zero is undefined.
    const auto kept = icons;
    icons.Clear();
    EXPECT_EQ(fleet->GetFleetIcon(), nullptr);
    icons = kept;
}

TEST_F(FleetEntityTest, TheRecordRoundTripsAndOldSavesKeepTheirDefaults) {
    Fleet* fleet = NewFleet();
    // The values differ from those a new fleet starts with, such as Far, true and -1, so a field
    // lost in writing or reading shows up.
    fleet->iconIndex = 3;
    fleet->cohesionRange = CohesionRange::Near;
    fleet->hasUserInterface = false;
    fleet->minorFactionPlayerIndex = 4;
    fleet->playerOwnerIndex = 1;
    fleet->rows[0].areChildrenVisible = true;
    const std::string text = game.RecordText([&](Archive& a) { fleet->Write(a); });
    // Searching backwards from position 0 can match only at the very start, so this fixes the
    // first keys and their order.
    EXPECT_EQ(text.rfind("areChildrenVisible TRUE\nships 0\nleader\n\tentityID -1\npipCloudContainer\n", 0), 0u);
    EXPECT_NE(text.find("iconIndex 3\ncohesionRange \"Near\"\nhasUserInterface FALSE\nminorFactionPlayerIndex 4\n"
                        "playerIndex 1\n"),
              std::string::npos);
    Fleet* second = NewFleet();
    Fleet* third = NewFleet();
    ReportRecorder reports;
    EXPECT_TRUE(game.RecordRoundTrips(*fleet, *second, *third));
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(third->iconIndex, 3);
    EXPECT_FALSE(third->hasUserInterface);

    // Cuts the first occurrence of a line out of the record. The line has to be there: erase
    // throws std::out_of_range when find returns npos.
    auto without = [](std::string s, const std::string& line) {
        s.erase(s.find(line), line.size());
        return s;
    };
    const std::string header = "TXT2\nVyreArchiveVersion 194\n";
    Fleet* old = NewFleet();
    // Version 39 has neither key and version 40 has only hasUserInterface. The version is a global
    // that Read depends on, so it is set before each read. The fleet written had false and 4, so
    // the true and -1 expected of the old one can only be its own defaults.
    g_SaveGameVersion = 39;
    game.ReadRecord(header + without(without(text, "hasUserInterface FALSE\n"), "minorFactionPlayerIndex 4\n"),
                    [&](Archive& a) { old->Read(a); });
    g_SaveGameVersion = 40;
    Fleet* newer = NewFleet();
    game.ReadRecord(header + without(text, "minorFactionPlayerIndex 4\n"), [&](Archive& a) { newer->Read(a); });
    g_SaveGameVersion = -1;
    EXPECT_TRUE(old->hasUserInterface);
    EXPECT_EQ(old->minorFactionPlayerIndex, -1);
    EXPECT_EQ(old->iconIndex, 3);
    EXPECT_FALSE(newer->hasUserInterface);
    EXPECT_EQ(newer->minorFactionPlayerIndex, -1);

    // The open state of the row belongs to the user interface, so its key is left out although the
    // fleet's row is open. The flag is global and has to be true again for later records.
    g_ArchiveUserInterfaceState = false;
    const std::string snapshot = game.RecordText([&](Archive& a) { fleet->Write(a); });
    g_ArchiveUserInterfaceState = true;
    EXPECT_EQ(snapshot.find("areChildrenVisible"), std::string::npos);
}

TEST_F(FleetEntityTest, AFormationAnswersOnlyItsArchiveAndFormationPartsAndSavesItsShips) {
    auto* formation = static_cast<Formation*>(game.Create("FormationA"));
    Entity* entity = formation;
    EXPECT_NE(entity->GetIFormationPtr(), nullptr);
    EXPECT_NE(entity->GetIArchivePtr(), nullptr);
    EXPECT_EQ(entity->GetIFleetPtr(), nullptr);
    EXPECT_EQ(entity->GetIPlayerOwnedPtr(), nullptr);
    const std::string text = game.RecordText([&](Archive& a) { formation->Write(a); });
    // Unlike a fleet's record, a formation's starts with its ships, with no open state before
    // them.
    EXPECT_EQ(text.rfind("ships 0\nleader", 0), 0u);
    auto* copy = static_cast<Formation*>(game.Create("FormationA"));
    auto* again = static_cast<Formation*>(game.Create("FormationA"));
    ReportRecorder reports;
    EXPECT_TRUE(game.RecordRoundTrips(*formation, *copy, *again));
    EXPECT_TRUE(reports.IsEmpty());
}

// Stands for the heads-up display's empire window.
class CountingEmpireWindowRefresh : public IEmpireWindowRefresh {
public:
    // Installs itself as the global receiver and puts the previous one back when destroyed, so it
    // should live as a local variable around the calls it counts.
    CountingEmpireWindowRefresh() : previous(GetEmpireWindowRefresh()) { SetEmpireWindowRefresh(this); }
    ~CountingEmpireWindowRefresh() { SetEmpireWindowRefresh(previous); }
    void MarkAllEmpireWindowEntriesForRefresh() override { ++marks; }
    int marks = 0;

private:
    IEmpireWindowRefresh* previous;
};

TEST_F(FleetEntityTest, ALoadedFleetShownToTheUserFillsItsPipCloudsAgainAndTheEmpireWindowRefreshes) {
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    Fleet* shown = NewFleet();
    shown->SetShips(ships[0].get(), list, true);
    IPipCloud* cloud = shown->GetPipCloudContainer().GetIPipCloud(PipCloudType::FriendlyShips);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->entities.Size(), 3);
    // A fleet of the computer player's has clouds that nothing fills.
    Fleet* hidden = NewFleet();
    // The clouds are created by hand so that a cloud is there to fill; staying empty after the
    // load then shows that the fleet was passed over.
    hidden->GetPipCloudContainer().CreatePipClouds(game.GetGalaxy(), nullptr);
    game.ProcessCreated();
    // A ship of its own, because taking one of the three would change the shown fleet's members
    // and the count of 3 expected below.
    auto& extra = *ships.emplace_back(std::make_unique<MotionTestEntity>(710, ShipParts()));
    extra.SetGalaxy(&game.GetGalaxy());
    extra.playerOwnerIndex = 0;
    Galaxy::EntityList one;
    one.PushBack(&extra);
    hidden->SetShips(&extra, one, false);
    ASSERT_TRUE(hidden->GetPipCloudContainer().IsEmpty());

    // The saved game keeps the clouds but not their entities.
    cloud->ClearEntities();
    ASSERT_TRUE(shown->GetPipCloudContainer().IsEmpty());
    // Installed only now, so that marks from setting up the fleets are not counted and the single
    // mark below comes from the load.
    CountingEmpireWindowRefresh refresh;
    ReportRecorder reports;
    game.GetGalaxy().OnSavedGameLoaded();
    EXPECT_EQ(cloud->entities.Size(), 3);
    // Together with the size of 3, finding each ship shows that the cloud holds exactly the
    // fleet's ships, with none entered twice.
    for (Entity* ship : list) EXPECT_NE(cloud->entities.Find(ship), cloud->entities.End());
    EXPECT_TRUE(hidden->GetPipCloudContainer().IsEmpty());
    EXPECT_EQ(refresh.marks, 1);
    EXPECT_TRUE(reports.Asserts().empty());
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

// The main view shows a fleet's icon beside its leader: for the local player's fleets (every
// fleet with all entities visible) whose leader the camera sees this frame, moved by the
// overlay's leader offset, and paints it on its layer in the HUD's normal colour.
TEST_F(FleetEntityTest, TheFleetIconIsPlacedBesideAVisibleLeaderOfTheLocalPlayer) {
    Testing::FakeRenderScene scene;
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    Fleet* fleet = NewFleet();
    fleet->SetShips(ships[0].get(), list, true);
    ASSERT_NE(fleet->GetIMainViewIconPtr(), nullptr);
    const MainViewOverlaySystemDef kept = g_MainViewOverlaySystemDef;
    g_MainViewOverlaySystemDef.fleetLeaderIconOffset = Point{12, -8};
    g_MainViewOverlaySystemDef.iconSizes.fleet = Size{10, 10};
    MotionTestEntity& leader = *ships[0];
    RenderVisibility& seen = leader.IRender::GetVisibility(0);
    // The projected point has to be set before UpdateScreenInfo, which takes the leader's place on
    // the screen from the scene.
    scene.projectedPoint = Point{100, 200};
    seen.UpdateScreenInfo();

    // Not seen by the camera this frame: nothing.
    fleet->AddIconToCamera(0, Point{0, 0}, 0.0f);
    EXPECT_TRUE(scene.icons.empty());
    // A leader counts as seen when its stamp equals the scene's frame stamp, so this alone makes
    // the same call add an icon.
    seen.visibilityStamp = scene.frameStamp;
    fleet->AddIconToCamera(0, Point{0, 0}, 0.0f);
    ASSERT_EQ(scene.icons.size(), 1u);
    EXPECT_EQ(scene.icons[0].entity, fleet);
    // The leader at (100, 200) plus the offset (12, -8) gives the centre (112, 192), and half of
    // the 10 by 10 size on each side gives 107 to 117 and 187 to 197.
    EXPECT_EQ(scene.icons[0].area, (Rectangle{107, 187, 117, 197}));
    EXPECT_FLOAT_EQ(scene.icons[0].iconValue, 1.0f) << "a fleet icon does not fade";

    // Another player's fleet shows only while all entities are visible.
    for (auto& ship : ships) ship->playerOwnerIndex = 1;
    // The scene collects icons across calls, so it is emptied first. The leader still carries this
    // frame's stamp, which leaves its new owner as the only reason for no icon.
    scene.icons.clear();
    fleet->AddIconToCamera(0, Point{0, 0}, 0.0f);
    EXPECT_TRUE(scene.icons.empty());
    GetAllEntitiesVisibleToggle().value = true;
    fleet->AddIconToCamera(0, Point{0, 0}, 0.0f);
    GetAllEntitiesVisibleToggle().value = false;
    EXPECT_EQ(scene.icons.size(), 1u);
    g_MainViewOverlaySystemDef = kept;

    HUDColor colours;
    colours.normal = Color(0.5f, 0.25f, 1.0f, 0.8f);
    HUDColor* keptColours = g_HUDColor;
    // The global points at a local object from here on, so it is put back right after the
    // painting.
    g_HUDColor = &colours;
    for (auto& ship : ships) ship->playerOwnerIndex = 0;
    // The key starts at -1, so the 29 expected below has to be set by PaintIcon.
    WindowPainter::LayeredItem item(-1);
    fleet->PaintIcon(item, Rectangle{0, 0, 10, 10}, 0.0f, 0.0f, 0.5f, 0);
    g_HUDColor = keptColours;
    EXPECT_EQ(item.key, 29);
    ASSERT_EQ(item.entries.Size(), 1);
    ASSERT_NE(g_WindowPainter, nullptr);
    // The layered item stores only an index; the brush and its colour are kept by the window
    // painter.
    const WindowPainter::BrushInfo& brush = g_WindowPainter->GetBrushInfo(item.entries[0].index);
    EXPECT_FLOAT_EQ(brush.colour.r, 0.5f);
    // The opacity of 0.5 passed to PaintIcon scales only the alpha, 0.8 * 0.5 = 0.4, while red
    // stays at 0.5.
    EXPECT_FLOAT_EQ(brush.colour.a, 0.4f);
    EXPECT_EQ(brush.brush, fleet->GetIcon());
    fleet->RemoveAllShips(false);
}

}  // namespace
}  // namespace Zorv
