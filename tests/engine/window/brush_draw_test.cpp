// Drawing a brush into an area: nine-slice pieces, whole pictures, tiles, mirroring, the
// content area and brush layouts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/window/brush.h"
#include "engine/window/brush_layout.h"
#include "engine/window/window_test_scopes.h"
#include "support/draw_record.h"
#include "support/fake_texture_device.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::DrawRecord;
using Testing::ReportRecorder;
using Areas = std::vector<Rectangle>;

// A brush whose every state shows a box of the given size; quads are numbered by the piece
// they belong to (u[0] = the piece index) so a test can tell the pieces apart.
Brush MakeBrush(int width, int height, int ml = 0, int mr = 0, int mt = 0, int mb = 0) {
    Brush brush;
    brush.name = u"TestBrush";
    brush.stretchMargins.left = ml;
    brush.stretchMargins.right = mr;
    brush.stretchMargins.top = mt;
    brush.stretchMargins.bottom = mb;
    for (int s = 0; s < BrushState::Count; ++s) {
        brush.states[s].pixelBox = {0, 0, width, height};
        // Slots 0 to 7 hold the corners and edges, 8 the centre and 9 the whole picture.
        for (int q = 0; q < 10; ++q) {
            TextureQuad quad;
            quad.u[0] = static_cast<float>(q);
            brush.states[s].textureQuads[q] = quad;
        }
    }
    return brush;
}

// Relies on the numbering from MakeBrush, so it suits unmirrored drawing only: mirroring moves
// u[0] to another corner. Rotated pieces are recorded under another kind and are skipped.
std::vector<int> PieceIndices(const DrawRecord& record) {
    std::vector<int> pieces;
    for (const DrawRecord::Call& c : record.Calls()) {
        if (c.kind == DrawRecord::Kind::Rectangle) pieces.push_back(static_cast<int>(c.quad.u[0]));
    }
    return pieces;
}

TEST(BrushDraw, WithoutMarginsModeZeroCoversTheAreaExactly) {
    DrawRecord record;
    Brush brush = MakeBrush(16, 16);
    const Color colour(0.1f, 0.2f, 0.3f, 0.4f);
    brush.Draw({10, 20, 110, 70}, false, 0.0f, colour, BrushState::Normal, 0, 0.25f);
    ASSERT_EQ(record.QuadAreas(), (Areas{{10, 20, 110, 70}}));
    // With all margins at zero the eight border pieces are left out, and the centre piece alone
    // fills the area. The whole-picture piece 9 is not used in this mode.
    EXPECT_EQ(PieceIndices(record), (std::vector<int>{8}));
    EXPECT_EQ(record.Calls()[0].colour, colour);
    EXPECT_EQ(record.Calls()[0].depth, 0.25f);
}

TEST(BrushDraw, NineSlicePiecesComeInOrderAndANarrowAreaIsDrawnAtLeastTheMarginsWide) {
    DrawRecord record;
    Brush brush = MakeBrush(32, 32, 4, 6, 3, 5);
    // 5 wide, below ml + mr + 1 = 11: drawn 11 wide from the left edge.
    brush.Draw({100, 200, 105, 240}, false, 0.0f, Color(NamedColor::White), BrushState::Normal, 0, 0.0f);
    // The 11 pixels leave a centre column one pixel wide, from 104 to 105. The height of 40
    // already exceeds the margins 3 + 5, so it is kept.
    const int l = 100, r = 111, t = 200, b = 240;
    EXPECT_EQ(record.QuadAreas(), (Areas{
                                      {l, t, l + 4, t + 3},          // top-left
                                      {l, b - 5, l + 4, b},          // bottom-left
                                      {l, t + 3, l + 4, b - 5},      // left edge
                                      {r - 6, t, r, t + 3},          // top-right
                                      {r - 6, b - 5, r, b},          // bottom-right
                                      {r - 6, t + 3, r, b - 5},      // right edge
                                      {l + 4, t, r - 6, t + 3},      // top edge
                                      {l + 4, b - 5, r - 6, b},      // bottom edge
                                      {l + 4, t + 3, r - 6, b - 5},  // centre
                                  }));
    // Drawing goes by column: left, right, then middle, with both corners before the edge between
    // them. The piece numbers run differently, since 1 is the left edge and 2 the bottom-left
    // corner, so the sequence is not ascending.
    EXPECT_EQ(PieceIndices(record), (std::vector<int>{0, 2, 1, 3, 5, 4, 6, 7, 8}));
}

