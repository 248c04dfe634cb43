// A mesh: its data as read from a ".mesh" file (geometry, materials, attachment points,
// bounding values and six cached vertex lists, one per axis direction) and the device-side
// render info built from that data. Meshes are shared and counted by the mesh system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_array.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/direction.h"
#include "engine/math/matrix.h"
#include "engine/math/primitives.h"
#include "engine/math/vector.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"

namespace Zorv {

class FileTexture;
class MeshSystem;
class PipelineEffect;
struct Ray;

// Device objects of the render info; the device layer creates and releases them.
namespace Direct3D {
class Mesh;
}
struct D3DBufferHandle;

// How a mesh asks for its textures. The converter and the skyboxes use all off
// ({false, false, -1, -1, -1}); ships use {true, true, 19, 20, 21}.
struct MeshCreationParams {
    bool textureLoadOption = false;  // passed with every texture request of the mesh
    bool secondFlag = false;         // kept with the mesh, not read by it
    // Index of the texture-quality setting for each texture kind, -1 for none.
    int32_t diffuseQualitySettingIndex = -1;
    int32_t selfIlluminationQualitySettingIndex = -1;
    int32_t normalQualitySettingIndex = -1;
};

// A value and the mesh-point names that the mesh system hands every mesh it loads while
// tracking is on.
struct TrackedMeshPoints {
    float value = 0.0f;
    FixedVector<FixedString<256>, 10> names;
};

class Mesh {
public:
    // One vertex exactly as the device vertex buffer takes it: 52 bytes, copied as a whole.
    struct Vertex {
        Vector3 position;
        Vector3 normal;
        Vector3 tangent;
        float u0 = 0.0f, v0 = 0.0f;
        float u1 = 0.0f, v1 = 0.0f;
    };

    // Reads and writes one vertex. The file's vertex "Color" has no place in memory: it is
    // read and dropped, and written as all zero.
    class ArchivableVertex : public Archivable, public Vertex {
    public:
        ArchivableVertex() = default;
        explicit ArchivableVertex(const Vertex& v) : Vertex(v) {}
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io);
    };

    class Material : public Archivable {
    public:
        Material() = default;
        Material(const Material&) = default;
        Material& operator=(const Material&) = default;
        virtual ~Material() = default;
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io);

        // Derived on reading: the team-colour texture's file name is "TeamLogo".
        bool IsTeamLogo() const { return m_IsTeamLogo; }

        FixedString<256> DiffuseTextureFileName;
        FixedString<256> SelfIlluminationTextureFileName;
        FixedString<256> NormalTextureFileName;
        FixedString<256> DisplacementTextureFileName;
        FixedString<256> TeamColorTextureFileName;
        Color Ambient;
        Color Diffuse;
        Color Specular;
        Color Emissive;
        float Glossiness = 0.0f;

