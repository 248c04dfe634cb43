/*
 * Turns mesh names into shared Mesh objects and keeps them until shut-down. GetMesh resolves the
 * name to a path through FindMeshFile, looks for a registered mesh of that path and takes a new
 * one from the pool only when there is none. Registered meshes live in the pool and leave through
 * DestroyMesh, while mock meshes are made with plain new and deleted by ReleaseMesh. A LookupHold
 * shortens both look-ups while it lives, and the pointers it keeps are dropped as soon as any mesh
 * is destroyed.
 */
#include "engine/render/mesh/mesh_system.h"

#include "engine/debug/data_problems.h"

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/file/data_file_system.h"
#include "engine/file/file_system.h"
#include "engine/render/texture/short_name.h"
#include "engine/time/timer.h"

namespace Zorv {

MeshSystem* g_MeshSystem = nullptr;

// The pool has as many places as the registry, so the test for a full registry in GetMesh covers
// the pool as well.
MeshSystem::MeshSystem() : m_MeshPool(static_cast<uint32_t>(sizeof(Mesh)), kMaxMeshes) {}

MeshSystem::~MeshSystem() {
    ZV_ASSERT_MSG(m_MeshPtrVector.Size() == 0, u"m_MeshPtrVector.Size() == 0");
    // Whatever a careless user left behind still goes back, so nothing outlives the pool.
    while (m_MeshPtrVector.Size() > 0) DestroyMesh(m_MeshPtrVector[0]);
}

namespace {

// Names come from definitions and mods; a flood of made-up ones starts the memory afresh.
constexpr size_t kMaxKnownMeshFiles = 4096;

}  // namespace

// Result receives text even when the answer is false, and that text is kept and repeated too, so a
// kept answer is the same as a fresh one.
bool MeshSystem::FindMeshFile(StringLibrary::Buffer result, const Char* name) const {
    if (result.m_Buffer == nullptr || result.m_BufferSize < 1) return false;
    if (name == nullptr) name = u"";
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (dataFiles == nullptr) return SearchMeshFile(result, name);

    // Within a hold, after its first check, the generation simply stays the kept one, so the
    // comparison below sees no change.
    uint64_t generation = m_KnownFilesGeneration;
    if (m_LookupHolds == 0 || !m_HeldIndexChecked) {
        generation = dataFiles->GetIndexGeneration();
        m_HeldIndexChecked = m_LookupHolds > 0;
    }
#ifndef NDEBUG
    else {
        ZV_ASSERT_MSG(dataFiles->GetIndexGeneration() == generation, u"a held mesh look-up finds the index as it was");
    }
#endif
    if (generation != m_KnownFilesGeneration || !(m_KnownFilesMeshFolder == m_MeshFolder.CStr()) ||
        m_KnownFiles.size() >= kMaxKnownMeshFiles) {
        m_KnownFiles.clear();
        m_KnownFilesGeneration = generation;
        m_KnownFilesMeshFolder = m_MeshFolder;
    }
    // The room of the result is part of the question: a cut name may name another file.
    std::u16string key;
    // The room is put in front of the name as two 16-bit units, low half first: 256 gives 0x0100
    // and 0x0000, 70000 gives 0x1170 and 0x0001.
    key += static_cast<char16_t>(result.m_BufferSize & 0xFFFF);
    key += static_cast<char16_t>((result.m_BufferSize >> 16) & 0xFFFF);
    key += name;
    auto known = m_KnownFiles.find(key);
    if (known != m_KnownFiles.end()) {
        StringLibrary::Copy(result, known->second.result.c_str());
        return known->second.found;
    }
    const bool found = SearchMeshFile(result, name);
    m_KnownFiles.emplace(std::move(key), KnownFile{found, result.m_Buffer});
    return found;
}

bool MeshSystem::SearchMeshFile(StringLibrary::Buffer result, const Char* name) const {
    // A name that is a file is that file, whatever folder bare names are looked for in.
    StringLibrary::Copy(result, name);
    if (FileSystem::Exists(result.m_Buffer)) return true;
    FixedString<256> fileName;
    GetShortName(fileName.GetBuffer(), name);
    fileName.Append(u".mesh");
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    return dataFiles != nullptr && dataFiles->FindDataFile(result, fileName.CStr(), m_MeshFolder.CStr(), true, true);
}

// Searches like SearchMeshFile but into a buffer of its own, and neither reads nor fills the kept
// answers. An empty name is refused at once.
bool MeshSystem::HasMeshFile(const Char* name) const {
    if (name == nullptr || name[0] == 0) return false;
    if (FileSystem::Exists(name)) return true;
    FixedString<256> fileName;
    GetShortName(fileName.GetBuffer(), name);
    fileName.Append(u".mesh");
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    FixedString<260> found;
    return dataFiles != nullptr && dataFiles->FindDataFile(found.GetBuffer(), fileName.CStr(), m_MeshFolder.CStr(), true, false);
}

// The params matter only when the mesh is new: a later caller asking for the same file with other
// params shares the mesh made with the first ones.
Mesh* MeshSystem::GetMesh(const Char* fileName, const MeshCreationParams& params) {
    if (m_IsMock) {
        // A stand-in that is never registered, counted or loaded; ReleaseMesh destroys it.
        Mesh* mesh = new Mesh(params);
        Mesh::Data& data = mesh->m_Data;
        data.m_FileName = fileName;
        data.m_BoundingRadius = m_MockInfo.boundingRadius;
        data.m_Points.Resize(m_MockInfo.pointNames.Size());
        for (int i = 0; i < m_MockInfo.pointNames.Size(); ++i) {
            Mesh::Point& point = data.m_Points[i];
            point.DataString = m_MockInfo.pointNames[i];
            point.Orientation.SetIdentity();
        }
        // The mark makes ReleaseMesh delete this mesh instead of lowering a count that was never
        // raised.
        mesh->m_IsMock = true;
        return mesh;
    }

    FixedString<256> path;
    if (!FindMeshFile(path.GetBuffer(), fileName)) {
        Error(u"Could not find Mesh: %s\n", fileName);
        FixedString<256> shortName;
        GetShortName(shortName.GetBuffer(), fileName != nullptr ? fileName : u"");
        DataProblems::ReportMissingMesh(shortName.CStr(), m_MeshFolder.CStr());
        return nullptr;
    }

    Mesh* mesh = nullptr;
    const auto held = m_LookupHolds > 0 ? m_HeldMeshes.find(path.CStr()) : m_HeldMeshes.end();
    if (held != m_HeldMeshes.end()) {
        mesh = held->second;
    } else {
        mesh = FindRegisteredMesh(path.CStr());
    }
#ifndef NDEBUG
    if (held != m_HeldMeshes.end()) {
        ZV_ASSERT_MSG(FindRegisteredMesh(path.CStr()) == mesh, u"a held mesh is the file's registered mesh");
    }
#endif
    if (mesh == nullptr) {
        // A mesh that cannot be registered could never be destroyed: refuse it.
        ZV_ASSERT_MSG(!m_MeshPtrVector.IsFull(), u"m_CurrentSize < MAX_SIZE");
        if (m_MeshPtrVector.IsFull()) return nullptr;
        mesh = m_MeshPool.New<Mesh>(params);
        mesh->m_Data.m_FileName = path;
        m_MeshPtrVector.Add(mesh);
    }

    // When the mesh came from the held ones this changes nothing, as emplace leaves an existing
    // entry alone.
    if (m_LookupHolds > 0) m_HeldMeshes.emplace(path.CStr(), mesh);

    // This also loads a mesh that was registered earlier while immediate loading was off.
    if (m_LoadImmediately && !mesh->GetData().IsLoaded()) {
        Timer<0> timer;
        timer.Start();
        // This is set ahead of the load so that LoadFromFile can take it into account.
        mesh->m_Data.SetWillBeWritten(m_MeshesWillBeWritten);
        mesh->m_Data.LoadFromFile(path.CStr());
        if (m_IsTrackingPoints) mesh->m_Data.m_TrackedPoints = m_TrackedPoints;
        m_LoadTime += timer.GetElapsedTime();
    }
    mesh->IncrementRefCount();
    return mesh;
}

// Does the loading step of GetMesh for the meshes it left unread. Reference counts do not change,
// and the time is not added to m_LoadTime.
void MeshSystem::LoadUnreadMeshes() {
    for (Mesh* mesh : m_MeshPtrVector) {
        if (mesh == nullptr || mesh->GetData().IsLoaded()) continue;
        mesh->m_Data.SetWillBeWritten(m_MeshesWillBeWritten);
        // The data's own file name is the path the mesh was registered under.
        mesh->m_Data.LoadFromFile(mesh->GetData().GetFileName());
        if (m_IsTrackingPoints) mesh->m_Data.m_TrackedPoints = m_TrackedPoints;
    }
}

// Compares the path with each registered name in turn, up to 800 of them, which is the work a hold
// saves on repeated requests.
Mesh* MeshSystem::FindRegisteredMesh(const Char* path) const {
    for (Mesh* registered : m_MeshPtrVector) {
        if (StringLibrary::Compare(registered->GetData().GetFileName(), path) == 0) return registered;
    }
    return nullptr;
}

MeshSystem::LookupHold::LookupHold(MeshSystem* held) : system(held) {
    if (system != nullptr) ++system->m_LookupHolds;
}

MeshSystem::LookupHold::~LookupHold() {
    // With nested holds only the last one to end clears: going from 2 to 1 returns here. A null
    // system is tested first, so nothing is counted down for it.
    if (system == nullptr || --system->m_LookupHolds > 0) return;
    system->m_HeldIndexChecked = false;
    system->m_HeldMeshes.clear();
}

void MeshSystem::ReleaseMesh(Mesh* mesh) {
    ZV_ASSERT_MSG(mesh != nullptr, u"mesh != NULL");
    if (mesh == nullptr) return;
    if (mesh->IsMock()) {
        delete mesh;
        return;
    }
    // A registered mesh stays registered and loaded until ReleaseAllMeshes.
    mesh->DecrementRefCount();
}

// Takes the mesh out of the registry first, then frees its device resources and finally its place
// in the pool.
void MeshSystem::DestroyMesh(Mesh* pMesh) {
    ZV_ASSERT_MSG(pMesh->GetRefCount() == 0, u"pMesh->GetRefCount() == 0");
    Mesh** position = nullptr;
    // The loop variable is a reference to the slot itself, so its address is the position that
    // Erase needs.
    for (Mesh*& registered : m_MeshPtrVector) {
        if (registered == pMesh) {
            position = &registered;
            break;
        }
    }
    // Only registered meshes come from the pool; anything else is left alone.
    ZV_ASSERT_MSG(position != nullptr, u"m_CurrentSize > 0");
    if (position == nullptr) return;
    m_MeshPtrVector.Erase(position);
    // A hold may have kept this pointer under its path, and GetMesh would hand it out again after
    // the mesh is gone.
    m_HeldMeshes.clear();
    pMesh->ReleaseRenderInfo();
    m_MeshPool.Delete(pMesh);
}

// DestroyMesh removes the entry it is given, so the first place holds the next mesh each time
// until the list is empty.
void MeshSystem::ReleaseAllMeshes() {
    while (m_MeshPtrVector.Size() > 0) DestroyMesh(m_MeshPtrVector[0]);
    ZV_ASSERT_MSG(m_MeshPtrVector.Size() == 0, u"m_MeshPtrVector.Size() == 0");
    // From here on the device layer no longer calls this system when the device changes.
    if (D3D9* layer = GetD3D9()) layer->RemoveDeviceChangeCallback(this);
}

// Only later GetMesh calls are affected; meshes already registered stay as they are. The info is
// copied, so the caller need not keep it.
void MeshSystem::SetMock(const MockInfo& info) {
    m_IsMock = true;
    m_MockInfo = info;
    ZV_LOG(u"MeshSystem Mock: %s\n", u"TRUE");
}

}  // namespace Zorv
