// Pip clouds: the segment brushes read from the brush layout file, the classification of
// entities into the four clouds of an owner, the main-view segment bar with its owner split,
// and the empire-window pip grid with its layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/window/window.h"
#include "engine/window/window_painter.h"
#include "game/session/game_watched_files.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/pip_cloud_brushes.h"
#include "game/player/player_system.h"
#include "game/player/hud_color.h"
#include "support/archive_files.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// The sink is set from a plain function address, which can carry no state, so the captured lines
// go to a global. It outlives a test, so a test that counts lines clears it first.
std::vector<std::u16string> g_ReloadLines;
void CaptureReloadLine(const Char* text) { g_ReloadLines.push_back(text); }

// Fills in the layout and the offsets but leaves info.brushes alone: the archive tests expect
// loading to make the brushes, while the drawing tests size them by hand. Offsets step by 7 with
// cells 6 wide, so a count of 3 gives (0, 1), (7, 1) and (14, 1), one pixel apart.
void FillBrushInfo(PipCloudBrushInfo& info, int count) {
    info.segmentCount = count;
    info.segmentLayout.textureName = u"PipSegments.dds";
    info.segmentLayout.startTopLeft = {0, 0};
    info.segmentLayout.width = 6;
    info.segmentLayout.height = 4;
    info.segmentLayout.rowItemCount = 8;
    info.segmentLayout.horizontalStride = 6;
    info.segmentLayout.verticalStride = 4;
    info.segmentOffsets.clear();
    for (int i = 0; i < count; ++i) info.segmentOffsets.push_back(Point{7 * i, 1});
}

class PipCloudBrushes : public Testing::HeadlessGameTest {
protected:
    // The brush table is reached through a global and would carry one test's segments into the
    // next. Unloading alone is not relied on: counts, brushes and offsets are also reset by hand
    // for each type, and the message sink is detached.
    void TearDown() override {
        UnloadPipCloudBrushes();
        for (PipCloudBrushInfo& info : *g_PipCloudBrushes) {
            info.segmentCount = 0;
            info.brushes.clear();
            info.segmentOffsets.clear();
        }
        SetGameReloadMessageSink(nullptr);
    }
    std::u16string LayoutPath() const { return game.DataPath("Window/PipCloudBrush.brushlayout"); }
};

TEST_F(PipCloudBrushes, TheThreeDrawnTypesLoadAndAPlanetsObjectIsIgnored) {
    // The same path is written first as text and then as binary, so both formats pass through the
    // same load and the same checks.
    for (ArchiveType type : {ArchiveType::Text, ArchiveType::Binary}) {
        game.GetFolder().MakeFolder("Data/Window");
        ASSERT_TRUE(Testing::WriteArchiveFile(LayoutPath(), type, [](Archive& a) {
            const char16_t* names[] = {u"pipCloud(Modules)", u"pipCloud(FriendlyShips)", u"pipCloud(EnemyShips)",
                                       u"pipCloud(Planets)"};
            for (int i = 0; i < 4; ++i) {
                PipCloudBrushInfo info;
                // Each object gets its own count, 2 for Modules up to 5 for Planets, so an object
                // loaded into the wrong slot shows up as a wrong number.
                FillBrushInfo(info, i + 2);
                a.WriteObject(names[i], info);
            }
        }));
        LoadPipCloudBrushes();
        // The file does hold a Planets object with 5 segments, so a count of 0 shows that loading
        // skipped it.
        EXPECT_EQ((*g_PipCloudBrushes)[PipCloudType::Planets].segmentCount, 0);
        // Starts at 1 to pass over Planets. Type t was written with t + 1 segments: Modules is 1
        // and has 2, EnemyShips is 3 and has 4.
        for (int t = 1; t < PipCloudType::Count; ++t) {
            const PipCloudBrushInfo& info = (*g_PipCloudBrushes)[t];
            ASSERT_EQ(info.segmentCount, t + 1) << t;
            ASSERT_EQ(info.brushes.size(), static_cast<size_t>(t + 1));
            ASSERT_EQ(info.segmentOffsets.size(), static_cast<size_t>(t + 1));
            // The last index equals t, so for EnemyShips the fourth offset is at 7 * 3 = 21.
            EXPECT_EQ(info.segmentOffsets.back().x, 7 * t);
            // The layout cuts the cells row by row.
            EXPECT_EQ(info.brushes[1].states[0].pixelBox, (Rectangle{6, 0, 12, 4}));
        }
        UnloadPipCloudBrushes();
    }
}

