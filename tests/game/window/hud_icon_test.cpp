// Entity icons: the fixed number of entries of each operation, the frame and fill by cursor and
// selection (a fleet's leader for the selection), the busy pulse rules, the star's black bar,
// the corner numbers with their insets, the overlays, and the info-card header built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/session/game.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/userinput/user_interface.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/hud_icon_def.h"
#include "game/window/hudwindows/hud_icon_overlay_def.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/info_card_string_info.h"
#include "game/window/support/hud_icon.h"
#include "support/draw_record.h"
#include "support/headless_game.h"
#include "support/owned_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Plain integers, so that an item's kinds can be collected in a vector<int> and compared with a
// braced list in one expectation.
constexpr int kEmpty = LayerEntryKind::Empty;
constexpr int kBrush = LayerEntryKind::Brush;
constexpr int kRect = LayerEntryKind::Rectangle;
constexpr int kText = LayerEntryKind::FontText;

// An owned entity with a HUD icon and a ping part.
class IconEntity : public OwnedTestEntity, public IHUD, public IPing {
public:
    IconEntity() : IHUD(nullptr) {}
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(Ping, IPing)
    Brush* GetHudIcon() const override { return icon; }
    // Null until a test sets it; the header fixture below gives it a brush. Not owned by the
    // entity.
    Brush* icon = nullptr;
};

// Carries the star part and nothing else, so a bar shown for it can only come from the rule for
// stars.
class StarEntity : public Entity, public IStar {
public:
    ZV_ENTITY_PART(Star, IStar)
};

// Reduces an item to the kinds of its layers. Comparing the whole list checks the number of
// entries and their order at once, and the order matters because readers of an item find a layer
// by its index.
std::vector<int> Kinds(const WindowPainter::LayeredItem& item) {
    std::vector<int> kinds;
    for (const auto& entry : item.entries) kinds.push_back(entry.kind);
    return kinds;
}

// Starts a game with three players and a loaded registry, and gives the icon definitions brush
// names that can be told apart. It changes global state, namely the mesh system, the window
// painter's queue and the game's icon definition, and puts it back in TearDown. Fixtures derived
// from it must call SetUp first and TearDown last.
class HUDIcons : public testing::Test {
protected:
    // Definitions a test group adds before the registry loads.
    virtual void AddDefinitions() {}
    void SetUp() override {
        // Layers refer to their brushes, texts and rectangles by index in the painter's queue, and
        // some tests count that queue, so nothing may be left over from before.
        g_WindowPainter->Flush();
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        // A virtual call before the registry loads: what a derived fixture adds later than this
        // would not be in the registry.
        AddDefinitions();
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        // The replacement is a member of this fixture, so the old pointer is kept and must be put
        // back before the fixture goes away.
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(3);
        // Registers the brushes under the names that the definitions below use. A name missing
        // here would leave its underlay or overlay without a brush to compare with.
        game.AddBrushes({"UnderCursor", "SubSelected", "Selected", "FillSub", "FillSel", "Busy", "Leader", "Stack1",
                         "Stack3", "HeroIcon"});
        def = TheGame()->hudIconDef;
        // A full copy, because the definition belongs to the game and the lines below overwrite
        // parts of it.
        saved = *def;
        def->frameDefUnderCursor.hudIconUnderlay.SetName(u"UnderCursor");
        def->frameDefSubSelected.hudIconUnderlay.SetName(u"SubSelected");
        def->frameDefSelected.hudIconUnderlay.SetName(u"Selected");
        // Only the form without antimatter is named, as the test entity has no antimatter part.
        // The fill names expected below come from these two members.
        def->fillDefSubSelected.hudIconUnderlayWithoutAntiMatter.SetName(u"FillSub");
        def->fillDefSelected.hudIconUnderlayWithoutAntiMatter.SetName(u"FillSel");
        def->isBusyDef.hudIconUnderlay.SetName(u"Busy");
        overlay.fleetLeader.SetName(u"Leader");
        overlay.partiallyStacked.SetName(u"Stack1");
        overlay.fullyStacked.SetName(u"Stack3");
        // The entity is a member of the fixture and was not created by the game, so its galaxy has
        // to be set by hand.
        unit.SetGalaxy(&g_Game->GetGalaxy());
        // Zero stands for no ping so far; the ping test relies on this as its starting point.
        unit.lastPingTime = 0.0f;
    }
    void TearDown() override {
        *def = saved;
        // The entity under the cursor may be this fixture's own member, which is about to be
        // destroyed, and the interface would keep pointing at it. The interface can be missing if
        // SetUp stopped early.
        if (GetUserInterface() != nullptr) GetUserInterface()->SetEntityUnderCursor(nullptr);
        g_WindowPainter->Flush();
        game.StopGlobalGame();
        g_MeshSystem = previousMeshes;
    }
    // The underlay entries and the brushes they name (null for an empty entry).
    std::vector<Brush*> Underlays(Entity* entity) {
        WindowPainter::LayeredItem item;
        // The rectangle and the flags stay the same for the calls in this fixture, so a difference
        // between two results comes from the entity's state alone.
        HUDIcon::RenderUnderlays(item, entity, Rectangle{0, 0, 40, 40}, true, false, 1.0f);
        // The number of entries must not depend on the state: a missing frame or fill leaves an
        // empty layer in its place, so later layers keep their index.
        EXPECT_EQ(item.entries.Size(), HUDIcon::kUnderlayEntries);
        std::vector<Brush*> brushes;
        for (const auto& entry : item.entries) {
            // An entry's index refers to the table of its own kind, so it may be looked up among
            // the brushes only when the entry is a brush.
            brushes.push_back(entry.kind == kBrush ? g_WindowPainter->GetBrushInfo(entry.index).brush : nullptr);
        }
        return brushes;
    }
    Brush* B(const char* name) { return game.FindBrush(name); }

    DrawRecord record;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    HeadlessGame game;
    HUDIconDef* def = nullptr;
    HUDIconDef saved;
    HUDIconOverlayDef overlay;
    IconEntity unit;
};

