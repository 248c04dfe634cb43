#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/render/debug_text_render.h"
#include "engine/render/font/font_system.h"
#include "render_fixture.h"

namespace Zorv {
namespace {

// The "Debugger" font 14 pixels high (7 pixels a character on the stand-in device).
class DebugTextRenderTest : public Testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        for (int id = 0; id < FontID::Count; ++id) {
            data.Folder().WriteBytes("Font/" + StringConvert::ToUtf8(FontID::ToString(id)) + ".font",
                                     "TXT2\nVyreArchiveVersion 194\nFont\n\tHeight 14\n\tTypeFaceName \"\"\n");
        }
        ASSERT_TRUE(g_FontSystem->Startup());
    }
    void TearDown() override {
        device.Layer().RemoveDeviceChangeCallback(g_FontSystem);
        RenderFixture::TearDown();
    }
    void AddLine(const Char* text) {
        DebugTextRender::StringInfo line;
        line.text = text;
        line.textColor = Color(NamedColor::White, 1.0f);
        line.backgroundColor = Color(NamedColor::Black, 0.0f);
        lines.Add(line);
    }
    Prim2D::Vertex VertexAt(int i) const {
        Prim2D::Vertex v;
        std::memcpy(&v, g_Prim2D->GetVertexBuffer().GetDeviceBuffer()->Bytes() + i * sizeof(Prim2D::Vertex), sizeof v);
        return v;
    }
    std::vector<Direct3D::Font::TextDraw>& TextDraws() {
        return g_FontSystem->GetFont(FontID::Debugger).GetD3DXFont()->draws;
    }

    DebugTextRender::StringInfoVector lines;
};

TEST_F(DebugTextRenderTest, AnEmptyPanelIsOnlyTheBox) {
    DebugTextRender::Render(lines, DebugTextRender::TopLeft, 10, 10, 0, false, u' ');
    // The box of 4 x 4 pixels at (8, 8), drawn with half-pixel offsets, then its border.
    EXPECT_FLOAT_EQ(VertexAt(0).x, 7.5f);
    EXPECT_FLOAT_EQ(VertexAt(0).y, 7.5f);
    EXPECT_FLOAT_EQ(VertexAt(2).x, 11.5f);
    EXPECT_FLOAT_EQ(VertexAt(2).y, 11.5f);
    EXPECT_EQ(VertexAt(0).diffuse, Color(NamedColor::Black, 0.8f).ToARGB());
    EXPECT_EQ(VertexAt(4).diffuse, Color(NamedColor::White, 1.0f).ToARGB());
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].primitiveCount, 10u) << "the box and the four bands of its border";
    EXPECT_TRUE(TextDraws().empty());
}

TEST_F(DebugTextRenderTest, SplitLinesFormTwoColumns) {
    AddLine(u"Speed:42");
    AddLine(u"Acceleration:7");
    AddLine(u"no separator");
    DebugTextRender::Render(lines, DebugTextRender::TopLeft, 10, 20, 0, true, u':');
    // Left column: the widest label ("no separator", 12 characters); the values follow it.
    ASSERT_EQ(TextDraws().size(), 6u);
    EXPECT_EQ(TextDraws()[0].text, u"Speed");
    EXPECT_EQ(TextDraws()[0].rect, (Direct3D::Rect{10, 20, 10 + 35, 20 + 14}));
    EXPECT_EQ(TextDraws()[1].text, u"42");
    EXPECT_EQ(TextDraws()[1].rect, (Direct3D::Rect{10 + 84, 20, 10 + 84 + 14, 20 + 14}));
    EXPECT_EQ(TextDraws()[3].text, u"7");
    EXPECT_EQ(TextDraws()[3].rect.top, 34);
    EXPECT_EQ(TextDraws()[4].text, u"no separator");
    EXPECT_EQ(TextDraws()[5].text, u"");
    EXPECT_EQ(TextDraws()[5].rect.bottom, 20 + 3 * 14);
}

TEST_F(DebugTextRenderTest, WithoutSplittingTheWidestLineSetsTheWidth) {
    AddLine(u"a:b");
    AddLine(u"longer line");
    DebugTextRender::Render(lines, DebugTextRender::TopRight, 10, 10, 0, false, u' ');
    // The right edge, margin aside, 10 pixels from the right of the 1024-pixel back buffer:
    // the last line's background quad ends there.
    const int width = 11 * 7;
    EXPECT_FLOAT_EQ(VertexAt(1).x, static_cast<float>(1024 - 10) - 0.5f);
    EXPECT_EQ(TextDraws()[0].text, u"a:b");
    EXPECT_EQ(TextDraws()[0].rect.left, 1024 - 10 - width);
}

TEST_F(DebugTextRenderTest, BottomAnchoredPanelsEndAboveTheOffset) {
    AddLine(u"one");
    AddLine(u"two");
    DebugTextRender::Render(lines, DebugTextRender::BottomLeft, 5, 30, 0, false, u' ');
    // Each line draws its two columns (the right one empty here).
    ASSERT_EQ(TextDraws().size(), 4u);
    EXPECT_EQ(TextDraws()[2].rect.bottom, 768 - 30);
    EXPECT_EQ(TextDraws()[0].rect.top, 768 - 30 - 2 * 14);
    // Right edge at the centre for mode 2.
    TextDraws().clear();
    DebugTextRender::Render(lines, DebugTextRender::TopCentre, 0, 0, 0, false, u' ');
    EXPECT_EQ(TextDraws()[0].rect.left, 512 - 21);
}

}  // namespace
}  // namespace Zorv
