/*
 * Checks the 2D batch drawer by reading back what reaches the fake device. Rectangles added
 * between Start and Stop collect in a cache, and a flush copies them into the vertex and index
 * buffers and issues one indexed draw. A full cache, a texture change or Stop causes such a flush,
 * so the tests count draws and decode the buffer bytes. Lines have their own StartLines and
 * StopLines pair, which may not be opened inside a rectangle batch. The graph points at the end
 * are computed without a device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/math.h"

#include "engine/render/prim2d.h"
#include "render_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::PlainTexture;
using Testing::ReportRecorder;

class Prim2DTest : public Testing::RenderFixture {
protected:
    // Shifts each rectangle one pixel to the right of the last. The tests using it care only about
    // how many there are.
    void AddRectangles(int count) {
        for (int i = 0; i < count; ++i) g_Prim2D->AddAreaRectangle({i, 0, i + 10, 10}, Color(NamedColor::Red));
    }
    // Counts rectangle batches only, since lines are recorded under another draw kind.
    int IndexedDraws() {
        int n = 0;
        for (const Direct3D::Draw& draw : device.Device()->draws) {
            n += draw.kind == Direct3D::Draw::Kind::IndexedPrimitive ? 1 : 0;
        }
        return n;
    }
    // Reads the device buffer, so it is meaningful only after a flush, and does not check the
    // range. Each rectangle owns four vertices: rectangle r starts at 4 * r.
    Prim2D::Vertex VertexAt(int i) const {
        Prim2D::Vertex v;
        std::memcpy(&v, g_Prim2D->GetVertexBuffer().GetDeviceBuffer()->Bytes() + i * sizeof(Prim2D::Vertex), sizeof v);
        return v;
    }
    // Indices are 16 bits wide, six to a rectangle, so the second rectangle starts at index 6.
    uint16_t IndexAt(int i) const {
        uint16_t index;
        std::memcpy(&index, g_Prim2D->GetIndexBuffer().GetDeviceBuffer()->Bytes() + i * 2, 2);
        return index;
    }
};

TEST_F(Prim2DTest, StartThenStopDrawsNothingButFlushesThreeTimes) {
    g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
    EXPECT_TRUE(DeviceEffect(1)->isBegun);
    EXPECT_TRUE(DeviceEffect(1)->isInPass);
    g_Prim2D->Stop();
    // Start accounts for one flush and Stop for two: the failed lock test reads 2 after a Start
    // and one explicit Flush. A flush counts even when the cache is empty, but draws nothing.
    EXPECT_EQ(g_Prim2D->GetFlushCount(), 3);
    EXPECT_TRUE(Draws().empty());
    EXPECT_FALSE(DeviceEffect(1)->isBegun);
    EXPECT_FALSE(g_Prim2D->IsStarted());
}

TEST_F(Prim2DTest, RectanglesBecomeTwoTrianglesWithHalfPixelOffsets) {
    const Color top(0.0f, 0.0f, 1.0f, 1.0f);
    const Color bottom(1.0f, 0.0f, 0.0f, 0.5f);
    const Point corners[4] = {{10, 20}, {30, 20}, {30, 40}, {10, 40}};
    const Vector2 uv[4] = {{0.1f, 0.2f}, {0.9f, 0.2f}, {0.9f, 0.8f}, {0.1f, 0.8f}};
    g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
    // Goes in first so that the rectangle under test starts at vertex 4 and index 6. Its indices
    // then show whether the base vertex is added.
    g_Prim2D->AddAreaRectangle({0, 0, 5, 5}, top);
    g_Prim2D->AddRectangle(corners, 0.25f, top, bottom, uv);
    g_Prim2D->Stop();
    ASSERT_EQ(IndexedDraws(), 1);
    EXPECT_EQ(Draws()[0].primitiveCount, 4u);
    const Prim2D::Vertex v4 = VertexAt(4);
    // Only x and y move by half a pixel, 10 - 0.5 = 9.5 and 20 - 0.5 = 19.5; depth and texture
    // coordinates stay as given.
    EXPECT_FLOAT_EQ(v4.x, 9.5f);
    EXPECT_FLOAT_EQ(v4.y, 19.5f);
    EXPECT_FLOAT_EQ(v4.z, 0.25f);
    EXPECT_FLOAT_EQ(v4.rhw, 1.0f);
    EXPECT_FLOAT_EQ(v4.u, 0.1f);
    // Corners run top left, top right, bottom right, bottom left, so the first two vertices take
    // the top colour and the last two the bottom one.
    EXPECT_EQ(VertexAt(5).diffuse, top.ToARGB());
    EXPECT_EQ(VertexAt(6).diffuse, bottom.ToARGB());
    EXPECT_EQ(VertexAt(7).diffuse, bottom.ToARGB());
    const uint16_t expected[6] = {4, 5, 6, 6, 7, 4};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(IndexAt(6 + i), expected[i]) << i;
}

TEST_F(Prim2DTest, AFullCacheFlushesAndWarnsOncePerRun) {
    ReportRecorder reports;
    g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
    AddRectangles(1000);
    ASSERT_EQ(IndexedDraws(), 1);
    // The cache holds 999 rectangles. Of the 1000 added, 999 are drawn as two triangles each and
    // one stays cached.
    EXPECT_EQ(Draws()[0].primitiveCount, 999u * 2);
    EXPECT_EQ(g_Prim2D->GetCachedRectangleCount(), 1);
    // With the one left over this makes 1000 again: a second full batch is drawn and the last
    // rectangle waits for Stop, three draws in all. Two overflows still log one warning.
    AddRectangles(999);
    g_Prim2D->Stop();
    EXPECT_EQ(IndexedDraws(), 3);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"*** Prim2D has run out of cache space for rectangles ***\n"),
              1);
}

TEST_F(Prim2DTest, ATextureChangeDrawsWhatCameBefore) {
    PlainTexture texture;
    g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
    AddRectangles(1);
    g_Prim2D->SetTexture(&texture);
    EXPECT_EQ(DeviceEffect(1)->GetValue("g_TextureDiffuse0")->texture, texture.GetDeviceTexture());
    AddRectangles(1);
    g_Prim2D->Stop();
    // The first rectangle is drawn before the new texture is set, so it keeps the old one. Stop
    // then takes the texture out of the effect.
    EXPECT_EQ(IndexedDraws(), 2);
    EXPECT_EQ(DeviceEffect(1)->GetValue("g_TextureDiffuse0")->texture, nullptr);
}

TEST_F(Prim2DTest, AFailedLockDropsTheCachedRectangles) {
    g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
    AddRectangles(3);
    // Only the next lock fails, so the Stop at the end can work normally.
    Direct3D::FailNextCalls(Direct3D::Call::LockBuffer, 1);
    ReportRecorder reports;
    g_Prim2D->Flush();
    // The three rectangles are discarded, not kept for a later try, and the flush still counts.
    EXPECT_EQ(g_Prim2D->GetCachedRectangleCount(), 0);
    EXPECT_EQ(IndexedDraws(), 0);
    EXPECT_EQ(g_Prim2D->GetFlushCount(), 2);
    g_Prim2D->Stop();
}

TEST_F(Prim2DTest, ABorderIsFourBandsAndARotatedRectangleTurnsAboutItsCentre) {
    g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
    // Each band is a rectangle of its own, so the border fills vertices 0 to 15 and the rotated
    // rectangle starts at 16.
    g_Prim2D->AddRectangleBorder({0, 0, 100, 50}, Color(NamedColor::White), 2);
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float angle = 1.5707964f;
    g_Prim2D->AddRotatedRectangle({0, 0, 11, 21}, Color(NamedColor::White), uv, angle, 0.0f);
    g_Prim2D->Stop();
    // The bands: top, right, bottom, left.
    EXPECT_FLOAT_EQ(VertexAt(2).y, 2.0f - 0.5f);
    EXPECT_FLOAT_EQ(VertexAt(4).x, 98.0f - 0.5f);
    EXPECT_FLOAT_EQ(VertexAt(8).y, 48.0f - 0.5f);
    EXPECT_FLOAT_EQ(VertexAt(13).x, 2.0f - 0.5f);
    // A quarter turn about (5, 10) (the halves are truncated); each turned corner is cut
    // toward zero before it is moved back.
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const Point corners[4] = {{0, 0}, {11, 0}, {11, 21}, {0, 21}};
    // The cosine of this float angle is not exactly 0, so a turned corner may fall just short of a
    // whole number and lose a pixel in the cut. The expected values therefore repeat the
    // arithmetic.
    for (int k = 0; k < 4; ++k) {
        const float x = static_cast<float>(corners[k].x - 5);
        const float y = static_cast<float>(corners[k].y - 10);
        EXPECT_FLOAT_EQ(VertexAt(16 + k).x, static_cast<float>(Math::FloatToInt(x * c - y * s) + 5) - 0.5f) << k;
        EXPECT_FLOAT_EQ(VertexAt(16 + k).y, static_cast<float>(Math::FloatToInt(x * s + y * c) + 10) - 0.5f) << k;
    }
    // Corner (0, 0) is (-5, -10) from the centre; the turn gives x = 10, and 10 + 5 - 0.5 = 14.5.
    EXPECT_FLOAT_EQ(VertexAt(16).x, 14.5f);
}

TEST_F(Prim2DTest, LinesNeedTwoPointsAndSwitchDepthWritesOff) {
    Prim2D::LineCoords one;
    one.Add(Vector2{1, 1});
    g_Prim2D->StartLines();
    EXPECT_FALSE(Device().isZWriteEnabled);
    g_Prim2D->DrawLines(one, 0xFFFFFFFFu);
    EXPECT_TRUE(Draws().empty());
    // The same list grows from one point to three, which are then drawn as one connected line in a
    // single call.
    one.Add(Vector2{5, 5});
    one.Add(Vector2{9, 1});
    g_Prim2D->DrawLines(one, 0xFFFFFFFFu);
    g_Prim2D->StopLines();
    EXPECT_TRUE(Device().isZWriteEnabled);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].kind, Direct3D::Draw::Kind::Line);
    EXPECT_EQ(Draws()[0].vertexCount, 3u);
    EXPECT_FLOAT_EQ(g_Prim2D->GetLine()->width, 2.0f);
    EXPECT_TRUE(g_Prim2D->GetLine()->isAntialiased);
    // Lines again after a stop: the line object was ended.
    g_Prim2D->StartLines();
    g_Prim2D->StopLines();
}

TEST_F(Prim2DTest, CallsOutOfOrderAreReported) {
    ReportRecorder reports;
    g_Prim2D->AddAreaRectangle({0, 0, 1, 1}, Color());
    g_Prim2D->Stop();
    g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
    g_Prim2D->StartLines();
    g_Prim2D->Stop();
    // The add and the Stop before any Start give these two reports. StartLines inside the open
    // batch gives the negated one and is refused, so no lines are started.
    EXPECT_EQ(reports.CountAsserts(u"m_IsStarted"), 2);
    EXPECT_EQ(reports.CountAsserts(u"! m_IsStarted"), 1);
    EXPECT_FALSE(g_Prim2D->HasStartedLines());
}

// Wraps a plain function as a graph. The function pointer accepts only lambdas without captures.
// The offset of 0.5 starts every graph halfway across the area, at x = 100 + 0.5 * 200 = 200.
class Generator : public Prim2D::LineCoordGenerator {
public:
    Generator(bool curve, float (*value)(float)) : m_Curve(curve), m_Value(value) {}
    float GetXPercentStartOffset() override { return 0.5f; }
    bool IsCurve() override { return m_Curve; }
    float GetValue(float t) override { return m_Value(t); }

private:
    bool m_Curve;
    float (*m_Value)(float);
};

TEST(Prim2DLineCoords, GraphsFromAGenerator) {
    const Rectangle area{100, 10, 300, 110};
    Prim2D::LineCoords flat;
    Generator straight(false, [](float) { return 0.0f; });
    Prim2D::GenerateLineCoords(&flat, area, straight);
    // A straight graph is just its two ends, from x = 200 to the right edge. Value 0 lies on the
    // bottom edge, 110, without the one pixel lift that curves get.
    ASSERT_EQ(flat.Size(), 2);
    EXPECT_FLOAT_EQ(flat[0].x, 200.0f);
    EXPECT_FLOAT_EQ(flat[0].y, 110.0f);
    EXPECT_FLOAT_EQ(flat[1].x, 300.0f);

    Prim2D::LineCoords constant;
    Generator level(true, [](float) { return 0.5f; });
    Prim2D::GenerateLineCoords(&constant, area, level);
    // A curve is sampled in steps, and repeated heights between the ends are dropped. The height
    // is 110 - 0.5 * 100 = 60, and the last step falls one pixel before the right edge.
    ASSERT_EQ(constant.Size(), 2) << "the first and the last step";
    EXPECT_FLOAT_EQ(constant[0].x, 200.0f);
    EXPECT_FLOAT_EQ(constant[0].y, 60.0f);
    EXPECT_FLOAT_EQ(constant[1].x, 299.0f);

    // Zero height stays one pixel above the bottom; a rising curve adds a point per change.
    Prim2D::LineCoords rising;
    Generator ramp(true, [](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    Prim2D::GenerateLineCoords(&rising, area, ramp);
    ASSERT_EQ(rising.Size(), 3);
    EXPECT_FLOAT_EQ(rising[0].y, 109.0f);
    // The jump at t = 0.5 lands on x = 250, the middle of the drawn part from 200 to 300, so t is
    // measured over that part and not the whole area.
    EXPECT_FLOAT_EQ(rising[1].x, 250.0f);
    EXPECT_FLOAT_EQ(rising[1].y, 10.0f);
}

}  // namespace
}  // namespace Zorv