TEST_F(PipCloudBrushes, WritingGivesExactlyTheOffsetsAndAHostileCountReadsNothing) {
    PipCloudBrushInfo info;
    FillBrushInfo(info, 3);
    const std::string text = game.RecordText([&](Archive& a) { info.WriteContents(a); });
    size_t offsets = 0;
    // Counts the name by searching again from one character past the last hit. Three offsets must
    // give three hits, with no spare entry written.
    for (size_t at = text.find("segmentOffset"); at != std::string::npos; at = text.find("segmentOffset", at + 1)) {
        ++offsets;
    }
    EXPECT_EQ(offsets, 3u);
    // The text carries the layout from which cells are cut, and no pixel box of a single cell.
    EXPECT_EQ(text.find("pixelBox"), std::string::npos);

    // A count far beyond what the file holds is refused before anything is made.
    Testing::ReportRecorder reports;
    game.GetFolder().MakeFolder("Data/Window");
    // The file holds this one number and nothing after it, so no offsets can back up the claimed
    // count.
    ASSERT_TRUE(Testing::WriteArchiveFile(LayoutPath(), ArchiveType::Binary, [](Archive& a) {
        a.WriteInt(u"segmentCount", 100000000);
    }));
    // Reads into a local record, not through LoadPipCloudBrushes, so the global table is not
    // touched. The refused count must not stay in segmentCount either, since a loop running up to
    // it would index empty vectors.
    PipCloudBrushInfo hostile;
    game.ReadRecord(game.GetFolder().ReadBytes("Data/Window/PipCloudBrush.brushlayout"), [&](Archive& a) { hostile.ReadContents(a); });
    EXPECT_EQ(hostile.segmentCount, 0);
    EXPECT_TRUE(hostile.brushes.empty());
}

TEST_F(PipCloudBrushes, AChangedFileIsReloadedWithItsChatLine) {
    g_ReloadLines.clear();
    SetGameReloadMessageSink(&CaptureReloadLine);
    game.GetFolder().MakeFolder("Data/Window");
    ASSERT_TRUE(Testing::WriteArchiveFile(LayoutPath(), ArchiveType::Text, [](Archive& a) {
        for (const char16_t* name : {u"pipCloud(Modules)", u"pipCloud(FriendlyShips)", u"pipCloud(EnemyShips)"}) {
            PipCloudBrushInfo info;
            FillBrushInfo(info, 1);
            a.WriteObject(name, info);
        }
    }));
    // The callback is called directly, so the test does not wait for a real change on disk. The
    // file record supplies the path that ends up in the message.
    PipCloudBrushesChangedCallback callback;
    WatchedFiles::WatchedFileInfo file(LayoutPath().c_str(), &callback);
    callback.OnFileChanged(file);
    EXPECT_EQ((*g_PipCloudBrushes)[PipCloudType::EnemyShips].segmentCount, 1);
    // One line for the whole file, although three types were loaded from it.
    ASSERT_EQ(g_ReloadLines.size(), 1u);
    EXPECT_EQ(g_ReloadLines[0], u"PipCloudBrushes Reloaded: " + LayoutPath());
}

// An entity that may be selected, for the clouds' colours.
class Pip : public Entity, public IPlayerOwned, public IUserInterface {
public:
    // An owner of -1 stands for no player. The index is a member of the IPlayerOwned base, so it
    // can only be assigned in the body, after that base is built.
    explicit Pip(int owner) : IPlayerOwned(this) { playerOwnerIndex = owner; }
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(UserInterface, IUserInterface)
};