TEST(BrushDraw, CentredDirectionsUseTheBrushSizeAndTheMiddleRowIsClampedToTheScreen) {
    DrawRecord record;
    Brush brush = MakeBrush(20, 10);
    // Mode 1: stretched across, centred at the brush height (area height 30: top 10 + 15 - 5).
    brush.Draw({0, 10, 100, 40}, false, 0.0f, Color(), BrushState::Normal, 1, 0.0f);
    // Mode 2: centred at the brush width, stretched down.
    brush.Draw({0, 10, 100, 40}, false, 0.0f, Color(), BrushState::Normal, 2, 0.0f);
    // For mode 2 the middle of the area is x = 50, and half the brush width of 20 on each side
    // gives 40 to 60.
    EXPECT_EQ(record.QuadAreas(), (Areas{{0, 20, 100, 30}, {40, 10, 60, 40}}));

    // Reaching above the top and below the bottom of a 50-pixel screen: the middle row is cut,
    // the corners are not.
    record.Clear();
    // The area runs from -10 to 60. With margins 3 and 4 the middle row would span -7 to 56, which
    // the screen cuts to 0 to 50.
    record.screenHeight = 50;
    Brush framed = MakeBrush(20, 20, 2, 2, 3, 4);
    framed.Draw({0, -10, 20, 60}, false, 0.0f, Color(), BrushState::Normal, 0, 0.0f);
    const Areas areas = record.QuadAreas();
    ASSERT_EQ(areas.size(), 9u);
    EXPECT_EQ(areas[0], (Rectangle{0, -10, 2, -7}));   // top-left corner in full
    EXPECT_EQ(areas[1], (Rectangle{0, 56, 2, 60}));    // bottom-left corner in full
    EXPECT_EQ(areas[2], (Rectangle{0, 0, 2, 50}));     // left edge clamped
    EXPECT_EQ(areas[8], (Rectangle{2, 0, 18, 50}));    // centre clamped
}

TEST(BrushDraw, MirroredModesFlipEveryPieceInPlace) {
    DrawRecord record;
    Brush brush = MakeBrush(8, 8);
    TextureQuad quad;
    // The corners run top-left, top-right, bottom-right, bottom-left. All eight values differ, so
    // any wrong exchange of corners shows up.
    quad.u[0] = 0.1f, quad.u[1] = 0.9f, quad.u[2] = 0.8f, quad.u[3] = 0.2f;
    quad.v[0] = 0.3f, quad.v[1] = 0.4f, quad.v[2] = 0.6f, quad.v[3] = 0.7f;
    // The same quad goes into the whole-picture slot and the centre slot, so the three modes below
    // can be compared with one set of numbers.
    brush.states[BrushState::Normal].textureQuads[9] = quad;
    brush.states[BrushState::Normal].textureQuads[8] = quad;
    brush.Draw({0, 0, 8, 8}, false, 0.0f, Color(), BrushState::Normal, 9, 0.0f);
    brush.Draw({0, 0, 8, 8}, false, 0.0f, Color(), BrushState::Normal, 10, 0.0f);
    brush.Draw({0, 0, 8, 8}, false, 0.0f, Color(), BrushState::Normal, 3, 0.0f);
    const std::vector<DrawRecord::Call> quads = record.Of(DrawRecord::Kind::Rectangle);
    ASSERT_EQ(quads.size(), 3u);
    // A left-right flip exchanges u within the top pair and within the bottom pair, and leaves v
    // where it was.
    const float leftRight[4] = {0.9f, 0.1f, 0.2f, 0.8f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quads[0].quad.u[i], leftRight[i]) << i;
        EXPECT_EQ(quads[0].quad.v[i], quad.v[i]) << i;
        EXPECT_EQ(quads[2].quad.u[i], leftRight[i]) << "mode 3 mirrors the nine-slice pieces too";
    }
    // A top-bottom flip moves u and v together: slot 0 takes corner 3, slot 1 takes corner 2, and
    // the other way round.
    const float topBottomU[4] = {0.2f, 0.8f, 0.9f, 0.1f};
    const float topBottomV[4] = {0.7f, 0.6f, 0.4f, 0.3f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quads[1].quad.u[i], topBottomU[i]) << i;
        EXPECT_EQ(quads[1].quad.v[i], topBottomV[i]) << i;
    }
}

