/*
 * Draws lines, quads and simple meshes placed in 3D. StartPrimitives fixes the primitive type and
 * begins an effect; lines then go straight into the vertex buffer, while quads gather in a cache
 * that FlushRectangles copies into the buffers. DrawBuffered draws the buffers once per effect
 * pass, either when space runs out or from StopPrimitives. Meshes bypass all this: DrawMesh begins
 * and ends its own effect. An installed recorder hears the public drawing calls first, even when
 * no frame is started and the batch calls do nothing else.
 */
#include "engine/render/prim3d.h"

#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"

namespace Zorv {

Prim3D* g_Prim3D = nullptr;

namespace {

bool g_HasWarnedCacheFull = false;
bool g_IsFirstFlush = true;

void WriteVertex(Prim3D::Vertex& vertex, const Vector3& position, uint32_t color, const Vector2& uv) {
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.z = position.z;
    vertex.diffuse = color;
    vertex.u = uv.x;
    vertex.v = uv.y;
}

}  // namespace

void Prim3D::ResetRunWarnings() {
    g_HasWarnedCacheFull = false;
    g_IsFirstFlush = true;
}

Prim3D::Prim3D()
    : m_VertexBuffer(Prim3DConst::N_MAX_VERTICES, kVertexFVF), m_IndexBuffer(Prim3DConst::N_MAX_INDICES) {}

Prim3D::~Prim3D() {
    ZV_ASSERT_MSG(m_pSphereMesh == nullptr, u"m_pSphereMesh == NULL");
    ZV_ASSERT_MSG(m_pCylinderMesh == nullptr, u"m_pCylinderMesh == NULL");
    ZV_ASSERT_MSG(m_pBoxMesh == nullptr, u"m_pBoxMesh == NULL");
    Direct3D::SafeRelease(m_pSphereMesh);
    Direct3D::SafeRelease(m_pCylinderMesh);
    Direct3D::SafeRelease(m_pBoxMesh);
    m_VertexBuffer.Release();
    m_IndexBuffer.Release();
}

// Opens a batch. The type decides how DrawBuffered reads the vertices, and the effect stays begun
// until StopPrimitives. Unlike in Prim2D no pass is opened here, since each draw goes through the
// effect's passes in turn.
void Prim3D::StartPrimitives(int type, const Matrix44& transform, int pipelineEffectId, Texture* texture) {
    if (m_pRecorder != nullptr) m_pRecorder->OnStartPrimitives(type, transform, pipelineEffectId, texture);
    if (!isFrameStarted) return;
    ZV_ASSERT_MSG(m_CurrentPrimativeType == Primative::NONE, u"m_CurrentPrimativeType == Primative::NONE");
    ZV_ASSERT_MSG(m_pCurrentPrimativePipelineEffect == nullptr, u"m_pCurrentPrimativePipelineEffect == NULL");
    if (m_CurrentPrimativeType != Primative::NONE || m_pCurrentPrimativePipelineEffect != nullptr) return;
    PipelineEffect* effect =
        g_PipelineEffectSystem != nullptr ? g_PipelineEffectSystem->GetPipelineEffect(pipelineEffectId) : nullptr;
    if (effect == nullptr) return;
    m_CurrentPrimativeType = type;
    m_pCurrentPrimativePipelineEffect = effect;
    effect->Begin();
    // Set before a pass begins, so each BeginPass in DrawBuffered already works with this matrix
    // and texture.
    effect->SetMatrix(PipelineEffectParam::g_WorldViewProjection, transform);
    effect->SetTexture(PipelineEffectParam::g_TextureDiffuse0, texture);
    effect->CommitChanges();
}

void Prim3D::StopPrimitives() {
    if (m_pRecorder != nullptr) m_pRecorder->OnStopPrimitives();
    if (!isFrameStarted) return;
    // Cached quads must reach the buffers before DrawBuffered, and both steps must come before
    // End, because passes can only run while the effect is begun. The type and effect are cleared
    // last, since DrawBuffered reads them.
    FlushRectangles();
    DrawBuffered();
    ZV_ASSERT_MSG(m_pCurrentPrimativePipelineEffect != nullptr, u"m_pCurrentPrimativePipelineEffect != NULL");
    if (m_pCurrentPrimativePipelineEffect != nullptr) m_pCurrentPrimativePipelineEffect->End();
    ZV_ASSERT_MSG(m_CurrentPrimativeType != Primative::NONE, u"m_CurrentPrimativeType != Primative::NONE");
    m_pCurrentPrimativePipelineEffect = nullptr;
    m_CurrentPrimativeType = Primative::NONE;
}

// Makes room by drawing what is buffered, which can happen in the middle of a batch. Callers ask
// for whole primitives, so a line or quad is not split between two draws. One request must not
// exceed an empty buffer, as the asserts check.
void Prim3D::ReserveBufferSpace(int numVertices, int numIndices) {
    if (m_VertexBuffer.GetVerticesAvailableCount() < numVertices ||
        m_IndexBuffer.GetIndicesAvailableCount() < numIndices) {
        DrawBuffered();
    }
    ZV_ASSERT_MSG(numVertices <= m_VertexBuffer.GetVerticesAvailableCount(),
                  u"numVertices <= m_VertexBuffer.GetVerticesAvailableCount()");
    ZV_ASSERT_MSG(numIndices <= m_IndexBuffer.GetIndicesAvailableCount(),
                  u"numIndices <= m_IndexBuffer.GetIndicesAvailableCount()");
}

// Writes the line straight into the vertex buffer, one lock per line, with no cache and no
// indices. Outside a LINE batch it is dropped. Different end colours blend along the line.
void Prim3D::AddLine(const Vector3& start, const Vector3& end, const Color& startColor, const Color& endColor) {
    if (m_pRecorder != nullptr) m_pRecorder->OnAddLine(start, end, startColor, endColor);
    if (!isFrameStarted) return;
    ZV_ASSERT_MSG(m_CurrentPrimativeType == Primative::LINE, u"m_CurrentPrimativeType == Primative::LINE");
    if (m_CurrentPrimativeType != Primative::LINE) return;
    // Without a device there is no buffer to write into.
    if (m_VertexBuffer.GetDeviceBuffer() == nullptr) return;
    ReserveBufferSpace(2, 0);
    Vertex* vertices = m_VertexBuffer.Lock(2);
    if (vertices == nullptr) return;
    WriteVertex(vertices[0], start, startColor.ToARGB(), Vector2{0.0f, 0.0f});
    WriteVertex(vertices[1], end, endColor.ToARGB(), Vector2{0.0f, 0.0f});
    m_VertexBuffer.Unlock();
}

// Takes the rows of the orientation as the x, y and z axes. With the identity, origin (1, 0, 0)
// and length 2, the x line ends at (3, 0, 0). It goes through AddLine, so it needs an open LINE
// batch.
void Prim3D::AddAxes(const Vector3& origin, const Matrix33& orientation, const Color& xColor, const Color& yColor,
                     const Color& zColor, float length) {
    const Color* colors[3] = {&xColor, &yColor, &zColor};
    for (int k = 0; k < 3; ++k) {
        AddLine(origin, origin + orientation.GetRow(k) * length, *colors[k], *colors[k]);
    }
}

// Caches the quad until StopPrimitives or a full cache. The batch must have been started as
// RECTANGLE: the type is not checked here, and DrawBuffered goes by it. The recorder gets its own
// copy before the frame check.
void Prim3D::AddRectangle(const Vector3 corners[4], const Color& topColor, const Color& bottomColor,
                          const Vector2 textureCoordinates[4]) {
    if (m_pRecorder != nullptr) {
        Quad asked;
        for (int i = 0; i < 4; ++i) {
            asked.corners[i] = corners[i];
            asked.textureCoordinates[i] = textureCoordinates[i];
        }
        asked.topColor = topColor;
        asked.bottomColor = bottomColor;
        m_pRecorder->OnAddRectangle(asked);
    }
    if (!isFrameStarted) return;
    QuadCache& cache = GetQuadCache();
    if (cache.IsFull()) {
        if (!g_HasWarnedCacheFull) {
            g_HasWarnedCacheFull = true;
            ZV_LOG(u"*** Prim3D has run out of cache space for rectangles ***\n");
        }
        FlushRectangles();
    }
    Quad* quad = cache.Add();
    for (int i = 0; i < 4; ++i) {
        quad->corners[i] = corners[i];
        quad->textureCoordinates[i] = textureCoordinates[i];
    }
    quad->topColor = topColor;
    quad->bottomColor = bottomColor;
}

Prim3D::QuadCache& Prim3D::GetQuadCache() {
    if (m_QuadCache == nullptr) m_QuadCache = std::make_unique<QuadCache>();
    return *m_QuadCache;
}

// Moves the cached quads into the buffers without drawing them, unlike Prim2D's Flush; several
// flushes can pile up before one draw. Without device buffers the quads are dropped.
void Prim3D::FlushRectangles() {
    if (g_IsFirstFlush) {
        g_IsFirstFlush = false;
        const int maxNumVerticesRequired = Prim3DConst::N_MAX_QUADS * 4;
        const int maxNumIndicesRequired = Prim3DConst::N_MAX_QUADS * 6;
        ZV_ASSERT_MSG(maxNumVerticesRequired < Prim3DConst::N_MAX_VERTICES,
                      u"maxNumVerticesRequired < Prim3DConst::N_MAX_VERTICES");
        ZV_ASSERT_MSG(maxNumIndicesRequired < Prim3DConst::N_MAX_INDICES,
                      u"maxNumIndicesRequired < Prim3DConst::N_MAX_INDICES");
    }
    const int count = GetCachedQuadCount();
    if (count <= 0) return;
    if (m_VertexBuffer.GetDeviceBuffer() == nullptr || m_IndexBuffer.GetDeviceBuffer() == nullptr) {
        m_QuadCache->Clear();
        return;
    }
    // Has to come before the first vertex is worked out, because it may draw and mark the buffers
    // for discard, which changes where the next lock begins.
    ReserveBufferSpace(4 * count, 6 * count);
    // A pending discard makes the next lock begin at 0, whatever the used count says. Otherwise
    // the batch is appended: with 40 vertices used, first is 40 and the quad at i = 2 starts at
    // vertex 48.
    const int first = m_VertexBuffer.IsDiscardNeeded() ? 0 : m_VertexBuffer.GetVerticesUsedCount();
    Vertex* vertices = m_VertexBuffer.Lock(4 * count);
    // Indices are taken only for vertices that could be written: a failed lock draws nothing.
    uint16_t* indices = vertices != nullptr ? m_IndexBuffer.Lock(6 * count) : nullptr;
    if (vertices != nullptr && indices != nullptr) {
        for (int i = 0; i < count; ++i) {
            const Quad& quad = (*m_QuadCache)[i];
            const uint32_t top = quad.topColor.ToARGB();
            const uint32_t bottom = quad.bottomColor.ToARGB();
            for (int k = 0; k < 4; ++k) {
                WriteVertex(vertices[i * 4 + k], quad.corners[k], k < 2 ? top : bottom, quad.textureCoordinates[k]);
            }
            WriteQuadIndices(indices + i * 6, static_cast<uint16_t>(first + 4 * i));
        }
    }
    if (vertices != nullptr) m_VertexBuffer.Unlock();
    if (indices != nullptr) m_IndexBuffer.Unlock();
    m_QuadCache->Clear();
}

// Repeats the same vertices for each pass of the current effect. Without an effect there are no
// passes, and the buffered data is discarded undrawn.
void Prim3D::DrawBuffered() {
    if (m_VertexBuffer.GetVerticesUsedCount() <= 0) return;
    PipelineEffect* effect = m_pCurrentPrimativePipelineEffect;
    Direct3D::Device* device = GetD3DDevice();
    const uint32_t passes = effect != nullptr ? effect->GetNumPasses() : 0;
    for (uint32_t pass = 0; pass < passes; ++pass) {
        effect->BeginPass(pass);
        switch (m_CurrentPrimativeType) {
            case Primative::LINE:
                m_VertexBuffer.DrawLineList(device);
                break;
            case Primative::RECTANGLE:
                m_VertexBuffer.DrawIndexed(device, m_IndexBuffer.GetDeviceBuffer(), m_IndexBuffer.GetIndicesUsedCount());
                break;
            case Primative::POINT:
                m_VertexBuffer.DrawPointList(device);
                break;
            default:
                ZV_ASSERT_MSG(false, u"false");
                break;
        }
        effect->EndPass();
    }
    // Marked only after the last pass, since all passes draw the same contents. Both go together,
    // so indices do not outlive the vertices they number.
    m_VertexBuffer.MarkForDiscard();
    m_IndexBuffer.MarkForDiscard();
}

// Builds the mesh's matrix and colour for the effect with id 4, the same id DrawMesh looks up to
// draw; the two must stay equal or these values go to the wrong effect.
void Prim3D::SetupMeshEffect(const Vector3& position, const Matrix33& orientation, float scaleX, float scaleY,
                             float scaleZ, const Color& color) {
    PipelineEffect* effect =
        g_PipelineEffectSystem != nullptr ? g_PipelineEffectSystem->GetPipelineEffect(4) : nullptr;
    if (effect == nullptr) return;
    Matrix44 transform = Matrix44::Identity();
    transform.SetRotation(orientation);
    const float scales[3] = {scaleX, scaleY, scaleZ};
    // Multiplying whole rows applies the scale before the rotation, along the mesh's own axes.
    // With no rotation, scaleX = 2 and position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0)
    // and then (7, 0, 0).
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) transform.At(row, column) *= scales[row];
    }
    transform.At(3, 0) += position.x;
    transform.At(3, 1) += position.y;
    transform.At(3, 2) += position.z;
    effect->SetMatrix(PipelineEffectParam::g_WorldViewProjection, transform);
    effect->SetColor(PipelineEffectParam::g_MaterialAmbient, color);
    effect->CommitChanges();
}

