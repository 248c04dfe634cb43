// The ".mesh" file: the key sequence of Mesh::Data and its records, written once for both
// directions, and the cached vertex lists that the writer recomputes from the vertices.
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/texture/short_name.h"
#include "engine/render/texture/texture_system.h"

namespace Zorv {

namespace {

// The fewest bytes one record takes in a file (the binary form; the text form takes more).
// A count is accepted only when the rest of the file could hold that many records.
constexpr int kMinMaterialBytes = 5 * 4 + 4 * 16 + 4;  // five empty strings, four colours, a float
constexpr int kMinPointBytes = 4 + 12 + 36;            // an empty string, a vector, a matrix
constexpr int kMinVertexBytes = 3 * 12 + 16 + 4 * 4;   // three vectors, a colour, four floats
constexpr int kMinTriangleBytes = 4 * 4;
constexpr int kMinIndexBytes = 4;

constexpr int kDirectionCount = Direction::Count;

// Tables of at least this many records may be read on several threads (as the archives
// decide); smaller ones are made and read the usual way.
constexpr int kRecordsWorthThreads = 4096;

// A normal within this angle of a direction's axis (3 pi / 8, inclusive) puts its vertex in
// that direction's list.
constexpr float kMaxAngleToDirection = 1.1780972f;

// A table is made at once, in one allocation of its final size, when its memory is at most
// twice the bytes left: the count has already been checked against those bytes, so a
// hostile count costs no more memory than a real file of that size would (the binary
// triangles take 16 bytes in the file and 24 in memory). Records whose memory would be
// larger than that are added as they arrive.
template <class T>
bool CanMakeAtOnce(Archive& archive, int count) {
    return static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(T)) / 2 <= archive.BytesLeft();
}

// A record that took no byte of the file is not there: the file holds fewer records than
// its count claims (in text, its lines stop matching the labels and stay pending). That is
// reported once and the reading stops, instead of going on through the whole count.
bool ReadMadeProgress(Archive& archive, int64_t bytesLeftBefore, const Char* countLabel, int count) {
    if (archive.HasFailed()) return false;
    if (archive.BytesLeft() < bytesLeftBefore) return true;
    RejectCount(archive, countLabel, count);
    return false;
}

// Records as a table an archive can transfer on several threads: record i through its own
// view of the archive, touching only that record; a record read ahead and not taken goes
// back to its value before the reading (reset).
template <class Io, class Each, class Reset>
class RecordsByIndex final : public Archive::RecordTable {
public:
    RecordsByIndex(Each& each, Reset& reset) : m_Each(each), m_Reset(reset) {}
    void Transfer(Archive& archive, int index) override {
        Io io(archive);
        m_Each(io, index);
    }
    void Discard(int index) override { m_Reset(index); }

private:
    Each& m_Each;
    Reset& m_Reset;
};

// Reads or writes a counted array of records. On reading, the array is replaced by a new one
// of exactly the records read; a count the file cannot hold is refused by Count. The loop
// stops at the first failed read so that a short file costs one report, not one per record.
// Records of large arrays, each under recordLabel, may be transferred by the archive on
// several threads; the loop goes on from the first it did not transfer.
template <class Io, class T, class Each>
void TransferArray(Io& io, const Char* countLabel, DynamicArray<T>& records, int minBytesPerRecord,
                   Each&& each, const Char* recordLabel = nullptr) {
    auto record = [&](Io& io, int index) { each(io, records[index]); };
    // The reading makes the array anew: a record not yet read is a fresh one.
    auto reset = [&](int index) { records[index] = T{}; };
    RecordsByIndex<Io, decltype(record), decltype(reset)> table(record, reset);
    if constexpr (Io::Reading) {
        Archive& archive = io.GetArchive();
        int count = -1;
        // The table is made of exactly that size: a negative one (a missing key too) is refused.
        io.SizeCount(countLabel, count, minBytesPerRecord);
        if (CanMakeAtOnce<T>(archive, count)) {
            const bool onThreads = recordLabel != nullptr && !archive.HasFailed() && count >= kRecordsWorthThreads;
            int first = 0;
            bool made = false;
            if constexpr (std::is_trivially_destructible_v<T>) {
                if (onThreads) {
                    made = true;
                    // A large table is allocated without making its records: the threads that
                    // read it make each record just before reading it, and so take its memory
                    // as they go; a record read ahead and not taken is made afresh.
                    auto make = [&](int index) { ::new (static_cast<void*>(&records[index])) T{}; };
                    auto fresh = [&](Io& io, int index) {
                        make(index);
                        each(io, records[index]);
                    };
                    RecordsByIndex<Io, decltype(fresh), decltype(make)> freshTable(fresh, make);
                    records.ResizeForOverwrite(count);
                    first = archive.ReadRecords(recordLabel, 0, count, freshTable);
                    for (int i = first; i < count; ++i) make(i);
                }
            }
            if (!made) {
                records.Resize(count);
                first = onThreads ? archive.ReadRecords(recordLabel, 0, count, table) : 0;
            }
            for (int i = first; i < count; ++i) {
                const int64_t before = archive.BytesLeft();
                each(io, records[i]);
                if (!ReadMadeProgress(archive, before, countLabel, count)) break;
            }
            return;
        }
        DynamicVector<T, 1> arrived;
        for (int i = 0; i < count; ++i) {
            const int64_t before = archive.BytesLeft();
            T record{};
            each(io, record);
            if (!ReadMadeProgress(archive, before, countLabel, count)) break;
            arrived.Add(record);
        }
        records.Resize(arrived.Size());
        for (int i = 0; i < arrived.Size(); ++i) records[i] = arrived[i];
    } else {
        const int count = records.Size();
        io.Count(countLabel, count);
        if (recordLabel != nullptr && io.GetArchive().WriteRecords(recordLabel, 0, count, table)) return;
        for (int i = 0; i < count; ++i) each(io, records[i]);
    }
}

// Whether a normal lies within kMaxAngleToDirection of an axis: the clamped arc cosine of
// their dot product is at most that angle. The arc cosine only falls as its argument grows,
// so the test is the same as comparing the dot product with the smallest cosine that passes;
// that cosine is found once, over the floats themselves, so no rounding can differ.
class AngleTest {
public:
    AngleTest() {
        // Floats of [-1, 1] in order, as ordered integers: negative floats reversed.
        auto toOrdered = [](float f) {
            int32_t bits;
            std::memcpy(&bits, &f, 4);
            return bits >= 0 ? bits : INT32_MIN - bits;
        };
        auto fromOrdered = [](int32_t o) {
            const int32_t bits = o >= 0 ? o : INT32_MIN - o;
            float f;
            std::memcpy(&f, &bits, 4);
            return f;
        };
        int32_t low = toOrdered(-1.0f), high = toOrdered(1.0f);  // high passes (angle 0)
        while (low < high) {
            const int32_t mid = low + (high - low) / 2;
            if (Passes(fromOrdered(mid))) {
                high = mid;
            } else {
                low = mid + 1;
            }
        }
        m_MinCosine = fromOrdered(low);
        m_NanPasses = Passes(std::numeric_limits<float>::quiet_NaN());
    }
    bool operator()(float cosine) const {
        if (cosine != cosine) return m_NanPasses;
        return cosine >= m_MinCosine;
    }

private:
    static bool Passes(float cosine) { return Math::ArcCosClamped(cosine) <= kMaxAngleToDirection; }

