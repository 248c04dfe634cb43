// Per-frame geometry of the primitive renderers: a dynamic vertex buffer and a dynamic
// 16-bit index buffer. A buffer is filled by locking a run after what was written since the
// last draw; after drawing everything written, the owner marks the buffer so that the next
// lock discards the old contents and starts again at element 0.
#pragma once

#include <cstdint>

#include "engine/debug/assert.h"
#include "engine/directx/directx_assert.h"
#include "engine/platform/direct3d.h"

namespace Zorv {

namespace DynamicBufferConst {
constexpr uint32_t kUsageDynamicWriteOnly = 0x208;
// Direct3D 9 cannot reset a device while default-pool buffers exist, so the owner calls Release
// before a reset and Create after it.
constexpr int32_t kPoolDefault = 0;
constexpr int32_t kIndex16 = 101;
}  // namespace DynamicBufferConst

// Collects indices run by run: Create once, then Lock, fill and Unlock for each run, draw, and
// MarkForDiscard. The used count only grows between discards, so a new run lands behind the
// earlier ones, and one run at most is locked at a time.
template <class INDEX_TYPE>
class DynamicIndexBuffer {
public:
    // Only notes the capacity; the device buffer comes with Create.
    explicit DynamicIndexBuffer(int32_t maxIndices) : m_nMaxIndices(maxIndices) {
        // Create asks for the 16-bit index format whatever the type, so a type of another size
        // would be misread by the device.
        ZV_ASSERT_MSG(sizeof(INDEX_TYPE) == sizeof(uint16_t), u"sizeof(INDEX_TYPE) == sizeof(WORD)");
    }
    ~DynamicIndexBuffer() {
        // The owner is expected to have called Release; a buffer still held is reported, then
        // released here.
        ZV_ASSERT_MSG(m_pIndexBuffer == nullptr, u"m_pIndexBuffer == NULL");
        Direct3D::SafeRelease(m_pIndexBuffer);
    }
    DynamicIndexBuffer(const DynamicIndexBuffer&) = delete;
    DynamicIndexBuffer& operator=(const DynamicIndexBuffer&) = delete;

    Direct3D::HRESULT Create(Direct3D::Device* device) {
        ZV_ASSERT_MSG(m_pIndexBuffer == nullptr, u"m_pIndexBuffer == NULL");
        ZV_ASSERT_MSG(m_nIndicesUsed == 0, u"m_nIndicesUsed == 0");
        ZV_ASSERT_MSG(!m_IsLocked, u"!m_IsLocked");
        // A second Create without Release fails instead of overwriting the pointer, which would
        // leak the first buffer.
        if (device == nullptr || m_pIndexBuffer != nullptr) return Direct3D::kFail;
        // The size is in bytes: 6000 16-bit indices take 12000.
        return ZV_DX_VERIFY(device->CreateIndexBuffer(static_cast<uint32_t>(m_nMaxIndices) * sizeof(INDEX_TYPE),
                                                      DynamicBufferConst::kUsageDynamicWriteOnly,
                                                      DynamicBufferConst::kIndex16, DynamicBufferConst::kPoolDefault,
                                                      &m_pIndexBuffer));
    }
    void Release() {
        ZV_ASSERT_MSG(!m_IsLocked, u"!m_IsLocked");
        // A lock left open is reported above and closed here before the buffer goes.
        if (m_IsLocked && m_pIndexBuffer != nullptr) m_pIndexBuffer->Unlock();
        m_IsLocked = false;
        Direct3D::SafeRelease(m_pIndexBuffer);
        // Back to the state that Create asserts: no buffer, nothing used, not locked.
        m_nIndicesUsed = 0;
        m_IsDiscardNeeded = false;
    }

