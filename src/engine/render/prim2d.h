// Everything drawn flat on the screen: rectangles collected in a fixed cache, written in one
// go into the dynamic buffers and drawn with a one-pass effect and the current texture (a
// texture change or a full cache flushes), and antialiased lines through the device's line
// object.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/datastructures/fixed_vector.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/platform/direct3d.h"
#include "engine/render/color.h"
#include "engine/render/dynamic_buffers.h"

namespace Zorv {

class File;
class PipelineEffect;
class Texture;

namespace Prim2DConst {
constexpr int N_MAX_VERTICES = 4000;
constexpr int N_MAX_INDICES = 6000;
constexpr int N_MAX_RECTANGLES = 999;
constexpr int N_MAX_LINE_COORDS = 100;
}  // namespace Prim2DConst

class Prim2D : public D3D9DeviceChangeCallback {
public:
    // One vertex in the vertex buffer: a transformed position, the colour and the texture
    // coordinates (the second colour is not written).
    struct Vertex {
        float x, y, z, rhw;
        uint32_t diffuse;
        uint32_t specular;
        float u, v;
    };
    static constexpr uint32_t kVertexFVF =
        Direct3D::Fvf::XyzRhw | Direct3D::Fvf::Diffuse | Direct3D::Fvf::Specular | Direct3D::Fvf::Tex1;

    // A cached quad: corners in drawing order (normally top-left, top-right, bottom-right,
    // bottom-left), the depth of every vertex, the colours of the top and bottom corners and
    // one texture coordinate per corner.
    struct Rectangle {
        Point corners[4];
        float depth = 0.0f;
        Color topColor;
        Color bottomColor;
        Vector2 textureCoordinates[4];
    };

    // Implemented by users that draw graphs.
    class LineCoordGenerator {
    public:
        virtual float GetXPercentStartOffset() = 0;
        virtual bool IsCurve() = 0;
        // The height fraction (0..1) at a position fraction (0..1).
        virtual float GetValue(float position) = 0;

    protected:
        ~LineCoordGenerator() = default;
    };
    using LineCoords = FixedVector<Vector2, Prim2DConst::N_MAX_LINE_COORDS>;

    // Sees every line call as it is made (tests install one to keep the strips).
    class ILineRecorder {
    public:
        virtual void OnStartLines() = 0;
        virtual void OnSetLineWidth(float width) = 0;
        virtual void OnDrawLines(const LineCoords& lineCoords, uint32_t color) = 0;
        virtual void OnDrawTransformedLines(const Vector3* points, int count, const Matrix44& transform,
                                            uint32_t color) = 0;
        virtual void OnStopLines() = 0;

    protected:
        ~ILineRecorder() = default;
    };

    // A tile of a tiled screenshot, as the main camera renders it.
    struct ScreenTile {
        bool isTile = false;
        int column = 0;
        int row = 0;
        int count = 1;
    };

    Prim2D();
    virtual ~Prim2D();
    Prim2D(const Prim2D&) = delete;
    Prim2D& operator=(const Prim2D&) = delete;

    void Start(Texture* texture, int pipelineEffectId);
    void Stop();
    void SetTexture(Texture* texture);
    void AddRectangle(const Point corners[4], float depth, const Color& topColor, const Color& bottomColor,
                      const Vector2 textureCoordinates[4]);
    void AddAreaRectangle(const Zorv::Rectangle& area, const Color& color);
    void AddRectangleBorder(const Zorv::Rectangle& area, const Color& color, int width);
    void AddRotatedRectangle(const Zorv::Rectangle& area, const Color& color, const Vector2 textureCoordinates[4],
                             float angle, float depth);
    void Flush();

    void StartLines();
    void SetLineWidth(float width);
    void DrawLines(const LineCoords& lineCoords, uint32_t color);
    // A strip of points given in 3D, placed on the screen by the transform (to clip space).
    void DrawTransformedLines(const Vector3* points, int count, const Matrix44& transform, uint32_t color);
    void StopLines();
    // Installs the recorder; returns the one before.
    ILineRecorder* SetLineRecorder(ILineRecorder* recorder) {
        ILineRecorder* previous = m_pLineRecorder;
        m_pLineRecorder = recorder;
        return previous;
    }
    static void GenerateLineCoords(LineCoords* lineCoords, const Zorv::Rectangle& area, LineCoordGenerator& generator);

    void OnCreateDevice() override;
    void OnDestroyDevice() override;
    void OnResetDevice() override;
    void OnLostDevice() override;

    bool IsStarted() const { return m_IsStarted; }
    bool HasStartedLines() const { return m_HasStartedLines; }
    int GetFlushCount() const { return m_FlushCount; }
    // The game sets it to 0 at the start of each frame.
    void ResetFlushCount() { m_FlushCount = 0; }
    int GetCachedRectangleCount() const { return m_RectangleCache != nullptr ? m_RectangleCache->Size() : 0; }
    // While set, each step is written to the render log.
    void SetRenderLog(File* file) { m_RenderLog = file; }
    void SetScreenTile(const ScreenTile& tile) { m_ScreenTile = tile; }
    const DynamicVertexBuffer<Vertex>& GetVertexBuffer() const { return m_VertexBuffer; }
    const DynamicIndexBuffer<uint16_t>& GetIndexBuffer() const { return m_IndexBuffer; }
    Direct3D::Line* GetLine() const { return m_pD3DXLine; }
    // The warnings of a run, again from the start (for tests).
    static void ResetRunWarnings();

private:
    void DrawBuffered();

    bool m_IsStarted = false;
    bool m_HasStartedLines = false;
    Texture* m_pCurrentTexture = nullptr;
    PipelineEffect* m_pCurrentPipelineEffect = nullptr;
    DynamicVertexBuffer<Vertex> m_VertexBuffer;
    DynamicIndexBuffer<uint16_t> m_IndexBuffer;
    Direct3D::Line* m_pD3DXLine = nullptr;
    int32_t m_FlushCount = 0;
    // The rectangles waiting for the next flush; made by the first one, so that a program that
    // never draws does not build (and touch) the whole cache at start-up.
    using RectangleCache = FixedVector<Rectangle, Prim2DConst::N_MAX_RECTANGLES>;
    RectangleCache& GetRectangleCache();
    std::unique_ptr<RectangleCache> m_RectangleCache;
    File* m_RenderLog = nullptr;
    ScreenTile m_ScreenTile;
    ILineRecorder* m_pLineRecorder = nullptr;
};

static_assert(sizeof(Prim2D::Vertex) == 32, "the 2D vertex layout");

// Built by the program's start-up (src/remaker/startup.cpp).
extern Prim2D* g_Prim2D;

}  // namespace Zorv
