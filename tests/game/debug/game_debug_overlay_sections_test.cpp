// The overlay's sections that show what another part of the game knows: a selected ship's
// weapon state, a selected planet's ship builder, the sub-selected owner's research, the
// pirates' raids under way, the sensor counts of the engine menu's value, the cursor's hot
// spot and the profiler card, seen through the draw record of a pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/debug_menu.h"
#include "engine/debug/profiler_card.h"
#include "engine/window/main_window.h"
#include "engine/window/window_services.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/research/player_research.h"
#include "game/session/game.h"
#include "game/userinput/selection.h"
#include "support/draw_record.h"
#include "support/fake_device.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/prim3d_record.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class GameDebugOverlaySectionsTest : public testing::Test {
protected:
    GameDebugOverlaySectionsTest() {
        EXPECT_TRUE(device.Create(1024, 768));
        game.AddPlayerDefinition();
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.LoadRegistry();
        game.CreateNormalPlayers(2, 0);
    }
    void TearDown() override {
        g_Selection.SelectOnly(nullptr);
        game.ReleaseAll();
    }
    void On(const Char* label, bool on = true) {
        BoolDebugMenuItem* toggle = menu.FindToggle(label);
        ASSERT_NE(toggle, nullptr);
        toggle->value = on;
    }
    std::vector<std::u16string> Texts() const { return draws.Texts(); }
    const DrawRecord::Call* TextCall(const std::u16string& text) const {
        for (const DrawRecord::Call& c : draws.Calls()) {
            if (c.kind == DrawRecord::Kind::Text && c.text == text) return &c;
        }
        return nullptr;
    }
    Entity* OwnedShip() {
        Entity* ship = game.Create("ShipA");
        EXPECT_NE(ship, nullptr);
        if (ship != nullptr) ship->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
        return ship;
    }

    FakeDevice device;
    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay{&menu};
    DrawRecord draws;
    ReportRecorder reports;
};

// The rated and dealt damage per second, the weapon count, each weapon's points per bank and,
// for an attacker, each bank's target count and raw damage per second, at the top left.
TEST_F(GameDebugOverlaySectionsTest, TheWeaponStateListsTheRatesTheWeaponsAndTheBanks) {
    Entity* ship = OwnedShip();
    ASSERT_NE(ship, nullptr);
    IWeaponOwner* weapons = ship->GetIWeaponOwnerPtr();
    ASSERT_NE(weapons, nullptr);
    g_Selection.SelectOnly(ship);
    reports.Clear();
    overlay.Render();
    EXPECT_TRUE(Texts().empty()) << "the section waits for its toggle";

    On(u"Show Weapon State");
    overlay.Render();
    On(u"Show Weapon State", false);
    const std::vector<std::u16string> lines = Texts();
    const size_t count = weapons->GetWeapons().size();
    ASSERT_EQ(lines.size(), 3 + 4 * count + 1 + 4);
    EXPECT_EQ(lines[0].rfind(u"Target DPS: ", 0), 0u);
    EXPECT_NE(lines[0].find(u" True DPS: "), std::u16string::npos);
    EXPECT_EQ(lines[1], u"");
    EXPECT_EQ(lines[2], u"# Weapons: " + std::u16string(1, static_cast<char16_t>(u'0' + count)));
    if (count > 0) {
        EXPECT_EQ(lines[4].rfind(u"Weapon:0 has ", 0), 0u);
        EXPECT_NE(lines[4].find(u" points in Bank:BACK"), std::u16string::npos);
    }
    EXPECT_EQ(lines[3 + 4 * count], u"");
    EXPECT_EQ(lines[4 + 4 * count].rfind(u"FRONT      TargetCount:0  DPS:", 0), 0u);
    EXPECT_EQ(lines[7 + 4 * count].rfind(u"RIGHT      TargetCount:0  DPS:", 0), 0u);
    EXPECT_EQ(TextCall(lines[0])->area.left, 5);
    EXPECT_EQ(TextCall(lines[0])->area.top, 5);
    EXPECT_TRUE(reports.Asserts().empty());
}

// A planet's builder lists its requests and, per player, its capital-ship and frigate
// factories; a ship has no builder and shows nothing.
TEST_F(GameDebugOverlaySectionsTest, AShipBuilderShowsItsRequestsAndFactoriesPerPlayer) {
    Entity* planet = game.Create("PlanetA");
    Entity* ship = OwnedShip();
    ASSERT_NE(planet, nullptr);
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(planet->GetIShipBuilderPtr(), nullptr);
    On(u"Show IShipBuilder Info");
    g_Selection.SelectOnly(ship);
    overlay.Render();
    EXPECT_TRUE(Texts().empty());

    g_Selection.SelectOnly(planet);
    draws.Clear();
    overlay.Render();
    On(u"Show IShipBuilder Info", false);
    const std::vector<std::u16string> lines = Texts();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], u"numRequests:0");
    EXPECT_EQ(lines[1], u"p0 CF: 0   FF: 0");
    EXPECT_EQ(TextCall(lines[0])->area.top, 5);
}

