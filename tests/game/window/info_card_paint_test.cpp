// The card operations on a paint context: a line's cells side by side and as tall as its
// tallest segment, the measuring pass queueing nothing yet growing alike, wrapped text at the
// card's width or the minimum, category gaps and the header's height.
#include <gtest/gtest.h>

#include "engine/window/window_painter.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_paint.h"
#include "support/draw_record.h"

namespace Zorv::Testing {
namespace {

using S = InfoCardStringInfo;

class InfoCardPaint : public testing::Test {
protected:
    void SetUp() override {
        layout.stringInfoIconSizeDefault = {40, 14};
        layout.minWidthForMultiLineString = 200;
        layout.categoryGapHeight = 5;
        layout.entityIconOffsetFromLeft = 2;
        layout.entityIconOffsetFromTopAndBottom = 4;
        layout.entityIconSize = {32, 32};
        layout.entityNameOffsetFromIcon = 6;
        SetInfoCardLayout(&layout);
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        SetInfoCardLayout(nullptr);
        g_WindowPainter->Flush();
    }
    // A line of three segments: an icon 40 x 14, a blank, and a spacer.
    S::Line MakeLine() {
        S::Line line;
        S::Token icon;
        icon.segment = S(static_cast<Brush*>(nullptr));
        line.Add(icon);
        S::Token blank;
        blank.segment = S(u"", Color{});
        blank.segment.isSizeValid = true;
        blank.segment.sizeUIScale = 1.0f;
        blank.segment.width = 0;
        blank.segment.height = 14;
        line.Add(blank);
        S::Token third;
        third.segment = S(u"abc", Color{});
        third.segment.isSizeValid = true;
        third.segment.sizeUIScale = 1.0f;
        third.segment.width = 25;
        third.segment.height = 16;
        line.Add(third);
        return line;
    }
    DrawRecord record;
    InfoCardDef layout;
};

TEST_F(InfoCardPaint, ALinePlacesItsCellsSideBySideAsTallAsItsTallestSegment) {
    S::Line line = MakeLine();
    Size measured;
    InfoCardPaintContext measure;
    measure.alpha = InfoCardPaintContext::kMeasuringAlpha;
    measure.size = &measured;
    InfoCard::PaintLine(measure, &line, FontID::ListItem);
    EXPECT_EQ(measured, (Size{65, 16}));
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0) << "the measuring pass queues nothing";

    Size painted{10, 20};
    InfoCardPaintContext paint;
    paint.x = 100;
    paint.y = 50;
    paint.isPainting = true;
    paint.size = &painted;
    InfoCard::PaintLine(paint, &line, FontID::ListItem);
    EXPECT_EQ(painted, (Size{65, 36}));
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(0).area, (Rectangle{140, 70, 165, 86})) << "third cell at x + 40";
}

TEST_F(InfoCardPaint, WrappedTextTakesTheCardsWidthOrTheMinimumAndGapsAndHeadersGrowTheHeight) {
    Size size{300, 0};
    InfoCardPaintContext context;
    context.size = &size;
    InfoCard::PaintMultiLineText(context, u"words", Color{});
    EXPECT_EQ(size.width, 300);
    size = Size{150, 0};
    InfoCard::PaintMultiLineText(context, u"words", Color{});
    EXPECT_EQ(size.width, 200);

    size = Size{0, 10};
    InfoCard::AddCategoryGap(context);
    EXPECT_EQ(size.height, 15);
    EXPECT_EQ(context.categoryTop, 15);

    // Offset 4 and icon 32 add 36, whatever the name's font.
    size = Size{0, 0};
    InfoCard::PaintEntityHeader(context, nullptr, u"Name");
    EXPECT_EQ(size.height, 36);
    EXPECT_EQ(size.width, 2 + 32 + 6 + 4 * DrawRecord::kCharacterWidth);
}

}  // namespace
}  // namespace Zorv::Testing