TEST(BrushDraw, WholePicturesAreCentredStretchedOrCheckedAgainstTheArea) {
    DrawRecord record;
    Brush brush = MakeBrush(20, 10);
    // Mode 5 keeps the brush size and centres it, while mode 6 stretches the same picture over the
    // area. Halves are rounded down: in the 41 x 31 area the left edge is 20 - 10 = 10 and the top
    // is 15 - 5 = 10.
    brush.Draw({0, 0, 20, 10}, false, 0.0f, Color(), BrushState::Normal, 5, 0.0f);
    brush.Draw({0, 0, 41, 31}, false, 0.0f, Color(), BrushState::Normal, 5, 0.0f);
    brush.Draw({0, 0, 41, 31}, false, 0.0f, Color(), BrushState::Normal, 6, 0.0f);
    EXPECT_EQ(record.QuadAreas(), (Areas{{0, 0, 20, 10}, {10, 10, 30, 20}, {0, 0, 41, 31}}));
    EXPECT_EQ(PieceIndices(record), (std::vector<int>{9, 9, 9}));

    record.Clear();
    ReportRecorder reports;
    // Mode 8 expects the area to have exactly the brush size. A match is silent; a mismatch is
    // reported with both sizes and is then drawn centred at the brush size, as in mode 5.
    brush.Draw({0, 0, 20, 10}, false, 0.0f, Color(), BrushState::Pressed, 8, 0.0f);
    EXPECT_TRUE(reports.IsEmpty());
    brush.Draw({0, 0, 41, 31}, false, 0.0f, Color(), BrushState::Pressed, 8, 0.0f);
    EXPECT_EQ(reports.Errors(),
              (std::vector<std::u16string>{u"Encountered a DrawArea that doesn't exactly match the Brush's Size...\n\n"
                                           u"Brush: TestBrush\nBrushState: Pressed\nBrushSize: 20 x 10\nDrawArea: 41 x 31"}));
    EXPECT_EQ(record.QuadAreas(), (Areas{{0, 0, 20, 10}, {10, 10, 30, 20}})) << "the mismatch still draws";
}

TEST(BrushDraw, UnknownModesDrawNothingAndRotatedPiecesKeepTheirAngle) {
    DrawRecord record;
    Brush brush = MakeBrush(8, 8);
    // The highest mode drawn in these tests is 10, so 11 is the first value past it. Not even a
    // texture selection may be recorded for such a mode.
    for (int mode : {11, -1, 1000}) brush.Draw({0, 0, 8, 8}, false, 0.0f, Color(), BrushState::Normal, mode, 0.0f);
    EXPECT_TRUE(record.Calls().empty());
    // The flag before the angle asks for rotation, and the piece is then recorded as a rotated
    // rectangle instead of a plain one.
    brush.Draw({0, 0, 8, 8}, true, 1.5f, Color(), BrushState::Normal, 5, 0.0f);
    const std::vector<DrawRecord::Call> rotated = record.Of(DrawRecord::Kind::RotatedRectangle);
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_EQ(rotated[0].angle, 1.5f);
}

