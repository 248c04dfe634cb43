/*
 * Checks the 3D primitive drawer through the draws, effects and buffers of the fake device.
 * StartPrimitives opens a batch of one primitive type with its effect, transform and texture, and
 * StopPrimitives draws what remains and closes the effect. Lines go straight into the vertex
 * buffer, while quads wait in a cache that is moved into the buffers when full. None of this
 * happens unless a frame is marked as started. Unit meshes are drawn on their own, without a
 * batch.
 */
#include <gtest/gtest.h>

#include "engine/render/billboard.h"
#include "engine/render/prim3d.h"
#include "render_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Texture corners in the same order as the quad corners in AddQuads.
const Vector2 kUV[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

class Prim3DTest : public Testing::RenderFixture {
protected:
    // The base part goes first because it prepares what the tests draw with. The started frame is
    // needed by every batch; without it the calls do nothing.
    void SetUp() override {
        RenderFixture::SetUp();
        g_Prim3D->SetFrameStarted(true);
    }
    // All quads are identical, as only their number matters to the cache and the draw counts.
    void AddQuads(int count) {
        const Vector3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        for (int i = 0; i < count; ++i) g_Prim3D->AddRectangle(corners, Color(NamedColor::White), Color(), kUV);
    }
};

TEST_F(Prim3DTest, WithoutAStartedFrameNothingHappens) {
    g_Prim3D->SetFrameStarted(false);
    ReportRecorder reports;
    g_Prim3D->StartPrimitives(Primative::LINE, Matrix44::Identity(), PipelineEffectID::Prim3D_Primative, nullptr);
    g_Prim3D->AddLine({0, 0, 0}, {1, 1, 1}, Color(), Color());
    AddQuads(1);
    g_Prim3D->StopPrimitives();
    EXPECT_EQ(g_Prim3D->GetCurrentPrimativeType(), Primative::NONE);
    EXPECT_EQ(g_Prim3D->GetCachedQuadCount(), 0);
    EXPECT_EQ(g_Prim3D->GetVertexBuffer().GetVerticesUsedCount(), 0);
    EXPECT_EQ(DeviceEffect(PipelineEffectID::Prim3D_Primative)->beginCount, 0);
    // Outside a frame the calls are ignored silently, unlike calls in the wrong order inside one,
    // which are reported.
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(Prim3DTest, ABatchSetsItsTransformAndTextureAndEndsItsEffect) {
    Testing::PlainTexture texture;
    Matrix44 transform = Matrix44::Identity();
    transform.At(3, 0) = 7.0f;
    g_Prim3D->StartPrimitives(Primative::RECTANGLE, transform, PipelineEffectID::Particle_NotAdditive, &texture);
    Direct3D::Effect* effect = DeviceEffect(PipelineEffectID::Particle_NotAdditive);
    EXPECT_TRUE(effect->isBegun);
    // Row 3, column 0 of the transform is float 3 * 4 + 0 = 12 of the parameter, so the 7 shows
    // that the matrix arrives row by row.
    EXPECT_FLOAT_EQ(effect->GetValue("g_WorldViewProjection")->floats[12], 7.0f);
    EXPECT_EQ(effect->GetValue("g_TextureDiffuse0")->texture, texture.GetDeviceTexture());
    g_Prim3D->StopPrimitives();
    EXPECT_FALSE(effect->isBegun);
    EXPECT_TRUE(Draws().empty()) << "an empty batch draws nothing";
    EXPECT_EQ(g_Prim3D->GetCurrentPrimativeType(), Primative::NONE);
}

TEST_F(Prim3DTest, LinesDrawWhenTheVertexBufferIsFullAndAtTheStop) {
    g_Prim3D->StartPrimitives(Primative::LINE, Matrix44::Identity(), PipelineEffectID::Prim3D_Primative, nullptr);
    // A line takes two vertices. By the 2001st line the first 2000 have been drawn to make room,
    // and the one left over is drawn at the stop.
    for (int i = 0; i < 2001; ++i) {
        g_Prim3D->AddLine({0, 0, 0}, {static_cast<float>(i), 0, 0}, Color(NamedColor::Red), Color());
    }
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].type, Direct3D::PrimitiveType::LineList);
    EXPECT_EQ(Draws()[0].primitiveCount, 2000u);
    g_Prim3D->StopPrimitives();
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[1].primitiveCount, 1u);
}