    float m_MinCosine = 1.0f;
    bool m_NanPasses = false;
};

// Sorts (key, vertex index) pairs by key, lowest first, by radix over the key's bits. Keys
// are distances (never negative; a NaN key sorts last), so their bit patterns order like the
// values. Equal keys keep their input order, which makes the lists the same on every run.
void SortByKey(std::vector<uint64_t>& entries, std::vector<uint64_t>& scratch) {
    const size_t n = entries.size();
    scratch.resize(n);
    constexpr int kBits = 11;
    constexpr uint32_t kMask = (1u << kBits) - 1;
    for (int shift = 32; shift < 64; shift += kBits) {
        uint32_t counts[kMask + 2] = {};
        for (uint64_t e : entries) ++counts[((e >> shift) & kMask) + 1];
        if (counts[((entries.empty() ? 0 : entries[0] >> shift) & kMask) + 1] == n) continue;
        for (uint32_t i = 1; i <= kMask + 1; ++i) counts[i] += counts[i - 1];
        for (uint64_t e : entries) scratch[counts[(e >> shift) & kMask]++] = e;
        entries.swap(scratch);
    }
}

uint32_t KeyBits(float key) {
    uint32_t bits;
    std::memcpy(&bits, &key, 4);
    return bits & 0x7FFFFFFFu;  // only a NaN can carry the sign here
}

}  // namespace