TEST(BrushDraw, TilesUseTextureSizeWithoutTheInterfaceScaleAndACutTileShowsThePictureStart) {
    Testing::FakeTextureDevice device;
    DeviceTexture image;
    image.width = 100;
    image.height = 50;
    device.SetDefaultImage(image);
    FileTexture texture(*g_TextureSystem, u"tile.dds", u"tile", FileTexture::LoadParams());
    texture.Load();
    // The coordinates checked below are fractions of this size, so a failed load would make them
    // meaningless; the test stops here in that case.
    ASSERT_EQ(texture.GetWidth(), 100);

    Brush brush = MakeBrush(1, 1);
    for (int s = 0; s < BrushState::Count; ++s) {
        // A tile of 20 x 20 pixels. In the 100 x 50 image it covers u from 0.2 to 0.4 and v from
        // 0.2 to 0.6.
        brush.states[s].pixelBox = {20, 10, 40, 30};
        brush.states[s].texture = &texture;
    }
    // If tiles followed this scale, they would be 40 pixels wide and the area of 30 would hold a
    // single cut one instead of two.
    Testing::ScopedUIScale scale(2.0f);
    DrawRecord record;
    // 1.5 tiles wide, one tile high.
    brush.Draw({0, 0, 30, 20}, false, 0.0f, Color(), BrushState::Normal, 7, 0.0f);
    const std::vector<DrawRecord::Call> quads = record.Of(DrawRecord::Kind::Rectangle);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].area, (Rectangle{0, 0, 20, 20}));
    EXPECT_EQ(quads[1].area, (Rectangle{20, 0, 30, 20}));
    // The second tile has room for 10 of its 20 pixels, so u ends at (20 + 10) / 100 = 0.3. Its
    // height is complete, so v still reaches 30 / 50 = 0.6.
    EXPECT_FLOAT_EQ(quads[1].quad.u[0], 0.2f);
    EXPECT_FLOAT_EQ(quads[1].quad.u[1], 0.3f) << "the left half of the picture";
    EXPECT_FLOAT_EQ(quads[1].quad.v[0], 0.2f);
    EXPECT_FLOAT_EQ(quads[1].quad.v[2], 0.6f);
    EXPECT_EQ(quads[0].texture, &texture);
    EXPECT_EQ(record.Of(DrawRecord::Kind::SetTexture).size(), 1u) << "the texture is selected once";

    // An empty area, or a box without size, draws nothing.
    record.Clear();
    brush.Draw({0, 20, 30, 20}, false, 0.0f, Color(), BrushState::Normal, 7, 0.0f);
    // Left and right are equal, so the tile has no width to step by.
    brush.states[BrushState::Normal].pixelBox = {20, 10, 20, 30};
    brush.Draw({0, 0, 30, 20}, false, 0.0f, Color(), BrushState::Normal, 7, 0.0f);
    EXPECT_TRUE(record.QuadAreas().empty());
    // The states borrow a texture that lives on the stack and was not taken through SetTexture, so
    // the pointers are cleared by hand instead of being released.
    for (int s = 0; s < BrushState::Count; ++s) brush.states[s].texture = nullptr;
    texture.Unload();
}

TEST(BrushDraw, NineSliceSizesAndTheContentAreaFollowTheInterfaceScale) {
    Testing::ScopedUIScale scale(1.5f);
    DrawRecord record;
    Brush brush = MakeBrush(10, 10, 2, 2, 2, 2);
    brush.contentMargins.left = 3;
    brush.contentMargins.top = 1;
    brush.contentMargins.right = 5;
    brush.contentMargins.bottom = 7;
    // Each margin is scaled and cut to a whole number before it is applied: 3 becomes 4, 1 stays
    // 1, 5 becomes 7 and 7 becomes 10. The right edge is therefore 100 - 7 = 93 and the bottom 100
    // - 10 = 90.
    EXPECT_EQ(brush.GetContentArea({0, 0, 100, 100}), (Rectangle{4, 1, 93, 90}));
    brush.Draw({0, 0, 100, 100}, false, 0.0f, Color(), BrushState::Normal, 5, 0.0f);
    // The brush is 10 * 1.5 = 15 pixels wide; half of that rounds down to 7, so it starts at 50 -
    // 7 = 43 and ends at 58.
    EXPECT_EQ(record.QuadAreas(), (Areas{{43, 43, 58, 58}}));
}

