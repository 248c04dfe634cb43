/*
 * Turns screen-space quads and line strips into Direct3D 9 draws. Quads pass through Start, the
 * Add methods and Stop: they wait in the cache until Flush writes them as vertices and indices,
 * and DrawBuffered draws them inside the effect pass that Start opened. Lines run from StartLines
 * to StopLines and reach the D3DX line object at once, without caching. The line object is made in
 * OnCreateDevice, but the vertex and index buffers only in OnResetDevice, so that call has to come
 * before quads can be drawn.
 */
#include "engine/render/prim2d.h"

#include <cmath>

#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/file/file.h"
#include "engine/math/math.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/texture/texture.h"

namespace Zorv {

Prim2D* g_Prim2D = nullptr;

namespace {

// Both flags belong to the whole run, not to one Prim2D: the first limits the log line to one, the
// second limits the capacity checks in Flush to one.
bool g_HasWarnedCacheFull = false;
bool g_IsFirstFlush = true;
constexpr uint32_t kRenderStateZWriteEnable = 14;

}  // namespace

void Prim2D::ResetRunWarnings() {
    g_HasWarnedCacheFull = false;
    g_IsFirstFlush = true;
}

Prim2D::Prim2D()
    : m_VertexBuffer(Prim2DConst::N_MAX_VERTICES, kVertexFVF), m_IndexBuffer(Prim2DConst::N_MAX_INDICES) {}

Prim2D::~Prim2D() {
    ZV_ASSERT_MSG(m_pCurrentTexture == nullptr, u"m_pCurrentTexture == NULL");
    ZV_ASSERT_MSG(m_pCurrentPipelineEffect == nullptr, u"m_pCurrentPipelineEffect == NULL");
    ZV_ASSERT_MSG(m_pD3DXLine == nullptr, u"m_pD3DXLine == NULL");
    Direct3D::SafeRelease(m_pD3DXLine);
    m_VertexBuffer.Release();
    m_IndexBuffer.Release();
}

// Opens a batch. The pass begun here stays open until Stop, so the flushes in between draw without
// beginning it again. When the id gives no effect the batch stays closed, and the following Add
// calls and Stop assert and return.
void Prim2D::Start(Texture* texture, int pipelineEffectId) {
    if (m_RenderLog != nullptr) File::WriteText(m_RenderLog, u"Prim2D:Start\n");
    ZV_ASSERT_MSG(!m_IsStarted, u"! m_IsStarted");
    ZV_ASSERT_MSG(m_pCurrentPipelineEffect == nullptr, u"m_pCurrentPipelineEffect == NULL");
    if (m_IsStarted || m_pCurrentPipelineEffect != nullptr) return;
    PipelineEffect* effect =
        g_PipelineEffectSystem != nullptr ? g_PipelineEffectSystem->GetPipelineEffect(pipelineEffectId) : nullptr;
    if (effect == nullptr) return;
    // Has to be set before SetTexture below, which returns without binding anything while no batch
    // is started.
    m_IsStarted = true;
    m_pCurrentPipelineEffect = effect;
    effect->Begin();
    // An effect that is not loaded has no pass and draws nothing.
    if (effect->ForPipelineEffectSystem_GetD3DXEffectPtr() != nullptr) {
        ZV_ASSERT_MSG(effect->GetNumPasses() == 1, u"m_pCurrentPipelineEffect->GetNumPasses() == 1");
        effect->BeginPass(0);
    }
    ZV_ASSERT_MSG(m_pCurrentTexture == nullptr, u"m_pCurrentTexture == NULL");
    // Runs a flush on an empty cache, so it counts. A Start and Stop with nothing between them add
    // three to the flush count: this one and two in Stop.
    SetTexture(texture);
}

void Prim2D::Stop() {
    ZV_ASSERT_MSG(m_IsStarted, u"m_IsStarted");
    if (!m_IsStarted) return;
    // Draws the cached quads while their texture and pass are still in place. SetTexture then
    // flushes an empty cache and clears m_pCurrentTexture, which the next Start and the destructor
    // expect to be null.
    Flush();
    SetTexture(nullptr);
    if (m_pCurrentPipelineEffect->IsWithinPass()) m_pCurrentPipelineEffect->EndPass();
    m_pCurrentPipelineEffect->End();
    m_pCurrentPipelineEffect = nullptr;
    m_IsStarted = false;
    if (m_RenderLog != nullptr) File::WriteText(m_RenderLog, u"Prim2D:Stop\n");
}

// Flushes before switching, because cached quads do not remember their texture and must be drawn
// with the one they were added under. The new texture is not compared with the current one, so
// setting the same one again also costs a flush.
void Prim2D::SetTexture(Texture* texture) {
    if (m_RenderLog != nullptr) {
        File::WriteText(m_RenderLog, u"Prim2D:SetTexture - %s\n", texture != nullptr ? texture->GetName() : u"NULL");
    }
    ZV_ASSERT_MSG(m_IsStarted, u"m_IsStarted");
    if (!m_IsStarted) return;
    Flush();
    m_pCurrentPipelineEffect->SetTexture(PipelineEffectParam::g_TextureDiffuse0, texture);
    // The pass is already open, and D3DX passes a parameter changed inside a pass to the device
    // only on CommitChanges.
    m_pCurrentPipelineEffect->CommitChanges();
    m_pCurrentTexture = texture;
}

// Copies the quad into the cache, to be drawn at the next flush. The cache holds 999 quads, so the
// 1000th since the last flush forces one here and then goes into the emptied cache.
void Prim2D::AddRectangle(const Point corners[4], float depth, const Color& topColor, const Color& bottomColor,
                          const Vector2 textureCoordinates[4]) {
    ZV_ASSERT_MSG(m_IsStarted, u"m_IsStarted");
    if (!m_IsStarted) return;
    RectangleCache& cache = GetRectangleCache();
    if (cache.IsFull()) {
        if (!g_HasWarnedCacheFull) {
            g_HasWarnedCacheFull = true;
            ZV_LOG(u"*** Prim2D has run out of cache space for rectangles ***\n");
        }
        Flush();
    }
    Rectangle* rectangle = cache.Add();
    for (int i = 0; i < 4; ++i) {
        rectangle->corners[i] = corners[i];
        rectangle->textureCoordinates[i] = textureCoordinates[i];
    }
    rectangle->depth = depth;
    rectangle->topColor = topColor;
    rectangle->bottomColor = bottomColor;
}

// Stretches the whole texture over the area at depth 0. Right and bottom are exclusive: after the
// half-pixel shift in Flush, 10 to 20 becomes 9.5 to 19.5 and covers pixels 10 to 19.
void Prim2D::AddAreaRectangle(const Zorv::Rectangle& area, const Color& color) {
    const Point corners[4] = {{area.left, area.top}, {area.right, area.top}, {area.right, area.bottom},
                              {area.left, area.bottom}};
    const Vector2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    AddRectangle(corners, 0.0f, color, color, uv);
}

// Four strips laid inside the area, taking four places in the cache. The side strips run the full
// height, so each corner square is covered by two strips.
void Prim2D::AddRectangleBorder(const Zorv::Rectangle& area, const Color& color, int width) {
    AddAreaRectangle({area.left, area.top, area.right, area.top + width}, color);
    AddAreaRectangle({area.right - width, area.top, area.right, area.bottom}, color);
    AddAreaRectangle({area.left, area.bottom - width, area.right, area.bottom}, color);
    AddAreaRectangle({area.left, area.top, area.left + width, area.bottom}, color);
}

// Turns the area about its centre by an angle in radians, clockwise on screen for positive angles
// because y grows downwards. For an area from (0, 0) to (10, 4) and a quarter turn, the centre is
// (5, 2); the top-left corner, (-5, -2) from it, becomes (2, -5) and lands at (7, -3).
void Prim2D::AddRotatedRectangle(const Zorv::Rectangle& area, const Color& color,
                                 const Vector2 textureCoordinates[4], float angle, float depth) {
    const int cx = area.left + (area.right - area.left) / 2;
    const int cy = area.top + (area.bottom - area.top) / 2;
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const Point source[4] = {{area.left, area.top}, {area.right, area.top}, {area.right, area.bottom},
                             {area.left, area.bottom}};
    Point corners[4];
    for (int i = 0; i < 4; ++i) {
        // The corner as a row vector in the centre's frame, times the rotation's rows
        // (cos, sin) and (-sin, cos).
        const float x = static_cast<float>(source[i].x - cx);
        const float y = static_cast<float>(source[i].y - cy);
        corners[i].x = Math::FloatToInt(x * c - y * s) + cx;
        corners[i].y = Math::FloatToInt(x * s + y * c) + cy;
    }
    AddRectangle(corners, depth, color, color, textureCoordinates);
}

Prim2D::RectangleCache& Prim2D::GetRectangleCache() {
    if (m_RectangleCache == nullptr) m_RectangleCache = std::make_unique<RectangleCache>();
    return *m_RectangleCache;
}

void Prim2D::Flush() {
    if (m_RenderLog != nullptr) {
        File::WriteText(m_RenderLog, u"Prim2D:Flush - %d Rectangles\n", GetCachedRectangleCount());
    }
    // A flush writes the whole cache in one lock, so a full cache must fit into empty buffers: 999
    // quads take 3996 of 4000 vertices and 5994 of 6000 indices. Raising N_MAX_RECTANGLES means
    // raising both buffer sizes too.
    if (g_IsFirstFlush) {
        g_IsFirstFlush = false;
        const int maxNumVerticesRequired = Prim2DConst::N_MAX_RECTANGLES * 4;
        const int maxNumIndicesRequired = Prim2DConst::N_MAX_RECTANGLES * 6;
        ZV_ASSERT_MSG(maxNumVerticesRequired < Prim2DConst::N_MAX_VERTICES,
                      u"maxNumVerticesRequired < Prim2DConst::N_MAX_VERTICES");
        ZV_ASSERT_MSG(maxNumIndicesRequired < Prim2DConst::N_MAX_INDICES,
                      u"maxNumIndicesRequired < Prim2DConst::N_MAX_INDICES");
    }
    const int count = GetCachedRectangleCount();
    // Without a device there are no buffers: what was cached is dropped.
    if (count > 0 && m_VertexBuffer.GetDeviceBuffer() != nullptr && m_IndexBuffer.GetDeviceBuffer() != nullptr) {
        const int verticesNeeded = count * 4;
        const int indicesNeeded = count * 6;
        // Drawing what is already buffered marks both buffers for discard, which makes their full
        // size available again.
        if (m_VertexBuffer.GetVerticesAvailableCount() < verticesNeeded ||
            m_IndexBuffer.GetIndicesAvailableCount() < indicesNeeded) {
            DrawBuffered();
        }
        ZV_ASSERT_MSG(verticesNeeded <= m_VertexBuffer.GetVerticesAvailableCount(),
                      u"verticesNeeded <= m_VertexBuffer.GetVerticesAvailableCount()");
        ZV_ASSERT_MSG(indicesNeeded <= m_IndexBuffer.GetIndicesAvailableCount(),
                      u"indicesNeeded <= m_IndexBuffer.GetIndicesAvailableCount()");
        Vertex* vertices = m_VertexBuffer.Lock(verticesNeeded);
        // Indices are taken only for vertices that could be written: a failed lock draws nothing.
        uint16_t* indices = vertices != nullptr ? m_IndexBuffer.Lock(indicesNeeded) : nullptr;
        if (vertices != nullptr && indices != nullptr) {
            // Read after Lock, when the used count already includes this batch: 40 used after
            // locking 8 gives 32 as the batch's first vertex.
            const int first = m_VertexBuffer.GetVerticesUsedCount() - verticesNeeded;
            const D3D9* layer = GetD3D9();
            const int screenWidth = layer != nullptr ? layer->GetBackBufferWidth() : 0;
            const int screenHeight = layer != nullptr ? layer->GetBackBufferHeight() : 0;
            for (int i = 0; i < count; ++i) {
                Rectangle& rectangle = (*m_RectangleCache)[i];
                // Enlarges the picture by the tile count and shifts this tile to the origin: with
                // a width of 800, count 2 and column 1, x = 500 becomes 500 * 2 - 800 = 200. The
                // cached corners are changed in place, which works because each is visited once
                // and the cache is cleared afterwards.
                if (m_ScreenTile.isTile) {
                    for (Point& corner : rectangle.corners) {
                        corner.x = corner.x * m_ScreenTile.count - screenWidth * m_ScreenTile.column;
                        corner.y = corner.y * m_ScreenTile.count - screenHeight * m_ScreenTile.row;
                    }
                }
                const uint32_t top = rectangle.topColor.ToARGB();
                const uint32_t bottom = rectangle.bottomColor.ToARGB();
                for (int k = 0; k < 4; ++k) {
                    Vertex& v = vertices[i * 4 + k];
                    // Half a pixel back, so that texels meet pixels.
                    v.x = static_cast<float>(rectangle.corners[k].x) - 0.5f;
                    v.y = static_cast<float>(rectangle.corners[k].y) - 0.5f;
                    v.z = rectangle.depth;
                    v.rhw = 1.0f;
                    // Corners 0 and 1 take the top colour, 2 and 3 the bottom one, so two
                    // different colours give a gradient down the quad.
                    v.diffuse = k < 2 ? top : bottom;
                    v.u = rectangle.textureCoordinates[k].x;
                    v.v = rectangle.textureCoordinates[k].y;
                }
                WriteQuadIndices(indices + i * 6, static_cast<uint16_t>(first + i * 4));
            }
        }
        if (vertices != nullptr) m_VertexBuffer.Unlock();
        if (indices != nullptr) m_IndexBuffer.Unlock();
    }
    // Cleared even if a lock failed, so quads that could not be written do not turn up in a later
    // flush.
    if (m_RectangleCache != nullptr) m_RectangleCache->Clear();
    DrawBuffered();
    ++m_FlushCount;
}

// Relies on the pass that Start left open. Both buffers are marked together, so the next lock of
// each starts over instead of appending, and the indices stay in step with the vertices they
// number.
void Prim2D::DrawBuffered() {
    if (m_IndexBuffer.GetIndicesUsedCount() <= 0) return;
    m_VertexBuffer.DrawIndexed(GetD3DDevice(), m_IndexBuffer.GetDeviceBuffer(), m_IndexBuffer.GetIndicesUsedCount());
    m_VertexBuffer.MarkForDiscard();
    m_IndexBuffer.MarkForDiscard();
}

// Refused while a quad batch or another line batch is open. Without a device or line object the
// batch still counts as started, so the recorder keeps receiving the calls.
void Prim2D::StartLines() {
    ZV_ASSERT_MSG(!m_IsStarted, u"! m_IsStarted");
    ZV_ASSERT_MSG(!m_HasStartedLines, u"! m_HasStartedLines");
    if (m_IsStarted || m_HasStartedLines) return;
    if (m_pD3DXLine != nullptr) ZV_DX_VERIFY(m_pD3DXLine->Begin());
    if (Direct3D::Device* device = GetD3DDevice()) {
        // With depth writes off, the lines leave nothing in the depth buffer that could hide later
        // draws.
        ZV_DX_VERIFY(device->SetRenderState(kRenderStateZWriteEnable, 0));
    }
    m_HasStartedLines = true;
    if (m_pLineRecorder != nullptr) m_pLineRecorder->OnStartLines();
}

// The width stays on the line object after StopLines, until the next call; a newly created line
// object starts at 2. Zero and negative widths are ignored.
void Prim2D::SetLineWidth(float width) {
    ZV_ASSERT_MSG(width > 0.f, u"width > 0.f");
    if (m_pD3DXLine != nullptr && width > 0.0f) ZV_DX_VERIFY(m_pD3DXLine->SetWidth(width));
    if (m_pLineRecorder != nullptr && width > 0.0f) m_pLineRecorder->OnSetLineWidth(width);
}

// Joins n points into n - 1 segments. With fewer than two points nothing is drawn and the recorder
// is not told.
void Prim2D::DrawLines(const LineCoords& lineCoords, uint32_t color) {
    ZV_ASSERT_MSG(m_HasStartedLines, u"m_HasStartedLines");
    if (!m_HasStartedLines || lineCoords.Size() < 2) return;
    if (m_pLineRecorder != nullptr) m_pLineRecorder->OnDrawLines(lineCoords, color);
    if (m_pD3DXLine == nullptr) return;
    static_assert(sizeof(Vector2) == 2 * sizeof(float), "points are pairs of floats");
    ZV_DX_VERIFY(m_pD3DXLine->Draw(reinterpret_cast<const float*>(lineCoords.ConstBegin()),
                                   static_cast<uint32_t>(lineCoords.Size()), color));
}

// The line object applies the matrix itself. Unlike in DrawLines, a single point still reaches the
// recorder, though it draws nothing.
void Prim2D::DrawTransformedLines(const Vector3* points, int count, const Matrix44& transform, uint32_t color) {
    ZV_ASSERT_MSG(m_HasStartedLines, u"m_HasStartedLines");
    if (!m_HasStartedLines || points == nullptr || count <= 0) return;
    if (m_pLineRecorder != nullptr) m_pLineRecorder->OnDrawTransformedLines(points, count, transform, color);
    if (m_pD3DXLine == nullptr || count < 2) return;
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "points are triples of floats");
    ZV_DX_VERIFY(m_pD3DXLine->DrawTransform(reinterpret_cast<const float*>(points), static_cast<uint32_t>(count),
                                            transform.m, color));
}