// The first entry is the frame and the second the fill. They are chosen independently: the cursor
// or the band box changes the frame, while the fill goes on showing the selection.
TEST_F(HUDIcons, TheFrameFollowsCursorThenSubSelectionThenSelectionAndTheFillTheSelection) {
    // Without an entity the two layers are still added, both empty.
    EXPECT_EQ(Underlays(nullptr), (std::vector<Brush*>{nullptr, nullptr}));
    EXPECT_EQ(Underlays(&unit), (std::vector<Brush*>{nullptr, nullptr})) << "neither hovered, chosen nor busy";

    unit.isSelected = true;
    EXPECT_EQ(Underlays(&unit), (std::vector<Brush*>{B("Selected"), B("FillSel")}));
    unit.isBandBoxed = true;
    EXPECT_EQ(Underlays(&unit), (std::vector<Brush*>{B("UnderCursor"), B("FillSel")})) << "the band box counts as the cursor";
    // Taken back so that the next check depends on the cursor alone.
    unit.isBandBoxed = false;
    ASSERT_NE(GetUserInterface(), nullptr);
    GetUserInterface()->SetEntityUnderCursor(&unit);
    EXPECT_EQ(Underlays(&unit), (std::vector<Brush*>{B("UnderCursor"), B("FillSel")}));
}

TEST_F(HUDIcons, APingPulsesWhoeverOwnsItAndItsFillReplacesTheSelectionFill) {
    ASSERT_NE(g_GameplayConstants, nullptr);
    const float savedPing = g_GameplayConstants->pingTime;
    // A long duration keeps the ping from running out, so the result does not depend on how much
    // game time has passed.
    g_GameplayConstants->pingTime = 1000.0f;
    unit.playerOwnerIndex = 2;
    Color colour;
    EXPECT_EQ(HUDIcon::GetIsBusyUnderlay(colour, &unit, true, false, 1.0f), nullptr);
    // The smallest step away from zero is enough: the ping counts as given, and with 1000 seconds
    // to run it is still fresh.
    unit.lastPingTime = 0.001f;
    EXPECT_EQ(HUDIcon::GetIsBusyUnderlay(colour, &unit, true, false, 1.0f), B("Busy"));
    // The busy fill replaces the selection fill.
    unit.isSelected = true;
    // The frame keeps to the selection; only the second layer changes, from FillSel to Busy.
    EXPECT_EQ(Underlays(&unit), (std::vector<Brush*>{B("Selected"), B("Busy")}));
    g_GameplayConstants->pingTime = savedPing;
}

// The bottom window's hovered game-event button, as a test sets it.
class HoveredGameEvent : public IHoveredGameEventEntity {
public:
    // Returns what the test has set at this moment, so one registered object can serve several
    // cases by changing its field.
    const Entity* GetHoveredGameEventEntity() const override { return entity; }
    const Entity* entity = nullptr;
};

TEST_F(HUDIcons, AnOwnPlanetFallingToCulturePulsesItsWarningAndAHoveredEventsFocusPulsesWhoeverOwnsIt) {
    // Each pair a steady colour of its own, so the pulse does not matter.
    HUDColor savedColours = *g_HUDColor;
    // Integer division gives both entries of a pair the same red: entries 10 and 11 both get 5 /
    // 16 = 0.3125. The pulse between them is then constant, whatever the time. Sixteenths are
    // exact in a float, so no rounding blurs the pair.
    for (int i = 0; i < HUDColor::kNumIsBusyTypes; ++i) {
        g_HUDColor->isBusyEntityUnderlayColors[i] = Color{static_cast<float>(i / 2) / 16.0f, 0.0f, 0.0f, 1.0f};
    }
    // Turns the red back into the index of the pair's first entry: 0.3125 x 16 = 5, times 2 = 10.
    const auto pairOf = [](const Color& colour) { return static_cast<int>(std::lround(colour.r * 16.0f)) * 2; };
    const PlanetRuleConstants* previousRules = &GetPlanetRuleConstants();
    // A changed copy on the stack, with the address of the previous rules kept. The global must
    // point back to those before this function ends, or it would refer to a dead object.
    PlanetRuleConstants rules = *previousRules;
    rules.planetCultureTakeOverPercWarning = 0.25f;
    SetPlanetRuleConstants(&rules);
    Entity* planet = game.CreateInGlobalGame("PlanetA");
    ASSERT_NE(planet, nullptr);
    IPlanet* part = planet->GetIPlanetPtr();
    // 0.2 is below the warning level of 0.25 and the rate is negative, so the planet counts as
    // being lost.
    part->allegiance = 0.2f;
    part->allegianceRate = -0.01f;
    HoveredGameEvent hovered;
    SetHoveredGameEventEntitySource(&hovered);

    const int local = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    // The pair is given by its first entry, with -1 for no underlay. The planet's allegiance is
    // the same in the five cases; only the owner and the hovered entity change.
    const struct {
        int owner;
        const Entity* hoveredEntity;
        int pair;
    } cases[] = {
        {local, nullptr, HUDColor::IsBusyType::PlanetCultureTakeOverWarningMin},
        {local == 1 ? 2 : 1, nullptr, -1},  // another player's loss is no warning of ours
        {local == 1 ? 2 : 1, planet, HUDColor::IsBusyType::CursorOverGameEventMin},
        {-1, planet, HUDColor::IsBusyType::CursorOverGameEventMin},
        {local, planet, HUDColor::IsBusyType::PlanetCultureTakeOverWarningMin},  // an own rule comes first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "owner " << c.owner << " hovered " << (c.hoveredEntity != nullptr));
        planet->GetIPlayerOwnedPtr()->playerOwnerIndex = c.owner;
        hovered.entity = c.hoveredEntity;
        Color colour;
        Brush* brush = HUDIcon::GetIsBusyUnderlay(colour, planet, true, false, 1.0f);
        // Without a brush the colour says nothing, so the case ends before the colour is compared.
        if (c.pair < 0) {
            EXPECT_EQ(brush, nullptr);
            continue;
        }
        EXPECT_EQ(brush, B("Busy"));
        EXPECT_EQ(pairOf(colour), c.pair);
    }
    // The source is a local object, so the registration is withdrawn before it goes out of scope.
    SetHoveredGameEventEntitySource(nullptr);
    SetPlanetRuleConstants(previousRules);
    *g_HUDColor = savedColours;
}