// Eight brushes filled from one texture in rows of three.
class EightBrushes : public SetupBrushCallback {
public:
    // Must match the length of the array below, because GetBrush does not check its index.
    int GetBrushCount() override { return 8; }
    Brush* GetBrush(int index) override { return &brushes[index]; }
    Brush brushes[8];
};

TEST(BrushLayout, FillsRowByRowLeftToRight) {
    const bool wasOffline = g_TextureSystem->IsOffline();
    // The mode belongs to the shared texture system, so the old value is kept and put back at the
    // end for the tests that follow.
    g_TextureSystem->SetOffline(true);
    BrushLayout layout;
    layout.textureName = u"icons.dds";
    layout.startTopLeft = {4, 8};
    layout.width = 30;
    layout.height = 20;
    layout.rowItemCount = 3;
    layout.horizontalStride = 32;
    layout.verticalStride = 24;
    EightBrushes owner;
    layout.SetupBrushes(owner);
    // The strides exceed the box by 2 and 4 pixels, which leaves gaps between boxes. Brush 4 sits
    // in column 1 of row 1, so it starts at x = 4 + 32 = 36 and y = 8 + 24 = 32. The last row
    // holds only two brushes.
    const Rectangle expected[8] = {{4, 8, 34, 28},   {36, 8, 66, 28},   {68, 8, 98, 28},   {4, 32, 34, 52},
                                   {36, 32, 66, 52}, {68, 32, 98, 52}, {4, 56, 34, 76}, {36, 56, 66, 76}};
    for (int i = 0; i < 8; ++i) {
        for (int s = 0; s < BrushState::Count; ++s) {
            EXPECT_EQ(owner.brushes[i].states[s].pixelBox, expected[i]) << i << " state " << s;
            EXPECT_EQ(std::u16string(owner.brushes[i].states[s].GetTextureName()), u"icons.dds");
        }
    }
    // A second set-up gives the first textures back before it takes new ones.
    layout.SetupBrushes(owner);
    // The textures are given back while the system is still offline, the mode they were taken in.
    for (Brush& brush : owner.brushes) brush.ReleaseTextures();
    g_TextureSystem->SetOffline(wasOffline);
}

}  // namespace
}  // namespace Zorv

#include "support/record_archive.h"

namespace Zorv {
namespace {

TEST(BrushLayout, ReadsItsKeysInOrder) {
    BrushLayout layout;
    // Every number is different, so two keys read into each other's fields would be noticed.
    // Writing the record again must give the same text, which ties the writer to the same key
    // order.
    ASSERT_TRUE(Testing::ReadRecordFromText(layout,
                                            "textureName \"pips.dds\"\nstartTopLeft [ 1 , 2 ]\nwidth 3\nheight 4\n"
                                            "rowItemCount 5\nhorizontalStride 6\nverticalStride 7\n"));
    EXPECT_EQ(std::u16string(layout.textureName.CStr()), u"pips.dds");
    EXPECT_EQ(layout.startTopLeft, (Point{1, 2}));
    EXPECT_EQ(layout.width, 3);
    EXPECT_EQ(layout.height, 4);
    EXPECT_EQ(layout.rowItemCount, 5);
    EXPECT_EQ(layout.horizontalStride, 6);
    EXPECT_EQ(layout.verticalStride, 7);
    EXPECT_EQ(Testing::TextOf(layout),
              "textureName \"pips.dds\"\nstartTopLeft [ 1 , 2 ]\nwidth 3\nheight 4\nrowItemCount 5\n"
              "horizontalStride 6\nverticalStride 7\n");
}

}  // namespace
}  // namespace Zorv