// Gives each test a real cloud entity with a hand-filled Modules brush table, so no layout file is
// needed. The table, the HUD colours and the settings are shared globals: what SetUp or a test
// changes there, TearDown must put back.
class PipCloudDrawing : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        // Turns the sample FriendlyShips cloud into a Modules cloud whose bar is full at 10
        // entities instead of 20. The segment counts expected in the bar tests depend on that 10.
        game.AddSampleDefinition("PipCloudModules", "PipCloud.entity", {{"\"FriendlyShips\"", "\"Modules\""},
                                                                      {"mainViewIconMaxEntityCount 20",
                                                                       "mainViewIconMaxEntityCount 10"}});
        // The definition has to be added before the registry loads, and the registry has to be
        // loaded before Create can find it by name.
        game.LoadRegistry();
        cloudEntity = game.Create("PipCloudModules");
        cloud = cloudEntity->GetIPipCloudPtr();
        ASSERT_NE(cloud, nullptr);
        PipCloudBrushInfo& info = (*g_PipCloudBrushes)[PipCloudType::Modules];
        FillBrushInfo(info, 4);
        // Nothing is loaded here, so the brushes must be sized to match segmentCount by hand. The
        // 6 by 4 pixel box later gives the drawn size of a segment.
        info.brushes.resize(4);
        for (int i = 0; i < 4; ++i) info.brushes[static_cast<size_t>(i)].states[0].pixelBox = Rectangle{0, 0, 6, 4};
        savedNormal = g_HUDColor->normal;
        savedNPC = g_HUDColor->playerColorNPC;
        // Pure red for selected pips and pure blue for unowned ones let a test tell from one
        // colour which share a segment belongs to.
        g_HUDColor->normal = Color{1.0f, 0.0f, 0.0f, 1.0f};
        g_HUDColor->playerColorNPC = Color{0.0f, 0.0f, 1.0f, 1.0f};
        wasSetup = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
    }
    void TearDown() override {
        // The cloud holds raw pointers to the pips that the fixture owns, so the list is emptied
        // before the fixture is destroyed and the pips go with it.
        cloud->entities.Clear();
        PipCloudBrushInfo& info = (*g_PipCloudBrushes)[PipCloudType::Modules];
        info.segmentCount = 0;
        info.brushes.clear();
        info.segmentOffsets.clear();
        g_HUDColor->normal = savedNormal;
        g_HUDColor->playerColorNPC = savedNPC;
        // The grid test raises the UI scale to 1.5; left like that, it would change pixel results
        // in later tests.
        g_Settings->SetFloat(Window::kUIScaleSetting, 1.0f);
        g_Settings->SetIsSetup(wasSetup);
    }
    // Replaces the cloud's content with selected pips first and unselected ones after them. All
    // have owner -1, so selection alone splits them: Fill(3, 3) selects indices 0 to 2 and leaves
    // 3 to 5 unowned.
    void Fill(int selected, int unowned) {
        pips.clear();
        cloud->entities.Clear();
        for (int i = 0; i < selected + unowned; ++i) pips.push_back(std::make_unique<Pip>(-1));
        for (int i = 0; i < selected + unowned; ++i) {
            pips[static_cast<size_t>(i)]->m_IsSelected = i < selected;
            cloud->entities.PushBack(pips[static_cast<size_t>(i)].get());
        }
    }
    // The brush entries of the item after its overlay, and how many end markers follow.
    std::vector<WindowPainter::BrushInfo> Segments(const WindowPainter::LayeredItem& item, int& endMarkers) const {
        // Brush entries hold only an index into the painter's list, so the tests call this before
        // Flush. The result is a vector of copies, which does not depend on that list any more.
        std::vector<WindowPainter::BrushInfo> out;
        endMarkers = 0;
        for (int i = 1; i < item.entries.Size(); ++i) {
            const WindowPainter::LayerEntry& e = item.entries[i];
            if (e.kind == LayerEntryKind::Brush) out.push_back(g_WindowPainter->GetBrushInfo(e.index));
            if (e.kind == LayerEntryKind::Empty) ++endMarkers;
        }
        return out;
    }

    Entity* cloudEntity = nullptr;
    IPipCloud* cloud = nullptr;
    std::vector<std::unique_ptr<Pip>> pips;
    Color savedNormal, savedNPC;
    bool wasSetup = false;
};