void Prim2D::StopLines() {
    ZV_ASSERT_MSG(m_HasStartedLines, u"m_HasStartedLines");
    if (!m_HasStartedLines) return;
    // The line object is begun in StartLines; it ends here, before the next begin.
    if (m_pD3DXLine != nullptr) ZV_DX_VERIFY(m_pD3DXLine->End());
    if (Direct3D::Device* device = GetD3DDevice()) {
        // Turned on outright, not restored to its value before StartLines; a caller that needs
        // depth writes off must turn them off again.
        ZV_DX_VERIFY(device->SetRenderState(kRenderStateZWriteEnable, 1));
    }
    m_HasStartedLines = false;
    if (m_pLineRecorder != nullptr) m_pLineRecorder->OnStopLines();
}

// Samples the curve 100 times and makes a strip for DrawLines. Besides the first and last samples,
// a point is kept only when its rounded height differs from the sample before, so flat stretches
// cost one point. At most 100 points result, exactly what LineCoords holds, hence the demand for
// an empty list.
void Prim2D::GenerateLineCoords(LineCoords* lineCoords, const Zorv::Rectangle& area, LineCoordGenerator& generator) {
    if (lineCoords == nullptr) return;
    ZV_ASSERT_MSG(lineCoords->Size() == 0, u"lineCoords->Size() == 0");
    const float xPercStartOffset = generator.GetXPercentStartOffset();
    ZV_ASSERT_MSG(xPercStartOffset <= 1.f, u"xPercStartOffset <= 1.f");
    const int startX =
        area.left + Math::FloorToInt(static_cast<float>(area.right - area.left) * xPercStartOffset);
    if (!generator.IsCurve()) {
        lineCoords->Add(Vector2{static_cast<float>(startX), static_cast<float>(area.bottom)});
        lineCoords->Add(Vector2{static_cast<float>(area.right), static_cast<float>(area.bottom)});
        return;
    }
    const float width = static_cast<float>(area.right - startX);
    const float height = static_cast<float>(area.bottom - area.top);
    int previousHeight = 0;
    for (int i = 0; i < Prim2DConst::N_MAX_LINE_COORDS; ++i) {
        // Runs from 0.00 to 0.99, so the curve stops just short of the right edge: a width of 200
        // ends at 198.
        const float t = static_cast<float>(static_cast<double>(i) / 100.0);
        const int x = Math::FloorToInt(t * width + 0.5f);
        const int h = Math::FloorToInt(generator.GetValue(t) * height + 0.5f);
        if (i == 0 || h != previousHeight || i == Prim2DConst::N_MAX_LINE_COORDS - 1) {
            // Keeps the curve at least one pixel above the bottom edge: with bottom at 200, h = 0
            // gives 199 and h = 25 gives 175. There is no limit at the top.
            const int y = area.bottom - h < area.bottom - 1 ? area.bottom - h : area.bottom - 1;
            lineCoords->Add(Vector2{static_cast<float>(startX + x), static_cast<float>(y)});
        }
        previousHeight = h;
    }
}

void Prim2D::OnCreateDevice() {
    ZV_ASSERT_MSG(m_pD3DXLine == nullptr, u"m_pD3DXLine == NULL");
    if (m_pD3DXLine != nullptr) return;
    ZV_DX_VERIFY(Direct3D::D3DXCreateLine(GetD3DDevice(), &m_pD3DXLine));
    if (m_pD3DXLine != nullptr) {
        ZV_DX_VERIFY(m_pD3DXLine->SetWidth(2.0f));
        ZV_DX_VERIFY(m_pD3DXLine->SetAntialias(true));
    }
}

void Prim2D::OnDestroyDevice() { Direct3D::SafeRelease(m_pD3DXLine); }

void Prim2D::OnResetDevice() {
    Direct3D::Device* device = GetD3DDevice();
    m_VertexBuffer.Create(device);
    m_IndexBuffer.Create(device);
}

// Direct3D 9 cannot reset a device while default-pool resources, such as dynamic buffers, are
// still held. Until OnResetDevice makes them again, Flush drops its quads.
void Prim2D::OnLostDevice() {
    m_VertexBuffer.Release();
    m_IndexBuffer.Release();
}

}  // namespace Zorv
