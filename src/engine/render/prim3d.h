// Simple world-space geometry: lines, textured quads and points in batches of one primitive
// type (started with a transform, an effect and a texture, filled, and drawn when stopped),
// and unit sphere, cylinder and box meshes placed in the world.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/datastructures/fixed_vector.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/platform/direct3d.h"
#include "engine/render/color.h"
#include "engine/render/dynamic_buffers.h"

namespace Zorv {

class PipelineEffect;
class Texture;

namespace Prim3DConst {
constexpr int N_MAX_VERTICES = 4000;
constexpr int N_MAX_INDICES = 6000;
constexpr int N_MAX_QUADS = 999;
constexpr uint32_t N_SPHERE_SLICES = 16;
constexpr uint32_t N_SPHERE_STACKS = 16;
constexpr uint32_t N_CYLINDER_SLICES = 16;
constexpr uint32_t N_CYLINDER_STACKS = 1;
}  // namespace Prim3DConst

namespace Primative {
enum Enum : int32_t { NONE = 0, LINE = 1, RECTANGLE = 2, POINT = 3 };
}

class Prim3D : public D3D9DeviceChangeCallback {
public:
    // One vertex in the vertex buffer: position, colour, texture coordinates, and a second
    // pair of coordinates that the primitives leave untouched.
    struct Vertex {
        float x, y, z;
        uint32_t diffuse;
        float u, v;
        float u2, v2;
    };
    static constexpr uint32_t kVertexFVF = Direct3D::Fvf::Xyz | Direct3D::Fvf::Diffuse | Direct3D::Fvf::Tex2;

    struct Quad {
        Vector3 corners[4];
        Color topColor;
        Color bottomColor;
        Vector2 textureCoordinates[4];
    };

    // Sees every batch and rectangle asked for, with or without a started frame or a device,
    // so that what a drawing queues can be checked without either.
    class IRecorder {
    public:
        virtual void OnStartPrimitives(int type, const Matrix44& transform, int pipelineEffectId,
                                       Texture* texture) = 0;
        virtual void OnAddRectangle(const Quad& quad) = 0;
        virtual void OnStopPrimitives() = 0;
        // A line of the current batch and a mesh drawn whole; recorders that keep only the
        // batches leave them out.
        virtual void OnAddLine(const Vector3& /*start*/, const Vector3& /*end*/, const Color& /*startColor*/,
                               const Color& /*endColor*/) {}
        virtual void OnDrawMesh(Direct3D::Mesh* /*mesh*/, const Vector3& /*position*/,
                                const Matrix33& /*orientation*/, const Vector3& /*scale*/, const Color& /*color*/) {}

    protected:
        ~IRecorder() = default;
    };

    Prim3D();
    virtual ~Prim3D();
    Prim3D(const Prim3D&) = delete;
    Prim3D& operator=(const Prim3D&) = delete;

    // While the frame is not started every batch, line and quad call does nothing.
    void SetFrameStarted(bool isStarted) { isFrameStarted = isStarted; }
    bool IsFrameStarted() const { return isFrameStarted; }

    void StartPrimitives(int type, const Matrix44& transform, int pipelineEffectId, Texture* texture);
    void StopPrimitives();
    void AddLine(const Vector3& start, const Vector3& end, const Color& startColor, const Color& endColor);
    void AddAxes(const Vector3& origin, const Matrix33& orientation, const Color& xColor, const Color& yColor,
                 const Color& zColor, float length);
    void AddRectangle(const Vector3 corners[4], const Color& topColor, const Color& bottomColor,
                      const Vector2 textureCoordinates[4]);
    // Draws a unit mesh scaled and placed in the world, outside any batch.
    void DrawMesh(Direct3D::Mesh* mesh, const Vector3& position, const Matrix33& orientation, float scaleX,
                  float scaleY, float scaleZ, const Color& color);
    void SetupMeshEffect(const Vector3& position, const Matrix33& orientation, float scaleX, float scaleY,
                         float scaleZ, const Color& color);

    // Makes room in the buffers, drawing what they hold when the batch would not fit; users
    // that write vertices themselves (points, single triangles) call it before locking.
    void ReserveBufferSpace(int numVertices, int numIndices);
    DynamicVertexBuffer<Vertex>& GetVertexBuffer() { return m_VertexBuffer; }
    DynamicIndexBuffer<uint16_t>& GetIndexBuffer() { return m_IndexBuffer; }

    void OnCreateDevice() override;
    void OnDestroyDevice() override;
    void OnResetDevice() override;
    void OnLostDevice() override;

    int GetCurrentPrimativeType() const { return m_CurrentPrimativeType; }
    int GetCachedQuadCount() const { return m_QuadCache != nullptr ? m_QuadCache->Size() : 0; }
    Direct3D::Mesh* GetSphereMesh() const { return m_pSphereMesh; }
    Direct3D::Mesh* GetCylinderMesh() const { return m_pCylinderMesh; }
    Direct3D::Mesh* GetBoxMesh() const { return m_pBoxMesh; }
    // The warnings of a run, again from the start (for tests).
    static void ResetRunWarnings();
    // Installs a recorder (null for none); returns the one installed before.
    IRecorder* SetRecorder(IRecorder* recorder) {
        IRecorder* previous = m_pRecorder;
        m_pRecorder = recorder;
        return previous;
    }

private:
    void FlushRectangles();
    void DrawBuffered();

    bool isFrameStarted = false;
    IRecorder* m_pRecorder = nullptr;
    int32_t m_CurrentPrimativeType = Primative::NONE;
    PipelineEffect* m_pCurrentPrimativePipelineEffect = nullptr;
    Direct3D::Mesh* m_pSphereMesh = nullptr;
    Direct3D::Mesh* m_pCylinderMesh = nullptr;
    Direct3D::Mesh* m_pBoxMesh = nullptr;
    DynamicVertexBuffer<Vertex> m_VertexBuffer;
    DynamicIndexBuffer<uint16_t> m_IndexBuffer;
    // The rectangles of the frame waiting for the next flush; made by the first one, so that a
    // program that never draws does not build (and touch) the whole cache at start-up.
    using QuadCache = FixedVector<Quad, Prim3DConst::N_MAX_QUADS>;
    QuadCache& GetQuadCache();
    std::unique_ptr<QuadCache> m_QuadCache;
};

static_assert(sizeof(Prim3D::Vertex) == 32, "the 3D vertex layout");

// Built by the program's start-up (src/remaker/startup.cpp).
extern Prim3D* g_Prim3D;

}  // namespace Zorv