TEST_F(PipCloudDrawing, TheBarGrowsWithTheCountAndAlwaysHasEverySegmentPosition) {
    struct Case {
        int count;
        int segments;
    };
    // With 4 segments and a full bar at 10 entities, 5 entities light 5 / 10 * 4 = 2 segments. For
    // 2 entities the share is 0.8 of a segment and one is shown, 25 stays at the full 4, and 0
    // still keeps one.
    for (const Case& c : {Case{25, 4}, Case{2, 1}, Case{0, 1}, Case{5, 2}}) {
        Fill(0, c.count);
        WindowPainter::LayeredItem item;
        cloud->PaintMainView(item, Rectangle{100, 50, 140, 80}, 1.0f);
        EXPECT_EQ(item.key, 62 + PipCloudType::Modules);
        int endMarkers = 0;
        const std::vector<WindowPainter::BrushInfo> segments = Segments(item, endMarkers);
        ASSERT_EQ(static_cast<int>(segments.size()), c.segments) << c.count;
        // Segments and end markers add up to 4 in each case, so the item has the same number of
        // entries however many entities the cloud holds.
        EXPECT_EQ(endMarkers, 4 - c.segments);
        // The first offset (0, 1) is added to the corner (100, 50), and the 6 by 4 pixel box gives
        // the far corner: 100 + 6 = 106 and 51 + 4 = 55.
        EXPECT_EQ(segments[0].area, (Rectangle{100, 51, 106, 55}));
        EXPECT_EQ(segments[0].drawMode, 5);
        // The one segment kept for an empty cloud has zero alpha as well as zero colour, so it
        // holds its place without showing.
        if (c.count == 0) {
            EXPECT_EQ(segments[0].colour, (Color{0.0f, 0.0f, 0.0f, 0.0f}));
        }
        g_WindowPainter->Flush();
    }
}

TEST_F(PipCloudDrawing, EqualSharesSwitchColourHalfWayAlongTheBar) {
    PipCloudBrushInfo& info = (*g_PipCloudBrushes)[PipCloudType::Modules];
    // Six segments put the half-way point on a segment boundary, three on each side, so no segment
    // straddles the colour change.
    FillBrushInfo(info, 6);
    info.brushes.resize(6);
    Fill(3, 3);
    IPipCloud::ColorSlices slices;
    // The second argument becomes the alpha of each slice colour. Three of six entities make a
    // share of exactly 0.5, which a float holds without rounding, so exact comparison works.
    cloud->BuildColorSlices(slices, 0.5f);
    ASSERT_EQ(slices.Size(), 2);
    EXPECT_EQ(slices[0].fraction, 0.5f);
    EXPECT_EQ(slices[0].colour, (Color{1.0f, 0.0f, 0.0f, 0.5f}));  // the selected ones first on a tie
    EXPECT_EQ(slices[1].colour, (Color{0.0f, 0.0f, 1.0f, 0.5f}));

    // Twelve entities fill the bar; half selected, half unowned.
    Fill(6, 6);
    WindowPainter::LayeredItem item;
    cloud->PaintMainView(item, Rectangle{0, 0, 40, 40}, 1.0f);
    int endMarkers = 0;
    const std::vector<WindowPainter::BrushInfo> segments = Segments(item, endMarkers);
    ASSERT_EQ(segments.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const Color expected = i < 3 ? Color{1.0f, 0.0f, 0.0f, 1.0f} : Color{0.0f, 0.0f, 1.0f, 1.0f};
        EXPECT_EQ(segments[static_cast<size_t>(i)].colour, expected) << i;
    }
    g_WindowPainter->Flush();
}