// --- Records ---------------------------------------------------------------------------

// A vertex record is seventeen floats (three vectors, the colour, four texture coordinates)
// and a triangle four ints; an archive that can moves them as one block.
constexpr int kVertexFloats = 17;
constexpr int kTriangleInts = 4;

template <class Io>
void Mesh::ArchivableVertex::Transfer(Io& io) {
    // Vertices keep no colour: the reader drops the file's value, the writer writes zero.
    Color color;
    if constexpr (Io::Reading) {
        float f[kVertexFloats];
        if (io.GetArchive().ReadFloatBlock(f, kVertexFloats)) {
            position = Vector3(f[0], f[1], f[2]);
            normal = Vector3(f[3], f[4], f[5]);
            tangent = Vector3(f[6], f[7], f[8]);
            u0 = f[13], v0 = f[14], u1 = f[15], v1 = f[16];
            return;
        }
    } else {
        const float f[kVertexFloats] = {position.x, position.y, position.z, normal.x, normal.y,  normal.z,
                                        tangent.x,  tangent.y,  tangent.z,  color.r,  color.g,   color.b,
                                        color.a,    u0,         v0,         u1,       v1};
        if (io.GetArchive().WriteFloatBlock(f, kVertexFloats)) return;
    }
    io.Vec3(u"Position", position);
    io.Vec3(u"Normal", normal);
    io.Vec3(u"Tangent", tangent);
    io.Col(u"Color", color);
    io.Float(u"U0", u0);
    io.Float(u"V0", v0);
    io.Float(u"U1", u1);
    io.Float(u"V1", v1);
}
void Mesh::ArchivableVertex::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void Mesh::ArchivableVertex::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

template <class Io>
void Mesh::Material::Transfer(Io& io) {
    io.String(u"DiffuseTextureFileName", DiffuseTextureFileName);
    io.String(u"SelfIlluminationTextureFileName", SelfIlluminationTextureFileName);
    io.String(u"NormalTextureFileName", NormalTextureFileName);
    io.String(u"DisplacementTextureFileName", DisplacementTextureFileName);
    io.String(u"TeamColorTextureFileName", TeamColorTextureFileName);
    io.Col(u"Diffuse", Diffuse);
    io.Col(u"Ambient", Ambient);
    io.Col(u"Specular", Specular);
    io.Col(u"Emissive", Emissive);
    io.Float(u"Glossiness", Glossiness);
    if constexpr (Io::Reading) {
        // The team logo is the material whose team-colour texture is named TeamLogo, in any
        // folder and with any extension. The flag is derived, never stored.
        FixedString<256> name;
        GetShortName(name.GetBuffer(), TeamColorTextureFileName.CStr());
        if (StringLibrary::Compare(name.CStr(), u"TeamLogo") == 0) m_IsTeamLogo = true;
    }
}
void Mesh::Material::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void Mesh::Material::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

