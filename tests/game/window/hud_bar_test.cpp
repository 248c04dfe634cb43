// The bars over an entity's icon: the hull bar with or without shields, the entity without a
// hull reported and drawn empty, and the six entries of a paint with their rectangles placed
// upward from the point.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/hud_icon_def.h"
#include "game/window/support/hud_bar.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class Hulled : public Entity, public IDamage {
public:
    Hulled() : IDamage(this) {}
    ZV_ENTITY_PART(Damage, IDamage)
};

class HUDBars : public testing::Test {
protected:
    void SetUp() override {
        g_WindowPainter->Flush();
        savedHeight = TheGame()->hudIconDef->barHeight;
        savedVerticalGap = TheGame()->hudIconDef->barVerticalGap;
        savedHorizontalGap = TheGame()->hudIconDef->barHorizontalGap;
        TheGame()->hudIconDef->barHeight = 4;
        TheGame()->hudIconDef->barVerticalGap = 1;
        TheGame()->hudIconDef->barHorizontalGap = 2;
        savedColours = *g_HUDColor;
        g_HUDColor->minHull = Color{1.0f, 0.0f, 0.0f, 1.0f};
        g_HUDColor->middleHull = Color{1.0f, 1.0f, 0.0f, 1.0f};
        g_HUDColor->maxHull = Color{0.0f, 1.0f, 0.0f, 1.0f};
        g_HUDColor->minShields = Color{0.0f, 0.0f, 0.5f, 1.0f};
        g_HUDColor->maxShields = Color{0.0f, 0.0f, 1.0f, 1.0f};
    }
    void TearDown() override {
        g_WindowPainter->Flush();
        TheGame()->hudIconDef->barHeight = savedHeight;
        TheGame()->hudIconDef->barVerticalGap = savedVerticalGap;
        TheGame()->hudIconDef->barHorizontalGap = savedHorizontalGap;
        *g_HUDColor = savedColours;
    }
    // The rectangle of the item's entry, which must be a rectangle.
    Rectangle RectangleAt(const WindowPainter::LayeredItem& item, int entry) const {
        EXPECT_EQ(item.entries[entry].kind, LayerEntryKind::Rectangle) << entry;
        return g_WindowPainter->GetRectangleInfo(item.entries[entry].index).area;
    }
    int savedHeight = 0, savedVerticalGap = 0, savedHorizontalGap = 0;
    HUDColor savedColours;
};

TEST_F(HUDBars, HullWithoutShieldsIsOneBarAndWithShieldsASplitOne) {
    ReportRecorder reports;
    Hulled thing;
    thing.maxHullPoints = 100.0f;
    thing.hullPoints = 150.0f;
    HUDBar::List bars;
    HUDBar::AddHullAndShieldBar(bars, &thing, 0.5f);
    ASSERT_EQ(bars.Size(), 1);
    EXPECT_EQ(bars[0].kind, HUDBar::Single);
    EXPECT_FLOAT_EQ(bars[0].first.fraction, 1.0f);
    // Past the maximum the colour runs on beyond "maxHull".
    EXPECT_EQ(bars[0].first.colour, g_HUDColor->GetHullColor(1.5f, 0.5f));
    EXPECT_LT(bars[0].first.colour.r, 0.0f);

    thing.maxShieldPoints = 40.0f;
    thing.shieldPoints = 10.0f;
    HUDBar::AddHullAndShieldBar(bars, &thing, 1.0f);
    ASSERT_EQ(bars.Size(), 2);
    EXPECT_EQ(bars[1].kind, HUDBar::Split);
    EXPECT_FLOAT_EQ(bars[1].second.fraction, 0.25f);
    EXPECT_FLOAT_EQ(bars[1].second.colour.b, 0.625f);
    EXPECT_TRUE(reports.IsEmpty());

    // A list holds three bars; a fourth is reported and dropped.
    HUDBar::AddSingleBar(bars, HUDBar::Segment{});
    HUDBar::AddSingleBar(bars, HUDBar::Segment{});
    EXPECT_EQ(bars.Size(), 3);
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 1);
    reports.Clear();
}

TEST_F(HUDBars, NoMaximumHullIsReportedAndDrawnEmpty) {
    ReportRecorder reports;
    Hulled thing;
    thing.hullPoints = 5.0f;
    HUDBar::List bars;
    HUDBar::AddHullAndShieldBar(bars, &thing, 1.0f);
    EXPECT_EQ(reports.CountAsserts(u"maxHullPoints > 0.f"), 1);
    reports.Clear();
    ASSERT_EQ(bars.Size(), 1);
    EXPECT_EQ(bars[0].first.fraction, 0.0f);
    EXPECT_EQ(bars[0].first.colour, g_HUDColor->GetHullColor(0.0f, 1.0f));
}

TEST_F(HUDBars, APaintAlwaysAddsSixEntriesPlacedUpwardFromThePoint) {
    const struct {
        int width;
        float hull, shields;
        Rectangle hullArea, shieldArea;
    } cases[] = {
        // Width 101: the left edge is x - 50.
        {101, 1.0f, -1.0f, {150, 296, 251, 300}, {}},
        // Width 10, split: 8 of 10 (7.5 to even) is the hull part, the shields follow the gap.
        {10, 1.0f, 1.0f, {195, 296, 203, 300}, {205, 296, 205, 300}},
        {12, 0.5f, 1.0f, {194, 296, 198, 300}, {205, 296, 206, 300}},
    };
    for (const auto& c : cases) {
        HUDBar::List bars;
        HUDBar bar;
        bar.kind = c.shields < 0.0f ? HUDBar::Single : HUDBar::Split;
        bar.first.fraction = c.hull;
        bar.second.fraction = c.shields;
        bars.Add(bar);
        WindowPainter::LayeredItem item;
        HUDBar::PaintBars(item, bars, Point{200, 300}, c.width);
        ASSERT_EQ(item.entries.Size(), HUDBar::kEntriesPerPaint) << c.width;
        EXPECT_EQ(RectangleAt(item, 0), c.hullArea) << c.width;
        if (bar.kind == HUDBar::Split) {
            EXPECT_EQ(RectangleAt(item, 1), c.shieldArea) << c.width;
        } else {
            EXPECT_EQ(item.entries[1].kind, LayerEntryKind::Empty);
        }
        // One bar: the two missing slots are four empty entries.
        for (int e = 2; e < 6; ++e) EXPECT_EQ(item.entries[e].kind, LayerEntryKind::Empty) << c.width;
        g_WindowPainter->Flush();
    }

    // A second bar sits a bar height and a gap higher.
    HUDBar::List two;
    HUDBar::AddSingleBar(two, HUDBar::Segment{1.0f, Color{}});
    HUDBar::AddSingleBar(two, HUDBar::Segment{0.5f, Color{}});
    WindowPainter::LayeredItem item;
    HUDBar::PaintBars(item, two, Point{200, 300}, 20);
    ASSERT_EQ(item.entries.Size(), 6);
    EXPECT_EQ(RectangleAt(item, 2), (Rectangle{190, 291, 200, 295}));
    HUDBar::List none;
    WindowPainter::LayeredItem empty;
    HUDBar::PaintBars(empty, none, Point{0, 0}, 10);
    EXPECT_EQ(empty.entries.Size(), 6);
}

}  // namespace
}  // namespace Zorv::Testing