// Draws at once, with no need for StartPrimitives or a started frame. The parameters are set
// before Begin, so they hold for each pass. A null mesh still runs the passes but draws nothing.
void Prim3D::DrawMesh(Direct3D::Mesh* mesh, const Vector3& position, const Matrix33& orientation, float scaleX,
                      float scaleY, float scaleZ, const Color& color) {
    if (m_pRecorder != nullptr) {
        m_pRecorder->OnDrawMesh(mesh, position, orientation, Vector3{scaleX, scaleY, scaleZ}, color);
    }
    SetupMeshEffect(position, orientation, scaleX, scaleY, scaleZ, color);
    PipelineEffect* effect =
        g_PipelineEffectSystem != nullptr ? g_PipelineEffectSystem->GetPipelineEffect(4) : nullptr;
    if (effect == nullptr) return;
    effect->Begin();
    const uint32_t passes = effect->GetNumPasses();
    for (uint32_t pass = 0; pass < passes; ++pass) {
        effect->BeginPass(pass);
        // The D3DX shape functions put all their faces in subset 0, so one call draws the whole
        // mesh.
        if (mesh != nullptr) ZV_DX_VERIFY(mesh->DrawSubset(0UL));
        effect->EndPass();
    }
    effect->End();
}

// Makes unit shapes that DrawMesh scales. The sphere and cylinder have radius 1 but the box has
// edges of 1, so a scale of 3 gives a sphere 6 across and a box 3 across. The cylinder is 1 long
// along z, so scaleZ sets its length.
void Prim3D::OnCreateDevice() {
    Direct3D::Device* device = GetD3DDevice();
    ZV_ASSERT_MSG(m_pSphereMesh == nullptr, u"m_pSphereMesh == NULL");
    if (m_pSphereMesh == nullptr) {
        ZV_DX_VERIFY(Direct3D::D3DXCreateSphere(device, 1.0f, Prim3DConst::N_SPHERE_SLICES, Prim3DConst::N_SPHERE_STACKS,
                                                &m_pSphereMesh));
    }
    ZV_ASSERT_MSG(m_pCylinderMesh == nullptr, u"m_pCylinderMesh == NULL");
    if (m_pCylinderMesh == nullptr) {
        ZV_DX_VERIFY(Direct3D::D3DXCreateCylinder(device, 1.0f, 1.0f, 1.0f, Prim3DConst::N_CYLINDER_SLICES,
                                                  Prim3DConst::N_CYLINDER_STACKS, &m_pCylinderMesh));
    }
    ZV_ASSERT_MSG(m_pBoxMesh == nullptr, u"m_pBoxMesh == NULL");
    if (m_pBoxMesh == nullptr) ZV_DX_VERIFY(Direct3D::D3DXCreateBox(device, 1.0f, 1.0f, 1.0f, &m_pBoxMesh));
}

void Prim3D::OnDestroyDevice() {
    Direct3D::SafeRelease(m_pSphereMesh);
    Direct3D::SafeRelease(m_pCylinderMesh);
    Direct3D::SafeRelease(m_pBoxMesh);
}

void Prim3D::OnResetDevice() {
    Direct3D::Device* device = GetD3DDevice();
    m_VertexBuffer.Create(device);
    m_IndexBuffer.Create(device);
}

// Releases only the buffers, which OnResetDevice makes again; the meshes stay until
// OnDestroyDevice. In between, AddLine and FlushRectangles find no device buffer and drop their
// work.
void Prim3D::OnLostDevice() {
    m_VertexBuffer.Release();
    m_IndexBuffer.Release();
}

}  // namespace Zorv