TEST_F(PipCloudDrawing, TheEmpireWindowGridFillsColumnsBottomUpAndCountsOnlyFullColumns) {
    PipCloudEmpireWindowRenderDef layout;
    layout.pipSize = {8, 8};
    layout.borderSize = {2, 3};
    layout.pipSpacing = 5;
    layout.minHPips = 1;
    layout.maxVPips = 3;
    Fill(0, 4);
    // With the flag false the call only lays out. Four pips at three to a column make one full
    // column and one started, and only the full one counts: 8 + 2 * 2 + 5 = 17 wide.
    const int width = cloud->LayOutOrPaintInEmpireWindow(layout, Point{100, 200}, false, Point{0, 0});
    EXPECT_EQ(width, 8 * 1 + 2 * 2 + 5);
    // The given point is the bottom left corner and the area grows upwards: two borders of 3 and
    // three pips of 8 put the top at 200 - 6 - 24 = 170.
    EXPECT_EQ(cloud->area, (Rectangle{100, 200 - 6 - 24, 100 + width, 200}));

    // At 1.5 a pip steps 12 pixels but is drawn 8 wide.
    g_Settings->SetFloat(Window::kUIScaleSetting, 1.5f);
    // The painter may already hold brushes, so the new ones are found by counting on from here.
    const int before = g_WindowPainter->GetBrushCount();
    cloud->LayOutOrPaintInEmpireWindow(layout, Point{100, 200}, true, Point{0, 0});
    ASSERT_EQ(g_WindowPainter->GetBrushCount(), before + 4);
    const WindowPainter::BrushInfo& first = g_WindowPainter->GetBrushInfo(before);
    const WindowPainter::BrushInfo& fourth = g_WindowPainter->GetBrushInfo(before + 3);
    // Borders and steps are scaled and cut to whole pixels: 2 * 1.5 = 3 on the left, 3 * 1.5 = 4.5
    // down to 4 below, and a step of 12. The top is 200 - 4 - 12 = 184, and the unscaled height of
    // 8 ends at 192.
    EXPECT_EQ(first.area, (Rectangle{103, 200 - 4 - 12, 111, 200 - 4 - 12 + 8}));
    // With three pips to a column, the fourth is the first of the second column, one step of 12 to
    // the right.
    EXPECT_EQ(fourth.area.left, 103 + 12);  // the second column
    EXPECT_EQ(fourth.area.right - fourth.area.left, 8);
    g_WindowPainter->Flush();

    // An empty cloud is no width and draws nothing.
    Fill(0, 0);
    // The width is 0 although minHPips is 1 and the layout has borders and spacing, so an empty
    // cloud takes no room in the row.
    EXPECT_EQ(cloud->LayOutOrPaintInEmpireWindow(layout, Point{100, 200}, false, Point{0, 0}), 0);
}

// Sets up three players seen from player 0: player 1 is an ally and player 2 an enemy. Ownership
// in the tests refers to these indices.
class PipCloudClassification : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            Entity* entity = game.Create("PlayerA");
            // The index must equal the slot in normalPlayers, because owners and alliances are
            // both looked up by that number. The alliance is sized for three players before any
            // status in it is set below.
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(3);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        players.SetActivePlayerIndex(0);
        // Players 0 and 1 keep a cease-fire.
        Alliance(0).GetAllianceStatus(1, AllianceType::CeaseFire).isAllied = true;
        // Each player keeps its own alliance record, so the cease-fire is set once from each side.
        Alliance(1).GetAllianceStatus(0, AllianceType::CeaseFire).isAllied = true;
    }
    // The player system holds bare pointers to these entities, so both lists are emptied before
    // the fixture goes away.
    void TearDown() override {
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    PlayerAlliance& Alliance(int i) { return game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr()->GetAlliance(); }
    MotionTestEntity& Make(const MotionParts& parts, int owner) {
        // Ids start at 100 and follow the vector's size, so no two are equal. Holding the entities
        // by unique_ptr keeps the returned references valid when the vector grows.
        entities.push_back(std::make_unique<MotionTestEntity>(static_cast<int>(entities.size()) + 100, parts));
        MotionTestEntity& e = *entities.back();
        e.SetGalaxy(&game.GetGalaxy());
        e.playerOwnerIndex = owner;
        e.playerIndex = owner;
        return e;
    }
    std::vector<std::unique_ptr<MotionTestEntity>> entities;
};