template <class Io>
void Mesh::Triangle::Transfer(Io& io) {
    if constexpr (Io::Reading) {
        int32_t v[kTriangleInts];
        if (io.GetArchive().ReadIntBlock(v, kTriangleInts)) {
            iVertex0 = v[0], iVertex1 = v[1], iVertex2 = v[2], iMaterial = v[3];
            return;
        }
    } else {
        const int32_t v[kTriangleInts] = {iVertex0, iVertex1, iVertex2, iMaterial};
        if (io.GetArchive().WriteIntBlock(v, kTriangleInts)) return;
    }
    io.Int(u"iVertex0", iVertex0);
    io.Int(u"iVertex1", iVertex1);
    io.Int(u"iVertex2", iVertex2);
    io.Int(u"iMaterial", iMaterial);
}
void Mesh::Triangle::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void Mesh::Triangle::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

template <class Io>
void Mesh::Point::Transfer(Io& io) {
    io.String(u"DataString", DataString);
    io.Vec3(u"Position", Position);
    io.Mat33(u"Orientation", Orientation);
    if constexpr (Io::Reading) {
        ZV_ASSERT_MSG(Orientation.IsLeftHandAndNormalized(), u"m_Orientation.IsLeftHandAndNormalized()");
    }
}
void Mesh::Point::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void Mesh::Point::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// --- Mesh::Data ----------------------------------------------------------------------------

Mesh::Data::Data() { m_DefaultPoint.Orientation.SetIdentity(); }

namespace {

constexpr int kVerticesWorthAThread = 4096;

}  // namespace

