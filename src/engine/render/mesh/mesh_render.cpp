// The device side of a mesh: its render info (device mesh, attribute table, textures per
// material), drawing by attribute group, a debug triangle and ray picking.
#include <cstring>
#include <vector>

#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/directx/directx_assert.h"
#include "engine/math/primitive_intersector.h"
#include "engine/platform/direct3d.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/prim3d.h"
#include "engine/render/texture/texture_system.h"
#include "engine/time/timer.h"

namespace Zorv {

namespace {

// Meshes without vertices are reported up to this many times in a run.
constexpr int kMaxNoVerticesWarnings = 100;
// The count is shared by all meshes and also grows on repeated attempts for the same mesh, so
// after the hundredth warning empty meshes pass silently.
int g_NoVerticesWarningCount = 0;
// The vertex declaration is checked once in a run.
bool g_IsVertexSizeUnchecked = true;

// These options leave out 32-bit indices, which is why CreateRenderInfo fills the index buffer
// with uint16_t values. The tangent step clones with the same options, so the index width stays
// the same there.
constexpr uint32_t kMeshManaged = 0x220;
// The attribute sort is what gives the device mesh the attribute table that Render walks. The
// other two bits drop unreferenced vertices and reorder faces for the vertex cache, so afterwards
// a face or vertex number of the device mesh need not match the one in m_Data.
constexpr uint32_t kOptimizeAttrSortCompactVertexCache = 0x01000000 | 0x02000000 | 0x04000000;
constexpr uint32_t kTangentCalculateNormals = 0x100;
constexpr uint32_t kErrorBufferBytes = 1024;

// Position, normal, tangent and two sets of texture coordinates, all in stream 0.
const Direct3D::VertexElement kVertexDeclaration[] = {
    {0, 0, Direct3D::DeclType::Float3, Direct3D::DeclUsage::Position, 0},
    {0, 12, Direct3D::DeclType::Float3, Direct3D::DeclUsage::Normal, 0},
    {0, 24, Direct3D::DeclType::Float3, Direct3D::DeclUsage::Tangent, 0},
    {0, 36, Direct3D::DeclType::Float2, Direct3D::DeclUsage::TexCoord, 0},
    {0, 44, Direct3D::DeclType::Float2, Direct3D::DeclUsage::TexCoord, 1},
    {0, 0, Direct3D::DeclType::Unused, Direct3D::DeclUsage::Position, 0},
};

// The texture lists are read as pointers to const, while the effect and the size getters are used
// through a non-const pointer. Null stays null, so a material without a texture binds none.
Texture* AsTexture(const FileTexture* texture) { return const_cast<FileTexture*>(texture); }

}  // namespace

// Builds the device mesh from m_Data in a fixed order: buffers, adjacency, tangents, optimizing,
// attribute table, textures. Each step reads what the one before left in m_pD3DXMesh. Without
// vertices or without a device nothing is built and only the time is added, so a caller has to ask
// HasInfoForRendering again afterwards, as Render does.
void Mesh::CreateRenderInfo() {
    ZV_ASSERT_MSG(!HasInfoForRendering(), u"!HasInfoForRendering()");
    if (HasInfoForRendering()) return;
    Timer<0> timer;
    timer.Start();
    const Data& data = m_Data;
    Direct3D::Device* device = GetD3DDevice();
    if (data.GetVertices().Size() == 0) {
        if (g_NoVerticesWarningCount < kMaxNoVerticesWarnings) {
            ++g_NoVerticesWarningCount;
            ZV_LOG(u"Warning: Mesh (%s) has no vertices...\n", data.GetFileName());
        }
    } else if (device != nullptr) {
        // The last element of the declaration starts at byte 44 and holds two floats, so the
        // declared size is 44 + 8 = 52 bytes. Vertex has to be just as large, because the vertices
        // are copied below as one block; a field added to Vertex needs its element in
        // kVertexDeclaration too.
        const uint32_t vertexFormatSize = Direct3D::GetDeclVertexSize(kVertexDeclaration, 0);
        const uint32_t vertexStructSize = static_cast<uint32_t>(sizeof(Vertex));
        if (g_IsVertexSizeUnchecked) {
            g_IsVertexSizeUnchecked = false;
            ZV_ASSERT_MSG(vertexFormatSize == vertexStructSize, u"vertexFormatSize == vertexStructSize");
        }
        // D3DXCreateMesh writes over the pointer, so a device mesh still held here would lose its
        // last owner.
        ZV_ASSERT_MSG(m_pD3DXMesh == nullptr, u"m_pD3DXMesh == NULL");
        const DynamicArray<Vertex>& vertices = data.GetVertices();
        const DynamicArray<Triangle>& triangles = data.GetTriangles();
        const uint32_t faceCount = static_cast<uint32_t>(triangles.Size());
        const uint32_t vertexCount = static_cast<uint32_t>(vertices.Size());
        ZV_DX_VERIFY(Direct3D::D3DXCreateMesh(faceCount, vertexCount, kMeshManaged, kVertexDeclaration, device,
                                              &m_pD3DXMesh));
        if (m_pD3DXMesh != nullptr) {
            void* vertexData = nullptr;
            // The buffer is unlocked only after a lock that succeeded; each of the three fills
            // below keeps to this pairing.
            if (!Direct3D::Failed(ZV_DX_VERIFY(m_pD3DXMesh->LockVertexBuffer(0, &vertexData))) && vertexData) {
                std::memcpy(vertexData, vertices.begin(), static_cast<size_t>(vertexCount) * sizeof(Vertex));
                ZV_DX_VERIFY(m_pD3DXMesh->UnlockVertexBuffer());
            }
            void* indexData = nullptr;
            if (!Direct3D::Failed(ZV_DX_VERIFY(m_pD3DXMesh->LockIndexBuffer(0, &indexData))) && indexData) {
                // Three indices per face, in face order: triangle 2 fills entries 6, 7 and 8. Only
                // the low 16 bits of a vertex number are stored, so vertex numbers have to lie
                // between 0 and 65535.
                uint16_t* indices = static_cast<uint16_t*>(indexData);
                for (uint32_t i = 0; i < faceCount; ++i) {
                    const Triangle& triangle = triangles[static_cast<int>(i)];
                    indices[i * 3 + 0] = static_cast<uint16_t>(triangle.iVertex0 & 0xFFFF);
                    indices[i * 3 + 1] = static_cast<uint16_t>(triangle.iVertex1 & 0xFFFF);
                    indices[i * 3 + 2] = static_cast<uint16_t>(triangle.iVertex2 & 0xFFFF);
                }
                ZV_DX_VERIFY(m_pD3DXMesh->UnlockIndexBuffer());
            }
            uint32_t* attributes = nullptr;
            if (!Direct3D::Failed(ZV_DX_VERIFY(m_pD3DXMesh->LockAttributeBuffer(0, &attributes))) && attributes) {
                for (uint32_t i = 0; i < faceCount; ++i) {
                    // The material number becomes the attribute of the face, and Render turns it
                    // back into an index into the materials and texture lists. A triangle with
                    // material -1 is stored as 0xFFFFFFFF, which Render reads as -1 again.
                    attributes[i] = static_cast<uint32_t>(triangles[static_cast<int>(i)].iMaterial);
                }
                ZV_DX_VERIFY(m_pD3DXMesh->UnlockAttributeBuffer());
            }

            // Adjacency has one entry for each edge of each face, so 200 faces need 600 entries.
            std::vector<uint32_t> adjacency(static_cast<size_t>(faceCount) * 3);
            std::vector<uint32_t> optimizedAdjacency(static_cast<size_t>(faceCount) * 3);
            // Vertices closer together than 0.01 count as the same point here, so faces that meet
            // at duplicated vertices, for instance along a texture seam, are still neighbours.
            // Both the tangent step and the optimizing read this result, so it has to come before
            // them.
            ZV_DX_VERIFY(m_pD3DXMesh->GenerateAdjacency(0.01f, adjacency.data()));
            Direct3D::DataBuffer* errors = nullptr;
            ZV_DX_VERIFY(Direct3D::D3DXCreateBuffer(kErrorBufferBytes, &errors));
            Direct3D::DataBuffer* validationErrors = nullptr;
            ZV_DX_VERIFY(Direct3D::D3DXValidMesh(m_pD3DXMesh, adjacency.data(), &validationErrors));
            Direct3D::SafeRelease(validationErrors);

            if (!data.HasValidTangents()) {
                // The tangent frame from texture coordinates 0, with the normals computed again,
                // on a managed copy that then replaces the device mesh.
                Direct3D::Mesh* managed = nullptr;
                ZV_DX_VERIFY(m_pD3DXMesh->CloneMesh(kMeshManaged, kVertexDeclaration, device, &managed));
                // If the clone or the tangent computation gives no mesh, the device mesh made
                // above stays in use with the tangents it was filled with.
                if (managed != nullptr) {
                    Direct3D::Mesh* withTangents = nullptr;
                    ZV_DX_VERIFY(Direct3D::D3DXComputeTangentFrameEx(managed, kTangentCalculateNormals,
                                                                     adjacency.data(), 0.01f, 0.25f, 0.01f,
                                                                     &withTangents));
                    // The clone is only the input of the computation, whose result is a mesh of
                    // its own, so it is released whether or not that succeeded.
                    Direct3D::SafeRelease(managed);
                    if (withTangents != nullptr) {
                        // The old mesh is let go only once its replacement exists, so m_pD3DXMesh
                        // is not null at any later step.
                        Direct3D::SafeRelease(m_pD3DXMesh);
                        m_pD3DXMesh = withTangents;
                    }
                }
            }

            // This has to follow the tangent step, which replaces the mesh, and precede the
            // reading of the attribute table, whose face and vertex ranges describe the sorted
            // mesh.
            ZV_DX_VERIFY(m_pD3DXMesh->OptimizeInplace(kOptimizeAttrSortCompactVertexCache, adjacency.data(),
                                                      optimizedAdjacency.data()));
            Direct3D::SafeRelease(errors);

            ZV_ASSERT_MSG(m_pAttributeTable == nullptr, u"m_pAttributeTable == NULL");
            ZV_ASSERT_MSG(m_AttributeTableSize == 0, u"m_AttributeTableSize == 0UL");
            uint32_t size = 0;
            // The first call, without a buffer, only asks for the number of ranges; the second one
            // fills a vector of that size.
            ZV_DX_VERIFY(m_pD3DXMesh->GetAttributeTable(nullptr, &size));
            ZV_ASSERT_MSG(size > 0, u"m_AttributeTableSize > 0UL");
            if (m_pAttributeTable == nullptr && size > 0) {
                std::vector<Direct3D::AttributeRange> ranges(size);
                ZV_DX_VERIFY(m_pD3DXMesh->GetAttributeTable(ranges.data(), &size));
                // The ranges are copied into the engine's own struct on the heap, and the mesh
                // owns that array. A mesh whose faces use materials 0 and 3 gets two entries with
                // AttribId 0 and 3, so a position in the table is not a material number.
                m_pAttributeTable = new AttributeRange[size];
                m_AttributeTableSize = size;
                for (uint32_t i = 0; i < size; ++i) {
                    m_pAttributeTable[i] = AttributeRange{ranges[i].AttribId, ranges[i].FaceStart, ranges[i].FaceCount,
                                                          ranges[i].VertexStart, ranges[i].VertexCount};
                }
            }

            TexturePtrVector* lists[] = {&m_DiffuseTexturePtrs, &m_SelfIlluminationTexturePtrs, &m_NormalTexturePtrs,
                                         &m_DisplacementTexturePtrs, &m_TeamColorTexturePtrs};
            ZV_ASSERT_MSG(m_DiffuseTexturePtrs.Size() == 0, u"m_DiffuseTexturePtrs.Size() == 0");
            ZV_ASSERT_MSG(m_SelfIlluminationTexturePtrs.Size() == 0, u"m_SelfIlluminationTexturePtrs.Size() == 0");
            ZV_ASSERT_MSG(m_NormalTexturePtrs.Size() == 0, u"m_NormalTexturePtrs.Size() == 0");
            ZV_ASSERT_MSG(m_DisplacementTexturePtrs.Size() == 0, u"m_DisplacementTexturePtrs.Size() == 0");
            ZV_ASSERT_MSG(m_TeamColorTexturePtrs.Size() == 0, u"m_TeamColorTexturePtrs.Size() == 0");
            const DynamicArray<Material>& materials = data.GetMaterials();
            TextureSystem* textures = g_TextureSystem;
            for (TexturePtrVector* list : lists) {
                // Textures still in a list are given back before Clear forgets their pointers.
                if (textures != nullptr) textures->ReleaseFileTextures(*list);
                list->Clear();
                list->Reserve(materials.Size(), false);
            }
            if (textures != nullptr) {
                const MeshCreationParams& params = m_CreationParams;
                // One mip level, taken from the diffuse setting of the data, is passed for all
                // five kinds of texture.
                const uint32_t mip = static_cast<uint32_t>(data.GetMaxDiffuseMipLevel());
                // Render looks up material n at position n of the lists, so every material has to
                // take its place in each list, also when it names no texture of that kind.
                for (const Material& material : materials) {
                    textures->AppendFileTexture(m_DiffuseTexturePtrs, material.DiffuseTextureFileName,
                                                params.textureLoadOption, mip, params.diffuseQualitySettingIndex);
                    textures->AppendFileTexture(m_SelfIlluminationTexturePtrs, material.SelfIlluminationTextureFileName,
                                                params.textureLoadOption, mip,
                                                params.selfIlluminationQualitySettingIndex);
                    textures->AppendFileTexture(m_NormalTexturePtrs, material.NormalTextureFileName,
                                                params.textureLoadOption, mip, params.normalQualitySettingIndex);
                    // The displacement and team color textures take no quality setting index from
                    // the creation params; -1 is passed in its place.
                    textures->AppendFileTexture(m_DisplacementTexturePtrs, material.DisplacementTextureFileName,
                                                params.textureLoadOption, mip, -1);
                    textures->AppendFileTexture(m_TeamColorTexturePtrs, material.TeamColorTextureFileName,
                                                params.textureLoadOption, mip, -1);
                }
            }
        }
    }
    float timeElapsed = timer.GetElapsedTime();
    ZV_ASSERT_MSG(timeElapsed >= -0.1f, u"timeElapsed >= -0.1f");
    // A slightly negative reading, such as -0.05, passes the assertion and counts as 0, so the
    // total in the mesh system cannot shrink.
    if (timeElapsed < 0.0f) timeElapsed = 0.0f;
    if (g_MeshSystem != nullptr) g_MeshSystem->AddRenderInfoTime(timeElapsed);
}

// Draws each attribute group with the textures and colors of its material. Render info is made on
// the first draw if no device event has made it yet, and the call draws nothing when that fails.
// With a null effect the groups are still drawn, with whatever state the device already has.
void Mesh::Render(PipelineEffect* pEffect) {
    if (!HasInfoForRendering()) CreateRenderInfo();
    if (!HasInfoForRendering()) return;
    PipelineEffect* debugMip =
        g_PipelineEffectSystem != nullptr ? g_PipelineEffectSystem->GetPipelineEffect(20) : nullptr;
    // The null test comes first because debugMip is null when there is no effect system, and two
    // null pointers would otherwise compare equal.
    const bool isDebugMip = pEffect != nullptr && pEffect == debugMip;
    for (uint32_t a = 0; a < m_AttributeTableSize; ++a) {
        const uint32_t attribute = m_pAttributeTable[a].AttribId;
        const int32_t m = static_cast<int32_t>(attribute);
        // Faces without a material (-1) have no entry in the lists or materials. Their group skips
        // the parameters and is drawn with those set before it.
        if (pEffect != nullptr && m != -1) {
            const FileTexture* diffuse = m_DiffuseTexturePtrs[m];
            FileTexture* debugTexture = g_TextureSystem != nullptr ? g_TextureSystem->GetDebugTexture() : nullptr;
            // In the debug mode the debug texture stands in for the diffuse one, and both sizes go
            // along so that the effect can relate them. A material without a diffuse texture takes
            // the other branch and binds null even in this mode.
            if (diffuse != nullptr && isDebugMip) {
                pEffect->SetTexture(PipelineEffectParam::g_TextureDiffuse0, debugTexture);
                const float diffuseSize[2] = {static_cast<float>(AsTexture(diffuse)->GetWidth()),
                                              static_cast<float>(AsTexture(diffuse)->GetHeight())};
                const float debugSize[2] = {
                    static_cast<float>(debugTexture != nullptr ? debugTexture->GetWidth() : 0),
                    static_cast<float>(debugTexture != nullptr ? debugTexture->GetHeight() : 0)};
                pEffect->SetFloatArray(PipelineEffectParam::g_DiffuseTextureSize, diffuseSize, 2);
                pEffect->SetFloatArray(PipelineEffectParam::g_DebugTextureSize, debugSize, 2);
            } else {
                pEffect->SetTexture(PipelineEffectParam::g_TextureDiffuse0, AsTexture(diffuse));
            }
            pEffect->SetTexture(PipelineEffectParam::g_TextureSelfIllumination,
                                AsTexture(m_SelfIlluminationTexturePtrs[m]));
            pEffect->SetTexture(PipelineEffectParam::g_TextureNormal, AsTexture(m_NormalTexturePtrs[m]));
            const Material& material = m_Data.GetMaterials()[m];
            // Null is set for a team logo material, rather than the call being skipped, so that
            // the team color texture of the previous group does not stay bound.
            pEffect->SetTexture(PipelineEffectParam::g_TextureTeamColor,
                                material.IsTeamLogo() ? nullptr : AsTexture(m_TeamColorTexturePtrs[m]));
            pEffect->SetColor(PipelineEffectParam::g_MaterialAmbient, material.Ambient);
            pEffect->SetColor(PipelineEffectParam::g_MaterialDiffuse, material.Diffuse);
            pEffect->SetColor(PipelineEffectParam::g_MaterialSpecular, material.Specular);
            pEffect->SetColor(PipelineEffectParam::g_MaterialEmmisive, material.Emissive);
            pEffect->SetFloat(PipelineEffectParam::g_MaterialGlossiness, material.Glossiness);
            // The parameters change between the draws, so they have to be committed before
            // DrawSubset for the group to be drawn with its own values.
            pEffect->CommitChanges();
            pEffect->ClearChangesToCommit();
        }
        // DrawSubset takes the attribute itself, not the position in the table.
        ZV_DX_VERIFY(m_pD3DXMesh->DrawSubset(attribute));
    }
}

// Draws one triangle of m_Data in a single color through the shared primitive batch. The index
// counts triangles in the order of m_Data, as the one from IntersectRay does, and has to be in
// range. The positions are in mesh space; transform places them.
void Mesh::DrawTriangle(const Matrix44& transform, const Color& color, int32_t triangleIndex) {
    Prim3D* prims = g_Prim3D;
    if (prims == nullptr) return;
    prims->StartPrimitives(Primative::RECTANGLE, transform, PipelineEffectID::Prim3D_Primative, nullptr);
    const Triangle& triangle = m_Data.GetTriangles()[triangleIndex];
    const DynamicArray<Vertex>& vertices = m_Data.GetVertices();
    const Vector3 positions[3] = {vertices[triangle.iVertex0].position, vertices[triangle.iVertex1].position,
                                  vertices[triangle.iVertex2].position};
    if (prims->IsFrameStarted() && prims->GetVertexBuffer().GetDeviceBuffer() != nullptr) {
        // The batch draws indexed triangles: the triangle gets its three indices with it.
        prims->ReserveBufferSpace(3, 3);
        DynamicVertexBuffer<Prim3D::Vertex>& vertexBuffer = prims->GetVertexBuffer();
        DynamicIndexBuffer<uint16_t>& indexBuffer = prims->GetIndexBuffer();
        // The indices count from the start of the whole vertex buffer, so the place of the new
        // vertices is worked out before Lock takes them. With 12 vertices in use the triangle gets
        // indices 12, 13 and 14; when the buffer is about to be discarded it starts again at 0, 1
        // and 2.
        const int first = vertexBuffer.IsDiscardNeeded() ? 0 : vertexBuffer.GetVerticesUsedCount();
        Prim3D::Vertex* written = vertexBuffer.Lock(3);
        if (written != nullptr) {
            const uint32_t argb = color.ToARGB();
            const Vector2 uv[3] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
            for (int k = 0; k < 3; ++k) {
                written[k].x = positions[k].x;
                written[k].y = positions[k].y;
                written[k].z = positions[k].z;
                written[k].diffuse = argb;
                written[k].u = uv[k].x;
                written[k].v = uv[k].y;
            }
            vertexBuffer.Unlock();
            if (uint16_t* indices = indexBuffer.Lock(3)) {
                for (int k = 0; k < 3; ++k) indices[k] = static_cast<uint16_t>(first + k);
                indexBuffer.Unlock();
            }
        }
    }
    // This closes the batch on every path after StartPrimitives, also when a lock failed and
    // nothing was written.
    prims->StopPrimitives();
}

// Tests the ray against every triangle of m_Data, so it needs no device or render info; the ray
// has to be in mesh space. On a miss neither output is written.
bool Mesh::IntersectRay(float* pNearestDistance, int32_t* pTriangleIndex, const Ray& ray) const {
    bool hit = false;
    float nearest = 0.0f;
    int32_t nearestIndex = -1;
    const DynamicArray<Triangle>& triangles = m_Data.GetTriangles();
    const DynamicArray<Vertex>& vertices = m_Data.GetVertices();
    for (int i = 0; i < triangles.Size(); ++i) {
        const Triangle& triangle = triangles[i];
        PrimitiveIntersector::TriangleResult result;
        PrimitiveIntersector::RayVsTriangle(&result, ray, vertices[triangle.iVertex0].position,
                                            vertices[triangle.iVertex1].position,
                                            vertices[triangle.iVertex2].position);
        if (result.m_IntersectionPoints.Size() == 0) continue;
        // Without a place for the distance only the yes or no is answered, and pTriangleIndex is
        // left unwritten too.
        if (pNearestDistance == nullptr) {
            hit = true;
            continue;
        }
        const float t = result.m_IntersectionPoints[0];
        // The first hit is taken whatever its distance, since nearest still holds its starting 0.
        // With hits at 7.5, 3 and 3 on triangles 2, 5 and 9 the result is triangle 5: an equal
        // distance does not replace the earlier one.
        if (!hit || nearest > t) {
            nearest = t;
            nearestIndex = i;
            hit = true;
        }
    }
    if (hit && pNearestDistance != nullptr) {
        *pNearestDistance = nearest;
        if (pTriangleIndex != nullptr) *pTriangleIndex = nearestIndex;
    }
    return hit;
}

// A mesh that already has its render info is passed over, because CreateRenderInfo asserts that
// there is none.
void MeshSystem::OnCreateDevice() {
    for (Mesh* mesh : m_MeshPtrVector) {
        if (!mesh->HasInfoForRendering()) mesh->CreateRenderInfo();
    }
}

// The device resources have to go before their device does. The meshes stay registered and keep
// their data, from which OnCreateDevice builds the render info again.
void MeshSystem::OnDestroyDevice() {
    for (Mesh* mesh : m_MeshPtrVector) mesh->ReleaseRenderInfo();
}

}  // namespace Zorv