TEST_F(PipCloudClassification, EntitiesFallIntoTheirCategoriesAsTheLocalPlayerSeesThem) {
    MotionParts ship;
    ship.playerOwned = true;
    ship.capitalShip = true;
    ship.damage = true;
    ship.hyperspace = true;
    // A module starts as a copy of the ship, with damage and hyperspace kept; only the kind
    // changes from capital ship to space mine.
    MotionParts module = ship;
    module.capitalShip = false;
    module.spaceMine = true;
    MotionParts planet;
    planet.playerOwned = true;
    planet.orbitBody = true;
    // Has an owner but no part that tells its kind, so it must fall into no cloud even though its
    // owner is an ally.
    MotionParts unknownKind;
    unknownKind.playerOwned = true;

    using PCT = PipCloudType;
    struct Case {
        const char* what;
        MotionTestEntity* entity;
        bool requireOutOfHyperspace;
        int type;
    };
    MotionTestEntity& own = Make(ship, 0);
    MotionTestEntity& ally = Make(ship, 1);
    MotionTestEntity& enemy = Make(ship, 2);
    MotionTestEntity& unowned = Make(ship, -1);
    MotionTestEntity& dead = Make(ship, 0);
    dead.IsDead = true;
    MotionTestEntity& jumping = Make(ship, 0);
    // This ship is tried twice: it is left out when the caller requires entities to be out of
    // hyperspace, and counts as friendly when the caller does not.
    jumping.m_state = HyperspaceState::Hyperspace;
    MotionTestEntity& charging = Make(ship, 2);
    // A charging ship has not left yet, so it still counts as an enemy even under the strict flag.
    charging.m_state = HyperspaceState::Charging;
    MotionTestEntity& cargo = Make(ship, 0);
    MotionParts cargoParts = ship;
    cargoParts.cargoShip = true;
    MotionTestEntity& trader = Make(cargoParts, 1);
    // With this cargo set, the trader is left out of the clouds, though its owner is an ally and
    // its other parts are those of a friendly ship.
    trader.cargoType = 0;
    // The mine belongs to the enemy and the planet below to the ally, yet both are expected under
    // their kind and not under friend or foe.
    MotionTestEntity& mine = Make(module, 2);
    MotionTestEntity& body = Make(planet, 1);
    MotionTestEntity& other = Make(unknownKind, 1);
    (void)cargo;
    const Case cases[] = {
        {"own ship", &own, true, PCT::FriendlyShips},
        {"ally's ship", &ally, true, PCT::FriendlyShips},
        {"enemy ship", &enemy, true, PCT::EnemyShips},
        {"unowned ship", &unowned, true, PCT::Invalid},
        {"dead ship", &dead, true, PCT::Invalid},
        {"ship in hyperspace", &jumping, true, PCT::Invalid},
        {"ship in hyperspace, node", &jumping, false, PCT::FriendlyShips},
        {"charging enemy", &charging, true, PCT::EnemyShips},
        {"cargo ship with cargo", &trader, true, PCT::Invalid},
        {"space mine", &mine, true, PCT::Modules},
        {"orbit body", &body, true, PCT::Planets},
        {"other kind", &other, true, PCT::Invalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PipCloudContainer::GetPipCloudTypeForEntity(c.entity, c.requireOutOfHyperspace), c.type) << c.what;
    }
    // A null entity is accepted and gives Invalid, so a caller need not check first.
    EXPECT_EQ(PipCloudContainer::GetPipCloudTypeForEntity(nullptr, true), PCT::Invalid);

    // Without an active player nothing is friendly: the ally's ship becomes an enemy.
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
    // The cease-fire entries are still in place; what is missing is a local player to compare the
    // owner with.
    EXPECT_EQ(PipCloudContainer::GetPipCloudTypeForEntity(&ally, true), PCT::EnemyShips);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

TEST_F(PipCloudDrawing, TheCloudSavesItsOwnerAndTakesNoPartInChecksums) {
    EXPECT_EQ(cloudEntity->GetICheckSumPtr(), nullptr);
    Entity* owner = game.Create("PipCloudModules");
    // Any entity can stand in as the owner here, so a second cloud entity is used to avoid another
    // definition.
    cloud->orbitBody = owner;
    Entity* second = game.Create("PipCloudModules");
    Entity* third = game.Create("PipCloudModules");
    EXPECT_TRUE(game.RecordRoundTrips(*cloudEntity->GetIArchivePtr(), *second->GetIArchivePtr(),
                                      *third->GetIArchivePtr()));
    // The same entity comes back after two passes, so the owner is saved as a reference and not as
    // a copy of its content.
    EXPECT_EQ(third->GetIPipCloudPtr()->orbitBody, owner);

    // A container saves its four clouds in type order.
    PipCloudContainer a, b, c;
    // Two slots are filled and two stay null, so the round trip covers empty slots too. The data
    // goes from a to b and from b to c, and the checks read c at the end of the chain.
    a.pipClouds[PipCloudType::Modules] = cloudEntity;
    a.pipClouds[PipCloudType::EnemyShips] = owner;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& ar) { a.WriteContents(ar); }, [&](Archive& ar) { b.ReadContents(ar); },
                                      [&](Archive& ar) { b.WriteContents(ar); }, [&](Archive& ar) { c.ReadContents(ar); },
                                      [&](Archive& ar) { c.WriteContents(ar); }));
    EXPECT_EQ(c.pipClouds[PipCloudType::Modules], cloudEntity);
    EXPECT_EQ(c.pipClouds[PipCloudType::EnemyShips], owner);
    EXPECT_EQ(c.pipClouds[PipCloudType::Planets], nullptr);
    // The containers above only name the clouds; the galaxy releases them.
    for (PipCloudContainer* container : {&a, &b, &c}) {
        for (Entity*& cloudSlot : container->pipClouds) cloudSlot = nullptr;
    }
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