TEST_F(HUDIcons, BarsAlwaysAddSixEntriesAndAStarShowsOneOpaqueBlackBar) {
    WindowPainter::LayeredItem none;
    // The width and position are valid here, so the six empty entries come from the missing entity
    // alone.
    HUDIcon::RenderBars(none, nullptr, Point{20, 40}, 40, 0.5f);
    EXPECT_EQ(Kinds(none), std::vector<int>(6, kEmpty));

    StarEntity star;
    WindowPainter::LayeredItem item;
    // An alpha of 0.25 is passed so that an unfaded bar can be told from a faded one.
    HUDIcon::RenderBars(item, &star, Point{20, 40}, 40, 0.25f);
    EXPECT_EQ(Kinds(item), (std::vector<int>{kRect, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}));
    const WindowPainter::RectangleInfo& bar = g_WindowPainter->GetRectangleInfo(item.entries[0].index);
    EXPECT_EQ(bar.colour.a, 1.0f) << "not faded with the icon";
    EXPECT_EQ(bar.area.right - bar.area.left, 0) << "fraction 0";
    EXPECT_EQ(bar.area.left, 0) << "centred: 20 - 40 / 2";

    // Bars and badge: one more entry; an entity outside the badge rules gets an empty one.
    WindowPainter::LayeredItem withBadge;
    HUDIcon::RenderBarsAndOwnerBadge(withBadge, Rectangle{0, 0, 40, 40}, &star, true, 1.0f);
    // Six bar entries and one for the badge. The badge takes index 6 whether it is drawn or not,
    // so what follows keeps its place.
    EXPECT_EQ(withBadge.entries.Size(), 7);
    EXPECT_EQ(withBadge.entries[6].kind, kEmpty);
}

TEST_F(HUDIcons, NumbersSitAtTheirCornerWithTheSmallInsetUpToTheSmallWidth) {
    // The limit is inclusive: an icon 40 wide takes the small inset {1, 2}, one 41 wide takes {3,
    // 4}. The cases use both widths to pin the border between them.
    def->smallIconWidth = 40;
    def->numberOffsetFromSmallIconCorner = Point{1, 2};
    def->numberOffsetFromIconCorner = Point{3, 4};
    // The text box is sized to the two characters of "12"; the expected rectangles are built from
    // this box.
    const int w = 2 * DrawRecord::kCharacterWidth;
    const int h = DrawRecord::kLineHeight + 1;
    // The icon starts at 0, so its right edge is also its width. Horizontal and vertical are the
    // alignment values expected in the text format.
    struct Case {
        int placement;
        int right;
        Rectangle expected;
        int horizontal;
        int vertical;
    };
    // For the first case the box ends one pixel inside the right edge, at 39, and two inside the
    // bottom, at 98, then extends back by its own size. The centred case uses no inset: its box
    // lies around (20, 50). In the alignments 0 is left or top, 1 right or bottom, and 2 the
    // middle.
    const Case cases[] = {
        {HUDIconNumberPlacement::BottomRight, 40, {40 - w - 1, 100 - h - 2, 40 - 1, 100 - 2}, 1, 1},
        {HUDIconNumberPlacement::BottomRight, 41, {41 - w - 3, 100 - h - 4, 41 - 3, 100 - 4}, 1, 1},
        {HUDIconNumberPlacement::BottomLeft, 40, {1, 100 - h - 2, 1 + w, 100 - 2}, 0, 1},
        {HUDIconNumberPlacement::TopLeft, 41, {3, 4, 3 + w, 4 + h}, 0, 0},
        {HUDIconNumberPlacement::TopRight, 40, {40 - w - 1, 2, 40 - 1, 2 + h}, 1, 0},
        {HUDIconNumberPlacement::Center, 40, {20 - w / 2, 50 - h / 2, 20 - w / 2 + w, 50 - h / 2 + h}, 2, 2},
    };
    for (const Case& c : cases) {
        WindowPainter::LayeredItem item;
        HUDIcon::RenderNumber(item, u"12", Rectangle{0, 0, c.right, 100}, Color{1, 1, 1, 1}, c.placement);
        // An assertion, because the next line reads the first entry and would go outside an empty
        // list.
        ASSERT_EQ(Kinds(item), (std::vector<int>{kText})) << c.placement;
        const WindowPainter::FontTextInfo& text = g_WindowPainter->GetFontTextInfo(item.entries[0].index);
        EXPECT_EQ(text.area, c.expected) << c.placement << " width " << c.right;
        EXPECT_EQ(text.format.alignment[0], c.horizontal);
        EXPECT_EQ(text.format.alignment[1], c.vertical);
    }

    ReportRecorder reports;
    WindowPainter::LayeredItem item;
    // 5 matches none of the placements. The text is still queued, so the item keeps its one entry,
    // but its area is the empty rectangle.
    HUDIcon::RenderNumber(item, u"12", Rectangle{0, 0, 40, 100}, Color{1, 1, 1, 1}, 5);
    EXPECT_EQ(reports.Texts(ReportRecorder::Kind::Assert), (std::vector<std::u16string>{u"false"}));
    ASSERT_EQ(item.entries.Size(), 1);
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(item.entries[0].index).area, Rectangle{});
}

TEST_F(HUDIcons, ACountOfZeroIsEmptyAndTheFormatTextIsNeverAPrintfFormat) {
    // A table text with more placeholders than the count: the extra ones stay empty.
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                       "StringInfo\n\tID \"IDS_HUDICON_NUMENTITIES_FORMAT\"\n\tValue \"x%d%s%n\"\n");
    // Comes after the file is written, since the table is read when the system starts.
    g_StringSystem->StartUp();
    EXPECT_EQ(std::u16string(HUDIcon::FormatCount(0).CStr()), u"");
    // Only the beginning is compared: the placeholder for the number is replaced, and what follows
    // it is left open here.
    EXPECT_EQ(std::u16string(HUDIcon::FormatCount(7).CStr()).substr(0, 2), u"x7");
    // Only zero is blank; a negative count is written out with its sign.
    EXPECT_EQ(std::u16string(HUDIcon::FormatCount(-3).CStr()).substr(0, 3), u"x-3");
    // Ends the string system this test started, so its one-line table does not serve a later test.
    g_StringSystem->ShutDown();
}