    private:
        bool m_IsTeamLogo = false;
    };

    class Triangle final : public Archivable {
    public:
        Triangle() = default;
        Triangle(const Triangle&) = default;
        Triangle& operator=(const Triangle&) = default;
        ~Triangle() = default;
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io);

        int32_t iVertex0 = -1;
        int32_t iVertex1 = -1;
        int32_t iVertex2 = -1;
        int32_t iMaterial = -1;
    };

    // A named attachment point; other subsystems parse its data string.
    class Point : public Archivable {
    public:
        Point() = default;
        Point(const Point&) = default;
        Point& operator=(const Point&) = default;
        virtual ~Point() = default;
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io);

        FixedString<256> DataString;
        Vector3 Position;
        Matrix33 Orientation;  // all zero until read; expected left-handed and orthonormal
    };

    // The stored object of a ".mesh" file, under the label "MeshData".
    class Data : public Archivable {
    public:
        // Vertex indices of one direction; its capacity is set before it is filled.
        class VertexIndexVector : public DynamicVector<int32_t, 0> {};

        Data();
        Data(const Data&) = delete;
        Data& operator=(const Data&) = delete;
        virtual ~Data();

        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io);

        // Reads the whole file into this data. The outcome is kept: HasLoadFailed tells
        // whether the file could not be opened or ended before its data did.
        void LoadFromFile(const Char* fileName);
        bool IsLoaded() const { return isLoaded; }
        bool HasLoadFailed() const { return m_LoadFailed; }
        int GetArchiveVersion() const { return m_ArchiveVersion; }
        const Char* GetFileName() const { return m_FileName.CStr(); }

        // Rebuilds the six cached lists from the vertices; the writer calls it, so the
        // lists in a file are always those of its own vertices.
        void ComputeCachedVertexIndices();
        // Data that is read only to be written again (the converter) computes those lists
        // from the end of its reading on, beside the writing of the records, and the writer
        // takes them instead of computing them again.
        void SetWillBeWritten(bool willBeWritten) { m_WillBeWritten = willBeWritten; }
        bool HasAnyTextures() const;
        // The point at that index, or the default point for an index past the end.
        const Point& GetPoint(int meshPointIndex) const;

        int GetMaxDiffuseMipLevel() const { return maxDiffuseMipLevel; }
        bool HasValidTangents() const { return hasValidTangents; }
        const DynamicArray<Vertex>& GetVertices() const { return m_Vertices; }
        const DynamicArray<Material>& GetMaterials() const { return m_Materials; }
        const DynamicArray<Triangle>& GetTriangles() const { return m_Triangles; }
        const DynamicArray<Point>& GetPoints() const { return m_Points; }
        float GetBoundingRadius() const { return m_BoundingRadius; }
        const Vector3& GetMaxBoundingExtents() const { return m_MaxBoundingExtents; }
        const Vector3& GetMinBoundingExtents() const { return m_MinBoundingExtents; }
        const VertexIndexVector& GetCachedVertexIndices(Direction::Enum direction) const {
            return m_CachedVertexIndices[direction];
        }
        const Vector3& GetBoxSize() const { return m_BoxSize; }
        const OrientedBox& GetBox() const { return m_Box; }
        // The tracked points the mesh system gave the mesh when it loaded it (none while the
        // tracking was off).
        const TrackedMeshPoints& GetTrackedPoints() const { return m_TrackedPoints; }

    private:
        friend class MeshSystem;

        template <class Io, class T>
        void TransferRecords(Io& io, const Char* countLabel, const Char* label, DynamicArray<T>& records,
                             int minBytesPerRecord);
        template <class Io>
        void TransferVertices(Io& io);
        template <class Io>
        void TransferCachedVertexIndices(Io& io);
        // The six lists of the present vertices, into lists.
        void ComputeCachedLists(FixedArray<VertexIndexVector, 6>& lists) const;
        void DeriveBox();

        bool isLoaded = false;
        int32_t m_ArchiveVersion = 0;
        FixedString<256> m_FileName;
        int32_t maxDiffuseMipLevel = 0;
        bool hasValidTangents = false;
        DynamicArray<Vertex> m_Vertices;
        DynamicArray<Material> m_Materials;
        DynamicArray<Triangle> m_Triangles;
        DynamicArray<Point> m_Points;
        float m_BoundingRadius = -1.0f;
        Vector3 m_MaxBoundingExtents{-3.40282347e+38f, -3.40282347e+38f, -3.40282347e+38f};
        Vector3 m_MinBoundingExtents{3.40282347e+38f, 3.40282347e+38f, 3.40282347e+38f};
        FixedArray<VertexIndexVector, 6> m_CachedVertexIndices;
        // The lists of the vertices as last read, when they were computed during the read.
        FixedArray<VertexIndexVector, 6> m_ListsOfReadVertices;
        bool m_HasListsOfReadVertices = false;
        TrackedMeshPoints m_TrackedPoints;
        bool m_WillBeWritten = false;
        Vector3 m_BoxSize;
        OrientedBox m_Box;
        Point m_DefaultPoint;
        bool m_LoadFailed = false;
        // The thread computing m_ListsOfReadVertices, while it may still run; declared last,
        // so that it is waited for before anything it writes goes.
        class ListWorker;
        std::unique_ptr<ListWorker> m_ListWorker;
    };

    // One attribute group of the device mesh: faces of one material.
    struct AttributeRange {
        uint32_t AttribId = 0;
        uint32_t FaceStart = 0;
        uint32_t FaceCount = 0;
        uint32_t VertexStart = 0;
        uint32_t VertexCount = 0;
    };

    using TexturePtrVector = DynamicVector<const FileTexture*, 0>;

    explicit Mesh(const MeshCreationParams& params);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    Data& GetData() { return m_Data; }
    const Data& GetData() const { return m_Data; }
    const MeshCreationParams& GetCreationParams() const { return m_CreationParams; }
    int GetRefCount() const { return m_RefCount; }
    void IncrementRefCount() { ++m_RefCount; }
    void DecrementRefCount();
    bool IsMock() const { return m_IsMock; }

    bool HasInfoForRendering() const { return m_pD3DXMesh != nullptr; }
    // Builds the device mesh, its attribute table and the five per-material texture lists
    // from the data (nothing for a mesh without vertices).
    void CreateRenderInfo();
    // Gives the textures back and drops the device objects; the data stays. Safe to call
    // when no render info exists.
    void ReleaseRenderInfo();
    // Draws every attribute group, with the group's material on the effect (when there is
    // one); creates the render info first when it is missing.
    void Render(PipelineEffect* pEffect);
    // Draws one triangle as a 3D primitive.
    void DrawTriangle(const Matrix44& transform, const Color& color, int32_t triangleIndex);
    // The nearest triangle the ray hits (ties keep the lower index); the distance is the
    // ray parameter. Outputs are written only on a hit.
    bool IntersectRay(float* pNearestDistance, int32_t* pTriangleIndex, const Ray& ray) const;
    const AttributeRange* GetAttributeTable() const { return m_pAttributeTable; }
    uint32_t GetAttributeTableSize() const { return m_AttributeTableSize; }
    const TexturePtrVector& GetDiffuseTexturePtrs() const { return m_DiffuseTexturePtrs; }
    const TexturePtrVector& GetSelfIlluminationTexturePtrs() const { return m_SelfIlluminationTexturePtrs; }
    const TexturePtrVector& GetNormalTexturePtrs() const { return m_NormalTexturePtrs; }
    const TexturePtrVector& GetDisplacementTexturePtrs() const { return m_DisplacementTexturePtrs; }
    const TexturePtrVector& GetTeamColorTexturePtrs() const { return m_TeamColorTexturePtrs; }
    Direct3D::Mesh* GetD3DXMesh() const { return m_pD3DXMesh; }