    // Where to write n indices, after those written since the last discard; null when the
    // buffer cannot give them.
    INDEX_TYPE* Lock(int32_t nIndicesNeeded) {
        ZV_ASSERT_MSG(m_pIndexBuffer != nullptr, u"m_pIndexBuffer != NULL");
        ZV_ASSERT_MSG(nIndicesNeeded <= GetIndicesAvailableCount(), u"nIndicesNeeded <= GetIndicesAvailableCount()");
        ZV_ASSERT_MSG(!m_IsLocked, u"!m_IsLocked");
        const int32_t start = m_IsDiscardNeeded ? 0 : m_nIndicesUsed;
        // With room for 600 and 594 used, a run of 6 fits and a run of 12 gives null. The asserts
        // above only report; this test is what refuses the lock.
        if (m_pIndexBuffer == nullptr || m_IsLocked || nIndicesNeeded < 0 || nIndicesNeeded > m_nMaxIndices - start) {
            return nullptr;
        }
        // Discard hands out fresh memory while the device may still read the old. No-overwrite
        // promises that earlier runs stay untouched, so the driver need not wait for the device.
        const uint32_t flags = m_IsDiscardNeeded ? Direct3D::kLockDiscard : Direct3D::kLockNoOverwrite;
        void* data = nullptr;
        const uint32_t size = static_cast<uint32_t>(sizeof(INDEX_TYPE));
        // The device takes bytes: 6 16-bit indices after 12 used ones lock 12 bytes at offset 24.
        if (Direct3D::Failed(ZV_DX_VERIFY(m_pIndexBuffer->Lock(static_cast<uint32_t>(start) * size,
                                                               static_cast<uint32_t>(nIndicesNeeded) * size, &data,
                                                               flags)))) {
            return nullptr;
        }
        // The state changes only after the device lock succeeded, so a failed one leaves the count
        // and a pending discard as they were.
        m_IsDiscardNeeded = false;
        m_IsLocked = true;
        // The whole run counts as used from here on, so the caller has to fill all of it.
        m_nIndicesUsed = start + nIndicesNeeded;
        return static_cast<INDEX_TYPE*>(data);
    }
    void Unlock() {
        ZV_ASSERT_MSG(m_pIndexBuffer != nullptr, u"m_pIndexBuffer != NULL");
        ZV_ASSERT_MSG(m_IsLocked, u"m_IsLocked");
        // An Unlock without a lock is reported and does nothing more.
        if (m_pIndexBuffer == nullptr || !m_IsLocked) return;
        ZV_DX_VERIFY(m_pIndexBuffer->Unlock());
        m_IsLocked = false;
    }
    // After a draw: the next lock starts again at 0 and discards.
    void MarkForDiscard() {
        // Does not touch the device; the discard itself happens in the next successful Lock. Read
        // the used count before this call, which clears it.
        m_IsDiscardNeeded = true;
        m_nIndicesUsed = 0;
    }

    // Gives the full capacity again right after MarkForDiscard.
    int32_t GetIndicesAvailableCount() const { return m_nMaxIndices - m_nIndicesUsed; }
    int32_t GetIndicesUsedCount() const { return m_nIndicesUsed; }
    int32_t GetMaxIndices() const { return m_nMaxIndices; }
    bool IsLocked() const { return m_IsLocked; }
    bool IsDiscardNeeded() const { return m_IsDiscardNeeded; }
    Direct3D::IndexBuffer* GetDeviceBuffer() const { return m_pIndexBuffer; }

private:
    Direct3D::IndexBuffer* m_pIndexBuffer = nullptr;
    int32_t m_nMaxIndices;
    int32_t m_nIndicesUsed = 0;
    // While this is set m_nIndicesUsed is 0, since MarkForDiscard sets both and a successful Lock
    // clears the flag before counting.
    bool m_IsDiscardNeeded = false;
    bool m_IsLocked = false;
};

// The six indices of a quad drawn as two triangles (0 1 2, 2 3 0) whose four vertices
// start at `first`.
inline void WriteQuadIndices(uint16_t* index, uint16_t first) {
    // For first = 4 this writes 4 5 6 6 7 4. The highest usable first is 65532; beyond it the
    // 16-bit casts wrap round to vertex 0.
    index[0] = first;
    index[1] = static_cast<uint16_t>(first + 1);
    index[2] = static_cast<uint16_t>(first + 2);
    index[3] = static_cast<uint16_t>(first + 2);
    index[4] = static_cast<uint16_t>(first + 3);
    index[5] = first;
}

// The vertex counterpart of DynamicIndexBuffer, with the same cycle of Lock, Unlock, draw and
// MarkForDiscard. It also holds the vertex format and issues the draw calls, each of which covers
// everything written since the last discard.
template <class VERTEX_TYPE>
class DynamicVertexBuffer {
public:
    // The format code has to describe VERTEX_TYPE; their sizes are compared in SetStreamSource,
    // not here.
    DynamicVertexBuffer(int32_t maxVertices, uint32_t fvf) : m_nMaxVertices(maxVertices), m_VertexFVF(fvf) {}
    ~DynamicVertexBuffer() {
        // Release is due before destruction, as for the index buffer.
        ZV_ASSERT_MSG(m_pVertexBuffer == nullptr, u"m_pVertexBuffer == NULL");
        Direct3D::SafeRelease(m_pVertexBuffer);
    }
    DynamicVertexBuffer(const DynamicVertexBuffer&) = delete;
    DynamicVertexBuffer& operator=(const DynamicVertexBuffer&) = delete;

    // On device reset.
    Direct3D::HRESULT Create(Direct3D::Device* device) {
        ZV_ASSERT_MSG(m_pVertexBuffer == nullptr, u"m_pVertexBuffer == NULL");
        ZV_ASSERT_MSG(m_nVerticesUsed == 0, u"m_nVerticesUsed == 0");
        ZV_ASSERT_MSG(!m_IsLocked, u"! m_IsLocked");
        // Fails without a device, or while a buffer is still held, so that the held one is not
        // lost.
        if (device == nullptr || m_pVertexBuffer != nullptr) return Direct3D::kFail;
        return ZV_DX_VERIFY(device->CreateVertexBuffer(static_cast<uint32_t>(m_nMaxVertices) * sizeof(VERTEX_TYPE),
                                                       DynamicBufferConst::kUsageDynamicWriteOnly, m_VertexFVF,
                                                       DynamicBufferConst::kPoolDefault, &m_pVertexBuffer));
    }
    // On device loss.
    void Release() {
        ZV_ASSERT_MSG(!m_IsLocked, u"!m_IsLocked");
        if (m_IsLocked && m_pVertexBuffer != nullptr) m_pVertexBuffer->Unlock();
        m_IsLocked = false;
        Direct3D::SafeRelease(m_pVertexBuffer);
        m_nVerticesUsed = 0;
        // A new buffer has no old contents to discard, so its first lock starts at 0 with
        // no-overwrite.
        m_IsDiscardNeeded = false;
    }

    // Where to write n vertices, after those written since the last discard; null when the
    // buffer cannot give them.
    VERTEX_TYPE* Lock(int32_t nVerticesNeeded) {
        ZV_ASSERT_MSG(m_pVertexBuffer != nullptr, u"m_pVertexBuffer != NULL");
        ZV_ASSERT_MSG(nVerticesNeeded <= GetVerticesAvailableCount(), u"nVerticesNeeded <= GetVerticesAvailableCount()");
        ZV_ASSERT_MSG(!m_IsLocked, u"! m_IsLocked");
        // Runs follow one another: after two locks of 4 vertices the third starts at vertex 8, and
        // the caller's indices for it must start at 8 too, since DrawIndexed adds no base vertex.
        const int32_t start = m_IsDiscardNeeded ? 0 : m_nVerticesUsed;
        if (m_pVertexBuffer == nullptr || m_IsLocked || nVerticesNeeded < 0 ||
            nVerticesNeeded > m_nMaxVertices - start) {
            return nullptr;
        }
        const uint32_t flags = m_IsDiscardNeeded ? Direct3D::kLockDiscard : Direct3D::kLockNoOverwrite;
        void* data = nullptr;
        const uint32_t size = static_cast<uint32_t>(sizeof(VERTEX_TYPE));
        if (Direct3D::Failed(ZV_DX_VERIFY(m_pVertexBuffer->Lock(static_cast<uint32_t>(start) * size,
                                                                static_cast<uint32_t>(nVerticesNeeded) * size, &data,
                                                                flags)))) {
            return nullptr;
        }
        m_IsDiscardNeeded = false;
        m_IsLocked = true;
        // The draws take their vertex count from here, so vertices locked but not filled would be
        // drawn as well.
        m_nVerticesUsed = start + nVerticesNeeded;
        return static_cast<VERTEX_TYPE*>(data);
    }
    void Unlock() {
        ZV_ASSERT_MSG(m_pVertexBuffer != nullptr, u"m_pVertexBuffer != NULL");
        ZV_ASSERT_MSG(m_IsLocked, u"m_IsLocked");
        if (m_pVertexBuffer == nullptr || !m_IsLocked) return;
        ZV_DX_VERIFY(m_pVertexBuffer->Unlock());
        // Cleared even when the device reports a failed unlock, so later locks and draws are not
        // blocked.
        m_IsLocked = false;
    }
    void MarkForDiscard() {
        // Call it after the draw: the draws take their count from m_nVerticesUsed, so marking
        // first would leave them no vertices.
        m_IsDiscardNeeded = true;
        m_nVerticesUsed = 0;
    }