// The overlay is two layers, with the stacking picture in the first. The second half covers
// request states that have no picture, and these must still fill their one layer.
TEST_F(HUDIcons, TheStackingOverlayReplacesTheFleetLeaderAndRefusedRequestsPickTheirSkinBrush) {
    // Neither stacked nor leading a fleet: two empty layers.
    WindowPainter::LayeredItem plain;
    HUDIcon::RenderOverlay(plain, Rectangle{0, 0, 40, 40}, &unit, true, 0, overlay, 1.0f);
    EXPECT_EQ(Kinds(plain), (std::vector<int>{kEmpty, kEmpty}));
    // Level 1 is partly stacked and 3 fully stacked, and each has its own brush in the overlay
    // definition.
    for (int level : {1, 3}) {
        WindowPainter::LayeredItem item;
        HUDIcon::RenderOverlay(item, Rectangle{0, 0, 40, 40}, &unit, true, level, overlay, 1.0f);
        ASSERT_EQ(Kinds(item), (std::vector<int>{kBrush, kEmpty}));
        EXPECT_EQ(g_WindowPainter->GetBrushInfo(item.entries[0].index).brush, B(level == 1 ? "Stack1" : "Stack3"));
    }
    // The casts bring the enumerators and the number 99, which is no known status, into one list
    // of integers. Neither an accepted request nor an unknown status may draw a picture or drop
    // the layer.
    for (int status : {int(CanRequestShipStatus::Ok), int(CanRequestShipStatus::NoPlayerOwner), 99}) {
        WindowPainter::LayeredItem item;
        HUDIcon::RenderCanRequestShipStatusOverlay(item, Rectangle{0, 0, 40, 40}, status, 1.0f);
        EXPECT_EQ(Kinds(item), (std::vector<int>{kEmpty})) << status;
    }
}

TEST_F(HUDIcons, AnUpgradePathBarShowsItsQueuedProgressAndAnEmptyOneWithNothingQueued) {
    Entity* planet = game.CreateInGlobalGame("PlanetA");
    ASSERT_NE(planet, nullptr);
    ASSERT_NE(planet->GetIPlanetPtr()->planetUpgrade, nullptr);
    // A reference into the planet's own upgrade data, so the assignments below change what the bar
    // reads.
    PlanetUpgradePath& path = planet->GetIPlanetPtr()->planetUpgrade->GetPath(PlanetUpgradePathType::Population);
    const float now = g_TimeSystem->GetGameSeconds();
    // Progress runs between two timed values. Now lies halfway between one second ago and one
    // second ahead, so the fraction is 0.2 + 0.5 x (0.6 - 0.2) = 0.4, or 40 of the bar's 100
    // pixels.
    path.prevQueuedPerc = 0.2f;
    path.nextQueuedPerc = 0.6f;
    path.prevQueuedTime = now - 1.0f;
    path.nextQueuedTime = now + 1.0f;
    const struct {
        int queued;
        int width;
    } cases[] = {{0, 0}, {1, 40}};
    for (const auto& c : cases) {
        // The percentages stay as they are in both cases, so the width of 0 can only come from
        // nothing being queued.
        path.queuedStageCount = c.queued;
        WindowPainter::LayeredItem item;
        HUDIcon::RenderPlanetUpgradePathBar(item, planet, PlanetUpgradePathType::Population, Point{50, 100}, 100, 1.0f);
        // The same kinds in both cases: the bar is drawn even when it is empty, unlike the bars
        // below that vanish when there is nothing to show.
        ASSERT_EQ(Kinds(item), (std::vector<int>{kRect, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty})) << c.queued;
        const Rectangle bar = g_WindowPainter->GetRectangleInfo(item.entries[0].index).area;
        EXPECT_EQ(bar.right - bar.left, c.width) << "0.2 + 0.4 x half the span";
    }

    // The counts: queued stages bottom right, the current stage top right, 0 as an empty text.
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                       "StringInfo\n\tID \"IDS_HUDICON_NUMENTITIES_FORMAT\"\n\tValue \"%d\"\n");
    g_StringSystem->StartUp();
    path.queuedStageCount = 0;
    path.currentStage = 3;
    WindowPainter::LayeredItem counts;
    HUDIcon::RenderPlanetUpgradePathCounts(counts, Rectangle{0, 0, 40, 40}, planet, PlanetUpgradePathType::Population,
                                           1.0f);
    // Both layers are texts. The queued count of 0 is one without content, which its index of -1
    // below tells from a layer left empty.
    ASSERT_EQ(Kinds(counts), (std::vector<int>{kText, kText}));
    EXPECT_EQ(counts.entries[0].index, -1) << "an empty text is a layer that draws nothing";
    EXPECT_EQ(std::u16string(g_WindowPainter->GetFontTextInfo(counts.entries[1].index).text.CStr()), u"3");
    WindowPainter::LayeredItem none;
    // With no planet the type is not reported, and the two layers are empty rather than blank
    // texts.
    HUDIcon::RenderPlanetUpgradePathCounts(none, Rectangle{0, 0, 40, 40}, nullptr, 0, 1.0f);
    EXPECT_EQ(Kinds(none), (std::vector<int>{kEmpty, kEmpty}));
    // A path type outside 0..8 is reported and shows nothing.
    ReportRecorder reports;
    WindowPainter::LayeredItem outside;
    HUDIcon::RenderPlanetUpgradePathCounts(outside, Rectangle{0, 0, 40, 40}, planet, 9, 1.0f);
    EXPECT_EQ(Kinds(outside), (std::vector<int>{kEmpty, kEmpty}));
    // One report for the call, not one for each of its two layers.
    EXPECT_EQ(reports.Asserts().size(), 1u);
    g_StringSystem->ShutDown();
}