TEST(PipCloudSortedEntities, ACopyInDisplayOrderWithPlanetsByOwnerOnly) {
    Testing::ReportRecorder reports;
    Testing::MotionParts planet;
    planet.planet = true;
    planet.orbitBody = true;
    planet.playerOwned = true;
    std::vector<std::unique_ptr<Testing::MotionTestEntity>> planets;
    // The ids 7, 2 and 5 run against the vector order, so sorting by id alone would not give the
    // expected result.
    for (int id : {7, 2, 5}) planets.push_back(std::make_unique<Testing::MotionTestEntity>(id, planet));
    planets[0]->playerOwnerIndex = 1;
    planets[1]->playerOwnerIndex = 3;
    planets[2]->playerOwnerIndex = 3;
    // The owner-change time would order the local player's planets; by owner only it does not.
    planets[1]->lastTimePlayerOwnerChanged = 90.0f;
    planets[2]->lastTimePlayerOwnerChanged = 10.0f;
    // Built with null for both arguments, as sorting and clearing the list need neither of them
    // here.
    IPipCloud cloud(nullptr, nullptr);
    // Pushed in reverse, so a sort that did nothing would fail.
    for (int i : {2, 1, 0}) cloud.entities.PushBack(planets[i].get());
    IPipCloud::EntityList sorted;
    cloud.GetSortedEntities(sorted);
    std::vector<Entity*> got;
    for (Entity* e : sorted) got.push_back(e);
    // Owner 1 comes before owner 3, so id 7 leads. The two planets of owner 3 follow with id 2
    // before id 5, although the cloud held them the other way round.
    EXPECT_EQ(got, (std::vector<Entity*>{planets[0].get(), planets[1].get(), planets[2].get()}));
    std::vector<Entity*> kept;
    for (Entity* e : cloud.entities) kept.push_back(e);
    // The cloud's own list keeps its insertion order, which shows that the sort worked on the
    // copy.
    EXPECT_EQ(kept, (std::vector<Entity*>{planets[2].get(), planets[1].get(), planets[0].get()}));
    // Both lists are emptied before the recorder is checked, so a report made while clearing would
    // fail the test too.
    sorted.Clear();
    cloud.ClearEntities();
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv
