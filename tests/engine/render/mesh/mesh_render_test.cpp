/*
 * Checks how a loaded mesh becomes drawable and how it answers ray picks, by reading back what
 * fake devices and effects recorded. The fixture loads the sample through its own mesh system, and
 * its teardown expects that no texture is left alive. Render info comes from an explicit call,
 * from the first render or from a device callback, and the tests take all three ways. The last
 * test works without the fixture, because it needs a mesh that has no vertices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render_fixture.h"
#include "engine/math/primitive_intersector.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/texture/texture_system.h"
#include "mesh_test_files.h"
#include "support/fake_texture_device.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// The pyramid sample (material 0: five faces with every texture; material 1: one face with
// a decal, no normal map and the team logo) with its textures in the data folder.
class MeshRenderTest : public Testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The working directory belongs to the global texture system, so the old value is kept
        // here and put back in TearDown.
        savedWorkingDirectory = g_TextureSystem->GetWorkingDirectory();
        g_TextureSystem->SetWorkingDirectory(u"Textures");
        // The files hold the word "image" instead of picture data, because the tests look at which
        // texture pointers are set and not at their content.
        for (const char* name : {"ShipHull-cl.dds", "ShipHull-da.dds", "ShipHull-nm.dds", "ShipHull-tm.dds",
                                 "Decal-cl.dds", "TeamLogo.tga"}) {
            data.Folder().WriteBytes(std::string("Textures/") + name, "image");
        }
        data.Folder().WriteBytes("pyramid.mesh", Testing::ReadFile(Testing::SamplePath("pyramid.mesh")));
        // Takes the one reference that TearDown gives back. A fatal failure in SetUp skips the
        // test body, so the tests use the pointer without a null check.
        mesh = meshes.GetMesh(data.Folder().Wide("pyramid.mesh").c_str(), MeshCreationParams());
        ASSERT_NE(mesh, nullptr);
    }
    void TearDown() override {
        // The reference goes first, because ReleaseAllMeshes asserts on a mesh whose count is not
        // 0.
        meshes.ReleaseMesh(mesh);
        meshes.ReleaseAllMeshes();
        g_TextureSystem->SetWorkingDirectory(savedWorkingDirectory.CStr());
        // Counted after the meshes are destroyed, so a texture still alive here is one that a mesh
        // did not give back.
        EXPECT_EQ(textureDevice.AliveCount(), 0);
        RenderFixture::TearDown();
    }
    // The textures set on the effect, in order, as names ("-" for none).
    std::vector<std::string> TextureLog(const Direct3D::Effect& effect) {
        std::vector<std::string> log;
        for (const auto& set : effect.valueLog) {
            // rfind from position 0 is a prefix test: "g_TextureNormal" is kept,
            // "g_MaterialGlossiness" is dropped, and a null texture is logged as
            // "g_TextureNormal-".
            if (set.parameter.rfind("g_Texture", 0) == 0) log.push_back(set.parameter + (set.value.texture ? "" : "-"));
        }
        return log;
    }

    Testing::FakeTextureDevice textureDevice;
    FixedString<256> savedWorkingDirectory;
    // Declared after the texture device and therefore destroyed before it.
    MeshSystem meshes;
    Mesh* mesh = nullptr;
};

TEST_F(MeshRenderTest, RenderInfoGroupsFacesByMaterialWithTheirTextures) {
    mesh->CreateRenderInfo();
    ASSERT_TRUE(mesh->HasInfoForRendering());
    // One entry for each material, with its faces in one run: faces 0 to 4 for material 0, then
    // face 5 for material 1.
    ASSERT_EQ(mesh->GetAttributeTableSize(), 2u);
    EXPECT_EQ(mesh->GetAttributeTable()[0].AttribId, 0u);
    EXPECT_EQ(mesh->GetAttributeTable()[0].FaceCount, 5u);
    EXPECT_EQ(mesh->GetAttributeTable()[1].AttribId, 1u);
    EXPECT_EQ(mesh->GetAttributeTable()[1].FaceStart, 5u);
    // The data has no valid tangents: the device mesh is the one with a tangent frame.
    EXPECT_TRUE(mesh->GetD3DXMesh()->hasTangentFrame);
    EXPECT_EQ(mesh->GetD3DXMesh()->vertexSize, 52u);

    // The texture lists are indexed by material and keep a null entry where a material has no such
    // texture, so the indices stay in step with the attribute table.
    ASSERT_EQ(mesh->GetNormalTexturePtrs().Size(), 2);
    EXPECT_NE(mesh->GetNormalTexturePtrs()[0], nullptr);
    EXPECT_EQ(mesh->GetNormalTexturePtrs()[1], nullptr);
    EXPECT_EQ(mesh->GetDisplacementTexturePtrs()[0], nullptr);
    EXPECT_NE(mesh->GetTeamColorTexturePtrs()[1], nullptr);

    // Recording starts after the first call, so the assert counted belongs to the second one:
    // existing render info has to be released before it is made again.
    ReportRecorder reports;
    mesh->CreateRenderInfo();
    EXPECT_EQ(reports.CountAsserts(u"!HasInfoForRendering()"), 1);
}

TEST_F(MeshRenderTest, RenderSetsEachGroupsMaterialAndDrawsEverySubset) {
    PipelineEffect* effect = g_PipelineEffectSystem->GetPipelineEffect(PipelineEffectID::KV_Ship);
    Direct3D::Effect* device_effect = effect->ForPipelineEffectSystem_GetD3DXEffectPtr();
    effect->Begin();
    effect->BeginPass(0);
    mesh->Render(effect);  // makes the render info first
    effect->EndPass();
    effect->End();
    // The second group sets its missing textures to null explicitly; otherwise it would be drawn
    // with the normal map left over from the first group.
    EXPECT_EQ(TextureLog(*device_effect),
              (std::vector<std::string>{"g_TextureDiffuse0", "g_TextureSelfIllumination", "g_TextureNormal",
                                        "g_TextureTeamColor", "g_TextureDiffuse0", "g_TextureSelfIllumination-",
                                        "g_TextureNormal-", "g_TextureTeamColor-"}));
    EXPECT_FLOAT_EQ(device_effect->GetValue("g_MaterialGlossiness")->floats[0], 1.0f);
    EXPECT_EQ(device_effect->GetValue("g_MaterialEmmisive")->setCount, 2);
    // Values set inside an open pass reach the device only with a commit, so each of the two
    // groups needs its own before its draw.
    EXPECT_EQ(device_effect->commitCount, 2);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].subset, 0u);
    EXPECT_EQ(Draws()[1].subset, 1u);
    EXPECT_EQ(Draws()[1].primitiveCount, 1u);

    // Without an effect the subsets are drawn all the same.
    Draws().clear();
    mesh->Render(nullptr);
    EXPECT_EQ(Draws().size(), 2u);
}

TEST_F(MeshRenderTest, TheDeviceMakesAndReleasesTheRenderInfoOfEveryMesh) {
    device.Layer().AddDeviceChangeCallback(&meshes);
    EXPECT_TRUE(mesh->HasInfoForRendering());
    // The count falls back to 3 once the callback is removed, so the added one is the device mesh
    // of this mesh's render info.
    EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::Mesh), 3 + 1);
    device.Layer().RemoveDeviceChangeCallback(&meshes);
    EXPECT_FALSE(mesh->HasInfoForRendering());
    EXPECT_EQ(mesh->GetDiffuseTexturePtrs().Size(), 0);
    EXPECT_EQ(mesh->GetAttributeTableSize(), 0u);
    EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::Mesh), 3);
}

TEST_F(MeshRenderTest, ATriangleIsDrawnAsADebugPrimitive) {
    g_Prim3D->SetFrameStarted(true);
    mesh->DrawTriangle(Matrix44::Identity(), Color(NamedColor::Red), 3);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].kind, Direct3D::Draw::Kind::IndexedPrimitive);
    EXPECT_EQ(Draws()[0].primitiveCount, 1u);
    EXPECT_EQ(g_Prim3D->GetCurrentPrimativeType(), Primative::NONE);
}

TEST_F(MeshRenderTest, APickedRayReportsTheNearestTriangle) {
    const Ray ray{{0.1f, 5.0f, 0.3f}, {0.0f, -1.0f, 0.0f}};
    // What each triangle gives on its own.
    float nearest = 1e30f;
    int expected = -1;
    const auto& triangles = mesh->GetData().GetTriangles();
    const auto& vertices = mesh->GetData().GetVertices();
    for (int i = 0; i < triangles.Size(); ++i) {
        PrimitiveIntersector::TriangleResult result;
        PrimitiveIntersector::RayVsTriangle(&result, ray, vertices[triangles[i].iVertex0].position,
                                            vertices[triangles[i].iVertex1].position,
                                            vertices[triangles[i].iVertex2].position);
        // The strict comparison keeps the lowest index when two triangles are hit at the same
        // distance, so IntersectRay has to settle ties the same way.
        if (result.m_IntersectionPoints.Size() > 0 && result.m_IntersectionPoints[0] < nearest) {
            nearest = result.m_IntersectionPoints[0];
            expected = i;
        }
    }
    ASSERT_NE(expected, -1);
    float distance = -1.0f;
    int32_t index = -1;
    EXPECT_TRUE(mesh->IntersectRay(&distance, &index, ray));
    // Compared exactly, without a tolerance: the mesh has to arrive at the same float as the
    // single triangle test.
    EXPECT_EQ(distance, nearest);
    EXPECT_EQ(index, expected);
    // Without a distance output only the hit is told; the index stays untouched.
    index = 77;
    EXPECT_TRUE(mesh->IntersectRay(nullptr, &index, ray));
    EXPECT_EQ(index, 77);
    // A miss leaves both outputs as they were.
    distance = 9.0f;
    EXPECT_FALSE(mesh->IntersectRay(&distance, &index, Ray{{10.0f, 5.0f, 10.0f}, {0.0f, -1.0f, 0.0f}}));
    EXPECT_EQ(distance, 9.0f);
    EXPECT_EQ(index, 77);
}

TEST(MeshRenderInfo, AMeshWithoutVerticesGetsNoRenderInfo) {
    Testing::FakeDevice device;
    ASSERT_TRUE(device.Create());
    Testing::TempFolder folder;
    // An empty vertex list still makes a readable file, so GetMesh succeeds and the lack of
    // vertices shows only when rendering.
    folder.WriteBytes("empty.mesh", Testing::MeshText(1.0f, {}));
    MeshSystem meshes;
    Mesh* mesh = meshes.GetMesh(folder.Wide("empty.mesh").c_str(), MeshCreationParams());
    ASSERT_NE(mesh, nullptr);
    ReportRecorder reports;
    mesh->Render(nullptr);
    EXPECT_FALSE(mesh->HasInfoForRendering());
    ASSERT_EQ(reports.Logs().size(), 1u);
    // The text between the two fragments depends on the mesh, so only the fixed parts around it
    // are compared.
    EXPECT_NE(reports.Logs()[0].find(u"Warning: Mesh ("), std::u16string::npos);
    EXPECT_NE(reports.Logs()[0].find(u") has no vertices...\n"), std::u16string::npos);
    meshes.ReleaseMesh(mesh);
    meshes.ReleaseAllMeshes();
}

}  // namespace
}  // namespace Zorv