// The header of an entity card: the icon item with its fixed entries, the owner's name above
// the entity's, and the big number after the name.
class HUDIconHeader : public HUDIcons {
protected:
    // The base comes first, because the brushes looked up below are registered there.
    void SetUp() override {
        HUDIcons::SetUp();
        // These numbers fix the geometry of the checks: the card is 32 + 2 x 4 = 36 high, and the
        // name starts at 2 + 32 + 6 = 40. The two text offsets move the owner's name up and the
        // entity's name down by 8.
        layout.entityIconOffsetFromLeft = 2;
        layout.entityIconOffsetFromTopAndBottom = 4;
        layout.entityIconSize = {32, 32};
        layout.entityNameOffsetFromIcon = 6;
        layout.entityNameTopTextOffsetFromCenter = -8;
        layout.entityNameBottomTextOffsetFromCenter = 8;
        layout.bigNumberOffset = Point{40, 0};
        // The card code holds a pointer to this member, so TearDown has to clear it before the
        // fixture is destroyed.
        SetInfoCardLayout(&layout);
        unit.icon = B("HeroIcon");
    }
    void TearDown() override {
        SetInfoCardLayout(nullptr);
        HUDIcons::TearDown();
    }
    // Returns the texts in the order in which they were queued, and the painter's index of a text
    // is also its index here. Texts queued earlier in a test are included.
    std::vector<std::u16string> QueuedTexts() const {
        std::vector<std::u16string> texts;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            texts.emplace_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
        }
        return texts;
    }
    InfoCardDef layout;
    Size size{0, 0};
    // The false flag makes this context measure only; the size found is written through the
    // pointer into the member above.
    InfoCardPaintContext context{0, 0, -1.0f, false, &size, 0};
};

TEST_F(HUDIconHeader, MeasuringQueuesNothingAndPaintingQueuesOneIconItemOfTwelveEntries) {
    // Measures with a big number while the painting below has none. That both sizes agree shows
    // the number is left out of the width.
    InfoCard::PaintEntityHeaderWithHUDIcon(context, &unit, u"Hero", u"12");
    EXPECT_EQ(g_WindowPainter->GetPaintItemCount(), 0);
    EXPECT_EQ(size.height, 36);
    EXPECT_EQ(size.width, 2 + 32 + 6 + 4 * DrawRecord::kCharacterWidth) << "the big number does not widen the card";

    Size painted{0, 0};
    // Paints at (100, 50) with an alpha of 0.5. The separate size keeps the measured one intact
    // for the comparison.
    InfoCardPaintContext paint{100, 50, 0.5f, true, &painted, 0};
    InfoCard::PaintEntityHeaderWithHUDIcon(paint, &unit, u"Hero", nullptr);
    EXPECT_EQ(painted, size);
    // Stops here if the item is missing, as the next line takes a reference to it.
    ASSERT_EQ(g_WindowPainter->GetLayeredItemCount(), 1);
    const WindowPainter::LayeredItem& item = g_WindowPainter->GetLayeredItem(0);
    EXPECT_EQ(item.key, 11);
    // Icon, six bar entries, the end marker, two faction badges, two overlays.
    EXPECT_EQ(Kinds(item), (std::vector<int>{kBrush, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                                             kEmpty, kEmpty, kEmpty}));
    const WindowPainter::BrushInfo& icon = g_WindowPainter->GetBrushInfo(item.entries[0].index);
    EXPECT_EQ(icon.brush, B("HeroIcon"));
    // Left 100 + 2 = 102 and top 50 + 4 = 54, then 32 in both directions.
    EXPECT_EQ(icon.area, (Rectangle{102, 54, 134, 86}));
    EXPECT_EQ(icon.colour.a, 0.5f);
    EXPECT_EQ(QueuedTexts(), (std::vector<std::u16string>{u"Hero"})) << "an unowned entity shows its name alone";
}

TEST_F(HUDIconHeader, AnOwnedEntityShowsItsOwnersNameAboveAndTheBigNumberAfterTheName) {
    unit.playerOwnerIndex = 1;
    // Read from the player itself, so the test does not depend on how the game names its players.
    const std::u16string ownerName(g_Game->GetPlayerSystem()->GetPlayer(1)->GetIPlayerPtr()->name.CStr());
    Size painted{0, 0};
    InfoCardPaintContext paint{0, 0, 1.0f, true, &painted, 0};
    // A name 80 pixels wide and an offset of 40: the number goes 5 past the name's end.
    InfoCard::PaintEntityHeaderWithHUDIcon(paint, &unit, u"HeroicName", u"12");
    // The order is part of the check: the areas and colours below are looked up by these indices.
    // The assertion also protects those lookups from a shorter list.
    ASSERT_EQ(QueuedTexts(), (std::vector<std::u16string>{ownerName, u"HeroicName", u"12"}));
    // The full height of the icon, from 4 to 36. Both names use this area, and only the vertical
    // shift sets them apart.
    const Rectangle nameArea{40, 4, 40 + 80, 36};
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(0).area, (nameArea + Point{0, -8}));
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(1).area, (nameArea + Point{0, 8}));
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(1).colour, Color(NamedColor::White)) << "the entity's name in white";
    // The offset of 40 would put the number inside the 80 pixels of the name, so it moves to 80 +
    // 5 = 85 from the name's start. Its area has no size and marks only the point where the text
    // begins, at the icon's top.
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(2).area, (Rectangle{40 + 85, 4, 40 + 85, 4}));
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(2).fontIndex, FontID::InfoCardCapitalShipLevel);
}