private:
    friend class MeshSystem;

    MeshCreationParams m_CreationParams;
    Data m_Data;
    int32_t m_RefCount = 0;
    TexturePtrVector m_DiffuseTexturePtrs;
    TexturePtrVector m_SelfIlluminationTexturePtrs;
    TexturePtrVector m_NormalTexturePtrs;
    TexturePtrVector m_DisplacementTexturePtrs;
    TexturePtrVector m_TeamColorTexturePtrs;
    Direct3D::Mesh* m_pD3DXMesh = nullptr;
    D3DBufferHandle* m_pSHPRTBuffer = nullptr;
    AttributeRange* m_pAttributeTable = nullptr;
    uint32_t m_AttributeTableSize = 0;
    bool m_IsMock = false;
};

// Whether the mesh's data can be read: loaded from its file, or a stand-in's own. A mesh
// registered while immediate loading was off has neither until its file is read.
inline bool IsMeshRead(const Mesh* mesh) { return mesh != nullptr && (mesh->IsMock() || mesh->GetData().IsLoaded()); }

static_assert(sizeof(Mesh::Vertex) == 52, "the device vertex buffer takes 52-byte vertices");
static_assert(offsetof(Mesh::Vertex, normal) == 12 && offsetof(Mesh::Vertex, tangent) == 24 &&
                  offsetof(Mesh::Vertex, u0) == 36 && offsetof(Mesh::Vertex, u1) == 44,
              "vertex layout of the device declaration");

}  // namespace Zorv