// Per field its lab counts, then the queued subjects; at the bottom left, for the owner of
// the sub-selected entity only.
TEST_F(GameDebugOverlaySectionsTest, TheResearchLinesAreTheSubSelectedOwnersLabsAtTheBottomLeft) {
    Entity* ship = OwnedShip();
    ASSERT_NE(ship, nullptr);
    IPlayer& owner = game.NormalPlayer(0);
    owner.GetResearch().fieldInfos[ResearchField::Defense].builtModuleCount = 2;
    owner.GetResearch().fieldInfos[ResearchField::Defense].builtAndQueuedModuleCount = 3;
    On(u"Show Research");
    overlay.Render();
    EXPECT_TRUE(Texts().empty()) << "nothing is sub-selected";

    g_Selection.SelectOnly(ship);
    draws.Clear();
    overlay.Render();
    On(u"Show Research", false);
    const std::vector<std::u16string> lines = Texts();
    ASSERT_EQ(lines.size(), static_cast<size_t>(ResearchField::Count));
    EXPECT_EQ(lines[0], u"Combat Labs: C:0 C+Q:0");
    EXPECT_EQ(lines[1], u"Defense Labs: C:2 C+Q:3");
    EXPECT_EQ(lines[ResearchField::Count - 1], u"ResearchUnlock Labs: C:0 C+Q:0");
    const DrawRecord::Call* first = TextCall(lines[0]);
    const DrawRecord::Call* last = TextCall(lines.back());
    EXPECT_EQ(first->area.left, 10);
    EXPECT_EQ(last->area.bottom, 768 - 10);
}

// The pirates' line counts the raids under way; the sensor counts follow the engine menu's
// value and stand at the top right.
TEST_F(GameDebugOverlaySectionsTest, ThePiratesCountTheirRaidsAndTheSensorCountsFollowTheEngineValue) {
    Entity* mission = OwnedShip();
    ASSERT_NE(mission, nullptr);
    ASSERT_NE(g_Game, nullptr);
    GalaxyEntityList& raids = g_Game->GetGalaxy().m_pirateRaidSystem.currentRaidMissions;
    raids.PushBack(mission);
    On(u"Show Pirates");
    overlay.Render();
    On(u"Show Pirates", false);
    raids.Clear();
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"CurrentRaidCount : 1"}));

    draws.Clear();
    g_DebugMenu->GetItemInfo(DebugMenu::ShowSensorSystemStatus).value.SetBool(true);
    overlay.Render();
    g_DebugMenu->GetItemInfo(DebugMenu::ShowSensorSystemStatus).value.SetBool(false);
    const std::vector<std::u16string> lines = Texts();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind(u"# PotVis: ", 0), 0u);
    EXPECT_EQ(lines[1], u"# Meshes: 0");
    EXPECT_EQ(lines[2], u"# Icons: 0");
    EXPECT_EQ(TextCall(lines[0])->area.top, 10);
    EXPECT_LT(TextCall(lines[0])->area.left, 1024 - 10);
}

// A red pixel at the cursor; the profiler card joins the main window once however many passes
// see the toggle on, and leaves it once the toggle goes off.
TEST_F(GameDebugOverlaySectionsTest, TheHotSpotIsOnePixelAndTheProfilerCardFollowsItsToggle) {
    On(u"Show Cursor HotSpot");
    overlay.Render();
    On(u"Show Cursor HotSpot", false);
    const Point cursor = WindowServices::GetCursorPosition();
    int pixels = 0;
    for (const DrawRecord::Call& c : draws.Calls()) {
        if (c.kind != DrawRecord::Kind::FilledRectangle) continue;
        ++pixels;
        EXPECT_EQ(c.area.left, cursor.x);
        EXPECT_EQ(c.area.top, cursor.y);
        EXPECT_EQ(c.area.right, cursor.x + 1);
        EXPECT_EQ(c.area.bottom, cursor.y + 1);
        EXPECT_EQ(c.colour, Color(NamedColor::Red, 1.0f));
    }
    EXPECT_EQ(pixels, 1);

    ProfilerCard* card = g_Core->GetProfilerCard();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(g_MainWindow, nullptr);
    const auto childCount = [card] {
        int n = 0;
        for (const Window* child : g_MainWindow->GetChildren()) n += child == card ? 1 : 0;
        return n;
    };
    EXPECT_FALSE(card->IsVisible());
    On(u"Show Profiler");
    overlay.Render();
    overlay.Render();
    EXPECT_TRUE(card->IsVisible());
    EXPECT_EQ(card->GetParent(), g_MainWindow);
    EXPECT_EQ(childCount(), 1);
    On(u"Show Profiler", false);
    overlay.Render();
    EXPECT_FALSE(card->IsVisible());
    EXPECT_EQ(card->GetParent(), nullptr);
    EXPECT_EQ(childCount(), 0);
}

// "Show Spatial Grid" draws the grid of each selected orbit body drawn in this frame; other
// selected entities draw none.
TEST(GameDebugOverlayGrid, TheSpatialGridIsDrawnForASelectedOrbitBodyOnly) {
    HeadlessGame game;
    FakeRenderScene scene;
    MotionParts bodyParts;
    bodyParts.orbitBody = bodyParts.planet = bodyParts.render = true;
    MotionTestEntity body(1, bodyParts);
    MotionParts shipParts;
    shipParts.render = true;
    MotionTestEntity ship(2, shipParts);
    body.MarkVisible(0);
    ship.MarkVisible(0);
    Galaxy::EntityList onlyShip;
    onlyShip.PushBack(&ship);
    Galaxy::EntityList both;
    both.PushBack(&ship);
    both.PushBack(&body);
    ReportRecorder reports;
    {
        Prim3DRecord record;
        GameDebug::DrawSelectedEntities(both, GalaxyPosition());
        EXPECT_TRUE(record.batches.empty()) << "the toggle is off";
    }
    GetShowSpatialGridToggle().value = true;
    {
        Prim3DRecord record;
        GameDebug::DrawSelectedEntities(onlyShip, GalaxyPosition());
        EXPECT_TRUE(record.batches.empty());
    }
    Prim3DRecord record;
    GameDebug::DrawSelectedEntities(both, GalaxyPosition());
    GetShowSpatialGridToggle().value = false;
    ASSERT_EQ(record.batches.size(), 1u);
    EXPECT_EQ(record.batches[0].lines.size(), 400u) << "four sides of each of the 100 cells";
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