// The action grid's counts and bars: modules of a planet, a research subject's levels.
class HUDIconCounts : public HUDIcons {
protected:
    // Each inner pair is a text of the sample and what replaces it. The research subject loses its
    // prerequisite, its demand for completed subjects and its need for labs, so none of these
    // keeps it from being queued. The mine module is given a mine type, which switches it to
    // counting mines.
    void AddDefinitions() override {
        game.AddSampleDefinition("ModuleA", "PlanetModuleStandard.entity");
        game.AddSampleDefinition("AbilityA", "AbilityArcStorm.entity");
        game.AddSampleDefinition("AbilityPassive", "AbilityArcStorm.entity",
                                 {{"useCostType \"ResourcesAndMustHaveCapitalCrew\"", "useCostType \"Passive\""}});
        game.AddSampleDefinition("ShipA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.AddSampleDefinition("SquadFighters", "Squad.entity");
        game.AddSampleDefinition("Fighter", "Fighter.entity");
        game.AddSampleDefinition("ModuleMines", "PlanetModuleStandard.entity",
                                 {{"swapMineType \"\"", "swapMineType \"MineA\""}});
        game.AddSampleDefinition("ResearchFree", "ResearchSubject.entity",
                                 {{"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject "
                                   "\"ResearchSubjectTechHullPlating\"\n\t\tLevel 1",
                                   "NumResearchPrerequisites 0"},
                                  {"RequiredCompletedResearchSubjects 4", "RequiredCompletedResearchSubjects 0"},
                                  {"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"}});
    }
    // The text format is the bare placeholder, so the expected counts are plain numbers. The base
    // fixture goes first and the string system starts after its file is there.
    void SetUp() override {
        HUDIcons::SetUp();
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                           "StringInfo\n\tID \"IDS_HUDICON_NUMENTITIES_FORMAT\"\n\tValue \"%d\"\n");
        g_StringSystem->StartUp();
    }
    void TearDown() override {
        // Set only when a test has added a module. The lists were filled by hand, so they are
        // emptied before the base fixture ends the game that owns the modules.
        if (planetModules != nullptr) {
            planetModules->allModules.Clear();
            planetModules->modulesOwnedByPlanetOnPage[0].Clear();
        }
        g_StringSystem->ShutDown();
        HUDIcons::TearDown();
    }
    // A module of the planet on orbit page 0, finished or built to the fraction.
    Entity* AddModule(Entity* planet, const char* definition, float built) {
        Entity* module = game.CreateInGlobalGame(definition);
        // An expectation, because the fatal form needs a function that returns void.
        EXPECT_NE(module, nullptr);
        IBuildOverTime* build = module->GetIBuildOverTimePtr();
        build->m_IsConstructionFinished = built >= 1.0f;
        // Both ends of the progress are the same and both times below lie in the past, so the
        // fraction read is the given one, whatever the moment.
        build->prevConstructionPerc = build->nextConstructionPerc = built;
        build->prevConstructionPercTime = g_TimeSystem->GetGameSeconds() - 2.0f;
        build->nextConstructionPercTime = g_TimeSystem->GetGameSeconds() - 1.0f;
        planetModules = planet->GetIPlanetPtr()->modules;
        // The module has to be entered in the planet's list of modules and in its page's list, as
        // the helper stands in for the normal building of a module.
        planetModules->allModules.PushBack(module);
        planetModules->modulesOwnedByPlanetOnPage[0].PushBack(module);
        return module;
    }
    // The texts of the entries (empty for an empty or blank entry).
    static std::vector<std::u16string> Texts(const WindowPainter::LayeredItem& item) {
        std::vector<std::u16string> texts;
        for (const auto& entry : item.entries) {
            // A text entry with an index below 0 is a blank text and has nothing to look up;
            // without this check -1 would be used as an index.
            texts.push_back(entry.kind == kText && entry.index >= 0
                                ? std::u16string(g_WindowPainter->GetFontTextInfo(entry.index).text.CStr())
                                : std::u16string());
        }
        return texts;
    }
    // Returns -1 when no bar is drawn, which is different from 0, a bar drawn with no fill. The
    // list is checked for being empty again because the expectation above does not stop the
    // function.
    int BarWidth(const WindowPainter::LayeredItem& item) {
        EXPECT_EQ(item.entries.Size(), 6);
        if (item.entries.IsEmpty() || item.entries[0].kind != kRect) return -1;
        const Rectangle bar = g_WindowPainter->GetRectangleInfo(item.entries[0].index).area;
        return bar.right - bar.left;
    }

    PlanetModules* planetModules = nullptr;
};

TEST_F(HUDIconCounts, ModulesUnderConstructionAndFinishedAreCountedAndTheFurthestBuiltShowsItsBar) {
    Entity* planet = game.CreateInGlobalGame("PlanetA");
    ASSERT_NE(planet, nullptr);
    ASSERT_NE(planet->GetIPlanetPtr()->modules, nullptr);
    const EntityDefName moduleA(u"ModuleA");
    const Rectangle area{0, 0, 40, 40};
    // The first text counts the modules still being built, the second the finished ones.
    const auto counts = [&](const EntityDefName& type) {
        WindowPainter::LayeredItem item;
        HUDIcon::RenderPlanetModuleCounts(item, area, planet, type, 1.0f);
        EXPECT_EQ(item.entries.Size(), 2);
        return Texts(item);
    };
    // The bar is given 100 pixels, so its width can be read as a percentage.
    const auto bar = [&](const EntityDefName& type) {
        WindowPainter::LayeredItem item;
        HUDIcon::RenderPlanetModuleBuildBar(item, planet, type, Point{50, 100}, 100, 1.0f);
        return BarWidth(item);
    };
    const auto orbitCount = [&](int page) {
        WindowPainter::LayeredItem item;
        HUDIcon::RenderModuleOrbitConstructionCount(item, area, planet, page, 1.0f);
        EXPECT_EQ(item.entries.Size(), 1);
        return Texts(item)[0];
    };
    EXPECT_EQ(counts(moduleA), (std::vector<std::u16string>{u"", u""}));
    EXPECT_EQ(bar(moduleA), -1) << "no module: the empty bar list";
    EXPECT_EQ(orbitCount(0), u"");

    AddModule(planet, "ModuleA", 0.3f);
    AddModule(planet, "ModuleA", 0.6f);
    AddModule(planet, "ModuleA", 1.0f);
    // Another type on the same page: it must not affect the counts or the bar of ModuleA, but it
    // does count for the page.
    AddModule(planet, "ModuleMines", 0.9f);
    // 0.3 and 0.6 are under construction, and only 1.0 is finished.
    EXPECT_EQ(counts(moduleA), (std::vector<std::u16string>{u"2", u"1"}));
    EXPECT_EQ(bar(moduleA), 60) << "the furthest of the unfinished ones, not the finished one";
    EXPECT_EQ(orbitCount(0), u"3") << "every unfinished module of the page";
    EXPECT_EQ(orbitCount(1), u"");

    // A mine-laying module counts the owner's mines there, less those still being built.
    const EntityDefName mines(u"ModuleMines");
    EXPECT_EQ(counts(mines), (std::vector<std::u16string>{u"1", u""})) << "without an owner its finished count";
    planet->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    IOrbitBody* body = planet->GetIOrbitBodyPtr();
    // Creates the records kept for each player; the line below needs the one of player 1.
    body->SetUpPlayerOrbitBodyInfo();
    body->GetPlayerOrbitBodyInfos().Get(1)->spaceMineCount = 5;
    // The second text is now 5 mines less the 1 module still under construction, so 4. The first
    // goes on counting that module.
    EXPECT_EQ(counts(mines), (std::vector<std::u16string>{u"1", u"4"}));

    ReportRecorder reports;
    // An invalid type is reported once and still gives both layers.
    EXPECT_EQ(counts(EntityDefName()), (std::vector<std::u16string>{u"", u""}));
    EXPECT_EQ(reports.CountAsserts(u"planetModuleType.IsValid()"), 1);
    // Takes the owner away again, so the planet is back in its first state before the fixture ends
    // the game.
    planet->GetIPlayerOwnedPtr()->playerOwnerIndex = -1;
}