    void SetStreamSource(Direct3D::Device* device) {
        if (device == nullptr) return;
        const uint32_t vertexStructSize = static_cast<uint32_t>(sizeof(VERTEX_TYPE));
        // The stride is the size of the C++ type, while the device reads the fields by the format
        // code; the two must agree or each vertex after the first is read from the wrong place.
        ZV_DX_VERIFY(device->SetStreamSource(0, m_pVertexBuffer, 0, vertexStructSize));
        ZV_DX_VERIFY(device->SetFVF(m_VertexFVF));
        const uint32_t vertexFormatSize = Direct3D::GetFVFVertexSize(m_VertexFVF);
        // A mismatch is only reported, and the draw that called this goes on.
        ZV_ASSERT_MSG(vertexFormatSize == vertexStructSize, u"vertexFormatSize == vertexStructSize");
    }
    // An indexed triangle list of k indices (k / 3 triangles) over the vertices written.
    void DrawIndexed(Direct3D::Device* device, Direct3D::IndexBuffer* pIndexBuffer, int32_t numIndices) {
        ZV_ASSERT_MSG(pIndexBuffer != nullptr, u"pIndexBuffer != NULL");
        ZV_ASSERT_MSG(m_pVertexBuffer != nullptr, u"m_pVertexBuffer != NULL");
        ZV_ASSERT_MSG(!m_IsLocked, u"! m_IsLocked");
        // Also refuses a locked buffer, as the device must not draw from one that is still being
        // written.
        if (device == nullptr || pIndexBuffer == nullptr || m_pVertexBuffer == nullptr || m_IsLocked) return;
        SetStreamSource(device);
        ZV_DX_VERIFY(device->SetIndices(pIndexBuffer));
        // Base vertex, lowest index and start index are all 0: 8 vertices with 12 indices draw 4
        // triangles from the start of both buffers. A second draw without MarkForDiscard therefore
        // repeats what was drawn before.
        ZV_DX_VERIFY(device->DrawIndexedPrimitive(Direct3D::PrimitiveType::TriangleList, 0, 0,
                                                  static_cast<uint32_t>(m_nVerticesUsed), 0,
                                                  static_cast<uint32_t>(numIndices / 3)));
    }
    void DrawLineList(Direct3D::Device* device) {
        if (device == nullptr || m_pVertexBuffer == nullptr || m_IsLocked) return;
        SetStreamSource(device);
        // Each two vertices make one line; with 7 vertices 3 lines are drawn and the last vertex
        // is left out.
        ZV_DX_VERIFY(device->DrawPrimitive(Direct3D::PrimitiveType::LineList, 0,
                                           static_cast<uint32_t>(m_nVerticesUsed / 2)));
    }
    void DrawPointList(Direct3D::Device* device) {
        if (device == nullptr || m_pVertexBuffer == nullptr || m_IsLocked) return;
        SetStreamSource(device);
        // One point per vertex, so the count goes in undivided.
        ZV_DX_VERIFY(device->DrawPrimitive(Direct3D::PrimitiveType::PointList, 0,
                                           static_cast<uint32_t>(m_nVerticesUsed)));
    }

    int32_t GetVerticesAvailableCount() const { return m_nMaxVertices - m_nVerticesUsed; }
    int32_t GetVerticesUsedCount() const { return m_nVerticesUsed; }
    int32_t GetMaxVertices() const { return m_nMaxVertices; }
    bool IsLocked() const { return m_IsLocked; }
    bool IsDiscardNeeded() const { return m_IsDiscardNeeded; }
    Direct3D::VertexBuffer* GetDeviceBuffer() const { return m_pVertexBuffer; }

private:
    // Owned through Create and Release; copying is deleted because two objects would release the
    // same buffer.
    Direct3D::VertexBuffer* m_pVertexBuffer = nullptr;
    int32_t m_nMaxVertices;
    int32_t m_nVerticesUsed = 0;
    bool m_IsDiscardNeeded = false;
    bool m_IsLocked = false;
    uint32_t m_VertexFVF;
};

}  // namespace Zorv