// A thread that computes cached lists; it is always waited for before its owner goes.
class Mesh::Data::ListWorker {
public:
    ListWorker() = default;
    ListWorker(const ListWorker&) = delete;
    ListWorker& operator=(const ListWorker&) = delete;
    ~ListWorker() { Join(); }
    // False when no thread could be started; then nothing runs.
    template <class Work>
    bool Start(Work&& work) {
        try {
            m_Thread = std::thread(std::forward<Work>(work));
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    // False when there was no thread to wait for.
    bool Join() {
        if (!m_Thread.joinable()) return false;
        m_Thread.join();
        return true;
    }

private:
    std::thread m_Thread;
};

Mesh::Data::~Data() { m_ListWorker.reset(); }

template <class Io>
void Mesh::Data::Transfer(Io& io) {
    // The writer recomputes the cached lists from the vertices. For a large mesh that runs
    // beside the writing of the records, which only reads the vertices too, and is waited
    // for before the lists are written; a small one (or one without a second thread)
    // computes them when they are written. Data read only to be written again has them
    // computed from the end of its reading on, beside the writing, by a thread that the
    // writer waits for in the same place.
    ListWorker writeWorker;
    if constexpr (Io::Writing) {
        if (!m_HasListsOfReadVertices && m_Vertices.Size() >= kVerticesWorthAThread) {
            writeWorker.Start([this] { ComputeCachedVertexIndices(); });
        }
    } else {
        // The reading replaces the vertices: whatever computes from them stops first.
        m_ListWorker.reset();
        m_HasListsOfReadVertices = false;
    }
    io.Int(u"maxDiffuseMipLevel", maxDiffuseMipLevel);
    io.Bool(u"hasValidTangents", hasValidTangents);
    io.Float(u"BoundingRadius", m_BoundingRadius);
    io.Vec3(u"MaxBoundingExtents", m_MaxBoundingExtents);
    io.Vec3(u"MinBoundingExtents", m_MinBoundingExtents);
    if constexpr (Io::Reading) DeriveBox();

    TransferArray(io, u"NumMaterials", m_Materials, kMinMaterialBytes,
                  [](Io& io, Material& m) { io.Object(u"Material", m); });
    TransferArray(io, u"NumPoints", m_Points, kMinPointBytes, [](Io& io, Point& p) { io.Object(u"Point", p); });
    TransferArray(io, u"NumVertices", m_Vertices, kMinVertexBytes, [](Io& io, Vertex& v) {
        ArchivableVertex archivable(v);
        io.Object(u"Vertex", archivable);
        if constexpr (Io::Reading) v = archivable;
    }, u"Vertex");
    TransferArray(io, u"NumTriangles", m_Triangles, kMinTriangleBytes,
                  [](Io& io, Triangle& t) { io.Object(u"Triangle", t); }, u"Triangle");

    if constexpr (Io::Writing) {
        if (m_HasListsOfReadVertices) {
            m_ListWorker.reset();
            for (int d = 0; d < kDirectionCount; ++d) m_CachedVertexIndices[d] = m_ListsOfReadVertices[d];
        } else if (!writeWorker.Join()) {
            ComputeCachedVertexIndices();
        }
    }
    TransferCachedVertexIndices(io);
    if constexpr (Io::Reading) {
        // From here on nothing changes the vertices and the radius until the next reading.
        // The lists are computed from the end of the reading on, not beside it: a thread
        // started earlier took turns on one processor with the reading on a busy machine.
        if (m_WillBeWritten && m_Vertices.Size() >= kVerticesWorthAThread && !io.GetArchive().HasFailed()) {
            std::unique_ptr<ListWorker> worker(new ListWorker());
            if (worker->Start([this] { ComputeCachedLists(m_ListsOfReadVertices); })) {
                m_ListWorker = std::move(worker);
                m_HasListsOfReadVertices = true;
            }
        }
    }
}

template <class Io>
void Mesh::Data::TransferCachedVertexIndices(Io& io) {
    for (int d = 0; d < kDirectionCount; ++d) {
        FixedString<64> countLabel;
        countLabel.Format(u"NumCachedVertexIndicesInDirection:%s", Direction::ToString(d));
        VertexIndexVector& indices = m_CachedVertexIndices[d];
        if constexpr (Io::Reading) {
            // A file without this key has no cached indices for the direction.
            int count = 0;
            io.Count(countLabel.CStr(), count, kMinIndexBytes);
            indices.Reserve(count, false);
            Archive& archive = io.GetArchive();
            // One short line or four bytes each: read in turn, about as fast as threads could
            // share them out and without waiting for threads a busy machine may not run at once.
            // Where the archive takes a block of them as the single reads would (the binary
            // file's buffer holds it), a block at a time.
            constexpr int kBlock = 64;
            int i = 0;
            while (i + kBlock <= count) {
                int32_t block[kBlock];
                if (!archive.ReadIntBlock(block, kBlock)) break;
                for (int k = 0; k < kBlock; ++k) *indices.Add(0) = block[k];
                i += kBlock;
            }
            for (; i < count; ++i) {
                const int64_t before = archive.BytesLeft();
                int32_t* index = indices.Add(0);
                io.Int(u"Index", *index);
                if (!ReadMadeProgress(archive, before, countLabel.CStr(), count)) break;
            }
        } else {
            // One short line each: written in turn, as fast as helpers would build them and
            // without waiting for threads a busy machine may not run at once.
            const int count = indices.Size();
            io.Count(countLabel.CStr(), count);
            if (count > 0 && io.GetArchive().WriteIntRun(u"Index", indices.ConstBegin(), count)) continue;
            for (int i = 0; i < count; ++i) io.Int(u"Index", indices[i]);
        }
    }
}

void Mesh::Data::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void Mesh::Data::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

void Mesh::Data::DeriveBox() {
    m_BoxSize = m_MaxBoundingExtents - m_MinBoundingExtents;
    m_Box.Center = (m_MinBoundingExtents + m_MaxBoundingExtents) * 0.5f;
    m_Box.HalfExtents = (m_MaxBoundingExtents - m_MinBoundingExtents) * 0.5f;
}

void Mesh::Data::LoadFromFile(const Char* fileName) {
    ZV_ASSERT_MSG(!isLoaded || IsHotloadTexturesOn(), u"!isLoaded || g_Game.debugMenu->hotloadTextures");
    isLoaded = true;
    if (fileName != m_FileName.CStr()) m_FileName = fileName;

    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(m_FileName.CStr(), false);
    if (archive == nullptr) {
        // The archive layer has reported why; the data keeps what it held.
        m_LoadFailed = true;
        return;
    }
    archive->ReadObject(u"MeshData", *this);
    m_ArchiveVersion = archive->GetVersion();
    m_LoadFailed = archive->HasFailed();
    archives->CloseArchive(archive);
}

void Mesh::Data::ComputeCachedVertexIndices() { ComputeCachedLists(m_CachedVertexIndices); }

void Mesh::Data::ComputeCachedLists(FixedArray<VertexIndexVector, 6>& lists) const {
    static const AngleTest withinAngle;
    const int vertexCount = m_Vertices.Size();
    const Vertex* vertices = m_Vertices.begin();
    const float radius = m_BoundingRadius;
    const float threshold = 0.01f * radius;

    // The vertices whose normal lies within the angle of each direction, with their sort
    // keys: one pass over the vertices for all six directions.
    const Matrix33 basis = Matrix33::Identity();
    Vector3 axes[kDirectionCount];
    std::vector<uint64_t> found[kDirectionCount];
    for (int d = 0; d < kDirectionCount; ++d) {
        axes[d] = Direction::GetAxis(basis, static_cast<Direction::Enum>(d));
        found[d].reserve(static_cast<size_t>(vertexCount));  // only the memory used is touched
    }
    for (int i = 0; i < vertexCount; ++i) {
        const Vector3 normal = vertices[i].normal;
        for (int d = 0; d < kDirectionCount; ++d) {
            if (!withinAngle(Vector3::Dot(normal, axes[d]))) continue;
            const float key =
                Direction::GetDistanceInDirection(vertices[i].position, static_cast<Direction::Enum>(d), radius);
            found[d].push_back(static_cast<uint64_t>(KeyBits(key)) << 32 | static_cast<uint32_t>(i));
        }
    }
    std::vector<uint64_t> scratch;
    for (int d = 0; d < kDirectionCount; ++d) {
        std::vector<uint64_t>& entries = found[d];
        SortByKey(entries, scratch);

        // Thin the list: an entry closer than 1 % of the radius to the last kept vertex is
        // dropped. The last kept vertex starts as vertex 0 even when it is not in the list.
        // The entries are in the order of their keys, so their vertices lie all over memory:
        // each is fetched a few entries ahead of its turn.
        constexpr size_t kFetchAhead = 16;
        size_t kept = 0;
        int32_t lastKept = 0;
        for (size_t k = 0; k < entries.size(); ++k) {
            if (k + kFetchAhead < entries.size()) {
                __builtin_prefetch(&vertices[static_cast<uint32_t>(entries[k + kFetchAhead])].position);
            }
            const uint64_t e = entries[k];
            const int32_t index = static_cast<int32_t>(static_cast<uint32_t>(e));
            if (index != lastKept) {
                const Vector3 offset = vertices[lastKept].position - vertices[index].position;
                if (offset.GetLength() < threshold) continue;
                lastKept = index;
            }
            entries[kept++] = e;
        }

        // Made at its final size: only the memory the list uses is touched.
        VertexIndexVector& indices = lists[d];
        indices.Reserve(static_cast<int>(kept), false);
        for (size_t k = 0; k < kept; ++k) indices.Add(static_cast<int32_t>(static_cast<uint32_t>(entries[k])));
    }
}

bool Mesh::Data::HasAnyTextures() const {
    for (const Material& m : m_Materials) {
        if (!m.DiffuseTextureFileName.IsEmpty() || !m.SelfIlluminationTextureFileName.IsEmpty() ||
            !m.NormalTextureFileName.IsEmpty() || !m.DisplacementTextureFileName.IsEmpty() ||
            !m.TeamColorTextureFileName.IsEmpty()) {
            return true;
        }
    }
    return false;
}

const Mesh::Point& Mesh::Data::GetPoint(int meshPointIndex) const {
    ZV_ASSERT_MSG(meshPointIndex >= 0, u"meshPointIndex >= 0");
    if (meshPointIndex >= 0 && meshPointIndex < m_Points.Size()) return m_Points[meshPointIndex];
    return m_DefaultPoint;
}

}  // namespace Zorv