TEST_F(HUDIconCounts, AResearchSubjectShowsItsLevelsWhileItMayBeQueuedAndNoLevelAtItsMaximum) {
    Entity* entity = game.CreateInGlobalGame("ResearchFree");
    ASSERT_NE(entity, nullptr);
    entity->GetIPlayerOwnedPtr()->playerOwnerIndex = 0;
    IResearchSubject* subject = entity->GetIResearchSubjectPtr();
    // Pins the sample's maximum, since the last case below counts on level 3 being the highest.
    ASSERT_EQ(subject->GetDefinition()->m_MaxNumResearchLevels, 3);
    const struct {
        int level, queued;
        std::vector<std::u16string> texts;
        std::vector<int> kinds;
    } cases[] = {
        // Level 0, nothing queued and unaffordable: nothing to show.
        {0, 0, {u"", u""}, {kEmpty, kEmpty}},
        // Unaffordable but held: the level at the top right.
        {2, 0, {u"", u"2"}, {kText, kText}},
        // Queued in both views: the queued count.
        {2, 1, {u"1", u"2"}, {kText, kText}},
        // At the maximum: shown, but no top-right level.
        {3, 0, {u"", u""}, {kText, kEmpty}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " queued " << c.queued);
        subject->m_CurrentLevel = c.level;
        subject->m_QueuedLevels = c.queued;
        WindowPainter::LayeredItem item;
        HUDIcon::RenderResearchSubjectLevels(item, Rectangle{0, 0, 40, 40}, entity, 1.0f);
        // The kinds tell a blank text from no entry at all. The texts alone could not: level 0 and
        // level 3 both read as two empty strings.
        EXPECT_EQ(Kinds(item), c.kinds);
        EXPECT_EQ(Texts(item), c.texts);
    }
    // Removes the queued level that no real order stands behind.
    subject->m_QueuedLevels = 0;
}

TEST_F(HUDIconCounts, ACooldownBarShowsWhatIsLeftToRunOfAnAbilityWithALevel) {
    const auto bar = [this](Entity* ability) {
        WindowPainter::LayeredItem item;
        HUDIcon::RenderAbilityCooldownBar(item, ability, Point{50, 100}, 100, 1.0f);
        return BarWidth(item);
    };
    Entity* entity = game.CreateInGlobalGame("AbilityA");
    Entity* passive = game.CreateInGlobalGame("AbilityPassive");
    ASSERT_NE(entity, nullptr);
    ASSERT_NE(passive, nullptr);
    game.SetGameTick(1000);
    for (Entity* e : {entity, passive}) {
        IAbility* part = e->GetIAbilityPtr();
        // Levels count from 0, so this is an ability that has been learnt; -1 below means that it
        // has not.
        part->level = 0;
        part->cooldownRecoveryPerc = 0.5f;
        // The same tick as the game's, so no time has passed and the bar shows 1 - 0.5 = 50
        // pixels.
        part->lastCooldownRecoveryTick = 1000;
    }
    EXPECT_EQ(bar(entity), 50);
    EXPECT_EQ(bar(passive), -1) << "a passive ability has no cooldown to show";
    game.SetGameTick(2500);  // 15 of its 60 seconds later
    // 1500 ticks are 15 seconds, a quarter of the cooldown. Recovery is 0.5 + 0.25 = 0.75, which
    // leaves 25 pixels.
    EXPECT_EQ(bar(entity), 25);
    game.SetGameTick(5000);
    // 40 seconds add two thirds to the half already recovered, which passes 1. The bar then
    // vanishes instead of going negative.
    EXPECT_EQ(bar(entity), -1) << "recovered";
    entity->GetIAbilityPtr()->level = -1;
    // Brings the recovery back to half, so a bar would be due if the level did not forbid it.
    entity->GetIAbilityPtr()->lastCooldownRecoveryTick = 5000;
    EXPECT_EQ(bar(entity), -1) << "no level yet";
}

