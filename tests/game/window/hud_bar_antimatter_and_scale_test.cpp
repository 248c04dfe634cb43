// The antimatter bar over an icon (only for an entity with a usable pool, filled by the share
// of its maximum, coloured between the two antimatter colours with the icon's alpha) and the
// bar layout scaled by the interface scale.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/window/window_painter.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/player/hud_color.h"
#include "game/session/game.h"
#include "game/window/hudwindows/hud_icon_def.h"
#include "game/window/support/hud_bar.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr int kSettingUIScale = 151;

class Pooled : public Entity, public IAntiMatterPool {
public:
    Pooled() : IAntiMatterPool(this, nullptr) {}
    float GetBaseMaxAntiMatter() const override { return baseMax; }
    float GetBaseAntiMatterRestoreRate() const override { return 0.0f; }
    bool CanRestoreAntiMatter() const override { return false; }
    ZV_ENTITY_PART(AntiMatterPool, IAntiMatterPool)

    float baseMax = 0.0f;
};

class HUDBarsOfAntiMatter : public testing::Test {
protected:
    void SetUp() override {
        g_WindowPainter->Flush();
        savedColours = *g_HUDColor;
        g_HUDColor->minAntiMatter = Color{0.0f, 0.2f, 0.4f, 0.8f};
        g_HUDColor->maxAntiMatter = Color{1.0f, 0.6f, 0.8f, 0.4f};
        HUDIconDef& def = *TheGame()->hudIconDef;
        saved[0] = def.barHeight, saved[1] = def.barVerticalGap, saved[2] = def.barHorizontalGap;
        wasSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        savedScale = g_Settings->GetFloat(kSettingUIScale);
    }
    void TearDown() override {
        g_WindowPainter->Flush();
        *g_HUDColor = savedColours;
        HUDIconDef& def = *TheGame()->hudIconDef;
        def.barHeight = saved[0], def.barVerticalGap = saved[1], def.barHorizontalGap = saved[2];
        g_Settings->SetFloat(kSettingUIScale, savedScale);
        g_Settings->SetIsSetup(wasSetUp);
    }
    Rectangle RectangleAt(const WindowPainter::LayeredItem& item, int entry) const {
        EXPECT_EQ(item.entries[entry].kind, LayerEntryKind::Rectangle) << entry;
        return g_WindowPainter->GetRectangleInfo(item.entries[entry].index).area;
    }

    HUDColor savedColours;
    int saved[3] = {};
    bool wasSetUp = false;
    float savedScale = 1.0f;
};

TEST_F(HUDBarsOfAntiMatter, OnlyAUsablePoolGetsABarFilledByItsShareInItsColours) {
    ReportRecorder reports;
    // An entity without a pool, or whose pool has no base maximum, gets no bar.
    Entity plain;
    Pooled empty;
    empty.SetAntiMatter(10.0f);
    HUDBar::List bars;
    HUDBar::AddAntiMatterBar(bars, &plain, 1.0f);
    HUDBar::AddAntiMatterBar(bars, &empty, 1.0f);
    EXPECT_EQ(bars.Size(), 0);

    const struct {
        float baseMax, antiMatter, alphaScale;
        float fraction;
        Color colour;
    } cases[] = {
        // A quarter: a quarter of the way from the low colour to the full one, the alpha
        // (0.8 + 0.25 × (0.4 - 0.8) = 0.7) scaled by the icon's.
        {200.0f, 50.0f, 0.5f, 0.25f, Color{0.25f, 0.3f, 0.5f, 0.35f}},
        // Over the maximum the bar is full and the colour the full one.
        {200.0f, 300.0f, 1.0f, 1.0f, Color{1.0f, 0.6f, 0.8f, 0.4f}},
        {80.0f, 0.0f, 1.0f, 0.0f, Color{0.0f, 0.2f, 0.4f, 0.8f}},
    };
    for (const auto& c : cases) {
        Pooled pool;
        pool.baseMax = c.baseMax;
        pool.SetAntiMatter(c.antiMatter);
        HUDBar::List one;
        HUDBar::AddAntiMatterBar(one, &pool, c.alphaScale);
        ASSERT_EQ(one.Size(), 1) << c.antiMatter;
        EXPECT_EQ(one[0].kind, HUDBar::Single);
        EXPECT_FLOAT_EQ(one[0].first.fraction, c.fraction) << c.antiMatter;
        EXPECT_NEAR(one[0].first.colour.r, c.colour.r, 1e-5f) << c.antiMatter;
        EXPECT_NEAR(one[0].first.colour.g, c.colour.g, 1e-5f) << c.antiMatter;
        EXPECT_NEAR(one[0].first.colour.b, c.colour.b, 1e-5f) << c.antiMatter;
        EXPECT_NEAR(one[0].first.colour.a, c.colour.a, 1e-5f) << c.antiMatter;
    }
    reports.Clear();
}

TEST_F(HUDBarsOfAntiMatter, TheBarHeightAndGapsGrowWithTheInterfaceScaleTruncated) {
    HUDIconDef& def = *TheGame()->hudIconDef;
    def.barHeight = 4, def.barVerticalGap = 1, def.barHorizontalGap = 2;
    g_Settings->SetFloat(kSettingUIScale, 1.5f);
    // Height 6, vertical gap 1 (1.5 truncated), horizontal gap 3.
    HUDBar::List bars;
    HUDBar::AddSingleBar(bars, HUDBar::Segment{1.0f, Color{}});
    HUDBar bar;
    bar.kind = HUDBar::Split;
    bar.first.fraction = 1.0f;
    bar.second.fraction = 1.0f;
    bars.Add(bar);
    WindowPainter::LayeredItem item;
    HUDBar::PaintBars(item, bars, Point{200, 300}, 20);
    ASSERT_EQ(item.entries.Size(), HUDBar::kEntriesPerPaint);
    EXPECT_EQ(RectangleAt(item, 0), (Rectangle{190, 294, 210, 300}));
    EXPECT_EQ(item.entries[1].kind, LayerEntryKind::Empty);
    // The second bar 6 + 1 higher; its shield part starts after 15 of 20 and a gap of 3.
    EXPECT_EQ(RectangleAt(item, 2), (Rectangle{190, 287, 205, 293}));
    EXPECT_EQ(RectangleAt(item, 3), (Rectangle{208, 287, 210, 293}));
}

}  // namespace
}  // namespace Zorv::Testing