TEST_F(Prim3DTest, AThousandQuadsMoveIntoTheBuffersAndDrawOnceAtTheStop) {
    ReportRecorder reports;
    g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), PipelineEffectID::Prim3D_Primative,
                              nullptr);
    AddQuads(1000);
    // The cache holds 999 quads. The full cache moves to the buffers as 999 * 4 = 3996 vertices
    // without a draw, and the last quad waits in the cache. The stop then draws all 1000 at once,
    // as 2000 triangles.
    EXPECT_EQ(g_Prim3D->GetVertexBuffer().GetVerticesUsedCount(), 999 * 4);
    EXPECT_EQ(g_Prim3D->GetCachedQuadCount(), 1);
    EXPECT_TRUE(Draws().empty());
    g_Prim3D->StopPrimitives();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].primitiveCount, 2000u);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"*** Prim3D has run out of cache space for rectangles ***\n"),
              1);
    // A second full cache in the same run warns no more.
    g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), PipelineEffectID::Prim3D_Primative,
                              nullptr);
    AddQuads(1000);
    g_Prim3D->StopPrimitives();
    EXPECT_EQ(reports.Logs().size(), 1u);
}

TEST_F(Prim3DTest, OutOfOrderCallsAreReported) {
    ReportRecorder reports;
    g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), PipelineEffectID::Prim3D_Primative,
                              nullptr);
    g_Prim3D->AddLine({0, 0, 0}, {1, 0, 0}, Color(), Color());
    g_Prim3D->StartPrimitives(Primative::LINE, Matrix44::Identity(), PipelineEffectID::Prim3D_Primative, nullptr);
    g_Prim3D->StopPrimitives();
    g_Prim3D->StopPrimitives();
    // The three reports in order: a line in a rectangle batch, a start while a batch is open, and
    // the second stop, when no effect is current any more.
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentPrimativeType == Primative::LINE"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentPrimativeType == Primative::NONE"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_pCurrentPrimativePipelineEffect != NULL"), 1);
    // The refused line must not have left vertices behind.
    EXPECT_EQ(g_Prim3D->GetVertexBuffer().GetVerticesUsedCount(), 0);
}

TEST_F(Prim3DTest, UnitMeshesFollowTheDeviceAndDrawScaledAndPlaced) {
    ASSERT_NE(g_Prim3D->GetSphereMesh(), nullptr);
    EXPECT_EQ(std::u16string(g_Prim3D->GetCylinderMesh()->shape.CStr()), u"Cylinder");
    EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::Mesh), 3);
    Matrix33 orientation = Matrix33::Identity();
    // Three different scales and a distinct position let each matrix element be traced to its
    // argument.
    g_Prim3D->DrawMesh(g_Prim3D->GetBoxMesh(), {1, 2, 3}, orientation, 2.0f, 3.0f, 4.0f, Color(NamedColor::Red));
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].kind, Direct3D::Draw::Kind::MeshSubset);
    const Direct3D::Effect* effect = DeviceEffect(PipelineEffectID::Prim3D_Mesh);
    const std::vector<float>& m = effect->GetValue("g_WorldViewProjection")->floats;
    // The scales 2, 3 and 4 stand on the diagonal and the position fills the last row, so the mesh
    // is scaled about its own origin before it is moved.
    EXPECT_EQ(m, (std::vector<float>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1}));
    EXPECT_EQ(effect->GetValue("g_MaterialAmbient")->floats, (std::vector<float>{1, 0, 0, 1}));
    EXPECT_FALSE(effect->isBegun);
}

TEST_F(Prim3DTest, ABillboardIsAQuadOfItsCornersAroundThePosition) {
    Billboard::Basis basis;
    Billboard::MakeFacingBasis(basis, {0, 0, 1}, {0, 1, 0}, 0.0f);
    Vector3 corners[4];
    // The corners are offsets from the anchor and carry no position; Draw receives the position
    // separately.
    Billboard::MakeCorners(corners, Billboard::GetAnchorOffsets(Billboard::Centre), basis, 1.0f, 2.0f);
    g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), PipelineEffectID::Prim3D_Primative,
                              nullptr);
    // Adds a quad to the batch that is already open, so it depends on the RECTANGLE start above
    // and draws nothing until the stop.
    Billboard::Draw({10, 0, 0}, corners, Color(NamedColor::Yellow));
    EXPECT_EQ(g_Prim3D->GetCachedQuadCount(), 1);
    g_Prim3D->StopPrimitives();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].primitiveCount, 2u);
}

}  // namespace
}  // namespace Zorv