// Both bars settle on one candidate and ignore the rest: the first matching request for a ship,
// the first squad with room for a squad. The order in which the lists are filled below is
// therefore part of the test.
TEST_F(HUDIconCounts, ABuildBarFollowsTheLocalPlayersFirstRequestOfItsKindAndASquadBarTheFirstSquadShortOfFighters) {
    Entity* planet = game.CreateInGlobalGame("PlanetA");
    ASSERT_NE(planet->GetIShipBuilderPtr(), nullptr);
    IShipBuilder& builder = *planet->GetIShipBuilderPtr();
    const int local = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    const EntityDefName frigate(u"FrigateX");
    const EntityDefName none;
    // Stands first in the queue and is the furthest along, so its 0.9 would show if the owner were
    // ignored.
    builder.shipRequests.emplace_back(none, none, frigate, local == 1 ? 2 : 1);
    builder.shipRequests.back().ConstructionPercentage = 0.9f;
    const auto frigateBar = [&] {
        WindowPainter::LayeredItem item;
        HUDIcon::RenderFrigateBuildBar(item, planet, frigate, Point{50, 100}, 100, 1.0f);
        return BarWidth(item);
    };
    EXPECT_EQ(frigateBar(), -1) << "another player's request";
    builder.shipRequests.emplace_back(none, none, frigate, local);
    builder.shipRequests.back().ConstructionPercentage = 0.25f;
    // A later request with more progress: a width of 75 would mean the furthest was taken instead
    // of the first.
    builder.shipRequests.emplace_back(none, none, frigate, local);
    builder.shipRequests.back().ConstructionPercentage = 0.75f;
    EXPECT_EQ(frigateBar(), 25) << "the first of the local player's";
    WindowPainter::LayeredItem capital;
    // The same type and the same requests, but asked for as a capital ship: the type was entered
    // as a frigate and must not match.
    HUDIcon::RenderCapitalShipBuildBar(capital, planet, frigate, Point{50, 100}, 100, 1.0f);
    EXPECT_EQ(BarWidth(capital), -1) << "no capital ship of that type is requested";
    // The requests were made up by the test, so they are removed before the planet is used
    // further.
    builder.shipRequests.clear();

    // Squads: the first squad short of fighters decides, even when nothing is under way there.
    Entity* first = game.CreateInGlobalGame("ShipA");
    Entity* second = game.CreateInGlobalGame("ShipA");
    Entity* full = game.CreateInGlobalGame("SquadFighters");
    Entity* idle = game.CreateInGlobalGame("SquadFighters");
    Entity* building = game.CreateInGlobalGame("SquadFighters");
    Entity* fighter = game.CreateInGlobalGame("Fighter");
    ASSERT_NE(full->GetISquadPtr(), nullptr);
    const int maxFighters = full->GetISquadPtr()->GetMaxNumFighters();
    ASSERT_GT(maxFighters, 0);
    // The same fighter is entered as often as the squad has places, because fullness depends on
    // the number of entries alone.
    for (int i = 0; i < maxFighters; ++i) full->GetISquadPtr()->fighters.PushBack(fighter);
    ASSERT_TRUE(full->GetISquadPtr()->IsFull());
    // A full squad has to be passed over even with progress set, so 50 must not show up below.
    full->GetISquadPtr()->fighterConstructionPerc = 0.5f;
    building->GetISquadPtr()->fighterConstructionPerc = 0.4f;
    // The order decides the result: the first ship holds the full squad and then the idle one, the
    // second ship the one at 0.4.
    first->GetISquadOwnerPtr()->GetSquadTypeInfo(0).squads.PushBack(full);
    first->GetISquadOwnerPtr()->GetSquadTypeInfo(0).squads.PushBack(idle);
    second->GetISquadOwnerPtr()->GetSquadTypeInfo(0).squads.PushBack(building);
    const auto squadBar = [&](const List<Entity*>& owners, int slot) {
        WindowPainter::LayeredItem item;
        HUDIcon::RenderSquadBuildBar(item, owners, slot, Point{50, 100}, 100, 1.0f);
        return BarWidth(item);
    };
    List<Entity*> both;
    both.PushBack(first);
    both.PushBack(second);
    // A width of 40 would mean that the search had gone on to the second ship's squad in spite of
    // the idle one before it.
    EXPECT_EQ(squadBar(both, 0), -1) << "the idle squad of the first carrier decides";
    // With progress of its own the same squad now shows 30, still ahead of the 0.4 further back.
    idle->GetISquadPtr()->fighterConstructionPerc = 0.3f;
    EXPECT_EQ(squadBar(both, 0), 30);
    List<Entity*> secondOnly;
    secondOnly.PushBack(second);
    EXPECT_EQ(squadBar(secondOnly, 0), 40);
    EXPECT_EQ(squadBar(secondOnly, 1), -1) << "no squad in that slot";
    // A slot beyond the ship's squad types gives no bar, just like the empty slot before it.
    EXPECT_EQ(squadBar(secondOnly, 7), -1) << "no such slot";
    // One fighter sits in the list many times and the squads were never given to the ships in the
    // normal way, so the lists are emptied before the game ends.
    full->GetISquadPtr()->fighters.Clear();
    first->GetISquadOwnerPtr()->GetSquadTypeInfo(0).squads.Clear();
    second->GetISquadOwnerPtr()->GetSquadTypeInfo(0).squads.Clear();
}

// A card shows a squad before it is built (the squad button's card): the registry's dummy, in
// no galaxy, shows its hull bar (empty: it has no fighters yet) without a report.
TEST_F(HUDIconCounts, ASquadNotYetBuiltShowsItsHullBarWithoutAReport) {
    const int local = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    const Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(u"SquadFighters"), local);
    ASSERT_NE(dummy, nullptr);
    ASSERT_NE(dummy->GetISquadPtr(), nullptr);
    // The point of the test: without a galaxy, code that takes one for granted would trip a check
    // or read through null.
    ASSERT_EQ(dummy->GetGalaxy(), nullptr);
    ReportRecorder reports;
    WindowPainter::LayeredItem item;
    HUDIcon::RenderBars(item, dummy, Point{50, 100}, 100, 1.0f);
    // The text after the condition is evaluated only on failure, so taking the first report from
    // an empty list cannot happen.
    EXPECT_TRUE(reports.Asserts().empty()) << StringConvert::ToUtf8(reports.Asserts().front());
    // 0 and not -1: the bar is there, with nothing in it.
    EXPECT_EQ(BarWidth(item), 0);
}

}  // namespace
}  // namespace Zorv::Testing
